/*
 * Drives a BeveragesEditor against an SQLite group file and checks that objects in memory, stored
 * rows, signals and log lines agree after products are selected, added, saved, copied or
 * discarded. One fixture lives for the whole run, and a group is opened before each data row and
 * closed after it. Tests act through the editor but read results back with SQL, so what an object
 * says is compared with what was written. Failures are provoked with triggers that refuse writes
 * to one table; dropping the trigger then lets the same edit be saved again.
 */
#include "EditorCatalogueFixture.h"
#include "LogCatcher.h"
#include "RawFile.h"
#include "TestDatabase.h"

#include "BeveragesEditor.h"

#include "LogLevel.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/GeneralSettings.h"
#include "datamodels/ListModel.h"
#include "product/AbstractUpsellingItem.h"
#include "product/Beverage.h"
#include "product/CanisterProduct.h"
#include "product/CanisterProductManager.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Promotion.h"
#include "product/PromotionManager.h"
#include "product/Snack.h"
#include "product/SpecialProduct.h"
#include "quickselection/QuickSelectionManager.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace tst_beverageseditorproducts {

// Fills the id_configuration placeholder in the raw SQL of the quick-selection tests.
int const FirstId = ConfigurationGroupFixture::FirstConfigurationId;

// Two products of every kind with three recipes.
ConfigurationGroupFixture productsGroup()
{
    // Twelve products over six kinds (beverage, snack, coffee to go, special, promotion,
    // upselling) give two of each. Tests rely on that: selectByRow takes row 1 as the last row and
    // row 2 as the first one outside.
    ConfigurationGroupFixture group;
    group.products = 12;
    // At least one recipe is needed, because addAndFirstSave expects a new beverage to take the
    // first recipe of the model.
    group.recipes = 3;
    return group;
}

} // namespace tst_beverageseditorproducts

using namespace tst_beverageseditorproducts;

// Qt Test runs the private slots as tests, except for the four reserved names that set up and tear
// down. Helpers therefore belong in the private section below and not among the slots, where they
// would be run as tests.
class TestBeveragesEditorProducts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // A slot ending in _data fills the table for the slot with the same name, which then runs once
    // per row with init and cleanup around each run.
    void selectByRow_data();
    void selectByRow();
    void selectProduct_data();
    void selectProduct();
    void addAndFirstSave_data();
    void addAndFirstSave();
    void addUnknownUpselling();
    void duplicateSelected_data();
    void duplicateSelected();
    void unchangedAndFailedSaves_data();
    void unchangedAndFailedSaves();
    void quickSelectionRefusal();
    void quickSelectionAfterTheWrite();
    void quickSelectionRolledBack();
    void refusedTranslations_data();
    void refusedTranslations();
    void discard_data();
    void discard();
    void saveAsSpecialProduct();
    void canisterProducts();
    void promotionCopies();
    void duplicateChecks_data();
    void duplicateChecks();

private:
    // Asks the fixture at each call, so that callers use the editor it holds now, also after
    // quickSelectionRolledBack has opened a second group.
    BeveragesEditor *editor() const { return m_fixture->editor(); }
    // Reads the name from the file and not from the object, so it shows what a save really wrote.
    // An id without a row gives a null string, because value(0) tolerates an empty list, and the
    // comparison in the test then fails normally.
    QString storedName(int id) const
    {
        QStringList const rows = sqliteCli(m_fixture->groupFile(),
            QStringLiteral("SELECT json_extract(data, '$.product.name') FROM Product WHERE id_product = %1").arg(id));
        return rows.value(0);
    }
    // Looks rows up by name instead of by id, which lets a test show that a name is stored nowhere
    // (count 0) or that a product whose id is not at hand was stored.
    int storedCount(QString const &name) const
    {
        return sqliteCli(m_fixture->groupFile(),
            QStringLiteral("SELECT COUNT(*) FROM Product WHERE json_extract(data, '$.product.name') = '%1'").arg(name))
            .value(0)
            .toInt();
    }
    bool addOfType(int type, int upsellingType);

    // Created in initTestCase and released in cleanupTestCase; in between, init and cleanup only
    // open and close groups in it.
    std::unique_ptr<EditorCatalogueFixture> m_fixture;
};

void TestBeveragesEditorProducts::initTestCase()
{
    // Built here and not in the constructor, so that a fixture that is not ready fails
    // initTestCase, after which Qt Test runs none of the tests.
    m_fixture = std::make_unique<EditorCatalogueFixture>();
    QVERIFY(m_fixture->isReady());
}

// Tests start from unedited products and two rows per model, so the group is opened again for
// every data row. If this check fails, Qt Test skips that run and goes on.
void TestBeveragesEditorProducts::init() { QVERIFY(m_fixture->open(QStringLiteral("Products"), productsGroup())); }

// Qt Test calls this also after a failed check, so a test that returns early from a QVERIFY needs
// no closing of its own.
void TestBeveragesEditorProducts::cleanup() { m_fixture->close(); }

void TestBeveragesEditorProducts::cleanupTestCase() { m_fixture.reset(); }

// Maps a product type to the editor's add method and passes its result on. The second argument is
// read for upsellings only; callers give 0 for other kinds. A type without a case, such as
// SnackType, returns false, so the caller's QVERIFY stops the test. On success callers find the
// new product at row 0 of its model.
bool TestBeveragesEditorProducts::addOfType(int type, int upsellingType)
{
    switch (type) {
    case Product::BeverageType:
        return editor()->addNewBeverage();
    case Product::CoffeeToGoType:
        return editor()->addNewCoffeeToGo();
    case Product::SpecialType:
        return editor()->addNewSpecialProduct();
    case Product::PromotionType:
        return editor()->addNewPromotion();
    case Product::UpsellingType:
        return editor()->addnewUpsellingProduct(upsellingType);
    default:
        return false;
    }
}

// With two rows per model, 0 and 1 are the ends of the valid range and -1 and 2 are the nearest
// values outside it.
void TestBeveragesEditorProducts::selectByRow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("inRange");
    QTest::newRow("first") << 0 << true;
    QTest::newRow("last") << 1 << true;
    QTest::newRow("minus one") << -1 << false;
    QTest::newRow("row count") << 2 << false;
}

