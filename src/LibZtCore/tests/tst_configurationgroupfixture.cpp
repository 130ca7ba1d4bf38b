#include "ConfigurationGroupFixture.h"
#include "RawFile.h"
#include "TestDatabase.h"

#include "LogNode.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configurationupgrader/ConfigurationSchema.h"
#include "configurationupgrader/SchemaComparison.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/DatabaseSecrets.h"
#include "envvar/EnvVars.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using zttools::envvar::EnvVars::EncryptedConfig;

// The configuration group that later tests open: sound for SQLite, equal to the definition, stamped as up
// to date, opened by the configuration-group database, and filled so that mix-ups show.
class TestConfigurationGroupFixture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void soundForSqlite();
    void stampedAsUpToDate();
    void opensThroughGroupDatabase_data();
    void opensThroughGroupDatabase();
    void configurationsHoldDifferingRows_data();
    void configurationsHoldDifferingRows();
    void noTwoColumnsShareAValue();
    void idListsMatchTheirPositions();
    void picturesAndDocuments();
    void sizeParameter();

private:
    QString plainGroup();
    QStringList query(QString const &path, QString const &statement);

    std::unique_ptr<QTemporaryDir> m_dir;
    // One group for the tests that only read it.
    QTemporaryDir m_shared;
    QString m_plain;
    QString m_sharedError;
};

void TestConfigurationGroupFixture::initTestCase()
{
    LogNode::instance();
    QVERIFY(m_shared.isValid());
    m_plain
        = ConfigurationGroupFixture().build(m_shared.path(), QStringLiteral("fixture"), false, &m_sharedError).plain;
}

void TestConfigurationGroupFixture::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    EncryptedConfig.set(false);
}

void TestConfigurationGroupFixture::cleanup()
{
    EncryptedConfig.set(false);
    m_dir.reset();
}

QString TestConfigurationGroupFixture::plainGroup()
{
    if (m_plain.isEmpty())
        qWarning() << m_sharedError;
    return m_plain;
}

QStringList TestConfigurationGroupFixture::query(QString const &path, QString const &statement)
{
    return runOnFile(path, {}, statement);
}

void TestConfigurationGroupFixture::soundForSqlite()
{
    QString const path = plainGroup();
    QVERIFY(!path.isEmpty());
    QStringList dumped = sqliteCli(path, QStringLiteral(".schema"));
    QCOMPARE(sqliteCli(path, QStringLiteral("PRAGMA integrity_check")), QStringList({ "ok" }));
    QCOMPARE(sqliteCli(path, QStringLiteral("PRAGMA foreign_key_check")), QStringList());
    dumped.sort();
    QCOMPARE(dumped, ConfigurationGroupFixture::definitionSchemaDump());
    QCOMPARE(ConfigurationGroupFixture::differencesFromDefinition(path), QStringList());

    // Building over an existing file is refused and leaves it alone.
    QByteArray const before = readFileBytes(path);
    QString error;
    QVERIFY(!ConfigurationGroupFixture().writePlain(path, &error));
    QVERIFY(error.contains(QLatin1String("exists")));
    QCOMPARE(readFileBytes(path), before);
}

void TestConfigurationGroupFixture::stampedAsUpToDate()
{
    QString const path = plainGroup();
    QVERIFY(!path.isEmpty());
    QCOMPARE(query(path, QStringLiteral("SELECT Name, Value FROM Infos")), QStringList({ "Version|15612" }));
    QCOMPARE(query(path, QStringLiteral("SELECT count(*) FROM Modifications")), QStringList({ "0" }));

    QStringList const flags = query(path,
        QStringLiteral("SELECT data FROM Json_Persistent_Settings WHERE module = 'DBUpgradeFlags' AND id_configuration "
                       "IS NULL"));
    QCOMPARE(flags.size(), 1);
    QStringList applied;
    for (QVariant const &id : QJsonDocument::fromJson(flags.first().toUtf8())
                                  .object()
                                  .value(QStringLiteral("appliedUpdates"))
                                  .toArray()
                                  .toVariantList())
        applied.append(id.toString());
    QCOMPARE(applied, ConfigurationSchema::updateIds());
    QCOMPARE(applied.first(), QStringLiteral("12113"));
    QCOMPARE(applied.last(), QStringLiteral("15612"));
    QVERIFY(applied.contains(QStringLiteral("14001")) && !applied.contains(QStringLiteral("13914")));

    // The model subtype stays unset, as in a factory file.
    QCOMPARE(
        query(path,
            QStringLiteral("SELECT count(*) FROM Json_Persistent_Settings WHERE module LIKE '%ConfigurationGroup%'")),
        QStringList({ "0" }));
}

