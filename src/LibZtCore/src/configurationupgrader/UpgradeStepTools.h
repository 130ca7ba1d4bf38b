#pragma once

#include "database/AbstractDatabase.h"
#include "database/ZtSqlQuery.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// Shared frame of the id-driven upgrade steps.
namespace upgradestep {

// The update flags read once per run of the driver, kept in step with every flagging; null outside a run.
inline thread_local QStringList *flagsOfRun = nullptr;

// Reads the flags for one run of the driver and forgets them when the run ends.
class FlagsOfRun
{
public:
    explicit FlagsOfRun(ZtSqlQuery &query)
        : m_flags(AbstractDatabase::loadUpdateList(query))
        , m_previous(flagsOfRun)
    {
        flagsOfRun = &m_flags;
    }
    ~FlagsOfRun() { flagsOfRun = m_previous; }
    FlagsOfRun(FlagsOfRun const &) = delete;
    FlagsOfRun &operator=(FlagsOfRun const &) = delete;

private:
    QStringList m_flags;
    QStringList *m_previous;
};

inline QStringList appliedUpdates(ZtSqlQuery &query)
{
    return flagsOfRun ? *flagsOfRun : AbstractDatabase::loadUpdateList(query);
}

inline bool isApplied(ZtSqlQuery &query, int id)
{
    return flagsOfRun ? flagsOfRun->contains(QString::number(id)) : AbstractDatabase::isUpdateApplied(query, id);
}

// Runs change unless the id is flagged; flags the id when the change succeeded. A failed change leaves the
// id unflagged and the step fails.
[[nodiscard]] inline bool applyOnce(ZtSqlQuery &query, int id, std::function<bool()> const &change)
{
    if (isApplied(query, id))
        return true;
    if (!change() || !AbstractDatabase::flagUpdateAsApplied(query, id))
        return false;
    if (flagsOfRun)
        flagsOfRun->append(QString::number(id));
    return true;
}

// Flags the id without a change (a failure is the caller's to judge) and keeps the run's copy in step.
inline bool flag(ZtSqlQuery &query, int id)
{
    if (!AbstractDatabase::flagUpdateAsApplied(query, id))
        return false;
    if (flagsOfRun && !flagsOfRun->contains(QString::number(id)))
        flagsOfRun->append(QString::number(id));
    return true;
}

// Executes a statement prepared by one of the database layer's builders; a statement that could not be
// prepared is reported as a failed one.
inline bool execPrepared(ZtSqlQuery &query, bool prepared)
{
    if (!prepared) {
        query.logError();
        return false;
    }
    return query.exec();
}

// Reads only the named columns of every row, where a step needs a few columns of a table whose other columns may
// hold pictures: what it reads is what "SELECT *" gives under those names. A name the table lacks is left out (its
// value reads as null, as it would); a table with none of them is read whole.
inline bool selectColumns(ZtSqlQuery &query, QString const &table, QStringList const &columns)
{
    QStringList const present = AbstractDatabase::tableColumns(query, table);
    QStringList selected;
    for (QString const &column : columns) {
        if (present.contains(column, Qt::CaseInsensitive))
            selected.append(QLatin1Char('[') + column + QLatin1Char(']'));
    }
    if (selected.isEmpty())
        return execPrepared(query, AbstractDatabase::prepareSELECTALLQuery(query, table));
    return query.exec(QStringLiteral("SELECT %1 FROM [%2]").arg(selected.join(QStringLiteral(", ")), table));
}

// Inserts rows into one table, preparing the statement once for rows of the same columns (a row of other columns
// prepares it again): a step that writes thousands of rows parses one statement, not one a row.
class RowInserter
{
public:
    RowInserter(ZtSqlQuery &query, QString const &table)
        : m_query(query)
        , m_table(table)
    {
    }

    [[nodiscard]] bool insert(AbstractDatabase::Values const &values)
    {
        QStringList const columns = values.keys();
        if (!m_prepared || columns != m_columns) {
            m_columns = columns;
            m_prepared = AbstractDatabase::prepareINSERTQuery(m_query, m_table, values);
            if (!m_prepared) {
                m_query.logError();
                return false;
            }
        } else {
            AbstractDatabase::bindQuery(values, m_query);
        }
        return m_query.exec();
    }

private:
    ZtSqlQuery &m_query;
    QString const m_table;
    QStringList m_columns;
    bool m_prepared = false;
};

// Adds a column and records the addition in the journal under the update's id.
inline bool addColumn(ZtSqlQuery &query, QString const &table, QString const &column, QString const &definition, int id)
{
    return AbstractDatabase::addColumn(query, table, column, definition, true, id);
}

// Adds the column with its definition (at the table's end, recorded as addColumnDropDuplicate records it). A column
// of that name that exists already is replaced, and the values stored in it are copied into the new one: they wait
// in a column of their own meanwhile. existed, when given, tells whether there was one.
inline bool addColumnKeepingValues(ZtSqlQuery &query, QString const &table, QString const &column,
    QString const &definition, bool save, int version, bool *existed = nullptr)
{
    bool const present = AbstractDatabase::tableColumns(query, table).contains(column);
    if (existed)
        *existed = present;
    if (!present)
        return AbstractDatabase::addColumn(query, table, column, definition, save, version);
    QString const kept = QStringLiteral("kept_") + column;
    QString const copy = QStringLiteral("UPDATE %1 SET %2 = %3");
    return AbstractDatabase::addColumn(query, table, kept, QString(), false, 0)
        && query.exec(copy.arg(table, kept, column))
        && AbstractDatabase::addColumnDropDuplicate(query, table, column, definition, save, version)
        && query.exec(copy.arg(table, column, kept)) && AbstractDatabase::dropColumn(query, table, kept, false, 0);
}

// Adds columns in order, recording them under the version; the first failure ends the list.
inline bool addColumns(
    ZtSqlQuery &query, QString const &table, QStringList const &columns, QString const &definition, int version)
{
    for (QString const &column : columns) {
        if (!addColumn(query, table, column, definition, version))
            return false;
    }
    return true;
}

// A column an upgrade step adds and the value every existing row gets.
using ColumnDefault = QPair<QString, QVariant>;

// Adds columns of one type in order under the version, then gives every row their defaults in one update.
inline bool addColumnsWithDefaults(ZtSqlQuery &query, QString const &table, QString const &definition, int version,
    QList<ColumnDefault> const &columns)
{
    QStringList names;
    AbstractDatabase::Values values;
    for (ColumnDefault const &column : columns) {
        names.append(column.first);
        values.insert(column.first, column.second);
    }
    if (!addColumns(query, table, names, definition, version))
        return false;
    return execPrepared(query, AbstractDatabase::prepareUPDATEQuery(query, table, values));
}

// Sets one column to a value in every row of the table.
inline bool setEveryRow(ZtSqlQuery &query, QString const &table, QString const &column, QVariant const &value)
{
    AbstractDatabase::Values values;
    values.insert(column, value);
    return execPrepared(query, AbstractDatabase::prepareUPDATEQuery(query, table, values));
}

} // namespace upgradestep
