/*
 * Builds the SQL text for the application's SQLite tables, prepares it on the caller's query and
 * binds the values. The generate functions write column lists and placeholders, and the bind
 * functions must produce exactly the same placeholder names, so the two sides change together.
 * Written values use ":column" and conditions use ":column__index", which lets one statement set
 * and test the same column. The prepare functions do not execute; the caller does, or one of the
 * helpers that also run the statement, such as safeInsertOrUpdate() and execModification(). Table
 * and column names go into the text unbound, so they must come from the program and not from
 * input.
 */
#include "database/AbstractDatabase.h"

#include "configuration/DatabaseFileNames.h"
#include "configuration/SerializedSetting.h"
#include "database/DatabaseEnvironment.h"
#include "database/KeptJournal.h"
#include "database/StatementCache.h"
#include "database/Transaction.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QSqlDriver>
#include <QSqlRecord>

#include <cmath>
#include <limits>

// These names are written into the SQL or into stored data, so changing one makes the code look
// for something that existing databases do not have.
QString const AbstractDatabase::TableInfos = QStringLiteral("Infos");
QString const AbstractDatabase::TableModifications = QStringLiteral("Modifications");
QString const AbstractDatabase::ColumnPrecedentVersion = QStringLiteral("precedent_version");
QString const AbstractDatabase::ColumnNewVersion = QStringLiteral("new_version");
QString const AbstractDatabase::ColumnModification = QStringLiteral("modification");
QString const AbstractDatabase::TableJsonSerializedSettings = QStringLiteral("Json_Persistent_Settings");
QString const AbstractDatabase::ColumnModuleSerializedSettings = QStringLiteral("module");
QString const AbstractDatabase::ColumnDataSerializedSettings = QStringLiteral("data");
QString const AbstractDatabase::ColumnIdConfiguration = QStringLiteral("id_configuration");
QString const AbstractDatabase::SSDBUpgrade = QStringLiteral("DBUpgradeFlags");
QString const AbstractDatabase::SSDBUpgrade_AppliedUpdatesArray = QStringLiteral("appliedUpdates");
QString const AbstractDatabase::SSDBUpgrade_LastUnrevertableUpdate = QStringLiteral("lastUnrevertableUpdate");
QString const AbstractDatabase::SerializedSettingNameSeparator = QStringLiteral(":");
// Group 1 captures the time stamp, a date and a time joined by underscores. The pattern is not
// anchored, so it matches anywhere in a file name, and it checks only the number of digits, not
// whether the date exists.
QRegularExpression const AbstractDatabase::backupRegExp(
    QStringLiteral("_backup_([0-9]{4}-[0-9]{2}-[0-9]{2}_[0-9]{2}_[0-9]{2}_[0-9]{2})"));

