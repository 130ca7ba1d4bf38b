/*
 * Opens real SQLite files through AbstractPhysicalDatabase, by way of TestPhysicalDatabase, and
 * checks paths, creation, reopening, upgrades, downgrades, failures and plug-ins. Many tests first
 * write a file at a chosen version with makeFile(), then open it with a host of another version.
 * They compare the result, the error code, the signals, the log and db.calls, the record of which
 * create and update hooks ran and from which version. After a failed update or downgrade, a second
 * host at the file's own version opens it again to see what was left on disk.
 */
#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "RawFile.h"
#include "TestPhysicalDatabase.h"

#include "LogLevel.h"
#include "database/Transaction.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// QtTest runs the private slots in the order of their declaration. A slot whose name ends in _data
// fills the table for the slot named before the suffix, which then runs once for each row.
class TestPhysicalDatabaseFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void adjustFilePath_data();
    void adjustFilePath();
    void missingFileMustExist_data();
    void missingFileMustExist();
    void createInMissingFolder();
    void reopenSameAndOtherFile();
    void closeAndReopen();
    void upgradeFromOlderVersion();
    void versionWrittenWhereItIsRead_data();
    void versionWrittenWhereItIsRead();
    void failedUpdateRollsBack();
    void downgradeNewerFile();
    void refusedDowngradeStopsTheOpen();
    void failedUpdateKeepsTheNewerFile();
    void plugins();
    void failedSetUpRefusesTheOpening();
    void pluginTransactionsAreTheHosts();
    void setFilePathWhileOpen();

private:
    // Only builds a path and creates nothing. It needs m_dir, so it can be called between init()
    // and cleanup() only.
    QString file(QString const &name) const { return m_dir->filePath(name); }
    // Creates a file at a version, with a journalled column "extra" added by the step of that version.
    void makeFile(QString const &path, int version, bool unrevertable = false);

    // Replaced for each test and each data row, so a "data.sqlite" left by one row cannot change
    // the next one.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Lives as long as the test object, unlike m_dir, because the paths set up from it once serve
    // all the tests.
    QTemporaryDir m_root;
};

void TestPhysicalDatabaseFiles::initTestCase() { initTestPaths(m_root); }

void TestPhysicalDatabaseFiles::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Deletes the folder with its files. The databases are locals of the test functions, so they are
// destroyed before this runs.
void TestPhysicalDatabaseFiles::cleanup() { m_dir.reset(); }

// The file is made by a real opening with a host at that version, not by raw SQL. A failing check
// marks the test as failed but returns only from this function, so the caller carries on.
void TestPhysicalDatabaseFiles::makeFile(QString const &path, int version, bool unrevertable)
{
    TestPhysicalDatabase db(version);
    // A new file goes through two update passes, from 11499 and then from its own version. The
    // step number 20000 lies above both starts, so the step can meet a table that already has the
    // column, and it must then succeed without adding it again.
    db.addStep(20000, [version, unrevertable](ZtSqlQuery &query) {
        if (AbstractDatabase::tableColumnExist(query, QStringLiteral("Item"), QStringLiteral("extra")))
            return true;
        // The column is journalled under the file's version. With 300, a host at 200 sees a change
        // newer than itself, which its downgrade has to take out.
        if (!AbstractDatabase::addColumn(
                query, QStringLiteral("Item"), QStringLiteral("extra"), QStringLiteral("TEXT"), true, version))
            return false;
        // Without the flag this is true at once and nothing more is written. With it, the file's
        // version is also recorded as one that cannot be undone, so a file at 300 refuses to go
        // down to 200.
        return !unrevertable || AbstractDatabase::setlastUnrevertableUpdate(query, version);
    });
    LogCatcher log;
    bool const opened = db.open(path, AbstractDatabase::CreateIfMissing);
    // Printed before the check below, because a failing QVERIFY returns at once and the caught
    // messages would be lost.
    if (!opened)
        qWarning() << log.messages();
    QVERIFY(opened);
    QCOMPARE(db.version(), version);
    QVERIFY(db.columns(QStringLiteral("Item")).contains(QStringLiteral("extra")));
}

