#pragma once

#include "machine/TaskTime.h"
#include "ztcore_export.h"

#include <QList>
#include <QObject>
#include <QQmlListProperty>

// The schedule of one feature as the technician edits it (the working list) beside the schedule as last
// loaded or saved (the reference list). Both lists' entries belong to the settings; each feature supplies
// the storage.
class ZTCORE_EXPORT TaskSchedulerSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<TaskTime> scheduledTasks READ scheduledTasks NOTIFY scheduledTasksChanged)
    Q_PROPERTY(bool isSchedulationAsInit READ isSchedulationAsInit NOTIFY isSchedulationAsInitChanged)

public:
    explicit TaskSchedulerSettings(QObject *parent = nullptr);
    ~TaskSchedulerSettings() override;

    QQmlListProperty<TaskTime> scheduledTasks();
    bool isSchedulationAsInit() const { return m_isSchedulationAsInit; }
    // The schedule as last loaded or saved.
    QList<TaskTime *> referenceList() const { return m_referenceList; }

    // Stores the given settings' working list; true when stored.
    [[nodiscard]] virtual bool saveOnSpecificDB(TaskSchedulerSettings *settings) = 0;

public slots:
    // Takes over the given new objects as the reference list; the working list becomes copies of them.
    void initSchedulation(QList<TaskTime *> tasks);
    void restoreSchedulation();
    QList<TaskTime *> schedulationList() const { return m_workingList; }
    // A null task adds a new row with day 0 at 00:00.
    void addTask(TaskTime *task = nullptr);
    void removeTask(TaskTime *task);
    void updateIsAsInit();
    bool isSchedulationValid() const;
    [[nodiscard]] bool saveAll();

signals:
    void scheduledTasksChanged();
    void isSchedulationAsInitChanged();

private:
    static int schedulation_count(QQmlListProperty<TaskTime> *property);
    static TaskTime *schedulation_at(QQmlListProperty<TaskTime> *property, int index);
    static void release(QList<TaskTime *> &list);

    QList<TaskTime *> m_workingList;
    QList<TaskTime *> m_referenceList;
    bool m_isSchedulationAsInit = false;
};
