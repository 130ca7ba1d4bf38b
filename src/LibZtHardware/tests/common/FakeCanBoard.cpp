/*
 * Plays a CAN board for the tests. onBusFrame() gathers frames per source until a message is whole
 * and its checksum holds, records it and passes it to react(), which counts it and picks the
 * answer from the fault mode. Answers and the board's own messages leave through emitLater(), so
 * they reach the bus from the event loop and not from inside the write that caused them.
 */
#include "FakeCanBoard.h"

#include <QTimer>

namespace {

unsigned char xorOf(QByteArray const &bytes)
{
    unsigned char sum = 0;
    for (char byte : bytes)
        sum ^= static_cast<unsigned char>(byte);
    return sum;
}

int word(QByteArray const &bytes, int index)
{
    return (static_cast<unsigned char>(bytes.at(index)) << 8) | static_cast<unsigned char>(bytes.at(index + 1));
}

} // namespace

FakeCanBoard::FakeCanBoard(int address, QObject *parent)
    : QObject(parent)
    , m_address(address)
{
}

quint32 FakeCanBoard::identifier(int source, int destination, int index)
{
    // Destination in bits 0 to 10, source in 11 to 21, index in 22 to 27: source 1051, destination
    // 1198, index 1 give 6347950.
    return (quint32(destination) & 0x7FF) | ((quint32(source) & 0x7FF) << 11) | ((quint32(index) & 0x3F) << 22);
}

QList<CanFrame> FakeCanBoard::encode(int source, int destination, int command, QByteArray const &data)
{
    QByteArray bytes;
    bytes.append(char(0x02));
    bytes.append(char(command >> 8)).append(char(command & 0xFF));
    bytes.append(char(data.size() >> 8)).append(char(data.size() & 0xFF));
    bytes.append(data);
    bytes.append(char(xorOf(bytes)));
    QList<CanFrame> frames;
    // Framing adds 6 bytes, so 4 data bytes make 10 and go out as frames of 8 and 2.
    for (int i = 0; i * 8 < bytes.size(); ++i)
        frames.append(CanFrame(identifier(source, destination, i), bytes.mid(i * 8, 8)));
    return frames;
}

CanFrame FakeCanBoard::answerFrame(int source, int destination, int answerCommand, int answeredCommand)
{
    QByteArray bytes;
    bytes.append(char(0x02)).append(char(answerCommand >> 8)).append(char(answerCommand & 0xFF));
    // An answer has the answered command where other messages have their length. Acknowledging
    // command 10 gives 02 00 01 00 0A 09.
    bytes.append(char(answeredCommand >> 8)).append(char(answeredCommand & 0xFF));
    bytes.append(char(xorOf(bytes)));
    return CanFrame(identifier(source, destination, 0), bytes);
}

QList<FakeCanBoard::Message> FakeCanBoard::messages(int command) const
{
    QList<Message> result;
    for (Message const &message : m_messages) {
        if (message.command == command)
            result.append(message);
    }
    return result;
}

void FakeCanBoard::clear()
{
    m_messages.clear();
    m_writes.clear();
    m_partials.clear();
}

void FakeCanBoard::onBusFrame(CanFrame const &frame)
{
    int const destination = int(frame.id & 0x7FF);
    int const source = int((frame.id >> 11) & 0x7FF);
    int const index = int((frame.id >> 22) & 0x3F);
    if (destination != m_address && destination != 769)
        return;
    // This creates an entry with next index 0, so a later frame without its first one fails the
    // index check and is dropped.
    Partial &partial = m_partials[source];
    if (index == 0) {
        partial = Partial();
        if (frame.data.size() < 5 || static_cast<unsigned char>(frame.data.at(0)) != 0x02) {
            m_partials.remove(source);
            return;
        }
        int const command = word(frame.data, 1);
        // Answers have a fixed size of 6 bytes; for the others the length word counts the payload
        // alone, so 4 means 10 bytes.
        partial.expected = (command == 1 || command == 2) ? 6 : word(frame.data, 3) + 6;
    } else if (index != partial.nextIndex) {
        m_partials.remove(source);
        return;
    }
    partial.bytes.append(frame.data);
    partial.nextIndex = index + 1;
    if (partial.bytes.size() < partial.expected)
        return;
    // A copy, because remove() destroys the entry that partial refers to.
    QByteArray const bytes = partial.bytes;
    m_partials.remove(source);
    if (xorOf(bytes.left(bytes.size() - 1)) != static_cast<unsigned char>(bytes.back()))
        return;
    Message message;
    message.source = source;
    message.destination = destination;
    message.command = word(bytes, 1);
    message.data = (message.command == 1 || message.command == 2) ? bytes.mid(3, 2) : bytes.mid(5, bytes.size() - 6);
    m_messages.append(message);
    react(message);
}

void FakeCanBoard::react(Message const &message)
{
    // Answers are not answered in turn, or both sides would go on acknowledging each other.
    if (message.command == 1 || message.command == 2) {
        if (message.data.size() == 2)
            emit answerReceived(message.command, word(message.data, 0));
        return;
    }
    // Counted before the fault is applied, so ignored and refused writes count too.
    int const writes = ++m_writes[message.command];
    int answer = 1;
    switch (m_fault) {
    case FaultNone:
        break;
    case FaultSilent:
        return;
    case FaultNack:
        answer = 2;
        break;
    case FaultNackTwice:
        answer = writes <= 2 ? 2 : 1;
        break;
    case FaultSilentTwice:
        if (writes <= 2)
            return;
        break;
    case FaultBadChecksum: {
        CanFrame frame = answerFrame(m_address, message.source, 1, message.command);
        // Byte 5 is the checksum; XOR with a non-zero value is sure to change it.
        frame.data[5] = char(frame.data.at(5) ^ 0x55);
        emitLater(frame);
        return;
    }
    }
    emitLater(answerFrame(m_address, message.source, answer, message.command));
    if (answer == 1)
        emit messageAccepted(message.command);
}

void FakeCanBoard::sendMessage(int destination, int command, QByteArray const &data)
{
    for (CanFrame const &frame : encode(m_address, destination, command, data))
        emitLater(frame);
}

void FakeCanBoard::emitLater(CanFrame const &frame)
{
    // The frame is captured by value, and a board destroyed meanwhile sends nothing.
    QTimer::singleShot(m_answerDelay, this, [this, frame]() { emit frameToBus(frame); });
}
