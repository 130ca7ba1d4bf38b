/*
 * Rebuilds the timers for scheduled cleanings and cleaning warnings from the loaded configuration,
 * and starts, postpones or drops the cleanings themselves. An elapsed schedule timer leads to
 * clean(), which hands over to startCleaning() when the machine is idle and no cup is in the way.
 * Otherwise the cleaning waits in a queue that checkCleaningAndEnergySaving() serves, or in a
 * delayed retry when no cup sensor is in use. An elapsed warning leads to warningclean(), which
 * raises or lowers a failure; clearWarningTimer() restarts the warning after the work is done.
 * Both postponement paths hold pointers into the configuration, so dropScheduledCleanings() must
 * run when that changes.
 */
#include "machine/Machine.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "LogFormatter.h"
#include "TimerScale.h"
#include "configuration/CleaningSettings.h"
#include "configuration/Configuration.h"
#include "configuration/InactivityCleaning.h"
#include "configuration/PhysicalMachine.h"
#include "configuration/TimeCleaning.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/abstracterogationprotocol/AbstractErogationProtocol.h"
#include "machine/CleaningTimer.h"
#include "machine/CleaningWarningTimer.h"
#include "machine/LocalClock.h"
#include "machine/WarningCleaning.h"

#include <QTimer>

namespace {

using F = FailureCommonList;

// Null without a core environment as well as without a configuration, so callers need a single
// check.
Configuration *loadedConfiguration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

// Whether another due, enabled and blocking warning holds the same failure (the tea brewer and its unmount
// share one).
bool isFailureHeldByOtherWarning(
    QList<CleaningWarningTimer *> const &timers, CleaningWarningTimer const *except, F::FailureID id)
{
    for (CleaningWarningTimer const *timer : timers) {
        WarningCleaning const *warning = timer->warning();
        // Enabled and blocking is the same condition under which warningclean() raises a failure;
        // the two must stay in step, or a failure would be lowered while a warning still needs it.
        if (timer != except && timer->isElapsed() && warning && warning->enable() && warning->machineBlock()
            && warning->failureID() == id)
            return true;
    }
    return false;
}

} // namespace

// Timers.

void Machine::updateCleaningTimers(qlonglong newDateOffset)
{
    LogFormatter(LogLevel::Debug).log(Log::Cleaning) << Q_FUNC_INFO;
    for (CleaningTimer *timer : qAsConst(m_cleaningTimers)) {
        // deleteLater() frees the timer when control is back in the event loop. Until then it
        // could still fire, so it is cut off from clean() first.
        disconnect(timer, &CleaningTimer::timeToClean, this, &Machine::clean);
        timer->deleteLater();
    }
    m_cleaningTimers.clear();
    Configuration *configuration = loadedConfiguration();
    if (configuration && configuration->cleaningSettings()->enableAutomaticCleaning()) {
        for (TimeCleaning *cleaning : configuration->cleaningSettings()->automaticCleaningList()) {
            auto *timer = new CleaningTimer(cleaning, this);
            m_cleaningTimers.append(timer);
            connect(timer, &CleaningTimer::timeToClean, this, &Machine::clean);
        }
    }
    // The warnings are rebuilt even when automatic cleaning is switched off; the date offset
    // matters to them alone.
    updateCleaningWarningTimers(newDateOffset);
}

void Machine::updateCleaningWarningTimers(qlonglong newDateOffset)
{
    LogFormatter(LogLevel::Debug).log(Log::Cleaning) << Q_FUNC_INFO;
    for (CleaningWarningTimer *timer : qAsConst(m_cleaningWarningTimers)) {
        // A timer waiting for its deletion must not reach the machine any more.
        disconnect(timer, nullptr, this, nullptr);
        timer->deleteLater();
    }
    m_cleaningWarningTimers.clear();
    if (Configuration *configuration = loadedConfiguration()) {
        // The stored warnings: the edited copies the menu shows are replaced on every save or discard.
        for (WarningCleaning *warning : configuration->cleaningSettings()->handledWarningCleaningList()) {
            auto *timer = new CleaningWarningTimer(warning, this);
            connect(timer, &CleaningWarningTimer::timeToClean, this, &Machine::warningclean);
            // The load comes before arming, so the timer is armed on its stored state. When
            // nothing can be loaded, the state of the new timer is written instead, and the
            // message appears when both fail.
            if (!loadCleaningWarning(timer) && !saveCleaningWarning(timer))
                LogFormatter(LogLevel::Debug).log(Log::Cleaning) << "Failed saving Warning Timer To DB";
            // The timer is connected and listed before it is armed, so a signal sent during arming
            // would find both the slot and the list ready.
            m_cleaningWarningTimers.append(timer);
            timer->armTimer(warning->enable(), warning->deltaTime(), newDateOffset);
            // With an offset of 0 the stored record is left as it is. Any other offset has gone
            // into armTimer(), so the timer is written again afterwards.
            if (newDateOffset != 0 && !saveCleaningWarning(timer))
                LogFormatter(LogLevel::Debug).log(Log::Cleaning) << "Failed updating Last Time Cleaned to DB";
        }
    }
    // Sent after the loop, when the list is complete, and also without a configuration, when the
    // list has become empty.
    emit cleaningWarningTimersChanged();
    emit activeWarningStringListChanged();
}

