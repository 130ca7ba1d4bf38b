/*
 * Drives StateMachine3G through the signals of a test modem manager and checks which state it
 * enters, which request it keeps for later and what it logs. A request that applies starts a state
 * change at once when the modem is idle; while a job runs it is stored as the pending action and
 * carried out when the job's end arrives as executeNextAction. Held jobs let a test fix the moment
 * at which that happens. State entries need the event loop, so the tests wait for them with QTRY
 * macros or qWaitFor. The global environment comes from a fixture shared between cases, except
 * where a case replaces it.
 */
#include "ActiveConfigurationFixture.h"
#include "Log.h"
#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "SystemRootFixture.h"
#include "TestCoreEnvironment.h"

#include "machine/connectivity/modem3G/AbstractModemManager.h"
#include "machine/connectivity/modem3G/PppConfigurator.h"
#include "machine/connectivity/modem3G/StateMachine3G.h"

#include <QFutureWatcher>
#include <QMutex>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QtConcurrent>

#include <atomic>
#include <functional>
#include <memory>

namespace {

// A modem manager whose jobs run on the global thread pool, one at a time, followed by one job watcher whose
// end reaches the machine, queued, as executeNextAction. Held jobs wait until the test lets them go.
class TestModemManager : public AbstractModemManager
{
    Q_OBJECT

public:
    // Closes the loop that the tests exercise: the end of a job emits executeNextAction, the
    // machine may react by changing state, and stateEnter calls onEnter, which can start the next
    // job. The watcher's signal is queued, so the machine takes it from the event loop and not
    // from inside the watcher's own notification.
    TestModemManager()
    {
        connect(&m_watcher, &QFutureWatcher<void>::finished, this, &AbstractModemManager::executeNextAction,
            Qt::QueuedConnection);
        for (char const *signal : { SIGNAL(executeNextAction()), SIGNAL(checkSimRequest()),
                 SIGNAL(checkConnectionRequest()), SIGNAL(modemSettingsChanged()), SIGNAL(resetModemRequest()),
                 SIGNAL(startInternetConnectionRequest()), SIGNAL(stopInternetConnectionRequest()) })
            machine.connect(this, signal);
        // The state is recorded before onEnter runs, so a hook finds its own state already in the
        // list. With this object as context, the hook runs on the manager's thread.
        connect(&machine, &StateMachine::stateEnter, this, [this] {
            entered.append(machine.state());
            if (onEnter)
                onEnter(machine.state());
        });
    }
    ~TestModemManager() override
    {
        // Far more permits than there are held jobs, so a test may end with the modem still busy.
        // The wait has to come before the members are destroyed, since a held job uses m_hold.
        m_hold.release(1000);
        m_watcher.waitForFinished();
    }

    // Follows the job itself and not the arrival of executeNextAction, so it can already be false
    // while the machine has yet to hear of the job's end.
    bool isModemBusy() const override { return m_watcher.isRunning(); }
    bool isModemEnabled() const override { return enabled; }

    // Runs the body on the pool as the modem's one job.
    void startJob(std::function<void()> const &body)
    {
        ++jobsStarted;
        // QtConcurrent::run marks the future as started before a thread picks it up, so a held job
        // makes the modem busy as soon as this returns. The watcher follows one future: if a new
        // job were set before the previous one had ended, the end of the earlier one would go
        // unnoticed.
        m_watcher.setFuture(QtConcurrent::run(QThreadPool::globalInstance(), body));
    }
    // A job that keeps the modem busy until releaseJob; the body runs once it is let go.
    void startHeldJob(std::function<void()> const &body = {})
    {
        startJob([this, body] {
            // The semaphore starts without permits, so this blocks the pool thread, not the test's
            // thread, until one is released.
            m_hold.acquire();
            if (body)
                body();
        });
    }
    // Adds one permit, which lets one held job through. A permit released while no job is held is
    // kept and lets the next one pass at once.
    void releaseJob() { m_hold.release(); }
    // Lets the running job go and waits until its end has reached the machine.
    void finishJob()
    {
        // Set up before the release, so that the end of a quick job cannot be missed.
        QSignalSpy ended(this, &AbstractModemManager::executeNextAction);
        releaseJob();
        QTRY_VERIFY(!ended.isEmpty());
    }

