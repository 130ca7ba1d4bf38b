#include "TestPhysicalDatabase.h"

#include <QSqlRecord>

TestPhysicalDatabase::TestPhysicalDatabase(int latest, QObject *parent)
    : AbstractPhysicalDatabase(parent)
    , m_latest(latest)
{
}

bool TestPhysicalDatabase::onCreateTables(ZtSqlQuery &query)
{
    calls.append(QStringLiteral("create"));
    // Like the system's databases, a new file has the journal and the serialized settings.
    return query.exec(QStringLiteral("CREATE TABLE Item (id INTEGER PRIMARY KEY, name TEXT)"))
        && createTable(query, TableModifications,
            { QStringLiteral("precedent_version Varchar(10)"), QStringLiteral("new_version Varchar(10)"),
                QStringLiteral("modification Varchar(255)") },
            false, 0)
        && createPersistentSettingsTable(query, 0, QString(), QString());
}

bool TestPhysicalDatabase::onUpdateTables(ZtSqlQuery &query, int version)
{
    calls.append(QStringLiteral("update %1").arg(version));
    for (VersionStep const &step : qAsConst(m_steps)) {
        if (version < step.version) {
            query.clear();
            if (!step.step(query))
                return false;
        }
    }
    return true;
}

QVariant TestPhysicalDatabase::scalar(QString const &statement)
{
    ZtSqlQuery query(db(), "test scalar");
    if (!query.exec(statement) || !query.first())
        return QVariant();
    return query.value(0);
}

QStringList TestPhysicalDatabase::columns(QString const &table)
{
    ZtSqlQuery query(db(), "test columns");
    return tableColumns(query, table);
}

TestDatabasePlugin::TestDatabasePlugin(TestPhysicalDatabase *host, QString const &name)
    : AbstractDatabasePlugin(host)
    , m_host(host)
    , m_name(name)
{
}

bool TestDatabasePlugin::onCreateTables(ZtSqlQuery &)
{
    m_host->calls.append(m_name + QStringLiteral(" create"));
    return true;
}

bool TestDatabasePlugin::onUpdateTables(ZtSqlQuery &, int version)
{
    m_host->calls.append(m_name + QStringLiteral(" update %1").arg(version));
    return !failUpdate;
}
