// links: ZtCore1 ZtCore1TestCommon ZtPayment1TestCommon sqlite3
#include "QtBenchmarkMain.h"
#include "ReportChecker.h"
#include "ScriptedPayment.h"
#include "ScriptedProtocols.h"
#include "StatisticsBenchDatabase.h"
#include "StatisticsFixture.h"

#include "HardwareInterface.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/MachineDatabase.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "payment/PaymentCreator.h"
#include "payment/devices/AuditDevice.h"
#include "product/Product.h"
#include "statistics/AuditDevicesManager.h"
#include "statistics/Evadts.h"
#include "statistics/EvadtsCustomizationSettings.h"
#include "statistics/EvadtsWalkSteps.h"
#include "statistics/MdbDevice.h"
#include "statistics/Statistics.h"
#include "statistics/StatisticsDatabasePlugin.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <new>

namespace {

// The dictionary's beverage groups with request entries of their sizes where the dictionary has none yet: PA1 to
// PA6 by product, PA7 by product, device and price list.
void fillEntries()
{
    for (int i = 0; i < 25; ++i) {
        EvadtsExtr &entry = Evadts::evadtsBeverageExtractors[i];
        if (!entry.name().isEmpty())
            continue;
        entry.~EvadtsExtr();
        new (&entry) EvadtsExtr(QStringLiteral("PA%1%2").arg(1 + i / 5).arg(1 + i % 5, 2, 10, QLatin1Char('0')),
            AbstractEvadtsExtr::TypeFirstValue, QStringLiteral("Evadts_Beverages"), QStringLiteral("Count"),
            EvadtsReq(QStringLiteral("Resettable"), 0), QString(), 10, BaseEvadtsCustomizationSettings::Off);
        entry.setRequestType(AbstractEvadtsExtr::TypeFirstValue);
    }
    for (int i = 0; i < 8; ++i) {
        EvadtsExtr &entry = Evadts::evadtsBeverageSaleExtractors[i];
        if (!entry.name().isEmpty())
            continue;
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

// The kept 100,000-vend machine (100 products, MDB) on a copy of its database, with the dictionary's own entries.
struct Machine100k
{
    explicit Machine100k(bool enciphered)
    {
        copy = dir.filePath(enciphered ? QStringLiteral("machine.machinedb") : QStringLiteral("machine.sqlite"));
        if (!statisticsbench::copyKeptDatabase(copy, enciphered, &error))
            return;
        zttools::envvar::EnvVars::EncryptedMachine.set(enciphered);
        fixture = std::make_unique<StatisticsFixture>(true, statisticsbench::Products);
        MachineDatabase *database = fixture->machine()->machineDatabase();
        database->close();
        if (!database->open(copy, AbstractDatabase::MustExist)) {
            error = QStringLiteral("the copy does not open");
            return;
        }
        hub()->evadts()->setupExtractors(hub()->plugin());
        gCoreEnv->payment()->setGeneralProtocol(Payment::GeneralProtocolMdb);
        for (Product *product : fixture->configuration()->products())
            product->setIsDisplayed(true);
        ready = true;
    }
    ~Machine100k()
    {
        if (fixture)
            fixture->machine()->machineDatabase()->close();
        zttools::envvar::EnvVars::EncryptedMachine.set(false);
    }
    Statistics *hub() const { return fixture->hub(); }

    QTemporaryDir dir;
    QString copy;
    QString error;
    std::unique_ptr<StatisticsFixture> fixture;
    bool ready = false;
};

// One chunked report on the report's thread, the main thread turning its event loop meanwhile: the report's
// time and the longest time the main thread did not come back to its loop.
struct ReportRun
{
    double totalMs = 0;
    double longestStallMs = 0;
    int progressSteps = 0;
    int length = 0;
};

ReportRun runReport(Evadts *evadts, int step)
{
    ReportRun run;
    QObject owner;
    evadts->lock(&owner);
    QEventLoop loop;
    QElapsedTimer clock;
    QElapsedTimer sinceTurn;
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, &loop, [&] {
        run.longestStallMs = std::max(run.longestStallMs, sinceTurn.nsecsElapsed() / 1e6);
        sinceTurn.restart();
    });
    auto connection
        = QObject::connect(evadts, &AbstractEvadts::generationProgressChanged, &loop, [&](bool terminated, int length) {
              ++run.progressSteps;
              if (!terminated)
                  return;
              run.totalMs = clock.nsecsElapsed() / 1e6;
              run.length = length;
              loop.quit();
          });
    clock.start();
    sinceTurn.start();
    turn.start();
    evadts->generate(&owner, step);
    loop.exec();
    turn.stop();
    QObject::disconnect(connection);
    evadts->unlock(&owner);
    return run;
}

// The same report generated whole on this thread, as a read-out without chunks asks for it: milliseconds.
double runWholeReport(Evadts *evadts)
{
    QObject owner;
    evadts->lock(&owner);
    QElapsedTimer clock;
    clock.start();
    evadts->generate(&owner, 0);
    double const elapsed = clock.nsecsElapsed() / 1e6;
    evadts->unlock(&owner);
    return elapsed;
}

// The reports of a benchmark's loop, one an iteration in steps of the given size (0: whole) after one that warms
// the caches: their total time, the longest stall, the statements they ran, the characters the report object
// wrote into its text and safe copy, and the last run.
struct ReportSeries
{
    double totalMs = 0;
    double longestStallMs = 0;
    int reports = 0;
    int statements = 0;
    qint64 charactersWritten = 0;
    ReportRun last;
};

ReportSeries runReports(benchmark::State &state, Evadts *evadts, int step = 31)
{
    ReportSeries series;
    auto once = [evadts, step] {
        if (step != 0)
            return runReport(evadts, step);
        ReportRun run;
        run.totalMs = runWholeReport(evadts);
        run.longestStallMs = run.totalMs;
        run.length = evadts->cStringLength();
        return run;
    };
    once();
    int const statementsBefore = EvadtsRequestBatch::statementsRun();
    qint64 const writtenBefore = evadts->copiedCharacters();
    for (auto _ : state) {
        series.last = once();
        state.SetIterationTime(series.last.totalMs / 1000.0);
        series.longestStallMs = std::max(series.longestStallMs, series.last.longestStallMs);
        series.totalMs += series.last.totalMs;
        ++series.reports;
    }
    series.statements = EvadtsRequestBatch::statementsRun() - statementsBefore;
    series.charactersWritten = evadts->copiedCharacters() - writtenBefore;
    return series;
}

void setWrittenCounters(benchmark::State &state, ReportSeries const &series)
{
    double const perReport = series.reports ? double(series.charactersWritten) / series.reports : 0;
    state.counters["chars_written_per_report"] = perReport;
    state.counters["written_vs_report"] = series.last.length > 0 ? perReport / series.last.length : 0;
}

// The text of the report generated last.
QString lastReportText(Evadts *evadts)
{
    evadts->lockSafeString();
    QString const text = evadts->safeString();
    evadts->unlockSafeString();
    return text;
}

QVector<QPair<QString, QVariantList>> &capturedStatements()
{
    static QVector<QPair<QString, QVariantList>> statements;
    return statements;
}

void captureStatement(QString const &text, QVariantList const &values)
{
    capturedStatements().append({ text, values });
}

// The statements of one report run again through the SQLite C library, each prepared as the walk prepares it,
// with the walk's per-product sales select and its event names; milliseconds.
double sameSelectsInSqlite(QString const &file, QList<Product *> const &products)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    QElapsedTimer clock;
    clock.start();
    qint64 rows = 0;
    auto run = [&](QByteArray const &text, QVariantList const &values) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, text.constData(), -1, &statement, nullptr) != SQLITE_OK)
            return;
        for (int i = 0; i < values.size(); ++i) {
            QVariant const &value = values.at(i);
            if (value.isNull()) {
                sqlite3_bind_null(statement, i + 1);
            } else if (value.type() == QVariant::String) {
                QByteArray const bytes = value.toString().toUtf8();
                sqlite3_bind_text(statement, i + 1, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_int64(statement, i + 1, value.toLongLong());
            }
        }
        while (sqlite3_step(statement) == SQLITE_ROW) {
            ++rows;
            benchmark::DoNotOptimize(sqlite3_column_text(statement, 1));
        }
        sqlite3_finalize(statement);
    };
    for (auto const &statement : qAsConst(capturedStatements()))
        run(statement.first.toUtf8(), statement.second);
    for (Product *product : products)
        run("SELECT PaymentDevice, PriceListNumber FROM Evadts_Beverages_Vends WHERE Id = ?", { product->dbId() });
    run("SELECT DISTINCT Name FROM Evadts_Telemetry ORDER BY rowid", {});
    double const elapsed = clock.nsecsElapsed() / 1e6;
    benchmark::DoNotOptimize(rows);
    sqlite3_close(db);
    return elapsed;
}

} // namespace

