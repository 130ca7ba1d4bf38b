// links: ZtCore1 ZtCore1TestCommon
#include "QtBenchmarkMain.h"
#include "StatisticsBenchDatabase.h"
#include "StatisticsFixture.h"

#include "configuration/Configuration.h"
#include "configuration/TelevendSettings.h"
#include "database/MachineDatabase.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"
#include "product/AbstractUpsellingItem.h"
#include "product/Beverage.h"
#include "product/RecipeCustomization.h"
#include "statistics/EvadtsWalkObjects.h"
#include "statistics/Statistics.h"
#include "statistics/StatisticsInterface.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <memory>

namespace {

// The fixture's beverage with the most customisations, two of its upselling items made active.
Beverage *vendedBeverage(Configuration *configuration)
{
    // The comparison below is strict, so the first of several beverages with equally many
    // customisations wins. Null comes back if the configuration has no beverage, and the caller
    // checks for it.
    Beverage *chosen = nullptr;
    for (Beverage *beverage : configuration->beverages()) {
        if (!chosen || beverage->customizations().size() > chosen->customizations().size())
            chosen = beverage;
    }
    if (!chosen)
        return nullptr;
    int active = 0;
    // Cleared pointers are skipped. An item that was active already still counts as one of the
    // two.
    for (QPointer<AbstractUpsellingItem> const &item : chosen->upsellings(true)) {
        if (item && active < 2) {
            item->setIsActive(true);
            ++active;
        }
    }
    return chosen;
}

// Completes the fixture's event with the recipe and a discount. The amount, 250, is the one the
// raw statements add to Value, which keeps the two benchmarks alike.
Statistics::VendEvent paidVend(Beverage *beverage)
{
    Statistics::VendEvent event = StatisticsFixture::paidVend(beverage, 250, 1);
    event.recipe = beverage->recipe();
    event.cashlessDiscountAmount = 20;
    return event;
}

// Prepares one statement, binds up to three integers, steps it to its end and finalises it. It
// prepares anew on each call, so that cost is part of the raw figures. The result is true only if
// the statement ran to completion.
bool run(sqlite3 *db, char const *sql, int a = 0, int b = 0, int c = 0)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        return false;
    // The statement itself decides how many values are bound: with ?1 and ?2 the count is 2 and c
    // is ignored. An argument the caller leaves out is bound as 0.
    int const count = sqlite3_bind_parameter_count(statement);
    int const values[] = { a, b, c };
    for (int i = 0; i < count && i < 3; ++i)
        sqlite3_bind_int(statement, i + 1, values[i]);
    int result = SQLITE_ROW;
    // Rows are fetched and thrown away, so a SELECT costs its full read. Any other result than a
    // row, an error included, ends the loop.
    while (result == SQLITE_ROW)
        result = sqlite3_step(statement);
    sqlite3_finalize(statement);
    return result == SQLITE_DONE;
}

