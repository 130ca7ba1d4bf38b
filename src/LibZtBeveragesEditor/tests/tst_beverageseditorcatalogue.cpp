/*
 * Runs a BeveragesEditor on a generated configuration group and checks what its product and recipe
 * lists hold after loading, unloading, relinking, rebuilding and combining. One fixture owns the
 * database file and the editor; each case opens a fresh group on it and closes it afterwards.
 * Expected values come either from SQL counted on the file or from the editor's own lists, so the
 * two sides are compared with each other. Most cases start with the editor shown, which loads the
 * lists; the load test opens the group hidden and shows it itself. Cases that save read the result
 * back from the file.
 */
#include "EditorCatalogueFixture.h"

#include "BeveragesEditor.h"

#include "configuration/ConfigurationManager.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "datamodels/ListModel.h"
#include "media/VideoPlaylist.h"
#include "product/AbstractUpsellingItem.h"
#include "product/Beverage.h"
#include "product/CanisterProduct.h"
#include "product/CanisterProductManager.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Promotion.h"
#include "product/PromotionManager.h"
#include "product/Snack.h"
#include "product/SpecialProduct.h"
#include "recipes/AbstractIngredient.h"
#include "recipes/Canister.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

#include <memory>

namespace tst_beverageseditorcatalogue {

int const FirstId = ConfigurationGroupFixture::FirstConfigurationId;

// Two products of every kind; the canisters on distinct logical ids (3 onward), each on the first pump.
ConfigurationGroupFixture catalogueGroup()
{
    ConfigurationGroupFixture group;
    // The counts feed later preconditions: two beverages let lookUps read row 1, and
    // rebuildsKeepUnsavedEdits needs at least two recipes, one to edit and another to save.
    group.products = 12;
    group.recipes = 3;
    // Zero-based position of a canister within its own machine, counted as the canisters of that
    // machine with a smaller id. The lowest id gets 0, the next 1, and so on, which gives logical
    // ids 3, 4, ... and outputs 51, 52, ... in the update below.
    QString const rank = QStringLiteral("(SELECT COUNT(*) FROM Canister c WHERE c.id_physical_machine = "
                                        "Canister.id_physical_machine AND c.id_canister < Canister.id_canister)");
    // True for the pump with the lowest id of its machine. That pump becomes logical id 2 on
    // output 81; a machine's remaining pumps get 3 and 82.
    QString const first = QStringLiteral("id_pump = (SELECT MIN(id_pump) FROM Pump p WHERE p.id_physical_machine = "
                                         "Pump.id_physical_machine)");
    // The two updates belong together: every canister is put on logical pump 2, which exists only
    // because the first statement gives that id to the first pump. Each arg() call fills both
    // places of %1 in its statement.
    group.statements
        = QStringList { QStringLiteral("UPDATE Pump SET logical_id = CASE WHEN %1 THEN 2 ELSE 3 END, pump_output = "
                                       "CASE WHEN %1 THEN 81 ELSE 82 END")
                            .arg(first),
              QStringLiteral("UPDATE Canister SET logical_pump_id = 2, logical_cold_pump_id = 0, canister_group = 1, "
                             "motor_type = 0, logical_id = 3 + %1, output = 51 + %1")
                  .arg(rank) };
    return group;
}

// What rebuilds the products' flags, and what is edited and left unsaved meanwhile.
enum Trigger
{
    // The values travel as int through the data table and are switched on again in
    // rebuildsKeepUnsavedEdits, where RecipeSave is handled by the default branch.
    CategorySelection,
    DisplaySave,
    DisplayDiscard,
    ProductDeletion,
    CanisterSave,
    CanisterDiscard,
    RecipeSave
};
// Which object gets the new name. EditedRecipe is the default branch in both switches that read
// it.
enum Edited
{
    EditedSnack,
    EditedBeverage,
    EditedRecipe
};

// Copies the rows in model order, so an index in the list is the row in the model. A row of
// another class is kept as a null pointer rather than skipped, which leaves the positions intact
// but means callers must expect null.
template <typename T> QList<T *> itemsOf(ListModel const *model)
{
    QList<T *> items;
    for (int row = 0; row < model->rowCount(); ++row)
        items.append(qobject_cast<T *>(model->at(row)));
    return items;
}

} // namespace tst_beverageseditorcatalogue

