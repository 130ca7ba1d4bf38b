#include "BoardCommands.h"
#include "CanWords.h"
#include "DodivevavLink.h"
#include "LoadedBoardFixture.h"
#include "LogCatcher.h"
#include "MicroSwitchWords.h"
#include "PhysicalMachineBuilder.h"
#include "RecordingOutputController.h"
#include "TestCoreSettings.h"
#include "TestDatabase.h"

#include "canbus/CanBus.h"
#include "configuration/Configuration.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/ErogationManager.h"
#include "erogation/VeltaMiravelTamberLocalVirtualDatabase.h"
#include "machine/InputsCheck.h"
#include "machine/Machine.h"
#include "machine/failuremanagerandconverterTamberVelta/FailureManagerAndConverterTamberVelta.h"
#include "machine/NetworkManager.h"
#include "payment/Payment.h"
#include "payment/devices/AbstractPaymentDevice.h"
#include "payment/devices/ParallelCoinValidatorDevice.h"
#include "payment/simulators/ParallelCoinValidatorDeviceSimulator.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/Pump.h"
#include "recipes/Recipe.h"
#include "sound/SoundEmitter.h"

#include "ActuatorBoardSettings.h"
#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "LogLevel.h"
#include "TimerScale.h"
#include "VirtualDB.h"
#include "WindowsTools.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

using F = FailureCommonList;
using M = ErogationManager;
using Words = QList<QList<int>>;
using Switches = QList<QPair<int, bool>>;
using namespace boardcommand;

Q_DECLARE_METATYPE(Switches)


namespace {

// The loaded board with a tea brewer, the family's local virtual database and the model's board table.
class Fixture : public LoadedBoardFixture
{
public:
    // With a controller, the hardware environment's device switches are recorded in it.
    explicit Fixture(int modules = CoreEnvironment::MachineModule, RecordingOutputController **controller = nullptr,
        HardwareEnvironment::MachineModel model = HardwareEnvironment::NewFenzo)
        : LoadedBoardFixture(options(modules, controller, model))
    {
        // The board answers every tea-brewer command with its status report.
        QObject::connect(&bench.board(), &FakeCanBoard::messageAccepted, [this](int command) {
            if (command != SetParameter)
                return;
            QList<int> const words = BoardBench::bytesToWords(bench.board().messages(SetParameter).last().data);
            if (!words.isEmpty() && words.first() == VirtualDB::VDB_eTeaBewerReset && teaBrewerStatus >= 0)
                bench.sendFromBoard(SetParameter, { VirtualDB::VDB_eTeaBewerReset, teaBrewerStatus });
        });
    }

    static Options options(int modules, RecordingOutputController **controller, HardwareEnvironment::MachineModel model)
    {
        Options made;
        made.coreModules = modules;
        made.model = model;
        if (controller)
            made.prepareSettings = [controller](TestCoreSettings &settings) {
                settings.controllerFactory = [controller] { return *controller = new RecordingOutputController({}); };
            };
        made.localVirtualDatabase = [] { return new VeltaMiravelTamberLocalVirtualDatabase; };
        made.boardTable = true;
        made.prepareMachine = [](LoadedBoardFixture &fixture) { fixture.physical()->setHasTeaBrewer(true); };
        return made;
    }
    // The test commands the board received, as their three bytes.
    QList<QList<int>> testCommands()
    {
        QList<QList<int>> made;
        for (FakeCanBoard::Message const &message : bench.board().messages(TestCommand)) {
            QList<int> bytes;
            for (char byte : message.data)
                bytes.append(static_cast<unsigned char>(byte));
            made.append(bytes);
        }
        return made;
    }

    // What the board reports after a tea-brewer command; none below 0.
    int teaBrewerStatus = -1;
};

} // namespace

// The tea brewer, cup carrier, grinder and cold-unit operations of the technician menu on the fake board.
class TestTechnicianMechanisms : public QObject
{
    Q_OBJECT

private slots:
    // The shared machine of the CPU-side rows goes before any other test builds its own.
    void init()
    {
        if (qstrcmp(QTest::currentTestFunction(), "cpuSideCommands") != 0)
            m_shared.reset();
    }
    void cleanup() { TimerScale::setFactor(1); }
    void cleanupTestCase() { m_shared.reset(); }
    void unmount_data();
    void unmount();
    void statusCheck_data();
    void statusCheck();
    void teaBrewerTest();
    void cupCarrier();
    void grinderMoves();
    void coldUnitId();
    void coldUnitResetNotStored_data();
    void coldUnitResetNotStored();
    void componentTests();
    void motorTests();
    void outputTests_data();
    void outputTests();
    void outputCommands();
    void espressoGroups();
    void testTexts();
    void microSwitches_data();
    void microSwitches();
    void lightsAndBuzzer();
    void multicupColumns();
    void volumeChecks();
    void paymentDevices();
    void networkTests();
    void wifiTest_data();
    void wifiTest();
    void ethernetTest_data();
    void ethernetTest();
    void capsulesAndRinse();
    void cpuSideCommands_data();
    void cpuSideCommands();
    void paymentLights();
    void validatorTest();

private:
    std::unique_ptr<Fixture> m_shared;
    RecordingOutputController *m_sharedController = nullptr;
};

void TestTechnicianMechanisms::unmount_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<bool>("ok");

    QTest::newRow("board always in error") << 0 << QList<int> { 1, 2, 3, 4, 5, 6, 7, 10 } << false;
    // A good end position, then the service position's switches.
    QTest::newRow("good status") << 1 << QList<int> { 1, 8, 9, 11 } << true;
    QTest::newRow("status 3: no good end position") << 3 << QList<int> { 1, 2, 3, 4, 5, 6, 7, 10 } << false;
}

// The unmount procedure state by state, fed by the board's real status reports and its own timers.
void TestTechnicianMechanisms::unmount()
{
    QFETCH(int, status);
    QFETCH(QList<int>, states);
    QFETCH(bool, ok);

    TimerScale::setFactor(0.05);
    Fixture fixture;
    M *manager = fixture.manager();
    fixture.teaBrewerStatus = status;
    QList<int> visited;
    QObject::connect(manager, &M::teaBrewerUnmountStatesChanged, manager,
        [&visited, manager] { visited.append(int(manager->teaBrewerUnmountStates())); });
    QSignalSpy failed(manager, &M::teaBrewerUnmountFailed);
    QSignalSpy succeeded(manager, &M::teaBrewerUnmountOk);

    QCOMPARE(manager->teaBrewerUnmount(M::TeaBrewerUnmountStatusOk), 0);
    QTRY_COMPARE_WITH_TIMEOUT(visited.size(), states.size(), 10000);
    // Late time-outs and reports change nothing.
    QTest::qWait(300);
    QCOMPARE(visited, states);
    QCOMPARE(failed.count(), ok ? 0 : 1);
    QCOMPARE(succeeded.count(), ok ? 1 : 0);
    QCOMPARE(manager->teaBrewerEndPosition(), static_cast<unsigned char>(status));
    QCOMPARE(manager->teaBrewerSwitchesVal(), static_cast<unsigned char>(status));
    // The motor moved down once on the error path and was stopped after it; stopped again at the end.
    QList<QList<int>> const commands = fixture.testCommands();
    if (ok) {
        QCOMPARE(commands, (QList<QList<int>> { { 3, M::TEST_CMD_TB_MOTOR_STOP, 2 } }));
    } else {
        QCOMPARE(commands,
            (QList<QList<int>> { { 3, M::TEST_CMD_TB_TO_SWITCH_MOTOR_ACW, 2 }, { 3, M::TEST_CMD_TB_MOTOR_STOP, 2 } }));
    }

    // Writing Idle starts it again on the next signal.
    fixture.teaBrewerStatus = -1;
    manager->setTeaBrewerUnmountStates(M::TeaBrewerUnmountStatesIdle);
    manager->teaBrewerUnmount(M::TeaBrewerUnmountTimeoutElapsed);
    QCOMPARE(manager->teaBrewerUnmountStates(), M::TeaBrewerUnmountWaitInitialStatus);
    // A report while waiting for the motor's time-out changes nothing.
    manager->setTeaBrewerUnmountStates(M::TeaBrewerUnmountTimeoutMoveBack);
    emit manager->teabrewerStatusReceived(1);
    QCOMPARE(manager->teaBrewerUnmountStates(), M::TeaBrewerUnmountTimeoutMoveBack);
}

void TestTechnicianMechanisms::statusCheck_data()
{
    QTest::addColumn<bool>("teaBrewer");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("expected");

    for (int state : { 1, 3, 5, 7 }) {
        QTest::addRow("state %d, end position 1", state) << true << state << 1 << true;
        QTest::addRow("state %d, end position 3", state) << true << state << 3 << false;
    }
    QTest::newRow("service position, switches 1") << true << 9 << 1 << true;
    QTest::newRow("service position, switches 3") << true << 9 << 3 << true;
    QTest::newRow("service position, switches 2") << true << 9 << 2 << false;
    QTest::newRow("service position, switches 5") << true << 9 << 5 << false;
    QTest::newRow("waiting state") << true << 8 << 1 << false;
    QTest::newRow("idle") << true << 0 << 1 << false;
    QTest::newRow("no tea brewer") << false << 1 << 1 << false;
}

void TestTechnicianMechanisms::statusCheck()
{
    QFETCH(bool, teaBrewer);
    QFETCH(int, state);
    QFETCH(int, value);
    QFETCH(bool, expected);

    static std::unique_ptr<Fixture> fixture;
    if (!fixture)
        fixture = std::make_unique<Fixture>();
    M *manager = fixture->manager();
    fixture->physical()->setHasTeaBrewer(teaBrewer);
    manager->setTeaBrewerEndPosition(static_cast<unsigned char>(value));
    manager->setTeaBrewerSwitchesVal(static_cast<unsigned char>(value));
    QCOMPARE(manager->checkTeaBrewerStatus(state), expected);
    // Without a tea brewer no command goes out.
    if (!teaBrewer) {
        QVERIFY(!manager->askTeaBrewerStatus());
        QVERIFY(!manager->moveTeaBrewerToService());
        QVERIFY(!manager->moveTeaBrewerAtBottom());
        QVERIFY(!manager->redoTeaBrewerInitialization());
    }
    if (QTest::currentDataTag() == QLatin1String("no tea brewer"))
        fixture.reset();
}

