// links: ZtGui1TestCommon Qt5::Quick Qt5::Test
// Touch replay and recording on an offscreen window: a 10,000-line script without delay lines played once (lines
// per second, and the longest time the event loop is held against a 16 ms frame), and the cost of recording one
// touch through the activity filter.
#include "GuiBenchmarkMain.h"
#include "TestGuiEnvironment.h"

#include "guimodule/UserActivityMonitoring.h"
#include "touchsimulator/EventRecorder.h"
#include "touchsimulator/EventSimulator.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int ScriptLines = 10000;

// Comments, print lines and clicks in turn, none of them a delay.
QString writeDelaylessScript(QTemporaryDir const &folder)
{
    QString const name = folder.filePath(QStringLiteral("delayless.txt"));
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return QString();
    QTextStream stream(&file);
    for (int line = 0; line < ScriptLines; ++line) {
        switch (line % 3) {
        case 0:
            stream << "; step " << line << '\n';
            break;
        case 1:
            stream << "* * PRINT \"Step " << line << "\"\n";
            break;
        default:
            stream << "0x49B 0x4B8 TS_SIMULATE_TOUCH_EVENT 1 " << (line % 400) << ' ' << (line % 300) << " 0\n";
            break;
        }
    }
    return name;
}

struct Scene
{
    Scene()
        : environment(false)
    {
        window.resize(400, 300);
        window.show();
        exposed = QTest::qWaitForWindowExposed(&window);
        environment.environment()->setMainWindow(&window);
    }
    GuiEnvironmentFixture environment;
    QQuickWindow window;
    bool exposed = false;
};

void BM_PlayDelaylessScript(benchmark::State &state)
{
    Scene scene;
    if (!scene.exposed) {
        state.SkipWithError("the window is not shown");
        return;
    }
    QTemporaryDir folder;
    QString const script = writeDelaylessScript(folder);
    EventSimulator player;
    qint64 longestHoldNs = 0;
    qint64 playingNs = 0;
    for (auto _ : state) {
        // A 0 ms timer fires on every turn of the event loop; the longest gap is the longest hold.
        QElapsedTimer clock;
        QElapsedTimer sinceTurn;
        QTimer turn;
        turn.setInterval(0);
        QObject::connect(&turn, &QTimer::timeout, [&] {
            longestHoldNs = std::max(longestHoldNs, sinceTurn.nsecsElapsed());
            sinceTurn.restart();
        });
        QEventLoop loop;
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!player.isPlaying())
                loop.quit();
        });
        clock.start();
        sinceTurn.start();
        player.startPlaying(script, 1);
        turn.start();
        poll.start();
        loop.exec();
        playingNs += clock.nsecsElapsed();
    }
    state.counters["lines_per_s"] = benchmark::Counter(
        static_cast<double>(ScriptLines) * static_cast<double>(state.iterations()) / (playingNs / 1e9));
    state.counters["longest_hold_ms"] = longestHoldNs / 1e6;
    state.counters["frame_ms"] = 16;
}
BENCHMARK(BM_PlayDelaylessScript)->Unit(benchmark::kMillisecond)->Iterations(5);

// One press and release on the window, recorded as a click through the application's activity filter.
void BM_RecordOneTouch(benchmark::State &state)
{
    Scene scene;
    auto owned = std::make_unique<gui::EventRecorder>();
    gui::EventRecorder *recorder = owned.get();
    scene.environment.environment()->setEventRecorder(std::move(owned));
    UserActivityMonitoring monitor;
    qApp->installEventFilter(&monitor);
    recorder->startRecording();
    int step = 0;
    for (auto _ : state) {
        QPoint const point(50 + step % 300, 40 + step % 200);
        QTest::mousePress(&scene.window, Qt::LeftButton, Qt::NoModifier, point);
        QTest::mouseRelease(&scene.window, Qt::LeftButton, Qt::NoModifier, point);
        ++step;
    }
    recorder->stopRecording();
    qApp->removeEventFilter(&monitor);
}
BENCHMARK(BM_RecordOneTouch)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    return runGuiBenchmarks(argc, argv);
}
