#pragma once

#include "configuration/email/Recipient.h"
#include "ztcore_export.h"

#include <QList>
#include <QObject>
#include <QQmlListProperty>
#include <QString>
#include <QStringList>

// The e-mail reports' switch, server preset and recipients (kept per configuration), and the SMTP server and
// sender (kept in the machine database).
class ZTCORE_EXPORT EmailGeneralSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isEmailActive READ isEmailActive WRITE setIsEmailActive NOTIFY isEmailActiveChanged)
    Q_PROPERTY(QString senderAddress READ senderAddress WRITE setSenderAddress NOTIFY senderAddressChanged)
    Q_PROPERTY(PresetID preset READ preset WRITE setPreset NOTIFY presetChanged)
    Q_PROPERTY(QString smtpAddress READ smtpAddress WRITE setSmtpAddress NOTIFY smtpAddressChanged)
    Q_PROPERTY(int smtpPort READ smtpPort WRITE setSmtpPort NOTIFY smtpPortChanged)
    Q_PROPERTY(bool isAuthRequested READ isAuthRequested WRITE setIsAuthRequested NOTIFY isAuthRequestedChanged)
    Q_PROPERTY(QString smtpUser READ smtpUser WRITE setSmtpUser NOTIFY smtpUserChanged)
    Q_PROPERTY(QString smtpPassword READ smtpPassword WRITE setSmtpPassword NOTIFY smtpPasswordChanged)
    Q_PROPERTY(bool isSMTPSecure READ isSMTPSecure WRITE setIsSMTPSecure NOTIFY isSMTPSecureChanged)
    Q_PROPERTY(bool areRecipientsAsInit READ areRecipientsAsInit NOTIFY areRecipientsAsInitChanged)
    Q_PROPERTY(QStringList presetList READ presetList CONSTANT)
    Q_PROPERTY(QQmlListProperty<Recipient> recipients READ recipientsProperty NOTIFY recipientsChanged)

public:
    enum PresetID
    {
        PresetCustom = 0,
        PresetGmail = 1,
        PresetYahoo = 2
    };
    Q_ENUM(PresetID)

    // The values shown before the machine database has any of its own; it uses the same ones.
    static QString placeholderSenderAddress();
    static QString placeholderSmtpAddress();
    static QString placeholderSmtpUser();

    explicit EmailGeneralSettings(QObject *parent = nullptr);
    ~EmailGeneralSettings() override;

    // The current recipients, owned by this object.
    QList<Recipient *> recipients() const { return m_recipients; }
    QQmlListProperty<Recipient> recipientsProperty();
    QStringList presetList() const { return m_presetList; }
    // Takes the recipients over as the initial list and rebuilds the current one from copies of them.
    void initRecipientList(QList<Recipient *> const &recipients);

public slots:
    bool isEmailActive() const { return m_isEmailActive; }
    QString senderAddress() const { return m_senderAddress; }
    PresetID preset() const { return m_preset; }
    QString smtpAddress() const { return m_smtpAddress; }
    int smtpPort() const { return m_smtpPort; }
    bool isAuthRequested() const { return m_isAuthRequested; }
    QString smtpUser() const { return m_smtpUser; }
    QString smtpPassword() const { return m_smtpPassword; }
    bool isSMTPSecure() const { return m_isSMTPSecure; }
    bool areRecipientsAsInit() const { return m_areRecipientsAsInit; }
    QList<Recipient *> recipientList() const { return m_recipients; }

    void setIsEmailActive(bool active);
    void setSenderAddress(QString const &value);
    void setPreset(PresetID preset);
    void setSmtpAddress(QString const &value);
    void setSmtpPort(int value);
    void setIsAuthRequested(bool value);
    void setSmtpUser(QString const &value);
    void setSmtpPassword(QString const &value);
    void setIsSMTPSecure(bool value);

    bool isAValidEmailAddress(QString const &address) const;
    // An IP literal or a dotted host name.
    bool isAValidIPAddress(QString const &address) const;
    QString presetToString(PresetID preset) const;
    QString invalidSenderCharacters() const;
    bool isSenderDisplayedValid(QString const &sender) const;

    // Takes ownership; null adds an empty recipient, one already held is left where it is.
    void addRecipient(Recipient *recipient);
    // Only a recipient of the current list is removed and released.
    void removeRecipient(Recipient *recipient);
    void restoreRecipients();
    void checkRecipientList();
    // The message for the first recipient that cannot be saved; empty when all can.
    QString findInvalidRecipient() const;
    [[nodiscard]] bool saveAll();

signals:
    // Whether e-mails are sent changed; the e-mail service re-wires itself on it.
    void isEmailActiveChanged();
    void senderAddressChanged();
    void presetChanged();
    void smtpAddressChanged();
    void smtpPortChanged();
    void isAuthRequestedChanged();
    void smtpUserChanged();
    void smtpPasswordChanged();
    void isSMTPSecureChanged();
    void areRecipientsAsInitChanged();
    void recipientsChanged();

private:
    static void releaseAll(QList<Recipient *> &recipients);

    bool m_isEmailActive = false;
    QString m_senderAddress;
    PresetID m_preset = PresetCustom;
    QString m_smtpAddress;
    int m_smtpPort = 25;
    bool m_isAuthRequested = true;
    QString m_smtpUser;
    QString m_smtpPassword;
    bool m_isSMTPSecure = true;
    bool m_areRecipientsAsInit = true;
    QStringList m_presetList;
    QStringList m_invalidSenderCharacters;
    QList<Recipient *> m_recipients;
    QList<Recipient *> m_initialRecipients;
};
