// The machine's failure states: switching a failure on and off, the machine-wide recomputation, the resets,
// the pending-action decision and the failure queries.
#include "machine/Machine.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "LogFormatter.h"
#include "TimerScale.h"
#include "coffeetogo/CoffeeToGoManager.h"
#include "configuration/CleaningSettings.h"
#include "configuration/Configuration.h"
#include "configuration/CupDispenserSettings.h"
#include "configuration/EnergySavingSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/Transaction.h"
#include "erogation/AbstractLocalVirtualDatabase.h"
#include "machine/abstractfailuremanagerandconverter/AbstractFailureManagerAndConverter.h"
#include "machine/multicup/ModuleFailure.h"
#include "multimachines/SlaveMachinesManager.h"
#include "recipes/Canister.h"
#include "translation/Translator.h"
#include "userselection/UserSelectionManager.h"

#include "canbus/CanBus.h"
#include "canbus/CanMessage.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QScopedValueRollback>
#include <QThread>

#include <algorithm>
#include <optional>

using FC = FailureCommonList;

namespace {

// The CPU state machine's states.
enum CpuState
{
    // processPendingActions returns these numbers as plain ints, and m_state is compared with
    // StateTechnicalIntervention in resetFailures. The values are written out and leave gaps, so a
    // new state needs a number of its own and the existing ones must not shift.
    StateInit = 1,
    StateOutOfService = 2,
    StateCheckInstallation = 3,
    StateHeating = 5,
    StateReady = 6,
    StateCleaning = 7,
    StateNeedCleaning = 8,
    StateEnergySaving = 9,
    StateTechnicalIntervention = 10,
    StateBeverageErogation = 11,
    StatePromptEspressoBrewerInit = 12
};

// Energy modes of the energy saving.
constexpr int OnMode = 0;
// In this mode updateActiveFailures leaves the boiler heating alone when the energy saving
// settings also ask for the boiler to be switched off.
constexpr int DeepMode = 2;
// processPendingActions treats this value like OnMode: an energy mode that is not known yet does
// not put the machine into energy saving.
constexpr int UndefinedMode = 6;

// Null as long as there is no core environment, and callers have to check the result. Queries
// built on it therefore answer with their "nothing configured" value early in the start.
Configuration *loadedConfiguration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

PhysicalMachine *physicalMachine()
{
    Configuration *configuration = loadedConfiguration();
    return configuration ? configuration->physicalMachine() : nullptr;
}

QList<FC::FailureID> const &turret1Failures()
{
    // Built at the first call and then handed out by reference. The same list answers both "is one
    // of these active" (isInErrorCupTurret1) and "does this id belong to the turret"
    // (isFailureForTurret1), so an id added here changes both answers.
    static QList<FC::FailureID> const ids { FC::FailureNoCups7oz, FC::FailureReleaseCup7oz, FC::FailureNoCups7ozCheck,
        FC::FailureDropCup7oz };
    return ids;
}

QList<FC::FailureID> const &turret2Failures()
{
    static QList<FC::FailureID> const ids { FC::FailureVuotoBic2, FC::FailureSgancioBic2 };
    return ids;
}

QList<FC::FailureID> const &coffee1Failures()
{
    static QList<FC::FailureID> const ids { FC::FailureDoseRelease, FC::FailureNoCoffee, FC::FailureGrinder,
        FC::FailureEmptyDoserExp1 };
    return ids;
}

QList<FC::FailureID> const &coffee2Failures()
{
    static QList<FC::FailureID> const ids { FC::FailureDoseRelease2, FC::FailureNoCoffee2, FC::FailureGrinder2,
        FC::FailureEmptyDoserExp2 };
    return ids;
}

QList<FC::FailureID> const &coffee3Failures()
{
    static QList<FC::FailureID> const ids { FC::FailureCapsulesDistributor, FC::FailureDoseRelease3,
        FC::FailureNoCoffee3, FC::FailureGrinder3 };
    return ids;
}

QList<FC::FailureID> const &coffeeToGoFailures()
{
    static QList<FC::FailureID> const ids { FC::FailureCoffeeToGoCommunicationFailed, FC::FailureCoffeeToGoTrapDoor,
        FC::FailureCoffeeToGoDoor };
    return ids;
}

QList<FC::FailureID> const &mustCleanFailures()
{
    // Blocking failures that isOutOfServiceforTestRecipe passes over for erogation kinds 0 and 9,
    // so that a due cleaning does not itself refuse those two kinds.
    static QList<FC::FailureID> const ids { FC::FailureMustClean, FC::FailureEsMustClean, FC::FailureInstantMustClean,
        FC::FailureTeaBrewerMustClean, FC::FailureMilkMustClean, FC::FailureMilkMustCleanComplete,
        FC::FailureMulticupMustClean };
    return ids;
}

char const *boolText(bool value) { return value ? "true" : "false"; }

// Failures that their own device clears when it answers again: nothing is cleared or stored here.
bool isClearedByItsDevice(FC::FailureID id)
{
    // These ids have to match the special cases in clearFailureForReset. failureResetMessages uses
    // this answer to leave out the "value 0" message to the actuator board, because the entry
    // itself stays active until the device has answered.
    switch (id) {
    case FC::FailureActuatorBoard:
    case FC::FailureActuatorBoardWrongVersion:
    case FC::FailureSlaveMachineCommunicationFailed:
    case FC::FailureSecondSlaveMachineCommunicationFailed:
    case FC::FailureCoffeeToGoCommunicationFailed:
    case FC::FailureCoffeeToGoTrapDoor:
    case FC::FailureCoffeeToGoDoor:
        return true;
    default:
        return false;
    }
}

} // namespace

void Machine::initFailureStates()
{
    // One timeout per activation: setFailureState starts the timer when the pump overload is
    // raised, and the timeout runs the recovery once. A repeating timer would keep sending resets
    // to the board after the failure is gone.
    m_pumpOverloadTimer.setSingleShot(true);
    connect(&m_pumpOverloadTimer, &QTimer::timeout, this, &Machine::resetFailurePumpOverload);
    // Whether the multicup module error blocks the machine depends on the coffee-to-go machine
    // being active and on the slave machines being enabled. Both changes lead to the same
    // recomputation, otherwise the blocker flag would keep the value it had at initialization.
    connect(this, &Machine::coffeeToGoMachineActiveChanged, this, &Machine::updateMulticupModuleFailureBlocking);
    if (m_pSlaveMachinesManager)
        connect(m_pSlaveMachinesManager, &MultiMachines::SlaveMachinesManager::enabledChanged, this,
            &Machine::updateMulticupModuleFailureBlocking);
}

bool Machine::isAnyFailureActive(QList<FC::FailureID> const &ids) const
{
    // Looks at the entries themselves and not at m_activeFailures, so the answer is current even
    // between a state change and the next updateActiveFailures. An empty list gives false.
    return std::any_of(ids.begin(), ids.end(), [this](FC::FailureID id) { return isFailureActiveConst(id); });
}

bool Machine::isFailureActiveConst(FC::FailureID id) const
{
    // An id without an entry in the table counts as inactive, so queries may name failures that
    // this machine does not have.
    Failure const *entry = failure(id);
    return entry && entry->isActive();
}

bool Machine::isDripTrayFull() const { return isFailureActiveConst(FC::FailureDripTrayFull); }

bool Machine::isDripTrayNotPresent() const
{
    return isFailureActiveConst(FC::FailureDripTrayNotPresent) || isFailureActiveConst(FC::FailureDripTrayPresence);
}

