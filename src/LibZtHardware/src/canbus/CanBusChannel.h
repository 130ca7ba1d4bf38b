#pragma once

#include "canbus/CanMessage.h"
#include "zthardware_export.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QTime>
#include <QTimer>

class CanBusNode;

// A numbered lane of CAN traffic: its send queue, the message whose answer it waits for, the resends made
// for it and the answer timer. Channels are created on first use and live until deleteChannels().
class ZTHARDWARE_EXPORT CanBusChannel : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultTimeout = 1200;

    // The channel with that number, created when missing.
    static CanBusChannel *channel(int channelId);
    static void deleteChannels();
    // Answer time-out of every channel, present and future.
    static void setGlobalTimeoutValue(int milliseconds);
    static int globalTimeoutValue() { return s_timeout; }
    static QMap<int, CanBusChannel *> const &channels() { return s_channels; }

    ~CanBusChannel() override;

    int channelId() const { return m_channelId; }
    // This channel's answer time-out only.
    void setTimeoutValue(int milliseconds);
    int timeoutValue() const { return m_timer.interval(); }

    bool isWaitingForAnswer() const { return m_isWaitingForAnswer; }
    // True (re)starts the answer timer, false stops it.
    void setIsWaitingForAnswer(bool waiting);
    bool isAnswerTimerActive() const { return m_timer.isActive(); }

    bool isSimulated() const { return m_isSimulated; }
    void setSimulated(bool simulated) { m_isSimulated = simulated; }

    int retryCount() const { return m_retryCount; }
    void setRetryCount(int count) { m_retryCount = count; }

    QSharedPointer<const CanMessage> lastMessageSent() const { return m_lastMessageSent; }
    QTime lastMessageSentTime() const { return m_lastMessageSentTime; }
    void setLastMessageSent(QSharedPointer<const CanMessage> const &message);
    // No answer matches the placeholder left in place of the last message.
    void resetLastCommandMessageSent();

    QList<QSharedPointer<const CanMessage>> &messagesToSend() { return m_messagesToSend; }
    QList<QSharedPointer<const CanMessage>> const &messagesToSend() const { return m_messagesToSend; }
    bool hasPendingMessages() const { return !m_messagesToSend.isEmpty(); }

    // The node whose messages the channel is sending; null once that node is destroyed. Templates so that
    // the node's class need only be complete where they are used.
    template <typename Node = CanBusNode> Node *canBusNode() const { return static_cast<Node *>(m_pCanBusNode.data()); }
    template <typename Node = CanBusNode> void setCanBusNode(Node *node) { m_pCanBusNode = node; }

signals:
    void timeout(CanBusChannel *channel);

private slots:
    void onTimeout();

private:
    explicit CanBusChannel(int channelId);

    int m_channelId;
    bool m_isWaitingForAnswer = false;
    bool m_isSimulated = false;
    int m_retryCount = 0;
    QTime m_lastMessageSentTime;
    QTimer m_timer;
    QSharedPointer<const CanMessage> m_lastMessageSent;
    QSharedPointer<const CanMessage> m_noCommandMessage;
    QList<QSharedPointer<const CanMessage>> m_messagesToSend;
    QPointer<QObject> m_pCanBusNode;

    static QMap<int, CanBusChannel *> s_channels;
    static int s_timeout;
};

Q_DECLARE_METATYPE(CanBusChannel *)
