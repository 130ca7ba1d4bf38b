#pragma once

#include "zttools_export.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// Process and environment helpers of the desktop build. Commands run as a program and an argument list,
// never through a shell; a command line given as one string is split by QProcess's rules (double quotes
// group). The process runner can be replaced (tests), so that callers are checked without starting programs.
class ZTTOOLS_EXPORT WindowsTools
{
public:
    struct Invocation
    {
        QString program;
        QStringList arguments;
        QString workingDirectory; // empty: the process's current directory
        bool captureOutput = false; // keep the standard output instead of discarding it
        bool captureError = false; // keep the standard error instead of discarding it
        int timeoutMs = -1; // -1: wait without limit
        int terminateGraceMs = 0; // past the limit: time a terminate request is given before the kill
    };

    struct Outcome
    {
        bool started = false;
        bool crashed = false;
        int exitCode = -1;
        QString errorText;
        bool timedOut = false; // killed once the time limit had passed
        QByteArray standardOutput; // only when the invocation captures it
        QByteArray standardError; // only when the invocation captures it
    };

    using Runner = std::function<Outcome(Invocation const &)>;

    WindowsTools() = delete;

    // Runs a program with its arguments and waits for it without a time limit; true when it exited normally
    // with code 0. The exit code is stored through exitCode once the program has finished.
    static bool runProgram(QString const &program, QStringList const &arguments,
        QString const &workingDirectory = QString(), int *exitCode = nullptr);

    // Runs a program and hands back its whole standard output (also when it fails); with a time limit in
    // milliseconds, a program still running after it is killed and the run fails. Standard error is discarded.
    static bool runProgramForOutput(QString const &program, QStringList const &arguments, QByteArray *standardOutput,
        int timeoutMs = -1, int *exitCode = nullptr);
    // The same for a command line split by QProcess's rules.
    static bool runCommandForOutput(QString const &commandLine, QByteArray *standardOutput, int timeoutMs = -1);

    static bool runCommand(QString const &commandLine, QString workingDirectory);
    static bool runCommand(QString const &commandLine, int *exitCode = nullptr);
    static bool runCommand(char const *commandLine, int *exitCode = nullptr);
    static bool runCommands(QStringList const &commandLines, QString workingDirectory);

    static void setEnv(QString const &name, QString const &value);
    static void unsetEnv(QString const &name);

    static void sigHandler(int signal);
    static void sigintHandler(int signal);
    static void printCallStack();
    static void disableWatchdog();

    // Runs the invocation through the current runner and hands back its outcome; nothing is logged.
    static Outcome execute(Invocation const &invocation);

    // Replaces the process runner; an empty runner restores startAndWait.
    static void setRunner(Runner runner);
    // True while a replaced runner is installed.
    static bool isRunnerReplaced();
    // The real runner: starts the program as a child process and waits for its end.
    static Outcome startAndWait(Invocation const &invocation);

private:
    static bool run(
        Invocation invocation, QString const &shownCommand, int *exitCode, QByteArray *standardOutput = nullptr);
};
