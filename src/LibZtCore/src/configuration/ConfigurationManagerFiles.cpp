// Group files of the configuration manager: limits, import, export,
// deciphering, duplication, deletion, group backups and restores.
#include "configuration/ConfigurationManager.h"

#include "Log.h"
#include "LogFormatter.h"
#include "Path.h"
#include "System.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/DatabaseFileNames.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/AbstractDatabase.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/DatabaseEnvironment.h"
#include "filesystemutility/FileSystemUtility.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cstdio>
#include <tuple>

#ifdef OS_LINUX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

QString const c_plainSuffix = QStringLiteral(".sqlite");
QString const c_factorySuffix = QStringLiteral(".factory");
QString const c_oldSuffix = QStringLiteral(".old");

QString baseName(QString const &fileName) { return QFileInfo(fileName).baseName(); }

QString withoutDrives(QString text) { return text.remove(QRegularExpression(QStringLiteral("[a-zA-Z]:"))); }

// A name typed by a person or received from outside: one plain base name.
bool isPlainName(QString const &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QLatin1String("..")) && name != QLatin1String(".");
}

// The groups folder (its drive left out), whether written with a final separator or not.
bool isGroupsFolder(QString const &folder, QString const &groupsFolder)
{
    return !folder.isEmpty() && QDir::cleanPath(folder) == QDir::cleanPath(withoutDrives(groupsFolder));
}

bool hasEncipheredGroupSuffix(QString const &fileName)
{
    QString const suffix = QFileInfo(fileName).suffix();
    return suffix == ConfigurationGroup::EncryptedFileSuffix || suffix == ConfigurationGroup::OldEncryptedFileSuffix;
}

FileSystemUtility *fileSystemUtility() { return gCoreEnv ? gCoreEnv->fileSystemUtility() : nullptr; }

// Replaces the target by the source in one step where the system allows it.
[[nodiscard]] bool renameOver(QString const &source, QString const &target)
{
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    return (!QFileInfo::exists(target) || QFile::remove(target)) && QFile::rename(source, target);
}

// A free name beside the file for a copy in progress.
QString temporarySibling(QString const &file)
{
    QTemporaryFile sibling(
        QFileInfo(file).absolutePath() + QStringLiteral("/.") + QFileInfo(file).fileName() + QStringLiteral(".XXXXXX"));
    if (!sibling.open())
        return QString();
    QString const name = sibling.fileName();
    sibling.close();
    sibling.remove();
    return name;
}

// A copy flushed to disk.
[[nodiscard]] bool copyFlushed(QString const &source, QString const &target)
{
    return QFile::copy(source, target) && System::syncFile(target);
}

// The folder's entries (the renames in it) flushed to disk; System::syncFile opens files only.
[[nodiscard]] bool syncFolder(QString const &folder)
{
#ifdef OS_LINUX
    int const descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        LogFormatter(LogLevel::Error).log(Log::Configuration)
            << Q_FUNC_INFO << ": Failed to open the folder for sync" << folder;
        return false;
    }
    bool const synced = System::syncFile(descriptor);
    ::close(descriptor);
    return synced;
#else
    Q_UNUSED(folder)
    return true;
#endif
}

// Replaces the target by a complete, flushed copy of the source staged beside it; on failure the target stays
// as it was and error says why.
bool replaceByCopy(QString const &source, QString const &target, QString *error)
{
    QFileInfo const info(target);
    // A fixed name: what an interrupted import left there is replaced, not piled up.
    QString const staged = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".import");
    QFile::remove(staged);
    QFile copied(source);
    if (!copied.copy(staged)) {
        *error = copied.errorString();
        return false;
    }
    if (!System::syncFile(staged)) {
        QFile::remove(staged);
        *error = QStringLiteral("the copy cannot be flushed");
        return false;
    }
    if (!renameOver(staged, target)) {
        QFile::remove(staged);
        *error = QStringLiteral("the file cannot be replaced");
        return false;
    }
    return true;
}

// A group file with the write-ahead and shared-memory files of its database.
QStringList groupFileParts(QString const &file)
{
    return { file, file + QStringLiteral("-wal"), file + QStringLiteral("-shm") };
}

