/*
 * Checks how the machine reacts when a dispensing or a cleaning reports its end or a failure. A
 * test builds a fresh Results, starts a product or a cleaning through it, and then emits the end
 * signal of the responsible manager itself, so the moment of the end is fixed by the test. Spies
 * counts the machine's signals from its construction on, so its place in a test decides which
 * signals belong to the result. Checks made straight after an emit expect the machine to react
 * inside that call, while QTRY checks leave room for work done later in the event loop. The tests
 * with delayed reactions shorten the machine's timers through TimerScale, which cleanup() sets
 * back.
 */
#include "LogCatcher.h"
#include "RawFile.h"
#include "SelectionFixture.h"
#include "SimulatedSlave.h"
#include "TestCoffeeToGo.h"
#include "TestErogationProtocol.h"

#include "coffeetogo/CoffeeToGoManager.h"
#include "configuration/CleaningSettings.h"
#include "configuration/LightsSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "configuration/TimeCleaning.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"
#include "multimachines/SlaveMachinesManager.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Promotion.h"
#include "product/Snack.h"
#include "recipes/Pump.h"
#include "recipes/Recipe.h"
#include "statistics/EvadtsCustomizationSettings.h"

#include "HardwareSettings.h"
#include "Path.h"
#include "TimerScale.h"
#include "envvar/EnvVars.h"

#include <QDir>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

using C = CleaningSettings;
using Cpu = CpuStateMachine;
using Manager = UserSelectionManager;

namespace {

// The user selection, payment and the machine with its database open in the machine folder; the signals of the
// end of a dispensing are counted.
class Results
{
public:
    explicit Results(int modules = 0)
        : fixture(modules)
    {
        // A database left by an earlier test or row would carry its counter over, and the expected
        // counts of 0 and 1 would no longer hold.
        QDir(path->machineDatabasePath()).removeRecursively();
        QDir().mkpath(path->machineDatabasePath());
        file = path->machineDatabasePath() + QStringLiteral("machine.sqlite");
        // CreateIfMissing is needed because the folder has just been emptied. The outcome is kept
        // in a member since a QVERIFY in here would leave only the constructor, not the test that
        // builds the object.
        opened = machine()->machineDatabase()->open(file, AbstractDatabase::CreateIfMissing);
    }

    Machine *machine() const { return fixture.machine(); }
    ErogationManager *dispenser() const { return machine()->erogationManager(); }
    TestErogationProtocol *protocol() const
    {
        return qobject_cast<TestErogationProtocol *>(dispenser()->erogationProtocol());
    }
    // Reads the counter from the database file rather than from the machine, so a count that was
    // raised in memory but not written is noticed. A missing row gives -1, which can't be mistaken
    // for a stored 0.
    int storedCount() const
    {
        QStringList const rows
            = runOnFile(file, {}, QStringLiteral("SELECT beverages_erogation_count FROM Machine_Status"));
        return rows.isEmpty() ? -1 : rows.first().toInt();
    }
    // Takes the customer's way through selection and payment instead of calling erogate()
    // directly. It returns true once the selection has reached ErogationState, and false if that
    // doesn't happen within the default wait of qWaitFor.
    bool buy(Product *product)
    {
        fixture.manager()->setSelectedProduct(product);
        fixture.manager()->buySelectedProduct();
        return QTest::qWaitFor([this] { return fixture.manager()->currentState() == Manager::ErogationState; });
    }
    // The machine lets the CPU state machine settle, then is put in the state.
    bool enter(int state)
    {
        // The three steps depend on their order: a running transition has to finish first, then
        // the state is requested, then the machine has to report it. The && chain stops at the
        // first step that fails, so false can mean any of them.
        Cpu *cpu = machine()->cpuStateMachine();
        return QTest::qWaitFor([cpu] { return !cpu->inTransition(); }) && cpu->setState(state, true)
            && QTest::qWaitFor([this, state] { return machine()->state() == state; });
    }
    bool useCupSensor(bool cupPresent)
    {
        // The sensor mode and the cup's presence are set before the machine creates its own sensor
        // below, so the machine starts with the situation the test wants. False means the fixture
        // could not provide the sensor or the cup state.
        fixture.configuration()->physicalMachine()->setCupSensorMode(PhysicalMachine::CupSensorON);
        if (!fixture.createCupSensor() || !fixture.setCupPresent(cupPresent))
            return false;
        machine()->createCupSensor();
        return true;
    }
    Pump *addPump(InputsOutputs::LogicalPumpId id)
    {
        // The vector owns the pump, while the protocol's pumpOrder gets a plain pointer. That
        // pointer stays valid when the vector grows, because only the unique_ptr moves and not the
        // pump itself.
        pumps.push_back(
            makeTestPump(id, InputsOutputs::InstantBoiler, Pump::Orange, 0, Pump::SolubWithSolubBoilerCycle));
        protocol()->pumpOrder.append(pumps.back().get());
        return pumps.back().get();
    }

