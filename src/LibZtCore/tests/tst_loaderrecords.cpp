/*
 * Runs a ConfigurationLoader against a fixture database and reads the result back with plain SQL,
 * so that a save is judged by the rows it leaves and not by its return value alone. Each test
 * function, and each data row of one, runs between init() and cleanup() on its own LoaderFixture,
 * so what one test deletes or adds does not reach the next. Query results arrive as strings with
 * the columns joined by '|', and the expected values are written in that form.
 */
#include "LoaderFixture.h"
#include "LogCatcher.h"
#include "TestDatabase.h"

#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/SerializedSetting.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <memory>

// A configuration's own row, the group's information row, the deletion of a configuration with what it
// owns, and the global prices copied with their document.
class TestLoaderRecords : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void saveConfiguration_data();
    void saveConfiguration();
    void groupInformation_data();
    void groupInformation();
    void deleteConfiguration();
    void duplicateGlobalPrices_data();
    void duplicateGlobalPrices();

private:
    // Row counts of every table whose "id_configuration" refers to the configuration, for one configuration.
    QStringList ownedRows(int configurationId) const;

    // Filled by init() and emptied by cleanup() around each test row; the tests use it unchecked
    // because a failed init() keeps them from running.
    std::unique_ptr<LoaderFixture> m_fixture;
};

void TestLoaderRecords::init()
{
    m_fixture = std::make_unique<LoaderFixture>();
    // A failed check inside init() makes Qt Test skip the test function, so no test works on a
    // half-built fixture.
    QVERIFY2(m_fixture->isReady(), qPrintable(m_fixture->error()));
}

void TestLoaderRecords::cleanup() { m_fixture.reset(); }

