// links: ZtStandardPlatform1 ZtStandardPlatform1TestCommon ZtGui1TestCommon ZtCore1TestCommon ZtHardware1TestCommon
// ZtTools1TestCommon Qt5::Quick
#include "RootWindowBench.h"

#include "configuration/Configuration.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "guimodule/GuiManager.h"
#include "machine/InputsCheck.h"
#include "machine/Machine.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

RootWindowFixture *s_root = nullptr;

// Frames the window swaps in the time while the heating dialog's gauges follow temperatures that change every
// 16 ms (each change animated over 100 ms); with two boilers two gauges turn, with one boiler one.
void measure(benchmark::State &state, bool twoBoilers, bool animate)
{
    Machine *machine = s_root->machine();
    PhysicalMachine *physical = gCoreEnv->configuration()->physicalMachine();
    physical->setHasEspressoBoiler(true);
    physical->setHasInstantBoiler(twoBoilers);
    physical->setHasEspressoBoilerForInstant(false);
    InputsCheck *inputs = machine->inputsCheck();
    s_root->guiManager()->setHeatingDialogVisible(true);
    QQuickWindow *window = s_root->window();
    int frames = 0;
    QMetaObject::Connection const counting
        = QObject::connect(window, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    int step = 0;
    QTimer changes;
    changes.setInterval(16);
    QObject::connect(&changes, &QTimer::timeout, [&] {
        ++step;
        inputs->setESBoilerMeasuredTemp(250 + (step * 7) % 700);
        inputs->setINBoilerMeasuredTemp(250 + (step * 11) % 700);
        window->update();
    });
    double seconds = 0;
    for (auto _ : state) {
        frames = 0;
        if (animate)
            changes.start();
        QElapsedTimer elapsed;
        elapsed.start();
        while (elapsed.elapsed() < 3000) {
            if (!animate)
                window->update();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        changes.stop();
        seconds = elapsed.elapsed() / 1000.0;
    }
    QObject::disconnect(counting);
    s_root->guiManager()->setHeatingDialogVisible(false);
    QCoreApplication::processEvents();
    state.counters["fps"] = frames / seconds;
    state.counters["display_fps"] = 60;
}

void BM_HeatingTwoGaugesAnimating(benchmark::State &state) { measure(state, true, true); }
void BM_HeatingOneGaugeAnimating(benchmark::State &state) { measure(state, false, true); }
// The same window redrawn as fast as it goes with the gauges standing still.
void BM_HeatingGaugesStill(benchmark::State &state) { measure(state, true, false); }

BENCHMARK(BM_HeatingTwoGaugesAnimating)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeatingOneGaugeAnimating)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeatingGaugesStill)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runRootWindowBenchmarks(argc, argv, s_root); }
