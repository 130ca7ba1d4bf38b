#pragma once

#include "TestConsoleResource.h"
#include "ztconnectivity_export.h"

#include <QStringList>

namespace connectivity {
class Environment;
} // namespace connectivity

namespace kio {
namespace products {
class Recipes;
class Customizations;
} // namespace products
} // namespace kio

namespace testconsole {

class Connector;

namespace resources {
namespace products {

// The console's commands on recipes, their steps and the steps' ingredients.
class ZTCONNECTIVITY_EXPORT TestConsoleRecipes : public TestConsoleResource
{
    Q_OBJECT

public:
    TestConsoleRecipes(connectivity::Environment &environment, testconsole::Connector &connector);

    void showRecipes(QStringList const &arguments);
    void showRecipe(QStringList const &arguments);
    void showStep(QStringList const &arguments);
    void reorderRecipeSteps(QStringList const &arguments);
    void showIngredient(QStringList const &arguments);
    void createRecipe(QStringList const &arguments);
    void createStep(QStringList const &arguments);
    void createIngredient(QStringList const &arguments);
    void updateRecipe(QStringList const &arguments);
    void updateStep(QStringList const &arguments);
    void updateIngredient(QStringList const &arguments);
    void deleteRecipe(QStringList const &arguments);
    void deleteStep(QStringList const &arguments);
    void deleteIngredient(QStringList const &arguments);

private:
    kio::products::Recipes *m_recipes;
    kio::products::Customizations *m_customizations;
};

} // namespace products
} // namespace resources
} // namespace testconsole
