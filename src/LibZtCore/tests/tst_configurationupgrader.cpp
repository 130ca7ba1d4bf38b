#include "BaseConfigurationGroup.h"
#include "ConfigurationGroupFixture.h"
#include "DeathTest.h"
#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "OlderConfigurationGroup.h"
#include "RawFile.h"
#include "TestDatabase.h"
#include "UpgradeRows.h"

#include "LogLevel.h"
#include "LogNode.h"
#include "System.h"
#include "configuration/ConfigurationDatabaseNames.h"
#include "configurationupgrader/ConfigurationSchema.h"
#include "configurationupgrader/ConfigurationUpgrader.h"
#include "configurationupgrader/UpgradeStepTools.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/DatabaseSecrets.h"
#include "database/TableRebuildMode.h"
#include "envvar/EnvVars.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <csignal>

using zttools::envvar::EnvVars::EncryptedConfig;
using Translations = QMap<QLocale::Language, QString>;

// The driver's table and loop, the guards of the steps not built yet, and the four shared helpers.
class TestConfigurationUpgrader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void stepTable();
    void loopStopsAtFailingStep_data();
    void loopStopsAtFailingStep();
    void flagsOfRunReachTheFile_data();
    void flagsOfRunReachTheFile();
    void stepWhoseReadIsCutShortFails();

    void guardsPassFilesHoldingTheirWork_data();
    void guardsPassFilesHoldingTheirWork();
    void guardRefusesEmptyFile();
    void columnNamedInAnotherCaseIsHeld();
    void refusedFileIsKept_data();
    void refusedFileIsKept();
    void fileLackingPartOfTheSchemaIsRefused_data();
    void fileLackingPartOfTheSchemaIsRefused();
    void missingFileIsNotCreated_data();
    void missingFileIsNotCreated();
    void refusedUpgradeLeavesFileAndNoCopy_data();
    void refusedUpgradeLeavesFileAndNoCopy();
    void upgradedFileKeepsItsPermissions();
    void killedBeforeRenameKeepsFile();
    void openingReadsTheStoredVersionOnItsConnection_data();
    void openingReadsTheStoredVersionOnItsConnection();
    void workingCopyWritesTheSchemaTextsInPlaceUpgradeWrites_data();
    void workingCopyWritesTheSchemaTextsInPlaceUpgradeWrites();
    void rebuildsThroughCopyStoreWhatRenamesStore_data();
    void rebuildsThroughCopyStoreWhatRenamesStore();
    void runWritesWhatEachChangeWritesAtOnce_data();
    void runWritesWhatEachChangeWritesAtOnce();
    void picturesKeepTheirBytesAndGetTheirHashes();

    void productTableColumns();
    void insertTranslation_data();
    void insertTranslation();
    void insertTranslationFailure();
    void updateUserAccess_data();
    void updateUserAccess();
    void updateUserAccessFailure();
    void resourcesPath();
    void derivedStatementsRefuseOddShapes_data();
    void derivedStatementsRefuseOddShapes();

private:
    // A database holding the typed-string and access tables of the definition.
    std::unique_ptr<TestDatabase> helperDatabase();

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestConfigurationUpgrader::initTestCase() { LogNode::instance(); }

void TestConfigurationUpgrader::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    EncryptedConfig.set(false);
}

void TestConfigurationUpgrader::cleanup()
{
    AbstractPhysicalDatabase::setBeforeWorkingCopyRename({});
    System::setSyncHook(nullptr);
    tablerebuild::setThroughCopy(true);
    EncryptedConfig.set(false);
    m_dir.reset();
}

std::unique_ptr<TestDatabase> TestConfigurationUpgrader::helperDatabase()
{
    auto db = std::make_unique<TestDatabase>(m_dir->filePath(QStringLiteral("helpers.sqlite")));
    QStringList statements;
    for (char const *name : { configdb::Configuration, configdb::Typed_Strings, configdb::Typed_Strings_Translations,
             configdb::User_Access })
        statements.append(ConfigurationSchema::table(QLatin1String(name))->createStatement());
    db->run(statements);
    return db;
}

void TestConfigurationUpgrader::stepTable()
{
    QList<ConfigurationUpgrader::Step> const &steps = ConfigurationUpgrader::steps();
    QStringList names;
    for (ConfigurationUpgrader::Step const &step : steps) {
        names.append(step.name);
        QCOMPARE(step.failureText, QStringLiteral("Failed to upgrade database to ") + step.name);
    }
    QStringList expected;
    for (int minor = 13; minor <= 56; ++minor) {
        if (minor == 37 || minor == 38)
            continue;
        expected.append(minor == 40 ? QStringLiteral("1.40.01") : QStringLiteral("1.%1").arg(minor));
        if (minor == 35)
            expected << QStringLiteral("1.35.03") << QStringLiteral("1.35.04");
    }
    QCOMPARE(names, expected);
    QCOMPARE(names.size(), 44);
}

void TestConfigurationUpgrader::loopStopsAtFailingStep_data()
{
    QTest::addColumn<int>("failing");
    QTest::newRow("none") << -1;
    QTest::newRow("first") << 0;
    QTest::newRow("middle") << 2;
    QTest::newRow("last") << 4;
}

void TestConfigurationUpgrader::loopStopsAtFailingStep()
{
    QFETCH(int, failing);
    QList<int> called;
    QList<int> versions;
    QList<ConfigurationUpgrader::Step> steps;
    for (int i = 0; i < 5; ++i) {
        QString const name = QStringLiteral("9.%1").arg(i);
        steps.append({ name, QStringLiteral("Failed to upgrade database to ") + name,
            [i, failing, &called, &versions](ZtSqlQuery &, int version) {
                called.append(i);
                versions.append(version);
                return i != failing;
            } });
    }
    TestDatabase db(m_dir->filePath(QStringLiteral("loop.sqlite")));
    ZtSqlQuery query = db.query();
    LogCatcher log;
    QCOMPARE(ConfigurationUpgrader::runSteps(query, 14612, steps), failing < 0);
    QVERIFY(log.contains(
        QStringLiteral("bool ConfigurationUpgrader::upgradeDatabase(ZtSqlQuery&, int) Entering upgradeDatabase"),
        LogLevel::Debug));
    int const last = failing < 0 ? 4 : failing;
    QList<int> expected;
    for (int i = 0; i <= last; ++i)
        expected.append(i);
    QCOMPARE(called, expected);
    QCOMPARE(versions, QVector<int>(expected.size(), 14612).toList());
    QCOMPARE(log.count(QStringLiteral("Failed to upgrade database to"), LogLevel::Error), failing < 0 ? 0 : 1);
    if (failing >= 0)
        QVERIFY(log.contains(QStringLiteral("Failed to upgrade database to 9.%1").arg(failing), LogLevel::Error));
}

