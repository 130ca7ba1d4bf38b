#pragma once

#include "ztcore_export.h"

#include <QObject>

namespace MultiMachines {

// Base of the slave machines the master drives.
class ZTCORE_EXPORT AbstractSlaveMachine : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
};

} // namespace MultiMachines