// A row outside the model must do two things: make the call return false and clear the selection.
// The old selection must not survive a refused row.
void TestBeveragesEditorProducts::selectByRow()
{
    QFETCH(int, row);
    QFETCH(bool, inRange);
    QCOMPARE(editor()->beverages()->rowCount(), 2);
    // Selects a beverage first, so that the rows out of range have a selection to clear. Without
    // it a null selection at the end would prove nothing.
    editor()->selectBeverage(0);
    QVERIFY(editor()->selectedBeverage());

    // The spies are attached after the selection above, so that its signal is not counted.
    QSignalSpy beverage(editor(), &BeveragesEditor::selectedBeverageChanged);
    QSignalSpy special(editor(), &BeveragesEditor::selectedSpecialProductChanged);
    QSignalSpy promotion(editor(), &BeveragesEditor::selectedPromotionChanged);
    QCOMPARE(editor()->selectBeverage(row), inRange);
    QCOMPARE(editor()->selectSpecialProduct(row), inRange);
    QCOMPARE(editor()->selectPromotion(row), inRange);
    // One signal per call is expected whatever the outcome: row 0 selects the beverage that is
    // already selected, row -1 clears it, and both count once.
    QCOMPARE(beverage.count(), 1);
    QCOMPARE(special.count(), 1);
    QCOMPARE(promotion.count(), 1);
    // The model hands out QObject pointers and QCOMPARE wants both sides of one type, hence the
    // casts of the typed selections to QObject.
    QObject *expected = inRange ? editor()->beverages()->at(row) : nullptr;
    QCOMPARE(static_cast<QObject *>(editor()->selectedBeverage()), expected);
    QCOMPARE(static_cast<QObject *>(editor()->selectedSpecialProduct()),
        inRange ? editor()->specialproducts()->at(row) : nullptr);
    QCOMPARE(
        static_cast<QObject *>(editor()->selectedPromotion()), inRange ? editor()->promotions()->at(row) : nullptr);
}

void TestBeveragesEditorProducts::selectProduct_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("beverage") << int(Product::BeverageType);
    QTest::newRow("coffee to go") << int(Product::CoffeeToGoType);
    QTest::newRow("special") << int(Product::SpecialType);
    QTest::newRow("promotion") << int(Product::PromotionType);
    QTest::newRow("upselling") << int(Product::UpsellingType);
}

// Goes through the entry points that take any Product: selectProduct must set the very selection
// that selectedProductByType reads for that kind, and duplicateProduct must add the copy to the
// model of the same kind.
void TestBeveragesEditorProducts::selectProduct()
{
    QFETCH(int, type);
    ListModel *model = editor()->listModelByType(type);
    QVERIFY(model && model->rowCount() == 2);
    // Row 1 is the last of the two rows; once the copy is inserted at row 0 this product stands at
    // row 2.
    auto *product = qobject_cast<Product *>(model->at(1));
    QVERIFY(editor()->selectProduct(product));
    QCOMPARE(editor()->selectedProductByType(type), product);

    // The dispatch of duplication puts the copy in front of the same model.
    Product *copy = editor()->duplicateProduct(product);
    QVERIFY(copy);
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->at(0), copy);
    QCOMPARE(copy->productType(), product->productType());
}

// The second column counts only for upsellings, where 0 makes the coffee-to-go sort and 1 the
// syrup sort. The value 2 is refused, as addUnknownUpselling shows.
void TestBeveragesEditorProducts::addAndFirstSave_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("upsellingType");
    QTest::newRow("beverage") << int(Product::BeverageType) << 0;
    QTest::newRow("coffee to go") << int(Product::CoffeeToGoType) << 0;
    QTest::newRow("special") << int(Product::SpecialType) << 0;
    QTest::newRow("promotion") << int(Product::PromotionType) << 0;
    QTest::newRow("coffee-to-go upselling") << int(Product::UpsellingType) << 0;
    QTest::newRow("syrup upselling") << int(Product::UpsellingType) << 1;
}

// Follows a product through its states: New with id -1, NotModified with a real id after the first
// save, Modified after a rename, and stored again in the same row.
void TestBeveragesEditorProducts::addAndFirstSave()
{
    QFETCH(int, type);
    QFETCH(int, upsellingType);
    ListModel *model = editor()->listModelByType(type);
    int const rows = model->rowCount();
    QVERIFY(addOfType(type, upsellingType));
    QCOMPARE(model->rowCount(), rows + 1);
    // The add methods return only a bool, so the new product is found by its place: it goes in
    // front of the stored ones, at row 0.
    auto *product = qobject_cast<Product *>(model->at(0));
    QVERIFY(product);
    // A QObject parent deletes its children, so this pins the editor as the owner of the new
    // product. Promotions are exempt from the check.
    if (type != Product::PromotionType)
        QCOMPARE(product->parent(), editor());
    QCOMPARE(product->status(), DatabaseObject::New);
    // While this marker is set a rename leaves the status at New. The first save clears it, and
    // from then on a rename gives Modified.
    QVERIFY(product->forceNewStatus());
    // An id of -1 means that no row exists yet; after a save the id is 0 or more.
    QCOMPARE(product->dbId(), -1);
    // Adding does not select. The test has to call selectProduct before saveCurrentProduct, which
    // works on the selection.
    QVERIFY(editor()->selectedProductByType(type) != product);
    if (type == Product::BeverageType)
        QCOMPARE(static_cast<QObject *>(qobject_cast<Beverage *>(product)->recipe()), editor()->recipes()->at(0));
    if (type == Product::CoffeeToGoType) {
        // Pins the starting values of a new coffee to go, so a changed default shows up here and
        // has to be updated here as well.
        auto *ctg = qobject_cast<CoffeeToGoProduct *>(product);
        QCOMPARE(ctg->planogramId(), -1);
        QCOMPARE(ctg->barCode(), QStringLiteral("0000000000000"));
        QCOMPARE(ctg->settlingTime(), 25);
    }

    // A change keeps the marker's New.
    product->setName(QStringLiteral("Fresh product"));
    QCOMPARE(product->status(), DatabaseObject::New);

    // Caught from here on, so that the single event line counted below belongs to the first save
    // and not to the add.
    LogCatcher log;
    QVERIFY(editor()->selectProduct(product));
    QVERIFY(editor()->saveCurrentProduct(type));
    QCOMPARE(product->status(), DatabaseObject::NotModified);
    QVERIFY(!product->forceNewStatus());
    QVERIFY(product->dbId() >= 0);
    QCOMPARE(storedName(product->dbId()), QStringLiteral("Fresh product"));
    QCOMPARE(log.count(QStringLiteral("Fresh product"), LogLevel::Event), 1);
    // The first save makes a beverage available only if it is valid, while specials and
    // coffee-to-go products must be available in any case. The other kinds are not checked.
    if (type == Product::BeverageType)
        QCOMPARE(product->isAvailable(), product->isValid());
    if (type == Product::SpecialType || type == Product::CoffeeToGoType)
        QVERIFY(product->isAvailable());

    // Changed after its first save, it becomes Modified and updates the same row.
    product->setName(QStringLiteral("Renamed product"));
    QCOMPARE(product->status(), DatabaseObject::Modified);
    QVERIFY(editor()->saveCurrentProduct(type));
    // The new name under the product's id, together with no row left under the old name, shows
    // that the second save updated the row and did not insert another.
    QCOMPARE(storedName(product->dbId()), QStringLiteral("Renamed product"));
    QCOMPARE(storedCount(QStringLiteral("Fresh product")), 0);
    QCOMPARE(sqliteCli(m_fixture->groupFile(), QStringLiteral("PRAGMA foreign_key_check")), QStringList());
}

