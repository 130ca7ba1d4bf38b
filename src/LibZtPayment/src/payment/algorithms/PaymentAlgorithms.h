#pragma once

#include "payment/algorithms/AbstractPaymentAlgorithm.h"

// Change (all remaining credit) after the last product; a failed delivery takes nothing.
class ZTPAYMENT_EXPORT PaymentAlgorithmSingleVend : public AbstractPaymentAlgorithm
{
    Q_OBJECT
public:
    explicit PaymentAlgorithmSingleVend(Payment *payment);
    QString name() const override { return QStringLiteral("Single Vend"); }

protected:
    void onDeliveryStarted() override;
    void onDeliveryFinished(bool bSuccess) override;
    void onAllDeliveryFinished() override;
    void onChangeGiven(int changeToGive, int changeGiven) override;
};

// The credit stays for further products until the escrow lever or the overpay time-out.
class ZTPAYMENT_EXPORT PaymentAlgorithmMultiVend : public AbstractPaymentAlgorithm
{
    Q_OBJECT
public:
    explicit PaymentAlgorithmMultiVend(Payment *payment);
    QString name() const override { return QStringLiteral("Multi Vend"); }

protected:
    void onDeliveryStarted() override;
    void onDeliveryFinished(bool bSuccess) override;
    void onAllDeliveryFinished() override;
};

// The changer's escrow lever: the credit is paid back, unless obligation to buy refuses it.
class ZTPAYMENT_EXPORT PaymentAlgorithmEscrow : public AbstractPaymentAlgorithm
{
    Q_OBJECT
public:
    explicit PaymentAlgorithmEscrow(Payment *payment);
    QString name() const override { return QStringLiteral("Escrow Request"); }
    void deliveryFinished(bool bSuccess) override;

protected:
    void onChangeGiven(int changeToGive, int changeGiven) override;
};

// A value token or coupon pays; its value above the price is lost.
class ZTPAYMENT_EXPORT PaymentAlgorithmValueTokenVend : public AbstractPaymentAlgorithm
{
    Q_OBJECT
public:
    explicit PaymentAlgorithmValueTokenVend(Payment *payment);
    QString name() const override { return QStringLiteral("Value Token Vend"); }
    void preAuthorizeVend(int price, int executiveLine, int productId) override;

protected:
    void onDeliveryFinished(bool bSuccess) override;
    void onAllDeliveryFinished() override;
};

// A jug paid at once by a cashless reader: one vend request for all cups, charged when the first cup starts.
class ZTPAYMENT_EXPORT PaymentAlgorithmMdbCashlessJug : public AbstractPaymentAlgorithm
{
    Q_OBJECT
public:
    explicit PaymentAlgorithmMdbCashlessJug(Payment *payment);
    QString name() const override { return QStringLiteral("Cashless Jug"); }
    void preAuthorizeVend(int price, int executiveLine, int productId) override;

protected:
    void onDeliveryStarted() override;
    void onDeliveryFinished(bool bSuccess) override;
    void onAllDeliveryFinished() override;
};

// An outside party answers each vend request.
class ZTPAYMENT_EXPORT PaymentAlgorithmExternal : public AbstractPaymentAlgorithm
{
    Q_OBJECT
public:
    explicit PaymentAlgorithmExternal(Payment *payment);
    QString name() const override { return QStringLiteral("External Vend"); }
    void preAuthorizeVend(int price, int executiveLine, int productId) override;
    void deliveryStarted() override { }
    void deliveryFinished(bool bSuccess) override;

public slots:
    virtual void onExternalVendAnswer(bool answer);

signals:
    void externalVendRequest();
};

// Nothing is paid; a cash sale may be reported.
class ZTPAYMENT_EXPORT PaymentAlgorithmFreeVend : public AbstractPaymentAlgorithm
{
    Q_OBJECT
public:
    explicit PaymentAlgorithmFreeVend(Payment *payment);
    QString name() const override { return QStringLiteral("Free Vend"); }
    void preAuthorizeVend(int price, int executiveLine, int productId) override;
    void deliveryStarted() override { }
    void deliveryFinished(bool bSuccess) override;

public slots:
    void emitPreAuthorizeVendFinishedTrue() override;
    void emitPreAuthorizeVendFinishedFalse() override;
};

// The technician's test vends; a single test vend is never answered.
class ZTPAYMENT_EXPORT PaymentAlgorithmTestVend : public AbstractPaymentAlgorithm
{
    Q_OBJECT
public:
    explicit PaymentAlgorithmTestVend(Payment *payment);
    QString name() const override { return QStringLiteral("Test Vend"); }
    void preAuthorizeVend(int price, int executiveLine, int productId) override;
    void deliveryStarted() override { }
    void deliveryFinished(bool bSuccess) override;
};

// Every vend on the CCI/CSI line: the device answers the inquiry.
class ZTPAYMENT_EXPORT PaymentAlgorithmCciVend : public AbstractPaymentAlgorithm
{
    Q_OBJECT
public:
    explicit PaymentAlgorithmCciVend(Payment *payment);
    QString name() const override { return QStringLiteral("CCI Vend"); }
    void preAuthorizeVend(int price, int executiveLine, int productId) override;
    void deliveryStarted() override { }
    void deliveryFinished(bool bSuccess) override;

public slots:
    void onCciInquiryResultReceived(bool success);
    void emitPreAuthorizeVendFinishedFalse() override;
};
