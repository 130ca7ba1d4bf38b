#include "LogCounting.h"

#include <QMetaType>

#include <algorithm>

namespace {
// Lines logged on other threads reach the catcher as queued calls.
int const s_registered = [] {
    qRegisterMetaType<LogLevel::Level>("LogLevel::Level");
    qRegisterMetaType<LogModules>("Log::Modules");
    return 0;
}();
} // namespace

int countLines(LogLineCatcher const &catcher, LogLevel::Level level, QString const &text)
{
    return static_cast<int>(std::count_if(catcher.lines.cbegin(), catcher.lines.cend(),
        [&](auto const &line) { return line.level == level && line.message.contains(text); }));
}

int countLines(LogLineCatcher const &catcher, LogLevel::Level level, LogModule const &module, QString const &text)
{
    return static_cast<int>(std::count_if(catcher.lines.cbegin(), catcher.lines.cend(), [&](auto const &line) {
        return line.level == level && line.modules.contains(module) && line.message.contains(text);
    }));
}

bool hasLine(LogLineCatcher const &catcher, QString const &text)
{
    return std::any_of(
        catcher.lines.cbegin(), catcher.lines.cend(), [&](auto const &line) { return line.message.contains(text); });
}
