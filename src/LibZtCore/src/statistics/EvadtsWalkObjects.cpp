#include "statistics/EvadtsWalkObjects.h"

#include "database/AbstractDatabase.h"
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

QString CoinsManualInventObject::column(QString const &name) const
{
    AbstractDatabase::Conditions conditions;
    conditions.insert(QStringLiteral("Value"), m_value);
    return firstValue(m_plugin, QStringLiteral("Evadts_Count_Coins_Manual_Invent"), name, conditions);
}

QString CoinsManualInventObject::coinsCountInserted() const
{
    return column(QStringLiteral("CountCoinsInsertedManualInvent"));
}

QString CoinsManualInventObject::coinsCountDispensed() const
{
    return column(QStringLiteral("CountCoinsDispensedManualInvent"));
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
