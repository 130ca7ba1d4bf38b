#include "BoardCommands.h"
#include "CanWords.h"
#include "LoadedBoardFixture.h"
#include "PhysicalMachineBuilder.h"
#include "TestCoreEnvironment.h"
#include "TestCoreSettings.h"

#include "ActuatorBoardSettings.h"
#include "HardwareEnvironment.h"
#include "TimerScale.h"
#include "bridge/hardware/DispensingCalibration.h"
#include "bridge/hardware/TestComponents.h"
#include "configuration/Configuration.h"
#include "configuration/PhysicalMachine.h"
#include "erogation/ErogationManager.h"
#include "erogation/VeltaMiravelTamberLocalVirtualDatabase.h"
#include "erogation/abstracterogationprotocol/AbstractErogationProtocol.h"
#include "machine/Machine.h"
#include "recipes/Canister.h"
#include "recipes/Pump.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using Words = canwords::Words; // each message: its command, then its 16-bit words
using Component = kio::hardware::TestComponents::Component;
using Optional = nonstd::optional_lite::optional<Component>;
using IO = InputsOutputs;
using namespace boardcommand;

namespace hardwarecomponenttests {

constexpr int RequestInput = 16;

// The board's number of a motor output and of a digital output, from the machine's board table.
int motor(IO::InputsOutputsUUID output) { return gHardwareEnv->actuatorBoardIO(output); }
int digital(IO::InputsOutputsUUID output) { return gHardwareEnv->actuatorBoardDigitalIO(output); }

// A special test recipe: its description word, then its start word.
Words special(int description, int start)
{
    return { { SetRecipeDescription, description, 0, 0 }, { StartRecipeDispensing, start } };
}

// A motor run of the board's test recipe: speed, time, motor type and output, then the recipe itself.
Words motorRun(int speed, int time, int type, int output)
{
    return Words { { SetParameter, 166, speed }, { SetParameter, 165, time }, { SetParameter, 163, type },
        { SetParameter, 164, output } }
    + special(8, 11);
}

// The messages as a failure message shows them.
QByteArray text(Words const &words)
{
    QStringList messages;
    for (QList<int> const &message : words) {
        QStringList values;
        for (int const value : message)
            values.append(QString::number(value));
        messages.append(QLatin1Char('[') + values.join(QLatin1Char(',')) + QLatin1Char(']'));
    }
    return messages.join(QLatin1Char(' ')).toUtf8();
}

} // namespace hardwarecomponenttests

using namespace hardwarecomponenttests;

// Component tests started through the accessor on a machine with a board table, a doser, a mixer, a
// hot-water pump and a tea brewer, whose dispensing manager talks to a fake actuator board over the loopback CAN bus:
// what each kind of test sends is read on the board, and the running and last test as the accessor reports them.
class TestHardwareComponentTests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void framesOnBoard_data();
    void framesOnBoard();
    void stateAsBoardAnswers_data();
    void stateAsBoardAnswers();
    void teaBrewerThroughAccessor();
    void volumeChecks_data();
    void volumeChecks();

private:
    ErogationManager *manager() const { return m_board->manager(); }
    Configuration *configuration() const { return m_board->group->configuration(); }
    // What reached the board since the last settle, acknowledgements and power-on requests left out.
    Words sent() const;

    std::unique_ptr<LoadedBoardFixture> m_board;
    int m_powerOnCommand = -1;
};

