// clang-format off
// links: ZtBridge1 ZtBridge1TestCommon ZtGui1TestCommon ZtCore1TestCommon ZtHardware1TestCommon ZtTools1TestCommon Qt5::Quick sqlite3
// clang-format on
#include "BridgeLargeGroup.h"
#include "BridgeTestEnvironment.h"
#include "ConfigurationGroupFixture.h"
#include "GuiBenchmarkMain.h"

#include "bridge/interface/EnergySaving.h"
#include "bridge/payment/ProductsPrice.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/EnergySavingSettings.h"
#include "configuration/InstantSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PaymentSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "envvar/EnvVars.h"
#include "product/Product.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <memory>

namespace benchbridgeprices {

using kio::payment::ProductsPrice;
using Request = std::map<kio::ProductDbId, ProductsPrice::ProductPrices>;

// The bridge over the real core with a group of 200 products current, and the same group enciphered beside it.
BridgeTestEnvironment *environment()
{
    static BridgeTestEnvironment *const built = keptUntilExit(makeLargeGroupEnvironment("bench_bridgeprices"));
    return built;
}

QString const &plainFile()
{
    // The path is read once and kept, because the current group file changes as useGroup switches
    // groups. The first call therefore has to come while the plain large group is still current.
    static QString const file = environment() ? environment()->currentGroupFile() : QString();
    return file;
}

QString const &encipheredFile()
{
    // The enciphered group is built on first use, before any timed loop. A failure leaves an empty
    // path, which is kept for later calls and which useGroup turns down.
    static QString const file = [] {
        if (!environment())
            return QString();
        static QTemporaryDir folder;
        ConfigurationGroupFixture group;
        group.modelName = environment()->gui().environment()->databaseModelName();
        group.loadable = true;
        // The same 200 products and 50 categories as in the plain group, so that the two price
        // runs differ by the enciphering and not by the amount of data.
        group.products = 200;
        group.categories = 50;
        QString error;
        ConfigurationGroupFixture::Files const built
            = group.build(folder.path(), QStringLiteral("LargeVault"), true, &error);
        // The file is copied into the folder of the configuration groups under the suffix for
        // encrypted files, apart from the temporary folder it was built in.
        QString const target = environment()->gui().configurationManager()->configurationGroupsFolder()
            + QStringLiteral("LargeVault.") + ConfigurationGroup::EncryptedFileSuffix;
        // QFile::copy does not overwrite, so a target that already exists ends in an empty path
        // just as a failed build does.
        if (built.enciphered.isEmpty() || !QFile::copy(built.enciphered, target)) {
            qWarning("bench_bridgeprices: %s", qPrintable(error));
            return QString();
        }
        return target;
    }();
    return file;
}

// Makes the group current, deciphering or not as its file is.
bool useGroup(QString const &file, bool enciphered)
{
    // The setting is changed before the group is loaded, so that it already matches the file when
    // setConfigurationGroup runs. Callers must have checked environment() first, since it is
    // dereferenced here without a test.
    zttools::envvar::EnvVars::EncryptedConfig.set(enciphered);
    ConfigurationManager *const configurations = environment()->gui().configurationManager();
    // The order matters: the group comes first, then the configuration within it, and the first
    // step that fails stops the rest.
    return !file.isEmpty() && configurations->setConfigurationGroup(file)
        && configurations->setConfiguration(ConfigurationGroupFixture::FirstConfigurationId)
        && gCoreEnv->configuration() != nullptr;
}

// Four bands for each of the first 200 products, the prices moved by the round.
Request request(int round)
{
    Request result;
    int index = 0;
    for (Product const *product : gCoreEnv->configuration()->products()) {
        // Null products and those without a positive id are passed over and do not use up an
        // index. Once 200 are taken, the remaining products fall through here too.
        if (!product || product->dbId() <= 0 || index == 200)
            continue;
        ProductsPrice::ProductPrices &prices = result[kio::ProductDbId(std::uint32_t(product->dbId()))];
        for (int band = 0; band < 4; ++band) {
            ProductsPrice::Prices entry;
            // For index 3, band 2 and round 57 the coin price is 100 + 3 + 2 + 7 = 112, and the
            // cashless prices are 113 and 114. The round term differs between neighbouring rounds,
            // even from 49 to 50 where it drops to 0, so no save repeats the prices of the one
            // before.
            entry.coin = 100 + index + band + round % 50;
            entry.cashless1 = entry.coin + 1;
            entry.cashless2 = entry.coin + 2;
            prices[kio::payment::TimeBands::TimeBand(band)] = entry;
        }
        ++index;
    }
    return result;
}

// Shared body of the plain and the enciphered run. The flag picks both the file and the matching
// setting, so the two cannot get out of step.
void setPrices(benchmark::State &state, bool enciphered)
{
    if (!environment() || !useGroup(enciphered ? encipheredFile() : plainFile(), enciphered)) {
        state.SkipWithError("environment not ready");
        return;
    }
    gCoreEnv->configuration()->paymentSettings()->setDecimalPoint(2);
    bridge::payment::ProductsPrice accessor(nullptr);
    int round = 0;
    for (auto _ : state) {
        // Building the request walks the products and fills a map, so it is kept out of the time.
        // Only the call that sets the prices is measured.
        state.PauseTiming();
        Request const prices = request(++round);
        state.ResumeTiming();
        accessor.setProductsPrices(prices);
    }
    // The request is built once more just for its size, which is the number of products priced in
    // each round.
    state.counters["products"] = double(request(0).size());
    // Back to the value the plain group needs, so that the enciphered run does not leave its
    // setting behind.
    zttools::envvar::EnvVars::EncryptedConfig.set(false);
}

void BM_SetProductsPricesPlain(benchmark::State &state) { setPrices(state, false); }
BENCHMARK(BM_SetProductsPricesPlain)->Unit(benchmark::kMillisecond);

// Same work as the plain run on equally large data, so the gap between the two times shows what
// the enciphered file adds.
void BM_SetProductsPricesEnciphered(benchmark::State &state) { setPrices(state, true); }
BENCHMARK(BM_SetProductsPricesEnciphered)->Unit(benchmark::kMillisecond);

// Reads the prices of the whole plain group through the accessor. The group is made current anew,
// because an earlier run may have left the enciphered one.
void BM_ProductsPrices(benchmark::State &state)
{
    if (!environment() || !useGroup(plainFile(), false)) {
        state.SkipWithError("environment not ready");
        return;
    }
    bridge::payment::ProductsPrice accessor(nullptr);
    // Declared outside the loop so that the size of the last result can be reported without
    // another read.
    std::size_t read = 0;
    for (auto _ : state) {
        auto const prices = accessor.productsPrices();
        read = prices.size();
        benchmark::DoNotOptimize(prices);
    }
    state.counters["products"] = double(read);
}
BENCHMARK(BM_ProductsPrices)->Unit(benchmark::kMillisecond);

// The same 2400 rows written, then read, through the SQLite C library in one transaction each.
void BM_DirectSqlite(benchmark::State &state)
{
    QTemporaryDir folder;
    QString const file = folder.filePath(QStringLiteral("prices.sqlite"));
    sqlite3 *db = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK
        || sqlite3_exec(db,
               "CREATE TABLE Product_Price (id_price INTEGER PRIMARY KEY AUTOINCREMENT, id_configuration INTEGER NOT "
               "NULL, id_product INTEGER NOT NULL, price INTEGER NOT NULL, payment_type INTEGER NOT NULL, user_group "
               "INTEGER NOT NULL, price_list INTEGER NOT NULL, time_band INTEGER NOT NULL, executive_line INTEGER)",
               nullptr, nullptr, nullptr)
            != SQLITE_OK) {
        state.SkipWithError("database not made");
        // SQLite usually hands out a handle even when opening fails, so it is closed on this path
        // as well. Closing a null handle does nothing.
        sqlite3_close(db);
        return;
    }
    // Both statements are prepared once and reused in each round, so the loop does not pay for
    // parsing SQL. They share configuration id 7, so the query finds just what the insert wrote.
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db,
        "INSERT OR REPLACE INTO Product_Price (id_price, id_configuration, id_product, price, payment_type, "
        "user_group, price_list, time_band, executive_line) VALUES (?, 7, ?, ?, ?, 0, 0, ?, 0)",
        -1, &insert, nullptr);
    sqlite3_stmt *select = nullptr;
    sqlite3_prepare_v2(db,
        "SELECT id_product, time_band, payment_type, price FROM Product_Price WHERE id_configuration = 7 ORDER BY "
        "id_product",
        -1, &select, nullptr);
    int round = 0;
    long long sum = 0;
    for (auto _ : state) {
        ++round;
        // One transaction around the 200 * 4 * 3 = 2400 inserts. Without it each insert would
        // commit on its own, and the time would mostly be that of the commits.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        // The ids restart at 1 in each round, so INSERT OR REPLACE overwrites the rows of the
        // round before and the table stays at 2400 rows.
        int id = 0;
        for (int product = 1; product <= 200; ++product) {
            for (int band = 0; band < 4; ++band) {
                for (int type = 0; type < 3; ++type) {
                    sqlite3_bind_int(insert, 1, ++id);
                    sqlite3_bind_int(insert, 2, product);
                    sqlite3_bind_int(insert, 3, 100 + product + band + type + round % 50);
                    sqlite3_bind_int(insert, 4, type);
                    sqlite3_bind_int(insert, 5, band);
                    sqlite3_step(insert);
                    // A statement has to be reset before its parameters can be bound again. The
                    // bindings survive the reset, but all five are set anew for the next row.
                    sqlite3_reset(insert);
                }
            }
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        // The read follows the commit and visits each row. The sum gives the values a use, so the
        // reading cannot be dropped as dead code.
        while (sqlite3_step(select) == SQLITE_ROW)
            sum += sqlite3_column_int(select, 3);
        sqlite3_reset(select);
    }
    benchmark::DoNotOptimize(sum);
    // Statements are finalized before the connection, because sqlite3_close refuses to close while
    // any are left. The temporary folder, declared first, is removed last.
    sqlite3_finalize(insert);
    sqlite3_finalize(select);
    sqlite3_close(db);
}
BENCHMARK(BM_DirectSqlite)->Unit(benchmark::kMillisecond);

