/*
 * Lays out an application root in a temporary folder and runs one platform start on it in a child
 * process. The parent hands the root over in an environment variable, from which initChildPaths()
 * builds the child's path table. The child answers with report(), and run() keeps its output for
 * tagged(), list() and logs() to take apart.
 */
#include "StagedPlatformRoot.h"

#include "DeathTest.h"
#include "Path.h"
#include "SharedQmlModules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

char const rootVariable[] = "ZT_PLATFORM_TEST_ROOT";

// The parent folders are made first, as opening a file for writing does not create them.
void writeFile(QString const &name, QByteArray const &contents)
{
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile file(name);
    if (file.open(QIODevice::WriteOnly))
        file.write(contents);
}

} // namespace

StagedPlatformRoot::StagedPlatformRoot(QByteArray const &environment, QString const &systemKeyVersion)
{
    // Null and empty differ here: an empty but non-null array still writes an empty environment
    // file.
    if (!environment.isNull())
        writeFile(m_root.filePath(QStringLiteral("launcher/environment")), environment);
    // Where the path table of an application in app/bin looks for the system image's versions.
    if (!systemKeyVersion.isEmpty())
        writeFile(m_root.filePath(QStringLiteral("share/zt/systemkey/versions.txt")),
            "kernel_5-10-72\ncore_" + systemKeyVersion.toLatin1() + "\n");
    // The QML modules the build places beside the program.
    stageSharedQmlModules(m_root.filePath(QStringLiteral("app/bin/plugins")));
}

bool StagedPlatformRoot::stagePastFirstStart(PastFirstStartMachine const &machine, QString *error)
{
    return machine.stage(m_root.filePath(QStringLiteral("share/databases/machine")), error);
}

bool StagedPlatformRoot::run(QString const &caseName)
{
    // Set only for the time of the run: the child inherits it, and later children of this process
    // do not.
    qputenv(rootVariable, QFile::encodeName(m_root.path()));
    DeathResult const result = runDeathCase(caseName);
    qunsetenv(rootVariable);
    m_output = result.output;
    return result.finished && result.exitCode == 0;
}

QStringList StagedPlatformRoot::tagged(QString const &tag) const
{
    QStringList lines;
    for (QString const &line : m_output.split(QLatin1Char('\n'))) {
        // The space belongs to the match, so the tag "LOG" does not pick up a line that starts
        // with "LOGS ".
        if (line.startsWith(tag + QLatin1Char(' ')))
            lines << line.mid(tag.size() + 1);
    }
    return lines;
}

QStringList StagedPlatformRoot::list(QString const &tag) const
{
    QStringList const lines = tagged(tag);
    return lines.isEmpty() ? QStringList() : lines.first().split(QLatin1Char(','), Qt::SkipEmptyParts);
}

QStringList StagedPlatformRoot::logs(LogLevel::Level level) const
{
    QString const prefix = QString::number(int(level)) + QLatin1Char(' ');
    QStringList lines;
    // A line "LOG 3 text" comes out of tagged() as "3 text"; for level 3 the prefix "3 " is then
    // cut off and "text" is left.
    for (QString const &line : tagged(QStringLiteral("LOG"))) {
        if (line.startsWith(prefix))
            lines << line.mid(prefix.size());
    }
    return lines;
}

void StagedPlatformRoot::initChildPaths()
{
    QString const root = qEnvironmentVariable(rootVariable);
    Path::instance()->setSystemRoot(root + QStringLiteral("/system"));
    Path::instance()->init(root + QStringLiteral("/app/bin"), QStringLiteral("default"), QString());
}

void StagedPlatformRoot::report(QString const &tag, QString const &text)
{
    std::fputs(qPrintable(tag + QLatin1Char(' ') + text + QLatin1Char('\n')), stdout);
    // Flushed line by line, so that what was reported survives a child that ends abruptly.
    std::fflush(stdout);
}
