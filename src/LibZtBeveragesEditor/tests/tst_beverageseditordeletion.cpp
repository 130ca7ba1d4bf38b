/*
 * Checks that deleting products through BeveragesEditor keeps the stored group, the list models,
 * the categories and the selection in step. Before each test row a group with known links between
 * its products is opened, then a test selects an item, deletes it and compares counts taken before
 * and after in the file and in memory. Failures are provoked by triggers written into the file;
 * most such tests then drop the trigger and repeat the deletion with the selection left from the
 * first attempt. Helpers of the test class read the file by SQL, so the editor's own view is not
 * its only witness.
 */
#include "EditorCatalogueFixture.h"
#include "LogCatcher.h"
#include "RawFile.h"
#include "TestDatabase.h"

#include "BeveragesEditor.h"

#include "LogLevel.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "datamodels/ListModel.h"
#include "product/AbstractUpsellingItem.h"
#include "product/Beverage.h"
#include "product/CTGUpsellingItem.h"
#include "product/CanisterProduct.h"
#include "product/CanisterProductManager.h"
#include "product/Category.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Promotion.h"
#include "product/SpecialProduct.h"
#include "quickselection/QuickSelectionManager.h"
#include "recipes/Canister.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

namespace tst_beverageseditordeletion {

// The n-th stored product of a kind, in id order.
QString nthOfKind(int kind, int n)
{
    // The brackets make this a scalar subquery that fits inside an UPDATE as well as after SELECT.
    // n counts from 0: nthOfKind(4, 1) is the second product of type 4 by id. With too few
    // products it yields NULL.
    return QStringLiteral("(SELECT id_product FROM Product WHERE type = %1 ORDER BY id_product LIMIT 1 OFFSET %2)")
        .arg(kind)
        .arg(n);
}

// Two products of every kind. The first beverage is the first product of the first promotion and the second
// product of the second one, whose first product is the second beverage; the second upselling item offers the
// second coffee-to-go product.
ConfigurationGroupFixture deletionGroup()
{
    ConfigurationGroupFixture group;
    // Many expectations rest on there being two products of a kind; with fewer, every
    // nthOfKind(kind, 1) would find nothing.
    group.products = 12;
    group.recipes = 3;
    // Pumps with real ids and canisters of the powder group on the first one.
    group.statements = EditorCatalogueFixture::canistersOnFirstPump();
    // Appended, so the canister statements stay in the list. json_set changes only the named paths
    // and leaves the rest of the data as it was. After the first statement the second promotion
    // names both beverages, so deleting the first beverage or the second one reaches it. The
    // second statement ties one upselling item to one coffee-to-go product.
    group.statements += QStringList {
        QStringLiteral("UPDATE Product SET data = json_set(data, '$.promotion.first_product_id', %1, "
                       "'$.promotion.first_product_type', 1, '$.promotion.second_product_id', %2, "
                       "'$.promotion.second_product_type', 1) WHERE id_product = %3")
            .arg(nthOfKind(1, 1), nthOfKind(1, 0), nthOfKind(4, 1)),
        QStringLiteral("UPDATE Product SET data = json_set(data, '$.upselling.type', 0, '$.upselling.productID', %1) "
                       "WHERE id_product = %2")
            .arg(nthOfKind(5, 1), nthOfKind(6, 1)),
    };
    return group;
}

} // namespace tst_beverageseditordeletion

using namespace tst_beverageseditordeletion;

// Each test changes the stored group, so none may rely on what another left behind. The helpers
// are const and ask the fixture anew on each call, because the editor belongs to the group that is
// currently open.
class TestBeveragesEditorDeletion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls init() and cleanup() around each data row as well as around each plain test,
    // so the rows of one table do not share a group.
    void init();
    void cleanup();
    void cleanupTestCase();

    // Qt Test pairs a slot ending in _data with the test of the same name by that name alone;
    // renaming one without the other leaves the test without its rows.
    void dependentPromotions_data();
    void dependentPromotions();
    void cascadeNeedsConfirmation();
    void productNeverStored();
    void refusals();
    void failedDeletionChangesNothing_data();
    void failedDeletionChangesNothing();
    void upsellingAndCodesLimit();
    void coffeeToGoNamedByUpselling();
    void canisterProductByIdentity();
    void canisterProductAtomically_data();
    void canisterProductAtomically();

