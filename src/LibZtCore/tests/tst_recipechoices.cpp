/*
 * Checks how a recipe's customizations change it: when a choice is available, and what it does to
 * powder doses, water doses and preparation steps. The tests build a recipe from steps,
 * customizations and the adjustments that link a customization to a canister, step type or step,
 * then set a value and call one of the recipe's apply or update methods. Machine state that the
 * recipe consults, such as syrup mode, multicup columns and canisters, is set through a fixture
 * before that call. Base doses are passed in or read from a separate source recipe, so repeated
 * calls do not build on each other's results. Log messages are checked where they are the visible
 * sign of a refused or limited operation.
 */
#include "LogCatcher.h"
#include "PhysicalMachineBuilder.h"
#include "RecipeFixture.h"

#include "LogNode.h"
#include "configuration/PhysicalMachine.h"
#include "machine/Machine.h"
#include "machine/multicup/Column.h"
#include "product/RecipeCustomization.h"
#include "recipes/InstantIngredient.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/PowderDosageAdjustment.h"
#include "recipes/PreparationStepAdjustment.h"
#include "recipes/Recipe.h"
#include "recipes/SyrupIngredient.h"
#include "recipes/SyrupPreparationStep.h"
#include "recipes/TotalQuantityAdjustment.h"
#include "recipes/WaterDosageAdjustment.h"
#include "recipes/WaterOnlyPreparationStep.h"

#include <QTest>

#include <memory>
#include <tuple>

using Step = AbstractPreparationStep;
using RC = RecipeCustomization;
using Failures = QList<FailureCommonList::FailureID>;

namespace {

// Five choices around the middle one unless told otherwise.
RC *makeCustomization(RC::CustomizationType type, int dbId = 7, int steps = 5, int defaultIndex = 2)
{
    // With five choices the values used in these tests run from -1 to 1 in steps of 0.5, so index
    // 0 is -1, the default index 2 is 0 and index 4 is 1. The default index is passed twice so
    // that the new object starts out on its default choice.
    auto *customization = new RC(type, QStringLiteral("custom"), steps, defaultIndex, defaultIndex, 0.f, 0,
        RC::DosageAdjustment, RC::IconStrength, 0, 1);
    // The default of 7 differs from the -1 that copiesShareOneCustomization expects on a copy,
    // which lets that test tell a reset id from one carried over.
    customization->setDbId(dbId);
    return customization;
}

// Builds a step with one ingredient that is tied to the canister both by logical id and by
// pointer. The canister stays with the caller, so the tests declare it before the recipe and it
// outlives the step. The step is returned without an owner and is meant to be handed to
// addPreparationStep.
InstantPreparationStep *instantWith(Canister *canister, int dose, int water)
{
    // The cast gives the null pointer a type, which settles the constructor to call. A test that
    // needs a pump sets it afterwards, as availabilityUnderFailures does.
    auto *step = new InstantPreparationStep(static_cast<Pump const *>(nullptr));
    auto *ingredient = new InstantIngredient(canister->logicalId(), dose);
    ingredient->setCanister(canister);
    step->addIngredient(ingredient);
    step->setWater(water, 10);
    return step;
}

} // namespace

// Each private slot is run by Qt Test as a test of its own, and a slot ending in _data supplies
// the rows for the slot with the same name before the suffix. No state is kept in members: each
// test builds its own recipe, so they can run singly or in another order.
class TestRecipeChoices : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once ahead of the first test, so the log node has been obtained before a
    // LogCatcher is created.
    void initTestCase() { LogNode::instance(); }

    void addingAndRemoving();
    void availabilityUnderFailures();
    void syrupModesAndMulticup_data();
    void syrupModesAndMulticup();
    void cupTypeNeedsNextColumn_data();
    void cupTypeNeedsNextColumn();
    void canHandleFailure_data();
    void canHandleFailure();
    void powderArithmetic_data();
    void powderArithmetic();
    void twoAdjustmentsOnOneCanister();
    void waterAndCupSize();
    void negativeResultsApplyAsZero();
    void differentStepCountAppliesOnlyStepAdjustments();
    void wetSugarRedistribution();
    void stepAdjustmentsAddSyrupSteps_data();
    void stepAdjustmentsAddSyrupSteps();
    void copiesShareOneCustomization();
};

