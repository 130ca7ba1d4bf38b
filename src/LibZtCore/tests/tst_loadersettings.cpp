/*
 * Checks that settings objects and prices survive the way through ConfigurationLoader into the
 * database and back. The usual path is to fill an object, save it, and compare the stored row or
 * JSON document; several tests then load it into a fresh object as well. Tests marked enciphered
 * call reopen() on the fixture between writing and reading. The core environment is rebuilt around
 * each test row because the door and loyalty saves take their objects from gCoreEnv, while each
 * test creates its own LoaderFixture. Serialized documents have to be loaded with
 * loadSerializedSettings() before the settings built on them are read.
 */
#include "LoaderFixture.h"
#include "LogCatcher.h"
#include "TestCoffeeToGo.h"
#include "TestCoreEnvironment.h"

#include "LogLevel.h"
#include "coffeetogo/CoffeeToGoSettings.h"
#include "configuration/DirectSelectionSettings.h"
#include "configuration/SerializedSetting.h"
#include "dadd/DeliveryAreaDoorDeviceManager.h"
#include "loyalty/Manager.h"
#include "machine/Machine.h"
#include "multimachines/SlaveMachinesSettings.h"
#include "product/Product.h"
#include "quickselection/QuickSelectionManager.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <memory>

using MultiMachines::BaseSlaveMachine;
using MultiMachines::SlaveMachinesSettings;

// Serialized documents, module-settings rows, offsets and prices, in plain and enciphered group files.
class TestLoaderSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void slaveMachinesDocument();
    void coffeeToGoDocument();
    void sharedDocumentReplaced();
    void moduleRows_data();
    void moduleRows();
    void moduleRowsWithoutTheirObjects();
    void offsetsOfOneConfiguration();
    void clamping_data();
    void clamping();
    void productPrices();
    void globalPrices_data();
    void globalPrices();
    void tokenRows_data();
    void tokenRows();

private:
    // Keeps gCoreEnv's machine and loyalty manager available. It is a pointer so that a test can
    // drop the environment early and see how the loader copes without it.
    std::unique_ptr<CustomerEditionFixture> m_core;
};

namespace {

// The NULL of a shared row is turned into text first, since in SQL joining NULL with || makes the
// whole result NULL. There is no filter on the configuration, so shared and own rows both appear.
QString const SlaveRow = QStringLiteral(
    "SELECT IFNULL(id_configuration, 'NULL') || '|' || data FROM Json_Persistent_Settings WHERE module = "
    "'Database:SlaveMachinesSettings'");

// Returns the document stored for exactly this configuration; a shared row with a NULL id does not
// match. Text that is not a JSON object gives an empty object, so a missing row shows up as a
// failed comparison in the caller.
QJsonObject documentOf(LoaderFixture const &fixture, QString const &name, int configuration)
{
    QString const data = fixture.value(QStringLiteral("SELECT data FROM Json_Persistent_Settings WHERE module = "
                                                      "'Database:%1' AND id_configuration = %2")
                                           .arg(name)
                                           .arg(configuration));
    return QJsonDocument::fromJson(data.toUtf8()).object();
}

} // namespace

void TestLoaderSettings::init()
{
    m_core = std::make_unique<CustomerEditionFixture>();
    // Checked here because the tests use both pointers without looking.
    QVERIFY(gCoreEnv->machine());
    QVERIFY(gCoreEnv->loyaltyManager());
}

// Also runs after a test that has already released the environment; resetting an empty pointer
// does nothing.
void TestLoaderSettings::cleanup() { m_core.reset(); }

