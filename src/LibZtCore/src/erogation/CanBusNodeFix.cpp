/*
 * Decouples callers from the bus: send() copies a group into m_queue and returns, and
 * retrySendCanMessage later offers the head to the bus from the event loop. An accepted group, or
 * one whose budget is spent, leaves the queue; a refused one stays at the head, so order is kept.
 * The head's attempt count drives both the drop decision and the timer's delay.
 */
#include "erogation/CanBusNodeFix.h"

#include "erogation/CanProtocolMessage.h"

#include "canbus/CanBus.h"
#include "canbus/CanMessage.h"

#include "Log.h"
#include "LogFormatter.h"
#include "TimerScale.h"

#include <algorithm>

CanBusNodeFix::CanBusNodeFix(int channelId, QObject *parent)
    : CanBusNode(channelId, parent)
{
    // The timer fires once per arming, so each further wait has to be requested through
    // armRetryTimer.
    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, &CanBusNodeFix::onRetryTimeout);
    connect(this, &CanBusNode::dequedAllmessages, this, &CanBusNodeFix::retrySendCanMessage);
}

CanBusNodeFix::~CanBusNodeFix()
{
    m_retryTimer.stop();
    // The groups are created without a QObject parent, so the queue is their only owner.
    qDeleteAll(m_queue);
    m_queue.clear();
}

int CanBusNodeFix::removeQueued(std::function<bool(CanProtocolMessage const &)> const &predicate)
{
    int removed = 0;
    // Walking from the back keeps the remaining indices valid after takeAt.
    for (int i = m_queue.size() - 1; i >= 0; --i) {
        if (predicate(*m_queue.at(i))) {
            delete m_queue.takeAt(i);
            ++removed;
        }
    }
    if (m_queue.isEmpty())
        m_retryTimer.stop();
    return removed;
}

// True means queued, not sent; a later loss is announced by groupDropped. A null bus or a list
// without a real message leaves the list untouched, while in the other cases the messages are
// freed and the list emptied.
bool CanBusNodeFix::send(CanBus *pCanBus, QList<CanMessage *> &messages)
{
    bool const hasMessage = std::any_of(messages.cbegin(), messages.cend(), [](CanMessage *m) { return m; });
    if (!pCanBus || !hasMessage)
        return false;
    if (m_queue.size() >= MaxQueuedGroups) {
        CanProtocolMessage const refused(pCanBus, m_channelId, messages, this);
        LogFormatter(LogLevel::Error).log(Log::CanBus)
            << Q_FUNC_INFO << "Queue full (" << m_queue.size() << "groups), group refused:" << refused.dump(true);
        qDeleteAll(messages);
        messages.clear();
        return false;
    }
    bool const wasEmpty = m_queue.isEmpty();
    m_queue.append(new CanProtocolMessage(pCanBus, m_channelId, messages, this));
    qDeleteAll(messages);
    messages.clear();
    // Only the first group starts an attempt; later ones wait for the timer or the bus signal. The
    // zero delay keeps the attempt out of the caller's stack.
    if (wasEmpty)
        QTimer::singleShot(0, this, &CanBusNodeFix::retrySendCanMessage);
    return true;
}

bool CanBusNodeFix::send(CanBus *pCanBus, CanMessage *pMessage)
{
    QList<CanMessage *> messages { pMessage };
    return send(pCanBus, messages);
}

void CanBusNodeFix::retrySendCanMessage()
{
    m_retryTimer.stop();
    if (m_queue.isEmpty()) {
        LogFormatter(LogLevel::Debug).log(Log::CanBus) << "void CanBusNodeFix::retrySendCanMessage()"
                                                       << " Queue is empty";
        return;
    }
    // Returning here counts no attempt, so the head keeps its budget.
    if (!CanBus::hasInstance()) {
        LogFormatter(LogLevel::Warning).log(Log::CanBus) << Q_FUNC_INFO << "No CAN bus: groups kept";
        return;
    }
    LogFormatter(LogLevel::Debug).log(Log::CanBus) << "Enter Function with messasges count: " << m_queue.size();
    CanProtocolMessage *pHead = m_queue.first();
    bool const sent = pHead->send();
    // Counted after the attempt, because the group's send() takes a count of 1 or more as a sign
    // of delay. With a budget of 10, nine refusals re-arm the timer and the tenth drops the group.
    pHead->countAttempt();
    if (!sent && pHead->attempts() < pHead->attemptBudget()) {
        LogFormatter(LogLevel::Debug).log(Log::CanBus) << "Sended not Succesfully retry later";
        armRetryTimer();
        return;
    }
    if (!sent) {
        LogFormatter(LogLevel::Error).log(Log::CanBus) << "void CanBusNodeFix::retrySendCanMessage()"
                                                       << "Retry Count Reached drop message" << pHead->dump(true);
    }
    // The commands must be read before the group is deleted. The signal comes last, when the queue
    // is consistent again, so a slot may queue new groups.
    QList<int> const commands = sent ? QList<int>() : pHead->commands();
    m_queue.removeFirst();
    delete pHead;
    LogFormatter(LogLevel::Debug).log(Log::CanBus) << "Sended Succesfully now count is: " << m_queue.size();
    if (!m_queue.isEmpty())
        armRetryTimer();
    if (!sent)
        emit groupDropped(commands);
}

void CanBusNodeFix::onRetryTimeout()
{
    // While the bus is sending, its "queues empty" signal brings the next attempt.
    if (CanBus::hasInstance() && CanBus::instance()->isInterfaceBusy())
        return;
    retrySendCanMessage();
}

void CanBusNodeFix::armRetryTimer()
{
    int const attempts = m_queue.isEmpty() ? 0 : m_queue.first()->attempts();
    // Attempts 0 and 1 give 20 ms, 2 gives 40, 6 gives 640, and 7 gives 1280, cut to 1000.
    // Limiting the shift to 10 keeps the product far from overflow.
    int const delay = std::min(RetryMaxDelay, RetryFirstDelay << std::min(std::max(attempts - 1, 0), 10));
    m_retryTimer.start(TimerScale::scaled(delay));
}
