/*
 * Supplies the monitor of a build without supervision: one shared object whose calls accept their
 * arguments, keep nothing and return fixed answers. Callers therefore need no special case for
 * this build.
 */
#include "Monitor.h"

namespace monitored_threads {

// Registering the type by name lets durations travel through queued signal connections.
Monitor::Monitor() { qRegisterMetaType<std::chrono::milliseconds>("std::chrono::milliseconds"); }

Monitor *Monitor::instance()
{
    // Never destroyed: threads may still tick while the process ends.
    static Monitor *s_instance = new Monitor();
    return s_instance;
}

bool Monitor::isEnabled() { return false; }

// Stays at one second whatever setThreadsTickPeriod() was given.
std::chrono::milliseconds Monitor::threadsTickPeriod() const { return std::chrono::milliseconds(1000); }

void Monitor::setThreadsTickPeriod(std::chrono::milliseconds) { }

void Monitor::startMonitoringPeriod() { }

void Monitor::tickFromCurrentThread() { }

void Monitor::pauseCurrentThreadMonitoring(std::chrono::milliseconds) { }

bool Monitor::hasStalledThread() { return false; }

int Monitor::registeredItemsCount() { return 0; }

// Empty, in line with the item count of zero.
QString Monitor::registeredItemsStatusString(QString const &) { return QString(); }

void Monitor::registerKernelFailureStrings(QStringList const &) { }

bool Monitor::hasKernelFailure() { return false; }

void Monitor::onDmesgNewLine(QString) { }

} // namespace monitored_threads
