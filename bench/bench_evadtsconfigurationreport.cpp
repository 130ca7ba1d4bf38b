// links: ZtCore1 ZtCore1TestCommon sqlite3
#include "QtBenchmarkMain.h"
#include "StatisticsFixture.h"

#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "envvar/EnvVars.h"
#include "product/Product.h"
#include "statistics/EvadtsConfigurationReportHandler.h"
#include "statistics/EvadtsCustomizationSettings.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QPair>
#include <QSet>
#include <QSqlDriver>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <memory>

namespace {

struct StatementCount
{
    int statements = 0;
    int writes = 0;
};

int countStatement(unsigned type, void *context, void *, void *text)
{
    if (type != SQLITE_TRACE_STMT)
        return 0;
    auto *count = static_cast<StatementCount *>(context);
    QByteArray const sql = QByteArray(static_cast<char const *>(text)).trimmed().left(7).toUpper();
    ++count->statements;
    if (sql.startsWith("INSERT") || sql.startsWith("UPDATE") || sql.startsWith("DELETE") || sql.startsWith("REPLACE"))
        ++count->writes;
    return 0;
}

// A configuration report of one PC1 line per product and one LC1 line per product and price list (list
// indexes 1 to 4 in the customised handling), the prices shifted by the given amount.
QByteArray priceReport(QList<int> const &itemNumbers, bool customised, int shift)
{
    QByteArray text("DXS*TERM000001*VA*V0/6*1\r\n");
    for (int item : itemNumbers)
        text += QStringLiteral("PC1*%1*%2\r\n").arg(item).arg(100 + shift).toLatin1();
    for (int item : itemNumbers) {
        for (int list = 0; list < 4; ++list)
            text += QStringLiteral("LC1*%1*%2*%3\r\n")
                        .arg(customised ? list + 1 : list)
                        .arg(item)
                        .arg(110 + 10 * list + shift)
                        .toLatin1();
    }
    text += "DXE*1*1\r\n";
    return text;
}

// The 100-product configuration, each product with an item number of its own, and the handler that imports
// the report from a file.
struct PriceReportSetup
{
    explicit PriceReportSetup(bool customised)
    {
        zttools::envvar::EnvVars::EncryptedMachine.set(false);
        fixture = std::make_unique<StatisticsFixture>(true, 100);
        Configuration *configuration = fixture->configuration();
        configuration->evadtsCustomizationSettings()->setCustomizationMode(
            customised ? BaseEvadtsCustomizationSettings::Pa7ToLa1 : BaseEvadtsCustomizationSettings::Off);
        // The fixture's catalogue repeats item numbers: each product gets its own.
        for (Product *product : configuration->products()) {
            if (itemNumbers.size() == 100)
                break;
            product->setItemNumber(1000 + itemNumbers.size());
            itemNumbers.append(product->itemNumber());
        }
        path = dir.filePath(QStringLiteral("report.txt"));
    }

    bool writeReport(int shift) const
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        bool const customised = fixture->configuration()->evadtsCustomizationSettings()->customizationMode()
            == BaseEvadtsCustomizationSettings::Pa7ToLa1;
        return file.write(priceReport(itemNumbers, customised, shift)) > 0;
    }

    sqlite3 *handle() const
    {
        QSqlDatabase &db = fixture->group->group()->database()->db();
        return *static_cast<sqlite3 *const *>(db.driver()->handle().data());
    }

    std::unique_ptr<StatisticsFixture> fixture;
    QList<int> itemNumbers;
    QTemporaryDir dir;
    QString path;
    EvadtsConfigurationReportHandler handler;
};

// The stored price of every row of the configuration's price table, by row id.
QHash<qint64, qint64> storedPrices(sqlite3 *handle)
{
    QHash<qint64, qint64> prices;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(handle, "SELECT id_price, price FROM Product_Price", -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW)
            prices.insert(sqlite3_column_int64(statement, 0), sqlite3_column_int64(statement, 1));
    }
    sqlite3_finalize(statement);
    return prices;
}

