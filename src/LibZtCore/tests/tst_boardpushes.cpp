/*
 * Checks which settings messages reach the actuator board, and when a push is refused, skipped or
 * sent. Each test drives the dispensing manager and compares what the fake board received, written
 * as a command followed by 16-bit words, with words that are listed or taken from the protocol
 * itself. Messages travel through the event loop, so the tests wait for the expected ones and,
 * where extra traffic matters, a little longer. Start-up messages are cleared where they would
 * disturb the comparison. With the board simulated, a push reports success without sending
 * anything.
 */
#include "BeverageFixture.h"
#include "BoardCommands.h"
#include "CanWords.h"
#include "LogCatcher.h"
#include "TestErogationProtocol.h"
#include "VeltaMiravelBoardFixture.h"

#include "configuration/ConfigurationManager.h"
#include "configuration/InstantSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"

#include "ActuatorBoardSettings.h"
#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "canbus/CanMessage.h"
#include "canbus/CanZt.h"
#include "envvar/EnvVars.h"

#include "LogLevel.h"

#include <QTest>

#include <functional>
#include <map>
#include <memory>

using Manager = ErogationManager;
using F = FailureCommonList;
using Words = QList<QList<int>>; // each message: its command, then its 16-bit words
using namespace boardcommand;

namespace {

constexpr int SelectionPhaseReset = 66;
// Expected values are written as this offset plus the parameter number, so a value read from the
// wrong entry would be noticed.
constexpr int LocalOffset = NumberedDatabase::LocalOffset;

// Holds the simulation switch for one scope. The destructor turns it off however the test function
// is left, including an early return from a failed comparison, so the next row starts without it.
// It does not restore an earlier state.
struct Simulation
{
    explicit Simulation(bool on) { zttools::envvar::EnvVars::CanBusSimulation.set(on); }
    ~Simulation() { zttools::envvar::EnvVars::CanBusSimulation.set(false); }
};

// The machine family's protocol on the fake board, the dispensing manager not told that the board is configured.
struct FamilyBoard : VeltaMiravelBoardFixture
{
    FamilyBoard()
        : VeltaMiravelBoardFixture(unconfigured())
    {
    }

    // Static because the result is needed for the base constructor's argument, before the object
    // itself exists.
    static Options unconfigured()
    {
        Options made;
        made.configured = false;
        return made;
    }
};

// A protocol whose boiler encoding is one message with the seven values (command 90), or nothing.
class BoilerProtocol : public TestErogationProtocol
{
public:
    // Set to false, it makes the encoder return an empty list, which the manager has to treat as a
    // failure.
    bool encodes = true;
    QList<CanMessage *> encodeSendBoilerParameters(int a, int b, int c, int d, int e, int f, int g) override
    {
        if (!encodes)
            return {};
        return { toBoard({ 90, { a, b, c, d, e, f, g } }) };
    }
    // The boost has its own command, so the tests can tell it from the values and check that it
    // follows them.
    QList<CanMessage *> encodeBoostMessage() override { return { toBoard({ 91, { 1 } }) }; }
};

using Operation = std::function<bool(Manager *)>;
using Builder = std::function<QList<CanMessage *>(AbstractErogationProtocol *)>;

// Pairs a call on the manager with the way to obtain its expected messages. An empty builder means
// that the row lists the words itself or that nothing is to be sent.
struct Push
{
    Operation operation;
    Builder builder; // what the protocol gives for the push; none when the words are listed
};

// Maps the names used in the rows to pushes. Member functions and lambdas fit the same type
// because std::function calls a member pointer on its first argument. The table is built once, on
// first use, and a name that is missing makes at() throw.
std::map<QString, Push> const &pushTable()
{
    using P = AbstractErogationProtocol;
    static std::map<QString, Push> const table {
        { "tea brewer", { &Manager::sendTeaBrewerParameters, &P::createInitTeaBrewerParameters } },
        { "grinder 1", { [](Manager *m) { return m->sendRegulationGrinder(GrinderRegulation::Grinder1); }, {} } },
        { "grinder 2", { [](Manager *m) { return m->sendRegulationGrinder(GrinderRegulation::Grinder2); }, {} } },
        { "automatic grinder", { &Manager::sendAutomaticGrinderParameters, &P::createAutomaticGrinderParameters } },
        { "espresso", { &Manager::sendInitEspressoParameters, &P::createInitEspressoParameters } },
        { "cup sensor", { &Manager::sendCupSensorParameters, &P::createInitCupSensorParameters } },
        { "installation in quote", { &Manager::sendInstallationInQuoteSetting, &P::createInitInstallationInQuote } },
        { "fan settings", { &Manager::sendFanSettings, {} } },
        { "cup dispenser", { &Manager::sendCupDispenserParameters, &P::createInitCupDispenserParameters } },
        { "syrup", { &Manager::sendSyrupParameters, &P::createInitSyrupParameters } },
        { "branch pipe", { &Manager::sendBranchPipeParameters, &P::createInitBranchPipeParameters } },
        { "cup carrier", { &Manager::sendCupCarrierParameters, &P::createInitCupCarrierParameters } },
        { "capsule type", { &Manager::updateCapsuleTypeToActuatorBoard, &P::createCapsuleTypeParameter } },
        { "uvc light", { &Manager::updateUvcLightToActuatorBoard, &P::createUvcLightParameter } },
        { "fan for energy saving", { &Manager::updateFanForEnergySaving, &P::createInitFanParameters } },
        { "vacuum", { &Manager::updateVacuumToActuatorBoard, &P::createInitVacuumParameters } },
        { "output 255", { [](Manager *m) { return m->sendDigitalOutput(255, 1); }, {} } },
        { "output",
            { [](Manager *m) { return m->sendDigitalOutput(InputsOutputs::IOSoluble1Output, 1); },
                [](P *p) { return p->createDigitalOutput(InputsOutputs::IOSoluble1Output, 1); } } },
        { "dual stirrer", { &Manager::sendChangeDualStirrerManagement, {} } },
        { "menu on", { [](Manager *m) { return m->sendCPUInMenuStateToAB(true); }, {} } },
        { "menu off", { [](Manager *m) { return m->sendCPUInMenuStateToAB(false); }, {} } },
    };
    return table;
}

} // namespace

