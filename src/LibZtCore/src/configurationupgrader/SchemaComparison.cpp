#include "configurationupgrader/SchemaComparison.h"

#include "configurationupgrader/ConfigurationSchema.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QSqlQuery>
#include <QVariant>

#include <atomic>

namespace {

QString quoted(QString const &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// Appends the columns in table order, which compareColumns() relies on for its position check. The
// value indexes follow the layout of table_info: 1 name, 2 type, 3 not null, 4 default, 5 place in
// the primary key, which is 0 for a column outside the key.
bool readColumns(QSqlQuery &query, QString const &table, QList<SchemaComparison::ColumnShape> *columns)
{
    if (!query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table))))
        return false;
    while (query.next()) {
        SchemaComparison::ColumnShape column;
        column.name = query.value(1).toString();
        column.type = query.value(2).toString();
        column.notNull = query.value(3).toInt() != 0;
        // SQLite returns the default as its SQL text, so DEFAULT '' arrives as two quote
        // characters and stays distinct from no default, which is an empty string here.
        column.defaultValue = query.value(4).isNull() ? QString() : query.value(4).toString();
        column.keyPosition = query.value(5).toInt();
        columns->append(column);
    }
    return true;
}

bool readForeignKeys(QSqlQuery &query, QString const &table, QStringList *foreignKeys)
{
    if (!query.exec(QStringLiteral("PRAGMA foreign_key_list(%1)").arg(quoted(table))))
        return false;
    struct Key
    {
        QStringList from;
        QStringList to;
        QString table;
        QString onUpdate;
        QString onDelete;
    };
    QMap<int, Key> keys;
    while (query.next()) {
        Key &key = keys[query.value(0).toInt()];
        key.table = query.value(2).toString();
        key.from.append(query.value(3).toString());
        // The target column is NULL when the key names just the parent table. Such a key reads
        // "(a) REFERENCES T()" and differs from one that spells out the column.
        key.to.append(query.value(4).isNull() ? QString() : query.value(4).toString());
        key.onUpdate = query.value(5).toString();
        key.onDelete = query.value(6).toString();
    }
    for (Key const &key : keys) {
        // A two-column key becomes, for example, "(a, b) REFERENCES T(x, y) ON UPDATE NO ACTION ON
        // DELETE CASCADE". Passing all texts in one arg() call keeps a "%2" inside a name from
        // being taken for a placeholder.
        foreignKeys->append(QStringLiteral("(%1) REFERENCES %2(%3) ON UPDATE %4 ON DELETE %5")
                                .arg(key.from.join(QStringLiteral(", ")), key.table, key.to.join(QStringLiteral(", ")),
                                    key.onUpdate, key.onDelete));
    }
    foreignKeys->sort();
    return true;
}

bool readUniques(QSqlQuery &query, QString const &table, QStringList *uniques)
{
    if (!query.exec(QStringLiteral("PRAGMA index_list(%1)").arg(quoted(table))))
        return false;
    // The names are collected first because the same query is used for index_info below.
    QStringList indexes;
    while (query.next()) {
        // Only unique constraints: the primary key is compared column by column.
        if (query.value(2).toInt() != 0 && query.value(3).toString() == QLatin1String("u"))
            indexes.append(query.value(1).toString());
    }
    for (QString const &index : indexes) {
        if (!query.exec(QStringLiteral("PRAGMA index_info(%1)").arg(quoted(index))))
            return false;
        QStringList columns;
        while (query.next())
            columns.append(query.value(2).toString());
        // The index name is left out, since SQLite generates it for a constraint. Column order
        // stays significant: UNIQUE(a, b) and UNIQUE(b, a) are different texts.
        uniques->append(QStringLiteral("UNIQUE(%1)").arg(columns.join(QStringLiteral(", "))));
    }
    uniques->sort();
    return true;
}

// Matches columns by name, case-sensitively, then compares their properties one by one, so a
// single column can yield several differences.
void compareColumns(QString const &table, SchemaComparison::TableShape const &expected,
    SchemaComparison::TableShape const &found, QList<SchemaComparison::Difference> *differences)
{
    using Difference = SchemaComparison::Difference;
    QStringList foundNames;
    for (SchemaComparison::ColumnShape const &column : found.columns)
        foundNames.append(column.name);
    QStringList expectedNames;
    for (int position = 0; position < expected.columns.size(); ++position) {
        SchemaComparison::ColumnShape const &want = expected.columns.at(position);
        expectedNames.append(want.name);
        int const index = foundNames.indexOf(want.name);
        if (index < 0) {
            differences->append({ table, SchemaComparison::MissingColumn, want.name, want.type, QString() });
            continue;
        }
        SchemaComparison::ColumnShape const &have = found.columns.at(index);
        // Positions are absolute, so one missing column also shifts those after it. With a, b, c
        // expected and b, c found, a is missing, b is reported as expected 2, found 1, and c as
        // expected 3, found 2.
        if (index != position) {
            differences->append({ table, SchemaComparison::ColumnPosition, want.name, QString::number(position + 1),
                QString::number(index + 1) });
        }
        // Types are compared as declared text: BOOL and BOOLEAN count as different.
        if (have.type != want.type)
            differences->append({ table, SchemaComparison::ColumnType, want.name, want.type, have.type });
        if (have.notNull != want.notNull) {
            differences->append({ table, SchemaComparison::ColumnNotNull, want.name,
                want.notNull ? QStringLiteral("NOT NULL") : QStringLiteral("NULL"),
                have.notNull ? QStringLiteral("NOT NULL") : QStringLiteral("NULL") });
        }
        if (have.defaultValue != want.defaultValue)
            differences->append(
                { table, SchemaComparison::ColumnDefault, want.name, want.defaultValue, have.defaultValue });
        if (have.keyPosition != want.keyPosition) {
            differences->append({ table, SchemaComparison::ColumnKey, want.name, QString::number(want.keyPosition),
                QString::number(have.keyPosition) });
        }
    }
    for (SchemaComparison::ColumnShape const &have : found.columns) {
        if (!expectedNames.contains(have.name))
            differences->append(Difference { table, SchemaComparison::ExtraColumn, have.name, QString(), have.type });
    }
}

