/*
 * Turns core nutritional entries into API values, each with the plain number and a fixed-point
 * integer. Ingredients are answered through their canister, and canisters and snacks from their
 * stored entries. A beverage has its entries computed from a custom recipe, either the one the
 * user selection already holds or one built for this call. Ownership differs between these
 * sources: computed entries and a built recipe are released here, while stored entries and the
 * selection's recipe are only read.
 */
#include "bridge/products/NutritionalInformationConverter.h"

#include "bridge/localimagestore/LocalImageStore.h"
#include "bridge/utils/Utils.h"
#include "coreenvironment/CoreEnvironment.h"
#include "product/Beverage.h"
#include "product/NutritionalInformation.h"
#include "product/Snack.h"
#include "recipes/AbstractIngredient.h"
#include "recipes/Canister.h"
#include "recipes/Recipe.h"
#include "userselection/UserSelectionManager.h"

#include <cmath>
#include <memory>

namespace bridge {
namespace products {

namespace nutritionconversion {

using Information = kio::products::NutritionalInformation::Information;
using InformationBit = kio::products::NutritionalInformation::InformationBit;

// Every caller gives one decimal.
constexpr std::uint32_t Decimals = 1;

// The computed entries are the caller's: deleted once converted.
struct OwnedEntries
{
    // Deleting in the destructor also covers a conversion that throws. A copy of this struct would
    // delete the same entries twice, so it must stay a local object that is initialised in place.
    QList<::NutritionalInformation *> entries;
    ~OwnedEntries() { qDeleteAll(entries); }
};

void appendBits(Information &result, QList<::NutritionalInformation *> const &entries)
{
    for (::NutritionalInformation const *entry : entries)
        result.bits.push_back(NutritionalInformationConverter::coreInformationToKioInformation(entry, Decimals));
}

std::vector<QString> allergensOf(Recipe const &recipe)
{
    QStringList const allergens = recipe.allergenics();
    return std::vector<QString>(allergens.cbegin(), allergens.cend());
}

} // namespace nutritionconversion

kio::products::NutritionalInformation::InformationBit NutritionalInformationConverter::coreInformationToKioInformation(
    ::NutritionalInformation const *information, std::uint32_t decimals)
{
    kio::products::NutritionalInformation::InformationBit result;
    result.id = utils::idFromCore<kio::ProductDbId>(information->id()).get();
    result.name = information->translatedName();
    // Text that is not a number converts to 0.
    double const value = information->value().toDouble();
    // With one decimal the scale is 10: 2.25 becomes 22.5 and is stored as 23, and -2.25 as -23.
    // The value field keeps the unrounded number.
    double const scale = std::pow(10.0, static_cast<double>(decimals));
    // std::round rounds half away from zero at both signs.
    result.fixedValue = static_cast<std::int32_t>(std::round(value * scale));
    result.value = value;
    result.unit = information->unit();
    result.decimals = decimals;
    return result;
}

kio::products::NutritionalInformation::Information
NutritionalInformationConverter::coreIngredientToKioIngredientInformation(AbstractIngredient const &ingredient)
{
    Canister const *const canister = ingredient.canister();
    return canister ? coreCanisterToKioIngredientInformation(*canister)
                    : kio::products::NutritionalInformation::Information();
}

kio::products::NutritionalInformation::Information
NutritionalInformationConverter::coreCanisterToKioIngredientInformation(Canister const &canister)
{
    kio::products::NutritionalInformation::Information result;
    result.image = canister.sourceImage().toString();
    // Pushed without a test, so a canister's result has exactly one allergen entry, even if that
    // entry is empty.
    result.allergens.push_back(canister.allergenic());
    nutritionconversion::appendBits(result, canister.nutritionalInformationList());
    return result;
}

kio::products::NutritionalInformation::Information NutritionalInformationConverter::coreProductToKioProductInformation(
    Product const &product)
{
    kio::products::NutritionalInformation::Information result;
    result.image
        = LocalImageStore::instance().getNutritionalImage(QStringLiteral("source_nutritional"), product.dbId());
    auto const *const beverage = qobject_cast<Beverage const *>(&product);
    UserSelectionManager *const selection = gCoreEnv ? gCoreEnv->userSelectionManager() : nullptr;
    // A beverage without a recipe, or a call without a user selection, falls through to the snack
    // test, fails it and comes back with the image alone.
    if (beverage && beverage->recipe() && selection) {
        Beverage const *const selected = selection->beverageFromSelection();
        // built owns a recipe created for this call, while recipe merely points to the one in use.
        // The selection's own recipe must not end up in built, which would delete it.
        std::unique_ptr<Recipe> built;
        Recipe *recipe = nullptr;
        if (selected && selected->dbId() == product.dbId()) {
            recipe = selection->selectedCustomRecipe();
        } else {
            // The cast is needed because createCustomRecipe takes a mutable beverage while the
            // product arrives as const.
            built = selection->createCustomRecipe(const_cast<Beverage *>(beverage));
            recipe = built.get();
        }
        // Declared after built, so the entries are deleted before the recipe that computed them.
        nutritionconversion::OwnedEntries const computed { recipe->computeNutritionalInformation(false) };
        nutritionconversion::appendBits(result, computed.entries);
        result.allergens = nutritionconversion::allergensOf(*recipe);
    } else if (auto const *const snack = qobject_cast<Snack const *>(&product)) {
        nutritionconversion::appendBits(result, snack->nutritionalInformationList());
        // A snack's allergens form a single string, unlike a beverage's, which get one entry each.
        result.allergens.push_back(snack->allergenicsListString());
    }
    return result;
}

} // namespace products
} // namespace bridge
