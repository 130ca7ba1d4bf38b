/*
 * Upgrades files of releases 1.36 to 1.45 and checks both the resulting schema and what the steps
 * 1.39, 1.40.01 and 1.41 do to existing rows. initTestCase() writes one 1.36 file whose rows serve
 * several tests at once, and these tests open a copy of it, never the template itself. Files
 * without rows, or with a playlist setup of their own, come from older(). After the opening,
 * rows() reads single values back, a LogCatcher shows what was reported on the way, and a dump
 * tells whether another opening changes anything.
 */
#include "ConfigurationGroupFixture.h"
#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "OlderConfigurationGroup.h"
#include "RawFile.h"
#include "TestDatabase.h"
#include "UpgradeTestCase.h"

#include "LogLevel.h"
#include "LogNode.h"
#include "configurationupgrader/ConfigurationSchema.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/DatabaseSecrets.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

int const First = 3; // configurations whose ids are neither consecutive nor their positions
int const Second = 8;

// The values go into the statement as SQL text, so callers put strings in apostrophes themselves,
// as in 'first', and write numbers bare.
QString row(QString const &table, QMap<QString, QString> const &values)
{
    return OlderConfigurationGroup::insertRow(OlderConfigurationGroup::Release136, table, values);
}

QString product(int id, int type, QString const &data)
{
    // The JSON document is quoted here, so callers pass it plain and apostrophes in it need no
    // care.
    return row(QStringLiteral("Product"),
        { { "id_product", QString::number(id) }, { "type", QString::number(type) }, { "data", sqlQuoted(data) } });
}

// Takes the release because the playlist test builds its file at a later one than the template.
// The link belongs to the first configuration, and a playlist of 0 or -1 names no playlist row of
// these tests.
QString recipeLink(int release, int productId, int playlist)
{
    return OlderConfigurationGroup::insertRow(release, QStringLiteral("Configuration_link_Beverage_link_Recipe"),
        { { "id_configuration", QString::number(First) }, { "id_product", QString::number(productId) },
            { "id_playlist", QString::number(playlist) } });
}

// The members extra and top are unknown to the upgrade and should vanish, while the name, the true
// stop_feature, the attribute 2 and the three cups differ from the defaults and must survive.
QString const TeaSpecial
    = QStringLiteral("{\"product\":{\"name\":\"Tea\",\"stop_feature\":true,\"product_attribute\":2,"
                     "\"extra\":1},\"specialProduct\":{\"cups\":3},\"top\":1}");

} // namespace

// Files of release 1.36 and of the releases up to 1.45 open and end with the 1.56 schema; the data of steps
// 1.39 (pumps, coffee-to-go products, repairs), 1.40.01 (playlist roles) and 1.41 (special products, web views).
class TestConfigurationUpgrade136 : public UpgradeTestCase
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void upgradesToDefinition_data();
    void upgradesToDefinition();
    void step139Data();
    void coffeeToGoProducts();
    void playlistDataExisting();
    void playlistRoles();
    void step141Data();
    void failureLeavesFileAsItWas_data();
    void failureLeavesFileAsItWas();

private:
    // The parameter rows hides the inherited function of the same name inside this method, which
    // therefore cannot read a file back without this->.
    QString older(int release, QStringList const &rows = {});

    // A member because QTemporaryDir deletes the directory when it is destroyed, and the template
    // has to last until the final test has copied it.
    QTemporaryDir m_templateDir;
    QString m_template; // a 1.36 file with the rows of every test, written once
};

