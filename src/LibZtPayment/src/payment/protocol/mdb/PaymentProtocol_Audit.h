#pragma once

#include "payment/protocol/mdb/AbstractMdbProtocol.h"
#include "ztpayment_export.h"

class AuditDevice;

// The MDB audit protocol. This build joins and leaves the line but drives no audit peripheral: its device
// stays not operational and the audit file is refused with a Warning.
class ZTPAYMENT_EXPORT PaymentProtocol_Audit : public AbstractMdbProtocol
{
    Q_OBJECT

public:
    explicit PaymentProtocol_Audit(AuditDevice &device, QObject *parent = nullptr);

    AbstractPaymentDevice *abstractDevice() const override;

protected:
    void handleAnswer(MdbMessage const &, bool) override { }
    void handleNoAnswer() override { }

private:
    AuditDevice &m_device;
};
