#include "machine/WifiParameters.h"

WifiParameters::WifiParameters(QObject *parent)
    : NetworkParameters(parent)
{
}

void WifiParameters::setUsername(QString const &value)
{
    if (m_username == value)
        return;
    m_username = value;
    emit usernameChanged();
}

void WifiParameters::setSSID(QString const &value)
{
    if (m_ssid == value)
        return;
    m_ssid = value;
    emit SSIDChanged();
}

void WifiParameters::setPass(QString const &value)
{
    if (m_pass == value)
        return;
    m_pass = value;
    emit passChanged();
}

void WifiParameters::setEncryptionMethod(AccessPoint::EncryptionMethod value)
{
    if (m_encryptionMethod == value)
        return;
    m_encryptionMethod = value;
    emit encryptionMethodChanged();
}

void WifiParameters::setAuthentication(AccessPoint::Authentication value)
{
    if (m_authentication == value)
        return;
    m_authentication = value;
    emit authenticationChanged();
}

void WifiParameters::setInnerAuthentication(AccessPoint::InnerAuthentication value)
{
    if (m_innerAuthentication == value)
        return;
    m_innerAuthentication = value;
    emit innerAuthenticationChanged();
}

void WifiParameters::copy(WifiParameters *other)
{
    if (!other || other == this)
        return;
    setSSID(other->m_ssid);
    setPass(other->m_pass);
    setUsername(other->m_username);
    bool const encryptionChanged = m_encryptionMethod != other->m_encryptionMethod;
    bool const authChanged = m_authentication != other->m_authentication;
    bool const innerChanged = m_innerAuthentication != other->m_innerAuthentication;
    m_encryptionMethod = other->m_encryptionMethod;
    m_authentication = other->m_authentication;
    m_innerAuthentication = other->m_innerAuthentication;
    if (encryptionChanged)
        emit encryptionMethodChanged();
    if (authChanged)
        emit authenticationChanged();
    if (innerChanged)
        emit innerAuthenticationChanged();
    NetworkParameters::copy(other);
}

QString WifiParameters::encryptionMethodToString() const
{
    return AccessPoint::encryptionMethodToString(m_encryptionMethod);
}

QString WifiParameters::authenticationToString() const { return AccessPoint::authenticationToString(m_authentication); }

QString WifiParameters::innerAuthenticationToString() const
{
    return AccessPoint::innerAuthenticationToString(m_innerAuthentication);
}