// The tea brewer test: ended by the board's report (failed first when a tea-brewer failure is active), or by
// its watchdog.
void TestTechnicianMechanisms::teaBrewerTest()
{
    TimerScale::setFactor(0.01);
    Fixture fixture;
    M *manager = fixture.manager();
    Machine *machine = fixture.machine();
    QSignalSpy done(manager, &M::erogationDone);
    QSignalSpy failed(manager, &M::erogationFailed);

    // Only while it is the active test.
    QVERIFY(!manager->testTeaBrewer(500));
    manager->setActiveTest(M::ComponentsTestTeaBrewer);
    machine->setFailureState(F::FailureFB1Pistone, 1, true);
    QVERIFY(!manager->testTeaBrewer(500));
    machine->setFailureState(F::FailureFB1Pistone, 0, true);
    fixture.settle();

    fixture.teaBrewerStatus = 1;
    QVERIFY(manager->testTeaBrewer(500));
    QVERIFY(manager->isErogating());
    QTRY_COMPARE(done.count(), 1);
    QVERIFY(!manager->isErogating());
    QCOMPARE(failed.count(), 0);
    QCOMPARE(fixture.bench.wordsSent(SetParameter).first(), (QList<int> { VirtualDB::VDB_eTeaBewerReset, 1 }));
    // The unmount procedure is not fed during the test.
    QCOMPARE(manager->teaBrewerUnmountStates(), M::TeaBrewerUnmountStatesIdle);
    // The page ends the test; its watchdog, not cancelled, then finds no test and does nothing.
    manager->setActiveTest(0);
    QTest::qWait(700);
    QCOMPARE(failed.count(), 0);
    manager->setActiveTest(M::ComponentsTestTeaBrewer);

    // A failure raised while it runs: failed, then done.
    fixture.teaBrewerStatus = -1;
    QVERIFY(manager->testTeaBrewer(500));
    machine->setFailureState(F::FailureFB2Spazzola, 1, true);
    fixture.bench.sendFromBoard(SetParameter, { VirtualDB::VDB_eTeaBewerReset, 1 });
    QTRY_COMPARE(done.count(), 2);
    QCOMPARE(failed.count(), 1);
    machine->setFailureState(F::FailureFB2Spazzola, 0, true);
    manager->setActiveTest(0);
    QTest::qWait(700);
    manager->setActiveTest(M::ComponentsTestTeaBrewer);

    // No report: the 60 s watchdog fails it.
    QVERIFY(manager->testTeaBrewer(500));
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 2, 5000);
    QVERIFY(!manager->isErogating());
    QCOMPARE(done.count(), 2);
    manager->setActiveTest(0);
    QVERIFY(!manager->tesTeaBrewerGroupOff());
}

// Moving, restarting and the home position of the cup carrier.
void TestTechnicianMechanisms::cupCarrier()
{
    Fixture fixture;
    M *manager = fixture.manager();
    QVERIFY(manager->moveCupCarrier(AbstractErogationProtocol::CupCarrierInCupDropPosition));
    QVERIFY(manager->isErogating());
    manager->setIsErogating(false);
    QVERIFY(manager->moveCupCarrier(AbstractErogationProtocol::CupCarrierInDispensigPosition));
    manager->setIsErogating(false);
    QVERIFY(manager->sendRestartCarrier());
    QTRY_COMPARE(fixture.bench.wordsSent(StartRecipeDispensing), (Words { { 47 }, { 48 } }));
    QTRY_VERIFY(fixture.bench.wordsSent(SetParameter).contains(QList<int> { VirtualDB::VDB_eU3, 1 }));

    // Home and readiness.
    QSignalSpy home(manager, &M::cupCarrierInHomePositionChanged);
    QSignalSpy notReady(manager, &M::cupCarrierNotReady);
    QVERIFY(manager->isCupCarrierReady());
    manager->setCupCarrierInitAnswer(1);
    QCOMPARE(home.count(), 0);
    manager->setCupCarrierInitAnswer(2);
    QVERIFY(!manager->cupCarrierInHomePosition());
    QVERIFY(!manager->isCupCarrierReady());
    QCOMPARE(notReady.count(), 1);
    manager->setCupCarrierInitAnswer(0);
    QVERIFY(manager->cupCarrierInHomePosition());
    QCOMPARE(home.count(), 2);

    // Position answers: only with bit 0x20, and not during the tests that move the carrier themselves.
    manager->setCupCarrierPositionAnswer(0x20);
    QVERIFY(!manager->cupCarrierInHomePosition());
    manager->setCupCarrierPositionAnswer(0x10);
    QVERIFY(!manager->cupCarrierInHomePosition());
    manager->setActiveTest(M::ComponentsTestBrewersGrinder1);
    manager->setCupCarrierPositionAnswer(0x30);
    QVERIFY(!manager->cupCarrierInHomePosition());
    manager->setActiveTest(0);
    manager->setCupCarrierPositionAnswer(0x30);
    QVERIFY(manager->cupCarrierInHomePosition());
    QCOMPARE(home.count(), 4);
}

// Timed grinder steps with their end command, and the blade tests' outcome.
void TestTechnicianMechanisms::grinderMoves()
{
    TimerScale::setFactor(0.05);
    Fixture fixture;
    M *manager = fixture.manager();
    Machine *machine = fixture.machine();
    LogCatcher log;

    manager->grinderMove(GrinderRegulation::Grinder1, 0);
    QVERIFY(!manager->isGrinderMoving());
    QTest::qWait(50);
    QCOMPARE(fixture.bench.commandsSent(), QList<int>());

    auto const expected
        = canwords::takeByCommand({ fixture.protocol()->createGrinderMoveParameters(GrinderRegulation::Grinder2, -2),
            fixture.protocol()->createGrinderMoveOff() });
    QElapsedTimer clock;
    clock.start();
    manager->grinderMove(GrinderRegulation::Grinder2, -2);
    QVERIFY(manager->isGrinderMoving());
    QTRY_VERIFY(!manager->isGrinderMoving());
    // Two steps of 1660 ms (scaled) before the end command.
    QVERIFY(clock.elapsed() >= 150);
    QTRY_VERIFY(fixture.bench.received(expected));

    // Blade test of the first grinder with its failure: failed at once, done 200 ms later.
    QSignalSpy done(manager, &M::erogationDone);
    QSignalSpy failed(manager, &M::erogationFailed);
    machine->setFailureState(F::FailureGrinder, 1, true);
    manager->setActiveTest(M::ComponentsTestBrewersBlades1);
    manager->grinderMoveOff();
    QCOMPARE(failed.count(), 1);
    QCOMPARE(done.count(), 0);
    QTRY_COMPARE(done.count(), 1);
    // The second blade test ignores the first grinder's failure.
    manager->setActiveTest(M::ComponentsTestBrewersBlades2);
    manager->grinderMoveOff();
    QTRY_COMPARE(done.count(), 2);
    QCOMPARE(failed.count(), 1);
    manager->setActiveTest(0);
}

// The cold unit's identifier: set (a new-identifier message to its present address), the digital-output value,
// a refused identifier, and the reset.
void TestTechnicianMechanisms::coldUnitId()
{
    Fixture fixture;
    M *manager = fixture.manager();
    Machine *machine = fixture.machine();
    PhysicalMachine *physical = fixture.physical();
    physical->setColdUnitCanID(2432);
    machine->setFailureState(F::FailureColdUnit, 1, true);
    fixture.settle();
    QSignalSpy failures(manager, &M::failureChanged);
    LogCatcher log;

    // From the digital-output value, the unit is reached at its default address.
    QVERIFY(manager->setColdUnitId(0x392));
    QCOMPARE(physical->coldUnitCanID(), 0x392);
    QTRY_COMPARE(fixture.bench.coldUnit().messages(ChillerNewId).size(), 1);
    QCOMPARE(
        BoardBench::bytesToWords(fixture.bench.coldUnit().messages(ChillerNewId).first().data), QList<int> { 0x392 });
    QTRY_COMPARE(fixture.bench.wordsSent(SetParameter).size(), 1);
    QCOMPARE(fixture.bench.wordsSent(SetParameter).first().first(), int(VirtualDB::VdbCanChillerId));
    QCOMPARE(failures.count(), 1);
    QCOMPARE(failures.first().at(1).toBool(), false);
    QVERIFY(log.contains(QStringLiteral(": send ChillerNewId"), LogLevel::Debug));
    fixture.settle();

    // The digital-output value: stored and told to the board, no message to the unit.
    machine->setFailureState(F::FailureColdUnit, 0, true);
    QVERIFY(manager->setColdUnitId(2432));
    QCOMPARE(physical->coldUnitCanID(), 2432);
    QTRY_COMPARE(fixture.bench.wordsSent(SetParameter).size(), 1);
    QCOMPARE(fixture.bench.wordsSent(SetParameter).first(), (QList<int> { VirtualDB::VdbCanChillerId, 2432 }));
    QCOMPARE(failures.count(), 1);
    fixture.settle();

    // Outside the stack's addresses: refused, nothing sent or stored.
    for (int id : { 0x800, -1, 0x1000 }) {
        QVERIFY(!manager->setColdUnitId(id));
        QCOMPARE(physical->coldUnitCanID(), 2432);
    }
    QCOMPARE(log.count(QStringLiteral("invalid cold unit identifier"), LogLevel::Warning), 3);
    QTest::qWait(50);
    QCOMPARE(fixture.bench.commandsSent(), QList<int>());
    QCOMPARE(fixture.bench.coldUnit().messages(ChillerNewId).size(), 0);

    QVERIFY(manager->resetColdUnitId());
    QCOMPARE(physical->coldUnitCanID(), 0x380);
    QTRY_VERIFY(fixture.bench.wordsSent(SetParameter).contains(QList<int> { VirtualDB::VdbCanChillerId, 0x380 }));
    QVERIFY(log.contains(QStringLiteral(": send resetColdUnitId"), LogLevel::Debug));
    // The reset goes to the cold units' common address, without data.
    QTRY_COMPARE(fixture.bench.coldUnit().messages(ChillerResetCanId).size(), 1);
    QCOMPARE(fixture.bench.coldUnit().messages(ChillerResetCanId).first().destination, 0x301);
    QVERIFY(fixture.bench.coldUnit().messages(ChillerResetCanId).first().data.isEmpty());
}

void TestTechnicianMechanisms::coldUnitResetNotStored_data()
{
    QTest::addColumn<int>("previous");
    QTest::newRow("booth identifier") << 0x392;
    QTest::newRow("digital-output value") << 2432;
}

