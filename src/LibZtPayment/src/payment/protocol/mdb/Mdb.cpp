#include "payment/protocol/mdb/Mdb.h"

#include "Log.h"
#include "LogFormatter.h"

namespace Mdb {

quint8 msgComputeChecksum(MdbMessage const &msg, bool skipLast)
{
    int const count = skipLast && !msg.isEmpty() ? msg.size() - 1 : msg.size();
    quint8 sum = 0;
    for (int i = 0; i < count; ++i)
        sum = static_cast<quint8>(sum + msg.at(i).data);
    return sum;
}

void msgAppendByte(MdbMessage &msg, quint8 byte) { msg.append(MdbByte(false, byte)); }

void msgAppendUint16(MdbMessage &msg, quint16 value)
{
    msgAppendByte(msg, static_cast<quint8>(value >> 8));
    msgAppendByte(msg, static_cast<quint8>(value));
}

void msgAppendUint32(MdbMessage &msg, quint32 value)
{
    msgAppendUint16(msg, static_cast<quint16>(value >> 16));
    msgAppendUint16(msg, static_cast<quint16>(value));
}

void msgAppendString(MdbMessage &msg, QString const &text)
{
    QByteArray const bytes = text.toUtf8();
    for (char const byte : bytes) {
        if (byte == '\0')
            break;
        msgAppendByte(msg, static_cast<quint8>(byte));
    }
}

quint32 msgReadUint32(MdbMessage const &msg, uint index, bool *ok)
{
    if (static_cast<qint64>(msg.size()) < static_cast<qint64>(index) + 4) {
        LogFormatter(LogLevel::Error).log(Log::Payment) << "quint32 Mdb::msgReadUint32(const MdbMessage&, uint, bool*)"
                                                        << "Message is too short to get value at offset" << index;
        if (ok)
            *ok = false;
        return 0;
    }
    quint32 value = 0;
    for (uint i = index; i < index + 4; ++i)
        value = (value << 8) | msg.at(static_cast<int>(i)).data;
    if (ok)
        *ok = true;
    return value;
}

QString msgReadText(MdbMessage const &msg, int offset, int length)
{
    QByteArray text;
    for (int i = offset; i < offset + length && i < msg.size(); ++i) {
        if (msg.at(i).data == 0x00)
            break;
        text.append(char(msg.at(i).data));
    }
    return QString::fromLatin1(text).trimmed();
}

QString msgToString(MdbMessage const &msg)
{
    // Every frame of the line goes through here: the digits are written directly, without a formatting pass.
    static char const digits[] = "0123456789abcdef";
    QString text;
    text.reserve(msg.size() * 4);
    for (MdbByte const &byte : msg) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += QLatin1Char(digits[byte.data >> 4]);
        text += QLatin1Char(digits[byte.data & 0x0F]);
        if (byte.mode)
            text += QLatin1Char('*');
    }
    return text;
}

} // namespace Mdb