    StateMachine3G machine;
    bool enabled = true;
    int jobsStarted = 0;
    // States in the order of entry, including those entered by a test's own set-up, which is why
    // some tests clear the list before the part they check.
    QList<int> entered;
    std::function<void(int)> onEnter;

private:
    QFutureWatcher<void> m_watcher;
    QSemaphore m_hold;
};

// A sender of the same signals that is no modem manager.
class OtherSender : public QObject
{
    Q_OBJECT

signals:
    // Has the same name and arguments as the modem manager's signal, so only the sender tells the
    // two apart.
    void checkSimRequest();
};

// The values from 1 to 5 equal the numbers of the pending actions they lead to, but ResetModem is
// 0 while its pending action is 6, and 6 here is NextAction. The two must not be mixed. No
// enumerator is negative, so the test data can use -1 for no request.
enum Request
{
    ResetModem,
    CheckConnection,
    CheckSim,
    StartConnection,
    StopConnection,
    SettingsChanged,
    NextAction
};

char const *requestName(int request)
{
    // Indexed without a range check, so the order has to follow the Request enum. The names are
    // also part of the log lines that signalsDropped expects.
    static char const *const names[]
        = { "resetModemRequest", "checkConnectionRequest", "checkSimRequest", "startInternetConnectionRequest",
              "stopInternetConnectionRequest", "modemSettingsChanged", "executeNextAction" };
    return names[request];
}

void emitRequest(TestModemManager &manager, int request)
{
    switch (request) {
    case ResetModem:
        emit manager.resetModemRequest();
        break;
    case CheckConnection:
        emit manager.checkConnectionRequest();
        break;
    case CheckSim:
        emit manager.checkSimRequest();
        break;
    case StartConnection:
        emit manager.startInternetConnectionRequest();
        break;
    case StopConnection:
        emit manager.stopInternetConnectionRequest();
        break;
    case SettingsChanged:
        emit manager.modemSettingsChanged();
        break;
    case NextAction:
        emit manager.executeNextAction();
        break;
    }
}

// Puts the machine in the state, with its entry over.
bool enter(StateMachine3G &machine, int state)
{
    // Forced, because an unforced change to the state the machine is already in is refused.
    if (!machine.setState(state, true))
        return false;
    // The state is compared after the wait, because an onEnter hook or a waiting request may have
    // led the machine on.
    return QTest::qWaitFor([&] { return !machine.inTransition(); }, 30000) && machine.state() == state;
}

// Start of the log line for a dropped signal. It is compared in full, so it has to match the
// signature of onSignal as the log prints it.
QString const OnSignal
    = QStringLiteral("virtual void StateMachine3G::onSignal(const QObject*, const QMetaMethod&, bool)");

} // namespace

class TestStateMachine3G : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();

    void stateTexts_data();
    void stateTexts();
    void rules_data();
    void rules();
    void laterRequestReplacesPending();
    void nextActionWhileBusyKeepsPending();
    void pendingActionCarriedOut_data();
    void pendingActionCarriedOut();
    void signalDuringTransitionTakenInNextState();
    void signalsDropped_data();
    void signalsDropped();
    void foreignSenderDropped();
    void typicalStart();
    void checkDuringCheckJobKeepsSupervising();

private:
    // Empty before the first case and after signalsDropped, which replaces the environment; init
    // then builds it anew.
    std::unique_ptr<ActiveConfigurationFixture> m_fixture;
};

// One environment with a loaded configuration serves every case but those that build their own.
void TestStateMachine3G::init()
{
    // Qt Test calls init before each data row too, so keeping an existing fixture saves a rebuild
    // for each of the many rows of rules.
    if (!m_fixture)
        m_fixture = std::make_unique<ActiveConfigurationFixture>();
    QVERIFY(m_fixture->isReady());
    // The machine drops signals without a configuration or on another system, as signalsDropped
    // shows, so both are checked before a case starts.
    QVERIFY(gCoreEnv->configuration());
    QCOMPARE(gCoreEnv->operatingSystem(), HardwareEnvironment::Linux);
}

