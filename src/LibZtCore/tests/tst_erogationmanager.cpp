/*
 * Drives an ErogationManager through its exchange with the actuator board, over a loopback CAN
 * interface and fake boards, and checks the states, signals, log lines and bus writes that result.
 * A StartUpFixture builds the bench, then the environment with the manager on a test protocol. A
 * test usually calls onConfigurationChanged(), waits for the CPU's power-on in the board's record
 * and answers it; after two matching answers the parameters go out and the board counts as
 * configured. Timer factor, environment variables and the CanBus instance are shared by the whole
 * process, so the fixture's destructor and cleanup() put the first two back.
 */
#include "BoardBench.h"
#include "LoadedGroupFixture.h"
#include "LogCatcher.h"
#include "LoopbackCanInterface.h"
#include "MicroSwitchWords.h"
#include "TestCoreSettings.h"
#include "TestErogationProtocol.h"

#include "configuration/Configuration.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/CanBusNodeFix.h"
#include "erogation/ErogationManager.h"
#include "machine/InputsCheck.h"
#include "machine/Machine.h"

#include "canbus/CanBus.h"
#include "canbus/CanDispatchRule.h"
#include "canbus/CanZt.h"

#include "LogLevel.h"
#include "TimerScale.h"
#include "envvar/EnvVars.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using Manager = ErogationManager;
using F = FailureCommonList;

// Command numbers shared by both directions: the bench counts and lists the CPU's writes by them,
// and sendFromBoard() uses PowerOn for the board's own message.
constexpr int PowerOn = 0;
constexpr int SetParameter = 3;
constexpr int GetParameter = 4;
// Every delay of the manager runs at a thirty-third.
constexpr double Scale = 0.03;

// Gives each parameter a distinct pair of words, so a test can tell from the board's record which
// one was sent, in what order and how often. initList(3) yields the words {100, 0}, {101, 1} and
// {102, 2}.
QList<TestErogationProtocol::Message> initList(int count)
{
    // Each entry pairs a command number with its data words, the shape in which the test protocol
    // keeps its initial parameters.
    QList<TestErogationProtocol::Message> list;
    for (int i = 0; i < count; ++i)
        list.append({ SetParameter, { 100 + i, i } });
    return list;
}

// The bus on a loopback interface with the fake boards, then a core environment with a loaded configuration,
// the machine and its dispensing manager on the test protocol.
class StartUpFixture
{
public:
    // With the defaults the machine ends up ready for a complete start-up. Without a protocol the
    // manager's protocol pointer is null; without a configuration the group is made current with a
    // null one, which leaves the simulated start-up in StateNotInitialized.
    explicit StartUpFixture(bool withProtocol = true, bool loadConfiguration = true,
        HardwareEnvironment::MachineModel model = HardwareEnvironment::NewFenzo)
        : bench(CanZt::Address::actuatorBoardNewFenzo(0))
    {
        // Set before the group creates the environment, so the manager never lives under the
        // unscaled factor. A delay of 10.5 s then lasts 315 ms.
        TimerScale::setFactor(Scale);
        LoadedGroupFixture::Options options;
        options.core.coreModules = CoreEnvironment::MachineModule;
        options.core.model = model;
        if (withProtocol) {
            // The factory has to be in the settings before the group is built from these options,
            // because the manager has its protocol by the time the constructor goes on to fill it.
            options.prepareSettings = [](TestCoreSettings &settings) {
                settings.erogationProtocolFactory = []() { return new TestErogationProtocol; };
            };
        }
        group = std::make_unique<LoadedGroupFixture>(options);
        group->makeCurrent(loadConfiguration ? group->configuration() : nullptr);
        // No first start, a defined circuit and a non-zero voltage: the conditions for getting
        // past StateInitMachine. notReadyBranches() spoils them one at a time.
        machine()->setIsFieldFirstStart(false);
        machine()->setIsFactoryFirstStart(false);
        machine()->setHydraulicCircuit(0);
        machine()->setSupplyVoltage(230);
        // Null when the fixture was built without a protocol; there is then nothing to prepare.
        if (protocol()) {
            protocol()->initParameters = initList(3);
            protocol()->powerOn = { PowerOn, { 1 } };
        }
        // Whatever the configuration load started has settled; the board's record starts empty.
        QTest::qWait(100);
        // answerPowerOn() compares its own count with the number of power-ons in this record, so
        // both have to start from zero.
        bench.board().clear();
    }

    // The group is torn down here, in the body, while the bench still exists and the timers are
    // still scaled; the members themselves are destroyed only after the body. A group that a test
    // has already reset is simply empty.
    ~StartUpFixture()
    {
        group.reset();
        TimerScale::setFactor(1);
    }

    Machine *machine() const { return group->environment()->machine(); }
    Manager *manager() const { return machine()->erogationManager(); }
    // Null both when the manager has no protocol and when it has one of another class, since
    // qobject_cast accepts a null pointer.
    TestErogationProtocol *protocol() const
    {
        return qobject_cast<TestErogationProtocol *>(manager()->erogationProtocol());
    }
    // The version that lets a start-up proceed. Tests add 1 to it to get a mismatch.
    static int acceptedVersion() { return CanZt::ABAcceptedVersion::actuatorBoardAcceptedVersion(); }

