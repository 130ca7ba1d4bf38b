#pragma once

#include "ztcore_export.h"

#include <QObject>

namespace CoffeeToGoMachine {

// The coffee-to-go unit as seen over CAN.
class ZTCORE_EXPORT CoffeeToGoModule : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
};

} // namespace CoffeeToGoMachine