private:
    BeveragesEditor *editor() const { return m_fixture->editor(); }
    // Here count() serves to read one number, the id itself, rather than a number of rows. Read it
    // before a deletion: afterwards the same n may point at another product.
    int storedId(int kind, int n) const
    {
        return m_fixture->count(QStringLiteral("SELECT %1").arg(nthOfKind(kind, n)));
    }
    // Counts products of every kind, so a cascade shows as one difference: a beverage that takes
    // two promotions along lowers it by 3.
    int products() const { return m_fixture->count(QStringLiteral("SELECT COUNT(*) FROM Product")); }
    // SQLite reports one row for each row whose declared foreign key has no target, so an empty
    // list means that no such link dangles. References kept inside JSON data are not covered and
    // need queries of their own.
    QStringList foreignKeyFaults() const { return m_fixture->query(QStringLiteral("PRAGMA foreign_key_check")); }
    // Rows of another type are passed over, and a missing id gives null. The first match wins, so
    // this cannot tell apart products that share an id, as those not yet stored do; compare
    // pointers or rows for them.
    template <typename T> T *withId(ListModel *model, int id) const
    {
        for (int row = 0; row < model->rowCount(); ++row) {
            auto *item = qobject_cast<T *>(model->at(row));
            if (item && item->dbId() == id)
                return item;
        }
        return nullptr;
    }
    // For lists whose rows are all products, since the result of the cast is used unchecked.
    QList<int> ids(ListModel *model) const
    {
        QList<int> list;
        for (int row = 0; row < model->rowCount(); ++row)
            list.append(qobject_cast<Product *>(model->at(row))->dbId());
        return list;
    }
    // A trigger aborting every event (INSERT, UPDATE or DELETE) on the table, written through a connection of
    // its own.
    // With a condition, only the rows it selects are refused.
    bool failWrites(QString const &table, QString const &event, QString const &condition = QString()) const
    {
        // The trigger is named after table and event, for instance fail_Product_DELETE, so there
        // can be one per pair at a time, whatever its condition. ABORT undoes the refused
        // statement but leaves an open transaction and its earlier statements standing; undoing
        // those is left to the code under test. A condition on DELETE must use OLD, as there is no
        // NEW row.
        return runOnFile(m_fixture->groupFile(),
            { QStringLiteral("CREATE TRIGGER fail_%1_%2 BEFORE %2 ON %1 %3 BEGIN SELECT RAISE(ABORT, 'refused "
                             "by the test'); END")
                    .arg(table, event, condition.isEmpty() ? QString() : QStringLiteral("WHEN ") + condition) })
            .isEmpty();
    }
    // Needs the same table and event as failWrites(); the condition plays no part in the name.
    bool dropTrigger(QString const &table, QString const &event) const
    {
        return runOnFile(m_fixture->groupFile(), { QStringLiteral("DROP TRIGGER fail_%1_%2").arg(table, event) })
            .isEmpty();
    }
    // How many product positions of the stored display name one of the ids.
    int displayedIn(QList<int> const &ids) const
    {
        QStringList texts;
        for (int id : ids)
            texts.append(QString::number(id));
        // Counts positions, not different ids: an id shown in two places counts twice. Ids 7 and 9
        // become IN (7,9). Only the display of the first configuration is read, and -1 may be
        // passed to count empty positions.
        return m_fixture->count(QStringLiteral("SELECT COUNT(*) FROM Configuration, "
                                               "json_each(categories_displayed, '$.categories') AS c, "
                                               "json_each(c.value, '$.beverages') AS b WHERE id_configuration = %1 "
                                               "AND json_extract(b.value, '$.id') IN (%2)")
                                    .arg(ConfigurationGroupFixture::FirstConfigurationId)
                                    .arg(texts.join(QLatin1Char(','))));
    }
    // A canister that holds a stored canister product of the editor.
    Canister *filledCanister() const;

    // Lives from initTestCase() to cleanupTestCase(), while the group inside is opened and closed
    // around each test.
    std::unique_ptr<EditorCatalogueFixture> m_fixture;
};

void TestBeveragesEditorDeletion::initTestCase()
{
    m_fixture = std::make_unique<EditorCatalogueFixture>();
    // A failed check here makes Qt Test skip all the tests, which could not run without the
    // fixture.
    QVERIFY(m_fixture->isReady());
}

// A failure in init() keeps the test body from running, so tests may use the editor without
// checking that the group was opened.
void TestBeveragesEditorDeletion::init() { QVERIFY(m_fixture->open(QStringLiteral("Deletion"), deletionGroup())); }

void TestBeveragesEditorDeletion::cleanup() { m_fixture->close(); }

void TestBeveragesEditorDeletion::cleanupTestCase() { m_fixture.reset(); }

Canister *TestBeveragesEditorDeletion::filledCanister() const
{
    // A canister qualifies only if its product is also in the editor's list, because the caller
    // goes on to select that product there. Negative ids stand for no product and are passed over.
    // Null means that no canister qualifies, and the caller has to check for it.
    for (Canister *canister : editor()->canisterList()) {
        if (canister->productId() >= 0 && withId<CanisterProduct>(editor()->canisterProducts(), canister->productId()))
            return canister;
    }
    return nullptr;
}

void TestBeveragesEditorDeletion::dependentPromotions_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("n");
    // Holds positions among the promotions, not ids: Qt Test runs the _data function before
    // init(), when no group is open to read ids from. The test turns them into ids with
    // storedId(4, position).
    QTest::addColumn<QList<int>>("promotions");
    QTest::newRow("beverage first and second product") << int(Product::BeverageType) << 1 << 0 << QList<int> { 0, 1 };
    QTest::newRow("beverage first product of one") << int(Product::BeverageType) << 1 << 1 << QList<int> { 1 };
    // deletionGroup() sets no special product, so this row and the next rest on the links the
    // fixture itself gives the promotions.
    QTest::newRow("special named by both") << int(Product::SpecialType) << 3 << 0 << QList<int> { 0, 1 };
    // The result is empty here just as it is with nothing selected; only the logged error tells
    // the two cases apart.
    QTest::newRow("special named by none") << int(Product::SpecialType) << 3 << 1 << QList<int> {};
}

