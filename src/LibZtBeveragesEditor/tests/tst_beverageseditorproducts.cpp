#include "ConfigurationGroupFixture.h"
#include "ConfigurationManagerFixture.h"
#include "LogCatcher.h"
#include "RawFile.h"
#include "TestDatabase.h"

#include "BeveragesEditor.h"

#include "LogLevel.h"
#include "configuration/ConfigurationManager.h"
#include "datamodels/ListModel.h"
#include "product/AbstractUpsellingItem.h"
#include "product/Beverage.h"
#include "product/CanisterProduct.h"
#include "product/CanisterProductManager.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Promotion.h"
#include "product/PromotionManager.h"
#include "product/SpecialProduct.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace tst_beverageseditorproducts {

int const FirstId = ConfigurationGroupFixture::FirstConfigurationId;

// Two products of every kind with three recipes.
ConfigurationGroupFixture productsGroup()
{
    ConfigurationGroupFixture group;
    group.products = 12;
    group.recipes = 3;
    return group;
}

QString const FailProductWrites = QStringLiteral(
    "CREATE TRIGGER fail_%1 BEFORE %1 ON Product BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");

} // namespace tst_beverageseditorproducts

using namespace tst_beverageseditorproducts;

class TestBeveragesEditorProducts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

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
    void discard_data();
    void discard();
    void saveAsSpecialProduct();
    void canisterProducts();
    void promotionCopies();
    void duplicateChecks_data();
    void duplicateChecks();

private:
    ConfigurationManager *manager() const { return m_fixture->manager(); }
    QString storedName(int id) const
    {
        QStringList const rows = sqliteCli(m_groupFile,
            QStringLiteral("SELECT json_extract(data, '$.product.name') FROM Product WHERE id_product = %1").arg(id));
        return rows.value(0);
    }
    int storedCount(QString const &name) const
    {
        return sqliteCli(m_groupFile,
            QStringLiteral("SELECT COUNT(*) FROM Product WHERE json_extract(data, '$.product.name') = '%1'").arg(name))
            .value(0)
            .toInt();
    }
    bool showEditor()
    {
        if (!manager()->setConfigurationGroup(m_groupFile) || !manager()->setConfiguration(FirstId))
            return false;
        m_editor->setVisible(true);
        return m_editor->productsAndRecipesLoaded();
    }
    bool addOfType(int type, int upsellingType);

    std::unique_ptr<ConfigurationManagerFixture> m_fixture;
    std::unique_ptr<BeveragesEditor> m_editor;
    QString m_groupFile;
};

void TestBeveragesEditorProducts::initTestCase()
{
    m_fixture = std::make_unique<ConfigurationManagerFixture>();
    QVERIFY(m_fixture->environment());
}

void TestBeveragesEditorProducts::init()
{
    manager()->resetConfigurationGroup();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QString const name = m_fixture->addGroup(QStringLiteral("Products"), false, productsGroup());
    QVERIFY(!name.isEmpty());
    m_groupFile = m_fixture->folder() + name;
    m_editor = std::make_unique<BeveragesEditor>(new AbstractPhysicalLayoutHelper);
    m_editor->initialize();
    QVERIFY(showEditor());
}

void TestBeveragesEditorProducts::cleanup()
{
    m_editor.reset();
    manager()->resetConfigurationGroup();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestBeveragesEditorProducts::cleanupTestCase() { m_fixture.reset(); }

bool TestBeveragesEditorProducts::addOfType(int type, int upsellingType)
{
    switch (type) {
    case Product::BeverageType:
        return m_editor->addNewBeverage();
    case Product::CoffeeToGoType:
        return m_editor->addNewCoffeeToGo();
    case Product::SpecialType:
        return m_editor->addNewSpecialProduct();
    case Product::PromotionType:
        return m_editor->addNewPromotion();
    case Product::UpsellingType:
        return m_editor->addnewUpsellingProduct(upsellingType);
    default:
        return false;
    }
}

void TestBeveragesEditorProducts::selectByRow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("inRange");
    QTest::newRow("first") << 0 << true;
    QTest::newRow("last") << 1 << true;
    QTest::newRow("minus one") << -1 << false;
    QTest::newRow("row count") << 2 << false;
}

