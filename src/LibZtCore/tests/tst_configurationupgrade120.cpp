#include "ConfigurationGroupFixture.h"
#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "OlderConfigurationGroup.h"
#include "RawFile.h"
#include "TestCoreEnvironment.h"
#include "TestDatabase.h"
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

int const First = 3; // configurations whose ids are neither consecutive nor their positions
int const Second = 8;

using Older = OlderConfigurationGroup;

QString n(int value) { return QString::number(value); }

// The rows every file of the tests holds, written for the release's tables.
QStringList commonRows(int release)
{
    auto row = [release](QString const &table, QMap<QString, QString> const &values) {
        return Older::insertRow(release, table, values);
    };
    bool const split = release >= 12100;
    QString const canister = split ? QStringLiteral("Canister_Product") : QStringLiteral("Product");
    QString const canisterId = split ? QStringLiteral("id_canister_product") : QStringLiteral("id_product");
    QString const links
        = split ? QStringLiteral("Canister_Product_link_Nutritional") : QStringLiteral("Product_link_Nutritional");
    QString const prices = split ? QStringLiteral("Product_Price") : QStringLiteral("Beverage_Price");
    QString const priced = split ? QStringLiteral("id_product") : QStringLiteral("id_beverage");
    QString const grams
        = release >= 12110 ? QStringLiteral("infusion_dose_grinder") : QStringLiteral("grams_adj_grinder");
    QString const counts
        = release >= 12110 ? QStringLiteral("infusion_time_grinder") : QStringLiteral("erogation_count_adj_grinder");
    QStringList rows {
        row(QStringLiteral("Configuration"),
            { { "id_configuration", n(First) }, { "label", "'first'" }, { "description", "'one'" },
                { "categories_displayed",
                    sqlQuoted(QStringLiteral(
                        "{\"categories\":[{\"beverages\":[{\"id\":42}],\"columns\":4,\"displayed\":true,\"id\":0,"
                        "\"rows\":1,\"type\":0},{\"beverages\":[{\"id\":57}],\"columns\":4,\"displayed\":true,"
                        "\"id\":1,\"rows\":1,\"type\":0}],\"columns\":4,\"enabled\":true,\"rows\":1}")) } }),
        row(QStringLiteral("Configuration"),
            { { "id_configuration", n(Second) }, { "label", "'second'" }, { "description", "'two'" },
                { "categories_displayed", "'not json'" } }),
        row(QStringLiteral("General_Settings"), { { "id_settings", "5" }, { "id_configuration", n(First) } }),
        row(QStringLiteral("Payment_Settings"), { { "id_configuration", n(First) } }),
        row(QStringLiteral("Payment_Cash_Settings"),
            { { "id_configuration", n(First) }, { "tokenType", "4" }, { "tokenValue", "50" } }),
        row(QStringLiteral("Payment_Cash_Settings"),
            { { "id_configuration", n(First) }, { "tokenType", "0" }, { "tokenValue", "20" } }),
        row(QStringLiteral("Machine_Settings"),
            { { "id_machine_settings", "1" }, { "id_configuration", n(First) }, { "boiler_temperature", "960" },
                { "boiler_stream_temperature", "1200" }, { "waste_bucket_full", "40" },
                { "waste_bucket_warning", "35" } }),
        row(QStringLiteral("Machine_Settings"),
            { { "id_machine_settings", "2" }, { "id_configuration", n(Second) }, { "boiler_temperature", "970" },
                { "boiler_stream_temperature", "1300" } }),
        row(QStringLiteral("instant_settings"), { { "boiler_instant_temperature", "850" } }),
        release >= 12101 ? row(QStringLiteral("Energy_Saving_Settings"),
            { { "id_energy_saving_settings", "1" }, { "boiler_temperature_soft_mode", "950" },
                { "boiler_temperature_deep_mode", "990" }, { "boiler_temperature_soft_mode_instant", "880" },
                { "boiler_temperature_soft_mode_steam", "1000" }, { "boiler_temperature_deep_mode_instant", "880" },
                { "boiler_temperature_deep_mode_steam", "1000" } })
                         : row(QStringLiteral("Energy_Saving_Settings"),
                             { { "id_energy_saving_settings", "1" }, { "boiler_temperature_soft_mode", "950" },
                                 { "boiler_temperature_deep_mode", "990" } }),
        row(QStringLiteral("Espresso_Settings"),
            { { "id_espresso_settings", "1" }, { grams + "1", "11" }, { grams + "2", "12" }, { counts + "1", "13" },
                { counts + "2", "14" } }),
        row(QStringLiteral("Customization"), { { "id_customization", "1" }, { "default_value", "0" } }),
        // Two machines, the last read with an instant boiler; hot-water pumps on both.
        row(QStringLiteral("Physical_Machine"),
            { { "id_physical_machine", "4" }, { "id_configuration", n(First) }, { "has_instant_boiler", "0" } }),
        row(QStringLiteral("Physical_Machine"),
            { { "id_physical_machine", "6" }, { "id_configuration", n(Second) }, { "has_instant_boiler", "1" } }),
        row(QStringLiteral("Pump"), { { "id_physical_machine", "4" }, { "logical_id", "9" } }),
        row(QStringLiteral("Pump"), { { "id_physical_machine", "6" }, { "logical_id", "9" } }),
        row(QStringLiteral("Pump"), { { "id_physical_machine", "6" }, { "logical_id", "1" } }),
        row(QStringLiteral("Preparation_Step"), { { "id_preparation", "1" } }),
        row(QStringLiteral("Preparation_Step"), { { "id_preparation", "2" } }),
        row(QStringLiteral("Preparation_Step"), { { "id_preparation", "3" } }),
        row(QStringLiteral("Espresso_Preparation_Step"),
            { { "id_preparation", "1" }, { "squeeze_pwm_down", "75" }, { "squeeze_pwm_rest", "76" } }),
        row(QStringLiteral("Espresso_Preparation_Step"),
            { { "id_preparation", "2" }, { "squeeze_pwm_down", "100" }, { "squeeze_pwm_rest", "74" } }),
        row(QStringLiteral("Nutritional_information"), { { "id_nutritional", "1" } }),
        row(QStringLiteral("Nutritional_information"), { { "id_nutritional", "2" } }),
        row(QStringLiteral("Nutritional_information"), { { "id_nutritional", "3" } }),
        row(canister,
            { { canisterId, "7" }, { "name", "'Milk'" }, { "type", "2" }, { "ingredients", "'milk'" },
                { "allergenics", "'lactose'" } }),
        row(canister, { { canisterId, "9" }, { "name", "'Sugar'" }, { "type", "3" } }),
        row(links, { { canisterId, "7" }, { "id_nutritional", "1" }, { "value", "10" } }),
        row(links, { { canisterId, "7" }, { "id_nutritional", "2" }, { "value", "20" } }),
        row(links, { { canisterId, "7" }, { "id_nutritional", "3" }, { "value", "30" } }),
        // Every price value distinct, so that a swapped column shows.
        row(prices,
            { { "id_price", "11" }, { "id_configuration", n(First) }, { priced, "42" }, { "price", "150" },
                { "payment_type", "1" }, { "user_group", "2" }, { "time_band", "3" }, { "price_list", "4" },
                { "executive_line", "5" } }),
        row(prices,
            { { "id_price", "17" }, { "id_configuration", n(Second) }, { priced, "57" }, { "price", "250" },
                { "payment_type", "6" }, { "user_group", "7" }, { "time_band", "8" }, { "price_list", "9" },
                { "executive_line", "10" } }),
        row(QStringLiteral("Global_Price"),
            { { "id_price", "5" }, { "id_configuration", n(First) }, { "price", "80" }, { "payment_type", "12" },
                { "user_group", "13" }, { "time_band", "14" }, { "price_list", "15" }, { "executive_line", "16" } }),
    };
    if (split) {
        rows.append(row(QStringLiteral("Product"), { { "id_product", "42" }, { "type", "1" } }));
        rows.append(row(QStringLiteral("Product"), { { "id_product", "57" }, { "type", "1" } }));
    }
    rows.append(row(QStringLiteral("Beverage"),
        { { "id_beverage", "42" }, { "name", "'Espresso'" }, { "jug_enabled", "1" }, { "jug_default_value", "1" },
            { "jug_min_number_of_cycles", "2" }, { "jug_max_number_of_cycles", "10" },
            { "jug_default_number_of_cycles", "5" }, { "stop_feature", "1" }, { "source", "'pic42'" },
            { "source_custom", "'custom42'" } }));
    rows.append(row(QStringLiteral("Beverage"),
        { { "id_beverage", "57" }, { "name", "'Tea'" }, { "jug_enabled", "0" }, { "jug_default_value", "0" },
            { "jug_min_number_of_cycles", "1" }, { "jug_max_number_of_cycles", "3" },
            { "jug_default_number_of_cycles", "2" }, { "stop_feature", "0" } }));
    QString const link = QStringLiteral("Configuration_link_Beverage_link_Recipe");
    QString const linked = split ? QStringLiteral("id_product") : QStringLiteral("id_beverage");
    rows.append(row(link, { { "id_configuration", n(First) }, { linked, "42" }, { "id_playlist", "-1" } }));
    rows.append(row(link, { { "id_configuration", n(Second) }, { linked, "57" }, { "id_playlist", "-1" } }));
    return rows;
}

