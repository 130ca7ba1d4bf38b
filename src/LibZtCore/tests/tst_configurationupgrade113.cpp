/*
 * Tests the four upgrade steps from 1.13 to 1.16 one by one, on files that stand at different
 * points of the old schema. Most tests call the step functions directly through runSteps(), which
 * commits even after a failure so that the point where a step stopped can be read from the file.
 * Two templates are made at the start, an untouched base file and one that has all four steps
 * behind it; a third, after step 1.13 alone, is made when first needed. The tests then compare
 * rows, keys, journal entries and log messages, and the last one checks that an opening that fails
 * leaves its file unchanged.
 */
#include "BaseConfigurationGroup.h"
#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "RawFile.h"
#include "TestCoreEnvironment.h"
#include "TestDatabase.h"
#include "UpgradeTestCase.h"

#include "LogLevel.h"
#include "LogNode.h"
#include "configuration/ConfigurationDatabaseNames.h"
#include "configurationupgrader/ConfigurationUpgrader.h"
#include "database/AbstractDatabase.h"
#include "payment/devices/Token.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using Step = std::function<bool(ZtSqlQuery &, int)>;

// The UTF-8 bytes of a source literal as SQLite's hex() writes them.
QString hex(char const *text) { return QString::fromLatin1(QByteArray(text).toHex().toUpper()); }

// The value is stored as text, so 11310 becomes '11310'. The statement adds a row and replaces
// none, so the target file must not have a version row yet.
QString versionRow(int version)
{
    return QStringLiteral("INSERT INTO Infos (Name, Value) VALUES ('Version', '%1')").arg(version);
}

// The position is the step number used throughout: 0 is 1.13, 1 is 1.14, 2 is 1.15 and 3 is 1.16.
// The ladder rows and the arguments of runSteps() depend on this order.
QList<Step> const &stepsOf113to116()
{
    static QList<Step> const steps { &ConfigurationUpgrader::upgradeDatabaseTo113,
        &ConfigurationUpgrader::upgradeDatabaseTo114, &ConfigurationUpgrader::upgradeDatabaseTo115,
        &ConfigurationUpgrader::upgradeDatabaseTo116 };
    return steps;
}

} // namespace

// Steps 1.13 to 1.16 on files written before 1.13 and at every sub-version of their ladders.
class TestConfigurationUpgrade113 : public UpgradeTestCase
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void ladders_data();
    void ladders();
    void step113();
    // Has one data row per rebuilt table, so a wrong key is reported under the name of its table.
    void step113Constraints_data();
    void step113Constraints();
    void step113NullMachineSettingsFails();
    void step114();
    void step114WithoutConfigurations();
    void step114KeepsPricesWhenConfigurationUnreadable();
    void step115();
    void step115WithoutPriceTable();
    void step116();
    void step116WithoutConfigurations();
    void failureLeavesFileAsItWas_data();
    void failureLeavesFileAsItWas();

private:
    // A copy of the base file stamped with the version, with the statements run on it.
    QString base(int version, QStringList const &extra = {});
    // The base file after step 1.13 ran on it from version 0, written once; read only.
    QString afterStep113();
    // A copy of the base file after steps 1.13 to 1.16 ran on it, stamped with the version.
    QString complete(int version);
    // Runs steps 1.13 to 1.16 (from the first given) with the version, as the driver does, foreign keys off;
    // what the steps did is kept also when one fails.
    static bool runSteps(QString const &path, int version, int first = 0, int last = 3);

    // Holds the template files and removes them when the test object is destroyed.
    std::unique_ptr<QTemporaryDir> m_templates;
    // The old schema without a version row; tests work on copies of it.
    QString m_base;
    // The base file after all four steps, still without a version row, because complete() adds one
    // to each copy.
    QString m_complete;
    // Stays empty until afterStep113() has built the file successfully, and so also serves as the
    // mark that it exists.
    QString m_afterStep113;
};

void TestConfigurationUpgrade113::initTestCase()
{
    LogNode::instance();
    m_templates = std::make_unique<QTemporaryDir>();
    QVERIFY(m_templates->isValid());
    m_base = m_templates->filePath(QStringLiteral("base.sqlite"));
    QString error;
    QVERIFY2(baseconfigurationgroup::write(
                 m_base, baseconfigurationgroup::NoVersion, baseconfigurationgroup::catalogue(), &error),
        qPrintable(error));
    m_complete = m_templates->filePath(QStringLiteral("complete.sqlite"));
    QVERIFY(QFile::copy(m_base, m_complete));
    // The other tests build on this file, and a failure in initTestCase() makes Qt Test skip them
    // all.
    QVERIFY(runSteps(m_complete, 0));
}

void TestConfigurationUpgrade113::init() { setUpFunction(); }

void TestConfigurationUpgrade113::cleanup() { tearDownFunction(); }

QString TestConfigurationUpgrade113::base(int version, QStringList const &extra)
{
    // The version row is put in front of the extra statements, so these run on a file that is
    // already stamped.
    QStringList statements = extra;
    if (version != baseconfigurationgroup::NoVersion)
        statements.prepend(versionRow(version));
    return copy(m_base, QStringLiteral("base%1").arg(version), statements);
}

QString TestConfigurationUpgrade113::afterStep113()
{
    // Built at the first call and then shared by step113() and each row of step113Constraints(),
    // which saves running the step some forty times. The callers must therefore not write to it.
    if (m_afterStep113.isEmpty()) {
        QString const path = m_templates->filePath(QStringLiteral("after113.sqlite"));
        // The path is stored after both the copy and the step have succeeded. If the step fails,
        // the member stays empty, and since QFile::copy does not overwrite, later calls return an
        // empty path too. Callers check for that.
        if (QFile::copy(m_base, path) && runSteps(path, 0, 0, 0))
            m_afterStep113 = path;
    }
    return m_afterStep113;
}

QString TestConfigurationUpgrade113::complete(int version)
{
    // A user's own grant of action 139, which the renewed access rows replace.
    return copy(m_complete, QStringLiteral("complete%1").arg(version),
        { versionRow(version),
            QStringLiteral("INSERT INTO User_Access (users, action, id_configuration) VALUES ('9', 139, 3)") });
}

