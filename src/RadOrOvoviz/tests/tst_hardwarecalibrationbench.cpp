/*
 * Checks the bridge's calibration and component-test accessors by calling them and then comparing
 * three things: the returned answer, the dispensing manager's state and the words that arrived at
 * the board. One board fixture is built before the first test and shared by the whole run, so
 * state carries over from test to test until init() resets it. A test that expects traffic polls
 * sent() until something shows up, then closes the dispensing with endDispensing(). A test that
 * expects a refusal waits a moment and requires sent() to be empty. Refusals that are also logged
 * are read through a LogLineCatcher, filtered by linesAt().
 */
#include "CanWords.h"
#include "LoadedBoardFixture.h"
#include "LogLineCatcher.h"
#include "PhysicalMachineBuilder.h"
#include "TestCoreEnvironment.h"

#include "HardwareEnvironment.h"
#include "Log.h"
#include "LogLevel.h"
#include "bridge/hardware/DispensingCalibration.h"
#include "bridge/hardware/TestComponents.h"
#include "bridge/products/Canisters.h"
#include "configuration/Configuration.h"
#include "configuration/PhysicalMachine.h"
#include "erogation/ErogationManager.h"
#include "erogation/abstracterogationprotocol/AbstractErogationProtocol.h"
#include "machine/Machine.h"
#include "recipes/AbstractPreparationStep.h"
#include "recipes/Canister.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/Pump.h"
#include "recipes/Recipe.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <stdexcept>

using Words = canwords::Words;
using TestType = kio::hardware::DispensingCalibration::DispensingTestType;
using Component = kio::hardware::TestComponents::Component;
using Ingredient = kio::products::Canisters::LogicalIngredient;

namespace hardwarecalibrationbench {

// Matches the level exactly, not as a minimum, and keeps only lines that carry the Global module.
// Order is preserved, so callers can compare the result with a list of expected messages.
QStringList linesAt(LogLineCatcher const &log, LogLevel::Level level)
{
    QStringList result;
    for (LogLineCatcher::Line const &line : log.lines) {
        if (line.level == level && line.modules.contains(Log::Global))
            result.append(line.message);
    }
    return result;
}

// The rule of the component numbering, written apart from the table it checks.
int coreOfComponent(int kio)
{
    // Shifted by one because core number 0 means no test: component 0 is core test 1, component 46
    // is core test 47.
    if (kio <= 46)
        return kio + 1;
    // The numbering jumps here: 47 goes to 57, not 48, because core tests 48 to 56 have no
    // component.
    if (kio == 47)
        return 57;
    if (kio == 48)
        return 58;
    // Reached by the forced stop, whose number is 1000 on both sides. Any other number above 48
    // would land here too, so callers pass only numbers from the table.
    return 1000;
}

} // namespace hardwarecalibrationbench

using namespace hardwarecalibrationbench;

// The test dispensing, calibrations and component tests of a machine whose dispensing manager talks to a fake
// actuator board over the loopback CAN bus: what the accessors start is read on the board.
class TestHardwareCalibrationBench : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls this before every test function and again before every data row, so rows start
    // from the same state as separate tests do.
    void init();
    void cleanupTestCase();

    // A slot whose name ends in _data is not run as a test; it fills the table from which the slot
    // of the same name is run once per row.
    void dispenseTestRecipe_data();
    void dispenseTestRecipe();
    void espressoGroupAndTeaBrewer();
    void canisterCalibrations_data();
    void canisterCalibrations();
    void flowMeter_data();
    void flowMeter();
    void pumpCalibrations();
    void componentTable_data();
    void componentTable();
    void componentTests();
    void withoutConfiguration();

private:
    // Dereferences m_board, so it is valid only between initTestCase() and cleanupTestCase(). The
    // same holds for configuration().
    ErogationManager *manager() const { return m_board->manager(); }
    // Taken from the fixture's group and not from gCoreEnv, so init() can still reach it to make
    // it current again after withoutConfiguration() has set none.
    Configuration *configuration() const { return m_board->group->configuration(); }
    // What reached the board since the last settle, acknowledgements and power-on requests left out.
    Words sent() const;
    // Plays the board's part in finishing a dispensing and waits until the manager is idle.
    void endDispensing();

    std::unique_ptr<LoadedBoardFixture> m_board;
    // Learned from the protocol in initTestCase(); sent() relies on it to leave out the power-on
    // requests.
    int m_powerOnCommand = -1;
};