QStringList expectedFlags()
{
    QStringList expected = ConfigurationSchema::updateIds();
    for (char const *id : { "12701", "15107", "15109", "15112", "15114" })
        expected.removeAll(QLatin1String(id));
    return expected;
}

// A file of 1.21.04 to 1.21.11 holds the milk pump and fan columns before those that its ladder adds later,
// while the definition has them last: only their positions differ.
QStringList mursaColumnOrder(int release)
{
    if (release < 12104 || release > 12111)
        return {};
    return { QStringLiteral("Physical_Machine: column position"), QStringLiteral("Machine_Settings: column position") };
}

// Hardware settings of a model that counts solid waste in grams and caps the squeeze values.
class ModelSettings : public TestCoreSettings
{
public:
    using HardwareSettings::m_defaultSolidWasteCountFull;
    using HardwareSettings::m_defaultSolidWasteCountWarn;
    using HardwareSettings::m_solidWasteCountInGrams;
};

} // namespace

// Files of release 1.20 and of the versions the ladders of 1.21 to 1.23 choose by, and of releases 1.23 to
// 1.35, open and end with the 1.56 schema; the data of steps 1.21 to 1.36.
class TestConfigurationUpgrade120 : public UpgradeTestCase
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void upgradesToDefinition_data();
    void upgradesToDefinition();
    void productSplit();
    void failedProductInsertIsLogged();
    void ladderOf121_data();
    void ladderOf121();
    void categoryPages_data();
    void categoryPages();
    void settingsOf124to136();
    void priceRebuildKeepsColumns_data();
    void priceRebuildKeepsColumns();
    void modelValues_data();
    void modelValues();
    void failureLeavesFileAsItWas_data();
    void failureLeavesFileAsItWas();

