/*
 * Runs the SQL builders of AbstractDatabase against a real SQLite file and checks both the text
 * they produce and the rows the statements touch. Each test gets a new temporary directory and
 * database with an empty Item table, so no rows carry over. Builders prepare a statement on the
 * query passed in, the test then reads lastQuery or executes it, and TestDatabase helpers read the
 * result back. Other tests cover the stored version, the foreign key switch, error reports and the
 * statement cache, whose counter is the one state here that outlives a test's database.
 */
#include "LogCatcher.h"
#include "TestDatabase.h"

#include "database/AbstractDatabase.h"
#include "database/Db.h"
#include "database/StatementCache.h"
#include "database/ZtSqlQuery.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Values = AbstractDatabase::Values;
using Conditions = AbstractDatabase::Conditions;

// Needed before the type can be used as a test data column and fetched again with QFETCH.
Q_DECLARE_METATYPE(AbstractDatabase::Conditions)

class TestSqlBuilders : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void whereText_data();
    void whereText();
    void whereBindingsSelectRows();
    void fragments();
    void statementTexts();
    void builderGuards();
    void valuesAreBoundNotComposed();
    void ordering_data();
    void ordering();
    void duplicateCopiesRows();
    void duplicateRefusesTextThatIsNoColumn();
    void safeInsertOrUpdate();
    void execModification();
    void storedVersion_data();
    void storedVersion();
    void foreignKeysSwitch();
    void failedStatementReport();
    void fileIdentityAndPredicates();
    void keptStatements();

private:
    // The directory is declared before the database, so even without cleanup the database would be
    // destroyed first.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestDatabase> m_db;
};

// QTest calls this before every test function and again before every data row, so rows of a
// data-driven test cannot affect each other.
void TestSqlBuilders::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_db = std::make_unique<TestDatabase>(m_dir->filePath(QStringLiteral("builders.sqlite")));
    // As INTEGER PRIMARY KEY, id is filled in by SQLite when an insert leaves it out; the
    // duplicate, save and statement cache tests depend on that.
    QVERIFY(m_db->run({ QStringLiteral("CREATE TABLE Item (id INTEGER PRIMARY KEY, name TEXT, id_configuration "
                                       "INTEGER, price INTEGER)") }));
}

void TestSqlBuilders::cleanup()
{
    // The database goes first so that its file is no longer in use when the directory is deleted;
    // some platforms refuse to remove an open file.
    m_db.reset();
    m_dir.reset();
}

// The rule travels as an int so that a row can also carry a value outside the enum. Expected texts
// begin with a space, which later shows up as two spaces after WHERE.
void TestSqlBuilders::whereText_data()
{
    QTest::addColumn<Conditions>("conditions");
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("expected");

    Conditions two;
    // Inserted in reverse on purpose: the text must follow the column order, not the order of
    // insertion.
    two.insert(QStringLiteral("b"), 2);
    two.insert(QStringLiteral("a"), 1);
    Conditions repeated;
    repeated.insert(QStringLiteral("id_configuration"), 5);
    // A column can be held more than once, and the entry added last is listed first. The null
    // therefore gets suffix 0 and the 5 gets suffix 1, which keeps their bound names apart.
    repeated.insert(QStringLiteral("id_configuration"), QVariant());
    Conditions upperFirst;
    upperFirst.insert(QStringLiteral("b"), 1);
    upperFirst.insert(QStringLiteral("Z"), QVariant());

    QTest::newRow("empty") << Conditions() << 0 << QString();
    QTest::newRow("and, sorted columns") << two << 0 << " a = :a__0 AND b = :b__1";
    QTest::newRow("or, newest entry of a column first")
        << repeated << 1 << " id_configuration IS :id_configuration__0 OR id_configuration = :id_configuration__1";
    // Under this rule the null turns into IS NOT and the 5 into !=, because in SQL a comparison
    // with != against NULL is never true.
    QTest::newRow("not equal") << repeated << 2
                               << " id_configuration IS NOT :id_configuration__0 AND id_configuration != "
                                  ":id_configuration__1";
    // The rule changes only the operator of real values; a null is still tested with IS. Z
    // precedes b because the comparison of column names is case sensitive.
    QTest::newRow("greater, upper case sorts first") << upperFirst << 3 << " Z IS :Z__0 AND b > :b__1";
    // Rule 7 falls back to = for each condition but has no joining word, so only the two spaces
    // around its place remain.
    QTest::newRow("unknown rule joins with nothing") << two << 7 << " a = :a__0  b = :b__1";
}

