#pragma once

#include "quickselection/QsProductCustomization.h"
#include "ztcore_export.h"

class Beverage;

namespace quickselection {

// One block of codes: the first code (offset) of a product and the dimensions it had when the block was
// allocated, which give the block's length.
class ZTCORE_EXPORT QuickSelectionProduct
{
public:
    QuickSelectionProduct(int productId, int offset, bool active);
    QuickSelectionProduct(int productId, int offset, bool active, Beverage const *beverage);

    int productId() const { return m_productId; }
    int offset() const { return m_offset; }
    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }
    CustomizationSet const &customizations() const { return m_customizations; }

    quint64 combinationsNumber() const { return QsProductCustomization::combinationsNumber(m_customizations); }
    // Whether the block still fits the beverage's current dimensions.
    bool areCustomizationsEqual(Beverage const *beverage) const;
    // The first dimension of a category and type (or position) stays.
    void addCustomization(QsProductCustomizationPtr const &customization);
    // Whether the code lies in the block; a block without combinations holds no code.
    bool containsCode(qint64 code) const;

private:
    int m_productId;
    int m_offset;
    bool m_active;
    CustomizationSet m_customizations;
};

} // namespace quickselection