void TestBeveragesEditorProducts::selectByRow()
{
    QFETCH(int, row);
    QFETCH(bool, inRange);
    QCOMPARE(m_editor->beverages()->rowCount(), 2);
    m_editor->selectBeverage(0);
    QVERIFY(m_editor->selectedBeverage());

    QSignalSpy beverage(m_editor.get(), &BeveragesEditor::selectedBeverageChanged);
    QSignalSpy special(m_editor.get(), &BeveragesEditor::selectedSpecialProductChanged);
    QSignalSpy promotion(m_editor.get(), &BeveragesEditor::selectedPromotionChanged);
    QCOMPARE(m_editor->selectBeverage(row), inRange);
    QCOMPARE(m_editor->selectSpecialProduct(row), inRange);
    QCOMPARE(m_editor->selectPromotion(row), inRange);
    QCOMPARE(beverage.count(), 1);
    QCOMPARE(special.count(), 1);
    QCOMPARE(promotion.count(), 1);
    QObject *expected = inRange ? m_editor->beverages()->at(row) : nullptr;
    QCOMPARE(static_cast<QObject *>(m_editor->selectedBeverage()), expected);
    QCOMPARE(static_cast<QObject *>(m_editor->selectedSpecialProduct()),
        inRange ? m_editor->specialproducts()->at(row) : nullptr);
    QCOMPARE(
        static_cast<QObject *>(m_editor->selectedPromotion()), inRange ? m_editor->promotions()->at(row) : nullptr);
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

void TestBeveragesEditorProducts::selectProduct()
{
    QFETCH(int, type);
    ListModel *model = m_editor->listModelByType(type);
    QVERIFY(model && model->rowCount() == 2);
    auto *product = qobject_cast<Product *>(model->at(1));
    QVERIFY(m_editor->selectProduct(product));
    QCOMPARE(m_editor->selectedProductByType(type), product);

    // The dispatch of duplication puts the copy in front of the same model.
    Product *copy = m_editor->duplicateProduct(product);
    QVERIFY(copy);
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->at(0), copy);
    QCOMPARE(copy->productType(), product->productType());
}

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

void TestBeveragesEditorProducts::addAndFirstSave()
{
    QFETCH(int, type);
    QFETCH(int, upsellingType);
    ListModel *model = m_editor->listModelByType(type);
    int const rows = model->rowCount();
    QVERIFY(addOfType(type, upsellingType));
    QCOMPARE(model->rowCount(), rows + 1);
    auto *product = qobject_cast<Product *>(model->at(0));
    QVERIFY(product);
    if (type != Product::PromotionType)
        QCOMPARE(product->parent(), m_editor.get());
    QCOMPARE(product->status(), DatabaseObject::New);
    QVERIFY(product->forceNewStatus());
    QCOMPARE(product->dbId(), -1);
    QVERIFY(m_editor->selectedProductByType(type) != product);
    if (type == Product::BeverageType)
        QCOMPARE(static_cast<QObject *>(qobject_cast<Beverage *>(product)->recipe()), m_editor->recipes()->at(0));
    if (type == Product::CoffeeToGoType) {
        auto *ctg = qobject_cast<CoffeeToGoProduct *>(product);
        QCOMPARE(ctg->planogramId(), -1);
        QCOMPARE(ctg->barCode(), QStringLiteral("0000000000000"));
        QCOMPARE(ctg->settlingTime(), 25);
    }

    // A change keeps the marker's New.
    product->setName(QStringLiteral("Fresh product"));
    QCOMPARE(product->status(), DatabaseObject::New);

    LogCatcher log;
    QVERIFY(m_editor->selectProduct(product));
    QVERIFY(m_editor->saveCurrentProduct(type));
    QCOMPARE(product->status(), DatabaseObject::NotModified);
    QVERIFY(!product->forceNewStatus());
    QVERIFY(product->dbId() >= 0);
    QCOMPARE(storedName(product->dbId()), QStringLiteral("Fresh product"));
    QCOMPARE(log.count(QStringLiteral("Fresh product"), LogLevel::Event), 1);
    if (type == Product::BeverageType)
        QCOMPARE(product->isAvailable(), product->isValid());
    if (type == Product::SpecialType || type == Product::CoffeeToGoType)
        QVERIFY(product->isAvailable());

    // Changed after its first save, it becomes Modified and updates the same row.
    product->setName(QStringLiteral("Renamed product"));
    QCOMPARE(product->status(), DatabaseObject::Modified);
    QVERIFY(m_editor->saveCurrentProduct(type));
    QCOMPARE(storedName(product->dbId()), QStringLiteral("Renamed product"));
    QCOMPARE(storedCount(QStringLiteral("Fresh product")), 0);
    QCOMPARE(sqliteCli(m_groupFile, QStringLiteral("PRAGMA foreign_key_check")), QStringList());
}

