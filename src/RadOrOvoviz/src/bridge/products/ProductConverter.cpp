/*
 * Describes a core product as the API's basic product and converts attribute sets to and from the
 * core's bit flags. Optional fields are filled only where the product has a usable value, so an
 * unset field tells the API's reader that there is none. The product type decides which planogram
 * id is read and which kind of text the translations come from.
 */
#include "bridge/products/ProductConverter.h"

#include "bridge/utils/Utils.h"
#include "kio/helpers/EnumSet.h"
#include "media/VideoPlaylist.h"
#include "product/AbstractUpsellingItem.h"
#include "product/Beverage.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Snack.h"

namespace bridge {
namespace products {
namespace ProductConverter {

using kio::products::Products;

Products::BasicProduct coreProductToKioBasicProduct(Product const &product)
{
    Products::BasicProduct result;
    // The qualified call bypasses virtual dispatch, so an override of name() in a derived class is
    // not used. The translations below are looked up by this same name.
    result.name = product.ProductListItem::name();
    result.isValid = product.isValid();
    result.attributes
        = coreAttributesToKioAttributes(static_cast<Product::ProductAttribute>(product.productAttributeRole()));
    result.isAvailable = product.isAvailable();
    Product::ProductType const type = product.productType();
    result.type = ProductTypeConverter::toExternalOrThrow(type);
    // Zero is a valid item number; a negative one leaves the field unset.
    if (product.itemNumber() >= 0)
        result.itemNumber = product.itemNumber();
    if (product.uuid())
        result.uuid = *product.uuid();
    if (type == Product::CoffeeToGoType) {
        if (auto const *coffeeToGo = qobject_cast<CoffeeToGoProduct const *>(&product))
            result.planogramId = coffeeToGo->planogramId();
    } else if (type == Product::SnackType) {
        if (auto const *snack = qobject_cast<Snack const *>(&product))
            result.planogramId = snack->planogramId();
    }
    // A negative id must not reach the cast: -1 would become 4294967295.
    if (VideoPlaylist const *playlist = product.playlist(); playlist && playlist->dbId() >= 0)
        result.playlist = kio::PlaylistDbId(static_cast<std::uint32_t>(playlist->dbId()));
    if (auto const stringType = stringTypeForProductType(type))
        result.translations = utils::translations(result.name, *stringType);
    auto const *beverage = qobject_cast<Beverage const *>(&product);
    if (beverage && beverage->upsellingEnabled()) {
        // A QPointer turns null once its object is deleted. Such an item still yields an entry,
        // with id 0, so the list keeps its length and order.
        for (QPointer<AbstractUpsellingItem> const &item : beverage->upsellings(true))
            result.upsellings.emplace_back(item ? static_cast<std::uint32_t>(item->dbId()) : 0u);
    }
    return result;
}

int kioAttributesToCoreAttributes(std::set<Products::Attribute> const &attributes)
{
    // Flags are combined bit by bit: attributes with the core values 2 and 8 give 10, and an empty
    // set gives 0.
    int flags = 0;
    for (Products::Attribute const attribute : attributes)
        flags |= AttributeConverter::toInternalOrThrow(attribute);
    return flags;
}

std::set<Products::Attribute> coreAttributesToKioAttributes(Product::ProductAttribute flags)
{
    return kio::helpers::internalFlagsToExternalSetSecure<AttributeConverter>(flags);
}

std::optional<TypedString::StringType> stringTypeForProductType(Product::ProductType type)
{
    return Product::namesStringType(type);
}

} // namespace ProductConverter
} // namespace products
} // namespace bridge
