/*
 * Defines the layout of the statistics tables, creates and upgrades them in a database file, and
 * sums sales from them. The base tables come from column arrays, while later tables and columns
 * are added by upgrade steps. An upgrade first handles old versions, then fills in missing tables,
 * then runs the steps not yet flagged as applied, and creates the indexes last, when their columns
 * can exist. The hooks work through the query handed to them, which is cleared between statements.
 * Counting sales can be requested from another thread and is carried out in the plug-in's own.
 */
#include "statistics/StatisticsDatabasePlugin.h"

#include "LogFormatter.h"
#include "configuration/SerializedSetting.h"
#include "configuration/StatisticsNames.h"
#include "database/ZtSqlQuery.h"
#include "statistics/IngredientStatistics.h"
#include "statistics/SatisfactionStatistics.h"
#include "statistics/VendTokenStatistics.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QSqlError>
#include <QSqlRecord>
#include <QStringList>
#include <QThread>
#include <QVariant>

#include <algorithm>
#include <iterator>

// Must name the same table as the entry for the sales per device in s_baseTables: that entry
// creates the table, this constant is used to extend and read it.
QString const StatisticsDatabasePlugin::BeveragesVendsTable = QStringLiteral("Evadts_Beverages_Vends");

namespace statisticsschema {

using TableCol = StatisticsDatabasePlugin::TableCol;

// The product type is not listed here; onUpdateTables adds it in step 12803. A column added to one
// of these base arrays reaches only tables created afterwards, so existing files need an upgrade
// step of their own.
TableCol const s_globalVends[] = {
    { statsdb::Type, "STRING" },
    { statsdb::Count, "UNSIGNED INTEGER" },
    { statsdb::Value, "UNSIGNED INTEGER" },
    { statsdb::Resettable, "UNSIGNED INTEGER" },
};

TableCol const s_cash[] = {
    { statsdb::CashOpType, "UNSIGNED INTEGER" },
    { statsdb::PaymentDevice, "STRING" },
    { statsdb::Count, "UNSIGNED INTEGER" },
    { statsdb::Value, "UNSIGNED INTEGER" },
    { statsdb::Resettable, "UNSIGNED INTEGER" },
};

TableCol const s_beverages[] = {
    { statsdb::Id, "UNSIGNED INTEGER" },
    { statsdb::Price, "UNSIGNED INTEGER" },
    { statsdb::Name, "STRING" },
    { statsdb::Type, "UNSIGNED INTEGER" },
    { statsdb::Count, "UNSIGNED INTEGER" },
    { statsdb::Value, "UNSIGNED INTEGER" },
    { statsdb::Resettable, "UNSIGNED INTEGER" },
    { statsdb::LVDate, "CHAR(10)" },
    { statsdb::LVTime, "CHAR(8)" },
    { statsdb::SODate, "CHAR(10)" },
    { statsdb::SOTime, "CHAR(8)" },
    { statsdb::SOCount, "UNSIGNED INTEGER" },
};

// One row per combination of beverage, device and price list is not enforced, as the table has no
// unique key; countVendsHere therefore copes with several rows for one price list number.
TableCol const s_beveragesVends[] = {
    { statsdb::Id, "UNSIGNED INTEGER" },
    { statsdb::PaymentDevice, "STRING" },
    { statsdb::PriceListNumber, "UNSIGNED INTEGER" },
    { statsdb::Price, "UNSIGNED INTEGER" },
    { statsdb::Count, "UNSIGNED INTEGER" },
    { statsdb::Value, "UNSIGNED INTEGER" },
    { statsdb::Resettable, "UNSIGNED INTEGER" },
};

struct BaseTable
{
    char const *name;
    TableCol const *columns;
    // Taken with std::size in the list below, so it follows the array when columns are added.
    int count;
};

// Used both for creating a new file and for finding missing tables, so a table added here is also
// created in existing files at their next upgrade.
BaseTable const s_baseTables[] = {
    { statsdb::Evadts_Global_Vends, s_globalVends, int(std::size(s_globalVends)) },
    { statsdb::Evadts_Cash, s_cash, int(std::size(s_cash)) },
    { statsdb::Evadts_Beverages, s_beverages, int(std::size(s_beverages)) },
    { statsdb::Evadts_Beverages_Vends, s_beveragesVends, int(std::size(s_beveragesVends)) },
};

// The type texts begin with a blank: each definition is the name followed by its type.
TableCol const s_telemetry[] = {
    { statsdb::Name, " CHAR(10)" },
    { statsdb::Date, " CHAR(10)" },
    { statsdb::Time, " CHAR(8)" },
    { statsdb::TimeWithMs, " CHAR(12)" },
    { statsdb::DurationMs, " UNSIGNED BIGINT" },
    { statsdb::DurationMins, " UNSIGNED BIGINT" },
    { statsdb::TotalDurationMs, " UNSIGNED BIGINT" },
    { statsdb::TotalDurationMins, " UNSIGNED BIGINT" },
    { statsdb::CountLastReset, " UNSIGNED INTEGER" },
    { statsdb::CountSinceInit, " UNSIGNED INTEGER" },
    { statsdb::Activity, " UNSIGNED INTEGER" },
    { statsdb::UserDefined1, " VARCHAR(10)" },
    { statsdb::UserDefined2, " VARCHAR(10)" },
};

// Dropped by onUpdateTables for files up to version 11319; their contents are not carried over.
char const *const s_earlierLayoutTables[]
    = { "Evadts_Statistics", "Beverages_Statistics", "Evadts_Beverages_Statistics" };

// The lookups of the recordings go through these; the tables' own definitions stay without keys.
struct KeyIndex
{
    char const *table;
    QStringList columns;
};

// Column order matters, because an index serves a search best from its first column on. For the
// sales per device, Id and Resettable lead since countVendsHere filters by both each time, while
// the device is optional.
QList<KeyIndex> const &keyIndexes()
{
    static QList<KeyIndex> const indexes = {
        { statsdb::Evadts_Global_Vends, { statsdb::Type, statsdb::ProductType, statsdb::Resettable } },
        { statsdb::Evadts_Cash, { statsdb::CashOpType, statsdb::PaymentDevice, statsdb::Resettable } },
        { statsdb::Evadts_Beverages, { statsdb::Id, statsdb::Type, statsdb::Resettable } },
        { statsdb::Evadts_Beverages_Vends,
            { statsdb::Id, statsdb::Resettable, statsdb::PaymentDevice, statsdb::PriceListNumber } },
        { statsdb::Evadts_Count_Coins_Manual_Invent, { statsdb::Value } },
        { statsdb::Evadts_Telemetry, { statsdb::Name } },
    };
    return indexes;
}

// Unlike the base tables, these definitions carry no default, so a field left out of an insert can
// be NULL.
QStringList telemetryDefinitions()
{
    QStringList definitions;
    for (TableCol const &column : s_telemetry)
        definitions.append(QLatin1String(column.name) + QLatin1String(column.type));
    return definitions;
}

// Read through the hooks' query: during the opening the plug-in's own connection is not the file's yet.
bool tableExists(ZtSqlQuery &query, QString const &table)
{
    // The query is shared by the hooks, so whatever ran before is cleared here and callers need
    // not do it. A failing query also answers false, and the caller then tries to create the
    // table.
    query.clear();
    if (!query.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?")))
        return false;
    query.addBindValue(table);
    bool const exists = query.exec() && query.first() && query.value(0).toInt() > 0;
    // An open read could block a following change of the schema on the same connection.
    query.finish();
    return exists;
}

void warnColumn(char const *signature, QString const &column, QString const &table)
{
    LogFormatter formatter(LogLevel::Warning);
    formatter.log(Log::Database) << signature;
    formatter.noquote() << "Error add Column " + column + " in " + table;
}

// Sets 0 only where the column holds nothing, so that values written before the update are kept.
bool setZeroWhereNull(ZtSqlQuery &query, QString const &table, QString const &column)
{
    query.clear();
    AbstractDatabase::Values values;
    values.insert(column, 0);
    // The same column appears twice: with its new value 0, and as the condition that it is still
    // empty.
    AbstractDatabase::Conditions conditions;
    conditions.insert(column, QVariant());
    // Having nothing to fill is a success as well, so the step can be repeated after an
    // interrupted upgrade.
    return AbstractDatabase::prepareUPDATEQuery(query, table, values, conditions) && query.exec();
}

} // namespace statisticsschema

StatisticsDatabasePlugin::StatisticsDatabasePlugin(AbstractPhysicalDatabase *database)
    : AbstractDatabasePlugin(database)
{
}

QString StatisticsDatabasePlugin::serializedSettingModuleName() { return QStringLiteral("Statistics"); }

// A column X of type STRING becomes "X STRING DEFAULT 0". The statement has no IF NOT EXISTS, so
// it fails on a table that is already there; callers must rule that out first.
bool StatisticsDatabasePlugin::createTableFromCols(
    ZtSqlQuery &query, QString const &table, TableCol const *columns, int count)
{
    if (count <= 0 || !columns)
        return false;
    QStringList definitions;
    for (int i = 0; i < count; ++i)
        definitions.append(
            QStringLiteral("%1 %2 DEFAULT 0").arg(QLatin1String(columns[i].name), QLatin1String(columns[i].type)));
    return query.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, definitions.join(QStringLiteral(", "))));
}

