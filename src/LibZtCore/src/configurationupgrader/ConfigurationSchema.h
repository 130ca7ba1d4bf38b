#pragma once

#include "ztcore_export.h"

#include <QList>
#include <QString>
#include <QStringList>

// Every table of a configuration-group file at version 1.56.12, as data: the columns in order with their
// definition texts, and the table constraints. The create statements, the test fixture and the schema
// comparison are all made from it.
class ZTCORE_EXPORT ConfigurationSchema
{
public:
    // The version that a file holding this schema stores in "Infos".
    static constexpr int Version = 15612;

    enum class Origin
    {
        DatabaseLayer, // created by the database layer itself ("Infos", "Modifications")
        BaseFile, // brought by the shipped base file; the upgrade chain only adds to it
        Chain // created by a step of the upgrade chain
    };

    struct Column
    {
        QString name;
        // Declared type and column constraints, exactly as the upgrade chain writes them; may be empty.
        QString definition;
        // True where the chain gives no definition and one was chosen for the base file.
        bool chosen = false;
    };

    struct Table
    {
        QString name;
        Origin origin = Origin::Chain;
        QList<Column> columns;
        QStringList constraints;

        QStringList columnNames() const;
        Column const *column(QString const &name) const;
        // "CREATE TABLE <name> (<column> <definition>, ..., <constraint>, ...)".
        QString createStatement() const;
    };

    // A name of the configuration-database names that is no column of the table it is declared with.
    struct NameException
    {
        QString table;
        QString name;
        QString reason;
    };

    static QList<Table> const &tables();
    static Table const *table(QString const &name);
    static QStringList createStatements();

    // The names declared with a table that a 1.56 file does not hold there: columns that a step dropped or
    // renamed, columns that the chain put into another table, and members of JSON documents.
    static QList<NameException> const &nameExceptions();

    // Every update id that the upgrade chain can flag (from step 1.21 on), in the order of the chain.
    static QStringList const &updateIds();
};