void TestBeveragesEditorDeletion::dependentPromotions()
{
    QFETCH(int, type);
    QFETCH(int, kind);
    QFETCH(int, n);
    QFETCH(QList<int>, promotions);

    {
        // Nothing selected of the kind: no ids, and the error names the kind.
        LogCatcher log;
        // Has to come before selectProduct() below, as it depends on init() leaving nothing of
        // this kind selected.
        QVERIFY(editor()->dependentPromotionIds(Product::ProductType(type)).isEmpty());
        QVERIFY(log.contains(QStringLiteral("QStringList BeveragesEditor::dependentPromotionIds(Product::ProductType) "
                                            "const Selected product not found for given type:  %1")
                                 .arg(type),
            LogLevel::Error));
    }

    auto *product = withId<Product>(editor()->listModelByType(type), storedId(kind, n));
    QVERIFY(product);
    QVERIFY(editor()->selectProduct(product));
    QStringList expected;
    for (int promotion : promotions)
        expected.append(QString::number(storedId(4, promotion)));
    QStringList found = editor()->dependentPromotionIds(Product::ProductType(type));
    // Both lists are sorted as text, so the order of the result does not matter. \"10\" comes
    // before \"9\", but it does so in both lists.
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    QCOMPARE(found, expected);
}

void TestBeveragesEditorDeletion::cascadeNeedsConfirmation()
{
    int const beverageId = storedId(1, 0);
    QList<int> const promotionIds { storedId(4, 0), storedId(4, 1) };
    auto *beverage = withId<Beverage>(editor()->beverages(), beverageId);
    QVERIFY(editor()->selectBeverage(beverage));
    int const stored = products();
    int const beverages = editor()->beverages()->rowCount();
    int const promotions = editor()->promotions()->rowCount();

    {
        LogCatcher log;
        // With the second argument left out the cascade counts as not confirmed, and both
        // promotions name this beverage, so the call has to refuse.
        QVERIFY(!editor()->deleteSelectedProduct(Product::BeverageType));
        QVERIFY(log.contains(
            QStringLiteral("Product removal will corrupt Promotion. Cascade deletion not confirmed"), LogLevel::Error));
        QVERIFY(log.contains(QStringLiteral("bool BeveragesEditor::deleteSelectedProduct(Product::ProductType, bool) "
                                            "failed to delete \"%1\"")
                                 .arg(beverage->name()),
            LogLevel::Warning));
    }
    QCOMPARE(products(), stored);
    QCOMPARE(editor()->beverages()->rowCount(), beverages);
    QCOMPARE(editor()->promotions()->rowCount(), promotions);
    // The selection must outlive the refusal, since the confirmed call below works on it without
    // selecting again.
    QCOMPARE(editor()->selectedBeverage(), beverage);

    // Confirmed: the beverage and both promotions leave the file, the lists and the categories.
    QList<int> const gone = promotionIds + QList<int> { beverageId };
    // Proves that the products are on display beforehand; otherwise the zeros expected after the
    // deletion would say nothing.
    QVERIFY(displayedIn({ beverageId }) > 0);
    QVERIFY(displayedIn(promotionIds) > 0);
    QVERIFY(editor()->beverageAndPromotions()->contains(beverage));
    QVERIFY(editor()->deleteSelectedProduct(Product::BeverageType, true));
    // One beverage and two promotions: 12 stored products would become 9.
    QCOMPARE(products(), stored - 3);
    for (int id : promotionIds + QList<int> { beverageId })
        QCOMPARE(m_fixture->count(QStringLiteral("SELECT COUNT(*) FROM Product WHERE id_product = %1").arg(id)), 0);
    QCOMPARE(foreignKeyFaults(), QStringList());
    QCOMPARE(editor()->beverages()->rowCount(), beverages - 1);
    QVERIFY(!ids(editor()->beverages()).contains(beverageId));
    QCOMPARE(editor()->promotions()->rowCount(), promotions - 2);
    for (int id : promotionIds)
        QVERIFY(!ids(editor()->promotions()).contains(id));
    QVERIFY(!editor()->selectedBeverage());
    QCOMPARE(displayedIn({ beverageId }), 0);
    QCOMPARE(displayedIn(promotionIds), 0);
    // The default category is fetched separately and may be null, so it is added only when there
    // is one. The check for an empty list keeps the loop below from passing without looking at
    // anything.
    QList<Category *> categories = editor()->categoriesList();
    if (editor()->defaultBeverageCategory())
        categories.append(editor()->defaultBeverageCategory());
    QVERIFY(!categories.isEmpty());
    for (Category const *category : qAsConst(categories)) {
        for (int id : gone)
            QVERIFY(!category->productsId().contains(id));
    }
    // No work list keeps the released product.
    QVERIFY(!editor()->productsForCategory()->contains(beverage));
    // Runs the pending deleteLater() calls now, because the test does not return to an event loop.
    // The combined list is counted only afterwards, so that a row lost or left over through the
    // destruction shows up too. From 2 beverages and 2 promotions, 1 + 0 = 1 row remains.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(editor()->beverageAndPromotions()->rowCount(), beverages - 1 + promotions - 2);
}

