#pragma once

#include "kio/interface/Dispensing.h"
#include "product/Beverage.h"
#include "ztbridge_export.h"

#include <QPointer>

namespace bridge {
namespace interface {

// A product prepared from a recipe the service supplies, made the customer's current selection; and the
// stop of a running dispensing.
class ZTBRIDGE_EXPORT Dispensing : public kio::interface::Dispensing
{
    Q_OBJECT

public:
    explicit Dispensing(QObject *parent);
    ~Dispensing() override;

    void stopDispensing() override;
    void prepareRecipe(kio::products::FlatRecipes::Recipe const &recipe) override;

    // The beverage prepared last, while it lives.
    Beverage *preparedBeverage() const { return m_prepared; }

private:
    QPointer<Beverage> m_prepared;
};

} // namespace interface
} // namespace bridge
