#include "erogation/testprocedures/NotifiedTimer.h"

#include "TimerScale.h"

#include <cmath>

namespace core {
namespace test {

NotifiedTimer::NotifiedTimer(QObject *parent)
    : QObject(parent)
{
    // A coarse timer may be scheduled up to 5 % late, and the time left shown would exceed the pause.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &NotifiedTimer::timeout);
    connect(&m_notifyTimer, &QTimer::timeout, this, &NotifiedTimer::remainingTimeChanged);
    // Connected after timeout(): a receiver may start the next countdown, which keeps the notify timer going.
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (!m_timer.isActive())
            m_notifyTimer.stop();
    });
}

void NotifiedTimer::start(std::chrono::milliseconds interval, std::chrono::milliseconds notifyPeriod)
{
    m_notifyTimer.start(TimerScale::scaled(static_cast<int>(notifyPeriod.count())));
    m_timer.start(TimerScale::scaled(static_cast<int>(interval.count())));
}

void NotifiedTimer::stop()
{
    m_timer.stop();
    m_notifyTimer.stop();
}

std::chrono::milliseconds NotifiedTimer::remainingTime() const
{
    int const remaining = m_timer.remainingTime();
    if (remaining < 0)
        return std::chrono::milliseconds(-1);
    return std::chrono::milliseconds(std::llround(remaining / TimerScale::factor()));
}

} // namespace test
} // namespace core
