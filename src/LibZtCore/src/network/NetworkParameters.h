/*
 * Stores one interface's addresses, DHCP flag and on/off state, taking address strings as given
 * without parsing them. Only the on/off state announces a change; the other values have to be read
 * again by whoever uses them.
 */
#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>

// The settings of one network interface.
class ZTCORE_EXPORT NetworkParameters : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    QString ipAddress() const { return m_ipAddress; }
    QString maskIpAddress() const { return m_maskIpAddress; }
    QString gatewayIpAddress() const { return m_gatewayIpAddress; }
    QString dnsIpAddress() const { return m_dnsIpAddress; }
    bool isDHCP() const { return m_isDHCP; }
    bool isActive() const { return m_isActive; }

    void setIpAddress(QString const &value) { m_ipAddress = value; }
    void setMaskIpAddress(QString const &value) { m_maskIpAddress = value; }
    void setGatewayIpAddress(QString const &value) { m_gatewayIpAddress = value; }
    void setDNSIpAddress(QString const &value) { m_dnsIpAddress = value; }
    void setIsDHCP(bool value) { m_isDHCP = value; }
    void setIsActive(bool value)
    {
        if (m_isActive == value)
            return;
        // Set before the signal so that a slot calling isActive() gets the new state.
        m_isActive = value;
        emit isActiveChanged();
    }

signals:
    // The interface was switched on or off.
    void isActiveChanged();

private:
    QString m_ipAddress;
    QString m_maskIpAddress;
    QString m_gatewayIpAddress;
    QString m_dnsIpAddress;
    // A new object has DHCP on and the interface off. Setting an address does not clear this flag,
    // so a static setup also needs setIsDHCP(false).
    bool m_isDHCP = true;
    bool m_isActive = false;
};