void TestConfigurationUpgrade136::initTestCase()
{
    LogNode::instance();
    // When a check fails in this function Qt Test runs none of the tests, so they may take the
    // template for granted.
    QVERIFY(m_templateDir.isValid());
    auto const n = [](int value) { return QString::number(value); };
    int const release = OlderConfigurationGroup::Release136;
    // Most rows come in pairs, one that a step should change and one that it should leave. Both
    // payment rows have the validator enabled, for example, so the protocol alone decides which of
    // them loses it. A new row must not upset the counts and ids other tests expect:
    // coffeeToGoProducts() takes product ids above 132 as created by the upgrade.
    QStringList rows {
        row(QStringLiteral("Configuration"),
            { { "id_configuration", n(First) }, { "label", "'first'" }, { "description", "'one'" } }),
        row(QStringLiteral("Configuration"),
            { { "id_configuration", n(Second) }, { "label", "'second'" }, { "description", "'two'" } }),
        row(QStringLiteral("General_Settings"),
            { { "id_settings", "5" }, { "id_configuration", n(First) },
                { "gui_package", "'libVeltMirClient1GuiPackage.so'" } }),
        row(QStringLiteral("General_Settings"),
            { { "id_settings", "9" }, { "id_configuration", n(Second) }, { "gui_package", "'other.so'" } }),
        row(QStringLiteral("Payment_Settings"),
            { { "id_configuration", n(First) }, { "ProtocolSelection", "'EXE'" }, { "validatorEnabled", "1" } }),
        row(QStringLiteral("Payment_Settings"),
            { { "id_configuration", n(Second) }, { "ProtocolSelection", "'MDB'" }, { "validatorEnabled", "1" } }),
        row(QStringLiteral("Machine_Settings"), { { "id_configuration", n(First) } }),
        row(QStringLiteral("Espresso_Settings"), { { "id_espresso_settings", "1" } }),
        row(QStringLiteral("Time_Cleaning"), { { "id_time_cleaning", "1" } }),
        // Playlists: 1 the old screen saver by name, 2 and 6 used by recipe links, 3 unused; 9 is gone.
        row(QStringLiteral("Playlist"), { { "id_playlist", "1" }, { "name", "'Screen Saver'" } }),
        row(QStringLiteral("Playlist"), { { "id_playlist", "2" } }),
        row(QStringLiteral("Playlist"), { { "id_playlist", "3" } }),
        row(QStringLiteral("Playlist"), { { "id_playlist", "6" } }),
        recipeLink(release, 100, 2),
        recipeLink(release, 100, 6),
        recipeLink(release, 101, 9),
        recipeLink(release, 101, 0),
        recipeLink(release, 102, -1),
        // Products: beverages, a lid to repair, a lid kept, a broken lid, a promotion to repair, special products.
        product(100, 1, QStringLiteral("{\"product\":{\"name\":\"Coffee\"}}")),
        product(101, 2, QStringLiteral("{}")),
        product(102, 1, QStringLiteral("{}")),
        product(110, 5,
            QStringLiteral("{\"coffeeToGo\":{\"id\":0,\"isLid\":true,\"lidType\":2,\"extra\":5},"
                           "\"product\":{\"name\":\"Lid\",\"stop_feature\":true,\"product_attribute\":4,\"more\":1}}")),
        product(111, 5, QStringLiteral("{\"coffeeToGo\":{\"id\":7,\"isLid\":true},\"product\":{\"name\":\"Kept\"}}")),
        product(112, 5, QStringLiteral("no json")),
        product(120, 4,
            QStringLiteral("{\"promotion\":{\"second_product_id\":5,\"second_product_type\":0,"
                           "\"third_product_id\":-1,\"third_product_type\":0},\"product\":{\"name\":\"Promo\"}}")),
        product(130, 3, TeaSpecial),
        product(131, 3, QStringLiteral("{\"product\":{\"name\":\"Soup\"}}")),
        product(132, 3, QStringLiteral("[]")),
    };
    // Logical ids 12 to 15 should change and 1 and 16 should not. 16 sits just above the range and
    // catches an upper bound that is one too high.
    for (int logical : { 1, 12, 13, 14, 15, 16 })
        rows.append(row(QStringLiteral("Pump"), { { "logical_id", n(logical) }, { "boiler", "0" } }));
    // The template is written once and stays at 1.36. Opening it directly would upgrade it and
    // leave the later tests with nothing to do.
    m_template = m_templateDir.filePath(QStringLiteral("release136.sqlite"));
    QString error;
    QVERIFY2(OlderConfigurationGroup::write(m_template, release, rows, &error), qPrintable(error));
}

void TestConfigurationUpgrade136::init() { setUpFunction(); }

