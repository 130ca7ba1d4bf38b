#include "canbus/CanProtocol_Zt.h"

#include "canbus/CanBusChannel.h"
#include "canbus/ZTCanFrame.h"

#include "Log.h"
#include "LogFormatter.h"

namespace {
constexpr int BroadcastAddress = 769;
}

namespace canprotocol {

bool decodeNewZtFrame(CanFrame const &frame, IncomingCanMessage *pIncoming, char const *caller)
{
    ZTCanFrame const layout(frame);
    QByteArray const &bytes = frame.data;
    if (!layout.isFirstFrame() || bytes.isEmpty() || static_cast<unsigned char>(bytes.at(0)) != 0x02)
        return false;
    int const command = ZTCanFrame::messageCommandInFirstFrame(frame);
    int const length = ZTCanFrame::messageDataLengthInFirstFrame(frame);
    pIncoming->lastFrameNumber = 0;
    CanMessage &message = *pIncoming->message;
    message.setCommand(command);
    message.setSourceAddress(layout.sourceAddress());
    message.setDestinationAddress(layout.destinationAddress());
    for (char byte : bytes)
        message.appendDataUnsignedChar(static_cast<unsigned char>(byte));
    // A header that cannot be read (logged by the frame), or a command word beyond what a message holds
    // (logged by the message), starts no message: it is refused, not acknowledged.
    if (command < 0 || length < 0 || message.command() != command)
        return false;
    pIncoming->dataSize = (command == 1 || command == 2) ? 6 : length + 6;
    if (pIncoming->dataSize > AbstractCanProtocol::FrameDataMaxSize)
        return true;
    if (bytes.size() < pIncoming->dataSize) {
        LogFormatter(LogLevel::Error).log(Log::CanBus)
            << caller << "message: " << message.dataToString() << "size(" << bytes.size() << ") below dataSize("
            << pIncoming->dataSize << ")";
        return false;
    }
    return true;
}

int appendZtFrame(CanFrame const &frame, IncomingCanMessage *pIncoming, char const *caller)
{
    ZTCanFrame const layout(frame);
    QByteArray const &bytes = frame.data;
    int const index = layout.frameIndex();
    pIncoming->lastFrameNumber = index;
    for (char byte : bytes)
        pIncoming->message->appendDataUnsignedChar(static_cast<unsigned char>(byte));
    int const due = qMin(pIncoming->dataSize - AbstractCanProtocol::FrameDataMaxSize * index,
        int(AbstractCanProtocol::FrameDataMaxSize));
    if (bytes.size() != due) {
        LogFormatter(LogLevel::Error).log(Log::CanBus) << caller << "message: " << pIncoming->message->dataToString();
        LogFormatter(LogLevel::Error).log(Log::CanBus)
            << caller << "size(" << bytes.size() << ")!= thisFrameDataSize(" << due
            << ") - FrameDataMaxSize:" << AbstractCanProtocol::FrameDataMaxSize << " dataSize:" << pIncoming->dataSize
            << " lastFrameNumber:" << index;
        return 0;
    }
    return pIncoming->message->dataSize() >= pIncoming->dataSize ? 2 : 1;
}

const CanAnswer identifyZtAnswer(CanMessage const &message, bool *pIsAnswer)
{
    CanAnswer answer;
    if (message.command() == 1)
        answer = CanAnswer(CanAnswer::Acknowledged);
    else if (message.command() == 2)
        answer = CanAnswer(CanAnswer::NotAcknowledged);
    if (pIsAnswer)
        *pIsAnswer = answer.type() != CanAnswer::NoAnswer;
    return answer;
}

} // namespace canprotocol

CanProtocol_Zt::CanProtocol_Zt(QObject *parent)
    : AbstractCanProtocol(parent, false)
{
}

void CanProtocol_Zt::onAnswerTimeoutError(CanBusChannel *pChannel)
{
    pChannel->setIsWaitingForAnswer(false);
    emit answerReceived(pChannel, CanAnswer(CanAnswer::Timeout), pChannel->lastMessageSent());
}

CanFrame CanProtocol_Zt::decodeMessageHeader(CanFrame const &frame) const { return frame; }

bool CanProtocol_Zt::decodeNewMessageFrame(CanFrame const &frame, IncomingCanMessage *pIncoming)
{
    if (!canprotocol::decodeNewZtFrame(frame, pIncoming, Q_FUNC_INFO))
        return false;
    if (pIncoming->dataSize > FrameDataMaxSize)
        return true;
    return incomingMessageFinalChecks(pIncoming);
}

bool CanProtocol_Zt::decodeIncompleteMessageFrame(CanFrame const &frame, IncomingCanMessage *pIncoming)
{
    int const state = canprotocol::appendZtFrame(frame, pIncoming, Q_FUNC_INFO);
    if (state == 0)
        return false;
    if (state == 2)
        return incomingMessageFinalChecks(pIncoming);
    return true;
}

bool CanProtocol_Zt::isFrameAccepted(CanFrame const &frame)
{
    ZTCanFrame const layout(frame);
    if (layout.destinationAddress() == m_address || layout.destinationAddress() == BroadcastAddress)
        return true;
    LogFormatter(LogLevel::Debug).log(Log::CanBus)
        << Q_FUNC_INFO << "Frame id" << frame.id << "rejected (data =" << frame.dataToString() << "), destination"
        << layout.destinationAddress();
    return false;
}

const CanAnswer CanProtocol_Zt::identifyAnswer(CanMessage const &message, bool *pIsAnswer)
{
    return canprotocol::identifyZtAnswer(message, pIsAnswer);
}
