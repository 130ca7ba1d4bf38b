// clang-format off
// links: ZtBridge1 ZtBridge1TestCommon ZtGui1TestCommon ZtCore1TestCommon ZtHardware1TestCommon ZtTools1TestCommon Qt5::Quick
// clang-format on
#include "BridgeTestEnvironment.h"
#include "GuiBenchmarkMain.h"

#include "bridge/maintenance/FailureIdConverter.h"
#include "bridge/maintenance/Failures.h"
#include "bridge/misc/States.h"
#include "bridge/statistics/Evadts.h"
#include "erogation/ErogationManager.h"
#include "machine/Failure.h"
#include "machine/Machine.h"
#include "statistics/Evadts.h"
#include "statistics/Statistics.h"

#include <QObject>

#include <benchmark/benchmark.h>

#include <memory>

namespace benchbridgestatesfailures {

// The bridge over the real core with the fixture's first group current.
BridgeTestEnvironment *environment()
{
    static BridgeTestEnvironment *const built = keptUntilExit([] {
        auto made = std::make_unique<BridgeTestEnvironment>();
        return made->error().isEmpty() ? std::move(made) : nullptr;
    }());
    return built;
}

Machine *machine() { return environment()->gui().machine(); }

// The failures list with 30 failures of the interface's numbering active.
void BM_ActiveFailures30(benchmark::State &state)
{
    if (!environment()) {
        state.SkipWithError("environment not ready");
        return;
    }
    QList<FailureCommonList::FailureID> activated;
    for (Failure *const failure : machine()->failures()) {
        if (activated.size() == 30)
            break;
        if (failure->isActive() || !bridge::maintenance::FailureIdConverter::toExternalOpt(failure->id()))
            continue;
        machine()->setFailureState(failure->id(), 1, true);
        if (failure->isActive())
            activated.append(failure->id());
    }
    bridge::maintenance::Failures const failures(nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(failures.activeFailures());
    state.counters["active"] = double(failures.activeFailures().size());
    for (FailureCommonList::FailureID const id : activated)
        machine()->setFailureState(id, 0, true);
}
BENCHMARK(BM_ActiveFailures30)->Unit(benchmark::kMicrosecond);

// One status update per dispensing event, as the dispensing manager's state signal brings it.
void BM_StatusUpdatePerEvent(benchmark::State &state)
{
    if (!environment()) {
        state.SkipWithError("environment not ready");
        return;
    }
    bridge::misc::States const states(nullptr);
    for (auto _ : state)
        emit machine()->erogationManager()->erogationStateChanged();
    benchmark::DoNotOptimize(states.status());
}
BENCHMARK(BM_StatusUpdatePerEvent)->Unit(benchmark::kMicrosecond);

// The complete report through the accessor (lock, generate, text, unlock) on the machine's own statistics.
void BM_ReportThroughAccessor(benchmark::State &state)
{
    if (!environment()) {
        state.SkipWithError("environment not ready");
        return;
    }
    bridge::statistics::Evadts evadts(nullptr);
    int length = 0;
    for (auto _ : state) {
        auto const report = evadts.report();
        length = report ? report->size() : -1;
    }
    state.counters["reportChars"] = double(length);
}
BENCHMARK(BM_ReportThroughAccessor)->Unit(benchmark::kMillisecond);

// The generator's own generation on the same statistics, beside the accessor's.
void BM_GeneratorGenerate(benchmark::State &state)
{
    if (!environment()) {
        state.SkipWithError("environment not ready");
        return;
    }
    Evadts *const generator = machine()->statistics()->evadts();
    QObject owner;
    for (auto _ : state) {
        generator->lock(&owner);
        generator->generate(&owner);
        benchmark::DoNotOptimize(generator->toString());
        generator->unlock(&owner);
    }
}
BENCHMARK(BM_GeneratorGenerate)->Unit(benchmark::kMillisecond);

} // namespace benchbridgestatesfailures

int main(int argc, char **argv) { return runGuiBenchmarks(argc, argv); }
