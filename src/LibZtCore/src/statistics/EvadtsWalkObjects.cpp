/*
 * Gives read access to coin tubes and telemetry events for the statistics. The coin changer
 * answers from the coin list it holds, while the manual inventory and event objects run a new
 * query at each call and keep no result. Both check the plug-in pointer and the open connection
 * first, so a closed database yields the same fallback as a missing row.
 */
#include "statistics/EvadtsWalkObjects.h"

#include "LogFormatter.h"
#include "configuration/StatisticsNames.h"
#include "database/AbstractDatabase.h"
#include "database/ZtSqlQuery.h"
#include "statistics/StatisticsDatabasePlugin.h"

CoinsManualInventObject::CoinsManualInventObject(
    int tubeIndex, int coinValueInTube, int coinCountInTube, StatisticsDatabasePlugin *plugin)
    : m_tubeIndex(tubeIndex)
    , m_value(coinValueInTube)
    , m_count(coinCountInTube)
    , m_plugin(plugin)
{
}

// Looks the row up by coin value, not by tube index, so two tubes with the same value read the
// same counts. A NULL column gives 0, just like a missing row or a failed query.
int CoinsManualInventObject::column(QString const &name) const
{
    if (!m_plugin || !m_plugin->db().isOpen())
        return 0;
    ZtSqlQuery query(m_plugin->db(), QString());
    AbstractDatabase::Conditions conditions;
    conditions.insert(QLatin1String(statsdb::Value), m_value);
    if (!AbstractDatabase::prepareSELECTQuery(
            query, QLatin1String(statsdb::Evadts_Count_Coins_Manual_Invent), name, conditions)) {
        query.logError();
        return 0;
    }
    if (!query.exec() || !query.first())
        return 0;
    return query.value(0).toInt();
}

int CoinsManualInventObject::coinsCountInserted() const
{
    return column(QLatin1String(statsdb::CountCoinsInsertedManualInvent));
}

int CoinsManualInventObject::coinsCountDispensed() const
{
    return column(QLatin1String(statsdb::CountCoinsDispensedManualInvent));
}

int EvadtsCoinChangerObject::valueOfTubeContents(int blockNumber) const
{
    // Starts at 0 because the helper fills it by reference; it is returned even after the warning.
    int total = 0;
    if (!ChangeGiverDevice::valueOfTubeContents(m_coins, blockNumber, total))
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << ": Invalid block number " << blockNumber;
    return total;
}

int EvadtsCoinChangerObject::coinCountInTube(int tubeIndex) const
{
    // The range test has to come before at(), which requires a valid index: with six tubes, 0 to 5
    // are read and 6 gives 0.
    return tubeIndex >= 0 && tubeIndex < m_coins.size() ? m_coins.at(tubeIndex).count : 0;
}

EvadtsEventObject::EvadtsEventObject(QString const &eventName, StatisticsDatabasePlugin *plugin)
    : m_name(eventName)
    , m_plugin(plugin)
{
}

// The caller owns the query because the values are read from it after the return; true means it
// stands on the first matching row.
bool EvadtsEventObject::queryEvent(ZtSqlQuery &query) const
{
    AbstractDatabase::Conditions conditions;
    conditions.insert(QLatin1String(statsdb::Name), m_name);
    if (!AbstractDatabase::prepareSELECTALLQuery(query, QLatin1String(statsdb::Evadts_Telemetry), conditions)) {
        query.logError();
        return false;
    }
    return query.exec() && query.first();
}

QVariant EvadtsEventObject::column(char const *name) const
{
    // An invalid variant tells the callers that no row could be read, and they turn it into a null
    // text.
    if (!m_plugin || !m_plugin->db().isOpen())
        return QVariant();
    ZtSqlQuery query(m_plugin->db(), Q_FUNC_INFO);
    if (!queryEvent(query))
        return QVariant();
    // A row whose column is NULL reads as an empty text, not as a missing row.
    QVariant const value = query.value(QLatin1String(name));
    return value.isNull() ? QVariant(QStringLiteral("")) : value;
}

QString EvadtsEventObject::eventActivity() const
{
    QVariant const activity = column(statsdb::Activity);
    if (!activity.isValid())
        return QString();
    // Activity 1 and 3 end an event.
    int const stored = activity.toInt();
    return stored == 1 || stored == 3 ? QStringLiteral("0") : QStringLiteral("1");
}

QString EvadtsEventObject::eventDate() const
{
    QVariant const date = column(statsdb::Date);
    if (!date.isValid())
        return QString();
    QString const text = date.toString();
    // Drops the first two characters, so a text of eight keeps its last six. Two or fewer leave an
    // empty text, not a null one.
    return text.size() > 2 ? text.mid(2) : QStringLiteral("");
}
