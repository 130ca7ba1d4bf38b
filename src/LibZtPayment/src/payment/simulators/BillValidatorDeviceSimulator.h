#pragma once

#include "payment/simulators/AbstractDeviceSimulator.h"
#include "ztpayment_export.h"

// The MDB bill validator at address 0x30. Until its command set is built it prepares no answer and
// refuses every simulated action.
class ZTPAYMENT_EXPORT BillValidatorDeviceSimulator : public AbstractDeviceSimulator
{
    Q_OBJECT

public:
    explicit BillValidatorDeviceSimulator(QObject *parent = nullptr);

    virtual bool simulateBillInsertionWithValue(int value, int decimals);
    virtual bool simulateBillInsertionWithLine(int line);
    virtual bool simulateSetBillsList(int listIndex);
};
