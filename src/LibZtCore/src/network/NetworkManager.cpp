/*
 * Keeps the network settings, firewall flag, link state and scan results in memory. New settings
 * arrive as heap objects, are copied into the manager's own members and then deleted, so the
 * pointers handed out by the parameter getters keep pointing at the current settings. Link state
 * and signal level are pushed in through setters, and a scan copies a preset answer into the
 * visible list.
 */
#include "network/NetworkManager.h"

#include "LogFormatter.h"

namespace {

// Copies field by field because a QObject cannot be assigned. setIsActive() runs first and may
// emit isActiveChanged(), so a directly connected slot still reads the old addresses.
void copyParameters(NetworkParameters const &from, NetworkParameters &to)
{
    to.setIsActive(from.isActive());
    to.setIsDHCP(from.isDHCP());
    to.setIpAddress(from.ipAddress());
    to.setMaskIpAddress(from.maskIpAddress());
    to.setGatewayIpAddress(from.gatewayIpAddress());
    to.setDNSIpAddress(from.dnsIpAddress());
}

} // namespace

// Takes ownership of a non-null argument: it must come from new and must not be the pointer
// ethernetParameters() returns, which is a member. Null returns false and leaves the settings as
// they were.
bool NetworkManager::setEthernetParameters(NetworkParameters *parameters, bool)
{
    if (!parameters)
        return false;
    copyParameters(*parameters, m_ethernet);
    delete parameters;
    return true;
}

bool NetworkManager::setWifiParameters(WifiParameters *parameters, bool)
{
    if (!parameters)
        return false;
    copyParameters(*parameters, m_wifi);
    // copyParameters() covers only the fields of NetworkParameters, so a field added to
    // WifiParameters needs its own line here.
    m_wifi.setSSID(parameters->SSID());
    m_wifi.setPass(parameters->pass());
    m_wifi.setUsername(parameters->username());
    m_wifi.setEncryptionMethod(parameters->encryptionMethod());
    m_wifi.setAuthentication(parameters->authentication());
    m_wifi.setInnerAuthentication(parameters->innerAuthentication());
    delete parameters;
    return true;
}

bool NetworkManager::enableFirewall(bool enable)
{
    m_firewallIsActive = enable;
    return true;
}

bool NetworkManager::scanWifiNetworks()
{
    // A failed scan leaves the access points of the last successful one in place.
    if (!m_canScan)
        return false;
    m_accessPoints = m_scanAnswer;
    return true;
}

void NetworkManager::setWifiScanAnswer(bool canScan, QList<WifiAccessPoint> const &accessPoints)
{
    m_canScan = canScan;
    m_scanAnswer = accessPoints;
}

NetworkManager::SignalStrength NetworkManager::wifiSignalStrength() const
{
    // For example, -70 fails this test but reaches -75, giving Medium, while -76 gives Low.
    if (m_wifiSignalStrengthdBm >= -65)
        return High;
    return m_wifiSignalStrengthdBm >= -75 ? Medium : Low;
}

void NetworkManager::setWifiConnectionStatus(ConnectionStatus status)
{
    if (m_wifiConnectionStatus == status)
        return;
    m_wifiConnectionStatus = status;
    emit wifiConnectionStatusChanged();
}

void NetworkManager::setWifiSignalStrength(int dBm)
{
    if (m_wifiSignalStrengthdBm == dBm)
        return;
    m_wifiSignalStrengthdBm = dBm;
    // Serves both the dBm and the strength property, so a step from -60 to -62 is signalled
    // although both are High.
    emit wifiSignalStrengthChanged();
}

void NetworkManager::onSafetySwitchChanged(bool enable)
{
    // The interfaces are brought up and down by the board build's network handling; this build only notes it.
    LogFormatter(LogLevel::Debug).log(Log::Network) << Q_FUNC_INFO << (enable ? "true" : "false");
}
