#include "WindowsTools.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QMutex>
#include <QMutexLocker>
#include <QProcess>

namespace {

QMutex s_runnerMutex;
WindowsTools::Runner s_runner;

WindowsTools::Runner currentRunner()
{
    QMutexLocker locker(&s_runnerMutex);
    return s_runner ? s_runner : WindowsTools::Runner(&WindowsTools::startAndWait);
}

#ifdef OS_WINDOWS
QString toNativeSeparators(QString text) { return text.replace(QLatin1Char('/'), QLatin1Char('\\')); }
#endif

} // namespace

bool WindowsTools::runProgram(
    QString const &program, QStringList const &arguments, QString const &workingDirectory, int *exitCode)
{
    QStringList shown { program };
    shown += arguments;
    return run(Invocation { program, arguments, workingDirectory }, shown.join(QLatin1Char(' ')), exitCode);
}

bool WindowsTools::runProgramForOutput(
    QString const &program, QStringList const &arguments, QByteArray *standardOutput, int timeoutMs, int *exitCode)
{
    QStringList shown { program };
    shown += arguments;
    Invocation invocation { program, arguments, QString() };
    invocation.captureOutput = true;
    invocation.timeoutMs = timeoutMs;
    return run(invocation, shown.join(QLatin1Char(' ')), exitCode, standardOutput);
}

bool WindowsTools::runCommandForOutput(QString const &commandLine, QByteArray *standardOutput, int timeoutMs)
{
    QStringList arguments = QProcess::splitCommand(commandLine);
    QString const program = arguments.isEmpty() ? QString() : arguments.takeFirst();
    Invocation invocation { program, arguments, QString() };
    invocation.captureOutput = true;
    invocation.timeoutMs = timeoutMs;
    return run(invocation, commandLine, nullptr, standardOutput);
}

bool WindowsTools::runCommand(QString const &commandLine, QString workingDirectory)
{
    QStringList arguments = QProcess::splitCommand(commandLine);
    QString const program = arguments.isEmpty() ? QString() : arguments.takeFirst();
    return run(Invocation { program, arguments, workingDirectory }, commandLine, nullptr);
}

bool WindowsTools::runCommand(QString const &commandLine, int *exitCode)
{
    QStringList arguments = QProcess::splitCommand(commandLine);
    QString const program = arguments.isEmpty() ? QString() : arguments.takeFirst();
    return run(Invocation { program, arguments, QString() }, commandLine, exitCode);
}

bool WindowsTools::runCommand(char const *commandLine, int *exitCode)
{
    return runCommand(QString::fromUtf8(commandLine), exitCode);
}

bool WindowsTools::runCommands(QStringList const &commandLines, QString workingDirectory)
{
    for (QString const &commandLine : commandLines) {
        if (!runCommand(commandLine, workingDirectory))
            return false;
    }
    return true;
}

void WindowsTools::setEnv(QString const &name, QString const &value)
{
    qputenv(name.toUtf8().constData(), value.toUtf8());
}

void WindowsTools::unsetEnv(QString const &name) { qunsetenv(name.toUtf8().constData()); }

void WindowsTools::sigHandler(int)
{
    LogFormatter(LogLevel::Warning).log(Log::Global) << "void WindowsTools::sigHandler(int)"
                                                     << "Not supported under Windows !";
}

void WindowsTools::sigintHandler(int)
{
    LogFormatter(LogLevel::Warning).log(Log::Global) << "void WindowsTools::sigintHandler(int)"
                                                     << "Not supported under Windows !";
}

void WindowsTools::printCallStack()
{
    LogFormatter(LogLevel::Warning).log(Log::Global) << "void WindowsTools::printCallStack()"
                                                     << "Not supported under Windows !";
}

void WindowsTools::disableWatchdog()
{
    LogFormatter(LogLevel::Warning).log(Log::Global) << "void WindowsTools::disableWatchdog()"
                                                     << "Not supported under Windows !";
}

WindowsTools::Outcome WindowsTools::execute(Invocation const &invocation) { return currentRunner()(invocation); }

void WindowsTools::setRunner(Runner runner)
{
    QMutexLocker locker(&s_runnerMutex);
    s_runner = std::move(runner);
}

bool WindowsTools::isRunnerReplaced()
{
    QMutexLocker locker(&s_runnerMutex);
    return static_cast<bool>(s_runner);
}

WindowsTools::Outcome WindowsTools::startAndWait(Invocation const &invocation)
{
    Outcome outcome;
    if (invocation.program.isEmpty()) {
        outcome.errorText = QStringLiteral("No program to start");
        return outcome;
    }
    QProcess process;
    if (!invocation.workingDirectory.isEmpty())
        process.setWorkingDirectory(invocation.workingDirectory);
    // Output that is not used is discarded instead of buffered.
    if (!invocation.captureOutput)
        process.setStandardOutputFile(QProcess::nullDevice());
    if (!invocation.captureError)
        process.setStandardErrorFile(QProcess::nullDevice());
    process.start(invocation.program, invocation.arguments, QIODevice::ReadWrite);
    if (!process.waitForStarted(-1)) {
        outcome.errorText = process.errorString();
        return outcome;
    }
    outcome.started = true;
    // Nothing is ever written: a child reading its input sees the end instead of waiting forever.
    process.closeWriteChannel();
    if (!process.waitForFinished(invocation.timeoutMs < 0 ? -1 : invocation.timeoutMs)
        && process.state() != QProcess::NotRunning) {
        if (invocation.terminateGraceMs > 0) {
            process.terminate();
            process.waitForFinished(invocation.terminateGraceMs);
        }
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(-1);
        }
        outcome.timedOut = true;
    }
    if (invocation.captureOutput)
        outcome.standardOutput = process.readAllStandardOutput();
    if (invocation.captureError)
        outcome.standardError = process.readAllStandardError();
    outcome.crashed = process.exitStatus() != QProcess::NormalExit;
    outcome.exitCode = process.exitCode();
    outcome.errorText = process.errorString();
    return outcome;
}

bool WindowsTools::run(Invocation invocation, QString const &shownCommand, int *exitCode, QByteArray *standardOutput)
{
#ifdef OS_WINDOWS
    invocation.program = toNativeSeparators(invocation.program);
    for (QString &argument : invocation.arguments)
        argument = toNativeSeparators(argument);
#endif
    Outcome const outcome = currentRunner()(invocation);
    if (outcome.started && exitCode)
        *exitCode = outcome.exitCode;
    if (standardOutput)
        *standardOutput = outcome.standardOutput;
    bool const succeeded = outcome.started && !outcome.crashed && !outcome.timedOut && outcome.exitCode == 0;
    if (!succeeded) {
        LogFormatter(LogLevel::Error).log(Log::Global) << "Failed to execute : " << shownCommand;
        LogFormatter(LogLevel::Error).log(Log::Global) << "error             : " << outcome.errorText;
    }
    return succeeded;
}
