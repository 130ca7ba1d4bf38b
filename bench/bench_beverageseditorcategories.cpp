// links: ZtBeveragesEditor1 ZtCore1 ZtCore1TestCommon ZtTools1TestCommon
#include "EditorBench.h"
#include "GuiBenchmarkMain.h"

#include "BeveragesEditor.h"
#include "ConfigurationGroupFixture.h"
#include "ConfigurationManagerFixture.h"

#include "configuration/ConfigurationManager.h"

#include <QCoreApplication>

namespace benchbeverageseditorcategories {

// Times three operations of a BeveragesEditor whose display holds fifty categories: the first
// comparison with the stored display, the later comparisons, and the save. The benchmarks share
// the one editor that setup() builds on its first call from the SQL in fiftyCategoriesGroup(), so
// they run on whatever state the one before left. Each checks the ready flag first and skips with
// an error when the catalogue did not load as expected.
int const Categories = 50;
int const ProductsPerCategory = 50;

// Configuration 7 showing fifty categories of fifty products each on a 5 x 10 grid.
ConfigurationGroupFixture fiftyCategoriesGroup()
{
    ConfigurationGroupFixture group;
    group.products = ProductsPerCategory;
    group.categories = 1;
    // The statements depend on their order: references are cleared, the table is emptied, rows 1
    // to 50 are inserted, and only then does the last one build the JSON from those rows. The
    // recursion starts at 1 and adds one while i < 50, so it ends with 50. Every category gets the
    // same fifty products, those with the lowest ids. The outer 10 columns by 5 rows give 50
    // cells, one for each category.
    group.statements
        << QStringLiteral("UPDATE Product_Category SET banner_redirect_id = NULL")
        << QStringLiteral("DELETE FROM Product_Category")
        << QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                          "INSERT INTO Product_Category (product_category_id, title, description, icon) "
                          "SELECT i, 'Category ' || i, 'Description ' || i, 'qrc:/icon.png' FROM n")
               .arg(Categories)
        << QStringLiteral(
               "UPDATE Configuration SET categories_displayed = json_object('categories', (SELECT "
               "json_group_array(json_object('beverages', (SELECT json_group_array(json_object('id', p.id_product)) "
               "FROM (SELECT id_product FROM Product ORDER BY id_product LIMIT %1) p), 'columns', 5, 'displayed', "
               "json('true'), 'id', c.product_category_id, 'rows', 2, 'type', 1)) FROM (SELECT product_category_id "
               "FROM Product_Category ORDER BY product_category_id) c), 'columns', 10, 'enabled', json('true'), "
               "'rows', 5) WHERE id_configuration = %2")
               .arg(ProductsPerCategory)
               .arg(ConfigurationGroupFixture::FirstConfigurationId);
    return group;
}

using Setup = EditorBenchSetup;

Setup *setup()
{
    // The lambda runs on the first call only. A failed setup is kept as well and not tried again,
    // so every benchmark then skips.
    static Setup *kept = [] {
        Setup *made = editorBenchSetup(QStringLiteral("Categories"), fiftyCategoriesGroup());
        if (made->ready) {
            made->editor->setVisible(true);
            // Loading without an error is not enough: with 49 displayed categories, ready turns
            // false and no timing is reported for a smaller display.
            made->ready = made->editor->productsAndRecipesLoaded()
                && made->editor->displayedCategoriesList().size() == Categories;
        }
        return made;
    }();
    return kept;
}

} // namespace benchbeverageseditorcategories

// The first read after a store, discard or configuration change: the stored display is loaded and compared.
static void BM_IsDisplayNotEditedFirstRead(benchmark::State &state)
{
    benchbeverageseditorcategories::Setup *setup = benchbeverageseditorcategories::setup();
    if (!setup->ready) {
        state.SkipWithError("the fifty categories could not be loaded");
        return;
    }
    BeveragesEditor *editor = setup->editor.get();
    for (auto _ : state) {
        state.PauseTiming();
        // The discard forgets the stored copy.
        editor->discardBeverageCategoriesDisplayed();
        // No event loop runs between iterations, so objects handed to deleteLater() would pile up.
        // They are destroyed here, while the clock is stopped.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
        benchmark::DoNotOptimize(editor->isDisplayNotEdited());
    }
    state.counters["categories"] = editor->categoriesList().size();
}
BENCHMARK(BM_IsDisplayNotEditedFirstRead)->Unit(benchmark::kMillisecond);

// Every further read, against the stored copy kept by the editor.
static void BM_IsDisplayNotEditedKeptCopy(benchmark::State &state)
{
    benchbeverageseditorcategories::Setup *setup = benchbeverageseditorcategories::setup();
    if (!setup->ready) {
        state.SkipWithError("the fifty categories could not be loaded");
        return;
    }
    BeveragesEditor *editor = setup->editor.get();
    // This untimed read loads the stored copy, which keeps the slow first read out of the loop.
    // Its result is reported as 1 or 0.
    bool const notEdited = editor->isDisplayNotEdited();
    for (auto _ : state)
        benchmark::DoNotOptimize(editor->isDisplayNotEdited());
    state.counters["notEdited"] = notEdited;
}
BENCHMARK(BM_IsDisplayNotEditedKeptCopy)->Unit(benchmark::kMicrosecond);

// Storing the display of fifty categories of fifty products, with the reload of the lists that follows.
static void BM_SaveCategoriesDisplay(benchmark::State &state)
{
    benchbeverageseditorcategories::Setup *setup = benchbeverageseditorcategories::setup();
    if (!setup->ready) {
        state.SkipWithError("the fifty categories could not be loaded");
        return;
    }
    BeveragesEditor *editor = setup->editor.get();
    bool saved = true;
    for (auto _ : state) {
        // The save stands left of &&, so it still runs after an earlier failure; the other way
        // round, the remaining iterations would time nothing.
        saved = editor->saveCategoriesDisplay() && saved;
        // Not paused here: destroying the replaced objects counts towards the cost of a save.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (!saved)
        state.SkipWithError("the display was not stored");
    state.counters["categories"] = editor->displayedCategoriesList().size();
}
BENCHMARK(BM_SaveCategoriesDisplay)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return runGuiBenchmarks(argc, argv); }
