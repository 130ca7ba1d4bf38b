/*
 * Keeps the mail server's address, port, sender and login as independent values. The setters
 * neither check nor announce a change, so new values reach only the code that reads the getters
 * afterwards.
 */
#pragma once

#include "ztcore_export.h"

#include <QString>

// The SMTP server of the e-mail reports.
class ZTCORE_EXPORT EmailGeneralSettings
{
public:
    QString senderAddress() const { return m_senderAddress; }
    QString smtpAddress() const { return m_smtpAddress; }
    int smtpPort() const { return m_smtpPort; }
    // User and password are kept whatever this flag says, so a reader has to test it before using
    // them.
    bool isAuthRequested() const { return m_isAuthRequested; }
    QString smtpUser() const { return m_smtpUser; }
    QString smtpPassword() const { return m_smtpPassword; }
    bool isSMTPSecure() const { return m_isSMTPSecure; }

    void setSenderAddress(QString const &value) { m_senderAddress = value; }
    void setSmtpAddress(QString const &value) { m_smtpAddress = value; }
    void setSmtpPort(int value) { m_smtpPort = value; }
    void setIsAuthRequested(bool value) { m_isAuthRequested = value; }
    void setSmtpUser(QString const &value) { m_smtpUser = value; }
    void setSmtpPassword(QString const &value) { m_smtpPassword = value; }
    void setIsSMTPSecure(bool value) { m_isSMTPSecure = value; }

private:
    QString m_senderAddress;
    QString m_smtpAddress;
    // 25 is the standard SMTP port. setIsSMTPSecure() does not change it, so a server that takes
    // secure connections on another port needs setSmtpPort() too.
    int m_smtpPort = 25;
    bool m_isAuthRequested = false;
    QString m_smtpUser;
    QString m_smtpPassword;
    bool m_isSMTPSecure = false;
};
