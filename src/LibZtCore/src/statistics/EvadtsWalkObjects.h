#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>
#include <QVariant>

class StatisticsDatabasePlugin;
class ZtSqlQuery;

// The CA17 values of one coin tube, read from the manual inventory statistics when asked. The walk reads it on
// the thread of the machine database's connection, which it uses without a lock.
class ZTCORE_EXPORT CoinsManualInventObject : public QObject
{
    Q_OBJECT

public:
    CoinsManualInventObject(int tubeIndex, int coinValueInTube, int coinCountInTube, StatisticsDatabasePlugin *plugin);

public slots:
    int tubeIndex() const { return m_tubeIndex; }
    int coinValueInTube() const { return m_value; }
    int coinCountInTube() const { return m_count; }
    // The first row's count for the tube's coin value; 0 without a row, a table or an open database.
    int coinsCountInserted() const;
    int coinsCountDispensed() const;

private:
    int column(QString const &name) const;

    int m_tubeIndex;
    int m_value;
    int m_count;
    StatisticsDatabasePlugin *m_plugin;
};

// The EA1 and EA2 values of one telemetry event, read from its row of the telemetry statistics when asked. The
// readers give a null text when the event has no row or the query fails.
class ZTCORE_EXPORT EvadtsEventObject : public QObject
{
    Q_OBJECT

public:
    EvadtsEventObject(QString const &eventName, StatisticsDatabasePlugin *plugin);

    // Selects the event's row on that query, left on it when there is one.
    bool queryEvent(ZtSqlQuery &query) const;

public slots:
    QString eventName() const { return m_name; }
    // "1" while the event is on (started or never ended), "0" once it ended.
    QString eventActivity() const;
    // The stored "yyyyMMdd" date as "yyMMdd".
    QString eventDate() const;

private:
    // The column of the event's row; invalid without a row.
    QVariant column(char const *name) const;

    QString m_name;
    StatisticsDatabasePlugin *m_plugin;
};
