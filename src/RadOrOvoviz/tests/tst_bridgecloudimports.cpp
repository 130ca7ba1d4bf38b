#include "BridgeTestEnvironment.h"
#include "ConfigurationGroupFixture.h"
#include "LogCatcher.h"
#include "RawFile.h"
#include "TestDatabase.h"

#include "BackupManager.h"
#include "LogLevel.h"
#include "Path.h"
#include "TimerScale.h"
#include "bridge/Bridge.h"
#include "bridge/NimbexProperties.h"
#include "bridge/OrbixProperties.h"
#include "bridge/utils/CloudImportFolders.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ConfigurationGroupDatabase.h"
#include "kio/connectivity/Nimbex.h"
#include "kio/connectivity/Orbix.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using KioNimbex = kio::connectivity::Nimbex;
using KioOrbix = kio::connectivity::Orbix;
using bridge::qml::CloudUpdateProperties;

namespace bridgecloudimports {

// One accessor of either cloud service, seen through what both share.
struct Client
{
    std::unique_ptr<QObject> accessor;
    CloudUpdateProperties *properties = nullptr;
    QString name;

    void importConfigurationGroup(QString const &path) const
    {
        if (auto *orbix = qobject_cast<KioOrbix *>(accessor.get()))
            orbix->importConfigurationGroup(path);
        else
            static_cast<KioNimbex *>(accessor.get())->importConfigurationGroup(path);
    }
    void saveConfigurationGroupConnectivityId(QString const &id) const
    {
        if (auto *orbix = qobject_cast<KioOrbix *>(accessor.get()))
            orbix->saveConfigurationGroupConnectivityId(id);
        else
            static_cast<KioNimbex *>(accessor.get())->saveConfigurationGroupConnectivityId(id);
    }
    void importBackup(QString const &path) const
    {
        if (auto *orbix = qobject_cast<KioOrbix *>(accessor.get()))
            orbix->importBackup(path);
        else
            static_cast<KioNimbex *>(accessor.get())->importBackup(path);
    }
    QString signature(char const *operation) const
    {
        return QStringLiteral("virtual void bridge::connectivity::%1::%2").arg(name, QLatin1String(operation));
    }
};

QByteArray readAll(QString const &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

bool writeAll(QString const &file, QByteArray const &bytes)
{
    QFile out(file);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size();
}

} // namespace bridgecloudimports

using namespace bridgecloudimports;

// Configuration groups and complete backups that the cloud services hand over, imported through the real
// configuration manager and the real backup manager on its worker thread, from the download folders of the
// path table only; the group's connectivity id stored in its database.
class TestBridgeCloudImports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void folders();
    void groupRefusedByTheManager_data();
    void groupRefusedByTheManager();
    void groupImportedLater_data();
    void groupImportedLater();
    void groupRefusedDuringTheImport();
    void groupOutsideTheFolders_data();
    void groupOutsideTheFolders();
    void groupSwappedBeforeTheImport();
    void destroyedAccessorImportsNothing();
    void connectivityId_data();
    void connectivityId();
    void connectivityIdUpdateFails_data();
    void connectivityIdUpdateFails();

    void backupRefused_data();
    void backupRefused();
    void backupFailsOnce();
    void backupSucceeds();
    void backupRequestAnswered_data();
    void backupRequestAnswered();

private:
    Client client(bool orbix)
    {
        Client result;
        if (orbix) {
            result.accessor.reset(create<KioOrbix>());
            result.properties = bridge::qml::OrbixProperties::instance();
            result.name = QStringLiteral("Orbix");
        } else {
            result.accessor.reset(create<KioNimbex>());
            result.properties = bridge::qml::NimbexProperties::instance();
            result.name = QStringLiteral("Nimbex");
        }
        return result;
    }
    template <typename Interface> Interface *create()
    {
        return m_environment->bridge().connectivityFactory->createImp(static_cast<Interface *>(nullptr), nullptr);
    }
    ConfigurationManager *manager() const { return m_environment->gui().configurationManager(); }
    QStringList &toasts() const { return m_environment->gui().environment()->toasts; }
    // An importable group file of the environment's model, written outside and copied into the folder.
    QString groupFile(QString const &name, QString const &folder, bool loadable = true);
    // A complete backup of the machine made by the backup manager's own export.
    QString exportedBackup();
    // A copy of the exported backup in the download folder whose header reads well and whose archive is damaged:
    // its import fails on the worker.
    QString damagedBackup(QString const &name);
    void addClientColumn();

