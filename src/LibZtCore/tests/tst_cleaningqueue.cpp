/*
 * Runs the cleaning queue of an ErogationManager against a test machine whose erogation protocol
 * is a recording double, so expectations are written as queued recipes and encoded erogation
 * types. A Fixture loads a configuration, marks the actuator board as configured and registers
 * failures; a test then hands the protocol an ordered list of pumps and calls startCleaning, which
 * turns that order into recipes and dispenses the head. Nothing ends a dispensing by itself here:
 * a test clears the erogating flag, drops the head and has the next recipe started. Slots with a
 * _data partner run once per row of its table. The timer scale and the step limit outlive a single
 * test and are put back in cleanup().
 */
#include "BeverageFixture.h"
#include "BoardBench.h"
#include "LogCatcher.h"
#include "PhysicalMachineBuilder.h"
#include "SimulatedCanBus.h"
#include "TestErogationProtocol.h"

#include "configuration/CleaningDose.h"
#include "configuration/CleaningSettings.h"
#include "configuration/EspressoSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "configuration/TimeCleaning.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"
#include "recipes/AbstractIngredient.h"
#include "recipes/AbstractPreparationStep.h"
#include "recipes/EspressoPreparationStep.h"
#include "recipes/Pump.h"
#include "recipes/Recipe.h"
#include "recipes/SyrupPreparationStep.h"
#include "recipes/Water.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "LogLevel.h"
#include "TimerScale.h"
#include "VirtualDB.h"
#include "canbus/CanZt.h"
#include "envvar/EnvVars.h"

#include <QMap>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

using C = CleaningSettings;
using F = FailureCommonList;
using M = ErogationManager;

namespace {

// A loaded configuration, the machine on the simulated bus with a board that is configured, and the pumps the
// protocol hands the cleaning in order.
struct Options
{
    HardwareEnvironment::MachineModel model = HardwareEnvironment::NewFenzo;
    bool board = false; // the fake actuator board in place of the simulated bus
    bool sirko = false; // the VeltaMiravel Sirko actuator board
    bool settableDose = false;
};

// Owns everything a test needs, from the bus to the pumps. The order of the data members is the
// order of construction, so the bus or the bench exists before the machine inside the
// BeverageFixture and is destroyed after it.
class Fixture
{
public:
    // One of bus and bench is created and the other stays null, depending on options.board. The
    // options are read again by settings(), because the protocol factory and the equipment flags
    // must be in place before the machine is built.
    explicit Fixture(Options const &options = {})
        : bus(options.board ? nullptr : std::make_unique<SimulatedCanBus>())
        , bench(options.board ? std::make_unique<BoardBench>(
                    CanZt::Address::actuatorBoardNewFenzo(HardwareSettings::SubtypeNewFenzoStd))
                              : nullptr)
        , beverage(settings(options), CoreEnvironment::MachineModule | CoreEnvironment::PaymentModule, options.model)
    {
        // startCleaning refuses without a log line while the board is not configured, as
        // refusals() shows, so the flag is raised for every test and lowered again by those that
        // want the refusal.
        manager()->setActuatorBoardConfigured(true);
        // Fills the gaps in the machine's failures from FailureEmptyWater up to, but not
        // including, FailureMaxUUID, so that a test can activate whichever id its row names.
        // Failures the machine already has are left as they are; a new one with id 12 gets the
        // text "F12".
        for (int id = F::FailureEmptyWater; id < F::FailureMaxUUID; ++id)
            if (!machine()->failure(F::FailureID(id)))
                machine()->addFailure(F::FailureID(id), QStringLiteral("F%1").arg(id));
    }

    // Static, since the constructor calls it in its initialiser list before the BeverageFixture
    // exists. The caller receives ownership of the settings.
    static std::unique_ptr<TestCoreSettings> settings(Options const &options = {})
    {
        auto made = std::make_unique<TestCoreSettings>();
        made->m_hasActuatorBoardVeltaMiravelSirko = options.sirko;
        made->m_hasCleaningDoseSettable = options.settableDose;
        // Makes a new protocol on every call. The one recipe message keeps the encoding from being
        // empty, which would fail the dispensing; servicePath() clears the list to get exactly
        // that failure.
        made->erogationProtocolFactory = [] {
            auto *protocol = new TestErogationProtocol;
            protocol->recipeMessages = { { 10, { 0 } } };
            return protocol;
        };
        return made;
    }

    Machine *machine() const { return beverage.machine(); }
    M *manager() const { return machine()->erogationManager(); }
    // The cast gives null for another protocol class. Callers use the result unchecked and rely on
    // the factory set in settings().
    TestErogationProtocol *protocol() const
    {
        return qobject_cast<TestErogationProtocol *>(manager()->erogationProtocol());
    }
    PhysicalMachine *physical() const { return beverage.configuration()->physicalMachine(); }
    // Numbers the pumps upwards from Instant1Pump whatever their cycle is: { espresso, instant }
    // becomes Instant1Pump with the espresso cycle and the next id with the instant one. Tests
    // that need a particular pump id call addPump instead.
    void setPumps(QList<int> const &cycles)
    {
        int id = InputsOutputs::Instant1Pump;
        for (int cycle : cycles)
            addPump(InputsOutputs::LogicalPumpId(id++), Pump::WaterCycle(cycle));
    }
    // The fixture keeps ownership and the protocol gets a plain pointer. A growing vector moves
    // the unique_ptr objects but not the pumps they point to, so pointers handed out earlier stay
    // valid.
    Pump *addPump(InputsOutputs::LogicalPumpId id, Pump::WaterCycle cycle)
    {
        pumps.push_back(makeTestPump(id, InputsOutputs::InstantBoiler, Pump::Orange, 0, cycle));
        protocol()->pumpOrder.append(pumps.back().get());
        return pumps.back().get();
    }
    CleaningSettings *cleaning() const { return beverage.configuration()->cleaningSettings(); }
    // Every queued step in queue order.
    QList<AbstractPreparationStep const *> steps() const
    {
        // Flattens the recipes, so the boundaries between them are lost; use queue() to see how
        // the steps were grouped. The pointers belong to the queued recipes and must not be kept
        // after a recipe is dropped.
        QList<AbstractPreparationStep const *> made;
        for (Recipe const *recipe : manager()->cleaningRecipes())
            for (AbstractPreparationStep const *step : recipe->preparationStepsConst())
                made.append(step);
        return made;
    }
    // Ends the head's dispensing, drops it and dispenses the next one.
    bool advance(C::RinsingType type)
    {
        // The flag has to fall first, because a manager that is still erogating does not dispense
        // another recipe. This goes straight to the manager, so the next recipe starts within the
        // call and without the pause that Machine::updateCleaningRecipes() adds in
        // queueAdvances().
        manager()->setIsErogating(false);
        manager()->updateCleaningRecipes();
        return manager()->startNextCleaningRecipe(type);
    }
    // Each queued recipe as its step count and P (primary) or S (secondary).
    QStringList queue() const
    {
        // A primary recipe of three steps reads "3P" and a secondary one of a single step "1S".
        // The head stays in the list while it is being dispensed, so it is counted too.
        QStringList made;
        for (M::PendingRecipe const &pending : manager()->pendingRecipes())
            made << QStringLiteral("%1%2")
                        .arg(pending.recipe->preparationStepsConst().size())
                        .arg(pending.primacy == M::PrimaryErogation ? 'P' : 'S');
        return made;
    }

    // Null when the fixture runs with the fake board.
    std::unique_ptr<SimulatedCanBus> bus;
    // Null when the fixture runs on the simulated bus, so a test may use it after setting
    // options.board.
    std::unique_ptr<BoardBench> bench;
    BeverageFixture beverage;
    // Owns the pumps whose plain pointers stand in the protocol's pumpOrder.
    std::vector<std::unique_ptr<Pump>> pumps;
};

} // namespace

