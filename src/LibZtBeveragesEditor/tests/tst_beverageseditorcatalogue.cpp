#include "ConfigurationGroupFixture.h"
#include "ConfigurationManagerFixture.h"
#include "TestDatabase.h"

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
    group.products = 12;
    group.recipes = 3;
    QString const rank = QStringLiteral("(SELECT COUNT(*) FROM Canister c WHERE c.id_physical_machine = "
                                        "Canister.id_physical_machine AND c.id_canister < Canister.id_canister)");
    QString const first = QStringLiteral("id_pump = (SELECT MIN(id_pump) FROM Pump p WHERE p.id_physical_machine = "
                                         "Pump.id_physical_machine)");
    group.statements
        = QStringList { QStringLiteral("UPDATE Pump SET logical_id = CASE WHEN %1 THEN 2 ELSE 3 END, pump_output = "
                                       "CASE WHEN %1 THEN 81 ELSE 82 END")
                            .arg(first),
              QStringLiteral("UPDATE Canister SET logical_pump_id = 2, logical_cold_pump_id = 0, canister_group = 1, "
                             "motor_type = 0, logical_id = 3 + %1, output = 51 + %1")
                  .arg(rank) };
    return group;
}

template <typename T> QList<T *> itemsOf(ListModel const *model)
{
    QList<T *> items;
    for (int row = 0; row < model->rowCount(); ++row)
        items.append(qobject_cast<T *>(model->at(row)));
    return items;
}

} // namespace tst_beverageseditorcatalogue

using namespace tst_beverageseditorcatalogue;

class TestBeveragesEditorCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void loadAndUnload();
    void relinkIngredients_data();
    void relinkIngredients();
    void availability_data();
    void availability();
    void recipeUsage();
    void workLists();
    void lookUps();

private:
    ConfigurationManager *manager() const { return m_fixture->manager(); }
    int count(QString const &statement) const { return sqliteCli(m_groupFile, statement).value(0).toInt(); }
    int linkedProducts(int type) const
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM Product p JOIN Configuration_link_Beverage_link_Recipe l "
                                    "ON l.id_product = p.id_product WHERE l.id_configuration = %1 AND p.type = %2")
                         .arg(FirstId)
                         .arg(type));
    }
    bool showEditor()
    {
        if (!manager()->setConfigurationGroup(m_groupFile) || !manager()->setConfiguration(FirstId))
            return false;
        m_editor->setVisible(true);
        return m_editor->productsAndRecipesLoaded();
    }
    // A stored recipe with a step that draws ingredients, its first ingredient and a beverage made from it.
    bool findIngredient(Recipe **recipe, AbstractPreparationStep **step, AbstractIngredient **ingredient) const;

    std::unique_ptr<ConfigurationManagerFixture> m_fixture;
    std::unique_ptr<BeveragesEditor> m_editor;
    QString m_groupFile;
};

void TestBeveragesEditorCatalogue::initTestCase()
{
    m_fixture = std::make_unique<ConfigurationManagerFixture>();
    QVERIFY(m_fixture->environment());
}

void TestBeveragesEditorCatalogue::init()
{
    manager()->resetConfigurationGroup();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QString const name = m_fixture->addGroup(QStringLiteral("Catalogue"), false, catalogueGroup());
    QVERIFY(!name.isEmpty());
    m_groupFile = m_fixture->folder() + name;
    m_editor = std::make_unique<BeveragesEditor>(new AbstractPhysicalLayoutHelper);
    m_editor->initialize();
}