// An energy-saving schedule of 28 states, four a day, replaced whole.
void BM_EnergySchedule28(benchmark::State &state)
{
    if (!environment() || !useGroup(plainFile(), false)) {
        state.SkipWithError("environment not ready");
        return;
    }
    // Boilers at 900: the temperatures below lie within the published bounds.
    MachineSettings *const machine = gCoreEnv->configuration()->machineSettings();
    machine->setBoilerEspressoTemperature(900);
    machine->instantSettings()->setBoilerInstantTemperature(900);
    bridge::interface::EnergySaving saving(nullptr);
    // Built whole: the fixture's stored values are numbers without an interface counterpart.
    nonstd::optional_lite::optional<kio::interface::EnergySaving::Settings> settings
        = kio::interface::EnergySaving::Settings();
    settings->timeToSoftMode = 20;
    settings->wakeUpTimeFromDeep = 10;
    settings->softMode.espressoBoilerTemperature = 700;
    settings->softMode.instantBoilerTemperature = 700;
    settings->deepMode.espressoBoilerTemperature = 700;
    settings->deepMode.instantBoilerTemperature = 700;
    settings->states.clear();
    // Seven days with four states each make 28. The times are 0, 6, 12 and 18 o'clock and the
    // modes run 0, 1, 2, 0, so neighbouring states within a day differ in mode.
    for (int day = 1; day <= 7; ++day) {
        for (int quarter = 0; quarter < 4; ++quarter) {
            kio::interface::EnergySaving::State entry;
            entry.day = Qt::DayOfWeek(day);
            entry.time = QTime(quarter * 6, 0);
            entry.mode = kio::interface::EnergySaving::Mode(quarter % 3);
            settings->states.push_back(entry);
        }
    }
    for (auto _ : state)
        saving.setSettings(settings);
    // Counted in the core's own settings and not in the list passed in, so the number shows what
    // really arrived there.
    state.counters["states"]
        = double(gCoreEnv->configuration()->machineSettings()->energySavingSettings()->states().size());
}
BENCHMARK(BM_EnergySchedule28)->Unit(benchmark::kMillisecond);

} // namespace benchbridgeprices

int main(int argc, char **argv) { return runGuiBenchmarks(argc, argv); }