// The configuration refuses the default identifier of a reset: memory keeps the stored identifier, the reset
// answers false and the board is not told the default one.
void TestTechnicianMechanisms::coldUnitResetNotStored()
{
    QFETCH(int, previous);
    Fixture fixture;
    M *manager = fixture.manager();
    PhysicalMachine *physical = fixture.physical();
    physical->setColdUnitCanID(previous);
    QVERIFY(fixture.group->configuration()->savePhysicalMachine());
    QVERIFY(fixture.group->execute({ QStringLiteral("CREATE TRIGGER refusePhysical BEFORE UPDATE ON Physical_Machine "
                                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END") }));
    fixture.settle();
    LogCatcher log;
    QVERIFY(!manager->resetColdUnitId());
    QCOMPARE(physical->coldUnitCanID(), previous);
    QCOMPARE(log.count(QStringLiteral(": the default cold unit id was not stored"), LogLevel::Error), 1);
    QCOMPARE(sqliteCli(fixture.group->filePath(),
                 QStringLiteral("SELECT cold_unit_can_id FROM Physical_Machine WHERE id_physical_machine = %1")
                     .arg(physical->dbId)),
        QStringList { QString::number(previous) });
    // The unit itself was reset; the board hears of no new identifier.
    QTRY_COMPARE(fixture.bench.coldUnit().messages(ChillerResetCanId).size(), 1);
    QTRY_VERIFY(!CanBus::instance()->isInterfaceBusy());
    QCOMPARE(fixture.bench.wordsSent(SetParameter), QList<QList<int>>());
}

// The grinder, blade, ventilator, counter and tea-brewer rows of the component tests.
void TestTechnicianMechanisms::componentTests()
{
    TimerScale::setFactor(0.02);
    Fixture fixture;
    M *manager = fixture.manager();
    Machine *machine = fixture.machine();
    QSignalSpy done(manager, &M::erogationDone);
    QSignalSpy failed(manager, &M::erogationFailed);

    // The grinder test is refused while its grinder is in failure: no test left, nothing sent.
    machine->setFailureState(F::FailureGrinder, 1, true);
    fixture.settle();
    QVERIFY(!manager->testComponents(M::ComponentsTestBrewersGrinder1));
    QCOMPARE(manager->activeTest(), 0);
    QVERIFY(!manager->isErogating());
    QTest::qWait(50);
    QCOMPARE(fixture.bench.commandsSent(), QList<int>());
    machine->setFailureState(F::FailureGrinder, 0, true);
    fixture.settle();

    // Two steps forward, then the end command.
    auto expected
        = canwords::takeByCommand({ fixture.protocol()->createGrinderMoveParameters(GrinderRegulation::Grinder1, 2),
            fixture.protocol()->createGrinderMoveOff() });
    QVERIFY(manager->testComponents(M::ComponentsTestBrewersGrinder1));
    QCOMPARE(manager->activeTest(), int(M::ComponentsTestBrewersGrinder1));
    QVERIFY(manager->isErogating());
    QVERIFY(manager->isGrinderMoving());
    QTRY_VERIFY(!manager->isGrinderMoving());
    QTRY_VERIFY(fixture.bench.received(expected));
    manager->setIsErogating(false);
    manager->setActiveTest(0);
    fixture.settle();

    // The second grinder's blades: two steps back, ended by the movement's end.
    expected
        = canwords::takeByCommand({ fixture.protocol()->createGrinderMoveParameters(GrinderRegulation::Grinder2, -2),
            fixture.protocol()->createGrinderMoveOff() });
    QVERIFY(manager->testComponents(M::ComponentsTestBrewersBlades2));
    QTRY_COMPARE(done.count(), 1);
    QCOMPARE(failed.count(), 0);
    QVERIFY(fixture.bench.received(expected));
    manager->setIsErogating(false);
    manager->setActiveTest(0);
    fixture.settle();

    // The ventilator through the quick-steps parameter; the counter counts one drink.
    QVERIFY(manager->testComponents(M::ComponentsTestVentilator));
    QTRY_COMPARE(fixture.bench.wordsSent(SetParameter), (Words { { VirtualDB::VdbQuickStepsMaintenance, 20 } }));
    int const drinks = machine->mechanicalDeliveredDrinksCounter();
    QVERIFY(manager->testComponents(M::ComponentsTestMechanicalCounter));
    QCOMPARE(machine->mechanicalDeliveredDrinksCounter(), drinks + 1);
    // The counter's pulse ends the test.
    QTRY_COMPARE(done.count(), 2);
    manager->setActiveTest(0);

    // The tea brewer's test ends with the board's report.
    fixture.teaBrewerStatus = 1;
    QVERIFY(manager->testComponents(M::ComponentsTestTeaBrewer));
    QCOMPARE(manager->activeTest(), int(M::ComponentsTestTeaBrewer));
    QTRY_COMPARE(done.count(), 3);
    QVERIFY(!manager->isErogating());
    manager->setActiveTest(0);
    // Refused while a tea-brewer failure is active.
    machine->setFailureState(F::FailureFB1Spazzola, 1, true);
    QVERIFY(!manager->testComponents(M::ComponentsTestTeaBrewer));
    QCOMPARE(manager->activeTest(), 0);
}

// Dosers one cycle each and mixers two cycles each, motor after motor in the protocol's order, one step per call;
// the syrup pumps started and stopped.
void TestTechnicianMechanisms::motorTests()
{
    using IO = InputsOutputs;
    using P = AbstractErogationProtocol;
    Fixture fixture;
    // A subtype whose board table maps the motors.
    fixture.group->environment()->setModelSubtype(HardwareSettings::SubtypeNewFenzoStd);
    M *manager = fixture.manager();
    PhysicalMachine *physical = fixture.physical();
    physicalmachinebuilder::addPump(
        physical, IO::Instant5Pump, IO::IOValveMixer4, Pump::SolubWithSolubBoilerCycle, IO::IOMixer4);
    physicalmachinebuilder::addCanister(
        physical, IO::IOSoluble5Output, IO::Instant5Pump, Canister::LogicalCanisterId(30));
    AbstractErogationProtocol *protocol = fixture.protocol();

    for (int type : { int(P::TestDosers), int(P::TestMixers) }) {
        int const cycles = type == P::TestDosers ? 1 : 2;
        QList<IO::InputsOutputsUUID> motors;
        for (IO::InputsOutputsUUID next = protocol->nextMotorToTest(P::TestMotorType(type), IO::NoInput);
             next != IO::NoInput && motors.size() < 20; next = protocol->nextMotorToTest(P::TestMotorType(type), next))
            motors.append(next);
        QVERIFY(!motors.isEmpty());
        auto const test = type == P::TestDosers ? M::ComponentsTestDosers : M::ComponentsTestMixers;
        for (IO::InputsOutputsUUID motor : qAsConst(motors)) {
            for (int cycle = 0; cycle < cycles; ++cycle) {
                fixture.settle();
                QVERIFY2(manager->testComponents(test), qPrintable(QString::number(int(motor))));
                QCOMPARE(manager->lastDoserTested(), motor);
                QVERIFY(manager->isErogating());
                Words const sent
                    = canwords::take(protocol->createMotorsTestCommand(P::TestMotorType(type), motor, cycle));
                QTRY_COMPARE(fixture.bench.wordsSent(SetParameter), sent.mid(0, 4));
                manager->setIsErogating(false);
            }
        }
        // None left: the test ends.
        QVERIFY(!manager->testComponents(test));
        QCOMPARE(manager->activeTest(), 0);
        QCOMPARE(manager->lastDoserTested(), IO::NoInput);
        QVERIFY(!manager->isErogating());
    }

    // Syrup: started as the syrup test with the speed-water message suppressed, then stopped.
    fixture.settle();
    QVERIFY(manager->startSyrup2());
    QCOMPARE(manager->activeTest(), int(M::ComponentsTestSyrup));
    QVERIFY(manager->isErogating());
    QVERIFY(protocol->speedWaterSuppression());
    Words const start = canwords::take(protocol->createSyrupTestCommand(P::TestSyrup2, true));
    QTRY_COMPARE(fixture.bench.wordsSent(SetParameter), start.mid(0, 4));
    fixture.settle();
    QVERIFY(manager->stopSyrup2());
    QVERIFY(!protocol->speedWaterSuppression());
    QTRY_COMPARE(fixture.bench.wordsSent(SetParameter),
        canwords::take(protocol->createSyrupTestCommand(P::TestSyrup2, false)).mid(0, 4));
    manager->setActiveTest(0);

    // From the doser test to the mixer test without a forced stop: the mixers start with their first motor.
    IO::InputsOutputsUUID const firstMixer = protocol->nextMotorToTest(P::TestMixers, IO::NoInput);
    fixture.settle();
    QVERIFY(manager->testComponents(M::ComponentsTestDosers));
    QVERIFY(manager->lastDoserTested() != firstMixer);
    manager->setIsErogating(false);
    fixture.settle();
    QVERIFY(manager->testComponents(M::ComponentsTestMixers));
    QCOMPARE(manager->lastDoserTested(), firstMixer);
    QTRY_COMPARE(fixture.bench.wordsSent(SetParameter),
        canwords::take(protocol->createMotorsTestCommand(P::TestMixers, firstMixer, 0)).mid(0, 4));
    manager->setIsErogating(false);
    QVERIFY(manager->testComponents(M::ComponentsTestForceStop));
    QCOMPARE(manager->lastDoserTested(), IO::NoInput);

    manager->setActuatorBoardConfigured(false);
    QVERIFY(!manager->startSyrup1());
    QVERIFY(!manager->testComponents(M::ComponentsTestDosers));
}

using Bytes = QList<QList<int>>;
Q_DECLARE_METATYPE(Bytes)

void TestTechnicianMechanisms::outputTests_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<bool>("instantBoiler");
    // A failure active during the test; F::FailureMaxUUID for none, -1 for the output's own failure.
    QTest::addColumn<int>("failure");
    QTest::addColumn<Bytes>("on");
    QTest::addColumn<Bytes>("off");
    QTest::addColumn<int>("time");

    int const none = F::FailureMaxUUID;
    QTest::newRow("pump with instant boiler")
        << 1000 << true << none << Bytes { { 3, 6, 97 }, { 3, 50, 0 } } << Bytes { { 3, 7, 97 }, { 3, 51, 0 } } << 3000;
    QTest::newRow("pump") << 1000 << false << none << Bytes { { 3, 50, 0 } } << Bytes { { 3, 51, 0 } } << 3000;
    QTest::newRow("pump blocked") << 1000 << true << int(F::FailureInstantPumpBlocked) << Bytes() << Bytes() << 0;
    QTest::newRow("pump disconnected") << 1000 << false << int(F::FailureInstantPumpDisconnected) << Bytes() << Bytes()
                                       << 0;
    QTest::newRow("doser") << 53 << false << none << Bytes { { 3, 0, 53 } } << Bytes { { 3, 3, 53 } } << 3000;
    QTest::newRow("doser in failure") << 53 << false << -1 << Bytes() << Bytes() << 0;
    QTest::newRow("mixer") << 72 << false << none << Bytes { { 3, 4, 72 } } << Bytes { { 3, 5, 72 } } << 3000;
    QTest::newRow("mixer in failure") << 72 << false << -1 << Bytes() << Bytes() << 0;
    QTest::newRow("valve with its pump") << 85 << false << none << Bytes { { 3, 50, 0 }, { 3, 6, 85 } }
                                         << Bytes { { 3, 51, 0 }, { 3, 7, 85 } } << 3000;
    QTest::newRow("valve, its pump in failure") << 85 << false << int(F::FailurePump5) << Bytes() << Bytes() << 0;
    QTest::newRow("valve without pump") << 90 << false << int(F::FailurePump5) << Bytes { { 3, 6, 90 } }
                                        << Bytes { { 3, 7, 90 } } << 3000;
    QTest::newRow("valve 99 with the pump")
        << 99 << false << none << Bytes { { 3, 50, 0 }, { 3, 6, 99 } } << Bytes { { 3, 51, 0 }, { 3, 7, 99 } } << 3000;
    QTest::newRow("grinder") << 59 << false << int(F::FailureGrinder2) << Bytes { { 3, 10, 59 } }
                             << Bytes { { 3, 11, 59 } } << 1000;
    QTest::newRow("second grinder in failure") << 60 << false << int(F::FailureGrinder2) << Bytes() << Bytes() << 0;
    QTest::newRow("no test for the output") << 40 << false << none << Bytes() << Bytes() << 0;
}

// The timed output test: the output (with its pump or recirculation valve) on, then off after the output-test
// time, activeTest holding the output meanwhile; refused while the part's failure is active.
void TestTechnicianMechanisms::outputTests()
{
    QFETCH(int, output);
    QFETCH(bool, instantBoiler);
    QFETCH(int, failure);
    QFETCH(Bytes, on);
    QFETCH(Bytes, off);
    QFETCH(int, time);

    double const scale = 0.05;
    TimerScale::setFactor(scale);
    Fixture fixture;
    M *manager = fixture.manager();
    Machine *machine = fixture.machine();
    fixture.physical()->setHasInstantBoiler(instantBoiler);
    if (failure == -1)
        failure = machine->failureManagerAndConverter()->convertIOfailure(InputsOutputs::InputsOutputsUUID(output));
    QVERIFY(failure != -1);
    if (failure != F::FailureMaxUUID)
        machine->setFailureState(F::FailureID(failure), 1, true);
    fixture.settle();
    QVERIFY(manager->setTimeForTestOutput(30));
    QCOMPARE(manager->timeForTest(), 30);
    LogCatcher log;

    QElapsedTimer clock;
    qint64 endedAfter = -1;
    QObject::connect(manager, &M::activeTestChanged, manager, [&] {
        if (manager->activeTest() == 0)
            endedAfter = clock.elapsed();
    });
    clock.start();
    QCOMPARE(manager->testOutput(output), !on.isEmpty());
    if (on.isEmpty()) {
        QCOMPARE(manager->activeTest(), 0);
        QTest::qWait(50);
        QCOMPARE(fixture.bench.commandsSent(), QList<int>());
        return;
    }
    QCOMPARE(manager->activeTest(), output);
    // Another test is refused meanwhile.
    QVERIFY(!manager->testOutput(output));
    QTRY_COMPARE(fixture.testCommands(), on);
    QTRY_COMPARE(manager->activeTest(), 0);
    QVERIFY(endedAfter >= qint64(time * scale) - 5);
    QTRY_COMPARE(fixture.testCommands(), on + off);
    QCOMPARE(log.contains(QStringLiteral("GRINDER_ON"), LogLevel::Debug), output == 59);

    // Ended by the page before its time: the output still goes off, and the next test is not ended by it.
    fixture.settle();
    QVERIFY(manager->testOutput(output));
    manager->setActiveTest(0);
    QTRY_COMPARE(fixture.testCommands(), on + off);
    manager->setActiveTest(M::ComponentsTestBoilersTemperature);
    bool switchedOff = true;
    QVERIFY(QMetaObject::invokeMethod(manager, "testDoserOff", Q_RETURN_ARG(bool, switchedOff)));
    QVERIFY(!switchedOff);
    QCOMPARE(manager->activeTest(), int(M::ComponentsTestBoilersTemperature));
    manager->setActiveTest(0);
}

// Single board outputs and the CPU-side commands.
void TestTechnicianMechanisms::outputCommands()
{
    TimerScale::setFactor(0.05);
    Fixture fixture;
    // A subtype whose board table maps the first grinder's motor and switch.
    fixture.group->environment()->setModelSubtype(HardwareSettings::SubtypeNewFenzoStd);
    ActuatorBoardSettings *board = gHardwareEnv->hardwareSettings()->actuatorBoard();
    QVERIFY(board);
    board->addRemoteIO(InputsOutputs::IOGrinder1Open, 3);
    board->addRemoteIO(InputsOutputs::IOSwitchGrinder1, 4);
    M *manager = fixture.manager();
    Machine *machine = fixture.machine();
    AbstractErogationProtocol *protocol = fixture.protocol();

    // The CPU fan, on the CPU side: nothing goes to the board.
    QVERIFY(!manager->testOutput(M::T_O_CPU_FAN_ON, -1));
    QVERIFY(machine->isCPUFanOn());
    QVERIFY(!manager->testOutput(M::T_O_CPU_FAN_OFF, -1));
    QVERIFY(!machine->isCPUFanOn());
    QVERIFY(!manager->testOutput(M::T_GENERIC_OUTPUT_ON, -1));
    QTest::qWait(50);
    QCOMPARE(fixture.bench.commandsSent(), QList<int>());

    // The pump of the instant boiler's machine with its recirculation valve, a generic output, and none beyond
    // the last sub-command.
    fixture.physical()->setHasInstantBoiler(true);
    QVERIFY(manager->testOutput(M::TEST_PUMP_ON, 0));
    QVERIFY(manager->testOutput(M::T_GENERIC_OUTPUT_ON, 33));
    QVERIFY(!manager->testOutput(M::NUM_TESTTYPE, 33));
    QTRY_COMPARE(fixture.testCommands(), (Bytes { { 3, 6, 97 }, { 3, 50, 0 }, { 3, 57, 33 } }));
    QCOMPARE(manager->activeTest(), 0);
    fixture.settle();

    // A grinder's switch with the grinder.
    auto const expected = canwords::takeByCommand(
        { protocol->createDigitalOutput(
              InputsOutputs::InputsOutputsUUID(protocol->getGrinderSwitch(InputsOutputs::IOGrinder1Open)), 1),
            protocol->createDigitalOutput(InputsOutputs::IOGrinder1Open, 1) });
    QCOMPARE(expected.value(SetDigitalOutput).size(), 2);
    QVERIFY(manager->testOutput(M::TEST_VELTAMIR_ON, InputsOutputs::IOGrinder1Open));
    QTRY_VERIFY(fixture.bench.received(expected));
    fixture.settle();

    // The blade movements: one step closing the first grinder; the end does nothing.
    QVERIFY(manager->testOutput(M::BLADE_OFF_COMPLEATE, InputsOutputs::IOGrinder1Close));
    QVERIFY(!manager->testOutput(M::BLADE_ON_COMPLEATE, InputsOutputs::IOGrinder1Close));
    QVERIFY(manager->isGrinderMoving());
    auto const move = canwords::takeByCommand(
        { protocol->createGrinderMoveParameters(GrinderRegulation::Grinder1, 1), protocol->createGrinderMoveOff() });
    QTRY_VERIFY(!manager->isGrinderMoving());
    QTRY_VERIFY(fixture.bench.received(move));
    fixture.settle();

    // The espresso brewer from the CPU side: its test runs and ends by itself.
    QVERIFY(!manager->testOutput(M::TEST_BREWER_ESPRESSO, -1));
    QCOMPARE(manager->activeTest(), int(M::ComponentsTestBrewersEspressoBrewer));
    QVERIFY(manager->isErogating());
    auto const brewer = canwords::takeByCommand(
        { protocol->encodeSpecialRecipe(AbstractErogationProtocol::TestRecipeEspressoGroup, 2, 1) });
    QTRY_VERIFY(fixture.bench.received(brewer));
    manager->setIsErogating(false);
    QTRY_COMPARE(manager->activeTest(), 0);
}

// The espresso groups: the special recipe per group and press, refusals with their lines, the failure signalled
// after the start, the end polled, and the brewer's initialisation.
void TestTechnicianMechanisms::espressoGroups()
{
    using P = AbstractErogationProtocol;
    TimerScale::setFactor(0.02);
    Fixture fixture;
    M *manager = fixture.manager();
    Machine *machine = fixture.machine();
    AbstractErogationProtocol *protocol = fixture.protocol();
    QSignalSpy failed(manager, &M::erogationFailed);
    LogCatcher log;

    struct Row
    {
        M::ComponentsTest test;
        int parameter;
    };
    for (Row const &row :
        { Row { M::ComponentsTestBrewersEspressoBrewer, 2 }, Row { M::ComponentsTestTossaniEspresso, 13 },
            Row { M::ComponentsTestTossaniEspressoPress, 36 }, Row { M::ComponentsTestTossaniEspressoFast, 13 },
            Row { M::ComponentsTestTossaniEspressoAfterCapsuleEject, 13 } }) {
        fixture.settle();
        auto const expected
            = canwords::takeByCommand({ protocol->encodeSpecialRecipe(P::TestRecipeEspressoGroup, row.parameter, 1) });
        QVERIFY(manager->testComponents(row.test));
        QCOMPARE(manager->activeTest(), int(row.test));
        QVERIFY(manager->isErogating());
        QTRY_VERIFY(fixture.bench.received(expected));
        // The page ends it.
        manager->setIsErogating(false);
        manager->setActiveTest(0);
    }
    QTest::qWait(50);
    QCOMPARE(failed.count(), 0);

    // With the group's failure: nothing sent, the test kept and failed shortly after.
    machine->setFailureState(F::FailureEspressoGroup2, 1, true);
    fixture.settle();
    QVERIFY(manager->testComponents(M::ComponentsTestTossaniEspressoPress));
    QCOMPARE(manager->activeTest(), int(M::ComponentsTestTossaniEspressoPress));
    QCOMPARE(failed.count(), 0);
    QTRY_COMPARE(failed.count(), 1);
    QVERIFY(log.contains(
        QStringLiteral("Second Espresso unit failure is active, test of espresso group aborted"), LogLevel::Error));
    QCOMPARE(fixture.bench.commandsSent(), QList<int>());
    manager->setActiveTest(0);
    machine->setFailureState(F::FailureEspressoGroup, 1, true);
    QVERIFY(!manager->testEspressoGroup());
    QVERIFY(log.contains(
        QStringLiteral("Espresso unit failure is active, test of espresso group aborted"), LogLevel::Error));
    machine->setFailureState(F::FailureEspressoGroup, 0, true);
    machine->setFailureState(F::FailureEspressoGroup2, 0, true);
    QVERIFY(!manager->testEspressoGroup(false, false, 2, false));
    QVERIFY(log.contains(QStringLiteral("Wrong espresso group selected, aborting"), LogLevel::Error));

    // The page's form: refused over another test; else the test of the first group, ended by polling.
    manager->setActiveTest(M::ComponentsTestBoilersTemperature);
    QVERIFY(!manager->testEspressoGroup());
    QVERIFY(log.contains(QStringLiteral("Previous test component is active, aborting"), LogLevel::Error));
    manager->setActiveTest(0);
    fixture.settle();
    QVERIFY(manager->testEspressoGroup());
    QCOMPARE(manager->activeTest(), int(M::ComponentsTestBrewersEspressoBrewer));
    // Still dispensing after the first end: polled again.
    QTest::qWait(int(M::EspressoGroupTestEnd * 0.02) + 30);
    QCOMPARE(manager->activeTest(), int(M::ComponentsTestBrewersEspressoBrewer));
    manager->setIsErogating(false);
    QTRY_COMPARE(manager->activeTest(), 0);

    // The brewer's initialisation.
    fixture.settle();
    auto const init
        = canwords::takeByCommand({ protocol->encodeInitBrewerRecipe(InputsOutputs::IOEspresso1Output, 0) });
    QVERIFY(!init.isEmpty());
    QVERIFY(manager->initEspressoGroup());
    QVERIFY(manager->isErogating());
    QTRY_VERIFY(fixture.bench.received(init));
    manager->setIsErogating(false);
}

void TestTechnicianMechanisms::testTexts()
{
    using IO = InputsOutputs;
    Fixture fixture;
    M *manager = fixture.manager();
    physicalmachinebuilder::addPump(
        fixture.physical(), IO::Instant5Pump, IO::IOValveMixer4, Pump::SolubWithSolubBoilerCycle, IO::IOMixer4);
    QSignalSpy changed(manager, &M::testComponentStringChanged);

    struct Row
    {
        int test;
        char const *text;
    };
    for (Row const &row : { Row { 0, "" }, Row { 3, "Cup Drop Test" }, Row { 12, "Waste Bucker Micro Test" },
             Row { 17, "Payment System Test - " }, Row { 24, "" }, Row { 36, "Espresso Tossani Brewer Test" },
             Row { 46, "Espresso Tossani Brewer Test" }, Row { 60, "Espresso Tossani Brewer Test" },
             Row { 37, "Espresso Tossani Brewer Test with Press" }, Row { 45, "Espresso Tossani Brewer Caps Test" },
             Row { 47, "Tea infuser test" }, Row { 58, "100ml water from espresso outlet" }, Row { 61, "Vacuum Test" },
             Row { 1000, "" } }) {
        manager->setActiveTest(row.test);
        QCOMPARE(manager->testComponentString(), QString::fromLatin1(row.text));
    }
    QCOMPARE(changed.count(), 13);

    // The motor tests name the motor.
    manager->setActiveTest(M::ComponentsTestDosers);
    manager->setLastDoserTested(IO::IOSoluble2Output);
    QCOMPARE(manager->testComponentString(), QStringLiteral("Dosers Test DOS2"));
    manager->setActiveTest(M::ComponentsTestMixers);
    manager->setLastDoserTested(IO::IOMixer4);
    QCOMPARE(manager->testComponentString(),
        QStringLiteral("Mixers Test %1").arg(fixture.physical()->pump(IO::Instant5Pump)->name()));
    QVERIFY(!manager->mixerNameFromPhysicalOutput(IO::IOMixer4).isEmpty());
    QCOMPARE(manager->mixerNameFromPhysicalOutput(IO::IOMixer6), QString());
    manager->setLastDoserTested(IO::NoInput);
    QList<QPair<int, QString>> const names { { 51, "DOS1" }, { 58, "DOS8" }, { 63, "DOS9" }, { 255, "" },
        { 40, "DOSXX" }, { 59, "DOSXX" } };
    for (auto const &name : names)
        QCOMPARE(manager->canisterNameFromPhysicalOutput(IO::InputsOutputsUUID(name.first)), name.second);

    // During a timed output test the text is the one of the test numbered as the output.
    fixture.settle();
    manager->setActiveTest(0);
    QVERIFY(manager->testOutput(IO::IOEspresso1Output));
    QCOMPARE(manager->testComponentString(), QStringLiteral("Release single capsule"));

    // The validator's lines; no device tested yet.
    QSignalSpy answer(manager, &M::testDeviceAnswerChanged);
    QCOMPARE(manager->testDeviceAnswer(), QStringLiteral("Line A Changed"));
    manager->setTestDeviceAnswer(5);
    QCOMPARE(manager->testDeviceAnswer(), QStringLiteral("Line F Changed"));
    manager->setTestDeviceAnswer(5);
    manager->setTestDeviceAnswer(100);
    QCOMPARE(manager->testDeviceAnswer(), QString());
    QCOMPARE(answer.count(), 2);
    QCOMPARE(manager->fromDeviceTypeToDeviceString(), QString());

    // The test dispensings come from the family's protocol.
    QVERIFY(manager->availableTests(nullptr).isEmpty());
    Recipe instant;
    instant.addPreparationStep(
        new InstantPreparationStep(fixture.physical()->pump(IO::Instant5Pump), &instant), nullptr, true);
    QCOMPARE(manager->availableTests(&instant), fixture.protocol()->availableTest(&instant));
    QVERIFY(manager->availableTests(&instant).contains(QStringLiteral("Only Powders")));
}

void TestTechnicianMechanisms::microSwitches_data()
{
    QTest::addColumn<int>("test");
    // The switch that ends the test: 0 waste bucket, 1 drip tray full, 2 drip tray removed, 3 stirrer; -1 none
    // the test can see here.
    QTest::addColumn<int>("micro");

    QTest::newRow("waste bucket") << int(M::ComponentsTestWasteBucketMicro) << 0;
    QTest::newRow("drip tray full") << int(M::ComponentsTestDripTrayFullMicro) << 1;
    QTest::newRow("drip tray not present") << int(M::ComponentsTestDripTrayNotPresentMicro) << 2;
    QTest::newRow("stirrer") << int(M::ComponentsTestStirrerMicro) << 3;
    QTest::newRow("cup presence") << int(M::ComponentsTestCupPresence) << -1;
}

// Micro-switch tests: the board's inputs asked again every 250 ms until the switch is seen, failed by the
// 20 s time-out otherwise; the board answers each request with its input snapshot.
void TestTechnicianMechanisms::microSwitches()
{
    QFETCH(int, test);
    QFETCH(int, micro);

    double const scale = 0.02;
    TimerScale::setFactor(scale);
    // The stirrer switch is read on the model that has one.
    Fixture fixture(CoreEnvironment::MachineModule, nullptr,
        test == M::ComponentsTestStirrerMicro ? HardwareEnvironment::Tamber : HardwareEnvironment::NewFenzo);
    auto *hardware = static_cast<TestCoreSettings *>(hardwareSettings());
    hardware->m_hasWasteBucket = true;
    hardware->m_hasDripTray = true;
    M *manager = fixture.manager();
    constexpr int RequestInput = 16;
    constexpr int SendInput = 17;
    InputsCheck::SingleBitsABInputsData answer = microSwitchWords(-1);
    QObject::connect(&fixture.bench.board(), &FakeCanBoard::messageAccepted, [&fixture, &answer](int command) {
        if (command == RequestInput)
            fixture.bench.sendFromBoard(SendInput, { answer.word0, answer.word1, answer.word2, 95, 120, 88, 5 });
    });
    QSignalSpy done(manager, &M::erogationDone);
    QSignalSpy failed(manager, &M::erogationFailed);

    // Nothing seen: failed after the time-out, not before.
    QElapsedTimer clock;
    clock.start();
    QVERIFY(manager->testComponents(M::ComponentsTest(test)));
    QCOMPARE(manager->activeTest(), test);
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 5000);
    QVERIFY(clock.elapsed() >= qint64(M::DigitalInputTestTimeout * scale) - 5);
    QVERIFY(fixture.bench.board().messages(RequestInput).size() >= 2);
    QCOMPARE(done.count(), 0);
    manager->testComponents(M::ComponentsTestNoTestActive);
    if (micro < 0)
        return;

    // Seen after a few snapshots: done, and the time-out finds the test ended.
    fixture.settle();
    QVERIFY(manager->testComponents(M::ComponentsTest(test)));
    QTRY_VERIFY(fixture.bench.board().messages(RequestInput).size() >= 3);
    answer = microSwitchWords(micro);
    QTRY_COMPARE(done.count(), 1);
    manager->testComponents(M::ComponentsTestNoTestActive);
    // The polling has stopped.
    QTest::qWait(50);
    fixture.settle();
    QTest::qWait(50);
    QCOMPARE(fixture.bench.board().messages(RequestInput).size(), 0);
    QTest::qWait(int(M::DigitalInputTestTimeout * scale));
    QCOMPARE(failed.count(), 1);

    // Started again just before the time-out: only the new run's time-out counts.
    answer = microSwitchWords(-1);
    QVERIFY(manager->testComponents(M::ComponentsTest(test)));
    QTest::qWait(int(M::DigitalInputTestTimeout * scale * 0.7));
    manager->testComponents(M::ComponentsTestNoTestActive);
    QVERIFY(manager->testComponents(M::ComponentsTest(test)));
    clock.restart();
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 2, 5000);
    QVERIFY(clock.elapsed() >= qint64(M::DigitalInputTestTimeout * scale) - 5);
    manager->testComponents(M::ComponentsTestNoTestActive);
}

// The lights in their timed steps, the payment lights and the buzzer's rising period.
void TestTechnicianMechanisms::lightsAndBuzzer()
{
    // A light stays on for one scaled step, which the polling comparisons below must see on a loaded machine.
    constexpr double Scale = 0.1;
    TimerScale::setFactor(Scale);
    Fixture fixture;
    M *manager = fixture.manager();
    Machine *machine = fixture.machine();
    QSignalSpy done(manager, &M::erogationDone);

    QList<Machine::LightState> door;
    QObject::connect(manager, &M::erogationDone, manager, [&door, machine] { door.append(machine->doorLight()); });
    QElapsedTimer clock;
    clock.start();
    QVERIFY(manager->testComponents(M::ComponentsTestLEDs));
    QCOMPARE(machine->doorLight(), Machine::OFF);
    QTRY_COMPARE(machine->doorLight(), Machine::ON);
    QTRY_COMPARE(done.count(), 1);
    QVERIFY(clock.elapsed() >= 2 * M::LightTestStep * Scale - 5);
    QCOMPARE(door, QList<Machine::LightState> { Machine::OFF });
    manager->testComponents(M::ComponentsTestNoTestActive);

    for (auto test :
        { M::ComponentsTestDispensingAreaLight, M::ComponentsTestSecondLED, M::ComponentsTestPaymentLights }) {
        done.clear();
        QVERIFY(manager->testComponents(test));
        QCOMPARE(manager->activeTest(), int(test));
        QTRY_COMPARE(done.count(), 1);
        manager->testComponents(M::ComponentsTestNoTestActive);
    }
    QCOMPARE(machine->doorLight(), Machine::OFF);
    done.clear();

    SoundEmitter *sound = machine->soundEmitter();
    QVERIFY(sound);
    clock.restart();
    QVERIFY(manager->testComponents(M::ComponentsTestBuzzer));
    QCOMPARE(sound->period(), 100000u);
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 5000);
    // 27 rising steps of 200 ms; coarse timers may each fire up to 5 % early.
    QCOMPARE(sound->period(), 620000u);
    QVERIFY(clock.elapsed() >= 26 * M::BuzzerTestStep * Scale * 95 / 100);
    manager->testComponents(M::ComponentsTestNoTestActive);
}

