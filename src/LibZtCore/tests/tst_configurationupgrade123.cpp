/*
 * Builds configuration files as old releases left them, opens each through the upgrade and
 * compares the outcome with the current schema and with values worked out by hand. The usual path
 * is older(), which makes the file from common rows and the test's own statements, then open() or
 * openToDefinition(), which upgrade it, then rows(), flaggedIds() or a dump, which read it back.
 * The failure test instead plants an obstacle and hands openFailsLeavingFile() the step expected
 * to stop. The outcome also depends on the machine model and settings in force, so modelValues()
 * sets up its environment before it opens anything.
 */
#include "ConfigurationGroupFixture.h"
#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "OlderConfigurationGroup.h"
#include "RawFile.h"
#include "TestCoreEnvironment.h"
#include "TestDatabase.h"
#include "UpgradeRows.h"
#include "UpgradeTestCase.h"

#include "LogLevel.h"
#include "LogNode.h"
#include "configurationupgrader/ConfigurationSchema.h"
#include "configurationupgrader/ConfigurationUpgrader.h"
#include "database/AbstractDatabase.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Older = OlderConfigurationGroup;
using upgraderows::expectedFlags;

// The literals expected further down depend on these rows, among them configurations 3 and 8, two
// machines and the prices 11 and 17, so a changed row has to be followed through the expected
// lists.
QStringList commonRows(int release) { return upgraderows::rows(release); }

} // namespace

// Files of releases 1.23 to 1.35.03 open and end with the 1.56 schema; the data of steps 1.24 to 1.36.
class TestConfigurationUpgrade123 : public UpgradeTestCase
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase() once before the first test, but init() and cleanup() around each
    // test function and again around each row of its data table.
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test pairs a test with its table by name: the slot ending in _data fills the rows, then
    // the test runs once per row. Renaming one of the two without the other breaks the pair.
    void upgradesToDefinition_data();
    void upgradesToDefinition();
    void settingsOf124to136();
    void instantBoiler_data();
    void instantBoiler();
    void grinderGrantAtAnyVersion();
    void priceRebuildKeepsColumns_data();
    void priceRebuildKeepsColumns();
    void modelValues_data();
    void modelValues();
    void failureLeavesFileAsItWas_data();
    void failureLeavesFileAsItWas();

private:
    // Gives the path of a new file of that release. Callers check for an empty path before they
    // open it, since the QVERIFY macro returns without a value and so cannot be used inside a
    // function that returns a QString.
    QString older(int release, QStringList const &extra = {}, bool filled = true);

};

void TestConfigurationUpgrade123::initTestCase()
{
    LogNode::instance();
}

void TestConfigurationUpgrade123::init() { setUpFunction(); }

void TestConfigurationUpgrade123::cleanup() { tearDownFunction(); }

QString TestConfigurationUpgrade123::older(int release, QStringList const &extra, bool filled)
{
    // The extra statements work on the rows already inserted, which the UPDATE and DELETE
    // statements of the tests rely on. The last argument gives the filled and the empty file of
    // one release different numbers: the release itself and its negative.
    return olderCopy(release, filled ? commonRows(release) : QStringList(), extra, filled ? release : -release);
}

void TestConfigurationUpgrade123::upgradesToDefinition_data()
{
    QTest::addColumn<int>("release");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<bool>("enciphered");
    // The casts matter: QFETCH and the column are declared with int, and Qt Test stops with an
    // assertion when the type of a value differs from that of its column, as the bare enumerator's
    // would.
    QTest::newRow("1.23 without rows") << int(Older::Release123) << false << false;
    QTest::newRow("1.23") << int(Older::Release123) << true << false;
    QTest::newRow("1.29") << int(Older::Release129) << true << false;
    QTest::newRow("1.35") << int(Older::Release135) << true << false;
    QTest::newRow("1.35 enciphered") << int(Older::Release135) << true << true;
}

