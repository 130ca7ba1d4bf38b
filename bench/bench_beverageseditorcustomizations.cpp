// links: ZtBeveragesEditor1 ZtCore1 ZtBeveragesEditor1TestCommon ZtCore1TestCommon ZtTools1TestCommon
#include "EditorBench.h"
#include "GuiBenchmarkMain.h"

#include "BeveragesEditor.h"
#include "ConfigurationGroupFixture.h"
#include "ConfigurationManagerFixture.h"
#include "TestCustomizationFactory.h"

#include "configuration/ConfigurationManager.h"
#include "datamodels/ListModel.h"
#include "quickselection/CodesLimitReachedException.h"
#include "recipes/DrySugarPreparationStep.h"
#include "recipes/Recipe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace benchbeverageseditorcustomizations {

// Measures adding the Sugar customisation to 300 recipes, the recipe saves alone, and the removal
// of that customisation. All three work on one editor kept by setup(), and each iteration first
// brings the recipes to its own starting state with the clock stopped, so the benchmarks do not
// depend on their order. The first one also runs a TurnWatch, which shows how long the event loop
// is held up while the work goes on.
int const Recipes = 300;

using Setup = EditorBenchSetup;

// Three hundred recipes without customisations nor beverages, the quick-selection codes all free, each given a
// dry-sugar step where it has none (stored once).
Setup *setup()
{
    // Built on the first call and kept for all later ones, whether it succeeded or not. The
    // recipes changed below are saved, so the benchmarks start from stored data.
    static Setup *kept = [] {
        ConfigurationGroupFixture group;
        group.recipes = Recipes;
        // The first recipe's adjustments go with the links: one without its customisation is refused on save.
        group.statements << QStringLiteral("DELETE FROM Customization_link_Recipe")
                         << QStringLiteral("DELETE FROM Preparation_Step_Adjustment")
                         << QStringLiteral("DELETE FROM Water_Dosage_Adjustment")
                         << QStringLiteral("DELETE FROM Powder_Dosage_Adjustment")
                         << QStringLiteral("DELETE FROM Total_Quantity_Adjustment")
                         << QStringLiteral("DELETE FROM Customization_Adjustment")
                         << QStringLiteral("UPDATE Configuration_link_Beverage_link_Recipe SET id_recipes_list = ''")
                         << QStringLiteral("DELETE FROM QuickSelection_ProductCustomization")
                         << QStringLiteral("DELETE FROM QuickSelection_ProductOffset")
                         << QStringLiteral("UPDATE QuickSelection_Settings SET next_free_offset = 0");
        Setup *made = editorBenchSetup(QStringLiteral("Sugar"), group,
            [](BeveragesEditor &editor) { editor.setRecipeCustomizationFactory(new TestCustomizationFactory); });
        if (made->ready) {
            made->editor->setVisible(true);
            ListModel const *recipes = made->editor->recipes();
            for (int row = 0; row < recipes->rowCount(); ++row) {
                auto *recipe = qobject_cast<Recipe *>(recipes->at(row));
                if (recipe->containsPreparationStep(AbstractPreparationStep::DrySugarPreparation))
                    continue;
                // The cast gives the null pointer its type, so the constructor taking a Pump
                // pointer is chosen.
                auto *step = new DrySugarPreparationStep(static_cast<Pump const *>(nullptr));
                step->addIngredient();
                // A refused step still belongs to this code and is deleted; an accepted one is
                // left to the recipe.
                if (!recipe->addPreparationStep(step, nullptr, true))
                    delete step;
                // Running out of codes on one recipe does not end the loop: the recipe's id is
                // logged, the others are still handled, and ready stays false so that the
                // benchmarks skip.
                try {
                    made->ready = made->editor->saveRecipe(recipe) && made->ready;
                } catch (quickselection::CodesLimitReachedException const &) {
                    qWarning("recipe %d: quick-selection codes limit", recipe->dbId());
                    made->ready = false;
                }
            }
            // A catalogue with fewer or more than 300 recipes would make the timings incomparable,
            // so it counts as a failed setup.
            made->ready = made->ready && recipes->rowCount() == Recipes;
        }
        return made;
    }();
    return kept;
}

// The longest time between two turns of the event loop while the work runs: a zero timer fires at every turn.
class TurnWatch
{
public:
    TurnWatch()
    {
        m_timer.setInterval(0);
        // The lambda keeps a pointer to this object. The timer sending the signal is a member, so
        // the connection ends together with the object.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            qint64 const now = m_clock.nsecsElapsed();
            // With turns at 2, 5 and 30 ms after the start, the gaps are 2, 3 and 25 ms, and 25 is
            // kept.
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
            ++m_turns;
        });
    }
    // Begins a new stretch without clearing the longest gap or the number of turns. Over three
    // iterations the gap is therefore the worst of all three and the turns are their sum.
    void start()
    {
        m_clock.start();
        // The clock has just restarted from zero, so a value left from the previous stretch would
        // give a wrong first gap.
        m_last = 0;
        m_timer.start();
    }
    void stop()
    {
        // The time since the last turn counts too. Work that never returns to the event loop has
        // no turns at all, and its whole duration becomes the longest gap.
        m_longest = std::max(m_longest, m_clock.nsecsElapsed() - m_last);
        m_timer.stop();
    }
    double longestMs() const { return double(m_longest) / 1e6; }
    int turns() const { return m_turns; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    int m_turns = 0;
};

} // namespace benchbeverageseditorcustomizations