void TestBeveragesEditorDeletion::productNeverStored()
{
    // Two empty positions (-1) in a stored category: a never-stored product shares that id and clears neither.
    QVERIFY(!editor()->categoriesList().isEmpty());
    Category *holder = editor()->categoriesList().first();
    // The category is found again by its id in each check, so the test does not depend on this
    // object outliving the save or the deletion.
    int const holderId = holder->dbId();
    holder->addProductId(-1);
    holder->addProductId(-1);
    QVERIFY(editor()->saveCategoriesDisplay());
    // Returns -1 when the category itself is gone, which cannot be mistaken for a category with 0
    // empty positions.
    auto emptyPositions = [this, holderId] {
        for (Category const *category : editor()->categoriesList()) {
            if (category->dbId() == holderId)
                return int(category->productsId().count(-1));
        }
        return -1;
    };
    QCOMPARE(emptyPositions(), 2);
    // Other categories may have empty positions of their own, so the count is at least 2 and is
    // kept as the value to compare with later.
    int const storedEmpty = displayedIn({ -1 });
    QVERIFY(storedEmpty >= 2);

    int const stored = products();
    QVERIFY(editor()->addNewSpecialProduct());
    QVERIFY(editor()->addNewSpecialProduct());
    // New products enter at the top: row 0 holds the one added last, row 1 the one added before
    // it. Selecting row 1 makes a search by id alone fail the test, as it would stop at row 0.
    auto *newest = qobject_cast<SpecialProduct *>(editor()->specialproducts()->at(0));
    auto *fresh = qobject_cast<SpecialProduct *>(editor()->specialproducts()->at(1));
    QCOMPARE(fresh->dbId(), newest->dbId());
    QVERIFY(editor()->selectSpecialProduct(fresh));
    QSignalSpy categories(editor(), &BeveragesEditor::categoriesChanged);
    QVERIFY(editor()->deleteSelectedProduct(Product::SpecialType));
    // The signal is expected even though no stored product goes; more than one emission is
    // accepted.
    QVERIFY(categories.count() >= 1);
    // Neither adding the two products nor deleting one of them may touch the Product table.
    QCOMPARE(products(), stored);
    // The selected one goes, not the first row of the same id.
    QVERIFY(!editor()->specialproducts()->contains(fresh));
    QCOMPARE(editor()->specialproducts()->at(0), newest);
    QVERIFY(!editor()->selectedSpecialProduct());
    // Clearing positions by the id of the deleted product would have taken both of these, since
    // that id is -1 as well.
    QCOMPARE(emptyPositions(), 2);
    QCOMPARE(displayedIn({ -1 }), storedEmpty);

    // A stored promotion named by nothing goes without confirmation, and its selection is cleared.
    auto *promotion = withId<Promotion>(editor()->promotions(), storedId(4, 0));
    QVERIFY(editor()->selectPromotion(promotion));
    QVERIFY(editor()->deleteSelectedProduct(Product::PromotionType));
    QCOMPARE(products(), stored - 1);
    QVERIFY(!editor()->selectedPromotion());
    QCOMPARE(foreignKeyFaults(), QStringList());
}

void TestBeveragesEditorDeletion::refusals()
{
    int const stored = products();
    int const specials = editor()->specialproducts()->rowCount();
    {
        LogCatcher log;
        // Confirmed on purpose, so the refusal can only come from the missing selection and not
        // from the cascade question.
        QVERIFY(!editor()->deleteSelectedProduct(Product::SpecialType, true));
        QVERIFY(log.contains(QStringLiteral("can't delete a NULL Product"), LogLevel::Warning));
        QVERIFY(!editor()->deleteSelectedProduct(Product::AnyType, true));
    }
    {
        LogCatcher log;
        QVERIFY(!editor()->deleteProduct(-1, Product::SpecialType, true));
        // The row count is the first index past the end: with 2 rows, 0 and 1 are valid and 2 is
        // refused.
        QVERIFY(!editor()->deleteProduct(specials, Product::SpecialType, true));
        QVERIFY(log.contains(QStringLiteral("bool BeveragesEditor::deleteProduct(int, Product::ProductType, bool) "
                                            "index '-1' out of range. Must be >=0 AND <%1")
                                 .arg(specials),
            LogLevel::Warning));
        // One arg() fills both places, as the refused index equals the limit; with 2 rows the text
        // ends in \"index '2' out of range. Must be >=0 AND <2\".
        QVERIFY(log.contains(
            QStringLiteral("index '%1' out of range. Must be >=0 AND <%1").arg(specials), LogLevel::Warning));
    }
    {
        // A selection that no row carries.
        SpecialProduct stranger;
        stranger.setName(QStringLiteral("Stranger cup"));
        stranger.setDbId(424242);
        QVERIFY(editor()->selectSpecialProduct(&stranger));
        LogCatcher log;
        QVERIFY(!editor()->deleteSelectedProduct(Product::SpecialType, true));
        QVERIFY(log.contains(
            QStringLiteral("failed to delete \"Stranger cup\" (NOT FOUND in products list)"), LogLevel::Warning));
        // Ends the selection before the local product goes out of scope, so that the editor is not
        // left with an object that no longer exists.
        QVERIFY(editor()->selectSpecialProduct(static_cast<SpecialProduct *>(nullptr)));
    }
    {
        // The file refuses the removal: nothing changes, in the file or the lists.
        QVERIFY(failWrites(QStringLiteral("Product"), QStringLiteral("DELETE")));
        auto *special = withId<SpecialProduct>(editor()->specialproducts(), storedId(3, 0));
        QVERIFY(editor()->selectSpecialProduct(special));
        int const promotions = editor()->promotions()->rowCount();
        LogCatcher log;
        QVERIFY(!editor()->deleteSelectedProduct(Product::SpecialType, true));
        QVERIFY(
            log.contains(QStringLiteral("Failed to delete '%1' from the database. Aborting...").arg(special->name()),
                LogLevel::Warning));
        QCOMPARE(products(), stored);
        QCOMPARE(editor()->specialproducts()->rowCount(), specials);
        QCOMPARE(editor()->promotions()->rowCount(), promotions);
        QCOMPARE(editor()->selectedSpecialProduct(), special);
        QVERIFY(dropTrigger(QStringLiteral("Product"), QStringLiteral("DELETE")));
    }
    // No canister product has been selected in this test, so there is nothing to delete.
    QVERIFY(!editor()->deleteSelectedCanisterProduct());
}

