/*
 * Builds SQLite configuration files as older releases left them, upgrades them and compares
 * tables, journal and log with expected texts. fixtureRows() supplies the rows; runSteps117To120()
 * drives the four upgrade steps directly, while open() and the helpers around it go through a
 * whole opening. initTestCase() upgrades one 1.16 file and keeps a copy, which the step117() to
 * step120() tests read through after120(). The other tests each build their own file, often at the
 * stored version just before the sub-update they look at. The expected texts rest on the fixture's
 * ids and starting values, so a change of a fixture row has to be followed through them.
 */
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
#include "Path.h"
#include "configurationupgrader/ConfigurationUpgrader.h"
#include "database/AbstractDatabase.h"
#include "database/DatabaseEnvironment.h"
#include "database/DatabaseSecrets.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

using Older = OlderConfigurationGroup;

// The ids also stand as plain 3 and 8 in the grants of fixtureRows(), in SQL texts and in most
// expected results, so changing these constants alone is not enough.
int const First = 3; // configurations whose ids are neither consecutive nor their positions
int const Second = 8;

QString n(int value) { return QString::number(value); }

// The rows of a file of releases 1.16 to 1.20 for the tables it holds: two configurations, beverages sharing
// video lists (one empty, one null, one with a double semicolon), beverages linked to one and two recipes and
// one without links, customisations of every value type, machine, cleaning and tea-brewer settings, grants.
QStringList fixtureRows(int release)
{
    // Table names the given release has. They let one list of rows serve stored versions from 1.16
    // to 1.20, although the steps between them add and drop tables.
    QStringList tables;
    for (auto const &table : Older::tables(release))
        tables.append(table.name);
    QStringList rows;
    // Values are pieces of SQL, so a text carries its own single quotes while a number doesn't. A
    // row for a table the release lacks is left out without a message: Playlist rows reach a file
    // of 11715 but not one of 1.16, where step 1.17 creates the table.
    auto row = [&](QString const &table, QMap<QString, QString> const &values) {
        if (tables.contains(table))
            rows.append(Older::insertRow(release, table, values));
    };
    row("Configuration", { { "id_configuration", n(First) }, { "label", "'first'" }, { "description", "'one'" } });
    row("Configuration", { { "id_configuration", n(Second) }, { "label", "'second'" }, { "description", "'two'" } });
    row("ConfigurationGroup_Infos", { { "label", "'group'" } });
    // Configuration 3 alone gets settings. Its 3 rows and 4 columns must turn up in the page that
    // step 1.20 writes, while configuration 8 shows the default grid. The weather addresses start
    // filled so that blanking them can be seen.
    row("General_Settings",
        { { "id_settings", "5" }, { "id_configuration", n(First) }, { "display_rows", "3" }, { "display_columns", "4" },
            { "url_fixed_1_weather", "'http://weather/1'" }, { "url_fixed_2_weather", "'http://weather/2'" } });
    row("ScreenSaver", { { "id_ScreenSaver", "1" }, { "id_settings", "5" }, { "id_playlist", "1" } });
    row("Operator_Info", { { "id_operator_info", "1" }, { "id_settings", "5" } });
    // Both starting values differ from the results: the fan flag goes from 0 to 1, and
    // instant_settings ends with 900, which shows that the 880 given here is not carried over.
    row("Machine_Settings",
        { { "id_machine_settings", "1" }, { "id_configuration", n(First) }, { "cpu_fan_manage", "0" },
            { "boiler_instant_temperature", "880" } });
    row("Machine_Settings", { { "id_machine_settings", "2" }, { "id_configuration", n(Second) }, { "cpu_fan_manage", "0" } });
    row("instant_settings", { { "id_machine_settings", "1" } });
    row("instant_settings", { { "id_machine_settings", "2" } });
    // The ids 4 and 9 differ from the machine settings ids 1 and 2, so a warning attached to the
    // wrong kind of id would show in the results of step119() and step120().
    row("Cleaning_Settings", { { "id_cleaning_settings", "4" }, { "id_machine_settings", "1" } });
    row("Cleaning_Settings", { { "id_cleaning_settings", "9" }, { "id_machine_settings", "2" } });
    // Enabled at first, so that the sub-update which disables warnings leaves a trace. Module 3
    // lies outside the modules the upgrade adds warnings for (0, 4, 6, 7, 8 and 9), which keeps
    // this row out of their counts.
    row("Warning_Cleaning",
        { { "id_warning", "1" }, { "id_cleaning_settings", "4" }, { "enable", "1" }, { "delta_time", "5" },
            { "delta_cup", "50" }, { "machine_block", "0" }, { "module_cleaning", "3" }, { "warning_message", "'old'" } });
    row("Stats_Audit_Settings", { { "stats_audit_settings_id", "1" }, { "id_configuration", n(First) } });
    row("Payment_Settings", { { "id_payment_settings", "1" }, { "id_configuration", n(First) } });
    // All three values change in step 1.18: the threshold goes from 50 to 80 and both flags from 1
    // to 0.
    row("Tea_Brewer_Settings",
        { { "tea_brewer_settings_id", "1" }, { "id_machine_settings", "1" }, { "current_threshold_opening_end", "50" },
            { "anti_splash_enable", "1" }, { "auto_adjust_enable", "1" } });
    // One machine with the sensor and one without cover both outcomes of the conversion in step
    // 1.20: has_cup_sensor 1 becomes cup_sensor 2, and 0 stays 0.
    row("Physical_Machine", { { "id_physical_machine", "4" }, { "id_configuration", n(First) }, { "has_cup_sensor", "1" } });
    row("Physical_Machine", { { "id_physical_machine", "6" }, { "id_configuration", n(Second) }, { "has_cup_sensor", "0" } });
    row("Canister", { { "id_canister", "1" }, { "id_physical_machine", "4" } });
    // One customisation for each value type from 0 to 5, with ids 1 to 6. step118() expects a
    // definite icon type for each of them.
    for (int type = 0; type < 6; ++type)
        row("Customization", { { "id_customization", n(type + 1) }, { "value_type", n(type) } });
    row("Preparation_Step", { { "id_preparation", "1" } });
    row("Only_Water_Preparation_Step", { { "id_preparation", "1" } });
    // The three recipes carry different pairs of jug and stop_feature (1 0, 0 1 and 1 1), so the
    // pair a beverage ends up with tells which recipe it was taken from.
    row("Recipe", { { "id_recipe", "21" }, { "jug", "1" }, { "stop_feature", "0" } });
    row("Recipe", { { "id_recipe", "22" }, { "jug", "0" }, { "stop_feature", "1" } });
    row("Recipe", { { "id_recipe", "23" }, { "jug", "1" }, { "stop_feature", "1" } });
    // Beverage 7 comes before beverage 3 and shares its video list, so playlists have to be made
    // per distinct list and not per beverage. Its custom picture equals its picture, which is the
    // case step 1.20 blanks.
    row("Beverage",
        { { "id_beverage", "7" }, { "name", "'Seven'" }, { "videos_playlist", "'a.mp4;b.mp4'" }, { "source", "'pic7'" },
            { "source_custom", "'pic7'" } });
    row("Beverage",
        { { "id_beverage", "3" }, { "name", "'Three'" }, { "videos_playlist", "'a.mp4;b.mp4'" }, { "source", "'Pic3'" },
            { "source_custom", "'pic3'" } });
    row("Beverage", { { "id_beverage", "42" }, { "name", "'Empty'" }, { "videos_playlist", "''" }, { "source", "'pic42'" } });
    // Name only: video list and pictures are null, and no link row below mentions it. It stands
    // for a beverage that the joins of the upgrade never meet.
    row("Beverage", { { "id_beverage", "57" }, { "name", "'Unlinked'" } });
    row("Beverage", { { "id_beverage", "60" }, { "name", "'Gap'" }, { "videos_playlist", "'x.mp4;;y.mp4'" } });
    // Each entry is configuration, beverage, order. The order numbers follow neither the ids nor
    // the order of insertion: configuration 3 must list 42, 7, 3 on its page, and configuration 8
    // must list 60, 3.
    for (auto const &link : QList<QList<int>> { { First, 7, 2 }, { First, 3, 3 }, { First, 42, 1 }, { Second, 60, 1 },
             { Second, 3, 2 } })
        row("Configuration_link_Beverage",
            { { "id_configuration", n(link[0]) }, { "id_beverage", n(link[1]) }, { "order_beverage", n(link[2]) } });
    // Each entry is configuration, beverage, recipe. Beverages 7 and 3 have a different recipe in
    // each configuration, so only one of the two can supply their jug values. Configuration 8
    // links beverage 7 here but not in the list above, so 7 must stay off its page.
    for (auto const &link : QList<QList<int>> {
             { First, 7, 21 }, { Second, 7, 22 }, { First, 3, 23 }, { Second, 3, 21 }, { First, 42, 22 }, { Second, 60, 23 } })
        row("Configuration_link_Beverage_link_Recipe",
            { { "id_configuration", n(link[0]) }, { "id_beverage", n(link[1]) }, { "id_recipe", n(link[2]) },
                { "id_playlist", "-1" }, { "id_recipes_list", QStringLiteral("'-1;-1;%1;-1;-1;-1'").arg(link[2]) } });
    // The price list 4 here and 15 in Global_Price must both become 1 in step 1.17. Two different
    // starting values show that the result does not depend on them.
    row("Beverage_Price",
        { { "id_price", "11" }, { "id_configuration", n(First) }, { "id_beverage", "42" }, { "price", "150" },
            { "payment_type", "1" }, { "user_group", "2" }, { "time_band", "3" }, { "price_list", "4" } });
    row("Global_Price",
        { { "id_price", "5" }, { "id_configuration", n(First) }, { "price", "80" }, { "payment_type", "12" },
            { "user_group", "13" }, { "time_band", "14" }, { "price_list", "15" } });
    // Each entry is "configuration,action" and the users. The grants of 143 and 152 must be
    // replaced; the "1" of 157 must be widened to "1;2"; the texts "1;3", "2" and the empty one
    // must stay as they are, with only the other configuration's row added.
    for (auto const &grant : QList<QPair<QString, QString>> { { "3,143", "'4'" }, { "8,152", "'3'" }, { "3,157", "'1'" },
             { "3,159", "'1;3'" }, { "8,160", "'2'" }, { "3,163", "''" } }) {
        QStringList const keys = grant.first.split(QLatin1Char(','));
        row("User_Access", { { "id_configuration", keys[0] }, { "action", keys[1] }, { "users", grant.second } });
    }
    // Used just by files that already have the table. In a 1.16 file step 1.17 makes the same
    // playlist itself, and step117() expects it there with id 1.
    row("Playlist", { { "id_playlist", "1" }, { "name", "'screen saver'" }, { "random", "1" } });
    row("Playlist_Media",
        { { "id_playlist_media", "1" }, { "type", "0" }, { "time", "0" }, { "id_playlist", "1" },
            { "source", "'defaultVideos/2300_slideshow_small.mp4'" }, { "order_media", "-1" } });
    return rows;
}