// Central switch for one failure. It updates the entry, stores it, informs the managers concerned
// and then runs the side effects tied to the id. With updateNow false the machine-wide lists and
// the out-of-service state stay as they are, and the caller must run updateActiveFailures itself,
// as resetFailures does after its loop.
void Machine::setFailureState(FC::FailureID id, int active, bool updateNow)
{
    LogFormatter(LogLevel::Debug).log(Log::Failure) << Q_FUNC_INFO;
    Failure *entry = failure(id);
    if (!entry) {
        LogFormatter(LogLevel::Warning).log(Log::Failure) << Q_FUNC_INFO << "Failure id" << int(id) << "not found";
        return;
    }
    // The int carries two things: zero or non-zero gives the state, and the value itself is kept
    // as the activation value. A call with 3 on an inactive failure stores 3 and raises it. A
    // following call with 5 changes nothing, because the state is already on and the function
    // returns before the value is stored.
    bool const on = active != 0;
    if (on == entry->isActive())
        return;
    // The value goes in before the state flips, so that whatever reacts to the flip finds the
    // value belonging to this activation.
    entry->setActivationValue(active);
    entry->setIsActive(on);
    m_pFailureConverter->handleSpecialManagement(id, on);
    // Some activations are answered with an immediate reset. The entry must already be active at
    // this point, because resetSingleFailure returns nothing for an inactive one. It is called
    // with false so that it only lowers the flag and does not come back into this function.
    if (on && m_pFailureConverter->failureShouldCleared(id, active)) {
        // A failure that needs no board message is not a failed send.
        QList<CanMessage *> const reset = resetSingleFailure(id, false);
        if (!reset.isEmpty() && !m_erogationManager.sendMessagesList(reset))
            LogFormatter(LogLevel::Error).log(Log::Failure) << Q_FUNC_INFO << "Unable to reset failure " << int(id);
        // resetSingleFailure leaves the entry active for multicup failures and for those that
        // their own device clears. This line lowers the flag for them too. The later steps still
        // go by the local "on", which stays true for this call.
        entry->setIsActive(false);
    }
    // The failure is the machine's state: it stays in memory when its record is refused.
    if (m_database.dbConst().isOpen() && !m_database.saveFailure(this, id))
        LogFormatter(LogLevel::Error).log(Log::Failure) << Q_FUNC_INFO << ": failure" << int(id) << "was not stored";
    // The delay is in milliseconds and addSecs takes seconds, hence the division: a delay of
    // 600000 would show a time 600 seconds, or ten minutes, ahead. The timeout leads to
    // resetFailurePumpOverload.
    if (id == FC::FailurePumpOverload && on) {
        QString const at
            = QDateTime::currentDateTime().addSecs(PumpOverloadRecoveryDelay / 1000).toString(QStringLiteral("HH:mm"));
        entry->setName(QCoreApplication::translate("Machine", "Pump overload - auto recovery at ") + at);
        m_pumpOverloadTimer.start(TimerScale::scaled(PumpOverloadRecoveryDelay));
    }
    // The coffee-to-go manager is told after the entry has its new state, so that its check of the
    // activation works on the current failures.
    if (m_pCoffeeToGoManager && isACoffeeToGoBlockingFailure(id))
        m_pCoffeeToGoManager->onCheckCofffeeToGoMachineActivation();
    // While a beverage is being dispensed the machine-wide recomputation is not run from here,
    // whatever updateNow says. A failure that makes the selection fail is noted on the protocol
    // instead; any other one just changes its entry until the next updateActiveFailures.
    if (on && isErogating() && m_pFailureConverter->failureRaiseSelectionFailed(id, active)) {
        if (AbstractErogationProtocol *protocol = erogationProtocol())
            protocol->setFailureEventDuringErogation(true);
    } else if (!isErogating() && updateNow) {
        updateActiveFailures();
    }
    switch (id) {
    case FC::FailureDripTrayFull:
        emit isDripTrayFullChanged();
        break;
    case FC::FailureDripTrayNotPresent:
    case FC::FailureDripTrayPresence:
        emit isDripTrayNotPresentChanged();
        break;
    case FC::FailureNoConfigurationLoaded:
        if (on)
            emit noConfigurationLoad();
        break;
    case FC::FailureWasteSolidNotPresent:
        if (on) {
            // Raising the failure prepares the smart reset, provided the door is closed and
            // neither canister is reported missing. With the door open or a canister out, the
            // missing waste container is part of a larger intervention, so the clock is
            // invalidated and its later return triggers nothing.
            m_solidWasteSmartResetPending = !m_doorOpened
                && !isFailureActiveConst(FC::FailureEspressoCanisterNotPresent)
                && !isFailureActiveConst(FC::FailureInstantCanisterNotPresent);
            if (m_solidWasteSmartResetPending)
                m_solidWasteSmartResetElapsed.start();
            else
                m_solidWasteSmartResetElapsed.invalidate();
        } else if (m_solidWasteSmartResetPending) {
            // Clearing the failure decides on the smart reset. With a running clock the container
            // must have been away for longer than the delay: exactly the delay is not enough, one
            // millisecond more is. After a shorter absence nothing is activated. With no valid
            // clock the reset becomes active at once.
            if (!m_solidWasteSmartResetElapsed.isValid()) {
                setSolidWasteSmartResetActive(true);
            } else if (m_solidWasteSmartResetElapsed.elapsed() > TimerScale::scaled(SolidWasteSmartResetDelay)) {
                setSolidWasteSmartResetActive(true);
                m_solidWasteSmartResetElapsed.invalidate();
            }
        }
        emit isSolidWasteNotPresentChanged();
        break;
    case FC::FailureEspressoTemperatureLow:
        // The low temperature failure doubles as the heating indicator. heating() is emitted when
        // it is raised and also when it is cleared, so a receiver has to read the flag to know
        // which of the two happened.
        setIsEspressoBoilerHeating(on);
        emit heating();
        break;
    case FC::FailureInstantTemperatureLow:
        setIsInstantBoilerHeating(on);
        emit heating();
        break;
    default:
        break;
    }
    manageVisibleFailures(id, on);
    // Comes after the entry, the record and the side effects are done. If updateNow was false, or
    // a beverage is being dispensed, m_activeFailures can still hold the old list when receivers
    // run.
    emit failureChangeStatus(id);
}

void Machine::setSolidWasteSmartResetActive(bool active)
{
    if (m_solidWasteSmartResetActive == active)
        return;
    m_solidWasteSmartResetActive = active;
    emit solidWasteSmartResetActiveChanged();
}

// Rebuilds the derived failure state from the entries: the active lists, the user's list, the
// out-of-service state, the group flags and the user's reset options. Nothing is carried over from
// the previous lists, so it can be run again at any time. Code that changes an active or blocker
// flag directly has to call it for the change to take effect.
void Machine::updateActiveFailures()
{
    LogFormatter(LogLevel::Debug).log(Log::Failure) << Q_FUNC_INFO;
    m_activeFailures.clear();
    m_activeFailuresList.clear();
    bool blocking = false;
    for (auto const &entry : m_failures) {
        Failure *item = entry.second.get();
        if (!item->isActive())
            continue;
        m_activeFailures.append(item->id());
        m_activeFailuresList.append(item);
        // One active blocker is enough to take the machine out of service. Hiding a failure does
        // not change this, since only the active and blocker flags are read here.
        blocking = blocking || item->isBlocker();
    }
    Configuration *configuration = loadedConfiguration();
    // With two cup turrets and the cup switch enabled, a cup failure affects which recipes can be
    // served, so the configuration works out its possible failures for recipes again.
    if (configuration && configuration->machineSettings()->cupDispenserSettings()->cupSwitch()
        && configuration->physicalMachine()->hasDualCup()) {
        for (FC::FailureID id : qAsConst(m_activeFailures)) {
            if (isFailureForTurret1(id) || isFailureForTurret2(id))
                configuration->reloadPossibleFailureForRecipe();
        }
    }
    // Depends on the list just rebuilt and must finish before the change signals below, so that
    // their receivers do not read the previous user list.
    updateUserVisibleFailures();
    // Two boiler failures that do not block one by one do so together. isAllBoilersError is asked
    // when no blocker was found, and it marks both entries as blockers itself, so the user reset
    // check at the end of this function already sees them that way.
    bool const outOfService = blocking || isAllBoilersError();
    bool const boilersOffInDeepMode = configuration
        && configuration->machineSettings()->energySavingSettings()->switchOffTheBoiler() && m_energyMode == DeepMode;
    // The heating is told on each recomputation and not just on a change of state. It is left out
    // in deep energy saving with the boilers switched off, where this call would interfere with
    // that mode.
    if (!boilersOffInDeepMode)
        updateABHeatingBoilers(outOfService);
    // The out-of-service signals go out on a change, not on each recomputation. A second blocker
    // raised while the machine is already out of service therefore emits none of them.
    if (outOfService != m_bIsOutOfService) {
        m_bIsOutOfService = outOfService;
        emit this->outOfService(outOfService);
        if (outOfService) {
            emit outOfOrderOn();
            // An out-of-service machine stops waiting for a cup to be taken away; otherwise the
            // wait would still be shown after the failure.
            if (m_waitingCupRemoval) {
                m_waitingCupRemoval = false;
                emit isWaitingCupRemovalChanged();
            }
        } else {
            emit outOfOrderOff();
        }
    }
    emit activeFailuresChanged(m_activeFailures);
    emit activeFailuresListChanged();
    updateFailuresGroupPropertiesState();
    // updateFailuresCanResetByUser also sets the troubleshooting hint and the visibility of the
    // reset option, so it must run after m_activeFailuresList is complete.
    setFailuresCanResetByUser(updateFailuresCanResetByUser());
}

void Machine::updateUserVisibleFailures()
{
    m_userVisibleFailures.clear();
    // Filters the list of active entries without reading m_failures again. It emits nothing;
    // updateActiveFailures signals the change afterwards.
    for (Failure *item : qAsConst(m_activeFailuresList)) {
        if (item->isShowToUser())
            m_userVisibleFailures.append(item);
    }
}

QQmlListProperty<Failure> Machine::userVisibleFailuresList()
{
    // The property refers to the member list and does not hold a copy, so QML sees the list as it
    // is at the time of reading. The entries are still owned by m_failures.
    return QQmlListProperty<Failure>(this, &m_userVisibleFailures);
}

