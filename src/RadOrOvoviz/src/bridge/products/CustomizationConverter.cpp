#include "bridge/products/CustomizationConverter.h"

#include "ZtAssert.h"
#include "bridge/products/Canisters.h"
#include "bridge/products/RecipeEnumConverters.h"
#include "bridge/products/UuidCopy.h"
#include "bridge/utils/Utils.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "recipes/PowderDosageAdjustment.h"
#include "recipes/Recipe.h"
#include "recipes/TotalQuantityAdjustment.h"
#include "recipes/WaterDosageAdjustment.h"

namespace bridge {
namespace products {
namespace CustomizationConverter {

using KioCustomizations = kio::products::Customizations;

KioCustomizations::Customization coreCustomizationToKioCustomization(RecipeCustomization const &customization)
{
    KioCustomizations::Customization result;
    result.type = CustomizationTypeConverter::toExternalOrThrow(customization.type());
    result.icon = IconConverter::toExternalOrThrow(customization.iconType());
    result.isEnabled = customization.isEnabled();
    result.isAvailable = customization.isAvailable();
    result.isAdjustmentRequired = customization.isAdjustmentRequired();
    result.name = customization.name();
    result.translations = utils::translations(customization.name(), TypedString::CustomizationNames);
    for (int count : customization.stepsCountsAvailable())
        result.stepsCountsAvailable.push_back(count);
    // The low eight bits, unset (-1) and negative values included.
    result.stepsCount = static_cast<std::uint8_t>(customization.stepsCount() & 0xff);
    result.currentStep = static_cast<std::uint8_t>(customization.currentChoiceIndex() & 0xff);
    result.defaultStep = static_cast<std::uint8_t>(customization.defaultValue() & 0xff);
    result.hundredPercentStep = static_cast<std::uint8_t>(customization.hundredPercentIndex() & 0xff);
    result.costVariation = static_cast<std::int32_t>(static_cast<int>(customization.costVariation()) & 0xff);
    result.lineCostVariation = static_cast<std::int32_t>(customization.lineCostVariationInt() & 0xff);
    result.uuid = kioUuid(customization.uuid());
    Configuration const *const configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!configuration) {
        printAssertMsg("gCoreEnv->configuration()", "Configuration is not loaded. Abort.", __FILE__, __LINE__);
        return result;
    }
    for (Recipe const *recipe : configuration->recipes()) {
        for (AbstractCustomizationAdjustment const *adjustment : recipe->adjustments()) {
            RecipeCustomization const *const owner = adjustment->customization();
            if (owner && owner->dbId() == customization.dbId())
                result.adjustments.push_back(utils::idFromCore<kio::CustomizationAdjustmentDbId>(adjustment->dbId()));
        }
    }
    return result;
}

KioCustomizations::Adjustment coreAdjustmentToKioAdjustment(AbstractCustomizationAdjustment const &adjustment)
{
    KioCustomizations::Adjustment result;
    result.type = AdjustmentTypeConverter::toExternalOrThrow(adjustment.type());
    result.uuid = kioUuid(adjustment.uuid());
    switch (result.type) {
    case KioCustomizations::AdjustmentType::WaterDosage:
        if (auto const *water = qobject_cast<WaterDosageAdjustment const *>(&adjustment)) {
            KioCustomizations::Adjustment::Water part;
            part.stepType = StepTypeConverter::toExternalOrThrow(water->stepType());
            part.percentMin = water->waterDeltaMin();
            part.percentMax = water->waterDeltaMax();
            result.water = part;
        }
        break;
    case KioCustomizations::AdjustmentType::TotalQuantity:
        if (auto const *total = qobject_cast<TotalQuantityAdjustment const *>(&adjustment))
            result.quantityVariation = static_cast<std::uint8_t>(total->quantityVariation() & 0xff);
        break;
    case KioCustomizations::AdjustmentType::PowderDosage:
        if (auto const *powder = qobject_cast<PowderDosageAdjustment const *>(&adjustment)) {
            KioCustomizations::Adjustment::Powder part;
            part.ingredient = LogicalIngredientConverter::toExternalOrThrow(powder->canisterId());
            part.percentMin = powder->powderDeltaMin();
            part.percentMax = powder->powderDeltaMax();
            result.powder = part;
        }
        break;
    case KioCustomizations::AdjustmentType::PreparationStep:
        break;
    }
    return result;
}

} // namespace CustomizationConverter
} // namespace products
} // namespace bridge
