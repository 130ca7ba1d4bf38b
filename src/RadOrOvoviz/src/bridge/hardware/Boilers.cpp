#include "bridge/hardware/Boilers.h"

#include "bridge/hardware/BoilersConverters.h"
#include "bridge/utils/Reports.h"
#include "configuration/Configuration.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"

namespace bridge {
namespace hardware {

namespace {

char const *const BoilersHeader = "../../../src/RadOrOvoviz/src/bridge/hardware/boilers";

PhysicalMachine const *physicalMachine(char const *signature)
{
    Configuration *const configuration = utils::loadedConfiguration(signature);
    return configuration ? configuration->physicalMachine() : nullptr;
}

} // namespace

Boilers::Boilers(QObject *parent)
    : kio::hardware::Boilers(parent)
{
    if (Configuration *const configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr)
        connect(configuration, &Configuration::boilerParametersSettingsChanged, this, &Boilers::settingsChanged);
}

void Boilers::setEmptyBoilerState(EmptyBoilerState state)
{
    utils::currentErogationManager()->setEmptyBoilerState(EmptyBoilerStateConverter::toInternalOrThrow(state));
}

Boilers::EmptyBoilerState Boilers::emptyBoilerState() const
{
    return EmptyBoilerStateConverter::toExternalOrThrow(utils::currentErogationManager()->emptyBoilerState());
}

void Boilers::manualBoilerInstallation(BoilerType boiler)
{
    utils::currentErogationManager()->manualBoilerInstallation(BoilerTypeConverter::toInternalOrThrow(boiler));
}

void Boilers::emptyHydraulicCircuit() { utils::warnNotProvided(Q_FUNC_INFO, BoilersHeader, 20); }

bool Boilers::espressoBoilerAvailable() const
{
    PhysicalMachine const *const machine = physicalMachine(Q_FUNC_INFO);
    return machine && machine->hasEspressoBoiler();
}

bool Boilers::instantBoilerAvailable() const
{
    PhysicalMachine const *const machine = physicalMachine(Q_FUNC_INFO);
    return machine && machine->hasInstantBoiler();
}

bool Boilers::steamBoilerAvailable() const
{
    PhysicalMachine const *const machine = physicalMachine(Q_FUNC_INFO);
    return machine && machine->hasSteamBoiler();
}

bool Boilers::espressoBoilerForInstantAvailable() const
{
    PhysicalMachine const *const machine = physicalMachine(Q_FUNC_INFO);
    return machine && machine->hasEspressoBoilerForInstant();
}

bool Boilers::steamPresetBoilerAvailable() const
{
    utils::warnNotProvided(Q_FUNC_INFO, BoilersHeader, 25);
    return false;
}

} // namespace hardware
} // namespace bridge
