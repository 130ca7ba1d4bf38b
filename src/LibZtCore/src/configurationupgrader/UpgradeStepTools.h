#pragma once

#include "database/AbstractDatabase.h"
#include "database/ZtSqlQuery.h"

#include <QString>

#include <functional>

// Shared frame of the id-driven upgrade steps.
namespace upgradestep {

// Runs change unless the id is flagged; flags the id when the change succeeded. A failed change leaves the
// id unflagged and the step fails.
inline bool applyOnce(ZtSqlQuery &query, int id, std::function<bool()> const &change)
{
    if (AbstractDatabase::isUpdateApplied(query, id))
        return true;
    if (!change())
        return false;
    return AbstractDatabase::flagUpdateAsApplied(query, id);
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

// Adds a column and records the addition in the journal under the update's id.
inline bool addColumn(ZtSqlQuery &query, QString const &table, QString const &column, QString const &definition,
    int id)
{
    return AbstractDatabase::addColumn(query, table, column, definition, true, id);
}

// Sets one column to a value in every row of the table.
inline bool setEveryRow(ZtSqlQuery &query, QString const &table, QString const &column, QVariant const &value)
{
    AbstractDatabase::Values values;
    values.insert(column, value);
    return execPrepared(query, AbstractDatabase::prepareUPDATEQuery(query, table, values));
}

} // namespace upgradestep