// Checks membership only, so a repeated item is not counted. A foreign key whose delete action
// changed has a different text and shows up twice, once as missing and once as extra.
void compareLists(QString const &table, QStringList const &expected, QStringList const &found,
    SchemaComparison::Kind missing, SchemaComparison::Kind extra, QList<SchemaComparison::Difference> *differences)
{
    for (QString const &item : expected) {
        if (!found.contains(item))
            differences->append({ table, missing, item, item, QString() });
    }
    for (QString const &item : found) {
        if (!expected.contains(item))
            differences->append({ table, extra, item, QString(), item });
    }
}

} // namespace

QString SchemaComparison::Difference::text() const
{
    // Indexed by the value of kind, so the names must stay in the order of the Kind enumeration,
    // and a new kind needs its name at the same place.
    static char const *const names[] = { "missing table", "extra table", "missing column", "extra column",
        "column position", "column type", "column not-null", "column default", "column key", "missing foreign key",
        "extra foreign key", "missing unique constraint", "extra unique constraint" };
    QString result = table + QStringLiteral(": ") + QLatin1String(names[kind]);
    if (!subject.isEmpty())
        result += QLatin1Char(' ') + subject;
    // For these kinds the subject already says everything or is empty. Others get both values, for
    // example: T: missing column a (expected "INTEGER", found "").
    if (kind != MissingTable && kind != ExtraTable && kind != MissingForeignKey && kind != ExtraForeignKey
        && kind != MissingUnique && kind != ExtraUnique) {
        result += QStringLiteral(" (expected \"%1\", found \"%2\")").arg(expected, found);
    }
    return result;
}

SchemaComparison::Schema SchemaComparison::read(QSqlDatabase const &db, bool *ok)
{
    Schema schema;
    bool success = false;
    QSqlQuery query(db);
    // Leaves out SQLite's own tables. The escape makes the underscore literal; as a bare LIKE
    // wildcard it would also exclude a table called "sqlitedata".
    if (query.exec(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite!_%' ESCAPE '!'"))) {
        QStringList tables;
        while (query.next())
            tables.append(query.value(0).toString());
        // A database without tables is a successful read with an empty schema.
        success = true;
        for (QString const &table : tables) {
            TableShape shape;
            success = readColumns(query, table, &shape.columns) && readForeignKeys(query, table, &shape.foreignKeys)
                && readUniques(query, table, &shape.uniques);
            if (!success)
                break;
            schema.insert(table, shape);
        }
    }
    if (!success) {
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << ": Cannot read the schema of" << db.databaseName();
        // A partly read schema is not handed out. As the result is then empty, ok is what tells a
        // failure from a database without tables.
        schema.clear();
    }
    if (ok)
        *ok = success;
    return schema;
}

SchemaComparison::Schema SchemaComparison::definition(bool *ok)
{
    // Gives each call its own connection name, because addDatabase() replaces an existing
    // connection of the same name. Being atomic, it also keeps names distinct between threads.
    static std::atomic<int> counter { 0 };
    QString const connection = QStringLiteral("schema-definition-%1").arg(++counter);
    Schema schema;
    bool success = false;
    {
        // The block makes the database handle and the query go out of scope before
        // removeDatabase(), which requires that nothing uses the connection any more.
        QSqlDatabase memory = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        memory.setDatabaseName(QStringLiteral(":memory:"));
        if (memory.open()) {
            success = true;
            QSqlQuery query(memory);
            for (QString const &statement : ConfigurationSchema::createStatements()) {
                if (!query.exec(statement)) {
                    LogFormatter(LogLevel::Error).log(Log::Database)
                        << Q_FUNC_INFO << ": The definition is refused:" << statement;
                    success = false;
                    break;
                }
            }
            query.finish();
            // Must happen before close(), because an in-memory database vanishes with its
            // connection.
            if (success)
                schema = read(memory, &success);
            memory.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    if (ok)
        *ok = success;
    return schema;
}

// Walks the expected tables first and then looks for found tables that were not expected. A
// missing or extra table is one difference; its columns and constraints are not listed.
QList<SchemaComparison::Difference> SchemaComparison::compare(Schema const &expected, Schema const &found)
{
    QList<Difference> differences;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        auto const have = found.constFind(it.key());
        if (have == found.cend()) {
            differences.append({ it.key(), MissingTable, QString(), QString(), QString() });
            continue;
        }
        compareColumns(it.key(), it.value(), have.value(), &differences);
        compareLists(it.key(), it.value().foreignKeys, have.value().foreignKeys, MissingForeignKey, ExtraForeignKey,
            &differences);
        compareLists(it.key(), it.value().uniques, have.value().uniques, MissingUnique, ExtraUnique, &differences);
    }
    for (auto it = found.cbegin(); it != found.cend(); ++it) {
        if (!expected.contains(it.key()))
            differences.append({ it.key(), ExtraTable, QString(), QString(), QString() });
    }
    return differences;
}

// Neither ok flag is requested, so a schema that could not be read takes part as an empty one: if
// reading db fails, the expected tables are listed as missing, and the log holds the reason.
QList<SchemaComparison::Difference> SchemaComparison::compareWithDefinition(QSqlDatabase const &db)
{
    return compare(definition(), read(db));
}
