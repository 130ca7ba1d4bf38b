#pragma once

#include "quickselection/QsProductCustomization.h"
#include "ztcore_export.h"

namespace quickselection {

// An occupied upselling slot as a code dimension: not taken (0) or taken (1).
class ZTCORE_EXPORT QsBeverageUpselling : public QsProductCustomization
{
public:
    QsBeverageUpselling(UpsellingPosition position, int upsellingId, quint32 value = 0);

    UpsellingPosition position() const { return m_position; }
    int upsellingId() const { return m_upsellingId; }

    QsProductCustomizationPtr clone() const override;
    // Not taken, or taken and the item is available in the configuration.
    bool isApplicable() const override;
    void applyCustomization(Beverage *beverage, Recipe *recipe) const override;
    QMap<QString, QVariant> toDatabaseValues() const override;
    bool equal(QsProductCustomization const &other) const override;
    bool lessThan(QsProductCustomization const &other) const override;

private:
    UpsellingPosition m_position;
    int m_upsellingId;
};

} // namespace quickselection
