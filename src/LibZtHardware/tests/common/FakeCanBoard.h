#pragma once

#include "canbus/CanFrame.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>

// A board on the CAN bus for tests: reassembles the frames addressed to it (its own codec, written apart from
// the protocol's), answers each message as its fault mode says, and sends messages of its own.
class FakeCanBoard : public QObject
{
    Q_OBJECT

public:
    enum Fault
    {
        FaultNone, // acknowledges every message
        FaultSilent, // never answers
        FaultNack, // refuses every message
        FaultNackTwice, // refuses the first two writes of each message, then acknowledges
        FaultSilentTwice, // ignores the first two writes of each message, then acknowledges
        FaultBadChecksum // acknowledges with a wrong checksum byte
    };
    Q_ENUM(Fault)

    struct Message
    {
        int source = -1;
        int destination = -1;
        int command = -1;
        QByteArray data; // the payload, without framing
    };

    explicit FakeCanBoard(int address, QObject *parent = nullptr);

    int address() const { return m_address; }
    // A board given another address hears and answers there from then on.
    void setAddress(int address) { m_address = address; }
    void setFault(Fault fault) { m_fault = fault; }
    // Answers are delayed by this much (0: the next event-loop pass).
    void setAnswerDelay(int milliseconds) { m_answerDelay = milliseconds; }

    // Every frame on the bus passes here; frames for other boards are ignored.
    void onBusFrame(CanFrame const &frame);

    // Messages received whole, oldest first, answers included.
    QList<Message> messages() const { return m_messages; }
    QList<Message> messages(int command) const;
    int writesOf(int command) const { return m_writes.value(command); }
    void clear();

    // Board-side framing.
    static QList<CanFrame> encode(int source, int destination, int command, QByteArray const &data);
    static CanFrame answerFrame(int source, int destination, int answerCommand, int answeredCommand);
    static quint32 identifier(int source, int destination, int index);

    // Sends a message of the board's own to the system.
    void sendMessage(int destination, int command, QByteArray const &data);

signals:
    void frameToBus(CanFrame frame);
    // A message of the system the board acknowledged (before its answer is on the bus).
    void messageAccepted(int command);
    // The system's answer (1 acknowledged, 2 refused) to a message of the board's.
    void answerReceived(int answerCommand, int answeredCommand);

private:
    void react(Message const &message);
    void emitLater(CanFrame const &frame);

    struct Partial
    {
        QByteArray bytes;
        int expected = 0;
        int nextIndex = 0;
    };

    int m_address;
    Fault m_fault = FaultNone;
    int m_answerDelay = 0;
    QMap<int, Partial> m_partials; // by source
    QList<Message> m_messages;
    QMap<int, int> m_writes; // whole messages received, by command
};