bool TestConfigurationUpgrade113::runSteps(QString const &path, int version, int first, int last)
{
    TestDatabase raw(path);
    // This has to come before the transaction: SQLite ignores a change of foreign_keys inside one.
    // With the keys on, dropping a table during a rebuild could delete or alter the rows that
    // refer to it.
    if (!raw.run({ QStringLiteral("PRAGMA foreign_keys = OFF") }))
        return false;
    // One transaction as at an opening, kept also after a failure so that the tests see where the step stopped.
    if (!raw.db().transaction())
        return false;
    ZtSqlQuery query = raw.query("upgrade test");
    bool done = true;
    // Both bounds are included and the first failure ends the loop. For example, first 0 and last
    // 1 run steps 1.13 and 1.14, while 3 and 3 run step 1.16 alone. Each step receives the same
    // version and picks its own starting point from it.
    for (int i = first; done && i <= last; ++i)
        done = stepsOf113to116().at(i)(query, version);
    // Releases the last statement, since one that is still active can make SQLite refuse the
    // commit.
    query.finish();
    // The commit stands on the left on purpose: with the operands swapped, a failed step would
    // skip it and its partial work would be lost to the tests.
    return raw.db().commit() && done;
}

void TestConfigurationUpgrade113::ladders_data()
{
    // A file that already holds every change of the steps, stamped with a version: the step starts at the change
    // the version selects and fails at the first one that finds itself made ("duplicate column", "already
    // exists"), or has nothing to do. A drop of a column already gone rebuilds the table unchanged; it, the token
    // rows and the access rows show by the journal and the rows they write that they ran.
    QTest::addColumn<int>("step");
    // The version written into the file and also passed to the step.
    QTest::addColumn<int>("version");
    // Part of the expected SQL error; empty where the step has to succeed.
    QTest::addColumn<QString>("failsAt");
    // The number of rows the step adds to Modifications before it ends or fails.
    QTest::addColumn<int>("journalAdded");
    QTest::addColumn<bool>("tokensRewritten");
    QTest::addColumn<bool>("accessChanged");

    auto row = [](char const *tag, int step, int version, char const *failsAt, int journal = 0, bool tokens = false,
                   bool access = false) {
        // The defaults stand for the common case, a step that fails at once and leaves no trace;
        // rows with further arguments are those where something ran before the failure.
        QTest::newRow(tag) << step << version << QString::fromLatin1(failsAt) << journal << tokens << access;
    };
    row("1.13 none", 0, -1, "duplicate column name: backlight");
    row("1.13 0", 0, 0, "duplicate column name: backlight");
    row("1.13 11310", 0, 11310, "duplicate column name: backlight");
    row("1.13 11311", 0, 11311, "duplicate column name: weather_enabled");
    row("1.13 11312", 0, 11312, "duplicate column name: id_configuration");
    row("1.13 11313", 0, 11313, "duplicate column name: has_q6100horeca");
    row("1.13 11314", 0, 11314, "duplicate column name: id_machine_settings");
    row("1.13 11316", 0, 11316, "duplicate column name: display_index");
    row("1.13 11317", 0, 11317, "duplicate column name: display_index");
    row("1.13 11318", 0, 11318, "table Typed_Strings already exists");
    row("1.13 11319", 0, 11319, "duplicate column name: action");
    row("1.13 11320", 0, 11320, "duplicate column name: action");
    // The version the 1.13 ladder ends at, so nothing is left to do and the step succeeds although
    // the changes are already in the file. 11413, 11513 and 11613 play the same part for the other
    // steps.
    row("1.13 11321", 0, 11321, "");
    row("1.14 11400", 1, 11400, "table 'Payment_Settings' already exists");
    row("1.14 11401", 1, 11401, "table 'Payment_Cash_Settings' already exists");
    row("1.14 11402", 1, 11402, "duplicate column name: maximumChange");
    // Two things happen before the failure: the column drop from 11403 to 11404 writes its journal
    // row, and the access rows are extended. Starting one version later, at 11404, the same error
    // comes without either trace.
    row("1.14 11403", 1, 11403, "table 'Configuration_link_Beverage_link_Recipe' already exists", 1, false, true);
    row("1.14 11404", 1, 11404, "table 'Configuration_link_Beverage_link_Recipe' already exists");
    // This error differs from its neighbours because the finished file no longer has a Price
    // table: step 1.15 removed it after moving the prices.
    row("1.14 11405", 1, 11405, "no such table: Price");
    // The drop of the erogation_time column is repeated and journalled, then the next addition
    // fails. From 11411 on that drop is behind the starting point, so no journal row is added.
    row("1.14 11406", 1, 11406, "duplicate column name: default_language_Technical_UI", 1);
    row("1.14 11410", 1, 11410, "duplicate column name: default_language_Technical_UI", 1);
    row("1.14 11411", 1, 11411, "duplicate column name: default_language_Technical_UI");
    row("1.14 11412", 1, 11412, "duplicate column name: user_access_management_enabled");
    row("1.14 11413", 1, 11413, "");
    row("1.15 11500", 2, 11500, "table 'Beverage_Price' already exists");
    row("1.15 11501", 2, 11501, "duplicate column name: gui_package");
    row("1.15 11502", 2, 11502, "duplicate column name: cashlessPrivate");
    row("1.15 11503", 2, 11503, "table 'Global_Price' already exists");
    row("1.15 11504", 2, 11504, "duplicate column name: validatorEnabled");
    // The token rows are written again before the step reaches the column that already exists. At
    // 11511 they are no longer due, and the same error comes without them.
    row("1.15 11505", 2, 11505, "duplicate column name: ProtocolSelection", 0, true);
    row("1.15 11510", 2, 11510, "duplicate column name: ProtocolSelection", 0, true);
    row("1.15 11511", 2, 11511, "duplicate column name: ProtocolSelection");
    row("1.15 11512", 2, 11512, "duplicate column name: ProtocolSelection");
    row("1.15 11513", 2, 11513, "");
    row("1.16 11599", 3, 11599, "duplicate column name: id_product");
    row("1.16 11600", 3, 11600, "duplicate column name: billRevalueOnly");
    // Dropping supply_voltage again raises no error, but it writes its journal row before the step
    // fails at pregrinding.
    row("1.16 11601", 3, 11601, "duplicate column name: pregrinding", 1);
    row("1.16 11602", 3, 11602, "duplicate column name: pregrinding");
    row("1.16 11603", 3, 11603, "table 'Stats_Audit_Settings' already exists");
    row("1.16 11604", 3, 11604, "duplicate column name: is_horizontal");
    // The three rows from here separate two traces: at 11605 the tokens are rewritten and a
    // journal row is added, at 11606 the journal row remains, and at 11607 neither is left.
    row("1.16 11605", 3, 11605, "duplicate column name: cpu_fan_manage", 1, true);
    row("1.16 11606", 3, 11606, "duplicate column name: cpu_fan_manage", 1);
    row("1.16 11607", 3, 11607, "duplicate column name: cpu_fan_manage");
    row("1.16 11610", 3, 11610, "duplicate column name: cpu_fan_manage");
    // Nothing here can collide with an existing column or table, so the step succeeds. The renewed
    // access rows are the sole sign that it did something.
    row("1.16 11611", 3, 11611, "", 0, false, true);
    row("1.16 11612", 3, 11612, "", 0, false, true);
    row("1.16 11613", 3, 11613, "");
}

