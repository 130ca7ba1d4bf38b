/*
 * Runs statements through QSqlQuery and writes a failed one to the database log with its label,
 * text and driver error. The base operation goes first; logError() follows on failure, because it
 * reads the statement and the error the query still holds.
 */
#include "ZtSqlQuery.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QSqlError>

ZtSqlQuery::ZtSqlQuery() = default;

ZtSqlQuery::ZtSqlQuery(ZtSqlQuery const &other) = default;

ZtSqlQuery::ZtSqlQuery(QSqlDatabase const &db, QString const &label)
    : QSqlQuery(db)
    , m_label(label)
{
}

ZtSqlQuery::ZtSqlQuery(QSqlDatabase const &db, char const *label)
    : ZtSqlQuery(db, QString::fromUtf8(label))
{
}

ZtSqlQuery &ZtSqlQuery::operator=(ZtSqlQuery const &other) = default;

bool ZtSqlQuery::exec()
{
    if (QSqlQuery::exec())
        return true;
    logError();
    return false;
}

bool ZtSqlQuery::exec(QString const &statement)
{
    if (QSqlQuery::exec(statement))
        return true;
    logError();
    return false;
}

namespace {
// Grows for the life of the thread and is not reset here, so a reader compares its value before
// and after a loop.
thread_local quint64 s_failedReads = 0;
}

bool ZtSqlQuery::next()
{
    // A false step on an inactive or non-SELECT query is not a read and must not be counted.
    bool const reading = isActive() && isSelect();
    if (QSqlQuery::next())
        return true;
    // Only a valid error tells a broken read from the normal end of the rows.
    if (reading && lastError().isValid()) {
        ++s_failedReads;
        logError();
    }
    return false;
}

quint64 ZtSqlQuery::failedReads() { return s_failedReads; }

void ZtSqlQuery::logError() const
{
    if (m_label.isEmpty())
        LogFormatter(LogLevel::Error).log(Log::Database) << "SQL Query error";
    else
        LogFormatter(LogLevel::Error).log(Log::Database) << "SQL Query error for" << m_label;
    LogFormatter(LogLevel::Error).log(Log::Database) << "\tQuery: " << lastQuery();
    QSqlError const error = lastError();
    LogFormatter(LogLevel::Error).log(Log::Database)
        << "\tError " << error.nativeErrorCode().toInt() << ": " << error.text() << " (" << error.databaseText() << ")";
}
