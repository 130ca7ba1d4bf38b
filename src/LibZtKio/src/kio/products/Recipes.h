#pragma once

#include "kio/Optional.h"
#include "kio/Types.h"
#include "kio/products/Canisters.h"
#include "ztkio_export.h"

#include <QObject>
#include <QPair>
#include <QString>

#include <cstdint>
#include <map>
#include <vector>

namespace kio {
namespace products {

// The recipes of the active configuration with their steps and ingredients, each read and written by id.
class ZTKIO_EXPORT Recipes : public QObject
{
    Q_OBJECT

public:
    enum class IngredientType : std::int32_t
    {
        DrySugar = 0,
        Espresso = 1,
        InstantPowder = 2,
        Syrup = 3
    };

    enum class CupType : std::int32_t
    {
        SmallCup = 0,
        MediumCup9 = 1,
        MediumCup = 2,
        BigCup = 3
    };

    // 5 names no step kind.
    enum class StepType : std::int32_t
    {
        DrySugar = 0,
        Espresso = 1,
        EspressoFB = 2,
        EspressoTossani = 3,
        Instant = 4,
        Syrup = 6,
        TeaBrewer = 7,
        WaterOnly = 8,
        MilkSteam = 9
    };

    // 6 and 52 name no water kind.
    enum class WaterType : std::int32_t
    {
        Chocolate = 0,
        TeaBrewer = 1,
        TeaNature = 2,
        SolubleCoffee = 3,
        HotWater = 4,
        Espresso = 5,
        DecaffeinatedCoffee = 7,
        FreeWater = 8,
        Sugar = 9,
        Milk = 10,
        SolubleTea = 11,
        ColdWater1 = 12,
        ColdWater2 = 13,
        Coffee1 = 14,
        Coffee2 = 15,
        Potage = 16,
        Barley = 17,
        Consome = 18,
        Poleom = 19,
        ZodezArev = 20,
        ZodezArevCoffee = 21,
        Alternative = 22,
        PureHot = 23,
        ColdStill = 24,
        ColdSparkling = 25,
        ColdChocolate = 26,
        ColdPowder1 = 27,
        ColdPowder2 = 28,
        ColdTea = 29,
        SolubleCoffeeLyo = 30,
        Prodfin1 = 31,
        Prodfin2 = 32,
        Manzanilla = 33,
        Sahleb = 34,
        Vanillicina = 35,
        Prodfin3 = 36,
        Prodfin4 = 37,
        Prodfin5 = 38,
        SolubleEspressoCoffee = 39,
        CoffeeZodezArev = 40,
        SugarSirop = 41,
        Flavors = 42,
        VanillaCoffee = 43,
        Soup = 44,
        MacaroonCappuccino = 45,
        Cappuccino = 46,
        MilkSteam = 47,
        MilkSteamCleaning = 48,
        EspressoDropCoffeeDose = 49,
        EspressoBrewerRoundype = 50,
        EspressoBrewerCleanWithDrop = 51,
        PowderCalibrationWater = 53
    };

    struct Recipe
    {
        QString name;
        std::vector<kio::Translation> translations;
        bool hasStirrer = false;
        bool hasCup = false;
        std::int64_t dripTime = 0; // centiseconds
        std::int64_t erogationTime = 0; // centiseconds, read-only
        std::vector<kio::RecipeStepDbId> steps;
        std::vector<kio::CustomizationDbId> customizations;
        CupType cupType = CupType::SmallCup;
        nonstd::optional_lite::optional<std::uint8_t> cupTurret;
        bool isValidForLayout = false;
        nonstd::optional_lite::optional<std::int32_t> extra;
        bool isValid = false;
        nonstd::optional_lite::optional<QString> uuid;
    };

    struct Step
    {
        struct Mixer
        {
            enum class Speed : std::int32_t
            {
                Low = 0,
                Medium = 1,
                High = 2
            };

            Speed speed = Speed::Low;
            bool absoluteMixTime = false;
        };

        enum class PressureCurrent : std::int32_t
        {
            Low = 0,
            Medium = 1,
            High = 2
        };

        // Carried and copied only.
        struct Extra
        {
            std::int32_t value = 0;
            nonstd::optional_lite::optional<QString> text;
            bool flag = false;
        };

