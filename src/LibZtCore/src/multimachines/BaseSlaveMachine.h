#pragma once

#include "ztcore_export.h"

#include <QObject>

namespace MultiMachines {

// A slave vending machine attached over CAN; its number says which of the two it is.
class ZTCORE_EXPORT BaseSlaveMachine : public QObject
{
    Q_OBJECT

public:
    enum SlaveMachinesNumber
    {
        NoSlaveMachine = -1,
        FirstSlaveMachine = 0,
        SecondSlaveMachine = 1,
        NumberOfSlaveMachines = 2
    };
    Q_ENUM(SlaveMachinesNumber)

    using QObject::QObject;
};

} // namespace MultiMachines