// A path to an existing file comes back unchanged. Otherwise ".sqlite" is added unless the name
// already ends in exactly that, so "x.SQLITE" becomes "x.SQLITE.sqlite".
void TestPhysicalDatabaseFiles::adjustFilePath_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("expected");
    QTest::newRow("missing without suffix") << "machine" << false << "machine.sqlite";
    QTest::newRow("missing with suffix") << "machine.sqlite" << false << "machine.sqlite";
    QTest::newRow("suffix compared with case") << "x.SQLITE" << false << "x.SQLITE.sqlite";
    QTest::newRow("existing file kept") << "group.confGroup" << true << "group.confGroup";
}

void TestPhysicalDatabaseFiles::adjustFilePath()
{
    QFETCH(QString, name);
    QFETCH(bool, exists);
    QFETCH(QString, expected);
    // The result depends on what is on disk, so the file has to exist before the call.
    if (exists) {
        QFile created(file(name));
        QVERIFY(created.open(QIODevice::WriteOnly));
    }
    QCOMPARE(AbstractPhysicalDatabase::adjustFilePath(file(name)), file(expected));
}

void TestPhysicalDatabaseFiles::missingFileMustExist_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("line");
    // "data" is adjusted to "data.sqlite", so two names were tried and the message is plural. In
    // the other row both names are the same and it is singular.
    QTest::newRow("adjusted") << "data"
                              << ": Files";
    QTest::newRow("as given") << "data.sqlite"
                              << ": File";
}

void TestPhysicalDatabaseFiles::missingFileMustExist()
{
    QFETCH(QString, name);
    QFETCH(QString, line);
    LogCatcher log;
    TestPhysicalDatabase db;
    QSignalSpy failed(&db, &AbstractPhysicalDatabase::openFailed);
    AbstractPhysicalDatabase::OpenDatabaseError error = AbstractPhysicalDatabase::NoError;
    QVERIFY(!db.open(file(name), AbstractDatabase::MustExist, &error));
    QCOMPARE(error, AbstractPhysicalDatabase::OpenError);
    // The message quotes the path as the caller gave it, not the adjusted one.
    QVERIFY(log.contains(line + QStringLiteral(" \"") + file(name) + QLatin1Char('"'), LogLevel::Error));
    QVERIFY(log.contains(QStringLiteral("not found."), LogLevel::Error));
    // SQLite creates a missing file by default when it opens one, so this shows that MustExist
    // left nothing behind.
    QVERIFY(!QFileInfo::exists(file(QStringLiteral("data.sqlite"))));
    // A missing file is reported by the return value and the error code, but not by openFailed,
    // unlike a failed update.
    QCOMPARE(failed.count(), 0);

    // An empty path has its own error, even where a missing file may be created.
    QVERIFY(!db.open(QString(), AbstractDatabase::CreateIfMissing, &error));
    QCOMPARE(error, AbstractPhysicalDatabase::EmptyPathError);
}