        StepType type = StepType::DrySugar;
        QString description;
        std::int32_t waterSpeed = 0;
        std::int32_t waterVolume = 0;
        std::int32_t waterMaxVolume = 0;
        QString waterUnit;
        nonstd::optional_lite::optional<Mixer> mixer;
        std::vector<kio::RecipeStepIngredientDbId> ingredients;
        nonstd::optional_lite::optional<std::int32_t> preInfusionDose;
        nonstd::optional_lite::optional<std::int64_t> preInfusionTime; // tenths of a second
        nonstd::optional_lite::optional<std::vector<Extra>> extraList;
        nonstd::optional_lite::optional<std::int64_t> initialDelay; // centiseconds
        nonstd::optional_lite::optional<WaterType> waterType;
        nonstd::optional_lite::optional<bool> squeezeEnabled;
        nonstd::optional_lite::optional<PressureCurrent> pressureCurrent;
        nonstd::optional_lite::optional<QString> uuid;
    };

    struct Ingredient
    {
        struct PowderCycle
        {
            enum class Type : std::int32_t
            {
                Decaf = 0,
                Regular = 1
            };

            Type type = Type::Decaf;
            std::int32_t steps = 0;
        };

        struct Powder
        {
            std::uint32_t speed = 0;
            std::uint32_t maxSpeed = 0;
            nonstd::optional_lite::optional<PowderCycle> cycle;
        };

        QString name;
        IngredientType type = IngredientType::DrySugar;
        kio::products::Canisters::LogicalIngredient ingredient
            = kio::products::Canisters::LogicalIngredient::NoCanister;
        std::int32_t weight = 0; // decigrams
        std::int32_t maxWeight = 0;
        std::int32_t minWeight = 0;
        nonstd::optional_lite::optional<Powder> powder;
        QString canisterName;
        nonstd::optional_lite::optional<QString> uuid;
    };

    explicit Recipes(QObject *parent)
        : QObject(parent)
    {
    }

    virtual nonstd::optional_lite::optional<Recipe> recipe(kio::RecipeDbId id) const = 0;
    virtual std::map<kio::RecipeDbId, Recipe> recipes() const = 0;
    virtual nonstd::optional_lite::optional<kio::RecipeDbId> createRecipe(Recipe const &recipe) = 0;
    virtual void updateRecipe(kio::RecipeDbId id, Recipe const &recipe) = 0;
    virtual void deleteRecipe(kio::RecipeDbId id) = 0;
    virtual void reorderRecipeSteps(kio::RecipeDbId id, Recipe const &recipe) = 0;
    virtual Recipe defaultRecipe() const = 0;
    virtual bool reload() = 0;
    virtual nonstd::optional_lite::optional<Step> step(kio::RecipeStepDbId id) const = 0;
    virtual nonstd::optional_lite::optional<kio::RecipeStepDbId> createStep(Step const &step) = 0;
    virtual void updateStep(kio::RecipeStepDbId id, Step const &step) = 0;
    virtual void deleteStep(kio::RecipeStepDbId id, kio::RecipeDbId recipe) = 0;
    virtual bool isNovaMilkStep(kio::RecipeStepDbId id) const = 0;
    virtual bool canAdjustWaterDose(kio::RecipeStepDbId id) const = 0;
    virtual QPair<std::int32_t, std::int32_t> waterVolumeInfo_ml(kio::RecipeStepDbId id) const = 0;
    virtual nonstd::optional_lite::optional<Ingredient> ingredient(kio::RecipeStepIngredientDbId id) const = 0;
    virtual nonstd::optional_lite::optional<kio::RecipeStepIngredientDbId> createIngredient(
        Ingredient const &ingredient, kio::RecipeStepDbId step)
        = 0;
    virtual void updateIngredient(
        kio::RecipeStepIngredientDbId id, kio::RecipeStepDbId step, Ingredient const &ingredient)
        = 0;
    virtual void deleteIngredient(kio::RecipeStepIngredientDbId id, kio::RecipeStepDbId step) = 0;
    virtual std::vector<Ingredient> beverageIngredients(kio::ProductDbId id) const = 0;
    virtual bool canAdjustPowderDose(kio::RecipeStepIngredientDbId id) const = 0;

signals:
    void changed();
};

} // namespace products
} // namespace kio
