#pragma once

#include "canbus/CanAnswer.h"
#include "canbus/CanMessage.h"
#include "zthardware_export.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>

class CanBus;

// One remote board as a sender sees it: the channel its messages go on, and the answers the bus reports.
class ZTHARDWARE_EXPORT CanBusNode : public QObject
{
    Q_OBJECT

public:
    explicit CanBusNode(int channelId, QObject *parent = nullptr);

    int channelId() const { return m_channelId; }
    bool isAvailable() const;

    // Called by the bus.
    void notifyAnswerReception(CanAnswer const &answer, QSharedPointer<const CanMessage> pMessage);
    QSharedPointer<const CanMessage> lastMessageSent() const { return m_lastMessageSent; }
    void setLastMessageSent(QSharedPointer<const CanMessage> pMessage) { m_lastMessageSent = pMessage; }

public slots:
    // The messages belong to the bus from the call on (refused ones are freed).
    [[nodiscard]] virtual bool send(CanBus *pCanBus, QList<CanMessage *> &messages);
    [[nodiscard]] virtual bool send(CanBus *pCanBus, CanMessage *pMessage);
    // 0 for a plain node; nodes with their own retry queue return 1.
    virtual int type() const { return 0; }

signals:
    void answerAcknowledged(CanAnswer answer, QSharedPointer<const CanMessage> pMessage);
    void answerError(CanAnswer answer, QSharedPointer<const CanMessage> pMessage);
    void dequedAllmessages();

protected:
    int m_channelId;
    QSharedPointer<const CanMessage> m_lastMessageSent;
};