void TestBeveragesEditorDeletion::failedDeletionChangesNothing_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("event");
    // The two rows break the deletion at different writes, the product rows and the saved display.
    // Whichever the editor does first, one row makes it undo work that had already succeeded.
    QTest::newRow("product removal refused") << QStringLiteral("Product") << QStringLiteral("DELETE");
    QTest::newRow("display save refused") << QStringLiteral("Configuration") << QStringLiteral("UPDATE");
}

void TestBeveragesEditorDeletion::failedDeletionChangesNothing()
{
    QFETCH(QString, table);
    QFETCH(QString, event);
    // The second beverage, shown in the display and named by the second promotion.
    int const beverageId = storedId(1, 1);
    int const promotionId = storedId(4, 1);
    auto *beverage = withId<Beverage>(editor()->beverages(), beverageId);
    QVERIFY(beverage);
    QVERIFY(displayedIn({ beverageId }) > 0);
    // The counterpart in memory to displayedIn(): it counts the positions of an id in the editor's
    // categories, the default one included, while displayedIn() reads the stored display.
    auto holding = [this](int id) {
        QList<Category *> categories = editor()->categoriesList();
        if (editor()->defaultBeverageCategory())
            categories.append(editor()->defaultBeverageCategory());
        int count = 0;
        for (Category const *category : qAsConst(categories))
            count += category->productsId().count(id);
        return count;
    };
    int const held = holding(beverageId);
    int const heldPromotion = holding(promotionId);
    // The beverage must take up a position beforehand, or the later comparisons would hold
    // trivially. The promotion's count is only compared, so it may be 0.
    QVERIFY(held > 0);
    int const stored = products();
    int const shown = displayedIn({ beverageId, promotionId });
    int const beverages = editor()->beverages()->rowCount();
    int const promotions = editor()->promotions()->rowCount();
    QVERIFY(editor()->selectBeverage(beverage));

    QVERIFY(failWrites(table, event));
    {
        LogCatcher log;
        // The cascade is confirmed, so only the trigger can be the cause of the refusal.
        QVERIFY(!editor()->deleteSelectedProduct(Product::BeverageType, true));
        QVERIFY(
            log.contains(QStringLiteral("Failed to delete '%1' from the database. Aborting...").arg(beverage->name()),
                LogLevel::Warning));
    }
    // The file, the lists and the categories as they were.
    QCOMPARE(products(), stored);
    QCOMPARE(displayedIn({ beverageId, promotionId }), shown);
    QCOMPARE(editor()->beverages()->rowCount(), beverages);
    QCOMPARE(editor()->promotions()->rowCount(), promotions);
    QVERIFY(withId<Promotion>(editor()->promotions(), promotionId));
    QCOMPARE(editor()->selectedBeverage(), beverage);
    QCOMPARE(holding(beverageId), held);
    QCOMPARE(holding(promotionId), heldPromotion);

    QVERIFY(dropTrigger(table, event));
    // Runs on the selection that survived the failure, without selecting again. Nothing of the
    // failed attempt may get in the way of this one.
    QVERIFY(editor()->deleteSelectedProduct(Product::BeverageType, true));
    // The beverage and the second promotion go; the first promotion does not name this beverage
    // and stays.
    QCOMPARE(products(), stored - 2);
    QCOMPARE(displayedIn({ beverageId, promotionId }), 0);
    QCOMPARE(holding(beverageId), 0);
    QCOMPARE(foreignKeyFaults(), QStringList());
}

