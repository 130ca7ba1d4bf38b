/*
 * Clears the statistics of all products or of one product family together with telemetry counts,
 * and for the two wide resets the cash tables and JSON counters too. A request from another thread
 * is queued to the thread owning the object. There one transaction covers the table changes, and a
 * failed statement rolls them back. The helpers that zero product rows share one query, which is
 * cleared before each new statement. JSON counters follow only after the commit, and the
 * ingredient list is then loaded again.
 */
#include "statistics/Statistics.h"

#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "configuration/SerializedSetting.h"
#include "configuration/StatisticsNames.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/Transaction.h"
#include "machine/Machine.h"
#include "product/AbstractUpsellingItem.h"
#include "product/Beverage.h"
#include "product/CoffeeToGoProduct.h"
#include "product/RecipeCustomization.h"
#include "product/Snack.h"
#include "product/SpecialProduct.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSqlError>
#include <QThread>

namespace {

using Where = QMap<QString, QVariant>;

QString name(char const *text) { return QString::fromLatin1(text); }

// QMap holds one value per column, so a condition added later under the same name replaces the
// earlier one instead of joining it.
AbstractDatabase::Conditions toConditions(Where const &where)
{
    AbstractDatabase::Conditions conditions;
    for (auto it = where.cbegin(); it != where.cend(); ++it)
        conditions.insert(it.key(), it.value());
    return conditions;
}

// A QList of a derived type does not convert to a QList of Product pointers, so the pointers are
// copied one by one; ownership does not move.
template <typename T> QList<Product *> asProducts(QList<T *> const &list)
{
    QList<Product *> products;
    for (T *product : list)
        products.append(product);
    return products;
}

// Each name stands for two JSON counters: the name itself and the name with "Resettable" appended.
char const *const s_discountKeys[] = { statsdb::CL1_DiscountCount, statsdb::CL1_DiscountValue,
    statsdb::CL1_SurchargeCount, statsdb::CL1_SurchargeValue, statsdb::CL2_DiscountCount, statsdb::CL2_DiscountValue,
    statsdb::CL2_SurchargeCount, statsdb::CL2_SurchargeValue };

} // namespace

bool Statistics::clearEvadtsStatistics(int resetType, bool resettableOnly, bool triggeredByAuditRead)
{
    // The connection and the lists belong to the hub's thread: a request of the report's thread waits there
    // for the recording in progress.
    if (QThread::currentThread() != thread()) {
        // The arguments are copied into the queued call. True then says only that the reset was
        // queued; a later failure shows in the log, not in the return value.
        QMetaObject::invokeMethod(
            this, [=] { runReset(resetType, resettableOnly, triggeredByAuditRead); }, Qt::QueuedConnection);
        return true;
    }
    return runReset(resetType, resettableOnly, triggeredByAuditRead);
}

// Sets Count and Value to 0 but keeps the rows, so later increments still find them. The
// conditions are taken by value, which keeps the added Resettable condition out of the caller's
// map. Matching no row is not a failure.
bool Statistics::zeroRows(ZtSqlQuery &query, QString const &table, Where conditions, bool resettableOnly)
{
    if (resettableOnly)
        conditions.insert(name(statsdb::Resettable), 1);
    query.clear();
    return AbstractDatabase::prepareUPDATEQuery(
               query, table, { { name(statsdb::Count), 0 }, { name(statsdb::Value), 0 } }, toConditions(conditions))
        && query.exec();
}

