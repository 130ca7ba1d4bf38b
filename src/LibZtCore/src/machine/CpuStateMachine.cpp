/*
 * Translates signals from the machine, the erogation manager and the local database into operating
 * states. Some signals name the state themselves, while the others go through waitTime(), which
 * asks the installed callback and enters its answer. onSignal() deals first with signals handled
 * before the switch on the state, then with those that count only in particular states.
 */
#include "machine/CpuStateMachine.h"

#include "erogation/AbstractLocalVirtualDatabase.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"

#include "Log.h"
#include "LogFormatter.h"
#include "TimerScale.h"

#include <QMetaEnum>
#include <QTimer>

CpuStateMachine::CpuStateMachine(QObject *parent)
    : StateMachine(parent)
{
}

// Values without a State key fall back to the base class's text.
QString CpuStateMachine::stateToString(int state) const
{
    if (char const *name = QMetaEnum::fromType<State>().valueToKey(state))
        return QString::fromLatin1(name);
    return StateMachine::stateToString(state);
}

void CpuStateMachine::waitTime()
{
    if (!m_pendingActions)
        return;
    // During a transition the answer goes to setState() even when it equals state().
    int const next = m_pendingActions();
    // Asking for the current state again changes nothing.
    if (next != state() || inTransition())
        setState(next);
}

void CpuStateMachine::onSignal(QObject const *sender, QMetaMethod const &signal, bool)
{
    LogFormatter(LogLevel::Debug).log(Log::StateMachine) << Q_FUNC_INFO << "Trigger: " << signal.name();
    // The generic parameter lets one helper compare signals of different classes.
    auto const is = [&signal](auto method) { return isSignal(signal, method); };
    using LocalDatabase = AbstractLocalVirtualDatabase;

    if (is(&Machine::noConfigurationLoad)) {
        setState(StateTechnicalIntervention);
        return;
    }
    if (is(&ErogationManager::initializationFailed)) {
        waitTime();
        return;
    }
    if (is(&ErogationManager::commWithABStarted)) {
        setState(StateInit);
        return;
    }
    // Only a beverage erogation ends here, and it goes to StateReady without asking the callback;
    // in other states the signal is consumed without effect.
    if (is(&Machine::screensaverExited)) {
        if (state() == StateBeverageErogation)
            setState(StateReady);
        return;
    }
    if (is(&Machine::technicalInterventionStarted)) {
        waitTime();
        return;
    }
    // A state entry reported without a sender is ignored.
    if (is(&ErogationManager::stateEnter)) {
        if (sender)
            waitTime();
        return;
    }
    if (is(&LocalDatabase::phaseCheckBoiler) || is(&LocalDatabase::phaseReady) || is(&LocalDatabase::phaseHeating)
        || is(&Machine::erogationStarted) || is(&Machine::erogationDoneCupRemoved) || is(&Machine::outOfOrderOn)
        || is(&Machine::isBoilerFilledChanged) || is(&Machine::espressoBrewerInitPromptedChanged)
        || is(&Machine::emptyWaterWaitingAnswerChanged) || is(&Machine::allErogationDone)) {
        waitTime();
        return;
    }

    switch (state()) {
    case StateOutOfService:
        if (is(&Machine::outOfOrderOff))
            waitTime();
        break;
    case StateCheckInstallation:
        if (is(&LocalDatabase::startBoilersAutomaticInstallationPhase))
            setState(StateInstalling);
        break;
    // Energy saving can start only from here; StateNeedCleaning accepts just the start of a
    // cleaning.
    case StateReady:
        if (is(&Machine::energySavingStarted))
            setState(StateEnergySaving);
        else if (is(&Machine::automaticCleaningStarted))
            setState(StateCleaning);
        break;
    case StateNeedCleaning:
        if (is(&Machine::automaticCleaningStarted))
            setState(StateCleaning);
        break;
    case StateCleaning:
        if (is(&Machine::automaticCleaningFinished))
            waitTime();
        break;
    // Leaving this state does not cancel the delayed call, which asks for whatever answer holds
    // when it runs. Passing this as context drops the call if the object is destroyed first.
    case StateEnergySaving:
        // The board is told nothing at this moment; the next state is asked once the boilers had time to start.
        if (is(&Machine::energySavingFinished))
            QTimer::singleShot(TimerScale::scaled(EnergySavingEndDelay), this, &CpuStateMachine::waitTime);
        break;
    case StateTechnicalIntervention:
        if (is(&Machine::outOfOrderOff) || is(&Machine::technicalInterventionFinished))
            waitTime();
        break;
    default:
        break;
    }
}
