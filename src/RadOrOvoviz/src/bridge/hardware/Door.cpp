#include "bridge/hardware/Door.h"

#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"

namespace bridge {
namespace hardware {

Door::Door(QObject *parent)
    : kio::hardware::Door(parent)
{
}

bool Door::isOpened() const { return gCoreEnv->machine()->doorOpened(); }

bool Door::canOpen() const { return gCoreEnv->machine()->canEnterInServiceMenu(); }

void Door::simulateOpened() { gCoreEnv->machine()->simulateDoorOpened(); }

void Door::simulateClosed() { gCoreEnv->machine()->simulateDoorClosed(); }

} // namespace hardware
} // namespace bridge
