#include "CompleteBackupBytes.h"
#include "ConfigurationGroupFixture.h"
#include "FileSystemFixture.h"
#include "LogTestHelpers.h"
#include "TarTestHelpers.h"

#include "BackupManager.h"
#include "LogNode.h"
#include "Path.h"
#include "SimpleCrypt.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/CoreSettings.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/DatabaseSecrets.h"
#include "envvar/EnvVars.h"

#include <QDirIterator>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

using zttools::envvar::EnvVars::EncryptedConfig;

namespace {

qint64 const MiB = 1048576;
QString const c_groupSuffix = QStringLiteral("newfenzogroup");
QString const c_backupName = QStringLiteral("Cafe_backup_2024-03-02_09_05_07");

using Progress = QList<QPair<QString, int>>;
using Files = QMap<QString, QByteArray>;

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

Progress progressOf(QSignalSpy const &spy)
{
    Progress progress;
    for (QList<QVariant> const &arguments : spy)
        progress.append({ arguments.at(0).toString(), arguments.at(1).toInt() });
    return progress;
}

// Every file below the machine's share folder that a complete backup concerns, with its bytes.
Files machineFiles(ConfigurationGroupDatabase *current = nullptr)
{
    // Everything of the open group written into its file first.
    if (current && current->dbConst().isOpen() && !current->synchronize())
        QTest::qFail("The open group could not be written into its file", __FILE__, __LINE__);
    Files files;
    QDir const root(path->rootFolderPath());
    for (QString const &folder : BackupManager::getBackupDirs()) {
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QString const file = it.next();
            // The journal of the open group is its database's business.
            if (file.endsWith(QLatin1String("-wal")) || file.endsWith(QLatin1String("-shm")))
                continue;
            files.insert(root.relativeFilePath(file), FileSystemFixture::readFile(file));
        }
    }
    return files;
}

bool runTar(QStringList const &arguments) { return QProcess::execute(QStringLiteral("tar"), arguments) == 0; }

// The members of a complete backup's archive, read with tar past the header worked out from the format.
QStringList archiveMembers(QString const &backup, int headerLength)
{
    QTemporaryDir work;
    QString const data = work.filePath(QStringLiteral("data.tar"));
    QByteArray const bytes = FileSystemFixture::readFile(backup);
    FileSystemFixture::writeFile(data, bytes.mid(headerLength));
    QProcess tar;
    tar.start(QStringLiteral("tar"), { QStringLiteral("-t"), QStringLiteral("-f"), data });
    tar.waitForFinished();
    QStringList members = QString::fromLocal8Bit(tar.readAllStandardOutput()).split(QLatin1Char('\n'));
    members.removeAll(QString());
    members.sort();
    return members;
}

} // namespace

Q_DECLARE_METATYPE(Progress)

// Complete backups written and read by the backup worker on a machine tree of a temporary application folder:
// the export's file, header, archive and progress, a full round trip, the older format, and every failure of
// both imports leaving the machine's groups, customisations and resources whole and its group open.
class TestCompleteBackup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void exportWritesTheFormat();
    void exportFailures_data();
    void exportFailures();
    void roundTrip_data();
    void roundTrip();
    void undecipherableGroupSkipped();
    void importFailures_data();
    void importFailures();
    void oldFormatImport_data();
    void oldFormatImport();
    void oldFormatFailures_data();
    void oldFormatFailures();
    void failedReopenEndsTheProgram();
    void workerThread();

private:
    // Groups (plain Cafe, enciphered Bar), "init.ini", a group backup, media and customisations; Cafe is the
    // current group.
    void fillMachine();
    void makeCafeCurrent();
    QString exportBackup();
    // A backup of the older format: the machine's folders, their groups and INI files enciphered, in one
    // enciphered gzip tar; with metadata when given.
    QString writeOldBackup(QString const &metadata = QString());
    void wipeMachine();
    QString groupBackup() const
    {
        return path->configurationsBackupPath() + c_backupName + QStringLiteral(".sqlite.backup");
    }
    // The machine holds a folder where a backup brings the group backup: that copy fails after the groups were
    // already put in place.
    void blockGroupBackup()
    {
        QVERIFY(QFile::remove(groupBackup()));
        QVERIFY(FileSystemFixture::writeFile(groupBackup() + QStringLiteral("/inside.txt"), "in the way"));
    }
    void expectFailedImport(BackupManagerThread &worker, QString const &file, QString const &message);

    std::unique_ptr<FileSystemFixture> m_fixture;
    // The current group's database, or null.
    ConfigurationGroupDatabase *current() const { return m_fixture->environment()->configurationGroup(); }
    std::unique_ptr<QTemporaryDir> m_workFolder;
    QString m_previousSuffix;
    QByteArray m_cafe;
    QByteArray m_bar;
};

