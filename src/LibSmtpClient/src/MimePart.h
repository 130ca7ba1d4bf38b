#pragma once

#include "ztsmtpclient_export.h"

#include <QByteArray>
#include <QString>

// One part of a MIME message: its headers and its encoded content.
class ZTSMTPCLIENT_EXPORT MimePart
{
public:
    enum Encoding
    {
        Encoding7Bit = 0,
        EncodingBase64 = 1,
        EncodingQuotedPrintable = 2
    };

    MimePart();
    virtual ~MimePart();
    MimePart(const MimePart &) = delete;
    MimePart &operator=(const MimePart &) = delete;

    void setContent(const QByteArray &content) { m_content = content; }
    QByteArray getContent() const { return m_content; }
    void setContentType(const QByteArray &contentType) { m_contentType = contentType; }
    QByteArray getContentType() const { return m_contentType; }
    void setCharset(const QByteArray &charset) { m_charset = charset; }
    void setEncoding(Encoding encoding) { m_encoding = encoding; }
    Encoding getEncoding() const { return m_encoding; }
    void setContentName(const QString &name) { m_contentName = name; }
    QString getContentName() const { return m_contentName; }
    void setDisposition(const QByteArray &disposition) { m_disposition = disposition; }

    // Headers and encoded body, lines ending in CRLF.
    QByteArray toString() const;

    // Header helpers: text as it is, or as UTF-8 encoded words when it is not printable ASCII. Plain text that
    // would make the header line (prefixLength characters before it) longer than 78 is folded at its blanks; a
    // word that would still leave a line longer than 998, the limit of a line, makes it encoded words.
    static QByteArray encodeHeaderText(const QString &text, int prefixLength = 0);
    // A display name: a quoted string, or encoded words.
    static QByteArray encodeHeaderPhrase(const QString &text);
    static QByteArray toBase64Lines(const QByteArray &data);
    static QByteArray toQuotedPrintable(const QByteArray &data);

protected:
    // Subclasses fill the content just before it is encoded (a file is read then).
    virtual void prepare() const { }

    mutable QByteArray m_content;

private:
    QByteArray m_contentType { "application/octet-stream" };
    QByteArray m_charset;
    QByteArray m_disposition;
    QString m_contentName;
    Encoding m_encoding { EncodingBase64 };
};