void TestConfigurationUpgrade113::ladders()
{
    QFETCH(int, step);
    QFETCH(int, version);
    QFETCH(QString, failsAt);
    QFETCH(int, journalAdded);
    QFETCH(bool, tokensRewritten);
    QFETCH(bool, accessChanged);
    QString const path = complete(version);
    QVERIFY(!path.isEmpty());
    // One row with three parts: the highest token id, which moves when the token rows are written
    // anew; the access rows as total and number held by user 9; and the journal's length. The
    // slash keeps the second part free of the bar on which the row is split.
    QString const state = QStringLiteral(
        "SELECT (SELECT max(id_payment_cash_settings) FROM Payment_Cash_Settings), "
        "(SELECT count(*) || '/' || sum(users = '9') FROM User_Access), (SELECT count(*) FROM Modifications)");
    QStringList const before = rows(path, state).value(0).split(QLatin1Char('|'));

    // Created after the file is prepared, so that errors logged earlier are not taken for errors
    // of the step.
    LogCatcher log;
    // The same number as first and last runs this one step. What it wrote before a failure is
    // committed, which is why the state can be read afterwards.
    bool const done = runSteps(path, version, step, step);
    QStringList const after = rows(path, state).value(0).split(QLatin1Char('|'));
    if (failsAt.isEmpty()) {
        QVERIFY(done);
        QCOMPARE(log.count(QStringLiteral("SQL Query error"), LogLevel::Error), 0);
    } else {
        // A false result is not enough: the log must name the expected change, which proves that
        // the step began at the right rung of the ladder.
        QVERIFY(!done);
        QVERIFY2(log.contains(failsAt, LogLevel::Error), qPrintable(log.messages().join(QLatin1Char('\n'))));
    }
    // The question is whether the ids moved, not by how much; the expected flag says whether they
    // should have.
    QCOMPARE(after.at(0) != before.at(0), tokensRewritten);
    QCOMPARE(after.at(1) != before.at(1), accessChanged);
    QCOMPARE(after.at(2).toInt() - before.at(2).toInt(), journalAdded);
}