using namespace benchbeverageseditorcustomizations;

// The sugar pre-selection over 300 recipes with a dry-sugar step and no Sugar customisation yet: each made by the
// factory, given the pre-selection's values and saved, events processed every tenth save.
static void BM_ApplySugarPreselection(benchmark::State &state)
{
    Setup *kept = setup();
    if (!kept->ready) {
        state.SkipWithError("the catalogue could not be prepared");
        return;
    }
    BeveragesEditor *editor = kept->editor.get();
    TurnWatch watch;
    for (auto _ : state) {
        state.PauseTiming();
        // Customisations left by the previous iteration are removed first; otherwise only the
        // first iteration would have all of them to add.
        if (!editor->removeAllRecipeCustomizations(RecipeCustomization::Sugar)) {
            state.SkipWithError("the Sugar customisations were not removed");
            break;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
        // The watch covers the pre-selection only, so the untimed removal above cannot show up as
        // a gap.
        watch.start();
        bool const applied = editor->applySugarPreselection();
        watch.stop();
        if (!applied) {
            state.SkipWithError("the sugar pre-selection was not stored");
            break;
        }
    }
    state.counters["recipes"] = editor->recipes()->rowCount();
    state.counters["longestTurnGapMs"] = watch.longestMs();
    state.counters["turns"] = watch.turns();
}
BENCHMARK(BM_ApplySugarPreselection)->Unit(benchmark::kMillisecond)->Iterations(3);

// Anchor: the sweep's 300 saves alone. Each recipe is given its Sugar customisation first, untimed, as the sweep
// gives it; then saved, events processed every tenth save.
static void BM_SaveRecipesAlone(benchmark::State &state)
{
    Setup *kept = setup();
    if (!kept->ready) {
        state.SkipWithError("the catalogue could not be prepared");
        return;
    }
    BeveragesEditor *editor = kept->editor.get();
    TestCustomizationFactory factory;
    // Gathered once, before the loop; the recipes must therefore stay alive in the editor's model
    // through all iterations.
    QList<Recipe *> recipes;
    for (int row = 0; row < editor->recipes()->rowCount(); ++row) {
        auto *recipe = qobject_cast<Recipe *>(editor->recipes()->at(row));
        if (recipe && recipe->containsPreparationStep(AbstractPreparationStep::DrySugarPreparation))
            recipes.append(recipe);
    }
    bool stored = true;
    for (auto _ : state) {
        state.PauseTiming();
        if (!editor->removeAllRecipeCustomizations(RecipeCustomization::Sugar)) {
            state.SkipWithError("the Sugar customisations were not removed");
            break;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // canAddCustomization() is given the position of Sugar in the editor's list of types, not
        // the enum value itself.
        int const sugar = editor->customizationTypes().indexOf(RecipeCustomization::Sugar);
        for (Recipe *recipe : qAsConst(recipes)) {
            // The sweep passes over a recipe that cannot take one more customisation.
            if (!editor->canAddCustomization(recipe, sugar))
                continue;
            AbstractRecipeCustomizationFactory::CustomizationParameters parameters
                = factory.addRecipeCustomization(RecipeCustomization::Sugar, recipe);
            // Only a pointer is lent here. If the recipe refuses the customisation, parameters
            // still owns it and frees it on continue; after acceptance, release() gives up that
            // ownership so it is not deleted twice.
            if (!recipe->addCustomization(parameters.customization.get()))
                continue;
            parameters.customization.release();
            // The factory may return no adjustment, in which case the recipe gets the
            // customisation alone.
            if (parameters.adjustment)
                recipe->addCustomizationAdjustment(parameters.adjustment.release());
        }
        state.ResumeTiming();
        int saved = 0;
        for (Recipe *recipe : qAsConst(recipes)) {
            stored = editor->saveRecipe(recipe) && stored;
            // The counter is raised before the test, so events are processed after saves 10, 20
            // and so on: 30 times for 300 recipes, inside the timed part.
            if (++saved % 10 == 0)
                QCoreApplication::processEvents();
        }
    }
    if (!stored)
        state.SkipWithError("a recipe was not saved");
    state.counters["recipes"] = recipes.size();
}
BENCHMARK(BM_SaveRecipesAlone)->Unit(benchmark::kMillisecond)->Iterations(3);

// Removing the Sugar customisation of the same 300 recipes, each saved.
static void BM_RemoveAllRecipeCustomizations(benchmark::State &state)
{
    Setup *kept = setup();
    if (!kept->ready) {
        state.SkipWithError("the catalogue could not be prepared");
        return;
    }
    BeveragesEditor *editor = kept->editor.get();
    for (auto _ : state) {
        state.PauseTiming();
        // Puts the customisations in place, untimed, so that each timed removal has something to
        // remove.
        if (!editor->applySugarPreselection()) {
            state.SkipWithError("the sugar pre-selection was not stored");
            break;
        }
        state.ResumeTiming();
        if (!editor->removeAllRecipeCustomizations(RecipeCustomization::Sugar)) {
            state.SkipWithError("the Sugar customisations were not removed");
            break;
        }
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The clock must run again before the iteration ends, because the next one opens with
        // PauseTiming(), which expects a running timer.
        state.ResumeTiming();
    }
    state.counters["recipes"] = editor->recipes()->rowCount();
}
BENCHMARK(BM_RemoveAllRecipeCustomizations)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv) { return runGuiBenchmarks(argc, argv); }
