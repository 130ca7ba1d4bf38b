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

// The text of each statement with its values, the transaction frame left out.
int recordStatement(unsigned type, void *context, void *statement, void *text)
{
    if (type != SQLITE_TRACE_STMT || QByteArray(static_cast<char const *>(text)).startsWith("--"))
        return 0;
    char *expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(statement));
    if (!expanded)
        return 0;
    QByteArray const sql(expanded);
    sqlite3_free(expanded);
    QByteArray const head = sql.trimmed().left(9).toUpper();
    for (char const *frame : { "BEGIN", "COMMIT", "END", "ROLLBACK", "SAVEPOINT", "RELEASE" }) {
        if (head.startsWith(frame))
            return 0;
    }
    static_cast<QList<QByteArray> *>(context)->append(sql);
    return 0;
}

QByteArray pragmaValue(sqlite3 *handle, char const *name)
{
    sqlite3_stmt *statement = nullptr;
    QByteArray value;
    if (sqlite3_prepare_v2(handle, QByteArray("PRAGMA ") + name, -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        value = reinterpret_cast<char const *>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    return value;
}

bool run(sqlite3 *handle, QByteArray const &sql)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK)
        return false;
    int step = SQLITE_ROW;
    while (step == SQLITE_ROW)
        step = sqlite3_step(statement);
    sqlite3_finalize(statement);
    return step == SQLITE_DONE;
}

} // namespace

// A configuration report of 100 PC1 and 400 LC1 lines imported from a file on the 100-product configuration,
// in the standard and the customised LC1 handling; the prices alternate between two sets, so every
// iteration changes each one. Counters: the SQL statements and the writes on the configuration's
// connection per import, the products reached, the longest import and the import's result.
static void BM_ApplyPriceReport(benchmark::State &state)
{
    PriceReportSetup setup(state.range(0) != 0);
    Configuration *configuration = setup.fixture->configuration();
    QSet<Product *> reached;
    for (int item : qAsConst(setup.itemNumbers))
        reached.insert(configuration->productFromItemNumber(item));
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

// The anchor of the case above: the statements of its imports, recorded with their values, replayed through
// the SQLite library on a copy of the configuration file, every import's statements in one transaction, on a
// connection set up as the configuration's. Counters: the statements replayed per import.
static void BM_ReplayPriceReportStatements(benchmark::State &state)
{
    PriceReportSetup setup(state.range(0) != 0);
    sqlite3 *handle = setup.handle();
    // Two imports, so that the replays alternate the prices as the imports do.
    QList<QByteArray> recorded[2];
    for (int shift = 0; shift < 2; ++shift) {
        sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, recordStatement, &recorded[shift]);
        bool const written = setup.writeReport(shift);
        bool const applied = written && setup.handler.handleReportFile(setup.path);
        sqlite3_trace_v2(handle, 0, nullptr, nullptr);
        if (!applied) {
            state.SkipWithError("report not applied");
            return;
        }
    }
    QByteArray const copyPath = setup.dir.filePath(QStringLiteral("copy.db")).toUtf8();
    sqlite3 *copy = nullptr;
    if (sqlite3_open_v2(copyPath.constData(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        sqlite3_close(copy);
        state.SkipWithError("copy not opened");
        return;
    }
    sqlite3_backup *backup = sqlite3_backup_init(copy, "main", handle, "main");
    bool const copied = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    sqlite3_backup_finish(backup);
    for (char const *pragma : { "journal_mode", "synchronous", "foreign_keys" })
        run(copy, QByteArray("PRAGMA ") + pragma + '=' + pragmaValue(handle, pragma));
    if (!copied) {
        sqlite3_close(copy);
        state.SkipWithError("file not copied");
        return;
    }
    int replays = 0;
    bool replayed = true;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        replayed = run(copy, "BEGIN") && replayed;
        for (QByteArray const &sql : qAsConst(recorded[replays % 2]))
            replayed = run(copy, sql) && replayed;
        replayed = run(copy, "COMMIT") && replayed;
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        ++replays;
    }
    sqlite3_close(copy);
    if (!replayed)
        state.SkipWithError("a statement failed");
    state.counters["statements_per_import"] = recorded[0].size();
}
BENCHMARK(BM_ReplayPriceReportStatements)
    ->ArgName("customised")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
