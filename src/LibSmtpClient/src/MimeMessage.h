#pragma once

#include "ztsmtpclient_export.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

class EmailAddress;
class MimePart;

// A message of one or more parts (multipart/mixed), with its sender and recipients.
class ZTSMTPCLIENT_EXPORT MimeMessage
{
public:
    enum RecipientType
    {
        To = 0,
        Cc = 1,
        Bcc = 2
    };

    // With autoDelete the message owns the addresses and parts given to it.
    explicit MimeMessage(bool autoDelete = true);
    ~MimeMessage();
    MimeMessage(const MimeMessage &) = delete;
    MimeMessage &operator=(const MimeMessage &) = delete;

    void setSender(EmailAddress *sender);
    void addRecipient(EmailAddress *recipient, RecipientType type = To);
    void addTo(EmailAddress *recipient) { addRecipient(recipient, To); }
    void addCc(EmailAddress *recipient) { addRecipient(recipient, Cc); }
    void addBcc(EmailAddress *recipient) { addRecipient(recipient, Bcc); }
    void setSubject(const QString &subject) { m_subject = subject; }
    void addPart(MimePart *part);
    // The time the message was made, unless set, so every writing gives the same bytes.
    void setDate(const QDateTime &date) { m_date = date; }

    const EmailAddress *getSender() const { return m_pSender; }
    const QList<EmailAddress *> &getRecipients(RecipientType type = To) const;
    QString getSubject() const { return m_subject; }
    const QList<MimePart *> &getParts() const { return m_parts; }

    // The message as it is sent, before dot doubling; Bcc recipients are not in it.
    QString toString() const;
    QByteArray toByteArray() const;

private:
    bool m_autoDelete;
    EmailAddress *m_pSender { nullptr };
    QList<EmailAddress *> m_to;
    QList<EmailAddress *> m_cc;
    QList<EmailAddress *> m_bcc;
    QString m_subject;
    QList<MimePart *> m_parts;
    QDateTime m_date;
    QByteArray m_messageId;
    QByteArray m_boundary;
};
