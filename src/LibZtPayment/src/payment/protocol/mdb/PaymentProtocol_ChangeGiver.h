#pragma once

#include "payment/protocol/common/Cme.h"
#include "payment/protocol/mdb/AbstractMdbProtocol.h"
#include "ztpayment_export.h"

#include <QList>

class ChangeGiverDevice;

// The MDB master of a coin changer: reset, set-up, the identification of a level 3 changer, tube status and
// coin-type enabling, then polling for coins, vend tokens, the escrow lever and the changer's status; pays
// change out of the tubes. The device is written from the protocols thread: the coin list through its own
// lock, the rest through its atomic flags; its signals reach the other threads queued.
class ZTPAYMENT_EXPORT PaymentProtocol_ChangeGiver : public AbstractMdbProtocol
{
    Q_OBJECT

public:
    enum State
    {
        StateStopped = 0,
        StateReset = 1,
        StateSetup = 2,
        StateTubeStatus = 3,
        StateCoinType = 4,
        StatePoll = 5,
        StateDispense = 6,
        StateExpansionIdentification = 7
    };

    static constexpr quint8 Address = 0x08;
    // Missing answers in a row after which the changer counts as lost.
    static constexpr int MaxMissedAnswers = 3;
    static constexpr int DefaultPollPeriodMs = 100;
    // At most this many coins per dispense command.
    static constexpr int MaxCoinsPerDispense = 15;

    explicit PaymentProtocol_ChangeGiver(ChangeGiverDevice &device, QObject *parent = nullptr);
    ~PaymentProtocol_ChangeGiver() override;

    AbstractPaymentDevice *abstractDevice() const override;
    ChangeGiverDevice &device() const { return m_device; }
    int initState() const override { return StateReset; }
    int disabledState() const override { return StateStopped; }

    int pollPeriod() const { return m_pollPeriodMs; }
    void setPollPeriod(int periodMs) { m_pollPeriodMs = qMax(0, periodMs); }
    bool manualFillMode() const { return m_manualFillMode; }

    // Queues a payout of at most the maximum change minus the change already given (device decimals); the
    // result is the device's change-given report. A request of 0 is reported as (0, 0) at once.
    Q_INVOKABLE bool giveChange(int amount, bool flag) override;

public slots:
    // Starts the protocol from its reset.
    void start();
    // While on, every routable coin type is enabled and inserted coins only fill the tubes.
    void setManualFillMode(bool on);
    // The tubes are read again at the next poll cycle.
    void onCheckTubesLevelRequested();
    // Every coin of the change tubes, or of one coin type's tube, is paid out.
    void onEmptyTubesRequested();
    void onEmptySelectedTubeRequested(int coinType);

protected:
    void onStateEnter(int state) override;
    void sendStateRequest(bool retry) override;
    void handleAnswer(MdbMessage const &data, bool ack) override;
    void handleNoAnswer() override;

private:
    struct Dispense
    {
        int coinType = 0;
        int count = 0;
        int value = 0;
        bool emptying = false;
    };

    // The next step of the poll cycle: follow the device's flags, pay out, or poll.
    void nextPollCycle();
    // A money event of the coin type (none for -1), with its value and the count the tube holds now.
    void raiseMoneyEvent(payment::CmeType type, int quantity, int coinType);
    // Coin enable mask in the high 16 bits, manual dispense mask in the low 16.
    quint32 wantedCoinTypeMasks() const;
    void handleSetup(MdbMessage const &data);
    void handleIdentification(MdbMessage const &data);
    void setAlternativePayoutSupported(bool supported);
    // Capability 0x40 of the device while the changer supports alternative payout and the settings enable it.
    void updateAlternativePayoutCapability();
    void handleTubeStatus(MdbMessage const &data);
    void handlePoll(MdbMessage const &data);
    void handleCoinDeposited(int coinType, int routing, int tubeCount);
    void tubesChanged();
    void leaveOperation();
    void finishPayout();
    // Dispense commands for the coins of one type, at most 15 coins each.
    void queueDispenses(int coinType, int count, int value, bool emptying);
    void emptyTubes(QList<int> const &coinTypes);

    ChangeGiverDevice &m_device;
    int m_pollPeriodMs = DefaultPollPeriodMs;
    int m_missedAnswers = 0;
    quint32 m_sentMasks = 0;
    int m_featureLevel = 0;
    // Reported by the changer's identification; false until it has identified itself.
    bool m_alternativePayoutSupported = false;
    bool m_masksSent = false;
    // The device holds the coin types of the last set-up.
    bool m_coinTypesKnown = false;
    bool m_expectJustReset = false;
    bool m_payoutBusy = false;
    bool m_manualFillMode = false;
    bool m_tubeStatusRequested = false;
    // The payout under way.
    bool m_payoutActive = false;
    bool m_emptying = false;
    int m_changeAsked = 0;
    int m_changePaid = 0;
    QList<Dispense> m_dispenses;
};