void TestConfigurationUpgrade136::cleanup() { tearDownFunction(); }

QString TestConfigurationUpgrade136::older(int release, QStringList const &rows)
{
    // The name holds nothing but the release, so two calls for the same release within one
    // directory give the same path.
    QString const path = m_dir->filePath(QStringLiteral("release%1.sqlite").arg(release));
    QString error;
    if (!OlderConfigurationGroup::write(path, release, rows, &error)) {
        // The QVERIFY macro returns without a value and would not compile here, so the error is
        // logged and the empty path tells the caller of the failure.
        qWarning() << error;
        return QString();
    }
    return path;
}

void TestConfigurationUpgrade136::upgradesToDefinition_data()
{
    QTest::addColumn<int>("release");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<bool>("enciphered");
    QTest::newRow("1.36 without rows") << int(OlderConfigurationGroup::Release136) << false << false;
    // A filled row uses the template, which is a 1.36 file, so filled may be true only together
    // with that release.
    QTest::newRow("1.36 filled") << int(OlderConfigurationGroup::Release136) << true << false;
    QTest::newRow("1.36 filled, enciphered") << int(OlderConfigurationGroup::Release136) << true << true;
    QTest::newRow("1.39") << int(OlderConfigurationGroup::Release139) << false << false;
    QTest::newRow("1.40 after 14001") << int(OlderConfigurationGroup::Release140Update14001) << false << false;
    QTest::newRow("1.40.01") << int(OlderConfigurationGroup::Release14001) << false << false;
    QTest::newRow("1.41") << int(OlderConfigurationGroup::Release141) << false << false;
    QTest::newRow("1.45") << int(OlderConfigurationGroup::Release145) << false << false;
}

void TestConfigurationUpgrade136::upgradesToDefinition()
{
    QFETCH(int, release);
    QFETCH(bool, filled);
    QFETCH(bool, enciphered);
    // For filled rows the release is not used to build the file. It still matters further down,
    // where it selects the journal check.
    QString const plain = filled ? copy(m_template, QStringLiteral("group")) : older(release);
    QVERIFY(!plain.isEmpty());
    openToDefinition(plain, enciphered);
    if (QTest::currentTestFailed())
        return;
    QStringList expected = ConfigurationSchema::updateIds();
    // These updates are known to the schema but are not flagged under this setup. 12701, for one,
    // is flagged only when the machine has a squeeze limit. Whoever adds another conditional
    // update has to extend this list.
    for (char const *id : { "12701", "15107", "15109", "15112", "15114" })
        expected.removeAll(QLatin1String(id));
    QCOMPARE(flaggedIds(plain), expected);

    if (release == OlderConfigurationGroup::Release136) {
        // The journal of steps 1.39 to 1.41 with their update numbers (only the first and last of each).
        QStringList const journal = rows(plain,
            QStringLiteral("SELECT new_version || '|' || modification FROM Modifications WHERE new_version BETWEEN "
                           "'13900' AND '14199' ORDER BY rowid"));
        QVERIFY(journal.size() > 20);
        // The range begins at 13900, so this also fixes that no update before 13902 wrote to the
        // journal.
        QCOMPARE(journal.first(), QStringLiteral("13902|Add,Column,Physical_Machine,has_tossani_brewer"));
        QVERIFY(journal.contains(QStringLiteral("13903|Add,Table,Tossani_Preparation_Step")));
        QVERIFY(journal.contains(QStringLiteral("14001|Add,Column,Playlist,type")));
        QVERIFY(journal.contains(QStringLiteral("14010|Add,Column,Espresso_Preparation_Step,isDoubleShot")));
        QCOMPARE(journal.last(), QStringLiteral("14105|Add,Table,Webviews_Urls"));
    }
    if (!enciphered) {
        // The file is opened once more at its final version. An equal dump shows that nothing is
        // applied or journalled twice.
        QStringList const once = sqliteCli(plain, QStringLiteral(".dump"));
        QVERIFY(open(plain));
        QCOMPARE(sqliteCli(plain, QStringLiteral(".dump")), once);
    }
}