// The settings the actuator board receives when they change, with their preconditions, and the machine's
// failure states, failure resets and the selection-phase reset.
class TestBoardPushes : public QObject
{
    Q_OBJECT

private slots:
    void pushes_data();
    void pushes();
    void boilerParameters_data();
    void boilerParameters();
    void failureStates();
    void selectionPhaseReset_data();
    void selectionPhaseReset();
};

// Each row varies the conditions a push may depend on: the board's start-up, the configuration and
// brewer 1. They differ by push, so one push is refused where another goes through. The log text
// is looked for only if it is not empty.
void TestBoardPushes::pushes_data()
{
    QTest::addColumn<QString>("push");
    QTest::addColumn<bool>("configured"); // the board's start-up done
    QTest::addColumn<bool>("configuration");
    QTest::addColumn<bool>("brewer"); // the physical machine's brewer 1
    QTest::addColumn<bool>("simulated");
    QTest::addColumn<bool>("result");
    QTest::addColumn<Words>("words"); // listed, or the protocol's when empty and the push succeeds
    QTest::addColumn<QString>("line");

    QString const noConfiguration = ": Initialization should not be done when there is no configuration";
    Words const none;
    // The reference return type has to be spelled out: a lambda would otherwise deduce a value and
    // try to copy the QTestData, which cannot be copied.
    auto row = [](char const *name) -> QTestData & { return QTest::newRow(name); };
    row("tea brewer") << "tea brewer" << true << true << false << false << true << none << "";
    // The tea brewer push needs the board's start-up to be done, unlike the cup sensor or the
    // syrup further down, which are sent before it.
    row("tea brewer, board not configured") << "tea brewer" << false << true << false << false << false << none << "";
    row("grinder 1") << "grinder 1" << true << true << false << false << true
                     << Words { { SetParameter, 174, LocalOffset + 174 } } << "";
    row("grinder 2") << "grinder 2" << true << true << false << false << true
                     << Words { { SetParameter, 175, LocalOffset + 175 } } << "";
    row("grinder, board not configured")
        << "grinder 1" << false << true << false << false << false << none
        << "bool ErogationManager::sendRegulationGrinder(GrinderRegulation::GrinderNumber)";
    row("automatic grinder") << "automatic grinder" << true << true << true << false << true << none << "";
    // The automatic grinder needs brewer 1, a configured board and a configuration; each of the
    // refused rows takes away one condition.
    row("automatic grinder, no brewer") << "automatic grinder" << true << true << false << false << false << none << "";
    row("automatic grinder, board not configured")
        << "automatic grinder" << false << true << true << false << false << none << noConfiguration;
    // Espresso needs the brewer and the configuration but not the board's start-up, so this row
    // succeeds where the automatic grinder is refused.
    row("espresso, board not configured") << "espresso" << false << true << true << false << true << none << "";
    row("espresso, no brewer") << "espresso" << true << true << false << false << false << none
                               << ": Initialization should not be done, no Q6100 espresso brewer or Q5100 Tossani "
                                  "brewer is present";
    row("espresso, no configuration") << "espresso" << true << false << true << false << false << none
                                      << noConfiguration;
    row("cup sensor") << "cup sensor" << false << true << false << false << true << none << "";
    row("cup sensor, no configuration") << "cup sensor" << true << false << false << false << false << none
                                        << noConfiguration;
    // Neither the board nor a configuration is ready, and the push still goes out, so it must not
    // be given the preconditions of its neighbours.
    row("installation in quote, nothing ready")
        << "installation in quote" << false << false << false << false << true << none << "";
    // One push gives two messages, and their order is part of the expectation.
    row("fan settings") << "fan settings" << false << false << false << false << true
                        << Words { { SetParameter, 13, LocalOffset + 13 }, { SetParameter, 103, LocalOffset + 103 } }
                        << "";
    row("cup dispenser") << "cup dispenser" << false << true << false << false << true << none << "";
    row("syrup") << "syrup" << false << true << false << false << true << none << "";
    row("branch pipe") << "branch pipe" << false << true << false << false << true << none << "";
    row("cup carrier") << "cup carrier" << false << true << false << false << true << none << "";
    row("capsule type") << "capsule type" << false << true << false << false << true << none
                        << "bool ErogationManager::updateCapsuleTypeToActuatorBoard()";
    row("uvc light") << "uvc light" << false << true << false << false << true << none
                     << "bool ErogationManager::updateUvcLightToActuatorBoard()";
    row("fan for energy saving") << "fan for energy saving" << false << true << false << false << true << none
                                 << "bool ErogationManager::updateFanForEnergySaving()";
    row("vacuum") << "vacuum" << false << true << false << false << true << none
                  << "bool ErogationManager::updateVacuumToActuatorBoard()";
    row("output") << "output" << false << true << false << false << true << none << "";
    // Output 255 reports success but sends nothing: the words stay empty and its table entry has
    // no builder to fill them.
    row("output 255") << "output 255" << true << true << false << false << true << none << "";
    row("output, no configuration") << "output" << true << false << false << false << false << none
                                    << "bool ErogationManager::sendDigitalOutput(int, int)";
    row("dual stirrer, not supported by the family")
        << "dual stirrer" << true << true << false << false << false << none
        << ": createInitDualStirrerManagementParameters failed, aborting";
    // Simulation is looked at before the message is built, so the push succeeds even where the
    // family gives no message. The row before shows the same push failing on a real board.
    row("dual stirrer, simulated board") << "dual stirrer" << true << true << false << true << true << none << "";
    row("menu on") << "menu on" << true << true << false << false << true << Words { { SetParameter, 3, 1 } }
                   << " value: true";
    row("menu off") << "menu off" << true << true << false << false << true << Words { { SetParameter, 3, 0 } }
                    << " value: false";
    row("menu, board not configured") << "menu on" << false << true << false << false << false << none
                                      << "sendCPUInMenuStateToAB could not be performed because AB is not configured";
    row("menu, no configuration") << "menu on" << true << false << false << false << false << none << "";
    // The board is not configured here, yet the simulated push succeeds; the simulation check
    // comes before that precondition.
    row("menu, simulated board") << "menu on" << false << true << false << true << true << none << "";
}

