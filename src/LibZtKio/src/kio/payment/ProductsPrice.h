#pragma once

#include "kio/Optional.h"
#include "kio/Types.h"
#include "kio/payment/TimeBands.h"
#include "ztkio_export.h"

#include <QObject>

#include <cstdint>
#include <map>
#include <vector>

namespace kio {
namespace payment {

// Product prices per time band and payment type, and the prices in force now.
class ZTKIO_EXPORT ProductsPrice : public QObject
{
    Q_OBJECT

public:
    // One price per payment type; 0 where there is none.
    struct Prices
    {
        enum class PaymentType : std::int32_t
        {
            Coin = 0,
            Cashless1 = 1,
            Cashless2 = 2,
            Executive = 3
        };

        std::int32_t coin = 0;
        std::int32_t cashless1 = 0;
        std::int32_t cashless2 = 0;
        std::int32_t executiveLine = 0;
    };

    // A band without any price is absent.
    using ProductPrices = std::map<TimeBands::TimeBand, Prices>;

    struct CurrentPrice
    {
        kio::ProductDbId productId { 0 };
        std::int32_t price = 0;
        // Only with the Executive protocol.
        nonstd::optional_lite::optional<std::int32_t> executiveLine;
    };

    struct Discounts
    {
        nonstd::optional_lite::optional<std::int32_t> ownCup;
    };

    explicit ProductsPrice(QObject *parent)
        : QObject(parent)
    {
    }

    virtual std::map<kio::ProductDbId, ProductPrices> productsPrices() const = 0;
    virtual void setProductsPrices(std::map<kio::ProductDbId, ProductPrices> const &prices) = 0;
    virtual std::vector<Prices::PaymentType> protocolPaymentTypes() const = 0;
    virtual std::vector<CurrentPrice> currentStartingPrices() const = 0;
    virtual nonstd::optional_lite::optional<CurrentPrice> currentPrice(kio::ProductDbId productId) const = 0;
    virtual Discounts discounts(kio::ProductDbId productId) const = 0;
};

} // namespace payment
} // namespace kio
