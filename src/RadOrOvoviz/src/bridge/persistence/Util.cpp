#include "bridge/persistence/Util.h"

#include "LogFormatter.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/AbstractDatabase.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/Transaction.h"
#include "database/ZtSqlQuery.h"

namespace bridge {
namespace persistence {
namespace util {

namespace persistenceutil {

[[noreturn]] void failWrite(char const *label, char const *failureText)
{
    LogFormatter(LogLevel::Error).log(Log::Database) << label << failureText;
    // The message is the logged text without its leading ": ".
    QByteArray const text(failureText);
    throw std::runtime_error(text.startsWith(": ") ? text.mid(2).toStdString() : text.toStdString());
}

// The current group's database, open; null without one.
ConfigurationGroupDatabase *openGroupDatabase()
{
    ConfigurationGroupDatabase *const group = gCoreEnv ? gCoreEnv->configurationGroup() : nullptr;
    return group && group->db().isOpen() ? group : nullptr;
}

} // namespace persistenceutil

bool currentDatabase(QSqlDatabase *database)
{
    ConfigurationGroupDatabase *group = gCoreEnv ? gCoreEnv->configurationGroup() : nullptr;
    if (!group)
        return false;
    *database = group->db();
    return database->isOpen();
}

// Each write runs in a transaction of its own (or joins the caller's): an enciphered group's file is written back
// only when a transaction commits. A throw rolls the transaction back on its way out.
std::uint32_t insertRow(char const *label, char const *table, Values const &values, char const *failureText)
{
    ConfigurationGroupDatabase *const group = persistenceutil::openGroupDatabase();
    if (!group)
        persistenceutil::failWrite(label, failureText);
    Transaction transaction(group);
    ZtSqlQuery query(group->db(), label);
    if (!AbstractDatabase::prepareINSERTQuery(query, QString::fromLatin1(table), values) || !query.exec())
        persistenceutil::failWrite(label, failureText);
    auto const id = static_cast<std::uint32_t>(query.lastInsertId().toLongLong());
    query.finish();
    if (!transaction.commit())
        persistenceutil::failWrite(label, failureText);
    return id;
}

void updateRow(char const *label, char const *table, std::uint32_t id, Values const &values, char const *failureText)
{
    ConfigurationGroupDatabase *const group = persistenceutil::openGroupDatabase();
    if (!group)
        persistenceutil::failWrite(label, failureText);
    Transaction transaction(group);
    ZtSqlQuery query(group->db(), label);
    Conditions conditions;
    conditions.insert(QStringLiteral("id"), static_cast<qint64>(id));
    if (!AbstractDatabase::prepareUPDATEQuery(query, QString::fromLatin1(table), values, conditions) || !query.exec())
        persistenceutil::failWrite(label, failureText);
    // An identifier that names no row stored nothing.
    bool const found = query.numRowsAffected() > 0;
    query.finish();
    if (!found || !transaction.commit())
        persistenceutil::failWrite(label, failureText);
}

bool selectRows(char const *label, char const *table, Conditions const &conditions, Rule rule,
    std::function<void(QSqlQuery &)> const &readRows)
{
    QSqlDatabase database;
    if (!currentDatabase(&database))
        return false;
    ZtSqlQuery query(database, label);
    query.setForwardOnly(true);
    if (!AbstractDatabase::prepareSELECTALLQuery(
            query, QString::fromLatin1(table), conditions, static_cast<AbstractDatabase::WhereRule>(rule))) {
        // A statement that does not prepare (a missing table or column) is a failure, not an empty result.
        query.logError();
        return false;
    }
    if (!query.exec())
        return false;
    readRows(query);
    return true;
}

} // namespace util
} // namespace persistence
} // namespace bridge
