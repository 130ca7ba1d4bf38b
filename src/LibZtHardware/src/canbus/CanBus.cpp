#include "canbus/CanBus.h"

#include "canbus/AbstractCanInterface.h"
#include "canbus/CanBusChannel.h"
#include "canbus/CanBusNode.h"
#include "canbus/CanDispatchRule.h"
#include "canbus/CanFrame.h"
#include "canbus/CanInterface_Dodivevav.h"
#include "canbus/CanInterface_Dummy.h"
#include "canbus/CanProtocol_Test.h"
#include "canbus/CanProtocol_Zt.h"
#include "canbus/CanZt.h"

#include "Log.h"
#include "LogFormatter.h"
#include "ZtAssert.h"

#include <QEventLoop>
#include <QTimer>

#include <cstdlib>
#include <tuple>

namespace {

bool isPlainNode(CanBusNode const *pNode) { return !pNode || pNode->type() == 0; }

} // namespace

CanBus *CanBus::m_pCanBus = nullptr;

CanBus *CanBus::instance()
{
    if (!m_pCanBus)
        m_pCanBus = new CanBus();
    return m_pCanBus;
}

void CanBus::deleteInstance()
{
    delete m_pCanBus;
    m_pCanBus = nullptr;
}

CanBus::CanBus()
{
    qRegisterMetaType<CanAnswer>("CanAnswer");
    qRegisterMetaType<CanMessage>("CanMessage");
    qRegisterMetaType<CanFrame>("CanFrame");
    qRegisterMetaType<QSharedPointer<const CanMessage>>("QSharedPointer<const CanMessage>");
    qRegisterMetaType<CanBusChannel *>("CanBusChannel*");
    connect(this, &CanBus::generateSendingErrorAnswerRequested, this, &CanBus::generateSendingErrorAnswer,
        Qt::DirectConnection);
}

CanBus::~CanBus()
{
    delete m_pCanProtocol;
    m_pCanProtocol = nullptr;
    CanBusChannel::deleteChannels();
    m_dispatchRules.clear();
    m_pendingNodes.clear();
    m_reportedSendingErrors.clear();
    if (m_pCanBus == this)
        m_pCanBus = nullptr;
    // The interface goes with the children.
}

bool CanBus::setup(CanInterfaceType interfaceType, CanProtocolType protocolType)
{
    bool const interfaceSet = setInterfaceType(interfaceType);
    bool const protocolSet = setProtocolType(protocolType);
    return interfaceSet && protocolSet;
}

bool CanBus::setInterfaceType(CanInterfaceType type)
{
    if (isInterfaceBusy()) {
        LogFormatter(LogLevel::Error).log(Log::CanBus)
            << Q_FUNC_INFO << "Interface in use, cannot change to interface" << int(type);
        return false;
    }
    AbstractCanInterface *pInterface = nullptr;
    switch (type) {
    case DummyInterface:
        pInterface = new CanInterface_Dummy(this, false);
        pInterface->openInterface(QStringLiteral("canBus.txt"));
        break;
    case DodivevavCanInterface:
        pInterface = new CanInterface_Dodivevav(this);
        pInterface->openInterface(QString());
        break;
    default:
        LogFormatter(LogLevel::Error).log(Log::CanBus)
            << Q_FUNC_INFO << "Invalid or unavailable interface" << int(type);
        printAssertMsg(
            "false", QStringLiteral("Failed to create CAN interface of type %1").arg(int(type)), __FILE__, __LINE__);
        return false;
    }
    return setInterface(pInterface);
}

bool CanBus::setInterface(AbstractCanInterface *pInterface)
{
    if (!pInterface)
        return false;
    if (isInterfaceBusy()) {
        LogFormatter(LogLevel::Error).log(Log::CanBus) << Q_FUNC_INFO << "Interface in use, cannot change Interface";
        return false;
    }
    if (m_pCanInterface && m_pCanInterface != pInterface) {
        if (m_pCanProtocol)
            m_pCanProtocol->setCanInterface(nullptr);
        delete m_pCanInterface;
    }
    m_isDummyInterface = qobject_cast<CanInterface_Dummy *>(pInterface) != nullptr;
    m_pCanInterface = pInterface;
    m_pCanInterface->setParent(this);
    m_pCanInterface->setLogInFile(m_logInFile);
    m_pCanInterface->setLogInDebug(false);
    if (m_pCanProtocol)
        m_pCanProtocol->setCanInterface(m_pCanInterface);
    return true;
}

