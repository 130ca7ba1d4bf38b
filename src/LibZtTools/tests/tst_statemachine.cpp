/*
 * Checks how StateMachine changes state, refuses requests and handles signals that arrive in
 * between. A state change has two halves: setState leaves the old state at once, and the new one
 * is entered only when the event loop runs. Most tests therefore call settle() after a change, and
 * whatever they emit before that falls into the transition. TestMachine records each reception in
 * the order of delivery and can react to it, which lets the tests start new transitions from
 * inside a handler.
 */
#include "StateMachine.h"

#include "LogTestHelpers.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <functional>

namespace {

class Emitter : public QObject
{
    Q_OBJECT
signals:
    void ping();
    void pong();
    void value(int number);

public:
    // Has the same shape as a signal but is none, so its pointer compiles in isSignal() and must
    // be rejected at run time.
    void notASignal() { }
};

struct Received
{
    // Not owned, and null when the sender was destroyed before a queued reception was delivered.
    QObject const *sender;
    QByteArray name;
    // True when the signal was emitted during a transition and held back until the next state was
    // entered.
    bool duringTransition;
};

// Makes the protected parts of the base observable: the delivered signals, the current signal and
// a hook that runs inside the handler.
class TestMachine : public StateMachine
{
    Q_OBJECT
public:
    // The values start at 0 because the base class uses -1 for InvalidState and -2 for
    // TransitionState.
    enum State
    {
        StateIdle = 0,
        StateReady = 1,
        StateBusy = 2
    };

    using StateMachine::StateMachine;

    QString stateToString(int state) const override
    {
        switch (state) {
        case StateIdle:
            return QStringLiteral("StateIdle");
        case StateReady:
            return QStringLiteral("StateReady");
        case StateBusy:
            return QStringLiteral("StateBusy");
        default:
            // The base must still name its own markers and unknown numbers, so values not listed
            // here are passed on.
            return StateMachine::stateToString(state);
        }
    }

    // Stays at the last delivered signal after the handler has returned, and is invalid once a new
    // transition has begun.
    QMetaMethod currentSignal() const { return m_currentSignal; }

    QList<Received> received;
    // Optional. It runs while a signal is being delivered, so it may change the state or emit
    // further signals.
    std::function<void(QMetaMethod const &)> reaction;

protected:
    void onSignal(QObject const *sender, QMetaMethod const &method, bool duringTransition) override
    {
        // Recorded before the reaction runs, so the list keeps the delivery order even if the
        // reaction causes another reception.
        received.append({ sender, method.name(), duringTransition });
        // Calling an empty std::function would throw, and most tests set no reaction.
        if (reaction)
            reaction(m_currentSignal);
    }
};

QStringList names(QList<Received> const &received)
{
    QStringList result;
    // A star marks a reception that was held back, so { "ping", "pong*" } means that only pong was
    // emitted during a transition.
    for (Received const &r : received)
        result.append(QString::fromLatin1(r.name) + (r.duringTransition ? "*" : ""));
    return result;
}

// Runs the event loop until the machine has entered a state.
bool settle(StateMachine &machine)
{
    // Returns at once if no transition is running, and false if one has not ended after ten
    // seconds, so callers wrap it in QVERIFY.
    return QTest::qWaitFor([&machine] { return !machine.inTransition(); }, 10000);
}

} // namespace

class TestStateMachine : public QObject
{
    Q_OBJECT

private slots:
    void stateNames_data();
    void stateNames();
    void initialState();
    void sameStateAndAgain();
    void requestDuringTransition();
    void reservedTargets();
    void immediateAndQueuedReceptions();
    void enterHandledBeforeQueue();
    void queuedReceptionStartsTransition();
    void enterHandlerTransitionKeepsQueue();
    void destroyedSenderDeliveredAsNull();
    void crossThreadSignal();
    void connectResults();
    void isSignal();
    void slotWithoutSender();
};

