// links: ZtCore1 ZtCore1TestCommon Qt5::Quick
#include "LoadedBoardFixture.h"

#include "erogation/ErogationManager.h"
#include "machine/InputStatus.h"
#include "machine/InputsCheck.h"
#include "machine/Machine.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "LogNode.h"
#include "envvar/EnvVars.h"
#include "system/SystemRoot.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

void writeKernelFile(QString const &absoluteName, QByteArray const &text)
{
    QString const name = zttools::system::SystemRoot::path(absoluteName);
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile file(name);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text);
}

// The machine on the board platform, on the fake actuator board, with the longest input list (NewFenzo
// subtype 12) and the kernel's CPU files below the system root.
struct Bench
{
    Bench()
    {
        // The real board is asked, not the simulation.
        zttools::envvar::EnvVars::CanBusSimulation.set(false);
        LoadedBoardFixture::Options options;
        options.platform = HardwareEnvironment::PlatformBoard;
        fixture = std::make_unique<LoadedBoardFixture>(options);
        gHardwareEnv->setModelSubtype(HardwareSettings::SubtypeNewFenzoTossani);
        writeKernelFile(QStringLiteral("/sys/devices/virtual/thermal/thermal_zone0/temp"), "45678\n");
        writeKernelFile(QStringLiteral("/sys/class/thermal/thermal_zone0/trip_point_0_temp"), "90000\n");
        writeKernelFile(QStringLiteral("/sys/devices/system/cpu/cpu0/cpufreq/scaling_cur_freq"), "996500\n");
        inputs()->init();
        inputs()->startReadingAllInputs();
        ErogationManager *manager = fixture->manager();
        bool initialised = false;
        QObject guard;
        QObject::connect(
            manager, &ErogationManager::initializationDone, &guard, [&initialised] { initialised = true; });
        manager->setState(ErogationManager::StateInitializationDone, true);
        waitFor([&initialised] { return initialised; });
        fixture->settle();
    }

    // Runs the event loop until the condition holds, at most 5 s.
    static bool waitFor(std::function<bool()> const &condition)
    {
        QElapsedTimer clock;
        clock.start();
        while (!condition() && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return condition();
    }

    InputsCheck *inputs() const { return fixture->machine()->inputsCheck(); }

    std::unique_ptr<LoadedBoardFixture> fixture;
};

} // namespace

// One tick of the refresh timer with all inputs: the three CPU files, the board request handed to the CAN bus,
// then the board's answer as the protocol applies it and the cells' change checks that follow it. The CAN
// transfer itself is not measured; the bus sends the queued requests while the measure pauses.
static void BM_BoardTickAllInputs(benchmark::State &state)
{
    Bench bench;
    InputsCheck *inputs = bench.inputs();
    int tick = 0;
    for (auto _ : state) {
        inputs->refreshCpuInputs();
        inputs->refreshABInputs();
        // Something changes at every answer, so that the cells render and announce.
        ++tick;
        inputs->setSingleBitsABInputs({ tick & 1, 0, 1 << 6 });
        inputs->setSteamBoilerMeasuredTemp(0);
        inputs->setESBoilerMeasuredTemp(900 + (tick & 1));
        inputs->setINBoilerMeasuredTemp(0);
        inputs->setVacuumPressure(-5);
        inputs->refreshNotifyChangedSignals();
        state.PauseTiming();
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
    qmlRegisterType<InputStatus>("com.zt", 1, 0, "InputStatus");
    LogNode::instance();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