using namespace tst_beverageseditorcatalogue;

// Qt Test drives this object; the only state it keeps between slots is the fixture. Model items
// and recipes belong to the editor, so the test methods work on borrowed pointers that are valid
// while the group stays loaded.
class TestBeveragesEditorCatalogue : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these four by name: initTestCase and cleanupTestCase run once around the whole
    // run, init and cleanup around every test function and every data row.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // The remaining slots run in the order declared here. A slot ending in _data is no test but
    // fills the table for the slot of the same name.
    void loadAndUnload();
    void relinkIngredients_data();
    void relinkIngredients();
    void availability_data();
    void availability();
    void rebuildsKeepUnsavedEdits_data();
    void rebuildsKeepUnsavedEdits();
    void recipeUsage();
    void workLists();
    void lookUps();

private:
    BeveragesEditor *editor() const { return m_fixture->editor(); }
    int count(QString const &statement) const { return m_fixture->count(statement); }
    // Counts rows of the link table for the first configuration, joined to products of the given
    // type. A product without a link there is left out, and one linked twice would count twice, so
    // the group must link each product once for the number to match a model's row count.
    int linkedProducts(int type) const
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM Product p JOIN Configuration_link_Beverage_link_Recipe l "
                                    "ON l.id_product = p.id_product WHERE l.id_configuration = %1 AND p.type = %2")
                         .arg(FirstId)
                         .arg(type));
    }
    // A stored recipe with a step that draws ingredients, its first ingredient and a beverage made from it.
    bool findIngredient(Recipe **recipe, AbstractPreparationStep **step, AbstractIngredient **ingredient) const;

    // Created in initTestCase and released in cleanupTestCase; in between, init and cleanup reopen
    // and close a group on the same fixture.
    std::unique_ptr<EditorCatalogueFixture> m_fixture;
};

// A failed check here makes Qt Test skip all test functions, so none of them needs to ask again
// whether the fixture is usable.
void TestBeveragesEditorCatalogue::initTestCase()
{
    m_fixture = std::make_unique<EditorCatalogueFixture>();
    QVERIFY(m_fixture->isReady());
}

// A fresh copy of the group for each case, the editor shown on it; loadAndUnload watches the load from its start.
void TestBeveragesEditorCatalogue::init()
{
    // qstrcmp gives 0 on equality, so show is false for loadAndUnload and true for every other
    // function. The name must follow if that test is renamed, or its first checks would meet an
    // editor that is already loaded.
    bool const show = qstrcmp(QTest::currentTestFunction(), "loadAndUnload") != 0;
    QVERIFY(m_fixture->open(QStringLiteral("Catalogue"), catalogueGroup(), show));
}

void TestBeveragesEditorCatalogue::cleanup() { m_fixture->close(); }

void TestBeveragesEditorCatalogue::cleanupTestCase() { m_fixture.reset(); }

// Takes the first match in list order and writes the three out parameters together, just before
// returning true. On false they are left as they were, so callers initialise them to null.
bool TestBeveragesEditorCatalogue::findIngredient(
    Recipe **recipe, AbstractPreparationStep **step, AbstractIngredient **ingredient) const
{
    for (Recipe *candidate : itemsOf<Recipe>(editor()->recipes())) {
        for (AbstractPreparationStep *s : candidate->preparationStepsConst()) {
            // The null test has to come first, since the other two conditions call into the step.
            // The check for an empty ingredient list makes the later first() valid.
            if (s && s->type() != AbstractPreparationStep::WaterOnlyPreparation && !s->ingredients().isEmpty()) {
                *recipe = candidate;
                *step = s;
                *ingredient = s->ingredients().first();
                return true;
            }
        }
    }
    return false;
}

