/*
 * Sends the thread monitor's messages to the global log module, one small function for each level.
 */
#include "MonitoredThreadsLog.h"

#include "Log.h"
#include "LogFormatter.h"

namespace monitored_threads::log {

namespace {

void write(LogLevel::Level level, QString const &text)
{
    // The temporary byte array lives until the statement ends, so the pointer stays valid while it
    // is streamed.
    LogFormatter(level).log(Log::Global) << text.toLocal8Bit().constData();
}

} // namespace

void debug(QString const &text) { write(LogLevel::Debug, text); }

void info(QString const &text) { write(LogLevel::Info, text); }

void warning(QString const &text) { write(LogLevel::Warning, text); }

} // namespace monitored_threads::log
