/*
 * Runs the schema helpers of AbstractDatabase against SQLite databases: reading columns, deriving
 * changed table definitions, creating, renaming, rebuilding and copying tables, and setting up a
 * connection. Each test gets a new temporary directory and a seeded database, calls a helper
 * through a ZtSqlQuery or a connection, then reads back sqlite_master, the rows, the Modifications
 * journal and the log. Foreign keys are on by default here, so the order of switching them off,
 * beginning a transaction and rebuilding matters in many tests. Failing calls are checked as
 * closely as good ones, since they must leave neither half-made tables nor journal lines.
 */
#include "LogCatcher.h"
#include "TestDatabase.h"

#include "database/AbstractDatabase.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using Rebuild = std::function<bool(ZtSqlQuery &)>;
// Test data columns are stored as QVariant, so the function type has to be known to the meta-type
// system before addColumn() and QFETCH can use it.
Q_DECLARE_METATYPE(Rebuild)

class TestSchema : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around each test function and each of its data rows, so a
    // table changed by one row is back to its first state for the next.
    void init();
    void cleanup();

    void columnsAndTypes();
    void definitionTransformations();
    void definitionLookupIsLiteral();
    void createAndRenameTables();
    void renameColumnsKeepsRows();
    void changeColumnType();
    void dropColumns();
    void dropColumnWithConstraints_data();
    void dropColumnWithConstraints();
    void addColumns();
    void constraints();
    void missingTable();
    void rebuildKeepsForeignKeysOfOtherTables_data();
    void rebuildKeepsForeignKeysOfOtherTables();
    void rebuildWithForeignKeysOnKeepsOtherTables_data();
    void rebuildWithForeignKeysOnKeepsOtherTables();
    void copyDatabase();
    void copyIntoExistingTableRollsBack();
    void copyRefusesRowsWithoutParent();
    void copyInsideCallersTransactionIsRefused();
    void copyOfDamagedTableFails();
    void connectionPragmas();
    void inMemoryConnectionPragmas();
    void legacyAlterTableSwitch_data();
    void legacyAlterTableSwitch();

private:
    // Needs the directory made by init(), so it may be used from there until cleanup().
    QString path(QString const &name) const { return m_dir->filePath(name); }
    QStringList journal();

    // Declared before the database, so that on destruction too the connection goes first and the
    // directory with its file last.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestDatabase> m_db;
};

void TestSchema::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_db = std::make_unique<TestDatabase>(path(QStringLiteral("schema.sqlite")));
    // Products 1 and 2 have no id_other, so they need no row in Other while foreign keys are
    // enforced. The Version 12000 comes back as the old version in a journal line written with
    // version 0.
    QVERIFY(m_db->run({ QStringLiteral("Create Table Modifications(precedent_version varchar(10), new_version "
                                       "varchar(10), modification varchar(255))"),
        QStringLiteral("CREATE TABLE Infos (Name varchar(20) NOT NULL UNIQUE, Value varchar(250))"),
        QStringLiteral("INSERT INTO Infos VALUES ('Version', '12000')"),
        QStringLiteral("CREATE TABLE Other (id_other INTEGER PRIMARY KEY)"),
        QStringLiteral("CREATE TABLE Product (id INTEGER PRIMARY KEY, name TEXT NOT NULL, "
                       "price INTEGER DEFAULT 0, id_other INTEGER REFERENCES Other(id_other))"),
        QStringLiteral("INSERT INTO Product VALUES (1, 'tea', 10, NULL), (2, 'coffee', 20, NULL)") }));
}

void TestSchema::cleanup()
{
    // The database is closed before its directory is removed, since an open file can keep the
    // directory from being deleted.
    m_db.reset();
    m_dir.reset();
}

QStringList TestSchema::journal()
{
    // rows() joins the fields of a row with "|", so an entry reads like
    // "12103|12104|Add,Table,Cup".
    return m_db->rows(QStringLiteral("SELECT precedent_version, new_version, modification FROM Modifications"));
}

void TestSchema::columnsAndTypes()
{
    ZtSqlQuery query = m_db->query();
    QCOMPARE(AbstractDatabase::tableColumns(query, QStringLiteral("Product")),
        (QStringList { "id", "name", "price", "id_other" }));
    QCOMPARE(AbstractDatabase::tableColumnType(query, QStringLiteral("Product"), QStringLiteral("price")),
        QStringLiteral("INTEGER"));
    QVERIFY(AbstractDatabase::tableColumnExist(query, QStringLiteral("Product"), QStringLiteral("name")));
    // The column name is compared with case, although SQLite itself would accept Name for name.
    QVERIFY(!AbstractDatabase::tableColumnExist(query, QStringLiteral("Product"), QStringLiteral("Name")));

    // Reads that stop at the row they need leave nothing open that would lock the schema.
    QVERIFY(m_db->run({ QStringLiteral("CREATE TABLE Scratch (a)") }));
    QVERIFY(!AbstractDatabase::createTableQuery(query, QStringLiteral("Scratch"), QStringList()).isEmpty());
    QCOMPARE(AbstractDatabase::tableColumnType(query, QStringLiteral("Product"), QStringLiteral("id")),
        QStringLiteral("INTEGER"));
    ZtSqlQuery other = m_db->query();
    // The drop runs through a second query while the first still exists. A read left unfinished on
    // the first would lock the table and make this fail.
    QVERIFY(AbstractDatabase::dropTable(other, QStringLiteral("Scratch"), false, 0));

    LogCatcher log;
    QCOMPARE(AbstractDatabase::tableColumnType(query, QStringLiteral("Product"), QStringLiteral("colour")), QString());
    QVERIFY(
        log.contains(QStringLiteral("\tFailed to find the column \"colour\" in table \"Product\"!"), LogLevel::Error));
}

