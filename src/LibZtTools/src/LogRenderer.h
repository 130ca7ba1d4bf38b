/*
 * Declares stateless static helpers that turn levels, events and messages into log text;
 * formattedMessage() is the prefix of pattern() with the message appended, without a line break.
 */
#pragma once

#include "LogEventModule.h"
#include "LogLevel.h"
#include "zttools_export.h"

#include <QString>

// Renders log lines: "dd/MM/yyyy hh:mm:ss:zzz| <level> | <message>".
class ZTTOOLS_EXPORT LogRenderer
{
public:
    static QString levelToString(LogLevel::Level level);
    static QString pattern(LogLevel::Level level);
    static QString formattedMessage(LogLevel::Level level, QString const &message);
    static QString eventToString(LogEventModule::EventModule event);
    static QString eventToString(LogEventModule::EventModules events);
};
