/*
 * Takes a Configuration through its whole life, mostly on a database prepared by
 * LoadedGroupFixture, and checks it through getters, signals, log lines and stored rows. Where a
 * test is about what was saved, the rows are read with separate SQL instead of through the object
 * that wrote them, so a wrong save cannot hide behind an equally wrong load. Tests that need a
 * database build their own fixture, so their order does not matter; the type registrations made in
 * initTestCase are shared. Objects released by the configuration die only when DeferredDelete
 * events are sent, so several tests send them by hand before they look at what is left.
 */
#include "ConfigurationGroupFixture.h"
#include "LoadedGroupFixture.h"
#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "RawFile.h"
#include "TestClock.h"
#include "TestDatabase.h"

#include "LogNode.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "product/AbstractUpsellingItem.h"
#include "product/Beverage.h"
#include "product/CanisterProduct.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Product.h"
#include "product/Promotion.h"
#include "product/Snack.h"
#include "product/SpecialProduct.h"
#include "quickselection/QuickSelectionManager.h"
#include "recipes/Recipe.h"

#include <QMetaMethod>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace {

// Gives "type:id" texts in catalogue order, so comparing two lists also catches a changed order. A
// product of type 2 with id 14 gives "2:14". The texts do not depend on the product objects
// staying alive, which lets a list taken before a reload be compared with one taken after it.
QStringList productIds(Configuration const *configuration)
{
    QStringList ids;
    for (Product const *product : configuration->products())
        ids << QStringLiteral("%1:%2").arg(product->productType()).arg(product->dbId());
    return ids;
}

// Emits its signal with the list it is given, through a queued connection.
class ListSender : public QObject
{
    Q_OBJECT
signals:
    // A queued emission has to copy the list into an event, so QList<Product *> must be known to
    // Qt's meta-type system.
    void sent(QList<Product *> products);
};

// The stored code blocks of a configuration as "offset|product|state|dimensions".
QString storedBlocks(int configurationId)
{
    // The LEFT JOIN keeps a block that has no customization, and counting the joined column
    // instead of the rows makes such a block count 0. An active block of product 14 at offset 0
    // without customizations is then "0|14|1|0".
    return QStringLiteral("SELECT o.offset, o.id_product, o.state, count(c.id_product_offset) FROM "
                          "QuickSelection_ProductOffset o LEFT JOIN QuickSelection_ProductCustomization c USING "
                          "(id_product_offset) WHERE o.id_configuration = %1 GROUP BY o.id_product_offset ORDER BY "
                          "o.offset, o.id_product")
        .arg(configurationId);
}

// The stored first free offset and offsets modification date of a configuration.
QString storedCodeSettings(int configurationId)
{
    // The quick selection row is selected through the General_Settings row with the same
    // id_settings, because that is where the query finds the configuration id.
    return QStringLiteral("SELECT q.next_free_offset, q.offsets_modification_date FROM QuickSelection_Settings q "
                          "JOIN General_Settings g USING (id_settings) WHERE g.id_configuration = %1")
        .arg(configurationId);
}

// The manager's blocks as storedBlocks gives them.
QStringList blockRows(quickselection::QuickSelectionManager const *manager)
{
    // The pointers are copied into a list of their own, so sorting does not touch the manager's
    // order. The blocks still belong to the manager.
    QList<quickselection::QuickSelectionProduct const *> blocks;
    for (quickselection::QuickSelectionProduct const *block : manager->blocks())
        blocks.append(block);
    // Same key as the ORDER BY in storedBlocks: offset first, then product id. Both sides are
    // compared as lists, so a different order would fail the test even with equal contents.
    std::sort(blocks.begin(), blocks.end(), [](auto const *first, auto const *second) {
        return std::make_pair(first->offset(), first->productId())
            < std::make_pair(second->offset(), second->productId());
    });
    QStringList rows;
    // Each field has to be written as the database gives it: the active flag as 1 or 0 like the
    // state column, and the customizations as their number.
    for (quickselection::QuickSelectionProduct const *block : blocks)
        rows.append(QStringLiteral("%1|%2|%3|%4")
                        .arg(block->offset())
                        .arg(block->productId())
                        .arg(block->isActive() ? 1 : 0)
                        .arg(block->customizations().size()));
    return rows;
}

} // namespace