// The statements of one recorded vend with the given add-on rows, in one transaction.
bool rawVend(sqlite3 *db, int addOns)
{
    // Throughout this function run() stands to the left of && ok, so a statement is still executed
    // after an earlier one failed and the failure is kept. An UPDATE that matches no row also
    // counts as success, so the rows must be there beforehand; BM_RawVend inserts them.
    bool ok = run(db, "BEGIN");
    // Five statements a call: one read, then a read and an update for each of the two Resettable
    // values. The first read passes no second value, so ?2 is bound as 0.
    auto counter = [&](char const *select, char const *update, int key) {
        ok = run(db, select, key) && ok;
        for (int resettable = 0; resettable < 2; ++resettable) {
            ok = run(db, select, key, resettable) && ok;
            ok = run(db, update, key, resettable) && ok;
        }
    };
    for (int productType : { 0, 1 })
        counter("SELECT Count, Value FROM Evadts_Global_Vends WHERE Type = 1 AND ProductType = ?1 AND Resettable = ?2",
            "UPDATE Evadts_Global_Vends SET Count = Count + 1, Value = Value + 250 WHERE Type = 1 AND ProductType = ?1 "
            "AND Resettable = ?2",
            productType);
    // The bound is inclusive, because item 0 is the beverage itself. With 5 add-ons the keys run
    // from 1000 to 1005, six calls and 30 statements.
    for (int item = 0; item <= addOns; ++item)
        counter("SELECT Count, Value FROM Evadts_Beverages WHERE Id = ?1 AND Resettable = ?2",
            "UPDATE Evadts_Beverages SET Count = Count + 1, Value = Value + 250 WHERE Id = ?1 AND Resettable = ?2",
            1000 + item);
    // There is no Resettable condition here, so both rows of the beverage get the date and time.
    ok = run(db, "UPDATE Evadts_Beverages SET LVDate = '261219', LVTime = '120000' WHERE Id = ?1", 1000) && ok;
    counter("SELECT Count, Value FROM Evadts_Beverages_Vends WHERE Id = ?1 AND Resettable = ?2",
        "UPDATE Evadts_Beverages_Vends SET Count = Count + 1, Value = Value + 250 WHERE Id = ?1 AND Resettable = ?2",
        1000);
    ok = run(db, "UPDATE Evadts_Beverages_Vends SET Price = 250 WHERE Id = ?1", 1000) && ok;
    // SQLite joins the number to the text, giving the keys Bench:0 to Bench:5.
    for (int setting = 0; setting < 6; ++setting)
        ok = run(db, "INSERT OR REPLACE INTO Json_Persistent_Settings (module, data) VALUES ('Bench:' || ?1, '{}')",
                 setting)
            && ok;
    // The transaction is closed even after a failure, so that the next BEGIN is not refused. With
    // 5 add-ons, 53 statements lie between BEGIN and COMMIT: 10 for the global vends, 30 for the
    // beverages, 5 for the beverage's vends, 2 single updates and 6 settings.
    return run(db, "COMMIT") && ok;
}

} // namespace

// One recorded vend of a beverage with its customisations and two upselling items, on a plain and on an
// enciphered machine database.
static void BM_RecordedVend(benchmark::State &state)
{
    bool const enciphered = state.range(0) != 0;
    // Set before the fixture is built and the database opened, so that both see the chosen mode.
    zttools::envvar::EnvVars::EncryptedMachine.set(enciphered);
    StatisticsFixture fixture(true, 12);
    QTemporaryDir dir;
    MachineDatabase *database = fixture.machine()->machineDatabase();
    // The fixture's own database is closed so that the same object can be opened on a new file in
    // the temporary folder.
    database->close();
    QString const name = enciphered ? QStringLiteral("machine.machinedb") : QStringLiteral("machine.sqlite");
    Beverage *beverage = vendedBeverage(fixture.configuration());
    if (!beverage || !database->open(dir.filePath(name), AbstractDatabase::CreateIfMissing)) {
        state.SkipWithError("no beverage or no machine database");
        return;
    }
    // The choices are set before the event is built from the beverage. The list hands out const
    // pointers, hence the cast.
    for (RecipeCustomization const *customization : beverage->customizations())
        const_cast<RecipeCustomization *>(customization)->setCurrentChoiceIndex(0);
    Statistics::VendEvent const event = paidVend(beverage);
    // One vend is recorded before the timing starts, so whatever the first vend on a new file
    // costs extra stays out of the figures.
    fixture.hub()->logVendEvent(event);
    for (auto _ : state) {
        if (!fixture.hub()->logVendEvent(event))
            state.SkipWithError("vend not recorded");
    }
    state.SetLabel(QStringLiteral("%1, %2 customisations, %3 upsellings")
                       .arg(enciphered ? QStringLiteral("enciphered") : QStringLiteral("plain"))
                       .arg(beverage->customizations().size())
                       .arg(beverage->activeUpsellings().size())
                       .toStdString());
    database->close();
    // Later benchmarks in the same process read this setting too, so it is put back to plain.
    zttools::envvar::EnvVars::EncryptedMachine.set(false);
}
// The count is fixed at 20, as in BM_RawVend, so both figures average over the same number of
// vends.
BENCHMARK(BM_RecordedVend)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