void TestConfigurationUpgrade113::step113()
{
    QString const path = afterStep113();
    QVERIFY(!path.isEmpty());

    // Settings now name their configuration. Before the step it was the other way round:
    // Configuration held the ids of its settings, in the columns found missing further down.
    QCOMPARE(rows(path, "SELECT id_machine_settings, backlight, id_configuration FROM Machine_Settings"),
        (QStringList { "31|100|3", "32|100|8" }));
    QCOMPARE(rows(path, "SELECT id_settings, weather_enabled, id_configuration FROM General_Settings"),
        (QStringList { "11|1|3", "12|1|8" }));
    // The new columns stay NULL for existing machines, unlike backlight and weather_enabled above,
    // which are filled with 100 and 1.
    QCOMPARE(rows(path,
                 "SELECT id_physical_machine, id_configuration, has_q6100horeca, k_espresso_cal_factor "
                 "FROM Physical_Machine"),
        (QStringList { "21|3|NULL|NULL", "22|8|NULL|NULL" }));
    // The three id columns are gone, and the next check shows that label and description survived
    // the rebuild.
    QCOMPARE(rows(path, "SELECT name FROM pragma_table_info('Configuration')"),
        (QStringList { "id_configuration", "label", "description" }));
    QCOMPARE(rows(path, "SELECT * FROM Configuration"), (QStringList { "3|First|one", "8|Second|two" }));
    // The same reversal one level down: the espresso, energy-saving and cleaning settings each
    // name their machine settings, 31 for the first configuration and 32 for the second.
    QCOMPARE(rows(path, "SELECT id_espresso_settings, id_machine_settings FROM Espresso_Settings"),
        (QStringList { "41|31", "42|32" }));
    QCOMPARE(rows(path, "SELECT id_energy_saving_settings, id_machine_settings FROM Energy_Saving_Settings"),
        (QStringList { "51|31", "52|32" }));
    QCOMPARE(rows(path, "SELECT id_cleaning_settings, id_machine_settings FROM Cleaning_Settings"),
        (QStringList { "61|31", "62|32" }));
    QVERIFY(!rows(path, "SELECT name FROM pragma_table_info('Machine_Settings')").contains("id_lights_settings"));
    // Values that have nothing to do with the dropped columns must come through the rebuild
    // unchanged and stay with their own row.
    QCOMPARE(rows(path, "SELECT supply_voltage, boiler_temperature FROM Machine_Settings"),
        (QStringList { "230|95", "110|92" }));

    // The constraints of the rebuilt tables, as the outside judge reads them.
    auto foreignKeys = [&path](QString const &table) {
        // SQLite numbers the foreign keys starting from the one declared last, so descending ids
        // give the order of declaration.
        return rows(path,
            QStringLiteral("SELECT \"from\", \"table\", \"to\", on_delete FROM pragma_foreign_key_list('%1') "
                           "ORDER BY id DESC")
                .arg(table));
    };
    QCOMPARE(
        foreignKeys("Machine_Settings"), QStringList { "id_configuration|Configuration|id_configuration|CASCADE" });
    QCOMPARE(foreignKeys("Beverage"), QStringList { "id_recipe|Recipe|id_recipe|SET NULL" });
    QCOMPARE(foreignKeys("Preparation_Step_Adjustment"),
        (QStringList { "id_customization_adjustment|Customization_Adjustment|id_customization_adjustment|CASCADE",
            "id_preparation|Preparation_Step|id_preparation|SET NULL" }));
    QCOMPARE(foreignKeys("Configuration_link_Beverage"),
        (QStringList {
            "id_configuration|Configuration|id_configuration|CASCADE", "id_beverage|Beverage|id_beverage|CASCADE" }));
    // The pk value is a column's position within the primary key, counted from 1, and 0 for
    // columns outside it. Sorting by it therefore also proves the order of the two key columns.
    QCOMPARE(rows(path, "SELECT name FROM pragma_table_info('Configuration_link_Beverage') WHERE pk > 0 ORDER BY pk"),
        (QStringList { "id_configuration", "id_beverage" }));
    QCOMPARE(foreignKeys("Energy_Saving_State"),
        QStringList { "id_energy_saving_settings|Energy_Saving_Settings|id_energy_saving_settings|CASCADE" });
    // The two empty lists: the second rebuild leaves the recipe links without keys.
    QCOMPARE(foreignKeys("Customization"), QStringList());
    QCOMPARE(foreignKeys("Recipe_link_Preparation"), QStringList());
    QCOMPARE(rows(path, "SELECT count(*) FROM pragma_table_info('Recipe_link_Preparation') WHERE pk > 0"),
        QStringList { "0" });

    // The texts and their translations, byte for byte, in the order of the languages' values.
    QCOMPARE(rows(path, "SELECT count(*) FROM Typed_Strings"), QStringList { "32" });
    QCOMPARE(rows(path, "SELECT count(*) FROM Typed_Strings_Translations"), QStringList { "140" });
    // Comparing the hex form catches a wrong text encoding, which a comparison of decoded strings
    // might hide. The four samples reach from id 3 to the last one, 32, and cover three of the
    // string types.
    QCOMPARE(rows(path,
                 "SELECT id_typed_strings, string_type, hex(typed_strings) FROM Typed_Strings WHERE "
                 "id_typed_strings IN (3, 14, 20, 32)"),
        (QStringList { "3|0|" + hex("Friskbrygget med mælk"), "14|0|" + hex("Chokolade"),
            "20|2|" + hex("Wiener Melange Friskbrygget"), "32|4|" + hex("Chocolate") }));
    QCOMPARE(rows(path,
                 "SELECT language_id, hex(typed_strings_translation) FROM Typed_Strings_Translations WHERE "
                 "id_typed_strings = 14 ORDER BY rowid"),
        (QStringList { "25|" + hex("巧克力"), "29|" + hex("Chokolade"), "31|" + hex("Chocolate"),
            "37|" + hex("Chocolat"), "42|" + hex("Schokolade"), "58|" + hex("Cioccolata"),
            "111|" + hex("Chocolate") }));
    QCOMPARE(rows(path,
                 "SELECT language_id, typed_strings_translation FROM Typed_Strings_Translations WHERE "
                 "id_typed_strings = 1 ORDER BY rowid"),
        (QStringList { "29|Friskbrygget", "31|Zodezarev", "42|Frisch gebrühter Kaffee", "58|Caffè Fresh-Brew" }));
    // Texts do not all have the same set of languages: number 14 has seven translations, number 1
    // has four and this one five.
    QCOMPARE(
        rows(path, "SELECT language_id FROM Typed_Strings_Translations WHERE id_typed_strings = 30 ORDER BY rowid"),
        (QStringList { "25", "31", "37", "58", "111" }));

    // The favourites emptied and reworked, with the journal's two rows.
    QCOMPARE(rows(path, "SELECT count(*) FROM Technical_Menu_Favorite"), QStringList { "0" });
    QCOMPARE(rows(path, "SELECT name FROM pragma_table_info('Technical_Menu_Favorite')"),
        (QStringList { "id_user", "id_configuration", "action" }));
    // The complete journal is compared, including its order. Dropped columns get a row each,
    // whereas several additions, backlight among them, leave none.
    QCOMPARE(rows(path, "SELECT * FROM Modifications"),
        (QStringList { "11312|11313|Drop,Column,Configuration,id_settings",
            "11312|11313|Drop,Column,Configuration,id_physical_machine",
            "11312|11313|Drop,Column,Configuration,id_machine_settings",
            "11314|11315|Drop,Column,Machine_Settings,id_espresso_settings",
            "11314|11315|Drop,Column,Machine_Settings,id_energy_saving_settings",
            "11314|11315|Drop,Column,Machine_Settings,id_cleaning_settings",
            "11314|11315|Drop,Column,Machine_Settings,id_lights_settings",
            "11320|11321|Add,Column,Technical_Menu_Favorite,action",
            "11320|11321|Drop,Column,Technical_Menu_Favorite,hierarchy" }));
}

void TestConfigurationUpgrade113::step113Constraints_data()
{
    // The keys each rebuilt table ends with: its primary-key columns and its foreign keys as "column>table.column
    // action", in the order declared.
    QTest::addColumn<QString>("table");
    // Column names joined by commas in key order; empty for a table without a primary key.
    QTest::addColumn<QString>("primaryKey");
    QTest::addColumn<QStringList>("foreignKeys");

    // Must match the text that step113Constraints() builds in SQL, character for character:
    // column, ">", target table, ".", target column, a space and the delete action.
    QString const toConfiguration = QStringLiteral("id_configuration>Configuration.id_configuration CASCADE");
    QString const toAdjustment
        = QStringLiteral("id_customization_adjustment>Customization_Adjustment.id_customization_adjustment CASCADE");
    QString const toPreparation = QStringLiteral("id_preparation>Preparation_Step.id_preparation CASCADE");
    QString const toIngredient = QStringLiteral("id_ingredient>Ingredient.id_ingredient CASCADE");
    QString const toPhysicalMachine
        = QStringLiteral("id_physical_machine>Physical_Machine.id_physical_machine CASCADE");
    QString const toSettings = QStringLiteral("id_settings>General_Settings.id_settings CASCADE");
    QString const toMachineSettings
        = QStringLiteral("id_machine_settings>Machine_Settings.id_machine_settings CASCADE");
    QString const toCleaning = QStringLiteral("id_cleaning_settings>Cleaning_Settings.id_cleaning_settings CASCADE");
    auto row = [](QString const &table, QString const &key, QStringList const &keys) {
        QTest::newRow(qPrintable(table)) << table << key << keys;
    };
    // Of these four tables General_Settings alone has a primary key; the others are expected with
    // an empty one.
    for (char const *table : { "General_Settings", "User_Access", "Users_Settings", "Technical_Menu_Favorite" })
        row(table, table == QLatin1String("General_Settings") ? "id_settings" : "", { toConfiguration });
    row("Machine_Settings", "id_machine_settings", { toConfiguration });
    row("Physical_Machine", "id_physical_machine", { toConfiguration });
    row("Recipe_link_Preparation", "", {});
    row("Beverage", "id_beverage", { "id_recipe>Recipe.id_recipe SET NULL" });
    row("Customization_Adjustment", "id_customization_adjustment",
        { "id_customization>Customization.id_customization CASCADE" });
    for (char const *table : { "Powder_Dosage_Adjustment", "Water_Dosage_Adjustment", "Total_Quantity_Adjustment" })
        row(table, "", { toAdjustment });
    // The two keys act differently: deleting the adjustment deletes the row, deleting the
    // preparation step merely clears the reference.
    row("Preparation_Step_Adjustment", "", { toAdjustment, "id_preparation>Preparation_Step.id_preparation SET NULL" });
    row("Customization_link_Recipe", "id_recipe,id_customization",
        { "id_recipe>Recipe.id_recipe CASCADE", "id_customization>Customization.id_customization CASCADE" });
    row("Customization", "id_customization", {});
    for (char const *table : { "Dry_Sugar_Preparation_Step", "Espresso_Preparation_Step", "Only_Water_Preparation_Step",
             "Instant_Preparation_Step" })
        row(table, "", { toPreparation });
    for (char const *table : { "Dry_Sugar_Ingredient", "Instant_Ingredient", "Espresso_Ingredient" })
        row(table, "", { toIngredient });
    row("Canister", "id_canister", { toPhysicalMachine });
    row("Pump", "id_pump", { toPhysicalMachine });
    // The order of the two names matters, since the key is read back sorted by position.
    row("Configuration_link_Beverage", "id_configuration,id_beverage",
        { toConfiguration, "id_beverage>Beverage.id_beverage CASCADE" });
    row("Feed", "id_feed", { toSettings });
    row("Operator_Info", "id_operator_info", { toSettings });
    row("ScreenSaver", "id_ScreenSaver", { toSettings });
    row("Espresso_Settings", "id_espresso_settings", { toMachineSettings });
    row("Energy_Saving_Settings", "id_energy_saving_settings", { toMachineSettings });
    row("Cleaning_Settings", "id_cleaning_settings", { toMachineSettings });
    row("Lights", "id_lights_settings", { toMachineSettings });
    row("Warning_Cleaning", "id_warning", { toCleaning });
    row("Time_Cleaning", "id_time_cleaning", { toCleaning });
    row("Energy_Saving_State", "",
        { "id_energy_saving_settings>Energy_Saving_Settings.id_energy_saving_settings CASCADE" });
}

