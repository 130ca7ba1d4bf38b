/*
 * Checks how ingredient objects answer for dose, powder speed, powder delay, failures, name and
 * status, and how those answers depend on the canister behind them. A recurring theme is the
 * difference between a stored value and the value as read: the read may be replaced by a
 * canister's calibration, clamped to a range or taken from the doser. The canister is either set
 * on the ingredient or looked up in the configuration once that is loaded, so the order of
 * building canisters, loading and reading matters. Table-driven tests take their rows from the
 * slot of the same name ending in _data; the others run one scenario step by step.
 */
#include "LogCatcher.h"
#include "PhysicalMachineBuilder.h"
#include "RecipeFixture.h"

#include "LogNode.h"
#include "configuration/PhysicalMachine.h"
#include "machine/Machine.h"
#include "recipes/Canister.h"
#include "recipes/DrySugarIngredient.h"
#include "recipes/EspressoIngredient.h"
#include "recipes/InstantIngredient.h"
#include "recipes/Pump.h"
#include "recipes/SyrupIngredient.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using Failures = QList<FailureCommonList::FailureID>;

namespace {

// Model settings with chosen powder-speed dividers and default powder delay.
class DividerSettings : public TestCoreSettings
{
public:
    // The members belong to the base class, which a derived constructor cannot name in its
    // initialiser list, so they are assigned in the body. The default delay of 25 is read back at
    // the end of powderSpeedLimits from a newly made ingredient.
    DividerSettings(int min, int max, int minRG, int maxRG)
    {
        m_canisterPowderSpeedDividerMin = min;
        m_canisterPowderSpeedDividerMax = max;
        m_canisterPowderSpeedDividerMinRG = minRG;
        m_canisterPowderSpeedDividerMaxRG = maxRG;
        ingredientDefault = 25;
    }
};

// Returns the base type so that powderSpeedLimits can run one body over both kinds; its table
// repeats each row for syrup and for instant powder, which have to give the same limits.
std::unique_ptr<AbstractPowderIngredient> powderIngredient(bool syrup)
{
    if (syrup)
        return std::make_unique<SyrupIngredient>();
    return std::make_unique<InstantIngredient>();
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and calls a test once for each
// row of its data slot. The class holds no members, so each test builds the objects and the
// environment it needs and leaves nothing behind in this object for the next one.
class TestIngredients : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot once before the first test, so the log node has been requested
    // before any ingredient exists.
    void initTestCase() { LogNode::instance(); }

    void typeTexts_data();
    void typeTexts();
    void cycleTexts_data();
    void cycleTexts();
    void espressoDose_data();
    void espressoDose();
    void instantReadRules_data();
    void instantReadRules();
    void powderSpeedLimits_data();
    void powderSpeedLimits();
    void possibleFailures_data();
    void possibleFailures();
    void copies();
    void canisterLookup();
    void statusRules();
    void kindAnswers();
};

void TestIngredients::typeTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("parsed");

    QTest::newRow("NoIngredient") << 0 << "NoIngredient" << 0;
    QTest::newRow("Invalid") << 1 << "Invalid" << 1;
    QTest::newRow("DrySugar") << 2 << "DrySugar" << 2;
    QTest::newRow("Espresso") << 3 << "Espresso" << 3;
    QTest::newRow("InstantPowder") << 4 << "InstantPowder" << 4;
    QTest::newRow("Syrup") << 5 << "Syrup" << 5;
    // In the last three rows the number and the text have nothing to do with each other; each
    // probes one direction. The number 7 must print as "Invalid", while the text "syrup" must
    // parse to 1, because parsing is exact about case. The trailing blank in "Syrup " is enough to
    // fail too.
    QTest::newRow("7 and lower case") << 7 << "syrup" << 1;
    QTest::newRow("-1 and empty") << -1 << "" << 1;
    QTest::newRow("6 and blank") << 6 << "Syrup " << 1;
}

