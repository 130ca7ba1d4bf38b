// links: ZtBeveragesEditor1 ZtCore1 ZtCore1TestCommon ZtTools1TestCommon
#include "GuiBenchmarkMain.h"

#include "BeveragesEditor.h"
#include "ConfigurationGroupFixture.h"
#include "ConfigurationManagerFixture.h"

#include "configuration/ConfigurationManager.h"
#include "datamodels/ListModel.h"
#include "recipes/Recipe.h"

#include <QCoreApplication>

#include <memory>

namespace benchbeverageseditorrecipes {

// The first recipe cut down to six steps (its last one unlinked), every recipe to three customisations, with the
// milk-steam step gone and no quick selection in the way.
ConfigurationGroupFixture sixStepGroup()
{
    ConfigurationGroupFixture group;
    group.loadable = true;
    QString const recipe = QStringLiteral("(SELECT MIN(id_recipe) FROM Recipe)");
    group.statements
        << QStringLiteral("DELETE FROM QuickSelection_ProductCustomization")
        << QStringLiteral("DELETE FROM QuickSelection_ProductOffset")
        << QStringLiteral("DELETE FROM Recipe_link_Preparation WHERE id_recipe = %1 AND id_preparation = (SELECT "
                          "MAX(id_preparation) FROM Recipe_link_Preparation WHERE id_recipe = %1)")
               .arg(recipe)
        << QStringLiteral(
               "DELETE FROM Customization_link_Recipe WHERE id_customization NOT IN (SELECT id_customization FROM "
               "Customization ORDER BY id_customization LIMIT 3)");
    return group;
}

struct Setup
{
    bool enciphered = false;
    std::unique_ptr<ConfigurationManagerFixture> fixture;
    std::unique_ptr<BeveragesEditor> editor;
    Recipe *recipe = nullptr;
};

// One environment at a time: the group file of the asked kind, loaded in a visible editor.
Setup *setup(bool enciphered)
{
    static std::unique_ptr<Setup> kept;
    static bool registered = false;
    if (kept && kept->enciphered == enciphered)
        return kept->recipe ? kept.get() : nullptr;
    if (kept) {
        kept->editor.reset();
        kept.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    kept = std::make_unique<Setup>();
    kept->enciphered = enciphered;
    kept->fixture = std::make_unique<ConfigurationManagerFixture>(enciphered, CoreEnvironment::MachineModule);
    QString const file = kept->fixture->addGroup(QStringLiteral("SixSteps"), enciphered, sixStepGroup());
    kept->editor = std::make_unique<BeveragesEditor>(new AbstractPhysicalLayoutHelper);
    kept->editor->initialize();
    ConfigurationManager *manager = kept->fixture->manager();
    if (!file.isEmpty() && manager->setConfigurationGroup(kept->fixture->folder() + file)
        && manager->setConfiguration(ConfigurationGroupFixture::FirstConfigurationId)) {
        kept->editor->setVisible(true);
        for (int row = 0; row < kept->editor->recipes()->rowCount(); ++row) {
            auto *recipe = qobject_cast<Recipe *>(kept->editor->recipes()->at(row));
            if (recipe && recipe->stepCount() == 6)
                kept->recipe = recipe;
        }
    }
    if (!registered) {
        registered = true;
        benchmarkCleanups().push_back([] {
            if (kept)
                kept->editor.reset();
            kept.reset();
        });
    }
    return kept->recipe ? kept.get() : nullptr;
}

} // namespace benchbeverageseditorrecipes

// Saving a changed six-step recipe with three customisations: the recipe row, its steps, ingredients, step links,
// customisations and adjustments in one shared transaction, one commit (and, enciphered, one write-back).
static void BM_SaveRecipe(benchmark::State &state)
{
    bool const enciphered = state.range(0) != 0;
    benchbeverageseditorrecipes::Setup *setup = benchbeverageseditorrecipes::setup(enciphered);
    if (!setup) {
        state.SkipWithError("the six-step recipe could not be loaded");
        return;
    }
    BeveragesEditor *editor = setup->editor.get();
    Recipe *recipe = setup->recipe;
    for (auto _ : state) {
        recipe->setHasCup(!recipe->hasCup());
        if (!editor->saveRecipe(recipe)) {
            state.SkipWithError("the save failed");
            break;
        }
    }
    state.SetLabel(enciphered ? "enciphered" : "plain");
    state.counters["steps"] = recipe->stepCount();
    state.counters["customisations"] = recipe->customizations().size();
}
BENCHMARK(BM_SaveRecipe)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return runGuiBenchmarks(argc, argv); }