QStringList TestLoaderRecords::ownedRows(int configurationId) const
{
    QStringList counts;
    QStringList const tables = m_fixture->rows(QStringLiteral(
        "SELECT DISTINCT m.name FROM sqlite_master m, pragma_foreign_key_list(m.name) f WHERE m.type = 'table' AND "
        "f.\"table\" = 'Configuration' AND f.\"from\" = 'id_configuration' ORDER BY m.name"));
    for (QString const &table : tables) {
        // The table name stays in the entry, as in "Name=3", so a failed comparison tells which
        // table differs.
        counts.append(table + QLatin1Char('=')
            + m_fixture->value(
                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id_configuration = %2").arg(table).arg(configurationId)));
    }
    return counts;
}

void TestLoaderRecords::saveConfiguration_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("stored");
    // A negative id marks a configuration that has no row yet. The two empty texts are expected
    // back as one space each, which joined by '|' gives " | ".
    QTest::newRow("new, empty texts") << -1 << ""
                                      << ""
                                      << " | ";
    // The apostrophe, the double quotes and the accents check that the texts reach the table
    // unchanged through the SQL.
    QTest::newRow("stored, new texts") << 12 << "Nuit d'été"
                                       << "Soir \"tard\""
                                       << "Nuit d'été|Soir \"tard\"";
}

void TestLoaderRecords::saveConfiguration()
{
    QFETCH(int, id);
    QFETCH(QString, label);
    QFETCH(QString, description);
    QFETCH(QString, stored);

    ConfigurationGroup group;
    Configuration configuration(id, &group);
    configuration.setLabel(label);
    configuration.setDescription(description);
    // Counted before the save, because the total tells an insert (one more) from an update (the
    // same).
    QString const count = m_fixture->value(QStringLiteral("SELECT COUNT(*) FROM Configuration"));
    QVERIFY(m_fixture->loader()->saveConfiguration(&configuration));
    if (id < 0) {
        // The save writes the new id back into the object; the queries below and the second save
        // depend on it.
        QVERIFY(configuration.id() > ConfigurationGroupFixture::SecondConfigurationId);
        QCOMPARE(
            m_fixture->value(QStringLiteral("SELECT COUNT(*) FROM Configuration")), QString::number(count.toInt() + 1));
    } else {
        QCOMPARE(configuration.id(), id);
        QCOMPARE(m_fixture->value(QStringLiteral("SELECT COUNT(*) FROM Configuration")), count);
    }
    QString const row = QStringLiteral("SELECT label, description FROM Configuration WHERE id_configuration = %1");
    QCOMPARE(m_fixture->value(row.arg(configuration.id())), stored);

    // Saved again, the same row is updated.
    int const assigned = configuration.id();
    configuration.setLabel(QStringLiteral("Again"));
    QVERIFY(m_fixture->loader()->saveConfiguration(&configuration));
    QCOMPARE(configuration.id(), assigned);
    // Only the part before the first '|' is compared, which is the label.
    QCOMPARE(m_fixture->value(row.arg(assigned)).section(QLatin1Char('|'), 0, 0), QStringLiteral("Again"));
}

void TestLoaderRecords::groupInformation_data()
{
    QTest::addColumn<bool>("emptyTable");
    QTest::newRow("the row rewritten") << false;
    QTest::newRow("the row inserted into an empty table") << true;
}

void TestLoaderRecords::groupInformation()
{
    QFETCH(bool, emptyTable);
    if (emptyTable)
        QVERIFY(m_fixture->run({ QStringLiteral("DELETE FROM ConfigurationGroup_Infos") }));
    // IFNULL spells a NULL out as text, so a column changing from NULL to an empty string would be
    // noticed. With the emptied table this value is read but not compared.
    QString const untouched
        = m_fixture->value(QStringLiteral("SELECT IFNULL(last_config_id, 'NULL'), "
                                          "IFNULL(model_name, 'NULL') FROM ConfigurationGroup_Infos"));
    QVERIFY(m_fixture->loader()->saveConfigurationGroupInfo(
        QStringLiteral("Groupe \"A\""), QStringLiteral("Café"), QStringLiteral("SIG-2")));
    // Comparing with a list of one element also fixes the number of rows: an insert beside the
    // existing row would give two.
    QCOMPARE(m_fixture->rows(QStringLiteral("SELECT label, description, ZTSignature FROM ConfigurationGroup_Infos")),
        QStringList { QStringLiteral("Groupe \"A\"|Café|SIG-2") });
    if (!emptyTable) {
        QCOMPARE(m_fixture->value(QStringLiteral("SELECT IFNULL(last_config_id, 'NULL'), IFNULL(model_name, 'NULL') "
                                                 "FROM ConfigurationGroup_Infos")),
            untouched);
    }
}

void TestLoaderRecords::deleteConfiguration()
{
    // Taken before the deletion, as the state that the other configuration's rows must still have
    // afterwards.
    QStringList const kept = ownedRows(ConfigurationGroupFixture::FirstConfigurationId);
    // UNION ALL keeps equal counts apart; a plain UNION would merge 5, 5, 3 into two rows and
    // could hide a change.
    QStringList const shared = m_fixture->rows(QStringLiteral("SELECT COUNT(*) FROM Product UNION ALL SELECT COUNT(*) "
                                                              "FROM Product_Category UNION ALL SELECT COUNT(*) FROM "
                                                              "Recipe"));
    QVERIFY(m_fixture->loader()->deleteConfiguration(ConfigurationGroupFixture::SecondConfigurationId));

    // The equals sign belongs to the pattern: "Name=10" ends in "0" but not in "=0".
    for (QString const &count : ownedRows(ConfigurationGroupFixture::SecondConfigurationId))
        QVERIFY2(count.endsWith(QLatin1String("=0")), qPrintable(count));
    QCOMPARE(ownedRows(ConfigurationGroupFixture::FirstConfigurationId), kept);
    QCOMPARE(m_fixture->rows(QStringLiteral("SELECT COUNT(*) FROM Product UNION ALL SELECT COUNT(*) FROM "
                                            "Product_Category UNION ALL SELECT COUNT(*) FROM Recipe")),
        shared);
    // This column is called configuration_id, so ownedRows(), which looks for keys on
    // id_configuration, does not cover it.
    QCOMPARE(m_fixture->value(QStringLiteral("SELECT COUNT(*) FROM Multicup_Column WHERE configuration_id = 12")),
        QStringLiteral("0"));
    // SQLite returns one row for each broken reference, so an empty list means that nothing points
    // at a deleted row.
    QCOMPARE(sqliteCli(m_fixture->file(), QStringLiteral("PRAGMA foreign_key_check")), QStringList());

    LogCatcher log;
    // Must come last, as the loader has no database from here on. Both calls have to return false
    // and log once each, hence the count of 2.
    m_fixture->loader()->setDatabase(nullptr);
    QVERIFY(!m_fixture->loader()->deleteConfiguration(ConfigurationGroupFixture::FirstConfigurationId));
    QVERIFY(!m_fixture->loader()->duplicateGlobalPrices(7, 12));
    QCOMPARE(log.count(QStringLiteral(" NOT ready!")), 2);
}

void TestLoaderRecords::duplicateGlobalPrices_data()
{
    QTest::addColumn<bool>("withPrices");
    QTest::newRow("two global prices") << true;
    QTest::newRow("no global prices") << false;
}

void TestLoaderRecords::duplicateGlobalPrices()
{
    QFETCH(bool, withPrices);
    // Gives configuration 30 a row of its own by copying that of 7. Going through a temporary
    // table changes the id without naming the other columns.
    QStringList setup { QStringLiteral(
                            "CREATE TEMP TABLE copied AS SELECT * FROM Configuration WHERE id_configuration = 7"),
        QStringLiteral("UPDATE copied SET id_configuration = 30"),
        QStringLiteral("INSERT INTO Configuration SELECT * FROM copied"), QStringLiteral("DROP TABLE copied") };
    if (!withPrices)
        setup << QStringLiteral("DELETE FROM Global_Price WHERE id_configuration = 7");
    QVERIFY(m_fixture->run(setup));
    QStringList const prices = m_fixture->rows(QStringLiteral("SELECT id_price FROM Global_Price WHERE "
                                                              "id_configuration = 7 ORDER BY id_price"));
    QCOMPARE(prices.size(), withPrices ? 2 : 0);

    ConfigurationLoader *loader = m_fixture->loader();
    QVERIFY(loader->loadSerializedSettings(7));
    SerializedSetting *setting = loader->serializedSetting(QStringLiteral("GlobalPrices"));
    // Without price rows the document still gets entries, under the ids 900 and 901, which match
    // no price of configuration 7.
    int const first = prices.value(0, QStringLiteral("900")).toInt();
    int const second = prices.value(1, QStringLiteral("901")).toInt();
    // The first entry of an id is the one copied; entries without a product type or not an object are not.
    setting->setArray(QStringLiteral("prices"),
        QJsonArray { QJsonObject { { QStringLiteral("id"), first }, { QStringLiteral("productType"), 2 } },
            QJsonObject { { QStringLiteral("id"), first }, { QStringLiteral("productType"), 5 } },
            QJsonObject { { QStringLiteral("id"), second } }, 17 });
    // A key unrelated to prices, to show that the rest of the document is copied too. The edits
    // are not saved before the copy is made.
    setting->setValue(QStringLiteral("other"), QStringLiteral("kept"));
    QString const sourceDocument = setting->json();

    {
        // The block ends the transaction object before the queries below read the result.
        Transaction transaction(m_fixture->database());
        QVERIFY(loader->duplicateGlobalPrices(7, 30));
        QVERIFY(transaction.commit());
    }
    // id_price only sorts and is not selected, since the copies have new ids. Equal lists
    // therefore also mean that the copies were inserted in the order of their sources.
    QString const copied = QStringLiteral("SELECT price, payment_type, user_group, time_band, price_list, "
                                          "executive_line FROM Global_Price WHERE id_configuration = %1 ORDER BY "
                                          "id_price");
    QCOMPARE(m_fixture->rows(copied.arg(30)), m_fixture->rows(copied.arg(7)));
    QStringList const newIds = m_fixture->rows(
        QStringLiteral("SELECT id_price FROM Global_Price WHERE id_configuration = 30 ORDER BY id_price"));

    QString const stored
        = m_fixture->value(QStringLiteral("SELECT data FROM Json_Persistent_Settings WHERE "
                                          "id_configuration = 30 AND module = 'Database:GlobalPrices'"));
    QJsonObject const document = QJsonDocument::fromJson(stored.toUtf8()).object();
    // Of the four entries only the first survives, with its id changed to that of the copied row
    // and product type 2 kept. Without prices the array ends up empty. newIds.first() is reached
    // only when there are prices, as first() must not be called on an empty list.
    QJsonArray expected;
    if (withPrices)
        expected.append(
            QJsonObject { { QStringLiteral("id"), newIds.first().toInt() }, { QStringLiteral("productType"), 2 } });
    QCOMPARE(document.value(QStringLiteral("prices")).toArray(), expected);
    QCOMPARE(document.value(QStringLiteral("other")).toString(), QStringLiteral("kept"));
    QCOMPARE(m_fixture->value(QStringLiteral("SELECT COUNT(*) FROM Json_Persistent_Settings WHERE id_configuration = "
                                             "30 AND module = 'Database:GlobalPrices'")),
        QStringLiteral("1"));
    // The copy must leave the loaded source document as it was, old ids and skipped entries
    // included.
    QCOMPARE(loader->serializedSetting(QStringLiteral("GlobalPrices"))->json(), sourceDocument);
}

QTEST_GUILESS_MAIN(TestLoaderRecords)
#include "tst_loaderrecords.moc"
