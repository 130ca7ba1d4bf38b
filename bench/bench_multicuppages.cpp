// links: ZtVeltaMiravelFamilyTestCommon ZtStandardPlatform1TestCommon ZtGui1TestCommon ZtCore1TestCommon
// The multicup "Cup For Column" page in the started root window (offscreen, software scene graph) on the multicup
// group: five columns with their cups and the priorities of the columns recipes use. The time from the tree's move
// to the page until its rows and priority boxes are shown and rendered (budget 300 ms).
#include "MulticupGroup.h"
#include "ProgramModelSettings.h"
#include "TechnicianPagesBench.h"

#include "ConfigurationGroupFixture.h"
#include "HardwareSettings.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"
#include "menu/MenuItem.h"
#include "menu/ServiceMenuTree.h"

#include <QQuickItem>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

RootWindowFixture *root = nullptr;

int const CupForColumn = MenuItem::ActionMulticupCupForColumnView;
int const Elsewhere = MenuItem::ActionMulticupSettingsView;

// The model settings the pages read, open to the benchmark: the multicup support.
struct SettingsAccess : HardwareSettings
{
    using HardwareSettings::m_hasMultiCupSupport;
};

void BM_OpenCupForColumn(benchmark::State &state)
{
    auto pages = technicianPages(state, *root, TechnicalPagesHost::NewFenzo, true);
    if (!pages)
        return;
    int priorityBoxes = 0;
    for (auto _ : state) {
        QQuickItem *body = pages->open(CupForColumn);
        if (!body || !root->waitForFrame()) {
            state.SkipWithError("the page did not open");
            return;
        }
        state.PauseTiming();
        QQuickItem *lastColumn = TechnicalPagesHost::row(body, "columnRow4");
        QQuickItem *priorities = TechnicalPagesHost::row(body, "priorityRow0");
        if (!lastColumn || !priorities) {
            state.SkipWithError("the page lacks its rows");
            return;
        }
        priorityBoxes = 0;
        for (int i = 0; i < 5; ++i)
            priorityBoxes += RootWindowFixture::itemIn(priorities, QStringLiteral("connection%1").arg(i)) ? 1 : 0;
        // Another page in its place unloads it.
        pages->tree()->goToWithAction(Elsewhere);
        RootWindowFixture::processEvents();
        state.ResumeTiming();
    }
    state.counters["priorityBoxes"] = priorityBoxes;
}
BENCHMARK(BM_OpenCupForColumn)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    return runTechnicianBenchmarks(
        argc, argv, root, [](ConfigurationGroupFixture &group) { MulticupGroup::apply(group); },
        [](RootWindowFixture &fixture) {
            auto *hardware = static_cast<HardwareSettings *>(fixture.settings());
            hardware->*(&SettingsAccess::m_hasMultiCupSupport) = true;
            fixture.machine()->erogationManager()->setActuatorBoardConfigured(true);
        });
}
