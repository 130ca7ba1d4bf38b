#pragma once

#include "zthardware_export.h"

class Dodivevav;

// What the CAN bus stack reads from the hardware environment, in one place.
namespace CanZt {
namespace HardwareEnvironmentAccess {

// The machine model and model subtype; false when no hardware environment exists.
ZTHARDWARE_EXPORT bool machineModelAndSubtype(int &machineModel, int &modelSubtype);
// The environment's Dodivevav client; null without an environment or a client.
ZTHARDWARE_EXPORT Dodivevav *dodivevav();

} // namespace HardwareEnvironmentAccess
} // namespace CanZt
