// Schema operations of AbstractDatabase: reading, creating, altering and rebuilding tables, copying a
// whole database and the connection's pragmas.
#include "database/AbstractDatabase.h"
#include "database/LegacyAlterTableScope.h"
#include "database/StatementCache.h"
#include "database/TableRebuildMode.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>
#include <memory>

namespace {

QString const OldSuffix = QStringLiteral("_old");

// Whether the connection's main database lives in memory (the working copy of an enciphered database): SQLite
// gives such a database no file name and keeps its journal in memory, where a write-ahead log cannot be.
bool mainDatabaseInMemory(QSqlQuery &query)
{
    bool inMemory = false;
    if (query.exec(QStringLiteral("PRAGMA database_list"))) {
        while (query.next()) {
            if (query.value(1).toString() == QLatin1String("main"))
                inMemory = query.value(2).toString().isEmpty();
        }
    }
    query.finish();
    return inMemory;
}

void logSchema(LogLevel::Level level, char const *signature, QString const &message)
{
    LogFormatter formatter(level);
    formatter.log(Log::Database) << signature;
    formatter.noquote() << message;
}

// An identifier read from a database file, quoted for use in a statement.
QString quoted(QString const &identifier)
{
    QString escaped = identifier;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

bool isReplayedSchemaStatement(QString const &type, QString const &sql)
{
    QString const statement = sql.simplified().toUpper();
    if (type == QLatin1String("table"))
        return statement.startsWith(QLatin1String("CREATE TABLE "));
    if (type == QLatin1String("index"))
        return statement.startsWith(QLatin1String("CREATE INDEX "))
            || statement.startsWith(QLatin1String("CREATE UNIQUE INDEX "));
    if (type == QLatin1String("view"))
        return statement.startsWith(QLatin1String("CREATE VIEW "));
    if (type == QLatin1String("trigger"))
        return statement.startsWith(QLatin1String("CREATE TRIGGER "));
    return false;
}

[[nodiscard]] bool copyTableRows(QSqlDatabase &source, QSqlDatabase &destination, QString const &table)
{
    ZtSqlQuery columnsQuery(source, Q_FUNC_INFO);
    QStringList columns;
    if (!columnsQuery.exec(QStringLiteral("PRAGMA table_info(%1);").arg(quoted(table))))
        return false;
    while (columnsQuery.next())
        columns.append(columnsQuery.value(QStringLiteral("name")).toString());
    if (columns.isEmpty())
        return false;

    QStringList quotedColumns;
    for (QString const &column : qAsConst(columns))
        quotedColumns.append(quoted(column));
    QString const insert = QStringLiteral("INSERT INTO %1 (%2) VALUES(%3)")
                               .arg(quoted(table), quotedColumns.join(QLatin1Char(',')),
                                   QStringLiteral("?,").repeated(columns.size()).chopped(1));

    bool ok = true;
    ZtSqlQuery rows(source, Q_FUNC_INFO);
    if (!rows.exec(QStringLiteral("Select * from %1").arg(quoted(table))))
        return false;
    ZtSqlQuery target(destination, Q_FUNC_INFO);
    if (!target.prepare(insert)) {
        target.logError();
        return false;
    }
    while (rows.next()) {
        for (int i = 0; i < columns.size(); ++i)
            target.bindValue(i, rows.value(i));
        if (!target.exec())
            ok = false;
    }
    // Rows that end on a read error are not all the table's.
    return ok && !rows.lastError().isValid();
}

// The sequence table is filled by the rows copied with their ids; it takes the source's values instead.
[[nodiscard]] bool copySequences(QSqlDatabase &source, QSqlDatabase &destination)
{
    ZtSqlQuery target(destination, Q_FUNC_INFO);
    bool ok = target.exec(QStringLiteral("DELETE FROM sqlite_sequence"));
    ZtSqlQuery rows(source, Q_FUNC_INFO);
    if (!rows.exec(QStringLiteral("SELECT name, seq FROM sqlite_sequence")))
        return false;
    if (!target.prepare(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES(?, ?)"))) {
        target.logError();
        return false;
    }
    while (rows.next()) {
        target.bindValue(0, rows.value(0));
        target.bindValue(1, rows.value(1));
        if (!target.exec())
            ok = false;
    }
    return ok && !rows.lastError().isValid();
}

// The two character tests below run for every column of every rebuilt table: by hand rather than by expression.
bool isAsciiLetterOrUnderscore(QChar const character)
{
    ushort const code = character.unicode();
    return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') || code == '_';
}

bool isAsciiDigit(QChar const character) { return character.unicode() >= '0' && character.unicode() <= '9'; }

// [A-Za-z_][A-Za-z0-9_]*
bool isPlainIdentifier(QString const &name)
{
    if (name.isEmpty() || !isAsciiLetterOrUnderscore(name.at(0)))
        return false;
    return std::all_of(name.cbegin(), name.cend(),
        [](QChar const character) { return isAsciiLetterOrUnderscore(character) || isAsciiDigit(character); });
}

// [A-Za-z0-9 (),]*, the underscore left out
bool isPlainDeclaredType(QString const &type)
{
    return std::all_of(type.cbegin(), type.cend(), [](QChar const character) {
        ushort const code = character.unicode();
        return (isAsciiLetterOrUnderscore(character) && code != '_') || isAsciiDigit(character) || code == ' '
            || code == '(' || code == ')' || code == ',';
    });
}

// A column as "PRAGMA table_info" gives it, for the statements built from it.
struct ColumnShape
{
    QString name;
    QString type;
    bool notNull = false;
    bool primaryKey = false;
};

// The operations that build a statement from a table's stored definition accept only plain column names and
// declared types, since the words they read back go into the new statement unquoted. The names of the columns,
// read on the way, are given to the caller that asks for them, and so are the columns whole (one read of the
// table's columns, not two).
bool hasPlainShape(ZtSqlQuery &query, QString const &table, char const *signature, QStringList *columns = nullptr,
    QList<ColumnShape> *shapes = nullptr)
{
    if (!isPlainIdentifier(table)) {
        logSchema(LogLevel::Error, signature, QStringLiteral("\tRefused table name '%1' !").arg(table));
        return false;
    }
    if (!query.exec(QStringLiteral("PRAGMA TABLE_INFO(%1)").arg(table))) {
        logSchema(LogLevel::Error, signature, QStringLiteral("\tFail to get columns for %1 table !").arg(table));
        return false;
    }
    QString refused;
    while (refused.isEmpty() && query.next()) {
        QString const name = query.value(QStringLiteral("name")).toString();
        QString const type = query.value(QStringLiteral("type")).toString();
        if (!isPlainIdentifier(name))
            refused = QStringLiteral("column name '%1'").arg(name);
        else if (!isPlainDeclaredType(type))
            refused = QStringLiteral("declared type '%1' of column %2").arg(type, name);
        else if (columns)
            columns->append(name);
        if (refused.isEmpty() && shapes)
            shapes->append({ name, type, query.value(QStringLiteral("notnull")).toBool(),
                query.value(QStringLiteral("pk")).toBool() });
    }
    query.finish();
    if (refused.isEmpty())
        return true;
    logSchema(LogLevel::Error, signature, QStringLiteral("\tRefused %1 in table %2 !").arg(refused, table));
    return false;
}

bool arePlainIdentifiers(QStringList const &names, char const *signature)
{
    for (QString const &name : names) {
        if (!isPlainIdentifier(name)) {
            logSchema(LogLevel::Error, signature, QStringLiteral("\tRefused column name '%1' !").arg(name));
            return false;
        }
    }
    return true;
}

// The pieces of a table's definition list: split at the commas outside parentheses and quotes, so that a table
// constraint is one piece. Inside a piece the commas keep the form the plain split gave (blanks around them
// dropped), so that a rebuild of an ordinary table gives the statement it always gave.
QStringList definitionPieces(QString const &definitions)
{
    QStringList pieces;
    QString current;
    int depth = 0;
    QChar quote;
    for (QChar const character : definitions) {
        if (!quote.isNull()) {
            if (character == quote)
                quote = QChar();
        } else if (character == QLatin1Char('\'') || character == QLatin1Char('"')) {
            quote = character;
        } else if (character == QLatin1Char('(')) {
            ++depth;
        } else if (character == QLatin1Char(')')) {
            depth = qMax(0, depth - 1);
        } else if (character == QLatin1Char(',') && depth == 0) {
            pieces.append(current);
            current.clear();
            continue;
        }
        current += character;
    }
    pieces.append(current);
    for (QString &piece : pieces) {
        QStringList parts = piece.split(QLatin1Char(','));
        for (QString &part : parts)
            part = part.trimmed();
        piece = parts.join(QLatin1Char(','));
    }
    return pieces;
}

bool isTableConstraint(QString const &piece)
{
    // The expression only for the pieces that can start with one of its words.
    char const first = piece.isEmpty() ? '\0' : piece.at(0).toUpper().toLatin1();
    if (first != 'C' && first != 'P' && first != 'F' && first != 'U')
        return false;
    static QRegularExpression const pattern(
        QStringLiteral("^(CONSTRAINT\\s|PRIMARY\\s+KEY|FOREIGN\\s+KEY|UNIQUE\\s*\\(|CHECK\\s*\\()"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(piece).hasMatch();
}

// The columns of a table constraint's own list: the first parenthesised list of the piece.
QStringList constrainedColumns(QString const &piece)
{
    int const open = piece.indexOf(QLatin1Char('('));
    int const close = piece.indexOf(QLatin1Char(')'), open);
    if (open < 0 || close < 0)
        return {};
    QStringList columns;
    for (QString const &column : piece.mid(open + 1, close - open - 1).split(QLatin1Char(','))) {
        QString name = column.trimmed();
        // "a COLLATE x" or "a DESC": the column is the first word.
        name = name.section(QLatin1Char(' '), 0, 0);
        if (name.size() > 1 && (name.startsWith(QLatin1Char('"')) || name.startsWith(QLatin1Char('`'))))
            name = name.mid(1, name.size() - 2);
        columns.append(name);
    }
    return columns;
}

// A column definition without the columns its reference names in the other table.
QString withoutReferencedColumns(QString const &piece)
{
    static QRegularExpression const pattern(
        QStringLiteral("(REFERENCES\\s+\\S+?)\\s*\\([^)]*\\)"), QRegularExpression::CaseInsensitiveOption);
    return QString(piece).replace(pattern, QStringLiteral("\\1"));
}

QString const RebuildCopy = QStringLiteral("temp.zt_rebuild_copy");

bool s_rebuildThroughCopy = true;

// The connection's foreign-key switch as SQLite holds it, read without a statement (a table-valued pragma costs a
// virtual table's preparation at each rebuild); false when the connection gives no SQLite handle.
bool readForeignKeysSwitch(QSqlQuery const &query, bool *enabled)
{
    QVariant const handle = query.driver() ? query.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3 *const connection = *static_cast<sqlite3 *const *>(handle.constData());
    int state = -1;
    if (!connection || sqlite3_db_config(connection, SQLITE_DBCONFIG_ENABLE_FKEY, -1, &state) != SQLITE_OK || state < 0)
        return false;
    *enabled = state != 0;
    return true;
}

// A small table rebuilt with foreign keys off keeps its rows in a temporary copy while it is dropped and created
// again. That gives the same stored texts as the rename to a table aside, which makes SQLite parse the whole schema
// three times (the rename, its check, the reload): the copy costs less while the rows are few. With foreign keys
// on, a drop would delete through them: the rename stays.
bool rebuildsThroughCopy(ZtSqlQuery &query, QString const &table)
{
    int const SmallTableRows = 64;
    if (!s_rebuildThroughCopy)
        return false;
    bool keysEnabled = false;
    bool const switchRead = readForeignKeysSwitch(query, &keysEnabled);
    if (switchRead && keysEnabled)
        return false;
    // The rows are counted only with the keys off: without the switch read apart, one statement asks both.
    bool const read = (switchRead ? query.exec(QStringLiteral("SELECT count(*) FROM main.%1").arg(table))
                                  : query.exec(QStringLiteral("SELECT CASE WHEN (SELECT foreign_keys FROM "
                                                              "pragma_foreign_keys) = 0 THEN (SELECT count(*) FROM "
                                                              "main.%1) ELSE -1 END")
                                                   .arg(table)))
        && query.first();
    int const rows = read ? query.value(0).toInt() : -1;
    query.finish();
    return rows >= 0 && rows < SmallTableRows;
}

// With foreign keys on, the rename aside points the references of the other tables at the table aside: dropping it
// then deletes their rows through ON DELETE CASCADE (or clears them) and leaves their definitions naming a table
// that is gone; the copy's drop deletes through them alike. Keys cannot be switched off inside a transaction, so
// such a rebuild is refused (a switch that cannot be read counts as on).
bool otherTablesReferTo(ZtSqlQuery &query, QString const &table, char const *signature)
{
    bool keysEnabled = true;
    if (!readForeignKeysSwitch(query, &keysEnabled)) {
        keysEnabled
            = !query.exec(QStringLiteral("PRAGMA foreign_keys")) || !query.first() || query.value(0).toInt() != 0;
        query.finish();
    }
    if (!keysEnabled)
        return false;
    bool const prepared
        = query.prepare(QStringLiteral("SELECT m.name FROM sqlite_master AS m, pragma_foreign_key_list(m.name) AS k "
                                       "WHERE m.type = 'table' AND m.name != :table COLLATE NOCASE "
                                       "AND k.\"table\" = :referred COLLATE NOCASE LIMIT 1"));
    if (!prepared)
        query.logError();
    query.bindValue(QStringLiteral(":table"), table);
    query.bindValue(QStringLiteral(":referred"), table);
    bool const read = prepared && query.exec();
    bool const referred = read && query.first();
    QString const child = referred ? query.value(0).toString() : QString();
    bool const failed = !read || query.lastError().isValid();
    query.finish();
    if (referred)
        logSchema(LogLevel::Error, signature,
            QStringLiteral("\tRefused to rebuild the '%1' table with foreign keys on: table %2 refers to it !")
                .arg(table, child));
    else if (failed)
        logSchema(LogLevel::Error, signature,
            QStringLiteral("\tRefused to rebuild the '%1' table with foreign keys on: its references cannot be read !")
                .arg(table));
    return referred || failed;
}

bool rebuildThroughCopy(ZtSqlQuery &query, QString const &table, QString const &sourceColumns,
    QString const &targetColumns, QString const &createStatement, char const *signature)
{
    auto const failed = [&query, signature](QString const &message) {
        logSchema(LogLevel::Error, signature, message);
        query.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(RebuildCopy));
        return false;
    };
    query.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(RebuildCopy));
    if (!query.exec(QStringLiteral("CREATE TABLE %1 AS SELECT %2 FROM main.%3").arg(RebuildCopy, sourceColumns, table)))
        return failed(QStringLiteral("\tFail copy '%1' aside !").arg(table));
    if (!query.exec(QStringLiteral("DROP TABLE main.%1").arg(table)))
        return failed(QStringLiteral("\tFail to drop the '%1' table !").arg(table));
    if (!query.exec(createStatement))
        return failed(QStringLiteral("\tFail to recreate the '%1' table !").arg(table));
    if (!query.exec(QStringLiteral("INSERT INTO main.%1 (%2) SELECT * FROM %3").arg(table, targetColumns, RebuildCopy)))
        return failed(QStringLiteral("\tFail copy back into '%1' !").arg(table));
    if (!query.exec(QStringLiteral("DROP TABLE %1").arg(RebuildCopy)))
        return failed(QStringLiteral("\tFail to delete the copy of '%1' !").arg(table));
    return true;
}

} // namespace

void tablerebuild::setThroughCopy(bool enabled) { s_rebuildThroughCopy = enabled; }

QStringList AbstractDatabase::tableColumns(ZtSqlQuery &query, QString const &table)
{
    QStringList columns;
    if (!query.exec(QStringLiteral("PRAGMA TABLE_INFO(%1)").arg(table))) {
        logSchema(LogLevel::Error, Q_FUNC_INFO, QStringLiteral("\tFail to get columns for %1 table !").arg(table));
        return columns;
    }
    while (query.next())
        columns.append(query.value(QStringLiteral("name")).toString());
    return columns;
}

QString AbstractDatabase::tableColumnType(ZtSqlQuery &query, QString const &table, QString const &column)
{
    if (!query.exec(QStringLiteral("PRAGMA TABLE_INFO(%1)").arg(table))) {
        logSchema(
            LogLevel::Error, Q_FUNC_INFO, QStringLiteral("\tFailed to fetch PRAGMA from table \"%1\"!").arg(table));
        return QString();
    }
    while (query.next()) {
        if (query.value(QStringLiteral("name")).toString() == column) {
            QString const type = query.value(QStringLiteral("type")).toString();
            // An unfinished read would keep the schema locked against later drops on this connection.
            query.finish();
            return type;
        }
    }
    logSchema(LogLevel::Error, Q_FUNC_INFO,
        QStringLiteral("\tFailed to find the column \"%1\" in table \"%2\"!").arg(column, table));
    return QString();
}

bool AbstractDatabase::tableColumnExist(ZtSqlQuery &query, QString const &table, QString const &column)
{
    return tableColumns(query, table).contains(column);
}

QString AbstractDatabase::createTableQuery(
    ZtSqlQuery &query, QString const &table, DefinitionTransformation const &transformation)
{
    // The name is matched like the stored definitions are looked up (case-insensitively), but literally:
    // "_" and "%" in a table name are no wildcards.
    QString pattern = table;
    pattern.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('%'), QLatin1String("\\%"))
        .replace(QLatin1Char('_'), QLatin1String("\\_"));
    if (!query.prepare(QStringLiteral("SELECT * FROM sqlite_master where name like :name ESCAPE '\\'"))) {
        query.logError();
        return QString();
    }
    query.bindValue(QStringLiteral(":name"), pattern);
    if (!query.exec() || !query.first())
        return QString();

    QString result = QStringLiteral("Create Table %1(").arg(table);
    QString definitions = query.value(QStringLiteral("sql")).toString();
    query.finish();
    definitions = definitions.mid(definitions.indexOf(QLatin1Char('(')) + 1);
    definitions.chop(1);
    for (QString const &piece : definitionPieces(definitions)) {
        QString const definition = transformation(piece);
        if (!definition.isEmpty())
            result += definition + QLatin1Char(',');
    }
    result.chop(1);
    result += QLatin1String(");");
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO << ": new table definition : " << result;
    return result;
}

QString AbstractDatabase::createTableQuery(ZtSqlQuery &query, QString const &table, QStringList const &leftOut)
{
    return createTableQuery(query, table, [&leftOut](QString const &definition) {
        if (isTableConstraint(definition)) {
            for (QString const &column : constrainedColumns(definition)) {
                if (leftOut.contains(column))
                    return QString();
            }
            return definition;
        }
        // Most pieces name no other table: the expression runs only on those that do.
        QStringList const words = (definition.contains(QLatin1String("REFERENCES"), Qt::CaseInsensitive)
                ? withoutReferencedColumns(definition)
                : definition)
                                      .split(QLatin1Char(' '));
        for (QString const &word : words) {
            if (leftOut.contains(word))
                return QString();
        }
        return definition;
    });
}

QString AbstractDatabase::createTableQuery(
    ZtSqlQuery &query, QString const &table, QMap<QString, QString> const &renames)
{
    return createTableQuery(query, table, [&renames](QString const &definition) {
        QString words = definition;
        words.replace(QLatin1Char('('), QLatin1Char(' ')).replace(QLatin1Char(')'), QLatin1Char(' '));
        QString result = definition;
        // Each name is replaced once, so that a new name containing the old one is not renamed again.
        QSet<QString> renamed;
        for (QString const &word : words.split(QLatin1Char(' '))) {
            if (renames.contains(word) && !renamed.contains(word)) {
                result.replace(word, renames.value(word));
                renamed.insert(word);
            }
        }
        return result;
    });
}

bool AbstractDatabase::createTable(
    ZtSqlQuery &query, QString const &table, QStringList const &definitions, bool save, int version)
{
    QString statement = QStringLiteral("Create Table '%1'(").arg(table);
    for (QString const &definition : definitions)
        statement += definition + QLatin1String(", ");
    statement.chop(2);
    statement += QLatin1Char(')');
    if (!query.exec(statement))
        return false;
    return save ? saveCreateModification(query, table, version) : true;
}

bool AbstractDatabase::rebuildTable(ZtSqlQuery &query, QString const &table, QString const &sourceColumns,
    QString const &targetColumns, QString const &createStatement, QString const &dropFailure)
{
    if (otherTablesReferTo(query, table, Q_FUNC_INFO))
        return false;
    if (rebuildsThroughCopy(query, table))
        return rebuildThroughCopy(query, table, sourceColumns, targetColumns, createStatement, Q_FUNC_INFO);
    LegacyAlterTableScope const legacyAlterTable(query);
    if (!query.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %1%2").arg(table, OldSuffix))) {
        logSchema(LogLevel::Error, Q_FUNC_INFO, QStringLiteral("\tFail to rename the '%1' table !").arg(table));
        return false;
    }
    query.clear();
    if (!query.exec(createStatement)) {
        logSchema(LogLevel::Error, Q_FUNC_INFO, QStringLiteral("\tFail to recreate the '%1' table !").arg(table));
        return false;
    }
    query.clear();
    if (!query.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1%4")
                        .arg(table, targetColumns, sourceColumns, OldSuffix))) {
        logSchema(LogLevel::Error, Q_FUNC_INFO, QStringLiteral("\tFail copy '%1' to '%1%2'!").arg(table, OldSuffix));
        return false;
    }
    if (!query.exec(QStringLiteral("DROP TABLE %1%2").arg(table, OldSuffix))) {
        logSchema(LogLevel::Error, Q_FUNC_INFO, dropFailure.arg(table, OldSuffix));
        return false;
    }
    return true;
}

