#include "EventGroupHandler.h"

#include "TimerScale.h"

namespace tools {

EventGroupHandler::EventGroupHandler(unsigned attempts, std::chrono::seconds const &timeout)
    : m_defaultAttempts(attempts)
    , m_defaultTimeout(timeout)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &EventGroupHandler::tryRetrigger);
}

EventGroupHandler::~EventGroupHandler() { cutConnection(); }

void EventGroupHandler::addEvent(EventSteps const &steps)
{
    m_events.emplace_back(steps, m_defaultAttempts, m_defaultTimeout);
}

void EventGroupHandler::addEvent(Event const &event) { m_events.push_back(event); }

void EventGroupHandler::start()
{
    if (m_running)
        return;
    m_running = true;
    nextEvent();
}

void EventGroupHandler::clear()
{
    m_events.clear();
    // The run in progress ends with its queue, with neither success nor failure, so that it can start again.
    endRun();
}

// No answer awaited, no time-out pending, not running.
void EventGroupHandler::endRun()
{
    cutConnection();
    m_timer.stop();
    m_running = false;
}

void EventGroupHandler::cutConnection()
{
    if (auto connection = m_connection.lock())
        QObject::disconnect(*connection);
    m_connection.reset();
}

void EventGroupHandler::nextEvent()
{
    if (m_events.empty()) {
        endRun();
        emit success();
        return;
    }
    cutConnection();
    quint64 const attempt = ++m_attempt;
    // Missing steps are skipped rather than called.
    Event const &event = m_events.front();
    if (event.connectResult)
        m_connection = event.connectResult(*this);
    std::chrono::milliseconds const timeout = event.timeout;
    if (std::function<void()> const trigger = event.trigger)
        trigger();
    // An answer given from within trigger() has already moved on.
    if (m_running && attempt == m_attempt)
        m_timer.start(TimerScale::scaled(int(timeout.count())));
}

void EventGroupHandler::checkResult(QVariant result)
{
    if (!m_running || m_events.empty())
        return;
    m_timer.stop();
    // A copy: the check may clear the queue it belongs to.
    auto const isExpected = m_events.front().isExpectedResult;
    bool const accepted = !isExpected || isExpected(result);
    if (!m_running || m_events.empty())
        return;
    if (accepted) {
        m_events.pop_front();
        nextEvent();
    } else {
        tryRetrigger();
    }
}

void EventGroupHandler::tryRetrigger()
{
    if (!m_running || m_events.empty())
        return;
    Event &event = m_events.front();
    if (event.attempts > 0)
        --event.attempts;
    if (event.attempts == 0)
        failEvents();
    else
        nextEvent();
}

void EventGroupHandler::failEvents()
{
    endRun();
    m_events.clear();
    emit failure();
}

} // namespace tools