void TestHardwareComponentTests::initTestCase()
{
    LoadedBoardFixture::Options options;
    options.localVirtualDatabase = [] { return new VeltaMiravelTamberLocalVirtualDatabase; };
    // The board's outputs: its motors, and the grinder motors among its digital outputs.
    options.prepareSettings = [](TestCoreSettings &settings) {
        auto *const board = new ActuatorBoardSettings();
        for (int output = IO::IOSoluble1Output; output <= 99; ++output)
            board->addIO(IO::InputsOutputsUUID(output), output - 40);
        for (IO::InputsOutputsUUID const output :
            { IO::IOGrinder1Open, IO::IOGrinder1Close, IO::IOGrinder2Open, IO::IOGrinder2Close })
            board->addRemoteIO(output, output + 20);
        settings.addActuatorBoardSettings(HardwareSettings::SubtypeNewFenzoStd, board);
    };
    options.prepareMachine = [](LoadedBoardFixture &fixture) {
        fixture.group->environment()->setModelSubtype(HardwareSettings::SubtypeNewFenzoStd);
        PhysicalMachine *const physical = fixture.physical();
        physical->setHasTeaBrewer(true);
        // A doser of its own group and a mixer, for the motor tests.
        if (!physical->pump(IO::Instant1Pump))
            physicalmachinebuilder::addPump(
                physical, IO::Instant1Pump, IO::IOValveMixer1, Pump::SolubWithSolubBoilerCycle, IO::IOMixer1);
        if (!physical->pump(IO::TeaBrewerPump))
            physicalmachinebuilder::addPump(physical, IO::TeaBrewerPump, IO::IOValveMixer2, Pump::TeaBrewerCycle);
        if (!physical->pump(IO::HotWaterPump))
            physicalmachinebuilder::addPump(
                physical, IO::HotWaterPump, IO::IOValveMixer3, Pump::HotWaterWithInstBoilerCycle);
        if (!physical->canisterByType(Canister::InstantCoffeeCanister))
            physicalmachinebuilder::addCanister(
                physical, IO::IOSoluble1Output, IO::Instant1Pump, Canister::InstantCoffeeCanister, Canister::NoGroup);
    };
    m_board = std::make_unique<LoadedBoardFixture>(options);
    QVERIFY(m_board->group->isReady());
    QVERIFY(configuration());
    QVERIFY(!gCoreEnv->isSimulatingActuatorBoard());
    PhysicalMachine *const physical = configuration()->physicalMachine();
    QVERIFY(physical->hasTeaBrewer());
    QVERIFY(physical->pump(IO::TeaBrewerPump) && physical->pump(IO::HotWaterPump));
    QVERIFY(
        physical->pump(IO::Instant1Pump) && physical->pump(IO::Instant1Pump)->mixerPhysicalOutput() == IO::IOMixer1);
    QVERIFY(physical->canisterByType(Canister::InstantCoffeeCanister));
    QVERIFY(!physical->hasDualStirrer());
    QVERIFY(motor(IO::IOSoluble1Output) != 255 && motor(IO::IOMixer1) != 255 && digital(IO::IOGrinder2Open) != 255);
    std::unique_ptr<CanMessage> powerOn(m_board->protocol()->sendPowerOnMessage());
    QVERIFY(powerOn);
    m_powerOnCommand = powerOn->command();
    m_board->machine()->setIsFieldFirstStart(false);
    m_board->machine()->setIsFactoryFirstStart(false);
}

void TestHardwareComponentTests::init()
{
    // The timed ends of the tests (grinder movements, polls of a finished recipe) within a test's time.
    TimerScale::setFactor(0.01);
    m_board->group->makeCurrent(configuration());
    m_board->settle();
}

void TestHardwareComponentTests::cleanup()
{
    manager()->testComponents(ErogationManager::ComponentsTestForceStop);
    manager()->setActiveTest(ErogationManager::ComponentsTestNoTestActive);
    if (manager()->isErogating())
        emit m_board->protocol()->erogationDone();
    QTRY_VERIFY(!manager()->isErogating());
    // What the scaled timers of the test still send goes before the next one.
    QTest::qWait(100);
    TimerScale::setFactor(1);
}

void TestHardwareComponentTests::cleanupTestCase() { m_board.reset(); }

Words TestHardwareComponentTests::sent() const
{
    Words words;
    for (FakeCanBoard::Message const &message : m_board->bench.board().messages()) {
        if (message.command == 1 || message.command == 2 || message.command == m_powerOnCommand)
            continue;
        words.append(QList<int> { message.command } + BoardBench::bytesToWords(message.data));
    }
    return words;
}

