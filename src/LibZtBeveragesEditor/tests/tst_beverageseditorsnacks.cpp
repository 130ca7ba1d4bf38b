/*
 * Exercises how BeveragesEditor loads, selects, adds, copies, saves, discards, checks and orders
 * snacks, and how it orders coffee-to-go products, on a small test database. One
 * EditorCatalogueFixture lives for the whole run, while init() opens the group described by
 * snacksGroup() before every test function or data row and cleanup() closes it. snacksGroup()
 * rewrites products with SQL, so the tests can fetch objects by known names and compare ids, codes
 * and machines with fixed values. The tests act on the editor, then look at the objects in memory,
 * the stored rows, the signals or the log.
 */
#include "EditorCatalogueFixture.h"
#include "LogCatcher.h"
#include "RawFile.h"

#include "BeveragesEditor.h"

#include "LogLevel.h"
#include "datamodels/ListModel.h"
#include "product/Category.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Snack.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace tst_beverageseditorsnacks {

// The configuration row whose display document snacksGroup() overwrites; the categories asserted
// in loadedSnacks() depend on it.
int const FirstId = ConfigurationGroupFixture::FirstConfigurationId;

// The id of the product of the kind at the rank (in id order).
QString productOfRank(int type, int rank)
{
    // The outer parentheses make this a scalar subquery, so the text can stand as a value inside
    // json_object(). OFFSET counts from zero: type 2 and rank 2 give the id of the third snack,
    // Kiwi. A rank past the last product would yield NULL rather than an error.
    return QStringLiteral("(SELECT id_product FROM Product WHERE type = %1 ORDER BY id_product LIMIT 1 OFFSET %2)")
        .arg(type)
        .arg(rank);
}

// Five snacks (in id order: Mango, Cherry, Kiwi, Banana, Apple) on two slave machines, and five coffee-to-go
// products. Mango and Cherry share planogram id 11 on different slave machines, Kiwi and Banana id 12 and code "A2"
// on the same one. The display document shows a cold-product category with Kiwi and Mango and hides one with Apple.
ConfigurationGroupFixture snacksGroup()
{
    // Thirty products have to give five of type 2 and five of type 5, because the tables below
    // have ranks 0 to 4. A sixth product of a kind would match no table row, and json_set() would
    // write a null name into it.
    ConfigurationGroupFixture group;
    group.products = 30;
    group.recipes = 2;
    // Correlated subquery giving the zero-based rank of the row being updated: it counts the
    // products of the same type with a smaller id. The lowest id counts none and gets 0, so it
    // becomes Mango. The updates change neither type nor id_product, so the ranks stay the same
    // while rows are rewritten.
    QString const rank = QStringLiteral(
        "(SELECT COUNT(*) FROM Product p WHERE p.type = Product.type AND p.id_product < Product.id_product)");
    // SQLite calls the columns of a VALUES table column1, column2 and so on; here they are rank,
    // name, planogram id, slave machine and code. A scalar subquery returns one column, hence the
    // same table four times, and a changed snack must be changed in all four. The single arg()
    // fills every %1. Rank 1, for example, becomes Cherry with id 11, machine 1 and code B1.
    group.statements << QStringLiteral(
        "UPDATE Product SET data = json_set(data, '$.product.name', (SELECT column2 FROM (VALUES (0, 'Mango', 11, 0, "
        "'A1'), (1, 'Cherry', 11, 1, 'B1'), (2, 'Kiwi', 12, 0, 'A2'), (3, 'Banana', 12, 0, 'A2'), (4, 'Apple', 14, 1, "
        "'B2')) WHERE column1 = %1), '$.snack.id', (SELECT column3 FROM (VALUES (0, 'Mango', 11, 0, 'A1'), (1, "
        "'Cherry', 11, 1, 'B1'), (2, 'Kiwi', 12, 0, 'A2'), (3, 'Banana', 12, 0, 'A2'), (4, 'Apple', 14, 1, 'B2')) "
        "WHERE column1 = %1), '$.snack.slave_machine_number', (SELECT column4 FROM (VALUES (0, 'Mango', 11, 0, 'A1'), "
        "(1, 'Cherry', 11, 1, 'B1'), (2, 'Kiwi', 12, 0, 'A2'), (3, 'Banana', 12, 0, 'A2'), (4, 'Apple', 14, 1, "
        "'B2')) WHERE column1 = %1), '$.snack.code', (SELECT column5 FROM (VALUES (0, 'Mango', 11, 0, 'A1'), (1, "
        "'Cherry', 11, 1, 'B1'), (2, 'Kiwi', 12, 0, 'A2'), (3, 'Banana', 12, 0, 'A2'), (4, 'Apple', 14, 1, 'B2')) "
        "WHERE column1 = %1)) WHERE type = 2")
                            .arg(rank)
                     << QStringLiteral(
                            "UPDATE Product SET data = json_set(data, '$.product.name', (SELECT column2 FROM "
                            "(VALUES (0, 'Tea'), (1, 'Mocha'), (2, 'Latte'), (3, 'Americano'), (4, "
                            "'Cortado')) WHERE column1 = %1)) WHERE type = 5")
                            .arg(rank);
    // Gives the id of the category at a zero-based position; 0 is used for the displayed category
    // and 1 for the hidden one.
    QString const category = QStringLiteral("(SELECT product_category_id FROM Product_Category ORDER BY "
                                            "product_category_id LIMIT 1 OFFSET %1)");
    // The five subqueries go into one arg() call, which replaces %1 to %5 in a single pass, and
    // the second call fills the remaining %6. Ranks 2, 0 and 4 are Kiwi, Mango and Apple.
    // json('true') stores a JSON boolean where a plain 'true' would become a string.
    group.statements << QStringLiteral(
        "UPDATE Configuration SET categories_displayed = json_object('categories', json_array(json_object('id', %1, "
        "'rows', 2, 'columns', 2, 'displayed', json('true'), 'type', 2, 'beverages', json_array(json_object('id', "
        "%3), json_object('id', %4))), json_object('id', %2, 'rows', 2, 'columns', 2, 'displayed', json('false'), "
        "'type', 2, 'beverages', json_array(json_object('id', %5)))), 'rows', 1, 'columns', 4, 'enabled', "
        "json('true')) WHERE id_configuration = %6")
                            .arg(category.arg(0), category.arg(1), productOfRank(2, 2), productOfRank(2, 0),
                                productOfRank(2, 4))
                            .arg(FirstId);
    return group;
}

