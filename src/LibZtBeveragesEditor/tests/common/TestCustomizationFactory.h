#pragma once

#include "settings/AbstractRecipeCustomizationFactory.h"

#include <QList>
#include <QMap>

// A customisation factory for the editor's tests, on the model factory's interface. Every kind is made with a
// powder-dosage adjustment on the sugar canister (0 to 150 unless chosen), except No cup and No stirrer, made without
// adjustment; a test may choose another making per kind. The kinds asked for are recorded.
class TestCustomizationFactory : public AbstractRecipeCustomizationFactory
{
    Q_OBJECT

public:
    enum Making
    {
        PowderDose, // a powder-dosage adjustment on the sugar canister
        NoAdjustment, // the customisation alone, which needs none
        RequiredButNone, // the customisation alone, flagged as needing an adjustment
        AddedStep, // a step adjustment carrying a new dry-sugar step with one ingredient
        Nothing // neither: the recipe cannot take the kind
    };

    using AbstractRecipeCustomizationFactory::AbstractRecipeCustomizationFactory;

    CustomizationParameters addRecipeCustomization(
        RecipeCustomization::CustomizationType type, Recipe *recipe) override;

    QMap<RecipeCustomization::CustomizationType, Making> makings;
    QList<RecipeCustomization::CustomizationType> asked;
    // The customisation's values.
    int stepsCount = 3;
    int defaultValue = 1;
    // The powder-dosage adjustment's range.
    int powderMin = 0;
    int powderMax = 150;
};
