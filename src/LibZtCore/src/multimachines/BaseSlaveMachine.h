#pragma once

#include "ztcore_export.h"

#include <QObject>

namespace MultiMachines {

// A slave machine attached to the master over CAN.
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