// The value 2 lies just past the two known sorts, 0 and 1. The call must fail with a warning and
// leave the model at its old length, with no half-made item in it.
void TestBeveragesEditorProducts::addUnknownUpselling()
{
    int const rows = editor()->upsellingProducts()->rowCount();
    LogCatcher log;
    QVERIFY(!editor()->addnewUpsellingProduct(2));
    QCOMPARE(editor()->upsellingProducts()->rowCount(), rows);
    QVERIFY(log.contains(QStringLiteral("New upselling item has no concrete type: "), LogLevel::Warning));
}

// Promotions have no row here; promotionCopies covers them. The switch in the test treats types
// without a case as upsellings, so a new kind needs a case of its own.
void TestBeveragesEditorProducts::duplicateSelected_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("beverage") << int(Product::BeverageType);
    QTest::newRow("coffee to go") << int(Product::CoffeeToGoType);
    QTest::newRow("special") << int(Product::SpecialType);
    QTest::newRow("upselling") << int(Product::UpsellingType);
}

void TestBeveragesEditorProducts::duplicateSelected()
{
    QFETCH(int, type);
    ListModel *model = editor()->listModelByType(type);
    auto *source = qobject_cast<Product *>(model->at(1));
    QVERIFY(editor()->selectProduct(source));
    // Makes sure that the source has at least one price, so that the loop over the copy's prices
    // has something to check.
    source->editablePrices()->setOrAddPrice(BeveragePrice::Price::Coin, 0, 0, 0, 150, 1, -1);
    // Switched on in the source, so that a beverage copy that is not displayed proves a reset and
    // not an inherited value.
    source->setIsDisplayed(true);
    // Kept from before the copy is made, to show afterwards that duplicating and saving left the
    // source and its row alone.
    int const sourceId = source->dbId();
    QString const sourceName = source->name();
    bool duplicated = false;
    switch (type) {
    case Product::BeverageType:
        duplicated = editor()->duplicateSelectedBeverage();
        break;
    case Product::CoffeeToGoType:
        duplicated = editor()->duplicateSelectedCoffeeToGo();
        break;
    case Product::SpecialType:
        duplicated = editor()->duplicateSelectedSpecialProduct();
        break;
    default:
        duplicated = editor()->duplicateSelectedUpselling();
        break;
    }
    QVERIFY(duplicated);
    auto *copy = qobject_cast<Product *>(model->at(0));
    QVERIFY(copy && copy != source);
    // Unlike adding, duplicating the selection moves it to the copy. The saveCurrentProduct call
    // below therefore stores the copy, under an id of its own.
    QCOMPARE(editor()->selectedProductByType(type), copy);
    QCOMPARE(copy->name(), sourceName + QStringLiteral(" copy"));
    QCOMPARE(copy->dbId(), -1);
    QCOMPARE(copy->status(), DatabaseObject::New);
    QVERIFY(copy->forceNewStatus());
    QVERIFY(copy->prices().count() > 0);
    // The copy keeps the price entries but not their amounts: each must read -1, whatever the
    // source had.
    for (BeveragePrice::Price const &price : copy->prices().prices())
        QCOMPARE(int(price.price), -1);
    if (type == Product::BeverageType)
        QVERIFY(!copy->isDisplayed());
    QCOMPARE(source->dbId(), sourceId);
    QCOMPARE(source->name(), sourceName);

    QVERIFY(editor()->saveCurrentProduct(type));
    QVERIFY(copy->dbId() >= 0 && copy->dbId() != sourceId);
    QCOMPARE(storedName(copy->dbId()), sourceName + QStringLiteral(" copy"));
    QCOMPARE(storedName(sourceId), sourceName);

    QVERIFY(!editor()->duplicateProduct(nullptr));
}

// Upsellings have no row here. The switch in the test saves types without a case as promotions, so
// another kind needs its own case there.
void TestBeveragesEditorProducts::unchangedAndFailedSaves_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("beverage") << int(Product::BeverageType);
    QTest::newRow("coffee to go") << int(Product::CoffeeToGoType);
    QTest::newRow("special") << int(Product::SpecialType);
    QTest::newRow("promotion") << int(Product::PromotionType);
}

