// Whole-file operations of AbstractPhysicalDatabase: copy, enciphered export, backup and removal.
#include "database/AbstractPhysicalDatabase.h"

#include "configuration/DatabaseFileNames.h"

#include "Log.h"
#include "LogFormatter.h"
#include "SimpleCrypt.h"
#include "System.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace {

// dest.sqlite -> dest1.sqlite, dest2.sqlite, ...: the first name that does not exist.
QString numberedName(QString const &destination)
{
    // The name is split at its first dot: baseName() stops there and completeSuffix() keeps all
    // that follows. For "base.old.sqlite" the stem ends in "base" and the suffix is "old.sqlite",
    // so the first candidate is "base1.old.sqlite".
    QFileInfo const info(destination);
    QString const stem = info.absolutePath() + QDir::separator() + info.baseName();
    QString const suffix = info.completeSuffix();
    // The loop has no upper limit and ends at the first free number. The name is only looked up,
    // not reserved.
    for (int counter = 1;; ++counter) {
        QString const candidate = stem + QString::number(counter) + QLatin1Char('.') + suffix;
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

} // namespace

// Returns the path really written, which may differ from destination by an added suffix or a
// number, or a null string on failure. The rule matters only when the destination already exists.
QString AbstractPhysicalDatabase::copy(QString const &source, QString const &destination, FileCopyRule rule)
{
    QString from = source;
    // The suffix is added to the source only when no file bears the name as given, so an existing
    // file without a suffix is copied as it is. The destination below gets the suffix whenever it
    // has none.
    if (!QFileInfo::exists(from) && QFileInfo(from).suffix().isEmpty())
        from += QLatin1String(dbfile::DatabaseFileSuffix);
    QString to = destination;
    if (QFileInfo(to).suffix().isEmpty())
        to += QLatin1String(dbfile::DatabaseFileSuffix);

    bool replace = false;
    if (QFileInfo::exists(to)) {
        switch (rule) {
        // The numbered name is a new file, so replace stays false and the plain copy branch
        // further down handles it.
        case RenameWithNumber:
            to = numberedName(to);
            break;
        case Overwrite:
            replace = true;
            break;
        // A rule value not listed here is treated like DontOverwrite, so nothing is replaced
        // unless Overwrite is asked for.
        case DontOverwrite:
        default:
            LogFormatter(LogLevel::Warning).log(Log::Database)
                << Q_FUNC_INFO << ": Destination file already exists. Aborting";
            return QString();
        }
    }

    if (!QFileInfo::exists(from)) {
        if (from != source)
            LogFormatter(LogLevel::Warning).log(Log::Database)
                << Q_FUNC_INFO << ": Files" << source << "and" << from << "does not exists";
        else
            LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << ": File" << from << "does not exists";
        return QString();
    }

    // An existing destination is replaced in one rename, so that a failed copy leaves it whole; it is replaced only by
    // a complete, synced copy. A new destination that cannot be synced is not left behind.
    bool copied = false;
    if (replace) {
        QString const staging = to + QStringLiteral(".copying");
        // QFile::copy refuses an existing target, so a staging file left by an interrupted run
        // would make every later overwrite fail.
        QFile::remove(staging);
        // The order matters: the rename runs only once the copy is complete and synced. Staging
        // lies in the destination's folder, which keeps the rename within one file system.
        // std::rename is used because QFile::rename does not replace an existing file.
        copied = QFile::copy(from, staging) && System::syncFile(staging)
            && std::rename(QFile::encodeName(staging).constData(), QFile::encodeName(to).constData()) == 0;
        if (!copied)
            QFile::remove(staging);
    } else {
        // QFile::copy does not overwrite, so a file that appeared at this path since the check
        // above makes the copy fail instead of being lost.
        copied = QFile::copy(from, to);
        if (copied && !System::syncFile(to)) {
            QFile::remove(to);
            copied = false;
        }
    }

    if (!copied) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << ": Failed to copy" << from << "to" << to;
        return QString();
    }
    return to;
}