bool AbstractDatabase::recreateTable(ZtSqlQuery &query, QString const &table, QString const &sourceColumns,
    QString const &targetColumns, QString const &createStatement)
{
    return rebuildTable(query, table, sourceColumns, targetColumns, createStatement,
        QStringLiteral("\tFailed to delete the %1%2 table (temp table)!"));
}

bool AbstractDatabase::recreateTable(ZtSqlQuery &query, QString const &table, QString const &createStatement)
{
    QString const columns = generateBoundKeys(tableColumns(query, table));
    return recreateTable(query, table, columns, columns, createStatement);
}

bool AbstractDatabase::setConstraints(ZtSqlQuery &query, QString const &table, QStringList const &constraints)
{
    QStringList columns;
    QList<ColumnShape> shapes;
    if (!hasPlainShape(query, table, Q_FUNC_INFO, &columns, &shapes))
        return false;
    QString statement = QStringLiteral("CREATE TABLE %1(").arg(table);
    for (ColumnShape const &column : qAsConst(shapes)) {
        if (column.primaryKey && column.type == QLatin1String("INTEGER")) {
            statement += column.name + QLatin1String(" INTEGER PRIMARY KEY AUTOINCREMENT, ");
        } else {
            statement += column.name + QLatin1Char(' ') + column.type;
            if (column.notNull)
                statement += QLatin1String(" NOT NULL");
            statement += QLatin1String(", ");
        }
    }
    for (QString const &constraint : constraints)
        statement += constraint + QLatin1String(" ,");
    statement.chop(2);
    statement += QLatin1String(");");
    QString const kept = generateBoundKeys(columns);
    return recreateTable(query, table, kept, kept, statement);
}

