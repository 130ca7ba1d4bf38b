#pragma once

#include "machine/AccessPoint.h"
#include "machine/NetworkParameters.h"
#include "ztcore_export.h"

// The settings of the Wi-Fi interface: the IP part plus the network to join and its security. pass is the key
// (WEP key, WPA pass phrase or the enterprise account's password) and is never logged.
class ZTCORE_EXPORT WifiParameters : public NetworkParameters
{
    Q_OBJECT
    Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY usernameChanged)
    Q_PROPERTY(QString SSID READ SSID WRITE setSSID NOTIFY SSIDChanged)
    Q_PROPERTY(QString pass READ pass WRITE setPass NOTIFY passChanged)
    Q_PROPERTY(AccessPoint::EncryptionMethod encryptionMethod READ encryptionMethod WRITE setEncryptionMethod NOTIFY
            encryptionMethodChanged)
    Q_PROPERTY(AccessPoint::Authentication authentication READ authentication WRITE setAuthentication NOTIFY
            authenticationChanged)
    Q_PROPERTY(AccessPoint::InnerAuthentication innerAuthentication READ innerAuthentication WRITE
            setInnerAuthentication NOTIFY innerAuthenticationChanged)

public:
    explicit WifiParameters(QObject *parent = nullptr);

    QString username() const { return m_username; }
    QString SSID() const { return m_ssid; }
    QString pass() const { return m_pass; }
    AccessPoint::EncryptionMethod encryptionMethod() const { return m_encryptionMethod; }
    AccessPoint::Authentication authentication() const { return m_authentication; }
    AccessPoint::InnerAuthentication innerAuthentication() const { return m_innerAuthentication; }

    // Each setter emits its change signal only when the value changes.
    void setUsername(QString const &value);
    void setSSID(QString const &value);
    void setPass(QString const &value);
    void setEncryptionMethod(AccessPoint::EncryptionMethod value);
    void setAuthentication(AccessPoint::Authentication value);
    void setInnerAuthentication(AccessPoint::InnerAuthentication value);

    // Takes every value of other: the Wi-Fi values first, then the IP part (NetworkParameters::copy).
    void copy(WifiParameters *other);

    Q_INVOKABLE QString encryptionMethodToString() const;
    Q_INVOKABLE QString authenticationToString() const;
    Q_INVOKABLE QString innerAuthenticationToString() const;

signals:
    void usernameChanged();
    void SSIDChanged();
    void passChanged();
    void encryptionMethodChanged();
    void authenticationChanged();
    void innerAuthenticationChanged();

private:
    QString m_username;
    QString m_ssid;
    QString m_pass;
    AccessPoint::EncryptionMethod m_encryptionMethod = AccessPoint::None;
    AccessPoint::Authentication m_authentication = AccessPoint::PEAP;
    AccessPoint::InnerAuthentication m_innerAuthentication = AccessPoint::MSCHAPV2;
};
