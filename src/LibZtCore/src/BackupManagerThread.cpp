#include "BackupManagerThread.h"

#include "BackupManager.h"
#include "Log.h"
#include "LogFormatter.h"
#include "Path.h"
#include "SimpleCrypt.h"
#include "System.h"
#include "WindowsTools.h"
#include "ZtAssert.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/CoreSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/DatabaseEnvironment.h"
#include "database/DatabaseSecrets.h"
#include "filesystemutility/FileSystemUtility.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>

namespace {

QString const c_databasesFolder = QStringLiteral("share/databases/");
QString const c_configurationsFolder = QStringLiteral("configurations/");
QString const c_backupsFolder = QStringLiteral("configbackup/");
QString const c_backupSuffix = QStringLiteral(".backup");
QString const c_plainSuffix = QStringLiteral(".sqlite");
QString const c_initFile = QStringLiteral("init.ini");

HardwareEnvironment::OperatingSystem operatingSystem()
{
    return gCoreEnv ? gCoreEnv->operatingSystem() : HardwareEnvironment::getOperatingSystemVariable();
}

SimpleCrypt backupCipher()
{
    SimpleCrypt crypt(dbsecrets::completeBackupKey());
    crypt.setIntegrityProtectionMode(SimpleCrypt::ProtectionHash);
    return crypt;
}

QString baseName(QString const &fileName) { return QFileInfo(fileName).baseName(); }

QString encryptedSuffix() { return ConfigurationGroup::EncryptedFileSuffix; }

// "." + each suffix of enciphered group files.
QStringList groupEndings()
{
    QStringList endings;
    for (QString const &suffix : { encryptedSuffix(), ConfigurationGroup::OldEncryptedFileSuffix }) {
        if (!suffix.isEmpty())
            endings << QLatin1Char('.') + suffix;
    }
    return endings;
}

// Names ending in "." + suffix, or in that followed by ".backup".
bool isEncipheredGroupFile(QString const &name)
{
    for (QString const &ending : groupEndings()) {
        if (name.endsWith(ending) || name.endsWith(ending + c_backupSuffix))
            return true;
    }
    return false;
}

// A missing folder is created; false when it cannot be.
bool ensureFolder(QString const &folder) { return QDir(folder).exists() || QDir().mkpath(folder); }

QString withoutSeparator(QString folder)
{
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

// A file copy that replaces the target.
bool replaceFile(QString const &source, QString const &target)
{
    if (QFileInfo::exists(target)) {
        bool const fileRemoved = QFile::remove(target);
        if (!fileRemoved)
            printAssertMsg("fileRemoved", QStringLiteral("Couldn't remove file ") + target, __FILE__, __LINE__);
    }
    return QFile::copy(source, target);
}

} // namespace

BackupManagerThread::BackupManagerThread(QObject *parent)
    : QObject(parent)
{
}

BackupManagerThread::~BackupManagerThread() = default;

bool BackupManagerThread::onOwnerThread(std::function<bool()> const &function) const
{
    QObject *context = m_pOwnerContext;
    if (!context || context->thread() == QThread::currentThread())
        return function();
    bool result = false;
    QMetaObject::invokeMethod(
        context, [&function, &result] { result = function(); }, Qt::BlockingQueuedConnection);
    return result;
}

bool BackupManagerThread::synchronizeCurrentGroup()
{
    return onOwnerThread([] {
        ConfigurationGroupDatabase *database = gCoreEnv ? gCoreEnv->configurationGroup() : nullptr;
        return !database || database->synchronize();
    });
}

bool BackupManagerThread::closeCurrentGroup()
{
    bool closedNow = false;
    bool const closed = onOwnerThread([&closedNow] {
        ConfigurationGroupDatabase *database = gCoreEnv ? gCoreEnv->configurationGroup() : nullptr;
        if (!database || !database->dbConst().isOpen())
            return true;
        closedNow = database->close();
        return closedNow;
    });
    m_groupClosed = m_groupClosed || closedNow;
    return closed;
}

void BackupManagerThread::reopenCurrentGroup()
{
    if (!m_groupClosed)
        return;
    m_groupClosed = false;
    bool const reopened = onOwnerThread([] {
        ConfigurationGroupDatabase *database = gCoreEnv ? gCoreEnv->configurationGroup() : nullptr;
        return !database || database->open(AbstractDatabase::MustExist);
    });
    if (!reopened) {
        printReleaseAssertMsg("reopened", "Failed to reopen DB", __FILE__, __LINE__);
        ConfigurationManager::endProcess(1);
    }
}

void BackupManagerThread::errorOnExporting(QString message, QFile &file)
{
    file.close();
    file.remove();
    emit operationCompleted(false, message);
}

void BackupManagerThread::errorOnImporting(QString message)
{
    bool created = false;
    for (QString const &folder :
        { path->customizationFolderPath(), path->videosFolderPath(), path->imagesFolderPath() }) {
        if (!QDir(folder).exists()) {
            QDir().mkpath(folder);
            created = true;
        }
    }
    if (created)
        System::syncFileSystem();
    emit operationCompleted(false, message);
}

void BackupManagerThread::failImport(QString const &message)
{
    // Reopened first, so that whoever follows the completion finds the group open.
    reopenCurrentGroup();
    errorOnImporting(message);
}

// ---- Export

bool BackupManagerThread::exportBackup(QString destinationFolder)
{
    //: message shown in 'Export/Import current environment' menu during exporting
    emit progressMsg(tr("Backup export started"), 0);
    if (!QDir(destinationFolder).exists()) {
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "Destination dirPath doesn't exist";
        //: message shown in 'Export/Import current environment' menu during exporting
        emit operationCompleted(false, tr("Destination folder doesn't exist:\n") + destinationFolder);
        return false;
    }
    System::FileSystemSyncer syncer;
    LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO << "Exporting:" << destinationFolder;
    QTemporaryDir temporary(destinationFolder + QStringLiteral("backup"));

    QString const version = gCoreEnv ? gCoreEnv->applicationVersionString() : QString();
    QString const name = QStringLiteral("completeConfiguration_") + QString(version).replace(QLatin1Char('.'), '-')
        + QLatin1Char('_') + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HH-mm"));

    if (!synchronizeCurrentGroup())
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "Failed to sync DB before exporting";

    QString const archiveDatabases = temporary.path() + QLatin1Char('/') + c_databasesFolder;
    //: message shown in 'Export/Import current environment' menu during exporting
    emit progressMsg(tr("Exporting configuration groups..."), 40);
    bool const groupsExported = temporary.isValid()
        && exportConfidentialFiles(
            path->configurationsPath(), archiveDatabases + QLatin1String(completebackup::ConfigurationsArchiveFolder));
    //: message shown in 'Export/Import current environment' menu during exporting
    emit progressMsg(tr("Exporting configuration groups..."), 50);
    bool const backupsExported = temporary.isValid()
        && exportConfidentialFiles(
            path->configurationsBackupPath(), archiveDatabases + QLatin1String(completebackup::BackupsArchiveFolder));
    if (!groupsExported || !backupsExported) {
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "Failed to encrypt files";
        //: message shown in 'Export/Import current environment' menu during exporting
        emit operationCompleted(false, tr("Failed on exporting configuration groups!"));
        return false;
    }

    //: message shown in 'Export/Import current environment' menu during exporting
    emit progressMsg(tr("Creating metadata..."), 60);
    qint64 const requiredSpace
        = FileSystemUtility::getTotalFileAndDirSize(BackupManager::getBackupDirs(), { QStringLiteral("*") });
    int const coreVersion = gCoreEnv ? gCoreEnv->version() : 0;
    QString const metadata = QLatin1String(completebackup::DatabaseVersionKey)
        + QLatin1String(completebackup::KeyValueSeparator) + QString::number(coreVersion)
        + QLatin1String(completebackup::PairSeparator) + QLatin1String(completebackup::SpaceRequiredKey)
        + QLatin1String(completebackup::KeyValueSeparator) + QString::number(requiredSpace)
        + QLatin1String(completebackup::PairSeparator) + QLatin1String(completebackup::FormatVersionKey)
        + QLatin1String(completebackup::KeyValueSeparator) + QLatin1String(completebackup::FormatVersion);

    QFile backupFile(destinationFolder + name + BackupManager::COMPLETE_BACKUP_FILE_EXT);
    if (!backupFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        LogFormatter(LogLevel::Error).log(Log::Global)
            << Q_FUNC_INFO << "Failed on creating file" << backupFile.fileName();
        //: message shown in 'Export/Import current environment' menu during exporting
        errorOnExporting(tr("Failed on creating final file!"), backupFile);
        return false;
    }
    SimpleCrypt crypt = backupCipher();
    crypt.setClearContent(true);
    crypt.setMetadata(metadata);
    QByteArray const header = crypt.getHeaderForCompleteBackup();
    bool const headerWritten = backupFile.write(header) == header.size() && backupFile.flush();
    backupFile.close();
    if (!headerWritten) {
        LogFormatter(LogLevel::Error).log(Log::Global)
            << Q_FUNC_INFO << "Failed on adding adding header to file" << backupFile.fileName();
        //: message shown in 'Export/Import current environment' menu during exporting
        errorOnExporting(tr("Failed on adding data to final file!"), backupFile);
        return false;
    }

    //: message shown in 'Export/Import current environment' menu during exporting
    emit progressMsg(tr("Compressing data..."), 70);
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << "Compressing data..";
    System::clearRAMmemory();
    QString const archive = temporary.path() + QLatin1Char('/') + name + QStringLiteral(".tar");
    // Every member is named relative to the application root ("share/..."); the web interface's images stay.
    QString const webImagesPattern = QStringLiteral("share/customizations/webui/appImage/*");
    bool archived = false;
    switch (operatingSystem()) {
    case HardwareEnvironment::Linux:
        archived = FileSystemUtility::createArchive(
            QList<FileSystemUtility::ArchiveSource> { { temporary.path(), { QStringLiteral("share/") } },
                { path->rootFolderPath(), { QStringLiteral("share/res/"), QStringLiteral("share/customizations/") } } },
            archive, QDir(path->webuiCustomAppImagePath()).exists() ? webImagesPattern : QString());
        break;
    case HardwareEnvironment::Windows:
        archived = FileSystemUtility::createArchive({ QStringLiteral("share") }, archive, temporary.path(), QString())
            && FileSystemUtility::createArchive(
                { QStringLiteral("share/res/"), QStringLiteral("share/customizations/") }, archive,
                path->rootFolderPath(), webImagesPattern);
        break;
    default:
        archived = true;
        break;
    }
    if (!archived) {
        //: message shown in 'Export/Import current environment' menu during exporting
        errorOnExporting(tr("Failed on compressing data!"), backupFile);
        return false;
    }

    //: message shown in 'Export/Import current environment' menu during exporting
    emit progressMsg(tr("Compressing data..."), 90);
    QFile archiveFile(archive);
    if (!FileSystemUtility::mergeFiles(backupFile, archiveFile)) {
        //: message shown in 'Export/Import current environment' menu during exporting
        errorOnExporting(tr("Failed on adding data to final file!"), backupFile);
        return false;
    }
    archiveFile.remove();
    System::clearRAMmemory();

    if (QFileInfo(backupFile.fileName()).size() >= completebackup::MinimumFileSize) {
        LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << "Backup completed.";
        //: message shown in 'Export/Import current environment' menu during exporting
        emit progressMsg(tr("Backup exporting completed."), 100);
        //: message shown in 'Export/Import current environment' menu during exporting
        emit operationCompleted(true, tr("Backup exporting completed."));
        return true;
    }
    //: message shown in 'Export/Import current environment' menu during exporting
    errorOnExporting(tr("Failed on file checking, file deleted."), backupFile);
    return false;
}

bool BackupManagerThread::exportConfidentialFiles(QString const &sourceFolder, QString const &destinationFolder)
{
    LogFormatter(LogLevel::Debug).log(Log::Global)
        << Q_FUNC_INFO << "exporting" << sourceFolder << "to" << destinationFolder;
    QDir const source(sourceFolder);
    if (!source.exists()) {
        LogFormatter(LogLevel::Error).log(Log::Global)
            << Q_FUNC_INFO << "The source folder doesn't exist:" << sourceFolder;
        return false;
    }
    if (!QDir().mkpath(destinationFolder)) {
        LogFormatter(LogLevel::Error).log(Log::Global)
            << Q_FUNC_INFO << "The destination folder can be created:" << destinationFolder;
        return false;
    }
    SimpleCrypt crypt = backupCipher();
    QString const destination = withoutSeparator(destinationFolder) + QLatin1Char('/');
    QString const groupEnding = QLatin1Char('.') + encryptedSuffix();
    for (QFileInfo const &entry : source.entryInfoList(QDir::Files, QDir::Name)) {
        QString const name = entry.fileName();
        if (isEncipheredGroupFile(name)) {
            QString const target = destination + name;
            if (!replaceFile(entry.filePath(), target)) {
                LogFormatter(LogLevel::Error).log(Log::Global)
                    << Q_FUNC_INFO << "Failed to copy file" << entry.filePath() << "for destination" << target;
                return false;
            }
            continue;
        }
        QString target;
        if (name.endsWith(c_plainSuffix))
            target = destination + baseName(name) + groupEnding;
        else if (name.endsWith(c_plainSuffix + c_backupSuffix))
            target = destination + baseName(name) + groupEnding + c_backupSuffix;
        else if (name.endsWith(QLatin1String(".ini"))) {
            target = destination + name + QLatin1String(completebackup::EncryptedFileSuffix);
            LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO << "Exporting file:" << target;
        } else {
            continue;
        }
        if (!crypt.encryptFileSmart(entry.filePath(), target)) {
            LogFormatter(LogLevel::Error).log(Log::Global)
                << Q_FUNC_INFO << "Failed to encrypt file" << entry.filePath() << "for destination" << target;
            return false;
        }
    }
    return true;
}

// ---- Import

bool BackupManagerThread::importConfidentialFiles(QString const &sourceFolder, QString const &destinationFolder)
{
    QDir const source(sourceFolder);
    if (!source.exists()) {
        LogFormatter(LogLevel::Error).log(Log::Global)
            << Q_FUNC_INFO << "The source folder doesn't exist:" << sourceFolder;
        return false;
    }
    ensureFolder(destinationFolder);
    bool const deciphers = operatingSystem() != HardwareEnvironment::Windows;
    SimpleCrypt crypt = backupCipher();
    QStringList const endings = groupEndings();
    QFileInfoList const entries = source.entryInfoList(QDir::Files, QDir::Name);
    for (QFileInfo const &entry : entries) {
        QString const name = entry.fileName();
        bool const isGroup = std::any_of(
            endings.cbegin(), endings.cend(), [&name](QString const &ending) { return name.endsWith(ending); });
        if (!isGroup)
            continue;
        if (!deciphers) {
            QString const target = destinationFolder + name;
            if (!replaceFile(entry.filePath(), target)) {
                LogFormatter(LogLevel::Error).log(Log::Global)
                    << Q_FUNC_INFO << "Failed to copy file:" << entry.filePath() << "to" << target;
                return false;
            }
            continue;
        }
        LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO << "Exporting file" << entry.filePath();
        QString const target = destinationFolder + baseName(name) + c_plainSuffix;
        if (!crypt.decryptFileSmart(entry.filePath(), target)) {
            LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "Failed to decrypt file:" << target;
            LogFormatter(LogLevel::Event).logEvent(LogEventModule::ConfigurationEvent)
                << QStringLiteral("Failed to decrypt configuration group from backup: ") + name;
        }
    }
    for (QFileInfo const &entry : entries) {
        QString const name = entry.fileName();
        if (!name.endsWith(c_backupSuffix))
            continue;
        if (!deciphers) {
            QString const target = destinationFolder + name;
            if (!replaceFile(entry.filePath(), target)) {
                LogFormatter(LogLevel::Error).log(Log::Global)
                    << Q_FUNC_INFO << "Failed to copy file:" << sourceFolder << "to" << target;
                return false;
            }
            continue;
        }
        QString const target = destinationFolder + baseName(name) + c_plainSuffix + c_backupSuffix;
        if (!crypt.decryptFileSmart(entry.filePath(), target)) {
            LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "Failed to decrypt file:" << target;
            return false;
        }
    }
    for (QFileInfo const &entry : entries) {
        QString const name = entry.fileName();
        int const suffixAt = name.indexOf(QLatin1String(completebackup::EncryptedFileSuffix));
        if (suffixAt < 0)
            continue;
        QString const target = destinationFolder + name.left(suffixAt);
        if (!crypt.decryptFileSmart(entry.filePath(), target)) {
            LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "Failed to decrypt file" << target;
            return false;
        }
    }
    return true;
}

bool BackupManagerThread::isBackupConfigurationImportable(QString const &folder) const
{
    QString const initFile = withoutSeparator(folder) + QLatin1Char('/') + c_initFile;
    if (!QFileInfo::exists(initFile))
        return false;
    QSettings init(initFile, QSettings::IniFormat);
    if (!init.contains(ConfigurationManager::ConfigurationGroupSetting))
        return false;
    QString const groupName = baseName(init.value(ConfigurationManager::ConfigurationGroupSetting).toString());
    QString const groupSuffix
        = gCoreEnv && gCoreEnv->coreSettings() ? gCoreEnv->coreSettings()->configurationGroupName : QString();
    // The group as it was restored: deciphered to ".sqlite" on the board, kept enciphered on a desktop.
    QString const plainFile = withoutSeparator(folder) + QLatin1Char('/') + groupName + c_plainSuffix;
    QString const encipheredFile
        = withoutSeparator(folder) + QLatin1Char('/') + QStringLiteral("%1.%2").arg(groupName, groupSuffix);
    if (groupName.isEmpty() || (!QFileInfo::exists(plainFile) && !QFileInfo::exists(encipheredFile)))
        return false;

    // Opening a group may upgrade and write it: the check works on a copy, in the form the machine stores
    // groups now.
    QTemporaryDir checked;
    if (!checked.isValid())
        return false;
    bool const enciphered = dbenv::useEncryptedConfig();
    QString const candidate = checked.filePath(QFileInfo(enciphered ? encipheredFile : plainFile).fileName());
    bool copied = false;
    if (enciphered == QFileInfo::exists(encipheredFile)) {
        copied = QFile::copy(enciphered ? encipheredFile : plainFile, candidate);
    } else {
        copied = enciphered
            ? AbstractPhysicalDatabase::writeEnciphered(plainFile, candidate, dbsecrets::configurationGroupKey())
            : ConfigurationManager::decryptConfigurationGroup(encipheredFile, candidate);
    }
    if (!copied)
        return false;
    return onOwnerThread([candidate] {
        ConfigurationManager *manager = gCoreEnv ? gCoreEnv->configurationManager() : nullptr;
        ConfigurationGroup group;
        return manager && group.setFilePath(candidate) && manager->isConfigurationGroupValidPhysically(&group);
    });
}

bool BackupManagerThread::installStagedShare(QString const &stagedShare, bool customizationsRecursive)
{
    struct Target
    {
        QString machineFolder;
        QString stagedFolder;
        bool merged; // the staged files join those of the machine
        bool recursive;
        bool touched = false;
    };
    QString const staged = withoutSeparator(stagedShare) + QLatin1Char('/');
    QList<Target> targets {
        { withoutSeparator(path->configurationsPath()), staged + QStringLiteral("databases/configurations/"), true,
            true },
        { withoutSeparator(path->configurationsBackupPath()), staged + QStringLiteral("databases/configbackup/"), true,
            true },
        { withoutSeparator(path->customizationFolderPath()), staged + QStringLiteral("customizations/"), false,
            customizationsRecursive },
        { withoutSeparator(path->resFolderPath()), staged + QStringLiteral("res/"), false, true },
    };
    QString const asideEnding = QStringLiteral(".previous");

    // Each machine folder is moved aside and rebuilt; the first failure puts every folder back.
    bool installed = true;
    for (Target &target : targets) {
        QString const aside = target.machineFolder + asideEnding;
        QDir(aside).removeRecursively();
        if (QDir(target.machineFolder).exists() && !QDir().rename(target.machineFolder, aside)) {
            installed = false;
            break;
        }
        target.touched = true;
        bool const hadFolder = QDir(aside).exists();
        installed = QDir().mkpath(target.machineFolder)
            && (!target.merged || !hadFolder || FileSystemUtility::copyFilesInFolder(aside, target.machineFolder, true))
            && (!QDir(target.stagedFolder).exists()
                || FileSystemUtility::copyFilesInFolder(target.stagedFolder, target.machineFolder, target.recursive));
        if (!installed)
            break;
    }
    for (Target const &target : qAsConst(targets)) {
        if (!target.touched)
            continue;
        QString const aside = target.machineFolder + asideEnding;
        if (installed) {
            QDir(aside).removeRecursively();
            continue;
        }
        QDir(target.machineFolder).removeRecursively();
        if (QDir(aside).exists())
            QDir().rename(aside, target.machineFolder);
    }
    System::syncFileSystem();
    return installed;
}

void BackupManagerThread::completeImport(QString const &file)
{
    LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO << "Importing completed with success.";
    LogFormatter(LogLevel::Event).logEvent(LogEventModule::ConfigurationEvent)
        << QStringLiteral("Backup/Clone file loaded [%1]").arg(baseName(file));
    emit progressMsg(tr("Importing completed with success."), 100);
    emit operationCompleted(true, tr("Importing completed with success."));
    System::syncFileSystem();
    onOwnerThread([] {
        if (gCoreEnv)
            gCoreEnv->reloadGuiCustomization();
        return true;
    });
    // The group stays closed: the caller reloads the configuration.
    m_groupClosed = false;
}

bool BackupManagerThread::importBackup(QString file)
{
    SimpleCrypt crypt = backupCipher();
    QMap<QString, QString> const metadata = BackupManager::parseBackupMetada(crypt.getMetadataFromFile(file));
    if (metadata.value(QLatin1String(completebackup::FormatVersionKey)) != QLatin1String(completebackup::FormatVersion))
        return importOldBackup(file);

    //: message shown in 'Export/Import current environment' menu during importing
    emit progressMsg(tr("Backup importing started"), 0);
    LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO << "Extracting package data...";
    //: message shown in 'Export/Import current environment' menu during importing
    emit progressMsg(tr("Extracting package data..."), 10);
    int const headerLength = crypt.getHeaderLength(file);
    LogFormatter(LogLevel::Debug).log(Log::Global)
        << Q_FUNC_INFO << "headerLength" << headerLength << "/" << QFileInfo(file).size();
    //: message shown in 'Export/Import current environment' menu during importing
    emit progressMsg(tr("Extracting package data..."), 20);

    QString const dataFile = file + QStringLiteral(".temp");
    QFile source(file);
    QFile data(dataFile);
    if (headerLength < 0 || !FileSystemUtility::substractFile(source, data, headerLength, 0)) {
        data.close();
        QFile::remove(dataFile);
        //: message shown in 'Export/Import current environment' menu during importing
        errorOnImporting(tr("Failed on spliting backup file: ") + file);
        return false;
    }
    data.close();
    source.close();

    QTemporaryDir staging;
    //: message shown in 'Export/Import current environment' menu during importing
    emit progressMsg(tr("Extracting package data..."), 30);
    bool const extracted = staging.isValid() && FileSystemUtility::extractFromArchive(dataFile, staging.path());
    QFile::remove(dataFile);
    if (!extracted) {
        //: message shown in 'Export/Import current environment' menu during importing
        errorOnImporting(tr("Failed to uncompress data"));
        return false;
    }

    QString const databases = staging.path() + QLatin1Char('/') + c_databasesFolder;
    QString const archivedGroups = databases + QLatin1String(completebackup::ConfigurationsArchiveFolder);
    QString const archivedBackups = databases + QLatin1String(completebackup::BackupsArchiveFolder);
    LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO << "Importing confidential files...";
    //: message shown in 'Export/Import current environment' menu during importing
    emit progressMsg(tr("Importing configuration groups..."), 60);
    bool groupsImported = importConfidentialFiles(archivedGroups, databases + c_configurationsFolder);
    QDir(archivedGroups).removeRecursively();
    if (!isBackupConfigurationImportable(databases + c_configurationsFolder)) {
        LogFormatter(LogLevel::Error).log(Log::Global)
            << Q_FUNC_INFO << "Backup configuration is not compatible with this machine";
        //: message shown in 'Export/Import current environment' menu during importing
        errorOnImporting(tr("Backup configuration is not compatible with this machine"));
        return false;
    }
    //: message shown in 'Export/Import current environment' menu during importing
    emit progressMsg(tr("Importing configuration groups..."), 70);
    if (groupsImported)
        groupsImported = importConfidentialFiles(archivedBackups, databases + c_backupsFolder);
    QDir(archivedBackups).removeRecursively();
    if (!groupsImported) {
        //: message shown in 'Export/Import current environment' menu during importing
        failImport(tr("Failed on importing configuration groups"));
        return false;
    }

    //: message shown in 'Export/Import current environment' menu during importing
    emit progressMsg(tr("Closing current configuration group..."), 75);
    if (!closeCurrentGroup()) {
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "Failed to close DB before importing";
        //: message shown in 'Export/Import current environment' menu during importing
        errorOnImporting(tr("Failed to close DB before importing"));
        return false;
    }
    if (!installStagedShare(staging.path() + QStringLiteral("/share/"), true)) {
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "Failed to copy files in destination folder";
        //: message shown in 'Export/Import current environment' menu during importing
        failImport(tr("Failed to copy files in destination folder"));
        return false;
    }
    completeImport(file);
    return true;
}

bool BackupManagerThread::importOldBackup(QString file)
{
    //: message shown in 'Export/Import current environment' menu during importing
    emit progressMsg(tr("Backup importing started"), 0);
    if (!QFileInfo::exists(file)) {
        //: message shown in 'Export/Import current environment' menu during importing
        errorOnImporting(tr("Failed on opening file:\n") + file);
        return false;
    }
    LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO << "importing:" << file;
    QTemporaryDir temporary(QFileInfo(file).absolutePath() + QStringLiteral("/backup"));
    QString const archiveName = baseName(file) + QStringLiteral(".tar.gz");
    QString const archive = temporary.path() + QLatin1Char('/') + archiveName;
    QString const dataFolder = temporary.path() + QStringLiteral("/data");
    QDir().mkpath(dataFolder);

    //: message shown in 'Export/Import current environment' menu during importing
    emit progressMsg(tr("Closing current configuration group..."), 5);
    if (!closeCurrentGroup()) {
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "Failed to close DB before importing";
        //: message shown in 'Export/Import current environment' menu during importing
        errorOnImporting(tr("Failed to close DB before importing"));
        return false;
    }

    LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO << "Extracting package data...";
    //: message shown in 'Export/Import current environment' menu during importing
    emit progressMsg(tr("Extracting package data..."), 10);
    SimpleCrypt crypt = backupCipher();
    if (!temporary.isValid() || !crypt.decryptFileSmart(file, archive)) {
        LogFormatter(LogLevel::Error).log(Log::Global)
            << Q_FUNC_INFO
            << "Failed on extracting data from the package: the file may be damaged or may not come from the maker";
        //: message shown in 'Export/Import current environment' menu during importing
        failImport(tr("Failed on extracting package data"));
        return false;
    }

    LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO << "Decompressing archive...";
    //: message shown in 'Export/Import current environment' menu during importing
    emit progressMsg(tr("Reading importing package..."), 30);
    System::clearRAMmemory();
    bool unpacked = false;
    if (operatingSystem() == HardwareEnvironment::Windows) {
        // 7-Zip takes the gzip layer off; the tar inside goes through the checked extraction.
        unpacked
            = WindowsTools::runCommands(
                  { QStringLiteral("7z.exe e \"%1\"").arg(QDir::toNativeSeparators(archiveName)) }, temporary.path())
            && FileSystemUtility::extractFromArchive(
                temporary.path() + QLatin1Char('/') + baseName(file) + QStringLiteral(".tar"), dataFolder);
        if (!unpacked) {
            LogFormatter(LogLevel::Error).log(Log::Global)
                << Q_FUNC_INFO
                << "Failed to uncompress zip!\nCheck if 7z.exe is in Path Variable and if it runs as admin";
        }
    } else {
        unpacked = FileSystemUtility::extractFromArchive(archive, dataFolder);
        if (!unpacked)
            LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "Failed to uncompress tar.gz";
    }
    if (!unpacked) {
        //: message shown in 'Export/Import current environment' menu during importing
        failImport(tr("Failed to uncompress data"));
        return false;
    }
    System::clearRAMmemory();
    //: message shown in 'Export/Import current environment' menu during importing
    emit progressMsg(tr("Removing temporary files..."), 40);
    QFile::remove(archive);

    QString const data = dataFolder + QLatin1Char('/') + c_databasesFolder;
    QString const staged = temporary.path() + QStringLiteral("/staged/share/");
    LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO << "Importing confidential files...";
    //: message shown in 'Export/Import current environment' menu during importing
    emit progressMsg(tr("Importing configuration groups..."), 50);
    bool const groupsImported = importConfidentialFiles(
        data + c_configurationsFolder, staged + QStringLiteral("databases/") + c_configurationsFolder);
    //: message shown in 'Export/Import current environment' menu during importing
    emit progressMsg(tr("Importing configuration groups..."), 60);
    bool const backupsImported
        = importConfidentialFiles(data + c_backupsFolder, staged + QStringLiteral("databases/") + c_backupsFolder);
    if (!groupsImported || !backupsImported) {
        //: message shown in 'Export/Import current environment' menu during importing
        failImport(tr("Failed on importing configuration groups"));
        return false;
    }
    if (!isBackupConfigurationImportable(staged + QStringLiteral("databases/") + c_configurationsFolder)) {
        LogFormatter(LogLevel::Error).log(Log::Global)
            << Q_FUNC_INFO << "Backup configuration is not compatible with this machine";
        //: message shown in 'Export/Import current environment' menu during importing
        failImport(tr("Backup configuration is not compatible with this machine"));
        return false;
    }

    LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO << "Copying new files...";
    //: message shown in 'Export/Import current environment' menu during importing
    emit progressMsg(tr("Copying new files..."), 70);
    QString const dataShare = dataFolder + QStringLiteral("/share/");
    for (QString const &folder : { QStringLiteral("customizations"), QStringLiteral("res") }) {
        if (QDir(dataShare + folder).exists())
            QDir().rename(dataShare + folder, staged + folder);
    }
    if (!installStagedShare(staged, false)) {
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "Failed to copy files in destination folder";
        //: message shown in 'Export/Import current environment' menu during importing
        failImport(tr("Failed to copy files in destination folder"));
        return false;
    }
    completeImport(file);
    return true;
}
