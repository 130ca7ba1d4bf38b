/*
 * Counts vends, product sales, add-ons, ingredient use, discounts and cash operations in the
 * statistics database. The two main entries, for vends and for cash, open a transaction, find or
 * insert the rows they need and then increment them. Most tables hold twin rows, marked Resettable
 * 0 and 1, which are raised together. The key helpers build the conditions shared by lookup,
 * insert and increment, so a changed key has to change there. Ingredient quantities are also kept
 * in memory and saved as a whole, which is why a rolled back vend has to reload them.
 */
#include "statistics/Statistics.h"

#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "configuration/StatisticsNames.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/Transaction.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "product/AbstractUpsellingItem.h"
#include "product/Beverage.h"
#include "product/Promotion.h"
#include "product/RecipeCustomization.h"
#include "recipes/AbstractIngredient.h"
#include "recipes/AbstractPreparationStep.h"
#include "recipes/Canister.h"
#include "recipes/Recipe.h"

#include <QDateTime>
#include <QSqlQuery>

#include <cmath>

namespace {

using Where = QMap<QString, QVariant>;

QString name(char const *text) { return QString::fromLatin1(text); }

// These types steer logCashEvent(): the first adds token counters to the normal cash rows, the
// other two are diverted to the table of coin counts.
constexpr int CashOpTokenAccepted = 0x100000;
constexpr int CashOpCoinInsertedManualFill = 0x200000;
constexpr int CashOpCoinDispensedManualInventory = 0x400000;

AbstractDatabase::Conditions toConditions(Where const &where)
{
    AbstractDatabase::Conditions conditions;
    for (auto it = where.cbegin(); it != where.cend(); ++it)
        conditions.insert(it.key(), it.value());
    return conditions;
}

// The key leaves out Resettable, so a lookup matches either twin; addRows() and incrementTwins()
// add that column themselves.
Where productKey(Product const *product, int vendType)
{
    return { { name(statsdb::Id), product->dbId() }, { name(statsdb::Type), vendType } };
}

// Customisations and upselling items share one table and the type VendAddOn. The name is part of
// the key, so two add-ons with the same id but different names get separate rows.
Where addOnKey(int id, QString const &itemName)
{
    return { { name(statsdb::Id), id }, { name(statsdb::Name), itemName },
        { name(statsdb::Type), int(Statistics::VendAddOn) } };
}

Where salesKey(Product const *product, QString const &deviceName, int priceListNumber)
{
    return { { name(statsdb::Id), product->dbId() }, { name(statsdb::PaymentDevice), deviceName },
        { name(statsdb::PriceListNumber), priceListNumber } };
}

Where cashKey(Statistics::CashEvent const &event)
{
    return { { name(statsdb::CashOpType), event.type }, { name(statsdb::PaymentDevice), event.paymentDevice } };
}

// A customisation counts when it was chosen: a syrup choice from 0, any other away from 0.
bool isCounted(RecipeCustomization const *customization)
{
    float const value = customization->value();
    if (customization->type() == RecipeCustomization::SyrupChoice)
        return value >= 0;
    // The value is a float, so it is compared with a small tolerance instead of exactly with 0.
    return std::fabs(value) > 0.00001f;
}

// What the choice adds to the price, cut towards zero; a free vend brings 0. Apart from syrups it
// is the number of steps from the hundred percent choice times the cost per step: index 4 with
// hundred percent at 2 and a variation of 5 gives 10, index 1 gives -5. The value can thus lower
// the total while the count still rises.
int customizationValue(RecipeCustomization const *customization, Statistics::VendType vendType)
{
    if (vendType == Statistics::VendFree)
        return 0;
    if (customization->type() == RecipeCustomization::SyrupChoice)
        return int(std::trunc(customization->costVariation()));
    return int(std::trunc(float(customization->currentChoiceIndex() - customization->hundredPercentIndex())
        * customization->costVariation()));
}

} // namespace

