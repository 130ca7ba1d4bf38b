/*
 * Averages temperature samples that arrive through a signal the object connects to its own slot,
 * and publishes the mean each time the repeating timer expires.
 */
#include "machine/BoilerTemperatureAverageHandler.h"

#include "TimerScale.h"

BoilerTemperatureAverageHandler::BoilerTemperatureAverageHandler(QObject *parent)
    : QObject(parent)
{
    m_sendingTimer.setInterval(TimerScale::scaled(m_period));
    connect(&m_sendingTimer, &QTimer::timeout, this, &BoilerTemperatureAverageHandler::onSendingTimerTimeout);
    connect(this, &BoilerTemperatureAverageHandler::newTemperatureSampleReady, this,
        &BoilerTemperatureAverageHandler::onNewTemperatureSampleReady);
}

void BoilerTemperatureAverageHandler::start(int period)
{
    init();
    if (period != 0) {
        m_period = period;
        m_sendingTimer.setInterval(TimerScale::scaled(period));
    }
    m_sendingTimer.start();
}

void BoilerTemperatureAverageHandler::stop() { m_sendingTimer.stop(); }

void BoilerTemperatureAverageHandler::init()
{
    m_sum = 0;
    m_count = 0;
    m_average = 0;
}

void BoilerTemperatureAverageHandler::onNewTemperatureSampleReady(int temperature)
{
    m_sum += temperature;
    ++m_count;
    // Integer division drops the fraction: samples 905 and 910 give 1815 / 2 = 907.
    m_average = m_sum / m_count;
}

void BoilerTemperatureAverageHandler::onSendingTimerTimeout()
{
    // The mean must go out before init() clears it. A period without samples publishes 0.
    emit notifyBoilerTemperatureEvent(m_average);
    init();
}
