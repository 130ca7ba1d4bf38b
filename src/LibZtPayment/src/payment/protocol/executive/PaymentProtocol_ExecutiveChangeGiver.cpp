#include "payment/protocol/executive/PaymentProtocol_ExecutiveChangeGiver.h"

#include "payment/devices/ExecutiveChangeGiverDevice.h"

PaymentProtocol_ExecutiveChangeGiver::PaymentProtocol_ExecutiveChangeGiver(
    ExecutiveChangeGiverDevice &device, QObject *parent)
    : AbstractPaymentProtocol(Payment::ProtocolTypeExecutiveChangeGiver, parent)
    , m_device(device)
{
    qRegisterMetaType<Executive::RemoteSelection>("Executive::RemoteSelection");
    setObjectName(protocolString());
}

AbstractPaymentDevice *PaymentProtocol_ExecutiveChangeGiver::abstractDevice() const { return &m_device; }

bool PaymentProtocol_ExecutiveChangeGiver::isAlignmentEnabled() const { return false; }

int PaymentProtocol_ExecutiveChangeGiver::priceForLine(int) const
{
    refuseRequest(Q_FUNC_INFO);
    return 0;
}

bool PaymentProtocol_ExecutiveChangeGiver::requestAlignment()
{
    refuseRequest(Q_FUNC_INFO);
    return false;
}

void PaymentProtocol_ExecutiveChangeGiver::setExecutiveLines(QList<int>) { refuseRequest(Q_FUNC_INFO); }

bool PaymentProtocol_ExecutiveChangeGiver::sendVendRequest(int, int, int, int)
{
    refuseRequest(Q_FUNC_INFO);
    return false;
}

void PaymentProtocol_ExecutiveChangeGiver::abortPendingVend() { refuseRequest(Q_FUNC_INFO); }

void PaymentProtocol_ExecutiveChangeGiver::setIsHiProtocolEnabled(bool enabled) { m_hiProtocolEnabled = enabled; }

void PaymentProtocol_ExecutiveChangeGiver::onManagerSwitchToHiRequest() { refuseRequest(Q_FUNC_INFO); }

void PaymentProtocol_ExecutiveChangeGiver::onDeliverySuccessDelayed() { refuseRequest(Q_FUNC_INFO); }

void PaymentProtocol_ExecutiveChangeGiver::onDeliveryFinished(bool) { refuseRequest(Q_FUNC_INFO); }

void PaymentProtocol_ExecutiveChangeGiver::onExitHiProtocol() { refuseRequest(Q_FUNC_INFO); }
