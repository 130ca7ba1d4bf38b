/*
 * Checks PhysicalMachine through its public interface: the pump and canister lists, the boiler,
 * failure, cup sensor and nozzle data, the change signals and the bindings QML reads. Tests of
 * plain state use a PhysicalMachine on its own, while those that depend on the model, settings,
 * translator or configuration take one from a RecipeFixture. The helpers turn QML list properties
 * and object lists into plain lists, so one comparison checks both content and order. Signal spies
 * are created before the calls they count, so their expected counts are running totals over a
 * test. Table-driven tests get their rows from the slot of the same name ending in _data.
 */
#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "PhysicalMachineBuilder.h"
#include "QmlWarningCollector.h"
#include "RecipeFixture.h"

#include "LogNode.h"
#include "configuration/PhysicalMachine.h"
#include "machine/Failure.h"
#include "machine/Machine.h"
#include "recipes/Canister.h"
#include "recipes/Pump.h"
#include "translation/EnumTranslations.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace build = physicalmachinebuilder;
using IO = InputsOutputs;
using F = FailureCommonList;

// QTest keeps data cells by meta type, so QList<int> has to be known there for the addColumn and
// QFETCH calls that use it.
Q_DECLARE_METATYPE(QList<int>)

namespace {

// Reads the list through its own count and at callbacks, the same way QML does, so the result
// shows the order QML would see. The property is taken by value because the callbacks want a
// non-const pointer to it.
template <typename T> QList<T *> items(QQmlListProperty<T> list)
{
    QList<T *> result;
    for (int i = 0; i < list.count(&list); ++i)
        result.append(list.at(&list, i));
    return result;
}

// Reduces canisters to their physical outputs, so an expected order can be written in a data row
// before a canister exists.
QList<int> outputs(QList<Canister *> const &canisters)
{
    QList<int> result;
    for (Canister const *canister : canisters)
        result.append(canister->physicalOutput());
    return result;
}

// Reduces failures to their ids for the same reason: the rows name ids, while the Failure objects
// belong to a fixture built later.
QList<int> ids(QList<Failure *> const &failures)
{
    QList<int> result;
    for (Failure const *failure : failures)
        result.append(failure->id());
    return result;
}

} // namespace

// QTest runs the private slots in the order of their declaration, with initTestCase once before
// the others. A slot ending in _data is not a test of its own; it fills the table for the slot it
// is named after.
class TestPhysicalMachine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void freshObject();
    void pumpsInDispensingOrder();
    void pumpRefusals();
    void canistersInOutputOrder();
    void canisterViews_data();
    void canisterViews();
    void boilerConfiguration_data();
    void boilerConfiguration();
    void availableFailures_data();
    void availableFailures();
    void filterKeepsItsSizeAcrossConfigurationChanges();
    void cupSensorChoices_data();
    void cupSensorChoices();
    void nozzleTexts_data();
    void nozzleTexts();
    void multicupSwitchesTheCupSensorOn();
    void languageChangeAnnouncesTheTranslatedLists();
    void espressoBrewerTypeOfTheCurrentConfiguration();
    void flowMeterCalibration_data();
    void flowMeterCalibration();
    void readInQml();

private:
    // Lives as long as the test object, so the directory stays until the last test has run and is
    // removed with the object.
    QTemporaryDir m_logRoot;
};

void TestPhysicalMachine::initTestCase()
{
    // The paths are set up before the log node is asked for, and both before a test creates a
    // LogCatcher.
    initTestPaths(m_logRoot);
    LogNode::instance();
}

void TestPhysicalMachine::freshObject()
{
    // These defaults are the starting point for other tests: the fitted 7-oz cups explain the
    // "default" failure row, the cleared boiler flags the signal counts, and 1300 the flow meter
    // results.
    PhysicalMachine machine;
    QVERIFY(machine.hasCup7Oz() && machine.hasBrewer1() && machine.hasCoin() && machine.hasAirBreak());
    QVERIFY(!machine.hasTeaBrewer() && !machine.hasEspressoBoiler() && !machine.hasInstantBoiler());
    QVERIFY(!machine.hasMulticup() && !machine.hasNewFenzoStirrer() && !machine.hasDualCup());
    QVERIFY(!machine.cupSensorActive());
    QCOMPARE(machine.boilerCount(), 0);
    QCOMPARE(machine.boilerConfiguration(), 0);
    QCOMPARE(machine.flowMeterCalibration, 1300);
    QCOMPARE(machine.calibrationMilkHighDoseValue(), 302);

    // Equal values are not announced; the multicup setter compares with a set flag.
    QSignalSpy multicup(&machine, &PhysicalMachine::hasMulticupChanged);
    QSignalSpy canId(&machine, &PhysicalMachine::coldUnitCanIDChanged);
    machine.setHasMulticup(false);
    // The id starts at 0, so this call must stay silent. It is checked together with the next one:
    // two calls, one signal, which carries the new id as its first argument.
    machine.setColdUnitCanID(0);
    QCOMPARE(multicup.count(), 0);
    machine.setColdUnitCanID(7);
    QCOMPARE(canId.count(), 1);
    QCOMPARE(canId.first().first().toInt(), 7);
}