// The cleaning queue built from the pumps, its start, advance and clearing, and the service dispensing path.
class TestCleaningQueue : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function and after every data row, also when one fails,
    // so a shortened timer or a changed limit does not leak into the next run.
    void cleanup()
    {
        TimerScale::setFactor(1);
        zttools::envvar::EnvVars::CanBusSimulation.set(false);
        // The Fixture is already gone at this point and hardware settings may not exist any more,
        // hence the null check.
        if (HardwareSettings *settings = hardwareSettings())
            settings->maxStepsPerRecipe = 7;
    }
    void queueForType_data();
    void queueForType();
    void refusals();
    void queuedBehindDispensing();
    void multicupGuardLeavesQueue();
    void queueAdvances();
    void servicePath();
    void tabletCountdown();
    void rinseCyclesAndOutOfService();
    void outOfServiceForRinse_data();
    void outOfServiceForRinse();
    void maintenance();
    void machineStartCleaning_data();
    void machineStartCleaning();
    void dropAndClean_data();
    void dropAndClean();
    void syrupRinse_data();
    void syrupRinse();
    void tabletCycleParameter();
    void timeCleaningComponents_data();
    void timeCleaningComponents();
    void doses_data();
    void doses();
    void refusedWithoutConfigurationOrMachine();
};

void TestCleaningQueue::queueForType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("cycles");
    QTest::addColumn<bool>("givenDose");
    // Goes into maxStepsPerRecipe, the number of steps after which a further recipe is begun.
    QTest::addColumn<int>("limit");
    // The whole queue right after the start in the notation of Fixture::queue(), with the head
    // that is being dispensed still in it.
    QTest::addColumn<QStringList>("queue");
    // The type the head is encoded with. The recipes behind it have not been encoded yet, so one
    // number is enough.
    QTest::addColumn<int>("erogationType");

    // The cycles are copied into ints because the column holds a QList<int>; setPumps() casts them
    // back to Pump::WaterCycle.
    int const espresso = Pump::EspressoCycle;
    int const instant = Pump::SolubWithSolubBoilerCycle;
    int const tea = Pump::TeaBrewerCycle;
    // Two espresso steps would fit the limit of 7, yet each pump gets a recipe of its own. Compare
    // the mixer row below, where three instant steps share one.
    QTest::newRow("brewer, two espresso pumps")
        << int(C::RinsingBrewer) << QList<int> { espresso, espresso } << false << 7 << QStringList { "1P", "1P" } << 9;
    QTest::newRow("mixer, three instant pumps")
        << int(C::RinsingMixer) << QList<int> { instant, instant, instant } << false << 4 << QStringList { "3P" } << 0;
    // Three steps against a limit of 2 give one recipe with two steps and one with the remaining
    // step.
    QTest::newRow("mixer, limit 2") << int(C::RinsingMixer) << QList<int> { instant, instant, instant } << false << 2
                                    << QStringList { "2P", "1P" } << 0;
    // The order of the pumps is kept. The first instant pump closes its recipe when the tea brewer
    // comes, the tea brewer adds two secondary recipes, and the last instant pump opens a new
    // primary one instead of joining the first.
    QTest::newRow("complete, tea brewer between instants")
        << int(C::RinsingCompleteMachine) << QList<int> { instant, tea, instant } << false << 7
        << QStringList { "1P", "1S", "1S", "1P" } << 0;
    // The head of the queue is primary even for a tea brewer, so the pair that reads "1S", "1S" in
    // the row above becomes "1P", "1S" here.
    QTest::newRow("tea brewer first") << int(C::RinsingTeaBrewer) << QList<int> { tea } << false << 7
                                      << QStringList { "1P", "1S" } << 9;
    // With a given dose the tea brewer is rinsed by one recipe instead of two.
    QTest::newRow("tea brewer, given dose")
        << int(C::RinsingTeaBrewer) << QList<int> { tea } << true << 7 << QStringList { "1P" } << 9;
    // Cold and hot water never share a recipe.
    QTest::newRow("hot and cold water") << int(C::RinsingCompleteMachine)
                                        << QList<int> { Pump::HotWaterWithInstBoilerCycle, Pump::ColdCycle } << false
                                        << 7 << QStringList { "1P", "1P" } << 0;
    // Of the two pumps only the espresso one is rinsed, and its recipe goes out with type 30
    // instead of the 9 of a plain brewer rinse.
    QTest::newRow("tablet rinse") << int(C::RinsingBrewerWithTablet) << QList<int> { espresso, instant } << false << 7
                                  << QStringList { "1P" } << 30;
    QTest::newRow("cold rinse skips the rest")
        << int(C::RinsingColdWater) << QList<int> { espresso, instant, Pump::ColdCycle } << false << 7
        << QStringList { "1P" } << 0;
}

// Starts a cleaning over the row's pumps and checks both the grouping into recipes and the
// dispensing of the head.
void TestCleaningQueue::queueForType()
{
    QFETCH(int, type);
    QFETCH(QList<int>, cycles);
    QFETCH(bool, givenDose);
    QFETCH(int, limit);
    QFETCH(QStringList, queue);
    QFETCH(int, erogationType);

    Fixture fixture;
    // Must be set before startCleaning, which groups the steps by this limit.
    hardwareSettings()->maxStepsPerRecipe = limit;
    fixture.setPumps(cycles);
    LogCatcher log;
    // The arguments are the rinse type, a dose, whether the cleaning is automatic, and whether the
    // dose is given, meaning it has to be used as it stands.
    QVERIFY(fixture.manager()->startCleaning(C::RinsingType(type), 120, false, givenDose));
    QCOMPARE(fixture.queue(), queue);
    // The head is dispensed at once, the rest waits.
    QCOMPARE(fixture.protocol()->encodedTypes, QList<int> { erogationType });
    QVERIFY(fixture.manager()->isErogating());
    QVERIFY(log.contains("started with success", LogLevel::Event));
    QVERIFY(fixture.machine()->lastCleaningTime().isValid());
    // A dose that is not given may be replaced by a configured one or by the model's, which
    // doses() covers, so 120 is expected here just for the rows that give it.
    if (givenDose) {
        AbstractPreparationStep const *step
            = fixture.manager()->cleaningRecipes().first()->preparationStepsConst().first();
        QCOMPARE(step->water()->dose(), 120);
    }
}

// Three ways to get false from a start: a board that is not configured, an empty queue, and a
// rinse type that none of the pumps serves.
void TestCleaningQueue::refusals()
{
    Fixture fixture;
    fixture.setPumps({ Pump::SolubWithSolubBoilerCycle });
    LogCatcher log;
    fixture.manager()->setActuatorBoardConfigured(false);
    QVERIFY(!fixture.manager()->startCleaning(C::RinsingMixer, 100, false, false));
    // This refusal comes before anything is logged or queued, unlike the failed start at the end
    // of the test.
    QVERIFY(log.messages().filter("startCleaning").isEmpty());
    QVERIFY(fixture.manager()->isCleaningListEmpty());

    // An empty queue, or an invalid type, ends at once.
    fixture.manager()->setActuatorBoardConfigured(true);
    // Created after the first refusal, so the counts below cover the two attempts that follow it.
    QSignalSpy done(fixture.manager(), &M::erogationDone);
    QVERIFY(!fixture.manager()->startNextCleaningRecipe(C::RinsingMixer));
    QCOMPARE(done.count(), 1);
    QCOMPARE(log.count("Cleaning Recipe is empty or not valid", LogLevel::Warning), 1);

    // Nothing to rinse: started with failure, and the time is kept anyway.
    QVERIFY(!fixture.manager()->startCleaning(C::RinsingHotWater, 100, false, false));
    QVERIFY(log.contains("started with failed", LogLevel::Event));
    QCOMPARE(done.count(), 2);
}

