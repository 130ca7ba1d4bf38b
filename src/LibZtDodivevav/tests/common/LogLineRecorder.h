#pragma once

#include "LogLevel.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

// Records the log lines leaving the process-wide node, from any thread, while it exists.
class LogLineRecorder : public QObject
{
    Q_OBJECT

public:
    struct Line
    {
        LogLevel::Level level = LogLevel::Debug;
        QString message;
    };

    LogLineRecorder();

    QList<Line> lines() const;
    // Lines whose message contains the text, at the level when one is given.
    int count(QString const &text) const;
    int count(LogLevel::Level level, QString const &text) const;
    bool contains(LogLevel::Level level, QString const &text) const { return count(level, text) > 0; }
    void clear();

private:
    mutable QMutex m_mutex;
    QList<Line> m_lines;
};