// Moves the parts of a group file that exist to another name; false when one of them stays.
bool moveGroupFile(QString const &from, QString const &to)
{
    QStringList const sources = groupFileParts(from);
    QStringList const targets = groupFileParts(to);
    bool moved = true;
    for (int i = 0; i < sources.size(); ++i) {
        if (QFileInfo::exists(sources.at(i)))
            moved = renameOver(sources.at(i), targets.at(i)) && moved;
    }
    return moved;
}

// Also the rollback journal that a failed opening may leave.
void removeGroupFile(QString const &file)
{
    QStringList parts = groupFileParts(file);
    parts << file + QStringLiteral("-journal");
    for (QString const &part : qAsConst(parts))
        QFile::remove(part);
}

} // namespace

bool ConfigurationManager::isConfigurationsLimitReached()
{
    if (m_pConfigurationGroup && m_pConfigurationGroup->configurationCount() < maxConfiguration)
        return true;
    setLastError(tr("The maximum size for configurations is reached, can't add a new one"), OperationError, false);
    return false;
}

bool ConfigurationManager::isConfigurationGroupLimitReached()
{
    int const groups
        = QDir(m_configurationGroupsFolder).entryList({ QStringLiteral("*") + c_plainSuffix }, QDir::Files).size();
    if (groups < maxConfigurationGroup)
        return false;
    setLastError(tr("The maximum size for configuration groups is reached, can't "
                    "add a new one"),
        OperationError, false);
    return true;
}

bool ConfigurationManager::canImportFrom(QString const &importFolder)
{
    return !isGroupsFolder(importFolder, m_configurationGroupsFolder);
}

bool ConfigurationManager::canExportTo(QString const &exportFolder)
{
    return !isGroupsFolder(exportFolder, m_configurationGroupsFolder);
}

bool ConfigurationManager::isAlreadyExported(QString const &path, QString name)
{
    return QFileInfo::exists(
        QDir(path).filePath(baseName(name) + QLatin1Char('.') + ConfigurationGroup::EncryptedFileSuffix));
}

bool ConfigurationManager::isGroupFileWithSameNamePresent(QString const &groupPath)
{
    QString const base = m_configurationGroupsFolder + baseName(groupPath);
    if (!dbenv::useEncryptedConfig())
        return QFileInfo::exists(base + c_plainSuffix);
    // A group kept under the old enciphered suffix has the same name: the restore of its copy replaces it.
    return QFileInfo::exists(base + QLatin1Char('.') + ConfigurationGroup::EncryptedFileSuffix)
        || QFileInfo::exists(base + QLatin1Char('.') + ConfigurationGroup::OldEncryptedFileSuffix);
}

bool ConfigurationManager::canRemoveConfigurationGroup(QString const &path)
{
    if (!QFileInfo::exists(path)) {
        setLastError(tr("Fail to remove configuration group : The file doesn't exists"), OperationError, true);
        return false;
    }
    if (QFileInfo::exists(
            Path::instance()->configurationsFactoryPath() + QFileInfo(path).fileName() + c_factorySuffix)) {
        setLastError(tr("This configuration group cannot be removed, as it is an "
                        "original database"),
            OperationError, false);
        return false;
    }
    return true;
}

QString ConfigurationManager::decryptConfigurationGroup(QString path)
{
    QString const folder = Path::instance()->tempPath();
    QDir().mkpath(folder);
    QString const target = folder + baseName(path) + c_plainSuffix + QStringLiteral(".temp");
    return decryptConfigurationGroup(path, target) ? target : QString();
}

bool ConfigurationManager::isConfigurationGroupImportable(ConfigurationGroup *group)
{
    if (!group->open(AbstractDatabase::MustExist, nullptr)) {
        setLastError(tr("Failed to open configuration group file"), OperationError, true);
        return false;
    }
    if (!group->database()->load(group)) {
        setLastError(tr("Failed to load configuration group file"), OperationError, true);
        return false;
    }
    QString const machineModel = gHardwareEnv ? gHardwareEnv->databaseModelName() : QString();
    if (group->modelName() != machineModel) {
        setLastError(tr("Configuration group model name %1 doesn't match machine "
                        "database model name %2")
                         .arg(group->modelName(), machineModel),
            OperationError, false);
        return false;
    }
    if (group->softwareVersion() < 0) {
        setLastError(tr("Configuration group version is too old. It cannot be imported"), OperationError, false);
        return false;
    }
    if (group->softwareVersion() > 1000000) {
        setLastError(tr("Configuration group version is newer than software. It "
                        "cannot be imported"),
            OperationError, false);
        return false;
    }
    return true;
}

