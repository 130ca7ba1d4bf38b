/*
 * Computes when one configured cleaning is next due and arms the inherited alarm for that moment.
 * Construction, a change of day or start time, and each expiry all lead to updateTimer(), which
 * discards the previous wait before it computes a new one. The machine's up time matters only for
 * postponing a cleaning that falls soon after the start.
 */
#include "machine/CleaningTimer.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "LogFormatter.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/LocalClock.h"
#include "machine/Machine.h"

namespace {

constexpr qint64 FirstHourMs = 3600 * 1000;
constexpr qint64 DelayedFirstCleaningMs = 3900 * 1000;

// A function-local static is constructed on first use; the one source is shared by every
// CleaningTimer.
CleaningTimer::UpTimeSource &upTimeSource()
{
    static CleaningTimer::UpTimeSource source;
    return source;
}

// Without a source or a machine the answer is 0, which interval() treats as a machine that has
// just started.
int upTimeInSeconds()
{
    if (upTimeSource())
        return upTimeSource()();
    Machine const *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    return machine ? machine->getUpTimeInSeconds() : 0;
}

bool delaysFirstCleaning()
{
    return gHardwareEnv && gHardwareEnv->hardwareSettings()
        && gHardwareEnv->hardwareSettings()->delaysCleaningAfterStart;
}

} // namespace

void CleaningTimer::setUpTimeSource(UpTimeSource source) { upTimeSource() = std::move(source); }

CleaningTimer::CleaningTimer(TimeCleaning *timeCleaning, QObject *parent)
    : LocalClockAlarm(parent)
    , m_timeCleaning(timeCleaning)
{
    updateTimer();
    if (!timeCleaning)
        return;
    LogFormatter(LogLevel::Debug).log(Log::Cleaning)
        << Q_FUNC_INFO << "m_timeCleaning->module: " << int(timeCleaning->module())
        << "Cleaning timer to: " << timeCleaning->hour() << ":" << timeCleaning->minute();
    connect(timeCleaning, &TimeCleaning::dayChanged, this, &CleaningTimer::updateTimer);
    connect(timeCleaning, &TimeCleaning::startChanged, this, &CleaningTimer::updateTimer);
}

QDateTime CleaningTimer::nextCleaning(TimeCleaning const *timeCleaning, QDateTime const &now)
{
    QDate const today = now.date();
    int const weekday = today.dayOfWeek();
    int const hour = timeCleaning->hour();
    int const minute = timeCleaning->minute();
    // The current minute counts as past. When the alarm fires at 10:30:01, a 10:30 cleaning
    // therefore moves to its next day instead of being found again.
    bool const laterToday = hour > now.time().hour() || (hour == now.time().hour() && minute > now.time().minute());
    int const day = timeCleaning->day();
    QDate date;
    if (day >= TimeCleaning::Monday && day <= TimeCleaning::Sunday) {
        // Days run from Monday = 1 to Sunday = 7. On Friday (5) a Tuesday (2) cleaning is 7 - 5 +
        // 2 = 4 days away.
        if (day > weekday)
            date = today.addDays(day - weekday);
        else if (day < weekday)
            date = today.addDays(7 - weekday + day);
        else
            date = laterToday ? today : today.addDays(7);
    } else {
        QDate const base = laterToday ? today : today.addDays(1);
        switch (day) {
        // Once Friday's time has passed, 8 - weekday leads to Monday: 3 days from Friday, 2 from
        // Saturday, 1 from Sunday.
        case TimeCleaning::WorkingDays:
            if (weekday <= Qt::Thursday)
                date = base;
            else if (weekday == Qt::Friday && laterToday)
                date = today;
            else
                date = today.addDays(8 - weekday);
            break;
        case TimeCleaning::WeekendDays:
            if (weekday == Qt::Saturday)
                date = base;
            else if (weekday == Qt::Sunday && laterToday)
                date = today;
            else if (weekday == Qt::Sunday)
                date = today.addDays(6);
            else
                // The coming Saturday: a timer rebuilt on every working day still reaches the weekend.
                date = today.addDays(Qt::Saturday - weekday);
            break;
        default:
            date = base;
            break;
        }
    }
    return QDateTime(date, QTime(hour, minute, 1));
}

void CleaningTimer::updateTimer()
{
    stop();
    if (!m_timeCleaning)
        return;
    QDateTime now = LocalClock::now();
    // Dropping the milliseconds makes the wait a whole number of seconds.
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    qint64 const wait = interval(m_timeCleaning, now, delaysFirstCleaning(), upTimeInSeconds());
    LogFormatter(LogLevel::Debug).log(Log::Cleaning) << Q_FUNC_INFO << "timer interval: " << wait;
    armAt(now.addMSecs(wait));
}

qint64 CleaningTimer::interval(
    TimeCleaning const *timeCleaning, QDateTime const &now, bool delayedFirstCleaning, int upTimeSeconds)
{
    qint64 const wait = now.msecsTo(nextCleaning(timeCleaning, now));
    // With 600 seconds of up time and a cleaning due in 20 minutes, the wait becomes 3900000 -
    // 600000 = 3300000 ms, 55 minutes more. From 3600 seconds of up time on, nothing is postponed.
    if (delayedFirstCleaning && wait <= FirstHourMs && upTimeSeconds < FirstHourMs / 1000)
        return DelayedFirstCleaningMs - 1000 * qint64(upTimeSeconds);
    return wait;
}

void CleaningTimer::timerTick()
{
    if (m_timeCleaning) {
        LogFormatter(LogLevel::Debug).log(Log::Cleaning)
            << Q_FUNC_INFO << "m_timeCleaning->module: " << int(m_timeCleaning->module())
            << "elapsed Cleaning timer to: " << m_timeCleaning->hour() << ":" << m_timeCleaning->minute();
        emit timeToClean(m_timeCleaning);
    }
    // The guarded pointer is read again here, so a cleaning destroyed by a receiver of timeToClean
    // leaves the alarm stopped.
    updateTimer();
}
