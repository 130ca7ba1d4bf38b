#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "RawFile.h"
#include "TestDatabase.h"

#include "LogLevel.h"
#include "LogNode.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configurationupgrader/ConfigurationSchema.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/DatabaseEnvironment.h"
#include "database/DatabaseSecrets.h"
#include "envvar/EnvVars.h"
#include "translation/TranslationsManager.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using zttools::envvar::EnvVars::EncryptedConfig;

class TestConfigurationGroupDatabase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void openRequiresBeverageTable();
    void loadGroup();
    void oldFileInformation();
    void loadConfigurationsSkipsKnownIds();
    void translationsRoundTrip();
    void encipheredGroupRoundTrip();
    void encipheredGroupMissingOrCorrupt();
    void encipheredGroupOpensWholeFile();

private:
    // A group file with the information columns given and two configurations.
    QString makeGroup(QString const &name,
        QString const &infoColumns = QStringLiteral(", last_config_id INTEGER, model_name TEXT, connectivity_id TEXT"),
        bool withBeverage = true);

    QTemporaryDir m_root;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestConfigurationGroupDatabase::initTestCase()
{
    LogNode::instance();
    initTestPaths(m_root);
}

void TestConfigurationGroupDatabase::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    EncryptedConfig.set(false);
}

void TestConfigurationGroupDatabase::cleanup()
{
    EncryptedConfig.set(false);
    m_dir.reset();
}

QString TestConfigurationGroupDatabase::makeGroup(QString const &name, QString const &infoColumns, bool withBeverage)
{
    QString const path = m_dir->filePath(name);
    QStringList statements = {
        QStringLiteral("CREATE TABLE Infos (Name varchar(20) NOT NULL UNIQUE, Value varchar(250))"),
        QStringLiteral("INSERT INTO Infos VALUES ('Version', '%1')").arg(dbenv::coreVersion()),
        QStringLiteral("CREATE TABLE ConfigurationGroup_Infos (label TEXT, description TEXT, ZTSignature TEXT%1)")
            .arg(infoColumns),
        QStringLiteral("INSERT INTO ConfigurationGroup_Infos (label, description, ZTSignature) VALUES ('Group', "
                       "'Demo', 'SIG')"),
        QStringLiteral(
            "CREATE TABLE Configuration (id_configuration INTEGER PRIMARY KEY, label TEXT, description TEXT)"),
        QStringLiteral("INSERT INTO Configuration VALUES (1, 'Morning', 'a'), (2, 'Evening', 'b'), (3, 'Night', 'c')"),
        QStringLiteral("CREATE TABLE Typed_Strings (id_typed_strings INTEGER PRIMARY KEY, typed_strings TEXT, "
                       "string_type INTEGER)"),
        QStringLiteral("CREATE TABLE Typed_Strings_Translations (id_typed_strings INTEGER, language_id INTEGER, "
                       "typed_strings_translation TEXT)"),
    };
    if (infoColumns.contains(QLatin1String("last_config_id")))
        statements.append(QStringLiteral("UPDATE ConfigurationGroup_Infos SET last_config_id = 2"));
    if (withBeverage)
        statements.append(QStringLiteral("CREATE TABLE Beverage (id INTEGER PRIMARY KEY)"));
    statements.append(ConfigurationSchema::table(AbstractDatabase::TableJsonSerializedSettings)->createStatement());
    QStringList const failed = runOnFile(path, statements);
    if (!failed.isEmpty()) {
        qWarning() << failed;
        return QString();
    }
    // Stamped as up to date: every update of the upgrade chain applied.
    bool stamped = false;
    {
        TestDatabase raw(path);
        ZtSqlQuery query = raw.query();
        stamped = AbstractDatabase::saveUpdateList(query, ConfigurationSchema::updateIds());
        raw.close();
    }
    return stamped ? path : QString();
}

void TestConfigurationGroupDatabase::openRequiresBeverageTable()
{
    ConfigurationGroupDatabase db;
    QVERIFY(db.open(makeGroup(QStringLiteral("valid.sqlite")), AbstractDatabase::MustExist));
    QVERIFY(db.isValid());

    ConfigurationGroupDatabase other;
    QVERIFY(!other.open(makeGroup(QStringLiteral("noBeverage.sqlite"), QString(), false), AbstractDatabase::MustExist));

    ConfigurationGroupDatabase closed;
    LogCatcher log;
    QVERIFY(!closed.isValid());
    QVERIFY(log.contains(QStringLiteral(": Database invalid, as not opened"), LogLevel::Warning));
}

