/*
 * Drives a Configuration through its load, lookup, edit and save calls and checks what ends up in
 * memory and in the database. Nearly every test builds its own ActiveConfigurationFixture, calls
 * realPumps, adjusts rows with plain SQL, and then takes a Configuration from sameConfiguration
 * and loads it. Rows have to be changed before that load, because the objects are built from them.
 * Stored results are checked through a second Configuration or a direct query, so stale memory
 * cannot pass for saved data. Replaced objects are released through deferred deletion, so
 * flushDeletions has to run before a QPointer to one of them turns null.
 */
#include "ActiveConfigurationFixture.h"
#include "ConfigurationGroupFixture.h"
#include "PhysicalMachineBuilder.h"

#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "machine/Machine.h"
#include "machine/multicup/MulticupManager.h"
#include "payment/Payment.h"
#include "product/ProductFilter.h"
#include "product/RecipeCustomization.h"
#include "recipes/AbstractIngredient.h"
#include "recipes/Pump.h"
#include "recipes/Recipe.h"

#include <QCoreApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace {

// The modules asked for here are the ones whose objects the tests reach through environment(),
// such as machine() and payment(). Only ownCupDiscountOnTamber passes a model, the other tests
// take the default.
CoreEnvironmentOptions withCatalogueListeners(HardwareEnvironment::MachineModel model = HardwareEnvironment::NewFenzo)
{
    CoreEnvironmentOptions options;
    options.model = model;
    options.coreModules
        = CoreEnvironment::MachineModule | CoreEnvironment::PaymentModule | CoreEnvironment::UserSelectionManagerModule;
    return options;
}

// Deleted-later objects go now.
void flushDeletions() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// False means the SQL itself failed, with the statement and the driver's error logged. An UPDATE
// or DELETE that matches no row still returns true, so success does not prove that something
// changed.
bool run(ActiveConfigurationFixture &fixture, QString const &statement)
{
    QSqlQuery query(fixture.database()->db());
    if (query.exec(statement))
        return true;
    qWarning() << statement << query.lastError().text();
    return false;
}

// Collects the first column of the result in row order. A failed query is logged and gives an
// empty list, since next() returns false on it; callers that index the result check its size or
// contents first. NULL and non-numeric values become 0.
QList<int> column(ActiveConfigurationFixture &fixture, QString const &statement)
{
    QList<int> values;
    QSqlQuery query(fixture.database()->db());
    if (!query.exec(statement))
        qWarning() << statement << query.lastError().text();
    while (query.next())
        values.append(query.value(0).toInt());
    return values;
}

// The fixture numbers every column; pumps and canisters get real logical ids (two pumps per machine) and the
// canisters hang on the first pump, the second canister also on the second.
bool realPumps(ActiveConfigurationFixture &fixture)
{
    // The order of the three updates matters. The second one clears logical_cold_pump_id on every
    // canister, so the third, which sets it on one canister per machine, has to follow. Canister
    // numbers count the canisters with a smaller id on the same machine: ids 10, 11, 12 become 1,
    // 2, 3, and OFFSET 1 then picks id 11, logical id 2. The chain stops at the first statement
    // that fails.
    return run(fixture,
               QStringLiteral("UPDATE Pump SET logical_id = CASE WHEN id_pump = (SELECT MIN(id_pump) FROM Pump p "
                              "WHERE p.id_physical_machine = Pump.id_physical_machine) THEN 2 ELSE 3 END"))
        && run(fixture,
            QStringLiteral(
                "UPDATE Canister SET logical_pump_id = 2, logical_cold_pump_id = 0, logical_id = 1 + "
                "(SELECT COUNT(*) FROM Canister c WHERE c.id_physical_machine = Canister.id_physical_machine "
                "AND c.id_canister < Canister.id_canister)"))
        && run(fixture,
            QStringLiteral("UPDATE Canister SET logical_cold_pump_id = 3 WHERE id_canister IN (SELECT id_canister "
                           "FROM Canister c WHERE c.id_physical_machine = Canister.id_physical_machine "
                           "ORDER BY id_canister LIMIT 1 OFFSET 1)"));
}

// What Configuration::load reads of the catalogue, in its order.
bool loadCatalogue(Configuration &configuration)
{
    // The chain stops at the first loader that returns false, so true means that all six ran.
    return configuration.loadPhysicalLayout() && configuration.loadRecipes() && configuration.loadCustomizations()
        && configuration.loadPlaylists() && configuration.loadProducts() && configuration.loadCanisterProducts();
}

// Keeps the order of the list, so one comparison checks both which kinds are present and how they
// are grouped.
QList<int> kinds(QList<Product *> const &products)
{
    QList<int> result;
    for (Product const *product : products)
        result.append(product->productType());
    return result;
}

} // namespace

// Qt Test calls the private slots one after another and feeds a test with the rows of the slot of
// the same name ending in _data. The class has no fields: each test builds what it needs as
// locals, so no object is carried from one test to the next.
class tst_ConfigurationCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void catalogueOfEveryKind();
    void defaultLid_data();
    void defaultLid();
    void sharedStepGoesToTheFirstRecipe();
    void reloadReleasesAndKeepsOneConnection_data();
    void reloadReleasesAndKeepsOneConnection();
    void ownCupDiscountOnTamber();
    void playlistsRelinked();
    void multicupWiredOnlyWithTheModule();
    void physicalLayoutWithSecondPumps();
    void selectionNumbersStored_data();
    void selectionNumbersStored();
    void categoriesWithRoot_data();
    void categoriesWithRoot();
    void productFilterEditing();
    void savesGoThroughTheLoader();
    void refusedCustomizationDeletionKeepsItsLink();
    void canisterAndPumpLookups_data();
    void canisterAndPumpLookups();
    void ingredientsBoundToCanisters_data();
    void ingredientsBoundToCanisters();
};

