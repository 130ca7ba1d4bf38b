/*
 * Finds the band in force and the next change of value in a weekly list treated as a ring. Bands
 * and moments are both turned into milliseconds since Monday 00:00, so they compare as plain
 * numbers. firstElapsed() needs the bands sorted by day and start time, because it stops at the
 * first one not yet begun. With enabled set, neighbours of equal value count as one stretch.
 */
#include "machine/TimeBandSchedule.h"

#include "machine/TimeBandDataSettings.h"

namespace timeband {

namespace {
constexpr qint64 DayMsecs = 24LL * 3600 * 1000;

qint64 timeMsecs(QTime const &time) { return time.isValid() ? time.msecsSinceStartOfDay() : 0; }
} // namespace

qint64 weekPosition(TimeBandDataSettings const *band)
{
    // Tuesday 06:00 gives 86400000 + 21600000 = 108000000.
    return (band->day() - 1) * DayMsecs + timeMsecs(band->begin());
}

qint64 weekPosition(QDateTime const &moment)
{
    return (moment.date().dayOfWeek() - 1) * DayMsecs + timeMsecs(moment.time());
}

qint64 msecsInterval(TimeBandDataSettings const *band, QDateTime const &now)
{
    qint64 const interval = weekPosition(band) - weekPosition(now);
    // A start already passed this week is taken from the next one: Monday 08:00 seen from Tuesday
    // 08:00 is -24 + 168 = 144 hours.
    return interval >= 0 ? interval : interval + WeekMsecs;
}

TimeBandDataSettings *realFirst(QList<TimeBandDataSettings *> const &bands, TimeBandDataSettings *band, bool enabled)
{
    if (!band || !enabled)
        return band;
    int const start = bands.indexOf(band);
    if (start < 0)
        return band;
    int const count = bands.size();
    TimeBandDataSettings *candidate = band;
    for (int step = 1; step < count; ++step) {
        // Adding count keeps the index from going negative: start 0 and step 1 of 4 bands give
        // index 3.
        TimeBandDataSettings *previous = bands.at((start - step + count) % count);
        if (previous->value() != candidate->value())
            return candidate;
        candidate = previous;
    }
    // Every band has the same value: the one after the start.
    return bands.at((start + 1) % count);
}

TimeBandDataSettings *firstElapsed(QList<TimeBandDataSettings *> const &bands, QDateTime const &now, bool enabled)
{
    if (bands.isEmpty())
        return nullptr;
    qint64 const position = weekPosition(now);
    TimeBandDataSettings *elapsed = nullptr;
    for (TimeBandDataSettings *band : bands) {
        // A band that starts exactly now has not elapsed yet; msecsInterval() gives 0 for it.
        if (weekPosition(band) >= position)
            break;
        elapsed = band;
    }
    // Before the first band of the week, the last band of the previous week is still in force.
    if (!elapsed)
        elapsed = bands.last();
    return realFirst(bands, elapsed, enabled);
}

TimeBandDataSettings *nextActive(QList<TimeBandDataSettings *> const &bands, TimeBandDataSettings *band, bool enabled)
{
    if (!band || !enabled)
        return nullptr;
    int const start = bands.indexOf(band);
    if (start < 0)
        return nullptr;
    int const count = bands.size();
    TimeBandDataSettings const *compared = band;
    for (int step = 1; step < count; ++step) {
        TimeBandDataSettings *next = bands.at((start + step) % count);
        if (next->value() != compared->value())
            return next;
        compared = next;
    }
    // No other value exists in the ring, so the band follows itself; null is kept for a disabled,
    // null or unknown band.
    return band;
}

} // namespace timeband
