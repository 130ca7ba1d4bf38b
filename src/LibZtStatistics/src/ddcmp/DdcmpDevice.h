/*
 * Derives a device from EvadtsAuditDevice, adding no fields, just a fixed device name beside the
 * constructor and destructor.
 */
#pragma once

#include "devices/EvadtsAuditDevice.h"
#include "ztstatistics_export.h"

#include <QString>

// The audit device of the DDCMP link.
class ZTSTATISTICS_EXPORT DdcmpDevice : public EvadtsAuditDevice
{
    Q_OBJECT

public:
    DdcmpDevice(AbstractMachineInterface *machineInterface, QObject *parent);
    ~DdcmpDevice() override;

    QString deviceName() const { return QStringLiteral("Ddcmp"); }
};
