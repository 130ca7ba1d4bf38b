// Global prices of Configuration: the prices set for every product of a kind,
// their spread over the catalogue, the storing of one product's prices, the
// biggest price, the rescale of every stored price when the number of decimals
// changes, and the links between products and the products they contain.
#include "configuration/Configuration.h"

#include "payment/Payment.h"
#include "product/AbstractUpsellingItem.h"
#include "product/Beverage.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Product.h"
#include "product/Promotion.h"
#include "product/RecipeCustomization.h"
#include "product/Snack.h"
#include "product/SpecialProduct.h"
#include "recipes/Recipe.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

using Price = BeveragePrice::Price;

// The values an "all" value stands for: the whole range; any other value only
// itself.
std::pair<int, int> expanded(int value, int all)
{
    // The "all" value is also the number of real values: if it were 4, passing 4 would give the
    // range 0 to 3, and passing 2 would give 2 to 2. Nothing is checked here;
    // setGlobalPriceOptimize validates the parameters before they arrive.
    return value == all ? std::make_pair(0, all - 1) : std::make_pair(value, value);
}

// Calls visit(userGroup, priceList, timeBand) for every combination the
// parameters name: user group outermost, then time band, then price list.
template <typename Visit> void forEachCombination(int userGroup, int priceList, int timeBand, Visit visit)
{
    auto const groups = expanded(userGroup, BeveragePrice::UserGroupAll);
    auto const lists = expanded(priceList, BeveragePrice::PriceListAll);
    auto const bands = expanded(timeBand, BeveragePrice::TimeBandAll);
    for (int group = groups.first; group <= groups.second; ++group) {
        for (int band = bands.first; band <= bands.second; ++band) {
            for (int list = lists.first; list <= lists.second; ++list)
                visit(group, list, band);
        }
    }
}

// An integer price moved by a power of ten, exactly: fewer decimals drop the
// last digits.
quint32 rescaled(quint32 price, int decimalsDelta)
{
    // At most one of the two loops runs: 125 with a delta of 1 gives 1250, with -1 it gives 12.
    // The 64-bit value has room for a 32-bit price with up to nine digits added, so a result that
    // is too big is capped at the 32-bit limit instead of wrapping around.
    quint64 value = price;
    for (int i = 0; i < decimalsDelta; ++i)
        value *= 10;
    for (int i = 0; i < -decimalsDelta; ++i)
        value /= 10;
    return quint32(std::min<quint64>(value, std::numeric_limits<quint32>::max()));
}

// Works in place and cannot be reversed by the opposite delta: 125 goes to 12 and comes back as
// 120. That is why onPaymentDecimalsChanged keeps copies of the old tables.
void rescale(BeveragePrice &prices, int decimalsDelta)
{
    for (int i = 0; i < prices.count(); ++i) {
        Price *entry = prices.priceAtIndex(i);
        entry->price = rescaled(entry->price, decimalsDelta);
    }
}

// The kinds a global price applies to (special products have none).
bool hasGlobalPriceKind(int productType)
{
    // Has to list the same kinds as the switch in globalPriceProducts: a kind accepted here but
    // absent there would pass the check and then find no products.
    return productType == Product::BeverageType || productType == Product::SnackType
        || productType == Product::PromotionType || productType == Product::CoffeeToGoType
        || productType == Product::UpsellingType;
}

template <typename Kind> QList<Product *> asProducts(QList<Kind *> const &products)
{
    // A list of derived pointers does not convert to a list of base pointers, so they are copied
    // one by one; the products stay the same objects.
    QList<Product *> list;
    for (Kind *product : products)
        list.append(product);
    return list;
}

} // namespace

int Configuration::globalPrice(int paymentType, int userGroup, int priceList, int timeBand, int productType)
{
    return m_paymentSettings.globalPrice(paymentType, userGroup, priceList, timeBand, productType);
}

bool Configuration::hasGlobalPrice(int paymentType, int userGroup, int priceList, int timeBand, int productType)
{
    if (!BeveragePrice::validatePriceParameters(paymentType, userGroup, priceList, timeBand, true))
        return false;
    bool found = false;
    // The answer comes from the found flag, not from the amount of the returned item.
    m_paymentSettings.globalPrice().priceItemForParameters(
        Price::PaymentType(paymentType), userGroup, priceList, timeBand, productType, &found);
    return found;
}

int Configuration::globalExecutiveLine(int timeBand, int productType)
{
    return m_paymentSettings.globalExecutiveLine(timeBand, productType);
}