// The type check relies on the numeric order of the enum from VendPaid to VendFree. Demands then
// grow step by step: a test vend may lack a product, a free vend needs one, and whatever is left
// is checked as paid, with a price list from 1 to 81 and a payment device.
bool Statistics::validateVendEvent(VendEvent const &event)
{
    if (event.vendType < VendPaid || event.vendType > VendFree) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics)
            << Q_FUNC_INFO << QStringLiteral("Invalid vend type %1").arg(int(event.vendType));
        return false;
    }
    if (event.vendType == VendTest)
        return true;
    if (!event.product) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics)
            << Q_FUNC_INFO << "Beverage is not set for a paid/free vend !";
        return false;
    }
    if (event.vendType == VendFree)
        return true;
    if (event.priceListNumber < 1 || event.priceListNumber > 81) {
        LogFormatter(LogLevel::Warning).log(Log::Database)
            << Q_FUNC_INFO
            << QStringLiteral(": Invalid price list number %1 for paid vend !").arg(event.priceListNumber);
        return false;
    }
    if (event.paymentDevice.isEmpty()) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << ": Invalid payment device for paid vend !";
        return false;
    }
    return true;
}

// False means no row, no plugin or a failed query. Callers take it as a cue to insert, so a failed
// lookup is followed by an insert attempt.
bool Statistics::findRow(QString const &table, Where const &conditions, bool logFailure)
{
    if (!m_pPlugin)
        return false;
    ZtSqlQuery *query = m_pPlugin->reusedSelect(Q_FUNC_INFO, table, { QStringLiteral("*") }, toConditions(conditions));
    if (!query || !query->exec()) {
        if (logFailure)
            LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << ": Failed in select !";
        return false;
    }
    bool const found = query->first();
    // The query object comes from the plugin and is used again, so it is finished here and not
    // deleted. The result of first() has to be taken before that.
    query->finish();
    return found;
}

// Inserts the twins with Resettable 0 and 1, or one row without that column when single is set. If
// the second insert fails the first one stays, unless the caller's transaction is rolled back.
bool Statistics::addRows(QString const &table, Where const &values, bool single)
{
    if (!m_pPlugin)
        return false;
    for (int resettable = 0; resettable < (single ? 1 : 2); ++resettable) {
        AbstractDatabase::Values row = values;
        if (!single)
            row.insert(name(statsdb::Resettable), resettable);
        ZtSqlQuery *query = m_pPlugin->reusedInsert(Q_FUNC_INFO, table, row);
        bool const inserted = query && query->exec();
        if (query)
            query->finish();
        if (!inserted) {
            LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << ": Failed in insert !";
            return false;
        }
    }
    return true;
}

// Raises Count by 1 and Value by the given amount, which may be negative, on both twins. The rows
// must exist, so callers look them up or insert them first. The plugin is used without a null
// check, hence the isDatabaseReady() test at the start of the logging methods.
bool Statistics::incrementTwins(QString const &table, Where const &where, int value)
{
    bool ok = true;
    for (int resettable = 0; resettable < 2; ++resettable) {
        Where row = where;
        row.insert(name(statsdb::Resettable), resettable);
        // The call stands before "&& ok", so the second twin is still tried when the first one
        // failed.
        ok = m_pPlugin->incrementColumns(table, { { name(statsdb::Count), 1 }, { name(statsdb::Value), value } }, row)
            && ok;
    }
    return ok;
}

bool Statistics::findVendStatistics(int vendType, int productType)
{
    Where key { { name(statsdb::Type), vendType } };
    // With -1 the product type is left out of the condition, and a row of this vend type matches
    // whatever its product type.
    if (productType != -1)
        key.insert(name(statsdb::ProductType), productType);
    return findRow(name(statsdb::Evadts_Global_Vends), key);
}

// Both twins start at 0, since the increment that follows in logVendEvent() counts the current
// vend.
bool Statistics::addVendStatistics(int vendType, int productType)
{
    return addRows(name(statsdb::Evadts_Global_Vends),
        { { name(statsdb::Type), vendType }, { name(statsdb::ProductType), productType }, { name(statsdb::Count), 0 },
            { name(statsdb::Value), 0 } });
}

bool Statistics::findProductStatistics(Product const *product, int vendType)
{
    return product && findRow(name(statsdb::Evadts_Beverages), productKey(product, vendType));
}

// Price and name are those at the time of the insert; logVendEvent() does not refresh them in this
// table later.
bool Statistics::addProductStatistics(Product const *product, int vendType)
{
    if (!product)
        return false;
    Where values = productKey(product, vendType);
    values.insert(name(statsdb::Price), product->totalPrice());
    values.insert(name(statsdb::Name), product->name());
    return addRows(name(statsdb::Evadts_Beverages), values);
}

