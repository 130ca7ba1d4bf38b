#pragma once

#include "ztcore_export.h"

class QSqlDriver;
class QSqlQuery;
class QString;

// Statements kept by their text while a span of writes is open on a connection: a save that writes many rows
// of one table, or the same rows again and again, prepares each statement once. Only statements that their
// caller runs and reads at once use it (row writes and counts), so that no two callers read one statement's
// rows in turn. Within a span a connection stays open; its end drops every statement kept, and one that was
// finished all the same (its connection closed) is prepared anew.
class ZTCORE_EXPORT StatementCache
{
public:
    // Spans nest: the statements are dropped when the outermost one ends. Per thread, as connections are.
    static void open(QSqlDriver const *driver);
    static void close(QSqlDriver const *driver);

    // Drops the statements kept in the open span and keeps the span open: before a schema change, which expires
    // them anyway.
    static void release(QSqlDriver const *driver);

    // Prepares the text on the query, or gives the query the statement of the same text kept in the open span.
    static bool prepare(QSqlQuery &query, QString const &text);

    // Statements this thread prepared through prepare(), in a span or not: tests read it.
    static int prepared();
};
