/*
 * Drives a test as a loop of attempt, pause and count, with the progress in a small file whose
 * existence means "running". Starting creates the file with 0 and queues the first attempt; each
 * attempt reads the count, runs the subclass's step and starts the pause timer. When the pause
 * ends, the count is raised and saved before the next attempt or a reboot, so a resume after the
 * restart goes on from the saved number. Stopping, failing or reaching the maximum removes the
 * file.
 */
#include "erogation/testprocedures/TestProcedure.h"

#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "reboot/RebootManager.h"

#include "LogFormatter.h"
#include "Path.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>
#include <QTimer>

namespace core {
namespace test {
namespace procedures {

namespace {

// The time left is shown in whole seconds, so a notice each 300 ms keeps the display less than a
// second behind.
constexpr std::chrono::milliseconds NotifyPeriod(300);

// QML reads the remaining pause as whole seconds.
void registerTimeLeftType()
{
    // The static local makes this run once per process; Qt refuses a second converter for the same
    // pair of types with a warning.
    static bool const registered = [] {
        qRegisterMetaType<std::chrono::seconds>();
        // The GUI level may have registered the integer conversion first.
        if (!QMetaType::hasRegisteredConverterFunction<std::chrono::seconds, int>())
            QMetaType::registerConverter<std::chrono::seconds, int>(
                [](std::chrono::seconds seconds) { return static_cast<int>(seconds.count()); });
        QMetaType::registerConverter<std::chrono::seconds, QString>(
            [](std::chrono::seconds seconds) { return QString::number(seconds.count()); });
        return true;
    }();
    Q_UNUSED(registered)
}

} // namespace

TestProcedure::TestProcedure(QObject *parent)
    : QObject(parent)
{
    registerTimeLeftType();
    connect(this, &TestProcedure::failure, this, &TestProcedure::onFailure);
    connect(&m_timer, &NotifiedTimer::timeout, this, &TestProcedure::onTimeout);
    connect(&m_timer, &NotifiedTimer::remainingTimeChanged, this, &TestProcedure::timeLeftChanged);
    m_timer.setSingleShot(true);
}

TestProcedure::~TestProcedure() = default;

// Needs the virtual config(), so it must not be called from this class's constructor, where the
// subclass does not exist yet.
QString TestProcedure::counterFilePath() const { return path->tempPath() + config().counterFileName; }

bool TestProcedure::initiated() const { return QFile::exists(counterFilePath()); }

bool TestProcedure::writeValue(qint16 value)
{
    // Written whole or not at all: a reboot may come at any moment.
    QSaveFile file(counterFilePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QDataStream stream(&file);
    // The count is unsigned but stored as qint16. The casts on both sides cancel out: 40000 is
    // written as -25536 and read back as 40000.
    stream << value;
    return stream.status() == QDataStream::Ok && file.commit();
}

bool TestProcedure::createCounterFile()
{
    if (!writeValue(0))
        return false;
    emit initiatedChanged();
    return true;
}

bool TestProcedure::readCounter()
{
    QFile file(counterFilePath());
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return false;
    QDataStream stream(&file);
    qint16 value = 0;
    stream >> value;
    // A short file holds no count.
    if (stream.status() != QDataStream::Ok) {
        LogFormatter(LogLevel::Warning).log(Log::Global).noquote()
            << Q_FUNC_INFO << QStringLiteral("Unreadable counter file: %1").arg(file.fileName());
        return false;
    }
    m_attemptsCompleted = static_cast<quint16>(value);
    LogFormatter(LogLevel::Info).log(Log::Global).noquote()
        << Q_FUNC_INFO << QStringLiteral("Attempts completed read: %1").arg(m_attemptsCompleted);
    return true;
}

bool TestProcedure::writeCounter()
{
    // A missing file means the test was stopped. Writing it again would bring the test back to
    // life, so the count is refused instead.
    if (!QFile::exists(counterFilePath()) || !writeValue(static_cast<qint16>(m_attemptsCompleted)))
        return false;
    LogFormatter(LogLevel::Info).log(Log::Global).noquote()
        << Q_FUNC_INFO << QStringLiteral("Attempts completed saved: %1").arg(m_attemptsCompleted);
    return true;
}

void TestProcedure::deleteCounterFile()
{
    QFile::remove(counterFilePath());
    emit initiatedChanged();
}

bool TestProcedure::start()
{
    LogFormatter(LogLevel::Info).log(Log::Global).noquote()
        << Q_FUNC_INFO << QStringLiteral("Starting test: %1").arg(config().name);
    if (initiated() || !createCounterFile())
        return false;
    return resume();
}

bool TestProcedure::resume()
{
    LogFormatter(LogLevel::Info).log(Log::Global).noquote()
        << Q_FUNC_INFO << QStringLiteral("Resuming test: %1").arg(config().name);
    if (!initiated())
        return false;
    // Queued rather than called, so start() and resume() return before the first attempt, which
    // may take long.
    QTimer::singleShot(0, this, &TestProcedure::processExecution);
    return true;
}

void TestProcedure::processExecution()
{
    if (!readCounter()) {
        stop();
        return;
    }
    emit currentAttemptChanged();
    // Kept in a member because onTimeout() needs it after the pause to choose between reboot and
    // next attempt.
    m_lastOutcome = execute();
    std::chrono::seconds const pause = pauseAfter();
    LogFormatter(LogLevel::Info).log(Log::Global).noquote() << Q_FUNC_INFO
                                                            << QStringLiteral("Attempt: %1 Outcome: %2 Pause: %3s")
                                                                   .arg(static_cast<quint16>(m_attemptsCompleted + 1))
                                                                   .arg(m_lastOutcome)
                                                                   .arg(pause.count());
    // The attempt may wait for the board with the event loop running: a stop meanwhile ends the test here.
    if (!initiated())
        return;
    if (m_lastOutcome != OutcomeStop && keepGoing())
        m_timer.start(pause, NotifyPeriod);
    else
        stop();
}

// With a maximum of 9999, the attempt made at 9998 completed is the last: 9999 < 9999 is false and
// the test stops.
bool TestProcedure::keepGoing() const { return m_attemptsCompleted + 1 < config().maxAttempts; }

std::chrono::seconds TestProcedure::timeLeft() const
{
    // The cast cuts towards zero: 1999 ms shows as 1 s, and the -1 ms of an idle timer as 0 s.
    return std::chrono::duration_cast<std::chrono::seconds>(m_timer.remainingTime());
}

void TestProcedure::onTimeout()
{
    // An attempt counts only after its pause, so a restart during the pause repeats it. The count
    // must be on disk before the reboot below, after which ProcedureManager::init() resumes from
    // the file.
    ++m_attemptsCompleted;
    if (!writeCounter()) {
        stop();
        return;
    }
    if (m_lastOutcome == OutcomeReboot) {
        Machine *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
        if (machine)
            machine->rebootManager()->rebootSystem();
        else
            LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "No machine to reboot the system";
        return;
    }
    processExecution();
}

void TestProcedure::stop()
{
    LogFormatter(LogLevel::Info).log(Log::Global).noquote()
        << Q_FUNC_INFO << QStringLiteral("Stopping test: %1").arg(config().name);
    // Timer, count and file are cleared before the last signal, so a receiver reading the attempt
    // text sees the reset state.
    m_timer.stop();
    m_attemptsCompleted = 0;
    deleteCounterFile();
    emit currentAttemptChanged();
}

void TestProcedure::onFailure()
{
    // A failure can be reported while no test runs; without this check it would log a stop and
    // emit the change signals.
    if (initiated())
        stop();
}

} // namespace procedures
} // namespace test
} // namespace core
