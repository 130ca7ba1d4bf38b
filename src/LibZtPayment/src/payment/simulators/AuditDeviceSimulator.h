#pragma once

#include "payment/simulators/AbstractDeviceSimulator.h"
#include "ztpayment_export.h"

// The MDB audit device at address 0x18. Until its command set is built it prepares no answer.
class ZTPAYMENT_EXPORT AuditDeviceSimulator : public AbstractDeviceSimulator
{
    Q_OBJECT

public:
    explicit AuditDeviceSimulator(QObject *parent = nullptr);
};