bool AbstractDatabase::setConstraints(ZtSqlQuery &query, QString const &table, QString const &constraint)
{
    return setConstraints(query, table, QStringList { constraint });
}

bool AbstractDatabase::renameTable(
    ZtSqlQuery &query, QString const &oldName, QString const &newName, bool save, int version)
{
    if (!query.exec(QStringLiteral("Alter Table %1 rename to %2").arg(oldName, newName))) {
        logSchema(LogLevel::Warning, Q_FUNC_INFO, QStringLiteral("\tFailed to rename the '%1' table!").arg(oldName));
        return false;
    }
    return save ? saveRenameModification(query, oldName, newName, version) : true;
}

bool AbstractDatabase::renameColumn(ZtSqlQuery &query, QString const &table, QString const &oldName,
    QString const &newName, bool save, int version, QString const &createStatement)
{
    return renameColumns(
        query, table, QStringList { oldName }, QStringList { newName }, save, version, createStatement);
}

bool AbstractDatabase::renameColumns(ZtSqlQuery &query, QString const &table, QStringList const &oldNames,
    QStringList const &newNames, bool save, int version, QString const &createStatement)
{
    QStringList columns;
    if (!hasPlainShape(query, table, Q_FUNC_INFO, &columns) || !arePlainIdentifiers(oldNames + newNames, Q_FUNC_INFO))
        return false;
    int const pairs = qMin(oldNames.size(), newNames.size());
    QString statement = createStatement;
    if (statement.isEmpty()) {
        QMap<QString, QString> renames;
        for (int i = 0; i < pairs; ++i)
            renames.insert(oldNames.at(i), newNames.at(i));
        statement = createTableQuery(query, table, renames);
    }
    QStringList targetColumns = columns;
    for (int i = 0; i < pairs; ++i) {
        for (QString &column : targetColumns) {
            if (column == oldNames.at(i))
                column = newNames.at(i);
        }
    }
    if (!recreateTable(query, table, generateBoundKeys(columns), generateBoundKeys(targetColumns), statement))
        return false;
    if (!save)
        return true;
    bool ok = true;
    for (int i = 0; i < pairs; ++i)
        ok = saveRenameModification(query, table, oldNames.at(i), newNames.at(i), version) && ok;
    return ok;
}

