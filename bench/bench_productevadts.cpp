// links: ZtCore1 ZtCore1TestCommon
#include "QtBenchmarkMain.h"
#include "RecipeFixture.h"

#include "database/MachineDatabase.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"
#include "product/Product.h"
#include "statistics/StatisticsDatabasePlugin.h"

#include <QEventLoop>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <vector>

namespace {

// Times the vend counts that one report asks for, on a plain and on an enciphered database.
// fillVends writes the rows once before timing. Each iteration then starts a worker thread that
// asks every product for its counts, while the main thread runs an event loop until the worker has
// finished.
constexpr int ProductCount = 200;

// Every product sold through the coin mechanism and both cashless readers under every price-list number,
// resettable and since initialisation.
bool fillVends(QSqlDatabase &db)
{
    // One transaction around all 96,000 rows (200 products, 2 states, 3 devices, 80 list numbers).
    // Without it SQLite would commit after every single insert.
    if (!db.transaction())
        return false;
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO Evadts_Beverages_Vends (Id, Resettable, PaymentDevice, "
                                  "PriceListNumber, Count) VALUES (?, ?, ?, ?, ?)"));
    for (int id = 1; id <= ProductCount; ++id) {
        for (int resettable = 0; resettable <= 1; ++resettable) {
            for (char const *device : { "CA", "DA", "DB" }) {
                for (int number = 1; number <= 80; ++number) {
                    // The values are bound by position, so the order of these calls has to follow
                    // the column list of the statement.
                    insert.addBindValue(id);
                    insert.addBindValue(resettable);
                    insert.addBindValue(QString::fromLatin1(device));
                    insert.addBindValue(number);
                    // A count that differs by product and list number and is never zero: product 3
                    // with number 7 gets 10.
                    insert.addBindValue(id + number);
                    if (!insert.exec())
                        return false;
                }
            }
        }
    }
    return db.commit();
}

} // namespace

// The LA fields of one EVA-DTS report for 200 products, asked from the report's own thread while the
// connection's thread serves the selects.
static void BM_ReportLAFields(benchmark::State &state)
{
    bool const enciphered = state.range(0) != 0;
    // Set before the fixture is built and the database opened. It is not restored afterwards; each
    // run sets its own value.
    zttools::envvar::EnvVars::EncryptedMachine.set(enciphered);
    // Declared before the fixture and so destroyed after it: the folder outlasts the objects that
    // use the database file in it.
    QTemporaryDir dir;
    RecipeFixture fixture(CoreEnvironment::MachineModule);
    MachineDatabase *database = fixture.machine()->machineDatabase();
    // The machine's own plug-in: a second one on the same database would create its tables again.
    StatisticsDatabasePlugin &plugin = *fixture.machine()->statisticsPlugin();
    QString const name = enciphered ? QStringLiteral("machine.machinedb") : QStringLiteral("machine.sqlite");
    if (!database->open(dir.filePath(name), AbstractDatabase::CreateIfMissing) || !fillVends(plugin.db())) {
        state.SkipWithError("cannot fill the statistics table");
        return;
    }
    fixture.machine()->setStatisticsPlugin(&plugin);
    std::vector<std::unique_ptr<Product>> products;
    for (int id = 1; id <= ProductCount; ++id) {
        products.push_back(std::make_unique<Product>());
        // The id is all these products are given; 1 to 200 matches the ids written by fillVends.
        products.back()->setDbId(id);
    }

    for (auto _ : state) {
        qint64 total = 0;
        // Ten requests per product, five for each of the two resettable values, make 2000 per
        // iteration. The worker alone writes the total, and the main thread reads it after the
        // finished signal.
        std::unique_ptr<QThread> report(QThread::create([&products, &total] {
            for (auto const &product : products) {
                for (bool resettable : { true, false }) {
                    total += product->getLAProductVends(resettable, 0, 0).toLongLong();
                    for (int quarter = 0; quarter < 4; ++quarter)
                        total += product->getLAProductVends(resettable, quarter, 1).toLongLong();
                }
            }
        }));
        // The main thread has to keep handling events while the worker asks; blocking in
        // QThread::wait() would stop it from serving the selects. The loop belongs to the main
        // thread, so the finished signal is queued and takes effect inside exec() even if the
        // worker ends early.
        QEventLoop loop;
        QObject::connect(report.get(), &QThread::finished, &loop, &QEventLoop::quit);
        report->start();
        loop.exec();
        // Uses the sum, so that the compiler cannot drop it as an unused result.
        benchmark::DoNotOptimize(total);
    }
    state.SetLabel(enciphered ? "enciphered" : "plain");
    database->close();
}
BENCHMARK(BM_ReportLAFields)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