    SelectionFixture fixture;
    QString file;
    bool opened = false;
    std::vector<std::unique_ptr<Pump>> pumps;
};

// Recorders for the signals a dispensing or cleaning can end with. Signals emitted before
// construction are not counted, so most tests create it after the set-up; cleaningEnds() creates
// it earlier because it also checks the start event.
struct Spies
{
    explicit Spies(Machine *machine)
        : done(machine, &Machine::erogationDone)
        , delivery(machine, &Machine::deliveryFinished)
        , all(machine, &Machine::allErogationDone)
        , removed(machine, &Machine::erogationDoneCupRemoved)
        , failed(machine, &Machine::erogationFailed)
        , shown(machine, &Machine::showErogationFailed)
        , cleaningFinished(machine, &Machine::automaticCleaningFinished)
        , rinse(machine, &Machine::notifyCleanRinseEvent)
    {
    }
    // The rinse events as "type mode state".
    QStringList rinseEvents() const
    {
        // Enum values are turned into text so that a whole sequence can be compared with one
        // QCOMPARE and a mismatch prints both lists. The format has to stay the same as in
        // rinseEvent(), which builds the expected entries.
        QStringList events;
        for (QList<QVariant> const &event : rinse)
            events << QStringLiteral("%1 %2 %3")
                          .arg(int(event.at(0).value<C::RinsingType>()))
                          .arg(int(event.at(1).value<C::RinsingMode>()))
                          .arg(int(event.at(2).value<C::RinsingState>()));
        return events;
    }

    // QSignalSpy objects can't be copied, so each is connected in the constructor's initializer
    // list and lives as long as the struct.
    QSignalSpy done;
    QSignalSpy delivery;
    QSignalSpy all;
    QSignalSpy removed;
    QSignalSpy failed;
    QSignalSpy shown;
    QSignalSpy cleaningFinished;
    QSignalSpy rinse;
};

// The mixer bits of a time cleaning for the first two instant pumps.
int const MixersOfBothPumps = (1 << 0) | (1 << 1);

// Builds one expected entry in the same "type mode state" form that Spies::rinseEvents() produces.
QString rinseEvent(C::RinsingType type, C::RinsingMode mode, C::RinsingState state)
{
    return QStringLiteral("%1 %2 %3").arg(int(type)).arg(int(mode)).arg(int(state));
}

} // namespace

// What the machine makes of the end of a dispensing: the counter, the cup, the end of a cleaning and the signals
// of the selection, payment and the CPU state machine.
class TestMachineErogationResults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Runs once before the first test, so the setting is in place before any Results opens a
        // database.
        zttools::envvar::EnvVars::EncryptedMachine.set(false);
        // The spy on notifyCleanRinseEvent can store arguments of these enum types only if the
        // meta-type system knows them; rinseEvents() later reads them back with value().
        qRegisterMetaType<C::RinsingType>();
        qRegisterMetaType<C::RinsingMode>();
        qRegisterMetaType<C::RinsingState>();
    }
    // Qt Test calls this after every test function and data row, also when a check failed and the
    // function returned early. Without it the factor 0.01 would leak into the tests that expect
    // normal timing.
    void cleanup() { TimerScale::setFactor(1); }
    void done_data();
    void done();
    void cupRemoval_data();
    void cupRemoval();
    void cleaningEnds();
    void cleaningFails();
    void failed_data();
    void failed();
    void multipleDispensing();
    void delayedEnds_data();
    void delayedEnds();
};

