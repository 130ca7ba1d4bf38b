#include "bridge/hardware/Fan.h"

#include "bridge/utils/Reports.h"
#include "configuration/Configuration.h"
#include "configuration/MachineSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"

#include "Log.h"
#include "LogFormatter.h"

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
    bool const management = machine->isCPUFanManagementOn();
    bool const alwaysOn = machine->fanAlwaysOn();
    int const duration = machine->fanDuration();
    machine->setIsCPUFanManagementOn(settings.cpuFanManagementOn);
    machine->setFanAlwaysOn(settings.fanAlwaysOn);
    machine->setFanDuration(static_cast<std::int32_t>(settings.fanDuration));
    // The board gets only what the file holds.
    if (!utils::storeOrRestore(Q_FUNC_INFO, ": Failed to store the fan settings; nothing changed",
            { [configuration] { return configuration->saveMachineSettings(); } },
            [machine, management, alwaysOn, duration] {
                machine->setIsCPUFanManagementOn(management);
                machine->setFanAlwaysOn(alwaysOn);
                machine->setFanDuration(duration);
            }))
        return;
    // The values stay stored: only the board did not get them.
    if (!utils::currentErogationManager()->sendFanSettings()) {
        LogFormatter(LogLevel::Error).log(Log::Global)
            << Q_FUNC_INFO << ": The fan settings are stored but were not sent to the board";
    }
}

} // namespace hardware
} // namespace bridge