// Turns a list of snacks into names so that a failed QCOMPARE shows readable text. A null entry
// becomes the word "null" and keeps its place, so the size still equals that of the list.
QStringList namesOf(QList<Snack *> const &snacks)
{
    QStringList names;
    for (Snack const *snack : snacks)
        names.append(snack ? snack->name() : QStringLiteral("null"));
    return names;
}

// Reads the list through the property's own count and at callbacks, the way QML would. The
// property is taken by value because those callbacks want a pointer to a non-const property.
template <typename T> QList<T *> listOf(QQmlListProperty<T> list)
{
    QList<T *> items;
    for (int i = 0; i < list.count(&list); ++i)
        items.append(list.at(&list, i));
    return items;
}

} // namespace tst_beverageseditorsnacks

using namespace tst_beverageseditorsnacks;

class TestBeveragesEditorSnacks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void loadedSnacks();
    void selectByRow_data();
    void selectByRow();
    void addAndFirstSave();
    void duplicate();
    void saveEventLine_data();
    void saveEventLine();
    void discard();
    void saveAsThroughProductDispatch();
    void duplicateIds_data();
    void duplicateIds();
    void duplicateCodes_data();
    void duplicateCodes();
    void planogramOrder();
    void coffeeToGoPlanogramOrder();
    void nameOrderWithNull();

private:
    BeveragesEditor *editor() const { return m_fixture->editor(); }
    Snack *snackNamed(QString const &name) const;
    CoffeeToGoProduct *coffeeToGoNamed(QString const &name) const;
    // The editor's categories replaced by cold-product or coffee-to-go categories of the test.
    Category *setCategory(int index, int type, bool displayed, QList<int> const &ids);
    // Counts rows in the database, not objects in the editor, so it tells whether a save reached
    // storage. The name is pasted into an SQL literal, so it must not contain a single quote.
    int storedCount(QString const &name) const
    {
        return m_fixture->count(QStringLiteral(
            "SELECT COUNT(*) FROM Product WHERE type = 2 AND json_extract(data, '$.product.name') = '%1'")
                                    .arg(name));
    }

    // Created in initTestCase() and destroyed in cleanupTestCase(); editor() dereferences it
    // without a check, so the helpers work between those two calls.
    std::unique_ptr<EditorCatalogueFixture> m_fixture;
};

// A failed check here makes Qt Test skip the test functions, so none of them runs without a ready
// fixture.
void TestBeveragesEditorSnacks::initTestCase()
{
    m_fixture = std::make_unique<EditorCatalogueFixture>();
    QVERIFY(m_fixture->isReady());
}

// Runs before each data row too. The tests rename, add and store snacks, so each needs the group
// opened afresh with the names that snacksGroup() sets.
void TestBeveragesEditorSnacks::init() { QVERIFY(m_fixture->open(QStringLiteral("Snacks"), snacksGroup())); }