// A step reads the rows of a table whose page in the middle is damaged: the rows end early as if the table did, and
// a step going on with them would rebuild or rewrite the table without the rest.
void TestConfigurationUpgrader::stepWhoseReadIsCutShortFails()
{
    QString const path = m_dir->filePath(QStringLiteral("damaged.sqlite"));
    QVERIFY(writeDamagedRowsFile(path));

    int read = 0;
    QList<ConfigurationUpgrader::Step> const steps { { QStringLiteral("9.0"),
        QStringLiteral("Failed to upgrade database to 9.0"), [&read](ZtSqlQuery &query, int) {
            if (!query.exec(QStringLiteral("SELECT v FROM Rows")))
                return false;
            while (query.next())
                ++read;
            return true;
        } } };
    TestDatabase db(path);
    ZtSqlQuery query = db.query();
    LogCatcher log;
    QVERIFY(!ConfigurationUpgrader::runSteps(query, 14612, steps));
    QVERIFY2(read > 0 && read < 2000, qPrintable(QString::number(read)));
    QVERIFY(log.contains(QStringLiteral("Failed to upgrade database to 9.0"), LogLevel::Error));
}

void TestConfigurationUpgrader::flagsOfRunReachTheFile_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("failing");
    QTest::addColumn<bool>("twice");
    QTest::newRow("stored, every step passes") << true << -1 << false;
    QTest::newRow("stored, the last step fails") << true << 4 << false;
    QTest::newRow("stored, an update flagged twice") << true << -1 << true;
    QTest::newRow("no row yet, every step passes") << false << -1 << false;
    QTest::newRow("no row yet, the last step fails") << false << 4 << false;
}

// Steps that flag updates, one writing another flag and one adding a row beside the flags: the file ends as when
// every flagging wrote its row (the flags row first, both flags in the document), and a rollback leaves it as it was.
void TestConfigurationUpgrader::flagsOfRunReachTheFile()
{
    QFETCH(bool, stored);
    QFETCH(int, failing);
    QFETCH(bool, twice);
    TestDatabase db(m_dir->filePath(QStringLiteral("flags.sqlite")));
    QVERIFY(db.run({ ConfigurationSchema::table(QLatin1String(configdb::Configuration))->createStatement(),
        ConfigurationSchema::table(AbstractDatabase::TableJsonSerializedSettings)->createStatement() }));
    if (stored) {
        QVERIFY(db.run({ QStringLiteral("INSERT INTO Json_Persistent_Settings (module, data) VALUES "
                                        "('DBUpgradeFlags', '{\"appliedUpdates\":[\"12401\"]}')") }));
    }
    QString const contents = QStringLiteral("SELECT rowid, module, data FROM Json_Persistent_Settings ORDER BY rowid");
    QStringList const before = db.rows(contents);

    auto const flagging = [](int id) {
        return [id](ZtSqlQuery &query) { return upgradestep::applyOnce(query, id, [] { return true; }); };
    };
    QList<std::function<bool(ZtSqlQuery &)>> const work {
        flagging(13001),
        [](ZtSqlQuery &query) { return AbstractDatabase::setlastUnrevertableUpdate(query, 13002); },
        [](ZtSqlQuery &query) {
            return query.exec(QStringLiteral("INSERT INTO Json_Persistent_Settings (module, data, id_configuration) "
                                             "VALUES ('Database:Other', '{}', NULL)"));
        },
        flagging(13003),
        // A second flagging of an update fails as before.
        [twice](ZtSqlQuery &query) { return !twice || AbstractDatabase::flagUpdateAsApplied(query, 13003); },
    };
    QList<ConfigurationUpgrader::Step> steps;
    for (int i = 0; i < work.size(); ++i) {
        QString const name = QStringLiteral("9.%1").arg(i);
        auto const run = work.at(i);
        steps.append({ name, QStringLiteral("Failed to upgrade database to ") + name,
            [run, i, failing](ZtSqlQuery &query, int) { return i != failing && run(query); } });
    }

    ZtSqlQuery query = db.query();
    QVERIFY(db.db().transaction());
    LogCatcher log;
    bool const passed = failing < 0 && !twice;
    QCOMPARE(ConfigurationUpgrader::runSteps(query, 14612, steps), passed);
    QCOMPARE(log.count(QStringLiteral("Flagging update"), LogLevel::Info), twice ? 3 : 2);
    QCOMPARE(log.count(QStringLiteral("Trying to flag as applied an already flagged"), LogLevel::Error), twice ? 1 : 0);
    QString const applied
        = stored ? QStringLiteral("\"12401\",\"13001\",\"13003\"") : QStringLiteral("\"13001\",\"13003\"");
    // The flags row, then the other row: where it stood, or where the first flagging put it.
    QStringList const expected {
        QStringLiteral("1|DBUpgradeFlags|{\"appliedUpdates\":[%1],\"lastUnrevertableUpdate\":13002}").arg(applied),
        QStringLiteral("2|Database:Other|{}")
    };
    QCOMPARE(db.rows(contents), expected);
    query.finish();
    QVERIFY(db.db().rollback());
    QCOMPARE(db.rows(contents), before);

    // Outside a run, a flagging writes its row at once.
    QVERIFY(AbstractDatabase::flagUpdateAsApplied(query, 14001));
    QCOMPARE(db.rows(QStringLiteral("SELECT data FROM Json_Persistent_Settings WHERE module = 'DBUpgradeFlags'")),
        QStringList { stored ? QStringLiteral("{\"appliedUpdates\":[\"12401\",\"14001\"]}")
                             : QStringLiteral("{\"appliedUpdates\":[\"14001\"]}") });
}

void TestConfigurationUpgrader::guardsPassFilesHoldingTheirWork_data()
{
    QTest::addColumn<int>("version");
    QTest::newRow("previous fix") << 15611;
    QTest::newRow("1.55") << 15504;
}

