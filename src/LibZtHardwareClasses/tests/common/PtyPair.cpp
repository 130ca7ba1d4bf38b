#include "PtyPair.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStandardPaths>

#include <csignal>

PtyPair::PtyPair() = default;

PtyPair::~PtyPair()
{
    if (m_socat.state() != QProcess::NotRunning) {
        m_socat.terminate();
        if (!m_socat.waitForFinished(5000)) {
            m_socat.kill();
            m_socat.waitForFinished(5000);
        }
    }
}

bool PtyPair::socatAvailable() { return !QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty(); }

void PtyPair::hangUp()
{
    // The process is reaped by the destructor.
    if (m_pid > 0)
        ::kill(static_cast<pid_t>(m_pid), SIGKILL);
}

bool PtyPair::start()
{
    // socat reports on its error output; merged, so that waiting for output returns as soon as it comes.
    m_socat.setProcessChannelMode(QProcess::MergedChannels);
    m_socat.start(QStringLiteral("socat"),
        { QStringLiteral("-d"), QStringLiteral("-d"), QStringLiteral("pty,raw,echo=0"),
            QStringLiteral("pty,raw,echo=0") });
    if (!m_socat.waitForStarted(5000)) {
        m_error = QStringLiteral("socat did not start: ") + m_socat.errorString();
        return false;
    }
    // socat logs "... N PTY is /dev/pts/3" for each side, then "starting data transfer loop".
    QRegularExpression const ptyLine(QStringLiteral("PTY is (\\S+)"));
    QByteArray log;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000) {
        m_socat.waitForReadyRead(200);
        log += m_socat.readAll();
        QStringList names;
        auto it = ptyLine.globalMatch(QString::fromLocal8Bit(log));
        while (it.hasNext())
            names.append(it.next().captured(1));
        if (names.size() >= 2 && log.contains("starting data transfer loop")) {
            m_first = names.at(0);
            m_second = names.at(1);
            m_pid = m_socat.processId();
            return true;
        }
        if (m_socat.state() == QProcess::NotRunning)
            break;
    }
    m_error = QStringLiteral("socat gave no pseudo-terminal pair: ") + QString::fromLocal8Bit(log);
    return false;
}