void TestBeveragesEditorCatalogue::loadAndUnload()
{
    // Hidden, the editor has not loaded the current group.
    QVERIFY(!editor()->productsAndRecipesLoaded());
    QCOMPARE(editor()->beverages()->rowCount(), 0);
    // Both spies must exist before show(), because the load happens inside that call and earlier
    // signals would be lost.
    QSignalSpy loaded(editor(), &BeveragesEditor::productsAndRecipesLoadedChanged);
    QSignalSpy playlists(editor(), &BeveragesEditor::playlistsChanged);
    QVERIFY(m_fixture->show());
    QCOMPARE(loaded.count(), 1);
    QVERIFY(playlists.count() >= 1);

    // One line of the table below: a label for failure messages, the editor's model, and the
    // number of rows the file says it should have.
    struct Family
    {
        char const *name;
        ListModel *model;
        int expected;
    };
    // The first six counts are limited to the first configuration through the link table, while
    // canister products and recipes are counted over their whole tables, as the editor lists them
    // without regard to links.
    QList<Family> const families {
        { "beverages", editor()->beverages(), linkedProducts(Product::BeverageType) },
        { "snacks", editor()->snacks(), linkedProducts(Product::SnackType) },
        { "promotions", editor()->promotions(), linkedProducts(Product::PromotionType) },
        { "upselling", editor()->upsellingProducts(), linkedProducts(Product::UpsellingType) },
        { "coffee to go", editor()->coffeeToGoProducts(), linkedProducts(Product::CoffeeToGoType) },
        { "special", editor()->specialproducts(), linkedProducts(Product::SpecialType) },
        { "canister products", editor()->canisterProducts(),
            count(QStringLiteral("SELECT COUNT(*) FROM Canister_Product")) },
        { "recipes", editor()->recipes(), count(QStringLiteral("SELECT COUNT(*) FROM Recipe")) },
    };
    // QPointer turns null when its object is destroyed. After the unload that is the way to tell a
    // deleted item from one that merely left its model; a plain pointer would dangle.
    QList<QPointer<QObject>> released;
    for (Family const &family : families) {
        // Guards against an empty pass: with nothing stored, 0 rows of 0 would match and the
        // family would go untested.
        QVERIFY2(family.expected > 0, family.name);
        QVERIFY2(family.model->rowCount() == family.expected,
            qPrintable(QStringLiteral("%1: %2 of %3")
                           .arg(QLatin1String(family.name))
                           .arg(family.model->rowCount())
                           .arg(family.expected)));
        for (int row = 0; row < family.model->rowCount(); ++row) {
            auto *object = qobject_cast<DatabaseObject *>(family.model->at(row));
            QVERIFY2(object, family.name);
            // The editor is the QObject parent of each loaded item, and loading must leave the
            // status untouched, or an editor just opened would already report unsaved changes.
            QVERIFY2(object->parent() == editor(), family.name);
            QVERIFY2(object->status() == DatabaseObject::NotModified, family.name);
            released.append(object);
        }
    }
    QCOMPARE(editor()->playlists().size(), count(QStringLiteral("SELECT COUNT(*) FROM Playlist")));
    for (VideoPlaylist *playlist : editor()->playlists()) {
        QCOMPARE(playlist->parent(), editor());
        released.append(playlist);
    }
    // The beverages found their recipes among the editor's own.
    for (Beverage *beverage : itemsOf<Beverage>(editor()->beverages())) {
        QVERIFY(beverage->recipe());
        QVERIFY(editor()->recipes()->contains(beverage->recipe()));
    }

    // Loaded once per visibility.
    QVERIFY(editor()->loadProductsAndRecipes());
    QCOMPARE(loaded.count(), 1);
    for (Family const &family : families)
        QVERIFY2(family.model->rowCount() == family.expected, family.name);

    // Hiding triggers the unload. The loaded flag goes back to false, which is the second change
    // signal, and the models and the playlist list are emptied.
    editor()->setVisible(false);
    QVERIFY(!editor()->productsAndRecipesLoaded());
    QCOMPARE(loaded.count(), 2);
    for (Family const &family : families)
        QVERIFY2(family.model->rowCount() == 0, family.name);
    QVERIFY(editor()->playlists().isEmpty());
    // deleteLater() takes effect when its DeferredDelete event is delivered, and no event loop
    // runs at this point. Sending those events by hand, with a null receiver meaning all objects,
    // lets the pointers below be checked at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QPointer<QObject> const &object : qAsConst(released))
        QVERIFY(object.isNull());

    // Unloading what is already unloaded is a no-op and must not signal: the count stays at 2.
    editor()->unloadProductsAndRecipes();
    QCOMPARE(loaded.count(), 2);
}

void TestBeveragesEditorCatalogue::relinkIngredients_data()
{
    // The form selects how product id and canister id are combined on one ingredient: both naming
    // the same canister, each naming a different one, only the logical id matching, or neither
    // matching.
    QTest::addColumn<int>("form");
    QTest::newRow("by canister product") << 0;
    QTest::newRow("canister product on another logical id") << 1;
    QTest::newRow("by logical id") << 2;
    QTest::newRow("no canister") << 3;
}