// Asks by id alone, whatever the vend type. The first row returned decides, and an add-on row,
// which lives in the same table, counts as not found.
bool Statistics::findProductStatistics(Product const *product)
{
    if (!product || !m_pPlugin)
        return false;
    ZtSqlQuery *query = m_pPlugin->reusedSelect(Q_FUNC_INFO, name(statsdb::Evadts_Beverages), { QStringLiteral("*") },
        toConditions({ { name(statsdb::Id), product->dbId() } }));
    if (!query || !query->exec()) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << ": Failed in select !";
        return false;
    }
    // The type has to be read while the query still stands on the row, that is before finish().
    bool const found = query->first() && query->value(name(statsdb::Type)).toInt() != VendAddOn;
    query->finish();
    return found;
}

bool Statistics::findCustomizationStatistics(RecipeCustomization const *customization)
{
    return customization
        && findRow(name(statsdb::Evadts_Beverages), addOnKey(customization->dbId(), customization->name()));
}

// The price is stored as 0; what the choice brings in goes into Value through incrementTwins().
bool Statistics::addCustomizationStatistics(RecipeCustomization const *customization)
{
    if (!customization)
        return false;
    Where values = addOnKey(customization->dbId(), customization->name());
    values.insert(name(statsdb::Price), 0);
    return addRows(name(statsdb::Evadts_Beverages), values);
}

bool Statistics::findUpsellingStatistics(AbstractUpsellingItem const *item)
{
    return item && findRow(name(statsdb::Evadts_Beverages), addOnKey(item->dbId(), item->name()));
}

// Unlike a customisation, an upselling item stores its own total price when its rows are created.
bool Statistics::addUpsellingStatistics(AbstractUpsellingItem const *item)
{
    if (!item)
        return false;
    Where values = addOnKey(item->dbId(), item->name());
    values.insert(name(statsdb::Price), item->totalPrice());
    return addRows(name(statsdb::Evadts_Beverages), values);
}

bool Statistics::findProductSalesStatistics(Product const *product, QString const &deviceName, int priceListNumber)
{
    return product && findRow(name(statsdb::Evadts_Beverages_Vends), salesKey(product, deviceName, priceListNumber));
}

// The price is not set here; logVendEvent() writes it right after the increment.
bool Statistics::addProductSalesStatistics(Product const *product, QString const &deviceName, int priceListNumber)
{
    return product && addRows(name(statsdb::Evadts_Beverages_Vends), salesKey(product, deviceName, priceListNumber));
}

// Passes false for logFailure, so a failed lookup stays silent here; if the insert that follows
// fails too, addRows() logs it.
bool Statistics::findCashStatistic(CashEvent const &event)
{
    return findRow(name(statsdb::Evadts_Cash), cashKey(event), false);
}

bool Statistics::addCashStatistic(CashEvent const &event)
{
    Where values = cashKey(event);
    values.insert(name(statsdb::Count), 0);
    values.insert(name(statsdb::Value), 0);
    return addRows(name(statsdb::Evadts_Cash), values);
}

// Rows of this table are keyed by the coin value alone and have no twins.
bool Statistics::findCoinsCountManualInventStatistic(CashEvent const &event)
{
    return findRow(name(statsdb::Evadts_Count_Coins_Manual_Invent), { { name(statsdb::Value), event.value } }, false);
}

bool Statistics::addMissingCoinsCountManualInventStatistic(CashEvent const &event)
{
    // The last argument asks for a single row without the Resettable column.
    return addRows(name(statsdb::Evadts_Count_Coins_Manual_Invent),
        { { name(statsdb::Value), event.value }, { name(statsdb::CountCoinsInsertedManualInvent), 0 },
            { name(statsdb::CountCoinsDispensedManualInvent), 0 } },
        true);
}