    // Answers the CPU's next power-on (the one after those already answered) with the board's own.
    bool answerPowerOn(int version)
    {
        // The board's record is cumulative, so the first call waits for one power-on, the second
        // for two, and so on. Counting before the wait keeps a power-on that was already answered
        // from satisfying the next call.
        ++m_powerOnsAnswered;
        if (!QTest::qWaitFor([this]() { return bench.board().writesOf(PowerOn) >= m_powerOnsAnswered; }, 10000))
            return false;
        // The second word is the board's revision, which the manager reports as hexadecimal text:
        // 0x1A2B becomes "1a2b".
        bench.sendFromBoard(PowerOn, { version, 0x1A2B });
        return true;
    }

    // From a fresh configuration event to the board configured.
    bool startUp()
    {
        // Can be called again after an earlier exchange, because the answer count carries on:
        // after two answered power-ons it waits for the third and the fourth. That holds only as
        // long as the board's record is not cleared in between.
        manager()->onConfigurationChanged();
        return answerPowerOn(acceptedVersion()) && answerPowerOn(acceptedVersion())
            && QTest::qWaitFor([this]() { return manager()->actuatorBoardConfigured(); }, 10000);
    }

    // Declared before the group so that it is built first and destroyed last: the environment
    // never outlives the bus and the boards it talks to.
    BoardBench bench;
    // A pointer rather than a plain member, so that destruction() can take the environment down at
    // a moment of its choosing while the bench stays.
    std::unique_ptr<LoadedGroupFixture> group;

private:
    // Counts calls of answerPowerOn() only. A power-on sent straight through bench.sendFromBoard()
    // is not included, so the next answerPowerOn() may be satisfied by a write that is already in
    // the record.
    int m_powerOnsAnswered = 0;
};

bool failureActive(Machine *machine, F::FailureID id) { return machine->activeFailures().contains(id); }

} // namespace

class TestErogationManager : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void nodeChoice_data();
    void nodeChoice();
    void startUpToInitializationDone();
    void silences_data();
    void silences();
    void wrongVersion();
    void earlyPowerOnIgnored();
    void refusedParametersResentOnce();
    void droppedParametersResent();
    void notReadyBranches_data();
    void notReadyBranches();
    void simulatedBoard_data();
    void simulatedBoard();
    void busTimeoutsRouted_data();
    void busTimeoutsRouted();
    void answersJudgedBySource();
    void messagesReachTheirDecoder();
    void digitalInputTests_data();
    void digitalInputTests();
    void withoutProtocol();
    void destruction_data();
    void destruction();
};

// QtTest runs this after each test function and each data row, also when a check has returned
// early. The variables belong to the process, so a value left set would change the branch taken by
// the next test.
void TestErogationManager::cleanup()
{
    zttools::envvar::EnvVars::CanBusSimulation.set(false);
    zttools::envvar::EnvVars::CanBusDisableNewManagement.set(false);
    TimerScale::setFactor(1);
}

// The disabling variable selects the plain node, type 0; left off, the manager takes the retrying
// one, type 1.
void TestErogationManager::nodeChoice_data()
{
    QTest::addColumn<bool>("disable");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("line");
    QTest::newRow("retrying node") << false << 1 << "CanBusNode Fix instantiated";
    QTest::newRow("plain node") << true << 0 << "CanBusNode Standard instantiated";
}

void TestErogationManager::nodeChoice()
{
    QFETCH(bool, disable);
    QFETCH(int, type);
    QFETCH(QString, line);

    // Both the variable and the log catcher must be in place before the fixture, because the node
    // is chosen and the choice logged while the manager is being built.
    zttools::envvar::EnvVars::CanBusDisableNewManagement.set(disable);
    LogCatcher catcher;
    StartUpFixture fixture;
    QVERIFY(fixture.group->isReady());
    QCOMPARE(fixture.manager()->canBusNode()->type(), type);
    QCOMPARE(catcher.count(line, LogLevel::Info), 1);
    // The choice is made once: the variable changing later does not matter.
    zttools::envvar::EnvVars::CanBusDisableNewManagement.set(!disable);
    // A whole start-up runs with the variable inverted, so a node replaced on a configuration
    // event would show up in the type compared next.
    QVERIFY(fixture.startUp());
    QCOMPARE(fixture.manager()->canBusNode()->type(), type);
}