// The journal versions of steps 1.17 to 1.20, in the order a 1.16 file records them.
QStringList const FullChainJournal = { "11701", "11703", "11704", "11705", "11707", "11709", "11715", "11801", "11802",
    "11803", "11804", "11805", "11806", "11807", "11809", "11812", "11813", "11826", "11902", "11904", "11905", "11908",
    "11914", "11922", "11923", "11928", "11938", "11939", "11940", "12001", "12002", "12004", "12005", "12008", "12012",
    "12013", "12014", "12015", "12019" };

// Runs steps 1.17 to 1.20 on the file as an opening does (foreign keys off, one transaction) and keeps the
// result when all four succeed.
bool runSteps117To120(QString const &plain, int stored)
{
    TestDatabase raw(plain);
    ZtSqlQuery query = raw.query();
    if (!query.exec(QStringLiteral("PRAGMA foreign_keys = OFF")) || !query.exec(QStringLiteral("BEGIN")))
        return false;
    // Each step gets the version the file was stored with, not the one reached by the step before,
    // and picks its sub-updates from that. The && chain stops at the first step that fails, so
    // later steps never run on a half-upgraded file.
    bool const done = ConfigurationUpgrader::upgradeDatabaseTo117(query, stored)
        && ConfigurationUpgrader::upgradeDatabaseTo118(query, stored)
        && ConfigurationUpgrader::upgradeDatabaseTo119(query, stored)
        && ConfigurationUpgrader::upgradeDatabaseTo120(query, stored);
    // The transaction is ended on both paths. A rollback that succeeds still gives false through
    // done, and a COMMIT that fails gives false even when all four steps succeeded.
    return query.exec(done ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK")) && done;
}

} // namespace

// Files of release 1.16 and of the versions the ladders of steps 1.17 to 1.20 choose by open and end with the
// 1.56 schema; the data of the four steps.
class TestConfigurationUpgrade116 : public UpgradeTestCase
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test calls a slot named with _data to fill the table of its partner, then runs the
    // partner once per row, with init() before and cleanup() after each row.
    void upgradesToDefinition_data();
    void upgradesToDefinition();
    void ladders_data();
    void ladders();
    void step117();
    void mediaPaths();
    void freeVendCodes_data();
    void freeVendCodes();
    void step118();
    void step119();
    void failedJoinKeepsRecipeColumns();
    void modelName_data();
    void modelName();
    void step120();
    void displayedCategories_data();
    void displayedCategories();
    void emailSettings_data();
    void emailSettings();
    void failedMachineReadGoesOn();
    void failureLeavesFileAsItWas_data();
    void failureLeavesFileAsItWas();

private:
    // Builds a plain file of the given stored version from fixtureRows() and then applies the
    // extra SQL statements. Callers take an empty path as a failure.
    QString older(int release, QStringList const &extra = {});
    // Reads the copy that initTestCase() made. Tests that use it must not write to that file,
    // because the others share it.
    QStringList after120(QString const &select) const { return rows(m_after120, select); }

    // A 1.16 file after steps 1.17 to 1.20, for the tests of their data.
    QTemporaryDir m_caseDir;
    // Path inside m_caseDir, set once by initTestCase(). The directory lives as long as the test
    // object, so the file outlasts the set-up and tear-down of single tests.
    QString m_after120;
};

// Qt Test runs this before the first init(), so the per-test set-up and tear-down are called by
// hand around the work on the shared file.
void TestConfigurationUpgrade116::initTestCase()
{
    LogNode::instance();
    QVERIFY(m_caseDir.isValid());
    setUpFunction();
    QString const plain = older(Older::Release116);
    QVERIFY(!plain.isEmpty());
    // The steps are called directly instead of opening the file: an opening would go on to the
    // 1.56 schema, and later steps would change the data the tests want to see.
    QVERIFY(runSteps117To120(plain, Older::Release116));
    m_after120 = m_caseDir.filePath(QStringLiteral("after120.sqlite"));
    // The copy is taken after the transaction has been committed and before the tear-down.
    // QFile::copy doesn't overwrite, which is no obstacle in a fresh directory.
    QVERIFY(QFile::copy(plain, m_after120));
    tearDownFunction();
}

void TestConfigurationUpgrade116::init() { setUpFunction(); }

// Runs after every row, a failed one too, so codes or a recipient put into the environment by one
// row can't reach the next. Unsetting a variable that was not set does no harm.
void TestConfigurationUpgrade116::cleanup()
{
    qunsetenv(dbsecrets::FreeVendSingleCodeName);
    qunsetenv(dbsecrets::FreeVendCodeName);
    qunsetenv(dbsecrets::DefaultEmailRecipientName);
    tearDownFunction();
}