void TestBeveragesEditorSnacks::cleanup() { m_fixture->close(); }

// Destroys the fixture while the core application made by the main macro still exists.
void TestBeveragesEditorSnacks::cleanupTestCase() { m_fixture.reset(); }

// Looks the snack up by its current name in the editor's list, so a renamed snack no longer
// answers to its old one. Tests that rename a snack therefore fetch the pointer first and keep it.
Snack *TestBeveragesEditorSnacks::snackNamed(QString const &name) const
{
    return qobject_cast<Snack *>(editor()->snacks()->find(name, Product::NameRole));
}

CoffeeToGoProduct *TestBeveragesEditorSnacks::coffeeToGoNamed(QString const &name) const
{
    return qobject_cast<CoffeeToGoProduct *>(editor()->coffeeToGoProducts()->find(name, Product::NameRole));
}

// Index 0 empties the editor's list before appending, so a test must begin with 0 and count
// upwards; starting at 1 would leave the loaded categories in front. The products keep the order
// of ids, duplicates included, which the ordering tests rely on.
Category *TestBeveragesEditorSnacks::setCategory(int index, int type, bool displayed, QList<int> const &ids)
{
    QQmlListProperty<Category> categories = editor()->beverageCategoriesProperty();
    if (index == 0)
        categories.clear(&categories);
    auto *category = new Category(editor());
    // Gives each category of a test its own id: 900 for index 0, 903 for index 3.
    category->setDbId(900 + index);
    category->setCategoryType(type);
    category->setIsDisplayed(displayed);
    for (int id : ids)
        category->addProductId(id);
    categories.append(&categories, category);
    return category;
}

// Checks what holds with or without categories first and leaves the display flags and the order
// for the end, so that a build without categories still runs the first half before it skips.
void TestBeveragesEditorSnacks::loadedSnacks()
{
    QCOMPARE(editor()->snacks()->rowCount(), 5);
    QCOMPARE(namesOf(listOf(editor()->orderedAvailableSnacksProperty())).size(), 5);
    for (int row = 0; row < 5; ++row) {
        auto *snack = qobject_cast<Snack *>(editor()->snacks()->at(row));
        QVERIFY(snack);
        // The loaded rows are children of the editor, which therefore deletes them, and loading
        // alone must not mark them as changed.
        QCOMPARE(snack->parent(), editor());
        QCOMPARE(snack->status(), DatabaseObject::NotModified);
    }
    // Cherry has rank 1, and its slave machine is 1 where Mango has 0, so a reader that ignored
    // the machine field would be noticed here.
    Snack *cherry = snackNamed(QStringLiteral("Cherry"));
    QVERIFY(cherry);
    QCOMPARE(cherry->planogramId(), 11);
    QCOMPARE(cherry->code(), QStringLiteral("B1"));
    QCOMPARE(cherry->slaveMachineNumber(), MultiMachines::BaseSlaveMachine::SecondSlaveMachine);
    // The snack rows are no longer freed at load: the work list and the look-up by id reach them.
    QCOMPARE(editor()->productFromId(cherry->dbId()), cherry);
    QCOMPARE(editor()->snackAndPromotions()->at(0), editor()->snacks()->at(0));

    if (!editor()->hasCategories())
        QSKIP("this build loads no categories: the displayed flags and the loaded order are not checked");
    // Shown by the displayed cold-product category, in its order; the hidden category's Apple by name.
    QCOMPARE(namesOf(listOf(editor()->orderedAvailableSnacksProperty())),
        QStringList({ "Kiwi", "Mango", "Apple", "Banana", "Cherry" }));
    // The flag follows the displayed category: Kiwi and Mango are in it, Apple is in the hidden
    // one and Cherry is in neither.
    QVERIFY(snackNamed(QStringLiteral("Kiwi"))->isDisplayed());
    QVERIFY(snackNamed(QStringLiteral("Mango"))->isDisplayed());
    QVERIFY(!snackNamed(QStringLiteral("Apple"))->isDisplayed());
    QVERIFY(!cherry->isDisplayed());
}

void TestBeveragesEditorSnacks::selectByRow_data()
{
    // With five snacks the accepted rows are 0 to 4, so the cases take both ends and the first
    // value beyond each of them.
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("inRange");
    QTest::newRow("first") << 0 << true;
    QTest::newRow("last") << 4 << true;
    QTest::newRow("minus one") << -1 << false;
    QTest::newRow("row count") << 5 << false;
}