// A configuration as a whole: construction, published members, type registrations, the load in its order with
// each step's failure, unload, save, duplicate and removal.
class TestConfigurationLifecycle : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first test function.
    void initTestCase();
    // Called after each test function, and after each row of a data-driven one.
    void cleanup();

    void newConfiguration();
    void publishedProperties();
    // A slot ending in _data fills a table for the slot of the same name, which then runs once per
    // row. Renaming one of the two without the other breaks the pair.
    void registeredTypes_data();
    void registeredTypes();
    void queuedList();
    void idSetOnce();
    void identityTexts();
    void loadAndReload();
    void loadFailures_data();
    void loadFailures();
    void integrityLines();
    void unloadReleasesCatalogue();
    void saveOrder_data();
    void saveOrder();
    void duplicateAndRemove();
    void quickSelectionCodesStored_data();
    void quickSelectionCodesStored();
};

void TestConfigurationLifecycle::initTestCase()
{
    LogNode::instance();
    // registeredTypes looks types up by name, so the registration has to be done before any test
    // function runs.
    Configuration::registerMetaTypes();
}

// A null receiver means every object with a deferred deletion pending. Sending the events here
// ends those objects with the test that released them, not in the middle of a later one.
void TestConfigurationLifecycle::cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Fixes the state before an id is set and before anything is loaded: id -1, empty lists and all
// flags off.
void TestConfigurationLifecycle::newConfiguration()
{
    ConfigurationGroup group;
    Configuration configuration(&group);
    QCOMPARE(configuration.id(), -1);
    QCOMPARE(configuration.parent(), &group);
    QVERIFY(!configuration.isLoaded());
    QVERIFY(!configuration.isReloadingPostEditor());
    QVERIFY(!configuration.endLineTestEnabled());
    QVERIFY(configuration.products().isEmpty());
    QVERIFY(configuration.recipes().isEmpty());
    QVERIFY(configuration.playlists().isEmpty());
    QCOMPARE(configuration.categoriesRows(), 0);
    QCOMPARE(configuration.categoriesColumns(), 0);
    QCOMPARE(configuration.timeZoneOffset(), 0);
    QVERIFY(!configuration.categoriesEnabled());
    // The models exist from construction, before any load, and are children of the configuration,
    // so they are destroyed along with it. A null model or one with another parent fails here.
    for (ListModel *model : { configuration.availableBeverages(),
             configuration.availableBeveragesOrderedBySalesCounter(), configuration.availableSnacks(),
             configuration.availableCoffeeToGo(), configuration.availableSpecialProducts(),
             configuration.availablePromotions(), configuration.availableUpsellings() }) {
        QVERIFY(model);
        QCOMPARE(model->parent(), &configuration);
        QCOMPARE(model->rowCount(), 0);
    }
    QCOMPARE(configuration.machineSettings()->parent(), &configuration);
}