void TestIngredients::typeTexts()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(int, parsed);
    // The text column is the expected output only for the six known types, 0 to 5. Outside that
    // range it is just input for the parser, and the printed form has to be "Invalid".
    QString const expected = type >= 0 && type <= 5 ? text : QStringLiteral("Invalid");
    QCOMPARE(AbstractIngredient::typeToString(static_cast<AbstractIngredient::IngredientType>(type)), expected);
    QCOMPARE(int(AbstractIngredient::typeFromString(text)), parsed);

    SyrupIngredient ingredient;
    QSignalSpy changed(&ingredient, &AbstractIngredient::typeChanged);
    // setProperty returns true only for a property declared with Q_PROPERTY, so this also proves
    // that the text property exists and can be written; a misspelt name would create a dynamic
    // property and return false.
    QVERIFY(ingredient.setProperty("readableType", text));
    QCOMPARE(int(ingredient.type()), parsed);
    QCOMPARE(ingredient.property("readableType").toString(), AbstractIngredient::typeToString(ingredient.type()));
    // A syrup ingredient starts with the type Syrup, so writing "Syrup" changes nothing and stays
    // silent. Every other row ends in a different type, the unparsable ones in Invalid, and is
    // announced once.
    QCOMPARE(changed.count(), parsed == AbstractIngredient::Syrup ? 0 : 1);
}

void TestIngredients::cycleTexts_data()
{
    QTest::addColumn<int>("cycle");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("parsed");

    QTest::newRow("CycleUndefined") << -1 << "CycleUndefined" << -1;
    QTest::newRow("CycleDecaf") << 0 << "CycleDecaf" << 0;
    QTest::newRow("CycleRegular") << 1 << "CycleRegular" << 1;
    QTest::newRow("2 and lower case") << 2 << "cycleregular" << -1;
    // The text "1" is not read as the number of CycleRegular: names are parsed, digits are not, so
    // the result is -1.
    QTest::newRow("-2 and a number") << -2 << "1" << -1;
}

void TestIngredients::cycleTexts()
{
    QFETCH(int, cycle);
    QFETCH(QString, text);
    QFETCH(int, parsed);
    QString const expected = cycle >= -1 && cycle <= 1 ? text : QStringLiteral("CycleUndefined");
    QCOMPARE(AbstractPowderIngredient::powderCycleToString(static_cast<AbstractPowderIngredient::PowderCycle>(cycle)),
        expected);
    QCOMPARE(int(AbstractPowderIngredient::powderCycleFromString(text)), parsed);

    InstantIngredient ingredient;
    // An unknown text does not leave the old cycle in place. For "cycleregular" the ingredient
    // ends up with -1, the undefined cycle.
    QVERIFY(ingredient.setProperty("readablePowderCycle", text));
    QCOMPARE(int(ingredient.powderCycle()), parsed);
}

void TestIngredients::espressoDose_data()
{
    QTest::addColumn<bool>("environment");
    QTest::addColumn<bool>("volumetric");
    QTest::addColumn<int>("brewer");
    QTest::addColumn<bool>("loaded"); // the canister is found in the loaded configuration
    QTest::addColumn<bool>("explicitCanister");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("logicalId");
    QTest::addColumn<int>("dose");

    int const beans = Canister::EspressoCanister;
    // The stored dose is 70 and the canister's calibration minimum is 85 throughout, so the
    // expected number tells which source won: 70 is the stored dose, 85 the calibration, and 8 the
    // calibration in tenths, 85 / 10 with the remainder dropped.
    QTest::newRow("no core environment") << false << true << 0 << false << true << 0 << beans << 70;
    QTest::newRow("no volumetric doser") << true << false << 0 << true << false << 0 << beans << 70;
    // Brewer type 1 turns the doser rule off even though the machine has a volumetric doser and
    // the canister is found, so the stored 70 is read.
    QTest::newRow("big brewer") << true << true << 1 << true << false << 0 << beans << 70;
    QTest::newRow("no canister") << true << true << 0 << false << false << 0 << beans << 70;
    QTest::newRow("beans: tenths") << true << true << 0 << true << false << 0 << beans << 8;
    QTest::newRow("beans 2: tenths") << true << true << 0 << true << false << 0 << int(Canister::Espresso2Canister)
                                     << 8;
    // The division into tenths needs both a bean canister and the espresso group. This canister
    // id, and below it a missing group or the sugar group, give the undivided 85.
    QTest::newRow("other espresso canister")
        << true << true << 0 << true << false << 0 << int(Canister::EspressoTSICanister) << 85;
    QTest::newRow("no group") << true << true << 0 << true << false << -1 << beans << 85;
    QTest::newRow("sugar group") << true << true << 0 << true << false << 2 << beans << 85;
    // The configuration is not loaded here, so a lookup would find nothing. The canister set on
    // the ingredient is enough for the doser rule, and the result is again 8.
    QTest::newRow("explicit canister, not loaded") << true << true << 0 << false << true << 0 << beans << 8;
}

