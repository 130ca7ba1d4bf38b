#pragma once

#include "Monitor.h" // declares the millisecond meta type
#include "system/TimeZoneHelper.h"
#include "zttools_export.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <chrono>

namespace zttools {
namespace system {

// The machine's date and time: tells the local time, ticks when the clock's seconds come back to zero, and
// takes a new date and time from the user interface.
class ZTTOOLS_EXPORT DateTimeManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(zttools::system::TimeZoneHelper *timeZoneHelper READ timeZoneHelper CONSTANT)

public:
    explicit DateTimeManager(QObject *parent = nullptr);

    virtual QDateTime currentDateTime() const;
    virtual void setDateTime(QDateTime const &dateTime, bool syncRtc);

    Q_INVOKABLE void setLocalDateTime(int year, int month, int day, int hour, int minute, int second, bool syncRtc = true);

    // Read the system clock, also in a derived class with a clock of its own.
    Q_INVOKABLE int currentLocalYear() const;
    Q_INVOKABLE int currentLocalMonth() const;
    Q_INVOKABLE int currentLocalDay() const;
    Q_INVOKABLE int currentLocalHour() const;
    Q_INVOKABLE int currentLocalMinute() const;
    Q_INVOKABLE int currentLocalSecond() const;

    // Arms the minute timer for the next whole minute of currentDateTime().
    void restartMinuteTimer();
    QTimer const &minuteTimer() const { return m_minuteTimer; }

    TimeZoneHelper *timeZoneHelper() { return &m_timeZoneHelper; }

    // "date" with the UTC date and time, through the process runner.
    static bool setSystemClock(QDateTime const &dateTime);

signals:
    void dateTimeSet(std::chrono::milliseconds const &newMinusOld);
    void dateTimeChanged();
    void writeDateTimeToRtc(QDateTime const &dateTime);

private:
    QTimer m_minuteTimer;
    TimeZoneHelper m_timeZoneHelper;
};

} // namespace system
} // namespace zttools
