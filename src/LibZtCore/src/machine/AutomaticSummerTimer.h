#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QTimer>

// Wakes at the next daylight-saving change of the configured rule. Waits longer than a timer can take are
// taken in steps of the longest interval.
class ZTCORE_EXPORT AutomaticSummerTimer : public QObject
{
    Q_OBJECT

public:
    explicit AutomaticSummerTimer(QObject *parent = nullptr);

    bool isActive() const { return m_timer.isActive(); }
    int interval() const { return m_timer.interval(); }
    // Whether the current wait is a step toward a change further away than one interval.
    bool isOverflowStep() const { return m_overflowStep; }

public slots:
    // Arms the timer for the next change; nothing is armed without a configuration or for a change in the past.
    void updateAutomaticSummerTimer();
    void stopTimer() { m_timer.stop(); }
    void endOfTimer() { emit stopCurrentTime(); }
    void endOverFlow() { updateAutomaticSummerTimer(); }

signals:
    void stopCurrentTime();

private:
    QTimer m_timer;
    bool m_overflowStep = false;
};
