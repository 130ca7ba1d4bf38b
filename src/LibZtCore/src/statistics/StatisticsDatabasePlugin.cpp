#include "statistics/StatisticsDatabasePlugin.h"

#include "LogFormatter.h"
#include "database/ZtSqlQuery.h"

#include <QSqlError>
#include <QThread>
#include <QVariant>

QString const StatisticsDatabasePlugin::BeveragesVendsTable = QStringLiteral("Evadts_Beverages_Vends");

StatisticsDatabasePlugin::StatisticsDatabasePlugin(AbstractPhysicalDatabase *database)
    : AbstractDatabasePlugin(database)
{
}

bool StatisticsDatabasePlugin::onCreateTables(ZtSqlQuery &query) { return createTables(query); }

bool StatisticsDatabasePlugin::onUpdateTables(ZtSqlQuery &query, int) { return createTables(query); }

bool StatisticsDatabasePlugin::createTables(ZtSqlQuery &query)
{
    bool const ok = query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (Id INTEGER NOT NULL, Resettable INTEGER "
                                              "NOT NULL, PaymentDevice TEXT NOT NULL, PriceListNumber INTEGER NOT "
                                              "NULL, Count INTEGER NOT NULL DEFAULT 0)")
                                   .arg(BeveragesVendsTable))
        && query.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS Evadts_Beverages_Vends_Key ON %1 (Id, Resettable, "
                                     "PaymentDevice, PriceListNumber)")
                          .arg(BeveragesVendsTable));
    return ok;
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
    QString statement = QStringLiteral("SELECT * FROM %1 WHERE Id = ? AND Resettable = ? AND PriceListNumber = ?")
                            .arg(BeveragesVendsTable);
    if (!deviceName.isEmpty())
        statement += QStringLiteral(" AND PaymentDevice = ?");
    ZtSqlQuery query(dbConst(), Q_FUNC_INFO);
    if (!query.prepare(statement)) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << ": Failed in select !";
        return -1;
    }
    qint64 sum = 0;
    for (int number : priceListNumbers) {
        query.addBindValue(productId);
        query.addBindValue(resettable ? 1 : 0);
        query.addBindValue(number);
        if (!deviceName.isEmpty())
            query.addBindValue(deviceName);
        if (!query.exec()) {
            LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << ": Failed in select !";
            return -1;
        }
        while (query.next()) {
            sum += query.value(QStringLiteral("Count")).toLongLong();
            if (firstRowOnly)
                break;
        }
    }
    return sum;
}