void TestErogationManager::startUpToInitializationDone()
{
    StartUpFixture fixture;
    Manager *manager = fixture.manager();
    // Raised beforehand so that its absence further down proves the start-up cleared it, rather
    // than that it was never active.
    fixture.machine()->setFailureState(F::FailureActuatorBoard, 1, true);
    QSignalSpy started(manager, &Manager::commWithABStarted);
    QSignalSpy done(manager, &Manager::initializationDone);
    LogCatcher catcher;
    manager->onConfigurationChanged();
    // The state is awaited before answering, so each transition is seen on its own: the first
    // answer leads to the wait for the second power-on, the second answer to the parameters.
    QTRY_COMPARE(manager->state(), int(Manager::StateWaiting1stPowerOnMsg));
    QVERIFY(fixture.answerPowerOn(StartUpFixture::acceptedVersion()));
    QTRY_COMPARE(manager->state(), int(Manager::StateWaiting2ndPowerOnMsg));
    QVERIFY(fixture.answerPowerOn(StartUpFixture::acceptedVersion()));
    QTRY_COMPARE(manager->state(), int(Manager::StateInitializationDone));
    // Two power-on answers, yet one signal: communication counts as started once per exchange, not
    // once per answer.
    QCOMPARE(started.count(), 1);
    // Every parameter acknowledged, in order, one list.
    QCOMPARE(fixture.bench.wordsSent(SetParameter), (QList<QList<int>> { { 100, 0 }, { 101, 1 }, { 102, 2 } }));
    // The count of outstanding acknowledgements has to be back at zero: with three parameters,
    // three answers have been taken off it.
    QCOMPARE(manager->pendingInitAcks(), 0);
    QVERIFY(catcher.contains("end init, Ack received for all the init Can messages"));
    QVERIFY(!failureActive(fixture.machine(), F::FailureActuatorBoard));
    QTRY_COMPARE(done.count(), 1);
    QVERIFY(manager->actuatorBoardConfigured());
    // Version and revision come from the two words of the board's power-on message, the revision
    // printed in lower-case hexadecimal.
    QCOMPARE(manager->actuatorBoardVersionInt(), StartUpFixture::acceptedVersion());
    QCOMPARE(manager->actuatorBoardRevision(), QStringLiteral("1a2b"));
    QCOMPARE(manager->currentStateToString(), QStringLiteral("StateInitializationDone"));
    // The board is asked for its phase once it is configured: the start-up's request is not lost.
    QTRY_COMPARE(fixture.bench.wordsSent(GetParameter), (QList<QList<int>> { { 0 } }));
    // This line would mean that the phase was requested too early and refused. The explicit
    // request that follows adds a second {0} to the one made by the start-up.
    QVERIFY(!catcher.contains(" AB not configured YET"));
    QVERIFY(manager->requestActuatorBoardPhase());
    QTRY_COMPARE(fixture.bench.wordsSent(GetParameter), (QList<QList<int>> { { 0 }, { 0 } }));
    // A later power-on from the board restarts the exchange.
    fixture.bench.sendFromBoard(PowerOn, { StartUpFixture::acceptedVersion() });
    // Even a configured board is taken back to the first step, since a power-on from it means that
    // it has restarted and lost what it was sent.
    QTRY_COMPARE(manager->state(), int(Manager::StateWaiting1stPowerOnMsg));
}

void TestErogationManager::silences_data()
{
    QTest::addColumn<bool>("answerResend");
    QTest::newRow("answer to the resend") << true;
    QTest::newRow("silent twice") << false;
}

// Both rows share the first silence and the resend, then part: an answer brings the exchange back
// on its normal path, a second silence ends it in failure.
void TestErogationManager::silences()
{
    QFETCH(bool, answerResend);

    StartUpFixture fixture;
    Manager *manager = fixture.manager();
    QSignalSpy failed(manager, &Manager::initializationFailed);
    manager->onConfigurationChanged();
    QTRY_COMPARE(fixture.bench.board().writesOf(PowerOn), 1);
    // 10.5 s of silence: the power-on goes again.
    QTRY_COMPARE_WITH_TIMEOUT(manager->state(), int(Manager::StateResend1stPowerOnMsg), 10000);
    QTRY_COMPARE(fixture.bench.board().writesOf(PowerOn), 2);
    if (answerResend) {
        // Sent directly, because two power-ons are already in the record while none has been
        // answered: answerPowerOn() would look for one only. The answer to the resend counts as
        // the first answer, hence the wait for the second power-on.
        fixture.bench.sendFromBoard(PowerOn, { StartUpFixture::acceptedVersion() });
        QTRY_COMPARE(manager->state(), int(Manager::StateWaiting2ndPowerOnMsg));
        QCOMPARE(failed.count(), 0);
        return;
    }
    // The resend is the only retry. A second silence raises the board failure and signals it once.
    QTRY_COMPARE_WITH_TIMEOUT(manager->state(), int(Manager::StateInitFailed), 10000);
    QCOMPARE(failed.count(), 1);
    QVERIFY(failureActive(fixture.machine(), F::FailureActuatorBoard));
    QVERIFY(!manager->actuatorBoardConfigured());
    // The board speaking later restarts the exchange, with the longer delay while the failure is active.
    fixture.bench.sendFromBoard(PowerOn, { StartUpFixture::acceptedVersion() });
    QTRY_COMPARE(manager->state(), int(Manager::StateResend1stPowerOnMsg));
    // The third write follows the original power-on and its resend, which shows that a failed
    // start-up is not final.
    QTRY_COMPARE(fixture.bench.board().writesOf(PowerOn), 3);
}