// With every UPDATE of Product refused from the start, the result of a save tells whether a write
// was tried: true for an unchanged product means that none was, false means that one reached the
// table.
void TestBeveragesEditorProducts::unchangedAndFailedSaves()
{
    QFETCH(int, type);
    ListModel *model = editor()->listModelByType(type);
    // A beverage of the editor's own, which the running quick selection does not hold.
    if (type == Product::BeverageType) {
        QVERIFY(editor()->addNewBeverage());
        // Saved once before the trigger goes in, so that the beverage has a row. Later saves are
        // then updates, which is the statement that the trigger refuses.
        QVERIFY(editor()->saveBeverage(qobject_cast<Beverage *>(model->at(0))));
    }
    auto *product = qobject_cast<Product *>(model->at(0));
    QVERIFY(editor()->selectProduct(product));
    QString const name = product->name();
    QVERIFY(m_fixture->failWrites(QStringLiteral("Product"), QStringLiteral("UPDATE")));

    {
        // Unchanged: nothing written, yet the event line is there (a beverage reaches the loader all the same).
        LogCatcher log;
        bool saved = false;
        switch (type) {
        case Product::BeverageType:
            saved = editor()->saveBeverage(qobject_cast<Beverage *>(product));
            break;
        case Product::CoffeeToGoType:
            saved = editor()->saveCoffeeToGoProduct(qobject_cast<CoffeeToGoProduct *>(product));
            break;
        case Product::SpecialType:
            saved = editor()->saveSpecialProduct(qobject_cast<SpecialProduct *>(product));
            break;
        default:
            saved = editor()->savePromotion(qobject_cast<Promotion *>(product));
            break;
        }
        if (type != Product::BeverageType) {
            QVERIFY(saved);
            QCOMPARE(log.count(name, LogLevel::Event), 1);
            QVERIFY(log.contains(QStringLiteral("satus ="), LogLevel::Debug));
        } else {
            // Handed to the loader like a changed one, so the refused write shows.
            QVERIFY(!saved);
            QCOMPARE(log.count(name, LogLevel::Event), 0);
        }
    }

    // A refused write leaves the product Modified, its row as it was and no event line.
    product->setName(QStringLiteral("Refused name"));
    QCOMPARE(product->status(), DatabaseObject::Modified);
    LogCatcher log;
    QVERIFY(!editor()->saveCurrentProduct(type));
    QCOMPARE(product->status(), DatabaseObject::Modified);
    QCOMPARE(log.count(QStringLiteral("Refused name"), LogLevel::Event), 0);
    QCOMPARE(storedName(product->dbId()), name);

    // Once writes pass again the same edit is stored.
    QVERIFY(m_fixture->dropTrigger(QStringLiteral("Product"), QStringLiteral("UPDATE")));
    // Nothing but the trigger changed since the failed attempt, so this passes only if that
    // attempt kept both the new name and the Modified status.
    QVERIFY(editor()->saveCurrentProduct(type));
    QCOMPARE(product->status(), DatabaseObject::NotModified);
    QCOMPARE(storedName(product->dbId()), QStringLiteral("Refused name"));
}

// Running out of codes must be reported three ways, by the result, a signal and a warning, while
// the beverage stays Modified and its row keeps the old name. The edit is not lost and can be
// saved later.
void TestBeveragesEditorProducts::quickSelectionRefusal()
{
    // The running configuration's quick selection has no free codes for a changed stored beverage.
    editor()->configuration()->generalSettings()->quickSelectionManager()->setUsedCodes(
        quickselection::QuickSelectionManager::MAX_CODES_COUNT);
    auto *beverage = qobject_cast<Beverage *>(editor()->beverages()->at(0));
    QString const name = beverage->name();
    QVERIFY(editor()->selectBeverage(beverage));
    beverage->setName(QStringLiteral("Needs more codes"));
    QSignalSpy exceeded(editor(), &BeveragesEditor::quickCodeExceededByBeverageChange);
    LogCatcher log;
    QVERIFY(!editor()->saveCurrentProduct(Product::BeverageType));
    QCOMPARE(exceeded.count(), 1);
    QVERIFY(log.contains(QStringLiteral("Beverage (id=%1 name=\"Needs more codes\") can't be saved. QuickSelection "
                                        "codes limit reached!")
                             .arg(beverage->dbId()),
        LogLevel::Warning));
    QCOMPARE(log.count(QStringLiteral("Needs more codes"), LogLevel::Event), 0);
    QCOMPARE(beverage->status(), DatabaseObject::Modified);
    QCOMPARE(storedName(beverage->dbId()), name);

    // Among several, only the refused one is left out.
    QVERIFY(editor()->addNewBeverage());
    // Codes are still at the limit here, yet this beverage is stored: it is new, whereas the
    // refused one already had a row.
    auto *fresh = qobject_cast<Beverage *>(editor()->beverages()->at(0));
    fresh->setName(QStringLiteral("Fits"));
    // The result is true although one beverage is refused and a null entry is passed over, so it
    // does not say that the whole list was stored. The signal count goes from 1, left by the
    // single save above, to 2.
    QVERIFY(editor()->saveBeverages({ beverage, fresh, nullptr }));
    QCOMPARE(exceeded.count(), 2);
    QCOMPARE(storedCount(QStringLiteral("Fits")), 1);
    QCOMPARE(storedName(beverage->dbId()), name);
}

