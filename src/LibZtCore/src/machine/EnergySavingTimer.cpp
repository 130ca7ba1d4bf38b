/*
 * Works out the energy mode in force from the configured time bands and announces it by signals. A
 * tick runs the base class's tick, lets checkDeepMode() bring the next one forward so that heating
 * starts before a deep band ends, refreshes the wake-up text and hands the band's mode to
 * setActualMode(). The soft mode timer takes the same path but forces the announcement. With
 * energy saving disabled or not configured, the mode is OnMode.
 */
#include "machine/EnergySavingTimer.h"

#include "Log.h"
#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "configuration/MachineSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/LocalClock.h"
#include "machine/Machine.h"
#include "machine/TimeBandDataSettings.h"

#include <QLocale>

#include <limits>

namespace {

// Looked up on every call, so no settings pointer is kept. Callers must accept null and then treat
// energy saving as disabled.
EnergySavingSettings *energySettings()
{
    if (!gCoreEnv || !gCoreEnv->hasConfiguration())
        return nullptr;
    return gCoreEnv->configuration()->machineSettings()->energySavingSettings();
}

// QTimer takes an int. A wait of 30 days (2592000000 ms) is cut to 2147483647 ms, about 24.8 days,
// and a negative one becomes 0.
int clampedInterval(qint64 msecs) { return int(qBound<qint64>(0, msecs, std::numeric_limits<int>::max())); }

QString bandTimeText(TimeBandDataSettings const *band)
{
    return QLocale().toString(AbstractTimeBandTimer::fromDataToQDateTime(band), QStringLiteral("ddd, HH:mm AP"));
}

} // namespace

EnergySavingTimer::EnergySavingTimer(Machine *machine, QObject *parent)
    : AbstractTimeBandTimer(parent)
    , m_machine(machine)
{
    m_softModeTimer.setSingleShot(true);
    connect(&m_softModeTimer, &QTimer::timeout, this, &EnergySavingTimer::onSoftModeTimerTimeout);
}

// Fixed, untranslated names, unlike energySavingStateName(); an unknown mode gives a null string.
QString EnergySavingTimer::energyModeToString(int mode)
{
    switch (mode) {
    case EnergySavingSettings::OnMode:
        return QStringLiteral("OnMode");
    case EnergySavingSettings::SoftMode:
        return QStringLiteral("SoftMode");
    case EnergySavingSettings::DeepMode:
        return QStringLiteral("DeepMode");
    case EnergySavingSettings::SelfMode:
        return QStringLiteral("SelfLearnigMode");
    case EnergySavingSettings::OffMode:
        return QStringLiteral("OffMode");
    case EnergySavingSettings::ModeCount:
        return QStringLiteral("ModeCount");
    case EnergySavingSettings::UndefinedMode:
        return QStringLiteral("UndefinedMode");
    default:
        return QString();
    }
}

QString EnergySavingTimer::energySavingStateName() const
{
    switch (m_mode) {
    case EnergySavingSettings::OnMode:
        return tr("Normal Mode");
    case EnergySavingSettings::SoftMode:
        return tr("Soft Mode");
    case EnergySavingSettings::DeepMode:
        return tr("Deep Mode");
    case EnergySavingSettings::SelfMode:
        return tr("Self Learning Mode");
    case EnergySavingSettings::OffMode:
        return tr("Machine Off");
    default:
        return tr("Undefined");
    }
}

QList<TimeBandDataSettings *> EnergySavingTimer::getStates() const
{
    EnergySavingSettings const *settings = energySettings();
    return settings ? settings->states() : QList<TimeBandDataSettings *>();
}

bool EnergySavingTimer::isEnabled() const
{
    EnergySavingSettings const *settings = energySettings();
    return settings && settings->enable();
}

qint64 EnergySavingTimer::getWakeUpFromDeep() const
{
    EnergySavingSettings const *settings = energySettings();
    // Minutes become milliseconds in 64 bits: 30 gives 1800000.
    return settings ? qint64(settings->wakeUpTimeFromDeep()) * 60000 : 0;
}

void EnergySavingTimer::init()
{
    LogFormatter(LogLevel::Debug).log(Log::EnergySaving) << "Energy Saving states will be set in 5 seconds...";
    // A soft mode wait left running would later force an announcement into the newly started
    // sequence.
    m_softModeTimer.stop();
    m_deepModeHeating = false;
    AbstractTimeBandTimer::init();
}

int EnergySavingTimer::modeOfActualBand() const
{
    return m_ptrToActualState ? m_ptrToActualState->value() : int(EnergySavingSettings::UndefinedMode);
}

void EnergySavingTimer::timerTick()
{
    baseTimerTick();
    // Not forced, so a tick that finds the same mode announces nothing.
    setActualMode(modeOfActualBand(), false);
}

