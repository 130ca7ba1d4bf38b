/*
 * Runs the peer program and keeps its output as a list of trimmed lines, which the other methods
 * search. start() must succeed before ports() is of use, since the port lines come ahead of
 * "ready".
 */
#include "SlavePeerProcess.h"

#include "canbus/CanZt.h"

#include <QTest>

#include <algorithm>

SlavePeerProcess::SlavePeerProcess(QString program)
    : m_program(std::move(program))
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

SlavePeerProcess::~SlavePeerProcess()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished();
}

bool SlavePeerProcess::start(QStringList const &arguments, int timeoutMs)
{
    // Lines of an earlier run would otherwise satisfy the wait for "ready" at once.
    m_lines.clear();
    m_process.start(
        m_program, QStringList { QStringLiteral("--master"), QString::number(CanZt::Address::cpuBoard()) } + arguments);
    return m_process.waitForStarted(timeoutMs) && waitForLine(QStringLiteral("ready"), timeoutMs);
}

QMap<Dodivevav::Interface, quint16> SlavePeerProcess::ports() const
{
    QMap<Dodivevav::Interface, quint16> ports;
    for (QString const &line : m_lines) {
        QStringList const parts = line.split(QLatin1Char(' '));
        // A line "port 2 40001" maps interface 2 to port 40001; lines of another shape are
        // skipped.
        if (parts.size() == 3 && parts.first() == QLatin1String("port"))
            ports.insert(Dodivevav::Interface(parts.at(1).toInt()), quint16(parts.at(2).toUInt()));
    }
    return ports;
}

void SlavePeerProcess::readLines()
{
    // Only whole lines are taken; a half-written one stays in the process buffer for the next
    // call.
    while (m_process.canReadLine())
        m_lines.append(QString::fromLatin1(m_process.readLine()).trimmed());
}

bool SlavePeerProcess::waitForLine(QString const &line, int timeoutMs)
{
    bool const done = QTest::qWaitFor(
        [this, &line]() {
            readLines();
            // The end of the program also stops the wait, so a crash does not cost the full
            // timeout.
            return m_lines.contains(line) || m_process.state() == QProcess::NotRunning;
        },
        timeoutMs);
    // The last lines of a program that ended may still be in the pipe.
    if (done)
        readLines();
    return m_lines.contains(line);
}

bool SlavePeerProcess::finish(int timeoutMs)
{
    m_process.closeWriteChannel();
    return m_process.waitForFinished(timeoutMs) && m_process.exitStatus() == QProcess::NormalExit
        && m_process.exitCode() == 0;
}

int SlavePeerProcess::countLines(QString const &prefix)
{
    readLines();
    return int(std::count_if(
        m_lines.cbegin(), m_lines.cend(), [&prefix](QString const &line) { return line.startsWith(prefix); }));
}
