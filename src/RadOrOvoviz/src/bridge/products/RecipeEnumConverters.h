/*
 * Pairs the enumerators of the core's recipe model with those of the API and names one converter
 * for each pair of enumerations. The code that copies recipes, steps and ingredients calls these
 * converters in both directions, and a value missing from its table makes the throwing conversions
 * fail instead of passing on a wrong number. A new enumerator on either side therefore needs a
 * line here before it can cross. The tables come before the converter names, so each
 * specialisation is known before a converter can use it.
 */
#pragma once

#include "bridge/SecureEnumConverter.h"
#include "kio/products/Recipes.h"
#include "recipes/AbstractIngredient.h"
#include "recipes/AbstractPowderIngredient.h"
#include "recipes/AbstractPreparationStep.h"
#include "recipes/EspressoPreparationStep.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/Recipe.h"

// The recipe model's enumerations and the API's: only the pairs listed convert.

template <> struct kuvim::SecureEnumTable<Recipe::CupTypeEnum, kio::products::Recipes::CupType, void>
{
    using C = kio::products::Recipes::CupType;
    // Reading a recipe looks its cup type up here, and so does building one from a flat value. One
    // unlisted cup makes the conversion of the whole recipe throw, not just that field.
    static constexpr EnumPair<Recipe::CupTypeEnum, C> pairs[] = {
        { Recipe::SmallCup, C::SmallCup },
        { Recipe::MediumCup9, C::MediumCup9 },
        { Recipe::MediumCup, C::MediumCup },
        { Recipe::BigCup, C::BigCup },
    };
};

// The core's NoIngredient and Invalid are left out, so an ingredient of either type has no API
// value. The four listed types are the same four that Recipes::newCoreIngredientFromType can
// build, and the two places have to grow together.
template <>
struct kuvim::SecureEnumTable<AbstractIngredient::IngredientType, kio::products::Recipes::IngredientType, void>
{
    using I = kio::products::Recipes::IngredientType;
    static constexpr EnumPair<AbstractIngredient::IngredientType, I> pairs[] = {
        { AbstractIngredient::DrySugar, I::DrySugar },
        { AbstractIngredient::Espresso, I::Espresso },
        { AbstractIngredient::InstantPowder, I::InstantPowder },
        { AbstractIngredient::Syrup, I::Syrup },
    };
};

// The API nests this enumeration in its ingredient value as PowderCycle::Type, so the converter is
// declared for that inner type. The core's enumerators carry a Cycle prefix that the API's do not.
template <>
struct kuvim::SecureEnumTable<AbstractPowderIngredient::PowderCycle,
    kio::products::Recipes::Ingredient::PowderCycle::Type, void>
{
    using P = kio::products::Recipes::Ingredient::PowderCycle::Type;
    static constexpr EnumPair<AbstractPowderIngredient::PowderCycle, P> pairs[] = {
        { AbstractPowderIngredient::CycleDecaf, P::Decaf },
        { AbstractPowderIngredient::CycleRegular, P::Regular },
    };
};

// Lists more types than can be created through the API: EspressoFB, EspressoTossani and MilkSteam
// convert, but Recipes::newCoreStepFromType has no case for them. Existing steps of these three
// types can be reported, while Recipes::createStep answers a request for one with no id. Removing
// their lines would make even the reporting throw.
template <>
struct kuvim::SecureEnumTable<AbstractPreparationStep::PreparationStepType, kio::products::Recipes::StepType, void>
{
    using S = kio::products::Recipes::StepType;
    static constexpr EnumPair<AbstractPreparationStep::PreparationStepType, S> pairs[] = {
        { AbstractPreparationStep::DrySugarPreparation, S::DrySugar },
        { AbstractPreparationStep::EspressoPreparation, S::Espresso },
        { AbstractPreparationStep::EspressoFBPreparation, S::EspressoFB },
        { AbstractPreparationStep::EspressoTossaniPreparation, S::EspressoTossani },
        { AbstractPreparationStep::InstantPreparation, S::Instant },
        { AbstractPreparationStep::SyrupPreparation, S::Syrup },
        { AbstractPreparationStep::TeaBrewerPreparation, S::TeaBrewer },
        { AbstractPreparationStep::WaterOnlyPreparation, S::WaterOnly },
        { AbstractPreparationStep::MilkSteamPreparation, S::MilkSteam },
    };
};