void TestConfigurationGroupDatabase::loadGroup()
{
    ConfigurationGroupDatabase db;
    QVERIFY(db.open(makeGroup(QStringLiteral("g.sqlite")), AbstractDatabase::MustExist));
    ConfigurationGroup group;
    QCOMPARE(db.group(), nullptr);
    QVERIFY(db.load(&group));
    QCOMPARE(db.group(), &group);
    QCOMPARE(group.label(), QStringLiteral("Group"));
    QCOMPARE(group.ztSignature(), QStringLiteral("SIG"));
    QCOMPARE(group.lastConfigurationId(), 2);
    QCOMPARE(group.lastConfigurationName(), QStringLiteral("Evening"));
    QCOMPARE(group.softwareVersion(), dbenv::coreVersion());
    QCOMPARE(group.softwareVersionString(), dbenv::coreVersionText());

    ZtSqlQuery query(db.db(), "gone");
    QVERIFY(query.exec(QStringLiteral("DELETE FROM Configuration WHERE id_configuration = 2")));
    QVERIFY(db.load(&group));
    QCOMPARE(group.lastConfigurationId(), -1);
    QVERIFY(!db.load(nullptr));
}

void TestConfigurationGroupDatabase::oldFileInformation()
{
    QString const older = makeGroup(QStringLiteral("older.sqlite"), QString());
    LogCatcher log;
    ConfigurationGroupInfo info = ConfigurationGroupDatabase::loadInformationFromDatabase(older);
    QCOMPARE(info.label, QStringLiteral("Group"));
    QCOMPARE(info.lastConfigurationId, -1);
    QCOMPARE(info.modelName, dbenv::modelName());
    QVERIFY(info.connectivityId.isEmpty());
    QVERIFY(log.contains(QStringLiteral("Model name not found in database, assuming"), LogLevel::Info));
    QVERIFY(log.contains(QStringLiteral("Connectivity ID not found in database."), LogLevel::Info));
    QVERIFY(!ConfigurationGroupDatabase::saveInformationFromDatabase(older, info));

    // A file without the model-name column is saved without it.
    QString const old
        = makeGroup(QStringLiteral("old.sqlite"), QStringLiteral(", last_config_id INTEGER, connectivity_id TEXT"));
    info.label = QStringLiteral("Renamed");
    info.connectivityId = QStringLiteral("C-9");
    info.lastConfigurationId = 3;
    QVERIFY(ConfigurationGroupDatabase::saveInformationFromDatabase(old, info));
    ConfigurationGroupInfo const saved = ConfigurationGroupDatabase::loadInformationFromDatabase(old);
    QCOMPARE(saved.label, QStringLiteral("Renamed"));
    QCOMPARE(saved.connectivityId, QStringLiteral("C-9"));
    QCOMPARE(saved.lastConfigurationName, QStringLiteral("Night"));

    log.clear();
    QCOMPARE(
        ConfigurationGroupDatabase::loadInformationFromDatabase(m_dir->filePath(QStringLiteral("none.sqlite"))).label,
        QString());
    QVERIFY(log.contains(QStringLiteral("does not exist"), LogLevel::Warning));
}

void TestConfigurationGroupDatabase::loadConfigurationsSkipsKnownIds()
{
    ConfigurationGroupDatabase db;
    QVERIFY(db.open(makeGroup(QStringLiteral("c.sqlite")), AbstractDatabase::MustExist));
    ConfigurationGroup group;
    Configuration first(1, &group);
    Configuration second(2, &group);
    group.addConfiguration(&first);
    group.addConfiguration(&second);
    bool ok = false;
    QList<Configuration *> const loaded = db.loadConfigurations(&group, &ok);
    QVERIFY(ok);
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(loaded.first()->id(), 3);
    QCOMPARE(loaded.first()->label(), QStringLiteral("Night"));
    qDeleteAll(loaded);
}

