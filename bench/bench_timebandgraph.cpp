// links: ZtGui1 ZtGui1TestCommon ZtCore1TestCommon ZtHardware1TestCommon ZtTools1TestCommon Qt5::Quick
#include "GuiManagerFixture.h"
#include "MenuBench.h"

#include "configuration/Configuration.h"
#include "configuration/EnergySavingSettings.h"
#include "configuration/MachineSettings.h"
#include "machine/TimeBandDataSettings.h"
#include "timebandgraph/AbstractTimeBandState.h"
#include "timebandgraph/EnergySavingGraph.h"

#include <QImage>
#include <QPainter>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

int const StatesPerDay = 20;

// The GUI manager over the real core, whose configuration stores 20 energy-saving states on each day of the
// week (140 entries, every state a change of mode), built once.
GuiManagerFixture &fixture()
{
    static std::unique_ptr<GuiManagerFixture> built = [] {
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        auto made = std::make_unique<GuiManagerFixture>();
        EnergySavingSettings *energy = made->configuration()->machineSettings()->energySavingSettings();
        energy->clearStates();
        for (int day = Qt::Monday; day <= Qt::Sunday; ++day) {
            for (int i = 0; i < StatesPerDay; ++i)
                energy->addState(new TimeBandDataSettings(
                    QTime(0, 0).addSecs(i * 72 * 60), static_cast<Qt::DayOfWeek>(day), i % 4, energy));
        }
        return made;
    }();
    return *built;
}

// A laid-out graph of the stored week with Monday selected, painted into an image as the scene graph does.
struct Graph
{
    Graph()
        : image(1280, 428, QImage::Format_ARGB32_Premultiplied)
    {
        graph.setSize(QSizeF(image.width(), image.height()));
        graph.setSelectedDay(Qt::Monday, true);
    }

    bool paintAndCompare()
    {
        QPainter painter(&image);
        graph.paint(&painter);
        painter.end();
        return graph.isInitialState();
    }

    // Built first: the graph loads the configuration's week when it is made.
    GuiManagerFixture &gui = fixture();
    EnergySavingGraph graph;
    QImage image;
};

// One paint of the selected day and the comparison QML reads after it, against 140 stored entries.
void BM_PaintAndCompare(benchmark::State &state)
{
    Graph subject;
    if (!subject.paintAndCompare()) {
        state.SkipWithError("the loaded week differs from the stored one");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(subject.paintAndCompare());
}
BENCHMARK(BM_PaintAndCompare)->Unit(benchmark::kMillisecond);

// One drag move of a box between its neighbours: the graph places it, repaints and compares.
void BM_DragMove(benchmark::State &state)
{
    Graph subject;
    AbstractTimeBandState *box = subject.graph.statesPerDay(Qt::Monday).at(StatesPerDay / 2);
    subject.paintAndCompare();
    int const y = int(box->y());
    int const from = int(box->x());
    auto const drag = [&](int x) {
        QMetaObject::invokeMethod(&subject.graph, "onStateDragged", Qt::DirectConnection,
            Q_ARG(AbstractTimeBandState *, box), Q_ARG(int, x), Q_ARG(int, y));
        return subject.paintAndCompare();
    };
    // Half an hour to the right and back, between neighbours 72 minutes apart.
    int const to = from + subject.graph.hourWidth() / 2;
    drag(from);
    QTime const time = box->time();
    drag(to);
    bool const moved = box->time() != time;
    drag(from);
    if (!moved || box->time() != time) {
        state.SkipWithError("the drag does not move the box");
        return;
    }
    int step = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(drag(step++ % 2 ? from : to));
}
BENCHMARK(BM_DragMove)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runGuiBenchmarks(argc, argv); }