void TestConfigurationUpgrade113::step113Constraints()
{
    QFETCH(QString, table);
    QFETCH(QString, primaryKey);
    QFETCH(QStringList, foreignKeys);
    QString const path = afterStep113();
    QVERIFY(!path.isEmpty());
    // The inner query sorts, and group_concat joins the names in that order. Without a key column
    // it yields NULL, which rows() returns as the text "NULL"; hence the replacement for an empty
    // expectation.
    QCOMPARE(rows(path,
                 QStringLiteral("SELECT group_concat(name) FROM (SELECT name FROM pragma_table_info('%1') WHERE pk > 0 "
                                "ORDER BY pk)")
                     .arg(table)),
        QStringList { primaryKey.isEmpty() ? QStringLiteral("NULL") : primaryKey });
    // Builds one text per foreign key in the notation of the data rows. A table without keys
    // yields an empty list.
    QCOMPARE(rows(path,
                 QStringLiteral("SELECT \"from\" || '>' || \"table\" || '.' || \"to\" || ' ' || on_delete FROM "
                                "pragma_foreign_key_list('%1') ORDER BY id DESC")
                     .arg(table)),
        foreignKeys);
}

void TestConfigurationUpgrade113::step113NullMachineSettingsFails()
{
    // A file whose machine settings were written without NOT NULL, with a NULL tank.
    QString const path = base(11314,
        { QStringLiteral("ALTER TABLE Machine_Settings RENAME TO Machine_Settings_written"),
            QStringLiteral("CREATE TABLE Machine_Settings AS SELECT * FROM Machine_Settings_written"),
            QStringLiteral("DROP TABLE Machine_Settings_written"),
            QStringLiteral("UPDATE Machine_Settings SET tank = NULL WHERE id_machine_settings = 32") });
    // Taken after the preparing statements, so the comparison at the end covers just what the step
    // did.
    QStringList const before = sqliteCli(path, QStringLiteral(".dump"));
    LogCatcher log;
    {
        // The block closes this connection before the file is dumped again from outside.
        TestDatabase raw(path);
        // The step is called directly here, because runSteps() would commit the partial work while
        // this test needs the rollback.
        QVERIFY(raw.run({ QStringLiteral("PRAGMA foreign_keys = OFF") }));
        QVERIFY(raw.db().transaction());
        ZtSqlQuery query = raw.query("upgrade test");
        QVERIFY(!ConfigurationUpgrader::upgradeDatabaseTo113(query, 11314));
        QVERIFY(raw.db().rollback());
    }
    // CREATE TABLE AS copies rows but no constraints, so the NULL could be stored in the old
    // table. The rebuilt table demands a value, and copying row 32 into it fails.
    QVERIFY(log.contains(QStringLiteral("NOT NULL constraint failed: Machine_Settings.tank"), LogLevel::Error));
    QCOMPARE(sqliteCli(path, QStringLiteral(".dump")), before);
}

