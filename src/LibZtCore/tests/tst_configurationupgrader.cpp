#include "ConfigurationGroupFixture.h"
#include "LogCatcher.h"
#include "RawFile.h"
#include "TestDatabase.h"

#include "LogLevel.h"
#include "LogNode.h"
#include "configurationupgrader/ConfigurationUpgrader.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/DatabaseSecrets.h"
#include "envvar/EnvVars.h"

#include <QDir>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using zttools::envvar::EnvVars::EncryptedConfig;

// The least upgrader: a file of the current schema opens, an older one is refused and left as it was, and
// no group is made from nothing.
class TestConfigurationUpgrader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void upgradeDatabase_data();
    void upgradeDatabase();
    void olderFileIsRefusedAndKept_data();
    void olderFileIsRefusedAndKept();
    void missingFileIsNotCreated_data();
    void missingFileIsNotCreated();

private:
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
    EncryptedConfig.set(false);
    m_dir.reset();
}

void TestConfigurationUpgrader::upgradeDatabase_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("current") << 15612 << true;
    QTest::newRow("newer") << 15700 << true;
    QTest::newRow("previous fix") << 15611 << false;
    QTest::newRow("created from nothing") << 11499 << false;
    QTest::newRow("no version") << -1 << false;
}

void TestConfigurationUpgrader::upgradeDatabase()
{
    QFETCH(int, version);
    QFETCH(bool, accepted);
    TestDatabase db(m_dir->filePath(QStringLiteral("empty.sqlite")));
    ZtSqlQuery query = db.query();
    LogCatcher log;
    QCOMPARE(ConfigurationUpgrader::upgradeDatabase(query, version), accepted);
    QCOMPARE(log.contains(QStringLiteral("Entering upgradeDatabase"), LogLevel::Debug), true);
    QString const refusal = QStringLiteral("Cannot upgrade a configuration group of version %1 to 15612").arg(version);
    QCOMPARE(log.count(refusal, LogLevel::Error), accepted ? 0 : 1);
    QCOMPARE(log.count(QString(), LogLevel::Error), accepted ? 0 : 1);
    // Nothing is written.
    QCOMPARE(db.rows(QStringLiteral("SELECT count(*) FROM sqlite_master")), QStringList({ "0" }));
}

void TestConfigurationUpgrader::olderFileIsRefusedAndKept_data()
{
    QTest::addColumn<bool>("enciphered");
    QTest::newRow("plain") << false;
    QTest::newRow("enciphered") << true;
}

void TestConfigurationUpgrader::olderFileIsRefusedAndKept()
{
    QFETCH(bool, enciphered);
    QString error;
    QString const plain = ConfigurationGroupFixture().build(m_dir->path(), QStringLiteral("old"), false, &error).plain;
    QVERIFY2(!plain.isEmpty(), qPrintable(error));
    QCOMPARE(
        runOnFile(plain, { QStringLiteral("UPDATE Infos SET Value = '15504' WHERE Name = 'Version'") }), QStringList());
    QStringList const before = sqliteCli(plain, QStringLiteral(".dump"));
    QVERIFY(before.contains(QStringLiteral("INSERT INTO Infos VALUES('Version','15504');")));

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
        QVERIFY(!db.dbConst().isOpen());
    }
    QCOMPARE(
        log.count(QStringLiteral("Cannot upgrade a configuration group of version 15504 to 15612"), LogLevel::Error),
        1);
    QVERIFY(log.contains(QStringLiteral("Failed to update database, rollback successful"), LogLevel::Error));

    // Schema, rows and version as they were.
    if (enciphered) {
        QCOMPARE(readFileBytes(path), bytes);
    } else {
        QCOMPARE(sqliteCli(plain, QStringLiteral(".dump")), before);
    }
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
    QVERIFY(log.contains(QStringLiteral("Cannot upgrade a configuration group of version 11499"), LogLevel::Error));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
    QVERIFY(!db.dbConst().isOpen());
}

QTEST_GUILESS_MAIN(TestConfigurationUpgrader)
#include "tst_configurationupgrader.moc"
