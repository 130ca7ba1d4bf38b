// Images of a whole database, the bytes that its file would hold, taken from an open connection.
#include "database/AbstractPhysicalDatabase.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QFile>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

#include <atomic>
#include <limits>
#include <memory>

namespace {

// The driver hands out the connection of the SQLite library it was built on. Its handle is used here only
// when that library is the one this program links, told by the source identifier of the build.
bool driverRunsOnLinkedLibrary(QSqlDatabase const &connection)
{
    enum : int
    {
        Unknown,
        Linked,
        Foreign
    };
    static std::atomic<int> answer { Unknown };
    if (answer.load() == Unknown) {
        ZtSqlQuery query(connection, Q_FUNC_INFO);
        if (!query.exec(QStringLiteral("SELECT sqlite_source_id()")) || !query.first())
            return false;
        bool const same = query.value(0).toString() == QLatin1String(sqlite3_sourceid());
        if (!same)
            LogFormatter(LogLevel::Warning).log(Log::Database)
                << Q_FUNC_INFO << ": The database driver runs on another SQLite library:" << query.value(0).toString();
        answer.store(same ? Linked : Foreign);
    }
    return answer.load() == Linked;
}

sqlite3 *sqliteHandle(QSqlDatabase const &connection)
{
    if (!connection.isOpen() || !connection.driver())
        return nullptr;
    QVariant const handle = connection.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

struct SqliteFree
{
    void operator()(unsigned char *bytes) const { sqlite3_free(bytes); }
};

} // namespace

bool AbstractPhysicalDatabase::serializedImage(QSqlDatabase const &connection, QByteArray *image)
{
    sqlite3 *const handle = sqliteHandle(connection);
    if (!handle || !driverRunsOnLinkedLibrary(connection))
        return false;
    sqlite3_int64 size = 0;
    std::unique_ptr<unsigned char, SqliteFree> const bytes(sqlite3_serialize(handle, "main", &size, 0));
    // A database without a page has an empty image, for which no memory is given.
    if ((!bytes && size > 0) || size < 0 || size > std::numeric_limits<int>::max()) {
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << ": Cannot serialize the database:" << sqlite3_errmsg(handle);
        return false;
    }
    *image = bytes ? QByteArray(reinterpret_cast<char const *>(bytes.get()), int(size)) : QByteArray();
    return true;
}

bool AbstractPhysicalDatabase::copiedImage(
    QSqlDatabase &connection, QString const &scratchFile, QString const &connectionName, QByteArray *image)
{
    QFile::remove(scratchFile);
    bool copied = false;
    {
        QSqlDatabase target = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        target.setDatabaseName(scratchFile);
        copied = connection.isOpen() && target.open() && copyDatabase(connection, target);
        target.close();
    }
    QSqlDatabase::removeDatabase(connectionName);

    QFile file(scratchFile);
    bool read = copied && file.open(QIODevice::ReadOnly);
    if (read) {
        *image = file.readAll();
        read = file.error() == QFileDevice::NoError;
    }
    file.close();
    // A part of the scratch copy that stays holds the database in the clear (logged): the image is refused with it,
    // as an opening is refused beside a plain copy that stays.
    bool const removed = removePlainFile(scratchFile);
    if (!read)
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << ": Cannot copy the database into" << scratchFile;
    return read && removed;
}

bool AbstractPhysicalDatabase::copyPages(QSqlDatabase const &source, QSqlDatabase &destination, bool *usable)
{
    sqlite3 *const from = sqliteHandle(source);
    sqlite3 *const to = sqliteHandle(destination);
    bool const fits = from && to && driverRunsOnLinkedLibrary(source);
    if (usable)
        *usable = fits;
    if (!fits)
        return false;
    sqlite3_backup *const backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup) {
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << ": Cannot start the copy of" << source.databaseName() << ":" << sqlite3_errmsg(to);
        return false;
    }
    int const stepped = sqlite3_backup_step(backup, -1);
    int const finished = sqlite3_backup_finish(backup);
    if (stepped == SQLITE_DONE && finished == SQLITE_OK)
        return true;
    LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": Cannot copy" << source.databaseName() << ":"
                                                     << sqlite3_errstr(stepped == SQLITE_DONE ? finished : stepped);
    return false;
}