private:
    QString older(int release, QStringList const &extra = {});

    QTemporaryDir m_templateDir;
    QMap<int, QString> m_templates; // one file per release, written once
};

void TestConfigurationUpgrade120::initTestCase()
{
    LogNode::instance();
    QVERIFY(m_templateDir.isValid());
}

void TestConfigurationUpgrade120::init() { setUpFunction(); }

void TestConfigurationUpgrade120::cleanup() { tearDownFunction(); }

QString TestConfigurationUpgrade120::older(int release, QStringList const &extra)
{
    if (!m_templates.contains(release)) {
        QString const path = m_templateDir.filePath(QStringLiteral("release%1.sqlite").arg(release));
        QString error;
        if (!Older::write(path, release, commonRows(release), &error)) {
            qWarning() << error;
            return QString();
        }
        m_templates.insert(release, path);
    }
    return copy(m_templates.value(release), QStringLiteral("group%1").arg(release), extra);
}

void TestConfigurationUpgrade120::upgradesToDefinition_data()
{
    QTest::addColumn<int>("release");
    QTest::addColumn<bool>("enciphered");
    QTest::newRow("1.20") << int(Older::Release120) << false;
    QTest::newRow("1.20 enciphered") << int(Older::Release120) << true;
    for (int version : { 12100, 12103, 12104, 12106, 12111, 12200, 12202, 12300, 12306, 12307 })
        QTest::newRow(qPrintable(QStringLiteral("stored %1").arg(version))) << version << false;
    QTest::newRow("1.23") << int(Older::Release123) << false;
    QTest::newRow("1.29") << int(Older::Release129) << false;
    QTest::newRow("1.35") << int(Older::Release135) << false;
    QTest::newRow("1.35 enciphered") << int(Older::Release135) << true;
}