void Machine::updateFailuresGroupPropertiesState()
{
    // Each group flag is true as soon as one id of its group is active. With FailureGrinder2 as
    // the sole active failure the grinder flag is true and the other four are false; with
    // FailureNoCoffee2 just the coffee flag is.
    static QList<FC::FailureID> const water { FC::FailureEmptyWater, FC::FailureWaterPressure, FC::FailureAirbreakLeak,
        FC::FailureAirbreakCdv, FC::FailureAirbreakTimeOut };
    static QList<FC::FailureID> const coffee { FC::FailureNoCoffee, FC::FailureNoCoffee2, FC::FailureVacuumSgancio,
        FC::FailureVacuumPressure, FC::FailureVacuumCommunication, FC::FailureVacuumPressureBlocked };
    static QList<FC::FailureID> const dosers { FC::FailureEmptyDoser1, FC::FailureEmptyDoser2, FC::FailureEmptyDoser3,
        FC::FailureEmptyDoser4, FC::FailureEmptyDoser5, FC::FailureEmptyDoser6, FC::FailureEmptyDoser7 };
    bool emptyWater = false;
    bool emptyCoffee = false;
    bool emptyDosers = false;
    bool espressoGroup = false;
    bool grinders = false;
    for (FC::FailureID id : qAsConst(m_activeFailures)) {
        LogFormatter(LogLevel::Debug).log(Log::Failure) << Q_FUNC_INFO << "activeFailureID: " << int(id);
        emptyWater = emptyWater || water.contains(id);
        emptyCoffee = emptyCoffee || coffee.contains(id);
        emptyDosers = emptyDosers || dosers.contains(id);
        espressoGroup = espressoGroup || id == FC::FailureEspressoGroup;
        grinders = grinders || id == FC::FailureGrinder || id == FC::FailureGrinder2;
    }
    // Takes the member by reference and the signal as a pointer to member, so that the five flags
    // share one rule: store and emit when the value differs. The flags are gathered in locals
    // first, so no receiver sees one drop and rise again during the loop.
    auto update = [this](bool &member, bool value, void (Machine::*signal)(bool)) {
        if (member == value)
            return;
        member = value;
        emit(this->*signal)(value);
    };
    update(m_emptyWaterState, emptyWater, &Machine::emptyWaterStateChanged);
    update(m_emptyCoffeeState, emptyCoffee, &Machine::emptyCoffeeStateChanged);
    update(m_emptyPowderDosersState, emptyDosers, &Machine::emptyPowderDosersStateChanged);
    update(m_espressoGroupState, espressoGroup, &Machine::espressoGroupStateChanged);
    update(m_grindersState, grinders, &Machine::grindersStateChanged);
}

// Answers whether the user can solve what blocks the machine. One active blocker that the user
// cannot solve settles it with false and hides the reset option; without any blocker the answer is
// false too. If two blockers are both solvable and one of them may be reset by the user, the
// answer is true and the reset option is shown.
bool Machine::updateFailuresCanResetByUser()
{
    bool result = false;
    bool mayReset = false;
    for (Failure *item : qAsConst(m_activeFailuresList)) {
        if (!item->isBlocker())
            continue;
        if (!item->isSolveByUser()) {
            setShowResetFailureForUser(false);
            return false;
        }
        // The first hint of an entry is the one shown. With several blockers each one overwrites
        // the hint before it, so the last in the list wins, and a last blocker without hints
        // clears it.
        QList<Troubleshooting *> const hints = item->troubleshootings();
        setTroubleForUser(hints.isEmpty() ? nullptr : hints.first());
        mayReset = mayReset || item->canBeResetByUser();
        result = true;
    }
    setShowResetFailureForUser(mayReset);
    return result;
}

void Machine::setFailuresCanResetByUser(bool value)
{
    if (m_failuresCanResetByUser == value)
        return;
    m_failuresCanResetByUser = value;
    emit failuresCanResetByUserChanged();
}

void Machine::setShowResetFailureForUser(bool value)
{
    if (m_showResetFailureForUser == value)
        return;
    m_showResetFailureForUser = value;
    emit showResetFailureForUserChanged();
}

void Machine::setTroubleForUser(Troubleshooting *trouble)
{
    if (!trouble) {
        clearTroubleForUser();
        return;
    }
    // Compared and stored by value. The pointer is not kept, so the hint shown does not depend on
    // the entry's list living on.
    if (m_troubleForUser == *trouble)
        return;
    m_troubleForUser = *trouble;
    emit troubleForUserChanged();
}

void Machine::clearTroubleForUser()
{
    // A default-constructed Troubleshooting stands for "no hint". Comparing with it keeps a
    // repeated clearing from emitting the signal again.
    Troubleshooting const empty;
    if (m_troubleForUser == empty)
        return;
    m_troubleForUser = empty;
    emit troubleForUserChanged();
}

// A missing canister can bring further "not present" failures with it, and the settings may hide
// those. The espresso canister hides the instant canister failure, and the instant canister hides
// the solid waste one. Only the hidden flag follows the state: the other failure remains active
// and still counts as a blocker if it is one.
void Machine::manageVisibleFailures(FC::FailureID id, bool on)
{
    HardwareSettings const *settings = hardwareSettings();
    if (!settings)
        return;
    if (id == FC::FailureEspressoCanisterNotPresent && settings->hideInstantCanFailureIfEspCanNotPresent()) {
        if (Failure *hidden = failure(FC::FailureInstantCanisterNotPresent))
            hidden->setIsHidden(on);
    } else if (id == FC::FailureInstantCanisterNotPresent && settings->hideWasteSolidFailureIfInstCanNotPresent()) {
        if (Failure *hidden = failure(FC::FailureWasteSolidNotPresent))
            hidden->setIsHidden(on);
    }
}

// True when the machine has both boilers and both have failed. It also changes state: the two
// entries become blockers and keep that flag until setBlockingNotBlockingBoilerFailures computes
// it anew. On a machine with one boiler the result is false, and the blocker flag of that boiler's
// failure decides alone.
bool Machine::isAllBoilersError()
{
    PhysicalMachine const *physical = physicalMachine();
    if (!physical || !physical->hasEspressoBoiler() || !physical->hasInstantBoiler())
        return false;
    Failure *espresso = failure(FC::FailureEspressoBoiler);
    Failure *instant = failure(FC::FailureInstantBoiler);
    if (!espresso || !instant || !espresso->isActive() || !instant->isActive())
        return false;
    espresso->setIsBlocker(true);
    instant->setIsBlocker(true);
    return true;
}

bool Machine::setBlockingNotBlockingBoilerFailures()
{
    PhysicalMachine const *physical = physicalMachine();
    if (!physical)
        return false;
    // A boiler failure blocks when no other boiler can carry on. With both boilers neither failure
    // blocks on its own. With just an espresso boiler that does not serve instant products its
    // failure blocks, and so does the first volumetric counter. If that boiler also serves instant
    // products, the two are not set as blockers here.
    bool const espressoBlocking = !physical->hasInstantBoiler() && !physical->hasEspressoBoilerForInstant();
    auto setBlocking = [this](FC::FailureID id, bool blocking) {
        if (Failure *entry = failure(id))
            entry->setIsBlocker(blocking);
    };
    setBlocking(FC::FailureInstantBoiler, !physical->hasEspressoBoiler());
    setBlocking(FC::FailureEspressoBoiler, espressoBlocking);
    setBlocking(FC::FailureVolumetricCounter, espressoBlocking);
    setBlocking(FC::FailureVolumetricCounter2, !physical->hasEspressoBoiler());
    // The new flags have an effect once the out-of-service state is computed again. The false
    // returned above means that no configuration is loaded and no flag was touched.
    updateActiveFailures();
    return true;
}

bool Machine::setBoilerFailuresWithBlockingState()
{
    PhysicalMachine const *physical = physicalMachine();
    if (!physical)
        return false;
    if (physical->hasEspressoBoiler()) {
        for (FC::FailureID id : { FC::FailureEspressoBoiler, FC::FailureVolumetricCounter }) {
            // Only failures that are active now are raised to blockers. An inactive entry keeps
            // its flag, so a later failure starts with the blocking rule set elsewhere.
            Failure *entry = failure(id);
            if (entry && entry->isActive() && !entry->isBlocker())
                entry->setIsBlocker(true);
        }
    }
    updateActiveFailures();
    return true;
}

QList<FC::FailureID> Machine::getFailureForHydraulicCircuit()
{
    // The one place that says which failures belong to the water circuit. The blocking change, the
    // end of the retries, the error query and resetFailures use it, so an id added here is no
    // longer cleared directly by a reset but waits for the water check.
    return { FC::FailureEmptyWater, FC::FailureAirbreakLeak };
}

bool Machine::isHydraulicCircuitInError() const { return isAnyFailureActive(getFailureForHydraulicCircuit()); }

bool Machine::emptyWaterWaitingAnswer() const
{
    AbstractErogationProtocol const *protocol = erogationProtocol();
    // False without a protocol, which means that no answer is outstanding.
    return protocol && protocol->waitWaterErrorAnswer();
}

void Machine::simulateFailure(int id, bool active)
{
    LogFormatter(LogLevel::Info).log(Log::Failure) << Q_FUNC_INFO << "Simulated failure" << id << active;
    // Goes the same way as a real failure, including storing and signals, and recomputes the
    // machine state. An id without an entry ends with the warning in setFailureState.
    setFailureState(static_cast<FC::FailureID>(id), active ? 1 : 0, true);
}

bool Machine::isAnyTankConfigured() const
{
    Configuration *configuration = loadedConfiguration();
    // A configuration that is not loaded counts as "no tank", which is also the case in which the
    // empty water retries apply.
    return configuration && configuration->machineSettings()->tank() != MachineSettings::NoTank;
}

bool Machine::isTabletRinsing() const { return m_module == CleaningSettings::RinsingBrewerWithTablet; }