// Sends one edit through three saves: first the product row is refused, then the new block of
// codes, then nothing. Codes may move only in the third, so the same snapshots are compared after
// both failures.
void TestBeveragesEditorProducts::quickSelectionAfterTheWrite()
{
    // A beverage holding codes, changed so that it needs a block of its own.
    quickselection::QuickSelectionManager *codes
        = editor()->configuration()->generalSettings()->quickSelectionManager();
    Beverage *beverage = nullptr;
    // Stops at the first beverage that both holds active codes and has an upselling to remove. If
    // there is none, the check after the loop ends the test before the pointer is used.
    for (int row = 0; row < editor()->beverages()->rowCount() && !beverage; ++row) {
        auto *candidate = qobject_cast<Beverage *>(editor()->beverages()->at(row));
        if (codes->isBeverageActive(candidate->dbId()) && !candidate->upsellingsLayout().isEmpty())
            beverage = candidate;
    }
    QVERIFY(beverage);
    beverage->deleteUpsellingItem(beverage->upsellingsLayout().first().item.data());
    // The rename gives storedName a value by which a written row can be told from an untouched
    // one.
    beverage->setName(QStringLiteral("Without its upselling"));
    QCOMPARE(beverage->status(), DatabaseObject::Modified);
    QVERIFY(editor()->selectBeverage(beverage));
    // The fixed order matters, because two readings are compared as lists, line by line.
    QString const offsets = QStringLiteral("SELECT id_product_offset, offset, state FROM QuickSelection_ProductOffset "
                                           "ORDER BY id_product_offset");
    // The settings row is keyed by id_settings, so the configuration's row has to be found by way
    // of General_Settings.
    QString const nextFree = QStringLiteral("SELECT next_free_offset FROM QuickSelection_Settings WHERE id_settings = "
                                            "(SELECT id_settings FROM General_Settings WHERE id_configuration = %1)")
                                 .arg(FirstId);
    // Taken before the first save and from both sides, file and manager, since a failed save could
    // leave either of them changed.
    QStringList const storedOffsets = m_fixture->query(offsets);
    QStringList const storedNextFree = m_fixture->query(nextFree);
    int const used = codes->usedCodes();
    int const firstFree = codes->firstFreeOffset();

    // The row is refused: the codes stay as they were, in memory and in the file.
    QVERIFY(m_fixture->failWrites(QStringLiteral("Product"), QStringLiteral("UPDATE")));
    QVERIFY(!editor()->saveCurrentProduct(Product::BeverageType));
    QCOMPARE(beverage->status(), DatabaseObject::Modified);
    QCOMPARE(codes->usedCodes(), used);
    QCOMPARE(codes->firstFreeOffset(), firstFree);
    QCOMPARE(m_fixture->query(offsets), storedOffsets);
    QCOMPARE(m_fixture->query(nextFree), storedNextFree);

    // Stored, the beverage gets its new block.
    QVERIFY(m_fixture->dropTrigger(QStringLiteral("Product"), QStringLiteral("UPDATE")));

    // The new block is refused: the row goes back with it, and the codes stay as they were.
    QString const name = storedName(beverage->dbId());
    QVERIFY(m_fixture->failWrites(QStringLiteral("QuickSelection_ProductOffset"), QStringLiteral("INSERT")));
    {
        // Limited to this one save, so that the event line of the successful save below is not
        // counted.
        LogCatcher log;
        QVERIFY(!editor()->saveCurrentProduct(Product::BeverageType));
        QCOMPARE(log.count(QStringLiteral("refused to store the quick-selection offsets of"), LogLevel::Error), 1);
        QCOMPARE(log.count(QStringLiteral("Beverage saved"), LogLevel::Event), 0);
    }
    QVERIFY(m_fixture->dropTrigger(QStringLiteral("QuickSelection_ProductOffset"), QStringLiteral("INSERT")));
    QCOMPARE(beverage->status(), DatabaseObject::Modified);
    QCOMPARE(storedName(beverage->dbId()), name);
    QCOMPARE(codes->usedCodes(), used);
    QCOMPARE(codes->firstFreeOffset(), firstFree);
    QCOMPARE(m_fixture->query(offsets), storedOffsets);
    QCOMPARE(m_fixture->query(nextFree), storedNextFree);

    // No edit lies between the refused save and this one. It passes only if the failures left the
    // beverage Modified and the manager able to hand out a block.
    QVERIFY(editor()->saveCurrentProduct(Product::BeverageType));
    QVERIFY(codes->firstFreeOffset() > firstFree);
    QVERIFY(m_fixture->query(offsets) != storedOffsets);
    // The query gives a single row, so the list can be compared directly with the one number held
    // in memory: file and manager must agree on the next free offset.
    QCOMPARE(m_fixture->query(nextFree), QStringList { QString::number(codes->firstFreeOffset()) });
}

// Two beverages holding codes saved together, the second one's new block refused: the first one's block, stored
// in the same transaction, goes back with the rows, from the file and from memory.
void TestBeveragesEditorProducts::quickSelectionRolledBack()
{
    ConfigurationGroupFixture group = productsGroup();
    // A second beverage with an active block of its own, past the codes of the first one.
    group.statements << QStringLiteral(
        "INSERT INTO QuickSelection_ProductOffset (id_configuration, id_product, \"offset\", state) SELECT "
        "id_configuration, id_product, (SELECT MAX(\"offset\") + 100 FROM QuickSelection_ProductOffset), 1 FROM "
        "Configuration_link_Beverage_link_Recipe WHERE id_configuration = %1 AND id_recipes_list <> '' AND id_product "
        "NOT IN (SELECT id_product FROM QuickSelection_ProductOffset WHERE id_configuration = %1) ORDER BY id_product "
        "LIMIT 1")
                            .arg(FirstId);
    // Takes the place of the group that init opened. The extra statement is part of the group, so
    // it has to be added before this call, and editor() must be asked again after it.
    QVERIFY(m_fixture->open(QStringLiteral("TwoWithCodes"), group));
    quickselection::QuickSelectionManager *codes
        = editor()->configuration()->generalSettings()->quickSelectionManager();
    QList<Beverage *> held;
    for (int row = 0; row < editor()->beverages()->rowCount(); ++row) {
        auto *candidate = qobject_cast<Beverage *>(editor()->beverages()->at(row));
        if (codes->isBeverageActive(candidate->dbId()))
            held.append(candidate);
    }
    // Exactly two are needed: the first must get its block through before the second is refused.
    // The list order decides which is which, and saveBeverages gets the same list.
    QCOMPARE(held.size(), 2);
    for (Beverage *beverage : qAsConst(held)) {
        // Calling first() on an empty list is not allowed, hence the guard. A beverage without
        // upsellings is changed by the rename alone.
        if (!beverage->upsellingsLayout().isEmpty())
            beverage->deleteUpsellingItem(beverage->upsellingsLayout().first().item.data());
        beverage->setName(QStringLiteral("New block %1").arg(beverage->dbId()));
        QCOMPARE(beverage->status(), DatabaseObject::Modified);
    }
    QString const offsets = QStringLiteral("SELECT id_product_offset, id_product, offset, state FROM "
                                           "QuickSelection_ProductOffset ORDER BY id_product_offset");
    // Reads the modification date along with the offset, so that a rollback that restores the
    // number but leaves a new date is noticed.
    QString const nextFree = QStringLiteral("SELECT next_free_offset, offsets_modification_date FROM "
                                            "QuickSelection_Settings WHERE id_settings = (SELECT id_settings FROM "
                                            "General_Settings WHERE id_configuration = %1)")
                                 .arg(FirstId);
    QStringList const storedOffsets = m_fixture->query(offsets);
    QStringList const storedNextFree = m_fixture->query(nextFree);
    int const used = codes->usedCodes();
    int const firstFree = codes->firstFreeOffset();
    int const blocks = codes->blocks().size();
    QDateTime const modified = codes->offsetsModificationDate();
    // The pointer itself is kept. Comparing it after the failure shows that the first beverage
    // still has the very same block and not a new one with equal values.
    quickselection::QuickSelectionProduct const *firstBlock = codes->findActiveOffset(held.at(0)->dbId());
    QVERIFY(firstBlock);
    // A trigger on the whole table would stop the first beverage already, so this one fires only
    // for the second. In SQLite, RAISE(ABORT) undoes the failing statement but leaves the
    // transaction open, so the first block goes away only if the editor rolls back.
    QCOMPARE(runOnFile(m_fixture->groupFile(),
                 { QStringLiteral("CREATE TRIGGER refuse_second BEFORE INSERT ON QuickSelection_ProductOffset WHEN "
                                  "NEW.id_product = %1 BEGIN SELECT RAISE(ABORT, 'refused by the test'); END")
                         .arg(held.at(1)->dbId()) }),
        QStringList());
    {
        LogCatcher log;
        QVERIFY(!editor()->saveBeverages(held));
        QCOMPARE(log.count(QStringLiteral("refused to store the quick-selection offsets of"), LogLevel::Error), 1);
        // Not even the first beverage may be reported as saved, although its own writes were not
        // refused.
        QCOMPARE(log.count(QStringLiteral("Beverage saved"), LogLevel::Event), 0);
    }
    QCOMPARE(runOnFile(m_fixture->groupFile(), { QStringLiteral("DROP TRIGGER refuse_second") }), QStringList());
    for (Beverage const *beverage : qAsConst(held)) {
        // Both must still be Modified. If the first were marked as stored, its rolled-back edit
        // would look saved and the later save could pass it over.
        QCOMPARE(beverage->status(), DatabaseObject::Modified);
        QVERIFY(storedName(beverage->dbId()) != beverage->name());
    }
    QCOMPARE(m_fixture->query(offsets), storedOffsets);
    QCOMPARE(m_fixture->query(nextFree), storedNextFree);
    QCOMPARE(codes->usedCodes(), used);
    QCOMPARE(codes->firstFreeOffset(), firstFree);
    QCOMPARE(codes->blocks().size(), blocks);
    QCOMPARE(codes->offsetsModificationDate(), modified);
    QCOMPARE(codes->findActiveOffset(held.at(0)->dbId()), firstBlock);

    // Stored once the refusal is gone, each beverage gets a block of its own.
    QVERIFY(editor()->saveBeverages(held));
    // Two saved beverages add two blocks, so for instance 2 become 4: the blocks they held before
    // stay in the list and only stop being the active ones.
    QCOMPARE(codes->blocks().size(), blocks + 2);
    QVERIFY(codes->findActiveOffset(held.at(0)->dbId()) != firstBlock);
    QVERIFY(codes->firstFreeOffset() > firstFree);
    // Columns come back joined by a bar, so section 0 of a line such as "300|date" is "300". The
    // date changes with a successful save and is left out of the comparison.
    QCOMPARE(
        m_fixture->query(nextFree).value(0).section(QLatin1Char('|'), 0, 0), QString::number(codes->firstFreeOffset()));
}

