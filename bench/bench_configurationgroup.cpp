// links: ZtCore1 ZtCore1TestCommon
#include "ConfigurationGroupFixture.h"
#include "LoadedGroupFixture.h"
#include "QtBenchmarkMain.h"
#include "configuration/Configuration.h"
#include "configurationupgrader/ConfigurationSchema.h"
#include "database/ConfigurationGroupDatabase.h"
#include "envvar/EnvVars.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// The fixture group with a catalogue of 200 products, written once per run.
ConfigurationGroupFixture::Files const &group()
{
    // The directory is declared before the files because the lambda writes into it. Both are
    // static, so the paths stay valid until the program ends. The fixture is built on the first
    // call, which the benchmarks make ahead of their loops to keep that cost out of the timing.
    static QTemporaryDir dir;
    static ConfigurationGroupFixture::Files const files = [] {
        ConfigurationGroupFixture fixture;
        fixture.products = 200;
        return fixture.build(dir.path(), QStringLiteral("bench"), true);
    }();
    return files;
}

} // namespace

// The anchor for the configuration load: the sqlite3 program reading every row of every table.
static void BM_SqliteReadsEveryRow(benchmark::State &state)
{
    QString const program = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    QString const path = group().plain;
    if (program.isEmpty() || path.isEmpty()) {
        state.SkipWithError("no sqlite3 program or no fixture");
        return;
    }
    // All the selects are joined into one script, so a pass starts a single process however many
    // tables there are.
    QStringList statements;
    for (ConfigurationSchema::Table const &table : ConfigurationSchema::tables())
        statements.append(QStringLiteral("SELECT * FROM %1;").arg(table.name));
    QString const script = statements.join(QLatin1Char(' '));
    for (auto _ : state) {
        // A pass covers the start of the process as well as its reading. The child's work shows in
        // the wall-clock column, since the CPU column counts this process only.
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(program, { QStringLiteral("-readonly"), path, script });
        // The wait returns false when the program did not start or ran past 30 seconds, and the
        // exit code is looked at only after a finished run.
        if (!process.waitForFinished(30000) || process.exitCode() != 0) {
            state.SkipWithError("sqlite3 failed");
            return;
        }
    }
}
BENCHMARK(BM_SqliteReadsEveryRow)->Unit(benchmark::kMillisecond);

// Opening the group through the configuration-group database: plain, or deciphered into memory.
static void BM_OpenGroup(benchmark::State &state)
{
    // Argument 0 picks the plain file and 1 the enciphered one.
    bool const enciphered = state.range(0) != 0;
    QString const path = enciphered ? group().enciphered : group().plain;
    if (path.isEmpty()) {
        state.SkipWithError("no fixture");
        return;
    }
    // The switch has to match the form of the file about to be opened, so it is set before the
    // loop.
    zttools::envvar::EnvVars::EncryptedConfig.set(enciphered);
    for (auto _ : state) {
        // Declared inside the loop, so every pass opens with a new object and its destruction is
        // timed too.
        ConfigurationGroupDatabase db;
        if (!db.open(path, AbstractDatabase::MustExist)) {
            state.SkipWithError("cannot open the group");
            return;
        }
    }
    zttools::envvar::EnvVars::EncryptedConfig.set(false);
    state.SetLabel(enciphered ? "enciphered" : "plain");
}
BENCHMARK(BM_OpenGroup)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The whole load of one configuration of the same 200-product group, as the machine's start-up waits for it.
static void BM_ConfigurationLoad(benchmark::State &state)
{
    LoadedGroupFixture::Options options;
    options.products = 200;
    LoadedGroupFixture fixture(options);
    // A fixture that is not ready becomes a null pointer, so one check covers both failures.
    Configuration *configuration = fixture.isReady() ? fixture.configuration() : nullptr;
    if (!configuration) {
        state.SkipWithError("no loadable fixture");
        return;
    }
    for (auto _ : state) {
        if (!configuration->load()) {
            state.SkipWithError("load failed");
            return;
        }
        // No event loop runs between passes, so objects released with deleteLater would pile up
        // from load to load. Deleting them here keeps memory level and counts their destruction as
        // part of the load.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Shows beside the time how many products the last load left in the configuration.
    state.counters["products"] = configuration->products().size();
}
BENCHMARK(BM_ConfigurationLoad)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