// Creates the base tables only; the telemetry and coin tables come from onUpdateTables.
bool StatisticsDatabasePlugin::onCreateTables(ZtSqlQuery &query)
{
    // Every table is attempted, even after a failure.
    bool ok = true;
    for (statisticsschema::BaseTable const &table : statisticsschema::s_baseTables) {
        query.clear();
        // The call stands left of && on purpose: with ok first, one failure would skip the
        // remaining tables.
        ok = createTableFromCols(query, QLatin1String(table.name), table.columns, table.count) && ok;
    }
    // The index on the global sales is passed over at this point, as its product type column does
    // not exist yet.
    return createKeyIndexes(query) && ok;
}

// Old layouts are told by version, later steps by a flag stored per step. Version 11319 gets the
// new base tables and telemetry, 11500 only telemetry, and 12000 goes straight to the missing
// tables. A flag is set only after its step has done its work, so a step that returned early runs
// again next time.
bool StatisticsDatabasePlugin::onUpdateTables(ZtSqlQuery &query, int version)
{
    char const *const signature = Q_FUNC_INFO;
    QString const globalVends = QLatin1String(statsdb::Evadts_Global_Vends);
    QString const telemetry = QLatin1String(statsdb::Evadts_Telemetry);
    QString const coins = QLatin1String(statsdb::Evadts_Count_Coins_Manual_Invent);
    bool ok = true;
    bool created = true;

    // The earlier layout: its tables give way to the base tables, which must not be there yet.
    if (version <= 11319) {
        for (char const *table : statisticsschema::s_earlierLayoutTables) {
            query.clear();
            // The result is ignored, since a file need not have each of these tables.
            query.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(table)));
        }
        query.clear();
        created = onCreateTables(query);
    }
    if (version <= 11701) {
        query.clear();
        // A failure here or in the creation above is remembered in ok and makes the final result
        // false, but the later steps still run.
        ok = createTable(query, telemetry, statisticsschema::telemetryDefinitions(), true, 11702) && created;
    }
    // Files of the landed plug-in carry the current version with only some of the tables.
    if (!createMissingTables(query))
        return false;

    query.clear();
    // The table of global sales exists by now, thanks to createMissingTables; adding the column
    // before that call could fail.
    if (!isUpdateApplied(query, QStringLiteral("12803"))) {
        query.clear();
        // A column that is already present is only logged. Its empty fields are still set to 0
        // below and the step is flagged.
        if (tableColumnExist(query, globalVends, QLatin1String(statsdb::ProductType))) {
            statisticsschema::warnColumn(signature, QLatin1String(statsdb::ProductType), globalVends);
        } else {
            query.clear();
            if (!addColumn(
                    query, globalVends, QLatin1String(statsdb::ProductType), QStringLiteral("STRING"), true, 12803))
                return false;
        }
        if (!statisticsschema::setZeroWhereNull(query, globalVends, QLatin1String(statsdb::ProductType)))
            return false;
        query.clear();
        if (!flagUpdateAsApplied(query, QStringLiteral("12803")))
            return false;
    }

    query.clear();
    if (!isUpdateApplied(query, QStringLiteral("13001"))) {
        query.clear();
        // The column may be there already (the landed plug-in created it).
        if (tableColumnExist(query, telemetry, QLatin1String(statsdb::IsSlaveEvent))) {
            statisticsschema::warnColumn(signature, QLatin1String(statsdb::IsSlaveEvent), telemetry);
        } else {
            query.clear();
            // Failing to add the column is just a warning here. If the column is really missing,
            // setting its values fails next and ends the upgrade without the flag.
            if (!addColumn(query, telemetry, QLatin1String(statsdb::IsSlaveEvent), QStringLiteral("UNSIGNED INTEGER"),
                    true, 13001))
                statisticsschema::warnColumn(signature, QLatin1String(statsdb::IsSlaveEvent), telemetry);
        }
        // Slave events already marked 1 stay so.
        if (!statisticsschema::setZeroWhereNull(query, telemetry, QLatin1String(statsdb::IsSlaveEvent)))
            return false;
        query.clear();
        if (!flagUpdateAsApplied(query, QStringLiteral("13001")))
            return false;
    }

    query.clear();
    if (!isUpdateApplied(query, QStringLiteral("13922"))) {
        // An existing table is kept with its contents and the step is flagged all the same.
        if (statisticsschema::tableExists(query, coins)) {
            LogFormatter formatter(LogLevel::Warning);
            formatter.log(Log::Database) << signature;
            formatter.noquote() << "Error create Table " + coins;
        } else {
            query.clear();
            // The columns are given by name alone, which SQLite accepts without a type.
            if (!createTable(query, coins,
                    { QLatin1String(statsdb::Value), QLatin1String(statsdb::CountCoinsInsertedManualInvent),
                        QLatin1String(statsdb::CountCoinsDispensedManualInvent) },
                    true, 13922))
                return false;
        }
        query.clear();
        if (!flagUpdateAsApplied(query, QStringLiteral("13922")))
            return false;
    }

    // Has to come last: only now are the product type column and the coin table there to be
    // indexed.
    return createKeyIndexes(query) && ok;
}