// Guards the names that code using the meta-object, such as QML, can reach. A renamed property
// would still compile in C++ and fail only at run time for such users.
void TestConfigurationLifecycle::publishedProperties()
{
    QMetaObject const &meta = Configuration::staticMetaObject;
    QStringList properties;
    // Starting at propertyOffset() leaves out the inherited properties, such as objectName.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        properties << QString::fromLatin1(meta.property(i).name());
    QStringList const expected { "label", "description", "id", "generalSettings", "slaveMachinesSettings",
        "coffeeToGoSettings", "machineSettings", "physicalMachine", "paymentSettings", "technicalSettings",
        "emailSettings", "cupTypeSettings", "teaBrewerSettings", "dstGeneralSettings", "evadtsCustomizationSettings",
        "rebootSystemSettings", "availableBeverages", "availableBeveragesOrderedBySalesCounter", "availableSnacks",
        "availableCoffeeToGo", "availableSpecialProducts", "availablePromotions", "availableUpsellings",
        "coldCategories", "categories", "fullCategories", "categoriesRows", "categoriesColumns", "categoriesEnabled",
        "playlistsProperty", "orderedAvailableBeverages", "orderedAvailableSnacks",
        "orderedAvailableCoffeeToGoProducts", "orderedAvailableSpecialProducts", "orderedAvailablePromotions",
        "products", "productFilters", "productAccessor", "cupTypeInTurret1", "cupTypeInTurret2",
        "isAnySubCategoryDisplayed", "televendSettings", "nimbexSettings", "directSelectionCategory", "allTimeZones",
        "timeZoneOffset", "endLineTestEnabled" };
    // The whole list is compared, in declaration order. Adding, removing, renaming or moving a
    // property of Configuration therefore needs the same change in the expected list.
    QCOMPARE(properties, expected);

    QStringList signalNames;
    QStringList slotNames;
    // methodOffset() likewise skips the methods of the base classes.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        QMetaMethod const method = meta.method(i);
        // Signals are sorted out first, whatever their access. Of the remaining methods only the
        // public ones are kept, so a slot made private or protected counts as missing below.
        if (method.methodType() == QMetaMethod::Signal)
            signalNames << QString::fromLatin1(method.name());
        else if (method.access() == QMetaMethod::Public)
            slotNames << QString::fromLatin1(method.name());
    }
    // Unlike the properties, signals and slots are only checked for presence: new ones do not fail
    // the test. The name serves as the failure message, so a failed run tells which one is
    // missing.
    for (char const *name : { "labelChanged", "descriptionChanged", "dbIdChanged", "endLineTestEnabledChanged",
             "canisterProductsChanged", "productsChanged", "machineSettingsChanged", "generalSettingsChanged",
             "isReloadingPostEditorChanged", "physicalMachineChanged", "paymentSettingsChanged", "beverageDeleted",
             "technicalSettingsChanged", "boilerParametersSettingsChanged" })
        QVERIFY2(signalNames.contains(QLatin1String(name)), name);
    for (char const *name : { "duplicate", "removeOnDatabase", "reloadPostEditor", "onPaymentDecimalsChanged",
             "setGlobalPriceOptimize", "saveProductPrice", "globalPrice", "hasGlobalPrice", "isGlobalPriceApplied",
             "biggestPrice", "globalExecutiveLine" })
        QVERIFY2(slotNames.contains(QLatin1String(name)), name);
}

void TestConfigurationLifecycle::registeredTypes_data()
{
    QTest::addColumn<QByteArray>("name");
    // Each name is both the label of the row and the text looked up, so a failing row names its
    // type directly.
    for (char const *name : { "Snack*", "Ingredient*", "Product*", "Beverage*", "Recipe*", "SpecialProduct*",
             "Promotion*", "CoffeeToGoProduct*", "AbstractUpsellingItem*", "QList<Ingredient*>", "QList<Snack*>",
             "QList<Product*>", "QList<Beverage*>", "QList<Recipe*>", "QList<SpecialProduct*>", "QList<Promotion*>",
             "QList<CoffeeToGoProduct*>", "QList<AbstractUpsellingItem*>", "RecipeCustomization::CustomizationType" })
        QTest::newRow(name) << QByteArray(name);
}

void TestConfigurationLifecycle::registeredTypes()
{
    QFETCH(QByteArray, name);
    // The lookup goes by text, at run time. A name that nobody registered gives UnknownType,
    // although the C++ type itself exists.
    int const type = QMetaType::type(name.constData());
    QVERIFY(type != QMetaType::UnknownType);
    // A queued connection copies the value through the registered type.
    void *copy = QMetaType::create(type);
    // create() without a source value builds a default one on the heap. It has to go back through
    // destroy() with the same type id, because a void pointer says nothing about the destructor to
    // run.
    QVERIFY(copy);
    QMetaType::destroy(type, copy);
}

void TestConfigurationLifecycle::queuedList()
{
    // Sends a list through a real queued connection, the use that the registrations checked in
    // registeredTypes serve.
    ListSender sender;
    Snack snack;
    QList<Product *> received;
    connect(
        &sender, &ListSender::sent, this, [&received](QList<Product *> products) { received = products; },
        Qt::QueuedConnection);
    // Only the pointer in the list is copied, so the snack has to outlive the delivery, which it
    // does as a local of this function.
    emit sender.sent({ &snack });
    // Still empty right after the emit, which proves that the call was queued and not made
    // directly. QTRY_COMPARE then runs the event loop until the list arrives or its time is up.
    QVERIFY(received.isEmpty());
    QTRY_COMPARE(received, QList<Product *>({ &snack }));
}

