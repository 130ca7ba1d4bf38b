// links: ZtBeveragesEditor1 ZtCore1 ZtCore1TestCommon ZtTools1TestCommon
#include "GuiBenchmarkMain.h"

#include "BeveragesEditor.h"
#include "ConfigurationManagerFixture.h"

#include "datamodels/ListModel.h"
#include "product/Category.h"
#include "product/Snack.h"

#include <QCoreApplication>

namespace benchbeverageseditorsnacks {

int const Snacks = 300;

struct Setup
{
    std::unique_ptr<ConfigurationManagerFixture> fixture;
    std::unique_ptr<BeveragesEditor> editor;
};

// 300 snacks with ids 1 to 300, named out of id order; ten displayed cold-product categories of fifteen snacks each
// (every third category listing ids already placed), two hidden ones and two of other kinds.
Setup *setup()
{
    static Setup *kept = [] {
        auto made = std::make_unique<Setup>();
        made->fixture = std::make_unique<ConfigurationManagerFixture>();
        made->editor = std::make_unique<BeveragesEditor>(new AbstractPhysicalLayoutHelper);
        BeveragesEditor *editor = made->editor.get();
        QList<AbstractListItem *> rows;
        for (int i = 0; i < Snacks; ++i) {
            auto *snack = new Snack(editor);
            snack->setDbId(i + 1);
            snack->setName(QStringLiteral("Snack %1").arg((i * 7919) % Snacks, 3, 10, QLatin1Char('0')));
            rows.append(snack);
        }
        editor->snacks()->appendRows(rows);
        QQmlListProperty<Category> categories = editor->beverageCategoriesProperty();
        for (int c = 0; c < 14; ++c) {
            auto *category = new Category(editor);
            category->setDbId(1000 + c);
            category->setCategoryType(c < 12 ? Category::ColdProductType : Category::BeverageType);
            category->setIsDisplayed(c < 10 || c >= 12);
            int const first = (c % 3 == 2 ? c - 1 : c) * 15 + 1;
            for (int p = 0; p < 15; ++p)
                category->addProductId(first + p);
            categories.append(&categories, category);
        }
        Setup *raw = made.release();
        benchmarkCleanups().push_back([raw] {
            raw->editor.reset();
            delete raw;
        });
        return raw;
    }();
    return kept;
}

} // namespace benchbeverageseditorsnacks

// The planogram order of 300 snacks: the displayed cold-product categories' snacks first, the rest sorted by name.
static void BM_OrderDisplayedSnacks(benchmark::State &state)
{
    BeveragesEditor *editor = benchbeverageseditorsnacks::setup()->editor.get();
    editor->orderSnacks();
    for (auto _ : state)
        editor->orderDisplayedSnacks();
    QQmlListProperty<Snack> ordered = editor->orderedAvailableSnacksProperty();
    state.counters["ordered"] = ordered.count(&ordered);
}
BENCHMARK(BM_OrderDisplayedSnacks)->Unit(benchmark::kMicrosecond);

// The same with the snacks read again from the model first.
static void BM_OrderSnacks(benchmark::State &state)
{
    BeveragesEditor *editor = benchbeverageseditorsnacks::setup()->editor.get();
    for (auto _ : state)
        editor->orderSnacks();
}
BENCHMARK(BM_OrderSnacks)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) { return runGuiBenchmarks(argc, argv); }
