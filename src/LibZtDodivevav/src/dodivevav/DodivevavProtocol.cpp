#include "dodivevav/DodivevavProtocol.h"

#include "Log.h"
#include "LogFormatter.h"

namespace {

void appendBigEndian(QByteArray &bytes, quint32 value, int size)
{
    for (int shift = (size - 1) * 8; shift >= 0; shift -= 8)
        bytes.append(char((value >> shift) & 0xFF));
}

} // namespace

std::atomic<int> DodivevavProtocol::s_partialFrameTimeout { 1000 };

DodivevavProtocol::DodivevavProtocol(QObject *parent)
    : QObject(parent)
    , m_partialTimer(this)
{
    m_partialTimer.setSingleShot(true);
    connect(&m_partialTimer, &QTimer::timeout, this, &DodivevavProtocol::giveUpPartialFrame);
}

void DodivevavProtocol::setPartialFrameTimeout(int milliseconds) { s_partialFrameTimeout = milliseconds; }

int DodivevavProtocol::partialFrameTimeout() { return s_partialFrameTimeout; }

QByteArray DodivevavProtocol::message(CommandId command, QByteArray const &data) const
{
    QByteArray frame;
    frame.reserve(data.size() + 4);
    frame.append(char(StartByte));
    frame.append(char(command));
    frame.append(char(data.size()));
    frame.append(data);
    frame.append(char(checksum(frame)));
    return frame;
}

QByteArray DodivevavProtocol::keepAlive() { return message(CommandKeepAlive, {}); }

QByteArray DodivevavProtocol::softwareReleaseRequest() { return message(CommandSoftwareReleaseRequest, {}); }

QByteArray DodivevavProtocol::digitalInputsReadMessage() { return message(CommandDigitalInputsRead, {}); }

QByteArray DodivevavProtocol::digitalOutputSetMessage(uint mask, uint data)
{
    QByteArray payload;
    appendBigEndian(payload, mask, 4);
    appendBigEndian(payload, data, 4);
    return message(CommandDigitalOutputSet, payload);
}

QByteArray DodivevavProtocol::digitalPWMOutputSetMessage(uint mask, uint data, uint timeOn, uint timeOff)
{
    QByteArray payload;
    appendBigEndian(payload, mask, 4);
    appendBigEndian(payload, data, 4);
    appendBigEndian(payload, timeOn, 2);
    appendBigEndian(payload, timeOff, 2);
    return message(CommandDigitalPwmOutputSet, payload);
}

QByteArray DodivevavProtocol::serialSetParametersMessage(
    int port, BaudRate rate, DataBits bits, Parity parity, MDBMode mode)
{
    QByteArray payload;
    appendBigEndian(payload, quint32(port), 2);
    appendBigEndian(payload, quint32(rate), 3);
    payload.append(char(bits));
    payload.append(char(0x01));
    payload.append(char(parity));
    payload.append(char(mode));
    return message(CommandSerialSetParameters, payload);
}

QByteArray DodivevavProtocol::event(ushort eventId, uchar status)
{
    QByteArray payload;
    appendBigEndian(payload, eventId, 2);
    payload.append(char(status));
    return message(CommandEvent, payload);
}

QByteArray DodivevavProtocol::motorStatusMessage(uchar motorId) const
{
    return message(CommandMotorStatusRequest, QByteArray(1, char(motorId)));
}

QByteArray DodivevavProtocol::motorStopMessage(uchar motorId)
{
    return message(CommandMotorStop, QByteArray(1, char(motorId)));
}

QByteArray DodivevavProtocol::motorStartPlusMessage(MotorStartPlusParams params) const
{
    QByteArray payload;
    payload.append(char(params.motorId));
    payload.append(char(params.direction));
    for (qint16 value : { params.profile1, params.profile2, params.profile3, params.profile4 })
        appendBigEndian(payload, quint16(value), 2);
    return message(CommandMotorStartPlus, payload);
}

QByteArray DodivevavProtocol::setParameterMessage(ushort id, ushort value)
{
    QByteArray payload;
    appendBigEndian(payload, id, 2);
    appendBigEndian(payload, value, 2);
    return message(CommandSetParameter, payload);
}

uchar DodivevavProtocol::checksum(QByteArray array) const
{
    uchar sum = 0;
    for (char byte : qAsConst(array))
        sum = uchar(sum + uchar(byte));
    return sum;
}

QByteArray DodivevavProtocol::frameBytes(Frame const &frame)
{
    QByteArray bytes;
    bytes.append(char(StartByte));
    bytes.append(char(frame.command));
    if (frame.command == CommandAck || frame.command == CommandNack) {
        bytes.append(char(frame.ackedCommand));
    } else {
        bytes.append(char(frame.length));
        bytes.append(frame.data);
    }
    return bytes;
}

