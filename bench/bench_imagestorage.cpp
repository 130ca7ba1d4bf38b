// links: ZtGui1 ZtGui1TestCommon ZtCore1TestCommon ZtHardware1TestCommon ZtTools1TestCommon
#include "LogTestHelpers.h"
#include "QtBenchmarkMain.h"
#include "TestGuiSettings.h"

#include "Path.h"
#include "database/ConfigurationLoader.h"
#include "guienvironment/GuiEnvironment.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <memory>

namespace {

// Storing a 4000 x 3000 JPEG photograph as a product's main image: read, hash, base64, scale to the
// product limit and re-encode as PNG.
void BM_StorePhotograph(benchmark::State &state)
{
    // The temporary tree comes first and is declared first, so it outlives the settings and the
    // environment, which are destroyed before it.
    QTemporaryDir root;
    initTestPaths(root);
    TestGuiSettings settings;
    GuiEnvironment environment(HardwareEnvironment::NewFenzo, &settings);

    // The channels follow different functions of x and y, so the JPEG has detail to encode. The
    // pixel at x 100, y 50 gets red 750 % 256 = 238, green 150 and blue 100 ^ 50 = 86.
    QImage photograph(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < photograph.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photograph.scanLine(y));
        for (int x = 0; x < photograph.width(); ++x)
            line[x] = qRgb((x * 7 + y) % 256, (y * 3) % 256, (x ^ y) % 256);
    }
    QString const file = Path::instance()->resFolderPath() + QStringLiteral("/photograph.jpg");
    QFile().remove(file);
    photograph.save(file, "JPEG", 90);
    QUrl const url = QUrl::fromLocalFile(file);
    // Size of the JPEG on disk, not of the 48,000,000 bytes of decoded pixels, so the reported
    // throughput counts compressed input.
    qint64 const bytes = QFileInfo(file).size();

    for (auto _ : state) {
        // A new map for each pass, so no value stored by the pass before is carried over.
        QVariantMap values;
        bool const stored
            = ConfigurationLoader::saveImageFileToDatabase(url, &values, DatabaseImageProviderModel::ProductImage,
                QStringLiteral("image://beveragesimage/"), QStringLiteral("source"), QStringLiteral("source_hash"));
        if (!stored)
            state.SkipWithError("not stored");
        benchmark::DoNotOptimize(values);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_StorePhotograph)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
