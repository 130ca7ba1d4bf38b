#pragma once

#include "ztcore_export.h"

#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Tells, table by table, how the schema of a SQLite database differs from another one or from the
// configuration-group definition (ConfigurationSchema): tables; columns with their position, declared type,
// not-null flag, default and key; foreign keys; unique constraints.
class ZTCORE_EXPORT SchemaComparison
{
public:
    struct ColumnShape
    {
        QString name;
        QString type;
        bool notNull = false;
        QString defaultValue; // as SQLite keeps it; empty without a default
        int keyPosition = 0; // position within the primary key, 0 when no part of it
    };

    struct TableShape
    {
        QList<ColumnShape> columns;
        QStringList foreignKeys; // "(from, ...) REFERENCES table(to, ...) ON UPDATE x ON DELETE y", sorted
        QStringList uniques; // "UNIQUE(column, ...)", sorted
    };

    using Schema = QMap<QString, TableShape>;

    enum Kind
    {
        MissingTable,
        ExtraTable,
        MissingColumn,
        ExtraColumn,
        ColumnPosition,
        ColumnType,
        ColumnNotNull,
        ColumnDefault,
        ColumnKey,
        MissingForeignKey,
        ExtraForeignKey,
        MissingUnique,
        ExtraUnique
    };

    struct Difference
    {
        QString table;
        Kind kind;
        QString subject; // the column, foreign key or unique constraint concerned; empty for a table
        QString expected;
        QString found;

        QString text() const;
    };

    // The schema of every table of a database (SQLite's own tables left out). ok is false when it
    // cannot be read.
    static Schema read(QSqlDatabase const &db, bool *ok = nullptr);
    // The schema that the definition's create statements give, read back from a database in memory.
    static Schema definition(bool *ok = nullptr);

    static QList<Difference> compare(Schema const &expected, Schema const &found);
    // Differences of a database from the definition; a schema that cannot be read is reported as every
    // table missing.
    static QList<Difference> compareWithDefinition(QSqlDatabase const &db);
};
