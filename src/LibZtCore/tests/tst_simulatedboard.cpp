/*
 * Drives the dispensing manager against a simulated CAN bus and checks the signals of the machine,
 * the log, the manager's state and the messages that arrive as incoming at the bus's protocol.
 * initTestCase brings the board up once and the tests share it, so each has to leave the manager
 * idle, the simulation variable on and the test protocol selected. Whole dispensings go through
 * dispense, which turns the signals into a string of letters; single messages are provoked with
 * the manager's simulate methods, caught by a spy and, in two tests, made readable by received.
 */
#include "LoadedGroupFixture.h"
#include "LogCatcher.h"
#include "SimulatedCanBus.h"
#include "TestCoreSettings.h"
#include "TestVeltaMiravelProtocol.h"
#include "VeltaMiravelFixture.h"

#include "configuration/Configuration.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/ErogationManager.h"
#include "erogation/GrinderRegulation.h"
#include "erogation/VeltaMiravelTamberLocalVirtualDatabase.h"
#include "machine/InputsCheck.h"
#include "machine/Machine.h"
#include "product/Beverage.h"
#include "product/SpecialProduct.h"
#include "recipes/Recipe.h"

#include "HardwareEnvironment.h"
#include "canbus/CanBus.h"
#include "canbus/CanProtocol_Test.h"
#include "canbus/CanZt.h"

#include "LogLevel.h"
#include "TimerScale.h"
#include "envvar/EnvVars.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using Manager = ErogationManager;

// Every delay of the manager at a fiftieth: 5 s of simulated take cup pass in 100 ms.
constexpr double Scale = 0.02;

// The order of the dispensing signals the machine re-emits.
class SignalTrace : public QObject
{
public:
    // Each signal adds its letter, so STD reads as started, take cup, done. Passing this as
    // context ends the connections with the trace, so a local one is not written to after its
    // scope.
    explicit SignalTrace(Machine *machine)
    {
        connect(machine, &Machine::erogationStarted, this, [this] { trace += 'S'; });
        connect(machine, &Machine::erogationTakeCup, this, [this] { trace += 'T'; });
        connect(machine, &Machine::erogationStopped, this, [this] { trace += 'P'; });
        connect(machine, &Machine::erogationFailed, this, [this] { trace += 'F'; });
        connect(machine, &Machine::erogationDone, this, [this] { trace += 'D'; });
    }
    QString trace;
};

} // namespace

// A desktop without an actuator board: the simulated board is brought up through the real start-up list on
// the dummy interface, heats its boilers and plays the take-cup and end reports of every dispensing, which pass
// the test protocol, the dispatch rule, the manager and the family decoder like real ones.
class TestSimulatedBoard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Test functions run in the order of declaration. This one has to stand first: it reads the
    // spies filled during initTestCase, before a dispensing could add to them.
    void startUpAndHeating();
    void beverageEndToEnd();
    void stoppedBeverage();
    void specialProductThenBeverage();
    void nothingInjectedWithoutDispensing();
    void endMessageOutsideTheFamily();
    void injectedMessages_data();
    void injectedMessages();
    void quickStepsAnswer();
    void teaBrewerEndNeedsTheTestProtocol();

private:
    Machine *machine() const { return m_group->environment()->machine(); }
    Manager *manager() const { return machine()->erogationManager(); }
    Beverage *validBeverage() const;
    // Dispenses and waits for the end; the trace of the machine's signals.
    QString dispense(Product *product, Recipe const *recipe, bool stop = false);

    std::unique_ptr<SimulatedCanBus> m_bus;
    std::unique_ptr<LoadedGroupFixture> m_group;
    std::unique_ptr<QSignalSpy> m_ready;
    std::unique_ptr<QSignalSpy> m_espressoTemperatures;
    std::unique_ptr<QSignalSpy> m_initializationDone;
    // A beverage of the machine with a recipe not yet stored (valid as it is).
    std::unique_ptr<Recipe> m_recipe;
    std::unique_ptr<Beverage> m_beverage;
};