void TestPhysicalMachine::pumpsInDispensingOrder()
{
    RecipeFixture fixture(CoreEnvironment::NoCoreModule); // cold pumps are known with an environment
    PhysicalMachine &machine = *fixture.configuration()->physicalMachine();
    QSignalSpy changes(&machine, &PhysicalMachine::pumpsListChanged);
    Pump *espresso = build::addPump(&machine, IO::EspressoPump, IO::IOCirculationEspressoPump);
    Pump *mixer1 = build::addPump(&machine, IO::Instant1Pump, IO::IOValveMixer1);
    // A pump with NoInput as its output is accepted and can be found by its id, but it stays out
    // of the ordered lists and raises no pumpsListChanged.
    Pump *hidden = build::addPump(&machine, IO::Instant2Pump, IO::NoInput);
    Pump *mixer6 = build::addPump(&machine, IO::Instant3Pump, IO::IOValveMixer6);
    Pump *tea = build::addPump(&machine, IO::TeaBrewerPump, IO::IOValveMixer2);
    Pump *cold1 = build::addPump(&machine, IO::ColdWaterStill1, IO::IOValveMixer5, Pump::ColdCycle);
    Pump *other1 = build::addPump(&machine, IO::Instant4Pump, IO::IOSoluble1Output);
    Pump *other2 = build::addPump(&machine, IO::Instant5Pump, IO::IOSoluble2Output);
    QVERIFY(espresso && mixer1 && hidden && mixer6 && tea && cold1 && other1 && other2);

    // Other outputs first (in the order they came), then mixers 6 to 1, the tea brewer, the espresso pump last.
    QList<Pump *> const ascending = { other1, other2, mixer6, cold1, mixer1, tea, espresso };
    // The tea pump is on mixer 2 yet follows the pump on mixer 1, so its place comes from its
    // logical id and not from its output. The ColdCycle pump gets no special place: mixer 5 puts
    // it between 6 and 1.
    QCOMPARE(items(machine.pumpsAscendingOrder()), ascending);
    QList<Pump *> descending = ascending;
    std::reverse(descending.begin(), descending.end());
    QCOMPARE(items(machine.pumpsDescendingOrder()), descending);
    QCOMPARE(changes.count(), 7); // the pump without output is not announced

    QCOMPARE(machine.pump(IO::Instant2Pump), hidden);
    // Eight pumps were added. The expected 6 equals the seven listed ones less the ColdCycle pump.
    QCOMPARE(machine.hotPumpCount(), 6);
    QVERIFY(!machine.pump(IO::Instant6Pump));

    machine.deletePump(mixer6);
    QVERIFY(!machine.pump(IO::Instant3Pump));
    // pumps() leaves out the pump without output: eight added, one deleted and one hidden give 6.
    QCOMPARE(machine.pumps().size(), 6);
    // Deleting null is accepted and announces nothing. The total of 8 is seven announced additions
    // plus the one real deletion.
    machine.deletePump(nullptr);
    QCOMPARE(changes.count(), 8);
}

void TestPhysicalMachine::pumpRefusals()
{
    PhysicalMachine machine;
    Pump *first = build::addPump(&machine, IO::Instant1Pump, IO::IOValveMixer1);
    Pump *second = build::addPump(&machine, IO::Instant2Pump, IO::IOValveMixer2);
    QVERIFY(first && second);

    LogCatcher log;
    // The builder hands back null when the machine refuses the pump. The refused pump must not
    // replace the one already stored under that id, which the lookup below confirms.
    QVERIFY(!build::addPump(&machine, IO::Instant1Pump, IO::IOValveMixer3));
    QVERIFY(
        log.contains(QStringLiteral("bool PhysicalMachine::addPump(Pump*) : A pump with logical id"), LogLevel::Error));
    QVERIFY(log.contains(QStringLiteral("already exists. Aborting."), LogLevel::Error));
    QCOMPARE(machine.pump(IO::Instant1Pump), first);
    QCOMPARE(machine.pumps().size(), 2);

    // The new id equal to the previous one, or taken by another pump, is refused with the same line.
    log.clear();
    // changePump takes the pump with its new id already set, plus the id it was stored under
    // before. Here both are Instant1Pump, so the new id counts as taken.
    QVERIFY(!machine.changePump(first, IO::Instant1Pump));
    // The second pump now carries the id of the first while still being stored under Instant2Pump.
    // The refusal leaves it there, which the successful change further down relies on.
    second->setLogicalId(IO::Instant1Pump);
    QVERIFY(!machine.changePump(second, IO::Instant2Pump));
    QCOMPARE(log.count(QStringLiteral("already exists. Aborting."), LogLevel::Error), 2);
    QVERIFY(log.contains(QStringLiteral(
        "bool PhysicalMachine::changePump(Pump*, InputsOutputs::LogicalPumpId) : A pump with logical id")));

    // A free new id re-keys the pump; a previous id that is not the pump's answers false without a line.
    log.clear();
    // The pump is still stored under Instant2Pump after the refusal, so that is the previous id to
    // pass. On success the old key no longer finds a pump.
    second->setLogicalId(IO::Instant6Pump);
    QVERIFY(machine.changePump(second, IO::Instant2Pump));
    QCOMPARE(machine.pump(IO::Instant6Pump), second);
    QVERIFY(!machine.pump(IO::Instant2Pump));
    // The first pump is stored under Instant1Pump, and Instant3Pump has no pump at all. The new id
    // is free, so the wrong previous id alone causes the false.
    first->setLogicalId(IO::Instant5Pump);
    QVERIFY(!machine.changePump(first, IO::Instant3Pump));
    // Covers both calls since the last clear: the successful change and the silent refusal.
    QVERIFY(log.messages().isEmpty());

    // A canister for a pump the machine does not know.
    QVERIFY(!build::addCanister(&machine, IO::IOSoluble1Output, IO::Instant2Pump));
    // Instant2Pump was a known id until the change above moved its pump to Instant6Pump, so the
    // refusal also shows that canisters are matched against the current ids.
    QVERIFY(log.contains(
        QStringLiteral("bool PhysicalMachine::addCanister(Canister*, InputsOutputs::LogicalPumpId) : Pump"),
        LogLevel::Error));
    QVERIFY(log.contains(QStringLiteral("not found. Aborting."), LogLevel::Error));
    QVERIFY(machine.canisters().isEmpty());
}