// A cleaning asked for during a product is accepted but not dispensed: the start returns true, the
// recipe waits, and the protocol sees no new encoding.
void TestCleaningQueue::queuedBehindDispensing()
{
    Fixture fixture;
    fixture.setPumps({ Pump::SolubWithSolubBoilerCycle, Pump::SolubWithSolubBoilerCycle });
    QVERIFY(fixture.machine()->erogate(&fixture.beverage.beverage, &fixture.beverage.recipe));
    // Taken after the product has been encoded, so that an unchanged number afterwards means the
    // cleaning was not sent.
    int const encoded = fixture.protocol()->encodedTypes.size();
    LogCatcher log;
    QVERIFY(fixture.manager()->startCleaning(C::RinsingMixer, 100, false, false));
    QCOMPARE(log.count(": erogation in progress add to queue", LogLevel::Warning), 1);
    QCOMPARE(fixture.queue(), QStringList { "2P" });
    QCOMPARE(fixture.protocol()->encodedTypes.size(), encoded);

    // A failure empties the queue.
    emit fixture.protocol()->erogationFailed();
    QVERIFY(fixture.manager()->isCleaningListEmpty());
}

void TestCleaningQueue::multicupGuardLeavesQueue()
{
    // Shrinks the wait for the board's answer to a thousandth, since this test runs into its
    // timeout.
    TimerScale::setFactor(0.001);
    Fixture fixture;
    fixture.setPumps({ Pump::SolubWithSolubBoilerCycle });
    fixture.physical()->setHasMulticup(true);
    // Stands for a recipe queued by somebody else. With an empty queue the test could not tell a
    // queue left alone from one that was cleared.
    auto *earlier = new Recipe;
    fixture.manager()->appendCleaningRecipe(earlier);
    LogCatcher log;
    // The board never answers the guard's question.
    QVERIFY(!fixture.manager()->startCleaning(C::RinsingMixer, 100, true, false));
    QVERIFY(log.contains("Can't start cleaning, multicup cup catcher is in the way", LogLevel::Event));
    // Compares pointers: the very same recipe has to be there, with nothing added for the refused
    // cleaning.
    QCOMPARE(fixture.manager()->cleaningRecipes(), QList<Recipe *> { earlier });
    QVERIFY(fixture.protocol()->encodedTypes.isEmpty());
}

void TestCleaningQueue::queueAdvances()
{
    // Turns the pause of one second between two recipes into 10 ms.
    TimerScale::setFactor(0.01);
    Fixture fixture;
    // One step per recipe, so the two mixer pumps give two recipes to advance through.
    hardwareSettings()->maxStepsPerRecipe = 1;
    fixture.setPumps({ Pump::SolubWithSolubBoilerCycle, Pump::SolubWithSolubBoilerCycle });
    Machine *machine = fixture.machine();
    // The cleaning is started on the manager and not through Machine::startCleaning, so the test
    // sets the module itself. Machine::updateCleaningRecipes(), called below, is not told a rinse
    // type.
    machine->setModule(C::RinsingMixer);
    QVERIFY(fixture.manager()->startCleaning(C::RinsingMixer, 100, false, false));
    QCOMPARE(fixture.queue(), QStringList({ "1P", "1P" }));
    // A QPointer becomes null when its object is deleted, which lets the test see that a dropped
    // recipe is freed and not merely taken off the list.
    QPointer<Recipe> first = fixture.manager()->cleaningRecipes().first();

    // Each end drops the head; the next one starts a second later, until the queue is empty.
    fixture.manager()->setIsErogating(false);
    machine->updateCleaningRecipes();
    QCOMPARE(fixture.queue(), QStringList { "1P" });
    // Still one encoding directly after the drop, because the next recipe waits for a timer and
    // does not start within the call.
    QCOMPARE(fixture.protocol()->encodedTypes.size(), 1);
    QTRY_COMPARE(fixture.protocol()->encodedTypes.size(), 2);
    // The deletion may happen later in the event loop, so it is waited for.
    QTRY_VERIFY(first.isNull());
    fixture.manager()->setIsErogating(false);
    machine->updateCleaningRecipes();
    QVERIFY(fixture.manager()->isCleaningListEmpty());
    // 30 ms is three times the scaled pause, enough time for a further start to show up if one had
    // been scheduled for the empty queue.
    QTest::qWait(30);
    QCOMPARE(fixture.protocol()->encodedTypes.size(), 2);
}

// Covers dispensing a recipe directly, without the cleaning queue: the type conversion, the
// refusal while busy, the manager's copies and a failed encoding.
void TestCleaningQueue::servicePath()
{
    Fixture fixture;
    M *manager = fixture.manager();
    Recipe &recipe = fixture.beverage.recipe;
    LogCatcher log;
    // Type 44 dispenses as type 0 even with the recipe's failures active.
    QVERIFY(manager->erogateTestRecipe(&recipe, AbstractErogationProtocol::ErogationType(M::ErogationTypeAnyState)));
    QCOMPARE(fixture.protocol()->encodedTypes, QList<int> { 0 });
    // The dispensing above has not ended, so this one is refused with an error line and encodes
    // nothing.
    QVERIFY(!manager->erogateTestRecipe(&recipe, AbstractErogationProtocol::ErogationProduct));
    QCOMPARE(log.count(": Cannot erogate recipe while already erogating", LogLevel::Error), 1);
    manager->setIsErogating(false);

    // Test copies belong to the manager until released.
    QVERIFY(manager->erogateTestRecipeOfType(&recipe, AbstractErogationProtocol::ErogationTestComplete));
    QCOMPARE(manager->recipeCopies().size(), 1);
    QPointer<Recipe> copy = manager->recipeCopies().first();
    QVERIFY(copy.data() != &recipe);
    manager->cleanRecipeCopies();
    QVERIFY(manager->recipeCopies().isEmpty());
    // cleanRecipeCopies() empties the list at once, while the copy itself may be deleted a little
    // later.
    QTRY_VERIFY(copy.isNull());

    // An empty encoding fails the dispensing.
    manager->setIsErogating(false);
    fixture.protocol()->recipeMessages.clear();
    QSignalSpy failed(manager, &M::erogationFailed);
    QVERIFY(!manager->erogateTestRecipe(&recipe, AbstractErogationProtocol::ErogationProduct));
    QCOMPARE(failed.count(), 1);
    QVERIFY(log.contains(": Recipe encoding failed, aborting", LogLevel::Error));
}

// Lets the manager simulate a tablet cleaning and follows the machine's cycle count together with
// the failure that asks for the rinse.
void TestCleaningQueue::tabletCountdown()
{
    TimerScale::setFactor(0.01);
    Fixture fixture;
    Machine *machine = fixture.machine();
    QSignalSpy done(fixture.manager(), &M::erogationDone);
    machine->setTabletCleaningNumberOfCycle(3, false);
    // A count above zero raises the failure; it has to be gone again when the count reaches 0.
    QVERIFY(machine->isFailureActive(F::FailureNeedTabletRinsing));
    fixture.manager()->simulateTabletCleaningNumberOfCycle();
    // The call merely starts the countdown. The count is still 3 here and falls while QTRY_COMPARE
    // lets the timers run.
    QCOMPARE(machine->tabletCleaningNumberOfCycle(), 3);
    QTRY_COMPARE(done.count(), 1);
    QCOMPARE(machine->tabletCleaningNumberOfCycle(), 0);
    QVERIFY(!machine->isFailureActive(F::FailureNeedTabletRinsing));
}