QString TestConfigurationUpgrade116::older(int release, QStringList const &extra)
{
    return olderCopy(release, fixtureRows(release), extra);
}

void TestConfigurationUpgrade116::upgradesToDefinition_data()
{
    // The 1.16 rows run the whole chain. The others start inside it, where some sub-updates have
    // to be skipped: by the table in ladders_data(), a file of 11909 still gets one of the two
    // grants of action 153 and a file of 11929 gets neither.
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("enciphered");
    QTest::newRow("1.16") << int(Older::Release116) << false;
    QTest::newRow("1.16 enciphered") << int(Older::Release116) << true;
    for (int version : { 11715, 11909, 11929, 12011 })
        QTest::newRow(qPrintable(QStringLiteral("stored %1").arg(version))) << version << false;
}

void TestConfigurationUpgrade116::upgradesToDefinition()
{
    QFETCH(int, stored);
    QFETCH(bool, enciphered);
    QString const plain = older(stored);
    openToExpectedFlags(plain, enciphered);
    // A failed check inside the helper returns from the helper only. Without this test the code
    // below would go on with a file that was not upgraded.
    if (QTest::currentTestFailed())
        return;
    // The rest looks at the plain 1.16 file alone, since it runs every sub-update. A file stored
    // at 12011 starts with record 12012 and would lack most of the lines listed below.
    if (stored != Older::Release116 || enciphered)
        return;
    QStringList const records
        = rows(plain, QStringLiteral("SELECT new_version || '|' || modification FROM Modifications ORDER BY rowid"));
    // Each line is the version and the change joined by a bar. Only their presence is checked, not
    // their order or the absence of others; a missing line is printed as the failure message.
    for (char const *line : { "11701|Add,Table,Playlist", "11701|Drop,Column,Beverage,videos_playlist",
             "11705|Add,Column,Playlist_Media,order_media", "11826|Add,Column,Payment_Settings,cashlessAcceptUndefCredit",
             "11908|Drop,Column,Recipe,jug", "11908|Drop,Column,Recipe,stop_feature",
             "11922|Drop,Column,Machine_Settings,time_to_max_T_instant",
             "11928|Drop,Column,instant_settings,time_for_automatic_delta_circ",
             "11939|Drop,Column,Warning_Cleaning,warning_message", "12001|Drop,Table,Configuration_link_Beverage",
             "12002|Drop,Column,Configuration_link_Beverage_link_Recipe,id_recipe",
             "12012|Drop,Column,Physical_Machine,has_cup_sensor", "12019|Add,Column,Beverage,jug_default_value" })
        QVERIFY2(records.contains(QLatin1String(line)), line);
    // Opening the upgraded file a second time must change nothing. The dump holds schema and rows,
    // so a sub-update that ran again would show, if only by a further journal record.
    QStringList const once = sqliteCli(plain, QStringLiteral(".dump"));
    QVERIFY(open(plain));
    QCOMPARE(sqliteCli(plain, QStringLiteral(".dump")), once);
}

void TestConfigurationUpgrade116::ladders_data()
{
    QTest::addColumn<int>("stored");
    // The first sub-update of steps 1.17 to 1.20 that records itself in the journal; empty for none.
    QTest::addColumn<QString>("firstJournal");
    // The sub-updates without a journal record that ran, as the changes they leave.
    QTest::addColumn<QString>("unjournaled");
    // The stored version also serves as the name of the row, so a failure names the boundary it
    // belongs to.
    auto const row = [](int stored, char const *first, char const *unjournaled) {
        QTest::newRow(qPrintable(QString::number(stored)))
            << stored << QString::fromLatin1(first) << QString::fromLatin1(unjournaled);
    };
    // The words must stand in the order of the names list in ladders(), because the test joins
    // what it found with spaces and compares one string. The number after 153 counts how often
    // that action was granted to both configurations.
    char const *const all = "fan weather menu tea 148 155 warnings119 disabled picture email warnings120 widened 153:2";
    row(11614, "11701", all);
    row(11700, "11701", all);
    row(11701, "11703", all);
    row(11702, "11703", all);
    row(11703, "11704", all);
    row(11706, "11707", all);
    row(11707, "11709", all);
    row(11714, "11715", all);
    row(11715, "11801", all);
    row(11716, "11801", all);
    row(11719, "11801", all);
    // 11719 and 11720 both begin with journal record 11801, so the journal can't tell them apart.
    // The word fan, present up to 11719 and gone from here on, is what shows this boundary.
    row(11720, "11801", "weather menu tea 148 155 warnings119 disabled picture email warnings120 widened 153:2");
    row(11800, "11801", "weather menu tea 148 155 warnings119 disabled picture email warnings120 widened 153:2");
    row(11801, "11802", "weather menu tea 148 155 warnings119 disabled picture email warnings120 widened 153:2");
    row(11808, "11809", "weather menu tea 148 155 warnings119 disabled picture email warnings120 widened 153:2");
    row(11811, "11812", "weather menu tea 148 155 warnings119 disabled picture email warnings120 widened 153:2");
    row(11812, "11813", "weather menu tea 148 155 warnings119 disabled picture email warnings120 widened 153:2");
    row(11813, "11826", "weather menu tea 148 155 warnings119 disabled picture email warnings120 widened 153:2");
    // From 11813 to 11825 the first journal record stays 11826 while the unjournaled sub-updates
    // drop out one by one: weather last runs for 11813, menu for 11814 and tea for 11819.
    row(11814, "11826", "menu tea 148 155 warnings119 disabled picture email warnings120 widened 153:2");
    row(11815, "11826", "tea 148 155 warnings119 disabled picture email warnings120 widened 153:2");
    row(11819, "11826", "tea 148 155 warnings119 disabled picture email warnings120 widened 153:2");
    row(11820, "11826", "148 155 warnings119 disabled picture email warnings120 widened 153:2");
    row(11825, "11826", "148 155 warnings119 disabled picture email warnings120 widened 153:2");
    row(11826, "11902", "148 155 warnings119 disabled picture email warnings120 widened 153:2");
    row(11900, "11902", "148 155 warnings119 disabled picture email warnings120 widened 153:2");
    // The grant of action 148 last runs for 11900, although the next journal record is 11902 on
    // both sides of this boundary.
    row(11901, "11902", "155 warnings119 disabled picture email warnings120 widened 153:2");
    row(11904, "11905", "155 warnings119 disabled picture email warnings120 widened 153:2");
    row(11905, "11908", "155 warnings119 disabled picture email warnings120 widened 153:2");
    row(11907, "11908", "155 warnings119 disabled picture email warnings120 widened 153:2");
    row(11908, "11914", "155 warnings119 disabled picture email warnings120 widened 153:2");
    // Action 153 is granted by two sub-updates. Versions up to 11908 get both, 11909 to 11928 get
    // the later one, and from 11929 on neither runs.
    row(11909, "11914", "155 warnings119 disabled picture email warnings120 widened 153:1");
    row(11912, "11914", "155 warnings119 disabled picture email warnings120 widened 153:1");
    // The grant of action 155 ends with 11912. The rows for 11912 and 11913 differ in that word
    // alone.
    row(11913, "11914", "warnings119 disabled picture email warnings120 widened 153:1");
    row(11914, "11922", "warnings119 disabled picture email warnings120 widened 153:1");
    row(11921, "11922", "warnings119 disabled picture email warnings120 widened 153:1");
    row(11922, "11923", "warnings119 disabled picture email warnings120 widened 153:1");
    row(11923, "11928", "warnings119 disabled picture email warnings120 widened 153:1");
    row(11927, "11928", "warnings119 disabled picture email warnings120 widened 153:1");
    row(11928, "11938", "warnings119 disabled picture email warnings120 widened 153:1");
    // Two words change at once here: the four added warnings per cleaning row no longer appear,
    // and the count for action 153 falls to 0. The sub-update that disables warnings goes on
    // running up to 11936.
    row(11929, "11938", "disabled picture email warnings120 widened 153:0");
    row(11936, "11938", "disabled picture email warnings120 widened 153:0");
    row(11937, "11938", "picture email warnings120 widened 153:0");
    row(11938, "11939", "picture email warnings120 widened 153:0");
    row(11939, "11940", "picture email warnings120 widened 153:0");
    row(11940, "12001", "picture email warnings120 widened 153:0");
    row(12000, "12001", "picture email warnings120 widened 153:0");
    row(12001, "12002", "picture email warnings120 widened 153:0");
    row(12002, "12004", "picture email warnings120 widened 153:0");
    // In step 1.20 the unjournaled work ends at four different versions: picture last runs for
    // 12002, email for 12008, warnings120 for 12009 and widened for 12017.
    row(12003, "12004", "email warnings120 widened 153:0");
    row(12005, "12008", "email warnings120 widened 153:0");
    row(12007, "12008", "email warnings120 widened 153:0");
    row(12008, "12012", "email warnings120 widened 153:0");
    row(12009, "12012", "warnings120 widened 153:0");
    row(12010, "12012", "widened 153:0");
    row(12011, "12012", "widened 153:0");
    row(12014, "12015", "widened 153:0");
    row(12017, "12019", "widened 153:0");
    row(12018, "12019", "153:0");
    // The last version of the four steps. Nothing may run: no journal record, no marker, and the
    // steps must still report success.
    row(12019, "", "153:0");
}