// Returns false for an invalid or discarded event as well as for a database failure, so false
// alone does not tell them apart. The find and add helpers are called inside the transaction
// opened here.
bool Statistics::logVendEvent(VendEvent const &event)
{
    if (!validateVendEvent(event)) {
        LogFormatter(LogLevel::Error).log(Log::Statistics) << Q_FUNC_INFO << "Vend event could not be validated!";
        return false;
    }
    // A failed vend is counted just when it is paid and flagged countIfFailed; failed test and
    // free vends are dropped.
    if (!event.success && (event.vendType != VendPaid || !event.countIfFailed)) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Vend Event is discarded !";
        return false;
    }
    if (!isDatabaseReady()) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << ": Database failure !";
        return false;
    }
    Product *product = event.product;
    Beverage *beverage = nullptr;
    // Add-ons hang on a beverage: the product itself, or the first product of a promotion if that
    // is a beverage. Otherwise the pointer stays null and the add-on rows are skipped. A test vend
    // without a product also ends there, as qobject_cast gives null for null.
    if (product && product->productType() == Product::BeverageType) {
        beverage = qobject_cast<Beverage *>(product);
    } else if (auto *promotion = qobject_cast<Promotion *>(product);
               promotion && promotion->firstProductType() == Product::BeverageType) {
        Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
        beverage
            = configuration ? configuration->productAccessor()->beverageById(promotion->firstProductId()) : nullptr;
    }

    // One transaction: a failed step leaves nothing of the vend behind.
    Transaction transaction(m_pPlugin);
    // Each step is written as "step && ok", so the later steps still run after a failure. The
    // final check then decides on commit or rollback for all of them.
    bool ok = true;

    // Global rows.
    QList<int> vendTypes { event.vendType };
    // The token type is counted in addition to the event's own type. If both flags are set, the
    // free vend token wins.
    if (event.freeVendToken)
        vendTypes.append(VendFreeVendToken);
    else if (event.valueToken)
        vendTypes.append(VendValueToken);
    QList<int> productTypes { Product::AnyType };
    if (product)
        productTypes.append(product->productType());
    // Every vend type is combined with every product type. A paid beverage with a free vend token
    // gives two times two pairs, and with the twins eight rows, each raised by the event's price.
    for (int vendType : qAsConst(vendTypes)) {
        for (int productType : qAsConst(productTypes)) {
            if (!findVendStatistics(vendType, productType))
                ok = addVendStatistics(vendType, productType) && ok;
            ok = incrementTwins(name(statsdb::Evadts_Global_Vends),
                     { { name(statsdb::Type), vendType }, { name(statsdb::ProductType), productType } }, event.price)
                && ok;
        }
    }

    // The product's rows, with the date and time of its latest sale on every row of its id.
    if (product) {
        // Here the event's own vend type is used; the token types appear in the global rows alone.
        if (!findProductStatistics(product, event.vendType))
            ok = addProductStatistics(product, event.vendType) && ok;
        ok = incrementTwins(name(statsdb::Evadts_Beverages), productKey(product, event.vendType), event.price) && ok;
        QDateTime const now = QDateTime::currentDateTime();
        ZtSqlQuery query(m_pPlugin->db(), Q_FUNC_INFO);
        ok = AbstractDatabase::prepareUPDATEQuery(query, name(statsdb::Evadts_Beverages),
                 { { name(statsdb::LVDate), now.toString(QStringLiteral("yyMMdd")) },
                     { name(statsdb::LVTime), now.toString(QStringLiteral("hhmmss")) } },
                 toConditions({ { name(statsdb::Id), product->dbId() } }))
            && query.exec() && ok;
    }

    if (beverage) {
        for (RecipeCustomization const *customization : beverage->customizations()) {
            if (!customization || !isCounted(customization))
                continue;
            if (!findCustomizationStatistics(customization))
                ok = addCustomizationStatistics(customization) && ok;
            // For a free vend the value is 0, but the add-on is still counted once.
            ok = incrementTwins(name(statsdb::Evadts_Beverages), addOnKey(customization->dbId(), customization->name()),
                     customizationValue(customization, event.vendType))
                && ok;
        }
        for (AbstractUpsellingItem const *item : beverage->activeUpsellings()) {
            if (!item)
                continue;
            if (!findUpsellingStatistics(item))
                ok = addUpsellingStatistics(item) && ok;
            // The same rule as for customisations: a free vend raises the count and adds no value.
            ok = incrementTwins(name(statsdb::Evadts_Beverages), addOnKey(item->dbId(), item->name()),
                     event.vendType == VendFree ? 0 : item->totalPrice())
                && ok;
        }
    }

    // Sales per device and price list; the bill validator's sales count with the coins.
    if (event.vendType == VendPaid && product) {
        QString const device
            = event.paymentDevice == Payment::billAcceptorDeviceName ? Payment::coinDeviceName : event.paymentDevice;
        // The lookup, the insert and the increment must all use the mapped device. With the raw
        // name, bill sales would end up in rows of their own.
        if (!findProductSalesStatistics(product, device, event.priceListNumber))
            ok = addProductSalesStatistics(product, device, event.priceListNumber) && ok;
        Where const key = salesKey(product, device, event.priceListNumber);
        ok = incrementTwins(name(statsdb::Evadts_Beverages_Vends), key, event.price) && ok;
        ZtSqlQuery query(m_pPlugin->db(), Q_FUNC_INFO);
        // Overwrites the price on both twins, because the key has no Resettable; the column thus
        // holds the price of the latest paid vend for this device and price list.
        ok = AbstractDatabase::prepareUPDATEQuery(query, name(statsdb::Evadts_Beverages_Vends),
                 { { name(statsdb::Price), event.price } }, toConditions(key))
            && query.exec() && ok;
    }

    // Ingredient use is booked for successful vends. A failed vend that is counted raises the
    // sales rows above but no quantities.
    if (event.success && event.recipe && (beverage || (product && product->productType() == Product::BeverageType)))
        ok = addIngredientQuantities(event) && ok;
    ok = saveDiscountStatistics(event) && ok;
    ok = m_pPlugin->saveSatisfactionStatistics(m_satisfactionStatistics) && ok;
    // The commit is tried if all steps succeeded, and its own failure leads into the same rollback
    // branch.
    if (ok)
        ok = transaction.commit();
    if (!ok) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << ": Database failure !";
        transaction.rollback();
        // What the rollback undid is read again: the JSON statistics and the ingredient quantities.
        m_pPlugin->discardCachedSettings();
        // addIngredientQuantities() has already changed the list in memory, which a database
        // rollback cannot undo. Without this reload the next vend would save the undone
        // quantities.
        reloadIngredientStatistics();
    }
    // Sent after a failure as well, since this point is reached with either result.
    if (Machine *machine = gCoreEnv ? gCoreEnv->machine() : nullptr)
        machine->notifyMaxErogationCountChanged();
    return ok;
}

