#include "payment/hi/AbstractHiProtocol.h"

#include "payment/hi/HiLogs.h"
#include "payment/hi/ProtocolTranslatorHi.h"
#include "payment/interface/InterfaceManager.h"

#include "LogFormatter.h"
#include "TimerScale.h"

namespace {

quint16 const s_deniedReason = 1;

quint8 byteAt(QByteArray const &frame, int offset) { return static_cast<quint8>(frame.at(offset)); }

quint16 wordAt(QByteArray const &frame, int offset)
{
    return HiDefines::convertBytesToUInt16(frame.at(offset), frame.at(offset + 1));
}

QByteArray answerHead(HiDefines::HiProtCmd cmd)
{
    QByteArray frame;
    frame.append(static_cast<char>(HiDefines::headerToByte(HiDefines::HeaderAnswer)));
    frame.append(static_cast<char>(HiDefines::cmdToByte(cmd)));
    return frame;
}

void appendAnswer(QByteArray &frame, bool ok)
{
    frame.append(static_cast<char>(HiDefines::answerToByte(ok ? HiDefines::AnswerOk : HiDefines::AnswerDenied)));
}

} // namespace

AbstractHiProtocol::AbstractHiProtocol(Payment::PaymentProtocolType type, QObject *parent)
    : AbstractPaymentProtocol(type, parent)
    , m_pTranslator(new ProtocolTranslatorHi(this))
{
    qRegisterMetaType<payment::hi::HiManager::FileType>("payment::hi::HiManager::FileType");
    setTranslator(m_pTranslator);
    connect(m_pTranslator, &ProtocolTranslatorHi::hiMessageReceived, this, &AbstractHiProtocol::onHiMessageReceived);
    m_clearTimer.setSingleShot(true);
    m_clearTimer.setInterval(MasterBytesClearMs);
    connect(&m_clearTimer, &QTimer::timeout, this, &AbstractHiProtocol::onMasterProtocolBytesClearTimerTimeout);
}

ProtocolTranslatorHi *AbstractHiProtocol::hiTranslator() const { return m_pTranslator; }

void AbstractHiProtocol::onHiMessageReceived(QByteArray frame)
{
    if (state() != disabledState() && state() != -1 && frame.size() >= 4) {
        HiDefines::HiProtCmd const cmd = HiDefines::byteToCmd(byteAt(frame, 1));
        bool handled = false;
        switch (cmd) {
        case HiDefines::CmdWDP: {
            int const length = byteAt(frame, 6);
            handled
                = handleCmdWDP(HiDefines::uint16ToSendDataType(wordAt(frame, 2)), HiDefines::isLastPacket(frame.at(4)),
                    HiDefines::packetNumber(frame.at(4), frame.at(5)), frame.mid(7, length));
            break;
        }
        case HiDefines::CmdRTS:
            handled
                = handleCmdRTS(HiDefines::uint16ToSendDataType(wordAt(frame, 2)), wordAt(frame, 4), wordAt(frame, 6));
            break;
        case HiDefines::CmdRDP:
            handled = handleCmdRDP(HiDefines::uint16ToReceiveDataType(wordAt(frame, 2)),
                HiDefines::packetNumber(frame.at(4), frame.at(5)));
            break;
        case HiDefines::CmdRTR:
            handled = handleCmdRTR(HiDefines::uint16ToReceiveDataType(wordAt(frame, 2)));
            break;
        case HiDefines::CmdSTS:
            handled = handleCmdSTS();
            break;
        case HiDefines::CmdSTE:
            handled = handleCmdSTE();
            break;
        default:
            LogFormatter(LogLevel::Error).log(Log::Payment).noquote()
                << Q_FUNC_INFO << "Received unkonwn cmd" << payment::hi::logs::frameToString(frame, true);
            break;
        }
        if (handled)
            switchToNextState(cmd);
    }
    // After STE the Executive protocol owns the line and listens on its own time-out.
    InterfaceManager *const manager = interfaceManager();
    if (manager && manager->owner() == this && !manager->isReceptionStarted())
        manager->startReception(TimerScale::scaled(HiAnswerTimeoutMs));
}

void AbstractHiProtocol::handleAnswerTimeout()
{
    LogFormatter(LogLevel::Warning).log(Log::Payment).noquote()
        << Q_FUNC_INFO
        << QStringLiteral("No Hi data received since %1 ms, switching back to executive").arg(HiAnswerTimeoutMs);
    postSetState(disabledState());
    emit switchToExecutive();
}

void AbstractHiProtocol::handleRxError()
{
    InterfaceManager *const manager = interfaceManager();
    if (!manager)
        return;
    if (!manager->lock(this)) {
        // Someone else took the line meanwhile: Executive gets it back rather than nobody listening.
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "Reception error and the line is taken, switching back to executive";
        postSetState(disabledState());
        emit switchToExecutive();
        return;
    }
    LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Reception error, listening again";
    if (!manager->isReceptionStarted())
        manager->startReception(TimerScale::scaled(HiAnswerTimeoutMs));
}

