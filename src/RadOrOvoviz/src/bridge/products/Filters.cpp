/*
 * Builds the API's filter list anew on each call: for every product filter of the loaded
 * configuration it walks the products, collects the ids of those that match and then copies the
 * filter's own properties. Without a loaded configuration the list is empty.
 */
#include "bridge/products/Filters.h"

#include "bridge/localimagestore/LocalImageStore.h"
#include "bridge/products/LoadedConfiguration.h"
#include "bridge/utils/Utils.h"
#include "configuration/Configuration.h"
#include "product/Product.h"
#include "product/ProductFilter.h"

namespace bridge {
namespace products {

Filters::Filters(QObject *parent)
    : kio::products::Filters(parent)
{
}

std::vector<Filters::Filter> Filters::filters() const
{
    Configuration const *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return {};
    std::vector<Filter> result;
    for (ProductFilter *filter : configuration->productFilterList()) {
        Filter value;
        // The property is a bit position, not a mask: property 3 gives 8, which a product with
        // role 10 (8 + 2) contains. The modulo keeps the shift below 32, beyond which it would be
        // undefined, so 35 selects the same bit as 3.
        std::uint32_t const bit = 1u << (static_cast<std::uint32_t>(filter->property()) % 32u);
        for (Product const *product : configuration->products()) {
            // A snack counts even when it is not displayed.
            bool const shown = product->isDisplayed() || product->productType() == Product::SnackType;
            if (shown && (static_cast<std::uint32_t>(product->productAttributeRole()) & bit) != 0)
                value.products.emplace_back(static_cast<std::uint32_t>(product->dbId()));
        }
        value.translations = utils::translations(filter->name(), TypedString::ProductFilterTitle);
        value.imagePath = LocalImageStore::instance().getProductFilterImage(filter->dbId());
        value.name = filter->name();
        value.property = filter->property();
        value.position = filter->filterPosition();
        value.isAvailable = filter->isAvailable();
        value.displayed = filter->displayed();
        result.push_back(std::move(value));
    }
    return result;
}

} // namespace products
} // namespace bridge