QQmlListProperty<CleaningWarningTimer> Machine::cleaningWarningTimers()
{
    // Refers to the member list itself, not to a copy, so a rebuild shows through and the list
    // must live as long as the property is used.
    return QQmlListProperty<CleaningWarningTimer>(this, &m_cleaningWarningTimers);
}

// False means a missing configuration, a null timer, a closed database or a failed write. Of the
// first three, the closed database alone is logged here; the callers report the rest.
bool Machine::saveCleaningWarning(CleaningWarningTimer *timer)
{
    if (!loadedConfiguration() || !timer)
        return false;
    if (m_database.dbConst().isOpen())
        return m_database.saveCleaningWarning(timer);
    LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": Machine database not opened";
    return false;
}

// A false result is not final: updateCleaningWarningTimers() answers it by saving the timer.
bool Machine::loadCleaningWarning(CleaningWarningTimer *timer)
{
    if (!loadedConfiguration() || !timer)
        return false;
    if (m_database.dbConst().isOpen())
        return m_database.loadCleaningWarning(timer);
    LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": Machine database not opened";
    return false;
}

// Warnings.

void Machine::warningclean(CleaningWarningTimer *timer)
{
    // A null timer, or one without a warning, ends up with FailureMaxUUID below and does no more
    // than refresh the warning texts. Any other id therefore implies that warning is not null.
    WarningCleaning const *warning = timer ? timer->warning() : nullptr;
    LogFormatter(LogLevel::Debug).log(Log::Cleaning)
        << Q_FUNC_INFO << " elpsed Time od selection for "
        << int(warning ? warning->module() : CleaningSettings::RinsingNotValid);
    F::FailureID const id = warning ? warning->failureID() : F::FailureMaxUUID;
    // A module without a failure of its own raises nothing: FailureMaxUUID stands for no failure.
    if (id != F::FailureMaxUUID) {
        // This slot works in both directions. An enabled blocking warning raises its failure; one
        // that is disabled or no longer blocks lowers it, provided it is active and no other due
        // warning holds it.
        if (warning->machineBlock() && warning->enable())
            setFailureState(id, 1, true);
        else if (isFailureActiveConst(id) && !isFailureHeldByOtherWarning(m_cleaningWarningTimers, timer, id))
            setFailureState(id, 0, true);
    }
    emit activeWarningStringListChanged();
}

void Machine::clearWarningTimer(CleaningSettings::RinsingType type)
{
    if (!loadedConfiguration())
        return;
    LogFormatter(LogLevel::Debug).log(Log::Cleaning) << Q_FUNC_INFO << int(type);
    for (CleaningWarningTimer *timer : qAsConst(m_cleaningWarningTimers)) {
        WarningCleaning const *warning = timer->warning();
        // Disabled warnings of the module are passed over: their timers run on and nothing is
        // stored for them.
        if (!warning || !warning->enable() || warning->module() != type)
            continue;
        // The restart precedes the save and the signal below, so both the stored record and the
        // readers of the warning texts get the restarted state.
        timer->restart();
        // The tea brewer's failure stays while the tea-unmount warning is due; any failure stays while another
        // due blocking warning holds it.
        F::FailureID const id = warning->failureID();
        // The two tests complement each other: isComponentinWarning() answers for a due
        // tea-unmount warning that does not block, the second test for an enabled blocking one
        // with the same failure id.
        bool const keepFailure
            = (type == CleaningSettings::RinsingTeaBrewer && isComponentinWarning(CleaningSettings::RinsingTeaUmount))
            || isFailureHeldByOtherWarning(m_cleaningWarningTimers, timer, id);
        if (!keepFailure && id != F::FailureMaxUUID)
            setFailureState(id, 0, true);
        // The timer runs on from memory; its next save stores it.
        if (!saveCleaningWarning(timer))
            LogFormatter(LogLevel::Error).log(Log::Cleaning)
                << Q_FUNC_INFO << ": the restarted cleaning warning was not stored" << int(type);
        emit activeWarningStringListChanged();
    }
}