void TestConfigurationGroupDatabase::translationsRoundTrip()
{
    ConfigurationGroupDatabase db;
    QVERIFY(db.open(makeGroup(QStringLiteral("t.sqlite")), AbstractDatabase::MustExist));
    TranslationsManager manager;
    manager.addTranslation(
        QStringLiteral("Coffee"), TypedString::BeveragesNames, QLocale::German, QStringLiteral("Kaffee"), false);
    manager.addTranslation(
        QStringLiteral("Coffee"), TypedString::BeveragesNames, QLocale::French, QStringLiteral("Café"), false);
    manager.addTranslation(QStringLiteral("Valid 30 days"), TypedString::LoyaltyInfoText, QLocale::German,
        QStringLiteral("30 Tage gültig"), false);
    QVERIFY(db.saveTranslations(&manager));

    TranslationsManager loaded;
    QVERIFY(db.loadTranslations(&loaded));
    QCOMPARE(loaded.typedStrings().size(), 2);
    QCOMPARE(loaded.typedStrings().first()->translations().value(QLocale::French), QStringLiteral("Café"));
    QCOMPARE(loaded.typedStrings().first()->translations().value(QLocale::German), QStringLiteral("Kaffee"));
    QCOMPARE(loaded.typedStrings().last()->stringType(), int(TypedString::LoyaltyInfoText));
    ZtSqlQuery query(db.db(), "count");
    QVERIFY(query.exec(QStringLiteral("SELECT count(*) FROM Typed_Strings")) && query.first());
    QCOMPARE(query.value(0).toInt(), 2);
    // The kind is stored as its number.
    QVERIFY(query.exec(QStringLiteral("SELECT string_type FROM Typed_Strings WHERE typed_strings = 'Valid 30 days'"))
        && query.first());
    QCOMPARE(query.value(0).toInt(), 26);

    TranslationsManager empty;
    QVERIFY(db.saveTranslations(&empty));
    QVERIFY(query.exec(QStringLiteral("SELECT (SELECT count(*) FROM Typed_Strings) + (SELECT count(*) FROM "
                                      "Typed_Strings_Translations)"))
        && query.first());
    QCOMPARE(query.value(0).toInt(), 0);
}

void TestConfigurationGroupDatabase::encipheredGroupRoundTrip()
{
    QString const plain = makeGroup(QStringLiteral("source.sqlite"));
    QString const path = m_dir->filePath(QStringLiteral("group.") + ConfigurationGroup::EncryptedFileSuffix);
    QVERIFY(AbstractPhysicalDatabase::writeEnciphered(plain, path, dbsecrets::configurationGroupKey()));
    QFile::remove(plain);
    EncryptedConfig.set(true);

    {
        ConfigurationGroupDatabase db;
        QVERIFY(db.open(path, AbstractDatabase::MustExist));
        QCOMPARE(db.dbConst().databaseName(), QStringLiteral(":memory:"));
        ConfigurationGroup group;
        QVERIFY(db.load(&group));
        QCOMPARE(group.label(), QStringLiteral("Group"));
        QByteArray const opened = readFileBytes(path);
        QVERIFY(!opened.startsWith("SQLite format 3"));

        TranslationsManager manager;
        manager.addTranslation(
            QStringLiteral("Tea"), TypedString::BeveragesNames, QLocale::Italian, QStringLiteral("Tè"), false);
        QVERIFY(db.saveTranslations(&manager));
        QVERIFY(readFileBytes(path) != opened);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList({ "group.confGroup" }));

        // Exporting copies the enciphered file unchanged, whatever the key.
        QVERIFY(db.exportDB(QDir(m_dir->path()), QStringLiteral("copy.confGroup"), 1));
        QCOMPARE(readFileBytes(m_dir->filePath(QStringLiteral("copy.confGroup"))), readFileBytes(path));
    }

    // The information row written by path reaches the enciphered file.
    ConfigurationGroupInfo info = ConfigurationGroupDatabase::loadInformationFromDatabase(path);
    QCOMPARE(info.lastConfigurationName, QStringLiteral("Evening"));
    info.lastConfigurationId = 3;
    QVERIFY(ConfigurationGroupDatabase::saveInformationFromDatabase(path, info));
    QCOMPARE(
        ConfigurationGroupDatabase::loadInformationFromDatabase(path).lastConfigurationName, QStringLiteral("Night"));

    ConfigurationGroupDatabase reopened;
    QVERIFY(reopened.open(path, AbstractDatabase::MustExist));
    TranslationsManager loaded;
    QVERIFY(reopened.loadTranslations(&loaded));
    QCOMPARE(loaded.typedStrings().size(), 1);
    QCOMPARE(loaded.typedStrings().first()->translations().value(QLocale::Italian), QStringLiteral("Tè"));
}

