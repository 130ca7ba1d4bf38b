#include "CommandProcessPropertyHandler.h"

#include "Log.h"
#include "LogFormatter.h"
#include "WindowsTools.h"

#include <QFutureWatcher>
#include <QtConcurrent>

namespace {

// The output as the local 8-bit text, up to its first NUL byte.
QString decodeOutput(QByteArray const &output)
{
    int const nul = output.indexOf('\0');
    return QString::fromLocal8Bit(nul < 0 ? output : output.left(nul));
}

} // namespace

CommandProcessPropertyHandler::CommandProcessPropertyHandler(
    QString const &propertyName, QString const &command, QObject *target, std::function<QString(QString)> conversion)
    : QObject(target)
    , m_command(command)
    , m_pTarget(target)
    , m_conversion(std::move(conversion))
{
    char const *signature = "CommandProcessPropertyHandler::CommandProcessPropertyHandler(const QString&, const "
                            "QString&, QObject*, std::function<QString(QString)>)";
    QStringList parts = QProcess::splitCommand(command);
    if (!parts.isEmpty())
        m_program = parts.takeFirst();
    m_arguments = parts;

    QMetaObject const *metaObject = target ? target->metaObject() : nullptr;
    QString const className = metaObject ? QString::fromLatin1(metaObject->className()) : QString();
    int const index = metaObject ? metaObject->indexOfProperty(propertyName.toLatin1().constData()) : -1;
    if (index < 0) {
        LogFormatter(LogLevel::Warning).log(Log::Global).noquote()
            << signature << "Could not resolve property: " << className << "::" << propertyName;
        return;
    }
    m_property = metaObject->property(index);
    if (!m_property.isWritable()) {
        LogFormatter(LogLevel::Warning).log(Log::Global).noquote()
            << signature << "Could not create valid property handler for: " << className << "::" << propertyName
            << " - not writable!";
        return;
    }
    m_valid = true;
}

// A background run still going on is left to end by itself in the global thread pool, which the application
// waits for when it ends; its result is dropped with the watcher.
CommandProcessPropertyHandler::~CommandProcessPropertyHandler() = default;

bool CommandProcessPropertyHandler::requestBlockingProcessing()
{
    char const *signature = "bool CommandProcessPropertyHandler::requestBlockingProcessing()";
    if (!m_valid) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << signature << "Not valid handler!";
        return false;
    }
    WindowsTools::Invocation invocation = outputInvocation();
    invocation.timeoutMs = BlockingTimeoutMs;
    invocation.terminateGraceMs = TerminateGraceMs;
    WindowsTools::Outcome const outcome = WindowsTools::execute(invocation);
    if (outcome.started && !outcome.timedOut) {
        writeOutput(outcome.standardOutput);
        return true;
    }
    if (outcome.timedOut) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << signature << "Timeout during waiting for process (" << m_command << ") finish.";
    } else {
        LogFormatter(LogLevel::Warning).log(Log::Global) << signature << "Unknown issue";
    }
    return false;
}

void CommandProcessPropertyHandler::requestNotBlockingProcessing()
{
    char const *signature = "void CommandProcessPropertyHandler::requestNotBlockingProcessing()";
    if (!m_valid) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << signature << "Not valid handler!";
        return;
    }
    if (m_pBackgroundRun) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << signature << ": Process is already running" << m_command;
        return;
    }
    WindowsTools::Invocation const invocation = outputInvocation();
    auto *watcher = new QFutureWatcher<WindowsTools::Outcome>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, &CommandProcessPropertyHandler::notBlockingProcessCommandOutput);
    m_pBackgroundRun = watcher;
    // The run owns a copy of all it needs: it may outlive the handler.
    watcher->setFuture(QtConcurrent::run([invocation] { return WindowsTools::execute(invocation); }));
}

void CommandProcessPropertyHandler::notBlockingProcessCommandOutput()
{
    QFutureWatcher<WindowsTools::Outcome> *const watcher = m_pBackgroundRun;
    m_pBackgroundRun = nullptr;
    if (!watcher)
        return;
    watcher->deleteLater();
    WindowsTools::Outcome const outcome = watcher->result();
    if (!outcome.started) {
        emit notBlockingProcessingFailed(QProcess::FailedToStart);
        return;
    }
    if (outcome.crashed)
        emit notBlockingProcessingFailed(QProcess::Crashed);
    writeOutput(outcome.standardOutput);
}

WindowsTools::Invocation CommandProcessPropertyHandler::outputInvocation() const
{
    WindowsTools::Invocation invocation;
    invocation.program = m_program;
    invocation.arguments = m_arguments;
    invocation.captureOutput = true;
    return invocation;
}

void CommandProcessPropertyHandler::writeOutput(QByteArray const &output)
{
    QString text = decodeOutput(output);
    if (m_conversion)
        text = m_conversion(text);
    m_property.write(m_pTarget, text);
}