void TestBeveragesEditorProducts::refusedTranslations_data()
{
    QTest::addColumn<int>("type");
    // 0 stands for canister products, which have no product type.
    QTest::newRow("beverage") << int(Product::BeverageType);
    QTest::newRow("snack") << int(Product::SnackType);
    QTest::newRow("coffee to go") << int(Product::CoffeeToGoType);
    QTest::newRow("special") << int(Product::SpecialType);
    QTest::newRow("promotion") << int(Product::PromotionType);
    QTest::newRow("upselling") << int(Product::UpsellingType);
    QTest::newRow("canister product") << 0;
}

// A product and its translations must be stored together or not at all. The two branches only
// prepare the renamed object and the query for its stored name; the checks after them are shared
// by all kinds through the DatabaseObject pointer.
void TestBeveragesEditorProducts::refusedTranslations()
{
    QFETCH(int, type);
    QString const name = QStringLiteral("Renamed with its translations");
    DatabaseObject *object = nullptr;
    QString stored;
    if (type == 0) {
        auto *product = qobject_cast<CanisterProduct *>(editor()->canisterProducts()->at(0));
        QVERIFY(editor()->selectCanisterProduct(product));
        product->setName(name);
        object = product;
        // Canister products lie in a table of their own, under another JSON path, so storedName
        // cannot be used for them.
        stored = QStringLiteral("SELECT json_extract(data, '$.canister_product.name') FROM Canister_Product WHERE "
                                "id_canister_product = %1")
                     .arg(product->dbId());
    } else {
        ListModel *model = editor()->listModelByType(type);
        // A beverage of the editor's own, which the running quick selection does not hold.
        if (type == Product::BeverageType) {
            QVERIFY(editor()->addNewBeverage());
            // Saved before the rename, so that the beverage has a row and the rename makes it
            // Modified; an unsaved one would stay New and fail the check below.
            QVERIFY(editor()->saveBeverage(qobject_cast<Beverage *>(model->at(0))));
        }
        auto *product = qobject_cast<Product *>(model->at(0));
        QVERIFY(product && product->dbId() >= 0);
        QVERIFY(editor()->selectProduct(product));
        product->setName(name);
        object = product;
        stored = QStringLiteral("SELECT json_extract(data, '$.product.name') FROM Product WHERE id_product = %1")
                     .arg(product->dbId());
    }
    QCOMPARE(object->status(), DatabaseObject::Modified);
    QString const before = m_fixture->query(stored).value(0);
    // Guards the test itself: if this name were already stored, finding the old value after the
    // refusal would prove nothing.
    QVERIFY(before != name);
    QString const translations = QStringLiteral("SELECT COUNT(*) FROM Typed_Strings");
    // An equal count after the refusal also rules out a half-done replacement, in which old
    // strings are deleted and the new ones never arrive.
    int const typed = m_fixture->count(translations);
    QVERIFY(typed > 0);
    // The same save runs with the trigger in place and again without it, so the two outcomes
    // differ only because of the trigger. Type 0 goes to the canister method.
    auto save = [this, type] {
        return type == 0 ? editor()->saveCurrentCanisterProduct() : editor()->saveCurrentProduct(type);
    };

    // The translations are refused: the row is not stored either, and the edit stays unsaved.
    QVERIFY(m_fixture->failWrites(QStringLiteral("Typed_Strings"), QStringLiteral("INSERT")));
    {
        LogCatcher log;
        QVERIFY(!save());
        QVERIFY(log.contains(QStringLiteral("Failed to save translations"), LogLevel::Error));
    }
    QCOMPARE(object->status(), DatabaseObject::Modified);
    QCOMPARE(m_fixture->query(stored).value(0), before);
    QCOMPARE(m_fixture->count(translations), typed);

    QVERIFY(m_fixture->dropTrigger(QStringLiteral("Typed_Strings"), QStringLiteral("INSERT")));
    QVERIFY(save());
    QCOMPARE(object->status(), DatabaseObject::NotModified);
    QCOMPARE(m_fixture->query(stored).value(0), name);
}

