/*
 * Turns CAN messages into plain lists of 16-bit words that can be compared with number lists. The
 * take functions read the words first and delete the messages afterwards, so the pointers passed
 * in are dead once they return. SentMessages copies the words as soon as the protocol's signal
 * arrives and keeps no message itself.
 */
#include "CanWords.h"

#include "canbus/AbstractCanProtocol.h"
#include "canbus/CanBus.h"
#include "canbus/CanBusChannel.h"
#include "canbus/CanMessage.h"

namespace canwords {

QList<int> of(CanMessage const *message)
{
    QList<int> words;
    QList<unsigned char> const &data = message->data();
    // An odd last byte has no partner and is left out. The bytes are unsigned, so 0x01 0x2C gives
    // 300.
    for (int i = 0; i + 1 < data.size(); i += 2)
        words.append((data.at(i) << 8) | data.at(i + 1));
    return words;
}

QList<int> withCommand(CanMessage const *message) { return QList<int> { message->command() } + of(message); }

Words take(QList<CanMessage *> messages)
{
    Words made;
    for (CanMessage *message : messages)
        made.append(of(message));
    qDeleteAll(messages);
    return made;
}

Words takeWithCommand(QList<CanMessage *> messages)
{
    Words made;
    for (CanMessage *message : messages) {
        if (message)
            made.append(withCommand(message));
    }
    qDeleteAll(messages);
    return made;
}

QMap<int, Words> takeByCommand(QList<QList<CanMessage *>> const &lists)
{
    QMap<int, Words> made;
    for (QList<CanMessage *> const &messages : lists) {
        for (CanMessage *message : messages)
            made[message->command()].append(of(message));
        qDeleteAll(messages);
    }
    return made;
}

SentMessages::SentMessages()
{
    AbstractCanProtocol *protocol = CanBus::hasInstance() ? CanBus::instance()->canProtocol() : nullptr;
    if (!protocol)
        return;
    m_listening = true;
    // With this as context object the connection ends when the recorder is destroyed.
    connect(protocol, &AbstractCanProtocol::messageSent, this,
        [this](
            CanBusChannel *, QSharedPointer<CanMessage const> message) { m_sent.append(withCommand(message.data())); });
}

Words SentMessages::take()
{
    Words sent;
    sent.swap(m_sent);
    return sent;
}

} // namespace canwords
