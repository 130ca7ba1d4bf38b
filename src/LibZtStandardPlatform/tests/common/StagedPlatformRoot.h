#pragma once

#include "PastFirstStartMachine.h"

#include "LogLevel.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// An application root staged in a temporary folder for one platform start in a child process (the start
// happens once per process): the application folder at app/bin with the build's QML modules in its plugins/,
// the launcher folder with its environment file and, when given, the system image's versions file. The child
// reads the root from its environment, sets up its path table with initChildPaths() and reports back through
// tagged lines of its standard output ("TAG text"), which report() prints.
class StagedPlatformRoot
{
public:
    // A null environment leaves the launcher folder out; an empty version leaves the versions file out.
    StagedPlatformRoot(QByteArray const &environment, QString const &systemKeyVersion);

    QString path() const { return m_root.path(); }
    // The machine files of a machine past its first start; without them the root is at its first start. Made in a
    // core environment of this process, so none may live; the path table is left for the caller to set again.
    bool stagePastFirstStart(PastFirstStartMachine const &machine = PastFirstStartMachine(), QString *error = nullptr);

    // Runs the case of the death-test dispatch in a child; true when it ended by itself with exit code 0.
    bool run(QString const &caseName);
    QString output() const { return m_output; }

    // The child's lines that begin with the tag, without it.
    QStringList tagged(QString const &tag) const;
    // The comma-separated items of the first such line.
    QStringList list(QString const &tag) const;
    // The messages of the log lines the child reported at that level (tag "LOG").
    QStringList logs(LogLevel::Level level) const;

    // In the child: the path table of the staged root.
    static void initChildPaths();
    static void report(QString const &tag, QString const &text);

private:
    QTemporaryDir m_root;
    QString m_output;
};
