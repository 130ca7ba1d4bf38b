#pragma once

#include "payment/protocol/mdb/AbstractMdbProtocol.h"
#include "ztpayment_export.h"

class BillValidatorDevice;

// The MDB master of a bill validator: reset, set-up, security, the level 1 identification and the stacker,
// bill type enabling from the device's bills, then polling for bills, coupons and the validator's status.
// Every enabled bill stops in the escrow position first: a bill that would pass the device's maximum credit, or
// that comes while the validator may take no money, goes back; the others are stacked at once, or held there
// while the settings ask for it until the payment object stacks or returns them. The device is written from the
// protocols thread; its signals reach the other threads queued.
class ZTPAYMENT_EXPORT PaymentProtocol_BillValidator : public AbstractMdbProtocol
{
    Q_OBJECT

public:
    enum State
    {
        StateStopped = 0,
        StateReset = 1,
        StateSetup = 2,
        StateSecurity = 3,
        StateExpansionIdentification = 4,
        StateStacker = 5,
        StateBillType = 6,
        StatePoll = 7,
        StateEscrow = 8
    };

    static constexpr quint8 Address = 0x30;
    // Missing answers in a row after which the validator counts as lost.
    static constexpr int MaxMissedAnswers = 3;
    static constexpr int DefaultPollPeriodMs = 100;

    explicit PaymentProtocol_BillValidator(BillValidatorDevice &device, QObject *parent = nullptr);
    ~PaymentProtocol_BillValidator() override;

    AbstractPaymentDevice *abstractDevice() const override;
    BillValidatorDevice &device() const { return m_device; }
    int initState() const override { return StateReset; }
    int disabledState() const override { return StateStopped; }

    int pollPeriod() const { return m_pollPeriodMs; }
    void setPollPeriod(int periodMs) { m_pollPeriodMs = qMax(0, periodMs); }
    // The bill type now held in the escrow position for the payment object; -1 for none.
    int heldBill() const { return m_heldBill; }
    // Bills in the stacker and whether it is full, as last read.
    int stackerCount() const { return m_stackerCount; }
    bool stackerFull() const { return m_stackerFull; }

public slots:
    // Starts the protocol from its reset.
    virtual void start();
    // Pays the amount (validator decimals) from the recycler; the result is recyclerPayoutCompleted.
    virtual bool dispenseValueFromRecycler(int amount);
    // Stack or return the bill held in escrow; its escrow credit is cleared at once.
    virtual bool stackBill();
    virtual bool returnBill();

signals:
    void recyclerPayoutCompleted(int changeGiven);

protected:
    void onStateEnter(int state) override;
    void sendStateRequest(bool retry) override;
    void handleAnswer(MdbMessage const &data, bool ack) override;
    void handleNoAnswer() override;

private:
    enum EscrowAction
    {
        EscrowNone,
        EscrowStack,
        EscrowReturn
    };

    // Asks the validator to stack or return the bill held in escrow; false when none is held.
    bool releaseHeldBill(EscrowAction action, char const *signature);
    // The next step of the poll cycle: set up again, follow the device's flags, decide on the escrow, or poll.
    void nextPollCycle();
    // Enable mask in the high 16 bits, escrow mask in the low 16.
    quint32 wantedBillTypeMasks() const;
    bool mayTakeMoney() const;
    void handleSetup(MdbMessage const &data);
    void handleIdentification(MdbMessage const &data);
    void handleStacker(MdbMessage const &data);
    void handlePoll(MdbMessage const &data);
    void handleBillEvent(int billType, int routing);
    // A money event of one bill of that type, with its value and the count of its type; -1 and 0 for a type the
    // validator did not list.
    void raiseMoneyEvent(payment::CmeType type, int billType);
    void handleBillInEscrow(int billType, int value, bool coupon);
    void handleBillStacked(int billType, int value, bool coupon);
    void handleBillReturned(int billType, int value);
    void handleStatus(quint8 status);
    // A bill the validator gave back on its own after its credit was counted: the credit goes back too.
    void takeBackHeldCredit(char const *reason);
    void leaveOperation();
    // Bill type to its value in the device's decimals and whether it is a coupon; false for an unknown type.
    bool billOfType(int billType, int *value, bool *coupon) const;

    BillValidatorDevice &m_device;
    int m_pollPeriodMs = DefaultPollPeriodMs;
    int m_missedAnswers = 0;
    int m_featureLevel = 0;
    bool m_escrowCapable = false;
    quint16 m_definedTypes = 0;
    quint32 m_sentMasks = 0;
    bool m_masksSent = false;
    // The device holds the bill types of the last set-up.
    bool m_billsKnown = false;
    bool m_expectJustReset = false;
    // The escrow command waiting to go out, and the bill type it is for.
    EscrowAction m_escrowAction = EscrowNone;
    int m_escrowBill = -1;
    // The escrow command sent whose outcome the validator reports at a later poll.
    EscrowAction m_escrowOutcome = EscrowNone;
    int m_outcomeBill = -1;
    // Credit of the bill being stacked, counted once the validator reports it stacked.
    bool m_creditOnStack = false;
    // The bill type held for the payment object, its credit already counted.
    int m_heldBill = -1;
    int m_heldValue = 0;
    int m_stackerCount = 0;
    bool m_stackerFull = false;
};
