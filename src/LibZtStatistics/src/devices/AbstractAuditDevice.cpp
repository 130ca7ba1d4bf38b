/*
 * Stores the machine interface pointer for the derived devices and never deletes it here.
 */
#include "devices/AbstractAuditDevice.h"

AbstractAuditDevice::AbstractAuditDevice(AbstractMachineInterface *machineInterface, QObject *parent)
    : QObject(parent)
    , m_machineInterface(machineInterface)
{
}

AbstractAuditDevice::~AbstractAuditDevice() = default;
