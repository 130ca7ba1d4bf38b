#include "canbus/CanSenderReceiver.h"

#include "canbus/CanBus.h"
#include "canbus/CanDispatchRule.h"

#include <tuple>

CanSenderReceiver::CanSenderReceiver(int channelId, QObject *parent)
    : QObject(parent)
    , m_pCanBus(CanBus::instance())
    , m_pDispatchRule(new CanDispatchRule(this))
    , m_canBusNode(channelId)
{
    m_pDispatchRule->setObjectName(
        QStringLiteral("%1 dispatcher").arg(QLatin1String(CanSenderReceiver::staticMetaObject.className())));
    connect(m_pDispatchRule, &CanDispatchRule::messageMatched, this, &CanSenderReceiver::onMessageReceived,
        Qt::UniqueConnection);
    connect(&m_canBusNode, &CanBusNode::answerAcknowledged, this, &CanSenderReceiver::onAnswerReceived,
        Qt::UniqueConnection);
    connect(&m_canBusNode, &CanBusNode::answerError, this, &CanSenderReceiver::onAnswerReceived, Qt::UniqueConnection);
}

CanSenderReceiver::~CanSenderReceiver()
{
    // A rule never connected is not found; the bus logs it and there is nothing else to undo.
    if (m_pCanBus)
        std::ignore = m_pCanBus->removeDispatchRule(m_pDispatchRule);
}

bool CanSenderReceiver::send(CanMessage *pMessage)
{
    QList<CanMessage *> messages { pMessage };
    return send(messages);
}

bool CanSenderReceiver::send(QList<CanMessage *> messages)
{
    if (!m_pCanBus) {
        qDeleteAll(messages);
        return false;
    }
    return m_pCanBus->send(messages, &m_canBusNode);
}

void CanSenderReceiver::connectToCanBus()
{
    if (m_pCanBus)
        m_pCanBus->addDispatchRule(m_pDispatchRule);
}

void CanSenderReceiver::disconnectFromCanBus()
{
    // Not connected is already disconnected: the bus logs the missing rule, nothing else to undo.
    if (m_pCanBus)
        std::ignore = m_pCanBus->removeDispatchRule(m_pDispatchRule);
}

void CanSenderReceiver::onAnswerReceived(CanAnswer, QSharedPointer<const CanMessage>) { }
