/*
 * Upgrades configuration files of release 1.45 and compares what step 1.46 made of them: new
 * tables and columns, playlist masks, cup types, snack documents and picture hashes.
 * initTestCase() writes an empty and a filled template once, and the tests open copies, some with
 * extra rows or an obstacle added. The template's rows interlock: playlist roles follow from
 * recipe links and screen savers, cleaning warnings from cleaning settings, cup types from
 * configurations, so a new row can shift expected lists and counts elsewhere. Hashes are checked
 * against fixed constants and against values computed from the picture bytes.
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

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

int const First = 3; // configurations whose ids are neither consecutive nor their positions
int const Second = 8;

// An insert statement for a table of a 1.45 file that gives every NOT NULL column without a default a 0,
// unless the values name it.
QString row(QString const &table, QMap<QString, QString> const &values)
{
    return OlderConfigurationGroup::insertRow(OlderConfigurationGroup::Release145, table, values);
}

// mask is the type_flag before the upgrade. Step 1.46 adds bits for the roles it finds and leaves
// those already set: the 64 of playlist 1 becomes 68.
QString playlist(int id, int mask)
{
    return row(
        QStringLiteral("Playlist"), { { "id_playlist", QString::number(id) }, { "type_flag", QString::number(mask) } });
}

// The link always runs from product 1 of First, so two calls with one playlist give two links to
// it, as for playlist 3. The role must still be added once only.
QString recipeLink(int playlist)
{
    return row(QStringLiteral("Configuration_link_Beverage_link_Recipe"),
        { { "id_configuration", QString::number(First) }, { "id_product", QStringLiteral("1") },
            { "id_playlist", QString::number(playlist) } });
}

// data is quoted here but source is not: it is an SQL expression, so a caller can store a picture
// as text, a blob, a number or a CAST, and has to write the quotes of a text itself, as in
// "'YWJj'". The default is the keyword NULL, a product without picture.
QString product(int id, int type, QString const &data, QString const &source = QStringLiteral("NULL"))
{
    return row(QStringLiteral("Product"),
        { { "id_product", QString::number(id) }, { "type", QString::number(type) }, { "data", sqlQuoted(data) },
            { "source", source } });
}

// SHA-1 of "abc", whose Base64 text is "YWJj", and of "hello world" ("aGVsbG8gd29ybGQ=").
QString const AbcHash = QStringLiteral("a9993e364706816aba3e25717850c26c9cd0d89d");
// Both constants are lower-case hexadecimal like the stored hashes; the string comparison would
// not accept upper-case digits.
QString const HelloHash = QStringLiteral("2aae6c35c94fcfb415dbe95f408b9ce91ee846ed");

} // namespace

// Files last written by release 1.45 open and end with the 1.56 schema: the quick- and direct-selection
// tables, playlist roles, the multicup device, snack documents and picture hashes of step 1.46.
class TestConfigurationUpgrade145 : public UpgradeTestCase
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void upgradesToDefinition_data();
    void upgradesToDefinition();
    void secondOpeningChangesNothing();
    void playlistRoles();
    void multicupDefaults();
    void snackDocuments();
    void pictureHashes();
    void pictureHashesOfStoredForms();
    void failureLeavesFileAsItWas_data();
    void failureLeavesFileAsItWas();

private:
    QTemporaryDir m_templateDir;
    QString m_empty; // a 1.45 file without rows
    QString m_template; // a 1.45 file with the rows of every test, written once
};

void TestConfigurationUpgrade145::initTestCase()
{
    LogNode::instance();
    QVERIFY(m_templateDir.isValid());
    auto const n = [](int value) { return QString::number(value); };
    // Some insertion orders matter. The screen saver on playlist 5 goes in before the one on 3, so
    // an upgrade that took the first row instead of the lowest playlist would give other roles.
    // Cleaning settings go in as 2, 7, 4, and setting 2 already has a warning for module 14. The
    // recipe links to 0 and -1 name no playlist.
    QStringList const rows {
        row(QStringLiteral("Configuration"),
            { { "id_configuration", n(First) }, { "label", "'first'" }, { "description", "'one'" } }),
        row(QStringLiteral("Configuration"),
            { { "id_configuration", n(Second) }, { "label", "'second'" }, { "description", "'two'" } }),
        row(QStringLiteral("General_Settings"), { { "id_settings", "5" }, { "id_configuration", n(First) } }),
        row(QStringLiteral("General_Settings"), { { "id_settings", "9" }, { "id_configuration", n(Second) } }),
        row(QStringLiteral("Payment_Settings"), { { "id_configuration", n(First) } }),
        row(QStringLiteral("Payment_Settings"), { { "id_configuration", n(Second) } }),
        row(QStringLiteral("Machine_Settings"), { { "id_configuration", n(First) } }),
        row(QStringLiteral("Cleaning_Settings"), { { "id_cleaning_settings", "2" } }),
        row(QStringLiteral("Cleaning_Settings"), { { "id_cleaning_settings", "7" } }),
        row(QStringLiteral("Cleaning_Settings"), { { "id_cleaning_settings", "4" } }),
        row(QStringLiteral("Warning_Cleaning"), { { "id_cleaning_settings", "2" }, { "module_cleaning", "14" } }),
        // Playlists: recipe link only, neither, recipe link and screen saver, neither, a second screen saver.
        playlist(1, 64),
        playlist(2, 0),
        playlist(3, 8),
        playlist(4, 16),
        playlist(5, 0),
        recipeLink(1),
        recipeLink(3),
        recipeLink(3),
        recipeLink(0),
        recipeLink(-1),
        row(QStringLiteral("ScreenSaver"), { { "id_playlist", "5" } }),
        row(QStringLiteral("ScreenSaver"), { { "id_playlist", "3" } }),
        row(QStringLiteral("ScreenSaver"), { { "id_playlist", "-1" } }),
        // Snacks good, broken and without objects; a beverage with a snack-like document.
        product(1, 2,
            QStringLiteral("{\"product\":{\"name\":\"Bar\",\"stop_feature\":true,\"product_attribute\":3,"
                           "\"extra\":1,\"selection_number\":4},\"snack\":{\"price\":5,\"slave_machine_number\":2},"
                           "\"other\":[1]}"),
            QStringLiteral("'YWJj'")),
        product(2, 2, QStringLiteral("{\"product\":{\"name\":\"Nuts\"}}")),
        product(3, 2, QStringLiteral("not json")),
        product(4, 2, QStringLiteral("[1,2]")),
        product(5, 2, QStringLiteral("{\"snack\":{}}")),
        product(6, 1, QStringLiteral("{\"product\":{\"name\":\"Tea\",\"extra\":1}}"), QStringLiteral("''")),
        row(QStringLiteral("Product_Category"), { { "product_category_id", "1" }, { "image", "'aGVsbG8gd29ybGQ='" } }),
        row(QStringLiteral("Product_Category"), { { "product_category_id", "2" } }),
        row(QStringLiteral("Product_Category"), { { "product_category_id", "3" }, { "image", "''" } }),
    };
    QString error;
    m_template = m_templateDir.filePath(QStringLiteral("release145.sqlite"));
    QVERIFY2(OlderConfigurationGroup::write(m_template, OlderConfigurationGroup::Release145, rows, &error),
        qPrintable(error));
    m_empty = m_templateDir.filePath(QStringLiteral("empty145.sqlite"));
    QVERIFY2(
        OlderConfigurationGroup::write(m_empty, OlderConfigurationGroup::Release145, {}, &error), qPrintable(error));
}

void TestConfigurationUpgrade145::init() { setUpFunction(); }

void TestConfigurationUpgrade145::cleanup() { tearDownFunction(); }

void TestConfigurationUpgrade145::upgradesToDefinition_data()
{
    QTest::addColumn<bool>("filled");
    QTest::addColumn<bool>("enciphered");
    // Updates that add rows per configuration or per cleaning setting have to cope with having
    // none: the counts checked for this row are 0 instead of 8 and 4.
    QTest::newRow("no configuration, plain") << false << false;
    QTest::newRow("two configurations, plain") << true << false;
    QTest::newRow("two configurations, enciphered") << true << true;
}

void TestConfigurationUpgrade145::upgradesToDefinition()
{
    QFETCH(bool, filled);
    QFETCH(bool, enciphered);
    QString const plain = copy(filled ? m_template : m_empty, QStringLiteral("group"));
    QVERIFY(!plain.isEmpty());
    openToDefinition(plain, enciphered);
    // A failed check ends only the helper it stands in, so the result has to be asked for here
    // before the file is read further.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(rows(plain, QStringLiteral("PRAGMA foreign_key_check")), QStringList());

    // The five ids removed here are expected to stay unflagged in a file that starts at 1.45 too;
    // the rest must come in the order of updateIds().
    QStringList expected = ConfigurationSchema::updateIds();
    for (char const *id : { "12701", "15107", "15109", "15112", "15114" })
        expected.removeAll(QLatin1String(id));
    QCOMPARE(flaggedIds(plain), expected);

    // The journal of step 1.46, in the order of its updates.
    QStringList const journal = rows(plain,
        QStringLiteral("SELECT new_version, modification FROM Modifications WHERE new_version "
                       "BETWEEN 14600 AND 14699 ORDER BY rowid"));
    // The query does not filter on the kind of modification, so this is the whole journal between
    // 14600 and 14699, and an additional row of any kind fails the comparison. One update can
    // write several rows: 14603 has one for each of its three tables.
    QCOMPARE(journal,
        QStringList(
            { "14601|Add,Column,General_Settings,webcam_enabled", "14602|Add,Column,General_Settings,ntp_enabled",
                "14603|Add,Table,QuickSelection_Settings", "14603|Add,Table,QuickSelection_ProductOffset",
                "14603|Add,Table,QuickSelection_ProductCustomization", "14604|Add,Table,DirectSelection_Settings",
                "14606|Add,Column,Physical_Machine,has_multicup", "14606|Add,Table,Multicup_Cup_Type",
                "14606|Add,Table,Multicup_Column", "14606|Add,Column,Recipe,multicup_column",
                "14606|Add,Column,Customization,slider_type", "14606|Add,Column,Customization,alternative_column",
                "14608|Add,Column,Product,source_hash", "14608|Add,Column,Product_Category,image_hash" }));

    // Without configurations the multicup tables stay empty; the cleaning warnings follow the settings rows.
    QCOMPARE(
        rows(plain, QStringLiteral("SELECT count(*) FROM Multicup_Cup_Type")), QStringList({ filled ? "8" : "0" }));
    // Four is the warning the template already holds plus one for each of its three cleaning
    // settings.
    QCOMPARE(rows(plain, QStringLiteral("SELECT count(*) FROM Warning_Cleaning WHERE module_cleaning = 14")),
        QStringList({ filled ? "4" : "0" }));
}

void TestConfigurationUpgrade145::secondOpeningChangesNothing()
{
    QString const plain = copy(m_template, QStringLiteral("twice"));
    QVERIFY(open(plain));
    QStringList const once = sqliteCli(plain, QStringLiteral(".dump"));
    // Created after the first opening, so that only messages of the second one are counted.
    LogCatcher log;
    QVERIFY(open(plain));
    QCOMPARE(log.count(QStringLiteral("Flagging update"), LogLevel::Info), 0);
    QCOMPARE(sqliteCli(plain, QStringLiteral(".dump")), once);
}

void TestConfigurationUpgrade145::playlistRoles()
{
    QString const plain = copy(m_template, QStringLiteral("roles"));
    // A recipe link adds 4 to the mask and the chosen screen saver adds 2. Playlist 3 has both
    // roles and goes from 8 to 8 + 4 + 2 = 14, although two recipe links name it; its document
    // then gets type 2, not 4.
    QVERIFY(open(plain));
    // The document differs between playlists only in type, which takes the place of %1.
    QString const data = QStringLiteral("{\"id\":\"\",\"isActive\":false,\"mode\":0,\"type\":%1}");
    // 1: recipe link; 2 and 4: neither, masks untouched; 3: recipe links and the lowest screen saver, keeping
    // both roles; 5: a screen saver not taken.
    QCOMPARE(rows(plain, QStringLiteral("SELECT id_playlist, type_flag, data FROM Playlist ORDER BY id_playlist")),
        QStringList({ QStringLiteral("1|68|") + data.arg(4), QStringLiteral("2|0|") + data.arg(0),
            QStringLiteral("3|14|") + data.arg(2), QStringLiteral("4|16|") + data.arg(0),
            QStringLiteral("5|0|") + data.arg(0) }));
}

void TestConfigurationUpgrade145::multicupDefaults()
{
    QString const plain = copy(m_template, QStringLiteral("multicup"));
    QVERIFY(open(plain));
    // Four cup types for each configuration, under the ids 3 and 8. They do not depend on other
    // settings: Second has no Machine_Settings row and still gets its four.
    QCOMPARE(rows(plain,
                 QStringLiteral("SELECT configuration_id, name, gripper_position, read_only FROM Multicup_Cup_Type "
                                "ORDER BY configuration_id, gripper_position")),
        QStringList({ "3|57|280|1", "3|70|1800|1", "3|73|2150|1", "3|80|2600|1", "8|57|280|1", "8|70|1800|1",
            "8|73|2150|1", "8|80|2600|1" }));
    // The columns refer to a cup by id alone, so ids must not repeat between configurations: eight
    // rows, eight ids. The join below relies on this to find the one cup of a column.
    QCOMPARE(rows(plain, QStringLiteral("SELECT count(DISTINCT id) FROM Multicup_Cup_Type")), QStringList({ "8" }));
    // Odd columns hold the configuration's own "70" cup, even ones its "57" cup.
    QCOMPARE(rows(plain,
                 QStringLiteral("SELECT c.configuration_id, c.column_number, t.name, t.configuration_id, "
                                "quote(c.connections), c.use_electromagnet FROM Multicup_Column c JOIN "
                                "Multicup_Cup_Type t ON t.id = c.cup_id ORDER BY c.configuration_id, c.column_number")),
        QStringList({ "3|1|70|3|''|1", "3|2|57|3|''|1", "3|3|70|3|''|1", "3|4|57|3|''|1", "3|5|70|3|''|1",
            "8|1|70|8|''|1", "8|2|57|8|''|1", "8|3|70|8|''|1", "8|4|57|8|''|1", "8|5|70|8|''|1" }));
    // One new warning per cleaning-settings row, beside the one that existed.
    QCOMPARE(rows(plain,
                 QStringLiteral("SELECT id_cleaning_settings, enable, delta_time, delta_cup, machine_block FROM "
                                "Warning_Cleaning WHERE module_cleaning = 14 ORDER BY rowid")),
        QStringList({ "2|NULL|NULL|NULL|NULL", "2|0|1000|1000|0", "4|0|1000|1000|0", "7|0|1000|1000|0" }));
}

void TestConfigurationUpgrade145::snackDocuments()
{
    QString const plain = copy(m_template, QStringLiteral("snacks"));
    LogCatcher log;
    QVERIFY(open(plain));
    // Product 1 shows what is kept: extra, selection_number and other disappear, price stays 5 and
    // slave_machine_number goes from 2 to 0. Product 2 lacks the optional members and gets
    // product_attribute 0, stop_feature false and a snack object. Products 3 to 5 cannot be
    // converted and keep their text, and product 6 is no snack, its type being 1.
    QCOMPARE(rows(plain, QStringLiteral("SELECT id_product, data FROM Product ORDER BY id_product")),
        QStringList({ "1|{\"product\":{\"name\":\"Bar\",\"product_attribute\":3,\"stop_feature\":true},"
                      "\"snack\":{\"price\":5,\"slave_machine_number\":0}}",
            "2|{\"product\":{\"name\":\"Nuts\",\"product_attribute\":0,\"stop_feature\":false},"
            "\"snack\":{\"slave_machine_number\":0}}",
            "3|not json", "4|[1,2]", "5|{\"snack\":{}}", "6|{\"product\":{\"name\":\"Tea\",\"extra\":1}}" }));
    // The signature is part of the logged text and has to match to the letter, so renaming the
    // function or changing its parameter breaks the count. Three errors are expected, one each for
    // products 3, 4 and 5; such a document does not stop the upgrade, since open() above succeeds.
    QString const signature = QStringLiteral("bool ConfigurationUpgrader::upgradeDatabaseTo146(ZtSqlQuery&)");
    QCOMPARE(log.count(signature, LogLevel::Error), 3);
    QVERIFY(log.contains(QStringLiteral("Failed to load data of Snack product with error "), LogLevel::Error));
    QVERIFY(log.contains(QStringLiteral(", data=not json"), LogLevel::Error));
    QVERIFY(log.contains(QStringLiteral("No JSON object found in data of Snack product, data=[1,2]"), LogLevel::Error));
    QVERIFY(log.contains(QStringLiteral("No JSON 'product' object found in data of Snack product, data={\"snack\":{}}"),
        LogLevel::Error));
}

void TestConfigurationUpgrade145::pictureHashes()
{
    QString const plain = copy(m_template, QStringLiteral("hashes"));
    QVERIFY(open(plain));
    // Pictures without content keep no hash.
    QCOMPARE(rows(plain, QStringLiteral("SELECT product_category_id, image_hash FROM Product_Category ORDER BY 1")),
        QStringList({ QStringLiteral("1|") + HelloHash, QStringLiteral("2|NULL"), QStringLiteral("3|NULL") }));
    // quote() prints a missing hash as NULL and a stored one between quotes, so an empty text
    // could not pass for a missing hash. Of these products only the first has a picture with
    // content.
    QCOMPARE(rows(plain, QStringLiteral("SELECT id_product, quote(source_hash) FROM Product ORDER BY 1")),
        QStringList({ QStringLiteral("1|'%1'").arg(AbcHash), "2|NULL", "3|NULL", "4|NULL", "5|NULL", "6|NULL" }));
}

// Pictures in the forms a file may hold them (Base64 text broken into lines, a blob, bytes that are no UTF-8 text, a
// number, a picture over many pages): each hash is the SHA-1 of the bytes its Base64 decodes to, and every other
// value of the rows is kept as it was.
void TestConfigurationUpgrade145::pictureHashesOfStoredForms()
{
    // The bytes are undefined until the loop below has written each of them. Their Base64 text has
    // 93336 characters, more than SQLite's largest page of 65536 bytes, so the value spills onto
    // overflow pages whatever the page size of the file.
    QByteArray large(70000, Qt::Uninitialized);
    // The values run 0, 7, 14 and so on and wrap at 251: i = 36 gives 252 % 251 = 1. The pattern
    // repeats only after 251 bytes, which does not line up with blocks of a power of two, so
    // swapped blocks would change the hash.
    for (int i = 0; i < large.size(); ++i)
        large[i] = char(i * 7 % 251);
    QByteArray const largeText = large.toBase64();
    // What each picture must decode to. For 102 the bytes FF and FE, which are no Base64
    // characters, are to be skipped. For 103 the digits of the number serve as Base64 text: five
    // of them carry 30 bits, enough for 3 whole bytes. Product 106 is absent because an empty
    // picture gets no hash.
    QMap<int, QByteArray> const decoded { { 100, "abc" }, { 101, "abc" }, { 102, "hello world" },
        { 103, QByteArray::fromBase64("12345") }, { 104, large }, { 105, QByteArray::fromBase64("YWJj") } };
    QString const plain = copy(m_template, QStringLiteral("forms"),
        { product(100, 1, QStringLiteral("{}"), QStringLiteral("'YW\nJj'")),
            product(101, 1, QStringLiteral("{}"), QStringLiteral("X'59574A6A'")),
            product(
                102, 1, QStringLiteral("{}"), QStringLiteral("CAST(X'FF614756736247386764323979624751FE3D' AS TEXT)")),
            product(103, 1, QStringLiteral("{}"), QStringLiteral("12345")),
            product(104, 1, QStringLiteral("{}"), sqlQuoted(QString::fromLatin1(largeText))),
            product(105, 1, QStringLiteral("{}"), QStringLiteral("'YWJj'")),
            product(106, 1, QStringLiteral("{}"), QStringLiteral("X''")) });
    QVERIFY(!plain.isEmpty());
    // hex() and typeof() together pin down content and storage class, so a blob rewritten as text
    // with the same bytes would be noticed. The limit of 100 leaves out the template's products,
    // two of whose documents the upgrade rewrites.
    QString const kept
        = QStringLiteral("SELECT id_product, type, data, hex(source), typeof(source), quote(source_custom) "
                         "FROM Product WHERE id_product >= 100 ORDER BY 1");
    QString const categories
        = QStringLiteral("SELECT product_category_id, quote(image) FROM Product_Category ORDER BY 1");
    // Both snapshots have to be read before open(), which changes the file in place.
    QStringList const products = rows(plain, kept);
    QStringList const images = rows(plain, categories);
    QVERIFY(open(plain));
    QCOMPARE(rows(plain, kept), products);
    QCOMPARE(rows(plain, categories), images);
    QStringList expected;
    // QMap iterates by ascending key, which gives the order of the query below; 106 is appended
    // last for the same reason.
    for (auto it = decoded.cbegin(); it != decoded.cend(); ++it)
        expected.append(QStringLiteral("%1|%2").arg(it.key()).arg(
            QString::fromLatin1(QCryptographicHash::hash(it.value(), QCryptographicHash::Sha1).toHex())));
    expected.append(QStringLiteral("106|NULL"));
    // quote() puts the stored hashes between quotes that expected does not have, so they are
    // stripped here; NULL passes unchanged.
    QCOMPARE(rows(plain,
                 QStringLiteral("SELECT id_product, quote(source_hash) FROM Product WHERE id_product >= 100 "
                                "ORDER BY 1"))
                 .replaceInStrings(QStringLiteral("'"), QString()),
        expected);
    // Ties the computed hashes to a fixed constant, since the list above comes from the test's own
    // hashing.
    QCOMPARE(expected.constFirst(), QStringLiteral("100|") + AbcHash);
}

void TestConfigurationUpgrade145::failureLeavesFileAsItWas_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<bool>("enciphered");
    QString const trigger = QStringLiteral("CREATE TRIGGER refuse BEFORE %1 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // Matches playlist 3 alone, the one whose mask ends at 14.
    QTest::newRow("playlist role") << trigger.arg("UPDATE ON Playlist WHEN NEW.type_flag = 14") << false;
    // Warnings are added for settings 2, 4 and 7 in that order, so the one refused is the second,
    // and no trace of the first may remain.
    QTest::newRow("cleaning warning") << trigger.arg("INSERT ON Warning_Cleaning WHEN NEW.id_cleaning_settings = 4")
                                      << false;
    // Comparing the documents keeps the trigger from firing on updates of other columns. Product 2
    // qualifies because its document gains default members.
    QTest::newRow("snack update") << trigger.arg("UPDATE ON Product WHEN OLD.id_product = 2 AND NEW.data <> OLD.data")
                                  << false;
    // Adding image_hash fires no trigger, but storing the hash of category 1 does. This belongs to
    // 14608, the last journaled update, so the tables and columns of the earlier ones have to be
    // gone again after the failure.
    QTest::newRow("category hash") << trigger.arg("UPDATE ON Product_Category") << false;
    // An enciphered file is deciphered without its triggers: a table stands in the way there.
    QTest::newRow("table in the way, enciphered") << "CREATE TABLE Multicup_Column (x)" << true;
}

void TestConfigurationUpgrade145::failureLeavesFileAsItWas()
{
    QFETCH(QString, obstacle);
    QFETCH(bool, enciphered);
    // The obstacle is run on the copy ahead of the opening. A Multicup_Column table that already
    // exists collides with the one 14606 creates.
    QString const plain = copy(m_template, QStringLiteral("failing"), { obstacle });
    QVERIFY(!plain.isEmpty());
    openFailsLeavingFile(plain, QStringLiteral("1.46"), enciphered);
}

QTEST_GUILESS_MAIN(TestConfigurationUpgrade145)
#include "tst_configurationupgrade145.moc"