void TestCleaningQueue::rinseCyclesAndOutOfService()
{
    Fixture fixture;
    Machine *machine = fixture.machine();
    PhysicalMachine *physical = fixture.physical();
    QSignalSpy cycles(machine, &Machine::cleaningNumberOfCycleChanged);
    machine->setTeabrewerCleaningNumberOfCycle(2);
    machine->setTeabrewerCleaningNumberOfCycle(2);
    // Two calls with the same value give one signal, because setting the value already held is not
    // a change.
    QCOMPARE(cycles.count(), 1);

    // Without a tea brewer nothing counts; with one, the drip tray does.
    physical->setHasTeaBrewer(false);
    machine->setFailureState(F::FailureDripTrayFull, 1, true);
    QVERIFY(!machine->isTeaBrewerPartOutOfServiceForRinse());
    physical->setHasTeaBrewer(true);
    QVERIFY(machine->isTeaBrewerPartOutOfServiceForRinse());
    QVERIFY(machine->isInstantPartOutOfServiceForRinse());
    machine->setFailureState(F::FailureDripTrayFull, 0, true);
    QVERIFY(!machine->isInstantPartOutOfServiceForRinse());
    machine->setFailureState(F::FailureMixer3, 1, true);
    QVERIFY(machine->isInstantPartOutOfServiceForRinse());
    // A mixer rinse with its mixer out of service queues nothing.
    fixture.setPumps({ Pump::SolubWithSolubBoilerCycle });
    QVERIFY(!fixture.manager()->startCleaning(C::RinsingMixer, 100, false, false));
    QVERIFY(fixture.manager()->isCleaningListEmpty());
    // Cleared so that the checks below start without a failed mixer.
    machine->setFailureState(F::FailureMixer3, 0, true);

    physical->setHasBrewer1(true);
    machine->setFailureState(F::FailureEspressoGroup, 1, true);
    QVERIFY(machine->isFirstEspressoBrewerOutOfServiceForRinse());
    // The failure of the espresso group is still active; taking the brewer away is enough to make
    // the answer false.
    physical->setHasBrewer1(false);
    QVERIFY(!machine->isFirstEspressoBrewerOutOfServiceForRinse());

    // A milk rinse answers false until FailureMilkMustClean is set and true afterwards, and the
    // advance type of the complete rinse then answers true too. A tablet rinse still answers false
    // at that point.
    QVERIFY(machine->isCleaningFixingBlockingFailure(C::RinsingCompleteMachine));
    QVERIFY(!machine->isCleaningFixingBlockingFailure(C::RinsingMilk));
    machine->setFailureState(F::FailureMilkMustClean, 1, true);
    QVERIFY(machine->isCleaningFixingBlockingFailure(C::RinsingMilk));
    QVERIFY(machine->isCleaningFixingBlockingFailure(C::RinsingCompleteMachineAdvance));
    QVERIFY(!machine->isCleaningFixingBlockingFailure(C::RinsingBrewerWithTablet));
}

void TestCleaningQueue::outOfServiceForRinse_data()
{
    QTest::addColumn<QString>("part"); // brewer, Tossani, instant, hot water, tea brewer
    // 1 brewer 1, T Tossani brewer, H hot-water pump (output of pump 3), t tea brewer (pump 4), e espresso boiler,
    // f espresso boiler for instant, i instant boiler, a air break
    QTest::addColumn<QString>("equipment");
    QTest::addColumn<bool>("veltaMiravel");
    // Activated after a first check that the part is in service, so the expected value describes
    // the effect of this one failure on the given equipment.
    QTest::addColumn<int>("failure");
    QTest::addColumn<bool>("outOfService");

    // Fixes the order of the columns in one place and converts literals and enum values to the
    // column types, which have to match QFETCH exactly.
    auto row
        = [](char const *name, char const *part, char const *equipment, bool velta, F::FailureID failure, bool out) {
              QTest::newRow(name) << QString::fromLatin1(part) << QString::fromLatin1(equipment) << velta
                                  << int(failure) << out;
          };
    // A part that is not fitted does not count as out of service, even when a failure that would
    // stop it is active. The Tossani, hot-water and tea brewer groups begin with the same case.
    row("brewer: not fitted", "brewer", "", false, F::FailureDripTrayFull, false);
    row("brewer: drip tray", "brewer", "1", false, F::FailureDripTrayFull, true);
    row("brewer: on dump", "brewer", "1", false, F::FailureEspressoBrewerOnDump, true);
    row("brewer: air break", "brewer", "1", false, F::FailureAirbreakTimeOut, true);
    // The espresso groups are told apart: the second one leaves brewer 1 in service and stops the
    // Tossani brewer, and the first one does the reverse in the rows further down.
    row("brewer: second group", "brewer", "1", false, F::FailureEspressoGroup2, false);
    row("brewer: cup carrier", "brewer", "1", false, F::FailureCupCarrier, false);
    // The cup carrier counts on VeltaMiravel and not on NewFenzo, for brewer 1 as well as for the
    // Tossani brewer.
    row("brewer: cup carrier, VeltaMiravel", "brewer", "1", true, F::FailureCupCarrier, true);

    row("Tossani: not fitted", "Tossani", "1", false, F::FailureDripTrayFull, false);
    row("Tossani: drip tray", "Tossani", "T", false, F::FailureDripTrayFull, true);
    row("Tossani: second group", "Tossani", "T", false, F::FailureEspressoGroup2, true);
    row("Tossani: first group", "Tossani", "T", false, F::FailureEspressoGroup, false);
    row("Tossani: its counter", "Tossani", "T", false, F::FailureVolumetricCounterTossani, true);
    row("Tossani: espresso boiler", "Tossani", "T", false, F::FailureEspressoBoiler, true);
    row("Tossani: air break", "Tossani", "T", false, F::FailureAirbreakCdv, true);
    row("Tossani: second counter", "Tossani", "T", false, F::FailureVolumetricCounter2, false);
    row("Tossani: cup carrier", "Tossani", "T", false, F::FailureCupCarrier, false);
    row("Tossani: cup carrier, VeltaMiravel", "Tossani", "T", true, F::FailureCupCarrier, true);

    row("instant: mixer 6", "instant", "", false, F::FailureMixer6, true);
    // The instant pumps' failures matter when an instant boiler is fitted; the next row adds it
    // and the answer changes.
    row("instant: pump 7 without instant boiler", "instant", "", false, F::FailurePump7, false);
    row("instant: pump 7", "instant", "i", false, F::FailurePump7, true);
    row("instant: air break without one", "instant", "i", false, F::FailureAirbreakLeak, false);
    row("instant: air break", "instant", "ia", false, F::FailureAirbreakLeak, true);
    // Empty water needs a boiler that takes part in the rinse. Without one the answer is false,
    // and the espresso boiler of the next row makes it true.
    row("instant: water without boiler", "instant", "", false, F::FailureEmptyWater, false);
    row("instant: espresso boiler's water", "instant", "e", false, F::FailureEmptyWater, true);
    row("instant: boiler for instant, second counter", "instant", "f", false, F::FailureVolumetricCounter2, true);

    row("hot water: no pump", "hot water", "e", false, F::FailureDripTrayFull, false);
    row("hot water: drip tray", "hot water", "H", false, F::FailureDripTrayFull, true);
    row("hot water: water without boiler", "hot water", "H", false, F::FailureEmptyWater, false);
    row("hot water: espresso boiler's water", "hot water", "He", false, F::FailureEmptyWater, true);
    row("hot water: espresso boiler's counter", "hot water", "He", false, F::FailureVolumetricCounter, true);
    // With "Hef" a separate boiler serves instant, so the espresso boiler no longer matters for
    // hot water; the following row shows that the second counter does instead.
    row("hot water: espresso boiler when one serves instant", "hot water", "Hef", false, F::FailureEspressoBoiler,
        false);
    row("hot water: boiler for instant", "hot water", "Hef", false, F::FailureVolumetricCounter2, true);
    row("hot water: pump blocked without instant boiler", "hot water", "H", false, F::FailureInstantPumpBlocked, false);
    row("hot water: pump blocked", "hot water", "Hi", false, F::FailureInstantPumpBlocked, true);
    // The hot-water pump sits on the output of valve mixer 3, which the test maps to FailurePump3.
    // FailurePump2 in the next row belongs to another output and has no effect.
    row("hot water: its pump's motor", "hot water", "Hi", false, F::FailurePump3, true);
    row("hot water: another pump's motor", "hot water", "Hi", false, F::FailurePump2, false);
    row("hot water: air break without one", "hot water", "Hi", false, F::FailureAirbreakLeak, false);
    row("hot water: air break", "hot water", "Hia", false, F::FailureAirbreakLeak, true);
    row("hot water: instant boiler", "hot water", "Hi", false, F::FailureInstantBoiler, true);
    row("hot water: mixer", "hot water", "Hi", false, F::FailureMixer1, false);

    row("tea brewer: not fitted", "tea brewer", "i", false, F::FailureDripTrayFull, false);
    row("tea brewer: scraper", "tea brewer", "t", false, F::FailureZodezAreverScraper, true);
    row("tea brewer: pump blocked without instant boiler", "tea brewer", "t", false, F::FailureInstantPumpBlocked,
        false);
    row("tea brewer: its pump's motor", "tea brewer", "ti", false, F::FailurePump4, true);
    // Both pumps are fitted here, and the motor failure of the hot-water pump must not be charged
    // to the tea brewer, whose own output maps to FailurePump4.
    row("tea brewer: hot-water pump's motor", "tea brewer", "tHi", false, F::FailurePump3, false);
    row("tea brewer: espresso boiler", "tea brewer", "te", false, F::FailureEspressoBoiler, true);
}