void TestConfigurationUpgrade113::step114()
{
    QString const path = base(0);
    QVERIFY(runSteps(path, 0, 0, 1));

    // One row for each configuration, 3 and 8, with the same starting values.
    QCOMPARE(rows(path, "SELECT * FROM Payment_Settings"),
        (QStringList { "1|3|0|2|7|0|0|€|2000|0|30|5|2000|1|1|1", "2|8|0|2|7|0|0|€|2000|0|30|5|2000|1|1|1" }));
    // The three bytes are the euro sign in UTF-8, which shows that it was stored as one character
    // and not encoded twice.
    QCOMPARE(rows(path, "SELECT hex(currency) FROM Payment_Settings LIMIT 1"), QStringList { "E282AC" });
    // Step 1.14 creates the table and leaves it empty; the coins come with step 1.15.
    QCOMPARE(rows(path, "SELECT count(*) FROM Payment_Cash_Settings"), QStringList { "0" });
    QVERIFY(!rows(path, "SELECT name FROM pragma_table_info('Preparation_Step')").contains("logical_id"));
    // Every action-30 holder gains the ten drink-settings pages in its configuration.
    QStringList expected { "1;2|30|3", "3|30|8", "1|139|3", "1|12|8" };
    // The user list is copied as it stands: "1;2|30|3" leads to "1;2|97|3" and so on up to
    // "1;2|106|3". All ten rows for configuration 3 come before those for configuration 8, because
    // the query sorts by rowid.
    for (int action = 97; action <= 106; ++action)
        expected.append(QStringLiteral("1;2|%1|3").arg(action));
    for (int action = 97; action <= 106; ++action)
        expected.append(QStringLiteral("3|%1|8").arg(action));
    QCOMPARE(rows(path, "SELECT users, action, id_configuration FROM User_Access ORDER BY rowid"), expected);
    // Recipe links per configuration for the beverage with a recipe; the recipe column dropped, its foreign key too.
    QCOMPARE(rows(path, "SELECT * FROM Configuration_link_Beverage_link_Recipe"), (QStringList { "3|42|5", "8|42|5" }));
    QCOMPARE(rows(path, "SELECT * FROM pragma_foreign_key_list('Beverage')"), QStringList());
    // The three beverages survive the rebuild, and the old video text is still there in one
    // column. Beverages 57 and 60 keep their rows although neither has a recipe link.
    QCOMPARE(rows(path, "SELECT id_beverage, name, videos_playlist FROM Beverage"),
        (QStringList { "42|Espresso|a.mp4;b.mp4", "57|Water|NULL", "60|Tea|NULL" }));
    // Prices per configuration with new ids, none left at -1.
    QCOMPARE(rows(path, "SELECT * FROM Price ORDER BY id_price"),
        (QStringList { "3|42|120|130|140|3", "4|57|150|160|170|3", "5|42|120|130|140|8", "6|57|150|160|170|8" }));
    QCOMPARE(rows(path, "SELECT name FROM pragma_table_info('Configuration_link_Beverage')"),
        (QStringList { "id_configuration", "id_beverage", "order_beverage" }));
    // The order numbers of the links are kept while the table loses its erogation_time column.
    QCOMPARE(rows(path, "SELECT * FROM Configuration_link_Beverage ORDER BY id_configuration, id_beverage"),
        (QStringList { "3|42|1", "3|57|2", "8|42|1" }));
    QCOMPARE(rows(path,
                 "SELECT id_settings, default_language_Technical_UI, user_access_management_enabled FROM "
                 "General_Settings"),
        (QStringList { "11|58|1", "12|31|1" }));
    // The rows of step 1.13 end at new version 11321, so this condition leaves the entries of step
    // 1.14.
    QCOMPARE(rows(path, "SELECT * FROM Modifications WHERE new_version > 11321"),
        (QStringList { "11400|11401|Add,Table,Payment_Settings", "11401|11402|Add,Table,Payment_Cash_Settings",
            "11402|11403|Add,Column,Payment_Settings,maximumChange",
            "11402|11403|Add,Column,Payment_Settings,coinTubeLevelA",
            "11402|11403|Add,Column,Payment_Settings,coinTubeLevelB",
            "11402|11403|Add,Column,Payment_Settings,coinTubeLevelC",
            "11403|11404|Drop,Column,Preparation_Step,logical_id",
            "11404|11405|Add,Table,Configuration_link_Beverage_link_Recipe",
            "11404|11405|Drop,Column,Beverage,id_recipe", "15611|15612|Add,Column,Price,id_configuration",
            "11410|11411|Drop,Column,Configuration_link_Beverage,erogation_time",
            "11411|11412|Add,Column,General_Settings,default_language_Technical_UI",
            "11412|11413|Add,Column,General_Settings,user_access_management_enabled" }));
    // Beverage 60's recipe 0 named no recipe: with the column its foreign key is gone too.
    QCOMPARE(
        runOnFile(path, { QStringLiteral("PRAGMA foreign_keys = ON") }, QStringLiteral("PRAGMA foreign_key_check")),
        QStringList());
}

void TestConfigurationUpgrade113::step114WithoutConfigurations()
{
    // Nobody holds action 30 and there is no configuration: no payment settings, links, prices or access rows.
    QString const path = base(11320,
        { QStringLiteral("DELETE FROM Configuration"), QStringLiteral("DELETE FROM User_Access WHERE action = 30") });
    // At 11320 step 1.13 has one change left to make, then step 1.14 runs from its beginning.
    QVERIFY(runSteps(path, 11320, 0, 1));
    QCOMPARE(rows(path, "SELECT count(*) FROM Payment_Settings"), QStringList { "0" });
    QCOMPARE(rows(path, "SELECT count(*) FROM Configuration_link_Beverage_link_Recipe"), QStringList { "0" });
    // Prices are copied once per configuration and the originals removed, so with no configuration
    // none remain.
    QCOMPARE(rows(path, "SELECT count(*) FROM Price"), QStringList { "0" });
    // The base file has four access rows, two of them for action 30. Those were deleted above, and
    // no new rows come without a holder to copy from.
    QCOMPARE(rows(path, "SELECT count(*) FROM User_Access"), QStringList { "2" });
}

void TestConfigurationUpgrade113::step114KeepsPricesWhenConfigurationUnreadable()
{
    // From 11405 with the configurations unreadable: the step ends at the prices instead of deleting them all.
    QString const path = base(11405, { QStringLiteral("ALTER TABLE Configuration RENAME TO Unreadable") });
    LogCatcher log;
    {
        TestDatabase raw(path);
        // Handled by hand instead of through runSteps(), so that the failed step can be rolled
        // back as at a real opening.
        QVERIFY(raw.run({ QStringLiteral("PRAGMA foreign_keys = OFF") }));
        QVERIFY(raw.db().transaction());
        ZtSqlQuery query = raw.query("upgrade test");
        QVERIFY(!ConfigurationUpgrader::upgradeDatabaseTo114(query, 11405));
        QVERIFY(raw.db().rollback());
    }
    QVERIFY(log.contains(QStringLiteral("no such table: Configuration"), LogLevel::Error));
    // Both old rows are back with their own ids and without a configuration column, so the
    // rollback undid the change to the table as well.
    QCOMPARE(rows(path, "SELECT * FROM Price"), (QStringList { "1|42|120|130|140", "2|57|150|160|170" }));

    // Sub-update 5 goes on without the configurations and links nothing.
    QString const links = base(11404, { QStringLiteral("ALTER TABLE Configuration RENAME TO Unreadable") });
    TestDatabase raw(links);
    // No transaction is opened this time: each statement takes effect on its own, so the work done
    // before the failure can be read on the same connection.
    QVERIFY(raw.run({ QStringLiteral("PRAGMA foreign_keys = OFF") }));
    ZtSqlQuery query = raw.query("upgrade test");
    // The call still returns false, because the prices that follow the recipe links cannot do
    // without the configurations.
    QVERIFY(!ConfigurationUpgrader::upgradeDatabaseTo114(query, 11404));
    QCOMPARE(
        raw.rows(QStringLiteral("SELECT count(*) FROM Configuration_link_Beverage_link_Recipe")), QStringList { "0" });
    // The dropped column proves that the step went past the links and did not stop at the first
    // unreadable query.
    QVERIFY(!raw.rows(QStringLiteral("SELECT name FROM pragma_table_info('Beverage')")).contains("id_recipe"));
}

