// links: ZtGui1 Qt5::Quick
#include "LogNode.h"
#include "menu/MenuNode.h"
#include "menu/MenuPage.h"
#include "menu/MenuTree.h"

#include <QDir>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Children per entry at each of the five levels: 4 + 12 + 36 + 108 + 432 = 592 entries, pages at the bottom.
int const s_fanOut[] = { 4, 3, 3, 3, 4 };
int const s_levels = 5;

// A technician menu as QML builds it: entries parented into their nodes, the top level under a root item.
struct GeneratedMenu
{
    GeneratedMenu()
    {
        int action = MenuItem::ActionDailyAction;
        addLevel(&root, 0, QString(), action);
        tree.setMenuRoot(&root);
    }

    void addLevel(QQuickItem *parent, int level, QString const &prefix, int &action)
    {
        for (int i = 1; i <= s_fanOut[level]; ++i) {
            bool const leaf = level == s_levels - 1;
            MenuItem *entry = leaf ? static_cast<MenuItem *>(new MenuPage) : new MenuNode;
            entry->setParent(&root);
            entry->setAction(static_cast<MenuItem::Action>(action++ % 300 + 2));
            QString const index
                = prefix.isEmpty() ? QString::number(i) : prefix + QLatin1Char('.') + QString::number(i);
            entry->setTitle(QStringLiteral("Réglage %1").arg(index));
            entry->setSubtitle(QStringLiteral("Paramètres de la machine"));
            entry->setParentItem(parent);
            if (!leaf)
                addLevel(entry, level + 1, index, action);
        }
    }

    QQuickItem root;
    MenuTree tree;
};

GeneratedMenu &menu()
{
    static GeneratedMenu generated;
    return generated;
}

void BM_Navigation(benchmark::State &state)
{
    MenuTree &tree = menu().tree;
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
    QString const texts[] = { QStringLiteral("réglage 3.2"), QStringLiteral("réglage 3.2.") };
    int i = 0;
    for (auto _ : state)
        tree.setSearchText(texts[i++ % 2]);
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
        state.PauseTiming();
        for (QString const &name : QDir(folder.path()).entryList(QDir::Files))
            QFile::remove(folder.filePath(name));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Dump)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    LogNode::instance();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
