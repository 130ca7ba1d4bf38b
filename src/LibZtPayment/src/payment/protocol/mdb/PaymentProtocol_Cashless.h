#pragma once

#include "payment/protocol/mdb/AbstractMdbProtocol.h"
#include "payment/protocol/mdb/Mdb.h"
#include "ztpayment_export.h"

class CashlessDevice;

// The MDB cashless reader protocol. This build joins and leaves the line but drives no reader: its device
// stays not operational and every request is refused with a Warning.
class ZTPAYMENT_EXPORT PaymentProtocol_Cashless : public AbstractMdbProtocol
{
    Q_OBJECT

public:
    explicit PaymentProtocol_Cashless(CashlessDevice &device, QObject *parent = nullptr);

    AbstractPaymentDevice *abstractDevice() const override;
    CashlessDevice &device() const { return m_device; }

    // Written by the payment object.
    int numDisplayRows = 0;
    bool isInJug = false;
    bool acceptUndefinedCredit = false;
    bool alwaysSendCashSale = false;
    // Read by the payment object.
    virtual bool vendRequestPending() const { return false; }

    virtual bool isInSelectionRequestedState() const;

public slots:
    virtual bool sendVendRequest(int price, int decimals, int productId);
    virtual void cancelVendRequest();
    virtual void closeSession();
    virtual void onErogationDone(bool success);
    virtual bool revalue(int amount);
    virtual bool sendCashSaleCommand(int price, int decimals, int productId, Payment::VendMode vendMode);
    virtual bool sendSelectionDenied();

signals:
    void sessionCancelRequestIgnored(int deviceIndex);
    void remoteSelection(Mdb::SelectionRequest request);
    void deviceSessionStarted();

protected:
    void handleAnswer(MdbMessage const &, bool) override { }
    void handleNoAnswer() override { }

private:
    CashlessDevice &m_device;
};
