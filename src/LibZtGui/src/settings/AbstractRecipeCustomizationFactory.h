#pragma once

#include "ztgui_export.h"

#include <QObject>

class Recipe;

// Base of the model's recipe customisation factory; the model settings create it and the caller owns it.
class ZTGUI_EXPORT AbstractRecipeCustomizationFactory : public QObject
{
    Q_OBJECT

public:
    // What the model's factory fills for each customisation.
    struct CustomizationParameters
    {
        int type = -1;
        int minimum = 0;
        int maximum = 0;
        int defaultValue = 0;
    };

    explicit AbstractRecipeCustomizationFactory(QObject *parent = nullptr);
    ~AbstractRecipeCustomizationFactory() override;

    // Adds to the recipe the customisation of that type.
    virtual bool addRecipeCustomization(
        Recipe *recipe, int customizationType, CustomizationParameters const &parameters)
        = 0;
};