void TestBeveragesEditorProducts::addUnknownUpselling()
{
    int const rows = m_editor->upsellingProducts()->rowCount();
    LogCatcher log;
    QVERIFY(!m_editor->addnewUpsellingProduct(2));
    QCOMPARE(m_editor->upsellingProducts()->rowCount(), rows);
    QVERIFY(log.contains(QStringLiteral("New upselling item has no concrete type: "), LogLevel::Warning));
}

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
    ListModel *model = m_editor->listModelByType(type);
    auto *source = qobject_cast<Product *>(model->at(1));
    QVERIFY(m_editor->selectProduct(source));
    source->editablePrices()->setOrAddPrice(BeveragePrice::Price::Coin, 0, 0, 0, 150, 1, -1);
    source->setIsDisplayed(true);
    int const sourceId = source->dbId();
    QString const sourceName = source->name();
    bool duplicated = false;
    switch (type) {
    case Product::BeverageType:
        duplicated = m_editor->duplicateSelectedBeverage();
        break;
    case Product::CoffeeToGoType:
        duplicated = m_editor->duplicateSelectedCoffeeToGo();
        break;
    case Product::SpecialType:
        duplicated = m_editor->duplicateSelectedSpecialProduct();
        break;
    default:
        duplicated = m_editor->duplicateSelectedUpselling();
        break;
    }
    QVERIFY(duplicated);
    auto *copy = qobject_cast<Product *>(model->at(0));
    QVERIFY(copy && copy != source);
    QCOMPARE(m_editor->selectedProductByType(type), copy);
    QCOMPARE(copy->name(), sourceName + QStringLiteral(" copy"));
    QCOMPARE(copy->dbId(), -1);
    QCOMPARE(copy->status(), DatabaseObject::New);
    QVERIFY(copy->forceNewStatus());
    QVERIFY(copy->prices().count() > 0);
    for (BeveragePrice::Price const &price : copy->prices().prices())
        QCOMPARE(int(price.price), -1);
    if (type == Product::BeverageType)
        QVERIFY(!copy->isDisplayed());
    QCOMPARE(source->dbId(), sourceId);
    QCOMPARE(source->name(), sourceName);

    QVERIFY(m_editor->saveCurrentProduct(type));
    QVERIFY(copy->dbId() >= 0 && copy->dbId() != sourceId);
    QCOMPARE(storedName(copy->dbId()), sourceName + QStringLiteral(" copy"));
    QCOMPARE(storedName(sourceId), sourceName);

    QVERIFY(!m_editor->duplicateProduct(nullptr));
}

void TestBeveragesEditorProducts::unchangedAndFailedSaves_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("beverage") << int(Product::BeverageType);
    QTest::newRow("coffee to go") << int(Product::CoffeeToGoType);
    QTest::newRow("special") << int(Product::SpecialType);
    QTest::newRow("promotion") << int(Product::PromotionType);
}

