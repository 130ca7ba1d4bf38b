#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>

// One wireless network found by a scan, with its security kind and signal figures. It also owns the security
// enumerations and their display texts, which the whole network side shares.
class ZTCORE_EXPORT AccessPoint : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(EncryptionMethod encryptionMethod READ encryptionMethod CONSTANT)
    Q_PROPERTY(Authentication authentication READ authentication CONSTANT)
    Q_PROPERTY(InnerAuthentication innerAuthentication READ innerAuthentication CONSTANT)
    Q_PROPERTY(QString username READ username CONSTANT)
    Q_PROPERTY(int rssi READ rssi CONSTANT)
    Q_PROPERTY(unsigned char quality READ quality CONSTANT)

public:
    // Fixed underlying type: a stored or QML-given number outside the range is still a valid value to refuse.
    enum EncryptionMethod : int
    {
        None = 0,
        WEP = 1,
        WPApersonal = 2,
        WPAenterprise = 3
    };
    Q_ENUM(EncryptionMethod)

    enum Authentication : int
    {
        PEAP = 0,
        LEAP = 1
    };
    Q_ENUM(Authentication)

    enum InnerAuthentication : int
    {
        MSCHAPV2 = 0,
        MD5 = 1,
        GTC = 2
    };
    Q_ENUM(InnerAuthentication)

    explicit AccessPoint(QObject *parent = nullptr);
    // The scan's form: the network's name, its security kind, the level (dBm) and the quality (percent).
    AccessPoint(
        QString name, EncryptionMethod encryptionMethod, int rssi, unsigned char quality, QObject *parent = nullptr);

    QString name() const { return m_name; }
    EncryptionMethod encryptionMethod() const { return m_encryptionMethod; }
    Authentication authentication() const { return m_authentication; }
    InnerAuthentication innerAuthentication() const { return m_innerAuthentication; }
    QString username() const { return m_username; }
    int rssi() const { return m_rssi; }
    unsigned char quality() const { return m_quality; }

    // Display texts, also the method names of the supplicant file; empty after a soft assertion for a value
    // outside its enumeration.
    static QString encryptionMethodToString(EncryptionMethod method);
    static QString authenticationToString(Authentication method);
    static QString innerAuthenticationToString(InnerAuthentication method);

    Q_INVOKABLE QString encryptionMethodToString() const { return encryptionMethodToString(m_encryptionMethod); }
    Q_INVOKABLE QString authenticationToString() const { return authenticationToString(m_authentication); }
    Q_INVOKABLE QString innerAuthenticationToString() const
    {
        return innerAuthenticationToString(m_innerAuthentication);
    }

private:
    QString m_name;
    EncryptionMethod m_encryptionMethod = None;
    Authentication m_authentication = PEAP;
    InnerAuthentication m_innerAuthentication = MSCHAPV2;
    QString m_username;
    int m_rssi = 0;
    unsigned char m_quality = 0;
};
