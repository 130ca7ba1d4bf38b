#pragma once

#include "product/RecipeCustomization.h"
#include "ztcore_export.h"

// The customisation kinds that a payment link reports, each under its number in the link.
class ZTCORE_EXPORT QRCodePSPreselection
{
public:
    enum Type
    {
        SugarLevel = 1,
        CoffeeWaterQuantityLevel = 2,
        InstantPowderStrengthLevel = 3,
        MilkLevel = 4,
        UntypedLevel = 5,
        CoffeeStrengthLevel = 6,
        ChocolateLevel = 7,
        SyrupVanillaLevel = 8,
        SyrupCaramelLevel = 9,
        UntypedLevelAgain = 10
    };

    static constexpr int FirstType = SugarLevel;
    static constexpr int LastType = UntypedLevelAgain;

    // The customisation type whose level the type reports.
    static RecipeCustomization::CustomizationType preselectionData(Type type);
};
