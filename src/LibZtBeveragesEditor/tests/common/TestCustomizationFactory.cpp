/*
 * Makes a recipe customisation of the asked kind together with the adjustment that the test chose
 * for it, or the default one when it chose none. The request is noted first, then the making is
 * looked up, and the customisation is created before the adjustment that points to it.
 */
#include "TestCustomizationFactory.h"

#include "recipes/DrySugarPreparationStep.h"
#include "recipes/PowderDosageAdjustment.h"
#include "recipes/PreparationStepAdjustment.h"

AbstractRecipeCustomizationFactory::CustomizationParameters TestCustomizationFactory::addRecipeCustomization(
    RecipeCustomization::CustomizationType type, Recipe *)
{
    // Noted before the early return, so a kind set to Nothing is recorded too.
    asked.append(type);
    bool const alone = type == RecipeCustomization::NoCup || type == RecipeCustomization::NoStirrer;
    Making const making = makings.value(type, alone ? NoAdjustment : PowderDose);
    CustomizationParameters parameters;
    if (making == Nothing)
        return parameters;
    parameters.customization
        = std::make_unique<RecipeCustomization>(type, RecipeCustomization::typeToString(type), stepsCount, defaultValue,
            1, 0.f, 0, RecipeCustomization::DosageAdjustment, RecipeCustomization::IconStrength, 0, 0);
    // The adjustments take a plain pointer, while parameters keeps ownership of the customisation.
    RecipeCustomization const *customization = parameters.customization.get();
    switch (making) {
    case PowderDose:
        parameters.adjustment
            = std::make_unique<PowderDosageAdjustment>(customization, Canister::SugarCanister, powderMin, powderMax);
        break;
    // The adjustment stays null here although the flag says that one is needed.
    case RequiredButNone:
        parameters.customization->setIsAdjustmentRequired(true);
        break;
    case AddedStep: {
        auto adjustment
            = std::make_unique<PreparationStepAdjustment>(customization, nullptr, 0, PreparationStepAdjustment::Add);
        auto *step = new DrySugarPreparationStep(static_cast<Pump const *>(nullptr), adjustment.get());
        step->addIngredient();
        adjustment->setPreparationStep(step);
        parameters.adjustment = std::move(adjustment);
        break;
    }
    default:
        break;
    }
    return parameters;
}