// Each part that cannot be rinsed, over its equipment and the failure active.
void TestCleaningQueue::outOfServiceForRinse()
{
    QFETCH(QString, part);
    QFETCH(QString, equipment);
    QFETCH(bool, veltaMiravel);
    QFETCH(int, failure);
    QFETCH(bool, outOfService);

    Options options;
    options.model = veltaMiravel ? HardwareEnvironment::VeltaMiravel : HardwareEnvironment::NewFenzo;
    Fixture fixture(options);
    Machine *machine = fixture.machine();
    PhysicalMachine *physical = fixture.physical();
    // Every flag is written, also with false, so that the loaded configuration's own equipment
    // cannot influence a row. The search is case-sensitive, which keeps 'T' for Tossani apart from
    // 't' for the tea brewer.
    physical->setHasBrewer1(equipment.contains('1'));
    physical->setHasTossaniBrewer(equipment.contains('T'));
    physical->setHasTeaBrewer(equipment.contains('t'));
    physical->setHasEspressoBoiler(equipment.contains('e'));
    physical->setHasEspressoBoilerForInstant(equipment.contains('f'));
    physical->setHasInstantBoiler(equipment.contains('i'));
    physical->setHasAirBreak(equipment.contains('a'));
    if (equipment.contains('H'))
        QVERIFY(physicalmachinebuilder::addPump(
            physical, InputsOutputs::HotWaterPump, InputsOutputs::IOValveMixer3, Pump::HotWaterWithInstBoilerCycle));
    if (equipment.contains('t'))
        QVERIFY(physicalmachinebuilder::addPump(
            physical, InputsOutputs::TeaBrewerPump, InputsOutputs::IOValveMixer4, Pump::TeaBrewerCycle));
    // There is no setter for this property; it follows from the pumps, so the check confirms that
    // the builder's pump is recognised as a hot-water pump.
    QCOMPARE(physical->hasHotWaterPump(), equipment.contains('H'));
    // The pumps' motor failures as the converter reports them.
    auto *converter = dynamic_cast<TestFailureConverter *>(machine->failureManagerAndConverter());
    QVERIFY(converter);
    // Ties each pump's output to its motor failure, and this is how a row can tell the part's own
    // pump from another one.
    converter->ioFailures.insert(InputsOutputs::IOValveMixer3, F::FailurePump3);
    converter->ioFailures.insert(InputsOutputs::IOValveMixer4, F::FailurePump4);

    QMap<QString, std::function<bool()>> const checks {
        { "brewer", [machine] { return machine->isFirstEspressoBrewerOutOfServiceForRinse(); } },
        { "Tossani", [machine] { return machine->isTossaniBrewerOutOfServiceForRinse(); } },
        { "instant", [machine] { return machine->isInstantPartOutOfServiceForRinse(); } },
        { "hot water", [machine] { return machine->isHotWaterPartOutOfServiceForRinse(); } },
        { "tea brewer", [machine] { return machine->isTeaBrewerPartOutOfServiceForRinse(); } }
    };
    // Guards against a misspelled part in the table: value() would return an empty std::function
    // for it, and calling that throws.
    QVERIFY(checks.contains(part));
    // The part must be in service before the failure is set, otherwise a row expecting true could
    // pass for another reason.
    QVERIFY(!checks.value(part)());
    machine->setFailureState(F::FailureID(failure), 1, true);
    QCOMPARE(checks.value(part)(), outOfService);
}

// Maintenance falls due by days or by number of dispensings, whichever is reached first, and the
// Tossani brewer has a count of its own.
void TestCleaningQueue::maintenance()
{
    Fixture fixture;
    Machine *machine = fixture.machine();
    MachineSettings *settings = fixture.beverage.configuration()->machineSettings();
    settings->setMaintenanceEnable(true);
    settings->setMaintenanceCount(10);
    settings->setMaintenanceTime(3);
    // Due on the exact day, whatever the time of day.
    machine->setLastMaintenanceTime(QDateTime(QDate::currentDate().addDays(-3), QTime(23, 59)));
    QVERIFY(machine->isMaintenanceNecessary());
    machine->setLastMaintenanceTime(QDateTime(QDate::currentDate().addDays(-2), QTime(0, 1)));
    QVERIFY(!machine->isMaintenanceNecessary());
    // The time is not due at this point, so reaching the count of 10 is sufficient by itself.
    machine->setErogationCount(10);
    QVERIFY(machine->isMaintenanceNecessary());
    // Switching maintenance off wins over a count that has been reached.
    settings->setMaintenanceEnable(false);
    QVERIFY(!machine->isMaintenanceNecessary());
    // Switched on again, so that the negative answer after the validation comes from the reset
    // values and not from this switch.
    settings->setMaintenanceEnable(true);

    QSignalSpy count(machine, &Machine::erogationsCountChanged);
    machine->validateMaintenance();
    QCOMPARE(machine->erogationCount(), 0);
    QCOMPARE(count.count(), 1);
    QCOMPARE(machine->lastMaintenanceTime().date(), QDate::currentDate());
    QVERIFY(!machine->isMaintenanceNecessary());

    settings->setMaintenanceTossaniEnable(true);
    settings->setMaintenanceTossaniCount(5);
    // Five of five is already due: the limit has to be reached, not exceeded.
    machine->setTossaniErogationCount(5);
    QVERIFY(machine->isTossaniMaintenanceNecessary());
    QSignalSpy tossani(machine, &Machine::tossaniErogationsCountChanged);
    machine->validateTossaniMaintenance();
    // The second validation finds the count at 0 and changes nothing, so a single signal is
    // expected.
    machine->validateTossaniMaintenance();
    QCOMPARE(tossani.count(), 1);
    QVERIFY(!machine->isTossaniMaintenanceNecessary());
}

