/*
 * Checks how QuickSelectionManager gives each combination of a beverage's choices a number and
 * keeps those numbers stable in the database. A beverage owns a block of consecutive codes
 * starting at an offset, and a code is that offset plus the choices read as digits of mixed base.
 * CodesFixture supplies a real configuration-group file, a loader and beverages; a test marks
 * beverages, saves, and compares the manager's memory with the rows read back from the file.
 * Blocks that go out of use stay reserved until all codes are regenerated, which explains many of
 * the expected counts. Further tests make the database refuse a write through a trigger and expect
 * memory and file to be as before. All tests share one fixed clock, so a test that moves it sets
 * it back.
 */
#include "ConfigurationGroupFixture.h"
#include "LogCatcher.h"
#include "QmlWarningCollector.h"
#include "TestClock.h"
#include "TestDatabase.h"

#include "configuration/GeneralSettings.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/ConfigurationLoader.h"
#include "envvar/EnvVars.h"
#include "product/AbstractUpsellingItem.h"
#include "product/Beverage.h"
#include "product/RecipeCustomization.h"
#include "quickselection/QsBeverageUpselling.h"
#include "quickselection/QsRecipeCustomization.h"
#include "quickselection/QuickSelectionManager.h"
#include "recipes/Recipe.h"
#include "recipes/TotalQuantityAdjustment.h"
#include "recipes/WaterOnlyPreparationStep.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <tuple>

using namespace quickselection;

namespace {

int const ConfigurationId = ConfigurationGroupFixture::FirstConfigurationId;

// Gives the recipe one dimension with the given number of steps, which is the factor it adds to
// the beverage's number of combinations.
RecipeCustomization *addCustomization(Recipe &recipe, RecipeCustomization::CustomizationType type, int steps)
{
    auto *customization = new RecipeCustomization(type, RecipeCustomization::typeToString(type), steps, 0, 0, 0.f, 0,
        RecipeCustomization::DosageAdjustment, RecipeCustomization::IconStrength, 0, 1);
    recipe.addCustomization(customization);
    // A recipe's copy takes the customisations that adjust something.
    recipe.addCustomizationAdjustment(new TotalQuantityAdjustment(customization, 20, 50));
    return customization;
}

// A configuration-group file with a loader on its first configuration, that configuration's general settings
// with their manager, and beverages on the file's product ids. The stored offsets of the configuration are
// removed first, so that the manager starts from an empty code space.
class CodesFixture
{
public:
    CodesFixture()
    {
        // Switched off before the file is written and opened, as writePlain produces an
        // unencrypted database.
        zttools::envvar::EnvVars::EncryptedConfig.set(false);
        ConfigurationGroupFixture group;
        group.products = 8;
        path = folder.filePath(QStringLiteral("group.sqlite"));
        // Failures are gathered in ready instead of being asserted, since QVERIFY cannot end a
        // test from inside a constructor. Each test checks ready first.
        ready = group.writePlain(path) && database.open(path, AbstractDatabase::MustExist);
        loader.setDatabase(&database);
        loader.setConfigurationId(ConfigurationId);
        // With no settings row the list is empty, value(0) gives an empty string and the id
        // becomes 0, which the check on ready below turns into a failure.
        settings.setId(cli(
            QStringLiteral("SELECT id_settings FROM General_Settings WHERE id_configuration = %1").arg(ConfigurationId))
                           .value(0)
                           .toInt());
        // Sorted by id, so that an index passed to addBeverage means the same product on each run.
        for (QString const &id : cli(QStringLiteral("SELECT id_product FROM Product ORDER BY id_product")))
            productIds.append(id.toInt());
        ready = ready && productIds.size() >= 6 && settings.id() > 0;
        QSqlQuery remove(database.dbConst());
        // The && keeps the statement from running when an earlier step has failed.
        ready = ready
            && remove.exec(QStringLiteral("DELETE FROM QuickSelection_ProductOffset WHERE id_configuration = %1")
                               .arg(ConfigurationId));
        // Comes last, once the loader knows its database and configuration.
        manager()->setConfigurationLoader(&loader);
    }

    QuickSelectionManager *manager() { return settings.quickSelectionManager(); }

    // Works from the file's path and not from the open database object, so that a test sees what
    // was really written. Each row is one string with its columns joined by "|".
    QStringList cli(QString const &statement) const { return sqliteCli(path, statement); }

    // The stored blocks of the configuration as "offset|product|state" and their dimensions as
    // "offset|category|type|steps|upselling id|position".
    QStringList storedBlocks() const
    {
        return cli(QStringLiteral("SELECT offset, id_product, state FROM QuickSelection_ProductOffset WHERE "
                                  "id_configuration = %1 ORDER BY offset, id_product_offset")
                       .arg(ConfigurationId));
    }
    QStringList storedDimensions() const
    {
        return cli(QStringLiteral("SELECT o.offset, c.category, c.type, c.steps_count, c.upselling_id, c.upselling_pos "
                                  "FROM QuickSelection_ProductCustomization c JOIN QuickSelection_ProductOffset o "
                                  "USING (id_product_offset) WHERE o.id_configuration = %1 ORDER BY o.offset, "
                                  "c.category, c.type, c.upselling_pos")
                       .arg(ConfigurationId));
    }
    // The column name is placed into the statement as it stands. Without a settings row the result
    // is an empty string.
    QString storedSetting(QString const &column) const
    {
        return cli(QStringLiteral("SELECT %1 FROM QuickSelection_Settings WHERE id_settings = %2")
                       .arg(column)
                       .arg(settings.id()))
            .value(0);
    }

    // A stored beverage with a recipe of the given customisations and, optionally, an upselling item in slot 0.
    Beverage *addBeverage(int index, QList<QPair<RecipeCustomization::CustomizationType, int>> const &customizations,
        bool withUpselling = false)
    {
        // Recipe, beverage and upselling item hang on owner, so they live as long as the fixture
        // and a test can keep plain pointers to them.
        auto *recipe = new Recipe(&owner);
        recipe->setDbId(900 + index);
        // A recipe copies only with a step.
        auto *step = new WaterOnlyPreparationStep();
        step->setDbId(800 + index);
        recipe->addPreparationStep(step);
        for (auto const &customization : customizations)
            addCustomization(*recipe, customization.first, customization.second);
        auto *beverage = new Beverage(&owner);
        // A product id that exists in the file, whereas the ids of recipe, step and item are made
        // up from separate ranges so that they do not collide between beverages.
        beverage->setDbId(productIds.at(index));
        beverage->setRecipe(recipe);
        if (withUpselling) {
            auto *item = new AbstractUpsellingItem(&owner);
            item->setDbId(700 + index);
            beverage->addUpsellingItem(item, 0);
        }
        // The order of addition is the order of selectableBeverages(), which is why tests can
        // address entries by the same position.
        products.append(beverage);
        return beverage;
    }

    // A beverage of 24 combinations: CoffeeStrength 3, Sugar 4 and one upselling slot.
    Beverage *addBeverage24(int index)
    {
        // Sugar is added before CoffeeStrength on purpose: the codes still count CoffeeStrength as
        // the lowest digit, so the order within a block does not depend on the order in the
        // recipe.
        return addBeverage(
            index, { { RecipeCustomization::Sugar, 4 }, { RecipeCustomization::CoffeeStrength, 3 } }, true);
    }

    // Hands the manager the stored blocks together with the beverages. A test that adds a beverage
    // later calls it again, as the manager does not see the new one before that.
    void load() { manager()->load(loader.loadQSProduct(), products); }
    QuickSelectionManager *loaded()
    {
        load();
        return manager();
    }

