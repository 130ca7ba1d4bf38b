#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>

// The user settings of the 3G/4G modem: switch, SIM PIN, access point with its credentials, roaming.
class ZTCORE_EXPORT ModemParameters : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isEnabled READ isEnabled WRITE setIsEnabled NOTIFY isEnabledChanged)
    Q_PROPERTY(QString pin READ pin WRITE setPin NOTIFY pinChanged)
    Q_PROPERTY(QString apn READ apn WRITE setApn NOTIFY apnChanged)
    Q_PROPERTY(QString user READ user WRITE setUser NOTIFY userChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(bool roaming READ roaming WRITE setRoaming NOTIFY roamingChanged)

public:
    explicit ModemParameters(QObject *parent = nullptr);

    // The access point name of the build, before any is stored.
    static QString defaultApn();

    bool isEnabled() const { return m_enabled; }
    QString pin() const { return m_pin; }
    QString apn() const { return m_apn; }
    QString user() const { return m_user; }
    QString password() const { return m_password; }
    bool roaming() const { return m_roaming; }

    void setIsEnabled(bool value);
    void setPin(QString const &value);
    void setApn(QString const &value);
    void setUser(QString const &value);
    void setPassword(QString const &value);
    void setRoaming(bool value);

    // The values that reach the modem and the link files. The setters take anything (QML binds them); this check
    // is what the modem manager asks before it saves or applies them.
    bool checkValues() const;
    // Empty, or 4 to 8 decimal digits.
    static bool isValidPin(QString const &pin);
    // Letters, digits, "." and "-" only.
    static bool isValidApn(QString const &apn);
    // A user or password: no quotes, backslashes or control characters.
    static bool isValidCredential(QString const &text);

signals:
    void isEnabledChanged();
    void pinChanged();
    void apnChanged();
    void userChanged();
    void passwordChanged();
    void roamingChanged();

private:
    bool m_enabled = false;
    QString m_pin;
    QString m_apn;
    QString m_user;
    QString m_password;
    bool m_roaming = false;
};
