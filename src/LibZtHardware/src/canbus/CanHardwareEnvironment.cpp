#include "canbus/CanHardwareEnvironment.h"

#include "HardwareEnvironment.h"

namespace CanZt {
namespace HardwareEnvironmentAccess {

bool machineModelAndSubtype(int &machineModel, int &modelSubtype)
{
    if (!gHardwareEnv) {
        machineModel = -1;
        modelSubtype = -1;
        return false;
    }
    machineModel = int(gHardwareEnv->machineModel());
    modelSubtype = int(gHardwareEnv->modelSubtype());
    return true;
}

Dodivevav *dodivevav() { return gHardwareEnv ? gHardwareEnv->dodivevav() : nullptr; }

} // namespace HardwareEnvironmentAccess
} // namespace CanZt
