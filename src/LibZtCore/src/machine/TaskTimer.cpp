/*
 * Works out the next occurrence of a weekly task time and arms a timer for it. Construction, a
 * change of the task and each tick all lead to updateTimer(), which starts again from the local
 * clock, so the timer's own repeat interval is not relied on. Once the task is deleted, the
 * guarded pointer is null and nothing is armed any more.
 */
#include "machine/TaskTimer.h"

#include "LogFormatter.h"
#include "machine/LocalClock.h"

namespace {

bool isWorkingDay(QDate const &date) { return date.dayOfWeek() <= Qt::Friday; }

// The first day from the given one on that the predicate accepts (at most a week later).
template <typename Accept> QDate firstDayFrom(QDate date, Accept accept)
{
    for (int i = 0; i < 7 && !accept(date); ++i)
        date = date.addDays(1);
    return date;
}

} // namespace

TaskTimer::TaskTimer(TaskTime *task, QObject *parent)
    : QObject(parent)
    , m_pTask(task)
    , m_timer(this)
{
    updateTimer();
    if (!task)
        return;
    LogFormatter(LogLevel::Debug).log(Log::Global) << "Task timer to: " << task->hour() << ":" << task->min();
    connect(task, &TaskTime::dayChanged, this, &TaskTimer::updateTimer);
    connect(task, &TaskTime::timeChanged, this, &TaskTimer::updateTimer);
    connect(&m_timer, &QTimer::timeout, this, &TaskTimer::timerTick);
}

void TaskTimer::updateTimer()
{
    // Stopped and cleared first, so that the early returns leave no earlier deadline running.
    m_timer.stop();
    m_dueTime = QDateTime();
    if (!m_pTask)
        return;
    int const day = m_pTask->day();
    // A zero interval on a repeating timer would fire without end.
    if (day < TaskTime::Monday || day > TaskTime::WeekendDays || !m_pTask->time().isValid()) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << "Task time not armed, day code or time out of range:" << day
            << m_pTask->time().toString();
        return;
    }

    QDateTime now = LocalClock::now();
    // Without the milliseconds the computed interval is never shorter than the real distance to
    // the due time.
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    QDate const today = now.date();
    int const hour = m_pTask->hour();
    int const minute = m_pTask->min();
    // Only a later minute counts as ahead. When the tick for 08:30 arrives at 08:30:01, the task
    // is no longer ahead, so it is armed for its next day instead of firing again.
    bool const aheadToday = hour > now.time().hour() || (hour == now.time().hour() && minute > now.time().minute());
    QDate const first = aheadToday ? today : today.addDays(1);

    QDate due;
    if (day <= TaskTime::Sunday) {
        // If today is Wednesday (3), a Friday task is 5 - 3 = 2 days away and a Monday task 7 - 3
        // + 1 = 5 days.
        int const weekday = today.dayOfWeek();
        if (weekday < day)
            due = today.addDays(day - weekday);
        else if (weekday > day)
            due = today.addDays(7 - weekday + day);
        else
            due = aheadToday ? today : today.addDays(7);
    } else if (day == TaskTime::AllDays) {
        due = first;
    } else if (day == TaskTime::WorkingDays) {
        // On a Friday after the task's time the search starts at Saturday and ends at Monday.
        due = firstDayFrom(first, isWorkingDay);
    } else {
        due = firstDayFrom(first, [](QDate const &date) { return !isWorkingDay(date); });
    }

    m_dueTime = QDateTime(due, QTime(hour, minute, 0), Qt::LocalTime).addSecs(1);
    qint64 const interval = now.msecsTo(m_dueTime);
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << "timer interval: " << interval;
    // The longest wait, about seven days or 604801000 ms, fits an int.
    m_timer.start(int(interval));
}

void TaskTimer::timerTick()
{
    if (m_pTask) {
        LogFormatter(LogLevel::Debug).log(Log::Global)
            << "elapsed Task timer to: " << m_pTask->hour() << ":" << m_pTask->min();
        // Emitted before arming again: a slot may edit or delete the task, and updateTimer() then
        // reads its new state.
        emit execTask(m_pTask);
    }
    updateTimer();
}
