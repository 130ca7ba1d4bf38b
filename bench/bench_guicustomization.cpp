// links: ZtGui1 ZtTools1
#include "NoisePicture.h"
#include "QtBenchmarkMain.h"

#include "Path.h"
#include "SimpleCrypt.h"
#include "guicustomization/GuiCustomization.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <memory>

namespace {

quint64 const Key = Q_UINT64_C(0x0c2ad4a4acb9f023);
char const FileName[] = "bench.json";

// The fifteen picture keys of a theme, with the pixel sizes of their noise pictures: the circle alone about 2 MB of
// Base64, the enciphered file about 5 MB.
struct Picture
{
    char const *key;
    int side;
};
Picture const Pictures[] = { { "application_logo", 100 }, { "tossani_footer_logo", 80 }, { "background", 760 },
    { "second_background", 600 }, { "beverage_circle", 720 }, { "leftArrowSmall", 60 }, { "leftArrow", 76 },
    { "rightArrow", 76 }, { "backgroundBeverageOn", 200 }, { "backgroundBeverageOff", 200 },
    { "beverageCarouselBack", 170 }, { "beverageCarouselFront", 210 }, { "enterWebPagesIcon", 84 },
    { "leaveWebPagesIcon", 84 }, { "useOwnCupImageIcon", 120 } };


// The enciphered theme in the customisations folder of a temporary application, made current under the key.
struct Theme
{
    Theme()
    {
        Path::instance()->init(folder.filePath(QStringLiteral("app/bin")), QStringLiteral("default"), QString());
        QJsonObject json;
        json.insert(QStringLiteral("name"), QStringLiteral("Bench"));
        QByteArray pictures;
        quint32 seed = 1;
        for (Picture const &picture : Pictures) {
            QString const name = QLatin1String(picture.key) + QStringLiteral(".png");
            json.insert(QLatin1String(picture.key), name);
            names << name;
            GuiCustomization::insertImageInFile(pictures, name, noisePicture(picture.side, seed++).toBase64());
        }
        plain = QJsonDocument(json).toJson() + "#EndJson\n" + pictures;
        customization = std::make_unique<GuiCustomization>();
        path = GuiCustomization::makeFilePath(Path::instance()->customizationFolderPath(), QLatin1String(FileName));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(SimpleCrypt(Key).encryptToByteArray(plain)) <= 0)
            return;
        file.close();
        customization->setCustomizationFileName(QLatin1String(FileName));
        customization->setEncryptionKey(Key);
        ready = customization->reload(true, true);
    }

    // The fifteen requests of a first page; false when one gives nothing.
    bool requestAll() const
    {
        for (QString const &name : names) {
            QByteArray const data = customization->getImage(name);
            benchmark::DoNotOptimize(data.constData());
            if (data.isEmpty())
                return false;
        }
        return true;
    }

    QTemporaryDir folder;
    QByteArray plain;
    QStringList names;
    QString path;
    std::unique_ptr<GuiCustomization> customization;
    bool ready = false;
};

// The floor: the file read and deciphered once.
void BM_ReadAndDecipher(benchmark::State &state)
{
    Theme theme;
    if (!theme.ready) {
        state.SkipWithError("no theme");
        return;
    }
    for (auto _ : state) {
        QFile file(theme.path);
        file.open(QIODevice::ReadOnly);
        QByteArray const text = SimpleCrypt(Key).decryptToByteArray(file.readAll());
        if (text.size() != theme.plain.size()) {
            state.SkipWithError("not deciphered");
            return;
        }
    }
    state.counters["fileMB"] = double(QFile(theme.path).size()) / 1e6;
    state.counters["textMB"] = double(theme.plain.size()) / 1e6;
}
BENCHMARK(BM_ReadAndDecipher)->Unit(benchmark::kMillisecond);

// A first page cold: the file loaded again (forced), then the fifteen requests.
void BM_FirstPageCold(benchmark::State &state)
{
    Theme theme;
    if (!theme.ready) {
        state.SkipWithError("no theme");
        return;
    }
    for (auto _ : state) {
        if (!theme.customization->reload(true, true) || !theme.requestAll()) {
            state.SkipWithError("a picture is missing");
            return;
        }
    }
}
BENCHMARK(BM_FirstPageCold)->Unit(benchmark::kMillisecond);

// The fifteen requests again, with what the last load kept in memory.
void BM_FirstPageLoaded(benchmark::State &state)
{
    Theme theme;
    if (!theme.ready) {
        state.SkipWithError("no theme");
        return;
    }
    for (auto _ : state) {
        if (!theme.requestAll()) {
            state.SkipWithError("a picture is missing");
            return;
        }
    }
}
BENCHMARK(BM_FirstPageLoaded)->Unit(benchmark::kMillisecond);

// A save of the theme: every picture carried over from the file, enciphered, written and read back.
void BM_Save(benchmark::State &state)
{
    Theme theme;
    if (!theme.ready) {
        state.SkipWithError("no theme");
        return;
    }
    for (auto _ : state) {
        if (!theme.customization->save()) {
            state.SkipWithError("not saved");
            return;
        }
    }
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