void TestSchema::definitionTransformations()
{
    // SQLite does not check at CREATE TABLE that a referenced table or column exists, so Names and
    // Other(idx) may be missing here. The column idx is chosen because it contains id, which shows
    // how far a rename reaches.
    QVERIFY(m_db->run({ QStringLiteral("CREATE TABLE Link (id INTEGER REFERENCES Other(idx), label TEXT REFERENCES "
                                       "Names(label), FOREIGN KEY(id) REFERENCES Other(id))") }));
    ZtSqlQuery query = m_db->query();
    // A table constraint whose own columns name a left-out column goes with it.
    QCOMPARE(AbstractDatabase::createTableQuery(query, QStringLiteral("Link"), QStringList { QStringLiteral("id") }),
        QStringLiteral("Create Table Link(label TEXT REFERENCES Names(label));"));
    // Every occurrence of a renamed word changes, inside other names too.
    QCOMPARE(AbstractDatabase::createTableQuery(query, QStringLiteral("Link"),
                 QMap<QString, QString> { { QStringLiteral("id"), QStringLiteral("uid") } }),
        QStringLiteral("Create Table Link(uid INTEGER REFERENCES Other(uidx),label TEXT REFERENCES Names(label),"
                       "FOREIGN KEY(uid) REFERENCES Other(uid));"));
    // A new name that contains the old one is applied once.
    QCOMPARE(AbstractDatabase::createTableQuery(query, QStringLiteral("Link"),
                 QMap<QString, QString> { { QStringLiteral("label"), QStringLiteral("label_text") } }),
        QStringLiteral("Create Table Link(id INTEGER REFERENCES Other(idx),label_text TEXT REFERENCES "
                       "Names(label_text),FOREIGN KEY(id) REFERENCES Other(id));"));
    QCOMPARE(AbstractDatabase::createTableQuery(query, QStringLiteral("Link"),
                 QStringList { QStringLiteral("id"), QStringLiteral("label"), QStringLiteral("FOREIGN") }),
        QStringLiteral("Create Table Link);"));
}

void TestSchema::definitionLookupIsLiteral()
{
    // "_" is no wildcard: the definition of AxB is not taken for A_B.
    QVERIFY(m_db->run(
        { QStringLiteral("CREATE TABLE AxB (wrong TEXT)"), QStringLiteral("CREATE TABLE A_B (right TEXT)") }));
    ZtSqlQuery query = m_db->query();
    QCOMPARE(AbstractDatabase::createTableQuery(query, QStringLiteral("A_B"), QStringList()),
        QStringLiteral("Create Table A_B(right TEXT);"));
    // The lookup ignores case as SQLite does, and the result carries the name as it was asked for,
    // a_b, not the stored A_B.
    QCOMPARE(AbstractDatabase::createTableQuery(query, QStringLiteral("a_b"), QStringList()),
        QStringLiteral("Create Table a_b(right TEXT);"));
    // "%" is taken literally as well, so this finds no table and gives a null string.
    QCOMPARE(AbstractDatabase::createTableQuery(query, QStringLiteral("A%"), QStringList()), QString());
}

void TestSchema::createAndRenameTables()
{
    ZtSqlQuery query = m_db->query();
    // The last two arguments turn the journal on and give the version reached. The line records
    // the step from the version before, so 12104 is written as "12103|12104".
    QVERIFY(AbstractDatabase::createTable(query, QStringLiteral("Cup"),
        { QStringLiteral("id INTEGER PRIMARY KEY"), QStringLiteral("size INTEGER") }, true, 12104));
    QCOMPARE(m_db->tableSql(QStringLiteral("Cup")),
        QStringLiteral("CREATE TABLE 'Cup'(id INTEGER PRIMARY KEY, size INTEGER)"));
    // A table without columns is refused, and the refusal leaves no line in the journal compared
    // at the end.
    QVERIFY(!AbstractDatabase::createTable(query, QStringLiteral("Empty"), QStringList(), true, 12104));

    QVERIFY(AbstractDatabase::renameTable(query, QStringLiteral("Cup"), QStringLiteral("CupType"), true, 0));
    // The journal is off for this rename, so CupType to Cups is missing from the entries below.
    QVERIFY(AbstractDatabase::renameTable(query, QStringLiteral("CupType"), QStringLiteral("Cups"), false, 0));
    LogCatcher log;
    // Cup has already been renamed, so there is nothing left under that name; the failure is
    // logged as a warning and not journalled.
    QVERIFY(!AbstractDatabase::renameTable(query, QStringLiteral("Cup"), QStringLiteral("X"), true, 0));
    QVERIFY(log.contains(QStringLiteral("\tFailed to rename the 'Cup' table!"), LogLevel::Warning));

    QVERIFY(AbstractDatabase::dropTable(query, QStringLiteral("Cups"), true, 12105));
    QVERIFY(!AbstractDatabase::dropTable(query, QStringLiteral("Cups"), true, 12105));
    QVERIFY(log.contains(QStringLiteral("\tFailed to delete the 'Cups' table!"), LogLevel::Warning));
    QCOMPARE(journal(),
        (QStringList {
            "12103|12104|Add,Table,Cup", "12000|15612|Rename,Table,Cup,CupType", "12104|12105|Drop,Table,Cups" }));
}

