#include "AbstractHardwareInterface.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QMutexLocker>
#include <QtConcurrent>

namespace {
// The interface whose loop runs on this thread; a loop task never waits for itself.
thread_local AbstractHardwareInterface const *t_loopOwner = nullptr;
// Counts ended loop tasks. The framework's wait for a task is invisible to thread checkers; this release and
// the waiter's acquire make the task's last writes visibly happen before what the waiter does next.
std::atomic<unsigned> s_loopTasksEnded { 0 };
} // namespace

AbstractHardwareInterface::AbstractHardwareInterface(QString name, QString dumpFileName, LogModule module,
    RotatingLogFileConfiguration const &configuration, QObject *parent)
    : LogInFile(parent, dumpFileName, module, configuration)
    , m_name(std::move(name))
{
    LogFormatter(LogLevel::Debug).log(Log::Hardware) << Q_FUNC_INFO << ": Creating interface" << m_name;
}

AbstractHardwareInterface::~AbstractHardwareInterface() { stopReceptionForDestruction(); }

void AbstractHardwareInterface::setDumpToFile(bool enabled) { setLogInFile(enabled); }

void AbstractHardwareInterface::setDumpToLog(bool enabled) { setLogInDebug(enabled); }

bool AbstractHardwareInterface::startReception(bool restartTimer)
{
    if (!isOpen()) {
        LogFormatter(LogLevel::Error).log(Log::Machine) << Q_FUNC_INFO << ":" << m_name << "Interface is not opened !";
        return false;
    }
    if (m_running.load()) {
        LogFormatter(LogLevel::Error).log(Log::Hardware)
            << Q_FUNC_INFO << ":" << m_name << "Reception is already running !";
        return false;
    }
    if (restartTimer)
        this->restartTimer();
    m_running.store(true);
    if (!hasReceptionLoop())
        return true;

    QFuture<void> future = QtConcurrent::run([this]() {
        AbstractHardwareInterface const *const previous = t_loopOwner;
        t_loopOwner = this;
        // A task that only begins once the interface is being destroyed must not call into it.
        if (m_running.load())
            pollingLoop();
        t_loopOwner = previous;
        s_loopTasksEnded.fetch_add(1, std::memory_order_release);
    });
    QMutexLocker locker(&m_futuresMutex);
    m_futures.erase(
        std::remove_if(m_futures.begin(), m_futures.end(), [](QFuture<void> const &f) { return f.isFinished(); }),
        m_futures.end());
    m_futures.append(future);
    return true;
}

bool AbstractHardwareInterface::startReception(int timeoutMs)
{
    m_timeout.store(timeoutMs);
    restartTimer();
    return startReception(true);
}

bool AbstractHardwareInterface::continueReception()
{
    if (m_running.load()) {
        LogFormatter(LogLevel::Warning).log(Log::Hardware) << Q_FUNC_INFO << ": Reception is already started !";
        return false;
    }
    return startReception(false);
}

bool AbstractHardwareInterface::stopReception()
{
    LogFormatter(LogLevel::Debug).log(Log::Hardware) << Q_FUNC_INFO << ":" << m_name << "Stopping reception thread";
    if (claimRunning()) {
        if (hasReceptionLoop()) {
            wakeReceptionLoop();
            waitForLoopTasks();
        }
        return true;
    }
    LogFormatter(LogLevel::Error).log(Log::Hardware) << Q_FUNC_INFO << ":" << m_name << "Reception is not started !";
    return false;
}

QString AbstractHardwareInterface::byteToString(quint8 byte)
{
    return QStringLiteral("0x%1").arg(byte, 2, 16, QLatin1Char('0'));
}

QString AbstractHardwareInterface::byteToString(quint8 byte, bool ninthBit)
{
    QString text = byteToString(byte);
    if (ninthBit)
        text += QLatin1Char('*');
    return text;
}

bool AbstractHardwareInterface::claimRunning()
{
    bool expected = true;
    return m_running.compare_exchange_strong(expected, false);
}

qint64 AbstractHardwareInterface::remainingTime() const
{
    QMutexLocker locker(&m_timerMutex);
    if (!m_timer.isValid())
        return 0;
    return static_cast<qint64>(m_timeout.load()) - m_timer.elapsed();
}

void AbstractHardwareInterface::stopReceptionForDestruction()
{
    m_running.store(false);
    wakeReceptionLoop();
    waitForLoopTasks();
}

void AbstractHardwareInterface::waitForReceptionEnd()
{
    if (hasReceptionLoop())
        waitForLoopTasks();
}

void AbstractHardwareInterface::restartTimer()
{
    QMutexLocker locker(&m_timerMutex);
    m_timer.restart();
}

void AbstractHardwareInterface::waitForLoopTasks()
{
    QList<QFuture<void>> futures;
    {
        QMutexLocker locker(&m_futuresMutex);
        futures = m_futures;
    }
    for (QFuture<void> &future : futures) {
        // A task that has not begun yet is run here by the pool and returns at once, the flag being clear.
        if (t_loopOwner != this)
            future.waitForFinished();
    }
    s_loopTasksEnded.load(std::memory_order_acquire);
}
