#include "payment/simulators/AuditDeviceSimulator.h"

AuditDeviceSimulator::AuditDeviceSimulator(QObject *parent)
    : AbstractDeviceSimulator(parent)
{
}