void TestPhysicalMachine::canistersInOutputOrder()
{
    PhysicalMachine machine;
    QVERIFY(build::addPump(&machine, IO::Instant1Pump, IO::IOValveMixer1));
    // Created after the pump was added and before the first canister, so it counts canister
    // changes from zero.
    QSignalSpy changes(&machine, &PhysicalMachine::canistersListChanged);
    Canister *syrup
        = build::addCanister(&machine, IO::IOSyrup1Output, IO::Instant1Pump, Canister::SyrupVanillaCanister);
    Canister *firstOn3
        = build::addCanister(&machine, IO::IOSoluble3Output, IO::Instant1Pump, Canister::ChocolateCanister);
    Canister *espresso = build::addCanister(&machine, IO::IOEspresso1Output, IO::Instant1Pump);
    Canister *secondOn3
        = build::addCanister(&machine, IO::IOSoluble3Output, IO::Instant1Pump, Canister::ChocolateCanister);
    // IOMixer1 is not one of the canister outputs. The canister is accepted and found by its type,
    // but it does not show up in canisters().
    Canister *outside = build::addCanister(&machine, IO::IOMixer1, IO::Instant1Pump, Canister::MilkCanister);
    QVERIFY(syrup && firstOn3 && espresso && secondOn3 && outside);
    // Five additions give five signals, although two of the canisters do not appear in the list.
    QCOMPARE(changes.count(), 5);

    // One canister per output, in the output order; the others stay in the map.
    QCOMPARE(machine.canisters(), (QList<Canister *> { espresso, firstOn3, syrup }));
    // The list and the lookup by type settle a clash differently. For output 3 the list keeps the
    // canister added first, while the type lookup returns the ChocolateCanister added last.
    QCOMPARE(machine.canisterByType(Canister::ChocolateCanister), secondOn3);
    QCOMPARE(machine.canisterByType(Canister::MilkCanister), outside);
    QCOMPARE(machine.canisterBydbOutput(IO::IOSyrup1Output), syrup);
    QVERIFY(machine.has1Grinder() && !machine.has2Grinder());

    // Adding a listed canister again changes nothing.
    QVERIFY(machine.addCanister(espresso, IO::Instant1Pump));
    QCOMPARE(machine.canisters().size(), 3);
    QCOMPARE(changes.count(), 5);

    // Deleting the listed canister does not move the second one on output 3 up into its place: the
    // list shrinks from three to two. The type lookup still finds the second one, and the pump
    // drops the deleted canister too.
    machine.deleteCanister(firstOn3);
    QCOMPARE(machine.canisters(), (QList<Canister *> { espresso, syrup }));
    QCOMPARE(machine.canisterByType(Canister::ChocolateCanister), secondOn3);
    QVERIFY(!machine.pump(IO::Instant1Pump)->constCanisters().contains(firstOn3));

    // Clearing has to empty the lookups by id and by type as well as the lists, or they would
    // still answer with pumps and canisters the machine has let go.
    machine.clear();
    QVERIFY(machine.canisters().isEmpty() && machine.pumps().isEmpty());
    QVERIFY(!machine.pump(IO::Instant1Pump) && !machine.canisterByType(Canister::MilkCanister));
}

void TestPhysicalMachine::canisterViews_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("teaBrewer");
    // Both expected columns hold physical outputs in order, so a row fails on a wrong position as
    // well as on a wrong member.
    QTest::addColumn<QList<int>>("sorted");
    QTest::addColumn<QList<int>>("instant");

    // The espresso outputs count as 0; the others by their number.
    QList<int> const plain = { IO::IOEspresso2Output, IO::IOSoluble1Output, IO::IOSoluble2Output,
        IO::IOZodezArevSXOutput, IO::IOSoluble9Output };
    // With the tea brewer on a Tamber, soluble output 1 moves from its place by number to the end,
    // and the rest keep their order.
    QList<int> const teaLast = { IO::IOEspresso2Output, IO::IOSoluble2Output, IO::IOZodezArevSXOutput,
        IO::IOSoluble9Output, IO::IOSoluble1Output };
    // The instant view drops the espresso and IOZodezArevSXOutput entries and otherwise follows
    // the same order.
    QList<int> const instantPlain = { IO::IOSoluble1Output, IO::IOSoluble2Output, IO::IOSoluble9Output };
    QList<int> const instantTeaLast = { IO::IOSoluble2Output, IO::IOSoluble9Output, IO::IOSoluble1Output };
    // The first two rows each meet one half of the condition, the tea brewer or the Tamber model,
    // and keep the plain order. The move to the end takes both.
    QTest::newRow("NewFenzo with tea brewer") << int(HardwareEnvironment::NewFenzo) << true << plain << instantPlain;
    QTest::newRow("Tamber without tea brewer") << int(HardwareEnvironment::Tamber) << false << plain << instantPlain;
    QTest::newRow("Tamber with tea brewer") << int(HardwareEnvironment::Tamber) << true << teaLast << instantTeaLast;
}