// Multi-cup column tests: the quick-step values in turn, ended by the board's answer 0; a column in failure
// and a board that never answers fail them.
void TestTechnicianMechanisms::multicupColumns()
{
    TimerScale::setFactor(0.01);
    Fixture fixture;
    M *manager = fixture.manager();
    Machine *machine = fixture.machine();
    bool answers = true;
    // Answers still on their way: a late one would end the next test.
    int pendingAnswers = 0;
    QObject::connect(
        &fixture.bench.board(), &FakeCanBoard::messageAccepted, [&fixture, &answers, &pendingAnswers](int command) {
            if (command != SetParameter || !answers)
                return;
            QList<int> const words = BoardBench::bytesToWords(fixture.bench.board().messages(SetParameter).last().data);
            if (words.isEmpty() || words.first() != VirtualDB::VdbQuickStepsMaintenance)
                return;
            ++pendingAnswers;
            QTimer::singleShot(30, &fixture.bench.board(), [&fixture, &pendingAnswers] {
                --pendingAnswers;
                fixture.bench.sendFromBoard(SetParameter, { VirtualDB::VdbQuickStepsMaintenance, 0 });
            });
        });
    QSignalSpy done(manager, &M::erogationDone);
    QSignalSpy failed(manager, &M::erogationFailed);

    struct Row
    {
        M::ComponentsTest test;
        Words sent;
    };
    int const q = VirtualDB::VdbQuickStepsMaintenance;
    for (Row const &row : { Row { M::ComponentsTestMulticupColumnMovementUp, { { q, 50 }, { q, 71 } } },
             Row { M::ComponentsTestMulticupColumnMovementDown, { { q, 50 }, { q, 72 } } },
             Row { M::ComponentsTestMulticupReleaseColumn1, { { q, 60 }, { q, 61 } } },
             Row { M::ComponentsTestMulticupReleaseColumn5, { { q, 60 }, { q, 65 } } } }) {
        fixture.settle();
        done.clear();
        QVERIFY(manager->testComponents(row.test));
        QCOMPARE(done.count(), 1);
        QCOMPARE(fixture.bench.wordsSent(SetParameter).mid(0, 2), row.sent);
        manager->testComponents(M::ComponentsTestNoTestActive);
    }
    QCOMPARE(failed.count(), 0);

    // The first column in failure: failed at once, nothing sent; the others still run.
    machine->setFailureState(F::FailureMCDReleaseCupC1, 1, true);
    fixture.settle();
    QVERIFY(!manager->testComponents(M::ComponentsTestMulticupReleaseColumn1));
    QCOMPARE(failed.count(), 1);
    QCOMPARE(manager->activeTest(), 0);
    QTest::qWait(50);
    QCOMPARE(fixture.bench.commandsSent(), QList<int>());
    done.clear();
    QVERIFY(manager->testComponents(M::ComponentsTestMulticupReleaseColumn2));
    QCOMPARE(done.count(), 1);
    manager->testComponents(M::ComponentsTestNoTestActive);
    machine->setFailureState(F::FailureMCDReleaseCupC1, 0, true);

    // No answer from the board.
    answers = false;
    QTRY_COMPARE(pendingAnswers, 0);
    fixture.settle();
    QVERIFY(!manager->testComponents(M::ComponentsTestMulticupColumnMovementUp));
    QCOMPARE(failed.count(), 2);
    QCOMPARE(manager->activeTest(), 0);
}