void TestPhysicalDatabaseFiles::createInMissingFolder()
{
    LogCatcher log;
    TestPhysicalDatabase db(15612);
    QSignalSpy opened(&db, &AbstractPhysicalDatabase::databaseOpened);
    QSignalSpy isOpen(&db, &AbstractPhysicalDatabase::isOpenChanged);
    // Neither "a" nor "b" exists yet, and the suffix is missing too: the opening has to supply all
    // three.
    QString const path = file(QStringLiteral("a/b/machine"));
    bool created = false;
    // Starts as a failure, so the check for NoError proves that a successful opening writes the
    // value too.
    AbstractPhysicalDatabase::OpenDatabaseError error = AbstractPhysicalDatabase::OpenError;
    QVERIFY(db.open(path, AbstractDatabase::CreateIfMissing, &error, &created));
    QCOMPARE(error, AbstractPhysicalDatabase::NoError);
    QVERIFY(created);
    QVERIFY(QFileInfo::exists(path + QStringLiteral(".sqlite")));
    QCOMPARE(db.fileInfoConst().absoluteFilePath(), QFileInfo(path + QStringLiteral(".sqlite")).absoluteFilePath());
    QCOMPARE(db.version(), 15612);
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM Infos")).toInt(), 1);
    // A new file is the base schema plus every update from 1.14.99, then the update pass of every opening.
    QCOMPARE(db.calls, QStringList({ "create", "update 11499", "update 15612" }));
    // The second pass starts at the version the new file already has, which is why both numbers
    // are the same.
    QVERIFY(log.contains(QStringLiteral("Database successfully updated from 15612 to 15612"), LogLevel::Info));
    QCOMPARE(opened.count(), 1);
    QCOMPARE(isOpen.count(), 1);
    QCOMPARE(db.commits(), 1); // the empty commit that ends every opening
    // In SQLite foreign keys are a setting of the connection and normally off, so every opening
    // has to turn them on, while the WAL mode is kept in the file.
    QVERIFY(db.scalar(QStringLiteral("PRAGMA foreign_keys")).toBool());
    QCOMPARE(db.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
}

void TestPhysicalDatabaseFiles::reopenSameAndOtherFile()
{
    TestPhysicalDatabase db;
    QVERIFY(db.open(file(QStringLiteral("one")), AbstractDatabase::CreateIfMissing));
    // Created after the first opening, so it counts only what the second one emits.
    QSignalSpy opened(&db, &AbstractPhysicalDatabase::databaseOpened);
    LogCatcher log;
    AbstractPhysicalDatabase::OpenDatabaseError error = AbstractPhysicalDatabase::OpenError;
    // "one" was adjusted to "one.sqlite", so this is the file already open: the call succeeds with
    // a warning and no second signal.
    QVERIFY(db.open(file(QStringLiteral("one.sqlite")), AbstractDatabase::MustExist, &error));
    QCOMPARE(error, AbstractPhysicalDatabase::NoError);
    QVERIFY(log.contains(QStringLiteral(": Database already opened."), LogLevel::Warning));
    QCOMPARE(opened.count(), 0);

    // Refused before the disk is touched: "two.sqlite" is not created despite CreateIfMissing, and
    // the first database stays open.
    QVERIFY(!db.open(file(QStringLiteral("two")), AbstractDatabase::CreateIfMissing, &error));
    QCOMPARE(error, AbstractPhysicalDatabase::OpenError);
    QVERIFY(log.contains(QStringLiteral(": Another database is opened. Aborting."), LogLevel::Error));
    QVERIFY(!QFileInfo::exists(file(QStringLiteral("two.sqlite"))));
    QVERIFY(db.dbConst().isOpen());
}

void TestPhysicalDatabaseFiles::closeAndReopen()
{
    TestPhysicalDatabase db;
    QVERIFY(db.open(file(QStringLiteral("c")), AbstractDatabase::CreateIfMissing));
    // Kept now, because the name is needed after close() to prove that the connection was removed
    // from Qt's list.
    QString const connection = db.dbConst().connectionName();
    QSignalSpy closed(&db, &AbstractPhysicalDatabase::databaseClosed);
    QVERIFY(db.close());
    QCOMPARE(closed.count(), 1);
    QVERIFY(!QSqlDatabase::contains(connection));
    // Without an open database the version reads as -1.
    QCOMPARE(db.version(), -1);
    QVERIFY(!db.synchronize());

    LogCatcher log;
    // Closing twice is no error: the call still returns true, but it is logged and emits no second
    // signal.
    QVERIFY(db.close());
    QVERIFY(log.contains(QStringLiteral(": Database is not opened, and was not closed.")));
    QCOMPARE(closed.count(), 1);

    // Drops the entries of the creation, so the list below holds the reopening alone: one pass
    // from 100 and no "create".
    db.calls.clear();
    // No path is given: the one from the first opening outlives close().
    QVERIFY(db.open(AbstractDatabase::MustExist));
    QCOMPARE(db.calls, QStringList({ "update 100" }));
    QVERIFY(db.synchronize());
}

// Going from 100 to 300 is one pass that starts at 100 and runs both steps. The version changes
// once, not once per step.
void TestPhysicalDatabaseFiles::upgradeFromOlderVersion()
{
    QString const path = file(QStringLiteral("old.sqlite"));
    makeFile(path, 100);

    TestPhysicalDatabase db(300);
    db.addStep(200, [](ZtSqlQuery &query) {
        return AbstractDatabase::addColumn(
            query, QStringLiteral("Item"), QStringLiteral("price"), QStringLiteral("INTEGER"), true, 200);
    });
    db.addStep(
        300, [](ZtSqlQuery &query) { return query.exec(QStringLiteral("INSERT INTO Item (name) VALUES ('x')")); });
    QSignalSpy versionChanged(&db, &AbstractDatabase::versionChanged);
    QVERIFY(db.open(path, AbstractDatabase::MustExist));
    QCOMPARE(db.calls, QStringList({ "update 100" }));
    QCOMPARE(db.version(), 300);
    QCOMPARE(versionChanged.count(), 1);
    QVERIFY(db.columns(QStringLiteral("Item")).contains(QStringLiteral("price")));
    // The step for 300 inserts a row each time it runs, so a count of 1 shows that it ran exactly
    // once.
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM Item")).toInt(), 1);
    QCOMPARE(
        db.scalar(QStringLiteral("SELECT count(*) FROM Modifications WHERE modification LIKE '%price%'")).toInt(), 1);
}

void TestPhysicalDatabaseFiles::versionWrittenWhereItIsRead_data()
{
    QTest::addColumn<QStringList>("edits");
    // Only the name changes. The value stays 100, and the version must still be found.
    QTest::newRow("the row lost its name") << QStringList { QStringLiteral("UPDATE Infos SET Name = 'Versio'") };
    // The rows are set aside, the table is emptied, and a nameless row goes in first, followed by
    // the old ones. Both rows then say 100, and only the first one counts.
    QTest::newRow("a row without a name before the version's")
        << QStringList { QStringLiteral("CREATE TABLE Kept AS SELECT * FROM Infos"),
               QStringLiteral("DELETE FROM Infos"),
               QStringLiteral("INSERT INTO Infos (Name, Value) VALUES ('', '100')"),
               QStringLiteral("INSERT INTO Infos SELECT * FROM Kept"), QStringLiteral("DROP TABLE Kept") };
}

// The version is read from the first row of "Infos", whatever its name: the update writes the new one there, so that
// the next opening finds the file up to date instead of running the steps again.
void TestPhysicalDatabaseFiles::versionWrittenWhereItIsRead()
{
    QFETCH(QStringList, edits);
    QString const path = file(QStringLiteral("nameless.sqlite"));
    makeFile(path, 100);
    {
        // A separate connection makes the edits, so the class under test has no part in them.
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        raw.setDatabaseName(path);
        QVERIFY(raw.open());
        QSqlQuery query(raw);
        for (QString const &edit : edits)
            QVERIFY2(query.exec(edit), qPrintable(edit));
        query.finish();
        raw.close();
    }
    // Qt wants no query or database object left on a connection when it is removed, hence the
    // block above that ends their lives first.
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));

    {
        // This host is destroyed at the end of the block, so the next one has to read the version
        // from the file.
        TestPhysicalDatabase db(300);
        QVERIFY(db.open(path, AbstractDatabase::MustExist));
        QCOMPARE(db.calls, QStringList({ "update 100" }));
        QCOMPARE(db.version(), 300);
    }
    TestPhysicalDatabase again(300);
    QVERIFY(again.open(path, AbstractDatabase::MustExist));
    QCOMPARE(again.version(), 300);
    // Had the update written 300 to a row chosen by name, the first row would still say 100 and
    // this would be "update 100".
    QCOMPARE(again.calls, QStringList({ "update 300" }));
}