namespace {

// Takes the place of an empty column list. The prepare functions for inserts and updates refuse
// empty values before this text could reach a statement.
QString const NoFields = QStringLiteral("ERR_NO_FIELDS_SPECIFIED");

// Booleans and floating-point numbers do not count as integers here, which decides what
// generateValues() and prepareDUPLICATEQuery() take in.
bool isIntegerValue(QVariant const &value)
{
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool isStringValue(QVariant const &value) { return value.userType() == QMetaType::QString; }

// Whether a table known to the query's connection has this column.
bool hasColumn(QSqlQuery const &query, QStringList const &tables, QString const &column)
{
    QSqlDriver const *driver = query.driver();
    if (!driver || column.isEmpty())
        return false;
    for (QString const &table : tables) {
        if (driver->record(table).contains(column))
            return true;
    }
    return false;
}

// An ordering is accepted only as a list of known columns, each optionally followed by ASC or DESC.
bool isOrderingSafe(QSqlQuery const &query, QStringList const &tables, QString const &ordering)
{
    // ORDER BY cannot take bound column names, so the text itself is checked. "name DESC, id"
    // gives two accepted terms; "name,", "name DESC id" and an expression such as "lower(name)"
    // are refused, the first because its last term is empty.
    QStringList const terms = ordering.split(QLatin1Char(','));
    for (QString const &term : terms) {
        QStringList const words = term.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty() || words.size() > 2)
            return false;
        if (words.size() == 2) {
            QString const direction = words.at(1).toUpper();
            if (direction != QLatin1String("ASC") && direction != QLatin1String("DESC"))
                return false;
        }
        if (!hasColumn(query, tables, words.first()))
            return false;
    }
    return true;
}

// Keys and placeholders come from the same map in the same iteration order, which keeps each value
// with its column. For a and b the text is INSERT INTO T ('a','b') VALUES(:a,:b). Binding follows
// preparing because a new prepare discards earlier bindings.
bool prepareInsert(QSqlQuery &query, QString const &verb, QString const &table, AbstractDatabase::Values const &values)
{
    if (values.isEmpty())
        return false;
    bool const prepared = StatementCache::prepare(query,
        QStringLiteral("%1 INTO %2 (%3) VALUES(%4)")
            .arg(verb, table, AbstractDatabase::generateBoundKeys(values),
                AbstractDatabase::generateBoundValues(values)));
    AbstractDatabase::bindQuery(values, query);
    return prepared;
}

// The lists are paired by position, so they must have equal length. Two empty lists pass this
// check and are then refused by prepareInsert().
bool prepareInsertLists(QSqlQuery &query, QString const &verb, QString const &table, QStringList const &columns,
    QList<QVariant> const &values)
{
    if (columns.size() != values.size() || table.isEmpty())
        return false;
    AbstractDatabase::Values map;
    for (int i = 0; i < columns.size(); ++i)
        map.insert(columns.at(i), values.at(i));
    return prepareInsert(query, verb, table, map);
}

} // namespace

AbstractDatabase::AbstractDatabase(QObject *parent)
    : QObject(parent)
{
}

AbstractDatabase::~AbstractDatabase()
{
    clearSerializedSettings();
    Transaction::forgetDatabase(this);
}

bool AbstractDatabase::isValid() const { return true; }

bool AbstractDatabase::reset() { return false; }

int AbstractDatabase::version()
{
    if (!dbConst().isOpen())
        return -1;
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    return version(query);
}

int AbstractDatabase::latestVersion() const { return 0; }

bool AbstractDatabase::queryExecuted() { return true; }

QString AbstractDatabase::serializedSettingModuleName() { return QStringLiteral("Database"); }

// Compares the absolute paths as text: a relative path is resolved against the working directory,
// but a symbolic link to the same file counts as different. Without a valid connection the answer
// is false.
bool AbstractDatabase::isFileTheSame(QString const &path) const
{
    if (!dbConst().isValid())
        return false;
    return QFileInfo(path).absoluteFilePath() == fileInfoConst().absoluteFilePath();
}

// Reads the first row of the table. -1 means that the table or row could not be read, 0 that the
// text is no usable number. The fraction is cut off, so "12.7" gives 12.
int AbstractDatabase::version(QSqlQuery &query)
{
    if (!query.exec(QStringLiteral("Select * from %1").arg(TableInfos)) || !query.first())
        return -1;
    double const value = query.value(QStringLiteral("Value")).toString().toDouble();
    // Ends the read now, since an unfinished SELECT can keep a lock on the database and the caller
    // goes on using this query.
    query.finish();
    // A corrupt value that no int can hold reads like a text that is no number.
    if (!std::isfinite(value) || value >= static_cast<double>(std::numeric_limits<int>::max()) + 1.0
        || value <= static_cast<double>(std::numeric_limits<int>::min()) - 1.0)
        return 0;
    return static_cast<int>(value);
}

bool AbstractDatabase::setForeignKeysEnabled(bool enable, ZtSqlQuery &query)
{
    bool const switched
        = query.exec(enable ? QStringLiteral("PRAGMA foreign_keys=ON") : QStringLiteral("PRAGMA foreign_keys=OFF"));
    bool const read = query.exec(QStringLiteral("PRAGMA foreign_keys"));
    if (!switched || !read)
        return false;
    // No row means that the setting cannot be read back, and this counts as success.
    if (!query.first())
        return true;
    bool const enabled = query.value(QStringLiteral("foreign_keys")).toBool();
    query.finish();
    return enable ? enabled : !enabled;
}

