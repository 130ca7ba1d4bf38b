/*
 * Runs a script as a child process and turns the last line of its output into a JSON object, which
 * is empty when that line is no JSON object. A script that cannot start gives an object with an
 * "error" entry instead.
 */
#include "TerminalProcess.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QProcess>
#include <QTest>

QJsonObject runTerminalScript(QString const &script, QStringList const &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(QStringLiteral(ZT_EVADTS_PYTHON), QStringList { script } + arguments);
    if (!process.waitForStarted(10000))
        return QJsonObject { { QStringLiteral("error"), QStringLiteral("not started") } };
    // The machine's side runs in this event loop meanwhile.
    QElapsedTimer clock;
    clock.start();
    // Waits in short qWait() steps because a blocking waitForFinished() would stop the event loop
    // that answers the script. After 90 seconds the script is killed, and what it had printed is
    // still read.
    while (process.state() != QProcess::NotRunning && clock.elapsed() < 90000)
        QTest::qWait(10);
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
    QByteArray const out = process.readAllStandardOutput();
    QJsonObject const result = QJsonDocument::fromJson(out.trimmed().split('\n').last()).object();
    if (!result.value(QStringLiteral("ok")).toBool())
        qWarning() << "terminal:" << out << process.readAllStandardError();
    return result;
}