// Upselling items, coffee-to-go products, snacks, special products, beverages, promotions; the upselling
// model holds the same items; the signals come in their order.
void tst_ConfigurationCatalogue::catalogueOfEveryKind()
{
    // Supplies the number of recipes that the loaded configuration is compared with further down.
    ConfigurationGroupFixture group;
    ActiveConfigurationFixture fixture(withCatalogueListeners());
    QVERIFY(realPumps(fixture));
    QVERIFY(fixture.isReady());
    std::unique_ptr<Configuration> configuration = fixture.sameConfiguration();
    // One shared list instead of a spy per signal, because separate spies would give the counts
    // but not the order between different signals. The connections are made before loadCatalogue,
    // since the signals under test are emitted during the load.
    QStringList signalsSeen;
    connect(configuration.get(), &Configuration::categoriesChanged, this, [&] { signalsSeen << "categories"; });
    connect(configuration.get(), &Configuration::usedProductsChanged, this, [&] { signalsSeen << "used"; });
    connect(configuration.get(), &Configuration::beveragesChanged, this, [&] { signalsSeen << "beverages"; });
    connect(configuration.get(), &Configuration::snacksChanged, this, [&] { signalsSeen << "snacks"; });
    connect(configuration.get(), &Configuration::coffeeToGoProductsChanged, this, [&] { signalsSeen << "ctg"; });
    connect(configuration.get(), &Configuration::specialProductChanged, this, [&] { signalsSeen << "special"; });
    connect(configuration.get(), &Configuration::promotionsChanged, this, [&] { signalsSeen << "promotions"; });
    connect(configuration.get(), &Configuration::productsChanged, this, [&] { signalsSeen << "products"; });

    QVERIFY(loadCatalogue(*configuration));
    QCOMPARE(kinds(configuration->products()),
        (QList<int> { Product::UpsellingType, Product::CoffeeToGoType, Product::SnackType, Product::SpecialType,
            Product::BeverageType, Product::PromotionType }));
    // The exact list pins the number of emissions as well as their order: categories is announced
    // twice in one full load, the other signals once each.
    QCOMPARE(signalsSeen,
        (QStringList {
            "categories", "categories", "used", "beverages", "snacks", "ctg", "special", "promotions", "products" }));
    QCOMPARE(configuration->recipes().size(), group.recipes);
    QList<AbstractUpsellingItem *> const upsellings = configuration->upsellings();
    QCOMPARE(upsellings.size(), 1);
    // The model is compared by pointer, so it has to hold the very objects of upsellings() and not
    // equal copies. The same object also heads the products list.
    QCOMPARE(configuration->availableUpsellings()->count(), 1);
    QCOMPARE(configuration->availableUpsellings()->get(0), upsellings.first());
    QCOMPARE(configuration->products().first(), upsellings.first());
    // The configuration is the QObject parent of each product, so destroying the configuration
    // destroys them too.
    for (Product const *product : configuration->products())
        QCOMPARE(product->parent(), configuration.get());
    QVERIFY(!configuration->canisterProducts().isEmpty());
    // Lookups.
    Beverage *beverage = configuration->beverages().first();
    // The lookups go by database id. An unknown id gives index -1, and snack() returns null for an
    // id that belongs to a beverage, so a lookup by kind does not leak products of another kind.
    QCOMPARE(configuration->beverage(beverage->dbId()), beverage);
    QCOMPARE(configuration->beverageIndex(beverage->dbId()), 0);
    QCOMPARE(configuration->beverageIndex(-7), -1);
    QVERIFY(!configuration->snack(beverage->dbId()));
    QCOMPARE(configuration->productFromSelectionNumber(beverage->selectionNumber()), beverage);
    // beverageFromDbId also accepts the id of a promotion and answers with a beverage, here the
    // first one.
    Promotion *promotion = configuration->promotions().first();
    QCOMPARE(configuration->beverageFromDbId(promotion->dbId()), beverage);
    QCOMPARE(configuration->recipe(configuration->recipes().last()->dbId()), configuration->recipes().last());
}

void tst_ConfigurationCatalogue::defaultLid_data()
{
    // lidType is written into the stored product; given says whether the beverages must then carry
    // that lid's id.
    QTest::addColumn<int>("lidType");
    QTest::addColumn<bool>("given");

    QTest::newRow("default lid given to every beverage") << 0 << true;
    QTest::newRow("no default lid: the loader's lid kept") << 1 << false;
}

void tst_ConfigurationCatalogue::defaultLid()
{
    QFETCH(int, lidType);
    QFETCH(bool, given);

    ActiveConfigurationFixture fixture(withCatalogueListeners());
    QVERIFY(realPumps(fixture));
    // The lid type lives inside the JSON of the data column. json_set replaces that one path and
    // keeps the rest of the document, so the product differs from the fixture's in this value
    // alone.
    QVERIFY(run(fixture,
        QStringLiteral("UPDATE Product SET data = json_set(data, '$.coffeeToGo.lidType', %1) WHERE type = 5")
            .arg(lidType)));
    std::unique_ptr<Configuration> configuration = fixture.sameConfiguration();
    QVERIFY(loadCatalogue(*configuration));
    CoffeeToGoProduct const *lid = configuration->coffeeToGoProducts().first();
    // The product counts as a lid in both rows, so the two cases differ only in whether it is
    // handed out as the default.
    QVERIFY(lid->isLid());
    // The comparison with given works both ways: in the first row each beverage must have this
    // lid, in the second row none may have it.
    for (Beverage const *beverage : configuration->beverages())
        QCOMPARE(beverage->lidId() == lid->dbId(), given);
}