void TestSqlBuilders::whereText()
{
    QFETCH(Conditions, conditions);
    QFETCH(int, rule);
    QFETCH(QString, expected);
    QCOMPARE(
        AbstractDatabase::generateWhereValues(conditions, static_cast<AbstractDatabase::WhereRule>(rule)), expected);
}

void TestSqlBuilders::whereBindingsSelectRows()
{
    QVERIFY(m_db->run({ QStringLiteral("INSERT INTO Item VALUES (1, 'a', 5, 10), (2, 'b', NULL, 20), "
                                       "(3, 'c', 7, 30)") }));
    ZtSqlQuery query = m_db->query();

    // Row a matches through = 5 and row b through IS with a bound null. Row c has 7 and drops out.
    Conditions fiveOrNone;
    fiveOrNone.insert(QStringLiteral("id_configuration"), 5);
    fiveOrNone.insert(QStringLiteral("id_configuration"), QVariant());
    QVERIFY(AbstractDatabase::prepareSELECTQuery(query, QStringLiteral("Item"), QStringLiteral("name"), fiveOrNone,
        AbstractDatabase::WhereOr, QStringLiteral("name")));
    QVERIFY(query.exec());
    QStringList names;
    while (query.next())
        names.append(query.value(0).toString());
    QCOMPARE(names, (QStringList { QStringLiteral("a"), QStringLiteral("b") }));

    // Strictly greater: of the prices 10, 20 and 30 only the last two count.
    Conditions cheap;
    cheap.insert(QStringLiteral("price"), 10);
    QVERIFY(AbstractDatabase::prepareSELECTCOUNTQuery(
        query, QStringLiteral("Item"), cheap, AbstractDatabase::WhereAndGreater));
    QCOMPARE(AbstractDatabase::execCount(query), 2);

    // A value column and a condition on the same column never share a bound name.
    Values raise;
    // SET binds :price to 99 while the condition binds :price__0 to 10. Rows 2 and 3 are raised,
    // and row 1 stays at 10 since 10 is not above 10.
    raise.insert(QStringLiteral("price"), 99);
    QVERIFY(AbstractDatabase::prepareUPDATEQuery(
        query, QStringLiteral("Item"), raise, cheap, AbstractDatabase::AndGreater));
    QVERIFY(query.exec());
    QCOMPARE(m_db->rows(QStringLiteral("SELECT price FROM Item ORDER BY id")),
        (QStringList { QStringLiteral("10"), QStringLiteral("99"), QStringLiteral("99") }));

    // IS NOT with a bound null deletes the rows that have a configuration, 1 and 3, and leaves row
    // 2.
    Conditions noConfiguration;
    noConfiguration.insert(QStringLiteral("id_configuration"), QVariant());
    QVERIFY(AbstractDatabase::prepareDELETEQuery(
        query, QStringLiteral("Item"), noConfiguration, AbstractDatabase::WhereAndNotEqual));
    QVERIFY(query.exec());
    QCOMPARE(m_db->rows(QStringLiteral("SELECT id FROM Item ORDER BY id")), QStringList { QStringLiteral("2") });

    QVERIFY(AbstractDatabase::prepareSELECTCOUNTQuery(query, QStringLiteral("Missing")) == false);
    // After a failed prepare the count is -1, which callers can tell from a true count of 0.
    QCOMPARE(AbstractDatabase::execCount(query), -1);
}

