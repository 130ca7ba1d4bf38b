#include "payment/protocol/mdb/PaymentProtocol_Cashless.h"

#include "payment/devices/CashlessDevice.h"

namespace {
quint8 addressOf(CashlessDevice const &device) { return device.deviceIndex == 1 ? 0x60 : 0x10; }
} // namespace

PaymentProtocol_Cashless::PaymentProtocol_Cashless(CashlessDevice &device, QObject *parent)
    : AbstractMdbProtocol(
        Payment::ProtocolTypeMdbCashless, addressOf(device), QStringLiteral("CLD%1").arg(device.deviceIndex), parent)
    , m_device(device)
{
    qRegisterMetaType<Mdb::SelectionRequest>("Mdb::SelectionRequest");
}

AbstractPaymentDevice *PaymentProtocol_Cashless::abstractDevice() const { return &m_device; }

bool PaymentProtocol_Cashless::isInSelectionRequestedState() const { return false; }

bool PaymentProtocol_Cashless::sendVendRequest(int, int, int)
{
    refuseRequest(Q_FUNC_INFO);
    return false;
}

void PaymentProtocol_Cashless::cancelVendRequest() { refuseRequest(Q_FUNC_INFO); }

void PaymentProtocol_Cashless::closeSession() { refuseRequest(Q_FUNC_INFO); }

void PaymentProtocol_Cashless::onErogationDone(bool) { refuseRequest(Q_FUNC_INFO); }

bool PaymentProtocol_Cashless::revalue(int)
{
    refuseRequest(Q_FUNC_INFO);
    return false;
}

bool PaymentProtocol_Cashless::sendCashSaleCommand(int, int, int, Payment::VendMode)
{
    refuseRequest(Q_FUNC_INFO);
    return false;
}

bool PaymentProtocol_Cashless::sendSelectionDenied()
{
    refuseRequest(Q_FUNC_INFO);
    return false;
}