// Safe to repeat: what exists is left alone, so a complete file only goes through the checks. The
// first failure ends it, because the steps that follow in onUpdateTables build on these tables.
bool StatisticsDatabasePlugin::createMissingTables(ZtSqlQuery &query)
{
    for (statisticsschema::BaseTable const &table : statisticsschema::s_baseTables) {
        QString const name = QLatin1String(table.name);
        if (statisticsschema::tableExists(query, name))
            continue;
        query.clear();
        if (!createTableFromCols(query, name, table.columns, table.count))
            return false;
    }
    QString const telemetry = QLatin1String(statsdb::Evadts_Telemetry);
    if (!statisticsschema::tableExists(query, telemetry)) {
        query.clear();
        if (!createTable(query, telemetry, statisticsschema::telemetryDefinitions(), true, 11702))
            return false;
    }
    // Files written before the price and value of the sales per device were kept.
    for (char const *column : { statsdb::Price, statsdb::Value }) {
        // A table created just above already has both columns, so this concerns older ones.
        query.clear();
        if (tableColumnExist(query, BeveragesVendsTable, QLatin1String(column)))
            continue;
        query.clear();
        // The default makes rows written earlier read 0 in the new column instead of NULL.
        if (!addColumn(query, BeveragesVendsTable, QLatin1String(column), QStringLiteral("UNSIGNED INTEGER DEFAULT 0"),
                false, 0))
            return false;
    }
    return true;
}