void TestSimulatedBoard::initTestCase()
{
    // Simulation and the time factor are switched on before anything is built, so every object
    // created below starts with them.
    zttools::envvar::EnvVars::CanBusSimulation.set(true);
    TimerScale::setFactor(Scale);
    m_bus = std::make_unique<SimulatedCanBus>();
    LoadedGroupFixture::Options options;
    options.core.coreModules = CoreEnvironment::MachineModule;
    options.prepareSettings = [](TestCoreSettings &settings) {
        VeltaMiravelFixture::addBoardTable(settings);
        settings.erogationProtocolFactory = []() { return new TestVeltaMiravelProtocol; };
        settings.localVirtualDatabaseFactory = []() { return new VeltaMiravelTamberLocalVirtualDatabase; };
    };
    m_group = std::make_unique<LoadedGroupFixture>(options);
    QVERIFY(m_group->isReady());
    m_group->environment()->setModelSubtype(HardwareSettings::SubtypeNewFenzoStd);
    machine()->setIsFieldFirstStart(false);
    machine()->setIsFactoryFirstStart(false);
    // The spies must exist before load() below, because a spy counts only what is emitted after
    // its creation and startUpAndHeating checks the counts of the start-up.
    m_ready
        = std::make_unique<QSignalSpy>(machine()->localVirtualDatabase(), &AbstractLocalVirtualDatabase::phaseReady);
    m_espressoTemperatures
        = std::make_unique<QSignalSpy>(machine()->inputsCheck(), &InputsCheck::eSBoilerMeasuredTempChanged);
    m_initializationDone = std::make_unique<QSignalSpy>(manager(), &Manager::initializationDone);
    m_recipe = std::make_unique<Recipe>();
    m_recipe->setName(QStringLiteral("Espresso"));
    m_beverage = std::make_unique<Beverage>();
    m_beverage->setName(QStringLiteral("Mocha"));
    m_beverage->setRecipe(m_recipe.get());
    // Loading the configuration starts the board; the heating chain ends with the ready phase.
    QVERIFY(m_group->configuration()->load());
    m_group->makeCurrent(m_group->configuration());
    // The wait runs the event loop that the heating chain needs, for at most 10 s. If it fails, no
    // test function runs.
    QTRY_COMPARE_WITH_TIMEOUT(m_ready->count(), 1, 10000);
}

void TestSimulatedBoard::cleanupTestCase()
{
    // cleanupTestCase also runs after a failed initTestCase, so the beverage may not exist yet.
    // The spies go before the group through which their objects were reached, and the group before
    // its bus; factor and simulation are reset last, when the objects that ran with them are gone.
    if (m_beverage)
        m_beverage->deleteRecipe();
    m_beverage.reset();
    m_recipe.reset();
    m_ready.reset();
    m_espressoTemperatures.reset();
    m_initializationDone.reset();
    m_group.reset();
    m_bus.reset();
    TimerScale::setFactor(1);
    zttools::envvar::EnvVars::CanBusSimulation.set(false);
}

Beverage *TestSimulatedBoard::validBeverage() const { return m_beverage.get(); }

// Trouble is reported in the returned text: "refused" if erogate returns false, and the letters so
// far with "(no end)" if erogationDone does not come within 10 s. The comparison in the caller
// then fails and shows how far it got. Trace and spy are connected before erogate, because that
// call can already emit the start.
QString TestSimulatedBoard::dispense(Product *product, Recipe const *recipe, bool stop)
{
    SignalTrace trace(machine());
    QSignalSpy done(machine(), &Machine::erogationDone);
    if (!machine()->erogate(product, recipe))
        return QStringLiteral("refused");
    // The stop follows at once, before this function lets the event loop run, so P lands directly
    // after S.
    if (stop)
        machine()->stopErogation();
    if (!QTest::qWaitFor([&done] { return done.count() > 0; }, 10000))
        return trace.trace + QStringLiteral(" (no end)");
    return trace.trace;
}

