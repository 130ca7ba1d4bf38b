/*
 * Builds state machines from lists of states and transitions, runs them on the event loop and
 * checks which states were entered, which were left and what was logged. The first listed state is
 * where a machine starts; in a list of several, the last is final and ends the run. A recorder
 * supplies the entry and exit actions, while a small sender object emits the signals that drive
 * transitions. Descriptions that the machine refuses end the process, so they are built in a child
 * process whose output is searched for the message. Signal-name helpers and a thread-pool notifier
 * are tested at the end.
 */
#include "RunNotifier.h"
#include "SignalUtils.h"
#include "declarativestatemachine/DeclarativeStateMachine.h"

#include "DeathTest.h"
#include "LogNode.h"
#include "LogTestHelpers.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <cstdio>

using namespace zttools::declarativestatemachine;

namespace {

// Tags the log lines of the machines under test, so moduleLines() can pick them out from other
// output.
LogModule const kModule(QStringLiteral("DeclarativeTest"), false);

namespace a::b {
// Nested in named namespaces so that the full class name, a::b::Sender, differs from the short
// one, Sender. signalUtils() checks both forms.
class Sender : public QObject
{
    Q_OBJECT
signals:
    void go();
    void back();
};
} // namespace a::b

using Sender = a::b::Sender;

// Without a guard the transition is taken as soon as the source state has been entered. The
// comment ends up in the log line.
TransitionDescription direct(QString const &target, std::function<bool()> guard = {}, QString const &comment = {})
{
    TransitionDescription td;
    td.kind = Direct;
    td.target = target;
    td.guard = std::move(guard);
    td.comment = comment;
    return td;
}

TransitionDescription delayed(QString const &target, int ms)
{
    TransitionDescription td;
    td.kind = Delayed;
    td.target = target;
    td.delay = std::chrono::milliseconds(ms);
    return td;
}

// The signal is the text made by SIGNAL(), which puts the digit 2 before the signature. The sender
// must stay alive while the machine may use it, so tests declare it before the machine and it is
// destroyed after.
TransitionDescription onSignal(
    QString const &target, QObject *obj, char const *signal, std::function<bool()> guard = {})
{
    TransitionDescription td;
    td.kind = Signal;
    td.target = target;
    td.obj = obj;
    td.signal = signal;
    td.guard = std::move(guard);
    return td;
}

// Entered state names, in order, recorded by the entry actions.
struct Recorder
{
    QStringList entered;
    QStringList exited;
    // The actions capture this, so the recorder has to outlive the machine and must not be copied
    // or moved after the call. The name is captured by value because the reference ends with the
    // call. The fields are filled in the order name, entry action, transitions, exit action.
    StateDescription state(QString const &name, QList<TransitionDescription> const &transitions = {})
    {
        return { name, [this, name] { entered.append(name); }, transitions, [this, name] { exited.append(name); } };
    }
};

QStringList moduleLines(LogLineCatcher const &catcher)
{
    QStringList lines;
    for (LogLineCatcher::Line const &line : catcher.lines) {
        // Keeps debug lines that carry the test's module, in the order logged. Trimming removes
        // the trailing space that streamed log messages end with, so they can be compared as plain
        // text.
        if (line.modules.contains(kModule) && line.level == LogLevel::Debug)
            lines.append(line.message.trimmed());
    }
    return lines;
}

// Child-process mode: builds one faulty description and reports the log lines on stdout.
void runFaultyDescription(QString const &which)
{
    // Connected before the machine exists, so that nothing it logs is missed; the parent test
    // searches this output.
    QObject::connect(LogNode::instance(), &LogNode::logged, [](LogLevel::Level, LogModules const &, QString const &m) {
        std::fprintf(stdout, "%s\n", qPrintable(m));
        // Output to a pipe is buffered and would be lost if the process ended abruptly, so each
        // line is pushed out at once.
        std::fflush(stdout);
    });
    Sender sender;
    DeclarativeStateMachine machine(kModule);
    StateMachineDescription description;
    // B is last in the list and therefore final, so its transition back to A is refused. In the
    // second case Nowhere is not a listed state. Any other text selects the third, where a signal
    // that Sender does not declare is written by hand, since it needs the leading 2.
    if (which == QLatin1String("final"))
        description.states = { { "A", {}, { direct("B") }, {} }, { "B", {}, { direct("A") }, {} } };
    else if (which == QLatin1String("unknown"))
        description.states = { { "A", {}, { direct("Nowhere") }, {} }, { "B", {}, {}, {} } };
    else
        description.states = { { "A", {}, { onSignal("B", &sender, "2missing()") }, {} }, { "B", {}, {}, {} } };
    // The errors are found here, while the description is read; the machine is not started.
    machine.setDescription(description);
}

} // namespace

