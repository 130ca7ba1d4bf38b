#pragma once

#include <QList>
#include <QMap>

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

} // namespace canwords
