/*
 * Turns a part's content and attributes into MIME text, and offers the header encoders that
 * addresses and subjects share. toString() calls prepare() first, so that a subclass can load its
 * content, then builds the headers and picks the body encoding. Header text in printable ASCII
 * stays readable, folded or quoted as needed; other text becomes base64 encoded words.
 */
#include "MimePart.h"

#include <QList>

namespace mimepart {
bool isPlainAscii(const QString &text)
{
    for (const QChar c : text) {
        // Control characters count as not plain, so a line break in a subject or name ends up
        // inside base64 instead of ending the header.
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

// UTF-8 encoded words of at most 75 characters, never splitting a character.
QByteArray encodedWords(const QString &text)
{
    QByteArray result;
    QByteArray chunk;
    const auto flush = [&]() {
        if (chunk.isEmpty())
            return;
        if (!result.isEmpty())
            result += "\r\n ";
        result += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (int i = 0; i < text.size(); ++i) {
        // A surrogate pair is converted as one unit, since half of it alone is no valid character.
        int length = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QByteArray piece = text.mid(i, length).toUtf8();
        i += length - 1;
        // 12 characters of frame leave 63 for base64, so 45 bytes.
        if (chunk.size() + piece.size() > 45)
            flush();
        chunk += piece;
    }
    flush();
    return result;
}

// The inside of a quoted parameter value: printable ASCII with its quotes escaped, encoded words otherwise.
QByteArray quotedParameter(const QString &text)
{
    if (!isPlainAscii(text))
        return encodedWords(text);
    QByteArray quoted = text.toLatin1();
    // Backslashes are doubled first; in the other order, those just put before the quotes would be
    // doubled too.
    quoted.replace('\\', "\\\\").replace('"', "\\\"");
    return quoted;
}
} // namespace mimepart

MimePart::MimePart() = default;
MimePart::~MimePart() = default;

QByteArray MimePart::encodeHeaderText(const QString &text, int prefixLength)
{
    if (!mimepart::isPlainAscii(text))
        return mimepart::encodedWords(text);
    const QByteArray plain = text.toLatin1();
    if (prefixLength + plain.size() <= 78)
        return plain;
    // Pieces of a run of blanks and the word after it: a fold goes before a piece, so no line is blanks only,
    // and unfolding (removing the CRLF) gives the text back.
    QList<QByteArray> pieces;
    int start = 0;
    for (int i = 1; i < plain.size(); ++i) {
        // Cuts at the first blank of each run: "ab  cd e" gives "ab", "  cd" and " e".
        if (plain.at(i) == ' ' && plain.at(i - 1) != ' ') {
            pieces.append(plain.mid(start, i - start));
            start = i;
        }
    }
    pieces.append(plain.mid(start));
    QByteArray result;
    int lineLength = prefixLength;
    for (int i = 0; i < pieces.size(); ++i) {
        const QByteArray &piece = pieces.at(i);
        if (i > 0 && lineLength + piece.size() > 78) {
            result += "\r\n";
            lineLength = 0;
        }
        result += piece;
        lineLength += piece.size();
        // A word cannot be folded, so one that takes its line past 998 characters, the limit for a
        // mail line, sends the whole text to encoded words, which can break inside it.
        if (lineLength > 998)
            return mimepart::encodedWords(text);
    }
    return result;
}

QByteArray MimePart::encodeHeaderPhrase(const QString &text)
{
    if (!mimepart::isPlainAscii(text))
        return mimepart::encodedWords(text);
    QByteArray quoted = text.toLatin1();
    quoted.replace('\\', "\\\\").replace('"', "\\\"");
    return "\"" + quoted + "\"";
}

QByteArray MimePart::toBase64Lines(const QByteArray &data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray result;
    // Room for the base64 and a CRLF per line: 100 encoded characters make two lines, 100 + 2 + 2
    // = 104 bytes.
    result.reserve(encoded.size() + encoded.size() / 76 * 2 + 2);
    for (int i = 0; i < encoded.size(); i += 76) {
        result.append(encoded.constData() + i, qMin(76, encoded.size() - i));
        result += "\r\n";
    }
    return result;
}

QByteArray MimePart::toQuotedPrintable(const QByteArray &data)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray result;
    int lineLength = 0;
    const auto append = [&](const QByteArray &token) {
        // A token moves to the next line whole, as a break inside "=3D" would spoil it. The limit
        // of 75 leaves room for the "=" of the soft break within 76 characters.
        if (lineLength + token.size() > 75) {
            result += "=\r\n";
            lineLength = 0;
        }
        result += token;
        lineLength += token.size();
    };
    for (int i = 0; i < data.size(); ++i) {
        const auto c = static_cast<unsigned char>(data.at(i));
        // The CR of a CRLF is dropped and the LF then writes both, so CRLF and bare LF input come
        // out alike; a lone CR becomes "=0D".
        if (c == '\r' && i + 1 < data.size() && data.at(i + 1) == '\n')
            continue;
        if (c == '\n') {
            result += "\r\n";
            lineLength = 0;
            continue;
        }
        const bool lineEnds = i + 1 >= data.size() || data.at(i + 1) == '\n' || data.at(i + 1) == '\r';
        // Blanks at a line's end may be stripped on the way, so a space there is written as "=20"
        // and a tab as "=09".
        const bool trailingSpace = (c == ' ' || c == '\t') && lineEnds;
        if (c == '=' || c < 0x20 || c > 0x7e || trailingSpace) {
            if (c == '\t' && !trailingSpace) {
                append(QByteArray(1, '\t'));
                continue;
            }
            const char token[] = { '=', hex[c >> 4], hex[c & 0x0f] };
            append(QByteArray(token, 3));
        } else {
            append(QByteArray(1, static_cast<char>(c)));
        }
    }
    // The boundary that follows has to start on a new line; empty data thus gives a single CRLF.
    if (!result.endsWith("\r\n"))
        result += "\r\n";
    return result;
}

QByteArray MimePart::toString() const
{
    prepare();
    QByteArray header = "Content-Type: " + m_contentType;
    if (!m_charset.isEmpty())
        header += "; charset=" + m_charset;
    if (!m_contentName.isEmpty())
        header += "; name=\"" + mimepart::quotedParameter(m_contentName) + "\"";
    header += "\r\n";
    if (!m_disposition.isEmpty()) {
        header += "Content-Disposition: " + m_disposition;
        if (!m_contentName.isEmpty())
            header += "; filename=\"" + mimepart::quotedParameter(m_contentName) + "\"";
        header += "\r\n";
    }
    QByteArray body;
    switch (m_encoding) {
    case EncodingBase64:
        header += "Content-Transfer-Encoding: base64\r\n";
        body = toBase64Lines(m_content);
        break;
    case EncodingQuotedPrintable:
        header += "Content-Transfer-Encoding: quoted-printable\r\n";
        body = toQuotedPrintable(m_content);
        break;
    case Encoding7Bit:
        header += "Content-Transfer-Encoding: 7bit\r\n";
        body = m_content;
        // CRLF shrinks to LF first, otherwise the second replacement would turn it into CR CR LF.
        body.replace("\r\n", "\n").replace("\n", "\r\n");
        if (!body.endsWith("\r\n"))
            body += "\r\n";
        break;
    }
    return header + "\r\n" + body;
}