void TestSchema::renameColumnsKeepsRows()
{
    ZtSqlQuery query = m_db->query();
    QVERIFY(AbstractDatabase::renameColumn(
        query, QStringLiteral("Product"), QStringLiteral("price"), QStringLiteral("cost"), true, 12104));
    QCOMPARE(
        m_db->rows(QStringLiteral("SELECT id, name, cost FROM Product")), (QStringList { "1|tea|10", "2|coffee|20" }));
    // The commas without a following space show that the table was created anew from a derived
    // definition. NOT NULL, DEFAULT and REFERENCES come through unchanged.
    QCOMPARE(m_db->tableSql(QStringLiteral("Product")),
        QStringLiteral("CREATE TABLE Product(id INTEGER PRIMARY KEY,name TEXT NOT NULL,cost INTEGER DEFAULT "
                       "0,id_other INTEGER REFERENCES Other(id_other))"));

    // Names pair by position; a surplus name is ignored.
    QVERIFY(AbstractDatabase::renameColumns(query, QStringLiteral("Product"),
        { QStringLiteral("name"), QStringLiteral("cost"), QStringLiteral("x") },
        { QStringLiteral("title"), QStringLiteral("price") }, true, 12105));
    QCOMPARE(AbstractDatabase::tableColumns(query, QStringLiteral("Product")),
        (QStringList { "id", "title", "price", "id_other" }));
    QCOMPARE(m_db->rows(QStringLiteral("SELECT title, price FROM Product")), (QStringList { "tea|10", "coffee|20" }));
    // The journal gets one line for each renamed pair, not one for each call, so the second call
    // adds two lines with the same version step.
    QCOMPARE(journal(),
        (QStringList { "12103|12104|Rename,Column,Product,price,cost", "12104|12105|Rename,Column,Product,name,title",
            "12104|12105|Rename,Column,Product,cost,price" }));
    // No table may be left behind under the name used for setting the old one aside.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'Product_old'")).toInt(), 0);
}

void TestSchema::changeColumnType()
{
    ZtSqlQuery query = m_db->query();
    QVERIFY(AbstractDatabase::changeColumnType(
        query, QStringLiteral("Product"), QStringLiteral("price"), QStringLiteral("REAL"), true, 12104));
    QCOMPARE(AbstractDatabase::tableColumnType(query, QStringLiteral("Product"), QStringLiteral("price")),
        QStringLiteral("REAL"));
    // Copying the rows into a REAL column converts them, so the stored integers 10 and 20 are now
    // of type real, not just declared so.
    QCOMPARE(m_db->rows(QStringLiteral("SELECT typeof(price) FROM Product")), (QStringList { "real", "real" }));
    // The journal records the type the column had before, INTEGER, rather than the new one.
    QCOMPARE(journal(), QStringList { "12103|12104|ChangeType,Column,Product,price,INTEGER" });

    LogCatcher log;
    QVERIFY(!AbstractDatabase::changeColumnType(
        query, QStringLiteral("Product"), QStringLiteral("colour"), QStringLiteral("TEXT"), true, 12105));
    QVERIFY(log.contains(QStringLiteral("\tFailed to find the column \"colour\" in table \"Product\"!")));
    // The failed change adds no line, so the one entry of the first call remains.
    QCOMPARE(journal().size(), 1);
}

void TestSchema::dropColumns()
{
    ZtSqlQuery query = m_db->query();
    // Both columns go in one call, and each gets its own journal line with the same version step.
    QVERIFY(AbstractDatabase::dropColumns(
        query, QStringLiteral("Product"), { QStringLiteral("price"), QStringLiteral("id_other") }, true, 12104));
    QCOMPARE(m_db->rows(QStringLiteral("SELECT * FROM Product")), (QStringList { "1|tea", "2|coffee" }));
    QCOMPARE(journal(),
        (QStringList { "12103|12104|Drop,Column,Product,price", "12103|12104|Drop,Column,Product,id_other" }));

    // Dropping every column leaves nothing to create and copy.
    LogCatcher log;
    // The caller holds the transaction, so it is the caller's rollback that undoes whatever the
    // failed call did before it gave up.
    QVERIFY(m_db->db().transaction());
    QVERIFY(!AbstractDatabase::dropColumns(
        query, QStringLiteral("Product"), { QStringLiteral("id"), QStringLiteral("name") }, true, 12105));
    QVERIFY(log.contains(QStringLiteral("\tFail to recreate the 'Product' table !"), LogLevel::Error));
    QVERIFY(m_db->db().rollback());
    QCOMPARE(m_db->rows(QStringLiteral("SELECT * FROM Product")), (QStringList { "1|tea", "2|coffee" }));
    QCOMPARE(journal().size(), 2);
}