void TestPhysicalDatabaseFiles::failedUpdateRollsBack()
{
    QString const path = file(QStringLiteral("fail.sqlite"));
    makeFile(path, 100);

    LogCatcher log;
    TestPhysicalDatabase db(200);
    // The first insert succeeds and the second fails on a table that does not exist, so there is a
    // real change to take back.
    db.addStep(200, [](ZtSqlQuery &query) {
        return query.exec(QStringLiteral("INSERT INTO Item (name) VALUES ('kept?')"))
            && query.exec(QStringLiteral("INSERT INTO Missing VALUES (1)"));
    });
    QSignalSpy failed(&db, &AbstractPhysicalDatabase::openFailed);
    AbstractPhysicalDatabase::OpenDatabaseError error = AbstractPhysicalDatabase::NoError;
    QVERIFY(!db.open(path, AbstractDatabase::MustExist, &error));
    QCOMPARE(error, AbstractPhysicalDatabase::UpdateError);
    QCOMPARE(failed.count(), 1);
    QVERIFY(log.contains(QStringLiteral("Failed to update database, rollback successful"), LogLevel::Error));
    QVERIFY(log.contains(QStringLiteral("Failed to open database !"), LogLevel::Error));
    // The failed opening also forgets the path.
    QVERIFY(db.fileInfoConst().filePath().isEmpty());

    // Opened at the old version, so that reading the file does not upgrade it. The row "kept?"
    // must be gone.
    TestPhysicalDatabase reader(100);
    QVERIFY(reader.open(path, AbstractDatabase::MustExist));
    QCOMPARE(reader.version(), 100);
    QCOMPARE(reader.scalar(QStringLiteral("SELECT count(*) FROM Item")).toInt(), 0);
}