// The machine's report over the 100,000-vend database, every array the dictionary fills, asked on the report's
// thread in 31-character steps as an audit protocol asks for it; plain and enciphered. Counters: the main thread's
// longest stall, the progress steps, the statements per report, the characters written per report, the same
// report generated whole in this run and the stepped report's time against it and, on the plain file, the same
// statements run in SQLite alone and the report's time against them.
static void BM_Report100kVends(benchmark::State &state)
{
    bool const enciphered = state.range(0) != 0;
    Machine100k machine(enciphered);
    if (!machine.ready) {
        state.SkipWithError(machine.error.toStdString().c_str());
        return;
    }
    Evadts *evadts = machine.hub()->evadts();
    ReportSeries const series = runReports(state, evadts);
    double whole = 0;
    int const wholeRuns = 5;
    runWholeReport(evadts);
    for (int i = 0; i < wholeRuns; ++i)
        whole += runWholeReport(evadts);
    state.counters["whole_ms"] = whole / wholeRuns;
    state.counters["steps_vs_whole"] = whole > 0 ? (series.totalMs / series.reports) / (whole / wholeRuns) : 0;
    setWrittenCounters(state, series);
    state.counters["longest_stall_ms"] = series.longestStallMs;
    state.counters["progress_steps"] = series.last.progressSteps;
    state.counters["statements_per_report"] = double(series.statements) / series.reports;
    state.counters["report_chars"] = series.last.length;
    QString const text = lastReportText(evadts);
    state.counters["PA1_blocks"] = text.count(QStringLiteral("\r\nPA1*"));
    state.counters["PA7_blocks"] = text.count(QStringLiteral("\r\nPA7*"));
    state.counters["EA1_blocks"] = text.count(QStringLiteral("\r\nEA1*"));
    if (!enciphered) {
        capturedStatements().clear();
        EvadtsRequestBatch::setStatementObserver(captureStatement);
        runReport(evadts, 31);
        EvadtsRequestBatch::setStatementObserver(nullptr);
        double const alone = sameSelectsInSqlite(machine.copy, machine.fixture->configuration()->products());
        state.counters["sqlite_alone_ms"] = alone;
        state.counters["report_vs_sqlite"] = alone > 0 ? series.totalMs / series.reports / alone : 0;
    }
}
BENCHMARK(BM_Report100kVends)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The anchor of the stepped report: the same report generated whole on the main thread, plain and enciphered.
static void BM_Report100kVendsWhole(benchmark::State &state)
{
    Machine100k machine(state.range(0) != 0);
    if (!machine.ready) {
        state.SkipWithError(machine.error.toStdString().c_str());
        return;
    }
    Evadts *evadts = machine.hub()->evadts();
    ReportSeries const series = runReports(state, evadts, 0);
    setWrittenCounters(state, series);
    state.counters["report_chars"] = series.last.length;
}
BENCHMARK(BM_Report100kVendsWhole)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