// A plain machine database with the statistics tables, copied into that folder and opened through the SQLite C
// library as the machine opens its own.
static sqlite3 *openRawCopy(QTemporaryDir const &dir)
{
    QString const file = dir.filePath(QStringLiteral("raw.sqlite"));
    zttools::envvar::EnvVars::EncryptedMachine.set(false);
    {
        // The fixture lives only inside this block; it is gone before the copy is opened.
        StatisticsFixture fixture(true, 6);
        // Closed before copying, because just the one file is copied: changes still held in a
        // write-ahead log beside it would be missed.
        fixture.machine()->machineDatabase()->close();
        QFile::copy(fixture.file, file);
    }
    sqlite3 *db = nullptr;
    // The caller owns the handle and must close it before its temporary folder goes away.
    sqlite3_open(file.toUtf8().constData(), &db);
    run(db, "PRAGMA journal_mode = WAL");
    // In WAL mode FULL syncs the log at every commit, so each timed transaction includes a real
    // wait for the disk.
    run(db, "PRAGMA synchronous = FULL");
    return db;
}

// The same statements through the SQLite C library in one transaction, on a plain file of the same tables.
static void BM_RawVend(benchmark::State &state)
{
    QTemporaryDir dir;
    sqlite3 *db = openRawCopy(dir);
    // Inserts the rows that rawVend() updates, in one transaction: 12 for the beverages, 2 for the
    // beverage's vends and 4 for the global vends.
    run(db, "BEGIN");
    // These six keys must cover those rawVend() reaches with its add-on count, 1000 to 1000 + 5.
    for (int id = 1000; id <= 1005; ++id)
        for (int resettable = 0; resettable < 2; ++resettable)
            run(db, "INSERT INTO Evadts_Beverages (Id, Type, Resettable) VALUES (?1, 1, ?2)", id, resettable);
    for (int resettable = 0; resettable < 2; ++resettable) {
        run(db,
            "INSERT INTO Evadts_Beverages_Vends (Id, Resettable, PaymentDevice, PriceListNumber) VALUES (1000, ?1, "
            "'CA', 1)",
            resettable);
        for (int productType : { 0, 1 })
            run(db, "INSERT INTO Evadts_Global_Vends (Type, ProductType, Resettable) VALUES (1, ?1, ?2)", productType,
                resettable);
    }
    // Must come before the loop: rawVend() opens its own transaction, and SQLite refuses a BEGIN
    // inside another.
    run(db, "COMMIT");
    for (auto _ : state) {
        if (!rawVend(db, 5))
            state.SkipWithError("raw statements failed");
    }
    sqlite3_close(db);
}
BENCHMARK(BM_RawVend)->Unit(benchmark::kMillisecond)->Iterations(20);

namespace {

// The statements of one telemetry occurrence, a start or an end, in one transaction.
bool rawTelemetry(sqlite3 *db, bool start)
{
    // A start runs five statements between BEGIN and COMMIT and an end four, so the benchmark's
    // figure is the mean of the two kinds. As in rawVend(), a failure is remembered while the
    // later statements still run.
    bool ok = run(db, "BEGIN");
    ok = run(db, "SELECT Name FROM Evadts_Telemetry WHERE Name = 'DOOR'") && ok;
    if (start) {
        ok = run(db, "SELECT CountLastReset, CountSinceInit FROM Evadts_Telemetry WHERE Name = 'DOOR'") && ok;
        ok = run(db,
                 "UPDATE Evadts_Telemetry SET CountLastReset = CountLastReset + 1, CountSinceInit = CountSinceInit + "
                 "1 WHERE Name = 'DOOR'")
            && ok;
        ok = run(db,
                 "UPDATE Evadts_Telemetry SET Activity = 2, Date = '20261219', Time = '120000', TimeWithMs = "
                 "'120000000', UserDefined1 = '', UserDefined2 = '' WHERE Name = 'DOOR'")
            && ok;
    } else {
        ok = run(db, "SELECT Date, TimeWithMs, TotalDurationMs FROM Evadts_Telemetry WHERE Name = 'DOOR'") && ok;
        // The total grows by 1000 with each end, so 20 iterations, ten of them ends, add 10,000.
        ok = run(db,
                 "UPDATE Evadts_Telemetry SET Activity = 3, DurationMs = 1000, DurationMins = 0, TotalDurationMs = "
                 "TotalDurationMs + 1000, TotalDurationMins = 0, UserDefined1 = '', UserDefined2 = '' WHERE Name = "
                 "'DOOR'")
            && ok;
    }
    // Both kinds finish by reading the whole row back inside the transaction.
    ok = run(db,
             "SELECT Name, Date, Time, DurationMins, DurationMs, UserDefined1, CountLastReset, CountSinceInit, "
             "UserDefined2, Activity, TotalDurationMins, TotalDurationMs FROM Evadts_Telemetry WHERE Name = 'DOOR'")
        && ok;
    return run(db, "COMMIT") && ok;
}

} // namespace

