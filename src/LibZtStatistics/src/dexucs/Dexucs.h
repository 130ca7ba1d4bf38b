/*
 * Gives the link its byte-level vocabulary: control bytes, a fixed-size Frame, the State values
 * and the functions that work on them. DexucsProtocol gathers received bytes in a Frame, asks
 * isFrameComplete with its current state, then frameVerifyChecksum before it acts. Frames to send
 * start with frameInit, grow through the append functions and, for data blocks, end with
 * frameUpdateChecksum.
 */
#pragma once

#include "ztstatistics_export.h"

#include <QString>
#include <QtGlobal>

// Frames, checksum, completeness rules and text forms of the DEX/UCS link.
namespace Dexucs {

constexpr quint8 SOH = 0x01;
constexpr quint8 STX = 0x02;
constexpr quint8 ETX = 0x03;
constexpr quint8 EOT = 0x04;
constexpr quint8 ENQ = 0x05;
constexpr quint8 DLE = 0x10;
constexpr quint8 ETB = 0x17;

constexpr int kFrameCapacity = 16392;
// Two opening bytes, 10 of identifier, 1 of operation, 6 of revision, two closing bytes and a
// 2-byte checksum make 23.
constexpr int kHs1RequestLength = 23;
constexpr int kHs2ResponseLength = 24;

struct Frame
{
    quint16 length = 0;
    // Not initialised by a plain new Frame: only the first length bytes mean anything.
    quint8 buffer[kFrameCapacity];
};

enum State
{
    // The values index the name table in DexucsProtocol::stateString, so they run from 0 without
    // gaps and a new state needs a name there.
    StateIdle = 0,
    StateSlaveWaitingHs1Enq = 1,
    StateSlaveWaitingHs1Request = 2,
    StateSlaveWaitingHs1Eot = 3,
    StateSlaveWaitingHs2Dle0 = 4,
    StateSlaveWaitingHs2Dle1 = 5,
    StateSlaveWaitingDataDle0 = 6,
    StateSlaveWaitingDataDle1 = 7,
    StateSlaveWaitingDataGeneration = 8,
    StateSlaveWaitingData = 9,
    StateSlaveWaitingDataOrLastEot = 10,
    StateMasterWaitingHs1Dle0 = 11,
    StateMasterWaitingHs1Dle1 = 12,
    StateMasterWaitingHs2Enq = 13,
    StateMasterWaitingHs2Request = 14,
    StateMasterWaitingHs2Eot = 15,
    StateMasterWaitingDataDle0 = 16,
    StateMasterWaitingDataDle1 = 17,
    StateMasterWaitingDataGeneration = 18
};

// CRC-16/ARC of the bytes with every DLE left out.
ZTSTATISTICS_EXPORT quint16 bufferComputeChecksum(quint8 const *buffer, int length);
ZTSTATISTICS_EXPORT void frameInit(Frame &frame);
ZTSTATISTICS_EXPORT void frameAppendByte(Frame &frame, quint8 byte);
ZTSTATISTICS_EXPORT void frameAppendUint16(Frame &frame, quint16 value);
ZTSTATISTICS_EXPORT quint16 frameReadUint16(Frame const &frame, int offset);
// Appends the checksum of the bytes from offset to the end.
ZTSTATISTICS_EXPORT void frameUpdateChecksum(Frame &frame, int offset);
ZTSTATISTICS_EXPORT void frameForgeMasterHS1Req(
    Frame &frame, char operation, QString const &communicationId, QString const &revisionLevel);
ZTSTATISTICS_EXPORT void frameForgeSlaveHS2Resp(
    Frame &frame, int responseCode, QString const &communicationId, QString const &revisionLevel);
ZTSTATISTICS_EXPORT bool isFrameComplete(Frame const &frame, int state);
// Also called for lone ENQ or EOT bytes and two-byte DLE answers, which must pass although they
// carry no checksum.
ZTSTATISTICS_EXPORT bool frameVerifyChecksum(Frame const &frame);
ZTSTATISTICS_EXPORT QString stateString(int state);
ZTSTATISTICS_EXPORT QString byteToString(quint8 byte);
ZTSTATISTICS_EXPORT QString frameToString(Frame const &frame, bool received);
ZTSTATISTICS_EXPORT QString frameToShortString(Frame const &frame, bool received, int state);

} // namespace Dexucs
