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

QString const StatisticsDatabasePlugin::BeveragesVendsTable = QStringLiteral("Evadts_Beverages_Vends");

namespace {

struct TableDefinition
{
    char const *name;
    char const *columns;
    char const *key;
};

// Every counter defaults to 0; the key index serves the lookups of the recordings.
TableDefinition const s_tables[] = {
    { statsdb::Evadts_Global_Vends,
        "Type INTEGER NOT NULL DEFAULT 0, ProductType INTEGER NOT NULL DEFAULT 0, Resettable INTEGER NOT NULL DEFAULT "
        "0, Count INTEGER NOT NULL DEFAULT 0, Value INTEGER NOT NULL DEFAULT 0",
        "Type, ProductType, Resettable" },
    { statsdb::Evadts_Beverages,
        "Id INTEGER NOT NULL DEFAULT 0, Type INTEGER NOT NULL DEFAULT 0, Resettable INTEGER NOT NULL DEFAULT 0, Name "
        "TEXT, Price INTEGER NOT NULL DEFAULT 0, Count INTEGER NOT NULL DEFAULT 0, Value INTEGER NOT NULL DEFAULT 0, "
        "LVDate TEXT, LVTime TEXT",
        "Id, Type, Resettable" },
    { statsdb::Evadts_Beverages_Vends,
        "Id INTEGER NOT NULL, Resettable INTEGER NOT NULL, PaymentDevice TEXT NOT NULL, PriceListNumber INTEGER NOT "
        "NULL, Count INTEGER NOT NULL DEFAULT 0, Price INTEGER NOT NULL DEFAULT 0, Value INTEGER NOT NULL DEFAULT 0",
        "Id, Resettable, PaymentDevice, PriceListNumber" },
    { statsdb::Evadts_Cash,
        "CashOpType INTEGER NOT NULL DEFAULT 0, PaymentDevice TEXT, Resettable INTEGER NOT NULL DEFAULT 0, Count "
        "INTEGER NOT NULL DEFAULT 0, Value INTEGER NOT NULL DEFAULT 0",
        "CashOpType, PaymentDevice, Resettable" },
    { statsdb::Evadts_Count_Coins_Manual_Invent,
        "Value INTEGER NOT NULL DEFAULT 0, CountCoinsInsertedManualInvent INTEGER NOT NULL DEFAULT 0, "
        "CountCoinsDispensedManualInvent INTEGER NOT NULL DEFAULT 0",
        "Value" },
    { statsdb::Evadts_Telemetry,
        "Name TEXT NOT NULL, IsSlaveEvent INTEGER NOT NULL DEFAULT 0, CountSinceInit INTEGER NOT NULL DEFAULT 0, "
        "CountLastReset INTEGER NOT NULL DEFAULT 0, Activity INTEGER NOT NULL DEFAULT 0, Date TEXT, Time TEXT, "
        "TimeWithMs TEXT, DurationMs INTEGER NOT NULL DEFAULT 0, DurationMins INTEGER NOT NULL DEFAULT 0, "
        "TotalDurationMs INTEGER NOT NULL DEFAULT 0, TotalDurationMins INTEGER NOT NULL DEFAULT 0, UserDefined1 "
        "TEXT, UserDefined2 TEXT",
        "Name" },
};

AbstractDatabase::Conditions toConditions(QMap<QString, QVariant> const &where)
{
    AbstractDatabase::Conditions conditions;
    for (auto it = where.cbegin(); it != where.cend(); ++it)
        conditions.insert(it.key(), it.value());
    return conditions;
}

} // namespace

StatisticsDatabasePlugin::StatisticsDatabasePlugin(AbstractPhysicalDatabase *database)
    : AbstractDatabasePlugin(database)
{
}

bool StatisticsDatabasePlugin::onCreateTables(ZtSqlQuery &query) { return createTables(query); }

bool StatisticsDatabasePlugin::onUpdateTables(ZtSqlQuery &query, int) { return createTables(query); }