// The 100 ml volume checks and the capsule tests: one-step service recipes, refused without a filled boiler,
// while dispensing, or without their canister.
void TestTechnicianMechanisms::volumeChecks()
{
    using IO = InputsOutputs;
    Fixture fixture;
    M *manager = fixture.manager();
    Machine *machine = fixture.machine();
    PhysicalMachine *physical = fixture.physical();
    physicalmachinebuilder::addPump(
        physical, IO::Instant5Pump, IO::IOValveMixer4, Pump::SolubWithSolubBoilerCycle, IO::IOMixer4);
    physicalmachinebuilder::addPump(physical, IO::HotWaterPump, IO::IOValveMixer2, Pump::HotWaterWithInstBoilerCycle);
    LogCatcher log;

    // Not before the boiler is filled: refused without a line.
    machine->setIsBoilerFilled(false);
    fixture.settle();
    QVERIFY(!manager->testComponents(M::ComponentsTestMixerD100ml));
    QVERIFY(!manager->testComponents(M::ComponentsTestHotWater));
    QCOMPARE(manager->activeTest(), 0);
    QVERIFY(!log.contains(QStringLiteral("Failed, erogation in progress")));
    machine->setIsBoilerFilled(true);

    for (auto test : { M::ComponentsTestMixerD100ml, M::ComponentsTestHotWater }) {
        fixture.settle();
        QVERIFY(manager->testComponents(test));
        QCOMPARE(manager->activeTest(), int(test));
        QVERIFY(manager->isErogating());
        QTRY_VERIFY(fixture.bench.commandsSent().contains(StartRecipeDispensing));
        // Refused while it runs.
        QVERIFY(!manager->testComponents(test));
        QCOMPARE(log.count(QStringLiteral(": Failed, erogation in progress"), LogLevel::Warning), 1);
        QVERIFY(log.contains(QStringLiteral("Failed, erogation in progress"), LogLevel::Event));
        log.clear();
        manager->setIsErogating(false);
        manager->testComponents(M::ComponentsTestForceStop);
        manager->testComponents(M::ComponentsTestNoTestActive);
    }

    // No espresso canister of the Tossani brewer: the 100 ml coffee and the capsule tests are refused.
    fixture.settle();
    QVERIFY(!manager->testComponents(M::ComponentsTestQ5100100mlCoffee));
    QVERIFY(log.contains(QStringLiteral("Espresso canister not present in current configuration"), LogLevel::Event));
    QVERIFY(!manager->testComponents(M::ComponentsTestTossaniCaps));
    QVERIFY(!manager->testComponents(M::ComponentsSingleCapsuleEject));
    QCOMPARE(manager->activeTest(), 0);
    QTest::qWait(50);
    QCOMPARE(fixture.bench.commandsSent(), QList<int>());

    physicalmachinebuilder::addPump(physical, IO::EspressoPump, IO::IOValveBoilerEspresso, Pump::EspressoCycle);
    QVERIFY(physicalmachinebuilder::addCanister(
        physical, IO::IOEspresso2Output, IO::EspressoPump, Canister::EspressoTSICanister));
    for (auto test :
        { M::ComponentsTestQ5100100mlCoffee, M::ComponentsTestTossaniCaps, M::ComponentsSingleCapsuleEject }) {
        fixture.settle();
        QVERIFY2(manager->testComponents(test), qPrintable(QString::number(int(test))));
        QCOMPARE(manager->activeTest(), int(test));
        QTRY_VERIFY(fixture.bench.commandsSent().contains(StartRecipeDispensing));
        manager->setIsErogating(false);
        manager->testComponents(M::ComponentsTestNoTestActive);
    }
}

