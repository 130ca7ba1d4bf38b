/*
 * Answers which boiler settings can be offered, mostly from the boilers of the loaded
 * configuration's physical machine. Each method that depends on them looks the machine up anew
 * through physicalMachine and answers false when there is none. The boost settings for espresso
 * and first coffee share one helper, which also weighs the machine model. The remaining methods
 * give a fixed false.
 */
#include "bridge/staticsettings/BoilerCapabilities.h"

#include "HardwareEnvironment.h"
#include "bridge/utils/Reports.h"
#include "configuration/Configuration.h"
#include "configuration/PhysicalMachine.h"

namespace bridge {
namespace staticsettings {

namespace {

// The signature names the asking method to loadedConfiguration.
PhysicalMachine const *physicalMachine(char const *signature)
{
    Configuration *const configuration = utils::loadedConfiguration(signature);
    return configuration ? configuration->physicalMachine() : nullptr;
}

// Reads gHardwareEnv without a null test, so the hardware environment must exist; both callers
// find a machine first.
HardwareEnvironment::MachineModel boilerModel() { return gHardwareEnv->machineModel(); }

// Shared by the espresso boost and the first-coffee boost, under the espresso boost's name.
bool espressoBoost(char const *signature)
{
    PhysicalMachine const *const machine = physicalMachine(signature);
    if (!machine)
        return false;
    // Tamber has the boost whatever its boilers are, the next two models just without an instant
    // boiler, and other models not at all.
    switch (boilerModel()) {
    case HardwareEnvironment::Tamber:
        return true;
    case HardwareEnvironment::VeltaMiravel:
    case HardwareEnvironment::NewFenzo:
        return !machine->hasInstantBoiler();
    default:
        return false;
    }
}

// Spelled out by hand because Q_FUNC_INFO inside the helper would name the helper; it has to
// follow any renaming of the method.
char const *const EspressoBoostSignature
    = "virtual bool bridge::staticsettings::BoilerCapabilities::espressoBoostModeSetting() const";

} // namespace

BoilerCapabilities::BoilerCapabilities(QObject *parent)
    : kio::staticsettings::BoilerCapabilities(parent)
{
}

bool BoilerCapabilities::espressoBoilerTemperatureSetting() const
{
    PhysicalMachine const *const machine = physicalMachine(Q_FUNC_INFO);
    return machine && machine->hasEspressoBoiler();
}

bool BoilerCapabilities::instantBoilerTemperatureSetting() const
{
    PhysicalMachine const *const machine = physicalMachine(Q_FUNC_INFO);
    // An espresso boiler that also serves instant drinks makes this setting available without a
    // separate instant boiler.
    return machine && (machine->hasInstantBoiler() || machine->hasEspressoBoilerForInstant());
}

bool BoilerCapabilities::steamBoilerPressureSetting() const
{
    PhysicalMachine const *const machine = physicalMachine(Q_FUNC_INFO);
    return machine && machine->hasSteamBoiler();
}

bool BoilerCapabilities::minEspressoBoilerTempDrinkDeliverySetting() const { return false; }

bool BoilerCapabilities::minInstantBoilerTempDrinkDeliverySetting() const { return false; }

bool BoilerCapabilities::minSteamBoilerPressureDrinkDeliverySetting() const
{
    PhysicalMachine const *const machine = physicalMachine(Q_FUNC_INFO);
    return machine && machine->hasSteamBoiler();
}

// From here to timeBeforeMaxEspressoSetting the answers depend on neither model nor configuration.
bool BoilerCapabilities::standardRecirculationTimeSetting() const { return false; }

bool BoilerCapabilities::extraRecirculationTimeSetting() const { return false; }

bool BoilerCapabilities::extraRecirculationDeltaTimeSetting() const { return false; }

bool BoilerCapabilities::minWaterLeakageTimeSetting() const { return false; }

bool BoilerCapabilities::seriousWaterLeakageTimeSetting() const { return false; }

bool BoilerCapabilities::thresholdTLowFailureSolvedSetting() const { return false; }

bool BoilerCapabilities::thresholdMaxDeltaTValueSetting() const { return false; }

bool BoilerCapabilities::timeBeforeMaxEspressoSetting() const { return false; }

bool BoilerCapabilities::espressoBoostModeSetting() const { return espressoBoost(EspressoBoostSignature); }

bool BoilerCapabilities::espressoBoostModeSettingEditable() const
{
    if (!espressoBoost(EspressoBoostSignature))
        return false;
    PhysicalMachine const *const machine = physicalMachine(Q_FUNC_INFO);
    if (!machine)
        return false;
    // Only Tamber can still have an instant boiler at this point, since espressoBoost has ruled it
    // out for the other models. Such a Tamber shows the setting but keeps it read-only.
    return boilerModel() != HardwareEnvironment::Tamber || !machine->hasInstantBoiler();
}

bool BoilerCapabilities::instantBoostModeSetting() const
{
    PhysicalMachine const *const machine = physicalMachine(Q_FUNC_INFO);
    // The machine is tested first so that a missing configuration gives false and is not taken for
    // a machine without instant boiler.
    return machine && !machine->hasInstantBoiler();
}

bool BoilerCapabilities::firstCoffeeBoostTimeSetting() const { return espressoBoost(EspressoBoostSignature); }

} // namespace staticsettings
} // namespace bridge
