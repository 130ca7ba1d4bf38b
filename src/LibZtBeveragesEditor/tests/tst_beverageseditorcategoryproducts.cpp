/*
 * Checks how products are placed in, moved within and removed from the layout of a category, and
 * how that layout is saved or discarded. The edits go to the list model returned by
 * productsForCategory(); a Category keeps its own list of product ids, and the editor counts as
 * modified while the two differ. Saving carries the model's order into the category and, for a
 * selected one, into the configuration file, while discarding brings the stored products and grid
 * back. The tests therefore compare three views: the model, the Category object and the JSON in
 * the file.
 */
#include "EditorCatalogueFixture.h"

#include "BeveragesEditor.h"

#include "datamodels/ListModel.h"
#include "product/Beverage.h"
#include "product/Category.h"
#include "product/Promotion.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace tst_beverageseditorcategoryproducts {

int const FirstId = ConfigurationGroupFixture::FirstConfigurationId;

// Two products of every kind.
ConfigurationGroupFixture productsGroup()
{
    ConfigurationGroupFixture group;
    group.products = 12;
    group.recipes = 3;
    return group;
}

} // namespace tst_beverageseditorcategoryproducts

using namespace tst_beverageseditorcategoryproducts;

// Each test function gets a group opened for it, so none builds on the edits of another. Only the
// rows of one table share a group, and those begin by resetting the model.
class TestBeveragesEditorCategoryProducts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void displayBeverage_data();
    void displayBeverage();
    void hideBeverage();
    void moveDisplayedBeverage_data();
    void moveDisplayedBeverage();
    void saveIntoCategory();
    void saveIntoSelectedCategory();
    void discardFromStoredDisplay();
    void discardSelectedCategory();
    void refusedThenDiscarded();
    void modifiedInDefaultCategory();
    void gridOfSelectedCategory();
    void layoutsWithoutGuiManager();
    void modifiedInCategory_data();
    void modifiedInCategory();

private:
    BeveragesEditor *editor() const { return m_fixture->editor(); }
    ListModel *shown() const { return editor()->productsForCategory(); }
    QList<QObject *> shownItems() const
    {
        QList<QObject *> items;
        for (int row = 0; row < shown()->rowCount(); ++row)
            items.append(shown()->at(row));
        return items;
    }
    // The model emptied through the operations, then the first two items of the work list placed.
    void startWithTwo();
    // The product ids of a category of the stored display, in stored order.
    QList<int> storedProducts(int categoryId) const
    {
        // Reads the file and not the editor, which tells a saved change from one that is merely
        // shown. The first json_each() expands the categories, the second the beverages of the one
        // with the wanted id. b.key is the array index, so sorting by it gives the stored order.
        // An empty position comes back as -1.
        QList<int> ids;
        for (QString const &row :
            m_fixture->query(QStringLiteral("SELECT json_extract(b.value, '$.id') FROM Configuration, "
                                            "json_each(categories_displayed, '$.categories') AS c, "
                                            "json_each(c.value, '$.beverages') AS b WHERE id_configuration = %1 AND "
                                            "json_extract(c.value, '$.id') = %2 ORDER BY b.key")
                                 .arg(FirstId)
                                 .arg(categoryId)))
            ids.append(row.toInt());
        return ids;
    }
    // Every shown item, the placeholder included, has to be a Product, since the result of the
    // cast is used unchecked. The placeholder contributes the id -1.
    QList<int> shownIds() const
    {
        QList<int> ids;
        for (QObject *item : shownItems())
            ids.append(qobject_cast<Product *>(item)->dbId());
        return ids;
    }

    std::unique_ptr<EditorCatalogueFixture> m_fixture;
    // The test function whose group is open; empty means that the next init() has to open one.
    QString m_openedFor;
};

void TestBeveragesEditorCategoryProducts::initTestCase()
{
    m_fixture = std::make_unique<EditorCatalogueFixture>();
    QVERIFY(m_fixture->isReady());
}

