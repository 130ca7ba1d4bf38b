#pragma once

#include "ztcore_export.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

// A query that carries the label of the operation that issued it (its full signature) and reports
// every failed statement to the database log. Its exec() operations hide those of QSqlQuery, so the
// same object handed over as a plain QSqlQuery& executes without a report.
class ZTCORE_EXPORT ZtSqlQuery : public QSqlQuery
{
public:
    ZtSqlQuery();
    ZtSqlQuery(ZtSqlQuery const &other);
    ZtSqlQuery(QSqlDatabase const &db, QString const &label);
    ZtSqlQuery(QSqlDatabase const &db, char const *label);
    ZtSqlQuery &operator=(ZtSqlQuery const &other);

    QString const &label() const { return m_label; }
    void setLabel(QString const &label) { m_label = label; }

    bool exec();
    bool exec(QString const &statement);

    // Steps to the next row. A step that fails (a damaged page, a read error) ends the rows as their end does: it is
    // reported and counted, so that a reader of many rows can tell a read cut short from a whole one.
    bool next();
    // The reads of this thread that ended on an error rather than after the last row.
    static quint64 failedReads();

    void logError() const;

private:
    QString m_label;
};