void TestIngredients::espressoDose()
{
    QFETCH(bool, environment);
    QFETCH(bool, volumetric);
    QFETCH(int, brewer);
    QFETCH(bool, loaded);
    QFETCH(bool, explicitCanister);
    QFETCH(int, group);
    QFETCH(int, logicalId);
    std::unique_ptr<RecipeFixture> fixture;
    Canister standalone;
    // The pointer starts at the local canister and is moved to the one inside the physical machine
    // when there is an environment. The settings further down therefore land on the object that
    // the ingredient will really consult.
    Canister *canister = &standalone;
    if (environment) {
        fixture = std::make_unique<RecipeFixture>(CoreEnvironment::NoCoreModule);
        fixture->configuration()->physicalMachine()->setHasVolumetricDoser(volumetric);
        fixture->configuration()->espressoSettings()->setEspressoBrewerType(
            static_cast<EspressoSettings::EspressoBrewerType>(brewer));
        fixture->configuration()->setLoaded(loaded);
        PhysicalMachine *physical = fixture->configuration()->physicalMachine();
        // The pump comes first because the canister is added with that pump's id; both steps are
        // verified so that a failed setup is not mistaken for a wrong dose.
        QVERIFY(physicalmachinebuilder::addPump(physical, InputsOutputs::EspressoPump));
        canister = physicalmachinebuilder::addCanister(physical, InputsOutputs::IOEspresso1Output,
            InputsOutputs::EspressoPump, static_cast<Canister::LogicalCanisterId>(logicalId));
        QVERIFY(canister);
    }
    canister->setLogicalId(static_cast<Canister::LogicalCanisterId>(logicalId), false);
    canister->setCanisterGroup(static_cast<Canister::CanisterGroupId>(group));
    canister->setCalibrationMin(85);

    EspressoIngredient espresso(Canister::EspressoCanister, 70);
    // The constructor call above uses the plain bean canister. Rows with another id switch the
    // ingredient over afterwards, so that the lookup by type meets the canister built for the row.
    if (logicalId != Canister::EspressoCanister)
        espresso.setCanisterId(static_cast<Canister::LogicalCanisterId>(logicalId));
    if (explicitCanister)
        espresso.setCanister(canister);
    // QTEST compares with the named column of the current row, which is why the expected dose is
    // not fetched above. The stored dose must still be 70 afterwards: reading applies the doser
    // rule without writing its result back.
    QTEST(espresso.dose(), "dose");
    QCOMPARE(espresso.storedDose(), 70);
    QTEST(espresso.property("dose").toInt(), "dose");

    // Only espresso ingredients follow the doser.
    InstantIngredient instant(static_cast<Canister::LogicalCanisterId>(logicalId), 70);
    if (explicitCanister)
        instant.setCanister(canister);
    QCOMPARE(instant.dose(), 70);
}

void TestIngredients::instantReadRules_data()
{
    QTest::addColumn<int>("cycle");
    QTest::addColumn<int>("storedDelay");
    QTest::addColumn<int>("delay");

    // Only the regular cycle is held to the range 0 to 1000: 1500 reads as 1000 and -5 as 0. The
    // decaf and undefined rows return the same kind of out-of-range value untouched.
    QTest::newRow("regular, above the range") << 1 << 1500 << 1000;
    QTest::newRow("regular, below the range") << 1 << -5 << 0;
    QTest::newRow("regular, inside") << 1 << 300 << 300;
    QTest::newRow("decaf, above the range") << 0 << 1500 << 1500;
    QTest::newRow("undefined, below the range") << -1 << -5 << -5;
}

