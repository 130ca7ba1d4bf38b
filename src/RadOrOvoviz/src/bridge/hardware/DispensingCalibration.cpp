#include "bridge/hardware/DispensingCalibration.h"

#include "bridge/products/Canisters.h"
#include "bridge/utils/Reports.h"
#include "configuration/Configuration.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"

#include "Log.h"
#include "LogFormatter.h"

namespace bridge {
namespace hardware {

DispensingCalibration::DispensingCalibration(QObject *parent)
    : kio::hardware::DispensingCalibration(parent)
{
}

bool DispensingCalibration::dispenseTestRecipe(DispensingTestType type, kio::RecipeDbId const &id)
{
    Configuration *const configuration
        = utils::loadedConfiguration("virtual bool bridge::hardware::DispensingCalibration::dispenseTestRecipe("
                                     "kio::hardware::DispensingCalibration::DispensingTestType, const RecipeDbId&)");
    if (!configuration)
        return false;
    Recipe *const recipe = configuration->recipe(static_cast<int>(id.get()));
    if (!recipe)
        return false;
    return utils::currentErogationManager()->erogateTestRecipeOfType(
        recipe, DispensingTestTypeConverter::toInternalOrThrow(type));
}

bool DispensingCalibration::testEspressoGroup()
{
    return utils::currentErogationManager()->testEspressoGroup(true, true, 0, false);
}

bool DispensingCalibration::testTeaBrewer() { return utils::currentErogationManager()->testTeaBrewer(0); }

bool DispensingCalibration::runGrinderVolumetricCalibration(
    kio::products::Canisters::LogicalIngredient ingredient, std::int32_t count)
{
    Configuration *const configuration = utils::loadedConfiguration(
        "virtual bool bridge::hardware::DispensingCalibration::runGrinderVolumetricCalibration("
        "kio::products::Canisters::LogicalIngredient, int32_t)");
    if (!configuration)
        return false;
    Canister::LogicalCanisterId const core = products::LogicalIngredientConverter::toInternalOrThrow(ingredient);
    // A missing canister is the dispensing manager's to refuse.
    return utils::currentErogationManager()->startGrinderCalibrationVolumetric(
        configuration->physicalMachine()->canisterByType(core), count);
}

bool DispensingCalibration::runFlowMeterCalibration()
{
    return utils::currentErogationManager()->flowMeterCalibration();
}

QPair<int, int> DispensingCalibration::flowMeterCalibrationRange() const
{
    ErogationManager const *const manager = utils::currentErogationManager();
    return { manager->flowMeterCalibrationWaterMin(), manager->flowMeterCalibrationWaterMax() };
}

bool DispensingCalibration::setFlowMeterCalibrationValue(int value) const
{
    // The new calibration divides by the measured quantity: a value outside the range would corrupt it.
    QPair<int, int> const range = flowMeterCalibrationRange();
    if (value < range.first || value > range.second) {
        LogFormatter(LogLevel::Warning).log(Log::Global).noquote()
            << Q_FUNC_INFO
            << QStringLiteral("Measured quantity %1 ml is outside %2 to %3 ml: nothing passed on")
                   .arg(value)
                   .arg(range.first)
                   .arg(range.second);
        return false;
    }
    return utils::currentErogationManager()->inputNewFlowMeterCalibration(value);
}

bool DispensingCalibration::runLowSpeedCanisterCalibration(kio::products::Canisters::LogicalIngredient ingredient)
{
    return calibrateCanister("virtual bool bridge::hardware::DispensingCalibration::runLowSpeedCanisterCalibration("
                             "kio::products::Canisters::LogicalIngredient)",
        ingredient, false);
}

bool DispensingCalibration::runHighSpeedCanisterCalibration(kio::products::Canisters::LogicalIngredient ingredient)
{
    return calibrateCanister("virtual bool bridge::hardware::DispensingCalibration::runHighSpeedCanisterCalibration("
                             "kio::products::Canisters::LogicalIngredient)",
        ingredient, true);
}

bool DispensingCalibration::runLowSpeedPumpCalibration() { return calibratePump(false); }

bool DispensingCalibration::runHighSpeedPumpCalibration() { return calibratePump(true); }

bool DispensingCalibration::calibrateCanister(
    char const *signature, kio::products::Canisters::LogicalIngredient ingredient, bool high)
{
    Configuration *const configuration = utils::loadedConfiguration(signature);
    if (!configuration)
        return false;
    Canister::LogicalCanisterId const core = products::LogicalIngredientConverter::toInternalOrThrow(ingredient);
    Canister *const canister = configuration->physicalMachine()->canisterByType(core);
    if (!canister)
        return false;
    return utils::currentErogationManager()->calibrateCanister(canister, high);
}

bool DispensingCalibration::calibratePump(bool high)
{
    if (gCoreEnv->isSimulatingActuatorBoard())
        return true;
    return utils::currentErogationManager()->calibratePump(high, false);
}

} // namespace hardware
} // namespace bridge
