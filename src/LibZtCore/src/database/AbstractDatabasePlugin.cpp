/*
 * Forwards connection and file requests to the host without a null check, so the host must exist
 * whenever they are called.
 */
#include "database/AbstractDatabasePlugin.h"

#include "database/AbstractPhysicalDatabase.h"

AbstractDatabasePlugin::AbstractDatabasePlugin(AbstractPhysicalDatabase *database)
    : AbstractDatabase(nullptr)
    , m_database(database)
{
}

QSqlDatabase &AbstractDatabasePlugin::db() { return m_database->db(); }

bool AbstractDatabasePlugin::onCreateTables(ZtSqlQuery &) { return true; }

bool AbstractDatabasePlugin::onUpdateTables(ZtSqlQuery &, int) { return true; }

// Replaces the base replay, which would reverse the changes journalled in the host's file.
bool AbstractDatabasePlugin::onDowngradeTables(ZtSqlQuery &, int) { return true; }

QSqlDatabase const &AbstractDatabasePlugin::dbConst() const { return m_database->dbConst(); }

QFileInfo const &AbstractDatabasePlugin::fileInfoConst() const { return m_database->fileInfoConst(); }