// Entries are matched by the product id of the canister, so ingredients that share it add up in
// one entry under the name of the first. An ingredient without a canister is ignored.
void Statistics::addIngredientQuantity(AbstractIngredient const *ingredient, int dose)
{
    Canister const *canister = ingredient ? ingredient->canister() : nullptr;
    if (!canister)
        return;
    for (IngredientStatistics *entry : qAsConst(m_ingredientStatistics)) {
        if (entry->productId() != canister->productId())
            continue;
        entry->setQuantityVendedSinceLastReset(int(float(entry->quantityVendedSinceLastReset()) + float(dose)));
        entry->setQuantityVendedSinceInit(int(float(entry->quantityVendedSinceInit()) + float(dose)));
        return;
    }
    auto *entry = new IngredientStatistics();
    entry->setIngredientName(ingredient->name());
    entry->setProductId(canister->productId());
    entry->setLogicalId(int(canister->logicalId()));
    entry->setQuantityVendedSinceLastReset(dose);
    entry->setQuantityVendedSinceInit(dose);
    m_ingredientStatistics.append(entry);
    // Emitted when the list gains an entry; a raised quantity in an existing entry does not reach
    // this line.
    emit ingredientStatisticsChanged();
}

// Needs a recipe, which logVendEvent() checks before the call. The quantities are summed in memory
// first, then the whole list is saved inside the caller's transaction.
bool Statistics::addIngredientQuantities(VendEvent const &event)
{
    for (AbstractPreparationStep const *step : event.recipe->preparationStepsConst()) {
        // The water of a syrup step is booked on the step's first ingredient, on top of the
        // ingredient doses added below. With 100 of water and a syrup dose of 20 that is also in
        // the recipe's ingredients, its entry rises by 120. hasWater() is tested before water() is
        // used.
        if (step && step->type() == AbstractPreparationStep::SyrupPreparation && step->hasWater()
            && !step->ingredients().isEmpty())
            addIngredientQuantity(step->ingredients().first(), step->water()->dose());
    }
    for (AbstractIngredient const *ingredient : event.recipe->ingredients()) {
        if (ingredient)
            addIngredientQuantity(ingredient, ingredient->dose());
    }
    return m_pPlugin->saveIngredientStatistics(m_ingredientStatistics);
}