void TestBeveragesEditorProducts::unchangedAndFailedSaves()
{
    QFETCH(int, type);
    ListModel *model = m_editor->listModelByType(type);
    // A beverage of the editor's own, which the running quick selection does not hold.
    if (type == Product::BeverageType) {
        QVERIFY(m_editor->addNewBeverage());
        QVERIFY(m_editor->saveBeverage(qobject_cast<Beverage *>(model->at(0))));
    }
    auto *product = qobject_cast<Product *>(model->at(0));
    QVERIFY(m_editor->selectProduct(product));
    QString const name = product->name();
    QCOMPARE(runOnFile(m_groupFile, { FailProductWrites.arg(QStringLiteral("UPDATE")) }), QStringList());

    {
        // Unchanged: nothing written, yet the event line is there (a beverage reaches the loader all the same).
        LogCatcher log;
        bool saved = false;
        switch (type) {
        case Product::BeverageType:
            saved = m_editor->saveBeverage(qobject_cast<Beverage *>(product));
            break;
        case Product::CoffeeToGoType:
            saved = m_editor->saveCoffeeToGoProduct(qobject_cast<CoffeeToGoProduct *>(product));
            break;
        case Product::SpecialType:
            saved = m_editor->saveSpecialProduct(qobject_cast<SpecialProduct *>(product));
            break;
        default:
            saved = m_editor->savePromotion(qobject_cast<Promotion *>(product));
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
    QVERIFY(!m_editor->saveCurrentProduct(type));
    QCOMPARE(product->status(), DatabaseObject::Modified);
    QCOMPARE(log.count(QStringLiteral("Refused name"), LogLevel::Event), 0);
    QCOMPARE(storedName(product->dbId()), name);

    // Once writes pass again the same edit is stored.
    QCOMPARE(runOnFile(m_groupFile, { QStringLiteral("DROP TRIGGER fail_UPDATE") }), QStringList());
    QVERIFY(m_editor->saveCurrentProduct(type));
    QCOMPARE(product->status(), DatabaseObject::NotModified);
    QCOMPARE(storedName(product->dbId()), QStringLiteral("Refused name"));
}

void TestBeveragesEditorProducts::quickSelectionRefusal()
{
    // The running configuration's quick selection has no free codes for a changed stored beverage.
    auto *beverage = qobject_cast<Beverage *>(m_editor->beverages()->at(0));
    QString const name = beverage->name();
    QVERIFY(m_editor->selectBeverage(beverage));
    beverage->setName(QStringLiteral("Needs more codes"));
    QSignalSpy exceeded(m_editor.get(), &BeveragesEditor::quickCodeExceededByBeverageChange);
    LogCatcher log;
    QVERIFY(!m_editor->saveCurrentProduct(Product::BeverageType));
    QCOMPARE(exceeded.count(), 1);
    QVERIFY(log.contains(QStringLiteral("Beverage (id=%1 name=\"Needs more codes\") can't be saved. QuickSelection "
                                        "codes limit reached!")
                             .arg(beverage->dbId()),
        LogLevel::Warning));
    QCOMPARE(log.count(QStringLiteral("Needs more codes"), LogLevel::Event), 0);
    QCOMPARE(beverage->status(), DatabaseObject::Modified);
    QCOMPARE(storedName(beverage->dbId()), name);

    // Among several, only the refused one is left out.
    QVERIFY(m_editor->addNewBeverage());
    auto *fresh = qobject_cast<Beverage *>(m_editor->beverages()->at(0));
    fresh->setName(QStringLiteral("Fits"));
    QVERIFY(m_editor->saveBeverages({ beverage, fresh, nullptr }));
    QCOMPARE(exceeded.count(), 2);
    QCOMPARE(storedCount(QStringLiteral("Fits")), 1);
    QCOMPARE(storedName(beverage->dbId()), name);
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

void TestBeveragesEditorProducts::discard()
{
    QFETCH(int, type);
    ListModel *model = m_editor->listModelByType(type);
    auto *product = qobject_cast<Product *>(model->at(0));
    QString const name = product->name();
    QVERIFY(m_editor->selectProduct(product));
    product->setName(QStringLiteral("Edited name"));
    QVERIFY(m_editor->discardCurrentProduct(type));
    QCOMPARE(product->name(), name);
    QCOMPARE(product->status(), DatabaseObject::NotModified);
    QCOMPARE(m_editor->selectedProductByType(type), product);

    // Not the selection: restored, the selection left alone.
    auto *other = qobject_cast<Product *>(model->at(1));
    QString const otherName = other->name();
    other->setName(QStringLiteral("Other edit"));
    switch (type) {
    case Product::BeverageType:
        QVERIFY(m_editor->discardBeverage(qobject_cast<Beverage *>(other)));
        break;
    case Product::CoffeeToGoType:
        QVERIFY(m_editor->discardCoffeeToGo(qobject_cast<CoffeeToGoProduct *>(other)));
        break;
    case Product::SpecialType:
        QVERIFY(m_editor->discardSpecialProduct(qobject_cast<SpecialProduct *>(other)));
        break;
    case Product::PromotionType:
        QVERIFY(m_editor->discardPromotion(qobject_cast<Promotion *>(other)));
        break;
    default:
        QVERIFY(m_editor->discardUpselling(qobject_cast<AbstractUpsellingItem *>(other)));
        break;
    }
    QCOMPARE(other->name(), otherName);
    QCOMPARE(other->status(), DatabaseObject::NotModified);
    QCOMPARE(m_editor->selectedProductByType(type), product);

    // Never saved: the selection cleared, the product stays listed.
    QVERIFY(addOfType(type, 0));
    auto *fresh = qobject_cast<Product *>(model->at(0));
    QVERIFY(m_editor->selectProduct(fresh));
    QVERIFY(!m_editor->discardCurrentProduct(type));
    QVERIFY(!m_editor->selectedProductByType(type));
    QCOMPARE(model->at(0), fresh);
    QVERIFY(!m_editor->discardCurrentProduct(type));
}

void TestBeveragesEditorProducts::saveAsSpecialProduct()
{
    auto *source = qobject_cast<SpecialProduct *>(m_editor->specialproducts()->at(0));
    QString const name = source->name();
    int const rows = m_editor->specialproducts()->rowCount();
    QVERIFY(m_editor->selectSpecialProduct(source));
    source->setName(QStringLiteral("Unsaved edit"));
    QVERIFY(m_editor->saveAsCurrentProduct(QStringLiteral("Second cup"), Product::SpecialType));

    QCOMPARE(m_editor->specialproducts()->rowCount(), rows + 1);
    SpecialProduct *copy = m_editor->selectedSpecialProduct();
    QVERIFY(copy && copy != source);
    QCOMPARE(copy->name(), QStringLiteral("Second cup"));
    QCOMPARE(copy->status(), DatabaseObject::NotModified);
    QVERIFY(copy->isAvailable());
    QCOMPARE(storedName(copy->dbId()), QStringLiteral("Second cup"));
    QCOMPARE(source->name(), name);
    QCOMPARE(source->status(), DatabaseObject::NotModified);
    QCOMPARE(storedName(source->dbId()), name);
    QCOMPARE(storedCount(QStringLiteral("Unsaved edit")), 0);

    QVERIFY(m_editor->selectSpecialProduct(static_cast<SpecialProduct *>(nullptr)));
    QVERIFY(!m_editor->saveAsCurrentProduct(QStringLiteral("Nothing"), Product::SpecialType));
    QVERIFY(!m_editor->saveCurrentProduct(Product::SpecialType));
    QVERIFY(!m_editor->discardCurrentProduct(Product::SpecialType));
}

void TestBeveragesEditorProducts::canisterProducts()
{
    ListModel *model = m_editor->canisterProducts();
    auto storedCanisterName = [this](int id) {
        return sqliteCli(m_groupFile,
            QStringLiteral("SELECT json_extract(data, '$.canister_product.name') FROM Canister_Product WHERE "
                           "id_canister_product = %1")
                .arg(id))
            .value(0);
    };
    QVERIFY(m_editor->selectCanisterProduct(0));
    CanisterProduct *source = m_editor->selectedCanisterProduct();
    QVERIFY(source);
    QString const name = source->name();
    source->setName(QStringLiteral("Edited powder"));
    QVERIFY(m_editor->saveAsCurrentCanisterProduct(QStringLiteral("Second powder")));
    CanisterProduct *copy = m_editor->selectedCanisterProduct();
    QVERIFY(copy && copy != source);
    QCOMPARE(copy->status(), DatabaseObject::NotModified);
    QVERIFY(copy->dbId() >= 0);
    QCOMPARE(storedCanisterName(copy->dbId()), QStringLiteral("Second powder"));
    QCOMPARE(source->name(), name);
    QCOMPARE(storedCanisterName(source->dbId()), name);
    QVERIFY(m_editor->checkCanisterProductDuplicateName(QStringLiteral("Second powder"))
        == m_editor->canisterProductManager()->checkCanisterProductDuplicateName(QStringLiteral("Second powder")));

    // Edited, discarded, saved unchanged: the row keeps its name.
    copy->setName(QStringLiteral("Dropped edit"));
    QVERIFY(m_editor->discardCurrentCanisterProduct());
    QCOMPARE(copy->name(), QStringLiteral("Second powder"));
    QVERIFY(m_editor->saveCurrentCanisterProduct());
    QCOMPARE(storedCanisterName(copy->dbId()), QStringLiteral("Second powder"));

    // A new one is written on its first save; discarding one never saved clears the selection.
    int const rows = model->rowCount();
    QVERIFY(m_editor->addNewCanisterProduct());
    QCOMPARE(model->rowCount(), rows + 1);
    QVERIFY(m_editor->selectCanisterProduct(0));
    CanisterProduct *fresh = m_editor->selectedCanisterProduct();
    QCOMPARE(fresh->status(), DatabaseObject::New);
    QVERIFY(!m_editor->discardCurrentCanisterProduct());
    QVERIFY(!m_editor->selectedCanisterProduct());
    QCOMPARE(model->at(0), fresh);
    QVERIFY(m_editor->selectCanisterProduct(fresh));
    fresh->setName(QStringLiteral("Fresh powder"));
    QVERIFY(m_editor->saveCurrentCanisterProduct());
    QCOMPARE(fresh->status(), DatabaseObject::NotModified);
    QCOMPARE(storedCanisterName(fresh->dbId()), QStringLiteral("Fresh powder"));
    QVERIFY(!m_editor->saveCanisterProduct(nullptr));
}

void TestBeveragesEditorProducts::promotionCopies()
{
    QVERIFY(!m_editor->duplicateSelectedPromotion());
    QVERIFY(m_editor->selectPromotion(0));
    Promotion *source = m_editor->selectedPromotion();
    QString const name = source->name();
    QSignalSpy selected(m_editor.get(), &BeveragesEditor::selectedPromotionChanged);
    QVERIFY(m_editor->duplicateSelectedPromotion());
    QCOMPARE(selected.count(), 1);
    Promotion *copy = m_editor->selectedPromotion();
    QVERIFY(copy && copy != source);
    QCOMPARE(copy->status(), DatabaseObject::New);
    QVERIFY(m_editor->saveAsCurrentProduct(QStringLiteral("Two for one"), Product::PromotionType));
    Promotion *saved = m_editor->selectedPromotion();
    QCOMPARE(saved->name(), QStringLiteral("Two for one"));
    QCOMPARE(saved->status(), DatabaseObject::NotModified);
    QCOMPARE(storedName(saved->dbId()), QStringLiteral("Two for one"));
    QCOMPARE(storedName(source->dbId()), name);
}

void TestBeveragesEditorProducts::duplicateChecks_data()
{
    QTest::addColumn<int>("carriers");
    QTest::addColumn<bool>("duplicated");
    QTest::addColumn<bool>("exists");
    QTest::newRow("no product") << 0 << false << false;
    QTest::newRow("the edited product only") << 1 << false << true;
    QTest::newRow("the edited and one more") << 2 << true << true;
}

void TestBeveragesEditorProducts::duplicateChecks()
{
    QFETCH(int, carriers);
    QFETCH(bool, duplicated);
    QFETCH(bool, exists);
    ListModel *products = m_editor->coffeeToGoProducts();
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
    QCOMPARE(m_editor->checkProductDuplicateName(name, Product::CoffeeToGoType), duplicated);
    QCOMPARE(m_editor->checkProductNameAlreadyExists(name, Product::CoffeeToGoType), exists);
    QCOMPARE(m_editor->checkCoffeeToGoDuplicateId(4242), duplicated);
    QCOMPARE(m_editor->checkCoffeeToGoDuplicateCode(code), duplicated);
    QCOMPARE(
        log.contains(QStringLiteral("Failed to check name duplicate for product: "), LogLevel::Error), carriers == 0);
    QCOMPARE(
        log.contains(QStringLiteral("Failed to check Id duplicate for product: "), LogLevel::Error), carriers == 0);
    // A kind without a model answers false.
    QVERIFY(!m_editor->checkProductDuplicateName(name, Product::AnyType));
    QVERIFY(!m_editor->checkProductNameAlreadyExists(name, Product::AnyType));
}

QTEST_MAIN(TestBeveragesEditorProducts)
#include "tst_beverageseditorproducts.moc"