void TestConfigurationUpgrade136::step139Data()
{
    QString const plain = copy(m_template, QStringLiteral("data139"));
    // Created before the opening, since the messages checked at the end are logged while the 1.39
    // step reads the product rows.
    LogCatcher log;
    QVERIFY(open(plain));
    // Cold-water pumps (logical ids 12 to 15) get boiler 3.
    QCOMPARE(rows(plain, QStringLiteral("SELECT logical_id, boiler FROM Pump ORDER BY logical_id")),
        QStringList({ "1|0", "12|3", "13|3", "14|3", "15|3", "16|0" }));
    // Only the GUI package's rows get the customisation file; only Executive rows lose the validator.
    QCOMPARE(rows(plain,
                 QStringLiteral("SELECT id_settings, quote(default_customization_file), show_recipe_nutritional_info, "
                                "show_tossani_footer_logo FROM General_Settings ORDER BY 1")),
        QStringList({ "5|'veltmirclient1.json.factory'|1|0", "9|NULL|1|0" }));
    // The new cashless column is 1 in both rows, so unlike the validator it does not depend on the
    // protocol.
    QCOMPARE(
        rows(plain,
            QStringLiteral("SELECT ProtocolSelection, validatorEnabled, close_session_on_vend_denied_cashless1 FROM "
                           "Payment_Settings ORDER BY id_configuration")),
        QStringList({ "EXE|0|1", "MDB|1|1" }));
    QCOMPARE(
        rows(plain, QStringLiteral("SELECT grinder_sensor_advanced FROM Espresso_Settings")), QStringList({ "0" }));
    QCOMPARE(rows(plain, QStringLiteral("SELECT enabled_mixers FROM Time_Cleaning")), QStringList({ "-1" }));
    QCOMPARE(rows(plain,
                 QStringLiteral("SELECT maintenance_tossani_enable, next_maintenance_tossani_count, boost_tossani FROM "
                                "Machine_Settings")),
        QStringList({ "0|5000|0" }));
    // Links to the missing playlist 9 name none; 0, -1 and existing ones stay (1.43 later resets 0 as well).
    QCOMPARE(rows(plain,
                 QStringLiteral("SELECT id_product, id_playlist FROM Configuration_link_Beverage_link_Recipe WHERE "
                                "id_product < 110 ORDER BY rowid")),
        QStringList({ "100|2", "100|6", "101|-1", "101|-1", "102|-1" }));

    // Repairs: the lid with id 0 and the promotion's second slot; the rest left alone.
    QCOMPARE(
        rows(plain,
            QStringLiteral("SELECT id_product, data FROM Product WHERE id_product BETWEEN 110 AND 120 ORDER BY 1")),
        QStringList({ "110|{\"coffeeToGo\":{\"extra\":5,\"id\":65535,\"isLid\":true,\"lidType\":2},"
                      "\"product\":{\"name\":\"Lid\",\"product_attribute\":4,\"stop_feature\":true}}",
            "111|{\"coffeeToGo\":{\"id\":7,\"isLid\":true},\"product\":{\"name\":\"Kept\"}}", "112|no json",
            "120|{\"product\":{\"name\":\"Promo\",\"product_attribute\":0,\"stop_feature\":false},\"promotion\":{"
            "\"second_product_id\":5,\"second_product_type\":2,\"third_product_id\":-1,\"third_product_type\":0}}" }));
    // The text between these two fragments is the error of the JSON parser, so the message is
    // checked in two pieces. The opening succeeded above, which shows that one broken product does
    // not stop the upgrade.
    QVERIFY(log.contains(QStringLiteral("Failed to load data of Lid product with error "), LogLevel::Error));
    QVERIFY(log.contains(QStringLiteral(" , data= no json"), LogLevel::Error));
}

