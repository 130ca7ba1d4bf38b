/*
 * Hands the machine interface and parent on to EvadtsAuditDevice.
 */
#include "dexucs/DexucsDevice.h"

#include "AbstractEvadts.h"

DexucsDevice::DexucsDevice(AbstractMachineInterface *machineInterface, QObject *parent)
    : EvadtsAuditDevice(machineInterface, parent)
{
}
