// links: ZtCore1
#include "Path.h"
#include "QtBenchmarkMain.h"
#include "database/MachineDatabase.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using F = FailureCommonList;

constexpr int TableSize = 400;
constexpr int ActiveCount = 20;

// A machine with a full failure table (every 20th failure active, blocking ones among them), its database
// open in the folder when one is given.
std::unique_ptr<Machine> makeMachine(QTemporaryDir *dir = nullptr, bool enciphered = false)
{
    auto machine = std::make_unique<Machine>();
    for (int i = 0; i < TableSize; ++i) {
        auto const id = static_cast<F::FailureID>(F::FailureEmptyWater + i);
        // The machine's own table holds most of them already.
        Failure *failure = machine->failure(id) ? machine->failure(id) : machine->addFailure(id, QString());
        failure->setName(QStringLiteral("Failure %1").arg(i));
        failure->setIsBlocker(i % 60 == 0);
        failure->setResetToStart(i % 2 == 0);
        if (i % (TableSize / ActiveCount) == 0)
            failure->loadFromDb(true);
    }
    if (dir) {
        zttools::envvar::EnvVars::EncryptedMachine.set(enciphered);
        QString const name = enciphered ? QStringLiteral("machine.machinedb") : QStringLiteral("machine.sqlite");
        if (!machine->machineDatabase()->open(dir->filePath(name), AbstractDatabase::CreateIfMissing))
            return nullptr;
    }
    return machine;
}

void initPaths(QTemporaryDir &dir)
{
    Path::instance()->init(dir.filePath(QStringLiteral("app/bin")), QStringLiteral("default"), QString());
}

} // namespace

// The machine-wide recomputation over a full table with 20 active failures (target: under 1 ms).
static void BM_UpdateActiveFailures(benchmark::State &state)
{
    QTemporaryDir dir;
    initPaths(dir);
    std::unique_ptr<Machine> machine = makeMachine();
    for (auto _ : state) {
        machine->updateActiveFailures();
        benchmark::DoNotOptimize(machine->activeFailures());
    }
}
BENCHMARK(BM_UpdateActiveFailures)->Unit(benchmark::kMicrosecond);

// The start-up reset of the active failures marked to reset at start, with their saves (target: under 50 ms on a
// plain machine database).
static void BM_ResetAtStartup(benchmark::State &state)
{
    QTemporaryDir dir;
    initPaths(dir);
    bool const enciphered = state.range(0) != 0;
    std::unique_ptr<Machine> machine = makeMachine(&dir, enciphered);
    if (!machine) {
        state.SkipWithError("cannot open the machine database");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        for (Failure *failure : machine->failures()) {
            if (failure->isResetAtStart() && (failure->id() - F::FailureEmptyWater) % (TableSize / ActiveCount) == 0)
                failure->loadFromDb(true);
        }
        state.ResumeTiming();
        machine->resetFailuresResettableAtStartup();
    }
    state.SetLabel(enciphered ? "enciphered" : "plain");
}
BENCHMARK(BM_ResetAtStartup)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One failure switched on and off again, each change saved.
static void BM_SetFailureState(benchmark::State &state)
{
    QTemporaryDir dir;
    initPaths(dir);
    bool const enciphered = state.range(0) != 0;
    std::unique_ptr<Machine> machine = makeMachine(&dir, enciphered);
    if (!machine) {
        state.SkipWithError("cannot open the machine database");
        return;
    }
    int value = 1;
    for (auto _ : state) {
        machine->setFailureState(F::FailureDripTrayFull, value, true);
        value = value == 1 ? 0 : 1;
    }
    state.SetLabel(enciphered ? "enciphered" : "plain");
}
BENCHMARK(BM_SetFailureState)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