void TestConfigurationUpgrade123::upgradesToDefinition()
{
    QFETCH(int, release);
    QFETCH(bool, filled);
    QFETCH(bool, enciphered);
    QString const plain = older(release, {}, filled);
    QVERIFY(!plain.isEmpty());
    openToDefinition(plain, enciphered);
    // A failed check inside openToDefinition() returns from that helper alone, so without this
    // test the function would go on to read a file that was not upgraded.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(flaggedIds(plain), expectedFlags());
    if (!filled) {
        // Without configurations: no filter settings, no grants.
        QCOMPARE(rows(plain,
                     QStringLiteral("SELECT count(*) FROM Json_Persistent_Settings WHERE module = "
                                    "'Database:ProductFilterSettings'")),
            QStringList({ "0" }));
        QCOMPARE(rows(plain, QStringLiteral("SELECT count(*) FROM User_Access")), QStringList({ "0" }));
    }
    if (release == Older::Release135 && !enciphered) {
        // The versions are compared as text, which gives the numeric order because they all have
        // five digits. Ordering by rowid keeps the order in which the changes were written.
        QStringList const journal = rows(plain,
            QStringLiteral("SELECT new_version || '|' || modification FROM Modifications WHERE new_version BETWEEN "
                           "'13500' AND '13699' ORDER BY rowid"));
        // The range starts at 13500, so a first entry of 13601 also shows that the steps between
        // 1.35 and 1.36 wrote nothing to the journal for this file.
        QCOMPARE(journal.first(), QStringLiteral("13601|Add,Column,Payment_Settings,own_cup_discount"));
        QCOMPARE(journal.last(), QStringLiteral("13608|Add,Column,Payment_Settings,cashlessMinMsgDelay"));
        // These two filters must come out empty: neither name may turn up among the changes
        // journalled for 13500 to 13699.
        QCOMPARE(journal.filter(QStringLiteral("line_cost_variation")), QStringList());
        QCOMPARE(journal.filter(QStringLiteral("fake_always_idle")), QStringList());
        // The dump holds schema and data as SQL text, so equal dumps before and after another
        // opening show that the upgrade is idempotent: no row, flag or journal entry is added the
        // second time.
        QStringList const once = sqliteCli(plain, QStringLiteral(".dump"));
        QVERIFY(open(plain));
        QCOMPARE(sqliteCli(plain, QStringLiteral(".dump")), once);
    }
}