CleaningWarningTimer *Machine::getWarningTimer(CleaningSettings::RinsingType type) const
{
    // RinsingNotValid means no module, so it finds no timer even if a warning carried that value.
    // With several warnings for one module, the first in list order is returned.
    if (type == CleaningSettings::RinsingNotValid)
        return nullptr;
    for (CleaningWarningTimer *timer : m_cleaningWarningTimers) {
        if (timer->warning() && timer->warning()->module() == type)
            return timer;
    }
    return nullptr;
}

bool Machine::isComponentinWarning(int type) const
{
    if (!loadedConfiguration())
        return false;
    for (CleaningWarningTimer const *timer : m_cleaningWarningTimers) {
        WarningCleaning const *warning = timer->warning();
        // Blocking warnings are left out here because warningclean() shows them as a failure. A
        // timer without a warning counts as not blocking.
        if (timer->isElapsed() && timer->type() == type && !(warning && warning->machineBlock()))
            return true;
    }
    return false;
}

bool Machine::isRinseNecessary() const
{
    if (!loadedConfiguration())
        return false;
    for (CleaningWarningTimer const *timer : m_cleaningWarningTimers) {
        // One elapsed timer is enough, whether its warning blocks or not, so this can be true
        // while isComponentinWarning() is false for the same module.
        if (timer->isElapsed())
            return true;
    }
    return false;
}

QStringList Machine::activeWarningStringList() const
{
    QStringList texts;
    for (CleaningWarningTimer const *timer : m_cleaningWarningTimers) {
        WarningCleaning const *warning = timer->warning();
        // The texts follow the order of the timers. Blocking and non-blocking warnings are both
        // listed, as long as they are enabled.
        if (timer->isElapsed() && warning && warning->enable())
            texts << warning->warningMessage();
    }
    return texts;
}

// Starting a cleaning.

bool Machine::isCleaningModule(CleaningSettings::RinsingType const &module) const
{
    // These modules count as cleanings and the others as rinses; the reported automatic mode
    // depends on it.
    return module == CleaningSettings::RinsingBrewerWithTablet || module == CleaningSettings::RinsingMilkComplete
        || module == CleaningSettings::RinsingCompleteMachineAdvance;
}

void Machine::emitNotifyCleanRinseEvent(
    CleaningSettings::RinsingType module, CleaningSettings::RinsingState state, bool isAutomatic, bool useGivenDose)
{
    // A given dose outranks the automatic flag. The inactivity cleanings pass both as true and are
    // reported as RinsingModeGivenDose; a scheduled RinsingMilkComplete passes true and false and
    // becomes RinsingModeAutomaticCleaning.
    CleaningSettings::RinsingMode mode = CleaningSettings::RinsingModeManual;
    if (useGivenDose)
        mode = CleaningSettings::RinsingModeGivenDose;
    else if (isAutomatic)
        mode = isCleaningModule(module) ? CleaningSettings::RinsingModeAutomaticCleaning
                                        : CleaningSettings::RinsingModeAutomaticRinse;
    emit notifyCleanRinseEvent(module, mode, state, isCleaningFixingBlockingFailure(module));
}

