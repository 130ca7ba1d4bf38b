/*
 * Drives the counters of a Machine and checks that getters, signals, log lines and the rows in its
 * SQLite file agree after a change. Tests of a single counter build a Counters fixture and call
 * the setters directly; tests that need a recipe and a selected product build a SelectionFixture
 * and let updateNumberOfSelectionsDone work out what to count. Settings the machine needs while it
 * is being built go in before construction, whereas gHardwareEnv is shared state adjusted
 * afterwards. The current configuration can be replaced by null in the middle of a test, which is
 * how the refusals without a configuration are reached.
 */
#include "BoardBench.h"
#include "DodivevavLink.h"
#include "LoadedGroupFixture.h"
#include "LogCatcher.h"
#include "PhysicalMachineBuilder.h"
#include "RawFile.h"
#include "RecipeFixture.h"
#include "RecordingOutputController.h"
#include "SelectionFixture.h"
#include "TestClock.h"
#include "TestErogationProtocol.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "LogLevel.h"
#include "Path.h"
#include "TimerScale.h"
#include "canbus/CanZt.h"
#include "configuration/CleaningSettings.h"
#include "configuration/Configuration.h"
#include "configuration/EspressoSettings.h"
#include "configuration/InactivityCleaning.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "dodivevav/DodivevavProtocol.h"
#include "envvar/EnvVars.h"
#include "erogation/ErogationManager.h"
#include "machine/CleaningWarningTimer.h"
#include "machine/Machine.h"
#include "machine/SelfLearningEnergySavingManager.h"
#include "machine/WarningCleaning.h"
#include "product/Beverage.h"
#include "product/Promotion.h"
#include "recipes/Canister.h"
#include "recipes/EspressoIngredient.h"
#include "recipes/EspressoPreparationStep.h"
#include "recipes/PowderLevel.h"
#include "recipes/Recipe.h"
#include "recipes/TeapreparationStep.h"
#include "userselection/UserSelectionManager.h"

#include <QDataStream>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using F = FailureCommonList;
using zttools::envvar::EnvVars::EncryptedMachine;

namespace {

// A machine on the factory configuration with its database open in the machine folder; the model's hardware
// settings adjusted before the environment is built.
class Counters
{
public:
    // The callback travels inside the options and so takes effect while the environment is being
    // built; changing the settings after construction is a different case. An empty callback
    // leaves the test settings as they are.
    explicit Counters(std::function<void(TestCoreSettings &)> prepare = {},
        HardwareEnvironment::MachineModel model = HardwareEnvironment::NewFenzo)
    {
        LoadedGroupFixture::Options options;
        options.core.coreModules = CoreEnvironment::MachineModule;
        options.core.model = model;
        options.prepareSettings = std::move(prepare);
        group = std::make_unique<LoadedGroupFixture>(options);
        // The folder is removed before it is created again, so the open below starts on a new file
        // and rows of an earlier test cannot satisfy a query. Without the mkpath there would be no
        // folder for CreateIfMissing to create the file in.
        QDir(path->machineDatabasePath()).removeRecursively();
        QDir().mkpath(path->machineDatabasePath());
        file = path->machineDatabasePath() + QStringLiteral("machine.sqlite");
        // The result is kept instead of checked, because a failed QVERIFY in a constructor would
        // only leave the constructor and the test would run on. Tests that read rows check the
        // flag first.
        opened = machine()->machineDatabase()->open(file, AbstractDatabase::CreateIfMissing);
        group->makeCurrent(group->configuration());
        // With this setting off, increaseSolidWasteCount leaves the count alone, so the fixture
        // switches it on and the "no solid waste" case switches it off again. It is set on the
        // global environment, hence after the group has been built.
        gHardwareEnv->hardwareSettingsNonConst()->setHasSolidWaste(true);
    }

    Machine *machine() const { return group->environment()->machine(); }
    Configuration *configuration() const { return group->configuration(); }
    MachineSettings *settings() const { return configuration()->machineSettings(); }
    // Queries the file by its path instead of asking the machine, so a test sees what was really
    // written and not a value held in memory. The empty second argument is the list of statements
    // to run before the select; refusedCounterStore uses that list to install triggers.
    QStringList rows(QString const &select) const { return runOnFile(file, {}, select); }

    // Owns the environment, so the pointers returned by machine(), configuration() and settings()
    // are valid only as long as the fixture lives.
    std::unique_ptr<LoadedGroupFixture> group;
    QString file;
    bool opened = false;
};

std::function<void(TestCoreSettings &)> inGrams(bool grams)
{
    // The flag is captured by value because the callable runs later, inside the fixture's
    // constructor, when the parameter of this function is already gone.
    return [grams](TestCoreSettings &settings) { settings.m_solidWasteCountInGrams = grams; };
}

} // namespace

class TestMachineCounters : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test function, so the flag is already off when the
    // first machine is built.
    void initTestCase() { EncryptedMachine.set(false); }
    void percentOfSolidWaste_data();
    void percentOfSolidWaste();
    void solidWasteThresholds();
    void increaseSolidWaste_data();
    void increaseSolidWaste();
    void smartResetClearedAtZero();
    void capacityChanges();
    void dispensingCounter();
    void customerEditionCounter();
    void teaBrewerCounter();
    void selectionsCounted_data();
    void selectionsCounted();
    void promotionCounted_data();
    void promotionCounted();
    void selectionsForWarningsAndSelfLearning_data();
    void selectionsForWarningsAndSelfLearning();
    void mechanicalCounter_data();
    void mechanicalCounter();
    void canisters();
    void refusedCounterStore_data();
    void refusedCounterStore();
    void evadtsClears();
};