    std::unique_ptr<BridgeTestEnvironment> m_environment;
    QTemporaryDir m_outside;
    bridge::utils::CloudImportFolders m_folders;
    QString m_backup;
    int m_written = 0;
};

void TestBridgeCloudImports::initTestCase()
{
    m_environment = std::make_unique<BridgeTestEnvironment>();
    QVERIFY2(m_environment->error().isEmpty(), qPrintable(m_environment->error()));
    QVERIFY(m_outside.isValid());
    m_folders = bridge::utils::cloudImportFolders();
    for (QString const &folder : m_folders.configurationGroupFolders() + m_folders.completeBackupFolders())
        QVERIFY(QDir().mkpath(folder));
    // Group files and complete backups are archives, and the backup's checks read the free space.
    m_environment->gui().system()->setRealProgram(QStringLiteral("tar"), QStringLiteral("tar"));
    m_environment->gui().system()->setRealProgram(QStringLiteral("df"), QStringLiteral("df"));
    // The 2000 ms of the delayed import pass in 100 ms.
    TimerScale::setFactor(0.05);
}

void TestBridgeCloudImports::init()
{
    if (!gCoreEnv->configuration() || m_environment->currentGroupFile() != m_environment->firstGroupFile())
        QVERIFY(m_environment->loadFirstGroup());
    toasts().clear();
}

void TestBridgeCloudImports::cleanup()
{
    // Let the delayed imports of a failed case run out.
    QTest::qWait(200);
}

void TestBridgeCloudImports::cleanupTestCase()
{
    TimerScale::setFactor(1);
    m_environment.reset();
}

void TestBridgeCloudImports::addClientColumn() { QTest::addColumn<bool>("orbix"); }

QString TestBridgeCloudImports::groupFile(QString const &name, QString const &folder, bool loadable)
{
    ConfigurationGroupFixture group;
    group.modelName = m_environment->gui().environment()->databaseModelName();
    group.loadable = loadable;
    group.label = name;
    QString const scratch = m_outside.filePath(QStringLiteral("written/%1").arg(++m_written));
    QDir().mkpath(scratch);
    QString error;
    ConfigurationGroupFixture::Files const files = group.build(scratch, name, true, &error);
    if (files.enciphered.isEmpty()) {
        qWarning("group %s not written: %s", qPrintable(name), qPrintable(error));
        return QString();
    }
    QString const target = folder + QFileInfo(files.enciphered).fileName();
    QFile::remove(target);
    return QFile::copy(files.enciphered, target) ? target : QString();
}

void TestBridgeCloudImports::folders()
{
    QString const software = Path::instance()->softwarePath();
    QCOMPARE(m_folders.configurationGroup, software + QStringLiteral("configurationGroup/"));
    QCOMPARE(m_folders.configurationGroupUncompressed, software + QStringLiteral("configurationGroup/uncompressed/"));
    QCOMPARE(m_folders.completeBackup, software + QStringLiteral("completeBackup/"));
    QCOMPARE(m_folders.completeBackupUncompressed, software + QStringLiteral("completeBackup/uncompressed/"));
    QString const inside = m_folders.configurationGroupUncompressed + QStringLiteral("inside.txt");
    QVERIFY(writeAll(inside, "x"));
    QVERIFY(bridge::utils::isInsideFolders(inside, m_folders.configurationGroupFolders()));
    QVERIFY(!bridge::utils::isInsideFolders(inside, m_folders.completeBackupFolders()));
    // A name that only begins like the folder, a climb out, a folder, a missing file.
    QString const sibling = software + QStringLiteral("configurationGroupX/file.txt");
    QVERIFY(QDir().mkpath(QFileInfo(sibling).absolutePath()) && writeAll(sibling, "x"));
    QVERIFY(!bridge::utils::isInsideFolders(sibling, m_folders.configurationGroupFolders()));
    QVERIFY(!bridge::utils::isInsideFolders(
        m_folders.configurationGroup + QStringLiteral("../configurationGroupX/file.txt"),
        m_folders.configurationGroupFolders()));
    QVERIFY(!bridge::utils::isInsideFolders(
        m_folders.configurationGroupUncompressed, m_folders.configurationGroupFolders()));
    QVERIFY(!bridge::utils::isInsideFolders(
        m_folders.configurationGroup + QStringLiteral("missing"), m_folders.configurationGroupFolders()));
    QVERIFY(!bridge::utils::isInsideFolders(QString(), m_folders.configurationGroupFolders()));
    QVERIFY(QFile::remove(inside) && QFile::remove(sibling));
}

