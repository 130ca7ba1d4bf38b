#pragma once

#include "payment/devices/AbstractPaymentDevice.h"
#include "ztpayment_export.h"

#include <QString>

#include <atomic>
#include <mutex>

// One MDB cashless reader (index 0 "DA", index 1 "DB"): what the reader reports through the MDB cashless
// protocol and what the payment settings configure. The protocol writes it on the payment protocols thread
// while the main thread reads it: every single-word member is atomic, the display text sits behind a lock.
class ZTPAYMENT_EXPORT CashlessDevice : public AbstractPaymentDevice
{
    Q_OBJECT
    Q_PROPERTY(int keyId READ keyId NOTIFY keyIdChanged)
    Q_PROPERTY(bool isCashlessSessionStarted READ isCashlessSessionStarted NOTIFY cashlessSessionStartedChanged)
    Q_PROPERTY(bool isFakeAlwaysIdle READ fakeAlwaysIdleEnabled NOTIFY fakeAlwaysIdleEnabledChanged)
    Q_PROPERTY(QString displayMessage READ displayMessage WRITE setDisplayMessage NOTIFY displayMessageRefreshed)
    Q_PROPERTY(int displayMessageTimeout READ displayMessageTimeout NOTIFY displayMessageTimeoutChanged)

public:
    // The result argument of cashlessVendRequestResult; only Approved lets a vend go on.
    enum VendRequestResult
    {
        Denied = 0,
        Approved = 1,
        Cancelled = 2
    };
    Q_ENUM(VendRequestResult)

    // Index 0 is the first reader, 1 the second; other indexes leave the device name empty.
    explicit CashlessDevice(int deviceIndex, QObject *parent = nullptr);
    ~CashlessDevice() override;

    // Carried as first argument of every session and result signal.
    int const deviceIndex;

    // Written and read directly by the payment manager and the MDB cashless protocol, without signal.
    std::atomic<int> firstPriceListId { 1 };
    std::atomic<int> featureLevel { 1 };
    std::atomic<int> scalingFactor { 1 };
    std::atomic<int> m_userGroup { 1 };
    std::atomic<int> paymentDataFormat2 { -1 };
    std::atomic<int> paymentDataFormat3 { 0 };
    std::atomic<int> paymentDataFormat4 { 0 };
    std::atomic<bool> paymentTypeBit6 { false };
    std::atomic<bool> m_isFreeVendCard { false };
    // Meaningful only after a VEND APPROVED answer.
    std::atomic<int> approvedVendAmount { 0 };
    std::atomic<bool> remoteSelectionEnabled { false };
    std::atomic<bool> remoteSelectionPending { false };

    bool isCashlessSessionStarted() const { return m_cashlessSessionStarted; }
    // The session's credit as the reader keeps it, also while the reader is disabled and credit() shows 0.
    int sessionCredit() const { return storedCredit(); }
    // Opening announces cashlessSessionStarted; closing clears the credit and the key first, then announces
    // cashlessSessionComplete. The same state again does nothing.
    void setCashlessSessionStarted(bool started);

    void setKeyId(int keyId);
    // The price list counted from firstPriceListId; below it, price list 0 with two Warning lines.
    void setPriceListNumber(int priceListId);

    bool isRevalueLimitAvailable() const { return m_revalueLimitAvailable; }
    void setIsRevalueLimitAvailable(bool available);
    bool alwaysIdleEnabled() const { return m_alwaysIdleEnabled; }
    void setAlwaysIdleEnabled(bool enabled);
    bool fakeAlwaysIdleEnabled() const { return m_fakeAlwaysIdleEnabled; }
    void setFakeAlwaysIdleEnabled(bool enabled);

    bool closeSessionOnVendDenied() const { return m_closeSessionOnVendDenied; }
    void setCloseSessionOnVendDenied(bool close) { m_closeSessionOnVendDenied = close; }
    bool canIgnoreCancelSessionRequest() const { return m_canIgnoreCancelSessionRequest; }
    void setCanIgnoreCancelSessionRequest(bool ignore) { m_canIgnoreCancelSessionRequest = ignore; }
    bool automaticSummerTime() const { return m_automaticSummerTime; }
    void setAutomaticSummerTime(bool automatic) { m_automaticSummerTime = automatic; }

    void emitCashlessVendRequestResult(int vendPrice, CashlessDevice::VendRequestResult result);
    void emitCashlessRevalueResult(bool success);

public slots:
    int keyId() const { return m_keyId; }
    int userGroup() const { return m_userGroup; }
    int priceListNumber() const { return m_priceListNumber; }
    bool isFreeVendCard() const { return m_isFreeVendCard; }
    QString displayMessage() const;
    int displayMessageTimeout() const { return m_displayMessageTimeout; }
    // Announced on every call: a repeated display request shows again.
    void setDisplayMessage(QString value);
    void setDisplayMessageTimeout(int value);

signals:
    void cashlessSessionStartedChanged();
    void cashlessSessionStarted(int deviceIndex);
    void cashlessSessionComplete(int deviceIndex);
    void cashlessVendRequestResult(int deviceIndex, int vendPrice, int result);
    void cashlessRevalueResult(int deviceIndex, bool success);
    void alwaysIdleEnabledChanged();
    void fakeAlwaysIdleEnabledChanged();
    void keyIdChanged();
    void isRevalueLimitAvailableChanged();
    void displayMessageRefreshed();
    void displayMessageTimeoutChanged();

private:
    std::atomic<int> m_keyId { -1 };
    std::atomic<int> m_priceListNumber { -1 };
    std::atomic<bool> m_alwaysIdleEnabled { false };
    std::atomic<bool> m_fakeAlwaysIdleEnabled { false };
    std::atomic<bool> m_closeSessionOnVendDenied { true };
    std::atomic<bool> m_cashlessSessionStarted { false };
    QString m_displayMessage;
    mutable std::mutex m_displayMessageLock;
    std::atomic<int> m_displayMessageTimeout { 0 };
    std::atomic<bool> m_canIgnoreCancelSessionRequest { false };
    std::atomic<bool> m_automaticSummerTime { false };
    std::atomic<bool> m_revalueLimitAvailable { false };
};
