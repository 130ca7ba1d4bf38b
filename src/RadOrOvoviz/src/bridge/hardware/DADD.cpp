#include "bridge/hardware/DADD.h"

#include "bridge/utils/Reports.h"
#include "coreenvironment/CoreEnvironment.h"
#include "dadd/DeliveryAreaDoorDeviceManager.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"

namespace bridge {
namespace hardware {

namespace {

using DoorManager = core::dadd::DeliveryAreaDoorDeviceManager;

DoorManager *doorManager() { return utils::currentErogationManager()->daddManager(); }

} // namespace

DADD::DADD(QObject *parent)
    : kio::hardware::DADD(parent)
{
    if (!gCoreEnv || !gCoreEnv->machine())
        return;
    DoorManager *const manager = doorManager();
    connect(manager, &DoorManager::enabledChanged, this, &DADD::enabledChanged);
    connect(manager, &DoorManager::doorStatusChanged, this, &DADD::statusChanged);
}

bool DADD::enabled() const { return doorManager()->enabled(); }

bool DADD::status() const { return doorManager()->isDoorClosed(); }

void DADD::openDoor() { doorManager()->openDadd(DoorManager::USER_UI); }

void DADD::closeDoor() { doorManager()->closeDadd(DoorManager::USER_UI); }

} // namespace hardware
} // namespace bridge