// Makes the water failures blocking or not, so that products which do not need the water circuit
// can still be sold. The first argument names the kind of machine meant: CheckTank acts when a
// tank is configured, any other value when there is none. armTimerForNextRetry passes
// DoNotCheckTank, so on a machine with a tank its call changes nothing.
void Machine::changeHydraulicFailuresToNoBlockingState(int checkForTankStatus, int hydraulicFailuresStatus)
{
    UserSelectionManager *selection = gCoreEnv ? gCoreEnv->userSelectionManager() : nullptr;
    if (!selection)
        return;
    bool const tank = isAnyTankConfigured();
    if ((checkForTankStatus == CheckTank && !tank) || (checkForTankStatus != CheckTank && tank))
        return;
    // If no product of these kinds is available there is nothing to keep the machine in service
    // for, and the blocker flags stay as they are.
    if (!selection->isAnySnackOrCoffeeToGoBasedProductOrColdBeverageAvailable())
        return;
    for (FC::FailureID id : getFailureForHydraulicCircuit()) {
        if (Failure *entry = failure(id))
            entry->setIsBlocker(hydraulicFailuresStatus == HydraulicFailuresBlocking);
    }
    updateActiveFailures();
}

void Machine::setEmptyWaterRetryCount(int count)
{
    if (m_emptyWaterRetryCount == count)
        return;
    m_emptyWaterRetryCount = count;
    // Past the limit the water failures lose their resettable flag, so resetFailures skips them
    // from then on. The limit itself still counts as allowed: with a limit of 3, the step to 4
    // takes the flag away.
    if (count > EmptyWaterMaxRetries) {
        for (FC::FailureID id : getFailureForHydraulicCircuit()) {
            if (Failure *entry = failure(id))
                entry->setIsResettable(false);
        }
    }
    emit emptyWaterRetryCountChanged();
}

void Machine::initEmptyWaterManagement()
{
    // The count is set back before the timer stops, and the signal follows both, so a receiver
    // finds a zero count and no running wait.
    setEmptyWaterRetryCount(0);
    m_emptyWaterRetryTimer.stop();
    emit emptyWaterCheckInProgressChanged();
}

// Starts the pause before the next water retry. The minutes become milliseconds, so 5 gives 300000
// before scaling. During the pause the water failures are made non-blocking where that is allowed,
// and the timeout makes them blocking again.
void Machine::armTimerForNextRetry(int minutes)
{
    m_emptyWaterRetryTimer.stop();
    m_emptyWaterRetryTimer.setInterval(TimerScale::scaled(minutes * 60000));
    m_emptyWaterRetryTimer.setSingleShot(true);
    m_emptyWaterRetryTimer.start();
    emit emptyWaterCheckInProgressChanged();
    changeHydraulicFailuresToNoBlockingState(DoNotCheckTank, HydraulicFailuresNotBlocking);
}

void Machine::onEmptyWaterRetryTimerTimeout()
{
    // When the retries are used up, or a tank is configured, the blocker flags stay as the last
    // change left them.
    if (isAnyTankConfigured() || m_emptyWaterRetryCount > EmptyWaterMaxRetries)
        return;
    changeHydraulicFailuresToNoBlockingState(DoNotCheckTank, HydraulicFailuresBlocking);
}

bool Machine::isEmptyWaterManagementActive() const
{
    // The comparison includes the limit, matching the check in resetFailures that still accepts
    // one more reset when the count equals it.
    return !isAnyTankConfigured() && m_emptyWaterRetryCount <= EmptyWaterMaxRetries;
}

// Clears one failure and returns the messages that tell the board about it; sending them is up to
// the caller. The list is empty for an unknown or inactive failure and for multicup failures,
// which have their own sequence in resetMulticupFailures.
QList<CanMessage *> Machine::resetSingleFailure(FC::FailureID id, bool callSetFailureState)
{
    Failure *entry = failure(id);
    if (!entry || !entry->isActive())
        return {};
    if (AbstractFailureManagerAndConverter::isMulticupFailure(id))
        return {};
    // callSetFailureState decides how the entry is lowered: true runs the full state change with
    // its signals, false just drops the flag. setFailureState passes false because it is itself in
    // the middle of a change.
    clearFailureForReset(id, callSetFailureState);
    return failureResetMessages(id);
}

QList<CanMessage *> Machine::failureResetMessages(FC::FailureID id)
{
    // Does not ask whether the failure is active. resetFailures builds the messages before it
    // clears anything, while resetSingleFailure builds them afterwards, and both need the same
    // result.
    Failure const *entry = failure(id);
    QList<CanMessage *> messages;
    // A failure shared with the board is reported to it with value 0, meaning no longer active.
    // The converter's own reset for the id is added in either case.
    if (entry && !isClearedByItsDevice(id) && entry->isSharedWithActuatorBoard())
        messages << m_erogationManager.addSendFailureToActuatorBoard(m_pFailureConverter->convertToABFailure(id, 0));
    messages << m_pFailureConverter->resetFailure(id);
    return messages;
}

void Machine::clearFailureForReset(FC::FailureID id, bool callSetFailureState)
{
    Failure *entry = failure(id);
    if (!entry || !entry->isActive())
        return;
    // Devices with their own recovery are restarted here and their entries stay active. The
    // remaining ids take the default branch, which lowers the entry and stores it.
    switch (id) {
    case FC::FailureActuatorBoard:
    case FC::FailureActuatorBoardWrongVersion:
        // Cleared when the board answers.
        m_erogationManager.startInitProcedure();
        break;
    // The attached machines clear these failures when they answer again.
    case FC::FailureSlaveMachineCommunicationFailed:
        if (m_pSlaveMachinesManager)
            m_pSlaveMachinesManager->reinitializeSlaveMachine(MultiMachines::BaseSlaveMachine::FirstSlaveMachine);
        break;
    case FC::FailureSecondSlaveMachineCommunicationFailed:
        if (m_pSlaveMachinesManager)
            m_pSlaveMachinesManager->reinitializeSlaveMachine(MultiMachines::BaseSlaveMachine::SecondSlaveMachine);
        break;
    case FC::FailureCoffeeToGoCommunicationFailed:
        // Repeats the whole setup, which disables the machine and configures it again, and so
        // starts the communication anew.
        configureCoffeeToGoMachine();
        break;
    case FC::FailureCoffeeToGoTrapDoor:
    case FC::FailureCoffeeToGoDoor:
        if (m_pCoffeeToGoManager)
            m_pCoffeeToGoManager->resetCoffeeToGoError();
        break;
    // updateNow is false here because callers clear several failures in a row and recompute once
    // at the end. setFailureState does not call back into the reset, since it does so just for a
    // failure being raised.
    default:
        if (callSetFailureState)
            setFailureState(id, 0, false);
        else
            entry->setIsActive(false);
        // The failure is cleared on the machine: memory follows it when its record is refused.
        if (m_database.dbConst().isOpen() && !m_database.saveFailure(this, id))
            LogFormatter(LogLevel::Error).log(Log::Failure)
                << Q_FUNC_INFO << ": the reset of failure" << int(id) << "was not stored";
        break;
    }
}

