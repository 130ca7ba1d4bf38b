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

    // Whether the unit can serve the selection now, with a lid when asked for one.
    Q_INVOKABLE virtual bool isSelectionAvailable(int selectionNumber, bool isLid) const = 0;
};

} // namespace CoffeeToGoMachine
