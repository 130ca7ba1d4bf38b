/*
 * Tests how the options of a beverage become the dimensions of a quick selection block, and how a
 * chosen value is written back. customizationsFromProduct() turns the recipe's customizations and
 * the beverage's upselling slots into an ordered CustomizationSet; the product of the step counts
 * is the number of combinations, and equal() compares two sets by structure, leaving the values
 * out. The later tests ask a dimension whether its value can be used with the current machine and
 * configuration, then apply values to a recipe and to the beverage's items. TestBeverage gives the
 * common starting state, built anew in each test that uses it.
 */
#include "RecipeFixture.h"

#include "machine/Machine.h"
#include "product/AbstractUpsellingItem.h"
#include "product/Beverage.h"
#include "product/RecipeCustomization.h"
#include "quickselection/QsBeverageUpselling.h"
#include "quickselection/QsRecipeCustomization.h"
#include "quickselection/QuickSelectionProduct.h"
#include "recipes/Recipe.h"

#include <QtTest>

#include <limits>
#include <memory>

using namespace quickselection;

namespace {

// The recipe takes the customization over, so the returned pointer is for access only: do not
// delete it, and do not use it once the recipe is gone.
RecipeCustomization *addCustomization(Recipe &recipe, RecipeCustomization::CustomizationType type, int steps)
{
    auto *customization = new RecipeCustomization(type, RecipeCustomization::typeToString(type), steps, 0, 0, 0.f, 0,
        RecipeCustomization::DosageAdjustment, RecipeCustomization::IconStrength, 0, 1);
    recipe.addCustomization(customization);
    return customization;
}

// The parent deletes the item. Only the id is set here; a test that depends on the active or
// available flag sets it itself.
AbstractUpsellingItem *makeItem(int dbId, QObject *parent)
{
    auto *item = new AbstractUpsellingItem(parent);
    item->setDbId(dbId);
    return item;
}

// A stored beverage whose recipe has CoffeeStrength (3 choices, value 2) and Sugar (4 choices, value 1), added
// in that reverse order, and one active upselling item in slot 2.
struct TestBeverage
{
    TestBeverage()
    {
        // The ids of recipe (30), beverage (40) and item (50) differ, so a dimension that picked
        // up the wrong object's id would show in the comparisons.
        recipe.setDbId(30);
        sugar = addCustomization(recipe, RecipeCustomization::Sugar, 4);
        strength = addCustomization(recipe, RecipeCustomization::CoffeeStrength, 3);
        // Choices count from 0: index 1 is the second of four sugar choices, and index 2 below is
        // the last of three strengths.
        sugar->setCurrentChoiceIndex(1);
        strength->setCurrentChoiceIndex(2);
        beverage.setDbId(40);
        beverage.setRecipe(&recipe);
        item = makeItem(50, &owner);
        item->setIsActive(true);
        beverage.addUpsellingItem(item, 2);
    }

    // Members are destroyed in reverse order: the beverage goes first, then the recipe it points
    // to, then the owner with the items. Keep the beverage declared last of the three.
    QObject owner;
    Recipe recipe;
    Beverage beverage;
    RecipeCustomization *sugar = nullptr;
    RecipeCustomization *strength = nullptr;
    AbstractUpsellingItem *item = nullptr;
};

// Goes through the set's own ordering, so the order in the list does not matter, and of two
// dimensions that the set holds for equivalent only the first stays.
CustomizationSet setOf(QList<QsProductCustomizationPtr> const &customizations)
{
    return CustomizationSet(customizations.cbegin(), customizations.cend());
}

// Position and id are passed as 0 because a recipe dimension keeps neither of them; its stored
// values are category, steps count and type.
QsProductCustomizationPtr recipeDimension(RecipeCustomization::CustomizationType type, quint32 steps)
{
    return QsProductCustomization::createCustomization(CategoryRecipeCustomization, type, steps, 0, 0);
}

// The type is passed as 0 because an upselling dimension does not store one. Its two steps are not
// taken (0) and taken (1).
QsProductCustomizationPtr upsellingDimension(quint32 position, quint32 id)
{
    return QsProductCustomization::createCustomization(CategoryBeverageUpselling, 0, 2, position, id);
}

} // namespace

// Lets a whole set travel through a QVariant, which addColumn() and QFETCH need for the rows of
// structuralEquality. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(CustomizationSet)