// Runs one named push under the row's conditions. It checks the return value, the log text if
// there is one, and the exact messages on the board.
void TestBoardPushes::pushes()
{
    QFETCH(QString, push);
    QFETCH(bool, configured);
    QFETCH(bool, configuration);
    QFETCH(bool, brewer);
    QFETCH(bool, simulated);
    QFETCH(bool, result);
    QFETCH(Words, words);
    QFETCH(QString, line);

    FamilyBoard b;
    Push const &entry = pushTable().at(push);
    b.fixture.physical()->setHasBrewer1(brewer);
    // The board's remote output 7 is the first soluble output.
    hardwareSettings()->actuatorBoard()->addRemoteIO(InputsOutputs::IOSoluble1Output, 7);
    Words expected = words;
    // The protocol is asked while the configuration is still installed and after the remote output
    // has been mapped, since its messages are built from both. Refused and simulated pushes keep
    // the empty list, meaning that nothing may arrive.
    if (expected.isEmpty() && result && !simulated && entry.builder)
        expected = canwords::takeWithCommand(entry.builder(b.protocol()));
    b.manager()->setActuatorBoardConfigured(configured);
    ConfigurationManager *configurations = b.fixture.recipes().environment()->configurationManager();
    if (!configuration)
        configurations->installConfiguration(nullptr);
    // Switched on only after the set-up, so that it affects the push under test and not the
    // building of the expected words.
    Simulation simulation(simulated);

    LogCatcher catcher;
    QCOMPARE(entry.operation(b.manager()), result);
    if (!line.isEmpty())
        QVERIFY2(catcher.contains(line), qPrintable(catcher.messages().join('\n')));
    // With words expected, this waits until they have arrived. With none expected it passes at
    // once, so the pause and second comparison below are what catch an unwanted message.
    QTRY_COMPARE(b.sent(), expected);
    // Nothing more comes later.
    QTest::qWait(50);
    QCOMPARE(b.sent(), expected);
    if (!configuration)
        configurations->installConfiguration(b.fixture.configuration());
}