void TestSimulatedBoard::startUpAndHeating()
{
    int const setPoint = m_group->configuration()->machineSettings()->boilerEspressoTemperature();
    QCOMPARE(manager()->state(), int(Manager::StateInitializationDone));
    // The start-up list went out on the dummy interface, and each message was acknowledged.
    QVERIFY(m_bus->framesWritten() > 10);
    QCOMPARE(manager()->pendingInitAcks(), 0);
    QCOMPARE(m_initializationDone->count(), 1);
    QVERIFY(manager()->actuatorBoardConfigured());
    // Heating from 250 by 100 a step until the set temperature, then the ready phase once.
    int const steps = setPoint > 250 ? (setPoint - 250 + 99) / 100 : 1;
    // Adding 99 before the integer division rounds up: a set point of 920 gives (670 + 99) / 100 =
    // 7 steps, and 250 + 700 = 950 is the first value not below it. A set point of 250 or less
    // still takes one step. The count is one higher than the steps, for the report of the starting
    // value.
    QCOMPARE(m_espressoTemperatures->count(), 1 + steps);
    QCOMPARE(machine()->inputsCheck()->eSBoilerMeasuredTemp(), 250 + 100 * steps);
    QTest::qWait(100);
    QCOMPARE(m_ready->count(), 1);
}

void TestSimulatedBoard::beverageEndToEnd()
{
    Beverage *beverage = validBeverage();
    QVERIFY(beverage);
    GrinderRegulation *grinders = machine()->grinderRegulation();
    // One spy for each grinder, since the test does not fix which of them the report concerns; the
    // sum is checked at the end.
    QSignalSpy infusion1(grinders, &GrinderRegulation::infusionTimeGrinder1Changed);
    QSignalSpy infusion2(grinders, &GrinderRegulation::infusionTimeGrinder2Changed);
    LogCatcher catcher;
    QString const trace = dispense(beverage, beverage->recipe());
    QCOMPARE(manager()->simulatedTakeCupInterval(), TimerScale::scaled(5000));
    QCOMPARE(trace, QStringLiteral("STD"));
    QCOMPARE(catcher.count(beverage->name() + QStringLiteral(" success"), LogLevel::Event), 1);
    QCOMPARE(manager()->erogationStatus(), Manager::ErogationStatusFinished);
    QVERIFY(!manager()->isErogating());
    QCOMPARE(machine()->erogationOutcome(), int(Machine::ErogationOutcomeDone));
    QVERIFY(machine()->lastErogationCompleted());
    QVERIFY(!machine()->previousErogationFailed());
    QCOMPARE(machine()->mechanicalDeliveredDrinksCounter() > 0, true);
    // The grinder report that follows the end reached the regulation (through the family database).
    QVERIFY(catcher.contains(QStringLiteral("simulateVirtualDBIncomingGrinderParameter")));
    QTRY_VERIFY(infusion1.count() + infusion2.count() > 0);
}

void TestSimulatedBoard::stoppedBeverage()
{
    Beverage *beverage = validBeverage();
    QVERIFY(beverage);
    LogCatcher catcher;
    QString const trace = dispense(beverage, beverage->recipe(), true);
    // The simulated board still plays take cup and end after the stop, so T and D follow and the
    // dispensing ends with D, not F. That it was stopped shows in the log and in the outcome.
    QCOMPARE(trace, QStringLiteral("SPTD"));
    QCOMPARE(catcher.count(beverage->name() + QStringLiteral(" stopped"), LogLevel::Event), 1);
    QCOMPARE(machine()->erogationOutcome(), int(Machine::ErogationOutcomeStopped));
    QVERIFY(machine()->isStopped());
}

void TestSimulatedBoard::specialProductThenBeverage()
{
    SpecialProduct special;
    special.setSpecialProductType(SpecialProduct::DispenseJustCup);
    QSignalSpy started(manager(), &Manager::erogationStarted);
    QString const trace = dispense(&special, nullptr);
    // Started twice, once by erogate and once before the messages go out.
    QCOMPARE(trace, QStringLiteral("SSTD"));
    QCOMPARE(started.count(), 2);
    // Longer than for a beverage: 7000 ms at a factor of 0.02 are 140 ms, against 100 ms.
    QCOMPARE(manager()->simulatedTakeCupInterval(), TimerScale::scaled(7000));
    QVERIFY(!machine()->isDispensingSpecialProduct());

    Beverage *beverage = validBeverage();
    QCOMPARE(dispense(beverage, beverage->recipe()), QStringLiteral("STD"));
    QVERIFY(!machine()->isErogating());
}