// Payment devices one after another, each ended by its own passed or failed signal; the connections made once
// and cleared at the end and on a forced stop.
void TestTechnicianMechanisms::paymentDevices()
{
    Fixture fixture(CoreEnvironment::MachineModule | CoreEnvironment::PaymentModule);
    M *manager = fixture.manager();
    Payment *payment = fixture.group->environment()->payment();
    QVERIFY(payment);
    QList<AbstractPaymentDevice *> const devices = payment->devices();
    QVERIFY(devices.size() >= 3);
    for (AbstractPaymentDevice *device : devices) {
        device->setPaymentEnabled(false);
        device->setConfigEnabled(false);
    }
    QList<AbstractPaymentDevice *> tested;
    for (AbstractPaymentDevice *device : devices) {
        if (device->type() == PaymentDevice::TypeParallelCoinValidator || tested.size() == 2)
            continue;
        device->setPaymentEnabled(true);
        device->setConfigEnabled(true);
        tested.append(device);
    }
    QCOMPARE(tested.size(), 2);
    QSignalSpy done(manager, &M::erogationDone);
    QSignalSpy failed(manager, &M::erogationFailed);

    // The first passes; its later signals no longer reach the manager.
    QVERIFY(manager->testComponents(M::ComponentsTestPaymentSystem));
    QCOMPARE(manager->lastDeviceTested(), tested.at(0));
    QVERIFY(manager->isErogating());
    QVERIFY(tested.at(0)->isDeviceTestRunning());
    QVERIFY(manager->testComponentString().startsWith(QStringLiteral("Payment System Test - ")));
    emit tested.at(0)->deviceTestPassed();
    emit tested.at(0)->deviceTestPassed();
    emit tested.at(0)->deviceTestFailed();
    QCOMPARE(done.count(), 1);
    QCOMPARE(failed.count(), 0);

    // The page calls the test again: the second fails.
    QVERIFY(manager->testComponents(M::ComponentsTestPaymentSystem));
    QCOMPARE(manager->lastDeviceTested(), tested.at(1));
    emit tested.at(1)->deviceTestFailed();
    QCOMPARE(failed.count(), 1);
    emit tested.at(1)->deviceTestPassed();
    QCOMPARE(done.count(), 1);

    // None left: the test ends.
    QVERIFY(!manager->testComponents(M::ComponentsTestPaymentSystem));
    QVERIFY(!manager->isErogating());
    QCOMPARE(manager->activeTest(), 0);

    // A forced stop starts again from the first device and drops its connections.
    QVERIFY(manager->testComponents(M::ComponentsTestForceStop));
    QCOMPARE(manager->lastDeviceTested(), static_cast<AbstractPaymentDevice *>(nullptr));
    manager->setActiveTest(0);
    QVERIFY(manager->testComponents(M::ComponentsTestPaymentSystem));
    QCOMPARE(manager->lastDeviceTested(), tested.at(0));
    QVERIFY(manager->testComponents(M::ComponentsTestForceStop));
    emit tested.at(0)->deviceTestPassed();
    QCOMPARE(done.count(), 1);
    for (AbstractPaymentDevice *device : devices) {
        device->setPaymentEnabled(false);
        device->setConfigEnabled(false);
    }
}