void TestLoaderSettings::slaveMachinesDocument()
{
    // Both kinds of file go through the same steps, each with a new fixture, so the second round
    // does not see the rows of the first.
    for (bool enciphered : { false, true }) {
        LoaderFixture fixture(enciphered);
        QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
        ConfigurationLoader *loader = fixture.loader();
        // Removes shared and own documents alike, so the load below finds nothing and has to fall
        // back to defaults.
        QVERIFY(fixture.run({ QStringLiteral("DELETE FROM Json_Persistent_Settings WHERE module LIKE "
                                             "'%SlaveMachinesSettings'") }));
        QVERIFY(loader->loadSerializedSettings(7));
        SlaveMachinesSettings settings;
        // Values that differ from the defaults, to prove that the load overwrites the object and
        // does not merely leave it alone.
        settings.setEnabled(true);
        settings.setSlaveMachineName(BaseSlaveMachine::FirstSlaveMachine, QStringLiteral("old"));
        QVERIFY(loader->loadSlaveMachinesSettings(&settings, 7));
        QVERIFY(!settings.isEnabled());
        // 65535 is the type reported for both machines when the document has no entry for them.
        QCOMPARE(settings.slaveMachineType(BaseSlaveMachine::FirstSlaveMachine), 65535);
        QCOMPARE(settings.slaveMachineType(BaseSlaveMachine::SecondSlaveMachine), 65535);
        QCOMPARE(settings.slaveMachineName(BaseSlaveMachine::FirstSlaveMachine), QString());
        if (enciphered)
            QVERIFY(fixture.reopen());
        // The load writes the document back as the configuration's own row.
        QCOMPARE(fixture.rows(SlaveRow), QStringList { QStringLiteral("7|{}") });

        settings.setEnabled(true);
        settings.setSkipProductCustomization(true);
        settings.setSlaveMachineType(BaseSlaveMachine::FirstSlaveMachine, 3);
        settings.setSlaveMachineType(BaseSlaveMachine::SecondSlaveMachine, 4);
        settings.setSlaveMachineName(BaseSlaveMachine::FirstSlaveMachine, QStringLiteral("Snacks"));
        settings.setSlaveMachineName(BaseSlaveMachine::SecondSlaveMachine, QStringLiteral("Cold"));
        // The loader is fetched from the fixture again, as reopen() may have come in between; the
        // pointer taken earlier is not used after that point.
        QVERIFY(fixture.loader()->saveSlaveMachinesSettings(&settings, 7));
        if (enciphered)
            QVERIFY(fixture.reopen());
        QJsonObject const stored = documentOf(fixture, QStringLiteral("SlaveMachinesSettings"), 7);
        // The whole object is compared, so a missing, renamed or additional key fails the test as
        // well as a wrong value.
        QCOMPARE(stored,
            QJsonObject({ { QStringLiteral("enabled"), true }, { QStringLiteral("skip_customization"), true },
                { QStringLiteral("slave_machine"), 3 }, { QStringLiteral("second_slave_machine"), 4 },
                { QStringLiteral("slave_machine_name"), QStringLiteral("Snacks") },
                { QStringLiteral("second_slave_machine_name"), QStringLiteral("Cold") } }));
    }

    // Keys are compared exactly.
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    // The only document is a shared one, with a NULL configuration. Its "Enabled" differs from the
    // expected key in the first letter alone, while "slave_machine" is spelled as expected.
    QVERIFY(fixture.run({ QStringLiteral("DELETE FROM Json_Persistent_Settings WHERE module LIKE "
                                         "'%SlaveMachinesSettings'"),
        QStringLiteral("INSERT INTO Json_Persistent_Settings (module, data, id_configuration) VALUES "
                       "('Database:SlaveMachinesSettings', '{\"Enabled\":true,\"slave_machine\":2}', NULL)") }));
    QVERIFY(fixture.loader()->loadSerializedSettings(7));
    SlaveMachinesSettings settings;
    QVERIFY(fixture.loader()->loadSlaveMachinesSettings(&settings, 7));
    // "Enabled" is not taken for "enabled", so the default stays, whereas the type 2 in the same
    // document is read. This also shows that configuration 7 uses the shared document when it has
    // none of its own.
    QVERIFY(!settings.isEnabled());
    QCOMPARE(settings.slaveMachineType(BaseSlaveMachine::FirstSlaveMachine), 2);
    // The load adds a row for configuration 7 and keeps the shared one, which makes two.
    QCOMPARE(fixture.rows(SlaveRow).size(), 2);
}