void TestPhysicalMachine::canisterViews()
{
    QFETCH(int, model);
    QFETCH(bool, teaBrewer);
    QFETCH(QList<int>, sorted);
    QFETCH(QList<int>, instant);

    CoreEnvironmentOptions options;
    // The model belongs to the environment and not to PhysicalMachine, so it has to be in the
    // options before the fixture is built.
    options.model = static_cast<HardwareEnvironment::MachineModel>(model);
    RecipeFixture fixture(CoreEnvironment::NoCoreModule, options);
    PhysicalMachine *machine = fixture.configuration()->physicalMachine();
    machine->setHasTeaBrewer(teaBrewer);
    QVERIFY(build::addPump(machine, IO::Instant1Pump, IO::IOValveMixer1));
    // The outputs are added out of order, so the expected order can only come from sorting. Six
    // canisters go in and five come out of the sorted view: the syrup one appears in neither list.
    for (auto output : { IO::IOSoluble9Output, IO::IOSyrup2Output, IO::IOZodezArevSXOutput, IO::IOSoluble1Output,
             IO::IOEspresso2Output, IO::IOSoluble2Output }) {
        auto group = output == IO::IOSyrup2Output ? Canister::SyrupGroup : Canister::NoGroup;
        // The canisters share one type, EspressoCanister, yet soluble ones are expected in the
        // instant view. So that view cannot be choosing by canister type.
        QVERIFY(build::addCanister(machine, output, IO::Instant1Pump, Canister::EspressoCanister, group));
    }
    QCOMPARE(outputs(items(machine->sortedCanistersList())), sorted);
    QCOMPARE(outputs(items(machine->sortedInstantCanistersList())), instant);
    QCOMPARE(machine->hasMD7Doser(), false);
}

void TestPhysicalMachine::boilerConfiguration_data()
{
    QTest::addColumn<bool>("espresso");
    QTest::addColumn<bool>("instant");
    QTest::addColumn<bool>("espressoForInstant");
    QTest::addColumn<int>("configuration");

    QTest::newRow("none") << false << false << false << 0;
    QTest::newRow("espresso") << true << false << false << 1;
    QTest::newRow("instant") << false << true << false << 2;
    QTest::newRow("both") << true << true << false << 3;
    // The espresso boiler for instant does not count without the espresso boiler itself: the
    // configuration stays 0 although boilerCount() is 1.
    QTest::newRow("for instant alone") << false << false << true << 0;
    QTest::newRow("espresso for instant") << true << false << true << 4;
    QTest::newRow("instant, for instant") << false << true << true << 2;
    // When the espresso boiler also serves instant, that wins over a separate instant boiler, so
    // this row gives 4 and not 3.
    QTest::newRow("all three") << true << true << true << 4;
}

void TestPhysicalMachine::boilerConfiguration()
{
    QFETCH(bool, espresso);
    QFETCH(bool, instant);
    QFETCH(bool, espressoForInstant);
    QFETCH(int, configuration);

    // Set in an order that passes through other configurations first.
    PhysicalMachine machine;
    // The three flags start cleared, so setting them to true below gives three signals. Each flag
    // the row then clears adds one: "espresso" clears two and ends at 5, "all three" clears none
    // and stays at 3.
    QSignalSpy counts(&machine, &PhysicalMachine::boilerCountChanged);
    machine.setHasEspressoBoilerForInstant(true);
    machine.setHasInstantBoiler(true);
    machine.setHasEspressoBoiler(true);
    machine.setHasEspressoBoilerForInstant(espressoForInstant);
    machine.setHasInstantBoiler(instant);
    machine.setHasEspressoBoiler(espresso);
    QCOMPARE(machine.boilerConfiguration(), configuration);
    // The count simply adds the three flags and does not follow the configuration number: "all
    // three" has a count of 3 and configuration 4.
    QCOMPARE(machine.boilerCount(), int(espresso) + int(instant) + int(espressoForInstant));
    // Every change of a boiler flag is announced for the QML bindings on the count, and only a change.
    QCOMPARE(counts.count(), 3 + int(!espresso) + int(!instant) + int(!espressoForInstant));
    // Sets the value the flag already has, so the total from above must not grow.
    machine.setHasEspressoBoiler(espresso);
    QCOMPARE(counts.count(), 3 + int(!espresso) + int(!instant) + int(!espressoForInstant));

    // Maps a hydraulic circuit to the one boiler configuration it accepts. Circuits not listed
    // here fall back to 0, which means they are valid only with configuration 0.
    QMap<int, int> const required = { { Machine::VeltaMiravelPlusFullInstant, 2 }, { Machine::ESFBPwmPump, 0 },
        { Machine::VeltaMiravelSTD, 1 }, { Machine::VeltaMiravelPlus, 4 }, { Machine::ES200cc, 3 },
        { Machine::VeltaMiravelTossani, 4 }, { Machine::VeltaMiravelPlus500, 4 }, { Machine::ES600cc, 3 },
        { Machine::TamberTossani, 4 }, { Machine::NewFenzoSTD, 1 }, { Machine::NewFenzoTossani, 1 },
        { Machine::NewFenzoFullInstant, 0 }, { Machine::VeltaMiravelDaily, 1 }, { Machine::NewFenzoSTD300, 1 } };
    for (int circuit = Machine::HydraulicCircuitUndefined; circuit <= 16; ++circuit) {
        // The match is exact, and more boilers than needed do not pass. In the row "both", with
        // configuration 3, just ES200cc and ES600cc are valid; ES600cc is not valid in "all
        // three", which gives 4.
        bool const expected = required.value(circuit, 0) == configuration;
        QVERIFY2(machine.boilerConfigurationValidForHydraulicCircuit(static_cast<Machine::HydraulicCircuit>(circuit))
                == expected,
            qPrintable(QStringLiteral("circuit %1").arg(circuit)));
    }
}