void TestStateMachine3G::cleanupTestCase() { m_fixture.reset(); }

// Covers the valid states 0 to 5 and both sides of that range. Numbers without a name give
// "Undefined" with the number in parentheses.
void TestStateMachine3G::stateTexts_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("text");

    QTest::newRow("-3") << -3 << "Undefined (-3)";
    QTest::newRow("-2") << -2 << "Transition";
    QTest::newRow("-1") << -1 << "InvalidState";
    QTest::newRow("0") << 0 << "sm3gDisabled";
    QTest::newRow("1") << 1 << "sm3gEnabled";
    QTest::newRow("2") << 2 << "sm3gModemIsResetting";
    QTest::newRow("3") << 3 << "sm3gApplyingSettings";
    QTest::newRow("4") << 4 << "sm3gStartInternetConnection";
    QTest::newRow("5") << 5 << "sm3gCheckConnection";
    QTest::newRow("6") << 6 << "Undefined (6)";
    QTest::newRow("7") << 7 << "Undefined (7)";
}

void TestStateMachine3G::stateTexts()
{
    QFETCH(int, state);
    QFETCH(QString, text);

    StateMachine3G machine;
    QCOMPARE(machine.stateToString(state), text);
    QCOMPARE(machine.state(), int(StateMachine::InvalidState));
    QCOMPARE(machine.pendingAction(), 0);
}

// Builds the full table: 6 states, idle or busy, enabled or disabled give 24 situations, and 6
// requests plus executeNextAction in each make 168 rows. For example, SettingsChanged in
// sm3gDisabled leads to sm3gApplyingSettings when idle, but when busy leaves the state alone and
// stores 5.
void TestStateMachine3G::rules_data()
{
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<bool>("enabled");
    // The state set (-1: none), whether forced, and the pending action stored (0: none).
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("forced");
    QTest::addColumn<int>("pending");

    // Request: the pending action and target state, the state in which it is ignored, whether it needs the
    // modem enabled, whether the change is forced.
    struct Rule
    {
        int request;
        int pending;
        int target;
        // A value of -1 matches no state of the loop below, so such a request is not ignored on
        // account of the state.
        int ignoredIn;
        bool needsEnabled;
        bool forced;
    };
    QList<Rule> const rules {
        { ResetModem, 6, StateMachine3G::sm3gModemIsResetting, StateMachine3G::sm3gModemIsResetting, false, false },
        { CheckConnection, 1, StateMachine3G::sm3gCheckConnection, StateMachine3G::sm3gModemIsResetting, true, true },
        { CheckSim, 2, StateMachine3G::sm3gEnabled, -1, true, true },
        { StartConnection, 3, StateMachine3G::sm3gStartInternetConnection, StateMachine3G::sm3gStartInternetConnection,
            false, false },
        { StopConnection, 4, StateMachine3G::sm3gDisabled, StateMachine3G::sm3gDisabled, false, false },
        { SettingsChanged, 5, StateMachine3G::sm3gApplyingSettings, StateMachine3G::sm3gApplyingSettings, false,
            false },
    };
    for (int state = StateMachine3G::sm3gDisabled; state <= StateMachine3G::sm3gCheckConnection; ++state) {
        for (bool busy : { false, true }) {
            for (bool enabled : { true, false }) {
                QString const situation = QStringLiteral("%1, %2, %3")
                                              .arg(StateMachine3G().stateToString(state), busy ? "busy" : "idle",
                                                  enabled ? "enabled" : "disabled");
                for (Rule const &rule : rules) {
                    // A request that does not apply expects neither a target nor a pending action,
                    // busy or idle. CheckConnection with the modem disabled thus expects -1 and 0
                    // in every state.
                    bool const applies = state != rule.ignoredIn && (enabled || !rule.needsEnabled);
                    QTest::addRow("%s in %s", requestName(rule.request), qPrintable(situation))
                        << rule.request << state << busy << enabled << (applies && !busy ? rule.target : -1)
                        << rule.forced << (applies && busy ? rule.pending : 0);
                }
                // With nothing pending, only a finished reset leads on.
                int next = -1;
                // While a job runs, even the resetting state is not left. Once the modem is idle,
                // the enabled flag decides between starting the connection and sm3gDisabled.
                if (!busy && state == StateMachine3G::sm3gModemIsResetting)
                    next = enabled ? StateMachine3G::sm3gStartInternetConnection : StateMachine3G::sm3gDisabled;
                QTest::addRow("executeNextAction in %s", qPrintable(situation))
                    << int(NextAction) << state << busy << enabled << next << false << 0;
            }
        }
    }
}