class TestQuickSelectionDimensions : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slots in this order and pairs each "_data" slot with its test by name, so
    // both must be renamed together.
    void setFromBeverage();
    void setWithoutRecipeOrExtras();
    void combinations_data();
    void combinations();
    void structuralEquality_data();
    void structuralEquality();
    void createdDimensionsAndStoredValues();
    void blockFitsBeverage();
    void applicability();
    void application();
};

void TestQuickSelectionDimensions::setFromBeverage()
{
    TestBeverage test;
    CustomizationSet const set
        = QsProductCustomization::customizationsFromProduct(&test.beverage, test.beverage.recipe());
    QCOMPARE(int(set.size()), 3);
    // The walk below relies on the set's order: recipe dimensions by type, strength before sugar
    // although sugar was added first, then the upselling slot.
    auto dimension = set.cbegin();
    auto const strength = dimension->dynamicCast<QsRecipeCustomization>();
    QVERIFY(strength);
    QCOMPARE(strength->type(), RecipeCustomization::CoffeeStrength);
    QCOMPARE(strength->stepsCount(), 3u);
    QCOMPARE(strength->value(), 2u);
    auto const sugar = (++dimension)->dynamicCast<QsRecipeCustomization>();
    QVERIFY(sugar);
    QCOMPARE(sugar->type(), RecipeCustomization::Sugar);
    QCOMPARE(sugar->value(), 1u);
    auto const upselling = (++dimension)->dynamicCast<QsBeverageUpselling>();
    QVERIFY(upselling);
    // Slots count from 0 in addUpsellingItem() but the enumerators from 1, so the item put in slot
    // 2 is reported at UpsellingPosition3.
    QCOMPARE(upselling->position(), UpsellingPosition3);
    QCOMPARE(upselling->upsellingId(), 50);
    QCOMPARE(upselling->stepsCount(), 2u);
    QCOMPARE(upselling->value(), 1u);
    // 3 strengths x 4 sugar levels x 2 upselling states = 24. The overload that takes the beverage
    // has to reach the same number by itself.
    QCOMPARE(QsProductCustomization::combinationsNumber(set), quint64(24));
    QCOMPARE(QsProductCustomization::combinationsNumber(&test.beverage), quint64(24));

    // An item that is gone leaves no dimension; an inactive one is a dimension with value 0.
    test.item->setIsActive(false);
    // Built again after the change, so that the value checked is read from the item as it is now.
    CustomizationSet const inactive
        = QsProductCustomization::customizationsFromProduct(&test.beverage, test.beverage.recipe());
    // The upselling dimension sorts last, hence the reverse iterator.
    QCOMPARE(inactive.crbegin()->data()->value(), 0u);
    // Deleting a child also takes it off its parent, so the owner will not delete it a second
    // time. With the slot empty the factor 2 disappears: 3 x 4 = 12. test.item must not be used
    // from here on.
    delete test.item;
    QCOMPARE(QsProductCustomization::combinationsNumber(&test.beverage), quint64(12));
}

// With no dimensions the product is 1, not 0: a beverage without options can still be made in
// exactly one way. A null product with a null recipe is accepted and gives an empty set.
void TestQuickSelectionDimensions::setWithoutRecipeOrExtras()
{
    QVERIFY(QsProductCustomization::customizationsFromProduct(nullptr, nullptr).empty());
    Recipe recipe;
    Beverage beverage;
    beverage.setRecipe(&recipe);
    QCOMPARE(QsProductCustomization::combinationsNumber(&beverage), quint64(1));
    QCOMPARE(QsProductCustomization::combinationsNumber(CustomizationSet()), quint64(1));
}

void TestQuickSelectionDimensions::combinations_data()
{
    QTest::addColumn<QList<quint32>>("steps");
    QTest::addColumn<quint64>("expected");
    QTest::newRow("one dimension") << QList<quint32> { 5 } << quint64(5);
    QTest::newRow("three") << QList<quint32> { 3, 4, 2 } << quint64(24);
    // One factor of 0 makes the whole product 0, wherever it stands: 3 x 0 x 2 = 0.
    QTest::newRow("a dimension without choices") << QList<quint32> { 3, 0, 2 } << quint64(0);
    // 2^64 would wrap to 0 in 64 bits, 2^32 in 32 bits: a corrupt count stays huge instead.
    QTest::newRow("overflowing counts") << QList<quint32> { 65536, 65536, 65536, 65536 }
                                        << std::numeric_limits<quint64>::max();
    // 65536 x 65536 = 2^32 still fits in 64 bits, so it must come out exact and not be capped like
    // the row above.
    QTest::newRow("beyond 32 bits") << QList<quint32> { 65536, 65536 } << quint64(4294967296ULL);
}