// The rows decide which failure threshold goes into the message: the instant one if the machine
// has an instant boiler or uses the espresso boiler for instant, otherwise the espresso one.
void TestBoardPushes::boilerParameters_data()
{
    QTest::addColumn<QString>("boiler");
    QTest::addColumn<bool>("encodes");
    QTest::addColumn<bool>("simulated");
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("instantThreshold"); // else the espresso one; no messages when simulated or refused

    QTest::newRow("instant boiler") << "instant" << true << false << true << true;
    QTest::newRow("espresso boiler for instant") << "espresso for instant" << true << false << true << true;
    QTest::newRow("espresso boiler only") << "espresso" << true << false << true << false;
    QTest::newRow("nothing encoded") << "espresso" << false << false << false << false;
    QTest::newRow("simulated board") << "espresso" << true << true << true << false;
}

// Gives each setting its own value, so a value in the wrong position of the message shows up. With
// an espresso boiler only, the seven values include 930, 60, 5 and 700 as set below, with 880 as
// the threshold.
void TestBoardPushes::boilerParameters()
{
    QFETCH(QString, boiler);
    QFETCH(bool, encodes);
    QFETCH(bool, simulated);
    QFETCH(bool, result);
    QFETCH(bool, instantThreshold);

    // The fake board is created before the fixture, so it is already listening when the machine's
    // start-up messages go out.
    BoardBench bench(CanZt::Address::actuatorBoardNewFenzo(0));
    auto settings = std::make_unique<TestCoreSettings>();
    // The factory is stored in the settings and called later, so it takes the flag by copy; a
    // reference would depend on this function's local variable.
    settings->erogationProtocolFactory = [encodes]() {
        auto *protocol = new BoilerProtocol;
        protocol->encodes = encodes;
        return protocol;
    };
    BeverageFixture fixture(std::move(settings));
    // Lets the start-up messages arrive before they are cleared; otherwise late ones could be
    // counted as part of the push.
    QTest::qWait(50);
    bench.board().clear();
    PhysicalMachine *physical = fixture.configuration()->physicalMachine();
    physical->setHasEspressoBoiler(true);
    physical->setHasInstantBoiler(boiler == "instant");
    physical->setHasEspressoBoilerForInstant(boiler == "espresso for instant");
    MachineSettings *machine = fixture.configuration()->machineSettings();
    InstantSettings *instant = machine->instantSettings();
    machine->setBoilerEspressoTemperature(930);
    machine->setBoilerEspressoMaxDeltaTemperature(60);
    machine->setIdleTimeBeforeMaxEspressoTemperature(5);
    machine->setBoilerEspressoMinTemperature(700);
    machine->setThresoldEsTLowFailureSolved(880);
    instant->setBoilerInstantTemperature(900);
    instant->setThresoldInstantTLowFailureSolved(870);
    // The two thresholds must differ, otherwise the test could not tell which of them was sent.
    QVERIFY(machine->thresoldEsTLowFailureSolved() != instant->thresoldInstantTLowFailureSolved());
    int const threshold
        = instantThreshold ? instant->thresoldInstantTLowFailureSolved() : machine->thresoldEsTLowFailureSolved();
    Words words;
    if (result && !simulated)
        words = { { 90, 930, instant->boilerInstantTemperature(), 60, 5, 700, threshold, 190 }, { 91, 1 } };
    Simulation simulation(simulated);

    LogCatcher catcher;
    QCOMPARE(fixture.machine()->erogationManager()->sendBoilerParametersToAB(), result);
    QCOMPARE(catcher.contains(": encodeSendBoilerParameters failed, aborting", LogLevel::Error), !encodes);
    // The list holds the values and the boost or nothing, so half its size is the number of value
    // messages to wait for: 2 / 2 = 1 or 0.
    QTRY_COMPARE(bench.wordsSent(90).size(), words.size() / 2);
    QTest::qWait(50);
    // Only the two commands of interest are collected, in their order of arrival, so unrelated
    // traffic does not matter while a boost sent before the values would.
    Words got;
    for (FakeCanBoard::Message const &message : bench.board().messages()) {
        if (message.command == 90 || message.command == 91)
            got.append(QList<int> { message.command } + BoardBench::bytesToWords(message.data));
    }
    QCOMPARE(got, words);

    // Extra messages go first, in one list with the values and the boost.
    if (result && !simulated) {
        bench.board().clear();
        // Values passed in replace those from the settings, so 1 to 7 appear unchanged in the
        // message. The boost still follows although it is not mentioned in the call.
        QVERIFY(fixture.machine()->erogationManager()->sendBoilerParametersToAB(
            1, 2, 3, 4, 5, 6, 7, { TestErogationProtocol::toBoard({ 89, { 42 } }) }));
        QTRY_COMPARE(bench.commandsSent(), (QList<int> { 89, 90, 91 }));
        QCOMPARE(bench.wordsSent(90), (Words { { 1, 2, 3, 4, 5, 6, 7 } }));
    }
}

