/*
 * Passes each tick straight to the shared Monitor instance and keeps no state of its own.
 */
#include "bridge/misc/Watchdog.h"

#include "Monitor.h"

namespace bridge {
namespace misc {

Watchdog::Watchdog(QObject *parent)
    : kio::misc::Watchdog(parent)
{
}

void Watchdog::tickFromCurrentThread() const { monitored_threads::Monitor::instance()->tickFromCurrentThread(); }

} // namespace misc
} // namespace bridge
