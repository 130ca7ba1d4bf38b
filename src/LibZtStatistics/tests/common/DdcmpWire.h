#pragma once

#include "TestMachineInterface.h"

#include "ddcmp/DdcmpProtocol.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSignalSpy>

// The terminal's side of DDCMP frames, built byte by byte from the layouts (CRCs from the library's CRC,
// itself checked against crcmod).
namespace ddcmpterminal {

QByteArray control(quint8 type, quint8 byte3 = 0, quint8 byte4 = 0, quint8 flags = 0x40);
QByteArray data(QByteArray const &payload, quint8 resp, quint8 number, quint8 flags = 0x40);
// Who-are-you command with the date and time in BCD.
QByteArray whoAreYou(quint16 passCode, quint16 secuCode, QDateTime const &when, quint16 terminal = 0x1234);
QByteArray readData(quint8 list, quint16 offset1 = 0, quint16 offset2 = 0);
QByteArray writeData(quint8 list, quint16 length);
QByteArray application(quint8 block, QByteArray const &bytes);
// The data bytes of a data frame.
QByteArray payload(QByteArray const &frame);

} // namespace ddcmpterminal

// A DDCMP protocol whose transmissions are recorded and whose receptions are fed byte by byte, without a line.
class DdcmpWire
{
public:
    explicit DdcmpWire(bool slave, bool withMachine = true);
    ~DdcmpWire();

    void feed(QByteArray const &bytes);
    // The next frame the protocol sent, waiting up to timeoutMs; empty when none came.
    QByteArray next(int timeoutMs = 3000);
    // True when nothing more is sent within ms.
    bool quietFor(int ms);
    int unread() const { return m_sent.size() - m_read; }

    // Terminal-side numbering: the next data frame number and the last one received from the protocol.
    QByteArray terminalData(QByteArray const &payload, quint8 flags = 0x40);
    QByteArray terminalAck() const { return ddcmpterminal::control(1, m_terminalRx); }
    void received(QByteArray const &frame);

    // START, who-are-you and its acknowledgement: a slave in state 5 (or refused and reset).
    QByteArray identify(quint16 passCode, quint16 secuCode, QDateTime const &when = QDateTime::currentDateTime());

    EvadtsThread thread;
    TestMachineInterface machine;
    DdcmpProtocol protocol;
    QSignalSpy bauds;

private:
    QList<QByteArray> m_sent;
    int m_read = 0;
    quint8 m_terminalTx = 0;
    quint8 m_terminalRx = 0;
};