// The list and map overloads differ: from a list the names come out unquoted and in the given
// order, from a map the keys are quoted and sorted.
void TestSqlBuilders::fragments()
{
    Values values;
    values.insert(QStringLiteral("name"), QStringLiteral("x"));
    // The capital puts Id ahead of flag in all the expected texts, again by case-sensitive order.
    values.insert(QStringLiteral("Id"), 4);
    values.insert(QStringLiteral("price"), 2.5);
    values.insert(QStringLiteral("flag"), true);
    values.insert(QStringLiteral("none"), QVariant());

    QCOMPARE(AbstractDatabase::whereValueIdentifier(QStringLiteral("id_configuration"), 0),
        QStringLiteral("id_configuration__0"));
    QCOMPARE(AbstractDatabase::generateBoundKeys(QStringList { QStringLiteral("a"), QStringLiteral("b") }),
        QStringLiteral("a,b"));
    // Without columns the key list yields an error marker instead of an empty text. For values the
    // overloads disagree: an empty list gives an empty text, an empty map gives the marker.
    QCOMPARE(AbstractDatabase::generateBoundKeys(QStringList()), QStringLiteral("ERR_NO_FIELDS_SPECIFIED"));
    QCOMPARE(AbstractDatabase::generateBoundValues(QStringList { QStringLiteral("a"), QStringLiteral("b") }),
        QStringLiteral(":a,:b"));
    QCOMPARE(AbstractDatabase::generateBoundValues(QStringList()), QString());
    QCOMPARE(AbstractDatabase::generateBoundKeys(values), QStringLiteral("'Id','flag','name','none','price'"));
    QCOMPARE(AbstractDatabase::generateBoundKeys(Values()), QStringLiteral("ERR_NO_FIELDS_SPECIFIED"));
    QCOMPARE(AbstractDatabase::generateBoundValues(values), QStringLiteral(":Id,:flag,:name,:none,:price"));
    QCOMPARE(AbstractDatabase::generateBoundValues(Values()), QStringLiteral("ERR_NO_FIELDS_SPECIFIED"));
    QCOMPARE(AbstractDatabase::generateBoundKeysValues(values),
        QStringLiteral("Id=:Id,flag=:flag,name=:name,none=:none,price=:price"));
    QCOMPARE(AbstractDatabase::generateBoundKeysValues(Values()), QString());
    // Only texts and integers are written; a double, a boolean and a null add nothing.
    QCOMPARE(AbstractDatabase::generateValues(values), QStringLiteral("4,x"));
}

// Compares the exact text left on the query after each prepare. One query object serves all the
// builders, each prepare replacing the statement before it.
void TestSqlBuilders::statementTexts()
{
    ZtSqlQuery query = m_db->query();
    Values values;
    values.insert(QStringLiteral("price"), 3);
    values.insert(QStringLiteral("name"), QStringLiteral("n"));
    Conditions byId;
    byId.insert(QStringLiteral("id"), 1);

    QVERIFY(AbstractDatabase::prepareINSERTQuery(query, QStringLiteral("Item"), values));
    QCOMPARE(query.lastQuery(), QStringLiteral("INSERT INTO Item ('name','price') VALUES(:name,:price)"));
    // The two parallel lists are given as price, name but come out as name, price, so this
    // overload sorts its columns just as the map does.
    QVERIFY(AbstractDatabase::prepareINSERTORUPDATEQuery(query, QStringLiteral("Item"),
        { QStringLiteral("price"), QStringLiteral("name") }, { 1, QStringLiteral("n") }));
    QCOMPARE(query.lastQuery(), QStringLiteral("INSERT OR REPLACE INTO Item ('name','price') VALUES(:name,:price)"));
    QVERIFY(AbstractDatabase::prepareUPDATEQuery(query, QStringLiteral("Item"), values, byId));
    QCOMPARE(query.lastQuery(), QStringLiteral("UPDATE Item SET name=:name,price=:price WHERE  id = :id__0"));
    // Without conditions the WHERE part is left out altogether, so the statement would update
    // every row of the table.
    QVERIFY(AbstractDatabase::prepareUPDATEQuery(query, QStringLiteral("Item"), values));
    QCOMPARE(query.lastQuery(), QStringLiteral("UPDATE Item SET name=:name,price=:price"));
    QVERIFY(AbstractDatabase::prepareDELETEQuery(query, QStringLiteral("Item"), byId));
    QCOMPARE(query.lastQuery(), QStringLiteral("DELETE FROM Item WHERE  id = :id__0"));
    QVERIFY(AbstractDatabase::prepareDELETEALLQuery(query, QStringLiteral("Item")));
    QCOMPARE(query.lastQuery(), QStringLiteral("DELETE FROM Item"));
    QVERIFY(AbstractDatabase::prepareSELECTALLQuery(query, QStringLiteral("Item"), byId));
    QCOMPARE(query.lastQuery(), QStringLiteral("SELECT * FROM Item WHERE  id = :id__0"));
    // Same rule for counting: no conditions, no WHERE, and the whole table is counted.
    QVERIFY(AbstractDatabase::prepareSELECTCOUNTQuery(query, QStringLiteral("Item")));
    QCOMPARE(query.lastQuery(), QStringLiteral("SELECT count (*) as count FROM Item"));

    QVERIFY(m_db->run({ QStringLiteral("CREATE TABLE Tag (id INTEGER, tag TEXT)"),
        QStringLiteral("INSERT INTO Item VALUES (1, 'a', NULL, 1)"),
        QStringLiteral("INSERT INTO Tag VALUES (1, 'hot'), (1, 'new')") }));
    // The count is of joined rows, not of items: the single item with id 1 meets two tags and
    // gives 2.
    QVERIFY(AbstractDatabase::prepareSELECTCOUNTQuery(
        query, QStringLiteral("Item"), QStringLiteral("Tag"), QStringLiteral("id")));
    QCOMPARE(
        query.lastQuery(), QStringLiteral("SELECT Count(*) as count FROM Item INNER JOIN Tag ON Item.id = Tag.id"));
    QCOMPARE(AbstractDatabase::execCount(query), 2);
    // A list of tables is chained with natural join, which matches on the column names they share,
    // here id. Descending order puts new ahead of hot.
    QVERIFY(
        AbstractDatabase::prepareSELECTALLQuery(query, QStringList { QStringLiteral("Item"), QStringLiteral("Tag") },
            Conditions(), AbstractDatabase::WhereAnd, QStringLiteral("tag DESC")));
    QCOMPARE(query.lastQuery(), QStringLiteral("SELECT * FROM Item natural join Tag ORDER BY tag DESC"));
    QVERIFY(query.exec() && query.first());
    QCOMPARE(query.value(QStringLiteral("tag")).toString(), QStringLiteral("new"));
}