bool ConfigurationManager::isConfigurationGroupImportable(QString path)
{
    if (!hasEncipheredGroupSuffix(path)) {
        setLastError(tr("Import failed : The file is not an original file"), OperationError, false);
        LogFormatter(LogLevel::Warning).log(Log::Configuration)
            << Q_FUNC_INFO << ": Failed to import" << path
            << QStringLiteral(". The file must be a .%1 file").arg(ConfigurationGroup::EncryptedFileSuffix);
        return false;
    }
    // Opening a group may upgrade it and write it back: only copies are opened.
    QTemporaryDir work;
    if (!work.isValid()) {
        setLastError(tr("Failed to open configuration group file"), OperationError, true);
        return false;
    }
    QString const fileName = QFileInfo(path).fileName();
    QString candidate = path;
    QString const unpacked = work.filePath(QStringLiteral("unpacked"));
    if (FileSystemUtility::extractFromArchive(path, unpacked))
        candidate = unpacked + QLatin1Char('/') + fileName;

    QString checked = work.filePath(QStringLiteral("checked/") + fileName);
    QDir().mkpath(QFileInfo(checked).absolutePath());
    if (dbenv::useEncryptedConfig()) {
        if (!QFile::copy(candidate, checked))
            checked.clear();
    } else {
        checked = work.filePath(QStringLiteral("checked/tempDb") + c_plainSuffix);
        if (!decryptConfigurationGroup(candidate, checked)) {
            setLastError(tr("Import failed : Can't decrypt current file."), OperationError, true);
            return false;
        }
    }
    ConfigurationGroup group;
    if (checked.isEmpty() || !group.setFilePath(checked)) {
        setLastError(tr("Failed to open configuration group file"), OperationError, true);
        LogFormatter(LogLevel::Warning).log(Log::Configuration)
            << Q_FUNC_INFO << ": Failed to open configuration group file" << path;
        return false;
    }
    bool const importable = isConfigurationGroupImportable(&group);
    group.database()->close();
    return importable;
}

bool ConfigurationManager::importConfigurationGroup(QString path, bool replace)
{
    return importConfigurationGroup(path, replace, QString());
}

