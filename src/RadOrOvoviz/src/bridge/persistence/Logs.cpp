#include "bridge/persistence/Logs.h"

#include "LogFormatter.h"
#include "LogManager.h"
#include "TimerScale.h"
#include "ZtAssert.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"

#include <QDir>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace bridge {
namespace persistence {

namespace logsaccessor {

constexpr int FlushIntervalMs = 60000;

int toLogManagerInt(std::uint32_t value) { return value > INT_MAX ? INT_MAX : static_cast<int>(value); }

} // namespace logsaccessor

Logs::Logs(QObject *parent)
    : kio::persistence::Logs(parent)
    , m_flushTimer(std::make_unique<QTimer>())
{
    m_flushTimer->setInterval(TimerScale::scaled(logsaccessor::FlushIntervalMs));
    connect(m_flushTimer.get(), &QTimer::timeout, this, &Logs::flush);
    m_flushTimer->start();
}

Logs::~Logs()
{
    m_flushTimer.reset();
    // In creation order, each closing its file.
    for (std::unique_ptr<RotatingLogFile> &log : m_customLogs)
        log.reset();
    m_customLogs.clear();
}

void Logs::push(Level level, Module module, QString const &text)
{
    LogModule const *const coreModule = ModuleConverter::toInternalOrThrow(module);
    LogLevel::Level const coreLevel = LevelConverter::toInternalOrThrow(level);
    LogFormatter(coreLevel).log(*coreModule) << text;
}

QString Logs::exportEventsHistory(nonstd::optional_lite::optional<QDate> const &from,
    nonstd::optional_lite::optional<QDate> const &to, std::uint32_t pageSize, std::uint32_t page) const
{
    // The log manager's export needs a page size of at least 1.
    if (pageSize == 0)
        return QString();
    QString const first = from ? from->toString(QStringLiteral("dd/MM/yyyy")) : QString();
    QString const second = to ? to->toString(QStringLiteral("dd/MM/yyyy")) : QString();
    return LogManager::instance()->exportEventsHistory(LogManager::AllEvent, first, second,
        logsaccessor::toLogManagerInt(page), logsaccessor::toLogManagerInt(pageSize));
}

QString Logs::exportFailureHistory() const
{
    Machine const *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    return machine ? machine->failuresHistoryExport().join(QLatin1Char('\n')) : QString();
}

void Logs::onDebugAssertFail(char const *condition, char const *message, char const *file, std::int32_t line)
{
    printAssertMsg(condition, message, file, line);
}

void Logs::onReleaseAssertFail(char const *condition, char const *message, char const *file, std::int32_t line)
{
    printReleaseAssertMsg(condition, message, file, line);
    std::exit(1);
}

Logs::RotatingLogId Logs::createCustomLog(CustomLogConfig const &config)
{
    auto log = std::make_unique<RotatingLogFile>(RotatingLogFileConfiguration { 2.5f, 1, false }, nullptr);
    log->maximumSize = static_cast<qint64>(config.maximumSize);
    log->setPrimaryFilename(config.file.absoluteFilePath());
    log->secondaryFilesCount = config.secondaryFileCount;
    // A file that does not open leaves the log not ready.
    log->file.open(config.openMode);
    RotatingLogId const id = log.get();
    m_customLogs.push_back(std::move(log));
    return id;
}

void Logs::pushToCustomLog(RotatingLogId log, QString const &text)
{
    RotatingLogFile *const file = customLogForId(log);
    if (!file) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << ": The handle names no custom log of this accessor, text dropped";
        return;
    }
    QByteArray const bytes = text.toUtf8();
    bool const written = file->write(bytes) == bytes.size();
    auto const failing = std::find(m_failingLogs.begin(), m_failingLogs.end(), file);
    if (written) {
        if (failing != m_failingLogs.end())
            m_failingLogs.erase(failing);
        return;
    }
    // Once per run of failures: a log that cannot be written is pushed to line after line.
    if (failing != m_failingLogs.end())
        return;
    m_failingLogs.push_back(file);
    LogFormatter(LogLevel::Warning).log(Log::Global)
        << Q_FUNC_INFO << ": Could not write to the custom log" << file->filename(0) << ", text dropped";
}

QString Logs::getCustomLogContents(RotatingLogId log, LinesOrder order)
{
    RotatingLogFile::Order const coreOrder = OrderConverter::toInternalOrThrow(order);
    RotatingLogFile *const file = customLogForId(log);
    return file ? file->totalContent(coreOrder) : QString();
}

QString Logs::getCustomLogPage(RotatingLogId log, std::uint32_t page, std::uint32_t pageSize, LinesOrder order)
{
    RotatingLogFile::Order const coreOrder = OrderConverter::toInternalOrThrow(order);
    RotatingLogFile *const file = customLogForId(log);
    return file ? file->pageContent(page, pageSize, coreOrder) : QString();
}

RotatingLogFile *Logs::customLogForId(RotatingLogId ptr) const
{
    // Compared with the logs' addresses, never dereferenced.
    auto const found = std::find_if(m_customLogs.begin(), m_customLogs.end(),
        [ptr](std::unique_ptr<RotatingLogFile> const &knownPtr) { return ptr == knownPtr.get(); });
    if (found == m_customLogs.end()) {
        printAssertMsg("std::find_if(m_customLogs.begin(), m_customLogs.end(), [ptr](const "
                       "std::unique_ptr<RotatingLogFile>& knownPtr) { return ptr == knownPtr.get(); }) != "
                       "m_customLogs.end()",
            "A custom log handle must be used with the accessor that generated it",
            "src\\RadOrOvoviz\\src\\bridge\\persistence\\logs", 158);
        return nullptr;
    }
    return found->get();
}

void Logs::flush()
{
    for (std::unique_ptr<RotatingLogFile> const &log : m_customLogs)
        log->sync();
}

} // namespace persistence
} // namespace bridge