void TestBeveragesEditorDeletion::upsellingAndCodesLimit()
{
    Configuration *running = editor()->configuration();
    QVERIFY(running);
    quickselection::QuickSelectionManager *codes = running->generalSettings()->quickSelectionManager();
    // Counts the rows that tie an upselling item to the beverages of any configuration.
    auto links = [](int id) {
        return QStringLiteral(
            "SELECT COUNT(*) FROM Configuration_link_Beverage_link_Upselling WHERE id_upselling_list = %1")
            .arg(id);
    };
    // The first upselling item is offered by the beverage that holds codes, which would need more without it.
    int const refusedId = storedId(6, 0);
    auto *refused = withId<AbstractUpsellingItem>(editor()->upsellingProducts(), refusedId);
    QVERIFY(refused);
    int const linked = m_fixture->count(links(refusedId));
    QVERIFY(linked > 0);
    int const stored = products();
    int const rows = editor()->upsellingProducts()->rowCount();

    // With the used codes at the maximum, a single further code is too many. The next line
    // confirms that removing this item would need one, so the refusal below has the intended
    // cause.
    codes->setUsedCodes(quickselection::QuickSelectionManager::MAX_CODES_COUNT);
    QVERIFY(codes->isCodesLimitExceededWithRemovedUpselling(refused));
    QVERIFY(editor()->selectUpselling(refused));
    QSignalSpy exceeded(editor(), &BeveragesEditor::quickCodeExceededByBeverageChange);
    {
        LogCatcher log;
        QVERIFY(!editor()->deleteSelectedProduct(Product::UpsellingType, true));
        QVERIFY(log.contains(QStringLiteral("failed to delete \"%1\"").arg(refused->name()), LogLevel::Warning));
    }
    // Compared again at the end of the test: neither the refusal by the file nor the successful
    // deletion may emit the signal, so it stays at 1.
    QCOMPARE(exceeded.count(), 1);
    QCOMPARE(products(), stored);
    QCOMPARE(m_fixture->count(links(refusedId)), linked);
    QCOMPARE(editor()->upsellingProducts()->rowCount(), rows);
    QCOMPARE(editor()->selectedUpselling(), refused);

    // The second item is offered by a beverage without codes: it goes, and so do its links to beverages.
    int const removedId = storedId(6, 1);
    auto *removed = withId<AbstractUpsellingItem>(editor()->upsellingProducts(), removedId);
    QVERIFY(m_fixture->count(links(removedId)) > 0);
    // The used codes are still at the maximum, so this shows that the limit will not stand in the
    // way of the second item.
    QVERIFY(!codes->isCodesLimitExceededWithRemovedUpselling(removed));
    QVERIFY(editor()->selectUpselling(removed));
    // The beverages' links refuse their removal: the item stays, in the file and the list.
    int const removedLinks = m_fixture->count(links(removedId));
    // Only this item's links are protected. For id 12 the trigger fires when OLD.id_upselling_list
    // = 12, and links of other items could still be removed.
    QVERIFY(failWrites(QStringLiteral("Configuration_link_Beverage_link_Upselling"), QStringLiteral("DELETE"),
        QStringLiteral("OLD.id_upselling_list = %1").arg(removedId)));
    QVERIFY(!editor()->deleteSelectedProduct(Product::UpsellingType, true));
    QCOMPARE(products(), stored);
    QCOMPARE(m_fixture->count(links(removedId)), removedLinks);
    QCOMPARE(editor()->upsellingProducts()->rowCount(), rows);
    QCOMPARE(editor()->selectedUpselling(), removed);
    QVERIFY(dropTrigger(QStringLiteral("Configuration_link_Beverage_link_Upselling"), QStringLiteral("DELETE")));
    QVERIFY(editor()->deleteSelectedProduct(Product::UpsellingType, true));
    QCOMPARE(exceeded.count(), 1);
    QCOMPARE(products(), stored - 1);
    QCOMPARE(m_fixture->count(links(removedId)), 0);
    // The links of the item refused earlier must not be swept away with those of the removed one.
    QCOMPARE(m_fixture->count(links(refusedId)), linked);
    QCOMPARE(editor()->upsellingProducts()->rowCount(), rows - 1);
    QVERIFY(!editor()->selectedUpselling());
    QCOMPARE(foreignKeyFaults(), QStringList());
}