// Belongs to instant steps, the only step class whose mixer speed Recipes remembers and restores
// around an update. The table holds running speeds only: a step without a mixer has no entry to
// map to, so its absence must be expressed outside this enumeration.
template <>
struct kuvim::SecureEnumTable<InstantPreparationStep::MixerSpeed, kio::products::Recipes::Step::Mixer::Speed, void>
{
    using M = kio::products::Recipes::Step::Mixer::Speed;
    static constexpr EnumPair<InstantPreparationStep::MixerSpeed, M> pairs[] = {
        { InstantPreparationStep::MixerSpeedLow, M::Low },
        { InstantPreparationStep::MixerSpeedMedium, M::Medium },
        { InstantPreparationStep::MixerSpeedHigh, M::High },
    };
};

// Belongs to espresso steps. The levels are matched by enumerator and not by number, so the core's
// values may be renumbered without changing what the API sees.
template <>
struct kuvim::SecureEnumTable<EspressoPreparationStep::CurrentValue, kio::products::Recipes::Step::PressureCurrent,
    void>
{
    using P = kio::products::Recipes::Step::PressureCurrent;
    static constexpr EnumPair<EspressoPreparationStep::CurrentValue, P> pairs[] = {
        { EspressoPreparationStep::LowCurrent, P::Low },
        { EspressoPreparationStep::MediumCurrent, P::Medium },
        { EspressoPreparationStep::HighCurrent, P::High },
    };
};

