#include "guimodule/GuiTimer.h"

#include "Log.h"
#include "LogFormatter.h"
#include "TimerScale.h"

GuiTimer::GuiTimer(QObject *parent)
    : QObject(parent)
{
    connect(&m_inactivityTimer, &QTimer::timeout, this, &GuiTimer::onInactivityTimeout);
}

bool GuiTimer::start()
{
    if (m_interval <= 0) {
        m_inactivityTimer.stop();
        return false;
    }
    m_inactivityTimer.start(TimerScale::scaled(m_interval));
    return true;
}

void GuiTimer::onActivityDetected() { restart(); }

void GuiTimer::restart()
{
    if (!m_enabled)
        return;
    if (start())
        emit timerStarted();
}

void GuiTimer::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    if (enabled)
        start();
    else
        m_inactivityTimer.stop();
    m_enabled = enabled;
    emit enabledChanged();
}

void GuiTimer::setInactivityIntervalInMinutes(float minutes)
{
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << minutes;
    m_interval = static_cast<int>(static_cast<double>(minutes) * 1000 * 60);
    restart();
}

void GuiTimer::setInactivityIntervalInSeconds(float seconds)
{
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << seconds;
    m_interval = static_cast<int>(static_cast<double>(seconds) * 1000);
    restart();
}

void GuiTimer::onInactivityTimeout() { emit inactivityDetected(); }