// A copy of the fixture holds every change and flag of the chain: restamped older, it opens unchanged.
void TestConfigurationUpgrader::guardsPassFilesHoldingTheirWork()
{
    QFETCH(int, version);
    QString error;
    QString const plain
        = ConfigurationGroupFixture().build(m_dir->path(), QStringLiteral("fixture"), false, &error).plain;
    QVERIFY2(!plain.isEmpty(), qPrintable(error));
    QCOMPARE(runOnFile(plain, { QStringLiteral("UPDATE Infos SET Value = '%1' WHERE Name = 'Version'").arg(version) }),
        QStringList());
    QString const rows = QStringLiteral("SELECT count(*) FROM Typed_Strings");
    QStringList const before = runOnFile(plain, {}, rows);

    LogCatcher log;
    {
        ConfigurationGroupDatabase db;
        QVERIFY(db.open(plain, AbstractDatabase::MustExist));
    }
    QCOMPARE(log.count(QString(), LogLevel::Error), 0);
    QCOMPARE(runOnFile(plain, {}, QStringLiteral("SELECT Value FROM Infos WHERE Name = 'Version'")),
        QStringList({ "15612" }));
    QCOMPARE(runOnFile(plain, {}, rows), before);
    QCOMPARE(ConfigurationGroupFixture::differencesFromDefinition(plain), QStringList());
}

// An empty file at the current version has no update flags: step 1.21 tries its last update and fails on the
// missing table.
void TestConfigurationUpgrader::guardRefusesEmptyFile()
{
    TestDatabase db(m_dir->filePath(QStringLiteral("empty.sqlite")));
    db.run({ ConfigurationSchema::table(AbstractDatabase::TableJsonSerializedSettings)->createStatement() });
    ZtSqlQuery query = db.query();
    LogCatcher log;
    QVERIFY(!ConfigurationUpgrader::upgradeDatabase(query, 15612));
    QCOMPARE(log.count(QStringLiteral("Failed to upgrade database to"), LogLevel::Error), 1);
    QVERIFY(log.contains(QStringLiteral("Failed to upgrade database to 1.21"), LogLevel::Error));
    QVERIFY(log.contains(QStringLiteral("no such table: Customization")));
}

// SQLite finds a column whatever the case of its name: a file of 1.55 that spells one in another case holds it, and
// opens with the column as it is spelled.
void TestConfigurationUpgrader::columnNamedInAnotherCaseIsHeld()
{
    QString error;
    QString const plain
        = ConfigurationGroupFixture().build(m_dir->path(), QStringLiteral("spelled"), false, &error).plain;
    QVERIFY2(!plain.isEmpty(), qPrintable(error));
    QCOMPARE(runOnFile(plain,
                 { QStringLiteral("PRAGMA writable_schema = ON"),
                     QStringLiteral("UPDATE sqlite_master SET sql = replace(sql, 'module_cleaning', 'module_cleanIng') "
                                    "WHERE name = 'Warning_Cleaning'"),
                     QStringLiteral("UPDATE Infos SET Value = '15504' WHERE Name = 'Version'") }),
        QStringList());

    LogCatcher log;
    {
        ConfigurationGroupDatabase db;
        QVERIFY(db.open(plain, AbstractDatabase::MustExist));
    }
    QCOMPARE(log.count(QString(), LogLevel::Error), 0);
    QCOMPARE(runOnFile(plain, {}, QStringLiteral("SELECT Value FROM Infos WHERE Name = 'Version'")),
        QStringList({ "15612" }));
    QCOMPARE(
        runOnFile(plain, {},
            QStringLiteral("SELECT name FROM pragma_table_info('Warning_Cleaning') WHERE name LIKE 'module_clean%'")),
        QStringList({ "module_cleanIng" }));
}

void TestConfigurationUpgrader::refusedFileIsKept_data()
{
    QTest::addColumn<bool>("enciphered");
    QTest::newRow("plain") << false;
    QTest::newRow("enciphered") << true;
}

// A current file stamped 1.20.00 sends step 1.20 to its first update, which no longer finds its table: the opening
// fails and the file stays as it was.
void TestConfigurationUpgrader::refusedFileIsKept()
{
    QFETCH(bool, enciphered);
    QString error;
    QString const plain = ConfigurationGroupFixture().build(m_dir->path(), QStringLiteral("old"), false, &error).plain;
    QVERIFY2(!plain.isEmpty(), qPrintable(error));
    {
        TestDatabase raw(plain);
        QVERIFY(raw.run({ QStringLiteral("UPDATE Infos SET Value = '12000' WHERE Name = 'Version'") }));
        raw.close();
    }
    QStringList const before = sqliteCli(plain, QStringLiteral(".dump"));

    QString path = plain;
    if (enciphered) {
        path = m_dir->filePath(QStringLiteral("old.confGroup"));
        QVERIFY(AbstractPhysicalDatabase::writeEnciphered(plain, path, dbsecrets::configurationGroupKey()));
        EncryptedConfig.set(true);
    }
    QByteArray const bytes = readFileBytes(path);

    LogCatcher log;
    {
        ConfigurationGroupDatabase db;
        AbstractPhysicalDatabase::OpenDatabaseError openError = AbstractPhysicalDatabase::NoError;
        QVERIFY(!db.open(path, AbstractDatabase::MustExist, &openError));
        QCOMPARE(openError, AbstractPhysicalDatabase::UpdateError);
    }
    QVERIFY(log.contains(QStringLiteral("Ordering is not a list of known columns: \"order_beverage\"")));
    QCOMPARE(log.count(QStringLiteral("Failed to upgrade database to"), LogLevel::Error), 1);
    QVERIFY(log.contains(QStringLiteral("Failed to upgrade database to 1.20"), LogLevel::Error));
    QVERIFY(log.contains(QStringLiteral("Failed to update database, rollback successful"), LogLevel::Error));
    if (enciphered)
        QCOMPARE(readFileBytes(path), bytes);
    else
        QCOMPARE(sqliteCli(plain, QStringLiteral(".dump")), before);
}

void TestConfigurationUpgrader::fileLackingPartOfTheSchemaIsRefused_data()
{
    QTest::addColumn<int>("release"); // 0: a file of this release stamped 1.55
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<bool>("enciphered");
    QTest::addColumn<QString>("missing");
    QString const flags
        = QStringLiteral("UPDATE Json_Persistent_Settings SET data = '{\"appliedUpdates\":[\"12113\",\"12401\"]}' "
                         "WHERE module = 'DBUpgradeFlags'");
    QString const column = QStringLiteral("Customization (no such column: hundred_percent_index)");
    // Flags that claim the first change of 1.24: the chain skips it and would end without its column.
    QTest::newRow("1.21 file flagged with a change of 1.24")
        << int(OlderConfigurationGroup::Release121) << QStringList { flags } << false << column;
    QTest::newRow("1.21 file flagged with a change of 1.24, enciphered")
        << int(OlderConfigurationGroup::Release121) << QStringList { flags } << true << column;
    // Every change of the chain flagged, but a column or a table gone.
    QString const restamp = QStringLiteral("UPDATE Infos SET Value = '15504' WHERE Name = 'Version'");
    QTest::newRow("1.55 file without a column")
        << 0 << QStringList { restamp, QStringLiteral("ALTER TABLE Customization DROP COLUMN hundred_percent_index") }
        << false << column;
    QTest::newRow("1.55 file without a table, enciphered")
        << 0 << QStringList { restamp, QStringLiteral("DROP TABLE Lights") } << true
        << QStringLiteral("Lights (no such table: Lights)");
}