// Two recipes naming one step: the first keeps it, the second is built without it.
void tst_ConfigurationCatalogue::sharedStepGoesToTheFirstRecipe()
{
    ActiveConfigurationFixture fixture(withCatalogueListeners());
    QVERIFY(realPumps(fixture));
    // The sort makes at(0) the recipe with the lowest id, which is the one expected to keep the
    // shared step.
    QList<int> const recipes = column(fixture, QStringLiteral("SELECT id_recipe FROM Recipe ORDER BY id_recipe"));
    QVERIFY(recipes.size() >= 2);
    QList<int> const firstSteps = column(fixture,
        QStringLiteral("SELECT id_preparation FROM Recipe_link_Preparation WHERE id_recipe = %1").arg(recipes.at(0)));
    QList<int> const secondSteps = column(fixture,
        QStringLiteral("SELECT id_preparation FROM Recipe_link_Preparation WHERE id_recipe = %1").arg(recipes.at(1)));
    // What each recipe holds before the second one also names the first recipe's first step.
    std::unique_ptr<Configuration> before = fixture.sameConfiguration();
    // These counts are the baseline and must be taken before the extra link row is inserted. The
    // layout and the recipes are enough for it, the rest of the catalogue is not needed.
    QVERIFY(before->loadPhysicalLayout());
    QVERIFY(before->loadRecipes());
    int const firstCount = before->recipe(recipes.at(0))->preparationStepsConst().size();
    int const secondCount = before->recipe(recipes.at(1))->preparationStepsConst().size();
    // A first recipe without steps would prove nothing here, and the later calls of first() on its
    // list need at least one element.
    QVERIFY(firstCount > 0);
    // The new row hangs the borrowed step behind the last step read for the second recipe. With
    // steps 1, 2 in the first recipe and 3, 4 in the second, it says that recipe two has step 1
    // after step 4.
    QVERIFY(run(fixture,
        QStringLiteral("INSERT INTO Recipe_link_Preparation (id_recipe, id_preparation, previous_id_preparation) "
                       "VALUES (%1, %2, %3)")
            .arg(recipes.at(1))
            .arg(firstSteps.first())
            .arg(secondSteps.last())));

    std::unique_ptr<Configuration> configuration = fixture.sameConfiguration();
    // Counts across both reads: loadRecipes announces the recipes once, and reloadRecipeSteps
    // below brings the count to 2.
    QSignalSpy changed(configuration.get(), &Configuration::recipesChanged);
    QVERIFY(configuration->loadPhysicalLayout());
    QVERIFY(configuration->loadRecipes());
    QCOMPARE(changed.count(), 1);
    Recipe *first = configuration->recipe(recipes.at(0));
    Recipe *second = configuration->recipe(recipes.at(1));
    // Both recipes come out as long as they were before the insert. The first has not lost its
    // step, and the second has loaded without the borrowed one instead of failing the whole load.
    QCOMPARE(first->preparationStepsConst().size(), firstCount);
    QCOMPARE(second->preparationStepsConst().size(), secondCount);
    QVERIFY(!second->preparationStepsConst().contains(first->preparationStepsConst().first()));
    // The same holds when the second recipe's steps are read again on their own.
    QVERIFY(configuration->reloadRecipeSteps(second));
    // Read on its own, the second recipe takes in its extra link as well: a recipe that had 2
    // steps after loadRecipes has 3 here.
    QCOMPARE(second->preparationStepsConst().size(), secondCount + 1);
    QCOMPARE(changed.count(), 2);
}

void tst_ConfigurationCatalogue::reloadReleasesAndKeepsOneConnection_data()
{
    // The strings are signal names that the test invokes through the meta-object, so they must
    // match the declared names exactly. The last row belongs to Machine, the others to Payment.
    QTest::addColumn<QString>("source");
    QTest::newRow("payment: price device") << "beveragePriceDeviceChanged";
    QTest::newRow("payment: update requested") << "priceUpdateRequested";
    QTest::newRow("payment: currency") << "currencyChanged";
    QTest::newRow("payment: general protocol") << "generalProtocolChanged";
    QTest::newRow("machine: time band") << "paymentTimeBandChanged";
}

// Loading products again releases the previous ones (and their upselling items) on the next turn of the
// event loop and leaves each price connection once.
void tst_ConfigurationCatalogue::reloadReleasesAndKeepsOneConnection()
{
    QFETCH(QString, source);

    ActiveConfigurationFixture fixture(withCatalogueListeners());
    QVERIFY(realPumps(fixture));
    Payment *payment = fixture.environment()->payment();
    Machine *machine = fixture.environment()->machine();
    // The cast gives both branches of the conditional a common type, since Machine and Payment are
    // unrelated pointer types to the compiler.
    QObject *sender = source == QLatin1String("paymentTimeBandChanged") ? static_cast<QObject *>(machine) : payment;
    // How often each product re-announces its price for one emission (a beverage also relays its upselling
    // items).
    auto announcements = [&](Configuration &configuration) {
        // QSignalSpy cannot be copied, which a QList element must be, hence the shared pointers.
        QList<std::shared_ptr<QSignalSpy>> spies;
        // The products are fetched anew on each call, so after a reload the spies sit on the new
        // objects and not on the released ones.
        for (Product *product : configuration.products())
            spies.append(std::make_shared<QSignalSpy>(product, &Product::priceChanged));
        // Invoking a signal by name emits it, and the direct connection does so inside this call,
        // before the counts are read. A name that is not found emits nothing and leaves zeros,
        // which the check on the first result catches.
        QMetaObject::invokeMethod(sender, source.toLatin1().constData(), Qt::DirectConnection);
        QList<int> counts;
        for (auto const &spy : qAsConst(spies))
            counts.append(spy->count());
        return counts;
    };
    std::unique_ptr<Configuration> configuration = fixture.sameConfiguration();
    QVERIFY(loadCatalogue(*configuration));
    QList<int> const once = announcements(*configuration);
    // Without this check, a signal that reaches no product would give equal lists of zeros before
    // and after the reload, and the test would pass for nothing.
    QVERIFY(!once.contains(0));
    QPointer<Product> previous = configuration->products().first();
    // Two further loads make piled-up connections visible: if each load added one more to the same
    // receiver, a count of 1 would grow to 3.
    QVERIFY(configuration->loadProducts());
    QVERIFY(configuration->loadProducts());
    // The old product must still be alive directly after the reloads, because its release is only
    // queued. It goes when flushDeletions delivers the deferred deletions.
    QVERIFY(previous);
    flushDeletions();
    QVERIFY(!previous);
    QCOMPARE(configuration->availableUpsellings()->get(0), configuration->upsellings().first());
    // The lists are compared position by position, so the reload must also keep the products in
    // the same order.
    QCOMPARE(announcements(*configuration), once);
}