    // Members are destroyed in reverse order: first the beverages under owner, then the settings,
    // the loader and the database, and last the folder that contains the open file.
    QTemporaryDir folder;
    QString path;
    ConfigurationGroupDatabase database;
    ConfigurationLoader loader;
    GeneralSettings settings;
    QObject owner;
    QList<int> productIds;
    QList<Product *> products;
    bool ready = false;
};

// The choices set on the beverage at this moment, in the form the manager encodes.
CustomizationSet currentSet(Beverage const *beverage)
{
    return QsProductCustomization::customizationsFromProduct(beverage, beverage->recipe());
}

// The choice index of each dimension in the set's own order, lowest digit of the code first.
QList<quint32> valuesOf(CustomizationSet const &set)
{
    QList<quint32> values;
    for (QsProductCustomizationPtr const &dimension : set)
        values.append(dimension->value());
    return values;
}

} // namespace

// QTest runs each private slot as a test and feeds it from the slot of the same name ending in
// _data, where there is one. Apart from the type registration test each one builds its own
// CodesFixture, so file and manager are fresh; the clock is the state they share.
class TestQuickSelectionCodes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void allocationOnSave();
    void encodingAndDecoding();
    void reuseAfterDisablingAndEnabling();
    void structureChangeGetsNewBlock();
    void deselectingBeforeSaving();
    void deselectingPastIntRange();
    void limitThrowsBeforeAnyChange_data();
    void limitThrowsBeforeAnyChange();
    void modifiedRecipe();
    void regeneration();
    void refusedStoreGivesBack_data();
    void refusedStoreGivesBack();
    void loadWithStoredBlocks();
    void recoveryActions();
    void disableRefusedLeavesAsStored_data();
    void disableRefusedLeavesAsStored();
    void removedUpselling();
    void deletedProductAndUnknownIds();
    void warningPeriod();
    void qmlView();
    void qmlTypeRegisteredOnce();

private:
    // Created before the first test and kept for the whole run. Saved modification dates are
    // compared with m_now, so the time must not move unless a test moves it.
    std::unique_ptr<TestClock> m_clock;
    QDateTime const m_now { QDate(2025, 3, 1), QTime(8, 5) };
};

void TestQuickSelectionCodes::initTestCase() { m_clock = std::make_unique<TestClock>(m_now); }

// Marking a beverage changes just the count of used codes; offsets are handed out and rows written
// by save().
void TestQuickSelectionCodes::allocationOnSave()
{
    CodesFixture fixture;
    QVERIFY(fixture.ready);
    Beverage *first = fixture.addBeverage24(0);
    Beverage *second = fixture.addBeverage(1, {});
    QuickSelectionManager *manager = fixture.loaded();
    QCOMPARE(manager->usedCodes(), 0);
    QCOMPARE(manager->selectableBeverages().size(), 2);

    QStringList order;
    connect(manager, &QuickSelectionManager::usedCodesChanged, manager, [&order] { order << "used"; });
    connect(manager, &QuickSelectionManager::codesLimitReachedChanged, manager, [&order] { order << "limit"; });
    manager->selectProduct(first->dbId(), true);
    // 3 strengths x 4 sugar steps x 2 for the upselling item taken or not.
    QCOMPARE(manager->usedCodes(), 24);
    // The count is announced before the limit, so a listener to the second signal already finds
    // the new number.
    QCOMPARE(order, (QStringList { "used", "limit" }));
    QVERIFY(fixture.storedBlocks().isEmpty());

    QVERIFY(manager->save());
    QCOMPARE(manager->usedCodes(), 24);
    QCOMPARE(manager->firstFreeOffset(), 24);
    QVERIFY(manager->selectableBeverages().first()->active());
    QCOMPARE(fixture.storedBlocks(), (QStringList { QStringLiteral("0|%1|1").arg(first->dbId()) }));
    // Read as offset, category, type, steps, upselling id and position: CoffeeStrength with 3
    // steps, Sugar with 4, and item 700 in slot 0 with 2, as it is either taken or not. 3 x 4 x 2
    // gives the 24 codes.
    QCOMPARE(fixture.storedDimensions(), (QStringList { "0|0|0|3|0|0", "0|0|4|4|0|0", "0|1|0|2|700|0" }));
    QCOMPARE(fixture.storedSetting("next_free_offset"), QStringLiteral("24"));
    // Nothing was deactivated: no modification date.
    QVERIFY(!manager->offsetsModificationDate().isValid());

    manager->selectProduct(second->dbId(), true);
    QVERIFY(manager->save());
    // A beverage without customisations has one combination, so its single code is its offset,
    // right behind the first block's 0 to 23.
    QCOMPARE(manager->quickSelectionCodeForProduct(second->dbId(), currentSet(second)), 24);
    QCOMPARE(manager->usedCodes(), 25);
    QCOMPARE(fixture.storedSetting("next_free_offset"), QStringLiteral("25"));
    QCOMPARE(fixture.storedBlocks().size(), 2);
}

// Checks the arithmetic of one code by hand, then sends every used code through decoding and
// encoding, and finally tries codes and beverages that have no answer.
void TestQuickSelectionCodes::encodingAndDecoding()
{
    CodesFixture fixture;
    QVERIFY(fixture.ready);
    Beverage *first = fixture.addBeverage24(0);
    Beverage *second = fixture.addBeverage(1, { { RecipeCustomization::Milk, 2 } });
    Beverage *unused = fixture.addBeverage(2, {});
    QuickSelectionManager *manager = fixture.loaded();
    manager->selectAllProducts(true);
    manager->selectProduct(unused->dbId(), false);
    QVERIFY(manager->save());
    // 24 for the first and 2 for the second beverage; the third was unmarked before saving and so
    // never took any.
    QCOMPARE(manager->usedCodes(), 26);

    // CoffeeStrength 2, Sugar 1, the upselling item taken: 0 + 2 + 1 x 3 + 1 x 12.
    Recipe *recipe = first->recipe();
    recipe->customizationByType(RecipeCustomization::CoffeeStrength)->setCurrentChoiceIndex(2);
    recipe->customizationByType(RecipeCustomization::Sugar)->setCurrentChoiceIndex(1);
    first->upsellingsLayout().first().item->setIsActive(true);
    QCOMPARE(manager->quickSelectionCodeForProduct(first->dbId(), currentSet(first)), 17);
    QCOMPARE(valuesOf(manager->customizationChoicesForQuickSelectionCode(17)), (QList<quint32> { 2, 1, 1 }));
    QCOMPARE(manager->productForQuickSelectionCode(17), first);

    // Every code of both blocks comes back from its own choices.
    for (int code = 0; code < manager->usedCodes(); ++code) {
        // Read before the beverage is asked for: productForQuickSelectionCode also sets the
        // decoded choices on the beverage it returns, which the comparison with currentSet below
        // relies on.
        CustomizationSet const choices = manager->customizationChoicesForQuickSelectionCode(code);
        Beverage *beverage = manager->productForQuickSelectionCode(code);
        QVERIFY(beverage);
        QCOMPARE(manager->quickSelectionCodeForProduct(beverage->dbId(), choices), code);
        QVERIFY(QsProductCustomization::equal(choices, currentSet(beverage)));
    }
    // Code 24 is the first one behind the first block and so selects the second beverage with its
    // choice at 0.
    QCOMPARE(manager->productForQuickSelectionCode(24), second);

    // Outside the used codes nothing is selected; a beverage without an active block has no code.
    for (int code : { -1, manager->usedCodes(), manager->usedCodes() + 5 }) {
        QVERIFY(!manager->productFromCode(code));
        QVERIFY(!manager->productForQuickSelectionCode(code));
        QVERIFY(manager->customizationChoicesForQuickSelectionCode(code).empty());
    }
    QCOMPARE(manager->quickSelectionCodeForProduct(unused->dbId(), currentSet(unused)), -1);

    // A decoded cup-size choice knows the beverage's recipe.
    Beverage *cup = fixture.addBeverage(3, { { RecipeCustomization::CupSize, 2 } });
    // Loads again, as the manager got its list before this beverage existed.
    fixture.load();
    manager->selectProduct(cup->dbId(), true);
    QVERIFY(manager->save());
    int const cupCode = manager->quickSelectionCodeForProduct(cup->dbId(), currentSet(cup));
    QVERIFY(cupCode >= 0);
    auto const choice
        = manager->customizationChoicesForQuickSelectionCode(cupCode).cbegin()->dynamicCast<QsRecipeCustomization>();
    QVERIFY(choice);
    QCOMPARE(choice->recipe(), cup->recipe());
}

