/*
 * Builds time-band states from single values or from another state, and defines the order of bands
 * within a week.
 */
#include "machine/TimeBandDataSettings.h"

TimeBandDataSettings::TimeBandDataSettings(QObject *parent)
    : QObject(parent)
{
}

TimeBandDataSettings::TimeBandDataSettings(QTime const &begin, Qt::DayOfWeek day, int value, QObject *parent)
    : QObject(parent)
    , m_begin(begin)
    , m_day(day)
    , m_value(value)
{
}

// The source must not be null, as it is read unchecked; its parent is not taken over.
TimeBandDataSettings::TimeBandDataSettings(TimeBandDataSettings const *other, QObject *parent)
    : TimeBandDataSettings(other->m_begin, other->m_day, other->m_value, parent)
{
}

bool TimeBandDataSettings::beginLessThan(TimeBandDataSettings const *first, TimeBandDataSettings const *second)
{
    if (first->m_day != second->m_day)
        return first->m_day < second->m_day;
    // An invalid time becomes -1 and so sorts before midnight, which is 0.
    auto msecs = [](QTime const &time) { return time.isValid() ? time.msecsSinceStartOfDay() : -1; };
    return msecs(first->m_begin) < msecs(second->m_begin);
}