void TestSchema::dropColumnWithConstraints_data()
{
    // The columns are the statement that creates T, the column to drop, the definition expected
    // without it, and the foreign keys expected afterwards as "table|from|to".
    QTest::addColumn<QString>("create");
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<QString>("definition");
    QTest::addColumn<QStringList>("foreignKeys");

    // FOREIGN KEY(id_recipe) could not stand without its column, so the constraint is dropped
    // along with it.
    QTest::newRow("foreign key of the dropped column")
        << "CREATE TABLE T (id INTEGER PRIMARY KEY AUTOINCREMENT, id_recipe integer(10), name TEXT, "
           "FOREIGN KEY(id_recipe) REFERENCES Recipe(id_recipe) ON DELETE SET NULL)"
        << "id_recipe"
        << "Create Table T(id INTEGER PRIMARY KEY AUTOINCREMENT,name TEXT);" << QStringList();
    // Neither constraint names erogation_time, so both stay. The comma inside PRIMARY KEY(...)
    // must not be taken for the end of a definition.
    QTest::newRow("composite key kept, other foreign key kept")
        << "CREATE TABLE T (id_configuration integer(10), id_beverage integer(10), erogation_time integer(10), "
           "PRIMARY KEY(id_configuration, id_beverage), FOREIGN KEY(id_beverage) REFERENCES Beverage(id_beverage) "
           "ON DELETE CASCADE)"
        << "erogation_time"
        << "Create Table T(id_configuration integer(10),id_beverage integer(10),PRIMARY "
           "KEY(id_configuration,id_beverage),FOREIGN KEY(id_beverage) REFERENCES Beverage(id_beverage) ON DELETE "
           "CASCADE);"
        << QStringList { "Beverage|id_beverage|id_beverage" };
    // A key over a and b is removed as a whole when b goes. It is not cut down to PRIMARY KEY(a),
    // which would demand unique values of a alone.
    QTest::newRow("composite key naming the dropped column")
        << "CREATE TABLE T (a integer(10), b integer(10), c TEXT, PRIMARY KEY(a,b))"
        << "b"
        << "Create Table T(a integer(10),c TEXT);" << QStringList();
    // UNIQUE(c, b) goes although c stays, and the space before b must not hide the name.
    QTest::newRow("unique constraint naming the dropped column")
        << "CREATE TABLE T (a integer(10), b integer(10), c TEXT, UNIQUE(c, b))"
        << "b"
        << "Create Table T(a integer(10),c TEXT);" << QStringList();
    // Just the constraint's own columns count. Here id_link is a column of Owner, so the key on
    // id_owner has to survive the loss of T's own id_link.
    QTest::newRow("same name referenced in another table")
        << "CREATE TABLE T (id INTEGER PRIMARY KEY AUTOINCREMENT, id_owner integer(10), id_link integer(10), "
           "FOREIGN KEY(id_owner) REFERENCES Owner(id_link) ON DELETE CASCADE)"
        << "id_link"
        << "Create Table T(id INTEGER PRIMARY KEY AUTOINCREMENT,id_owner integer(10),FOREIGN KEY(id_owner) "
           "REFERENCES Owner(id_link) ON DELETE CASCADE);"
        << QStringList { "Owner|id_owner|id_link" };
    // The odd spacing in "Owner ( id_link)" puts the dropped name inside another column's
    // definition. That column must stay, text and key unchanged.
    QTest::newRow("column referencing the same name elsewhere")
        << "CREATE TABLE T (id_link integer(10), id_owner INTEGER REFERENCES Owner ( id_link) ON DELETE CASCADE)"
        << "id_link"
        << "Create Table T(id_owner INTEGER REFERENCES Owner ( id_link) ON DELETE CASCADE);"
        << QStringList { "Owner|id_owner|id_link" };
}

void TestSchema::dropColumnWithConstraints()
{
    QFETCH(QString, create);
    QFETCH(QString, dropped);
    QFETCH(QString, definition);
    QFETCH(QStringList, foreignKeys);
    // The three parent tables exist for each data row, whether its T refers to them or not, and
    // are created before T.
    QVERIFY(m_db->run({ QStringLiteral("CREATE TABLE Recipe (id_recipe INTEGER PRIMARY KEY)"),
        QStringLiteral("CREATE TABLE Beverage (id_beverage INTEGER PRIMARY KEY)"),
        QStringLiteral("CREATE TABLE Owner (id_link INTEGER PRIMARY KEY)"), create }));
    ZtSqlQuery query = m_db->query();
    QCOMPARE(AbstractDatabase::createTableQuery(query, QStringLiteral("T"), QStringList { dropped }), definition);
    LogCatcher log;
    // On failure the captured log is printed, since the return value alone does not tell which
    // step went wrong.
    QVERIFY2(AbstractDatabase::dropColumn(query, QStringLiteral("T"), dropped, true, 11405),
        qPrintable(log.messages().join(QLatin1Char('\n'))));
    QVERIFY(!m_db->rows(QStringLiteral("SELECT name FROM pragma_table_info('T')")).contains(dropped));
    // table, from and to are SQL keywords, so they are quoted to be read as column names.
    QCOMPARE(m_db->rows(QStringLiteral("SELECT \"table\", \"from\", \"to\" FROM pragma_foreign_key_list('T')")),
        foreignKeys);
    QCOMPARE(journal(), QStringList { QStringLiteral("11404|11405|Drop,Column,T,%1").arg(dropped) });
}

void TestSchema::addColumns()
{
    ZtSqlQuery query = m_db->query();
    QVERIFY(AbstractDatabase::addColumn(
        query, QStringLiteral("Product"), QStringLiteral("size"), QStringLiteral("INTEGER DEFAULT 3"), true, 12104));
    // Rows that were there before the new column read its default, 3.
    QCOMPARE(m_db->rows(QStringLiteral("SELECT size FROM Product")), (QStringList { "3", "3" }));
    // The value 5 differs from the default and from NULL, so the next step can show that the old
    // values are really gone.
    QVERIFY(m_db->run({ QStringLiteral("UPDATE Product SET size = 5") }));

    LogCatcher log;
    // An existing column is dropped with its values and added again.
    QVERIFY(AbstractDatabase::addColumnDropDuplicate(
        query, QStringLiteral("Product"), QStringLiteral("size"), QStringLiteral("INTEGER"), true, 12105));
    QVERIFY(log.contains(QStringLiteral("\tColumn size already exists, dropping it !"), LogLevel::Warning));
    QCOMPARE(m_db->rows(QStringLiteral("SELECT size FROM Product")), (QStringList { "NULL", "NULL" }));
    QVERIFY(AbstractDatabase::addColumnDropDuplicate(
        query, QStringLiteral("Product"), QStringLiteral("depth"), QStringLiteral("INTEGER"), false, 0));
    // Without the drop of a duplicate, adding a column that exists is an error and nothing is
    // journalled.
    QVERIFY(!AbstractDatabase::addColumn(
        query, QStringLiteral("Product"), QStringLiteral("depth"), QStringLiteral("INTEGER"), true, 12106));
    // The call that replaced size wrote two lines, a drop and an add. The first depth was added
    // with the journal off and the second one failed, so depth does not appear.
    QCOMPARE(journal(),
        (QStringList { "12103|12104|Add,Column,Product,size", "12104|12105|Drop,Column,Product,size",
            "12104|12105|Add,Column,Product,size" }));
}

