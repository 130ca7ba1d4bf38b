// links: ZtCore1 ZtCore1TestCommon ZtTools1TestCommon
#include "BenchMemory.h"
#include "NoisePicture.h"
#include "QtBenchmarkMain.h"

#include "ActiveConfigurationFixture.h"
#include "FileSystemFixture.h"
#include "TestCoreSettings.h"

#include "DatabaseImageProviderModel.h"
#include "Path.h"
#include "filesystemutility/FileSystemUtility.h"
#include "tavlo/ImageToExportDB.h"
#include "tavlo/TavloImagesExport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

int const c_databasePictures = 200;
int const c_files = 100;

// The display sizes of the shipped machine.
class ShippedDisplaySettings : public TestCoreSettings
{
public:
    QSize maxImageSize() const override { return QSize(322, 198); }
    QSize maxImageSize(DatabaseImageProviderModel::ImageType type) const override
    {
        switch (type) {
        case DatabaseImageProviderModel::ErogationImage:
            return QSize(730, 398);
        case DatabaseImageProviderModel::NutritionalImage:
            return QSize(600, 600);
        case DatabaseImageProviderModel::CategoryImage:
            return QSize(489, 626);
        default:
            return maxImageSize();
        }
    }
};

// Gives the heap that earlier work freed back to the system, so that a growth counts only what is measured and
// not what ran before it.
void releaseFreedHeap() { malloc_trim(0); }

// Trailing bytes after the picture's end make every copy a file of its own name.
QByteArray unique(QByteArray const &picture, int index) { return picture + "tavlo-bench-" + QByteArray::number(index); }

// 200 stored pictures of about 190 KB and 100 image files of 1 to 4 MB; answers the total of the stored texts
// and the size of the largest file.
bool stage(ActiveConfigurationFixture &fixture, qint64 *storedText, qint64 *largestFile)
{
    *storedText = 0;
    *largestFile = 0;
    QSqlQuery insert(fixture.database()->db());
    if (!insert.exec(QStringLiteral("PRAGMA foreign_keys = OFF")) || !insert.exec(QStringLiteral("DELETE FROM Product"))
        || !insert.exec(QStringLiteral("DELETE FROM Product_Category")))
        return false;
    QByteArray const stored = noisePicture(250, 1);
    fixture.database()->db().transaction();
    for (int i = 0; i < c_databasePictures; ++i) {
        QByteArray const text = unique(stored, i).toBase64();
        insert.prepare(QStringLiteral("INSERT INTO Product_Category (title, image) VALUES (?, ?)"));
        insert.addBindValue(QStringLiteral("category %1").arg(i));
        insert.addBindValue(QString::fromLatin1(text));
        if (!insert.exec())
            return false;
        *storedText += text.size();
    }
    fixture.database()->db().commit();
    fixture.database()->queryExecuted();
    // Sides giving about 1, 2, 3 and 4 MB of noise.
    int const sides[] = { 580, 820, 1000, 1155 };
    QByteArray pictures[4];
    for (int s = 0; s < 4; ++s)
        pictures[s] = noisePicture(sides[s], quint32(10 + s));
    for (int i = 0; i < c_files; ++i) {
        QByteArray const bytes = unique(pictures[i % 4], i);
        if (!FileSystemFixture::writeFile(path->imagesFolderPath() + QStringLiteral("bench-%1.png").arg(i), bytes))
            return false;
        *largestFile = qMax(*largestFile, qint64(bytes.size()));
    }
    return true;
}

struct Staged
{
    Staged()
        : fixture(CoreEnvironmentOptions(), std::make_unique<ShippedDisplaySettings>())
    {
        fixture.core().system()->setOutput(
            QStringLiteral("mount -t vfat"), FileSystemFixture::mountLine(QStringLiteral("/dev/sdb1"), stick.path()));
        fixture.environment()->fileSystemUtility()->updateUsbPath();
        QDir().mkpath(path->imagesFolderPath());
        ready = fixture.isReady() && stage(fixture, &storedText, &largestFile);
    }

    ActiveConfigurationFixture fixture;
    QTemporaryDir stick;
    qint64 storedText = 0;
    qint64 largestFile = 0;
    bool ready = false;
};

// Runs the export to its final state.
tavlo::TavloImagesExport::State runToTheEnd(tavlo::TavloImagesExport &exporter)
{
    QEventLoop loop;
    QObject::connect(&exporter, &tavlo::TavloImagesExport::stateChanged, &loop, [&] {
        if (exporter.state() != tavlo::TavloImagesExport::Running)
            loop.quit();
    });
    if (!exporter.startExport())
        return exporter.state();
    loop.exec();
    return exporter.state();
}

} // namespace

