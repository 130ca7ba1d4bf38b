#pragma once

#include "payment/protocol/ccicsi/PaymentProtocol_CciCsiDevice.h"
#include "payment/protocol/executive/PaymentProtocol_ExecutiveChangeGiver.h"
#include "payment/protocol/mdb/PaymentProtocol_BillValidator.h"
#include "payment/protocol/mdb/PaymentProtocol_Cashless.h"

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
    using PaymentProtocol_Cashless::PaymentProtocol_Cashless;
    CallLog log;
    std::atomic<int> answer { 1 };
    std::atomic<bool> pending { false };
    std::atomic<bool> operational { true };

    bool isOperational() const override { return operational; }
    bool vendRequestPending() const override { return pending; }
    bool isInSelectionRequestedState() const override { return false; }
    bool sendVendRequest(int price, int decimals, int productId) override;
    void cancelVendRequest() override { log.add(QStringLiteral("cancel")); }
    void closeSession() override { log.add(QStringLiteral("close")); }
    void onErogationDone(bool success) override { log.add(QStringLiteral("done %1").arg(success)); }
    bool revalue(int amount) override
    {
        log.add(QStringLiteral("revalue %1").arg(amount));
        return false;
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

    bool dispenseValueFromRecycler(int amount) override;
    bool stackBill() override
    {
        log.add(QStringLiteral("stack"));
        return true;
    }
    bool returnBill() override
    {
        log.add(QStringLiteral("return"));
        return true;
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
    void onDeliverySuccessDelayed() override { log.add(QStringLiteral("delivery started")); }
    void onDeliveryFinished(bool success) override { log.add(QStringLiteral("delivery finished %1").arg(success)); }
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
    bool requestVend(int productId, bool testVend) override
    {
        log.add(QStringLiteral("request %1 %2").arg(productId).arg(testVend));
        return true;
    }
    void cancelVendRequest() override { log.add(QStringLiteral("cancel")); }
};