QString StatisticsDatabasePlugin::serializedSettingModuleName() { return QStringLiteral("Statistics"); }

bool StatisticsDatabasePlugin::createTables(ZtSqlQuery &query)
{
    for (TableDefinition const &table : s_tables) {
        QString const name = QString::fromLatin1(table.name);
        if (!query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(name, QLatin1String(table.columns)))
            || !query.exec(
                QStringLiteral("CREATE INDEX IF NOT EXISTS %1_Key ON %1 (%2)").arg(name, QLatin1String(table.key)))) {
            LogFormatter(LogLevel::Error).log(Log::Database)
                << Q_FUNC_INFO << ": Failed to create" << name << query.lastError().text();
            return false;
        }
    }
    // Files written before the price and value of the sales per device were kept.
    for (char const *column : { statsdb::Price, statsdb::Value }) {
        if (tableColumnExist(query, BeveragesVendsTable, QString::fromLatin1(column)))
            continue;
        if (!query.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 INTEGER NOT NULL DEFAULT 0")
                            .arg(BeveragesVendsTable, QLatin1String(column)))) {
            LogFormatter(LogLevel::Error).log(Log::Database)
                << Q_FUNC_INFO << ": Failed to add" << column << query.lastError().text();
            return false;
        }
    }
    return true;
}

qint64 StatisticsDatabasePlugin::countVends(
    int productId, bool resettable, QString const &deviceName, QList<int> const &priceListNumbers, bool firstRowOnly)
{
    if (QThread::currentThread() == thread())
        return countVendsHere(productId, resettable, deviceName, priceListNumbers, firstRowOnly);
    qint64 count = -1;
    QMetaObject::invokeMethod(
        this, [&] { count = countVendsHere(productId, resettable, deviceName, priceListNumbers, firstRowOnly); },
        Qt::BlockingQueuedConnection);
    return count;
}

qint64 StatisticsDatabasePlugin::countVendsHere(
    int productId, bool resettable, QString const &deviceName, QList<int> const &priceListNumbers, bool firstRowOnly)
{
    if (priceListNumbers.isEmpty())
        return 0;
    // One select for all the numbers; rows come in storing order, so the first row of a number is the one a
    // select of that number alone would give first.
    QStringList marks;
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
    query.setForwardOnly(true);
    if (!query.prepare(statement)) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << ": Failed in select !";
        return -1;
    }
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
        if (firstRowOnly && counted.contains(number))
            continue;
        counted.insert(number);
        sum += query.value(1).toLongLong();
    }
    return sum;
}

bool StatisticsDatabasePlugin::incrementColumns(
    QString const &table, QMap<QString, int> const &increments, QMap<QString, QVariant> const &where)
{
    if (increments.isEmpty()) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << "map is empty !";
        return false;
    }
    if (!db().isOpen()) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << ": the machine database is not open";
        return false;
    }
    Conditions const conditions = toConditions(where);
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    if (!prepareSELECTQuery(query, table, increments.keys(), conditions)) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << "prepareSELECTQuery failed !";
        return false;
    }
    if (!query.exec()) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << "query.exec() failed !";
        return false;
    }
    if (!query.first()) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << "query.first() is false !";
        return false;
    }
    Values values;
    for (auto it = increments.cbegin(); it != increments.cend(); ++it)
        values.insert(it.key(), qint32(quint32(query.value(it.key()).toInt()) + quint32(it.value())));
    query.clear();
    if (!prepareUPDATEQuery(query, table, values, conditions) || !query.exec()) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << "query.exec() failed !";
        return false;
    }
    return true;
}

SerializedSetting *StatisticsDatabasePlugin::statisticsSetting(QString const &name)
{
    if (isSerializedSettingPresent(name))
        return serializedSetting(name);
    return readStatisticsSetting(name);
}

