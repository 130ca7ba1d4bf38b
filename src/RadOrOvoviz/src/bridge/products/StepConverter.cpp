/*
 * Translates preparation steps between the core classes and the API's value types, in both
 * directions. coreStepToKioStep flattens a core step into a value that refers to its ingredients
 * by id alone. kioStepToCoreStep goes the other way: it picks the core class from the kind, hands
 * the common settings to updateCoreStepFromKioStep, then builds and attaches full ingredients, and
 * last falls back to a pump of the loaded machine. updateCoreStepFromKioStep also works alone on
 * an existing step. The loaded configuration is read just for that pump fallback.
 */
#include "bridge/products/StepConverter.h"

#include "Log.h"
#include "LogFormatter.h"
#include "bridge/products/IngredientConverter.h"
#include "bridge/products/RecipeEnumConverters.h"
#include "bridge/products/UuidCopy.h"
#include "bridge/utils/Utils.h"
#include "configuration/Configuration.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "recipes/DrySugarPreparationStep.h"
#include "recipes/EspressoPreparationStep.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/SyrupPreparationStep.h"
#include "recipes/TeapreparationStep.h"
#include "recipes/Water.h"
#include "recipes/WaterOnlyPreparationStep.h"

#include <algorithm>

namespace bridge {
namespace products {
namespace StepConverter {

using KioStep = kio::products::Recipes::Step;

namespace {

// The pump a kind of step uses on the loaded machine when no ingredient's canister names one: the water step's
// own pump id, the tea brewer's pump; none for the other kinds or without a configuration.
Pump const *machinePumpOfKind(AbstractPreparationStep const &step)
{
    // Each link may be missing, and a missing one ends in null, so a step can also be built while
    // no configuration is loaded; it then simply gets no fallback pump.
    Configuration *const configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    PhysicalMachine const *const machine = configuration ? configuration->physicalMachine() : nullptr;
    if (!machine)
        return nullptr;
    if (auto const *water = qobject_cast<WaterOnlyPreparationStep const *>(&step))
        return machine->pump(water->waterPumpId());
    if (step.type() == AbstractPreparationStep::TeaBrewerPreparation)
        return machine->pump(InputsOutputs::TeaBrewerPump);
    return nullptr;
}

} // namespace

// The optional parts tell the caller what kind of step it was: mixer is filled for instant steps,
// the pre-infusion, squeeze and pressure members for plain espresso. An enum value without
// counterpart throws, so no half-filled value gets out.
KioStep coreStepToKioStep(AbstractPreparationStep const &step)
{
    KioStep result;
    result.waterType = WaterTypeConverter::toExternalOrThrow(step.waterType());
    result.initialDelay = std::int64_t(step.initialDelay());
    result.type = StepTypeConverter::toExternalOrThrow(step.type());
    result.description = step.description();
    result.uuid = kioUuid(step.uuidOpt());
    // The API carries the speed in tenths of the core value, by integer division: 85 reads as 8
    // and would be written back as 80. The lower bound of 1 turns a negative speed into 0.
    result.waterSpeed = std::max(1, step.water()->speed()) / 10;
    result.waterVolume = step.water()->dose();
    result.waterMaxVolume = step.maxWaterDose();
    result.waterUnit = AbstractPreparationStep::doseUnityToString(step.doseUnity());
    // The other espresso kinds leave these members out.
    if (step.type() == AbstractPreparationStep::EspressoPreparation) {
        // The cast alone would not be enough, because kioStepToCoreStep builds all three espresso
        // kinds from this same class.
        if (auto const *espresso = qobject_cast<EspressoPreparationStep const *>(&step)) {
            result.preInfusionDose = espresso->preInfusionDose();
            result.preInfusionTime = std::int64_t(espresso->preInfusionTime());
            result.squeezeEnabled = espresso->squeezeEnabled();
            result.pressureCurrent = PressureCurrentConverter::toExternalOrThrow(
                static_cast<EspressoPreparationStep::CurrentValue>(espresso->pressureCurrent()));
        }
    }
    for (AbstractIngredient const *ingredient : step.ingredientsConst())
        result.ingredients.push_back(utils::idFromCore<kio::RecipeStepIngredientDbId>(ingredient->dbId()));
    if (auto const *instant = qobject_cast<InstantPreparationStep const *>(&step)) {
        KioStep::Mixer mixer;
        mixer.speed = MixerSpeedConverter::toExternalOrThrow(instant->mixerSpeed());
        mixer.absoluteMixTime = instant->mixerAbsoluteMixTime();
        result.mixer = mixer;
    }
    return result;
}

// Leaves the step's ingredients alone, since the value holds no more than their ids;
// kioStepToCoreStep adds its own after this call.
void updateCoreStepFromKioStep(AbstractPreparationStep &step, kio::products::Recipes::Step const &value)
{
    step.setDescription(value.description);
    updateCoreUuid(step, step.uuidOpt(), value.uuid);
    // An empty unit counts as the SI unit, and the volume then goes through setDoseFromVolume.
    // With another unit the number is already a dose in the step's own terms and is stored as it
    // is.
    if (value.waterUnit.isEmpty()
        || value.waterUnit == AbstractPreparationStep::doseUnityToString(AbstractPreparationStep::SIUnityDose))
        step.setDoseFromVolume(value.waterVolume);
    else
        step.water()->setDose(value.waterVolume);
    // Reverses the division by ten in coreStepToKioStep: 8 becomes 80.
    step.water()->setSpeed(value.waterSpeed * 10);
    if (value.mixer) {
        if (auto *instant = qobject_cast<InstantPreparationStep *>(&step)) {
            instant->setMixerSpeed(MixerSpeedConverter::toInternalOrThrow(value.mixer->speed));
            instant->setMixerAbsoluteMixTime(value.mixer->absoluteMixTime);
        } else {
            // Mixer settings on another kind of step are dropped with this warning, and the
            // remaining values are still applied.
            LogFormatter(LogLevel::Warning).log(Log::Recipe)
                << Q_FUNC_INFO << " mixer settings can only be set on instant steps.";
        }
    }
    if (auto *espresso = qobject_cast<EspressoPreparationStep *>(&step)) {
        // These tests ask whether a value is present, not whether it is non-zero: a given 0 or
        // false is written, while an absent member keeps what the step has.
        if (value.preInfusionDose)
            espresso->setPreInfusionDose(*value.preInfusionDose);
        if (value.preInfusionTime)
            espresso->setPreInfusionTime(static_cast<int>(*value.preInfusionTime));
        if (value.squeezeEnabled)
            espresso->setSqueezeEnabled(*value.squeezeEnabled);
        if (value.pressureCurrent)
            espresso->setPressureCurrent(int(PressureCurrentConverter::toInternalOrThrow(*value.pressureCurrent)));
    }
}

std::unique_ptr<AbstractPreparationStep> kioStepToCoreStep(kio::products::FlatRecipes::Step const &value)
{
    AbstractPreparationStep::PreparationStepType const type = StepTypeConverter::toInternalOrThrow(value.type);
    std::unique_ptr<AbstractPreparationStep> step;
    switch (type) {
    case AbstractPreparationStep::DrySugarPreparation:
        step = std::make_unique<DrySugarPreparationStep>();
        break;
    // One class serves the three espresso kinds, so the kind has to be passed on;
    // coreStepToKioStep later tells them apart by type().
    case AbstractPreparationStep::EspressoPreparation:
    case AbstractPreparationStep::EspressoFBPreparation:
    case AbstractPreparationStep::EspressoTossaniPreparation:
        step = std::make_unique<EspressoPreparationStep>(type);
        break;
    case AbstractPreparationStep::InstantPreparation:
        step = std::make_unique<InstantPreparationStep>();
        break;
    case AbstractPreparationStep::WaterOnlyPreparation:
        step = std::make_unique<WaterOnlyPreparationStep>();
        break;
    case AbstractPreparationStep::TeaBrewerPreparation:
        step = std::make_unique<TeapreparationStep>();
        break;
    case AbstractPreparationStep::SyrupPreparation:
        step = std::make_unique<SyrupPreparationStep>();
        break;
    case AbstractPreparationStep::MilkSteamPreparation:
    case AbstractPreparationStep::InvalidPreparation:
        return nullptr;
    }
    // Catches a kind that matches no case above and so left the pointer empty.
    if (!step)
        return nullptr;
    updateCoreStepFromKioStep(*step, value);
    // Counts down from -1, which keeps the ids distinct within the step.
    int temporaryId = -1;
    for (kio::products::Recipes::Ingredient const &flatIngredient : value.flatIngredients) {
        std::unique_ptr<AbstractIngredient> ingredient
            = IngredientConverter::kioIngredientToCoreIngredient(flatIngredient);
        // One ingredient that cannot be converted discards the whole step instead of yielding an
        // incomplete one.
        if (!ingredient)
            return nullptr;
        ingredient->setDbId(temporaryId);
        // Ownership passes to the step only when it accepts the ingredient. A refused one is
        // deleted by its unique_ptr and its id is used again: if the second of three is refused,
        // the others get -1 and -2.
        if (step->addIngredient(ingredient.get())) {
            ingredient.release();
            --temporaryId;
        }
    }
    // Must follow the loop, as it depends on what was really added. A step whose ingredients were
    // all refused counts as having none.
    if (!step->pump() && step->ingredientsConst().isEmpty())
        step->setPump(machinePumpOfKind(*step));
    return step;
}

} // namespace StepConverter
} // namespace products
} // namespace bridge
