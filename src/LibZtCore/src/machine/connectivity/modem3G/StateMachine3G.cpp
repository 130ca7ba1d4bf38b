/*
 * Turns the signals of an AbstractModemManager into states of the modem. onSignal checks the
 * sender, the configuration and the operating system, then maps the signal to a target state: with
 * an idle modem it enters that state at once, with a busy one it stores the request in
 * m_pendingAction. The manager's executeNextAction signal later leads to the method of the same
 * name, which enters the stored state and empties the slot.
 */
#include "machine/connectivity/modem3G/StateMachine3G.h"

#include "HardwareEnvironment.h"
#include "LogFormatter.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/connectivity/modem3G/AbstractModemManager.h"

StateMachine3G::StateMachine3G(QObject *parent)
    : StateMachine(parent)
{
}

QString StateMachine3G::stateToString(int state) const
{
    switch (state) {
    case sm3gDisabled:
        return QStringLiteral("sm3gDisabled");
    case sm3gEnabled:
        return QStringLiteral("sm3gEnabled");
    case sm3gModemIsResetting:
        return QStringLiteral("sm3gModemIsResetting");
    case sm3gApplyingSettings:
        return QStringLiteral("sm3gApplyingSettings");
    case sm3gStartInternetConnection:
        return QStringLiteral("sm3gStartInternetConnection");
    case sm3gCheckConnection:
        return QStringLiteral("sm3gCheckConnection");
    default:
        return StateMachine::stateToString(state);
    }
}

void StateMachine3G::onSignal(QObject const *sender, QMetaMethod const &method, bool duringTransition)
{
    Q_UNUSED(duringTransition)
    QString const signalName = QString::fromLatin1(method.name());
    LogFormatter(LogLevel::Debug).log(Log::StateMachine)
        << Q_FUNC_INFO << "current state:" << m_state << stateToString(m_state);
    LogFormatter(LogLevel::Debug).log(Log::StateMachine)
        << Q_FUNC_INFO << "received signal:" << (sender ? sender->metaObject()->className() : "none") << signalName;

    // The cast gives null for a null sender as well as for an object of another class, so both are
    // dropped here.
    auto const *manager = qobject_cast<AbstractModemManager const *>(sender);
    if (!manager) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO
            << QStringLiteral("Ignoring signal %1 in state %2 : sender is not a modem manager")
                   .arg(signalName, stateToString(m_state));
        return;
    }
    // Must stay ahead of the operating system test, which uses gCoreEnv without checking it again.
    if (!gCoreEnv || !gCoreEnv->configuration()) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO
            << QStringLiteral("Ignoring signal %1 in state %2 : configuration not ready")
                   .arg(signalName, stateToString(m_state));
        return;
    }
    if (gCoreEnv->operatingSystem() != HardwareEnvironment::Linux) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO
            << QStringLiteral("Ignoring signal %1 in state %2 : OS different tahn Linux are not supported")
                   .arg(signalName, stateToString(m_state));
        return;
    }

    // Both flags are read once, before a state change, so the whole decision rests on the modem's
    // condition when the signal arrived.
    bool const busy = manager->isModemBusy();
    bool const enabled = manager->isModemEnabled();
    // Busy: remember the request; idle: go to its state.
    auto request = [this, busy](int pending, int state, bool force) {
        // The force flag counts only on the idle path. The slot keeps just the action, and
        // executeNextAction chooses the flag again for each case.
        if (busy)
            m_pendingAction = pending;
        else
            setState(state, force);
    };

    // Reset, start, stop and settings requests are dropped when their state is already current,
    // even while busy, so a repeat is not queued.
    if (isSignal(method, &AbstractModemManager::resetModemRequest)) {
        if (m_state != sm3gModemIsResetting)
            request(PendingResetModem, sm3gModemIsResetting, false);
    } else if (isSignal(method, &AbstractModemManager::checkConnectionRequest)) {
        if (enabled && m_state != sm3gModemIsResetting)
            request(PendingCheckConnection, sm3gCheckConnection, true);
    } else if (isSignal(method, &AbstractModemManager::checkSimRequest)) {
        if (enabled)
            request(PendingCheckSim, sm3gEnabled, true);
    } else if (isSignal(method, &AbstractModemManager::startInternetConnectionRequest)) {
        if (m_state != sm3gStartInternetConnection)
            request(PendingStartInternetConnection, sm3gStartInternetConnection, false);
    } else if (isSignal(method, &AbstractModemManager::stopInternetConnectionRequest)) {
        if (m_state != sm3gDisabled)
            request(PendingStopInternetConnection, sm3gDisabled, false);
    } else if (isSignal(method, &AbstractModemManager::modemSettingsChanged)) {
        if (m_state != sm3gApplyingSettings)
            request(PendingApplySettings, sm3gApplyingSettings, false);
    } else if (isSignal(method, &AbstractModemManager::executeNextAction)) {
        // A modem that is busy again keeps its stored action until the next such signal.
        if (!busy)
            executeNextAction(enabled);
    }
}

void StateMachine3G::executeNextAction(bool enabled)
{
    switch (m_pendingAction) {
    case NoPendingAction:
        // Without this step the state would stay sm3gModemIsResetting after a reset with nothing
        // stored, and further reset requests would be dropped as repeats.
        if (m_state == sm3gModemIsResetting)
            setState(enabled ? sm3gStartInternetConnection : sm3gDisabled, false);
        break;
    // Forced like the requests themselves: a check asked while the same check ran runs again, so the
    // supervision goes on.
    case PendingCheckConnection:
        setState(sm3gCheckConnection, true);
        break;
    case PendingCheckSim:
        setState(sm3gEnabled, true);
        break;
    case PendingStartInternetConnection:
        setState(sm3gStartInternetConnection, false);
        break;
    case PendingStopInternetConnection:
        setState(sm3gDisabled, false);
        break;
    case PendingApplySettings:
        setState(sm3gApplyingSettings, false);
        break;
    case PendingResetModem:
        setState(sm3gModemIsResetting, false);
        break;
    default:
        break;
    }
    // Emptied so that an action runs once. After a stored reset, for example, the next call finds
    // NoPendingAction, unless a new request came in, and moves on from the resetting state.
    m_pendingAction = NoPendingAction;
}
