/*
 * Builds configuration files as older releases left them, opens them through the upgrader and
 * compares tables, journal and log with what steps 1.21 to 1.23 are expected to leave. Test files
 * come from older(), which combines the rows for a release with SQL of the case's own, so a case
 * can store a version that differs from its tables or plant an obstacle. The tests then open the
 * file and read it back with rows(), except that one runs step 1.21 directly on a query and one
 * expects the opening to fail. Functions ending in _data supply the rows for the test of the same
 * name, and init() and cleanup() run around each of those rows.
 */
#include "ConfigurationGroupFixture.h"
#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "OlderConfigurationGroup.h"
#include "RawFile.h"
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
using upgraderows::mursaColumnOrder;

// The rows depend on the release because the tables that can hold them differ between releases.
QStringList commonRows(int release) { return upgraderows::rows(release); }

} // namespace

// Files of release 1.20 and of the versions the ladders of 1.21 to 1.23 choose by open and end with the 1.56
// schema; the data of steps 1.21 to 1.23.
class TestConfigurationUpgrade120 : public UpgradeTestCase
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test finds private slots by reflection and pairs a _data slot with its test by name, so
    // renaming one of the two without the other leaves the test without its columns, and QFETCH
    // then fails.
    void upgradesToDefinition_data();
    void upgradesToDefinition();
    void productSplit();
    void failedProductInsertIsLogged();
    void ladderOf121_data();
    void ladderOf121();
    void categoryPages_data();
    void categoryPages();
    void failureLeavesFileAsItWas_data();
    void failureLeavesFileAsItWas();

private:
    QString older(int release, QStringList const &extra = {});

};

void TestConfigurationUpgrade120::initTestCase()
{
    // Runs once before the first test, so the log node exists before any LogCatcher is
    // constructed.
    LogNode::instance();
}

void TestConfigurationUpgrade120::init() { setUpFunction(); }

void TestConfigurationUpgrade120::cleanup() { tearDownFunction(); }

// The statements in extra adapt the copy to the case before it is opened. Callers that pass some
// treat an empty return as failure and check it before going on.
QString TestConfigurationUpgrade120::older(int release, QStringList const &extra)
{
    return olderCopy(release, commonRows(release), extra);
}

// Release 1.20 is run both plain and enciphered, because it passes through all the steps; the
// later stored versions start part of the way up and run plain only.
void TestConfigurationUpgrade120::upgradesToDefinition_data()
{
    QTest::addColumn<int>("release");
    QTest::addColumn<bool>("enciphered");
    QTest::newRow("1.20") << int(Older::Release120) << false;
    QTest::newRow("1.20 enciphered") << int(Older::Release120) << true;
    // 12103, 12104 and 12106 are opened by ladderOf121.
    for (int version : { 12100, 12111, 12200, 12202, 12300, 12306, 12307 })
        QTest::newRow(qPrintable(QStringLiteral("stored %1").arg(version))) << version << false;
}