void TestBridgeCloudImports::groupRefusedByTheManager_data()
{
    addClientColumn();
    QTest::newRow("Nimbex") << false;
    QTest::newRow("Orbix") << true;
}

void TestBridgeCloudImports::groupRefusedByTheManager()
{
    QFETCH(bool, orbix);
    Client const cloud = client(orbix);
    QString const garbage
        = m_folders.configurationGroup + QStringLiteral("Garbage.") + ConfigurationGroup::EncryptedFileSuffix;
    QVERIFY(writeAll(garbage, QByteArray(5000, 'g')));
    QSignalSpy notUpdated(cloud.accessor.get(), SIGNAL(configurationGroupNotUpdated()));
    QSignalSpy finished(cloud.properties, &CloudUpdateProperties::configGroupImportFinished);
    QStringList const groupsBefore = QDir(manager()->configurationGroupsFolder()).entryList(QDir::Files);
    cloud.importConfigurationGroup(garbage);
    QCOMPARE(notUpdated.size(), 1);
    QVERIFY(!manager()->lastErrorString().isEmpty());
    QCOMPARE(toasts(), QStringList { manager()->lastErrorString() });
    // Nothing was scheduled.
    QTest::qWait(400);
    QVERIFY(finished.isEmpty());
    QCOMPARE(notUpdated.size(), 1);
    QCOMPARE(QDir(manager()->configurationGroupsFolder()).entryList(QDir::Files), groupsBefore);
    QCOMPARE(m_environment->currentGroupFile(), m_environment->firstGroupFile());
    QVERIFY(QFile::remove(garbage));
}

void TestBridgeCloudImports::groupImportedLater_data()
{
    addClientColumn();
    QTest::addColumn<QString>("folder");
    QTest::newRow("Nimbex, download folder") << false << "configurationGroup";
    QTest::newRow("Orbix, unpacked folder") << true << "uncompressed";
}

void TestBridgeCloudImports::groupImportedLater()
{
    QFETCH(bool, orbix);
    QFETCH(QString, folder);
    Client const cloud = client(orbix);
    QString const name = QStringLiteral("Cloud") + cloud.name;
    QString const file = groupFile(name,
        folder == QLatin1String("uncompressed") ? m_folders.configurationGroupUncompressed
                                                : m_folders.configurationGroup);
    QVERIFY(!file.isEmpty());
    QString const installed = manager()->configurationGroupsFolder() + name + QStringLiteral(".sqlite");
    QVERIFY(!QFile::exists(installed));
    QSignalSpy notUpdated(cloud.accessor.get(), SIGNAL(configurationGroupNotUpdated()));
    QSignalSpy finished(cloud.properties, &CloudUpdateProperties::configGroupImportFinished);
    cloud.properties->setConfigGroupPending(false);

    // A new group: started, then imported once the delay has passed.
    cloud.importConfigurationGroup(file);
    QCOMPARE(toasts(), QStringList { "Import of configuration group started" });
    QVERIFY(finished.isEmpty());
    QVERIFY(!QFile::exists(installed));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
    QCOMPARE(finished.constFirst().constFirst().toBool(), true);
    QVERIFY(cloud.properties->configGroupPending());
    QVERIFY(QFile::exists(installed));
    QVERIFY(notUpdated.isEmpty());

    // The same name again: replaced.
    QVERIFY(m_environment->loadFirstGroup());
    toasts().clear();
    cloud.properties->setConfigGroupPending(false);
    cloud.importConfigurationGroup(file);
    QCOMPARE(toasts(), QStringList { "This configuration group is already imported, will replace it." });
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 30000);
    QCOMPARE(finished.at(1).constFirst().toBool(), true);
    QVERIFY(cloud.properties->configGroupPending());
    QVERIFY(notUpdated.isEmpty());
    QVERIFY(!QDir(manager()->configurationGroupsFolder())
                 .entryList({ name + QStringLiteral(".sqlite*.old") }, QDir::Files)
                 .isEmpty());
    QVERIFY(QFile::remove(file));
}

