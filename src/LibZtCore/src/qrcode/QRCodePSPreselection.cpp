#include "qrcode/QRCodePSPreselection.h"

#include <array>

RecipeCustomization::CustomizationType QRCodePSPreselection::preselectionData(Type type)
{
    using C = RecipeCustomization;
    // Type t reads entry t; the last type wraps round to entry 0.
    static constexpr std::array<C::CustomizationType, 10> table { C::NoTypeCustomization, C::Sugar,
        C::CoffeeWaterQuantity, C::InstantPowderStrength, C::Milk, C::NoTypeCustomization, C::CoffeeStrength,
        C::Chocolate, C::SyrupVanilla, C::SyrupCaramel };
    return table[std::size_t(int(type) % int(table.size()))];
}
