/*
 * Builds, delimits, checks and renders the frames of the DEX/UCS link. The functions keep no state
 * of their own: the caller passes the frame, and the link state where the meaning of the bytes
 * depends on it. A frame is forged by frameInit(), then appends, then frameUpdateChecksum() last.
 * On reception, isFrameComplete() has to be true before frameVerifyChecksum() is of use, since the
 * latter takes the last two bytes as the checksum.
 */
#include "dexucs/Dexucs.h"

#include "HexPrinter.h"
#include "LogFormatter.h"

#include <QStringList>

namespace Dexucs {

namespace {

// Right-aligned, filled on the left with "0", cut to its first width bytes.
QByteArray field(QString const &text, int width)
{
    QByteArray bytes = text.toLatin1().left(width);
    return bytes.rightJustified(width, '0');
}

void appendBytes(Frame &frame, QByteArray const &bytes)
{
    for (char byte : bytes)
        frameAppendByte(frame, quint8(byte));
}

bool isDataFrameComplete(Frame const &frame)
{
    // The end marker is looked for four bytes from the end, so the block counts as complete only
    // once both checksum bytes are in. In an 8-byte block, DLE must be at index 4 and ETX or ETB
    // at index 5.
    int const length = frame.length;
    return length > 5 && frame.buffer[length - 4] == DLE
        && (frame.buffer[length - 3] == ETX || frame.buffer[length - 3] == ETB);
}

} // namespace

// CRC-16 with the reflected polynomial 0xA001 and a start value of 0, lowest bit first. The single
// byte 0x01 gives 0xC0C1, and an empty range gives 0.
quint16 bufferComputeChecksum(quint8 const *buffer, int length)
{
    quint16 crc = 0;
    for (int i = 0; i < length; ++i) {
        // DLE is left out wherever it stands, but the ETX or ETB after it is counted; both ends
        // must do the same or the checksums differ.
        if (buffer[i] == DLE)
            continue;
        crc ^= buffer[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}

void frameInit(Frame &frame) { frame.length = 0; }

void frameAppendByte(Frame &frame, quint8 byte)
{
    // A full frame stays as it is and the byte is dropped without notice to the caller.
    if (frame.length >= kFrameCapacity)
        return;
    frame.buffer[frame.length++] = byte;
}

void frameAppendUint16(Frame &frame, quint16 value)
{
    // Low byte first: 0x1234 is sent as 0x34, 0x12.
    frameAppendByte(frame, quint8(value & 0xFF));
    frameAppendByte(frame, quint8(value >> 8));
}

quint16 frameReadUint16(Frame const &frame, int offset)
{
    // No bounds check: the caller must make sure that offset + 1 lies within the frame.
    return quint16(frame.buffer[offset] | (frame.buffer[offset + 1] << 8));
}

void frameUpdateChecksum(Frame &frame, int offset)
{
    // Covers the bytes from offset to the current end, so it must be the last append; an offset
    // past the end counts as an empty range.
    int const length = frame.length > offset ? frame.length - offset : 0;
    frameAppendUint16(frame, bufferComputeChecksum(frame.buffer + offset, length));
}

void frameForgeMasterHS1Req(Frame &frame, char operation, QString const &communicationId, QString const &revisionLevel)
{
    frameInit(frame);
    frameAppendByte(frame, DLE);
    frameAppendByte(frame, SOH);
    appendBytes(frame, field(communicationId, 10));
    frameAppendByte(frame, quint8(operation));
    appendBytes(frame, field(revisionLevel, 6));
    frameAppendByte(frame, DLE);
    frameAppendByte(frame, ETX);
    // Offset 2 leaves the opening DLE SOH out of the checksum. The frame then has 2 + 10 + 1 + 6 +
    // 2 + 2 = 23 bytes.
    frameUpdateChecksum(frame, 2);
}

void frameForgeSlaveHS2Resp(Frame &frame, int responseCode, QString const &communicationId, QString const &revisionLevel)
{
    frameInit(frame);
    frameAppendByte(frame, DLE);
    frameAppendByte(frame, SOH);
    // Two characters in any case, to keep the fields after it in place: 7 becomes "07", 123 is cut
    // to "12".
    appendBytes(frame, QString::asprintf("%02d", responseCode).toLatin1().left(2));
    appendBytes(frame, field(communicationId, 10));
    appendBytes(frame, field(revisionLevel, 6));
    frameAppendByte(frame, DLE);
    frameAppendByte(frame, ETX);
    frameUpdateChecksum(frame, 2);
}

bool isFrameComplete(Frame const &frame, int state)
{
    // The state tells what to expect. For one-byte and two-byte answers and handshakes only the
    // length is tested here, not the content.
    switch (state) {
    case StateSlaveWaitingHs1Enq:
    case StateSlaveWaitingHs1Eot:
    case StateMasterWaitingHs2Enq:
    case StateMasterWaitingHs2Eot:
        return frame.length >= 1;
    case StateSlaveWaitingHs1Request:
        return frame.length >= kHs1RequestLength;
    case StateMasterWaitingHs2Request:
        return frame.length >= kHs2ResponseLength;
    case StateSlaveWaitingHs2Dle0:
    case StateSlaveWaitingHs2Dle1:
    case StateSlaveWaitingDataDle0:
    case StateSlaveWaitingDataDle1:
    case StateMasterWaitingHs1Dle0:
    case StateMasterWaitingHs1Dle1:
    case StateMasterWaitingDataDle0:
    case StateMasterWaitingDataDle1:
        return frame.length >= 2;
    case StateSlaveWaitingData:
        return isDataFrameComplete(frame);
    case StateSlaveWaitingDataOrLastEot:
        // The last EOT is one byte; a data block begins with DLE and ends as in the data state.
        if (frame.length >= 1 && frame.buffer[0] == EOT)
            return true;
        return isDataFrameComplete(frame);
    default:
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Received byte while in state" << stateString(state);
        return false;
    }
}

bool frameVerifyChecksum(Frame const &frame)
{
    // Too short to carry a checksum, as the one-byte and two-byte control answers are, so it
    // passes.
    if (frame.length < 4)
        return true;
    if (frame.buffer[0] != DLE || (frame.buffer[1] != SOH && frame.buffer[1] != STX)) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Bad frame format !";
        return false;
    }
    // Same range as when forging: for a 23-byte handshake request, the 19 bytes from index 2 to 20
    // are computed and compared with the value in bytes 21 and 22.
    quint16 const computed = bufferComputeChecksum(frame.buffer + 2, frame.length - 4);
    quint16 const read = frameReadUint16(frame, frame.length - 2);
    if (computed != read) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics)
            << Q_FUNC_INFO
            << QStringLiteral("Bad checksum in frame, %1")
                   .arg(zttools::hex(false, QStringLiteral(", "), QStringLiteral(": "), QStringLiteral("0x"))
                            .args("computed", computed, "read", read));
        return false;
    }
    return true;
}