void TestCompleteBackup::init()
{
    EncryptedConfig.set(false);
    m_workFolder = std::make_unique<QTemporaryDir>();
    m_previousSuffix = ConfigurationGroup::EncryptedFileSuffix;
    ConfigurationGroup::setEncryptedExtension(c_groupSuffix);
    m_fixture = std::make_unique<FileSystemFixture>();
    m_fixture->system.setRealProgram(QStringLiteral("tar"), QStringLiteral("tar"));
    m_fixture->environment()->coreSettings()->configurationGroupName = c_groupSuffix;
    m_fixture->environment()->setCoreModuleEnabled(CoreEnvironment::ConfigurationManagerModule, true);
    m_fixture->environment()->instantiateCoreModules();
    fillMachine();
}

void TestCompleteBackup::cleanup()
{
    if (m_fixture && m_fixture->environment()->configurationManager())
        m_fixture->environment()->configurationManager()->setConfigurationGroup(
            static_cast<ConfigurationGroup *>(nullptr));
    m_fixture.reset();
    m_workFolder.reset();
    ConfigurationGroup::setEncryptedExtension(m_previousSuffix);
    EncryptedConfig.set(true);
}

void TestCompleteBackup::fillMachine()
{
    QTemporaryDir groups;
    ConfigurationGroupFixture group;
    group.modelName = m_fixture->environment()->databaseModelName();
    QString error;
    QString const cafe = group.build(groups.path(), QStringLiteral("Cafe"), false, &error).plain;
    QVERIFY2(!cafe.isEmpty(), qPrintable(error));
    group.label = QStringLiteral("Bar group");
    ConfigurationGroupFixture::Files const bar = group.build(groups.path(), QStringLiteral("Bar"), true, &error);
    QVERIFY2(!bar.enciphered.isEmpty(), qPrintable(error));
    m_cafe = FileSystemFixture::readFile(cafe);
    m_bar = FileSystemFixture::readFile(bar.plain);

    QVERIFY(FileSystemFixture::writeFile(path->configurationsPath() + QStringLiteral("Cafe.sqlite"), m_cafe));
    QVERIFY(FileSystemFixture::writeFile(path->configurationsPath() + QStringLiteral("Bar.") + c_groupSuffix,
        FileSystemFixture::readFile(bar.enciphered)));
    QVERIFY(FileSystemFixture::writeFile(path->configurationsPath() + QStringLiteral("init.ini"),
        "configurationGroup=Cafe.sqlite\nconfigurationId=7\n"));
    QVERIFY(FileSystemFixture::writeFile(
        path->configurationsBackupPath() + c_backupName + QStringLiteral(".sqlite.backup"), m_cafe));
    QVERIFY(
        FileSystemFixture::writeFile(path->videosFolderPath() + QStringLiteral("intro.mp4"), randomBytes(int(MiB))));
    QVERIFY(FileSystemFixture::writeFile(path->imagesFolderPath() + QStringLiteral("logo.png"), randomBytes(4000)));
    QVERIFY(FileSystemFixture::writeFile(path->resFolderPath() + QStringLiteral("fonts/deep/a.ttf"), "font"));
    QVERIFY(FileSystemFixture::writeFile(path->customizationFolderPath() + QStringLiteral("theme.json"), "{}"));
    QVERIFY(FileSystemFixture::writeFile(path->customizationFolderPath() + QStringLiteral("sub/nested.txt"), "n"));
    QVERIFY(FileSystemFixture::writeFile(path->webuiCustomAppImagePath() + QStringLiteral("web.png"), "web"));
    makeCafeCurrent();
}

