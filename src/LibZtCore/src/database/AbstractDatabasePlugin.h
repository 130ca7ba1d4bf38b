#pragma once

#include "database/AbstractDatabase.h"
#include "ztcore_export.h"

class AbstractPhysicalDatabase;

// Tables of another subsystem kept in a host database's file. The owner registers the plug-in on the
// host and unregisters it before deleting it; queries and the version see the host's connection.
class ZTCORE_EXPORT AbstractDatabasePlugin : public AbstractDatabase
{
    Q_OBJECT

public:
    explicit AbstractDatabasePlugin(AbstractPhysicalDatabase *database);

    QSqlDatabase &db() override;
    bool onCreateTables(ZtSqlQuery &query) override;
    bool onUpdateTables(ZtSqlQuery &query, int version) override;
    bool onDowngradeTables(ZtSqlQuery &query, int version) override;
    QSqlDatabase const &dbConst() const override;
    QFileInfo const &fileInfoConst() const override;

    AbstractPhysicalDatabase *database() const { return m_database; }

private:
    AbstractPhysicalDatabase *m_database;
};