void TestConfigurationLifecycle::idSetOnce()
{
    ConfigurationGroup group;
    Configuration configuration(&group);
    QSignalSpy changed(&configuration, &Configuration::dbIdChanged);
    // The first id is accepted, reaches the loader as well and is announced once.
    QVERIFY(configuration.setConfiguration(5));
    QCOMPARE(configuration.id(), 5);
    QCOMPARE(configuration.loader()->configurationId(), 5);
    QCOMPARE(changed.count(), 1);
    // Created only after the accepted call, so the counts below cover just the refused ones.
    LogCatcher log;
    // A second id is refused even though it is valid in itself: id and signal count stay as they
    // were, and one error line is logged.
    QVERIFY(!configuration.setConfiguration(6));
    QCOMPARE(configuration.id(), 5);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(log.count(QStringLiteral(": Configuration id already set. Aborting."), LogLevel::Error), 1);

    // Without a group the id is refused too and stays -1.
    Configuration alone(nullptr);
    QVERIFY(!alone.setConfiguration(5));
    QCOMPARE(alone.id(), -1);
    QCOMPARE(log.count(QStringLiteral(": No group associated with configuration. Aborting."), LogLevel::Error), 1);
}

void TestConfigurationLifecycle::identityTexts()
{
    ConfigurationGroup group;
    Configuration configuration(3, &group);
    QSignalSpy label(&configuration, &Configuration::labelChanged);
    QSignalSpy description(&configuration, &Configuration::descriptionChanged);
    QSignalSpy endLine(&configuration, &Configuration::endLineTestEnabledChanged);
    // Each setter is called twice with the same value. The second call changes nothing and must
    // not signal, so every spy ends at 1 and not 2.
    configuration.setLabel(QStringLiteral("Day"));
    configuration.setLabel(QStringLiteral("Day"));
    configuration.setDescription(QStringLiteral("Text"));
    configuration.setDescription(QStringLiteral("Text"));
    configuration.setEndLineTestEnabled(true);
    configuration.setEndLineTestEnabled(true);
    QCOMPARE(label.count(), 1);
    QCOMPARE(description.count(), 1);
    QCOMPARE(endLine.count(), 1);
    // The signal carries the new value as its first argument.
    QCOMPARE(endLine.first().first().toBool(), true);
}

void TestConfigurationLifecycle::loadAndReload()
{
    LoadedGroupFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    Configuration *configuration = fixture.configuration();
    QVERIFY(configuration);
    // Caught from here on, so lines logged while the fixture was being prepared do not enter the
    // counts.
    LogCatcher log;
    QVERIFY(configuration->load());
    QVERIFY(configuration->isLoaded());
    QCOMPARE(log.count(QStringLiteral("Loading configuration ..."), LogLevel::Info), 1);
    QCOMPARE(log.count(QStringLiteral("Configuration successfully loaded in"), LogLevel::Info), 1);
    // Error lines of load() carry its signature, so a count of 0 means that no step reported a
    // failure under that name.
    QCOMPARE(log.count(QStringLiteral("bool Configuration::load()"), LogLevel::Error), 0);
    QVERIFY(!configuration->products().isEmpty());
    QVERIFY(!configuration->recipes().isEmpty());
    // The state after the first load is noted as texts and sizes, not as pointers, since the
    // second load may replace the objects.
    QStringList const first = productIds(configuration);
    int const recipes = configuration->recipes().size();
    int const canisterProducts = configuration->canisterProducts().size();
    int const cupTypes = configuration->cupTypes().size();

    // A second load replaces everything: the same catalogue, not a doubled one.
    QVERIFY(configuration->load());
    // Objects released by the second load are deleted before the lists are read, so that the
    // comparisons run on what really remains.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(productIds(configuration), first);
    QCOMPARE(configuration->recipes().size(), recipes);
    QCOMPARE(configuration->canisterProducts().size(), canisterProducts);
    QCOMPARE(configuration->cupTypes().size(), cupTypes);
    for (Product *product : configuration->products())
        QVERIFY(product);
}

