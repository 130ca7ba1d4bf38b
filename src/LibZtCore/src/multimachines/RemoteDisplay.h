#pragma once

#include "ztcore_export.h"

#include <QObject>

namespace MultiMachines {

// The display of a slave machine driven by the master.
class ZTCORE_EXPORT RemoteDisplay : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
};

} // namespace MultiMachines