void TestStateMachine3G::rules()
{
    QFETCH(int, request);
    QFETCH(int, state);
    QFETCH(bool, busy);
    QFETCH(bool, enabled);
    QFETCH(int, target);
    QFETCH(bool, forced);
    QFETCH(int, pending);

    TestModemManager manager;
    manager.enabled = enabled;
    QVERIFY(enter(manager.machine, state));
    if (busy)
        manager.startHeldJob();
    QCOMPARE(manager.isModemBusy(), busy);
    // Created after the set-up, so that leaving the earlier state is not counted.
    QSignalSpy left(&manager.machine, &StateMachine::stateExit);
    LogCatcher log;
    emitRequest(manager, request);
    // Checked before the event loop runs again: the request has to be stored or acted on within
    // the emit itself.
    QCOMPARE(manager.machine.pendingAction(), pending);
    if (target < 0) {
        QCOMPARE(left.size(), 0);
        QCOMPARE(manager.machine.state(), state);
        // Ignored without a word; only the base's refusals of its own speak.
        QVERIFY(trimmedMessages(log, LogLevel::Warning).isEmpty());
    } else {
        // The old state is left at once, while entering the target needs the event loop; until
        // then nextState tells where the machine is heading.
        QCOMPARE(left.size(), 1);
        QCOMPARE(manager.machine.nextState(), target);
        QTRY_COMPARE(manager.machine.state(), target);
        // Only a forced change may lead back into the current state, as CheckSim does in
        // sm3gEnabled.
        QVERIFY(forced || target != state);
    }
    QVERIFY(!anyContains(trimmedMessages(log, LogLevel::Error), QStringLiteral("state not set")));
}

// There is one place for a pending action and not a queue: the reset overwrites the SIM check, 6
// in place of 2.
void TestStateMachine3G::laterRequestReplacesPending()
{
    TestModemManager manager;
    QVERIFY(enter(manager.machine, StateMachine3G::sm3gDisabled));
    manager.startHeldJob();
    emit manager.checkSimRequest();
    QCOMPARE(manager.machine.pendingAction(), 2);
    emit manager.resetModemRequest();
    QCOMPARE(manager.machine.pendingAction(), 6);
    manager.entered.clear();
    manager.finishJob();
    // The whole list is compared, so a SIM check carried out first would show as an extra
    // sm3gEnabled.
    QTRY_COMPARE(manager.entered, QList<int> { StateMachine3G::sm3gModemIsResetting });
    QCOMPARE(manager.machine.pendingAction(), 0);
}

void TestStateMachine3G::nextActionWhileBusyKeepsPending()
{
    TestModemManager manager;
    QVERIFY(enter(manager.machine, StateMachine3G::sm3gDisabled));
    manager.startHeldJob();
    emit manager.checkSimRequest();
    QSignalSpy left(&manager.machine, &StateMachine::stateExit);
    // Emitted by hand while the job is still held. The machine has to see that the modem is busy
    // and keep the stored 2 until the job really ends.
    emit manager.executeNextAction();
    QCOMPARE(left.size(), 0);
    QCOMPARE(manager.machine.pendingAction(), 2);
    manager.finishJob();
    QTRY_COMPARE(manager.machine.state(), int(StateMachine3G::sm3gEnabled));
    QCOMPARE(manager.machine.pendingAction(), 0);
}

