#pragma once

#include "LogLineCatcher.h"

#include <algorithm>

// Caught lines whose message contains the text, at any level or at the given one.
inline int countLines(LogLineCatcher const &catcher, QString const &text)
{
    return int(std::count_if(catcher.lines.cbegin(), catcher.lines.cend(),
        [&text](LogLineCatcher::Line const &line) { return line.message.contains(text); }));
}

inline int countLines(LogLineCatcher const &catcher, LogLevel::Level level, QString const &text)
{
    return int(std::count_if(catcher.lines.cbegin(), catcher.lines.cend(),
        [&](LogLineCatcher::Line const &line) { return line.level == level && line.message.contains(text); }));
}