// The first answer carries the accepted version and the second does not, so the mismatch is met
// when the exchange is already half-way. The failure raised is the version one, not the general
// board failure.
void TestErogationManager::wrongVersion()
{
    StartUpFixture fixture;
    Manager *manager = fixture.manager();
    QSignalSpy failed(manager, &Manager::initializationFailed);
    QSignalSpy states(manager, &Manager::stateChanged);
    manager->onConfigurationChanged();
    QVERIFY(fixture.answerPowerOn(StartUpFixture::acceptedVersion()));
    QVERIFY(fixture.answerPowerOn(StartUpFixture::acceptedVersion() + 1));
    QTRY_COMPARE(manager->state(), int(Manager::StateInitFailed));
    QCOMPARE(failed.count(), 1);
    QVERIFY(failureActive(fixture.machine(), F::FailureActuatorBoardWrongVersion));
    // A board with the wrong version must not be given parameters, not even the first.
    QCOMPARE(fixture.bench.board().writesOf(SetParameter), 0);
    // The board's own mismatch report takes the same way.
    QVERIFY(fixture.startUp());
    // Emitted on the protocol as if it had decoded the board's report. The signal count becomes 2
    // because the spy still holds the failure from the first half, and the start-up in between
    // shows that the manager recovers from it.
    emit fixture.protocol()->eventWrongVersionFromAB();
    QTRY_COMPARE(failed.count(), 2);
    // The failure is signalled before the state machine has entered its state.
    QTRY_COMPARE(manager->state(), int(Manager::StateInitFailed));
}

void TestErogationManager::earlyPowerOnIgnored()
{
    StartUpFixture fixture;
    Manager *manager = fixture.manager();
    LogCatcher catcher;
    manager->onConfigurationChanged();
    QVERIFY(fixture.answerPowerOn(StartUpFixture::acceptedVersion()));
    QTRY_COMPARE(manager->state(), int(Manager::StateWaiting2ndPowerOnMsg));
    // A second board power-on before the CPU's next one (the time-out timer is stopped meanwhile).
    fixture.bench.sendFromBoard(PowerOn, { StartUpFixture::acceptedVersion() });
    // Which comes first depends on timing: the early message is either ignored with a warning, or
    // finds that the CPU's second power-on has already gone out. Both are accepted, and the state
    // is compared only when the warning is there.
    QTRY_VERIFY(catcher.contains(" eventPowerOnMsgReceived => ignored", LogLevel::Warning)
        || fixture.bench.board().writesOf(PowerOn) >= 2);
    if (catcher.contains(" eventPowerOnMsgReceived => ignored"))
        QCOMPARE(manager->state(), int(Manager::StateWaiting2ndPowerOnMsg));
    // The early message did not go through the answer count, so this still waits for the CPU's
    // second power-on and answers that one.
    QVERIFY(fixture.answerPowerOn(StartUpFixture::acceptedVersion()));
    QTRY_COMPARE(manager->state(), int(Manager::StateInitializationDone));
}

void TestErogationManager::refusedParametersResentOnce()
{
    StartUpFixture fixture;
    Manager *manager = fixture.manager();
    // The board refuses the first parameter once.
    QObject::connect(manager->canBusNode(), &CanBusNode::answerError, &fixture.bench.board(),
        [&fixture]() { fixture.bench.board().setFault(FakeCanBoard::FaultNone); });
    LogCatcher catcher;
    manager->onConfigurationChanged();
    QVERIFY(fixture.answerPowerOn(StartUpFixture::acceptedVersion()));
    QTRY_COMPARE(manager->state(), int(Manager::StateWaiting2ndPowerOnMsg));
    QVERIFY(fixture.answerPowerOn(StartUpFixture::acceptedVersion()));
    // Set only after both power-ons are answered, so that the refusal falls on the parameters. The
    // connection above lifts it at the first reported error, which leaves the repeated list to be
    // accepted.
    fixture.bench.board().setFault(FakeCanBoard::FaultNack);
    QTRY_COMPARE_WITH_TIMEOUT(manager->state(), int(Manager::StateInitializationDone), 10000);
    QCOMPARE(catcher.count("SendingParameters: Not ACK answer (type:", LogLevel::Warning), 1);
    // The refused first parameter (written again by the bus before it gave up), then the whole list once more.
    QList<QList<int>> const sent = fixture.bench.wordsSent(SetParameter);
    // At least one refused write plus a full list of three. If the bus wrote the refused parameter
    // three times, the record would hold six entries: three times {100, 0}, then {100, 0}, {101,
    // 1}, {102, 2}.
    QVERIFY(sent.size() >= 4);
    QCOMPARE(sent.mid(sent.size() - 3), (QList<QList<int>> { { 100, 0 }, { 101, 1 }, { 102, 2 } }));
    for (int i = 0; i < sent.size() - 3; ++i)
        QCOMPARE(sent.at(i), (QList<int> { 100, 0 }));
    // 400 ms stand for about 13 s of unscaled delay, enough to catch a list that is sent a second
    // time after the board was configured.
    QTest::qWait(400);
    QCOMPARE(fixture.bench.board().writesOf(SetParameter), sent.size());
    QCOMPARE(manager->state(), int(Manager::StateInitializationDone));
}