void TestBeveragesEditorCatalogue::cleanup()
{
    m_editor.reset();
    manager()->resetConfigurationGroup();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestBeveragesEditorCatalogue::cleanupTestCase() { m_fixture.reset(); }

bool TestBeveragesEditorCatalogue::findIngredient(
    Recipe **recipe, AbstractPreparationStep **step, AbstractIngredient **ingredient) const
{
    for (Recipe *candidate : itemsOf<Recipe>(m_editor->recipes())) {
        for (AbstractPreparationStep *s : candidate->preparationStepsConst()) {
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
    QSignalSpy loaded(m_editor.get(), &BeveragesEditor::productsAndRecipesLoadedChanged);
    QSignalSpy playlists(m_editor.get(), &BeveragesEditor::playlistsChanged);
    QVERIFY(showEditor());
    QCOMPARE(loaded.count(), 1);
    QVERIFY(playlists.count() >= 1);

    struct Family
    {
        char const *name;
        ListModel *model;
        int expected;
    };
    QList<Family> const families {
        { "beverages", m_editor->beverages(), linkedProducts(Product::BeverageType) },
        { "snacks", m_editor->snacks(), linkedProducts(Product::SnackType) },
        { "promotions", m_editor->promotions(), linkedProducts(Product::PromotionType) },
        { "upselling", m_editor->upsellingProducts(), linkedProducts(Product::UpsellingType) },
        { "coffee to go", m_editor->coffeeToGoProducts(), linkedProducts(Product::CoffeeToGoType) },
        { "special", m_editor->specialproducts(), linkedProducts(Product::SpecialType) },
        { "canister products", m_editor->canisterProducts(),
            count(QStringLiteral("SELECT COUNT(*) FROM Canister_Product")) },
        { "recipes", m_editor->recipes(), count(QStringLiteral("SELECT COUNT(*) FROM Recipe")) },
    };
    QList<QPointer<QObject>> released;
    for (Family const &family : families) {
        QVERIFY2(family.expected > 0, family.name);
        QVERIFY2(family.model->rowCount() == family.expected,
            qPrintable(QStringLiteral("%1: %2 of %3")
                           .arg(QLatin1String(family.name))
                           .arg(family.model->rowCount())
                           .arg(family.expected)));
        for (int row = 0; row < family.model->rowCount(); ++row) {
            auto *object = qobject_cast<DatabaseObject *>(family.model->at(row));
            QVERIFY2(object, family.name);
            QVERIFY2(object->parent() == m_editor.get(), family.name);
            QVERIFY2(object->status() == DatabaseObject::NotModified, family.name);
            released.append(object);
        }
    }
    QCOMPARE(m_editor->playlists().size(), count(QStringLiteral("SELECT COUNT(*) FROM Playlist")));
    for (VideoPlaylist *playlist : m_editor->playlists()) {
        QCOMPARE(playlist->parent(), m_editor.get());
        released.append(playlist);
    }
    // The beverages found their recipes among the editor's own.
    for (Beverage *beverage : itemsOf<Beverage>(m_editor->beverages())) {
        QVERIFY(beverage->recipe());
        QVERIFY(m_editor->recipes()->contains(beverage->recipe()));
    }

    // Loaded once per visibility.
    QVERIFY(m_editor->loadProductsAndRecipes());
    QCOMPARE(loaded.count(), 1);
    for (Family const &family : families)
        QVERIFY2(family.model->rowCount() == family.expected, family.name);

    m_editor->setVisible(false);
    QVERIFY(!m_editor->productsAndRecipesLoaded());
    QCOMPARE(loaded.count(), 2);
    for (Family const &family : families)
        QVERIFY2(family.model->rowCount() == 0, family.name);
    QVERIFY(m_editor->playlists().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QPointer<QObject> const &object : qAsConst(released))
        QVERIFY(object.isNull());

    m_editor->unloadProductsAndRecipes();
    QCOMPARE(loaded.count(), 2);
}

void TestBeveragesEditorCatalogue::relinkIngredients_data()
{
    QTest::addColumn<int>("form");
    QTest::newRow("by canister product") << 0;
    QTest::newRow("canister product on another logical id") << 1;
    QTest::newRow("by logical id") << 2;
    QTest::newRow("no canister") << 3;
}

void TestBeveragesEditorCatalogue::relinkIngredients()
{
    QFETCH(int, form);
    QVERIFY(showEditor());
    QList<Canister *> const canisters = m_editor->canisterList();
    QVERIFY(canisters.size() >= 2);
    // Two canisters that each are the first holder of their product.
    Canister *holder = nullptr;
    Canister *other = nullptr;
    for (Canister *canister : canisters) {
        if (m_editor->canisterByProductId(canister->productId()) != canister)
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
    Canister *expected = nullptr;
    switch (form) {
    case 0:
        ingredient->setProductId(holder->productId());
        ingredient->setCanisterId(holder->logicalId());
        expected = holder;
        break;
    case 1:
        ingredient->setProductId(holder->productId());
        ingredient->setCanisterId(other->logicalId());
        expected = other;
        break;
    case 2:
        ingredient->setProductId(987654);
        ingredient->setCanisterId(other->logicalId());
        expected = other;
        break;
    default:
        ingredient->setProductId(987654);
        ingredient->setCanisterId(Canister::LogicalCanisterId(99));
        break;
    }
    recipe->setStatus(DatabaseObject::Modified);

    m_editor->updateBeveragesAvailable();
    QCOMPARE(ingredient->explicitCanister(), expected);
    if (expected)
        QCOMPARE(step->pump(), expected->pumpOfType(Canister::MainPump));
    else
        QVERIFY(!step->pump());
    QCOMPARE(recipe->status(), DatabaseObject::NotModified);
    for (Beverage *beverage : itemsOf<Beverage>(m_editor->beverages())) {
        if (beverage->recipe() == recipe) {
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
    QVERIFY(showEditor());
    auto *beverage = new Beverage(m_editor.get());
    beverage->setIsAvailable(!available);
    if (form > 0) {
        auto *recipe = new Recipe(m_editor.get());
        if (form == 2)
            recipe->setDbId(4321);
        QVERIFY(beverage->setRecipe(recipe));
    }
    m_editor->beverages()->appendRow(beverage);
    QCOMPARE(beverage->status(), form > 0 ? DatabaseObject::Modified : beverage->status());

    m_editor->updateBeveragesAvailable();
    QCOMPARE(beverage->isAvailable(), available);
    QCOMPARE(beverage->status(), DatabaseObject::NotModified);
}

void TestBeveragesEditorCatalogue::recipeUsage()
{
    QVERIFY(showEditor());
    // A recipe is in use while a beverage the loaded categories display holds it; none once they are hidden.
    QList<Recipe *> const recipes = itemsOf<Recipe>(m_editor->recipes());
    QList<Beverage *> const loaded = itemsOf<Beverage>(m_editor->beverages());
    for (Recipe *recipe : recipes) {
        bool const shown = std::any_of(loaded.cbegin(), loaded.cend(),
            [recipe](Beverage const *candidate) { return candidate->isDisplayed() && candidate->recipe() == recipe; });
        QCOMPARE(recipe->isUsed(), shown);
    }
    for (Beverage *candidate : loaded)
        candidate->setIsDisplayed(false);
    for (Recipe *recipe : recipes)
        QVERIFY(!recipe->isUsed());

    Beverage *beverage = itemsOf<Beverage>(m_editor->beverages()).first();
    QVERIFY(beverage->setIsDisplayed(true));
    QVERIFY(beverage->recipe()->isUsed());
    for (Recipe *recipe : recipes)
        QCOMPARE(recipe->isUsed(), recipe == beverage->recipe());

    QVERIFY(m_editor->beverages()->removeRow(0));
    for (Recipe *recipe : recipes)
        QVERIFY(!recipe->isUsed());
}

void TestBeveragesEditorCatalogue::workLists()
{
    QVERIFY(showEditor());
    QList<AbstractListItem *> beverages;
    QList<AbstractListItem *> promotions;
    QList<AbstractListItem *> specials;
    QList<AbstractListItem *> coffeeToGo;
    for (int row = 0; row < m_editor->beverages()->rowCount(); ++row)
        beverages.append(m_editor->beverages()->at(row));
    for (int row = 0; row < m_editor->promotions()->rowCount(); ++row)
        promotions.append(m_editor->promotions()->at(row));
    for (int row = 0; row < m_editor->specialproducts()->rowCount(); ++row)
        specials.append(m_editor->specialproducts()->at(row));
    for (int row = 0; row < m_editor->coffeeToGoProducts()->rowCount(); ++row)
        coffeeToGo.append(m_editor->coffeeToGoProducts()->at(row));
    QVERIFY(!beverages.isEmpty() && !promotions.isEmpty() && !specials.isEmpty() && !coffeeToGo.isEmpty());

    auto rows = [](ListModel const *model) {
        QList<AbstractListItem *> items;
        for (int row = 0; row < model->rowCount(); ++row)
            items.append(model->at(row));
        return items;
    };
    QCOMPARE(rows(m_editor->beverageAndPromotions()), beverages + promotions);
    QVERIFY(m_editor->snacks()->rowCount() > 0);
    QCOMPARE(rows(m_editor->snackAndPromotions()), rows(m_editor->snacks()) + promotions);
    QCOMPARE(rows(m_editor->coffeeToGoProductAndPromotions()), coffeeToGo + promotions);
    QCOMPARE(rows(m_editor->availableForDisplay()), beverages + promotions + specials);
    // Read twice: rebuilt, not appended to.
    QCOMPARE(rows(m_editor->availableForDisplay()), beverages + promotions + specials);

    // A beverage added since the last read shows at the next one.
    auto *added = new Beverage(m_editor.get());
    m_editor->beverages()->appendRow(added);
    QCOMPARE(rows(m_editor->beverageAndPromotions()), beverages + QList<AbstractListItem *> { added } + promotions);

    // The work lists never release the families' items.
    QList<QPointer<AbstractListItem>> kept;
    for (AbstractListItem *item : beverages + promotions + specials)
        kept.append(item);
    m_editor->availableForDisplay()->clear();
    m_editor->beverageAndPromotions()->clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QPointer<AbstractListItem> const &item : qAsConst(kept))
        QVERIFY(!item.isNull());
}

void TestBeveragesEditorCatalogue::lookUps()
{
    QVERIFY(showEditor());
    auto *beverage = qobject_cast<Beverage *>(m_editor->beverages()->at(1));
    auto *coffee = qobject_cast<Product *>(m_editor->coffeeToGoProducts()->at(0));
    auto *promotion = qobject_cast<Product *>(m_editor->promotions()->at(0));
    auto *special = qobject_cast<Product *>(m_editor->specialproducts()->at(0));
    QVERIFY(beverage && coffee && promotion && special);

    QCOMPARE(m_editor->productFromId(beverage->dbId()), beverage);
    QCOMPARE(m_editor->productFromId(coffee->dbId()), coffee);
    QVERIFY(!m_editor->productFromId(promotion->dbId()));
    QVERIFY(!m_editor->productFromId(special->dbId()));
    QVERIFY(!m_editor->productFromId(-1));
    QCOMPARE(m_editor->beverageById(beverage->dbId()), beverage);
    QVERIFY(!m_editor->beverageById(coffee->dbId()));
    // A never-saved beverage is not found by its id.
    auto *unsaved = new Beverage(m_editor.get());
    m_editor->beverages()->appendRow(unsaved);
    QCOMPARE(unsaved->dbId(), -1);
    QVERIFY(!m_editor->beverageById(-1));

    QCOMPARE(m_editor->specialProductTypes(), QStringList { SpecialProduct::specialProductTypeToString(0) });
    QStringList expected { BeveragesEditor::tr("nothing") };
    for (VideoPlaylist *playlist : m_editor->playlists())
        expected.append(playlist->name());
    QVERIFY(expected.size() > 1);
    QCOMPARE(m_editor->readablePlaylists(), expected);
    QCOMPARE(m_editor->currentBeveragePlaylistToIndex(), 0);
    // No category selected: no limit, nothing counted.
    QCOMPARE(m_editor->selectedProductsSummary().limit(), -1);
    QCOMPARE(m_editor->selectedProductsSummary().quantity(), 0);

    m_editor->setVisible(false);
    QCOMPARE(m_editor->readablePlaylists(), QStringList { BeveragesEditor::tr("nothing") });
    QVERIFY(!m_editor->productFromId(beverage->dbId()));
}

QTEST_MAIN(TestBeveragesEditorCatalogue)
#include "tst_beverageseditorcatalogue.moc"