// Works in two passes: first choose the failures and build the messages, then, once the messages
// are accepted, clear the entries and run the follow-up of each id. The answer tells the user
// interface what to show.
Machine::ResetFailuresMessages Machine::resetFailures(bool byUser)
{
    LogFormatter(LogLevel::Info).log(Log::Failure) << "All failures reset";
    LogFormatter(LogLevel::Event).logEvent(LogEventModule::MenuParameter).noquote()
        << QCoreApplication::translate("Machine", "All failures reset");
    AbstractErogationProtocol *protocol = erogationProtocol();
    QList<FC::FailureID> const hydraulic = getFailureForHydraulicCircuit();
    // First what the board is to be told; nothing changes here before it takes the messages.
    QList<FC::FailureID> chosen;
    QList<CanMessage *> messages;
    bool waterReset = false;
    for (Failure const *item : failures()) {
        // An entry takes part if it is active and resettable, and for a reset by the user also if
        // the user may reset it. A service reset skips that last condition.
        if (!item->isActive() || !item->isResettable() || (byUser && !item->canBeResetByUser()))
            continue;
        FC::FailureID const id = item->id();
        chosen.append(id);
        if (hydraulic.contains(id)) {
            bool const waiting = protocol && protocol->waitWaterErrorAnswer();
            // Water failures add no reset message but one water check for the whole group. It is
            // not asked for while an answer is outstanding, nor during the pause between retries,
            // except in technical intervention, where the check may be repeated at once.
            if (!waiting && (!m_emptyWaterRetryTimer.isActive() || m_state == StateTechnicalIntervention))
                waterReset = true;
        } else if (!AbstractFailureManagerAndConverter::isMulticupFailure(id)) {
            messages << failureResetMessages(id);
        }
    }
    if (waterReset && protocol)
        messages << protocol->createSendCheckWaterLevel();
    // Null entries go before the count is taken, otherwise a list made of nulls alone would look
    // like something the board had refused.
    messages.removeAll(nullptr);
    bool const toTell = !messages.isEmpty();
    bool const sent = m_erogationManager.sendMessagesList(messages);
    if (toTell && !sent) {
        // The board resets nothing it did not take: the failures stay active, here and stored.
        LogFormatter(LogLevel::Error).log(Log::Failure)
            << Q_FUNC_INFO << ": reset messages refused, failures kept active";
        // Nothing was cleared on this path. The recomputation brings the derived state in line
        // with the entries before the failure is reported.
        updateActiveFailures();
        return ShowFailed;
    }
    ResetFailuresMessages result = ShowFailed;
    // Walks the ids chosen in the first pass, not the table, so that state changes made while
    // clearing do not alter which failures are handled.
    for (FC::FailureID const id : qAsConst(chosen)) {
        // The hydraulic failures are cleared by the board's answer to the water check.
        if (!hydraulic.contains(id) && !AbstractFailureManagerAndConverter::isMulticupFailure(id))
            clearFailureForReset(id, true);
        switch (id) {
        case FC::FailureCupCarrier:
            if (gHardwareEnv && gHardwareEnv->machineModel() == HardwareEnvironment::Tamber
                && !m_erogationManager.sendRestartCarrier())
                LogFormatter(LogLevel::Error).log(Log::Failure) << Q_FUNC_INFO << ": the carrier restart was not sent";
            break;
        case FC::FailureInstantBoiler:
        case FC::FailureEspressoBoiler:
            // isAllBoilersError may have turned both boiler failures into blockers. Once a boiler
            // is reset, the blocker flags are computed again from the boilers the machine has.
            setBlockingNotBlockingBoilerFailures();
            break;
        case FC::FailureWasteSolidFull:
            setSolidWasteCount(0);
            break;
        case FC::FailureSugarAndStirrerModule:
            // ShowNothing holds for the rest of the loop, as the check at its end does not
            // overwrite it. With the cup carrier, this module and the full waste container in
            // turn, the result goes ShowSuccess, ShowNothing, ShowNothing. If no failure was
            // chosen it stays ShowFailed.
            result = ShowNothing;
            break;
        case FC::FailureVolumetricCounterTossani:
            m_pFailureConverter->resetTossaniVolumetricCounter();
            break;
        default:
            break;
        }
        m_pFailureConverter->resetMotorError(id);
        if (result != ShowNothing)
            result = ShowSuccess;
    }
    // Outside technical intervention a water reset uses up one retry. With a limit of 3, resets at
    // the counts 0 to 3 pass, and the last one raises the count to 4, which makes the failures no
    // longer resettable. A tank, used-up retries or a running pause skip this step.
    if (waterReset && m_state != StateTechnicalIntervention) {
        if (isAnyTankConfigured() || m_emptyWaterRetryCount > EmptyWaterMaxRetries
            || m_emptyWaterRetryTimer.isActive()) {
            LogFormatter(LogLevel::Info).log(Log::Failure)
                << "The maximun of manual retry is reached, reset failured bypassed";
        } else {
            setEmptyWaterRetryCount(m_emptyWaterRetryCount + 1);
            armTimerForNextRetry(EmptyWaterRetryMinutes);
            // An unfilled boiler makes processPendingActions go back to the installation check,
            // where the water is tested again, unless one of its earlier conditions decides first.
            setIsBoilerFilled(false);
        }
    }
    // With nothing to tell the board the reset stays here, and the answer is still a failure.
    if (!sent)
        result = ShowFailed;
    updateActiveFailures();
    return result;
}

void Machine::resetFailuresResettableAtStartup()
{
    // The saves of the walk are committed together.
    std::optional<Transaction> batch;
    // With a closed database there is no transaction, and setFailureState skips its saves for the
    // same reason, so the reset then happens in memory alone.
    if (m_database.dbConst().isOpen())
        batch.emplace(&m_database);
    for (Failure *item : failures()) {
        if (item->isActive() && item->isResetAtStart())
            setFailureState(item->id(), 0, true);
    }
    // These failures are reset at every start: memory keeps the reset when its records are refused.
    if (batch && !batch->commit())
        LogFormatter(LogLevel::Error).log(Log::Failure)
            << Q_FUNC_INFO << ": the reset of the failures at start was not stored";
    // setFailureState recomputes just for failures it changes and not while a beverage is being
    // dispensed. This call also covers a start at which nothing had to be reset.
    updateActiveFailures();
}

// Clears the multicup entries, tells the board, and then runs the two-step reset of the module and
// waits for its confirmation. It holds up the calling thread during the pause. A false result can
// come after the entries were already cleared, so it speaks about the board and the module, not
// about the entries.
bool Machine::resetMulticupFailures()
{
    QList<CanMessage *> messages;
    for (Failure *item : qAsConst(m_multicupFailures)) {
        setFailureState(item->id(), 0, true);
        // The message is built for inactive entries too, although setFailureState returns early
        // for them. The board thus gets value 0 for the complete set of shared multicup failures,
        // even where its state and the machine's had drifted apart.
        if (item->isSharedWithActuatorBoard())
            messages << m_erogationManager.addSendFailureToActuatorBoard(
                m_pFailureConverter->convertToABFailure(item->id(), 0));
    }
    if (!messages.isEmpty() && !m_erogationManager.sendMessagesList(messages)) {
        LogFormatter(LogLevel::Error).log(Log::Failure)
            << Q_FUNC_INFO << ": the multicup failure states were not sent to the actuator board";
        return false;
    }
    if (!sendVDBParameter(VirtualDB::VdbQuickStepsMaintenance, 51)) {
        LogFormatter(LogLevel::Error).log(Log::Failure) << Q_FUNC_INFO << ": the multicup reset was not sent";
        return false;
    }
    // The module needs the pause between the two steps; nothing else may run meanwhile.
    QThread::msleep(MulticupResetPause);
    if (!sendVDBParameter(VirtualDB::VdbQuickStepsMaintenance, 52)) {
        LogFormatter(LogLevel::Error).log(Log::Failure)
            << Q_FUNC_INFO << ": the end of the multicup reset was not sent";
        return false;
    }
    // The reset counts as done when the board answers with value 0 within the timeout. Having sent
    // both steps is not enough.
    bool const confirmed = isQuickStepMaintenanceResponseValid(0);
    if (!confirmed)
        LogFormatter(LogLevel::Info).log(Log::Failure) << Q_FUNC_INFO << "Multicup failure reset failed!!!";
    return confirmed;
}

bool Machine::sendVDBParameter(int parameter)
{
    // Without a protocol there is no message, and the result is false just as for a refused send.
    AbstractErogationProtocol *protocol = erogationProtocol();
    CanMessage *message
        = protocol ? protocol->createSetParameterMessage(static_cast<VirtualDB::VDB_Parameter>(parameter)) : nullptr;
    return message && m_erogationManager.sendCanMessagesToAb(message);
}

// Before the board is configured the parameter can be sent in one state alone, while the board
// waits for the first start. It then goes out through sendMessagesList instead of the path for a
// configured board. In any other state it is refused with a warning, and the caller gets false.
bool Machine::sendFirstStartParameter(int parameter)
{
    if (m_erogationManager.actuatorBoardConfigured())
        return sendVDBParameter(parameter);
    if (m_erogationManager.state() != ErogationManager::StateInitMachine) {
        LogFormatter(LogLevel::Warning).log(Log::Machine)
            << Q_FUNC_INFO << ": Actuator board neither configured nor waiting for the first start, parameter"
            << parameter << "not sent";
        return false;
    }
    AbstractErogationProtocol *protocol = erogationProtocol();
    CanMessage *message
        = protocol ? protocol->createSetParameterMessage(static_cast<VirtualDB::VDB_Parameter>(parameter)) : nullptr;
    return message && m_erogationManager.sendMessagesList({ message });
}

// The value is cast to 16 bits without a range check, so it has to lie between 0 and 65535.
bool Machine::sendVDBParameter(int parameter, int value)
{
    AbstractErogationProtocol *protocol = erogationProtocol();
    CanMessage *message = protocol ? protocol->createSetParameterMessage(
                              static_cast<VirtualDB::VDB_Parameter>(parameter), static_cast<quint16>(value))
                                   : nullptr;
    return message && m_erogationManager.sendCanMessagesToAb(message);
}

bool Machine::isQuickStepMaintenanceResponseValid(int value)
{
    // One wait at a time. A second request arriving during the wait would compete for the same
    // kind of answer, so it is refused at once and the first one goes on.
    if (m_quickStepWaiting) {
        LogFormatter(LogLevel::Warning).log(Log::Machine)
            << Q_FUNC_INFO << "Already waiting for the actuator board's answer, request refused";
        return false;
    }
    // Puts the flag back on each way out, both on success and on timeout. If it stayed set, later
    // requests would all be refused.
    QScopedValueRollback<bool> waiting(m_quickStepWaiting, true);
    CanMessage const expected
        = m_erogationManager.createQuickStepMaintenanceResponse(static_cast<unsigned short>(value));
    m_erogationManager.simulateQuickStepMaintenanceResponse(200, expected);
    // A missing bus is treated like a timeout: the log line follows and the result is false.
    CanBus *bus = CanBus::instance();
    if (bus && bus->waitForExpectedAnswer(expected, TimerScale::scaled(QuickStepAnswerTimeout)))
        return true;
    LogFormatter(LogLevel::Info).log(Log::Machine)
        << Q_FUNC_INFO << "Communication with AB timeout or invalid answer received";
    return false;
}

void Machine::resetFailurePumpOverload()
{
    if (!m_erogationManager.sendMessagesList(resetSingleFailure(FC::FailurePumpOverload, true)))
        LogFormatter(LogLevel::Error).log(Log::Erogation) << "Failed To send reset FailurePumpOverload TO AB";
    setFailureState(FC::FailurePumpOverload, 0, true);
    // Needed because resetSingleFailure clears the entry without recomputing, and the call before
    // this one then finds it inactive and returns early. Without this line the pump overload would
    // stay in the active lists.
    updateActiveFailures();
}

