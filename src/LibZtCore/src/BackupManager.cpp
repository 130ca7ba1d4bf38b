/*
 * Decides whether a complete backup may be imported or exported, and hands the actual work to a
 * worker on its own thread. The start signals are queued to the worker, and its progress and
 * completion come back queued to this object's thread, where a counter tracks the operations in
 * flight. The checks run directly in the caller: they read the package's metadata through
 * SimpleCrypt and compare its version and required space with the machine's. backupImportPossible
 * joins the import checks and turns a refusal into a message for the user. The core environment
 * may be absent, so its uses here have a fallback.
 */
#include "BackupManager.h"

#include "Log.h"
#include "LogFormatter.h"
#include "Path.h"
#include "SimpleCrypt.h"
#include "WindowsTools.h"
#include "ZtAssert.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/DatabaseSecrets.h"
#include "filesystemutility/FileSystemUtility.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace completebackup {

// Metadata is a list of key and value pairs such as "DBver=12;spaceReq=5000000". The keys and both
// separators belong to the package format: changing one makes existing packages unreadable to the
// checks below.
char const *const DatabaseVersionKey = "DBver";
char const *const SpaceRequiredKey = "spaceReq";
char const *const FormatVersionKey = "BCK_VERS";
char const *const FormatVersion = "001";
char const *const PairSeparator = ";";
char const *const KeyValueSeparator = "=";
char const *const EncryptedFileSuffix = ".encrypt";
char const *const ConfigurationsArchiveFolder = "configurationTemp/";
char const *const BackupsArchiveFolder = "configbackupTemp/";

} // namespace completebackup

namespace {

// Without a core environment the system is taken from the environment variable instead.
HardwareEnvironment::OperatingSystem operatingSystem()
{
    return gCoreEnv ? gCoreEnv->operatingSystem() : HardwareEnvironment::getOperatingSystemVariable();
}

// Empty text is what both import checks take as "no metadata".
QString backupMetadata(QString const &filePath)
{
    SimpleCrypt crypt(dbsecrets::completeBackupKey());
    return crypt.getMetadataFromFile(filePath);
}

// The number of a metadata value; a value that is not one is a soft assertion and counts as 0.
qint64 metadataNumber(QString const &text, char const *message)
{
    bool conversionOK = false;
    qint64 const value = text.toLongLong(&conversionOK, 10);
    if (!conversionOK)
        printAssertMsg("conversionOK", message, __FILE__, __LINE__);
    // For text such as "12a" the conversion fails, the assertion is reported and the caller goes
    // on with 0.
    return conversionOK ? value : 0;
}

// Null without a core environment; callers have to test it.
FileSystemUtility *fileSystemUtility() { return gCoreEnv ? gCoreEnv->fileSystemUtility() : nullptr; }

// Whether the path is on an available USB stick.
bool isOnUsbStick(QString const &filePath, QString *usbFolder)
{
    // Without the utility no stick can be recognised, so the path is handled like one on the
    // machine, and usbFolder is left untouched.
    FileSystemUtility *utility = fileSystemUtility();
    if (!utility)
        return false;
    *usbFolder = utility->usbImportExportPath();
    // The folder has been written even when this yields false, so callers use it only after a true
    // result. The path alone is not enough: the import folder can exist with no stick present.
    return FileSystemUtility::isInFolder(filePath, *usbFolder) && utility->isUsbDeviceAvailable();
}

// Without a core environment the text is dropped.
void showToast(QString const &text)
{
    if (gCoreEnv)
        gCoreEnv->displayToast(text);
}

} // namespace

QString const BackupManager::COMPLETE_BACKUP_FILE_EXT = QStringLiteral(".completeBackup");

