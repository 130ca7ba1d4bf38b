#pragma once

#include "payment/simulators/AbstractDeviceSimulator.h"
#include "ztpayment_export.h"

// Stands in for the parallel coin validator: it has no bus and no state of its own, and works on the
// facade's validator device, turning a coin value into the line that carries it.
class ZTPAYMENT_EXPORT ParallelCoinValidatorDeviceSimulator : public AbstractDeviceSimulator
{
    Q_OBJECT

public:
    explicit ParallelCoinValidatorDeviceSimulator(QObject *parent = nullptr);

    // Inserts a coin on the first line of that value; false when no line carries it.
    virtual bool simulateCoinInsertionWithValue(int value);
    // Gives the facade's validator six accepted lines of 5, 10, 20, 50, 100 and 200.
    void setupTestCoinsList();
};
