#include "LogNode.h"

#include <QDebug>

LogNode *LogNode::s_instance = nullptr;

LogNode::LogNode(QObject *parent)
    : QObject(parent)
{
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
