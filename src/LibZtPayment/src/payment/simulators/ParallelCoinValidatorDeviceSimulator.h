#pragma once

#include "payment/simulators/AbstractDeviceSimulator.h"
#include "ztpayment_export.h"

// The parallel coin validator; it has no bus. Until its coin list is built it refuses every coin.
class ZTPAYMENT_EXPORT ParallelCoinValidatorDeviceSimulator : public AbstractDeviceSimulator
{
    Q_OBJECT

public:
    explicit ParallelCoinValidatorDeviceSimulator(QObject *parent = nullptr);

    virtual bool simulateCoinInsertionWithValue(int value);
};
