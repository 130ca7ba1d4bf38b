// links: ZtVeltaMiravelFamilyTestCommon ZtStandardPlatform1TestCommon ZtGui1TestCommon ZtCore1TestCommon
// The Test Machine Inputs page of the program's technician menu in the started root window (offscreen, software
// scene graph), reading all inputs: one refresh in which every input changes (the 48 bits of the board's three
// digital-input words flipped, the boiler temperatures and the vacuum pressure moved), the cells of the model's
// inputs (counter "inputs") announcing, rendering and starting their flash, until the window has drawn it (budget:
// one 16 ms frame).
#include "TechnicianPagesBench.h"

#include "machine/InputsCheck.h"
#include "machine/Machine.h"
#include "menu/MenuItem.h"

#include <QQuickItem>

#include <benchmark/benchmark.h>

namespace {

RootWindowFixture *root = nullptr;

void BM_RefreshAllInputs(benchmark::State &state)
{
    auto pages = technicianPages(state, *root);
    if (!pages)
        return;
    InputsCheck *inputs = root->machine()->inputsCheck();
    QQuickItem *body = pages->open(MenuItem::ActionTestMachineInputs);
    if (!body || !TechnicalPagesHost::row(body, "input0") || !root->waitForFrame()) {
        state.SkipWithError("the page did not open");
        return;
    }
    // The page's own reading timer stays out of the measure: each turn is one refresh of the test.
    inputs->stopReadingTimer();
    int tick = 0;
    for (auto _ : state) {
        ++tick;
        int const bits = (tick & 1) ? 0xffff : 0;
        inputs->setSingleBitsABInputs({ bits, bits, bits });
        inputs->setESBoilerMeasuredTemp(900 + (tick & 1));
        inputs->setINBoilerMeasuredTemp(850 + (tick & 1));
        inputs->setSteamBoilerMeasuredTemp(1200 + (tick & 1));
        inputs->setVacuumPressure(-5 - (tick & 1));
        inputs->refreshNotifyChangedSignals();
        if (!root->waitForFrame()) {
            state.SkipWithError("no frame");
            return;
        }
    }
    state.counters["inputs"] = inputs->inputCount();
    state.counters["boardBits"] = 48;
    state.counters["frameBudgetMs"] = 16;
}
BENCHMARK(BM_RefreshAllInputs)->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace

int main(int argc, char **argv) { return runTechnicianBenchmarks(argc, argv, root); }
