#include "payment/protocol/ccicsi/PaymentProtocol_CciCsiDevice.h"

#include "payment/devices/CciCsiDevice.h"

PaymentProtocol_CciCsiDevice::PaymentProtocol_CciCsiDevice(CciCsiDevice &device, QObject *parent)
    : AbstractCciCsiProtocol(parent)
    , m_device(device)
{
    setObjectName(protocolString());
}

AbstractPaymentDevice *PaymentProtocol_CciCsiDevice::abstractDevice() const { return &m_device; }

bool PaymentProtocol_CciCsiDevice::requestVend(int, bool)
{
    refuseRequest(Q_FUNC_INFO);
    return false;
}

void PaymentProtocol_CciCsiDevice::cancelVendRequest() { refuseRequest(Q_FUNC_INFO); }

void PaymentProtocol_CciCsiDevice::setBeverageIdList(QList<int>) { refuseRequest(Q_FUNC_INFO); }

void PaymentProtocol_CciCsiDevice::onEnergySavingActiveChanged(bool) { refuseRequest(Q_FUNC_INFO); }
