#pragma once

#include "zthardwareclasses_export.h"

#include <QObject>

// Placeholder object that the board digital inputs and outputs create and own.
class ZTHARDWARECLASSES_EXPORT GpioListener : public QObject
{
public:
    GpioListener();
};
