/*
 * Adds the network name, login and security kinds to the general interface settings. Its own
 * setters store silently; a change is signalled only by the inherited setIsActive().
 */
#pragma once

#include "network/NetworkParameters.h"
#include "ztcore_export.h"

// The settings of the Wi-Fi interface; the access point's encryption and authentication kinds are
// stored as their enumeration values.
class ZTCORE_EXPORT WifiParameters : public NetworkParameters
{
    Q_OBJECT

public:
    using NetworkParameters::NetworkParameters;

    QString SSID() const { return m_ssid; }
    QString pass() const { return m_pass; }
    QString username() const { return m_username; }
    int encryptionMethod() const { return m_encryptionMethod; }
    int authentication() const { return m_authentication; }
    int innerAuthentication() const { return m_innerAuthentication; }

    void setSSID(QString const &value) { m_ssid = value; }
    void setPass(QString const &value) { m_pass = value; }
    void setUsername(QString const &value) { m_username = value; }
    void setEncryptionMethod(int value) { m_encryptionMethod = value; }
    void setAuthentication(int value) { m_authentication = value; }
    void setInnerAuthentication(int value) { m_innerAuthentication = value; }

private:
    // NetworkManager::setWifiParameters() copies these members one by one, so a new one has to be
    // added there too or its value is lost when settings are applied.
    QString m_ssid;
    QString m_pass;
    QString m_username;
    // Kept as a plain int, so the setter takes any number without checking that it names a known
    // kind.
    int m_encryptionMethod = 0;
    int m_authentication = 0;
    int m_innerAuthentication = 0;
};
