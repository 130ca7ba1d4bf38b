/*
 * Runs one loader per test against a freshly built group database and checks the outcome in three
 * places: the returned objects, the table rows and the log. Rows go in through product(), link()
 * or plain SQL; loadProducts() turns them into elements grouped by kind, and the compose functions
 * turn the elements into finished products using the link rows. Elements, link maps and composed
 * products belong to the test, which has to free each of them. Released products are deleted
 * through the event queue, so tests that count survivors flush that queue first. The save tests go
 * the other way, then load the row again or read it by SQL.
 */
#include "LoaderFixture.h"
#include "LoaderRows.h"
#include "LogCatcher.h"
#include "TestCoreEnvironment.h"

#include "LogLevel.h"
#include "LogNode.h"
#include "Path.h"
#include "product/AbstractUpsellingItem.h"
#include "product/Beverage.h"
#include "product/CTGUpsellingItem.h"
#include "product/CanisterProduct.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Promotion.h"
#include "product/Snack.h"
#include "product/SpecialProduct.h"
#include "product/SyrupUpsellingItem.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The product catalogue read from and written to the group file: rows of every kind, documents good and
// bad, composition against link rows per configuration, upselling lists and saves of every kind.
class TestLoaderProducts : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in order of declaration. These three are hooks: the first
    // runs once before all tests, the other two around every test function and, where there is a
    // _data slot, around each of its rows.
    void initTestCase();
    void init();
    void cleanup();

    // A slot ending in _data fills the table for the slot of the same name without the ending,
    // which then runs once per row and reads the columns with QFETCH. Column names and types must
    // match on both sides, since they are looked up at run time.
    void selection_data();
    void selection();
    void documents_data();
    void documents();
    void imageColumns();
    void beverageKeysOnlyWhenPresent();
    void composeDropsUnlinkedAndReleases();
    void upsellingSlots_data();
    void upsellingSlots();
    void singleLoaderOfAnotherKind();
    void roundTrip_data();
    void roundTrip();
    void secondSaveTouchesOwnConfiguration();
    void pricesNeedAConfiguration();
    void logicalIdCompletion_data();
    void logicalIdCompletion();
    void deletingAnUpsellingRewritesLists();
    void sharedTransactionCommitsOnce();
    void canisterProductRoundTrip();
    void canisterProductPicture();
    void playlistDetachedEverywhere();

private:
    // Inserts a Product row and returns its id. It returns a value, so QVERIFY, which leaves with
    // a plain return, can't be used inside it.
    int product(int type, QJsonObject const &document, int selection = 1);
    void link(int configuration, int product, QString const &recipes = QString(), int item = 1);

    // Declared before m_fixture so that it is also destroyed after it, the same order cleanup()
    // uses.
    std::unique_ptr<CoreEnvironmentFixture> m_core;
    std::unique_ptr<LoaderFixture> m_fixture;
};

