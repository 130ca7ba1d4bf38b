#include "database/AbstractPhysicalDatabase.h"

#include "configuration/DatabaseFileNames.h"
#include "database/AbstractDatabasePlugin.h"
#include "database/Transaction.h"

#include "Log.h"
#include "LogFormatter.h"
#include "SimpleCrypt.h"
#include "System.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <tuple>
#include <utility>

#include <signal.h>

QString const AbstractPhysicalDatabase::BACKUP_FILE_EXT = QStringLiteral(".backup");

namespace {

QString const VersionName = QStringLiteral("Version");
QString const ColumnName = QStringLiteral("Name");
QString const ColumnValue = QStringLiteral("Value");

void setError(AbstractPhysicalDatabase::OpenDatabaseError *error, AbstractPhysicalDatabase::OpenDatabaseError value)
{
    if (error)
        *error = value;
}

QString const PrivateFolderPrefix = QStringLiteral("zt-db-");

// Private folders of processes that no longer run (killed before closing their databases) may still hold
// deciphered copies: remove them. A folder is named after the process that made it.
void removeStalePrivateFolders()
{
    QDir const temp(QDir::tempPath());
    QStringList const folders = temp.entryList(
        { PrivateFolderPrefix + QLatin1Char('*') }, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (QString const &name : folders) {
        bool ok = false;
        qint64 const pid = name.mid(PrivateFolderPrefix.size()).section(QLatin1Char('-'), 0, 0).toLongLong(&ok);
        if (!ok || pid <= 0 || pid == QCoreApplication::applicationPid())
            continue;
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
            continue;
        if (QDir(temp.filePath(name)).removeRecursively())
            LogFormatter(LogLevel::Warning).log(Log::Database)
                << Q_FUNC_INFO << ": Removed the private database folder of an ended process:" << name;
    }
}

std::function<void(QString const &)> &beforeWorkingCopyRename()
{
    static std::function<void(QString const &)> hook;
    return hook;
}

// The working copy of an upgrade: hidden, beside the file, so that the rename stays on one file system.
QString workingCopyPath(QString const &file)
{
    QFileInfo const info(file);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".upgrade");
}

// A copy of the file with its permissions, written without the sync of QFile::copy: the working copy is synced once,
// before its rename, and only when its upgrade succeeded.
[[nodiscard]] bool copyWithoutSync(QString const &source, QString const &destination)
{
    QFile in(source);
    QFile out(destination);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (qint64 read = in.read(buffer.data(), buffer.size()); read != 0; read = in.read(buffer.data(), buffer.size())) {
        if (read < 0 || out.write(buffer.constData(), read) != read)
            return false;
    }
    out.close();
    return out.error() == QFileDevice::NoError && out.setPermissions(in.permissions());
}

void removeWithJournals(QString const &file)
{
    for (char const *suffix : { "", "-journal", "-wal", "-shm" })
        QFile::remove(file + QLatin1String(suffix));
}

// The version stored in the file of an open connection, read before any setting of the connection; false when the
// file cannot be read as a database (the opening then meets and reports the fault itself).
bool readStoredVersion(QSqlDatabase const &connection, int *version)
{
    QSqlQuery query(connection);
    bool const read = query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    if (read)
        *version = AbstractDatabase::version(query);
    query.finish();
    return read;
}

} // namespace

AbstractPhysicalDatabase::AbstractPhysicalDatabase(QObject *parent)
    : AbstractDatabase(parent)
{
}

AbstractPhysicalDatabase::~AbstractPhysicalDatabase() { close(); }

QSqlDatabase &AbstractPhysicalDatabase::db() { return m_db; }

QSqlDatabase const &AbstractPhysicalDatabase::dbConst() const { return m_db; }

QFileInfo const &AbstractPhysicalDatabase::fileInfoConst() const { return m_fileInfo; }

int AbstractPhysicalDatabase::latestVersion() const { return 0; }

bool AbstractPhysicalDatabase::queryExecuted() { return true; }

bool AbstractPhysicalDatabase::upgradesOnWorkingCopy() const { return false; }

void AbstractPhysicalDatabase::setBeforeWorkingCopyRename(std::function<void(QString const &)> const &hook)
{
    beforeWorkingCopyRename() = hook;
}

QString AbstractPhysicalDatabase::adjustFilePath(QString const &path)
{
    QFileInfo const info(path);
    if (info.exists())
        return path;
    if (info.suffix() != QLatin1String(dbfile::DatabaseFileSuffix).mid(1))
        return path + QLatin1String(dbfile::DatabaseFileSuffix);
    return path;
}

