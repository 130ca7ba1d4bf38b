#include "MulticupReportingDatabase.h"

#include "configuration/Configuration.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "machine/multicup/MultiCupCupColumnDevice.h"
#include "machine/multicup/MulticupManager.h"

using multicup::AbstractMultiCupDevice;

void MulticupReportingDatabase::storeLocalValue(VirtualDB::VDB_Parameter parameter, int value)
{
    VeltaMiravelTamberLocalVirtualDatabase::storeLocalValue(parameter, value);
    Machine *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    if (!machine)
        return;
    multicup::MulticupManager *manager = machine->multicupManager();
    multicup::MultiCupDevice *device = manager->device();
    auto status = [value] { return AbstractMultiCupDevice::AbstractMultiCupDeviceStatus(value); };
    switch (parameter) {
    case VirtualDB::VDB_eMCD_Sts_Gen_MCD:
        device->setStatus(status());
        break;
    case VirtualDB::VDB_eMCD_Sts_ColBicch:
        device->subDevice(AbstractMultiCupDevice::CupColumn)->setStatus(status());
        break;
    case VirtualDB::VDB_eMCD_Sts_Pinza:
        device->subDevice(AbstractMultiCupDevice::CupClaw)->setStatus(status());
        break;
    case VirtualDB::VDB_eMCD_Sts_SgBicch:
        device->subDevice(AbstractMultiCupDevice::CupDrop)->setStatus(status());
        break;
    case VirtualDB::VDB_eMCD_Sts_BlkCol:
        device->subDevice(AbstractMultiCupDevice::BlockColumn)->setStatus(status());
        break;
    case VirtualDB::VDB_eMCD_Sts_VuotoColBicch:
        device->subDevice<multicup::MultiCupCupColumnDevice>(AbstractMultiCupDevice::CupColumn)->setColumnStatus(value);
        break;
    case VirtualDB::VDB_eMCD_MCD_Sw_Version:
        manager->setVersion(value);
        break;
    case VirtualDB::VDB_ePbi: {
        Configuration *configuration = gCoreEnv->configuration();
        if (!configuration || !configuration->physicalMachine()->hasMulticup())
            break;
        if (value & 0x200)
            manager->setCupBlockedInMulticup(true);
        if (value & 0x400)
            manager->setCupBlockedInMulticup(false);
        break;
    }
    default:
        break;
    }
}
