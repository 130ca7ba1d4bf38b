#include "database/ConfigurationLoaderRows.h"

#include "configuration/ConfigurationDatabaseNames.h"

#include "Log.h"
#include "LogFormatter.h"

namespace loaderrows {

void logStatement(char const *signature, QString const &statement)
{
    LogFormatter(LogLevel::Debug).log(Log::Database) << signature << statement;
}

bool selectWhere(ZtSqlQuery &query, char const *signature, QString const &table, QString const &column,
    QVariant const &value, bool logged)
{
    AbstractDatabase::Conditions const where { { column, value } };
    if (!AbstractDatabase::prepareSELECTALLQuery(query, table, where, AbstractDatabase::WhereAnd)) {
        query.logError();
        return false;
    }
    if (logged)
        logStatement(signature, query.lastQuery());
    return query.exec();
}

bool deleteWhere(ZtSqlQuery &query, char const *signature, QString const &table, QString const &column,
    QVariant const &value, bool logged)
{
    AbstractDatabase::Conditions const where { { column, value } };
    if (!AbstractDatabase::prepareDELETEQuery(query, table, where, AbstractDatabase::WhereAnd)) {
        query.logError();
        return false;
    }
    if (logged)
        logStatement(signature, query.lastQuery());
    return query.exec();
}

bool execLogged(ZtSqlQuery &query, char const *signature, QString const &statement)
{
    logStatement(signature, statement);
    return query.exec(statement);
}

std::optional<QString> uuidFromColumn(QVariant const &value)
{
    QString const text = value.toString();
    if (value.isNull() || text.isEmpty())
        return std::nullopt;
    return text;
}

void addUuid(AbstractDatabase::Values &values, std::optional<QString> const &uuid)
{
    if (uuid)
        values.insert(QLatin1String(configdb::uuid), *uuid);
}

int insertedId(ZtSqlQuery const &query)
{
    QVariant const id = query.lastInsertId();
    return id.isValid() ? id.toInt() : -1;
}

} // namespace loaderrows

void loaderrows::logUnknownEnumValue(char const *column, int value, char const *enumeration, int replacement)
{
    LogFormatter(LogLevel::Warning).log(Log::Database) << "Column" << column << "holds" << value << ", which is no"
                                                       << enumeration << "value:" << replacement << "is used";
}
