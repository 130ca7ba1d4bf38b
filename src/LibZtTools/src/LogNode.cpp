#include "LogNode.h"

#include <QDebug>

LogNode *LogNode::s_instance = nullptr;

LogNode::LogNode(QObject *parent)
    : QObject(parent)
{
    // Listeners on other threads receive the lines through queued connections.
    qRegisterMetaType<LogLevel::Level>("LogLevel::Level");
    qRegisterMetaType<LogModules>("Log::Modules");
}

LogNode *LogNode::instance()
{
    if (!s_instance)
        s_instance = new LogNode(nullptr);
    return s_instance;
}

void LogNode::log(LogLevel::Level level, LogModules const &modules, QString const &message)
{
    if (!s_instance) {
        qWarning().noquote() << QStringLiteral("LogNode node installed | \"%1\"").arg(message);
        return;
    }
    s_instance->_log(level, modules, message);
}

void LogNode::_log(LogLevel::Level level, LogModules const &modules, QString const &message)
{
    emit logged(level, modules, message);
}

int LogNode::listenerCount()
{
    // Counted again after any change of the connections; a count taken while a receiver is being destroyed may
    // stay one too high, which only keeps lines that are dropped later anyway.
    if (m_listenersChanged.exchange(false))
        m_listeners = receivers(SIGNAL(logged(LogLevel::Level, Log::Modules, QString)));
    return m_listeners.load();
}

bool LogNode::hasOnlyFilteringListeners() { return listenerCount() <= m_filteringListeners.load(); }

bool LogNode::hasListeners() { return listenerCount() > 0; }

void LogNode::connectNotify(QMetaMethod const &signal)
{
    Q_UNUSED(signal)
    m_listeners = std::numeric_limits<int>::max();
    m_listenersChanged = true;
}

void LogNode::disconnectNotify(QMetaMethod const &signal)
{
    Q_UNUSED(signal)
    m_listeners = std::numeric_limits<int>::max();
    m_listenersChanged = true;
}