void TestHardwareCalibrationBench::initTestCase()
{
    LoadedBoardFixture::Options options;
    m_board = std::make_unique<LoadedBoardFixture>(options);
    QVERIFY(m_board->group->isReady());
    QVERIFY(configuration());
    // The assertions read traffic on the fake board, so the core must really talk to it and not
    // simulate a board of its own.
    QVERIFY(!gCoreEnv->isSimulatingActuatorBoard());
    // The message is needed only for its command number; the unique_ptr owns it and frees it at
    // the end of the function.
    std::unique_ptr<CanMessage> powerOn(m_board->protocol()->sendPowerOnMessage());
    QVERIFY(powerOn);
    m_powerOnCommand = powerOn->command();
    m_board->machine()->setIsFieldFirstStart(false);
    m_board->machine()->setIsFactoryFirstStart(false);

    // A hot-water pump, an instant canister and a grinder, and one recipe to dispense as a test.
    PhysicalMachine *const physical = configuration()->physicalMachine();
    // Each part is added only if the loaded machine lacks it. The order matters: the canister
    // names the instant pump and the recipe step takes the hot-water pump, so both pumps must
    // exist first.
    if (!physical->pump(InputsOutputs::HotWaterPump))
        QVERIFY(physicalmachinebuilder::addPump(physical, InputsOutputs::HotWaterPump, InputsOutputs::IOValveMixer2));
    if (!physical->pump(InputsOutputs::Instant1Pump))
        QVERIFY(physicalmachinebuilder::addPump(physical, InputsOutputs::Instant1Pump));
    if (!physical->canisterByType(Canister::InstantCoffeeCanister)) {
        QVERIFY(physicalmachinebuilder::addCanister(
            physical, InputsOutputs::IOMixer1, InputsOutputs::Instant1Pump, Canister::InstantCoffeeCanister));
    }
    if (configuration()->recipes().isEmpty()) {
        auto *const recipe = new Recipe(configuration());
        // Any id works as long as it differs from 987654, which dispenseTestRecipe() uses as the
        // id of a recipe that does not exist.
        recipe->setDbId(4242);
        auto *const step = new InstantPreparationStep(physical->pump(InputsOutputs::HotWaterPump), recipe);
        step->setWater(100, 100);
        step->setWaterType(AbstractPreparationStep::HotWaterType);
        recipe->addPreparationStep(step, nullptr, true);
        configuration()->appendLoadedRecipe(recipe);
    }
    QVERIFY(!configuration()->recipes().isEmpty());
}

void TestHardwareCalibrationBench::init()
{
    // Must come first: withoutConfiguration() leaves no configuration current, and the steps below
    // work on the running core.
    m_board->group->makeCurrent(configuration());
    // A failed check returns before its endDispensing(), and the grinder row of
    // canisterCalibrations() has no such call, so a dispensing may still be running here.
    if (manager()->isErogating())
        endDispensing();
    manager()->setActiveTest(ErogationManager::ComponentsTestNoTestActive);
    // Last, so that traffic caused by the clean-up above is not counted by sent() in the coming
    // test.
    m_board->settle();
}

void TestHardwareCalibrationBench::cleanupTestCase() { m_board.reset(); }

Words TestHardwareCalibrationBench::sent() const
{
    Words words;
    for (FakeCanBoard::Message const &message : m_board->bench.board().messages()) {
        if (message.command == 1 || message.command == 2 || message.command == m_powerOnCommand)
            continue;
        // The command goes in front of the data words: command 7 with data words 3 and 4 gives 7,
        // 3, 4. A message without data still leaves its command, so an empty result means that
        // nothing but the skipped commands arrived.
        words.append(QList<int> { message.command } + BoardBench::bytesToWords(message.data));
    }
    return words;
}