void TestConfigurationLifecycle::loadFailures_data()
{
    // Each row damages one part of the database and names the error line expected for it. The last
    // column shows the order of the load: recipes are still missing when the physical layout or
    // the settings fail, but already there when the cup types fail.
    QTest::addColumn<QStringList>("damage");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("recipesLoaded");
    QTest::newRow("physical layout") << QStringList { "DELETE FROM Physical_Machine" }
                                     << ": failed to load physical layout !" << false;
    QTest::newRow("settings") << QStringList { "DELETE FROM Machine_Settings" } << ": failed to load settings !"
                              << false;
    // Here the table is renamed, so the query itself fails. The rows above only remove records and
    // leave their tables in place.
    QTest::newRow("cup types") << QStringList { "ALTER TABLE Cup_Type RENAME TO Gone" }
                               << ": failed to load cup types !" << true;
}

void TestConfigurationLifecycle::loadFailures()
{
    QFETCH(QStringList, damage);
    QFETCH(QString, line);
    QFETCH(bool, recipesLoaded);
    LoadedGroupFixture::Options options;
    // The damage has to be in the options before the fixture is built, because the constructor
    // takes them. The fixture must still report ready, so that the failure seen is that of load().
    options.damage = damage;
    LoadedGroupFixture fixture(options);
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    Configuration *configuration = fixture.configuration();
    LogCatcher log;
    QVERIFY(!configuration->load());
    QVERIFY(!configuration->isLoaded());
    // The line is accepted either once with the signature in front, as in "bool
    // Configuration::load() : failed to load settings !", or at least once on its own. On failure
    // all caught lines are printed.
    QVERIFY2(log.count(QStringLiteral("bool Configuration::load()") + QLatin1Char(' ') + line, LogLevel::Error) == 1
            || log.count(line, LogLevel::Error) >= 1,
        qPrintable(log.messages().join(QLatin1Char('\n'))));
    // No level is given, so a success line at any level would fail the test.
    QCOMPARE(log.count(QStringLiteral("Configuration successfully loaded in")), 0);
    // No rollback: what the earlier steps loaded stays.
    QCOMPARE(!configuration->recipes().isEmpty(), recipesLoaded);
}

// Runs the integrity check first directly on a sound database, then through load() on a damaged
// one.
void TestConfigurationLifecycle::integrityLines()
{
    {
        // The inner scope ends the first fixture and its log catcher before the second pair is
        // made, so the counts of the two halves stay apart.
        LoadedGroupFixture fixture;
        QVERIFY(fixture.isReady());
        LogCatcher log;
        QVERIFY(fixture.configuration()->checkIntegrity());
        QCOMPARE(log.count(QStringLiteral("Starting configuration database integrity check ..."), LogLevel::Debug), 1);
        QCOMPARE(log.count(QStringLiteral("Configuration database integrity check succeed in"), LogLevel::Debug), 1);
    }
    LoadedGroupFixture::Options options;
    // Preparation steps left without their specialisation.
    options.damage = QStringList { QStringLiteral("DELETE FROM Instant_Preparation_Step") };
    LoadedGroupFixture fixture(options);
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    LogCatcher log;
    // The check comes before the loading proper. When it fails, load() gives up before its
    // "Loading configuration ..." line, and no product is read.
    QVERIFY(!fixture.configuration()->load());
    QCOMPARE(log.count(QStringLiteral("Starting configuration database integrity check ..."), LogLevel::Debug), 1);
    QCOMPARE(log.count(QStringLiteral("integrity check succeed in")), 0);
    QCOMPARE(log.count(QStringLiteral("bool Configuration::load() : Integrity check failed !"), LogLevel::Error), 1);
    QCOMPARE(log.count(QStringLiteral("Loading configuration ...")), 0);
    QVERIFY(fixture.configuration()->products().isEmpty());
}