void TestIngredients::instantReadRules()
{
    QFETCH(int, cycle);
    QFETCH(int, storedDelay);
    InstantIngredient instant;
    instant.setPowderCycle(static_cast<AbstractPowderIngredient::PowderCycle>(cycle));
    instant.setPowderDelay(storedDelay);
    QTEST(instant.powderDelay(), "delay");
    QTEST(instant.property("powderDelay").toInt(), "delay");
    // The clamp belongs to the getter. The stored 1500 survives, so switching the cycle from
    // regular to decaf would bring it back into view.
    QCOMPARE(instant.storedPowderDelay(), storedDelay);
    QCOMPARE(instant.property("maxPowderDelay").toInt(), 1000);
    QCOMPARE(instant.property("minPowderDelay").toInt(), 0);

    // A syrup reads what it stores.
    SyrupIngredient syrup;
    syrup.setSyrupSettings(static_cast<AbstractPowderIngredient::PowderCycle>(cycle), 2, 0, storedDelay);
    QCOMPARE(syrup.powderDelay(), storedDelay);

    // Speed 0 stands for the canister's calibration.
    QCOMPARE(instant.powderSpeed(), 0);
    Canister canister;
    canister.setCalibrationMin(333);
    instant.setCanister(&canister);
    QCOMPARE(instant.powderSpeed(), 333);
    QCOMPARE(instant.storedPowderSpeed(), 0);
    instant.setPowderSpeed(12);
    QCOMPARE(instant.powderSpeed(), 12);
}

void TestIngredients::powderSpeedLimits_data()
{
    QTest::addColumn<bool>("syrup");
    QTest::addColumn<QList<int>>("dividers"); // min, max, min RG, max RG
    QTest::addColumn<bool>("windows");
    QTest::addColumn<int>("canister"); // 0 none, 1 plain, 2 roast and ground
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");

    // The test calibrates its canister to 390 and 700. With these dividers a plain canister gives
    // 390 / 10 = 39 and 700 / 5 = 140, and a roast and ground one uses the second pair, 390 / 13 =
    // 30 and 700 / 7 = 100.
    QList<int> const defaults { 10, 5, 13, 7 };
    for (bool syrup : { false, true }) {
        QByteArray const kind = syrup ? "syrup: " : "instant: ";
        QTest::newRow(kind + "no canister") << syrup << defaults << false << 0 << 0 << 10;
        QTest::newRow(kind + "plain") << syrup << defaults << false << 1 << 39 << 140;
        QTest::newRow(kind + "roast and ground") << syrup << defaults << false << 2 << 30 << 100;
        // Above 100 the divider works as a percentage: 390 x 100 / 150 = 260 and 700 x 100 / 200 =
        // 350, where a plain division would give 2 and 3. Exactly 100 still divides plainly, to 3
        // and 7.
        QTest::newRow(kind + "divider above 100")
            << syrup << QList<int> { 150, 200, 13, 7 } << false << 1 << 260 << 350;
        QTest::newRow(kind + "divider of 100") << syrup << QList<int> { 100, 100, 13, 7 } << false << 1 << 3 << 7;
        QTest::newRow(kind + "divider 0") << syrup << QList<int> { 0, 0, 13, 7 } << false << 1 << 0 << 10;
        // Each limit falls back on its own. A zero divider for the maximum gives the fallback 10,
        // while the minimum is still computed as 390 / 10 = 39. With both dividers zero the limits
        // are 0 and 10, as without a canister.
        QTest::newRow(kind + "divider 0 for the maximum")
            << syrup << QList<int> { 10, 0, 13, 7 } << false << 1 << 39 << 10;
        // On Windows a canister gives the fixed limits 1 and 120, whatever its calibration and
        // dividers; without a canister the limits are 0 and 10 as elsewhere.
        QTest::newRow(kind + "windows") << syrup << defaults << true << 1 << 1 << 120;
        QTest::newRow(kind + "windows, no canister") << syrup << defaults << true << 0 << 0 << 10;
    }
}

void TestIngredients::powderSpeedLimits()
{
    QFETCH(bool, syrup);
    QFETCH(QList<int>, dividers);
    QFETCH(bool, windows);
    QFETCH(int, canister);
    CoreEnvironmentOptions options;
    options.operatingSystem = windows ? HardwareEnvironment::Windows : HardwareEnvironment::Linux;
    RecipeFixture fixture(CoreEnvironment::NoCoreModule, options,
        std::make_unique<DividerSettings>(dividers[0], dividers[1], dividers[2], dividers[3]));

    Pump espressoBoiler;
    espressoBoiler.setBoiler(InputsOutputs::EspressoBoiler);
    Canister doser;
    doser.setCalibrationMin(390);
    doser.setCalibrationMax(700);
    // A canister counts as roast and ground through its surroundings, here a soluble output on a
    // pump fed by the espresso boiler. The check guards the row: without it a wrong setup would
    // silently test the plain dividers.
    if (canister == 2) {
        doser.setPhysicalOutput(InputsOutputs::IOSoluble6Output);
        espressoBoiler.addCanister(&doser);
        QVERIFY(doser.isRoastAndGround());
    }
    std::unique_ptr<AbstractPowderIngredient> ingredient = powderIngredient(syrup);
    if (canister != 0)
        ingredient->setCanister(&doser);
    QTEST(ingredient->minPowderSpeed(), "minimum");
    QTEST(ingredient->maxPowderSpeed(), "maximum");
    QTEST(ingredient->property("maxPowderSpeed").toInt(), "maximum");
    // New powder ingredients take the model's default delay.
    QCOMPARE(ingredient->storedPowderDelay(), 25);
}