bool ConfigurationManager::importConfigurationGroup(QString path, bool replace, QString newName)
{
    if (isConfigurationGroupLimitReached())
        return false;
    QString source = path;
    LogFormatter(LogLevel::Debug).log(Log::Configuration)
        << Q_FUNC_INFO << ": import source" << QFileInfo(path).absoluteFilePath();
    if (!newName.isEmpty() && !isPlainName(newName)) {
        setLastError(tr("Import failed : The file name is not valid"), OperationError, false);
        return false;
    }

    // A transport file: the enciphered group under the archive's own name, and
    // the GUI customisation.
    QTemporaryDir unpacked;
    QString customizations;
    if (unpacked.isValid() && FileSystemUtility::extractFromArchive(path, unpacked.path())) {
        source = unpacked.path() + QLatin1Char('/') + QFileInfo(path).fileName();
        customizations = unpacked.path() + QStringLiteral("/share/customizations");
    }

    bool const encrypted = dbenv::useEncryptedConfig();
    QString fileToCopy = source;
    if (!encrypted) {
        fileToCopy.clear();
        if (hasEncipheredGroupSuffix(source)) {
            fileToCopy = decryptConfigurationGroup(source);
            if (fileToCopy.isEmpty())
                return false;
        }
    }

    QString const name = newName.isEmpty() ? baseName(path) : newName;
    QString const destination = m_configurationGroupsFolder + name
        + (encrypted ? QLatin1Char('.') + QFileInfo(source).suffix() : c_plainSuffix);
    bool const replacing = QFileInfo::exists(destination);
    if (replacing && !replace) {
        setLastError(tr("Import failed : The file already exists"), OperationError, false);
        return false;
    }

    // The new file is complete beside the destination before anything of the
    // destination changes.
    QString const staged = fileToCopy.isEmpty() ? QString() : temporarySibling(destination);
    if (staged.isEmpty() || !copyFlushed(fileToCopy, staged)) {
        if (!staged.isEmpty())
            QFile::remove(staged);
        LogFormatter(LogLevel::Error).log(Log::Configuration)
            << Q_FUNC_INFO << ": Configuration group file copy failed";
        return false;
    }

    bool const wasCurrent = m_pConfigurationGroup && name == m_pConfigurationGroup->fileBaseName();
    QString displaced;
    if (replacing) {
        if (wasCurrent)
            setConfigurationGroup(static_cast<ConfigurationGroup *>(nullptr));
        displaced = destination + c_oldSuffix;
        for (int n = 1; QFileInfo::exists(displaced); ++n)
            displaced = destination + QString::number(n) + c_oldSuffix;
        if (!QFile::rename(destination, displaced)) {
            QFile::remove(staged);
            setLastError(tr("Can't rename the configuration group"), OperationError, true);
            if (wasCurrent)
                setConfigurationGroup(destination);
            return false;
        }
    }
    if (!QFile::rename(staged, destination)) {
        QFile::remove(staged);
        if (replacing)
            QFile::rename(displaced, destination);
        if (wasCurrent)
            setConfigurationGroup(destination);
        LogFormatter(LogLevel::Error).log(Log::Configuration)
            << Q_FUNC_INFO << ": Configuration group file copy failed";
        return false;
    }
    // The complete file is in place either way; a flush refused here is logged by the sync itself.
    std::ignore = syncFolder(m_configurationGroupsFolder);
    LogFormatter(LogLevel::Debug).log(Log::Configuration) << Q_FUNC_INFO << ": import destination: " << destination;

    // The GUI customisation travels with the group and replaces the machine's
    // file of that name. A file that cannot be replaced is kept as it is.
    QDir const archived(customizations);
    if (!customizations.isEmpty() && archived.exists()) {
        QString const machineFolder = Path::instance()->customizationFolderPath();
        if (!QDir().mkpath(machineFolder)) {
            LogFormatter(LogLevel::Error).log(Log::Configuration)
                << Q_FUNC_INFO << ": Failed to import the customisation files, no folder" << machineFolder;
        } else {
            for (QFileInfo const &file : archived.entryInfoList(QDir::Files)) {
                QString const target = machineFolder + file.fileName();
                QString reason;
                if (!replaceByCopy(file.filePath(), target, &reason))
                    LogFormatter(LogLevel::Error).log(Log::Configuration)
                        << Q_FUNC_INFO << ": Failed to import the customisation file" << target << ":" << reason;
            }
            // The replaced files are complete either way; a flush refused here is logged by the sync itself.
            std::ignore = syncFolder(machineFolder);
        }
    }
    if (!setConfigurationGroup(destination))
        emit configurationGroupNotUpdated();
    System::syncFileSystem();
    return true;
}

bool ConfigurationManager::duplicateCurrentConfiguration(QString name, QString description)
{
    if (!m_pConfigurationGroup || !configuration()) {
        setLastError(tr("Duplication failed, no configuration selected"), OperationError, true);
        return false;
    }
    if (!isConfigurationsLimitReached())
        return false;
    bool const duplicated = configuration()->duplicate(name, description);
    if (!duplicated)
        setLastError(tr("Failed to duplicate configuration"), OperationError, true);
    return duplicated;
}