// On a Tamber with own-cup discount the cup position asks payment once for new prices, however often the
// products load; elsewhere it reaches every product but snacks directly.
void tst_ConfigurationCatalogue::ownCupDiscountOnTamber()
{
    // The second model is the counter-check: with the same discount setting, it has to take the
    // direct route to the products.
    for (auto model : { HardwareEnvironment::Tamber, HardwareEnvironment::NewFenzo }) {
        ActiveConfigurationFixture fixture(withCatalogueListeners(model));
        QVERIFY(realPumps(fixture));
        // Set before the configuration is loaded, so that both loads below run with the discount
        // switched on.
        fixture.core().settings()->m_hasOwnCupDiscount = true;
        std::unique_ptr<Configuration> configuration = fixture.sameConfiguration();
        QVERIFY(loadCatalogue(*configuration));
        // The second load is the point of the test: a connection made once per load would show up
        // as two requests. The flush removes the products of the first load, so only the current
        // ones listen.
        QVERIFY(configuration->loadProducts());
        flushDeletions();
        QSignalSpy requested(fixture.environment()->payment(), &Payment::priceUpdateRequested);
        QSignalSpy snack(configuration->snacks().first(), &Product::priceChanged);
        QSignalSpy item(configuration->upsellings().first(), &Product::priceChanged);
        emit fixture.environment()->machine()->cupPositionOkChanged();
        bool const tamber = model == HardwareEnvironment::Tamber;
        // One request on the Tamber although the products were loaded twice, and none on the other
        // model, where payment is not involved.
        QCOMPARE(requested.count(), tamber ? 1 : 0);
        // On the Tamber every product hears it through payment's request.
        QCOMPARE(item.count(), 1);
        // The snack tells the two routes apart. It hears a request that goes through payment, but
        // it is left out when the cup position is wired straight to the products.
        QCOMPARE(snack.count(), tamber ? 1 : 0);
    }
}

// Reloading the playlists replaces them and links the beverages to the new objects; a link to a playlist
// that is gone leaves the beverage without one.
void tst_ConfigurationCatalogue::playlistsRelinked()
{
    ActiveConfigurationFixture fixture(withCatalogueListeners());
    QVERIFY(realPumps(fixture));
    std::unique_ptr<Configuration> configuration = fixture.sameConfiguration();
    QVERIFY(loadCatalogue(*configuration));
    Beverage *beverage = configuration->beverages().first();
    // A QPointer, because the reload below destroys this playlist and a raw pointer could not show
    // that.
    QPointer<VideoPlaylist> before = beverage->playlist();
    QVERIFY(before);
    // The index is the place in the configuration's playlist list; an id that is not in it gives
    // -1.
    QCOMPARE(configuration->playlistIndexFromId(before->dbId()), 0);
    QCOMPARE(configuration->playlistIndexFromId(-5), -1);

    QSignalSpy changed(configuration.get(), &Configuration::playlistsChanged);
    // Replaces the playlists but not the products, so the beverage pointer taken above stays valid
    // through both reloads.
    QVERIFY(configuration->reloadPlaylists());
    QCOMPARE(changed.count(), 1);
    flushDeletions();
    QVERIFY(!before);
    QVERIFY(beverage->playlist());
    // Pointer equality shows that the beverage refers to the object now held by the configuration.
    QCOMPARE(beverage->playlist(), configuration->playlistForId(beverage->playlist()->dbId()));

    // Only the playlist row is removed. The beverage itself is not reloaded, so the next reload
    // has to drop its link by finding no playlist for it.
    QVERIFY(
        run(fixture, QStringLiteral("DELETE FROM Playlist WHERE id_playlist = %1").arg(beverage->playlist()->dbId())));
    QVERIFY(configuration->reloadPlaylists());
    // Checked without flushing deletions first, so the link is already cleared by the reload and
    // does not depend on the old playlist being destroyed.
    QVERIFY(!beverage->playlist());
}

// The multicup manager loses every connection at each load and is fed and wired only when the physical
// machine has the module.
void tst_ConfigurationCatalogue::multicupWiredOnlyWithTheModule()
{
    for (bool hasMulticup : { false, true }) {
        ActiveConfigurationFixture fixture(withCatalogueListeners());
        QVERIFY(realPumps(fixture));
        std::unique_ptr<Configuration> configuration = fixture.sameConfiguration();
        QVERIFY(configuration->loadPhysicalLayout());
        // The manager belongs to the machine and not to the configuration, so it outlives a single
        // load. That is why old connections have to be cut at each one.
        multicup::MulticupManager *manager = fixture.environment()->machine()->multicupManager();
        // The spy is itself a connection to the manager and stands for whoever was connected
        // before. loadMulticup must cut it, so the emission below goes uncounted whether the
        // module is present or not.
        QSignalSpy outsider(manager, &multicup::MulticupManager::columnsChanged);
        // Set after the layout, which fills the physical machine, and before loadMulticup, which
        // depends on the flag.
        configuration->physicalMachine()->setHasMulticup(hasMulticup);
        configuration->loadMulticup();
        emit manager->columnsChanged();
        QCOMPARE(outsider.count(), 0);
        QCOMPARE(!manager->columns().isEmpty(), hasMulticup);
    }
}

