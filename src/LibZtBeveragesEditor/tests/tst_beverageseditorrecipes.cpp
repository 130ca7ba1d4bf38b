/*
 * Drives the recipe operations of BeveragesEditor against a configuration group held in a database
 * file, from selection and copying to saving, discarding, deletion and the usage, name, layout and
 * dosage checks. init() opens a group for each test, and tests that need quick-selection codes
 * open another one themselves. An operation is judged from several sides: its return value,
 * signals and log lines, the recipe objects in memory, and the rows read straight from the file.
 * Failure tests plant a trigger that refuses one kind of write, compare the state before and
 * after, then drop the trigger; several then repeat the operation to see it succeed.
 */
#include "EditorCatalogueFixture.h"
#include "LogCatcher.h"
#include "RawFile.h"

#include "BeveragesEditor.h"
#include "CanisterGroup.h"

#include "LogLevel.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "datamodels/ListModel.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"
#include "product/Beverage.h"
#include "product/RecipeCustomization.h"
#include "quickselection/QSBeverage.h"
#include "quickselection/QuickSelectionManager.h"
#include "recipes/AbstractCustomizationAdjustment.h"
#include "recipes/AbstractIngredient.h"
#include "recipes/AbstractPreparationStep.h"
#include "recipes/Canister.h"
#include "recipes/Recipe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace tst_beverageseditorrecipes {

// Three recipes sharing every customisation, the first one with a step of every storable kind and the
// adjustments; two beverages, both on the first recipe. With quick selection, the running configuration's quick
// selection holds the first beverage with every code taken.
ConfigurationGroupFixture recipesGroup(bool quickSelection = false)
{
    // The tests depend on these numbers: selection() expects exactly three recipes and takes row 3
    // as the first one out of range, and saveBookkeeping() finds its third recipe by ruling out
    // the other two.
    ConfigurationGroupFixture group;
    group.products = 12;
    group.recipes = 3;
    group.loadable = true;
    // The evening configuration shows its categories too.
    group.statements = QStringList { QStringLiteral(
        "UPDATE Configuration SET categories_displayed = replace(categories_displayed, '\"enabled\":false', "
        "'\"enabled\":true') WHERE id_configuration = 12") };
    // Unless a test asks for codes, both quick-selection tables are emptied, so its saves and
    // deletions start with no stored code block in the file.
    if (!quickSelection) {
        group.statements << QStringLiteral("DELETE FROM QuickSelection_ProductCustomization")
                         << QStringLiteral("DELETE FROM QuickSelection_ProductOffset");
    }
    return group;
}

// What a refused quick selection store must leave as it was: the code blocks and the settings row.
QString storedOffsetsQuery()
{
    // The count alone would miss a row replaced by another, so the rowids are summed too: rows 1,
    // 2, 3 give 3 and 6, and after deleting 3 and inserting 4 the count is still 3 but the sum is
    // 7. TOTAL gives 0.0 on an empty table where SUM would give null.
    return QStringLiteral("SELECT COUNT(*), TOTAL(rowid), TOTAL(state) FROM QuickSelection_ProductOffset");
}

// Completes storedOffsetsQuery(): a refused store that took its block rows back but left the
// free-offset counter or the date moved on shows up here and not there.
QString storedSettingsQuery()
{
    return QStringLiteral("SELECT next_free_offset, offsets_modification_date FROM QuickSelection_Settings");
}

// Objects given to deleteLater() stay alive until their event is delivered, and a test function
// does not return to the event loop by itself. Delivering those events here, for all receivers, is
// what makes a QPointer check after a save or a deletion mean something: without it, an object
// already condemned would still look alive.
void runDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Sets the customisation to a choice other than its default; false when it has a single choice.
bool moveAwayFromDefault(RecipeCustomization *customization)
{
    // Walks the choices in index order and takes the first that differs from the default: with the
    // default at index 0 the choice at index 1 is set, with the default at index 2 the one at
    // index 0.
    for (int index = 0; index < customization->stepsCount(); ++index) {
        float const value = customization->getValuefromIndex(index);
        if (value != customization->defaultValuefromIndexToChoice()) {
            customization->setValue(value);
            // The answer comes from the value read back, so a setValue() that had no effect gives
            // false instead of letting the caller believe the customisation has moved.
            return customization->value() != customization->defaultValuefromIndexToChoice();
        }
    }
    // Reached when no choice differs from the default, which includes a customisation with no
    // choices at all.
    return false;
}

} // namespace tst_beverageseditorrecipes

using namespace tst_beverageseditorrecipes;

// QTest runs the private slots in the order of their declaration. The helpers in the plain private
// section are not slots, so they are not taken for tests. A new test has to be declared among the
// slots to run at all.
class TestBeveragesEditorRecipes : public QObject
{
    Q_OBJECT

private slots:
    // QTest knows these four by name: the TestCase pair runs once around the whole run, while
    // init() and cleanup() run around each test function and, where there is a data function,
    // around each of its rows. A row therefore begins with init() opening the group again.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // A slot whose name ends in _data is not a test: it fills the table that the slot of the same
    // name without the suffix reads with QFETCH, and that slot then runs once per row.
    void selection_data();
    void selection();
    void addAndDuplicate();
    void saveByStatus();
    void saveBookkeeping();
    void failedSaveKeepsEdits_data();
    void failedSaveKeepsEdits();
    void dosageWarningOnSave();
    void quickSelectionRefusal();
    void quickSelectionStoreRefused();
    void refusedSaveLeavesTheCodes_data();
    void refusedSaveLeavesTheCodes();
    void saveAs();
    void discard();
    void deletion();
    void failedDeletionChangesNothing_data();
    void failedDeletionChangesNothing();
    void lastHolderCustomizationRefused();
    void refusedDeletionLeavesTheCodes();
    void duplicateNames_data();
    void duplicateNames();
    void translatedName();
    void usage();
    void layoutCheck_data();
    void layoutCheck();
    void testDispensing();
    void dosageChecks_data();
    void dosageChecks();

private:
    // Asked from the fixture at each call and not kept, so a test that opens another group midway
    // goes on with the editor the fixture holds from then on.
    BeveragesEditor *editor() const { return m_fixture->editor(); }
    // The row is a position in the editor's list and not an identity: added and duplicated recipes
    // enter at row 0 and push the others down, so tests keep the pointer when they have to follow
    // one recipe. An item of another type gives null.
    Recipe *recipeAt(int row) const { return qobject_cast<Recipe *>(editor()->recipes()->at(row)); }
    // The recipes as loaded, first the one with the adjustments.
    Recipe *first() const
    {
        // The id is read from the file, so the answer does not change when new recipes shift the
        // rows. Once that recipe's row has been deleted the same call would name the next one,
        // which is why the deletion tests fetch the pointer once at the start.
        return editor()->recipeById(m_fixture->count(QStringLiteral("SELECT MIN(id_recipe) FROM Recipe")));
    }
    // Selects the recipe and gives its first customisation two more steps, an edit that needs new quick-selection
    // offsets; the customisation (null when missing) and its steps before.
    RecipeCustomization *widenFirstCustomization(Recipe *recipe, int &steps) const
    {
        // The recipe has to be selected first, because the tests then store it with
        // saveCurrentRecipe(), which works on the selection.
        if (!recipe || !editor()->selectRecipe(recipe))
            return nullptr;
        RecipeCustomization *customization = recipe->customizations().value(0);
        if (!customization)
            return nullptr;
        // Written only when a customisation was found, so callers test the returned pointer before
        // they use the number.
        steps = customization->stepsCount();
        customization->setStepsCount(steps + 2);
        // An unchanged recipe is not written by a save, so the status is set by hand; the edit
        // then does not depend on the customisation marking the recipe that holds it.
        recipe->setStatus(DatabaseObject::Modified);
        return customization;
    }
    // The recipe for tests that should not involve beverages: usage() checks that no beverage uses
    // it. layoutCheck() and dosageChecks() also count on its two ingredients.
    Recipe *second() const
    {
        return editor()->recipeById(
            m_fixture->count(QStringLiteral("SELECT id_recipe FROM Recipe ORDER BY id_recipe LIMIT 1 OFFSET 1")));
    }
    int rows(QString const &table, QString const &where) const
    {
        // Both texts go in through one arg() call, which replaces its markers in a single pass, so
        // a per cent sign of a LIKE pattern inside the condition is not taken for a marker.
        return m_fixture->count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where));
    }
    // Counting by name catches what a count by id cannot: a second row left behind by a failed
    // attempt would have another id but the same name.
    int recipeRows(QString const &name) const
    {
        return m_fixture->count(QStringLiteral("SELECT COUNT(*) FROM Recipe WHERE name = '%1'").arg(name));
    }
    // A trigger aborting every <event> on the table, written into the group file; true when it took.
    // With a condition, only the rows it selects are refused.
    bool failWrites(QString const &table, QString const &event, QString const &condition = QString()) const
    {
        // For the table Recipe and the event UPDATE this creates fail_Recipe_UPDATE, fired before
        // each updated row. RAISE(ABORT) undoes the current statement alone and leaves an open
        // transaction open, so whatever was written earlier in it disappears only if the editor
        // rolls back. A condition becomes the WHEN clause, where OLD names the row of an update or
        // a deletion and NEW that of an insertion.
        return runOnFile(m_fixture->groupFile(),
                   { QStringLiteral("CREATE TRIGGER fail_%1_%2 BEFORE %2 ON %1 %3 BEGIN SELECT RAISE(ABORT, 'refused "
                                    "by the test'); END")
                           .arg(table, event, condition.isEmpty() ? QString() : QStringLiteral("WHEN ") + condition) })
            == QStringList();
    }
    // The trigger's name is rebuilt from the table and the event, so both have to be the ones
    // given to failWrites(), and one pair can have one trigger at a time. The condition is not
    // part of the name.
    bool dropTrigger(QString const &table, QString const &event) const
    {
        return runOnFile(m_fixture->groupFile(), { QStringLiteral("DROP TRIGGER fail_%1_%2").arg(table, event) })
            == QStringList();
    }
    // SQLite answers with one row for each broken reference, so an empty list means a consistent
    // file. The check looks at the rows as they are, whether or not foreign keys are enforced on
    // the connection.
    QStringList foreignKeyProblems() const { return m_fixture->query(QStringLiteral("PRAGMA foreign_key_check")); }

    // One fixture serves the whole run: made in initTestCase(), given a new group by each open(),
    // closed after each test and released in cleanupTestCase().
    std::unique_ptr<EditorCatalogueFixture> m_fixture;
};