QString stateString(int state)
{
    // Indexed by the state's value, so the names must keep the order of the enumeration, with
    // StateMasterWaitingDataGeneration last.
    static char const *const names[] = { "Disabled", "Waiting HS1 ENQ", "Waiting HS1 request", "Waiting HS1 EOT",
        "Waiting HS2 DLE0", "Waiting HS2 DLE1", "Waiting Data DLE0", "Waiting Data DLE1", "Waiting Data Generation",
        "Waiting Data", "Waiting DATA or last EOT", "Waiting HS1 DLE0", "Waiting HS1 DLE1", "Waiting HS2 ENQ",
        "Waiting HS2 Response", "Waiting HS2 EOT", "Waiting Data DLE0", "Waiting Data DLE1",
        "Waiting Data Generation" };
    if (state < 0 || state > StateMasterWaitingDataGeneration)
        return QStringLiteral("Invalid state");
    return QString::fromLatin1(names[state]);
}

QString byteToString(quint8 byte)
{
    // Written for every byte refused: straight in, as the hexadecimal printer writes it.
    static char const digits[] = "0123456789abcdef";
    char const text[] = { '0', 'x', digits[byte >> 4], digits[byte & 0x0F] };
    return QString::fromLatin1(text, 4);
}

QString frameToString(Frame const &frame, bool received)
{
    // Every frame sent or received is rendered for the traffic record: the digits are written straight in,
    // as byteToString writes them.
    static char const digits[] = "0123456789abcdef";
    QString text;
    // Four characters for the prefix and five for each byte with its colon: two bytes reserve 14
    // and use 13.
    text.reserve(4 + frame.length * 5);
    text += received ? QLatin1String("<== ") : QLatin1String("==> ");
    for (int i = 0; i < frame.length; ++i) {
        if (i > 0)
            text += QLatin1Char(':');
        char const byte[] = { '0', 'x', digits[frame.buffer[i] >> 4], digits[frame.buffer[i] & 0x0F] };
        text += QLatin1String(byte, 4);
    }
    return text;
}

QString frameToShortString(Frame const &frame, bool received, int state)
{
    QString const prefix = received ? QStringLiteral("<== ") : QStringLiteral("==> ");
    int const length = frame.length;
    if (length == 1 && frame.buffer[0] == EOT)
        return prefix + QStringLiteral("EOT");
    if (length == 1 && frame.buffer[0] == ENQ)
        return prefix + QStringLiteral("ENQ");
    if (length == 2 && frame.buffer[0] == DLE && (frame.buffer[1] == '0' || frame.buffer[1] == '1'))
        return prefix + QStringLiteral("DLE") + QChar(frame.buffer[1]);
    // The same request is labelled at both ends: by the slave that awaits it and by the master
    // that awaits the answer to it.
    if ((state == StateSlaveWaitingHs1Request || state == StateMasterWaitingHs1Dle1) && length == kHs1RequestLength) {
        if (frame.buffer[0] == DLE && frame.buffer[1] == SOH)
            return prefix + QStringLiteral("Handshake request");
        return prefix;
    }
    if ((state == StateSlaveWaitingHs2Dle1 || state == StateMasterWaitingHs2Request) && length == kHs2ResponseLength) {
        if (frame.buffer[0] == DLE && frame.buffer[1] == SOH)
            return prefix + QStringLiteral("Handshake response");
        return prefix;
    }
    // The range tests rely on the data states of each role having consecutive values.
    if ((state >= StateSlaveWaitingDataDle0 && state <= StateSlaveWaitingDataOrLastEot)
        || (state >= StateMasterWaitingDataDle0 && state <= StateMasterWaitingDataGeneration)) {
        QString text = prefix + QStringLiteral("Data, frame length ") + QString::number(length);
        // The end marker stands just before the two checksum bytes.
        if (length >= 3 && frame.buffer[length - 3] == ETX)
            text += QStringLiteral(" (ETX)");
        return text;
    }
    return prefix + QStringLiteral("Unknown frame type, len %1, state %2 ").arg(length).arg(state)
        + frameToString(frame, received);
}

} // namespace Dexucs