void TestLoaderSettings::coffeeToGoDocument()
{
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    ConfigurationLoader *loader = fixture.loader();
    QVERIFY(fixture.run({ QStringLiteral("DELETE FROM Json_Persistent_Settings WHERE module LIKE '%CoffeeToGo%'") }));
    // Has to precede loadCoffeeToGoSettings(), which takes no configuration id and works on the
    // documents already loaded.
    QVERIFY(loader->loadSerializedSettings(7));
    CoffeeToGoMachine::CoffeeToGoSettings settings;
    // The door time and the one spiral group are there to be replaced: without a stored document
    // the load must yield 20 and no groups.
    settings.setOpenDoorTime(99);
    settings.loadSpiralsGroups(QJsonDocument::fromJson("[[{\"id\":1}]]").array());
    QVERIFY(loader->loadCoffeeToGoSettings(&settings));
    QCOMPARE(settings.openDoorTime(), 20);
    QCOMPARE(settings.fanTime(), 5);
    QVERIFY(settings.spiralsGroups().isEmpty());

    settings.setEnabled(true);
    settings.setFanTime(8);
    settings.setLidDisabled(true);
    // The ids 3 and 1 are deliberately out of order, so sorting them or merging the two groups
    // would be noticed.
    settings.loadSpiralsGroups(QJsonDocument::fromJson("[[{\"id\":3},{\"id\":1}],[{\"id\":2}]]").array());
    QVERIFY(loader->saveCoffeeToGoSettings(&settings, 7));
    QJsonObject const stored = documentOf(fixture, QStringLiteral("CoffeeToGoSettings"), 7);
    QCOMPARE(stored.value(QStringLiteral("spiralsGroups")),
        QJsonValue(QJsonDocument::fromJson("[[{\"id\":3},{\"id\":1}],[{\"id\":2}]]").array()));
    QCOMPARE(stored.value(QStringLiteral("lidDisabled")), QJsonValue(true));
    QCOMPARE(stored.value(QStringLiteral("fanTime")), QJsonValue(8));

    // Reads the documents from the database again, so the fresh object below is filled from what
    // was stored.
    QVERIFY(loader->loadSerializedSettings(7));
    CoffeeToGoMachine::CoffeeToGoSettings reloaded;
    QVERIFY(loader->loadCoffeeToGoSettings(&reloaded));
    QVERIFY(reloaded.isEnabled());
    QCOMPARE(reloaded.fanTime(), 8);
    // Groups and the ids within them must come back in the saved order: 3 and 1 in the first
    // group, 2 in the second.
    QCOMPARE(spiralIdsOf(reloaded.spiralsGroups()), QList<QList<int>>({ { 3, 1 }, { 2 } }));
}

void TestLoaderSettings::sharedDocumentReplaced()
{
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    SerializedSetting *setting = fixture.loader()->serializedSetting(QStringLiteral("sharedThing"));
    setting->setValue(QStringLiteral("round"), 1);
    // Configuration -1 means the shared document, stored with a NULL id. In SQL a comparison with
    // NULL by = is never true, so replacing this row takes a different match than replacing one
    // with a real id. The list of one row below shows that the second save did not add another.
    QVERIFY(fixture.loader()->saveSerializedSetting(setting, -1));
    setting->setValue(QStringLiteral("round"), 2);
    QVERIFY(fixture.loader()->saveSerializedSetting(setting, -1));
    QCOMPARE(fixture.rows(QStringLiteral("SELECT IFNULL(id_configuration, 'NULL') || '|' || data FROM "
                                         "Json_Persistent_Settings WHERE module = 'Database:sharedThing'")),
        QStringList { QStringLiteral("NULL|{\"round\":2}") });

    // Points the loader at the shared documents before the reload.
    fixture.loader()->setConfigurationId(-1);
    // This value is never saved. The reload must discard it and bring back the stored 2, in the
    // same object that the test already holds.
    setting->setValue(QStringLiteral("round"), 3);
    QVERIFY(fixture.loader()->reloadSerializeSettings(QStringLiteral("sharedThing")));
    QCOMPARE(setting->value(QStringLiteral("round")).toInt(), 2);
}

void TestLoaderSettings::moduleRows_data()
{
    QTest::addColumn<bool>("enciphered");
    QTest::newRow("plain") << false;
    QTest::newRow("enciphered") << true;
}