void TestErogationManager::droppedParametersResent()
{
    StartUpFixture fixture;
    Manager *manager = fixture.manager();
    LogCatcher catcher;
    // From the start of the parameters on, the bus refuses the list until the node gives up on it.
    QObject::connect(manager, &Manager::commWithABStarted, fixture.bench.canInterface(),
        [&fixture]() { fixture.bench.canInterface()->closeInterface(); });
    // The interface closes at commWithABStarted and not before, since the two power-ons still need
    // it.
    manager->onConfigurationChanged();
    QVERIFY(fixture.answerPowerOn(StartUpFixture::acceptedVersion()));
    QVERIFY(fixture.answerPowerOn(StartUpFixture::acceptedVersion()));
    QTRY_VERIFY_WITH_TIMEOUT(catcher.contains("Retry Count Reached drop message", LogLevel::Error), 10000);
    // Giving up on the message is no failure for the manager: it stays in the sending state and
    // tries the list again.
    QCOMPARE(manager->state(), int(Manager::StateSendingParameters));
    // Without this, another start of communication would close the interface again just after it
    // was reopened.
    QObject::disconnect(manager, &Manager::commWithABStarted, fixture.bench.canInterface(), nullptr);
    fixture.bench.canInterface()->openInterface(QString());
    QTRY_COMPARE_WITH_TIMEOUT(manager->state(), int(Manager::StateInitializationDone), 10000);
    // One list only: the attempts made while the interface was closed never reached the board's
    // record.
    QCOMPARE(fixture.bench.wordsSent(SetParameter), (QList<QList<int>> { { 100, 0 }, { 101, 1 }, { 102, 2 } }));
}

void TestErogationManager::notReadyBranches_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<int>("expected");
    QTest::newRow("field first start") << "first start" << int(Manager::StateInitMachine);
    QTest::newRow("undefined circuit") << "circuit" << int(Manager::StateInitMachine);
    QTest::newRow("undefined voltage") << "voltage" << int(Manager::StateInitMachine);
    QTest::newRow("undefined circuit when configured")
        << "circuit, configured" << int(Manager::StateInitializationDone);
}

// The condition text is matched by its start and its end, so "circuit, configured" meets both
// tests: the board is configured first and the circuit becomes undefined afterwards.
void TestErogationManager::notReadyBranches()
{
    QFETCH(QString, condition);
    QFETCH(int, expected);

    StartUpFixture fixture;
    Manager *manager = fixture.manager();
    auto *settings = qobject_cast<TestCoreSettings *>(coreSettings());
    QVERIFY(settings);
    // With both flags set, a missing circuit or voltage counts as a choice still to be made and
    // holds the start-up back.
    settings->m_hasHydraulicCircuitSelection = true;
    settings->m_hasVoltageSupplySelection = true;
    if (condition.endsWith("configured"))
        QVERIFY(fixture.startUp());
    if (condition.startsWith("circuit"))
        fixture.machine()->setHydraulicCircuit(Machine::HydraulicCircuitUndefined);
    if (condition == "voltage")
        fixture.machine()->setSupplyVoltage(0);
    // A field first start stops the sequence only after both power-ons are answered; an undefined
    // circuit or voltage reaches its state without any answer from the board.
    if (condition == "first start") {
        fixture.machine()->setIsFieldFirstStart(true);
        manager->onConfigurationChanged();
        QVERIFY(fixture.answerPowerOn(StartUpFixture::acceptedVersion()));
        QVERIFY(fixture.answerPowerOn(StartUpFixture::acceptedVersion()));
    } else {
        manager->onConfigurationChanged();
    }
    QTRY_COMPARE(manager->state(), expected);
    // The state is compared again after a pause to show that the manager rests there instead of
    // merely passing through.
    QTest::qWait(100);
    QCOMPARE(manager->state(), expected);
    // A machine that is not ready must not send its parameters. The configured row is left out,
    // because its start-up has written them already.
    if (expected == Manager::StateInitMachine)
        QCOMPARE(fixture.bench.board().writesOf(SetParameter), 0);
}

void TestErogationManager::simulatedBoard_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<int>("expected");
    QTest::newRow("configured") << "" << int(Manager::StateInitializationDone);
    QTest::newRow("no configuration") << "no configuration" << int(Manager::StateNotInitialized);
    QTest::newRow("first start") << "first start" << int(Manager::StateInitMachine);
}

