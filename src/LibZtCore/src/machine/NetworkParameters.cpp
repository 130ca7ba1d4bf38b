/*
 * Stores the settings of one interface and tells listeners about changes. Each setter compares
 * first, so a listener that writes back the same value ends the exchange instead of looping, and
 * stores before it emits, so a slot reads the new value.
 */
#include "machine/NetworkParameters.h"

NetworkParameters::NetworkParameters(QObject *parent)
    : QObject(parent)
{
}

void NetworkParameters::setIpAddress(QString const &value)
{
    if (m_ipAddress == value)
        return;
    m_ipAddress = value;
    emit ipAddressChanged();
}

void NetworkParameters::setMaskIpAddress(QString const &value)
{
    if (m_maskIpAddress == value)
        return;
    m_maskIpAddress = value;
    emit maskIpAddressChanged();
}

void NetworkParameters::setGatewayIpAddress(QString const &value)
{
    if (m_gatewayIpAddress == value)
        return;
    m_gatewayIpAddress = value;
    emit gatewayIpAddressChanged();
}

void NetworkParameters::setDNSIpAddress(QString const &value)
{
    if (m_dnsIpAddress == value)
        return;
    m_dnsIpAddress = value;
    emit dnsIpAddressChanged();
}

void NetworkParameters::setMacAddress(QString const &value)
{
    if (m_macAddress == value)
        return;
    m_macAddress = value;
    emit macAddressChanged();
}

void NetworkParameters::setIsDHCP(bool value)
{
    if (m_isDHCP == value)
        return;
    m_isDHCP = value;
    emit isDHCPChanged();
}

void NetworkParameters::setIsActive(bool value)
{
    if (m_isActive == value)
        return;
    m_isActive = value;
    emit isActiveChanged();
}

// A null pointer or the object itself changes nothing and emits nothing.
void NetworkParameters::copy(NetworkParameters *other)
{
    if (!other || other == this)
        return;
    // Both flags are compared and stored before either signal goes out, so a slot on
    // isActiveChanged never sees the new isActive with the old isDHCP. The addresses follow one by
    // one, so that slot still reads the old ones.
    bool const activeChanged = m_isActive != other->m_isActive;
    bool const dhcpChanged = m_isDHCP != other->m_isDHCP;
    m_isActive = other->m_isActive;
    m_isDHCP = other->m_isDHCP;
    if (activeChanged)
        emit isActiveChanged();
    if (dhcpChanged)
        emit isDHCPChanged();
    setIpAddress(other->m_ipAddress);
    setMaskIpAddress(other->m_maskIpAddress);
    setGatewayIpAddress(other->m_gatewayIpAddress);
    setDNSIpAddress(other->m_dnsIpAddress);
    setMacAddress(other->m_macAddress);
}