// Failure states are sent as one parameter per failure, with 1 for active and 0 for inactive.
// Resets use the same form with 0, whatever the state.
void TestBoardPushes::failureStates()
{
    FamilyBoard b;
    Machine *machine = b.machine();
    machine->setFailureState(F::FailureDripTrayFull, 1, true);
    // Activating the failure may itself cause messages, so the board is cleared before the
    // explicit update is checked.
    b.bench.board().clear();

    // Active, inactive, and one missing from the table (inactive); in the order given, in one list.
    int const missing = 33000;
    b.manager()->updateFailureToActuatorBoard({ F::FailureEmptyWater, F::FailureDripTrayFull, missing });
    QTRY_COMPARE(b.sent(),
        (Words { { SetParameter, F::FailureEmptyWater, 0 }, { SetParameter, F::FailureDripTrayFull, 1 },
            { SetParameter, missing, 0 } }));
    b.bench.board().clear();
    b.manager()->updateFailureToActuatorBoard({});
    QTest::qWait(50);
    // An empty list must send nothing at all. The pause gives a wrong message time to show up.
    QCOMPARE(b.sent(), Words {});

    // Reset messages are built, not sent.
    Words const resets
        = canwords::takeWithCommand(b.manager()->addSendFailureToActuatorBoard({ F::FailureDripTrayFull, missing }));
    // The drip tray failure is still active at this point, yet its message carries 0, so the value
    // does not come from the machine's state.
    QCOMPARE(resets, (Words { { SetParameter, F::FailureDripTrayFull, 0 }, { SetParameter, missing, 0 } }));
    QTest::qWait(50);
    QCOMPARE(b.sent(), Words {});
}

// The light is switched on only when both conditions hold: it is driven by the board and the
// machine is in state 6. Each of the other rows breaks one of them.
void TestBoardPushes::selectionPhaseReset_data()
{
    QTest::addColumn<bool>("lightOnBoard");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("light");

    QTest::newRow("light on the board, ready") << true << 6 << true;
    QTest::newRow("light on the board, out of service") << true << 2 << false;
    QTest::newRow("light not on the board, ready") << false << 6 << false;
}

// The phase parameter and the reset command are sent in each row, in this order. The phase is 6
// even when the machine is in state 2, so it does not mirror the machine's state.
void TestBoardPushes::selectionPhaseReset()
{
    QFETCH(bool, lightOnBoard);
    QFETCH(int, state);
    QFETCH(bool, light);

    FamilyBoard b;
    // The ability is a member of the test settings class only, hence the cast. The check stops the
    // test if other settings are installed, before the pointer is used.
    auto *settings = dynamic_cast<TestCoreSettings *>(hardwareSettings());
    QVERIFY(settings);
    settings->m_isDispensingLightOnAB = lightOnBoard;
    b.machine()->setState(state);
    b.manager()->sendSpeedWaterMessage();
    Words expected { { SetParameter, VirtualDB::VdbSelectionPhase, 6 }, { SelectionPhaseReset, 0 } };
    // The light message is expected last, after the reset.
    if (light)
        expected.append(QList<int> { SetParameter, VirtualDB::VdbDispensingLight, 1 });
    QTRY_COMPARE(b.sent(), expected);
    // The flag goes back to false before the board fixture is torn down at the end of the
    // function.
    settings->m_isDispensingLightOnAB = false;
}

QTEST_GUILESS_MAIN(TestBoardPushes)
#include "tst_boardpushes.moc"
