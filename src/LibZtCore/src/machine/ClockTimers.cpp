/*
 * Waits for a moment of the local clock, reading the clock again at each timeout.
 */
#include "machine/ClockTimers.h"

#include "machine/LocalClock.h"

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
    // Cleared before fire(), because an override may arm the next moment, which a later reset
    // would wipe out.
    m_alarmTime = QDateTime();
    fire();
}

void LocalClockAlarm::armAt(QDateTime const &moment)
{
    m_timer.stop();
    m_alarmTime = moment;
    if (!moment.isValid())
        return;
    // A past moment gives 0.
    qint64 const wait = qMax<qint64>(0, LocalClock::now().msecsTo(moment));
    m_timer.start(int(qMin<qint64>(wait, m_maximumStep)));
}

void LocalClockAlarm::stop() { armAt(QDateTime()); }