void TestBeveragesEditorCategoryProducts::init()
{
    // The rows of a table share one opened group: each starts from the model it sets up itself.
    QString const function = QString::fromLatin1(QTest::currentTestFunction());
    if (function == m_openedFor && editor())
        return;
    // Cleared before open() and set only after it succeeded, so the next row does not take a
    // failed opening for an open group.
    m_openedFor.clear();
    QVERIFY(m_fixture->open(QStringLiteral("CategoryProducts"), productsGroup()));
    m_openedFor = function;
}

// A failed row can stop halfway and leave an edited model, a selection or a write trigger behind.
// Closing the group makes init() open it again, so the next row does not inherit that state.
void TestBeveragesEditorCategoryProducts::cleanup()
{
    if (QTest::currentTestFailed()) {
        m_fixture->close();
        m_openedFor.clear();
    }
}

void TestBeveragesEditorCategoryProducts::cleanupTestCase() { m_fixture.reset(); }

// The loop ends because each hideBeverage(0) takes one row out; source rows 0 and 1 are then
// appended with target -1. A QCOMPARE that fails here returns from this helper alone: the failure
// is recorded, but the calling test goes on.
void TestBeveragesEditorCategoryProducts::startWithTwo()
{
    while (shown()->rowCount() > 0)
        editor()->hideBeverage(0);
    editor()->displayBeverage(0, -1, Category::BeverageType);
    editor()->displayBeverage(1, -1, Category::BeverageType);
    QCOMPARE(shown()->rowCount(), 2);
}

void TestBeveragesEditorCategoryProducts::displayBeverage_data()
{
    // Two items are in the model at the start, so position 2 is its end. Target -1 appends, 9 is
    // brought back to 2, and -4 becomes 0, so -1 is not treated like other negative targets. A
    // source row the list does not have, such as 99 or -1, places the placeholder.
    QTest::addColumn<int>("categoryType");
    QTest::addColumn<int>("sourceRow");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("placeholder");
    QTest::newRow("beverage at the end") << int(Category::BeverageType) << 1 << -1 << 2 << false;
    QTest::newRow("beverage first") << int(Category::BeverageType) << 2 << 0 << 0 << false;
    QTest::newRow("between the two") << int(Category::AnyType) << 3 << 1 << 1 << false;
    QTest::newRow("beyond the end") << int(Category::BeverageType) << 0 << 9 << 2 << false;
    QTest::newRow("below zero") << int(Category::RootType) << 0 << -4 << 0 << false;
    QTest::newRow("missing source row") << int(Category::BeverageType) << 99 << -1 << 2 << true;
    QTest::newRow("negative source row") << int(Category::BeverageType) << -1 << 0 << 0 << true;
    QTest::newRow("cold products") << int(Category::ColdProductType) << 0 << -1 << 2 << false;
    QTest::newRow("coffee to go") << int(Category::CoffeeToGoType) << 1 << 1 << 1 << false;
    QTest::newRow("promotions") << int(Category::PromotionType) << 1 << 0 << 0 << false;
    QTest::newRow("promotion row beyond the list") << int(Category::PromotionType) << 2 << -1 << 2 << true;
}

