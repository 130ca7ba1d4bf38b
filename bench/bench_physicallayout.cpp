// links: ZtVeltaMiravelFamilyTestCommon ZtStandardPlatform1TestCommon ZtGui1TestCommon ZtCore1TestCommon
// The NewFenzo physical-layout page in the started root window (offscreen, software scene graph) on the
// machine-content group: one espresso-layout choice as its list dialog hands it to the page (through the helper's
// changeLeftLayout), until every box has taken the new layout after physicalLayoutChanged (the arrows fetched
// again on the next turn) and the window has drawn it (budget: one 16 ms frame); also without the frame. The
// choice goes back and forth between two and one brewer, so every iteration removes or adds a canister. The helper's
// changes alone, without the page, for comparison.
#include "MachineContentGroup.h"
#include "ProgramModelSettings.h"
#include "TechnicianPagesBench.h"

#include "AbstractPhysicalLayoutHelper.h"
#include "BeveragesEditor.h"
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

int const LayoutPage = MenuItem::ActionDrinkSettingsPhysicalLayoutItem;

QString const Layouts[] = { QStringLiteral("1B2C (SMALL ES)"), QStringLiteral("2B2C (SMALL ES)") };

// The helper's share: the same changes with no page loaded.
void BM_ChangeLeftLayoutAlone(benchmark::State &state)
{
    AbstractPhysicalLayoutHelper *helper = root->environment()->beveragesEditor()->physicalLayoutHelper();
    int turn = 0;
    bool changed = true;
    for (auto _ : state)
        changed = helper->changeLeftLayout(Layouts[turn++ % 2]) && changed;
    if (!changed)
        state.SkipWithError("a change was refused");
    root->environment()->beveragesEditor()->discardPhysicalLayout();
}
BENCHMARK(BM_ChangeLeftLayoutAlone)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_EspressoLayoutChoice(benchmark::State &state)
{
    bool const withFrame = state.range(0) != 0;
    auto pages = technicianPages(state, *root);
    if (!pages)
        return;
    BeveragesEditor *editor = root->environment()->beveragesEditor();
    editor->setVisible(true);
    AbstractPhysicalLayoutHelper *helper = editor->physicalLayoutHelper();
    QQuickItem *body = pages->open(LayoutPage);
    QQuickItem *secondCanister = body ? TechnicalPagesHost::row(body, "espressoRightCanister") : nullptr;
    if (!secondCanister || !root->waitForFrame()) {
        state.SkipWithError("the page did not open");
        return;
    }
    int turn = 0;
    bool drawn = true;
    for (auto _ : state) {
        QString const &layout = Layouts[turn++ % 2];
        RootWindowFixture::call(body, "espressoLayoutChosen", { 0, layout });
        // The arrows are fetched on the turn after the change.
        RootWindowFixture::processEvents();
        if (!frameThenPause(state, *root, withFrame))
            return;
        drawn = drawn && helper->currentEspressoLayoutString() == layout
            && secondCanister->isVisible() == (layout == Layouts[1]);
        state.ResumeTiming();
    }
    if (!drawn)
        state.SkipWithError("a choice did not reach the page");
    RootWindowFixture::call(body, "discardLayout");
    state.counters["canisters"] = double(editor->physicalMachine()->canistersByLogicalId().size());
}
BENCHMARK(BM_EspressoLayoutChoice)->ArgName("frame")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace

int main(int argc, char **argv)
{
    return runTechnicianBenchmarks(
        argc, argv, root, [](ConfigurationGroupFixture &group) { MachineContentGroup::apply(group); });
}