void TestBeveragesEditorCatalogue::relinkIngredients()
{
    QFETCH(int, form);
    QList<Canister *> const canisters = editor()->canisterList();
    QVERIFY(canisters.size() >= 2);
    // Two canisters that each are the first holder of their product.
    Canister *holder = nullptr;
    Canister *other = nullptr;
    // A canister is accepted only when the lookup by its product gives that same canister back;
    // otherwise the expected result of the first form would be ambiguous. The second one must also
    // differ in logical id, since the forms tell the two apart by it.
    for (Canister *canister : canisters) {
        if (editor()->canisterByProductId(canister->productId()) != canister)
            continue;
        if (!holder)
            holder = canister;
        else if (canister->logicalId() != holder->logicalId()) {
            other = canister;
            break;
        }
    }
    QVERIFY(holder && other);

    Recipe *recipe = nullptr;
    AbstractPreparationStep *step = nullptr;
    AbstractIngredient *ingredient = nullptr;
    QVERIFY(findIngredient(&recipe, &step, &ingredient));
    // Stays null for the last form, which then expects no canister and no pump.
    Canister *expected = nullptr;
    switch (form) {
    case 0:
        ingredient->setProductId(holder->productId());
        ingredient->setCanisterId(holder->logicalId());
        expected = holder;
        break;
    case 1:
        // The two ids disagree here: the product belongs to holder, the logical id to other. The
        // expected canister is other, so the logical id wins over the product.
        ingredient->setProductId(holder->productId());
        ingredient->setCanisterId(other->logicalId());
        expected = other;
        break;
    case 2:
        // This product id is meant to match no canister, which leaves the logical id alone to find
        // the link.
        ingredient->setProductId(987654);
        ingredient->setCanisterId(other->logicalId());
        expected = other;
        break;
    default:
        ingredient->setProductId(987654);
        ingredient->setCanisterId(Canister::LogicalCanisterId(99));
        break;
    }
    // Set by hand so that the status has a known value before the relinking; the comparison after
    // it can then show that the update did not reset it.
    recipe->setStatus(DatabaseObject::Modified);

    editor()->updateBeveragesAvailable();
    QCOMPARE(ingredient->explicitCanister(), expected);
    // The step's pump follows from the linked canister, being its main pump. With no canister
    // linked, the step must lose its pump rather than keep the previous one.
    if (expected)
        QCOMPARE(step->pump(), expected->pumpOfType(Canister::MainPump));
    else
        QVERIFY(!step->pump());
    // Relinking is no edit of its own, and an unsaved edit stays unsaved.
    QCOMPARE(recipe->status(), DatabaseObject::Modified);
    for (Beverage *beverage : itemsOf<Beverage>(editor()->beverages())) {
        if (beverage->recipe() == recipe) {
            // Availability mirrors the validity of the recipe after relinking, and a recipe with
            // an unlinked ingredient must leave its beverages unavailable.
            QCOMPARE(beverage->isAvailable(), recipe->isValid());
            if (!expected)
                QVERIFY(!beverage->isAvailable());
        }
    }
}

void TestBeveragesEditorCatalogue::availability_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<bool>("available");
    // A beverage starts with its own empty recipe, never stored.
    QTest::newRow("a new beverage's own recipe") << 0 << true;
    QTest::newRow("new recipe without steps") << 1 << true;
    QTest::newRow("stored recipe without steps") << 2 << false;
}

void TestBeveragesEditorCatalogue::availability()
{
    QFETCH(int, form);
    QFETCH(bool, available);
    auto *beverage = new Beverage(editor());
    // Starts from the opposite of the expected answer, so an update that did nothing would fail
    // the comparison.
    beverage->setIsAvailable(!available);
    if (form > 0) {
        auto *recipe = new Recipe(editor());
        // A database id is all that separates form 2 from form 1: both recipes have no steps, but
        // the one that counts as stored makes the beverage unavailable.
        if (form == 2)
            recipe->setDbId(4321);
        QVERIFY(beverage->setRecipe(recipe));
    }
    editor()->beverages()->appendRow(beverage);
    // For form 0 the status is compared with itself and so demands nothing; for the other forms
    // setRecipe() must have marked the beverage as modified.
    QCOMPARE(beverage->status(), form > 0 ? DatabaseObject::Modified : beverage->status());
    DatabaseObject::Status const status = beverage->status();

    editor()->updateBeveragesAvailable();
    QCOMPARE(beverage->isAvailable(), available);
    // The availability it works out marks nothing modified, nor saved.
    QCOMPARE(beverage->status(), status);
}

