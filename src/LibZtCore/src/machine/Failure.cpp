#include "machine/Failure.h"

#include "HardwareEnvironment.h"

bool Failure::isAvailableForThisMachine() const
{
    return gHardwareEnv && m_models.contains(static_cast<int>(gHardwareEnv->machineModel()));
}