void TestIngredients::possibleFailures_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("output"); // 0 without a canister
    QTest::addColumn<bool>("roastAndGround");
    QTest::addColumn<Failures>("failures");

    using F = FailureCommonList;
    // These two ids are only markers. The test maps them to the outputs as the output's own
    // failure and its empty failure, so other ids would serve as long as the table and the mapping
    // agree.
    FailureCommonList::FailureID const io = F::FailureNoCups7oz;
    FailureCommonList::FailureID const empty = F::FailureVuotoBic2;
    int const soluble = InputsOutputs::IOSoluble6Output;
    int const grinder1 = InputsOutputs::IOEspresso1Output;
    int const grinder2 = InputsOutputs::IOEspresso2Output;

    QTest::newRow("dry sugar") << 2 << soluble << false
                               << Failures { io, empty, F::FailureSugarPipe, F::FailureSugarAndStirrerModule };
    QTest::newRow("dry sugar, no canister")
        << 2 << 0 << false << Failures { F::FailureSugarPipe, F::FailureSugarAndStirrerModule };
    // This output has an empty failure registered but no failure of its own. The row shows that
    // the first is then left out as well, leaving the two sugar failures that do not depend on a
    // canister.
    QTest::newRow("dry sugar, unmapped output") << 2 << int(InputsOutputs::IOSoluble7Output) << false
                                                << Failures { F::FailureSugarPipe, F::FailureSugarAndStirrerModule };
    // The output picks the grinder: the first brings its coffee, grinder and vacuum failures, the
    // second its own coffee and grinder failures without the vacuum ones. The solid waste failures
    // come first and appear even without a canister.
    QTest::newRow("espresso, grinder 1") << 3 << grinder1 << false
                                         << Failures { F::FailureWasteSolidFull, F::FailureWasteSolidNotPresent, io,
                                                empty, F::FailureNoCoffee, F::FailureGrinder, F::FailureVacuumSgancio,
                                                F::FailureVacuumPressureBlocked, F::FailureVacuumCommunication };
    QTest::newRow("espresso, grinder 2") << 3 << grinder2 << false
                                         << Failures { F::FailureWasteSolidFull, F::FailureWasteSolidNotPresent, io,
                                                empty, F::FailureNoCoffee2, F::FailureGrinder2 };
    QTest::newRow("espresso, other output")
        << 3 << soluble << false << Failures { F::FailureWasteSolidFull, F::FailureWasteSolidNotPresent, io, empty };
    QTest::newRow("espresso, no canister")
        << 3 << 0 << false << Failures { F::FailureWasteSolidFull, F::FailureWasteSolidNotPresent };
    QTest::newRow("instant") << 4 << soluble << false << Failures { io, empty };
    QTest::newRow("instant, roast and ground")
        << 4 << soluble << true << Failures { io, empty, F::FailureWasteSolidFull, F::FailureWasteSolidNotPresent };
    QTest::newRow("instant, no canister") << 4 << 0 << false << Failures {};
    QTest::newRow("syrup, roast and ground")
        << 5 << soluble << true << Failures { io, empty, F::FailureWasteSolidFull, F::FailureWasteSolidNotPresent };
    QTest::newRow("syrup, no canister") << 5 << 0 << false << Failures {};
}

