#pragma once

#include "canbus/CanAnswer.h"
#include "canbus/CanMessage.h"
#include "zthardware_export.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>

class AbstractCanInterface;
class AbstractCanProtocol;
class CanBusChannel;
class CanBusNode;
class CanDispatchRule;

// The process-wide CAN bus: owns the interface and the protocol, keeps one send queue per channel, sends a
// queue one message at a time waiting for each answer, reports answers to the sending node and offers every
// received ordinary message to the dispatch rules. Main thread only.
class ZTHARDWARE_EXPORT CanBus : public QObject
{
    Q_OBJECT

public:
    enum CanInterfaceType
    {
        DummyInterface = 1,
        VirtualCanInterface = 2,
        BoardCanInterface = 3,
        DodivevavCanInterface = 4
    };
    Q_ENUM(CanInterfaceType)

    enum CanProtocolType
    {
        TestProtocol = 1,
        MachineProtocol = 2
    };
    Q_ENUM(CanProtocolType)

    static CanBus *instance();
    static void deleteInstance();
    // Whether the bus exists, without creating it (for code that runs at shutdown).
    static bool hasInstance() { return m_pCanBus != nullptr; }
    ~CanBus() override;

    bool setup(CanInterfaceType interfaceType, CanProtocolType protocolType);
    bool setInterfaceType(CanInterfaceType type);
    // The bus owns the interface from then on.
    bool setInterface(AbstractCanInterface *pInterface);
    bool setProtocolType(CanProtocolType type);
    // The bus owns the protocol from then on.
    bool setProtocol(AbstractCanProtocol *pProtocol);

    AbstractCanInterface *canInterface() const { return m_pCanInterface; }
    AbstractCanProtocol *canProtocol() const { return m_pCanProtocol; }
    bool isDummyInterface() const { return m_isDummyInterface; }
    bool logInFile() const { return m_logInFile; }
    void setLogInFile(bool on) { m_logInFile = on; }

    bool canSendMessages(QList<CanMessage *> &messages, CanBusNode *pCanBusNode, CanBusChannel *pChannel);
    [[nodiscard]] bool sendNextMessage(CanBusChannel *pChannel);
    void clearPendingMessagesToSend(CanBusChannel *pChannel);
    bool hasPendingMessages(int channelId) const;
    bool isAvailable(CanBusChannel *pChannel) const;
    bool isAvailable(int channelId) const;
    bool isInterfaceBusy() const;

    // Runs a nested event loop until a message with exactly the expected data bytes is received, or the time
    // is up; callers must accept re-entrant events.
    bool waitForExpectedAnswer(CanMessage const &expected, int milliseconds) const;

    bool addDispatchRule(CanDispatchRule *pRule);
    [[nodiscard]] bool removeDispatchRule(CanDispatchRule *pRule);
    void clearDispatchRules();

public slots:
    [[nodiscard]] bool send(CanMessage *pMessage, CanBusNode *pCanBusNode);
    [[nodiscard]] bool send(QList<CanMessage *> &messages, CanBusNode *pCanBusNode);
    [[nodiscard]] bool send(int channelId, CanMessage *pMessage);
    [[nodiscard]] bool send(int channelId, QList<CanMessage *> &messages);
    bool _send(int channelId, QList<CanMessage *> &messages, CanBusNode *pCanBusNode = nullptr, bool clearQueue = true);

signals:
    void communicationTimeout(CanAnswer answer, QSharedPointer<const CanMessage> pMessage);
    void generateSendingErrorAnswerRequested(int channel);
    void dequedAllmessages();

private slots:
    void stopSending(CanBusChannel *pChannel);
    void onAnswerReceived(CanBusChannel *pChannel, CanAnswer answer, QSharedPointer<const CanMessage> pMessage);
    void onMessageReceived(QSharedPointer<const CanMessage> pMessage);
    void generateSendingErrorAnswer(int channel);

private:
    // A node whose send was accepted and whose first message has not gone out yet.
    struct PendingNode
    {
        QPointer<CanBusNode> node;
    };

    CanBus();
    bool isRegistered(CanDispatchRule const *pRule) const;

    static CanBus *m_pCanBus;

    bool m_isDummyInterface = false;
    bool m_logInFile = false;
    AbstractCanInterface *m_pCanInterface = nullptr;
    AbstractCanProtocol *m_pCanProtocol = nullptr;
    QList<QPointer<CanDispatchRule>> m_dispatchRules;
    // Per channel, so that an answer or an error reaches the node whose messages were queued on that channel.
    QHash<int, PendingNode> m_pendingNodes;
    // Per channel: a first write that failed and was already reported to its node.
    QHash<int, QSharedPointer<const CanMessage>> m_reportedSendingErrors;
};