void TestQuickSelectionDimensions::combinations()
{
    QFETCH(QList<quint32>, steps);
    QFETCH(quint64, expected);
    QuickSelectionProduct block(1, 0, true);
    // The loop index serves as the type to keep the dimensions distinct. With one type for all,
    // the block would keep only the first, and the product would be that single count.
    for (int type = 0; type < steps.size(); ++type)
        block.addCustomization(QsProductCustomization::createCustomization(0, quint32(type), steps.at(type), 0, 0));
    QCOMPARE(block.combinationsNumber(), expected);
    // Code 0 belongs to the block as soon as there is one combination; in the row with a count of
    // 0 not even that code is contained.
    QCOMPARE(block.containsCode(0), expected > 0);
}

void TestQuickSelectionDimensions::structuralEquality_data()
{
    QTest::addColumn<CustomizationSet>("left");
    QTest::addColumn<CustomizationSet>("right");
    QTest::addColumn<bool>("equal");
    // The lambdas build new objects on each call, so two equal sets share no pointers and equality
    // has to come from the fields.
    auto const strength = [] { return recipeDimension(RecipeCustomization::CoffeeStrength, 3); };
    auto const base = [&] { return setOf({ strength(), upsellingDimension(1, 50) }); };
    QTest::newRow("same structure") << base() << base() << true;
    // The set holds pointers, so setValue() below changes the dimensions in place. Both get value
    // 1, while those from a fresh base() stay at 0.
    CustomizationSet valued = base();
    for (QsProductCustomizationPtr const &dimension : valued)
        dimension->setValue(1);
    QTest::newRow("other values") << base() << valued << true;
    // This row and the next three each alter a single field of one dimension: item id, position,
    // steps count, then type. A comparison that forgets a field fails in exactly one row.
    QTest::newRow("other upselling item") << base() << setOf({ strength(), upsellingDimension(1, 51) }) << false;
    QTest::newRow("other position") << base() << setOf({ strength(), upsellingDimension(2, 50) }) << false;
    QTest::newRow("a choice more") << base()
                                   << setOf({ recipeDimension(RecipeCustomization::CoffeeStrength, 4),
                                          upsellingDimension(1, 50) })
                                   << false;
    QTest::newRow("other type") << base()
                                << setOf({ recipeDimension(RecipeCustomization::Sugar, 3), upsellingDimension(1, 50) })
                                << false;
    QTest::newRow("a dimension less") << base() << setOf({ strength() }) << false;
    QTest::newRow("both empty") << CustomizationSet() << CustomizationSet() << true;
}

void TestQuickSelectionDimensions::structuralEquality()
{
    QFETCH(CustomizationSet, left);
    QFETCH(CustomizationSet, right);
    QFETCH(bool, equal);
    // Compared in both directions because the sets may differ in size: a check that only walked
    // the left set could miss the extra dimension on the right.
    QCOMPARE(QsProductCustomization::equal(left, right), equal);
    QCOMPARE(QsProductCustomization::equal(right, left), equal);
}