void TestPhysicalMachine::availableFailures_data()
{
    // The words are switches that the test looks up by exact text. A misspelt word fits no
    // equipment and raises no error of its own.
    QTest::addColumn<QStringList>("equipment");
    // The order counts as well: the ids must come out in the sequence written in the row.
    QTest::addColumn<QList<int>>("available");

    // Always present: the leak (any equipment) and the 7-oz cups (fitted by default).
    QTest::newRow("default") << QStringList() << QList<int> { F::FailureNoCups7oz, F::FailureHydraulicCircuitLeak };
    QTest::newRow("no 7-oz cups") << QStringList { "no7oz" } << QList<int> { F::FailureHydraulicCircuitLeak };
    QTest::newRow("cup catcher") << QStringList { "cupCatcher" }
                                 << QList<int> { F::FailureNoCups7oz, F::FailureCupCarrier,
                                        F::FailureHydraulicCircuitLeak };
    // The branch pipe and the cup catcher bring the same failure, FailureCupCarrier, by separate
    // ways: the pipe through the settings, the catcher through a field of the machine.
    QTest::newRow("branch pipe") << QStringList { "branchPipe" }
                                 << QList<int> { F::FailureNoCups7oz, F::FailureCupCarrier,
                                        F::FailureHydraulicCircuitLeak };
    QTest::newRow("espresso boiler") << QStringList { "espresso" }
                                     << QList<int> { F::FailureNoCups7oz, F::FailureVolumetricCounter,
                                            F::FailureEspressoBoiler, F::FailureHydraulicCircuitLeak };
    QTest::newRow("instant boiler") << QStringList { "instant" }
                                    << QList<int> { F::FailureNoCups7oz, F::FailureInstantBoiler,
                                           F::FailureHydraulicCircuitLeak };
    // This boiler brings the instant boiler failure together with the second volumetric counter,
    // and not the espresso boiler failure.
    QTest::newRow("espresso for instant") << QStringList { "forInstant" }
                                          << QList<int> { F::FailureNoCups7oz, F::FailureInstantBoiler,
                                                 F::FailureVolumetricCounter2, F::FailureHydraulicCircuitLeak };
    QTest::newRow("dual cup") << QStringList { "dualCup" }
                              << QList<int> { F::FailureNoCups7oz, F::FailureHydraulicCircuitLeak,
                                     F::FailureVuotoBic2 };
    QTest::newRow("Tossani") << QStringList { "tossani" }
                             << QList<int> { F::FailureNoCups7oz, F::FailureHydraulicCircuitLeak,
                                    F::FailureNoCapsuleTossaniCheck };
}

void TestPhysicalMachine::availableFailures()
{
    QFETCH(QStringList, equipment);
    QFETCH(QList<int>, available);

    auto settings = std::make_unique<TestCoreSettings>();
    // The branch pipe is read from the settings, so it must be set before they are moved into the
    // fixture; after the move this pointer is empty.
    settings->m_hasBranchPipe = equipment.contains("branchPipe");
    RecipeFixture fixture(CoreEnvironment::MachineModule, CoreEnvironmentOptions(), std::move(settings)); // a NewFenzo
    Machine *hub = fixture.machine();
    QList<HardwareEnvironment::MachineModel> const newFenzo = { HardwareEnvironment::NewFenzo };
    // Only the failures below exist on this model.
    for (Failure *entry : hub->failures())
        entry->appendMachineModel({});
    // The hub knows some of these ids already and answers null for the others, which are added
    // here. Either way the failure ends up on the NewFenzo model, so the equipment alone decides
    // what is available.
    for (auto id : { F::FailureNoCups7oz, F::FailureCupCarrier, F::FailureVolumetricCounter, F::FailureInstantBoiler,
             F::FailureEspressoBoiler, F::FailureVolumetricCounter2, F::FailureHydraulicCircuitLeak,
             F::FailureVuotoBic2, F::FailureNoCapsuleTossaniCheck })
        (hub->failure(id) ? hub->failure(id) : hub->addFailure(id, QStringLiteral("Failure %1").arg(id)))
            ->appendMachineModel(newFenzo);
    // Fitted equipment does not bring a failure of another model.
    hub->failure(F::FailureSgancioBic2)->appendMachineModel({ HardwareEnvironment::Tamber });

    PhysicalMachine *machine = fixture.configuration()->physicalMachine();
    // The 7-oz cups are the one item fitted by default, hence the negated word: a row has to ask
    // for their removal.
    machine->setHasCup7Oz(!equipment.contains("no7oz"));
    machine->hasCupCatcher = equipment.contains("cupCatcher");
    machine->setHasEspressoBoiler(equipment.contains("espresso"));
    machine->setHasInstantBoiler(equipment.contains("instant"));
    machine->setHasEspressoBoilerForInstant(equipment.contains("forInstant"));
    machine->setHasDualCup(equipment.contains("dualCup"));
    machine->setHasTossaniBrewer(equipment.contains("tossani"));
    // listAvailableFailure() works out the list and returns it without storing it, so
    // availableFailures() is still empty afterwards. setListAvailableFailure() is the call that
    // stores it.
    QCOMPARE(ids(machine->listAvailableFailure()), available);
    QVERIFY(machine->availableFailures().isEmpty());
    machine->setListAvailableFailure();
    QCOMPARE(ids(machine->availableFailures()), available);
}

