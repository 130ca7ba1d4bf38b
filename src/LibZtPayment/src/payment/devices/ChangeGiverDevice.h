#pragma once

#include "payment/devices/AbstractPaymentDevice.h"
#include "payment/devices/Token.h"

#include <QList>
#include <QStringList>

#include <atomic>
#include <mutex>

// The MDB coin changer: one token per coin type with its tube count, the exact-change decision, the change
// already paid out against the maximum change, and the technician's tube views and commands.
// The coin list is replaced by the protocols thread and read by the others: every access takes the lock.
class ZTPAYMENT_EXPORT ChangeGiverDevice : public AbstractPaymentDevice
{
    Q_OBJECT
    Q_PROPERTY(bool exactChangeMode READ exactChangeMode NOTIFY exactChangeModeChanged)
    Q_PROPERTY(int coinTypeCoinsCount READ coinTypeCoinsCount NOTIFY coinTypeCoinsCountChanged)
    Q_PROPERTY(QStringList tubesLevelData READ tubesLevelData NOTIFY tubesLevelChanged)
    Q_PROPERTY(QStringList tubesLevelString READ tubesLevelString NOTIFY tubesLevelChanged)
    Q_PROPERTY(QString tubesTotalContentData READ tubesTotalContentData NOTIFY tubesLevelChanged)
    Q_PROPERTY(QString tubesTotalContentString READ tubesTotalContentString NOTIFY tubesLevelChanged)
    Q_PROPERTY(QStringList tubeString READ tubeString NOTIFY tubesLevelChanged)

public:
    // The fields of one coin type, for readers on other threads that must not keep token pointers.
    using CoinTypeValue = TokenValue;

    // On a changer the capability bit 0x40 stands for alternative payout: enabled and supported by the changer.
    static constexpr quint32 CapabilityAlternativePayout = CapabilityFakeAlwaysIdle;

    explicit ChangeGiverDevice(QObject *parent = nullptr);
    ~ChangeGiverDevice() override;

    // The coin list as it is now; the tokens are shared and the protocols thread writes them and replaces them.
    // Only for callers without a protocol on another thread (tests, fuzzers): the others read coinTypeValues().
    QList<Token *> coins() const;
    // A value copy of the coin types, safe on any thread.
    QList<CoinTypeValue> coinTypeValues() const;
    Token *coinType(int index) const;
    QList<Token *> acceptedRoutableCoins() const;

    int maximumChange(int decimals) const override;
    int changeAlreadyGiven(int decimals) const override;
    void setMaximumChange(int value, int decimals);
    void emitChangeGiven(int changeToGive, int changePaidOut);

    bool hasToken() const { return m_hasToken; }
    void setHasToken(bool hasToken);
    bool alternativePayoutEnabled() const { return m_alternativePayoutEnabled; }
    void setAlternativePayoutEnabled(bool enabled);
    bool exactChangeMode() const { return m_exactChangeMode; }
    void setExactChangeMode(bool exactChangeMode);
    void updateExactChangeMode();

    bool setCoinsFromMDB(QList<Token *> coins);
    // One more inserted coin on every routable coin type of that value, in one locked step.
    void countInsertedCoin(int value);
    void resetInsertedCounts();
    // The tube count of one coin type, as the changer reports it; false for a type beyond the list.
    bool setCoinCount(int coinType, int count);
    [[nodiscard]] bool updateCoinsFromPaymentSettings(QList<Token *> coins);

    int coinTypeCoinsCount() const;
    QStringList tubesLevelData();
    QStringList tubesLevelString();
    QStringList tubeString() const;
    QString tubesTotalContentData() const;
    QString tubesTotalContentString() const;

    void emitTubesLevelChanged() { emit tubesLevelChanged(); }
    void emitNotifyEmptyTubeEvent(int dispenseCoinCurrentTube, int dispenseCoinsCount)
    {
        emit notifyEmptyTubeEvent(dispenseCoinCurrentTube, dispenseCoinsCount);
    }

    // Written by the payment settings, the protocol and the facade, on the main and the protocols threads.
    std::atomic<bool> payoutInProgress { false };
    std::atomic<int> exactChangeAlgorithm { 5 };
    std::atomic<int> coinTubeLevelA { 1 };
    std::atomic<int> coinTubeLevelB { 1 };
    std::atomic<int> coinTubeLevelC { 1 };
    std::atomic<int> coinTubeLevelD { 1 };
    std::atomic<int> coinTubeLevelE { 1 };
    std::atomic<int> coinTubeLevelF { 1 };
    // Written and read on the main thread only.
    QString currency;
    std::atomic<int> scalingFactor { 1 };

public slots:
    int valueOfTubeContents(int blockNumber) const;
    // The value of the coins of a copy in one block of tubes (0 all, 1 coin types 0 to 7, 2 types 8 to 15);
    // false, with 0, for another block.
    static bool valueOfTubeContents(QList<CoinTypeValue> const &coins, int blockNumber, int &total);
    int coinCountInTube(int tubeIndex) const;
    bool emptyTubes();
    bool emptySelectedTube(int tubeIndex);
    bool checkTubesLevel();
    void onConfigurationChanged();

signals:
    void creditInserted(int creditInserted, bool cashbox);
    void vendTokenInserted(int value);
    void escrowRequested();
    void changeGiven(int changeToGive, int totalChangeGiven);
    void hasTokenChanged();
    void coinsChangedFromMdb();
    void coinsChangedFromSettings();
    void emptyTubesRequested();
    void emptySelectedTubeRequested(int tubeIndex);
    void checkTubesLevelRequested();
    void exactChangeModeChanged(bool exactChangeMode);
    void tubesLevelChanged();
    void alternativePayoutEnabledChanged();
    void coinTypeCoinsCountChanged();
    void notifyEmptyTubeEvent(int dispenseCoinCurrentTube, int dispenseCoinsCount);

protected:
    void onSetOperational() override;
    void onSetCredit(int credit) override;

private:
    static bool isTube(Token const *coin);
    // Drops the coin list; its tokens are deleted on the device's thread.
    void dropCoins();
    // Rebuilds the tube rows: calls row() for each tube and announces the new tube count.
    template <typename RowFunction> QStringList rebuildTubeRows(RowFunction row);

    QList<Token *> m_coins;
    // A standard recursive mutex, whose hand-offs thread checkers can follow.
    mutable std::recursive_mutex m_lock;
    // Set by the settings on the main thread, read by the protocol on the protocols thread.
    std::atomic<int> m_maximumChange { 200 };
    // Read by the protocol on the protocols thread.
    std::atomic<bool> m_alternativePayoutEnabled { false };
    // Grown by the payouts on the protocols thread, reset by a credit of 0 on either thread.
    std::atomic<int> m_changeAlreadyGiven { 0 };
    // Decided on the protocols thread, read by the facade and QML on the main thread.
    std::atomic<bool> m_exactChangeMode { false };
    // Set by the facade, read by the protocol on the protocols thread.
    std::atomic<bool> m_hasToken { false };
    int m_tubeCount = 0;
    QList<int> m_tubeIndexes;
};
