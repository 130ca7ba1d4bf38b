/*
 * Constructs a parentless object that starts no timer.
 */
#include "MainThreadMonitoredTimer.h"

namespace monitored_threads {

MainThreadMonitoredTimer::MainThreadMonitoredTimer()
    : QObject(nullptr)
{
}

} // namespace monitored_threads