// Each call lacks something its statement needs and must return false, so callers have to check
// the result before they execute the query.
void TestSqlBuilders::builderGuards()
{
    LogCatcher log;
    ZtSqlQuery query = m_db->query();
    Values values;
    values.insert(QStringLiteral("name"), QStringLiteral("n"));

    QVERIFY(!AbstractDatabase::prepareSELECTQuery(query, QStringLiteral("Item"), QStringList()));
    QVERIFY(!AbstractDatabase::prepareINSERTQuery(query, QStringLiteral("Item"), Values()));
    // One column with no value: lists of different length are refused rather than padded.
    QVERIFY(!AbstractDatabase::prepareINSERTQuery(
        query, QStringLiteral("Item"), { QStringLiteral("name") }, QList<QVariant>()));
    QVERIFY(!AbstractDatabase::prepareINSERTQuery(query, QString(), { QStringLiteral("name") }, { 1 }));
    QVERIFY(!AbstractDatabase::prepareUPDATEQuery(query, QString(), values));
    QVERIFY(!AbstractDatabase::prepareUPDATEQuery(query, QStringLiteral("Item"), Values()));
    QVERIFY(!AbstractDatabase::prepareDELETEQuery(query, QString()));
    QVERIFY(!AbstractDatabase::prepareDELETEALLQuery(query, QString()));
    // With no values there are no columns to copy, so this fails before the question of conditions
    // matters.
    QVERIFY(!AbstractDatabase::prepareDUPLICATEQuery(query, QStringLiteral("Item"), Values(), Conditions()));
    // An empty table list leaves FROM without a table, which does not prepare.
    QVERIFY(!AbstractDatabase::prepareSELECTALLQuery(query, QStringList()));
    // A rule outside the known ones cannot join two conditions.
    Conditions two;
    two.insert(QStringLiteral("id"), 1);
    two.insert(QStringLiteral("name"), QStringLiteral("a"));
    // Rule 9 leaves two conditions side by side with no word between them, which SQLite rejects as
    // a syntax error. With a single condition there would be nothing to join.
    QVERIFY(!AbstractDatabase::prepareSELECTALLQuery(
        query, QStringLiteral("Item"), two, static_cast<AbstractDatabase::WhereRule>(9)));
    // Builders log nothing of their own when the statement is malformed.
    QCOMPARE(log.messages().size(), 0);
}

void TestSqlBuilders::valuesAreBoundNotComposed()
{
    // The quote would end a string literal and start a second statement if the value were written
    // into the text. As a bound value it is plain data, stored and found again unchanged.
    QString const hostile = QStringLiteral("x'); DROP TABLE Item; --");
    ZtSqlQuery query = m_db->query();
    QVERIFY(AbstractDatabase::prepareINSERTQuery(
        query, QStringLiteral("Item"), { QStringLiteral("id"), QStringLiteral("name") }, { 1, hostile }));
    QVERIFY(query.exec());
    Conditions byName;
    byName.insert(QStringLiteral("name"), hostile);
    QVERIFY(AbstractDatabase::prepareSELECTALLQuery(query, QStringLiteral("Item"), byName));
    QVERIFY(query.exec() && query.first());
    QCOMPARE(query.value(QStringLiteral("id")).toInt(), 1);
    // The text holds just the placeholder, so the value never appears in it.
    QVERIFY(!query.lastQuery().contains(QStringLiteral("DROP")));
    QCOMPARE(m_db->rows(QStringLiteral("SELECT name FROM Item")), QStringList { hostile });
}