void TestBeveragesEditorRecipes::initTestCase()
{
    m_fixture = std::make_unique<EditorCatalogueFixture>();
    // A failure here makes QTest skip the test functions, so none of them runs on a fixture that
    // is not ready.
    QVERIFY(m_fixture->isReady());
}

// The group opened here has no stored quick-selection codes; the tests about codes replace it by
// calling open() again with recipesGroup(true).
void TestBeveragesEditorRecipes::init() { QVERIFY(m_fixture->open(QStringLiteral("Recipes"), recipesGroup())); }

void TestBeveragesEditorRecipes::cleanup() { m_fixture->close(); }

void TestBeveragesEditorRecipes::cleanupTestCase() { m_fixture.reset(); }

void TestBeveragesEditorRecipes::selection_data()
{
    // The first column picks which of the three selection calls is made and the second is what it
    // receives. A selectedRow of -1 means that nothing is selected afterwards.
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("argument");
    QTest::addColumn<int>("selectedRow");
    QTest::addColumn<bool>("result");
    // Arguments of -2 and -3 stand for the id of row 1 and for an id no recipe has.
    QTest::newRow("object") << "object" << 1 << 1 << true;
    // Selecting null is a proper way to clear the selection and returns true, whereas row -1 and
    // id -1 are failed look-ups and return false. The outcome is the same in all three: nothing
    // stays selected.
    QTest::newRow("null object") << "object" << -1 << -1 << true;
    QTest::newRow("first row") << "row" << 0 << 0 << true;
    QTest::newRow("last row") << "row" << 2 << 2 << true;
    QTest::newRow("row -1") << "row" << -1 << -1 << false;
    // With three recipes the valid rows are 0 to 2, so 3 is the first value past the end.
    QTest::newRow("row count") << "row" << 3 << -1 << false;
    QTest::newRow("id") << "id" << -2 << 1 << true;
    QTest::newRow("unknown id") << "id" << -3 << -1 << false;
    QTest::newRow("id -1") << "id" << -1 << -1 << false;
}

void TestBeveragesEditorRecipes::selection()
{
    QFETCH(QString, how);
    QFETCH(int, argument);
    QFETCH(int, selectedRow);
    QFETCH(bool, result);
    // The row numbers of the table make sense only with exactly three recipes, so this is checked
    // before any of them is used.
    QCOMPARE(editor()->recipes()->rowCount(), 3);
    // Something else is selected first, with a step and a customisation away from its default.
    QVERIFY(editor()->selectRecipeByIndex(selectedRow == 0 ? 2 : 0));
    // Taken before the call under test, so the selection is compared with an object found
    // independently of it.
    Recipe *expected = selectedRow >= 0 ? recipeAt(selectedRow) : nullptr;
    if (expected) {
        // The recipe about to be selected gets a customisation away from its default, so that the
        // loop after the call can tell a real reset from values that were at their defaults all
        // along.
        RecipeCustomization *customization = expected->customizations().value(0);
        QVERIFY(customization);
        QVERIFY(moveAwayFromDefault(customization));
    }

    // The spies start after the preparatory selection, so its signals are not counted.
    QSignalSpy recipeChanged(editor(), &BeveragesEditor::selectedRecipeChanged);
    QSignalSpy stepChanged(editor(), &BeveragesEditor::selectedStepChanged);
    bool selected = false;
    if (how == QLatin1String("object"))
        selected = editor()->selectRecipe(argument >= 0 ? recipeAt(argument) : nullptr);
    else if (how == QLatin1String("row"))
        selected = editor()->selectRecipeByIndex(argument);
    else if (argument == -2)
        selected = editor()->selectRecipeById(recipeAt(1)->dbId());
    else
        selected = editor()->selectRecipeById(argument == -3 ? 9999 : argument);
    QCOMPARE(selected, result);
    QCOMPARE(editor()->selectedRecipe(), expected);
    // A single change is expected for refused calls as well: with row 3 the call returns false,
    // yet the selection goes from row 0 to nothing, which is one change.
    QCOMPARE(recipeChanged.count(), 1);
    QCOMPARE(stepChanged.count(), 1);
    QCOMPARE(editor()->selectedStep(), nullptr);
    if (expected) {
        // Selecting a recipe puts its customisations back to their defaults, including the one
        // moved above.
        for (RecipeCustomization const *customization : expected->customizations())
            QCOMPARE(customization->value(), customization->defaultValuefromIndexToChoice());
        QCOMPARE(editor()->currentRecipeTranslatedName(), expected->translatedName());
        // Selecting it again changes nothing.
        QVERIFY(editor()->selectRecipe(expected));
        QCOMPARE(recipeChanged.count(), 1);
    }
}

void TestBeveragesEditorRecipes::addAndDuplicate()
{
    // Kept as a pointer, because adding a recipe moves this one from row 1 to row 2.
    Recipe *selected = recipeAt(1);
    QVERIFY(editor()->selectRecipe(selected));
    QVERIFY(editor()->addNewRecipe());
    QCOMPARE(editor()->recipes()->rowCount(), 4);
    Recipe *fresh = recipeAt(0);
    QCOMPARE(fresh->name(), QStringLiteral("New recipe"));
    // An id of -1 is how a recipe without a row in the file is recognised throughout these tests.
    QCOMPARE(fresh->dbId(), -1);
    QCOMPARE(fresh->status(), DatabaseObject::New);
    QVERIFY(fresh->forceStatusToNew());
    // Adding leaves the selection where it was, unlike duplicating, which selects the copy.
    QCOMPARE(editor()->selectedRecipe(), selected);

    // A recipe without steps cannot be copied.
    QCOMPARE(editor()->duplicateRecipe(nullptr), nullptr);
    // The new recipe has no steps yet, so duplicating it fails and the list stays at four entries.
    QVERIFY(editor()->selectRecipe(fresh));
    QVERIFY(!editor()->duplicateSelectedRecipe());
    QCOMPARE(editor()->recipes()->rowCount(), 4);
    QVERIFY(editor()->selectRecipe(nullptr));
    QVERIFY(!editor()->duplicateSelectedRecipe());

    Recipe *source = first();
    // The flag is set on the source so that the copy's cleared flag proves it is not carried over;
    // with an unused source the later check would pass either way.
    source->setIsUsed(true);
    QVERIFY(editor()->selectRecipe(source));
    QVERIFY(editor()->duplicateSelectedRecipe());
    Recipe *copy = recipeAt(0);
    QVERIFY(copy != source);
    QCOMPARE(editor()->selectedRecipe(), copy);
    // The name is built from the translated name of the source and not from its stored one.
    QCOMPARE(copy->name(), source->translatedName() + QStringLiteral(" copy"));
    QCOMPARE(copy->dbId(), -1);
    QCOMPARE(copy->status(), DatabaseObject::New);
    QVERIFY(copy->forceStatusToNew());
    QVERIFY(!copy->isUsed());
    QCOMPARE(copy->stepCount(), source->stepCount());
    QCOMPARE(copy->customizations().size(), source->customizations().size());
    for (RecipeCustomization const *customization : copy->customizations()) {
        // The copy has customisations of its own instead of sharing those of the source, so that
        // changing one does not change the other recipe. The cast is there because the list holds
        // non-const pointers; the object is merely looked up.
        QVERIFY(!source->customizations().contains(const_cast<RecipeCustomization *>(customization)));
        QCOMPARE(customization->dbId(), -1);
    }
    // Setting the status keeps a marked recipe new.
    copy->setStatus(DatabaseObject::NotModified);
    // A save skips a recipe without changes, so a copy that lost its New status before the first
    // save would risk not being stored.
    QCOMPARE(copy->status(), DatabaseObject::New);
}

void TestBeveragesEditorRecipes::saveByStatus()
{
    // Unchanged: nothing is written, even where every write would fail.
    Recipe *stored = second();
    // The trigger turns a needless write into a failed save, so the true result below shows that
    // no update of the recipe row was tried.
    QVERIFY(failWrites(QStringLiteral("Recipe"), QStringLiteral("UPDATE")));
    {
        LogCatcher log;
        QVERIFY(editor()->saveRecipe(stored));
        // Log texts are matched letter for letter, spelling included, so this string has to follow
        // the text the editor logs.
        QVERIFY(log.contains(QStringLiteral("satus ="), LogLevel::Debug));
        QCOMPARE(log.count(QStringLiteral("Recipe Saved"), LogLevel::Event), 0);
    }
    // Dropped before the next part, which does write to the file.
    QVERIFY(dropTrigger(QStringLiteral("Recipe"), QStringLiteral("UPDATE")));

    // New: a copy stored with its steps, ingredients and customisations, the event line after the write.
    QVERIFY(editor()->selectRecipe(first()));
    QVERIFY(editor()->duplicateSelectedRecipe());
    Recipe *copy = editor()->selectedRecipe();
    QString const name = copy->name();
    // Started after the duplication, so the lines counted below come from the save alone.
    LogCatcher log;
    QVERIFY(editor()->saveCurrentRecipe());
    QVERIFY(log.contains(QStringLiteral("Prepare to save a new recipe"), LogLevel::Debug));
    QCOMPARE(log.count(QStringLiteral("Recipe Saved ") + name, LogLevel::Event), 1);
    // A successful first save gives the id and clears both signs of a new recipe, the status and
    // the forced marker; from then on the recipe counts as stored and unchanged.
    QVERIFY(copy->dbId() >= 0);
    QCOMPARE(copy->status(), DatabaseObject::NotModified);
    QVERIFY(!copy->forceStatusToNew());
    QCOMPARE(recipeRows(name), 1);
    // The links found under the new id are compared with the objects in memory, so a part stored
    // twice is noticed as much as one left out.
    QString const own = QStringLiteral("id_recipe = %1").arg(copy->dbId());
    QCOMPARE(rows(QStringLiteral("Recipe_link_Preparation"), own), copy->stepCount());
    QCOMPARE(rows(QStringLiteral("Customization_link_Recipe"), own), copy->customizations().size());
    QCOMPARE(rows(QStringLiteral("Customization_Adjustment"), own), copy->adjustments().size());
    for (AbstractPreparationStep const *step : copy->preparationStepsConst()) {
        QVERIFY(step->dbId() >= 1);
        // The ingredients are counted step by step, because a total over the recipe would not
        // notice one stored under the wrong step.
        QCOMPARE(rows(QStringLiteral("Ingredient"), QStringLiteral("id_preparation = %1").arg(step->dbId())),
            step->ingredients().size());
    }
    QCOMPARE(foreignKeyProblems(), QStringList());

    // Changed, but its row is gone: refused without a write.
    QVERIFY(stored->setHasCup(!stored->hasCup()));
    // The setter marks the recipe by itself; the test does not set the status here.
    QCOMPARE(stored->status(), DatabaseObject::Modified);
    // The row is removed directly in the file, so the object in memory still carries an id that no
    // longer exists there.
    QCOMPARE(runOnFile(m_fixture->groupFile(),
                 { QStringLiteral("DELETE FROM Recipe WHERE id_recipe = %1").arg(stored->dbId()) }),
        QStringList());
    {
        LogCatcher log;
        QVERIFY(!editor()->saveRecipe(stored));
        QVERIFY(log.contains(QStringLiteral("no Recipe found for id"), LogLevel::Error));
    }
    // The edit was not stored, so the recipe has to go on counting as changed.
    QCOMPARE(stored->status(), DatabaseObject::Modified);
}

