#include "bridge/hardware/Fan.h"

#include "bridge/utils/Reports.h"
#include "configuration/Configuration.h"
#include "configuration/MachineSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"

#include <cstdint>

namespace bridge {
namespace hardware {

Fan::Fan(QObject *parent)
    : kio::hardware::Fan(parent)
{
}

Fan::Settings Fan::settings() const
{
    Settings result;
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return result;
    MachineSettings const *const machine = configuration->machineSettings();
    result.cpuFanManagementOn = machine->isCPUFanManagementOn();
    result.fanAlwaysOn = machine->fanAlwaysOn();
    result.fanDuration = machine->fanDuration();
    return result;
}

void Fan::setSettings(Settings const &settings)
{
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return;
    MachineSettings *const machine = configuration->machineSettings();
    machine->setIsCPUFanManagementOn(settings.cpuFanManagementOn);
    machine->setFanAlwaysOn(settings.fanAlwaysOn);
    machine->setFanDuration(static_cast<std::int32_t>(settings.fanDuration));
    configuration->saveMachineSettings();
    utils::currentErogationManager()->sendFanSettings();
}

} // namespace hardware
} // namespace bridge