// The index is the position of the condition in its map. It keeps the name apart from the plain
// ":column" used for written values.
QString AbstractDatabase::whereValueIdentifier(QString const &column, int index)
{
    return column + QLatin1String("__") + QString::number(index);
}

// Conditions a=5 and b=null under WhereAnd give " a = :a__0 AND b IS :b__1". Null needs IS or IS
// NOT because a comparison with = or != is never true for it in SQL. Its placeholder is still
// written, and bindQueryWhere() binds the null. Empty conditions give an empty text, which callers
// take as no WHERE clause.
QString AbstractDatabase::generateWhereValues(Conditions const &conditions, WhereRule const &rule)
{
    QString joiner;
    QString valueOperator = QStringLiteral("=");
    QString nullOperator = QStringLiteral("IS");
    switch (rule) {
    case WhereAnd:
        joiner = QStringLiteral("AND");
        break;
    case WhereOr:
        joiner = QStringLiteral("OR");
        break;
    case WhereAndNotEqual:
        joiner = QStringLiteral("AND");
        valueOperator = QStringLiteral("!=");
        nullOperator = QStringLiteral("IS NOT");
        break;
    // Only the operator for values changes; a null condition still tests with IS.
    case WhereAndGreater:
        joiner = QStringLiteral("AND");
        valueOperator = QStringLiteral(">");
        break;
    }

    QString text;
    int index = 0;
    for (auto it = conditions.cbegin(); it != conditions.cend(); ++it, ++index) {
        // Appended piece by piece, without temporaries: row writes build this text for every row they store. The
        // placeholder is whereValueIdentifier's.
        if (index > 0) {
            text += QLatin1Char(' ');
            text += joiner;
        }
        text += QLatin1Char(' ');
        text += it.key();
        text += QLatin1Char(' ');
        text += it.value().isNull() ? nullOperator : valueOperator;
        text += QLatin1String(" :");
        text += it.key();
        text += QLatin1String("__");
        text += QString::number(index);
    }
    return text;
}

QString AbstractDatabase::generateBoundKeys(QStringList const &columns)
{
    if (columns.isEmpty())
        return NoFields;
    return columns.join(QLatin1Char(','));
}

// Unlike the overload for a list, this one puts the names in single quotes, which SQLite accepts
// for identifiers in a column list.
QString AbstractDatabase::generateBoundKeys(Values const &values)
{
    if (values.isEmpty())
        return NoFields;
    QStringList quoted;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        quoted.append(QLatin1Char('\'') + it.key() + QLatin1Char('\''));
    return quoted.join(QLatin1Char(','));
}

QString AbstractDatabase::generateBoundValues(QStringList const &columns)
{
    QString text;
    for (QString const &column : columns)
        text += QStringLiteral(":%1,").arg(column);
    // Removes the last comma; with no columns the text is empty and chop does nothing.
    text.chop(1);
    return text;
}

QString AbstractDatabase::generateBoundValues(Values const &values)
{
    if (values.isEmpty())
        return NoFields;
    return generateBoundValues(values.keys());
}

QString AbstractDatabase::generateBoundKeysValues(Values const &values)
{
    // Sized once: a settings row has dozens of columns.
    int length = 0;
    // Each column takes its name twice plus "=:" and a comma: "price" needs 2 * 5 + 3 = 13
    // characters. The sum is one more than needed, since the first column has no comma.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        length += 2 * it.key().size() + 3;
    QString text;
    text.reserve(length);
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (!text.isEmpty())
            text += QLatin1Char(',');
        text += it.key();
        text += QLatin1String("=:");
        text += it.key();
    }
    return text;
}

// Only texts and integers are listed. Other types are dropped without notice, so the result can
// have fewer entries than the map.
QString AbstractDatabase::generateValues(Values const &values)
{
    QStringList parts;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (isStringValue(it.value()) || isIntegerValue(it.value()))
            parts.append(it.value().toString());
    }
    return parts.join(QLatin1Char(','));
}

// Names must match those of generateBoundValues() and generateBoundKeysValues(). Call it after
// preparing.
void AbstractDatabase::bindQuery(Values const &values, QSqlQuery &query)
{
    // One buffer for every placeholder's name: row writes bind dozens of values for every row they store.
    QString name;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        name.resize(0);
        name += QLatin1Char(':');
        name += it.key();
        query.bindValue(name, it.value());
    }
}

