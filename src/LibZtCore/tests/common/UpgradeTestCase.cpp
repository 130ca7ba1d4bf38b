#include "UpgradeTestCase.h"

#include "ConfigurationGroupFixture.h"
#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "OlderConfigurationGroup.h"
#include "RawFile.h"
#include "TestDatabase.h"
#include "UpgradeRows.h"

#include "LogLevel.h"
#include "database/AbstractDatabase.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/DatabaseSecrets.h"
#include "envvar/EnvVars.h"

#include <QFile>
#include <QTest>

#include <algorithm>

using zttools::envvar::EnvVars::EncryptedConfig;
using zttools::envvar::EnvVars::ModelNewFenzoTossani;
using zttools::envvar::EnvVars::ModelVeltaMiravelTossani;

namespace {

void switchesOff()
{
    EncryptedConfig.set(false);
    ModelNewFenzoTossani.set(false);
    ModelVeltaMiravelTossani.set(false);
}

} // namespace

void UpgradeTestCase::setUpFunction()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    initTestPaths(*m_dir);
    switchesOff();
}

void UpgradeTestCase::tearDownFunction()
{
    switchesOff();
    m_dir.reset();
}

QString UpgradeTestCase::copy(QString const &from, QString const &name, QStringList const &extra) const
{
    QString const path = m_dir->filePath(name + QStringLiteral(".sqlite"));
    if (!QFile::copy(from, path))
        return QString();
    QStringList const failures = extra.isEmpty() ? QStringList() : runOnFile(path, extra);
    if (!failures.isEmpty()) {
        qWarning() << failures;
        return QString();
    }
    return path;
}

bool UpgradeTestCase::open(QString const &path)
{
    ConfigurationGroupDatabase db;
    return db.open(path, AbstractDatabase::MustExist);
}

QStringList UpgradeTestCase::rows(QString const &path, QString const &select) { return runOnFile(path, {}, select); }

QStringList UpgradeTestCase::flaggedIds(QString const &plain)
{
    TestDatabase raw(plain);
    ZtSqlQuery query = raw.query();
    return AbstractDatabase::loadUpdateList(query);
}

void UpgradeTestCase::openToDefinition(QString const &plain, bool enciphered, QStringList const &tolerated)
{
    QString path = plain;
    if (enciphered) {
        path = m_dir->filePath(QStringLiteral("group.confGroup"));
        QVERIFY(AbstractPhysicalDatabase::writeEnciphered(plain, path, dbsecrets::configurationGroupKey()));
        QVERIFY(QFile::remove(plain));
        EncryptedConfig.set(true);
    }
    LogCatcher log;
    QVERIFY(open(path));
    QCOMPARE(log.count(QStringLiteral("Failed to upgrade database"), LogLevel::Error), 0);
    if (enciphered)
        QVERIFY(AbstractPhysicalDatabase::decipherFile(path, plain, dbsecrets::configurationGroupKey()));
    QStringList differences;
    for (QString const &difference : ConfigurationGroupFixture::differencesFromDefinition(plain)) {
        auto const isTolerated = [&difference](QString const &text) { return difference.startsWith(text); };
        if (std::none_of(tolerated.cbegin(), tolerated.cend(), isTolerated))
            differences.append(difference);
    }
    QCOMPARE(differences, QStringList());
    QCOMPARE(runOnFile(plain, { QStringLiteral("PRAGMA foreign_keys = ON") }, QStringLiteral("PRAGMA integrity_check")),
        QStringList({ "ok" }));
}

void UpgradeTestCase::openToExpectedFlags(QString const &plain, bool enciphered, QStringList const &tolerated)
{
    QVERIFY(!plain.isEmpty());
    openToDefinition(plain, enciphered, tolerated);
    if (QTest::currentTestFailed())
        return;
    QStringList flagged = flaggedIds(plain);
    QStringList expected = upgraderows::expectedFlags();
    flagged.sort();
    expected.sort();
    QCOMPARE(flagged, expected);
}

void UpgradeTestCase::openFailsLeavingFile(QString const &plain, QString const &step, bool enciphered)
{
    QStringList const before = sqliteCli(plain, QStringLiteral(".dump"));
    QString path = plain;
    if (enciphered) {
        path = m_dir->filePath(QStringLiteral("failing.confGroup"));
        QVERIFY(AbstractPhysicalDatabase::writeEnciphered(plain, path, dbsecrets::configurationGroupKey()));
        EncryptedConfig.set(true);
    }
    QByteArray const bytes = readFileBytes(path);
    LogCatcher log;
    QVERIFY(!open(path));
    QCOMPARE(log.count(QStringLiteral("Failed to upgrade database to"), LogLevel::Error), 1);
    QVERIFY(log.contains(QStringLiteral("Failed to upgrade database to ") + step, LogLevel::Error));
    QVERIFY(log.contains(QStringLiteral("Failed to update database, rollback successful"), LogLevel::Error));
    if (enciphered)
        QCOMPARE(readFileBytes(path), bytes);
    else
        QCOMPARE(sqliteCli(plain, QStringLiteral(".dump")), before);
}

QString UpgradeTestCase::olderCopy(int release, QStringList const &rows, QStringList const &extra, int key)
{
    if (key == 0)
        key = release;
    if (!m_templates.contains(key)) {
        if (!m_templateDir)
            m_templateDir = std::make_unique<QTemporaryDir>();
        QString const path = m_templateDir->filePath(QStringLiteral("release%1.sqlite").arg(key));
        QString error;
        if (!m_templateDir->isValid() || !OlderConfigurationGroup::write(path, release, rows, &error)) {
            qWarning() << "older file of release" << release << "not written:" << error;
            return QString();
        }
        m_templates.insert(key, path);
    }
    return copy(m_templates.value(key), QStringLiteral("group%1").arg(release), extra);
}
