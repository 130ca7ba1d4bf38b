// links: ZtGui1 ZtGui1TestCommon ZtCore1TestCommon ZtHardware1TestCommon ZtTools1TestCommon Qt5::Quick
#include "NoisePicture.h"
#include "LoadedGroupFixture.h"
#include "MenuBench.h"

#include "DatabaseImageProviderModel.h"
#include "database/ConfigurationGroupDatabase.h"
#include "imageprovider/DatabaseImageProvider.h"
#include "imageprovider/QrCodeImageProvider.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QRandomGenerator>
#include <QSqlQuery>

#include <memory>

namespace {

int const GridSize = 40;


// A configuration of 40 products, each with the picture as its main image; the ids in order.
struct PictureCatalogue
{
    PictureCatalogue()
        : group([] {
            LoadedGroupFixture::Options options;
            options.products = GridSize;
            return options;
        }())
    {
        if (!group.isReady())
            return;
        group.makeCurrent(group.configuration());
        picture = noisePicture(184, 84); // about 100 KB
        if (!group.execute(
                { QStringLiteral("UPDATE Product SET source = '%1'").arg(QString::fromLatin1(picture.toBase64())) }))
            return;
        QSqlQuery query(group.group()->database()->db());
        query.exec(QStringLiteral("SELECT id_product FROM Product ORDER BY id_product"));
        while (query.next())
            ids.append(query.value(0).toString() + QStringLiteral(".1"));
    }

    bool isReady() const { return ids.size() >= GridSize; }

    LoadedGroupFixture group;
    QByteArray picture;
    QStringList ids;
};

// Product pictures of 100 KB, each from its own record: the query, the base64 decoding and the PNG decoding.
// One picture (target: under 10 ms) and a product grid of 40.
void BM_DatabasePictures(benchmark::State &state)
{
    PictureCatalogue catalogue;
    if (!catalogue.isReady()) {
        state.SkipWithError("no catalogue");
        return;
    }
    int const count = static_cast<int>(state.range(0));
    DatabaseImageProvider provider(DatabaseImageProviderModel::productImageProviderModel());
    QSize size;
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            QPixmap const pixmap = provider.requestPixmap(catalogue.ids.at(i), &size, QSize());
            if (pixmap.width() != 184)
                state.SkipWithError("picture not served");
            benchmark::DoNotOptimize(pixmap);
        }
    }
    state.SetBytesProcessed(state.iterations() * count * catalogue.picture.size());
    state.counters["pictureBytes"] = catalogue.picture.size();
}
BENCHMARK(BM_DatabasePictures)->Arg(1)->Arg(GridSize)->Unit(benchmark::kMillisecond);

// The QR code of a payment address at the size of a payment screen.
void BM_QrCodeImage(benchmark::State &state)
{
    QrCodeImageProvider provider;
    QString const text = QStringLiteral("https://pay.example/vend?machine=42&amount=1.50");
    QSize size;
    for (auto _ : state) {
        QImage const image = provider.requestImage(text, &size, QSize(300, 300));
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_QrCodeImage)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) { return runGuiBenchmarks(argc, argv); }
