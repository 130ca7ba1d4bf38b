#pragma once

#include "ztcore_export.h"

#include <QString>

// The SIM PIN and dial-up credentials of the 3G/4G modem.
class ZTCORE_EXPORT ModemParameters
{
public:
    // The modem is switched on in its settings.
    bool isEnabled() const { return m_enabled; }
    void setIsEnabled(bool value) { m_enabled = value; }
    QString apn() const { return m_apn; }
    void setApn(QString const &value) { m_apn = value; }
    bool roaming() const { return m_roaming; }
    void setRoaming(bool value) { m_roaming = value; }
    QString pin() const { return m_pin; }
    QString user() const { return m_user; }
    QString password() const { return m_password; }
    void setPin(QString const &value) { m_pin = value; }
    void setUser(QString const &value) { m_user = value; }
    void setPassword(QString const &value) { m_password = value; }

private:
    bool m_enabled = false;
    QString m_apn;
    bool m_roaming = false;
    QString m_pin;
    QString m_user;
    QString m_password;
};