void TestBridgeCloudImports::groupRefusedDuringTheImport()
{
    Client const cloud = client(false);
    QString const file = groupFile(QStringLiteral("Announced"), m_folders.configurationGroup);
    QVERIFY(!file.isEmpty());
    QSignalSpy notUpdated(cloud.accessor.get(), SIGNAL(configurationGroupNotUpdated()));
    QSignalSpy finished(cloud.properties, &CloudUpdateProperties::configGroupImportFinished);
    // The manager announces a refusal while it imports, as it does when it cannot open what it copied.
    QMetaObject::Connection const refusal = connect(
        manager(), &ConfigurationManager::configurationGroupChanged, this,
        [this] { emit manager()->configurationGroupNotUpdated(); }, Qt::DirectConnection);
    cloud.importConfigurationGroup(file);
    QCOMPARE(toasts(), QStringList { "Import of configuration group started" });
    QVERIFY(notUpdated.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
    disconnect(refusal);
    QVERIFY(notUpdated.size() >= 1);
    int const duringImport = notUpdated.size();
    // The connection to the manager went with the import.
    emit manager()->configurationGroupNotUpdated();
    QCOMPARE(notUpdated.size(), duringImport);
    QVERIFY(QFile::remove(file));
}

void TestBridgeCloudImports::groupOutsideTheFolders_data()
{
    addClientColumn();
    QTest::addColumn<bool>("link");
    QTest::newRow("Nimbex, path outside") << false << false;
    QTest::newRow("Nimbex, link leading out") << false << true;
    QTest::newRow("Orbix, path outside") << true << false;
    QTest::newRow("Orbix, link leading out") << true << true;
}

void TestBridgeCloudImports::groupOutsideTheFolders()
{
    QFETCH(bool, orbix);
    QFETCH(bool, link);
    Client const cloud = client(orbix);
    QString const outside = groupFile(QStringLiteral("Outside"), m_outside.path() + QLatin1Char('/'));
    QVERIFY(!outside.isEmpty());
    QString path = outside;
    if (link) {
        path = m_folders.configurationGroup + QStringLiteral("Linked.") + ConfigurationGroup::EncryptedFileSuffix;
        QFile::remove(path);
        QVERIFY(QFile::link(outside, path));
    }
    QSignalSpy notUpdated(cloud.accessor.get(), SIGNAL(configurationGroupNotUpdated()));
    QSignalSpy finished(cloud.properties, &CloudUpdateProperties::configGroupImportFinished);
    LogCatcher log;
    cloud.importConfigurationGroup(path);
    QCOMPARE(notUpdated.size(), 1);
    QVERIFY(toasts().isEmpty());
    QCOMPARE(log.count(cloud.signature("importConfigurationGroup(const QString&)"), LogLevel::Warning), 1);
    QCOMPARE(log.count(path, LogLevel::Warning), 1);
    QTest::qWait(400);
    QVERIFY(finished.isEmpty());
    QVERIFY(!QFile::exists(manager()->configurationGroupsFolder() + QStringLiteral("Outside.sqlite")));
    QVERIFY(!QFile::exists(manager()->configurationGroupsFolder() + QStringLiteral("Linked.sqlite")));
    if (link)
        QVERIFY(QFile::remove(path));
}

void TestBridgeCloudImports::groupSwappedBeforeTheImport()
{
    Client const cloud = client(true);
    QString const file = groupFile(QStringLiteral("Swapped"), m_folders.configurationGroup);
    QString const outside = groupFile(QStringLiteral("Elsewhere"), m_outside.path() + QLatin1Char('/'));
    QVERIFY(!file.isEmpty() && !outside.isEmpty());
    QSignalSpy finished(cloud.properties, &CloudUpdateProperties::configGroupImportFinished);
    cloud.properties->setConfigGroupPending(true);
    cloud.importConfigurationGroup(file);
    QCOMPARE(toasts(), QStringList { "Import of configuration group started" });
    // Before the delay runs out the file becomes a link out of the folder.
    QVERIFY(QFile::remove(file));
    QVERIFY(QFile::link(outside, file));
    LogCatcher log;
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
    QCOMPARE(finished.constFirst().constFirst().toBool(), false);
    QVERIFY(!cloud.properties->configGroupPending());
    QCOMPARE(log.count(cloud.signature("importConfigurationGroup(const QString&)"), LogLevel::Warning), 1);
    QVERIFY(!QFile::exists(manager()->configurationGroupsFolder() + QStringLiteral("Swapped.sqlite")));
    QCOMPARE(m_environment->currentGroupFile(), m_environment->firstGroupFile());
    QVERIFY(QFile::remove(file));
}

void TestBridgeCloudImports::destroyedAccessorImportsNothing()
{
    QString const file = groupFile(QStringLiteral("Orphan"), m_folders.configurationGroup);
    QVERIFY(!file.isEmpty());
    Client cloud = client(false);
    // Each request schedules its own import, and both go with the accessor.
    cloud.importConfigurationGroup(file);
    cloud.importConfigurationGroup(file);
    QCOMPARE(toasts().size(), 2);
    QSignalSpy finished(cloud.properties, &CloudUpdateProperties::configGroupImportFinished);
    cloud.accessor.reset();
    QTest::qWait(500);
    QVERIFY(finished.isEmpty());
    QVERIFY(!QFile::exists(manager()->configurationGroupsFolder() + QStringLiteral("Orphan.sqlite")));
    QVERIFY(QFile::remove(file));
}

void TestBridgeCloudImports::connectivityId_data()
{
    addClientColumn();
    QTest::newRow("Nimbex") << false;
    QTest::newRow("Orbix") << true;
}

void TestBridgeCloudImports::connectivityId()
{
    QFETCH(bool, orbix);
    Client const cloud = client(orbix);
    QString const group = m_environment->currentGroupFile();
    // A second row: the update has no condition.
    QStringList const added = runOnFile(group,
        { QStringLiteral("INSERT INTO ConfigurationGroup_Infos SELECT * FROM ConfigurationGroup_Infos LIMIT 1") });
    QVERIFY2(added.isEmpty(), qPrintable(added.join('\n')));
    cloud.properties->setConfigGroupPending(true);
    QString const id = QStringLiteral("cloud-id-'%1\"").arg(cloud.name);
    cloud.saveConfigurationGroupConnectivityId(id);
    QVERIFY(!cloud.properties->configGroupPending());
    QCOMPARE(sqliteCli(group, QStringLiteral("SELECT connectivity_id FROM ConfigurationGroup_Infos")),
        (QStringList { id, id }));
    QCOMPARE(manager()->configurationGroup()->connectivityId(), id);
    QStringList const removed = runOnFile(group,
        { QStringLiteral("DELETE FROM ConfigurationGroup_Infos WHERE rowid > (SELECT MIN(rowid) FROM "
                         "ConfigurationGroup_Infos)") });
    QVERIFY2(removed.isEmpty(), qPrintable(removed.join('\n')));
}

void TestBridgeCloudImports::connectivityIdUpdateFails_data() { connectivityId_data(); }

void TestBridgeCloudImports::connectivityIdUpdateFails()
{
    QFETCH(bool, orbix);
    Client const cloud = client(orbix);
    QString const group = m_environment->currentGroupFile();
    cloud.saveConfigurationGroupConnectivityId(QStringLiteral("before"));
    QStringList const trigger = runOnFile(group,
        { QStringLiteral("CREATE TRIGGER refuse_id BEFORE UPDATE ON ConfigurationGroup_Infos BEGIN SELECT "
                         "RAISE(ABORT, 'refused'); END") });
    QVERIFY2(trigger.isEmpty(), qPrintable(trigger.join('\n')));
    cloud.properties->setConfigGroupPending(true);
    LogCatcher log;
    cloud.saveConfigurationGroupConnectivityId(QStringLiteral("after"));
    QVERIFY(!cloud.properties->configGroupPending());
    QCOMPARE(log.count(cloud.signature("saveConfigurationGroupConnectivityId(const QString&)")
                     + QStringLiteral(" : Failed to save configuration group connectivity id"),
                 LogLevel::Error),
        1);
    QCOMPARE(sqliteCli(group, QStringLiteral("SELECT connectivity_id FROM ConfigurationGroup_Infos")),
        QStringList { "before" });
    // The group keeps the identifier its file holds.
    QCOMPARE(manager()->configurationGroup()->connectivityId(), QStringLiteral("before"));
    QVERIFY(runOnFile(group, { QStringLiteral("DROP TRIGGER refuse_id") }).isEmpty());

    // Without a group nothing is stored, and the flag still clears.
    QVERIFY(m_environment->unloadGroup());
    cloud.properties->setConfigGroupPending(true);
    cloud.saveConfigurationGroupConnectivityId(QStringLiteral("nowhere"));
    QVERIFY(!cloud.properties->configGroupPending());
    QCOMPARE(sqliteCli(group, QStringLiteral("SELECT connectivity_id FROM ConfigurationGroup_Infos")),
        QStringList { "before" });
}

QString TestBridgeCloudImports::exportedBackup()
{
    if (!m_backup.isEmpty())
        return m_backup;
    // Enough data for the import's size check.
    QString const media = Path::instance()->resFolderPath() + QStringLiteral("images/cloud-media.bin");
    QDir().mkpath(QFileInfo(media).absolutePath());
    QByteArray bytes(1536 * 1024, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(QRandomGenerator::global()->bounded(256));
    if (!writeAll(media, bytes))
        return QString();
    BackupManager *const backups = gCoreEnv->backupManager();
    QSignalSpy completion(backups, &BackupManager::operationCompleted);
    QString const destination = m_outside.filePath(QStringLiteral("stick/"));
    QDir().mkpath(destination);
    emit backups->emitExportBackup(destination);
    if (!completion.wait(60000) || !completion.constFirst().constFirst().toBool()) {
        qWarning("export failed: %s", qPrintable(completion.value(0).value(1).toString()));
        return QString();
    }
    QStringList const written = QDir(destination).entryList({ QStringLiteral("*.completeBackup") });
    if (written.size() != 1)
        return QString();
    m_backup = destination + written.constFirst();
    return m_backup;
}

void TestBridgeCloudImports::backupRefused_data()
{
    addClientColumn();
    QTest::addColumn<QString>("where");
    QTest::newRow("Nimbex, too small") << false << "small";
    QTest::newRow("Nimbex, outside the folders") << false << "outside";
    QTest::newRow("Orbix, link leading out") << true << "link";
    QTest::newRow("Orbix, group folder") << true << "group folder";
}

void TestBridgeCloudImports::backupRefused()
{
    QFETCH(bool, orbix);
    QFETCH(QString, where);
    QString const backup = exportedBackup();
    QVERIFY(!backup.isEmpty());
    Client const cloud = client(orbix);
    QString path;
    if (where == QLatin1String("small")) {
        path = m_folders.completeBackup + QStringLiteral("small.completeBackup");
        QVERIFY(writeAll(path, readAll(backup).left(4096)));
    } else if (where == QLatin1String("outside")) {
        path = backup;
    } else if (where == QLatin1String("link")) {
        path = m_folders.completeBackupUncompressed + QStringLiteral("linked.completeBackup");
        QFile::remove(path);
        QVERIFY(QFile::link(backup, path));
    } else {
        path = m_folders.configurationGroup + QStringLiteral("copy.completeBackup");
        QFile::remove(path);
        QVERIFY(QFile::copy(backup, path));
    }
    BackupManager *const backups = gCoreEnv->backupManager();
    QSignalSpy requested(backups, &BackupManager::importRequested);
    QSignalSpy notUpdated(cloud.accessor.get(), SIGNAL(completeBackupNotUpdated()));
    LogCatcher log;
    cloud.importBackup(path);
    QCOMPARE(notUpdated.size(), 1);
    QVERIFY(requested.isEmpty());
    QCOMPARE(log.count(
                 cloud.signature("importBackup(const QString&) : Complete backup import not possible"), LogLevel::Info),
        1);
    // No connection was left: a finished operation of the manager reaches no accessor.
    emit backups->operationCompleted(false, QStringLiteral("someone else's export"));
    QCOMPARE(notUpdated.size(), 1);
    if (where != QLatin1String("outside"))
        QVERIFY(QFile::remove(path));
}

void TestBridgeCloudImports::backupFailsOnce()
{
    QString const backup = exportedBackup();
    QVERIFY(!backup.isEmpty());
    Client const cloud = client(false);
    // The header stays readable, the archive behind it is damaged.
    QByteArray damaged = readAll(backup);
    for (int i = 4096; i < damaged.size(); i += 7)
        damaged[i] = char(damaged.at(i) ^ 0x5a);
    QString const path = m_folders.completeBackup + QStringLiteral("damaged.completeBackup");
    QVERIFY(writeAll(path, damaged));
    BackupManager *const backups = gCoreEnv->backupManager();
    // The user interface's confirmation starts the import it is asked for.
    QMetaObject::Connection const confirm
        = connect(backups, &BackupManager::importRequested, backups, &BackupManager::emitImportBackup);
    QSignalSpy completion(backups, &BackupManager::operationCompleted);
    QSignalSpy notUpdated(cloud.accessor.get(), SIGNAL(completeBackupNotUpdated()));
    LogCatcher log;
    cloud.importBackup(path);
    QVERIFY(notUpdated.isEmpty());
    // A second request while one runs is refused as impossible, and changes nothing of the first.
    cloud.importBackup(path);
    QCOMPARE(notUpdated.size(), 1);
    QCOMPARE(log.count(QStringLiteral("Complete backup import not possible"), LogLevel::Info), 1);
    QVERIFY(completion.wait(60000));
    QCOMPARE(completion.constFirst().constFirst().toBool(), false);
    QTRY_COMPARE_WITH_TIMEOUT(notUpdated.size(), 2, 10000);
    QString const message = completion.constFirst().at(1).toString();
    QCOMPARE(log.count(QStringLiteral("virtual void bridge::connectivity::Nimbex::completeBackupImportFinished(bool, "
                                      "const QString&) : Complete backup import failed : \"%1\"")
                           .arg(message),
                 LogLevel::Info),
        1);
    // Disconnected: a later failing operation of the manager reaches no accessor.
    QSignalSpy exportDone(backups, &BackupManager::operationCompleted);
    emit backups->emitExportBackup(m_outside.filePath(QStringLiteral("missing/folder/")));
    QVERIFY(exportDone.wait(60000));
    QCOMPARE(exportDone.constFirst().constFirst().toBool(), false);
    QTest::qWait(100);
    QCOMPARE(notUpdated.size(), 2);
    disconnect(confirm);
    QVERIFY(QFile::remove(path));
}

void TestBridgeCloudImports::backupSucceeds()
{
    QString const backup = exportedBackup();
    QVERIFY(!backup.isEmpty());
    Client const cloud = client(true);
    QString const path = m_folders.completeBackupUncompressed + QStringLiteral("cloud.completeBackup");
    QFile::remove(path);
    QVERIFY(QFile::copy(backup, path));
    BackupManager *const backups = gCoreEnv->backupManager();
    QMetaObject::Connection const confirm
        = connect(backups, &BackupManager::importRequested, backups, &BackupManager::emitImportBackup);
    QSignalSpy requested(backups, &BackupManager::importRequested);
    QSignalSpy completion(backups, &BackupManager::operationCompleted);
    QSignalSpy notUpdated(cloud.accessor.get(), SIGNAL(completeBackupNotUpdated()));
    LogCatcher log;
    cloud.importBackup(path);
    QCOMPARE(requested.size(), 1);
    QCOMPARE(requested.constFirst().constFirst().toString(), path);
    QVERIFY(completion.wait(60000));
    QVERIFY2(completion.constFirst().constFirst().toBool(), qPrintable(completion.constFirst().at(1).toString()));
    QTest::qWait(100);
    QVERIFY(notUpdated.isEmpty());
    QCOMPARE(log.count(QStringLiteral("Complete backup import")), 0);
    disconnect(confirm);
    // No connection is left after the success either.
    emit backups->operationCompleted(false, QStringLiteral("a later failure"));
    QVERIFY(notUpdated.isEmpty());
    // A new request is accepted again (the import brought back the machine's folders as exported).
    QVERIFY(QDir().mkpath(m_folders.completeBackupUncompressed));
    QFile::remove(path);
    QVERIFY(QFile::copy(backup, path));
    QSignalSpy again(backups, &BackupManager::importRequested);
    cloud.importBackup(path);
    QCOMPARE(again.size(), 1);
    emit backups->operationCompleted(true, QString());
}

QString TestBridgeCloudImports::damagedBackup(QString const &name)
{
    QString const backup = exportedBackup();
    if (backup.isEmpty())
        return QString();
    QByteArray damaged = readAll(backup);
    for (int i = 4096; i < damaged.size(); i += 7)
        damaged[i] = char(damaged.at(i) ^ 0x5a);
    QString const path = m_folders.completeBackup + name;
    return writeAll(path, damaged) ? path : QString();
}

void TestBridgeCloudImports::backupRequestAnswered_data()
{
    addClientColumn();
    QTest::addColumn<QString>("answer");
    QTest::newRow("Nimbex, nobody listens") << false << "no listener";
    QTest::newRow("Orbix, declined") << true << "declined";
    QTest::newRow("Nimbex, a USB export ends while the request waits") << false << "export ends";
    QTest::newRow("Orbix, a USB export queued ahead of the started file") << true << "export ahead";
    QTest::newRow("Nimbex, a USB export running before the request") << false << "export before";
}

// A request is answered once: refused when nobody takes it up, or with the result of the import of this very file
// (not of another operation of the manager); the accessor then takes the next request.
void TestBridgeCloudImports::backupRequestAnswered()
{
    QFETCH(bool, orbix);
    QFETCH(QString, answer);
    Client const cloud = client(orbix);
    QString const path = damagedBackup(QStringLiteral("requested.completeBackup"));
    QVERIFY(!path.isEmpty());
    BackupManager *const backups = gCoreEnv->backupManager();
    QSignalSpy notUpdated(cloud.accessor.get(), SIGNAL(completeBackupNotUpdated()));
    QSignalSpy completion(backups, &BackupManager::operationCompleted);
    QStringList heard;
    QMetaObject::Connection listener;
    if (answer != QLatin1String("no listener"))
        listener
            = connect(backups, &BackupManager::importRequested, this, [&heard](QString const &file) { heard << file; });
    auto const unlisten = qScopeGuard([&listener] { disconnect(listener); });
    LogCatcher log;
    QString const refused = cloud.signature("importBackup(const QString&) : Complete backup import not possible");
    QString const failed = cloud.signature("completeBackupImportFinished(bool, const QString&) : Complete backup "
                                           "import failed : \"%1\"");
    // Started ahead of the request: its completion is still on its way to this thread.
    if (answer == QLatin1String("export before"))
        emit backups->emitExportBackup(m_outside.filePath(QStringLiteral("unplugged/stick/")));
    cloud.importBackup(path);
    if (answer == QLatin1String("no listener")) {
        QCOMPARE(notUpdated.size(), 1);
        QCOMPARE(log.count(refused, LogLevel::Info), 1);
    } else {
        QCOMPARE(heard, QStringList { path });
        QVERIFY(notUpdated.isEmpty());
        if (answer == QLatin1String("declined")) {
            // Another file's decline is not this request's.
            emit backups->importDeclined(path + QStringLiteral(".other"));
            QVERIFY(notUpdated.isEmpty());
            emit backups->importDeclined(path);
            QCOMPARE(notUpdated.size(), 1);
            QCOMPARE(log.count(refused, LogLevel::Info), 1);
        } else {
            // A failing export to the stick, which ends before the import of the file.
            if (answer != QLatin1String("export before"))
                emit backups->emitExportBackup(m_outside.filePath(QStringLiteral("unplugged/stick/")));
            if (answer == QLatin1String("export ends")) {
                QVERIFY(completion.wait(60000));
                QTest::qWait(50);
                QVERIFY(notUpdated.isEmpty());
            }
            emit backups->emitImportBackup(path);
            QTRY_COMPARE_WITH_TIMEOUT(completion.size(), 2, 60000);
            QCOMPARE(completion.at(0).at(0).toBool(), false);
            QCOMPARE(completion.at(1).at(0).toBool(), false);
            QString const imported = completion.at(1).at(1).toString();
            QVERIFY(imported != completion.at(0).at(1).toString());
            QTRY_COMPARE_WITH_TIMEOUT(notUpdated.size(), 1, 10000);
            QCOMPARE(log.count(failed.arg(imported), LogLevel::Info), 1);
            QCOMPARE(log.count(QStringLiteral("Complete backup import failed"), LogLevel::Info), 1);
        }
        disconnect(listener);
    }
    QCOMPARE(log.count(QStringLiteral("Complete backup import"), LogLevel::Info), 1);

    // The accessor is free: the next request is taken up, started and answered with its own result.
    QMetaObject::Connection const confirm
        = connect(backups, &BackupManager::importRequested, backups, &BackupManager::emitImportBackup);
    auto const unconfirm = qScopeGuard([&confirm] { disconnect(confirm); });
    int const before = completion.size();
    int const failuresBefore = log.count(QStringLiteral("Complete backup import failed"), LogLevel::Info);
    cloud.importBackup(path);
    QTRY_COMPARE_WITH_TIMEOUT(completion.size(), before + 1, 60000);
    disconnect(confirm);
    QTRY_COMPARE_WITH_TIMEOUT(notUpdated.size(), 2, 10000);
    QCOMPARE(log.count(QStringLiteral("Complete backup import failed"), LogLevel::Info), failuresBefore + 1);
    QVERIFY(log.count(failed.arg(completion.constLast().at(1).toString()), LogLevel::Info) >= 1);
    QCOMPARE(
        log.count(refused, LogLevel::Info), answer == QLatin1String("no listener") || answer == "declined" ? 1 : 0);
    QVERIFY(QFile::remove(path));
}

QTEST_MAIN(TestBridgeCloudImports)
#include "tst_bridgecloudimports.moc"
