#pragma once

#include "ztcore_export.h"

#include <QList>
#include <QObject>
#include <QString>

class CanBus;
class CanBusNode;
class CanMessage;

// One group of messages waiting to go to the bus: deep copies of the messages with the channel, bus, node and
// the attempts made. Until the bus accepts them the copies belong to the group.
class ZTCORE_EXPORT CanProtocolMessage : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultAttemptBudget = 10;

    CanProtocolMessage(CanBus *pCanBus, int channelId, QList<CanMessage *> const &messages, CanBusNode *pNode,
        QObject *parent = nullptr);
    CanProtocolMessage(
        CanBus *pCanBus, int channelId, CanMessage *pMessage, CanBusNode *pNode, QObject *parent = nullptr);
    ~CanProtocolMessage() override;

    void init(CanBus *pCanBus, int channelId, QList<CanMessage *> const &messages, CanBusNode *pNode);
    // One attempt; true when the bus took the messages (it owns them from then on).
    [[nodiscard]] bool send();
    // A readable list of the group; parameter names are left out when noNames is true.
    QString dump(bool noNames) const;
    void clear();

    int channelId() const { return m_channelId; }
    QList<CanMessage *> const &messages() const { return m_messages; }
    QList<int> commands() const;
    bool isSent() const { return m_sent; }
    int attempts() const { return m_attempts; }
    void countAttempt() { ++m_attempts; }
    int attemptBudget() const { return m_attemptBudget; }

private:
    int m_channelId = 0;
    CanBus *m_pCanBus = nullptr;
    CanBusNode *m_pNode = nullptr;
    QList<CanMessage *> m_messages;
    bool m_sent = false;
    int m_attempts = 0;
    int m_attemptBudget = DefaultAttemptBudget;
};
