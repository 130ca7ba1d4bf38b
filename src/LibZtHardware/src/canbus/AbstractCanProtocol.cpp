#include "canbus/AbstractCanProtocol.h"

#include "canbus/CanBusChannel.h"
#include "canbus/CanZt.h"
#include "canbus/ZTCanFrame.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QTimer>

namespace {

constexpr unsigned char StartMark = 0x02;
constexpr int BroadcastAddress = 769;
constexpr int MaxRetries = 2;
constexpr int AckCommand = 1;
constexpr int NackCommand = 2;

// A copy of the message with other data bytes.
QSharedPointer<CanMessage> withData(CanMessage const &message, QList<unsigned char> const &data)
{
    auto copy = QSharedPointer<CanMessage>::create(message.destinationAddress(), message.command(), data);
    copy->setSourceAddress(message.sourceAddress());
    return copy;
}

} // namespace

AbstractCanProtocol::AbstractCanProtocol(QObject *parent, bool subclassOption)
    : QObject(parent)
    , m_subclassOption(subclassOption)
{
    qRegisterMetaType<CanBusChannel *>("CanBusChannel*");
    qRegisterMetaType<QSharedPointer<const CanMessage>>("QSharedPointer<const CanMessage>");
    qRegisterMetaType<CanAnswer>("CanAnswer");
    // Runs from the event loop, after the sending call has returned.
    connect(this, &AbstractCanProtocol::messageSent, this, &AbstractCanProtocol::onMessageSent, Qt::QueuedConnection);
}

AbstractCanProtocol::~AbstractCanProtocol()
{
    for (IncomingCanMessage const &incoming : qAsConst(m_incomingMessages))
        delete incoming.receptionTimer;
}

void AbstractCanProtocol::setCanInterface(AbstractCanInterface *pInterface)
{
    if (m_pCanInterface)
        disconnect(m_pCanInterface.data(), nullptr, this, nullptr);
    m_pCanInterface = pInterface;
    if (!pInterface)
        return;
    if (pInterface->isSimulatedInterface())
        CanBusChannel::setGlobalTimeoutValue(200);
    connect(pInterface, &AbstractCanInterface::frameReceived, this, &AbstractCanProtocol::processIncomingFrame);
}

void AbstractCanProtocol::addIncomingMessage(IncomingCanMessage const &incoming)
{
    m_incomingMessages.append(incoming);
}

QList<CanFrame> AbstractCanProtocol::encode(CanMessage const &message)
{
    int const size = message.dataSize();
    if (size > MaxMessageDataSize) {
        LogFormatter(LogLevel::Error).log(Log::CanBus)
            << Q_FUNC_INFO << ": Message too long for the frame index, refused: command" << message.command()
            << "data size" << size << "maximum" << MaxMessageDataSize;
        return {};
    }
    QList<unsigned char> bytes;
    bytes.reserve(size + 6);
    bytes << StartMark << static_cast<unsigned char>((message.command() >> 8) & 0xFF)
          << static_cast<unsigned char>(message.command() & 0xFF) << static_cast<unsigned char>((size >> 8) & 0xFF)
          << static_cast<unsigned char>(size & 0xFF);
    bytes.append(message.data());
    unsigned char checksum = 0;
    for (unsigned char byte : qAsConst(bytes))
        checksum ^= byte;
    bytes << checksum;
    return splitIntoFrames(bytes, message);
}

QList<CanFrame> AbstractCanProtocol::splitIntoFrames(QList<unsigned char> const &bytes, CanMessage const &message)
{
    QList<CanFrame> frames;
    int const source = message.sourceAddress() < 0 ? m_address : message.sourceAddress();
    for (int start = 0, index = 0; start < bytes.size(); start += FrameDataMaxSize, ++index) {
        ZTCanFrame frame;
        frame.setFrameIndex(index);
        frame.setSourceAddress(source);
        frame.setDestinationAddress(message.destinationAddress());
        for (int i = start; i < bytes.size() && i < start + FrameDataMaxSize; ++i)
            frame.data.append(static_cast<char>(bytes.at(i)));
        frames.append(frame);
    }
    return frames;
}

