/*
 * Exercises the modification journal of AbstractDatabase: schema changes leave rows in
 * Modifications, and a downgrade reads those rows back to undo the changes. Before each test a
 * fresh SQLite file is set up at version 12100 with a small Product table. A test then makes or
 * journals changes under chosen version numbers, runs downgrade() to a target, and compares the
 * schema, the journal rows and the list of applied updates. The journal and the update list are
 * separate records, so both are checked. A refused or failed downgrade must leave schema and
 * records as they were.
 */
#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "TestDatabase.h"

#include "database/AbstractDatabase.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Qt Test calls the private slots in declaration order. The tests share no database state, since
// init() and cleanup() replace the file around each one, so a test can be added or moved without
// affecting the others.
class TestJournal : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs before each test and, for data-driven tests, before each data row, so every row starts
    // from an unmodified database.
    void init();
    void cleanup();

    void enumeratorTexts();
    void journalRows();
    // Qt Test pairs a slot with the slot of the same name plus _data, which supplies its rows.
    // Renaming one without the other breaks the pairing, and QFETCH then finds no data.
    void reversedRange_data();
    void reversedRange();
    void downgradeUndoesUpgrade();
    void enclosingRowIsLeft();
    void undoesNewestFirst();
    void unrevertableUpdate_data();
    void unrevertableUpdate();
    void droppedTableRefusesDowngrade();
    void bookkeepingOfRows();
    void refusedUpdateListFailsTheDowngrade();

private:
    // Runs the downgrade as the physical database does: enforcement off, one transaction.
    bool downgrade(int target);
    QStringList journal();
    QStringList updates();

    // Event lines reach the log manager, which needs the path table.
    QTemporaryDir m_root;
    // Declared before m_db so that implicit destruction also drops the database first and its
    // directory afterwards, the order cleanup() uses.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestDatabase> m_db;
};

void TestJournal::initTestCase()
{
    QVERIFY(m_root.isValid());
    initTestPaths(m_root);
}

void TestJournal::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_db = std::make_unique<TestDatabase>(m_dir->filePath(QStringLiteral("journal.sqlite")));
    // The stored version 12100 is the starting point for changes journalled without a version of
    // their own. The single Product row lets tests check that data survives a table being altered
    // and restored.
    QVERIFY(m_db->run({ QStringLiteral("Create Table Modifications(precedent_version varchar(10), new_version "
                                       "varchar(10), modification varchar(255))"),
        QStringLiteral("CREATE TABLE Infos (Name varchar(20) NOT NULL UNIQUE, Value varchar(250))"),
        QStringLiteral("INSERT INTO Infos VALUES ('Version', '12100')"),
        QStringLiteral("CREATE TABLE Product (id INTEGER PRIMARY KEY, name TEXT, price INTEGER)"),
        QStringLiteral("INSERT INTO Product VALUES (1, 'tea', 10)") }));
    ZtSqlQuery query = m_db->query();
    QVERIFY(m_db->createPersistentSettingsTable(query, 12008, QString(), QString()));
    // Empties the journal after the set-up, so that tests can compare its whole contents and row
    // counts against their own changes alone.
    QVERIFY(m_db->run({ QStringLiteral("DELETE FROM Modifications") }));
}

void TestJournal::cleanup()
{
    // The database lives inside m_dir, and QTemporaryDir deletes its directory on destruction.
    // Closing the database first matters on platforms where an open file can't be removed.
    m_db.reset();
    m_dir.reset();
}

bool TestJournal::downgrade(int target)
{
    ZtSqlQuery query = m_db->query("bool AbstractPhysicalDatabase::downgradeTables(QSqlDatabase&)");
    // SQLite ignores a change of foreign key enforcement inside a transaction, so it is switched
    // off before the transaction begins and back on only after commit or rollback.
    if (!AbstractDatabase::setForeignKeysEnabled(false, query) || !m_db->db().transaction())
        return false;
    bool const result = m_db->onDowngradeTables(query, target);
    // The result decides the fate of the whole downgrade: a failure at any row also takes back the
    // reversals made before it. The tests that expect an unchanged schema after a failure depend
    // on this rollback.
    if (result)
        m_db->db().commit();
    else
        m_db->db().rollback();
    AbstractDatabase::setForeignKeysEnabled(true, query);
    return result;
}

