#pragma once

#include "canbus/CanBusNode.h"
#include "ztcore_export.h"

#include <QList>
#include <QTimer>

#include <functional>

class CanProtocolMessage;

// A CAN node that keeps the groups it is given in a queue of its own and hands them to the bus one at a time,
// in order, retrying a refused group up to its attempt budget. The next group goes when the bus reports that
// its queues are empty, or when the node's own retry timer finds the bus idle.
class ZTCORE_EXPORT CanBusNodeFix : public CanBusNode
{
    Q_OBJECT

public:
    // Groups beyond this are refused.
    static constexpr int MaxQueuedGroups = 64;
    // Back-off of the retry timer: doubles from the first delay up to the last.
    static constexpr int RetryFirstDelay = 20;
    static constexpr int RetryMaxDelay = 1000;

    explicit CanBusNodeFix(int channelId, QObject *parent = nullptr);
    ~CanBusNodeFix() override;

    int queuedGroups() const { return m_queue.size(); }
    // Removes the queued groups the predicate selects, the head included when it has not been accepted.
    int removeQueued(std::function<bool(CanProtocolMessage const &)> const &predicate);

public slots:
    [[nodiscard]] bool send(CanBus *pCanBus, QList<CanMessage *> &messages) override;
    [[nodiscard]] bool send(CanBus *pCanBus, CanMessage *pMessage) override;
    int type() const override { return 1; }

signals:
    // A group refused on every attempt and dropped, with its commands in order.
    void groupDropped(QList<int> commands);

private slots:
    void retrySendCanMessage();
    void onRetryTimeout();

private:
    void armRetryTimer();

    QList<CanProtocolMessage *> m_queue;
    QTimer m_retryTimer;
};