// With the simulation on, the manager reaches its state without the bus: the expected state
// depends on the configuration and on the first start alone.
void TestErogationManager::simulatedBoard()
{
    QFETCH(QString, condition);
    QFETCH(int, expected);

    StartUpFixture fixture(true, condition != "no configuration");
    // Set once the fixture stands and before the configuration event that starts the sequence
    // under test.
    zttools::envvar::EnvVars::CanBusSimulation.set(true);
    Manager *manager = fixture.manager();
    fixture.machine()->setIsFactoryFirstStart(condition == "first start");
    manager->onConfigurationChanged();
    QTRY_COMPARE(manager->state(), expected);
    // A board power-on, a time-out and a second configuration event change nothing once configured.
    fixture.bench.sendFromBoard(PowerOn, { StartUpFixture::acceptedVersion() });
    // Emitted by hand in place of a real time-out, which on an unsimulated board would lead to a
    // resend or a failure.
    emit manager->communicationTimeoutAB();
    manager->onConfigurationChanged();
    QTest::qWait(200);
    QCOMPARE(manager->state(), expected);
    // No power-on goes out, and the version stays at its placeholder although the board has just
    // sent one.
    QCOMPARE(fixture.bench.board().writesOf(PowerOn), 0);
    QCOMPARE(manager->actuatorBoardVersion(), QStringLiteral("-.--"));
}

void TestErogationManager::busTimeoutsRouted_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("actuator board") << "board";
    QTest::newRow("cold unit") << "cold unit";
    QTest::newRow("other board") << "other";
}

// A time-out is handled according to the address that failed to answer: the actuator board brings
// the start-up down, the cold unit gets its id again, any other address changes nothing.
void TestErogationManager::busTimeoutsRouted()
{
    QFETCH(QString, target);

    StartUpFixture fixture;
    Manager *manager = fixture.manager();
    QVERIFY(fixture.startUp());
    QSignalSpy failed(manager, &Manager::initializationFailed);
    // The destination stays the board's address in the first row; the other rows replace it and
    // leave the actuator board answering.
    int destination = fixture.bench.boardAddress();
    if (target == "board")
        fixture.bench.board().setFault(FakeCanBoard::FaultSilent);
    else
        destination = target == "cold unit" ? BoardBench::ColdUnitAddress : 0x3FF;
    fixture.bench.coldUnit().setFault(FakeCanBoard::FaultSilent);
    auto *message = new CanMessage(destination, 60, QList<unsigned char> { 0, 1 });
    // Sent through the manager's own node, since the time-out has to come back through that node
    // to reach the manager.
    QVERIFY(manager->canBusNode()->send(CanBus::instance(), message));
    if (target == "board") {
        QTRY_COMPARE_WITH_TIMEOUT(manager->state(), int(Manager::StateInitFailed), 10000);
        QCOMPARE(failed.count(), 1);
        QVERIFY(failureActive(fixture.machine(), F::FailureActuatorBoard));
        QVERIFY(!manager->actuatorBoardConfigured());
    } else if (target == "cold unit") {
        // The chiller gets its CAN id again.
        QTRY_COMPARE_WITH_TIMEOUT(fixture.bench.wordsSent(SetParameter).size(), 4, 10000);
        QCOMPARE(fixture.bench.wordsSent(SetParameter).last(), (QList<int> { VirtualDB::VdbCanChillerId, 0 }));
        QCOMPARE(manager->state(), int(Manager::StateInitializationDone));
    } else {
        // Nothing is expected to happen, so the test waits 600 ms, about 20 s of unscaled delay,
        // before checking that state and writes are unchanged.
        QTest::qWait(600);
        QCOMPARE(manager->state(), int(Manager::StateInitializationDone));
        QCOMPARE(fixture.bench.wordsSent(SetParameter).size(), 3);
    }
}

// Answers are judged by the unit that sent them: the board's own acknowledgements pass quietly, the cold unit's
// are reported, its refusals as "cold unit not answer".
void TestErogationManager::answersJudgedBySource()
{
    StartUpFixture fixture;
    Manager *manager = fixture.manager();
    // Fragments of the two warnings. The counts below are cumulative for the whole test, because
    // the catcher is never emptied.
    QString const otherUnit = QStringLiteral("sourceAddress() != CanZt::Address::actuatorBoard()");
    QString const refused = QStringLiteral("cold unit not answer");
    LogCatcher catcher;
    QVERIFY(fixture.startUp());
    QVERIFY(manager->sendMessagesList(
        { new CanMessage(fixture.bench.boardAddress(), SetParameter, QList<unsigned char> { 0, 200, 0, 1 }) }));
    // The fourth write follows the three of the start-up. The short wait after it gives the
    // acknowledgement time to come back before the absence of a warning is checked.
    QTRY_COMPARE(fixture.bench.wordsSent(SetParameter).size(), 4);
    QTest::qWait(50);
    QCOMPARE(catcher.count(otherUnit, LogLevel::Warning), 0);

    // Created only now, so that the acknowledgements of the actuator board are not in its count.
    QSignalSpy acknowledged(manager->canBusNode(), &CanBusNode::answerAcknowledged);
    QVERIFY(manager->sendMessagesList(
        { new CanMessage(BoardBench::ColdUnitAddress, SetParameter, QList<unsigned char> { 0, 201, 0, 1 }) }));
    QTRY_COMPARE(acknowledged.count(), 1);
    QCOMPARE(catcher.count(otherUnit, LogLevel::Warning), 1);
    QCOMPARE(catcher.count(refused, LogLevel::Warning), 0);

    QSignalSpy errors(manager->canBusNode(), &CanBusNode::answerError);
    fixture.bench.coldUnit().setFault(FakeCanBoard::FaultNack);
    QVERIFY(manager->sendMessagesList(
        { new CanMessage(BoardBench::ColdUnitAddress, SetParameter, QList<unsigned char> { 0, 202, 0, 1 }) }));
    QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 10000);
    // A refusal by the cold unit logs both lines: the count for another unit goes from 1 to 2, the
    // one for the refusal from 0 to 1.
    QCOMPARE(catcher.count(otherUnit, LogLevel::Warning), 2);
    QCOMPARE(catcher.count(refused, LogLevel::Warning), 1);
    // Neither the acknowledgement nor the refusal of the cold unit may disturb the actuator
    // board's state.
    QCOMPARE(manager->state(), int(Manager::StateInitializationDone));
}