void TestConfigurationUpgrade120::upgradesToDefinition()
{
    QFETCH(int, release);
    QFETCH(bool, enciphered);
    QString const plain = older(release);
    QVERIFY(!plain.isEmpty());
    openToDefinition(plain, enciphered, mursaColumnOrder(release));
    if (QTest::currentTestFailed())
        return;
    // The order of flagging differs where a file had "12205" but not "12113" (1.23.07).
    QStringList flagged = flaggedIds(plain);
    QStringList expected = expectedFlags();
    flagged.sort();
    expected.sort();
    QCOMPARE(flagged, expected);
    if (release == Older::Release120) {
        // Update 1 records nothing; the columns from 1.21.01 on carry their versions.
        QStringList const journal = rows(plain,
            QStringLiteral("SELECT new_version || '|' || modification FROM Modifications WHERE new_version BETWEEN "
                           "'12100' AND '13699' ORDER BY rowid"));
        QCOMPARE(journal.first(),
            QStringLiteral("12101|Add,Column,Energy_Saving_Settings,boiler_temperature_soft_mode_instant"));
        for (char const *line : { "12104|Add,Column,Physical_Machine,milk_high_medium_pwm",
                 "12105|Add,Column,Machine_Settings,fan_duration", "12109|Add,Column,Canister_Product,data",
                 "12307|Add,Column,Lights,door_light_state_in_out_of_service",
                 "13101|Add,Column,General_Settings,user_ui_locked", "13502|Add,Table,Syrup_Ingredient",
                 "13608|Add,Column,Payment_Settings,cashlessMinMsgDelay" })
            QVERIFY2(journal.contains(QLatin1String(line)), line);
        QCOMPARE(journal.filter(QStringLiteral("Rename")), QStringList());
        QCOMPARE(journal.filter(QStringLiteral("hundred_percent_index")), QStringList());
    }
    if (!enciphered) {
        QStringList const once = sqliteCli(plain, QStringLiteral(".dump"));
        QVERIFY(open(plain));
        QCOMPARE(sqliteCli(plain, QStringLiteral(".dump")), once);
    }
}

void TestConfigurationUpgrade120::productSplit()
{
    QString const plain = older(Older::Release120);
    LogCatcher log;
    QVERIFY(open(plain));
    QCOMPARE(rows(plain,
                 QStringLiteral("SELECT id_product || '|' || type || '|' || data || '|' || "
                                "ifnull(source, 'null') || '|' || ifnull(source_custom, 'null') FROM Product "
                                "WHERE id_product IN (42, 57) ORDER BY id_product")),
        QStringList({ "42|1|{\"beverage\":{\"jug_default_number_of_cycles\":5,\"jug_default_value\":true,"
                      "\"jug_enabled\":true,\"jug_max_number_of_cycles\":10,\"jug_min_number_of_cycles\":2},"
                      "\"product\":{\"name\":\"Espresso\",\"stop_feature\":true}}|pic42|custom42",
            "57|1|{\"beverage\":{\"jug_default_number_of_cycles\":2,\"jug_default_value\":false,"
            "\"jug_enabled\":false,\"jug_max_number_of_cycles\":3,\"jug_min_number_of_cycles\":1},"
            "\"product\":{\"name\":\"Tea\",\"stop_feature\":false}}|null|null" }));
    QCOMPARE(rows(plain,
                 QStringLiteral("SELECT id_configuration || '|' || id_product FROM "
                                "Configuration_link_Beverage_link_Recipe WHERE id_product IN (42, 57) ORDER BY "
                                "id_configuration")),
        QStringList({ "3|42", "8|57" }));
    QCOMPARE(rows(plain, QStringLiteral("SELECT id_product FROM Product_Price ORDER BY id_price")),
        QStringList({ "42", "57" }));
    // Canister documents: the nutritional pairs with the link read last first, an empty list without links.
    QCOMPARE(rows(plain, QStringLiteral("SELECT data FROM Canister_Product ORDER BY id_canister_product")),
        QStringList(
            { "{\"canister_product\":{\"allergenics\":\"lactose\",\"ingredients\":\"milk\",\"name\":\"Milk\","
              "\"nutritional_information\":[{\"nutritional_id\":3,\"nutritional_value\":30},"
              "{\"nutritional_id\":2,\"nutritional_value\":20},{\"nutritional_id\":1,\"nutritional_value\":10}],"
              "\"type\":2}}",
                "{\"canister_product\":{\"allergenics\":\"\",\"ingredients\":\"\",\"name\":\"Sugar\","
                "\"nutritional_information\":[],\"type\":3}}" }));
    QCOMPARE(rows(plain,
                 QStringLiteral("SELECT id_canister_product || '|' || id_nutritional || '|' || value FROM "
                                "Canister_Product_link_Nutritional ORDER BY rowid")),
        QStringList({ "7|1|10.0", "7|2|20.0", "7|3|30.0" }));
    // Grinder adjustments under their new names, values kept.
    QCOMPARE(rows(plain,
                 QStringLiteral("SELECT infusion_dose_grinder1 || infusion_dose_grinder2 || infusion_time_grinder1 "
                                "|| infusion_time_grinder2 FROM Espresso_Settings")),
        QStringList({ "11121314" }));
    // Energy, milk, fan, audit, logo access (turned off again by 12804), thresholds, decaf, customisations.
    QCOMPARE(rows(plain,
                 QStringLiteral("SELECT milk_low_speed_dose_calibration || '|' || milk_low_medium_pwm || '|' || "
                                "milk_high_speed_dose_calibration || '|' || milk_high_medium_pwm || '|' || "
                                "has_decaf_switch FROM Physical_Machine ORDER BY id_physical_machine")),
        QStringList({ "118|984|250|2038|0", "118|984|250|2038|0" }));
    QCOMPARE(rows(plain,
                 QStringLiteral("SELECT fan_duration || '|' || milk_filling_dose || '|' || "
                                "thresold_esTlow_failure_solved FROM Machine_Settings ORDER BY id_machine_settings")),
        QStringList({ "30|0|0", "30|0|0" }));
    QCOMPARE(rows(plain, QStringLiteral("SELECT synchronize_date FROM Stats_Audit_Settings")), QStringList());
    QCOMPARE(rows(plain, QStringLiteral("SELECT thresold_instant_Tlow_failure_solved FROM instant_settings")),
        QStringList({ "0" }));
    QCOMPARE(
        rows(plain, QStringLiteral("SELECT access_in_menu_with_logo FROM General_Settings")), QStringList({ "0" }));
    QCOMPARE(rows(plain, QStringLiteral("SELECT default_value FROM Customization")), QStringList({ "1" }));
    // The grants of steps 1.21, 1.22 and 1.25, one row per configuration.
    QCOMPARE(rows(plain,
                 QStringLiteral("SELECT group_concat(id_configuration || ':' || users, ',') FROM User_Access "
                                "GROUP BY action ORDER BY action")),
        QVector<QString>(9, QStringLiteral("3:1;2,8:1;2")).toList());
    QCOMPARE(rows(plain,
                 QStringLiteral("SELECT group_concat(action, ',') FROM (SELECT DISTINCT action FROM "
                                "User_Access ORDER BY action)")),
        QStringList({ "161,162,173,177,178,179,180,186,189" }));
    QCOMPARE(log.count(QStringLiteral("Failed to add beverage")), 0);
    QCOMPARE(log.count(QStringLiteral("Mursa 0.1-freeze")), 0);
}

