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
    machine->espressoSettings()->setPregrinding(settings.pregrinding);
    machine->espressoSettings()->setGrinderSensor(settings.grinderSensor);
    machine->setBoostEspressoWater(settings.boostEspressoWater);
    configuration->saveMachineSettings();
    configuration->saveEspressoSettings();
}

} // namespace hardware
} // namespace bridge
