/*
 * Opens configuration files laid out as release 1.41 left them and checks the tables, journal, log
 * and update flags found after the upgrade. initTestCase() writes two template files once, an
 * empty one and one whose rows serve several tests together, and each test opens a copy, so it
 * cannot disturb the next. Because the rows are shared, a changed insert can move expected values
 * in more than one test: product 11 counts for the playlist links, the promotion repair and the
 * selection numbers. The failure cases first put an obstacle into their copy and expect the
 * opening to fail.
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

// An insert statement for a table of a 1.41 file that gives every NOT NULL column without a default a 0,
// unless the values name it.
QString row(QString const &table, QMap<QString, QString> const &values)
{
    // The values enter the statement as SQL expressions, so text has to arrive quoted, as in
    // "'first'", while numbers go in bare. An unquoted word would be read by SQLite as a column
    // name and the insert refused.
    return OlderConfigurationGroup::insertRow(OlderConfigurationGroup::Release141, table, values);
}

// Quotes data itself, so callers hand over the bare document, which need not be valid JSON:
// "{broken" is stored like the others.
QString product(int id, int type, QString const &data)
{
    return row(QStringLiteral("Product"),
        { { "id_product", QString::number(id) }, { "type", QString::number(type) }, { "data", sqlQuoted(data) } });
}

// A recipe link of a product (one per product here).
QString recipeLink(int id, int playlist)
{
    // The link belongs to configuration First, and playlist may name one that has no row: the
    // template links product 11 to 4 and product 12 to -1.
    return row(QStringLiteral("Configuration_link_Beverage_link_Recipe"),
        { { "id_configuration", QString::number(First) }, { "id_product", QString::number(id) },
            { "id_playlist", QString::number(playlist) } });
}

// The first reference is right, since product 10 has type 1, but the second gives type 1 for
// product 11, which is stored with type 2. The member "other" lies outside the promotion, so a
// repair that wrote back the promotion object alone would be noticed.
QString const PromotionText = QStringLiteral("{\"promotion\":{\"first_product_id\":10,\"first_product_type\":1,"
                                         "\"second_product_id\":11,\"second_product_type\":1,\"name\":\"two\"},"
                                         "\"other\":true}");
// Product 12 does have type 5, so there is nothing to repair. The spaces inside the braces are
// part of the check: if the document were parsed and written back compact they would vanish, and
// the comparison in promotionRepairs() would fail.
QString const RightPromotion
    = QStringLiteral("{ \"promotion\": { \"first_product_id\": 12, \"first_product_type\": 5 } }");

} // namespace

// Files last written by release 1.41 open and end with the 1.56 schema: steps 1.42 to 1.45 (grinder settings,
// playlist links, customisation names, promotion repairs, selection numbers, the re-added columns).
class TestConfigurationUpgrade141 : public UpgradeTestCase
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase() once before the tests, and init() and cleanup() around each test
    // function, again for each of its data rows. A slot ending in _data is no test itself; it
    // fills the table from which the function of the same name fetches.
    void initTestCase();
    void init();
    void cleanup();

    void upgradesToDefinition_data();
    void upgradesToDefinition();
    void stepData();
    void promotionRepairs();
    void selectionNumbers_data();
    void selectionNumbers();
    void failureLeavesFileAsItWas_data();
    void failureLeavesFileAsItWas();

private:
    // Both template paths lie in this directory, which is removed with its contents when the test
    // object is destroyed.
    QTemporaryDir m_templateDir;
    QString m_empty; // a 1.41 file without rows
    QString m_template; // a 1.41 file with the rows of every test, written once
};

void TestConfigurationUpgrade141::initTestCase()
{
    LogNode::instance();
    QVERIFY(m_templateDir.isValid());
    auto const n = [](int value) { return QString::number(value); };
    // Settings rows 5 and 9 belong to configurations 3 and 8, so the two keys are not
    // interchangeable. Only First has payment settings, which is why stepData() expects one
    // audit_device_enabled value but two contrasts. Playlists 2 and 6 are the ones that exist; 4,
    // 7, 0 and -1 in the links and screen savers name no row.
    QStringList const rows {
        row(QStringLiteral("Configuration"),
            { { "id_configuration", n(First) }, { "label", "'first'" }, { "description", "'one'" } }),
        row(QStringLiteral("Configuration"),
            { { "id_configuration", n(Second) }, { "label", "'second'" }, { "description", "'two'" } }),
        row(QStringLiteral("General_Settings"), { { "id_settings", "5" }, { "id_configuration", n(First) } }),
        row(QStringLiteral("General_Settings"), { { "id_settings", "9" }, { "id_configuration", n(Second) } }),
        row(QStringLiteral("Payment_Settings"), { { "id_configuration", n(First) } }),
        row(QStringLiteral("Machine_Settings"), { { "id_configuration", n(First) } }),
        row(QStringLiteral("Machine_Settings"), { { "id_configuration", n(Second) } }),
        row(QStringLiteral("Espresso_Settings"), { { "id_espresso_settings", "1" } }),
        row(QStringLiteral("Playlist"), { { "id_playlist", "2" } }),
        row(QStringLiteral("Playlist"), { { "id_playlist", "6" } }),
        // Links to a kept playlist, to deleted ones, to none.
        recipeLink(10, 2),
        recipeLink(11, 4),
        recipeLink(12, -1),
        recipeLink(20, 0),
        recipeLink(21, 6),
        row(QStringLiteral("ScreenSaver"), { { "id_ScreenSaver", "1" }, { "id_playlist", "7" } }),
        row(QStringLiteral("ScreenSaver"), { { "id_ScreenSaver", "2" }, { "id_playlist", "6" } }),
        // Referable products, promotions right, wrong, naming an unknown product, broken, without member.
        product(10, 1, QStringLiteral("{\"product\":{\"name\":\"Tea\"}}")),
        product(11, 2, QStringLiteral("{\"product\":{\"selection_number\":7}}")),
        product(12, 5, QStringLiteral("{}")),
        product(20, 4, PromotionText),
        product(21, 4, QStringLiteral("{\"promotion\":{\"first_product_id\":99,\"first_product_type\":1}}")),
        product(22, 4, RightPromotion),
        product(23, 4, QStringLiteral("{broken")),
        product(24, 4, QStringLiteral("{\"other\":1}")),
    };
    QString error;
    m_template = m_templateDir.filePath(QStringLiteral("release141.sqlite"));
    // A failed check in initTestCase() keeps Qt Test from running the test functions, so none of
    // them works on a template that was not written.
    QVERIFY2(OlderConfigurationGroup::write(m_template, OlderConfigurationGroup::Release141, rows, &error),
        qPrintable(error));
    m_empty = m_templateDir.filePath(QStringLiteral("empty141.sqlite"));
    QVERIFY2(
        OlderConfigurationGroup::write(m_empty, OlderConfigurationGroup::Release141, {}, &error), qPrintable(error));
}

void TestConfigurationUpgrade141::init() { setUpFunction(); }

void TestConfigurationUpgrade141::cleanup() { tearDownFunction(); }

void TestConfigurationUpgrade141::upgradesToDefinition_data()
{
    QTest::addColumn<bool>("filled");
    QTest::addColumn<bool>("enciphered");
    // Without products: "14502" adds its column and is flagged instead of failing at every opening.
    QTest::newRow("empty catalogue, plain") << false << false;
    QTest::newRow("filled, plain") << true << false;
    QTest::newRow("filled, enciphered") << true << true;
}

void TestConfigurationUpgrade141::upgradesToDefinition()
{
    QFETCH(bool, filled);
    QFETCH(bool, enciphered);
    QString const plain = copy(filled ? m_template : m_empty, QStringLiteral("group"));
    QVERIFY(!plain.isEmpty());
    openToDefinition(plain, enciphered);
    // A failed check inside openToDefinition() returns from that helper only, not from this
    // function. Without this condition the comparisons below would go on with a file that did not
    // upgrade and add a misleading second failure.
    if (QTest::currentTestFailed())
        return;
    // Five ids of the update list are expected to carry no flag, with rows in the file or without.
    // String lists compare position by position, so flaggedIds() has to give the ids in the order
    // of updateIds().
    QStringList expected = ConfigurationSchema::updateIds();
    for (char const *id : { "12701", "15107", "15109", "15112", "15114" })
        expected.removeAll(QLatin1String(id));
    QCOMPARE(flaggedIds(plain), expected);

    // The journal rows of steps 1.42 to 1.45; "14202" adds its column without one.
    QStringList const journal = rows(plain,
        QStringLiteral("SELECT new_version || '|' || modification FROM Modifications WHERE new_version "
                       "BETWEEN '14200' AND '14599' AND modification LIKE 'Add,%' ORDER BY rowid"));
    // Three columns appear twice: price_ui_visibility under 14401 and 14501, audit_device_enabled
    // under 14402 and 14504, webui_appimage_file under 14206 and 14505. The later update writes
    // its own journal row although the column was journaled before, so these are not duplicates to
    // be dropped.
    QCOMPARE(journal,
        QStringList({ "14201|Add,Column,Espresso_Settings,infusion_powderdose_grinder1",
            "14201|Add,Column,Espresso_Settings,infusion_powderdose_grinder2",
            "14201|Add,Column,Espresso_Settings,infusion_current_grinder1",
            "14201|Add,Column,Espresso_Settings,infusion_current_grinder2",
            "14203|Add,Column,General_Settings,deliveries_before_showing_questionnaire",
            "14204|Add,Column,General_Settings,enable_orbix", "14206|Add,Column,General_Settings,webui_appimage_file",
            "14304|Add,Column,Recipe,own_cup", "14305|Add,Column,Machine_Settings,contrast",
            "14401|Add,Column,General_Settings,price_ui_visibility",
            "14402|Add,Column,Payment_Settings,audit_device_enabled",
            "14501|Add,Column,General_Settings,price_ui_visibility", "14502|Add,Column,Product,selection_number",
            "14503|Add,Column,General_Settings,product_name_mode",
            "14504|Add,Column,Payment_Settings,audit_device_enabled",
            "14505|Add,Column,General_Settings,webui_appimage_file" }));
    QVERIFY(
        rows(plain, QStringLiteral("SELECT * FROM Modifications WHERE modification LIKE '%always_send_mdb_cashsale%'"))
            .isEmpty());
    // A second opening changes nothing.
    QStringList const once = sqliteCli(plain, QStringLiteral(".dump"));
    // The dump is schema and rows as SQL text, so an update that ran twice would show, for
    // instance as one more Modifications row. The reopening is limited to the plain data rows.
    if (!enciphered) {
        QVERIFY(open(plain));
        QCOMPARE(sqliteCli(plain, QStringLiteral(".dump")), once);
    }
}

void TestConfigurationUpgrade141::stepData()
{
    QString const plain = copy(m_template, QStringLiteral("data"));
    QVERIFY(open(plain));
    // The template gives the Espresso_Settings row nothing but its id, and the four columns are
    // added by 14201, so the values come from the upgrade: 0 for both powder doses, 2 for both
    // currents.
    QCOMPARE(rows(plain,
                 QStringLiteral("SELECT infusion_powderdose_grinder1, infusion_powderdose_grinder2, "
                                "infusion_current_grinder1, infusion_current_grinder2 FROM Espresso_Settings")),
        QStringList({ "0|0|2|2" }));
    QCOMPARE(rows(plain, QStringLiteral("SELECT contrast FROM Machine_Settings")), QStringList({ "100", "100" }));
    QCOMPARE(rows(plain, QStringLiteral("SELECT product_name_mode, price_ui_visibility FROM General_Settings")),
        QStringList({ "1|0", "1|0" }));
    // One value, because First alone has a Payment_Settings row and the upgrade creates none for
    // Second.
    QCOMPARE(rows(plain, QStringLiteral("SELECT audit_device_enabled FROM Payment_Settings")), QStringList({ "0" }));
    // Links to deleted playlists name none; 0 names none already only when no playlist 0 exists.
    QCOMPARE(
        rows(plain,
            QStringLiteral("SELECT id_product, id_playlist FROM Configuration_link_Beverage_link_Recipe ORDER BY 1")),
        QStringList({ "10|2", "11|-1", "12|-1", "20|-1", "21|6" }));
    QCOMPARE(rows(plain, QStringLiteral("SELECT id_ScreenSaver, id_playlist FROM ScreenSaver ORDER BY 1")),
        QStringList({ "1|-1", "2|6" }));
    // The questionnaire and the five customisation names, first of the texts (the payment names of 14401 and
    // 14501 are deleted again by step 1.51).
    QCOMPARE(
        rows(plain,
            QStringLiteral("SELECT string_type, typed_strings FROM Typed_Strings ORDER BY id_typed_strings LIMIT 6")),
        QStringList({ "19|Questionnaire String", "5|Sugar strength", "5|Milk strength", "5|Chocolate strength",
            "5|Coffee water quantity", "5|Coffee strength" }));
    // The accented letters are written as Unicode escapes, so the comparison does not depend on
    // the encoding of this source file.
    QCOMPARE(rows(plain,
                 QStringLiteral("SELECT t.language_id, t.typed_strings_translation FROM Typed_Strings_Translations t "
                                "JOIN Typed_Strings s USING (id_typed_strings) WHERE s.typed_strings = "
                                "'Coffee water quantity' ORDER BY t.rowid")),
        QStringList({ "14|Kafearen maila", "24|Nivell de caf\u00e8", "31|Coffee level", "37|Niveau du Caf\u00e9",
            "42|Kaffeestand", "58|Livello caff\u00e8", "91|N\u00edvel de caf\u00e9", "111|Nivel de caf\u00e8" }));
    // hex() shows the stored bytes themselves, so accented letters are checked as UTF-8 sequences
    // such as C3BA, without any text conversion on the way out.
    QCOMPARE(rows(plain,
                 QStringLiteral("SELECT hex(t.typed_strings_translation) FROM Typed_Strings_Translations t JOIN "
                                "Typed_Strings s USING (id_typed_strings) WHERE s.typed_strings = 'Sugar strength' "
                                "AND t.language_id IN (91, 111) ORDER BY t.language_id")),
        QStringList({ "41C3A7C3BA636172", "417AC3BA636172" }));
}

void TestConfigurationUpgrade141::promotionRepairs()
{
    QString const plain = copy(m_template, QStringLiteral("promotions"));
    // The catcher has to exist before open(), since the messages checked below are logged during
    // the upgrade.
    LogCatcher log;
    // The repaired document comes back with its members in alphabetical order, "other" before
    // "promotion" and "name" before "second_product_id", so the expected text of product 20
    // differs from PromotionText in more than the one type.
    QVERIFY(open(plain));
    // The snack's type is corrected and written compact; the right, unknown, broken and memberless ones stay.
    QCOMPARE(rows(plain, QStringLiteral("SELECT id_product, data FROM Product WHERE type = 4 ORDER BY 1")),
        QStringList({ "20|{\"other\":true,\"promotion\":{\"first_product_id\":10,\"first_product_type\":1,"
                      "\"name\":\"two\",\"second_product_id\":11,\"second_product_type\":2}}",
            "21|{\"promotion\":{\"first_product_id\":99,\"first_product_type\":1}}",
            QStringLiteral("22|") + RightPromotion, "23|{broken", "24|{\"other\":1}" }));
    // One warning in all: the reference to product 10 is right, and products 21 to 24 are not
    // repaired. What the upgrade cannot resolve is logged as an error instead. The doubled spaces
    // in the messages belong to the logged text and have to match.
    QCOMPARE(log.count(QStringLiteral("Corrupted promotion with dbId: "), LogLevel::Warning), 1);
    QVERIFY(log.contains(
        QStringLiteral(
            "Corrupted promotion with dbId:  20  detected!  Wrong  second_product_type  =  1 ! Expected type:  2"),
        LogLevel::Warning));
    QVERIFY(log.contains(
        QStringLiteral("Not existing product dbId= 99  (Snack, Beverage or CTG) for promotion:  21"), LogLevel::Error));
    QVERIFY(log.contains(
        QStringLiteral("Wrong json in Product.data for Product with id:  23 (\"{broken\")"), LogLevel::Error));
    QVERIFY(log.contains(QStringLiteral("Missing promotion json key in Product data with id:  24"), LogLevel::Error));
}

void TestConfigurationUpgrade141::selectionNumbers_data()
{
    QTest::addColumn<QString>("firstData");
    QTest::addColumn<QStringList>("expected");
    // Without a number in the first product every product is numbered by its position.
    QTest::newRow("numbered") << QStringLiteral("{\"product\":{\"name\":\"Tea\"}}")
                              << QStringList({ "10|1", "11|2", "12|3", "20|4", "21|5", "22|6", "23|7", "24|8" });
    // With a 12 in the first product the stored numbers count: product 11 keeps its 7, and the
    // products whose documents hold none get -1. In the row above the same 7 is ignored and
    // product 11 gets 2, its position.
    QTest::newRow("stored") << QStringLiteral("{\"product\":{\"selection_number\":12}}")
                            << QStringList({ "10|12", "11|7", "12|-1", "20|-1", "21|-1", "22|-1", "23|-1", "24|-1" });
}

void TestConfigurationUpgrade141::selectionNumbers()
{
    QFETCH(QString, firstData);
    QFETCH(QStringList, expected);
    // The update runs on the copy before it is opened, so the template keeps its own document for
    // product 10.
    QString const plain = copy(m_template, QStringLiteral("numbers"),
        { QStringLiteral("UPDATE Product SET data = %1 WHERE id_product = 10").arg(sqlQuoted(firstData)) });
    QVERIFY(open(plain));
    QCOMPARE(rows(plain, QStringLiteral("SELECT id_product, selection_number FROM Product ORDER BY 1")), expected);
}

void TestConfigurationUpgrade141::failureLeavesFileAsItWas_data()
{
    QTest::addColumn<QString>("obstacle");
    // The release step in which the obstacle strikes: own_cup, for instance, is added by update
    // 14304 and so belongs to 1.43.
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("enciphered");
    // RAISE(ABORT) makes the refused statement fail with an SQL error. SQLite triggers fire per
    // row, so a trigger needs a row that the step touches: the one on ScreenSaver is hit because
    // screen saver 1 names the deleted playlist 7 and is to be set to -1.
    QString const trigger = QStringLiteral("CREATE TRIGGER refuse BEFORE %1 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    QTest::newRow("1.42 grinder values") << trigger.arg("UPDATE ON Espresso_Settings") << "1.42" << false;
    QTest::newRow("1.43 playlist links") << trigger.arg("UPDATE ON ScreenSaver") << "1.43" << false;
    QTest::newRow("1.43 customisation name")
        << trigger.arg("INSERT ON Typed_Strings_Translations WHEN NEW.typed_strings_translation = 'Kaffee'") << "1.43"
        << false;
    // The version is listed as number and as text, so the match does not depend on the type in
    // which it reaches the trigger.
    QTest::newRow("1.44 journal") << trigger.arg("INSERT ON Modifications WHEN NEW.new_version IN (14402, '14402')")
                                  << "1.44" << false;
    QTest::newRow("1.45 journal") << trigger.arg("INSERT ON Modifications WHEN NEW.new_version IN (14502, '14502')")
                                  << "1.45" << false;
    // An enciphered file is deciphered without its triggers: a column stands in the way there.
    QTest::newRow("1.43 column in the way, enciphered") << "ALTER TABLE Recipe ADD COLUMN own_cup"
                                                        << "1.43" << true;
}

void TestConfigurationUpgrade141::failureLeavesFileAsItWas()
{
    QFETCH(QString, obstacle);
    QFETCH(QString, step);
    QFETCH(bool, enciphered);
    // The obstacle is a single SQL statement run on the copy. A Recipe table that already has
    // own_cup makes 14304 fail, since SQLite refuses a second column of that name.
    QString const plain = copy(m_template, QStringLiteral("failing"), { obstacle });
    QVERIFY(!plain.isEmpty());
    openFailsLeavingFile(plain, step, enciphered);
}

// The tests need no GUI, only a QCoreApplication. The .moc include has to stay, because a class
// with Q_OBJECT is defined in this source file rather than in a header.
QTEST_GUILESS_MAIN(TestConfigurationUpgrade141)
#include "tst_configurationupgrade141.moc"