void TestBeveragesEditorSnacks::selectByRow()
{
    QFETCH(int, row);
    QFETCH(bool, inRange);
    // Row 1 is in none of the data rows, so the call under test moves the selection in every case:
    // to another snack or to null. The spy is created afterwards to leave out this first signal.
    editor()->selectSnack(1);
    QVERIFY(editor()->selectedSnack());
    QSignalSpy selected(editor(), &BeveragesEditor::selectedSnackChanged);
    LogCatcher log;
    QCOMPARE(editor()->selectSnack(row), inRange);
    QCOMPARE(selected.count(), 1);
    // A row out of range does not keep the old selection: it answers false and clears it, with the
    // same single signal as a successful call.
    QCOMPARE(static_cast<QObject *>(editor()->selectedSnack()), inRange ? editor()->snacks()->at(row) : nullptr);
    QString const warning
        = QStringLiteral("bool BeveragesEditor::selectSnack(int) index %1 out of range. Min 0 Max 5").arg(row);
    QCOMPARE(log.count(warning, LogLevel::Warning), inRange ? 0 : 1);
    if (inRange)
        QVERIFY(log.contains(editor()->selectedSnack()->name(), LogLevel::Debug));

    // By object, null included.
    QVERIFY(editor()->selectSnack(static_cast<Snack *>(nullptr)));
    QCOMPARE(editor()->selectedSnack(), nullptr);
    // In the out-of-range cases the selection is already null at this point, yet a second signal
    // is expected. Selecting null also answers true, unlike a bad row.
    QCOMPARE(selected.count(), 2);
}

void TestBeveragesEditorSnacks::addAndFirstSave()
{
    // A new snack is inserted at row 0, which is why the tests fetch it with at(0), and the list
    // grows from five to six.
    QVERIFY(editor()->addNewSnack());
    QCOMPARE(editor()->snacks()->rowCount(), 6);
    auto *snack = qobject_cast<Snack *>(editor()->snacks()->at(0));
    QVERIFY(snack);
    QCOMPARE(snack->name(), QStringLiteral("New snack"));
    QCOMPARE(snack->parent(), editor());
    QCOMPARE(snack->status(), DatabaseObject::New);
    QVERIFY(snack->forceNewStatus());
    // The id stays at -1 until the first save gives the snack a row.
    QCOMPARE(snack->dbId(), -1);
    QCOMPARE(snack->planogramId(), -1);
    QCOMPARE(snack->barCode(), QStringLiteral("0000000000000"));
    QVERIFY(!snack->isDisplayed());
    // Adding does not select. The snack has to be selected explicitly below, because
    // saveCurrentProduct() works on the current selection.
    QVERIFY(editor()->selectedSnack() != snack);
    QCOMPARE(editor()->snackAndPromotions()->at(0), snack);

    // The marker keeps New through a change; the first save stores it and makes it available.
    snack->setName(QStringLiteral("Fresh snack"));
    // The value 21 is looked for in the stored JSON after the save, which shows that the edit made
    // before the first save went into the insert.
    snack->setPlanogramId(21);
    QCOMPARE(snack->status(), DatabaseObject::New);
    QVERIFY(editor()->selectSnack(snack));
    LogCatcher log;
    QVERIFY(editor()->saveCurrentProduct(Product::SnackType));
    QCOMPARE(snack->status(), DatabaseObject::NotModified);
    QVERIFY(!snack->forceNewStatus());
    QVERIFY(snack->isAvailable());
    // The first save replaces -1 with the id of the new row, and the next query uses it to find
    // that row.
    QVERIFY(snack->dbId() >= 0);
    QCOMPARE(log.count(QStringLiteral("Snack saved Fresh snack"), LogLevel::Event), 1);
    QCOMPARE(m_fixture->count(QStringLiteral(
                 "SELECT json_extract(data, '$.snack.id') FROM Product WHERE id_product = %1 AND type = 2")
                                  .arg(snack->dbId())),
        21);

    // Changed afterwards it updates the same row.
    snack->setName(QStringLiteral("Renamed snack"));
    // With forceNewStatus() cleared by the save, a change now leads to Modified instead of New,
    // and so to an update.
    QCOMPARE(snack->status(), DatabaseObject::Modified);
    QVERIFY(editor()->saveSnack(snack));
    // One row with the new name and none with the old one: the second save changed the existing
    // row. An insert would have left "Fresh snack" behind.
    QCOMPARE(storedCount(QStringLiteral("Renamed snack")), 1);
    QCOMPARE(storedCount(QStringLiteral("Fresh snack")), 0);
    QCOMPARE(m_fixture->query(QStringLiteral("PRAGMA foreign_key_check")), QStringList());
}

