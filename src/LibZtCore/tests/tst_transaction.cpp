/*
 * Checks that transaction guards on one SQLite database share a single SQL transaction: the
 * outermost guard begins and ends it, and guards nested in it leave it alone. Results are judged
 * from three sides: the rows a second connection can read, the number of commits counted by
 * TestDatabase, and the errors caught in the log. Each test gets a new database file in a
 * temporary directory, set up by init() and removed by cleanup(). The last two tests need no
 * transaction and cover the id and status rules of DatabaseObject.
 */
#include "LogCatcher.h"
#include "TestDatabase.h"

#include "database/DatabaseObject.h"
#include "database/Transaction.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestTransaction : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls init() and cleanup() around every test function and around every data row, so no
    // rows or commit counts carry over.
    void init();
    void cleanup();

    void commitIsVisibleToOtherConnections();
    void nestedOutcomes_data();
    void nestedOutcomes();
    void finishingTwice();
    void refusedCommitLeavesNothingOpen();
    void unboundGuard();
    void nextGuardOwnsNewTransaction();
    void guardsOnDifferentDatabasesAreIndependent();
    void databaseDestroyedUnderOpenGuard();
    void databaseObjectDefaults();
    void databaseObjectStatusRules();

private:
    int storedRows(QString const &path);

    // Declared before m_db, so that the database is destroyed first and its file is no longer in
    // use when the directory is removed.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestDatabase> m_db;
};

void TestTransaction::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // A failed check here ends init(), and QTest then skips the test function.
    QVERIFY(m_dir->isValid());
    m_db = std::make_unique<TestDatabase>(m_dir->filePath(QStringLiteral("transactions.sqlite")));
    QVERIFY(m_db->run({ QStringLiteral("CREATE TABLE Item (id INTEGER PRIMARY KEY, name TEXT)") }));
}

void TestTransaction::cleanup()
{
    // The database goes before the directory that holds its file; some platforms refuse to delete
    // a file that is still open.
    m_db.reset();
    m_dir.reset();
}

// Rows that a second connection sees, that is rows that were committed.
int TestTransaction::storedRows(QString const &path)
{
    // The reader lives only for this call. A connection that kept a read lock on the file could
    // stop SQLite from committing the guard's transaction afterwards.
    TestDatabase reader(path);
    return reader.scalar(QStringLiteral("SELECT count(*) FROM Item")).toInt();
}

void TestTransaction::commitIsVisibleToOtherConnections()
{
    QString const path = m_db->fileInfoConst().filePath();
    {
        // The transaction begins when the guard is constructed, so the insert below is part of it
        // and stays hidden from the second connection until commit().
        Transaction transaction(m_db.get());
        QVERIFY(m_db->run({ QStringLiteral("INSERT INTO Item (name) VALUES ('a')") }));
        QCOMPARE(storedRows(path), 0);
        QVERIFY(transaction.commit());
    }
    QCOMPARE(storedRows(path), 1);
    // Only the guard's commit is counted; the CREATE TABLE run by init() is not.
    QCOMPARE(m_db->commits(), 1);

    {
        Transaction transaction(m_db.get());
        QVERIFY(m_db->run({ QStringLiteral("INSERT INTO Item (name) VALUES ('b')") }));
    } // destroyed unfinished: rolled back
    QCOMPARE(storedRows(path), 1);
    QCOMPARE(m_db->commits(), 1);
}

void TestTransaction::nestedOutcomes_data()
{
    QTest::addColumn<int>("inner"); // 0 commit, 1 rollback, 2 destroyed unfinished
    QTest::addColumn<bool>("outerCommits");
    QTest::addColumn<int>("expectedRows");

    // Here the inner commit() reports success, but the outer rollback still discards both rows.
    QTest::newRow("inner commit, outer rollback") << 0 << false << 0;
    // A nested rollback undoes nothing by itself: the row inserted under the inner guard is kept
    // with the outer one, which makes 2.
    QTest::newRow("inner rollback, outer commit") << 1 << true << 2;
    QTest::newRow("inner destroyed, outer commit") << 2 << true << 2;
    QTest::newRow("inner commit, outer commit") << 0 << true << 2;
}

