// links: ZtGui1 ZtGui1TestCommon ZtCore1TestCommon ZtHardware1TestCommon ZtTools1TestCommon Qt5::Quick
#include "MenuBench.h"
#include "TestGuiEnvironment.h"

#include "guienvironment/GuiEnvironment.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The model settings naming a technician style written in a folder of the benchmark.
QByteArray settingsWithStyle()
{
    static QTemporaryDir folder;
    QString const style = folder.filePath(QStringLiteral("Style.qml"));
    QFile file(style);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write("import QtQuick 2.15\nQtObject { property color background: \"#203040\" }\n");
    return R"({ "hardware": { "usbPath": "/run/media" }, "core": { "specificTranslationsPrefix": "ZT-Test_" },
        "gui": { "technicalStylePath": ")"
        + QUrl::fromLocalFile(style).toString().toUtf8() + R"(" } })";
}

// Every registration of the GUI level, as the first load of a process makes them (once: later calls return
// at once).
void BM_RegisterQmlTypes(benchmark::State &state)
{
    for (auto _ : state)
        GuiEnvironment::registerQmlTypes();
}
BENCHMARK(BM_RegisterQmlTypes)->Iterations(1)->Unit(benchmark::kMillisecond);

// The root context of a GUI environment with its services: the providers, every name and the technician
// style; a new environment for each run, built outside the measure.
void BM_InitializeQmlContext(benchmark::State &state)
{
    GuiEnvironment::registerQmlTypes();
    QByteArray const settings = settingsWithStyle();
    for (auto _ : state) {
        state.PauseTiming();
        auto fixture = std::make_unique<GuiEnvironmentFixture>();
        AbstractSettings::setSettings(settings);
        state.ResumeTiming();
        fixture->environment()->initializeQmlContext();
        state.PauseTiming();
        fixture.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InitializeQmlContext)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runGuiBenchmarks(argc, argv); }
