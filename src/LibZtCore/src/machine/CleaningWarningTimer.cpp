/*
 * Turns two limits, hours since the last cleaning and products dispensed since, into one timeOut
 * signal. The count gets there through numberOfSelectionsChanged and checkSelection(), the time
 * through the inherited alarm. timerElapsed() then marks the warning as due and emits timeToClean.
 * armTimer() continues from the last cleaning already set, while restart() begins a new interval.
 */
#include "machine/CleaningWarningTimer.h"

#include "LogFormatter.h"
#include "machine/LocalClock.h"

#include <limits>

namespace {

// The 64-bit type keeps hours times seconds from overflowing; in a 32-bit int that would happen
// above 596523 hours.
constexpr qint64 SecondsPerHour = 3600;

} // namespace

CleaningWarningTimer::CleaningWarningTimer(WarningCleaning *warning, QObject *parent)
    : LocalClockAlarm(parent)
    , m_warning(warning)
    , m_lastTimeCleaned(LocalClock::now())
{
    setMaximumStep(MaximumStep);
    connect(this, &CleaningWarningTimer::numberOfSelectionsChanged, this, &CleaningWarningTimer::checkSelection);
    connect(this, &CleaningWarningTimer::timeOut, this, &CleaningWarningTimer::timerElapsed);
    if (warning) {
        connect(warning, &WarningCleaning::moduleChanged, this, &CleaningWarningTimer::typeChanged);
        connect(warning, &WarningCleaning::deltaTimeChanged, this, &CleaningWarningTimer::dateNextWarningChanged);
        connect(warning, &WarningCleaning::deltaCupChanged, this, &CleaningWarningTimer::leftSelectionsNumberChanged);
    }
}

CleaningWarningTimer::CleaningWarningTimer(QObject *parent)
    : LocalClockAlarm(parent)
    , m_lastTimeCleaned(LocalClock::now())
{
    setMaximumStep(MaximumStep);
}

CleaningSettings::RinsingType CleaningWarningTimer::type() const
{
    return m_warning ? m_warning->module() : CleaningSettings::RinsingNotValid;
}

void CleaningWarningTimer::setnumberOfErogations(int count)
{
    // An unchanged count stays silent, so the limit is not checked again either.
    if (m_numberOfErogations == count)
        return;
    m_numberOfErogations = count;
    emit numberOfSelectionsChanged();
    emit leftSelectionsNumberChanged();
}

int CleaningWarningTimer::leftSelectionsNumber() const
{
    if (!m_warning || !m_warning->enable() || m_warning->deltaCup() == 0)
        return std::numeric_limits<int>::max();
    // A count past the limit shows 0: with a limit of 200 and 203 dispensed, not -3.
    return qMax(0, m_warning->deltaCup() - m_numberOfErogations);
}

QString CleaningWarningTimer::dateNextWarning() const
{
    if (!m_warning || !m_warning->enable() || m_warning->deltaTime() == 0)
        return QStringLiteral(" ");
    return m_lastTimeCleaned.addSecs(m_warning->deltaTime() * SecondsPerHour)
        .toString(QStringLiteral("dddd, d MMMM yy hh:mm"));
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
    // The shift is stored, so every enabled call adds its offset on top of earlier ones.
    m_lastTimeCleaned = m_lastTimeCleaned.addMSecs(dateOffset);
    if (deltaTime == 0)
        return;
    QDateTime const due = m_lastTimeCleaned.addSecs(deltaTime * SecondsPerHour);
    // A moment already past is announced without arming the alarm.
    if (due < LocalClock::now()) {
        emit timeOut();
        return;
    }
    armAt(due);
    emit dateNextWarningChanged();
}

void CleaningWarningTimer::restart()
{
    if (m_numberOfErogations != 0) {
        m_numberOfErogations = 0;
        emit numberOfSelectionsChanged();
        emit leftSelectionsNumberChanged();
    }
    m_lastTimeCleaned = LocalClock::now();
    m_elapsed = false;
    stop();
    if (m_warning && m_warning->deltaTime() != 0)
        armAt(m_lastTimeCleaned.addSecs(m_warning->deltaTime() * SecondsPerHour));
    emit dateNextWarningChanged();
}

// While the warning is disabled the count is reset to 0, not just held, so selections counted
// earlier are lost too.
void CleaningWarningTimer::updateSelection()
{
    if (m_warning && m_warning->enable())
        setnumberOfErogations(m_numberOfErogations + 1);
    else
        setnumberOfErogations(0);
}

void CleaningWarningTimer::checkSelection()
{
    // With a limit of 200, the counts 200 and 201 each emit timeOut.
    if (m_warning && m_warning->enable() && m_warning->deltaCup() != 0 && m_numberOfErogations >= m_warning->deltaCup())
        emit timeOut();
}

void CleaningWarningTimer::timerElapsed()
{
    // Stays set until restart() clears it.
    m_elapsed = true;
    emit timeToClean(this);
}
