#pragma once

#include "kio/products/Beverages.h"
#include "ztbridge_export.h"

class Beverage;

namespace bridge {
namespace products {

// Conversions between the core's beverage and the API's beverage settings.
namespace BeverageConverter {

// Fills the value, which starts empty.
ZTBRIDGE_EXPORT void toKio(Beverage const &beverage, kio::products::Beverages::Beverage &value);
// Applies recipe and jug settings; the lid and the extras are not applied.
ZTBRIDGE_EXPORT void toCore(kio::products::Beverages::Beverage const &value, Beverage &beverage);

} // namespace BeverageConverter
} // namespace products
} // namespace bridge