// Pumps before canisters; a canister with a second pump hangs on both; the calibration request is answered
// once and cleared.
void tst_ConfigurationCatalogue::physicalLayoutWithSecondPumps()
{
    ActiveConfigurationFixture fixture(withCatalogueListeners());
    QVERIFY(realPumps(fixture));
    ConfigurationManager *manager = fixture.environment()->configurationManager();
    // The request has to be pending before the load, because loadPhysicalLayout is the step that
    // clears it.
    manager->setProperty("resetCalibrations", true);
    std::unique_ptr<Configuration> configuration = fixture.sameConfiguration();
    QSignalSpy changed(configuration.get(), &Configuration::physicalMachineSettingsChanged);
    QVERIFY(configuration->loadPhysicalLayout());
    QCOMPARE(changed.count(), 1);
    QVERIFY(!manager->property("resetCalibrations").toBool());
    PhysicalMachine *machine = configuration->physicalMachine();
    QList<Canister *> const canisters = machine->canistersByLogicalId();
    QVERIFY(canisters.size() >= 2);
    QVERIFY(configuration->pump(InputsOutputs::Instant1Pump)->constCanisters().size() >= canisters.size() - 1);
    // realPumps gave a second pump only to the second canister by id, whose logical id is 2, which
    // puts it at index 1 of the sorted list. It must be the sole canister on the second pump,
    // while the first pump carries it as well.
    QCOMPARE(configuration->pump(InputsOutputs::Instant2Pump)->constCanisters(),
        QList<Canister const *> { canisters.at(1) });
    // Loading again starts from an empty machine: twice gives the same machine.
    QVERIFY(configuration->reloadPhysicalLayout());
    // The size after one reload is the reference for the next. If a load added to the machine
    // instead of starting over, 4 canisters would become 8.
    int const reloaded = machine->canistersByLogicalId().size();
    QVERIFY(configuration->reloadPhysicalLayout());
    QCOMPARE(machine->canistersByLogicalId().size(), reloaded);
    QVERIFY(!configuration->pump(InputsOutputs::Instant3Pump));
}

void tst_ConfigurationCatalogue::selectionNumbersStored_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("stored") << false;
    QTest::newRow("refused") << true;
}

// Products without a selection number are numbered after the greatest, in database-id order, and stored. When the
// store is refused, memory and file agree: no number was given.
void tst_ConfigurationCatalogue::selectionNumbersStored()
{
    QFETCH(bool, refused);
    ActiveConfigurationFixture fixture(withCatalogueListeners());
    QVERIFY(realPumps(fixture));
    // The number is held twice, in its own column and inside the JSON data. Both are zeroed, so
    // the loader finds no number whichever of them it reads.
    QVERIFY(run(fixture,
        QStringLiteral("UPDATE Product SET selection_number = 0, "
                       "data = json_set(data, '$.product.selection_number', 0)")));
    std::unique_ptr<Configuration> configuration = fixture.sameConfiguration();
    QVERIFY(loadCatalogue(*configuration));
    // Keeps the loops and list comparisons below from passing on an empty catalogue.
    QVERIFY(!configuration->products().isEmpty());
    if (refused) {
        // Writes are refused only after the load, so the products are in memory and the refusal
        // hits the storing of the new numbers.
        QVERIFY(fixture.refuseWrites(QStringLiteral("Product")));
        configuration->enforceProductSelectionNumberOrder();
        // Memory is checked first, then the table: a number kept in memory after a refused store
        // would be gone at the next load.
        for (Product const *product : configuration->products())
            QCOMPARE(product->selectionNumber(), 0);
        QCOMPARE(fixture.value(QStringLiteral("SELECT count(*) FROM Product WHERE selection_number <> 0")),
            QStringLiteral("0"));
        return;
    }
    configuration->enforceProductSelectionNumberOrder();

    // A second configuration reads the numbers back, so they are known to have reached the
    // database.
    std::unique_ptr<Configuration> reread = fixture.sameConfiguration();
    QVERIFY(loadCatalogue(*reread));
    QList<Product *> products = reread->products();
    // products() is grouped by kind, whereas the numbers follow the database id, so the list has
    // to be sorted before comparing.
    std::sort(products.begin(), products.end(),
        [](Product const *first, Product const *second) { return first->dbId() < second->dbId(); });
    QList<int> numbers;
    QList<int> expected;
    for (Product const *product : qAsConst(products)) {
        numbers.append(product->selectionNumber());
        // The size is read before the append, which builds 1, 2, 3 and so on. The sequence starts
        // at 1 because the greatest number beforehand was 0.
        expected.append(expected.size() + 1);
    }
    QCOMPARE(numbers, expected);
}

void tst_ConfigurationCatalogue::categoriesWithRoot_data()
{
    // listed and cold are the expected sizes of categoryList and coldCategoryList. They add up to
    // 3 in both rows, 3 + 0 without a root and 1 + 2 with one.
    QTest::addColumn<int>("firstType");
    QTest::addColumn<bool>("rootShown");
    QTest::addColumn<int>("listed");
    QTest::addColumn<int>("cold");

    QTest::newRow("no root: cold categories stay") << int(Category::BeverageType) << false << 3 << 0;
    QTest::newRow("shown root: cold categories move out") << int(Category::RootType) << true << 1 << 2;
}