void TestSimulatedBoard::nothingInjectedWithoutDispensing()
{
    QVERIFY(!manager()->isErogating());
    SignalTrace trace(machine());
    LogCatcher catcher;
    // While the manager is idle both calls must do nothing. The 200 ms wait is longer than either
    // take-cup interval, 100 and 140 ms, so a delayed message would be noticed as well.
    manager()->simulateTakeCup();
    manager()->simulateEndErogation();
    QTest::qWait(200);
    QVERIFY(trace.trace.isEmpty());
    QVERIFY(!catcher.contains(QStringLiteral("SimulateEndErogation")));
}

void TestSimulatedBoard::endMessageOutsideTheFamily()
{
    auto *settings = dynamic_cast<TestCoreSettings *>(gHardwareEnv->hardwareSettings());
    QVERIFY(settings);
    QSignalSpy spy(m_bus->protocol(), &AbstractCanProtocol::messageReceived);
    SignalTrace trace(machine());
    LogCatcher catcher;
    // The flag is off only while the end message is built, which gives the form used outside the
    // family. It goes back on before the first check on the message, because a failing check
    // leaves the function at once. setIsErogating(true) is needed, since an idle manager would
    // send nothing.
    settings->m_hasActuatorBoardVeltaMiravelSirko = false;
    manager()->setIsErogating(true);
    manager()->simulateEndErogation();
    settings->m_hasActuatorBoardVeltaMiravelSirko = true;
    QCOMPARE(spy.count(), 1);
    auto const message = spy.first().first().value<QSharedPointer<const CanMessage>>();
    QCOMPARE(message->command(), 11);
    QCOMPARE(message->sourceAddress(), CanZt::Address::actuatorBoard());
    QCOMPARE(message->destinationAddress(), CanZt::Address::cpuBoard());
    // The end code and the completed-ok code, a byte each.
    QCOMPARE(message->data(), (QList<unsigned char> { 2, 0 }));
    QVERIFY(catcher.contains(QStringLiteral("SimulateEndErogation"), LogLevel::Debug));
    // The family's decoder finds no result byte in it: nothing ends.
    QTest::qWait(150);
    QVERIFY(trace.trace.isEmpty());
    // No end arrived to clear the flag, so it is taken back by hand; the next tests need an idle
    // manager.
    manager()->setIsErogating(false);
}

namespace {

// What reached the bus's protocol as incoming messages: command, source, destination and words.
QStringList received(QList<QList<QVariant>> const &spy)
{
    QStringList lines;
    for (QList<QVariant> const &arguments : spy) {
        auto const message = arguments.first().value<QSharedPointer<const CanMessage>>();
        QStringList words;
        // Data is read in pairs of bytes: 0, 4, 0, 0x1C, 0, 3 become the words 4, 28 and 3. An odd
        // last byte is left out, and empty data gives no words.
        for (int i = 0; i + 1 < message->dataSize(); i += 2)
            words << QString::number(message->dataUnsignedShortAt(i));
        lines << QStringLiteral("%1 %2>%3 %4")
                     .arg(message->command())
                     .arg(message->sourceAddress() == CanZt::Address::actuatorBoard() ? "board" : "?")
                     .arg(message->destinationAddress() == CanZt::Address::cpuBoard() ? "cpu" : "?")
                     .arg(words.join(QLatin1Char(',')));
    }
    return lines;
}

} // namespace

void TestSimulatedBoard::injectedMessages_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<bool>("simulated");
    QTest::addColumn<QStringList>("expected");

    // The second word follows the call: true gives 45,1 and false 45,0, and the phase row carries
    // the 5 handed to simulateActuatorBoardPhase.
    QTest::newRow("door opened") << "door open" << true << QStringList { "3 board>cpu 45,1" };
    QTest::newRow("door closed") << "door closed" << true << QStringList { "3 board>cpu 45,0" };
    QTest::newRow("board phase") << "phase" << true << QStringList { "3 board>cpu 0,5" };
    QTest::newRow("tea brewer end") << "tea brewer" << true << QStringList { "3 board>cpu 310,0" };
    QTest::newRow("door without simulation") << "door open" << false << QStringList();
    QTest::newRow("phase without simulation") << "phase" << false << QStringList();
}

