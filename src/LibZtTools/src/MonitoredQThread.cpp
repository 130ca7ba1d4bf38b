/*
 * Constructs a parentless thread, ignoring the name and tick mode.
 */
#include "MonitoredQThread.h"

namespace monitored_threads {

MonitoredQThread::MonitoredQThread(QString const &, AutoTick)
    : QThread(nullptr)
{
}

} // namespace monitored_threads