// The sign selects the counter and the amount is stored as positive. An amount of -30 on the first
// cashless device raises CL1_SurchargeCount by 1 and CL1_SurchargeValue by 30, along with their
// Resettable partners. Zero writes nothing and is a success; any other payment device counts as
// CL2_.
bool Statistics::saveDiscountStatistics(VendEvent const &event)
{
    int const amount = event.cashlessDiscountAmount;
    if (amount == 0)
        return true;
    if (!m_pPlugin)
        return false;
    QString const prefix
        = event.paymentDevice == Payment::cashless1DeviceName ? QStringLiteral("CL1_") : QStringLiteral("CL2_");
    QString const kind = amount > 0 ? QStringLiteral("Discount") : QStringLiteral("Surcharge");
    int const value = amount > 0 ? amount : -amount;
    QString const setting = name(statsdb::discountStatistics);
    bool ok = m_pPlugin->incrementJsonValue(setting, prefix + kind + QStringLiteral("Count"), 1);
    ok = m_pPlugin->incrementJsonValue(setting, prefix + kind + QStringLiteral("CountResettable"), 1) && ok;
    ok = m_pPlugin->incrementJsonValue(setting, prefix + kind + QStringLiteral("Value"), value) && ok;
    ok = m_pPlugin->incrementJsonValue(setting, prefix + kind + QStringLiteral("ValueResettable"), value) && ok;
    return ok;
}

// Manual fill and manual inventory leave before the database check, because
// logCoinsCountManualInvent() makes its own check and opens its own transaction.
bool Statistics::logCashEvent(CashEvent const &event)
{
    if (event.type == CashOpCoinInsertedManualFill || event.type == CashOpCoinDispensedManualInventory)
        return logCoinsCountManualInvent(event);
    if (!isDatabaseReady()) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << ": Database failure !";
        return false;
    }
    // Each operation is committed whole, so that an enciphered database writes it back.
    Transaction transaction(m_pPlugin);
    // Unlike a vend, a cash event is committed even when a step failed: the steps that succeeded
    // are kept and the result is returned as false.
    bool ok = findCashStatistic(event) || addCashStatistic(event);
    ok = incrementTwins(name(statsdb::Evadts_Cash), cashKey(event), int(event.value)) && ok;
    // Accepted tokens are also counted by value in a JSON setting, once in a lasting and once in a
    // resettable count.
    if (event.type == CashOpTokenAccepted) {
        QString const setting = name(statsdb::vendTokenStatistics);
        m_pPlugin->incrementJsonValueInArray(setting, name(statsdb::Count), int(event.value), 1);
        m_pPlugin->incrementJsonValueInArray(setting, name(statsdb::ResettableCount), int(event.value), 1);
    }
    if (!transaction.commit()) {
        LogFormatter(LogLevel::Error).log(Log::Statistics)
            << Q_FUNC_INFO << ": Failed to store the cash event" << int(event.type) << event.value;
        return false;
    }
    // Reloaded after the commit, so the token statistics in memory follow what was really stored.
    if (event.type == CashOpTokenAccepted)
        reloadVendTokenStatistics();
    return ok;
}

// Expects one of the two manual types, as logCashEvent() ensures: manual fill selects the inserted
// column, and anything else the dispensed one.
bool Statistics::logCoinsCountManualInvent(CashEvent const &event)
{
    if (!isDatabaseReady()) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << ": Database failure !";
        return false;
    }
    Transaction transaction(m_pPlugin);
    bool ok = findCoinsCountManualInventStatistic(event) || addMissingCoinsCountManualInventStatistic(event);
    QString const column = name(event.type == CashOpCoinInsertedManualFill ? statsdb::CountCoinsInsertedManualInvent
                                                                           : statsdb::CountCoinsDispensedManualInvent);
    AbstractDatabase::Conditions const key = toConditions({ { name(statsdb::Value), event.value } });
    ZtSqlQuery query(m_pPlugin->db(), Q_FUNC_INFO);
    if (!AbstractDatabase::prepareSELECTQuery(query, name(statsdb::Evadts_Count_Coins_Manual_Invent), column, key)
        || !query.exec()) {
        ok = false;
    } else if (query.first()) {
        // The count is read, raised and written back within one transaction: a stored 4 becomes 5,
        // and a row just added goes from 0 to 1. The query is cleared in between because the same
        // object then carries the update.
        int const count = query.value(0).toInt() + 1;
        query.clear();
        ok = AbstractDatabase::prepareUPDATEQuery(
                 query, name(statsdb::Evadts_Count_Coins_Manual_Invent), { { column, count } }, key)
            && query.exec() && ok;
    }
    // As in logCashEvent(), the commit does not depend on ok; a failed step shows in the return
    // value.
    if (!transaction.commit()) {
        LogFormatter(LogLevel::Error).log(Log::Statistics)
            << Q_FUNC_INFO << ": Failed to store the manual inventory of value" << event.value;
        return false;
    }
    return ok;
}
