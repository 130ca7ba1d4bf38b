#pragma once

#include "payment/devices/BillValidatorDevice.h"
#include "payment/simulators/AbstractDeviceSimulator.h"
#include "ztpayment_export.h"

#include <QList>

class Token;

// The MDB bill validator at address 0x30, feature level 1, with an escrow position, a stacker and one of four
// built-in bill lists. The test operations run on the simulator's thread.
class ZTPAYMENT_EXPORT BillValidatorDeviceSimulator : public AbstractDeviceSimulator
{
    Q_OBJECT

public:
    // Bill values of a built-in list in whole currency units, bill type 0 first; 255 marks a coupon.
    struct BillsConfiguration
    {
        quint8 values[16];
        int count;
        quint8 scalingFactor;
        quint8 decimals;
    };
    static BillsConfiguration const m_billsConfigurations[4];

    explicit BillValidatorDeviceSimulator(QObject *parent = nullptr);
    ~BillValidatorDeviceSimulator() override;

    AbstractPaymentDevice *device() override { return &m_device; }
    QList<Token *> const &bills() const { return m_bills; }
    // The bill type in the escrow position, -1 for none.
    int escrowBill() const { return m_escrowBill; }

    bool setupBills(int listIndex);
    void clearBills();

    virtual bool simulateBillInsertionWithValue(int value, int decimals);
    virtual bool simulateBillInsertionWithLine(int line);
    virtual bool simulateSetBillsList(int listIndex);

    bool handleSetupCommand(MdbMessage const &frame);
    bool handleSecurityCommand(MdbMessage const &frame);
    bool handlePollCommand(MdbMessage const &frame);
    bool handleBillTypeCommand(MdbMessage const &frame);
    bool handleBillEscrowCommand(MdbMessage const &frame);
    bool handleStackerCommand(MdbMessage const &frame);
    bool handleExpansionCommand(MdbMessage const &frame);
    void handleEscrowRequest();
    void returnEscrowBillFromReset();

protected:
    void onSimulateCommTimeout(int durationMs) override;
    bool onHandleCommand(MdbMessage frame, bool *ok) override;

private:
    BillValidatorDevice m_device;
    QList<Token *> m_bills;
    quint16 m_stackerCapacity = 200;
    quint16 m_billSecurityLevels = 0xFFFF;
    bool m_escrowCapable = true;
    int m_escrowBill = -1;
    int m_escrowAction = -1;
};
