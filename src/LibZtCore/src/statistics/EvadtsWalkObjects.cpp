#include "statistics/EvadtsWalkObjects.h"

#include "configuration/StatisticsNames.h"
#include "database/AbstractDatabase.h"
#include "database/ZtSqlQuery.h"
#include "statistics/StatisticsDatabasePlugin.h"

#include <QSqlQuery>

namespace {

QString firstValue(StatisticsDatabasePlugin *plugin, QString const &table, QString const &column,
    AbstractDatabase::Conditions const &conditions)
{
    if (!plugin)
        return QString();
    QSqlQuery query(plugin->db());
    if (!AbstractDatabase::prepareSELECTQuery(query, table, column, conditions) || !query.exec() || !query.first())
        return QString();
    return query.value(0).toString();
}

} // namespace

CoinsManualInventObject::CoinsManualInventObject(
    int tubeIndex, int coinValueInTube, int coinCountInTube, StatisticsDatabasePlugin *plugin)
    : m_tubeIndex(tubeIndex)
    , m_value(coinValueInTube)
    , m_count(coinCountInTube)
    , m_plugin(plugin)
{
}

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

EvadtsEventObject::EvadtsEventObject(QString const &eventName, StatisticsDatabasePlugin *plugin)
    : m_name(eventName)
    , m_plugin(plugin)
{
}

QString EvadtsEventObject::column(QString const &name) const
{
    AbstractDatabase::Conditions conditions;
    conditions.insert(QStringLiteral("Name"), m_name);
    return firstValue(m_plugin, QStringLiteral("Evadts_Telemetry"), name, conditions);
}

QString EvadtsEventObject::eventActivity() const { return column(QStringLiteral("Activity")); }

QString EvadtsEventObject::eventDate() const { return column(QStringLiteral("Date")); }