bool AbstractDatabase::changeColumnType(ZtSqlQuery &query, QString const &table, QString const &column,
    QString const &newType, bool save, int version, QString const &createStatement)
{
    QStringList columns;
    if (!hasPlainShape(query, table, Q_FUNC_INFO, &columns) || !arePlainIdentifiers({ column }, Q_FUNC_INFO)
        || !isPlainDeclaredType(newType)) {
        if (!isPlainDeclaredType(newType))
            logSchema(LogLevel::Error, Q_FUNC_INFO, QStringLiteral("\tRefused declared type '%1' !").arg(newType));
        return false;
    }
    QString const previousType = tableColumnType(query, table, column);
    if (previousType.isEmpty())
        return false;
    QString statement = createStatement;
    if (statement.isEmpty()) {
        QString const before = column + QLatin1Char(' ') + previousType;
        QString const after = column + QLatin1Char(' ') + newType;
        statement = createTableQuery(query, table, [&before, &after](QString const &definition) {
            if (!definition.startsWith(before))
                return definition;
            return QString(definition).replace(before, after);
        });
    }
    QString const kept = generateBoundKeys(columns);
    if (!recreateTable(query, table, kept, kept, statement))
        return false;
    return save ? saveChangeColumnTypeModification(query, table, column, previousType, version) : true;
}