void TestStateMachine::stateNames_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("name");
    QTest::newRow("transition") << -2 << "Transition";
    QTest::newRow("invalid") << -1 << "InvalidState";
    // Numbers without a name, positive or negative, are shown in parentheses so that they can
    // still be told apart in a log.
    QTest::newRow("undefined") << 42 << "Undefined (42)";
    QTest::newRow("negative") << -5 << "Undefined (-5)";
}

void TestStateMachine::stateNames()
{
    QFETCH(int, state);
    QFETCH(QString, name);
    StateMachine base;
    QCOMPARE(base.stateToString(state), name);
    TestMachine derived;
    // The override must not hide the names the base gives to these values.
    QCOMPARE(derived.stateToString(state), name);
    QCOMPARE(derived.stateToString(TestMachine::StateReady), QStringLiteral("StateReady"));
}

void TestStateMachine::initialState()
{
    LogLineCatcher catcher;
    // Passing a state to the constructor starts the first transition but does not finish it, so
    // state() still gives the marker and there is no valid previous state.
    TestMachine machine(TestMachine::StateReady);
    QSignalSpy enter(&machine, &StateMachine::stateEnter);
    QCOMPARE(machine.state(), int(StateMachine::TransitionState));
    QCOMPARE(machine.previousState(), int(StateMachine::InvalidState));

    QVERIFY(!machine.setInitialState(TestMachine::StateIdle)); // first transition still running
    QTRY_COMPARE(enter.count(), 1);
    QCOMPARE(machine.state(), int(TestMachine::StateReady));
    QCOMPARE(machine.nextState(), int(StateMachine::InvalidState));
    // Now the first state has been entered, and the call is still refused: an initial state can be
    // set only once.
    QVERIFY(!machine.setInitialState(TestMachine::StateIdle));
    QCOMPARE(machine.state(), int(TestMachine::StateReady));

    QStringList const debug = caughtMessages(catcher, LogLevel::Debug);
    // Only the real change from InvalidState to StateReady is logged as one; the two refused calls
    // add nothing here.
    QCOMPARE(debug.size(), 1);
    QVERIFY(debug.first().startsWith("void StateMachine::goToNextState()"));
    QVERIFY(debug.first().contains(": State changed from  \"InvalidState\"  to  \"StateReady\""));
    QStringList const errors = caughtMessages(catcher, LogLevel::Error);
    // Each refused call logged one error. Index 1 is the call made after the state had been
    // entered.
    QCOMPARE(errors.size(), 2);
    QVERIFY(errors.at(1).startsWith("bool StateMachine::setInitialState(int) : State machine already in use"));

    // A machine built without a state waits for setInitialState(). The base class works without a
    // subclass, and the number 3 needs no name.
    StateMachine idle;
    QVERIFY(idle.setInitialState(3));
    QVERIFY(settle(idle));
    QCOMPARE(idle.state(), 3);
}

void TestStateMachine::sameStateAndAgain()
{
    TestMachine machine(TestMachine::StateBusy);
    // The first state has to be entered before the spies exist, or its stateEnter would be counted
    // too.
    QVERIFY(settle(machine));
    QSignalSpy exit(&machine, &StateMachine::stateExit);
    QSignalSpy enter(&machine, &StateMachine::stateEnter);
    LogLineCatcher catcher;

    // A request for the current state is refused with a warning and emits no stateExit.
    QVERIFY(!machine.setState(TestMachine::StateBusy));
    QStringList const warnings = caughtMessages(catcher, LogLevel::Warning);
    QCOMPARE(warnings.size(), 1);
    QVERIFY(warnings.first().contains("state not set to  \"StateBusy\" , because State is already =  \"StateBusy\""));
    QCOMPARE(exit.count(), 0);

    // This call does leave and re-enter the same state. stateExit comes inside the call, while
    // stateEnter needs the event loop, so the counts are 1 and 0 right after it.
    QVERIFY(machine.setStateAgain());
    QCOMPARE(exit.count(), 1);
    QCOMPARE(enter.count(), 0);
    QCOMPARE(machine.previousState(), int(TestMachine::StateBusy));
    QTRY_COMPARE(enter.count(), 1);
    QCOMPARE(machine.state(), int(TestMachine::StateBusy));
    QVERIFY(caughtMessages(catcher, LogLevel::Debug)
                .join('\n')
                .contains(QStringLiteral("State changed from  \"StateBusy\"  to  \"StateBusy\"")));
}