bool AbstractPhysicalDatabase::setFilePath(QString const &path)
{
    QString const adjusted = adjustFilePath(path);
    if (isFileTheSame(adjusted))
        return true;
    if (m_db.isOpen()) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << ": Database opened, cannot set file path";
        return false;
    }
    m_fileInfo = QFileInfo(adjusted);
    return true;
}

bool AbstractPhysicalDatabase::open(
    QString const &path, AbstractDatabase::FileCreationRule rule, OpenDatabaseError *error, bool *tablesCreated)
{
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO << ":" << path;
    setError(error, NoError);
    if (tablesCreated)
        *tablesCreated = false;

    if (path.isEmpty()) {
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": Path is empty.";
        setError(error, EmptyPathError);
        return false;
    }

    QString const adjusted = adjustFilePath(path);
    if (m_db.isOpen() && isFileTheSame(adjusted)) {
        LogFormatter(LogLevel::Warning).log(Log::Database)
            << Q_FUNC_INFO << ":" << adjusted << ": Database already opened.";
        return true;
    }
    if (m_db.isOpen()) {
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": Another database is opened. Aborting.";
        setError(error, OpenError);
        return false;
    }

    QFileInfo const file(adjusted);
    if (!file.exists() && rule == MustExist) {
        if (adjusted != path)
            LogFormatter(LogLevel::Error).log(Log::Database)
                << Q_FUNC_INFO << ": Files" << path << "or" << adjusted << "not found.";
        else
            LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": File" << adjusted << "not found.";
        setError(error, OpenError);
        return false;
    }

    QString const absolute = file.absoluteFilePath();
    // Another object may hold a connection to the same file (it bears the file's name): its connection must stay
    // untouched, and the file is then updated in place, as a renamed file would leave that connection on the old one.
    bool const heldElsewhere = QSqlDatabase::contains(absolute);
    QString connectionName = absolute;
    for (int i = 2; QSqlDatabase::contains(connectionName); ++i)
        connectionName = absolute + QLatin1Char('#') + QString::number(i);
    QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    connection.setDatabaseName(absolute);

    auto const fail = [this, &connection, &connectionName]() {
        m_fileInfo = QFileInfo();
        LogFormatter(LogLevel::Error).log(Log::Database).noquote() << "Failed to open database !";
        connection.close();
        connection = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        emit openFailed();
    };
    WorkingCopy const workingCopy = file.exists() && upgradesOnWorkingCopy() && !heldElsewhere
        ? upgradeOnWorkingCopy(connection, error)
        : WorkingCopy::NotNeeded;
    if (workingCopy == WorkingCopy::Failed) {
        fail();
        return false;
    }

    bool const create = !file.exists();
    if (create && !file.absoluteDir().exists()) {
        LogFormatter(LogLevel::Info).log(Log::Database)
            << ": Creating path to database" << file.absoluteDir().absolutePath();
        QDir().mkpath(file.absoluteDir().absolutePath());
    }

    m_fileInfo = file;
    m_updatedOnWorkingCopy = workingCopy == WorkingCopy::Upgraded;
    bool const opened = open(connection, create, error, tablesCreated);
    if (!opened)
        fail();
    return opened;
}

bool AbstractPhysicalDatabase::open(
    AbstractDatabase::FileCreationRule rule, OpenDatabaseError *error, bool *tablesCreated)
{
    return AbstractPhysicalDatabase::open(m_fileInfo.absoluteFilePath(), rule, error, tablesCreated);
}