// The dispatch rule decides by source address what the manager receives; the manager then hands
// the actuator board's messages to one decoder and the cold unit's to another. No start-up is
// needed for this.
void TestErogationManager::messagesReachTheirDecoder()
{
    StartUpFixture fixture;
    TestErogationProtocol *protocol = fixture.protocol();
    fixture.bench.sendFromBoard(50, { 7 });
    QTRY_COMPARE(protocol->decoded.size(), 1);
    QCOMPARE(protocol->decoded.at(0)->command(), 50);
    // The cold unit's messages reach the manager once its address is in the rule (the protocol's business).
    fixture.bench.sendFromColdUnit(51, { 8 });
    // Gives the message time to arrive, so that the empty list means it was filtered out and not
    // that it was late.
    QTest::qWait(100);
    QCOMPARE(protocol->decodedColdUnit.size(), 0);
    // The list is replaced, not extended, so the board's address has to be given again or its
    // messages would stop.
    fixture.manager()->canDispatchRule()->setSourceAddressList(
        QList<int> { fixture.bench.boardAddress(), BoardBench::ColdUnitAddress });
    fixture.bench.sendFromColdUnit(52, { 9 });
    QTRY_COMPARE(protocol->decodedColdUnit.size(), 1);
    // Command 52 and not 51: the message sent before the rule was widened is lost, not kept for
    // later delivery.
    QCOMPARE(protocol->decodedColdUnit.at(0)->command(), 52);
    QCOMPARE(protocol->decoded.size(), 1);
    // A configuration change narrows the rule to the board again.
    fixture.manager()->onConfigurationChanged();
    // Compared without waiting: the rule is already narrowed when onConfigurationChanged()
    // returns. A protocol that needs the cold unit has to add its address again after each such
    // event.
    QCOMPARE(fixture.manager()->canDispatchRule()->sourceAddressList(), QList<int> { fixture.bench.boardAddress() });
}

// In the negative rows for the four switches a different switch is set, so a test that reacted to
// just any input would fail here.
void TestErogationManager::digitalInputTests_data()
{
    QTest::addColumn<int>("test");
    QTest::addColumn<int>("input"); // which micro-switch is set: 0 waste, 1 drip full, 2 drip absent, 3 stirrer
    QTest::addColumn<bool>("done");

    QTest::newRow("waste bucket full") << int(Manager::ComponentsTestWasteBucketMicro) << 0 << true;
    QTest::newRow("waste bucket not full") << int(Manager::ComponentsTestWasteBucketMicro) << 2 << false;
    QTest::newRow("drip tray full") << int(Manager::ComponentsTestDripTrayFullMicro) << 1 << true;
    QTest::newRow("drip tray not full") << int(Manager::ComponentsTestDripTrayFullMicro) << 3 << false;
    QTest::newRow("drip tray removed") << int(Manager::ComponentsTestDripTrayNotPresentMicro) << 2 << true;
    QTest::newRow("drip tray present") << int(Manager::ComponentsTestDripTrayNotPresentMicro) << 0 << false;
    QTest::newRow("stirrer micro") << int(Manager::ComponentsTestStirrerMicro) << 3 << true;
    QTest::newRow("stirrer micro off") << int(Manager::ComponentsTestStirrerMicro) << 0 << false;
    QTest::newRow("no cup") << int(Manager::ComponentsTestCupPresence) << 0 << false;
    QTest::newRow("other test ignores inputs") << int(Manager::ComponentsTestQ5100100mlCoffee) << 0 << false;
}