void TestBeveragesEditorRecipes::saveBookkeeping()
{
    Recipe *recipe = first();
    // Serves as the control: what the first recipe gives up has to remain in this one.
    Recipe *other = second();
    int const id = recipe->dbId();
    QString const own = QStringLiteral("id_recipe = %1").arg(id);

    // A step deleted, an ingredient of another step deleted, an adjustment and a customisation removed.
    AbstractPreparationStep *deleted = nullptr;
    AbstractPreparationStep *trimmed = nullptr;
    // The first step with ingredients becomes the one to trim, and the first different step the
    // one to delete. For a step without ingredients followed by one with them, the first is
    // deleted and the second trimmed; if both have ingredients it is the other way round. The two
    // are therefore different steps.
    for (AbstractPreparationStep *step : recipe->preparationStepsConst()) {
        if (!step->ingredients().isEmpty() && !trimmed)
            trimmed = step;
        else if (!deleted && step != trimmed)
            deleted = step;
    }
    QVERIFY(deleted && trimmed);
    // The ids are noted while the objects are still part of the recipe, since the rows have to be
    // looked up after the step and the ingredient are gone.
    int const deletedId = deleted->dbId();
    int const ingredientId = trimmed->ingredients().first()->dbId();
    QVERIFY(recipe->deletePreparationStep(deleted));
    QVERIFY(trimmed->deleteIngredient(0));

    AbstractCustomizationAdjustment *adjustment = recipe->adjustments().value(0);
    QVERIFY(adjustment);
    int const adjustmentId = adjustment->dbId();
    // A QPointer turns null when its object is destroyed, which lets the test ask after the save
    // whether the removed adjustment still exists without touching it.
    QPointer<AbstractCustomizationAdjustment> adjustmentAlive(adjustment);
    QVERIFY(recipe->deleteCustomizationAdjustment(adjustment));

    // The customisation is shared with the other recipes, which keep it.
    RecipeCustomization *shared = nullptr;
    // The customisation has to be held by the other recipe too, and no adjustment left in this
    // recipe may refer to it, so that its removal is not mixed up with that of an adjustment.
    // There is no break, so the last match is taken.
    for (RecipeCustomization *customization : recipe->customizations()) {
        if (other->customizations().contains(customization)
            && recipe->adjustmentsForCustomization(customization).isEmpty())
            shared = customization;
    }
    QVERIFY(shared);
    int const sharedId = shared->dbId();
    QPointer<RecipeCustomization> sharedAlive(shared);
    QVERIFY(recipe->removeCustomization(shared));
    QCOMPARE(recipe->status(), DatabaseObject::Modified);

    QVERIFY(editor()->saveRecipe(recipe));
    // Run before the lifetime checks, so that objects released by the save are really gone and
    // those that survive do so for good.
    runDeferredDeletes();
    QCOMPARE(recipe->status(), DatabaseObject::NotModified);
    QCOMPARE(rows(QStringLiteral("Preparation_Step"), QStringLiteral("id_preparation = %1").arg(deletedId)), 0);
    QCOMPARE(rows(QStringLiteral("Recipe_link_Preparation"), own), recipe->stepCount());
    QCOMPARE(rows(QStringLiteral("Ingredient"), QStringLiteral("id_ingredient = %1").arg(ingredientId)), 0);
    QCOMPARE(rows(QStringLiteral("Customization_Adjustment"),
                 QStringLiteral("id_customization_adjustment = %1").arg(adjustmentId)),
        0);
    QVERIFY(!adjustmentAlive);
    // One link row goes and the other stays: the pair of this recipe and the customisation counts
    // 0, the pair of the other recipe and the same customisation counts 1.
    QCOMPARE(rows(QStringLiteral("Customization_link_Recipe"),
                 own + QStringLiteral(" AND id_customization = %1").arg(sharedId)),
        0);
    QCOMPARE(rows(QStringLiteral("Customization_link_Recipe"),
                 QStringLiteral("id_recipe = %1 AND id_customization = %2").arg(other->dbId()).arg(sharedId)),
        1);
    QVERIFY(sharedAlive);
    QVERIFY(other->customizations().contains(shared));
    // The three lists tell a save what it has to delete from the file. They are emptied once it
    // succeeds, so the next save does not ask for the same deletions again.
    QVERIFY(recipe->removedAdjustments().isEmpty());
    QVERIFY(recipe->removedCustomizations().isEmpty());
    QVERIFY(recipe->deletedStepIds().isEmpty());
    QCOMPARE(foreignKeyProblems(), QStringList());

    // The last recipe to let it go releases it.
    QVERIFY(other->removeCustomization(shared));
    // Three recipes held the customisation at first. The first save left two holders, this one
    // leaves one and the object still lives; the save of the third recipe leaves none and the
    // object is destroyed.
    QVERIFY(editor()->saveRecipe(other));
    runDeferredDeletes();
    QVERIFY(sharedAlive);
    Recipe *third = nullptr;
    // Found by ruling out the two recipes already handled, so the test does not rely on the order
    // of the list.
    for (Recipe *candidate : { recipeAt(0), recipeAt(1), recipeAt(2) }) {
        if (candidate != recipe && candidate != other)
            third = candidate;
    }
    QVERIFY(third->removeCustomization(shared));
    QVERIFY(editor()->saveRecipe(third));
    runDeferredDeletes();
    QVERIFY(!sharedAlive);
}

void TestBeveragesEditorRecipes::failedSaveKeepsEdits_data()
{
    // Each row names the write that fails. For a new recipe that is an insertion; for a stored one
    // it is the deletion of a removed part, or the insertion of translations. Together they stop
    // the save at different tables, and the same things have to hold afterwards in each case.
    QTest::addColumn<bool>("fresh");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("event");
    QTest::newRow("new recipe, its step") << true << "Preparation_Step"
                                          << "INSERT";
    QTest::newRow("new recipe, a customisation link") << true << "Customization_link_Recipe"
                                                      << "INSERT";
    QTest::newRow("new recipe, an adjustment") << true << "Customization_Adjustment"
                                               << "INSERT";
    QTest::newRow("stored recipe, the removed adjustment") << false << "Customization_Adjustment"
                                                           << "DELETE";
    QTest::newRow("stored recipe, the removed customisation") << false << "Customization_link_Recipe"
                                                              << "DELETE";
    QTest::newRow("new recipe, the translations") << true << "Typed_Strings"
                                                  << "INSERT";
    QTest::newRow("stored recipe, the translations") << false << "Typed_Strings"
                                                     << "INSERT";
}