void TestStateMachine::requestDuringTransition()
{
    TestMachine machine(TestMachine::StateIdle);
    QVERIFY(settle(machine));
    LogLineCatcher catcher;
    QVERIFY(machine.setState(TestMachine::StateReady));
    // A second request neither replaces nor follows the running one. The machine ends in
    // StateReady, as first asked.
    QVERIFY(!machine.setState(TestMachine::StateBusy));
    QStringList const errors = caughtMessages(catcher, LogLevel::Error);
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors.first().contains(
        "state not set to \"StateBusy\" , because State is already changing from  \"StateIdle\"  to  \"StateReady\""));
    // A non-forced request for the marker value is refused as the current state.
    QVERIFY(!machine.setState(StateMachine::TransitionState));
    // This refusal is logged as a warning, like a repeated state, and not as the error that the
    // request for StateBusy caused.
    QCOMPARE(caughtMessages(catcher, LogLevel::Warning).size(), 1);

    QVERIFY(settle(machine));
    QCOMPARE(machine.state(), int(TestMachine::StateReady));
}

void TestStateMachine::reservedTargets()
{
    TestMachine machine(TestMachine::StateIdle);
    QVERIFY(settle(machine));
    QSignalSpy exit(&machine, &StateMachine::stateExit);
    // Neither marker can be a target, and for TransitionState not even the forcing second argument
    // helps. Both are refused before the current state is left.
    QVERIFY(!machine.setState(StateMachine::InvalidState));
    QVERIFY(!machine.setState(StateMachine::TransitionState, true));
    QCOMPARE(exit.count(), 0);
    QCOMPARE(machine.state(), int(TestMachine::StateIdle));
}

void TestStateMachine::immediateAndQueuedReceptions()
{
    TestMachine machine(TestMachine::StateIdle);
    Emitter emitter;
    // Only the signal is named, since the machine routes it to its own handler. Connecting is
    // allowed while the first transition is still running.
    QVERIFY(machine.connect(&emitter, SIGNAL(ping())));
    QVERIFY(machine.connect(&emitter, SIGNAL(pong())));
    QVERIFY(machine.connect(&emitter, SIGNAL(value(int))));
    QVERIFY(settle(machine));

    // In a settled state the handler runs inside the emit, so the result can be checked without
    // the event loop.
    emit emitter.ping();
    QCOMPARE(names(machine.received), QStringList { "ping" });
    QCOMPARE(machine.received.first().sender, &emitter);
    QVERIFY(StateMachine::isSignal(machine.currentSignal(), &Emitter::ping));

    LogLineCatcher catcher;
    QVERIFY(machine.setState(TestMachine::StateReady));
    // Starting a transition clears the current signal, so code running in between cannot mistake
    // the old one for new.
    QVERIFY(!machine.currentSignal().isValid());
    emit emitter.pong();
    emit emitter.value(7);
    emit emitter.pong();
    // Still only the ping from before: the three emissions wait for the next state.
    QCOMPARE(machine.received.size(), 1);
    QVERIFY(caughtMessages(catcher, LogLevel::Debug)
                .join('\n')
                .contains(QStringLiteral("signal \"pong\" received during transition. Reception will occur at "
                                         "beginning of next state")));

    QVERIFY(settle(machine));
    // The queue keeps the order and the duplicates, so pong is delivered twice.
    QCOMPARE(names(machine.received), (QStringList { "ping", "pong*", "value*", "pong*" }));
    QVERIFY(StateMachine::isSignal(machine.currentSignal(), &Emitter::pong));
}