void TestBeveragesEditorCatalogue::rebuildsKeepUnsavedEdits_data()
{
    // Plain int columns, because a column type must be known to Qt's meta-type system and these
    // enums are not registered there.
    QTest::addColumn<int>("trigger");
    QTest::addColumn<int>("edited");
    QTest::newRow("category selection, snack") << int(CategorySelection) << int(EditedSnack);
    QTest::newRow("category selection, beverage") << int(CategorySelection) << int(EditedBeverage);
    QTest::newRow("display save, snack") << int(DisplaySave) << int(EditedSnack);
    QTest::newRow("display discard, snack") << int(DisplayDiscard) << int(EditedSnack);
    QTest::newRow("product deletion, snack") << int(ProductDeletion) << int(EditedSnack);
    QTest::newRow("canister save, recipe") << int(CanisterSave) << int(EditedRecipe);
    QTest::newRow("canister save, beverage") << int(CanisterSave) << int(EditedBeverage);
    QTest::newRow("canister discard, recipe") << int(CanisterDiscard) << int(EditedRecipe);
    QTest::newRow("another recipe saved, recipe") << int(RecipeSave) << int(EditedRecipe);
    QTest::newRow("another recipe saved, beverage") << int(RecipeSave) << int(EditedBeverage);
}

void TestBeveragesEditorCatalogue::rebuildsKeepUnsavedEdits()
{
    QFETCH(int, trigger);
    QFETCH(int, edited);
    QString const name = QStringLiteral("Renamed, not saved");
    // value(0) answers null for an empty list, so a missing item ends in the QVERIFY below instead
    // of an out-of-range access.
    Snack *snack = itemsOf<Snack>(editor()->snacks()).value(0);
    Beverage *beverage = itemsOf<Beverage>(editor()->beverages()).value(0);
    QList<Recipe *> const recipes = itemsOf<Recipe>(editor()->recipes());
    QVERIFY(snack && beverage && recipes.size() >= 2);
    Recipe *recipe = recipes.first();
    DatabaseObject *object = nullptr;
    QString stored;
    // Picks the object to rename together with the query that reads its stored name. Products keep
    // the name inside a JSON column, recipes in a column of their own.
    switch (edited) {
    case EditedSnack:
        snack->setName(name);
        object = snack;
        stored = QStringLiteral("SELECT json_extract(data, '$.product.name') FROM Product WHERE id_product = %1")
                     .arg(snack->dbId());
        break;
    case EditedBeverage:
        beverage->setName(name);
        object = beverage;
        stored = QStringLiteral("SELECT json_extract(data, '$.product.name') FROM Product WHERE id_product = %1")
                     .arg(beverage->dbId());
        break;
    default:
        recipe->setName(name);
        object = recipe;
        stored = QStringLiteral("SELECT name FROM Recipe WHERE id_recipe = %1").arg(recipe->dbId());
        break;
    }
    // Both preconditions matter: the edit is pending in memory, and the file still has another
    // name. Without the second, the final comparison could pass with nothing written.
    QCOMPARE(object->status(), DatabaseObject::Modified);
    QVERIFY(m_fixture->query(stored).value(0) != name);

    switch (trigger) {
    case CategorySelection:
        // first() needs a non-empty list, so this is checked before the selection.
        QVERIFY(!editor()->categoriesList().isEmpty());
        QVERIFY(editor()->selectBeverageCategory(editor()->categoriesList().first()));
        break;
    case DisplaySave:
        QVERIFY(editor()->saveCategoriesDisplay());
        break;
    case DisplayDiscard:
        QVERIFY(editor()->discardBeverageCategoriesDisplayed());
        break;
    case ProductDeletion:
        QVERIFY(editor()->addNewSpecialProduct());
        QVERIFY(editor()->selectSpecialProduct(qobject_cast<SpecialProduct *>(editor()->specialproducts()->at(0))));
        QVERIFY(editor()->deleteSelectedProduct(Product::SpecialType));
        break;
    case CanisterSave:
        QVERIFY(editor()->saveCanisters());
        break;
    case CanisterDiscard:
        QVERIFY(editor()->discardCanistersChanges());
        break;
    default: {
        // The second recipe, since the first is the one that may carry the pending edit; saving
        // that one would legitimately clear its status.
        Recipe *other = recipes.at(1);
        other->setName(QStringLiteral("Another recipe, saved"));
        QVERIFY(editor()->saveRecipe(other));
        break;
    }
    }
    // Still an unsaved edit: Go Back asks for it, and its save writes it.
    QCOMPARE(object->status(), DatabaseObject::Modified);
    // The object's own save must still see something to write. An edit whose status had been
    // cleared by the rebuild would leave the old name in the file.
    switch (edited) {
    case EditedSnack:
        QVERIFY(editor()->saveSnack(snack));
        break;
    case EditedBeverage:
        QVERIFY(editor()->saveBeverage(beverage));
        break;
    default:
        QVERIFY(editor()->saveRecipe(recipe));
        break;
    }
    QCOMPARE(object->status(), DatabaseObject::NotModified);
    QCOMPARE(m_fixture->query(stored).value(0), name);
}

