#pragma once

#include "kio/products/NutritionalInformation.h"
#include "ztbridge_export.h"

namespace bridge {
namespace products {

// Nutritional values, images and allergens of the loaded configuration's products, recipe ingredients and
// canisters through the API, and of a recipe at a chosen customisation step.
class ZTBRIDGE_EXPORT NutritionalInformation : public kio::products::NutritionalInformation
{
    Q_OBJECT

public:
    explicit NutritionalInformation(QObject *parent);
    ~NutritionalInformation() override;

    std::map<LogicalIngredient, Information> allIngredients() const override;
    std::map<LogicalIngredient, Information> allIngredientsFromCanisters() const override;
    std::map<kio::ProductDbId, Information> allProducts() const override;
    nonstd::optional_lite::optional<Information> forIngredient(LogicalIngredient ingredient) const override;
    nonstd::optional_lite::optional<Information> forCanisterIngredient(LogicalIngredient ingredient) const override;
    nonstd::optional_lite::optional<Information> forProduct(kio::ProductDbId id) const override;
    QString globalAllergensInfo() const override;
    std::vector<InformationBit> getRecipeCustomizationStepInformation(kio::RecipeDbId recipe,
        kio::products::Customizations::CustomizationType type, std::int32_t step) const override;
};

} // namespace products
} // namespace bridge