void TestConfigurationUpgrade123::settingsOf124to136()
{
    QString const plain = older(Older::Release123);
    QVERIFY(!plain.isEmpty());
    // The catcher has to exist before the file is opened, because the check at the end counts
    // messages logged during the upgrade.
    LogCatcher log;
    QVERIFY(open(plain));
    // Only vend tokens are zeroed.
    QCOMPARE(rows(plain,
                 QStringLiteral("SELECT tokenType || ':' || tokenValue FROM Payment_Cash_Settings ORDER BY "
                                "tokenType")),
        QStringList({ "0:20", "4:0" }));
    // The instant-boiler flag of the last machine read, for every machine; 13002 can no longer be undone.
    QCOMPARE(rows(plain,
                 QStringLiteral("SELECT has_espresso_for_instant_boiler || has_instant_boiler || cup_catcher || "
                                "has_cup_7oz || has_air_break || has_dual_cup || has_nozzle || has_dual_stirrer || "
                                "has_syrup FROM Physical_Machine ORDER BY id_physical_machine")),
        QStringList({ "101110000", "101110000" }));
    {
        // The digits above follow the order of the columns: 1 espresso for instant boiler, 0
        // instant boiler, 1 cup catcher, 1 cup 7oz, 1 air break, then four zeros. The braces end
        // this connection and its query before the file is read again.
        TestDatabase raw(plain);
        ZtSqlQuery query = raw.query();
        QCOMPARE(AbstractDatabase::lastUnRevertableUpdate(query), 13002);
    }
    // The hot-water pumps are gone, the other pump stays.
    QCOMPARE(rows(plain, QStringLiteral("SELECT logical_id FROM Pump")), QStringList({ "1" }));
    // Lock columns without codes; the filter settings per configuration (no machine model: the other package).
    QCOMPARE(
        rows(plain,
            QStringLiteral("SELECT user_ui_lock_enabled || '|' || ifnull(user_ui_lock_password, 'null') || '|' || "
                           "ifnull(user_ui_unlock_password, 'null') || '|' || user_ui_locked FROM General_Settings")),
        QStringList({ "0|null|null|0" }));
    QStringList const filters = rows(plain,
        QStringLiteral("SELECT id_configuration || '|' || module || '|' || data FROM Json_Persistent_Settings WHERE "
                       "module LIKE '%ProductFilter%' ORDER BY id_configuration"));
    // One document for each of the configurations 3 and 8. The LIKE pattern is wider than the
    // module name, so a document stored under a similar name would raise the count and fail here.
    QCOMPARE(filters.size(), 2);
    // Takes everything from the third field to the end, so a bar inside the JSON text would not
    // cut the document short.
    QString const document = filters.first().section(QLatin1Char('|'), 2);
    QVERIFY(filters.first().startsWith(QStringLiteral("3|Database:ProductFilterSettings|")));
    QVERIFY(filters.last().startsWith(QStringLiteral("8|Database:ProductFilterSettings|")));
    QVERIFY(document.startsWith(QStringLiteral(
        "{\"ProductFilters\":[{\"image\":\"qrc:/tamberguipackage/img/ui/select_categ/cat_protetta_vegetariano.png\","
        "\"is_available\":true,\"name\":\"Vegetarian\",\"property\":7},")));
    // Parsing the text checks its structure, while the comparison of the beginning above pins the
    // exact spelling of the first entry.
    QJsonArray const entries
        = QJsonDocument::fromJson(document.toUtf8()).object().value(QStringLiteral("ProductFilters")).toArray();
    QCOMPARE(entries.size(), 8);
    QCOMPARE(entries.last().toObject().value(QStringLiteral("name")).toString(), QStringLiteral("Gluten Free"));
    // Parsing and writing again gives compact text with sorted keys. Equality with the stored text
    // shows that it was written in just that form, without blanks or another order of keys.
    QCOMPARE(QString::fromUtf8(
                 QJsonDocument(QJsonDocument::fromJson(document.toUtf8()).object()).toJson(QJsonDocument::Compact)),
        document);
    // Energy-saving temperatures limited by the lowest normal ones (960 and 1200 of the first machine settings,
    // 850 of the instant boiler): 950 below stays, 990 above is lowered.
    QCOMPARE(rows(plain,
                 QStringLiteral("SELECT boiler_temperature_soft_mode || '|' || boiler_temperature_deep_mode || '|' || "
                                "boiler_temperature_soft_mode_steam || '|' || boiler_temperature_deep_mode_steam || "
                                "'|' || boiler_temperature_soft_mode_instant || '|' || "
                                "boiler_temperature_deep_mode_instant FROM Energy_Saving_Settings")),
        QStringList({ "950|960|1000|1000|850|850" }));
    // Waste counts unchanged without a model counting grams; the decimal nutritional values.
    QCOMPARE(rows(plain,
                 QStringLiteral("SELECT waste_bucket_full || '|' || waste_bucket_warning FROM "
                                "Machine_Settings ORDER BY id_machine_settings LIMIT 1")),
        QStringList({ "40|35" }));
    // SQLite reports the declared type as it was written in the table definition, so this compares
    // the text of the declaration and not how the values are stored.
    QCOMPARE(rows(plain,
                 QStringLiteral("SELECT type FROM pragma_table_info('Canister_Product_link_Nutritional') "
                                "WHERE name = 'value'")),
        QStringList({ "double(10)" }));
    // Without a squeeze limit the values 76 and 100 stay as they are. modelValues() shows the same
    // two rows lowered to 75 when the limit is on.
    QCOMPARE(rows(plain,
                 QStringLiteral("SELECT squeeze_pwm_down || '|' || squeeze_pwm_rest || '|' || "
                                "low_pressure_dose FROM Espresso_Preparation_Step ORDER BY id_preparation")),
        QStringList({ "75|76|0", "100|74|0" }));
    // An update that did not apply must not be flagged, or it would count as done should the limit
    // be switched on later.
    QVERIFY(!flaggedIds(plain).contains(QStringLiteral("12701")));
    // The index is tested with IS NULL because joining a NULL with || would turn the whole result
    // into NULL and hide the other value.
    QCOMPARE(rows(plain,
                 QStringLiteral("SELECT line_cost_variation || '|' || (hundred_percent_index IS NULL) FROM "
                                "Customization")),
        QStringList({ "0|1" }));
    // Eight columns give eight characters: five zeros, then 1 for cashlessNumOfRows, 0 for
    // cashlessMinMsgDelay, and n because fake_always_idle_cashless1 is NULL.
    QCOMPARE(
        rows(plain,
            QStringLiteral("SELECT always_idle_cashless1 || always_idle_cashless2 || alternativePayout || "
                           "own_cup_discount || own_cup_line_discount || cashlessNumOfRows || "
                           "cashlessMinMsgDelay || ifnull(fake_always_idle_cashless1, 'n') FROM Payment_Settings")),
        QStringList({ "0000010n" }));
    // The machine rows must stay loadable while the upgrade runs. A failed load would show up in
    // the log even though the opening succeeded.
    QCOMPARE(log.count(QStringLiteral("Failed to load TablePhysicalMachine")), 0);
}

