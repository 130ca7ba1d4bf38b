/*
 * Builds the benchmark catalogue on the first call and hands the same fixture to later callers.
 * The paths are set up on a temporary folder before the fixture is created, and the rows then go
 * in parent first, because each child row needs the id its parent's insert returned. Callers get a
 * borrowed pointer, null when the build failed.
 */
#pragma once

#include "LoaderFixture.h"
#include "LoaderRows.h"
#include "LogTestHelpers.h"

#include <QTemporaryDir>

#include <memory>

// The recipe catalogue that the core's and the editor's recipe-loading benchmarks both load.
namespace recipeloadingbench {

inline int const Recipes = 300;
inline int const StepsPerRecipe = 5;
inline int const IngredientsPerStep = 2;
// Must not exceed the two customizations inserted below, since each adjustment takes the one at
// its own index.
inline int const AdjustmentsPerRecipe = 2;

inline QTemporaryDir &root()
{
    // Construction finishes before the fixture's, so at exit the folder is removed after the
    // fixture is destroyed.
    static QTemporaryDir dir;
    return dir;
}

// A configuration group holding 300 recipes of five linked steps, two ingredients per step and two
// adjustments per recipe, written once per run.
inline LoaderFixture *catalogue()
{
    // The result of the first call is kept even when null, so a failed build is not tried again.
    static std::unique_ptr<LoaderFixture> fixture = [] {
        initTestPaths(root());
        auto created = std::make_unique<LoaderFixture>();
        LoaderRows rows(*created);
        // Old recipes are cleared before the transaction opens; the inserts up to COMMIT share it.
        if (!created->isReady() || !rows.clearRecipes() || !created->run({ QStringLiteral("BEGIN") }))
            return std::unique_ptr<LoaderFixture>();
        QList<int> customizations;
        for (int c = 0; c < 2; ++c)
            customizations << rows.insert(QStringLiteral("Customization"),
                { { QStringLiteral("label"), QStringLiteral("Customisation %1").arg(c) },
                    { QStringLiteral("value_type"), 1 }, { QStringLiteral("step_count"), 5 } });
        for (int r = 0; r < Recipes; ++r) {
            int const recipe = rows.insert(
                QStringLiteral("Recipe"), { { QStringLiteral("name"), QStringLiteral("Recipe %1").arg(r) } });
            // Zero for a recipe's first step; each later step receives the id of the one before,
            // so chains never cross recipes.
            int previous = 0;
            for (int s = 0; s < StepsPerRecipe; ++s) {
                previous = rows.step(QStringLiteral("Instant_Preparation_Step"), 3, {}, recipe, previous);
                for (int i = 0; i < IngredientsPerStep; ++i)
                    rows.ingredient(QStringLiteral("Instant_Ingredient"), previous, 2 + i, 40 + i);
            }
            for (int a = 0; a < AdjustmentsPerRecipe; ++a) {
                rows.insert(QStringLiteral("Customization_link_Recipe"),
                    { { QStringLiteral("id_recipe"), recipe },
                        { QStringLiteral("id_customization"), customizations.at(a) } });
                // The id is kept because the quantity row below refers to it.
                int const adjustment = rows.insert(QStringLiteral("Customization_Adjustment"),
                    { { QStringLiteral("id_customization"), customizations.at(a) },
                        { QStringLiteral("id_recipe"), recipe } });
                rows.insert(QStringLiteral("Total_Quantity_Adjustment"),
                    { { QStringLiteral("id_customization_adjustment"), adjustment },
                        { QStringLiteral("quantity_variation"), 1 }, { QStringLiteral("extreme"), 20 } });
            }
        }
        if (!created->run({ QStringLiteral("COMMIT") }))
            return std::unique_ptr<LoaderFixture>();
        return created;
    }();
    return fixture.get();
}

} // namespace recipeloadingbench
