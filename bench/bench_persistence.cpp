// clang-format off
// links: ZtBridge1 ZtBridge1TestCommon ZtGui1TestCommon ZtCore1TestCommon ZtHardware1TestCommon ZtTools1TestCommon Qt5::Quick
// clang-format on
#include "BridgeTestEnvironment.h"
#include "GuiBenchmarkMain.h"
#include "RawFile.h"

#include "bridge/persistence/FileDownloadsLog.h"
#include "bridge/persistence/Logs.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace benchpersistence {

// A multiple of four, so that the four status values are spread evenly and exactly half of the
// rows are unfinished.
constexpr int Rows = 10000;

// Everything derives from the index, so each run stores the same rows and different indexes give
// different uuids.
kio::persistence::FileDownloadsLog::FileDownload download(int index)
{
    kio::persistence::FileDownloadsLog::FileDownload entry;
    entry.uuid = QStringLiteral("uuid-%1").arg(index);
    entry.fileUuid = QStringLiteral("file-%1").arg(index);
    entry.fileUrl = QUrl(QStringLiteral("https://cloud.example.org/files/%1.bin").arg(index));
    entry.fileSize = 1000000u + unsigned(index);
    entry.fileDestination = QFileInfo(QStringLiteral("/var/zt/downloads/%1.bin").arg(index));
    // Half of them finished.
    entry.status = kio::persistence::FileDownloadsLog::Status(index % 4);
    entry.chunkSize = 65536;
    // Sixteen chunks of 65536 bytes hold 1048576 bytes, enough for the largest size used here,
    // 1010001; fifteen would hold only 983040.
    entry.chunksStates.assign(16, { 7, true });
    // A fixed UTC base plus one millisecond per index keeps the start times distinct and
    // independent of the clock and time zone of the machine.
    entry.start = QDateTime::fromMSecsSinceEpoch(1767225600000 + index, Qt::UTC);
    return entry;
}

// The bridge over the real core with its first group current and 10 000 file downloads stored once.
BridgeTestEnvironment *environment()
{
    // The lambda runs on the first call only. Its outcome is kept, so a failed build is not tried
    // again and later callers see the same result.
    static BridgeTestEnvironment *const built = keptUntilExit([]() -> std::unique_ptr<BridgeTestEnvironment> {
        auto made = std::make_unique<BridgeTestEnvironment>();
        if (!made->error().isEmpty() || !made->loadFirstGroup())
            return nullptr;
        // The table is emptied first so that it holds exactly Rows entries. One transaction around
        // the inserts avoids a commit for each row.
        QStringList statements { QStringLiteral("DELETE FROM Connectivity_File_Download"), QStringLiteral("BEGIN") };
        for (int i = 0; i < Rows; ++i) {
            // Column names and stored forms come from the log's own mapping, so the rows match
            // what it reads back and the bench need not repeat them.
            bridge::persistence::util::Values const values
                = bridge::persistence::FileDownloadsLog::updateMap(download(i));
            QStringList names;
            QStringList texts;
            for (auto it = values.cbegin(); it != values.cend(); ++it) {
                names.append(QLatin1Char('"') + it.key() + QLatin1Char('"'));
                // Strings and byte arrays become quoted literals, so uuid-5 is written as
                // 'uuid-5'; other types go in bare. Nothing is escaped, so values from download()
                // must not contain an apostrophe.
                texts.append(it.value().type() == QVariant::String || it.value().type() == QVariant::ByteArray
                        ? QLatin1Char('\'') + it.value().toString() + QLatin1Char('\'')
                        : it.value().toString());
            }
            // Both texts are passed in one arg() call, which replaces the markers in a single
            // pass; a percent sequence inside a value is not taken for a marker.
            statements.append(QStringLiteral("INSERT INTO Connectivity_File_Download (%1) VALUES (%2)")
                                  .arg(names.join(QLatin1Char(',')), texts.join(QLatin1Char(','))));
        }
        statements.append(QStringLiteral("COMMIT"));
        if (!runOnFile(made->currentGroupFile(), statements).isEmpty())
            return nullptr;
        return made;
    }());
    return built;
}

