#pragma once

#include "settings/AbstractRecipeCustomizationFactory.h"

#include "recipes/Canister.h"

// The family's recipe customisations: per customisation type, whether the recipe can take it, the slider the
// customer sees with its steps from the model's customisation settings, and the dose it changes.
class RecipeCustomizationFactoryVeltaMiravel : public AbstractRecipeCustomizationFactory
{
    Q_OBJECT

public:
    explicit RecipeCustomizationFactoryVeltaMiravel(QObject *parent = nullptr);
    ~RecipeCustomizationFactoryVeltaMiravel() override;

    CustomizationParameters addRecipeCustomization(
        RecipeCustomization::CustomizationType type, Recipe *recipe) override;

    // A new customisation of the type with a powder dose of the canister from 80 to 150 percent.
    static void setParameters(CustomizationParameters &parameters, Canister::LogicalCanisterId canisterId,
        RecipeCustomization::CustomizationType type);
};