// Which sub-updates steps 1.17 to 1.20 run for a stored version, each range boundary included.
void TestConfigurationUpgrade116::ladders()
{
    QFETCH(int, stored);
    QFETCH(QString, firstJournal);
    QFETCH(QString, unjournaled);
    QString const plain = older(stored);
    QVERIFY(!plain.isEmpty());
    QVERIFY(runSteps117To120(plain, stored));
    // One sub-update can write several records, such as 11701 with a new table and a dropped
    // column, hence DISTINCT. The cast makes the range a comparison of numbers, and the range
    // keeps out records that belong to other steps.
    QStringList const journal
        = rows(plain, QStringLiteral("SELECT DISTINCT new_version FROM Modifications WHERE CAST(new_version AS "
                                     "INTEGER) BETWEEN 11700 AND 12019"));
    // Once one journaled sub-update runs, all later ones must run too, so the expected list is the
    // tail of the full chain. With "12015" it is 12015 and 12019; an empty text stands for no
    // records at all.
    QStringList const expectedJournal
        = firstJournal.isEmpty() ? QStringList() : FullChainJournal.mid(FullChainJournal.indexOf(firstJournal));
    QCOMPARE(journal, expectedJournal);

    // One read of the changes that tell the unjournaled sub-updates, each "1" when it ran.
    QStringList const markers = rows(plain,
        QStringLiteral(
            "SELECT (SELECT cpu_fan_manage = 1 FROM Machine_Settings WHERE id_machine_settings = 1) || '|' || "
            "(SELECT url_fixed_1_weather = '' AND url_fixed_2_weather = '' FROM General_Settings) || '|' || "
            "((SELECT count(*) FROM User_Access WHERE action = 141) = 2) || '|' || "
            "(SELECT current_threshold_opening_end = 80 FROM Tea_Brewer_Settings) || '|' || "
            "((SELECT count(*) FROM User_Access WHERE action = 148) = 2) || '|' || "
            "((SELECT count(*) FROM User_Access WHERE action = 155) = 2) || '|' || "
            "((SELECT count(*) FROM Warning_Cleaning WHERE module_cleaning IN (0, 4, 6, 7)) = 8) || '|' || "
            "(SELECT enable = 0 FROM Warning_Cleaning WHERE id_warning = 1) || '|' || "
            "(SELECT source_custom = '' FROM Beverage WHERE id_beverage = 7) || '|' || "
            "((SELECT count(*) FROM Json_Persistent_Settings WHERE module = 'emailGlobalSettings') = 2) || '|' || "
            "((SELECT count(*) FROM Warning_Cleaning WHERE module_cleaning IN (8, 9)) = 4) || '|' || "
            "(SELECT users = '1;2' FROM User_Access WHERE action = 157 AND id_configuration = 3) || '|' || "
            "(SELECT count(*) / 2 FROM User_Access WHERE action = 153)"))
                                      .value(0)
                                      .split(QLatin1Char('|'));
    // Same order as the fields of the select above and as the words in ladders_data(). A field is
    // 1 only where the fixture's value was changed: the tea threshold starts at 50 and must be 80.
    // The counts follow from two configurations or two cleaning rows, so four modules give 8
    // warnings and two modules give 4.
    QStringList const names = { "fan", "weather", "menu", "tea", "148", "155", "warnings119", "disabled", "picture",
        "email", "warnings120", "widened" };
    // One field more than there are names, because the count for action 153 comes last. In SQLite
    // a single null makes the whole joined text null, so a table without its fixture row would
    // lead to a wrong number of fields and stop the test here.
    QCOMPARE(markers.size(), names.size() + 1);
    QStringList seen;
    // Markers that are 0 are left out, so the string lists just the sub-updates that ran. For
    // stored 12010 the result is "widened 153:0".
    for (int i = 0; i < names.size(); ++i) {
        if (markers.at(i) == QLatin1String("1"))
            seen << names.at(i);
    }
    seen << QStringLiteral("153:") + markers.last();
    QCOMPARE(seen.join(QLatin1Char(' ')), unjournaled);
}

void TestConfigurationUpgrade116::step117()
{
    // The screen saver's playlist first, then one per distinct list in ascending beverage order.
    QCOMPARE(after120(QStringLiteral("SELECT id_playlist || '|' || name || '|' || random FROM Playlist ORDER BY id_playlist")),
        QStringList({ "1|screen saver|1", "2|Playlist 1|1", "3|Playlist 2|1", "4|Playlist 3|1" }));
    // The lists are split at semicolons and empty items are kept: 'x.mp4;;y.mp4' gives three
    // media, the middle one with an empty source, and an empty list gives one such medium. Null
    // and the empty list share playlist 3, which is why five beverages need three new playlists.
    QCOMPARE(after120(QStringLiteral("SELECT id_playlist || '|' || source || '|' || type || time || order_media FROM "
                                     "Playlist_Media ORDER BY id_playlist_media")),
        QStringList({ "1|defaultVideos/2300_slideshow_small.mp4|00-1", "2|a.mp4|00-1", "2|b.mp4|00-1", "3||00-1",
            "4|x.mp4|00-1", "4||00-1", "4|y.mp4|00-1" }));
    // Beverage 57 has no link: its playlist exists, no link row names it.
    QCOMPARE(after120(QStringLiteral("SELECT id_beverage || ':' || group_concat(id_playlist) FROM (SELECT * FROM "
                                     "Configuration_link_Beverage_link_Recipe ORDER BY id_configuration) GROUP BY "
                                     "id_beverage ORDER BY id_beverage")),
        QStringList({ "3:2,2", "7:2,2", "42:3", "60:4" }));
    QCOMPARE(after120(QStringLiteral("SELECT id_playlist FROM ScreenSaver")), QStringList({ "1" }));
    // The columns are joined without separators. The first part reads 0, 9600, 0, 0, 0 and the
    // second 0, 0, 9600, 0, 0, 0.
    QCOMPARE(after120(QStringLiteral("SELECT evadts_mode || baudrate || passcode || secucode || use_select_flag || '|' || "
                                     "master_protocol || master_evadts_mode || master_baudrate || master_passcode || "
                                     "master_secucode || master_use_select_flag FROM Stats_Audit_Settings")),
        QStringList({ "09600000|009600000" }));
    // Both subqueries give 1, replacing the 4 and the 15 of the fixture.
    QCOMPARE(after120(QStringLiteral(
                 "SELECT (SELECT price_list FROM Beverage_Price) || (SELECT price_list FROM Global_Price)")),
        QStringList({ "11" }));
    QCOMPARE(after120(QStringLiteral("SELECT is_videos_visible || is_weather_visible || is_news_visible || "
                                     "is_options_visible FROM General_Settings")),
        QStringList({ "1111" }));
    QCOMPARE(after120(QStringLiteral("SELECT show_number_on_all_blocking_failures || "
                                     "show_tech_name_on_all_blocking_failures FROM Operator_Info")),
        QStringList({ "00" }));
    QCOMPARE(after120(QStringLiteral("SELECT cpu_fan_manage FROM Machine_Settings ORDER BY id_machine_settings")),
        QStringList({ "1", "1" }));
}