bool CanBus::setProtocolType(CanProtocolType type)
{
    if (isInterfaceBusy()) {
        LogFormatter(LogLevel::Error).log(Log::CanBus)
            << Q_FUNC_INFO << "Protocol in use, cannot change to protocol" << int(type);
        return false;
    }
    AbstractCanProtocol *pProtocol = nullptr;
    switch (type) {
    case TestProtocol:
        pProtocol = new CanProtocol_Test(this, true);
        break;
    case MachineProtocol:
        pProtocol = new CanProtocol_Zt(this);
        break;
    default:
        LogFormatter(LogLevel::Error).log(Log::CanBus) << Q_FUNC_INFO << "Invalid protocol" << int(type);
        return false;
    }
    if (!setProtocol(pProtocol)) {
        delete pProtocol;
        return false;
    }
    return true;
}

bool CanBus::setProtocol(AbstractCanProtocol *pProtocol)
{
    if (isInterfaceBusy()) {
        LogFormatter(LogLevel::Error).log(Log::CanBus) << Q_FUNC_INFO << "Protocol in use, cannot change protocol";
        return false;
    }
    if (!pProtocol || pProtocol == m_pCanProtocol)
        return false;
    delete m_pCanProtocol;
    m_pCanProtocol = pProtocol;
    m_pCanProtocol->setParent(this);
    connect(m_pCanProtocol, &AbstractCanProtocol::answerReceived, this, &CanBus::onAnswerReceived);
    connect(m_pCanProtocol, &AbstractCanProtocol::messageReceived, this, &CanBus::onMessageReceived);
    m_pCanProtocol->setAddress(CanZt::Address::cpuBoard());
    m_pCanProtocol->setCanInterface(m_pCanInterface);
    return true;
}

bool CanBus::canSendMessages(QList<CanMessage *> &messages, CanBusNode *pCanBusNode, CanBusChannel *pChannel)
{
    if (isAvailable(pChannel)) {
        if (messages.contains(nullptr)) {
            LogFormatter(LogLevel::Error).log(Log::CanBus)
                << Q_FUNC_INFO << "Tried to send a NULL message. Aborting sending";
            return false;
        }
        return true;
    }
    if (!m_pCanInterface) {
        LogFormatter(LogLevel::Error).log(Log::CanBus)
            << Q_FUNC_INFO << "Interface not set. Call CanBus::setup or CanBus::setInterface";
    } else if (!m_pCanInterface->isOpen()) {
        LogFormatter(LogLevel::Error).log(Log::CanBus) << Q_FUNC_INFO << "Interface is not opened (call ::open())";
    }
    bool const plainNode = isPlainNode(pCanBusNode);
    if (!m_pCanProtocol) {
        LogFormatter(LogLevel::Error).log(Log::CanBus)
            << Q_FUNC_INFO << "Protocol not set. Call CanBus::setup or CanBus::setProtocol";
    } else if (pChannel->isWaitingForAnswer() && plainNode) {
        LogFormatter(LogLevel::Debug).log(Log::CanBus)
            << Q_FUNC_INFO << "Protocol is busy sending or waiting for an answer";
    }
    if (plainNode)
        LogFormatter(LogLevel::Debug).log(Log::CanBus) << Q_FUNC_INFO << "CanBus not available for sending. Aborting.";
    return false;
}

bool CanBus::send(CanMessage *pMessage, CanBusNode *pCanBusNode)
{
    QList<CanMessage *> messages { pMessage };
    return send(messages, pCanBusNode);
}

bool CanBus::send(QList<CanMessage *> &messages, CanBusNode *pCanBusNode)
{
    if (!pCanBusNode) {
        printAssertMsg("pCanBusNode", "CanBusNode cannot be null", __FILE__, __LINE__);
        LogFormatter(LogLevel::Warning).log(Log::CanBus) << Q_FUNC_INFO << "CanBusNode cannot be null";
        return false;
    }
    return _send(pCanBusNode->channelId(), messages, pCanBusNode, true);
}

bool CanBus::send(int channelId, CanMessage *pMessage)
{
    QList<CanMessage *> messages { pMessage };
    return _send(channelId, messages, nullptr, true);
}

bool CanBus::send(int channelId, QList<CanMessage *> &messages) { return _send(channelId, messages, nullptr, true); }

bool CanBus::_send(int channelId, QList<CanMessage *> &messages, CanBusNode *pCanBusNode, bool clearQueue)
{
    if (pCanBusNode && pCanBusNode->channelId() != channelId) {
        printReleaseAssertMsg("(channelId == pCanBusNode->channelId())",
            "Channel Id parameter and for Can bus node are different", __FILE__, __LINE__);
        std::exit(1);
    }
    CanBusChannel *pChannel = CanBusChannel::channel(channelId);
    if (!canSendMessages(messages, pCanBusNode, pChannel)) {
        if (isPlainNode(pCanBusNode) && !messages.isEmpty() && messages.first()) {
            CanMessage const *first = messages.first();
            LogFormatter(LogLevel::Debug).log(Log::CanBus)
                << Q_FUNC_INFO << "CAN Bus not available, command" << CanZt::commandCanToString(first->command())
                << "(#" << first->command() << ") toward" << CanZt::Address::toString(first->destinationAddress())
                << "and subsequent messages not sent";
        }
        if (clearQueue) {
            qDeleteAll(messages);
            messages.clear();
        }
        return false;
    }
    m_pendingNodes[channelId] = PendingNode { pCanBusNode };
    for (CanMessage *pMessage : qAsConst(messages))
        pChannel->messagesToSend().append(QSharedPointer<const CanMessage>(pMessage));
    // The messages are queued; a write that fails now reaches the node as its SendingError answer.
    if (!pChannel->isWaitingForAnswer())
        std::ignore = sendNextMessage(pChannel);
    return true;
}

