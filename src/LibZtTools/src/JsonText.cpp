#include "JsonText.h"

#include <QSet>
#include <QString>

#include <cstring>
#include <vector>

namespace jsontext {

// An object or array open at the point of the scan.
struct Frame
{
    bool object = false;
    bool holdsSomething = false;
    bool expectsName = false;
    // The name of the object's current member, as the bytes between its quotes, and whether an earlier member had it.
    int nameStart = -1;
    int nameLength = 0;
    bool nameRepeated = false;
    // The names of the object's members, and of those that held a non-empty object or array.
    QSet<QString> names;
    QSet<QString> containerNames;
};

// A name as the parser reads it, its escapes decoded; what the parser refuses decodes to anything. The parser
// compares names only up to a NUL byte they hold.
QString decodedName(char const *begin, int length)
{
    if (void const *nul = std::memchr(begin, '\0', size_t(length)))
        length = int(static_cast<char const *>(nul) - begin);
    if (!std::memchr(begin, '\\', size_t(length)))
        return QString::fromUtf8(begin, length);
    QString name;
    int run = 0;
    for (int i = 0; i < length; ++i) {
        if (begin[i] != '\\')
            continue;
        name += QString::fromUtf8(begin + run, i - run);
        char const escaped = i + 1 < length ? begin[i + 1] : '\0';
        int used = 2;
        switch (escaped) {
        case 'b':
            name += QChar(0x08);
            break;
        case 'f':
            name += QChar(0x0c);
            break;
        case 'n':
            name += QLatin1Char('\n');
            break;
        case 'r':
            name += QLatin1Char('\r');
            break;
        case 't':
            name += QLatin1Char('\t');
            break;
        case 'u': {
            bool ok = false;
            ushort const unit = i + 6 <= length ? QByteArray(begin + i + 2, 4).toUShort(&ok, 16) : 0;
            if (ok) {
                name += QChar(unit);
                used = 6;
            }
            break;
        }
        default:
            name += QLatin1Char(escaped);
            break;
        }
        i += used - 1;
        run = i + 1;
    }
    name += QString::fromUtf8(begin + run, length - run);
    return name;
}

} // namespace jsontext

bool JsonText::repeatsNameAfterContainer(QByteArray const &text, int *offset)
{
    using jsontext::Frame;
    std::vector<Frame> frames;
    char const *data = text.constData();
    int const size = text.size();
    for (int i = 0; i < size; ++i) {
        char const c = data[i];
        switch (c) {
        case '"': {
            int const start = i + 1;
            int end = start;
            while (end < size && data[end] != '"')
                end += data[end] == '\\' ? 2 : 1;
            // An unterminated string: the parser stops there.
            if (end >= size)
                return false;
            if (!frames.empty()) {
                Frame &top = frames.back();
                top.holdsSomething = true;
                if (top.object && top.expectsName) {
                    top.expectsName = false;
                    top.nameStart = start;
                    top.nameLength = end - start;
                    QString const name = jsontext::decodedName(data + start, end - start);
                    if (top.containerNames.contains(name)) {
                        if (offset)
                            *offset = i;
                        return true;
                    }
                    top.nameRepeated = top.names.contains(name);
                    if (!top.nameRepeated)
                        top.names.insert(name);
                }
            }
            i = end;
            break;
        }
        case '{':
        case '[':
            if (!frames.empty())
                frames.back().holdsSomething = true;
            frames.emplace_back();
            frames.back().object = c == '{';
            frames.back().expectsName = c == '{';
            break;
        case '}':
        case ']': {
            // A close without an open: the parser stops there.
            if (frames.empty())
                return false;
            bool const held = frames.back().holdsSomething;
            frames.pop_back();
            if (held && !frames.empty() && frames.back().object && frames.back().nameStart >= 0) {
                Frame &owner = frames.back();
                // Named again after plain values: the parser's sort of a larger object can drop this member first.
                if (owner.nameRepeated) {
                    if (offset)
                        *offset = owner.nameStart - 1;
                    return true;
                }
                owner.containerNames.insert(jsontext::decodedName(data + owner.nameStart, owner.nameLength));
            }
            break;
        }
        case ',':
            if (!frames.empty() && frames.back().object)
                frames.back().expectsName = true;
            break;
        case ' ':
        case '\t':
        case '\n':
        case '\r':
        case ':':
            break;
        default:
            if (!frames.empty())
                frames.back().holdsSomething = true;
            break;
        }
    }
    return false;
}

QJsonDocument JsonText::parse(QByteArray const &text, QJsonParseError *error)
{
    int offset = 0;
    if (repeatsNameAfterContainer(text, &offset)) {
        if (error) {
            error->offset = offset;
            error->error = QJsonParseError::IllegalValue;
        }
        return QJsonDocument();
    }
    return QJsonDocument::fromJson(text, error);
}