void TestConfigurationGroupFixture::opensThroughGroupDatabase_data()
{
    QTest::addColumn<bool>("enciphered");
    QTest::newRow("plain") << false;
    QTest::newRow("enciphered") << true;
}

void TestConfigurationGroupFixture::opensThroughGroupDatabase()
{
    QFETCH(bool, enciphered);
    ConfigurationGroupFixture fixture;
    fixture.label = QStringLiteral("Lobby machines");
    fixture.signature = QStringLiteral("SIG-4471");
    QString error;
    ConfigurationGroupFixture::Files const files
        = fixture.build(m_dir->path(), QStringLiteral("lobby"), enciphered, &error);
    QVERIFY2(!files.plain.isEmpty(), qPrintable(error));
    QString const path = enciphered ? files.enciphered : files.plain;
    if (enciphered) {
        QVERIFY(!readFileBytes(path).startsWith("SQLite format 3"));
        QCOMPARE(readFileBytes(files.factory), readFileBytes(path));
        QCOMPARE(files.factory, path + QStringLiteral(".factory"));
    }
    QStringList const before = sqliteCli(files.plain, QStringLiteral(".dump"));
    EncryptedConfig.set(enciphered);

    for (int opening = 0; opening < 2; ++opening) {
        ConfigurationGroupDatabase db;
        AbstractPhysicalDatabase::OpenDatabaseError openError = AbstractPhysicalDatabase::NoError;
        QVERIFY(db.open(path, AbstractDatabase::MustExist, &openError));
        QCOMPARE(openError, AbstractPhysicalDatabase::NoError);
        QVERIFY(db.isValid());

        ConfigurationGroup group;
        QVERIFY(db.load(&group));
        QCOMPARE(group.label(), QStringLiteral("Lobby machines"));
        QCOMPARE(group.description(), fixture.description);
        QCOMPARE(group.ztSignature(), QStringLiteral("SIG-4471"));
        QCOMPARE(group.modelName(), fixture.modelName);
        QCOMPARE(group.lastConfigurationId(), ConfigurationGroupFixture::SecondConfigurationId);
        QCOMPARE(group.lastConfigurationName(), QStringLiteral("Evening"));

        bool ok = false;
        QList<Configuration *> const configurations = db.loadConfigurations(&group, &ok);
        QVERIFY(ok);
        QList<int> ids;
        QStringList labels;
        for (Configuration const *configuration : configurations) {
            ids.append(configuration->id());
            labels.append(configuration->label());
        }
        qDeleteAll(configurations);
        QCOMPARE(ids, ConfigurationGroupFixture::configurationIds());
        QCOMPARE(labels, QStringList({ "Morning", "Evening" }));
    }

    // Schema and rows are the same after both openings.
    QString plainAfter = files.plain;
    if (enciphered) {
        plainAfter = m_dir->filePath(QStringLiteral("after.sqlite"));
        QVERIFY(AbstractPhysicalDatabase::decipherFile(path, plainAfter, dbsecrets::configurationGroupKey()));
    }
    QCOMPARE(sqliteCli(plainAfter, QStringLiteral(".dump")), before);
}

