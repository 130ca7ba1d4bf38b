#pragma once

#include "machine/TimeBandDataSettings.h"
#include "ztcore_export.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

// Follows a weekly schedule of bands: a band begins at its day and time and lasts until the next band of the list
// (kept in weekly order) begins; the last band of the week lasts until the first of the next week. Consecutive
// bands of one mode form one run, whose first band stands for the whole run. The timer is armed for the next
// change of mode and works everything out again when it fires.
// The band pointers point into the settings' list, which a configuration change replaces: a deleted band reads
// as null.
class ZTCORE_EXPORT AbstractTimeBandTimer : public QObject
{
    Q_OBJECT

public:
    // Every switch is taken this long after the band's start, when the band already counts as elapsed.
    static constexpr int BandChangeDelay = 3000;
    static constexpr qint64 DayMsecs = 24LL * 3600 * 1000;
    static constexpr qint64 WeekMsecs = 7 * DayMsecs;

    explicit AbstractTimeBandTimer(QObject *parent = nullptr);

    // The mode now in force.
    virtual int actualMode() const = 0;
    // A copy of the schedule, in weekly order.
    virtual QList<TimeBandDataSettings *> getStates() const = 0;
    // Whether the schedule is switched on.
    virtual bool isEnabled() const = 0;

    // Starts over: timer stopped, band pointers cleared, and a tick at once.
    void init();
    void startTimerRoutine() { timerTick(); }
    void setptrToActualState(TimeBandDataSettings *band) { m_ptrToActualState = band; }
    // The first band of the run in force; null before the first tick and without bands.
    TimeBandDataSettings *actualState() const { return m_ptrToActualState; }
    // The band at whose start the timer was last armed.
    TimeBandDataSettings *nextState() const { return m_ptrToNextState; }
    bool isTimerActive() const { return m_timer.isActive(); }
    int timerInterval() const { return m_timer.interval(); }

    // Milliseconds from Monday 00:00 of the week; a null time counts as 00:00.
    static qint64 weekPosition(TimeBandDataSettings const *band);
    static qint64 weekPosition(QDateTime const &moment);

    // The first band of the run in force at now; null for an empty list.
    TimeBandDataSettings *getFirstElapsedState(QDateTime const &now) const;
    // The first band of the run the band belongs to; the band itself when it is null, not in the list or the
    // schedule is off.
    TimeBandDataSettings *getRealFirst(TimeBandDataSettings *band) const;
    // The band at which the mode next differs from the band's; the band itself when every band has its mode,
    // null when the band is null, not in the list or the schedule is off.
    TimeBandDataSettings *getNextActiveState(TimeBandDataSettings *band) const;
    TimeBandDataSettings *getNextActiveState(QDateTime const &now) const;
    // From now to the next start of the band: 0 (it starts now) to a week less a millisecond.
    static int msecsInterval(TimeBandDataSettings const *band, QDateTime const &now);
    // The band's start in the current week; the current date and time for a null band.
    static QDateTime fromDataToQDateTime(TimeBandDataSettings const *band);
    // Arms the timer for the next start of the band, plus the band-change delay.
    void updateTimer(TimeBandDataSettings *band, QDateTime now);

protected slots:
    // Works out the current and the next band and re-arms for the next change of mode.
    virtual void timerTick();

protected:
    QPointer<TimeBandDataSettings> m_ptrToNextState;
    QPointer<TimeBandDataSettings> m_ptrToActualState;
    QTimer m_timer;
};
