// links: ZtStandardPlatform1TestCommon Qt5::Quick Qt5::Test
// The technician menu in the started root window (the family's vertical frame, offscreen, software scene
// graph): the time to load a menu definition until every entry is numbered and to open the menu on it, and the
// time to run a search over the loaded entries, for the module's default definition and the family's two.
#include "GuiTestMain.h"
#include "RootWindowBench.h"
#include "ServiceMenuFrameFixture.h"

#include "guimodule/GuiManager.h"
#include "guimodule/ServiceMenuModule.h"
#include "menu/MenuItem.h"
#include "menu/ServiceMenuTree.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

ServiceMenuFrameFixture *menu = nullptr;

QString definition(int index)
{
    switch (index) {
    case 1:
        return QStringLiteral("qrc:/qml/Technical/ServiceMenuDefinitionNewFenzo.qml");
    case 2:
        return QStringLiteral("qrc:/qml/Technical/ServiceMenuDefinitionVeltaMiravel.qml");
    default:
        return QStringLiteral("qrc:/Zt/ServiceMenu/ServiceMenuDefinition.qml");
    }
}

char const *definitionName(int index)
{
    static char const *const names[] = { "module default", "NewFenzo", "VeltaMiravel" };
    return names[index];
}

bool waitFor(std::function<bool()> const &condition, int milliseconds = 20000)
{
    QDeadlineTimer const deadline(milliseconds);
    while (!condition() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return condition();
}

// Every entry of the tree has its hierarchy index.
bool everyEntryNumbered(ServiceMenuTree *tree)
{
    if (!tree || tree->menuList().isEmpty())
        return false;
    for (MenuItem *entry : tree->menuList()) {
        if (entry->hierarchyIndex().isEmpty())
            return false;
    }
    return true;
}

// Loads the definition into the frame (the menu hidden) and answers its entry count, -1 when it failed.
int loadDefinition(int index)
{
    QQuickItem *frame = menu->frame();
    frame->setProperty("menuSource", QString());
    // The earlier entries are gone once the loader has destroyed them.
    if (!waitFor([] { return menu->tree()->menuList().isEmpty(); }))
        return -1;
    frame->setProperty("menuSource", definition(index));
    if (!waitFor([] { return everyEntryNumbered(menu->tree()); }))
        return -1;
    return menu->tree()->menuList().count();
}

bool openMenu()
{
    menu->root().guiManager()->showServiceMenu();
    return waitFor([] {
        MenuItem *current = menu->tree()->currentItem();
        return menu->menuShown() && current && current->action() == MenuItem::ActionRoot && menu->tree()->currentUser();
    });
}

bool closeMenu()
{
    menu->root().guiManager()->serviceMenuModule()->exit(false);
    return waitFor([] { return !menu->root().guiManager()->serviceMenuModule()->visible(); });
}

void BM_OpenMenuWithDefinition(benchmark::State &state)
{
    int const index = int(state.range(0));
    state.SetLabel(definitionName(index));
    int entries = 0;
    for (auto _ : state) {
        entries = loadDefinition(index);
        if (entries < 0 || !openMenu()) {
            state.SkipWithError("the menu did not open");
            return;
        }
        state.PauseTiming();
        closeMenu();
        state.ResumeTiming();
    }
    state.counters["entries"] = entries;
}
BENCHMARK(BM_OpenMenuWithDefinition)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);

// A search typed over the opened menu: the tree's filtering and the navigation column's update and frame.
void BM_SearchOverDefinition(benchmark::State &state)
{
    int const index = int(state.range(0));
    state.SetLabel(definitionName(index));
    if (loadDefinition(index) < 0 || !openMenu()) {
        state.SkipWithError("the menu did not open");
        return;
    }
    menu->frame()->setProperty("menuNavigationMode", true);
    QStringList const terms { QStringLiteral("s"), QStringLiteral("se"), QStringLiteral("set"), QStringLiteral("sett"),
        QStringLiteral("settings"), QStringLiteral("3.2") };
    int shown = 0;
    for (auto _ : state) {
        for (QString const &term : terms) {
            menu->tree()->setSearchText(term);
            menu->root().waitForFrame();
        }
        state.PauseTiming();
        shown = 0;
        for (MenuItem *entry : menu->tree()->menuList())
            shown += entry->isVisibleInMenu() ? 1 : 0;
        menu->tree()->setSearchText(QString());
        menu->root().waitForFrame();
        state.ResumeTiming();
    }
    state.counters["entries"] = menu->tree()->menuList().count();
    state.counters["terms"] = terms.count();
    state.counters["matchesOfLast"] = shown;
    menu->frame()->setProperty("menuNavigationMode", false);
    closeMenu();
}
BENCHMARK(BM_SearchOverDefinition)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    return runStartedBenchmarks<ServiceMenuFrameFixture>(
        argc, argv, menu, [] { return std::make_unique<ServiceMenuFrameFixture>(); },
        [](ServiceMenuFrameFixture &fixture) { fixture.setAccessManagement(false); });
}