void TestConfigurationUpgrade123::instantBoiler_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QStringList>("machines"); // espresso for instant boiler, instant boiler
    QTest::addColumn<bool>("unrevertable");
    // The last machine has an instant boiler, so both machines get the new flag and lose the old
    // one, and the update becomes one that cannot be undone.
    QTest::newRow("last machine with it") << QStringList() << QStringList({ "1|0", "1|0" }) << true;
    // The comparison yields 1 for machine 4 and 0 for the other, which has the higher id and is
    // read last. Its 0 decides: no machine gets the new flag, machine 4 keeps its old one, and the
    // update stays revertable.
    QTest::newRow("last machine without it")
        << QStringList({ "UPDATE Physical_Machine SET has_instant_boiler = (id_physical_machine = 4)" })
        << QStringList({ "0|1", "0|0" }) << false;
    // With no machine there is no flag to read. The opening must still succeed, and no
    // unrevertable update may be recorded.
    QTest::newRow("no machine") << QStringList({ "DELETE FROM Pump", "DELETE FROM Physical_Machine" }) << QStringList()
                                << false;
}

void TestConfigurationUpgrade123::instantBoiler()
{
    QFETCH(QStringList, statements);
    QFETCH(QStringList, machines);
    QFETCH(bool, unrevertable);
    // The file starts at 1.29, below the 1.30 step that adds has_espresso_for_instant_boiler, so
    // that step still has its work to do.
    QString const plain = older(Older::Release129, statements);
    QVERIFY(!plain.isEmpty());
    QVERIFY(open(plain));
    QCOMPARE(rows(plain,
                 QStringLiteral("SELECT has_espresso_for_instant_boiler || '|' || has_instant_boiler FROM "
                                "Physical_Machine ORDER BY id_physical_machine")),
        machines);
    TestDatabase raw(plain);
    ZtSqlQuery query = raw.query();
    // Comparing the equality itself lets one line serve both outcomes. For the false rows it says
    // that the last unrevertable update is not 13002, not which one it is.
    QCOMPARE(AbstractDatabase::lastUnRevertableUpdate(query) == 13002, unrevertable);
}