// A product row that cannot be written (a damaged file whose beverage ids are not unique) is logged with its
// beverage's id, and the beverages read after it still become products.
void TestConfigurationUpgrade120::failedProductInsertIsLogged()
{
    QString const plain = older(Older::Release120,
        { QStringLiteral("CREATE TABLE Beverage_keyless AS SELECT * FROM Beverage"),
            QStringLiteral("DROP TABLE Beverage"), QStringLiteral("ALTER TABLE Beverage_keyless RENAME TO Beverage"),
            QStringLiteral("INSERT INTO Beverage (id_beverage, name) VALUES (50, 'First')"),
            QStringLiteral("INSERT INTO Beverage (id_beverage, name) VALUES (50, 'Second')"),
            QStringLiteral("INSERT INTO Beverage (id_beverage, name) VALUES (60, 'After')") });
    QVERIFY(!plain.isEmpty());
    TestDatabase raw(plain);
    ZtSqlQuery query = raw.query();
    // As at an opening: foreign keys off, one transaction.
    QVERIFY(query.exec(QStringLiteral("PRAGMA foreign_keys = OFF")));
    QVERIFY(query.exec(QStringLiteral("BEGIN")));
    LogCatcher log;
    QVERIFY(ConfigurationUpgrader::upgradeDatabaseTo121(query, Older::Release120));
    QCOMPARE(log.count(QStringLiteral("Failed to add beverage #"), LogLevel::Error), 1);
    QVERIFY(log.contains(
        QStringLiteral(
            "bool ConfigurationUpgrader::upgradeDatabaseTo121(ZtSqlQuery&, int) Failed to add beverage # 50"),
        LogLevel::Error));
    QVERIFY(query.exec(QStringLiteral("SELECT id_product || ':' || json_extract(data, '$.product.name') FROM Product "
                                      "ORDER BY id_product")));
    QStringList products;
    while (query.next())
        products.append(query.value(0).toString());
    QCOMPARE(products, QStringList({ "42:Espresso", "50:First", "57:Tea", "60:After" }));
    QVERIFY(query.exec(QStringLiteral("COMMIT")));
}