// In grams the capacity setting counts in units of ten grams: a setting of 100 is full at 1000, so
// 250 gives 25 percent. In cycles the setting is used as it stands.
void TestMachineCounters::percentOfSolidWaste_data()
{
    QTest::addColumn<bool>("grams");
    QTest::addColumn<int>("full");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("percent");
    // 1500 of 1000 grams would be 150 percent; the result is capped at 100.
    QTest::newRow("grams, over the capacity") << true << 100 << 1500 << 100;
    QTest::newRow("grams, a quarter") << true << 100 << 250 << 25;
    QTest::newRow("grams, at the capacity") << true << 100 << 1000 << 100;
    // 10 * 100 / 30 is 33.3, and the fraction is dropped.
    QTest::newRow("cycles, rounded down") << false << 30 << 10 << 33;
    QTest::newRow("cycles, over") << false << 30 << 31 << 100;
    // A capacity of 0 means there is nothing to measure against: the expected result is 0 percent,
    // not a division by zero.
    QTest::newRow("not counted") << false << 0 << 10 << 0;
}

void TestMachineCounters::percentOfSolidWaste()
{
    QFETCH(bool, grams);
    QFETCH(int, full);
    QFETCH(int, count);
    // The unit is a setting handed over at construction, so each row needs a fixture of its own.
    Counters fixture(inGrams(grams));
    fixture.settings()->setWasteBucketWarning(0);
    fixture.settings()->setWasteBucketFull(full);
    fixture.machine()->setSolidWasteCount(count);
    // QTEST compares with the column of the current row, which is why "percent" is not fetched
    // above.
    QTEST(fixture.machine()->percentOfSolidWaste(), "percent");
}

// Warning and full flags follow the thresholds; full raises the failure and its event line; the count is
// stored.
void TestMachineCounters::solidWasteThresholds()
{
    Counters fixture(inGrams(true));
    QVERIFY(fixture.opened);
    Machine *machine = fixture.machine();
    // In grams these settings mean 500 for full and 400 for the warning, which is where the counts
    // used below come from.
    fixture.settings()->setWasteBucketFull(50);
    fixture.settings()->setWasteBucketWarning(40);
    // The spies are created after the thresholds are set, so signals caused by the setup are not
    // counted.
    QSignalSpy full(machine, &Machine::isSolidWasteFullChanged);
    QSignalSpy percent(machine, &Machine::percentOfSolidWasteChanged);
    LogCatcher log;
    // 399, 400 and 500 sit just below and exactly on the limits. They show that both limits are
    // inclusive: 400 already warns and 500 is already full.
    machine->setSolidWasteCount(399);
    QVERIFY(!machine->isSolidWasteWarning());
    machine->setSolidWasteCount(400);
    QVERIFY(machine->isSolidWasteWarning());
    QVERIFY(!machine->isSolidWasteFull());
    machine->setSolidWasteCount(500);
    QVERIFY(machine->isSolidWasteFull());
    // Three counts were set but the full flag flipped once, so its signal came once. The
    // percentage moved each time, from 79 to 80 to 100, and was announced three times.
    QCOMPARE(full.count(), 1);
    QCOMPARE(percent.count(), 3);
    QVERIFY(machine->isFailureActive(F::FailureWasteSolidFull));
    QCOMPARE(log.count("Solid waste is Full", LogLevel::Event), 1);
    QCOMPARE(fixture.rows("SELECT Waste_Count FROM Solid_Waste_Level"), QStringList { "500" });
    // Emptying has to undo everything that reaching the limit caused: both flags, the active
    // failure and the stored row.
    machine->setSolidWasteCount(0);
    QVERIFY(!machine->isSolidWasteFull());
    QVERIFY(!machine->isSolidWasteWarning());
    QVERIFY(!machine->isFailureActive(F::FailureWasteSolidFull));
    QCOMPARE(fixture.rows("SELECT Waste_Count FROM Solid_Waste_Level"), QStringList { "0" });
}

void TestMachineCounters::increaseSolidWaste_data()
{
    QTest::addColumn<bool>("hasSolidWaste");
    QTest::addColumn<int>("full");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("line");
    QTest::newRow("counted") << true << 100 << 12 << "";
    // The count stays at 5 and the reason is logged, whereas the row without solid waste stays at
    // 5 silently. The first row adds up to 5 + 7 = 12.
    QTest::newRow("capacity 0") << true << 0 << 5 << "Solid waste count is not used";
    QTest::newRow("no solid waste") << false << 100 << 5 << "";
}

void TestMachineCounters::increaseSolidWaste()
{
    QFETCH(bool, hasSolidWaste);
    QFETCH(int, full);
    QFETCH(QString, line);
    Counters fixture;
    Machine *machine = fixture.machine();
    fixture.settings()->setWasteBucketFull(full);
    machine->setSolidWasteCount(5);
    // Changed only after the starting count of 5 is in place, so the setting can affect nothing
    // but the increase under test.
    gHardwareEnv->hardwareSettingsNonConst()->setHasSolidWaste(hasSolidWaste);
    LogCatcher log;
    machine->increaseSolidWasteCount(7);
    QTEST(machine->solidWasteCount(), "count");
    if (!line.isEmpty())
        QVERIFY(log.contains(line, LogLevel::Info));
    // Without a current configuration there is no capacity to look up, so the increase is expected
    // to report an error.
    fixture.group->makeCurrent(nullptr);
    machine->increaseSolidWasteCount(7);
    QVERIFY(log.contains("Configuration is null", LogLevel::Error));
}