// "12205" runs at any stored version when it is not flagged; the version-driven sub-updates do not.
void TestConfigurationUpgrade123::grinderGrantAtAnyVersion()
{
    // The replaced text includes the comma after the id, so the list of flags remains valid JSON.
    // The stored version is then raised to 15612, which puts the file past the steps that are
    // chosen by version.
    QString const plain = older(Older::Release135,
        { QStringLiteral("UPDATE Json_Persistent_Settings SET data = replace(data, '\"12205\",', '') WHERE module LIKE "
                         "'%DBUpgradeFlags'"),
            QStringLiteral("UPDATE Infos SET Value = '15612' WHERE Name = 'Version'") });
    QVERIFY(!plain.isEmpty());
    // Guards the setup: if the flag were stored in another form, the replacement would match
    // nothing and the test would prove nothing.
    QVERIFY(!flaggedIds(plain).contains(QStringLiteral("12205")));
    openToDefinition(plain, false);
    QCOMPARE(rows(plain,
                 QStringLiteral("SELECT id_configuration || ':' || users FROM User_Access WHERE action = 186 "
                                "ORDER BY id_configuration")),
        QStringList({ "3:1;2", "8:1;2" }));
    // No other grant may appear. Step 1.25, for instance, inserts action 189, so a version-driven
    // step that ran by mistake would be counted here.
    QCOMPARE(rows(plain, QStringLiteral("SELECT count(*) FROM User_Access WHERE action <> 186")), QStringList({ "0" }));
    QVERIFY(flaggedIds(plain).contains(QStringLiteral("12205")));
}

void TestConfigurationUpgrade123::priceRebuildKeepsColumns_data()
{
    QTest::addColumn<int>("release");
    QTest::addColumn<bool>("enciphered");
    QTest::newRow("1.20") << int(Older::Release120) << false;
    QTest::newRow("1.35.03") << int(Older::Release13503) << false;
    QTest::newRow("1.35.03 enciphered") << int(Older::Release13503) << true;
}

void TestConfigurationUpgrade123::priceRebuildKeepsColumns()
{
    QFETCH(int, release);
    QFETCH(bool, enciphered);
    // A price naming a missing product is copied as well.
    QString const priced = release >= 12100 ? QStringLiteral("id_product") : QStringLiteral("id_beverage");
    // Files below 12100 keep prices in Beverage_Price under id_beverage, later ones in
    // Product_Price under id_product. Whichever name the row is inserted under, it is read back
    // from Product_Price.
    QString const table = release >= 12100 ? QStringLiteral("Product_Price") : QStringLiteral("Beverage_Price");
    // The six values from price to executive_line are 1 to 6, all different, so two columns
    // swapped while the table is copied would show in the result.
    QString const plain = older(release,
        { QStringLiteral("INSERT INTO %1 (id_price, id_configuration, %2, price, payment_type, user_group, time_band, "
                         "price_list, executive_line) VALUES (30, 8, 999, 1, 2, 3, 4, 5, 6)")
                .arg(table, priced) });
    QVERIFY(!plain.isEmpty());
    openToDefinition(plain, enciphered);
    if (QTest::currentTestFailed())
        return;
    // The query reads price_list before time_band, the reverse of the insertion, so the new row
    // with time_band 4 and price_list 5 comes back as 30|8|999|1|2|3|5|4|6.
    QCOMPARE(rows(plain,
                 QStringLiteral("SELECT id_price || '|' || id_configuration || '|' || id_product || '|' || price || "
                                "'|' || payment_type || '|' || user_group || '|' || price_list || '|' || time_band || "
                                "'|' || executive_line FROM Product_Price ORDER BY id_price")),
        QStringList({ "11|3|42|150|1|2|4|3|5", "17|8|57|250|6|7|9|8|10", "30|8|999|1|2|3|5|4|6" }));
    QCOMPARE(rows(plain,
                 QStringLiteral("SELECT id_price || '|' || id_configuration || '|' || price || '|' || payment_type || "
                                "'|' || user_group || '|' || price_list || '|' || time_band || '|' || executive_line "
                                "FROM Global_Price")),
        QStringList({ "5|3|80|12|13|15|14|16" }));
}

