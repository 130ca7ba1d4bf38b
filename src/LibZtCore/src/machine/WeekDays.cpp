#include "machine/WeekDays.h"

#include <QCoreApplication>

namespace {

// Source texts of codes 1 to 10, marked for extraction in each context that shows them (the same texts).
char const *const kWeekDayTexts[] = { QT_TRANSLATE_NOOP("TaskTime", "Monday"), QT_TRANSLATE_NOOP("TaskTime", "Tuesday"),
    QT_TRANSLATE_NOOP("TaskTime", "Wednesday"), QT_TRANSLATE_NOOP("TaskTime", "Thursday"),
    QT_TRANSLATE_NOOP("TaskTime", "Friday"), QT_TRANSLATE_NOOP("TaskTime", "Saturday"),
    QT_TRANSLATE_NOOP("TaskTime", "Sunday"), QT_TRANSLATE_NOOP("TaskTime", "All Days"),
    QT_TRANSLATE_NOOP("TaskTime", "Working Days"), QT_TRANSLATE_NOOP("TaskTime", "Weekend Days") };
[[maybe_unused]] char const *const kTimeCleaningTexts[] = { QT_TRANSLATE_NOOP("TimeCleaning", "Monday"),
    QT_TRANSLATE_NOOP("TimeCleaning", "Tuesday"), QT_TRANSLATE_NOOP("TimeCleaning", "Wednesday"),
    QT_TRANSLATE_NOOP("TimeCleaning", "Thursday"), QT_TRANSLATE_NOOP("TimeCleaning", "Friday"),
    QT_TRANSLATE_NOOP("TimeCleaning", "Saturday"), QT_TRANSLATE_NOOP("TimeCleaning", "Sunday"),
    QT_TRANSLATE_NOOP("TimeCleaning", "All Days"), QT_TRANSLATE_NOOP("TimeCleaning", "Working Days"),
    QT_TRANSLATE_NOOP("TimeCleaning", "Weekend Days") };

static_assert(sizeof(kWeekDayTexts) / sizeof(kWeekDayTexts[0]) == weekdays::LastCode - weekdays::FirstCode + 1);

} // namespace

namespace weekdays {

QString dayText(char const *context, int day)
{
    if (!isDayCode(day))
        return QString();
    return QCoreApplication::translate(context, kWeekDayTexts[day - FirstCode]);
}

QStringList dayTexts(char const *context)
{
    QStringList texts;
    for (int day = FirstCode; day <= LastCode; ++day)
        texts.append(dayText(context, day));
    return texts;
}

} // namespace weekdays
