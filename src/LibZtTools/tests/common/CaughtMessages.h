#pragma once

#include "LogLineCatcher.h"

#include <QStringList>

// The messages of the caught lines at one level, in order.
inline QStringList caughtMessages(LogLineCatcher const &catcher, LogLevel::Level level)
{
    QStringList messages;
    for (LogLineCatcher::Line const &line : catcher.lines) {
        if (line.level == level)
            messages.append(line.message);
    }
    return messages;
}
