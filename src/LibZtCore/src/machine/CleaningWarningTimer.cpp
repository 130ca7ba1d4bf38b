#include "machine/CleaningWarningTimer.h"

#include "LogFormatter.h"
#include "machine/LocalClock.h"

namespace {

constexpr qint64 SecondsPerHour = 3600;

} // namespace

CleaningWarningTimer::CleaningWarningTimer(WarningCleaning *warning, QObject *parent)
    : LocalClockAlarm(parent)
    , m_warning(warning)
    , m_lastTimeCleaned(LocalClock::now())
{
    connect(this, &CleaningWarningTimer::numberOfSelectionsChanged, this, &CleaningWarningTimer::checkSelection);
    connect(this, &CleaningWarningTimer::timeOut, this, &CleaningWarningTimer::timerElapsed);
    if (warning)
        connect(warning, &WarningCleaning::moduleChanged, this, &CleaningWarningTimer::typeChanged);
}

CleaningWarningTimer::CleaningWarningTimer(QObject *parent)
    : LocalClockAlarm(parent)
    , m_lastTimeCleaned(LocalClock::now())
{
}

CleaningSettings::RinsingType CleaningWarningTimer::type() const
{
    return m_warning ? m_warning->module() : CleaningSettings::RinsingNotValid;
}

void CleaningWarningTimer::setnumberOfErogations(int count)
{
    if (m_numberOfErogations == count)
        return;
    m_numberOfErogations = count;
    emit numberOfSelectionsChanged();
}

void CleaningWarningTimer::armTimer(bool enable, int deltaTime, qint64 dateOffset)
{
    stop();
    if (!enable) {
        LogFormatter(LogLevel::Info).log(Log::Cleaning)
            << Q_FUNC_INFO << (m_warning ? m_warning->warningMessage() : QString())
            << "will not displayed because relative warning timer is not enabled";
        return;
    }
    m_lastTimeCleaned = m_lastTimeCleaned.addMSecs(dateOffset);
    if (deltaTime == 0)
        return;
    QDateTime const due = m_lastTimeCleaned.addSecs(deltaTime * SecondsPerHour);
    if (due < LocalClock::now()) {
        emit timeOut();
        return;
    }
    armAt(due);
}

void CleaningWarningTimer::restart()
{
    if (m_numberOfErogations != 0) {
        m_numberOfErogations = 0;
        emit numberOfSelectionsChanged();
    }
    m_lastTimeCleaned = LocalClock::now();
    m_elapsed = false;
    stop();
    if (m_warning && m_warning->deltaTime() != 0)
        armAt(m_lastTimeCleaned.addSecs(m_warning->deltaTime() * SecondsPerHour));
}

void CleaningWarningTimer::updateSelection()
{
    if (m_warning && m_warning->enable())
        setnumberOfErogations(m_numberOfErogations + 1);
    else
        setnumberOfErogations(0);
}

void CleaningWarningTimer::checkSelection()
{
    if (m_warning && m_warning->enable() && m_warning->deltaCup() != 0 && m_numberOfErogations >= m_warning->deltaCup())
        emit timeOut();
}

void CleaningWarningTimer::timerElapsed()
{
    m_elapsed = true;
    emit timeToClean(this);
}
