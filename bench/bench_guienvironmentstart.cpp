// links: ZtGui1 ZtGui1TestCommon ZtCore1TestCommon ZtHardware1TestCommon ZtTools1TestCommon Qt5::Quick
#include "TestFonts.h"
#include "TestGuiEnvironment.h"

#include "LogNode.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The large CJK font of Debian's fonts-noto-cjk, when it is installed.
QString const cjkFont = QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");

char const RootFile[] = "import QtQuick 2.15\nimport QtQuick.Window 2.15\n"
                        "Window { width: 540; height: 960\n"
                        "    Rectangle { anchors.fill: parent; color: \"black\" }\n"
                        "    Text { z: 200; text: \"Ready\" } }\n";

// Returns the full path of the written file, or an empty string when it cannot be opened. The
// QFile closes on return, so the text is flushed before the caller uses the path.
QString writeFile(QTemporaryDir const &folder, QString const &fileName, QByteArray const &text)
{
    QString const name = folder.filePath(fileName);
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(text);
    return name;
}

QString writeRoot(QTemporaryDir const &folder) { return writeFile(folder, QStringLiteral("root.qml"), RootFile); }

// Construction to the root file loaded: the three phases with the fonts, then load().
void BM_GuiLevelStart(benchmark::State &state)
{
    bool const withCjk = state.range(0) != 0;
    // Checked before any set-up, so a computer without the font reports a skipped run instead of a
    // time measured without it.
    if (withCjk && !QFile::exists(cjkFont)) {
        state.SkipWithError("fonts-noto-cjk is not installed");
        return;
    }
    QTemporaryDir folder;
    QUrl const root = QUrl::fromLocalFile(writeRoot(folder));
    // The array stays open here so that the second font can be appended; the bracket added below
    // closes it. Arg(0) gives one entry, Arg(1) two.
    QByteArray fonts = QByteArrayLiteral(R"([ { "font": "DejaVuSans.ttf", "isDefaultFont": true })");
    if (withCjk)
        fonts += QByteArrayLiteral(R"(, { "font": "NotoSansCJK-Regular.ttc" })");
    fonts += ']';
    // The encoded URL has blanks and quotes percent-escaped, so it can stand inside the JSON
    // string below as it is.
    QByteArray const style = QUrl::fromLocalFile(
        writeFile(folder, QStringLiteral("Style.qml"), "import QtQuick 2.15\nQtObject { property int fontSize: 18 }\n"))
                                 .toEncoded();
    QByteArray const settings = QByteArrayLiteral(R"({ "gui": { "technicalStylePath": ")") + style
        + QByteArrayLiteral(R"(", "fonts": )") + fonts + QByteArrayLiteral(" } }");
    for (auto _ : state) {
        // Built and destroyed in every iteration, so both are part of the measured time.
        GuiEnvironmentFixture fixture(false, HardwareEnvironment::NewFenzo, settings);
        if (withCjk) {
            QString const target = Path::instance()->fontsPath() + QStringLiteral("NotoSansCJK-Regular.ttc");
            // QFile::link() does not replace an existing file, so the name is freed first. A link
            // spares the timing a copy of the large font, and it is in place before
            // createEnvironment() runs.
            QFile::remove(target);
            QFile::link(cjkFont, target);
        }
        TestGuiEnvironment *environment = fixture.environment();
        environment->setGuiModules(GuiEnvironment::GuiManagerModule);
        environment->createEnvironment();
        environment->load(root);
        benchmark::DoNotOptimize(environment->engine()->rootObjects().size());
    }
}
BENCHMARK(BM_GuiLevelStart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A bare engine loading the same root file.
void BM_BareEngineLoad(benchmark::State &state)
{
    QTemporaryDir folder;
    QUrl const root = QUrl::fromLocalFile(writeRoot(folder));
    // A new engine each time keeps its component cache from serving the next load. The gap to
    // BM_GuiLevelStart with Arg(0) shows what the environment adds to plain QML loading.
    for (auto _ : state) {
        QQmlApplicationEngine engine;
        engine.load(root);
        benchmark::DoNotOptimize(engine.rootObjects().size());
    }
}
BENCHMARK(BM_BareEngineLoad)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Qt reads the platform name while QGuiApplication is constructed, so it must be set before;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The backend can only be chosen before the first QQuickWindow exists, hence ahead of all
    // benchmarks.
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    LogNode::instance();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
