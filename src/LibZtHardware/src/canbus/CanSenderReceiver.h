#pragma once

#include "canbus/CanAnswer.h"
#include "canbus/CanBusNode.h"
#include "canbus/CanMessage.h"
#include "zthardware_export.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>

class CanBus;
class CanDispatchRule;

// Base of components that send to and receive from one board: a node on their channel and a dispatch rule
// that each subclass configures.
class ZTHARDWARE_EXPORT CanSenderReceiver : public QObject
{
    Q_OBJECT

public:
    explicit CanSenderReceiver(int channelId, QObject *parent = nullptr);
    ~CanSenderReceiver() override;

    CanDispatchRule *dispatchRule() const { return m_pDispatchRule; }
    CanBusNode &canBusNode() { return m_canBusNode; }

    // The messages belong to the bus from the call on.
    [[nodiscard]] bool send(CanMessage *pMessage);
    [[nodiscard]] bool send(QList<CanMessage *> messages);

public slots:
    void connectToCanBus();
    void disconnectFromCanBus();

protected:
    virtual void configureDispatchRule() = 0;

    // Guarded: the bus goes first at shutdown.
    QPointer<CanBus> m_pCanBus;
    CanDispatchRule *m_pDispatchRule;
    CanBusNode m_canBusNode;

private slots:
    virtual void onMessageReceived(QSharedPointer<const CanMessage> pMessage) = 0;
    virtual void onAnswerReceived(CanAnswer answer, QSharedPointer<const CanMessage> pMessage);
};