// The fixture's second and third categories become cold-product ones.
void tst_ConfigurationCatalogue::categoriesWithRoot()
{
    QFETCH(int, firstType);
    QFETCH(bool, rootShown);
    QFETCH(int, listed);
    QFETCH(int, cold);

    ActiveConfigurationFixture fixture(withCatalogueListeners());
    QVERIFY(realPumps(fixture));
    // One statement sets the type of the first three entries of the stored category list, limited
    // to the configuration under test. The first entry decides whether there is a root, the other
    // two are the cold ones.
    QVERIFY(run(fixture,
        QStringLiteral("UPDATE Configuration SET categories_displayed = json_set(categories_displayed, "
                       "'$.categories[0].type', %1, '$.categories[1].type', 2, '$.categories[2].type', 2) "
                       "WHERE id_configuration = %2")
            .arg(firstType)
            .arg(ConfigurationGroupFixture::FirstConfigurationId)));
    std::unique_ptr<Configuration> configuration = fixture.sameConfiguration();
    QVERIFY(loadCatalogue(*configuration));
    QCOMPARE(configuration->categoryList().size(), listed);
    QCOMPARE(configuration->coldCategoryList().size(), cold);
    // The full list keeps its three entries in both cases. Moving cold categories out changes only
    // which of the partial lists they appear in.
    QCOMPARE(configuration->fullCategoryList().size(), 3);
    QCOMPARE(configuration->categoriesRows(), 1);
    QCOMPARE(configuration->categoriesColumns(), 4);
    QVERIFY(configuration->categoriesEnabled());
    // Under a shown root every snack is in use, displayed or not.
    Snack *snack = configuration->snacks().first();
    // Without a root, being displayed decides whether the snack counts as used. With a shown root
    // the left side of the condition is true, so the snack must be in use either way.
    QCOMPARE(configuration->usedProducts().contains(snack), rootShown || snack->isDisplayed());

    // A fresh read without parent leaves the configuration's lists alone.
    QList<Category *> all = configuration->getAllCategories(false);
    // These categories have no parent, so the caller has to delete them. The guard also covers the
    // early return that a failing QVERIFY makes.
    auto const release = qScopeGuard([&all] { qDeleteAll(all); });
    QVERIFY(all.size() >= 3);
    QVERIFY(!all.first()->parent());
    QCOMPARE(configuration->fullCategoryList().size(), 3);

    QPointer<Category> released = configuration->fullCategoryList().first();
    // The list is empty at once, but the category objects live until their deferred deletion is
    // delivered, so a pointer still held in the same turn of the event loop stays usable.
    configuration->unloadCategories();
    QVERIFY(configuration->fullCategoryList().isEmpty());
    QVERIFY(released);
    flushDeletions();
    QVERIFY(!released);
}

// Moving to the own place stores nothing; to a free place stores the move; onto a taken place swaps;
// deleting stores the rest. What is stored is read back by a second configuration.
void tst_ConfigurationCatalogue::productFilterEditing()
{
    ActiveConfigurationFixture fixture(withCatalogueListeners());
    QVERIFY(realPumps(fixture));
    std::unique_ptr<Configuration> configuration = fixture.sameConfiguration();
    QVERIFY(configuration->loadProductFilters());
    QList<ProductFilter *> filters = configuration->productFilterList();
    QCOMPARE(filters.size(), 2);
    // Returns a flat list of id and position pairs as read by a new configuration: filters 1 and 2
    // at places 10 and 5 give 1, 10, 2, 5. One comparison thus covers which filters exist, their
    // order and their places.
    auto stored = [&fixture] {
        std::unique_ptr<Configuration> reread = fixture.sameConfiguration();
        reread->loadProductFilters();
        QList<int> positions;
        for (ProductFilter const *filter : reread->productFilterList())
            positions << filter->dbId() << filter->filterPosition();
        return positions;
    };
    ProductFilter *first = filters.at(0);
    ProductFilter *second = filters.at(1);
    QVERIFY(configuration->repositionFilter(first, 10));
    QList<int> const afterMove = stored();
    // Only the moved filter has a new place; the other one keeps its own in the database too.
    QCOMPARE(afterMove, (QList<int> { first->dbId(), 10, second->dbId(), second->filterPosition() }));
    first->setName(QStringLiteral("changed in memory only"));
    // Moving to the place already held counts as success and leaves the stored positions as they
    // were.
    QVERIFY(configuration->repositionFilter(first, 10));
    QCOMPARE(stored(), afterMove);
    // Remembered before the swap, which changes the second filter's position.
    int const secondPlace = second->filterPosition();
    // The place is taken, so the two filters trade: with the first at 10 and the second at 5, they
    // end at 5 and 10, in memory and in the database.
    QVERIFY(configuration->repositionFilter(first, secondPlace));
    QCOMPARE(second->filterPosition(), 10);
    QCOMPARE(stored(), (QList<int> { first->dbId(), secondPlace, second->dbId(), 10 }));

    // From the flush on, second points to a destroyed object, so the release is checked through
    // this guarded pointer.
    QPointer<ProductFilter> gone = second;
    QVERIFY(configuration->deleteProductFilter(second));
    QCOMPARE(configuration->productFilterList(), QList<ProductFilter *> { first });
    flushDeletions();
    QVERIFY(!gone);
    QCOMPARE(stored(), (QList<int> { first->dbId(), secondPlace }));
}

void tst_ConfigurationCatalogue::savesGoThroughTheLoader()
{
    ActiveConfigurationFixture fixture(withCatalogueListeners());
    QVERIFY(realPumps(fixture));
    std::unique_ptr<Configuration> configuration = fixture.sameConfiguration();
    // A null object is turned down with false, even on a configuration that has loaded nothing
    // yet.
    QVERIFY(!configuration->saveBeverage(nullptr));
    QVERIFY(!configuration->saveCustomization(nullptr));
    QVERIFY(loadCatalogue(*configuration));
    Beverage *beverage = configuration->beverages().first();
    // Changes the object in memory. saveProduct is what carries the new name to the database,
    // where the second configuration finds it under the same id.
    beverage->setName(QStringLiteral("Renamed"));
    QVERIFY(configuration->saveProduct(beverage));
    std::unique_ptr<Configuration> reread = fixture.sameConfiguration();
    QVERIFY(loadCatalogue(*reread));
    QCOMPARE(reread->beverage(beverage->dbId())->name(), QStringLiteral("Renamed"));
}