// A block that is switched off keeps its codes reserved, so switching the beverage on again brings
// back the same numbers and takes no new ones.
void TestQuickSelectionCodes::reuseAfterDisablingAndEnabling()
{
    CodesFixture fixture;
    QVERIFY(fixture.ready);
    Beverage *first = fixture.addBeverage24(0);
    Beverage *second = fixture.addBeverage(1, {});
    QuickSelectionManager *manager = fixture.loaded();
    manager->selectAllProducts(true);
    QVERIFY(manager->save());
    QCOMPARE(manager->usedCodes(), 25);

    manager->selectProduct(first->dbId(), false);
    // Unmarking a beverage that already has a saved block frees nothing, unlike one that was just
    // marked.
    QCOMPARE(manager->usedCodes(), 25);
    QVERIFY(manager->save());
    QVERIFY(!manager->isBeverageActive(first->dbId()));
    // Deactivating a block makes existing codes invalid, and that is what sets the modification
    // date.
    QCOMPARE(manager->offsetsModificationDate(), m_now);
    QCOMPARE(fixture.storedSetting("offsets_modification_date"), QStringLiteral("2025-03-01T08:05:00"));
    // The row stays in the file with state 0 instead of being deleted; this is what a later
    // activation reuses.
    QCOMPARE(fixture.storedBlocks(),
        (QStringList { QStringLiteral("0|%1|0").arg(first->dbId()), QStringLiteral("24|%1|1").arg(second->dbId()) }));
    // The old codes select nothing, though the block still decodes them.
    QVERIFY(!manager->productForQuickSelectionCode(5));
    // productFromCode looks at the block alone, active or not, while productForQuickSelectionCode
    // also demands that it is active.
    QVERIFY(manager->productFromCode(5));
    QCOMPARE(int(manager->customizationChoicesForQuickSelectionCode(5).size()), 3);
    QCOMPARE(manager->quickSelectionCodeForProduct(first->dbId(), currentSet(first)), -1);

    manager->selectProduct(first->dbId(), true);
    QCOMPARE(manager->usedCodes(), 25);
    QVERIFY(manager->save());
    // Still 25: the beverage's structure is unchanged, so its old block fits and the first free
    // offset does not move.
    QCOMPARE(manager->firstFreeOffset(), 25);
    QCOMPARE(manager->productForQuickSelectionCode(5), first);
    QCOMPARE(fixture.storedBlocks().size(), 2);
    QCOMPARE(fixture.storedBlocks().first(), QStringLiteral("0|%1|1").arg(first->dbId()));
}

// A block belongs to one structure of dimensions and steps. When the structure changes the
// beverage moves to another block, since reading old codes with new step counts would yield other
// choices.
void TestQuickSelectionCodes::structureChangeGetsNewBlock()
{
    CodesFixture fixture;
    QVERIFY(fixture.ready);
    Beverage *first = fixture.addBeverage24(0);
    QuickSelectionManager *manager = fixture.loaded();
    manager->selectProduct(first->dbId(), true);
    QVERIFY(manager->save());
    // Kept as a pointer, so that the comparisons below tell the same block from an equal one.
    QuickSelectionProduct *oldBlock = manager->findActiveOffset(first->dbId());

    // A change that keeps the structure keeps the block.
    first->recipe()->customizationByType(RecipeCustomization::Sugar)->setCurrentChoiceIndex(3);
    // Another current choice selects a different code of the same block; the number of steps is
    // what counts as structure.
    QVERIFY(manager->processModifiedBeverage(first));
    QCOMPARE(manager->findActiveOffset(first->dbId()), oldBlock);
    QCOMPARE(manager->blocks().size(), 1);

    first->recipe()->customizationByType(RecipeCustomization::Sugar)->setStepsCount(5);
    // Stores by itself: the rows compared below are there without a call to save().
    QVERIFY(manager->processModifiedBeverage(first));
    QuickSelectionProduct *newBlock = manager->findActiveOffset(first->dbId());
    QVERIFY(newBlock != oldBlock);
    // The new block starts behind the old one, which still holds 0 to 23. It needs 3 x 5 x 2 = 30
    // codes, so the next free offset is 54.
    QCOMPARE(newBlock->offset(), 24);
    QCOMPARE(manager->usedCodes(), 24 + 30);
    QVERIFY(!oldBlock->isActive());
    // The most recently added block comes first.
    QCOMPARE(manager->blocks().values(first->dbId()), (QList<QuickSelectionProduct *> { newBlock, oldBlock }));
    QVERIFY(!manager->productForQuickSelectionCode(0));
    QCOMPARE(manager->productForQuickSelectionCode(24), first);
    QCOMPARE(manager->offsetsModificationDate(), m_now);
    QCOMPARE(fixture.storedBlocks(),
        (QStringList { QStringLiteral("0|%1|0").arg(first->dbId()), QStringLiteral("24|%1|1").arg(first->dbId()) }));

    // Back to four sugar steps: the old block is found again.
    first->recipe()->customizationByType(RecipeCustomization::Sugar)->setStepsCount(4);
    QVERIFY(manager->processModifiedBeverage(first));
    QCOMPARE(manager->findActiveOffset(first->dbId()), oldBlock);
    // Returning to the old block at 0 does not give back the 30 codes of the block left behind.
    QCOMPARE(manager->firstFreeOffset(), 54);
}

// Codes that are marked but not yet saved are given back in full when the mark is removed, and
// leave no gap in the offsets.
void TestQuickSelectionCodes::deselectingBeforeSaving()
{
    CodesFixture fixture;
    QVERIFY(fixture.ready);
    Beverage *first = fixture.addBeverage24(0);
    Beverage *second = fixture.addBeverage(1, { { RecipeCustomization::Milk, 3 } });
    QuickSelectionManager *manager = fixture.loaded();
    manager->selectProduct(first->dbId(), true);
    manager->selectProduct(second->dbId(), true);
    // 24 + 3 pending codes, none of which has an offset yet.
    QCOMPARE(manager->usedCodes(), 27);
    // Asking again for the pending choice changes nothing.
    manager->selectProduct(second->dbId(), true);
    QCOMPARE(manager->usedCodes(), 27);
    manager->selectProduct(first->dbId(), false);
    QCOMPARE(manager->usedCodes(), 3);
    QVERIFY(manager->save());
    // Offsets are handed out by save(), so the second beverage starts at 0 although the first one
    // was marked earlier.
    QCOMPARE(manager->findActiveOffset(second->dbId())->offset(), 0);
    QVERIFY(!manager->isBeverageActive(first->dbId()));
    QCOMPARE(fixture.storedBlocks().size(), 1);
}

