/*
 * Hands both constructor arguments to EvadtsAuditDevice and adds no work of its own.
 */
#include "ddcmp/DdcmpDevice.h"

#include "AbstractEvadts.h"

DdcmpDevice::DdcmpDevice(AbstractMachineInterface *machineInterface, QObject *parent)
    : EvadtsAuditDevice(machineInterface, parent)
{
}

DdcmpDevice::~DdcmpDevice() = default;