void TestConfigurationUpgrade136::coffeeToGoProducts()
{
    QString const plain = copy(m_template, QStringLiteral("ctg"));
    QVERIFY(open(plain));
    // Four placeholders are filled by chained calls, each replacing the lowest number left. The
    // keys are in alphabetical order, the order in which Qt writes a JSON object.
    QString const document
        = QStringLiteral("{\"coffeeToGo\":{\"id\":%1,\"isLid\":%2,\"lidType\":%3,\"settling Time\":0},"
                         "\"product\":{\"name\":\"%4\",\"stop_feature\":false}}");
    // The default lid is the one entry with isLid true and lidType 0. It carries the id 65535, the
    // same one the repair in step139Data() gives to a lid whose id was 0.
    QStringList expected { document.arg(65535).arg(QStringLiteral("true")).arg(0).arg(QStringLiteral("DefaultLid")) };
    // Names run ten ahead of ids: base 10 gives ids 0 to 3 named 10 to 13, base 20 gives 10 to 13
    // named 20 to 23, base 30 gives 20 to 23 named 30 to 33. With the lid that makes 1 + 3 * 4 =
    // 13 products.
    for (int base : { 10, 20, 30 }) {
        for (int k = 0; k <= 3; ++k)
            expected.append(document.arg(base - 10 + k)
                                .arg(QStringLiteral("false"))
                                .arg(-1)
                                .arg(QStringLiteral("CoffeeToGo product %1").arg(base + k)));
    }
    // 132 is the highest product id in the template, so this leaves out the three lids that were
    // in the file before.
    QCOMPARE(
        rows(plain, QStringLiteral("SELECT data FROM Product WHERE id_product > 132 AND type = 5 ORDER BY id_product")),
        expected);
    // Grouping by all three columns folds equal rows together, so a single row means that the new
    // products agree. quote() shows an empty text as two apostrophes and would show a missing
    // value as NULL.
    QCOMPARE(rows(plain,
                 QStringLiteral("SELECT quote(source), quote(source_custom), quote(source_nutritional) FROM Product "
                                "WHERE id_product > 132 GROUP BY 1, 2, 3")),
        QStringList({ "''|''|''" }));
    // Each product linked to both configurations, without playlist and recipes list.
    QCOMPARE(
        rows(plain,
            QStringLiteral("SELECT id_configuration, count(*), min(id_playlist), max(id_recipes_list) FROM "
                           "Configuration_link_Beverage_link_Recipe WHERE id_product > 132 GROUP BY 1 ORDER BY 1")),
        QStringList({ "3|13|-1|-1", "8|13|-1|-1" }));

    // Without configurations the products come without links.
    QString const empty = older(OlderConfigurationGroup::Release136);
    // This file has no products of its own, so all 13 of type 5 come from the upgrade, and with no
    // configuration to link them to the link table stays empty.
    QVERIFY(open(empty));
    QCOMPARE(rows(empty, QStringLiteral("SELECT count(*) FROM Product WHERE type = 5")), QStringList({ "13" }));
    QCOMPARE(rows(empty, QStringLiteral("SELECT count(*) FROM Configuration_link_Beverage_link_Recipe")),
        QStringList({ "0" }));
}

// A playlist table that has its data column already: 13908 warns and is flagged; 14101 adds it again.
void TestConfigurationUpgrade136::playlistDataExisting()
{
    // The column is added by hand before the opening, in the state a file would have if update
    // 13908 had already been half applied.
    QString const plain = copy(m_template, QStringLiteral("playlistdata"),
        { QStringLiteral("ALTER TABLE Playlist ADD COLUMN data VARCHAR(1024)"),
            QStringLiteral("UPDATE Playlist SET data = 'kept'") });
    QVERIFY(!plain.isEmpty());
    LogCatcher log;
    QVERIFY(open(plain));
    // Exactly one warning is expected: 13908 finds the column and reports it, and the later 14101
    // must not report it a second time.
    QCOMPARE(log.count(QStringLiteral("Column data already exists in table Playlist"), LogLevel::Warning), 1);
    QCOMPARE(log.count(QStringLiteral("Failed to upgrade database"), LogLevel::Error), 0);
    // Whatever path the column took, the final schema has to be the same as that of an ordinary
    // file.
    QCOMPARE(ConfigurationGroupFixture::differencesFromDefinition(plain), QStringList());
    // An update that finds its column in place changes nothing, so it leaves no entry in the
    // journal.
    QCOMPARE(rows(plain, QStringLiteral("SELECT count(*) FROM Modifications WHERE new_version = '13908'")),
        QStringList({ "0" }));
}

