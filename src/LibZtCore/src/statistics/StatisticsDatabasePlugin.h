#pragma once

#include "database/AbstractDatabasePlugin.h"
#include "ztcore_export.h"

#include <QList>
#include <QString>

// The statistics tables kept in the machine database, and the EVA-DTS vend counts read from them. A Qt SQL
// connection belongs to the thread that opened it: a count asked from another thread runs on the plug-in's
// thread, which the caller waits for.
class ZTCORE_EXPORT StatisticsDatabasePlugin : public AbstractDatabasePlugin
{
    Q_OBJECT

public:
    static QString const BeveragesVendsTable;

    explicit StatisticsDatabasePlugin(AbstractPhysicalDatabase *database);

    bool onCreateTables(ZtSqlQuery &query) override;
    bool onUpdateTables(ZtSqlQuery &query, int version) override;

    // Sum of "Count" of the product's rows under the price-list numbers; an empty device is any device. With
    // firstRowOnly only the first stored row of each number counts. -1 when the select failed.
    qint64 countVends(int productId, bool resettable, QString const &deviceName, QList<int> const &priceListNumbers,
        bool firstRowOnly);

private:
    qint64 countVendsHere(int productId, bool resettable, QString const &deviceName, QList<int> const &priceListNumbers,
        bool firstRowOnly);
    bool createTables(ZtSqlQuery &query);
};