void TestBeveragesEditorCategoryProducts::displayBeverage()
{
    QFETCH(int, categoryType);
    QFETCH(int, sourceRow);
    QFETCH(int, target);
    QFETCH(int, position);
    QFETCH(bool, placeholder);
    startWithTwo();
    QList<QObject *> before = shownItems();

    // The list the page shows for the category type, read as the page reads it.
    ListModel *source = nullptr;
    // The expected item is resolved before the call, by the same mapping from type to list that
    // the call has to use. Types without a case of their own here, such as AnyType and RootType,
    // take availableForDisplay().
    switch (categoryType) {
    case Category::ColdProductType:
        source = editor()->snackAndPromotions();
        break;
    case Category::CoffeeToGoType:
        source = editor()->coffeeToGoProductAndPromotions();
        break;
    case Category::PromotionType:
        source = editor()->promotions();
        break;
    default:
        source = editor()->availableForDisplay();
        break;
    }
    QObject *expected = placeholder ? editor()->placeholderBeverage() : source->at(sourceRow);
    QVERIFY(expected);
    auto *product = qobject_cast<Product *>(expected);
    // Cleared so that the check after the call proves displayBeverage() set the flag. A product
    // placed by startWithTwo(), or the placeholder used in an earlier row, could still carry it.
    product->setIsDisplayed(false);

    QSignalSpy edited(editor(), &BeveragesEditor::isDisplayNotEditedChanged);
    QSignalSpy proxies(shown(), &ListModel::invalidateProxies);
    editor()->displayBeverage(sourceRow, target, categoryType);
    before.insert(position, expected);
    QCOMPARE(shownItems(), before);
    QVERIFY(product->isDisplayed());
    QCOMPARE(edited.count(), 1);
    QCOMPARE(proxies.count(), 1);
    // The work lists do not own what they show.
    QVERIFY(!shown()->ownsItems);
}

void TestBeveragesEditorCategoryProducts::hideBeverage()
{
    startWithTwo();
    auto *first = qobject_cast<Product *>(shown()->at(0));
    auto *second = qobject_cast<Product *>(shown()->at(1));
    QVERIFY(first->isDisplayed());
    QSignalSpy edited(editor(), &BeveragesEditor::isDisplayNotEditedChanged);
    editor()->hideBeverage(0);
    QCOMPARE(shownItems(), QList<QObject *> { second });
    QVERIFY(!first->isDisplayed());
    QVERIFY(second->isDisplayed());
    QCOMPARE(edited.count(), 1);
    // Still a product of its family.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The deferred deletions were carried out just before this, so an item that hideBeverage() had
    // scheduled with deleteLater() would be gone by now. Hiding may only take a product out of the
    // model, not destroy it.
    QVERIFY(editor()->availableForDisplay()->contains(first));

    // A position outside the model removes nothing.
    editor()->hideBeverage(5);
    editor()->hideBeverage(-1);
    QCOMPARE(shownItems(), QList<QObject *> { second });
    QVERIFY(second->isDisplayed());
}

void TestBeveragesEditorCategoryProducts::moveDisplayedBeverage_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<int>("notices");
    // The order lists old positions in their new sequence: the item from 0 is taken out and put
    // back at index 2, which gives 1, 2, 0.
    QTest::newRow("first to last") << 0 << 2 << QList<int> { 1, 2, 0 } << 1;
    QTest::newRow("last to first") << 2 << 0 << QList<int> { 2, 0, 1 } << 1;
    QTest::newRow("equal") << 2 << 2 << QList<int> { 0, 1, 2 } << 0;
    QTest::newRow("from minus one") << -1 << 0 << QList<int> { 0, 1, 2 } << 0;
    QTest::newRow("to minus one") << 1 << -1 << QList<int> { 0, 1, 2 } << 0;
    // A target past the end moves nothing but is still announced once, whereas negative or equal
    // positions give no notice.
    QTest::newRow("outside the model") << 0 << 7 << QList<int> { 0, 1, 2 } << 1;
}

void TestBeveragesEditorCategoryProducts::moveDisplayedBeverage()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<int>, order);
    QFETCH(int, notices);
    startWithTwo();
    editor()->displayBeverage(2, -1, Category::BeverageType);
    QList<QObject *> const before = shownItems();
    QSignalSpy edited(editor(), &BeveragesEditor::isDisplayNotEditedChanged);
    editor()->moveDisplayedBeverage(from, to);
    QList<QObject *> expected;
    for (int index : order)
        expected.append(before.at(index));
    QCOMPARE(shownItems(), expected);
    QCOMPARE(edited.count(), notices);
}

