#pragma once

#include "ztcore_export.h"

#include <QDateTime>
#include <QList>

class TimeBandDataSettings;

// The week arithmetic of a time-band schedule: a band begins at its day and time and lasts until the next band
// of the list (kept in weekly order) begins; the last band of the week lasts until the first of the next week.
// Consecutive bands of one value form one run, whose first band stands for the whole run.
namespace timeband {

constexpr qint64 WeekMsecs = 7LL * 24 * 3600 * 1000;

// Milliseconds from Monday 00:00 of the week.
ZTCORE_EXPORT qint64 weekPosition(TimeBandDataSettings const *band);
ZTCORE_EXPORT qint64 weekPosition(QDateTime const &moment);
// From now to the next start of the band: 0 (it starts now) to a week less a millisecond.
ZTCORE_EXPORT qint64 msecsInterval(TimeBandDataSettings const *band, QDateTime const &now);
// The first band of the run the band belongs to; the band itself when it is not in the list or the schedule
// is off.
ZTCORE_EXPORT TimeBandDataSettings *realFirst(
    QList<TimeBandDataSettings *> const &bands, TimeBandDataSettings *band, bool enabled);
// The first band of the run in force at now; null for an empty list.
ZTCORE_EXPORT TimeBandDataSettings *firstElapsed(
    QList<TimeBandDataSettings *> const &bands, QDateTime const &now, bool enabled);
// The band at which the value next differs from the band's; the band itself when every band has its value,
// null when the band is not in the list or the schedule is off.
ZTCORE_EXPORT TimeBandDataSettings *nextActive(
    QList<TimeBandDataSettings *> const &bands, TimeBandDataSettings *band, bool enabled);

} // namespace timeband