bool AbstractPhysicalDatabase::open(
    QSqlDatabase &connection, bool createTablesFlag, OpenDatabaseError *error, bool *tablesCreated)
{
    // A file just replaced by its upgraded copy had this opening's update pass on the copy: a second one would find
    // nothing to do and only write the same version again. The mark holds for this opening alone.
    bool const updated = std::exchange(m_updatedOnWorkingCopy, false);
    if (!connection.isOpen() && !connection.open()) {
        setError(error, OpenError);
        return false;
    }

    // A connection without its settings (foreign keys, journal) or a plug-in's set-up would run the database
    // otherwise than it is written for: the opening is refused.
    if (!initialize(connection)) {
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << ": Failed to set up the connection to" << connection.databaseName();
        connection.close();
        setError(error, OpenError);
        return false;
    }

    if (createTablesFlag) {
        bool const created = createTables(connection);
        if (tablesCreated)
            *tablesCreated = created;
        if (!created) {
            setError(error, CreationError);
            return false;
        }
    }

    // A newer file is taken down and brought up again in one transaction: when the update fails, its rollback
    // takes the downgrade back too and the file stays as it was. A schema that cannot be taken back to this
    // software's version is left as it is: no update runs over it and no older version number is written into it.
    bool downgradeFailed = false;
    if (!updated && !updateTables(connection, true, &downgradeFailed)) {
        setError(error, downgradeFailed ? DowngradeError : UpdateError);
        return false;
    }

    if (m_db.isOpen())
        close();
    m_db = connection;
    emit databaseOpened();
    emit isOpenChanged();

    // The commit of an empty transaction lets an enciphered database write its content back. When its file cannot
    // take what the opening made of it (its update), the opening is refused rather than run ahead of the file.
    Transaction transaction(this);
    if (!transaction.commit()) {
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << ": Failed to store the opened database in" << m_fileInfo.absoluteFilePath();
        // Given back: the caller closes the connection and drops it, as after any failed opening.
        m_db = QSqlDatabase();
        emit databaseClosed();
        emit isOpenChanged();
        setError(error, OpenError);
        return false;
    }
    return true;
}