// The state when the job ends may differ from the one in which the request was made. An unforced
// action whose target has been reached meanwhile is refused, whereas the connection and SIM checks
// are forced and enter their state again.
void TestStateMachine3G::pendingActionCarriedOut_data()
{
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("stateAtJobEnd");
    QTest::addColumn<bool>("enabled");
    // The state entered once the job has ended; -1 when the change is refused.
    QTest::addColumn<int>("entered");

    QTest::newRow("none, reset over, enabled")
        << -1 << int(StateMachine3G::sm3gModemIsResetting) << int(StateMachine3G::sm3gModemIsResetting) << true
        << int(StateMachine3G::sm3gStartInternetConnection);
    QTest::newRow("none, reset over, disabled")
        << -1 << int(StateMachine3G::sm3gModemIsResetting) << int(StateMachine3G::sm3gModemIsResetting) << false
        << int(StateMachine3G::sm3gDisabled);
    QTest::newRow("none, elsewhere") << -1 << int(StateMachine3G::sm3gEnabled) << int(StateMachine3G::sm3gEnabled)
                                     << true << -1;
    QTest::newRow("1 check connection") << int(CheckConnection) << int(StateMachine3G::sm3gStartInternetConnection)
                                        << int(StateMachine3G::sm3gStartInternetConnection) << true
                                        << int(StateMachine3G::sm3gCheckConnection);
    QTest::newRow("1 check connection, check state current, forced")
        << int(CheckConnection) << int(StateMachine3G::sm3gCheckConnection) << int(StateMachine3G::sm3gCheckConnection)
        << true << int(StateMachine3G::sm3gCheckConnection);
    QTest::newRow("2 check SIM") << int(CheckSim) << int(StateMachine3G::sm3gApplyingSettings)
                                 << int(StateMachine3G::sm3gApplyingSettings) << true
                                 << int(StateMachine3G::sm3gEnabled);
    QTest::newRow("2 check SIM, SIM state current, forced")
        << int(CheckSim) << int(StateMachine3G::sm3gEnabled) << int(StateMachine3G::sm3gEnabled) << true
        << int(StateMachine3G::sm3gEnabled);
    QTest::newRow("3 start") << int(StartConnection) << int(StateMachine3G::sm3gEnabled)
                             << int(StateMachine3G::sm3gEnabled) << true
                             << int(StateMachine3G::sm3gStartInternetConnection);
    QTest::newRow("3 start, already started meanwhile: refused")
        << int(StartConnection) << int(StateMachine3G::sm3gEnabled) << int(StateMachine3G::sm3gStartInternetConnection)
        << true << -1;
    QTest::newRow("4 stop") << int(StopConnection) << int(StateMachine3G::sm3gCheckConnection)
                            << int(StateMachine3G::sm3gCheckConnection) << true << int(StateMachine3G::sm3gDisabled);
    QTest::newRow("4 stop, stopped meanwhile: refused")
        << int(StopConnection) << int(StateMachine3G::sm3gCheckConnection) << int(StateMachine3G::sm3gDisabled) << true
        << -1;
    // The modem is disabled in this row, since applying settings must not depend on its being
    // enabled.
    QTest::newRow("5 apply settings") << int(SettingsChanged) << int(StateMachine3G::sm3gDisabled)
                                      << int(StateMachine3G::sm3gDisabled) << false
                                      << int(StateMachine3G::sm3gApplyingSettings);
    QTest::newRow("6 reset") << int(ResetModem) << int(StateMachine3G::sm3gCheckConnection)
                             << int(StateMachine3G::sm3gCheckConnection) << true
                             << int(StateMachine3G::sm3gModemIsResetting);
    QTest::newRow("6 reset, resetting meanwhile: refused")
        << int(ResetModem) << int(StateMachine3G::sm3gCheckConnection) << int(StateMachine3G::sm3gModemIsResetting)
        << true << -1;
}