void TestCompleteBackup::makeCafeCurrent()
{
    QVERIFY(m_fixture->environment()->configurationManager()->setConfigurationGroup(
        path->configurationsPath() + QStringLiteral("Cafe.sqlite")));
    QVERIFY(current() && current()->dbConst().isOpen());
}

QString TestCompleteBackup::exportBackup()
{
    BackupManagerThread worker;
    QSignalSpy completion(&worker, &BackupManagerThread::operationCompleted);
    QString const destination = m_workFolder->filePath(QStringLiteral("stick/"));
    QDir().mkpath(destination);
    if (!worker.exportBackup(destination) || completion.size() != 1)
        return QString();
    QStringList const written = QDir(destination).entryList({ QStringLiteral("*.completeBackup") });
    return written.size() == 1 ? destination + written.constFirst() : QString();
}

QString TestCompleteBackup::writeOldBackup(QString const &metadata)
{
    QTemporaryDir work;
    QString const data = work.filePath(QStringLiteral("data/"));
    SimpleCrypt crypt(dbsecrets::completeBackupKey());
    // Groups and group backups are stored enciphered under the group suffix, INI files with ".encrypt".
    auto const encipher = [&crypt](QString const &source, QString const &target) {
        QDir().mkpath(QFileInfo(target).absolutePath());
        return crypt.encryptFileSmart(source, target);
    };
    QString const groups = data + QStringLiteral("share/databases/configurations/");
    if (!encipher(path->configurationsPath() + QStringLiteral("Cafe.sqlite"), groups + "Cafe." + c_groupSuffix)
        || !QFile::copy(
            path->configurationsPath() + QStringLiteral("Bar.") + c_groupSuffix, groups + "Bar." + c_groupSuffix)
        || !encipher(path->configurationsPath() + QStringLiteral("init.ini"), groups + "init.ini.encrypt")
        || !encipher(path->configurationsBackupPath() + c_backupName + QStringLiteral(".sqlite.backup"),
            data + "share/databases/configbackup/" + c_backupName + "." + c_groupSuffix + ".backup"))
        return QString();
    if (!FileSystemUtility::copyFilesInFolder(path->resFolderPath(), data + QStringLiteral("share/res/"), true)
        || !FileSystemUtility::copyFilesInFolder(
            path->customizationFolderPath(), data + QStringLiteral("share/customizations/"), true))
        return QString();
    QString const archive = work.filePath(QStringLiteral("old.tar.gz"));
    if (!runTar({ QStringLiteral("-c"), QStringLiteral("-z"), QStringLiteral("-f"), archive, QStringLiteral("-C"), data,
            QStringLiteral("share") }))
        return QString();
    QString const backup = m_workFolder->filePath(QStringLiteral("stick/oldMachine.completeBackup"));
    QDir().mkpath(QFileInfo(backup).absolutePath());
    crypt.setMetadata(metadata);
    return crypt.encryptFileSmart(archive, backup) ? backup : QString();
}

void TestCompleteBackup::wipeMachine()
{
    m_fixture->environment()->configurationManager()->setConfigurationGroup(static_cast<ConfigurationGroup *>(nullptr));
    for (QString const &folder : BackupManager::getBackupDirs())
        QVERIFY(QDir(folder).removeRecursively());
}

