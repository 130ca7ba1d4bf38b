#pragma once

#include "ztgui_export.h"

#include <QObject>
#include <QString>

class QRCodePSProperties;
class TivraProperties;

// The QML view of the payment systems reached over the remote-selection protocol. One per process, never
// deleted.
class ZTGUI_EXPORT VSPProtocolProperties : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QRCodePSProperties *qrcodePS READ qrcodePS CONSTANT)
    Q_PROPERTY(TivraProperties *tivra READ tivra CONSTANT)

public:
    using Status = int;
    static constexpr Status Running = 0;
    static constexpr Status NotRunning = 1;
    static constexpr Status PaymentMustBeDisabled = 2;
    static constexpr Status ModemNotConnected = 3;
    static constexpr Status BluetoothNotAvailable = 4;
    static constexpr Status SerialNotAvailableInTechnicalMenu = 5;

    static VSPProtocolProperties *instance();
    static QString statusString(Status status);

    QRCodePSProperties *qrcodePS() const { return m_pQrcodePS; }
    TivraProperties *tivra() const { return m_pTivra; }

signals:
    void activeChanged();

private:
    VSPProtocolProperties();
    ~VSPProtocolProperties() override;

    QRCodePSProperties *m_pQrcodePS;
    TivraProperties *m_pTivra;
};

namespace _private {

// One payment system's status: active exactly while it runs.
class ZTGUI_EXPORT Properties : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)

public:
    explicit Properties(QObject *parent = nullptr);

    bool active() const { return m_status == VSPProtocolProperties::Running; }
    QString status() const { return VSPProtocolProperties::statusString(m_status); }
    VSPProtocolProperties::Status statusCode() const { return m_status; }
    void setStatus(VSPProtocolProperties::Status status);

signals:
    void activeChanged();
    void statusChanged();

private:
    VSPProtocolProperties::Status m_status = VSPProtocolProperties::NotRunning;
};

} // namespace _private

class ZTGUI_EXPORT QRCodePSProperties : public _private::Properties
{
    Q_OBJECT

public:
    using Properties::Properties;
};

class ZTGUI_EXPORT TivraProperties : public _private::Properties
{
    Q_OBJECT

public:
    using Properties::Properties;
};