class TestDeclarativeStateMachine : public QObject
{
    Q_OBJECT

private slots:
    void directAndSignalTransitions();
    void directGuardTestedOnEntryOnly();
    void signalGuard();
    void delayedTransition();
    void firstListedDelayedTransitionWins();
    void comments();
    void oneState();
    void restart();
    void restartThenDestroy();
    void descriptionErrors_data();
    void descriptionErrors();
    void signalUtils();
    void runNotifier();
};

void TestDeclarativeStateMachine::directAndSignalTransitions()
{
    Recorder recorder;
    Sender sender;
    DeclarativeStateMachine machine(kModule);
    // Counts changes in both directions: one after the start and a second when the final state
    // ends the run.
    QSignalSpy running(&machine, &DeclarativeStateMachine::runningChanged);
    machine.setDescription({ { recorder.state("A", { direct("B", [] { return true; }) }),
        recorder.state("B", { onSignal("C", &sender, SIGNAL(go())) }), recorder.state("C") } });
    // Setting a description does not start the machine.
    QVERIFY(!machine.running());

    LogLineCatcher catcher;
    machine.start();
    QTRY_COMPARE(recorder.entered, (QStringList { "A", "B" }));
    QVERIFY(machine.running());
    QCOMPARE(running.count(), 1);
    QCOMPARE(recorder.exited, QStringList { "A" });

    emit sender.go();
    QTRY_COMPARE(recorder.entered, (QStringList { "A", "B", "C" }));
    // C is the last listed state, so entering it stops the machine without a call to stop it. The
    // log shows "> C" but no "< C": a final state is not left.
    QTRY_VERIFY(!machine.running());
    QCOMPARE(running.count(), 2);
    // The engine reports running once its initial state has been entered.
    QCOMPARE(moduleLines(catcher),
        (QStringList { "> A", "State machine Started", "< A", "^ Transition from A to B triggered (direct)", "> B",
            "< B", "^ Transition from B to C triggered, signal Sender::go()", "> C", "State machine Stopped" }));
}

void TestDeclarativeStateMachine::directGuardTestedOnEntryOnly()
{
    Recorder recorder;
    Sender sender;
    // The guard holds a reference to this flag, so a later change alters its answer without a new
    // description.
    bool open = false;
    DeclarativeStateMachine machine(kModule);
    // A re-enters itself on back(), which tests the direct transition's guard again.
    machine.setDescription(
        { { recorder.state("A", { direct("B", [&open] { return open; }), onSignal("A", &sender, SIGNAL(back())) }),
            recorder.state("B", { onSignal("C", &sender, SIGNAL(go())) }), recorder.state("C") } });
    machine.start();
    QTRY_COMPARE(recorder.entered, QStringList { "A" });
    open = true;
    // Gives the machine time to react to the open guard. It must stay in A, since a guard is asked
    // on entry and not watched afterwards.
    QTest::qWait(50);
    QCOMPARE(recorder.entered, QStringList { "A" });
    emit sender.back();
    // back() leads from A to A, which counts as a new entry: A is recorded twice, the guard now
    // answers true, and B follows.
    QTRY_COMPARE(recorder.entered, (QStringList { "A", "A", "B" }));
}

void TestDeclarativeStateMachine::signalGuard()
{
    Recorder recorder;
    Sender sender;
    int guardCalls = 0;
    bool open = false;
    DeclarativeStateMachine machine(kModule);
    machine.setDescription({ { recorder.state("A",
                                   { onSignal("B", &sender, SIGNAL(go()),
                                       [&] {
                                           ++guardCalls;
                                           return open;
                                       }) }),
        recorder.state("B") } });
    machine.start();
    QTRY_COMPARE(recorder.entered, QStringList { "A" });
    emit sender.back(); // not the transition's signal: the guard is not asked
    emit sender.go();
    // The guard was asked once, for go(), and refused. The signal is then used up: opening the
    // guard later does nothing until go() is emitted again.
    QTRY_COMPARE(guardCalls, 1);
    QCOMPARE(recorder.entered, QStringList { "A" });
    open = true;
    emit sender.go();
    QTRY_COMPARE(recorder.entered, (QStringList { "A", "B" }));
    QCOMPARE(guardCalls, 2);
}