// An ordering goes into the statement as text and cannot be bound, so it is limited to known
// columns of the table. Each term may have a table prefix and a direction in either case; one bad
// or empty term refuses the whole ordering.
void TestSqlBuilders::ordering_data()
{
    QTest::addColumn<QString>("ordering");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("column") << "name" << true;
    QTest::newRow("columns with directions") << "price desc, name ASC" << true;
    QTest::newRow("qualified column") << "Item.price" << true;
    QTest::newRow("unknown column") << "colour" << false;
    QTest::newRow("statement") << "name; DROP TABLE Item" << false;
    QTest::newRow("expression") << "(SELECT 1)" << false;
    QTest::newRow("limit") << "name LIMIT 1" << false;
    QTest::newRow("empty term") << "name," << false;
}

void TestSqlBuilders::ordering()
{
    QFETCH(QString, ordering);
    QFETCH(bool, accepted);
    LogCatcher log;
    ZtSqlQuery query = m_db->query();
    QCOMPARE(AbstractDatabase::prepareSELECTALLQuery(
                 query, QStringLiteral("Item"), Conditions(), AbstractDatabase::WhereAnd, ordering),
        accepted);
    // The error is logged exactly when the ordering is refused, so an accepted one must leave no
    // such message.
    QCOMPARE(log.contains(QStringLiteral("Ordering is not a list of known columns"), LogLevel::Error), !accepted);
    // On refusal the text must not have reached the query at all, not merely have failed to
    // prepare.
    if (!accepted)
        QVERIFY(!query.lastQuery().contains(ordering));
    // The table still has its definition, so the row with a second statement did not drop it.
    QCOMPARE(m_db->tableSql(QStringLiteral("Item")).isEmpty(), false);
}

// In the copied values the type decides the meaning: a text names the source column to read from,
// while the integer is bound and becomes the same new value in each copy.
void TestSqlBuilders::duplicateCopiesRows()
{
    QVERIFY(m_db->run({ QStringLiteral("INSERT INTO Item VALUES (1, 'a', 1, 10), (2, 'b', 1, 20), (3, 'c', 2, 30)") }));
    ZtSqlQuery query = m_db->query();
    Values copy;
    // The new value 9 is bound as :id_configuration and the source filter 1 as
    // :id_configuration__0, so the same column can be both changed and searched.
    copy.insert(QStringLiteral("id_configuration"), 9);
    copy.insert(QStringLiteral("name"), QStringLiteral("name"));
    copy.insert(QStringLiteral("price"), QStringLiteral("price"));
    Conditions source;
    // The id is left out of the copied columns, so the copies get new ids. Copying it as well
    // would make INSERT OR REPLACE overwrite the source rows.
    source.insert(QStringLiteral("id_configuration"), 1);
    QVERIFY(AbstractDatabase::prepareDUPLICATEQuery(query, QStringLiteral("Item"), copy, source));
    QCOMPARE(query.lastQuery(),
        QStringLiteral("INSERT OR REPLACE INTO Item ('id_configuration','name','price') SELECT "
                       ":id_configuration,name,price FROM Item WHERE  id_configuration = :id_configuration__0"));
    QVERIFY(query.exec());
    // Rows 1 and 2 belong to configuration 1 and are copied; row 3 belongs to 2 and is not.
    QCOMPARE(m_db->rows(QStringLiteral("SELECT name, id_configuration, price FROM Item WHERE id > 3 ORDER BY id")),
        (QStringList { QStringLiteral("a|9|10"), QStringLiteral("b|9|20") }));

    // Without conditions the statement ends in WHERE and does not prepare.
    QVERIFY(!AbstractDatabase::prepareDUPLICATEQuery(query, QStringLiteral("Item"), copy, Conditions()));
}

// Texts among the copied values are written into the SELECT as column names, so whatever is not a
// column of the table must be refused, be it an expression, a subquery or an unknown name.
void TestSqlBuilders::duplicateRefusesTextThatIsNoColumn()
{
    LogCatcher log;
    ZtSqlQuery query = m_db->query();
    Conditions source;
    source.insert(QStringLiteral("id"), 1);
    for (QString const &text :
        { QStringLiteral("price + 1"), QStringLiteral("(SELECT sql FROM sqlite_master)"), QStringLiteral("colour") }) {
        Values copy;
        copy.insert(QStringLiteral("name"), text);
        QVERIFY2(
            !AbstractDatabase::prepareDUPLICATEQuery(query, QStringLiteral("Item"), copy, source), qPrintable(text));
    }
    // One error for each of the three texts refused.
    QCOMPARE(log.count(QStringLiteral("Not a column of"), LogLevel::Error), 3);
}

