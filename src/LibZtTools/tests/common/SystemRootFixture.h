#pragma once

#include "Path.h"
#include "WindowsTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QSet>
#include <QTemporaryDir>
#include <QWaitCondition>

#include <functional>
#include <memory>

// A temporary system root ("/etc", "/usr/share/zoneinfo", ...) and a process runner that records the
// programs it is asked to run instead of running them, answering with the standard output, standard error and
// exit code set for the command line (empty and 0 otherwise). A real program is really run, through the
// executable set for it; a missing one fails to start; an action stands for what a program does to files.
// The runner is undone when the fixture goes, which waits for runs still going on in other threads. Runs may
// come from other threads at any time, so everything the runner reads is set and read under one lock.
class SystemRootFixture
{
public:
    SystemRootFixture()
    {
        Path::instance()->setSystemRoot(m_root.path());
        installRunner();
    }
    ~SystemRootFixture()
    {
        WindowsTools::setRunner(nullptr);
        {
            QMutexLocker locker(&m_guard->mutex);
            m_guard->closed = true;
            while (m_guard->running > 0)
                m_guard->ended.wait(&m_guard->mutex);
        }
        Path::instance()->setSystemRoot(QString());
    }
    SystemRootFixture(SystemRootFixture const &) = delete;
    SystemRootFixture &operator=(SystemRootFixture const &) = delete;

    // Makes the recording runner the process runner (again, after a test replaced it).
    void installRunner()
    {
        std::shared_ptr<Guard> guard = m_guard;
        WindowsTools::setRunner([this, guard](WindowsTools::Invocation const &invocation) {
            {
                QMutexLocker locker(&guard->mutex);
                // The fixture is gone: nothing of it may be touched.
                if (guard->closed)
                    return WindowsTools::Outcome();
                ++guard->running;
                m_calls.append(invocation);
            }
            WindowsTools::Outcome const outcome = run(invocation);
            QMutexLocker locker(&guard->mutex);
            --guard->running;
            guard->ended.wakeAll();
            return outcome;
        });
    }

    QString root() const { return m_root.path(); }
    QString path(QString const &absoluteName) const { return m_root.path() + absoluteName; }

    // Creates the file (and its folders) below the root.
    bool write(QString const &absoluteName, QByteArray const &contents = QByteArray())
    {
        QString const name = path(absoluteName);
        QDir().mkpath(QFileInfo(name).absolutePath());
        QFile file(name);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(contents) == contents.size();
    }

    // "program arg1 arg2" of one run.
    static QString commandLine(WindowsTools::Invocation const &call)
    {
        return (QStringList { call.program } + call.arguments).join(QLatin1Char(' '));
    }

    // "program arg1 arg2" of every recorded run, or of the runs of one program.
    QStringList commandLines(QString const &program = QString()) const
    {
        QStringList lines;
        for (WindowsTools::Invocation const &call : calls()) {
            if (program.isEmpty() || call.program == program)
                lines.append(commandLine(call));
        }
        return lines;
    }

    // The recorded runs, in order. Other threads may run commands meanwhile: every access takes the lock.
    QList<WindowsTools::Invocation> calls() const
    {
        QMutexLocker locker(&m_guard->mutex);
        return m_calls;
    }
    void clearCalls()
    {
        QMutexLocker locker(&m_guard->mutex);
        m_calls.clear();
    }
    // Standard output handed back for a command line ("program arg1 arg2"); empty for any other.
    void setOutput(QString const &commandLine, QByteArray const &output) { locked([&] { m_outputs.insert(commandLine, output); }); }
    // Standard error handed back for a command line, to a run that reads it; empty for any other.
    void setErrorOutput(QString const &commandLine, QByteArray const &output)
    {
        locked([&] { m_errorOutputs.insert(commandLine, output); });
    }
    // Exit code for a command line; 0 for any other.
    void setExitCode(QString const &commandLine, int exitCode) { locked([&] { m_exitCodes.insert(commandLine, exitCode); }); }
    // A program run for real, by name, with the executable started in its place ("tar" -> "tar").
    void setRealProgram(QString const &program, QString const &executable)
    {
        locked([&] { m_realPrograms.insert(program, executable); });
    }
    void removeRealProgram(QString const &program) { locked([&] { m_realPrograms.remove(program); }); }
    // A program that cannot be started.
    void addMissingProgram(QString const &program) { locked([&] { m_missingPrograms.insert(program); }); }
    // What a recorded program does before its outcome is handed back; it runs without the lock.
    void setAction(QString const &program, std::function<void(WindowsTools::Invocation const &)> const &action)
    {
        locked([&] { m_actions.insert(program, action); });
    }
    void clearActions() { locked([&] { m_actions.clear(); }); }

private:
    // Runs of other threads (background commands) against the fixture's end.
    struct Guard
    {
        QMutex mutex;
        QWaitCondition ended;
        int running = 0;
        bool closed = false;
    };

    template <typename Change> void locked(Change const &change)
    {
        QMutexLocker locker(&m_guard->mutex);
        change();
    }

    WindowsTools::Outcome run(WindowsTools::Invocation const &invocation)
    {
        QString real;
        bool missing = false;
        std::function<void(WindowsTools::Invocation const &)> action;
        {
            QMutexLocker locker(&m_guard->mutex);
            real = m_realPrograms.value(invocation.program);
            missing = m_missingPrograms.contains(invocation.program);
            action = m_actions.value(invocation.program);
        }
        if (!real.isEmpty()) {
            WindowsTools::Invocation started = invocation;
            started.program = real;
            return WindowsTools::startAndWait(started);
        }
        WindowsTools::Outcome outcome;
        if (missing) {
            outcome.errorText = QStringLiteral("No such program");
            return outcome;
        }
        if (action)
            action(invocation);
        QString const line = commandLine(invocation);
        QMutexLocker locker(&m_guard->mutex);
        outcome.started = true;
        outcome.exitCode = m_exitCodes.value(line);
        if (invocation.captureOutput)
            outcome.standardOutput = m_outputs.value(line);
        if (invocation.captureError)
            outcome.standardError = m_errorOutputs.value(line);
        return outcome;
    }

    std::shared_ptr<Guard> m_guard = std::make_shared<Guard>();
    QTemporaryDir m_root;
    QList<WindowsTools::Invocation> m_calls;
    QMap<QString, QByteArray> m_outputs;
    QMap<QString, QByteArray> m_errorOutputs;
    QMap<QString, int> m_exitCodes;
    QMap<QString, QString> m_realPrograms;
    QSet<QString> m_missingPrograms;
    QMap<QString, std::function<void(WindowsTools::Invocation const &)>> m_actions;
};