void TestBeveragesEditorRecipes::failedSaveKeepsEdits()
{
    QFETCH(bool, fresh);
    QFETCH(QString, table);
    QFETCH(QString, event);
    Recipe *recipe = first();
    if (fresh) {
        // The duplicate has customisations and adjustments of its own without ids, so storing it
        // inserts into each table that the rows for a new recipe refuse.
        QVERIFY(editor()->selectRecipe(recipe));
        QVERIFY(editor()->duplicateSelectedRecipe());
        recipe = editor()->selectedRecipe();
    } else {
        // Without a removed adjustment and a removed customisation the save would have no row to
        // delete, and the DELETE triggers would have nothing to refuse.
        QVERIFY(recipe->deleteCustomizationAdjustment(recipe->adjustments().value(0)));
        RecipeCustomization *removed = nullptr;
        for (RecipeCustomization *customization : recipe->customizations()) {
            // Asked after the adjustment above has been removed, so a customisation that only that
            // adjustment referred to qualifies as well.
            if (recipe->adjustmentsForCustomization(customization).isEmpty())
                removed = customization;
        }
        QVERIFY(removed);
        QVERIFY(recipe->removeCustomization(removed));
    }
    QString const name = recipe->name();
    // The counts are taken after the edits, which have changed the objects but not the file, so
    // they describe the stored state to which a failed save has to return.
    int const recipesBefore = m_fixture->count(QStringLiteral("SELECT COUNT(*) FROM Recipe"));
    int const stepsBefore = m_fixture->count(QStringLiteral("SELECT COUNT(*) FROM Preparation_Step"));
    int const linksBefore = m_fixture->count(QStringLiteral("SELECT COUNT(*) FROM Customization_link_Recipe"));
    int const adjustmentsBefore = m_fixture->count(QStringLiteral("SELECT COUNT(*) FROM Customization_Adjustment"));
    int const removedAdjustments = recipe->removedAdjustments().size();
    int const removedCustomizations = recipe->removedCustomizations().size();
    // The removed adjustments have to outlive a failed save, because the retry still has their
    // rows to delete, and have to be destroyed once a save succeeds. The same pointers are checked
    // for both.
    QList<QPointer<QObject>> removedObjects;
    for (QObject *object : recipe->removedAdjustments())
        removedObjects.append(object);
    QVERIFY(failWrites(table, event));

    {
        LogCatcher log;
        QVERIFY(!editor()->saveRecipe(recipe));
        QCOMPARE(log.count(QStringLiteral("Recipe Saved"), LogLevel::Event), 0);
    }
    // Run after the failure on purpose: if the failed save had already scheduled the removed
    // objects for deletion, the pointers would be null from here on.
    runDeferredDeletes();
    // The file is as it was; the recipe keeps its edits, status, marker and lists, and its new parts no ids.
    QCOMPARE(m_fixture->count(QStringLiteral("SELECT COUNT(*) FROM Recipe")), recipesBefore);
    QCOMPARE(m_fixture->count(QStringLiteral("SELECT COUNT(*) FROM Preparation_Step")), stepsBefore);
    QCOMPARE(m_fixture->count(QStringLiteral("SELECT COUNT(*) FROM Customization_link_Recipe")), linksBefore);
    QCOMPARE(m_fixture->count(QStringLiteral("SELECT COUNT(*) FROM Customization_Adjustment")), adjustmentsBefore);
    // The recipe goes back to the status it had before the attempt, New or Modified, so the next
    // save takes the same path again.
    QCOMPARE(recipe->status(), fresh ? DatabaseObject::New : DatabaseObject::Modified);
    QCOMPARE(recipe->forceStatusToNew(), fresh);
    QCOMPARE(recipe->removedAdjustments().size(), removedAdjustments);
    QCOMPARE(recipe->removedCustomizations().size(), removedCustomizations);
    for (QPointer<QObject> const &object : qAsConst(removedObjects))
        QVERIFY(object);
    if (fresh) {
        // An id kept from an insertion that was undone would name a row that is not in the file,
        // so the recipe and its parts must still look unstored.
        QCOMPARE(recipe->dbId(), -1);
        for (AbstractPreparationStep const *step : recipe->preparationStepsConst()) {
            // Steps are held to an id below 1, the opposite of the 1 or more that a stored step
            // shows in saveByStatus(), while the other parts are held to exactly -1.
            QVERIFY(step->dbId() < 1);
            for (AbstractIngredient const *ingredient : step->ingredients())
                QCOMPARE(ingredient->dbId(), -1);
        }
        for (RecipeCustomization const *customization : recipe->customizations())
            QCOMPARE(customization->dbId(), -1);
        for (AbstractCustomizationAdjustment const *adjustment : recipe->adjustments())
            QCOMPARE(adjustment->dbId(), -1);
    }

    // The retry stores everything once.
    QVERIFY(dropTrigger(table, event));
    LogCatcher log;
    QVERIFY(editor()->saveRecipe(recipe));
    // The event line appears once, for the attempt that stored the recipe.
    QCOMPARE(log.count(QStringLiteral("Recipe Saved ") + name, LogLevel::Event), 1);
    runDeferredDeletes();
    QCOMPARE(recipe->status(), DatabaseObject::NotModified);
    QVERIFY(recipe->removedAdjustments().isEmpty());
    QVERIFY(recipe->removedCustomizations().isEmpty());
    for (QPointer<QObject> const &object : qAsConst(removedObjects))
        QVERIFY(!object);
    QString const own = QStringLiteral("id_recipe = %1").arg(recipe->dbId());
    QCOMPARE(recipeRows(name), 1);
    QCOMPARE(rows(QStringLiteral("Recipe_link_Preparation"), own), recipe->stepCount());
    QCOMPARE(rows(QStringLiteral("Customization_link_Recipe"), own), recipe->customizations().size());
    QCOMPARE(rows(QStringLiteral("Customization_Adjustment"), own), recipe->adjustments().size());
    if (fresh) {
        // The table grows by exactly the steps of this recipe, so no step of the failed attempt
        // was left behind without a link to it.
        QCOMPARE(m_fixture->count(QStringLiteral("SELECT COUNT(*) FROM Preparation_Step")),
            stepsBefore + recipe->stepCount());
    }
    QCOMPARE(foreignKeyProblems(), QStringList());
}

void TestBeveragesEditorRecipes::dosageWarningOnSave()
{
    Recipe *recipe = second();
    AbstractIngredient *ingredient = recipe->ingredients().value(0);
    QVERIFY(ingredient);
    // The warning depends on the customisations: without them the dosage check accepts whatever
    // dose is set, as dosageChecks() shows, and the first part of this test would fail.
    QVERIFY(!recipe->customizations().isEmpty());
    ingredient->setDose(100000);
    recipe->setStatus(DatabaseObject::Modified);
    {
        LogCatcher log;
        // Too high a dose gives a warning and no more; the save still succeeds.
        QVERIFY(editor()->saveRecipe(recipe));
        QVERIFY(log.contains(
            QStringLiteral("dosage can exceed maximum quantity (%1)").arg(recipe->name()), LogLevel::Warning));
    }
    ingredient->setDose(1);
    // Needed again, because the first save left the recipe NotModified and a second one would then
    // write nothing.
    recipe->setStatus(DatabaseObject::Modified);
    LogCatcher log;
    QVERIFY(editor()->saveRecipe(recipe));
    QVERIFY(!log.contains(QStringLiteral("dosage can exceed maximum quantity")));
}

void TestBeveragesEditorRecipes::quickSelectionRefusal()
{
    // The first recipe is the one of the running quick selection's beverage, whose codes are all taken.
    QVERIFY(m_fixture->open(QStringLiteral("QuickSelection"), recipesGroup(true)));
    // Raised to the maximum by hand, so the refusal does not depend on how many codes the data of
    // the group happens to take.
    editor()->configuration()->generalSettings()->quickSelectionManager()->setUsedCodes(
        quickselection::QuickSelectionManager::MAX_CODES_COUNT);
    Recipe *recipe = first();
    QVERIFY(editor()->selectRecipe(recipe));
    // Kept for the end of the test, where the file has to show the value from before the edit.
    bool const hadCup = recipe->hasCup();
    QVERIFY(recipe->setHasCup(!hadCup));
    QSignalSpy exceeded(editor(), &BeveragesEditor::quickCodeExceededByBeverageChange);
    LogCatcher log;
    QVERIFY(!editor()->saveCurrentRecipe());
    // The refusal is announced once by the signal and once in the log with the id and the name of
    // the recipe, besides the false result.
    QCOMPARE(exceeded.count(), 1);
    QVERIFY(log.contains(QStringLiteral("Recipe (id=%1 name=\"%2\") could not be saved. QuickSelection codes limit "
                                        "reached!")
                             .arg(recipe->dbId())
                             .arg(recipe->name()),
        LogLevel::Warning));
    QCOMPARE(log.count(QStringLiteral("Recipe Saved"), LogLevel::Event), 0);
    QCOMPARE(recipe->status(), DatabaseObject::Modified);
    // Read from the file and not from the object, which still holds the edit: a cup shown as 0
    // before the change has to be 0 here while the recipe in memory says true.
    QCOMPARE(m_fixture->count(QStringLiteral("SELECT has_cup FROM Recipe WHERE id_recipe = %1").arg(recipe->dbId())),
        int(hadCup));
}

// The group refuses the new quick-selection offsets the edit needs: the recipe is not saved and keeps its edit.
void TestBeveragesEditorRecipes::quickSelectionStoreRefused()
{
    QVERIFY(m_fixture->open(QStringLiteral("QuickSelection"), recipesGroup(true)));
    Recipe *recipe = first();
    int steps = 0;
    RecipeCustomization *customization = widenFirstCustomization(recipe, steps);
    QVERIFY(customization);
    // From here on this local name hides the rows() helper of the class.
    QString const rows = QStringLiteral("SELECT COUNT(*), TOTAL(rowid) FROM QuickSelection_ProductOffset");
    QStringList const before = m_fixture->query(rows);
    // The codes themselves are within their limit here; it is the file that refuses them, so the
    // save fails by another path than in quickSelectionRefusal().
    QVERIFY(failWrites(QStringLiteral("QuickSelection_ProductOffset"), QStringLiteral("INSERT")));
    LogCatcher log;
    QVERIFY(!editor()->saveCurrentRecipe());
    QVERIFY(dropTrigger(QStringLiteral("QuickSelection_ProductOffset"), QStringLiteral("INSERT")));
    QCOMPARE(log.count(QStringLiteral("refused to store the quick-selection offsets of"), LogLevel::Error), 1);
    QCOMPARE(log.count(QStringLiteral("Recipe Saved"), LogLevel::Event), 0);
    QCOMPARE(recipe->status(), DatabaseObject::Modified);
    // The wider customisation is kept, so the user's edit can be saved again later.
    QCOMPARE(customization->stepsCount(), steps + 2);
    QCOMPARE(m_fixture->query(rows), before);
}

void TestBeveragesEditorRecipes::refusedSaveLeavesTheCodes_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("event");
    // The triggers of both rows are on tables of the recipe itself and not on the offsets, so the
    // test covers codes that have to be taken back because of a failure elsewhere in the save.
    QTest::newRow("the recipe row") << "Recipe"
                                    << "UPDATE";
    QTest::newRow("a customisation") << "Customization"
                                     << "UPDATE";
}

// An edit that needs new quick-selection offsets, and the group refuses one of the recipe's own rows: no offset
// is stored, and the codes in memory stay as they were.
void TestBeveragesEditorRecipes::refusedSaveLeavesTheCodes()
{
    QFETCH(QString, table);
    QFETCH(QString, event);
    QVERIFY(m_fixture->open(QStringLiteral("QuickSelection"), recipesGroup(true)));
    // This manager belongs to the running configuration and keeps the codes in memory, so the test
    // has to compare it as well as the file.
    quickselection::QuickSelectionManager *codes
        = editor()->configuration()->generalSettings()->quickSelectionManager();
    Recipe *recipe = first();
    int steps = 0;
    RecipeCustomization *customization = widenFirstCustomization(recipe, steps);
    QVERIFY(customization);
    QString const offsets = storedOffsetsQuery();
    QString const settings = storedSettingsQuery();
    // The state before is kept on both sides: two query results from the file, and three numbers
    // from the manager.
    QStringList const storedOffsets = m_fixture->query(offsets);
    QStringList const storedSettings = m_fixture->query(settings);
    int const used = codes->usedCodes();
    int const firstFree = codes->firstFreeOffset();
    int const blocks = codes->blocks().size();
    // The running beverage's own copy of the recipe, which the codes measure.
    Recipe const *running = nullptr;
    // Finds the active entry whose beverage uses the recipe. usesRecipe() accepts the editor's
    // object although the running beverage holds a different one, which the check after the loop
    // makes sure of.
    for (quickselection::QSBeverage const *entry : codes->selectableBeverages()) {
        if (entry->active() && entry->beverage() && entry->beverage()->usesRecipe(recipe))
            running = entry->beverage()->recipe();
    }
    QVERIFY(running && running != recipe && running->customizations().value(0));
    // If the running copy kept the two extra steps after a refused save, the codes would be
    // measured against a recipe that was not stored.
    int const runningSteps = running->customizations().value(0)->stepsCount();
    QVERIFY(failWrites(table, event));
    {
        LogCatcher log;
        QVERIFY(!editor()->saveCurrentRecipe());
        QCOMPARE(log.count(QStringLiteral("Recipe Saved"), LogLevel::Event), 0);
    }
    QVERIFY(dropTrigger(table, event));
    QCOMPARE(recipe->status(), DatabaseObject::Modified);
    QCOMPARE(customization->stepsCount(), steps + 2);
    // The file is compared first and the memory after it, because a rollback of the database alone
    // would not bring back the numbers of the manager.
    QCOMPARE(m_fixture->query(offsets), storedOffsets);
    QCOMPARE(m_fixture->query(settings), storedSettings);
    QCOMPARE(codes->usedCodes(), used);
    QCOMPARE(codes->firstFreeOffset(), firstFree);
    QCOMPARE(codes->blocks().size(), blocks);
    QCOMPARE(running->customizations().value(0)->stepsCount(), runningSteps);

    // Stored, the recipe's beverage gets its new offsets.
    QVERIFY(editor()->saveCurrentRecipe());
    // The free offset moves on because the wider customisation needs new offsets. This also proves
    // that the refused save had something to store and did not pass its checks by being idle.
    QVERIFY(codes->firstFreeOffset() > firstFree);
    QVERIFY(m_fixture->query(offsets) != storedOffsets);
}