void TestConfigurationUpgrade120::upgradesToDefinition()
{
    QFETCH(int, release);
    QFETCH(bool, enciphered);
    QString const plain = older(release);
    // The order of flagging differs where a file had "12205" but not "12113" (1.23.07).
    openToExpectedFlags(plain, enciphered, mursaColumnOrder(release));
    // A failed check inside openToExpectedFlags returns from that helper only. Without this test
    // the function would go on to read a journal that may not be there.
    if (QTest::currentTestFailed())
        return;
    if (release == Older::Release120) {
        // Update 1 records nothing; the columns from 1.21.01 on carry their versions.
        QStringList const journal = rows(plain,
            QStringLiteral("SELECT new_version || '|' || modification FROM Modifications WHERE new_version BETWEEN "
                           "'12100' AND '13699' ORDER BY rowid"));
        // Only the first entry is tied to a position: it shows that nothing in the 12100 range was
        // journalled ahead of 12101. The entries below may stand anywhere in the list. All
        // versions have five digits, so BETWEEN gives the same result whether they compare as text
        // or as numbers.
        QCOMPARE(journal.first(),
            QStringLiteral("12101|Add,Column,Energy_Saving_Settings,boiler_temperature_soft_mode_instant"));
        for (char const *line : { "12104|Add,Column,Physical_Machine,milk_high_medium_pwm",
                 "12105|Add,Column,Machine_Settings,fan_duration", "12109|Add,Column,Canister_Product,data",
                 "12307|Add,Column,Lights,door_light_state_in_out_of_service",
                 "13101|Add,Column,General_Settings,user_ui_locked", "13502|Add,Table,Syrup_Ingredient",
                 "13608|Add,Column,Payment_Settings,cashlessMinMsgDelay" })
            QVERIFY2(journal.contains(QLatin1String(line)), line);
        // Renamed columns, such as the grinder adjustments checked in productSplit, must leave no
        // journal entry that mentions a rename.
        QCOMPARE(journal.filter(QStringLiteral("Rename")), QStringList());
        QCOMPARE(journal.filter(QStringLiteral("hundred_percent_index")), QStringList());
    }
    if (release == Older::Release120 && !enciphered) {
        // Opening an upgraded file again must change nothing. The full dumps are compared, so a
        // default written twice, a repeated grant or an extra journal row would show up here as
        // well as a schema change.
        QStringList const once = sqliteCli(plain, QStringLiteral(".dump"));
        QVERIFY(open(plain));
        QCOMPARE(sqliteCli(plain, QStringLiteral(".dump")), once);
    }
}

// Follows the data of one 1.20 file through the steps: beverages 42 and 57 become products under
// the same ids, and rows that pointed to a beverage now point to the product.
void TestConfigurationUpgrade120::productSplit()
{
    QString const plain = older(Older::Release120);
    // Constructed before the opening so that the messages of the upgrade are caught; the two
    // counts at the end rely on it.
    LogCatcher log;
    QVERIFY(open(plain));
    // The documents are compared as text, so key order matters: QJsonObject writes its keys
    // sorted. Jug settings go under "beverage", name and stop feature under "product". Beverage 57
    // has no pictures, and its sources must stay NULL; ifnull is needed because joining NULL with
    // || would turn the whole row into NULL.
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
    // The links must keep their configuration: configuration 3 still offers 42 and configuration 8
    // still offers 57.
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
    // The link table keeps its own order, 1, 2, 3 with values 10, 20, 30, although the document
    // built from it lists them as 3, 2, 1. Canister product 7 is the milk; sugar has no links and
    // so no rows here.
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
    // The table is expected to hold no rows after the upgrade, unlike the settings tables around
    // it, which are expected to hold defaults.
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
    // The check before this one proves that there are nine actions with the same grants, but not
    // which ones; this one names them.
    QCOMPARE(rows(plain,
                 QStringLiteral("SELECT group_concat(action, ',') FROM (SELECT DISTINCT action FROM "
                                "User_Access ORDER BY action)")),
        QStringList({ "161,162,173,177,178,179,180,186,189" }));
    // An ordinary 1.20 file must upgrade without a rejected product and without the warnings about
    // columns that already exist, which ladderOf121 provokes on purpose.
    QCOMPARE(log.count(QStringLiteral("Failed to add beverage")), 0);
    QCOMPARE(log.count(QStringLiteral("Mursa 0.1-freeze")), 0);
}

// A product row that cannot be written (a damaged file whose beverage ids are not unique) is logged with its
// beverage's id, and the beverages read after it still become products.
void TestConfigurationUpgrade120::failedProductInsertIsLogged()
{
    // CREATE TABLE AS SELECT copies the data but not the primary key, so after the rename Beverage
    // accepts id 50 twice. The second 50 then collides when products are written under their
    // beverage ids, and 60 is there to show that the loop continues past it.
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
    // The step returns true although one insert fails. A rejected product row is logged and
    // skipped, whereas the schema conflicts in failureLeavesFileAsItWas make the opening fail.
    QVERIFY(ConfigurationUpgrader::upgradeDatabaseTo121(query, Older::Release120));
    // The count uses the text without an id, so it proves that there is one such error in total;
    // the next check proves that it belongs to beverage 50 and carries the step's full signature.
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
    // The first of the two rows with id 50 wins and is not overwritten by the second.
    QCOMPARE(products, QStringList({ "42:Espresso", "50:First", "57:Tea", "60:After" }));
    QVERIFY(query.exec(QStringLiteral("COMMIT")));
}