void TestCleaningQueue::machineStartCleaning_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<bool>("configured");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("automatic") << true << true << true;
    QTest::newRow("manual") << false << true << true;
    // The board is left unconfigured here, which makes the manager refuse.
    QTest::newRow("automatic, refused") << true << false << false;
}

// The machine's start of a cleaning: the module rinsed, the time cleaning of an automatic one, the start signal.
void TestCleaningQueue::machineStartCleaning()
{
    QFETCH(bool, automatic);
    QFETCH(bool, configured);
    QFETCH(bool, accepted);

    Fixture fixture;
    fixture.setPumps({ Pump::SolubWithSolubBoilerCycle });
    fixture.manager()->setActuatorBoardConfigured(configured);
    Machine *machine = fixture.machine();
    TimeCleaning timed;
    QSignalSpy started(machine, &Machine::automaticCleaningStarted);
    QSignalSpy module(machine, &Machine::moduleChanged);
    QCOMPARE(machine->startCleaning(C::RinsingCompleteMachine, 100, automatic, false, &timed), accepted);
    QCOMPARE(started.count(), automatic && accepted ? 1 : 0);
    // A cleaning started by hand does not take over the time cleaning it was passed, and neither
    // does a refused one.
    QCOMPARE(machine->currentTimeCleaning(), automatic && accepted ? &timed : nullptr);
    // A refused cleaning leaves no module being rinsed.
    QCOMPARE(machine->rinsingModule(), accepted ? C::RinsingCompleteMachine : C::RinsingNotValid);
    // An accepted start changes the module once. A refused one changes it twice, first to the
    // complete rinse and then back to RinsingNotValid.
    QCOMPARE(module.count(), accepted ? 1 : 2);
    QCOMPARE(machine->isCleaningRunning(), accepted);
    QCOMPARE(fixture.protocol()->encodedTypes.size(), accepted ? 1 : 0);
}

void TestCleaningQueue::dropAndClean_data()
{
    QTest::addColumn<bool>("tamber");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<bool>("secondGrinder");
    QTest::addColumn<QList<int>>("waterTypes"); // of the queued recipes' espresso steps
    QTest::addColumn<QList<int>>("erogationTypes"); // as each recipe is dispensed

    using S = AbstractPreparationStep;
    // The three recipes in queue order: drop the coffee dose, turn the brewer round, clean it.
    // Rows that miss one of the conditions expect a single plain espresso step instead.
    QList<int> const dropped { S::EspressoDropCoffeeDoseType, S::EspressoBrewerRoundype,
        S::EspressoBrewerCleanWithDropType };
    // The drop, the round and the cleaning go out as 45, 2 and 43. Tamber uses 46 for the first
    // and the last of them.
    QTest::newRow("automatic brewer rinse")
        << false << int(C::RinsingBrewer) << true << true << dropped << QList<int> { 45, 2, 43 };
    QTest::newRow("automatic, Tamber") << true << int(C::RinsingBrewer) << true << true << dropped
                                       << QList<int> { 46, 2, 46 };
    QTest::newRow("automatic Tossani rinse")
        << false << int(C::RinsingTossaniBrewer) << true << true << dropped << QList<int> { 45, 2, 43 };
    // This row and the two after it each take one condition away: the automatic start, the second
    // grinder, or the rinse type of a single brewer.
    QTest::newRow("manual") << false << int(C::RinsingBrewer) << false << true << QList<int> { S::EspressoType }
                            << QList<int> { 9 };
    QTest::newRow("one grinder") << false << int(C::RinsingBrewer) << true << false << QList<int> { S::EspressoType }
                                 << QList<int> { 9 };
    QTest::newRow("complete rinse") << false << int(C::RinsingCompleteMachine) << true << true
                                    << QList<int> { S::EspressoType } << QList<int> { 9 };
}

// An automatic brewer rinse with pre-grinding drops the coffee first, turns the brewer round, then cleans it.
void TestCleaningQueue::dropAndClean()
{
    QFETCH(bool, tamber);
    QFETCH(int, type);
    QFETCH(bool, automatic);
    QFETCH(bool, secondGrinder);
    QFETCH(QList<int>, waterTypes);
    QFETCH(QList<int>, erogationTypes);

    Options options;
    options.sirko = true;
    options.model = tamber ? HardwareEnvironment::Tamber : HardwareEnvironment::NewFenzo;
    Fixture fixture(options);
    M *manager = fixture.manager();
    manager->setCupCarrierInHomePosition(true);
    PhysicalMachine *physical = fixture.physical();
    physical->setHasBrewer1(true);
    QVERIFY(physicalmachinebuilder::addPump(
        physical, InputsOutputs::EspressoPump, InputsOutputs::IOValveMixer1, Pump::EspressoCycle));
    // The second grinder is no flag but follows from a canister on the second espresso output. Its
    // pump was added just above, as the canister is attached to it.
    if (secondGrinder)
        QVERIFY(physicalmachinebuilder::addCanister(physical, InputsOutputs::IOEspresso2Output,
            InputsOutputs::EspressoPump, Canister::LogicalCanisterId(1), Canister::NoGroup));
    QCOMPARE(physical->has2Grinder(), secondGrinder);
    EspressoSettings *espresso = fixture.beverage.configuration()->machineSettings()->espressoSettings();
    // Pre-grinding and the drop on a rinse are on in every row, so the rows differ by model, rinse
    // type, start and grinder.
    espresso->setPregrinding(true);
    espresso->setDropCoffeeOnBrewerRinse(true);
    // Added by hand because setPumps() would number it as an instant pump. The Tossani rinse needs
    // a pump with its own cycle.
    fixture.addPump(
        InputsOutputs::EspressoPump, type == C::RinsingTossaniBrewer ? Pump::EspressoQ5100Cycle : Pump::EspressoCycle);

    QVERIFY(manager->startCleaning(C::RinsingType(type), 100, automatic, false));
    // Copies the list of pointers, not the recipes. The loop at the end drops recipes from the
    // queue, so they are inspected before it.
    QList<Recipe *> const recipes = manager->cleaningRecipes();
    QList<int> queued;
    for (Recipe const *recipe : recipes)
        queued << recipe->espressoStep()->waterType();
    QCOMPARE(queued, waterTypes);
    if (waterTypes.size() == 3) {
        // The drop and the round run without cup or cup holder; the cleaning drips 8 s.
        for (int index = 0; index < 2; ++index) {
            QVERIFY(!recipes.at(index)->hasCup());
            QVERIFY(!recipes.at(index)->hasToMoveCupHolder());
            QCOMPARE(recipes.at(index)->dripTimeCS(), 0);
        }
        // dripTimeCS counts hundredths of a second, so 800 stands for 8 s.
        QCOMPARE(recipes.at(2)->dripTimeCS(), 800);
    }
    auto const *step = static_cast<EspressoPreparationStep const *>(recipes.last()->espressoStep());
    // The Sirko board squeezes at full current.
    QVERIFY(!step->squeezeEnabled());
    QCOMPARE(step->squeezeStartPercent(), 100);
    QCOMPARE(step->limitTachoValue(), 430);
    // Begins at 1 because startCleaning has already dispensed the head. A row with three types
    // advances twice, and a row with one type not at all.
    for (int index = 1; index < erogationTypes.size(); ++index)
        QVERIFY(fixture.advance(C::RinsingType(type)));
    QCOMPARE(fixture.protocol()->encodedTypes, erogationTypes);
}

