#pragma once

#include "machine/TaskTime.h"
#include "ztcore_export.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimer>

// Fires execTask at each occurrence of the watched task time (one second after its minute begins) and arms
// itself again for the next one. The task time is not owned.
class ZTCORE_EXPORT TaskTimer : public QObject
{
    Q_OBJECT

public:
    TaskTimer(TaskTime *task, QObject *parent = nullptr);

    TaskTime *task() const { return m_pTask; }
    // The moment the timer is armed for; invalid while it is not armed.
    QDateTime dueTime() const { return m_dueTime; }
    QTimer const &timer() const { return m_timer; }

public slots:
    void updateTimer();
    void timerTick();

signals:
    void execTask(TaskTime *task);

private:
    QPointer<TaskTime> m_pTask;
    QTimer m_timer;
    QDateTime m_dueTime;
};