void TestSchema::constraints()
{
    QVERIFY(m_db->run({ QStringLiteral("CREATE TABLE Keyed (id INTEGER PRIMARY KEY, code TEXT NOT NULL, note text "
                                       "DEFAULT 'x')"),
        QStringLiteral("CREATE TABLE Lower (id int PRIMARY KEY, code TEXT)"),
        QStringLiteral("INSERT INTO Keyed VALUES (4, 'a', 'n'), (9, 'b', 'm')"),
        QStringLiteral("INSERT INTO Lower VALUES (1, 'a')") }));
    ZtSqlQuery query = m_db->query();
    // The new definition is written from the table's columns, not copied from the old text: text
    // becomes TEXT, the INTEGER key gains AUTOINCREMENT, and the given constraint comes last.
    QVERIFY(AbstractDatabase::setConstraints(query, QStringLiteral("Keyed"), QStringLiteral("UNIQUE(code)")));
    QCOMPARE(m_db->tableSql(QStringLiteral("Keyed")),
        QStringLiteral("CREATE TABLE Keyed(id INTEGER PRIMARY KEY AUTOINCREMENT, code TEXT NOT NULL, note TEXT, "
                       "UNIQUE(code))"));
    // The ids 4 and 9 are copied as they are, not numbered again from 1, so references to them
    // stay valid.
    QCOMPARE(m_db->rows(QStringLiteral("SELECT * FROM Keyed")), (QStringList { "4|a|n", "9|b|m" }));
    // Code 'a' is already taken by row 4, so the refused insert proves that the new UNIQUE
    // constraint is in force.
    QVERIFY(!m_db->run({ QStringLiteral("INSERT INTO Keyed (code) VALUES ('a')") }));

    // A key of another type than INTEGER loses its key.
    QVERIFY(AbstractDatabase::setConstraints(query, QStringLiteral("Lower"), QStringList()));
    QCOMPARE(m_db->tableSql(QStringLiteral("Lower")), QStringLiteral("CREATE TABLE Lower(id INT, code TEXT)"));
    // setConstraints() takes no journal arguments, and neither call left an entry.
    QCOMPARE(journal(), QStringList());
}

void TestSchema::missingTable()
{
    ZtSqlQuery query = m_db->query();
    LogCatcher log;
    // Asking SQLite for the columns of an unknown table gives no rows rather than an error, so the
    // list is empty and no failure is logged.
    QCOMPARE(AbstractDatabase::tableColumns(query, QStringLiteral("Missing")), QStringList());
    QVERIFY(!log.contains(QStringLiteral("Fail to get columns")));
    QCOMPARE(AbstractDatabase::createTableQuery(query, QStringLiteral("Missing"), QStringList()), QString());

    QVERIFY(!AbstractDatabase::renameColumn(
        query, QStringLiteral("Missing"), QStringLiteral("a"), QStringLiteral("b"), true, 1));
    QVERIFY(!AbstractDatabase::dropColumn(query, QStringLiteral("Missing"), QStringLiteral("a"), true, 1));
    QVERIFY(
        !AbstractDatabase::recreateTable(query, QStringLiteral("Missing"), QStringLiteral("CREATE TABLE Missing(a)")));
    // All three rebuilds above stop at their first step, moving the old table aside, so the same
    // error is logged three times.
    QCOMPARE(log.count(QStringLiteral("\tFail to rename the 'Missing' table !"), LogLevel::Error), 3);
    QCOMPARE(journal(), QStringList());
    // The pattern also covers names that start with Missing, such as one used for a table set
    // aside.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name LIKE 'Missing%'")).toInt(), 0);
}

void TestSchema::rebuildKeepsForeignKeysOfOtherTables_data()
{
    // A row holds the rebuild to run as a function. It receives the query from the test, which
    // decides first about foreign keys and the transaction.
    QTest::addColumn<Rebuild>("rebuild");
    // The four rows rebuild Product in four ways. Product is the table that the children in both
    // tests refer to.
    QTest::newRow("rename column") << Rebuild([](ZtSqlQuery &q) {
        return AbstractDatabase::renameColumn(
            q, QStringLiteral("Product"), QStringLiteral("name"), QStringLiteral("label"), true, 12104);
    });
    QTest::newRow("change column type") << Rebuild([](ZtSqlQuery &q) {
        return AbstractDatabase::changeColumnType(
            q, QStringLiteral("Product"), QStringLiteral("price"), QStringLiteral("REAL"), true, 12104);
    });
    QTest::newRow("drop column") << Rebuild([](ZtSqlQuery &q) {
        return AbstractDatabase::dropColumn(q, QStringLiteral("Product"), QStringLiteral("price"), true, 12104);
    });
    QTest::newRow("constraints") << Rebuild([](ZtSqlQuery &q) {
        return AbstractDatabase::setConstraints(q, QStringLiteral("Product"), QStringLiteral("UNIQUE(name)"));
    });
}