void TestBeveragesEditorSnacks::duplicate()
{
    Snack *kiwi = snackNamed(QStringLiteral("Kiwi"));
    QVERIFY(kiwi);
    // Two prices at least, one of them the test's.
    kiwi->editablePrices()->setOrAddPrice(BeveragePrice::Price::CashLess1, 1, 1, 1, 120, 1, Product::SnackType);
    // The loop below compares price by price, so it needs entries in the source that hold a real
    // value.
    QVERIFY(kiwi->prices().count() >= 2);
    QCOMPARE(editor()->duplicateSnack(nullptr), nullptr);
    // Nothing has been selected since the group was opened, so there is no source to copy.
    QVERIFY(!editor()->duplicateSelectedSnack());

    QVERIFY(editor()->selectSnack(kiwi));
    QSignalSpy selected(editor(), &BeveragesEditor::selectedSnackChanged);
    QVERIFY(editor()->duplicateSelectedSnack());
    auto *copy = qobject_cast<Snack *>(editor()->snacks()->at(0));
    QVERIFY(copy && copy != kiwi);
    QCOMPARE(editor()->selectedSnack(), copy);
    // The selection goes from the source to the copy in one step; a clearing in between would have
    // raised the count to 2.
    QCOMPARE(selected.count(), 1);
    QCOMPARE(copy->name(), QStringLiteral("Kiwi copy"));
    QCOMPARE(copy->parent(), editor());
    QCOMPARE(copy->dbId(), -1);
    QCOMPARE(copy->status(), DatabaseObject::New);
    QVERIFY(copy->forceNewStatus());
    // Planogram id and code are copied, so the copy now shares 12 and A2 with its source until
    // someone edits them.
    QCOMPARE(copy->planogramId(), kiwi->planogramId());
    QCOMPARE(copy->code(), kiwi->code());
    // No price is taken over; the source keeps its own.
    QCOMPARE(copy->prices().count(), kiwi->prices().count());
    // The copy has as many price entries as the source, but each holds -1, while the source's
    // values must be unaffected.
    for (int index = 0; index < copy->prices().count(); ++index) {
        QCOMPARE(int(copy->prices().prices().at(index).price), -1);
        QVERIFY(int(kiwi->prices().prices().at(index).price) != -1);
    }

    // The kind's dispatch reaches the snack duplicator.
    Product *second = editor()->duplicateProduct(kiwi);
    QVERIFY(qobject_cast<Snack *>(second));
    QCOMPARE(editor()->snacks()->at(0), second);
}

// An unchanged snack still reports success and logs its event although nothing is written; a
// refused write answers false and logs no event.
void TestBeveragesEditorSnacks::saveEventLine_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("failing");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("events");
    QTest::newRow("unchanged") << false << false << true << 1;
    QTest::newRow("changed") << true << false << true << 1;
    QTest::newRow("failed write") << true << true << false << 0;
}

void TestBeveragesEditorSnacks::saveEventLine()
{
    QFETCH(bool, changed);
    QFETCH(bool, failing);
    QFETCH(bool, result);
    QFETCH(int, events);
    Snack *banana = snackNamed(QStringLiteral("Banana"));
    QVERIFY(banana);
    if (changed)
        banana->setName(QStringLiteral("Plantain"));
    // The trigger aborts every UPDATE on Product, which makes the database itself refuse the save.
    // It is installed after the rename, which is harmless because the rename lives in memory. An
    // empty list from runOnFile() is taken as success.
    if (failing)
        QCOMPARE(runOnFile(m_fixture->groupFile(),
                     { QStringLiteral("CREATE TRIGGER fail_update BEFORE UPDATE ON Product BEGIN SELECT RAISE(ABORT, "
                                      "'refused by the test'); END") }),
            QStringList());
    // The whole document is read before the save, so a later comparison shows any write, not just
    // a changed name.
    QString const stored
        = m_fixture->query(QStringLiteral("SELECT data FROM Product WHERE id_product = %1").arg(banana->dbId()))
              .value(0);

    LogCatcher log;
    QCOMPARE(editor()->saveSnack(banana), result);
    QCOMPARE(log.count(QStringLiteral("Snack saved "), LogLevel::Event), events);
    if (events)
        QVERIFY(log.contains(QStringLiteral("Snack saved ") + banana->name(), LogLevel::Event));
    QString const now
        = m_fixture->query(QStringLiteral("SELECT data FROM Product WHERE id_product = %1").arg(banana->dbId()))
              .value(0);
    if (!changed || failing) {
        // Nothing written; a refused snack stays modified.
        QCOMPARE(now, stored);
        // After a refused write the snack must stay Modified, or the edit would look stored; the
        // unchanged snack was NotModified from the start.
        QCOMPARE(banana->status(), changed ? DatabaseObject::Modified : DatabaseObject::NotModified);
    } else {
        QCOMPARE(storedCount(QStringLiteral("Plantain")), 1);
        QCOMPARE(banana->status(), DatabaseObject::NotModified);
    }
    if (failing)
        QVERIFY(log.contains(QStringLiteral("failed to save \"Plantain\""), LogLevel::Error));

    QVERIFY(!editor()->saveSnack(nullptr));
}