// Media under the videos folder become relative; a medium elsewhere or shorter than the folder is kept whole.
void TestConfigurationUpgrade116::mediaPaths()
{
    // The folder is used in two spellings: as Path gives it, with its "../" part, and as an
    // absolute path. The upgrade has to recognise media stored under either one.
    QString const folder = Path::instance()->videosFolderPath();
    QString const absoluteFolder = QFileInfo(folder).absoluteFilePath();
    // A precondition of the test. Without a "../" in the folder the stored path would already be
    // in its simple form and the first medium would prove less.
    QVERIFY(folder.contains(QLatin1String("../")));
    // A file of 11715 already has Playlist_Media, so the paths can be planted before the remaining
    // sub-updates run. The UPDATE needs no condition, because the fixture puts a single medium
    // there. '/opt' is shorter than the folder and tests the comparison of the beginning of a
    // path.
    QString const plain = older(11715,
        { QStringLiteral("UPDATE Playlist_Media SET source = %1").arg(sqlQuoted(folder + "defaultVideos/clip.mp4")),
            QStringLiteral("INSERT INTO Playlist_Media (id_playlist_media, type, time, source, id_playlist) VALUES "
                           "(2, 0, 0, '/opt/elsewhere/res/videos/clip.mp4', 1), (3, 0, 0, '/opt', 1), "
                           "(4, 0, 0, %1, 1)")
                .arg(sqlQuoted(absoluteFolder + "sub/../sub/other.mp4")) });
    QVERIFY(!plain.isEmpty());
    QVERIFY(runSteps117To120(plain, 11715));
    // The fourth medium loses the folder and also its detour: "sub/../sub/other.mp4" becomes
    // "sub/other.mp4". The second one contains "res/videos" too, but under another root, and has
    // to stay as it was.
    QCOMPARE(rows(plain, QStringLiteral("SELECT source FROM Playlist_Media ORDER BY id_playlist_media")),
        QStringList({ "defaultVideos/clip.mp4", "/opt/elsewhere/res/videos/clip.mp4", "/opt", "sub/other.mp4" }));
}

void TestConfigurationUpgrade116::freeVendCodes_data()
{
    QTest::addColumn<QString>("single");
    QTest::addColumn<QString>("code");
    QTest::newRow("defaults") << QString() << QString();
    QTest::newRow("installation's codes") << "8801" << "7702";
}

void TestConfigurationUpgrade116::freeVendCodes()
{
    QFETCH(QString, single);
    QFETCH(QString, code);
    // The codes are read from the environment during the upgrade, so they must be set before the
    // file is opened. cleanup() removes them again.
    if (!single.isEmpty()) {
        qputenv(dbsecrets::FreeVendSingleCodeName, single.toUtf8());
        qputenv(dbsecrets::FreeVendCodeName, code.toUtf8());
    }
    QString const plain = older(11804);
    QVERIFY(!plain.isEmpty());
    // Created before the opening, so that the messages of the upgrade itself are caught.
    LogCatcher log;
    // A full opening is used instead of the four steps alone, so that the log check below covers
    // what all parts of an opening write.
    QVERIFY(open(plain));
    QString const expectedSingle = single.isEmpty() ? QStringLiteral("6137") : single;
    QString const expectedCode = code.isEmpty() ? QStringLiteral("5204") : code;
    QCOMPARE(rows(plain,
                 QStringLiteral("SELECT freevend_code_enabled || '|' || freevend_single_code || '|' || freevend_code "
                                "FROM Payment_Settings")),
        QStringList({ QStringLiteral("0|%1|%2").arg(expectedSingle, expectedCode) }));
    // Without this check the loop would also pass when nothing had been caught at all.
    QVERIFY(!log.messages().isEmpty());
    // Neither code may appear in a log line. Both expected texts are non-empty here, which matters
    // because every string contains the empty string.
    for (QString const &line : log.messages()) {
        QVERIFY2(!line.contains(expectedSingle), qPrintable(line));
        QVERIFY2(!line.contains(expectedCode), qPrintable(line));
    }
}

void TestConfigurationUpgrade116::step118()
{
    // The result is a 0 for the summer time flag followed by two empty addresses; the fixture had
    // filled both.
    QCOMPARE(after120(QStringLiteral("SELECT automaticSummerTime || '|' || url_fixed_1_weather || '|' || "
                                     "url_fixed_2_weather FROM General_Settings")),
        QStringList({ "0||" }));
    QCOMPARE(after120(QStringLiteral("SELECT logical_id FROM Only_Water_Preparation_Step")), QStringList({ "9" }));
    QCOMPARE(after120(QStringLiteral("SELECT maintenance_enable FROM Machine_Settings ORDER BY id_machine_settings")),
        QStringList({ "0", "0" }));
    QCOMPARE(after120(QStringLiteral("SELECT has_2nd_hotwater || has_cold_water_co2 || has_cold_water_still FROM "
                                     "Physical_Machine ORDER BY id_physical_machine")),
        QStringList({ "000", "000" }));
    // Both executive columns start at 0, while cashlessAcceptUndefCredit starts at 1.
    QCOMPARE(after120(QStringLiteral("SELECT executiveType || executiveAlignmentType || cashlessAcceptUndefCredit FROM "
                                     "Payment_Settings")),
        QStringList({ "001" }));
    QCOMPARE(after120(QStringLiteral("SELECT count(*) FROM Payment_Saving_State")), QStringList({ "0" }));
    QCOMPARE(after120(QStringLiteral("SELECT (SELECT executive_line FROM Beverage_Price) || (SELECT executive_line FROM "
                                     "Global_Price)")),
        QStringList({ "00" }));
    QCOMPARE(after120(QStringLiteral("SELECT last_config_id FROM ConfigurationGroup_Infos")), QStringList({ "-1" }));
    // Each of the six value types has a fixed icon type, and types 1 and 3 share 0. Customisations
    // are matched by their value type and not by their id, which is one higher here.
    QCOMPARE(after120(QStringLiteral("SELECT value_type || ':' || icon_type FROM Customization ORDER BY id_customization")),
        QStringList({ "0:4", "1:0", "2:3", "3:0", "4:1", "5:2" }));
    // The seven actions: every earlier grant replaced (user 4's of 143 too), grouped by action.
    QCOMPARE(after120(QStringLiteral("SELECT action || ':' || id_configuration || '=' || users FROM User_Access WHERE "
                                     "action BETWEEN 141 AND 147 ORDER BY rowid")),
        QStringList({ "141:3=1;2", "141:8=1;2", "142:3=1;2", "142:8=1;2", "143:3=1;2", "143:8=1;2", "144:3=1;2",
            "144:8=1;2", "145:3=1;2", "145:8=1;2", "146:3=1;2", "146:8=1;2", "147:3=1;2", "147:8=1;2" }));
    // Reads 80, 0, 0: the threshold raised from 50 and both flags switched off.
    QCOMPARE(after120(QStringLiteral("SELECT current_threshold_opening_end || anti_splash_enable || auto_adjust_enable "
                                     "FROM Tea_Brewer_Settings")),
        QStringList({ "8000" }));
}