void TestCleaningQueue::syrupRinse_data()
{
    QTest::addColumn<int>("module"); // of the current time cleaning; -1 none
    QTest::addColumn<int>("listed"); // the time cleaning's components
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<bool>>("listedAfter"); // syrup 1 and 2

    // Bit 30 stands for the first syrup and bit 31 for the second. The shift is done unsigned
    // because 1 << 31 does not fit a signed int.
    int const both = int((1u << 30) | (1u << 31));
    QTest::newRow("no time cleaning") << -1 << both << QStringList { "water 70" } << QList<bool> { true, true };
    // Both syrups are rinsed and followed by one water step. Afterwards syrup 1 is off the list
    // and syrup 2 is still on it.
    QTest::newRow("both syrups") << int(C::RinsingSyrup) << both << QStringList { "syrup 168", "syrup 169", "water 70" }
                                 << QList<bool> { false, true };
    // Syrup 1 was not listed to begin with, so it is neither rinsed nor found on the list
    // afterwards.
    QTest::newRow("second syrup only") << int(C::RinsingSyrup) << int(1u << 31)
                                       << QStringList { "syrup 169", "water 70" } << QList<bool> { false, true };
    QTest::newRow("time cleaning of the mixers")
        << int(C::RinsingMixer) << both << QStringList { "water 70" } << QList<bool> { true, true };
}

// A syrup rinse: each syrup of the time cleaning that started it, then the hot-water pump's water, once.
void TestCleaningQueue::syrupRinse()
{
    QFETCH(int, module);
    QFETCH(int, listed);
    QFETCH(QStringList, steps);
    QFETCH(QList<bool>, listedAfter);

    Fixture fixture;
    PhysicalMachine *physical = fixture.physical();
    QVERIFY(physicalmachinebuilder::addPump(
        physical, InputsOutputs::HotWaterPump, InputsOutputs::IOValveMixer3, Pump::HotWaterWithInstBoilerCycle));
    // The logical canister id is derived from the output: 168 gives 18 and 169 gives 19, so the
    // two canisters differ.
    for (auto output : { InputsOutputs::IOSyrup1Output, InputsOutputs::IOSyrup2Output })
        QVERIFY(physicalmachinebuilder::addCanister(physical, output, InputsOutputs::HotWaterPump,
            Canister::LogicalCanisterId(int(output) - 150), Canister::NoGroup));
    // The syrup line, then a hot-water pump the rinse does not take as such.
    fixture.addPump(InputsOutputs::NoPump, Pump::Invalid);
    fixture.addPump(InputsOutputs::HotWaterPump, Pump::HotWaterWithInstBoilerCycle);
    TimeCleaning timed;
    // With -1 the object still gets the syrup module but is not made current below. The row thus
    // shows that a matching time cleaning counts only once the machine holds it.
    timed.setModule(module < 0 ? C::RinsingSyrup : C::RinsingType(module));
    timed.setMixers(listed);
    if (module >= 0)
        fixture.machine()->setCurrentTimeCleaning(&timed);

    QVERIFY(fixture.manager()->startCleaning(C::RinsingSyrup, 100, true, false));
    QStringList queued;
    for (AbstractPreparationStep const *step : fixture.steps()) {
        if (auto const *syrup = qobject_cast<SyrupPreparationStep const *>(step)) {
            QCOMPARE(syrup->ingredients().size(), 1);
            queued << QStringLiteral("syrup %1").arg(int(syrup->ingredients().first()->canister()->physicalOutput()));
            // The dose comes from the cleaning settings for this rinse type and not from the 100
            // passed to startCleaning, which was not marked as given.
            QCOMPARE(step->water()->dose(), fixture.cleaning()->cleaningDosage(C::RinsingSyrup));
        } else {
            QCOMPARE(int(step->pump()->logicalId()), int(InputsOutputs::HotWaterPump));
            queued << QStringLiteral("water %1").arg(step->water()->dose());
        }
    }
    QCOMPARE(queued, steps);
    // Syrup and water steps share one recipe.
    QCOMPARE(fixture.queue().size(), 1);
    QCOMPARE(timed.isComponentInCleaningList(InputsOutputs::IOSyrup1Output), listedAfter.at(0));
    QCOMPARE(timed.isComponentInCleaningList(InputsOutputs::IOSyrup2Output), listedAfter.at(1));
    // The local object is destroyed before the fixture, so the machine's pointer to it is taken
    // back first.
    fixture.machine()->setCurrentTimeCleaning(nullptr);
}

// The tablet rinse tells the board its cycle count (parameter 37) before the recipe goes with type 30.
void TestCleaningQueue::tabletCycleParameter()
{
    // The fake board records what is sent, which this test needs to see the parameter and the
    // recipe in their order.
    Options options;
    options.board = true;
    Fixture fixture(options);
    fixture.setPumps({ Pump::EspressoCycle });
    fixture.machine()->setTabletCleaningNumberOfCycle(7, false);
    // Forgets what was sent during construction and set-up, leaving just the commands caused by
    // the start.
    fixture.bench->board().clear();
    QVERIFY(fixture.manager()->startCleaning(C::RinsingBrewerWithTablet, 100, false, false));
    QCOMPARE(fixture.protocol()->encodedTypes, QList<int> { 30 });
    // Sending may finish later, so the list is waited for. Command 3 carries the parameter, and 10
    // is the recipe message from the protocol factory.
    QTRY_COMPARE(fixture.bench->commandsSent(), (QList<int> { 3, 10 }));
    // Parameter 0x0025, which is 37, followed by the value 0x0007 for the seven cycles set above.
    QCOMPARE(fixture.bench->board().messages(3).first().data, QByteArray::fromHex("00250007"));
    QCOMPARE(int(VirtualDB::VdbRinsingTableCycleNumbers), 0x25);
    // The model's tablet dose and squeeze.
    auto const *step
        = static_cast<EspressoPreparationStep const *>(fixture.manager()->cleaningRecipes().first()->espressoStep());
    QCOMPARE(step->water()->dose(), 214);
    QVERIFY(!step->squeezeEnabled());
    QCOMPARE(step->squeezeStartPercent(), 50);
}

void TestCleaningQueue::timeCleaningComponents_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("module"); // of the current time cleaning; -1 none
    QTest::addColumn<int>("listed");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<QList<int>>("rinsed"); // the instant pumps of the queued steps

    int const first = InputsOutputs::Instant1Pump;
    int const second = InputsOutputs::Instant2Pump;
    int const third = InputsOutputs::Instant3Pump;
    // Bits 0 and 2, so the value is 5 and lists the first and the third mixer.
    int const odd = (1 << 0) | (1 << 2);
    QTest::newRow("no time cleaning") << int(C::RinsingMixer) << -1 << odd << false
                                      << QList<int> { first, second, third };
    QTest::newRow("mixers listed") << int(C::RinsingMixer) << int(C::RinsingMixer) << odd << true
                                   << QList<int> { first, third };
    // The time cleaning is current but did not start this cleaning, so no mixer is taken and the
    // start fails, instead of falling back to rinsing all of them.
    QTest::newRow("mixers listed, started by hand")
        << int(C::RinsingMixer) << int(C::RinsingMixer) << odd << false << QList<int> {};
    QTest::newRow("time cleaning of another module")
        << int(C::RinsingMixer) << int(C::RinsingColdWater) << odd << true << QList<int> {};
    // The list is ignored for a complete rinse; the second mixer is rinsed although it is not
    // listed.
    QTest::newRow("complete rinse takes every mixer")
        << int(C::RinsingCompleteMachine) << int(C::RinsingCompleteMachine) << odd << true
        << QList<int> { first, second, third };
}

