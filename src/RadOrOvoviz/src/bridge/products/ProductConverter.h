#pragma once

#include "bridge/SecureEnumConverter.h"
#include "kio/products/Products.h"
#include "product/Product.h"
#include "translation/TypedString.h"
#include "ztbridge_export.h"

#include <optional>
#include <set>

template <> struct kuvim::SecureEnumTable<Product::ProductAttribute, kio::products::Products::Attribute, void>
{
    using A = kio::products::Products::Attribute;
    static constexpr EnumPair<Product::ProductAttribute, A> pairs[] = {
        { Product::Vegetarian, A::Vegetarian },
        { Product::SaltySnacks, A::SaltySnack },
        { Product::LowSalt, A::LowSalt },
        { Product::Energetic, A::Energetic },
        { Product::SweetSnacks, A::SweetSnack },
        { Product::Biologic, A::Organic },
        { Product::Dietetic, A::Dietetic },
        { Product::GlutenFree, A::GlutenFree },
    };
};

template <> struct kuvim::SecureEnumTable<Product::ProductType, kio::products::Products::ProductType, void>
{
    using T = kio::products::Products::ProductType;
    static constexpr EnumPair<Product::ProductType, T> pairs[] = {
        { Product::BeverageType, T::BeverageType },
        { Product::SnackType, T::SnackType },
        { Product::SpecialType, T::SpecialType },
        { Product::PromotionType, T::PromotionType },
        { Product::CoffeeToGoType, T::CoffeeToGoType },
        { Product::UpsellingType, T::UpsellingType },
    };
};

namespace bridge {
namespace products {

using AttributeConverter = kuvim::TaggedEnumConverter<bridge::CoreEnum, Product::ProductAttribute, bridge::KioEnum,
    kio::products::Products::Attribute>;
using ProductTypeConverter = kuvim::SecureEnumConverter<Product::ProductType, kio::products::Products::ProductType>;

// Conversions between the core's products and the API's common fields.
namespace ProductConverter {

ZTBRIDGE_EXPORT kio::products::Products::BasicProduct coreProductToKioBasicProduct(Product const &product);
// The core's attribute flags; an attribute outside the table throws std::invalid_argument.
ZTBRIDGE_EXPORT int kioAttributesToCoreAttributes(std::set<kio::products::Products::Attribute> const &attributes);
// The attributes whose flag is set; other bits are ignored.
ZTBRIDGE_EXPORT std::set<kio::products::Products::Attribute> coreAttributesToKioAttributes(
    Product::ProductAttribute flags);
// The kind of translated string that names products of that kind.
ZTBRIDGE_EXPORT std::optional<TypedString::StringType> stringTypeForProductType(Product::ProductType type);

} // namespace ProductConverter
} // namespace products
} // namespace bridge