void TestBeveragesEditorCategoryProducts::saveIntoCategory()
{
    startWithTwo();
    editor()->displayBeverage(99, 1, Category::BeverageType);
    QList<int> expected;
    for (QObject *item : shownItems())
        expected.append(qobject_cast<Product *>(item)->dbId());
    QCOMPARE(expected.at(1), -1);

    Category category;
    // This id must be gone after the save, which replaces the product list of the category and
    // does not add to it.
    category.addProductId(424242);
    QVERIFY(editor()->saveBeveragesDisplay(&category));
    QCOMPARE(category.productsId(), expected);
    QVERIFY(editor()->saveBeveragesDisplay(nullptr));
    QVERIFY(editor()->saveBeveragesDisplay());
}

void TestBeveragesEditorCategoryProducts::saveIntoSelectedCategory()
{
    QVERIFY(!editor()->displayedCategoriesList().isEmpty());
    Category *category = editor()->displayedCategoriesList().first();
    // Kept as a number because saving reloads the categories; after the save the test goes through
    // selectedCategory() and no longer uses this pointer.
    int const categoryId = category->dbId();
    QVERIFY(editor()->selectBeverageCategory(category));
    QCOMPARE(shownIds(), category->productsId());
    QVERIFY(shown()->rowCount() >= 2);

    // Reordered, one more product and an empty position: stored in the model's order.
    editor()->moveDisplayedBeverage(0, shown()->rowCount() - 1);
    // With two stored products a and b the steps give b, a, then x, b, a, then x, -1, b, a. At
    // least two rows are needed, because moving a single row onto itself would change nothing.
    editor()->displayBeverage(0, 0, Category::BeverageType);
    editor()->displayBeverage(99, 1, Category::BeverageType);
    QList<int> const expected = shownIds();
    QCOMPARE(expected.at(1), -1);
    QVERIFY(editor()->areBeveragesModifiedInSelectedCategory(editor()->selectedCategory()));
    QVERIFY(editor()->saveBeveragesDisplay(editor()->selectedCategory()));
    QCOMPARE(storedProducts(categoryId), expected);
    // The selection follows the reloaded category, whose products are the model's.
    QVERIFY(editor()->selectedCategory());
    QCOMPARE(editor()->selectedCategory()->dbId(), categoryId);
    QCOMPARE(editor()->selectedCategory()->productsId(), expected);
    QCOMPARE(shownIds(), expected);
    QVERIFY(!editor()->areBeveragesModifiedInSelectedCategory(editor()->selectedCategory()));
    QVERIFY(editor()->isDisplayNotEdited());
}

void TestBeveragesEditorCategoryProducts::discardSelectedCategory()
{
    Category *category = editor()->displayedCategoriesList().first();
    int const categoryId = category->dbId();
    // Read from the file before any edit, so it is the reference that the discard has to restore
    // in both the category and the model.
    QList<int> const stored = storedProducts(categoryId);
    int const rows = category->rows();
    int const columns = category->columns();
    QVERIFY(editor()->selectBeverageCategory(category));
    editor()->hideBeverage(0);
    editor()->displayBeverage(1, -1, Category::BeverageType);
    // Three kinds of change are now pending, a product removed, one added and a larger grid, and a
    // single discard has to undo them together.
    editor()->setBeveragesLayout(rows + 2, columns + 3);
    QVERIFY(!editor()->isDisplayNotEdited());

    QVERIFY(editor()->discardBeveragesDisplay(editor()->selectedCategory()));
    Category *selected = editor()->selectedCategory();
    QCOMPARE(selected->dbId(), categoryId);
    QCOMPARE(selected->rows(), rows);
    QCOMPARE(selected->columns(), columns);
    QCOMPARE(selected->productsId(), stored);
    QCOMPARE(shownIds(), stored);
    QVERIFY(editor()->isDisplayNotEdited());
}