// One telemetry occurrence (starts and ends in turn), on a plain and on an enciphered machine database.
static void BM_TelemetryOccurrence(benchmark::State &state)
{
    bool const enciphered = state.range(0) != 0;
    // Chosen before the fixture and the database open, as in BM_RecordedVend.
    zttools::envvar::EnvVars::EncryptedMachine.set(enciphered);
    StatisticsFixture fixture(true, 6);
    QTemporaryDir dir;
    MachineDatabase *database = fixture.machine()->machineDatabase();
    database->close();
    QString const name = enciphered ? QStringLiteral("machine.machinedb") : QStringLiteral("machine.sqlite");
    if (!database->open(dir.filePath(name), AbstractDatabase::CreateIfMissing)) {
        state.SkipWithError("no machine database");
        return;
    }
    // The machine's connectivity queue passes the events on at once.
    fixture.configuration()->televendSettings()->setEnabled(false);
    // Only the active flag changes between events; the name stays the same, so starts and ends
    // concern the same occurrence.
    auto const door = [](bool active) {
        return Statistics::TelemetryEvent { QStringLiteral("DOOR"), active, false, QString(), QString() };
    };
    // A start is logged before the loop and the flag flips before each timed event. The first
    // timed event is therefore an end with a start to match, and 20 iterations make ten ends and
    // ten starts.
    bool start = true;
    fixture.hub()->logTelemetryEvent(door(start));
    for (auto _ : state) {
        start = !start;
        if (!fixture.hub()->logTelemetryEvent(door(start)))
            state.SkipWithError("occurrence not recorded");
    }
    state.SetLabel(enciphered ? "enciphered" : "plain");
    database->close();
    zttools::envvar::EnvVars::EncryptedMachine.set(false);
}
BENCHMARK(BM_TelemetryOccurrence)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

// The same statements through the SQLite C library in one transaction, on a plain file of the same tables.
static void BM_RawTelemetry(benchmark::State &state)
{
    QTemporaryDir dir;
    sqlite3 *db = openRawCopy(dir);
    // rawTelemetry() only reads and updates, so the DOOR row has to exist before the loop.
    run(db, "INSERT INTO Evadts_Telemetry (Name, IsSlaveEvent) VALUES ('DOOR', 0)");
    bool start = true;
    for (auto _ : state) {
        // Flipped first, so the timed sequence begins with an end, in the same order as
        // BM_TelemetryOccurrence.
        start = !start;
        if (!rawTelemetry(db, start))
            state.SkipWithError("raw statements failed");
    }
    sqlite3_close(db);
}
BENCHMARK(BM_RawTelemetry)->Unit(benchmark::kMillisecond)->Iterations(20);

