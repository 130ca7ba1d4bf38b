#include "payment/protocol/mdb/PaymentProtocol_BillValidator.h"

#include "payment/devices/BillValidatorDevice.h"

PaymentProtocol_BillValidator::PaymentProtocol_BillValidator(BillValidatorDevice &device, QObject *parent)
    : AbstractMdbProtocol(Payment::ProtocolTypeMdbBillValidator, 0x30, QStringLiteral("BV"), parent)
    , m_device(device)
{
}

AbstractPaymentDevice *PaymentProtocol_BillValidator::abstractDevice() const { return &m_device; }

bool PaymentProtocol_BillValidator::dispenseValueFromRecycler(int)
{
    refuseRequest(Q_FUNC_INFO);
    return false;
}

bool PaymentProtocol_BillValidator::stackBill()
{
    refuseRequest(Q_FUNC_INFO);
    return false;
}

bool PaymentProtocol_BillValidator::returnBill()
{
    refuseRequest(Q_FUNC_INFO);
    return false;
}