// The production-line network tests on this build: each shows its start, then fails after its delay with the
// reason in the information message.
void TestTechnicianMechanisms::networkTests()
{
    double const scale = 0.02;
    TimerScale::setFactor(scale);
    Fixture fixture;
    M *manager = fixture.manager();
    QSignalSpy failed(manager, &M::erogationFailed);
    QSignalSpy done(manager, &M::erogationDone);
    LogCatcher log;

    struct Row
    {
        M::ComponentsTest test;
        char const *start;
        char const *outcome;
        int delay;
    };
    for (Row const &row : {
             Row { M::ComponentsTestWiFi, "Scanning networks...",
                 "FAILED!\nImpossible to scan networks,\ncheck safety switch", M::WifiTestResultDelay },
             Row { M::ComponentsTestBluetooth, "Scanning Bluetooth devices...", "Scanning Bluetooth devices...",
                 M::BluetoothTestResultDelay },
             Row { M::ComponentsTestEthernet, "Enabling Ethernet...", "No Ethernet tester connected!",
                 M::EthernetTestResultDelay },
         }) {
        failed.clear();
        // Without a replaced runner this build never touches the interfaces.
        if (row.test == M::ComponentsTestEthernet)
            WindowsTools::setRunner(nullptr);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(manager->testComponents(row.test));
        QCOMPARE(manager->activeTest(), int(row.test));
        QCOMPARE(manager->infoMessage(), QString::fromLatin1(row.start));
        QTRY_COMPARE(failed.count(), 1);
        QVERIFY(clock.elapsed() >= qint64(row.delay * scale) - 5);
        QCOMPARE(manager->infoMessage(), QString::fromLatin1(row.outcome));
        manager->testComponents(M::ComponentsTestNoTestActive);
    }
    fixture.group->system()->installRunner();
    QCOMPARE(done.count(), 0);
    QCOMPARE(log.count(QStringLiteral("Ethernet production test not available"), LogLevel::Warning), 1);
    QCOMPARE(fixture.group->system()->commandLines().filter(QStringLiteral("ifconfig")), QStringList());
}

void TestTechnicianMechanisms::wifiTest_data()
{
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<QByteArray>("scan");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<QString>("message");

    // One "iwlist wlan0 scan" cell as the tool prints it.
    auto cell = [](int number, char const *name, char const *quality, int level) {
        return QByteArray("          Cell ") + QByteArray::number(number) + " - Address: 00:11:22:33:44:5"
            + QByteArray::number(number) + "\n                    ESSID:\"" + name
            + "\"\n                    Quality=" + quality + "  Signal level=" + QByteArray::number(level)
            + " dBm  \n                    Encryption key:on\n";
    };
    QByteArray const header("wlan0     Scan completed :\n");
    QString const noScan = QStringLiteral("FAILED!\nImpossible to scan networks,\ncheck safety switch");
    QString const weak = QStringLiteral("FAILED!\nNo networks with quality > 60%,\ncheck antenna");
    QTest::newRow("switch off") << false << QByteArray(header + cell(1, "Hall", "95/100", -35)) << false << noScan;
    QTest::newRow("no scan output") << true << QByteArray() << false << noScan;
    QTest::newRow("nothing in the air") << true << QByteArray("wlan0     No scan results\n") << false << weak;
    QTest::newRow("best at the limit") << true
                                       << QByteArray(
                                              header + cell(1, "Shop", "42/70", -70) + cell(2, "Bar", "20/100", -80))
                                       << false << weak;
    // A name that looks like a placeholder is shown as it is; a hidden network is not listed.
    QTest::newRow("above the limit")
        << true
        << QByteArray(header + cell(1, "Shop", "60/100", -70) + cell(2, "Lab %2", "61/100", -41)
               + cell(3, "", "99/100", -30) + cell(4, "Hall", "95/100", -35))
        << true << "PASSED!\nNetworks with quality > 60% :\n\n'Lab %2',-41 dBm, 61 %\n'Hall',-35 dBm, 95 %\n";
}

// The Wi-Fi production test on the real scan of the board: the access points above the quality limit pass it,
// listed in the message shown for a while before the outcome.
void TestTechnicianMechanisms::wifiTest()
{
    QFETCH(bool, switchOn);
    QFETCH(QByteArray, scan);
    QFETCH(bool, passes);
    QFETCH(QString, message);

    TimerScale::setFactor(0.01);
    Fixture fixture;
    M *manager = fixture.manager();
    fixture.group->environment()->setPlatform(HardwareEnvironment::PlatformBoard);
    SystemRootFixture *system = fixture.group->system();
    QVERIFY(system);
    system->setOutput(QStringLiteral("iwlist wlan0 scan"), scan);
    if (switchOn) {
        fixture.machine()->emulateSafetySwitch(true);
        QTRY_COMPARE(fixture.machine()->connectivitySwitch()->driverState(), DriverScript::StateOn);
    }
    system->clearCalls();
    QSignalSpy done(manager, &M::erogationDone);
    QSignalSpy failed(manager, &M::erogationFailed);

    QVERIFY(manager->testComponents(M::ComponentsTestWiFi));
    QCOMPARE(manager->infoMessage(), QStringLiteral("Scanning networks..."));
    QTRY_COMPARE(manager->infoMessage(), message);
    QTRY_COMPARE(done.count() + failed.count(), 1);
    QCOMPARE(done.count(), passes ? 1 : 0);
    QCOMPARE(manager->activeTest(), int(M::ComponentsTestWiFi));
    // wlan0 is raised for the scan and, Wi-Fi being inactive, taken down again.
    QStringList const expected = !switchOn ? QStringList()
        : scan.isEmpty() ? QStringList { "ifconfig wlan0 up", "iwlist wlan0 scan", "iwlist wlan0 scan",
              "iwlist wlan0 scan", "iwlist wlan0 scan", "iwlist wlan0 scan", "iwlist wlan0 scan", "iwlist wlan0 scan",
              "ifconfig wlan0 down" }
                         : QStringList { "ifconfig wlan0 up", "iwlist wlan0 scan", "ifconfig wlan0 down" };
    QCOMPARE(system->commandLines(), expected);
}

void TestTechnicianMechanisms::ethernetTest_data()
{
    QTest::addColumn<QStringList>("interfaces");
    QTest::addColumn<bool>("ethernetActive");
    QTest::addColumn<QString>("failing");
    QTest::addColumn<bool>("missingProgram");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("message");

    QStringList const both { "eth0", "eth2" };
    QStringList const all { "ifconfig eth0 up", "ifconfig eth2 up", "ifconfig eth2 down", "ifconfig eth0 down" };
    QString const started = QStringLiteral("Enabling Ethernet...");
    QTest::newRow("passed") << both << false << QString() << false << all << started;
    QTest::newRow("passed, Ethernet kept up")
        << both << true << QString() << false << QStringList(all.mid(0, 3)) << started;
    // A failed step still lets the sequence bring the interfaces down.
    QTest::newRow("tester not up") << both << false << "ifconfig eth2 up" << false << all
                                   << "FAILED!\n'ifconfig eth2 up' failed";
    QTest::newRow("tester not down") << both << true << "ifconfig eth2 down" << false << QStringList(all.mid(0, 3))
                                     << "FAILED!\n'ifconfig eth2 down' failed";
    QTest::newRow("no program") << both << false << QString() << true << all << "FAILED!\n'ifconfig eth0 up' failed";
    QTest::newRow("no Ethernet") << QStringList { "eth2" } << false << QString() << false << QStringList()
                                 << "Check safety switch!";
    QTest::newRow("no tester") << QStringList { "eth0", "wlan0" } << false << QString() << false << QStringList()
                               << "No Ethernet tester connected!";
}

// The Ethernet production test through the process runner, off the main thread, with the interfaces found
// through the lookup: passed only when every command succeeded, otherwise failed with the step in the message.
void TestTechnicianMechanisms::ethernetTest()
{
    QFETCH(QStringList, interfaces);
    QFETCH(bool, ethernetActive);
    QFETCH(QString, failing);
    QFETCH(bool, missingProgram);
    QFETCH(QStringList, commands);
    QFETCH(QString, message);

    TimerScale::setFactor(0.01);
    Fixture fixture;
    M *manager = fixture.manager();
    fixture.machine()->networkManager()->ethernetParameters()->setIsActive(ethernetActive);
    manager->setInterfaceLookup([interfaces](QString const &name) { return interfaces.contains(name); });
    SystemRootFixture *system = fixture.group->system();
    QVERIFY(system);
    if (!failing.isEmpty())
        system->setExitCode(failing, 1);
    if (missingProgram)
        system->addMissingProgram(QStringLiteral("ifconfig"));
    std::atomic<bool> onMainThread { false };
    QThread *const mainThread = QThread::currentThread();
    system->setAction(QStringLiteral("ifconfig"), [&onMainThread, mainThread](WindowsTools::Invocation const &) {
        if (QThread::currentThread() == mainThread)
            onMainThread = true;
    });
    QSignalSpy done(manager, &M::erogationDone);
    QSignalSpy failed(manager, &M::erogationFailed);

    QVERIFY(manager->testComponents(M::ComponentsTestEthernet));
    QTRY_COMPARE(done.count() + failed.count(), 1);
    QCOMPARE(done.count(), message == QStringLiteral("Enabling Ethernet...") ? 1 : 0);
    QCOMPARE(manager->infoMessage(), message);
    QCOMPARE(system->commandLines().filter(QStringLiteral("ifconfig")), commands);
    QVERIFY(!onMainThread);
    for (WindowsTools::Invocation const &call : system->calls()) {
        if (call.program != QStringLiteral("ifconfig"))
            continue;
        QVERIFY(call.captureOutput);
        QCOMPARE(call.timeoutMs, M::EthernetCommandTimeLimit);
    }
}