void TestSchema::rebuildKeepsForeignKeysOfOtherTables()
{
    QFETCH(Rebuild, rebuild);
    QString const file = path(QStringLiteral("schema.sqlite"));
    QVERIFY(m_db->run({ QStringLiteral("CREATE TABLE Recipe (id INTEGER PRIMARY KEY, id_product INTEGER REFERENCES "
                                       "Product(id) ON DELETE CASCADE)"),
        QStringLiteral("INSERT INTO Recipe VALUES (10, 1), (20, 2)") }));
    // By default SQLite rewrites references in other tables when a table is renamed, so the
    // child's text is kept here and compared word for word after the rebuild.
    QString const childBefore = m_db->tableSql(QStringLiteral("Recipe"));

    // As an update run does it: enforcement off, one transaction.
    ZtSqlQuery query = m_db->query();
    // The order matters: SQLite ignores a change of foreign_keys inside a transaction. Enforcement
    // is switched off before the transaction begins and on again after the commit.
    QVERIFY(AbstractDatabase::setForeignKeysEnabled(false, query));
    QVERIFY(m_db->db().transaction());
    QVERIFY(rebuild(query));
    QVERIFY(m_db->db().commit());
    QVERIFY(AbstractDatabase::setForeignKeysEnabled(true, query));

    QCOMPARE(m_db->tableSql(QStringLiteral("Recipe")), childBefore);
    QCOMPARE(m_db->rows(QStringLiteral("SELECT * FROM Recipe")), (QStringList { "10|1", "20|2" }));
    // The rebuild may switch legacy_alter_table for its rename but must put it back, or later
    // renames on this connection would behave differently.
    QCOMPARE(m_db->scalar(QStringLiteral("PRAGMA legacy_alter_table")).toInt(), 0);
    QCOMPARE(m_db->rows(QStringLiteral("PRAGMA foreign_key_check")), QStringList());

    // The child still follows its parent: the cascade reaches it and unknown parents are refused.
    QVERIFY(m_db->run({ QStringLiteral("DELETE FROM Product WHERE id = 1") }));
    // Deleting product 1 takes recipe 10 with it, and recipe 20, which refers to product 2, stays.
    QCOMPARE(m_db->rows(QStringLiteral("SELECT * FROM Recipe")), QStringList { "20|2" });
    // There is no product 7, so the insert has to fail.
    QVERIFY(!m_db->run({ QStringLiteral("INSERT INTO Recipe VALUES (30, 7)") }));

    // The file is read again by name through sqliteCli, so the result does not rest on what the
    // test's own connection sees.
    QCOMPARE(sqliteCli(file, QStringLiteral("PRAGMA foreign_key_check;")), QStringList());
    QCOMPARE(sqliteCli(file, QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'Recipe';")),
        QStringList { childBefore });
}

// The same four rebuilds run here with enforcement left on, where they have to be refused instead
// of carried out.
void TestSchema::rebuildWithForeignKeysOnKeepsOtherTables_data() { rebuildKeepsForeignKeysOfOtherTables_data(); }

void TestSchema::rebuildWithForeignKeysOnKeepsOtherTables()
{
    QFETCH(Rebuild, rebuild);
    // Recipe would lose rows through its cascade, while Price has a plain reference, so both kinds
    // of child are present.
    QVERIFY(m_db->run({ QStringLiteral("CREATE TABLE Recipe (id INTEGER PRIMARY KEY, id_product INTEGER REFERENCES "
                                       "Product(id) ON DELETE CASCADE, note TEXT)"),
        QStringLiteral("CREATE TABLE Price (id INTEGER PRIMARY KEY, id_product INTEGER REFERENCES Product(id))"),
        QStringLiteral("INSERT INTO Recipe VALUES (10, 1, 'a'), (20, 2, 'b')") }));
    // Taking name and text of the whole schema in a fixed order reveals a rewritten reference as
    // well as a table left aside.
    QString const schema = QStringLiteral("SELECT name, sql FROM sqlite_master ORDER BY name");
    QStringList const schemaBefore = m_db->rows(schema);
    QStringList const productsBefore = m_db->rows(QStringLiteral("SELECT * FROM Product"));

    // Keys on, inside a transaction, where they cannot be switched off: the rename aside would point the children
    // at the table aside and its drop would delete through them.
    ZtSqlQuery query = m_db->query();
    // Confirms the premise: with the keys off the rebuild would be allowed and the test would
    // prove nothing.
    QCOMPARE(m_db->scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
    LogCatcher log;
    QVERIFY(m_db->db().transaction());
    QVERIFY(!rebuild(query));
    // Committed on purpose rather than rolled back: a partial change made before the refusal would
    // become permanent and show in the comparisons below.
    QVERIFY(m_db->db().commit());
    // The text is matched up to "table ", which leaves open whether Recipe or Price is named as
    // the child.
    QVERIFY(log.contains(
        QStringLiteral("\tRefused to rebuild the 'Product' table with foreign keys on: table "), LogLevel::Error));
    QCOMPARE(m_db->rows(QStringLiteral("SELECT * FROM Recipe")), (QStringList { "10|1|a", "20|2|b" }));
    QCOMPARE(m_db->rows(QStringLiteral("SELECT * FROM Product")), productsBefore);
    QCOMPARE(m_db->rows(schema), schemaBefore);
    QCOMPARE(journal(), QStringList());

    // A table no other one refers to is rebuilt with the keys on all the same.
    QVERIFY(AbstractDatabase::dropColumn(query, QStringLiteral("Recipe"), QStringLiteral("note"), false, 0));
    QCOMPARE(m_db->rows(QStringLiteral("SELECT * FROM Recipe")), (QStringList { "10|1", "20|2" }));
    QCOMPARE(m_db->rows(QStringLiteral("PRAGMA foreign_key_check")), QStringList());
}

void TestSchema::copyDatabase()
{
    // The source gathers what a copy can get wrong: a table named Odd "name" with a space and
    // quotes, a column with an apostrophe, a BLOB with a zero byte, a NULL, a deleted last id, a
    // child table and a unique index. The trigger Wipe would empty Product if it existed while
    // rows of Other were being copied.
    QVERIFY(m_db->run({ QStringLiteral("CREATE TABLE \"Odd \"\"name\"\"\" (\"a b\" TEXT, \"c'd\" INTEGER)"),
        QStringLiteral("INSERT INTO \"Odd \"\"name\"\"\" VALUES ('x', 1)"),
        QStringLiteral("CREATE TABLE Counter (id INTEGER PRIMARY KEY AUTOINCREMENT, v BLOB)"),
        QStringLiteral("INSERT INTO Counter (v) VALUES (x'00ff'), (NULL), (x'01')"),
        QStringLiteral("DELETE FROM Counter WHERE id = 3"),
        QStringLiteral("CREATE TABLE Recipe (id INTEGER PRIMARY KEY, id_product INTEGER NOT NULL "
                       "REFERENCES Product(id))"),
        QStringLiteral("INSERT INTO Recipe VALUES (10, 1)"),
        QStringLiteral("CREATE UNIQUE INDEX RecipeProduct ON Recipe(id_product)"),
        QStringLiteral("CREATE VIEW Names AS SELECT name FROM Product"),
        QStringLiteral("CREATE TRIGGER Wipe AFTER INSERT ON Other BEGIN DELETE FROM Product; END"),
        // Would count the copied rows of Counter if it were there before them.
        QStringLiteral("CREATE TRIGGER Stamp AFTER INSERT ON Counter BEGIN UPDATE \"Odd \"\"name\"\"\" SET \"c'd\" = "
                       "\"c'd\" + 1; END") }));
    // Rebuilt, the parent now comes after its child in the schema.
    ZtSqlQuery query = m_db->query();
    // Recipe refers to Product, so the rebuild is possible just with enforcement off; it is on
    // again before the copy starts.
    QVERIFY(AbstractDatabase::setForeignKeysEnabled(false, query));
    QVERIFY(AbstractDatabase::renameColumn(
        query, QStringLiteral("Product"), QStringLiteral("price"), QStringLiteral("cost"), false, 0));
    QVERIFY(AbstractDatabase::setForeignKeysEnabled(true, query));

    TestDatabase copy(path(QStringLiteral("copy.sqlite")));
    LogCatcher log;
    QVERIFY(AbstractDatabase::copyDatabase(m_db->db(), copy.db()));

    // Each statement runs on both databases and the results must agree. hex() turns the BLOB into
    // text, so the zero byte cannot cut the comparison short.
    for (QString const &statement : { QStringLiteral("SELECT * FROM Product"), QStringLiteral("SELECT * FROM Recipe"),
             QStringLiteral("SELECT id, hex(v) FROM Counter"), QStringLiteral("SELECT * FROM \"Odd \"\"name\"\"\""),
             QStringLiteral("SELECT * FROM Infos"), QStringLiteral("SELECT * FROM sqlite_sequence"),
             QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name") })
        QCOMPARE(copy.rows(statement), m_db->rows(statement));
    // Three ids were given out although row 3 is deleted. Counting from the copied rows alone
    // would give 2.
    QCOMPARE(copy.rows(QStringLiteral("SELECT * FROM sqlite_sequence")), QStringList { "Counter|3" });
    // Views and triggers come too, after the rows.
    QString const viewsAndTriggers
        = QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE type IN ('view', 'trigger') ORDER BY name");
    // One view and two triggers make 3. Without this check two empty lists would also pass the
    // comparison that follows.
    QCOMPARE(copy.rows(viewsAndTriggers).size(), 3);
    QCOMPARE(copy.rows(viewsAndTriggers), m_db->rows(viewsAndTriggers));
    QVERIFY(!log.contains(QStringLiteral("Schema statement not copied:")));
    QCOMPARE(copy.rows(QStringLiteral("SELECT name FROM Names ORDER BY name")), QStringList({ "coffee", "tea" }));

    // Ids of deleted rows are not given out again; the copied trigger counts the new row.
    QVERIFY(copy.run({ QStringLiteral("INSERT INTO Counter (v) VALUES (NULL)") }));
    // The sequence stands at 3, so the new row gets 4, not the id of the deleted row.
    QCOMPARE(copy.scalar(QStringLiteral("SELECT max(id) FROM Counter")).toInt(), 4);
    // The value was 1 and the one insert adds 1. Had the trigger existed before the rows of
    // Counter were copied, those rows could have raised it further.
    QCOMPARE(copy.scalar(QStringLiteral("SELECT \"c'd\" FROM \"Odd \"\"name\"\"\"")).toInt(), 2);

    QCOMPARE(sqliteCli(path(QStringLiteral("copy.sqlite")), QStringLiteral("PRAGMA integrity_check;")),
        QStringList { "ok" });
}

void TestSchema::copyIntoExistingTableRollsBack()
{
    TestDatabase copy(path(QStringLiteral("copy.sqlite")));
    // The destination already has an Infos with other contents, so creating the copied table of
    // that name must fail.
    QVERIFY(copy.run({ QStringLiteral("CREATE TABLE Infos (Name TEXT, Value TEXT)"),
        QStringLiteral("INSERT INTO Infos VALUES ('Mine', '1')") }));
    LogCatcher log;
    QVERIFY(!AbstractDatabase::copyDatabase(m_db->db(), copy.db()));
    // Every statement was still tried: the product rows were copied before the rollback.
    QVERIFY(log.contains(QStringLiteral("table Infos already exists")));
    // This message would appear if rows were inserted before Product had been created, so its
    // absence shows that the copy went on after the first error.
    QVERIFY(!log.contains(QStringLiteral("no such table: Product")));
    QCOMPARE(copy.rows(QStringLiteral("SELECT * FROM Infos")), QStringList { "Mine|1" });
    // The destination's own Infos is all that is left. It has no UNIQUE column, so no automatic
    // index adds to the count of 1.
    QCOMPARE(copy.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master")).toInt(), 1);
}

void TestSchema::copyRefusesRowsWithoutParent()
{
    QVERIFY(m_db->run({ QStringLiteral("CREATE TABLE Recipe (id INTEGER PRIMARY KEY, id_product INTEGER "
                                       "REFERENCES Product(id))") }));
    // Enforcement has to be off for the next insert, because product 99 does not exist and SQLite
    // would refuse the row. Existing rows are not checked when it is switched on again.
    QVERIFY(m_db->run({ QStringLiteral("PRAGMA foreign_keys=OFF") }));
    QVERIFY(m_db->run({ QStringLiteral("INSERT INTO Recipe VALUES (1, 99)") }));
    QVERIFY(m_db->run({ QStringLiteral("PRAGMA foreign_keys=ON") }));
    TestDatabase copy(path(QStringLiteral("copy.sqlite")));
    LogCatcher log;
    QVERIFY(!AbstractDatabase::copyDatabase(m_db->db(), copy.db()));
    // The broken reference is reported at the commit and not at the insert. That way a child may
    // be copied before its parent, as long as the parent is there in the end.
    QVERIFY(log.contains(QStringLiteral("Failed to commit the copy:"), LogLevel::Error));
    // The rollback takes back the tables too, so not even an empty schema is left.
    QCOMPARE(copy.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master")).toInt(), 0);
    // The destination is usable again: no transaction was left open.
    QVERIFY(copy.db().transaction());
    QVERIFY(copy.db().rollback());
}

void TestSchema::copyInsideCallersTransactionIsRefused()
{
    TestDatabase copy(path(QStringLiteral("copy.sqlite")));
    // SQLite does not nest transactions, so with this one open the copy cannot begin its own.
    QVERIFY(copy.db().transaction());
    QVERIFY(copy.run({ QStringLiteral("CREATE TABLE Mine (id INTEGER)") }));
    LogCatcher log;
    QVERIFY(!AbstractDatabase::copyDatabase(m_db->db(), copy.db()));
    QVERIFY(log.contains(QStringLiteral(": Cannot begin the copy's transaction:"), LogLevel::Error));
    // The caller's transaction is still its own to end: nothing was copied into it and nothing committed.
    QVERIFY(copy.db().rollback());
    // Mine disappears with the caller's rollback. A commit by the copy would have kept it and
    // given at least 1.
    QCOMPARE(copy.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master")).toInt(), 0);
}

// A page in the middle of a table's rows is damaged: its rows end early, as if the table did.
void TestSchema::copyOfDamagedTableFails()
{
    QString const damaged = path(QStringLiteral("damaged.sqlite"));
    // If the damaged file cannot be made, the test stops here, so the failure below is not down to
    // a missing source.
    QVERIFY(writeDamagedRowsFile(damaged));
    TestDatabase source(damaged);
    TestDatabase copy(path(QStringLiteral("copy.sqlite")));
    LogCatcher log;
    // A read that ends on an error looks like one that ran out of rows. The copy must tell the two
    // apart, or it would report success with rows missing.
    QVERIFY(!AbstractDatabase::copyDatabase(source.db(), copy.db()));
    QCOMPARE(copy.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master")).toInt(), 0);
}

void TestSchema::connectionPragmas()
{
    // These are read back from the connection, because SQLite may keep another journal mode than
    // the one asked for without raising an error.
    QCOMPARE(m_db->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    // SQLite reports this setting as a number; 2 is FULL.
    QCOMPARE(m_db->scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2);
    // SQLite keeps this switch for each connection and not in the file, so it has to be set
    // whenever a database is opened.
    QCOMPARE(m_db->scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
    QCOMPARE(m_db->scalar(QStringLiteral("PRAGMA legacy_alter_table")).toInt(), 0);
}

// The working copy of an enciphered database lives in memory, where SQLite keeps the journal: that is no fault.
void TestSchema::inMemoryConnectionPragmas()
{
    // The catcher is made before the database, since the expected messages are logged while the
    // connection is being set up.
    LogCatcher log;
    TestDatabase memory(QStringLiteral(":memory:"));
    QCOMPARE(memory.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("memory"));
    QCOMPARE(memory.scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2);
    QCOMPARE(memory.scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
    QVERIFY(!log.contains(QStringLiteral("journal mode"), LogLevel::Warning));
    QVERIFY(log.contains(QStringLiteral("In-memory database, the journal stays in memory"), LogLevel::Debug));
    QCOMPARE(log.count(QString(), LogLevel::Warning), 0);
}

void TestSchema::legacyAlterTableSwitch_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("legacy");
    QTest::newRow("1") << QByteArray("1") << true;
    // Of the values tried just "1" turns the switch on; "true" counts as off, the same as a
    // variable that is not set.
    QTest::newRow("true") << QByteArray("true") << false;
    QTest::newRow("unset") << QByteArray() << false;
}

void TestSchema::legacyAlterTableSwitch()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, legacy);
    // A null array stands for a variable that is not set, which differs from one set to an empty
    // value.
    if (value.isNull())
        qunsetenv("LEGACY_ALTER_TABLE");
    else
        qputenv("LEGACY_ALTER_TABLE", value);
    LogCatcher log;
    TestDatabase db(path(QStringLiteral("legacy.sqlite")));
    // The environment is read while the database above is opened, so the variable can go now. Left
    // set, it would reach connections opened by later tests in this process.
    qunsetenv("LEGACY_ALTER_TABLE");
    QCOMPARE(db.scalar(QStringLiteral("PRAGMA legacy_alter_table")).toBool(), legacy);
    // The message must appear when the switch is on and stay away when it is off, so one
    // comparison covers both cases.
    QCOMPARE(log.contains(QStringLiteral("Issuing legacy_alter_table database pragma"), LogLevel::Info), legacy);
    QCOMPARE(log.count(QStringLiteral("Couldn't set"), LogLevel::Warning), 0);

    // A rebuild leaves the connection's own setting as it found it.
    QVERIFY(db.run({ QStringLiteral("CREATE TABLE T (a INTEGER, b TEXT)") }));
    ZtSqlQuery query = db.query();
    QVERIFY(AbstractDatabase::dropColumn(query, QStringLiteral("T"), QStringLiteral("b"), false, 0));
    QCOMPARE(db.scalar(QStringLiteral("PRAGMA legacy_alter_table")).toBool(), legacy);
}

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
