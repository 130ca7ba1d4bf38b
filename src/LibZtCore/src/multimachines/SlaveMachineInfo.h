#pragma once

#include "ztcore_export.h"

#include <QObject>

namespace MultiMachines {

// What a slave machine tells about itself.
class ZTCORE_EXPORT SlaveMachineInfo : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
};

} // namespace MultiMachines
