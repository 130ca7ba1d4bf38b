// links: ZtCore1 ZtCore1TestCommon
#include "LoadedGroupFixture.h"
#include "QtBenchmarkMain.h"

#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/MachineDatabase.h"
#include "erogation/AbstractLocalVirtualDatabase.h"
#include "erogation/VeltaMiravelTamberLocalVirtualDatabase.h"
#include "machine/Failure.h"
#include "machine/Machine.h"

#include "envvar/EnvVars.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <iterator>
#include <memory>

namespace {

using F = FailureCommonList;

// Overrides nothing, so calls made through it run the base's own code.
class LocalDatabase : public AbstractLocalVirtualDatabase
{
};

// A core environment with the machine on a loaded configuration and its database open on a plain or an
// enciphered file.
struct Bench
{
    // The encryption switch is set before the environment is built and the database opened, and
    // the file name follows it: machine.machinedb when enciphered, machine.sqlite when plain.
    explicit Bench(bool enciphered)
    {
        zttools::envvar::EnvVars::EncryptedMachine.set(enciphered);
        LoadedGroupFixture::Options options;
        options.core.coreModules = CoreEnvironment::MachineModule;
        group = std::make_unique<LoadedGroupFixture>(options);
        group->makeCurrent(group->configuration());
        QString const name = enciphered ? QStringLiteral("machine.machinedb") : QStringLiteral("machine.sqlite");
        // The temporary folder is new for each instance, so the file does not exist yet and has to
        // be created. A constructor returns nothing, so the result is kept for the benchmark to
        // check.
        opened = machine()->machineDatabase()->open(folder.filePath(name), AbstractDatabase::CreateIfMissing);
    }
    // The switch is static and outlives this object, so it is put back for the next benchmark.
    // This body runs before the members are destroyed, so the group is torn down with the switch
    // already off.
    ~Bench() { zttools::envvar::EnvVars::EncryptedMachine.set(false); }

    Machine *machine() const { return group->environment()->machine(); }

    // Declared before the group, so destroyed after it: the directory is still there while the
    // environment that opened a file in it goes away.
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
    bool stored = true;
    for (auto _ : state) {
        // Each iteration starts from an empty history, so the counters below describe a single run
        // of changes.
        failure->clearHistory();
        // Counting from 1 makes odd steps switch the failure on and even steps off, so consecutive
        // calls always differ. Multiples of 100 are even, so each of the 100 saves in a run of
        // 10,000 finds the failure switched off. The save stands to the left of &&, so it is still
        // made after an earlier one has failed.
        for (int i = 1; i <= changes; ++i) {
            failure->setIsActive(i % 2 == 1);
            if (i % 100 == 0)
                stored
                    = bench.machine()->machineDatabase()->saveFailure(bench.machine(), F::FailureEmptyWater) && stored;
        }
    }
    if (!stored)
        state.SkipWithError("a failure was not stored");
    int const kept = failure->history().size();
    state.counters["events kept"] = kept;
    state.counters["KiB kept"] = kept * double(sizeof(Failure::FailureEvent)) / 1024;
    // This is computed, not measured: the size if each change had left one event. Like the figure
    // above, it counts the event structure itself and not memory its members may hold elsewhere.
    state.counters["KiB unbounded"] = changes * double(sizeof(Failure::FailureEvent)) / 1024;
}
// One iteration is enough, since the counters are the result of interest and the 10,000 changes
// happen inside it.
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
        // The value alternates 1, 0, 1 and so on, so each iteration reports a state different from
        // the one before and never repeats the last report.
        value = value == 0 ? 1 : 0;
        // Failure numbers are passed as parameter numbers, hence the cast.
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
    // Not used by name again, but it has to live as long as the loop because it holds the current
    // environment.
    Bench bench(false);
    LocalDatabase database;
    // The order must match the names below, since the first argument indexes both arrays.
    static VirtualDB::VDB_Parameter const parameters[] = { VirtualDB::VDB_Parameter(F::FailureEmptyWater),
        VirtualDB::VDB_Parameter(F::FailureDoser10), VirtualDB::VdbFanDuration };
    VirtualDB::VDB_Parameter const parameter = parameters[state.range(0)];
    bool const store = state.range(1) != 0;
    for (auto _ : state) {
        // A store writes 0 each time, so after the first iteration it repeats a value already
        // given. Only the read has a result that must be kept from being optimised away.
        if (store)
            database.storeLocalValue(parameter, 0);
        else
            benchmark::DoNotOptimize(database.readLocalValue(parameter));
    }
    static char const *const names[] = { "failure present", "failure absent", "other parameter" };
    // The std::string comes first because two character pointers cannot be joined with +.
    state.SetLabel(std::string(store ? "store " : "read ") + names[state.range(0)]);
}
BENCHMARK(BM_LocalValue)->ArgsProduct({ { 0, 1, 2 }, { 0, 1 } })->Unit(benchmark::kMicrosecond);

