/*
 * Gives the software UART the payment log and reports the remote-selection hardware type; the rest
 * of its behaviour comes from UartInterfaceSoft.
 */
#include "payment/interface/PaymentInterfaceVspProtocol.h"

#include "HardwareInterface.h"
#include "Log.h"

PaymentInterfaceVspProtocol::PaymentInterfaceVspProtocol(
    QString name, RotatingLogFileConfiguration const &configuration, QObject *parent)
    : UartInterfaceSoft(std::move(name), QStringLiteral("payment.txt"), Log::Payment, configuration, parent)
{
}

int PaymentInterfaceVspProtocol::interfaceType() const { return HardwareInterface::TypeRemoteSelection; }