// A file whose update flags claim changes it does not hold, or that lost a table or column, would end the chain
// on a schema the program cannot work on: the opening fails and the file stays as it was.
void TestConfigurationUpgrader::fileLackingPartOfTheSchemaIsRefused()
{
    QFETCH(int, release);
    QFETCH(QStringList, changes);
    QFETCH(bool, enciphered);
    QFETCH(QString, missing);
    QString error;
    QString plain = m_dir->filePath(QStringLiteral("lacking.sqlite"));
    if (release == 0)
        plain = ConfigurationGroupFixture().build(m_dir->path(), QStringLiteral("lacking"), false, &error).plain;
    else
        QVERIFY2(OlderConfigurationGroup::write(plain, release, upgraderows::rows(release), &error), qPrintable(error));
    QVERIFY2(!plain.isEmpty(), qPrintable(error));
    QCOMPARE(runOnFile(plain, changes), QStringList());
    QStringList const before = sqliteCli(plain, QStringLiteral(".dump"));

    QString path = plain;
    if (enciphered) {
        path = m_dir->filePath(QStringLiteral("lacking.confGroup"));
        QVERIFY(AbstractPhysicalDatabase::writeEnciphered(plain, path, dbsecrets::configurationGroupKey()));
        EncryptedConfig.set(true);
    }
    QByteArray const bytes = readFileBytes(path);

    LogCatcher log;
    {
        ConfigurationGroupDatabase db;
        AbstractPhysicalDatabase::OpenDatabaseError openError = AbstractPhysicalDatabase::NoError;
        QVERIFY(!db.open(path, AbstractDatabase::MustExist, &openError));
        QCOMPARE(openError, AbstractPhysicalDatabase::UpdateError);
    }
    QCOMPARE(log.count(QStringLiteral("Failed to upgrade database"), LogLevel::Error), 1);
    QVERIFY(log.contains(
        QStringLiteral("Failed to upgrade database: the upgraded file lacks a part of the current schema: ") + missing,
        LogLevel::Error));
    QVERIFY(log.contains(QStringLiteral("Failed to update database, rollback successful"), LogLevel::Error));
    if (enciphered)
        QCOMPARE(readFileBytes(path), bytes);
    else
        QCOMPARE(sqliteCli(plain, QStringLiteral(".dump")), before);
}

void TestConfigurationUpgrader::missingFileIsNotCreated_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("with suffix") << "new.sqlite";
    QTest::newRow("suffix added") << "new";
}

void TestConfigurationUpgrader::missingFileIsNotCreated()
{
    QFETCH(QString, name);
    QString const path = m_dir->filePath(name);
    LogCatcher log;
    ConfigurationGroupDatabase db;
    AbstractPhysicalDatabase::OpenDatabaseError openError = AbstractPhysicalDatabase::NoError;
    QVERIFY(!db.open(path, AbstractDatabase::CreateIfMissing, &openError));
    QCOMPARE(openError, AbstractPhysicalDatabase::CreationError);
    // Steps 1.13 and 1.14 have nothing to do at 11499; step 1.15 finds none of the tables it changes.
    QVERIFY(log.contains(QStringLiteral("Failed to upgrade database to 1.15"), LogLevel::Error));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
    QVERIFY(!db.dbConst().isOpen());
}

void TestConfigurationUpgrader::refusedUpgradeLeavesFileAndNoCopy_data()
{
    QTest::addColumn<QString>("journalMode");
    QTest::addColumn<bool>("unsynced"); // the upgrade succeeds but its copy cannot be synced
    QTest::newRow("write-ahead log") << "WAL" << false;
    QTest::newRow("rollback journal") << "DELETE" << false;
    QTest::newRow("upgraded copy not synced") << "WAL" << true;
}

// A 1.46 file holding a table that step 1.51 creates: the upgrade fails, the file keeps every byte (a file in the
// rollback-journal mode keeps its header too) and no working copy or journal stays beside it. The same when the
// upgraded copy cannot be synced: the file is replaced only by a complete, synced copy.
void TestConfigurationUpgrader::refusedUpgradeLeavesFileAndNoCopy()
{
    QFETCH(QString, journalMode);
    QFETCH(bool, unsynced);
    QString const file = m_dir->filePath(QStringLiteral("old.sqlite"));
    QString error;
    QStringList const conflict { QStringLiteral("CREATE TABLE Loyalty_Settings (id INTEGER)") };
    QVERIFY2(OlderConfigurationGroup::write(
                 file, OlderConfigurationGroup::Release146, unsynced ? QStringList() : conflict, &error),
        qPrintable(error));
    if (unsynced)
        System::setSyncHook([](QString const &name) { return !name.endsWith(QStringLiteral(".upgrade")); });
    QCOMPARE(runOnFile(file, {}, QStringLiteral("PRAGMA journal_mode=") + journalMode),
        QStringList { journalMode.toLower() });
    QByteArray const bytes = readFileBytes(file);
    QVERIFY(!bytes.isEmpty());

    LogCatcher log;
    {
        ConfigurationGroupDatabase db;
        AbstractPhysicalDatabase::OpenDatabaseError openError = AbstractPhysicalDatabase::NoError;
        QVERIFY(!db.open(file, AbstractDatabase::MustExist, &openError));
        QCOMPARE(openError, AbstractPhysicalDatabase::UpdateError);
    }
    if (unsynced) {
        QCOMPARE(log.count(QStringLiteral(": Cannot sync the upgraded copy"), LogLevel::Error), 1);
    } else {
        QVERIFY(log.contains(QStringLiteral("Failed to upgrade database to 1.51"), LogLevel::Error));
        QVERIFY(log.contains(QStringLiteral("Failed to update database, rollback successful"), LogLevel::Error));
    }
    QVERIFY(log.contains(QStringLiteral("Failed to open database !"), LogLevel::Error));
    QCOMPARE(readFileBytes(file), bytes);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList { "old.sqlite" });
}

