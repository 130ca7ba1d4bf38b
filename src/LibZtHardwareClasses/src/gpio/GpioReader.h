#pragma once

#include "zthardwareclasses_export.h"

#include <QObject>

// Placeholder object that the board digital inputs and outputs create and own.
class ZTHARDWARECLASSES_EXPORT GpioReader : public QObject
{
    Q_OBJECT

public:
    explicit GpioReader(QObject *parent = nullptr);
};