// The capsule tests refused while the second brewer (and for the Tossani caps, its coffee) is in failure; the
// 100 ml water from the espresso outlet as the brewer's rinse.
void TestTechnicianMechanisms::capsulesAndRinse()
{
    using IO = InputsOutputs;
    Fixture fixture;
    M *manager = fixture.manager();
    Machine *machine = fixture.machine();
    PhysicalMachine *physical = fixture.physical();
    physicalmachinebuilder::addPump(physical, IO::EspressoPump, IO::IOValveBoilerEspresso, Pump::EspressoCycle);
    QVERIFY(physicalmachinebuilder::addCanister(
        physical, IO::IOEspresso2Output, IO::EspressoPump, Canister::EspressoTSICanister));
    physical->setHasTossaniBrewer(true);
    machine->setIsBoilerFilled(true);

    machine->setFailureState(F::FailureEspressoGroup2, 1, true);
    fixture.settle();
    for (auto test :
        { M::ComponentsTestTossaniCaps, M::ComponentsTestTossaniCapsFast, M::ComponentsSingleCapsuleEject }) {
        QVERIFY2(!manager->testComponents(test), qPrintable(QString::number(int(test))));
        QCOMPARE(manager->activeTest(), 0);
    }
    QVERIFY(!manager->isErogating());
    QTest::qWait(50);
    QCOMPARE(fixture.bench.commandsSent(), QList<int>());
    machine->setFailureState(F::FailureEspressoGroup2, 0, true);
    fixture.settle();

    // The single capsule follows the brewer alone; a capsule release needs its coffee too.
    machine->setFailureState(F::FailureNoCoffee3, 1, true);
    fixture.settle();
    QVERIFY(!manager->testComponents(M::ComponentsTestTossaniCaps));
    QCOMPARE(manager->activeTest(), 0);
    QVERIFY(manager->testComponents(M::ComponentsSingleCapsuleEject));
    QCOMPARE(manager->activeTest(), int(M::ComponentsSingleCapsuleEject));
    QTRY_VERIFY(fixture.bench.commandsSent().contains(StartRecipeDispensing));
    manager->setIsErogating(false);
    manager->testComponents(M::ComponentsTestNoTestActive);
    machine->setFailureState(F::FailureNoCoffee3, 0, true);

    // The 100 ml from the espresso outlet is the machine's automatic rinse of the brewer; this protocol lists no
    // pumps to rinse, so the machine refuses it and the test ends.
    fixture.settle();
    LogCatcher log;
    QList<int> modules;
    QObject::connect(machine, &Machine::moduleChanged, machine, [&modules, machine] { modules << machine->module(); });
    QVERIFY(!manager->testComponents(M::ComponentsTestQ6100100mlCoffee));
    QCOMPARE(modules, (QList<int> { CleaningSettings::RinsingBrewer, CleaningSettings::RinsingNotValid }));
    QVERIFY(log.contains(QStringLiteral("Automatic Cleaning"), LogLevel::Event));
    QCOMPARE(manager->activeTest(), 0);
    // Refused, it is not the last test: the capsule release before it is.
    QCOMPARE(manager->lastActiveTest(), int(M::ComponentsSingleCapsuleEject));
}

void TestTechnicianMechanisms::cpuSideCommands_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<Switches>("switches");
    QTest::addColumn<int>("doorLight");

    int const on = Machine::ON;
    int const off = Machine::OFF;
    int const counter = HardwareEnvironment::OutputMechanicalCounter;
    int const buzzer = HardwareEnvironment::OutputBuzzer;
    QTest::newRow("lights on") << int(M::TEST_CPU_LIGHTS_ON)
                               << Switches { { Machine::DeviceLeftCupLight, true },
                                      { Machine::DeviceRightCupLight, true }, { Machine::DeviceLightTest, true },
                                      { Machine::DeviceDoorLight, true }, { Machine::DeviceDispensingLight, true } }
                               << on;
    QTest::newRow("lights off") << int(M::TEST_CPU_LIGHTS_OFF)
                                << Switches { { Machine::DeviceRightCupLight, false },
                                       { Machine::DeviceDoorLight, false }, { Machine::DeviceDispensingLight, false } }
                                << off;
    QTest::newRow("counter on") << int(M::TEST_MECH_COUNTER_ON) << Switches { { counter, true } } << -1;
    QTest::newRow("counter off") << int(M::TEST_MECH_COUNTER_OFF) << Switches { { counter, false } } << -1;
    QTest::newRow("buzzer on") << int(M::TEST_BUZZER_ON) << Switches { { buzzer, true } } << -1;
    QTest::newRow("buzzer off") << int(M::TEST_BUZZER_OFF) << Switches { { buzzer, false } } << -1;
    QTest::newRow("door light on") << int(M::TEST_DOOR_LIGHT_ON) << Switches { { Machine::DeviceDoorLight, true } }
                                   << on;
    QTest::newRow("door light off") << int(M::TEST_DOOR_LIGHT_OFF) << Switches { { Machine::DeviceDoorLight, false } }
                                    << off;
    QTest::newRow("dispensing light on") << int(M::TEST_DISPENSE_LIGHT_ON)
                                         << Switches { { Machine::DeviceRightCupLight, true },
                                                { Machine::DeviceDispensingLight, true } }
                                         << -1;
    QTest::newRow("dispensing light off")
        << int(M::TEST_DISPENSE_LIGHT_OFF)
        << Switches { { Machine::DeviceRightCupLight, false }, { Machine::DeviceDispensingLight, false } } << -1;
}

// The CPU-side commands of the output page (output -1): lights, counter and buzzer switched by the machine,
// nothing sent to the board, and false as the answer.
void TestTechnicianMechanisms::cpuSideCommands()
{
    QFETCH(int, command);
    QFETCH(Switches, switches);
    QFETCH(int, doorLight);

    // The rows share one machine; each sets the lights it starts from.
    if (!m_shared)
        m_shared = std::make_unique<Fixture>(CoreEnvironment::MachineModule, &m_sharedController);
    Fixture &fixture = *m_shared;
    RecordingOutputController *controller = m_sharedController;
    QVERIFY(controller);
    M *manager = fixture.manager();
    Machine *machine = fixture.machine();
    // The off commands find everything on.
    bool const off = QByteArray(QTest::currentDataTag()).endsWith("off");
    if (off) {
        machine->testLight(false);
        machine->setMechanicalDeliveredDrinksCounter(true);
        machine->soundEmitter()->play();
    } else {
        machine->turnOffAllLight(false);
    }
    fixture.settle();
    int const seen = controller->switches().size();

    QVERIFY(!manager->testOutput(command, -1));
    Switches made;
    QList<RecordingOutputController::Switch> const all = controller->switches();
    for (int index = seen; index < all.size(); ++index)
        made.append({ all.at(index).output, all.at(index).on });
    QCOMPARE(made, switches);
    if (doorLight >= 0)
        QCOMPARE(int(machine->doorLight()), doorLight);
    QCOMPARE(manager->activeTest(), 0);
    QTest::qWait(30);
    QCOMPARE(fixture.bench.commandsSent(), QList<int>());
}

// The payment lights: both payment-area outputs of the Dodivevav board (its pins 11 and 12) on for one step,
// then off, and the test's end.
void TestTechnicianMechanisms::paymentLights()
{
    TimerScale::setFactor(0.05);
    Fixture fixture;
    M *manager = fixture.manager();
    DodivevavLink link(fixture.group->environment());
    QVERIFY(link.connected());
    fixture.group->environment()->setPlatform(HardwareEnvironment::PlatformBoard);
    constexpr quint32 PaymentPins = (1u << 11) | (1u << 12);
    QSignalSpy done(manager, &M::erogationDone);
    QList<quint32> atEnd;
    QObject::connect(manager, &M::erogationDone, manager, [&atEnd, &link] { atEnd.append(link.board.outputs()); });

    QVERIFY(manager->testComponents(M::ComponentsTestPaymentLights));
    QCOMPARE(manager->activeTest(), int(M::ComponentsTestPaymentLights));
    QCOMPARE(link.board.outputs() & PaymentPins, 0u);
    QTRY_COMPARE(link.board.outputs() & PaymentPins, PaymentPins);
    QCOMPARE(done.count(), 0);
    QTRY_COMPARE(done.count(), 1);
    QTRY_COMPARE(link.board.outputs() & PaymentPins, 0u);
    QCOMPARE(manager->testComponentString(), QStringLiteral("Payment Lights Test"));
}

// The parallel coin validator's test: its lines opened for reading, each coin of the simulator shown as its
// line; a forced stop closes the lines and drops the connection.
void TestTechnicianMechanisms::validatorTest()
{
    Fixture fixture(CoreEnvironment::MachineModule | CoreEnvironment::PaymentModule);
    M *manager = fixture.manager();
    Payment *payment = fixture.group->environment()->payment();
    QVERIFY(payment);
    ParallelCoinValidatorDevice *validator = payment->parallelCoinValidatorDevice();
    QVERIFY(validator);
    for (AbstractPaymentDevice *device : payment->devices()) {
        bool const chosen = device == validator;
        device->setPaymentEnabled(chosen);
        device->setConfigEnabled(chosen);
    }
    ParallelCoinValidatorDeviceSimulator simulator;
    simulator.setupTestCoinsList();
    validator->setInhibited(true);
    QSignalSpy answers(manager, &M::testDeviceAnswerChanged);
    QSignalSpy done(manager, &M::erogationDone);
    QSignalSpy failed(manager, &M::erogationFailed);

    QVERIFY(manager->testComponents(M::ComponentsTestPaymentSystem));
    QCOMPARE(manager->lastDeviceTested(), static_cast<AbstractPaymentDevice *>(validator));
    QVERIFY(!validator->isInhibited());
    QVERIFY(validator->isDeviceTestRunning());
    QCOMPARE(manager->deviceTestAnswerValue(), 100);
    QVERIFY(manager->testDeviceAnswer().isEmpty());
    QCOMPARE(manager->testComponentString(), QStringLiteral("Payment System Test - Validator"));

    QVERIFY(simulator.simulateCoinInsertionWithValue(50));
    QCOMPARE(manager->deviceTestAnswerValue(), 3);
    QCOMPARE(manager->testDeviceAnswer(), QStringLiteral("Line D Changed"));
    QVERIFY(simulator.simulateCoinInsertionWithValue(5));
    QCOMPARE(manager->testDeviceAnswer(), QStringLiteral("Line A Changed"));
    QVERIFY(simulator.simulateCoinInsertionWithValue(200));
    QCOMPARE(manager->testDeviceAnswer(), QStringLiteral("Line F Changed"));
    QCOMPARE(answers.count(), 4);
    QCOMPARE(done.count() + failed.count(), 0);

    // The validator is the only candidate: none after it.
    QVERIFY(!manager->testComponents(M::ComponentsTestPaymentSystem));
    QVERIFY(manager->testComponents(M::ComponentsTestForceStop));
    QVERIFY(validator->isInhibited());
    QVERIFY(simulator.simulateCoinInsertionWithValue(10));
    QCOMPARE(manager->deviceTestAnswerValue(), 5);
    emit validator->deviceTestFailed();
    QCOMPARE(failed.count(), 0);
    for (AbstractPaymentDevice *device : payment->devices()) {
        device->setPaymentEnabled(false);
        device->setConfigEnabled(false);
    }
}

QTEST_GUILESS_MAIN(TestTechnicianMechanisms)
#include "tst_technicianmechanisms.moc"
