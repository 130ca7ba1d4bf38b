// links: ZtVeltaMiravelFamilyTestCommon ZtStandardPlatform1TestCommon ZtGui1TestCommon ZtCore1TestCommon
// The Automatic Rinsing page of the module's technician menu in the started root window (offscreen, software scene
// graph): opened from the next-maintenance page with ten timed rinsings stored, six of them mixer rinsings with their
// mixer buttons, until its body is loaded and the window has drawn it (budget: a 300 ms page open). The menu keeps one
// page loaded, so that every open builds the page again; the way back to the other page is not timed.
#include "TechnicianPagesBench.h"

#include "configuration/CleaningSettings.h"
#include "configuration/TimeCleaning.h"
#include "guimodule/GuiManager.h"
#include "guimodule/ServiceMenuModule.h"
#include "machine/Maintenance.h"
#include "menu/MenuItem.h"
#include "menu/ServiceMenuTree.h"

#include <QPointer>
#include <QQuickItem>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

RootWindowFixture *root = nullptr;

int const RinsingCount = 10;
int const MixerRinsingCount = 6;

// Ten timed rinsings stored, the first six rinsing the mixers: the working copy equals the configuration, so that the
// pages leave without a question.
bool fillRinsings()
{
    Maintenance *maintenance = root->guiManager()->serviceMenuModule()->maintenance();
    maintenance->clearTimesCleaning();
    maintenance->setIsAutomaticCleaning(true);
    while (maintenance->timeCleaningList().size() < RinsingCount)
        maintenance->addTimeCleaning();
    QList<TimeCleaning *> const rinsings = maintenance->timeCleaningList();
    for (int i = 0; i < MixerRinsingCount && i < rinsings.size(); ++i)
        rinsings.at(i)->setModule(CleaningSettings::RinsingMixer);
    return rinsings.size() == RinsingCount && maintenance->save() && maintenance->isInitialState()
        && maintenance->timeCleaningList().size() == RinsingCount;
}

void BM_OpenAutomaticRinsing(benchmark::State &state)
{
    // One page loaded at a time: every open builds the page afresh.
    auto pages = technicianPages(state, *root, TechnicalPagesHost::ModuleDefinition, true);
    if (!pages)
        return;
    if (!fillRinsings()) {
        state.SkipWithError("the rinsings were not made");
        return;
    }
    int frames = 0;
    // Bodies made afresh (each open builds the page again).
    int built = 0;
    QPointer<QQuickItem> previous;
    for (auto _ : state) {
        if (!leaveForOtherPage(state, *root, *pages, MenuItem::ActionNextMaintenance))
            return;
        QQuickItem *body = pages->open(MenuItem::ActionAutomaticRinsing);
        QQuickItem *last = body ? TechnicalPagesHost::row(body, "rinsing9") : nullptr;
        if (!last || !root->waitForFrame()) {
            state.SkipWithError("the page did not open");
            return;
        }
        ++frames;
        if (body != previous)
            ++built;
        previous = body;
    }
    state.counters["built"] = built;
    state.counters["rinsings"] = RinsingCount;
    state.counters["mixerRinsings"] = MixerRinsingCount;
    benchmark::DoNotOptimize(frames);
}
BENCHMARK(BM_OpenAutomaticRinsing)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv) { return runTechnicianBenchmarks(argc, argv, root); }