void TestStateMachine::enterHandledBeforeQueue()
{
    TestMachine machine(TestMachine::StateIdle);
    Emitter emitter;
    machine.connect(&emitter, SIGNAL(ping()));
    // The machine listens to its own stateEnter, so entering a state reaches onSignal() like any
    // other signal.
    machine.connect(&machine, SIGNAL(stateEnter()));
    QVERIFY(settle(machine));
    // The connection was made before the first state was entered, so that entry is already in the
    // list and has to go.
    machine.received.clear();

    machine.setState(TestMachine::StateBusy);
    emit emitter.ping();
    QVERIFY(settle(machine));
    // stateEnter has no star because it is emitted when the transition is over. It comes first, so
    // a state can set itself up before it sees older signals.
    QCOMPARE(names(machine.received), (QStringList { "stateEnter", "ping*" }));
}

void TestStateMachine::queuedReceptionStartsTransition()
{
    TestMachine machine(TestMachine::StateIdle);
    Emitter emitter;
    machine.connect(&emitter, SIGNAL(ping()));
    machine.connect(&emitter, SIGNAL(pong()));
    QVERIFY(settle(machine));
    // Starts a new transition from the middle of the queue: the first pong is delivered in
    // StateReady, then ping leaves that state with two receptions still waiting.
    machine.reaction = [&machine](QMetaMethod const &signal) {
        if (StateMachine::isSignal(signal, &Emitter::ping))
            machine.setState(TestMachine::StateBusy);
    };

    machine.setState(TestMachine::StateReady);
    emit emitter.pong();
    emit emitter.ping();
    emit emitter.pong();
    emit emitter.pong();
    QTRY_COMPARE(machine.state(), int(TestMachine::StateBusy));
    QVERIFY(settle(machine));
    // The receptions behind the one that began the transition are delivered in the next state.
    QCOMPARE(names(machine.received), (QStringList { "pong*", "ping*", "pong*", "pong*" }));
    QCOMPARE(machine.previousState(), int(TestMachine::StateReady));
}

void TestStateMachine::enterHandlerTransitionKeepsQueue()
{
    TestMachine machine(TestMachine::StateIdle);
    Emitter emitter;
    machine.connect(&emitter, SIGNAL(ping()));
    machine.connect(&emitter, SIGNAL(pong()));
    machine.connect(&machine, SIGNAL(stateEnter()));
    QVERIFY(settle(machine));
    machine.received.clear();
    // Entering the ready state goes on to the busy one at once, as a chain of start-up states does.
    machine.reaction = [&machine, &emitter](QMetaMethod const &signal) {
        // The state check matters: entering StateBusy emits stateEnter as well, and without it the
        // reaction would ask for StateBusy again and emit a second pong.
        if (StateMachine::isSignal(signal, &StateMachine::stateEnter) && machine.state() == TestMachine::StateReady) {
            machine.setState(TestMachine::StateBusy);
            emit emitter.pong();
        }
    };

    machine.setState(TestMachine::StateReady);
    emit emitter.ping();
    QTRY_COMPARE(machine.state(), int(TestMachine::StateBusy));
    QVERIFY(settle(machine));
    // Ping was emitted first but waits through both transitions, as StateReady is left before the
    // queue is reached. Pong joins behind it, and both arrive in StateBusy.
    QCOMPARE(names(machine.received), (QStringList { "stateEnter", "stateEnter", "ping*", "pong*" }));
    QCOMPARE(machine.previousState(), int(TestMachine::StateReady));
}