// The upgraded copy that replaces the file takes the file's permissions, not those of a new file.
void TestConfigurationUpgrader::upgradedFileKeepsItsPermissions()
{
    QString const file = m_dir->filePath(QStringLiteral("old.sqlite"));
    QString error;
    QVERIFY2(OlderConfigurationGroup::write(file, OlderConfigurationGroup::Release146, {}, &error), qPrintable(error));
    QFile::Permissions const permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(file, permissions));
    {
        ConfigurationGroupDatabase db;
        QVERIFY(db.open(file, AbstractDatabase::MustExist));
        QCOMPARE(db.version(), ConfigurationSchema::Version);
    }
    QCOMPARE(QFile::permissions(file) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), permissions);
}

namespace {

// The child of killedBeforeRenameKeepsFile: opens the file named on its command line and is killed once the
// upgraded copy is written and synced, before it replaces the file.
void killedBeforeRename()
{
    EncryptedConfig.set(false);
    AbstractPhysicalDatabase::setBeforeWorkingCopyRename([](QString const &) { ::raise(SIGKILL); });
    ConfigurationGroupDatabase db;
    db.open(QCoreApplication::arguments().value(1), AbstractDatabase::MustExist);
}

void deathCase(QString const &name)
{
    if (name == QLatin1String("killedBeforeRename"))
        killedBeforeRename();
}

// The statements that made the schema, by name.
QStringList schemaTexts(QString const &file)
{
    return runOnFile(file, {}, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY name"));
}

} // namespace

// A process killed between the written copy and the rename leaves the file as it was; the next opening upgrades it
// and takes the copy left behind away.
void TestConfigurationUpgrader::killedBeforeRenameKeepsFile()
{
    QString const file = m_dir->filePath(QStringLiteral("old.sqlite"));
    QString error;
    QVERIFY2(OlderConfigurationGroup::write(file, OlderConfigurationGroup::Release146, {}, &error), qPrintable(error));
    QByteArray const bytes = readFileBytes(file);
    QString const copy = m_dir->filePath(QStringLiteral(".old.sqlite.upgrade"));

    DeathResult const killed = runDeathCase(QStringLiteral("killedBeforeRename"), { file });
    QVERIFY2(!killed.finished, qPrintable(killed.output));
    QCOMPARE(killed.exitCode, int(SIGKILL));
    QCOMPARE(readFileBytes(file), bytes);
    QVERIFY(QFile::exists(copy));

    {
        ConfigurationGroupDatabase db;
        QVERIFY(db.open(file, AbstractDatabase::MustExist));
    }
    QCOMPARE(runOnFile(file, {}, QStringLiteral("SELECT Value FROM Infos WHERE Name = 'Version'")),
        QStringList { QString::number(ConfigurationSchema::Version) });
    QVERIFY(!QFile::exists(copy));
}

void TestConfigurationUpgrader::openingReadsTheStoredVersionOnItsConnection_data()
{
    QTest::addColumn<bool>("current"); // else a file of 1.46
    QTest::addColumn<bool>("logLeft"); // by a writer that ended without closing
    QTest::addColumn<bool>("heldElsewhere"); // by another connection named after the file
    QTest::addColumn<bool>("copied"); // upgraded on a working copy
    QTest::newRow("current, log left") << true << true << false << false;
    QTest::newRow("older") << false << false << false << true;
    QTest::newRow("older, log left") << false << true << false << true;
    QTest::newRow("older, held elsewhere") << false << false << true << false;
}

// The opening reads the stored version on its own connection and goes on there when no upgrade is needed; an older
// file is closed first, so that the working copy holds what a writer left in the log, and a file another connection
// holds is upgraded in place. Every opening leaves the file at this version with its content.
void TestConfigurationUpgrader::openingReadsTheStoredVersionOnItsConnection()
{
    QFETCH(bool, current);
    QFETCH(bool, logLeft);
    QFETCH(bool, heldElsewhere);
    QFETCH(bool, copied);
    QString const file = m_dir->filePath(QStringLiteral("group.sqlite"));
    QString error;
    QVERIFY2(OlderConfigurationGroup::write(file, OlderConfigurationGroup::Release146, {}, &error), qPrintable(error));
    if (current) {
        ConfigurationGroupDatabase db;
        QVERIFY(db.open(file, AbstractDatabase::MustExist));
    }
    if (logLeft) {
        // The file and its log as the writer left them, taken while it still runs.
        QString const writer = m_dir->filePath(QStringLiteral("writer.sqlite"));
        QVERIFY(QFile::copy(file, writer));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
            db.setDatabaseName(writer);
            QVERIFY(db.open());
            QSqlQuery query(db);
            for (char const *statement : { "PRAGMA journal_mode=WAL", "PRAGMA wal_autocheckpoint=0",
                     "CREATE TABLE Written_Last (x)", "INSERT INTO Written_Last VALUES (7)" })
                QVERIFY2(query.exec(QLatin1String(statement)), statement);
            query.finish();
            QVERIFY(QFile::remove(file));
            QVERIFY(QFile::copy(writer, file));
            QVERIFY(QFile::copy(writer + QStringLiteral("-wal"), file + QStringLiteral("-wal")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("writer"));
        for (char const *suffix : { "", "-wal", "-shm" })
            QFile::remove(writer + QLatin1String(suffix));
        QVERIFY(QFileInfo(file + QStringLiteral("-wal")).size() > 0);
    }

    int renames = 0;
    AbstractPhysicalDatabase::setBeforeWorkingCopyRename([&renames](QString const &) { ++renames; });
    QString const other = QFileInfo(file).absoluteFilePath();
    if (heldElsewhere) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), other);
        db.setDatabaseName(file);
        QVERIFY(db.open());
    }
    {
        ConfigurationGroupDatabase db;
        QVERIFY(db.open(file, AbstractDatabase::MustExist));
        QCOMPARE(db.version(), ConfigurationSchema::Version);
    }
    if (heldElsewhere) {
        QSqlDatabase::database(other, false).close();
        QSqlDatabase::removeDatabase(other);
    }
    QCOMPARE(renames, copied ? 1 : 0);
    for (QString const &name : QSqlDatabase::connectionNames())
        QVERIFY2(!name.startsWith(other), qPrintable(name));
    QCOMPARE(runOnFile(file, {}, QStringLiteral("SELECT Value FROM Infos WHERE Name = 'Version'")),
        QStringList { QString::number(ConfigurationSchema::Version) });
    if (logLeft)
        QCOMPARE(runOnFile(file, {}, QStringLiteral("SELECT x FROM Written_Last")), QStringList { "7" });
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList { "group.sqlite" });
}

