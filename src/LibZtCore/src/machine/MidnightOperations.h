#pragma once

#include "machine/TaskSchedulerSettings.h"
#include "ztcore_export.h"

#include <QDateTime>
#include <QPointer>

class Machine;
class TaskTimer;

// Runs the machine's midnight work (the self-learning day shift) once at every local midnight.
class ZTCORE_EXPORT MidnightOperations : public TaskSchedulerSettings
{
    Q_OBJECT

public:
    explicit MidnightOperations(Machine *machine, QObject *parent = nullptr);

    // Its schedule is never stored.
    [[nodiscard]] bool saveOnSpecificDB(TaskSchedulerSettings *) override { return false; }

    // The task timer of the current arming; null before the first.
    TaskTimer *taskTimer() const { return m_pTaskTimer; }
    // The moment the task runs next; invalid when it is not armed.
    QDateTime alarmTime() const;
    bool isArmed() const { return alarmTime().isValid(); }

public slots:
    // Arms the task for the next midnight; the previous arming is disposed of.
    void setTimerForMidnightOperations();

private slots:
    void execMidnightOperations();

private:
    Machine *m_machine;
    QPointer<TaskTimer> m_pTaskTimer;
};
