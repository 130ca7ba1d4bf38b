#include "machine/WeekDays.h"

#include <QCoreApplication>

namespace {

// Source texts of codes 1 to 10.
char const *const kWeekDayTexts[] = { "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday",
    "All Days", "Working Days", "Weekend Days" };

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