void TestConfigurationGroupFixture::configurationsHoldDifferingRows_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<bool>("onlyFirst");

    // Each statement gives the configuration id and a row's values without its own keys.
    auto direct = [](char const *table, char const *configurationColumn, char const *columns) {
        return QStringLiteral("SELECT %2, %3 FROM %1")
            .arg(QLatin1String(table), QLatin1String(configurationColumn), QLatin1String(columns));
    };
    auto child = [](char const *table, char const *owner, char const *key, char const *columns) {
        return QStringLiteral("SELECT o.id_configuration, %4 FROM %1 t JOIN %2 o ON t.%3 = o.%3")
            .arg(QLatin1String(table), QLatin1String(owner), QLatin1String(key), QLatin1String(columns));
    };
    QTest::newRow("General_Settings") << direct(
        "General_Settings", "id_configuration", "language_list, url_user_feed, default_language")
                                      << false;
    QTest::newRow("Machine_Settings") << direct("Machine_Settings", "id_configuration", "boiler_temperature, tank")
                                      << false;
    QTest::newRow("Physical_Machine") << direct("Physical_Machine", "id_configuration", "door_type, cup_sensor")
                                      << false;
    QTest::newRow("Payment_Settings") << direct("Payment_Settings", "id_configuration", "currency, decimalPoint")
                                      << false;
    QTest::newRow("Payment_Cash_Settings")
        << direct("Payment_Cash_Settings", "id_configuration", "tokenId, tokenValue") << false;
    QTest::newRow("Stats_Audit_Settings") << direct("Stats_Audit_Settings", "id_configuration", "baudrate") << false;
    QTest::newRow("Cup_Type") << direct("Cup_Type", "id_configuration", "name, quantity") << false;
    QTest::newRow("Cup_Type_Settings") << direct("Cup_Type_Settings", "id_configuration", "unit") << false;
    QTest::newRow("Multicup_Cup_Type") << direct("Multicup_Cup_Type", "configuration_id", "name, gripper_position")
                                       << false;
    QTest::newRow("Multicup_Column") << direct("Multicup_Column", "configuration_id", "column_number, connections")
                                     << false;
    QTest::newRow("Dadd_Settings") << direct(
        "Dadd_Settings", "id_configuration", "auto_close_antiplay_timeout_in_seconds")
                                   << false;
    QTest::newRow("Loyalty_Settings") << direct("Loyalty_Settings", "id_configuration", "loyalty_info_text") << false;
    QTest::newRow("Webviews_Urls") << direct("Webviews_Urls", "id_configuration", "protocol, path") << false;
    QTest::newRow("User_Access") << direct("User_Access", "id_configuration", "action") << false;
    QTest::newRow("Users_Settings") << direct("Users_Settings", "id_configuration", "id_user, user_label") << true;
    QTest::newRow("Technical_Menu_Favorite")
        << direct("Technical_Menu_Favorite", "id_configuration", "id_user, action") << true;
    QTest::newRow("Product_Filter") << direct("Product_Filter", "id_configuration", "name, position") << false;
    QTest::newRow("Product_Price") << direct("Product_Price", "id_configuration", "id_product, price") << false;
    QTest::newRow("Global_Price") << direct("Global_Price", "id_configuration", "price, price_list") << false;
    QTest::newRow("Banner_Model") << direct("Banner_Model", "id_configuration", "banner_conf") << false;
    QTest::newRow("Json_Persistent_Settings") << QStringLiteral(
        "SELECT id_configuration, module, data FROM Json_Persistent_Settings WHERE id_configuration IS NOT NULL")
                                              << false;
    QTest::newRow("recipe links") << direct("Configuration_link_Beverage_link_Recipe", "id_configuration",
        "id_product, item_number") << false;
    QTest::newRow("upselling links") << direct(
        "Configuration_link_Beverage_link_Upselling", "id_configuration", "id_product, pos_upselling_list")
                                     << false;
    QTest::newRow("QuickSelection_ProductOffset")
        << direct("QuickSelection_ProductOffset", "id_configuration", "offset, state") << false;
    QTest::newRow("Espresso_Settings") << child("Espresso_Settings", "Machine_Settings", "id_machine_settings",
        "tacho_movement") << false;
    QTest::newRow("Energy_Saving_Settings")
        << child("Energy_Saving_Settings", "Machine_Settings", "id_machine_settings", "wake_up_time") << false;
    QTest::newRow("Cleaning_Settings") << child("Cleaning_Settings", "Machine_Settings", "id_machine_settings",
        "enable_automatic_cleaning, id_cleaning_settings")
                                       << false;
    QTest::newRow("Lights") << child(
        "Lights", "Machine_Settings", "id_machine_settings", "cup_light_on_delay_after_dispensing")
                            << false;
    QTest::newRow("instant_settings") << child("instant_settings", "Machine_Settings", "id_machine_settings",
        "circulation_time") << false;
    QTest::newRow("Tea_Brewer_Settings") << child("Tea_Brewer_Settings", "Machine_Settings", "id_machine_settings",
        "piston_time") << false;
    QTest::newRow("Feed") << child("Feed", "General_Settings", "id_settings", "fixed_string") << false;
    QTest::newRow("ScreenSaver") << child("ScreenSaver", "General_Settings", "id_settings", "timeScreenSaver") << false;
    QTest::newRow("Operator_Info") << child("Operator_Info", "General_Settings", "id_settings", "service_number")
                                   << false;
    QTest::newRow("QuickSelection_Settings")
        << child("QuickSelection_Settings", "General_Settings", "id_settings", "offsets_modification_date") << false;
    QTest::newRow("DirectSelection_Settings")
        << child("DirectSelection_Settings", "General_Settings", "id_settings", "default_sugar_preselection") << false;
    QTest::newRow("Orbix_Settings") << child(
        "Orbix_Settings", "General_Settings", "id_settings", "t.enable_orbix, t.remote_app_reboot_enabled")
                                    << false;
    QTest::newRow("Canister") << child(
        "Canister", "Physical_Machine", "id_physical_machine", "logical_id, id_canister_product")
                              << false;
    QTest::newRow("Pump") << child("Pump", "Physical_Machine", "id_physical_machine", "logical_id") << false;
    QTest::newRow("Payment_Saving_State")
        << child("Payment_Saving_State", "Payment_Settings", "id_payment_settings", "time, day") << false;
    QTest::newRow("Energy_Saving_State") << QStringLiteral(
        "SELECT m.id_configuration, s.time, s.day FROM Energy_Saving_State s JOIN Energy_Saving_Settings e "
        "ON s.id_energy_saving_settings = e.id_energy_saving_settings JOIN Machine_Settings m ON "
        "e.id_machine_settings = m.id_machine_settings")
                                         << false;
    QTest::newRow("Time_Cleaning") << QStringLiteral(
        "SELECT m.id_configuration, t.start, t.days FROM Time_Cleaning t JOIN Cleaning_Settings c ON "
        "t.id_cleaning_settings = c.id_cleaning_settings JOIN Machine_Settings m ON c.id_machine_settings = "
        "m.id_machine_settings") << false;
    QTest::newRow("Warning_Cleaning") << QStringLiteral(
        "SELECT m.id_configuration, w.delta_time FROM Warning_Cleaning w JOIN Cleaning_Settings c ON "
        "w.id_cleaning_settings = c.id_cleaning_settings JOIN Machine_Settings m ON c.id_machine_settings = "
        "m.id_machine_settings") << false;
    QTest::newRow("Banner_TextField") << QStringLiteral(
        "SELECT m.id_configuration, f.text, f.color FROM Banner_TextField f JOIN Banner_Entity e ON "
        "f.id_entity = e.id_entity JOIN Banner_Model m ON e.id_banner_model = m.id_banner_model")
                                      << false;
}