// The host at 200 registers no step for "extra", so what it has to remove can come only from the
// file. The usual update pass follows, starting from the lowered version 200.
void TestPhysicalDatabaseFiles::downgradeNewerFile()
{
    QString const path = file(QStringLiteral("new.sqlite"));
    makeFile(path, 300);

    LogCatcher log;
    TestPhysicalDatabase db(200);
    QVERIFY(db.open(path, AbstractDatabase::MustExist));
    QCOMPARE(db.version(), 200);
    QVERIFY(!db.columns(QStringLiteral("Item")).contains(QStringLiteral("extra")));
    QVERIFY(log.contains(QStringLiteral("Database successfully downgrade from 300 to 200"), LogLevel::Info));
    QCOMPARE(db.calls, QStringList({ "update 200" }));
}

void TestPhysicalDatabaseFiles::refusedDowngradeStopsTheOpen()
{
    QString const path = file(QStringLiteral("newer.sqlite"));
    // Marked as unrevertable at 300, which is all that differs from the downgrade that succeeds.
    makeFile(path, 300, true);

    LogCatcher log;
    TestPhysicalDatabase db(200);
    AbstractPhysicalDatabase::OpenDatabaseError error = AbstractPhysicalDatabase::NoError;
    QVERIFY(!db.open(path, AbstractDatabase::MustExist, &error));
    QCOMPARE(error, AbstractPhysicalDatabase::DowngradeError);
    QVERIFY(log.contains(QStringLiteral("Failed to downgrade tables"), LogLevel::Error));
    // No update ran over the newer schema and its version stays.
    QVERIFY(db.calls.isEmpty());

    TestPhysicalDatabase reader(300);
    QVERIFY(reader.open(path, AbstractDatabase::MustExist));
    QCOMPARE(reader.version(), 300);
    QVERIFY(reader.columns(QStringLiteral("Item")).contains(QStringLiteral("extra")));
}

