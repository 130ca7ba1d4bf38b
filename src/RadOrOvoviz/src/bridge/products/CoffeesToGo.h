#pragma once

#include "kio/products/CoffeesToGo.h"
#include "ztbridge_export.h"

namespace bridge {
namespace products {

// The configuration's coffee-to-go products through the API: whether each is a lid.
class ZTBRIDGE_EXPORT CoffeesToGo : public kio::products::CoffeesToGo
{
    Q_OBJECT

public:
    explicit CoffeesToGo(QObject *parent);
    ~CoffeesToGo() override;

    nonstd::optional_lite::optional<CoffeeToGo> coffeeToGo(kio::ProductDbId id) const override;
    nonstd::optional_lite::optional<kio::ProductDbId> create(CoffeeToGo const &coffeeToGo) override;
};

} // namespace products
} // namespace bridge
