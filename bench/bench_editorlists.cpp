// links: ZtVeltaMiravelFamilyTestCommon ZtStandardPlatform1TestCommon ZtGui1TestCommon ZtCore1TestCommon
// The "Available beverages" page of the product editor in the started root window (offscreen, software scene
// graph) on the editor pages' group with 300 valid beverages: the time from the tree's move to the page until its
// list is shown and rendered (budget 300 ms), and one keystroke in its search field through the three filters
// until the next frame (budget 16 ms), also without its frame.
#include "EditorPagesGroup.h"
#include "ProgramModelSettings.h"
#include "TechnicianPagesBench.h"

#include "ConfigurationGroupFixture.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "menu/MenuItem.h"
#include "menu/ServiceMenuTree.h"

#include <QQuickItem>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

RootWindowFixture *root = nullptr;

int const Beverages = 300;
int const Available = MenuItem::ActionDrinkSettingsBeveragesAvailableItem;
int const Displayed = MenuItem::ActionDrinkSettingsBeveragesDisplayedItem;

// The group's valid beverage "Cappuccino" copied into the catalogue and the first configuration until 300
// beverages are valid.
void addBeverages(ConfigurationGroupFixture &group)
{
    EditorPagesGroup::apply(group);
    copyValidBeverage(group, Beverages);
}

QQuickItem *openAvailable(TechnicalPagesHost &pages)
{
    QQuickItem *body = pages.open(Available);
    if (!body || !root->waitForFrame())
        return nullptr;
    return body;
}

int rows(QQuickItem *body)
{
    QQuickItem *list = RootWindowFixture::itemIn(body, QStringLiteral("beveragesList"));
    return list ? list->property("rowCount").toInt() : -1;
}

void BM_OpenAvailableBeverages(benchmark::State &state)
{
    std::unique_ptr<TechnicalPagesHost> const pages = technicianPages(state, *root, TechnicalPagesHost::NewFenzo, true);
    if (!pages)
        return;
    int shown = 0;
    for (auto _ : state) {
        QQuickItem *body = openAvailable(*pages);
        if (!body) {
            state.SkipWithError("the page did not open");
            return;
        }
        state.PauseTiming();
        shown = rows(body);
        // Another page in its place unloads it.
        pages->tree()->goToWithAction(Displayed);
        RootWindowFixture::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = shown;
}
BENCHMARK(BM_OpenAvailableBeverages)->Unit(benchmark::kMillisecond)->Iterations(10);

// One keystroke in the search field after another: a letter more, then its removal, so every keystroke filters the
// whole list again. With the frame timed (argument 1) until the window has drawn it; without (argument 0) the
// filters and the list's model signals alone.
void BM_SearchKeystroke(benchmark::State &state)
{
    bool const withFrame = state.range(0) != 0;
    std::unique_ptr<TechnicalPagesHost> const pages = technicianPages(state, *root, TechnicalPagesHost::NewFenzo, true);
    if (!pages)
        return;
    QQuickItem *body = openAvailable(*pages);
    QQuickItem *field = body ? RootWindowFixture::itemIn(body, QStringLiteral("listSearchField")) : nullptr;
    if (!field) {
        state.SkipWithError("no search field");
        return;
    }
    bool typed = false;
    int shown = 0;
    for (auto _ : state) {
        typed = !typed;
        field->setProperty("text", typed ? QStringLiteral("Bench beverage 1") : QStringLiteral("Bench beverage "));
        if (!frameThenPause(state, *root, withFrame))
            return;
        shown = rows(body);
        state.ResumeTiming();
    }
    field->setProperty("text", QString());
    state.counters["rows"] = shown;
}
BENCHMARK(BM_SearchKeystroke)->ArgName("frame")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace

int main(int argc, char **argv)
{
    return runTechnicianBenchmarks(argc, argv, root, addBeverages,
        [](RootWindowFixture &fixture) { EditorPagesGroup::switchSupportsOn(*fixture.settings()); });
}