void TestConfigurationUpgrade116::step119()
{
    // The first joined recipe of each beverage, read by the judge from the 1.16 file.
    QString const plain = older(Older::Release116);
    QVERIFY(!plain.isEmpty());
    // Maps a beverage id, as text, to the jug and stop_feature digits of its first joined recipe,
    // for example "10" for recipe 21.
    QMap<QString, QString> firstRecipe;
    // The join has no ORDER BY, so which recipe of a beverage comes first is up to SQLite. The
    // expected values are therefore read with the same join instead of being written down:
    // beverage 7 may get "10" from recipe 21 or "01" from recipe 22, and the upgrade must agree.
    for (QString const &row : rows(plain,
             QStringLiteral("SELECT Beverage.id_beverage || '|' || Recipe.jug || Recipe.stop_feature FROM Beverage, "
                            "Configuration_link_Beverage_link_Recipe, Recipe WHERE  "
                            "Beverage.id_beverage=Configuration_link_Beverage_link_Recipe.id_beverage AND "
                            "Recipe.id_recipe=Configuration_link_Beverage_link_Recipe.id_recipe"))) {
        QString const id = row.section(QLatin1Char('|'), 0, 0);
        // Only the first row of each beverage counts; later ones are ignored instead of
        // overwriting it.
        if (!firstRecipe.contains(id))
            firstRecipe.insert(id, row.section(QLatin1Char('|'), 1));
    }
    // Beverages 3, 7, 42 and 60. Beverage 57 has no link and so doesn't appear in the join.
    QCOMPARE(firstRecipe.size(), 4);
    QStringList grants;
    // Nine actions, each with one row per configuration; the entry at index 0 belongs to action
    // 148, so index 5 is action 153.
    for (int action = 148; action <= 156; ++action)
        grants.append(QStringLiteral("%1:3=1;2,8=1;2").arg(action));
    // Granted twice; 152 granted, then every row of it (user 3's too) replaced.
    grants[5] = QStringLiteral("153:3=1;2,8=1;2,3=1;2,8=1;2");
    // The inner select sorts by rowid, so that the joined texts follow the order of insertion.
    // That makes the double grant of 153 visible as two complete rounds.
    QCOMPARE(after120(QStringLiteral("SELECT action || ':' || group_concat(id_configuration || '=' || users, ',') FROM "
                                     "(SELECT * FROM User_Access WHERE action BETWEEN 148 AND 156 ORDER BY rowid) GROUP "
                                     "BY action ORDER BY action")),
        grants);
    QCOMPARE(after120(QStringLiteral("SELECT is_fast_action_dialog_enabled || force_erogation_no_cup || "
                                     "buzzer_on_end_erogation FROM General_Settings")),
        QStringList({ "010" }));
    QCOMPARE(after120(QStringLiteral("SELECT DISTINCT cold_unit_can_id FROM Physical_Machine")), QStringList({ "2432" }));
    // Cup types in the order of the four defaults, each in configuration order; no editor resource here.
    QCOMPARE(after120(QStringLiteral("SELECT name || ':' || quantity || ':' || id_configuration || ':' || "
                                     "ifnull(icon_source, 'null') FROM Cup_Type ORDER BY id_cup_type")),
        QStringList({ "Small:7:3:", "Small:7:8:", "Medium:9:3:", "Medium:9:8:", "Big:12:3:", "Big:12:8:", "Jug:30:3:",
            "Jug:30:8:" }));
    QCOMPARE(after120(QStringLiteral("SELECT show_icon || show_name || show_in_customization_screen || unit || ':' || "
                                     "id_configuration FROM Cup_Type_Settings ORDER BY id_cup_type_settings")),
        QStringList({ "0010:3", "0010:8" }));
    // Expected lines are the beverage id, the two digits of its first recipe and the three cycle
    // limits, joined as in the select further down.
    QStringList jugs;
    for (auto it = firstRecipe.cbegin(); it != firstRecipe.cend(); ++it)
        jugs.append(it.key() + QLatin1Char('|') + it.value() + QStringLiteral("|1025"));
    // Without a joined recipe beverage 57 is not updated: both flags stay null, shown as empty,
    // and so do the three limits.
    jugs.append(QStringLiteral("57||NULLNULLNULL"));
    // The map is ordered by text, with "42" before "7", and the select has no order at all.
    // Sorting both lists the same way makes them comparable.
    std::sort(jugs.begin(), jugs.end());
    QStringList beverages = after120(
        QStringLiteral("SELECT id_beverage || '|' || ifnull(jug_enabled, '') || ifnull(stop_feature, '') || '|' || "
                       "ifnull(jug_max_number_of_cycles, 'NULL') || ifnull(jug_min_number_of_cycles, 'NULL') || "
                       "ifnull(jug_default_number_of_cycles, 'NULL') FROM Beverage"));
    std::sort(beverages.begin(), beverages.end());
    QCOMPARE(beverages, jugs);
    // The values have moved to Beverage, so their old columns must be gone from Recipe.
    QCOMPARE(after120(QStringLiteral("SELECT count(*) FROM pragma_table_info('Recipe') WHERE name IN ('jug', "
                                     "'stop_feature')")),
        QStringList({ "0" }));
    // Instant boiler: one row per machine-settings row, with the values of update 17.
    QCOMPARE(after120(QStringLiteral("SELECT id_machine_settings || '|' || boiler_instant_temperature || '|' || "
                                     "boiler_instant_delta_t || '|' || delivery_low_limit_temperature || '|' || "
                                     "time_for_delta_circ || '|' || extra_recirculation_time || '|' || circulation_time "
                                     "|| '|' || recirculation_speed || '|' || time_for_minor_water_leakage || '|' || "
                                     "time_for_serious_water_leakage FROM instant_settings ORDER BY instant_settings_id")),
        QStringList({ "1|900|0|700|15|30|3000|1000|35000|12000", "2|900|0|700|15|30|3000|1000|35000|12000" }));
    QCOMPARE(after120(QStringLiteral("SELECT count(*) FROM pragma_table_info('Machine_Settings') WHERE name LIKE "
                                     "'%instant%'")),
        QStringList({ "0" }));
    // Without an environment the model name is the stand-in.
    QCOMPARE(after120(QStringLiteral("SELECT model_name FROM ConfigurationGroup_Infos")), QStringList({ "VeltaMiravel" }));
    // Four warnings per cleaning-settings row, all disabled by update 20, the earlier one too.
    QCOMPARE(after120(QStringLiteral("SELECT id_cleaning_settings || ':' || group_concat(module_cleaning || '/' || "
                                     "delta_time || '/' || delta_cup || '/' || machine_block || '/' || enable) FROM "
                                     "(SELECT * FROM Warning_Cleaning WHERE module_cleaning IN (0, 4, 6, 7) ORDER BY "
                                     "id_warning) GROUP BY id_cleaning_settings ORDER BY min(id_warning)")),
        QStringList({ "4:0/12/1000/0/0,4/12/1000/0/0,6/12/1000/0/0,7/2147483647/1000/1/0",
            "9:0/12/1000/0/0,4/12/1000/0/0,6/12/1000/0/0,7/2147483647/1000/1/0" }));
    QCOMPARE(after120(QStringLiteral("SELECT enable FROM Warning_Cleaning WHERE id_warning = 1")), QStringList({ "0" }));
    QCOMPARE(after120(QStringLiteral("SELECT limit_block_size FROM Stats_Audit_Settings")), QStringList({ "1" }));
    QCOMPARE(after120(QStringLiteral("SELECT calibration_speed_min || '|' || calibration_speed_max FROM Canister")),
        QStringList({ "150|600" }));
}