void TestMachineCounters::smartResetClearedAtZero()
{
    Counters fixture;
    Machine *machine = fixture.machine();
    QCOMPARE(machine->solidWasteCount(), 0);
    // Set before the spy exists, so the single signal expected below can only be the clearing.
    machine->setSolidWasteSmartResetActive(true);
    QSignalSpy spy(machine, &Machine::solidWasteSmartResetActiveChanged);
    // The count is 0 already. Storing 0 again must still clear the smart reset, so a shortcut for
    // unchanged values must not skip that step.
    machine->setSolidWasteCount(0);
    QVERIFY(!machine->solidWasteSmartResetActive());
    QCOMPARE(spy.count(), 1);
}

// A capacity of 0 restarts the count; another capacity re-evaluates the flags.
void TestMachineCounters::capacityChanges()
{
    Counters fixture;
    Machine *machine = fixture.machine();
    fixture.settings()->setWasteBucketWarning(20);
    fixture.settings()->setWasteBucketFull(30);
    // No unit is passed to this fixture, and the limits behave as cycles: 25 is above the warning
    // at 20 and below full at 30.
    machine->setSolidWasteCount(25);
    QVERIFY(!machine->isSolidWasteFull());
    QSignalSpy percent(machine, &Machine::percentOfSolidWasteChanged);
    // The count stays at 25; lowering the capacity from 30 to 25 is enough to make it full. The
    // flags therefore have to be worked out again when the setting changes and not just when the
    // count does.
    fixture.settings()->setWasteBucketFull(25);
    // At least one signal is asked for, not an exact number, so the test does not depend on how
    // often the percentage is announced for one change of capacity.
    QVERIFY(percent.count() >= 1);
    QVERIFY(machine->isSolidWasteFull());
    fixture.settings()->setWasteBucketFull(0);
    QCOMPARE(machine->solidWasteCount(), 0);
    QVERIFY(!machine->isSolidWasteFull());
}

// The dispensing count announces only a change; the totals are the statistics' own.
void TestMachineCounters::dispensingCounter()
{
    Counters fixture;
    QVERIFY(fixture.opened);
    Machine *machine = fixture.machine();
    QSignalSpy count(machine, &Machine::erogationsCountChanged);
    machine->setErogationCount(12);
    // The repeated value must stay silent, which is why one signal is expected for two calls.
    machine->setErogationCount(12);
    QCOMPARE(count.count(), 1);
    QCOMPARE(machine->erogationCount(), 12);
    // This counter is written by an explicit save, unlike the solid waste count, whose setter
    // stores the row itself.
    QVERIFY(machine->saveGeneralInformation());
    QCOMPARE(fixture.rows("SELECT beverages_erogation_count FROM Machine_Status"), QStringList { "12" });

    // The totals are counted from the configuration's beverages: none without one.
    QCOMPARE(machine->totalErogationCount(), 0);
    QCOMPARE(machine->maxErogationCount(), 0);
    QSignalSpy max(machine, &Machine::maxErogationCountChanged);
    // The notification is sent on request even though the maximum is still 0; it does not depend
    // on a changed value.
    machine->notifyMaxErogationCountChanged();
    QCOMPARE(max.count(), 1);
}

void TestMachineCounters::customerEditionCounter()
{
    Counters fixture;
    QVERIFY(fixture.opened);
    Machine *machine = fixture.machine();
    QSignalSpy spy(machine, &Machine::tossaniErogationsCountChanged);
    machine->setTossaniErogationCount(3);
    machine->setTossaniErogationCount(3);
    QCOMPARE(spy.count(), 1);
    // No save call comes before this query: the setter has already written the row, and the
    // repeated 3 has not added a second one.
    QCOMPARE(fixture.rows("SELECT tossani_selections_count FROM tossani_table"), QStringList { "3" });
    machine->setTossaniErogationCount(0);
    // Loads the counter from the database after the reset, so a row still holding 3 would bring
    // the old value back and fail the comparison.
    QVERIFY(machine->loadTossaniCounterLevel());
    QCOMPARE(machine->tossaniErogationCount(), 0);
}

// The tea brewer's uses count only with a configuration.
void TestMachineCounters::teaBrewerCounter()
{
    Counters fixture;
    Machine *machine = fixture.machine();
    machine->setTeaBrewerCount(41);
    // 41 + 1 gives 42. The second increase, made without a configuration, must leave it there.
    machine->increaseTeaBrewerCount();
    QCOMPARE(machine->teaBrewerCount(), 42);
    fixture.group->makeCurrent(nullptr);
    machine->increaseTeaBrewerCount();
    QCOMPARE(machine->teaBrewerCount(), 42);
}

void TestMachineCounters::selectionsCounted_data()
{
    QTest::addColumn<bool>("espresso");
    QTest::addColumn<bool>("tossani");
    QTest::addColumn<bool>("grams");
    QTest::addColumn<int>("brewer");
    QTest::addColumn<int>("waste");
    QTest::addColumn<int>("tossaniCount");
    // The last three columns are expected results or choose the expected one: "brewer" is cast to
    // the brewer type, "waste" is the solid waste after one drink and "tossaniCount" the
    // customer-edition counter.
    QTest::newRow("no espresso step") << false << false << true << 0 << 0 << 0;
    QTest::newRow("cycles") << true << false << false << 0 << 1 << 0;
    // The small brewer's waste comes from the canister's calibration of 120, so 120 / 10 = 12. The
    // big brewer takes the ingredient's dose of 90 instead, and without a brewer no grams are
    // added.
    QTest::newRow("grams, small brewer: calibration / 10") << true << false << true << 0 << 12 << 0;
    QTest::newRow("grams, big brewer: the dose") << true << false << true << 1 << 90 << 0;
    QTest::newRow("grams, no brewer") << true << false << true << 2 << 0 << 0;
    QTest::newRow("customer-edition step") << true << true << false << 0 << 1 << 1;
}

