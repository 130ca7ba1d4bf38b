#include "database/ConfigurationLoaderRows.h"

#include "configuration/ConfigurationDatabaseNames.h"
#include "database/Db.h"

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

[[nodiscard]] bool deleteWhere(ZtSqlQuery &query, char const *signature, QString const &table, QString const &column,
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

bool configurationIds(ZtSqlQuery &query, QList<int> *ids)
{
    if (!AbstractDatabase::prepareSELECTQuery(query, QLatin1String(configdb::Configuration),
            QLatin1String(configdb::id_configuration))
        || !query.exec())
        return false;
    while (query.next())
        ids->append(query.value(0).toInt());
    return true;
}

int insertedId(ZtSqlQuery const &query)
{
    QVariant const id = query.lastInsertId();
    return id.isValid() ? id.toInt() : -1;
}

[[nodiscard]] bool writeSettingsRow(ZtSqlQuery &row, QString const &table, QString const &idColumn, int id,
    AbstractDatabase::Values const &values, int *rowId)
{
    bool const update = Db::isIdValid(id);
    bool prepared = false;
    if (update) {
        AbstractDatabase::Conditions key;
        key.insert(idColumn, id);
        prepared = AbstractDatabase::prepareUPDATEQuery(row, table, values, key, AbstractDatabase::WhereAnd);
    } else {
        prepared = AbstractDatabase::prepareINSERTQuery(row, table, values);
    }
    if (!prepared) {
        row.logError();
        return false;
    }
    if (!row.exec())
        return false;
    if (update && row.numRowsAffected() < 1) {
        LogFormatter(LogLevel::Error).log(Log::Database) << row.label() << ": No row" << id << "in" << table;
        return false;
    }
    int const written = update ? id : insertedId(row);
    if (rowId)
        *rowId = written;
    return Db::isIdValid(written);
}

} // namespace loaderrows

void loaderrows::logUnknownEnumValue(char const *column, int value, char const *enumeration, int replacement)
{
    LogFormatter(LogLevel::Warning).log(Log::Database) << "Column" << column << "holds" << value << ", which is no"
                                                       << enumeration << "value:" << replacement << "is used";
}
