/*
 * Answers nutrition queries from the loaded configuration, with an empty result when there is
 * none. The list methods convert ingredients, canisters or products into maps; the lookups of a
 * single ingredient search those maps, while a single product is fetched directly. The
 * customisation query works differently: it plays the chosen step through on a temporary copy of
 * the recipe and reads the nutritional entries from that copy.
 */
#include "bridge/products/NutritionalInformation.h"

#include "Log.h"
#include "LogFormatter.h"
#include "bridge/products/Canisters.h"
#include "bridge/products/CustomizationConverter.h"
#include "bridge/products/LoadedConfiguration.h"
#include "bridge/products/NutritionalInformationConverter.h"
#include "bridge/utils/Utils.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "configuration/PhysicalMachine.h"
#include "product/NutritionalInformation.h"
#include "product/RecipeCustomization.h"
#include "recipes/Recipe.h"

#include <memory>

namespace bridge {
namespace products {

namespace nutritionaccessor {

// Returns a copy of the entry, because callers pass a temporary map that is gone once their
// statement ends. A missing key gives an empty optional; operator[] would insert a default entry
// instead and does not work on a const map.
template <typename Map>
nonstd::optional_lite::optional<typename Map::mapped_type> entryOf(Map const &map, typename Map::key_type const &key)
{
    auto const found = map.find(key);
    if (found == map.end())
        return nonstd::nullopt;
    return found->second;
}

} // namespace nutritionaccessor

NutritionalInformation::NutritionalInformation(QObject *parent)
    : kio::products::NutritionalInformation(parent)
{
}

NutritionalInformation::~NutritionalInformation() = default;

std::map<NutritionalInformation::LogicalIngredient, NutritionalInformation::Information>
NutritionalInformation::allIngredients() const
{
    Configuration const *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return {};
    std::map<LogicalIngredient, Information> result;
    for (AbstractIngredient const *ingredient : configuration->ingredients()) {
        // Ingredients with the same logical canister id share one key, and the last one in the
        // list wins: two ingredients on one canister leave a single entry.
        LogicalIngredient const key = LogicalIngredientConverter::toExternalOrThrow(ingredient->canisterId());
        result[key] = NutritionalInformationConverter::coreIngredientToKioIngredientInformation(*ingredient);
    }
    return result;
}

std::map<NutritionalInformation::LogicalIngredient, NutritionalInformation::Information>
NutritionalInformation::allIngredientsFromCanisters() const
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return {};
    std::map<LogicalIngredient, Information> result;
    // Starts from the machine's canisters, so a canister appears here even if no ingredient uses
    // it.
    for (Canister const *canister : configuration->physicalMachine()->canistersByLogicalId()) {
        LogicalIngredient const key = LogicalIngredientConverter::toExternalOrThrow(canister->logicalId());
        result[key] = NutritionalInformationConverter::coreCanisterToKioIngredientInformation(*canister);
    }
    return result;
}

std::map<kio::ProductDbId, NutritionalInformation::Information> NutritionalInformation::allProducts() const
{
    Configuration const *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return {};
    std::map<kio::ProductDbId, Information> result;
    // Converting a beverage can mean building a custom recipe for it, so the cost of this loop
    // grows with the number of beverages.
    for (Product const *product : configuration->products())
        result[utils::idFromCore<kio::ProductDbId>(product->dbId())]
            = NutritionalInformationConverter::coreProductToKioProductInformation(*product);
    return result;
}

nonstd::optional_lite::optional<NutritionalInformation::Information> NutritionalInformation::forIngredient(
    LogicalIngredient ingredient) const
{
    // Builds the whole map for one entry, so a caller that needs several ingredients does better
    // with allIngredients.
    return nutritionaccessor::entryOf(allIngredients(), ingredient);
}

nonstd::optional_lite::optional<NutritionalInformation::Information> NutritionalInformation::forCanisterIngredient(
    LogicalIngredient ingredient) const
{
    return nutritionaccessor::entryOf(allIngredientsFromCanisters(), ingredient);
}

nonstd::optional_lite::optional<NutritionalInformation::Information> NutritionalInformation::forProduct(
    kio::ProductDbId id) const
{
    Configuration const *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return nonstd::nullopt;
    // Looked up directly instead of through allProducts, which would convert every product to
    // return one.
    Product const *const product = configuration->product(static_cast<int>(id.get()));
    if (!product)
        return nonstd::nullopt;
    return NutritionalInformationConverter::coreProductToKioProductInformation(*product);
}

QString NutritionalInformation::globalAllergensInfo() const
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return QString();
    return configuration->generalSettings()->globalAllergensInfo();
}

std::vector<NutritionalInformation::InformationBit> NutritionalInformation::getRecipeCustomizationStepInformation(
    kio::RecipeDbId recipe, kio::products::Customizations::CustomizationType type, std::int32_t step) const
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return {};
    Recipe const *const found = configuration->recipe(static_cast<int>(recipe.get()));
    if (!found) {
        LogFormatter(LogLevel::Warning).log(Log::Product) << Q_FUNC_INFO << "Recipe does not exist";
        return {};
    }
    // Goes with its entries on every path, an exception included.
    auto const temporary = std::make_unique<Recipe>();
    // The step is tried on a copy, so the configuration's recipe keeps its current choices.
    if (!temporary->copy(found, true)) {
        LogFormatter(LogLevel::Error).log(Log::Product) << Q_FUNC_INFO << ": The recipe could not be copied";
        return {};
    }
    // Runs before the customisation is fetched and its step set, so the requested step is the last
    // choice written before the customisations are applied.
    temporary->resetRecipeCustomizations();
    RecipeCustomization::CustomizationType const coreType = CustomizationTypeConverter::toInternalOrThrow(type);
    RecipeCustomization *const customization = temporary->customizationByType(coreType);
    // A valid type that this recipe lacks ends in a warning and an empty result, whereas a type
    // without a core counterpart has already thrown in the conversion above.
    if (!customization) {
        LogFormatter(LogLevel::Warning).log(Log::Product)
            << Q_FUNC_INFO << "Recipe has no customization of type" << static_cast<int>(coreType);
        return {};
    }
    customization->setCurrentChoiceIndex(step);
    // The order counts: the choice must be set before it is applied, with the untouched original
    // as the reference, and the nutritional entries are updated last, because the list read below
    // has to reflect the applied choice.
    temporary->applyCustomizations(found);
    temporary->updateNutritionalInformation();
    std::vector<InformationBit> result;
    // The entries are converted to values here because the copy goes when the method returns. The
    // 1 is the number of decimals: 12.34 gets the fixed value 123.
    for (::NutritionalInformation const *entry : temporary->nutritionalInformationList())
        result.push_back(NutritionalInformationConverter::coreInformationToKioInformation(entry, 1));
    return result;
}

} // namespace products
} // namespace bridge
