/*
 * Answers the API's questions about promotions by looking the promotion up in the loaded
 * configuration and listing the products of its menu.
 */
#include "bridge/products/Promotions.h"

#include "bridge/products/LoadedConfiguration.h"
#include "configuration/Configuration.h"
#include "product/Promotion.h"

namespace bridge {
namespace products {

Promotions::Promotions(QObject *parent)
    : kio::products::Promotions(parent)
{
}

Promotions::~Promotions() = default;

nonstd::optional_lite::optional<Promotions::Promotion> Promotions::promotion(kio::ProductDbId id) const
{
    Configuration const *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return nonstd::nullopt;
    ::Promotion const *const core = configuration->promotion(static_cast<int>(id.get()));
    if (!core)
        return nonstd::nullopt;
    Promotion result;
    // A promotion that exists but has no usable entries gives a value with an empty list, not an
    // absent one.
    for (int const product : core->menuIds(true)) {
        // The API id is unsigned: without this test an entry of -1 would become 4294967295.
        if (product > 0)
            result.products.emplace_back(static_cast<std::uint32_t>(product));
    }
    return result;
}

nonstd::optional_lite::optional<kio::ProductDbId> Promotions::create(Promotion const &) { return nonstd::nullopt; }

} // namespace products
} // namespace bridge