BackupManager::BackupManager(QObject *parent)
    : QObject(parent)
{
    m_worker.setOwnerContext(this);
    // Counted first, so that every later receiver of a start or a completion sees the count that follows it.
    connect(this, &BackupManager::emitImportBackup, this, [this] { ++m_operationsInFlight; });
    connect(this, &BackupManager::emitExportBackup, this, [this] { ++m_operationsInFlight; });
    // Kept at zero or above, so a completion without a counted start cannot make the count
    // negative.
    connect(this, &BackupManager::operationCompleted, this,
        [this] { m_operationsInFlight = std::max(0, m_operationsInFlight - 1); });
    // Queued, so the emitter returns at once and the work runs in the event loop of m_thread.
    // Copies of the arguments travel with the call.
    connect(
        this, &BackupManager::emitImportBackup, &m_worker, &BackupManagerThread::importBackup, Qt::QueuedConnection);
    connect(
        this, &BackupManager::emitExportBackup, &m_worker, &BackupManagerThread::exportBackup, Qt::QueuedConnection);
    // Queued as well: receivers of these signals are reached from this object's thread and not
    // from the worker's.
    connect(&m_worker, &BackupManagerThread::progressMsg, this, &BackupManager::progressMsg, Qt::QueuedConnection);
    connect(&m_worker, &BackupManagerThread::operationCompleted, this, &BackupManager::operationCompleted,
        Qt::QueuedConnection);
    m_thread.start(QThread::InheritPriority);
    // An object can be moved only from the thread it currently belongs to, which is this one until
    // now. Any setup that needs the worker on this thread must come before this line.
    m_worker.moveToThread(&m_thread);
}

BackupManager::~BackupManager()
{
    LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO << "Waiting for backup manager thread";
    // Ends the worker's event loop, but not a slot that is already running. A plain wait could
    // then block forever on a call queued to this thread, so the loop below alternates waits of 20
    // ms with delivering the queued calls addressed to this object, and no others.
    m_thread.quit();
    // A running operation may wait for database work on this thread: serve it until the worker ends.
    while (!m_thread.wait(20))
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

// "DBver=12;;note;spaceReq=500" gives two entries: the empty part and "note" have no "=". If a key
// is repeated, the last value wins.
QMap<QString, QString> BackupManager::parseBackupMetada(QString const &metadata)
{
    QMap<QString, QString> values;
    QStringList const pairs = metadata.split(QLatin1String(completebackup::PairSeparator), Qt::KeepEmptyParts);
    for (QString const &pair : pairs) {
        // A part without "=" names no value.
        if (!pair.contains(QLatin1String(completebackup::KeyValueSeparator)))
            continue;
        // There are at least two pieces, because the part contains the separator, so reading the
        // second is valid. Anything after a second "=" is not part of the value.
        QStringList const pieces = pair.split(QLatin1String(completebackup::KeyValueSeparator), Qt::KeepEmptyParts);
        // "=5" has no key and is skipped, while "DBver=" is stored with an empty value, which the
        // callers treat like a missing key.
        if (pieces.constFirst().isEmpty())
            continue;
        values.insert(pieces.at(0), pieces.at(1));
    }
    return values;
}

// These folders are also what the export check adds up to find the space it needs.
QStringList BackupManager::getBackupDirs()
{
    return { path->configurationsPath(), path->configurationsBackupPath(), path->resFolderPath(),
        path->customizationFolderPath() };
}

// True means that the version does not prevent the import. A package without metadata or without a
// version passes here; the missing metadata is then refused by checkSpaceBeforeImporting.
bool BackupManager::checkDBversionBeforeImporting(QString filePath)
{
    QString const metadata = backupMetadata(filePath);
    if (metadata.isEmpty()) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "No metadata available";
        return true;
    }
    QString const version = parseBackupMetada(metadata).value(QLatin1String(completebackup::DatabaseVersionKey));
    if (version.isEmpty())
        return true;
    qint64 const backupVersion = metadataNumber(version, "failed to convert DBver to int");
    int const softwareVersion = gCoreEnv ? gCoreEnv->version() : 0;
    // An equal version is accepted: software 12 takes backups 11 and 12 and refuses 13.
    return backupVersion <= softwareVersion;
}

