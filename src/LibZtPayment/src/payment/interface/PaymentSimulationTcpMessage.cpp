/*
 * Builds and reads the payloads of the simulated payment line. The three builders put a kind byte
 * before the data; decode checks that layout and returns either a filled message or one that holds
 * just the reason of the refusal. entries then flattens a decoded message for the reception queue,
 * keeping the mode-then-data order of MDB pairs.
 */
#include "payment/interface/PaymentSimulationTcpMessage.h"

namespace {

PaymentSimulationTcpMessage invalidMessage(QString error)
{
    PaymentSimulationTcpMessage message;
    message.error = std::move(error);
    return message;
}

} // namespace

QByteArray PaymentSimulationTcpMessage::mdb(MdbMessage const &bytes)
{
    QByteArray message;
    message.reserve(1 + 2 * bytes.size());
    message.append(char(KindMdb));
    for (MdbByte const &byte : bytes) {
        message.append(char(byte.mode ? 1 : 0));
        message.append(char(byte.data));
    }
    return message;
}

QByteArray PaymentSimulationTcpMessage::plain(QByteArray const &bytes) { return char(KindPlain) + bytes; }

QByteArray PaymentSimulationTcpMessage::block(QByteArray const &bytes) { return char(KindBlock) + bytes; }

PaymentSimulationTcpMessage PaymentSimulationTcpMessage::decode(QByteArray const &message)
{
    // A kind byte alone is refused, so an empty block given to plain or block does not decode.
    if (message.size() < 2)
        return invalidMessage(QStringLiteral("no byte in the message"));
    QByteArray const body = message.mid(1);
    PaymentSimulationTcpMessage decoded;
    switch (quint8(message.at(0))) {
    case KindMdb:
        if (body.size() % 2 != 0)
            return invalidMessage(QStringLiteral("MDB bytes not in pairs"));
        // After the kind byte, 01 08 00 FF gives two bytes: 0x08 with the mode bit set, then 0xFF
        // without it.
        for (int i = 0; i < body.size(); i += 2) {
            quint8 const mode = quint8(body.at(i));
            if (mode > 1)
                return invalidMessage(
                    QStringLiteral("mode bit 0x%1 is neither 0 nor 1").arg(mode, 2, 16, QLatin1Char('0')));
            decoded.mdbBytes.append(MdbByte(mode == 1, quint8(body.at(i + 1))));
        }
        decoded.kind = KindMdb;
        return decoded;
    case KindPlain:
    case KindBlock:
        decoded.kind = Kind(quint8(message.at(0)));
        decoded.bytes = body;
        return decoded;
    default:
        return invalidMessage(QStringLiteral("unknown kind 0x%1").arg(quint8(message.at(0)), 2, 16, QLatin1Char('0')));
    }
}

QByteArray PaymentSimulationTcpMessage::entries() const
{
    // An invalid message also ends here and gives an empty array, since decode fills bytes for
    // valid ones only.
    if (kind != KindMdb)
        return bytes;
    QByteArray queued;
    queued.reserve(2 * mdbBytes.size());
    for (MdbByte const &byte : mdbBytes) {
        queued.append(char(byte.mode ? 1 : 0));
        queued.append(char(byte.data));
    }
    return queued;
}
