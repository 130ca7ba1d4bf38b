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
