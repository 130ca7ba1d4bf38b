#pragma once

#include "payment/devices/CashlessDevice.h"
#include "payment/protocol/ccicsi/PaymentProtocol_CciCsiDevice.h"
#include "payment/protocol/executive/PaymentProtocol_ExecutiveChangeGiver.h"
#include "payment/protocol/mdb/PaymentProtocol_Audit.h"
#include "payment/protocol/mdb/PaymentProtocol_BillValidator.h"
#include "payment/protocol/mdb/PaymentProtocol_Cashless.h"

#include <QMap>
#include <QMutex>
#include <QStringList>

// The calls a scripted protocol received, written on the protocols thread and read by the test.
class CallLog
{
public:
    void add(QString const &call)
    {
        QMutexLocker locker(&m_lock);
        m_calls << call;
    }
    QStringList calls() const
    {
        QMutexLocker locker(&m_lock);
        return m_calls;
    }

private:
    mutable QMutex m_lock;
    QStringList m_calls;
};

// A cashless reader protocol that answers vend requests through its device, from its own event loop, as the
// reader's answer would arrive. answer: -1 none, otherwise the result (1 approved).
class ScriptedCashlessProtocol : public PaymentProtocol_Cashless
{
    Q_OBJECT
public:
    explicit ScriptedCashlessProtocol(CashlessDevice &device, QObject *parent = nullptr)
        : PaymentProtocol_Cashless(device, parent)
    {
        // No reader to take the features from: the capabilities stay what the test sets.
        disconnect(&device, nullptr, this, nullptr);
    }
    CallLog log;
    std::atomic<int> answer { 1 };
    std::atomic<bool> pending { false };
    std::atomic<bool> operational { true };

    bool isOperational() const override { return operational; }
    bool vendRequestPending() const override { return pending; }
    // The reader waits for the answer to its remote selection; a denial ends the wait.
    std::atomic<bool> selectionRequested { false };
    // Whether a revalue request is queued, and the reader's answer from its event loop: -1 none, 0 refused,
    // 1 accepted.
    std::atomic<bool> revalueQueued { true };
    std::atomic<int> revalueAnswer { -1 };

    bool isInSelectionRequestedState() const override { return selectionRequested; }
    // The test drives the reader, not a line: its device keeps what the test sets.
    void start() override { }
    bool sendVendRequest(int price, int decimals, int productId) override;
    void cancelVendRequest() override { log.add(QStringLiteral("cancel")); }
    void closeSession() override { log.add(QStringLiteral("close")); }
    void onErogationDone(bool success) override { log.add(QStringLiteral("done %1").arg(success)); }
    bool revalue(int amount) override;
    bool sendSelectionDenied() override
    {
        log.add(QStringLiteral("denied"));
        return selectionRequested.exchange(false);
    }
    bool sendCashSaleCommand(int price, int decimals, int productId, Payment::VendMode vendMode) override
    {
        log.add(QStringLiteral("cash sale %1 %2 %3 %4").arg(price).arg(decimals).arg(productId).arg(int(vendMode)));
        return true;
    }
};

// A bill validator protocol: stacks, returns and pays from its recycler as told.
class ScriptedBillValidatorProtocol : public PaymentProtocol_BillValidator
{
    Q_OBJECT
public:
    using PaymentProtocol_BillValidator::PaymentProtocol_BillValidator;
    CallLog log;
    // What the recycler pays of a request, validator decimals; -1 all of it.
    std::atomic<int> recyclerPays { -1 };
    // The validator's own answer to a return: false while it holds no bill.
    std::atomic<bool> realReturn { false };

    // The test drives the validator, not a line: its device keeps what the test sets.
    void start() override { }
    bool dispenseValueFromRecycler(int amount) override;
    bool stackBill() override
    {
        log.add(QStringLiteral("stack"));
        return true;
    }
    bool returnBill() override
    {
        log.add(QStringLiteral("return"));
        return realReturn ? PaymentProtocol_BillValidator::returnBill() : true;
    }
};

// An Executive changer protocol that answers vend requests through its device.
class ScriptedExecutiveProtocol : public PaymentProtocol_ExecutiveChangeGiver
{
    Q_OBJECT
public:
    using PaymentProtocol_ExecutiveChangeGiver::PaymentProtocol_ExecutiveChangeGiver;
    CallLog log;
    std::atomic<int> answer { 1 };
    std::atomic<bool> operational { true };

    bool isOperational() const override { return operational; }
    bool sendVendRequest(int price, int executiveLine, int decimals, int productId) override;
    void abortPendingVend() override { log.add(QStringLiteral("abort")); }
    std::atomic<bool> alignmentInProgress { false };
    std::atomic<bool> alignmentEnabled { false };
    bool isAlignmentInProgress() const override { return alignmentInProgress; }
    bool isAlignmentEnabled() const override { return alignmentEnabled; }
    bool requestAlignment() override
    {
        log.add(QStringLiteral("align"));
        return true;
    }
    void setExecutiveLines(QList<int> lines) override;
    // The prices the peripheral holds, in its decimals.
    void setLinePrices(QMap<int, int> prices)
    {
        QMutexLocker locker(&m_pricesLock);
        m_prices = prices;
    }
    int priceForLine(int line) const override
    {
        QMutexLocker locker(&m_pricesLock);
        return m_prices.value(line, 0);
    }

public slots:
    void onDeliverySuccessDelayed() override { log.add(QStringLiteral("delivery started")); }
    void onDeliveryFinished(bool success) override { log.add(QStringLiteral("delivery finished %1").arg(success)); }

private:
    mutable QMutex m_pricesLock;
    QMap<int, int> m_prices;
};

// A CCI/CSI protocol that records its requests; the test answers through the device.
class ScriptedCciProtocol : public PaymentProtocol_CciCsiDevice
{
    Q_OBJECT
public:
    using PaymentProtocol_CciCsiDevice::PaymentProtocol_CciCsiDevice;
    CallLog log;
    std::atomic<bool> operational { true };

    bool isOperational() const override { return operational; }
    // The test drives the device, not a line: its device keeps what the test sets (a status answer of a running
    // exchange would set its decimals and credit behind the test's back).
    void start() override { }
    bool requestVend(int productId, bool testVend) override
    {
        log.add(QStringLiteral("request %1 %2").arg(productId).arg(testVend));
        return true;
    }
    void cancelVendRequest() override { log.add(QStringLiteral("cancel")); }
    void setBeverageIdList(QList<int> ids) override;
    void setPriceList(QMap<int, int> prices)
    {
        QMutexLocker locker(&m_pricesLock);
        m_prices = prices;
    }
    QMap<int, int> priceList() const override
    {
        QMutexLocker locker(&m_pricesLock);
        return m_prices;
    }

private:
    mutable QMutex m_pricesLock;
    QMap<int, int> m_prices;
};

// An MDB audit protocol whose peripheral asks for the audit file when told; it records each block it is handed
// ("last length data") and whether it came on the protocol's own thread.
class ScriptedAuditProtocol : public PaymentProtocol_Audit
{
    Q_OBJECT
public:
    using PaymentProtocol_Audit::PaymentProtocol_Audit;
    CallLog log;
    std::atomic<bool> blockOnOtherThread { false };

    // The peripheral enters the file transport, on the protocol's thread.
    void askForFile() { enterFileTransport(); }
    bool handleEvadtsDataBuffer(bool last, int length, unsigned char *buffer) override;
};
