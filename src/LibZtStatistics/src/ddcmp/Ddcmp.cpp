/*
 * Builds, checks, reads and prints DDCMP frames held in a Frame that the caller owns. A data
 * builder writes the header with framePrepareDataFrame, appends the data, then fills in the count
 * and both CRCs, in that order, because the later steps read bytes written by the earlier ones.
 * Control frames have a fixed size and go through forgeControl instead. For received bytes,
 * isFrameComplete tests the length and frameVerifyChecksum the CRCs, after which the accessors
 * pick fields out of the header. What lasts between calls belongs to the caller: the frame and the
 * txNumber counter.
 */
#include "ddcmp/Ddcmp.h"

#include "LogFormatter.h"

#include <QStringList>

namespace Ddcmp {

namespace {

// The length is tested first because bytes[0] of an empty frame may be stale or uninitialised.
bool isControl(Frame const &frame) { return frame.length > 0 && frame.bytes[0] == kControlFrame; }

bool isData(Frame const &frame) { return frame.length > 0 && frame.bytes[0] == kDataFrame; }

// The count of a data-frame header, without the short-frame warning.
quint16 headerCount(Frame const &frame) { return quint16(frame.bytes[1] | ((frame.bytes[2] & 0x3F) << 8)); }

// Takes the name from the caller so that the log shows the accessor that was refused, not this
// helper.
void warnShort(char const *function)
{
    LogFormatter(LogLevel::Warning).log(Log::Statistics) << function << "Frame is too short !";
}

// The count has to be set first: it lies under the header CRC and tells frameUpdateChecksum how
// many data bytes to cover. Once the data CRC is appended, frameUpdateDataLen would count it as
// data.
void finishDataFrame(Frame &frame)
{
    frameUpdateDataLen(frame);
    frameUpdateChecksum(frame);
}

// Six bytes plus the two CRC bytes give the eight that isFrameComplete expects of a control frame.
// The meaning of byte3 and byte4 depends on the type: a received number for ACK and NAK, baud-rate
// codes for START and STACK.
void forgeControl(Frame &frame, quint8 type, quint8 flags, quint8 byte3, quint8 byte4, quint8 address)
{
    frameInit(frame);
    frameAppendByte(frame, kControlFrame);
    frameAppendByte(frame, type);
    frameAppendByte(frame, quint8((flags & 0x03) << 6));
    frameAppendByte(frame, byte3);
    frameAppendByte(frame, byte4);
    frameAppendByte(frame, address);
    frameUpdateChecksum(frame);
}

// The class and block number come before the buffer, so the count in the header is length + 2.
// With 8 header bytes and 2 CRC bytes, length can be at most 16380 for the whole frame to fit.
void forgeApplicationData(Frame &frame, quint8 rxNumber, quint8 &txNumber, quint8 flags, quint8 address,
    quint8 blockNumber, char const *data, quint16 length)
{
    framePrepareDataFrame(frame, rxNumber, txNumber, flags, address);
    frameAppendByte(frame, DataApplication);
    frameAppendByte(frame, blockNumber);
    frameAppendBuffer(frame, data, length);
    finishDataFrame(frame);
}

// Pads to three digits so that log columns line up: 7 gives "007". A negative number, the
// accessors' sign for "not carried", gives "---".
QString numberField(char const *name, int number)
{
    return QString::fromLatin1(name)
        + (number < 0 ? QStringLiteral("---") : QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0')));
}

int baudRateOrZero(quint8 code)
{
    // getBaudRateForMbd leaves its output untouched for an unknown code, so this start value is
    // what gets returned then.
    int baudrate = 0;
    getBaudRateForMbd(code, &baudrate);
    return baudrate;
}

} // namespace

// Resets only the length; old bytes stay in the array until they are overwritten.
void frameInit(Frame &frame) { frame.length = 0; }

void frameAppendByte(Frame &frame, quint8 byte)
{
    if (frame.length >= kFrameCapacity)
        return;
    frame.bytes[frame.length++] = byte;
}

// Low byte first: 0x1234 is stored as 0x34, 0x12. Both bytes are written or neither, so a nearly
// full frame never ends in half a value.
void frameAppendUint16(Frame &frame, quint16 value)
{
    if (frame.length + 2 > kFrameCapacity)
        return;
    frame.bytes[frame.length++] = quint8(value & 0xFF);
    frame.bytes[frame.length++] = quint8(value >> 8);
}

// All or nothing: a buffer that does not fit is logged and left out whole, with the length
// unchanged.
void frameAppendBuffer(Frame &frame, char const *data, quint16 length)
{
    if (int(frame.length) + length > kFrameCapacity) {
        LogFormatter(LogLevel::Error).log(Log::Statistics) << Q_FUNC_INFO << "Buffer if too long !";
        return;
    }
    // With length 0 memcpy is skipped, so data may then be null.
    if (length > 0)
        memcpy(frame.bytes + frame.length, data, length);
    frame.length = quint16(frame.length + length);
}

// A positive width cuts the text to its leftmost characters or pads it on the left with spaces:
// "AB12" at width 8 becomes four spaces and "AB12". A width of 0 or less leaves the text as it is.
// The width counts characters before the UTF-8 conversion, so text beyond ASCII can take more
// bytes than width.
void frameAppendString(Frame &frame, QString text, int width)
{
    if (width > 0)
        text = text.left(width).rightJustified(width, QLatin1Char(' '));
    QByteArray bytes = text.toUtf8();
    // An embedded NUL ends the text, as in a C string; this happens after padding, so the field
    // can then be shorter than width.
    int const zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    frameAppendBuffer(frame, bytes.constData(), quint16(qMin(bytes.size(), int(0xFFFF))));
}

// The limit is the capacity, not frame.length, so the caller must itself make sure that pos lies
// within the bytes received.
quint8 frameReadUint8(Frame const &frame, quint16 pos) { return pos < kFrameCapacity ? frame.bytes[pos] : 0; }

quint16 frameReadUint16(Frame const &frame, quint16 pos)
{
    if (pos + 1 >= kFrameCapacity)
        return 0;
    return quint16(frame.bytes[pos] | (frame.bytes[pos + 1] << 8));
}

// Advances the caller's counter before using it, so the frame carries the new number; 255 wraps to
// 0. Bytes 1 and 2 (count) and 6 and 7 (header CRC) are placeholders, completed by finishDataFrame
// once the data is in.
void framePrepareDataFrame(Frame &frame, quint8 rxNumber, quint8 &txNumber, quint8 flags, quint8 address)
{
    ++txNumber;
    frameInit(frame);
    frameAppendByte(frame, kDataFrame);
    frameAppendByte(frame, 0);
    frameAppendByte(frame, quint8((flags & 0x03) << 6));
    frameAppendByte(frame, rxNumber);
    frameAppendByte(frame, txNumber);
    frameAppendByte(frame, address);
    frameAppendUint16(frame, 0);
}

void frameUpdateDataLen(Frame &frame)
{
    if (frame.length < kHeaderLength)
        return;
    // Everything after the header counts as data, so this must run before the data CRC is
    // appended. The count has 14 bits, the upper six sharing byte 2 with the flags: 300 (0x12C)
    // puts 0x2C in byte 1 and 0x01 in the low bits of byte 2.
    int const count = frame.length - kHeaderLength;
    frame.bytes[1] = quint8(count & 0xFF);
    frame.bytes[2] = quint8((frame.bytes[2] & 0xC0) | ((count >> 8) & 0x3F));
}

// Replaces both flags and keeps the count bits. Byte 2 lies under the CRC, so call this before
// frameUpdateChecksum.
void frameUpdateFlags(Frame &frame, bool select, bool quickSync)
{
    frame.bytes[2] = quint8((frame.bytes[2] & 0x3F) | (select ? 0x80 : 0) | (quickSync ? 0x40 : 0));
}

// Bitwise CRC-16, low bit first, starting from 0 with the reflected polynomial 0xA001. No data
// gives 0; the single byte 0x01 gives 0xC0C1. Sender and receiver both use it, so a change here
// affects building and verifying alike.
quint16 bufferComputeChecksum(quint8 const *data, int length)
{
    quint16 crc = 0;
    for (int i = 0; i < length; ++i) {
        quint8 byte = data[i];
        for (int bit = 0; bit < 8; ++bit) {
            if ((crc ^ byte) & 1)
                crc = quint16((crc >> 1) ^ 0xA001);
            else
                crc = quint16(crc >> 1);
            byte = quint8(byte >> 1);
        }
    }
    return crc;
}

// Appends two bytes on every call, so it must run once, as the last step. A frame that is neither
// control nor data, or a data frame shorter than its header, is left unchanged.
void frameUpdateChecksum(Frame &frame)
{
    if (isControl(frame)) {
        frameAppendUint16(frame, bufferComputeChecksum(frame.bytes, frame.length));
    } else if (isData(frame) && frame.length >= kHeaderLength) {
        // Covers bytes 0 to 5 and overwrites the placeholder in 6 and 7, so the length does not
        // grow here.
        quint16 const header = bufferComputeChecksum(frame.bytes, 6);
        frame.bytes[6] = quint8(header & 0xFF);
        frame.bytes[7] = quint8(header >> 8);
        // A header count larger than the data held is cut down, so the CRC never runs past the
        // filled bytes.
        int const count = qMin(int(headerCount(frame)), frame.length - kHeaderLength);
        frameAppendUint16(frame, bufferComputeChecksum(frame.bytes + kHeaderLength, count));
    }
}

// Needs just the first eight bytes, so the count can be checked before the data has arrived.
bool frameVerifyHeaderChecksum(Frame const &frame)
{
    if (!isData(frame))
        return true;
    if (frame.length < kHeaderLength)
        return false;
    return bufferComputeChecksum(frame.bytes, 6) == frameReadUint16(frame, 6);
}

bool frameVerifyChecksum(Frame const &frame)
{
    // Eight bytes is the shortest frame with a CRC; this also keeps length - 2 from going negative
    // below.
    if (frame.length <= 7)
        return false;
    if (isControl(frame))
        return bufferComputeChecksum(frame.bytes, frame.length - 2)
            == frameReadUint16(frame, quint16(frame.length - 2));
    if (isData(frame)) {
        int const count = headerCount(frame);
        // Eight header bytes, the data and two CRC bytes: 5 data bytes need a length of 15.
        if (frame.length < count + 10)
            return false;
        return frameVerifyHeaderChecksum(frame)
            && bufferComputeChecksum(frame.bytes + kHeaderLength, count)
            == frameReadUint16(frame, quint16(frame.length - 2));
    }
    // Other start bytes have no CRC layout here, so nothing is compared.
    return true;
}

// Meant for a frame that grows as bytes arrive: the length must match exactly, so a frame with
// bytes beyond its expected end is not complete. Until the eight header bytes are in, the count
// cannot be relied on and the answer is false.
bool isFrameComplete(Frame const &frame)
{
    if (frame.length < kHeaderLength)
        return false;
    if (isControl(frame))
        return frame.length == kHeaderLength;
    if (isData(frame))
        return frame.length == headerCount(frame) + 10;
    return true;
}

// A short frame gives 0, which is also the count of a frame without data; the warning in the log
// tells them apart.
quint16 frameGetDataLen(Frame const &frame)
{
    if (frame.length < kHeaderLength) {
        warnShort(Q_FUNC_INFO);
        return 0;
    }
    return headerCount(frame);
}

// Bit 6 of byte 2, which is kFlagQuickSync shifted left by 6.
bool frameGetQuickSyncFlag(Frame const &frame)
{
    if (frame.length < kHeaderLength) {
        warnShort(Q_FUNC_INFO);
        return false;
    }
    return frame.bytes[2] & 0x40;
}

// Bit 7 of byte 2, which is kFlagSelect shifted left by 6.
bool frameGetSelectFlag(Frame const &frame)
{
    if (frame.length < kHeaderLength) {
        warnShort(Q_FUNC_INFO);
        return false;
    }
    return frame.bytes[2] & 0x80;
}

// Returns int so that -1 can mean "no number" beside the full range 0 to 255.
int frameGetTxNumber(Frame const &frame)
{
    if (isData(frame) && frame.length > 4)
        return frame.bytes[4];
    return -1;
}

int frameGetRxNumber(Frame const &frame)
{
    if (frame.length <= 3)
        return -1;
    if (isData(frame))
        return frame.bytes[3];
    // Among control frames ACK and NAK alone are read this way: in a STACK frame byte 3 holds the
    // slave baud-rate code.
    if (isControl(frame) && (frame.bytes[1] == CtrlAck || frame.bytes[1] == CtrlNak))
        return frame.bytes[3];
    return -1;
}

// Byte 3 is 0 and byte 4 offers the master's baud-rate code; rxNumber has no place in this frame.
void frameForgeCtrlCmdStart(Frame &frame, quint8 rxNumber, quint8 flags, quint8 address, quint8 masterBaudCode)
{
    Q_UNUSED(rxNumber)
    forgeControl(frame, CtrlStart, flags, 0, masterBaudCode, address);
}

// Keeps the master code in byte 4, as in START, and adds the slave code in byte 3.
void frameForgeCtrlRespStack(
    Frame &frame, quint8 rxNumber, quint8 flags, quint8 address, quint8 slaveBaudCode, quint8 masterBaudCode)
{
    Q_UNUSED(rxNumber)
    forgeControl(frame, CtrlStack, flags, slaveBaudCode, masterBaudCode, address);
}

// rxNumber goes into byte 3, where frameGetRxNumber finds it again.
void frameForgeCtrlRespAck(Frame &frame, quint8 rxNumber, quint8 flags, quint8 address)
{
    forgeControl(frame, CtrlAck, flags, rxNumber, 0, address);
}

void frameForgeCtrlRespNak(Frame &frame, quint8 rxNumber, quint8 flags, quint8 address)
{
    forgeControl(frame, CtrlNak, flags, rxNumber, 0, address);
}

// Stamps the frame with the local time of the call; pass a moment to the other overload for
// repeatable bytes.
void frameForgeDataCmdWhoAreYou(Frame &frame, quint8 rxNumber, quint8 &txNumber, quint8 flags, quint8 address,
    quint16 securityCode, quint16 passCode)
{
    frameForgeDataCmdWhoAreYou(
        frame, rxNumber, txNumber, flags, address, securityCode, passCode, QDateTime::currentDateTime());
}

// Carries 16 data bytes, so the finished frame has 26.
void frameForgeDataCmdWhoAreYou(Frame &frame, quint8 rxNumber, quint8 &txNumber, quint8 flags, quint8 address,
    quint16 securityCode, quint16 passCode, QDateTime const &now)
{
    framePrepareDataFrame(frame, rxNumber, txNumber, flags, address);
    frameAppendByte(frame, DataCommand);
    frameAppendByte(frame, SubWhoAreYou);
    frameAppendByte(frame, 0x00);
    frameAppendUint16(frame, securityCode);
    frameAppendUint16(frame, passCode);
    // Plain numbers, not BCD.
    QDate const date = now.date();
    QTime const time = now.time();
    // The order on the wire is day, year, month, then the time; 2024 is sent as 24.
    frameAppendByte(frame, quint8(date.day()));
    frameAppendByte(frame, quint8(date.year() % 100));
    frameAppendByte(frame, quint8(date.month()));
    frameAppendByte(frame, quint8(time.hour()));
    frameAppendByte(frame, quint8(time.minute()));
    frameAppendByte(frame, quint8(time.second()));
    frameAppendUint16(frame, 0);
    frameAppendByte(frame, 0x41);
    finishDataFrame(frame);
}

// Class and subtype are the whole data part: count 2, frame length 12.
void frameForgeDataCmdFinishComm(Frame &frame, quint8 rxNumber, quint8 &txNumber, quint8 flags, quint8 address)
{
    framePrepareDataFrame(frame, rxNumber, txNumber, flags, address);
    frameAppendByte(frame, DataCommand);
    frameAppendByte(frame, SubFinishComm);
    finishDataFrame(frame);
}

// Here length is a value sent in the frame, low byte first; the data itself travels in application
// frames.
void frameForgeDataCmdWriteData(
    Frame &frame, quint8 rxNumber, quint8 &txNumber, quint8 flags, quint8 address, quint8 listNumber, quint16 length)
{
    framePrepareDataFrame(frame, rxNumber, txNumber, flags, address);
    frameAppendByte(frame, DataCommand);
    frameAppendByte(frame, SubWriteData);
    frameAppendByte(frame, 0x00);
    frameAppendByte(frame, listNumber);
    frameAppendUint16(frame, length);
    finishDataFrame(frame);
}

// Accepted, the data part has 9 bytes and ends with the length; refused, it has 4 and ignores
// listNumber and length. The third data byte tells the cases apart: 0x01 or 0x02.
void frameForgeDataRespReadData(Frame &frame, quint8 rxNumber, quint8 &txNumber, quint8 flags, quint8 address,
    bool accepted, quint8 listNumber, quint16 length)
{
    framePrepareDataFrame(frame, rxNumber, txNumber, flags, address);
    frameAppendByte(frame, DataResponse);
    frameAppendByte(frame, SubReadData);
    if (accepted) {
        frameAppendByte(frame, 0x01);
        frameAppendByte(frame, listNumber);
        frameAppendByte(frame, 0x01);
        frameAppendByte(frame, 0x00);
        frameAppendByte(frame, 0x00);
        frameAppendUint16(frame, length);
    } else {
        frameAppendByte(frame, 0x02);
        frameAppendByte(frame, 0x00);
    }
    finishDataFrame(frame);
}

// The answer is a single byte after the subtype, 0x01 for accepted and 0x00 for refused.
void frameForgeDataRespWriteData(
    Frame &frame, quint8 rxNumber, quint8 &txNumber, quint8 flags, quint8 address, bool accepted)
{
    framePrepareDataFrame(frame, rxNumber, txNumber, flags, address);
    frameAppendByte(frame, DataResponse);
    frameAppendByte(frame, SubWriteData);
    frameAppendByte(frame, accepted ? 0x01 : 0x00);
    finishDataFrame(frame);
}

// The names byte15 to byte17 are offsets in the data part, counted from 0: class, subtype and
// status take 0 to 2, the two codes 3 to 6, the serial number 7 to 14. This holds while the serial
// number fills exactly eight bytes. A refusal sends four data bytes and none of the arguments
// after accepted.
void frameForgeDataRespWhoAreYou(Frame &frame, quint8 rxNumber, quint8 &txNumber, quint8 flags, quint8 address,
    bool accepted, quint16 securityCode, quint16 passCode, QString serialNumber, quint8 byte15, quint8 byte16,
    bool byte17, quint16 blockSize)
{
    framePrepareDataFrame(frame, rxNumber, txNumber, flags, address);
    frameAppendByte(frame, DataResponse);
    frameAppendByte(frame, SubWhoAreYou);
    if (accepted) {
        frameAppendByte(frame, 0x01);
        frameAppendUint16(frame, securityCode);
        frameAppendUint16(frame, passCode);
        frameAppendString(frame, serialNumber, 8);
        frameAppendByte(frame, byte15);
        frameAppendByte(frame, byte16);
        frameAppendByte(frame, byte17 ? 1 : 0);
        frameAppendByte(frame, 0x00);
        frameAppendUint16(frame, blockSize);
    } else {
        frameAppendByte(frame, 0x00);
        frameAppendByte(frame, 0x01);
    }
    finishDataFrame(frame);
}

// Produces the same bytes as frameForgeDataAppWriteData for the same arguments; the frame does not
// show the transfer direction.
void frameForgeDataAppReadData(Frame &frame, quint8 rxNumber, quint8 &txNumber, quint8 flags, quint8 address,
    quint8 blockNumber, char const *data, quint16 length)
{
    forgeApplicationData(frame, rxNumber, txNumber, flags, address, blockNumber, data, length);
}

void frameForgeDataAppWriteData(Frame &frame, quint8 rxNumber, quint8 &txNumber, quint8 flags, quint8 address,
    quint8 blockNumber, char const *data, quint16 length)
{
    forgeApplicationData(frame, rxNumber, txNumber, flags, address, blockNumber, data, length);
}

// Codes run from 1 to 8, so code 4 reads rates[3], 9600. Any other code, 0 included, returns false
// and leaves *baudrate alone. A null baudrate just tests the code.
bool getBaudRateForMbd(quint8 code, int *baudrate)
{
    static int const rates[] = { 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200 };
    if (code < 1 || code > 8)
        return false;
    if (baudrate)
        *baudrate = rates[code - 1];
    return true;
}

// The texts are padded to ten characters, like those of dataCmdTypeToString, so the numbers after
// them line up in the log.
QString ctrlCmdTypeToString(quint8 type)
{
    switch (type) {
    case CtrlAck:
        return QStringLiteral("CTRL ACK  ");
    case CtrlNak:
        return QStringLiteral("CTRL NAK  ");
    case CtrlRep:
        return QStringLiteral("CTRL REP  ");
    case CtrlStart:
        return QStringLiteral("CTRL START");
    case CtrlStack:
        return QStringLiteral("CTRL STACK");
    default:
        return QStringLiteral("CTRL INVAL");
    }
}

QString dataCmdTypeToString(quint8 dataClass)
{
    switch (dataClass) {
    case DataCommand:
        return QStringLiteral("DATA CMD  ");
    case DataResponse:
        return QStringLiteral("DATA REP  ");
    case DataApplication:
        return QStringLiteral("DATA APP  ");
    default:
        return QStringLiteral("DATA INVAL");
    }
}

QString dataCmdSubTypeToString(quint8 subType)
{
    switch (subType) {
    case SubWhoAreYou:
        return QStringLiteral("WhoAreYou");
    case SubPgmSlaveDevice:
        return QStringLiteral("PgmSlaveDevice");
    case SubReadData:
        return QStringLiteral("ReadData");
    case SubWriteData:
        return QStringLiteral("WriteData");
    case SubDeleteData:
        return QStringLiteral("DeleteData");
    case SubPgmModule:
        return QStringLiteral("PgmModule");
    case SubReadMemory:
        return QStringLiteral("ReadMemory");
    case SubFinishComm:
        return QStringLiteral("FinishComm");
    default:
        return QStringLiteral("Invalid");
    }
}

QString byteToString(quint8 byte)
{
    // Written for every byte refused: straight in, as the hexadecimal printer writes it.
    static char const digits[] = "0123456789abcdef";
    // The high half comes first: 0x4F takes digits 4 and 15 and gives "0x4f".
    char const text[] = { '0', 'x', digits[byte >> 4], digits[byte & 0x0F] };
    return QString::fromLatin1(text, 4);
}

QString frameToString(Frame const &frame, bool incoming)
{
    // Every frame sent or received is rendered for the traffic record: the digits are written straight in,
    // as byteToString writes them.
    static char const digits[] = "0123456789abcdef";
    QString text;
    // Four characters of arrow, then four per byte and a colon; this is one more than needed, as
    // the first byte has no colon.
    text.reserve(4 + frame.length * 5);
    text += incoming ? QLatin1String("<== ") : QLatin1String("==> ");
    for (int i = 0; i < frame.length; ++i) {
        if (i > 0)
            text += QLatin1Char(':');
        char const byte[] = { '0', 'x', digits[frame.bytes[i] >> 4], digits[frame.bytes[i] & 0x0F] };
        text += QLatin1String(byte, 4);
    }
    return text;
}

// One line per frame for the log. An outgoing ACK with number 7 reads "==> CTRL ACK   rx 007 tx
// ---". A missing type byte is read as 0 and shown as INVAL.
QString frameToShortString(Frame const &frame, bool incoming)
{
    QString text = incoming ? QStringLiteral("<== ") : QStringLiteral("==> ");
    if (isControl(frame))
        text += ctrlCmdTypeToString(frame.length > 1 ? frame.bytes[1] : 0);
    else if (isData(frame))
        text += dataCmdTypeToString(frame.length > 8 ? frame.bytes[8] : 0);
    else
        return text + QStringLiteral("INVALID");
    text += QLatin1Char(' ');
    QString const rx = numberField("rx ", frameGetRxNumber(frame));
    QString const tx = numberField("tx ", frameGetTxNumber(frame));
    // The order follows the direction: tx first for incoming frames, rx first for outgoing ones.
    text += incoming ? tx + QLatin1Char(' ') + rx : rx + QLatin1Char(' ') + tx;
    if (isData(frame)) {
        // Application frames hold a block number where others hold the subtype, so they show the
        // count instead; it includes the class and block bytes, so 128 bytes of payload read "Len
        // 130".
        quint8 const dataClass = frame.length > 8 ? frame.bytes[8] : 0;
        if (dataClass != DataApplication)
            text += QLatin1Char(' ') + dataCmdSubTypeToString(frame.length > 9 ? frame.bytes[9] : 0);
        else
            text += QStringLiteral(" (Len %1)").arg(headerCount(frame));
    } else if (frame.length > 4 && frame.bytes[1] == CtrlStart) {
        // Byte 4 is the master code and, in STACK, byte 3 the slave code; an unknown code prints
        // as 0.
        text += QStringLiteral(" (Mbd %1)").arg(baudRateOrZero(frame.bytes[4]));
    } else if (frame.length > 4 && frame.bytes[1] == CtrlStack) {
        text += QStringLiteral(" (Mbd %1, Sbd %2)")
                    .arg(baudRateOrZero(frame.bytes[4]))
                    .arg(baudRateOrZero(frame.bytes[3]));
    }
    return text;
}

} // namespace Ddcmp