// The tests go from the file itself to the disks: minimum size, metadata, header, then free space.
// The first failure decides the result, and so which message the user gets.
BackupManager::BackupErrors BackupManager::checkSpaceBeforeImporting(QString filePath)
{
    qint64 const fileSize = QFileInfo(filePath).size();
    if (fileSize < completebackup::MinimumFileSize) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << QStringLiteral("File %1 is less than 1MB: %2 bytes").arg(filePath).arg(fileSize);
        return FileSizeError;
    }
    QString const metadata = backupMetadata(filePath);
    if (metadata.isEmpty()) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "No metadata available";
        return MetadataNotAvailble;
    }
    SimpleCrypt crypt(dbsecrets::completeBackupKey());
    qint64 const headerLength = crypt.getHeaderLength(filePath);
    // A negative length means no usable header, and a header as long as the file leaves no byte of
    // data after it.
    if (headerLength < 0 || headerLength >= fileSize) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "File without data. "
                                                         << "File Size:" << fileSize << "Header size:" << headerLength;
        return FileSizeError;
    }
    // Free space is measured on Linux alone; elsewhere a well-formed package is accepted at this
    // point.
    if (operatingSystem() != HardwareEnvironment::Linux)
        return NoError;

    QString const required = parseBackupMetada(metadata).value(QLatin1String(completebackup::SpaceRequiredKey));
    if (required.isEmpty()) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "Metadata doesn't contain file size info";
        return NoError;
    }
    qint64 const requiredSpace = metadataNumber(required, "failed to convert spaceReqStr to int");
    qint64 const freeSpace = FileSystemUtility::getRemainingDiskSpaceForPath(path->resFolderPath());
    // What the resource and customization folders hold now is added to the free space, so it
    // counts as room available to the import.
    qint64 const currentSize = FileSystemUtility::getTotalFileAndDirSize(
        { path->resFolderPath(), path->customizationFolderPath() }, { QStringLiteral("*") });

    QString usbFolder;
    if (isOnUsbStick(filePath, &usbFolder)) {
        qint64 const usbFreeSpace = FileSystemUtility::getRemainingDiskSpaceForPath(usbFolder);
        // A package on a stick needs double its required space there, but just once that amount on
        // the machine. With 300 MB required, the stick must have 600 MB free.
        if (usbFreeSpace < 2 * requiredSpace) {
            LogFormatter(LogLevel::Info).log(Log::Global)
                << Q_FUNC_INFO << "Not enough free space on USB" << requiredSpace << usbFreeSpace;
            return NotEnoughSpaceOnUSB;
        }
        // With 200 MB free and 150 MB in the current folders, 300 MB fits into 350 MB and the
        // import from the stick goes ahead.
        if (requiredSpace > freeSpace + currentSize) {
            LogFormatter(LogLevel::Info).log(Log::Global)
                << Q_FUNC_INFO << "Not enough free space on rootfs (minimum requested)" << requiredSpace << freeSpace
                << currentSize;
            return NotEnoughSpaceOnMachine;
        }
        return NoError;
    }
    // Away from a stick the machine has to provide the double amount itself: in the same example
    // 600 MB exceeds 350 MB, and the import is refused.
    if (2 * requiredSpace > freeSpace + currentSize) {
        LogFormatter(LogLevel::Info).log(Log::Global)
            << Q_FUNC_INFO << "Not enough free space on rootfs" << requiredSpace << freeSpace << currentSize;
        return NotEnoughSpaceOnMachine;
    }
    return NoError;
}

