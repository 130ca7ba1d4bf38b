#pragma once

#include "ztcore_export.h"

#include <QObject>

namespace MultiMachines {

// One slave machine attached to the master.
class ZTCORE_EXPORT SlaveMachine : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
};

} // namespace MultiMachines