// Follows the ownership of a customization through adding and removing, and checks that refused
// calls return false; all but the refused adjustment deletion are also checked for their error
// message.
void TestRecipeChoices::addingAndRemoving()
{
    Recipe recipe;
    LogCatcher catcher;
    QVERIFY(!recipe.addCustomization(nullptr));
    QVERIFY(catcher.contains("Customization* is null", LogLevel::Error));
    RC *strength = makeCustomization(RC::CoffeeStrength);
    QVERIFY(recipe.addCustomization(strength));
    QCOMPARE(strength->parent(), &recipe);
    auto *adjustment = new PowderDosageAdjustment(strength, Canister::InstantCoffeeCanister, 50, 150);
    recipe.addCustomizationAdjustment(adjustment);
    QCOMPARE(recipe.adjustmentsForCustomization(strength), QList<AbstractCustomizationAdjustment *> { adjustment });
    QCOMPARE(recipe.powderAdjustments().count(), 1);

    // A refused removal leaves ownership with the caller, hence the unique_ptr. This object shares
    // its name with the one in the recipe, yet it is still reported as not existing there, so the
    // name alone is no match.
    std::unique_ptr<RC> stranger(makeCustomization(RC::Milk));
    QVERIFY(!recipe.removeCustomization(stranger.get()));
    QVERIFY(catcher.contains("Can't remove \"custom\"  as it doesn't exist in Recipe", LogLevel::Error));
    QVERIFY(!recipe.removeCustomization(nullptr));
    QVERIFY(catcher.contains("custo iS NULL", LogLevel::Error));
    QVERIFY(!recipe.deleteCustomizationAdjustment(nullptr));

    // Adding has already touched the status, so it is set back here. Otherwise the Modified check
    // below would pass even if removal did not mark the recipe.
    recipe.setStatus(DatabaseObject::NotModified);
    QVERIFY(recipe.removeCustomization(strength));
    QVERIFY(recipe.customizations().isEmpty());
    // The powder adjustment was never removed explicitly: it goes together with the customization
    // it refers to, so no adjustment is left pointing at a choice the recipe no longer offers.
    QVERIFY(recipe.adjustments().isEmpty());
    QCOMPARE(recipe.status(), DatabaseObject::Modified);
    // Removed ones stay owned until clear.
    QCOMPARE(strength->parent(), &recipe);

    // Two of the same type are added because removal by type has to take out both. If it stopped
    // at the first match, customizationByType would still find the second.
    recipe.addCustomization(makeCustomization(RC::NoCup));
    recipe.addCustomization(makeCustomization(RC::NoCup));
    recipe.removeCustomizations(RC::NoCup);
    QVERIFY(!recipe.customizationByType(RC::NoCup));
}