void TestMachineErogationResults::done_data()
{
    // The setup text selects the branch in done(). The numbers are the expected signal counts,
    // with "delivery" used for both deliveryFinished and allErogationDone, and "counted" tells
    // whether the counter goes from 0 to 1.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("done");
    QTest::addColumn<int>("delivery");
    QTest::addColumn<int>("removed");
    QTest::addColumn<bool>("counted");
    QTest::addColumn<QStringList>("rinse");

    QTest::newRow("bought beverage") << "bought" << 1 << 1 << 1 << true << QStringList();
    // The cooling, heating or rinsing step before the recipe.
    QTest::newRow("pre-step") << "pre-step" << 1 << 0 << 0 << false << QStringList();
    // A component test and a calibration send the same signals and differ only in the counter: the
    // test leaves it at 0, the calibration raises it to 1.
    QTest::newRow("component test") << "component test" << 1 << 0 << 1 << false << QStringList();
    QTest::newRow("calibration") << "calibration" << 1 << 0 << 1 << true << QStringList();
    // With a cycle left the end is counted but not announced: the counter goes to 1 while none of
    // the end signals and no rinse event is sent. The last cycle adds erogationDone and the
    // finished event.
    QTest::newRow("tea-brewer cleaning, cycle left") << "tea cycle left" << 0 << 0 << 0 << true << QStringList();
    QTest::newRow("tea-brewer cleaning, last cycle")
        << "tea last" << 1 << 0 << 0 << true
        << QStringList { rinseEvent(C::RinsingTeaBrewer, C::RinsingModeManual, C::RinsingStateRinseFinished) };
    // Deleted while it was dispensed: not served, so no cup to take.
    QTest::newRow("deleted product") << "deleted" << 1 << 1 << 0 << true << QStringList();
}

void TestMachineErogationResults::done()
{
    QFETCH(QString, setup);
    QFETCH(int, done);
    QFETCH(int, delivery);
    QFETCH(int, removed);
    QFETCH(bool, counted);
    QFETCH(QStringList, rinse);

    // Each data row gets its own Results and with it an empty database, so the counter starts at 0
    // in every row.
    Results results;
    QVERIFY(results.opened);
    Machine *machine = results.machine();
    Beverage &beverage = results.fixture.beverage();
    std::unique_ptr<Beverage> deleted;
    if (setup == "bought" || setup == "pre-step") {
        QVERIFY(results.buy(&beverage));
        // Set only after the purchase has reached dispensing, so that it marks the step whose end
        // is emitted below. For "bought" the same line sets it to false.
        results.protocol()->setIsDoingPreDispensing(setup == "pre-step");
    } else if (setup == "deleted") {
        deleted = std::make_unique<Beverage>();
        deleted->setRecipe(&results.fixture.recipe());
        QVERIFY(machine->erogate(deleted.get(), &results.fixture.recipe()));
        // The recipe belongs to the fixture and is still in use, so it is detached before the
        // beverage is destroyed.
        deleted->setRecipe(nullptr);
        deleted.reset();
        // The machine must have dropped its pointer when the product was destroyed; the end
        // emitted below is handled without a product.
        QCOMPARE(machine->lastErogatedProduct(), nullptr);
    } else {
        if (setup == "component test")
            results.dispenser()->setActiveTest(ErogationManager::ComponentsTestWasteBucketMicro);
        if (setup == "calibration")
            results.dispenser()->setIsCalibrating(true);
        // Matches both tea rows. "tea last" sets 1 cycle, so this end is the final one; "tea cycle
        // left" sets 2, so one remains afterwards.
        if (setup.startsWith(QLatin1String("tea"))) {
            machine->setModule(C::RinsingTeaBrewer);
            machine->setTeabrewerCleaningNumberOfCycle(setup == "tea last" ? 1 : 2);
        }
        QVERIFY(machine->erogate(&beverage, &results.fixture.recipe()));
    }
    // Created after the dispensing was started, so only signals caused by the end are counted.
    Spies spies(machine);
    QSignalSpy countChanged(machine, &Machine::erogationsCountChanged);
    emit results.dispenser()->erogationDone();

    QCOMPARE(spies.done.count(), done);
    QCOMPARE(spies.delivery.count(), delivery);
    QCOMPARE(spies.all.count(), delivery);
    QCOMPARE(spies.removed.count(), removed);
    // The counter in memory, its change signal and the stored row are checked together: a counted
    // end gives 1, 1 and 1, any other 0, 0 and 0.
    QCOMPARE(machine->erogationCount(), counted ? 1 : 0);
    QCOMPARE(countChanged.count(), counted ? 1 : 0);
    QCOMPARE(results.storedCount(), counted ? 1 : 0);
    QCOMPARE(spies.rinseEvents(), rinse);
    // These three hold for every row: calibration mode is left, an end time is recorded and the
    // outcome is done, even where no erogationDone signal was expected.
    QVERIFY(!results.dispenser()->isCalibrating());
    QVERIFY(machine->lastErogationEndTime().isValid());
    QCOMPARE(machine->erogationOutcome(), int(Machine::ErogationOutcomeDone));
    // The "pre-step" row was bought too but is left out, since its end doesn't finish the
    // delivery: its row expects 0 for it.
    if (setup == "bought") {
        // The selection ends and payment closes the delivery.
        QTRY_COMPARE(results.fixture.manager()->currentState(), Manager::BeverageState);
        QVERIFY(!results.fixture.payment()->deliveryInProgress());
    }
    // After the last cycle no rinsing module may stay set.
    if (setup == "tea last")
        QCOMPARE(machine->rinsingModule(), C::RinsingNotValid);
}