void TestConfigurationUpgrade120::ladderOf121_data()
{
    QTest::addColumn<int>("schema"); // the release whose tables the file holds
    QTest::addColumn<int>("stored"); // the version it stores
    QTest::addColumn<QString>("milk"); // milk pump values of the first machine after the opening
    QTest::addColumn<QString>("fan");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("customization");
    QTest::newRow("12103 adds milk and fan") << 12103 << 12103 << "118|2038"
                                             << "30"
                                             << ""
                                             << "1";
    QTest::newRow("12104 adds the fan only") << 12104 << 12104 << "|"
                                             << "30"
                                             << ""
                                             << "1";
    QTest::newRow("12106 adds neither") << 12106 << 12106 << "|"
                                        << ""
                                        << ""
                                        << "1";
    QTest::newRow("milk columns exist at 12103")
        << 12104 << 12103 << "|"
        << "30"
        << "Failed to insert milk PWM/Dose columns. This error is acceptable if "
           "upgrading from Mursa 0.1-freeze"
        << "1";
    QTest::newRow("fan column exists at 12104")
        << 12105 << 12104 << "|"
        << ""
        << "Failed to insert fan duration column. This error is acceptable if upgrading from Mursa 0.1-freeze"
        << "1";
    QTest::newRow("12307 flags 12113 only") << 12307 << 12307 << "|"
                                            << ""
                                            << ""
                                            << "0";
}

void TestConfigurationUpgrade120::ladderOf121()
{
    QFETCH(int, schema);
    QFETCH(int, stored);
    QFETCH(QString, milk);
    QFETCH(QString, fan);
    QFETCH(QString, warning);
    QFETCH(QString, customization);
    QString const plain = older(schema,
        { QStringLiteral("UPDATE Infos SET Value = '%1' WHERE Name = 'Version'").arg(stored),
            QStringLiteral("UPDATE Customization SET default_value = 0") });
    QVERIFY(!plain.isEmpty());
    LogCatcher log;
    QVERIFY(open(plain));
    QCOMPARE(rows(plain,
                 QStringLiteral("SELECT ifnull(milk_low_speed_dose_calibration, '') || '|' || "
                                "ifnull(milk_high_medium_pwm, '') FROM Physical_Machine ORDER BY id_physical_machine "
                                "LIMIT 1")),
        QStringList({ milk }));
    QCOMPARE(rows(plain, QStringLiteral("SELECT ifnull(fan_duration, '') FROM Machine_Settings LIMIT 1")),
        QStringList({ fan }));
    QCOMPARE(log.count(QStringLiteral("Mursa 0.1-freeze"), LogLevel::Warning), warning.isEmpty() ? 0 : 1);
    if (!warning.isEmpty())
        QVERIFY(log.contains(warning, LogLevel::Warning));
    QCOMPARE(rows(plain, QStringLiteral("SELECT default_value FROM Customization")), QStringList({ customization }));
    QVERIFY(flaggedIds(plain).contains(QStringLiteral("12113")));
    QStringList differences;
    for (QString const &difference : ConfigurationGroupFixture::differencesFromDefinition(plain)) {
        if (!difference.startsWith(QStringLiteral("Physical_Machine: column position"))
            && !difference.startsWith(QStringLiteral("Machine_Settings: column position")))
            differences.append(difference);
    }
    // Only files of 1.21.04 to 1.21.11 keep the Mursa columns before the later ones.
    if (schema < 12104)
        QCOMPARE(ConfigurationGroupFixture::differencesFromDefinition(plain), QStringList());
    QCOMPARE(differences, QStringList());
}

void TestConfigurationUpgrade120::categoryPages_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("page");
    // Per category: type, rows, columns and product ids; then the page's rows, columns and enabled flag.
    QTest::addColumn<QString>("expected");
    QString const two = QStringLiteral(
        "{\"categories\":[{\"beverages\":[{\"id\":42}],\"columns\":4,\"displayed\":true,\"id\":0,\"rows\":1,"
        "\"type\":0},{\"beverages\":[{\"id\":57}],\"columns\":4,\"displayed\":true,\"id\":1,\"rows\":1,\"type\":0}],"
        "\"columns\":3,\"enabled\":true,\"rows\":6}");
    QString five = QStringLiteral("{\"categories\":[");
    for (int i = 0; i < 5; ++i) {
        five += QStringLiteral("{\"beverages\":[{\"id\":%1}],\"columns\":4,\"displayed\":true,\"id\":%2,\"rows\":1,"
                               "\"type\":0}%3")
                    .arg(40 + i)
                    .arg(i == 4 ? -1 : i)
                    .arg(i == 4 ? QString() : QStringLiteral(","));
    }
    five += QStringLiteral("],\"columns\":4,\"enabled\":false,\"rows\":1}");
    QTest::newRow("two categories, default appended, from 1.20")
        << int(Older::Release120) << two << "1:5:2:42 1:5:2:57 3:5:2: | 2:2:1";
    QTest::newRow("empty page") << int(Older::Release120) << QString() << "1:5:2: | 2:2:0";
    QTest::newRow("not JSON") << int(Older::Release120) << "[1,2"
                              << "1:5:2: | 2:2:0";
    QTest::newRow("five with a default, from 12202")
        << 12202 << five << "1:5:2:40 1:5:2:41 3:5:2: 4:5:2: 0:5:2:44 | 2:2:0";
    QTest::newRow("two, types only from 12300") << 12300 << two << "1:1:4:42 1:1:4:57 3:2:5: | 6:3:1";
    QTest::newRow("untouched at 12301") << 12301 << two << "0:1:4:42 0:1:4:57 | 6:3:1";
}

