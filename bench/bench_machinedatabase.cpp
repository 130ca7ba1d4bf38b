// links: ZtCore1
#include "LogNode.h"
#include "Path.h"
#include "database/MachineDatabase.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// One saved counter, a committed transaction: on a plain file, and on an enciphered file that is
// written back whole after the commit.
static void BM_CommitCounter(benchmark::State &state)
{
    LogNode::instance();
    // Declared before the machine and so destroyed after it: the directory outlives the database
    // file's user.
    QTemporaryDir dir;
    Path::instance()->init(dir.filePath(QStringLiteral("app/bin")), QStringLiteral("default"), QString());
    bool const enciphered = state.range(0) != 0;
    // Set on both paths, since the value outlasts this run: the argument 0 must switch off what a
    // run with 1 left on.
    zttools::envvar::EnvVars::EncryptedMachine.set(enciphered);
    Machine machine;
    MachineDatabase *db = machine.machineDatabase();
    QString const name = enciphered ? QStringLiteral("machine.machinedb") : QStringLiteral("machine.sqlite");
    if (!db->open(dir.filePath(name), AbstractDatabase::CreateIfMissing)) {
        state.SkipWithError("cannot open the machine database");
        return;
    }
    int count = 0;
    for (auto _ : state) {
        // The count rises before each save, so the iterations store 1, 2, 3 and so on, and no save
        // repeats the value before it.
        machine.setSolidWasteCount(++count);
        benchmark::DoNotOptimize(db->saveSolidWaste(&machine));
    }
    state.SetLabel(enciphered ? "enciphered" : "plain");
}
BENCHMARK(BM_CommitCounter)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Opening an existing machine database: plain, or deciphered into memory.
static void BM_Open(benchmark::State &state)
{
    LogNode::instance();
    QTemporaryDir dir;
    Path::instance()->init(dir.filePath(QStringLiteral("app/bin")), QStringLiteral("default"), QString());
    bool const enciphered = state.range(0) != 0;
    zttools::envvar::EnvVars::EncryptedMachine.set(enciphered);
    QString const path
        = dir.filePath(enciphered ? QStringLiteral("machine.machinedb") : QStringLiteral("machine.sqlite"));
    {
        // This machine lives only in the inner block: it creates the file and is destroyed before
        // the timing starts, so the loop opens a file that this machine no longer holds.
        Machine machine;
        if (!machine.machineDatabase()->open(path, AbstractDatabase::CreateIfMissing)) {
            state.SkipWithError("cannot create the machine database");
            return;
        }
    }
    for (auto _ : state) {
        // A new machine for each iteration gives each open a fresh database object; building and
        // destroying the machine therefore counts in the measured time, along with the open
        // itself.
        Machine machine;
        benchmark::DoNotOptimize(machine.machineDatabase()->open(path, AbstractDatabase::MustExist));
    }
    state.SetLabel(enciphered ? "enciphered" : "plain");
}
BENCHMARK(BM_Open)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
