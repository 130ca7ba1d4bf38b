#include "bridge/hardware/CupDispenser.h"

#include "bridge/utils/Reports.h"
#include "configuration/Configuration.h"
#include "configuration/CupDispenserSettings.h"
#include "configuration/MachineSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"

#include "Log.h"
#include "LogFormatter.h"

#include <limits>

namespace bridge {
namespace hardware {

namespace {

constexpr qint64 MillisecondsPerSecond = 1000;

// Whole seconds of a stored duration, through its tenths as the board counts them.
std::int64_t seconds(CupDispenserSettings const *settings, CupDispenserSettings::Duration duration)
{
    std::int64_t const tenths = settings->milliseconds(duration) / 100;
    return tenths / 10;
}

bool storable(std::int64_t seconds)
{
    return seconds >= 0 && seconds <= std::numeric_limits<qint64>::max() / MillisecondsPerSecond;
}

// The tenths are compared as the board counts them; an equal value is left alone and emits nothing.
void store(CupDispenserSettings *settings, CupDispenserSettings::Duration duration, std::int64_t seconds)
{
    if (settings->milliseconds(duration) / 100 != seconds * 10)
        settings->setMilliseconds(duration, seconds * MillisecondsPerSecond);
}

} // namespace

CupDispenser::CupDispenser(QObject *parent)
    : kio::hardware::CupDispenser(parent)
{
}

CupDispenser::Settings CupDispenser::settings() const
{
    Settings result;
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return result;
    CupDispenserSettings const *const cups = configuration->machineSettings()->cupDispenserSettings();
    result.cupSettlingTime = seconds(cups, CupDispenserSettings::CupSettling);
    result.waitingCupPresenceTime = seconds(cups, CupDispenserSettings::WaitingCupPresence);
    return result;
}

void CupDispenser::setSettings(Settings const &settings)
{
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return;
    if (!storable(settings.cupSettlingTime) || !storable(settings.waitingCupPresenceTime)) {
        LogFormatter(LogLevel::Error).log(Log::Global)
            << Q_FUNC_INFO
            << QStringLiteral("Cup dispenser times %1 s and %2 s refused: a time must be 0 or more seconds.")
                   .arg(settings.cupSettlingTime)
                   .arg(settings.waitingCupPresenceTime);
        return;
    }
    CupDispenserSettings *const cups = configuration->machineSettings()->cupDispenserSettings();
    qint64 const settling = cups->milliseconds(CupDispenserSettings::CupSettling);
    qint64 const waiting = cups->milliseconds(CupDispenserSettings::WaitingCupPresence);
    store(cups, CupDispenserSettings::CupSettling, settings.cupSettlingTime);
    store(cups, CupDispenserSettings::WaitingCupPresence, settings.waitingCupPresenceTime);
    // The board gets only what the file holds.
    if (!utils::storeOrRestore(Q_FUNC_INFO, ": Failed to store the cup dispenser times; nothing changed",
            { [configuration] { return configuration->saveCupDispenserSettings(); } }, [cups, settling, waiting] {
                cups->setMilliseconds(CupDispenserSettings::CupSettling, settling);
                cups->setMilliseconds(CupDispenserSettings::WaitingCupPresence, waiting);
            }))
        return;
    // The values stay stored: only the board did not get them.
    if (!utils::currentErogationManager()->sendCupDispenserParameters()) {
        LogFormatter(LogLevel::Error).log(Log::Global)
            << Q_FUNC_INFO << ": The cup dispenser times are stored but were not sent to the board";
    }
}

} // namespace hardware
} // namespace bridge