void AbstractDatabase::bindQueryWhere(Conditions const &conditions, QSqlQuery &query)
{
    // The names are whereValueIdentifier's, built in one buffer as in bindQuery.
    QString name;
    int index = 0;
    for (auto it = conditions.cbegin(); it != conditions.cend(); ++it, ++index) {
        name.resize(0);
        name += QLatin1Char(':');
        name += it.key();
        name += QLatin1String("__");
        int const digits = name.size();
        // Writes the index in decimal by inserting each digit before the earlier ones: 12 inserts
        // 2, then 1 in front of it. The second part of the condition forces one pass for index 0,
        // which would otherwise leave the name without a digit.
        for (int rest = index; rest > 0 || name.size() == digits; rest /= 10)
            name.insert(digits, QLatin1Char(char('0' + rest % 10)));
        query.bindValue(name, it.value());
    }
}

// The shared path of the row-reading selects. The FROM text may be a join, so the tables are
// passed separately for checking the ordering columns. Missing columns or a refused ordering
// return false before the query is touched.
bool AbstractDatabase::prepareSelect(QSqlQuery &query, QStringList const &tables, QString const &from,
    QStringList const &columns, Conditions const &conditions, WhereRule const &rule, QString const &ordering)
{
    if (columns.isEmpty())
        return false;
    if (!ordering.isEmpty() && !isOrderingSafe(query, tables, ordering)) {
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << ": Ordering is not a list of known columns:" << ordering;
        return false;
    }
    QString text = QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QLatin1Char(',')), from);
    QString const where = generateWhereValues(conditions, rule);
    if (!where.isEmpty())
        text += QStringLiteral(" WHERE %1").arg(where);
    if (!ordering.isEmpty())
        text += QStringLiteral(" ORDER BY %1").arg(ordering);
    // Prepared directly on the query, as the rows are still to be read by the caller after this
    // returns.
    bool const prepared = query.prepare(text);
    bindQueryWhere(conditions, query);
    return prepared;
}

bool AbstractDatabase::prepareSELECTQuery(QSqlQuery &query, QString const &table, QStringList const &columns,
    Conditions const &conditions, WhereRule const &rule, QString const &ordering)
{
    return prepareSelect(query, { table }, table, columns, conditions, rule, ordering);
}

bool AbstractDatabase::prepareSELECTQuery(QSqlQuery &query, QString const &table, QString const &column,
    Conditions const &conditions, WhereRule const &rule, QString const &ordering)
{
    return prepareSELECTQuery(query, table, QStringList { column }, conditions, rule, ordering);
}

bool AbstractDatabase::prepareSELECTALLQuery(QSqlQuery &query, QString const &table, Conditions const &conditions,
    WhereRule const &rule, QString const &ordering)
{
    return prepareSELECTQuery(query, table, QStringList { QStringLiteral("*") }, conditions, rule, ordering);
}

// Tables A and B give "SELECT * FROM A natural join B". A natural join matches on all columns
// whose names the tables share, so adding a column with a common name to one of them changes the
// result. The ordering may use a column of any listed table.
bool AbstractDatabase::prepareSELECTALLQuery(QSqlQuery &query, QStringList const &tables, Conditions const &conditions,
    WhereRule const &rule, QString const &ordering)
{
    return prepareSelect(query, tables, tables.join(QStringLiteral(" natural join ")),
        QStringList { QStringLiteral("*") }, conditions, rule, ordering);
}

bool AbstractDatabase::prepareSELECTCOUNTQuery(
    QSqlQuery &query, QString const &table, Conditions const &conditions, WhereRule const &rule)
{
    // The text prepareSelect would write; a count is read at once (execCount), so its statement may be kept.
    QString text = QStringLiteral("SELECT count (*) as %1 FROM %2").arg(dbfile::CountAlias, table);
    QString const where = generateWhereValues(conditions, rule);
    if (!where.isEmpty())
        text += QStringLiteral(" WHERE %1").arg(where);
    bool const prepared = StatementCache::prepare(query, text);
    bindQueryWhere(conditions, query);
    return prepared;
}

