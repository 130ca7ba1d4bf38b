#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>

// The settings of one IP interface (Ethernet, and the IP half of Wi-Fi). Addresses are dotted texts as typed or
// as the interfaces report them; the class does not check their form.
class ZTCORE_EXPORT NetworkParameters : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString ipAddress READ ipAddress WRITE setIpAddress NOTIFY ipAddressChanged)
    Q_PROPERTY(QString maskIpAddress READ maskIpAddress WRITE setMaskIpAddress NOTIFY maskIpAddressChanged)
    Q_PROPERTY(QString gatewayIpAddress READ gatewayIpAddress WRITE setGatewayIpAddress NOTIFY gatewayIpAddressChanged)
    Q_PROPERTY(QString dnsIpAddress READ dnsIpAddress WRITE setDNSIpAddress NOTIFY dnsIpAddressChanged)
    Q_PROPERTY(QString macAddress READ macAddress WRITE setMacAddress NOTIFY macAddressChanged)
    Q_PROPERTY(bool isDHCP READ isDHCP WRITE setIsDHCP NOTIFY isDHCPChanged)
    Q_PROPERTY(bool isActive READ isActive WRITE setIsActive NOTIFY isActiveChanged)

public:
    explicit NetworkParameters(QObject *parent = nullptr);

    QString ipAddress() const { return m_ipAddress; }
    QString maskIpAddress() const { return m_maskIpAddress; }
    QString gatewayIpAddress() const { return m_gatewayIpAddress; }
    QString dnsIpAddress() const { return m_dnsIpAddress; }
    QString macAddress() const { return m_macAddress; }
    bool isDHCP() const { return m_isDHCP; }
    bool isActive() const { return m_isActive; }

    // Each setter emits its change signal only when the value changes.
    void setIpAddress(QString const &value);
    void setMaskIpAddress(QString const &value);
    void setGatewayIpAddress(QString const &value);
    void setDNSIpAddress(QString const &value);
    void setMacAddress(QString const &value);
    void setIsDHCP(bool value);
    void setIsActive(bool value);

    // Takes the seven values of other, signalling each one that changed: isActive, isDHCP, then the addresses.
    void copy(NetworkParameters *other);

signals:
    void ipAddressChanged();
    void maskIpAddressChanged();
    void gatewayIpAddressChanged();
    void dnsIpAddressChanged();
    void macAddressChanged();
    void isDHCPChanged();
    void isActiveChanged();

private:
    QString m_ipAddress;
    QString m_maskIpAddress;
    QString m_gatewayIpAddress;
    QString m_dnsIpAddress;
    QString m_macAddress;
    bool m_isDHCP = true;
    bool m_isActive = false;
};
