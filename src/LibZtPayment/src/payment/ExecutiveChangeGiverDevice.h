#pragma once

#include "payment/ChangeGiverDevice.h"
#include "ztpayment_export.h"

// The change giver of the Executive protocol, which holds the price of each line.
class ZTPAYMENT_EXPORT ExecutiveChangeGiverDevice : public ChangeGiverDevice
{
    Q_OBJECT

public:
    using ChangeGiverDevice::ChangeGiverDevice;

    Type type() const override { return TypeExecutiveChangeGiver; }
};
