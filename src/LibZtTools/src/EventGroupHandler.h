#pragma once

#include "zttools_export.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariant>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>

namespace tools {

class EventGroupHandler;

// The three steps of one request-and-answer exchange.
struct EventSteps
{
    // Sends the request.
    std::function<void()> trigger;
    // Connects the answer's signal to the handler, normally through EventGroupHandler::setConnection.
    std::function<std::weak_ptr<QMetaObject::Connection>(EventGroupHandler &)> connectResult;
    // Whether an answer completes the event.
    std::function<bool(QVariant const &)> isExpectedResult;
};

// Runs queued request-and-answer events one after the other. A missing or rejected answer spends one of the
// event's attempts and fires the request again; an event out of attempts fails the group, an empty queue
// makes it succeed.
class ZTTOOLS_EXPORT EventGroupHandler : public QObject
{
    Q_OBJECT

public:
    struct Event : EventSteps
    {
        Event(EventSteps const &steps, unsigned attempts, std::chrono::seconds timeout)
            : EventSteps(steps)
            , attempts(attempts)
            , timeout(timeout)
        {
        }

        // Attempts left; an event added with 0 is tried once.
        quint32 attempts;
        // Time allowed for one attempt's answer.
        std::chrono::seconds timeout;
    };

    EventGroupHandler(unsigned attempts, std::chrono::seconds const &timeout);
    ~EventGroupHandler() override;

    void addEvent(EventSteps const &steps);
    void addEvent(Event const &event);
    void start();
    void clear();
    bool isRunning() const { return m_running; }

    // Connects the sender's answer signal (no argument, or one argument registered as a meta-type) so that
    // its first emission reaches checkResult; the connection then cuts itself.
    template <typename T, typename Signal>
    std::weak_ptr<QMetaObject::Connection> setConnection(T &sender, Signal signal)
    {
        auto record = std::make_shared<QMetaObject::Connection>();
        *record = QObject::connect(&sender, signal, &sender,
            answerSlot(record, QPointer<EventGroupHandler>(this), signal), Qt::DirectConnection);
        return record;
    }

public slots:
    void checkResult(QVariant result = QVariant());

signals:
    void success();
    void failure();

private slots:
    void tryRetrigger();

private:
    template <typename Class, typename... Args>
    static auto answerSlot(
        std::shared_ptr<QMetaObject::Connection> record, QPointer<EventGroupHandler> handler, void (Class::*)(Args...))
    {
        static_assert(sizeof...(Args) <= 1, "an answer signal carries at most one value");
        return [record, handler](Args... args) {
            QObject::disconnect(*record);
            if (handler)
                handler->checkResult(toVariant(args...));
        };
    }
    static QVariant toVariant() { return QVariant(); }
    template <typename A> static QVariant toVariant(A const &value)
    {
        return QVariant::fromValue(static_cast<std::decay_t<A>>(value));
    }

    void nextEvent();
    void failEvents();
    void endRun();
    void cutConnection();

    std::deque<Event> m_events;
    QTimer m_timer;
    bool m_running = false;
    quint32 m_defaultAttempts;
    std::chrono::seconds m_defaultTimeout;
    std::weak_ptr<QMetaObject::Connection> m_connection;
    // Counts fired attempts, so that an answer given from within trigger() is noticed.
    quint64 m_attempt = 0;
};

} // namespace tools