void TestPhysicalMachine::filterKeepsItsSizeAcrossConfigurationChanges()
{
    RecipeFixture fixture(CoreEnvironment::MachineModule);
    Machine *hub = fixture.machine();
    QList<HardwareEnvironment::MachineModel> const newFenzo = { HardwareEnvironment::NewFenzo };
    // Only the three failures below exist on this model.
    for (Failure *entry : hub->failures())
        entry->appendMachineModel({});
    hub->failure(F::FailureNoCups7oz)->appendMachineModel(newFenzo);
    hub->addFailure(F::FailureHydraulicCircuitLeak, QStringLiteral("Leak"))->appendMachineModel(newFenzo);
    // An available failure without a name is the special case here: it counts among the available
    // failures but gets no filter entry.
    hub->failure(F::FailureCupCarrier)->setName(QString());
    hub->failure(F::FailureCupCarrier)->appendMachineModel(newFenzo);
    PhysicalMachine *machine = fixture.configuration()->physicalMachine();
    // Without the cup catcher FailureCupCarrier would not be available, and the unnamed case would
    // go untested.
    machine->hasCupCatcher = true;
    machine->setListAvailableFailure();
    // Three are available: the 7-oz cups, the cup carrier and the leak. The filter below must have
    // 2 entries, as the cup carrier has no name.
    QCOMPARE(machine->availableFailures().size(), 3);

    for (int change = 0; change < 3; ++change) {
        // The signal is raised by hand to make the machine build its filter again. A rebuild that
        // appended without clearing would give 2, 4 and 6 entries instead of 2 each time.
        emit fixture.environment()->configurationChanged(fixture.configuration());
        // One entry per named failure, however many changes were heard.
        QCOMPARE(machine->failureModuleFilters().size(), 2);
    }
    EnumTranslations const *leak = machine->failureModuleFilter(F::FailureHydraulicCircuitLeak);
    QVERIFY(leak);
    QCOMPARE(leak->context(), QStringLiteral("$Machine"));
    QCOMPARE(machine->failureModuleFilterTranslatedName(F::FailureHydraulicCircuitLeak), QStringLiteral("Leak"));
    QVERIFY(machine->failureModuleFilterTranslatedName(F::FailureCupCarrier).isEmpty());
    // Looking up the filter of a failure that is not available gives null, so callers have to
    // check the pointer.
    QVERIFY(!machine->failureModuleFilter(F::FailureEspressoBoiler));
}

void TestPhysicalMachine::cupSensorChoices_data()
{
    QTest::addColumn<bool>("dualCup");
    QTest::addColumn<QStringList>("model");
    QTest::addColumn<QList<int>>("indexes"); // of the five modes, in value order

    // Two modes share index 0: one with the text "Disabled for all drinks", and the one for jug
    // delivery, which has a text but no entry in the list.
    QTest::newRow("single cup") << false
                                << QStringList { "Disabled for all drinks", "Enabled for all drinks",
                                       "Enabled and not blocking if broken", "Enabled and blocking if broken" }
                                << QList<int> { 0, 0, 1, 2, 3 };
    // With a dual cup the disabled entry is gone and the others move up by one. The modes without
    // an entry fall to index 0, which now reads "Enabled for all drinks", so an index means
    // nothing without its list.
    QTest::newRow("dual cup") << true
                              << QStringList { "Enabled for all drinks", "Enabled and not blocking if broken",
                                     "Enabled and blocking if broken" }
                              << QList<int> { 0, 0, 0, 1, 2 };
}

void TestPhysicalMachine::cupSensorChoices()
{
    QFETCH(bool, dualCup);
    QFETCH(QStringList, model);
    QFETCH(QList<int>, indexes);

    PhysicalMachine machine;
    machine.setHasDualCup(dualCup);
    QCOMPARE(machine.cupSensorModel(), model);
    for (int mode = PhysicalMachine::CupSensorOFF; mode <= PhysicalMachine::CupSensorBlockingFailure; ++mode) {
        auto const value = static_cast<PhysicalMachine::CupSensorMode>(mode);
        QCOMPARE(machine.cupSensorgetListIndex(value), indexes.at(mode));
        // The way to text and back must hold for all five modes, including those not offered in
        // the list, so their texts have to differ from one another.
        QCOMPARE(machine.cupSensorModelFromString(machine.cupSensorModelToString(value)), value);
    }
    QCOMPARE(machine.cupSensorModelToString(PhysicalMachine::CupSensorONexceptJug),
        QStringLiteral("Disabled for Jug delivery only"));
    // 5 is one past the last mode and gives an empty text. In the other direction, an unknown text
    // falls back to CupSensorOFF.
    QVERIFY(machine.cupSensorModelToString(static_cast<PhysicalMachine::CupSensorMode>(5)).isEmpty());
    QCOMPARE(machine.cupSensorModelFromString(QStringLiteral("Always")), PhysicalMachine::CupSensorOFF);
}

void TestPhysicalMachine::nozzleTexts_data()
{
    QTest::addColumn<int>("nozzle");
    QTest::addColumn<QString>("text");

    // The position in the list is the nozzle number. "White" stands at both 4 and 7, so a text
    // cannot always be turned back into its number.
    QStringList const texts = { "Magenta", "Orange", "Magenta2", "Orange2", "White", "Fresh Brew Nozzle",
        "Tea Brewer Nozzle", "White", "Nozzlecount", "" };
    for (int nozzle = 0; nozzle < texts.size(); ++nozzle)
        QTest::addRow("%d", nozzle) << nozzle << texts.at(nozzle);
    QTest::newRow("-1") << -1 << QString();
}

