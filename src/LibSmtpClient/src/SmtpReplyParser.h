#pragma once

#include "ztsmtpclient_export.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Cuts a server's bytes into replies ("250-..." lines up to the "250 ..." one), however they arrive.
class ZTSMTPCLIENT_EXPORT SmtpReplyParser
{
public:
    enum Result
    {
        ResultIncomplete,
        ResultReply,
        ResultMalformed
    };

    static constexpr int kMaxLineLength = 65536;

    void append(const QByteArray &bytes) { m_buffer += bytes; }
    void clear();
    // The next complete reply, if the bytes hold one; after ResultMalformed the parser stays malformed.
    Result takeReply();

    int code() const { return m_code; }
    QStringList lines() const { return m_lines; }
    // The reply as the client keeps it: code and text, lines joined by newlines.
    QString text() const;
    QString error() const { return m_error; }

private:
    Result malformed(const QString &error);

    QByteArray m_buffer;
    QStringList m_pendingLines;
    int m_pendingCode { 0 };
    int m_code { 0 };
    QStringList m_lines;
    QString m_error;
};