// The whole file is held in memory twice, plain and enciphered. errorText may be null and is set
// only on failure; on success it keeps its former content.
bool AbstractPhysicalDatabase::writeEnciphered(
    QString const &plainSource, QString const &destination, unsigned long long key, QString *errorText)
{
    QFile source(plainSource);
    if (!source.open(QIODevice::ReadOnly)) {
        if (errorText)
            *errorText = tr("Export failed ! Failed to open db source database, or to write to destination file");
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << ": Cannot read" << plainSource << source.errorString();
        return false;
    }
    QByteArray const plain = source.readAll();
    source.close();

    SimpleCrypt crypt(key);
    QByteArray const enciphered = crypt.encryptToByteArray(plain);
    // Empty output means failure only when there was something to encipher; an empty source goes
    // on and is written.
    if (enciphered.isEmpty() && !plain.isEmpty()) {
        if (errorText)
            *errorText = tr("Export failed!");
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": Failed to encipher" << plainSource;
        return false;
    }
    return writeCipherText(enciphered, destination, plainSource, errorText);
}

// QSaveFile collects the bytes in a temporary file, so each return before the commit leaves the
// destination with its former content.
bool AbstractPhysicalDatabase::writeCipherText(
    QByteArray const &enciphered, QString const &destination, QString const &source, QString *errorText)
{
    QSaveFile target(destination);
    if (!target.open(QIODevice::WriteOnly)) {
        if (errorText)
            *errorText = tr("Export failed ! Failed to open db source database, or to write to destination file");
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << ": Cannot write" << destination << target.errorString();
        return false;
    }
    // write() answers -1 on an error and may accept fewer bytes than given; comparing with the
    // full size catches both. The flush brings out errors of data still buffered before the commit
    // is tried.
    if (target.write(enciphered) != enciphered.size() || !target.flush()) {
        if (errorText)
            *errorText = tr("Export failed!") + QLatin1Char(' ') + target.errorString();
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << ": Copy failed trying to copy" << source << "to" << destination;
        target.cancelWriting();
        return false;
    }
    // The commit syncs the temporary file and renames it over the destination.
    if (!target.commit()) {
        if (errorText)
            *errorText = tr("Export failed!") + QLatin1Char(' ') + target.errorString();
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << ": Copy failed trying to copy" << source << "to" << destination;
        return false;
    }
    // Runs after the rename, because a sync made before it could not cover the changed folder
    // entry.
    System::syncFileSystem();
    return true;
}

bool AbstractPhysicalDatabase::decipherFile(QString const &source, QString const &destination, unsigned long long key)
{
    SimpleCrypt crypt(key);
    if (crypt.decryptFileSmart(source, destination))
        return true;
    LogFormatter(LogLevel::Error).log(Log::Database)
        << Q_FUNC_INFO << ": Cannot decipher" << source << "error" << int(crypt.lastError());
    return false;
}

// The checkpoint acts on this object's own connection, whatever source names, so another
// database's file must already be complete on disk.
bool AbstractPhysicalDatabase::exportDB(
    QString const &source, QDir const &folder, QString const &fileName, unsigned long long key, QString *errorText)
{
    QString error;
    // The lambda lets each check leave early with its message in error, while errorText is filled
    // in one place after it.
    bool const result = [&] {
        if (!folder.exists()) {
            LogFormatter(LogLevel::Error).log(Log::Database)
                << Q_FUNC_INFO << ": export folder" << folder.absolutePath() << " does not exists";
            error = tr("Export failed! ") + folder.absolutePath() + tr(" does not exists");
            return false;
        }
        QString const destination = folder.absolutePath() + QLatin1Char('/') + fileName;
        LogFormatter(LogLevel::Debug).log(Log::Database)
            << Q_FUNC_INFO << ": exporting" << source << "to" << destination;
        // writeEnciphered would replace an existing file, so this check is what keeps an earlier
        // export.
        if (QFileInfo::exists(destination)) {
            error = tr("Export failed! There is already a file with the same name");
            return false;
        }
        if (!QFileInfo(source).isReadable()) {
            error = tr("Export failed ! Failed to open db source database, or to write to destination file");
            return false;
        }
        // Without the checkpoint the file may lack committed changes that the log still holds.
        if (dbConst().isOpen() && !synchronize()) {
            LogFormatter(LogLevel::Error).log(Log::Database)
                << Q_FUNC_INFO << ": Cannot checkpoint the database before exporting" << source;
            error = tr("Export failed ! Failed to open db source database, or to write to destination file");
            return false;
        }
        return writeEnciphered(source, destination, key, &error);
    }();
    // Unlike writeEnciphered, a success clears errorText, so a caller can reuse the same string
    // for several exports.
    if (errorText)
        *errorText = result ? QString() : error;
    return result;
}

