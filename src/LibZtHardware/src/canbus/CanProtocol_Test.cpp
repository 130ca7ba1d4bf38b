/*
 * Produces and decodes answers for test runs in one of two modes, chosen by m_subclassOption. When
 * it is set, frames go through the shared canprotocol functions and sent messages can be
 * acknowledged automatically. When it is not, the content of incoming frames is replaced by a
 * mirror of the last message sent, and the two type test members decide whether that counts as an
 * answer.
 */
#include "canbus/CanProtocol_Test.h"

#include "canbus/CanBusChannel.h"
#include "canbus/CanProtocol_Zt.h"
#include "canbus/CanZt.h"
#include "canbus/ZTCanFrame.h"

#include "Log.h"
#include "LogFormatter.h"

CanProtocol_Test::CanProtocol_Test(QObject *parent, bool decodingMode)
    : AbstractCanProtocol(parent, decodingMode)
{
}

// Looks at the first channel alone. The result is null without a channel, without a sent message,
// or when that message has no valid command, so callers must test it.
QSharedPointer<const CanMessage> CanProtocol_Test::mirroredMessage()
{
    auto const channels = CanBusChannel::channels();
    if (channels.isEmpty())
        return {};
    QSharedPointer<const CanMessage> last = channels.first()->lastMessageSent();
    if (!last || last->command() < 0)
        return {};
    return last;
}

void CanProtocol_Test::onAnswerTimeoutError(CanBusChannel *pChannel)
{
    // Cleared before the signal, so a listener already finds the channel no longer waiting.
    pChannel->setIsWaitingForAnswer(false);
    emit answerReceived(pChannel, CanAnswer(CanAnswer::Timeout), QSharedPointer<const CanMessage>());
}

void CanProtocol_Test::onMessageSent(CanBusChannel *, QSharedPointer<const CanMessage> pMessage)
{
    if (!m_subclassOption || !m_acknowledgeSentMessages || !pMessage)
        return;
    // The acknowledgement has command 1 and quotes the sent command as two data bytes, high byte
    // first: 0x0123 becomes 0x01, 0x23.
    CanMessage acknowledgement(CanZt::Address::cpuBoard(), 1);
    acknowledgement.appendDataUnsignedShort(static_cast<unsigned short>(pMessage->command()));
    simulateIncomingMessage(acknowledgement);
}

CanFrame CanProtocol_Test::decodeMessageHeader(CanFrame const &frame) const
{
    if (m_subclassOption)
        return frame;
    ZTCanFrame header(frame);
    header.setFrameIndex(0);
    QSharedPointer<const CanMessage> last = mirroredMessage();
    if (last) {
        // Source and destination trade places, so the frame looks like a reply from the board last
        // written to. An unset source (-1) is replaced by m_address.
        header.setDestinationAddress(last->sourceAddress() < 0 ? m_address : last->sourceAddress());
        header.setSourceAddress(last->destinationAddress());
    }
    return header;
}

bool CanProtocol_Test::decodeNewMessageFrame(CanFrame const &frame, IncomingCanMessage *pIncoming)
{
    if (m_subclassOption) {
        if (!canprotocol::decodeNewZtFrame(frame, pIncoming, Q_FUNC_INFO))
            return false;
        // The data does not fit in this frame, so the final checks wait until
        // decodeIncompleteMessageFrame() has added the last one.
        if (pIncoming->dataSize > FrameDataMaxSize)
            return true;
        return incomingMessageFinalChecks(pIncoming);
    }
    QSharedPointer<const CanMessage> last = mirroredMessage();
    if (!last) {
        LogFormatter(LogLevel::Warning).log(Log::CanBus) << Q_FUNC_INFO << ": No message sent yet to mirror";
        return false;
    }
    ZTCanFrame const layout(frame);
    // Only the addresses come from the frame; command and data are those of the last message sent,
    // and the frame's own bytes are ignored.
    auto message = QSharedPointer<CanMessage>::create(layout.destinationAddress(), last->command(), last->data());
    message->setSourceAddress(layout.sourceAddress());
    pIncoming->message = message;
    pIncoming->dataSize = last->dataSize();
    pIncoming->lastFrameNumber = 0;
    // A mirrored message is finished with its first frame, whatever its data size.
    pIncoming->isComplete = true;
    return true;
}

bool CanProtocol_Test::decodeIncompleteMessageFrame(CanFrame const &frame, IncomingCanMessage *pIncoming)
{
    if (!m_subclassOption) {
        // In mirror mode one further frame is appended unchecked and ends the message.
        for (char byte : frame.data)
            pIncoming->message->appendDataUnsignedChar(static_cast<unsigned char>(byte));
        pIncoming->isComplete = true;
        return true;
    }
    // 0 means the frame was rejected and 2 that the message is complete; any other state means
    // more frames are expected.
    int const state = canprotocol::appendZtFrame(frame, pIncoming, Q_FUNC_INFO);
    if (state == 0)
        return false;
    if (state == 2)
        return incomingMessageFinalChecks(pIncoming);
    LogFormatter(LogLevel::Warning).log(Log::CanBus) << Q_FUNC_INFO << "-> still missing one or more frames";
    return true;
}

const CanAnswer CanProtocol_Test::identifyAnswer(CanMessage const &message, bool *pIsAnswer)
{
    if (m_subclassOption)
        return canprotocol::identifyZtAnswer(message, pIsAnswer);
    LogFormatter(LogLevel::Debug).log(Log::CanBus) << Q_FUNC_INFO << "m_answerTypeTest:" << m_answerTypeTest
                                                   << " m_incomingMessagesTypeTest:" << m_incomingMessagesTypeTest;
    // Timeout as the test type simulates a board that stays silent: the message is then not
    // reported as an answer.
    bool isAnswer = m_incomingMessagesTypeTest == 0 && m_answerTypeTest != CanAnswer::Timeout;
    // Stays default-constructed unless the test type is Acknowledged or NotAcknowledged.
    CanAnswer answer;
    if (isAnswer && m_answerTypeTest == CanAnswer::Acknowledged)
        answer = CanAnswer(CanAnswer::Acknowledged);
    else if (isAnswer && m_answerTypeTest == CanAnswer::NotAcknowledged)
        answer = CanAnswer(CanAnswer::NotAcknowledged);
    if (pIsAnswer)
        *pIsAnswer = isAnswer;
    return answer;
}

int CanProtocol_Test::answeredCommand(CanMessage const &answer) const
{
    // A mirrored answer carries the answered command itself.
    if (!m_subclassOption)
        return answer.command();
    return AbstractCanProtocol::answeredCommand(answer);
}
