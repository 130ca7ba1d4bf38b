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

} // namespace

// A configuration report of 100 PC1 and 400 LC1 lines imported from a file on the 100-product configuration,
// in the standard and the customised LC1 handling; the prices alternate between two sets, so every
// iteration changes each one. Counters: the SQL statements and the writes on the configuration's
// connection per import, the products reached and the import's result.
static void BM_ApplyPriceReport(benchmark::State &state)
{
    bool const customised = state.range(0) != 0;
    zttools::envvar::EnvVars::EncryptedMachine.set(false);
    StatisticsFixture fixture(true, 100);
    Configuration *configuration = fixture.configuration();
    configuration->evadtsCustomizationSettings()->setCustomizationMode(
        customised ? BaseEvadtsCustomizationSettings::Pa7ToLa1 : BaseEvadtsCustomizationSettings::Off);
    // The fixture's catalogue repeats item numbers: each product gets its own.
    QList<int> itemNumbers;
    for (Product *product : configuration->products()) {
        if (itemNumbers.size() == 100)
            break;
        product->setItemNumber(1000 + itemNumbers.size());
        itemNumbers.append(product->itemNumber());
    }
    QSet<Product *> reached;
    for (int item : qAsConst(itemNumbers))
        reached.insert(configuration->productFromItemNumber(item));
    QTemporaryDir dir;
    QString const path = dir.filePath(QStringLiteral("report.txt"));
    EvadtsConfigurationReportHandler handler;
    int changes = 0;
    QObject::connect(&handler, &EvadtsConfigurationReportHandler::pricesChanged, [&changes] { ++changes; });

    QSqlDatabase &db = fixture.group->group()->database()->db();
    auto *handle = *static_cast<sqlite3 *const *>(db.driver()->handle().data());
    StatementCount count;
    sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, countStatement, &count);
    bool allApplied = true;
    int imports = 0;
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            state.SkipWithError("report file not written");
            break;
        }
        file.write(priceReport(itemNumbers, customised, imports % 2));
        file.close();
        QElapsedTimer clock;
        clock.start();
        allApplied = handler.handleReportFile(path) && allApplied;
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        ++imports;
    }
    sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    state.counters["lines"] = itemNumbers.size() * 5;
    state.counters["products_reached"] = reached.size();
    state.counters["statements_per_import"] = imports ? double(count.statements) / imports : 0;
    state.counters["writes_per_import"] = imports ? double(count.writes) / imports : 0;
    state.counters["prices_changed_per_import"] = imports ? double(changes) / imports : 0;
    state.counters["applied"] = allApplied ? 1 : 0;
}
BENCHMARK(BM_ApplyPriceReport)
    ->ArgName("customised")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
