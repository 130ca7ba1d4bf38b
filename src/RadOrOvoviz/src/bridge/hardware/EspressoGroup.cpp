#include "bridge/hardware/EspressoGroup.h"

#include "bridge/utils/Reports.h"
#include "configuration/Configuration.h"
#include "configuration/EspressoSettings.h"
#include "configuration/MachineSettings.h"

namespace bridge {
namespace hardware {

EspressoGroup::EspressoGroup(QObject *parent)
    : kio::hardware::EspressoGroup(parent)
{
}

EspressoGroup::Settings EspressoGroup::settings() const
{
    Settings result;
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return result;
    MachineSettings *const machine = configuration->machineSettings();
    result.pregrinding = machine->espressoSettings()->pregrinding();
    result.grinderSensor = machine->espressoSettings()->grinderSensor();
    result.boostEspressoWater = machine->boostEspressoWater();
    return result;
}

void EspressoGroup::setSettings(Settings const &settings)
{
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return;
    MachineSettings *const machine = configuration->machineSettings();
    EspressoSettings *const espresso = machine->espressoSettings();
    bool const pregrinding = espresso->pregrinding();
    bool const grinderSensor = espresso->grinderSensor();
    bool const boostWater = machine->boostEspressoWater();
    espresso->setPregrinding(settings.pregrinding);
    espresso->setGrinderSensor(settings.grinderSensor);
    machine->setBoostEspressoWater(settings.boostEspressoWater);
    utils::storeOrRestore(Q_FUNC_INFO, ": Failed to store the espresso group settings; nothing changed",
        { [configuration] { return configuration->saveMachineSettings(); },
            [configuration] { return configuration->saveEspressoSettings(); } },
        [machine, espresso, pregrinding, grinderSensor, boostWater] {
            espresso->setPregrinding(pregrinding);
            espresso->setGrinderSensor(grinderSensor);
            machine->setBoostEspressoWater(boostWater);
        });
}

} // namespace hardware
} // namespace bridge