// Takes two choices that depend on different canisters through a failure of one, then the other,
// and a reset. Each call to updateAvailableCustomizations passes the full list of active failures,
// starting with an empty list as the baseline.
void TestRecipeChoices::availabilityUnderFailures()
{
    auto settings = std::make_unique<TestCoreSettings>();
    // The settings have to be filled in before they are moved into the fixture; the local pointer
    // is null after that.
    settings->m_hasNonBlockingFailuresOnCustomization = true;
    RecipeFixture fixture(CoreEnvironment::MachineModule, CoreEnvironmentOptions(), std::move(settings));
    fixture.configuration()->setLoaded(true);
    auto pump = makeTestPump(InputsOutputs::Instant1Pump);
    auto coffee = makeTestCanister(Canister::InstantCoffeeCanister, InputsOutputs::IOSoluble1Output);
    auto sugarCanister = makeTestCanister(Canister::InstantSugarCanister, InputsOutputs::IOSoluble2Output);
    // Links the coffee canister's output to its two failures. The sugar output gets no such
    // mapping here, which is why the sugar part further down first checks whether any failure was
    // found.
    fixture.mapOutput(
        InputsOutputs::IOSoluble1Output, FailureCommonList::FailureVuotoBic2, FailureCommonList::FailureSgancioBic2);

    Recipe recipe;
    auto *step = instantWith(coffee.get(), 80, 50);
    step->setPump(pump.get());
    auto *sugarStep = instantWith(sugarCanister.get(), 30, 50);
    sugarStep->setPump(pump.get());
    recipe.addPreparationStep(step);
    recipe.addPreparationStep(sugarStep);
    RC *strength = makeCustomization(RC::CoffeeStrength);
    RC *sugar = makeCustomization(RC::Sugar, 8);
    strength->setIsAdjustmentRequired(true);
    sugar->setIsAdjustmentRequired(true);
    recipe.addCustomization(strength);
    recipe.addCustomization(sugar);
    recipe.addCustomizationAdjustment(new PowderDosageAdjustment(strength, Canister::InstantCoffeeCanister, 50, 150));
    recipe.addCustomizationAdjustment(new PowderDosageAdjustment(sugar, Canister::InstantSugarCanister, 50, 150));

    // Adjustments keep the order in which they were added, so first() is the coffee one and last()
    // the sugar one.
    Failures const coffeeFailures = recipe.possibleCustomizationFailures(recipe.adjustments().first());
    QVERIFY(!coffeeFailures.isEmpty());
    recipe.updateAvailableCustomizations({});
    QVERIFY(strength->isAvailable() && strength->isEnabled());
    recipe.updateAvailableCustomizations({ coffeeFailures.first() });
    QVERIFY(!strength->isAvailable());
    QVERIFY(!strength->isEnabled());
    // The coffee failure must not spill over: sugar draws on another canister and stays
    // selectable.
    QVERIFY(sugar->isEnabled());

    // A sugar customisation under a failure of its canister falls back to no sugar.
    Failures const sugarFailures = recipe.possibleCustomizationFailures(recipe.adjustments().last());
    if (!sugarFailures.isEmpty()) {
        recipe.updateAvailableCustomizations({ sugarFailures.first() });
        QVERIFY(!sugar->isAvailable());
        QCOMPARE(sugar->value(), -1.0f);
    }
    // The reset is called without a failure list and makes the choice available again, even though
    // failures were passed in the last update. It also puts the value back to the one that belongs
    // to the default index.
    recipe.resetRecipeCustomizations();
    QVERIFY(strength->isAvailable() && strength->isEnabled());
    QCOMPARE(strength->value(), strength->defaultValuefromIndexToChoice());
}

void TestRecipeChoices::syrupModesAndMulticup_data()
{
    QTest::addColumn<int>("syrupMode");
    QTest::addColumn<bool>("multicup");
    QTest::addColumn<QList<bool>>("enabled"); // choice, generic, cup type

    // A multicup machine without columns has no next column for the cup type.
    QTest::newRow("no syrup") << 0 << false << QList<bool> { false, false, false };
    QTest::newRow("one syrup") << 1 << false << QList<bool> { false, true, false };
    QTest::newRow("two syrups, multicup") << 2 << true << QList<bool> { true, true, false };
}

// Adds the three customizations to one recipe and updates them without failures, so the machine's
// configuration alone decides which are enabled. With one syrup the choice between syrups is off
// while the generic syrup is on; with two, both are on.
void TestRecipeChoices::syrupModesAndMulticup()
{
    QFETCH(int, syrupMode);
    QFETCH(bool, multicup);
    QFETCH(QList<bool>, enabled);

    RecipeFixture fixture;
    fixture.configuration()->physicalMachine()->setHasSyrupMode(static_cast<PhysicalMachine::SyrupMode>(syrupMode));
    fixture.configuration()->physicalMachine()->setHasMulticup(multicup);
    Recipe recipe;
    RC *choice = makeCustomization(RC::SyrupChoice);
    RC *generic = makeCustomization(RC::SyrupGeneric);
    RC *cupType = makeCustomization(RC::CupType);
    recipe.addCustomization(choice);
    recipe.addCustomization(generic);
    recipe.addCustomization(cupType);
    recipe.updateAvailableCustomizations({});
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into separate macro arguments.
    QCOMPARE((QList<bool> { choice->isEnabled(), generic->isEnabled(), cupType->isEnabled() }), enabled);
}

void TestRecipeChoices::cupTypeNeedsNextColumn_data()
{
    QTest::addColumn<bool>("multicup");
    QTest::addColumn<int>("alternative");
    QTest::addColumn<bool>("enabled");

    // Column 2 "==" to itself and ">=1" to column 3; column 3 is empty of cups; column 4 is not available.
    QTest::newRow("own column serves") << true << 2 << true;
    QTest::newRow("unknown column") << true << 6 << false;
    QTest::newRow("only a column without cups") << true << 3 << false;
    QTest::newRow("only an unavailable column") << true << 4 << false;
    QTest::newRow("no multicup") << false << 2 << false;
}

