#pragma once

#include <QString>
#include <QStringList>

// The day codes of a weekly schedule, for the classes that publish them as an enumeration of their own
// (`enum Days { ZT_WEEK_DAY_CODES };`): codes 1 to 7 are the calendar's days of the week, then every day, the
// working days (Monday to Friday) and the weekend days.
#define ZT_WEEK_DAY_CODES                                                                                              \
    Monday = 1, Tuesday = 2, Wednesday = 3, Thursday = 4, Friday = 5, Saturday = 6, Sunday = 7, AllDays = 8,           \
    WorkingDays = 9, WeekendDays = 10

namespace weekdays {

inline constexpr int FirstCode = 1;
inline constexpr int LastCode = 10;

inline bool isDayCode(int day) { return day >= FirstCode && day <= LastCode; }

// The display text of a code, translated in the given context (the class that shows it); empty for any other
// value.
QString dayText(char const *context, int day);
// The texts of codes 1 to 10, in order.
QStringList dayTexts(char const *context);

} // namespace weekdays