void TestMachineErogationResults::cupRemoval_data()
{
    QTest::addColumn<bool>("cupPresent");
    QTest::addColumn<bool>("uvc");

    // Without a cup the removal signal comes together with the end. With a cup it is held back
    // until the sensor reports the outlet empty; the UV-C row also follows the cup lights.
    QTest::newRow("cup taken before the end") << false << false;
    QTest::newRow("cup at the outlet") << true << false;
    QTest::newRow("cup at the outlet, UV-C light") << true << true;
}

void TestMachineErogationResults::cupRemoval()
{
    QFETCH(bool, cupPresent);
    QFETCH(bool, uvc);

    Results results;
    Machine *machine = results.machine();
    // Set before the purchase, so the setting already applies when the dispensing ends.
    results.fixture.configuration()->machineSettings()->lightsSettings()->setUVCLightSetting(uvc);
    QVERIFY(results.useCupSensor(cupPresent));
    QVERIFY(results.buy(&results.fixture.beverage()));
    Spies spies(machine);
    emit results.dispenser()->erogationDone();
    QCOMPARE(spies.done.count(), 1);
    QCOMPARE(spies.delivery.count(), 1);
    // The delivery is finished in both cases, and the cup only decides whether the machine waits.
    // With a cup: waiting is true and removed is 0; without: false and 1.
    QCOMPARE(machine->isWaitingCupRemoval(), cupPresent);
    QCOMPARE(spies.removed.count(), cupPresent ? 0 : 1);
    // With no cup at the end there is no later removal to follow.
    if (!cupPresent)
        return;
    if (uvc)
        QCOMPARE(machine->cupLight(0), Machine::ON);

    // The customer takes the cup while the machine shows the end of the dispensing.
    QVERIFY(results.enter(Cpu::StateBeverageErogation));
    // Switched off by the test so that the ON expected further down can come only from the cup's
    // removal and not from the end of the dispensing.
    machine->setCupLight(Machine::OFF, Machine::OFF);
    // The machine is already waiting here, so the single change counted below is the one from true
    // to false.
    QSignalSpy waiting(machine, &Machine::isWaitingCupRemovalChanged);
    QVERIFY(results.fixture.setCupPresent(false));
    QTRY_COMPARE(spies.removed.count(), 1);
    QVERIFY(!machine->isWaitingCupRemoval());
    QCOMPARE(waiting.count(), 1);
    if (uvc) {
        QCOMPARE(machine->cupLight(0), Machine::ON);
        QCOMPARE(machine->cupLight(1), Machine::ON);
    }
    // The selection goes back to the beverages only after the cup is gone, through the event loop,
    // hence the waiting check.
    QTRY_COMPARE(results.fixture.manager()->currentState(), Manager::BeverageState);
}

