#pragma once

#include "zttools_export.h"

#include <QFlags>
#include <QString>

namespace zttools::envvar {

// The kind of a variable.
enum class Type : int
{
    Boolean = 0,
    String = 1,
    Integer = 2
};

// Display flags read by the technician menu's editor.
enum class Flag : int
{
    Visible = 1,
    Editable = 2,
    NeedsRestart = 4
};
Q_DECLARE_FLAGS(Flags, Flag)
Q_DECLARE_OPERATORS_FOR_FLAGS(Flags)

// Groups of variables; stored and handed on, without a text form. 19 is unused.
enum class Category : int
{
    General = 0,
    Test = 1,
    CanBus = 2,
    Payment = 3,
    Watchdog = 4,
    ScreenSaver = 5,
    CupSensor = 6,
    I2c = 7,
    VspProtocol = 8,
    Ardea = 9,
    Touchless = 10,
    SirkoPrime = 11,
    Android = 12,
    Debug = 13,
    PowerBoard = 14,
    Bluetooth = 15,
    Network = 16,
    DateTime = 17,
    Dispensing = 18,
    CapKeys = 20,
    SocketCan = 21,
};

// "String", "Integer", and "Boolean" for every other value.
ZTTOOLS_EXPORT QString typeToString(Type type);

} // namespace zttools::envvar
