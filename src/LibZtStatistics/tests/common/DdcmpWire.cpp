/*
 * Plays the terminal against a DdcmpProtocol with no line between them: the free functions build
 * frames as bytes, feed() hands them to the protocol, and the frames it sends queue in m_sent
 * until next() takes them. next() also updates the terminal's numbering, which terminalData() and
 * terminalAck() put into their frames. A test must therefore read the protocol's frames in step
 * with the exchange, or its acknowledgements carry an old number.
 */
#include "DdcmpWire.h"

#include "ddcmp/Ddcmp.h"
#include "ddcmp/DdcmpDevice.h"

#include <QTest>

namespace ddcmpterminal {

namespace {

// Appends the CRC low byte first: a CRC of 0x1234 adds the bytes 34 12.
QByteArray withCrc(QByteArray const &bytes)
{
    quint16 const crc = Ddcmp::bufferComputeChecksum(reinterpret_cast<quint8 const *>(bytes.constData()), bytes.size());
    return bytes + char(crc & 0xFF) + char(crc >> 8);
}

QByteArray word(quint16 value) { return QByteArray(1, char(value & 0xFF)) + char(value >> 8); }

// Two decimal digits in one byte, tens in the high half: 47 becomes 0x47. Holds for 0 to 99.
char bcd(int value) { return char(((value / 10) << 4) | (value % 10)); }

} // namespace

QByteArray control(quint8 type, quint8 byte3, quint8 byte4, quint8 flags)
{
    // The flags go out as the third byte, ahead of byte3 and byte4, although they are the last
    // parameter. With the CRC the frame has 8 bytes.
    return withCrc(QByteArray(1, 0x05) + char(type) + char(flags) + char(byte3) + char(byte4) + char(1));
}

QByteArray data(QByteArray const &payload, quint8 resp, quint8 number, quint8 flags)
{
    int const count = payload.size();
    // The count has 14 bits, and its upper six share a byte with the flags. A payload of 300 bytes
    // (0x12C) with flags 0x40 gives 2C 41. The limit is 16383 bytes.
    QByteArray const head = QByteArray(1, char(0x81)) + char(count & 0xFF) + char(((count >> 8) & 0x3F) | flags)
        + char(resp) + char(number) + char(1);
    // Head and payload each carry their own CRC, so a data frame is 6 + 2 + count + 2 bytes long.
    return withCrc(head) + withCrc(payload);
}

QByteArray whoAreYou(quint16 passCode, quint16 secuCode, QDateTime const &when, quint16 terminal)
{
    QDate const date = when.date();
    QTime const time = when.time();
    // The security code precedes the pass code on the wire, the reverse of the parameter order.
    // The year keeps its last two digits: 2031 is sent as 0x31.
    return QByteArray::fromHex("77e000") + word(secuCode) + word(passCode) + bcd(date.day()) + bcd(date.month())
        + bcd(date.year() % 100) + bcd(time.hour()) + bcd(time.minute()) + bcd(time.second()) + word(terminal)
        + char(0x41);
}

QByteArray readData(quint8 list, quint16 offset1, quint16 offset2)
{
    return QByteArray::fromHex("77e200") + char(list) + char(0) + word(offset1) + word(offset2);
}

QByteArray writeData(quint8 list, quint16 length) { return QByteArray::fromHex("77e300") + char(list) + word(length); }

QByteArray application(quint8 block, QByteArray const &bytes)
{
    return QByteArray(1, char(0x99)) + char(block) + bytes;
}

QByteArray payload(QByteArray const &frame)
{
    // Drops the 8 bytes of head and CRC in front and the 2 CRC bytes behind: a 15-byte frame
    // yields 5 bytes. A frame under 10 bytes, such as a control frame, yields nothing.
    return frame.size() >= 10 ? frame.mid(8, frame.size() - 10) : QByteArray();
}

} // namespace ddcmpterminal

DdcmpWire::DdcmpWire(bool slave, bool withMachine)
    : machine(&thread)
    , protocol(withMachine ? &machine : nullptr, nullptr)
    , bauds(&protocol, &AbstractAuditProtocol::baudrateChangeRequired)
{
    // Copies the bytes, so that a recorded frame does not depend on the protocol's buffer
    // afterwards.
    QObject::connect(&protocol, &AbstractAuditProtocol::notifyWriteBuffer,
        [this](quint8 *buffer, int length) { m_sent.append(QByteArray(reinterpret_cast<char *>(buffer), length)); });
    // A repeat carries no buffer, so the protocol's current frame is recorded again and next()
    // returns it as one more frame.
    QObject::connect(&protocol, &AbstractAuditProtocol::notifyRewriteBuffer,
        [this] { m_sent.append(protocol.currentTxFrame().frame); });
    if (auto *evadts = qobject_cast<TestEvadts *>(protocol.ddcmpDevice()->evadts())) {
        QObject::connect(thread.thread(), &QThread::finished, evadts, &QObject::deleteLater);
        QStringList names;
        for (int i = 0; i < 60; ++i)
            names.append(QStringLiteral("Product %1").arg(i));
        evadts->setProducts(names);
    }
    if (slave)
        protocol.setIsSlave();
    else
        protocol.setIsMaster();
    // Rate requests made while the role was being set are not left for the tests to count.
    bauds.clear();
}

DdcmpWire::~DdcmpWire() = default;

void DdcmpWire::feed(QByteArray const &bytes)
{
    // Through uchar a byte such as 0x81 arrives as 129, not as a negative number where char is
    // signed.
    for (char byte : bytes)
        protocol.onInterfaceRxByte(uchar(byte));
}

QByteArray DdcmpWire::next(int timeoutMs)
{
    // A frame not sent in time reads as empty.
    static_cast<void>(QTest::qWaitFor([this] { return m_sent.size() > m_read; }, timeoutMs));
    if (m_sent.size() <= m_read)
        return QByteArray();
    QByteArray const frame = m_sent.at(m_read++);
    // Numbering follows the frames read here, not those sent: terminalAck() acknowledges the last
    // data frame that next() returned.
    received(frame);
    return frame;
}

bool DdcmpWire::quietFor(int ms)
{
    QTest::qWait(ms);
    // A frame that was already waiting unread also makes this false, so read the expected ones
    // first.
    return m_sent.size() == m_read;
}

QByteArray DdcmpWire::terminalData(QByteArray const &payload, quint8 flags)
{
    // Counted up before use: the first data frame after a reset is number 1, and 255 is followed
    // by 0.
    ++m_terminalTx;
    return ddcmpterminal::data(payload, m_terminalRx, m_terminalTx, flags);
}

void DdcmpWire::received(QByteArray const &frame)
{
    // Byte 4 is the frame number, where data() puts it.
    if (frame.size() > 4 && quint8(frame.at(0)) == 0x81)
        m_terminalRx = quint8(frame.at(4));
    // A control frame of type 7 restarts the numbering on both sides, so the terminal's next data
    // frame is number 1 again.
    if (frame.size() > 4 && quint8(frame.at(0)) == 0x05 && frame.at(1) == 7) {
        m_terminalTx = 0;
        m_terminalRx = 0;
    }
}

QByteArray DdcmpWire::identify(quint16 passCode, quint16 secuCode, QDateTime const &when)
{
    // The two plain next() calls take the answer to the start and the acknowledgement of the
    // command, so the third one returns the response. Because that passes through next(), the
    // closing acknowledgement carries the response's number.
    feed(ddcmpterminal::control(6));
    next();
    feed(terminalData(ddcmpterminal::whoAreYou(passCode, secuCode, when)));
    next();
    QByteArray const response = next();
    feed(terminalAck());
    return response;
}