void TestBeveragesEditorRecipes::saveAs()
{
    // A stored recipe with an unsaved edit: the source stays as stored, the copy carries the edit.
    Recipe *source = second();
    // Id, name and cup are noted before anything changes, since the source has to match them again
    // both in memory and in the file.
    int const sourceId = source->dbId();
    QString const sourceName = source->name();
    bool const hadCup = source->hasCup();
    QVERIFY(editor()->selectRecipe(source));
    QVERIFY(source->setHasCup(!hadCup));
    int const before = m_fixture->count(QStringLiteral("SELECT COUNT(*) FROM Recipe"));
    QVERIFY(editor()->saveAsCurrentRecipe(QStringLiteral("Saved as")));
    Recipe *copy = editor()->selectedRecipe();
    QVERIFY(copy && copy != source);
    QCOMPARE(copy->name(), QStringLiteral("Saved as"));
    QCOMPARE(copy->hasCup(), !hadCup);
    QVERIFY(copy->dbId() >= 0 && copy->dbId() != sourceId);
    QCOMPARE(copy->status(), DatabaseObject::NotModified);
    // Like other new recipes the copy enters at row 0, and it is selected in place of the source.
    QCOMPARE(recipeAt(0), copy);
    QCOMPARE(source->hasCup(), hadCup);
    QCOMPARE(source->status(), DatabaseObject::NotModified);
    QCOMPARE(m_fixture->count(QStringLiteral("SELECT COUNT(*) FROM Recipe")), before + 1);
    // The fixture joins the columns of a row with a bar, so a recipe with a cup is expected as its
    // name followed by |1. This row has to show the old cup value and the next query, for the
    // copy, the opposite one.
    QCOMPARE(m_fixture->query(QStringLiteral("SELECT name, has_cup FROM Recipe WHERE id_recipe = %1").arg(sourceId)),
        QStringList { QStringLiteral("%1|%2").arg(sourceName).arg(int(hadCup)) });
    QCOMPARE(
        m_fixture->query(QStringLiteral("SELECT name, has_cup FROM Recipe WHERE id_recipe = %1").arg(copy->dbId())),
        QStringList { QStringLiteral("Saved as|%1").arg(int(!hadCup)) });
    QCOMPARE(rows(QStringLiteral("Recipe_link_Preparation"), QStringLiteral("id_recipe = %1").arg(copy->dbId())),
        source->stepCount());

    // A recipe never stored takes the name itself.
    QVERIFY(editor()->addNewRecipe());
    Recipe *fresh = recipeAt(0);
    QVERIFY(editor()->selectRecipe(fresh));
    QVERIFY(editor()->saveAsCurrentRecipe(QStringLiteral("Fresh name")));
    // No second object is made here: the selected recipe stays the same one, now with the given
    // name and an id.
    QCOMPARE(editor()->selectedRecipe(), fresh);
    QCOMPARE(fresh->name(), QStringLiteral("Fresh name"));
    QVERIFY(fresh->dbId() >= 0);
    QCOMPARE(recipeRows(QStringLiteral("Fresh name")), 1);

    QVERIFY(editor()->selectRecipe(nullptr));
    // Without a selection the call is refused, and the count by name confirms that nothing was
    // written.
    QVERIFY(!editor()->saveAsCurrentRecipe(QStringLiteral("Nothing selected")));
    QCOMPARE(recipeRows(QStringLiteral("Nothing selected")), 0);
}

void TestBeveragesEditorRecipes::discard()
{
    // Nothing has been selected yet in this test, so there is nothing to discard.
    QVERIFY(!editor()->discardCurrentRecipe());

    // Never stored: nothing to restore, the selection is cleared and the recipe stays.
    QVERIFY(editor()->addNewRecipe());
    Recipe *fresh = recipeAt(0);
    QVERIFY(editor()->selectRecipe(fresh));
    {
        LogCatcher log;
        QVERIFY(!editor()->discardCurrentRecipe());
        QVERIFY(log.contains(QStringLiteral("dbId of recipe is invalid"), LogLevel::Error));
    }
    QCOMPARE(editor()->selectedRecipe(), nullptr);
    QCOMPARE(recipeAt(0), fresh);

    // Stored: the stored state comes back; the customisations it shared stay with the other recipes.
    Recipe *recipe = first();
    Recipe *other = second();
    // Held through QPointers because reloading the first recipe replaces its customisations, and
    // the test has to notice if that destroys objects the other recipe still uses.
    QList<QPointer<RecipeCustomization>> shared;
    for (RecipeCustomization *customization : other->customizations())
        shared.append(customization);
    QVERIFY(!shared.isEmpty());
    QVERIFY(editor()->selectRecipe(recipe));
    bool const hadCup = recipe->hasCup();
    int const steps = recipe->stepCount();
    int const customizations = recipe->customizations().size();
    // Three kinds of edit are made, to a plain field, a step and a customisation, so that a
    // restore that forgets one of them is found.
    QVERIFY(recipe->setHasCup(!hadCup));
    QVERIFY(recipe->deletePreparationStepAt(0));
    QVERIFY(recipe->removeCustomization(recipe->customizations().value(0)));
    // Records the order of the two signals: the step selection has to be cleared before the recipe
    // is announced, so that a listener to the second signal does not find a step from before the
    // restore.
    QStringList emitted;
    connect(editor(), &BeveragesEditor::selectedStepChanged, this, [&emitted] { emitted << QStringLiteral("step"); });
    connect(
        editor(), &BeveragesEditor::selectedRecipeChanged, this, [&emitted] { emitted << QStringLiteral("recipe"); });
    LogCatcher log;
    QVERIFY(editor()->discardCurrentRecipe());
    // The lambdas hold a reference to a local list, so the connections are cut here; a later
    // signal would otherwise write to it after the function has returned.
    disconnect(editor(), nullptr, this, nullptr);
    runDeferredDeletes();
    QVERIFY(log.contains(QStringLiteral("succesfully done")));
    QCOMPARE(emitted, QStringList({ QStringLiteral("step"), QStringLiteral("recipe") }));
    // The same object is filled again and stays selected, so pointers to it remain valid after a
    // discard.
    QCOMPARE(editor()->selectedRecipe(), recipe);
    QCOMPARE(editor()->selectedStep(), nullptr);
    QCOMPARE(recipe->hasCup(), hadCup);
    QCOMPARE(recipe->stepCount(), steps);
    QCOMPARE(recipe->customizations().size(), customizations);
    QCOMPARE(recipe->status(), DatabaseObject::NotModified);
    QVERIFY(recipe->removedCustomizations().isEmpty());
    QCOMPARE(other->customizations().size(), shared.size());
    for (QPointer<RecipeCustomization> const &customization : qAsConst(shared)) {
        QVERIFY(customization);
        // Reading the name after the deferred deletions shows that the shared object is still
        // there and still filled.
        QVERIFY(!customization->name().isNull());
    }
}

