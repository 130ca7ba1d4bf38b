#include "bridge/products/CoffeesToGo.h"

#include "bridge/products/LoadedConfiguration.h"
#include "configuration/Configuration.h"
#include "product/CoffeeToGoProduct.h"

namespace bridge {
namespace products {

CoffeesToGo::CoffeesToGo(QObject *parent)
    : kio::products::CoffeesToGo(parent)
{
}

CoffeesToGo::~CoffeesToGo() = default;

nonstd::optional_lite::optional<CoffeesToGo::CoffeeToGo> CoffeesToGo::coffeeToGo(kio::ProductDbId id) const
{
    Configuration const *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return nonstd::nullopt;
    CoffeeToGoProduct const *const product = configuration->coffeeToGo(static_cast<int>(id.get()));
    if (!product)
        return nonstd::nullopt;
    CoffeeToGo result;
    result.isLid = product->isLid();
    return result;
}

nonstd::optional_lite::optional<kio::ProductDbId> CoffeesToGo::create(CoffeeToGo const &) { return nonstd::nullopt; }

} // namespace products
} // namespace bridge