// The dispensed beverage's recipe decides the waste and the customer-edition counter.
void TestMachineCounters::selectionsCounted()
{
    QFETCH(bool, espresso);
    QFETCH(bool, tossani);
    QFETCH(bool, grams);
    QFETCH(int, brewer);
    auto settings = std::make_unique<TestCoreSettings>();
    settings->m_solidWasteCountInGrams = grams;
    SelectionFixture fixture(0, std::move(settings));
    Machine *machine = fixture.machine();
    gHardwareEnv->hardwareSettingsNonConst()->setHasSolidWaste(true);
    // The capacity must not be 0, or the waste would not be counted at all; 1000 is also far above
    // what one drink adds in any row.
    fixture.configuration()->machineSettings()->setWasteBucketFull(1000);
    fixture.configuration()->espressoSettings()->setEspressoBrewerType(
        static_cast<EspressoSettings::EspressoBrewerType>(brewer));
    // The test keeps ownership and the ingredient receives a raw pointer, so the canister has to
    // stay alive until the drink has been counted.
    std::unique_ptr<Canister> canister = makeTestCanister(Canister::EspressoCanister, InputsOutputs::NoInput, 120);
    EspressoPreparationStep *step = nullptr;
    if (espresso) {
        step = new EspressoPreparationStep(tossani ? AbstractPreparationStep::EspressoTossaniPreparation
                                                   : AbstractPreparationStep::EspressoPreparation);
        step->setWater(30, 10);
        auto *ingredient = new EspressoIngredient(Canister::EspressoCanister, 90);
        ingredient->setCanister(canister.get());
        step->addIngredient(ingredient);
    }
    fixture.manager()->setSelectedProduct(&fixture.beverage());
    QCOMPARE(fixture.manager()->selectedBeverage(), &fixture.beverage());
    if (espresso) {
        QVERIFY(fixture.recipe().addPreparationStep(step, nullptr, true));
        // An unsaved recipe counts as valid: the espresso step needs no brewer of this machine.
        fixture.recipe().setDbId(-1);
    }
    QCOMPARE(fixture.beverage().recipe(), &fixture.recipe());
    QCOMPARE(fixture.recipe().containsEspressoStep(), espresso);
    LogCatcher log;
    machine->updateNumberOfSelectionsDone();
    // Checked before the counts, because a recipe that was not found would also leave them at 0
    // and let the rows that expect 0 pass for the wrong reason. The caught log is printed on
    // failure.
    QVERIFY2(!log.contains("recipe is null"), qPrintable(log.messages().join('\n')));
    QCOMPARE(machine->lastCountedHasEspresso(), espresso);
    QCOMPARE(machine->lastCountedHasTossaniEspresso(), tossani);
    QTEST(machine->solidWasteCount(), "waste");
    QTEST(machine->tossaniErogationCount(), "tossaniCount");
}

void TestMachineCounters::promotionCounted_data()
{
    QTest::addColumn<bool>("dispensing");
    QTest::addColumn<int>("waste");
    QTest::addColumn<int>("tossaniCount");
    // Both rows use the same espresso recipe, so the difference between 1 and 0 comes from the
    // dispensing state alone.
    QTest::newRow("while its products are dispensed") << true << 1 << 1;
    QTest::newRow("selected only") << false << 0 << 0;
}

// A promotion counts its first beverage while its products are being dispensed.
void TestMachineCounters::promotionCounted()
{
    QFETCH(bool, dispensing);
    SelectionFixture fixture;
    Machine *machine = fixture.machine();
    gHardwareEnv->hardwareSettingsNonConst()->setHasSolidWaste(true);
    fixture.configuration()->machineSettings()->setWasteBucketFull(1000);
    std::unique_ptr<Canister> canister = makeTestCanister(Canister::EspressoCanister, InputsOutputs::NoInput, 120);
    auto *step = new EspressoPreparationStep(AbstractPreparationStep::EspressoTossaniPreparation);
    step->setWater(30, 10);
    auto *ingredient = new EspressoIngredient(Canister::EspressoCanister, 90);
    ingredient->setCanister(canister.get());
    step->addIngredient(ingredient);
    QVERIFY(fixture.recipe().addPreparationStep(step, nullptr, true));
    fixture.recipe().setDbId(-1);
    Beverage &beverage = fixture.beverage();
    auto *promotion = fixture.addProduct<Promotion>(23, QStringLiteral("Duo"));
    promotion->setFirstProductType(Product::BeverageType);
    // Both halves of the promotion are the same beverage. The expected waste of 1, not 2, shows
    // that one call counts one drink and not the whole promotion.
    promotion->setFirstProductId(beverage.dbId());
    promotion->setSecondProductType(Product::BeverageType);
    promotion->setSecondProductId(beverage.dbId());
    UserSelectionManager *manager = fixture.manager();
    manager->setSelectedProduct(promotion);
    // Polls through the event loop until the promotion is selected; the plain comparison after it
    // relies on that having happened.
    QTRY_COMPARE(manager->selectedPromotion(), promotion);
    QCOMPARE(manager->selectedBeverageInPromotion(), &beverage);
    if (dispensing) {
        // The step's canister is none of the machine's; availability is not what is counted here.
        beverage.setIsAvailable(true);
        // Fills the list of products still to be dispensed. The check that multiple dispensing is
        // not done confirms the state in which the promotion is counted; the other row skips this
        // and counts nothing.
        manager->fillProductsList(promotion);
        QVERIFY(!manager->multipleDispensingDone());
    }
    LogCatcher log;
    machine->updateNumberOfSelectionsDone();
    QVERIFY2(!log.contains("recipe is null"), qPrintable(log.messages().join('\n')));
    QCOMPARE(machine->lastCountedHasEspresso(), dispensing);
    QTEST(machine->solidWasteCount(), "waste");
    QTEST(machine->tossaniErogationCount(), "tossaniCount");
}