// Can run at any stage of creation or upgrade and creates the indexes that are possible by then.
// One that fails is logged and the others are still tried.
bool StatisticsDatabasePlugin::createKeyIndexes(ZtSqlQuery &query)
{
    bool ok = true;
    for (statisticsschema::KeyIndex const &index : statisticsschema::keyIndexes()) {
        QString const table = QLatin1String(index.table);
        query.clear();
        // The comparison below is case-sensitive, so the names in keyIndexes must be spelled as in
        // the table.
        QStringList const columns = tableColumns(query, table);
        // A table not there yet, or still without a key column, gets its index from a later step.
        bool const complete = std::all_of(index.columns.cbegin(), index.columns.cend(),
            [&columns](QString const &column) { return columns.contains(column); });
        if (!complete)
            continue;
        query.clear();
        // The index is named after its table, such as Evadts_Beverages_Vends_Key. As IF NOT EXISTS
        // looks at the name only, changing the columns in keyIndexes has no effect on files that
        // already have the index; that would need a new name or a drop.
        if (!query.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1_Key ON %1 (%2)")
                            .arg(table, index.columns.join(QStringLiteral(", "))))) {
            LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": Failed to create the key of" << table;
            ok = false;
        }
    }
    return ok;
}

// Qt allows a database connection to be used only in the thread that created it, so other threads
// hand the work over and wait. The plug-in's thread must be running its event loop, or the caller
// keeps waiting.
qint64 StatisticsDatabasePlugin::countVends(
    int productId, bool resettable, QString const &deviceName, QList<int> const &priceListNumbers, bool firstRowOnly)
{
    // A blocking call into the own thread would wait for itself forever, hence the direct call.
    if (QThread::currentThread() == thread())
        return countVendsHere(productId, resettable, deviceName, priceListNumbers, firstRowOnly);
    // Stays -1, the value for failure, if the call cannot be delivered. Capturing by reference is
    // valid because the caller waits until the lambda has run.
    qint64 count = -1;
    QMetaObject::invokeMethod(
        this, [&] { count = countVendsHere(productId, resettable, deviceName, priceListNumbers, firstRowOnly); },
        Qt::BlockingQueuedConnection);
    return count;
}