// A beverage whose combinations pass what an int holds: the count shows the bound while it is marked, and
// unmarking it before saving gives back exactly what marking took.
void TestQuickSelectionCodes::deselectingPastIntRange()
{
    CodesFixture fixture;
    QVERIFY(fixture.ready);
    Beverage *small = fixture.addBeverage(0, { { RecipeCustomization::Milk, 3 } });
    // 14 ^ 8 combinations, twice with the upselling slot; few steps each, as every step is a choice.
    QList<QPair<RecipeCustomization::CustomizationType, int>> customizations;
    for (RecipeCustomization::CustomizationType type :
        { RecipeCustomization::CoffeeStrength, RecipeCustomization::InstantPowderStrength, RecipeCustomization::Milk,
            RecipeCustomization::Sugar, RecipeCustomization::CoffeeWaterQuantity, RecipeCustomization::Chocolate,
            RecipeCustomization::Soup, RecipeCustomization::Tea })
        customizations.append({ type, 14 });
    Beverage *huge = fixture.addBeverage(1, customizations, true);
    // 14 ^ 8 is 1475789056 and would still fit an int; the upselling slot doubles it to
    // 2951578112, past 2147483647. Hence the count of combinations is a quint64.
    QVERIFY(QsProductCustomization::combinationsNumber(huge) > quint64(std::numeric_limits<int>::max()));
    QuickSelectionManager *manager = fixture.loaded();
    manager->selectProduct(small->dbId(), true);
    QVERIFY(manager->save());
    QCOMPARE(manager->usedCodes(), 3);
    manager->selectProduct(huge->dbId(), true);
    // The displayed count stops at the int maximum, while the real sum has to be remembered:
    // subtracting from the capped number would not come back to 3.
    QCOMPARE(manager->usedCodes(), std::numeric_limits<int>::max());
    QVERIFY(manager->isCodesLimitReached());
    manager->selectProduct(huge->dbId(), false);
    QCOMPARE(manager->usedCodes(), 3);
    QVERIFY(!manager->isCodesLimitReached());
    // Marking all and none comes back to the same count.
    manager->selectAllProducts(true);
    manager->selectAllProducts(false);
    // The small beverage's saved block is still reserved, so marking it again adds nothing to the
    // 3.
    manager->selectProduct(small->dbId(), true);
    QCOMPARE(manager->usedCodes(), 3);
}

// Both rows start from 9790 used codes. Five milk steps need 5 x 2 = 10 and arrive exactly at the
// limit of 9800, which already counts as exceeded; four need 8 and stop at 9798.
void TestQuickSelectionCodes::limitThrowsBeforeAnyChange_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("throws");
    // The beverage gets Milk with this many steps beside its upselling slot: twice as many codes.
    QTest::newRow("10 new codes") << 5 << true;
    QTest::newRow("8 new codes") << 4 << false;
}

// When a changed beverage would need too many codes, the manager throws before it touches a block
// or a row; just below the limit the same call succeeds.
void TestQuickSelectionCodes::limitThrowsBeforeAnyChange()
{
    QFETCH(int, steps);
    QFETCH(bool, throws);
    CodesFixture fixture;
    QVERIFY(fixture.ready);
    Beverage *beverage = fixture.addBeverage(0, {}, true);
    QuickSelectionManager *manager = fixture.loaded();
    manager->selectProduct(beverage->dbId(), true);
    QVERIFY(manager->save());
    // Sets just the count, without blocks behind it, to come close to the limit cheaply. The first
    // free offset stays at 2.
    manager->setUsedCodes(9790);
    QVERIFY(!manager->isCodesLimitReached());
    QStringList const rowsBefore = fixture.storedBlocks();

    addCustomization(*beverage->recipe(), RecipeCustomization::Milk, steps);
    // Asks the same question as the call below without changing anything, and has to give the
    // matching answer. An empty list needs no codes and so never exceeds the limit.
    QCOMPARE(manager->isCodesLimitExceededWith({ beverage }), throws);
    QVERIFY(!manager->isCodesLimitExceededWith({}));
    bool thrown = false;
    try {
        QVERIFY(manager->processModifiedBeverage(beverage));
    } catch (CodesLimitReachedException const &exception) {
        thrown = true;
        QCOMPARE(QString::fromLatin1(exception.what()), QStringLiteral("QuickSelection Codes Limit Reached!"));
    }
    QCOMPARE(thrown, throws);
    if (throws) {
        QCOMPARE(manager->usedCodes(), 9790);
        QCOMPARE(manager->blocks().size(), 1);
        // The old block of two codes is still the active one, so codes already in use keep working
        // after the exception.
        QVERIFY(manager->findActiveOffset(beverage->dbId())->offset() == 0);
        QCOMPARE(fixture.storedBlocks(), rowsBefore);
    } else {
        // The new block starts at the first free offset, behind the old 0 and 1, and not at the
        // 9790 set as used.
        QCOMPARE(manager->findActiveOffset(beverage->dbId())->offset(), 2);
    }
}

// A changed recipe concerns every active beverage that uses it. The limit is checked for all of
// them together before the first one is changed.
void TestQuickSelectionCodes::modifiedRecipe()
{
    CodesFixture fixture;
    QVERIFY(fixture.ready);
    Beverage *first = fixture.addBeverage(0, { { RecipeCustomization::Milk, 3 } });
    Beverage *second = fixture.addBeverage(1, {});
    second->setRecipe(first->recipe());
    Beverage *inactive = fixture.addBeverage(2, {});
    // Shares the recipe but is never marked, so it must neither count towards the limit nor
    // receive a block.
    inactive->setRecipe(first->recipe());
    QuickSelectionManager *manager = fixture.loaded();
    manager->selectProduct(first->dbId(), true);
    manager->selectProduct(second->dbId(), true);
    QVERIFY(manager->save());
    // Two active beverages with 3 milk steps each.
    QCOMPARE(manager->usedCodes(), 6);

    // The edited copy of the shared recipe has two more milk steps: both active beverages need 5 new codes.
    Recipe edited;
    QVERIFY(edited.copy(first->recipe(), true));
    edited.customizationByType(RecipeCustomization::Milk)->setStepsCount(5);
    // 9790 + 5 + 5 reaches 9800. One beverage alone would end at 9795 and pass, so the exception
    // shows that both are added up.
    manager->setUsedCodes(9790);
    // It throws before answering: there is no answer to check.
    QVERIFY_EXCEPTION_THROWN(std::ignore = manager->processModifiedRecipe(&edited), CodesLimitReachedException);
    QCOMPARE(first->recipe()->customizationByType(RecipeCustomization::Milk)->stepsCount(), 3);
    QCOMPARE(manager->blocks().size(), 2);

    // Back to the real count, so that the same change fits now.
    manager->setUsedCodes(6);
    QVERIFY(manager->processModifiedRecipe(&edited));
    // The new content is copied into the recipe object the beverages already use; their pointers
    // stay as they are.
    QCOMPARE(first->recipe()->customizationByType(RecipeCustomization::Milk)->stepsCount(), 5);
    // The old blocks occupy 0 to 5, so the new ones of 5 codes each start at 6 and 11 and the next
    // free offset is 16.
    QCOMPARE(manager->findActiveOffset(first->dbId())->offset(), 6);
    QCOMPARE(manager->findActiveOffset(second->dbId())->offset(), 11);
    QVERIFY(!manager->isBeverageActive(inactive->dbId()));
    QCOMPARE(manager->usedCodes(), 16);
    QCOMPARE(fixture.storedSetting("next_free_offset"), QStringLiteral("16"));
}

// Regeneration throws away inactive blocks and numbers the active beverages afresh in the order of
// the list, without gaps.
void TestQuickSelectionCodes::regeneration()
{
    CodesFixture fixture;
    QVERIFY(fixture.ready);
    Beverage *first = fixture.addBeverage24(0);
    Beverage *second = fixture.addBeverage(1, { { RecipeCustomization::Milk, 3 } });
    Beverage *third = fixture.addBeverage(2, { { RecipeCustomization::Sugar, 2 } });
    QuickSelectionManager *manager = fixture.loaded();
    // Third first, then first; the second switched off again: holes and an unsorted code space.
    manager->selectProduct(third->dbId(), true);
    QVERIFY(manager->save());
    manager->selectProduct(second->dbId(), true);
    QVERIFY(manager->save());
    manager->selectProduct(first->dbId(), true);
    manager->selectProduct(second->dbId(), false);
    QVERIFY(manager->save());
    // Third at 0 with 2 codes, second at 2 with 3, first at 5 with 24. The second's block is
    // inactive but still occupies its place.
    QCOMPARE(manager->firstFreeOffset(), 29);
    // Remembered to show that regeneration deletes rows of its own configuration and leaves
    // another one in the same file alone.
    QString const otherConfiguration
        = fixture
              .cli(QStringLiteral("SELECT count(*) FROM QuickSelection_ProductOffset WHERE id_configuration = %1")
                       .arg(ConfigurationGroupFixture::SecondConfigurationId))
              .value(0);

    QVERIFY(manager->regenerateAllCodes());
    QCOMPARE(manager->blocks().size(), 2);
    // The first beverage comes first in the list and gets 0 to 23; the third follows with 24 and
    // 25, which makes 26 in total.
    QCOMPARE(manager->findActiveOffset(first->dbId())->offset(), 0);
    QCOMPARE(manager->findActiveOffset(third->dbId())->offset(), 24);
    QCOMPARE(manager->usedCodes(), 26);
    QCOMPARE(manager->firstFreeOffset(), 26);
    QCOMPARE(manager->offsetsModificationDate(), m_now);
    QCOMPARE(fixture.storedBlocks(),
        (QStringList { QStringLiteral("0|%1|1").arg(first->dbId()), QStringLiteral("24|%1|1").arg(third->dbId()) }));
    // Three dimensions for the first beverage and one for the third; those of the discarded blocks
    // are gone as well.
    QCOMPARE(fixture.storedDimensions().size(), 4);
    QCOMPARE(fixture.storedSetting("next_free_offset"), QStringLiteral("26"));
    QCOMPARE(fixture
                 .cli(QStringLiteral("SELECT count(*) FROM QuickSelection_ProductOffset WHERE id_configuration = %1")
                          .arg(ConfigurationGroupFixture::SecondConfigurationId))
                 .value(0),
        otherConfiguration);
}