void tst_ConfigurationCatalogue::refusedCustomizationDeletionKeepsItsLink()
{
    ActiveConfigurationFixture fixture(withCatalogueListeners());
    QVERIFY(realPumps(fixture));
    std::unique_ptr<Configuration> configuration = fixture.sameConfiguration();
    QVERIFY(loadCatalogue(*configuration));
    Recipe *recipe = nullptr;
    // Recipes without customizations are passed over, since the test needs one that has a link to
    // lose.
    for (Recipe *candidate : configuration->recipes()) {
        if (!candidate->customizations().isEmpty()) {
            recipe = candidate;
            break;
        }
    }
    QVERIFY(recipe);
    int const customization = recipe->customizations().first()->dbId();
    QString const links = QStringLiteral("SELECT count(*) FROM Customization_link_Recipe WHERE id_customization = %1")
                              .arg(customization);
    QString const linked = fixture.value(links);
    // At least one link must exist, otherwise the final comparison would hold with 0 on both
    // sides.
    QVERIFY(linked.toInt() > 0);
    // The row cannot go: its link stays with it.
    QVERIFY(fixture.refuseWrites(QStringLiteral("Customization")));
    // The refusal names the Customization table and not the link table. A link removed on its own
    // before the failure would therefore show up as a smaller count, so a failed deletion has to
    // leave both in place.
    QVERIFY(!configuration->deleteCustomization(recipe->dbId(), customization));
    QCOMPARE(fixture.value(links), linked);
}

// Creates a QCoreApplication without any GUI, which is enough for the SQL drivers and for
// delivering the posted deletions.
QTEST_GUILESS_MAIN(tst_ConfigurationCatalogue)
enum Lookup
{
    // These values tell canisterAndPumpLookups which Configuration method to call and so how to
    // read the key: as a database id, an output, a logical canister id, a product id or a logical
    // pump id.
    ByDbId,
    ByOutput,
    ByType,
    ByProduct,
    ByPump
};

void tst_ConfigurationCatalogue::canisterAndPumpLookups_data()
{
    // The enum values travel as plain int, which needs no meta-type declaration, and are cast back
    // when the lookup is called.
    QTest::addColumn<int>("lookup");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected"); // the found object's name; empty for none

    // Canisters of the machine below, in the order they are added: chocolate (logical 3) and milk (2) share
    // an output, espresso (1) shares milk's database id and product and sits on an output outside the sorted
    // canister list, a second milk comes last, sugar has no product.
    QTest::newRow("db id: lowest logical id first") << int(ByDbId) << 32 << "espresso";
    QTest::newRow("db id: one canister") << int(ByDbId) << 31 << "chocolate";
    QTest::newRow("db id: absent") << int(ByDbId) << 99 << "";
    QTest::newRow("db id: invalid") << int(ByDbId) << -1 << "";
    // Chocolate was added before milk, so finding milk shows that the search goes by logical id
    // and not by the order of adding.
    QTest::newRow("output: lowest logical id first") << int(ByOutput) << int(InputsOutputs::IOSoluble3Output) << "milk";
    QTest::newRow("output: outside the sorted list") << int(ByOutput) << int(InputsOutputs::IOMixer1) << "espresso";
    QTest::newRow("output: absent") << int(ByOutput) << int(InputsOutputs::IOSoluble9Output) << "";
    // The two milks have the same logical id, so that id cannot decide between them. Here the
    // later one wins, unlike in the lookups by database id, output and product.
    QTest::newRow("type: the one added last") << int(ByType) << int(Canister::MilkCanister) << "second milk";
    QTest::newRow("type: one canister") << int(ByType) << int(Canister::ChocolateCanister) << "chocolate";
    QTest::newRow("type: absent") << int(ByType) << int(Canister::TeaCanister) << "";
    // Product 7 is in milk (logical 2) and espresso (logical 1), so espresso is found although it
    // was added later.
    QTest::newRow("product: lowest logical id first") << int(ByProduct) << 7 << "espresso";
    QTest::newRow("product: one canister") << int(ByProduct) << 9 << "second milk";
    // -1 means no product. Sugar carries that value, so a plain comparison would find it; the
    // lookup has to reject the key instead.
    QTest::newRow("product: invalid -1, held by sugar") << int(ByProduct) << -1 << "";
    QTest::newRow("product: absent") << int(ByProduct) << 99 << "";
    QTest::newRow("pump: present") << int(ByPump) << int(InputsOutputs::Instant2Pump) << "instant 2";
    QTest::newRow("pump: absent") << int(ByPump) << int(InputsOutputs::Instant3Pump) << "";
}