// A cup type is enabled if a usable column can be reached from its alternative column. The rows
// vary the starting column, and the layout below gives each start a different reason to succeed or
// fail.
void TestRecipeChoices::cupTypeNeedsNextColumn()
{
    QFETCH(bool, multicup);
    QFETCH(int, alternative);
    QFETCH(bool, enabled);

    RecipeFixture fixture;
    fixture.configuration()->physicalMachine()->setHasMulticup(multicup);
    QList<multicup::Column *> columns;
    for (int number = 1; number <= 5; ++number) {
        columns << new multicup::Column(number);
        // Column 3 stays without a cup, so it exists and is available but cannot serve. Its single
        // connection leads back to itself, so starting there finds nothing.
        if (number != 3)
            columns.last()->setMulticupCup(
                new multicup::MulticupCup(QStringLiteral("Cup"), 100, false, number, columns.last()));
    }
    // The list index is one less than the column number, so columns[1] is column 2. The second
    // argument is the kind of connection: 1 for the "==" and 2 for the ">=1" named in the data
    // function.
    columns[1]->setConnection(2, 1);
    columns[1]->setConnection(3, 2);
    columns[2]->setConnection(3, 1);
    columns[3]->setConnection(4, 1);
    // Column 4 has a cup and a connection to itself, so its availability is the one thing that
    // rules it out.
    columns[3]->setAvailable(false);
    fixture.machine()->multicupManager()->setColumns(columns);

    Recipe recipe;
    RC *cupType = makeCustomization(RC::CupType);
    cupType->setAlternativeColumn(alternative);
    recipe.addCustomization(cupType);
    recipe.updateAvailableCustomizations({});
    QCOMPARE(cupType->isEnabled(), enabled);
}

void TestRecipeChoices::canHandleFailure_data()
{
    QTest::addColumn<bool>("hasCup");
    QTest::addColumn<bool>("multicup");
    QTest::addColumn<bool>("alternativeAvailable");
    QTest::addColumn<int>("failure");
    QTest::addColumn<bool>("handled");

    // Failures travel through the table as int and are cast back in the test. The first two rows
    // are the handled cases; each later row changes one condition from the first, so a wrong
    // result points at that condition.
    QTest::newRow("empty column with an alternative")
        << true << true << true << int(FailureCommonList::FailureMCDEmptyCupsC1) << true;
    QTest::newRow("release failure with an alternative")
        << true << true << true << int(FailureCommonList::FailureMCDReleaseCupC1) << true;
    QTest::newRow("alternative not available")
        << true << true << false << int(FailureCommonList::FailureMCDEmptyCupsC1) << false;
    QTest::newRow("column without connection")
        << true << true << true << int(FailureCommonList::FailureMCDEmptyCupsC2) << false;
    QTest::newRow("module failure") << true << true << true << int(FailureCommonList::FailureMCDModuleError) << false;
    QTest::newRow("not a multicup failure")
        << true << true << true << int(FailureCommonList::FailureNoCups7oz) << false;
    QTest::newRow("recipe without cup") << false << true << true << int(FailureCommonList::FailureMCDEmptyCupsC1)
                                        << false;
    QTest::newRow("no multicup") << true << false << true << int(FailureCommonList::FailureMCDEmptyCupsC1) << false;
}

// Asks whether a recipe with a cup from column 1 can carry on despite a cup failure. Neither
// column is given a cup here, and the first two rows still expect true, so the answer rests on the
// connection and on the target column being available, not on cups being present in it.
void TestRecipeChoices::canHandleFailure()
{
    QFETCH(bool, hasCup);
    QFETCH(bool, multicup);
    QFETCH(bool, alternativeAvailable);
    QFETCH(int, failure);
    QFETCH(bool, handled);

    RecipeFixture fixture;
    fixture.configuration()->physicalMachine()->setHasMulticup(multicup);
    auto *first = new multicup::Column(1);
    auto *second = new multicup::Column(2);
    // Column 1 may take its cups from column 2; column 2 has no way out.
    first->setConnection(2, 2);
    second->setAvailable(alternativeAvailable);
    fixture.machine()->multicupManager()->setColumns({ first, second });

    Recipe recipe;
    recipe.setHasCup(hasCup);
    recipe.setMulticupColumn(1);
    QCOMPARE(recipe.canHandleFailure(static_cast<FailureCommonList::FailureID>(failure)), handled);
}