bool Machine::startCleaning(
    CleaningSettings::RinsingType module, int dose, bool isAutomatic, bool useGivenDose, TimeCleaning *timeCleaning)
{
    // Module and current cleaning are set before the erogation manager starts, so code that runs
    // during the start can already read them. If the start is refused, both are taken back below.
    setModule(module);
    m_automaticTeaBrewerCleaning = module == CleaningSettings::RinsingTeaBrewer && useGivenDose;
    AbstractErogationProtocol *protocol = m_erogationManager.erogationProtocol();
    if (protocol && protocol->soundBeforeClean() && m_pSoundEmitter)
        m_pSoundEmitter->emitSound(1000, 1, 0);
    // A manual start clears the pointer, so a schedule entry from an earlier run is not taken for
    // the current one.
    setCurrentTimeCleaning(isAutomatic ? timeCleaning : nullptr);
    if (!m_erogationManager.startCleaning(module, dose, isAutomatic, useGivenDose)) {
        // Nothing runs: no module is being rinsed.
        setCurrentTimeCleaning(nullptr);
        setModule(CleaningSettings::RinsingNotValid);
        return false;
    }
    m_cleaningRunning = true;
    // The unique connection lets each automatic start, and clean() as well, connect again without
    // dropScheduledCleanings() running twice for one change.
    if (isAutomatic) {
        // A configuration change frees the running scheduled cleaning.
        if (gCoreEnv)
            connect(gCoreEnv, &CoreEnvironment::configurationChanged, this, &Machine::dropScheduledCleanings,
                Qt::UniqueConnection);
        emit automaticCleaningStarted();
    }
    emitNotifyCleanRinseEvent(module, CleaningSettings::RinsingStateStarted, isAutomatic, useGivenDose);
    return true;
}

// Runs the cleaning now or postpones it. It is reached from the schedule timers, the delayed retry
// and the queue, so all conditions are checked afresh each time.
void Machine::clean(TimeCleaning *timeCleaning)
{
    // A retry whose cleaning is gone does nothing.
    if (!timeCleaning)
        return;
    LogFormatter(LogLevel::Debug).log(Log::Cleaning)
        << Q_FUNC_INFO << "cleaning->module: " << int(timeCleaning->module());
    LogFormatter(LogLevel::Debug).log(Log::Cleaning)
        << Q_FUNC_INFO << "elapsed Cleaning timer that was set to: " << timeCleaning->hour() << ":"
        << timeCleaning->minute();
    AbstractCupSensor *sensor = gCoreEnv ? gCoreEnv->cupSensor() : nullptr;
    // Without an active cup sensor, the time since the last dispensing stands in for it: a cup is
    // assumed until the delay has passed. An invalid end time means no known dispensing, so
    // nothing is in the way.
    bool const withCupSensor = sensor && cupSensorActive();
    bool cupInTheWay = false;
    if (withCupSensor)
        cupInTheWay = sensor->isAnyCupPresent(true);
    else
        cupInTheWay = m_lastErogationEndTime.isValid()
            && LocalClock::now() < m_lastErogationEndTime.addMSecs(CleaningAfterDispensingDelay);
    // Energy saving and a pending cleaning count as idle too; otherwise a machine in one of these
    // states would keep postponing.
    int const state = m_cpuStateMachine.state();
    bool const idle = state == CpuStateMachine::StateReady || state == CpuStateMachine::StateNeedCleaning
        || state == CpuStateMachine::StateEnergySaving;
    if (!cupInTheWay && idle) {
        startCleaning(timeCleaning->module(), TimedCleaningDose, true, false, timeCleaning);
        return;
    }
    LogFormatter(LogLevel::Debug).log(Log::Cleaning) << "Cleaning postponed";
    // A postponed cleaning has not been through startCleaning(), so the connection is needed here
    // as well; otherwise a changed configuration would leave old entries waiting.
    if (gCoreEnv)
        connect(gCoreEnv, &CoreEnvironment::configurationChanged, this, &Machine::dropScheduledCleanings,
            Qt::UniqueConnection);
    // With a cup sensor no retry is armed, even if a busy machine and not a cup was the reason.
    // The entry waits for checkCleaningAndEnergySaving().
    if (withCupSensor) {
        m_postponedCleanings.append(timeCleaning);
        return;
    }
    QPointer<TimeCleaning> retry(timeCleaning);
    // The generation tells a retry armed before a configuration change.
    int const generation = m_scheduledCleaningGeneration;
    // The weak pointer covers a deleted cleaning, the generation one that still exists but belongs
    // to the old configuration. Armed at generation 3, a retry does nothing once a change has made
    // it 4. A retry that is blocked again arms the next one.
    QTimer::singleShot(TimerScale::scaled(PostponedCleaningRetryDelay), this, [this, retry, generation]() {
        if (generation == m_scheduledCleaningGeneration)
            clean(retry.data());
    });
}

