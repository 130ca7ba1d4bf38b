#pragma once

#include "canbus/CanFrame.h"
#include "zthardware_export.h"

// A CanFrame read in the machine's layout. Identifier bits 0-10: destination address, 11-21: source address,
// 22-27: frame index (0 for a message's first frame); bits 28-31 are left alone. A message is the bytes
// 0x02, command (16 bits), data length n (16 bits), n data bytes and the exclusive-or of all of them, cut
// into frames of eight; acknowledgements and refusals (commands 1 and 2) carry the acknowledged command in
// place of the length and data.
class ZTHARDWARE_EXPORT ZTCanFrame : public CanFrame
{
public:
    static constexpr quint32 DestinationMask = 0x7FFu;
    static constexpr quint32 SourceMask = 0x3FF800u;
    static constexpr quint32 FrameIndexMask = 0xFC00000u;
    static constexpr int SourceShift = 11;
    static constexpr int FrameIndexShift = 22;
    static constexpr int MaxFrameCount = 64;
    static constexpr unsigned char StartMark = 0x02;
    static constexpr int CommandAck = 1;
    static constexpr int CommandNack = 2;

    ZTCanFrame() = default;
    ZTCanFrame(CanFrame const &frame)
        : CanFrame(frame)
    {
    }

    int destinationAddress() const { return destinationAddress(*this); }
    void setDestinationAddress(int address);
    int sourceAddress() const { return sourceAddress(*this); }
    void setSourceAddress(int address);
    int frameIndex() const { return frameIndex(*this); }
    void setFrameIndex(int index);
    bool isFirstFrame() const { return isFirstFrame(*this); }
    int messageCommandInFirstFrame() const { return messageCommandInFirstFrame(*this); }
    int messageDataLengthInFirstFrame() const { return messageDataLengthInFirstFrame(*this); }

    static int destinationAddress(CanFrame const &frame) { return int(frame.id & DestinationMask); }
    static int sourceAddress(CanFrame const &frame) { return int((frame.id & SourceMask) >> SourceShift); }
    static int frameIndex(CanFrame const &frame) { return int((frame.id & FrameIndexMask) >> FrameIndexShift); }
    static bool isFirstFrame(CanFrame const &frame) { return frameIndex(frame) == 0; }
    // The command of a first frame, or -1 (logged) when the frame holds none.
    static int messageCommandInFirstFrame(CanFrame const &frame);
    // The data length of a first frame (2 for an acknowledgement or refusal), or -1 (logged).
    static int messageDataLengthInFirstFrame(CanFrame const &frame);
};
