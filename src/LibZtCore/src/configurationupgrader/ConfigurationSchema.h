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

    // The "since" of what the base file brings.
    static constexpr char SinceBaseFile[] = "base file";
    // Steps in chain order, each with its number: "1.13" < "1.21.04" < "1.35.03" < "1.40.01" < "1.56". An
    // unknown text gives -1.
    static int sinceOrder(QString const &since);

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
        // The step that added the column ("1.13" ... "1.56", "1.40.01"), or SinceBaseFile; empty for the
        // database layer's own tables.
        QString since;
    };

    struct Table
    {
        QString name;
        Origin origin = Origin::Chain;
        // The step that created the table, SinceBaseFile, or empty for the database layer's own tables.
        QString since;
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
