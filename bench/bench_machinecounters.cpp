// links: ZtCore1
#include "Path.h"
#include "QtBenchmarkMain.h"
#include "database/MachineDatabase.h"
#include "database/Transaction.h"
#include "database/ZtSqlQuery.h"
#include "envvar/EnvVars.h"
#include "machine/CleaningWarningTimer.h"
#include "machine/Machine.h"

#include <QDir>
#include <QTemporaryDir>


namespace {

// The path table of an application in the folder, machine files below it.
void initPaths(QTemporaryDir const &dir)
{
    Path::instance()->init(dir.filePath(QStringLiteral("app/bin")), QStringLiteral("default"), QString());
    // Comes after init(), which sets the paths this folder is taken from. SQLite creates a missing
    // file, but not a missing folder.
    QDir().mkpath(Path::instance()->machineDatabasePath());
}

QString machineFile(bool enciphered)
{
    // Callers set EncryptedMachine to the same flag before they open the file, so name and content
    // agree.
    return Path::instance()->machineDatabasePath()
        + (enciphered ? QStringLiteral("machine.machinedb") : QStringLiteral("machine.sqlite"));
}

} // namespace

// The machine-database writes of one end of dispensing in their shared transaction: solid waste, the
// customer-edition counter, the self-learning count, two cleaning warnings and the general information (the
// dispensing count). Plain file, and enciphered file written back once at the commit.
static void BM_EndOfDispensingWrites(benchmark::State &state)
{
    LogNode::instance();
    QTemporaryDir dir;
    initPaths(dir);
    bool const enciphered = state.range(0) != 0;
    // A process-wide setting, so each run sets it for both cases, and does so before the Machine
    // is constructed.
    zttools::envvar::EnvVars::EncryptedMachine.set(enciphered);
    Machine machine;
    machine.setSolidWasteCount(120);
    machine.setTossaniErogationCount(45);
    MachineDatabase *db = machine.machineDatabase();
    if (!db->open(machineFile(enciphered), AbstractDatabase::CreateIfMissing)) {
        state.SkipWithError("cannot open the machine database");
        return;
    }
    // Each timer is given a pointer to its warning, so the warning is declared first and outlives
    // it.
    WarningCleaning completeWarning;
    completeWarning.setModule(CleaningSettings::RinsingCompleteMachine);
    CleaningWarningTimer complete(&completeWarning);
    complete.cleaningId = 1;
    WarningCleaning brewerWarning;
    brewerWarning.setModule(CleaningSettings::RinsingBrewerWithTablet);
    CleaningWarningTimer brewer(&brewerWarning);
    brewer.cleaningId = 2;
    int count = 0;
    for (auto _ : state) {
        // Changes the self-learning slot and value at every pass. The slot stays within 0 to 503:
        // pass 503 writes slot 503, pass 504 starts again at slot 0.
        ++count;
        Transaction batch(db);
        bool ok = db->saveSolidWaste(&machine) && db->saveTossaniCounter(&machine)
            && db->updateSelfLearningEnergySavingTable(count % 504, count) && db->saveCleaningWarning(&complete)
            && db->saveCleaningWarning(&brewer) && db->saveGeneralInformation(&machine);
        // commit() stands on the left so that it is called even when a write has failed; the
        // failure still survives in ok.
        ok = batch.commit() && ok;
        if (!ok) {
            state.SkipWithError("a write failed");
            break;
        }
    }
    state.SetLabel(enciphered ? "enciphered" : "plain");
}
BENCHMARK(BM_EndOfDispensingWrites)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Machine::load() on a database holding a year of counters and failure history (20 events a day).
static void BM_LoadYear(benchmark::State &state)
{
    LogNode::instance();
    QTemporaryDir dir;
    initPaths(dir);
    bool const enciphered = state.range(0) != 0;
    // Set before both the filling and the loading, which must agree on the kind of file.
    zttools::envvar::EnvVars::EncryptedMachine.set(enciphered);
    {
        // The filling Machine lives in its own block, so it is gone before the timed loads begin.
        Machine owner;
        MachineDatabase *db = owner.machineDatabase();
        if (!db->open(machineFile(enciphered), AbstractDatabase::CreateIfMissing)) {
            state.SkipWithError("cannot create the machine database");
            return;
        }
        owner.setErogationCount(73000);
        Transaction batch(db);
        ZtSqlQuery query(db->db(), "year");
        qint64 const start = QDateTime(QDate(2025, 1, 1), QTime(8, 0)).toMSecsSinceEpoch();
        bool ok = query.prepare(QStringLiteral(
            "INSERT INTO Failures_History (id_failure, history_state, event_datetime) VALUES (?, ?, ?)"));
        // 7,300 rows; ok in the condition ends the loop at the first failed insert.
        for (int event = 0; ok && event < 365 * 20; ++event) {
            query.addBindValue(32768 + event % 40);
            query.addBindValue(event % 2);
            // 4,320,000 ms are 72 minutes, so 20 events fill a day and event 20 falls at 8:00 on
            // the second day. The product passes the range of a 32-bit int from event 498 on,
            // hence the qint64.
            query.addBindValue(start + qint64(event) * 4320000);
            ok = query.exec();
        }
        for (int slot = 0; ok && slot < 504; ++slot)
            ok = db->updateSelfLearningEnergySavingTable(slot, slot % 37);
        // The commit comes last and is reached only if every write before it succeeded.
        ok = ok && db->saveGeneralInformation(&owner) && batch.commit();
        if (!ok) {
            state.SkipWithError("cannot fill the machine database");
            return;
        }
        db->close();
    }
    for (auto _ : state) {
        // A new object for each pass, so its construction and destruction are timed together with
        // load(). No file name is passed; load() depends on the paths and the setting made above.
        Machine machine;
        if (!machine.load()) {
            state.SkipWithError("load failed");
            break;
        }
    }
    state.SetLabel(enciphered ? "enciphered" : "plain");
}
BENCHMARK(BM_LoadYear)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