bool Statistics::runReset(int resetType, bool resettableOnly, bool triggeredByAuditRead)
{
    // Sent before anything is cleared, and even when the database is not ready: receivers learn of
    // the request, not of its result.
    emit evadtsStatisticsCleared(resetType, resettableOnly, triggeredByAuditRead);
    if (!isDatabaseReady()) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << ": Database failure !";
        return false;
    }
    bool ok = true;
    {
        // The braces end the transaction and the query made for it before the JSON part begins,
        // which runs only when ok is still true.
        Transaction transaction(m_pPlugin);
        ZtSqlQuery query(m_pPlugin->db(), Q_FUNC_INFO);
        auto deleteAll = [&](char const *table) {
            query.clear();
            return AbstractDatabase::prepareDELETEQuery(query, name(table)) && query.exec();
        };
        bool const wide = resetType == ResetAll || resetType == ResetMaster;
        if (wide) {
            if (resettableOnly)
                ok = zeroRows(query, name(statsdb::Evadts_Cash), {}, true) && ok;
            else
                ok = deleteAll(statsdb::Evadts_Cash) && deleteAll(statsdb::Evadts_Count_Coins_Manual_Invent) && ok;
        }
        switch (resetType) {
        case ResetAll:
            // The call stands left of ok, so the remaining tables are still tried after a failure;
            // one failure keeps ok false, and the commit is then skipped.
            for (char const *table :
                { statsdb::Evadts_Global_Vends, statsdb::Evadts_Beverages, statsdb::Evadts_Beverages_Vends })
                ok = (resettableOnly ? zeroRows(query, name(table), {}, true) : deleteAll(table)) && ok;
            break;
        case ResetMaster:
            ok = clearBeverageStatistics(query, resettableOnly) && ok;
            break;
        case ResetSlave:
            ok = clearSnackStatistics(query, resettableOnly) && ok;
            break;
        case ResetCoffeeToGo:
            ok = clearCoffeeToGoStatistics(query, resettableOnly) && ok;
            break;
        default:
            break;
        }
        // ResetMaster and ResetSlave pick their telemetry by the slave flag, 0 or 1, while
        // ResetAll adds no condition. A resettable-only reset keeps the rows and zeroes just
        // CountLastReset.
        AbstractDatabase::Conditions telemetry;
        if (resetType == ResetMaster)
            telemetry.insert(name(statsdb::IsSlaveEvent), 0);
        else if (resetType == ResetSlave)
            telemetry.insert(name(statsdb::IsSlaveEvent), 1);
        query.clear();
        if (resettableOnly)
            ok = AbstractDatabase::prepareUPDATEQuery(
                     query, name(statsdb::Evadts_Telemetry), { { name(statsdb::CountLastReset), 0 } }, telemetry)
                && query.exec() && ok;
        else
            ok = AbstractDatabase::prepareDELETEQuery(query, name(statsdb::Evadts_Telemetry), telemetry) && query.exec()
                && ok;
        if (ok)
            ok = transaction.commit();
        // A failed commit comes here as well as a failed statement.
        if (!ok) {
            LogFormatter(LogLevel::Error).log(Log::Statistics)
                << Q_FUNC_INFO << "Statistics reset failed, nothing cleared:" << query.lastError().text();
            transaction.rollback();
        }
    }
    if (ok && (resetType == ResetAll || resetType == ResetMaster)) {
        clearJsonStatistics(name(statsdb::ingredientStatistics), resettableOnly);
        // The saved figures change first and the list is loaded from them afterwards; the other
        // order would leave the old counts in memory.
        reloadIngredientStatistics();
        QString const discounts = name(statsdb::discountStatistics);
        for (char const *key : s_discountKeys)
            m_pPlugin->resetJsonValue(discounts, name(key) + QStringLiteral("Resettable"));
        QString const reads = name(statsdb::evadtsReadStatistics);
        // With 3 resets and 2 reads with reset counted, a resettable-only reset started by an
        // audit read gives 4 and 3, and one started otherwise 4 and 2. A full reset sets both
        // back, along with the running discount counters.
        if (resettableOnly) {
            if (triggeredByAuditRead)
                m_pPlugin->incrementJsonValue(reads, name(statsdb::nbReadsWithReset), 1);
            m_pPlugin->incrementJsonValue(reads, name(statsdb::nbResets), 1);
        } else {
            m_pPlugin->resetJsonValue(reads, name(statsdb::nbResets));
            m_pPlugin->resetJsonValue(reads, name(statsdb::nbReadsWithReset));
            for (char const *key : s_discountKeys)
                m_pPlugin->resetJsonValue(discounts, name(key));
        }
    }
    // Told whatever the outcome of the reset, once the database was ready.
    if (Machine *machine = gCoreEnv ? gCoreEnv->machine() : nullptr)
        machine->notifyMaxErogationCountChanged();
    return ok;
}

bool Statistics::clearProducts(
    ZtSqlQuery &query, QList<Product *> const &products, QList<int> const &productTypes, bool resettableOnly)
{
    bool ok = true;
    // Rows are found through the products passed in, so those of other ids keep their counts,
    // while the totals of the given types are zeroed further down.
    for (Product const *product : products) {
        Where const id { { name(statsdb::Id), product->dbId() } };
        ok = zeroRows(query, name(statsdb::Evadts_Beverages), id, resettableOnly) && ok;
        ok = zeroRows(query, name(statsdb::Evadts_Beverages_Vends), id, resettableOnly) && ok;
    }
    // The any-type totals keep what lies outside the scope: subtracted before the rows are zeroed.
    for (int productType : productTypes)
        ok = subtractTypeToAnyTypeGlobalVends(productType, resettableOnly) && ok;
    for (int productType : productTypes)
        ok = zeroRows(query, name(statsdb::Evadts_Global_Vends), { { name(statsdb::ProductType), productType } },
                 resettableOnly)
            && ok;
    return ok;
}

