/*
 * Turns a weekly list of bands into the band in force and one timer armed for the next change of
 * mode. A tick takes one clock reading for both searches: back from the latest band begun to the
 * start of its run, then forward to the first band of another mode. The searches call getStates()
 * afresh and look bands up by pointer, so the lists must hold the same objects throughout a tick,
 * in weekly order.
 */
#include "machine/AbstractTimeBandTimer.h"

#include "Log.h"
#include "LogFormatter.h"
#include "machine/LocalClock.h"

#include <QLocale>

namespace {

QString const StartFormat = QStringLiteral("dddd, d MMMM yy hh:mm:ss");

qint64 timeMsecs(QTime const &time) { return time.isValid() ? time.msecsSinceStartOfDay() : 0; }

} // namespace

AbstractTimeBandTimer::AbstractTimeBandTimer(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    // The slot is virtual, so a derived class's override runs here. The timer is single-shot: a
    // tick that does not re-arm it ends the sequence.
    connect(&m_timer, &QTimer::timeout, this, &AbstractTimeBandTimer::timerTick);
}

void AbstractTimeBandTimer::init()
{
    LogFormatter(LogLevel::Debug).log(Log::EnergySaving) << "Energy Saving states will be set in 5 seconds...";
    m_timer.stop();
    m_ptrToActualState = nullptr;
    m_ptrToNextState = nullptr;
    timerTick();
}

qint64 AbstractTimeBandTimer::weekPosition(TimeBandDataSettings const *band)
{
    // Days count from 1 for Monday: Wednesday 08:30 gives 2 * 86400000 + 30600000 = 203400000.
    return (band->day() - 1) * DayMsecs + timeMsecs(band->begin());
}

qint64 AbstractTimeBandTimer::weekPosition(QDateTime const &moment)
{
    return (moment.date().dayOfWeek() - 1) * DayMsecs + timeMsecs(moment.time());
}

int AbstractTimeBandTimer::msecsInterval(TimeBandDataSettings const *band, QDateTime const &now)
{
    qint64 const interval = weekPosition(band) - weekPosition(now);
    // A start already past this week is taken from next week: from Friday 18:00 (hour 114) to
    // Monday 06:00 (hour 6) is -108 + 168 = 60 hours. A whole week is 604800000 ms, so the result
    // fits an int.
    return int(interval >= 0 ? interval : interval + WeekMsecs);
}

QDateTime AbstractTimeBandTimer::fromDataToQDateTime(TimeBandDataSettings const *band)
{
    QDateTime moment = LocalClock::now();
    if (!band)
        return moment;
    moment.setTime(band->begin().isValid() ? band->begin() : QTime(0, 0));
    return moment.addDays(band->day() - moment.date().dayOfWeek());
}

TimeBandDataSettings *AbstractTimeBandTimer::getRealFirst(TimeBandDataSettings *band) const
{
    if (!band || !isEnabled())
        return band;
    QList<TimeBandDataSettings *> const bands = getStates();
    int const start = bands.indexOf(band);
    if (start < 0)
        return band;
    int const count = bands.size();
    TimeBandDataSettings *candidate = band;
    // Walks backwards, wrapping from the first band to the last; adding count keeps the index from
    // going negative. With modes 1, 2, 2, 2 and a start at index 3, it stops on meeting index 0
    // and returns index 1.
    for (int step = 1; step < count; ++step) {
        TimeBandDataSettings *previous = bands.at((start - step + count) % count);
        if (previous->value() != candidate->value())
            return candidate;
        candidate = previous;
    }
    // Every band has the same mode: the one after the start.
    return bands.at((start + 1) % count);
}

TimeBandDataSettings *AbstractTimeBandTimer::getFirstElapsedState(QDateTime const &now) const
{
    QList<TimeBandDataSettings *> const bands = getStates();
    if (bands.isEmpty())
        return nullptr;
    qint64 const position = weekPosition(now);
    TimeBandDataSettings *elapsed = nullptr;
    for (TimeBandDataSettings *band : bands) {
        // A band that starts exactly now does not count as begun yet. The timer fires
        // BandChangeDelay after the start, so for a band at 08:00:00 the tick at about 08:00:03
        // finds it elapsed. Stopping at the first later band relies on the weekly order.
        if (weekPosition(band) >= position)
            break;
        elapsed = band;
    }
    // Before the week's first band the last one of last week is still in force.
    if (!elapsed)
        elapsed = bands.last();
    return getRealFirst(elapsed);
}

TimeBandDataSettings *AbstractTimeBandTimer::getNextActiveState(TimeBandDataSettings *band) const
{
    if (!band || !isEnabled())
        return nullptr;
    QList<TimeBandDataSettings *> const bands = getStates();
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
    return band;
}

TimeBandDataSettings *AbstractTimeBandTimer::getNextActiveState(QDateTime const &now) const
{
    return getNextActiveState(getFirstElapsedState(now));
}

void AbstractTimeBandTimer::updateTimer(TimeBandDataSettings *band, QDateTime now)
{
    m_timer.stop();
    int const interval = msecsInterval(band, now);
    LogFormatter(LogLevel::Debug).log(Log::EnergySaving)
        << Q_FUNC_INFO << "m_initialInterval :" << interval << " [msec]";
    m_timer.start(interval + BandChangeDelay);
}

void AbstractTimeBandTimer::timerTick()
{
    QDateTime const now = LocalClock::now();
    m_ptrToActualState = getFirstElapsedState(now);
    TimeBandDataSettings *next = getNextActiveState(now);
    if (m_ptrToActualState)
        LogFormatter(LogLevel::Debug).log(Log::EnergySaving).noquote()
            << "Last Was: " << QLocale().toString(fromDataToQDateTime(m_ptrToActualState), StartFormat);
    // With a single mode all week the search returns the current band itself, and with the
    // schedule off it returns null; in both cases there is no change to wait for and the timer
    // stays stopped.
    if (next && next != m_ptrToActualState) {
        m_ptrToNextState = next;
        updateTimer(next, now);
        LogFormatter(LogLevel::Debug).log(Log::EnergySaving).noquote()
            << "Next Timer at: " << QLocale().toString(fromDataToQDateTime(next), StartFormat);
    } else {
        m_timer.stop();
    }
}