// The unfinished half of 10 000 rows (target: under 300 ms).
void BM_NonFinishedDownloads(benchmark::State &state)
{
    if (!environment()) {
        state.SkipWithError("environment not ready");
        return;
    }
    bridge::persistence::FileDownloadsLog const log(nullptr);
    for (auto _ : state) {
        auto const found = log.getNonFinishedDownloads();
        // Statuses 0 to 3 cover 2500 rows each and two of them count as unfinished, so 5000 are
        // expected. The benchmark that creates further downloads is registered after this one,
        // which keeps its rows out of this count.
        if (found.size() != std::size_t(Rows / 2))
            state.SkipWithError("not half of the rows");
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_NonFinishedDownloads)->Unit(benchmark::kMillisecond);

// One new file download.
void BM_CreateFileDownload(benchmark::State &state)
{
    if (!environment()) {
        state.SkipWithError("environment not ready");
        return;
    }
    bridge::persistence::FileDownloadsLog log(nullptr);
    // Built outside the loop so that only create() is timed. Index 10001 lies beyond the stored 0
    // to 9999, so its uuid is not among the prepared rows.
    auto const entry = download(Rows + 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(log.create(entry));
}
BENCHMARK(BM_CreateFileDownload)->Unit(benchmark::kMicrosecond);

kio::persistence::Logs::CustomLogConfig customLog(QString const &path)
{
    kio::persistence::Logs::CustomLogConfig config;
    // The limit is per file: with five secondary files a full log holds 6 * 2500000 bytes, or 15
    // MB.
    config.maximumSize = 2500000;
    config.file = QFileInfo(path);
    config.secondaryFileCount = 5;
    config.openMode = QIODevice::Append;
    return config;
}

// A 100-line page of a log whose six files are full (target: under 300 ms).
void BM_CustomLogPage(benchmark::State &state)
{
    QTemporaryDir folder;
    QString const path = folder.filePath(QStringLiteral("Connectivity.log"));
    QByteArray file;
    QByteArray const line = QByteArray(99, 'l') + '\n';
    // Lines of 100 bytes fill a file to exactly 2500000 bytes, which is 25000 lines, without
    // passing the limit.
    while (file.size() + line.size() <= 2500000)
        file += line;
    for (QString const &name : { path, path + ".1", path + ".2", path + ".3", path + ".4", path + ".5" }) {
        QFile out(name);
        if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size()) {
            state.SkipWithError("files not written");
            return;
        }
    }
    // Created only after the files are on disk, so the log is set up over a full set.
    bridge::persistence::Logs logs(nullptr);
    auto const id = logs.createCustomLog(customLog(path));
    for (auto _ : state)
        benchmark::DoNotOptimize(logs.getCustomLogPage(id, 3, 100, kio::persistence::Logs::LinesOrder::NewestFirst));
}
BENCHMARK(BM_CustomLogPage)->Unit(benchmark::kMillisecond);

// 10 000 pushes of 100 bytes, each flushed (target: under 1 s).
void BM_TenThousandPushes(benchmark::State &state)
{
    QTemporaryDir folder;
    bridge::persistence::Logs logs(nullptr);
    auto const id = logs.createCustomLog(customLog(folder.filePath(QStringLiteral("Connectivity.log"))));
    // Ten thousand pushes add 1000000 bytes of text per iteration. The log outlives the
    // iterations, so the text reaches the 2500000-byte limit during the third one.
    QString const text = QString(99, QLatin1Char('p')) + QLatin1Char('\n');
    for (auto _ : state) {
        // All pushes form one iteration, so the reported time compares directly with the
        // one-second target.
        for (int i = 0; i < 10000; ++i)
            logs.pushToCustomLog(id, text);
    }
}
BENCHMARK(BM_TenThousandPushes)->Unit(benchmark::kMillisecond);

} // namespace benchpersistence

int main(int argc, char **argv) { return runGuiBenchmarks(argc, argv); }