namespace {

// The change a row of the test attempts. It travels through the data table as an int, so the enum
// needs no meta-type declaration.
enum class Change
{
    NewBlock,
    Deactivation,
    Regeneration,
    ModifiedBeverage,
    DisabledBeverage,
};

// The blocks in memory as "offset|product|active".
QStringList blockRows(QuickSelectionManager const *manager)
{
    QStringList rows;
    for (QuickSelectionProduct const *block : manager->blocks())
        rows.append(
            QStringLiteral("%1|%2|%3").arg(block->offset()).arg(block->productId()).arg(int(block->isActive())));
    // Sorted as text, since the order in which the container yields the blocks is not part of what
    // is compared.
    rows.sort();
    return rows;
}

} // namespace

// Each row pairs a change with the write that is to fail. The texts are the middle part of a
// CREATE TRIGGER statement, which the test completes. Failing at the first and at a later write of
// the same change shows whether writes already made are undone too.
void TestQuickSelectionCodes::refusedStoreGivesBack_data()
{
    QTest::addColumn<int>("change");
    // %1 is the second beverage's product id.
    QTest::addColumn<QString>("trigger");
    QString const newOffset = QStringLiteral("BEFORE INSERT ON QuickSelection_ProductOffset");
    QString const firstFree = QStringLiteral("BEFORE UPDATE OF next_free_offset ON QuickSelection_Settings");
    QString const state = QStringLiteral("BEFORE UPDATE OF state ON QuickSelection_ProductOffset");
    QString const date = QStringLiteral("BEFORE UPDATE OF offsets_modification_date ON QuickSelection_Settings");
    QTest::newRow("new block, offset row refused") << int(Change::NewBlock) << newOffset;
    QTest::newRow("new block, first free offset refused") << int(Change::NewBlock) << firstFree;
    QTest::newRow("deactivation, state refused") << int(Change::Deactivation) << state;
    QTest::newRow("deactivation, date refused") << int(Change::Deactivation) << date;
    // The condition limits the refusal to one row, the second beverage's new block at 0.
    QTest::newRow("regeneration, new offset row refused")
        << int(Change::Regeneration)
        << QStringLiteral("BEFORE INSERT ON QuickSelection_ProductOffset WHEN NEW.offset = 0 AND NEW.id_product = %1");
    QTest::newRow("regeneration, first free offset refused") << int(Change::Regeneration) << firstFree;
    QTest::newRow("modified beverage, offset row refused") << int(Change::ModifiedBeverage) << newOffset;
    QTest::newRow("disabled beverage, state refused") << int(Change::DisabledBeverage) << state;
}

