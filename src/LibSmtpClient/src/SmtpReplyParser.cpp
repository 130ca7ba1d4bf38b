/*
 * Collects bytes until a line is whole, and lines until one closes the reply. What is unfinished
 * stays in m_buffer and m_pendingLines between calls, so a reply may be spread over many appends.
 */
#include "SmtpReplyParser.h"

void SmtpReplyParser::clear()
{
    m_buffer.clear();
    m_pendingLines.clear();
    m_pendingCode = 0;
    m_error.clear();
}

SmtpReplyParser::Result SmtpReplyParser::malformed(const QString &error)
{
    m_error = error;
    return ResultMalformed;
}

QString SmtpReplyParser::text() const
{
    return QString::number(m_code) + QLatin1Char(' ') + m_lines.join(QLatin1Char('\n'));
}

SmtpReplyParser::Result SmtpReplyParser::takeReply()
{
    // An error holds until clear(), as the place where the next reply begins is no longer known.
    if (!m_error.isEmpty())
        return ResultMalformed;
    for (;;) {
        const int end = m_buffer.indexOf('\n');
        // The same verdict whether the long line arrived whole or in pieces.
        if ((end < 0 && m_buffer.size() > kMaxLineLength) || end > kMaxLineLength)
            return malformed(QStringLiteral("Reply line too long"));
        if (end < 0)
            return ResultIncomplete;
        QByteArray line = m_buffer.left(end);
        m_buffer.remove(0, end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        bool ok = false;
        const int code = line.left(3).toInt(&ok);
        if (line.size() < 3 || !ok || code < 100 || code > 599 || !QChar::fromLatin1(line[0]).isDigit()
            || (line.size() > 3 && line[3] != ' ' && line[3] != '-'))
            return malformed(QStringLiteral("Malformed reply: %1").arg(QString::fromLatin1(line.left(200))));
        // "250-a" followed by "550 b" is no valid reply.
        if (!m_pendingLines.isEmpty() && code != m_pendingCode)
            return malformed(QStringLiteral("Malformed reply: code changed within a reply"));
        m_pendingCode = code;
        m_pendingLines.append(QString::fromUtf8(line.mid(4)));
        // A blank after the code, or the bare code, closes the reply: "250-a", "250 b" give the
        // lines "a" and "b". Bytes after it wait in m_buffer for the next call.
        if (line.size() == 3 || line[3] == ' ') {
            m_code = code;
            m_lines = m_pendingLines;
            m_pendingLines.clear();
            return ResultReply;
        }
    }
}
