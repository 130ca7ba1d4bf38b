/*
 * Turns one Hi frame into one line of log text. The caller says whether the frame is a command or
 * an answer, because both carry the command byte at offset 1 but lay out the bytes behind it
 * differently; that byte then picks the function that knows the layout. Commands start their
 * fields at offset 2, while answers, apart from the status one, hold the answer code there and
 * start their fields at 3. The layout functions read through byteAt and wordAt, so a truncated
 * frame gives zeros instead of a read past its end.
 */
#include "payment/hi/HiLogs.h"

#include "HexPrinter.h"

namespace payment {
namespace hi {
namespace logs {

namespace {

// Shared by the two type fields and receiveDataTypeToString, so an unknown file type reads the
// same from each of them.
QString const s_undefinedFileType = QStringLiteral("Undefined fileType");

// Reads never go past the frame: a missing byte reads as 0.
quint8 byteAt(QByteArray const &frame, int offset)
{
    return offset < frame.size() ? static_cast<quint8>(frame.at(offset)) : quint8(0);
}

// High byte first: 0x12 0x34 gives 0x1234. A frame that ends after the 0x12 gives 0x1200, as the
// missing low byte counts as 0.
quint16 wordAt(QByteArray const &frame, int offset)
{
    return static_cast<quint16>(byteAt(frame, offset) * 256 + byteAt(frame, offset + 1));
}

// The raw word is matched before it is converted, so a word that names no known type gets the
// undefined text and never reaches the conversion.
QString receiveTypeField(QByteArray const &frame, int offset)
{
    switch (wordAt(frame, offset)) {
    case HiDefines::ReceiveCompleteConfig:
    case HiDefines::ReceivePartialConfig:
    case HiDefines::ReceivePricesTable:
    case HiDefines::ReceiveAllAudit:
    case HiDefines::ReceiveProductAudit:
        return receiveDataTypeToString(HiDefines::uint16ToReceiveDataType(wordAt(frame, offset)));
    default:
        return s_undefinedFileType;
    }
}

QString sendTypeField(QByteArray const &frame, int offset)
{
    switch (wordAt(frame, offset)) {
    case HiDefines::SendPaymentSystemInfo:
    case HiDefines::SendPricesTable:
        return sendDataTypeToString(HiDefines::uint16ToSendDataType(wordAt(frame, offset)));
    default:
        return s_undefinedFileType;
    }
}

QString signatureField(QByteArray const &frame, int offset)
{
    return zttools::hex(false, QStringLiteral(", "), QStringLiteral(": "), QStringLiteral("0x"))
        .args("csum", wordAt(frame, offset));
}

// Number and last-packet flag share one word, with the number in the low 12 bits. The result
// already begins with the separator, so callers add it without appendString: number 5 with the
// flag set gives ", packet number 5, isLast 1".
QString packetFields(QByteArray const &frame, int offset)
{
    quint16 const word = wordAt(frame, offset);
    return appendString(QStringLiteral("packet number %1").arg(word & 0x0FFF))
        + appendString(QStringLiteral("isLast %1").arg((word & HiDefines::LastPacketFlag) ? 1 : 0));
}

QString answerField(QByteArray const &frame) { return answerToString(HiDefines::byteToAnswer(byteAt(frame, 2))); }

bool isOk(QByteArray const &frame) { return byteAt(frame, 2) == HiDefines::AnswerOk; }

// Brings its own leading separator like packetFields; wrapping the result in appendString would
// double it.
QString reasonField(QByteArray const &frame, int offset)
{
    return appendString(QStringLiteral("reason: %1").arg(wordAt(frame, offset)));
}

} // namespace

QString appendString(QString const &text) { return QStringLiteral(", ") + text; }

QString frameToString(QByteArray const &frame, bool isCommand)
{
    // Below 4 bytes nothing is decoded and not even the hexadecimal head is shown.
    if (frame.size() < 4)
        return QStringLiteral("Too short string");
    QString head;
    // The head shows at most the first 6 bytes, run together without spaces. The unsigned cast
    // keeps bytes from 0x80 up at two digits where char is signed, and the zero fill prints 5 as
    // 0x05.
    for (int i = 0; i < qMin(6, frame.size()); ++i)
        head += QStringLiteral("0x%1").arg(static_cast<quint8>(frame.at(i)), 2, 16, QLatin1Char('0'));
    return head + QLatin1Char(' ') + (isCommand ? commandFrameToString(frame) : answerFrameToString(frame));
}

QString commandFrameToString(QByteArray const &frame)
{
    HiDefines::HiProtCmd const cmd = HiDefines::byteToCmd(byteAt(frame, 1));
    QString text = cmdCodeToString(cmd);
    // A command without a case here, such as STS or STE, is logged by its name alone.
    switch (cmd) {
    case HiDefines::CmdRTR:
        text += appendString(rtrCommandFrameToString(frame));
        break;
    case HiDefines::CmdRDP:
        text += appendString(rdpCommandFrameToString(frame));
        break;
    case HiDefines::CmdRTS:
        text += appendString(rtsCommandFrameToString(frame));
        break;
    case HiDefines::CmdWDP:
        text += appendString(wdpCommandFrameToString(frame));
        break;
    default:
        break;
    }
    return text;
}

QString answerFrameToString(QByteArray const &frame)
{
    HiDefines::HiProtCmd const cmd = HiDefines::byteToCmd(byteAt(frame, 1));
    QString text = cmdCodeToString(cmd);
    // Without a default, a value outside the named commands adds no fields and leaves just the
    // text from cmdCodeToString.
    switch (cmd) {
    case HiDefines::CmdSTS:
        text += appendString(stsAnswerFrameToString(frame));
        break;
    case HiDefines::CmdSTE:
        text += appendString(steAnswerFrameToString(frame));
        break;
    case HiDefines::CmdRTR:
        text += appendString(rtrAnswerFrameToString(frame));
        break;
    case HiDefines::CmdRDP:
        text += appendString(rdpAnswerFrameToString(frame));
        break;
    case HiDefines::CmdRTS:
        text += appendString(rtsAnswerFrameToString(frame));
        break;
    case HiDefines::CmdWDP:
        text += appendString(wdpAnswerFrameToString(frame));
        break;
    }
    return text;
}

QString stsAnswerFrameToString(QByteArray const &frame)
{
    // This answer has no answer code: the status word itself sits at offset 2. The cast checks
    // nothing, so statusToString must cope with values that match no status.
    return statusToString(static_cast<HiDefines::HiProtDAStatus>(wordAt(frame, 2)));
}

QString steAnswerFrameToString(QByteArray const &frame) { return answerField(frame); }

QString rtrCommandFrameToString(QByteArray const &frame) { return receiveTypeField(frame, 2); }

QString rtrAnswerFrameToString(QByteArray const &frame)
{
    // The type follows the one-byte answer code, hence offset 3 here against 2 in the command.
    // Size at 5 and signature at 7 are printed only when the answer is OK.
    QString text = answerField(frame) + appendString(receiveTypeField(frame, 3));
    if (isOk(frame))
        text += appendString(QStringLiteral("len: %1").arg(wordAt(frame, 5))) + appendString(signatureField(frame, 7));
    return text;
}

QString rdpCommandFrameToString(QByteArray const &frame)
{
    // The mask drops the top four bits, so a word of 0x1005 prints as packet number 5.
    return receiveTypeField(frame, 2) + appendString(QStringLiteral("packet number %1").arg(wordAt(frame, 4) & 0x0FFF));
}

QString rdpAnswerFrameToString(QByteArray const &frame)
{
    QString text = answerField(frame) + appendString(receiveTypeField(frame, 3)) + packetFields(frame, 5);
    // Offset 7 has two meanings: a one-byte block length in an OK answer, a two-byte reason in any
    // other.
    if (isOk(frame))
        text += appendString(QStringLiteral("block len %1").arg(byteAt(frame, 7)));
    else
        text += reasonField(frame, 7);
    return text;
}

QString rtsCommandFrameToString(QByteArray const &frame)
{
    // Type at 2, size at 4 and signature at 6, two bytes each.
    return sendTypeField(frame, 2) + appendString(QStringLiteral("len: %1").arg(wordAt(frame, 4)))
        + appendString(signatureField(frame, 6));
}

QString rtsAnswerFrameToString(QByteArray const &frame)
{
    QString text = answerField(frame) + appendString(sendTypeField(frame, 3));
    // The reason comes straight after the type, at 5, since this answer has no packet word; the
    // WDP answer has one there and its reason moves to 7.
    if (!isOk(frame))
        text += reasonField(frame, 5);
    return text;
}

QString wdpCommandFrameToString(QByteArray const &frame)
{
    // Here the packet word is printed with its last-packet flag, whereas wdpAnswerFrameToString
    // masks the flag away and prints the number only.
    return sendTypeField(frame, 2) + packetFields(frame, 4)
        + appendString(QStringLiteral("block len %1").arg(byteAt(frame, 6)));
}

QString wdpAnswerFrameToString(QByteArray const &frame)
{
    QString text = answerField(frame) + appendString(sendTypeField(frame, 3))
        + appendString(QStringLiteral("packet number %1").arg(wordAt(frame, 5) & 0x0FFF));
    if (!isOk(frame))
        text += reasonField(frame, 7);
    return text;
}

QString cmdCodeToString(HiDefines::HiProtCmd cmd)
{
    // Each case returns, so a value that matches none drops out of the switch to the text below
    // it.
    switch (cmd) {
    case HiDefines::CmdSTS:
        return QStringLiteral("STatuS");
    case HiDefines::CmdRTR:
        return QStringLiteral("ReadyToReceive");
    case HiDefines::CmdRDP:
        return QStringLiteral("ReadDataPacket");
    case HiDefines::CmdRTS:
        return QStringLiteral("ReadyToSend");
    case HiDefines::CmdWDP:
        return QStringLiteral("WriteDataPacket");
    case HiDefines::CmdSTE:
        return QStringLiteral("SwitchToExe");
    }
    return QStringLiteral("Invalid command byte");
}

QString statusToString(HiDefines::HiProtDAStatus status)
{
    switch (status) {
    case HiDefines::StatusBusy:
        return QStringLiteral("Busy");
    case HiDefines::StatusReady:
        return QStringLiteral("Ready");
    case HiDefines::StatusCompleteConfAvailable:
        return QStringLiteral("CompleteConfAvailable");
    case HiDefines::StatusPartialConfAvailable:
        return QStringLiteral("PartialConfAvailable");
    }
    return QStringLiteral("Invalid status");
}

QString answerToString(HiDefines::HiProtAnswers answer)
{
    switch (answer) {
    case HiDefines::AnswerDenied:
        return QStringLiteral("Denied");
    case HiDefines::AnswerOk:
        return QStringLiteral("OK");
    }
    return QStringLiteral("Invalid answer");
}

QString receiveDataTypeToString(HiDefines::HiReceiveDataType type)
{
    switch (type) {
    case HiDefines::ReceiveCompleteConfig:
        return QStringLiteral("CompleteConfig");
    case HiDefines::ReceivePartialConfig:
        return QStringLiteral("PartialConfig");
    case HiDefines::ReceivePricesTable:
        return QStringLiteral("PricesTable");
    case HiDefines::ReceiveAllAudit:
        return QStringLiteral("AllAudit");
    case HiDefines::ReceiveProductAudit:
        return QStringLiteral("ProductAudit");
    }
    return s_undefinedFileType;
}

QString sendDataTypeToString(HiDefines::HiSendDataType type)
{
    // A value that matches neither case gets a text of its own, different from the one
    // sendTypeField gives for an unknown word.
    switch (type) {
    case HiDefines::SendPaymentSystemInfo:
        return QStringLiteral("PaymentSystemInfo");
    case HiDefines::SendPricesTable:
        return QStringLiteral("PricesTable");
    }
    return QStringLiteral("Invalid data type");
}

} // namespace logs
} // namespace hi
} // namespace payment
