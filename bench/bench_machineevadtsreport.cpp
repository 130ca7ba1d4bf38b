// links: ZtCore1 ZtCore1TestCommon sqlite3
#include "QtBenchmarkMain.h"
#include "StatisticsFixture.h"

#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "envvar/EnvVars.h"
#include "payment/Payment.h"
#include "product/Product.h"
#include "statistics/Evadts.h"
#include "statistics/Statistics.h"
#include "statistics/StatisticsDatabasePlugin.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSqlQuery>

#include <sqlite3.h>

#include <memory>
#include <new>

namespace {

// The dictionary's beverage groups with request entries of their sizes: PA1 to PA6 by product, PA7 by product,
// device and price list.
void fillEntries()
{
    for (int i = 0; i < 25; ++i) {
        EvadtsExtr &entry = Evadts::evadtsBeverageExtractors[i];
        entry.~EvadtsExtr();
        new (&entry) EvadtsExtr(QStringLiteral("PA%1%2").arg(1 + i / 5).arg(1 + i % 5, 2, 10, QLatin1Char('0')),
            AbstractEvadtsExtr::TypeFirstValue, QStringLiteral("Evadts_Beverages"), QStringLiteral("Count"),
            EvadtsReq(QStringLiteral("Resettable"), 0), QString(), 10, BaseEvadtsCustomizationSettings::Off);
        entry.setRequestType(AbstractEvadtsExtr::TypeFirstValue);
    }
    for (int i = 0; i < 8; ++i) {
        EvadtsExtr &entry = Evadts::evadtsBeverageSaleExtractors[i];
        entry.~EvadtsExtr();
        new (&entry) EvadtsExtr(QStringLiteral("PA7%1").arg(i + 1, 2, 10, QLatin1Char('0')),
            AbstractEvadtsExtr::TypeFirstValue, QStringLiteral("Evadts_Beverages_Vends"), QStringLiteral("Count"),
            EvadtsReq(QStringLiteral("Resettable"), 0), QString(), 10, BaseEvadtsCustomizationSettings::Off);
        entry.setRequestType(AbstractEvadtsExtr::TypeFirstValue);
    }
}

struct Machine100
{
    Machine100()
    {
        zttools::envvar::EnvVars::EncryptedMachine.set(false);
        fixture = std::make_unique<StatisticsFixture>(true, 100);
        fillEntries();
        hub()->evadts()->setupExtractors(hub()->plugin());
        gCoreEnv->payment()->setGeneralProtocol(Payment::GeneralProtocolMdb);
        for (Product *product : fixture->configuration()->products()) {
            product->setIsDisplayed(true);
            hub()->addProductStatistics(product, Statistics::VendPaid);
            for (int list = 1; list <= 5; ++list)
                hub()->addProductSalesStatistics(product, QStringLiteral("CA"), list);
        }
    }
    Statistics *hub() const { return fixture->hub(); }
    std::unique_ptr<StatisticsFixture> fixture;
};

Machine100 &machine()
{
    static Machine100 instance;
    return instance;
}

int preparedStatements()
{
    int count = 0;
    for (AbstractEvadtsExtr *entry : machine().hub()->evadts()->allExtractors())
        count += static_cast<EvadtsExtr *>(entry)->preparedStatements();
    return count;
}

} // namespace

// The whole report, chunked as an audit device reads it: total time, time to the first chunk of 31
// characters, statements prepared per report.
static void BM_MachineReport(benchmark::State &state)
{
    Evadts *evadts = machine().hub()->evadts();
    QObject owner;
    double firstChunk = 0;
    int reports = 0;
    int const preparedBefore = preparedStatements();
    for (auto _ : state) {
        evadts->lock(&owner);
        QEventLoop loop;
        QElapsedTimer clock;
        bool first = true;
        auto connection = QObject::connect(evadts, &AbstractEvadts::generationProgressChanged, &loop,
            [&](bool terminated, int) {
                if (first) {
                    firstChunk += clock.nsecsElapsed() / 1e6;
                    first = false;
                }
                if (terminated)
                    loop.quit();
            });
        clock.start();
        evadts->generate(&owner, 31);
        loop.exec();
        QObject::disconnect(connection);
        evadts->unlock(&owner);
        ++reports;
    }
    state.counters["first_chunk_ms"] = firstChunk / reports;
    state.counters["prepared_per_report"] = double(preparedStatements() - preparedBefore) / reports;
    state.counters["report_chars"] = evadts->cStringLength();
}
BENCHMARK(BM_MachineReport)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same SELECT statements of the price-list walk through the SQLite C library, one prepared statement reused.
static void BM_SameSelectsInSqlite(benchmark::State &state)
{
    QString const file = machine().fixture->file;
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db,
        "SELECT * FROM Evadts_Beverages_Vends WHERE Id = ?1 AND PaymentDevice = ?2 AND PriceListNumber = ?3 AND "
        "Resettable = ?4",
        -1, &statement, nullptr);
    QList<Product *> const products = machine().fixture->configuration()->products();
    struct Device
    {
        char const *name;
        int lists;
    };
    Device const devices[] = { { "CA", 5 }, { "DA", 81 }, { "DB", 81 }, { "TA", 5 } };
    for (auto _ : state) {
        int rows = 0;
        for (Product *product : products) {
            for (Device const &device : devices) {
                for (int list = 1; list <= device.lists; ++list) {
                    sqlite3_bind_int(statement, 1, product->dbId());
                    sqlite3_bind_text(statement, 2, device.name, -1, SQLITE_STATIC);
                    sqlite3_bind_int(statement, 3, list);
                    sqlite3_bind_int(statement, 4, 0);
                    while (sqlite3_step(statement) == SQLITE_ROW)
                        ++rows;
                    sqlite3_reset(statement);
                }
            }
        }
        benchmark::DoNotOptimize(rows);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
}
BENCHMARK(BM_SameSelectsInSqlite)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