void TestCompleteBackup::exportWritesTheFormat()
{
    BackupManagerThread worker;
    QSignalSpy progress(&worker, &BackupManagerThread::progressMsg);
    QSignalSpy completion(&worker, &BackupManagerThread::operationCompleted);
    QString const destination = m_workFolder->filePath(QStringLiteral("stick/"));
    QVERIFY(QDir().mkpath(destination));

    QVERIFY(worker.exportBackup(destination));
    QCOMPARE(progressOf(progress),
        (Progress { { "Backup export started", 0 }, { "Exporting configuration groups...", 40 },
            { "Exporting configuration groups...", 50 }, { "Creating metadata...", 60 }, { "Compressing data...", 70 },
            { "Compressing data...", 90 }, { "Backup exporting completed.", 100 } }));
    QCOMPARE(completion.size(), 1);
    QCOMPARE(completion.constFirst(), (QList<QVariant> { true, QStringLiteral("Backup exporting completed.") }));

    // Only the backup is left, named after the version and the minute of the export.
    QStringList const written = QDir(destination).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QCOMPARE(written.size(), 1);
    QString const version = m_fixture->environment()->applicationVersionString().replace(QLatin1Char('.'), '-');
    QVERIFY2(QRegularExpression(QStringLiteral("^completeConfiguration_%1_\\d{4}-\\d\\d-\\d\\d-\\d\\d-\\d\\d"
                                               "\\.completeBackup$")
                                    .arg(QRegularExpression::escape(version)))
                 .match(written.constFirst())
                 .hasMatch(),
        qPrintable(written.constFirst()));

    QString const backup = destination + written.constFirst();
    qint64 expectedSpace = 0;
    for (QString const &folder : BackupManager::getBackupDirs()) {
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            expectedSpace += QFileInfo(it.next()).size();
    }
    QByteArray const header = completeBackupHeader(QStringLiteral("DBver=%1;spaceReq=%2;BCK_VERS=001")
                                                       .arg(m_fixture->environment()->version())
                                                       .arg(expectedSpace)
                                                       .toLatin1());
    QCOMPARE(FileSystemFixture::readFile(backup).left(header.size()), header);
    QStringList const members = archiveMembers(backup, header.size());
    QStringList const files = members.filter(QRegularExpression(QStringLiteral("[^/]$")));
    QCOMPARE(files,
        (QStringList { "share/customizations/sub/nested.txt", "share/customizations/theme.json",
            "share/databases/configbackupTemp/" + c_backupName + "." + c_groupSuffix + ".backup",
            "share/databases/configurationTemp/Bar." + c_groupSuffix,
            "share/databases/configurationTemp/Cafe." + c_groupSuffix,
            "share/databases/configurationTemp/init.ini.encrypt", "share/res/fonts/deep/a.ttf",
            QDir(path->rootFolderPath()).relativeFilePath(path->imagesFolderPath() + "logo.png"),
            QDir(path->rootFolderPath()).relativeFilePath(path->videosFolderPath() + "intro.mp4") }));
    QVERIFY(members.contains(QStringLiteral("share/customizations/webui/appImage/")));
}

void TestCompleteBackup::exportFailures_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("message");

    QTest::newRow("no destination") << QStringLiteral("destination")
                                    << QStringLiteral("Destination folder doesn't exist:\n");
    QTest::newRow("no backup folder") << QStringLiteral("configbackup")
                                      << QStringLiteral("Failed on exporting configuration groups!");
    QTest::newRow("no resources folder") << QStringLiteral("res") << QStringLiteral("Failed on compressing data!");
    QTest::newRow("smaller than 1 MiB") << QStringLiteral("media")
                                        << QStringLiteral("Failed on file checking, file deleted.");
}

