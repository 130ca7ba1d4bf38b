#pragma once

#include "configuration/CleaningSettings.h"
#include "machine/ClockTimers.h"
#include "machine/WarningCleaning.h"
#include "ztcore_export.h"

#include <QDateTime>
#include <QPointer>

// Watches one cleaning warning: when the module was last cleaned and how many products were dispensed since.
// The warning becomes due when its interval has passed or its number of selections is reached.
class ZTCORE_EXPORT CleaningWarningTimer : public LocalClockAlarm
{
    Q_OBJECT
    Q_PROPERTY(
        int numberOfErogationsDone READ numberOfErogations WRITE setnumberOfErogations NOTIFY numberOfSelectionsChanged)
    Q_PROPERTY(CleaningSettings::RinsingType type READ type WRITE settype NOTIFY typeChanged)
    Q_PROPERTY(QString dateNextWarning READ dateNextWarning NOTIFY dateNextWarningChanged)
    Q_PROPERTY(int leftSelectionsNumber READ leftSelectionsNumber NOTIFY leftSelectionsNumberChanged)

public:
    // The warning is not owned; without one the timer stays idle.
    explicit CleaningWarningTimer(WarningCleaning *warning, QObject *parent = nullptr);
    explicit CleaningWarningTimer(QObject *parent = nullptr);

    WarningCleaning *warning() const { return m_warning.data(); }
    // The warning's module; RinsingNotValid without a warning.
    CleaningSettings::RinsingType type() const;
    // The module as the machine database stores it.
    int cleaningType() const { return type(); }
    // The machine database row of this timer; -1 until saved or loaded.
    int cleaningId = -1;

    QDateTime lastTimeCleaned() const { return m_lastTimeCleaned; }
    void setlastTimeCleaned(QDateTime const &time) { m_lastTimeCleaned = time; }
    int numberOfErogations() const { return m_numberOfErogations; }
    // A changed count is announced and checked against the warning's selections.
    void setnumberOfErogations(int count);
    // The stored type is the warning's: nothing to set.
    void settype(int) { }
    void settype(CleaningSettings::RinsingType) { }

    // Selections left before the warning is due; the largest int without a selection limit or when disabled.
    int leftSelectionsNumber() const;
    // When the time limit is reached, as shown to the technician; a single blank without one or when disabled.
    QString dateNextWarning() const;
    // Longest step of the wait: the clock is read again at least once a day.
    static constexpr int MaximumStep = 24 * 3600 * 1000;

    // Whether the warning became due since the last cleaning.
    bool isElapsed() const { return m_elapsed; }
    // Stops the timer; when enabled, shifts the last cleaning by the clock offset (milliseconds) and waits
    // for the last cleaning plus the interval (hours), announcing at once a warning already due. Any
    // interval works: the wait is taken in steps.
    void armTimer(bool enable, int deltaTime, qint64 dateOffset);
    // The module was cleaned now: the count starts again and the interval runs from now.
    void restart();

public slots:
    // One more selection counted (none while the warning is disabled).
    void updateSelection();
    void checkSelection();
    void timerElapsed();

signals:
    void numberOfSelectionsChanged();
    void typeChanged();
    void dateNextWarningChanged();
    void leftSelectionsNumberChanged();
    void timeOut();
    void timeToClean(CleaningWarningTimer *timeCleaning);

protected:
    void fire() override { emit timeOut(); }

private:
    QPointer<WarningCleaning> m_warning;
    QDateTime m_lastTimeCleaned;
    int m_numberOfErogations = 0;
    bool m_elapsed = false;
};