QList<Product *> Configuration::globalPriceProducts(int productType) const
{
    switch (productType) {
    case Product::BeverageType:
        return asProducts(availableBeverageList());
    case Product::SnackType:
        return asProducts(availableSnackList());
    case Product::PromotionType:
        return asProducts(availablePromotionList());
    case Product::CoffeeToGoType:
        return asProducts(availableCoffeeToGoList());
    case Product::UpsellingType:
        return asProducts(upsellings());
    default:
        // A kind without a global price gets an empty list, so a loop over the result does
        // nothing.
        return {};
    }
}

// True as soon as one product of the kind has an entry of its own that equals the global one;
// products that differ or have no entry are passed over. With a global coin price of 50 and
// products at 60 and 50, the second one makes it true.
bool Configuration::isGlobalPriceApplied(int paymentType, int userGroup, int priceList, int timeBand, int productType)
{
    if (!BeveragePrice::validatePriceParameters(paymentType, userGroup, priceList, timeBand, true))
        return false;
    bool found = false;
    Price const global = m_paymentSettings.globalPrice().priceItemForParameters(
        Price::PaymentType(paymentType), userGroup, priceList, timeBand, productType, &found);
    if (!found)
        return false;
    if (!hasGlobalPriceKind(productType)) {
        LogFormatter(LogLevel::Error).log(Log::Configuration) << Q_FUNC_INFO << "Invalid product's type" << productType;
        return false;
    }

    for (Product const *product : globalPriceProducts(productType)) {
        bool own = false;
        Price const entry = product->prices().priceItemForParameters(
            Price::PaymentType(paymentType), userGroup, priceList, timeBand, productType, &own);
        if (!own)
            continue;
        switch (paymentType) {
        case PaymentSettings::Coin:
        case PaymentSettings::CashLess1:
        case PaymentSettings::CashLess2:
            if (entry.price == global.price)
                return true;
            break;
        case PaymentSettings::Executive:
            switch (m_paymentSettings.executiveType()) {
            case Payment::ExecutiveTypeStandard:
                if (entry.price == global.price)
                    return true;
                break;
            case Payment::ExecutiveTypePriceHoldingPriceDisplay:
                if (entry.price == global.price && entry.executiveLine == global.executiveLine)
                    return true;
                break;
            case Payment::ExecutiveTypeFAS:
                if (entry.executiveLine == global.executiveLine)
                    return true;
                break;
            default:
                return false;
            }
            break;
        default:
            return false;
        }
    }
    return false;
}

// Works in three steps: the global table in memory, then the products of the kind, then the global
// table in storage. The result reports the last step; a product whose prices are refused is logged
// and put back by spreadGlobalPrice, and the walk goes on.
bool Configuration::setGlobalPriceOptimize(
    int paymentType, int userGroup, int priceList, int timeBand, int price, uchar executiveLine, int productType)
{
    if (!BeveragePrice::validatePriceParameters(paymentType, userGroup, priceList, timeBand, true)) {
        LogFormatter(LogLevel::Error).log(Log::Configuration) << Q_FUNC_INFO << "Invalid parameters !";
        return false;
    }
    if (!hasGlobalPriceKind(productType)) {
        LogFormatter(LogLevel::Error).log(Log::Configuration)
            << Q_FUNC_INFO << "Invalid product type" << productType << "!";
        return false;
    }

    auto const type = Price::PaymentType(paymentType);
    BeveragePrice *globalTable = m_paymentSettings.storedGlobalPrice();
    forEachCombination(userGroup, priceList, timeBand, [&](int group, int list, int band) {
        globalTable->setOrAddPrice(type, group, list, band, price, executiveLine, productType);
    });

    // Events run between products: a product released meanwhile is skipped, and
    // the walk ends when the configuration itself is gone.
    QPointer<Configuration> const self(this);
    // The walk uses a copy because m_products itself may change while events run; a product added
    // meanwhile is not visited.
    std::vector<QPointer<Product>> snapshot;
    snapshot.reserve(size_t(m_products.size()));
    for (Product *product : qAsConst(m_products))
        snapshot.emplace_back(product);
    int changed = 0;
    for (QPointer<Product> const &guarded : snapshot) {
        Product *product = guarded.data();
        if (!product) {
            LogFormatter(LogLevel::Error).log(Log::Product) << Q_FUNC_INFO << "pProduct is NULL !";
            continue;
        }
        if (product->productType() != productType)
            continue;
        spreadGlobalPrice(product, type, userGroup, priceList, timeBand, price, executiveLine);
        product->emitPriceChanged();
        // Products of other kinds do not count: with 25 of the wanted kind, events run after the
        // 10th and the 20th. They run once the current product has its final table and has
        // signalled it, so handlers do not meet a half-changed one.
        if (++changed % 10 == 0) {
            QCoreApplication::processEvents();
            // Once this pointer is null no member may be touched, and globalTable belongs to the
            // settings that went with the configuration, so the method leaves without saving it.
            if (!self)
                return false;
        }
    }
    bool const saved = m_loader.saveGlobalPrice(m_id, *globalTable);
    if (!saved)
        LogFormatter(LogLevel::Error).log(Log::Configuration) << Q_FUNC_INFO << "Failed to save global prices";
    return saved;
}

