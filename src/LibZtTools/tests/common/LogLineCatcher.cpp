#include "LogLineCatcher.h"

#include "LogNode.h"

#include <QMutexLocker>

LogLineCatcher::LogLineCatcher()
{
    connect(
        LogNode::instance(), &LogNode::logged, this,
        [this](LogLevel::Level level, LogModules const &, QString const &message) {
            QMutexLocker locker(&m_mutex);
            m_levels.append(level);
            m_messages.append(message);
        },
        Qt::DirectConnection);
}

QStringList LogLineCatcher::messages(LogLevel::Level level) const
{
    QMutexLocker locker(&m_mutex);
    QStringList found;
    for (int i = 0; i < m_messages.size(); ++i) {
        if (m_levels.at(i) == level)
            found.append(m_messages.at(i));
    }
    return found;
}

QStringList LogLineCatcher::messages() const
{
    QMutexLocker locker(&m_mutex);
    return m_messages;
}
