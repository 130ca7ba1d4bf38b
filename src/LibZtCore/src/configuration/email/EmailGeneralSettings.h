#pragma once

#include "configuration/email/Recipient.h"
#include "ztcore_export.h"

#include <QList>
#include <QObject>
#include <QString>

// The e-mail reports' switch, server preset and recipients (kept per configuration), and the SMTP server and
// sender (kept in the machine database).
class ZTCORE_EXPORT EmailGeneralSettings : public QObject
{
    Q_OBJECT

public:
    enum PresetID
    {
        PresetCustom = 0,
        PresetGmail = 1,
        PresetYahoo = 2
    };
    Q_ENUM(PresetID)

    using QObject::QObject;
    ~EmailGeneralSettings() override;

    bool isEmailActive() const { return m_isEmailActive; }
    void setIsEmailActive(bool active) { m_isEmailActive = active; }
    PresetID preset() const { return m_preset; }
    void setPreset(PresetID preset) { m_preset = preset; }
    QList<Recipient *> recipients() const { return m_recipients; }
    // Takes the recipients over as the list and as its initial state; the previous ones are deleted.
    void initRecipientList(QList<Recipient *> const &recipients);

    QString senderAddress() const { return m_senderAddress; }
    QString smtpAddress() const { return m_smtpAddress; }
    int smtpPort() const { return m_smtpPort; }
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

signals:
    // Whether e-mails are sent changed; the e-mail service re-wires itself on it.
    void isEmailActiveChanged();

private:
    bool m_isEmailActive = false;
    PresetID m_preset = PresetCustom;
    QList<Recipient *> m_recipients;
    QString m_senderAddress;
    QString m_smtpAddress;
    int m_smtpPort = 25;
    bool m_isAuthRequested = false;
    QString m_smtpUser;
    QString m_smtpPassword;
    bool m_isSMTPSecure = false;
};