QStringList TestJournal::journal()
{
    // Each row comes back as one string with its columns joined by '|', such as
    // "12103|12104|Add,Table,T". There is no ORDER BY, so expected lists follow the order in which
    // the rows were inserted.
    return m_db->rows(QStringLiteral("SELECT precedent_version, new_version, modification FROM Modifications"));
}

QStringList TestJournal::updates()
{
    ZtSqlQuery query = m_db->query();
    // Entries are strings even when flagged by number, and they keep the order in which they were
    // flagged.
    return AbstractDatabase::loadUpdateList(query);
}

void TestJournal::enumeratorTexts()
{
    QCOMPARE(AbstractDatabase::modificationToString(AbstractDatabase::ChangeType), QStringLiteral("ChangeType"));
    QCOMPARE(AbstractDatabase::modificationTargetToString(AbstractDatabase::Column), QStringLiteral("Column"));
    // A value outside the enumeration gives an empty string. In the other direction unknown text
    // gives -1, because 0 is a real enumerator (Table). Matching is case-sensitive and takes the
    // bare name only, so neither "add" nor a qualified name is found.
    QCOMPARE(AbstractDatabase::modificationToString(static_cast<AbstractDatabase::Modification>(9)), QString());
    QCOMPARE(AbstractDatabase::modificationFromString(QStringLiteral("Rename")), 2);
    QCOMPARE(AbstractDatabase::modificationFromString(QStringLiteral("add")), -1);
    QCOMPARE(AbstractDatabase::modificationFromString(QStringLiteral("AbstractDatabase::Add")), -1);
    QCOMPARE(AbstractDatabase::modificationTargetFromString(QStringLiteral("Table")), 0);
    QCOMPARE(AbstractDatabase::modificationTargetFromString(QString()), -1);
}

void TestJournal::journalRows()
{
    ZtSqlQuery query = m_db->query();
    // A positive version v is journalled as the step from v-1 to v, so 12104 gives 12103|12104 and
    // 1 gives 0|1. Zero or a negative number stands for no version and gives the stored version to
    // the core version, here 12100|15612.
    QVERIFY(AbstractDatabase::saveCreateModification(query, QStringLiteral("T"), 12104));
    QVERIFY(AbstractDatabase::saveAddModification(query, QStringLiteral("T"), QStringLiteral("c"), 12104));
    QVERIFY(AbstractDatabase::saveDropModification(query, QStringLiteral("T"), 12104));
    QVERIFY(AbstractDatabase::saveDropModification(query, QStringLiteral("T"), QStringLiteral("c"), 12104));
    QVERIFY(AbstractDatabase::saveRenameModification(query, QStringLiteral("T"), QStringLiteral("U"), 1));
    QVERIFY(AbstractDatabase::saveRenameModification(
        query, QStringLiteral("T"), QStringLiteral("a"), QStringLiteral("b"), 0));
    QVERIFY(AbstractDatabase::saveChangeColumnTypeModification(
        query, QStringLiteral("T"), QStringLiteral("c"), QStringLiteral("INTEGER"), -5));
    QCOMPARE(journal(),
        (QStringList { "12103|12104|Add,Table,T", "12103|12104|Add,Column,T,c", "12103|12104|Drop,Table,T",
            "12103|12104|Drop,Column,T,c", "0|1|Rename,Table,T,U", "12100|15612|Rename,Column,T,a,b",
            "12100|15612|ChangeType,Column,T,c,INTEGER" }));

    // Without the journal table the change itself is made, but reported as failed.
    QVERIFY(m_db->run({ QStringLiteral("DROP TABLE Modifications") }));
    QVERIFY(!AbstractDatabase::addColumn(
        query, QStringLiteral("Product"), QStringLiteral("size"), QStringLiteral("INTEGER"), true, 12104));
    QVERIFY(AbstractDatabase::tableColumnExist(query, QStringLiteral("Product"), QStringLiteral("size")));
}

// A row is reversed when its precedent version is at or above the target. For the row 12103|12104,
// target 12103 reverses it because 12103 >= 12103, while target 12104 leaves it. The two middle
// rows pin down this boundary.
void TestJournal::reversedRange_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("reversed");
    QTest::newRow("below") << 12000 << true;
    QTest::newRow("precedent version") << 12103 << true;
    QTest::newRow("new version") << 12104 << false;
    QTest::newRow("above") << 13000 << false;
}