// The number of rows that already hold the key value decides: exactly one is updated, none or
// several lead to an insert.
void TestSqlBuilders::safeInsertOrUpdate()
{
    ZtSqlQuery query = m_db->query();
    // The query is captured by reference, so successive saves reuse one object and each must work
    // whatever the last one left prepared.
    auto save = [&](QString const &name, int price) {
        Values values;
        values.insert(QStringLiteral("name"), name);
        values.insert(QStringLiteral("price"), price);
        return AbstractDatabase::safeInsertOrUpdate(query, QStringLiteral("Item"), values, QStringLiteral("name"));
    };
    QVERIFY(save(QStringLiteral("tea"), 1));
    QVERIFY(save(QStringLiteral("tea"), 2));
    // One row with price 2: the second save found the first row and updated it.
    QCOMPARE(m_db->rows(QStringLiteral("SELECT name, price FROM Item")), QStringList { QStringLiteral("tea|2") });

    // Two rows for the key: neither is updated, a third one is inserted.
    QVERIFY(m_db->run({ QStringLiteral("INSERT INTO Item (name, price) VALUES ('tea', 5)") }));
    QVERIFY(save(QStringLiteral("tea"), 3));
    // The two rows already there plus the one just inserted.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM Item WHERE name = 'tea'")).toInt(), 3);

    // Without the key column the map is inserted.
    Values keyless;
    keyless.insert(QStringLiteral("price"), 7);
    QVERIFY(AbstractDatabase::safeInsertOrUpdate(query, QStringLiteral("Item"), keyless, QStringLiteral("name")));
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM Item WHERE price = 7")).toInt(), 1);
}

// Records a change together with the version before and after it. A given version is taken as the
// new one, with the number below it as the precedent: 12104 gives 12103.
void TestSqlBuilders::execModification()
{
    QVERIFY(m_db->run({ QStringLiteral("Create Table Modifications(precedent_version varchar(10), new_version "
                                       "varchar(10), modification varchar(255))"),
        QStringLiteral("CREATE TABLE Infos (Name varchar(20) NOT NULL UNIQUE, Value varchar(250))"),
        QStringLiteral("INSERT INTO Infos VALUES ('Version', '12008')") }));
    ZtSqlQuery query = m_db->query();
    QVERIFY(AbstractDatabase::execModification(query, QStringLiteral("Add,Table,T"), 12104));
    QCOMPARE(query.lastQuery(),
        QStringLiteral("INSERT INTO Modifications ('modification','new_version',"
                       "'precedent_version') VALUES(:modification,:new_version,"
                       ":precedent_version)"));
    // With 0 the precedent is read from Infos, here 12008. The new version, 15612, comes from
    // outside this test's data.
    QVERIFY(AbstractDatabase::execModification(query, QStringLiteral("Add,Table,U"), 0));
    QCOMPARE(m_db->rows(QStringLiteral("SELECT precedent_version, new_version, modification FROM Modifications")),
        (QStringList { QStringLiteral("12103|12104|Add,Table,T"), QStringLiteral("12008|15612|Add,Table,U") }));
}

// Values are stored as text and read as a whole number. What is no number or does not fit gives 0,
// while -1 is returned when there is no row, no table or no open database; a stored -1.5 also
// gives -1.
void TestSqlBuilders::storedVersion_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("integer") << "12008" << 12008;
    QTest::newRow("decimal truncated") << "1.5" << 1;
    QTest::newRow("negative truncated towards zero") << "-1.5" << -1;
    QTest::newRow("no number") << "abc" << 0;
    QTest::newRow("out of range") << "1e30" << 0;
    QTest::newRow("no row") << QString() << -1;
}

