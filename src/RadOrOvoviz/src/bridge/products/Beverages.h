#pragma once

#include "kio/products/Beverages.h"
#include "ztbridge_export.h"

class Beverage;

namespace bridge {
namespace products {

// The configuration's beverages through the API: recipe, jug and lid, creation and the selected jug mode.
class ZTBRIDGE_EXPORT Beverages : public kio::products::Beverages
{
    Q_OBJECT

public:
    explicit Beverages(QObject *parent);

    nonstd::optional_lite::optional<Beverage> beverage(kio::ProductDbId id) const override;
    void update(kio::ProductDbId id, Beverage const &value) override;
    void configureDispensing(DispensingOptions const &options) override;
    bool setCurrentUsedRecipe(kio::ProductDbId id, nonstd::optional_lite::optional<kio::RecipeDbId> recipe) override;
    nonstd::optional_lite::optional<kio::ProductDbId> create(Beverage const &value) override;
    std::map<kio::ProductDbId, Beverage> beverages() const override;
    nonstd::optional_lite::optional<kio::ProductDbId> beverageFromProduct(kio::ProductDbId id) const override;

    // The configuration's beverage with that id; null also without configuration.
    ::Beverage *coreBeverageByDbId(kio::ProductDbId id) const;
};

} // namespace products
} // namespace bridge