void TestStateMachine::destroyedSenderDeliveredAsNull()
{
    TestMachine machine(TestMachine::StateIdle);
    QVERIFY(settle(machine));
    // Created on the heap so that it can be deleted after the emit and before the delivery.
    auto *emitter = new Emitter;
    machine.connect(emitter, SIGNAL(ping()));
    machine.setState(TestMachine::StateReady);
    emit emitter->ping();
    delete emitter;
    QVERIFY(settle(machine));
    QCOMPARE(machine.received.size(), 1);
    // The reception is not lost with its sender. The pointer becomes null instead of dangling, and
    // the signal's name is still known.
    QCOMPARE(machine.received.first().sender, nullptr);
    QCOMPARE(machine.received.first().name, QByteArray("ping"));
}

void TestStateMachine::crossThreadSignal()
{
    TestMachine machine(TestMachine::StateIdle);
    QVERIFY(settle(machine));
    QThread thread;
    Emitter emitter;
    // The emitter must move while it still belongs to this thread, because a QObject can only be
    // pushed from its own thread.
    emitter.moveToThread(&thread);
    machine.connect(&emitter, SIGNAL(value(int)));
    thread.start();
    // The lambda runs in the emitter's thread once that thread handles events, so the signal
    // really comes from outside the machine's thread.
    QMetaObject::invokeMethod(&emitter, [&emitter] { emit emitter.value(1); });
    // The macro runs this thread's event loop while it waits, which a reception queued across
    // threads depends on.
    QTRY_COMPARE(machine.received.size(), 1);
    QCOMPARE(machine.received.first().sender, &emitter);
    // Destroying a QThread that is still running aborts the program, so it has to end before the
    // locals go out of scope.
    thread.quit();
    QVERIFY(thread.wait(10000));
}

void TestStateMachine::connectResults()
{
    TestMachine machine;
    // False is returned for a null sender. With a sender present the result is true even for a
    // signal that does not exist, and then only Qt's own warning tells of it.
    QVERIFY(!machine.connect(nullptr, SIGNAL(ping())));
    Emitter emitter;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("QObject::connect: No such signal .*missing\\(\\)"));
    QVERIFY(machine.connect(&emitter, SIGNAL(missing())));
}

void TestStateMachine::isSignal()
{
    QMetaMethod const ping = QMetaMethod::fromSignal(&Emitter::ping);
    QVERIFY(StateMachine::isSignal(ping, &Emitter::ping));
    QVERIFY(!StateMachine::isSignal(ping, &Emitter::pong));
    QVERIFY(!StateMachine::isSignal(ping, &StateMachine::stateEnter));
    // ignoreMessage has to be called before the message appears, and it fails the test if the
    // message never comes.
    QTest::ignoreMessage(QtDebugMsg, "Invalid QMetaMethod compared to  \"ping\"");
    QVERIFY(!StateMachine::isSignal(ping, &Emitter::notASignal));
    QTest::ignoreMessage(QtDebugMsg, "Invalid QMetaMethod compared to  \"\"");
    // Both sides are invalid methods here. They must not count as equal, or "no signal" would
    // match any pointer that is not a signal.
    QVERIFY(!StateMachine::isSignal(QMetaMethod(), &Emitter::notASignal));
}

void TestStateMachine::slotWithoutSender()
{
    TestMachine machine(TestMachine::StateIdle);
    QVERIFY(settle(machine));
    LogLineCatcher catcher;
    // Calling the slot by name leaves it without a sender. The machine then logs an error and
    // passes nothing to onSignal().
    QVERIFY(QMetaObject::invokeMethod(&machine, "handleSignal"));
    QStringList const errors = caughtMessages(catcher, LogLevel::Error);
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors.first().startsWith("void StateMachine::handleSignal() : Method called with no sender"));
    QVERIFY(machine.received.isEmpty());
}

// The moc file covers the three Q_OBJECT classes defined above, two of them in the unnamed
// namespace.
QTEST_GUILESS_MAIN(TestStateMachine)
#include "tst_statemachine.moc"
