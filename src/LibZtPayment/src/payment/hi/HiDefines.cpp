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
    quint32 sum = 0;
    for (int i = 0; i < end; ++i)
        sum += static_cast<quint8>(frame.at(i));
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
    zttools::HexPrinter const printer = zttools::hex(false, QStringLiteral(", "), QStringLiteral(": "), "0x");
    LogFormatter(LogLevel::Warning).log(Log::Payment).noquote()
        << Q_FUNC_INFO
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

quint16 HiDefines::computeFileSignature(QByteArray const &file)
{
    quint16 signature = 0;
    for (char const c : file) {
        quint8 byte = static_cast<quint8>(c);
        for (int bit = 0; bit < 8; ++bit) {
            if ((signature ^ byte) & 0x0001)
                signature = static_cast<quint16>((signature >> 1) ^ 0xA001);
            else
                signature = static_cast<quint16>(signature >> 1);
            byte = static_cast<quint8>(byte >> 1);
        }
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