void TestJournal::reversedRange()
{
    QFETCH(int, target);
    QFETCH(bool, reversed);
    ZtSqlQuery query = m_db->query();
    QVERIFY(AbstractDatabase::addColumn(
        query, QStringLiteral("Product"), QStringLiteral("size"), QStringLiteral("INTEGER"), true, 12104));
    // Adding the column writes only the journal row; the update must be flagged separately. 12050
    // and "named" have no journal row at all, which shows that the list is trimmed by number
    // alone. With target 12000 both numbers go, with 12103 only 12104 goes, and "named" stays for
    // every target here.
    QVERIFY(AbstractDatabase::flagUpdateAsApplied(query, 12104));
    QVERIFY(AbstractDatabase::flagUpdateAsApplied(query, QStringLiteral("12050")));
    QVERIFY(AbstractDatabase::flagUpdateAsApplied(query, QStringLiteral("named")));

    QVERIFY(downgrade(target));
    QCOMPARE(AbstractDatabase::tableColumnExist(query, QStringLiteral("Product"), QStringLiteral("size")), !reversed);
    QCOMPARE(journal().size(), reversed ? 0 : 1);
    // Updates above the target leave the list whether or not a journal row was reversed; a name counts as 0.
    QStringList expected { QStringLiteral("12104"), QStringLiteral("12050"), QStringLiteral("named") };
    if (target < 12104)
        expected.removeAll(QStringLiteral("12104"));
    if (target < 12050)
        expected.removeAll(QStringLiteral("12050"));
    QCOMPARE(updates(), expected);
}

// Goes down in two stages through five consecutive steps, so the second downgrade has to work from
// exactly the rows the first one left.
void TestJournal::downgradeUndoesUpgrade()
{
    ZtSqlQuery query = m_db->query();
    QVERIFY(AbstractDatabase::createTable(query, QStringLiteral("Cup"), { QStringLiteral("id INTEGER") }, true, 12101));
    QVERIFY(AbstractDatabase::addColumn(
        query, QStringLiteral("Product"), QStringLiteral("size"), QStringLiteral("INTEGER DEFAULT 1"), true, 12102));
    QVERIFY(AbstractDatabase::renameColumn(
        query, QStringLiteral("Product"), QStringLiteral("name"), QStringLiteral("label"), true, 12103));
    QVERIFY(AbstractDatabase::changeColumnType(
        query, QStringLiteral("Product"), QStringLiteral("price"), QStringLiteral("REAL"), true, 12104));
    QVERIFY(AbstractDatabase::renameTable(query, QStringLiteral("Product"), QStringLiteral("Beverage"), true, 12105));

    LogCatcher log;
    QVERIFY(downgrade(12102));
    // The rows starting at 12102, 12103 and 12104 are reversed: the column rename, the retype and
    // the table rename. The added column's row starts at 12101, below the target, and stays. The
    // table rename must be undone first, because the two older rows refer to the table as Product.
    QCOMPARE(log.count(QStringLiteral("Modification to reverse => "), LogLevel::Debug), 3);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'Beverage'")).toInt(), 0);
    QCOMPARE(AbstractDatabase::tableColumns(query, QStringLiteral("Product")),
        (QStringList { "id", "name", "price", "size" }));
    QCOMPARE(AbstractDatabase::tableColumnType(query, QStringLiteral("Product"), QStringLiteral("price")),
        QStringLiteral("INTEGER"));
    // The original values must come through the retype to REAL and back, and size still holds the
    // default it got when the column was added.
    QCOMPARE(m_db->rows(QStringLiteral("SELECT id, name, price, size FROM Product")), QStringList { "1|tea|10|1" });
    QCOMPARE(journal(), (QStringList { "12100|12101|Add,Table,Cup", "12101|12102|Add,Column,Product,size" }));

    QVERIFY(downgrade(12100));
    QCOMPARE(AbstractDatabase::tableColumns(query, QStringLiteral("Product")), (QStringList { "id", "name", "price" }));
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'Cup'")).toInt(), 0);
    QCOMPARE(journal(), QStringList());
}

void TestJournal::enclosingRowIsLeft()
{
    // Journalled without a version: from the stored version (12100) straight to the core version.
    ZtSqlQuery query = m_db->query();
    QVERIFY(AbstractDatabase::addColumn(
        query, QStringLiteral("Product"), QStringLiteral("kept"), QStringLiteral("INTEGER"), true, 0));
    // The row spans 12100 to 15612, so the target 12101 lies inside it. Its precedent version
    // 12100 is below the target, and a step is never half undone, so both column and row remain.
    QVERIFY(downgrade(12101));
    QVERIFY(AbstractDatabase::tableColumnExist(query, QStringLiteral("Product"), QStringLiteral("kept")));
    QCOMPARE(journal(), QStringList { "12100|15612|Add,Column,Product,kept" });
}