namespace {

// A machine of 100 products times the factor, each with paid vends and sales on five coin price lists.
struct MachineOfProducts
{
    explicit MachineOfProducts(int products)
    {
        zttools::envvar::EnvVars::EncryptedMachine.set(false);
        fixture = std::make_unique<StatisticsFixture>(true, products);
        Statistics *hub = fixture->hub();
        hub->evadts()->setupExtractors(hub->plugin());
        gCoreEnv->payment()->setGeneralProtocol(Payment::GeneralProtocolMdb);
        for (Product *product : fixture->configuration()->products()) {
            product->setIsDisplayed(true);
            hub->addProductStatistics(product, Statistics::VendPaid);
            for (int list = 1; list <= 5; ++list)
                hub->addProductSalesStatistics(product, QStringLiteral("CA"), list);
        }
    }
    std::unique_ptr<StatisticsFixture> fixture;
};

double &oneFactorMsPerReport()
{
    static double ms = 0;
    return ms;
}

} // namespace

// The report in 31-character steps over 1, 2 and 4 times 100 products: it grows at most linearly when the time
// against the first case's, per factor, stays at or below 1. Counters: the report's size, the time per 1,000
// characters, the characters written per report and that time ratio.
static void BM_ReportOverProducts(benchmark::State &state)
{
    int const factor = int(state.range(0));
    MachineOfProducts machine(100 * factor);
    Evadts *evadts = machine.fixture->hub()->evadts();
    ReportSeries const series = runReports(state, evadts);
    double const perReport = series.reports ? series.totalMs / series.reports : 0;
    if (factor == 1)
        oneFactorMsPerReport() = perReport;
    double const one = oneFactorMsPerReport();
    state.counters["report_chars"] = series.last.length;
    state.counters["ms_per_kchar"] = series.last.length > 0 ? perReport * 1000 / series.last.length : 0;
    state.counters["vs_linear"] = one > 0 ? perReport / (one * factor) : 0;
    setWrittenCounters(state, series);
}
BENCHMARK(BM_ReportOverProducts)
    ->ArgName("factor")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The same complete report in each customisation mode (the LA lists of the two price-list modes), the walk in