void TestBeveragesEditorProducts::discard_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("beverage") << int(Product::BeverageType);
    QTest::newRow("coffee to go") << int(Product::CoffeeToGoType);
    QTest::newRow("special") << int(Product::SpecialType);
    QTest::newRow("promotion") << int(Product::PromotionType);
    QTest::newRow("upselling") << int(Product::UpsellingType);
}

// Covers three situations in turn: the selected product, a product that is not selected, and one
// that was never saved. The first two get their stored name back and leave the selection alone;
// the third cannot be restored and loses the selection.
void TestBeveragesEditorProducts::discard()
{
    QFETCH(int, type);
    ListModel *model = editor()->listModelByType(type);
    auto *product = qobject_cast<Product *>(model->at(0));
    QString const name = product->name();
    QVERIFY(editor()->selectProduct(product));
    product->setName(QStringLiteral("Edited name"));
    QVERIFY(editor()->discardCurrentProduct(type));
    QCOMPARE(product->name(), name);
    QCOMPARE(product->status(), DatabaseObject::NotModified);
    QCOMPARE(editor()->selectedProductByType(type), product);

    // Not the selection: restored, the selection left alone.
    auto *other = qobject_cast<Product *>(model->at(1));
    QString const otherName = other->name();
    other->setName(QStringLiteral("Other edit"));
    // These methods take the product to restore, in contrast to discardCurrentProduct, which works
    // on the selection. A type without a case is handled as an upselling.
    switch (type) {
    case Product::BeverageType:
        QVERIFY(editor()->discardBeverage(qobject_cast<Beverage *>(other)));
        break;
    case Product::CoffeeToGoType:
        QVERIFY(editor()->discardCoffeeToGo(qobject_cast<CoffeeToGoProduct *>(other)));
        break;
    case Product::SpecialType:
        QVERIFY(editor()->discardSpecialProduct(qobject_cast<SpecialProduct *>(other)));
        break;
    case Product::PromotionType:
        QVERIFY(editor()->discardPromotion(qobject_cast<Promotion *>(other)));
        break;
    default:
        QVERIFY(editor()->discardUpselling(qobject_cast<AbstractUpsellingItem *>(other)));
        break;
    }
    QCOMPARE(other->name(), otherName);
    QCOMPARE(other->status(), DatabaseObject::NotModified);
    QCOMPARE(editor()->selectedProductByType(type), product);

    // Never saved: the selection cleared, the product stays listed.
    QVERIFY(addOfType(type, 0));
    auto *fresh = qobject_cast<Product *>(model->at(0));
    QVERIFY(editor()->selectProduct(fresh));
    // The result is false because a product that was never saved has no row to be restored from.
    // It is deselected but not removed from the model.
    QVERIFY(!editor()->discardCurrentProduct(type));
    QVERIFY(!editor()->selectedProductByType(type));
    QCOMPARE(model->at(0), fresh);
    // The call before cleared the selection, so this one finds nothing to discard and answers
    // false too.
    QVERIFY(!editor()->discardCurrentProduct(type));
}

// Saving under another name must leave two clean products: a stored copy, now selected, with the
// given name, and the source back at its stored name.
void TestBeveragesEditorProducts::saveAsSpecialProduct()
{
    auto *source = qobject_cast<SpecialProduct *>(editor()->specialproducts()->at(0));
    QString const name = source->name();
    int const rows = editor()->specialproducts()->rowCount();
    QVERIFY(editor()->selectSpecialProduct(source));
    // This name must end up nowhere: not in the source, which is restored, nor in any row, which
    // the count of 0 below confirms.
    source->setName(QStringLiteral("Unsaved edit"));
    QVERIFY(editor()->saveAsCurrentProduct(QStringLiteral("Second cup"), Product::SpecialType));

    QCOMPARE(editor()->specialproducts()->rowCount(), rows + 1);
    SpecialProduct *copy = editor()->selectedSpecialProduct();
    QVERIFY(copy && copy != source);
    QCOMPARE(copy->name(), QStringLiteral("Second cup"));
    QCOMPARE(copy->status(), DatabaseObject::NotModified);
    QVERIFY(copy->isAvailable());
    QCOMPARE(storedName(copy->dbId()), QStringLiteral("Second cup"));
    QCOMPARE(source->name(), name);
    QCOMPARE(source->status(), DatabaseObject::NotModified);
    QCOMPARE(storedName(source->dbId()), name);
    QCOMPARE(storedCount(QStringLiteral("Unsaved edit")), 0);

    // The typed null picks the overload that takes a product and not a row. Selecting null clears
    // the selection and counts as success, unlike a row out of range; the three calls that follow
    // then have nothing to work on and return false.
    QVERIFY(editor()->selectSpecialProduct(static_cast<SpecialProduct *>(nullptr)));
    QVERIFY(!editor()->saveAsCurrentProduct(QStringLiteral("Nothing"), Product::SpecialType));
    QVERIFY(!editor()->saveCurrentProduct(Product::SpecialType));
    QVERIFY(!editor()->discardCurrentProduct(Product::SpecialType));
}