CanFrame AbstractCanProtocol::encodeAnswer(
    CanAnswer const &, QSharedPointer<const CanMessage> pReceived, CanMessage const &answerMessage)
{
    int const received = pReceived ? pReceived->command() : -1;
    QList<unsigned char> bytes { StartMark, static_cast<unsigned char>((answerMessage.command() >> 8) & 0xFF),
        static_cast<unsigned char>(answerMessage.command() & 0xFF), static_cast<unsigned char>((received >> 8) & 0xFF),
        static_cast<unsigned char>(received & 0xFF) };
    unsigned char checksum = 0;
    for (unsigned char byte : qAsConst(bytes))
        checksum ^= byte;
    bytes << checksum;
    ZTCanFrame frame;
    frame.setFrameIndex(0);
    frame.setSourceAddress(answerMessage.sourceAddress());
    frame.setDestinationAddress(answerMessage.destinationAddress());
    for (unsigned char byte : qAsConst(bytes))
        frame.data.append(static_cast<char>(byte));
    return frame;
}

bool AbstractCanProtocol::send(QSharedPointer<const CanMessage> pMessage, CanBusChannel *pChannel)
{
    if (!pChannel) {
        LogFormatter(LogLevel::Error).log(Log::CanBus) << Q_FUNC_INFO << ": No channel to send on";
        return false;
    }
    connect(pChannel, &CanBusChannel::timeout, this, &AbstractCanProtocol::onAnswerTimeout, Qt::UniqueConnection);
    pChannel->setRetryCount(0);
    bool const sent = sendMessage(pMessage, pChannel);
    if (sent)
        pChannel->setIsWaitingForAnswer(true);
    return sent;
}

bool AbstractCanProtocol::send(QSharedPointer<const CanMessage> pMessage)
{
    Q_UNUSED(pMessage)
    LogFormatter(LogLevel::Error).log(Log::CanBus) << Q_FUNC_INFO << ": A message needs a channel, not sent";
    return false;
}

bool AbstractCanProtocol::simulateIncomingMessage(CanMessage const &message)
{
    LogFormatter(LogLevel::Debug).log(Log::CanBus)
        << Q_FUNC_INFO << "command" << message.command() << "data" << message.dataToString();
    auto copy = withData(message, message.data());
    copy->setSimulated(true);
    if (m_pCanInterface) {
        m_pCanInterface->traceFile(
            CanFrame(), true, QStringLiteral("->SimulatedIncomingMessage commandId: %1").arg(message.command()));
    }
    processDecodedIncomingMessage(copy);
    return true;
}

void AbstractCanProtocol::onAnswerTimeout(CanBusChannel *pChannel)
{
    if (!pChannel || !pChannel->isWaitingForAnswer())
        return;
    if (pChannel->retryCount() < MaxRetries && pChannel->lastMessageSent()) {
        pChannel->setRetryCount(pChannel->retryCount() + 1);
        resend(pChannel);
    } else {
        onAnswerTimeoutError(pChannel);
    }
}

void AbstractCanProtocol::onSendingError(CanBusChannel *pChannel, QSharedPointer<const CanMessage> pMessage)
{
    // Reported from the event loop: by then the channel may wait for a later message, which this must not end.
    if (pChannel->isWaitingForAnswer() && pChannel->lastMessageSent() != pMessage) {
        LogFormatter(LogLevel::Debug).log(Log::CanBus)
            << Q_FUNC_INFO << ": Sending error of an earlier message, the channel has moved on";
        return;
    }
    pChannel->setIsWaitingForAnswer(false);
    emit answerReceived(pChannel, CanAnswer(CanAnswer::SendingError), pMessage);
}

void AbstractCanProtocol::onReceptionTimeout()
{
    QObject const *timer = sender();
    int index = -1;
    for (int i = 0; i < m_incomingMessages.size(); ++i) {
        if (timer && m_incomingMessages.at(i).receptionTimer == timer) {
            index = i;
            break;
        }
    }
    if (index < 0)
        return;
    QSharedPointer<const CanMessage> message = m_incomingMessages.at(index).message;
    LogFormatter(LogLevel::Debug).log(Log::CanBus) << Q_FUNC_INFO << "incomingcanMessage cmdID:" << message->command();
    dropIncomingMessage(index);
    sendAnswerMessage(CanAnswer(CanAnswer::Timeout), message);
}