void TestHardwareComponentTests::framesOnBoard_data()
{
    QTest::addColumn<int>("component");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<Words>("frames");

    Words const cup = Words { { SetParameter, 142, 1 } } + special(14, 0);
    Words const stirrer = special(13, 0);
    Words const nozzle = special(8, 0);
    Words const input { { RequestInput } };
    QTest::newRow("dosers: the first doser's motor")
        << 0 << true << motorRun(4000, 200, 0, motor(IO::IOSoluble1Output));
    QTest::newRow("mixers: the first mixer, slowly first") << 1 << true << motorRun(250, 100, 1, motor(IO::IOMixer1));
    QTest::newRow("cup drop") << 2 << true << cup;
    QTest::newRow("second cup drop") << 3 << true << cup;
    QTest::newRow("stirrer drop") << 4 << true << stirrer;
    QTest::newRow("second stirrer drop") << 5 << true << stirrer;
    QTest::newRow("movable nozzle") << 18 << true << nozzle;
    QTest::newRow("cup and stirrer") << 41 << true << nozzle;
    QTest::newRow("second cup and stirrer") << 42 << true << nozzle;
    QTest::newRow("first grinder") << 6 << true
                                   << Words { { SetDigitalOutput, digital(IO::IOGrinder1Close), 1 },
                                          { SetParameter, 115, 80 }, { StartRecipeDispensing, 3 } };
    QTest::newRow("second grinder") << 7 << true
                                    << Words { { SetDigitalOutput, digital(IO::IOGrinder2Close), 1 },
                                           { SetParameter, 115, 81 }, { StartRecipeDispensing, 3 } };
    QTest::newRow("first blades: outputs only")
        << 8 << true << Words { { SetDigitalOutput, digital(IO::IOGrinder1Open), 1 } };
    QTest::newRow("second blades: outputs only")
        << 9 << true << Words { { SetDigitalOutput, digital(IO::IOGrinder2Open), 1 } };
    QTest::newRow("espresso brewer") << 10 << true << special(12, 2);
    QTest::newRow("second espresso brewer") << 35 << true << special(12, 13);
    QTest::newRow("second espresso brewer, fast") << 45 << true << special(12, 13);
    QTest::newRow("second espresso brewer with press") << 36 << true << special(12, 36);
    QTest::newRow("waste bucket micro-switch") << 11 << true << input;
    QTest::newRow("drip tray full") << 24 << true << input;
    QTest::newRow("drip tray present") << 25 << true << input;
    QTest::newRow("cup presence") << 31 << true << input;
    QTest::newRow("stirrer micro-switch") << 40 << true << input;
    QTest::newRow("ventilator: a quick step") << 17 << true << Words { { SetParameter, 28, 20 } };
    QTest::newRow("tea brewer: its initialisation") << 46 << true << Words { { SetParameter, 310, 1 } };
    // The processor's own parts: nothing for the board.
    for (int const cpu : { 12, 13, 14, 15, 21, 23, 32, 34, 37, 38, 1000 })
        QTest::addRow("processor side %d", cpu) << cpu << true << Words();
    // Refused by this machine: no payment device, no failure to reset, no capsule or espresso canister.
    for (int const refused : { 16, 33, 39, 44, 47 })
        QTest::addRow("refused %d", refused) << refused << false << Words();
}

void TestHardwareComponentTests::framesOnBoard()
{
    QFETCH(int, component);
    QFETCH(bool, accepted);
    QFETCH(Words, frames);
    bridge::hardware::TestComponents components(nullptr);
    Optional const lastBefore = components.lastComponentTestRun();
    QCOMPARE(components.test(Component(component)), accepted);
    if (frames.isEmpty()) {
        QTest::qWait(100);
        QVERIFY2(sent().isEmpty(), text(sent()));
    } else {
        QTRY_VERIFY2_WITH_TIMEOUT(sent().mid(0, frames.size()) == frames, text(sent()), 10000);
    }
    // A started test is the running one and the last; a refused one is neither, the last stays what it was.
    QCOMPARE(components.onGoingComponentTest(), accepted ? Optional(Component(component)) : Optional());
    if (component == 1000)
        QVERIFY(components.lastComponentTestRun() != Optional(Component::ForceStop));
    else
        QCOMPARE(components.lastComponentTestRun(), accepted ? Optional(Component(component)) : lastBefore);
}

void TestHardwareComponentTests::stateAsBoardAnswers_data()
{
    QTest::addColumn<int>("component");
    QTest::addColumn<int>("running"); // once the board is done; -1 none
    QTest::addColumn<int>("last");
    QTest::addColumn<Words>("closing"); // what the manager sends after the start, once the board is done

    QTest::newRow("cup drop: the board's recipe ends it") << 2 << -1 << 2 << Words();
    QTest::newRow("nozzle: the board's recipe ends it") << 18 << -1 << 18 << Words();
    QTest::newRow("espresso brewer: the page ends it") << 10 << 10 << 10 << Words();
    QTest::newRow("first grinder: moved, then switched off")
        << 6 << 6 << 6
        << Words { { SetParameter, 115, 80 }, { SetDigitalOutput, digital(IO::IOGrinder1Close), 0 },
               { SetDigitalOutput, digital(IO::IOGrinder1Open), 0 } };
    // The counter's pulse ends by running the counter's off step as the test.
    QTest::newRow("mechanical counter: continued by its off step") << 19 << 23 << 23 << Words();
}