AbstractPhysicalDatabase::WorkingCopy AbstractPhysicalDatabase::upgradeOnWorkingCopy(
    QSqlDatabase &opening, OpenDatabaseError *error)
{
    // The version is read on the opening's own connection, which goes on with the opening of a file that needs no
    // upgrade: every connection reads the whole schema again.
    QString const file = opening.databaseName();
    int stored = -1;
    if (!opening.open() || !readStoredVersion(opening, &stored) || stored >= latestVersion())
        return WorkingCopy::NotNeeded;
    // The copy is taken from the file alone: the close folds a write-ahead log left by a writer that ended without
    // closing into the file, and the opening opens the connection again on the file the upgrade leaves.
    opening.close();
    // A log that a close could not fold into the file holds part of its content: the copy would lack it.
    if (QFileInfo(file + QStringLiteral("-wal")).size() > 0)
        return WorkingCopy::NotNeeded;

    QString const working = workingCopyPath(file);
    // A copy left by a process that ended during an upgrade.
    removeWithJournals(working);
    if (!copyWithoutSync(file, working)) {
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << ": Cannot copy" << file << "to" << working << "for its upgrade";
        removeWithJournals(working);
        setError(error, UpdateError);
        return WorkingCopy::Failed;
    }

    QString const name = working + QStringLiteral("$upgrade");
    bool upgraded = false;
    bool downgradeFailed = false;
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        connection.setDatabaseName(working);
        if (connection.open()) {
            // Of the connection settings, the copy takes the one that changes what the statements write (the stored
            // schema texts depend on it), not the write-ahead log and the syncs: it is thrown away when anything
            // fails. A pragma refused leaves the copy in SQLite's safer default.
            {
                QSqlQuery pragmas(connection);
                if (qgetenv("LEGACY_ALTER_TABLE") == "1")
                    pragmas.exec(QStringLiteral("PRAGMA legacy_alter_table=ON"));
                pragmas.exec(QStringLiteral("PRAGMA synchronous=OFF"));
                pragmas.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
            }
            upgraded = updateTables(connection, true, &downgradeFailed);
            // The opening goes on in write-ahead-log mode: switched here, without syncs, the file needs no switch
            // there (a switch syncs the file and its journal). Nothing is written after it: the log the close
            // removes holds nothing. A refused switch is the opening's to make.
            if (upgraded)
                QSqlQuery(connection).exec(QStringLiteral("PRAGMA journal_mode=WAL"));
            connection.close();
        } else {
            LogFormatter(LogLevel::Error).log(Log::Database)
                << Q_FUNC_INFO << ": Cannot open the working copy" << working << connection.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (!upgraded) {
        removeWithJournals(working);
        setError(error, downgradeFailed ? DowngradeError : UpdateError);
        return WorkingCopy::Failed;
    }

    // The file is replaced only by a complete, synced copy.
    if (!System::syncFile(working)) {
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << ": Cannot sync the upgraded copy" << working << "of" << file;
        removeWithJournals(working);
        setError(error, UpdateError);
        return WorkingCopy::Failed;
    }
    if (beforeWorkingCopyRename())
        beforeWorkingCopyRename()(working);
    if (std::rename(QFile::encodeName(working).constData(), QFile::encodeName(file).constData()) != 0) {
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << ": Cannot replace" << file << "by its upgraded copy:" << std::strerror(errno);
        removeWithJournals(working);
        setError(error, UpdateError);
        return WorkingCopy::Failed;
    }
    System::syncFileSystem();
    return WorkingCopy::Upgraded;
}

bool AbstractPhysicalDatabase::initialize(QSqlDatabase &connection)
{
    ZtSqlQuery query(connection, "Database initialization query");
    if (!onInitialize(query))
        return false;
    Plugins const plugins = m_plugins;
    for (AbstractDatabasePlugin *plugin : plugins) {
        query.clear();
        if (!plugin->onInitialize(query))
            return false;
    }
    return true;
}

bool AbstractPhysicalDatabase::createTables(QSqlDatabase &connection)
{
    if (!connection.isOpen()) {
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": Database not opened";
        return false;
    }
    if (!connection.transaction()) {
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": Unable to begin a new transaction";
        return false;
    }

    bool ok = false;
    {
        ZtSqlQuery query(connection, QString());
        if (createInfosTable(query)) {
            ok = true;
            query.clear();
            ok = onCreateTables(query) && ok;
            Plugins const plugins = m_plugins;
            for (AbstractDatabasePlugin *plugin : plugins) {
                query.clear();
                ok = plugin->onCreateTables(query) && ok;
            }
            query.clear();
            ok = onUpdateTables(query, 11499) && ok;
            for (AbstractDatabasePlugin *plugin : plugins) {
                query.clear();
                ok = plugin->onUpdateTables(query, 11499) && ok;
            }
            if (ok) {
                query.clear();
                ok = setVersion(latestVersion(), -1, query);
            }
        }
    }

    if (ok) {
        if (connection.commit())
            return true;
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << ": Failed to commit the new tables:" << connection.lastError().text();
    }
    LogFormatter(LogLevel::Error).log(Log::Database).noquote() << "Tables creation failed !";
    connection.rollback();
    return false;
}

bool AbstractPhysicalDatabase::createTables() { return createTables(db()); }

bool AbstractPhysicalDatabase::updateTables(QSqlDatabase &connection) { return updateTables(connection, false, nullptr); }

bool AbstractPhysicalDatabase::updateTables(QSqlDatabase &connection, bool downgradeFirst, bool *downgradeFailed)
{
    if (!connection.isOpen()) {
        LogFormatter(LogLevel::Error).log(Log::Database)
            << "bool AbstractPhysicalDatabase::updateTables(QSqlDatabase&)" << ": Database not opened";
        return false;
    }

    ZtSqlQuery query(connection, "bool AbstractPhysicalDatabase::updateTables(QSqlDatabase&)");
    int const storedVersion = version(query);
    int const target = latestVersion();
    bool const downgrade = downgradeFirst && storedVersion > target;
    query.clear();
    if (!setForeignKeysEnabled(false, query)) {
        if (downgradeFailed)
            *downgradeFailed = downgrade;
        return false;
    }

    if (!connection.transaction()) {
        LogFormatter(LogLevel::Error).log(Log::Database).noquote() << "Failed to open transaction on database";
        setForeignKeysEnabled(true, query);
        if (downgradeFailed)
            *downgradeFailed = downgrade;
        return false;
    }

    if (downgrade && !downgradeSteps(query, storedVersion)) {
        query.clear();
        connection.rollback();
        LogFormatter(LogLevel::Error).log(Log::Database).noquote() << "Failed to downgrade tables";
        setForeignKeysEnabled(true, query);
        if (downgradeFailed)
            *downgradeFailed = true;
        return false;
    }

    int const from = downgrade ? target : storedVersion;
    if (updateSteps(connection, query, from)) {
        query.clear();
        if (!connection.commit()) {
            LogFormatter(LogLevel::Error).log(Log::Database).noquote()
                << "Failed to commit database, current db status can be bad";
            connection.rollback();
            setForeignKeysEnabled(true, query);
            return false;
        }
        if (downgrade)
            LogFormatter(LogLevel::Info).log(Log::Database).noquote()
                << "Database successfully downgrade from" << storedVersion << "to" << target << " ("
                << connection.databaseName() << ")";
        LogFormatter(LogLevel::Info).log(Log::Database).noquote()
            << "Database successfully updated from" << from << "to" << target << " (" << connection.databaseName()
            << ")";
        return setForeignKeysEnabled(true, query);
    }

    query.clear();
    // With a downgrade first, it goes back with the update.
    if (connection.rollback())
        LogFormatter(LogLevel::Error).log(Log::Database).noquote() << "Failed to update database, rollback successful";
    else
        LogFormatter(LogLevel::Error).log(Log::Database).noquote()
            << "Failed to rollback database, current db status can be bad";
    setForeignKeysEnabled(true, query);
    return false;
}

bool AbstractPhysicalDatabase::updateTables() { return updateTables(db()); }

bool AbstractPhysicalDatabase::updateSteps(QSqlDatabase &connection, ZtSqlQuery &query, int storedVersion)
{
    bool ok = true;
    // Files of 1.13.18 and older have no journal yet; one that has it already keeps it.
    if (storedVersion <= 11318 && !connection.tables().contains(TableModifications)) {
        query.clear();
        ok = createTable(query, TableModifications,
                 { QStringLiteral("%1 varchar(10)").arg(ColumnPrecedentVersion),
                     QStringLiteral("%1 varchar(10)").arg(ColumnNewVersion),
                     QStringLiteral("%1 varchar(255)").arg(ColumnModification) },
                 false, 0)
            && ok;
    }
    query.clear();
    ok = onUpdateTables(query, storedVersion) && ok;
    Plugins const plugins = m_plugins;
    for (AbstractDatabasePlugin *plugin : plugins) {
        query.clear();
        ok = plugin->onUpdateTables(query, storedVersion) && ok;
    }
    query.clear();
    // Written whatever the steps returned.
    bool const versionWritten = setVersion(latestVersion(), storedVersion, query);
    return ok && versionWritten;
}

bool AbstractPhysicalDatabase::downgradeTables(QSqlDatabase &connection)
{
    if (!connection.isOpen()) {
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": Database not opened";
        return false;
    }

    ZtSqlQuery query(connection, Q_FUNC_INFO);
    int const storedVersion = version(query);
    int const target = latestVersion();
    if (storedVersion <= target)
        return true;

    query.clear();
    if (!setForeignKeysEnabled(false, query))
        return false;

    bool ok = connection.transaction();
    if (ok)
        ok = downgradeSteps(query, storedVersion) && connection.commit();

    query.clear();
    if (ok) {
        LogFormatter(LogLevel::Info).log(Log::Database).noquote()
            << "Database successfully downgrade from" << storedVersion << "to" << target << " ("
            << connection.databaseName() << ")";
        return setForeignKeysEnabled(true, query);
    }
    connection.rollback();
    LogFormatter(LogLevel::Error).log(Log::Database).noquote() << "Failed to downgrade tables";
    setForeignKeysEnabled(true, query);
    return false;
}

bool AbstractPhysicalDatabase::downgradeTables() { return downgradeTables(db()); }

bool AbstractPhysicalDatabase::downgradeSteps(ZtSqlQuery &query, int storedVersion)
{
    int const target = latestVersion();
    query.clear();
    bool ok = onDowngradeTables(query, target);
    Plugins const plugins = m_plugins;
    for (AbstractDatabasePlugin *plugin : plugins) {
        query.clear();
        ok = plugin->onDowngradeTables(query, target) && ok;
    }
    if (ok) {
        query.clear();
        ok = setVersion(target, storedVersion, query);
    }
    return ok;
}

bool AbstractPhysicalDatabase::createInfosTable(ZtSqlQuery &query)
{
    QString const statement
        = QStringLiteral("CREATE TABLE %1 (Name varchar(20) NOT NULL UNIQUE, Value varchar(250))").arg(TableInfos);
    LogFormatter(LogLevel::Debug).log(Log::Database).noquote() << statement;
    return query.exec(statement);
}

bool AbstractPhysicalDatabase::setVersion(int const &version)
{
    if (!m_db.isOpen())
        return false;
    ZtSqlQuery query(m_db, Q_FUNC_INFO);
    int const previous = AbstractDatabase::version(query);
    query.clear();
    return setVersion(version, previous, query);
}

bool AbstractPhysicalDatabase::setVersion(int const &version, int previousVersion, QSqlQuery &query)
{
    Values values;
    values.insert(ColumnName, VersionName);
    values.insert(ColumnValue, version);

    if (Db::isVersionValid(previousVersion)) {
        Conditions condition;
        condition.insert(ColumnName, VersionName);
        bool written = prepareUPDATEQuery(query, TableInfos, values, condition) && query.exec();
        // The version is read from the first row, whatever its name: when that row is not the one of this name, the
        // value goes there too, or the file would keep the version it had.
        if (written && AbstractDatabase::version(query) != version) {
            written = query.prepare(
                QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = (SELECT rowid FROM %1 ORDER BY rowid LIMIT 1)")
                    .arg(TableInfos, ColumnValue));
            if (written) {
                query.addBindValue(version);
                written = query.exec() && query.numRowsAffected() == 1;
            }
        }
        if (written) {
            emit versionChanged();
            return true;
        }
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << ": Failed to set new version to" << latestVersion();
        return false;
    }

    if (prepareINSERTQuery(query, TableInfos, values) && query.exec()) {
        emit versionChanged();
        return true;
    }
    LogFormatter(LogLevel::Error).log(Log::Database)
        << Q_FUNC_INFO << ": Failed to add version information (" << version << ")";
    return false;
}

bool AbstractPhysicalDatabase::synchronize()
{
    if (!m_db.isOpen()) {
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": Database not opened";
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    ZtSqlQuery query(m_db, QString());
    bool const result = query.exec(QStringLiteral("PRAGMA wal_checkpoint(FULL)"));
    LogFormatter(LogLevel::Debug).log(Log::Database)
        << Q_FUNC_INFO << ": time to commit all in DB : " << timer.elapsed() << "ms";
    return result;
}

bool AbstractPhysicalDatabase::close()
{
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    if (m_db.isOpen()) {
        LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO << ": Closing database" << m_db.databaseName();
        QString const name = m_db.connectionName();
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        m_privateFolder.reset();
        emit databaseClosed();
        emit isOpenChanged();
    } else {
        LogFormatter(LogLevel::Debug).log(Log::Database)
            << Q_FUNC_INFO << ": Database is not opened, and was not closed.";
        m_privateFolder.reset();
    }
    return !m_db.isOpen();
}

bool AbstractPhysicalDatabase::loadSerializedSettings(int idConfiguration)
{
    bool result = AbstractDatabase::loadSerializedSettings(idConfiguration);
    Plugins const plugins = m_plugins;
    for (AbstractDatabasePlugin *plugin : plugins)
        result = plugin->loadSerializedSettings(idConfiguration) && result;
    return result;
}

void AbstractPhysicalDatabase::registerPlugin(AbstractDatabasePlugin *plugin) { m_plugins.push_back(plugin); }

void AbstractPhysicalDatabase::unregisterPlugin(AbstractDatabasePlugin *plugin)
{
    auto const found = std::find(m_plugins.begin(), m_plugins.end(), plugin);
    if (found == m_plugins.end()) {
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": plugin no found in m_plugins !";
        return;
    }
    m_plugins.erase(found);
}

QString AbstractPhysicalDatabase::privateFolder()
{
    if (!m_privateFolder || !m_privateFolder->isValid()) {
        removeStalePrivateFolders();
        // QTemporaryDir creates its folder with mode 0700.
        m_privateFolder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QLatin1Char('/') + PrivateFolderPrefix
            + QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-XXXXXX"));
        if (!m_privateFolder->isValid()) {
            LogFormatter(LogLevel::Error).log(Log::Database)
                << Q_FUNC_INFO << ": Cannot create a private folder:" << m_privateFolder->errorString();
            m_privateFolder.reset();
            return QString();
        }
    }
    return m_privateFolder->path();
}

bool AbstractPhysicalDatabase::removePlainFile(QString const &file)
{
    bool removed = true;
    for (char const *suffix : { "", "-journal", "-wal", "-shm" }) {
        QString const name = file + QLatin1String(suffix);
        QFileInfo const info(name);
        if ((info.exists() || info.isSymLink()) && !QFile::remove(name)) {
            LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": Cannot remove the plain copy" << name;
            removed = false;
        }
    }
    return removed;
}

bool AbstractPhysicalDatabase::openPlainCopyInMemory(QString const &plainCopy, OpenDatabaseError *error)
{
    QString const name = QFileInfo(plainCopy).fileName() + QLatin1Char('-') + QString::number(quintptr(this), 16);
    QString const memoryName = name + QStringLiteral("_RAM");
    bool ok = false;
    {
        QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        file.setDatabaseName(plainCopy);
        QSqlDatabase memory = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), memoryName);
        memory.setDatabaseName(QStringLiteral(":memory:"));

        // The pages as the file holds them; row by row only where the driver's library is another one.
        bool copyable = false;
        bool const copied = file.open() && memory.open()
            && (copyPages(file, memory, &copyable) || (!copyable && copyDatabase(file, memory)));
        file.close();
        file = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        // The plain copy goes as soon as its pages are in memory, before the update runs on them; one that stays on
        // disk would hold the database in the clear for as long as it is open, or after a crash: the opening is
        // refused rather than run beside it.
        bool const removed = removePlainFile(plainCopy);
        if (copied && removed)
            ok = open(memory, false, error, nullptr);
        else
            setError(error, OpenError);
        if (!ok)
            memory.close();
    }
    if (!ok)
        QSqlDatabase::removeDatabase(memoryName);
    return ok;
}

