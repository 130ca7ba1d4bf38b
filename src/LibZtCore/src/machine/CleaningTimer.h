#pragma once

#include "configuration/TimeCleaning.h"
#include "machine/ClockTimers.h"
#include "ztcore_export.h"

#include <QDateTime>
#include <QPointer>

#include <functional>

// Fires at the next day and time of one automatic cleaning, then waits for the following one.
class ZTCORE_EXPORT CleaningTimer : public LocalClockAlarm
{
    Q_OBJECT

public:
    // The cleaning is not owned.
    explicit CleaningTimer(TimeCleaning *timeCleaning, QObject *parent = nullptr);

    TimeCleaning *timeCleaning() const { return m_timeCleaning.data(); }
    // The next moment of the cleaning after now (one second past its minute).
    static QDateTime nextCleaning(TimeCleaning const *timeCleaning, QDateTime const &now);
    // Milliseconds from now to the next cleaning. With the delayed first cleaning, a cleaning due within the
    // first hour after the start waits until the machine has run 65 minutes.
    static qint64 interval(
        TimeCleaning const *timeCleaning, QDateTime const &now, bool delayedFirstCleaning, int upTimeSeconds);

    using UpTimeSource = std::function<int()>;
    // The seconds the machine has been running; the machine's own answer unless a source is set (an empty one
    // restores it).
    static void setUpTimeSource(UpTimeSource source);

public slots:
    void updateTimer();
    void timerTick();

signals:
    void timeToClean(TimeCleaning *timeCleaning);

protected:
    void fire() override { timerTick(); }

private:
    QPointer<TimeCleaning> m_timeCleaning;
};