void TestQuickSelectionDimensions::createdDimensionsAndStoredValues()
{
    // Category 0 makes a recipe dimension and 1 an upselling one. Any caller passing a category
    // from outside must be ready for the null pointer returned for 2.
    QVERIFY(!QsProductCustomization::createCustomization(2, 0, 3, 0, 0));

    // Position 4 and id 77 are given on purpose although a recipe dimension has no use for them:
    // neither may turn up among the stored values.
    QsProductCustomizationPtr const recipe = QsProductCustomization::createCustomization(0, 22, 3, 4, 77);
    QVERIFY(recipe.dynamicCast<QsRecipeCustomization>());
    QCOMPARE(recipe.dynamicCast<QsRecipeCustomization>()->type(), RecipeCustomization::CupSize);
    QCOMPARE(recipe->value(), 0u);
    QMap<QString, QVariant> const recipeValues = recipe->toDatabaseValues();
    // QMap returns its keys sorted, so the expected list is alphabetical and does not show the
    // order of insertion.
    QCOMPARE(recipeValues.keys(), (QStringList { "category", "steps_count", "type" }));
    // The variant has to carry the enum type itself, not a plain number; toUInt() alone would not
    // notice the difference.
    QCOMPARE(recipeValues.value("category").userType(), qMetaTypeId<CustomizationCategory>());
    QCOMPARE(recipeValues.value("category").toUInt(), 0u);
    QCOMPARE(recipeValues.value("steps_count").toUInt(), 3u);
    QCOMPARE(recipeValues.value("type").toUInt(), 22u);

    // The steps count of an upselling slot is always 2, whatever was asked.
    QsProductCustomizationPtr const upselling = QsProductCustomization::createCustomization(1, 9, 7, 4, 77);
    QVERIFY(upselling.dynamicCast<QsBeverageUpselling>());
    QCOMPARE(upselling->stepsCount(), 2u);
    QMap<QString, QVariant> const upsellingValues = upselling->toDatabaseValues();
    QCOMPARE(upsellingValues.keys(), (QStringList { "category", "steps_count", "upselling_id", "upselling_pos" }));
    QCOMPARE(upsellingValues.value("category").toUInt(), 1u);
    QCOMPARE(upsellingValues.value("upselling_pos").userType(), qMetaTypeId<UpsellingPosition>());
    QCOMPARE(upsellingValues.value("upselling_pos").toUInt(), 4u);
    QCOMPARE(upsellingValues.value("upselling_id").toUInt(), 77u);
    // The registered names include the namespace. Code that looks the types up by name depends on
    // this exact spelling.
    QCOMPARE(QMetaType::typeName(qMetaTypeId<CustomizationCategory>()), "quickselection::CustomizationCategory");
    QCOMPARE(QMetaType::typeName(qMetaTypeId<UpsellingPosition>()), "quickselection::UpsellingPosition");

    // A clone is a separate object of the same kind and fields.
    upselling->setValue(1);
    QsProductCustomizationPtr const clone = upselling->clone();
    // Shared pointers compare by address, so this proves a second object, while equal() below
    // compares the contents.
    QVERIFY(clone != upselling);
    QVERIFY(clone->equal(*upselling));
    QCOMPARE(clone->value(), 1u);

    // Of two dimensions of one type, the first inserted stays.
    QuickSelectionProduct block(1, 0, true);
    block.addCustomization(recipeDimension(RecipeCustomization::Sugar, 4));
    block.addCustomization(recipeDimension(RecipeCustomization::Sugar, 9));
    block.addCustomization(nullptr);
    // The null pointer was ignored and the second sugar dimension dropped: one dimension with 4
    // steps remains, giving 4 combinations, neither 9 nor 4 x 9 = 36.
    QCOMPARE(int(block.customizations().size()), 1);
    QCOMPARE(block.combinationsNumber(), quint64(4));
}

// A block made from a beverage keeps fitting it while only choices change, and stops fitting when
// the structure does.
void TestQuickSelectionDimensions::blockFitsBeverage()
{
    TestBeverage test;
    QuickSelectionProduct const block(40, 0, true, &test.beverage);
    QCOMPARE(block.combinationsNumber(), quint64(24));
    QVERIFY(block.areCustomizationsEqual(&test.beverage));
    // Moves sugar from index 1 to the last of its four choices. The block was built with the old
    // value and must still match.
    test.sugar->setCurrentChoiceIndex(3);
    QVERIFY(block.areCustomizationsEqual(&test.beverage));
    // Another item in the same slot: as many combinations, another structure.
    test.beverage.addUpsellingItem(makeItem(51, &test.owner), 2);
    // The new item replaced the one in slot 2; had it been added beside it, the count would be 3 x
    // 4 x 2 x 2 = 48. The equal count also shows that comparing numbers alone cannot tell the two
    // structures apart.
    QCOMPARE(QsProductCustomization::combinationsNumber(&test.beverage), quint64(24));
    QVERIFY(!block.areCustomizationsEqual(&test.beverage));
    QVERIFY(!block.areCustomizationsEqual(nullptr));
}

