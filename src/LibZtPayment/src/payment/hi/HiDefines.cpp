#include "payment/hi/HiDefines.h"

#include "HexPrinter.h"
#include "LogFormatter.h"

quint16 HiDefines::convertBytesToUInt16(char high, char low)
{
    return static_cast<quint16>(static_cast<quint8>(high) * 256 + static_cast<quint8>(low));
}

QPair<char, char> HiDefines::convertUInt16ToBytes(quint16 value)
{
    return qMakePair(static_cast<char>(value >> 8), static_cast<char>(value & 0xFF));
}

void HiDefines::appendUInt16ToByteArray(quint16 value, QByteArray &bytes)
{
    QPair<char, char> const pair = convertUInt16ToBytes(value);
    bytes.append(pair.first);
    bytes.append(pair.second);
}

quint16 HiDefines::msgComputeChecksum(QByteArray const &frame, bool leaveOutLastTwo)
{
    int const end = leaveOutLastTwo ? frame.size() - 2 : frame.size();
    // Through the data pointer: the Executive line's filter sums its whole buffer again at every byte.
    char const *const bytes = frame.constData();
    quint32 sum = 0;
    for (int i = 0; i < end; ++i)
        sum += static_cast<quint8>(bytes[i]);
    return static_cast<quint16>(sum & 0xFFFF);
}

void HiDefines::addChecksum(QByteArray &frame) { appendUInt16ToByteArray(msgComputeChecksum(frame, false), frame); }

bool HiDefines::msgVerifyChecksum(QByteArray const &frame)
{
    if (frame.size() <= 3)
        return false;
    quint16 const computed = msgComputeChecksum(frame, true);
    quint16 const expected = convertBytesToUInt16(frame.at(frame.size() - 2), frame.at(frame.size() - 1));
    if (computed == expected)
        return true;
    // The Executive line's filter asks at every byte of a frame it follows: the texts are built only for a line
    // that goes somewhere.
    LogFormatter line(LogLevel::Warning);
    line.log(Log::Payment).noquote();
    if (line.isDropped())
        return false;
    zttools::HexPrinter const printer = zttools::hex(false, QStringLiteral(", "), QStringLiteral(": "), "0x");
    line << Q_FUNC_INFO
         << QStringLiteral("Bad checksum (computed(%1) != expected(%2)) for frame:")
                .arg(printer.value(computed), printer.value(expected))
         << QString::fromLatin1(frame.toHex());
    return false;
}

bool HiDefines::isRxMsgComplete(QByteArray const &bytes)
{
    if (bytes.size() <= 3)
        return false;
    int expected = 0;
    switch (static_cast<quint8>(bytes.at(1))) {
    case CmdWDP:
        if (bytes.size() < 7)
            return false;
        expected = static_cast<quint8>(bytes.at(6)) + 9;
        break;
    case CmdRTS:
        expected = 10;
        break;
    case CmdRDP:
        expected = 8;
        break;
    case CmdRTR:
        expected = 6;
        break;
    case CmdSTS:
    case CmdSTE:
        expected = 4;
        break;
    default:
        return false;
    }
    return bytes.size() == expected;
}

namespace {

// The CRC of each byte value alone: a file is then signed a byte at a time rather than a bit at a time (the
// device simulator signs its 2.5 KB price table at every request to send).
struct SignatureTable
{
    quint16 entries[256];

    SignatureTable()
    {
        for (int value = 0; value < 256; ++value) {
            quint16 crc = static_cast<quint16>(value);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 0x0001) ? static_cast<quint16>((crc >> 1) ^ 0xA001) : static_cast<quint16>(crc >> 1);
            entries[value] = crc;
        }
    }
};

} // namespace

quint16 HiDefines::computeFileSignature(QByteArray const &file)
{
    static SignatureTable const s_table;
    quint16 signature = 0;
    for (char const c : file) {
        quint8 const index = static_cast<quint8>(signature ^ static_cast<quint8>(c));
        signature = static_cast<quint16>((signature >> 8) ^ s_table.entries[index]);
    }
    return signature;
}

quint16 HiDefines::packetNumber(char high, char low)
{
    return static_cast<quint16>((static_cast<quint8>(high) & 0x0F) * 256 + static_cast<quint8>(low));
}

bool HiDefines::isLastPacket(char high) { return (static_cast<quint8>(high) & 0x10) != 0; }

bool HiDefines::isCommandCode(quint8 byte)
{
    switch (byte) {
    case CmdSTS:
    case CmdRTR:
    case CmdRDP:
    case CmdRTS:
    case CmdWDP:
    case CmdSTE:
        return true;
    default:
        return false;
    }
}
