#pragma once

#include "ztpayment_export.h"

#include <QObject>
#include <QString>

class Payment;

// How one vend is paid: which peripheral authorises it, when the price is taken from the devices' credit,
// when change is paid and when the vend session closes. The payment object owns one object of each kind and
// picks one at every pre-authorisation; the answer is preAuthorizeVendFinished, always after the caller
// returned.
class ZTPAYMENT_EXPORT AbstractPaymentAlgorithm : public QObject
{
    Q_OBJECT

public:
    enum AlgorithmType
    {
        AlgorithmFreeVend = 0,
        AlgorithmSingleVend = 1,
        AlgorithmMultiVend = 2,
        AlgorithmEscrow = 3,
        AlgorithmValueTokenVend = 4,
        AlgorithmMdbCashlessJug = 5,
        AlgorithmExternal = 6,
        AlgorithmTestVend = 7,
        AlgorithmCciVend = 8
    };
    Q_ENUM(AlgorithmType)

    AbstractPaymentAlgorithm(int algorithmType, Payment *payment);

    virtual int algorithmType() const { return m_algorithmType; }
    virtual QString name() const = 0;
    virtual void preAuthorizeVend(int price, int executiveLine, int productId);
    virtual void deliveryStarted();
    virtual void deliveryFinished(bool bSuccess);
    virtual void allDeliveryFinished();
    virtual void changeGiven(int changeToGive, int changeGiven);

    // Written by the payment object at every selection.
    void setImmediateChange(bool immediateChange) { m_immediateChange = immediateChange; }
    bool immediateChange() const { return m_immediateChange; }
    void setIsInJug(bool isInJug) { m_isInJug = isInJug; }
    bool isInJug() const { return m_isInJug; }
    bool flag() const { return m_flag; }
    void setFlag(bool flag) { m_flag = flag; }
    int price() const { return m_price; }
    int executiveLine() const { return m_executiveLine; }
    int productId() const { return m_productId; }
    bool lastDeliveryFailed() const { return m_deliveryFailed; }

public slots:
    virtual void emitPreAuthorizeVendFinishedTrue();
    virtual void emitPreAuthorizeVendFinishedFalse();
    virtual void onCashlessVendRequestResult(int deviceIndex, int vendPrice, int result);
    virtual void onExecutiveChangeGiverVendRequestResult(int vendPrice, bool bSuccess);
    // Vend success or failure to every paying reader; a cash sale after a success paid otherwise.
    void onCashlessDeliverySuccess(bool bSuccess);
    void sendCashsaleCommand();
    // Takes the price from the vend devices' credit, in their charging order.
    void cashInVend();

signals:
    void preAuthorizeVendFinished(bool result);

protected:
    virtual void onDeliveryStarted() { }
    virtual void onDeliveryFinished(bool bSuccess) { Q_UNUSED(bSuccess) }
    virtual void onAllDeliveryFinished() { }
    virtual void onChangeGiven(int changeToGive, int changeGiven)
    {
        Q_UNUSED(changeToGive)
        Q_UNUSED(changeGiven)
    }
    // Stores the vend; clears the failure of the last one.
    void storeVend(int price, int executiveLine, int productId);
    // The answer from the event loop.
    void answerLater(bool result);
    // Single and multi vend: the Executive peripheral and the readers hear the end of the delivery, and a
    // successful one is charged.
    void finishPaidDelivery(bool bSuccess);
    // Single and multi vend with immediate change: the vend is charged when its delivery starts.
    void chargeAtStart();

    int m_algorithmType;
    bool m_immediateChange = false;
    bool m_cashedInAtStart = false;
    bool m_changeGiven = false;
    bool m_isInJug = false;
    Payment *m_pPayment;
    int m_price = 0;
    int m_executiveLine = 0;
    int m_productId = 0;
    bool m_deliveryFailed = false;
    bool m_flag = false;
};