void TestConfigurationGroupFixture::configurationsHoldDifferingRows()
{
    QFETCH(QString, statement);
    QFETCH(bool, onlyFirst);
    QString const path = plainGroup();
    QVERIFY(!path.isEmpty());
    QStringList const rows = query(path, statement);
    QMap<QString, QStringList> byConfiguration;
    for (QString const &row : rows)
        byConfiguration[row.section(QLatin1Char('|'), 0, 0)].append(row.section(QLatin1Char('|'), 1));
    QString const first = QString::number(ConfigurationGroupFixture::FirstConfigurationId);
    QString const second = QString::number(ConfigurationGroupFixture::SecondConfigurationId);
    QVERIFY2(!byConfiguration.value(first).isEmpty(), qPrintable(statement));
    if (onlyFirst) {
        QCOMPARE(byConfiguration.keys(), QStringList({ first }));
        return;
    }
    QCOMPARE(byConfiguration.keys(), QStringList({ second, first }));
    QVERIFY(byConfiguration.value(first) != byConfiguration.value(second));
}

void TestConfigurationGroupFixture::noTwoColumnsShareAValue()
{
    QString const path = plainGroup();
    QVERIFY(!path.isEmpty());
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("values"));
    db.setDatabaseName(path);
    QVERIFY(db.open());
    QStringList clashes;
    int tablesWithRows = 0;
    {
        QSqlQuery query(db);
        for (ConfigurationSchema::Table const &table : ConfigurationSchema::tables()) {
            // Flags have two values only, and an empty text stands for none.
            QList<int> compared;
            for (int i = 0; i < table.columns.size(); ++i) {
                QString const type = table.columns.at(i).definition.toUpper();
                if (!type.startsWith(QLatin1String("BOOL")) && !type.startsWith(QLatin1String("INTEGER(1)")))
                    compared.append(i);
            }
            QVERIFY(query.exec(QStringLiteral("SELECT * FROM %1").arg(table.name)));
            bool any = false;
            while (query.next()) {
                any = true;
                QMap<QString, QString> seen;
                for (int i : qAsConst(compared)) {
                    if (query.isNull(i) || query.value(i).toString().isEmpty())
                        continue;
                    QString const value = query.value(i).toString();
                    QString const column = table.columns.at(i).name;
                    if (seen.contains(value))
                        clashes.append(
                            QStringLiteral("%1: %2 and %3 hold %4").arg(table.name, seen.value(value), column, value));
                    seen.insert(value, column);
                }
            }
            tablesWithRows += any ? 1 : 0;
        }
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("values"));
    QCOMPARE(clashes, QStringList());
    // Only the journal, the connectivity logs and the table of earlier versions stay empty.
    QCOMPARE(tablesWithRows, ConfigurationSchema::tables().size() - 5);
}

