#pragma once

#include "bridge/SecureEnumConverter.h"
#include "kio/products/Customizations.h"
#include "product/RecipeCustomization.h"
#include "recipes/AbstractCustomizationAdjustment.h"
#include "ztbridge_export.h"

// The core's four-step milk kind reads as milk; milk converts back to the ordinary kind.
template <>
struct kuvim::SecureEnumTable<RecipeCustomization::CustomizationType, kio::products::Customizations::CustomizationType,
    void>
{
    using T = kio::products::Customizations::CustomizationType;
    using C = RecipeCustomization;
    static constexpr EnumPair<C::CustomizationType, T> pairs[] = {
        { C::Chocolate, T::Chocolate },
        { C::CoffeeStrength, T::CoffeeStrength },
        { C::CoffeeWaterQuantity, T::CoffeeWaterQuantity },
        { C::InstantCoffee, T::InstantCoffee },
        { C::InstantPowderStrength, T::InstantPowderStrength },
        { C::Milk, T::Milk },
        { C::MilkFourSteps, T::Milk, PairDirection::ToExternalOnly },
        { C::Soup, T::Soup },
        { C::Sugar, T::Sugar },
        { C::Syrup1, T::Syrup1 },
        { C::Syrup2, T::Syrup2 },
        { C::SyrupCaramel, T::SyrupCaramel },
        { C::SyrupChoice, T::SyrupChoice },
        { C::SyrupGeneric, T::SyrupGeneric },
        { C::SyrupHazelnut, T::SyrupHazelnut },
        { C::SyrupVanilla, T::SyrupVanilla },
        { C::Tea, T::Tea },
        { C::TypeCount, T::TypeCount },
        { C::upsellingCustomizationLid, T::upsellingCustomizationLid },
        { C::upsellingCustomizationPosition1, T::upsellingCustomizationPosition1 },
        { C::upsellingCustomizationPosition2, T::upsellingCustomizationPosition2 },
        { C::upsellingCustomizationPosition3, T::upsellingCustomizationPosition3 },
        { C::CupSize, T::CupSize },
        { C::NoCup, T::NoCup },
        { C::CupType, T::CupType },
        { C::NoStirrer, T::NoStirrer },
    };
};

template <> struct kuvim::SecureEnumTable<RecipeCustomization::IconType, kio::products::Customizations::Icon, void>
{
    using I = kio::products::Customizations::Icon;
    static constexpr EnumPair<RecipeCustomization::IconType, I> pairs[] = {
        { RecipeCustomization::IconStrength, I::IconStrength },
        { RecipeCustomization::IconSugar, I::IconSugar },
        { RecipeCustomization::IconLevel, I::IconLevel },
        { RecipeCustomization::IconMilk, I::IconMilk },
        { RecipeCustomization::IconCoffeeStrength, I::IconCoffeeStrength },
    };
};

template <>
struct kuvim::SecureEnumTable<AbstractCustomizationAdjustment::AdjustmentType,
    kio::products::Customizations::AdjustmentType, void>
{
    using A = kio::products::Customizations::AdjustmentType;
    static constexpr EnumPair<AbstractCustomizationAdjustment::AdjustmentType, A> pairs[] = {
        { AbstractCustomizationAdjustment::PreparationStep, A::PreparationStep },
        { AbstractCustomizationAdjustment::PowderDosage, A::PowderDosage },
        { AbstractCustomizationAdjustment::WaterDosage, A::WaterDosage },
        { AbstractCustomizationAdjustment::TotalQuantity, A::TotalQuantity },
    };
};

namespace bridge {
namespace products {

using CustomizationTypeConverter = kuvim::SecureEnumConverter<RecipeCustomization::CustomizationType,
    kio::products::Customizations::CustomizationType>;
using IconConverter = kuvim::SecureEnumConverter<RecipeCustomization::IconType, kio::products::Customizations::Icon>;
using AdjustmentTypeConverter = kuvim::SecureEnumConverter<AbstractCustomizationAdjustment::AdjustmentType,
    kio::products::Customizations::AdjustmentType>;

// The core's recipe customisations and adjustments as the API's values; values without counterpart throw
// std::invalid_argument.
namespace CustomizationConverter {

ZTBRIDGE_EXPORT kio::products::Customizations::Customization coreCustomizationToKioCustomization(
    RecipeCustomization const &customization);
ZTBRIDGE_EXPORT kio::products::Customizations::Adjustment coreAdjustmentToKioAdjustment(
    AbstractCustomizationAdjustment const &adjustment);

} // namespace CustomizationConverter
} // namespace products
} // namespace bridge