void TestHardwareCalibrationBench::endDispensing()
{
    // Emitted on the protocol's behalf, since the fake board is not asked to report the end
    // itself.
    emit m_board->protocol()->erogationDone();
    // On a timeout this macro returns from this helper only; the test is marked as failed, but the
    // calling function goes on.
    QTRY_VERIFY(!manager()->isErogating());
}

void TestHardwareCalibrationBench::dispenseTestRecipe_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("recipe");
    QTest::addColumn<bool>("throws");
    QTest::newRow("complete") << 0 << true << false;
    QTest::newRow("only accessory") << 1 << true << false;
    QTest::newRow("without accessory") << 2 << true << false;
    QTest::newRow("only waters") << 3 << true << false;
    QTest::newRow("only powders") << 4 << true << false;
    // This row and the next fix the order of the checks: type 5 throws when the recipe exists, but
    // with an unknown recipe the answer is a plain false, so the recipe is looked up before the
    // type is judged.
    QTest::newRow("bad type") << 5 << true << true;
    QTest::newRow("missing recipe, bad type") << 5 << false << false;
}

void TestHardwareCalibrationBench::dispenseTestRecipe()
{
    QFETCH(int, type);
    QFETCH(bool, recipe);
    QFETCH(bool, throws);
    QVERIFY(!configuration()->recipes().isEmpty());
    int const id = recipe ? configuration()->recipes().first()->dbId() : 987654;
    // Guards the premise of the row: the chosen id must be known exactly when the row says so.
    QVERIFY(!recipe || configuration()->recipe(id));
    QVERIFY(recipe || !configuration()->recipe(id));
    bridge::hardware::DispensingCalibration calibration(nullptr);
    kio::RecipeDbId const recipeId(static_cast<std::uint32_t>(id));
    if (throws) {
        QVERIFY_EXCEPTION_THROWN(calibration.dispenseTestRecipe(TestType(type), recipeId), std::invalid_argument);
        // Absence cannot be polled for, as an empty list would pass at once. The wait gives a
        // wrongly sent message time to arrive.
        QTest::qWait(50);
        QCOMPARE(sent(), Words());
        return;
    }
    bool const accepted = calibration.dispenseTestRecipe(TestType(type), recipeId);
    // The throwing row has already returned, so the recipe's existence alone decides the answer
    // here.
    QCOMPARE(accepted, recipe);
    if (!recipe) {
        QTest::qWait(50);
        QCOMPARE(sent(), Words());
        return;
    }
    // Checked without waiting: the manager must be dispensing by the time the call returns, while
    // the words may reach the board later.
    QVERIFY(manager()->isErogating());
    QTRY_VERIFY(!sent().isEmpty());
    endDispensing();
}

void TestHardwareCalibrationBench::espressoGroupAndTeaBrewer()
{
    bridge::hardware::DispensingCalibration calibration(nullptr);
    bridge::hardware::TestComponents components(nullptr);
    // The tea brewer only while its component test runs.
    QVERIFY(!calibration.testTeaBrewer());
    QVERIFY(calibration.testEspressoGroup());
    QVERIFY(manager()->anyTestActive());
    QTRY_VERIFY(!sent().isEmpty());
    // Another test is active now.
    QVERIFY(!calibration.testEspressoGroup());
    // Frees the manager and drops the espresso group's words, so the empty sent() at the end
    // speaks for the tea brewer call alone.
    manager()->setActiveTest(ErogationManager::ComponentsTestNoTestActive);
    m_board->settle();

    // With the tea brewer's component test running the call reaches the dispensing manager, which has no
    // command for a machine without tea brewer: refused, nothing sent.
    QVERIFY(!configuration()->physicalMachine()->hasTeaBrewer());
    // Sets the state directly, without starting the test through the component accessor, so that
    // no traffic comes from the start itself.
    manager()->setActiveTest(ErogationManager::ComponentsTestTeaBrewer);
    QVERIFY(!calibration.testTeaBrewer());
    QTest::qWait(50);
    QCOMPARE(sent(), Words());
}

void TestHardwareCalibrationBench::canisterCalibrations_data()
{
    QTest::addColumn<int>("operation"); // 0 grinder, 1 low speed, 2 high speed
    QTest::newRow("grinder") << 0;
    QTest::newRow("low speed") << 1;
    QTest::newRow("high speed") << 2;
}