// Checks what unload() releases, what it must leave alone, and the order in which it tells its
// listeners.
void TestConfigurationLifecycle::unloadReleasesCatalogue()
{
    LoadedGroupFixture fixture;
    QVERIFY(fixture.isReady());
    Configuration *configuration = fixture.configuration();
    QVERIFY(configuration->load());
    // Paired with makeCurrent(nullptr) at the end, which withdraws the configuration before the
    // fixture goes away.
    fixture.makeCurrent(configuration);
    QVERIFY(configuration->loadAvailableBeverages());
    QVERIFY(configuration->loadAvailableSnacks());
    // Makes sure there are rows to lose; otherwise the check for empty models after the unload
    // would prove nothing.
    QVERIFY(configuration->availableSnacks()->rowCount() > 0);
    // A QPointer turns null when its object is destroyed, so it can tell a living product from a
    // deleted one without touching freed memory.
    QList<QPointer<Product>> products;
    for (Product *product : configuration->products())
        products << product;
    QList<QPointer<CupType>> cupTypes;
    for (CupType *cupType : configuration->cupTypes())
        cupTypes << cupType;
    QVERIFY(!cupTypes.isEmpty());
    // A beverage loaded on its own goes with the catalogue; a caller's product stays the caller's, with its
    // connections.
    QVERIFY(!configuration->beverages().isEmpty());
    // Loaded a second time under an id that the catalogue already holds. appendLoadedProduct hands
    // it to the configuration, so it must be deleted with the others.
    Product *const reloaded = configuration->loadBeverage(configuration->beverages().first()->dbId());
    QVERIFY(reloaded);
    configuration->appendLoadedProduct(reloaded);
    products << reloaded;
    QObject owner;
    // The parent is what marks this snack as the caller's. addProduct lists it in the
    // configuration but must not take it over.
    QPointer<Snack> const callers = new Snack(QStringLiteral("Caller's"), QUrl(), QUrl(), &owner);
    configuration->addProduct(callers);
    int callerSignals = 0;
    // Used at the end to show that unload() did not cut the connections of a product it does not
    // own.
    connect(callers.data(), &Product::priceChanged, &owner, [&callerSignals] { ++callerSignals; });

    // Declared before the listener on purpose: the lambdas write to this list, and the listener,
    // destroyed first, takes the connections with it.
    QStringList order;
    QObject listener;
    connect(
        configuration, &Configuration::canisterProductsChanged, &listener, [&order] { order << "canisterProducts"; });
    // The size is recorded with the name, so "products:0" shows that the signal already carries
    // the emptied list.
    connect(configuration, &Configuration::productsChanged, &listener,
        [&order](QList<Product *> list) { order << QStringLiteral("products:%1").arg(list.size()); });
    connect(configuration, &Configuration::machineSettingsChanged, &listener, [&order] { order << "machineSettings"; });
    connect(configuration, &Configuration::generalSettingsChanged, &listener, [&order] { order << "generalSettings"; });
    configuration->unload();
    // One list checks both order and number: a signal sent twice, left out or moved would change
    // it.
    QCOMPARE(order, QStringList({ "canisterProducts", "products:0", "machineSettings", "generalSettings" }));
    QVERIFY(!configuration->isLoaded());
    QVERIFY(configuration->products().isEmpty());
    QVERIFY(configuration->recipes().isEmpty());
    QVERIFY(configuration->usedProducts().isEmpty());
    QVERIFY(configuration->ingredients().isEmpty());
    QVERIFY(configuration->cupTypes().isEmpty());
    QVERIFY(configuration->availableBeverageList().isEmpty());
    QVERIFY(configuration->orderedAvailableBeverageList().isEmpty());
    for (ListModel *model : { configuration->availableBeverages(), configuration->availableSnacks(),
             configuration->availableUpsellings(), configuration->availablePromotions() })
        QCOMPARE(model->rowCount(), 0);
    // Deferred: still alive during the current event, gone after it.
    for (QPointer<Product> const &product : products)
        QVERIFY(product);
    // Nothing runs the event loop here, so the deletions wait until these events are sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QPointer<Product> const &product : products)
        QVERIFY(!product);
    for (QPointer<CupType> const &cupType : cupTypes)
        QVERIFY(!cupType);
    // The caller's snack has outlived the same round of deletions, still with its own parent. The
    // emit below then shows that its connection works.
    QVERIFY(callers);
    QCOMPARE(callers->parent(), &owner);
    emit callers->priceChanged();
    QCOMPARE(callerSignals, 1);
    fixture.makeCurrent(nullptr);
}

