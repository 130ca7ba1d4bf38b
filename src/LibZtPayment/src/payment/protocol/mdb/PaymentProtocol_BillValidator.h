#pragma once

#include "payment/protocol/mdb/AbstractMdbProtocol.h"
#include "ztpayment_export.h"

class BillValidatorDevice;

// The MDB bill validator protocol. This build joins and leaves the line but drives no validator: its device
// stays not operational and every request is refused with a Warning.
class ZTPAYMENT_EXPORT PaymentProtocol_BillValidator : public AbstractMdbProtocol
{
    Q_OBJECT

public:
    explicit PaymentProtocol_BillValidator(BillValidatorDevice &device, QObject *parent = nullptr);

    AbstractPaymentDevice *abstractDevice() const override;
    BillValidatorDevice &device() const { return m_device; }

public slots:
    // Pays the amount (validator decimals) from the recycler; the result is recyclerPayoutCompleted.
    virtual bool dispenseValueFromRecycler(int amount);
    virtual bool stackBill();
    virtual bool returnBill();

signals:
    void recyclerPayoutCompleted(int changeGiven);

protected:
    void handleAnswer(MdbMessage const &, bool) override { }
    void handleNoAnswer() override { }

private:
    BillValidatorDevice &m_device;
};
