#include "vsp/VSPProtocolProperties.h"

#include <QCoreApplication>

VSPProtocolProperties *VSPProtocolProperties::instance()
{
    static VSPProtocolProperties *s_instance = new VSPProtocolProperties();
    return s_instance;
}

#define ZT_VSP_STATUS_TEXT(text)                                                                                       \
    QCoreApplication::translate(                                                                                       \
        "VSPProtocolProperties", text, "VSPProtocol (Cup Signal, QR Code Payment System, Tivra) status")

QString VSPProtocolProperties::statusString(Status status)
{
    switch (status) {
    case Running:
        return ZT_VSP_STATUS_TEXT("Running");
    case PaymentMustBeDisabled:
        return ZT_VSP_STATUS_TEXT("Not running: payment must be disabled");
    case ModemNotConnected:
        return ZT_VSP_STATUS_TEXT("Not running: modem not connected");
    case BluetoothNotAvailable:
        return ZT_VSP_STATUS_TEXT("Not running: bluetooth is not available");
    case SerialNotAvailableInTechnicalMenu:
        return ZT_VSP_STATUS_TEXT("Not running: serial is not available in technical menu");
    default:
        return ZT_VSP_STATUS_TEXT("Not running");
    }
}

VSPProtocolProperties::VSPProtocolProperties()
    : m_pQrcodePS(new QRCodePSProperties())
    , m_pTivra(new TivraProperties())
{
}

VSPProtocolProperties::~VSPProtocolProperties()
{
    delete m_pQrcodePS;
    delete m_pTivra;
}

namespace _private {

Properties::Properties(QObject *parent)
    : QObject(parent)
{
}

void Properties::setStatus(VSPProtocolProperties::Status status)
{
    if (status == m_status)
        return;
    bool const wasRunning = active();
    m_status = status;
    emit statusChanged();
    if (wasRunning != active())
        emit activeChanged();
}

} // namespace _private
