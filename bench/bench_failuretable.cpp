// links: ZtCore1 ZtCore1TestCommon
#include "BenchMemory.h"
#include "QtBenchmarkMain.h"
#include "TestCoreEnvironment.h"

#include "coreenvironment/CoreEnvironment.h"
#include "machine/Failure.h"
#include "machine/Machine.h"

#include <benchmark/benchmark.h>

#include <memory>

// Building and destroying the machine with its failure table, in a core environment of the NewFenzo model
// (target: the table under 20 ms on the desktop; the whole machine is measured, so the table costs less).
static void BM_MachineWithFailureTable(benchmark::State &state)
{
    CoreEnvironmentFixture core;
    for (auto _ : state) {
        Machine machine;
        benchmark::DoNotOptimize(machine.failure(FailureCommonList::FailureMaxUUID));
    }
}
BENCHMARK(BM_MachineWithFailureTable)->Unit(benchmark::kMillisecond);

// Every failure of the table looked up by its identifier, as the board's failure reports do.
static void BM_FailureTableLookups(benchmark::State &state)
{
    CoreEnvironmentFixture core;
    Machine machine;
    QList<Failure *> const failures = machine.failures();
    for (auto _ : state) {
        for (Failure const *entry : failures)
            benchmark::DoNotOptimize(machine.failure(entry->id()));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * failures.size());
}
BENCHMARK(BM_FailureTableLookups)->Unit(benchmark::kMicrosecond);

// The resident memory that one machine with its failure table adds, in KiB (one iteration).
static void BM_MachineWithFailureTableMemory(benchmark::State &state)
{
    CoreEnvironmentFixture core;
    for (auto _ : state) {
        resetPeak();
        long const before = statusKiB("VmRSS");
        auto machine = std::make_unique<Machine>();
        state.counters["KiB"] = double(statusKiB("VmHWM") - before);
        benchmark::DoNotOptimize(machine.get());
    }
}
BENCHMARK(BM_MachineWithFailureTableMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
