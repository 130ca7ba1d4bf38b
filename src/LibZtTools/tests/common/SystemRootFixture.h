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
// programs it is asked to run instead of running them, answering a run that reads the standard output with
// the text given for its command line in outputs, one that reads the standard error with the text given in
// errorOutputs, and with the exit code given in exitCodes (0 otherwise).
// A program named in realPrograms is really run, through the executable given for it; one named in
// missingPrograms fails to start; the action given for a program stands for what it does to files. Both are
// undone when the fixture goes, which waits for runs still going on in other threads.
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
                calls.append(invocation);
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
        QMutexLocker locker(&m_guard->mutex);
        QStringList lines;
        for (WindowsTools::Invocation const &call : calls) {
            if (program.isEmpty() || call.program == program)
                lines.append(commandLine(call));
        }
        return lines;
    }

    QList<WindowsTools::Invocation> calls;
    // Standard output handed back per command line ("program arg1 arg2"); empty for any other.
    QMap<QString, QByteArray> outputs;
    // Standard error handed back per command line, to a run that reads it; empty for any other.
    QMap<QString, QByteArray> errorOutputs;
    // Exit code per command line; 0 for any other.
    QMap<QString, int> exitCodes;
    // Programs run for real, by name, with the executable started in their place ("tar" -> "tar").
    QMap<QString, QString> realPrograms;
    // Programs that cannot be started, by name.
    QSet<QString> missingPrograms;
    // What a recorded program does, by name, before its outcome is handed back.
    QMap<QString, std::function<void(WindowsTools::Invocation const &)>> actions;

private:
    // Runs of other threads (background commands) against the fixture's end.
    struct Guard
    {
        QMutex mutex;
        QWaitCondition ended;
        int running = 0;
        bool closed = false;
    };

    WindowsTools::Outcome run(WindowsTools::Invocation const &invocation)
    {
        if (realPrograms.contains(invocation.program)) {
            WindowsTools::Invocation real = invocation;
            real.program = realPrograms.value(invocation.program);
            return WindowsTools::startAndWait(real);
        }
        WindowsTools::Outcome outcome;
        if (missingPrograms.contains(invocation.program)) {
            outcome.errorText = QStringLiteral("No such program");
            return outcome;
        }
        if (actions.contains(invocation.program))
            actions.value(invocation.program)(invocation);
        outcome.started = true;
        outcome.exitCode = exitCodes.value(commandLine(invocation));
        if (invocation.captureOutput)
            outcome.standardOutput = outputs.value(commandLine(invocation));
        if (invocation.captureError)
            outcome.standardError = errorOutputs.value(commandLine(invocation));
        return outcome;
    }

    std::shared_ptr<Guard> m_guard = std::make_shared<Guard>();
    QTemporaryDir m_root;
};
