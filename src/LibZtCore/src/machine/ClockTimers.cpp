#include "machine/ClockTimers.h"

#include "machine/LocalClock.h"

#include <QTimeZone>

LocalClockAlarm::LocalClockAlarm(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &LocalClockAlarm::recheck);
}

void LocalClockAlarm::recheck()
{
    if (!m_alarmTime.isValid())
        return;
    // A wait longer than one step goes on.
    if (LocalClock::now() < m_alarmTime) {
        armAt(m_alarmTime);
        return;
    }
    m_timer.stop();
    m_alarmTime = QDateTime();
    fire();
}

void LocalClockAlarm::armAt(QDateTime const &moment)
{
    m_timer.stop();
    m_alarmTime = moment;
    if (!moment.isValid())
        return;
    qint64 const wait = qMax<qint64>(0, LocalClock::now().msecsTo(moment));
    m_timer.start(int(qMin<qint64>(wait, m_maximumStep)));
}

void LocalClockAlarm::stop() { armAt(QDateTime()); }

AutomaticSummerTimer::AutomaticSummerTimer(QObject *parent)
    : LocalClockAlarm(parent)
{
}

void AutomaticSummerTimer::updateAutomaticSummerTimer()
{
    QTimeZone const zone = QTimeZone::systemTimeZone();
    if (!zone.hasTransitions()) {
        stop();
        return;
    }
    QTimeZone::OffsetData const next = zone.nextTransition(LocalClock::now());
    armAt(next.atUtc.isValid() ? next.atUtc.toLocalTime() : QDateTime());
}

MidnightOperations::MidnightOperations(QObject *parent)
    : LocalClockAlarm(parent)
{
}

void MidnightOperations::setTimerForMidnightOperations()
{
    armAt(QDateTime(LocalClock::now().date().addDays(1), QTime(0, 0)));
}

EveryHourOperations::EveryHourOperations(QObject *parent)
    : LocalClockAlarm(parent)
{
}

void EveryHourOperations::setTimerForEveryHourOperations()
{
    QDateTime const now = LocalClock::now();
    armAt(QDateTime(now.date(), QTime(now.time().hour(), 0)).addSecs(3600));
}