void TestBeveragesEditorRecipes::deletion()
{
    QVERIFY(m_fixture->open(QStringLiteral("Deletion"), recipesGroup()));
    Recipe *recipe = first();
    int const id = recipe->dbId();
    QList<Beverage *> users;
    // The users are collected before the deletion, because afterwards nothing links these
    // beverages to the recipe any more.
    for (int row = 0; row < editor()->beverages()->rowCount(); ++row) {
        auto *beverage = qobject_cast<Beverage *>(editor()->beverages()->at(row));
        if (beverage->usesRecipe(recipe))
            users.append(beverage);
    }
    QCOMPARE(users.size(), 2);
    QStringList stepIds;
    // The step ids become a list such as 4,5,6 for the IN conditions below, since the link rows
    // that tie the steps to the recipe will be gone by then.
    for (AbstractPreparationStep const *step : recipe->preparationStepsConst())
        stepIds << QString::number(step->dbId());
    QString const steps = stepIds.join(QLatin1Char(','));
    Recipe *other = second();
    QString const otherLinks = QStringLiteral("id_recipe = %1").arg(other->dbId());
    int const otherCustomizations = rows(QStringLiteral("Customization_link_Recipe"), otherLinks);
    QVERIFY(otherCustomizations > 0);

    {
        LogCatcher log;
        // With three recipes the row count is the first invalid row; the second call fails because
        // nothing is selected.
        QVERIFY(!editor()->deleteRecipe(editor()->recipes()->rowCount()));
        QVERIFY(log.contains(QStringLiteral("out of range. Must be >=0 AND <3"), LogLevel::Warning));
        QVERIFY(!editor()->deleteSelectedRecipe());
        QVERIFY(log.contains(QStringLiteral("can't delete a NULL Recipe"), LogLevel::Warning));
    }

    // A recipe with customisations and adjustments of its own takes them along, the file left consistent.
    QVERIFY(editor()->selectRecipe(recipe));
    QVERIFY(editor()->duplicateSelectedRecipe());
    Recipe *copy = editor()->selectedRecipe();
    QVERIFY(editor()->saveRecipe(copy));
    // Collected after the save, as the customisations of a duplicate have the id -1 until then.
    QStringList ownIds;
    for (RecipeCustomization const *customization : copy->customizations())
        ownIds << QString::number(customization->dbId());
    QVERIFY(!ownIds.isEmpty());
    QString const copyRows = QStringLiteral("id_recipe = %1").arg(copy->dbId());
    // Makes sure there are adjustments to delete, so that the count of 0 further down proves
    // something.
    QVERIFY(rows(QStringLiteral("Customization_Adjustment"), copyRows) > 0);
    QVERIFY(editor()->deleteSelectedRecipe());
    QCOMPARE(rows(QStringLiteral("Customization"),
                 QStringLiteral("id_customization IN (%1)").arg(ownIds.join(QLatin1Char(',')))),
        0);
    QCOMPARE(rows(QStringLiteral("Customization_Adjustment"), copyRows), 0);
    QCOMPARE(rows(QStringLiteral("Customization_link_Recipe"), copyRows), 0);
    QCOMPARE(foreignKeyProblems(), QStringList());

    // The other configuration's beverages name the recipe too, one of them in a six-id list.
    int const otherConfiguration = ConfigurationGroupFixture::SecondConfigurationId;
    // The separators put around the list make the search match whole ids: for id 2 the list 12;3
    // becomes ;12;3; and does not match, while 1;2 becomes ;1;2; and does.
    QString const otherLinksNaming
        = QStringLiteral("id_configuration = %1 AND (';' || id_recipes_list || ';') LIKE '%;%2;%'")
              .arg(otherConfiguration)
              .arg(id);
    int const named = rows(QStringLiteral("Configuration_link_Beverage_link_Recipe"), otherLinksNaming);
    QVERIFY(named > 0);
    int const keptId = other->dbId();
    // With the ids 1 and 2 this gives 1;2;1;-1;2;-1. The deleted id stands at two places, next to
    // an id that is kept and places that are already empty, so the rewrite has to work place by
    // place.
    QString const sixIds = QStringLiteral("%1;%2;%1;-1;%2;-1").arg(id).arg(keptId);
    // The smallest product id picks one definite row among those that match, and it is noted
    // because the row no longer matches the condition after the deletion.
    int const sixIdProduct = m_fixture->count(
        QStringLiteral("SELECT MIN(id_product) FROM Configuration_link_Beverage_link_Recipe WHERE %1")
            .arg(otherLinksNaming));
    QCOMPARE(runOnFile(m_fixture->groupFile(),
                 { QStringLiteral("UPDATE Configuration_link_Beverage_link_Recipe SET id_recipes_list = '%1' WHERE "
                                  "id_configuration = %2 AND id_product = %3")
                         .arg(sixIds)
                         .arg(otherConfiguration)
                         .arg(sixIdProduct) }),
        QStringList());

    QVERIFY(editor()->selectRecipe(recipe));
    // The pointer tells later whether the object itself was destroyed, besides leaving the list.
    QPointer<Recipe> alive(recipe);
    LogCatcher log;
    QVERIFY(editor()->deleteSelectedRecipe());
    QCOMPARE(editor()->selectedRecipe(), nullptr);
    QCOMPARE(editor()->recipes()->rowCount(), 2);
    QCOMPARE(editor()->recipeById(id), nullptr);
    runDeferredDeletes();
    QVERIFY(!alive);
    QString const own = QStringLiteral("id_recipe = %1").arg(id);
    // The row of the recipe, its links, and its steps with their ingredients all have to go, as
    // nothing else refers to them.
    QCOMPARE(rows(QStringLiteral("Recipe"), own), 0);
    QCOMPARE(rows(QStringLiteral("Recipe_link_Preparation"), own), 0);
    QCOMPARE(rows(QStringLiteral("Customization_link_Recipe"), own), 0);
    QCOMPARE(rows(QStringLiteral("Preparation_Step"), QStringLiteral("id_preparation IN (%1)").arg(steps)), 0);
    QCOMPARE(rows(QStringLiteral("Ingredient"), QStringLiteral("id_preparation IN (%1)").arg(steps)), 0);
    // The other recipes keep the customisations they shared with it.
    QCOMPARE(rows(QStringLiteral("Customization_link_Recipe"), otherLinks), otherCustomizations);
    for (RecipeCustomization const *customization : other->customizations())
        QVERIFY(!customization->name().isNull());
    // Both beverages are on a new empty recipe, saved.
    for (Beverage const *beverage : qAsConst(users)) {
        // A beverage is not left without a recipe: it gets one with no steps and no id, and the
        // beverage itself has been saved, so its status is back to NotModified.
        QVERIFY(beverage->recipe());
        QCOMPARE(beverage->recipe()->dbId(), -1);
        QCOMPARE(beverage->recipe()->stepCount(), 0);
        QCOMPARE(beverage->status(), DatabaseObject::NotModified);
        QCOMPARE(log.count(QStringLiteral("Beverage saved") + beverage->name(), LogLevel::Event), 1);
    }
    QCOMPARE(rows(QStringLiteral("Configuration_link_Beverage_link_Recipe"),
                 QStringLiteral("id_configuration = %1 AND id_recipes_list = '%2'")
                     .arg(ConfigurationGroupFixture::FirstConfigurationId)
                     .arg(id)),
        0);
    // Nor does the other configuration: -1 in its place, the other positions of the list kept.
    QCOMPARE(rows(QStringLiteral("Configuration_link_Beverage_link_Recipe"), otherLinksNaming), 0);
    // For the ids 1 and 2 the list 1;2;1;-1;2;-1 has to become -1;2;-1;-1;2;-1: six places as
    // before, with the kept id still at the second and fifth.
    QCOMPARE(m_fixture->query(QStringLiteral("SELECT id_recipes_list FROM Configuration_link_Beverage_link_Recipe "
                                             "WHERE id_configuration = %1 AND id_product = %2")
                                  .arg(otherConfiguration)
                                  .arg(sixIdProduct)),
        QStringList { QStringLiteral("-1;%1;-1;-1;%1;-1").arg(keptId) });
    // The other rows that named the recipe held its id alone, so they are now exactly -1. One is
    // subtracted for the row with six ids: with two rows before, one is expected here.
    QCOMPARE(rows(QStringLiteral("Configuration_link_Beverage_link_Recipe"),
                 QStringLiteral("id_configuration = %1 AND id_recipes_list = '-1'").arg(otherConfiguration)),
        named - 1);
    QCOMPARE(foreignKeyProblems(), QStringList());

    // A recipe never stored is not in the list by id.
    QVERIFY(editor()->addNewRecipe());
    // The deletion looks the recipe up by id, and -1 is not found, so the call fails with a
    // warning.
    QVERIFY(editor()->selectRecipe(recipeAt(0)));
    LogCatcher notFound;
    QVERIFY(!editor()->deleteSelectedRecipe());
    QVERIFY(notFound.contains(QStringLiteral("(NOT FOUND in m_recipes list)"), LogLevel::Warning));
}

void TestBeveragesEditorRecipes::failedDeletionChangesNothing_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("condition");
    QTest::newRow("a step") << "Preparation_Step"
                            << "DELETE" << QString();
    QTest::newRow("an ingredient") << "Ingredient"
                                   << "DELETE" << QString();
    QTest::newRow("the recipe row") << "Recipe"
                                    << "DELETE" << QString();
    QTest::newRow("a beverage re-saved") << "Product"
                                         << "UPDATE" << QString();
    // The condition refuses just the rows of the second configuration; updates to the links of the
    // running one still go through, so the failure comes from the part that concerns the other
    // configuration.
    QTest::newRow("the other configuration's links")
        << "Configuration_link_Beverage_link_Recipe"
        << "UPDATE"
        << QStringLiteral("OLD.id_configuration = %1").arg(ConfigurationGroupFixture::SecondConfigurationId);
}

void TestBeveragesEditorRecipes::failedDeletionChangesNothing()
{
    QFETCH(QString, table);
    QFETCH(QString, event);
    QFETCH(QString, condition);
    Recipe *recipe = first();
    int const id = recipe->dbId();
    QList<Beverage *> users;
    for (int row = 0; row < editor()->beverages()->rowCount(); ++row) {
        auto *beverage = qobject_cast<Beverage *>(editor()->beverages()->at(row));
        if (beverage->usesRecipe(recipe))
            users.append(beverage);
    }
    QCOMPARE(users.size(), 2);
    QStringList const tables { QStringLiteral("Recipe"), QStringLiteral("Preparation_Step"),
        QStringLiteral("Recipe_link_Preparation"), QStringLiteral("Ingredient"), QStringLiteral("Customization"),
        QStringLiteral("Customization_link_Recipe"), QStringLiteral("Configuration_link_Beverage_link_Recipe") };
    // Counts and rowid sums reveal rows added, removed or replaced. The recipe lists are compared
    // as text as well, because putting -1 in place of an id changes neither the number of rows nor
    // their rowids.
    auto snapshot = [this, &tables] {
        QStringList counts;
        for (QString const &name : tables)
            counts << m_fixture->query(QStringLiteral("SELECT COUNT(*), TOTAL(rowid) FROM %1").arg(name));
        counts << m_fixture->query(QStringLiteral("SELECT group_concat(id_recipes_list) FROM "
                                                  "Configuration_link_Beverage_link_Recipe"));
        return counts;
    };
    QStringList const before = snapshot();
    // deleteRecipe() takes a row, and the same row is used afterwards to check that the recipe has
    // kept its place in the list.
    int const row = editor()->recipes()->indexFromItem(recipe).row();
    QVERIFY(failWrites(table, event, condition));

    {
        LogCatcher log;
        QVERIFY(!editor()->deleteRecipe(row));
        // The beverages are saved as part of the deletion, but that must not be announced when the
        // whole deletion is undone.
        QCOMPARE(log.count(QStringLiteral("Beverage saved"), LogLevel::Event), 0);
    }
    runDeferredDeletes();
    QCOMPARE(snapshot(), before);
    QCOMPARE(recipeAt(row), recipe);
    QCOMPARE(recipe->dbId(), id);
    // The users have to be back on the very same recipe object, and not on the empty recipe a
    // deletion gives them, and must not count as changed.
    for (Beverage const *beverage : qAsConst(users)) {
        QCOMPARE(beverage->recipe(), recipe);
        QCOMPARE(beverage->status(), DatabaseObject::NotModified);
    }

    QVERIFY(dropTrigger(table, event));
    // The same call succeeds once the trigger is gone, so it was the refused write that stopped it
    // and the failure left nothing that blocks a second try.
    QVERIFY(editor()->deleteRecipe(row));
    QCOMPARE(rows(QStringLiteral("Recipe"), QStringLiteral("id_recipe = %1").arg(id)), 0);
    QCOMPARE(rows(QStringLiteral("Configuration_link_Beverage_link_Recipe"),
                 QStringLiteral("id_recipes_list = '%1'").arg(id)),
        0);
}