// Every row but the last names a table whose updates are made to fail. The row for Configuration
// itself expects the same result, since its own label update is then the one refused.
void TestConfigurationLifecycle::saveOrder_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("saved");
    // Each store aborted in turn: the ones after it never run, so the configuration row keeps its label.
    QTest::newRow("group information") << "ConfigurationGroup_Infos" << false;
    QTest::newRow("physical machine") << "Physical_Machine" << false;
    QTest::newRow("machine settings") << "Machine_Settings" << false;
    QTest::newRow("cleaning settings") << "Cleaning_Settings" << false;
    QTest::newRow("espresso settings") << "Espresso_Settings" << false;
    QTest::newRow("lights") << "Lights" << false;
    QTest::newRow("technical users") << "Users_Settings" << false;
    QTest::newRow("configuration row") << "Configuration" << false;
    // An empty table name means that no trigger is created, which shows that save() succeeds when
    // nothing stands in its way.
    QTest::newRow("nothing aborted") << QString() << true;
}

void TestConfigurationLifecycle::saveOrder()
{
    QFETCH(QString, table);
    QFETCH(bool, saved);
    LoadedGroupFixture fixture;
    QVERIFY(fixture.isReady());
    Configuration *configuration = fixture.configuration();
    QVERIFY(configuration->load());
    if (!table.isEmpty()) {
        // The trigger makes SQLite abort any update of a row in the table. The name is put in
        // twice, in the trigger's own name and as its target, such as abort_Lights on Lights. It
        // fires only on updates, so the test also relies on save() updating that table.
        QVERIFY(fixture.execute({ QStringLiteral("CREATE TRIGGER abort_%1 BEFORE UPDATE ON %1 BEGIN "
                                                 "SELECT RAISE(ABORT, 'refused'); END")
                                      .arg(table) }));
    }
    // A label unlike the stored one is needed, or the row could not show whether the save reached
    // it.
    configuration->setLabel(QStringLiteral("Saved label"));
    QCOMPARE(configuration->save(), saved);
    QStringList const stored = sqliteCli(fixture.filePath(),
        QStringLiteral("SELECT label FROM Configuration WHERE id_configuration = %1").arg(configuration->id()));
    QCOMPARE(stored.size(), 1);
    // Covers both outcomes: after a successful save the new label must be stored, after a refused
    // one it must not be.
    QCOMPARE(stored.first() == QStringLiteral("Saved label"), saved);
}

// Follows a copy from its creation to its removal, and watches when the group's list, the rows and
// the object change, which is not at the same moment.
void TestConfigurationLifecycle::duplicateAndRemove()
{
    LoadedGroupFixture fixture;
    QVERIFY(fixture.isReady());
    ConfigurationGroup *group = fixture.group();
    Configuration *configuration = fixture.configuration();
    QVERIFY(configuration->load());
    QList<Configuration *> const before = group->configurations();
    QVERIFY(configuration->duplicate(QStringLiteral("Copy"), QStringLiteral("A copy")));
    // duplicate() only writes to the database. The group's list stays as it was until
    // reloadConfigurations() is called.
    QCOMPARE(group->configurations(), before);
    QVERIFY(group->reloadConfigurations());
    QCOMPARE(group->configurationCount(), before.size() + 1);
    // Pointers are compared, so the reload must keep the existing Configuration objects and append
    // the new one at the end.
    QCOMPARE(group->configurations().mid(0, before.size()), before);
    Configuration *copy = group->configurations().last();
    QCOMPARE(copy->label(), QStringLiteral("Copy"));
    QCOMPARE(copy->description(), QStringLiteral("A copy"));
    QVERIFY(copy->load());
    QCOMPARE(copy->products().size(), configuration->products().size());

    // Removal through the group: rows and object.
    QPointer<Configuration> const removed = copy;
    // The id is noted now because the object may no longer be used after its removal.
    int const id = copy->id();
    QSignalSpy listed(group, &ConfigurationGroup::configurationListChanged);
    QVERIFY(group->deleteConfiguration(copy));
    QCOMPARE(listed.count(), 1);
    // The configuration is gone from the group at once, while the object itself is deleted only
    // with the deferred events below.
    QVERIFY(!group->configurationExists(id));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!removed);
    // Reads the list from the database again. If the rows had survived, the copy would come back
    // here.
    QVERIFY(group->reloadConfigurations());
    QVERIFY(!group->configurationExists(id));
}