// Feeds one set of switch inputs to an active component test and checks the two possible outcomes:
// the test ends, or the inputs are requested again. It runs without a start-up.
void TestErogationManager::digitalInputTests()
{
    QFETCH(int, test);
    QFETCH(int, input);
    QFETCH(bool, done);

    // The stirrer switch is read on the model that has one.
    bool const stirrer = test == Manager::ComponentsTestStirrerMicro;
    StartUpFixture fixture(true, true, stirrer ? HardwareEnvironment::Tamber : HardwareEnvironment::NewFenzo);
    auto *settings = static_cast<TestCoreSettings *>(hardwareSettings());
    // Both containers are declared as fitted, so that their switches are taken into account.
    settings->m_hasWasteBucket = true;
    settings->m_hasDripTray = true;
    Manager *manager = fixture.manager();
    manager->setActiveTest(test);
    // The inputs are stored first and the protocol's signal comes after, because the signal
    // carries no values and the manager has to find them already in place.
    fixture.machine()->inputsCheck()->setSingleBitsABInputs(microSwitchWords(input));
    QSignalSpy finished(manager, &Manager::erogationDone);
    LogCatcher catcher;
    emit fixture.protocol()->sendInputReceived();
    // Compared at once: the end of the test is signalled while the emit is still running.
    QCOMPARE(finished.count(), done ? 1 : 0);
    // Asking again makes sense only for a switch test that is still open. A finished one stops,
    // and the coffee test does not depend on the inputs at all.
    bool const polled = !done && test != Manager::ComponentsTestQ5100100mlCoffee;
    // Not yet: the inputs are asked again (the test protocol has no such command).
    QTRY_COMPARE(catcher.contains("encodeGetDigitalInputsCommand not handled in  protocol"), polled);
}

// A manager without a protocol has to stay usable: its queries give neutral values, sending
// reports false, and events from configuration or bus end in an error line.
void TestErogationManager::withoutProtocol()
{
    LogCatcher catcher;
    StartUpFixture fixture(false);
    Manager *manager = fixture.manager();
    QVERIFY(!manager->erogationProtocol());
    QVERIFY(!fixture.machine()->erogationProtocol());
    QCOMPARE(manager->actuatorBoardVersion(), QStringLiteral("not valid"));
    QCOMPARE(manager->actuatorBoardRevision(), QStringLiteral("not valid"));
    QCOMPARE(manager->actuatorBoardVersionInt(), 0);
    QVERIFY(!manager->isDoingPreDispensing());
    QVERIFY(!manager->sendABPowerOnMessage());
    manager->onConfigurationChanged();
    QTRY_VERIFY(catcher.contains("No dispensing protocol", LogLevel::Error));
    fixture.bench.sendFromBoard(50, { 1 });
    QTRY_VERIFY(catcher.contains("No dispensing protocol: message ignored", LogLevel::Error));
    // The configuration event did not start the exchange either: without a protocol no power-on
    // reaches the board.
    QCOMPARE(fixture.bench.board().writesOf(PowerOn), 0);
}

void TestErogationManager::destruction_data()
{
    QTest::addColumn<bool>("busFirst");
    QTest::newRow("manager first") << false;
    QTest::newRow("bus first") << true;
}

// Takes the manager and the bus down in both orders while messages are still pending, the moment
// at which a late answer or time-out could reach a destroyed object.
void TestErogationManager::destruction()
{
    QFETCH(bool, busFirst);

    auto fixture = std::make_unique<StartUpFixture>();
    Manager *manager = fixture->manager();
    // A silent board keeps the first message unanswered, and that in turn keeps the second one
    // waiting in the node.
    fixture->bench.board().setFault(FakeCanBoard::FaultSilent);
    QVERIFY(manager->canBusNode()->send(CanBus::instance(), new CanMessage(fixture->bench.boardAddress(), 61)));
    QVERIFY(manager->canBusNode()->send(CanBus::instance(), new CanMessage(fixture->bench.boardAddress(), 62)));
    // One message awaits its answer on the bus, one group waits in the node.
    QTRY_COMPARE(fixture->bench.board().writesOf(61), 1);
    // QPointer becomes null when its object is destroyed, so it can tell after the teardown
    // whether the rule went too. The plain manager pointer must not be used once the group is
    // reset.
    QPointer<CanDispatchRule> rule(manager->canDispatchRule());
    if (busFirst) {
        // The group is reset when the bus instance is already gone, so the manager's teardown must
        // not rely on it.
        CanBus::deleteInstance();
        fixture->group.reset();
        QVERIFY(!rule);
    } else {
        fixture->group.reset();
        QVERIFY(!rule);
        // The bus is still alive and its message still unanswered. Running the event loop for 400
        // ms, about 13 s unscaled, lets its timers expire with the manager gone.
        QTest::qWait(400);
    }
    // The group is empty by now; what remains is restoring the timer factor and destroying the
    // bench.
    fixture.reset();
}

// Runs the tests under a QCoreApplication: the timers and waits need an event loop, but nothing
// here needs a display. The moc output is included below because the Q_OBJECT class is defined in
// this source and not in a header.
QTEST_GUILESS_MAIN(TestErogationManager)
#include "tst_erogationmanager.moc"
