#pragma once

#include "payment/devices/ChangeGiverDevice.h"
#include "ztcore_export.h"

#include <QList>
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

// The CA1 and CA15 values of the coin changer, copied when its blocks are written: its identification and its
// coin types as one reading under the device's lock gave them. The protocols thread may replace the device's
// coin list meanwhile; this copy stays as it was.
class ZTCORE_EXPORT EvadtsCoinChangerObject : public QObject
{
    Q_OBJECT

public:
    EvadtsCoinChangerObject(QString const &serialNumber, QString const &modelRevision, QString const &softwareRevision,
        QList<ChangeGiverDevice::CoinTypeValue> const &coins)
        : m_serialNumber(serialNumber)
        , m_modelRevision(modelRevision)
        , m_softwareRevision(softwareRevision)
        , m_coins(coins)
    {
    }

    QList<ChangeGiverDevice::CoinTypeValue> const &coins() const { return m_coins; }

public slots:
    QString serialNumber() const { return m_serialNumber; }
    QString modelRevision() const { return m_modelRevision; }
    QString softwareRevision() const { return m_softwareRevision; }
    // Value of the coins in the tubes of the block (1: tubes 0 to 7, 2: tubes 8 to 15, 0: all), as the device
    // computes it; any other block number logs a warning and gives 0.
    int valueOfTubeContents(int blockNumber) const;
    // Number of coins in that tube; 0 beyond the coin list.
    int coinCountInTube(int tubeIndex) const;

private:
    QString m_serialNumber;
    QString m_modelRevision;
    QString m_softwareRevision;
    QList<ChangeGiverDevice::CoinTypeValue> m_coins;
};

// The TA10 values of one vend token or coupon of the coin changer, copied when its block is written.
class ZTCORE_EXPORT EvadtsTokenObject : public QObject
{
    Q_OBJECT

public:
    EvadtsTokenObject(int line, int value)
        : m_line(line)
        , m_value(value)
    {
    }

public slots:
    int line() const { return m_line; }
    int value() const { return m_value; }

private:
    int m_line;
    int m_value;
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

// The PP1 values of one upselling product, copied when its block is written: the number of its database object,
// its total price and its name.
class ZTCORE_EXPORT EvadtsUpsellingObject : public QObject
{
    Q_OBJECT

public:
    EvadtsUpsellingObject(int dbId, int totalPrice, QString const &name)
        : m_dbId(dbId)
        , m_totalPrice(totalPrice)
        , m_name(name)
    {
    }

public slots:
    int dbId() const { return m_dbId; }
    int totalPrice() const { return m_totalPrice; }
    QString name() const { return m_name; }

private:
    int m_dbId;
    int m_totalPrice;
    QString m_name;
};

// The PA1 and PA6 values of one product, copied when its blocks are written: its item number, price, names and
// PA6 identifier (its own in the Hallvik mode, its item number otherwise).
class ZTCORE_EXPORT EvadtsProductObject : public QObject
{
    Q_OBJECT

public:
    EvadtsProductObject(QString const &itemNumber, int normalVendPrice, QString const &name,
        QString const &translatedName, QString const &pa6Identifier)
        : m_itemNumber(itemNumber)
        , m_price(normalVendPrice)
        , m_name(name)
        , m_translatedName(translatedName)
        , m_pa6Identifier(pa6Identifier)
    {
    }

public slots:
    QString itemNumberString() const { return m_itemNumber; }
    int normalVendPrice() const { return m_price; }
    QString name() const { return m_name; }
    QString translatedName() const { return m_translatedName; }
    QString PA601itemNumberString() const { return m_pa6Identifier; }

private:
    QString m_itemNumber;
    int m_price;
    QString m_name;
    QString m_translatedName;
    QString m_pa6Identifier;
};