// steps on the main thread, the report asked in 31-character steps on the report's thread; the judge reads the
// last report of each mode. Counters: the main thread's longest stall, the statements per report, the blocks
// written and the judge's verdict (its first error in the label when it refuses the report).
static void BM_Report100kVendsPerMode(benchmark::State &state)
{
    auto const mode = BaseEvadtsCustomizationSettings::EvadtsCustomizationMode(state.range(0));
    Machine100k machine(false);
    if (!machine.ready) {
        state.SkipWithError(machine.error.toStdString().c_str());
        return;
    }
    EvadtsCustomizationSettings *settings = machine.fixture->configuration()->evadtsCustomizationSettings();
    settings->setCustomizationMode(mode);
    Evadts *evadts = machine.hub()->evadts();
    ReportSeries const series = runReports(state, evadts);
    QString const text = lastReportText(evadts);
    settings->setCustomizationMode(BaseEvadtsCustomizationSettings::Off);

    ReportChecker checker;
    int const index = checker.add(QStringLiteral("mode%1").arg(int(mode)), text.toLatin1());
    QString output;
    bool const accepted = checker.check(&output) && checker.passed(index);
    if (!accepted) {
        QStringList const errors = checker.errors(index);
        state.SetLabel(("judge: "
            + (errors.isEmpty() ? output.left(200)
                                : errors.first() + QStringLiteral(" (%1 errors)").arg(errors.size())))
                           .toStdString());
    }
    state.counters["judge_ok"] = accepted ? 1 : 0;
    state.counters["mean_ms"] = series.reports ? series.totalMs / series.reports : 0;
    state.counters["longest_stall_ms"] = series.longestStallMs;
    state.counters["statements_per_report"] = series.reports ? double(series.statements) / series.reports : 0;
    state.counters["report_chars"] = series.last.length;
    state.counters["PA1_blocks"] = text.count(QStringLiteral("\r\nPA1*"));
    state.counters["PA7_blocks"] = text.count(QStringLiteral("\r\nPA7*"));
    state.counters["LA1_blocks"] = text.count(QStringLiteral("\r\nLA1*"));
}
BENCHMARK(BM_Report100kVendsPerMode)
    ->ArgName("mode")
    ->Arg(BaseEvadtsCustomizationSettings::Off)
    ->Arg(BaseEvadtsCustomizationSettings::Pa7ToLa1)
    ->Arg(BaseEvadtsCustomizationSettings::Pa7ToLa1CashLess1_2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

namespace {

// The scripted MDB audit peripheral, timing the blocks it is handed on the protocol's thread.
class TimedAuditProtocol : public ScriptedAuditProtocol
{
public:
    using ScriptedAuditProtocol::ScriptedAuditProtocol;
    bool handleEvadtsDataBuffer(bool last, int length, unsigned char *buffer) override
    {
        qint64 const now = clock.nsecsElapsed();
        longestGapNs = std::max(longestGapNs.load(), now - previousNs.load());
        previousNs = now;
        bytesHanded += length;
        ++blocks;
        if (last) {
            totalNs = now;
            done = true;
        }
        return ScriptedAuditProtocol::handleEvadtsDataBuffer(last, length, buffer);
    }
    void restart()
    {
        longestGapNs = 0;
        previousNs = 0;
        totalNs = 0;
        bytesHanded = 0;
        blocks = 0;
        done = false;
        clock.start();
    }

    QElapsedTimer clock;
    std::atomic<qint64> longestGapNs { 0 };
    std::atomic<qint64> previousNs { 0 };
    std::atomic<qint64> totalNs { 0 };
    std::atomic<qint64> bytesHanded { 0 };
    std::atomic<int> blocks { 0 };
    std::atomic<bool> done { false };
};

} // namespace

// The same report carried to an MDB audit peripheral in 31-byte steps: the payment object's protocol asks for
// the file on its thread and is handed every block. Counters: the longest gap between two blocks, the bytes the
// audit device copied into its buffer and the characters the report object wrote into its text and safe copy in
// the last read-out, and the bytes handed over, against the report's size.
static void BM_ReportToMdbAudit100kVends(benchmark::State &state)
{
    Machine100k machine(false);
    if (!machine.ready) {
        state.SkipWithError(machine.error.toStdString().c_str());
        return;
    }
    PaymentCreator::setProtocolFactory(Payment::ProtocolTypeMdbAudit,
        [](AbstractPaymentDevice *device) { return new TimedAuditProtocol(*static_cast<AuditDevice *>(device)); });
    Payment *payment = gCoreEnv->payment();
    TimedAuditProtocol *audit = nullptr;
    if (payment->setup(HardwareInterface::TypeInProcessSimulator, QString(), Payment::ProtocolTypeMdbAudit, 0)) {
        for (Payment::PaymentDeviceChain const &chain : payment->chains()) {
            if (chain.protocol->protocolType() == Payment::ProtocolTypeMdbAudit)
                audit = static_cast<TimedAuditProtocol *>(chain.protocol);
        }
    }
    MdbDevice *device = machine.hub()->auditsDeviceManager()->mdbDevice();
    if (!audit || !device) {
        state.SkipWithError("no MDB audit protocol");
        PaymentCreator::resetProtocolFactories();
        return;
    }
    payment->setGeneralProtocol(Payment::GeneralProtocolMdb);
    qint64 copied = 0;
    qint64 written = 0;
    double longestGap = 0;
    qint64 reportBytes = 0;
    for (auto _ : state) {
        qint64 const copiedBefore = device->copiedBytes();
        // The device's report object comes with its first request.
        qint64 const writtenBefore = device->evadts() ? device->evadts()->copiedCharacters() : 0;
        audit->restart();
        ScriptedPayment::onThreadOf(audit, [audit] { audit->askForFile(); });
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            // Ended when the last block is in and the report object is free again.
            if (audit->done && device->evadts() && !device->evadts()->owner())
                loop.quit();
        });
        poll.start(1);
        loop.exec();
        state.SetIterationTime(audit->totalNs / 1e9);
        longestGap = std::max(longestGap, audit->longestGapNs / 1e6);
        reportBytes = audit->bytesHanded;
        copied = device->copiedBytes() - copiedBefore;
        written = (device->evadts() ? device->evadts()->copiedCharacters() : 0) - writtenBefore;
    }
    state.counters["longest_gap_ms"] = longestGap;
    state.counters["blocks"] = audit->blocks.load();
    state.counters["report_bytes"] = double(reportBytes);
    state.counters["bytes_copied_by_device"] = double(copied);
    state.counters["copied_vs_report"] = reportBytes > 0 ? double(copied) / double(reportBytes) : 0;
    state.counters["chars_written_by_report"] = double(written);
    state.counters["written_vs_report"] = reportBytes > 0 ? double(written) / double(reportBytes) : 0;
    for (AbstractPaymentDevice *paymentDevice : payment->devices())
        paymentDevice->setOperational(false);
    PaymentCreator::resetProtocolFactories();
}
BENCHMARK(BM_ReportToMdbAudit100kVends)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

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
        auto connection
            = QObject::connect(evadts, &AbstractEvadts::generationProgressChanged, &loop, [&](bool terminated, int) {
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
