#pragma once

#include "ztgui_export.h"

#include "product/RecipeCustomization.h"
#include "recipes/AbstractCustomizationAdjustment.h"

#include <QObject>

#include <memory>

class Recipe;

// Base of the model's recipe customisation factory; the model settings create it and the caller owns it.
class ZTGUI_EXPORT AbstractRecipeCustomizationFactory : public QObject
{
    Q_OBJECT

public:
    // What a customisation of a recipe is made of, owned by whoever receives it: the adjustment that changes the
    // recipe and the customisation the customer sees. Both empty: the recipe cannot take the customisation.
    struct CustomizationParameters
    {
        std::unique_ptr<AbstractCustomizationAdjustment> adjustment;
        std::unique_ptr<RecipeCustomization> customization;
    };

    explicit AbstractRecipeCustomizationFactory(QObject *parent = nullptr);
    ~AbstractRecipeCustomizationFactory() override;

    // The customisation of that type for the recipe, which is left unchanged.
    virtual CustomizationParameters addRecipeCustomization(RecipeCustomization::CustomizationType type, Recipe *recipe)
        = 0;
};