bool AbstractPhysicalDatabase::openDecipheredCopy(QString const &path, QString const &plainName,
    std::function<bool(QString const &, QString const &)> const &decipher, char const *failureText,
    OpenDatabaseError *error)
{
    setFilePath(path);
    m_decipher = decipher;
    m_plainName = plainName;
    QString const folder = privateFolder();
    QString const plain = folder + QLatin1Char('/') + plainName;
    if (folder.isEmpty() || !decipher(path, plain)) {
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << failureText << path;
        // Clean-up after the logged failure; a part that stays is logged by the removal and goes with the folder.
        if (!folder.isEmpty())
            std::ignore = removePlainFile(plain);
        setError(error, OpenError);
        return false;
    }
    return openPlainCopyInMemory(plain, error);
}

bool AbstractPhysicalDatabase::writeBack(QString const &connectionName, unsigned long long key)
{
    // Nothing is held in memory: the file on disk is the database.
    if (m_db.databaseName() != QLatin1String(":memory:") || !m_db.isOpen())
        return true;
    if (writeImageBack(connectionName, key))
        return true;
    // The file keeps its last stored content: the copy in memory goes back to it, so that what callers put back and
    // what is stored agree, and a later commit does not store what was refused here.
    if (!reloadDecipheredCopy())
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << ": The database in memory cannot be put back to" << m_fileInfo.absoluteFilePath();
    return false;
}