void TestConfigurationUpgrade120::categoryPages()
{
    QFETCH(int, stored);
    QFETCH(QString, page);
    QFETCH(QString, expected);
    QString const plain = older(stored,
        { QStringLiteral("UPDATE Infos SET Value = '%1' WHERE Name = 'Version'").arg(stored),
            QStringLiteral("UPDATE Configuration SET categories_displayed = %1").arg(sqlQuoted(page)) });
    QVERIFY(!plain.isEmpty());
    QVERIFY(open(plain));
    QStringList const texts
        = rows(plain, QStringLiteral("SELECT categories_displayed FROM Configuration ORDER BY id_configuration"));
    QCOMPARE(texts.size(), 2);
    for (QString const &text : texts) {
        QJsonObject const object = QJsonDocument::fromJson(text.toUtf8()).object();
        if (stored == 12301) {
            QCOMPARE(text, page);
        } else {
            QCOMPARE(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)), text);
        }
        QStringList parts;
        for (QJsonValue const &value : object.value(QStringLiteral("categories")).toArray()) {
            QJsonObject const category = value.toObject();
            QStringList ids;
            for (QJsonValue const &product : category.value(QStringLiteral("beverages")).toArray())
                ids.append(QString::number(product.toObject().value(QStringLiteral("id")).toInt()));
            parts.append(QStringLiteral("%1:%2:%3:%4")
                             .arg(category.value(QStringLiteral("type")).toInt())
                             .arg(category.value(QStringLiteral("rows")).toInt())
                             .arg(category.value(QStringLiteral("columns")).toInt())
                             .arg(ids.join(QLatin1Char(','))));
        }
        parts.append(QStringLiteral("| %1:%2:%3")
                         .arg(object.value(QStringLiteral("rows")).toInt())
                         .arg(object.value(QStringLiteral("columns")).toInt())
                         .arg(object.value(QStringLiteral("enabled")).toBool() ? 1 : 0));
        QCOMPARE(parts.join(QLatin1Char(' ')), expected);
    }
}

void TestConfigurationUpgrade120::settingsOf124to136()
{
    QString const plain = older(Older::Release123);
    QVERIFY(!plain.isEmpty());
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
    QCOMPARE(filters.size(), 2);
    QString const document = filters.first().section(QLatin1Char('|'), 2);
    QVERIFY(filters.first().startsWith(QStringLiteral("3|Database:ProductFilterSettings|")));
    QVERIFY(filters.last().startsWith(QStringLiteral("8|Database:ProductFilterSettings|")));
    QVERIFY(document.startsWith(QStringLiteral(
        "{\"ProductFilters\":[{\"image\":\"qrc:/tamberguipackage/img/ui/select_categ/cat_protetta_vegetariano.png\","
        "\"is_available\":true,\"name\":\"Vegetarian\",\"property\":7},")));
    QJsonArray const entries
        = QJsonDocument::fromJson(document.toUtf8()).object().value(QStringLiteral("ProductFilters")).toArray();
    QCOMPARE(entries.size(), 8);
    QCOMPARE(entries.last().toObject().value(QStringLiteral("name")).toString(), QStringLiteral("Gluten Free"));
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
    QCOMPARE(rows(plain,
                 QStringLiteral("SELECT type FROM pragma_table_info('Canister_Product_link_Nutritional') "
                                "WHERE name = 'value'")),
        QStringList({ "double(10)" }));
    QCOMPARE(rows(plain,
                 QStringLiteral("SELECT squeeze_pwm_down || '|' || squeeze_pwm_rest || '|' || "
                                "low_pressure_dose FROM Espresso_Preparation_Step ORDER BY id_preparation")),
        QStringList({ "75|76|0", "100|74|0" }));
    QVERIFY(!flaggedIds(plain).contains(QStringLiteral("12701")));
    QCOMPARE(rows(plain,
                 QStringLiteral("SELECT line_cost_variation || '|' || (hundred_percent_index IS NULL) FROM "
                                "Customization")),
        QStringList({ "0|1" }));
    QCOMPARE(
        rows(plain,
            QStringLiteral("SELECT always_idle_cashless1 || always_idle_cashless2 || alternativePayout || "
                           "own_cup_discount || own_cup_line_discount || cashlessNumOfRows || "
                           "cashlessMinMsgDelay || ifnull(fake_always_idle_cashless1, 'n') FROM Payment_Settings")),
        QStringList({ "0000010n" }));
    QCOMPARE(log.count(QStringLiteral("Failed to load TablePhysicalMachine")), 0);
}