bool CanBus::sendNextMessage(CanBusChannel *pChannel)
{
    if (!pChannel->hasPendingMessages()) {
        if (pChannel->isWaitingForAnswer()) {
            LogFormatter(LogLevel::Debug).log(Log::CanBus)
                << Q_FUNC_INFO << ": No more messages to send but waiting for answser";
            return false;
        }
        LogFormatter(LogLevel::Debug).log(Log::CanBus) << Q_FUNC_INFO << ": No more messages to send";
        stopSending(pChannel);
        emit dequedAllmessages();
        return false;
    }
    if (!m_pCanProtocol || pChannel->isWaitingForAnswer()) {
        if (m_isDummyInterface) {
            printAssertMsg("m_pCanProtocol && (!pChannel->isWaitingForAnswer())",
                "Can protocol not instanciated, or channel waiting for can answer", __FILE__, __LINE__);
        }
        if (!m_pCanProtocol) {
            LogFormatter(LogLevel::Warning).log(Log::CanBus)
                << Q_FUNC_INFO << "ERROR: Failed to send message, protocol not set";
        }
        if (pChannel->isWaitingForAnswer()) {
            LogFormatter(LogLevel::Warning).log(Log::CanBus)
                << Q_FUNC_INFO << "ERROR: Failed to send message, chanell waiting for can answer";
        }
        emit generateSendingErrorAnswerRequested(pChannel->channelId());
        LogFormatter(LogLevel::Warning).log(Log::CanBus) << Q_FUNC_INFO << ": Sending failed.";
        stopSending(pChannel);
        return false;
    }
    int const channelId = pChannel->channelId();
    auto pending = m_pendingNodes.find(channelId);
    if (pending != m_pendingNodes.end()) {
        pChannel->setCanBusNode(pending->node.data());
        m_pendingNodes.erase(pending);
    }
    QSharedPointer<const CanMessage> pMessage = pChannel->messagesToSend().takeFirst();
    if (CanBusNode *pNode = pChannel->canBusNode())
        pNode->setLastMessageSent(pMessage);
    if (m_pCanProtocol->send(pMessage, pChannel))
        return true;
    LogFormatter(LogLevel::Warning).log(Log::CanBus) << Q_FUNC_INFO << ": Sending failed.";
    // The node learns of the failed write at once; the protocol's own report of it, which follows from the
    // event loop, is then ignored.
    onAnswerReceived(pChannel, CanAnswer(CanAnswer::SendingError), pMessage);
    m_reportedSendingErrors.insert(channelId, pMessage);
    return false;
}

void CanBus::stopSending(CanBusChannel *pChannel)
{
    pChannel->setCanBusNode(nullptr);
    pChannel->messagesToSend().clear();
    pChannel->setIsWaitingForAnswer(false);
}

void CanBus::clearPendingMessagesToSend(CanBusChannel *pChannel) { pChannel->messagesToSend().clear(); }

bool CanBus::hasPendingMessages(int channelId) const { return CanBusChannel::channel(channelId)->hasPendingMessages(); }

bool CanBus::isAvailable(CanBusChannel *pChannel) const
{
    return m_pCanInterface && m_pCanInterface->isOpen() && m_pCanProtocol && pChannel
        && !pChannel->hasPendingMessages();
}

bool CanBus::isAvailable(int channelId) const { return isAvailable(CanBusChannel::channel(channelId)); }

bool CanBus::isInterfaceBusy() const
{
    auto const channels = CanBusChannel::channels();
    for (CanBusChannel *pChannel : channels) {
        if (pChannel->hasPendingMessages() || (m_pCanProtocol && pChannel->isWaitingForAnswer()))
            return true;
    }
    return false;
}