// The adjustment spans 50 to 150 percent of the stored dose of 80, and the value picks a point
// between them. -1 gives 50 percent, so 40; 0 gives 100 percent, so 80; 0.5 gives 125 percent, so
// 100; 1 gives 150 percent, so 120.
void TestRecipeChoices::powderArithmetic_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("dose");

    QTest::newRow("lowest") << -1.0f << 40;
    QTest::newRow("default") << 0.0f << 80;
    QTest::newRow("half up") << 0.5f << 100;
    QTest::newRow("highest") << 1.0f << 120;
}

// Plays the path of an order: the stored recipe is copied, the choice is set on the copy, and the
// copy is recalculated from the stored recipe.
void TestRecipeChoices::powderArithmetic()
{
    QFETCH(float, value);
    QFETCH(int, dose);

    RecipeFixture fixture;
    auto coffee = makeTestCanister(Canister::InstantCoffeeCanister, InputsOutputs::IOSoluble1Output);
    Recipe source;
    source.addPreparationStep(instantWith(coffee.get(), 80, 50));
    RC *strength = makeCustomization(RC::CoffeeStrength);
    source.addCustomization(strength);
    source.addCustomizationAdjustment(new PowderDosageAdjustment(strength, Canister::InstantCoffeeCanister, 50, 150));

    Recipe customer;
    QVERIFY(customer.copy(&source, true));
    // The value goes to the copy's own customization. Setting it on strength would change the
    // stored recipe's choice and not the one being applied.
    customer.customizations().first()->setValue(value);
    QCOMPARE(customer.customizations().first()->value(), value);
    customer.applyCustomizations(&source);
    QCOMPARE(customer.preparationStepAt(0)->ingredients().first()->dose(), dose);
    // Applying twice reads the same base: same result; the stored recipe keeps its dose.
    customer.applyCustomizations(&source);
    QCOMPARE(customer.preparationStepAt(0)->ingredients().first()->dose(), dose);
    QCOMPARE(source.preparationStepAt(0)->ingredients().first()->dose(), 80);
}

// Two customizations act on the same canister, so their factors are combined. The second has the
// type Milk but still changes the coffee dose, because the adjustment's canister decides what is
// affected, not the customization's type.
void TestRecipeChoices::twoAdjustmentsOnOneCanister()
{
    RecipeFixture fixture;
    auto coffee = makeTestCanister(Canister::InstantCoffeeCanister, InputsOutputs::IOSoluble1Output);
    Recipe recipe;
    // The ingredient's own dose is 0 on purpose: the base is the number passed to the apply call.
    // If the ingredient's dose were used instead, the results below would stay 0.
    Step *step = instantWith(coffee.get(), 0, 50);
    recipe.addPreparationStep(step);
    RC *first = makeCustomization(RC::CoffeeStrength);
    RC *second = makeCustomization(RC::Milk, 8);
    recipe.addCustomization(first);
    recipe.addCustomization(second);
    recipe.addCustomizationAdjustment(new PowderDosageAdjustment(first, Canister::InstantCoffeeCanister, 50, 150));
    recipe.addCustomizationAdjustment(new PowderDosageAdjustment(second, Canister::InstantCoffeeCanister, 50, 150));
    first->setValue(0.5f);
    second->setValue(0.5f);
    // 33 * 1.25 = 41.25 -> 41, then 41 * 1.25 = 51.25 -> 51 (one truncation per factor, not 33 * 1.5625 = 51.56).
    recipe.applyPowderCustomizationOnIngredient(step->ingredients().first(), step, 33);
    QCOMPARE(step->ingredients().first()->dose(), 51);
    // 7 * 1.25 = 8.75 -> 8, 8 * 1.25 = 10 (a single product would give 10.9 -> 10 as well; lower values differ)
    recipe.applyPowderCustomizationOnIngredient(step->ingredients().first(), step, 3);
    // 3 * 1.25 = 3.75 -> 3, 3 * 1.25 -> 3; a single product 3 * 1.5625 = 4.69 -> 4.
    QCOMPARE(step->ingredients().first()->dose(), 3);
}