void TestHardwareCalibrationBench::canisterCalibrations()
{
    QFETCH(int, operation);
    bridge::hardware::DispensingCalibration calibration(nullptr);
    // Lets all three operations go through the same checks; the row's number picks the one to
    // call.
    auto const run = [&](Ingredient ingredient) {
        switch (operation) {
        case 0:
            return calibration.runGrinderVolumetricCalibration(ingredient, 120);
        case 1:
            return calibration.runLowSpeedCanisterCalibration(ingredient);
        default:
            return calibration.runHighSpeedCanisterCalibration(ingredient);
        }
    };
    // An ingredient without core canister throws before anything is sent.
    QVERIFY_EXCEPTION_THROWN(run(Ingredient::Chokyccino), std::invalid_argument);
    QVERIFY_EXCEPTION_THROWN(run(Ingredient::FreshMilk), std::invalid_argument);
    // A canister the machine lacks.
    Ingredient missing = Ingredient::NoCanister;
    bool foundMissing = false;
    // Takes the first ingredient that has a real core canister which this machine does not hold.
    // Values without a core canister are skipped because they would throw, as above, and not be
    // refused.
    for (int value = 0; value < 36 && !foundMissing; ++value) {
        auto const core = bridge::products::LogicalIngredientConverter::toInternalOpt(Ingredient(value));
        // The order of the conditions counts: core may be empty and is dereferenced only after the
        // first one has passed.
        if (core && *core != Canister::NoCanister && !configuration()->physicalMachine()->canisterByType(*core)) {
            missing = Ingredient(value);
            foundMissing = true;
        }
    }
    QVERIFY(foundMissing);
    QVERIFY(!run(missing));
    QTest::qWait(50);
    QCOMPARE(sent(), Words());

    Ingredient const present = Ingredient::InstantCoffee;
    QVERIFY(configuration()->physicalMachine()->canisterByType(Canister::InstantCoffeeCanister));
    // The two speed calibrations must be accepted for the canister that initTestCase() guarantees.
    // For the grinder either answer passes, and only an acceptance has to show up on the board.
    if (operation != 0) {
        QVERIFY(run(present));
        QTRY_VERIFY(!sent().isEmpty());
        endDispensing();
    } else {
        // The manager's own answer for the machine's first canister, as the technician menu gets it.
        bool const expected = run(present);
        if (expected)
            QTRY_VERIFY(!sent().isEmpty());
    }
}

void TestHardwareCalibrationBench::flowMeter_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("passed");
    // Both ends of the range belong to it: 100 and 300 pass, 99 and 301 are refused.
    QTest::newRow("inside") << 200 << true;
    QTest::newRow("lower end") << 100 << true;
    QTest::newRow("upper end") << 300 << true;
    QTest::newRow("below") << 99 << false;
    QTest::newRow("above") << 301 << false;
    QTest::newRow("zero") << 0 << false;
    QTest::newRow("the circuit's offset") << 5 << false;
}

void TestHardwareCalibrationBench::flowMeter()
{
    QFETCH(int, value);
    QFETCH(bool, passed);
    bridge::hardware::DispensingCalibration calibration(nullptr);
    QCOMPARE(calibration.flowMeterCalibrationRange(), qMakePair(100, 300));
    PhysicalMachine *const physical = configuration()->physicalMachine();
    // The machine is shared by all rows, so a known value is written each time; the checks below
    // tell a stored calibration from a refused one by it.
    physical->flowMeterCalibration = 2000;
    QVERIFY(calibration.runFlowMeterCalibration());
    QTRY_VERIFY(!sent().isEmpty());
    endDispensing();
    // The setter needs the count of a finished calibration run, which is why one is run and ended
    // first.
    int const received = manager()->flowMeterCalibrationReceived();
    QVERIFY(received > 0);

    // Created after the calibration run, so only the setter's own messages are examined.
    LogLineCatcher log;
    QCOMPARE(calibration.setFlowMeterCalibrationValue(value), passed);
    QStringList const warnings = linesAt(log, LogLevel::Warning);
    if (passed) {
        // An unchanged 2000 is accepted only when the formula itself yields it: 400 received and a
        // value of 200 give 400 * 1000 / 200 = 2000. The division cannot be by zero, as the
        // passing rows start at 100.
        QVERIFY(physical->flowMeterCalibration != 2000 || received * 1000 / value == 2000);
        QVERIFY(warnings.filter("bridge::hardware::DispensingCalibration::setFlowMeterCalibrationValue").isEmpty());
    } else {
        QCOMPARE(physical->flowMeterCalibration, 2000);
        QCOMPARE(warnings.size(), 1);
        QVERIFY(warnings.first().startsWith(
            "virtual bool bridge::hardware::DispensingCalibration::setFlowMeterCalibrationValue(int) const "));
    }
}