void TestConfigurationUpgrader::workingCopyWritesTheSchemaTextsInPlaceUpgradeWrites_data()
{
    QTest::addColumn<int>("release"); // 0: the base catalogue written before 1.13, without a version
    QTest::newRow("before 1.13") << 0;
    for (int release : { int(OlderConfigurationGroup::Release116), int(OlderConfigurationGroup::Release121),
             int(OlderConfigurationGroup::Release123), int(OlderConfigurationGroup::Release136),
             int(OlderConfigurationGroup::Release141), int(OlderConfigurationGroup::Release146),
             int(OlderConfigurationGroup::Release155) })
        QTest::newRow(qPrintable(QString::number(release))) << release;
}

// The upgrade on a working copy stores the same schema texts as the chain run in place on the open file.
void TestConfigurationUpgrader::workingCopyWritesTheSchemaTextsInPlaceUpgradeWrites()
{
    QFETCH(int, release);
    QString const file = m_dir->filePath(QStringLiteral("copied.sqlite"));
    QString const inPlace = m_dir->filePath(QStringLiteral("inplace.sqlite"));
    QString error;
    if (release == 0) {
        QVERIFY2(baseconfigurationgroup::write(
                     file, baseconfigurationgroup::NoVersion, baseconfigurationgroup::catalogue(), &error),
            qPrintable(error));
    } else {
        QStringList const rows
            = release >= OlderConfigurationGroup::Release121 ? upgraderows::rows(release) : QStringList();
        QVERIFY2(OlderConfigurationGroup::write(file, release, rows, &error), qPrintable(error));
    }
    QVERIFY(QFile::copy(file, inPlace));

    {
        ConfigurationGroupDatabase db;
        QVERIFY(db.open(file, AbstractDatabase::MustExist));
    }
    {
        // The connection-level opening updates the connection's own file.
        ConfigurationGroupDatabase db;
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("in place"));
        connection.setDatabaseName(inPlace);
        QVERIFY(db.AbstractPhysicalDatabase::open(connection, false));
        QVERIFY(db.isValid());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("in place"));
    QStringList const expected = schemaTexts(inPlace);
    QVERIFY(expected.size() > 50);
    QCOMPARE(schemaTexts(file), expected);
}

namespace {

// A seed of the upgrade tests: the base catalogue written before 1.13 (release 0), or a file of an older release
// with its rows.
bool writeSeed(QString const &file, int release, QString *error)
{
    if (release == 0)
        return baseconfigurationgroup::write(
            file, baseconfigurationgroup::NoVersion, baseconfigurationgroup::catalogue(), error);
    QStringList const rows
        = release >= OlderConfigurationGroup::Release121 ? upgraderows::rows(release) : QStringList();
    return OlderConfigurationGroup::write(file, release, rows, error);
}

// Every row of every table, each value with its type (quote() tells text, blob, integer and real apart), table by
// table in name order and row by row in the table's order.
QStringList everyRow(QString const &file)
{
    QStringList rows;
    for (QString const &table :
        runOnFile(file, {}, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
        QStringList columns;
        for (QString const &column :
            runOnFile(file, {}, QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table)))
            columns.append(QStringLiteral("quote([%1])").arg(column));
        for (QString const &row : runOnFile(file, {},
                 QStringLiteral("SELECT %1 FROM [%2]").arg(columns.join(QStringLiteral(" || '|' || ")), table)))
            rows.append(table + QLatin1Char(':') + row);
    }
    return rows;
}

} // namespace

void TestConfigurationUpgrader::rebuildsThroughCopyStoreWhatRenamesStore_data()
{
    workingCopyWritesTheSchemaTextsInPlaceUpgradeWrites_data();
}

// A small table rebuilt through a copy of its rows leaves the schema texts and the rows a rebuild by renaming the
// table aside leaves.
void TestConfigurationUpgrader::rebuildsThroughCopyStoreWhatRenamesStore()
{
    QFETCH(int, release);
    QString const copied = m_dir->filePath(QStringLiteral("copied.sqlite"));
    QString const renamed = m_dir->filePath(QStringLiteral("renamed.sqlite"));
    QString error;
    QVERIFY2(writeSeed(copied, release, &error), qPrintable(error));
    QVERIFY(QFile::copy(copied, renamed));
    for (bool const throughCopy : { false, true }) {
        tablerebuild::setThroughCopy(throughCopy);
        ConfigurationGroupDatabase db;
        QVERIFY(db.open(throughCopy ? copied : renamed, AbstractDatabase::MustExist));
    }
    QStringList const texts = schemaTexts(renamed);
    QVERIFY(texts.size() > 50);
    QCOMPARE(schemaTexts(copied), texts);
    QStringList const rows = everyRow(renamed);
    QVERIFY(rows.size() > 50);
    QCOMPARE(everyRow(copied), rows);
}

