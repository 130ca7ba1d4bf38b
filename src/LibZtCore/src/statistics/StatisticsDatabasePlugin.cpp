#include "statistics/StatisticsDatabasePlugin.h"

#include "LogFormatter.h"
#include "database/ZtSqlQuery.h"

#include <QSet>
#include <QSqlError>
#include <QStringList>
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
