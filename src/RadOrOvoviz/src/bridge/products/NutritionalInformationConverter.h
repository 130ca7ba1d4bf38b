#pragma once

#include "kio/products/NutritionalInformation.h"
#include "ztbridge_export.h"

#include <cstdint>

class AbstractIngredient;
class Canister;
class NutritionalInformation;
class Product;

namespace bridge {
namespace products {

// Core nutritional entries, ingredients, canisters and products as the API's nutritional values.
class ZTBRIDGE_EXPORT NutritionalInformationConverter
{
public:
    NutritionalInformationConverter() = delete;

    // The value times ten to the power of decimals, rounded half away from zero.
    static kio::products::NutritionalInformation::InformationBit coreInformationToKioInformation(
        ::NutritionalInformation const *information, std::uint32_t decimals);
    // The canister's values, or nothing when the ingredient has no canister.
    static kio::products::NutritionalInformation::Information coreIngredientToKioIngredientInformation(
        AbstractIngredient const &ingredient);
    static kio::products::NutritionalInformation::Information coreCanisterToKioIngredientInformation(
        Canister const &canister);
    // The stored nutritional image; a beverage's values from its custom recipe (the selection's own for the
    // selected beverage), a snack's from its entries.
    static kio::products::NutritionalInformation::Information coreProductToKioProductInformation(
        Product const &product);
};

} // namespace products
} // namespace bridge
