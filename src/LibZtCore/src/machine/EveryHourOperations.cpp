/*
 * Keeps an hourly task alive: arming works out the next full hour, and when the timer fires, the
 * slot arms the following hour first and then lets the machine, if there is one, do its work.
 */
#include "machine/EveryHourOperations.h"

#include "Log.h"
#include "LogFormatter.h"
#include "machine/LocalClock.h"
#include "machine/Machine.h"

EveryHourOperations::EveryHourOperations(Machine *machine, QObject *parent)
    : QObject(parent)
    , m_machine(machine)
{
    connect(&m_everyHourTaskTimer, &TaskTimer::execTask, this, &EveryHourOperations::execEveryHourOperations,
        Qt::UniqueConnection);
}

void EveryHourOperations::setTimerForEveryHourOperations()
{
    // At 14:25 this gives 15; at 23:40 it wraps to 0, which works because the day is AllDays.
    int const hour = LocalClock::now().addSecs(3600).time().hour();
    m_everyHourTaskTime.setDay(TaskTime::AllDays);
    // Each set re-arms the task timer from the current clock.
    m_everyHourTaskTime.setHour(hour);
    m_everyHourTaskTime.setMin(0);
    LogFormatter(LogLevel::Debug).log(Log::EnergySaving)
        << "Next every hour schedulation at:" << m_everyHourTaskTime.hour() << ":" << m_everyHourTaskTime.min() << ":0";
}

void EveryHourOperations::execEveryHourOperations()
{
    setTimerForEveryHourOperations();
    if (m_machine)
        m_machine->checkActualSlotForSelfLearningEnergySavingManagement();
}