void TestMachineCounters::selectionsForWarningsAndSelfLearning_data()
{
    using C = CleaningSettings;
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QList<int>>("counted");
    QTest::addColumn<int>("learned");
    QTest::addColumn<QString>("inactivity"); // the inactivity timer restarted
    // The recipe contains an espresso step but is not selected, so just the two whole-machine
    // warnings count. RinsingSyrup is in no row's list: its timer exists and must stay at 0.
    QTest::newRow("nothing selected") << false << "espresso"
                                      << QList<int> { C::RinsingCompleteMachine, C::RinsingMulticup } << 0 << "";
    QTest::newRow("no espresso step") << true << "" << QList<int> { C::RinsingCompleteMachine, C::RinsingMulticup } << 1
                                      << "";
    QTest::newRow("espresso") << true << "espresso"
                              << QList<int> { C::RinsingCompleteMachine, C::RinsingBrewerWithTablet,
                                     C::RinsingMulticup }
                              << 1 << "brewer";
    QTest::newRow("tea brewer") << true << "tea"
                                << QList<int> { C::RinsingCompleteMachine, C::RinsingTeaBrewer, C::RinsingTeaUmount,
                                       C::RinsingMulticup }
                                << 1 << "tea";
}

// Every end of dispensing counts for the whole-machine warnings; the brewer and tea-brewer warnings count when
// the beverage used them. A counted beverage also counts in the self-learning hour, in the database too.
void TestMachineCounters::selectionsForWarningsAndSelfLearning()
{
    using C = CleaningSettings;
    QFETCH(bool, selected);
    QFETCH(QString, step);
    QFETCH(QList<int>, counted);
    QFETCH(int, learned);
    QFETCH(QString, inactivity);
    // Holds the time at 10:30, so the slot looked up before counting and the slot counted into are
    // the same. With a running clock the hour could change between the two.
    TestClock clock(QDateTime(QDate(2024, 3, 5), QTime(10, 30)));
    auto settings = std::make_unique<TestCoreSettings>();
    settings->m_hasRinsingWithTablet = true;
    SelectionFixture fixture(0, std::move(settings));
    Machine *machine = fixture.machine();
    QTemporaryDir dir;
    QVERIFY(machine->machineDatabase()->open(dir.filePath("machine"), AbstractDatabase::CreateIfMissing));
    // The path is asked from the open database instead of being rebuilt from the name given to
    // open, so the queries below reach the file actually in use.
    QString const file = machine->machineDatabase()->fileInfoConst().absoluteFilePath();
    PhysicalMachine *physical = fixture.configuration()->physicalMachine();
    physical->setHasBrewer1(true);
    physical->setHasTeaBrewer(true);
    physical->setHasMulticup(true);
    physical->setHasSyrupMode(PhysicalMachine::SyrupMode(1));
    CleaningSettings *cleaning = fixture.configuration()->cleaningSettings();
    // Removes the warnings already in the configuration; the later check expects exactly one timer
    // for each module added here.
    cleaning->clearWarning();
    // The order matters: the expected database rows are built in this order and compared with a
    // query sorted by module type, so the list has to stay in ascending order of the enum values.
    QList<int> const modules { C::RinsingCompleteMachine, C::RinsingBrewerWithTablet, C::RinsingTeaBrewer,
        C::RinsingTeaUmount, C::RinsingSyrup, C::RinsingMulticup };
    for (int module : modules) {
        auto *warning = new WarningCleaning(cleaning);
        warning->setModule(C::RinsingType(module));
        warning->setDeltaTime(100);
        warning->setEnable(true);
        cleaning->addWarning(warning);
    }
    // Builds the timers from the warnings just added. The size check matters because the results
    // go into a map, where two timers of the same type would be merged unnoticed.
    machine->updateCleaningWarningTimers(0);
    QCOMPARE(machine->cleaningWarningTimerList().size(), modules.size());
    QList<InactivityCleaning *> inactivities;
    // The inactivity rule for the brewer is tied to RinsingBrewer, while its warning above uses
    // RinsingBrewerWithTablet. Different minutes, 30 and 45, make it possible to tell which rule a
    // timer was started with.
    for (auto [module, minutes] : { std::pair { C::RinsingBrewer, 30 }, std::pair { C::RinsingTeaBrewer, 45 } }) {
        auto *rule = new InactivityCleaning;
        rule->setModule(module);
        rule->setTime(minutes);
        inactivities.append(rule);
    }
    QVERIFY(cleaning->setInactivityCleaning(inactivities));

    std::unique_ptr<Canister> canister = makeTestCanister(Canister::EspressoCanister, InputsOutputs::NoInput, 120);
    if (step == "espresso") {
        auto *espresso = new EspressoPreparationStep(AbstractPreparationStep::EspressoPreparation);
        espresso->setWater(30, 10);
        auto *ingredient = new EspressoIngredient(Canister::EspressoCanister, 90);
        ingredient->setCanister(canister.get());
        espresso->addIngredient(ingredient);
        QVERIFY(fixture.recipe().addPreparationStep(espresso, nullptr, true));
    } else if (step == "tea") {
        auto *tea = new TeapreparationStep(physical->pump(InputsOutputs::TeaBrewerPump));
        tea->setinfusionTime(45);
        QVERIFY(fixture.recipe().addPreparationStep(tea, nullptr, true));
    }
    // An unsaved recipe counts as valid.
    fixture.recipe().setDbId(-1);
    if (selected)
        fixture.manager()->setSelectedProduct(&fixture.beverage());
    int const slot = SelfLearningEnergySavingManager::selfLearningEnergySavingIndex();
    // The stored value is read first and the result compared as before + learned, so the test does
    // not need the slot to start at 0.
    int const before = machine->selfLearningEnergySavingTable().value(slot);

    LogCatcher log;
    machine->updateNumberOfSelectionsDone();
    QVERIFY2(!log.contains("recipe is null"), qPrintable(log.messages().join('\n')));
    // All modules are expected, including those at 0, so a warning that counts when it should not
    // fails the comparison too. For an espresso that gives three modules at 1 and three at 0.
    QMap<int, int> expected;
    for (int module : modules)
        expected.insert(module, counted.contains(module) ? 1 : 0);
    QMap<int, int> done;
    for (CleaningWarningTimer const *timer : machine->cleaningWarningTimerList())
        done.insert(timer->cleaningType(), timer->numberOfErogations());
    QCOMPARE(done, expected);
    // Each row is expected as the two selected columns joined by a bar, such as the module number
    // followed by "|1" for a counted module.
    QStringList stored;
    for (int module : modules)
        stored.append(QStringLiteral("%1|%2").arg(module).arg(expected.value(module)));
    QCOMPARE(runOnFile(file, {},
                 "SELECT cleaning_module_type, erogation_done FROM Cleaning_Warning ORDER BY cleaning_module_type"),
        stored);
    // Both timers are checked in every row, so an espresso that also started the tea brewer's
    // timer would be caught.
    QCOMPARE(machine->inactivityBrewerCleaningTimer()->isActive(), inactivity == "brewer");
    QCOMPARE(machine->inactivityTeaBrewerCleaningTimer()->isActive(), inactivity == "tea");
    // The rule is given in minutes and the timer runs in milliseconds: 30 * 60000 = 1800000 for
    // the brewer and 45 * 60000 = 2700000 for the tea brewer.
    if (inactivity == "brewer")
        QCOMPARE(machine->inactivityBrewerCleaningTimer()->interval(), 30 * 60000);
    if (inactivity == "tea")
        QCOMPARE(machine->inactivityTeaBrewerCleaningTimer()->interval(), 45 * 60000);
    QVERIFY(machine->inactivityBrewerCleaningTimer()->isSingleShot());
    QCOMPARE(machine->selfLearningEnergySavingTable().value(slot), before + learned);
    // Slots count from 0 and the table's ids from 1, so slot 10 is stored under id 11.
    QCOMPARE(runOnFile(file, {},
                 QStringLiteral("SELECT number_of_beverages_sold FROM Self_Learning_Energy_Saving WHERE "
                                "id_self_learning_energy_saving = %1")
                     .arg(slot + 1)),
        QStringList { QString::number(before + learned) });
}