void AbstractCanProtocol::onMessageSent(CanBusChannel *pChannel, QSharedPointer<const CanMessage> pMessage)
{
    if (!isRegisteredChannel(pChannel) || !pChannel->isSimulated())
        return;
    pChannel->setIsWaitingForAnswer(false);
    emit answerReceived(pChannel, CanAnswer(CanAnswer::Acknowledged), pMessage);
}

bool AbstractCanProtocol::resend(CanBusChannel *pChannel)
{
    QSharedPointer<const CanMessage> last = pChannel->lastMessageSent();
    if (!last) {
        LogFormatter(LogLevel::Warning).log(Log::CanBus) << Q_FUNC_INFO << "Last message is null, can't resend it!";
        return false;
    }
    bool const sent = sendMessage(last, pChannel);
    if (sent)
        pChannel->setIsWaitingForAnswer(true);
    return sent;
}

bool AbstractCanProtocol::sendMessage(QSharedPointer<const CanMessage> pMessage, CanBusChannel *pChannel)
{
    if (!pMessage) {
        LogFormatter(LogLevel::Error).log(Log::CanBus) << Q_FUNC_INFO << "can't send an empty message!";
        return false;
    }
    LogFormatter(LogLevel::Debug).log(Log::CanBus)
        << Q_FUNC_INFO << pMessage->dataToString() << "cmd =" << pMessage->command()
        << CanZt::commandCanToString(pMessage->command());
    if (pChannel->isSimulated()) {
        auto reply = withData(*pMessage, pMessage->data());
        reply->setSourceAddress(pMessage->destinationAddress());
        reply->setDestinationAddress(pMessage->sourceAddress());
        emit messageSent(pChannel, reply);
        return true;
    }
    if (m_pCanInterface) {
        QList<CanFrame> const frames = encode(*pMessage);
        if (!frames.isEmpty() && m_pCanInterface->writeToCan(frames)) {
            pChannel->setLastMessageSent(pMessage);
            emit messageSent(pChannel, pMessage);
            return true;
        }
    }
    QPointer<CanBusChannel> channel(pChannel);
    QTimer::singleShot(0, this, [this, channel, pMessage]() {
        if (channel)
            onSendingError(channel.data(), pMessage);
    });
    return false;
}

int AbstractCanProtocol::findMatchingIncompleteMessage(CanFrame const &header) const
{
    ZTCanFrame const frame(header);
    for (int i = 0; i < m_incomingMessages.size(); ++i) {
        IncomingCanMessage const &incoming = m_incomingMessages.at(i);
        if (incoming.message && incoming.message->sourceAddress() == frame.sourceAddress()
            && incoming.message->destinationAddress() == frame.destinationAddress()
            && incoming.lastFrameNumber + 1 == frame.frameIndex())
            return i;
    }
    return -1;
}

bool AbstractCanProtocol::incomingMessageFinalChecks(IncomingCanMessage *pIncoming)
{
    QList<unsigned char> const data = pIncoming->message->data();
    // Start mark, command word and checksum at the least.
    if (data.size() < 4) {
        LogFormatter(LogLevel::Error).log(Log::CanBus)
            << Q_FUNC_INFO << ": Message too short:" << pIncoming->message->dataToString();
        return false;
    }
    unsigned char checksum = 0;
    for (int i = 0; i < data.size() - 1; ++i)
        checksum ^= data.at(i);
    if (checksum != data.last()) {
        LogFormatter(LogLevel::Error).log(Log::CanBus) << Q_FUNC_INFO << " CHECKSUM Error";
        return false;
    }
    pIncoming->message = withData(*pIncoming->message, data.mid(3, data.size() - 4));
    pIncoming->isComplete = true;
    return true;
}

