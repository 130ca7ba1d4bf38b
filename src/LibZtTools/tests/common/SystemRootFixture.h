#pragma once

#include "Path.h"
#include "WindowsTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QTemporaryDir>

// A temporary system root ("/etc", "/usr/share/zoneinfo", ...) and a process runner that records the
// programs it is asked to run instead of running them, answering a run that reads the standard output with
// the text given for its command line in outputs and with the exit code given in exitCodes (0 otherwise).
// A program named in realPrograms is really run, through the executable given for it. Both are undone when
// the fixture goes.
class SystemRootFixture
{
public:
    SystemRootFixture()
    {
        Path::instance()->setSystemRoot(m_root.path());
        WindowsTools::setRunner([this](WindowsTools::Invocation const &invocation) {
            calls.append(invocation);
            if (realPrograms.contains(invocation.program)) {
                WindowsTools::Invocation real = invocation;
                real.program = realPrograms.value(invocation.program);
                return WindowsTools::startAndWait(real);
            }
            WindowsTools::Outcome outcome;
            outcome.started = true;
            outcome.exitCode = exitCodes.value(commandLine(invocation));
            if (invocation.captureOutput)
                outcome.standardOutput = outputs.value(commandLine(invocation));
            return outcome;
        });
    }
    ~SystemRootFixture()
    {
        WindowsTools::setRunner(nullptr);
        Path::instance()->setSystemRoot(QString());
    }
    SystemRootFixture(SystemRootFixture const &) = delete;
    SystemRootFixture &operator=(SystemRootFixture const &) = delete;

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

    // "program arg1 arg2" of every recorded run.
    QStringList commandLines() const
    {
        QStringList lines;
        for (WindowsTools::Invocation const &call : calls)
            lines.append(commandLine(call));
        return lines;
    }

    QList<WindowsTools::Invocation> calls;
    // Standard output handed back per command line ("program arg1 arg2"); empty for any other.
    QMap<QString, QByteArray> outputs;
    // Exit code per command line; 0 for any other.
    QMap<QString, int> exitCodes;
    // Programs run for real, by name, with the executable started in their place ("tar" -> "tar").
    QMap<QString, QString> realPrograms;

private:
    QTemporaryDir m_root;
};
