#pragma once

#include "database/AbstractDatabase.h"
#include "ztcore_export.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class AbstractDatabasePlugin;
class QTemporaryDir;

// A database bound to one SQLite file and one named driver connection: opening (creating the file
// when allowed), schema creation, downgrade and update to latestVersion(), the version row in "Infos",
// checkpoints, closing, plug-ins that keep their tables in the same file, and whole-file operations
// (copy, enciphered export, backup, removal). Enciphered subclasses work on a deciphered copy held in
// memory and write the file back after each outermost commit.
class ZTCORE_EXPORT AbstractPhysicalDatabase : public AbstractDatabase
{
    Q_OBJECT

public:
    enum OpenDatabaseError
    {
        NoError = 0,
        OpenError = 1,
        UpdateError = 2,
        DowngradeError = 3,
        EmptyPathError = 4,
        CreationError = 5,
        FileMissingError = 6
    };
    Q_ENUM(OpenDatabaseError)

    static QString const BACKUP_FILE_EXT;

    explicit AbstractPhysicalDatabase(QObject *parent = nullptr);
    ~AbstractPhysicalDatabase() override;

    QSqlDatabase &db() override;
    int latestVersion() const override;
    bool onCreateTables(ZtSqlQuery &query) override = 0;
    bool onUpdateTables(ZtSqlQuery &query, int version) override = 0;

public slots:
    [[nodiscard]] bool queryExecuted() override;

public:
    QSqlDatabase const &dbConst() const override;
    QFileInfo const &fileInfoConst() const override;
    [[nodiscard]] virtual bool exportDB(
        QDir const &folder, QString const &fileName, unsigned long long key, QString *errorText = nullptr);
    virtual bool setVersion(int const &version);
    virtual bool setVersion(int const &version, int previousVersion, QSqlQuery &query);

    bool setFilePath(QString const &path);
    static QString adjustFilePath(QString const &path);

    bool open(QString const &path, AbstractDatabase::FileCreationRule rule, OpenDatabaseError *error = nullptr,
        bool *tablesCreated = nullptr);
    bool open(
        AbstractDatabase::FileCreationRule rule, OpenDatabaseError *error = nullptr, bool *tablesCreated = nullptr);
    bool open(
        QSqlDatabase &connection, bool createTables, OpenDatabaseError *error = nullptr, bool *tablesCreated = nullptr);

    bool initialize(QSqlDatabase &connection);
    bool createTables(QSqlDatabase &connection);
    bool createTables();
    [[nodiscard]] bool updateTables(QSqlDatabase &connection);
    [[nodiscard]] bool updateTables();
    bool downgradeTables(QSqlDatabase &connection);
    bool downgradeTables();
    bool createInfosTable(ZtSqlQuery &query);
    [[nodiscard]] bool synchronize();

    bool loadSerializedSettings(int idConfiguration);
    void registerPlugin(AbstractDatabasePlugin *plugin);
    void unregisterPlugin(AbstractDatabasePlugin *plugin);

    // Whole-file operations.
    [[nodiscard]] static QString copy(
        QString const &source, QString const &destination, AbstractDatabase::FileCopyRule rule);
    [[nodiscard]] bool exportDB(QString const &source, QDir const &folder, QString const &fileName,
        unsigned long long key, QString *errorText = nullptr);
    [[nodiscard]] bool exportDB(QDir const &folder, unsigned long long key, QString *errorText = nullptr);
    bool backupDB(QString folder);
    [[nodiscard]] bool deleteDB();

    // Writes the enciphered form of a plain file over the destination without ever leaving it
    // incomplete: a temporary file in the destination's folder is written, flushed and renamed over it.
    [[nodiscard]] static bool writeEnciphered(
        QString const &plainSource, QString const &destination, unsigned long long key, QString *errorText = nullptr);

    // Deciphers a file written by writeEnciphered (or the cipher's file mode) into a plain file.
    static bool decipherFile(QString const &source, QString const &destination, unsigned long long key);

    // The bytes of the whole database open on a connection, as its file would hold them, pages copied
    // through the SQLite library. False when the driver runs on another SQLite library than the one this
    // program links: its handle would not fit that library's calls.
    static bool serializedImage(QSqlDatabase const &connection, QByteArray *image);
    // The same database through the driver: copied into a plain scratch file, on a connection of that
    // name, then read back; the scratch file is removed.
    static bool copiedImage(
        QSqlDatabase &connection, QString const &scratchFile, QString const &connectionName, QByteArray *image);
    // Copies every page of the database open on source over the one open on destination (SQLite's backup): the
    // destination then holds the source's file as it is. usable is false when the driver runs on another SQLite
    // library (see serializedImage), where nothing is tried.
    [[nodiscard]] static bool copyPages(QSqlDatabase const &source, QSqlDatabase &destination, bool *usable = nullptr);