void TestStateMachine3G::pendingActionCarriedOut()
{
    QFETCH(int, request);
    QFETCH(int, state);
    QFETCH(int, stateAtJobEnd);
    QFETCH(bool, enabled);
    QFETCH(int, entered);

    TestModemManager manager;
    manager.enabled = enabled;
    QVERIFY(enter(manager.machine, state));
    manager.startHeldJob();
    if (request >= 0) {
        emitRequest(manager, request);
        // Separates a request that was not stored at all from one that was stored and refused
        // later.
        QVERIFY(manager.machine.pendingAction() != 0);
    }
    // Moves the machine while the job is still held; the stored action has to survive this change
    // and meet the new state.
    if (stateAtJobEnd != state)
        QVERIFY(enter(manager.machine, stateAtJobEnd));
    QSignalSpy left(&manager.machine, &StateMachine::stateExit);
    manager.entered.clear();
    LogCatcher log;
    manager.finishJob();
    // The action is used up even when its change is refused, so it cannot come back at the end of
    // a later job.
    QCOMPARE(manager.machine.pendingAction(), 0);
    if (entered < 0) {
        QCOMPARE(left.size(), 0);
        QCOMPARE(manager.machine.state(), stateAtJobEnd);
        // Without a request no change was attempted, so there is no refusal to look for.
        if (request >= 0)
            QVERIFY(
                anyContains(trimmedMessages(log, LogLevel::Warning), QStringLiteral(", because State is already =")));
    } else {
        QTRY_COMPARE(manager.entered, QList<int> { entered });
    }
}

// A request made between leaving one state and entering the next is not lost. With the modem idle
// it does not become the pending action, yet it takes effect once sm3gEnabled has been entered;
// the order of the two entries shows that the first change was completed.
void TestStateMachine3G::signalDuringTransitionTakenInNextState()
{
    TestModemManager manager;
    QVERIFY(enter(manager.machine, StateMachine3G::sm3gDisabled));
    QVERIFY(manager.machine.setState(StateMachine3G::sm3gEnabled));
    QVERIFY(manager.machine.inTransition());
    manager.entered.clear();
    emit manager.startInternetConnectionRequest();
    QCOMPARE(manager.machine.pendingAction(), 0);
    QTRY_COMPARE(
        manager.entered, QList<int>({ StateMachine3G::sm3gEnabled, StateMachine3G::sm3gStartInternetConnection }));
}

void TestStateMachine3G::signalsDropped_data()
{
    QTest::addColumn<bool>("configuration");
    QTest::addColumn<int>("operatingSystem");
    // Compared letter for letter with the log line, so it has to change together with the text the
    // machine logs.
    QTest::addColumn<QString>("reason");

    QTest::newRow("no configuration") << false << int(HardwareEnvironment::Linux) << "configuration not ready";
    QTest::newRow("Windows") << true << int(HardwareEnvironment::Windows)
                             << "OS different tahn Linux are not supported";
    QTest::newRow("unknown operating system")
        << true << int(HardwareEnvironment::UnknownOS) << "OS different tahn Linux are not supported";
}

void TestStateMachine3G::signalsDropped()
{
    QFETCH(bool, configuration);
    QFETCH(int, operatingSystem);
    QFETCH(QString, reason);

    // Given up before the case builds its own environment, since both provide the global gCoreEnv.
    m_fixture.reset();
    CoreEnvironmentOptions options;
    options.operatingSystem = HardwareEnvironment::OperatingSystem(operatingSystem);
    std::unique_ptr<ActiveConfigurationFixture> withConfiguration;
    std::unique_ptr<CoreEnvironmentFixture> without;
    if (configuration) {
        withConfiguration = std::make_unique<ActiveConfigurationFixture>(options);
        QVERIFY(withConfiguration->isReady());
    } else {
        without = std::make_unique<CoreEnvironmentFixture>(options);
    }
    QCOMPARE(gCoreEnv->configuration() != nullptr, configuration);

    TestModemManager manager;
    // Setting a state directly still works in these environments; it is the signals that are
    // dropped.
    QVERIFY(enter(manager.machine, StateMachine3G::sm3gDisabled));
    for (bool busy : { false, true }) {
        if (busy)
            manager.startHeldJob();
        // Relies on the enumerators following one another without gaps. Idle and busy together
        // make 14 emissions per data row, each of which has to give exactly one warning; a new
        // LogCatcher in each round keeps them apart.
        for (int request = ResetModem; request <= NextAction; ++request) {
            QSignalSpy left(&manager.machine, &StateMachine::stateExit);
            LogCatcher log;
            emitRequest(manager, request);
            QCOMPARE(left.size(), 0);
            QCOMPARE(manager.machine.pendingAction(), 0);
            QStringList const expected { OnSignal + " \"Ignoring signal " + requestName(request)
                + " in state sm3gDisabled : " + reason + "\"" };
            QCOMPARE(trimmedMessages(log, LogLevel::Warning), expected);
            QVERIFY(log.lines.last().modules.contains(Log::Global));
        }
    }
    // The end of the job emits executeNextAction as well, which has to be dropped like the others
    // and leave the state alone.
    manager.finishJob();
    QCOMPARE(manager.machine.state(), int(StateMachine3G::sm3gDisabled));
    QCOMPARE(manager.machine.pendingAction(), 0);
}