// Replaces the matching entries of one product and stores its table, or puts the table back as it
// was. It sends no signal: the caller does so afterwards, when the content is final, whether new
// or restored.
void Configuration::spreadGlobalPrice(Product *product, BeveragePrice::Price::PaymentType paymentType, int userGroup,
    int priceList, int timeBand, int price, uchar executiveLine)
{
    int const productType = product->productType();
    BeveragePrice *prices = product->editablePrices();
    BeveragePrice const previous = *prices;
    // One transaction per product: its stored prices are either the old or the
    // new ones.
    bool const ownTransaction = !m_loader.sharedTransactionActive();
    // Inside a shared transaction that is already active this method neither starts nor finishes
    // one; that stays with whoever opened it.
    if (ownTransaction)
        m_loader.startSharedTransaction();
    bool stored = true;
    forEachCombination(userGroup, priceList, timeBand, [&](int group, int list, int band) {
        // The old entry goes before the new one is set, and its row is deleted unless the id is
        // -1. The delete call stands to the left of the && so that it is made even after an
        // earlier failure.
        int const removedId = prices->removePrice(paymentType, group, list, band, productType);
        if (removedId != -1)
            stored = m_loader.deletePrice(removedId) && stored;
        prices->setOrAddPrice(paymentType, group, list, band, price, executiveLine, productType);
    });
    stored = saveProductPrice(product) && stored;
    // The outcome is handed over and the answer replaces it, so a transaction that cannot be
    // finished also leads to the restore below.
    if (ownTransaction)
        stored = m_loader.finishSharedTransaction(stored);
    if (!stored) {
        // Nothing of the product was stored: its table goes back to what the file
        // holds.
        *prices = previous;
        LogFormatter(LogLevel::Error).log(Log::Configuration)
            << Q_FUNC_INFO << "Failed to store the global price of product" << product->dbId();
    }
}

bool Configuration::saveProductPrice(Product *product)
{
    if (!product) {
        LogFormatter(LogLevel::Error).log(Log::Product) << Q_FUNC_INFO << "pProduct is NULL !";
        return false;
    }
    LogFormatter(LogLevel::Debug).log(Log::Product) << Q_FUNC_INFO << "Saving price for product" << product->name();
    return m_loader.savePrice(m_id, product->dbId(), product->editablePrices());
}

// Unlike saveProductPrice, this also hands the loader the list given in stored, beside the current
// table of the product.
bool Configuration::saveProductPriceChanges(Product *product, QVector<BeveragePrice::Price> const &stored)
{
    if (!product) {
        LogFormatter(LogLevel::Error).log(Log::Product) << Q_FUNC_INFO << "pProduct is NULL !";
        return false;
    }
    return m_loader.savePriceChanges(m_id, product->dbId(), product->editablePrices(), stored);
}

// Compares one price per product: coin, first user group, first price list, standard time band. A
// higher price in another combination does not count, and without products the result is 0.
int Configuration::biggestPrice()
{
    int biggest = 0;
    for (Product const *product : qAsConst(m_products)) {
        if (product) {
            biggest = std::max(biggest,
                product->price(BeveragePrice::Price::Coin, PaymentSettings::USER_GROUP1, PaymentSettings::PRICE_LIST1,
                    PaymentSettings::TIME_BAND_STANDARD));
        }
    }
    return biggest;
}