void TestLoaderSettings::moduleRows()
{
    QFETCH(bool, enciphered);
    LoaderFixture fixture(enciphered);
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    ConfigurationLoader *loader = fixture.loader();
    // Quick and direct selection rows are keyed by this settings id, the door and loyalty rows by
    // the configuration id, hence the different WHERE clauses further down.
    int const settingsId
        = fixture.value(QStringLiteral("SELECT id_settings FROM General_Settings WHERE id_configuration = 7")).toInt();
    QString const modified = fixture.value(
        QStringLiteral("SELECT offsets_modification_date FROM QuickSelection_Settings WHERE id_settings = %1")
            .arg(settingsId));
    // An empty date would make the later check meaningless, because it expects this very value to
    // be unchanged.
    QVERIFY(!modified.isEmpty());
    // The stored model is overwritten by the door's own (Gear, chosen when it is enabled).
    QVERIFY(fixture.run({ QStringLiteral("UPDATE Dadd_Settings SET device_model = 7 WHERE id_configuration = 7") }));

    quickselection::QuickSelectionManager quick;
    quick.setEnabled(true);
    quick.setWarningMessageDelay(9);
    // Changes the next free offset, yet the save must leave offsets_modification_date alone.
    quick.setFirstFreeOffset(41);
    QVERIFY(loader->saveQuickSelectionSettings(settingsId, &quick));

    DirectSelectionSettings direct;
    direct.setSelectionModeSetup(DirectSelectionSettings::Mixed);
    direct.setUseSugarPreselection(true);
    direct.setDefaultSugarPreselection(2);
    direct.setReturnToDirectSelectionTime(6);
    QVERIFY(loader->saveDirectSelectionSettings(settingsId, &direct));

    // The door belongs to the machine in gCoreEnv, and saveDaddSettings() has no parameter for it,
    // so the values must be set on this object to be saved.
    core::dadd::DeliveryAreaDoorDeviceManager *door = gCoreEnv->machine()->deliveryAreaDoorDeviceManager();
    door->setEnabled(true);
    door->setShowOpenDoorButton(true);
    // The timeouts and move times all differ from one another, so columns mixed up in the
    // statement would show in the joined row.
    door->setAutoCloseTimeout(std::chrono::seconds(11));
    door->setAutoCloseWithCupSensorTimeout(std::chrono::seconds(4));
    door->setAutoCloseAntiplayTimeout(std::chrono::seconds(25));
    door->setMoveAfterUpperMicroTime(std::chrono::milliseconds(150));
    door->setMoveAfterLowerMicroTime(std::chrono::milliseconds(250));
    QVERIFY(loader->saveDaddSettings());

    core::loyalty::Manager *loyalty = gCoreEnv->loyaltyManager();
    loyalty->setEnabled(true);
    loyalty->setUseTestEnvironment(false);
    // Midnight dates: the manager keeps a date at the start of its day.
    loyalty->setFirstLoyaltyDate(QDateTime::fromMSecsSinceEpoch(1699920000000LL, Qt::UTC));
    // Both values are whole UTC days: 1699920000000 is 19675 times 86400000 milliseconds and
    // 1799971200000 is 20833 times.
    loyalty->setSecondLoyaltyDate(QDateTime::fromMSecsSinceEpoch(1799971200000LL, Qt::UTC));
    loyalty->setLoyaltyInfoText(QStringLiteral("info"));
    QVERIFY(loader->saveLoyaltySettings());
    // The second save meets the row left by the first and must also succeed; the comparison at the
    // end allows a single row for the configuration.
    QVERIFY(loader->saveLoyaltySettings());

    if (enciphered)
        QVERIFY(fixture.reopen());
    QCOMPARE(fixture.rows(QStringLiteral("SELECT quickselection_enabled, quickselection_warning_delay, "
                                         "next_free_offset, offsets_modification_date FROM QuickSelection_Settings "
                                         "WHERE id_settings = %1")
                              .arg(settingsId)),
        QStringList { QStringLiteral("1|9|41|") + modified });
    QCOMPARE(fixture.rows(QStringLiteral("SELECT selection_mode_setup, use_sugar_preselection, "
                                         "default_sugar_preselection, return_to_direct_selection_time_minutes FROM "
                                         "DirectSelection_Settings WHERE id_settings = %1")
                              .arg(settingsId)),
        QStringList { QStringLiteral("2|1|2|6") });
    // The last column has to read 2, the door's own model, and no longer the 7 written beforehand.
    QCOMPARE(fixture.rows(QStringLiteral("SELECT dadd_enabled, always_show_open_button, auto_close_timeout_in_seconds, "
                                         "auto_close_with_cup_sensor_timeout_in_seconds, "
                                         "auto_close_antiplay_timeout_in_seconds, "
                                         "move_after_upper_micro_time_in_milliseconds, "
                                         "move_after_lower_micro_time_in_milliseconds, device_model FROM Dadd_Settings "
                                         "WHERE id_configuration = 7")),
        QStringList { QStringLiteral("1|1|11|4|25|150|250|2") });
    QCOMPARE(fixture.rows(QStringLiteral("SELECT enabled, use_test_env, first_loyalty_date, second_loyalty_date, "
                                         "loyalty_info_text FROM Loyalty_Settings WHERE id_configuration = 7")),
        QStringList { QStringLiteral("1|0|1699920000000|1799971200000|info") });
}