void TestHardwareCalibrationBench::pumpCalibrations()
{
    bridge::hardware::DispensingCalibration calibration(nullptr);
    for (bool const high : { false, true }) {
        bool const accepted
            = high ? calibration.runHighSpeedPumpCalibration() : calibration.runLowSpeedPumpCalibration();
        QVERIFY(accepted);
        QTRY_VERIFY(!sent().isEmpty());
        endDispensing();
        // Without this the low-speed run's words would still be there and would satisfy the
        // high-speed run's check.
        m_board->settle();
    }
}

void TestHardwareCalibrationBench::componentTable_data()
{
    QTest::addColumn<int>("kio");
    // The consecutive component numbers; the forced stop stands apart and gets its own row.
    for (int kio = 0; kio <= 48; ++kio)
        QTest::addRow("%d", kio) << kio;
    QTest::addRow("force stop") << 1000;
}

// Checks each number in both directions. Every row also probes three core numbers that must have
// no component, and the remainders spread these over the rows: kio 10 tries 0, 48 + 1 = 49 and 59
// + 1 = 60. Over the consecutive rows all of 48 to 56 and 59 to 61 are covered.
void TestHardwareCalibrationBench::componentTable()
{
    QFETCH(int, kio);
    using Converter = bridge::hardware::ComponentConverter;
    auto const core = Converter::toInternalOpt(Component(kio));
    QVERIFY(core);
    QCOMPARE(int(*core), coreOfComponent(kio));
    QCOMPARE(int(Converter::toExternalOrThrow(*core)), kio);
    // The core's tests 48 to 56 and 59 to 61 have no component; 0 is no test.
    for (int const none : { 0, 48 + kio % 9, 59 + kio % 3 })
        QVERIFY(!Converter::toExternalOpt(static_cast<ErogationManager::ComponentsTest>(none)));
    // 49 is the first number past the consecutive ones, so it catches a table that has grown
    // without this test.
    QVERIFY(!Converter::toInternalOpt(Component(49)));
}