// The last recipe holding its customisations is deleted and the group refuses their rows' deletion: nothing is
// deleted, the recipe stays with its customisations.
void TestBeveragesEditorRecipes::lastHolderCustomizationRefused()
{
    Recipe *recipe = first();
    // Goes from the last row to the first, so that removing one does not shift the rows still to
    // be visited.
    for (int row = editor()->recipes()->rowCount() - 1; row >= 0; --row) {
        if (recipeAt(row) != recipe)
            QVERIFY(editor()->deleteRecipe(row));
    }
    QCOMPARE(editor()->recipes()->rowCount(), 1);
    int const customizations = recipe->customizations().size();
    // Without customisations the trigger below would never fire, and the deletion would succeed.
    QVERIFY(customizations > 0);
    QStringList const tables { QStringLiteral("Recipe"), QStringLiteral("Customization"),
        QStringLiteral("Customization_link_Recipe"), QStringLiteral("Preparation_Step") };
    auto snapshot = [this, &tables] {
        QStringList counts;
        for (QString const &name : tables)
            counts << m_fixture->query(QStringLiteral("SELECT COUNT(*), TOTAL(rowid) FROM %1").arg(name));
        return counts;
    };
    QStringList const before = snapshot();
    // Set after the other recipes are gone. Now that this recipe is the last holder, its deletion
    // has to delete the customisation rows too, and that is what is refused.
    QVERIFY(failWrites(QStringLiteral("Customization"), QStringLiteral("DELETE")));
    {
        LogCatcher log;
        QVERIFY(!editor()->deleteRecipe(0));
        QCOMPARE(log.count(QStringLiteral("failed to delete recipe"), LogLevel::Error), 1);
    }
    QVERIFY(dropTrigger(QStringLiteral("Customization"), QStringLiteral("DELETE")));
    runDeferredDeletes();
    QCOMPARE(snapshot(), before);
    QCOMPARE(recipeAt(0), recipe);
    // The customisations must still be attached in memory too, since their rows are still in the
    // file.
    QCOMPARE(recipe->customizations().size(), customizations);
    QVERIFY(foreignKeyProblems().isEmpty());
}

// Both users of the recipe hold codes; the deletion gives each an empty recipe and the second one's new block is
// refused: the first one's block, stored in the same transaction, goes back from the file and from memory.
void TestBeveragesEditorRecipes::refusedDeletionLeavesTheCodes()
{
    ConfigurationGroupFixture group = recipesGroup(true);
    // The statement gives a code block to one more beverage on the first recipe, the one with the
    // lowest id among those in the first configuration that have none. Its offset lies 100 above
    // the highest one present, so 400 leads to 500, and it cannot equal an existing offset.
    group.statements << QStringLiteral(
        "INSERT INTO QuickSelection_ProductOffset (id_configuration, id_product, \"offset\", state) SELECT "
        "id_configuration, id_product, (SELECT MAX(\"offset\") + 100 FROM QuickSelection_ProductOffset), 1 FROM "
        "Configuration_link_Beverage_link_Recipe AS link WHERE id_configuration = %1 AND id_recipes_list = (SELECT "
        "MIN(id_recipe) FROM Recipe) AND NOT EXISTS (SELECT 1 FROM QuickSelection_ProductOffset AS block WHERE "
        "block.id_configuration = %1 AND block.id_product = link.id_product) ORDER BY id_product LIMIT 1")
                            .arg(ConfigurationGroupFixture::FirstConfigurationId);
    QVERIFY(m_fixture->open(QStringLiteral("QuickSelection"), group));
    quickselection::QuickSelectionManager *codes
        = editor()->configuration()->generalSettings()->quickSelectionManager();
    Recipe *recipe = first();
    QList<Beverage *> users;
    for (int row = 0; row < editor()->beverages()->rowCount(); ++row) {
        auto *beverage = qobject_cast<Beverage *>(editor()->beverages()->at(row));
        // Only beverages that hold codes count here, and the check after the loop fails if the
        // added statement did not make it two.
        if (beverage->usesRecipe(recipe) && codes->isBeverageActive(beverage->dbId()))
            users.append(beverage);
    }
    QCOMPARE(users.size(), 2);
    QString const offsets = storedOffsetsQuery();
    QString const settings = storedSettingsQuery();
    QStringList const storedOffsets = m_fixture->query(offsets);
    QStringList const storedSettings = m_fixture->query(settings);
    int const used = codes->usedCodes();
    int const firstFree = codes->firstFreeOffset();
    int const blocks = codes->blocks().size();
    // The refusal is tied to the second user. Without the condition the first insertion would
    // already fail, and there would be no stored block to take back.
    QVERIFY(failWrites(QStringLiteral("QuickSelection_ProductOffset"), QStringLiteral("INSERT"),
        QStringLiteral("NEW.id_product = %1").arg(users.at(1)->dbId())));
    int const row = editor()->recipes()->indexFromItem(recipe).row();
    QVERIFY(!editor()->deleteRecipe(row));
    QVERIFY(dropTrigger(QStringLiteral("QuickSelection_ProductOffset"), QStringLiteral("INSERT")));
    QCOMPARE(recipeAt(row), recipe);
    for (Beverage const *beverage : qAsConst(users))
        QCOMPARE(beverage->recipe(), recipe);
    QCOMPARE(m_fixture->query(offsets), storedOffsets);
    QCOMPARE(m_fixture->query(settings), storedSettings);
    QCOMPARE(codes->usedCodes(), used);
    QCOMPARE(codes->firstFreeOffset(), firstFree);
    QCOMPARE(codes->blocks().size(), blocks);

    // Repeated without the trigger, the deletion stores the new blocks, and the free offset moves
    // on as a result.
    QVERIFY(editor()->deleteRecipe(row));
    QVERIFY(codes->firstFreeOffset() > firstFree);
}

void TestBeveragesEditorRecipes::duplicateNames_data()
{
    // A nameRow of -1 stands for a name that no recipe has, and -2 for the name of a recipe added
    // by the test. filterSelected asks the check to leave out the selected recipe, so that a
    // recipe does not clash with its own name.
    QTest::addColumn<int>("nameRow");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("filterSelected");
    QTest::addColumn<int>("selectedRow");
    QTest::addColumn<bool>("taken");
    QTest::newRow("own name") << 1 << "" << false << 1 << true;
    QTest::newRow("own name, selected left out") << 1 << "" << true << 1 << false;
    // Leaving out the selected recipe does not hide the others: row 1 is selected, the name
    // belongs to row 2, and it is still reported as taken.
    QTest::newRow("other's name, selected left out") << 2 << "" << true << 1 << true;
    QTest::newRow("nothing selected, left out") << 1 << "" << true << -1 << true;
    // The comparison is case-sensitive, so the same name in capitals counts as free.
    QTest::newRow("other case") << 1 << "upper" << false << -1 << false;
    QTest::newRow("unknown") << -1 << "" << false << -1 << false;
    // Without a selection the id -1 is left out: a recipe never stored.
    QTest::newRow("new recipe, nothing selected, left out") << -2 << "" << true << -1 << false;
    // With the filter off, the unsaved recipe is compared like the others and its name is found.
    QTest::newRow("new recipe") << -2 << "" << false << -1 << true;
}

void TestBeveragesEditorRecipes::duplicateNames()
{
    QFETCH(int, nameRow);
    QFETCH(QString, change);
    QFETCH(bool, filterSelected);
    QFETCH(int, selectedRow);
    QFETCH(bool, taken);
    // The added recipe is at row 0, so a selected row given for the original list has to move down
    // by one.
    if (nameRow == -2) {
        QVERIFY(editor()->addNewRecipe());
        nameRow = 0;
        if (selectedRow >= 0)
            ++selectedRow;
    }
    QString name = nameRow >= 0 ? recipeAt(nameRow)->name() : QStringLiteral("No such recipe");
    if (change == QLatin1String("upper"))
        name = name.toUpper();
    // Selected after the possible addition, so that the row already refers to the longer list.
    QVERIFY(editor()->selectRecipe(selectedRow >= 0 ? recipeAt(selectedRow) : nullptr));
    QCOMPARE(editor()->checkRecipeDuplicateName(name, filterSelected), taken);
}