void TestConfigurationUpgrade113::step115()
{
    QString const path = base(0);
    QVERIFY(runSteps(path, 0, 0, 2));
    // The standard-coin prices in the order read, one per configuration and beverage.
    QCOMPARE(rows(path, "SELECT * FROM Beverage_Price"),
        (QStringList { "1|3|42|120|0|1|0", "2|3|57|150|0|1|0", "3|8|42|120|0|1|0", "4|8|57|150|0|1|0" }));
    // Once its prices are in Beverage_Price, the old table has to be gone.
    QCOMPARE(rows(path, "SELECT count(*) FROM sqlite_master WHERE name = 'Price'"), QStringList { "0" });
    QCOMPARE(rows(path, "SELECT count(*) FROM Global_Price"), QStringList { "0" });
    QCOMPARE(rows(path, "SELECT DISTINCT gui_package FROM General_Settings"), QStringList { "DefaultGuiPackage" });
    // DISTINCT reduces the rows to one if both configurations got the same defaults; a second line
    // in the result would mean that they differ.
    QCOMPARE(rows(path,
                 "SELECT DISTINCT cashlessPrivate, cashlessSaleManagement, cashlessSale, cashlessRevalue, "
                 "cashlessFirstPriceListId, cashlessSecondDevice, validatorEnabled, ProtocolSelection FROM "
                 "Payment_Settings"),
        QStringList { "0|0|0|1|0|0|0|MDB" });
    QStringList tokens;
    // The token numbers restart at 1 for each configuration, which gives twelve rows from
    // "3|3|1|5|1|1|0|1" to "8|3|6|200|1|1|0|1". The fixed 3 in second place is the token type.
    for (int configuration : { 3, 8 }) {
        int id = 0;
        for (int value : { 5, 10, 20, 50, 100, 200 })
            tokens.append(QStringLiteral("%1|3|%2|%3|1|1|0|1").arg(configuration).arg(++id).arg(value));
    }
    QCOMPARE(rows(path,
                 "SELECT id_configuration, tokenType, tokenId, tokenValue, tokenAccepted, tokenReturned, "
                 "tokenLevel, tokenExactChange FROM Payment_Cash_Settings ORDER BY id_payment_cash_settings"),
        tokens);
    // Ties the literal 3 in the expected rows to the enumerator. A changed value would no longer
    // fit the rows already stored in files.
    QCOMPARE(int(Token::TokenTypeParallel), 3);
}

void TestConfigurationUpgrade113::step115WithoutPriceTable()
{
    QString const path = base(11413, { QStringLiteral("DROP TABLE Price") });
    LogCatcher log;
    // Without a transaction the statements made before the failure stay in effect and can be
    // inspected through this connection.
    TestDatabase raw(path);
    QVERIFY(raw.run({ QStringLiteral("PRAGMA foreign_keys = OFF") }));
    ZtSqlQuery query = raw.query("upgrade test");
    // Step 1.15 alone: the prices cannot be read, none is moved, and the drop of the missing table fails.
    QVERIFY(!ConfigurationUpgrader::upgradeDatabaseTo115(query, 11500));
    // Two separate messages are expected: reading the prices fails first as an error, then
    // dropping the table fails as a warning, and it is the drop that ends the step.
    QVERIFY(log.contains(QStringLiteral("Failed to load price"), LogLevel::Error));
    QVERIFY(log.contains(QStringLiteral("\tFailed to delete the 'Price' table!"), LogLevel::Warning));
    // The new table exists although the step failed, since it is created before the old prices are
    // read.
    QCOMPARE(raw.rows(QStringLiteral("SELECT count(*) FROM Beverage_Price")), QStringList { "0" });
    // Adding gui_package is the next change on the ladder. Its absence shows that the step stopped
    // at the failed drop.
    QCOMPARE(raw.rows(QStringLiteral("SELECT count(*) FROM pragma_table_info('General_Settings') WHERE name = "
                                     "'gui_package'")),
        QStringList { "0" });
}