// Canister products have their own selection, methods and table, so saving as, discarding and
// first saves are checked again for them. The steps build on each other: the copy made first is
// the one discarded and saved next.
void TestBeveragesEditorProducts::canisterProducts()
{
    ListModel *model = editor()->canisterProducts();
    // Counterpart of storedName for the Canister_Product table.
    auto storedCanisterName = [this](int id) {
        return sqliteCli(m_fixture->groupFile(),
            QStringLiteral("SELECT json_extract(data, '$.canister_product.name') FROM Canister_Product WHERE "
                           "id_canister_product = %1")
                .arg(id))
            .value(0);
    };
    QVERIFY(editor()->selectCanisterProduct(0));
    CanisterProduct *source = editor()->selectedCanisterProduct();
    QVERIFY(source);
    QString const name = source->name();
    source->setName(QStringLiteral("Edited powder"));
    QVERIFY(editor()->saveAsCurrentCanisterProduct(QStringLiteral("Second powder")));
    CanisterProduct *copy = editor()->selectedCanisterProduct();
    QVERIFY(copy && copy != source);
    QCOMPARE(copy->status(), DatabaseObject::NotModified);
    QVERIFY(copy->dbId() >= 0);
    QCOMPARE(storedCanisterName(copy->dbId()), QStringLiteral("Second powder"));
    QCOMPARE(source->name(), name);
    QCOMPARE(storedCanisterName(source->dbId()), name);
    // Compares the editor's answer with that of the manager and does not fix which answer it is.
    QVERIFY(editor()->checkCanisterProductDuplicateName(QStringLiteral("Second powder"))
        == editor()->canisterProductManager()->checkCanisterProductDuplicateName(QStringLiteral("Second powder")));

    // Edited, discarded, saved unchanged: the row keeps its name.
    copy->setName(QStringLiteral("Dropped edit"));
    QVERIFY(editor()->discardCurrentCanisterProduct());
    QCOMPARE(copy->name(), QStringLiteral("Second powder"));
    QVERIFY(editor()->saveCurrentCanisterProduct());
    QCOMPARE(storedCanisterName(copy->dbId()), QStringLiteral("Second powder"));

    // A new one is written on its first save; discarding one never saved clears the selection.
    int const rows = model->rowCount();
    QVERIFY(editor()->addNewCanisterProduct());
    QCOMPARE(model->rowCount(), rows + 1);
    QVERIFY(editor()->selectCanisterProduct(0));
    CanisterProduct *fresh = editor()->selectedCanisterProduct();
    QCOMPARE(fresh->status(), DatabaseObject::New);
    // As with the other kinds, discarding one that was never saved returns false and clears the
    // selection. It stays listed at row 0, so it can be selected again by its pointer and saved.
    QVERIFY(!editor()->discardCurrentCanisterProduct());
    QVERIFY(!editor()->selectedCanisterProduct());
    QCOMPARE(model->at(0), fresh);
    QVERIFY(editor()->selectCanisterProduct(fresh));
    fresh->setName(QStringLiteral("Fresh powder"));
    QVERIFY(editor()->saveCurrentCanisterProduct());
    QCOMPARE(fresh->status(), DatabaseObject::NotModified);
    QCOMPARE(storedCanisterName(fresh->dbId()), QStringLiteral("Fresh powder"));
    QVERIFY(!editor()->saveCanisterProduct(nullptr));
}

void TestBeveragesEditorProducts::promotionCopies()
{
    // No promotion is selected at the start, so there is nothing to copy and the call must fail.
    QVERIFY(!editor()->duplicateSelectedPromotion());
    QVERIFY(editor()->selectPromotion(0));
    Promotion *source = editor()->selectedPromotion();
    QString const name = source->name();
    // Attached after the selection, so that the one signal counted comes from the duplication
    // moving the selection to the copy.
    QSignalSpy selected(editor(), &BeveragesEditor::selectedPromotionChanged);
    QVERIFY(editor()->duplicateSelectedPromotion());
    QCOMPARE(selected.count(), 1);
    Promotion *copy = editor()->selectedPromotion();
    QVERIFY(copy && copy != source);
    QCOMPARE(copy->status(), DatabaseObject::New);
    // The selection is now a copy that was never saved, so this also shows that saving under a new
    // name works from a New product and not just from a stored one.
    QVERIFY(editor()->saveAsCurrentProduct(QStringLiteral("Two for one"), Product::PromotionType));
    Promotion *saved = editor()->selectedPromotion();
    QCOMPARE(saved->name(), QStringLiteral("Two for one"));
    QCOMPARE(saved->status(), DatabaseObject::NotModified);
    QCOMPARE(storedName(saved->dbId()), QStringLiteral("Two for one"));
    QCOMPARE(storedName(source->dbId()), name);
}

// Two questions are kept apart: a name is duplicated when at least two products carry it, and
// exists when at least one does. A single carrier, the product being edited, is therefore no
// duplicate of itself.
void TestBeveragesEditorProducts::duplicateChecks_data()
{
    QTest::addColumn<int>("carriers");
    QTest::addColumn<bool>("duplicated");
    QTest::addColumn<bool>("exists");
    QTest::newRow("no product") << 0 << false << false;
    QTest::newRow("the edited product only") << 1 << false << true;
    QTest::newRow("the edited and one more") << 2 << true << true;
}

// The values are set but not saved, so the checks must look at the products in memory to find
// them. Name, planogram id and code are given to the same products, which lets one table serve all
// the checks.
void TestBeveragesEditorProducts::duplicateChecks()
{
    QFETCH(int, carriers);
    QFETCH(bool, duplicated);
    QFETCH(bool, exists);
    ListModel *products = editor()->coffeeToGoProducts();
    // Two products are the minimum: the last data row gives the name to both, and the
    // single-carrier row changes the second one.
    QVERIFY(products->rowCount() >= 2);
    QString const name = QStringLiteral("Cappuccino grande");
    QString const code = QStringLiteral("C-4242");
    for (int row = 0; row < carriers; ++row) {
        auto *product = qobject_cast<CoffeeToGoProduct *>(products->at(row));
        product->setName(name);
        product->setPlanogramId(4242);
        product->setData(code, CoffeeToGoProduct::CodeRole);
    }
    // Case matters.
    if (carriers == 1)
        qobject_cast<CoffeeToGoProduct *>(products->at(1))->setName(name.toUpper());

    LogCatcher log;
    QCOMPARE(editor()->checkProductDuplicateName(name, Product::CoffeeToGoType), duplicated);
    QCOMPARE(editor()->checkProductNameAlreadyExists(name, Product::CoffeeToGoType), exists);
    QCOMPARE(editor()->checkCoffeeToGoDuplicateId(4242), duplicated);
    QCOMPARE(editor()->checkCoffeeToGoDuplicateCode(code), duplicated);
    // The error line is expected only when no product carries the value at all. One or two
    // carriers are normal answers and must not be logged as failures.
    QCOMPARE(
        log.contains(QStringLiteral("Failed to check name duplicate for product: "), LogLevel::Error), carriers == 0);
    QCOMPARE(
        log.contains(QStringLiteral("Failed to check Id duplicate for product: "), LogLevel::Error), carriers == 0);
    // A kind without a model answers false.
    QVERIFY(!editor()->checkProductDuplicateName(name, Product::AnyType));
    QVERIFY(!editor()->checkProductNameAlreadyExists(name, Product::AnyType));
}

// Supplies main with the application object and runs the class. The include after it brings in the
// meta-object code, which is needed here because the Q_OBJECT class is declared in a .cpp and not
// in a header.
QTEST_MAIN(TestBeveragesEditorProducts)
#include "tst_beverageseditorproducts.moc"
