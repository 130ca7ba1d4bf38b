/*
 * Queries over the captured lines: a negative level matches every level, and an empty text is
 * contained in every message.
 */
#include "LogCatcher.h"

int LogCatcher::count(QString const &text, int level) const
{
    int found = 0;
    for (Line const &line : lines) {
        if ((level < 0 || line.level == level) && line.message.contains(text))
            ++found;
    }
    return found;
}

QStringList LogCatcher::messages() const
{
    QStringList messages;
    for (Line const &line : lines)
        messages.append(line.message);
    return messages;
}