QList<TimeCleaning *> Machine::postponedCleanings() const
{
    // Entries whose cleaning has been deleted are left out but not removed, so the result can be
    // shorter than the queue.
    QList<TimeCleaning *> cleanings;
    for (QPointer<TimeCleaning> const &cleaning : m_postponedCleanings)
        if (cleaning)
            cleanings << cleaning.data();
    return cleanings;
}

void Machine::checkCleaningAndEnergySaving()
{
    // Cleanings freed since they were postponed are skipped.
    while (!m_postponedCleanings.isEmpty() && !m_postponedCleanings.first())
        m_postponedCleanings.removeFirst();
    // One cleaning is taken per call, and it leaves the queue before clean() runs because clean()
    // may append it again. With A and B waiting and a cup still present, the queue becomes B, A.
    if (!m_postponedCleanings.isEmpty() && m_boilerFilled)
        clean(m_postponedCleanings.takeFirst().data());
    if (!m_postponedEnergyModes.isEmpty()) {
        LogFormatter(LogLevel::Debug).log(Log::EnergySaving) << Q_FUNC_INFO << "Start EnergySaving that was postponed!";
        // The latest request wins and older ones are discarded. The list is emptied before the
        // call, so a mode postponed again by that call is kept.
        int const mode = m_postponedEnergyModes.last();
        m_postponedEnergyModes.clear();
        changeEnergySavingStatesOrConditions(mode);
    }
}

void Machine::dropScheduledCleanings()
{
    m_postponedCleanings.clear();
    // Retries already armed are not held anywhere and cannot be stopped, so the new generation
    // makes them do nothing when they fire.
    ++m_scheduledCleaningGeneration;
    setCurrentTimeCleaning(nullptr);
}

namespace {

// The enabled inactivity cleaning of that module in the loaded configuration; null otherwise.
InactivityCleaning const *enabledInactivityCleaning(CleaningSettings::RinsingType module)
{
    Configuration *configuration = loadedConfiguration();
    InactivityCleaning const *cleaning
        = configuration ? configuration->cleaningSettings()->inactivitiyCleaning(module) : nullptr;
    // A disabled cleaning is treated like a missing one, which leaves the callers with one null
    // check.
    return cleaning && cleaning->enable() ? cleaning : nullptr;
}

} // namespace

void Machine::inactivityBrewerCleaningStart()
{
    LogFormatter(LogLevel::Info).log(Log::Machine) << Q_FUNC_INFO;
    HardwareSettings const *settings = gHardwareEnv ? gHardwareEnv->hardwareSettings() : nullptr;
    if (!settings || !settings->hasBrewerCleaningSupport())
        return;
    InactivityCleaning const *cleaning = enabledInactivityCleaning(CleaningSettings::RinsingBrewer);
    if (!cleaning)
        return;
    if (isErogatingBeverage() || m_isInMenuPage) {
        // The timer is armed again with the shorter-lived retry delay in place of the configured
        // interval. The next counted espresso puts the configured interval back in
        // restartInactivityCleaningTimers().
        m_inactivityBrewerCleaningTimer.start(TimerScale::scaled(InactivityCleaningRetryDelay));
        return;
    }
    // No schedule entry belongs to an inactivity cleaning, hence the null; the dose comes from the
    // configuration and not from TimedCleaningDose.
    startCleaning(CleaningSettings::RinsingBrewer, cleaning->dose(), true, true, nullptr);
}

void Machine::inactivityTeaBrewerCleaningStart()
{
    LogFormatter(LogLevel::Info).log(Log::Machine) << Q_FUNC_INFO;
    Configuration *configuration = loadedConfiguration();
    // Whether there is a tea brewer is read from the configured machine, whereas the brewer
    // cleaning above asks the hardware settings.
    if (!configuration || !configuration->physicalMachine()->hasTeaBrewer())
        return;
    InactivityCleaning const *cleaning = enabledInactivityCleaning(CleaningSettings::RinsingTeaBrewer);
    if (!cleaning)
        return;
    if (isErogatingBeverage() || m_isInMenuPage) {
        m_inactivityTeaBrewerCleaningTimer.start(TimerScale::scaled(InactivityCleaningRetryDelay));
        return;
    }
    // The tea brewer module together with a given dose makes startCleaning() set
    // m_automaticTeaBrewerCleaning.
    startCleaning(CleaningSettings::RinsingTeaBrewer, cleaning->dose(), true, true, nullptr);
}