void AbstractCanProtocol::processIncomingFrame(CanFrame const &frame)
{
    LogFormatter(LogLevel::Debug).log(Log::CanBus) << Q_FUNC_INFO << "data" << frame.dataToString();
    CanFrame const header = decodeMessageHeader(frame);
    if (m_pCanInterface && m_pCanInterface->interfaceName() == QLatin1String(AbstractCanInterface::TraceFileName))
        m_pCanInterface->traceFile(header, true, QStringLiteral("->SimulatedIncomingFrame"));
    if (!isFrameAccepted(header))
        return;

    int const index = findMatchingIncompleteMessage(header);
    if (index >= 0) {
        IncomingCanMessage &entry = m_incomingMessages[index];
        if (!decodeIncompleteMessageFrame(header, &entry)) {
            LogFormatter(LogLevel::Error).log(Log::CanBus)
                << Q_FUNC_INFO << "multiple frames CAN message decoding FAIL";
            answerMessage(CanAnswer::NotAcknowledged, entry.message);
            return;
        }
        if (entry.isComplete) {
            QSharedPointer<const CanMessage> message = entry.message;
            dropIncomingMessage(index);
            processDecodedIncomingMessage(message);
        } else if (entry.receptionTimer) {
            entry.receptionTimer->start();
        }
        return;
    }

    IncomingCanMessage incoming;
    if (!decodeNewMessageFrame(header, &incoming)) {
        LogFormatter(LogLevel::Error).log(Log::CanBus) << Q_FUNC_INFO << "new CAN message decoding FAIL";
        refuseIncoming(incoming, header);
        return;
    }
    // A sender that starts a new message has given up its previous one: its frames must not continue the
    // stale entry.
    ZTCanFrame const frameLayout(header);
    for (int i = m_incomingMessages.size() - 1; i >= 0; --i) {
        CanMessage const &stale = *m_incomingMessages.at(i).message;
        if (stale.sourceAddress() == frameLayout.sourceAddress()
            && stale.destinationAddress() == frameLayout.destinationAddress()) {
            LogFormatter(LogLevel::Warning).log(Log::CanBus)
                << Q_FUNC_INFO << ": Incomplete message superseded by a new one from the same sender, dropped: command"
                << stale.command();
            dropIncomingMessage(i);
        }
    }
    if (incoming.isComplete) {
        processDecodedIncomingMessage(incoming.message);
        return;
    }
    incoming.receptionTimer = new QTimer(this);
    incoming.receptionTimer->setSingleShot(true);
    incoming.receptionTimer->setInterval(CanBusChannel::globalTimeoutValue());
    connect(incoming.receptionTimer, &QTimer::timeout, this, &AbstractCanProtocol::onReceptionTimeout);
    incoming.receptionTimer->start();
    addIncomingMessage(incoming);
}

void AbstractCanProtocol::refuseIncoming(IncomingCanMessage &incoming, CanFrame const &header)
{
    // A refusal goes to the frame's sender even when the decoder could not read the message.
    ZTCanFrame const frame(header);
    if (incoming.message->sourceAddress() < 0)
        incoming.message->setSourceAddress(frame.sourceAddress());
    if (incoming.message->destinationAddress() < 0)
        incoming.message->setDestinationAddress(frame.destinationAddress());
    answerMessage(CanAnswer::NotAcknowledged, incoming.message);
}

void AbstractCanProtocol::dropIncomingMessage(int index)
{
    QTimer *timer = m_incomingMessages.at(index).receptionTimer;
    m_incomingMessages.removeAt(index);
    if (timer) {
        timer->stop();
        timer->deleteLater();
    }
}

