/*
 * Holds a day code and a time that are compared and copied by value, and supplies the texts for
 * choosing them. The change signals matter beyond the display: TaskTimer computes its due time
 * again on each of them.
 */
#include "machine/TaskTime.h"

#include "ZtAssert.h"
#include "coreenvironment/CoreEnvironment.h"

namespace {

char const kAssertSource[] = "src/LibZtCore/src/machine/tasktime";

// Yields "0" to count - 1 in order, so an entry's index equals its hour or minute.
QStringList numberStrings(int count)
{
    QStringList strings;
    strings.reserve(count);
    for (int i = 0; i < count; ++i)
        strings.append(QString::number(i));
    return strings;
}

} // namespace

TaskTime::TaskTime(QObject *parent)
    : QObject(parent)
    , m_time(0, 0)
{
}

TaskTime::TaskTime(int day, int hour, int minute, QObject *parent)
    : QObject(parent)
    , m_day(day)
    , m_time(hour, minute)
{
    // Forwards the language change to the notify signal of dayStrings, which makes QML read the
    // texts again.
    if (gCoreEnv)
        connect(gCoreEnv->translator(), &Translator::languageChanged, this, &TaskTime::updateDayString);
}

TaskTime::TaskTime(TaskTime *source)
    : QObject(nullptr)
{
    if (source) {
        m_day = source->m_day;
        m_time = source->m_time;
    }
}

void TaskTime::setDay(int day)
{
    if (day == m_day)
        return;
    m_day = day;
    emit dayChanged();
}

void TaskTime::setHour(int hour)
{
    // The whole time is rebuilt from the new hour and the old minute. An hour outside 0 to 23
    // makes it invalid, and TaskTimer does not arm for an invalid time.
    m_time = QTime(hour, m_time.minute());
    emit timeChanged();
}

void TaskTime::setMin(int minute)
{
    m_time = QTime(m_time.hour(), minute);
    emit timeChanged();
}

bool TaskTime::isEqualTo(TaskTime *other) const { return other && other->m_time == m_time && other->m_day == m_day; }

QString TaskTime::dayStringFromInt(int day)
{
    if (!weekdays::isDayCode(day)) {
        printAssertMsg("", "switch-case not handled", kAssertSource, 38);
        return QString();
    }
    return weekdays::dayText(staticMetaObject.className(), day);
}

QStringList TaskTime::dayStrings() { return weekdays::dayTexts(staticMetaObject.className()); }

QStringList TaskTime::hourStrings() { return numberStrings(24); }

QStringList TaskTime::minStrings() { return numberStrings(60); }