bool AbstractPhysicalDatabase::reloadDecipheredCopy()
{
    if (!m_decipher)
        return false;
    QString const folder = privateFolder();
    if (folder.isEmpty())
        return false;
    QString const plain = folder + QLatin1Char('/') + m_plainName;
    QString const name = m_plainName + QStringLiteral("-reload-") + QString::number(quintptr(this), 16);
    bool reloaded = false;
    if (m_decipher(m_fileInfo.absoluteFilePath(), plain)) {
        {
            QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            file.setDatabaseName(plain);
            // The pages go over the open connection, which keeps its settings and its users.
            reloaded = file.open() && copyPages(file, m_db);
            file.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    // As at the opening, a plain copy that stays is a failure (logged by the removal).
    bool const removed = removePlainFile(plain);
    return reloaded && removed;
}

bool AbstractPhysicalDatabase::writeImageBack(QString const &connectionName, unsigned long long key)
{
    QByteArray image;
    if (!serializedImage(m_db, &image)) {
        QString const folder = privateFolder();
        if (folder.isEmpty()
            || !copiedImage(m_db, folder + QStringLiteral("/write-back.sqlite"), connectionName, &image)) {
            LogFormatter(LogLevel::Error).log(Log::Database)
                << Q_FUNC_INFO << ": Failed to copy the database for writing it back to"
                << m_fileInfo.absoluteFilePath();
            return false;
        }
    }

    // Uncompressed, the enciphered form is the cipher's file form, which opening deciphers: compressing the
    // whole database again at every commit would cost many times the commit itself.
    SimpleCrypt crypt(key);
    crypt.setCompressionMode(SimpleCrypt::CompressionNever);
    QByteArray const enciphered = crypt.encryptToByteArray(image);
    if (enciphered.isEmpty()) {
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << ": Failed to encipher the database for" << m_fileInfo.absoluteFilePath();
        return false;
    }
    return writeCipherText(enciphered, m_fileInfo.absoluteFilePath(), m_db.connectionName(), nullptr);
}