void TestConfigurationUpgrade123::modelValues_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("limit");
    QTest::addColumn<bool>("grams");
    QTest::addColumn<QString>("package");
    QTest::addColumn<QString>("nozzle");
    QTest::addColumn<QStringList>("squeeze");
    QTest::addColumn<QString>("waste");
    // The limit works as a ceiling of 75 on each value: 76 and 100 become 75, while 75 and 74
    // stay.
    QStringList const capped { "75|75", "75|74" };
    QStringList const kept { "75|76", "100|74" };
    // Limit and grams come from the settings and vary apart from the model, whereas package and
    // nozzle follow the model. The four rows cover each combination of limit and grams once.
    QTest::newRow("Tamber, limit, grams") << int(HardwareEnvironment::Tamber) << true << true << "tamberguipackage"
                                          << "1" << capped << "700|600";
    QTest::newRow("VeltaMiravel") << int(HardwareEnvironment::VeltaMiravel) << false << false
                                  << "veltamiravelguipackage"
                                  << "0" << kept << "40|35";
    QTest::newRow("NewFenzo, limit") << int(HardwareEnvironment::NewFenzo) << true << false << "veltamiravelguipackage"
                                     << "0" << capped << "40|35";
    QTest::newRow("Mursa") << int(HardwareEnvironment::Mursa) << false << true << "tamberguipackage"
                           << "0" << kept << "700|600";
}

void TestConfigurationUpgrade123::modelValues()
{
    QFETCH(int, model);
    QFETCH(bool, limit);
    QFETCH(bool, grams);
    QFETCH(QString, package);
    QFETCH(QString, nozzle);
    QFETCH(QStringList, squeeze);
    QFETCH(QString, waste);
    auto settings = std::make_unique<TestCoreSettings>();
    // The values are set before the object is moved into the environment, since the pointer is
    // empty afterwards. 700 and 600 differ from the file's 40 and 35, which makes it plain where
    // the result came from.
    settings->m_hasSqueezePwmLimit = limit;
    settings->m_solidWasteCountInGrams = grams;
    settings->m_defaultSolidWasteCountFull = 700;
    settings->m_defaultSolidWasteCountWarn = 600;
    CoreEnvironmentOptions options;
    options.model = static_cast<HardwareEnvironment::MachineModel>(model);
    options.createModules = false;
    // The environment has to be in place before the file is opened and stay there for the second
    // opening, because the upgrade takes model and settings from it.
    CoreEnvironmentFixture environment(options, std::move(settings));
    // The file is already at 1.28, yet 12701 still lowers the squeeze values when the limit is on,
    // so files past 1.27 get the cap as well.
    QString const plain = older(Older::Release128);
    QVERIFY(!plain.isEmpty());
    QVERIFY(open(plain));
    QCOMPARE(rows(plain,
                 QStringLiteral("SELECT squeeze_pwm_down || '|' || squeeze_pwm_rest FROM "
                                "Espresso_Preparation_Step ORDER BY id_preparation")),
        squeeze);
    QCOMPARE(flaggedIds(plain).contains(QStringLiteral("12701")), limit);
    QStringList const filters = rows(plain,
        QStringLiteral("SELECT data FROM Json_Persistent_Settings WHERE module = 'Database:ProductFilterSettings'"));
    QCOMPARE(filters.size(), 2);
    // Each of the eight filters carries one image path, so eight matches mean that none of them
    // points into another package.
    QCOMPARE(filters.first().count(QStringLiteral("qrc:/") + package + QStringLiteral("/img/ui/select_categ/")), 8);
    // DISTINCT folds the machines into one row if they agree. A machine with another value would
    // add a second row and fail the comparison.
    QCOMPARE(rows(plain, QStringLiteral("SELECT DISTINCT has_nozzle FROM Physical_Machine")), QStringList({ nozzle }));
    QCOMPARE(rows(plain,
                 QStringLiteral("SELECT waste_bucket_full || '|' || waste_bucket_warning FROM "
                                "Machine_Settings ORDER BY id_machine_settings LIMIT 1")),
        QStringList({ waste }));
    // A second opening with the limit on finds everything done.
    QStringList const once = sqliteCli(plain, QStringLiteral(".dump"));
    QVERIFY(open(plain));
    QCOMPARE(sqliteCli(plain, QStringLiteral(".dump")), once);
}