// The loader pairs each id of a list with the position at the same place and flags lists of differing lengths.
void TestConfigurationGroupFixture::idListsMatchTheirPositions()
{
    QString const path = plainGroup();
    QVERIFY(!path.isEmpty());
    QStringList const rows = query(path,
        QStringLiteral("SELECT id_product, id_upselling_list, pos_upselling_list FROM "
                       "Configuration_link_Beverage_link_Upselling"));
    QVERIFY(!rows.isEmpty());
    for (QString const &row : rows) {
        QStringList const values = row.split(QLatin1Char('|'));
        QCOMPARE(values.size(), 3);
        QVERIFY2(values.at(1).split(QLatin1Char(';')).size() == values.at(2).split(QLatin1Char(';')).size(),
            qPrintable(row));
    }
}

void TestConfigurationGroupFixture::picturesAndDocuments()
{
    QString const path = plainGroup();
    QVERIFY(!path.isEmpty());
    auto sha1 = [](QString const &base64) {
        return QString::fromLatin1(
            QCryptographicHash::hash(QByteArray::fromBase64(base64.toLatin1()), QCryptographicHash::Sha1).toHex());
    };
    // Hashes beside pictures.
    QStringList const hashed = query(path, QStringLiteral("SELECT source, source_hash FROM Product"))
        + query(path, QStringLiteral("SELECT image, image_hash FROM Product_Category"));
    QVERIFY(hashed.size() >= 9);
    for (QString const &row : hashed)
        QCOMPARE(sha1(row.section(QLatin1Char('|'), 0, 0)), row.section(QLatin1Char('|'), 1, 1));

    // Every picture column holds Base64 text of a real image.
    QStringList const pictures = query(path, QStringLiteral("SELECT icon_source FROM Cup_Type"))
        + query(
            path, QStringLiteral("SELECT brand_source || '|' || second_image_source || '|' || brand_img FROM Canister"))
        + query(path, QStringLiteral("SELECT brand FROM Canister_Product"))
        + query(path, QStringLiteral("SELECT image FROM Banner_Entity"))
        + query(path, QStringLiteral("SELECT image FROM Product_Filter"))
        + query(path, QStringLiteral("SELECT logo FROM Product_Category"))
        + query(path,
            QStringLiteral(
                "SELECT source_custom || '|' || source_nutritional || '|' || second_source_image FROM Product"));
    QVERIFY(pictures.size() > 20);
    for (QString const &row : pictures) {
        for (QString const &picture : row.split(QLatin1Char('|')))
            QVERIFY2(QByteArray::fromBase64(picture.toLatin1()).startsWith("\x89PNG\r\n"), qPrintable(picture));
    }

    // JSON documents parse, are compact and have their keys sorted.
    QStringList const documents = query(path, QStringLiteral("SELECT data FROM Product"))
        + query(path, QStringLiteral("SELECT data FROM Canister_Product"))
        + query(path, QStringLiteral("SELECT categories_displayed FROM Configuration"))
        + query(path, QStringLiteral("SELECT data FROM Playlist"))
        + query(path, QStringLiteral("SELECT data FROM Json_Persistent_Settings"));
    QVERIFY(documents.size() > 15);
    for (QString const &document : documents) {
        QJsonParseError error;
        QJsonDocument const parsed = QJsonDocument::fromJson(document.toUtf8(), &error);
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(document));
        QCOMPARE(QString::fromUtf8(parsed.toJson(QJsonDocument::Compact)), document);
    }

    // Every kind of product, a coffee-to-go lid and an upselling item among them.
    QCOMPARE(query(path, QStringLiteral("SELECT DISTINCT type FROM Product ORDER BY type")),
        QStringList({ "1", "2", "3", "4", "5", "6" }));
    QStringList const lids = query(path, QStringLiteral("SELECT data FROM Product WHERE type = 5"));
    QVERIFY(lids.first().contains(QLatin1String("\"isLid\":true")));
    QVERIFY(lids.first().contains(QLatin1String("\"settling Time\":")));
    QVERIFY(query(path, QStringLiteral("SELECT data FROM Product WHERE type = 6"))
                .first()
                .contains(QLatin1String("\"upselling\":{")));
}