// A refused save leaves the category with its stored products: the page stays modified, and one discard shows the
// stored layout again.
void TestBeveragesEditorCategoryProducts::refusedThenDiscarded()
{
    Category *category = editor()->displayedCategoriesList().first();
    int const categoryId = category->dbId();
    QList<int> const stored = storedProducts(categoryId);
    QVERIFY(editor()->selectBeverageCategory(category));
    QCOMPARE(shownIds(), stored);
    editor()->hideBeverage(0);
    editor()->displayBeverage(1, -1, Category::BeverageType);
    QList<int> const edited = shownIds();
    QVERIFY(edited != stored);

    // From here each UPDATE of Configuration fails, so the save is refused. The trigger has to be
    // dropped again before the last save of this test, which must write to the same table.
    QVERIFY(m_fixture->failWrites(QStringLiteral("Configuration"), QStringLiteral("UPDATE")));
    QVERIFY(!editor()->saveBeveragesDisplay(editor()->selectedCategory()));
    QVERIFY(m_fixture->dropTrigger(QStringLiteral("Configuration"), QStringLiteral("UPDATE")));
    QCOMPARE(storedProducts(categoryId), stored);
    // A refused save does not replace the selected object: it keeps its stored products while the
    // model keeps the edits. That difference is what leaves the page modified.
    QCOMPARE(editor()->selectedCategory(), category);
    QCOMPARE(category->productsId(), stored);
    QCOMPARE(shownIds(), edited);
    QVERIFY(!editor()->isDisplayNotEdited());

    QVERIFY(editor()->discardBeveragesDisplay(editor()->selectedCategory()));
    QCOMPARE(editor()->selectedCategory()->productsId(), stored);
    QCOMPARE(shownIds(), stored);
    QVERIFY(editor()->isDisplayNotEdited());
    // The next save stores the stored layout again.
    QVERIFY(editor()->saveBeveragesDisplay(editor()->selectedCategory()));
    QCOMPARE(storedProducts(categoryId), stored);
}

// The products arranged for the default category (the page's layout while categories are off) are a change too.
void TestBeveragesEditorCategoryProducts::modifiedInDefaultCategory()
{
    Category *category = editor()->defaultBeverageCategory();
    QVERIFY(category);
    QVERIFY(editor()->selectBeverageCategory(category));
    QVERIFY(editor()->isDisplayNotEdited());
    // Source row -1 appends the placeholder, and hiding the last row takes it out again. The page
    // must then count as unedited, so the state has to come from comparing the contents and not
    // from a flag that the first edit sets for good.
    editor()->displayBeverage(-1, -1, Category::BeverageType);
    QVERIFY(!editor()->isDisplayNotEdited());
    editor()->hideBeverage(shown()->rowCount() - 1);
    QVERIFY(editor()->isDisplayNotEdited());
}

void TestBeveragesEditorCategoryProducts::discardFromStoredDisplay()
{
    // The first entry of the stored display, edited in memory.
    QStringList const entry
        = m_fixture->query(QStringLiteral("SELECT json_extract(categories_displayed, '$.categories[0].id'), "
                                          "json_extract(categories_displayed, '$.categories[0].rows'), "
                                          "json_extract(categories_displayed, '$.categories[0].columns'), "
                                          "(SELECT group_concat(json_extract(value, '$.id')) FROM "
                                          "json_each(json_extract(categories_displayed, '$.categories[0].beverages'))) "
                                          "FROM Configuration WHERE id_configuration = %1")
                               .arg(FirstId));
    // The row arrives as one text with its columns joined by a vertical bar: id, rows, columns and
    // the product ids separated by commas. The size check catches a missing or incomplete row
    // before the parts are read by index.
    QStringList const stored = entry.value(0).split(QLatin1Char('|'));
    QCOMPARE(stored.size(), 4);
    Category category;
    // The id is all that ties this local object to the stored entry. The 9 by 8 grid and the
    // product 424242 are edits that the discard has to replace with the stored values.
    category.setDbId(stored.at(0).toInt());
    category.setRows(9);
    category.setColumns(8);
    category.addProductId(424242);

    QSignalSpy edited(editor(), &BeveragesEditor::isDisplayNotEditedChanged);
    QVERIFY(editor()->discardBeveragesDisplay(&category));
    QVERIFY(edited.count() >= 1);
    QCOMPARE(category.rows(), stored.at(1).toInt());
    QCOMPARE(category.columns(), stored.at(2).toInt());
    QStringList ids;
    for (int id : category.productsId())
        ids.append(QString::number(id));
    QCOMPARE(ids.join(QLatin1Char(',')), stored.at(3));

    // A category the display does not hold is left as it is.
    Category unknown;
    unknown.setDbId(424242);
    unknown.setRows(9);
    // An id that the display does not hold and a null category both count as success with nothing
    // to do.
    QVERIFY(editor()->discardBeveragesDisplay(&unknown));
    QCOMPARE(unknown.rows(), 9);
    QVERIFY(editor()->discardBeveragesDisplay(nullptr));
}