// A whole export of 200 stored pictures and 100 files of 1 to 4 MB (each with its shrunk copies): the run's
// time, and the peak resident growth against the stored texts plus the largest picture.
static void BM_TavloExport(benchmark::State &state)
{
    Staged staged;
    if (!staged.ready) {
        state.SkipWithError("pictures not staged");
        return;
    }
    long peakGrowthKiB = 0;
    long runGrowthKiB = 0;
    for (auto _ : state) {
        tavlo::TavloImagesExport exporter;
        QEventLoop loop;
        QObject::connect(&exporter, &tavlo::TavloImagesExport::stateChanged, &loop, [&] {
            if (exporter.state() != tavlo::TavloImagesExport::Running)
                loop.quit();
        });
        QCoreApplication::processEvents();
        releaseFreedHeap();
        resetPeak();
        long const before = statusKiB("VmRSS");
        if (!exporter.startExport()) {
            state.SkipWithError("export refused");
            return;
        }
        // The run alone, with the stored texts already read.
        long const read = statusKiB("VmHWM");
        resetPeak();
        long const running = statusKiB("VmRSS");
        loop.exec();
        if (exporter.state() != tavlo::TavloImagesExport::Success) {
            state.SkipWithError("export failed");
            return;
        }
        long const runPeak = statusKiB("VmHWM");
        peakGrowthKiB = qMax(peakGrowthKiB, qMax(read, runPeak) - before);
        runGrowthKiB = qMax(runGrowthKiB, runPeak - running);
    }
    state.counters["peak_growth_MiB"] = double(peakGrowthKiB) / 1024.0;
    state.counters["run_growth_MiB"] = double(runGrowthKiB) / 1024.0;
    state.counters["stored_text_MiB"] = double(staged.storedText) / (1024.0 * 1024.0);
    state.counters["largest_file_MiB"] = double(staged.largestFile) / (1024.0 * 1024.0);
    state.counters["growth_per_bound"]
        = double(peakGrowthKiB) * 1024.0 / double(staged.storedText + staged.largestFile);
    state.SetItemsProcessed(int64_t(state.iterations()) * (c_databasePictures + c_files));
}
BENCHMARK(BM_TavloExport)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// The reading of the stored pictures alone, on the main thread before the run: its time and its peak resident
// growth against the stored texts.
static void BM_TavloDatabaseRead(benchmark::State &state)
{
    Staged staged;
    if (!staged.ready) {
        state.SkipWithError("pictures not staged");
        return;
    }
    long peakGrowthKiB = 0;
    for (auto _ : state) {
        releaseFreedHeap();
        resetPeak();
        long const before = statusKiB("VmRSS");
        QVector<tavlo::ImageToExport *> const pictures = tavlo::ImageToExportDB::getImagesToExport();
        peakGrowthKiB = qMax(peakGrowthKiB, statusKiB("VmHWM") - before);
        if (pictures.size() != c_databasePictures) {
            state.SkipWithError("pictures not read");
            return;
        }
        qDeleteAll(pictures);
    }
    state.counters["peak_growth_MiB"] = double(peakGrowthKiB) / 1024.0;
    state.counters["stored_text_MiB"] = double(staged.storedText) / (1024.0 * 1024.0);
}
BENCHMARK(BM_TavloDatabaseRead)->Unit(benchmark::kMillisecond)->Iterations(3);

// The time from a cancel, asked on the main thread once ten pictures are reported, to the final state: the
// rest of the picture under way.
static void BM_TavloCancel(benchmark::State &state)
{
    Staged staged;
    if (!staged.ready) {
        state.SkipWithError("pictures not staged");
        return;
    }
    double longestMs = 0;
    for (auto _ : state) {
        tavlo::TavloImagesExport exporter;
        QElapsedTimer sinceCancel;
        QObject::connect(&exporter, &tavlo::TavloImagesExport::currentImageIndexChanged, [&] {
            if (exporter.currentImageIndex() == 10 && !sinceCancel.isValid()) {
                sinceCancel.start();
                exporter.cancelExport();
            }
        });
        if (runToTheEnd(exporter) != tavlo::TavloImagesExport::Cancelled || !sinceCancel.isValid()) {
            state.SkipWithError("export not cancelled");
            return;
        }
        double const ms = double(sinceCancel.nsecsElapsed()) / 1e6;
        longestMs = qMax(longestMs, ms);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["cancel_to_end_ms"] = longestMs;
}
BENCHMARK(BM_TavloCancel)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