// A file written before 1.13 with pictures of every kind the column may hold: the products keep the beverages'
// pictures byte for byte and type for type, a custom picture that reads as the picture is emptied, and every
// non-empty picture gets the SHA-1 of its Base64 bytes as Qt decodes them (characters outside the alphabet skipped).
namespace {

// The chain on the file, in one transaction with foreign keys off: as the driver's run, which keeps the update flags,
// the journal's rows and its statements for the run, or step by step, each change writing its rows at once.
bool upgradeFile(QString const &file, bool asOneRun)
{
    QString const name = QStringLiteral("upgrade ") + file;
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        ZtSqlQuery query(db, "test");
        ok = db.open() && query.exec(QStringLiteral("PRAGMA foreign_keys=OFF")) && db.transaction();
        int const version = ok ? AbstractDatabase::version(query) : -1;
        if (ok && !db.tables().contains(AbstractDatabase::TableModifications))
            ok = query.exec(QStringLiteral("Create Table Modifications(precedent_version varchar(10), "
                                           "new_version varchar(10), modification varchar(255))"));
        if (asOneRun) {
            ok = ok && ConfigurationUpgrader::runSteps(query, version, ConfigurationUpgrader::steps());
        } else {
            for (ConfigurationUpgrader::Step const &step : ConfigurationUpgrader::steps())
                ok = ok && step.run(query, version);
        }
        query.finish();
        ok = ok && db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace

void TestConfigurationUpgrader::runWritesWhatEachChangeWritesAtOnce_data()
{
    QTest::addColumn<int>("release"); // 0: the base catalogue written before 1.13, without a version
    for (int release : { 0, int(OlderConfigurationGroup::Release116), int(OlderConfigurationGroup::Release121),
             int(OlderConfigurationGroup::Release136), int(OlderConfigurationGroup::Release146) })
        QTest::newRow(qPrintable(QString::number(release))) << release;
}

// What the run keeps in memory (the journal's rows, the flags) and the statements it prepares once end in the file
// as when every change writes its rows at once: the same rows of every table, the journal's in their order.
void TestConfigurationUpgrader::runWritesWhatEachChangeWritesAtOnce()
{
    QFETCH(int, release);
    QString const run = m_dir->filePath(QStringLiteral("run.sqlite"));
    QString const atOnce = m_dir->filePath(QStringLiteral("atonce.sqlite"));
    QString error;
    QVERIFY2(writeSeed(run, release, &error), qPrintable(error));
    QVERIFY(QFile::copy(run, atOnce));
    QVERIFY(upgradeFile(run, true));
    QVERIFY(upgradeFile(atOnce, false));
    QStringList const journal = runOnFile(run, {}, QStringLiteral("SELECT * FROM Modifications ORDER BY rowid"));
    QVERIFY(journal.size() > 10);
    QCOMPARE(journal, runOnFile(atOnce, {}, QStringLiteral("SELECT * FROM Modifications ORDER BY rowid")));
    QCOMPARE(everyRow(run), everyRow(atOnce));
}

void TestConfigurationUpgrader::picturesKeepTheirBytesAndGetTheirHashes()
{
    using baseconfigurationgroup::insertRow;
    QByteArray bytes(3000, Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 + i / 256);
    QByteArray const plain = bytes.toBase64();
    QByteArray wrapped;
    for (int i = 0; i < plain.size(); i += 76)
        wrapped += plain.mid(i, 76) + "\r\n";
    QByteArray odd = plain.left(101) + "=* \xc3\xa9" + plain.mid(101, 3) + "\xff" + plain.mid(104);
    odd.chop(1);
    struct Picture
    {
        char const *source; // SQL literals
        char const *custom;
    };
    auto const text = [](QByteArray const &value) { return QByteArray("'") + value + "'"; };
    QByteArray const oddLiteral = "CAST(X'" + odd.toHex() + "' AS TEXT)";
    QByteArray const blob = "X'" + plain.left(400).toHex() + "'";
    QList<QPair<QByteArray, QByteArray>> const pictures {
        { text(plain), "''" },
        { text(wrapped), text(wrapped) },
        { oddLiteral, "NULL" },
        { "NULL", "NULL" },
        { blob, text(plain.left(400)) },
        { oddLiteral, oddLiteral },
        { "12345678", "12345678" },
    };
    QStringList rows = baseconfigurationgroup::catalogue();
    for (int i = 0; i < pictures.size(); ++i) {
        rows.append(insertRow(QStringLiteral("Beverage"),
            { { QStringLiteral("id_beverage"), QString::number(900 + i) },
                { QStringLiteral("name"), QStringLiteral("'Picture %1'").arg(i) },
                { QStringLiteral("source"), QString::fromLatin1(pictures.at(i).first) },
                { QStringLiteral("source_custom"), QString::fromLatin1(pictures.at(i).second) } }));
    }
    QString const file = m_dir->filePath(QStringLiteral("pictures.sqlite"));
    QString error;
    QVERIFY2(baseconfigurationgroup::write(file, baseconfigurationgroup::NoVersion, rows, &error), qPrintable(error));
    QString const select = QStringLiteral("SELECT quote(source), quote(source_custom), typeof(source), "
                                          "CAST(source AS BLOB), CAST(source_custom AS BLOB) FROM %1 WHERE %2 >= 900 "
                                          "ORDER BY %2");
    QStringList const before
        = runOnFile(file, {}, select.arg(QStringLiteral("Beverage"), QStringLiteral("id_beverage")));
    QCOMPARE(before.size(), pictures.size());
    {
        ConfigurationGroupDatabase db;
        QVERIFY(db.open(file, AbstractDatabase::MustExist));
    }

    QStringList expected;
    for (int i = 0; i < pictures.size(); ++i) {
        QStringList const cells = before.at(i).split(QLatin1Char('|'));
        QByteArray const source = cells.at(3) == QLatin1String("NULL") ? QByteArray() : cells.at(3).toUtf8();
        QByteArray const custom = cells.at(4) == QLatin1String("NULL") ? QByteArray() : cells.at(4).toUtf8();
        QString const hash = source.isEmpty()
            ? QStringLiteral("NULL")
            : QStringLiteral("'%1'").arg(QString::fromLatin1(
                QCryptographicHash::hash(QByteArray::fromBase64(source), QCryptographicHash::Sha1).toHex()));
        expected.append(QStringList { cells.at(0), source == custom ? QStringLiteral("''") : cells.at(1), hash }.join(
            QLatin1Char('|')));
    }
    QCOMPARE(runOnFile(file, {},
                 QStringLiteral("SELECT quote(source), quote(source_custom), quote(source_hash) FROM Product WHERE "
                                "id_product BETWEEN 900 AND %1 ORDER BY id_product")
                     .arg(899 + pictures.size())),
        expected);
}

void TestConfigurationUpgrader::productTableColumns()
{
    QCOMPARE(ConfigurationUpgrader::productTableColumns(),
        QStringList({ "id_product INTEGER PRIMARY KEY AUTOINCREMENT", "type INTEGER NOT NULL", "data TEXT",
            "source BLOB", "source_custom BLOB" }));
}

void TestConfigurationUpgrader::insertTranslation_data()
{
    QTest::addColumn<Translations>("translations");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("none") << QMap<QLocale::Language, QString>() << QStringList();
    QTest::newRow("several") << QMap<QLocale::Language, QString> { { QLocale::Spanish, QStringLiteral("Uno") },
        { QLocale::English, QStringLiteral("One") }, { QLocale::Italian, QStringLiteral("Uno it") } }
                             << QStringList({ "2|31|One", "2|58|Uno it", "2|111|Uno" });
}

void TestConfigurationUpgrader::insertTranslation()
{
    QFETCH(Translations, translations);
    QFETCH(QStringList, rows);
    std::unique_ptr<TestDatabase> db = helperDatabase();
    db->run({ QStringLiteral("INSERT INTO Typed_Strings (typed_strings, string_type) VALUES ('earlier', 0)") });
    ZtSqlQuery query = db->query();
    QVERIFY(ConfigurationUpgrader::insertTranslation(
        query, TypedString::PaymentNames, QStringLiteral("One"), translations));
    QCOMPARE(db->rows(QStringLiteral("SELECT id_typed_strings, typed_strings, string_type FROM Typed_Strings")),
        QStringList({ "1|earlier|0", "2|One|21" }));
    QCOMPARE(db->rows(QStringLiteral("SELECT id_typed_strings, language_id, typed_strings_translation FROM "
                                     "Typed_Strings_Translations ORDER BY rowid")),
        rows);
}

void TestConfigurationUpgrader::insertTranslationFailure()
{
    std::unique_ptr<TestDatabase> db = helperDatabase();
    db->run({ QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Typed_Strings_Translations WHEN "
                             "NEW.language_id = 58 BEGIN SELECT RAISE(ABORT, 'refused'); END") });
    ZtSqlQuery query = db->query();
    LogCatcher log;
    QVERIFY(!ConfigurationUpgrader::insertTranslation(query, TypedString::CustomizationNames, QStringLiteral("Two"),
        { { QLocale::English, QStringLiteral("Two") }, { QLocale::Italian, QStringLiteral("Due") },
            { QLocale::Spanish, QStringLiteral("Dos") } }));
    QVERIFY(log.contains(QStringLiteral("refused"), LogLevel::Error));
    // The rows before the failing one stay: the caller's transaction is rolled back.
    QCOMPARE(db->rows(QStringLiteral("SELECT language_id FROM Typed_Strings_Translations")), QStringList({ "31" }));
    db->run({ QStringLiteral("DROP TABLE Typed_Strings") });
    QVERIFY(
        !ConfigurationUpgrader::insertTranslation(query, TypedString::CustomizationNames, QStringLiteral("Two"), {}));
}

void TestConfigurationUpgrader::updateUserAccess_data()
{
    QTest::addColumn<QList<int>>("configurations");
    QTest::newRow("none") << QList<int>();
    QTest::newRow("one") << QList<int> { 4 };
    QTest::newRow("two") << QList<int> { 9, 3 };
}

void TestConfigurationUpgrader::updateUserAccess()
{
    QFETCH(QList<int>, configurations);
    std::unique_ptr<TestDatabase> db = helperDatabase();
    QStringList statements;
    QStringList expected;
    for (int id : configurations) {
        statements.append(
            QStringLiteral("INSERT INTO Configuration (id_configuration, label, description) VALUES (%1, 'c', 'd')")
                .arg(id));
        expected.append(QStringLiteral("%1|186|1;2").arg(id));
    }
    if (!statements.isEmpty())
        db->run(statements);
    ZtSqlQuery query = db->query();
    QVERIFY(ConfigurationUpgrader::updateUserAccess(query, 186, QStringLiteral("1;2")));
    std::sort(expected.begin(), expected.end());
    QCOMPARE(db->rows(QStringLiteral("SELECT id_configuration, action, users FROM User_Access ORDER BY 1")), expected);
}

void TestConfigurationUpgrader::updateUserAccessFailure()
{
    std::unique_ptr<TestDatabase> db = helperDatabase();
    db->run({ QStringLiteral("DROP TABLE Configuration") });
    ZtSqlQuery query = db->query();
    LogCatcher log;
    QVERIFY(!ConfigurationUpgrader::updateUserAccess(query, 186, QStringLiteral("1")));
    QVERIFY(log.contains(QStringLiteral("Configuration"), LogLevel::Error));
    QCOMPARE(db->rows(QStringLiteral("SELECT count(*) FROM User_Access")), QStringList({ "0" }));
}

void TestConfigurationUpgrader::resourcesPath()
{
    initTestPaths(*m_dir);
    QString const folder = Path::instance()->databaseResourcesPath();
    QVERIFY(folder.startsWith(m_dir->path()));
    QCOMPARE(ConfigurationUpgrader::resourcesPath4dbVersion(15114), folder + QStringLiteral("/15114"));
    QCOMPARE(ConfigurationUpgrader::resourcesPath4dbVersion(14901), folder + QStringLiteral("/14901"));
    // Neither made nor checked.
    QVERIFY(!QFileInfo::exists(folder));
}

void TestConfigurationUpgrader::derivedStatementsRefuseOddShapes_data()
{
    QTest::addColumn<QString>("create");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << "CREATE TABLE Odd (a INTEGER PRIMARY KEY, b varchar(20) NOT NULL, c UNSIGNED BIG INT)"
                           << true;
    QTest::newRow("name with a blank") << "CREATE TABLE Odd (a INTEGER, \"b x\" TEXT, c TEXT)" << false;
    QTest::newRow("name with a quote") << "CREATE TABLE Odd (a INTEGER, \"b'); DROP TABLE Infos; --\" TEXT, c TEXT)"
                                       << false;
    QTest::newRow("type with a semicolon") << "CREATE TABLE Odd (a INTEGER, b \"INT; DROP\", c TEXT)" << false;
}

// The operations that build a statement from a file's own schema refuse what is not a plain name or type.
void TestConfigurationUpgrader::derivedStatementsRefuseOddShapes()
{
    QFETCH(QString, create);
    QFETCH(bool, accepted);
    TestDatabase db(m_dir->filePath(QStringLiteral("odd.sqlite")));
    db.run({ create, QStringLiteral("CREATE TABLE Infos (Name TEXT)") });
    ZtSqlQuery query = db.query();
    LogCatcher log;
    QCOMPARE(AbstractDatabase::dropColumn(query, QStringLiteral("Odd"), QStringLiteral("c"), false, 0), accepted);
    QCOMPARE(AbstractDatabase::setConstraints(query, QStringLiteral("Odd"), QStringList()), accepted);
    QCOMPARE(AbstractDatabase::renameColumn(
                 query, QStringLiteral("Odd"), QStringLiteral("a"), QStringLiteral("z"), false, 0),
        accepted);
    QCOMPARE(log.count(QStringLiteral("Refused"), LogLevel::Error), accepted ? 0 : 3);
    QCOMPARE(db.rows(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'Infos'")), QStringList({ "1" }));
    if (!accepted)
        QCOMPARE(db.tableSql(QStringLiteral("Odd")), create);
}

ZT_DEATH_TEST_MAIN(TestConfigurationUpgrader, deathCase)
#include "tst_configurationupgrader.moc"
