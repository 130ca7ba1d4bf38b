/*
 * Exercises the thread monitor, its QThread subclass, its log functions and the crash simulator in
 * a build where the monitor stays disabled and registers nothing. Much of the work runs on other
 * threads, so the tests synchronise through joins, blocking calls, futures or polling before they
 * check results. The monitor is one instance shared by the whole process, and the first test slot
 * has to stay first, because it must be the one that triggers its creation.
 */
#include "CrashSimulator.h"
#include "LogNode.h"
#include "Monitor.h"
#include "MonitoredQThread.h"
#include "MonitoredThreadsLog.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QtConcurrent>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

using monitored_threads::Monitor;
using monitored_threads::MonitoredQThread;

// Lines leaving the log node, from any thread.
class ThreadSafeLog : public QObject
{
public:
    ThreadSafeLog()
    {
        // The direct connection runs the lambda in the logging thread, so a line is stored before
        // the log call returns and no event loop is needed. It is also why the list needs a mutex.
        connect(
            LogNode::instance(), &LogNode::logged, this,
            [this](LogLevel::Level level, LogModules const &, QString const &message) {
                QMutexLocker lock(&m_mutex);
                m_lines.append(qMakePair(level, message));
            },
            Qt::DirectConnection);
    }
    // Returns a copy taken under the lock, so callers can walk it while other threads go on
    // logging.
    QList<QPair<LogLevel::Level, QString>> lines() const
    {
        QMutexLocker lock(&m_mutex);
        return m_lines;
    }
    // Compares level and whole text, trailing space included. The lock is taken inside lines();
    // taking it here as well would deadlock, since the mutex is not recursive.
    bool has(LogLevel::Level level, QString const &message) const
    {
        return lines().contains(qMakePair(level, message));
    }

private:
    mutable QMutex m_mutex;
    QList<QPair<LogLevel::Level, QString>> m_lines;
};

class Worker : public QObject
{
    Q_OBJECT

public slots:
    // Reports the thread it ran on, so that the receiver can tell whether the slot was really
    // executed in the thread the worker was moved to.
    void work()
    {
        Monitor::instance()->tickFromCurrentThread();
        emit done(QThread::currentThread());
    }

signals:
    void done(QThread *thread);
};

class TestMonitoredThreads : public QObject
{
    Q_OBJECT

private slots:
    void instanceCreatedOnceUnderConcurrentFirstCalls();
    void desktopMonitorIsInert();
    void tickPeriodSettableThroughQueuedCall();
    void threadBehavesAsPlainThread_data();
    void threadBehavesAsPlainThread();
    void logFunctions();
    void stallMainThreadRefusedOffMainThread();
    void stalledSecondaryThreadIsNotReported();
};

void TestMonitoredThreads::instanceCreatedOnceUnderConcurrentFirstCalls()
{
    // First use in this process: several threads race for the creation.
    std::array<Monitor *, 8> seen {};
    std::vector<std::thread> threads;
    // Each thread writes its own array element, so no lock is needed; the elements are read only
    // after all joins.
    for (Monitor *&slot : seen)
        threads.emplace_back([&slot] { slot = Monitor::instance(); });
    for (std::thread &thread : threads)
        thread.join();
    for (Monitor *monitor : seen)
        QCOMPARE(monitor, Monitor::instance());
    QVERIFY(Monitor::instance());
}

void TestMonitoredThreads::desktopMonitorIsInert()
{
    Monitor *monitor = Monitor::instance();
    monitor->startMonitoringPeriod();
    monitor->tickFromCurrentThread();
    monitor->pauseCurrentThreadMonitoring(std::chrono::milliseconds(10));
    monitor->registerKernelFailureStrings({ QStringLiteral("Oops") });
    // The line contains the registered string "Oops", yet no kernel failure may be reported
    // afterwards.
    monitor->onDmesgNewLine(QStringLiteral("Oops: kernel failure"));
    QVERIFY(!monitor->isEnabled());
    QVERIFY(!monitor->hasStalledThread());
    QVERIFY(!monitor->hasKernelFailure());
    QCOMPARE(monitor->registeredItemsCount(), 0);
    QVERIFY(monitor->registeredItemsStatusString(QStringLiteral(", ")).isEmpty());
    QCOMPARE(monitor->threadsTickPeriod(), std::chrono::milliseconds(1000));
}