void TestConfigurationUpgrade120::priceRebuildKeepsColumns_data()
{
    QTest::addColumn<int>("release");
    QTest::addColumn<bool>("enciphered");
    QTest::newRow("1.20") << int(Older::Release120) << false;
    QTest::newRow("1.35.03") << int(Older::Release13503) << false;
    QTest::newRow("1.35.03 enciphered") << int(Older::Release13503) << true;
}

void TestConfigurationUpgrade120::priceRebuildKeepsColumns()
{
    QFETCH(int, release);
    QFETCH(bool, enciphered);
    // A price naming a missing product is copied as well.
    QString const priced = release >= 12100 ? QStringLiteral("id_product") : QStringLiteral("id_beverage");
    QString const table = release >= 12100 ? QStringLiteral("Product_Price") : QStringLiteral("Beverage_Price");
    QString const plain = older(release,
        { QStringLiteral("INSERT INTO %1 (id_price, id_configuration, %2, price, payment_type, user_group, time_band, "
                         "price_list, executive_line) VALUES (30, 8, 999, 1, 2, 3, 4, 5, 6)")
                .arg(table, priced) });
    QVERIFY(!plain.isEmpty());
    openToDefinition(plain, enciphered);
    if (QTest::currentTestFailed())
        return;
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

void TestConfigurationUpgrade120::modelValues_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("limit");
    QTest::addColumn<bool>("grams");
    QTest::addColumn<QString>("package");
    QTest::addColumn<QString>("nozzle");
    QTest::addColumn<QStringList>("squeeze");
    QTest::addColumn<QString>("waste");
    QStringList const capped { "75|75", "75|74" };
    QStringList const kept { "75|76", "100|74" };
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

void TestConfigurationUpgrade120::modelValues()
{
    QFETCH(int, model);
    QFETCH(bool, limit);
    QFETCH(bool, grams);
    QFETCH(QString, package);
    QFETCH(QString, nozzle);
    QFETCH(QStringList, squeeze);
    QFETCH(QString, waste);
    auto settings = std::make_unique<ModelSettings>();
    settings->hasSqueezePwmLimit = limit;
    settings->m_solidWasteCountInGrams = grams;
    settings->m_defaultSolidWasteCountFull = 700;
    settings->m_defaultSolidWasteCountWarn = 600;
    CoreEnvironmentOptions options;
    options.model = static_cast<HardwareEnvironment::MachineModel>(model);
    options.createModules = false;
    CoreEnvironmentFixture environment(options, std::move(settings));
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
    QCOMPARE(filters.first().count(QStringLiteral("qrc:/") + package + QStringLiteral("/img/ui/select_categ/")), 8);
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

void TestConfigurationUpgrade120::failureLeavesFileAsItWas_data()
{
    QTest::addColumn<int>("release");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("enciphered");
    auto column = [](char const *table, char const *name) {
        return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 INTEGER").arg(QLatin1String(table), QLatin1String(name));
    };
    int const r120 = Older::Release120;
    int const r123 = Older::Release123;
    QTest::newRow("1.21") << r120 << column("Energy_Saving_Settings", "boiler_temperature_soft_mode_instant") << "1.21"
                          << false;
    QTest::newRow("1.21 split, enciphered") << r120 << "CREATE TABLE Canister_Product (x)"
                                            << "1.21" << true;
    QTest::newRow("1.22 enciphered") << r120 << column("Machine_Settings", "boiler_boost_type") << "1.22" << true;
    QTest::newRow("1.23") << r120 << column("Espresso_Settings", "brewer_init_on_boot") << "1.23" << false;
    QTest::newRow("1.24") << r123 << column("Customization", "hundred_percent_index") << "1.24" << false;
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
    QTest::newRow("1.35.04 enciphered") << r123 << "CREATE TABLE TMP_Global_Price (x)"
                                        << "1.35.04" << true;
    QTest::newRow("1.36") << r123 << column("Payment_Settings", "cashlessMinMsgDelay") << "1.36" << false;
}

void TestConfigurationUpgrade120::failureLeavesFileAsItWas()
{
    QFETCH(int, release);
    QFETCH(QString, statement);
    QFETCH(QString, step);
    QFETCH(bool, enciphered);
    QString const plain = older(release, { statement });
    QVERIFY(!plain.isEmpty());
    openFailsLeavingFile(plain, step, enciphered);
}

QTEST_GUILESS_MAIN(TestConfigurationUpgrade120)
#include "tst_configurationupgrade120.moc"