void TestConfigurationGroupFixture::sizeParameter()
{
    ConfigurationGroupFixture fixture;
    fixture.products = 13;
    fixture.recipes = 5;
    fixture.categories = 4;
    QString error;
    QString const path = fixture.build(m_dir->path(), QStringLiteral("sized"), false, &error).plain;
    QVERIFY2(!path.isEmpty(), qPrintable(error));
    QCOMPARE(query(path,
                 QStringLiteral("SELECT (SELECT count(*) FROM Product), (SELECT count(*) FROM Recipe), "
                                "(SELECT count(*) FROM Product_Category), (SELECT count(*) FROM Product_Price)")),
        QStringList({ "13|5|4|26" }));
    // Every kind of preparation step and ingredient.
    QCOMPARE(query(path,
                 QStringLiteral("SELECT (SELECT count(*) FROM Espresso_Preparation_Step) > 0 AND (SELECT count(*) "
                                "FROM Tossani_Preparation_Step) > 0 AND (SELECT count(*) FROM Syrup_Ingredient) > 0 "
                                "AND (SELECT count(*) FROM Total_Quantity_Adjustment) > 0")),
        QStringList({ "1" }));
}

QTEST_GUILESS_MAIN(TestConfigurationGroupFixture)
#include "tst_configurationgroupfixture.moc"