void TestHardwareCalibrationBench::componentTests()
{
    bridge::hardware::TestComponents components(nullptr);
    QVERIFY(!components.onGoingComponentTest());
    // A component without core test answers false, sending nothing.
    QVERIFY(!components.test(Component(49)));
    QCOMPARE(manager()->activeTest(), 0);

    // The first of a few simple tests that this machine accepts.
    Component started = Component::ForceStop;
    // The loop stops at the first accepted candidate and leaves it running for the checks below.
    // After a refusal the active test is cleared so that it cannot block the next candidate.
    for (Component const candidate :
        { Component::Buzzer, Component::LEDs, Component::Ventilator, Component::Dosers, Component::Mixers }) {
        if (components.test(candidate)) {
            started = candidate;
            break;
        }
        manager()->setActiveTest(ErogationManager::ComponentsTestNoTestActive);
    }
    // ForceStop is not among the candidates, so it serves as the mark for none accepted.
    QVERIFY(started != Component::ForceStop);
    QCOMPARE(components.onGoingComponentTest(), nonstd::optional_lite::optional<Component>(started));
    QCOMPARE(components.lastComponentTestRun(), nonstd::optional_lite::optional<Component>(started));

    // The forced stop runs but never becomes the last test.
    components.test(Component::ForceStop);
    QCOMPARE(components.onGoingComponentTest(), nonstd::optional_lite::optional<Component>(Component::ForceStop));
    // Compared with the candidate started earlier: the two accessors now give different answers,
    // one for the running test and one for the last real one.
    QCOMPARE(components.lastComponentTestRun(), nonstd::optional_lite::optional<Component>(started));

    // A core test without component, or an output number: the running one throws; the last one is a reading of
    // the past and answers none with a Warning.
    for (int const without : { int(ErogationManager::ComponentsTestVacuum), 300 }) {
        // Written straight into the manager, because no component leads to these numbers. init()
        // clears the value before the next test.
        manager()->setActiveTest(without);
        QVERIFY_EXCEPTION_THROWN(components.onGoingComponentTest(), std::invalid_argument);
        // Created after the throwing call and anew in each round, so the single warning expected
        // below can only come from lastComponentTestRun().
        LogLineCatcher log;
        QCOMPARE(components.lastComponentTestRun(), nonstd::optional_lite::optional<Component>());
        QStringList const warnings = linesAt(log, LogLevel::Warning);
        QCOMPARE(warnings.size(), 1);
        // Only the start and the method's name are compared; the return type spelled between them
        // is left open.
        QVERIFY2(warnings.first().startsWith(QStringLiteral("virtual ")), qPrintable(warnings.first()));
        QVERIFY2(warnings.first().contains(
                     QStringLiteral("bridge::hardware::TestComponents::lastComponentTestRun() const : ")),
            qPrintable(warnings.first()));
        QVERIFY2(warnings.first().contains(QString::number(without)), qPrintable(warnings.first()));
    }
}

void TestHardwareCalibrationBench::withoutConfiguration()
{
    bridge::hardware::DispensingCalibration calibration(nullptr);
    Ingredient const ingredient = Ingredient::InstantCoffee;
    // Read while the configuration is current, so the id is a valid one and the refusal below is
    // not due to an unknown recipe.
    int const recipe = configuration()->recipes().first()->dbId();
    m_board->group->makeCurrent(nullptr);
    QVERIFY(!gCoreEnv->configuration());
    LogLineCatcher log;
    QVERIFY(!calibration.dispenseTestRecipe(TestType::Complete, kio::RecipeDbId(std::uint32_t(recipe))));
    QVERIFY(!calibration.runGrinderVolumetricCalibration(ingredient, 100));
    QVERIFY(!calibration.runLowSpeedCanisterCalibration(ingredient));
    QVERIFY(!calibration.runHighSpeedCanisterCalibration(ingredient));
    // The range needs no configuration. It must not log either, since the list compared below
    // holds the four refused calls and nothing more.
    QCOMPARE(calibration.flowMeterCalibrationRange(), qMakePair(100, 300));
    QString const refusal = QStringLiteral(" Configuration is not loaded. Operation canceled. ");
    // Compares the whole list: one warning per refused call, in call order, each made of the
    // method's signature and the refusal text with its spaces. A changed class name or parameter
    // type has to be carried over here.
    QCOMPARE(linesAt(log, LogLevel::Warning),
        (QStringList { "virtual bool bridge::hardware::DispensingCalibration::dispenseTestRecipe(kio::hardware::"
                       "DispensingCalibration::DispensingTestType, const RecipeDbId&)"
                + refusal,
            "virtual bool bridge::hardware::DispensingCalibration::runGrinderVolumetricCalibration(kio::products::"
            "Canisters::LogicalIngredient, int32_t)"
                + refusal,
            "virtual bool bridge::hardware::DispensingCalibration::runLowSpeedCanisterCalibration(kio::products::"
            "Canisters::LogicalIngredient)"
                + refusal,
            "virtual bool bridge::hardware::DispensingCalibration::runHighSpeedCanisterCalibration(kio::products::"
            "Canisters::LogicalIngredient)"
                + refusal }));
    QTest::qWait(50);
    QCOMPARE(sent(), Words());
}

// Runs with a QCoreApplication and no GUI, which still provides the event loop that the waiting
// macros depend on. The moc include below is needed because the Q_OBJECT class is defined in a
// source file.
QTEST_GUILESS_MAIN(TestHardwareCalibrationBench)

#include "tst_hardwarecalibrationbench.moc"
