#include "bridge/staticsettings/EnergySavingCapabilities.h"

#include "HardwareEnvironment.h"
#include "bridge/utils/Reports.h"
#include "configuration/Configuration.h"
#include "configuration/PhysicalMachine.h"

namespace bridge {
namespace staticsettings {

namespace {

PhysicalMachine const *energyPhysicalMachine(char const *signature)
{
    Configuration *const configuration = utils::loadedConfiguration(signature);
    return configuration ? configuration->physicalMachine() : nullptr;
}

bool instantWater(PhysicalMachine const *machine)
{
    return machine && (machine->hasInstantBoiler() || machine->hasEspressoBoilerForInstant());
}

bool notNewFenzo() { return gHardwareEnv->machineModel() != HardwareEnvironment::NewFenzo; }

} // namespace

EnergySavingCapabilities::EnergySavingCapabilities(QObject *parent)
    : kio::staticsettings::EnergySavingCapabilities(parent)
{
}

bool EnergySavingCapabilities::softModeLightEnabledSetting() const { return notNewFenzo(); }

bool EnergySavingCapabilities::deepModeLightEnabledSetting() const { return notNewFenzo(); }

bool EnergySavingCapabilities::softModeBoilerEspressoTemperatureSetting() const
{
    PhysicalMachine const *const machine = energyPhysicalMachine(Q_FUNC_INFO);
    return machine && machine->hasEspressoBoiler();
}

bool EnergySavingCapabilities::deepModeBoilerEspressoTemperatureSetting() const
{
    PhysicalMachine const *const machine = energyPhysicalMachine(Q_FUNC_INFO);
    return machine && machine->hasEspressoBoiler();
}

bool EnergySavingCapabilities::softModeBoilerInstantTemperatureSetting() const
{
    return instantWater(energyPhysicalMachine(Q_FUNC_INFO));
}

bool EnergySavingCapabilities::deepModeBoilerInstantTemperatureSetting() const
{
    return instantWater(energyPhysicalMachine(Q_FUNC_INFO));
}

bool EnergySavingCapabilities::softModeBoilerSteamPressureSetting() const
{
    PhysicalMachine const *const machine = energyPhysicalMachine(Q_FUNC_INFO);
    return machine && machine->hasSteamBoiler();
}

bool EnergySavingCapabilities::deepModeBoilerSteamPressureSetting() const
{
    PhysicalMachine const *const machine = energyPhysicalMachine(Q_FUNC_INFO);
    return machine && machine->hasSteamBoiler();
}

bool EnergySavingCapabilities::deepModeSwitchOffBoilerSetting() const { return false; }

bool EnergySavingCapabilities::selfModeThresholdSalesPerHoursSetting() const { return false; }

} // namespace staticsettings
} // namespace bridge
