/*
 * Starts the running test executable again with ZT_DEATH_CASE set, which sends the child's main to
 * the named case, and reports how that child ended.
 */
#include "DeathTest.h"

#include <QProcess>
#include <QProcessEnvironment>

DeathResult runDeathCase(QString const &caseName, QStringList const &arguments)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZT_DEATH_CASE"), caseName);
    // The process ends on purpose with its objects alive: no leak report.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    DeathResult result;
    // A child that fails to start or outlasts two minutes yields the defaults, finished false and
    // exit code -1, without its output.
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished();
        return result;
    }
    result.finished = child.exitStatus() == QProcess::NormalExit;
    result.exitCode = child.exitCode();
    result.output = QString::fromUtf8(child.readAll());
    return result;
}