void TestIngredients::possibleFailures()
{
    QFETCH(int, type);
    QFETCH(int, output);
    QFETCH(bool, roastAndGround);
    RecipeFixture fixture(CoreEnvironment::MachineModule);
    for (int mapped : { int(InputsOutputs::IOSoluble6Output), int(InputsOutputs::IOEspresso1Output),
             int(InputsOutputs::IOEspresso2Output) }) {
        fixture.mapOutput(static_cast<InputsOutputs::InputsOutputsUUID>(mapped), FailureCommonList::FailureNoCups7oz,
            FailureCommonList::FailureVuotoBic2);
    }
    // An empty failure alone is never asked for.
    fixture.converter()->emptyFailures.insert(InputsOutputs::IOSoluble7Output, FailureCommonList::FailureVuotoBic2);

    Pump pump;
    // The boiler is what makes a soluble canister roast and ground, which adds the two solid waste
    // failures to instant and syrup ingredients.
    pump.setBoiler(roastAndGround ? InputsOutputs::EspressoBoiler : InputsOutputs::InstantBoiler);
    Canister canister;
    canister.setPhysicalOutput(static_cast<InputsOutputs::InputsOutputsUUID>(output));
    pump.addCanister(&canister);

    std::unique_ptr<AbstractIngredient> ingredient;
    switch (type) {
    case AbstractIngredient::DrySugar:
        ingredient = std::make_unique<DrySugarIngredient>();
        break;
    case AbstractIngredient::Espresso:
        ingredient = std::make_unique<EspressoIngredient>();
        break;
    case AbstractIngredient::InstantPowder:
        ingredient = std::make_unique<InstantIngredient>();
        break;
    default:
        ingredient = std::make_unique<SyrupIngredient>();
        break;
    }
    // The canister is built and attached to the pump in every row, but with output 0 the
    // ingredient is not told of it.
    if (output != 0)
        ingredient->setCanister(&canister);
    // The lists are compared element by element, so the order of the failures is checked along
    // with their presence.
    QTEST(ingredient->possibleFailures(), "failures");
}

void TestIngredients::copies()
{
    RecipeFixture fixture(CoreEnvironment::NoCoreModule);
    PhysicalMachine *physical = fixture.configuration()->physicalMachine();
    QVERIFY(physicalmachinebuilder::addPump(physical, InputsOutputs::Instant1Pump));
    QVERIFY(physicalmachinebuilder::addPump(physical, InputsOutputs::EspressoPump));
    Canister *milk = physicalmachinebuilder::addCanister(
        physical, InputsOutputs::IOSoluble1Output, InputsOutputs::Instant1Pump, Canister::MilkCanister);
    QVERIFY(milk);
    milk->setCalibrationMin(444);
    milk->setName(QStringLiteral("Milk tank"));
    fixture.configuration()->setLoaded(true);

    InstantIngredient source(Canister::MilkCanister, 90);
    source.setDbId(31);
    source.setProductId(6);
    source.setUuid(QStringLiteral("uuid-1"));
    // The arguments are cycle, steps, speed and delay. Speed 0 and delay 1500 are chosen because
    // they read differently from what is stored, which lets the copy below show which of the two
    // it took.
    source.setInstantSettings(AbstractPowderIngredient::CycleRegular, 3, 0, 1500);
    QCOMPARE(source.canister(), milk); // found by type

    // The copy goes through the getters of its source, so effective values become stored ones:
    // speed 0 turns into the calibration 444 and delay 1500 into 1000. The uuid is not taken over,
    // and the filled copy still counts as not modified.
    InstantIngredient copy(&source);
    QCOMPARE(copy.canister(), milk);
    QCOMPARE(source.name(), QStringLiteral("Milk"));
    QCOMPARE(copy.name(), QStringLiteral("Milk tank")); // the found canister became the copy's own
    QCOMPARE(copy.dbId(), 31);
    QCOMPARE(copy.productId(), 6);
    QCOMPARE(copy.canisterId(), Canister::MilkCanister);
    QCOMPARE(copy.storedDose(), 90);
    QVERIFY(!copy.uuid().has_value());
    QCOMPARE(copy.powderSteps(), 3);
    QCOMPARE(copy.storedPowderSpeed(), 444); // the speed as read
    QCOMPARE(copy.storedPowderDelay(), 1000); // the delay as read
    QCOMPARE(copy.status(), DatabaseObject::NotModified);

    SyrupIngredient syrup(Canister::SyrupCaramelCanister, 4);
    syrup.setSyrupSettings(AbstractPowderIngredient::CycleDecaf, 2, 0, 1500);
    SyrupIngredient syrupCopy(&syrup);
    QCOMPARE(syrupCopy.powderCycle(), AbstractPowderIngredient::CycleDecaf);
    // No caramel canister exists, so the speed has no calibration to turn into and stays 0, and a
    // syrup's delay is not clamped, so 1500 arrives unchanged.
    QCOMPARE(syrupCopy.storedPowderSpeed(), 0);
    QCOMPARE(syrupCopy.storedPowderDelay(), 1500);

    // From another kind the powder settings keep their defaults.
    DrySugarIngredient sugar(Canister::SugarCanister, 50);
    QVERIFY(!sugar.blocksSelection());
    InstantIngredient fromSugar(&sugar);
    QCOMPARE(fromSugar.powderSteps(), 1);
    QCOMPARE(fromSugar.powderCycle(), AbstractPowderIngredient::CycleRegular);
    QVERIFY(!fromSugar.blocksSelection());
    QCOMPARE(fromSugar.storedDose(), 50);

    // An espresso copy takes the effective dose.
    fixture.configuration()->physicalMachine()->setHasVolumetricDoser(true);
    Canister *beans = physicalmachinebuilder::addCanister(physical, InputsOutputs::IOEspresso1Output,
        InputsOutputs::EspressoPump, Canister::EspressoCanister, Canister::EspressoGroup);
    QVERIFY(beans);
    beans->setCalibrationMin(85);
    EspressoIngredient espresso(Canister::EspressoCanister, 70);
    // With the doser on, the source reads as 85 / 10 = 8 although it stores 70, and the copy
    // stores that 8.
    EspressoIngredient espressoCopy(&espresso);
    QCOMPARE(espressoCopy.storedDose(), 8);
}

