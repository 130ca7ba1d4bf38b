#pragma once

#include "payment/Payment.h"
#include "payment/devices/AbstractPaymentDevice.h"
#include "ztpayment_export.h"

// The change giver of the Executive protocol, which holds the price of each line.
class ZTPAYMENT_EXPORT ExecutiveChangeGiverDevice : public AbstractPaymentDevice
{
    Q_OBJECT

public:
    explicit ExecutiveChangeGiverDevice(QObject *parent = nullptr)
        : AbstractPaymentDevice(PaymentDevice::TypeExecutiveChangeGiver, parent)
    {
        deviceName = Payment::coinDeviceName;
    }
};
