#pragma once

#include "kio/Optional.h"
#include "kio/Types.h"
#include "kio/products/Canisters.h"
#include "kio/products/Customizations.h"
#include "ztkio_export.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <map>
#include <vector>

namespace kio {
namespace products {

// Nutritional values, images and allergens of products, recipe ingredients and canister ingredients.
class ZTKIO_EXPORT NutritionalInformation : public QObject
{
    Q_OBJECT

public:
    struct InformationBit
    {
        std::uint32_t id = 0;
        QString name;
        std::int32_t fixedValue = 0; // value times ten to the power of decimals
        double value = 0.0;
        QString unit;
        std::uint32_t decimals = 0;
    };

    struct Information
    {
        std::vector<InformationBit> bits;
        QString image;
        std::vector<QString> allergens;
    };

    using LogicalIngredient = kio::products::Canisters::LogicalIngredient;

    explicit NutritionalInformation(QObject *parent)
        : QObject(parent)
    {
    }

    virtual std::map<LogicalIngredient, Information> allIngredients() const = 0;
    virtual std::map<LogicalIngredient, Information> allIngredientsFromCanisters() const = 0;
    virtual std::map<kio::ProductDbId, Information> allProducts() const = 0;
    virtual nonstd::optional_lite::optional<Information> forIngredient(LogicalIngredient ingredient) const = 0;
    virtual nonstd::optional_lite::optional<Information> forCanisterIngredient(LogicalIngredient ingredient) const = 0;
    virtual nonstd::optional_lite::optional<Information> forProduct(kio::ProductDbId id) const = 0;
    virtual QString globalAllergensInfo() const = 0;
    virtual std::vector<InformationBit> getRecipeCustomizationStepInformation(
        kio::RecipeDbId recipe, Customizations::CustomizationType type, std::int32_t step) const = 0;
};

} // namespace products
} // namespace kio