void TestBeveragesEditorDeletion::coffeeToGoNamedByUpselling()
{
    int const productId = storedId(5, 1);
    int const upsellingId = storedId(6, 1);
    // deletionGroup() wrote this link as JSON. The cast and the comparison of ids confirm that it
    // was loaded as a coffee-to-go item before anything is built on it.
    auto *item
        = qobject_cast<CTGUpsellingItem *>(withId<AbstractUpsellingItem>(editor()->upsellingProducts(), upsellingId));
    QVERIFY(item);
    QCOMPARE(item->productId(), productId);
    // A beverage offers the item: it keeps the same object afterwards.
    Beverage *offering = nullptr;
    for (int row = 0; row < editor()->beverages()->rowCount() && !offering; ++row) {
        auto *beverage = qobject_cast<Beverage *>(editor()->beverages()->at(row));
        // Slots refer to items by pointer, so comparing addresses finds the beverage that offers
        // this very object. The check after the deletion uses the same comparison.
        for (Beverage::UpsellingLayoutItem const &slot : beverage->upsellingsLayout()) {
            if (slot.item == item)
                offering = beverage;
        }
    }
    QVERIFY(offering);

    auto *product = withId<CoffeeToGoProduct>(editor()->coffeeToGoProducts(), productId);
    QVERIFY(editor()->selectCoffeeToGo(product));
    // Looks the item up in the configuration on each call, so no pointer into it is kept across a
    // deletion. It is checked apart from the item in the editor's list, as both must name the same
    // product.
    auto runningItem = [this, upsellingId]() -> CTGUpsellingItem * {
        for (AbstractUpsellingItem *running : editor()->configuration()->upsellings()) {
            if (running->dbId() == upsellingId)
                return qobject_cast<CTGUpsellingItem *>(running);
        }
        return nullptr;
    };
    QVERIFY(runningItem());
    // The product id sits inside JSON, where the foreign key check cannot see it, so it has to be
    // read out directly.
    QString const namedProduct
        = QStringLiteral("SELECT json_extract(data, '$.upselling.productID') FROM Product WHERE id_product = %1")
              .arg(upsellingId);

    // The item's row refuses the change: the product is not deleted, and everything still names it.
    int const stored = products();
    // Only the upselling item's row refuses changes; the product's own row could still be deleted.
    // The failure below thus shows that the product does not go unless the reference to it can be
    // cleared.
    QVERIFY(failWrites(
        QStringLiteral("Product"), QStringLiteral("UPDATE"), QStringLiteral("OLD.id_product = %1").arg(upsellingId)));
    {
        LogCatcher log;
        QVERIFY(!editor()->deleteSelectedProduct(Product::CoffeeToGoType));
        QVERIFY(log.contains(QStringLiteral("failed to delete \"%1\"").arg(product->name()), LogLevel::Warning));
    }
    QCOMPARE(products(), stored);
    QCOMPARE(m_fixture->count(namedProduct), productId);
    QCOMPARE(runningItem()->productId(), productId);
    QCOMPARE(item->productId(), productId);
    QCOMPARE(editor()->selectedCoffeeToGoProduct(), product);
    QVERIFY(editor()->coffeeToGoProducts()->contains(product));
    QVERIFY(dropTrigger(QStringLiteral("Product"), QStringLiteral("UPDATE")));

    // Confirmation is left out here too: unlike a promotion, an upselling item that names the
    // product does not block its deletion.
    QVERIFY(editor()->deleteSelectedProduct(Product::CoffeeToGoType));
    QVERIFY(!editor()->selectedCoffeeToGoProduct());
    QCOMPARE(m_fixture->count(QStringLiteral("SELECT COUNT(*) FROM Product WHERE id_product = %1").arg(productId)), 0);
    // The item itself stays stored, with -1 in place of the product it named.
    QCOMPARE(m_fixture->count(
                 QStringLiteral("SELECT json_extract(data, '$.upselling.productID') FROM Product WHERE id_product = %1")
                     .arg(upsellingId)),
        -1);
    // Pending destructions are carried out before the pointers are compared, so an item that had
    // been replaced and released would not pass unnoticed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(withId<AbstractUpsellingItem>(editor()->upsellingProducts(), upsellingId), item);
    QCOMPARE(item->productId(), -1);
    bool stillOffered = false;
    for (Beverage::UpsellingLayoutItem const &slot : offering->upsellingsLayout())
        stillOffered = stillOffered || slot.item == item;
    QVERIFY(stillOffered);
    for (AbstractUpsellingItem *running : editor()->configuration()->upsellings()) {
        if (running->dbId() == upsellingId)
            QCOMPARE(qobject_cast<CTGUpsellingItem *>(running)->productId(), -1);
    }
    QCOMPARE(foreignKeyFaults(), QStringList());
}

void TestBeveragesEditorDeletion::canisterProductByIdentity()
{
    ListModel *model = editor()->canisterProducts();
    int const rows = model->rowCount();
    QVERIFY(editor()->addNewCanisterProduct());
    QVERIFY(editor()->addNewCanisterProduct());
    // Both new products have the same name, and the later one stands in row 0. The older one is
    // selected so that a search by name would hit the wrong row.
    auto *newest = qobject_cast<CanisterProduct *>(model->at(0));
    auto *older = qobject_cast<CanisterProduct *>(model->at(1));
    QCOMPARE(newest->name(), older->name());
    QCOMPARE(older->status(), DatabaseObject::New);
    int const stored = m_fixture->count(QStringLiteral("SELECT COUNT(*) FROM Canister_Product"));

    // The one selected leaves, not the first of its name.
    QVERIFY(editor()->selectCanisterProduct(older));
    QVERIFY(editor()->deleteSelectedCanisterProduct());
    // Two were added and one has gone, which leaves one more than at the start.
    QCOMPARE(model->rowCount(), rows + 1);
    QCOMPARE(model->at(0), newest);
    QVERIFY(!model->contains(older));
    // The deleted product had never been stored, so its removal must leave the table alone.
    QCOMPARE(m_fixture->count(QStringLiteral("SELECT COUNT(*) FROM Canister_Product")), stored);
}

