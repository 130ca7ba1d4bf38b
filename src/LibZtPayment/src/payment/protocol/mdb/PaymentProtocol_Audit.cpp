#include "payment/protocol/mdb/PaymentProtocol_Audit.h"

#include "payment/devices/AuditDevice.h"

PaymentProtocol_Audit::PaymentProtocol_Audit(AuditDevice &device, QObject *parent)
    : AbstractMdbProtocol(Payment::ProtocolTypeMdbAudit, 0x18, QStringLiteral("AUD"), parent)
    , m_device(device)
{
}

AbstractPaymentDevice *PaymentProtocol_Audit::abstractDevice() const { return &m_device; }
