/*
 * Keeps prepared statements per thread and driver while a span is open, and hands them out again
 * by their exact SQL text. open and close count the nesting in a shared map, where prepare looks
 * up the query's driver. Outside a span it prepares the text and keeps nothing.
 */
#include "database/StatementCache.h"

#include <QHash>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlResult>
#include <QString>
#include <QVariant>

namespace {

struct StatementSpan
{
    int depth = 0;
    QHash<QString, QSqlQuery> statements;
};

thread_local QHash<QSqlDriver const *, StatementSpan> t_statementSpans;
thread_local int t_prepared = 0;

// A statement of a connection closed meanwhile has been finished: its handle is gone.
bool statementAlive(QSqlQuery const &query)
{
    QSqlResult const *result = query.result();
    if (!result)
        return false;
    QVariant const handle = result->handle();
    // The variant holds the driver's statement pointer, so the data is read as a pointer to a
    // pointer; null means the statement was finished.
    return handle.isValid() && *static_cast<void *const *>(handle.constData()) != nullptr;
}

} // namespace

void StatementCache::open(QSqlDriver const *driver)
{
    if (driver)
        ++t_statementSpans[driver].depth;
}

void StatementCache::close(QSqlDriver const *driver)
{
    auto const span = t_statementSpans.find(driver);
    if (span == t_statementSpans.end())
        return;
    if (--span->depth <= 0)
        t_statementSpans.erase(span);
}

void StatementCache::release(QSqlDriver const *driver)
{
    auto const span = t_statementSpans.find(driver);
    if (span != t_statementSpans.end())
        span->statements.clear();
}

bool StatementCache::prepare(QSqlQuery &query, QString const &text)
{
    QSqlDriver const *driver = query.driver();
    auto const span = driver ? t_statementSpans.find(driver) : t_statementSpans.end();
    if (span == t_statementSpans.end()) {
        ++t_prepared;
        return query.prepare(text);
    }
    auto const kept = span->statements.constFind(text);
    if (kept != span->statements.cend() && statementAlive(*kept)) {
        // Shared with the query: the caller binds every value of the text anew before it runs it.
        query = *kept;
        return true;
    }
    ++t_prepared;
    if (!query.prepare(text)) {
        // Drops a dead statement kept under this text, since the failed prepare leaves nothing to
        // replace it.
        span->statements.remove(text);
        return false;
    }
    span->statements.insert(text, query);
    return true;
}

int StatementCache::prepared() { return t_prepared; }
