#pragma once

#include <QList>
#include <QMap>
#include <QObject>

class CanMessage;

// Messages as the 16-bit words (high byte first) of their data, the way the board reads them.
namespace canwords {

using Words = QList<QList<int>>;

QList<int> of(CanMessage const *message);
// The message's command, then its words.
QList<int> withCommand(CanMessage const *message);
// The messages' words in order, the list freed.
Words take(QList<CanMessage *> messages);
// The messages as withCommand, in order, null entries left out, the list freed.
Words takeWithCommand(QList<CanMessage *> messages);
// The messages of the lists as their words per command, in order, the lists freed.
QMap<int, Words> takeByCommand(QList<QList<CanMessage *>> const &lists);

// The messages the bus's protocol sends from construction on, as withCommand, in order. Nothing is recorded
// without a bus.
class SentMessages : public QObject
{
public:
    SentMessages();

    bool listening() const { return m_listening; }
    Words const &sent() const { return m_sent; }
    // The messages recorded since the last call.
    Words take();

private:
    bool m_listening = false;
    Words m_sent;
};

} // namespace canwords
