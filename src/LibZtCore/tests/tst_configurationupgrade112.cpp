/*
 * Opens configuration files of old versions and checks what the complete chain of upgrade steps
 * has made of them. One base file is written at the start without a version; each test works on a
 * copy, stamped with the version it needs, and reads the result back with SQL. One test looks at
 * the journal in Modifications, the other follows a single beverage from its old rows to its final
 * places in the new tables.
 */
#include "BaseConfigurationGroup.h"
#include "TestDatabase.h"
#include "UpgradeTestCase.h"

#include "LogNode.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Files written before release 1.13 through the whole chain, plain and enciphered.
class TestConfigurationUpgrade112 : public UpgradeTestCase
{
    Q_OBJECT

private slots:
    // Runs once before the tests, while init() and cleanup() run around each test and each data
    // row.
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test pairs the two by name: this one fills the table, and wholeChain() then runs once per
    // row.
    void wholeChain_data();
    void wholeChain();
    void beverageThroughWholeChain();

private:
    // A copy of the base file stamped with the version.
    QString base(int version);

    // The directory is removed with the test object, so the base file lasts for the whole run.
    std::unique_ptr<QTemporaryDir> m_templates;
    // The template stays as written; tests open copies of it, never the file itself.
    QString m_base;
};

void TestConfigurationUpgrade112::initTestCase()
{
    LogNode::instance();
    m_templates = std::make_unique<QTemporaryDir>();
    QVERIFY(m_templates->isValid());
    m_base = m_templates->filePath(QStringLiteral("base.sqlite"));
    QString error;
    // Written without a version row, so that base() can add the one a test asks for without
    // colliding with another.
    QVERIFY2(baseconfigurationgroup::write(
                 m_base, baseconfigurationgroup::NoVersion, baseconfigurationgroup::catalogue(), &error),
        qPrintable(error));
}

void TestConfigurationUpgrade112::init() { setUpFunction(); }

void TestConfigurationUpgrade112::cleanup() { tearDownFunction(); }

QString TestConfigurationUpgrade112::base(int version)
{
    QStringList statements;
    // NoVersion leaves the row out altogether, which is a different case from a stored 0;
    // wholeChain() covers both. With 11310 the statement inserts the text '11310'.
    if (version != baseconfigurationgroup::NoVersion)
        statements.append(QStringLiteral("INSERT INTO Infos (Name, Value) VALUES ('Version', '%1')").arg(version));
    return copy(m_base, QStringLiteral("base%1").arg(version), statements);
}

void TestConfigurationUpgrade112::wholeChain_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("enciphered");
    QTest::newRow("no version") << baseconfigurationgroup::NoVersion << false;
    QTest::newRow("0") << 0 << false;
    // The enciphered variant is tried with one version, since the cipher concerns the opening of
    // the file and the rows to be upgraded are the same.
    QTest::newRow("0 enciphered") << 0 << true;
    QTest::newRow("11310") << 11310 << false;
}

void TestConfigurationUpgrade112::wholeChain()
{
    QFETCH(int, version);
    QFETCH(bool, enciphered);
    QString const plain = base(version);
    openToExpectedFlags(plain, enciphered);
    // A failed check inside a helper returns from the helper alone. Without this test the function
    // would go on and report follow-up failures.
    if (QTest::currentTestFailed())
        return;
    // Every step's rows with their versions.
    QStringList const journal = rows(plain,
        QStringLiteral("SELECT precedent_version || '|' || new_version || '|' || modification FROM Modifications"));
    // A line reads old version, new version and change, separated by bars. Presence is checked,
    // not position, and the failure message names the line that is absent.
    for (char const *line : { "11312|11313|Drop,Column,Configuration,id_settings",
             "11314|11315|Drop,Column,Machine_Settings,id_lights_settings",
             "11320|11321|Add,Column,Technical_Menu_Favorite,action",
             "11320|11321|Drop,Column,Technical_Menu_Favorite,hierarchy", "11400|11401|Add,Table,Payment_Settings",
             "11404|11405|Drop,Column,Beverage,id_recipe", "15611|15612|Add,Column,Price,id_configuration",
             "11412|11413|Add,Column,General_Settings,user_access_management_enabled",
             "11500|11501|Add,Table,Beverage_Price", "11500|11501|Drop,Table,Price",
             "11512|11513|Add,Column,Payment_Settings,ProtocolSelection",
             "11601|11602|Drop,Column,Machine_Settings,supply_voltage",
             "11610|11611|Add,Column,Machine_Settings,cpu_fan_manage" })
        QVERIFY2(journal.contains(QLatin1String(line)), line);
    // The journal holds this change twice, so the count is compared: contains() would pass with
    // one.
    QCOMPARE(journal.filter(QStringLiteral("Add,Column,Ingredient,id_product")).size(), 2);
    if (!enciphered) {
        // A second opening changes nothing.
        QStringList const once = sqliteCli(plain, QStringLiteral(".dump"));
        // The dump covers schema and rows, so a step that ran again, or one extra journal row,
        // would show as a difference.
        QVERIFY(open(plain));
        QCOMPARE(sqliteCli(plain, QStringLiteral(".dump")), once);
    }
}