void TestCompleteBackup::exportFailures()
{
    QFETCH(QString, damage);
    QFETCH(QString, message);
    QString destination = m_workFolder->filePath(QStringLiteral("stick/"));
    QVERIFY(QDir().mkpath(destination));
    if (damage == QLatin1String("destination"))
        destination = m_workFolder->filePath(QStringLiteral("missing/"));
    else if (damage == QLatin1String("configbackup"))
        QVERIFY(QDir(path->configurationsBackupPath()).removeRecursively());
    else if (damage == QLatin1String("res"))
        QVERIFY(QDir(path->resFolderPath()).removeRecursively());
    else
        QVERIFY(QFile::remove(path->videosFolderPath() + QStringLiteral("intro.mp4")));
    BackupManagerThread worker;
    QSignalSpy completion(&worker, &BackupManagerThread::operationCompleted);

    QVERIFY(!worker.exportBackup(destination));
    QCOMPARE(completion.size(), 1);
    QCOMPARE(completion.constFirst().at(0).toBool(), false);
    QCOMPARE(completion.constFirst().at(1).toString(),
        damage == QLatin1String("destination") ? message + destination : message);
    // Neither the backup nor the temporary folder is left behind.
    QCOMPARE(QDir(m_workFolder->filePath(QStringLiteral("stick"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList());
}

void TestCompleteBackup::roundTrip_data()
{
    QTest::addColumn<bool>("encipheredGroups");
    QTest::addColumn<bool>("wiped");

    QTest::newRow("plain groups, into an empty machine") << false << true;
    QTest::newRow("plain groups, over the same machine") << false << false;
    QTest::newRow("enciphered groups, into an empty machine") << true << true;
}

// Export, then import: every group (deciphered), group backup, INI file, medium and customisation comes back
// byte for byte; the web interface's images were never part of it.
void TestCompleteBackup::roundTrip()
{
    QFETCH(bool, encipheredGroups);
    QFETCH(bool, wiped);
    Files expected = machineFiles(current());
    expected.remove(QStringLiteral("share/customizations/webui/appImage/web.png"));
    expected.remove(QStringLiteral("share/databases/configurations/Bar.") + c_groupSuffix);
    expected.insert(QStringLiteral("share/databases/configurations/Bar.sqlite"), m_bar);
    QString const backup = exportBackup();
    QVERIFY(!backup.isEmpty());
    if (wiped)
        wipeMachine();
    EncryptedConfig.set(encipheredGroups);
    BackupManagerThread worker;
    QSignalSpy progress(&worker, &BackupManagerThread::progressMsg);
    QSignalSpy completion(&worker, &BackupManagerThread::operationCompleted);
    LogLineCatcher catcher;

    QVERIFY(worker.importBackup(backup));
    QCOMPARE(completion.size(), 1);
    QCOMPARE(completion.constFirst(), (QList<QVariant> { true, QStringLiteral("Importing completed with success.") }));
    QCOMPARE(progressOf(progress),
        (Progress { { "Backup importing started", 0 }, { "Extracting package data...", 10 },
            { "Extracting package data...", 20 }, { "Extracting package data...", 30 },
            { "Importing configuration groups...", 60 }, { "Importing configuration groups...", 70 },
            { "Closing current configuration group...", 75 }, { "Importing completed with success.", 100 } }));
    Files restored = machineFiles();
    if (!wiped) {
        // The machine's own enciphered Bar and its web images stay beside the restored ones.
        QVERIFY(restored.remove(QStringLiteral("share/databases/configurations/Bar.") + c_groupSuffix));
        QVERIFY(restored.remove(QStringLiteral("share/customizations/webui/appImage/web.png")) == 0);
    }
    QCOMPARE(restored.keys().join(QLatin1Char(' ')), expected.keys().join(QLatin1Char(' ')));
    for (QString const &name : expected.keys())
        QVERIFY2(restored.value(name) == expected.value(name), qPrintable(name));
    QVERIFY(anyContains(caughtMessages(catcher, LogLevel::Event),
        QStringLiteral("Backup/Clone file loaded [%1]").arg(QFileInfo(backup).baseName())));
    QVERIFY(!QFileInfo::exists(backup + QStringLiteral(".temp")));
    if (!wiped)
        QVERIFY(!current()->dbConst().isOpen());
}

void TestCompleteBackup::undecipherableGroupSkipped()
{
    SimpleCrypt foreign(0x0123456789ABCDEFULL);
    QString const stranger = path->configurationsPath() + QStringLiteral("Stranger.") + c_groupSuffix;
    QVERIFY(foreign.encryptFileSmart(path->configurationsPath() + QStringLiteral("Cafe.sqlite"), stranger));
    QByteArray const cafe = machineFiles(current()).value(QStringLiteral("share/databases/configurations/Cafe.sqlite"));
    QString const backup = exportBackup();
    QVERIFY(!backup.isEmpty());
    wipeMachine();
    BackupManagerThread worker;
    QSignalSpy completion(&worker, &BackupManagerThread::operationCompleted);
    LogLineCatcher catcher;

    QVERIFY(worker.importBackup(backup));
    QCOMPARE(completion.constFirst().at(0).toBool(), true);
    QVERIFY(anyContains(caughtMessages(catcher, LogLevel::Event),
        QStringLiteral("Failed to decrypt configuration group from backup: Stranger.") + c_groupSuffix));
    QVERIFY(!QFileInfo::exists(path->configurationsPath() + QStringLiteral("Stranger.sqlite")));
    QCOMPARE(FileSystemFixture::readFile(path->configurationsPath() + QStringLiteral("Cafe.sqlite")), cafe);
}

void TestCompleteBackup::expectFailedImport(BackupManagerThread &worker, QString const &file, QString const &message)
{
    Files const before = machineFiles(current());
    QSignalSpy completion(&worker, &BackupManagerThread::operationCompleted);

    QVERIFY(!worker.importBackup(file));
    QCOMPARE(completion.size(), 1);
    QCOMPARE(completion.constFirst(), (QList<QVariant> { false, message }));
    Files const after = machineFiles();
    QCOMPARE(after.keys(), before.keys());
    QVERIFY(after == before);
    QVERIFY(current()->dbConst().isOpen());
    for (QString const &folder : BackupManager::getBackupDirs())
        QVERIFY(!QDir(folder.chopped(1) + QStringLiteral(".previous")).exists());
}

void TestCompleteBackup::importFailures_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("message");

    QString const unpacking = QStringLiteral("Failed to uncompress data");
    QString const unfit = QStringLiteral("Backup configuration is not compatible with this machine");
    QTest::newRow("corrupt archive") << QStringLiteral("corrupt") << unpacking;
    QTest::newRow("climbing member") << QStringLiteral("../escaped") << unpacking;
    QTest::newRow("absolute member") << QStringLiteral("/tmp/zt-escaped") << unpacking;
    QTest::newRow("link member") << QStringLiteral("link") << unpacking;
    QTest::newRow("init names a missing group") << QStringLiteral("missing group") << unfit;
    QTest::newRow("init names a group of another model") << QStringLiteral("other model") << unfit;
    QTest::newRow("no init file") << QStringLiteral("no init") << unfit;
    QTest::newRow("failing copy") << QStringLiteral("copy")
                                  << QStringLiteral("Failed to copy files in destination folder");
}

void TestCompleteBackup::importFailures()
{
    QFETCH(QString, damage);
    QFETCH(QString, message);
    QString const header = QStringLiteral("DBver=1;spaceReq=1;BCK_VERS=001");
    QString backup = m_workFolder->filePath(QStringLiteral("stick/hostile.completeBackup"));
    QByteArray const padding = tarMember("share/res/padding.bin", '0', QByteArray(int(MiB), 'p'));
    if (damage == QLatin1String("corrupt")) {
        QVERIFY(FileSystemFixture::writeFile(backup, completeBackupHeader(header.toLatin1()) + randomBytes(int(MiB))));
    } else if (damage == QLatin1String("link")) {
        QVERIFY(FileSystemFixture::writeFile(backup,
            completeBackupHeader(header.toLatin1()) + padding + tarMember("share/res/link", '2', QByteArray(), "/etc")
                + tarEnd()));
    } else if (damage.contains(QLatin1Char('/'))) {
        QVERIFY(FileSystemFixture::writeFile(backup,
            completeBackupHeader(header.toLatin1()) + padding + tarMember(damage.toLatin1(), '0', "x") + tarEnd()));
    } else {
        QString const init = path->configurationsPath() + QStringLiteral("init.ini");
        QByteArray const machineInit = FileSystemFixture::readFile(init);
        if (damage == QLatin1String("missing group"))
            QVERIFY(FileSystemFixture::writeFile(init, "configurationGroup=Missing.sqlite\n"));
        else if (damage == QLatin1String("no init"))
            QVERIFY(QFile::remove(init));
        else if (damage == QLatin1String("other model"))
            QVERIFY(FileSystemFixture::writeFile(init, "configurationGroup=Odd.sqlite\n"));
        if (damage == QLatin1String("other model")) {
            ConfigurationGroupFixture odd;
            odd.modelName = QStringLiteral("SomeOtherModel");
            QVERIFY(!odd.build(path->configurationsPath(), QStringLiteral("Odd")).plain.isEmpty());
        }
        backup = exportBackup();
        QVERIFY(!backup.isEmpty());
        QFile::remove(path->configurationsPath() + QStringLiteral("Odd.sqlite"));
        QVERIFY(FileSystemFixture::writeFile(init, machineInit));
        if (damage == QLatin1String("copy"))
            blockGroupBackup();
    }
    BackupManagerThread worker;
    expectFailedImport(worker, backup, message);
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/zt-escaped")));
    QVERIFY(!QFileInfo::exists(m_workFolder->filePath(QStringLiteral("escaped"))));
}

void TestCompleteBackup::oldFormatImport_data()
{
    QTest::addColumn<QString>("metadata");

    QTest::newRow("without metadata") << QString();
    QTest::newRow("metadata without format version") << QStringLiteral("DBver=10413;spaceReq=5000000");
}

void TestCompleteBackup::oldFormatImport()
{
    QFETCH(QString, metadata);
    Files expected = machineFiles(current());
    expected.remove(QStringLiteral("share/databases/configurations/Bar.") + c_groupSuffix);
    expected.insert(QStringLiteral("share/databases/configurations/Bar.sqlite"), m_bar);
    QString const backup = writeOldBackup(metadata);
    QVERIFY(!backup.isEmpty());
    wipeMachine();
    BackupManagerThread worker;
    QSignalSpy progress(&worker, &BackupManagerThread::progressMsg);
    QSignalSpy completion(&worker, &BackupManagerThread::operationCompleted);

    QVERIFY(worker.importBackup(backup));
    QCOMPARE(completion.size(), 1);
    QCOMPARE(completion.constFirst(), (QList<QVariant> { true, QStringLiteral("Importing completed with success.") }));
    QCOMPARE(progressOf(progress),
        (Progress { { "Backup importing started", 0 }, { "Closing current configuration group...", 5 },
            { "Extracting package data...", 10 }, { "Reading importing package...", 30 },
            { "Removing temporary files...", 40 }, { "Importing configuration groups...", 50 },
            { "Importing configuration groups...", 60 }, { "Copying new files...", 70 },
            { "Importing completed with success.", 100 } }));
    // The customisations of the older format come back from their top level only.
    expected.remove(QStringLiteral("share/customizations/sub/nested.txt"));
    expected.remove(QStringLiteral("share/customizations/webui/appImage/web.png"));
    Files const restored = machineFiles();
    QCOMPARE(restored.keys().join(QLatin1Char(' ')), expected.keys().join(QLatin1Char(' ')));
    QVERIFY(restored == expected);
    QCOMPARE(QDir(m_workFolder->filePath(QStringLiteral("stick"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
        QStringList());
}

void TestCompleteBackup::oldFormatFailures_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("message");

    QTest::newRow("not enciphered") << QStringLiteral("plain") << QStringLiteral("Failed on extracting package data");
    QTest::newRow("climbing member") << QStringLiteral("climbing") << QStringLiteral("Failed to uncompress data");
    QTest::newRow("init names a missing group") << QStringLiteral(
        "missing group") << QStringLiteral("Backup configuration is not compatible with this machine");
    QTest::newRow("failing copy") << QStringLiteral("copy")
                                  << QStringLiteral("Failed to copy files in destination folder");
}

void TestCompleteBackup::oldFormatFailures()
{
    QFETCH(QString, damage);
    QFETCH(QString, message);
    QString backup = m_workFolder->filePath(QStringLiteral("stick/old.completeBackup"));
    if (damage == QLatin1String("plain")) {
        QVERIFY(FileSystemFixture::writeFile(backup, randomBytes(int(MiB))));
    } else if (damage == QLatin1String("climbing")) {
        QTemporaryDir work;
        QString const archive = work.filePath(QStringLiteral("a.tar"));
        QVERIFY(FileSystemFixture::writeFile(
            archive, tarMember("share/res/ok.txt", '0', "ok") + tarMember("share/../../escaped", '0', "x") + tarEnd()));
        QCOMPARE(QProcess::execute(QStringLiteral("gzip"), { QStringLiteral("-k"), archive }), 0);
        SimpleCrypt crypt(dbsecrets::completeBackupKey());
        QDir().mkpath(QFileInfo(backup).absolutePath());
        QVERIFY(crypt.encryptFileSmart(archive + QStringLiteral(".gz"), backup));
    } else {
        QString const init = path->configurationsPath() + QStringLiteral("init.ini");
        QByteArray const machineInit = FileSystemFixture::readFile(init);
        if (damage == QLatin1String("missing group"))
            QVERIFY(FileSystemFixture::writeFile(init, "configurationGroup=Missing.sqlite\n"));
        backup = writeOldBackup();
        QVERIFY(!backup.isEmpty());
        QVERIFY(FileSystemFixture::writeFile(init, machineInit));
        if (damage == QLatin1String("copy"))
            blockGroupBackup();
    }
    BackupManagerThread worker;
    expectFailedImport(worker, backup, message);
    QVERIFY(!QFileInfo::exists(m_workFolder->filePath(QStringLiteral("escaped"))));
}

void TestCompleteBackup::failedReopenEndsTheProgram()
{
    QList<int> ends;
    ConfigurationManager::ProcessEnd const previous
        = ConfigurationManager::setProcessEnd([&ends](int exitCode) { ends.append(exitCode); });
    QString const backup = m_workFolder->filePath(QStringLiteral("stick/damaged.completeBackup"));
    QVERIFY(FileSystemFixture::writeFile(backup, randomBytes(int(MiB))));
    // The group's file goes while it is open: once closed for the import, it cannot be reopened.
    for (QString const &ending : { QString(), QStringLiteral("-wal"), QStringLiteral("-shm") })
        QFile::remove(path->configurationsPath() + QStringLiteral("Cafe.sqlite") + ending);
    BackupManagerThread worker;
    QSignalSpy completion(&worker, &BackupManagerThread::operationCompleted);
    LogLineCatcher catcher;

    QVERIFY(!worker.importBackup(backup));
    ConfigurationManager::setProcessEnd(previous);
    QCOMPARE(ends, QList<int> { 1 });
    QCOMPARE(completion.size(), 1);
    QCOMPARE(completion.constFirst(), (QList<QVariant> { false, QStringLiteral("Failed on extracting package data") }));
    QStringList lines;
    for (LogLineCatcher::Line const &line : qAsConst(catcher.lines))
        lines << line.message;
    QVERIFY(anyContains(lines, QStringLiteral("RELEASE ASSERT failure:")));
    QVERIFY(anyContains(lines, QStringLiteral("Failed to reopen DB")));
}

// Through the manager, the worker runs on its own thread; the group's database is closed and reopened on the
// thread that owns it, and the relayed progress and completion arrive there.
void TestCompleteBackup::workerThread()
{
    BackupManager *manager = m_fixture->environment()->backupManager();
    QVERIFY(manager->worker()->thread() != QThread::currentThread());
    QList<QThread *> databaseThreads;
    connect(
        current(), &AbstractPhysicalDatabase::isOpenChanged, this,
        [&databaseThreads] { databaseThreads.append(QThread::currentThread()); }, Qt::DirectConnection);
    QSignalSpy progress(manager, &BackupManager::progressMsg);
    QSignalSpy completion(manager, &BackupManager::operationCompleted);
    QString const destination = m_workFolder->filePath(QStringLiteral("stick/"));
    QVERIFY(QDir().mkpath(destination));

    emit manager->emitExportBackup(destination);
    QVERIFY(completion.wait(60000));
    QCOMPARE(completion.constFirst().at(0).toBool(), true);
    QCOMPARE(progress.size(), 7);
    QString const backup = destination + QDir(destination).entryList({ QStringLiteral("*.completeBackup") }).value(0);

    // A failing import after the group was closed reopens it.
    blockGroupBackup();
    completion.clear();
    emit manager->emitImportBackup(backup);
    QVERIFY(completion.wait(60000));
    QCOMPARE(completion.constFirst().at(0).toBool(), false);
    QCOMPARE(databaseThreads.size(), 2);
    QVERIFY(current()->dbConst().isOpen());

    QVERIFY(QDir(groupBackup()).removeRecursively());
    completion.clear();
    emit manager->emitImportBackup(backup);
    QVERIFY(completion.wait(60000));
    QCOMPARE(completion.constFirst().at(0).toBool(), true);
    QCOMPARE(databaseThreads.size(), 3);
    QVERIFY(!current()->dbConst().isOpen());
    for (QThread *thread : qAsConst(databaseThreads))
        QCOMPARE(thread, QThread::currentThread());
    QCOMPARE(completion.size(), 1);
}

QTEST_GUILESS_MAIN(TestCompleteBackup)
#include "tst_completebackup.moc"