bool ConfigurationManager::duplicateCurrentConfigurationGroup(QString sFileName, QString sDescription)
{
    if (!m_pConfigurationGroup) {
        setLastError(tr("Fail to duplicate current configuration group, no "
                        "configuration group selected"),
            OperationError, true);
        return false;
    }
    if (isConfigurationGroupLimitReached())
        return false;
    if (!isPlainName(sFileName)) {
        setLastError(tr("Fail to duplicate current configuration group"), OperationError, true);
        return false;
    }
    FileSystemUtility *utility = fileSystemUtility();
    if (utility
        && !utility->isRemainingDiskSpaceEnoughForFile(
            m_pConfigurationGroup->filePath(), m_configurationGroupsFolder)) {
        setLastError(tr("Fail to duplicate current configuration group, not enough memory",
                         "Message shown when the Configuration group to be duplicated is too "
                         "big compared to free "
                         "space on memory"),
            OperationError, true);
        return false;
    }
    // The copy takes the file alone: every committed row must be in it, not in its journal.
    if (!m_pConfigurationGroup->database()->synchronize()) {
        setLastError(tr("Fail to duplicate current configuration group"), OperationError, true);
        return false;
    }
    QString const target = m_configurationGroupsFolder + sFileName
        + (dbenv::useEncryptedConfig() ? QLatin1Char('.') + ConfigurationGroup::EncryptedFileSuffix : c_plainSuffix);
    QFile current(m_pConfigurationGroup->filePath());
    if (!current.copy(target)) {
        setLastError(tr("Fail to duplicate current configuration group"), OperationError, true);
        LogFormatter(LogLevel::Warning).log(Log::Configuration)
            << "fail to duplicate current configuration group, " << current.errorString() << " : " << target;
        return false;
    }
    if (!System::syncFile(target)) {
        QFile::remove(target);
        setLastError(tr("Fail to duplicate current configuration group"), OperationError, true);
        return false;
    }
    ConfigurationGroupInfo info = ConfigurationGroupDatabase::loadInformationFromDatabase(target);
    info.label = sFileName;
    info.description = sDescription;
    if (!ConfigurationGroupDatabase::saveInformationFromDatabase(target, info)) {
        QFile::remove(target);
        setLastError(tr("Fail to change the description of new group"), OperationError, true);
        return false;
    }
    LogFormatter(LogLevel::Debug).log(Log::Configuration) << "current configuration is duplicated on " << target;
    return true;
}

bool ConfigurationManager::deleteConfiguration(int nConfigId)
{
    if (!m_pConfigurationGroup) {
        setLastError(tr("Failed to delete configuration :  Trying to set a "
                        "configuration while no configuration group "
                        "is set"),
            OperationError, true);
        return false;
    }
    if (!m_pConfigurationGroup->configurationExists(nConfigId)) {
        setLastError(tr("Failed to delete configuration : Configuration doesn't "
                        "exist in current configuration group"),
            OperationError, true);
        return false;
    }
    Configuration *configuration = m_pConfigurationGroup->configuration(nConfigId);
    if (!configuration) {
        setLastError(tr("Failed to set configuration"), OperationError, true);
        return false;
    }
    return m_pConfigurationGroup->deleteConfiguration(configuration);
}

bool ConfigurationManager::deleteConfiguration(Configuration *configuration)
{
    return m_pConfigurationGroup && m_pConfigurationGroup->deleteConfiguration(configuration);
}

bool ConfigurationManager::deleteConfigurationGroup(QString path)
{
    // Only group files and group backups are removed.
    if (!FileSystemUtility::isInFolder(path, m_configurationGroupsFolder)
        && !FileSystemUtility::isInFolder(path, Path::instance()->configurationsBackupPath())) {
        setLastError(tr("Fail to remove configuration group : ") + tr("The file is not a configuration group file"),
            OperationError, true);
        return false;
    }
    QFile file(path);
    if (!file.remove()) {
        setLastError(tr("Fail to remove configuration group : ") + file.errorString(), OperationError, true);
        return false;
    }
    return true;
}

// ---- Group backups and restores

bool ConfigurationManager::backupConfigurationGroup()
{
    if (!m_pConfigurationGroup) {
        setLastError(tr("Backup Failed : No Configuration group"), OperationError, true);
        return false;
    }
    if (!isBackupLimitReached())
        return false;
    QString const folder = Path::instance()->configurationsBackupPath();
    FileSystemUtility *utility = fileSystemUtility();
    if (utility && !utility->isRemainingDiskSpaceEnoughForFile(m_pConfigurationGroup->filePath(), folder)) {
        setLastError(tr("Backup Failed : Not enough memory",
                         "Message shown when the Configuration group is too big "
                         "compared to free space on memory"),
            OperationError, true);
        return false;
    }
    if (!m_pConfigurationGroup->backup(folder)) {
        setLastError(tr("Backup Failed"), OperationError, true);
        return false;
    }
    return true;
}

bool ConfigurationManager::isBackupLimitReached()
{
    int backups = 0;
    if (m_pConfigurationGroup) {
        QDir const folder(Path::instance()->configurationsBackupPath());
        for (QFileInfo const &file :
            folder.entryInfoList({ QStringLiteral("*") + AbstractPhysicalDatabase::BACKUP_FILE_EXT }, QDir::Files)) {
            if (m_pConfigurationGroup->isZtSignatureIdentical(file.filePath()))
                ++backups;
        }
        if (backups < maxBackup)
            return true;
    }
    setLastError(tr("Can't create backup, The limit of backup for this group is reached"), OperationError, false);
    return false;
}

