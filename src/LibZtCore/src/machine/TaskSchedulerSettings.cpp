/*
 * Keeps an editable schedule next to its stored state, so that edits can be detected, undone or
 * saved. addTask() and removeTask() change the working list and then compare it with the reference
 * list. restoreSchedulation() rebuilds the working list from copies of the reference, and
 * saveAll() makes the working list the new reference once the derived class has stored it.
 */
#include "machine/TaskSchedulerSettings.h"

#include "LogFormatter.h"

TaskSchedulerSettings::TaskSchedulerSettings(QObject *parent)
    : QObject(parent)
{
}

TaskSchedulerSettings::~TaskSchedulerSettings()
{
    qDeleteAll(m_workingList);
    qDeleteAll(m_referenceList);
}

QQmlListProperty<TaskTime> TaskSchedulerSettings::scheduledTasks()
{
    // With only the count and at callbacks, QML can read the list but not append to it or clear
    // it.
    return QQmlListProperty<TaskTime>(
        this, this, &TaskSchedulerSettings::schedulation_count, &TaskSchedulerSettings::schedulation_at);
}

int TaskSchedulerSettings::schedulation_count(QQmlListProperty<TaskTime> *property)
{
    return static_cast<TaskSchedulerSettings *>(property->data)->m_workingList.size();
}

TaskTime *TaskSchedulerSettings::schedulation_at(QQmlListProperty<TaskTime> *property, int index)
{
    return static_cast<TaskSchedulerSettings *>(property->data)->m_workingList.value(index);
}

// Released later: QML delegates bound to an entry may still be running their handler.
void TaskSchedulerSettings::release(QList<TaskTime *> &list)
{
    for (TaskTime *task : qAsConst(list)) {
        if (task)
            task->deleteLater();
    }
    list.clear();
}

void TaskSchedulerSettings::initSchedulation(QList<TaskTime *> tasks)
{
    // The given tasks must not be entries of the current lists, because those are scheduled for
    // deletion here.
    release(m_workingList);
    release(m_referenceList);
    m_referenceList = tasks;
    for (TaskTime *task : qAsConst(tasks))
        addTask(new TaskTime(task));
    // Needed for an empty schedule, where the loop never reaches addTask() and its comparison.
    updateIsAsInit();
    emit scheduledTasksChanged();
}

void TaskSchedulerSettings::restoreSchedulation()
{
    release(m_workingList);
    for (TaskTime *task : qAsConst(m_referenceList))
        addTask(new TaskTime(task));
    emit scheduledTasksChanged();
    m_isSchedulationAsInit = true;
    emit isSchedulationAsInitChanged();
}

void TaskSchedulerSettings::addTask(TaskTime *task)
{
    // The list takes ownership of the given task: the destructor deletes it.
    m_workingList.append(task ? task : new TaskTime(0, 0, 0));
    emit scheduledTasksChanged();
    updateIsAsInit();
}

void TaskSchedulerSettings::removeTask(TaskTime *task)
{
    int const index = m_workingList.indexOf(task);
    if (index < 0)
        return;
    m_workingList.removeAt(index);
    if (task)
        task->deleteLater();
    emit scheduledTasksChanged();
    updateIsAsInit();
}

void TaskSchedulerSettings::updateIsAsInit()
{
    bool asInit = m_workingList.size() == m_referenceList.size();
    // Rows are compared by position, so the same tasks in another order count as changed. The size
    // check before the loop keeps the index valid in both lists.
    for (int i = 0; asInit && i < m_referenceList.size(); ++i)
        asInit = m_referenceList.at(i) && m_referenceList.at(i)->isEqualTo(m_workingList.at(i));
    if (asInit != m_isSchedulationAsInit) {
        m_isSchedulationAsInit = asInit;
        emit isSchedulationAsInitChanged();
    }
    LogFormatter(LogLevel::Debug).log(Log::Global)
        << Q_FUNC_INFO << "isSchedulationAsInit:" << (asInit ? "true" : "false");
}

bool TaskSchedulerSettings::isSchedulationValid() const
{
    for (TaskTime *task : m_workingList) {
        // Day 0 is a row whose day was not chosen yet; an empty schedule is valid.
        if (!task || task->day() == 0)
            return false;
    }
    return true;
}

bool TaskSchedulerSettings::saveAll()
{
    bool const saved = saveOnSpecificDB(this);
    if (saved) {
        // Copies are needed because initSchedulation() releases the working list. When storing
        // fails, both lists and the flag stay untouched, so the edits are kept.
        QList<TaskTime *> copies;
        for (TaskTime *task : qAsConst(m_workingList))
            copies.append(new TaskTime(task));
        initSchedulation(copies);
    }
    return saved;
}