    // Called with the synced working copy of an upgrade just before it is renamed over the file; a test ends the
    // process there. An empty function removes it.
    static void setBeforeWorkingCopyRename(std::function<void(QString const &)> const &hook);

public slots:
    bool close();

signals:
    void openFailed();
    void isOpenChanged();
    void databaseOpened();
    void databaseClosed();

protected:
    // Whether an opening that must upgrade a plain file (stored version below latestVersion()) runs the update on a
    // working copy beside it, in the rollback-journal mode and without syncs, and renames the synced copy over the
    // file only once the update and the version write succeeded. False in the base: the update runs in place.
    virtual bool upgradesOnWorkingCopy() const;

    // Enciphered storage. A private folder (mode 0700) holds the plain copies; it is removed on close.
    QString privateFolder();
    // Removes a plain (deciphered) database file with the journal files SQLite keeps beside it. False, logged at
    // Error, when one of them stays.
    [[nodiscard]] static bool removePlainFile(QString const &file);
    // Opens the deciphered plain copy of the file named by m_fileInfo into an in-memory database and
    // adopts it. The plain copy is removed once its pages are in memory, before the update; when it cannot be
    // removed, the opening is refused.
    bool openPlainCopyInMemory(QString const &plainCopy, OpenDatabaseError *error);
    // Names path as this database's file, lets decipher(path, plainCopy) write its plain copy named
    // plainName into the private folder and opens that copy in memory. failureText is logged at Error
    // when the file cannot be deciphered.
    bool openDecipheredCopy(QString const &path, QString const &plainName,
        std::function<bool(QString const &, QString const &)> const &decipher, char const *failureText,
        OpenDatabaseError *error);
    // Writes the open in-memory database back, enciphered, over the file named by m_fileInfo: its
    // serialized image, or, when the driver's library cannot serialize it, a copy through a plain file in
    // the private folder on the named connection. Failures are logged and answer false; the old file stays whole and
    // the in-memory database goes back to its content. Does nothing (true) unless the database is held in memory: a
    // plain file on disk is never replaced.
    [[nodiscard]] bool writeBack(QString const &connectionName, unsigned long long key);

private:
    using Plugins = std::vector<AbstractDatabasePlugin *>;

    // The write of writeBack, without the way back.
    [[nodiscard]] bool writeImageBack(QString const &connectionName, unsigned long long key);
    // Deciphers the file again, as the opening did, and copies its pages over the in-memory database.
    [[nodiscard]] bool reloadDecipheredCopy();

    // Writes enciphered bytes over the destination through a temporary file that is synced and renamed.
    // source names the plain data in the log lines.
    [[nodiscard]] static bool writeCipherText(
        QByteArray const &enciphered, QString const &destination, QString const &source, QString *errorText);

    // The statements of a downgrade and of an update, inside a transaction that the caller holds.
    bool downgradeSteps(ZtSqlQuery &query, int storedVersion);
    [[nodiscard]] bool updateSteps(QSqlDatabase &connection, ZtSqlQuery &query, int storedVersion);
    // The update; with downgradeFirst, a file newer than this software is taken down first in the same
    // transaction. *downgradeFailed tells which of the two failed.
    [[nodiscard]] bool updateTables(QSqlDatabase &connection, bool downgradeFirst, bool *downgradeFailed);

    enum class WorkingCopy
    {
        NotNeeded, // the file is opened and updated in place
        Upgraded, // the upgraded copy replaced the file
        Failed // the update failed; the file is as it was and the copy is gone
    };
    // The file is the one of the opening's connection, added but not set up yet; it may be left open or closed.
    WorkingCopy upgradeOnWorkingCopy(QSqlDatabase &opening, OpenDatabaseError *error);

    QSqlDatabase m_db;
    QFileInfo m_fileInfo;
    Plugins m_plugins;
    std::unique_ptr<QTemporaryDir> m_privateFolder;
    // The deciphering of the opening and the name of its plain copy, used again to reload the file's content.
    std::function<bool(QString const &, QString const &)> m_decipher;
    QString m_plainName;
    // The file of the opening under way was just replaced by its upgraded copy, which ran the update pass.
    bool m_updatedOnWorkingCopy = false;
};