void Machine::resetMilkSensor()
{
    // On a machine known to have no milk level sensor the failure has no meaning and is cleared.
    // The parameter is sent to the board in either case.
    PhysicalMachine const *physical = physicalMachine();
    if (physical && !physical->hasMilkLevel())
        setFailureState(FC::FailureMilkLevel, 0, true);
    if (!sendVDBParameter(VirtualDB::VdbMilkLevelEnable))
        LogFormatter(LogLevel::Error).log(Log::Failure) << Q_FUNC_INFO << ": the milk level switch was not sent";
}

bool Machine::deleteFailuresHistory()
{
    // The histories in memory are emptied first, whatever the database does afterwards. The result
    // and the logged event describe the deletion in the database.
    for (auto const &entry : m_failures)
        entry.second->clearHistory();
    bool const deleted = m_database.deleteFailuresHistory();
    LogFormatter(LogLevel::Event).logEvent(LogEventModule::MenuParameter).noquote()
        << (deleted ? QCoreApplication::translate("Machine", "delete Failures History")
                    : QCoreApplication::translate("Machine", "delete Failures History Failed"));
    return deleted;
}

void Machine::simulateNotBlockingFailuresAndUpdate()
{
    if (!gCoreEnv || !gCoreEnv->isSimulatingActuatorBoard())
        return;
    LogFormatter(LogLevel::Debug).log(Log::Failure) << Q_FUNC_INFO;
    for (FC::FailureID id : { FC::FailurePump1, FC::FailureGrinder, FC::FailureDoser3, FC::FailureDoser4,
             FC::FailureDoser5, FC::FailureEmptyDoser2, FC::FailureEmptyDoser3 }) {
        // Sets the flags directly and not through setFailureState, so nothing is stored or sent
        // and no failureChangeStatus is emitted. The recomputation below is what makes these
        // failures show.
        if (Failure *entry = failure(id))
            entry->setIsActive(true);
    }
    updateActiveFailures();
}

// True if no active failure blocks, apart from a full solid waste container, which does not
// prevent a check of the boiler. It reads the list made by the last updateActiveFailures, and an
// empty list gives true.
bool Machine::canBeCheckBoilerWithBlockingFailure() const
{
    return std::none_of(m_activeFailuresList.begin(), m_activeFailuresList.end(),
        [](Failure const *item) { return item->isBlocker() && item->id() != FC::FailureWasteSolidFull; });
}

// Decides the next state of the machine by fixed priority: the first condition that holds wins, so
// the order of the checks is the rule. An open door outranks a failure, a failure outranks a due
// cleaning, and heating is considered last. Moving a check changes which state wins when two
// conditions hold together.
int Machine::processPendingActions()
{
    int const initState = m_erogationManager.state();
    bool const heatingFlag = m_espressoBoilerHeating || m_instantBoilerHeating;
    LogFormatter(LogLevel::Debug).log(Log::StateMachine) << Q_FUNC_INFO;
    LogFormatter(LogLevel::Debug).log(Log::StateMachine) << "hasConfiguration" << boolText(loadedConfiguration());
    LogFormatter(LogLevel::Debug).log(Log::StateMachine) << "m_isInMenuPage" << boolText(m_isInMenuPage);
    LogFormatter(LogLevel::Debug).log(Log::StateMachine)
        << "m_isBoilerFilled" << boolText(m_boilerFilled) << " m_waterChecked " << boolText(m_waterChecked);
    LogFormatter(LogLevel::Debug).log(Log::StateMachine) << "m_isDoorOpened" << boolText(m_doorOpened);
    LogFormatter(LogLevel::Debug).log(Log::StateMachine) << "m_bIsOutOfService" << boolText(m_bIsOutOfService);
    LogFormatter(LogLevel::Debug).log(Log::StateMachine)
        << "initializ done" << boolText(initState == ErogationManager::StateInitializationDone)
        << "state = " << initState;
    LogFormatter(LogLevel::Debug).log(Log::StateMachine) << "heating" << boolText(heatingFlag);

    // A failed initialization goes on to the checks below, like a finished one. Otherwise a
    // machine whose board does not start could reach neither its menu nor the out-of-service
    // state.
    if (initState != ErogationManager::StateInitFailed && initState != ErogationManager::StateInitializationDone)
        return StateInit;
    if (m_isInMenuPage)
        return StateTechnicalIntervention;
    if (m_doorOpened) {
        // An open door also sets the menu flag. Closing the door therefore does not end the
        // intervention by itself: the check above keeps returning this state until the flag is
        // cleared.
        m_isInMenuPage = true;
        return StateTechnicalIntervention;
    }
    AbstractErogationProtocol *protocol = erogationProtocol();
    bool const waitingWater = protocol && protocol->waitWaterErrorAnswer();
    if (m_bIsOutOfService && !isErogating()) {
        // Out of service is final if a blocker forbids the boiler check, or if the boiler is
        // filled, the water checked and no answer outstanding. With a full waste container as the
        // only blocker and the boiler not yet filled, the installation check goes on instead.
        if (!canBeCheckBoilerWithBlockingFailure() || (m_boilerFilled && m_waterChecked && !waitingWater))
            return StateOutOfService;
        return StateCheckInstallation;
    }
    if (!m_boilerFilled)
        return StateCheckInstallation;
    if (waitingWater || !m_waterChecked)
        return StateCheckInstallation;
    if (promptEspressoBrewerInitOnBoot() || promptEspressoBrewerInitClosingMenu())
        return StatePromptEspressoBrewerInit;
    if (m_hasCurrentTimeCleaning || m_cleaningRunning)
        return StateCleaning;
    // Tablet cleaning cycles are still due but no rinsing is selected, so the machine asks for the
    // cleaning. A cleaning already running was handled by the check before.
    if (m_tabletCleaningCycles != 0 && m_module == CleaningSettings::RinsingNotValid)
        return StateNeedCleaning;
    // Dispensing keeps the machine out of energy saving, so a beverage in progress is not cut off
    // by a change of the energy mode.
    if (m_energyMode != OnMode && m_energyMode != UndefinedMode && !isErogating())
        return StateEnergySaving;
    if (isErogatingBeverage() || isDispensingSpecialProduct())
        return StateBeverageErogation;
    if (isMachineHeating())
        return StateHeating;
    return StateReady;
}

// Queries.

bool Machine::isInErrorCoffee1() const { return isAnyFailureActive(coffee1Failures()); }

bool Machine::isInErrorCoffee2() const { return isAnyFailureActive(coffee2Failures()); }

bool Machine::isInErrorCoffee3() const { return isAnyFailureActive(coffee3Failures()); }

bool Machine::isInErrorCupCarrier() const { return isFailureActiveConst(FC::FailureCupCarrier); }

bool Machine::isInErrorCupTurret1() const { return isAnyFailureActive(turret1Failures()); }

bool Machine::isInErrorCupTurret2() const { return isAnyFailureActive(turret2Failures()); }

bool Machine::isFailureForTurret1(FC::FailureID id) { return turret1Failures().contains(id); }

bool Machine::isFailureForTurret2(FC::FailureID id) { return turret2Failures().contains(id); }

bool Machine::isACoffeeToGoBlockingFailure(FC::FailureID id) { return coffeeToGoFailures().contains(id); }

bool Machine::isCoffeeToGoMachineBlocked() const { return !isAnyFailureActive(coffeeToGoFailures()); }

bool Machine::isCoffeeToGoMachineEnabled() const { return m_pCoffeeToGoManager && m_pCoffeeToGoManager->isEnabled(); }

bool Machine::isCoffeeToGoMachineActive() const
{
    return m_pCoffeeToGoManager && m_pCoffeeToGoManager->isCoffeeToGoMachineActive();
}

void Machine::configureCoffeeToGoMachine()
{
    Configuration *configuration = loadedConfiguration();
    // gCoreEnv is used here without a check of its own: a configuration that is not null proves
    // that it exists.
    if (!m_pCoffeeToGoManager || !configuration || !gCoreEnv->isCoreModuleEnabled(CoreEnvironment::CoffeeToGoModule))
        return;
    using CoffeeToGoMachine::CoffeeToGoManager;
    using CoffeeToGoMachine::CoffeeToGoSettings;
    CoffeeToGoSettings *settings = configuration->coffeeToGoSettings();
    CoffeeToGoManager *manager = m_pCoffeeToGoManager;
    // This function runs again whenever the communication failure is reset. Qt::UniqueConnection
    // keeps repeated runs from adding further connections, which would call each setter several
    // times per change.
    connect(
        settings, &CoffeeToGoSettings::enabledChanged, manager, &CoffeeToGoManager::setEnabled, Qt::UniqueConnection);
    connect(settings, &CoffeeToGoSettings::openDoorTimeChanged, manager, &CoffeeToGoManager::setOpenDoorTime,
        Qt::UniqueConnection);
    connect(
        settings, &CoffeeToGoSettings::fanTimeChanged, manager, &CoffeeToGoManager::setFanTime, Qt::UniqueConnection);
    connect(settings, &CoffeeToGoSettings::rotationSelectionEnabledChanged, manager,
        &CoffeeToGoManager::setRotationSelectionEnabled, Qt::UniqueConnection);
    connect(settings, &CoffeeToGoSettings::rotationsGroupsChanged, manager, &CoffeeToGoManager::setSpiralsGroups,
        Qt::UniqueConnection);
    // The connections report later changes only, so the current settings are handed over once by
    // hand. This comes before the machine is configured below, which needs the values in place.
    manager->setEnabled(settings->isEnabled());
    manager->setOpenDoorTime(settings->openDoorTime());
    manager->setFanTime(settings->fanTime());
    manager->setRotationSelectionEnabled(settings->rotationSelectionEnabled());
    manager->setSpiralsGroups(settings->spiralsGroups());
    // The machine is disabled before it is configured, so a repeated call starts from the same
    // point as the first. If the settings leave the manager disabled, it stays that way.
    manager->disableCoffeeToGoMachine();
    if (m_pCoffeeToGoManager->isEnabled())
        m_pCoffeeToGoManager->configureCoffeeToGoMachine();
    else
        LogFormatter(LogLevel::Debug).log(Log::CoffeeToGoMachine)
            << Q_FUNC_INFO
            << "Coffee to Go is not configured with CoffeeToGoManager, because the CoffeeToGoManager is not enabled !";
}