bool BackupManager::checkSpaceBeforeExporting(QString destinationPath)
{
    QDir const destination(destinationPath);
    if (!destination.exists())
        printAssertMsg("destination.exists()", "destination path doesn't esist", __FILE__, __LINE__);
    qint64 const neededSpace = FileSystemUtility::getTotalFileAndDirSize(getBackupDirs(), { QStringLiteral("*") });

    QString usbFolder;
    if (isOnUsbStick(destinationPath, &usbFolder)) {
        // Twice the size of the folders is required: 400 MB of content needs 800 MB, and exactly
        // 800 MB is enough. For a stick, the machine's own disk is not examined.
        if (FileSystemUtility::getRemainingDiskSpaceForPath(usbFolder) < 2 * neededSpace) {
            LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO << "Not enough free space on USB";
            return false;
        }
        return true;
    }
    if (operatingSystem() == HardwareEnvironment::Linux
        && FileSystemUtility::getRemainingDiskSpaceForPath(path->rootFolderPath()) < 2 * neededSpace) {
        LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO << "Not enough free space on rootfs";
        return false;
    }
    return true;
}

QString BackupManager::getAllInfo(QString filePath)
{
    if (!QFileInfo::exists(filePath))
        return QStringLiteral("File path not valid: ") + filePath;
    SimpleCrypt crypt(dbsecrets::completeBackupKey());
    QString const metadata = crypt.getMetadataFromFile(filePath);
    int const headerLength = crypt.getHeaderLength(filePath);
    // The command skips the header and unpacks the rest as a tar stream. tail counts bytes from 1,
    // so a header of 100 bytes gives "+101".
    QString const info = QStringLiteral("metadata: %1\n").arg(metadata)
        + QStringLiteral("header size (bytes): %1\n").arg(headerLength)
        + QStringLiteral("command to uncompress data: %1\n")
              .arg(QStringLiteral("tail -c +%1 '%2' | tar xvf - -C .").arg(headerLength + 1).arg(filePath));
    LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO << info;
    return info;
}

bool BackupManager::existsExportTools()
{
    // Only Windows depends on the external 7z program, so other systems need no probe.
    if (operatingSystem() != HardwareEnvironment::Windows)
        return true;
    // Asking for the help text shows that the program can be started, without touching any
    // archive.
    QString const command = QStringLiteral("7z.exe --help");
    if (!WindowsTools::runCommand(command)) {
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "7z.exe failed" << command;
        return false;
    }
    return true;
}

// Counts the connections to the signal, so a caller can tell whether a request would reach anyone.
// The signature is matched as text at run time: if the signal is renamed or its parameter changes,
// this line must follow, or the count stays 0.
bool BackupManager::isImportRequestHeard() const { return receivers(SIGNAL(importRequested(QString))) > 0; }

bool BackupManager::backupImportPossible(QString file)
{
    // Checked first, so a backup that is too new asks for an update even if space is short as
    // well.
    if (!checkDBversionBeforeImporting(file)) {
        //: From 'Export/Import current environment'
        showToast(tr("Update the system before importing"));
        return false;
    }
    // NoError is the one result that allows the import; the others show their message and fall
    // through to the final false. The comments starting with a colon are read by Qt's translation
    // tools and must stay directly above their tr() call.
    switch (checkSpaceBeforeImporting(file)) {
    case NoError:
        return true;
    case NotEnoughSpaceOnUSB:
        //: From 'Export/Import current environment'
        showToast(tr("Not enough space on USB"));
        break;
    case NotEnoughSpaceOnMachine:
        //: From 'Export/Import current environment'
        showToast(tr("Not enough space on machine's memory"));
        break;
    case MetadataNotAvailble:
        //: From 'Export/Import current environment' during importing. It means that is not possible to retreive
        //: data info from packet selected for importing
        showToast(tr("Impossible get size of importing data"));
        break;
    case FileSizeError:
        //: From 'Export/Import current environment' during importing. It means that imported file doesn't contain
        //: enough data to be imported
        showToast(tr("File too small"));
        break;
    default:
        //: From 'Export/Import current environment'
        showToast(tr("Unkwnown error"));
        break;
    }
    return false;
}