// Water and powder each take the factors of their own adjustments, while a total quantity
// adjustment acts on both.
void TestRecipeChoices::waterAndCupSize()
{
    RecipeFixture fixture;
    fixture.configuration()->physicalMachine()->setHasDualCup(true);
    auto coffee = makeTestCanister(Canister::InstantCoffeeCanister, InputsOutputs::IOSoluble1Output);
    Recipe recipe;
    Step *step = instantWith(coffee.get(), 80, 100);
    recipe.addPreparationStep(step);
    RC *water = makeCustomization(RC::Milk);
    // Two choices with the default at index 0, so index 1 is the single choice that differs from
    // the default.
    RC *size = makeCustomization(RC::CupSize, 8, 2, 0);
    recipe.addCustomization(water);
    recipe.addCustomization(size);
    recipe.addCustomizationAdjustment(new WaterDosageAdjustment(water, Step::InstantPreparation, 50, 150));
    recipe.addCustomizationAdjustment(new TotalQuantityAdjustment(size, 20, 50));
    water->setValue(0.5f);
    size->setValue(size->getValuefromIndex(0));
    QCOMPARE(size->currentChoiceIndex(), size->defaultValue());
    // The cup size at its default choice changes nothing: 100 * 1.25.
    recipe.applyWaterCustomizationOnStep(step, 100);
    QCOMPARE(step->water()->dose(), 125);
    size->setValue(size->getValuefromIndex(1));
    QCOMPARE(size->currentChoiceIndex(), 1);
    // Another choice adds the variation: 100 * 1.25 * 1.2.
    recipe.applyWaterCustomizationOnStep(step, 100);
    QCOMPARE(step->water()->dose(), 150);
    // The powder gets the size factor alone, 80 * 1.2 = 96. The 1.25 belongs to a water adjustment
    // and must not reach the ingredient.
    recipe.applyPowderCustomizationOnIngredient(step->ingredients().first(), step, 80);
    QCOMPARE(step->ingredients().first()->dose(), 96);

    // Without multicup a cup type changes nothing and says so.
    Recipe plain;
    Step *plainStep = instantWith(coffee.get(), 80, 100);
    plain.addPreparationStep(plainStep);
    RC *cupType = makeCustomization(RC::CupType);
    plain.addCustomization(cupType);
    plain.addCustomizationAdjustment(new TotalQuantityAdjustment(cupType, 20, 50));
    // The value is moved off the default so that an unchanged 100 is down to the missing multicup
    // and not to a default choice. The catcher is created after the setup, so the count of one
    // message covers just the apply call.
    cupType->setValue(1.0f);
    LogCatcher catcher;
    plain.applyWaterCustomizationOnStep(plainStep, 100);
    QCOMPARE(plainStep->water()->dose(), 100);
    QCOMPARE(catcher.count("CupType customization is not managed calculating final water dose because Multicup is "
                           "not active",
                 LogLevel::Info),
        1);
}

// A negative factor must not end up as a negative dose. At the highest value the limit of -50
// percent applies, so 80 would become -40 and 100 would become -50; both are stored as 0, with one
// warning each.
void TestRecipeChoices::negativeResultsApplyAsZero()
{
    RecipeFixture fixture;
    auto coffee = makeTestCanister(Canister::InstantCoffeeCanister, InputsOutputs::IOSoluble1Output);
    Recipe recipe;
    Step *step = instantWith(coffee.get(), 80, 100);
    recipe.addPreparationStep(step);
    RC *strength = makeCustomization(RC::CoffeeStrength);
    recipe.addCustomization(strength);
    // Deltas outside the adjustment limits, as stored data may hold them.
    recipe.addCustomizationAdjustment(new PowderDosageAdjustment(strength, Canister::InstantCoffeeCanister, 50, -50));
    recipe.addCustomizationAdjustment(new WaterDosageAdjustment(strength, Step::InstantPreparation, 50, -50));
    strength->setValue(1.0f);
    LogCatcher catcher;
    recipe.applyPowderCustomizationOnIngredient(step->ingredients().first(), step, 80);
    recipe.applyWaterCustomizationOnStep(step, 100);
    QCOMPARE(step->ingredients().first()->dose(), 0);
    QCOMPARE(step->water()->dose(), 0);
    QCOMPARE(catcher.count("applied as 0", LogLevel::Warning), 2);
}