// A time cleaning rinses only the mixers of its list, and only when it started the cleaning itself.
void TestCleaningQueue::timeCleaningComponents()
{
    QFETCH(int, type);
    QFETCH(int, module);
    QFETCH(int, listed);
    QFETCH(bool, automatic);
    QFETCH(QList<int>, rinsed);

    Fixture fixture;
    fixture.setPumps(
        { Pump::SolubWithSolubBoilerCycle, Pump::SolubWithSolubBoilerCycle, Pump::SolubWithSolubBoilerCycle });
    TimeCleaning timed;
    if (module >= 0) {
        timed.setModule(C::RinsingType(module));
        timed.setMixers(listed);
        fixture.machine()->setCurrentTimeCleaning(&timed);
    }
    // A row that expects no pumps also expects the start to return false, since an empty queue is
    // a failed start.
    QCOMPARE(fixture.manager()->startCleaning(C::RinsingType(type), 100, automatic, false), !rinsed.isEmpty());
    QList<int> queued;
    for (AbstractPreparationStep const *step : fixture.steps())
        queued << int(step->pump()->logicalId());
    QCOMPARE(queued, rinsed);
    fixture.machine()->setCurrentTimeCleaning(nullptr);
}

void TestCleaningQueue::doses_data()
{
    QTest::addColumn<bool>("settable");
    QTest::addColumn<bool>("given");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("cycle");
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("subtype");
    QTest::addColumn<int>("dose");

    int const newFenzo = HardwareEnvironment::NewFenzo;
    int const std = HardwareSettings::SubtypeNewFenzoStd;
    int const instant = Pump::SolubWithSolubBoilerCycle;
    int const espresso = Pump::EspressoCycle;
    // Configured: mixer 111, cold 222, hot 333, brewer 190, complete 55.
    QTest::newRow("mixer, configured") << true << false << int(C::RinsingMixer) << instant << newFenzo << std << 111;
    QTest::newRow("mixer, given") << true << true << int(C::RinsingMixer) << instant << newFenzo << std << 120;
    // When doses are not settable the configured 111 is passed over, and the mixer takes the 120
    // from the call even though it was not marked as given.
    QTest::newRow("mixer, not settable") << false << false << int(C::RinsingMixer) << instant << newFenzo << std << 120;
    QTest::newRow("cold water, configured")
        << true << false << int(C::RinsingColdWater) << int(Pump::ColdCycle) << newFenzo << std << 222;
    QTest::newRow("hot water, configured")
        << true << false << int(C::RinsingHotWater) << int(Pump::HotWaterWithExpBoilerCycle) << newFenzo << std << 333;
    QTest::newRow("brewer, configured") << true << false << int(C::RinsingBrewer) << espresso << newFenzo << std << 190;
    // The espresso step takes the brewer's 190 and not the 55 configured for the complete rinse:
    // the dose goes by what is rinsed.
    QTest::newRow("complete: the brewer's dose")
        << true << false << int(C::RinsingCompleteMachine) << espresso << newFenzo << std << 190;
    QTest::newRow("brewer, given") << true << true << int(C::RinsingBrewer) << espresso << newFenzo << std << 120;
    // Neither the configured 190 nor the 120 from the call is used: a brewer falls back to a dose
    // of the model, which also depends on the subtype in the next rows.
    QTest::newRow("brewer, NewFenzo") << false << false << int(C::RinsingBrewer) << espresso << newFenzo << std << 150;
    QTest::newRow("brewer, NewFenzo subtype 12")
        << false << false << int(C::RinsingBrewer) << espresso << newFenzo << 12 << 210;
    QTest::newRow("brewer, VeltaMiravel subtype 6")
        << false << false << int(C::RinsingBrewer) << espresso << int(HardwareEnvironment::VeltaMiravel) << 6 << 210;
    QTest::newRow("tablet, VeltaMiravel") << false << false << int(C::RinsingBrewerWithTablet) << espresso
                                          << int(HardwareEnvironment::VeltaMiravel) << 6 << 214;
    // No dose is configured for the tea brewer in this test, so 250 is used even though doses are
    // settable.
    QTest::newRow("tea brewer") << true << false << int(C::RinsingTeaBrewer) << int(Pump::TeaBrewerCycle) << newFenzo
                                << std << 250;
    QTest::newRow("tea brewer, given") << true << true << int(C::RinsingTeaBrewer) << int(Pump::TeaBrewerCycle)
                                       << newFenzo << std << 120;
}

// The dose of the first queued step: given, configured per rinse type, or the model's.
void TestCleaningQueue::doses()
{
    QFETCH(bool, settable);
    QFETCH(bool, given);
    QFETCH(int, type);
    QFETCH(int, cycle);
    QFETCH(int, model);
    QFETCH(int, subtype);
    QFETCH(int, dose);

    Options options;
    options.settableDose = settable;
    options.model = HardwareEnvironment::MachineModel(model);
    Fixture fixture(options);
    // The model's dose depends on the subtype, so it is set before the cleaning builds its steps.
    fixture.beverage.recipes().environment()->setModelSubtype(HardwareSettings::MachineModelSubtype(subtype));
    QList<CleaningDose *> doses;
    // The five values differ from one another and from the 120 of the call, so a result tells
    // which source it came from. They are set in every row, which lets the rows without settable
    // doses show that they are ignored.
    for (auto configured :
        { qMakePair(C::RinsingMixer, 111), qMakePair(C::RinsingColdWater, 222), qMakePair(C::RinsingHotWater, 333),
            qMakePair(C::RinsingBrewer, 190), qMakePair(C::RinsingCompleteMachine, 55) }) {
        auto *entry = new CleaningDose;
        entry->setModule(configured.first);
        entry->setDose(configured.second);
        doses << entry;
    }
    QVERIFY(fixture.cleaning()->setCleaningDose(doses));
    // A single pump, so the first queued step is the one the row describes.
    fixture.setPumps({ cycle });
    QVERIFY(fixture.manager()->startCleaning(C::RinsingType(type), 120, false, given));
    QCOMPARE(fixture.steps().first()->water()->dose(), dose);
}

// Without a configuration, or a machine in the environment, nothing is queued and an Error line names the missing
// object.
void TestCleaningQueue::refusedWithoutConfigurationOrMachine()
{
    {
        // The braces end this environment before the second one is created, so the two cases do
        // not overlap.
        CoreEnvironmentOptions options;
        // With the machine module alone there is a machine but no cleaning settings.
        options.coreModules = CoreEnvironment::MachineModule;
        CoreEnvironmentFixture bare(options);
        M *manager = bare.environment()->machine()->erogationManager();
        // Needed here and in the second case, as an unconfigured board would be refused silently
        // before the missing object is noticed.
        manager->setActuatorBoardConfigured(true);
        LogCatcher log;
        QVERIFY(!manager->startCleaning(C::RinsingMixer, 100, false, false));
        QCOMPARE(log.count("cleaningSetting is NULL", LogLevel::Error), 1);
        QVERIFY(manager->isCleaningListEmpty());
    }
    CoreEnvironmentFixture withoutMachine;
    // Built outside the environment, so its manager exists while the environment has no machine to
    // offer.
    Machine standalone;
    M *manager = standalone.erogationManager();
    manager->setActuatorBoardConfigured(true);
    LogCatcher log;
    QVERIFY(!manager->startCleaning(C::RinsingMixer, 100, false, false));
    QCOMPARE(log.count("machine is NULL", LogLevel::Error), 1);
    QVERIFY(manager->isCleaningListEmpty());
}

// Provides a QCoreApplication without a GUI; the timers and the QTRY_ macros need its event loop.
QTEST_GUILESS_MAIN(TestCleaningQueue)
#include "tst_cleaningqueue.moc"