bool AbstractPhysicalDatabase::exportDB(
    QDir const &folder, QString const &fileName, unsigned long long key, QString *errorText)
{
    return exportDB(fileInfoConst().absoluteFilePath(), folder, fileName, key, errorText);
}

// The export bears the database's name up to its first dot, without a suffix: "base.sqlite" is
// exported as "base". A second export into the same folder is refused while that file is there.
// The call goes to the virtual overload, so a subclass's override serves this one too.
bool AbstractPhysicalDatabase::exportDB(QDir const &folder, unsigned long long key, QString *errorText)
{
    return exportDB(folder, m_fileInfo.baseName(), key, errorText);
}

// The file is copied byte for byte, so the backup has the same form as the file on disk,
// enciphered or plain.
bool AbstractPhysicalDatabase::backupDB(QString folder)
{
    if (!m_fileInfo.exists()) {
        LogFormatter(LogLevel::Warning).log(Log::Database)
            << Q_FUNC_INFO << ": Database file not set, or file doesn't exists";
        return false;
    }
    // Without the checkpoint the file may lack committed changes that the log still holds.
    if (dbConst().isOpen() && !synchronize()) {
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << ": Cannot checkpoint the database before its backup" << m_fileInfo.absoluteFilePath();
        return false;
    }

    // fileName() returns a new string, so remove() leaves m_fileInfo unchanged; it takes out each
    // occurrence of the suffix, not just the last. The time stamp goes down to the second, and a
    // second backup within that second fails because QFile::copy does not overwrite.
    QString const name = m_fileInfo.fileName().remove(QLatin1String(dbfile::DatabaseFileSuffix));
    QString const backup = folder + QLatin1Char('/') + name + QStringLiteral("_backup_")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_hh_mm_ss"))
        + QLatin1String(dbfile::DatabaseFileSuffix) + BACKUP_FILE_EXT;
    QString const source = m_fileInfo.absoluteFilePath();
    QFile file(source);
    if (!file.copy(backup)) {
        LogFormatter(LogLevel::Warning).log(Log::Database)
            << "AbstractDatabase::backupDB"
            << "failed to copy" << source << "to" << backup << "\n        Error : " << file.errorString();
        return false;
    }
    if (!System::syncFile(backup)) {
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": Cannot sync the backup" << backup;
        // A copy that may not have reached the disk is removed, so that it is not later taken for
        // a usable backup.
        QFile::remove(backup);
        return false;
    }
    return true;
}

bool AbstractPhysicalDatabase::deleteDB()
{
    // Closing comes first so that the connection no longer uses the file when it is removed. The
    // database stays closed even when the removal fails.
    close();
    QString const file = m_fileInfo.absoluteFilePath();
    // A file that is already gone counts as a failure, not as a completed removal.
    if (!QFileInfo::exists(file)) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << ": File" << file << " does not exists";
        return false;
    }
    bool const removed = QFile::remove(file);
    if (!removed)
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": Failed to remove" << file;
    return removed;
}