void TestMachineCounters::mechanicalCounter_data()
{
    QTest::addColumn<bool>("onBoard");
    QTest::addColumn<bool>("tamber");
    QTest::newRow("actuator board") << true << false;
    QTest::newRow("device output") << false << false;
    QTest::newRow("Tamber output") << false << true;
}

// One pulse per drink: on, then off after the configured duration.
void TestMachineCounters::mechanicalCounter()
{
    QFETCH(bool, onBoard);
    QFETCH(bool, tamber);
    constexpr int SetParameter = 3;
    BoardBench bench(CanZt::Address::actuatorBoardNewFenzo(0));
    // Declared before the fixture because the factory below captures it by reference and fills it
    // in; it therefore outlives the environment that holds the factory.
    RecordingOutputController *controller = nullptr;
    Counters fixture(
        [&](TestCoreSettings &settings) {
            settings.m_isMechanicalBeverageCounterOnAB = onBoard;
            settings.m_mechanicalBeverageCounterDuration = 200;
            // The assignment hands the new controller to the caller and keeps a raw pointer for
            // the test, which can then read the recorded switches.
            settings.controllerFactory = [&controller] { return controller = new RecordingOutputController({}); };
            settings.erogationProtocolFactory = [] { return new TestErogationProtocol; };
        },
        tamber ? HardwareEnvironment::Tamber : HardwareEnvironment::NewFenzo);
    Machine *machine = fixture.machine();
    machine->erogationManager()->setActuatorBoardConfigured(true);
    // The Tamber's counter is an output of its Dodivevav board.
    std::unique_ptr<DodivevavLink> link;
    if (tamber) {
        link = std::make_unique<DodivevavLink>(fixture.group->environment());
        QVERIFY(link->connected());
        fixture.group->environment()->setPlatform(HardwareEnvironment::PlatformBoard);
    }
    // Lets traffic from the start-up settle before the board's record is cleared. Switches already
    // made by the controller are not cleared but counted, and subtracted later.
    QTest::qWait(50);
    bench.board().clear();
    int const switchesBefore = controller ? controller->switches().size() : 0;
    QElapsedTimer clock;
    // Started before the call, so the elapsed time at the end covers the whole pulse.
    clock.start();
    machine->increaseMechanicalDeliveredDrinksCounter();
    if (tamber) {
        // Output 10 of the board, set and then cleared; no device of the controller moves.
        constexpr quint32 Counter = 1u << 10;
        // Decodes each output command into its two 32-bit words: the mask names the outputs to
        // change and the value gives their new state. Setting output 10 reads as { 1024, 1024 },
        // clearing it as { 1024, 0 }.
        auto outputFrames = [&link] {
            QList<QPair<quint32, quint32>> made;
            for (FakeDodivevavBoard::ReceivedFrame const &frame :
                link->board.frames(DodivevavProtocol::CommandDigitalOutputSet)) {
                QDataStream stream(frame.data);
                quint32 mask = 0;
                quint32 value = 0;
                stream >> mask >> value;
                made.append({ mask, value });
            }
            return made;
        };
        // The list is decoded again on each attempt until both frames have arrived. The exact
        // comparison also rejects a third frame or a wrong order.
        QTRY_COMPARE(outputFrames(), (QList<QPair<quint32, quint32>> { { Counter, Counter }, { Counter, 0u } }));
        QCOMPARE(link->board.outputs() & Counter, 0u);
        // The controller must not have moved anything, or the drink would be counted on two
        // outputs.
        QCOMPARE(controller->switches().size(), switchesBefore);
    } else if (onBoard) {
        // The board gets the same variable written twice, first 1 and then 0. Earlier words do not
        // disturb the comparison because the record was cleared above.
        QTRY_COMPARE(bench.wordsSent(SetParameter),
            (QList<QList<int>> { { int(VirtualDB::VdbMechanicalDrinksCounter), 1 },
                { int(VirtualDB::VdbMechanicalDrinksCounter), 0 } }));
    } else {
        QVERIFY(controller);
        // Waits for two switches beyond those made at start-up; mid() then drops the earlier ones,
        // so index 0 is the start of the pulse and index 1 its end.
        QTRY_COMPARE(controller->switches().size() - switchesBefore, 2);
        QList<RecordingOutputController::Switch> const switches = controller->switches().mid(switchesBefore);
        QCOMPARE(switches.at(0).output, int(HardwareEnvironment::OutputMechanicalCounter));
        QCOMPARE(switches.at(0).on, true);
        QCOMPARE(switches.at(1).on, false);
    }
    // Each branch has already waited for the switch-off, so the elapsed time cannot be shorter
    // than the pulse. The configured 200 ms is scaled like the timers, and 5 ms are allowed for
    // timer inaccuracy.
    QVERIFY(clock.elapsed() >= TimerScale::scaled(200) - 5);
}

