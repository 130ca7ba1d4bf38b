#pragma once

#include "ztcore_export.h"

// Registers the machine-side devices for QML under "com.zt" 1.0: the door manager ("DaddManager"), the
// multicup manager, columns, connections, cup types and units (uncreatable) and the multicup device
// ("AbstractMultiCupDevice", creatable), with the meta types of the device's two enumerations. Once per
// process, before the first QML engine loads a page that uses them.
ZTCORE_EXPORT void registerMachineDeviceQmlTypes();