bool Machine::isCupDispensingFailure(FC::FailureID id)
{
    if (isFailureForTurret1(id))
        return true;
    PhysicalMachine const *physical = physicalMachine();
    if (!physical)
        return false;
    // A dual cup machine is judged by its second turret and the multicup check is not reached.
    // There a multicup id gives false, while on a machine with just the multicup module it gives
    // true.
    if (physical->hasDualCup())
        return isFailureForTurret2(id);
    if (physical->hasMulticup())
        return AbstractFailureManagerAndConverter::isMulticupFailure(id);
    return false;
}

bool Machine::isDaddFailureActive() const
{
    // Reads the list of the last updateActiveFailures, not the entries. A failure changed with
    // updateNow false appears here after the next recomputation.
    return m_activeFailures.contains(FC::FailureDaddMicroSwitchPositionError)
        || m_activeFailures.contains(FC::FailureDaddBothMicroPressed);
}

bool Machine::isFailureActuatorBoardActive() const
{
    return m_activeFailures.contains(FC::FailureActuatorBoard)
        || m_activeFailures.contains(FC::FailureActuatorBoardWrongVersion);
}

void Machine::checkSingleCupFailuresActivation()
{
    bool const active = isInErrorCupTurret1();
    if (active == m_isAnySingleCupFailureActive)
        return;
    m_isAnySingleCupFailureActive = active;
    emit isAnySingleCupFailureActiveChanged();
}

void Machine::checkMulticupFailuresActivation()
{
    // Runs for the activeChanged signal of each multicup entry. The common flag changes when the
    // first of them becomes active or the last one clears, and the signal goes out at those two
    // points.
    bool const active = std::any_of(
        m_multicupFailures.begin(), m_multicupFailures.end(), [](Failure const *item) { return item->isActive(); });
    if (active == m_isAnyMulticupFailureActive)
        return;
    m_isAnyMulticupFailureActive = active;
    emit isAnyMulticupFailureActiveChanged();
}

bool Machine::manualBoilersInstallationNotFinished() const
{
    return isFailureActiveConst(FC::FailureBoilerEspressoMustBeManuallyInstalled)
        || isFailureActiveConst(FC::FailureBoilerInstantMustBeManuallyInstalled);
}

bool Machine::espressoBoilerShouldManuallyInstalled() const
{
    PhysicalMachine const *physical = physicalMachine();
    if (!physical || !physical->hasEspressoBoiler())
        return false;
    if (!isAnyTankConfigured() && !manualBoilersInstallationNotFinished())
        return false;
    return isFailureActiveConst(FC::FailureBoilerEspressoMustBeManuallyInstalled);
}

bool Machine::instantBoilerShouldManuallyInstalled() const
{
    PhysicalMachine const *physical = physicalMachine();
    if (!physical)
        return false;
    if ((physical->hasInstantBoiler() || physical->hasEspressoBoilerForInstant())
        && (isAnyTankConfigured() || manualBoilersInstallationNotFinished())
        && isFailureActiveConst(FC::FailureBoilerInstantMustBeManuallyInstalled))
        return true;
    // Full instant machines of this model have a second reason: an error in the water circuit
    // counts as an installation still to be done by hand.
    HardwareSettings const *settings = hardwareSettings();
    if (gHardwareEnv && gHardwareEnv->machineModel() == HardwareEnvironment::VeltaMiravel && settings
        && settings->modelSubtype() == HardwareSettings::SubtypeVeltaMiravelFullInstant)
        return isHydraulicCircuitInError();
    return false;
}

// Tells whether an active blocker forbids a test erogation of this kind. It goes through the
// active failures until one of them decides, so failures passed over with "continue" leave the
// decision to the next, and reaching the end means that the test is allowed.
bool Machine::isOutOfServiceforTestRecipe(AbstractErogationProtocol::ErogationType type) const
{
    if (!m_bIsOutOfService)
        return false;
    int const kind = int(type);
    for (FC::FailureID id : m_activeFailures) {
        Failure const *entry = failure(id);
        // Payment failures stop sales but not a test, so they are passed over together with
        // failures that do not block.
        if (!entry || !entry->isBlocker() || id == FC::FailurePaymentInitializationFailed
            || id == FC::FailureCoinMechanism)
            continue;
        switch (kind) {
        case 1:
        case 10:
        case 49:
            return false;
        case 0:
            if (m_module == CleaningSettings::RinsingNotValid)
                continue;
            if (mustCleanFailures().contains(id))
                continue;
            return true;
        case 9:
            // With FailureMustClean and FailureGrinder both blocking, kind 9 skips the first and
            // is refused by the second. With FailureMustClean alone it is allowed.
            if (mustCleanFailures().contains(id))
                continue;
            return true;
        case 30:
            if (id == FC::FailureNeedTabletRinsing)
                continue;
            return true;
        default:
            return true;
        }
    }
    return false;
}

QStringList Machine::activeFailuresStringList() const
{
    QStringList lines;
    for (Failure const *entry : m_activeFailuresList) {
        lines.append(
            entry->lastFailureTime().toString(QStringLiteral("MMM dd, hh:mm")) + QLatin1Char(' ') + entry->name());
    }
    return lines;
}

QStringList Machine::formatFailureEvents(QList<FailureEventExtended> const &events, FailureFormatType type) const
{
    // The line is filled in two steps. The call with four arguments replaces %1 to %4 and leaves
    // %5, which the single-argument call then fills with the colour. The plain pattern has no %5
    // and skips that second step.
    QString const pattern = type != FailureFormatPlain ? QStringLiteral("<font color=\"%5\"> %1 %2 %3 %4 </font>")
                                                       : QStringLiteral("%1 %2 %3 %4");
    QStringList lines;
    for (FailureEventExtended const &event : events) {
        // An event without its failure has no name to show and is left out, so the result can have
        // fewer lines than there are events.
        if (!event.failure)
            continue;
        QString line = pattern.arg(
            QDateTime::fromMSecsSinceEpoch(event.time).toLocalTime().toString(QStringLiteral("dd/MM/yyyy, hh:mm")),
            event.failure->translatedName(), event.failure->detailsStr(event.value),
            event.active ? QCoreApplication::translate("Machine", "ACTIVE")
                         : QCoreApplication::translate("Machine", "SOLVED"));
        if (type != FailureFormatPlain)
            line = line.arg(event.active ? QStringLiteral("red") : QStringLiteral("green"));
        lines.append(line);
    }
    return lines;
}

void Machine::initDaddFailures()
{
    QList<HardwareEnvironment::MachineModel> const models { HardwareEnvironment::Tamber,
        HardwareEnvironment::VeltaMiravel };
    bool const newFenzo = gHardwareEnv && gHardwareEnv->machineModel() == HardwareEnvironment::NewFenzo;
    // A second call finds the three failures already in the table.
    auto add = [this, &models](FC::FailureID id, QString const &name) {
        // Entries that already exist are kept with their state and just get their attributes set
        // again.
        Failure *entry = failure(id) ? failure(id) : addFailure(id, name, false, true);
        entry->appendMachineModel(models);
        // Not shared with the actuator board, so failureResetMessages builds no "value 0" message
        // for these failures.
        entry->setIsSharedWithActuatorBoard(false);
        return entry;
    };
    Failure *position = add(FC::FailureDaddMicroSwitchPositionError, QStringLiteral("Delivery Area Door Device error"));
    if (newFenzo) {
        position->setCanBeResetByUser(true);
        position->setIsSolveByUser(true);
    }
    Failure *both = add(FC::FailureDaddBothMicroPressed, QStringLiteral("DADD micro switches both pressed"));
    // This failure cannot be reset by hand: resetFailures skips it, and it remains until its cause
    // is reported as gone.
    both->setIsResettable(false);
    add(FC::FailureDaddNoCommunication, QStringLiteral("No communication with DADD"));
}