void TestBeveragesEditorCatalogue::recipeUsage()
{
    // A recipe is in use while a beverage the loaded categories display holds it; none once they are hidden.
    QList<Recipe *> const recipes = itemsOf<Recipe>(editor()->recipes());
    QList<Beverage *> const loaded = itemsOf<Beverage>(editor()->beverages());
    for (Recipe *recipe : recipes) {
        // Works out the expected flag from the beverages themselves: one displayed beverage
        // holding the recipe is enough, however many hidden ones share it.
        bool const shown = std::any_of(loaded.cbegin(), loaded.cend(),
            [recipe](Beverage const *candidate) { return candidate->isDisplayed() && candidate->recipe() == recipe; });
        QCOMPARE(recipe->isUsed(), shown);
    }
    for (Beverage *candidate : loaded)
        candidate->setIsDisplayed(false);
    for (Recipe *recipe : recipes)
        QVERIFY(!recipe->isUsed());

    Beverage *beverage = itemsOf<Beverage>(editor()->beverages()).first();
    QVERIFY(beverage->setIsDisplayed(true));
    QVERIFY(beverage->recipe()->isUsed());
    // With a single beverage displayed, exactly its recipe is in use; all others must stay unused.
    for (Recipe *recipe : recipes)
        QCOMPARE(recipe->isUsed(), recipe == beverage->recipe());

    // Row 0 is the beverage displayed above, as first() was taken from the same model. Removing
    // the row must release the recipe although the beverage's displayed flag was not cleared.
    QVERIFY(editor()->beverages()->removeRow(0));
    for (Recipe *recipe : recipes)
        QVERIFY(!recipe->isUsed());
}