// Doses are recalculated from the source recipe's steps, which needs both recipes to have the same
// number of them. Here the source has two and the recipe one, so the dose stays at 80; with
// matching counts the value 1 would have made it 120.
void TestRecipeChoices::differentStepCountAppliesOnlyStepAdjustments()
{
    RecipeFixture fixture;
    auto coffee = makeTestCanister(Canister::InstantCoffeeCanister, InputsOutputs::IOSoluble1Output);
    Recipe source;
    source.addPreparationStep(instantWith(coffee.get(), 80, 100));
    source.addPreparationStep(instantWith(coffee.get(), 80, 100));
    Recipe recipe;
    Step *step = instantWith(coffee.get(), 80, 100);
    recipe.addPreparationStep(step);
    RC *strength = makeCustomization(RC::CoffeeStrength);
    recipe.addCustomization(strength);
    recipe.addCustomizationAdjustment(new PowderDosageAdjustment(strength, Canister::InstantCoffeeCanister, 50, 150));
    strength->setValue(1.0f);
    recipe.applyCustomizations(&source);
    QCOMPARE(step->ingredients().first()->dose(), 80);
}

// When no sugar is chosen, the sugar step is switched off and its water is shared among the other
// steps so that the drink keeps its volume. This depends on the wet sugar setting, which is turned
// on before the fixture takes the settings.
void TestRecipeChoices::wetSugarRedistribution()
{
    auto settings = std::make_unique<TestCoreSettings>();
    settings->m_hasWetSugarManagement = true;
    RecipeFixture fixture(CoreEnvironment::MachineModule, CoreEnvironmentOptions(), std::move(settings));
    auto sugarCanister = makeTestCanister(Canister::InstantSugarCanister, InputsOutputs::IOSoluble2Output);
    auto coffee = makeTestCanister(Canister::InstantCoffeeCanister, InputsOutputs::IOSoluble1Output);
    Recipe recipe;
    Step *sugar = instantWith(sugarCanister.get(), 30, 100);
    recipe.addPreparationStep(sugar);
    QList<Step *> others;
    for (int i = 0; i < 3; ++i) {
        others << instantWith(coffee.get(), 50, 40);
        recipe.addPreparationStep(others.last());
    }
    RC *sugarChoice = makeCustomization(RC::Sugar);
    recipe.addCustomization(sugarChoice);
    // The lowest value stands for no sugar. The index check confirms that it maps to choice 0
    // before the redistribution relies on it.
    sugarChoice->setValue(-1.0f);
    QCOMPARE(sugarChoice->currentChoiceIndex(), 0);
    recipe.applyWetSugarVariation();
    QVERIFY(!sugar->isEnabled());
    // 100 over three steps: 33 each, one unit lost.
    for (Step const *step : qAsConst(others))
        QCOMPARE(step->water()->dose(), 73);
}

void TestRecipeChoices::stepAdjustmentsAddSyrupSteps_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<bool>("canisters");
    QTest::addColumn<int>("output"); // of the added step's canister; -1 when no step is added
    QTest::addColumn<int>("water"); // of the adjustment's step afterwards

    // The adjustment's step starts with 10 of water and the choice carries a dose of 40. Without a
    // syrup the 10 is left alone. With one chosen it becomes 40, even in the last row, where no
    // canister is found and so no step is added.
    QTest::newRow("no syrup chosen") << -1.0f << true << -1 << 10;
    QTest::newRow("first syrup") << 0.0f << true << int(InputsOutputs::IOSyrup1Output) << 40;
    QTest::newRow("second syrup") << 1.0f << true << int(InputsOutputs::IOSyrup2Output) << 40;
    QTest::newRow("no syrup canister") << 1.0f << false << -1 << 40;
}

