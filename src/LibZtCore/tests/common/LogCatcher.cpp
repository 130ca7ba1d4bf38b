#include "LogCatcher.h"

#include "LogNode.h"

LogCatcher::LogCatcher()
{
    connect(LogNode::instance(), &LogNode::logged, this,
        [this](LogLevel::Level level, LogModules const &, QString const &message) {
            m_levels.append(level);
            m_messages.append(message);
        });
}

int LogCatcher::count(QString const &text, int level) const
{
    int found = 0;
    for (int i = 0; i < m_messages.size(); ++i) {
        if ((level < 0 || m_levels.at(i) == level) && m_messages.at(i).contains(text))
            ++found;
    }
    return found;
}

void LogCatcher::clear()
{
    m_levels.clear();
    m_messages.clear();
}