void TestLoaderSettings::moduleRowsWithoutTheirObjects()
{
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    // Created before the failing calls, as their messages are checked afterwards.
    LogCatcher log;
    QVERIFY(!fixture.loader()->saveQuickSelectionSettings(1, nullptr));
    QVERIFY(!fixture.loader()->saveDirectSelectionSettings(1, nullptr));
    // Takes the machine and the loyalty manager away while the loader still has its database, so
    // the two saves fail for lack of their objects and not for lack of a database.
    m_core.reset();
    QVERIFY(!fixture.loader()->saveDaddSettings());
    QVERIFY(log.contains(QStringLiteral(": No machine"), LogLevel::Error));
    QVERIFY(!fixture.loader()->saveLoyaltySettings());
    QVERIFY(log.contains(QStringLiteral(": No loyalty manager"), LogLevel::Error));

    // A loader that was never given a database. The quick selection object is valid here, so the
    // refusal comes from the loader's own state.
    ConfigurationLoader unbound;
    quickselection::QuickSelectionManager quick;
    QVERIFY(!unbound.saveQuickSelectionSettings(1, &quick));
    QVERIFY(log.contains(QStringLiteral("Could not save QS Settings! Not ready!")));
    // Returns nothing, so the warning, which contains the function's signature, is the only
    // visible sign that it refused.
    unbound.clearOffsets();
    QVERIFY(log.contains(QStringLiteral("void ConfigurationLoader::clearOffsets()"), LogLevel::Warning));
}

void TestLoaderSettings::offsetsOfOneConfiguration()
{
    for (bool enciphered : { false, true }) {
        LoaderFixture fixture(enciphered);
        QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
        QString const count
            = QStringLiteral("SELECT COUNT(*) FROM QuickSelection_ProductOffset WHERE id_configuration = %1");
        QCOMPARE(fixture.value(count.arg(7)), QStringLiteral("1"));
        QString const others = fixture.value(count.arg(12));
        // Without offsets in configuration 12 the final comparison could not tell a limited
        // deletion from one that clears the whole table.
        QVERIFY(others.toInt() > 0);
        // No id is passed: the loader clears the offsets of the configuration it is set to, which
        // is 7 here.
        fixture.loader()->clearOffsets();
        if (enciphered)
            QVERIFY(fixture.reopen());
        QCOMPARE(fixture.value(count.arg(7)), QStringLiteral("0"));
        QCOMPARE(fixture.value(count.arg(12)), others);
    }
}

void TestLoaderSettings::clamping_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QVariant>("minimum");
    QTest::addColumn<QVariant>("maximum");
    QTest::addColumn<int>("result");
    // An invalid QVariant stands for a bound that is not given and becomes a null pointer in the
    // test.
    QTest::newRow("no bounds") << 5 << QVariant() << QVariant() << 5;
    QTest::newRow("below") << 5 << QVariant(10) << QVariant(20) << 10;
    QTest::newRow("above") << 30 << QVariant(10) << QVariant(20) << 20;
    QTest::newRow("inside") << 15 << QVariant(10) << QVariant(20) << 15;
    QTest::newRow("only a maximum") << 30 << QVariant() << QVariant(20) << 20;
    // The result fixes which bound wins when they contradict each other: 5 raised to the minimum
    // 30 and then cut to the maximum 20 gives 20. The opposite order would give 30.
    QTest::newRow("minimum above maximum") << 5 << QVariant(30) << QVariant(20) << 20;
}