void TestTransaction::nestedOutcomes()
{
    QFETCH(int, inner);
    QFETCH(bool, outerCommits);
    QFETCH(int, expectedRows);

    // Set up before the guards, so that it also catches what their destructors log.
    LogCatcher log;
    {
        Transaction outer(m_db.get());
        QVERIFY(m_db->run({ QStringLiteral("INSERT INTO Item (name) VALUES ('outer')") }));
        {
            Transaction nested(m_db.get());
            QVERIFY(m_db->run({ QStringLiteral("INSERT INTO Item (name) VALUES ('inner')") }));
            // A nested guard ends without touching the SQL transaction.
            if (inner == 0)
                QVERIFY(nested.commit());
            else if (inner == 1)
                QVERIFY(nested.rollback());
        }
        // The inner guard has ended in one of the three ways, and none of them has committed
        // anything on the connection.
        QCOMPARE(m_db->commits(), 0);
        QVERIFY(outerCommits ? outer.commit() : outer.rollback());
    }
    // Both rows share the fate of the outer guard, so the result is 0 or 2, never 1.
    QCOMPARE(storedRows(m_db->fileInfoConst().filePath()), expectedRows);
    QCOMPARE(m_db->commits(), outerCommits ? 1 : 0);
    // Leaving a nested guard unfinished is not reported as an error either.
    QCOMPARE(log.count(QStringLiteral("Transaction"), LogLevel::Error), 0);
}

void TestTransaction::finishingTwice()
{
    LogCatcher log;
    {
        Transaction transaction(m_db.get());
        // Succeeds although no statement was run in the transaction.
        QVERIFY(transaction.commit());
        // Once a guard is finished, both calls return false and log one error each, which gives
        // the 2 counted below. The first outcome stands.
        QVERIFY(!transaction.commit());
        QVERIFY(!transaction.rollback());
    }
    QCOMPARE(log.count(QStringLiteral("bool Transaction::finish(bool) : Transaction already commited or discarded"),
                 LogLevel::Error),
        2);
    QCOMPARE(log.messages().size(), 2); // the destructor adds nothing
    QCOMPARE(m_db->commits(), 1);
}

void TestTransaction::refusedCommitLeavesNothingOpen()
{
    // A deferred reference is only checked at the commit, which SQLite then refuses and keeps open.
    QVERIFY(m_db->run({ QStringLiteral("CREATE TABLE Tag (item INTEGER REFERENCES Item(id) DEFERRABLE INITIALLY "
                                       "DEFERRED)") }));
    LogCatcher log;
    {
        Transaction transaction(m_db.get());
        // The new Item row gets id 1, so the reference to 99 has no target. The insert itself
        // passes, and the commit fails, provided the connection enforces foreign keys, which
        // SQLite leaves off by default.
        QVERIFY(m_db->run({ QStringLiteral("INSERT INTO Item (name) VALUES ('refused')"),
            QStringLiteral("INSERT INTO Tag VALUES (99)") }));
        QVERIFY(!transaction.commit());
    }
    QVERIFY(log.contains(QStringLiteral("Failed to commit transaction"), LogLevel::Error));
    // None is left open on the connection: a new one can begin.
    QVERIFY(m_db->db().transaction());
    // Ends the probe begun directly on the connection, which the guard below would otherwise run
    // into.
    QVERIFY(m_db->db().rollback());

    // The next guard starts a transaction of its own, and nothing of the refused one is kept.
    {
        Transaction transaction(m_db.get());
        QVERIFY(m_db->run({ QStringLiteral("INSERT INTO Item (name) VALUES ('kept')") }));
        QVERIFY(transaction.commit());
    }
    // Read on the same connection, where rows of a transaction still open would show up too:
    // 'refused' is really gone.
    QCOMPARE(m_db->rows(QStringLiteral("SELECT name FROM Item")), QStringList { QStringLiteral("kept") });
    QCOMPARE(storedRows(m_db->fileInfoConst().filePath()), 1);
}

