#pragma once

#include "payment/simulators/AbstractDeviceSimulator.h"
#include "ztpayment_export.h"

// The MDB coin changer at address 0x08. Until its command set is built it prepares no answer and
// refuses every simulated action.
class ZTPAYMENT_EXPORT ChangeGiverDeviceSimulator : public AbstractDeviceSimulator
{
    Q_OBJECT

public:
    explicit ChangeGiverDeviceSimulator(QObject *parent = nullptr);

    virtual bool simulateCoinsInsertion(int coinType, int count);
    virtual bool simulateCoinsInsertionWithValue(int value, int decimals);
    virtual bool simulateCoinsInsertionWithLine(int line);
    virtual bool simulateSetCoinsList(int listIndex);
    virtual bool simulateEscrowRequested();
};