void TestConfigurationUpgrade113::step116()
{
    // A user's own parallel coin and a coin of another type, before step 1.16 rewrites the parallel ones.
    QString const path = base(0);
    // Stops before step 1.16, because the two extra coins need the token table that the earlier
    // steps create and fill.
    QVERIFY(runSteps(path, 0, 0, 2));
    QVERIFY(runOnFile(path,
        { QStringLiteral("INSERT INTO Payment_Cash_Settings (id_configuration, tokenType, tokenId, tokenValue, "
                         "tokenAccepted, tokenReturned, tokenLevel, tokenExactChange) VALUES (3, 3, 7, 500, 1, 1, "
                         "0, 1), (3, 0, 1, 25, 1, 0, 4, 0)") })
                .isEmpty());
    // Starts listening after the earlier steps, so the message checked below belongs to step 1.16.
    LogCatcher log;
    QVERIFY(runSteps(path, 0, 3, 3));
    QVERIFY(log.contains(QStringLiteral("Tea Preparation Step"), LogLevel::Debug));

    // Existing ingredients belong to no product yet, which is stored as -1 rather than NULL.
    QCOMPARE(rows(path, "SELECT id_ingredient, id_product FROM Ingredient"), QStringList { "1|-1" });
    // The journal names this one change twice, and the test expects both rows, just as the test of
    // the whole chain counts two.
    QCOMPARE(rows(path, "SELECT * FROM Modifications WHERE modification LIKE '%Ingredient%'"),
        (QStringList {
            "11599|11600|Add,Column,Ingredient,id_product", "11599|11600|Add,Column,Ingredient,id_product" }));
    // One row per machine settings row, with equal values; the last column holds the id of those
    // settings, 31 and 32.
    QCOMPARE(rows(path, "SELECT * FROM Tea_Brewer_Settings"),
        (QStringList { "1|140|140|140|6|0|1|10|200|200|350|300|20|28|0|127|110|1|1|1|0|0|31",
            "2|140|140|140|6|0|1|10|200|200|350|300|20|28|0|127|110|1|1|1|0|0|32" }));
    QCOMPARE(rows(path, "SELECT count(*) FROM Tea_Brewer_Preparation_Step"), QStringList { "0" });
    QCOMPARE(
        rows(path, "SELECT \"from\", \"table\", \"to\" FROM pragma_foreign_key_list('Tea_Brewer_Preparation_Step')"),
        QStringList { "id_preparation|Preparation_Step|id_preparation" });
    QCOMPARE(
        rows(path, "SELECT DISTINCT billRevalueOnly, billEscrowPosition FROM Payment_Settings"), QStringList { "0|0" });
    QCOMPARE(rows(path, "SELECT DISTINCT pregrinding FROM Espresso_Settings"), QStringList { "0" });
    // One row per configuration, whose id is in the second column.
    QCOMPARE(rows(path, "SELECT * FROM Stats_Audit_Settings"), (QStringList { "1|3|0", "2|8|0" }));
    QCOMPARE(rows(path, "SELECT DISTINCT is_horizontal FROM Customization"), QStringList { "0" });
    QCOMPARE(rows(path, "SELECT id_machine_settings, cpu_fan_manage FROM Machine_Settings"),
        (QStringList { "31|1", "32|1" }));
    QVERIFY(!rows(path, "SELECT name FROM pragma_table_info('Machine_Settings')").contains("supply_voltage"));
    QVERIFY(!rows(path, "SELECT name FROM pragma_table_info('Canister')").contains("powder_type"));
    // The parallel coins rewritten in the new order (the user's own one deleted); the other coin kept.
    QStringList tokens { "3|0|1|25|1|0|4|0" };
    // The new order puts the large coins before the middle ones, so token 3 is now worth 200 where
    // step 1.15 had 20. The coin of type 0 comes first in the result, because it was stored before
    // the others were written again and so has the lowest id.
    for (int configuration : { 3, 8 }) {
        int id = 0;
        for (int value : { 5, 10, 200, 100, 50, 20 })
            tokens.append(QStringLiteral("%1|3|%2|%3|1|1|0|1").arg(configuration).arg(++id).arg(value));
    }
    QCOMPARE(rows(path,
                 "SELECT id_configuration, tokenType, tokenId, tokenValue, tokenAccepted, tokenReturned, "
                 "tokenLevel, tokenExactChange FROM Payment_Cash_Settings ORDER BY id_payment_cash_settings"),
        tokens);
    // Action 139 granted anew to users 1 and 2 in every configuration.
    QCOMPARE(rows(path, "SELECT users, id_configuration FROM User_Access WHERE action = 139 ORDER BY rowid"),
        (QStringList { "1;2|3", "1;2|8" }));
    QCOMPARE(
        runOnFile(path, { QStringLiteral("PRAGMA foreign_keys = ON") }, QStringLiteral("PRAGMA foreign_key_check")),
        QStringList());
}

void TestConfigurationUpgrade113::step116WithoutConfigurations()
{
    // Without configurations: no prices, audit settings, tokens or action-139 rows; the old ones are deleted.
    QString const path = base(0, { QStringLiteral("DELETE FROM Configuration") });
    // Version 0 and the default bounds take the file through all four steps.
    QVERIFY(runSteps(path, 0));
    QCOMPARE(rows(path, "SELECT count(*) FROM Beverage_Price"), QStringList { "0" });
    QCOMPARE(rows(path, "SELECT count(*) FROM Stats_Audit_Settings"), QStringList { "0" });
    QCOMPARE(rows(path, "SELECT count(*) FROM Payment_Cash_Settings"), QStringList { "0" });
    // The base file grants action 139 to user 1 in configuration 3. The renewal deletes that row
    // and has no configuration for which to write a new one.
    QCOMPARE(rows(path, "SELECT count(*) FROM User_Access WHERE action = 139"), QStringList { "0" });
    // These rows follow the machine settings, not the configurations, and the two machine settings
    // rows are still there.
    QCOMPARE(rows(path, "SELECT count(*) FROM Tea_Brewer_Settings"), QStringList { "2" });
}

void TestConfigurationUpgrade113::failureLeavesFileAsItWas_data()
{
    // Each file holds a change its version says is still to come, so that the step fails at that change.
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("version");
    // The statement that makes the change in advance; it has to match the change that follows the
    // version in the ladder.
    QTest::addColumn<QString>("made");
    QTest::addColumn<bool>("enciphered");

    // Adding this column is the first change for a file of version 0, so step 1.13 meets a
    // duplicate right at its start.
    QString const backlight = QStringLiteral("ALTER TABLE Machine_Settings ADD COLUMN backlight integer(10)");
    // The tables made in advance need no more than the right name: creating a table fails on the
    // name, whatever columns the existing one has.
    QString const paymentSettings = QStringLiteral("CREATE TABLE Payment_Settings (id_payment_settings INTEGER)");
    QString const globalPrice = QStringLiteral("CREATE TABLE Global_Price (id_price INTEGER)");
    QString const auditSettings = QStringLiteral("CREATE TABLE Stats_Audit_Settings (id INTEGER)");
    for (bool enciphered : { false, true }) {
        char const *kind = enciphered ? "enciphered" : "plain";
        QTest::addRow("1.13 %s", kind) << "1.13" << 0 << backlight << enciphered;
        QTest::addRow("1.14 %s", kind) << "1.14" << 11400 << paymentSettings << enciphered;
        // At 11503 the next change is the creation of Global_Price, and at 11603 below that of
        // Stats_Audit_Settings, so these two fail in the middle of their ladder and not at its
        // first rung.
        QTest::addRow("1.15 %s", kind) << "1.15" << 11503 << globalPrice << enciphered;
        QTest::addRow("1.16 %s", kind) << "1.16" << 11603 << auditSettings << enciphered;
    }
}

void TestConfigurationUpgrade113::failureLeavesFileAsItWas()
{
    QFETCH(QString, step);
    QFETCH(int, version);
    QFETCH(QString, made);
    QFETCH(bool, enciphered);
    // The change is made after the version row is written and without touching it, so the stamp
    // and the content of the file disagree.
    QString const path = base(version, { made });
    QVERIFY(!path.isEmpty());
    // Goes through the opening of the file instead of runSteps(), whose commit after a failure
    // would defeat the purpose of this test.
    openFailsLeavingFile(path, step, enciphered);
}

QTEST_GUILESS_MAIN(TestConfigurationUpgrade113)
#include "tst_configurationupgrade113.moc"
