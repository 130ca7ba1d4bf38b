#pragma once

#include "payment/devices/ChangeGiverDevice.h"
#include "payment/simulators/AbstractDeviceSimulator.h"
#include "ztpayment_export.h"

#include <QList>

class QTimer;
class Token;

// The MDB coin changer at address 0x08, feature level 3, with one of four built-in coin lists. The test
// operations run on the simulator's thread, except the coin-list change, which crosses to it by a signal.
class ZTPAYMENT_EXPORT ChangeGiverDeviceSimulator : public AbstractDeviceSimulator
{
    Q_OBJECT

public:
    // Coin values of a built-in list, coin type 0 first; 255 marks a vend token.
    struct CoinsConfiguration
    {
        quint8 values[16];
        int count;
        quint8 scalingFactor;
    };
    static CoinsConfiguration const m_coinsConfigurations[4];

    // Payout busy after the last dispense, and changer busy after an alternative payout or a list change.
    static constexpr int PayoutBusyMs = 200;
    static constexpr int ChangerBusyMs = 2000;

    explicit ChangeGiverDeviceSimulator(QObject *parent = nullptr);
    ~ChangeGiverDeviceSimulator() override;

    AbstractPaymentDevice *device() override { return &m_device; }
    QList<Token *> const &coins() const { return m_coins; }
    QList<int> const &payoutStatus() const { return m_payoutStatus; }
    bool isChangerBusy() const { return m_changerBusy; }
    bool isEscrowRequested() const { return m_escrowRequest; }
    // The last byte of the optional features in the identification answer: 1 for alternative payout.
    quint8 alternativePayoutSupported() const { return m_alternativePayoutSupported; }
    void setAlternativePayoutSupported(quint8 supported) { m_alternativePayoutSupported = supported; }

    void setupCoins(int listIndex);
    void clearCoins();
    void resetPayoutStatus();
    void resetCoinsCount();

    virtual bool simulateCoinsInsertion(int coinType, int count);
    virtual bool simulateCoinsInsertionWithValue(int value, int decimals);
    virtual bool simulateCoinsInsertionWithLine(int line);
    // Carried out on the simulator's thread.
    virtual bool simulateSetCoinsList(int listIndex);
    virtual bool simulateEscrowRequested();

    bool handleSetupCommand(MdbMessage const &frame);
    bool handleTubeStatusCommand(MdbMessage const &frame);
    bool handlePollCommand(MdbMessage const &frame);
    bool handleCoinTypeCommand(MdbMessage const &frame);
    bool handleDispenseCommand(MdbMessage const &frame);
    // The alternative payout of the expansion command, in units of the scaling factor.
    void doPayout(quint8 value);
    bool handleExpansionCommand(MdbMessage const &frame);

signals:
    void simulateCoinsListRequested(int coinsListIndex);

protected:
    void onSimulateCommTimeout(int durationMs) override;
    bool onHandleCommand(MdbMessage frame, bool *ok) override;

private slots:
    void onSimulateSetCoinsListRequested(int coinsListIndex);
    void onChangerBusyExpired();

private:
    void startChangerBusy();
    // Adds one waiting coin of that type, within the tube limit.
    void addWaitingCoin(Token *coin);

    ChangeGiverDevice m_device;
    QList<Token *> m_coins;
    QTimer *m_changerBusyTimer;
    bool m_escrowRequest = false;
    bool m_changerBusy = false;
    quint8 m_alternativePayoutSupported = 1;
    QList<int> m_payoutStatus;
    quint8 m_valuePaid = 0;
};