void TestLoaderSettings::clamping()
{
    QFETCH(int, value);
    QFETCH(QVariant, minimum);
    QFETCH(QVariant, maximum);
    QFETCH(int, result);
    // An invalid variant converts to 0, but that 0 is not used as a bound, because the call then
    // passes nullptr instead.
    int low = minimum.toInt();
    int high = maximum.toInt();
    QCOMPARE(
        ConfigurationLoader::setLimits(value, minimum.isValid() ? &low : nullptr, maximum.isValid() ? &high : nullptr),
        result);
}

void TestLoaderSettings::productPrices()
{
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    ConfigurationLoader *loader = fixture.loader();
    QStringList const products = fixture.rows(
        QStringLiteral("SELECT DISTINCT id_product FROM Product_Price WHERE id_configuration = 7 ORDER BY id_product"));
    // Loads the prices of all products at once, keyed by product id. The result must have one
    // entry for each product with a price row in configuration 7, and agree with the single load
    // below.
    QHash<int, BeveragePrice> const all = loader->loadPrices();
    QCOMPARE(all.size(), products.size());
    int const product = products.first().toInt();
    BeveragePrice prices = loader->loadPrice(7, product);
    QCOMPARE(prices.count(), all.value(product).count());
    // Prices that belong to one product carry -1 here, as they do not apply to a product type the
    // way global prices do.
    QCOMPARE(prices.prices().first().appliedProductType, -1);
    QCOMPARE(prices.prices().first().price, all.value(product).prices().first().price);

    // Changes the existing entry and appends a new one, so that a single save has to do both an
    // update and an insert.
    prices.priceAtIndex(0)->price = 4321;
    BeveragePrice::Price added;
    added.price = 1234;
    added.paymentType = BeveragePrice::Price::CashLess2;
    prices.appendPriceList(added);
    QVERIFY(loader->savePrice(7, product, &prices));
    // The save writes the id of the inserted row back into the object; the deletion below relies
    // on it.
    QVERIFY(Db::isIdValid(prices.prices().last().dbId));
    // Sorted by id, the updated row comes first and the new one second. The payment type of the
    // first is taken from the object, as the test does not change it.
    QCOMPARE(fixture.rows(QStringLiteral("SELECT price, payment_type FROM Product_Price WHERE id_product = %1 AND "
                                         "id_configuration = 7 ORDER BY id_price")
                              .arg(product)),
        QStringList(
            { QStringLiteral("4321|%1").arg(int(prices.prices().first().paymentType)), QStringLiteral("1234|2") }));
    QVERIFY(loader->deletePrice(prices.prices().last().dbId));
    // Only the original entry is left once the appended one is deleted by its id.
    QCOMPARE(loader->loadPrice(7, product).count(), 1);

    LogCatcher log;
    QVERIFY(!loader->savePrice(-1, product, &prices));
    QVERIFY(log.contains(QStringLiteral(" Configuration ID is invalid"), LogLevel::Warning));
    QVERIFY(loader->savePrice(0, product, nullptr) == false);
}

// Uses the same plain and enciphered rows as moduleRows().
void TestLoaderSettings::globalPrices_data() { moduleRows_data(); }

