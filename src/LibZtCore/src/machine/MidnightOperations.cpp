/*
 * Each arming builds a task for all days at 00:00, registers it as the schedule and gives it to a
 * new timer, whose signal leads to the machine's midnight work. Nothing runs until
 * setTimerForMidnightOperations() is called.
 */
#include "machine/MidnightOperations.h"

#include "machine/Machine.h"
#include "machine/TaskTime.h"
#include "machine/TaskTimer.h"

MidnightOperations::MidnightOperations(Machine *machine, QObject *parent)
    : TaskSchedulerSettings(parent)
    , m_machine(machine)
{
}

// The timer is held by a QPointer, so one that was destroyed elsewhere reads as not armed.
QDateTime MidnightOperations::alarmTime() const { return m_pTaskTimer ? m_pTaskTimer->dueTime() : QDateTime(); }

void MidnightOperations::setTimerForMidnightOperations()
{
    // The previous task timer goes silent at once and goes with the event loop, as its task time does.
    if (m_pTaskTimer) {
        m_pTaskTimer->blockSignals(true);
        disconnect(m_pTaskTimer, nullptr, this, nullptr);
        m_pTaskTimer->deleteLater();
        m_pTaskTimer = nullptr;
    }
    auto *task = new TaskTime(TaskTime::AllDays, 0, 0);
    initSchedulation({ task });
    m_pTaskTimer = new TaskTimer(task, this);
    connect(
        m_pTaskTimer, &TaskTimer::execTask, this, &MidnightOperations::execMidnightOperations, Qt::UniqueConnection);
}

void MidnightOperations::execMidnightOperations()
{
    if (m_machine)
        m_machine->execMidnightOperationsForSelfLearningEnergySaving();
}
