#include "TestConsoleRecipes.h"

#include "RecipesHelper.h"
#include "common/Environment.h"
#include "testconsole/Connector.h"
#include "testconsole/resources/priv/ArgParser.h"
#include "testconsole/resources/priv/ResponseFormatter.h"

#include "kio/Factories.h"
#include "kio/products/Customizations.h"
#include "kio/products/Recipes.h"

namespace testconsole {
namespace resources {
namespace products {

namespace {

using kio::products::Recipes;
using resources::priv::ArgParser;
using resources::priv::ResponseFormatter;

// The recipe value of createRecipe and updateRecipe; the parser stands at the name.
Recipes::Recipe recipeFrom(ArgParser &parser)
{
    Recipes::Recipe recipe;
    recipe.name = parser.word();
    kio::Translation spanish;
    spanish.language = QLocale::Spanish;
    spanish.text = recipe.name + QStringLiteral("-es");
    kio::Translation zulu;
    zulu.language = QLocale::Zulu;
    zulu.text = recipe.name + QStringLiteral("-zu");
    recipe.translations = { spanish, zulu };
    recipe.hasStirrer = false;
    recipe.hasCup = true;
    recipe.dripTime = 51;
    recipe.steps = parser.parseIds<kio::RecipeStepDbId>();
    recipe.customizations = parser.parseIds<kio::CustomizationDbId>();
    recipe.isValidForLayout = true;
    recipe.isValid = true;
    return recipe;
}

} // namespace

TestConsoleRecipes::TestConsoleRecipes(connectivity::Environment &environment, testconsole::Connector &connector)
    : TestConsoleResource(connector)
    , m_recipes(environment.factories().productsFactory->createImp(static_cast<Recipes *>(nullptr), this))
    , m_customizations(environment.factories().productsFactory->createImp(
          static_cast<kio::products::Customizations *>(nullptr), this))
{
    TestConsoleApi &api = connector.api();

    auto const bind = [this](void (TestConsoleRecipes::*handler)(QStringList const &)) {
        return [this, handler](QStringList const &arguments) { (this->*handler)(arguments); };
    };
    api.registerCommand(
        QStringLiteral("showRecipes"), bind(&TestConsoleRecipes::showRecipes), 0, QStringLiteral("print all recipes"));
    api.registerCommand(
        QStringLiteral("showRecipe"), bind(&TestConsoleRecipes::showRecipe), 1, QStringLiteral("<id> print recipe"));
    api.registerCommand(
        QStringLiteral("showStep"), bind(&TestConsoleRecipes::showStep), 1, QStringLiteral("<id> print step"));
    api.registerCommand(QStringLiteral("reorderRecipeSteps"), bind(&TestConsoleRecipes::reorderRecipeSteps), 2,
        QStringLiteral("<recipeId> <steps>: Reorder steps in recipe\nsteps is a comma separated list, 0 for empty "
                       "list. Ex 1,3"));
    api.registerCommand(QStringLiteral("showIngredient"), bind(&TestConsoleRecipes::showIngredient), 1,
        QStringLiteral("<id> print ingredient"));
    api.registerCommand(QStringLiteral("createRecipe"), bind(&TestConsoleRecipes::createRecipe), 3,
        QStringLiteral("<name> <steps> <custos>: Create a recipe\nsteps and custos are comma separated lists, 0 for "
                       "empty list. Ex 1,3 0"));
    api.registerCommand(QStringLiteral("createStep"), bind(&TestConsoleRecipes::createStep), 5,
        QStringLiteral("<name> <stepType> <waterVol> <waterMaxVol> <speed>: Create a step"));
    api.registerCommand(QStringLiteral("createIngredient"), bind(&TestConsoleRecipes::createIngredient), 7,
        QStringLiteral("<name> <stepId> <ingredientType> <logicalIngredient> <weight> <maxWeight> <minWeight>: "
                       "Create an ingredient"));
    api.registerCommand(QStringLiteral("updateRecipe"), bind(&TestConsoleRecipes::updateRecipe), 4,
        QStringLiteral("<recipeId> <name> <steps> <custos>: Update a recipe\nsteps and custos are comma separated "
                       "lists, 0 for empty list. Ex 1,3 0"));
    api.registerCommand(QStringLiteral("updateStep"), bind(&TestConsoleRecipes::updateStep), 4,
        QStringLiteral("<stepId> <name> <waterVol> <waterMaxVol>: Update a step"));
    api.registerCommand(QStringLiteral("updateIngredient"), bind(&TestConsoleRecipes::updateIngredient), 6,
        QStringLiteral("<ingredientId> <stepId> <name> <logicalIngredient> <weight> <maxWeight>: Update an "
                       "ingredient"));
    api.registerCommand(QStringLiteral("deleteRecipe"), bind(&TestConsoleRecipes::deleteRecipe), 1,
        QStringLiteral("<recipeId>: Delete a recipe"));
    api.registerCommand(QStringLiteral("deleteStep"), bind(&TestConsoleRecipes::deleteStep), 2,
        QStringLiteral("<stepId> <recipeId>: Delete a step"));
    api.registerCommand(QStringLiteral("deleteIngredient"), bind(&TestConsoleRecipes::deleteIngredient), 2,
        QStringLiteral("<ingredientId> <stepId>: Delete an ingredient"));
}

void TestConsoleRecipes::showRecipes(QStringList const &)
{
    ResponseFormatter formatter;
    for (auto const &entry : m_recipes->recipes())
        priv::RecipesHelper::printRecipe(formatter, entry.first, entry.second, *m_recipes, *m_customizations);
    emit notifyString(formatter.text());
}

void TestConsoleRecipes::showRecipe(QStringList const &arguments)
{
    ArgParser parser(arguments);
    kio::RecipeDbId const id(parser.number());
    auto const all = m_recipes->recipes();
    auto const found = all.find(id);
    if (found == all.end()) {
        emit notifyResult(false);
        return;
    }
    ResponseFormatter formatter;
    priv::RecipesHelper::printRecipe(formatter, id, found->second, *m_recipes, *m_customizations);
    emit notifyString(formatter.text());
}

void TestConsoleRecipes::showStep(QStringList const &arguments)
{
    ArgParser parser(arguments);
    kio::RecipeStepDbId const id(parser.number());
    auto const step = m_recipes->step(id);
    if (!step) {
        emit notifyResult(false);
        return;
    }
    ResponseFormatter formatter;
    priv::RecipesHelper::printStep(formatter, id, *step, *m_recipes);
    emit notifyString(formatter.text());
}

void TestConsoleRecipes::reorderRecipeSteps(QStringList const &arguments)
{
    ArgParser parser(arguments);
    kio::RecipeDbId const id(parser.number());
    Recipes::Recipe recipe;
    recipe.steps = parser.parseIds<kio::RecipeStepDbId>();
    m_recipes->reorderRecipeSteps(id, recipe);
    emit notifyResult(true);
}

void TestConsoleRecipes::showIngredient(QStringList const &arguments)
{
    ArgParser parser(arguments);
    kio::RecipeStepIngredientDbId const id(parser.number());
    auto const ingredient = m_recipes->ingredient(id);
    if (!ingredient) {
        emit notifyResult(false);
        return;
    }
    ResponseFormatter formatter;
    priv::RecipesHelper::printIngredient(formatter, id, *ingredient);
    emit notifyString(formatter.text());
}

void TestConsoleRecipes::createRecipe(QStringList const &arguments)
{
    ArgParser parser(arguments);
    auto const id = m_recipes->createRecipe(recipeFrom(parser));
    if (id)
        emit notifyResult(true, id->get());
    else
        emit notifyResult(false);
}

void TestConsoleRecipes::createStep(QStringList const &arguments)
{
    ArgParser parser(arguments);
    Recipes::Step step;
    step.description = parser.word();
    step.type = static_cast<Recipes::StepType>(parser.number());
    step.waterVolume = static_cast<std::int32_t>(parser.number());
    step.waterMaxVolume = static_cast<std::int32_t>(parser.number());
    step.waterSpeed = static_cast<std::int32_t>(parser.number());
    step.waterUnit = QStringLiteral("ml");
    auto const id = m_recipes->createStep(step);
    if (id)
        emit notifyResult(true, id->get());
    else
        emit notifyResult(false);
}

void TestConsoleRecipes::createIngredient(QStringList const &arguments)
{
    ArgParser parser(arguments);
    Recipes::Ingredient ingredient;
    ingredient.name = parser.word();
    kio::RecipeStepDbId const step(parser.number());
    ingredient.type = static_cast<Recipes::IngredientType>(parser.number());
    ingredient.ingredient = static_cast<kio::products::Canisters::LogicalIngredient>(parser.number());
    ingredient.weight = static_cast<std::int32_t>(parser.number());
    ingredient.maxWeight = static_cast<std::int32_t>(parser.number());
    ingredient.minWeight = static_cast<std::int32_t>(parser.number());
    auto const id = m_recipes->createIngredient(ingredient, step);
    if (id)
        emit notifyResult(true, id->get());
    else
        emit notifyResult(false);
}

void TestConsoleRecipes::updateRecipe(QStringList const &arguments)
{
    ArgParser parser(arguments);
    kio::RecipeDbId const id(parser.number());
    m_recipes->updateRecipe(id, recipeFrom(parser));
    emit notifyResult(true);
}

void TestConsoleRecipes::updateStep(QStringList const &arguments)
{
    ArgParser parser(arguments);
    kio::RecipeStepDbId const id(parser.number());
    auto step = m_recipes->step(id);
    if (!step) {
        emit notifyResult(false);
        return;
    }
    step->description = parser.word();
    step->waterSpeed = 0;
    step->waterVolume = static_cast<std::int32_t>(parser.number());
    step->waterMaxVolume = static_cast<std::int32_t>(parser.number());
    step->waterUnit = QStringLiteral("ml");
    m_recipes->updateStep(id, *step);
    emit notifyResult(true, id.get());
}

void TestConsoleRecipes::updateIngredient(QStringList const &arguments)
{
    ArgParser parser(arguments);
    kio::RecipeStepIngredientDbId const id(parser.number());
    kio::RecipeStepDbId const step(parser.number());
    auto ingredient = m_recipes->ingredient(id);
    if (!ingredient) {
        emit notifyResult(false);
        return;
    }
    ingredient->name = parser.word();
    ingredient->ingredient = static_cast<kio::products::Canisters::LogicalIngredient>(parser.number());
    ingredient->weight = static_cast<std::int32_t>(parser.number());
    ingredient->maxWeight = static_cast<std::int32_t>(parser.number());
    m_recipes->updateIngredient(id, step, *ingredient);
    emit notifyResult(true, id.get());
}

void TestConsoleRecipes::deleteRecipe(QStringList const &arguments)
{
    ArgParser parser(arguments);
    m_recipes->deleteRecipe(kio::RecipeDbId(parser.number()));
    emit notifyResult(true);
}

void TestConsoleRecipes::deleteStep(QStringList const &arguments)
{
    ArgParser parser(arguments);
    kio::RecipeStepDbId const step(parser.number());
    kio::RecipeDbId const recipe(parser.number());
    m_recipes->deleteStep(step, recipe);
    emit notifyResult(true);
}

void TestConsoleRecipes::deleteIngredient(QStringList const &arguments)
{
    ArgParser parser(arguments);
    kio::RecipeStepIngredientDbId const ingredient(parser.number());
    kio::RecipeStepDbId const step(parser.number());
    m_recipes->deleteIngredient(ingredient, step);
    emit notifyResult(true);
}

} // namespace products
} // namespace resources
} // namespace testconsole