// A join that cannot be read ends the step before the recipe columns are dropped.
void TestConfigurationUpgrade116::failedJoinKeepsRecipeColumns()
{
    // Stored 11907 makes 11908, which drops the recipe columns, the next journaled sub-update.
    // With id_recipe renamed, the select that reads the joined recipes names an unknown column and
    // fails.
    QString const plain = older(11907,
        { QStringLiteral("ALTER TABLE Configuration_link_Beverage_link_Recipe RENAME COLUMN id_recipe TO recipe") });
    QVERIFY(!plain.isEmpty());
    {
        // The block closes this connection before the file is opened again at the end of the test.
        TestDatabase raw(plain);
        ZtSqlQuery query = raw.query();
        QVERIFY(query.exec(QStringLiteral("PRAGMA foreign_keys = OFF")));
        QVERIFY(query.exec(QStringLiteral("BEGIN")));
        LogCatcher log;
        // Called directly, within a transaction that is still open, so that the state the failed
        // step leaves behind can be looked at.
        QVERIFY(!ConfigurationUpgrader::upgradeDatabaseTo119(query, 11907));
        QVERIFY(log.contains(QStringLiteral("Failed to execute select query"), LogLevel::Warning));
        QVERIFY(log.contains(QStringLiteral("Query = SELECT * FROM Beverage, Configuration_link_Beverage_link_Recipe, "
                                            "Recipe WHERE  Beverage.id_beverage=Configuration_link_Beverage_link_"
                                            "Recipe.id_beverage AND Recipe.id_recipe=Configuration_link_Beverage_link_"
                                            "Recipe.id_recipe"),
            LogLevel::Warning));
        // The columns are read before the rollback. Afterwards they would be back even if the step
        // had dropped them, and the check would prove nothing.
        QStringList const columns = AbstractDatabase::tableColumns(query, QStringLiteral("Recipe"));
        QVERIFY(columns.contains(QStringLiteral("jug")));
        QVERIFY(columns.contains(QStringLiteral("stop_feature")));
        QVERIFY(query.exec(QStringLiteral("ROLLBACK")));
    }
    // The same failure through a whole opening: step 1.19 must be the one reported and the file
    // must be left as it was.
    openFailsLeavingFile(plain, QStringLiteral("1.19"), false);
}

void TestConfigurationUpgrade116::modelName_data()
{
    QTest::addColumn<bool>("environment");
    QTest::newRow("no environment: the stand-in") << false;
    QTest::newRow("the environment's model") << true;
}

void TestConfigurationUpgrade116::modelName()
{
    QFETCH(bool, environment);
    QString const standIn = QStringLiteral("Stand-in model");
    // A setting for the whole process. It is given a value of its own here, so that the result
    // shows whether the name came from this setting or from the environment.
    dbenv::setModelName(standIn);
    // Declared outside the if block so that the environment is still alive while the steps run
    // below.
    std::unique_ptr<CoreEnvironmentFixture> core;
    QString expected = standIn;
    if (environment) {
        CoreEnvironmentOptions options;
        options.createModules = false;
        core = std::make_unique<CoreEnvironmentFixture>(options);
        expected = gCoreEnv->modelName();
        QVERIFY(!expected.isEmpty());
        // If the two names were equal, the test could not tell which of them the upgrade had used.
        QVERIFY(expected != standIn);
    }
    QString const plain = older(11922);
    // The result is kept in a variable instead of being checked at once: a failing QVERIFY would
    // return before the next line puts the usual model name back.
    bool const done = !plain.isEmpty() && runSteps117To120(plain, 11922);
    dbenv::setModelName(QStringLiteral("VeltaMiravel"));
    QVERIFY(done);
    QCOMPARE(rows(plain, QStringLiteral("SELECT model_name FROM ConfigurationGroup_Infos")), QStringList({ expected }));
}

void TestConfigurationUpgrade116::step120()
{
    // Beverage 7's custom picture equalled its picture; beverage 3's differs in letter case only. No scaling in
    // a process without the GUI environment.
    QCOMPARE(after120(QStringLiteral("SELECT id_beverage || '|' || ifnull(source, 'null') || '|' || "
                                     "ifnull(source_custom, 'null') FROM Beverage ORDER BY id_beverage")),
        QStringList({ "3|Pic3|pic3", "7|pic7|", "42|pic42|null", "57|null|", "60|null|" }));
    // The recipe list survives the removal of id_recipe, with the recipe still in its third place.
    // item_number is filled with the beverage id, and the custom product id starts at 0.
    QCOMPARE(after120(QStringLiteral("SELECT id_configuration || '|' || id_beverage || '|' || id_recipes_list || '|' || "
                                     "item_number || '|' || pa6_custom_product_id FROM "
                                     "Configuration_link_Beverage_link_Recipe ORDER BY id_configuration, id_beverage")),
        QStringList({ "3|3|-1;-1;23;-1;-1;-1|3|0", "3|7|-1;-1;21;-1;-1;-1|7|0", "3|42|-1;-1;22;-1;-1;-1|42|0",
            "8|3|-1;-1;21;-1;-1;-1|3|0", "8|7|-1;-1;22;-1;-1;-1|7|0", "8|60|-1;-1;23;-1;-1;-1|60|0" }));
    QCOMPARE(after120(QStringLiteral("SELECT count(*) FROM MilkSteam_Preparation_Step")), QStringList({ "0" }));
    QCOMPARE(after120(QStringLiteral("SELECT count(*) FROM Beverage_Category")), QStringList({ "0" }));
    // Two warnings per cleaning-settings row, enabled.
    QCOMPARE(after120(QStringLiteral("SELECT id_cleaning_settings || ':' || module_cleaning || '/' || delta_time || '/' "
                                     "|| delta_cup || '/' || machine_block || '/' || enable FROM Warning_Cleaning WHERE "
                                     "module_cleaning IN (8, 9) ORDER BY id_warning")),
        QStringList({ "4:8/8/100/0/1", "4:9/24/500/1/1", "9:8/8/100/0/1", "9:9/24/500/1/1" }));
    // Machine 4 had a cup sensor and gets mode 2; machine 6 had none and gets 0. The four
    // calibration values are the same for both.
    QCOMPARE(after120(QStringLiteral("SELECT id_physical_machine || ':' || cup_sensor || ':' || "
                                     "instant_low_speed_dose_calibration || '/' || instant_low_medium_pwm || '/' || "
                                     "instant_high_speed_dose_calibration || '/' || instant_high_medium_pwm FROM "
                                     "Physical_Machine ORDER BY id_physical_machine")),
        QStringList({ "4:2:120/984/240/2038", "6:0:120/984/240/2038" }));
    QCOMPARE(after120(QStringLiteral("SELECT extend_ack_timeout FROM Stats_Audit_Settings")), QStringList({ "0" }));
    QCOMPARE(after120(QStringLiteral("SELECT DISTINCT jug_default_value FROM Beverage")), QStringList({ "0" }));
    // Grants: "1" widened, other texts kept, missing ones made.
    QCOMPARE(after120(QStringLiteral("SELECT action || ':' || group_concat(id_configuration || '=' || users, ',') FROM "
                                     "(SELECT * FROM User_Access WHERE action BETWEEN 157 AND 169 ORDER BY rowid) GROUP "
                                     "BY action ORDER BY action")),
        QStringList({ "157:3=1;2,8=1;2", "158:3=1;2,8=1;2", "159:3=1;3,8=1;2", "160:8=2,3=1;2", "161:3=1;2,8=1;2",
            "162:3=1;2,8=1;2", "163:3=,8=1;2", "164:3=1;2,8=1;2", "165:3=1;2,8=1;2", "166:3=1;2,8=1;2",
            "167:3=1;2,8=1;2", "168:3=1;2,8=1;2", "169:3=1;2,8=1;2" }));
}

