// links: ZtBeveragesEditor1 ZtCore1 ZtCore1TestCommon ZtTools1TestCommon
#include "EditorBench.h"
#include "GuiBenchmarkMain.h"

#include "BeveragesEditor.h"
#include "ConfigurationGroupFixture.h"
#include "ConfigurationManagerFixture.h"

#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "datamodels/ListModel.h"

#include <QCoreApplication>

namespace benchbeverageseditorcatalogue {

int const Beverages = 300;
int const Recipes = 300;

// The fixture's small catalogue with 300 recipes, none customisable; configuration 7's first beverage copied until
// it has 300.
ConfigurationGroupFixture catalogueGroup()
{
    ConfigurationGroupFixture group;
    group.products = 12;
    group.recipes = Recipes;
    int const id = ConfigurationGroupFixture::FirstConfigurationId;
    QString const first = QStringLiteral("(SELECT MIN(l.id_product) FROM Configuration_link_Beverage_link_Recipe l "
                                         "JOIN Product p ON p.id_product = l.id_product WHERE p.type = 1 AND "
                                         "l.id_configuration = %1)")
                              .arg(id);
    int const held = group.products / 6;
    group.statements
        << QStringLiteral("CREATE TEMP TABLE product_copy AS SELECT * FROM Product WHERE id_product = %1").arg(first)
        << QStringLiteral("UPDATE product_copy SET id_product = NULL, uuid = NULL, selection_number = -1")
        << QStringLiteral("CREATE TEMP TABLE link_copy AS SELECT * FROM Configuration_link_Beverage_link_Recipe "
                          "WHERE id_configuration = %1 AND id_product = %2")
               .arg(id)
               .arg(first);
    // Without customisations: the quick-selection codes of 300 customisable beverages would not fit in memory.
    group.statements << QStringLiteral("DELETE FROM Customization_link_Recipe");
    for (int b = held; b < Beverages; ++b)
        group.statements << QStringLiteral("INSERT INTO Product SELECT * FROM product_copy")
                         << QStringLiteral("INSERT INTO Configuration_link_Beverage_link_Recipe (id_configuration, "
                                           "id_product, id_playlist, id_recipes_list, item_number, "
                                           "pa6_custom_product_id) SELECT id_configuration, last_insert_rowid(), "
                                           "id_playlist, id_recipes_list, item_number, pa6_custom_product_id FROM "
                                           "link_copy");
    return group;
}

using Setup = EditorBenchSetup;

Setup *setup()
{
    static Setup *kept = editorBenchSetup(QStringLiteral("Catalogue"), catalogueGroup());
    return kept;
}

// The editor with its catalogue loaded; null when the group is not as expected.
BeveragesEditor *loadedEditor(benchmark::State &state)
{
    Setup *kept = setup();
    if (!kept->ready) {
        state.SkipWithError("no configuration");
        return nullptr;
    }
    BeveragesEditor *editor = kept->editor.get();
    editor->loadProductsAndRecipes();
    if (editor->beverages()->rowCount() != Beverages || editor->recipes()->rowCount() != Recipes) {
        state.SkipWithError("catalogue not loaded whole");
        return nullptr;
    }
    return editor;
}

} // namespace benchbeverageseditorcatalogue

using namespace benchbeverageseditorcatalogue;

// The editor's load of the whole catalogue (canister products, playlists, recipes, every product kind and the
// availability), against the running configuration's own load of the same group below.
static void BM_EditorLoadProductsAndRecipes(benchmark::State &state)
{
    BeveragesEditor *editor = loadedEditor(state);
    if (!editor)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        editor->unloadProductsAndRecipes();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
        editor->loadProductsAndRecipes();
        if (editor->beverages()->rowCount() != Beverages)
            state.SkipWithError("catalogue not loaded whole");
    }
}
BENCHMARK(BM_EditorLoadProductsAndRecipes)->Unit(benchmark::kMillisecond);

// The running configuration's load of its customisations, recipes and products from the same group.
static void BM_ConfigurationLoadProductsAndRecipes(benchmark::State &state)
{
    if (!loadedEditor(state))
        return;
    Configuration *running = setup()->fixture->manager()->configuration();
    for (auto _ : state) {
        running->loadCustomizations();
        running->loadRecipes();
        running->loadProducts();
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (running->recipes().size() != Recipes)
            state.SkipWithError("recipes not loaded whole");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ConfigurationLoadProductsAndRecipes)->Unit(benchmark::kMillisecond);

// Relinking every step of the 300 recipes and working out every beverage's availability.
static void BM_UpdateBeveragesAvailable(benchmark::State &state)
{
    BeveragesEditor *editor = loadedEditor(state);
    if (!editor)
        return;
    for (auto _ : state)
        editor->updateBeveragesAvailable();
}
BENCHMARK(BM_UpdateBeveragesAvailable)->Unit(benchmark::kMillisecond);

// One read of the combined list of beverages, promotions and special products, rebuilt at every read.
static void BM_AvailableForDisplay(benchmark::State &state)
{
    BeveragesEditor *editor = loadedEditor(state);
    if (!editor)
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(editor->availableForDisplay()->rowCount());
}
BENCHMARK(BM_AvailableForDisplay)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) { return runGuiBenchmarks(argc, argv); }