void TestPhysicalMachine::nozzleTexts()
{
    QFETCH(int, nozzle);
    QFETCH(QString, text);

    PhysicalMachine machine;
    QCOMPARE(machine.nozzleTypeModelToString(nozzle), text);
    // The choices offered are the first five texts, fewer than the numbers that can be turned into
    // text.
    QCOMPARE(machine.nozzleTypeModel(), (QStringList { "Magenta", "Orange", "Magenta2", "Orange2", "White" }));
}

void TestPhysicalMachine::multicupSwitchesTheCupSensorOn()
{
    PhysicalMachine machine;
    QSignalSpy mode(&machine, &PhysicalMachine::cupSensorModeChanged);
    // Setting the multicup also sets the cup sensor to CupSensorON, with one signal for the mode.
    machine.setHasMulticup(true);
    QCOMPARE(machine.cupSensorMode(), PhysicalMachine::CupSensorON);
    QVERIFY(machine.cupSensorActive());
    QCOMPARE(mode.count(), 1);

    // Removing the multicup does not restore the earlier mode. It also clears the flag, so that
    // setting it again further down is a real change.
    machine.setHasMulticup(false);
    QCOMPARE(machine.cupSensorMode(), PhysicalMachine::CupSensorON);

    machine.setCupSensorMode(PhysicalMachine::CupSensorBlockingFailure);
    QCOMPARE(mode.count(), 2);
    // The multicup overrides a mode chosen by hand: CupSensorBlockingFailure is replaced by
    // CupSensorON, which is the third change of the mode.
    machine.setHasMulticup(true);
    QCOMPARE(machine.cupSensorMode(), PhysicalMachine::CupSensorON);
    QCOMPARE(mode.count(), 3);
    machine.setHasMulticup(false);
    // This call and the next find the mode already at CupSensorON, so the total stays at 3.
    machine.setCupSensorMode(PhysicalMachine::CupSensorON);
    machine.setHasMulticup(true);
    QCOMPARE(mode.count(), 3); // already on
}

void TestPhysicalMachine::languageChangeAnnouncesTheTranslatedLists()
{
    RecipeFixture fixture(CoreEnvironment::NoCoreModule);
    PhysicalMachine *machine = fixture.configuration()->physicalMachine();
    QSignalSpy cupSensor(machine, &PhysicalMachine::updateCupSensorModelTrad);
    QSignalSpy failures(machine, &PhysicalMachine::updatePhysicalMachineTrad);
    // One update of the translations must reach the machine once for each of the two signals; a
    // doubled connection would show up as a count of 2.
    QVERIFY(fixture.environment()->translator()->updateTranslations());
    QCOMPARE(cupSensor.count(), 1);
    QCOMPARE(failures.count(), 1);
}

void TestPhysicalMachine::espressoBrewerTypeOfTheCurrentConfiguration()
{
    {
        // A machine without a configuration has no espresso settings to write to. The call is
        // ignored without a signal, and the getter answers with the small brewer.
        PhysicalMachine alone;
        QSignalSpy changes(&alone, &PhysicalMachine::espressoBrewerTypeChanged);
        alone.setEspressoBrewerType(EspressoSettings::BrewerQ6100BigType, 5);
        QCOMPARE(alone.espressoBrewerType(), EspressoSettings::BrewerQ6100SmallType);
        QCOMPARE(changes.count(), 0);
    }
    RecipeFixture fixture(CoreEnvironment::NoCoreModule);
    Configuration *configuration = fixture.configuration();
    PhysicalMachine *machine = configuration->physicalMachine();
    QSignalSpy changes(machine, &PhysicalMachine::espressoBrewerTypeChanged);
    // The type is the one already set, so the whole call is dropped, flags included: they stay at
    // 1 and do not become 5.
    machine->setEspressoBrewerType(EspressoSettings::BrewerQ6100SmallType, 5);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(configuration->espressoSettings()->brewerConfigurationFlags(), 1);

    // The volumetric doser alone does not switch to the new grinder calibration; that comes with
    // the change to the big brewer below.
    machine->setHasVolumetricDoser(true);
    QVERIFY(!machine->useNewGrinderCalibration());
    // The type and the flags are stored in the espresso settings of the configuration, so the
    // checks read them from there and not from the machine.
    machine->setEspressoBrewerType(EspressoSettings::BrewerQ6100BigType, 5);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(configuration->espressoSettings()->espressoBrewerType(), EspressoSettings::BrewerQ6100BigType);
    QCOMPARE(configuration->espressoSettings()->brewerConfigurationFlags(), 5);
    QVERIFY(machine->useNewGrinderCalibration());
}

void TestPhysicalMachine::flowMeterCalibration_data()
{
    QTest::addColumn<AbstractPreparationStep::PreparationStepType>("stepType");
    QTest::addColumn<int>("correction");
    QTest::addColumn<int>("calibration");

    // The correction is a percentage on the default of 1300: +50 gives 1300 * 150 / 100 = 1950, -3
    // gives 1261 and +1 gives 1313.
    QTest::newRow("espresso +50%") << AbstractPreparationStep::EspressoPreparation << 50 << 1950;
    QTest::newRow("fresh brew -3%") << AbstractPreparationStep::EspressoFBPreparation << -3 << 1261;
    QTest::newRow("Tossani +1%") << AbstractPreparationStep::EspressoTossaniPreparation << 1 << 1313;
    // The correction applies to the espresso kinds of step; these last two rows pass 50 and still
    // expect 1300.
    QTest::newRow("instant ignores the correction") << AbstractPreparationStep::InstantPreparation << 50 << 1300;
    QTest::newRow("milk steam ignores the correction") << AbstractPreparationStep::MilkSteamPreparation << 50 << 1300;
}