void TestBeveragesEditorSnacks::discard()
{
    // A stored, selected snack takes its stored values back and stays selected.
    Snack *apple = snackNamed(QStringLiteral("Apple"));
    QVERIFY(apple);
    QVERIFY(editor()->selectSnack(apple));
    apple->setName(QStringLiteral("Pear"));
    apple->setPlanogramId(33);
    QSignalSpy selected(editor(), &BeveragesEditor::selectedSnackChanged);
    // Works on the selected snack and reads its values back: Pear becomes Apple again and
    // planogram id 33 returns to 14.
    QVERIFY(editor()->discardCurrentProduct(Product::SnackType));
    QCOMPARE(apple->name(), QStringLiteral("Apple"));
    QCOMPARE(apple->planogramId(), 14);
    QCOMPARE(apple->status(), DatabaseObject::NotModified);
    QCOMPARE(editor()->selectedSnack(), apple);
    // The selected pointer is the same as before, but the signal is still expected once.
    QCOMPARE(selected.count(), 1);

    // Not selected: only the values.
    Snack *mango = snackNamed(QStringLiteral("Mango"));
    mango->setCode(QStringLiteral("Z9"));
    // Called with a snack that is not selected, so Mango's code returns from Z9 to A1 while Apple
    // stays the selected one.
    QVERIFY(editor()->discardSnack(mango));
    QCOMPARE(mango->code(), QStringLiteral("A1"));
    QCOMPARE(editor()->selectedSnack(), apple);

    // A snack never stored clears the selection and stays in the list.
    QVERIFY(editor()->addNewSnack());
    // This snack has no row to read back from, so discarding answers false and clears the
    // selection, yet the object remains at row 0.
    auto *fresh = qobject_cast<Snack *>(editor()->snacks()->at(0));
    QVERIFY(editor()->selectSnack(fresh));
    QVERIFY(!editor()->discardSnack(fresh));
    QCOMPARE(editor()->selectedSnack(), nullptr);
    QCOMPARE(editor()->snacks()->at(0), fresh);
    QVERIFY(!editor()->discardSnack(nullptr));
    // Discarding the fresh snack has left nothing selected, so the call through the product type
    // has no snack to work on.
    QVERIFY(!editor()->discardCurrentProduct(Product::SnackType));
}

void TestBeveragesEditorSnacks::saveAsThroughProductDispatch()
{
    Snack *kiwi = snackNamed(QStringLiteral("Kiwi"));
    QVERIFY(editor()->selectSnack(kiwi));
    // Edited but not saved, so that the edit can be followed: 41 must end up in the copy, and the
    // source must return to 12.
    kiwi->setPlanogramId(41);
    QVERIFY(editor()->saveAsCurrentProduct(QStringLiteral("Kiwi two"), Product::SnackType));
    // The copy carries the edits and is stored; the source is back to its stored state.
    auto *copy = editor()->selectedSnack();
    // Save-as moves the selection to the stored copy, which is why the copy is fetched from there.
    QVERIFY(copy && copy != kiwi);
    QCOMPARE(copy->name(), QStringLiteral("Kiwi two"));
    QCOMPARE(copy->planogramId(), 41);
    QCOMPARE(copy->status(), DatabaseObject::NotModified);
    QCOMPARE(storedCount(QStringLiteral("Kiwi two")), 1);
    QCOMPARE(kiwi->planogramId(), 12);
    // The original row is neither renamed nor duplicated, and the list has grown by the one copy.
    QCOMPARE(storedCount(QStringLiteral("Kiwi")), 1);
    QCOMPARE(editor()->snacks()->rowCount(), 6);
}

// The check counts two carriers as duplicates when they sit on the same slave machine. Id 14
// belongs to Apple alone, 11 to Mango on machine 0 and Cherry on machine 1, and 12 to Kiwi and
// Banana, both on 0.
void TestBeveragesEditorSnacks::duplicateIds_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("moveCherryTo");
    QTest::addColumn<bool>("duplicated");
    QTest::addColumn<QString>("line");
    QTest::newRow("one carrier") << 14 << QString() << false << QString();
    QTest::newRow("two on different slave machines") << 11 << QString() << false << QString();
    QTest::newRow("two on the same slave machine")
        << 12 << QString() << true << QStringLiteral("A products S&F with same Id  12 and same selected machine");
    // Cherry moved to 12 joins Kiwi and Banana from machine 1. The answer is true for three
    // carriers, and the expected line is the one about different machines.
    QTest::newRow("three") << 12 << QStringLiteral("12") << true
                           << QStringLiteral("Two products S&F with same id  12 and different slave machine");
    // An id that no snack carries answers false like a unique one; the log line tells the two
    // apart.
    QTest::newRow("none") << 13 << QString() << false
                          << QStringLiteral("Failed to check Id duplicate for product:  13");
}

