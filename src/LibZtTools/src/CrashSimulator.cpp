#include "CrashSimulator.h"

#include "Log.h"
#include "LogFormatter.h"
#include "MonitoredQThread.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdlib>

namespace crash_simulator {

CrashSimulator::CrashSimulator(QObject *parent)
    : QObject(parent)
{
}

void CrashSimulator::stall()
{
    for (;;)
        QThread::sleep(1000);
}

void CrashSimulator::simulateApplicationCrash() { std::abort(); }

void CrashSimulator::simulateStallMainThread()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "Not in main thread, aborting";
        return;
    }
    LogFormatter(LogLevel::Info).log(Log::Global) << "Sleeping forever in main thread !";
    stall();
}

void CrashSimulator::simulateStallSecondaryThread()
{
    // Deliberately never stopped nor deleted: the thread stays stalled until the process ends.
    auto *thread = new monitored_threads::MonitoredQThread(
        QStringLiteral("Secondary thread test"), monitored_threads::MonitoredQThread::AutoTickOn);
    connect(
        thread, &QThread::started, thread,
        [] {
            LogFormatter(LogLevel::Info).log(Log::Global) << "Sleeping forever in secondary thread !";
            stall();
        },
        Qt::DirectConnection);
    thread->start(QThread::InheritPriority);
}

} // namespace crash_simulator