// The machine family's tables, one parameter each: reads answered from the settings and the machine, stores
// into them, the phase word decoded with its failures, and parameters that fall through to the base.
struct FamilyParameter
{
    char const *name;
    // A plain int, because the table mixes virtual database parameters with failure numbers. It is
    // cast to the parameter type just before use.
    int parameter;
    // Used by the store entries only; the read entries leave it 0.
    int value;
    bool store;
};

// The benchmark argument is an index into this table and its range comes from the table's size, so
// a new row is measured without touching the registration.
FamilyParameter const familyParameters[] = {
    { "read phase word", VirtualDB::VdbActuatorBoardPhase, 0, false },
    { "read grinder flags", VirtualDB::VdbGrinderFlags, 0, false },
    { "read grinder 1 calibration", VirtualDB::VdbKGrinder1, 0, false },
    { "read doser present", VirtualDB::VdbEspressoVolumetricDoserPresent, 0, false },
    { "read supported, no value", VirtualDB::VdbSqueezeDuty, 0, false },
    { "read chiller id", VirtualDB::VdbCanChillerId, 0, false },
    { "read syrup frequency", VirtualDB::VDB_FREQ_SCIROPPI, 0, false },
    { "read tea brewer 13", VirtualDB::VDB_CONFIG_TEABREWER_13, 0, false },
    { "read column 1 position", VirtualDB::VDB_eMCD_Set_TipoColBicch_Col1, 0, false },
    { "read failure number", F::FailureInstantBoiler, 0, false },
    { "read unknown", VirtualDB::VdbStopInstantHeating, 0, false },
    { "store phase heating", VirtualDB::VdbActuatorBoardPhase, 5, true },
    { "store phase ready", VirtualDB::VdbActuatorBoardPhase, 6, true },
    { "store brewer flags", VirtualDB::VdbQ6100Configurations, 0x51, true },
    { "store chiller id", VirtualDB::VdbCanChillerId, 0x382, true },
    { "store chiller id refused", VirtualDB::VdbCanChillerId, 0x100, true },
    { "store tea brewer threshold (saved)", VirtualDB::VDB_CONFIG_TEABREWER_1 + 1, 150, true },
    { "store tea brewer threshold refused", VirtualDB::VDB_CONFIG_TEABREWER_1 + 1, 500, true },
    { "store inversions", VirtualDB::VDB_eDebugInversioni, 0x0205, true },
    { "store ignored", VirtualDB::VdbFlowMeter, 9, true },
    { "store failure number", F::FailureInstantBoiler, 0, true },
};

static void BM_FamilyLocalValue(benchmark::State &state)
{
    Bench bench(false);
    // Adds those of the six failures that the machine does not have yet and leaves existing ones
    // alone. The table's failure number rows use one of them, FailureInstantBoiler.
    for (F::FailureID id : { F::FailureEspressoTemperatureLow, F::FailureInstantTemperatureLow,
             F::FailureBoilerEspressoMustBeManuallyInstalled, F::FailureBoilerInstantMustBeManuallyInstalled,
             F::FailureEspressoBoiler, F::FailureInstantBoiler })
        if (!bench.machine()->failure(id))
            bench.machine()->addFailure(id, QStringLiteral("F%1").arg(int(id)));
    bench.group->configuration()->loadSettings();
    VeltaMiravelTamberLocalVirtualDatabase database;
    FamilyParameter const &entry = familyParameters[state.range(0)];
    auto const parameter = VirtualDB::VDB_Parameter(entry.parameter);
    for (auto _ : state) {
        // One entry is repeated for the whole run, so a store sends the same value each time and
        // the figure is mostly that of a repeated store.
        if (entry.store)
            database.storeLocalValue(parameter, entry.value);
        else
            benchmark::DoNotOptimize(database.readLocalValue(parameter));
    }
    state.SetLabel(entry.name);
}
// DenseRange includes its upper end, hence the minus one: 21 rows give the arguments 0 to 20.
BENCHMARK(BM_FamilyLocalValue)->DenseRange(0, int(std::size(familyParameters)) - 1)->Unit(benchmark::kMicrosecond);

// Every parameter number from 0 to 451 read once: the board's whole request list.
static void BM_FamilyReadAll(benchmark::State &state)
{
    Bench bench(false);
    VeltaMiravelTamberLocalVirtualDatabase database;
    for (auto _ : state) {
        // The end is included, so one iteration makes 452 reads and the reported time is for all
        // of them together. The loop casts each number in turn, whether or not it has a named
        // parameter.
        for (int parameter = 0; parameter <= VirtualDB::VDB_InitTeaBrewerActive; ++parameter)
            benchmark::DoNotOptimize(database.readLocalValue(VirtualDB::VDB_Parameter(parameter)));
    }
}
BENCHMARK(BM_FamilyReadAll)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
