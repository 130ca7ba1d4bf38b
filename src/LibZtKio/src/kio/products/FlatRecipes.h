#pragma once

#include "kio/products/Recipes.h"
#include "ztkio_export.h"

#include <QObject>

#include <vector>

namespace kio {
namespace products {

// Only the value types of a self-contained recipe, whose steps and ingredients travel inside it.
class ZTKIO_EXPORT FlatRecipes : public QObject
{
    Q_OBJECT

public:
    // Every member of a step, then its ingredients as values; the ingredient ids are not used.
    struct Step : Recipes::Step
    {
        std::vector<Recipes::Ingredient> flatIngredients;
    };

    // Every member of a recipe, then its steps as values in dispensing order; the id lists are not used.
    struct Recipe : Recipes::Recipe
    {
        std::vector<Step> flatSteps;
    };

    explicit FlatRecipes(QObject *parent)
        : QObject(parent)
    {
    }
    ~FlatRecipes() override;
};

} // namespace products
} // namespace kio