void TestConfigurationUpgrade112::beverageThroughWholeChain()
{
    QString const plain = base(0);
    QVERIFY(open(plain));
    // Beverage 42: its product and document, its standard-coin price per configuration and payment type.
    QStringList const product = rows(plain, "SELECT type, data FROM Product WHERE id_product = 42");
    // Checked before first() is used, which must not be called on an empty list.
    QCOMPARE(product.size(), 1);
    QVERIFY2(product.first().startsWith("1|"), qPrintable(product.first()));
    // The row has the form "1|{...}": mid(2) cuts off the type and the bar and leaves the JSON
    // text.
    QJsonObject const document = QJsonDocument::fromJson(product.first().mid(2).toUtf8()).object();
    QCOMPARE(document.value("product").toObject().value("name").toString(), QStringLiteral("Espresso"));
    QCOMPARE(rows(plain,
                 "SELECT id_configuration, price, payment_type, user_group, time_band FROM Product_Price "
                 "WHERE id_product = 42 ORDER BY id_configuration"),
        (QStringList { "3|120|0|1|0", "8|120|0|1|0" }));
    // The old Price rows hold three amounts, 120, 130 and 140 for beverage 42 and 150, 160 and 170
    // for 57. The first of each is carried on; none of the other four may turn up.
    QCOMPARE(
        rows(plain, "SELECT count(*) FROM Product_Price WHERE price IN (130, 140, 160, 170)"), QStringList { "0" });
    // Its recipe in both configurations, and its video list as a playlist of its two media.
    QCOMPARE(rows(plain, "SELECT id_configuration, id_recipes_list, id_playlist FROM "
                         "Configuration_link_Beverage_link_Recipe WHERE id_product = 42 ORDER BY id_configuration"),
        (QStringList { "3|-1;-1;5;-1;-1;-1|2", "8|-1;-1;5;-1;-1;-1|2" }));
    // The old column held "a.mp4;b.mp4" as one text; now each medium is a row of its own, joined
    // here with a comma for the comparison.
    QCOMPARE(rows(plain, "SELECT Playlist.name, group_concat(source) FROM Playlist JOIN Playlist_Media USING "
                         "(id_playlist) WHERE id_playlist = 2 GROUP BY id_playlist"),
        QStringList { "Playlist 1|a.mp4,b.mp4" });
    // Its place on the displayed page of each configuration, in the order of the old links.
    QStringList const pages
        = rows(plain, "SELECT categories_displayed FROM Configuration ORDER BY id_configuration");
    QCOMPARE(pages.size(), 2);
    // One list of beverage ids per configuration, in the order in which the page shows them.
    QList<QList<int>> displayed;
    for (QString const &page : pages) {
        QJsonObject const outer = QJsonDocument::fromJson(page.toUtf8()).object();
        QJsonArray const categories = outer.value("categories").toArray();
        QCOMPARE(categories.size(), 1);
        QCOMPARE(categories.first().toObject().value("type").toInt(), 1);
        QList<int> ids;
        for (QJsonValue const &beverage : categories.first().toObject().value("beverages").toArray())
            ids.append(beverage.toObject().value("id").toInt());
        displayed.append(ids);
    }
    // The old links gave configuration 3 the beverages 42 and 57 at places 1 and 2, and
    // configuration 8 just 42.
    QCOMPARE(displayed, (QList<QList<int>> { { 42, 57 }, { 42 } }));
    // The canister product with its nutritional value.
    QStringList const canister = rows(plain, "SELECT data FROM Canister_Product WHERE id_canister_product = 7");
    QCOMPARE(canister.size(), 1);
    QJsonObject const canisterProduct
        = QJsonDocument::fromJson(canister.first().toUtf8()).object().value("canister_product").toObject();
    QCOMPARE(canisterProduct.value("name").toString(), QStringLiteral("Sugar"));
    QJsonArray const nutrition = canisterProduct.value("nutritional_information").toArray();
    QCOMPARE(nutrition.size(), 1);
    QCOMPARE(nutrition.first().toObject().value("nutritional_value").toInt(), 12);
    // The tokens and the access rights the steps wrote, as later steps left them.
    QCOMPARE(rows(plain,
                 "SELECT group_concat(tokenValue) FROM (SELECT tokenValue FROM Payment_Cash_Settings WHERE "
                 "id_configuration = 8 AND tokenType = 3 ORDER BY tokenId)"),
        QStringList { "5,10,200,100,50,20" });
    QCOMPARE(rows(plain, "SELECT users, id_configuration FROM User_Access WHERE action = 139 ORDER BY rowid"),
        (QStringList { "1;2|3", "1;2|8" }));
}

QTEST_GUILESS_MAIN(TestConfigurationUpgrade112)
#include "tst_configurationupgrade112.moc"