void TestSimulatedBoard::injectedMessages()
{
    QFETCH(QString, slot);
    QFETCH(bool, simulated);
    QFETCH(QStringList, expected);

    // Set from the row for the calls alone and put back on before the first check, since a failing
    // check would return with simulation off for the tests that follow.
    zttools::envvar::EnvVars::CanBusSimulation.set(simulated);
    QSignalSpy spy(m_bus->protocol(), &AbstractCanProtocol::messageReceived);
    if (slot == "door open")
        manager()->simulateVirtualDBDoorStateMessage(true);
    else if (slot == "door closed")
        manager()->simulateVirtualDBDoorStateMessage(false);
    else if (slot == "phase")
        manager()->simulateActuatorBoardPhase(5);
    else
        manager()->simulateTeaBrewerEndTest();
    zttools::envvar::EnvVars::CanBusSimulation.set(true);
    QCOMPARE(received(spy), expected);
    QCOMPARE(m_bus->protocol()->incomingMessagesTypeTest(), 0);
}

void TestSimulatedBoard::quickStepsAnswer()
{
    CanMessage const answer = manager()->createQuickStepMaintenanceResponse(3);
    QCOMPARE(answer.data(), (QList<unsigned char> { 0, 4, 0, 0x1C, 0, 3 }));
    MachineSettings *settings = m_group->configuration()->machineSettings();
    // Starting from 0, a 3 read afterwards can only come from the call below.
    settings->setQuickStepsMaintenance(0);
    QSignalSpy spy(m_bus->protocol(), &AbstractCanProtocol::messageReceived);
    manager()->simulateQuickStepMaintenanceResponse(200, answer);
    // Stored at once, injected after the delay.
    QCOMPARE(settings->quickStepsMaintenance(), 3);
    // The event loop has not run since the call, so a timed injection cannot have happened yet.
    QCOMPARE(spy.count(), 0);
    QTRY_COMPARE(received(spy), QStringList { "3 board>cpu 4,28,3" });

    // The grinder report: infusion time first, both in their ranges.
    spy.clear();
    manager()->simulateVirtualDBIncomingGrinderParameter();
    QStringList const lines = received(spy);
    QCOMPARE(lines.size(), 2);
    // The part after the first comma is the value: "3 board>cpu 170,1500" gives 1500. Text that is
    // not a number gives 0, which is outside both ranges.
    int const infusion = lines.at(0).section(QLatin1Char(','), 1).toInt();
    int const grinding = lines.at(1).section(QLatin1Char(','), 1).toInt();
    QVERIFY(lines.at(0).startsWith(QLatin1String("3 board>cpu 170,")));
    QVERIFY(lines.at(1).startsWith(QLatin1String("3 board>cpu 172,")));
    QVERIFY(infusion >= 1000 && infusion <= 1999);
    QVERIFY(grinding >= 150 && grinding <= 349);
}

void TestSimulatedBoard::teaBrewerEndNeedsTheTestProtocol()
{
    // The bus on the machine protocol: the tea brewer's end and the grinder report are refused.
    // The machine's own messages to the board keep coming; the protocol changes only between two answers.
    QTRY_VERIFY(!CanBus::instance()->isInterfaceBusy());
    QVERIFY(CanBus::instance()->setProtocolType(CanBus::MachineProtocol));
    LogCatcher catcher;
    manager()->simulateTeaBrewerEndTest();
    QCOMPARE(catcher.count(QStringLiteral("NO pTestProtocol"), LogLevel::Error), 1);
    // Has to be switched back, since the bus stays in use until cleanupTestCase.
    QVERIFY(CanBus::instance()->setProtocolType(CanBus::TestProtocol));
}

QTEST_GUILESS_MAIN(TestSimulatedBoard)
#include "tst_simulatedboard.moc"