void TestConfigurationUpgrade123::failureLeavesFileAsItWas_data()
{
    QTest::addColumn<int>("release");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("enciphered");
    // SQLite refuses to add a column that is already there, so adding it beforehand makes the step
    // that introduces it fail.
    auto column = [](char const *table, char const *name) {
        return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 INTEGER").arg(QLatin1String(table), QLatin1String(name));
    };
    int const r123 = Older::Release123;
    // The rows start from 1.23 and the obstacle decides where the upgrade stops. The later that
    // point, the more finished steps have to be undone: the 1.24 row has none before it, the 1.36
    // row all the others.
    QTest::newRow("1.24") << r123 << column("Customization", "hundred_percent_index") << "1.24" << false;
    // Where data is written, a trigger that raises ABORT stands in for the existing column. Its
    // condition on action 189 lets other grants pass, so the failure falls in 1.25.
    QTest::newRow("1.25") << r123
                          << "CREATE TRIGGER refuse BEFORE INSERT ON User_Access WHEN NEW.action = 189 BEGIN SELECT "
                             "RAISE(ABORT, 'no'); END"
                          << "1.25" << false;
    QTest::newRow("1.26") << r123 << column("Payment_Settings", "alternativePayout") << "1.26" << false;
    QTest::newRow("1.27") << r123 << column("Espresso_Preparation_Step", "low_pressure_dose") << "1.27" << false;
    QTest::newRow("1.28") << r123 << column("Machine_Settings", "boost_espresso_water") << "1.28" << false;
    QTest::newRow("1.29")
        << r123 << "CREATE TRIGGER refuse BEFORE UPDATE ON Payment_Cash_Settings BEGIN SELECT RAISE(ABORT, 'no'); END"
        << "1.29" << false;
    QTest::newRow("1.30") << r123 << column("Physical_Machine", "has_espresso_for_instant_boiler") << "1.30" << false;
    QTest::newRow("1.31") << r123 << column("General_Settings", "user_ui_locked") << "1.31" << false;
    QTest::newRow("1.32") << r123 << column("Canister", "logical_cold_pump_id") << "1.32" << false;
    QTest::newRow("1.33") << r123 << column("Recipe", "cup_drop_turret") << "1.33" << false;
    QTest::newRow("1.34") << r123 << column("Physical_Machine", "has_dual_stirrer") << "1.34" << false;
    QTest::newRow("1.35") << r123 << "CREATE TABLE Syrup_Ingredient (x)"
                          << "1.35" << false;
    QTest::newRow("1.35.03") << r123 << column("Nutritional_information", "editable") << "1.35.03" << false;
    // The obstacle here is a table, because a trigger would not survive the enciphered round trip
    // and the upgrade would then succeed.
    QTest::newRow("1.35.04 enciphered") << r123 << "CREATE TABLE TMP_Global_Price (x)"
                                        << "1.35.04" << true;
    QTest::newRow("1.36") << r123 << column("Payment_Settings", "cashlessMinMsgDelay") << "1.36" << false;
}

void TestConfigurationUpgrade123::failureLeavesFileAsItWas()
{
    QFETCH(int, release);
    QFETCH(QString, statement);
    QFETCH(QString, step);
    QFETCH(bool, enciphered);
    QString const plain = older(release, { statement });
    QVERIFY(!plain.isEmpty());
    // The step is handed over as well, so a failure at some other point of the upgrade does not
    // pass for the expected one.
    openFailsLeavingFile(plain, step, enciphered);
}

// Runs the tests without a graphical application. The moc output is included below because the
// class with Q_OBJECT is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestConfigurationUpgrade123)
#include "tst_configurationupgrade123.moc"