// Counts joined pairs, not rows of the first table: a row with two partners counts twice and one
// without a partner not at all.
bool AbstractDatabase::prepareSELECTCOUNTQuery(
    QSqlQuery &query, QString const &table, QString const &joinedTable, QString const &column)
{
    return query.prepare(QStringLiteral("SELECT Count(*) as %1 FROM %2 INNER JOIN %3 ON %2.%4 = %3.%4")
                             .arg(dbfile::CountAlias, table, joinedTable, column));
}

// -1 reports a failed statement, which keeps it apart from a true count of 0. The query must
// select under dbfile::CountAlias, as both count builders do.
int AbstractDatabase::execCount(QSqlQuery &query)
{
    if (!query.exec() || !query.first())
        return -1;
    int const count = query.value(dbfile::CountAlias).toInt();
    // Releases the statement, so that the same query can be prepared for a write next, as
    // safeInsertOrUpdate() does.
    query.finish();
    return count;
}

bool AbstractDatabase::prepareINSERTQuery(QSqlQuery &query, QString const &table, Values const &values)
{
    return prepareInsert(query, QStringLiteral("INSERT"), table, values);
}

bool AbstractDatabase::prepareINSERTQuery(
    QSqlQuery &query, QString const &table, QStringList const &columns, QList<QVariant> const &values)
{
    return prepareInsertLists(query, QStringLiteral("INSERT"), table, columns, values);
}

// REPLACE deletes the row that conflicts and inserts a new one, so columns missing from the values
// fall back to their defaults. prepareUPSERTQuery() keeps them.
bool AbstractDatabase::prepareINSERTORUPDATEQuery(QSqlQuery &query, QString const &table, Values const &values)
{
    return prepareInsert(query, QStringLiteral("INSERT OR REPLACE"), table, values);
}

bool AbstractDatabase::prepareINSERTORUPDATEQuery(
    QSqlQuery &query, QString const &table, QStringList const &columns, QList<QVariant> const &values)
{
    return prepareInsertLists(query, QStringLiteral("INSERT OR REPLACE"), table, columns, values);
}

// For id and name with key id the text ends in ON CONFLICT("id") DO UPDATE SET
// "name"=excluded."name", where excluded is the row that was to be inserted. SQLite requires a
// primary key or unique constraint on the key column, otherwise preparing fails.
bool AbstractDatabase::prepareUPSERTQuery(
    QSqlQuery &query, QString const &table, Values const &values, QString const &keyColumn)
{
    if (table.isEmpty() || !values.contains(keyColumn))
        return false;
    QStringList updates;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (it.key() != keyColumn)
            updates.append(QStringLiteral("\"%1\"=excluded.\"%1\"").arg(it.key()));
    }
    // With the key as the only value there is nothing to assign, and DO UPDATE SET cannot stand
    // empty; an existing row is then left as it is.
    QString const onConflict = updates.isEmpty()
        ? QStringLiteral("DO NOTHING")
        : QStringLiteral("DO UPDATE SET %1").arg(updates.join(QLatin1Char(',')));
    bool const prepared
        = query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES(%3) ON CONFLICT(\"%4\") %5")
                            .arg(table, generateBoundKeys(values), generateBoundValues(values), keyColumn, onConflict));
    bindQuery(values, query);
    return prepared;
}

// Empty conditions leave out the WHERE clause and update every row. Values and conditions are
// bound separately under different names, so SET id=:id WHERE id = :id__0 can change a key from
// its old value to a new one.
bool AbstractDatabase::prepareUPDATEQuery(
    QSqlQuery &query, QString const &table, Values const &values, Conditions const &conditions, WhereRule const &rule)
{
    if (table.isEmpty() || values.isEmpty())
        return false;
    QString text = QLatin1String("UPDATE ") + table + QLatin1String(" SET ") + generateBoundKeysValues(values);
    QString const where = generateWhereValues(conditions, rule);
    if (!where.isEmpty())
        text += QLatin1String(" WHERE ") + where;
    bool const prepared = StatementCache::prepare(query, text);
    bindQuery(values, query);
    bindQueryWhere(conditions, query);
    return prepared;
}

