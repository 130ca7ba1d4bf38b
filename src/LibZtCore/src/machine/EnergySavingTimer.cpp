#include "machine/EnergySavingTimer.h"

#include "Log.h"
#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "configuration/MachineSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/LocalClock.h"
#include "machine/Machine.h"
#include "machine/TimeBandDataSettings.h"
#include "machine/TimeBandSchedule.h"

#include <limits>

namespace {

EnergySavingSettings *energySettings()
{
    if (!gCoreEnv || !gCoreEnv->hasConfiguration())
        return nullptr;
    return gCoreEnv->configuration()->machineSettings()->energySavingSettings();
}

int clampedInterval(qint64 msecs) { return int(qBound<qint64>(0, msecs, std::numeric_limits<int>::max())); }

} // namespace

EnergySavingTimer::EnergySavingTimer(Machine *machine, QObject *parent)
    : QObject(parent)
    , m_machine(machine)
{
    m_bandTimer.setSingleShot(true);
    m_softModeTimer.setSingleShot(true);
    connect(&m_bandTimer, &QTimer::timeout, this, &EnergySavingTimer::timerTick);
    connect(&m_softModeTimer, &QTimer::timeout, this, &EnergySavingTimer::onSoftModeTimerTimeout);
}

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

QList<TimeBandDataSettings *> EnergySavingTimer::states() const
{
    EnergySavingSettings const *settings = energySettings();
    return settings ? settings->states() : QList<TimeBandDataSettings *>();
}

bool EnergySavingTimer::isEnabled() const
{
    EnergySavingSettings const *settings = energySettings();
    return settings && settings->enable();
}

void EnergySavingTimer::init()
{
    LogFormatter(LogLevel::Debug).log(Log::EnergySaving) << "Energy Saving states will be set in 5 seconds...";
    m_softModeTimer.stop();
    m_deepModeHeating = false;
    m_bandTimer.stop();
    m_actualState = nullptr;
    m_nextState = nullptr;
    timerTick();
}

int EnergySavingTimer::modeOfActualBand() const
{
    return m_actualState ? m_actualState->value() : int(EnergySavingSettings::UndefinedMode);
}

void EnergySavingTimer::timerTick()
{
    baseTimerTick();
    setActualMode(modeOfActualBand(), false);
}

void EnergySavingTimer::onSoftModeTimerTimeout()
{
    baseTimerTick();
    setActualMode(modeOfActualBand(), true);
}

void EnergySavingTimer::baseTimerTick()
{
    QDateTime const now = LocalClock::now();
    QList<TimeBandDataSettings *> const bands = states();
    bool const enabled = isEnabled();
    m_actualState = timeband::firstElapsed(bands, now, enabled);
    TimeBandDataSettings *next = timeband::nextActive(bands, m_actualState, enabled);
    m_bandTimer.stop();
    if (next && next != m_actualState) {
        m_nextState = next;
        qint64 const interval = timeband::msecsInterval(next, now);
        LogFormatter(LogLevel::Debug).log(Log::EnergySaving)
            << "void AbstractTimeBandTimer::updateTimer(TimeBandDataSettings*, QDateTime)"
            << "m_initialInterval :" << interval << " [msec]";
        m_bandTimer.start(clampedInterval(interval + BandChangeDelay));
        checkDeepMode(m_actualState, interval);
    }
}

void EnergySavingTimer::checkDeepMode(TimeBandDataSettings const *band, qint64 msecs)
{
    if (!band || band->value() != EnergySavingSettings::DeepMode)
        return;
    EnergySavingSettings const *settings = energySettings();
    qint64 const lead = settings ? qint64(settings->wakeUpTimeFromDeep()) * 60000 : 0;
    if (lead < msecs) {
        LogFormatter(LogLevel::Debug).log(Log::EnergySaving)
            << "Deep Mode will heating Boiler in " << msecs << "mseconds";
        m_bandTimer.stop();
        m_deepModeHeating = false;
        m_bandTimer.start(clampedInterval(msecs - lead + BandChangeDelay));
        return;
    }
    if (m_machine && !m_machine->isOutOfService())
        m_machine->erogationManager()->setStopABHeating(false);
    m_deepModeHeating = true;
    LogFormatter(LogLevel::Debug).log(Log::EnergySaving)
        << "Deep Mode will heating Boiler immediately and end in " << msecs << "mseconds";
}

void EnergySavingTimer::setActualMode(int mode, bool force)
{
    if (!isEnabled())
        mode = EnergySavingSettings::OnMode;
    else if (mode == EnergySavingSettings::SelfMode)
        mode = m_machine ? m_machine->selfLearningEnergySavingManager()->getModeInSelfLearningTimeBand(
                   m_machine->limitOfSelectionsSelfLearningMode())
                         : int(EnergySavingSettings::SoftMode);
    if (mode == m_mode && !force)
        return;
    m_mode = mode;
    emit energySavingTimeBandChanged(m_mode);
}

void EnergySavingTimer::startSoftModeTimer(int minutes)
{
    LogFormatter(LogLevel::Debug).log(Log::EnergySaving) << "void EnergySavingTimer::startSoftModeTimer(int)"
                                                         << "Back in energy saving in " << minutes;
    m_softModeTimer.stop();
    m_softModeTimer.start(clampedInterval(qint64(minutes) * 60000));
}

void EnergySavingTimer::checkTimerForSelfLearningEnergySavingManagement()
{
    if (!m_actualState || m_actualState->value() != EnergySavingSettings::SelfMode)
        return;
    int const answer = m_machine ? m_machine->selfLearningEnergySavingManager()->getModeInSelfLearningTimeBand(
                           m_machine->limitOfSelectionsSelfLearningMode())
                                 : int(EnergySavingSettings::SoftMode);
    LogFormatter(LogLevel::Debug).log(Log::EnergySaving).noquote() << QStringLiteral("At %1:00:00 actual mode is%2")
                                                                          .arg(LocalClock::now().time().hour())
                                                                          .arg(energyModeToString(answer));
    timerTick();
}