void DodivevavProtocol::decodeData(QByteArray data)
{
    // Bytes of rejected frames searched again before the rest of data: never more than one frame, so a
    // long run of bad frames costs no more than its length times a frame.
    QByteArray replay;
    int replayed = 0;
    int i = 0;
    for (;;) {
        quint8 byte;
        if (replayed < replay.size())
            byte = quint8(replay.at(replayed++));
        else if (i < data.size())
            byte = quint8(data.at(i++));
        else
            break;
        if (!handleByte(byte)) {
            // Search again from the byte after the rejected frame's start byte.
            QByteArray const retry = m_pending.mid(1) + replay.mid(replayed);
            resetFrame();
            replay = retry;
            replayed = 0;
        }
    }
    if (m_state == StateWaitStart)
        m_partialTimer.stop();
    else
        m_partialTimer.start(int(qMax<qint64>(0, s_partialFrameTimeout - m_frameAge.elapsed())));
}

bool DodivevavProtocol::handleByte(quint8 byte)
{
    if (m_state == StateWaitStart) {
        if (byte == StartByte) {
            m_frameAge.start();
            m_pending.append(char(byte));
            m_state = StateCommand;
        }
        return true;
    }
    m_pending.append(char(byte));
    switch (m_state) {
    case StateWaitStart:
        break;
    case StateCommand:
        m_frame.command = CommandId(byte);
        m_state = (byte == CommandAck || byte == CommandNack) ? StateAckedCommand : StateLength;
        break;
    case StateAckedCommand:
        m_frame.ackedCommand = CommandId(byte);
        m_state = StateChecksum;
        break;
    case StateLength:
        m_frame.length = byte;
        m_state = byte == 0 ? StateChecksum : StateData;
        break;
    case StateData:
        m_frame.data.append(char(byte));
        ++m_received;
        if (m_received == m_frame.length)
            m_state = StateChecksum;
        break;
    case StateChecksum: {
        m_frame.checksum = byte;
        Frame const frame = m_frame;
        if (checksum(frameBytes(frame)) != frame.checksum)
            return false; // the caller rescans m_pending
        resetFrame();
        decodeFrame(frame);
        break;
    }
    }
    return true;
}

void DodivevavProtocol::resetFrame()
{
    m_frame = Frame();
    m_frame.data.clear();
    m_received = 0;
    m_pending.clear();
    m_state = StateWaitStart;
}

void DodivevavProtocol::giveUpPartialFrame()
{
    if (m_state == StateWaitStart)
        return;
    QByteArray const retry = m_pending.mid(1);
    resetFrame();
    decodeData(retry);
}

void DodivevavProtocol::decodeFrame(Frame frame)
{
    if (checksum(frameBytes(frame)) != frame.checksum)
        return;

    QByteArray const &data = frame.data;
    auto byteAt = [&data](int index) { return uchar(data.at(index)); };
    char const *const function = Q_FUNC_INFO;
    // True when the frame carries its command's data length; otherwise logs the command's error line.
    auto lengthIs = [&frame, function](int size, char const *error, LogLevel::Level level = LogLevel::Error) {
        if (frame.length == size && frame.data.size() == size)
            return true;
        LogFormatter(level).log(Log::Global) << function << error;
        return false;
    };

    switch (frame.command) {
    case CommandAck:
        emit ACK(frame.ackedCommand);
        break;
    case CommandNack:
        emit NACK(frame.ackedCommand);
        break;
    case CommandLastCommandTerminationStatus:
        if (lengthIs(2, ": Dodivevav last command termination message: length invalid"))
            emit lastCommandTerminationStatus(byteAt(0), byteAt(1));
        break;
    case CommandDigitalInputsValue:
        if (lengthIs(8, ": Dodivevav digital inputs value message: length invalid"))
            emit digitalInputsValue(data);
        break;
    case CommandMotorStatus:
        if (lengthIs(2, ": Dodivevav motor status message: length invalid"))
            emit motorStatus(byteAt(0), byteAt(1));
        break;
    case CommandEvent:
        if (lengthIs(3, ": Dodivevav event message: length invalid"))
            emit dodivevavEvent(ushort(byteAt(0) * 256 + byteAt(1)), byteAt(2));
        break;
    case CommandSoftwareRelease:
        if (lengthIs(2, ": Dodivevav software release command: length invalid", LogLevel::Warning))
            emit softwareVersionReceived(qint8(data.at(0)), qint8(data.at(1)));
        break;
    default:
        break;
    }
}