SerializedSetting *StatisticsDatabasePlugin::readStatisticsSetting(QString const &name)
{
    SerializedSetting *setting = serializedSetting(name);
    // Nothing stored can be read before the machine database is open (a machine without one).
    if (!db().isOpen()) {
        LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO << ": the machine database is not open" << name;
        return setting;
    }
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    Conditions conditions;
    conditions.insert(ColumnModuleSerializedSettings, composedSerializedSettingsModuleName(name));
    if (!prepareSELECTALLQuery(query, TableJsonSerializedSettings, conditions) || !query.exec()) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << ": Failed in select !" << name;
        return setting;
    }
    if (query.first())
        setting->setJson(query.value(ColumnDataSerializedSettings).toString());
    else
        setting->setJson(QStringLiteral("{}"));
    return setting;
}

bool StatisticsDatabasePlugin::saveStatisticsSetting(QString const &name)
{
    return saveSerializedSetting(statisticsSetting(name), -1);
}

bool StatisticsDatabasePlugin::incrementJsonValue(QString const &setting, QString const &key, int delta)
{
    SerializedSetting *stored = statisticsSetting(setting);
    stored->setValue(key, stored->valueInt(key, 0) + delta);
    return saveSerializedSetting(stored, -1);
}

bool StatisticsDatabasePlugin::incrementJsonValueInArray(QString const &setting, QString const &key, int id, int delta)
{
    SerializedSetting *stored = statisticsSetting(setting);
    QJsonArray array = stored->array(QString::fromLatin1(statsdb::array));
    bool found = false;
    for (int i = 0; i < array.size(); ++i) {
        QJsonObject element = array.at(i).toObject();
        if (!element.contains(QLatin1String(statsdb::Id))) {
            LogFormatter(LogLevel::Warning).log(Log::Statistics)
                << Q_FUNC_INFO << "JSON Id does not exist in Json object";
            continue;
        }
        if (element.value(QLatin1String(statsdb::Id)).toInt() != id)
            continue;
        element.insert(key, element.value(key).toInt() + delta);
        array.replace(i, element);
        found = true;
        break;
    }
    if (!found)
        array.append(QJsonObject { { QLatin1String(statsdb::Id), id }, { key, delta } });
    stored->setArray(QString::fromLatin1(statsdb::array), array);
    return saveSerializedSetting(stored, -1);
}

bool StatisticsDatabasePlugin::resetJsonValue(QString const &setting, QString const &key)
{
    SerializedSetting *stored = statisticsSetting(setting);
    stored->setValue(key, 0);
    return saveSerializedSetting(stored, -1);
}

bool StatisticsDatabasePlugin::loadIngredientStatistics(QList<IngredientStatistics *> *list)
{
    if (!list)
        return false;
    SerializedSetting *stored = readStatisticsSetting(QString::fromLatin1(statsdb::ingredientStatistics));
    if (!stored->isValid())
        return false;
    QJsonArray const array = stored->array(QString::fromLatin1(statsdb::array));
    for (QJsonValue const &value : array) {
        QJsonObject const element = value.toObject();
        auto *entry = new IngredientStatistics();
        entry->setIngredientName(element.value(QLatin1String(statsdb::Name)).toString());
        entry->setProductId(element.value(QLatin1String(statsdb::Id)).toInt());
        entry->setLogicalId(element.value(QLatin1String(statsdb::LogicalId)).toInt());
        entry->setQuantityVendedSinceInit(element.value(QLatin1String(statsdb::Count)).toInt());
        entry->setQuantityVendedSinceLastReset(element.value(QLatin1String(statsdb::ResettableCount)).toInt());
        list->append(entry);
    }
    return true;
}