void Configuration::onPaymentDecimalsChanged(int prevDecimals, int newDecimals, bool rescalePrices)
{
    QList<Beverage *> const beverageList = beverages();
    if (rescalePrices) {
        int const delta = newDecimals - prevDecimals;
        // Every price is rescaled in one transaction: a refused row puts the old prices back in memory and file.
        QList<QPair<Product *, BeveragePrice>> previousPrices;
        QList<QPair<RecipeCustomization *, float>> previousVariations;
        BeveragePrice const previousGlobal = *m_paymentSettings.storedGlobalPrice();
        bool const ownTransaction = !m_loader.sharedTransactionActive();
        if (ownTransaction)
            m_loader.startSharedTransaction();
        bool stored = true;
        // The old table has to be copied before the rescale, as the way back relies on it. The
        // signal goes out at once, before it is known whether the prices can be stored.
        auto rescaleProduct = [delta, &previousPrices](Product *product) {
            previousPrices.append({ product, *product->editablePrices() });
            rescale(*product->editablePrices(), delta);
            product->emitPriceChanged();
        };
        for (Beverage *beverage : beverageList) {
            rescaleProduct(beverage);
            // After the first refused store the && skips further writes, while the rescaling in
            // memory goes on for the rest; the restore below covers those products too.
            stored = stored && m_loader.saveBeverage(beverage, m_id);
        }
        for (Snack *snack : snacks()) {
            rescaleProduct(snack);
            stored = stored && m_loader.saveSnack(snack, m_id);
        }
        for (CoffeeToGoProduct *product : coffeeToGoProducts()) {
            rescaleProduct(product);
            stored = stored && m_loader.saveCoffeeToGo(product, m_id);
        }
        for (SpecialProduct *product : specialproducts()) {
            rescaleProduct(product);
            stored = stored && m_loader.saveSpecialProduct(product, m_id);
        }
        for (Promotion *promotion : promotions()) {
            rescaleProduct(promotion);
            stored = stored && m_loader.savePromotion(promotion, m_id);
        }
        for (AbstractUpsellingItem *item : upsellings()) {
            rescaleProduct(item);
            stored = stored && m_loader.saveUpselling(item);
        }
        // Cost variations are floating-point values, so they take a factor instead of the integer
        // rescale: a delta of -1 gives 0.1, a delta of 2 gives 100.
        float const factor = float(std::pow(10.0, delta));
        for (Recipe *recipe : qAsConst(m_recipes)) {
            for (RecipeCustomization *customization : recipe->customizations()) {
                previousVariations.append({ customization, customization->costVariation() });
                customization->applyPriceFactor(factor);
                stored = stored && m_loader.saveCustomization(customization, recipe->dbId());
            }
        }
        rescale(*m_paymentSettings.storedGlobalPrice(), delta);
        stored = stored && m_loader.saveGlobalPrice(m_id, *m_paymentSettings.storedGlobalPrice());
        if (ownTransaction)
            stored = m_loader.finishSharedTransaction(stored);
        if (!stored) {
            for (auto const &entry : qAsConst(previousPrices)) {
                *entry.first->editablePrices() = entry.second;
                // Listeners have already been told of the rescaled price, so they are told again
                // to pick up the restored one.
                entry.first->emitPriceChanged();
            }
            for (auto const &entry : qAsConst(previousVariations))
                entry.first->setCostVariation(entry.second);
            *m_paymentSettings.storedGlobalPrice() = previousGlobal;
            LogFormatter(LogLevel::Error).log(Log::Configuration)
                << Q_FUNC_INFO << "Failed to store the prices rescaled to" << newDecimals << "decimals";
        }
    }
    // The displayed prices are formatted with the new decimals.
    for (Beverage *beverage : beverageList)
        beverage->emitPriceChanged();
}

// Lets a container follow the products it contains. Unique connections allow repeated calls: a
// pair that is already connected is not connected again, so one change is not handled twice. Ids
// that lead to no product are skipped.
void Configuration::updateMultipleProductSettings()
{
    for (Product *container : qAsConst(m_products)) {
        if (!container)
            continue;
        for (int id : container->menuIds(true)) {
            Product *component = m_productAccessor.productById(id);
            if (!component)
                continue;
            // A component promotion's own playlist is not appended to itself again:
            // that grew its media on every call.
            connect(
                component, &Product::isAvailableChanged, container, &Product::onAvailableChanged, Qt::UniqueConnection);
            // Signal to signal: the container announces a discount change of its own when a
            // component does, so containers nested in one another pass it on.
            connect(component, &Product::discountsChanged, container, &Product::discountsChanged, Qt::UniqueConnection);
        }
    }
}