void TestLoaderSettings::globalPrices()
{
    QFETCH(bool, enciphered);
    LoaderFixture fixture(enciphered);
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    ConfigurationLoader *loader = fixture.loader();
    // Needed before loadGlobalPrice(): amounts come from the Global_Price table, but the product
    // type of each entry comes from the "GlobalPrices" document.
    QVERIFY(loader->loadSerializedSettings(7));
    BeveragePrice global = loader->loadGlobalPrice(7);
    QCOMPARE(global.count(), 2);
    // Without an element in "GlobalPrices" an entry applies to beverages.
    QCOMPARE(global.prices().at(0).appliedProductType, int(Product::BeverageType));

    global.priceAtIndex(0)->appliedProductType = Product::SnackType;
    BeveragePrice::Price added;
    added.price = 55;
    added.appliedProductType = Product::CoffeeToGoType;
    global.appendPriceList(added);
    QVERIFY(loader->saveGlobalPrice(7, global));
    // Remembered to show that the second save updates this row. If it inserted again, the id would
    // change.
    int const newId = global.prices().at(2).dbId;
    QVERIFY(Db::isIdValid(newId));
    global.priceAtIndex(2)->appliedProductType = Product::PromotionType;
    QVERIFY(loader->saveGlobalPrice(7, global));
    QCOMPARE(global.prices().at(2).dbId, newId);

    if (enciphered)
        QVERIFY(fixture.reopen());
    QJsonArray const types
        = documentOf(fixture, QStringLiteral("GlobalPrices"), 7).value(QStringLiteral("prices")).toArray();
    // Each of the three prices has an element in the document, including the second one, whose
    // type was not touched.
    QCOMPARE(types.size(), 3);
    // The element for the new price holds the type from the second save, so the CoffeeToGoType of
    // the first was replaced and not kept beside it.
    QCOMPARE(types.last().toObject(),
        QJsonObject(
            { { QStringLiteral("id"), newId }, { QStringLiteral("productType"), int(Product::PromotionType) } }));
    QCOMPARE(fixture.value(QStringLiteral("SELECT price FROM Global_Price WHERE id_price = %1").arg(newId)),
        QStringLiteral("55"));

    // After a possible reopen() the documents are loaded again, through the fixture's current
    // loader, before the prices are read.
    QVERIFY(fixture.loader()->loadSerializedSettings(7));
    BeveragePrice const reloaded = fixture.loader()->loadGlobalPrice(7);
    QCOMPARE(reloaded.count(), 3);
    QCOMPARE(reloaded.prices().at(0).appliedProductType, int(Product::SnackType));
    QCOMPARE(reloaded.prices().at(2).appliedProductType, int(Product::PromotionType));
}

void TestLoaderSettings::tokenRows_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("line");
    QTest::addColumn<QList<int>>("ids");
    // Row 102 has the same type and value but tokenId 3, and 103 has another type, which leaves
    // 101.
    QTest::newRow("coin of value and line") << 0 << 50 << 2 << QList<int> { 101 };
    // A line of -1 drops the comparison with tokenId, so 102 is found too.
    QTest::newRow("any line") << 0 << 50 << -1 << QList<int> { 101, 102 };
    // Row 104 is stored with the value 10 and still has to be found for 999.
    QTest::newRow("vend token ignores the value") << 4 << 999 << -1 << QList<int> { 104 };
    // Row 105 matches in type and value but belongs to configuration 12. Row 103 belongs to 7 and
    // has the type, but its value is 50.
    QTest::newRow("other configuration not seen") << 2 << 500 << -1 << QList<int>();
}

void TestLoaderSettings::tokenRows()
{
    QFETCH(int, type);
    QFETCH(int, value);
    QFETCH(int, line);
    QFETCH(QList<int>, ids);
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    // The table is emptied first, so the expected ids depend only on the five rows inserted here.
    // The line asked for is compared with the tokenId column.
    QVERIFY(fixture.run({ QStringLiteral("DELETE FROM Payment_Cash_Settings"),
        QStringLiteral(
            "INSERT INTO Payment_Cash_Settings (id_payment_cash_settings, id_configuration, tokenType, "
            "tokenValue, tokenId, tokenAccepted, tokenReturned, tokenLevel, tokenExactChange) VALUES "
            "(101, 7, 0, 50, 2, 1, 1, 0, 0), (102, 7, 0, 50, 3, 1, 1, 0, 0), (103, 7, 2, 50, 2, 1, 1, 0, 0), "
            "(104, 7, 4, 10, 1, 1, 1, 0, 0), (105, 12, 2, 500, 1, 1, 1, 0, 0)") }));
    // The order of the ids counts as well, since lists are compared element by element.
    QCOMPARE(fixture.loader()->findTokenIDs(value, Token::TokenType(type), line), ids);
}

QTEST_GUILESS_MAIN(TestLoaderSettings)
#include "tst_loadersettings.moc"