void TestConfigurationUpgrade136::playlistRoles()
{
    // A file that went through 14001: playlists of every old type, links naming some of them.
    int const release = OlderConfigurationGroup::Release140Update14001;
    // Captures the release so that the statement is built for the columns of a 1.40 file, where
    // Playlist already has its type.
    auto playlist = [release](int id, int type) {
        return OlderConfigurationGroup::insertRow(release, QStringLiteral("Playlist"),
            { { "id_playlist", QString::number(id) }, { "type", QString::number(type) } });
    };
    // Playlists 2 and 8 share type 1, but only 8 is linked, and 3 is linked twice. Comparing them
    // shows that the two roles are independent and that a repeated link adds nothing. This list
    // hides the inherited rows(), which is why the checks below call this->rows().
    QStringList const rows { playlist(1, 0), playlist(2, 1), playlist(3, 2), playlist(4, 3), playlist(5, 4),
        playlist(6, 5), playlist(7, 7), playlist(8, 1), recipeLink(release, 100, 8), recipeLink(release, 100, 3),
        recipeLink(release, 101, 3), recipeLink(release, 101, 0), recipeLink(release, 102, -1),
        OlderConfigurationGroup::insertRow(release, QStringLiteral("General_Settings"), { { "id_settings", "5" } }) };
    QString const plain = older(release, rows);
    QVERIFY(!plain.isEmpty());
    LogCatcher log;
    QVERIFY(open(plain));
    // Old type 1 becomes the screen-saver flag, a recipe link adds the dispensing flag, other types leave none.
    // (1.46 later rewrites the masks of the linked playlists with the dispensing role again.)
    QCOMPARE(this->rows(plain, QStringLiteral("SELECT id_playlist, type_flag FROM Playlist ORDER BY 1")),
        QStringList({ "1|0", "2|2", "3|4", "4|0", "5|0", "6|0", "7|0", "8|6" }));
    // The flags above add up: 2 for the screen saver and 4 for dispensing, so the linked playlist
    // 8 gets 2 + 4 = 6. One type in the list cannot be converted; it is logged once, its playlist
    // ends with 0, and the opening goes on.
    QCOMPARE(log.count(QStringLiteral("Invalid type to convert !"), LogLevel::Error), 1);
    // -1 stands for no playlist here too, as it does in the recipe links, and both disability
    // switches start off.
    QCOMPARE(this->rows(plain,
                 QStringLiteral("SELECT homepage_playlist_id, disabled_mode_playlist_id, disabilityUIAllowed, "
                                "disabilityUIIsDefault FROM General_Settings")),
        QStringList({ "-1|-1|0|0" }));
}