// A scheduled cleaning of two recipes: the queue advances a second after the first, and the last ends the
// cleaning, its warning and the CPU state's reason to stay in cleaning.
void TestMachineErogationResults::cleaningEnds()
{
    // Turns the second between two recipes into 10 ms. It has to be set before the first end
    // starts that timer.
    TimerScale::setFactor(0.01);
    Results results;
    Machine *machine = results.machine();
    results.dispenser()->setActuatorBoardConfigured(true);
    // One step per recipe makes the two pumps yield two recipes; the size of 2 checked after the
    // start depends on it.
    hardwareSettings()->maxStepsPerRecipe = 1;
    results.addPump(InputsOutputs::Instant1Pump);
    results.addPump(InputsOutputs::Instant2Pump);
    // Created before startCleaning() because the started event is part of what is checked.
    Spies spies(machine);
    TimeCleaning timed;
    timed.setModule(C::RinsingMixer);
    timed.setMixers(MixersOfBothPumps);
    QVERIFY(machine->startCleaning(C::RinsingMixer, 100, true, false, &timed));
    QCOMPARE(results.dispenser()->cleaningRecipes().size(), 2);
    QVERIFY(machine->isCleaningRunning() && machine->hasCurrentTimeCleaning());
    QCOMPARE(spies.rinseEvents(),
        QStringList { rinseEvent(C::RinsingMixer, C::RinsingModeAutomaticRinse, C::RinsingStateStarted) });

    // Only the end signal is emitted here, so the dispenser's running flag is cleared by the test
    // first.
    results.dispenser()->setIsErogating(false);
    emit results.dispenser()->erogationDone();
    // The finished recipe leaves the list at once, from 2 to 1, while the next one is encoded only
    // after the delay. That is why the following check waits for the second entry.
    QCOMPARE(results.dispenser()->cleaningRecipes().size(), 1);
    QTRY_COMPARE(results.protocol()->encodedTypes.size(), 2);
    QCOMPARE(spies.cleaningFinished.count(), 0);
    // Between two recipes the cleaning has to count as running: the module, the running flag and
    // the time cleaning all stay set, and no finished signal is sent.
    QCOMPARE(machine->rinsingModule(), C::RinsingMixer);
    QVERIFY(machine->isCleaningRunning() && machine->hasCurrentTimeCleaning());
    // A cleaning is nobody's delivery.
    QCOMPARE(spies.delivery.count(), 0);

    // Starts just before the last end, so the one log line expected below belongs to that end. The
    // searched text contains the method's full signature, so changing the signature means changing
    // this text as well.
    LogCatcher catcher;
    results.dispenser()->setIsErogating(false);
    emit results.dispenser()->erogationDone();
    QVERIFY(results.dispenser()->isCleaningListEmpty());
    QCOMPARE(spies.cleaningFinished.count(), 1);
    // The started event from the beginning plus the finished one; the first end added none.
    QCOMPARE(spies.rinseEvents().size(), 2);
    QCOMPARE(spies.rinseEvents().last(),
        rinseEvent(C::RinsingMixer, C::RinsingModeAutomaticRinse, C::RinsingStateRinseFinished));
    QCOMPARE(catcher.count(QStringLiteral("void Machine::clearWarningTimer(CleaningSettings::RinsingType) %1")
                               .arg(int(C::RinsingMixer))),
        1);
    QCOMPARE(machine->rinsingModule(), C::RinsingNotValid);
    QVERIFY(!machine->isCleaningRunning());
    QCOMPARE(machine->currentTimeCleaning(), nullptr);
    // Nothing keeps the CPU state in cleaning any more.
    QVERIFY(!machine->hasCurrentTimeCleaning());
    QCOMPARE(spies.delivery.count(), 0);
    // Three times the shortened delay of 10 ms, enough for a wrongly started third recipe to show
    // up in encodedTypes.
    QTest::qWait(30);
    QCOMPARE(results.protocol()->encodedTypes.size(), 2);
}

// A failure while a scheduled cleaning runs in StateCleaning ends it as failed.
void TestMachineErogationResults::cleaningFails()
{
    Results results;
    Machine *machine = results.machine();
    results.dispenser()->setActuatorBoardConfigured(true);
    results.addPump(InputsOutputs::Instant1Pump);
    TimeCleaning timed;
    // The same kind of cleaning as in cleaningEnds(), but without a shortened timer, because the
    // failure is handled within the emit.
    timed.setModule(C::RinsingMixer);
    timed.setMixers(MixersOfBothPumps);
    QVERIFY(machine->startCleaning(C::RinsingMixer, 100, true, false, &timed));
    QVERIFY(results.enter(Cpu::StateCleaning));
    // Created after the cleaning has started, so the list holds the failed event alone and not the
    // started one.
    Spies spies(machine);
    emit results.dispenser()->erogationFailed();
    QCOMPARE(spies.cleaningFinished.count(), 1);
    QCOMPARE(spies.rinseEvents(),
        QStringList { rinseEvent(C::RinsingMixer, C::RinsingModeAutomaticRinse, C::RinsingStateFailed) });
    QCOMPARE(machine->rinsingModule(), C::RinsingNotValid);
    QVERIFY(!machine->isCleaningRunning());
    QCOMPARE(machine->currentTimeCleaning(), nullptr);
    // Here the failure is both shown and reported as failed, unlike the failure inside a promotion
    // in multipleDispensing(), which is only shown.
    QCOMPARE(spies.shown.count(), 1);
    QCOMPARE(spies.failed.count(), 1);
    QCOMPARE(machine->erogationOutcome(), int(Machine::ErogationOutcomeFailed));
}