// The adjustment holds a template step with a generic syrup ingredient. Applying it has to add a
// new step in which that ingredient is replaced by the canister, product and pump of the chosen
// syrup.
void TestRecipeChoices::stepAdjustmentsAddSyrupSteps()
{
    QFETCH(float, value);
    QFETCH(bool, canisters);
    QFETCH(int, output);
    QFETCH(int, water);

    RecipeFixture fixture;
    if (canisters) {
        PhysicalMachine *physical = fixture.configuration()->physicalMachine();
        // The two canisters get different product ids, 101 and 102, so the comparison at the end
        // can tell them apart.
        int productId = 101;
        for (auto [canisterOutput, logical, pumpId] :
            { std::make_tuple(
                  InputsOutputs::IOSyrup1Output, Canister::SyrupVanillaCanister, InputsOutputs::Instant1Pump),
                std::make_tuple(
                    InputsOutputs::IOSyrup2Output, Canister::SyrupCaramelCanister, InputsOutputs::Instant2Pump) }) {
            // The pump comes first because the canister is then attached to it by its id. A failed
            // QVERIFY leaves the whole test function, not just the loop.
            QVERIFY(physicalmachinebuilder::addPump(physical, pumpId));
            Canister *canister = physicalmachinebuilder::addCanister(physical, canisterOutput, pumpId, logical);
            QVERIFY(canister);
            canister->setProductId(productId++);
        }
    }
    auto coffee = makeTestCanister(Canister::InstantCoffeeCanister, InputsOutputs::IOSoluble1Output);
    Recipe recipe;
    recipe.addPreparationStep(instantWith(coffee.get(), 80, 100));
    // The template is constructed with the recipe but is not added to its preparation steps. The
    // recipe therefore starts with one step, and a count of two means that exactly one was added.
    auto *syrup = new SyrupPreparationStep(static_cast<Pump const *>(nullptr), &recipe);
    syrup->addIngredient(new SyrupIngredient(Canister::SyrupGeneric1Canister, 5));
    syrup->setWater(10, 10);
    RC *choice = makeCustomization(RC::SyrupChoice);
    choice->setDose(40);
    recipe.addCustomization(choice);
    recipe.addCustomizationAdjustment(new PreparationStepAdjustment(choice, syrup, 0, PreparationStepAdjustment::Add));
    choice->setValue(value);

    recipe.applyStepAdjustmentsOnRecipe();
    QCOMPARE(syrup->water()->dose(), water);
    QCOMPARE(recipe.preparationStepsConst().count(), output < 0 ? 1 : 2);
    // With no step added, last() would be the coffee step, and the checks below would not apply.
    if (output < 0)
        return;
    auto const *added = qobject_cast<SyrupPreparationStep const *>(recipe.preparationStepsConst().last());
    // The added step must be a separate object, since the template belongs to the adjustment and
    // is needed again for the next calculation.
    QVERIFY(added && added != syrup);
    QCOMPARE(added->water()->dose(), 40);
    QCOMPARE(added->ingredients().count(), 1);
    AbstractIngredient const *ingredient = added->ingredients().first();
    Canister const *canister = fixture.configuration()->canisterByOutput(InputsOutputs::InputsOutputsUUID(output));
    QCOMPARE(ingredient->canister(), canister);
    // The template's ingredient carries the generic syrup id, so this shows that the id was
    // replaced along with the canister pointer.
    QCOMPARE(ingredient->canisterId(), canister->logicalId());
    QCOMPARE(ingredient->productId(), canister->productId());
    QCOMPARE(added->pump(), canister->pumpOfType(Canister::MainPump));
    // Without this check, two null pumps would satisfy the comparison above.
    QVERIFY(added->pump());
}

// Two adjustments of one customization must still refer to one shared object after copying, and to
// the copy rather than the source's. If each adjustment got its own copy, setting the choice would
// change the powder but not the water.
void TestRecipeChoices::copiesShareOneCustomization()
{
    RecipeFixture fixture;
    auto coffee = makeTestCanister(Canister::InstantCoffeeCanister, InputsOutputs::IOSoluble1Output);
    Recipe source;
    source.addPreparationStep(instantWith(coffee.get(), 80, 100));
    RC *strength = makeCustomization(RC::CoffeeStrength);
    source.addCustomization(strength);
    source.addCustomizationAdjustment(new PowderDosageAdjustment(strength, Canister::InstantCoffeeCanister, 50, 150));
    source.addCustomizationAdjustment(new WaterDosageAdjustment(strength, Step::InstantPreparation, 50, 150));
    // A customization without adjustments is included because copying must not depend on reaching
    // it through an adjustment.
    source.addCustomization(makeCustomization(RC::NoCup, 9));

    Recipe copy;
    copy.copyCustomizationsAndAdjustments(&source, false);
    QCOMPARE(copy.customizations().count(), 2);
    QCOMPARE(copy.adjustments().count(), 2);
    RC *copied = copy.customizations().first();
    QVERIFY(copied != strength);
    // The copy has no database id yet: the source's 7 is not carried over, so the copy is not
    // taken for the stored entry.
    QCOMPARE(copied->dbId(), -1);
    QCOMPARE(copy.adjustments().at(0)->customization(), copied);
    QCOMPARE(copy.adjustments().at(1)->customization(), copied);
    QCOMPARE(copy.customizations().at(1)->type(), RC::NoCup);
}

// Supplies a main function that runs the tests on a core application without a GUI. The moc
// include after it is needed because the Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_GUILESS_MAIN(TestRecipeChoices)
#include "tst_recipechoices.moc"
