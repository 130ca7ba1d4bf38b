#pragma once

#include "machine/AbstractTimeBandTimer.h"
#include "ztcore_export.h"

// The price time band in force: 0 to 3, 0 while no band is in force.
class ZTCORE_EXPORT PaymentTimeBandTimer : public AbstractTimeBandTimer
{
    Q_OBJECT
    Q_PROPERTY(int actualMode READ actualMode NOTIFY actualModeChanged)

public:
    explicit PaymentTimeBandTimer(QObject *parent = nullptr);

    int actualMode() const override { return m_enabled ? m_actualMode : 0; }
    // The price schedule of the current configuration; empty without one.
    QList<TimeBandDataSettings *> getStates() const override;
    bool isEnabled() const override { return true; }

    // The band announced is forced to 0 until the timer is enabled (init() does).
    void setEnabled(bool enabled);
    // Bands outside 0..3 are no band.
    void setActualMode(int band);

    void init();
    // Null clears the band (no band is in force) and stops the timer.
    void setptrToActualState(TimeBandDataSettings *band);
    virtual void checkDeepMode(TimeBandDataSettings *band, int msecs);

public slots:
    // The base tick, then the band in force announced, changed or not.
    void timerTick() override;

signals:
    void actualModeChanged();
    void paymentTimeBandChanged(int mode);

private:
    bool m_enabled = false;
    int m_actualMode = 0;
};
