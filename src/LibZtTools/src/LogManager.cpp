#include "LogManager.h"

#include <QMetaType>

QString const LogManager::APP_STARTED_MSG = QStringLiteral("Application started");

LogManager::LogManager()
{
    qRegisterMetaType<LogLevel::Level>("LogLevel");
}

LogManager::~LogManager() = default;

LogManager *LogManager::instance()
{
    // Destroyed with the process, after every other static user.
    static LogManager *s_instance = new LogManager();
    return s_instance;
}

void LogManager::emitLogEvent(LogEventModule::EventModule const &eventModule, QStringList args)
{
    emit newLogEvent(eventModule, args);
}

void LogManager::emitStartApplicationEvent()
{
    if (m_startEventEmitted)
        return;
    m_startEventEmitted = true;
    emit newLogEvent(LogEventModule::ApplicationStartEvent, QStringList{APP_STARTED_MSG});
}