void TestBeveragesEditorDeletion::canisterProductAtomically_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("event");
    // Holds the expected warning with %1 still open; the test fills in the product's name, which
    // is not known until the group is open.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("condition");
    QTest::newRow("product removal refused")
        << QStringLiteral("Canister_Product") << QStringLiteral("DELETE")
        << QStringLiteral("Failed to delete '%1' from the database. Aborting...") << QString();
    QTest::newRow("canister save refused") << QStringLiteral("Canister") << QStringLiteral("UPDATE")
                                           << QStringLiteral("Saving Canisters after removing Canister Product '%1' "
                                                             "failed. Aborting...")
                                           << QString();
    // Lets the canisters of the edited configuration be saved and refuses only those of the second
    // one, so changes already made to the first machine have to be taken back too.
    QTest::newRow("other configuration's canisters refused")
        << QStringLiteral("Canister") << QStringLiteral("UPDATE")
        << QStringLiteral("Saving Canisters after removing Canister Product '%1' failed. Aborting...")
        << QStringLiteral("OLD.id_physical_machine = (SELECT id_physical_machine FROM Physical_Machine WHERE "
                          "id_configuration = %1)")
               .arg(ConfigurationGroupFixture::SecondConfigurationId);
}

void TestBeveragesEditorDeletion::canisterProductAtomically()
{
    QFETCH(QString, table);
    QFETCH(QString, event);
    QFETCH(QString, line);
    QFETCH(QString, condition);
    Canister *canister = filledCanister();
    QVERIFY(canister);
    int const productId = canister->productId();
    auto *product = withId<CanisterProduct>(editor()->canisterProducts(), productId);
    // The canisters of the edited configuration's machine.
    QString const holding = QStringLiteral("SELECT COUNT(*) FROM Canister WHERE id_canister_product = %1 AND "
                                           "id_physical_machine = (SELECT id_physical_machine FROM Physical_Machine "
                                           "WHERE id_configuration = %2)");
    // Chained arg() calls fill the lowest open number first, so the product goes to %1 and the
    // configuration to %2.
    QString const holders = holding.arg(productId).arg(ConfigurationGroupFixture::FirstConfigurationId);
    // The other configuration's machine holds the shared product too.
    QString const otherHolders = holding.arg(productId).arg(ConfigurationGroupFixture::SecondConfigurationId);
    int const otherHolding = m_fixture->count(otherHolders);
    // Without a holder on the other machine, the third data row would have no update to refuse and
    // the final zero would prove nothing.
    QVERIFY(otherHolding > 0);
    QString const rows
        = QStringLiteral("SELECT COUNT(*) FROM Canister_Product WHERE id_canister_product = %1").arg(productId);
    int const held = m_fixture->count(holders);
    QVERIFY(held > 0);
    // Collected before the deletion, because afterwards these canisters can no longer be
    // recognised by the product they hold.
    QList<Canister *> inMemory;
    for (Canister *each : editor()->canisterList()) {
        if (each->productId() == productId)
            inMemory.append(each);
    }
    int const listed = editor()->canisterProducts()->rowCount();

    QVERIFY(failWrites(table, event, condition));
    QVERIFY(editor()->selectCanisterProduct(product));
    {
        LogCatcher log;
        QVERIFY(!editor()->deleteSelectedCanisterProduct());
        QVERIFY(log.contains(line.arg(product->name()), LogLevel::Warning));
    }
    // Rolled back together: the canisters keep the product in the file and in memory.
    QCOMPARE(m_fixture->count(holders), held);
    QCOMPARE(m_fixture->count(otherHolders), otherHolding);
    QCOMPARE(m_fixture->count(rows), 1);
    for (Canister *each : qAsConst(inMemory))
        QCOMPARE(each->productId(), productId);
    QCOMPARE(editor()->canisterProducts()->rowCount(), listed);
    // The second attempt below relies on this selection.
    QCOMPARE(editor()->selectedCanisterProduct(), product);

    // Once the file takes writes again, both happen.
    QVERIFY(dropTrigger(table, event));
    QVERIFY(editor()->deleteSelectedCanisterProduct());
    QCOMPARE(m_fixture->count(holders), 0);
    // The second configuration is not the one being edited, yet its canisters must let go of the
    // product as well, or they would refer to a row that no longer exists.
    QCOMPARE(m_fixture->count(otherHolders), 0);
    QCOMPARE(m_fixture->count(rows), 0);
    // Saved empty, a canister gets a row of its own for its ingredient texts (the loader's rule).
    for (Canister *each : qAsConst(inMemory))
        QVERIFY(each->productId() != productId);
    QCOMPARE(editor()->canisterProducts()->rowCount(), listed - 1);
    QCOMPARE(foreignKeyFaults(), QStringList());
}

// Supplies main() and runs the private slots. The class is declared in a .cpp file, so the moc
// output has to be included after it for Q_OBJECT to link.
QTEST_MAIN(TestBeveragesEditorDeletion)
#include "tst_beverageseditordeletion.moc"
