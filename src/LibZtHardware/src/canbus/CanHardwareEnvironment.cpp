#include "canbus/CanHardwareEnvironment.h"

// The hardware environment (gHardwareEnv) is not part of this library yet: until it is, the stack sees
// no environment, exactly as before the environment is constructed.

namespace CanZt {
namespace HardwareEnvironmentAccess {

bool machineModelAndSubtype(int &machineModel, int &modelSubtype)
{
    machineModel = -1;
    modelSubtype = -1;
    return false;
}

Dodivevav *dodivevav() { return nullptr; }

} // namespace HardwareEnvironmentAccess
} // namespace CanZt