// One paid vend of payment through the statistics interface, on a copy of the kept 100,000-vend database,
// plain and enciphered: the product the machine dispensed last, then payment's vend event.
static void BM_InterfaceVendOn100kVends(benchmark::State &state)
{
    bool const enciphered = state.range(0) != 0;
    QTemporaryDir dir;
    QString error;
    // The vends are written to a copy in the temporary folder, so the kept database stays as it
    // was for the next run.
    QString const copy
        = dir.filePath(enciphered ? QStringLiteral("machine.machinedb") : QStringLiteral("machine.sqlite"));
    if (!statisticsbench::copyKeptDatabase(copy, enciphered, &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    zttools::envvar::EnvVars::EncryptedMachine.set(enciphered);
    // Built with the same product count that the loop uses as its modulus below.
    StatisticsFixture fixture(true, statisticsbench::Products);
    MachineDatabase *database = fixture.machine()->machineDatabase();
    database->close();
    // MustExist makes a missing copy an error; creating an empty database would time the wrong
    // thing.
    if (!database->open(copy, AbstractDatabase::MustExist)) {
        state.SkipWithError("the copy does not open");
        return;
    }
    Machine *machine = fixture.machine();
    QList<Product *> const products = fixture.configuration()->products();
    Payment::VendEvent const paid { true, Payment::coinDeviceName };
    int vend = 0;
    for (auto _ : state) {
        // Dispensing only prepares the vend, so it is kept out of the time.
        state.PauseTiming();
        // Goes round the products in order. The list must hold at least this many entries, as at()
        // does not accept an index beyond the end.
        Product *product = products.at(vend++ % statisticsbench::Products);
        auto *beverage = qobject_cast<Beverage *>(product);
        // Must come before onVendEvent(): the payment event carries no product, only the paid flag
        // and the device. A product that is not a beverage is dispensed without a recipe.
        machine->erogate(product, beverage ? beverage->recipe() : nullptr);
        state.ResumeTiming();
        machine->statisticsInterface()->onVendEvent(paid);
    }
    QSqlQuery recorded(fixture.hub()->plugin()->db());
    // The raw statements show a vend counted under both Resettable values; summing one of them
    // counts it once.
    recorded.exec(QStringLiteral("SELECT sum(Count) FROM Evadts_Beverages WHERE Resettable = 0"));
    // -1 means the query gave no row at all. A table without matching rows still yields one row
    // holding NULL, which reads as 0.
    qint64 const total = recorded.first() ? recorded.value(0).toLongLong() : -1;
    state.SetLabel(QStringLiteral("%1, %2 product vends stored")
                       .arg(enciphered ? QStringLiteral("enciphered") : QStringLiteral("plain"))
                       .arg(total)
                       .toStdString());
    database->close();
    zttools::envvar::EnvVars::EncryptedMachine.set(false);
}
BENCHMARK(BM_InterfaceVendOn100kVends)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

// The two counts of one coin tube as the CA17 block of a report reads them, on a copy of the kept database.
static void BM_CoinTubeRecordOn100kVends(benchmark::State &state)
{
    QTemporaryDir dir;
    QString error;
    QString const copy = dir.filePath(QStringLiteral("machine.sqlite"));
    if (!statisticsbench::copyKeptDatabase(copy, false, &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    zttools::envvar::EnvVars::EncryptedMachine.set(false);
    StatisticsFixture fixture(true, 6);
    MachineDatabase *database = fixture.machine()->machineDatabase();
    database->close();
    if (!database->open(copy, AbstractDatabase::MustExist)) {
        state.SkipWithError("the copy does not open");
        return;
    }
    StatisticsDatabasePlugin *plugin = fixture.hub()->plugin();
    int const coins[] = { 5, 10, 20, 50, 100, 200 };
    {
        // The inner block ends the query before the timing begins. It adds one row for each coin
        // value, with 40 coins inserted and 12 dispensed.
        QSqlQuery query(plugin->db());
        for (int value : coins)
            query.exec(QStringLiteral("INSERT INTO Evadts_Count_Coins_Manual_Invent (Value, "
                                      "CountCoinsInsertedManualInvent, CountCoinsDispensedManualInvent) "
                                      "VALUES (%1, 40, 12)")
                           .arg(value));
    }
    int tube = 0;
    for (auto _ : state) {
        // The record is built anew in each iteration, so its construction is timed along with the
        // two reads. The 6 must match the length of coins: tube 7 gives index 1 and the coin 10.
        CoinsManualInventObject record(tube % 6, coins[tube % 6], 10, plugin);
        benchmark::DoNotOptimize(record.coinsCountInserted() + record.coinsCountDispensed());
        ++tube;
    }
    state.SetLabel("per tube");
    database->close();
}
// 200 iterations make 33 full rounds of the six tubes and two more records.
BENCHMARK(BM_CoinTubeRecordOn100kVends)->Unit(benchmark::kMicrosecond)->Iterations(200);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
