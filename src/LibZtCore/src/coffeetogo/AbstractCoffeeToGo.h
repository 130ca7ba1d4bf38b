#pragma once

#include "ztcore_export.h"

#include <QObject>

namespace CoffeeToGoMachine {

// Base of the coffee-to-go unit.
class ZTCORE_EXPORT AbstractCoffeeToGo : public QObject
{
    Q_OBJECT

public:
    enum LidsNumber
    {
        LidUndefined = 255
    };
    Q_ENUM(LidsNumber)

    using QObject::QObject;
};

} // namespace CoffeeToGoMachine