void TestMonitoredThreads::tickPeriodSettableThroughQueuedCall()
{
    // A queued call has to copy its arguments, which Qt can do only for a type known to the
    // meta-type system; otherwise invokeMethod below would return false.
    QVERIFY(QMetaType::type("std::chrono::milliseconds") != QMetaType::UnknownType);
    QThread thread;
    QObject context;
    context.moveToThread(&thread);
    thread.start();
    std::atomic<bool> invoked { false };
    // Blocks until the lambda has run in the other thread, so the inner call is already posted and
    // invoked is set when this returns. The context must live in that started thread, as a
    // blocking call to the own thread deadlocks.
    QMetaObject::invokeMethod(
        &context,
        [&invoked] {
            invoked = QMetaObject::invokeMethod(Monitor::instance(), "setThreadsTickPeriod", Qt::QueuedConnection,
                Q_ARG(std::chrono::milliseconds, std::chrono::milliseconds(250)));
        },
        Qt::BlockingQueuedConnection);
    thread.quit();
    QVERIFY(thread.wait(5000));
    QVERIFY(invoked);
    // Delivers what is queued for this thread. The call asked for 250 ms, but the period still
    // reads 1000 ms.
    QCoreApplication::processEvents();
    QCOMPARE(Monitor::instance()->threadsTickPeriod(), std::chrono::milliseconds(1000));
}

void TestMonitoredThreads::threadBehavesAsPlainThread_data()
{
    QTest::addColumn<MonitoredQThread::AutoTick>("autoTick");
    QTest::newRow("auto tick off") << MonitoredQThread::AutoTickOff;
    QTest::newRow("auto tick on") << MonitoredQThread::AutoTickOn;
}

void TestMonitoredThreads::threadBehavesAsPlainThread()
{
    QFETCH(MonitoredQThread::AutoTick, autoTick);
    auto thread = std::make_unique<MonitoredQThread>(QStringLiteral("Payment"), autoTick);
    QVERIFY(!thread->parent());
    auto *worker = new Worker;
    worker->moveToThread(thread.get());
    // The worker has no parent, which moveToThread requires, so it is deleted through the end of
    // its thread.
    connect(thread.get(), &QThread::finished, worker, &QObject::deleteLater);
    QSignalSpy done(worker, &Worker::done);
    QSignalSpy finished(thread.get(), &QThread::finished);

    thread->start(QThread::InheritPriority);
    // Queued, so that the slot runs only if the thread has a working event loop.
    QMetaObject::invokeMethod(worker, &Worker::work, Qt::QueuedConnection);
    QTRY_COMPARE(done.count(), 1);
    QCOMPARE(done.at(0).at(0).value<QThread *>(), thread.get());

    thread->quit();
    QVERIFY(thread->wait(5000));
    // The ending thread emits finished before wait returns, so the count needs no polling.
    QCOMPARE(finished.count(), 1);
    QVERIFY(thread->isFinished());
}

void TestMonitoredThreads::logFunctions()
{
    ThreadSafeLog log;
    monitored_threads::log::debug(QStringLiteral("tick late"));
    monitored_threads::log::info(QStringLiteral("thread registered"));
    monitored_threads::log::warning(QStringLiteral("thread stalled"));
    // Exactly one line per call. Each text arrives with a space appended: "tick late" becomes
    // "tick late ".
    QCOMPARE(log.lines().size(), 3);
    QVERIFY(log.has(LogLevel::Debug, QStringLiteral("tick late ")));
    QVERIFY(log.has(LogLevel::Info, QStringLiteral("thread registered ")));
    QVERIFY(log.has(LogLevel::Warning, QStringLiteral("thread stalled ")));
}

void TestMonitoredThreads::stallMainThreadRefusedOffMainThread()
{
    ThreadSafeLog log;
    crash_simulator::CrashSimulator simulator(nullptr);
    // Runs the call on a pool thread. Had it not been refused there, the stall would keep
    // waitForFinished from returning.
    QFuture<void> call = QtConcurrent::run([&simulator] { simulator.simulateStallMainThread(); });
    call.waitForFinished();
    QCOMPARE(log.lines().size(), 1);
    QCOMPARE(log.lines().at(0).first, LogLevel::Error);
    QCOMPARE(log.lines().at(0).second,
        QStringLiteral("void crash_simulator::CrashSimulator::simulateStallMainThread() Not in main thread, "
                       "aborting "));
}

void TestMonitoredThreads::stalledSecondaryThreadIsNotReported()
{
    ThreadSafeLog log;
    crash_simulator::CrashSimulator simulator(this);
    simulator.simulateStallSecondaryThread();
    // The line comes from the other thread at an unknown moment, hence the polling.
    QTRY_VERIFY(log.has(LogLevel::Info, QStringLiteral("Sleeping forever in secondary thread ! ")));
    QVERIFY(!Monitor::instance()->hasStalledThread());
}

QTEST_GUILESS_MAIN(TestMonitoredThreads)
#include "tst_monitoredthreads.moc"
