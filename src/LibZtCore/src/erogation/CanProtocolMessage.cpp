/*
 * Carries one group through repeated attempts: init copies the messages, send offers them to the
 * bus, and dump and commands describe what is still held. Ownership follows m_messages, which is
 * emptied on acceptance, so the destructor frees only copies that the bus did not take.
 */
#include "erogation/CanProtocolMessage.h"

#include "canbus/CanBus.h"
#include "canbus/CanBusNode.h"
#include "canbus/CanMessage.h"
#include "canbus/CanZt.h"

#include "Log.h"
#include "LogFormatter.h"

namespace {
constexpr int SetParameterCommand = 3;
} // namespace

CanProtocolMessage::CanProtocolMessage(
    CanBus *pCanBus, int channelId, QList<CanMessage *> const &messages, CanBusNode *pNode, QObject *parent)
    : QObject(parent)
{
    init(pCanBus, channelId, messages, pNode);
}

// A null message yields an empty group, whose send() returns false.
CanProtocolMessage::CanProtocolMessage(
    CanBus *pCanBus, int channelId, CanMessage *pMessage, CanBusNode *pNode, QObject *parent)
    : CanProtocolMessage(pCanBus, channelId, QList<CanMessage *> { pMessage }, pNode, parent)
{
}

CanProtocolMessage::~CanProtocolMessage()
{
    clear();
    m_pCanBus = nullptr;
    m_pNode = nullptr;
    m_channelId = 0;
}

// Starts the group afresh with a full attempt budget. A null bus, null node or zero channel keeps
// the previous one. The list must not be the group's own messages(), since clear() empties that
// first.
void CanProtocolMessage::init(CanBus *pCanBus, int channelId, QList<CanMessage *> const &messages, CanBusNode *pNode)
{
    clear();
    if (pCanBus)
        m_pCanBus = pCanBus;
    if (pNode)
        m_pNode = pNode;
    if (channelId != 0)
        m_channelId = channelId;
    // A differing channel is only logged; the group keeps the channel it was given.
    if (channelId != 0 && m_pNode && m_pNode->channelId() != channelId) {
        LogFormatter(LogLevel::Debug).log(Log::CanBus)
            << "void CanProtocolMessage::init(CanBus*, int, const QList<CanMessage*>&, CanBusNode*)"
            << "Error on channel ID";
    }
    for (CanMessage *pMessage : messages) {
        if (pMessage)
            m_messages.append(new CanMessage(pMessage));
    }
    m_attempts = 0;
    m_sent = false;
}

bool CanProtocolMessage::send()
{
    if (!m_pCanBus || m_messages.isEmpty())
        return false;
    // Named before the bus takes the messages: it may free them before the call returns.
    QString const delayed = m_attempts >= 1 ? dump(false) : QString();
    m_sent = m_pCanBus->_send(m_channelId, m_messages, m_pNode, false);
    // On refusal the copies stay in the group, ready for the next attempt.
    if (!m_sent) {
        LogFormatter(LogLevel::Debug).log(Log::CanBus)
            << "bool CanProtocolMessage::send()"
            << "CAN Bus not available, " << dump(true) << "Fix is enabled...message is delayd";
        return false;
    }
    // The bus owns the messages now.
    m_messages.clear();
    if (m_attempts >= 1) {
        LogFormatter(LogLevel::Debug).log(Log::CanBus) << "bool CanProtocolMessage::send()"
                                                       << "Delayed Messages " << delayed << "sent correctly";
    }
    return true;
}

QString CanProtocolMessage::dump(bool noNames) const
{
    QString text;
    for (CanMessage const *pMessage : m_messages) {
        int const command = pMessage->command();
        text += CanZt::commandCanToString(command) + QStringLiteral("(#")
            + QStringLiteral(" 0x%1").arg(command, 2, 16, QLatin1Char('0')) + QStringLiteral(") ");
        // The size test guards the 16-bit read. Command 3 prints as its name followed by "(# 0x03)
        // " and then the parameter's name.
        if (!noNames && command == SetParameterCommand && pMessage->dataSize() >= 2)
            text += CanZt::vdbToString(pMessage->dataUnsignedShortAt(0)) + QLatin1Char(' ');
    }
    return text;
}

void CanProtocolMessage::clear()
{
    // Copies are deleted only while the bus has not accepted them. Resetting m_sent afterwards
    // makes the group own whatever init adds next.
    if (!m_messages.isEmpty() && !m_sent)
        qDeleteAll(m_messages);
    m_messages.clear();
    m_sent = false;
}

// Keeps the sending order, and must be called before acceptance or deletion to return anything.
QList<int> CanProtocolMessage::commands() const
{
    QList<int> result;
    for (CanMessage const *pMessage : m_messages)
        result.append(pMessage->command());
    return result;
}