void TestQuickSelectionDimensions::applicability()
{
    RecipeFixture fixture;
    Configuration *configuration = fixture.configuration();
    configuration->setLoaded(true);
    Machine *machine = fixture.machine();
    QVERIFY(machine);
    // The items appended further down are looked up through the environment, so this configuration
    // has to be the active one.
    QVERIFY(fixture.environment()->configuration() == configuration);

    Recipe recipe;
    addCustomization(recipe, RecipeCustomization::CupSize, 3);
    addCustomization(recipe, RecipeCustomization::Sugar, 3);
    // Without a product the set holds the recipe's dimensions only.
    CustomizationSet const set = QsProductCustomization::customizationsFromProduct(nullptr, &recipe);
    // Works on a clone, so the values in the set stay untouched between calls. It also answers
    // false when the type is missing; the positive checks before the failure show that the cup
    // size dimension is there.
    auto applicable = [&set](RecipeCustomization::CustomizationType type, quint32 value) {
        for (QsProductCustomizationPtr const &dimension : set) {
            if (dimension.dynamicCast<QsRecipeCustomization>()->type() == type) {
                QsProductCustomizationPtr const choice = dimension->clone();
                choice->setValue(value);
                return choice->isApplicable();
            }
        }
        return false;
    };
    QVERIFY(applicable(RecipeCustomization::CupSize, 0));
    QVERIFY(applicable(RecipeCustomization::CupSize, 1));
    // Both cup sizes come from turret 2 here; its failure makes them both unusable.
    machine->setFailureState(FailureCommonList::FailureVuotoBic2, 1, false);
    QVERIFY(machine->isInErrorCupTurret2());
    QVERIFY(!applicable(RecipeCustomization::CupSize, 0));
    QVERIFY(!applicable(RecipeCustomization::CupSize, 1));
    // Only the choices served by the failed turret are blocked. The third cup choice and the sugar
    // dimension stay usable.
    QVERIFY(applicable(RecipeCustomization::CupSize, 2));
    QVERIFY(applicable(RecipeCustomization::Sugar, 0));

    // An upselling choice: not taken is always possible; taken needs an available item of the configuration.
    QObject owner;
    AbstractUpsellingItem *item = makeItem(61, &owner);
    QsBeverageUpselling notTaken(UpsellingPosition1, 61, 0);
    QsBeverageUpselling taken(UpsellingPosition1, 61, 1);
    QsBeverageUpselling unknown(UpsellingPosition1, 62, 1);
    // The item exists but is not yet listed in the configuration, which is what counts.
    QVERIFY(!taken.isApplicable());
    configuration->availableUpsellings()->appendRow(item);
    QVERIFY(taken.isApplicable());
    QVERIFY(!unknown.isApplicable());
    // The item stays in the list; losing its availability is enough to rule out the choice of
    // taking it.
    item->setIsAvailable(false);
    QVERIFY(!taken.isApplicable());
    QVERIFY(notTaken.isApplicable());
}

// Applying a recipe dimension writes to the recipe passed as the second argument, while an
// upselling dimension switches the item in the beverage's slot.
void TestQuickSelectionDimensions::application()
{
    TestBeverage test;
    Recipe copy;
    addCustomization(copy, RecipeCustomization::CoffeeStrength, 3);
    QsRecipeCustomization(RecipeCustomization::CoffeeStrength, 3, 1).applyCustomization(&test.beverage, &copy);
    QCOMPARE(copy.customizationByType(RecipeCustomization::CoffeeStrength)->currentChoiceIndex(), 1);
    // The stored recipe keeps its choice; a type the recipe lacks changes nothing.
    QCOMPARE(test.strength->currentChoiceIndex(), 2);
    QsRecipeCustomization(RecipeCustomization::Milk, 3, 1).applyCustomization(&test.beverage, &copy);
    // Nothing is compared after this call: a null recipe merely has to be tolerated.
    QsRecipeCustomization(RecipeCustomization::Milk, 3, 1).applyCustomization(&test.beverage, nullptr);

    // Value 0 switches the item off and value 1 on again, so both directions are seen on the same
    // slot.
    QsBeverageUpselling(UpsellingPosition3, 50, 0).applyCustomization(&test.beverage, &copy);
    QVERIFY(!test.item->isActive());
    QsBeverageUpselling(UpsellingPosition3, 50, 1).applyCustomization(&test.beverage, &copy);
    QVERIFY(test.item->isActive());
    // An empty slot changes nothing.
    QsBeverageUpselling(UpsellingPosition1, 50, 0).applyCustomization(&test.beverage, &copy);
    // The slot is found by position, not by id: item 50 exists in another slot and still stays
    // active.
    QVERIFY(test.item->isActive());
}

// Runs the tests under a QCoreApplication, without a GUI. The moc include after it is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestQuickSelectionDimensions)
#include "tst_quickselectiondimensions.moc"