void TestBeveragesEditorSnacks::duplicateIds()
{
    QFETCH(int, id);
    QFETCH(QString, moveCherryTo);
    QFETCH(bool, duplicated);
    QFETCH(QString, line);
    // The new planogram id is set on the object and not saved, so the check has to work on the
    // loaded snacks rather than on the database.
    if (!moveCherryTo.isEmpty())
        snackNamed(QStringLiteral("Cherry"))->setPlanogramId(moveCherryTo.toInt());
    LogCatcher log;
    QCOMPARE(editor()->checkSnackDuplicateId(id), duplicated);
    // On failure the whole log is printed, since a wrong wording is otherwise hard to spot.
    if (!line.isEmpty())
        QVERIFY2(log.contains(QStringLiteral("bool BeveragesEditor::checkSnackDuplicateId(int) ") + line),
            qPrintable(log.messages().join(QLatin1Char('\n'))));
}

// Codes are compared with case: "a2" matches neither of the two A2 snacks and is reported as an
// error, like a code nobody has. One carrier, B1, is no duplicate and no error.
void TestBeveragesEditorSnacks::duplicateCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("duplicated");
    QTest::addColumn<bool>("error");
    QTest::newRow("two carriers") << QStringLiteral("A2") << true << false;
    QTest::newRow("one carrier") << QStringLiteral("B1") << false << false;
    QTest::newRow("case differs") << QStringLiteral("a2") << false << true;
    QTest::newRow("none") << QStringLiteral("Z9") << false << true;
}

void TestBeveragesEditorSnacks::duplicateCodes()
{
    QFETCH(QString, code);
    QFETCH(bool, duplicated);
    QFETCH(bool, error);
    LogCatcher log;
    QCOMPARE(editor()->checkSnackDuplicateCode(code), duplicated);
    QCOMPARE(log.count(QStringLiteral("bool BeveragesEditor::checkSnackDuplicateCode(const QString&) Failed to check "
                                      "Code duplicate for product:  \"%1\"")
                           .arg(code),
                 LogLevel::Error),
        error ? 1 : 0);
}

void TestBeveragesEditorSnacks::planogramOrder()
{
    Snack *mango = snackNamed(QStringLiteral("Mango"));
    Snack *kiwi = snackNamed(QStringLiteral("Kiwi"));
    Snack *banana = snackNamed(QStringLiteral("Banana"));
    Snack *apple = snackNamed(QStringLiteral("Apple"));
    Snack *cherry = snackNamed(QStringLiteral("Cherry"));
    // Loading may have set the flag on Kiwi and Mango from the fixture's categories, so the flags
    // are cleared to let orderSnacks() set them itself.
    for (Snack *snack : { mango, kiwi, banana, apple, cherry })
        snack->setIsDisplayed(false);
    // Two displayed cold-product categories (one naming Kiwi twice and an unknown id); Cherry only in a hidden
    // one, Apple only in a displayed beverage category.
    setCategory(0, Category::ColdProductType, true, { kiwi->dbId(), mango->dbId(), kiwi->dbId(), 99999 });
    setCategory(1, Category::BeverageType, true, { apple->dbId() });
    setCategory(2, Category::ColdProductType, false, { cherry->dbId() });
    setCategory(3, Category::ColdProductType, true, { mango->dbId(), banana->dbId() });

    QSignalSpy changed(editor(), &BeveragesEditor::orderedAvailableSnacksChanged);
    editor()->orderSnacks();
    QCOMPARE(changed.count(), 1);
    // Category 0 gives Kiwi and Mango, its second Kiwi and the unknown id 99999 being passed over.
    // Category 3 adds Banana, as Mango is already placed. Apple and Cherry are left and follow by
    // name.
    QCOMPARE(namesOf(listOf(editor()->orderedAvailableSnacksProperty())),
        QStringList({ "Kiwi", "Mango", "Banana", "Apple", "Cherry" }));
    QVERIFY(kiwi->isDisplayed() && mango->isDisplayed() && banana->isDisplayed());
    // Being in a displayed category of another type, or in a hidden one of the right type, does
    // not set the flag.
    QVERIFY(!apple->isDisplayed() && !cherry->isDisplayed());

    // A new snack joins the order only through orderSnacks; then by name.
    QVERIFY(editor()->addNewSnack());
    // Reordering the displayed snacks alone leaves the new one out, so the size is still five; the
    // full orderSnacks() then takes it in as the sixth.
    editor()->orderDisplayedSnacks();
    QCOMPARE(listOf(editor()->orderedAvailableSnacksProperty()).size(), 5);
    editor()->orderSnacks();
    QCOMPARE(namesOf(listOf(editor()->orderedAvailableSnacksProperty())),
        QStringList({ "Kiwi", "Mango", "Banana", "Apple", "Cherry", "New snack" }));

    // The unload empties the order.
    editor()->setVisible(false);
    // The ordered list points to the loaded snacks, so it must be empty once they are unloaded.
    QCOMPARE(listOf(editor()->orderedAvailableSnacksProperty()).size(), 0);
}

