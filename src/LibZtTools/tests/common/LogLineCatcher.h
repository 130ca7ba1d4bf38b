#pragma once

#include "LogLevel.h"
#include "LogModules.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QStringList>

// Collects the finished lines leaving the process-wide log node, from any thread.
class LogLineCatcher : public QObject
{
public:
    LogLineCatcher();

    // Messages of the lines at the given level.
    QStringList messages(LogLevel::Level level) const;
    // Messages of every line, whatever the level.
    QStringList messages() const;

private:
    mutable QMutex m_mutex;
    QList<LogLevel::Level> m_levels;
    QStringList m_messages;
};
