#include "StateMachine.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QTimer>

StateMachine::StateMachine(QObject *parent)
    : QObject(parent)
{
}

StateMachine::StateMachine(int initialState, QObject *parent)
    : QObject(parent)
{
    setInitialState(initialState);
}

StateMachine::~StateMachine() = default;

bool StateMachine::setInitialState(int state)
{
    if (m_state == InvalidState && !m_inTransition)
        return setState(state, false);
    LogFormatter(LogLevel::Error).log(Log::StateMachine) << Q_FUNC_INFO << ": State machine already in use";
    return false;
}

bool StateMachine::setState(int state, bool force)
{
    if (!force && state == m_state) {
        LogFormatter(LogLevel::Warning).log(Log::StateMachine)
            << Q_FUNC_INFO << "state not set to " << stateToString(state)
            << ", because State is already = " << stateToString(m_state);
        return false;
    }
    if (m_inTransition) {
        LogFormatter(LogLevel::Error).log(Log::StateMachine)
            << Q_FUNC_INFO << "state not set to" << stateToString(state) << ", because State is already changing from "
            << stateToString(m_previousState) << " to " << stateToString(m_nextState);
        return false;
    }
    // The reserved values are never entered: a transition to them would never complete.
    if (state < 0) {
        LogFormatter(LogLevel::Error).log(Log::StateMachine)
            << Q_FUNC_INFO << ": state not set to" << stateToString(state) << ", reserved state value";
        return false;
    }

    m_nextState = state;
    m_previousState = m_state;
    m_state = TransitionState;
    m_inTransition = true;
    m_pendingReceptions.clear();
    m_currentSignal = QMetaMethod();
    emit stateExit();
    QTimer::singleShot(0, this, &StateMachine::goToNextState);
    return true;
}

bool StateMachine::setStateAgain() { return setState(m_state, true); }

bool StateMachine::connect(QObject const *sender, char const *signal)
{
    if (!sender)
        return false;
    QObject::connect(sender, signal, this, SLOT(handleSignal()), Qt::AutoConnection);
    return true;
}

QString StateMachine::stateToString(int state) const
{
    switch (state) {
    case TransitionState:
        return QStringLiteral("Transition");
    case InvalidState:
        return QStringLiteral("InvalidState");
    default:
        return QStringLiteral("Undefined (%1)").arg(state);
    }
}

void StateMachine::onSignal(QObject const *, QMetaMethod const &, bool) { }

void StateMachine::goToNextState()
{
    if (!m_inTransition || m_nextState == InvalidState)
        return;
    m_state = m_nextState;
    m_inTransition = false;
    m_nextState = InvalidState;
    LogFormatter(LogLevel::Debug).log(Log::StateMachine)
        << Q_FUNC_INFO << ": State changed from " << stateToString(m_previousState) << " to " << stateToString(m_state);
    // A handler (of the entry or of a queued signal) that begins another transition leaves the signals still
    // queued to the next state, ahead of those arriving meanwhile: the CPU state machine's first states chain that
    // way while the start-up raises its failures.
    QList<SignalReception> queued;
    queued.swap(m_pendingReceptions);
    emit stateEnter();
    while (!queued.isEmpty() && !m_inTransition)
        handleSignal(queued.takeFirst());
    queued.append(m_pendingReceptions);
    m_pendingReceptions.swap(queued);
}

void StateMachine::handleSignal()
{
    QObject *const emitter = sender();
    if (!emitter) {
        LogFormatter(LogLevel::Error).log(Log::StateMachine) << Q_FUNC_INFO << ": Method called with no sender";
        return;
    }
    QMetaMethod const method = emitter->metaObject()->method(senderSignalIndex());
    LogFormatter(LogLevel::Debug).log(Log::StateMachine) << Q_FUNC_INFO << ": Received signal" << method.name();
    if (m_inTransition) {
        LogFormatter(LogLevel::Debug).log(Log::StateMachine)
            << Q_FUNC_INFO << ": signal" << method.name()
            << "received during transition. Reception will occur at beginning of next state";
        m_pendingReceptions.append({ emitter, method, true });
        return;
    }
    handleSignal({ emitter, method, false });
}

void StateMachine::handleSignal(SignalReception const &reception)
{
    LogFormatter(LogLevel::Debug).log(Log::StateMachine)
        << Q_FUNC_INFO << ": Processing signal" << reception.method.name();
    m_currentSignal = reception.method;
    onSignal(reception.sender.data(), reception.method, reception.duringTransition);
}