bool Statistics::clearBeverageStatistics(ZtSqlQuery &query, bool resettableOnly)
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!configuration) {
        LogFormatter(LogLevel::Error).log(Log::Statistics)
            << Q_FUNC_INFO << "No configuration loaded, can't reset beverage statistics";
        // True although no product was cleared: the rest of the reset, such as cash and telemetry,
        // can still be committed.
        return true;
    }
    QList<Product *> products = asProducts(configuration->beverages());
    products += asProducts(configuration->specialproducts());
    bool ok = clearProducts(query, products, { Product::BeverageType, Product::SpecialType }, resettableOnly);
    // Customizations and upsellings have rows in Evadts_Beverages under their own ids, which the
    // product pass above does not cover.
    for (Beverage const *beverage : configuration->beverages()) {
        for (RecipeCustomization const *customization : beverage->customizations()) {
            if (customization)
                ok = zeroRows(query, name(statsdb::Evadts_Beverages), { { name(statsdb::Id), customization->dbId() } },
                         resettableOnly)
                    && ok;
        }
        for (QPointer<AbstractUpsellingItem> const &item : beverage->upsellings(true)) {
            if (item)
                ok = zeroRows(query, name(statsdb::Evadts_Beverages), { { name(statsdb::Id), item->dbId() } },
                         resettableOnly)
                    && ok;
        }
    }
    return ok;
}

bool Statistics::clearSnackStatistics(ZtSqlQuery &query, bool resettableOnly)
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!configuration) {
        LogFormatter(LogLevel::Error).log(Log::Statistics)
            << Q_FUNC_INFO << "No configuration loaded, can't reset snacks statistics";
        return true;
    }
    return clearProducts(query, asProducts(configuration->snacks()), { Product::SnackType }, resettableOnly);
}

bool Statistics::clearCoffeeToGoStatistics(ZtSqlQuery &query, bool resettableOnly)
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!configuration) {
        LogFormatter(LogLevel::Error).log(Log::Statistics)
            << Q_FUNC_INFO << "No configuration loaded, can't reset CoffeeToGo statistics";
        return true;
    }
    return clearProducts(
        query, asProducts(configuration->coffeeToGoProducts()), { Product::CoffeeToGoType }, resettableOnly);
}

bool Statistics::subtractTypeToAnyTypeGlobalVends(int productType, bool resettableOnly)
{
    ZtSqlQuery rows(m_pPlugin->db(), Q_FUNC_INFO);
    Where conditions { { name(statsdb::ProductType), productType } };
    if (resettableOnly)
        conditions.insert(name(statsdb::Resettable), 1);
    if (!AbstractDatabase::prepareSELECTALLQuery(rows, name(statsdb::Evadts_Global_Vends), toConditions(conditions))
        || !rows.exec()) {
        LogFormatter(LogLevel::Error).log(Log::Statistics) << Q_FUNC_INFO << "SQL error" << rows.lastError().text();
        return false;
    }
    // Each row is taken off the any-type row with the same Type and Resettable value. If that one
    // holds 10 vends worth 500 and this row 4 worth 200, then 6 worth 300 remain. Run twice before
    // the rows are zeroed, it would subtract the amount twice.
    while (rows.next()) {
        Where const anyType { { name(statsdb::ProductType), int(Product::AnyType) },
            { name(statsdb::Type), rows.value(name(statsdb::Type)) },
            { name(statsdb::Resettable), rows.value(name(statsdb::Resettable)) } };
        // A second query, because the outer one is still stepping through its rows.
        ZtSqlQuery query(m_pPlugin->db(), Q_FUNC_INFO);
        // A missing any-type row counts as a failure, which rolls the whole reset back.
        if (!AbstractDatabase::prepareSELECTALLQuery(query, name(statsdb::Evadts_Global_Vends), toConditions(anyType))
            || !query.exec() || !query.first()) {
            LogFormatter(LogLevel::Error).log(Log::Statistics)
                << Q_FUNC_INFO << "SQL error" << query.lastError().text();
            return false;
        }
        int const count = query.value(name(statsdb::Count)).toInt() - rows.value(name(statsdb::Count)).toInt();
        int const value = query.value(name(statsdb::Value)).toInt() - rows.value(name(statsdb::Value)).toInt();
        query.clear();
        if (!AbstractDatabase::prepareUPDATEQuery(query, name(statsdb::Evadts_Global_Vends),
                { { name(statsdb::Count), count }, { name(statsdb::Value), value } }, toConditions(anyType))
            || !query.exec()) {
            LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << "Failed to save reset";
            return false;
        }
    }
    return true;
}

bool Statistics::clearJsonStatistics(QString const &settingName, bool resettableOnly)
{
    SerializedSetting *setting = m_pPlugin->readStatisticsSetting(settingName);
    QJsonArray array = setting->array(name(statsdb::array));
    for (int i = 0; i < array.size(); ++i) {
        // The object is a copy, so it has to be put back into the array, and the array into the
        // setting after the loop. An element with Count 50 and ResettableCount 8 becomes 50 and 0,
        // or 0 and 0 in a full reset.
        QJsonObject element = array.at(i).toObject();
        element.insert(name(statsdb::ResettableCount), 0);
        if (!resettableOnly)
            element.insert(name(statsdb::Count), 0);
        array.replace(i, element);
    }
    setting->setArray(name(statsdb::array), array);
    return m_pPlugin->saveSerializedSetting(setting, -1);
}