void TestConfigurationUpgrade136::step141Data()
{
    QString const plain = copy(m_template, QStringLiteral("data141"));
    LogCatcher log;
    QVERIFY(open(plain));
    // Special products: extra members dropped, the cup drop added; broken ones left as they were.
    QCOMPARE(rows(plain, QStringLiteral("SELECT id_product, data FROM Product WHERE type = 3 ORDER BY 1")),
        QStringList({ "130|{\"product\":{\"name\":\"Tea\",\"product_attribute\":2,\"stop_feature\":true},"
                      "\"specialProduct\":{\"cups\":3,\"specialproduct_cup_drop_from_turret\":1}}",
            "131|{\"product\":{\"name\":\"Soup\",\"product_attribute\":0,\"stop_feature\":false},"
            "\"specialProduct\":{\"specialproduct_cup_drop_from_turret\":1}}",
            "132|[]" }));
    // An empty array is valid JSON but not an object, so it takes another branch than text that
    // cannot be parsed and has its own message. The row is left alone, while a document that
    // merely lacks specialProduct, such as the soup, gets one.
    QVERIFY(log.contains(QStringLiteral("No JSON object found in data of Special Product, data= []"), LogLevel::Error));
    // Web views: three empty HTTPS addresses per configuration, settings off.
    QCOMPARE(
        rows(plain,
            QStringLiteral("SELECT id_configuration, count(*), max(protocol), max(path) FROM Webviews_Urls GROUP BY "
                           "1 ORDER BY 1")),
        QStringList({ "3|3|0|", "8|3|0|" }));
    // The file has two rows of general settings, and DISTINCT returns one only if they agree.
    // quote() makes the empty address visible as two apostrophes.
    QCOMPARE(rows(plain,
                 QStringLiteral("SELECT DISTINCT is_webviews_enabled, is_webviews_show_on_all_erogation, "
                                "is_webviews_screensaver_enabled, quote(is_webview_url_screensaver), "
                                "is_rssfeeds_show_on_all_erogation FROM General_Settings")),
        QStringList({ "0|0|0|''|0" }));
    // Each tab name twice, the second with translations; the questionnaire title once.
    QCOMPARE(
        rows(plain,
            QStringLiteral("SELECT s.string_type, s.typed_strings, group_concat(t.language_id || ':' || "
                           "t.typed_strings_translation) FROM Typed_Strings s LEFT JOIN Typed_Strings_Translations "
                           "t USING (id_typed_strings) WHERE s.string_type IN (19, 20) GROUP BY s.id_typed_strings "
                           "ORDER BY s.id_typed_strings")),
        QStringList({ "20|Web Tab 1|NULL", "20|Web Tab 1|31:Tab,58:Tab", "20|Web Tab 2|NULL",
            "20|Web Tab 2|31:Tab,58:Tab", "20|Web Tab 3|NULL", "20|Web Tab 3|31:Tab,58:Tab",
            "19|Questionnaire Title|31:Questionnaire", "19|Questionnaire String|NULL" }));
}

void TestConfigurationUpgrade136::failureLeavesFileAsItWas_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("enciphered");
    // RAISE(ABORT) makes the triggering statement fail, and the table, event and condition filled
    // in choose which statement of the upgrade that is.
    QString const trigger = QStringLiteral("CREATE TRIGGER refuse BEFORE %1 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    QTest::newRow("1.39 pumps") << trigger.arg("UPDATE ON Pump") << "1.39" << false;
    // Narrowed to product 110, the lid whose id is repaired, so updates of other products pass and
    // the failure falls in the repair itself.
    QTest::newRow("1.39 lid repair") << trigger.arg("UPDATE ON Product WHEN OLD.id_product = 110") << "1.39" << false;
    // Here the journal entry is refused, not the change it describes. The version is listed as a
    // number and as text so that the trigger fires whichever way it is written.
    QTest::newRow("1.40.01 journal") << trigger.arg("INSERT ON Modifications WHEN NEW.new_version IN (14003, '14003')")
                                     << "1.40.01" << false;
    // 14105 is the last update of step 1.41 in the journal, so nearly everything has been done by
    // then, including the earlier steps 1.39 and 1.40.01, and must be undone.
    QTest::newRow("1.41 web view address")
        << trigger.arg("INSERT ON Modifications WHEN NEW.new_version IN (14105, '14105')") << "1.41" << false;
    // An enciphered file is deciphered without its triggers: a table stands in the way there.
    QTest::newRow("1.41 table in the way, enciphered") << "CREATE TABLE Webviews_Urls (x)"
                                                       << "1.41" << true;
    QTest::newRow("1.39 table in the way, enciphered") << "CREATE TABLE Tossani_Preparation_Step (x)"
                                                       << "1.39" << true;
}

void TestConfigurationUpgrade136::failureLeavesFileAsItWas()
{
    QFETCH(QString, obstacle);
    QFETCH(QString, step);
    QFETCH(bool, enciphered);
    // The obstacle goes into a copy, because in the template it would make the other tests fail as
    // well.
    QString const plain = copy(m_template, QStringLiteral("failing"), { obstacle });
    QVERIFY(!plain.isEmpty());
    openFailsLeavingFile(plain, step, enciphered);
}

// No graphical application is needed. The include below brings in the moc output for the class,
// which is declared in this source file.
QTEST_GUILESS_MAIN(TestConfigurationUpgrade136)
#include "tst_configurationupgrade136.moc"