void TestConfigurationGroupDatabase::encipheredGroupMissingOrCorrupt()
{
    EncryptedConfig.set(true);
    ConfigurationGroupDatabase db;
    AbstractPhysicalDatabase::OpenDatabaseError error = AbstractPhysicalDatabase::NoError;
    QString const path = m_dir->filePath(QStringLiteral("g.confGroup"));
    QVERIFY(!db.open(path, AbstractDatabase::CreateIfMissing, &error));
    QCOMPARE(error, AbstractPhysicalDatabase::FileMissingError);
    QVERIFY(!QFileInfo::exists(path));

    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("garbage that is no cipher text");
    }
    LogCatcher log;
    QVERIFY(!db.open(path, AbstractDatabase::MustExist, &error));
    QCOMPARE(error, AbstractPhysicalDatabase::OpenError);
    QVERIFY(log.contains(QStringLiteral(": The configuration group cannot be deciphered:"), LogLevel::Error));
    QCOMPARE(readFileBytes(path), QByteArray("garbage that is no cipher text"));
    QVERIFY(!db.dbConst().isOpen());
}

void TestConfigurationGroupDatabase::encipheredGroupOpensWholeFile()
{
    QString const plain = makeGroup(QStringLiteral("source.sqlite"));
    // What a copy row by row would change or refuse: small pages, an odd name, the ids of deleted rows, a view, a
    // trigger that counts inserted rows, and a row whose parent is missing.
    QCOMPARE(
        runOnFile(plain,
            { QStringLiteral("PRAGMA journal_mode=DELETE"), QStringLiteral("PRAGMA page_size=512"),
                QStringLiteral("VACUUM"), QStringLiteral("PRAGMA journal_mode=WAL"),
                QStringLiteral("CREATE TABLE \"Odd \"\"name\"\"\" (id INTEGER PRIMARY KEY AUTOINCREMENT, v BLOB)"),
                QStringLiteral("CREATE TABLE Counted (n INTEGER)"), QStringLiteral("INSERT INTO Counted VALUES (0)"),
                QStringLiteral("CREATE TRIGGER Count AFTER INSERT ON \"Odd \"\"name\"\"\" BEGIN UPDATE Counted "
                               "SET n = n + 1; END"),
                QStringLiteral("INSERT INTO \"Odd \"\"name\"\"\" (v) VALUES (x'00ff'), (NULL), (x'01')"),
                QStringLiteral("DELETE FROM \"Odd \"\"name\"\"\" WHERE id = 3"),
                QStringLiteral("CREATE TABLE Recipe (id INTEGER PRIMARY KEY, id_configuration INTEGER "
                               "REFERENCES Configuration(id_configuration))"),
                QStringLiteral("INSERT INTO Recipe VALUES (1, 99)"),
                QStringLiteral("CREATE UNIQUE INDEX RecipeConfiguration ON Recipe(id_configuration)"),
                QStringLiteral("CREATE VIEW Labels AS SELECT label FROM Configuration") }),
        QStringList());
    QString const path = m_dir->filePath(QStringLiteral("group.") + ConfigurationGroup::EncryptedFileSuffix);
    QVERIFY(AbstractPhysicalDatabase::writeEnciphered(plain, path, dbsecrets::configurationGroupKey()));
    EncryptedConfig.set(true);

    ConfigurationGroupDatabase db;
    QVERIFY(db.open(path, AbstractDatabase::MustExist));
    QCOMPARE(db.dbConst().databaseName(), QStringLiteral(":memory:"));
    auto const rows = [&db](QString const &select) {
        QStringList result;
        QSqlQuery query(db.dbConst());
        if (!query.exec(select))
            return QStringList { QStringLiteral("failed: ") + query.lastError().text() };
        while (query.next()) {
            QStringList values;
            for (int i = 0; i < query.record().count(); ++i)
                values.append(query.value(i).isNull() ? QStringLiteral("NULL") : query.value(i).toString());
            result.append(values.join(QLatin1Char('|')));
        }
        return result;
    };
    QString const schema = QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid");
    QCOMPARE(rows(schema), runOnFile(plain, {}, schema));
    QCOMPARE(rows(QStringLiteral("PRAGMA page_size")), QStringList { "512" });
    QStringList const tables
        = runOnFile(plain, {}, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    QVERIFY(tables.contains(QStringLiteral("sqlite_sequence")));
    for (QString const &table : tables) {
        QString const select = QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid")
                                   .arg(QString(table).replace(QLatin1Char('"'), QStringLiteral("\"\"")));
        QCOMPARE(rows(select), runOnFile(plain, {}, select));
    }
    QCOMPARE(rows(QStringLiteral("PRAGMA integrity_check")), QStringList { "ok" });
}

QTEST_GUILESS_MAIN(TestConfigurationGroupDatabase)
#include "tst_configurationgroupdatabase.moc"