// The update after a downgrade fails: its rollback takes the downgrade back too, and the newer file keeps its
// version and its newer column.
void TestPhysicalDatabaseFiles::failedUpdateKeepsTheNewerFile()
{
    QString const path = file(QStringLiteral("newer-failing.sqlite"));
    makeFile(path, 300);

    LogCatcher log;
    TestPhysicalDatabase db(200);
    // After the downgrade the pass starts at 200, so a step numbered 300 still runs, and fails on
    // the missing table.
    db.addStep(300, [](ZtSqlQuery &query) { return query.exec(QStringLiteral("INSERT INTO Missing VALUES (1)")); });
    AbstractPhysicalDatabase::OpenDatabaseError error = AbstractPhysicalDatabase::NoError;
    QVERIFY(!db.open(path, AbstractDatabase::MustExist, &error));
    QCOMPARE(error, AbstractPhysicalDatabase::UpdateError);
    QCOMPARE(db.calls, QStringList({ "update 200" }));
    QVERIFY(log.contains(QStringLiteral("Failed to update database, rollback successful"), LogLevel::Error));
    // The downgrade was taken back with the update, so it must not be reported as done.
    QVERIFY(!log.contains(QStringLiteral("Database successfully downgrade from"), LogLevel::Info));

    TestPhysicalDatabase reader(300);
    QVERIFY(reader.open(path, AbstractDatabase::MustExist));
    QCOMPARE(reader.version(), 300);
    QVERIFY(reader.columns(QStringLiteral("Item")).contains(QStringLiteral("extra")));
}

void TestPhysicalDatabaseFiles::plugins()
{
    TestPhysicalDatabase db;
    TestDatabasePlugin first(&db, QStringLiteral("first"));
    TestDatabasePlugin second(&db, QStringLiteral("second"));
    db.registerPlugin(&first);
    db.registerPlugin(&second);
    // Registering twice is not filtered out: "first" is called twice in each round, before and
    // after "second", and always after the host itself.
    db.registerPlugin(&first);
    QVERIFY(db.open(file(QStringLiteral("plugins")), AbstractDatabase::CreateIfMissing));
    QCOMPARE(db.calls,
        QStringList({ "create", "first create", "second create", "first create", "update 11499", "first update 11499",
            "second update 11499", "first update 11499", "update 100", "first update 100", "second update 100",
            "first update 100" }));
    QCOMPARE(first.version(), 100); // the plug-in sees the host's file
    QCOMPARE(first.fileInfoConst().absoluteFilePath(), db.fileInfoConst().absoluteFilePath());

    LogCatcher log;
    // Each call takes out one registration. Two calls undo the two above, and the third finds
    // nothing, which gives the single error.
    db.unregisterPlugin(&first);
    db.unregisterPlugin(&first);
    db.unregisterPlugin(&first);
    QCOMPARE(log.count(QStringLiteral(": plugin no found in m_plugins !"), LogLevel::Error), 1);

    // A failing plug-in update fails the opening.
    QVERIFY(db.close());
    second.failUpdate = true;
    AbstractPhysicalDatabase::OpenDatabaseError error = AbstractPhysicalDatabase::NoError;
    QVERIFY(!db.open(file(QStringLiteral("plugins")), AbstractDatabase::MustExist, &error));
    QCOMPARE(error, AbstractPhysicalDatabase::UpdateError);
    // Locals are destroyed in reverse order, the plug-in before the host, so it leaves the host's
    // list while both still exist.
    db.unregisterPlugin(&second);
}