void TestMachineCounters::canisters()
{
    Counters fixture;
    QVERIFY(fixture.opened);
    Machine *machine = fixture.machine();
    PhysicalMachine *physical = fixture.configuration()->physicalMachine();
    // The pump comes first because both canisters added below refer to it.
    QVERIFY(physicalmachinebuilder::addPump(physical, InputsOutputs::Instant1Pump));
    QVERIFY(physicalmachinebuilder::addCanister(
        physical, InputsOutputs::IOSyrup1Output, InputsOutputs::Instant1Pump, Canister::SyrupGeneric1Canister));
    QVERIFY(physicalmachinebuilder::addCanister(
        physical, InputsOutputs::IOSyrup2Output, InputsOutputs::Instant1Pump, Canister::SyrupGeneric2Canister));
    QList<Canister *> const canisters = physical->canistersByLogicalId();
    QVERIFY(!canisters.isEmpty());
    QSignalSpy telemetry(machine, &Machine::notifyTelemetryEvent);
    LogCatcher log;
    QVERIFY(machine->emptyAllCanister());
    for (Canister *canister : canisters)
        QCOMPARE(canister->threshold()->currentGrams(), 0);
    QVERIFY(log.contains("Empty All Canisters", LogLevel::Event));
    // Emptying sends no telemetry; the two events expected later therefore belong to the filling
    // alone. They carry the same code and differ in the flag, first true and then false.
    QVERIFY(telemetry.isEmpty());
    QVERIFY(machine->fillAllCanister());
    QVERIFY(log.contains("Fill All Canisters", LogLevel::Event));
    QCOMPARE(telemetry.count(), 2);
    QCOMPARE(telemetry.at(0), (QVariantList { "OA1B", true, QString(), QString() }));
    QCOMPARE(telemetry.at(1), (QVariantList { "OA1B", false, QString(), QString() }));
    // A saved level is read back per canister and for the configuration.
    Canister *first = canisters.first();
    int const full = first->threshold()->currentGrams();
    QVERIFY(machine->saveCanisterLevel(first));
    // Clearing the level in memory after saving it means only the load can bring the old value
    // back.
    first->threshold()->setCurrentGrams(0);
    QVERIFY(machine->loadCanistersLevel(first));
    QCOMPARE(first->threshold()->currentGrams(), full);
    QVERIFY(machine->loadCanistersLevel(true));

    // Without a configuration there are no canisters to work on, so each of the three calls has to
    // report failure instead of succeeding on nothing.
    fixture.group->makeCurrent(nullptr);
    QVERIFY(!machine->fillAllCanister());
    QVERIFY(!machine->emptyAllCanister());
    QVERIFY(!machine->loadCanistersLevel(false));
}

void TestMachineCounters::refusedCounterStore_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("select");
    // "change" selects the case of the switch in the test. "table" is where writes are refused,
    // and "select" reads what has to stay the same. Two rows share a table but reach it through
    // different calls: setting the counter and validating the maintenance.
    QTest::addColumn<int>("change");
    QTest::newRow("solid waste") << "Solid_Waste_Level"
                                 << "SELECT Waste_Count FROM Solid_Waste_Level" << 0;
    QTest::newRow("Tossani count") << "tossani_table"
                                   << "SELECT tossani_selections_count FROM tossani_table" << 1;
    QTest::newRow("Tossani maintenance") << "tossani_table"
                                         << "SELECT tossani_selections_count FROM tossani_table" << 2;
    QTest::newRow("last cleaning time") << "Cleaning_Statistics"
                                        << "SELECT * FROM Cleaning_Statistics" << 3;
    QTest::newRow("installation date") << "Installation_Statistics"
                                       << "SELECT * FROM Installation_Statistics" << 4;
    QTest::newRow("read-out date") << "Machine_Status"
                                   << "SELECT * FROM Machine_Status" << 5;
}