void TestTransaction::unboundGuard()
{
    LogCatcher log;
    {
        Transaction transaction;
    }
    // The guard was never bound, so this one message comes from its destructor.
    QCOMPARE(log.count(QStringLiteral("Database object already destroyed"), LogLevel::Error), 1);

    log.clear();
    {
        // A null pointer is reported as a failed assertion in the log, but the program goes on and
        // the guard is merely unbound.
        Transaction transaction(nullptr);
        QVERIFY(!transaction.commit());
    }
    QCOMPARE(log.count(QStringLiteral("ASSERT failure: Database pointer is null ( db ), file"), LogLevel::Error), 1);
    // One message from commit() and one from the destructor: a commit that fails for want of a
    // database does not count as finishing the guard, unlike a second commit in finishingTwice().
    QCOMPARE(log.count(QStringLiteral("Database object already destroyed"), LogLevel::Error), 2);

    // Bound later, the guard works as usual.
    Transaction late;
    // The database is set before the insert, so that the guard's commit covers the row.
    late.setDb(m_db.get());
    QVERIFY(m_db->run({ QStringLiteral("INSERT INTO Item (name) VALUES ('late')") }));
    QVERIFY(late.commit());
    QCOMPARE(storedRows(m_db->fileInfoConst().filePath()), 1);
}

// Finishing a guard has to give up its hold on the database. If the second guard were taken for a
// nested one, its commit would leave the SQL transaction alone and the row would not be stored.
void TestTransaction::nextGuardOwnsNewTransaction()
{
    QString const path = m_db->fileInfoConst().filePath();
    {
        Transaction first(m_db.get());
        QVERIFY(first.commit());
    }
    {
        Transaction second(m_db.get());
        QVERIFY(m_db->run({ QStringLiteral("INSERT INTO Item (name) VALUES ('x')") }));
        QCOMPARE(storedRows(path), 0);
        // Declared after "second" in the same scope, so it is destroyed first, as nesting demands.
        Transaction nested(m_db.get());
        QVERIFY(nested.commit());
        // The nested commit has returned true, yet the row is still invisible until the owning
        // guard commits.
        QCOMPARE(storedRows(path), 0);
        QVERIFY(second.commit());
    }
    QCOMPARE(storedRows(path), 1);
    // One commit each for "first" and "second", none for the nested guard.
    QCOMPARE(m_db->commits(), 2);
}

void TestTransaction::guardsOnDifferentDatabasesAreIndependent()
{
    QString const otherPath = m_dir->filePath(QStringLiteral("other.sqlite"));
    TestDatabase other(otherPath);
    QVERIFY(other.run({ QStringLiteral("CREATE TABLE Item (id INTEGER PRIMARY KEY, name TEXT)") }));
    {
        Transaction first(m_db.get());
        // Opened while "first" is still active, but on another database, so it is an owner and not
        // a nested guard.
        Transaction second(&other);
        QVERIFY(m_db->run({ QStringLiteral("INSERT INTO Item (name) VALUES ('a')") }));
        QVERIFY(other.run({ QStringLiteral("INSERT INTO Item (name) VALUES ('b')") }));
        QVERIFY(second.commit());
        // Comes after the other database's commit and takes back only the row in m_db.
        QVERIFY(first.rollback());
    }
    QCOMPARE(storedRows(m_db->fileInfoConst().filePath()), 0);
    QCOMPARE(storedRows(otherPath), 1);
    QCOMPARE(other.commits(), 1);
}

