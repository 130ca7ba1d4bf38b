/*
 * Collects addresses and parts and writes them out as one multipart/mixed message. toByteArray()
 * puts the headers first, then each part's own text behind a boundary line, and a closing boundary
 * last. The Message-ID and boundary are made once in the constructor, so repeated writings reuse
 * them.
 */
#include "MimeMessage.h"

#include "EmailAddress.h"
#include "MimePart.h"

#include <QLocale>
#include <QUuid>

namespace mimemessage {
QByteArray addressList(const QList<EmailAddress *> &addresses)
{
    QByteArray result;
    for (const EmailAddress *address : addresses) {
        // Puts each address on its own line; the blank after the line break marks that line as a
        // continuation of the same header.
        if (!result.isEmpty())
            result += ",\r\n ";
        result += address->toHeaderValue();
    }
    return result;
}

// RFC 5322 date, in English whatever the locale.
QByteArray rfcDate(const QDateTime &date)
{
    const QLocale c = QLocale::c();
    const int offset = date.offsetFromUtc();
    // The absolute offset is split so that the sign is printed once: -12600 seconds gives 210
    // minutes and the zone -0330.
    const int minutes = (offset < 0 ? -offset : offset) / 60;
    const QString zone = QString::asprintf("%c%02d%02d", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return (c.toString(date, QStringLiteral("ddd, d MMM yyyy HH:mm:ss ")) + zone).toLatin1();
}
} // namespace mimemessage

MimeMessage::MimeMessage(bool autoDelete)
    : m_autoDelete(autoDelete)
    , m_date(QDateTime::currentDateTime())
{
    const QByteArray unique = QUuid::createUuid().toRfc4122().toHex();
    m_messageId = "<" + unique + "@zt.local>";
    // Neither base64 nor quoted-printable output can hold "=_", so the boundary cannot turn up
    // inside a body encoded that way.
    m_boundary = "=_zt_" + unique;
}

MimeMessage::~MimeMessage()
{
    if (!m_autoDelete)
        return;
    delete m_pSender;
    qDeleteAll(m_to);
    qDeleteAll(m_cc);
    qDeleteAll(m_bcc);
    qDeleteAll(m_parts);
}

void MimeMessage::setSender(EmailAddress *sender)
{
    // Setting the same sender again must not delete it, as the pointer stays in use.
    if (m_autoDelete && m_pSender != sender)
        delete m_pSender;
    m_pSender = sender;
}

void MimeMessage::addRecipient(EmailAddress *recipient, RecipientType type)
{
    if (!recipient)
        return;
    switch (type) {
    case To:
        m_to.append(recipient);
        break;
    case Cc:
        m_cc.append(recipient);
        break;
    case Bcc:
        m_bcc.append(recipient);
        break;
    }
}

void MimeMessage::addPart(MimePart *part)
{
    if (part)
        m_parts.append(part);
}

const QList<EmailAddress *> &MimeMessage::getRecipients(RecipientType type) const
{
    switch (type) {
    case Cc:
        return m_cc;
    case Bcc:
        return m_bcc;
    case To:
        break;
    }
    return m_to;
}

QByteArray MimeMessage::toByteArray() const
{
    QByteArray out;
    if (m_pSender)
        out += "From: " + m_pSender->toHeaderValue() + "\r\n";
    if (!m_to.isEmpty())
        out += "To: " + mimemessage::addressList(m_to) + "\r\n";
    if (!m_cc.isEmpty())
        out += "Cc: " + mimemessage::addressList(m_cc) + "\r\n";
    // 9 is the length of "Subject: ", which shares the first line with the text.
    out += "Subject: " + MimePart::encodeHeaderText(m_subject, 9) + "\r\n";
    out += "Date: " + mimemessage::rfcDate(m_date.isValid() ? m_date : QDateTime::currentDateTime()) + "\r\n";
    out += "Message-ID: " + m_messageId + "\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: multipart/mixed; boundary=\"" + m_boundary + "\"\r\n\r\n";
    for (const MimePart *part : m_parts)
        out += "--" + m_boundary + "\r\n" + part->toString();
    out += "--" + m_boundary + "--\r\n";
    return out;
}

QString MimeMessage::toString() const { return QString::fromUtf8(toByteArray()); }