void TestDeclarativeStateMachine::delayedTransition()
{
    int const delay = 400;
    Recorder recorder;
    Sender sender;
    DeclarativeStateMachine machine(kModule);
    machine.setDescription({ { recorder.state("A", { onSignal("B", &sender, SIGNAL(go())) }),
        recorder.state("B", { delayed("C", delay), onSignal("A", &sender, SIGNAL(back())) }), recorder.state("C") } });
    LogLineCatcher catcher;
    machine.start();
    QTRY_COMPARE(recorder.entered, QStringList { "A" });

    // Leaving B early cancels its timer.
    emit sender.go();
    QTRY_COMPARE(recorder.entered.size(), 2);
    emit sender.back();
    QTRY_COMPARE(recorder.entered, (QStringList { "A", "B", "A" }));
    // Waits 600 ms, past the 400 ms of the timer started in B. Were it still running, C would be
    // entered here.
    QTest::qWait(delay + 200);
    QCOMPARE(recorder.entered, (QStringList { "A", "B", "A" }));

    // Entering again starts the full delay.
    QElapsedTimer elapsed;
    elapsed.start();
    emit sender.go();
    // Five entries are A, B, A, B, C, with the last B staying for its whole delay.
    QTRY_COMPARE_WITH_TIMEOUT(recorder.entered.size(), 5, 10000);
    // Accepts 360 ms and more, because Qt's coarse timers may fire a little early. There is no
    // upper bound, since a busy machine can be late.
    QVERIFY2(elapsed.elapsed() >= delay * 9 / 10, qPrintable(QString::number(elapsed.elapsed())));
    QCOMPARE(recorder.entered.last(), QStringLiteral("C"));
    // A string list's contains() compares whole entries, so the spelling must match the logged
    // text letter for letter.
    QVERIFY(moduleLines(catcher).contains("^ Transition from B to C trigerred (timeout 400ms)"));
}

void TestDeclarativeStateMachine::firstListedDelayedTransitionWins()
{
    Recorder recorder;
    DeclarativeStateMachine machine(kModule);
    // The order in the list decides, not the length of the delay: Slow is taken although Fast has
    // the shorter one. Both lead to End, so the recorded path shows which was chosen.
    machine.setDescription({ { recorder.state("A", { delayed("Slow", 5000), delayed("Fast", 20) }),
        recorder.state("Fast", { direct("End") }), recorder.state("Slow", { direct("End") }),
        recorder.state("End") } });
    machine.start();
    QTRY_COMPARE(recorder.entered, (QStringList { "A", "Slow", "End" }));
}

void TestDeclarativeStateMachine::comments()
{
    Recorder recorder;
    DeclarativeStateMachine machine(kModule);
    // A comment is added after " - "; a null one adds nothing, not even the dash.
    machine.setDescription({ { recorder.state("A", { direct("B", {}, "door closed") }),
        recorder.state("B", { direct("C", {}, QString()) }), recorder.state("C") } });
    LogLineCatcher catcher;
    machine.start();
    QTRY_VERIFY(recorder.entered.contains("C"));
    QStringList const lines = moduleLines(catcher);
    QVERIFY(lines.contains("^ Transition from A to B triggered (direct) - door closed"));
    QVERIFY(lines.contains("^ Transition from B to C triggered (direct)"));
}

void TestDeclarativeStateMachine::oneState()
{
    Recorder recorder;
    DeclarativeStateMachine machine(kModule);
    machine.setDescription({ { recorder.state("Only") } });
    machine.start();
    QTRY_COMPARE(recorder.entered, QStringList { "Only" });
    // A single state is the initial one and is not treated as final, so the machine keeps running
    // in it.
    QVERIFY(machine.running());
}

