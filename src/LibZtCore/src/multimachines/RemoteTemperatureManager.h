#pragma once

#include "ztcore_export.h"

#include <QObject>

namespace MultiMachines {

// The temperatures a slave machine reports.
class ZTCORE_EXPORT RemoteTemperatureManager : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
};

} // namespace MultiMachines