void TestMachineErogationResults::failed_data()
{
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<int>("customization");
    QTest::addColumn<QStringList>("telemetry");

    // The telemetry name carries the item number: product 42 gives "IRA_42". With the product
    // deleted there is no number to report, and with the customisation off nothing is sent, so
    // both rows expect an empty list.
    int const puxIra = BaseEvadtsCustomizationSettings::Pux_Ira;
    QTest::newRow("Pux_Ira") << false << puxIra << QStringList { "IRA_42" };
    QTest::newRow("Pux_Ira, product deleted") << true << puxIra << QStringList();
    QTest::newRow("customisation off") << false << int(BaseEvadtsCustomizationSettings::Off) << QStringList();
}

void TestMachineErogationResults::failed()
{
    QFETCH(bool, deleted);
    QFETCH(int, customization);
    QFETCH(QStringList, telemetry);

    Results results;
    Machine *machine = results.machine();
    results.fixture.configuration()->evadtsCustomizationSettings()->setCustomizationMode(
        BaseEvadtsCustomizationSettings::EvadtsCustomizationMode(customization));
    auto product = std::make_unique<Beverage>();
    product->setItemNumber(42);
    product->setRecipe(&results.fixture.recipe());
    QVERIFY(machine->erogate(product.get(), &results.fixture.recipe()));
    // Done in every row, not only for the deleted product: the beverage is destroyed at the latest
    // when the test ends, and the recipe belongs to the fixture.
    product->setRecipe(nullptr);
    if (deleted)
        product.reset();
    // Declared before the receiver, so the receiver is destroyed first and its connection ends
    // before the list it writes to is gone.
    QStringList names;
    QObject receiver;
    // The suffix makes the expected "IRA_42" check the flag as well: an inactive event would be
    // recorded as "IRA_42 inactive" and not match.
    connect(machine, &Machine::notifyTelemetryEvent, &receiver,
        [&names](QString const &name, bool active) { names << name + (active ? "" : " inactive"); });
    Spies spies(machine);
    emit results.dispenser()->erogationFailed();
    QCOMPARE(names, telemetry);
    QCOMPARE(spies.shown.count(), 1);
    QCOMPARE(spies.failed.count(), 1);
    QCOMPARE(spies.cleaningFinished.count(), 0);
    QVERIFY(spies.rinse.isEmpty());
    QCOMPARE(machine->erogationOutcome(), int(Machine::ErogationOutcomeFailed));
    QVERIFY(!results.protocol()->failureEventDuringErogation());
}