void TestBeveragesEditorCategoryProducts::gridOfSelectedCategory()
{
    QVERIFY(editor()->selectBeverageCategory(nullptr));
    QSignalSpy edited(editor(), &BeveragesEditor::isDisplayNotEditedChanged);
    editor()->setBeveragesLayout(4, 4);
    QCOMPARE(edited.count(), 0);

    Category category;
    category.setRows(2);
    category.setColumns(5);
    QVERIFY(editor()->selectBeverageCategory(&category));
    // Drops whatever the selection itself announced, so the count below belongs to the layout
    // call.
    edited.clear();
    editor()->setBeveragesLayout(3, 4);
    QCOMPARE(category.rows(), 3);
    QCOMPARE(category.columns(), 4);
    QCOMPARE(edited.count(), 1);
    // The selected category lives on the stack of this function, so the selection is cleared
    // before the object goes out of scope.
    QVERIFY(editor()->selectBeverageCategory(nullptr));
}

void TestBeveragesEditorCategoryProducts::layoutsWithoutGuiManager()
{
    // Without a GUI manager nothing is offered, and a category keeps its grid.
    Category category;
    category.setRows(7);
    category.setColumns(7);
    QVERIFY(editor()->productsLayouts(&category).isEmpty());
    QVERIFY(editor()->productsLayouts(nullptr).isEmpty());
    editor()->updateLayout4Category(&category);
    QCOMPARE(category.rows(), 7);
    QCOMPARE(category.columns(), 7);
}

void TestBeveragesEditorCategoryProducts::modifiedInCategory_data()
{
    // The order picks which of the two shown products the category holds, so the model stays fixed
    // while the category varies. In the last row { 0, 1, 1 } gives three ids against two shown
    // items: a repeated id counts as a further position.
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<bool>("modified");
    QTest::newRow("same products, same order") << QList<int> { 0, 1 } << false;
    QTest::newRow("same products, other order") << QList<int> { 1, 0 } << true;
    QTest::newRow("one less") << QList<int> { 0 } << true;
    QTest::newRow("one more") << QList<int> { 0, 1, 1 } << true;
}

void TestBeveragesEditorCategoryProducts::modifiedInCategory()
{
    QFETCH(QList<int>, order);
    QFETCH(bool, modified);
    startWithTwo();
    QList<int> const ids { qobject_cast<Product *>(shown()->at(0))->dbId(),
        qobject_cast<Product *>(shown()->at(1))->dbId() };
    Category category;
    for (int index : order)
        category.addProductId(ids.at(index));
    QCOMPARE(editor()->areBeveragesModifiedInSelectedCategory(&category), modified);
    QVERIFY(!editor()->areBeveragesModifiedInSelectedCategory(nullptr));

    // A placeholder stands for -1.
    editor()->displayBeverage(99, -1, Category::BeverageType);
    // The ids of the table row are removed first, so the category holds exactly the shown
    // sequence: both products and then -1 for the placeholder at the end.
    category.clearIds();
    category.addProductId(ids.at(0));
    category.addProductId(ids.at(1));
    category.addProductId(-1);
    QVERIFY(!editor()->areBeveragesModifiedInSelectedCategory(&category));
}

QTEST_MAIN(TestBeveragesEditorCategoryProducts)
#include "tst_beverageseditorcategoryproducts.moc"