QString ConfigurationManager::filePathCleanedFromBackup(QString backupFile)
{
    QString cleaned = m_configurationGroupsFolder + QLatin1Char('/') + QFileInfo(backupFile).fileName();
    cleaned = withoutDrives(cleaned);
    cleaned.remove(AbstractDatabase::backupRegExp);
    cleaned.remove(AbstractPhysicalDatabase::BACKUP_FILE_EXT);
    // The backup adds ".sqlite" also after an enciphered group's own suffix; without it the restore would
    // write a sibling of the group instead of the group.
    QString const added = QLatin1String(dbfile::DatabaseFileSuffix);
    for (QString const &suffix :
        { ConfigurationGroup::EncryptedFileSuffix, ConfigurationGroup::OldEncryptedFileSuffix }) {
        if (!suffix.isEmpty() && cleaned.endsWith(QLatin1Char('.') + suffix + added)) {
            cleaned.chop(added.size());
            break;
        }
    }
    return cleaned;
}

QString ConfigurationManager::filePathCleanedFromFactory(QString factoryFile)
{
    QString cleaned = m_configurationGroupsFolder + QFileInfo(factoryFile).fileName();
    return cleaned.remove(c_factorySuffix);
}

bool ConfigurationManager::isNamedLikeActiveConfigurationGroup(QString fileName)
{
    bool equal = false;
    if (m_pConfigurationGroup) {
        QString const candidate = QFileInfo(fileName).canonicalFilePath();
        equal = !candidate.isEmpty() && candidate == QFileInfo(m_pConfigurationGroup->filePath()).canonicalFilePath();
    }
    LogFormatter(LogLevel::Debug).log(Log::Configuration)
        << "hasConfigurationGroup():" << (m_pConfigurationGroup ? "true" : "false")
        << " m_pConfigurationGroup->filePath():"
        << (m_pConfigurationGroup ? QLatin1Char('"') + m_pConfigurationGroup->filePath() + QLatin1Char('"') : QString())
        << "bIsEqual:" << (equal ? "true" : "false");
    return equal;
}

bool ConfigurationManager::willBackupFileEraseActiveConfigurationGroup(QString backupFile)
{
    return isNamedLikeActiveConfigurationGroup(filePathCleanedFromBackup(backupFile));
}

bool ConfigurationManager::willFactorySettingsFileEraseActiveConfigurationGroup(QString factoryFile)
{
    return isNamedLikeActiveConfigurationGroup(filePathCleanedFromFactory(factoryFile));
}

bool ConfigurationManager::restoreConfigurationGroup(QString backupFile, QString restoredFilePath)
{
    // The replacement is complete before the file it replaces goes.
    QString const staged = temporarySibling(restoredFilePath);
    if (staged.isEmpty() || !copyFlushed(backupFile, staged)) {
        if (!staged.isEmpty())
            QFile::remove(staged);
        setLastError(tr("Copy failed"), OperationError, true);
        return false;
    }
    // The file replaced, with its journals, stays aside until the restored file has opened: no stale journal
    // is applied to the restored file, and a restored file that does not open gives its place back.
    QString const aside = temporarySibling(restoredFilePath);
    if (aside.isEmpty() || !moveGroupFile(restoredFilePath, aside)) {
        if (!aside.isEmpty())
            moveGroupFile(aside, restoredFilePath);
        QFile::remove(staged);
        setLastError(tr("Copy failed"), OperationError, true);
        return false;
    }
    if (!renameOver(staged, restoredFilePath)) {
        QFile::remove(staged);
        moveGroupFile(aside, restoredFilePath);
        setLastError(tr("Copy failed"), OperationError, true);
        return false;
    }
    if (!System::syncFile(restoredFilePath)) {
        removeGroupFile(restoredFilePath);
        if (!moveGroupFile(aside, restoredFilePath)) {
            LogFormatter(LogLevel::Error).log(Log::Configuration)
                << Q_FUNC_INFO << ": Failed to put the replaced configuration group back, it is kept as" << aside;
        }
        setLastError(tr("Copy failed"), OperationError, true);
        return false;
    }
    if (setConfigurationGroup(restoredFilePath)) {
        removeGroupFile(aside);
        return true;
    }
    // The error of the opening stays the last error; the current group was not touched.
    removeGroupFile(restoredFilePath);
    if (!moveGroupFile(aside, restoredFilePath)) {
        LogFormatter(LogLevel::Error).log(Log::Configuration)
            << Q_FUNC_INFO << ": Failed to put the replaced configuration group back, it is kept as" << aside;
    }
    // Best effort on a refused restore: its failure is already reported.
    std::ignore = syncFolder(QFileInfo(restoredFilePath).absolutePath());
    return false;
}

