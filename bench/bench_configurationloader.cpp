// links: ZtCore1 ZtCore1TestCommon ZtTools1TestCommon
#include "ConfigurationGroupFixture.h"
#include "LogTestHelpers.h"
#include "QtBenchmarkMain.h"

#include "Path.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/ConfigurationLoader.h"
#include "database/ImageFileSource.h"
#include "envvar/EnvVars.h"
#include "product/Product.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cmath>

namespace {

// A group whose first configuration links 500 products, written once per run.
QString const &group()
{
    // The directory comes first because the lambda builds the group in it, and being static it
    // keeps the file in place for both benchmarks. Callers test the returned path for being empty
    // before they open it.
    static QTemporaryDir dir;
    static QString const path = [] {
        ConfigurationGroupFixture fixture;
        fixture.products = 500;
        return fixture.build(dir.path(), QStringLiteral("bench"), false).plain;
    }();
    return path;
}

// One folder for the whole run, made on the first call; both benchmarks point the test paths at
// it.
QTemporaryDir &root()
{
    static QTemporaryDir dir;
    return dir;
}

} // namespace

// Storing a picture file of state.range(0) MiB (uncompressed BMP) into a product's values.
static void BM_SaveImageFromFile(benchmark::State &state)
{
    // The paths must be set up before resFolderPath() is asked for below, as the picture is
    // written under that folder.
    initTestPaths(root());
    // The limit is 64 MiB, or 67108864 bytes, well above the pictures of 1 and 4 MiB used here.
    qputenv(ImageFileSource::MaxFileBytesName, QByteArray::number(qint64(64) << 20));
    // RGB888 takes three bytes a pixel, so the side is the root of a third of the wanted size. For
    // 1 MiB that is 1048576 / 3, about 349525 pixels and a side of 591; for 4 MiB the side is
    // 1182.
    int const side = int(std::sqrt(double(state.range(0) << 20) / 3.0));
    QImage image(side, side, QImage::Format_RGB888);
    image.fill(Qt::darkGreen);
    QString const file = Path::instance()->resFolderPath() + QStringLiteral("/images/bench.bmp");
    // QImage::save does not create folders, so without this the write would fail in a fresh root.
    QDir().mkpath(QFileInfo(file).absolutePath());
    if (!image.save(file, "BMP")) {
        state.SkipWithError("cannot write the picture");
        return;
    }
    zttools::envvar::EnvVars::EncryptedConfig.set(false);
    ConfigurationGroupDatabase database;
    if (group().isEmpty() || !database.open(group(), AbstractDatabase::MustExist)) {
        state.SkipWithError("no fixture");
        return;
    }
    ConfigurationLoader loader;
    loader.setDatabase(&database);
    Product product;
    product.setDbId(1);
    ZtSqlQuery query(database.db(), "bench");
    // The rounded side, the header and the row padding make the file differ a little from the
    // nominal size, so the throughput uses its real length.
    qint64 const bytes = QFileInfo(file).size();
    for (auto _ : state) {
        // Set again on every pass, so no pass depends on what the one before left in the handler.
        product.mainImageHandler()->setUrl(QUrl::fromLocalFile(file));
        QVariantMap values;
        if (!loader.saveImage(query, product, 1, values, product.mainImageHandler())) {
            state.SkipWithError("image refused");
            return;
        }
        // Nothing reads the values afterwards; this keeps the compiler from treating them as
        // unused.
        benchmark::DoNotOptimize(values);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_SaveImageFromFile)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// The product-link check of a configuration with 500 link rows.
static void BM_ProductLinkCheck(benchmark::State &state)
{
    initTestPaths(root());
    zttools::envvar::EnvVars::EncryptedConfig.set(false);
    ConfigurationGroupDatabase database;
    if (group().isEmpty() || !database.open(group(), AbstractDatabase::MustExist)) {
        state.SkipWithError("no fixture");
        return;
    }
    ConfigurationLoader loader;
    loader.setDatabase(&database);
    // The check takes no argument, so the configuration is chosen on the loader beforehand.
    loader.setConfigurationId(ConfigurationGroupFixture::FirstConfigurationId);
    for (auto _ : state) {
        // A false result ends the benchmark with an error instead of reporting the time of a
        // failed check.
        if (!loader.checkLinkBetweenBeverageAndRecipeIntegrity()) {
            state.SkipWithError("check failed");
            return;
        }
    }
}
BENCHMARK(BM_ProductLinkCheck)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