// Sums the counts of one product over the given price lists; an empty device name means all
// devices. With the rows (list 1, count 4), (list 2, count 3), (list 1, count 5) and both lists
// asked for, the result is 12, or 7 with firstRowOnly. No price lists give 0, while a closed
// database or failed query gives -1, so callers can tell "none sold" from "not known".
qint64 StatisticsDatabasePlugin::countVendsHere(
    int productId, bool resettable, QString const &deviceName, QList<int> const &priceListNumbers, bool firstRowOnly)
{
    if (priceListNumbers.isEmpty())
        return 0;
    // One select for all the numbers; rows come in storing order, so the first row of a number is the one a
    // select of that number alone would give first.
    QStringList marks;
    // Three numbers give "?,?,?". A number listed twice does not count its rows twice, as IN only
    // tests membership.
    for (int i = 0; i < priceListNumbers.size(); ++i)
        marks.append(QStringLiteral("?"));
    QString statement = QStringLiteral("SELECT PriceListNumber, Count FROM %1 WHERE Id = ? AND Resettable = ?")
                            .arg(BeveragesVendsTable);
    if (!deviceName.isEmpty())
        statement += QStringLiteral(" AND PaymentDevice = ?");
    statement += QStringLiteral(" AND PriceListNumber IN (%1) ORDER BY rowid").arg(marks.join(QLatin1Char(',')));
    if (!dbConst().isOpen()) {
        LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO << ": the machine database is not open";
        return -1;
    }
    ZtSqlQuery query(dbConst(), Q_FUNC_INFO);
    // Rows are read once from front to back, so Qt need not keep them.
    query.setForwardOnly(true);
    if (!query.prepare(statement)) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << ": Failed in select !";
        return -1;
    }
    // Placeholders are filled by position, so this order must follow the statement: product,
    // resettable, the device if given, then the price lists.
    query.addBindValue(productId);
    query.addBindValue(resettable ? 1 : 0);
    if (!deviceName.isEmpty())
        query.addBindValue(deviceName);
    for (int number : priceListNumbers)
        query.addBindValue(number);
    if (!query.exec()) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << ": Failed in select !";
        return -1;
    }
    qint64 sum = 0;
    QSet<int> counted;
    while (query.next()) {
        int const number = query.value(0).toInt();
        // Skipping depends on the order by rowid; without it, which row counts as the first would
        // be undefined.
        if (firstRowOnly && counted.contains(number))
            continue;
        counted.insert(number);
        sum += query.value(1).toLongLong();
    }
    return sum;
}