// Pairs of changes to the same object, each of which comes out right only if the 12102 change is
// undone before the 12101 one. The volume column must be called size again before the added column
// can be dropped, and likewise CupType must become Cup. For price, going from REAL to TEXT to
// INTEGER restores the type, whereas the opposite order would end at TEXT.
void TestJournal::undoesNewestFirst()
{
    ZtSqlQuery query = m_db->query();
    QVERIFY(AbstractDatabase::addColumn(
        query, QStringLiteral("Product"), QStringLiteral("size"), QStringLiteral("INTEGER"), true, 12101));
    QVERIFY(AbstractDatabase::renameColumn(
        query, QStringLiteral("Product"), QStringLiteral("size"), QStringLiteral("volume"), true, 12102));
    QVERIFY(AbstractDatabase::createTable(query, QStringLiteral("Cup"), { QStringLiteral("id INTEGER") }, true, 12101));
    QVERIFY(AbstractDatabase::renameTable(query, QStringLiteral("Cup"), QStringLiteral("CupType"), true, 12102));
    QVERIFY(AbstractDatabase::changeColumnType(
        query, QStringLiteral("Product"), QStringLiteral("price"), QStringLiteral("TEXT"), true, 12101));
    QVERIFY(AbstractDatabase::changeColumnType(
        query, QStringLiteral("Product"), QStringLiteral("price"), QStringLiteral("REAL"), true, 12102));

    QVERIFY(downgrade(12100));
    QCOMPARE(AbstractDatabase::tableColumns(query, QStringLiteral("Product")), (QStringList { "id", "name", "price" }));
    QCOMPARE(AbstractDatabase::tableColumnType(query, QStringLiteral("Product"), QStringLiteral("price")),
        QStringLiteral("INTEGER"));
    // The pattern covers both names, so a table left behind under either Cup or CupType is
    // noticed.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name LIKE 'Cup%'")).toInt(), 0);
    QCOMPARE(journal(), QStringList());
}

void TestJournal::unrevertableUpdate_data()
{
    QTest::addColumn<int>("lastUnrevertable");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("accepted");
    // The limit itself is still an allowed target: with 13002 stored, a downgrade to 13002 passes
    // and one to 13001 is refused.
    QTest::newRow("below") << 13002 << 13001 << false;
    QTest::newRow("at") << 13002 << 13002 << true;
    QTest::newRow("zero") << 0 << 12000 << true;
    QTest::newRow("none") << -1 << 12000 << true;
}

void TestJournal::unrevertableUpdate()
{
    QFETCH(int, lastUnrevertable);
    QFETCH(int, target);
    QFETCH(bool, accepted);
    ZtSqlQuery query = m_db->query();
    // -1 means that nothing is written, which covers a database where the limit was never set. It
    // must behave like a stored 0, which blocks nothing here.
    if (lastUnrevertable != -1)
        QVERIFY(AbstractDatabase::setlastUnrevertableUpdate(query, lastUnrevertable));
    // 13100 lies above all targets in the data, so an accepted downgrade must remove both the flag
    // and the column, and a refused one must keep both.
    QVERIFY(AbstractDatabase::flagUpdateAsApplied(query, 13100));
    QVERIFY(AbstractDatabase::addColumn(
        query, QStringLiteral("Product"), QStringLiteral("size"), QStringLiteral("INTEGER"), true, 13100));

    LogCatcher log;
    QCOMPARE(downgrade(target), accepted);
    QCOMPARE(log.count(QStringLiteral("Can't downgrade database, due to un-revertable upgrade"), LogLevel::Event),
        accepted ? 0 : 1);
    QCOMPARE(AbstractDatabase::tableColumnExist(query, QStringLiteral("Product"), QStringLiteral("size")), !accepted);
    QCOMPARE(journal().size(), accepted ? 0 : 1);
    QCOMPARE(updates().size(), accepted ? 0 : 1);
}