// A promotion of three beverages whose second one fails: the sequence goes on, and only the last product
// finishes the delivery.
void TestMachineErogationResults::multipleDispensing()
{
    Results results;
    Machine *machine = results.machine();
    Beverage &beverage = results.fixture.beverage();
    // Two more beverages on the same recipe.
    QList<Beverage *> others;
    // The ids 31 and 32 are the ones the promotion refers to below; its first product is the
    // fixture's own beverage.
    for (int id : { 31, 32 }) {
        auto *other = results.fixture.addProduct<Beverage>(id, QStringLiteral("Other %1").arg(id));
        other->setRecipe(&results.fixture.recipe());
        other->setIsAvailable(true);
        others << other;
    }
    // Runs on every way out, including a failed check. Being declared after results and others,
    // the guard is destroyed before them, so the beverages still exist when it uses them.
    auto restore = qScopeGuard([&others] {
        for (Beverage *other : others)
            other->deleteRecipe();
    });
    auto *promotion = results.fixture.addProduct<Promotion>(23, QStringLiteral("Trio"));
    promotion->setItemNumber(77);
    promotion->setFirstProductId(beverage.dbId());
    promotion->setSecondProductId(31);
    promotion->setThirdProductId(32);
    promotion->setFirstProductType(Product::BeverageType);
    promotion->setSecondProductType(Product::BeverageType);
    promotion->setThirdProductType(Product::BeverageType);
    QVERIFY(results.buy(promotion));
    // The first of the three products is already being dispensed, so two are left waiting.
    QCOMPARE(results.fixture.manager()->pendingProducts().size(), 2);
    Spies spies(machine);

    // The end of the first product is announced by erogationDone but closes neither the delivery
    // nor asks for the cup. The next product starts later from the event loop, which erogateCount
    // reaching 2 shows.
    emit results.dispenser()->erogationDone();
    QCOMPARE(spies.done.count(), 1);
    QCOMPARE(spies.delivery.count(), 0);
    QCOMPARE(spies.removed.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(machine->erogateCount(), 2, 5000);

    // The second product fails: shown, but the sequence is not failed.
    emit results.dispenser()->erogationFailed();
    QCOMPARE(spies.shown.count(), 1);
    QCOMPARE(spies.failed.count(), 0);
    QCOMPARE(machine->erogationOutcome(), int(Machine::ErogationRunning));
    // The end signal follows the failure, and it is this one that moves the sequence on: the third
    // product then starts and the count reaches 3.
    emit results.dispenser()->erogationDone();
    QCOMPARE(spies.delivery.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(machine->erogateCount(), 3, 5000);

    // Nothing is pending after the third product, so now the delivery signals and the cup signal
    // each come once, in spite of the failure in between.
    emit results.dispenser()->erogationDone();
    QCOMPARE(spies.delivery.count(), 1);
    QCOMPARE(spies.all.count(), 1);
    QCOMPARE(spies.removed.count(), 1);
    QTRY_COMPARE(results.fixture.manager()->currentState(), Manager::BeverageState);
    QVERIFY(!results.fixture.payment()->deliveryInProgress());
}

void TestMachineErogationResults::delayedEnds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<QStringList>("later"); // what follows the end, in order

    // A snack and a coffee-to-go cup share one expected order: prices after one second, reset
    // after three, categories after seven. The beverage has no cold selection to reset and skips
    // the middle step.
    QStringList const cold { "price", "reset cold product", "categories" };
    QTest::newRow("beverage") << "beverage" << true << QStringList { "price", "categories" };
    QTest::newRow("snack") << "snack" << false << cold;
    QTest::newRow("coffee-to-go") << "coffee-to-go" << false << cold;
    // Not served, neither snack nor coffee-to-go: only the prices are refreshed.
    QTest::newRow("deleted product") << "deleted" << false << QStringList { "price" };
}

// What the end of the last dispensing leaves for later: the prices of the attached machines after a second,
// a cold product's selection reset after three and the categories after seven.
void TestMachineErogationResults::delayedEnds()
{
    QFETCH(QString, kind);
    QFETCH(bool, removed);
    QFETCH(QStringList, later);

    // The delays of 1, 3 and 7 seconds shrink to 10, 30 and 70 ms. The factor must be set before
    // the end is emitted, as the machine starts its timers there.
    TimerScale::setFactor(0.01);
    // The two flags are combined because the rows need both managers; the check below stops the
    // test if either is missing.
    Results results(CoreEnvironment::MultiMachinesModule | CoreEnvironment::CoffeeToGoModule);
    Machine *machine = results.machine();
    MultiMachines::SlaveMachinesManager *slaves = machine->slaveMachinesManager();
    CoffeeToGoMachine::CoffeeToGoManager *coffeeToGo = machine->coffeeToGoManager();
    QVERIFY(slaves && coffeeToGo);
    slaves->setEnabled(true);
    // An active slave whose queue of price transfers shows when the machine asks for the prices.
    installSimulatedSlave(slaves, MultiMachines::BaseSlaveMachine::SecondSlaveMachine, { { 20, 1 } });
    QVERIFY(slaves->isSecondSlaveMachineActive());
    // There is no signal for a price request in this test, so the length of the slave's request
    // queue is used as evidence.
    auto const pricesQueued = [slaves] { return slaves->slaveMachineRequests()->queue().size(); };
    std::unique_ptr<Beverage> deleted;
    // A unit whose commands show whether the door was asked to open.
    TestCoffeeToGo *unit = kind == "coffee-to-go" ? attachTestCoffeeToGo(coffeeToGo, { { 3, true } }, false)
                                                  : attachTestCoffeeToGo(coffeeToGo, {}, false);
    if (kind == "beverage") {
        QVERIFY(machine->erogate(&results.fixture.beverage(), &results.fixture.recipe()));
    } else if (kind == "snack") {
        auto *snack = results.fixture.addProduct<Snack>(41, QStringLiteral("Crisps"));
        QVERIFY(snack->setPlanogramId(12));
        snack->setSlaveMachineNumber(MultiMachines::BaseSlaveMachine::FirstSlaveMachine);
        // The snack comes from the first slave, while the prices are watched on the second one
        // installed above.
        installSimulatedSlave(slaves, MultiMachines::BaseSlaveMachine::FirstSlaveMachine, { { 12, 1 } });
        QVERIFY(machine->erogate(snack, nullptr));
    } else if (kind == "coffee-to-go") {
        auto *cup = results.fixture.addProduct<CoffeeToGoProduct>(42, QStringLiteral("Cup to go"));
        cup->setPlanogramId(3);
        coffeeToGo->setEnabled(true);
        QVERIFY(machine->erogate(cup, nullptr));
    } else {
        deleted = std::make_unique<Beverage>();
        deleted->setRecipe(&results.fixture.recipe());
        QVERIFY(machine->erogate(deleted.get(), &results.fixture.recipe()));
        deleted->setRecipe(nullptr);
        deleted.reset();
    }
    // Starting the product may already have sent commands or queued requests, so both are noted
    // here and only what is added later counts.
    QStringList const coffeeToGoBefore = unit->commands;
    int const pricesBefore = pricesQueued();
    QStringList events;
    // Notes "price" once, when the queue has grown beyond its earlier length. It is called before
    // each other event is added, so the order is kept: at the reset after 30 ms the request from
    // 10 ms is already queued and lands ahead of it. A late request would appear behind and fail
    // the comparison.
    auto const pricesAsked = [&] {
        if (!events.contains("price") && pricesQueued() > pricesBefore)
            events << "price";
    };
    QObject receiver;
    connect(machine, &Machine::resetSelectedColdProduct, &receiver, [&] {
        pricesAsked();
        events << "reset cold product";
    });
    connect(machine, &Machine::categoriesDisplayedChanged, &receiver, [&] {
        pricesAsked();
        events << "categories";
    });
    Spies spies(machine);
    // Each kind of product ends through the signal of its own manager, yet the machine has to
    // answer all of them with the same done and delivery signals.
    if (kind == "snack")
        emit slaves->erogationDone();
    else if (kind == "coffee-to-go")
        emit coffeeToGo->erogationDone();
    else
        emit results.dispenser()->erogationDone();
    QCOMPARE(spies.done.count(), 1);
    QCOMPARE(spies.delivery.count(), 1);
    QCOMPARE(spies.removed.count(), removed ? 1 : 0);
    // The coffee-to-go door opens at once; nothing else is due yet.
    QStringList const opened = unit->commands.mid(coffeeToGoBefore.size());
    QCOMPARE(opened,
        kind == "coffee-to-go"
            ? QStringList { QStringLiteral("openDoorCoffeeToGoModule %1").arg(coffeeToGo->openDoorTime()) }
            : QStringList());
    // Directly after the end the queue must not have grown and neither of the two signals may have
    // come, which shows that the reactions are really delayed.
    pricesAsked();
    QVERIFY(events.isEmpty());

    // Started after the machine's own, a longer timer fires after all of them.
    bool over = false;
    // 8000 becomes 80 ms, just past the last reaction at 70 ms. Waiting for this timer also
    // catches events that should not come, such as a category change for the deleted product.
    QTimer::singleShot(TimerScale::scaled(8000), &receiver, [&over] { over = true; });
    QTRY_VERIFY(over);
    // For the deleted product no signal follows that would look at the queue, so the price request
    // is noticed only here.
    pricesAsked();
    QCOMPARE(events, later);
}

// The timers and waiting checks need an event loop but no window, so a main without GUI is enough.
// The moc file is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
QTEST_GUILESS_MAIN(TestMachineErogationResults)
#include "tst_machineerogationresults.moc"