bool AbstractDatabase::dropTable(ZtSqlQuery &query, QString const &table, bool save, int version)
{
    if (!query.exec(QStringLiteral("DROP TABLE %1").arg(table))) {
        logSchema(LogLevel::Warning, Q_FUNC_INFO, QStringLiteral("\tFailed to delete the '%1' table!").arg(table));
        return false;
    }
    return save ? saveDropModification(query, table, version) : true;
}

bool AbstractDatabase::dropColumns(ZtSqlQuery &query, QString const &table, QStringList const &columns, bool save,
    int version, QString const &createStatement)
{
    QStringList kept;
    if (!hasPlainShape(query, table, Q_FUNC_INFO, &kept) || !arePlainIdentifiers(columns, Q_FUNC_INFO))
        return false;
    QString const statement = createStatement.isEmpty() ? createTableQuery(query, table, columns) : createStatement;
    for (QString const &column : columns)
        kept.removeAll(column);
    QString const keptColumns = generateBoundKeys(kept);
    if (!rebuildTable(query, table, keptColumns, keptColumns, statement,
            QStringLiteral("\tFail to delete the %1%2 table (temp table)!")))
        return false;
    if (!save)
        return true;
    bool ok = true;
    for (QString const &column : columns)
        ok = saveDropModification(query, table, column, version) && ok;
    return ok;
}

