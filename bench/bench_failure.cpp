// links: ZtCore1 ZtCore1TestCommon
#include "LoadedGroupFixture.h"
#include "QtBenchmarkMain.h"

#include "coreenvironment/CoreEnvironment.h"
#include "database/MachineDatabase.h"
#include "erogation/AbstractLocalVirtualDatabase.h"
#include "machine/Failure.h"
#include "machine/Machine.h"

#include "envvar/EnvVars.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using F = FailureCommonList;

class LocalDatabase : public AbstractLocalVirtualDatabase
{
};

// A core environment with the machine on a loaded configuration and its database open on a plain or an
// enciphered file.
struct Bench
{
    explicit Bench(bool enciphered)
    {
        zttools::envvar::EnvVars::EncryptedMachine.set(enciphered);
        LoadedGroupFixture::Options options;
        options.core.coreModules = CoreEnvironment::MachineModule;
        group = std::make_unique<LoadedGroupFixture>(options);
        group->makeCurrent(group->configuration());
        machine()->addFailure(F::FailureEmptyWater, QStringLiteral("Empty water"));
        QString const name = enciphered ? QStringLiteral("machine.machinedb") : QStringLiteral("machine.sqlite");
        opened = machine()->machineDatabase()->open(folder.filePath(name), AbstractDatabase::CreateIfMissing);
    }
    ~Bench() { zttools::envvar::EnvVars::EncryptedMachine.set(false); }

    Machine *machine() const { return group->environment()->machine(); }

    QTemporaryDir folder;
    std::unique_ptr<LoadedGroupFixture> group;
    bool opened = false;
};

} // namespace

// One failure switched on and off 10,000 times, saved every 100 changes: the events it keeps in memory (the
// history used to keep every one of them).
static void BM_FailureHistoryMemory(benchmark::State &state)
{
    Bench bench(false);
    if (!bench.opened) {
        state.SkipWithError("cannot open the machine database");
        return;
    }
    Failure *failure = bench.machine()->failure(F::FailureEmptyWater);
    int const changes = static_cast<int>(state.range(0));
    for (auto _ : state) {
        failure->clearHistory();
        for (int i = 1; i <= changes; ++i) {
            failure->setIsActive(i % 2 == 1);
            if (i % 100 == 0)
                bench.machine()->machineDatabase()->saveFailure(bench.machine(), F::FailureEmptyWater);
        }
    }
    int const kept = failure->history().size();
    state.counters["events kept"] = kept;
    state.counters["KiB kept"] = kept * double(sizeof(Failure::FailureEvent)) / 1024;
    state.counters["KiB unbounded"] = changes * double(sizeof(Failure::FailureEvent)) / 1024;
}
BENCHMARK(BM_FailureHistoryMemory)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

// One board failure report from the local virtual database to the saved failure row.
static void BM_BoardFailureReportSaved(benchmark::State &state)
{
    bool const enciphered = state.range(0) != 0;
    Bench bench(enciphered);
    if (!bench.opened) {
        state.SkipWithError("cannot open the machine database");
        return;
    }
    LocalDatabase database;
    int value = 0;
    for (auto _ : state) {
        value = value == 0 ? 1 : 0;
        database.storeLocalValue(VirtualDB::VDB_Parameter(F::FailureEmptyWater), value);
        benchmark::DoNotOptimize(
            bench.machine()->machineDatabase()->saveFailure(bench.machine(), F::FailureEmptyWater));
    }
    state.SetLabel(enciphered ? "enciphered" : "plain");
}
BENCHMARK(BM_BoardFailureReportSaved)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// readLocalValue and storeLocalValue of the base: a failure number present, absent, and another parameter.
static void BM_LocalValue(benchmark::State &state)
{
    Bench bench(false);
    LocalDatabase database;
    static VirtualDB::VDB_Parameter const parameters[] = { VirtualDB::VDB_Parameter(F::FailureEmptyWater),
        VirtualDB::VDB_Parameter(F::FailureDoser9), VirtualDB::VdbFanDuration };
    VirtualDB::VDB_Parameter const parameter = parameters[state.range(0)];
    bool const store = state.range(1) != 0;
    for (auto _ : state) {
        if (store)
            database.storeLocalValue(parameter, 0);
        else
            benchmark::DoNotOptimize(database.readLocalValue(parameter));
    }
    static char const *const names[] = { "failure present", "failure absent", "other parameter" };
    state.SetLabel(std::string(store ? "store " : "read ") + names[state.range(0)]);
}
BENCHMARK(BM_LocalValue)->ArgsProduct({ { 0, 1, 2 }, { 0, 1 } })->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