void TestBeveragesEditorSnacks::coffeeToGoPlanogramOrder()
{
    QCOMPARE(editor()->coffeeToGoProducts()->rowCount(), 5);
    CoffeeToGoProduct *latte = coffeeToGoNamed(QStringLiteral("Latte"));
    CoffeeToGoProduct *tea = coffeeToGoNamed(QStringLiteral("Tea"));
    CoffeeToGoProduct *cortado = coffeeToGoNamed(QStringLiteral("Cortado"));
    QVERIFY(latte && tea && cortado);
    // Loaded in planogram order already: the fixture shows no coffee-to-go category, so all by name.
    QList<CoffeeToGoProduct *> ordered = listOf(editor()->orderedAvailableCoffeeToGoProperty());
    QCOMPARE(ordered.size(), 5);
    // By name the five are Americano, Cortado, Latte, Mocha and Tea, so the first and the last
    // show the sorting.
    QCOMPARE(ordered.first()->name(), QStringLiteral("Americano"));
    QCOMPARE(ordered.last()->name(), QStringLiteral("Tea"));

    // The example's order with coffee-to-go categories; a cold-product category does not count.
    setCategory(0, Category::CoffeeToGoType, true, { tea->dbId(), latte->dbId(), tea->dbId() });
    setCategory(1, Category::ColdProductType, true, { cortado->dbId() });
    setCategory(2, Category::CoffeeToGoType, true, { latte->dbId(), cortado->dbId() });
    QSignalSpy changed(editor(), &BeveragesEditor::orderedAvailableCoffeeToGoChanged);
    editor()->orderCoffeeToGoProducts();
    QCOMPARE(changed.count(), 1);
    QStringList names;
    for (CoffeeToGoProduct const *product : listOf(editor()->orderedAvailableCoffeeToGoProperty()))
        names.append(product->name());
    // Category 0 gives Tea and Latte, with the repeated Tea passed over; category 2 adds Cortado,
    // as Latte is already in. Americano and Mocha remain and follow by name.
    QCOMPARE(names, QStringList({ "Tea", "Latte", "Cortado", "Americano", "Mocha" }));
    QVERIFY(tea->isDisplayed() && latte->isDisplayed() && cortado->isDisplayed());
}

void TestBeveragesEditorSnacks::nameOrderWithNull()
{
    Snack *apple = snackNamed(QStringLiteral("Apple"));
    Snack *mango = snackNamed(QStringLiteral("Mango"));
    QVERIFY(snackNameLessThan(apple, mango));
    QVERIFY(!snackNameLessThan(mango, apple));
    // A name is not less than itself, as the sorting algorithms demand of a comparison.
    QVERIFY(!snackNameLessThan(apple, apple));
    // Null on either side answers false and is not dereferenced.
    QVERIFY(!snackNameLessThan(nullptr, mango));
    QVERIFY(!snackNameLessThan(apple, nullptr));
    // Code-unit order: upper case before lower case.
    mango->setName(QStringLiteral("apple"));
    // "Apple" sorts before "apple" because A is code unit 65 and a is 97.
    QVERIFY(snackNameLessThan(apple, mango));
    CoffeeToGoProduct *tea = coffeeToGoNamed(QStringLiteral("Tea"));
    CoffeeToGoProduct *mocha = coffeeToGoNamed(QStringLiteral("Mocha"));
    QVERIFY(coffeeToGoNameLessThan(mocha, tea));
    QVERIFY(!coffeeToGoNameLessThan(tea, mocha));
    QVERIFY(!coffeeToGoNameLessThan(nullptr, tea));
}

// Runs the tests on a QCoreApplication, without a GUI. The moc output is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestBeveragesEditorSnacks)
#include "tst_beverageseditorsnacks.moc"