// The same steps run on a plain and on an enciphered database, and both must store the same
// values.
void TestConfigurationLifecycle::quickSelectionCodesStored_data()
{
    QTest::addColumn<bool>("enciphered");
    QTest::newRow("plain") << false;
    QTest::newRow("enciphered") << true;
}

void TestConfigurationLifecycle::quickSelectionCodesStored()
{
    QFETCH(bool, enciphered);
    // The codes of the first configuration are changed; the second serves as a witness whose rows
    // must stay untouched.
    int const first = ConfigurationGroupFixture::FirstConfigurationId;
    int const second = ConfigurationGroupFixture::SecondConfigurationId;
    QDateTime const now(QDate(2026, 5, 4), QTime(9, 15));
    // The clock is fixed so that the modification date written with the codes can be compared
    // exactly.
    TestClock clock(now);
    LoadedGroupFixture::Options options;
    options.enciphered = enciphered;
    LoadedGroupFixture fixture(options);
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    QVERIFY(fixture.configuration()->load());
    quickselection::QuickSelectionManager *manager
        = fixture.configuration()->generalSettings()->quickSelectionManager();
    // The manager has to work through the loader of its own configuration, since that loader
    // decides which configuration's rows are read and written.
    QCOMPARE(manager->configurationLoader(), fixture.configuration()->loader());

    QString const before = fixture.readableFile(QStringLiteral("before.sqlite"));
    QStringList const otherBlocks = runOnFile(before, {}, storedBlocks(second));
    QStringList const otherSettings = runOnFile(before, {}, storedCodeSettings(second));
    // One row each is required here, so that the comparison at the end is not one between two
    // empty lists.
    QCOMPARE(otherBlocks.size(), 1);
    QCOMPARE(otherSettings.size(), 1);

    // The selection is saved before the codes are regenerated, and with every product selected
    // there is something to number.
    manager->selectAllProducts(true);
    QVERIFY(manager->save());
    QVERIFY(manager->regenerateAllCodes());
    QStringList const blocks = blockRows(manager);
    QVERIFY(!blocks.isEmpty());
    // The blocks are sorted, so the first one has the lowest offset, and numbering has to start at
    // 0. From a text such as "0|14|1|3", section() takes the part before the first separator.
    QCOMPARE(blocks.first().section(QLatin1Char('|'), 0, 0), QStringLiteral("0"));
    int const firstFree = manager->firstFreeOffset();
    QVERIFY(firstFree > 0);

    // The expected values were copied out beforehand, because the manager belongs to the
    // configuration as it was before reopening and is not used again.
    QVERIFY2(fixture.reopen(), qPrintable(fixture.error()));
    QString const after = fixture.readableFile(QStringLiteral("after.sqlite"));
    QCOMPARE(runOnFile(after, {}, storedBlocks(first)), blocks);
    // Both settings come back in one row, joined as "offset|date", with the date in ISO form.
    QCOMPARE(runOnFile(after, {}, storedCodeSettings(first)),
        QStringList { QStringLiteral("%1|%2").arg(firstFree).arg(now.toString(Qt::ISODate)) });
    // The second configuration has kept exactly the rows noted at the start, so regenerating is
    // limited to one configuration.
    QCOMPARE(runOnFile(after, {}, storedBlocks(second)), otherBlocks);
    QCOMPARE(runOnFile(after, {}, storedCodeSettings(second)), otherSettings);

    // The reopened configuration reads the codes back.
    Configuration *reopened = fixture.configuration();
    QVERIFY(reopened->load());
    quickselection::QuickSelectionManager *reloaded = reopened->generalSettings()->quickSelectionManager();
    QCOMPARE(reloaded->configurationLoader(), reopened->loader());
    QCOMPARE(blockRows(reloaded), blocks);
    QCOMPARE(reloaded->firstFreeOffset(), firstFree);
    QCOMPARE(reloaded->offsetsModificationDate(), now);
}

// Creates a QCoreApplication, which gives the events used above without needing a display. The moc
// file has to be included after it because classes with Q_OBJECT are defined in this source file.
QTEST_GUILESS_MAIN(TestConfigurationLifecycle)
#include "tst_configurationlifecycle.moc"
