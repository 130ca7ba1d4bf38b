/*
 * Reduces the price schedule to a band number on top of the base timer. The number reaches
 * setActualMode() by two paths, a change of the current state and a timer tick. actualMode() hides
 * it as 0 until the timer is enabled.
 */
#include "machine/PaymentTimeBandTimer.h"

#include "configuration/Configuration.h"
#include "configuration/PaymentSettings.h"
#include "coreenvironment/CoreEnvironment.h"

PaymentTimeBandTimer::PaymentTimeBandTimer(QObject *parent)
    : AbstractTimeBandTimer(parent)
{
}

QList<TimeBandDataSettings *> PaymentTimeBandTimer::getStates() const
{
    if (!gCoreEnv || !gCoreEnv->hasConfiguration())
        return {};
    return gCoreEnv->configuration()->paymentSettings()->states();
}

void PaymentTimeBandTimer::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    // Enabling changes what actualMode() returns even though m_actualMode stays the same.
    emit actualModeChanged();
}

void PaymentTimeBandTimer::setActualMode(int band)
{
    int const mode = band >= 0 && band <= 3 ? band : 0;
    if (m_actualMode == mode)
        return;
    m_actualMode = mode;
    emit actualModeChanged();
}

void PaymentTimeBandTimer::init()
{
    // Enabled before the base init, so a band set during it is visible at once.
    setEnabled(true);
    AbstractTimeBandTimer::init();
}

void PaymentTimeBandTimer::setptrToActualState(TimeBandDataSettings *band)
{
    AbstractTimeBandTimer::setptrToActualState(band);
    if (!band)
        m_timer.stop();
    setActualMode(band ? band->value() : 0);
}

void PaymentTimeBandTimer::checkDeepMode(TimeBandDataSettings *, int) { }

void PaymentTimeBandTimer::timerTick()
{
    AbstractTimeBandTimer::timerTick();
    setActualMode(m_ptrToActualState ? m_ptrToActualState->value() : 0);
    // Sends actualMode(), not the raw member, so a disabled timer announces 0.
    emit paymentTimeBandChanged(actualMode());
}