void TestPhysicalMachine::flowMeterCalibration()
{
    QFETCH(AbstractPreparationStep::PreparationStepType, stepType);
    QFETCH(int, correction);
    QFETCH(int, calibration);

    PhysicalMachine machine;
    machine.setKEspressoCalibration(correction);
    QCOMPARE(machine.calibrationFlowMeter(stepType), calibration);
}

void TestPhysicalMachine::readInQml()
{
    // Stands outside the inner block so that it also collects warnings raised while the QML
    // objects, the engine and the fixture are taken down.
    QmlWarningCollector warnings;
    {
        RecipeFixture fixture(CoreEnvironment::MachineModule);
        // The leak alone exists on this model.
        for (Failure *entry : fixture.machine()->failures())
            entry->appendMachineModel({});
        fixture.machine()
            ->addFailure(F::FailureHydraulicCircuitLeak, QStringLiteral("Leak"))
            ->appendMachineModel({ HardwareEnvironment::NewFenzo });
        PhysicalMachine *machine = fixture.configuration()->physicalMachine();
        // The available failures are stored before the filter is composed. The leak is the one
        // failure on this model, so index 0 is the leak in both lists the QML code reads.
        machine->setListAvailableFailure();
        machine->composeFailureModuleFilterList();
        // The pump is added with IOMixer1, and the mixerA binding expects mixer A to be present
        // and mixer B absent.
        QVERIFY(build::addPump(
            machine, IO::Instant1Pump, IO::IOValveMixer1, Pump::SolubWithSolubBoilerCycle, IO::IOMixer1));
        QVERIFY(build::addCanister(machine, IO::IOSoluble1Output, IO::Instant1Pump));

        // The interface registers the listed types.
        qmlRegisterUncreatableType<Pump>("com.zt", 1, 0, "Pump", "owned");
        // Uncreatable types can be read and named in QML but not created there; "owned" is the
        // message QML gives when it is tried.
        qmlRegisterUncreatableType<Canister>("com.zt", 1, 0, "Canister", "owned");
        qmlRegisterUncreatableType<Failure>("com.zt", 1, 0, "Failure", "owned");
        qmlRegisterUncreatableType<EnumTranslations>("com.zt", 1, 0, "EnumTranslations", "owned");
        // Declared after the fixture and so destroyed before it: the bindings are gone by the time
        // the machine they read is destroyed.
        QQmlEngine engine;
        // Set before the component is created, because the bindings look up "machine" when they
        // are first evaluated.
        engine.rootContext()->setContextProperty("machine", machine);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQml 2.15
            QtObject {
                property int pumps: machine.pumpsAscendingOrder.length + machine.pumpsDescendingOrder.length
                property int canisters: machine.canistersList.length + machine.sortedCanistersList.length
                    + machine.sortedInstantCanistersList.length
                property string failure: machine.failuresListAvailableForThisMachine[0].name
                property string filter: machine.failureModuleFilter[0].translatedName
                property bool mixerA: machine.hasMixerA && !machine.hasMixerB && !machine.hasHotWaterPump
                property int sensorModes: machine.cupSensorModel.length
                property int nozzles: machine.nozzleTypeModel.length
                property bool flags: machine.hasCup7Oz && machine.hasAirBreak && !machine.hasColdWaterUnit
                    && !machine.hasSyrup && !machine.hasTwoSyrup && !machine.cupSensorActive && !machine.has2Grinder
                    && !machine.useNewGrinderCalibration && !machine.hasBranchPipe && machine.boilerCount === 0
                    && machine.hotPumpCount === 1 && machine.espressoBrewerType === 0
                property bool stirrer: machine.hasStirrer
                property int sensorMode: machine.cupSensorMode
                function switchSensor() { machine.cupSensorMode = 2 }
            }
        )",
            QUrl(QStringLiteral("qrc:/physicalmachine.qml")));
        // create() returns null on failure, and the caller owns the object. The pointer is
        // declared last, so the object goes before its component and engine.
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        // One pump, counted once in the ascending and once in the descending list.
        QCOMPARE(root->property("pumps").toInt(), 2);
        // The single soluble canister appears in each of the three canister lists, which gives 3.
        QCOMPARE(root->property("canisters").toInt(), 3);
        QCOMPARE(root->property("failure").toString(), QStringLiteral("Leak"));
        QCOMPARE(root->property("filter").toString(), QStringLiteral("Leak"));
        QVERIFY(root->property("mixerA").toBool());
        // No dual cup is fitted, so this is the longer list of modes, with the disabled entry.
        QCOMPARE(root->property("sensorModes").toInt(), 4);
        QCOMPARE(root->property("nozzles").toInt(), 5);
        QVERIFY(root->property("flags").toBool());
        QVERIFY(!root->property("stirrer").toBool());
        // The QML function writes 2 to the property of the machine. The sensorMode binding follows
        // only if the setter announces the change, so the next check covers the write and the
        // notification.
        QVERIFY(QMetaObject::invokeMethod(root.get(), "switchSensor"));
        QCOMPARE(root->property("sensorMode").toInt(), int(PhysicalMachine::CupSensorON));
    }
    // Checked after the block has ended, so a binding that reads an object already gone during the
    // teardown fails the test too.
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

// Starts a QCoreApplication without the GUI part, which is enough here because the QML code uses
// QtQml types and shows no window.
QTEST_GUILESS_MAIN(TestPhysicalMachine)

#include "tst_physicalmachine.moc"