void TestStateMachine3G::foreignSenderDropped()
{
    TestModemManager manager;
    OtherSender other;
    // Connecting an ordinary QObject succeeds; its signal is turned down only when it arrives.
    QVERIFY(manager.machine.connect(&other, SIGNAL(checkSimRequest())));
    QVERIFY(enter(manager.machine, StateMachine3G::sm3gDisabled));
    for (bool busy : { false, true }) {
        if (busy)
            manager.startHeldJob();
        QSignalSpy left(&manager.machine, &StateMachine::stateExit);
        LogCatcher log;
        emit other.checkSimRequest();
        QCOMPARE(left.size(), 0);
        QCOMPARE(manager.machine.pendingAction(), 0);
        QStringList const warnings = trimmedMessages(log, LogLevel::Warning);
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().contains("not a modem manager"), qPrintable(warnings.first()));
    }
}

// Plays a whole start: the stop job, the settings, the SIM check, the start of the connection and
// then two checks by the timer. onEnter starts the jobs, and the jobs make the next requests, so
// the test itself only gives the first push and the timer's signals.
void TestStateMachine3G::typicalStart()
{
    SystemRootFixture root;
    QDir().mkpath(root.path(QStringLiteral("/etc/ppp/peers")));
    TestModemManager manager;
    // Guards the list of job names, which is filled on pool threads and read on the test's thread.
    QMutex jobsMutex;
    QStringList jobs;
    bool checkTimerRunning = false;
    // Written on a pool thread, hence atomic. checkTimerRunning changes only in onEnter, on the
    // test's thread, and needs no such protection.
    std::atomic<bool> pppWritten { false };
    // Name and body are copied into the job, which may run after this call has returned. The name
    // is appended as the last step of the job, so it is in the list by the time the modem is idle.
    auto job = [&](QString const &name, std::function<void()> const &body) {
        manager.startJob([&jobsMutex, &jobs, name, body] {
            body();
            QMutexLocker locker(&jobsMutex);
            jobs.append(name);
        });
    };
    // The modem manager's entry actions, with the requests its jobs make from the pool.
    manager.onEnter = [&](int state) {
        checkTimerRunning
            = state == StateMachine3G::sm3gStartInternetConnection || state == StateMachine3G::sm3gCheckConnection;
        switch (state) {
        case StateMachine3G::sm3gDisabled:
            job(QStringLiteral("stop"), [] {});
            break;
        case StateMachine3G::sm3gApplyingSettings:
            job(QStringLiteral("apply"), [&manager, &pppWritten] {
                // Checked on the test's thread once the jobs are done.
                pppWritten
                    = PppConfigurator::updateChat(PppConfigurator::getChatScript(modem3Gnamespace::QuectelEG25G, "web"))
                    && PppConfigurator::updatePppd(PppConfigurator::getPppdConfig("/dev/ttyUSB2", "", ""));
                // Emitted from the pool thread while this job still counts as running, so the
                // machine may have to store the request and carry it out at the end of the job.
                // The expected states are the same either way.
                emit manager.checkSimRequest();
            });
            break;
        case StateMachine3G::sm3gEnabled:
            job(QStringLiteral("sim"), [&manager] { emit manager.startInternetConnectionRequest(); });
            break;
        case StateMachine3G::sm3gCheckConnection:
            job(QStringLiteral("check"), [] {});
            break;
        // Entering sm3gStartInternetConnection starts no job here, which matters for the count of
        // jobs below.
        default:
            break;
        }
    };
    QVERIFY(manager.machine.setInitialState(StateMachine3G::sm3gDisabled));
    // The settings are loaded while the machine is still entering its first state.
    emit manager.modemSettingsChanged();
    QTRY_COMPARE(manager.entered,
        QList<int>({ StateMachine3G::sm3gDisabled, StateMachine3G::sm3gApplyingSettings, StateMachine3G::sm3gEnabled,
            StateMachine3G::sm3gStartInternetConnection }));
    // The last state entered is sm3gStartInternetConnection, one of the two in which the timer
    // runs.
    QVERIFY(checkTimerRunning);
    // Built again from the same arguments as in the apply job, so both comparisons must find no
    // difference.
    QCOMPARE(
        PppConfigurator::isChatScriptEqualToLast(PppConfigurator::getChatScript(modem3Gnamespace::QuectelEG25G, "web")),
        true);
    QVERIFY(PppConfigurator::isPppdConfigEqualToLast(PppConfigurator::getPppdConfig("/dev/ttyUSB2", "", "")));
    // Two expiries of the check timer, each after the check before has ended.
    for (int round = 1; round <= 2; ++round) {
        // With the modem idle the request acts at once instead of being stored. The second round
        // leads from sm3gCheckConnection into the same state, which works because this change is
        // forced.
        QTRY_VERIFY(!manager.isModemBusy());
        emit manager.checkConnectionRequest();
        QTRY_COMPARE(manager.entered.count(StateMachine3G::sm3gCheckConnection), round);
        // The stop, apply and SIM jobs came before, so the first check is the fourth job and the
        // second the fifth.
        QTRY_VERIFY(manager.jobsStarted == 3 + round);
    }
    QTRY_VERIFY(!manager.isModemBusy());
    QMutexLocker locker(&jobsMutex);
    QCOMPARE(jobs, QStringList({ "stop", "apply", "sim", "check", "check" }));
    QVERIFY(pppWritten);
}