bool StatisticsDatabasePlugin::saveIngredientStatistics(QList<IngredientStatistics *> const &list)
{
    QJsonArray array;
    for (IngredientStatistics const *entry : list) {
        array.append(QJsonObject { { QLatin1String(statsdb::Name), entry->stringId() },
            { QLatin1String(statsdb::Id), entry->productId() },
            { QLatin1String(statsdb::LogicalId), entry->logicalId() },
            { QLatin1String(statsdb::Count), entry->quantityVendedSinceInit() },
            { QLatin1String(statsdb::ResettableCount), entry->quantityVendedSinceLastReset() } });
    }
    SerializedSetting *stored = statisticsSetting(QString::fromLatin1(statsdb::ingredientStatistics));
    stored->setArray(QString::fromLatin1(statsdb::array), array);
    return saveSerializedSetting(stored, -1);
}

bool StatisticsDatabasePlugin::loadVendTokenStatistics(QList<VendTokenStatistics *> *list)
{
    if (!list)
        return false;
    SerializedSetting *stored = readStatisticsSetting(QString::fromLatin1(statsdb::vendTokenStatistics));
    if (!stored->isValid())
        return false;
    QJsonArray const array = stored->array(QString::fromLatin1(statsdb::array));
    for (QJsonValue const &value : array) {
        QJsonObject const element = value.toObject();
        auto *entry = new VendTokenStatistics();
        entry->setValue(element.value(QLatin1String(statsdb::Id)).toInt());
        entry->setAcceptedCount(element.value(QLatin1String(statsdb::Count)).toInt());
        entry->setAcceptedCountSinceReset(element.value(QLatin1String(statsdb::ResettableCount)).toInt());
        list->append(entry);
    }
    return true;
}

bool StatisticsDatabasePlugin::loadSatisfactionStatistics(SatisfactionStatistics *statistics)
{
    if (!statistics)
        return false;
    SerializedSetting *stored = readStatisticsSetting(QString::fromLatin1(statsdb::satisfactionStatistics));
    if (!stored->isValid())
        return false;
    QJsonObject const satisfaction = stored->object(QString::fromLatin1(statsdb::satisfaction));
    QList<int> counts;
    for (int answer = 0; answer < SatisfactionStatistics::AnswerCount; ++answer)
        counts.append(0);
    for (QJsonValue const &value : satisfaction.value(QLatin1String(statsdb::answers)).toArray()) {
        QJsonObject const answer = value.toObject();
        int const index = answer.value(QLatin1String(statsdb::value)).toInt(-1);
        if (index >= 0 && index < SatisfactionStatistics::AnswerCount)
            counts[index] = answer.value(QLatin1String(statsdb::count)).toInt();
    }
    statistics->setCounts(counts);
    statistics->setDeliveriesSinceLastQuestionnaire(
        satisfaction.value(QLatin1String(statsdb::deliveriesSinceLastQuestionnaire)).toInt());
    return true;
}

bool StatisticsDatabasePlugin::saveSatisfactionStatistics(SatisfactionStatistics const *statistics)
{
    if (!statistics)
        return false;
    QJsonArray answers;
    for (int answer = 0; answer < SatisfactionStatistics::AnswerCount; ++answer)
        answers.append(QJsonObject { { QLatin1String(statsdb::value), answer },
            { QLatin1String(statsdb::count), statistics->answerCount(answer) } });
    SerializedSetting *stored = statisticsSetting(QString::fromLatin1(statsdb::satisfactionStatistics));
    stored->setObject(QString::fromLatin1(statsdb::satisfaction),
        QJsonObject { { QLatin1String(statsdb::deliveriesSinceLastQuestionnaire),
                          statistics->deliveriesSinceLastQuestionnaire() },
            { QLatin1String(statsdb::answers), answers } });
    return saveSerializedSetting(stored, -1);
}

bool StatisticsDatabasePlugin::saveLastReadoutTerminalId(QString const &terminalId)
{
    SerializedSetting *stored = statisticsSetting(QString::fromLatin1(statsdb::evadtsReadStatistics));
    stored->setValue(QString::fromLatin1(statsdb::lastReadoutTerminalId), terminalId);
    return saveSerializedSetting(stored, -1);
}
