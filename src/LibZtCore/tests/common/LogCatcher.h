#pragma once

#include "LogLineCatcher.h"

#include <QStringList>

// The log lines written while it exists, with lookups by text and level.
class LogCatcher : public LogLineCatcher
{
public:
    // Number of lines containing the text, at the given level or at any level (-1).
    int count(QString const &text, int level = -1) const;
    bool contains(QString const &text, int level = -1) const { return count(text, level) > 0; }
    QStringList messages() const;
    void clear() { lines.clear(); }
};
