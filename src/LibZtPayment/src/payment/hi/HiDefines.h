#pragma once

#include "ztpayment_export.h"

#include <QByteArray>
#include <QPair>

// The vocabulary of the Hi file-transfer protocol: frame codes, checksum, file signature and the test that
// tells when a received command frame is whole. Every 16-bit field is big-endian.
class ZTPAYMENT_EXPORT HiDefines
{
public:
    HiDefines() = delete;

    enum HiProtHeaders : quint8
    {
        HeaderCommand = 0x3B,
        HeaderAnswer = 0x2B
    };

    enum HiProtCmd : quint8
    {
        CmdSTS = 0xDD,
        CmdRTR = 0xDC,
        CmdRDP = 0xDA,
        CmdRTS = 0xCD,
        CmdWDP = 0xCA,
        CmdSTE = 0xEE
    };

    enum HiProtAnswers : quint8
    {
        AnswerDenied = 0,
        AnswerOk = 1
    };

    enum HiProtDAStatus : quint16
    {
        StatusBusy = 0,
        StatusReady = 1,
        StatusCompleteConfAvailable = 2,
        StatusPartialConfAvailable = 3
    };

    enum HiReceiveDataType : quint16
    {
        ReceiveCompleteConfig = 2,
        ReceivePartialConfig = 3,
        ReceivePricesTable = 4,
        ReceiveAllAudit = 128,
        ReceiveProductAudit = 129
    };

    enum HiSendDataType : quint16
    {
        SendPaymentSystemInfo = 1,
        SendPricesTable = 2
    };

    // Packet word: number in bits 0-11, last-packet flag in bit 12.
    static constexpr quint16 LastPacketFlag = 0x1000;
    static constexpr int MaxBlockLength = 240;
    static constexpr int MaxFrameLength = 249;

    static quint16 convertBytesToUInt16(char high, char low);
    static QPair<char, char> convertUInt16ToBytes(quint16 value);
    static void appendUInt16ToByteArray(quint16 value, QByteArray &bytes);

    static quint16 msgComputeChecksum(QByteArray const &frame, bool leaveOutLastTwo);
    static void addChecksum(QByteArray &frame);
    // Logs a Warning with both values and the frame when a frame of 4 bytes or more fails.
    static bool msgVerifyChecksum(QByteArray const &frame);
    static bool isRxMsgComplete(QByteArray const &bytes);
    // CRC-16/ARC, bit by bit.
    static quint16 computeFileSignature(QByteArray const &file);

    // The packet number and last-packet flag of a packet word given as its two bytes.
    static quint16 packetNumber(char high, char low);
    static bool isLastPacket(char high);
    static bool isCommandCode(quint8 byte);

    static HiProtCmd byteToCmd(quint8 byte) { return static_cast<HiProtCmd>(byte); }
    static quint8 cmdToByte(HiProtCmd cmd) { return cmd; }
    static HiProtHeaders byteToHeader(quint8 byte) { return static_cast<HiProtHeaders>(byte); }
    static quint8 headerToByte(HiProtHeaders header) { return header; }
    static HiProtAnswers byteToAnswer(quint8 byte) { return static_cast<HiProtAnswers>(byte); }
    static quint8 answerToByte(HiProtAnswers answer) { return answer; }
    static HiSendDataType uint16ToSendDataType(quint16 value) { return static_cast<HiSendDataType>(value); }
    static quint16 sendDataTypeToUint16(HiSendDataType type) { return type; }
    static HiReceiveDataType uint16ToReceiveDataType(quint16 value) { return static_cast<HiReceiveDataType>(value); }
    static quint16 receiveDataTypeToUint16(HiReceiveDataType type) { return type; }
};
