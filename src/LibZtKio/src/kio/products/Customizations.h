#pragma once

#include "kio/Optional.h"
#include "kio/Types.h"
#include "kio/products/Canisters.h"
#include "kio/products/Recipes.h"
#include "ztkio_export.h"

#include <QObject>
#include <QPair>
#include <QString>

#include <cstdint>
#include <vector>

namespace kio {
namespace products {

// The customisations of recipes with their dose adjustments, those of the customer's current selection and
// the two common ones it pre-sets.
class ZTKIO_EXPORT Customizations : public QObject
{
    Q_OBJECT

public:
    // 3, 6, 18, 28 and 29 name no customisation kind.
    enum class CustomizationType : std::int32_t
    {
        Chocolate = 0,
        CoffeeStrength = 1,
        CoffeeWaterQuantity = 2,
        InstantCoffee = 4,
        InstantPowderStrength = 5,
        Milk = 7,
        Soup = 8,
        Sugar = 9,
        Syrup1 = 10,
        Syrup2 = 11,
        SyrupCaramel = 12,
        SyrupChoice = 13,
        SyrupGeneric = 14,
        SyrupHazelnut = 15,
        SyrupVanilla = 16,
        Tea = 17,
        TypeCount = 19,
        upsellingCustomizationLid = 20,
        upsellingCustomizationPosition1 = 21,
        upsellingCustomizationPosition2 = 22,
        upsellingCustomizationPosition3 = 23,
        CupSize = 24,
        NoCup = 25,
        CupType = 26,
        NoStirrer = 27
    };

    // 5 and 6 name no icon.
    enum class Icon : std::int32_t
    {
        IconStrength = 0,
        IconSugar = 1,
        IconLevel = 2,
        IconMilk = 3,
        IconCoffeeStrength = 4
    };

    enum class AdjustmentType : std::int32_t
    {
        PreparationStep = 0,
        PowderDosage = 1,
        WaterDosage = 2,
        TotalQuantity = 3
    };

    struct Customization
    {
        CustomizationType type = CustomizationType::Chocolate;
        Icon icon = Icon::IconStrength;
        bool isEnabled = false;
        bool isAvailable = false;
        bool extraFlag = false;
        bool isAdjustmentRequired = false;
        std::int32_t orientation = 0;
        QString name;
        std::vector<kio::Translation> translations;
        std::uint8_t stepsCount = 0;
        std::uint8_t defaultStep = 0;
        std::uint8_t hundredPercentStep = 0;
        std::uint8_t currentStep = 0;
        std::vector<std::int32_t> stepsCountsAvailable;
        std::int32_t costVariation = 0;
        std::int32_t lineCostVariation = 0;
        std::int32_t cupSize = 0;
        std::vector<kio::CustomizationAdjustmentDbId> adjustments; // read-only
        nonstd::optional_lite::optional<QString> uuid;
    };

    struct Adjustment
    {
        struct Powder
        {
            kio::products::Canisters::LogicalIngredient ingredient
                = kio::products::Canisters::LogicalIngredient::NoCanister;
            std::int32_t percentMin = 0;
            std::int32_t percentMax = 0;
        };

        struct Water
        {
            kio::products::Recipes::StepType stepType = kio::products::Recipes::StepType::DrySugar;
            std::int32_t percentMin = 0;
            std::int32_t percentMax = 0;
        };

        AdjustmentType type = AdjustmentType::PreparationStep;
        nonstd::optional_lite::optional<Powder> powder;
        nonstd::optional_lite::optional<Water> water;
        nonstd::optional_lite::optional<std::uint8_t> quantityVariation; // read-only
        nonstd::optional_lite::optional<QString> uuid;
    };

    explicit Customizations(QObject *parent)
        : QObject(parent)
    {
    }

    virtual nonstd::optional_lite::optional<Customization> customization(kio::CustomizationDbId id) const = 0;
    virtual nonstd::optional_lite::optional<std::vector<Customization>> currentCustomizations() const = 0;
    virtual nonstd::optional_lite::optional<kio::CustomizationDbId> addCustomization(
        Customization const &customization, kio::RecipeDbId recipe)
        = 0;
    virtual void setCurrentCustomizationStep(Customization const &customization) = 0;
    virtual void updateCustomization(kio::CustomizationDbId id, Customization const &customization) = 0;
    virtual void deleteCustomization(kio::CustomizationDbId id) = 0;
    virtual nonstd::optional_lite::optional<Adjustment> adjustment(kio::CustomizationAdjustmentDbId id) const = 0;
    virtual nonstd::optional_lite::optional<kio::CustomizationAdjustmentDbId> addAdjustment(
        Adjustment const &adjustment, kio::CustomizationDbId customization, kio::RecipeDbId recipe)
        = 0;
    virtual void updateAdjustment(kio::CustomizationAdjustmentDbId id, Adjustment const &adjustment) = 0;
    virtual void deleteAdjustment(kio::CustomizationAdjustmentDbId id) = 0;
    // Never filled.
    virtual nonstd::optional_lite::optional<std::vector<Customization>> commonCustomizations() const = 0;
    virtual nonstd::optional_lite::optional<Customization> commonCustomization(CustomizationType type) const = 0;
    virtual void setCommonCustomizationStep(CustomizationType type, std::uint8_t step) = 0;
    virtual void applyCustomizations() const = 0;
    // Lowest and highest allowed value.
    virtual nonstd::optional_lite::optional<QPair<std::int32_t, std::int32_t>> powderMinLimits(
        kio::CustomizationAdjustmentDbId id) const = 0;
    virtual nonstd::optional_lite::optional<QPair<std::int32_t, std::int32_t>> powderMaxLimits(
        kio::CustomizationAdjustmentDbId id) const = 0;

signals:
    void commonCustomizationModified(kio::products::Customizations::CustomizationType type);
};

} // namespace products
} // namespace kio
