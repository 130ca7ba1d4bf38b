/*
 * Declares the frame type of the DDCMP link and the free functions that work on it. A Frame is
 * filled by a builder or byte by byte with frameAppendByte, and the checks and accessors then read
 * it through const references. To make a data frame by hand, call framePrepareDataFrame, append
 * the data, then frameUpdateDataLen and lastly frameUpdateChecksum; the ready-made builders do all
 * of this themselves. The enumerations name the values found at fixed positions of a frame.
 */
#pragma once

#include "ztstatistics_export.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

// Frames of the DDCMP link: layouts, CRC, builders, accessors, the baud-rate codes of enhanced DDCMP and the
// text forms written to the logs and the dump file. Nothing here keeps state.
namespace Ddcmp {

// Room for 8 header bytes, 16382 data bytes and 2 CRC bytes.
constexpr int kFrameCapacity = 16392;
// Length of a data header with its CRC, and also of a whole control frame.
constexpr int kHeaderLength = 8;

// Byte 0 tells the two kinds of frame apart; their layouts differ from byte 1 on.
constexpr quint8 kControlFrame = 0x05;
constexpr quint8 kDataFrame = 0x81;

// Byte 1 of a control frame.
enum ControlType : quint8
{
    CtrlAck = 1,
    CtrlNak = 2,
    CtrlRep = 3,
    CtrlStart = 6,
    CtrlStack = 7
};

// Byte 8 of a data frame, the first one after the header.
enum DataClass : quint8
{
    DataCommand = 0x77,
    DataResponse = 0x88,
    DataApplication = 0x99
};

// Byte 9 of command and response frames. Application frames carry the block number there, so test
// the class before reading a subtype.
enum DataSubType : quint8
{
    SubWhoAreYou = 0xE0,
    SubPgmSlaveDevice = 0xE1,
    SubReadData = 0xE2,
    SubWriteData = 0xE3,
    SubDeleteData = 0xE4,
    SubPgmModule = 0xE5,
    SubReadMemory = 0xE6,
    SubFinishComm = 0xFF
};

// Bits of the flags argument of the builders; written shifted left by 6 into byte 2.
constexpr quint8 kFlagQuickSync = 0x01;
// Becomes 0x80 in byte 2, above the count bits; the builders mask off anything beyond these two
// flags.
constexpr quint8 kFlagSelect = 0x02;

// Slave states take 1 to 9 and master states 10 to 21, with 0 belonging to neither role.
enum State
{
    StateDisabled = 0,
    StateSlaveWaitFirstStart = 1,
    StateSlaveWaitStart = 2,
    StateSlaveWaitWhoAreYou = 3,
    StateSlaveWaitWhoAreYouAck = 4,
    StateSlaveWaitCommand = 5,
    StateSlaveWaitDataResponseAck = 6,
    StateSlaveWaitDataGeneration = 7,
    StateSlaveWaitDataBuf = 8,
    StateSlaveWaitDataBufAck = 9,
    StateMasterIdle = 10,
    StateMasterWaitDdcmpStack = 11,
    StateMasterWaitEddcmpStack = 12,
    StateMasterWaitWhoAreYouAck = 13,
    StateMasterWaitWhoAreYouResp = 14,
    StateMasterSessionOpened = 15,
    StateMasterWaitDataCommandAck = 16,
    StateMasterWaitDataResp = 17,
    StateMasterWaitDataAccepted = 18,
    StateMasterWaitDataBuf = 19,
    StateMasterWaitDataBufAck = 20,
    StateMasterWaitFinishCommAck = 21
};

// Holds about 16 KB, so pass it by reference as the functions here do.
struct Frame
{
    // Number of valid bytes; the append functions keep it within kFrameCapacity.
    quint16 length = 0;
    // Not initialised: bytes at or beyond length have no meaning.
    quint8 bytes[kFrameCapacity];
};

// Building blocks. Bytes that do not fit within the capacity are dropped.
ZTSTATISTICS_EXPORT void frameInit(Frame &frame);
ZTSTATISTICS_EXPORT void frameAppendByte(Frame &frame, quint8 byte);
ZTSTATISTICS_EXPORT void frameAppendUint16(Frame &frame, quint16 value);
ZTSTATISTICS_EXPORT void frameAppendBuffer(Frame &frame, char const *data, quint16 length);
// A width of 0 or less appends the text without padding or cutting.
ZTSTATISTICS_EXPORT void frameAppendString(Frame &frame, QString text, int width);
ZTSTATISTICS_EXPORT quint8 frameReadUint8(Frame const &frame, quint16 pos);
// Reads low byte first, the counterpart of frameAppendUint16; gives 0 when the two bytes would
// pass the capacity.
ZTSTATISTICS_EXPORT quint16 frameReadUint16(Frame const &frame, quint16 pos);
// txNumber is read and changed: it is raised by one for every frame prepared, so pass the link's
// own counter and not a copy.
ZTSTATISTICS_EXPORT void framePrepareDataFrame(
    Frame &frame, quint8 rxNumber, quint8 &txNumber, quint8 flags, quint8 address);
ZTSTATISTICS_EXPORT void frameUpdateDataLen(Frame &frame);
// Needs byte 2 to be present already; it does not test the length.
ZTSTATISTICS_EXPORT void frameUpdateFlags(Frame &frame, bool select, bool quickSync);
ZTSTATISTICS_EXPORT quint16 bufferComputeChecksum(quint8 const *data, int length);
// Adds the trailing CRC, so call it once per frame.
ZTSTATISTICS_EXPORT void frameUpdateChecksum(Frame &frame);
ZTSTATISTICS_EXPORT bool frameVerifyChecksum(Frame const &frame);
// Header CRC of the first eight bytes of a data frame; true for anything else.
ZTSTATISTICS_EXPORT bool frameVerifyHeaderChecksum(Frame const &frame);
// Judges the length alone; the CRCs are left to frameVerifyChecksum.
ZTSTATISTICS_EXPORT bool isFrameComplete(Frame const &frame);

// Accessors of received frames.
ZTSTATISTICS_EXPORT quint16 frameGetDataLen(Frame const &frame);
ZTSTATISTICS_EXPORT bool frameGetQuickSyncFlag(Frame const &frame);
ZTSTATISTICS_EXPORT bool frameGetSelectFlag(Frame const &frame);
// Gives -1 for control frames and for data frames too short to hold the number.
ZTSTATISTICS_EXPORT int frameGetTxNumber(Frame const &frame);
// Gives -1 unless the frame is a data frame, an ACK or a NAK.
ZTSTATISTICS_EXPORT int frameGetRxNumber(Frame const &frame);

// Builders.
ZTSTATISTICS_EXPORT void frameForgeCtrlCmdStart(
    Frame &frame, quint8 rxNumber, quint8 flags, quint8 address, quint8 masterBaudCode);
ZTSTATISTICS_EXPORT void frameForgeCtrlRespStack(
    Frame &frame, quint8 rxNumber, quint8 flags, quint8 address, quint8 slaveBaudCode, quint8 masterBaudCode);
// Control builders take rxNumber by value and use no transmit number, so sending one does not
// advance the link's counter.
ZTSTATISTICS_EXPORT void frameForgeCtrlRespAck(Frame &frame, quint8 rxNumber, quint8 flags, quint8 address);
ZTSTATISTICS_EXPORT void frameForgeCtrlRespNak(Frame &frame, quint8 rxNumber, quint8 flags, quint8 address);
ZTSTATISTICS_EXPORT void frameForgeDataCmdWhoAreYou(Frame &frame, quint8 rxNumber, quint8 &txNumber, quint8 flags,
    quint8 address, quint16 securityCode, quint16 passCode);
// The same, with the date and time taken from the given moment.
ZTSTATISTICS_EXPORT void frameForgeDataCmdWhoAreYou(Frame &frame, quint8 rxNumber, quint8 &txNumber, quint8 flags,
    quint8 address, quint16 securityCode, quint16 passCode, QDateTime const &now);
ZTSTATISTICS_EXPORT void frameForgeDataCmdFinishComm(
    Frame &frame, quint8 rxNumber, quint8 &txNumber, quint8 flags, quint8 address);
ZTSTATISTICS_EXPORT void frameForgeDataCmdWriteData(
    Frame &frame, quint8 rxNumber, quint8 &txNumber, quint8 flags, quint8 address, quint8 listNumber, quint16 length);
ZTSTATISTICS_EXPORT void frameForgeDataRespReadData(Frame &frame, quint8 rxNumber, quint8 &txNumber, quint8 flags,
    quint8 address, bool accepted, quint8 listNumber, quint16 length);
ZTSTATISTICS_EXPORT void frameForgeDataRespWriteData(
    Frame &frame, quint8 rxNumber, quint8 &txNumber, quint8 flags, quint8 address, bool accepted);
ZTSTATISTICS_EXPORT void frameForgeDataRespWhoAreYou(Frame &frame, quint8 rxNumber, quint8 &txNumber, quint8 flags,
    quint8 address, bool accepted, quint16 securityCode, quint16 passCode, QString serialNumber, quint8 byte15,
    quint8 byte16, bool byte17, quint16 blockSize);
ZTSTATISTICS_EXPORT void frameForgeDataAppReadData(Frame &frame, quint8 rxNumber, quint8 &txNumber, quint8 flags,
    quint8 address, quint8 blockNumber, char const *data, quint16 length);
// data must hold length bytes; they are copied into the frame, so the buffer may be released
// afterwards.
ZTSTATISTICS_EXPORT void frameForgeDataAppWriteData(Frame &frame, quint8 rxNumber, quint8 &txNumber, quint8 flags,
    quint8 address, quint8 blockNumber, char const *data, quint16 length);

// Returns false for a code outside 1 to 8; baudrate may be null.
ZTSTATISTICS_EXPORT bool getBaudRateForMbd(quint8 code, int *baudrate);

// Text forms.
ZTSTATISTICS_EXPORT QString ctrlCmdTypeToString(quint8 type);
ZTSTATISTICS_EXPORT QString dataCmdTypeToString(quint8 dataClass);
ZTSTATISTICS_EXPORT QString dataCmdSubTypeToString(quint8 subType);
ZTSTATISTICS_EXPORT QString byteToString(quint8 byte);
ZTSTATISTICS_EXPORT QString frameToString(Frame const &frame, bool incoming);
// A summary with type, numbers and, for some types, length or baud rates; frameToString gives
// every byte.
ZTSTATISTICS_EXPORT QString frameToShortString(Frame const &frame, bool incoming);

} // namespace Ddcmp
