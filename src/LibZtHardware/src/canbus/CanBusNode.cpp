/*
 * Passes a node's sends and availability queries on to the bus, and turns each answer the bus
 * reports into one of two signals.
 */
#include "canbus/CanBusNode.h"

#include "canbus/CanBus.h"

CanBusNode::CanBusNode(int channelId, QObject *parent)
    : QObject(parent)
    , m_channelId(channelId)
{
}

bool CanBusNode::isAvailable() const { return CanBus::instance()->isAvailable(m_channelId); }

void CanBusNode::notifyAnswerReception(CanAnswer const &answer, QSharedPointer<const CanMessage> pMessage)
{
    // Every type other than Acknowledged, a timeout included, goes out as answerError.
    if (answer.type() == CanAnswer::Acknowledged)
        emit answerAcknowledged(answer, pMessage);
    else
        emit answerError(answer, pMessage);
}

bool CanBusNode::send(CanBus *pCanBus, QList<CanMessage *> &messages)
{
    if (!pCanBus || messages.isEmpty())
        return false;
    return pCanBus->send(messages, this);
}

bool CanBusNode::send(CanBus *pCanBus, CanMessage *pMessage)
{
    QList<CanMessage *> messages { pMessage };
    // Goes through the virtual list overload, so a subclass overriding that one also sees single
    // messages.
    return send(pCanBus, messages);
}