void TestJournal::droppedTableRefusesDowngrade()
{
    ZtSqlQuery query = m_db->query();
    QVERIFY(AbstractDatabase::addColumn(
        query, QStringLiteral("Product"), QStringLiteral("size"), QStringLiteral("INTEGER"), true, 12101));
    // The journal holds only the names of a dropped column, not its contents, so this step can't
    // be undone. It blocks the whole downgrade, including the addition at 12101 that could be
    // reversed by itself.
    QVERIFY(AbstractDatabase::dropColumn(query, QStringLiteral("Product"), QStringLiteral("price"), true, 12102));
    QVERIFY(AbstractDatabase::flagUpdateAsApplied(query, 12102));

    LogCatcher log;
    QVERIFY(!downgrade(12100));
    QCOMPARE(log.count(QStringLiteral("Can't downgrade database, due to un-revertable upgrade"), LogLevel::Event), 1);
    // Nothing was reversed and the bookkeeping is untouched.
    QCOMPARE(AbstractDatabase::tableColumns(query, QStringLiteral("Product")), (QStringList { "id", "name", "size" }));
    QCOMPARE(journal().size(), 2);
    // Only 12102 was flagged; the 12101 change appears in the journal but never entered this list.
    QCOMPARE(updates(), QStringList { "12102" });
}

void TestJournal::bookkeepingOfRows()
{
    ZtSqlQuery query = m_db->query();
    // Two rows of one version pair, an unknown word and an unsupported retype of a table.
    QVERIFY(AbstractDatabase::execModification(query, QStringLiteral("Add,Table,Gone1"), 12101));
    // execModification only records the text it is given, so the Gone tables are created by hand
    // below. Both rows share the pair 12100|12101, and both tables must go, so rows can't be
    // treated as unique per version pair.
    QVERIFY(AbstractDatabase::execModification(query, QStringLiteral("Add,Table,Gone2"), 12101));
    QVERIFY(AbstractDatabase::execModification(query, QStringLiteral("Grow,Table,Product"), 12102));
    QVERIFY(m_db->run({ QStringLiteral("CREATE TABLE Gone1 (a)"), QStringLiteral("CREATE TABLE Gone2 (a)") }));
    // The unknown word "Grow" doesn't fail the downgrade: Product is left alone and the row is
    // removed with the others.
    QVERIFY(downgrade(12100));
    QCOMPARE(journal(), QStringList());
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name LIKE 'Gone%'")).toInt(), 0);
    QCOMPARE(AbstractDatabase::tableColumns(query, QStringLiteral("Product")), (QStringList { "id", "name", "price" }));

    LogCatcher log;
    // Unlike an unknown word, a known change applied to an unsupported target is an error and
    // makes the downgrade fail.
    QVERIFY(AbstractDatabase::execModification(query, QStringLiteral("ChangeType,Table,Product,x"), 12101));
    QVERIFY(!downgrade(12100));
    QVERIFY(log.contains(
        QStringLiteral("Not supported downgrade of changeColumnType for target that is not Column"), LogLevel::Error));
    QCOMPARE(journal().size(), 1); // rolled back with the failed downgrade
}

void TestJournal::refusedUpdateListFailsTheDowngrade()
{
    ZtSqlQuery query = m_db->query();
    QVERIFY(AbstractDatabase::addColumn(
        query, QStringLiteral("Product"), QStringLiteral("size"), QStringLiteral("INTEGER"), true, 12101));
    QVERIFY(AbstractDatabase::flagUpdateAsApplied(query, 12101));
    // The trigger makes SQLite abort updates of the settings table, where the applied updates are
    // kept. It is installed after 12101 has been flagged so that it hits the downgrade and not the
    // set-up.
    QVERIFY(m_db->run({ QStringLiteral("CREATE TRIGGER KeepFlags BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, "
                                       "'flags refused'); END")
                            .arg(AbstractDatabase::TableJsonSerializedSettings) }));

    LogCatcher log;
    // Trimming the update list counts as part of the downgrade. If it could fail silently, 12101
    // would stay listed as applied although its column was gone.
    QVERIFY(!downgrade(12100));
    QCOMPARE(
        log.count(QStringLiteral(": Failed to remove the reversed updates from the applied updates"), LogLevel::Error),
        1);
    // Rolled back: the column, its journal row and the applied update stay together.
    QCOMPARE(AbstractDatabase::tableColumns(query, QStringLiteral("Product")),
        (QStringList { "id", "name", "price", "size" }));
    QCOMPARE(journal().size(), 1);
    QCOMPARE(updates(), QStringList { "12101" });
}

// The tests need no windows, so a main without a GUI application is enough. The class with
// Q_OBJECT is defined in this source file, so its moc output has to be included here, after the
// class, for the test to link.
QTEST_GUILESS_MAIN(TestJournal)
#include "tst_journal.moc"
