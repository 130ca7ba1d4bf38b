/*
 * Appends each line the process-wide log node emits to a list that is read by copying or counting;
 * one mutex guards it, since lines may come from any thread while a test reads or clears it.
 */
#include "LogLineRecorder.h"

#include "LogNode.h"

#include <QMutexLocker>

LogLineRecorder::LogLineRecorder()
{
    // The direct connection runs the lambda in the logging thread, so a line is already recorded
    // when the emit returns and needs no event loop.
    connect(
        LogNode::instance(), &LogNode::logged, this,
        [this](LogLevel::Level level, LogModules const &, QString const &message) {
            QMutexLocker locker(&m_mutex);
            m_lines.append({ level, message });
        },
        Qt::DirectConnection);
}

QList<LogLineRecorder::Line> LogLineRecorder::lines() const
{
    QMutexLocker locker(&m_mutex);
    return m_lines;
}

int LogLineRecorder::count(QString const &text) const
{
    QMutexLocker locker(&m_mutex);
    int matches = 0;
    for (Line const &line : m_lines)
        matches += line.message.contains(text) ? 1 : 0;
    return matches;
}

int LogLineRecorder::count(LogLevel::Level level, QString const &text) const
{
    QMutexLocker locker(&m_mutex);
    int matches = 0;
    for (Line const &line : m_lines)
        matches += (line.level == level && line.message.contains(text)) ? 1 : 0;
    return matches;
}

void LogLineRecorder::clear()
{
    QMutexLocker locker(&m_mutex);
    m_lines.clear();
}