void TestDeclarativeStateMachine::restart()
{
    Recorder recorder;
    Sender sender;
    DeclarativeStateMachine machine(kModule);
    // C is there to be the final state. No transition leads to it, so the machine circles between
    // A and B and does not stop by itself.
    machine.setDescription({ { recorder.state("A", { onSignal("B", &sender, SIGNAL(go())) }),
        recorder.state("B", { direct("A") }), recorder.state("C") } });
    machine.start();
    QTRY_COMPARE(recorder.entered, QStringList { "A" });
    emit sender.go();
    QTRY_COMPARE(recorder.entered, (QStringList { "A", "B", "A" }));
    // Not awaited, so the restart may come while the move to B is still pending.
    emit sender.go();
    // Created after the start so that it counts just the two changes of the restart, to stopped
    // and back to running.
    QSignalSpy running(&machine, &DeclarativeStateMachine::runningChanged);
    machine.restart();
    QTRY_COMPARE(running.count(), 2);
    QTRY_COMPARE(recorder.entered.last(), QStringLiteral("A"));
    QVERIFY(machine.running());
}

void TestDeclarativeStateMachine::restartThenDestroy()
{
    Recorder recorder;
    // On the heap so that it can be destroyed at a chosen moment, directly after the restart was
    // asked for.
    auto *machine = new DeclarativeStateMachine(kModule);
    machine->setDescription({ { recorder.state("A") } });
    machine->start();
    QTRY_COMPARE(recorder.entered.size(), 1);
    machine->restart();
    delete machine;
    // Leaves time for a restart that was put off to a later event-loop turn or timer. It must be
    // dropped with the machine, so A stays entered once.
    QTest::qWait(250);
    QCOMPARE(recorder.entered.size(), 1);
}

void TestDeclarativeStateMachine::descriptionErrors_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("message");
    // The first column is handed to runFaultyDescription() in the child and picks the faulty
    // description there.
    QTest::newRow("final") << "final"
                           << "Attempting to add transitions from final state B";
    QTest::newRow("unknown") << "unknown"
                             << "Attempting to set a transition to undefined state Nowhere";
    QTest::newRow("signal") << "signal"
                            << "Signal a::b::Sender::missing() does not exist";
}

void TestDeclarativeStateMachine::descriptionErrors()
{
    QFETCH(QString, which);
    QFETCH(QString, message);
    DeathResult const result = runDeathCase(which);
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 1);
    // The prefix shows that the process ended through the release assert, not for some other
    // reason with the same exit code.
    QVERIFY2(result.output.contains("RELEASE ASSERT failure:"), qPrintable(result.output));
    QVERIFY2(result.output.contains(message), qPrintable(result.output));
}

void TestDeclarativeStateMachine::signalUtils()
{
    using namespace zttools::signalutils;
    QTimer timer;
    Sender sender;
    // The name is accepted with the leading 2 of SIGNAL() and without it.
    QVERIFY(classContainsSignal(&timer, "2timeout()"));
    QVERIFY(classContainsSignal(&timer, "timeout()"));
    // start() exists but is a slot, and timeout(int) has the wrong arguments: the whole signature
    // must match a signal.
    QVERIFY(!classContainsSignal(&timer, "2start()"));
    QVERIFY(!classContainsSignal(&timer, "2timeout(int)"));
    // Inherited signals count too: destroyed(QObject*) comes from QObject.
    QVERIFY(classContainsSignal(&sender, "2destroyed(QObject*)"));
    QCOMPARE(classAndSignalName(&timer, "2timeout()", false), QStringLiteral("QTimer::timeout()"));
    QCOMPARE(classAndSignalName(&sender, "2go()", false), QStringLiteral("a::b::Sender::go()"));
    // The last argument drops the namespaces. The machine's transition log uses this short form,
    // while its error for an unknown signal gives the full name.
    QCOMPARE(classAndSignalName(&sender, "go()", true), QStringLiteral("Sender::go()"));
}

void TestDeclarativeStateMachine::runNotifier()
{
    zttools::RunNotifier notifier;
    // A thread pool deletes its runnables after the run by default, which must not happen to an
    // object on the stack.
    notifier.setAutoDelete(false);
    QSignalSpy notified(notifier.emitter(), &zttools::SignalEmitter::notify);
    QThreadPool::globalInstance()->start(&notifier);
    QTRY_COMPARE(notified.count(), 1);
    // The signal can arrive while run() is still finishing on the pool thread, and the notifier is
    // destroyed on return, so the pool has to be done first.
    QThreadPool::globalInstance()->waitForDone();
}

ZT_DEATH_TEST_MAIN(TestDeclarativeStateMachine, runFaultyDescription)

#include "tst_declarativestatemachine.moc"
