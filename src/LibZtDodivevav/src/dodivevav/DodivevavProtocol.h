#pragma once

#include "ztdodivevav_export.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <atomic>

// Codec of the board's command channel. A frame is 0xA5, a command byte, a length byte, the data and the
// 8-bit sum of every preceding byte; acknowledgement and refusal frames carry the acknowledged command in
// place of length and data. Builders return finished frames; received bytes go through decodeData().
class ZTDODIVEVAV_EXPORT DodivevavProtocol : public QObject
{
    Q_OBJECT

public:
    enum CommandId : quint8
    {
        CommandAck = 0x00,
        CommandNack = 0x01,
        CommandSerialSetParameters = 0x30,
        CommandDigitalInputsRead = 0x31,
        CommandDigitalOutputSet = 0x32,
        CommandMotorStatusRequest = 0x35,
        CommandMotorStop = 0x36,
        CommandLastCommandTerminationStatus = 0x40,
        CommandDigitalInputsValue = 0x41,
        CommandMotorStatus = 0x43,
        CommandEvent = 0x44,
        CommandSoftwareReleaseRequest = 0x45,
        CommandSoftwareRelease = 0x46,
        CommandDigitalPwmOutputSet = 0x49,
        CommandMotorStartPlus = 0x4A,
        CommandSetParameter = 0x4B,
        CommandKeepAlive = 0xFF
    };
    Q_ENUM(CommandId)

    // Line speed in bits per second; other speeds may be passed as a cast value (sent as 24 bits).
    enum BaudRate
    {
        BaudRate1200 = 1200,
        BaudRate2400 = 2400,
        BaudRate4800 = 4800,
        BaudRate9600 = 9600,
        BaudRate19200 = 19200,
        BaudRate38400 = 38400,
        BaudRate57600 = 57600,
        BaudRate115200 = 115200
    };
    Q_ENUM(BaudRate)

    enum DataBits
    {
        DataBits8 = 8,
        DataBits9 = 9
    };
    Q_ENUM(DataBits)

    // Board parity code: the payment line sends ParityEnabled with 8 data bits and ParityNone with 9.
    enum Parity
    {
        ParityNone = 0,
        ParityEnabled = 1
    };
    Q_ENUM(Parity)

    enum MDBMode
    {
        MDBModeOff = 0,
        MDBModeOn = 1
    };
    Q_ENUM(MDBMode)

    struct Frame
    {
        CommandId command = CommandKeepAlive;
        CommandId ackedCommand = CommandKeepAlive;
        quint8 length = 0xFF;
        QByteArray data;
        quint8 checksum = 0xFF;
    };

    struct MotorStartPlusParams
    {
        quint8 motorId = 0;
        quint8 direction = 0;
        qint16 profile1 = 0;
        qint16 profile2 = 0;
        qint16 profile3 = 0;
        qint16 profile4 = 0;
    };

    static constexpr quint8 StartByte = 0xA5;

    explicit DodivevavProtocol(QObject *parent = nullptr);

    // How long after its start byte an incomplete frame is given up (ms).
    static void setPartialFrameTimeout(int milliseconds);
    static int partialFrameTimeout();

public slots:
    QByteArray keepAlive();
    QByteArray softwareReleaseRequest();
    QByteArray digitalInputsReadMessage();
    QByteArray digitalOutputSetMessage(uint mask, uint data);
    QByteArray digitalPWMOutputSetMessage(uint mask, uint data, uint timeOn, uint timeOff);
    QByteArray serialSetParametersMessage(int port, DodivevavProtocol::BaudRate rate, DodivevavProtocol::DataBits bits,
        DodivevavProtocol::Parity parity, DodivevavProtocol::MDBMode mode);
    QByteArray event(ushort eventId, uchar status);
    QByteArray motorStatusMessage(uchar motorId) const;
    QByteArray motorStopMessage(uchar motorId);
    QByteArray motorStartPlusMessage(DodivevavProtocol::MotorStartPlusParams params) const;
    QByteArray setParameterMessage(ushort id, ushort value);

    uchar checksum(QByteArray array) const;

    // Reassembles frames from any split of the byte stream and hands each complete one to decodeFrame().
    // A frame whose checksum fails, or that is still incomplete partialFrameTimeout() ms after its start
    // byte arrived, is given up and the search for a start byte resumes at the byte after its start byte:
    // a corrupt length byte delays decoding by at most that time, and the frames it swallowed are still
    // decoded.
    void decodeData(QByteArray data);
    void decodeFrame(DodivevavProtocol::Frame frame);

signals:
    void ACK(DodivevavProtocol::CommandId commandId);
    void NACK(DodivevavProtocol::CommandId commandId);
    void dodivevavEvent(ushort eventId, uchar status);
    void lastCommandTerminationStatus(uchar commandId, uchar status);
    void digitalInputsValue(QByteArray data);
    void softwareVersionReceived(int major, int minor);
    void motorStatus(uchar motorId, uchar status);

private:
    enum ReassemblyState
    {
        StateWaitStart,
        StateCommand,
        StateAckedCommand,
        StateLength,
        StateData,
        StateChecksum
    };

    static QByteArray frameBytes(Frame const &frame);
    QByteArray message(CommandId command, QByteArray const &data) const;
    // Returns false when the byte closed a frame that failed its checksum.
    bool handleByte(quint8 byte);
    void resetFrame();
    void giveUpPartialFrame();

    Frame m_frame;
    ReassemblyState m_state = StateWaitStart;
    quint8 m_received = 0;
    QByteArray m_pending; // raw bytes of the frame being reassembled
    QElapsedTimer m_frameAge;
    QTimer m_partialTimer;

    static std::atomic<int> s_partialFrameTimeout;
};

Q_DECLARE_METATYPE(DodivevavProtocol::Frame)
Q_DECLARE_METATYPE(DodivevavProtocol::MotorStartPlusParams)