bool ConfigurationManager::restoreCurrentConfigurationGroup(QString backupFile, QString restoredFilePath)
{
    if (!m_pConfigurationGroup)
        return false;
    LogFormatter(LogLevel::Debug).log(Log::Database)
        << "backupFile:" << QLatin1Char('"') + backupFile + QLatin1Char('"')
        << " restoredFileName:" << QLatin1Char('"') + restoredFilePath + QLatin1Char('"');
    if (isConfigurationGroupLimitReached() || !QFileInfo::exists(backupFile)) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << ": No backup file. Abort.";
        return false;
    }
    if (!m_pConfigurationGroup->database()->close()) {
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << ": Failed to close database : " << m_pConfigurationGroup->fileName();
        return false;
    }
    QString const copy = restoredFilePath + QStringLiteral("_copy");
    QFile restored(restoredFilePath);
    if (!restored.exists() || !restored.rename(copy)) {
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << ": Failed to rename current database : " << restored.errorString();
        return false;
    }
    bool restoredOk = false;
    if (!QFile::copy(backupFile, restoredFilePath)) {
        QFile::rename(copy, restoredFilePath);
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << ": Failed to copy and rename backup database";
    } else {
        ConfigurationGroupDatabase database;
        if (database.open(restoredFilePath, AbstractDatabase::MustExist)) {
            database.close();
            QFile::remove(copy);
            restoredOk = true;
        } else {
            LogFormatter(LogLevel::Error).log(Log::Database)
                << Q_FUNC_INFO << ": Failed to open database : " << restoredFilePath;
            QFile::remove(restoredFilePath);
            QFile::rename(copy, restoredFilePath);
        }
    }
    // The closed database of the old group object no longer designates the file:
    // a new group replaces it.
    bool const reopened = setConfigurationGroup(restoredFilePath);
    return restoredOk && reopened;
}

bool ConfigurationManager::restoreConfigurationGroupFromBackup(QString path)
{
    if (m_pConfigurationGroup && willBackupFileEraseActiveConfigurationGroup(path)) {
        if (m_pConfigurationGroup->isZtSignatureIdentical(path))
            return restoreCurrentConfigurationGroup(path, filePathCleanedFromBackup(path));
        setLastError(tr("Restoring to configuration group with a different "
                        "ZtSignature is forbidden"),
            OperationError, true);
        return false;
    }
    return restoreConfigurationGroup(path, filePathCleanedFromBackup(path));
}

bool ConfigurationManager::restoreConfigurationGroupFromFactory(QString path)
{
    if (m_pConfigurationGroup && willFactorySettingsFileEraseActiveConfigurationGroup(path))
        return restoreCurrentConfigurationGroup(path, filePathCleanedFromFactory(path));
    return restoreConfigurationGroup(path, filePathCleanedFromFactory(path));
}

bool ConfigurationManager::restoreConfigurationGroupFromFactoryAndOpen(QString path)
{
    // The restore opens the group it wrote; opening it again would only report it as already open.
    return restoreConfigurationGroup(path, filePathCleanedFromFactory(path));
}

bool ConfigurationManager::exportConfigurationGroup(QString const &path, QString name)
{
    if (!m_pConfigurationGroup) {
        setLastError(tr("No configuration group is loaded"), OperationError, true);
        return false;
    }
    if (!isPlainName(name)) {
        setLastError(tr("Export failed : The file name is not valid"), OperationError, false);
        return false;
    }
    QString error;
    bool const exported = m_pConfigurationGroup->exportGroup(QDir(path).path() + QLatin1Char('/'), name, &error, true);
    System::syncFileSystem();
    if (!exported)
        setLastError(error, OperationError, true);
    return exported;
}
