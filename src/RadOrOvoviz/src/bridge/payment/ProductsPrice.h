#pragma once

#include "kio/payment/ProductsPrice.h"
#include "ztbridge_export.h"

class Product;

namespace bridge {
namespace payment {

// Every product's prices per time band and payment type, written within the range the technician's price
// pages keep; the prices in force now, the own-cup discount and the payment types of the configured protocol.
class ZTBRIDGE_EXPORT ProductsPrice : public kio::payment::ProductsPrice
{
    Q_OBJECT

public:
    explicit ProductsPrice(QObject *parent);

    std::map<kio::ProductDbId, ProductPrices> productsPrices() const override;
    // All or nothing: every band and price is checked first, the stores share one transaction.
    void setProductsPrices(std::map<kio::ProductDbId, ProductPrices> const &prices) override;
    std::vector<Prices::PaymentType> protocolPaymentTypes() const override;
    std::vector<CurrentPrice> currentStartingPrices() const override;
    nonstd::optional_lite::optional<CurrentPrice> currentPrice(kio::ProductDbId productId) const override;
    Discounts discounts(kio::ProductDbId productId) const override;

private:
    ProductPrices kioProductPricesFromCoreProduct(Product const &product) const;
};

} // namespace payment
} // namespace bridge
