// links: ZtCore1 ZtCore1TestCommon Qt5::Quick
#include "LoadedBoardFixture.h"

#include "erogation/ErogationManager.h"
#include "machine/InputsCheck.h"
#include "machine/Machine.h"

#include "FakeCanBoard.h"
#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "LogNode.h"
#include "system/SystemRoot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int RequestInput = 16;
constexpr int SendInput = 17;

void writeKernelFile(QString const &absoluteName, QByteArray const &text)
{
    QString const name = zttools::system::SystemRoot::path(absoluteName);
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile file(name);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text);
}

// The machine on the board platform, on the fake actuator board that answers every input request, with the
// longest input list (NewFenzo subtype 12) and the kernel's CPU files below the system root.
struct Bench
{
    Bench()
    {
        LoadedBoardFixture::Options options;
        options.platform = HardwareEnvironment::PlatformBoard;
        fixture = std::make_unique<LoadedBoardFixture>(options);
        gHardwareEnv->setModelSubtype(HardwareSettings::SubtypeNewFenzoTossani);
        writeKernelFile(QStringLiteral("/sys/devices/virtual/thermal/thermal_zone0/temp"), "45678\n");
        writeKernelFile(QStringLiteral("/sys/class/thermal/thermal_zone0/trip_point_0_temp"), "90000\n");
        writeKernelFile(QStringLiteral("/sys/devices/system/cpu/cpu0/cpufreq/scaling_cur_freq"), "996500\n");
        QObject::connect(&fixture->bench.board(), &FakeCanBoard::messageAccepted, [this](int command) {
            if (command != RequestInput)
                return;
            ++answers;
            // Something changes at every answer, so that the cells render and announce.
            fixture->bench.sendFromBoard(SendInput, { answers & 1, 0, 1 << 6, 0, 900 + (answers & 1), 0, 0x85 });
        });
        inputs()->init();
        inputs()->startReadingAllInputs();
        fixture->manager()->setState(ErogationManager::StateInitializationDone, true);
        QCoreApplication::processEvents();
    }

    InputsCheck *inputs() const { return fixture->machine()->inputsCheck(); }

    std::unique_ptr<LoadedBoardFixture> fixture;
    int answers = 0;
};

} // namespace

// One tick of the refresh timer with all inputs: the three CPU files, the board request, and the cells'
// change checks that follow the answer. The CAN round trip itself runs outside the measure.
static void BM_BoardTickAllInputs(benchmark::State &state)
{
    Bench bench;
    InputsCheck *inputs = bench.inputs();
    for (auto _ : state) {
        inputs->refreshCpuInputs();
        inputs->refreshABInputs();
        inputs->refreshNotifyChangedSignals();
        state.PauseTiming();
        int const before = bench.answers;
        while (bench.answers == before)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = inputs->inputCount();
}
BENCHMARK(BM_BoardTickAllInputs)->Unit(benchmark::kMicrosecond);

// One QML read of every cell of the longest list: name, value, image and the animation flags.
static void BM_QmlReadAllCells(benchmark::State &state)
{
    Bench bench;
    QQmlEngine engine;
    engine.rootContext()->setContextProperty("inputsCheck", bench.inputs());
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml 2.15
        QtObject {
            function readAll() {
                var list = inputsCheck.inputStatusList
                var length = 0
                for (var i = 0; i < list.length; ++i) {
                    var cell = list[i]
                    length += (cell.name + cell.value + cell.imageSource + cell.showImage
                               + cell.animationOnValueChange + cell.animationOnImageSourceChange).length
                }
                return length
            }
        })",
        QUrl("qrc:/InputsBench.qml"));
    std::unique_ptr<QObject> root(component.create());
    if (!root) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    for (auto _ : state) {
        QVariant length;
        QMetaObject::invokeMethod(root.get(), "readAll", Q_RETURN_ARG(QVariant, length));
        benchmark::DoNotOptimize(length);
    }
    state.counters["rows"] = bench.inputs()->inputCount();
}
BENCHMARK(BM_QmlReadAllCells)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    LogNode::instance();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
