#include "payment/protocol/mdb/Mdb.h"

namespace Mdb {

quint8 msgComputeChecksum(MdbMessage const &msg, bool skipLast)
{
    int const count = skipLast && !msg.isEmpty() ? msg.size() - 1 : msg.size();
    quint8 sum = 0;
    for (int i = 0; i < count; ++i)
        sum = static_cast<quint8>(sum + msg.at(i).data);
    return sum;
}

QString msgToString(MdbMessage const &msg)
{
    QString text;
    text.reserve(msg.size() * 4);
    for (MdbByte const &byte : msg) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += QStringLiteral("%1").arg(byte.data, 2, 16, QLatin1Char('0'));
        if (byte.mode)
            text += QLatin1Char('*');
    }
    return text;
}

} // namespace Mdb
