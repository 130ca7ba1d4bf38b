// links: ZtGui1 Qt5::Quick
#include "MenuBench.h"

#include "menu/MenuTree.h"

#include <QDir>
#include <QQuickItem>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A technician menu as QML builds it: entries parented into their nodes, the top level under a root item.
struct GeneratedMenu
{
    GeneratedMenu()
    {
        benchmenu::addMenu(&root, QStringLiteral("Paramètres de la machine"));
        tree.setMenuRoot(&root);
    }

    // Declared before the tree, the root item is built first and destroyed last, so it outlives
    // the tree that was given it as menu root.
    QQuickItem root;
    MenuTree tree;
};

GeneratedMenu &menu()
{
    // Built on the first call, ahead of the caller's timed loop, and kept until exit. All
    // benchmarks here share this one tree, so its current entry and search text carry over from
    // one to the next.
    static GeneratedMenu generated;
    return generated;
}

void BM_Navigation(benchmark::State &state)
{
    MenuTree &tree = menu().tree;
    // Two distant entries take turns, so that no iteration asks for the entry the previous one
    // just went to.
    QString const targets[] = { QStringLiteral("1.2.3.1.4"), QStringLiteral("4.3.2.3.1") };
    int i = 0;
    for (auto _ : state)
        tree.goToWithHierarchy(targets[i++ % 2]);
    state.counters["entries"] = tree.menuList().count();
}
BENCHMARK(BM_Navigation)->Unit(benchmark::kMillisecond);

void BM_SearchKeystroke(benchmark::State &state)
{
    MenuTree &tree = menu().tree;
    // The texts differ by one final dot: the turns alternate between typing a character and
    // deleting it.
    QString const texts[] = { QStringLiteral("réglage 3.2"), QStringLiteral("réglage 3.2.") };
    int i = 0;
    for (auto _ : state)
        tree.setSearchText(texts[i++ % 2]);
    // The tree is shared, so a search left set would still apply in the benchmarks that follow.
    tree.setSearchText(QString());
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond);

void BM_CurrentItem(benchmark::State &state)
{
    MenuTree &tree = menu().tree;
    tree.goToWithHierarchy(QStringLiteral("4.3.3.3.4"));
    for (auto _ : state)
        benchmark::DoNotOptimize(tree.currentItem());
}
BENCHMARK(BM_CurrentItem)->Unit(benchmark::kMillisecond);

void BM_Dump(benchmark::State &state)
{
    MenuTree &tree = menu().tree;
    QTemporaryDir folder;
    for (auto _ : state) {
        if (!tree.toFile(folder.path(), QStringLiteral("txt")))
            state.SkipWithError("not written");
        // Emptying the folder is not part of the dump's cost; without it the files of earlier
        // turns could pile up.
        state.PauseTiming();
        for (QString const &name : QDir(folder.path()).entryList(QDir::Files))
            QFile::remove(folder.filePath(name));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Dump)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runGuiBenchmarks(argc, argv); }
