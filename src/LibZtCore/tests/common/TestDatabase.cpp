/*
 * Opens a real SQLite file under a connection of its own and gives tests short ways to run
 * statements and read results as text. Statements go through run(), which groups them in a
 * transaction; rows(), scalar() and tableSql() read back over the same connection. sqliteCli() and
 * writeDamagedRowsFile() work on a file path instead, without a TestDatabase.
 */
#include "TestDatabase.h"

#include "RawFile.h"
#include "SqliteShell.h"

#include "LogNode.h"

#include <QFile>
#include <QSqlRecord>
#include <QTest>
#include <QUuid>

TestDatabase::TestDatabase(QString const &path, QString const &prefix, QObject *parent)
    : AbstractDatabase(parent)
    , m_fileInfo(path)
    , m_prefix(prefix)
{
    LogNode::instance(); // lines go to the node, not to the console warning of a missing node
    // A random connection name lets several databases be open at once; Qt replaces an existing
    // connection when a name is used again.
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QUuid::createUuid().toString());
    m_db.setDatabaseName(path);
    if (m_db.open()) {
        ZtSqlQuery init(m_db, "Database initialization query");
        onInitialize(init);
    }
}

TestDatabase::~TestDatabase() { close(); }

void TestDatabase::close()
{
    if (!m_db.isValid())
        return;
    QString const name = m_db.connectionName();
    m_db.close();
    // Qt wants no QSqlDatabase object left on a connection when it is removed, so the name is
    // saved first and the member emptied. That also makes m_db invalid, which turns a second
    // close() into a no-op.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

ZtSqlQuery TestDatabase::query(char const *label) { return ZtSqlQuery(m_db, label); }

bool TestDatabase::run(QStringList const &statements)
{
    // One transaction for the lot (one sync to disk), unless the test already opened one.
    bool const own = statements.size() > 1 && m_db.transaction();
    bool ok = true;
    {
        // The inner block destroys the query before the commit or rollback, so no statement is
        // still active on the connection by then.
        ZtSqlQuery q(m_db, "TestDatabase::run");
        for (QString const &statement : statements) {
            if (!q.exec(statement)) {
                qWarning("statement failed: %s", qPrintable(statement));
                ok = false;
                break;
            }
        }
    }
    // A single statement commits by itself. When the test already has a transaction open,
    // transaction() fails, own is false and the outcome is left to the test. Otherwise the first
    // failing statement undoes the whole list, and a failed commit also gives false.
    if (own && ok)
        ok = m_db.commit();
    else if (own)
        m_db.rollback();
    return ok;
}

QStringList TestDatabase::rows(QString const &statement)
{
    QStringList result;
    QSqlQuery q(m_db);
    if (!q.exec(statement)) {
        qWarning("statement failed: %s", qPrintable(statement));
        return result;
    }
    while (q.next()) {
        QStringList values;
        // isNull() keeps NULL apart from empty text: a row of 1, NULL and '' reads as "1|NULL|".
        for (int i = 0; i < q.record().count(); ++i)
            values.append(q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
        result.append(values.join(QLatin1Char('|')));
    }
    return result;
}

QVariant TestDatabase::scalar(QString const &statement)
{
    QSqlQuery q(m_db);
    // A failing statement gives the same invalid value as one without rows, and no warning.
    if (!q.exec(statement) || !q.first())
        return QVariant();
    return q.value(0);
}

QString TestDatabase::tableSql(QString const &table)
{
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"));
    q.addBindValue(table);
    if (!q.exec() || !q.first())
        return QString();
    return q.value(0).toString();
}

QStringList sqliteCli(QString const &path, QString const &statement)
{
    return sqliteshell::run(path, statement).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool writeDamagedRowsFile(QString const &path)
{
    // The page size is set before the table exists, because it must match the 4096 used for the
    // seek below. 2000 rows of 100 digits take about 50 pages, far above the minimum of 20.
    QStringList const written = runOnFile(path,
        { QStringLiteral("PRAGMA page_size=4096"), QStringLiteral("CREATE TABLE Rows (id INTEGER PRIMARY KEY, v TEXT)"),
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                           "INSERT INTO Rows SELECT i, printf('%0100d', i) FROM n") },
        QStringLiteral("PRAGMA page_count"));
    int const pages = written.size() == 1 ? written.first().toInt() : 0;
    if (pages < 20)
        return false;
    // The header of a leaf page of the table, past the schema page and the table's root.
    QFile file(path);
    // With 52 pages the write starts at 26 * 4096 = 106496, the first byte of the 27th page.
    // Sixteen 0xff bytes leave no valid page type there, while earlier pages remain readable.
    return file.open(QIODevice::ReadWrite) && file.seek(qint64(pages / 2) * 4096)
        && file.write(QByteArray(16, '\xff')) == 16;
}