void CanBus::onAnswerReceived(CanBusChannel *pChannel, CanAnswer answer, QSharedPointer<const CanMessage> pMessage)
{
    if (!pChannel)
        return;
    int const channelId = pChannel->channelId();
    if (answer.type() == CanAnswer::SendingError && pMessage) {
        auto reported = m_reportedSendingErrors.find(channelId);
        if (reported != m_reportedSendingErrors.end() && reported.value() == pMessage) {
            // Already reported when the write failed.
            m_reportedSendingErrors.erase(reported);
            return;
        }
    }
    QPointer<CanBusNode> node(pChannel->canBusNode());
    pChannel->setIsWaitingForAnswer(false);
    bool const isError = answer.type() > CanAnswer::Acknowledged;
    QPointer<CanBusNode> pendingNode;
    bool hasPendingNode = false;
    if (isError) {
        stopSending(pChannel);
        auto pending = m_pendingNodes.find(channelId);
        if (pending != m_pendingNodes.end()) {
            hasPendingNode = true;
            pendingNode = pending->node;
            m_pendingNodes.erase(pending);
        }
        if (answer.type() == CanAnswer::Timeout)
            emit communicationTimeout(answer, pMessage);
    }
    if (node)
        node->notifyAnswerReception(answer, pMessage);
    if (hasPendingNode && pendingNode && pendingNode != node)
        pendingNode->notifyAnswerReception(answer, pMessage);
    // The listeners may have changed the channels; only a registered channel moves on, and only when no
    // listener has already sent on it (its next step then comes with that message's answer).
    auto const channels = CanBusChannel::channels();
    for (CanBusChannel *candidate : channels) {
        if (candidate != pChannel)
            continue;
        if (pChannel->isWaitingForAnswer()) {
            LogFormatter(LogLevel::Debug).log(Log::CanBus)
                << Q_FUNC_INFO << ": A listener has sent on the channel meanwhile";
        } else {
            // A failed write of the next message reaches its node as a SendingError answer.
            std::ignore = sendNextMessage(pChannel);
        }
        break;
    }
}

void CanBus::onMessageReceived(QSharedPointer<const CanMessage> pMessage)
{
    // Read afresh at each step: a rule added or removed meanwhile counts for the rules not yet asked.
    QList<CanDispatchRule *> asked;
    for (;;) {
        CanDispatchRule *pNext = nullptr;
        for (QPointer<CanDispatchRule> const &rule : qAsConst(m_dispatchRules)) {
            if (rule && !asked.contains(rule.data())) {
                pNext = rule.data();
                break;
            }
        }
        if (!pNext)
            break;
        asked.append(pNext);
        pNext->process(pMessage);
    }
}

void CanBus::generateSendingErrorAnswer(int channel)
{
    onAnswerReceived(CanBusChannel::channel(channel), CanAnswer(CanAnswer::SendingError), {});
}

bool CanBus::waitForExpectedAnswer(CanMessage const &expected, int milliseconds) const
{
    QEventLoop loop;
    bool received = false;
    QMetaObject::Connection connection;
    if (m_pCanProtocol) {
        QList<unsigned char> const expectedData = expected.data();
        connection = connect(m_pCanProtocol, &AbstractCanProtocol::messageReceived, &loop,
            [&loop, &received, expectedData](QSharedPointer<const CanMessage> pMessage) {
                if (pMessage && pMessage->data() == expectedData) {
                    received = true;
                    loop.quit();
                }
            });
    }
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(milliseconds);
    loop.exec();
    disconnect(connection);
    return received;
}

bool CanBus::addDispatchRule(CanDispatchRule *pRule)
{
    if (!pRule) {
        LogFormatter(LogLevel::Error).log(Log::CanBus) << Q_FUNC_INFO << ": Rule is NULL";
        return false;
    }
    if (isRegistered(pRule)) {
        LogFormatter(LogLevel::Warning).log(Log::CanBus) << Q_FUNC_INFO << ": Rule is already present";
        return false;
    }
    m_dispatchRules.append(pRule);
    return true;
}

bool CanBus::removeDispatchRule(CanDispatchRule *pRule)
{
    if (!pRule) {
        LogFormatter(LogLevel::Error).log(Log::CanBus) << Q_FUNC_INFO << "Rule is NULL";
        return false;
    }
    if (!isRegistered(pRule)) {
        LogFormatter(LogLevel::Warning).log(Log::CanBus) << Q_FUNC_INFO << "Rule not found";
        return false;
    }
    // Compared by address only: the rule may already be gone.
    for (int i = m_dispatchRules.size() - 1; i >= 0; --i) {
        if (m_dispatchRules.at(i).data() == pRule || m_dispatchRules.at(i).isNull())
            m_dispatchRules.removeAt(i);
    }
    return true;
}

bool CanBus::isRegistered(CanDispatchRule const *pRule) const
{
    for (QPointer<CanDispatchRule> const &rule : m_dispatchRules) {
        if (rule.data() == pRule)
            return true;
    }
    return false;
}

void CanBus::clearDispatchRules() { m_dispatchRules.clear(); }