void TestIngredients::canisterLookup()
{
    RecipeFixture fixture(CoreEnvironment::NoCoreModule);
    PhysicalMachine *physical = fixture.configuration()->physicalMachine();
    QVERIFY(physicalmachinebuilder::addPump(physical, InputsOutputs::Instant1Pump));
    Canister *byType = physicalmachinebuilder::addCanister(
        physical, InputsOutputs::IOSoluble1Output, InputsOutputs::Instant1Pump, Canister::ChocolateCanister);
    QVERIFY(byType);
    byType->setName(QStringLiteral("Choco"));
    Canister *byProduct = physicalmachinebuilder::addCanister(
        physical, InputsOutputs::IOSoluble2Output, InputsOutputs::Instant1Pump, Canister::MilkCanister);
    QVERIFY(byProduct);
    byProduct->setProductId(9);
    byProduct->setName(QStringLiteral("Whole milk"));

    InstantIngredient ingredient(Canister::ChocolateCanister, 10);
    QSignalSpy valid(&ingredient, &AbstractIngredient::isValidChanged);
    QCOMPARE(ingredient.canister(), nullptr); // not loaded yet
    QVERIFY(!ingredient.isValid());
    fixture.configuration()->setLoaded(true);
    // The same ingredient found nothing a moment ago, so the lookup runs at the time of the call
    // and the earlier miss is not remembered.
    QCOMPARE(ingredient.canister(), byType);
    ingredient.setProductId(9);
    QCOMPARE(ingredient.canister(), byProduct); // the product first
    QCOMPARE(ingredient.name(), QStringLiteral("Chocolate")); // a looked-up canister does not name it
    // No canister carries product 10, so the search falls back to the canister type and finds the
    // chocolate one again.
    ingredient.setProductId(10);
    QCOMPARE(ingredient.canister(), byType);

    // A canister without a product is not found by the product id -1.
    InstantIngredient none(Canister::TeaCanister, 10);
    QCOMPARE(none.canister(), nullptr);

    Canister explicitCanister;
    explicitCanister.setName(QStringLiteral("Own"));
    ingredient.setCanister(&explicitCanister);
    ingredient.setCanister(&explicitCanister); // announced also when the same
    // The spy has been listening since before the configuration was loaded. A count of 2 therefore
    // also shows that neither loading nor a new product id announces validity, though both changed
    // the canister found.
    QCOMPARE(valid.count(), 2);
    QCOMPARE(ingredient.canister(), &explicitCanister);
    QCOMPARE(ingredient.name(), QStringLiteral("Own"));
    QCOMPARE(ingredient.translatedName(), QStringLiteral("Own"));

    // Guarded: the destroyed canister reads as none and the lookup takes over again.
    {
        auto shortLived = std::make_unique<Canister>();
        ingredient.setCanister(shortLived.get());
    }
    QCOMPARE(ingredient.canister(), byType);
    QCOMPARE(ingredient.name(), QStringLiteral("Chocolate"));
}

