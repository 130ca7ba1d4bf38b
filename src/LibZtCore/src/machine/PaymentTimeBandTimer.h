#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QTimer>

class TimeBandDataSettings;

// The price time band in force: 0 to 3, 0 while time bands are off.
class ZTCORE_EXPORT PaymentTimeBandTimer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int actualMode READ actualMode NOTIFY actualModeChanged)

public:
    explicit PaymentTimeBandTimer(QObject *parent = nullptr);

    int actualMode() const { return m_enabled ? m_actualMode : 0; }
    void setEnabled(bool enabled)
    {
        if (m_enabled == enabled)
            return;
        m_enabled = enabled;
        emit actualModeChanged();
    }
    // Bands outside 0..3 are no band.
    void setActualMode(int band)
    {
        int const mode = band >= 0 && band <= 3 ? band : 0;
        if (m_actualMode == mode)
            return;
        m_actualMode = mode;
        emit actualModeChanged();
    }

    // Works out the band of the current configuration's price schedule in force now, arms the timer for the
    // next change and announces paymentTimeBandChanged.
    void init();
    // The first band of the run in force; null clears the band (no band is in force).
    TimeBandDataSettings *actualState() const { return m_actualState; }
    void setptrToActualState(TimeBandDataSettings *band);
    bool isTimerActive() const { return m_timer.isActive(); }
    int timerInterval() const { return m_timer.interval(); }

signals:
    void actualModeChanged();
    void paymentTimeBandChanged();

private:
    void timerTick();

    QTimer m_timer;
    TimeBandDataSettings *m_actualState = nullptr;
    bool m_enabled = false;
    int m_actualMode = 0;
};