void EnergySavingTimer::onSoftModeTimerTimeout()
{
    baseTimerTick();
    // startSoftModeTimer() leaves m_mode untouched, so without force an unchanged mode would be
    // skipped and the end of the wait would go unannounced.
    setActualMode(modeOfActualBand(), true);
}

void EnergySavingTimer::baseTimerTick()
{
    AbstractTimeBandTimer::timerTick();
    if (m_ptrToNextState)
        checkDeepMode(m_ptrToActualState, msecsInterval(m_ptrToNextState, LocalClock::now()));
    setWakeUpTime(m_ptrToNextState);
}

// With a lead of 30 minutes and 8 hours left, m_timer is restarted for 27000000 ms plus
// BandChangeDelay. A tick that finds 30 minutes or less left lifts the heating stop instead and
// leaves m_timer alone.
void EnergySavingTimer::checkDeepMode(TimeBandDataSettings const *band, qint64 msecs)
{
    if (!band || band->value() != EnergySavingSettings::DeepMode)
        return;
    qint64 const lead = getWakeUpFromDeep();
    if (lead < msecs) {
        LogFormatter(LogLevel::Debug).log(Log::EnergySaving)
            << "Deep Mode will heating Boiler in " << msecs << "mseconds";
        m_timer.stop();
        m_deepModeHeating = false;
        m_timer.start(clampedInterval(msecs - lead + BandChangeDelay));
        return;
    }
    // An out-of-service machine keeps its heating stop, yet the flag below is still set.
    if (m_machine && !m_machine->isOutOfService())
        m_machine->erogationManager()->setStopABHeating(false);
    m_deepModeHeating = true;
    LogFormatter(LogLevel::Debug).log(Log::EnergySaving)
        << "Deep Mode will heating Boiler immediately and end in " << msecs << "mseconds";
}

QString EnergySavingTimer::getWakeUpTime(TimeBandDataSettings *band) const
{
    QList<TimeBandDataSettings *> const bands = getStates();
    int const start = band ? bands.indexOf(band) : -1;
    if (!isEnabled() || start < 0)
        return noTimeBandString();
    // The search includes the given band and wraps round the list: with 5 bands and start 3 it
    // visits 3, 4, 0, 1, 2.
    for (int step = 0; step < bands.size(); ++step) {
        TimeBandDataSettings const *candidate = bands.at((start + step) % bands.size());
        if (candidate->value() == EnergySavingSettings::OnMode)
            return bandTimeText(candidate);
    }
    return noTimeBandString();
}

void EnergySavingTimer::setWakeUpTime(TimeBandDataSettings *band)
{
    m_energySavingWakeUpTime = getWakeUpTime(band);
    emit energySavingWakeUpTimeChanged();
}

QString EnergySavingTimer::energySavingEndActualBandTime() const
{
    TimeBandDataSettings *actual = m_ptrToActualState;
    TimeBandDataSettings const *next = getNextActiveState(actual);
    // A band ends where the next active one starts. If the next one is the band itself, there is
    // no end to show.
    if (!isEnabled() || !actual || !next || next == actual)
        return noTimeBandString();
    return bandTimeText(next);
}

int EnergySavingTimer::selfLearningAnswer() const
{
    return m_machine ? m_machine->selfLearningEnergySavingManager()->getModeInSelfLearningTimeBand()
                     : int(EnergySavingSettings::SoftMode);
}

void EnergySavingTimer::setActualMode(int mode, bool force)
{
    // SelfMode is replaced by the self-learning answer before the comparison, so a new answer is
    // noticed even though the band is the same.
    if (!isEnabled())
        mode = EnergySavingSettings::OnMode;
    else if (mode == EnergySavingSettings::SelfMode)
        mode = selfLearningAnswer();
    if (mode == m_mode && !force)
        return;
    // Stored before the signals, so that slots reading the mode or its name see the new value.
    m_mode = mode;
    emit energySavingTimeBandChanged(actualMode());
    emit energySavingStateNameChanged();
    emit energySavingEndActualBandTimeChanged();
}

void EnergySavingTimer::startSoftModeTimer(int minutes)
{
    LogFormatter(LogLevel::Debug).log(Log::EnergySaving) << Q_FUNC_INFO << "Back in energy saving in " << minutes;
    // A new call replaces a wait still running; 15 minutes give 900000 ms.
    m_softModeTimer.stop();
    m_softModeTimer.start(clampedInterval(qint64(minutes) * 60000));
}

void EnergySavingTimer::checkTimerForSelfLearningEnergySavingManagement()
{
    if (!m_ptrToActualState || m_ptrToActualState->value() != EnergySavingSettings::SelfMode)
        return;
    LogFormatter(LogLevel::Debug).log(Log::EnergySaving).noquote()
        << QStringLiteral("At %1:00:00 actual mode is%2")
               .arg(LocalClock::now().time().hour())
               .arg(energyModeToString(selfLearningAnswer()));
    // The tick asks the self-learning manager again and announces its answer only if it differs
    // from m_mode.
    timerTick();
}