void TestIngredients::statusRules()
{
    InstantIngredient ingredient(Canister::MilkCanister, 10);
    QSignalSpy name(&ingredient, &AbstractIngredient::nameChanged);
    QSignalSpy canisterId(&ingredient, &AbstractIngredient::canisterIdChanged);
    QSignalSpy abstractId(&ingredient, &AbstractPowderIngredient::abstractcanisterIdChanged);
    QSignalSpy status(&ingredient, &DatabaseObject::statusChanged);

    // Changing the canister id or the product id leaves the object unmodified, unlike a changed
    // dose. The single name announcement comes from the canister id, which also changes the name
    // to "Tea".
    ingredient.setCanisterId(Canister::TeaCanister);
    ingredient.setProductId(4);
    QCOMPARE(ingredient.status(), DatabaseObject::NotModified);
    QCOMPARE(name.count(), 1);
    QCOMPARE(canisterId.count(), 1);
    QCOMPARE(abstractId.count(), 1);
    QCOMPARE(ingredient.name(), QStringLiteral("Tea"));

    ingredient.setDose(10); // equal: nothing
    QCOMPARE(status.count(), 0);
    ingredient.setDose(11);
    QCOMPARE(ingredient.status(), DatabaseObject::Modified);
    QCOMPARE(status.count(), 1);

    // The cycle is announced before the status changes.
    InstantIngredient cycle;
    QStringList order;
    // Both lambdas append to one list, so its content records the order of the two signals, which
    // separate spies could not show.
    connect(&cycle, &AbstractPowderIngredient::powderCycleChanged, this, [&] { order << "cycle"; });
    connect(&cycle, &DatabaseObject::statusChanged, this, [&] { order << "status"; });
    cycle.setPowderCycle(AbstractPowderIngredient::CycleDecaf);
    QCOMPARE(order, QStringList({ "cycle", "status" }));

    // A new object stays new.
    SyrupIngredient fresh;
    fresh.setStatus(DatabaseObject::New);
    fresh.setSyrupSettings(AbstractPowderIngredient::CycleDecaf, 4, 5, 70);
    QCOMPARE(fresh.status(), DatabaseObject::New);
    QCOMPARE(fresh.powderSteps(), 4);
    QCOMPARE(fresh.powderSpeed(), 5);
    QCOMPARE(fresh.powderDelay(), 70);

    DrySugarIngredient sugar;
    QSignalSpy speed(&sugar, &DrySugarIngredient::powderSpeedChanged);
    sugar.setPowderSpeed(3);
    sugar.setPowderSpeed(3);
    QCOMPARE(speed.count(), 1);
    QCOMPARE(sugar.status(), DatabaseObject::Modified);
}

void TestIngredients::kindAnswers()
{
    SyrupIngredient syrup;
    QVERIFY(!syrup.canAdjustPowderDose());
    QCOMPARE(syrup.minPowderDelay(), 60);
    // The expected 16 is 0.32 x 5 x 10. An instant ingredient given the same arguments answers
    // with its dose of 7.
    QCOMPARE(syrup.doseToDg(0.32f, 5), 16.0f);
    InstantIngredient instant(Canister::MilkCanister, 7);
    QVERIFY(instant.canAdjustPowderDose());
    QCOMPARE(instant.doseToDg(0.32f, 5), 7.0f); // the own dose, arguments ignored

    EspressoIngredient espresso;
    // The espresso object is created before the environment and used across it, so its answer
    // follows the configuration current at each call: adjustable without one, not adjustable with
    // the default brewer, adjustable again with the big one.
    QVERIFY(espresso.canAdjustPowderDose()); // no configuration loaded
    {
        RecipeFixture fixture(CoreEnvironment::NoCoreModule);
        fixture.configuration()->setLoaded(true);
        QVERIFY(!espresso.canAdjustPowderDose());
        fixture.configuration()->espressoSettings()->setEspressoBrewerType(EspressoSettings::BrewerQ6100BigType);
        QVERIFY(espresso.canAdjustPowderDose());
    }

    // The catcher has to exist before the call that logs. Without a canister the answer is false
    // plus a log message, not a crash.
    LogCatcher log;
    QVERIFY(!instant.is220canister());
    QVERIFY(log.contains(QStringLiteral("Canister pointer is null")));
    Canister motor;
    motor.setmotorType(Canister::MotorType220V);
    instant.setCanister(&motor);
    QVERIFY(instant.is220canister());
}

QTEST_GUILESS_MAIN(TestIngredients)

#include "tst_ingredients.moc"
