#pragma once

#include "LogLevel.h"
#include "LogModules.h"

#include <QList>
#include <QObject>
#include <QStringList>

// Collects the log lines written while it exists.
class LogCatcher : public QObject
{
public:
    LogCatcher();

    // Number of lines containing the text, at the given level or at any level (-1).
    int count(QString const &text, int level = -1) const;
    bool contains(QString const &text, int level = -1) const { return count(text, level) > 0; }
    QStringList const &messages() const { return m_messages; }
    void clear();

private:
    QList<LogLevel::Level> m_levels;
    QStringList m_messages;
};