void TestSqlBuilders::storedVersion()
{
    QFETCH(QString, value);
    QFETCH(int, expected);
    QCOMPARE(m_db->version(), -1); // no Infos table
    QVERIFY(m_db->run({ QStringLiteral("CREATE TABLE Infos (Name varchar(20) NOT NULL UNIQUE, Value varchar(250))") }));
    // A null text marks the row that inserts nothing, which leaves Infos present but empty.
    if (!value.isNull()) {
        ZtSqlQuery query = m_db->query();
        QVERIFY(AbstractDatabase::prepareINSERTQuery(query, QStringLiteral("Infos"),
            { QStringLiteral("Name"), QStringLiteral("Value") }, { QStringLiteral("Version"), value }));
        QVERIFY(query.exec());
    }
    QCOMPARE(m_db->version(), expected);
    // The version is also exposed as a property and must agree with the getter.
    QCOMPARE(m_db->property("version").toInt(), expected);
    m_db->close();
    QCOMPARE(m_db->version(), -1);
}

void TestSqlBuilders::foreignKeysSwitch()
{
    ZtSqlQuery query = m_db->query();
    // The connection starts with foreign keys enforced, so the first switch tested is a real
    // change.
    QCOMPARE(m_db->scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
    QVERIFY(AbstractDatabase::setForeignKeysEnabled(false, query));
    QCOMPARE(m_db->scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 0);
    QVERIFY(AbstractDatabase::setForeignKeysEnabled(true, query));
    QCOMPARE(m_db->scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);

    // Inside a transaction the switch does not take effect, and says so.
    QVERIFY(m_db->db().transaction());
    QVERIFY(!AbstractDatabase::setForeignKeysEnabled(false, query));
    // Ends the transaction, so that it is not still open when cleanup destroys the database.
    QVERIFY(m_db->db().rollback());
}

// A failed statement is reported in three messages: a heading with the label, the query text, then
// the error. The label, when there is one, tells which function the query belongs to.
void TestSqlBuilders::failedStatementReport()
{
    LogCatcher log;
    ZtSqlQuery labelled(m_db->db(), "bool Somewhere::save()");
    QVERIFY(!labelled.exec(QStringLiteral("SELECT missing FROM Nowhere")));
    QVERIFY(labelled.lastError().isValid());
    QCOMPARE(log.messages().size(), 3);
    // The quotes and the trailing space belong to the logged text and must be kept in the expected
    // strings.
    QCOMPARE(log.messages().at(0), QStringLiteral("SQL Query error for \"bool Somewhere::save()\" "));
    QCOMPARE(log.messages().at(1), QStringLiteral("\tQuery:  \"SELECT missing FROM Nowhere\" "));
    QCOMPARE(log.messages().at(2),
        QStringLiteral("\tError  1 :  \"no such table: Nowhere Unable to execute statement\"  ( \"no such "
                       "table: Nowhere\" ) "));
    QCOMPARE(log.count(QString(), LogLevel::Error), 3);

    log.clear();
    ZtSqlQuery unlabelled(m_db->db(), QString());
    QVERIFY(unlabelled.prepare(QStringLiteral("INSERT INTO Item (id) VALUES (:id)")));
    unlabelled.bindValue(QStringLiteral(":id"), 1);
    QVERIFY(unlabelled.exec());
    // The second run breaks the uniqueness of id. It shows that executing a prepared statement
    // reports failures too, and that an empty label shortens the heading.
    QVERIFY(!unlabelled.exec()); // the same id again
    QCOMPARE(log.messages().value(0), QStringLiteral("SQL Query error "));

    // Handed over as a plain QSqlQuery, the query executes without a report.
    log.clear();
    // QSqlQuery::exec is not virtual, so the type of the reference selects the version without
    // reporting, even though the object is the labelled query.
    QSqlQuery &plain = labelled;
    QVERIFY(!plain.exec(QStringLiteral("SELECT missing FROM Nowhere")));
    QCOMPARE(log.messages().size(), 0);

    ZtSqlQuery copy(labelled);
    QCOMPARE(copy.label(), QStringLiteral("bool Somewhere::save()"));
}

void TestSqlBuilders::fileIdentityAndPredicates()
{
    QString const path = m_dir->filePath(QStringLiteral("builders.sqlite"));
    QVERIFY(m_db->isFileTheSame(path));
    QVERIFY(!m_db->isFileTheSame(m_dir->filePath(QStringLiteral("other.sqlite"))));
    m_db->close();
    // With the database closed even its own path no longer counts as the same file.
    QVERIFY(!m_db->isFileTheSame(path));

    // Ids are valid from 0 upwards. For versions -1 is the invalid value, and -2 passes.
    QVERIFY(Db::isIdValid(0));
    QVERIFY(!Db::isIdValid(-1));
    QVERIFY(Db::isVersionValid(-2));
    QVERIFY(!Db::isVersionValid(-1));
    QVERIFY(AbstractDatabase::backupRegExp.match(QStringLiteral("group_backup_2023-01-31_12_00_59.sqlite.backup"))
                .hasMatch());
    QVERIFY(!AbstractDatabase::backupRegExp.match(QStringLiteral("group_BACKUP_2023-01-31_12_00_59")).hasMatch());
}

// Checks that while a span is open on a connection each statement text is prepared once and then
// reused, and that the reuse changes no results. The counter gives the number of preparations, the
// table contents show that each run used its own bound values.
void TestSqlBuilders::keptStatements()
{
    QVERIFY(m_db->run({ QStringLiteral("INSERT INTO Item VALUES (1, 'a', 5, 10), (2, 'b', 5, 20), (3, 'c', 5, 30)") }));
    // Rows of one text written in turn with a count between them, as a save of many rows does.
    auto const writeRows = [this](int first, int last, int expectedCount) {
        for (int id = first; id <= last; ++id) {
            // A new query object in each pass, so any reuse has to come from the cache and not
            // from the query.
            ZtSqlQuery query = m_db->query();
            Values price;
            price.insert(QStringLiteral("price"), 100 + id);
            Conditions key;
            key.insert(QStringLiteral("id"), id);
            QVERIFY(AbstractDatabase::prepareUPDATEQuery(query, QStringLiteral("Item"), price, key));
            QVERIFY(query.exec());
            // A reused statement must report the rows of its own run, one for each id.
            QCOMPARE(query.numRowsAffected(), 1);
            Conditions five;
            five.insert(QStringLiteral("id_configuration"), 5);
            QVERIFY(AbstractDatabase::prepareSELECTCOUNTQuery(query, QStringLiteral("Item"), five));
            QCOMPARE(AbstractDatabase::execCount(query), expectedCount);
            Values row;
            row.insert(QStringLiteral("name"), QStringLiteral("n%1").arg(id));
            row.insert(QStringLiteral("id_configuration"), 5);
            QVERIFY(AbstractDatabase::prepareINSERTQuery(query, QStringLiteral("Item"), row));
            QVERIFY(query.exec());
            // The inserted row has configuration 5 as well, so the next pass counts one more.
            ++expectedCount;
        }
    };
    QSqlDriver const *driver = m_db->db().driver();
    // The counter is a running total that earlier tests may have raised, so only differences from
    // this point are compared.
    int const before = StatementCache::prepared();
    StatementCache::open(driver);
    // The passes count 3, 4 and 5 rows and add ids 4, 5 and 6. Nine statements run, but only three
    // differ in text.
    writeRows(1, 3, 3);
    // Each text once, every row with its own values.
    QCOMPARE(StatementCache::prepared() - before, 3);
    QCOMPARE(m_db->rows(QStringLiteral("SELECT price FROM Item WHERE id <= 3 ORDER BY id")),
        (QStringList { QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103") }));
    QCOMPARE(m_db->rows(QStringLiteral("SELECT name FROM Item WHERE id > 3 ORDER BY id")),
        (QStringList { QStringLiteral("n1"), QStringLiteral("n2"), QStringLiteral("n3") }));

    // A connection closed and opened again has finished the kept statements: they are prepared anew.
    m_db->db().close();
    QVERIFY(m_db->db().open());
    writeRows(1, 1, 6);
    // The three texts were prepared once more: 3 + 3 = 6.
    QCOMPARE(StatementCache::prepared() - before, 6);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT price FROM Item WHERE id = 1")).toInt(), 101);

    // Spans nest; once the outermost ends, preparing is the caller's own again.
    StatementCache::open(driver);
    // Ends just the inner span. The outer one still holds, so the next pass reuses the kept
    // statements and the counter stays at 6.
    StatementCache::close(driver);
    writeRows(2, 2, 7);
    QCOMPARE(StatementCache::prepared() - before, 6);
    StatementCache::close(driver);
    writeRows(3, 3, 8);
    // With no span open the counter still rises: the last pass prepares its three texts itself,
    // and 6 + 3 = 9.
    QCOMPARE(StatementCache::prepared() - before, 9);
    // Three rows from the start and six added by the passes: 3 + 1 + 1 + 1.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM Item")).toInt(), 9);
}

// Needs no display, only a core application. The moc include must stay below the class, since its
// Q_OBJECT code is compiled as part of this source.
QTEST_GUILESS_MAIN(TestSqlBuilders)
#include "tst_sqlbuilders.moc"