bool AbstractDatabase::dropColumn(ZtSqlQuery &query, QString const &table, QString const &column, bool save,
    int version, QString const &createStatement)
{
    return dropColumns(query, table, QStringList { column }, save, version, createStatement);
}

bool AbstractDatabase::addColumn(
    ZtSqlQuery &query, QString const &table, QString const &column, QString const &type, bool save, int version)
{
    // The statements kept by the step are expired by the change anyway: dropped first, they are not held while
    // SQLite reads the whole schema again.
    StatementCache::release(query.driver());
    if (!query.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN  %2 %3").arg(table, column, type)))
        return false;
    return save ? saveAddModification(query, table, column, version) : true;
}

bool AbstractDatabase::addColumnDropDuplicate(
    ZtSqlQuery &query, QString const &table, QString const &column, QString const &type, bool save, int version)
{
    if (tableColumns(query, table).contains(column)) {
        logSchema(
            LogLevel::Warning, Q_FUNC_INFO, QStringLiteral("\tColumn %1 already exists, dropping it !").arg(column));
        if (!dropColumn(query, table, column, save, version)) {
            logSchema(LogLevel::Error, Q_FUNC_INFO,
                QStringLiteral("\tDrop Column failed, %1 column can't be recreated in %2 table !").arg(column, table));
            return false;
        }
    }
    return addColumn(query, table, column, type, save, version);
}

bool AbstractDatabase::createPersistentSettingsTable(
    ZtSqlQuery &query, int version, QString const &foreignKeyColumn, QString const &referencedTable)
{
    QStringList definitions { ColumnModuleSerializedSettings + QLatin1String(" Varchar(50)"),
        ColumnDataSerializedSettings + QLatin1String(" Varchar(255)") };
    if (!foreignKeyColumn.isEmpty()) {
        definitions.append(foreignKeyColumn
            + QStringLiteral(" Integer(10) REFERENCES %2( %1 ) ON DELETE CASCADE")
                  .arg(foreignKeyColumn, referencedTable));
        definitions.append(
            QStringLiteral("Primary Key (%1, %2)").arg(ColumnModuleSerializedSettings, ColumnIdConfiguration));
    } else {
        definitions.append(QStringLiteral("Primary Key (%1)").arg(ColumnModuleSerializedSettings));
    }
    return createTable(query, TableJsonSerializedSettings, definitions, true, version);
}

bool AbstractDatabase::copyDatabase(QSqlDatabase &source, QSqlDatabase &destination)
{
    // Without a transaction of its own the copy could not be undone, and its commit would end one that the caller
    // holds on the destination.
    if (!destination.transaction()) {
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << ": Cannot begin the copy's transaction:" << destination.lastError().text();
        return false;
    }
    bool ok = true;
    {
        // Rows arrive in schema order, children possibly before their parents: foreign keys are checked
        // at the commit.
        ZtSqlQuery pragma(destination, Q_FUNC_INFO);
        pragma.exec(QStringLiteral("PRAGMA defer_foreign_keys=ON"));

        // A file's schema runs as statements here: only creations of tables, indexes, views and triggers.
        // Views and triggers come after the rows, so that no trigger fires on the rows being copied.
        ZtSqlQuery schema(source, Q_FUNC_INFO);
        if (!schema.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master")))
            ok = false;
        QStringList views;
        QStringList triggers;
        while (schema.next()) {
            QString const type = schema.value(QStringLiteral("type")).toString();
            QString const sql = schema.value(QStringLiteral("sql")).toString();
            if (sql.isEmpty() || sql.contains(QLatin1String("sqlite_sequence")))
                continue;
            if (!isReplayedSchemaStatement(type, sql)) {
                LogFormatter(LogLevel::Warning).log(Log::Database)
                    << Q_FUNC_INFO << ": Schema statement not copied:" << type
                    << schema.value(QStringLiteral("name")).toString();
                continue;
            }
            if (type == QLatin1String("view")) {
                views.append(sql);
                continue;
            }
            if (type == QLatin1String("trigger")) {
                triggers.append(sql);
                continue;
            }
            ZtSqlQuery create(destination, Q_FUNC_INFO);
            if (!create.exec(sql))
                ok = false;
        }
        if (schema.lastError().isValid())
            ok = false;

        schema.clear();
        QStringList tables;
        if (!schema.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table';")))
            ok = false;
        while (schema.next())
            tables.append(schema.value(0).toString());
        if (schema.lastError().isValid())
            ok = false;
        schema.clear();

        bool hasSequences = false;
        for (QString const &table : qAsConst(tables)) {
            if (table == QLatin1String("sqlite_sequence")) {
                hasSequences = true;
                continue;
            }
            if (!copyTableRows(source, destination, table))
                ok = false;
        }
        if (hasSequences && !copySequences(source, destination))
            ok = false;

        // A trigger of a view needs its view.
        QStringList const deferred = views + triggers;
        for (QString const &sql : deferred) {
            ZtSqlQuery create(destination, Q_FUNC_INFO);
            if (!create.exec(sql))
                ok = false;
        }
    }
    if (ok && destination.commit())
        return true;
    if (ok)
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << ": Failed to commit the copy:" << destination.lastError().text();
    destination.rollback();
    return false;
}

bool AbstractDatabase::onInitialize(ZtSqlQuery &query)
{
    if (qgetenv("LEGACY_ALTER_TABLE") == "1") {
        LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO << ": Issuing legacy_alter_table database pragma";
        query.exec(QStringLiteral("PRAGMA legacy_alter_table=ON"));
        bool const legacy
            = query.exec(QStringLiteral("PRAGMA legacy_alter_table")) && query.first() && query.value(0).toBool();
        query.finish();
        if (!legacy)
            LogFormatter(LogLevel::Warning).log(Log::Database)
                << Q_FUNC_INFO << ": Couldn't set database legacy_alter_table mode to 'ON'. Database errors may occur";
    }

    query.exec(QStringLiteral("PRAGMA synchronous=FULL"));
    bool const synchronousRead = query.exec(QStringLiteral("PRAGMA synchronous"));
    bool const synchronousWrong = synchronousRead && query.first() && query.value(0).toInt() != 2;
    query.finish();
    if (!synchronousRead || synchronousWrong)
        LogFormatter(LogLevel::Warning).log(Log::Database)
            << Q_FUNC_INFO << ": Couldn't set database synchronous mode to 'FULL'. Performances may be lowered";

    query.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    bool const journalRead = query.exec(QStringLiteral("PRAGMA journal_mode"));
    QString const journal = journalRead && query.first() ? query.value(0).toString() : QString();
    bool const journalWrong = !journal.isNull() && journal != QLatin1String("wal");
    query.finish();
    if (!journalRead || journalWrong) {
        // An in-memory database cannot have a write-ahead log: its memory journal is no fault.
        if (journal == QLatin1String("memory") && mainDatabaseInMemory(query))
            LogFormatter(LogLevel::Debug).log(Log::Database)
                << Q_FUNC_INFO << ": In-memory database, the journal stays in memory";
        else
            LogFormatter(LogLevel::Warning).log(Log::Database)
                << Q_FUNC_INFO << ": Couldn't set database journal mode to 'WAL'. Performances may be lowered";
    }

    return setForeignKeysEnabled(true, query);
}