bool run(sqlite3 *handle, char const *sql)
{
    return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace

// A configuration report of 100 PC1 and 400 LC1 lines imported from a file on the 100-product configuration,
// in the standard and the customised LC1 handling, after a first import that made every product's rows; the
// prices alternate between two sets, so every iteration changes each one. Counters: the SQL statements and
// the writes on the configuration's connection per import, the products reached, the longest import and the
// import's result.
static void BM_ApplyPriceReport(benchmark::State &state)
{
    PriceReportSetup setup(state.range(0) != 0);
    Configuration *configuration = setup.fixture->configuration();
    QSet<Product *> reached;
    for (int item : qAsConst(setup.itemNumbers))
        reached.insert(configuration->productFromItemNumber(item));
    // A first import gives every product a row for each combination: the measured ones change those rows.
    if (!setup.writeReport(1) || !setup.handler.handleReportFile(setup.path)) {
        state.SkipWithError("first report not applied");
        return;
    }
    int changes = 0;
    QObject::connect(&setup.handler, &EvadtsConfigurationReportHandler::pricesChanged, [&changes] { ++changes; });
    sqlite3 *handle = setup.handle();
    StatementCount count;
    sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, countStatement, &count);
    bool allApplied = true;
    int imports = 0;
    // The import runs on the calling thread without returning to its event loop: its longest run is how long
    // the main thread stalls.
    qint64 longest = 0;
    for (auto _ : state) {
        if (!setup.writeReport(imports % 2)) {
            state.SkipWithError("report file not written");
            break;
        }
        QElapsedTimer clock;
        clock.start();
        allApplied = setup.handler.handleReportFile(setup.path) && allApplied;
        qint64 const elapsed = clock.nsecsElapsed();
        longest = std::max(longest, elapsed);
        state.SetIterationTime(elapsed / 1e9);
        ++imports;
    }
    sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    state.counters["lines"] = setup.itemNumbers.size() * 5;
    state.counters["products_reached"] = reached.size();
    state.counters["statements_per_import"] = imports ? double(count.statements) / imports : 0;
    state.counters["writes_per_import"] = imports ? double(count.writes) / imports : 0;
    state.counters["prices_changed_per_import"] = imports ? double(changes) / imports : 0;
    state.counters["longest_stall_ms"] = longest / 1e6;
    state.counters["applied"] = allApplied ? 1 : 0;
}
BENCHMARK(BM_ApplyPriceReport)
    ->ArgName("customised")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The anchor of the case above: the prices that an import changes, written straight through the SQLite library
// on the configuration's own connection, one prepared UPDATE per changed row, every import's rows in one
// transaction. The rows and values are those the imports leave in the file, alternating as they do.
// Counters: the rows written per import.
static void BM_WriteChangedPricesDirectly(benchmark::State &state)
{
    PriceReportSetup setup(state.range(0) != 0);
    sqlite3 *handle = setup.handle();
    // The table after an import of each set of prices.
    QHash<qint64, qint64> tables[2];
    for (int shift = 0; shift < 2; ++shift) {
        bool const applied = setup.writeReport(shift) && setup.handler.handleReportFile(setup.path);
        if (!applied) {
            state.SkipWithError("report not applied");
            return;
        }
        tables[shift] = storedPrices(handle);
    }
    // The rows each import changes: from the other set's values to its own.
    QList<QPair<qint64, qint64>> changes[2];
    for (int shift = 0; shift < 2; ++shift) {
        for (auto row = tables[shift].cbegin(); row != tables[shift].cend(); ++row) {
            if (tables[1 - shift].value(row.key(), -1) != row.value())
                changes[shift].append({ row.key(), row.value() });
        }
    }
    sqlite3_stmt *update = nullptr;
    if (sqlite3_prepare_v2(handle, "UPDATE Product_Price SET price = ? WHERE id_price = ?", -1, &update, nullptr)
        != SQLITE_OK) {
        state.SkipWithError("statement not prepared");
        return;
    }
    // The file holds the second set: the first write goes to the first.
    int writes = 0;
    bool written = true;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        written = run(handle, "BEGIN") && written;
        for (QPair<qint64, qint64> const &change : qAsConst(changes[writes % 2])) {
            sqlite3_bind_int64(update, 1, change.second);
            sqlite3_bind_int64(update, 2, change.first);
            written = sqlite3_step(update) == SQLITE_DONE && written;
            sqlite3_reset(update);
        }
        written = run(handle, "COMMIT") && written;
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        ++writes;
    }
    sqlite3_finalize(update);
    if (!written)
        state.SkipWithError("a row was not written");
    state.counters["rows_per_import"] = changes[0].size();
}
BENCHMARK(BM_WriteChangedPricesDirectly)
    ->ArgName("customised")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