void TestBeveragesEditorRecipes::translatedName()
{
    Recipe *recipe = second();
    QVERIFY(editor()->selectRecipe(recipe));
    QCOMPARE(editor()->currentRecipeTranslatedName(), recipe->translatedName());
    QCOMPARE(recipe->status(), DatabaseObject::NotModified);
    QSignalSpy changed(editor(), &BeveragesEditor::currentRecipeTranslatedNameChanged);
    // The first new name sends one signal and marks the recipe; setting the same name again sends
    // none.
    editor()->setCurrentRecipeTranslatedName(QStringLiteral("Cafe traduit"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(editor()->currentRecipeTranslatedName(), QStringLiteral("Cafe traduit"));
    QCOMPARE(recipe->status(), DatabaseObject::Modified);
    editor()->setCurrentRecipeTranslatedName(QStringLiteral("Cafe traduit"));
    QCOMPARE(changed.count(), 1);

    // Back to its own translation: the property follows, nothing else is touched.
    recipe->setStatus(DatabaseObject::NotModified);
    // The recipe's own translatedName() still holds the old text at this point, which is why
    // setting it counts as a second change of the property. The status was reset just before, so a
    // needless mark would show.
    editor()->setCurrentRecipeTranslatedName(recipe->translatedName());
    QCOMPARE(changed.count(), 2);
    QCOMPARE(recipe->status(), DatabaseObject::NotModified);
}

void TestBeveragesEditorRecipes::usage()
{
    Recipe *recipe = first();
    // The answer comes from the running configuration, so its beverages are other objects than
    // those in the editor's list, although they use the same recipe.
    QVariantList const running = editor()->beveragesUsingRecipe(recipe);
    QCOMPARE(running.size(), 2);
    for (QVariant const &entry : running) {
        auto *beverage = entry.value<Beverage *>();
        QVERIFY(beverage);
        // The running configuration's own objects, not the editor's copies.
        QVERIFY(!editor()->beverages()->contains(beverage));
        QVERIFY(beverage->usesRecipe(recipe));
    }
    QVERIFY(editor()->beveragesUsingRecipe(nullptr).isEmpty());
    QVERIFY(editor()->beveragesUsingRecipe(second()).isEmpty());

    // The expected text is built from two sources, in the two orders the result uses: the editor's
    // list for the current configuration, and the product ids in the file for the other one.
    QString current;
    QStringList users;
    for (int row = 0; row < editor()->beverages()->rowCount(); ++row) {
        auto const *beverage = qobject_cast<Beverage *>(editor()->beverages()->at(row));
        if (beverage->usesRecipe(recipe))
            current += QStringLiteral("- ") + beverage->translatedName() + QStringLiteral("\n");
    }
    // The evening configuration shows both beverages in one category, in the order of their ids.
    for (QString const &id : m_fixture->query(
             QStringLiteral("SELECT id_product FROM Configuration_link_Beverage_link_Recipe WHERE id_configuration = "
                            "%1 AND id_recipes_list = '%2' ORDER BY id_product")
                 .arg(ConfigurationGroupFixture::SecondConfigurationId)
                 .arg(recipe->dbId())))
        users << QStringLiteral("- ") + editor()->beverageById(id.toInt())->translatedName() + QStringLiteral("\n");
    QCOMPARE(users.size(), 2);
    // For two beverages A and B, each part has its heading, then the category, then the lines - A
    // and - B, with an empty line between the two parts.
    QCOMPARE(editor()->beveragesWhichUseRecipe(recipe),
        QStringLiteral("Current Configuration :\nMorning\n") + current + QStringLiteral("\nOther Configuration :\n")
            + QStringLiteral("Evening\n") + users.join(QString()));
    // For a recipe nobody uses, the category of the current configuration is still named, while
    // that of the other configuration is left out.
    QCOMPARE(editor()->beveragesWhichUseRecipe(second()),
        QStringLiteral("Current Configuration :\nMorning\n\nOther Configuration :\n"));
}

void TestBeveragesEditorRecipes::layoutCheck_data()
{
    // The first ingredient has a canister of the powder group in each case; this column chooses
    // the canister of the second one, so it alone decides the result.
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("valid");
    QTest::newRow("both in a group") << "powder" << true;
    QTest::newRow("one in the espresso group") << "espresso" << true;
    QTest::newRow("one only in the fake group") << "fake" << false;
    QTest::newRow("one without canister") << "none" << false;
}

void TestBeveragesEditorRecipes::layoutCheck()
{
    QFETCH(QString, second);
    QFETCH(bool, valid);
    // Neither a null recipe nor an id without a recipe is valid, in contrast to the recipe without
    // ingredients below.
    QVERIFY(!editor()->isRecipeValidForLayout(nullptr));
    QVERIFY(!editor()->isRecipeValidForLayout(9999));
    // Without ingredients nothing can miss its canister.
    QVERIFY(editor()->addNewRecipe());
    QVERIFY(editor()->isRecipeValidForLayout(recipeAt(0)));

    // The local variable read by QFETCH hides the member function of the same name, hence the
    // explicit this.
    Recipe *recipe = this->second();
    QList<AbstractIngredient *> const ingredients = recipe->ingredients();
    QCOMPARE(ingredients.size(), 2);
    // The canisters have the editor as their parent, so they are deleted with it and the test does
    // not have to.
    auto *powder = new Canister(editor());
    powder->setLogicalId(Canister::ChocolateCanister);
    auto *espresso = new Canister(editor());
    espresso->setLogicalId(Canister::EspressoCanister);
    auto *fake = new Canister(editor());
    fake->setLogicalId(Canister::TeaCanister);
    // A canister in the powder or the espresso group counts as present, whereas one that is only
    // in the fake group does not.
    QVERIFY(editor()->powderGroup()->addCanister(powder));
    QVERIFY(editor()->espressoGroup()->addCanister(espresso));
    QVERIFY(editor()->fakeGroup()->addCanister(fake));
    ingredients.at(0)->setCanister(powder);
    // Stays null for the case without a canister, which takes the canister away from the second
    // ingredient.
    Canister *other = nullptr;
    if (second == QLatin1String("powder"))
        other = powder;
    else if (second == QLatin1String("espresso"))
        other = espresso;
    else if (second == QLatin1String("fake"))
        other = fake;
    ingredients.at(1)->setCanister(other);

    LogCatcher log;
    QCOMPARE(editor()->isRecipeValidForLayout(recipe), valid);
    QCOMPARE(editor()->isRecipeValidForLayout(recipe->dbId()), valid);
    // An invalid recipe is checked twice, by object and by id, and each check logs the one
    // ingredient at fault, which makes two lines.
    QCOMPARE(log.count(QStringLiteral("invalid because no canister was found for ingredient"), LogLevel::Error),
        valid ? 0 : 2);
}

void TestBeveragesEditorRecipes::testDispensing()
{
    ErogationManager *manager = gCoreEnv->machine()->erogationManager();
    // The manager is reached through the global environment and may already hold copies, so the
    // test compares with this number instead of expecting a fixed one.
    int const copies = manager->recipeCopies().size();
    QVERIFY(!editor()->erogateTestRecipe(nullptr));
    QCOMPARE(manager->recipeCopies().size(), copies);
    // The dispensing manager receives its own copy of the recipe to dispense.
    Recipe *recipe = second();
    editor()->erogateTestRecipeOfType(4, recipe);
    QCOMPARE(manager->recipeCopies().size(), copies + 1);
    // The copy is another object with the same id and number of steps, so later edits in the
    // editor do not reach the recipe being dispensed.
    QVERIFY(manager->recipeCopies().last() != recipe);
    QCOMPARE(manager->recipeCopies().last()->dbId(), recipe->dbId());
    QCOMPARE(manager->recipeCopies().last()->stepCount(), recipe->stepCount());
}

void TestBeveragesEditorRecipes::dosageChecks_data()
{
    // The setup is a set of words looked for in the text, so they can be combined: "none other"
    // removes the customisations and also puts a large dose into the second canister.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("threshold");
    QTest::addColumn<bool>("recipeValid");
    QTest::addColumn<bool>("ingredientValid");
    QTest::addColumn<bool>("adjustmentValid");
    QTest::newRow("small doses") << "small" << 100 << true << true << true;
    // Even a dose of 1 is above a threshold of 0, so the same small doses that pass at 100 fail
    // here.
    QTest::newRow("threshold 0") << "small" << 0 << false << false << false;
    QTest::newRow("too much in the ingredient's canister") << "same" << 100 << false << false << false;
    // The recipe and adjustment checks look at both canisters, the ingredient check just at the
    // one of the given ingredient, so the latter still passes.
    QTest::newRow("too much in another canister") << "other" << 100 << false << true << false;
    QTest::newRow("no customisation, threshold 0") << "none" << 0 << true << true << true;
    // Without customisations the doses are accepted even at 100000 against a threshold of 100.
    QTest::newRow("no customisation, too much") << "none other" << 100 << true << true << true;
    QTest::newRow("null adjustment") << "null adjustment" << 100 << true << true << false;
    // A missing adjustment fails its own check even where the lack of customisations would make
    // the others pass.
    QTest::newRow("null adjustment, no customisation") << "none null adjustment" << 100 << true << true << false;
    // Without an ingredient there is nothing to exceed, so that check passes, while the threshold
    // of 0 makes the other two fail.
    QTest::newRow("null ingredient") << "null ingredient" << 0 << false << true << false;
    QTest::newRow("nothing selected") << "no selection" << 0 << true << true << true;
}

void TestBeveragesEditorRecipes::dosageChecks()
{
    QFETCH(QString, setup);
    QFETCH(int, threshold);
    QFETCH(bool, recipeValid);
    QFETCH(bool, ingredientValid);
    QFETCH(bool, adjustmentValid);
    // Two ingredients in two canisters, every customisation shared with the other recipes.
    Recipe *recipe = second();
    QList<AbstractIngredient *> const ingredients = recipe->ingredients();
    QCOMPARE(ingredients.size(), 2);
    // Each ingredient gets a canister of its own, so their doses do not add up and the cases for
    // the same and for another canister stay apart.
    ingredients.at(0)->setCanister(new Canister(editor()));
    ingredients.at(1)->setCanister(new Canister(editor()));
    for (AbstractIngredient *ingredient : ingredients)
        ingredient->setDose(1);
    if (setup.contains(QLatin1String("same")))
        ingredients.at(0)->setDose(100000);
    if (setup.contains(QLatin1String("other")))
        ingredients.at(1)->setDose(100000);
    if (setup.startsWith(QLatin1String("none"))) {
        for (RecipeCustomization *customization : recipe->customizations())
            QVERIFY(recipe->removeCustomization(customization));
    }
    // Selecting puts the customisations back to their defaults, so it has to come before they are
    // moved away from them. With nothing selected they are moved all the same.
    QVERIFY(editor()->selectRecipe(setup == QLatin1String("no selection") ? nullptr : recipe));
    for (RecipeCustomization *customization : recipe->customizations())
        QVERIFY(moveAwayFromDefault(customization));
    // The adjustment is taken from the first recipe, as that is the one with adjustments, although
    // the recipe being checked is the second.
    AbstractCustomizationAdjustment *adjustment
        = setup.contains(QLatin1String("null adjustment")) ? nullptr : first()->adjustments().value(0);
    AbstractIngredient *ingredient = setup == QLatin1String("null ingredient") ? nullptr : ingredients.at(0);

    // The three checks run one after another on the same recipe, so one that left changed doses or
    // values behind could falsify the next.
    QCOMPARE(editor()->isCurrentRecipeDosageValid(threshold), recipeValid);
    QCOMPARE(editor()->isCurrentIngredientDosageValid(ingredient, threshold), ingredientValid);
    QCOMPARE(editor()->isCustomizationDosageValid(
                 setup == QLatin1String("no selection") ? nullptr : recipe, adjustment, threshold),
        adjustmentValid);
    // The checks leave the recipe's own doses and show its customisations at their defaults.
    QCOMPARE(ingredients.at(0)->dose(), setup.contains(QLatin1String("same")) ? 100000 : 1);
    // Without a selection the recipe is not handed to any of the checks, so its customisations
    // stay where they were moved and are not compared.
    if (setup != QLatin1String("no selection")) {
        for (RecipeCustomization const *customization : recipe->customizations())
            QCOMPARE(customization->value(), customization->defaultValuefromIndexToChoice());
    }
}

// Generates the main() that runs the class. The moc file has to be included here because the class
// with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestBeveragesEditorRecipes)
#include "tst_beverageseditorrecipes.moc"
