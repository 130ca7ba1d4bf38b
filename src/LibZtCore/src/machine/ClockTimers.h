#pragma once

#include "ztcore_export.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <limits>

// A single-shot timer armed for a moment of the local clock; re-armed whenever the clock moved.
class ZTCORE_EXPORT LocalClockAlarm : public QObject
{
    Q_OBJECT

public:
    explicit LocalClockAlarm(QObject *parent = nullptr);

    // The moment the alarm is armed for; invalid when it is not armed.
    QDateTime alarmTime() const { return m_alarmTime; }
    bool isArmed() const { return m_timer.isActive(); }
    // The wait of the current step in milliseconds.
    int stepInterval() const { return m_timer.interval(); }
    // Fires when the moment is reached by the local clock, otherwise waits again for it.
    void recheck();

signals:
    void alarm();

protected:
    // Called when the moment is reached; announces alarm().
    virtual void fire() { emit alarm(); }
    // Arms the alarm for that moment of the local clock; an invalid moment stops it.
    void armAt(QDateTime const &moment);
    void stop();
    // Long waits are taken in steps of at most this many milliseconds.
    void setMaximumStep(int milliseconds) { m_maximumStep = milliseconds; }

private:
    QTimer m_timer;
    QDateTime m_alarmTime;
    int m_maximumStep = std::numeric_limits<int>::max();
};

// Wakes at the next daylight-saving change of the system's time zone.
class ZTCORE_EXPORT AutomaticSummerTimer : public LocalClockAlarm
{
    Q_OBJECT

public:
    explicit AutomaticSummerTimer(QObject *parent = nullptr);

public slots:
    // Computes the next change and arms the timer for it (stops it when the zone has none).
    void updateAutomaticSummerTimer();

signals:
    void stopCurrentTime();

protected:
    void fire() override { emit stopCurrentTime(); }
};

// Wakes at the next local midnight.
class ZTCORE_EXPORT MidnightOperations : public LocalClockAlarm
{
    Q_OBJECT

public:
    explicit MidnightOperations(QObject *parent = nullptr);

public slots:
    void setTimerForMidnightOperations();
};

// Wakes at the next full hour of the local clock.
class ZTCORE_EXPORT EveryHourOperations : public LocalClockAlarm
{
    Q_OBJECT

public:
    explicit EveryHourOperations(QObject *parent = nullptr);

public slots:
    void setTimerForEveryHourOperations();
};
