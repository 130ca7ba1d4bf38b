/*
 * Runs a Python SMTP server as a child process and learns its ports from the first line it prints.
 * Failures in start go through fail, which keeps the text for error() and kills the child before
 * returning false.
 */
#include "SmtpJudge.h"

#include <QCoreApplication>
#include <QDir>
#include <QList>

SmtpJudge::~SmtpJudge() { stop(); }

bool SmtpJudge::start(QString const &certificateFolder, QString const &inbox)
{
    QDir const folder(certificateFolder);
    // Only stderr is passed through, so stdout stays readable here for the line of ports.
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // With this process's id the server ends with it, also when a test crashes or is killed.
    m_server.start(QStringLiteral(ZT_PYTHON3),
        { QStringLiteral(ZT_SMTP_JUDGE), inbox, folder.filePath(QStringLiteral("server.pem")),
            folder.filePath(QStringLiteral("server.key")), QString::number(QCoreApplication::applicationPid()) });
    if (!m_server.waitForStarted())
        return fail("the judge server did not start");
    while (!m_server.canReadLine()) {
        // Waits without a time limit; it returns false once the child has ended.
        if (!m_server.waitForReadyRead(-1))
            return fail("the judge server did not print its ports");
    }
    QList<QByteArray> const printed = m_server.readLine().trimmed().split(' ');
    if (printed.size() != 3)
        return fail("the judge server did not print its ports");
    // "2525 2526 2527" gives plain, STARTTLS and implicit TLS, in that order.
    for (int i = 0; i < 3; ++i)
        m_ports[i] = quint16(printed.at(i).toUInt());
    return true;
}

void SmtpJudge::stop()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.kill();
    m_server.waitForFinished();
}

bool SmtpJudge::fail(char const *error)
{
    m_error = QString::fromLatin1(error);
    stop();
    return false;
}
