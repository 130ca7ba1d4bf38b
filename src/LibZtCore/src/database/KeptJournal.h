#pragma once

#include "ztcore_export.h"

#include <QList>
#include <QString>

class QSqlDriver;
class QSqlQuery;
class ZtSqlQuery;

// The rows that the schema changes of one run write into the journal ("Modifications") on a connection, kept in
// memory and written in their order by write() (the upgrade driver calls it after each step), with one statement:
// every schema change has SQLite prepare the statements again, so a row written after each change would cost a
// preparation each. Outside a run a row goes to the table at once. Runs do not nest: an inner one leaves the rows to
// the outer one. Per thread, as connections are.
class ZTCORE_EXPORT KeptJournal
{
public:
    explicit KeptJournal(QSqlQuery const &query);
    ~KeptJournal();
    KeptJournal(KeptJournal const &) = delete;
    KeptJournal &operator=(KeptJournal const &) = delete;

    // Writes the rows kept since the last write; false (the database's error logged) at the first that fails.
    [[nodiscard]] bool write(ZtSqlQuery &query);

    // Keeps the row when a run is open on the query's connection; false when none is.
    static bool keep(QSqlQuery const &query, int precedentVersion, int newVersion, QString const &modification);

private:
    struct Row
    {
        int precedentVersion;
        int newVersion;
        QString modification;
    };

    QSqlDriver const *m_driver = nullptr;
    QList<Row> m_rows;
    bool m_active = false;
};