// A refused store leaves the count as stored, without a change signal, and says what was refused.
void TestMachineCounters::refusedCounterStore()
{
    QFETCH(QString, table);
    QFETCH(QString, select);
    QFETCH(int, change);
    Counters fixture;
    QVERIFY(fixture.opened);
    Machine *machine = fixture.machine();
    // Every value is stored once while writes are still allowed, so whichever table the row names
    // already has content when the triggers are added.
    machine->setSolidWasteCount(5);
    machine->setTossaniErogationCount(3);
    QDateTime const earlier(QDate(2025, 1, 2), QTime(3, 4));
    machine->setLastCleaningTime(earlier);
    QVERIFY(machine->saveInstallationDate(earlier.date()));
    machine->setAndSaveLastReadoutDate(earlier, QStringLiteral("T1"));
    QStringList const stored = fixture.rows(select);
    // An empty result before and after would compare as equal and prove nothing.
    QVERIFY(!stored.isEmpty());
    // Covers both INSERT and UPDATE, since a store may use either; RAISE(ABORT) makes the
    // statement fail and undoes its changes. Triggers belong to the database file, so they also
    // apply to the connection the machine already has open.
    runOnFile(fixture.file,
        { QStringLiteral("CREATE TRIGGER refusedInsert BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                .arg(table),
            QStringLiteral("CREATE TRIGGER refusedUpdate BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                .arg(table) });

    // Created after the starting values were stored, so a single signal from here on is a failure.
    QSignalSpy waste(machine, &Machine::solidWasteCountChanged);
    QSignalSpy tossani(machine, &Machine::tossaniErogationsCountChanged);
    LogCatcher log;
    QString refusal;
    switch (change) {
    case 0:
        machine->setSolidWasteCount(9);
        // The getter must still give the stored 5: the new value may be taken over only once the
        // write has succeeded.
        QCOMPARE(machine->solidWasteCount(), 5);
        refusal = QStringLiteral("the solid waste count was not stored");
        break;
    case 1:
        machine->setTossaniErogationCount(4);
        QCOMPARE(machine->tossaniErogationCount(), 3);
        refusal = QStringLiteral("the Tossani counter was not stored");
        break;
    case 2:
        machine->validateTossaniMaintenance();
        QCOMPARE(machine->tossaniErogationCount(), 3);
        refusal = QStringLiteral("the Tossani maintenance was not stored");
        break;
    // The braces give the local spy a scope of its own; without them the jump to a later case
    // would cross its initialisation, which C++ does not allow.
    case 3: {
        QSignalSpy cleaned(machine, &Machine::lastCleaningTimeChanged);
        machine->setLastCleaningTime(earlier.addDays(1));
        QCOMPARE(machine->lastCleaningTime(), earlier);
        QCOMPARE(cleaned.count(), 0);
        refusal = QStringLiteral("the last cleaning time was not stored");
        break;
    }
    case 4:
        QVERIFY(!machine->saveInstallationDate(earlier.date().addDays(1)));
        // Only the date was stored, so it reads back as midnight and not with the 3:04 of the
        // starting value.
        QCOMPARE(machine->installationDate(), QDateTime(earlier.date(), QTime(0, 0)));
        // The event announcing success must not appear next to the error.
        QVERIFY(!log.contains(QStringLiteral("InstallationDate saved"), LogLevel::Event));
        refusal = QStringLiteral("the installation date was not stored");
        break;
    default:
        machine->setAndSaveLastReadoutDate(earlier.addDays(1), QStringLiteral("T2"));
        // The call's result is not used here, so the refusal is seen from the old date and the log
        // line.
        QCOMPARE(machine->lastReadoutDate(), earlier);
        refusal = QStringLiteral("the last read-out date was not stored");
        break;
    }
    // Checked in every case, so a refused write to another table must not announce these two
    // counters either.
    QCOMPARE(waste.count(), 0);
    QCOMPARE(tossani.count(), 0);
    QCOMPARE(fixture.rows(select), stored);
    // Exactly one error is expected: a refusal reported twice fails just like one that is not
    // reported.
    QCOMPARE(log.count(refusal, LogLevel::Error), 1);
}

void TestMachineCounters::evadtsClears()
{
    Counters fixture;
    Machine *machine = fixture.machine();
    Statistics *statistics = machine->statistics();
    // The spy sits on the statistics object while the calls go to the machine, which shows that
    // the machine passes them on.
    QSignalSpy resets(statistics, &Statistics::evadtsStatisticsCleared);
    machine->clearEvadtsStatistics(3, true);
    machine->clearAllEvadtsStatistics();
    QCOMPARE(resets.size(), 2);
    // The first two values are the arguments 3 and true of the single clear. Clearing everything
    // arrives as 0 with both flags false, so a receiver can tell the two apart.
    QCOMPARE(resets.at(0), (QVariantList { 3, true, true }));
    QCOMPARE(resets.at(1), (QVariantList { 0, false, false }));
    QStringList names;
    // Walks the enum by number, so the values from Sales to VendTokens have to stay contiguous and
    // in the same order as the list from evadtsFilter.
    for (int value = Machine::Sales; value <= Machine::VendTokens; ++value)
        names.append(Machine::evadtsValueToString(static_cast<Machine::StatisticsFilter>(value)));
    QCOMPARE(names, machine->evadtsFilter());
    QCOMPARE(Machine::evadtsValueToString(static_cast<Machine::StatisticsFilter>(6)), QString());
}

// Runs the tests with a QCoreApplication: timers and the event loop work, and no display is
// needed.
QTEST_GUILESS_MAIN(TestMachineCounters)

#include "tst_machinecounters.moc"
