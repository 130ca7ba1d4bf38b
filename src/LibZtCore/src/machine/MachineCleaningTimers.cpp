#include "machine/Machine.h"

#include "LogFormatter.h"
#include "configuration/CleaningSettings.h"
#include "configuration/Configuration.h"
#include "configuration/TimeCleaning.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/abstracterogationprotocol/AbstractErogationProtocol.h"
#include "machine/CleaningTimer.h"
#include "machine/CleaningWarningTimer.h"
#include "machine/WarningCleaning.h"

namespace {

using F = FailureCommonList;

Configuration *loadedConfiguration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

// Whether another due, enabled and blocking warning holds the same failure (the tea brewer and its unmount
// share one).
bool isFailureHeldByOtherWarning(
    QList<CleaningWarningTimer *> const &timers, CleaningWarningTimer const *except, F::FailureID id)
{
    for (CleaningWarningTimer const *timer : timers) {
        WarningCleaning const *warning = timer->warning();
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
            if (!loadCleaningWarning(timer) && !saveCleaningWarning(timer))
                LogFormatter(LogLevel::Debug).log(Log::Cleaning) << "Failed saving Warning Timer To DB";
            m_cleaningWarningTimers.append(timer);
            timer->armTimer(warning->enable(), warning->deltaTime(), newDateOffset);
            if (newDateOffset != 0 && !saveCleaningWarning(timer))
                LogFormatter(LogLevel::Debug).log(Log::Cleaning) << "Failed updating Last Time Cleaned to DB";
        }
    }
    emit cleaningWarningTimersChanged();
    emit activeWarningStringListChanged();
}

QQmlListProperty<CleaningWarningTimer> Machine::cleaningWarningTimers()
{
    return QQmlListProperty<CleaningWarningTimer>(this, &m_cleaningWarningTimers);
}

bool Machine::saveCleaningWarning(CleaningWarningTimer *timer)
{
    if (!loadedConfiguration() || !timer)
        return false;
    if (m_database.dbConst().isOpen())
        return m_database.saveCleaningWarning(timer);
    LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": Machine database not opened";
    return false;
}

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
    WarningCleaning const *warning = timer ? timer->warning() : nullptr;
    LogFormatter(LogLevel::Debug).log(Log::Cleaning)
        << Q_FUNC_INFO << " elpsed Time od selection for "
        << int(warning ? warning->module() : CleaningSettings::RinsingNotValid);
    F::FailureID const id = warning ? warning->failureID() : F::FailureMaxUUID;
    // A module without a failure of its own raises nothing: FailureMaxUUID stands for no failure.
    if (id != F::FailureMaxUUID) {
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
        if (!warning || !warning->enable() || warning->module() != type)
            continue;
        timer->restart();
        // The tea brewer's failure stays while the tea-unmount warning is due; any failure stays while another
        // due blocking warning holds it.
        F::FailureID const id = warning->failureID();
        bool const keepFailure
            = (type == CleaningSettings::RinsingTeaBrewer && isComponentinWarning(CleaningSettings::RinsingTeaUmount))
            || isFailureHeldByOtherWarning(m_cleaningWarningTimers, timer, id);
        if (!keepFailure && id != F::FailureMaxUUID)
            setFailureState(id, 0, true);
        saveCleaningWarning(timer);
        emit activeWarningStringListChanged();
    }
}

CleaningWarningTimer *Machine::getWarningTimer(CleaningSettings::RinsingType type) const
{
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
        if (timer->isElapsed() && warning && warning->enable())
            texts << warning->warningMessage();
    }
    return texts;
}

// Starting a cleaning.

bool Machine::startCleaning(
    CleaningSettings::RinsingType module, int dose, bool isAutomatic, bool useGivenDose, TimeCleaning *timeCleaning)
{
    setModule(module);
    m_automaticTeaBrewerCleaning = module == CleaningSettings::RinsingTeaBrewer && useGivenDose;
    AbstractErogationProtocol *protocol = m_erogationManager.erogationProtocol();
    if (protocol && protocol->soundBeforeClean() && m_pSoundEmitter)
        m_pSoundEmitter->emitSound(1000, 1, 0);
    setCurrentTimeCleaning(isAutomatic ? timeCleaning : nullptr);
    if (!m_erogationManager.startCleaning(module, dose, isAutomatic, useGivenDose)) {
        // Nothing runs: no module is being rinsed.
        setCurrentTimeCleaning(nullptr);
        m_automaticTeaBrewerCleaning = false;
        setModule(CleaningSettings::RinsingNotValid);
        return false;
    }
    m_cleaningRunning = true;
    if (isAutomatic)
        emit automaticCleaningStarted();
    emitNotifyCleanRinseEvent(module, CleaningSettings::RinsingStateStarted, isAutomatic, useGivenDose);
    return true;
}

void Machine::clean(TimeCleaning *timeCleaning)
{
    if (!timeCleaning)
        return;
    LogFormatter(LogLevel::Debug).log(Log::Cleaning)
        << Q_FUNC_INFO << "cleaning->module: " << int(timeCleaning->module())
        << "elapsed Cleaning timer that was set to: " << timeCleaning->hour() << ":" << timeCleaning->minute();
    startCleaning(timeCleaning->module(), TimedCleaningDose, true, false, timeCleaning);
}