void AbstractCanProtocol::processDecodedIncomingMessage(QSharedPointer<const CanMessage> pMessage)
{
    if (!pMessage)
        return;
    bool isAnswer = false;
    CanAnswer answer;
    if (!pMessage->isSimulated())
        answer = identifyAnswer(*pMessage, &isAnswer);
    if (!isAnswer) {
        answerMessage(CanAnswer::Acknowledged, pMessage);
        emit messageReceived(pMessage);
        return;
    }

    int const command = answeredCommand(*pMessage);
    CanBusChannel *pChannel = nullptr;
    auto const channels = CanBusChannel::channels();
    for (CanBusChannel *candidate : channels) {
        QSharedPointer<const CanMessage> last = candidate->lastMessageSent();
        // Only a channel that waits can be answered: a late answer to a resent message must not complete the
        // next message of the same command.
        if (last && candidate->isWaitingForAnswer() && last->command() == command
            && (last->destinationAddress() == pMessage->sourceAddress()
                || last->destinationAddress() == BroadcastAddress)) {
            pChannel = candidate;
            break;
        }
    }
    if (!pChannel) {
        LogFormatter(LogLevel::Warning).log(Log::CanBus)
            << Q_FUNC_INFO
            << QStringLiteral("Corresponding channel not found for a CAN answer: answer to command: %1, ignoring it")
                   .arg(command);
        return;
    }
    QSharedPointer<const CanMessage> last = pChannel->lastMessageSent();
    if (answer.type() == CanAnswer::Acknowledged) {
        LogFormatter(LogLevel::Debug).log(Log::CanBus)
            << Q_FUNC_INFO
            << QStringLiteral("Received ACK for command: %1 | answer command: %2").arg(last->command()).arg(command);
        pChannel->setIsWaitingForAnswer(false);
    } else {
        LogFormatter(LogLevel::Warning).log(Log::CanBus)
            << Q_FUNC_INFO
            << QStringLiteral("Sent command: %2 | answer command: %1 | Received an ACK NOT, handled as timeout, "
                              "resending last message")
                   .arg(command)
                   .arg(last->command());
        if (pChannel->retryCount() < MaxRetries) {
            pChannel->setRetryCount(pChannel->retryCount() + 1);
            resend(pChannel);
            return;
        }
        // The last refusal ends the wait here too, so that the answer timer cannot add a time-out.
        pChannel->setIsWaitingForAnswer(false);
    }
    emit answerReceived(pChannel, answer, pMessage);
    if (isRegisteredChannel(pChannel) && pChannel->lastMessageSent() == last
        && last->destinationAddress() == BroadcastAddress)
        pChannel->resetLastCommandMessageSent();
}

bool AbstractCanProtocol::isFrameAccepted(CanFrame const &) { return true; }

void AbstractCanProtocol::generateAnswerMessage(
    CanAnswer const &answer, QSharedPointer<const CanMessage> pReceived, CanMessage &answerMessage)
{
    if (answer.type() == CanAnswer::Acknowledged) {
        answerMessage.setCommand(AckCommand);
        return;
    }
    LogFormatter(LogLevel::Warning).log(Log::CanBus)
        << Q_FUNC_INFO << "|ans:Error| messageReceived.cmdID=" << (pReceived ? pReceived->command() : -1)
        << " messageReceived.data=" << (pReceived ? pReceived->dataToString() : QString());
    answerMessage.setCommand(NackCommand);
}

void AbstractCanProtocol::answerMessage(CanAnswer::AnswerType type, QSharedPointer<const CanMessage> pReceived)
{
    sendAnswerMessage(CanAnswer(type), pReceived);
}

bool AbstractCanProtocol::sendAnswerMessage(CanAnswer const &answer, QSharedPointer<const CanMessage> pReceived)
{
    if (!m_pCanInterface || !pReceived)
        return false;
    CanMessage answerMessage;
    answerMessage.setSourceAddress(m_address);
    answerMessage.setDestinationAddress(pReceived->sourceAddress());
    generateAnswerMessage(answer, pReceived, answerMessage);
    return m_pCanInterface->writeToCan(encodeAnswer(answer, pReceived, answerMessage));
}

int AbstractCanProtocol::answeredCommand(CanMessage const &answer) const
{
    if (answer.dataSize() < 2)
        return 0;
    return answer.dataUnsignedShortAt(0);
}

bool AbstractCanProtocol::isRegisteredChannel(CanBusChannel *pChannel)
{
    if (!pChannel)
        return false;
    auto const channels = CanBusChannel::channels();
    for (CanBusChannel *channel : channels) {
        if (channel == pChannel)
            return true;
    }
    return false;
}