// Empty conditions delete every row, which prepareDELETEALLQuery() relies on; a caller with a
// computed map must check that it is not empty.
bool AbstractDatabase::prepareDELETEQuery(
    QSqlQuery &query, QString const &table, Conditions const &conditions, WhereRule const &rule)
{
    if (table.isEmpty())
        return false;
    QString text = QStringLiteral("DELETE FROM %1").arg(table);
    QString const where = generateWhereValues(conditions, rule);
    if (!where.isEmpty())
        text += QStringLiteral(" WHERE %1").arg(where);
    bool const prepared = query.prepare(text);
    bindQueryWhere(conditions, query);
    return prepared;
}

bool AbstractDatabase::prepareDELETEALLQuery(QSqlQuery &query, QString const &table)
{
    return prepareDELETEQuery(query, table, Conditions(), WhereAnd);
}

// Copies rows within one table while replacing some columns. With name set to the text "name",
// parent to 7 and the condition id=3, it selects name and :parent from row 3 and binds 7 to
// :parent. At least one condition is needed, because WHERE is always written.
bool AbstractDatabase::prepareDUPLICATEQuery(
    QSqlQuery &query, QString const &table, Values const &values, Conditions const &conditions)
{
    if (values.isEmpty())
        return false;
    // A text value names the source column to copy and must be one; an integer (such as the new parent id)
    // is bound under the value's own name. Other values are left out, as in generateValues().
    QStringList selected;
    Values bound;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (isStringValue(it.value())) {
            QString const column = it.value().toString();
            // The text becomes part of the SELECT as a column name and cannot be bound, so it has
            // to match a column of this table.
            if (!hasColumn(query, { table }, column)) {
                LogFormatter(LogLevel::Error).log(Log::Database)
                    << Q_FUNC_INFO << ": Not a column of" << table << ":" << column;
                return false;
            }
            selected.append(column);
        } else if (isIntegerValue(it.value())) {
            selected.append(QLatin1Char(':') + it.key());
            bound.insert(it.key(), it.value());
        }
    }
    bool const prepared = query.prepare(QStringLiteral("INSERT OR REPLACE INTO %1 (%2) SELECT %3 FROM %1 WHERE %4")
                                            .arg(table, generateBoundKeys(values), selected.join(QLatin1Char(',')),
                                                generateWhereValues(conditions, WhereAnd)));
    bindQuery(bound, query);
    bindQueryWhere(conditions, query);
    return prepared;
}

// Without the key column among the values the row is inserted directly, which suits tables that
// assign the key themselves. Otherwise the rows with this key are counted first, on the same query
// that then writes.
bool AbstractDatabase::safeInsertOrUpdate(
    ZtSqlQuery &query, QString const &table, Values const &values, QString const &keyColumn)
{
    if (values.contains(keyColumn)) {
        Conditions key;
        key.insert(keyColumn, values.value(keyColumn));
        if (!prepareSELECTCOUNTQuery(query, table, key, WhereAnd))
            return false;
        // Only exactly one match leads to an update; any other count, including -1 for a failed
        // count, goes on to the INSERT. The update also sets the key column, to the value it
        // already has.
        if (execCount(query) == 1)
            return prepareUPDATEQuery(query, table, values, key, WhereAnd) && query.exec();
    }
    return prepareINSERTQuery(query, table, values) && query.exec();
}

// Version 5 records the step from 4 to 5. The result is true when the row was written or when
// KeptJournal took it over.
bool AbstractDatabase::execModification(ZtSqlQuery &query, QString const &modification, int version)
{
    int precedentVersion = version - 1;
    int newVersion = version;
    if (version <= 0) {
        // Without an explicit version the row goes from the stored version to the core library's.
        precedentVersion = AbstractDatabase::version(query);
        newVersion = dbenv::coreVersion();
    }
    // When keep() returns true, nothing is inserted here.
    if (KeptJournal::keep(query, precedentVersion, newVersion, modification))
        return true;
    Values values;
    values.insert(ColumnPrecedentVersion, precedentVersion);
    values.insert(ColumnNewVersion, newVersion);
    values.insert(ColumnModification, modification);
    if (!prepareINSERTQuery(query, TableModifications, values)) {
        query.logError();
        return false;
    }
    return query.exec();
}