bool AbstractHiProtocol::isMasterProtocolByteForMe(quint8 byte)
{
    if (m_masterProtocolBytes.isEmpty()) {
        if (byte != HiDefines::HeaderCommand)
            return false;
        LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "Got a valid header byte";
        m_clearTimer.start(TimerScale::scaled(MasterBytesClearMs));
        m_masterProtocolBytes.append(static_cast<char>(byte));
        return false;
    }
    if (m_masterProtocolBytes.size() == 1) {
        if (!HiDefines::isCommandCode(byte)) {
            m_masterProtocolBytes.clear();
            m_clearTimer.stop();
            return false;
        }
        LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "Got a valid command byte";
    }
    m_masterProtocolBytes.append(static_cast<char>(byte));
    if (m_masterProtocolBytes.size() <= 3)
        return false;
    LogFormatter(LogLevel::Info).log(Log::Payment)
        << Q_FUNC_INFO << "Computing checksum, message size" << m_masterProtocolBytes.size();
    if (!HiDefines::msgVerifyChecksum(m_masterProtocolBytes))
        return false;
    LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "Executive data are for me !!";
    m_masterProtocolBytes.clear();
    return true;
}

void AbstractHiProtocol::onMasterProtocolBytesClearTimerTimeout() { m_masterProtocolBytes.clear(); }

QByteArray AbstractHiProtocol::createPacketSTS(HiDefines::HiProtDAStatus status)
{
    QByteArray frame = answerHead(HiDefines::CmdSTS);
    HiDefines::appendUInt16ToByteArray(status, frame);
    HiDefines::addChecksum(frame);
    return frame;
}

QByteArray AbstractHiProtocol::createPacketRTR(QByteArray const &txFile)
{
    QByteArray frame = answerHead(HiDefines::CmdRTR);
    bool const ok = !txFile.isEmpty();
    appendAnswer(frame, ok);
    HiDefines::appendUInt16ToByteArray(HiDefines::receiveDataTypeToUint16(HiDefines::ReceiveCompleteConfig), frame);
    if (ok) {
        HiDefines::appendUInt16ToByteArray(static_cast<quint16>(txFile.size() & 0xFFFF), frame);
        HiDefines::appendUInt16ToByteArray(HiDefines::computeFileSignature(txFile), frame);
    } else {
        HiDefines::appendUInt16ToByteArray(s_deniedReason, frame);
    }
    HiDefines::addChecksum(frame);
    return frame;
}

QByteArray AbstractHiProtocol::createPacketRDP(
    HiDefines::HiReceiveDataType type, quint16 packetNumber, int &txPosition, QByteArray const &txFile)
{
    QByteArray frame = answerHead(HiDefines::CmdRDP);
    int const remaining = qMax(0, txFile.size() - txPosition);
    int const block = qMin(remaining, HiDefines::MaxBlockLength);
    bool const ok = block > 0;
    appendAnswer(frame, ok);
    HiDefines::appendUInt16ToByteArray(HiDefines::receiveDataTypeToUint16(type), frame);
    // A read at or past the end is flagged last as well, so the device stops asking.
    quint16 word = static_cast<quint16>(packetNumber & 0x0FFF);
    if (txPosition + block >= txFile.size())
        word |= HiDefines::LastPacketFlag;
    HiDefines::appendUInt16ToByteArray(word, frame);
    if (ok) {
        frame.append(static_cast<char>(block));
        frame.append(txFile.mid(txPosition, block));
        txPosition += block;
    } else {
        HiDefines::appendUInt16ToByteArray(s_deniedReason, frame);
    }
    HiDefines::addChecksum(frame);
    return frame;
}

QByteArray AbstractHiProtocol::createPacketSTE(bool ok)
{
    QByteArray frame = answerHead(HiDefines::CmdSTE);
    appendAnswer(frame, ok);
    HiDefines::addChecksum(frame);
    return frame;
}

QByteArray AbstractHiProtocol::createPacketRTS(HiDefines::HiSendDataType type, bool ok)
{
    QByteArray frame = answerHead(HiDefines::CmdRTS);
    appendAnswer(frame, ok);
    HiDefines::appendUInt16ToByteArray(HiDefines::sendDataTypeToUint16(type), frame);
    if (!ok)
        HiDefines::appendUInt16ToByteArray(s_deniedReason, frame);
    HiDefines::addChecksum(frame);
    return frame;
}

QByteArray AbstractHiProtocol::createPacketWDP(HiDefines::HiSendDataType type, bool ok, quint16 packetNumber)
{
    QByteArray frame = answerHead(HiDefines::CmdWDP);
    appendAnswer(frame, ok);
    HiDefines::appendUInt16ToByteArray(HiDefines::sendDataTypeToUint16(type), frame);
    HiDefines::appendUInt16ToByteArray(packetNumber, frame);
    if (!ok)
        HiDefines::appendUInt16ToByteArray(s_deniedReason, frame);
    HiDefines::addChecksum(frame);
    return frame;
}
