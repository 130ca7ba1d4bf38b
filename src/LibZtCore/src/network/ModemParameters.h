#pragma once

#include "ztcore_export.h"

#include <QString>

// The SIM PIN and dial-up credentials of the 3G/4G modem.
class ZTCORE_EXPORT ModemParameters
{
public:
    QString pin() const { return m_pin; }
    QString user() const { return m_user; }
    QString password() const { return m_password; }
    void setPin(QString const &value) { m_pin = value; }
    void setUser(QString const &value) { m_user = value; }
    void setPassword(QString const &value) { m_password = value; }

private:
    QString m_pin;
    QString m_user;
    QString m_password;
};