// The API's numbers run on where the core's have gaps; the calibration water lies far out on the core side.
template <> struct kuvim::SecureEnumTable<AbstractPreparationStep::WaterType, kio::products::Recipes::WaterType, void>
{
    using W = kio::products::Recipes::WaterType;
    // Because the numbers differ between the two sides, a cast in place of this table would turn
    // one water type into another. Nearly every pair has the same name with the core's Type suffix
    // dropped; EspressoBrewerRoundype is spelled alike on both sides and has to be written that
    // way. When adding a type, check both halves of its line: a wrong pairing between two existing
    // enumerators still compiles.
    static constexpr EnumPair<AbstractPreparationStep::WaterType, W> pairs[] = {
        { AbstractPreparationStep::ChocolateType, W::Chocolate },
        { AbstractPreparationStep::TeaBrewerType, W::TeaBrewer },
        { AbstractPreparationStep::TeaNatureType, W::TeaNature },
        { AbstractPreparationStep::SolubleCoffeeType, W::SolubleCoffee },
        { AbstractPreparationStep::HotWaterType, W::HotWater },
        { AbstractPreparationStep::EspressoType, W::Espresso },
        { AbstractPreparationStep::DecaffeinatedCoffeeType, W::DecaffeinatedCoffee },
        { AbstractPreparationStep::FreeWaterType, W::FreeWater },
        { AbstractPreparationStep::SugarType, W::Sugar },
        { AbstractPreparationStep::MilkType, W::Milk },
        { AbstractPreparationStep::SolubleTeaType, W::SolubleTea },
        { AbstractPreparationStep::ColdWater1Type, W::ColdWater1 },
        { AbstractPreparationStep::ColdWater2Type, W::ColdWater2 },
        { AbstractPreparationStep::Coffee1Type, W::Coffee1 },
        { AbstractPreparationStep::Coffee2Type, W::Coffee2 },
        { AbstractPreparationStep::PotageType, W::Potage },
        { AbstractPreparationStep::BarleyType, W::Barley },
        { AbstractPreparationStep::ConsomeType, W::Consome },
        { AbstractPreparationStep::PoleomType, W::Poleom },
        { AbstractPreparationStep::ZodezArevType, W::ZodezArev },
        { AbstractPreparationStep::ZodezArevCoffeeType, W::ZodezArevCoffee },
        { AbstractPreparationStep::AlternativeType, W::Alternative },
        { AbstractPreparationStep::PureHotType, W::PureHot },
        { AbstractPreparationStep::ColdStillType, W::ColdStill },
        { AbstractPreparationStep::ColdSparklingType, W::ColdSparkling },
        { AbstractPreparationStep::ColdChocolateType, W::ColdChocolate },
        { AbstractPreparationStep::ColdPowder1Type, W::ColdPowder1 },
        { AbstractPreparationStep::ColdPowder2Type, W::ColdPowder2 },
        { AbstractPreparationStep::ColdTeaType, W::ColdTea },
        { AbstractPreparationStep::SolubleCoffeeLyoType, W::SolubleCoffeeLyo },
        { AbstractPreparationStep::Prodfin1Type, W::Prodfin1 },
        { AbstractPreparationStep::Prodfin2Type, W::Prodfin2 },
        { AbstractPreparationStep::ManzanillaType, W::Manzanilla },
        { AbstractPreparationStep::SahlebType, W::Sahleb },
        { AbstractPreparationStep::VanillicinaType, W::Vanillicina },
        { AbstractPreparationStep::Prodfin3Type, W::Prodfin3 },
        { AbstractPreparationStep::Prodfin4Type, W::Prodfin4 },
        { AbstractPreparationStep::Prodfin5Type, W::Prodfin5 },
        { AbstractPreparationStep::SolubleEspressoCoffeeType, W::SolubleEspressoCoffee },
        { AbstractPreparationStep::CoffeeZodezArevType, W::CoffeeZodezArev },
        { AbstractPreparationStep::SugarSiropType, W::SugarSirop },
        { AbstractPreparationStep::FlavorsType, W::Flavors },
        { AbstractPreparationStep::VanillaCoffeeType, W::VanillaCoffee },
        { AbstractPreparationStep::SoupType, W::Soup },
        { AbstractPreparationStep::MacaroonCappuccinoType, W::MacaroonCappuccino },
        { AbstractPreparationStep::CappuccinoType, W::Cappuccino },
        { AbstractPreparationStep::MilkSteamType, W::MilkSteam },
        { AbstractPreparationStep::MilkSteamCleaningType, W::MilkSteamCleaning },
        { AbstractPreparationStep::EspressoDropCoffeeDoseType, W::EspressoDropCoffeeDose },
        { AbstractPreparationStep::EspressoBrewerRoundype, W::EspressoBrewerRoundype },
        { AbstractPreparationStep::EspressoBrewerCleanWithDropType, W::EspressoBrewerCleanWithDrop },
        { AbstractPreparationStep::PowderCalibrationWaterType, W::PowderCalibrationWater },
    };
};

namespace bridge {
namespace products {

using CupTypeConverter = kuvim::SecureEnumConverter<Recipe::CupTypeEnum, kio::products::Recipes::CupType>;
using IngredientTypeConverter
    = kuvim::SecureEnumConverter<AbstractIngredient::IngredientType, kio::products::Recipes::IngredientType>;
using PowderCycleConverter = kuvim::SecureEnumConverter<AbstractPowderIngredient::PowderCycle,
    kio::products::Recipes::Ingredient::PowderCycle::Type>;
using StepTypeConverter
    = kuvim::SecureEnumConverter<AbstractPreparationStep::PreparationStepType, kio::products::Recipes::StepType>;
using MixerSpeedConverter
    = kuvim::SecureEnumConverter<InstantPreparationStep::MixerSpeed, kio::products::Recipes::Step::Mixer::Speed>;
using PressureCurrentConverter
    = kuvim::SecureEnumConverter<EspressoPreparationStep::CurrentValue, kio::products::Recipes::Step::PressureCurrent>;
using WaterTypeConverter
    = kuvim::SecureEnumConverter<AbstractPreparationStep::WaterType, kio::products::Recipes::WaterType>;

} // namespace products
} // namespace bridge