void TestBeveragesEditorCatalogue::workLists()
{
    // The expected sequences are built from the family models before any work list is read, so
    // they do not depend on the lists under test.
    QList<AbstractListItem *> beverages;
    QList<AbstractListItem *> promotions;
    QList<AbstractListItem *> specials;
    QList<AbstractListItem *> coffeeToGo;
    for (int row = 0; row < editor()->beverages()->rowCount(); ++row)
        beverages.append(editor()->beverages()->at(row));
    for (int row = 0; row < editor()->promotions()->rowCount(); ++row)
        promotions.append(editor()->promotions()->at(row));
    for (int row = 0; row < editor()->specialproducts()->rowCount(); ++row)
        specials.append(editor()->specialproducts()->at(row));
    for (int row = 0; row < editor()->coffeeToGoProducts()->rowCount(); ++row)
        coffeeToGo.append(editor()->coffeeToGoProducts()->at(row));
    QVERIFY(!beverages.isEmpty() && !promotions.isEmpty() && !specials.isEmpty() && !coffeeToGo.isEmpty());

    auto rows = [](ListModel const *model) {
        QList<AbstractListItem *> items;
        for (int row = 0; row < model->rowCount(); ++row)
            items.append(model->at(row));
        return items;
    };
    // Order is part of the contract: families are joined one after the other, each in its own row
    // order, with promotions behind the products and specials last.
    QCOMPARE(rows(editor()->beverageAndPromotions()), beverages + promotions);
    QVERIFY(editor()->snacks()->rowCount() > 0);
    QCOMPARE(rows(editor()->snackAndPromotions()), rows(editor()->snacks()) + promotions);
    QCOMPARE(rows(editor()->coffeeToGoProductAndPromotions()), coffeeToGo + promotions);
    QCOMPARE(rows(editor()->availableForDisplay()), beverages + promotions + specials);
    // Read twice: rebuilt, not appended to.
    QCOMPARE(rows(editor()->availableForDisplay()), beverages + promotions + specials);

    // A beverage added since the last read shows at the next one.
    auto *added = new Beverage(editor());
    editor()->beverages()->appendRow(added);
    // The new beverage lands after the loaded beverages but before the promotions, which shows
    // that the list is put together by family and not by time of insertion.
    QCOMPARE(rows(editor()->beverageAndPromotions()), beverages + QList<AbstractListItem *> { added } + promotions);

    // The work lists never release the families' items.
    QList<QPointer<AbstractListItem>> kept;
    for (AbstractListItem *item : beverages + promotions + specials)
        kept.append(item);
    // Clearing drops the rows of two work lists; the deferred deletions are then delivered, so an
    // item wrongly scheduled for deletion would show up as a null pointer.
    editor()->availableForDisplay()->clear();
    editor()->beverageAndPromotions()->clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QPointer<AbstractListItem> const &item : qAsConst(kept))
        QVERIFY(!item.isNull());
}

void TestBeveragesEditorCatalogue::lookUps()
{
    auto *beverage = qobject_cast<Beverage *>(editor()->beverages()->at(1));
    auto *coffee = qobject_cast<Product *>(editor()->coffeeToGoProducts()->at(0));
    auto *promotion = qobject_cast<Product *>(editor()->promotions()->at(0));
    auto *special = qobject_cast<Product *>(editor()->specialproducts()->at(0));
    QVERIFY(beverage && coffee && promotion && special);

    QCOMPARE(editor()->productFromId(beverage->dbId()), beverage);
    QCOMPARE(editor()->productFromId(coffee->dbId()), coffee);
    // The general lookup covers beverages and coffee-to-go products here; the ids of a promotion
    // and a special product give null, even though both are loaded.
    QVERIFY(!editor()->productFromId(promotion->dbId()));
    QVERIFY(!editor()->productFromId(special->dbId()));
    QVERIFY(!editor()->productFromId(-1));
    QCOMPARE(editor()->beverageById(beverage->dbId()), beverage);
    QVERIFY(!editor()->beverageById(coffee->dbId()));
    // A never-saved beverage is not found by its id.
    auto *unsaved = new Beverage(editor());
    editor()->beverages()->appendRow(unsaved);
    // Beverages not yet stored have the id -1, so a lookup for -1 has to answer null instead of
    // the first unsaved one it meets.
    QCOMPARE(unsaved->dbId(), -1);
    QVERIFY(!editor()->beverageById(-1));

    QCOMPARE(editor()->specialProductTypes(), QStringList { SpecialProduct::specialProductTypeToString(0) });
    // The readable list begins with an entry for no playlist, which is why index 0 stands for
    // nothing chosen and each playlist sits one place further than in playlists().
    QStringList expected { BeveragesEditor::tr("nothing") };
    for (VideoPlaylist *playlist : editor()->playlists())
        expected.append(playlist->name());
    QVERIFY(expected.size() > 1);
    QCOMPARE(editor()->readablePlaylists(), expected);
    QCOMPARE(editor()->currentBeveragePlaylistToIndex(), 0);
    // No category selected: no limit, nothing counted.
    QCOMPARE(editor()->selectedProductsSummary().limit(), -1);
    QCOMPARE(editor()->selectedProductsSummary().quantity(), 0);

    editor()->setVisible(false);
    QCOMPARE(editor()->readablePlaylists(), QStringList { BeveragesEditor::tr("nothing") });
    QVERIFY(!editor()->productFromId(beverage->dbId()));
}

// Generates main() for this test program. The class with Q_OBJECT is declared in a .cpp file, so
// its moc output has to be included after it.
QTEST_MAIN(TestBeveragesEditorCatalogue)
#include "tst_beverageseditorcatalogue.moc"
