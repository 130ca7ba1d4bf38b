// links: ZtStandardPlatform1TestCommon Qt5::Quick Qt5::Test
// Frames per second of the root window while a finger drags the draggable status bar up and down, with the
// software scene graph on the offscreen platform, as the program shows it (the display runs at 60 frames per
// second). Run it on two cores as the board has them:
//   taskset -c 0,1 build/bench/bench_draggablestatusbar
#include "RootWindowFixture.h"

#include "FailureCommonList.h"
#include "machine/Machine.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

RootWindowFixture *root = nullptr;

char const BarQml[] = R"(
import QtQuick 2.15

DraggableStatusBar {
    z: 150
    width: 1080
    height: 1920
}
)";

std::unique_ptr<QQuickItem> createBar()
{
    QQuickWindow *window = root->window();
    QQmlComponent component(qmlEngine(window));
    component.setData(BarQml, QUrl(QStringLiteral("qrc:/qml/DraggableStatusBarBench.qml")));
    std::unique_ptr<QQuickItem> bar(qobject_cast<QQuickItem *>(component.create(qmlContext(window))));
    if (bar)
        bar->setParentItem(root->mainItem());
    return bar;
}

QQuickItem *gripOf(QQuickItem *bar)
{
    for (QQuickItem *child : bar->childItems()) {
        if (child->objectName() == QLatin1String("draggableStatusBarGrip"))
            return child;
    }
    return nullptr;
}

// One iteration: the finger moves by a step (down, then up again at the bottom) and the next frame is drawn.
// Argument: the number of active failures the panel lists.
void BM_DragDraggableStatusBar(benchmark::State &state)
{
    QList<FailureCommonList::FailureID> const failures { FailureCommonList::FailureEmptyWater,
        FailureCommonList::FailureEspressoGroup, FailureCommonList::FailureDripTrayFull,
        FailureCommonList::FailureNoCoffee, FailureCommonList::FailureGrinder, FailureCommonList::FailureEmptyDoser1 };
    int const active = std::min<int>(state.range(0), failures.size());
    for (int i = 0; i < active; ++i)
        root->machine()->setFailure(failures.at(i), 1);
    std::unique_ptr<QQuickItem> bar = createBar();
    QQuickItem *grip = bar ? gripOf(bar.get()) : nullptr;
    if (!grip) {
        state.SkipWithError("the draggable status bar was not created");
        return;
    }
    QQuickWindow *window = root->window();
    int frames = 0;
    QMetaObject::Connection const counting
        = QObject::connect(window, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    QPoint finger = grip->mapToScene(QPointF(grip->width() / 2, 2)).toPoint();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, finger);
    // Past the drag threshold first: from then on the grip follows the finger.
    for (int i = 0; i < 3; ++i) {
        finger.ry() += 10;
        QTest::mouseMove(window, finger);
        QCoreApplication::processEvents();
    }
    int step = 12;
    QElapsedTimer elapsed;
    elapsed.start();
    int const firstFrame = frames;
    for (auto _ : state) {
        finger.ry() += step;
        if (finger.y() > 1900 || finger.y() < 10) {
            step = -step;
            finger.ry() += 2 * step;
        }
        QTest::mouseMove(window, finger);
        int const before = frames;
        QElapsedTimer wait;
        wait.start();
        while (frames == before && wait.elapsed() < 200)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (frames == before) {
            fprintf(stderr, "no frame: finger %d grip %f\n", finger.y(), grip->y());
            state.SkipWithError("no frame drawn");
            break;
        }
    }
    double const seconds = elapsed.nsecsElapsed() / 1e9;
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, finger);
    QObject::disconnect(counting);
    state.counters["fps"] = benchmark::Counter((frames - firstFrame) / seconds);
    state.counters["display_fps"] = 60;
    bar.reset();
    for (int i = 0; i < active; ++i)
        root->machine()->setFailure(failures.at(i), 0);
    QCoreApplication::processEvents();
}
BENCHMARK(BM_DragDraggableStatusBar)->Arg(0)->Arg(6)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

} // namespace

int main(int argc, char **argv)
{
    RootWindowFixture::prepareApplication();
    ZT_GUI_APPLICATION(app)
    auto fixture = std::make_unique<RootWindowFixture>();
    if (!fixture->start()) {
        fprintf(stderr, "root window not started: %s\n", qPrintable(fixture->error()));
        return 1;
    }
    root = fixture.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    root = nullptr;
    fixture.reset();
    return 0;
}
