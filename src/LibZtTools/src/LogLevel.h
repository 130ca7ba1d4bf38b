#pragma once

#include <QMetaType>

namespace LogLevel {

// Where a line goes is decided by its level (see LogManager).
enum Level
{
    Debug = 0,
    Info = 1,
    Event = 2,
    Warning = 3,
    Error = 4,
    Critical = 5,
    Grinder = 6,
    Capsule = 7,
    M4 = 8
};

} // namespace LogLevel

Q_DECLARE_METATYPE(LogLevel::Level)
