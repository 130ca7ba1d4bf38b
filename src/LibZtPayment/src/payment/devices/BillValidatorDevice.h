#pragma once

#include "payment/devices/AbstractPaymentDevice.h"
#include "payment/devices/Token.h"

#include <QList>

#include <atomic>
#include <mutex>

// The MDB bill validator, with or without recycler: one token per bill type with its recycler count, the
// bill in escrow and a copy of the changer's exact-change mode. Every access to the bill list takes the lock.
class ZTPAYMENT_EXPORT BillValidatorDevice : public AbstractPaymentDevice
{
    Q_OBJECT

public:
    explicit BillValidatorDevice(QObject *parent = nullptr);
    ~BillValidatorDevice() override;

    // The bill list as it is now; the tokens are shared, the main thread writes them and the protocols thread
    // replaces them. Only for callers without a protocol on another thread (tests, fuzzers).
    QList<Token *> bills() const;
    // A value copy of the bill types, safe on any thread.
    QList<TokenValue> billTypeValues() const;
    // A value copy of one bill type, safe on any thread: false when the validator has no such type.
    bool billTypeValue(int type, TokenValue *value) const;

    bool escrowPosition() const { return m_escrowPosition; }
    void setEscrowPosition(bool escrowPosition);
    int escrowCredit(int decimals) const;
    void setEscrowCredit(int value, int decimals);
    bool exactChangeMode() const { return m_exactChangeMode; }
    void setExactChangeMode(bool exactChangeMode);
    unsigned char featureLevel() const { return m_featureLevel; }
    void setFeatureLevel(unsigned char level) { m_featureLevel = level; }
    bool hasFTL() const { return m_hasFTL; }
    void setHasFTL(bool hasFTL) { m_hasFTL = hasFTL; }
    bool hasRecycling() const { return m_hasRecycling; }
    void setHasRecycling(bool hasRecycling) { m_hasRecycling = hasRecycling; }

    bool setBillsFromMDB(QList<Token *> bills);
    [[nodiscard]] bool updateBillsFromPaymentSettings(QList<Token *> bills);

    int recyclerCredit(int decimals) const;
    // How much of the requested change, given in the decimals passed, the recycler can pay out.
    int getRecyclableCredit(int requestedChange, int decimals) const;

    // Written and read by the protocol and the facade, on the protocols and the main threads.
    std::atomic<bool> payoutInProgress { false };
    std::atomic<quint16> scalingFactor { 0 };

signals:
    void creditInserted(int credit);
    void couponInserted(int value);
    void escrowCreditChanged();
    void billsChangedFromMdb();
    void billsChangedFromSettings();
    void exactChangeModeChanged(bool exactChangeMode);

protected:
    void onSetOperational() override;

private:
    void dropBills();

    QList<Token *> m_bills;
    // A standard recursive mutex, whose hand-offs thread checkers can follow.
    mutable std::recursive_mutex m_lock;
    // The settings and the facade write these on the main thread, the protocol on the protocols thread.
    std::atomic<bool> m_escrowPosition { false };
    std::atomic<int> m_escrowCredit { 0 };
    std::atomic<bool> m_exactChangeMode { false };
    std::atomic<unsigned char> m_featureLevel { 1 };
    std::atomic<bool> m_hasFTL { false };
    std::atomic<bool> m_hasRecycling { false };
};
