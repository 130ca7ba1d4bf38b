#pragma once

#include "ztcore_export.h"

#include <QObject>

namespace CoffeeToGoMachine {

// Spirals of the coffee-to-go unit that rotate together.
class ZTCORE_EXPORT CoffeeToGoSpiralsGroup : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
};

} // namespace CoffeeToGoMachine