// A check requested while the machine is already in sm3gCheckConnection must not be dropped as a
// repeat: it is stored, then enters the state again and starts a new job.
void TestStateMachine3G::checkDuringCheckJobKeepsSupervising()
{
    TestModemManager manager;
    int checks = 0;
    manager.onEnter = [&](int state) {
        if (state == StateMachine3G::sm3gCheckConnection) {
            ++checks;
            manager.startHeldJob();
        }
    };
    QVERIFY(enter(manager.machine, StateMachine3G::sm3gStartInternetConnection));
    emit manager.checkConnectionRequest();
    QTRY_COMPARE(checks, 1);
    QVERIFY(manager.isModemBusy());
    // The check timer expires while the check job still runs.
    emit manager.checkConnectionRequest();
    QCOMPARE(manager.machine.pendingAction(), 1);
    // Gives a single permit: the first check job ends, and the stored 1 leads to a second entry,
    // whose own job finds no permit and stays held. That is why the modem is busy again below.
    manager.finishJob();
    QTRY_COMPARE(checks, 2);
    QCOMPARE(manager.machine.state(), int(StateMachine3G::sm3gCheckConnection));
    QCOMPARE(manager.machine.pendingAction(), 0);
    QVERIFY(manager.isModemBusy());
    // Nothing is pending this time, so the end of the second job must not lead to a third check.
    manager.finishJob();
    QCOMPARE(checks, 2);
}

// No GUI is needed, but an application object is, since queued signals are delivered through its
// event loop.
QTEST_GUILESS_MAIN(TestStateMachine3G)
#include "tst_statemachine3g.moc"
