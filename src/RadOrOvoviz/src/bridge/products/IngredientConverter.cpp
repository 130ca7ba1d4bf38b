/*
 * Translates ingredients between core objects and API values. Towards the API, the values come
 * from the ingredient, its canister and the preparation step that holds the dose limits. Towards
 * the core, a new ingredient gets its class from the type and is then filled by the same update
 * that serves existing ingredients, which looks the canister up in the loaded configuration.
 */
#include "bridge/products/IngredientConverter.h"

#include "bridge/products/Canisters.h"
#include "bridge/products/LoadedConfiguration.h"
#include "bridge/products/RecipeEnumConverters.h"
#include "bridge/products/UuidCopy.h"
#include "configuration/Configuration.h"
#include "recipes/DrySugarIngredient.h"
#include "recipes/EspressoIngredient.h"
#include "recipes/InstantIngredient.h"
#include "recipes/SyrupIngredient.h"

#include <algorithm>

namespace bridge {
namespace products {
namespace IngredientConverter {

using KioIngredient = kio::products::Recipes::Ingredient;

KioIngredient coreIngredientToKioIngredient(AbstractIngredient const &ingredient, AbstractPreparationStep const &step)
{
    KioIngredient result;
    // Derived from the logical canister id, so it is set even for an ingredient without a
    // canister, whose canisterName stays empty.
    result.name = Canister::logicalIdToTranslationKey(ingredient.canisterId());
    Canister const *const canister = ingredient.canister();
    result.canisterName = canister ? canister->name() : QString();
    result.type = IngredientTypeConverter::toExternalOrThrow(ingredient.type());
    result.ingredient = LogicalIngredientConverter::toExternalOrThrow(ingredient.canisterId());
    result.weight = ingredient.dose();
    result.maxWeight = static_cast<std::int32_t>(step.maxIngredientDose());
    result.minWeight = static_cast<std::int32_t>(step.minIngredientDose());
    result.uuid = kioUuid(ingredient.uuid());
    // Ingredients of other classes leave powder unset, and an undefined cycle leaves powder.cycle
    // unset, so a reader must test both.
    if (auto const *instant = qobject_cast<InstantIngredient const *>(&ingredient)) {
        KioIngredient::Powder powder;
        powder.speed = static_cast<std::uint32_t>(instant->powderSpeed());
        powder.maxSpeed = static_cast<std::uint32_t>(instant->maxPowderSpeed());
        if (instant->powderCycle() != AbstractPowderIngredient::CycleUndefined) {
            KioIngredient::PowderCycle cycle;
            cycle.type = PowderCycleConverter::toExternalOrThrow(instant->powderCycle());
            cycle.steps = instant->powderSteps();
            powder.cycle = cycle;
        }
        result.powder = powder;
    }
    return result;
}

void updateCoreIngredientFromKioIngredient(
    AbstractIngredient &ingredient, kio::products::Recipes::Ingredient const &value)
{
    Configuration const *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return;
    ingredient.setType(IngredientTypeConverter::toInternalOrThrow(value.type));
    Canister::LogicalCanisterId const canisterId = LogicalIngredientConverter::toInternalOrThrow(value.ingredient);
    // May be null. The ingredient then still keeps the requested logical id, with -1 as its
    // product id.
    Canister *const canister = configuration->canisterByType(canisterId);
    ingredient.setCanister(canister);
    ingredient.setCanisterId(canisterId);
    ingredient.setProductId(canister ? canister->productId() : -1);
    ingredient.setDose(value.weight);
    updateCoreUuid(ingredient, ingredient.uuid(), value.uuid);
    // The speed limits are the canister's calibration bounds, so without a canister the powder
    // speed stays as it was.
    Canister const *const used = ingredient.canister();
    if (value.powder && used) {
        // Unsigned, as the API carries the speed: a negative calibration bound counts as a large one.
        std::uint32_t speed = std::min(value.powder->speed, static_cast<std::uint32_t>(used->calibrationMax()));
        // With bounds 20 and 80, a speed of 95 becomes 80 and a speed of 5 becomes 20. The lower
        // bound is applied last and wins if the two cross.
        speed = std::max(speed, static_cast<std::uint32_t>(used->calibrationMin()));
        if (auto *instant = qobject_cast<InstantIngredient *>(&ingredient))
            instant->setPowderSpeed(static_cast<int>(speed));
    }
}

// For merging ingredients into one value: just the weight grows, so 7 plus a dose of 5 gives 12,
// while names, limits and identifier stay those already in the value.
void addCoreIngredientToKioIngredient(AbstractIngredient const &ingredient, KioIngredient &value)
{
    value.weight += ingredient.dose();
}

std::unique_ptr<AbstractIngredient> kioIngredientToCoreIngredient(KioIngredient const &value)
{
    std::unique_ptr<AbstractIngredient> ingredient;
    switch (IngredientTypeConverter::toInternalOrThrow(value.type)) {
    case AbstractIngredient::DrySugar:
        ingredient = std::make_unique<DrySugarIngredient>();
        break;
    case AbstractIngredient::Espresso:
        ingredient = std::make_unique<EspressoIngredient>();
        break;
    case AbstractIngredient::InstantPowder:
        ingredient = std::make_unique<InstantIngredient>();
        break;
    case AbstractIngredient::Syrup:
        ingredient = std::make_unique<SyrupIngredient>();
        break;
    // Known types without an ingredient class give null rather than an exception, so callers must
    // test the result.
    case AbstractIngredient::NoIngredient:
    case AbstractIngredient::Invalid:
        return nullptr;
    }
    if (!ingredient)
        return nullptr;
    // Set before the update, which then finds the identifier already in place. Without a loaded
    // configuration the update returns at once, and the caller gets an ingredient of the right
    // class with nothing but this identifier filled in.
    if (value.uuid)
        ingredient->setUuid(std::optional<QString>(*value.uuid));
    updateCoreIngredientFromKioIngredient(*ingredient, value);
    return ingredient;
}

} // namespace IngredientConverter
} // namespace products
} // namespace bridge