void TestHardwareComponentTests::stateAsBoardAnswers()
{
    QFETCH(int, component);
    QFETCH(int, running);
    QFETCH(int, last);
    QFETCH(Words, closing);
    bridge::hardware::TestComponents components(nullptr);
    m_board->bench.runRecipes(20);
    QVERIFY(components.test(Component(component)));
    Optional const after = running < 0 ? Optional() : Optional(Component(running));
    QTRY_VERIFY_WITH_TIMEOUT(!manager()->isErogating(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(components.onGoingComponentTest() == after, 10000);
    QCOMPARE(components.lastComponentTestRun(), Optional(Component(last)));
    if (!closing.isEmpty()) {
        // Right after the start of the movement.
        QTRY_VERIFY2_WITH_TIMEOUT(sent().mid(3, closing.size()) == closing, text(sent()), 10000);
    }
    // Nothing changes it afterwards.
    QTest::qWait(100);
    QCOMPARE(components.onGoingComponentTest(), after);
}

void TestHardwareComponentTests::teaBrewerThroughAccessor()
{
    bridge::hardware::DispensingCalibration calibration(nullptr);
    bridge::hardware::TestComponents components(nullptr);
    QSignalSpy done(manager(), &ErogationManager::erogationDone);
    QSignalSpy failed(manager(), &ErogationManager::erogationFailed);
    Words const initialise { { SetParameter, 310, 1 } };

    // Refused until its component test runs.
    QVERIFY(!calibration.testTeaBrewer());
    QTest::qWait(100);
    QCOMPARE(sent(), Words());

    QVERIFY(components.test(Component::TeaBrewer));
    QTRY_COMPARE(sent(), initialise);
    QCOMPARE(components.onGoingComponentTest(), Optional(Component::TeaBrewer));
    // The board reports the brewer's status: the test passed, the page still shows it.
    m_board->bench.sendFromBoard(SetParameter, { 310, 1 });
    QTRY_COMPARE(done.count(), 1);
    QVERIFY(!manager()->isErogating());
    QCOMPARE(failed.count(), 0);

    // Run again from the calibration accessor while the component test is still the running one.
    m_board->settle();
    QVERIFY(calibration.testTeaBrewer());
    QVERIFY(manager()->isErogating());
    QTRY_COMPARE(sent(), initialise);
    m_board->bench.sendFromBoard(SetParameter, { 310, 1 });
    QTRY_COMPARE(done.count(), 2);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(components.onGoingComponentTest(), Optional(Component::TeaBrewer));
    QCOMPARE(components.lastComponentTestRun(), Optional(Component::TeaBrewer));
}

void TestHardwareComponentTests::volumeChecks_data()
{
    QTest::addColumn<int>("component");
    QTest::addColumn<bool>("filled"); // the boiler
    for (int const mixer : { 26, 27, 28, 29, 30 })
        QTest::addRow("100 ml through mixer %c", 'A' + mixer - 26) << mixer << true;
    QTest::newRow("100 ml of hot water") << 43 << true;
    QTest::newRow("boiler not filled") << 26 << false;
}

// The measured doses are dispensed as an ordinary recipe (its contents are the dispensing protocol's), only with
// a filled boiler.
void TestHardwareComponentTests::volumeChecks()
{
    QFETCH(int, component);
    QFETCH(bool, filled);
    bridge::hardware::TestComponents components(nullptr);
    Machine *const machine = m_board->machine();
    bool const wasFilled = machine->isBoilerFilled();
    machine->setIsBoilerFilled(filled);
    bool const accepted = components.test(Component(component));
    machine->setIsBoilerFilled(wasFilled);
    QCOMPARE(accepted, filled);
    if (!filled) {
        QTest::qWait(100);
        QVERIFY2(sent().isEmpty(), text(sent()));
        QCOMPARE(components.onGoingComponentTest(), Optional());
        return;
    }
    QVERIFY(manager()->isErogating());
    QTRY_VERIFY2(!sent().isEmpty() && sent().last() == QList<int>({ StartRecipeDispensing, 0 }), text(sent()));
    QCOMPARE(components.onGoingComponentTest(), Optional(Component(component)));
    QCOMPARE(components.lastComponentTestRun(), Optional(Component(component)));
}

QTEST_GUILESS_MAIN(TestHardwareComponentTests)

#include "tst_hardwarecomponenttests.moc"
