#include "bridge/statistics/CleaningEvents.h"

#include "bridge/maintenance/RinsingConverters.h"
#include "bridge/statistics/CleaningEventConverters.h"
#include "bridge/utils/Reports.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/LocalClock.h"
#include "machine/Machine.h"

namespace bridge {
namespace statistics {

CleaningEvents::CleaningEvents(QObject *parent)
    : kio::statistics::CleaningEvents(parent)
{
    if (Machine *const machine = gCoreEnv ? gCoreEnv->machine() : nullptr)
        connect(machine, &Machine::notifyCleanRinseEvent, this, &CleaningEvents::cleaningEventDetected);
}

std::vector<CleaningEvents::CleaningEvent> CleaningEvents::cleanings() const { return {}; }

void CleaningEvents::cleaningEventDetected(CleaningSettings::RinsingType type, CleaningSettings::RinsingMode mode,
    CleaningSettings::RinsingState state, bool fixBlockingFailure)
{
    // Runs inside the machine's signal: a value without counterpart is an Error line, not an exception.
    utils::guardHandler(Q_FUNC_INFO, [&] {
        // Seconds, cut to the interface's 32 bits.
        auto const timestamp = static_cast<std::int32_t>(LocalClock::now().toMSecsSinceEpoch() / 1000);
        CleaningEvent event;
        event.type = maintenance::RinsingTypeConverter::toExternalOrThrow(type);
        event.mode = CleaningModeConverter::toExternalOrThrow(mode);
        event.status = CleaningStatusConverter::toExternalOrThrow(state);
        event.timestamp = timestamp;
        event.clearsBlockingFailure = fixBlockingFailure;
        emit cleaningEventData(event);
    });
}

} // namespace statistics
} // namespace bridge