namespace {

int const ThirdConfigurationId = 20;

// QJsonObject keeps its keys sorted, so equal objects give equal text whatever order they were
// built in. logicalIdCompletion() relies on this when it compares a rewritten object with a
// literal.
QString json(QJsonObject const &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The part shared by every kind. selection() expects the stop feature and the attribute 5 back
// from each loaded product, so a change here has to be made there too.
QJsonObject common(QString const &name)
{
    return { { "name", name }, { "stop_feature", true }, { "product_attribute", 5 } };
}

// The editor's default pictures are resources of the application, not of this test.
void withoutPictures(Product &product)
{
    product.mainImageHandler()->clear();
    product.dispensingImageHandler()->clear();
}

// Delivers the pending deleteLater() requests at once, for all receivers. The test functions run
// no event loop of their own that could be relied on to do it before the next check.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace

void TestLoaderProducts::initTestCase() { LogNode::instance(); }

// Each test and each data row starts from an empty catalogue. Configurations 7 and 12 come with
// the fixture; 20 is added so that a save has to reach a configuration which no test links by
// hand. Tests that expect rows for all configurations count on exactly these three.
void TestLoaderProducts::init()
{
    m_core = std::make_unique<CoreEnvironmentFixture>();
    m_fixture = std::make_unique<LoaderFixture>();
    // A failing check in init() keeps the test function from running, so the tests can use
    // m_fixture without checking it again.
    QVERIFY2(m_fixture->isReady(), qPrintable(m_fixture->error()));
    // The tables that refer to products are emptied before Product itself, an order that also
    // holds when foreign keys are enforced.
    QVERIFY(m_fixture->run({ QStringLiteral("DELETE FROM Configuration_link_Beverage_link_Upselling"),
        QStringLiteral("DELETE FROM Configuration_link_Beverage_link_Recipe"),
        QStringLiteral("DELETE FROM Product_Price"), QStringLiteral("DELETE FROM QuickSelection_ProductCustomization"),
        QStringLiteral("DELETE FROM QuickSelection_ProductOffset"), QStringLiteral("DELETE FROM Product"),
        QStringLiteral(
            "INSERT INTO Configuration (id_configuration, label, description) VALUES (20, 'Third', 'c')") }));
}

// Takes things down in reverse order of init(). The deferred deletes come first, while the fixture
// and the environment still exist, so no product is destroyed after what it was loaded with, nor
// left over for the next test.
void TestLoaderProducts::cleanup()
{
    flushDeletes();
    m_fixture.reset();
    m_core.reset();
}

int TestLoaderProducts::product(int type, QJsonObject const &document, int selection)
{
    // The fixed values are part of what tests compare: selection() expects "h" as image hash, and
    // playlistDetachedEverywhere() replaces the default selection number 1 with 44.
    return LoaderRows(*m_fixture)
        .insert(QStringLiteral("Product"),
            { { "type", type }, { "data", json(document) }, { "selection_number", selection }, { "source", "" },
                { "source_custom", "" }, { "source_nutritional", "" }, { "second_source_image", "" },
                { "source_hash", "h" } });
}

// Ties a product to a configuration, which composing and the single loaders need before they hand
// out a product. Item number 1 and custom id 4 are what beverageKeysOnlyWhenPresent() reads back;
// -1 stands for no playlist, the same value removePlayListFromProduct() leaves behind.
void TestLoaderProducts::link(int configuration, int productId, QString const &recipes, int item)
{
    QVERIFY(
        LoaderRows(*m_fixture)
            .insert(QStringLiteral("Configuration_link_Beverage_link_Recipe"),
                { { "id_configuration", configuration }, { "id_product", productId }, { "id_recipes_list", recipes },
                    { "id_playlist", -1 }, { "item_number", item }, { "pa6_custom_product_id", 4 } })
        >= 0);
}

void TestLoaderProducts::selection_data()
{
    QTest::addColumn<QList<Product::ProductType>>("types");
    QTest::addColumn<int>("which"); // index of the row whose id is asked for, -1 for none
    QTest::addColumn<QList<int>>("expected"); // kinds present in the result

    // An empty list of kinds means no filter. The result has an entry only for kinds that have a
    // row, so 3, 4 and 5 are absent rather than present and empty.
    QTest::newRow("every row") << QList<Product::ProductType> {} << -1 << QList<int> { 1, 2, 6 };
    QTest::newRow("by kinds") << QList<Product::ProductType> { Product::SnackType, Product::UpsellingType } << -1
                              << QList<int> { 2, 6 };
    // Asks for snacks but gives the id of row 0, the beverage, and gets kind 1: once an id is
    // given, the list of kinds plays no part.
    QTest::newRow("by id, kinds ignored")
        << QList<Product::ProductType> { Product::SnackType } << 0 << QList<int> { 1 };
    QTest::newRow("id of no row") << QList<Product::ProductType> {} << 99 << QList<int> {};
}

void TestLoaderProducts::selection()
{
    QFETCH(QList<Product::ProductType>, types);
    QFETCH(int, which);
    QFETCH(QList<int>, expected);
    QList<int> const ids { product(1, { { "product", common("B") }, { "beverage", QJsonObject { { "lid_id", 3 } } } }),
        product(2, { { "product", common("S") }, { "snack", QJsonObject { { "code", "A1" } } } }),
        product(6, { { "product", common("U") }, { "upselling", QJsonObject { { "type", 1 } } } }) };
    // Turns the row index into an id: -1 stays -1 and selects no single row, 0 to 2 pick one of
    // the inserted products, and 99 lies past the list and becomes 100000, an id that none of the
    // three rows is meant to have.
    int const id = which < 0 ? -1 : (which < ids.size() ? ids.at(which) : 100000);

    ConfigurationLoader::ProductElements elements = m_fixture->loader()->loadProducts(types, id);
    QList<int> kinds;
    for (Product::ProductType type : elements.keys())
        kinds.append(int(type));
    QCOMPARE(kinds, expected);
    for (auto const &list : qAsConst(elements)) {
        QCOMPARE(list.size(), 1);
        Product *loaded = list.first()->product;
        // With C++ ownership the QML engine won't collect the product, and without a parent no
        // other object deletes it. Whoever takes it out of the element is thus its only owner.
        QCOMPARE(QQmlEngine::objectOwnership(loaded), QQmlEngine::CppOwnership);
        QVERIFY(!loaded->parent());
        QCOMPARE(loaded->hasStopFeature(), true);
        QCOMPARE(loaded->productAttributeRole(), 5);
        QCOMPARE(loaded->imageHash(), QStringLiteral("h"));
        QCOMPARE(loaded->image(), loaded->mainImageHandler()->urlFromDatabaseProvider(loaded->dbId()));
        // No dispensing image of its own: the main image is shown.
        QCOMPARE(loaded->dispensingImage(), loaded->image());
        // Empties the element before the element itself is freed below. The upselling check after
        // the loop shows that clear() also resets the pointer, so nothing can reach the released
        // product through it.
        list.first()->clear();
    }
    if (elements.contains(Product::UpsellingType))
        QVERIFY(elements.value(Product::UpsellingType).first()->product == nullptr);
    ConfigurationLoader::deleteProductElements(elements);
}

void TestLoaderProducts::documents_data()
{
    // The line column holds only the start of the message. documents() adds a space and the id of
    // the bad row, so a message about another product doesn't satisfy the check.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("line");

    QTest::newRow("empty") << 1 << QString() << "Failed to load data of product #";
    QTest::newRow("not json") << 2 << "{oops"
                              << "Failed to load data of product #";
    QTest::newRow("array") << 3 << "[1,2]"
                           << "No JSON object found in data of product #";
    QTest::newRow("empty object") << 4 << "{}"
                                  << "No JSON object found in data of product #";
    QTest::newRow("no product") << 5 << R"({"coffeeToGo":{"code":"x"}})"
                                << "No JSON 'product' object found in data of product #";
    // Here "product" exists but is a string. The key alone is not enough; its value has to be an
    // object, and the valid "upselling" part doesn't make up for it.
    QTest::newRow("product of another type") << 6 << R"({"product":"name","upselling":{"type":0}})"
                                             << "No JSON 'product' object found in data of product #";
    QTest::newRow("unknown kind") << 9 << R"({"product":{"name":"x"}})"
                                  << "for product #";
}

void TestLoaderProducts::documents()
{
    QFETCH(int, type);
    QFETCH(QString, data);
    QFETCH(QString, line);
    // A valid snack next to the bad row shows that one unreadable document doesn't stop the rest
    // from loading.
    int const good = product(2, { { "product", common("Good") }, { "snack", QJsonObject { { "code", "A1" } } } });
    // Inserted directly because product() takes an object and could not write broken text such as
    // "{oops".
    int const bad
        = LoaderRows(*m_fixture)
              .insert(QStringLiteral("Product"), { { "type", type }, { "data", data }, { "selection_number", 1 } });
    QVERIFY(bad >= 0);

    LogCatcher log;
    // For type 9, qMin() gives 6; no row of kind 6 exists, so contains() is false and matches type
    // <= 6, also false. For type 3 both sides are true and the list is empty, since its only row
    // was rejected. For type 2 the list holds one element, the good snack.
    ConfigurationLoader::ProductElements elements = m_fixture->loader()->loadProducts({}, -1);
    // A kind without a factory has no entry; the others keep theirs, possibly empty.
    QCOMPARE(elements.contains(Product::ProductType(qMin(type, 6))), type <= 6);
    if (type <= 6)
        QCOMPARE(elements.value(Product::ProductType(type)).size(), type == 2 ? 1 : 0);
    QCOMPARE(elements.value(Product::SnackType).first()->product->dbId(), good);
    QVERIFY2(log.count(line + QLatin1Char(' ') + QString::number(bad), LogLevel::Error) == 1,
        qPrintable(log.messages().join(QLatin1Char('\n'))));
    for (auto const &list : qAsConst(elements))
        for (auto *element : list)
            element->clear();
    ConfigurationLoader::deleteProductElements(elements);
}

void TestLoaderProducts::imageColumns()
{
    int const id = product(2, { { "product", common("S") }, { "snack", QJsonObject { { "code", "A1" } } } });
    // Fills the three optional image columns after the insert. The content doesn't matter here,
    // only that a filled column makes the matching handler point at the database instead of
    // falling back to the main image as in selection().
    QVERIFY(m_fixture->run({ QStringLiteral("UPDATE Product SET source_custom = 'QUJD', second_source_image = "
                                            "'QUJD', source_nutritional = 'QUJD' WHERE id_product = %1")
                                 .arg(id) }));
    std::unique_ptr<Snack> snack;
    ConfigurationLoader::ProductElements elements = m_fixture->loader()->loadProducts({}, id);
    // produceSnack() hands the snack over, so it outlives the elements deleted on the next line.
    // The pointer is tested only after that, which lets a null result still free the elements.
    snack.reset(elements.value(Product::SnackType).first()->produceSnack({}));
    ConfigurationLoader::deleteProductElements(elements);
    QVERIFY(snack);
    QCOMPARE(snack->dispensingImage(), snack->dispensingImageHandler()->urlFromDatabaseProvider(id));
    QCOMPARE(snack->additionalImage()->url(), snack->additionalImage()->urlFromDatabaseProvider(id));
    QVERIFY(snack->hasNutritionalImage());
    QCOMPARE(snack->nutritionalImage(), snack->nutritionalImageFromDatabaseUrl());
}

void TestLoaderProducts::beverageKeysOnlyWhenPresent()
{
    // Two beverages separate a missing key from a wrong value. The first has only jug_enabled, so
    // the other settings must equal those of a newly built Beverage.
    int const absent
        = product(1, { { "product", common("A") }, { "beverage", QJsonObject { { "jug_enabled", true } } } });
    // The keys are present but hold no whole number: "two" is a string and 1.5 has a fraction.
    // QJsonValue::toInt() gives its fallback 0 for both, so a present key replaces the default
    // even when its value can't be used.
    int const wrongType = product(1,
        { { "product", common("W") },
            { "beverage",
                QJsonObject { { "drink_quantity_display_mode", "two" }, { "forced_drink_quantity", 1.5 } } } });
    link(7, absent);
    link(7, wrongType);
    Beverage defaults;
    std::unique_ptr<Beverage> first(m_fixture->loader()->loadBeverage({}, {}, {}, absent));
    std::unique_ptr<Beverage> second(m_fixture->loader()->loadBeverage({}, {}, {}, wrongType));
    QVERIFY(first && second);
    QCOMPARE(first->jugEnabled(), true);
    QCOMPARE(first->drinkQuantityDisplayMode(), defaults.drinkQuantityDisplayMode());
    QCOMPARE(first->forcedDrinkQuantity(), defaults.forcedDrinkQuantity());
    QCOMPARE(int(second->drinkQuantityDisplayMode()), 0);
    QCOMPARE(second->forcedDrinkQuantity(), 0);
    // Both values come from the link row, not from the document, which has neither.
    QCOMPARE(first->itemNumber(), 1);
    QCOMPARE(first->PA6CustomProductId(), 4);
}

void TestLoaderProducts::composeDropsUnlinkedAndReleases()
{
    // One product for each outcome: the first is linked to configuration 7, which the loader works
    // on; the second only to 12; the third is linked to 7 but has no "snack" object. Only the
    // first may come out of composeSnacks().
    int const linked = product(2, { { "product", common("L") }, { "snack", QJsonObject { { "code", "A" } } } });
    int const unlinked = product(2, { { "product", common("U") }, { "snack", QJsonObject { { "code", "B" } } } });
    int const noObject = product(2, { { "product", common("N") } });
    link(7, linked);
    link(12, unlinked);
    link(7, noObject);

    ConfigurationLoader *loader = m_fixture->loader();
    ConfigurationLoader::ProductElements elements = loader->loadProducts({ Product::SnackType }, -1);
    // QPointer becomes null when its object is destroyed, so the products can be counted at the
    // end without touching freed memory.
    QList<QPointer<Product>> made;
    for (auto *element : elements.value(Product::SnackType))
        made.append(element->product);
    QMap<int, Product::BeverageLinkRecipe *> links = loader->loadBeverageLinkRecipe();
    // The catcher starts after loading, so the lines counted below come from composing.
    // loadProducts() asks only for the common "product" object; the object of the kind is looked
    // for when the snack is made.
    LogCatcher log;
    QList<Snack *> snacks = loader->composeSnacks({}, elements.value(Product::SnackType), {}, links);
    QCOMPARE(snacks.size(), 1);
    QCOMPARE(snacks.first()->dbId(), linked);
    QCOMPARE(log.count(QStringLiteral("Failed to fill playlist for snack id # %1").arg(unlinked)), 1);
    QCOMPARE(log.count(QStringLiteral("No JSON 'snack' object found in data of product # %1").arg(noObject)), 1);
    qDeleteAll(links);
    ConfigurationLoader::deleteProductElements(elements);
    // Dropped products go through deleteLater(), so without this flush they would still be counted
    // as alive. Of the three pointers, one has to remain.
    flushDeletes();
    // The composed snack lives on, the two others are gone.
    QCOMPARE(std::count_if(made.begin(), made.end(), [](QPointer<Product> const &p) { return !p.isNull(); }), 1);
    qDeleteAll(snacks);
}

void TestLoaderProducts::upsellingSlots_data()
{
    // Two lists separated by semicolons, matched by index: the n-th position belongs to the n-th
    // id. %1 and %2 stand for the ids of items 0 and 1, known only after the insert.
    QTest::addColumn<QString>("ids");
    QTest::addColumn<QString>("positions");
    QTest::addColumn<QList<int>>("expectedSlots"); // slot of each of the items 0 and 1, -1 for none
    QTest::addColumn<int>("missingLines");

    QTest::newRow("gap between slots") << "%1;%2"
                                       << "0;2" << QList<int> { 0, 2 } << 0;
    // The entry 0;0 is passed over without a log line, and its position is used up with it: item 1
    // still gets 3, not 0.
    QTest::newRow("zero id skipped") << "0;%2"
                                     << "0;3" << QList<int> { -1, 3 } << 0;
    // 999 belongs to no upselling, which costs one error line, and again the pairing holds: item 0
    // is second in the list and gets the second position, 4.
    QTest::newRow("unknown id logged") << "999;%1"
                                       << "1;4" << QList<int> { 4, -1 } << 1;
    // The second id has no position, so item 1 is left out, this time without a log line.
    QTest::newRow("id without position") << "%1;%2"
                                         << "5" << QList<int> { 5, -1 } << 0;
}

void TestLoaderProducts::upsellingSlots()
{
    QFETCH(QString, ids);
    QFETCH(QString, positions);
    QFETCH(QList<int>, expectedSlots);
    QFETCH(int, missingLines);
    QList<int> items;
    for (int i = 0; i < 2; ++i)
        items.append(product(6,
            { { "product", common(QStringLiteral("U%1").arg(i)) },
                { "upselling", QJsonObject { { "type", 0 }, { "productID", 3 } } } }));
    int const beverage = product(1, { { "product", common("B") }, { "beverage", QJsonObject { { "lid_id", 1 } } } });
    link(7, beverage);
    // Uses replace() rather than arg(), which fills the lowest marker present: in "0;%2" it would
    // put the id of item 0 where item 1 belongs.
    QString list = ids;
    list.replace(QStringLiteral("%1"), QString::number(items.at(0)));
    list.replace(QStringLiteral("%2"), QString::number(items.at(1)));
    QVERIFY(LoaderRows(*m_fixture)
                .insert(QStringLiteral("Configuration_link_Beverage_link_Upselling"),
                    { { "id_configuration", 7 }, { "id_product", beverage }, { "id_upselling_list", list },
                        { "pos_upselling_list", positions } })
        >= 0);

    ConfigurationLoader *loader = m_fixture->loader();
    ConfigurationLoader::ProductElements elements = loader->loadProducts({}, -1);
    // Upsellings are composed first because composeBeverages() looks up the ids of the stored
    // lists among them.
    QList<AbstractUpsellingItem *> upsellings = loader->composeUpsellings({}, elements.value(Product::UpsellingType));
    QCOMPARE(upsellings.size(), 2);
    QMap<int, Product::BeverageLinkRecipe *> links = loader->loadBeverageLinkRecipe();
    LogCatcher log;
    QList<Beverage *> beverages
        = loader->composeBeverages({}, {}, upsellings, elements.value(Product::BeverageType), links);
    QCOMPARE(beverages.size(), 1);
    QCOMPARE(log.count(QStringLiteral("No upselling found with id #"), LogLevel::Error), missingLines);
    QList<Beverage::UpsellingLayoutItem> const layout = beverages.first()->upsellingsLayout();
    // Searches the layout by item instead of by index, because slots may be empty; the null test
    // on slot.item is needed for those. An item not found keeps -1, the value used in the table.
    for (int i = 0; i < 2; ++i) {
        int found = -1;
        for (auto const &slot : layout)
            if (slot.item && slot.item->dbId() == items.at(i))
                found = slot.position;
        QCOMPARE(found, expectedSlots.at(i));
    }
    // The map, the elements and both composed lists are freed separately. The beverages merely
    // point at the upsellings, so deleting the beverages doesn't delete those.
    qDeleteAll(links);
    ConfigurationLoader::deleteProductElements(elements);
    qDeleteAll(beverages);
    qDeleteAll(upsellings);
}

void TestLoaderProducts::singleLoaderOfAnotherKind()
{
    // The beverage is properly linked, so the null result is due to its kind alone. The second
    // call covers an id without a row, the third an upselling, which needs no link.
    int const beverage = product(1, { { "product", common("B") }, { "beverage", QJsonObject { { "lid_id", 1 } } } });
    link(7, beverage);
    QVERIFY(!m_fixture->loader()->loadSnack({}, beverage));
    QVERIFY(!m_fixture->loader()->loadSnack({}, 424242));
    QVERIFY(!m_fixture->loader()->loadUpselling({}, beverage));
    // The released beverage is deleted once; the sanitizer build checks the rest.
    flushDeletes();
}

void TestLoaderProducts::roundTrip_data()
{
    QTest::addColumn<int>("kind");
    for (int kind : { 1, 2, 3, 4, 5, 6 })
        QTest::newRow(qPrintable(QStringLiteral("kind %1").arg(kind))) << kind;
}

// Saves one product of each kind, loads it and saves it again. Each kind has its own save and load
// function, hence the parallel switches; the casts hold because the same kind chose the type that
// was built. Values of a single kind are checked through the stored document: one lost while
// loading would change the text written by the second save.
void TestLoaderProducts::roundTrip()
{
    QFETCH(int, kind);
    ConfigurationLoader *loader = m_fixture->loader();
    // Item numbers 3 and 7 in configuration 7 leave gaps and differ from the count of rows. The 8
    // expected below can thus only be the greatest plus one; the first free number or a count
    // would give something else.
    link(7, product(2, { { "product", common("Other") }, { "snack", QJsonObject {} } }), QString(), 3);
    link(7, product(2, { { "product", common("Other2") }, { "snack", QJsonObject {} } }), QString(), 7);

    std::unique_ptr<Product> made;
    bool saved = false;
    switch (kind) {
    case 1: {
        // The plain pointer gives access to the setters of the subclass, while made owns the
        // object from the next line on.
        auto *b = new Beverage();
        made.reset(b);
        b->setLidId(6);
        b->setJugEnabled(true);
        b->setMaxNumberOfCycles(4);
        b->setForcedDrinkQuantity(33);
        break;
    }
    case 2: {
        auto *s = new Snack();
        made.reset(s);
        s->setCode(QStringLiteral("C9"));
        s->setBarCode(QStringLiteral("123"));
        s->setErogationTime(17);
        s->setSlaveMachineNumber(MultiMachines::BaseSlaveMachine::SecondSlaveMachine);
        break;
    }
    case 3: {
        auto *s = new SpecialProduct();
        made.reset(s);
        s->setSpecialProductType(1);
        s->setCupUnit(2);
        break;
    }
    // Only the first and third product are set, so the pair in the middle keeps its defaults and
    // the document has to come back the same with a gap in it.
    case 4: {
        auto *p = new Promotion();
        made.reset(p);
        p->setFirstProductType(2);
        p->setFirstProductId(11);
        p->setThirdProductType(5);
        p->setThirdProductId(13);
        break;
    }
    case 5: {
        auto *c = new CoffeeToGoProduct();
        made.reset(c);
        c->setSettlingTime(21);
        c->setIsLid(true);
        c->setCode(QStringLiteral("L1"));
        break;
    }
    case 6: {
        auto *u = new CTGUpsellingItem();
        made.reset(u);
        u->setProductId(42);
        u->setIsCTGLid(true);
        break;
    }
    }
    made->setName(QStringLiteral("Made"));
    made->setSelectionNumber(8);
    made->setProductAttributeRole(Product::Vegetarian | Product::GlutenFree);
    made->setUuid(QStringLiteral("u-1"));
    withoutPictures(*made);
    LogCatcher log;

    switch (kind) {
    case 1:
        saved = loader->saveBeverage(static_cast<Beverage *>(made.get()), 7);
        break;
    case 2:
        saved = loader->saveSnack(static_cast<Snack *>(made.get()), 7);
        break;
    case 3:
        saved = loader->saveSpecialProduct(static_cast<SpecialProduct *>(made.get()), 7);
        break;
    case 4:
        saved = loader->savePromotion(static_cast<Promotion *>(made.get()), 7);
        break;
    case 5:
        saved = loader->saveCoffeeToGo(static_cast<CoffeeToGoProduct *>(made.get()), 7);
        break;
    case 6:
        saved = loader->saveUpselling(static_cast<AbstractUpsellingItem *>(made.get()));
        break;
    }
    QVERIFY2(saved, qPrintable(log.messages().join(QLatin1Char('\n'))));
    // Saving gives the product its id; a product that was never stored has -1.
    int const id = made->dbId();
    QVERIFY(id >= 0);
    QCOMPARE(m_fixture->value(QStringLiteral("SELECT type || '|' || uuid FROM Product WHERE id_product = %1").arg(id)),
        QStringLiteral("%1|u-1").arg(kind));
    // Upsellings are saved without a configuration and get no link row, so neither the item number
    // nor the links apply to kind 6.
    if (kind != 6) {
        // Linked into every configuration with one item number, one more than the configuration's greatest.
        QCOMPARE(made->itemNumber(), 8);
        // rows() joins the columns with '|', so "12|8" is configuration 12 with item number 8.
        // Configurations 12 and 20 had no links, yet they take the number worked out for 7. The
        // ORDER BY is needed because the lists are compared in order.
        QCOMPARE(m_fixture->rows(QStringLiteral("SELECT id_configuration, item_number FROM "
                                                "Configuration_link_Beverage_link_Recipe WHERE id_product = %1 "
                                                "ORDER BY id_configuration")
                                     .arg(id)),
            (QStringList { "7|8", "12|8", "20|8" }));
    } else {
        QCOMPARE(m_fixture->value(QStringLiteral("SELECT count(*) FROM Configuration_link_Beverage_link_Recipe "
                                                 "WHERE id_product = %1")
                                      .arg(id)),
            QStringLiteral("0"));
    }
    // Kept as text before anything is loaded, to be compared after the second save.
    QString const document = m_fixture->value(QStringLiteral("SELECT data FROM Product WHERE id_product = %1").arg(id));

    std::unique_ptr<Product> back;
    switch (kind) {
    case 1:
        back.reset(loader->loadBeverage({}, {}, {}, id));
        break;
    case 2:
        back.reset(loader->loadSnack({}, id));
        break;
    case 3:
        back.reset(loader->loadSpecialProduct(id, {}));
        break;
    case 4:
        back.reset(loader->loadPromotion(id));
        break;
    case 5:
        back.reset(loader->loadCoffeeToGo({}, id));
        break;
    case 6:
        back.reset(loader->loadUpselling({}, id));
        break;
    }
    QVERIFY(back);
    QCOMPARE(back->name(), QStringLiteral("Made"));
    QCOMPARE(back->selectionNumber(), 8);
    QCOMPARE(back->productAttributeRole(), int(Product::Vegetarian | Product::GlutenFree));
    QCOMPARE(back->uuid(), std::optional<QString>(QStringLiteral("u-1")));
    if (kind != 6)
        QCOMPARE(back->itemNumber(), 8);
    // Saved again unchanged, the stored document stays the same.
    switch (kind) {
    case 1:
        saved = loader->saveBeverage(static_cast<Beverage *>(back.get()), 7);
        break;
    case 2:
        saved = loader->saveSnack(static_cast<Snack *>(back.get()), 7);
        break;
    case 3:
        saved = loader->saveSpecialProduct(static_cast<SpecialProduct *>(back.get()), 7);
        break;
    case 4:
        saved = loader->savePromotion(static_cast<Promotion *>(back.get()), 7);
        break;
    case 5:
        saved = loader->saveCoffeeToGo(static_cast<CoffeeToGoProduct *>(back.get()), 7);
        break;
    case 6:
        saved = loader->saveUpselling(static_cast<AbstractUpsellingItem *>(back.get()));
        break;
    }
    QVERIFY(saved);
    QCOMPARE(m_fixture->value(QStringLiteral("SELECT data FROM Product WHERE id_product = %1").arg(id)), document);
}

void TestLoaderProducts::secondSaveTouchesOwnConfiguration()
{
    Snack snack;
    snack.setName(QStringLiteral("S"));
    withoutPictures(snack);
    ConfigurationLoader *loader = m_fixture->loader();
    // The first save creates the row and links it to all three configurations. With no links there
    // yet, numbering starts at 0.
    QVERIFY(loader->saveSnack(&snack, 7));
    snack.setItemNumber(30);
    // The snack now has an id, so this save updates: only the link of configuration 12 takes the
    // 30, while 7 and 20 keep 0. The count below confirms that no second product was added.
    QVERIFY(loader->saveSnack(&snack, 12));
    QCOMPARE(m_fixture->rows(QStringLiteral("SELECT id_configuration, item_number FROM "
                                            "Configuration_link_Beverage_link_Recipe WHERE id_product = %1 ORDER BY 1")
                                 .arg(snack.dbId())),
        (QStringList { "7|0", "12|30", "20|0" }));
    QCOMPARE(m_fixture->value(QStringLiteral("SELECT count(*) FROM Product")), QStringLiteral("1"));
}

void TestLoaderProducts::pricesNeedAConfiguration()
{
    ConfigurationLoader *loader = m_fixture->loader();
    // Takes the configuration away from the loader itself. Prices are stored under that one, not
    // under the 7 passed to saveSnack(), so the priced snack can't be saved.
    loader->setConfigurationId(-1);
    Snack priced;
    withoutPictures(priced);
    priced.setOrAddPrice(0, 0, 0, 0, 150, 1);
    LogCatcher log;
    QVERIFY(!loader->saveSnack(&priced, 7));
    // A failed save leaves no trace: the object keeps -1 for id and item number, and the Product
    // table stays empty.
    QCOMPARE(priced.dbId(), -1);
    QCOMPARE(priced.itemNumber(), -1);
    QCOMPARE(m_fixture->value(QStringLiteral("SELECT count(*) FROM Product")), QStringLiteral("0"));
    QVERIFY(log.contains(QStringLiteral("No configuration to store the prices"), LogLevel::Error));

    Snack unpriced;
    withoutPictures(unpriced);
    // Same loader, still without a configuration: it is needed only when there are prices to
    // store.
    QVERIFY(loader->saveSnack(&unpriced, 7));
    QVERIFY(unpriced.dbId() >= 0);
}

void TestLoaderProducts::logicalIdCompletion_data()
{
    QTest::addColumn<QString>("upselling");
    QTest::addColumn<QString>("expected"); // empty: the row is not written

    // %1 becomes the id of a real canister whose logical id is set to 12. The expected text has
    // its keys in alphabetical order, as QJsonObject writes them.
    QTest::newRow("gains the logical id") << R"({"type":1,"dose":3,"canister_id":%1})"
                                          << R"({"canister_id":%1,"canister_logical_id":12,"dose":3,"type":1})";
    // For a canister that doesn't exist the key is still added, with 0.
    QTest::newRow("unknown canister") << R"({"type":1,"dose":3,"canister_id":999999})"
                                      << R"({"canister_id":999999,"canister_logical_id":0,"dose":3,"type":1})";
    // The stored 4 differs from the canister's 12 and must stay: an existing logical id is not
    // overwritten.
    QTest::newRow("already complete") << R"({"type":1,"canister_id":%1,"canister_logical_id":4})" << QString();
    QTest::newRow("no canister") << R"({"type":0,"productID":3})" << QString();
}

void TestLoaderProducts::logicalIdCompletion()
{
    QFETCH(QString, upselling);
    QFETCH(QString, expected);
    int const canister = m_fixture->value(QStringLiteral("SELECT min(id_canister) FROM Canister")).toInt();
    QVERIFY(
        m_fixture->run({ QStringLiteral("UPDATE Canister SET logical_id = 12 WHERE id_canister = %1").arg(canister) }));
    QString const data = QStringLiteral(R"({"product":{"name":"U"},"upselling":%1})").arg(upselling.arg(canister));
    // The text goes in as it is, with "type" ahead of "canister_id". Had the row been written
    // again, the keys would come out sorted, so comparing the plain text also catches a rewrite
    // that changes no value.
    int const id = LoaderRows(*m_fixture).insert(QStringLiteral("Product"), { { "type", 6 }, { "data", data } });
    QVERIFY(m_fixture->loader()->fillCanisterLogicalIds4Upsellings());
    QString const stored = m_fixture->value(QStringLiteral("SELECT data FROM Product WHERE id_product = %1").arg(id));
    if (expected.isEmpty()) {
        QCOMPARE(stored, data);
    } else {
        // The rewritten document is checked in two parts, as the "product" object next to the
        // upselling has to survive the change.
        QJsonObject const object = QJsonDocument::fromJson(stored.toUtf8()).object();
        QCOMPARE(json(object.value("upselling").toObject()), expected.arg(canister));
        QCOMPARE(object.value("product").toObject().value("name").toString(), QStringLiteral("U"));
    }
}

// Removes upselling 5 from three lists. "5" becomes empty, so its row goes away; "4;5;6" with
// "0;2;5" loses the second entry of both and becomes "4;6" with "0;5"; "4" is not touched. Ids and
// positions must shrink together, or the remaining items would move to other slots.
void TestLoaderProducts::deletingAnUpsellingRewritesLists()
{
    LoaderRows rows(*m_fixture);
    QList<int> beverages;
    for (int i = 0; i < 3; ++i)
        beverages.append(product(1, { { "product", common("B") }, { "beverage", QJsonObject {} } }));
    for (auto const &[index, ids, positions] :
        { std::tuple { 0, "5", "0" }, std::tuple { 1, "4;5;6", "0;2;5" }, std::tuple { 2, "4", "1" } })
        QVERIFY(rows.insert(QStringLiteral("Configuration_link_Beverage_link_Upselling"),
                    { { "id_configuration", 7 }, { "id_product", beverages.at(index) }, { "id_upselling_list", ids },
                        { "pos_upselling_list", positions } })
            >= 0);
    // The argument is the id of the upselling to take out, not that of a beverage.
    QVERIFY(m_fixture->loader()->deleteUpsellingLinkForBeverage(5));
    QCOMPARE(m_fixture->rows(QStringLiteral("SELECT id_product, id_upselling_list, pos_upselling_list FROM "
                                            "Configuration_link_Beverage_link_Upselling ORDER BY id_product")),
        (QStringList {
            QStringLiteral("%1|4;6|0;5").arg(beverages.at(1)), QStringLiteral("%1|4|1").arg(beverages.at(2)) }));
}

void TestLoaderProducts::sharedTransactionCommitsOnce()
{
    ConfigurationLoader *loader = m_fixture->loader();
    Snack first;
    SpecialProduct second;
    withoutPictures(first);
    withoutPictures(second);
    // Until finishSharedTransaction() the saves join this transaction instead of committing one by
    // one. The fixture's query doesn't see the uncommitted rows, which is why it still counts 0.
    loader->startSharedTransaction();
    QVERIFY(loader->saveSnack(&first, 7));
    QVERIFY(loader->saveSpecialProduct(&second, 7));
    // Nothing reaches the file before the shared commit.
    QCOMPARE(m_fixture->value(QStringLiteral("SELECT count(*) FROM Product")), QStringLiteral("0"));
    QVERIFY(loader->finishSharedTransaction(true));
    QCOMPARE(m_fixture->value(QStringLiteral("SELECT count(*) FROM Product")), QStringLiteral("2"));
    // The second save already counts the pending link row of the first, so the numbers are 0 and 1
    // although nothing had been committed in between.
    QCOMPARE(first.itemNumber(), 0);
    QCOMPARE(second.itemNumber(), 1);
}

void TestLoaderProducts::canisterProductRoundTrip()
{
    ConfigurationLoader *loader = m_fixture->loader();
    CanisterProduct made(nullptr);
    made.setName(QStringLiteral("Cocoa"));
    made.setIngredientsListString(QStringLiteral("cocoa, sugar"));
    made.setAllergenicsListString(QStringLiteral("milk"));
    made.setImage(QUrl());
    QVERIFY(loader->saveCanisterProduct(&made));
    int const id = made.dbId();
    QVERIFY(id >= 0);
    std::unique_ptr<CanisterProduct> back(loader->loadCanisterProduct(id));
    QVERIFY(back);
    QCOMPARE(back->name(), QStringLiteral("Cocoa"));
    QCOMPARE(back->ingredientsListString(), QStringLiteral("cocoa, sugar"));
    QCOMPARE(back->allergenicsListString(), QStringLiteral("milk"));

    // A product whose image is emptied loses its stored brand.
    QVERIFY(m_fixture->run(
        { QStringLiteral("UPDATE Canister_Product SET brand = 'QUJD' WHERE id_canister_product = %1").arg(id) }));
    back->setImage(QUrl());
    QVERIFY(loader->saveCanisterProduct(back.get()));
    QCOMPARE(m_fixture->value(
                 QStringLiteral("SELECT brand IS NULL FROM Canister_Product WHERE id_canister_product = %1").arg(id)),
        QStringLiteral("1"));
}

// A canister product's picture lives in its own row's "brand" column and is shown by the ingredients' provider.
void TestLoaderProducts::canisterProductPicture()
{
    ConfigurationLoader *loader = m_fixture->loader();
    QString const temp = Path::instance()->tempPath();
    // QTemporaryDir creates only its last directory, so the path above it must exist. The X's are
    // replaced with a unique ending, and the directory is removed when the object goes out of
    // scope.
    QVERIFY(QDir().mkpath(temp));
    QTemporaryDir pictures(QDir(temp).filePath(QStringLiteral("pictures-XXXXXX")));
    QVERIFY(pictures.isValid());
    // One plain colour saved as PNG, which loses nothing, so a single pixel compared exactly is
    // enough to recognise the picture.
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(Qt::darkYellow);
    QString const file = pictures.filePath(QStringLiteral("cocoa.png"));
    QVERIFY(picture.save(file, "PNG"));
    // The column holds the picture as base64 text. If it is empty or unreadable, the image is null
    // and its pixel colour invalid, so the comparison fails.
    auto const storedPicture = [this](int id) {
        return QImage::fromData(QByteArray::fromBase64(
            m_fixture->value(
                         QStringLiteral("SELECT brand FROM Canister_Product WHERE id_canister_product = %1").arg(id))
                .toLatin1()));
    };
    QString const prefix = QStringLiteral("image://ingredientsimage/");

    CanisterProduct made(nullptr);
    made.setName(QStringLiteral("Cocoa"));
    made.setImage(QUrl::fromLocalFile(file));
    QVERIFY(loader->saveCanisterProduct(&made));
    int const id = made.dbId();
    QVERIFY(id >= 0);
    QCOMPARE(storedPicture(id).pixelColor(0, 0), QColor(Qt::darkYellow));
    // After saving, the product no longer shows the local file but its own row. The dot after the
    // id matters: for id 1 the text "1." doesn't match the picture of product 12.
    QVERIFY2(made.image().toString().startsWith(prefix + QString::number(id) + QLatin1Char('.')),
        qPrintable(made.image().toString()));

    // Read back, it shows its own row's picture; saved again unchanged, the picture stays.
    std::unique_ptr<CanisterProduct> back(loader->loadCanisterProduct(id));
    QVERIFY(back);
    QVERIFY2(back->image().toString().startsWith(prefix + QString::number(id)), qPrintable(back->image().toString()));
    QVERIFY(loader->saveCanisterProduct(back.get()));
    QCOMPARE(storedPicture(id).pixelColor(0, 0), QColor(Qt::darkYellow));

    // Another product given the first one's picture gets a copy in its own row.
    CanisterProduct other(nullptr);
    other.setName(QStringLiteral("Milk"));
    // This URL names the row of the first product, not a file, so the save has to fetch the
    // picture from there. The id check makes sure that the copy read back is in a row of its own.
    other.setImage(made.image());
    QVERIFY(loader->saveCanisterProduct(&other));
    QVERIFY(other.dbId() >= 0 && other.dbId() != id);
    QCOMPARE(storedPicture(other.dbId()).pixelColor(0, 0), QColor(Qt::darkYellow));
}

void TestLoaderProducts::playlistDetachedEverywhere()
{
    int const first = product(2, { { "product", common("A") }, { "snack", QJsonObject {} } });
    int const second = product(2, { { "product", common("B") }, { "snack", QJsonObject {} } });
    // arg() replaces every occurrence of a marker, so the first product fills both %1: it has
    // playlist 5 in configuration 7 and playlist 6 in configuration 12. The item numbers 1 to 3
    // serve to tell the rows apart.
    QVERIFY(m_fixture->run({ QStringLiteral("INSERT INTO Configuration_link_Beverage_link_Recipe (id_configuration, "
                                            "id_product, id_playlist, item_number) VALUES (7, %1, 5, 1), (12, %2, 5, "
                                            "2), (12, %1, 6, 3)")
                                 .arg(first)
                                 .arg(second) }));
    // Playlist 5 is detached in both configurations, not only in the loader's own, and the link
    // rows stay with -1 in place of the id. The row with playlist 6 is left alone.
    QVERIFY(m_fixture->loader()->removePlayListFromProduct(5));
    QCOMPARE(m_fixture->rows(QStringLiteral("SELECT item_number, id_playlist FROM "
                                            "Configuration_link_Beverage_link_Recipe ORDER BY item_number")),
        (QStringList { "1|-1", "2|-1", "3|6" }));
    // Only the id and the selection number are set, which is enough: this save finds the row by id
    // and needs no loaded product.
    Product numbered;
    numbered.setDbId(first);
    numbered.setSelectionNumber(44);
    QVERIFY(m_fixture->loader()->saveProductSelectionNumber(numbered));
    QCOMPARE(m_fixture->value(QStringLiteral("SELECT selection_number FROM Product WHERE id_product = %1").arg(first)),
        QStringLiteral("44"));
}

// Creates a QCoreApplication without a GUI, which is enough for QImage and for posted events. The
// moc output is included below because the class with Q_OBJECT is declared in this source file and
// not in a header.
QTEST_GUILESS_MAIN(TestLoaderProducts)
#include "tst_loaderproducts.moc"