void Machine::initMulticupFailures()
{
    QList<HardwareEnvironment::MachineModel> const models { HardwareEnvironment::VeltaMiravel };
    auto add = [&](FC::FailureID id, QString const &name, QString const &evadts, bool shared) {
        // The index operator creates an empty slot for an id not in the table yet, and the
        // reference lets the new entry be placed directly in it. An existing entry is kept, and
        // the attributes below are set on old and new ones alike.
        auto &slot = m_failures[id];
        if (!slot) {
            // The module error gets a class of its own; the column failures use the common one.
            if (id == FC::FailureMCDModuleError)
                slot = std::make_unique<multicup::ModuleFailure>(id, name, false, true, models);
            else
                slot = std::make_unique<Failure>(id, name, false, true, models);
        }
        Failure *item = slot.get();
        item->setName(name);
        item->setIsBlocker(false);
        item->setResetToStart(true);
        item->setIsResettable(true);
        item->setIsSharedWithActuatorBoard(shared);
        item->setEvadtsName(evadts);
        // Keeps a second initialization from listing an entry twice, just as the unique
        // connections below keep its slots from running twice.
        if (!m_multicupFailures.contains(item))
            m_multicupFailures.append(item);
        connect(item, &Failure::activeChanged, this, &Machine::onFailureActiveChanged, Qt::UniqueConnection);
        connect(item, &Failure::activeChanged, this, &Machine::checkMulticupFailuresActivation, Qt::UniqueConnection);
        connect(item, &Failure::activeChanged, m_pMulticupManager.get(),
            &multicup::MulticupManager::onFailureStatusChanged, Qt::UniqueConnection);
    };
    add(FC::FailureMCDModuleError, QStringLiteral("Multicup module error"), QStringLiteral("MCD"), false);
    // Relies on the ids of the five columns following one another in the enumeration: column 3 is
    // the id of column 1 plus 2 and gets the name EBJ_3. The release failures in the next loop
    // work the same way.
    for (int column = 1; column <= 5; ++column)
        add(static_cast<FC::FailureID>(FC::FailureMCDEmptyCupsC1 + column - 1),
            QStringLiteral("Multicup column %1 is empty").arg(column), QStringLiteral("EBJ_%1").arg(column), true);
    for (int column = 1; column <= 5; ++column)
        add(static_cast<FC::FailureID>(FC::FailureMCDReleaseCupC1 + column - 1),
            QStringLiteral("Multicup column %1 release error").arg(column), QStringLiteral("EBI_%1").arg(column), true);
    // Must come last, because the lambda has set each entry to non-blocking, and the module error
    // now gets the value that fits the machine.
    updateMulticupModuleFailureBlocking();
}

void Machine::updateMulticupModuleFailureBlocking()
{
    Failure *module = failure(FC::FailureMCDModuleError);
    if (!module)
        return;
    bool const slavesEnabled = m_pSlaveMachinesManager && m_pSlaveMachinesManager->isEnabled();
    // The module error blocks if the multicup manager asks for it and nothing else can still
    // serve, meaning neither an active coffee-to-go machine nor enabled slave machines. Only the
    // flag changes here; the out-of-service state follows with the next updateActiveFailures.
    module->setIsBlocker(
        m_pMulticupManager->blockOnMulticupFailure() && !isCoffeeToGoMachineActive() && !slavesEnabled);
}

// Gives failures the names that fit the machine model and its subtype. The result is true even
// when the settings are missing or another board is fitted, and in these cases the names stay as
// they were.
bool Machine::setFailuresName()
{
    HardwareSettings const *settings = hardwareSettings();
    if (!settings) {
        LogFormatter(LogLevel::Error).log(Log::Failure) << Q_FUNC_INFO << "hardwareSettings() is null!";
        return true;
    }
    if (!settings->hasActuatorBoardVeltaMiravelSirko())
        return true;
    auto name = [this](FC::FailureID id, char const *text) {
        setNewFailureString(id, QCoreApplication::translate("Machine", text));
    };
    auto pumps = [&name]() {
        static char const *const texts[] = { "Pump 1 Fault", "Pump 2 Fault", "Pump 3 Fault", "Pump 4 Fault",
            "Pump 5 Fault", "Pump 6 Fault", "Pump 7 Fault" };
        // The seven pump ids must follow one another in the enumeration, as index i is added to
        // the id of the first pump.
        for (int i = 0; i < 7; ++i)
            name(static_cast<FC::FailureID>(FC::FailurePump1 + i), texts[i]);
    };
    auto separateBoilers = [&name]() {
        name(FC::FailureEspressoBoiler, "Boiler for Espresso error");
        name(FC::FailureEspressoTemperatureLow, "Boiler for Espresso is Heating");
        name(FC::FailureInstantBoiler, "Boiler for Instant error");
        name(FC::FailureInstantTemperatureLow, "Boiler for Instant is Heating");
    };
    auto capsules = [&name]() {
        name(FC::FailureDoseRelease3, "Capsule release failure");
        name(FC::FailureNoCoffee3, "Empty capsule failure");
    };
    int const subtype = settings->modelSubtype();
    // Without a hardware environment the model used is one that has no case here, so it falls to
    // the default and just the common name at the end is set.
    switch (gHardwareEnv ? gHardwareEnv->machineModel() : HardwareEnvironment::Hallvik2300) {
    case HardwareEnvironment::Tamber:
        separateBoilers();
        name(FC::FailureDripTrayFull, "Bucket full");
        if (subtype == 5 || subtype == 9)
            pumps();
        if (subtype == 10) {
            name(FC::FailureVolumetricCounter, "Coffee volume beans out of service");
            name(FC::FailureNoCoffee, "Empty coffee beans");
            name(FC::FailureVolumetricCounter2, "Instant volumetric out of service");
            name(FC::FailureNoCups7ozCheck, "Cup1 columns are rotating");
            capsules();
        }
        break;
    case HardwareEnvironment::NewFenzo:
        if (subtype == 11 || subtype == 15 || subtype == 12) {
            if (subtype == 12) {
                name(FC::FailureEspressoGroup2, "Espresso unit");
                capsules();
            }
            name(FC::FailureEspressoBoiler, "Boiler error");
            name(FC::FailureEspressoTemperatureLow, "Boiler is Heating");
        } else if (subtype == 13) {
            name(FC::FailureInstantBoiler, "Boiler error");
            name(FC::FailureInstantTemperatureLow, "Boiler is Heating");
            name(FC::FailureAirbreakCdv, "Boiler level");
            name(FC::FailureAirbreakTimeOut, "Boiler Filling Timeout");
        }
        break;
    case HardwareEnvironment::VeltaMiravel:
        name(FC::FailureCupCarrier, "Movable Nozzle");
        name(FC::FailureDripTrayFull, "Bucket full");
        if (subtype == 2 || subtype == 14) {
            name(FC::FailureEspressoBoiler, "Boiler error");
            name(FC::FailureEspressoTemperatureLow, "Boiler is Heating");
        } else if (subtype == 3 || subtype == 7) {
            separateBoilers();
        } else if (subtype == 6) {
            capsules();
            separateBoilers();
        } else if (subtype == 8) {
            name(FC::FailureInstantBoiler, "Boiler error");
            name(FC::FailureInstantTemperatureLow, "Boiler is Heating");
            pumps();
            name(FC::FailureAirbreakCdv, "Boiler level");
            name(FC::FailureAirbreakTimeOut, "Boiler Filling Timeout");
        }
        break;
    default:
        break;
    }
    name(FC::FailureAirbreakLeak, "Water Error");
    return true;
}

void Machine::setNewFailureString(FC::FailureID id, QString const &name)
{
    // An id without an entry is ignored, so the naming tables may list failures that this machine
    // does not have.
    if (Failure *entry = failure(id))
        entry->setName(name);
}

bool Machine::setCanistersFailureName()
{
    PhysicalMachine const *physical = physicalMachine();
    if (!physical)
        return false;
    QList<Canister *> canisters = physical->canisters();
    // Sorts a local copy by database id, so the order in the physical machine is untouched. When
    // two canisters lead to the same failure, the one with the higher id names it, and the result
    // does not depend on the order in which they were loaded.
    std::stable_sort(
        canisters.begin(), canisters.end(), [](Canister const *a, Canister const *b) { return a->dbId() < b->dbId(); });
    for (Canister const *canister : qAsConst(canisters)) {
        QString const name
            = QCoreApplication::translate("Canister", canister->name().toUtf8().constData(), "$User:Canisters");
        InputsOutputs::InputsOutputsUUID const output = canister->physicalOutput();
        FC::FailureID const motor = m_pFailureConverter->convertIOfailure(output);
        FC::FailureID const empty = m_pFailureConverter->convertEmptyfailure(output);
        FC::FailureID const warning = m_pFailureConverter->convertWarningEmptyfailure(output);
        // FailureMaxUUID means that the output has no failure of that kind. A canister named
        // "Milk" with all three gets "Doser Milk Fault", "Empty Doser Milk" and "Warning Canister
        // Milk is under threshold", before translation.
        if (motor != FC::FailureMaxUUID)
            setNewFailureString(motor, QCoreApplication::translate("Machine", "Doser %1 Fault").arg(name));
        if (empty != FC::FailureMaxUUID)
            setNewFailureString(empty, QCoreApplication::translate("Machine", "Empty Doser %1").arg(name));
        if (warning != FC::FailureMaxUUID)
            setNewFailureString(
                warning, QCoreApplication::translate("Machine", "Warning Canister %1 is under threshold").arg(name));
    }
    return true;
}