// The schema and stored columns differ in two rows, which describe files whose tables are ahead of
// their version number. An empty expected value means the column exists but holds NULL, as ifnull
// turns that into an empty string.
void TestConfigurationUpgrade120::ladderOf121_data()
{
    QTest::addColumn<int>("schema"); // the release whose tables the file holds
    QTest::addColumn<int>("stored"); // the version it stores
    QTest::addColumn<QString>("milk"); // milk pump values of the first machine after the opening
    QTest::addColumn<QString>("fan");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("customization");
    // A 12103 file lacks both sets of columns, so both are added and filled with their defaults,
    // 118 and 2038 for milk and 30 for the fan.
    QTest::newRow("12103 adds milk and fan") << 12103 << 12103 << "118|2038"
                                             << "30"
                                             << ""
                                             << "1";
    // The milk columns are already in a 12104 file and hold NULL, which gives "|". They are not
    // added again, so their defaults are not written either.
    QTest::newRow("12104 adds the fan only") << 12104 << 12104 << "|"
                                             << "30"
                                             << ""
                                             << "1";
    QTest::newRow("12106 adds neither") << 12106 << 12106 << "|"
                                        << ""
                                        << ""
                                        << "1";
    // The stored version asks for the milk columns, but the tables have them already. The attempt
    // is only warned about, the existing NULLs stay, and the fan column is still added afterwards.
    QTest::newRow("milk columns exist at 12103")
        << 12104 << 12103 << "|"
        << "30"
        << "Failed to insert milk PWM/Dose columns. This error is acceptable if "
           "upgrading from Mursa 0.1-freeze"
        << "1";
    // The same conflict one update later: the version is past the milk columns, and adding the fan
    // column fails with a warning, which leaves its value NULL.
    QTest::newRow("fan column exists at 12104")
        << 12105 << 12104 << "|"
        << ""
        << "Failed to insert fan duration column. This error is acceptable if upgrading from Mursa 0.1-freeze"
        << "1";
    // The customisation keeps the 0 that the test writes before opening, so the update that sets
    // it to 1 is not run again for this version, although 12113 still gets its flag.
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
    // The first statement overrides the version that came with the chosen schema. The second sets
    // the customisation to 0, so that a 1 after the opening can only come from the upgrade.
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
    // Holds for every row of the table, including 12307, where the flag is recorded without the
    // customisation being changed.
    QVERIFY(flaggedIds(plain).contains(QStringLiteral("12113")));
    // ALTER TABLE ADD COLUMN appends at the end, so a table that got its milk or fan columns
    // earlier ends with another column order. Only position differences in these two tables are
    // tolerated; a missing column, another type or any other table still fails the test.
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

// Pages are rewritten differently by starting version: before 12300 the layout and the types both
// change, at 12300 only the types, and from 12301 nothing.
void TestConfigurationUpgrade120::categoryPages_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("page");
    // Per category: type, rows, columns and product ids; then the page's rows, columns and enabled flag.
    QTest::addColumn<QString>("expected");
    // Both categories start with type 0, one row and four columns, and the page with six rows and
    // three columns, so each value the upgrade changes differs from its input.
    QString const two = QStringLiteral(
        "{\"categories\":[{\"beverages\":[{\"id\":42}],\"columns\":4,\"displayed\":true,\"id\":0,\"rows\":1,"
        "\"type\":0},{\"beverages\":[{\"id\":57}],\"columns\":4,\"displayed\":true,\"id\":1,\"rows\":1,\"type\":0}],"
        "\"columns\":3,\"enabled\":true,\"rows\":6}");
    QString five = QStringLiteral("{\"categories\":[");
    // Products 40 to 44 go one to a category. The last category has id -1 instead of 4, which
    // marks it as the default, and no comma after it.
    for (int i = 0; i < 5; ++i) {
        five += QStringLiteral("{\"beverages\":[{\"id\":%1}],\"columns\":4,\"displayed\":true,\"id\":%2,\"rows\":1,"
                               "\"type\":0}%3")
                    .arg(40 + i)
                    .arg(i == 4 ? -1 : i)
                    .arg(i == 4 ? QString() : QStringLiteral(","));
    }
    five += QStringLiteral("],\"columns\":4,\"enabled\":false,\"rows\":1}");
    // Both categories become type 1 with 5 rows and 2 columns and keep their product, an empty
    // type 3 category is appended, and the page becomes 2 by 2 while its enabled flag stays true.
    QTest::newRow("two categories, default appended, from 1.20")
        << int(Older::Release120) << two << "1:5:2:42 1:5:2:57 3:5:2: | 2:2:1";
    // Without a readable page, a single empty type 1 category is created and the page is disabled.
    // The broken JSON in the next row ends the same way.
    QTest::newRow("empty page") << int(Older::Release120) << QString() << "1:5:2: | 2:2:0";
    QTest::newRow("not JSON") << int(Older::Release120) << "[1,2"
                              << "1:5:2: | 2:2:0";
    // The first two categories keep products 40 and 41. The third and fourth become types 3 and 4
    // and lose 42 and 43, while the default keeps 44 and gets type 0. No further category is
    // appended.
    QTest::newRow("five with a default, from 12202")
        << 12202 << five << "1:5:2:40 1:5:2:41 3:5:2: 4:5:2: 0:5:2:44 | 2:2:0";
    // The existing categories keep their 1 by 4 layout and the page its 6 by 3; only the appended
    // category brings dimensions of its own, 2 by 5.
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
    // Both configurations receive the same page and must be converted alike. The size check also
    // keeps the loop from passing without having looked at anything.
    QCOMPARE(texts.size(), 2);
    for (QString const &text : texts) {
        QJsonObject const object = QJsonDocument::fromJson(text.toUtf8()).object();
        // An untouched page must match its input character for character. A rewritten one must be
        // compact JSON with sorted keys, which is checked by serialising it again; text that does
        // not parse would come back as "{}" and fail.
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
            // Builds the short form used in the data table: "1:5:2:42" is type 1, 5 rows, 2
            // columns, product 42. Nothing follows the last colon when a category has no products.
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

// Each statement creates in advance something that a step wants to add, so that the step fails at
// a known point. The step column names the release whose step is expected to fail.
void TestConfigurationUpgrade120::failureLeavesFileAsItWas_data()
{
    QTest::addColumn<int>("release");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("enciphered");
    // The column type does not matter: SQLite refuses a second column of the same name whatever
    // its type.
    auto column = [](char const *table, char const *name) {
        return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 INTEGER").arg(QLatin1String(table), QLatin1String(name));
    };
    int const r120 = Older::Release120;
    QTest::newRow("1.21") << r120 << column("Energy_Saving_Settings", "boiler_temperature_soft_mode_instant") << "1.21"
                          << false;
    QTest::newRow("1.21 split, enciphered") << r120 << "CREATE TABLE Canister_Product (x)"
                                            << "1.21" << true;
    // Step 1.21 succeeds before this one fails, so the row also shows that work already done by an
    // earlier step does not remain in the file.
    QTest::newRow("1.22 enciphered") << r120 << column("Machine_Settings", "boiler_boost_type") << "1.22" << true;
    QTest::newRow("1.23") << r120 << column("Espresso_Settings", "brewer_init_on_boot") << "1.23" << false;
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

// Runs with a QCoreApplication, so no display is needed. The moc output has to be included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestConfigurationUpgrade120)
#include "tst_configurationupgrade120.moc"