// A refused store leaves memory and file as they were: blocks, first free offset, date and the entries' marks.
void TestQuickSelectionCodes::refusedStoreGivesBack()
{
    QFETCH(int, change);
    QFETCH(QString, trigger);
    CodesFixture fixture;
    QVERIFY(fixture.ready);
    Beverage *first = fixture.addBeverage24(0);
    Beverage *second = fixture.addBeverage(1, { { RecipeCustomization::Milk, 3 } });
    Beverage *third = fixture.addBeverage(2, {});
    QuickSelectionManager *manager = fixture.loaded();
    // Saved one after the other to fix the offsets: the first beverage has 0 to 23, the second 24
    // to 26, and the next free offset is 27.
    manager->selectProduct(first->dbId(), true);
    QVERIFY(manager->save());
    manager->selectProduct(second->dbId(), true);
    QVERIFY(manager->save());
    if (Change(change) == Change::Regeneration) {
        // A hole at 0: regeneration moves the second beverage there.
        manager->selectProduct(first->dbId(), false);
        QVERIFY(manager->save());
    }

    // Memory and file agree on the date before the change.
    QVERIFY(manager->saveOffsetsModificationDate());
    QStringList const memoryBefore = blockRows(manager);
    int const firstFreeBefore = manager->firstFreeOffset();
    QDateTime const dateBefore = manager->offsetsModificationDate();
    QStringList const rowsBefore = fixture.storedBlocks();
    QStringList const dimensionsBefore = fixture.storedDimensions();
    QString const storedFirstFree = fixture.storedSetting("next_free_offset");
    QString const storedDate = fixture.storedSetting("offsets_modification_date");
    QList<bool> activeBefore;
    for (QSBeverage const *entry : manager->selectableBeverages())
        activeBefore.append(entry->active());
    int const usedBefore = manager->usedCodes();

    // Two days later, so that a date written by the refused change would differ from the one
    // remembered above.
    m_clock->set(m_now.addDays(2));
    // Only one of the triggers has a place for the product id; arg() on a text without a place
    // marker would print a warning.
    if (trigger.contains(QLatin1String("%1")))
        trigger = trigger.arg(second->dbId());
    // Runs on the fixture's open database, the one behind the manager's loader. RAISE(ABORT) makes
    // the triggering statement fail with an error, as a real write failure would.
    QSqlQuery refuse(fixture.database.dbConst());
    QVERIFY2(
        refuse.exec(QStringLiteral("CREATE TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(trigger)),
        qPrintable(refuse.lastError().text()));

    // Starts after the preparation, so that it catches just the messages of the attempted change.
    LogCatcher log;
    bool stored = true;
    switch (Change(change)) {
    case Change::NewBlock:
        manager->selectProduct(third->dbId(), true);
        stored = manager->save();
        // The user's mark outlives the refusal although the entry did not become active. A second
        // save() can therefore repeat the change without marking again.
        QVERIFY(manager->selectableBeverages().at(2)->newActive());
        break;
    case Change::Deactivation:
        manager->selectProduct(first->dbId(), false);
        stored = manager->save();
        QVERIFY(!manager->selectableBeverages().at(0)->newActive());
        break;
    case Change::Regeneration:
        stored = manager->regenerateAllCodes();
        break;
    case Change::ModifiedBeverage:
        // Changes the recipe itself; 3 x 5 x 2 = 30 combinations no longer fit the stored block of
        // 24, so a new block has to be written.
        first->recipe()->customizationByType(RecipeCustomization::Sugar)->setStepsCount(5);
        stored = manager->processModifiedBeverage(first);
        QCOMPARE(manager->selectableBeverages().at(0)->beverage(), first);
        break;
    case Change::DisabledBeverage:
        // The editor's recovery action: a refusal leaves the entry marked and the used codes counted.
        stored = manager->disableBeverage(first);
        QVERIFY(manager->selectableBeverages().at(0)->newActive());
        QCOMPARE(manager->usedCodes(), usedBefore);
        break;
    }
    QVERIFY(!stored);

    QCOMPARE(blockRows(manager), memoryBefore);
    QCOMPARE(manager->firstFreeOffset(), firstFreeBefore);
    QCOMPARE(manager->offsetsModificationDate(), dateBefore);
    QList<bool> activeAfter;
    for (QSBeverage const *entry : manager->selectableBeverages())
        activeAfter.append(entry->active());
    // The state in force must be as before, while the pending marks checked in the switch may
    // differ from it.
    QCOMPARE(activeAfter, activeBefore);
    QCOMPARE(fixture.storedBlocks(), rowsBefore);
    QCOMPARE(fixture.storedDimensions(), dimensionsBefore);
    QCOMPARE(fixture.storedSetting("next_free_offset"), storedFirstFree);
    QCOMPARE(fixture.storedSetting("offsets_modification_date"), storedDate);

    QStringList refusals;
    for (LogCatcher::Line const &line : log.lines) {
        if (line.level == LogLevel::Error && line.message.contains(QStringLiteral("QuickSelectionManager")))
            refusals.append(line.message);
    }
    // Exactly one error from the manager: the failure is reported, and not once per undone step.
    QCOMPARE(refusals.size(), 1);
    // That message would mean that writing the old state back had failed as well.
    QVERIFY(!log.contains(QStringLiteral("could not be stored again")));

    // Once the store is accepted again the same change goes through.
    QVERIFY(refuse.exec(QStringLiteral("DROP TRIGGER refuse")));
    // Calls the same operations again without preparing anything, which works only if the refusal
    // left the manager in a usable state.
    switch (Change(change)) {
    case Change::NewBlock:
    case Change::Deactivation:
        QVERIFY(manager->save());
        break;
    case Change::Regeneration:
        QVERIFY(manager->regenerateAllCodes());
        QCOMPARE(manager->findActiveOffset(second->dbId())->offset(), 0);
        break;
    case Change::ModifiedBeverage:
        QVERIFY(manager->processModifiedBeverage(first));
        // First free offset 27, behind the 24 codes of the first and the 3 of the second beverage.
        QCOMPARE(manager->findActiveOffset(first->dbId())->offset(), 27);
        break;
    case Change::DisabledBeverage:
        QVERIFY(manager->disableBeverage(first));
        QVERIFY(!manager->selectableBeverages().at(0)->newActive());
        break;
    }
    QVERIFY(fixture.storedBlocks() != rowsBefore);
    // Memory and file have to agree again, whichever change was made.
    QCOMPARE(fixture.storedSetting("next_free_offset"), QString::number(manager->firstFreeOffset()));
    // The clock serves the tests that follow, so it goes back to the common time.
    m_clock->set(m_now);
}

// Builds a second manager from the same file and expects it to know active and inactive blocks,
// offsets and date as the first one stored them.
void TestQuickSelectionCodes::loadWithStoredBlocks()
{
    CodesFixture fixture;
    QVERIFY(fixture.ready);
    Beverage *first = fixture.addBeverage24(0);
    Beverage *second = fixture.addBeverage(1, { { RecipeCustomization::Milk, 3 } });
    Beverage *third = fixture.addBeverage(2, {});
    fixture.load();
    fixture.manager()->selectProduct(first->dbId(), true);
    fixture.manager()->selectProduct(second->dbId(), true);
    QVERIFY(fixture.manager()->save());
    fixture.manager()->selectProduct(first->dbId(), false);
    QVERIFY(fixture.manager()->save());

    // A second manager reads what the first stored.
    GeneralSettings settings;
    // The same settings id, so that the second manager reads the row the first one wrote.
    settings.setId(fixture.settings.id());
    QuickSelectionManager *loaded = settings.quickSelectionManager();
    // First free offset and date come from the settings row and are read before load(), which then
    // compares that offset with the blocks.
    QVERIFY(fixture.loader.loadQuickSelectionSettings(settings.id(), loaded));
    QCOMPARE(loaded->firstFreeOffset(), 27);
    QCOMPARE(loaded->offsetsModificationDate(), m_now);
    QSignalSpy listChanged(loaded, &QuickSelectionManager::selectableBeveragesChanged);
    loaded->load(fixture.loader.loadQSProduct(), fixture.products);
    QCOMPARE(listChanged.count(), 1);
    // 24 codes of the inactive first block plus 3 of the active second one.
    QCOMPARE(loaded->usedCodes(), 27);
    QCOMPARE(loaded->selectableBeverages().size(), 3);
    QCOMPARE(loaded->selectableBeverages().at(0)->active(), false);
    QCOMPARE(loaded->selectableBeverages().at(1)->active(), true);
    QCOMPARE(loaded->selectableBeverages().at(1)->newActive(), true);
    QCOMPARE(loaded->selectableBeverages().at(2)->active(), false);
    QCOMPARE(loaded->quickSelectionCodeForProduct(second->dbId(), currentSet(second)), 24);
    // The second block covers 24 to 26, so this is its last code.
    QCOMPARE(loaded->productForQuickSelectionCode(26), second);
    // The inactive block keeps its place: enabling the first beverage again reuses it.
    loaded->selectProduct(first->dbId(), true);
    QCOMPARE(loaded->usedCodes(), 27);

    // A first free offset beyond the blocks wins; one below them is raised.
    loaded->setFirstFreeOffset(40);
    loaded->load(fixture.loader.loadQSProduct(), fixture.products);
    // The gap from 27 to 39 is respected: those codes may have been handed out to blocks that no
    // longer exist.
    QCOMPARE(loaded->usedCodes(), 40);
    loaded->setFirstFreeOffset(3);
    loaded->load(fixture.loader.loadQSProduct(), fixture.products);
    // An offset of 3 would lie inside the first block and give out codes twice, so it is raised to
    // the end of the last block, 24 + 3.
    QCOMPARE(loaded->usedCodes(), 27);
    QCOMPARE(loaded->firstFreeOffset(), 27);
    Q_UNUSED(third)
}

// The steps offered when a change does not fit the limit: discard the codes of one beverage,
// discard those of a whole recipe, or regenerate everything.
void TestQuickSelectionCodes::recoveryActions()
{
    CodesFixture fixture;
    QVERIFY(fixture.ready);
    Beverage *first = fixture.addBeverage24(0);
    Beverage *second = fixture.addBeverage(1, { { RecipeCustomization::Milk, 3 } });
    Beverage *sharing = fixture.addBeverage(2, {});
    sharing->setRecipe(second->recipe());
    QuickSelectionManager *manager = fixture.loaded();
    manager->selectAllProducts(true);
    QVERIFY(manager->save());
    // 24 + 3 + 3: the third beverage uses the second one's recipe but has a block of its own.
    QCOMPARE(manager->usedCodes(), 30);

    // Discarding the codes of one beverage, from the editor's copy of it.
    Beverage edited(first, nullptr);
    QVERIFY(manager->disableBeverage(&edited));
    // The entry now refers to the edited copy, matched by product id. The copy lives on this
    // function's stack, so the entry is pointed back to the original below.
    QCOMPARE(manager->selectableBeverages().at(0)->beverage(), &edited);
    QVERIFY(!manager->selectableBeverages().at(0)->active());
    QVERIFY(!manager->isBeverageActive(first->dbId()));
    QCOMPARE(manager->offsetsModificationDate(), m_now);
    // Disabling stores the inactive state and keeps the codes reserved.
    QCOMPARE(manager->usedCodes(), 30);
    manager->updateQSBeveragesWithBeverage(first);
    QCOMPARE(manager->selectableBeverages().at(0)->beverage(), first);

    // Every beverage of a recipe at once; the recipe's new content reaches the beverages.
    Recipe changed;
    QVERIFY(changed.copy(second->recipe(), true));
    changed.customizationByType(RecipeCustomization::Milk)->setStepsCount(4);
    // Takes the changed recipe, not the stored one: it switches off each beverage of that recipe
    // and copies the new content into their recipes.
    QVERIFY(manager->disableProductsUsingRecipe(&changed));
    for (int index : { 1, 2 }) {
        QVERIFY(!manager->selectableBeverages().at(index)->active());
        QVERIFY(!manager->selectableBeverages().at(index)->newActive());
    }
    QCOMPARE(second->recipe()->customizationByType(RecipeCustomization::Milk)->stepsCount(), 4);
    QCOMPARE(manager->usedCodes(), 30);
    // Counted in the file to show that the states were written by the call itself, without save().
    QCOMPARE(fixture
                 .cli(QStringLiteral("SELECT count(*) FROM QuickSelection_ProductOffset WHERE id_configuration = "
                                     "%1 AND state = 1")
                          .arg(ConfigurationId))
                 .value(0),
        QStringLiteral("0"));

    Recipe again;
    QVERIFY(again.copy(second->recipe(), true));
    again.customizationByType(RecipeCustomization::Milk)->setStepsCount(2);
    // Passes on the recipe's content alone. The blocks are not touched, since these beverages are
    // already switched off.
    manager->updateQSBeveragesWithRecipe(&again);
    QCOMPARE(sharing->recipe()->customizationByType(RecipeCustomization::Milk)->stepsCount(), 2);

    // Regenerating after the editor's answer gives dense codes to what is still active: nothing here.
    manager->selectProduct(first->dbId(), true);
    QVERIFY(manager->save());
    QVERIFY(manager->regenerateAllCodes());
    // The first beverage is the one active again. The inactive blocks are dropped by the
    // regeneration, and the count falls from 30 to its 24.
    QCOMPARE(manager->usedCodes(), 24);
}

namespace {

// The recipe must have a milk customisation, as the pointer is used unchecked.
int milkSteps(Recipe const *recipe) { return recipe->customizationByType(RecipeCustomization::Milk)->stepsCount(); }

// The recipe of the second beverage, on a recipe object of its own under the first one's id.
Beverage *addSharing(CodesFixture &fixture, Beverage const *first)
{
    Beverage *sharing = fixture.addBeverage(1, {});
    auto *own = new Recipe(&fixture.owner);
    // A null answer tells the test that the preparation failed, before any beverage is left with
    // half a recipe.
    if (!own->copy(first->recipe(), true))
        return nullptr;
    sharing->setRecipe(own);
    return sharing;
}

} // namespace

void TestQuickSelectionCodes::disableRefusedLeavesAsStored_data()
{
    // Empty: the recipe cannot be copied, as two of its steps have one id.
    QTest::addColumn<QString>("trigger");
    // An empty trigger text chooses the case in which no database write is refused.
    QTest::newRow("copy refused") << QString();
    QTest::newRow("state refused") << QStringLiteral("BEFORE UPDATE OF state ON QuickSelection_ProductOffset");
    QTest::newRow("date refused") << QStringLiteral(
        "BEFORE UPDATE OF offsets_modification_date ON QuickSelection_Settings");
}

// A refused disabling leaves memory and file as they were: the entries' marks, the blocks, the date and the
// entries' recipes.
void TestQuickSelectionCodes::disableRefusedLeavesAsStored()
{
    QFETCH(QString, trigger);
    CodesFixture fixture;
    QVERIFY(fixture.ready);
    Beverage *first = fixture.addBeverage(0, { { RecipeCustomization::Milk, 3 } });
    // Two beverages on separate recipe objects: the new content has to be copied twice, so a
    // failure between the copies could leave the two recipes different.
    Beverage *sharing = addSharing(fixture, first);
    QVERIFY(sharing);
    QuickSelectionManager *manager = fixture.loaded();
    manager->selectAllProducts(true);
    QVERIFY(manager->save());
    // Writes the date now, so that memory and file start out equal and can be compared separately
    // after the refusal.
    QVERIFY(manager->saveOffsetsModificationDate());
    QStringList const memoryBefore = blockRows(manager);
    QStringList const rowsBefore = fixture.storedBlocks();
    QString const storedDate = fixture.storedSetting("offsets_modification_date");
    QDateTime const dateBefore = manager->offsetsModificationDate();

    Recipe changed;
    QVERIFY(changed.copy(first->recipe(), true));
    changed.customizationByType(RecipeCustomization::Milk)->setStepsCount(4);
    QSqlQuery refuse(fixture.database.dbConst());
    if (trigger.isEmpty()) {
        // The twin takes the id of the step already in the recipe. Adding it succeeds; it is the
        // later copying of this recipe into the beverages' recipes that fails.
        auto *twin = new WaterOnlyPreparationStep();
        twin->setDbId(changed.preparationStepAt(0)->dbId());
        QVERIFY(changed.addPreparationStep(twin));
    } else {
        QVERIFY2(refuse.exec(
                     QStringLiteral("CREATE TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(trigger)),
            qPrintable(refuse.lastError().text()));
    }
    m_clock->set(m_now.addDays(2));

    LogCatcher log;
    QVERIFY(!manager->disableProductsUsingRecipe(&changed));
    // Both marks stay set, the one in force and the pending one, so a later save() would not
    // switch the beverages off after all.
    for (QSBeverage const *entry : manager->selectableBeverages()) {
        QVERIFY(entry->active());
        QVERIFY(entry->newActive());
    }
    QCOMPARE(blockRows(manager), memoryBefore);
    QCOMPARE(manager->offsetsModificationDate(), dateBefore);
    QCOMPARE(fixture.storedBlocks(), rowsBefore);
    QCOMPARE(fixture.storedSetting("offsets_modification_date"), storedDate);
    // Still 3 milk steps and a single preparation step: nothing of the changed recipe, neither its
    // 4 steps nor the twin, has reached either beverage.
    for (Beverage const *beverage : { first, sharing }) {
        QCOMPARE(milkSteps(beverage->recipe()), 3);
        QCOMPARE(beverage->recipe()->stepCount(), 1);
    }
    QStringList refusals;
    for (LogCatcher::Line const &line : log.lines) {
        if (line.level == LogLevel::Error && line.message.contains(QStringLiteral("QuickSelectionManager")))
            refusals.append(line.message);
    }
    QCOMPARE(refusals.size(), 1);

    // Without the fault the same disabling goes through.
    if (!trigger.isEmpty())
        QVERIFY(refuse.exec(QStringLiteral("DROP TRIGGER refuse")));
    // A fresh copy instead of the changed recipe, which in the first case still contains the twin
    // and would be refused again.
    Recipe accepted;
    QVERIFY(accepted.copy(first->recipe(), true));
    accepted.customizationByType(RecipeCustomization::Milk)->setStepsCount(4);
    QVERIFY(manager->disableProductsUsingRecipe(&accepted));
    for (QSBeverage const *entry : manager->selectableBeverages())
        QVERIFY(!entry->active());
    QCOMPARE(milkSteps(first->recipe()), 4);
    QCOMPARE(milkSteps(sharing->recipe()), 4);
    QVERIFY(fixture.storedBlocks() != rowsBefore);
    m_clock->set(m_now);
}

// Taking an upselling item out of the offer halves the combinations of each beverage that has it.
// The manager answers whether the new blocks would fit and works on copies until the removal is
// final.
void TestQuickSelectionCodes::removedUpselling()
{
    CodesFixture fixture;
    QVERIFY(fixture.ready);
    Beverage *first = fixture.addBeverage24(0);
    Beverage *second = fixture.addBeverage(1, {});
    AbstractUpsellingItem *item = first->upsellingsLayout().first().item;
    // The second beverage offers the same item in another slot, so the item must be found by
    // identity and not by position.
    second->addUpsellingItem(item, 3);
    QuickSelectionManager *manager = fixture.loaded();
    manager->selectProduct(first->dbId(), true);
    QVERIFY(manager->save());
    QCOMPARE(manager->usedCodes(), 24);

    // Without the item the first beverage needs a block of 12; the second is not active.
    manager->setUsedCodes(9788);
    QVERIFY(manager->isCodesLimitExceededWithRemovedUpselling(item));
    manager->setUsedCodes(9787);
    QVERIFY(!manager->isCodesLimitExceededWithRemovedUpselling(item));
    // The question must not remove the item from the real beverage.
    QVERIFY(first->upsellingsLayout().first().item);

    manager->updateQSBeveragesWithRemovedUpselling(item);
    for (QSBeverage const *entry : manager->selectableBeverages()) {
        // The entries now refer to copies without the item, under the same product ids: 3 x 4 = 12
        // combinations for the first and 1 for the second. The originals still have theirs, as the
        // check after the loop shows.
        QVERIFY(entry->beverage() != first && entry->beverage() != second);
        QCOMPARE(entry->beverage()->dbId(),
            entry == manager->selectableBeverages().first() ? first->dbId() : second->dbId());
        QCOMPARE(QsProductCustomization::combinationsNumber(entry->beverage()),
            quint64(entry == manager->selectableBeverages().first() ? 12 : 1));
    }
    QCOMPARE(QsProductCustomization::combinationsNumber(first), quint64(24));
    // Regeneration counts with the beverages in the entries, that is the copies, and so needs 12
    // codes and not 24.
    QVERIFY(manager->regenerateAllCodes());
    QCOMPARE(manager->usedCodes(), 12);

    // Switching off every beverage that offers the item.
    manager->updateQSBeveragesWithBeverage(first);
    manager->updateQSBeveragesWithBeverage(second);
    QVERIFY(manager->disableProductsUsingUpselling(item));
    QVERIFY(!manager->isBeverageActive(first->dbId()));
}

void TestQuickSelectionCodes::deletedProductAndUnknownIds()
{
    CodesFixture fixture;
    QVERIFY(fixture.ready);
    Beverage *first = fixture.addBeverage24(0);
    fixture.addBeverage(1, {});
    QuickSelectionManager *manager = fixture.loaded();
    manager->selectProduct(first->dbId(), true);
    QVERIFY(manager->save());

    LogCatcher catcher;
    // An id that no entry has is logged and changes nothing, the count included.
    manager->selectProduct(-5, true);
    QVERIFY(
        catcher.contains(QStringLiteral("Tried to select product id=-5 that was not present in m_beverages list!")));
    QCOMPARE(manager->usedCodes(), 24);

    QSignalSpy listChanged(manager, &QuickSelectionManager::selectableBeveragesChanged);
    manager->processDeletedProduct(first->dbId());
    QCOMPARE(listChanged.count(), 1);
    QCOMPARE(manager->selectableBeverages().size(), 1);
    // The blocks of a deleted product go from memory, but its 24 codes are not given out again: an
    // old code must select nothing instead of another beverage.
    QVERIFY(manager->blocks().isEmpty());
    QCOMPARE(manager->usedCodes(), 24);
    QCOMPARE(manager->firstFreeOffset(), 24);
    QVERIFY(!manager->productForQuickSelectionCode(3));
    // A second deletion finds no entry and is logged instead of failing.
    manager->processDeletedProduct(first->dbId());
    QVERIFY(catcher.contains(QStringLiteral("There should be precisely single beverage to remove")));
}

// The warning about changed codes ends a number of days after the last modification date. The
// second half checks that this date changes in memory only if it could be stored.
void TestQuickSelectionCodes::warningPeriod()
{
    CodesFixture fixture;
    QVERIFY(fixture.ready);
    QuickSelectionManager *manager = fixture.manager();
    // Without a modification date there is no period to show.
    QVERIFY(!manager->warningDisplayEndDate().isValid());
    QSignalSpy delayChanged(manager, &QuickSelectionManager::warningMessageDelayChanged);
    // The delay is 3 from the start, so setting it again raises no signal.
    manager->setWarningMessageDelay(3);
    QCOMPARE(delayChanged.count(), 0);
    manager->setWarningMessageDelay(5);
    QCOMPARE(delayChanged.count(), 1);
    QVERIFY(manager->saveOffsetsModificationDate());
    QCOMPARE(manager->warningDisplayEndDate(), m_now.addDays(5));

    // A date that cannot be stored keeps the old one: a refused update, then no database at all.
    TestClock later(m_now.addDays(1));
    QSqlQuery refuse(fixture.database.dbConst());
    QVERIFY(refuse.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON QuickSelection_Settings "
                                       "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    {
        // Ends with the block, so that messages of the later call without a database are not mixed
        // in.
        LogCatcher log;
        QVERIFY(!manager->saveOffsetsModificationDate());
        QStringList failures;
        for (LogCatcher::Line const &line : log.lines) {
            if (line.level == LogLevel::Error && line.message.contains(QStringLiteral("modification date")))
                failures.append(line.message.trimmed());
        }
        QCOMPARE(failures, QStringList { QStringLiteral("Failed to save QuickSelection offsets modification date!") });
    }
    QCOMPARE(manager->offsetsModificationDate(), m_now);
    QCOMPARE(fixture.storedSetting("offsets_modification_date"), m_now.toString(Qt::ISODate));
    // The settings row cannot be reached at all now; the call still has to answer false and keep
    // the old date.
    fixture.loader.setDatabase(nullptr);
    QVERIFY(!manager->saveOffsetsModificationDate());
    QCOMPARE(manager->offsetsModificationDate(), m_now);
    m_clock->set(m_now);
}

// Shows that the manager's properties can be bound from QML and that QSBeverage is known there as
// a type which QML itself cannot create.
void TestQuickSelectionCodes::qmlView()
{
    CodesFixture fixture;
    QVERIFY(fixture.ready);
    fixture.addBeverage24(0);
    fixture.load();
    fixture.manager()->selectProduct(fixture.products.first()->dbId(), true);
    QVERIFY(fixture.manager()->save());

    // Set up before the engine, so that it also catches warnings raised while the view is loaded.
    QmlWarningCollector warnings;
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("manager"), fixture.manager());
    QQmlComponent view(&engine);
    view.setData("import QtQml 2.0\nimport com.zt 1.0\nQtObject {\n"
                 "    property int count: manager.selectableBeverages.length\n"
                 "    property bool active: manager.selectableBeverages[0].active\n"
                 "    property int used: manager.usedCodes\n"
                 "    property int limit: manager.codesLimit\n"
                 "    property bool reached: manager.codesLimitReached\n"
                 "}\n",
        QUrl(QStringLiteral("qrc:/view.qml")));
    // create() hands the object to the caller. Declared after the engine, it is destroyed before
    // it.
    std::unique_ptr<QObject> object(view.create());
    QVERIFY2(object, qPrintable(view.errorString()));
    QCOMPARE(object->property("count").toInt(), 1);
    QCOMPARE(object->property("active").toBool(), true);
    QCOMPARE(object->property("used").toInt(), 24);
    QCOMPARE(object->property("limit").toInt(), 9800);
    QCOMPARE(object->property("reached").toBool(), false);
    // A binding to a missing property would not stop the creation but print a warning, so an empty
    // list is part of the result.
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));

    QQmlComponent creation(&engine);
    creation.setData("import com.zt 1.0\nQSBeverage {}\n", QUrl(QStringLiteral("qrc:/create.qml")));
    // The refusal is already there when the component is compiled, without a call to create().
    QVERIFY(creation.isError());
    QVERIFY2(creation.errorString().contains(QStringLiteral("QSBeverage cannot be created in QML!")),
        qPrintable(creation.errorString()));
}

// Each loaded configuration brings its own manager: only the first registers the QML type, the registry does not
// grow with every opening.
void TestQuickSelectionCodes::qmlTypeRegisteredOnce()
{
    QuickSelectionManager first;
    // qmlTypeId gives a negative number for an unknown type, so this shows that constructing a
    // manager is enough to register it. A second registration would give the lookups in the loop
    // another id.
    int const id = qmlTypeId("com.zt", 1, 0, "QSBeverage");
    QVERIFY(id >= 0);
    for (int opening = 0; opening < 3; ++opening) {
        QuickSelectionManager later;
        QCOMPARE(qmlTypeId("com.zt", 1, 0, "QSBeverage"), id);
    }
}

// Runs with a QCoreApplication: the QML test uses a plain QtObject and needs no window system.
QTEST_GUILESS_MAIN(TestQuickSelectionCodes)
#include "tst_quickselectioncodes.moc"
