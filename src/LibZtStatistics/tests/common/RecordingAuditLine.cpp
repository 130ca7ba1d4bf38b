/*
 * Stands in for a serial port by appending each accepted action to one list of events, so that a
 * test can check the order of rate, RTS and write steps. Open and reception state are kept as
 * flags, and reception starts only on an open line.
 */
#include "RecordingAuditLine.h"

bool RecordingAuditLine::open(QString const &portName)
{
    // A second open without a close is refused and keeps the first port name.
    if (m_open)
        return false;
    m_open = true;
    m_portName = portName;
    return true;
}

void RecordingAuditLine::close()
{
    // Records "stop" only if reception was running, and ahead of the line being marked closed.
    if (m_receptionStarted)
        stopReception();
    m_open = false;
}

bool RecordingAuditLine::startReception()
{
    if (m_receptionStarted || !m_open)
        return false;
    m_receptionStarted = true;
    events.append(QStringLiteral("start"));
    return true;
}

void RecordingAuditLine::stopReception()
{
    m_receptionStarted = false;
    events.append(QStringLiteral("stop"));
}

bool RecordingAuditLine::write(quint8 const *buffer, int length)
{
    // A refused write leaves no trace in events or written.
    if (failWrites || !buffer || length <= 0)
        return false;
    m_lastWriteLength = length;
    QByteArray const bytes(reinterpret_cast<char const *>(buffer), length);
    written.append(bytes);
    events.append(QStringLiteral("write ") + QString::fromLatin1(bytes.toHex(' ')));
    return true;
}

bool RecordingAuditLine::flushUart()
{
    m_lastWriteLength = 0;
    events.append(QStringLiteral("flush"));
    return true;
}

bool RecordingAuditLine::setUartRts(bool on)
{
    events.append(on ? QStringLiteral("rts on") : QStringLiteral("rts off"));
    return true;
}

bool RecordingAuditLine::setUartBaudrate(int baudrate, bool log)
{
    // Setting the current rate again succeeds without an event, so the "rate" entries are real
    // changes.
    Q_UNUSED(log)
    if (baudrate == m_uartBaudrate)
        return true;
    m_uartBaudrate = baudrate;
    events.append(QStringLiteral("rate %1").arg(baudrate));
    return true;
}