// The lookups search the configuration's physical machine.
void tst_ConfigurationCatalogue::canisterAndPumpLookups()
{
    QFETCH(int, lookup);
    QFETCH(int, key);
    QFETCH(QString, expected);

    // No fixture and no load here: the physical machine exists as soon as the configuration does,
    // and the test fills it by hand to get duplicates of its choosing.
    Configuration configuration(-1, nullptr);
    PhysicalMachine *physical = configuration.physicalMachine();
    for (auto [id, name] : { std::make_pair(InputsOutputs::Instant1Pump, "instant 1"),
             std::make_pair(InputsOutputs::Instant2Pump, "instant 2") }) {
        Pump *pump = physicalmachinebuilder::addPump(physical, id);
        QVERIFY(pump);
        // The object name is how the result is recognised at the end, whichever kind of object was
        // found.
        pump->setObjectName(QLatin1String(name));
    }
    struct Row
    {
        char const *name;
        Canister::LogicalCanisterId logicalId;
        InputsOutputs::InputsOutputsUUID output;
        int dbId;
        int productId;
    };
    for (Row const &row : { Row { "chocolate", Canister::ChocolateCanister, InputsOutputs::IOSoluble3Output, 31, 8 },
             Row { "milk", Canister::MilkCanister, InputsOutputs::IOSoluble3Output, 32, 7 },
             Row { "espresso", Canister::EspressoCanister, InputsOutputs::IOMixer1, 32, 7 },
             Row { "second milk", Canister::MilkCanister, InputsOutputs::IOSoluble4Output, 34, 9 },
             Row { "sugar", Canister::SugarCanister, InputsOutputs::IOSoluble5Output, 35, -1 } }) {
        // The pumps were added first, and each canister hangs on the first of them. The pump plays
        // no part in the canister lookups.
        Canister *canister
            = physicalmachinebuilder::addCanister(physical, row.output, InputsOutputs::Instant1Pump, row.logicalId);
        QVERIFY(canister);
        canister->setObjectName(QLatin1String(row.name));
        canister->setDbId(row.dbId);
        canister->setProductId(row.productId);
    }

    // Canisters and pumps are both QObjects, so one pointer can take the result of any of the five
    // lookups.
    QObject const *found = nullptr;
    switch (lookup) {
    case ByDbId:
        found = configuration.canisterByDbId(key);
        break;
    case ByOutput:
        found = configuration.canisterByOutput(InputsOutputs::InputsOutputsUUID(key));
        break;
    case ByType:
        found = configuration.canisterByType(Canister::LogicalCanisterId(key));
        break;
    case ByProduct:
        found = configuration.canisterByProduct(key);
        break;
    default:
        found = configuration.pump(InputsOutputs::LogicalPumpId(key));
        break;
    }
    // Nothing found gives a null QString, which compares equal to the empty expected text.
    QCOMPARE(found ? found->objectName() : QString(), expected);
}

void tst_ConfigurationCatalogue::ingredientsBoundToCanisters_data()
{
    QTest::addColumn<int>("productCanister"); // logical id of the canister holding the product; 0 for none
    QTest::addColumn<int>("canisterId"); // the ingredient's own logical canister id
    QTest::addColumn<int>("expected"); // logical id of the bound canister; 0 for unbound

    QTest::newRow("product in its own canister") << 1 << 1 << 1;
    // Canister 1 holds the product but the ingredient names canister 2, so the match by product is
    // dropped and the logical id decides.
    QTest::newRow("product in a canister of another logical id") << 1 << 2 << 2;
    QTest::newRow("product in no canister") << 0 << 2 << 2;
    // The product sits in canister 1, but the ingredient names a canister the machine does not
    // have. Both ways fail, and the ingredient stays unbound instead of being tied to canister 1.
    QTest::newRow("product elsewhere, own canister absent") << 1 << int(Canister::MadeleinCanister) << 0;
    QTest::newRow("neither") << 0 << int(Canister::MadeleinCanister) << 0;
}

// By the canister holding the ingredient's product when its logical id agrees, else by the logical id.
void tst_ConfigurationCatalogue::ingredientsBoundToCanisters()
{
    QFETCH(int, productCanister);
    QFETCH(int, canisterId);
    QFETCH(int, expected);

    ActiveConfigurationFixture fixture(withCatalogueListeners());
    QVERIFY(realPumps(fixture));
    int const product = 900;
    // There is no WHERE, so each ingredient gets the same canister and product, and the loop at
    // the end can expect one result for the whole list.
    QVERIFY(run(fixture,
        QStringLiteral("UPDATE Ingredient SET id_canister = %1, id_canister_product = %2")
            .arg(canisterId)
            .arg(product)));
    std::unique_ptr<Configuration> configuration = fixture.sameConfiguration();
    // The canisters must be in the machine before loadIngredients, which binds to them.
    QVERIFY(configuration->loadPhysicalLayout());
    QList<Canister *> const canisters = configuration->physicalMachine()->canistersByLogicalId();
    QVERIFY(canisters.size() >= 2);
    // The data rows use the bare numbers 1 and 2. These two checks make sure that they stand for
    // the first two canisters of the loaded machine.
    QCOMPARE(canisters.at(0)->logicalId(), Canister::EspressoCanister);
    QCOMPARE(canisters.at(1)->logicalId(), Canister::MilkCanister);
    // At most one canister gets the product, the others get -1. A productCanister of 0 matches no
    // logical id, so then no canister holds it. The change is in memory only and has to come
    // between the layout and the ingredients.
    for (Canister *canister : canisters)
        canister->setProductId(canister->logicalId() == productCanister ? product : -1);

    QVERIFY(configuration->loadIngredients());
    QList<AbstractIngredient *> const ingredients = configuration->ingredients();
    QVERIFY(!ingredients.isEmpty());
    for (AbstractIngredient const *ingredient : ingredients) {
        Canister const *bound = ingredient->explicitCanister();
        QCOMPARE(bound ? int(bound->logicalId()) : 0, expected);
        // Beyond the logical id, the bound canister must be the machine's own object. Logical ids
        // are unique after realPumps, so canisterByType has one candidate.
        QCOMPARE(bound, expected ? configuration->canisterByType(Canister::LogicalCanisterId(expected)) : nullptr);
    }
    // Loading again does not add to the list.
    QVERIFY(configuration->loadIngredients());
    QCOMPARE(configuration->ingredients().size(), ingredients.size());
}

#include "tst_configurationcatalogue.moc"