// A plug-in whose connection settings fail stops the opening before anything is updated: the older file stays as it is.
void TestPhysicalDatabaseFiles::failedSetUpRefusesTheOpening()
{
    QString const path = file(QStringLiteral("setup.sqlite"));
    {
        // The file is at 50, below the later host's version of 100, so an update would be due if
        // the opening got that far.
        TestPhysicalDatabase older(50);
        QVERIFY(older.open(path, AbstractDatabase::CreateIfMissing));
        QVERIFY(older.close());
    }
    // Read after close(): in WAL mode the last connection to close moves pending changes into the
    // main file, so the bytes are complete here.
    QByteArray const before = readFileBytes(path);
    QVERIFY(!before.isEmpty());
    TestPhysicalDatabase db;
    TestDatabasePlugin plugin(&db, QStringLiteral("plugin"));
    db.registerPlugin(&plugin);
    plugin.failInitialize = true;
    QSignalSpy failed(&db, &AbstractPhysicalDatabase::openFailed);
    LogCatcher log;
    AbstractPhysicalDatabase::OpenDatabaseError error = AbstractPhysicalDatabase::NoError;
    QVERIFY(!db.open(path, AbstractDatabase::CreateIfMissing, &error));
    QCOMPARE(error, AbstractPhysicalDatabase::OpenError);
    QCOMPARE(log.count(QStringLiteral(": Failed to set up the connection to"), LogLevel::Error), 1);
    QCOMPARE(failed.count(), 1);
    QVERIFY(!db.dbConst().isOpen());
    QVERIFY(db.calls.isEmpty()); // nothing created, nothing updated
    // The connection is named after the absolute path of the file. It must be gone from Qt's list
    // too, not just closed.
    QVERIFY(!QSqlDatabase::contains(QFileInfo(path).absoluteFilePath()));
    QCOMPARE(readFileBytes(path), before);
    db.unregisterPlugin(&plugin);
}

void TestPhysicalDatabaseFiles::pluginTransactionsAreTheHosts()
{
    TestPhysicalDatabase db;
    // Not registered with the host: being built on it is enough to share its transactions.
    TestDatabasePlugin plugin(&db, QStringLiteral("plugin"));
    QVERIFY(db.open(file(QStringLiteral("host")), AbstractDatabase::CreateIfMissing));
    // Opening a database commits by itself, so later counts are compared with this number rather
    // than with zero.
    int const commits = db.commits();
    auto insert = [&plugin] {
        ZtSqlQuery query(plugin.db(), "plug-in insert");
        return query.exec(QStringLiteral("INSERT INTO Item DEFAULT VALUES"));
    };

    // The plug-in's own commit is the host's: the host is told, and may write its file back.
    {
        Transaction transaction(&plugin);
        QVERIFY(insert());
        QVERIFY(transaction.commit());
    }
    QCOMPARE(db.commits(), commits + 1);
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM Item")).toInt(), 1);

    // Inside a transaction of the host the plug-in joins it and commits nothing of its own.
    {
        Transaction outer(&db);
        {
            Transaction inner(&plugin);
            QVERIFY(insert());
            QVERIFY(inner.commit());
        }
        QCOMPARE(db.commits(), commits + 1);
        // The inner commit() returned true, but the row hangs on the outer transaction. The
        // rollback discards it, and the count below stays at 1 instead of 2.
        QVERIFY(outer.rollback());
    }
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM Item")).toInt(), 1);
}

void TestPhysicalDatabaseFiles::setFilePathWhileOpen()
{
    TestPhysicalDatabase db;
    QVERIFY(db.setFilePath(file(QStringLiteral("p"))));
    QCOMPARE(db.fileInfoConst().fileName(), QStringLiteral("p.sqlite"));
    QVERIFY(db.open(AbstractDatabase::CreateIfMissing));
    // While the database is open, its own path is accepted and any other is refused with a
    // warning. "p" was adjusted to "p.sqlite", so this is the same path.
    QVERIFY(db.setFilePath(file(QStringLiteral("p.sqlite"))));
    LogCatcher log;
    QVERIFY(!db.setFilePath(file(QStringLiteral("q"))));
    QVERIFY(log.contains(QStringLiteral(": Database opened, cannot set file path"), LogLevel::Warning));
}

// Runs with a QCoreApplication, so no display is needed. The moc output is included after it
// because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_GUILESS_MAIN(TestPhysicalDatabaseFiles)
#include "tst_physicaldatabase.moc"
