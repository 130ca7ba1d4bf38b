#pragma once

#include "machine/TaskTime.h"
#include "machine/TaskTimer.h"
#include "ztcore_export.h"

#include <QObject>

class Machine;

// Runs the machine's hourly work (the self-learning re-evaluation) at every full hour of the local clock.
class ZTCORE_EXPORT EveryHourOperations : public QObject
{
    Q_OBJECT

public:
    explicit EveryHourOperations(Machine *machine, QObject *parent = nullptr);

    TaskTimer *taskTimer() { return &m_everyHourTaskTimer; }
    TaskTime const *taskTime() const { return &m_everyHourTaskTime; }
    // The moment the task runs next; invalid when it is not armed.
    QDateTime alarmTime() const { return m_everyHourTaskTimer.dueTime(); }
    bool isArmed() const { return alarmTime().isValid(); }

public slots:
    // Arms the task for the next full hour.
    void setTimerForEveryHourOperations();

private slots:
    void execEveryHourOperations();

private:
    Machine *m_machine;
    TaskTime m_everyHourTaskTime { TaskTime::AllDays, 0, 0 };
    TaskTimer m_everyHourTaskTimer { &m_everyHourTaskTime };
};
