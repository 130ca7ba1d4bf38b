#include "bridge/payment/ProductsPrice.h"

#include "LogFormatter.h"
#include "bridge/SecureEnumConverter.h"
#include "bridge/payment/TimeBandsConverter.h"
#include "bridge/utils/Reports.h"
#include "bridge/utils/Utils.h"
#include "configuration/Configuration.h"
#include "configuration/PaymentSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ConfigurationLoader.h"
#include "payment/Payment.h"
#include "product/BeveragePrice.h"
#include "product/Product.h"

#include <QMetaEnum>
#include <QStringList>

#include <utility>

template <>
struct kuvim::SecureEnumTable<PaymentSettings::PaymentType, kio::payment::ProductsPrice::Prices::PaymentType, void>
{
    using Kio = kio::payment::ProductsPrice::Prices::PaymentType;
    static constexpr EnumPair<PaymentSettings::PaymentType, Kio> pairs[] = {
        { PaymentSettings::Coin, Kio::Coin },
        { PaymentSettings::CashLess1, Kio::Cashless1 },
        { PaymentSettings::CashLess2, Kio::Cashless2 },
        { PaymentSettings::Executive, Kio::Executive },
    };
};

namespace bridge {
namespace payment {

namespace {

using PaymentTypeConverter
    = kuvim::SecureEnumConverter<PaymentSettings::PaymentType, kio::payment::ProductsPrice::Prices::PaymentType, void>;
using Price = BeveragePrice::Price;

char const SetProductsPricesSignature[] = "virtual void bridge::payment::ProductsPrice::setProductsPrices(const "
                                          "std::map<kio::priv::NewType<kio::priv::tag::ProductDbId, unsigned int>, "
                                          "kio::payment::ProductsPrice::ProductPrices>&)";

// One product's prices to write, the bands already converted.
struct PriceWrite
{
    Product *product = nullptr;
    std::vector<std::pair<int, kio::payment::ProductsPrice::Prices>> bands;
};

// Why a price cannot be written, empty when it can.
QString priceRefusal(int price, int maximum, bool alignment)
{
    if (alignment)
        return QStringLiteral("prices come from the Executive payment device");
    if (price < 0 || price > maximum)
        return QStringLiteral("outside 0 to %1").arg(maximum);
    return QString();
}

} // namespace

ProductsPrice::ProductsPrice(QObject *parent)
    : kio::payment::ProductsPrice(parent)
{
}

ProductsPrice::ProductPrices ProductsPrice::kioProductPricesFromCoreProduct(Product const &product) const
{
    ProductPrices result;
    int const type = product.productType();
    BeveragePrice const &table = product.prices();
    for (kio::payment::TimeBands::TimeBand const band : TimeBandConverter::convertibleExternalValues()) {
        int const coreBand = TimeBandConverter::toInternalOrThrow(band);
        int const values[] = {
            int(table.price(Price::Coin, BeveragePrice::UserGroupAll, BeveragePrice::PriceListAll, coreBand, type)),
            int(table.price(
                Price::CashLess1, BeveragePrice::UserGroupAll, BeveragePrice::PriceListAll, coreBand, type)),
            int(table.price(
                Price::CashLess2, BeveragePrice::UserGroupAll, BeveragePrice::PriceListAll, coreBand, type)),
            product.executiveLine(Price::Executive, BeveragePrice::UserGroupAll, BeveragePrice::PriceListAll, coreBand),
        };
        Prices *entry = nullptr;
        std::int32_t Prices::*const members[]
            = { &Prices::coin, &Prices::cashless1, &Prices::cashless2, &Prices::executiveLine };
        for (int i = 0; i < 4; ++i) {
            if (values[i] < 0)
                continue;
            if (!entry)
                entry = &result[band];
            entry->*members[i] = values[i];
        }
    }
    return result;
}

std::map<kio::ProductDbId, ProductsPrice::ProductPrices> ProductsPrice::productsPrices() const
{
    std::map<kio::ProductDbId, ProductPrices> result;
    Configuration *const configuration = utils::loadedConfiguration(
        "virtual std::map<kio::priv::NewType<kio::priv::tag::ProductDbId, unsigned int>, "
        "kio::payment::ProductsPrice::ProductPrices> bridge::payment::ProductsPrice::productsPrices() const");
    if (!configuration)
        return result;
    for (Product const *product : configuration->products()) {
        if (!product)
            continue;
        kio::ProductDbId const id = utils::idFromCore<kio::ProductDbId>(product->dbId());
        if (result.find(id) == result.end())
            result.emplace(id, kioProductPricesFromCoreProduct(*product));
    }
    return result;
}

void ProductsPrice::setProductsPrices(std::map<kio::ProductDbId, ProductPrices> const &prices)
{
    Configuration *const configuration = utils::loadedConfiguration(SetProductsPricesSignature);
    if (!configuration)
        return;
    // Every band converted and every price checked before anything changes.
    int const maximum = configuration->paymentSettings()->maximumPrice();
    Payment const *const facade = gCoreEnv->payment();
    bool const alignment = facade && facade->executiveAlignmentEnabled();
    std::vector<PriceWrite> writes;
    for (auto const &product : prices) {
        Product *const core = configuration->productFromDbId(int(product.first.get()));
        if (!core)
            continue;
        PriceWrite write;
        write.product = core;
        for (auto const &band : product.second) {
            int const coreBand = TimeBandConverter::toInternalOrThrow(band.first);
            for (int const price : { band.second.coin, band.second.cashless1, band.second.cashless2 }) {
                QString const refusal = priceRefusal(price, maximum, alignment);
                if (refusal.isEmpty())
                    continue;
                LogFormatter(LogLevel::Error).log(Log::Global).noquote()
                    << SetProductsPricesSignature
                    << QStringLiteral("Refused price %1 of product %2 in time band %3: %4; nothing written")
                           .arg(price)
                           .arg(product.first.get())
                           .arg(int(band.first))
                           .arg(refusal);
                return;
            }
            write.bands.emplace_back(coreBand, band.second);
        }
        writes.push_back(std::move(write));
    }
    if (writes.empty())
        return;

    ConfigurationLoader *const loader = configuration->loader();
    bool const ownTransaction = !loader->sharedTransactionActive();
    if (ownTransaction)
        loader->startSharedTransaction();
    std::vector<BeveragePrice> previous;
    previous.reserve(writes.size());
    bool stored = true;
    QStringList changed;
    for (PriceWrite const &write : writes) {
        previous.push_back(write.product->prices());
        QStringList bands;
        for (auto const &band : write.bands) {
            Price::PaymentType const types[] = { Price::Coin, Price::CashLess1, Price::CashLess2 };
            int const values[] = { band.second.coin, band.second.cashless1, band.second.cashless2 };
            for (int i = 0; i < 3; ++i) {
                write.product->setOrAddPrice(
                    types[i], PaymentSettings::USER_GROUP1, PaymentSettings::PRICE_LIST1, band.first, values[i], 0);
            }
            bands.append(QString::number(band.first));
        }
        // The save writes the product's whole table, so once after its last band: inside the one transaction
        // the rows and the ids given are those of a save per band.
        if (!write.bands.empty())
            stored = configuration->saveProductPrice(write.product) && stored;
        changed.append(
            QStringLiteral("product %1 (time bands %2)").arg(write.product->dbId()).arg(bands.join(QLatin1Char(' '))));
        if (!stored)
            break;
    }
    if (ownTransaction)
        stored = loader->finishSharedTransaction(stored);
    if (!stored) {
        // Nothing was stored: the tables go back to what the file holds.
        for (std::size_t i = 0; i < previous.size(); ++i) {
            writes[i].product->setPrices(previous[i]);
            writes[i].product->emitPriceChanged();
        }
        LogFormatter(LogLevel::Error).log(Log::Global).noquote()
            << SetProductsPricesSignature << "Failed to store the prices; nothing written";
        return;
    }
    LogFormatter(LogLevel::Event).logEvent(LogEventModule::ConfigurationEvent).noquote()
        << QStringLiteral("Remote prices written: %1").arg(changed.join(QStringLiteral(", ")));
}

std::vector<ProductsPrice::Prices::PaymentType> ProductsPrice::protocolPaymentTypes() const
{
    std::vector<Prices::PaymentType> result;
    Configuration *const configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!configuration)
        return result;
    QStringList const names = configuration->paymentSettings()->paymentTypeModel();
    QMetaEnum const keys = QMetaEnum::fromType<PaymentSettings::PaymentType>();
    for (int i = 0; i < keys.keyCount(); ++i) {
        if (!names.contains(QLatin1String(keys.key(i))))
            continue;
        auto const converted = PaymentTypeConverter::toExternalOpt(PaymentSettings::PaymentType(keys.value(i)));
        if (!converted) {
            LogFormatter(LogLevel::Error).log(Log::Global)
                << "virtual QList<kio::payment::ProductsPrice::Prices::PaymentType> "
                   "bridge::payment::ProductsPrice::protocolPaymentTypes() const"
                << "Failed converting payment type" << keys.value(i);
            continue;
        }
        result.push_back(*converted);
    }
    return result;
}

std::vector<ProductsPrice::CurrentPrice> ProductsPrice::currentStartingPrices() const
{
    std::vector<CurrentPrice> result;
    Configuration *const configuration
        = utils::loadedConfiguration("virtual std::vector<kio::payment::ProductsPrice::CurrentPrice> "
                                     "bridge::payment::ProductsPrice::currentStartingPrices() const");
    if (!configuration)
        return result;
    for (Product const *product : configuration->usedProducts()) {
        if (!product)
            continue;
        CurrentPrice entry;
        entry.productId = utils::idFromCore<kio::ProductDbId>(product->dbId());
        entry.price = product->startingPrice();
        result.push_back(entry);
    }
    return result;
}

nonstd::optional_lite::optional<ProductsPrice::CurrentPrice> ProductsPrice::currentPrice(
    kio::ProductDbId productId) const
{
    Configuration *const configuration = utils::loadedConfiguration(
        "virtual nonstd::optional_lite::optional<kio::payment::ProductsPrice::CurrentPrice> "
        "bridge::payment::ProductsPrice::currentPrice(kio::ProductDbId) const");
    if (!configuration)
        return nonstd::nullopt;
    Product const *const product = configuration->product(int(productId.get()));
    if (!product)
        return nonstd::nullopt;
    CurrentPrice result;
    result.productId = productId;
    if (configuration->paymentSettings()->protocol() == Payment::GeneralProtocolExe)
        result.executiveLine = product->currentExecutiveLine();
    result.price = product->totalPrice();
    return result;
}

ProductsPrice::Discounts ProductsPrice::discounts(kio::ProductDbId productId) const
{
    Discounts result;
    Configuration *const configuration = utils::loadedConfiguration(
        "virtual kio::payment::ProductsPrice::Discounts bridge::payment::ProductsPrice::discounts(kio::ProductDbId) "
        "const");
    if (!configuration)
        return result;
    if (Product const *const product = configuration->product(int(productId.get())))
        result.ownCup = product->ownCupDiscount();
    return result;
}

} // namespace payment
} // namespace bridge