void TestTransaction::databaseDestroyedUnderOpenGuard()
{
    LogCatcher log;
    auto doomed = std::make_unique<TestDatabase>(m_dir->filePath(QStringLiteral("doomed.sqlite")));
    // Lives to the end of the function, longer than the database it was bound to, and has to
    // notice the loss instead of using a dangling pointer.
    Transaction orphan(doomed.get());
    doomed.reset();
    QVERIFY(!orphan.commit());
    // The guard is still alive at this point, so the single message is from commit() and not from
    // its destructor.
    QCOMPARE(log.count(QStringLiteral("Database object already destroyed"), LogLevel::Error), 1);

    // The registry forgot the destroyed database: guards on a new one own their transactions.
    auto fresh = std::make_unique<TestDatabase>(m_dir->filePath(QStringLiteral("doomed.sqlite")));
    // The table can be created under the old file name because the first database never made one.
    QVERIFY(fresh->run({ QStringLiteral("CREATE TABLE Item (id INTEGER PRIMARY KEY, name TEXT)") }));
    {
        Transaction transaction(fresh.get());
        QVERIFY(fresh->run({ QStringLiteral("INSERT INTO Item (name) VALUES ('a')") }));
        QVERIFY(transaction.commit());
    }
    // A stale entry, for instance if the new object landed at the old address, would turn the
    // guard into a nested one and leave this at 0.
    QCOMPARE(fresh->commits(), 1);
}

void TestTransaction::databaseObjectDefaults()
{
    DatabaseObject object;
    // An id of -1 marks an object that has been given no database id.
    QCOMPARE(object.dbId(), -1);
    QCOMPARE(object.status(), DatabaseObject::NotModified);
    QCOMPARE(object.readableStatus(), QStringLiteral("Not modified"));
    QCOMPARE(object.property("dbId").toInt(), -1);
    // Read through the property system the status is a plain number, and NotModified is 0.
    QCOMPARE(object.property("status").toInt(), 0);

    QSignalSpy idSpy(&object, &DatabaseObject::dbIdChanged);
    // Setting the value it already has sends no signal.
    object.setDbId(-1);
    QCOMPARE(idSpy.count(), 0);
    // setProperty() returns true only for a declared property; a misspelt name would add a dynamic
    // one and return false. The write takes effect in dbId() and is signalled once.
    QVERIFY(object.setProperty("dbId", 12));
    QCOMPARE(object.dbId(), 12);
    QCOMPARE(idSpy.count(), 1);

    // Callable from QML as a slot.
    int id = 0;
    // The call is looked up by name at run time and fails if dbId is not known to the meta-object
    // system.
    QVERIFY(QMetaObject::invokeMethod(&object, "dbId", Q_RETURN_ARG(int, id)));
    QCOMPARE(id, 12);
}

void TestTransaction::databaseObjectStatusRules()
{
    DatabaseObject object;
    QSignalSpy spy(&object, &DatabaseObject::statusChanged);

    // This is already the initial status, so nothing is signalled.
    object.setStatus(DatabaseObject::NotModified);
    QCOMPARE(spy.count(), 0);
    object.setStatus(DatabaseObject::New);
    QCOMPARE(object.readableStatus(), QStringLiteral("New"));
    // A new object stays new until it has been stored.
    object.setStatus(DatabaseObject::Modified);
    // The change to Modified was ignored without a signal, so the count stays at the 1 caused by
    // New.
    QCOMPARE(object.status(), DatabaseObject::New);
    QCOMPARE(spy.count(), 1);
    // NotModified is the way out of New; after it the change to Modified is accepted. These two
    // signals bring the count from 1 to 3.
    object.setStatus(DatabaseObject::NotModified);
    object.setStatus(DatabaseObject::Modified);
    QCOMPARE(object.readableStatus(), QStringLiteral("Modified"));
    QCOMPARE(spy.count(), 3);
    // The signal carries the new status: index 2 is the third one, sent for the change to
    // Modified.
    QCOMPARE(spy.at(2).at(0).value<DatabaseObject::Status>(), DatabaseObject::Modified);
}

// No GUI is needed, so a QCoreApplication is enough for the test run.
QTEST_GUILESS_MAIN(TestTransaction)
#include "tst_transaction.moc"