void TestConfigurationUpgrade116::displayedCategories_data()
{
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QStringList>("pages");
    // Beverages stand in the order of their order numbers 1, 2 and 3, which is 42, 7, 3. Rows and
    // columns come from the settings of configuration 3. The test compares plain text, which works
    // because QJsonObject writes its keys in sorted order.
    QString const first = QStringLiteral(
        "{\"categories\":[{\"beverages\":[{\"id\":42},{\"id\":7},{\"id\":3}],\"columns\":4,\"displayed\":true,"
        "\"id\":-1,\"rows\":3,\"type\":0}],\"columns\":4,\"enabled\":false,\"rows\":1}");
    // Configuration 8 has no settings, so the grid is the default of 5 columns and 2 rows.
    // Beverage 7 has a recipe link in this configuration but no row in
    // Configuration_link_Beverage, and is therefore not listed.
    QString const second = QStringLiteral(
        "{\"categories\":[{\"beverages\":[{\"id\":60},{\"id\":3}],\"columns\":5,\"displayed\":true,\"id\":-1,"
        "\"rows\":2,\"type\":0}],\"columns\":4,\"enabled\":false,\"rows\":1}");
    QTest::newRow("grid of the settings, default grid without settings") << QStringList() << QStringList({ first, second });
    // Only the beverage links of configuration 8 are removed; its recipe links stay. The page must
    // then be null rather than a category without beverages.
    QTest::newRow("configuration without links")
        << QStringList({ QStringLiteral("DELETE FROM Configuration_link_Beverage WHERE id_configuration = 8") })
        << QStringList({ first, QStringLiteral("NULL") });
}

// The page written by step 1.20, before steps 1.22 and 1.23 change it.
void TestConfigurationUpgrade116::displayedCategories()
{
    QFETCH(QStringList, extra);
    QFETCH(QStringList, pages);
    QString const plain = older(Older::Release116, extra);
    QVERIFY(!plain.isEmpty());
    QVERIFY(runSteps117To120(plain, Older::Release116));
    // ifnull makes a missing page distinct from an empty text. The order by id puts configuration
    // 3 first, as the pages list expects.
    QStringList const actual
        = rows(plain, QStringLiteral("SELECT ifnull(categories_displayed, 'NULL') FROM Configuration ORDER BY id_configuration"));
    QCOMPARE(actual, pages);
}

void TestConfigurationUpgrade116::emailSettings_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("no recipient set") << QString();
    QTest::newRow("installation's recipient") << "service@example.org";
}

void TestConfigurationUpgrade116::emailSettings()
{
    QFETCH(QString, address);
    // Set before the steps run, since they take the recipient from the environment. With no
    // address the variable stays unset, which is the other case under test.
    if (!address.isEmpty())
        qputenv(dbsecrets::DefaultEmailRecipientName, address.toUtf8());
    // 12008 is the last stored version for which ladders_data() expects the email settings to be
    // written.
    QString const plain = older(12008);
    QVERIFY(!plain.isEmpty());
    QVERIFY(runSteps117To120(plain, 12008));
    QStringList const documents = rows(plain,
        QStringLiteral("SELECT id_configuration || '|' || data FROM Json_Persistent_Settings WHERE module = "
                       "'emailGlobalSettings' ORDER BY rowid"));
    // Without a recipient the document still has one entry, with an empty address, and
    // isEmailActive is false. With an address the entry holds it and the flag is true; the other
    // fields don't change.
    QString const document
        = QStringLiteral("{\"isEmailActive\":%1,\"preset\":0,\"recipients\":[{\"address\":\"%2\",\"mailOnEvadts\":false,"
                         "\"mailOnEvents\":true,\"mailOnFailureRaised\":true,\"mailOnFailureSolved\":true}]}")
              .arg(address.isEmpty() ? QStringLiteral("false") : QStringLiteral("true"), address);
    // One document per configuration, both with the same content.
    QCOMPARE(documents, QStringList({ "3|" + document, "8|" + document }));
}

// A machine table that cannot be read counts as empty: the mode column is still added and the flag dropped. The
// column that makes the read fail goes with the flag it is computed from.
void TestConfigurationUpgrade116::failedMachineReadGoesOn()
{
    // The generated column is computed on reading, so adding it succeeds. For machine 4 the sum is
    // 1 - 9223372036854775807 - 2 = -9223372036854775808, whose absolute value doesn't fit 64
    // bits, and SQLite's abs() ends the read with an error. For machine 6, which starts from 0,
    // the sum leaves the integer range and becomes a floating-point number, so abs() succeeds.
    QString const plain = older(12011,
        { QStringLiteral("ALTER TABLE Physical_Machine ADD COLUMN unreadable INTEGER AS ( abs( has_cup_sensor - "
                         "9223372036854775807 - 2 ) )") });
    QVERIFY(!plain.isEmpty());
    TestDatabase raw(plain);
    ZtSqlQuery query = raw.query();
    QVERIFY(query.exec(QStringLiteral("PRAGMA foreign_keys = OFF")));
    QVERIFY(query.exec(QStringLiteral("BEGIN")));
    LogCatcher log;
    // The step must report success although the read failed; the error shows only in the log,
    // which the next check looks for.
    QVERIFY(ConfigurationUpgrader::upgradeDatabaseTo120(query, 12011));
    QVERIFY(log.contains(QStringLiteral("Failed to load TablePhysicalMachine"), LogLevel::Error));
    // Looked at inside the transaction, because the rollback at the end of the test takes the
    // changes back.
    QStringList const columns = AbstractDatabase::tableColumns(query, QStringLiteral("Physical_Machine"));
    QVERIFY(columns.contains(QStringLiteral("cup_sensor")));
    QVERIFY(!columns.contains(QStringLiteral("has_cup_sensor")));
    QVERIFY(query.exec(QStringLiteral("ROLLBACK")));
}

void TestConfigurationUpgrade116::failureLeavesFileAsItWas_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("enciphered");
    // Per step: a statement that makes it fail on the plain file, another on the enciphered one.
    struct Failing
    {
        char const *step;
        char const *plain;
        char const *enciphered;
    };
    // Each statement takes the name of a table or column that the step wants to add, so the step's
    // own CREATE or ALTER fails. The two statements of a step hit different places in it, so the
    // rows with and without encipherment together cover eight failures.
    for (Failing const &failing : { Failing { "1.17", "CREATE TABLE Playlist (x)",
                                        "ALTER TABLE Operator_Info ADD COLUMN show_number_on_all_blocking_failures" },
             Failing { "1.18", "ALTER TABLE Payment_Settings ADD COLUMN freevend_code",
                 "ALTER TABLE Customization ADD COLUMN icon_type" },
             Failing { "1.19", "CREATE TABLE Cup_Type_Settings (x)",
                 "ALTER TABLE Canister ADD COLUMN calibration_speed_max" },
             Failing { "1.20", "CREATE TABLE MilkSteam_Preparation_Step (x)",
                 "ALTER TABLE Beverage ADD COLUMN jug_default_value" } }) {
        QString const step = QLatin1String(failing.step);
        // Streaming a char pointer into the row stores a QString, which matches the type of the
        // column.
        QTest::newRow(failing.step) << failing.plain << step << false;
        QTest::newRow(qPrintable(step + QStringLiteral(" enciphered"))) << failing.enciphered << step << true;
    }
}

void TestConfigurationUpgrade116::failureLeavesFileAsItWas()
{
    QFETCH(QString, statement);
    QFETCH(QString, step);
    QFETCH(bool, enciphered);
    // The file starts at 1.16 whichever step is to fail. In the 1.20 rows the steps 1.17 to 1.19
    // have therefore already changed it when the failure comes, and their work has to be undone as
    // well.
    QString const plain = older(Older::Release116, { statement });
    QVERIFY(!plain.isEmpty());
    openFailsLeavingFile(plain, step, enciphered);
}

// Makes a main() with a QCoreApplication and no GUI, which the picture results in step120() rely
// on. The moc output is included below because the Q_OBJECT class is defined in a source file and
// not in a header.
QTEST_GUILESS_MAIN(TestConfigurationUpgrade116)
#include "tst_configurationupgrade116.moc"
