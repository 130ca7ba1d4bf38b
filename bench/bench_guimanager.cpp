// links: ZtGui1 ZtGui1TestCommon ZtCore1TestCommon ZtHardware1TestCommon ZtTools1TestCommon Qt5::Quick
#include "GuiManagerFixture.h"
#include "MenuBench.h"

#include "guimodule/GuiLanguage.h"
#include "guimodule/GuiManager.h"
#include "guimodule/UserActivityMonitoring.h"

#include <QMouseEvent>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The GUI manager over the real core, with the test catalogues and three languages (English and Italian
// have catalogues), built once.
GuiManagerFixture &fixture()
{
    static std::unique_ptr<GuiManagerFixture> built = [] {
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        auto made = std::make_unique<GuiManagerFixture>();
        made->setLanguages({ 31, 58, 42 }, 31, 31);
        return made;
    }();
    return *built;
}

// What the application-wide filter adds to one input event of the main window (a mouse move, which counts
// as activity and restarts the four inactivity timers).
void BM_FilterInputEvent(benchmark::State &state)
{
    GuiManagerFixture &gui = fixture();
    if (!gui.isReady()) {
        state.SkipWithError("fixture not ready");
        return;
    }
    UserActivityMonitoring *monitor = gui.manager()->userActivityMonitoring();
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    for (auto _ : state)
        benchmark::DoNotOptimize(monitor->eventFilter(gui.window(), &move));
}
BENCHMARK(BM_FilterInputEvent)->Unit(benchmark::kMicrosecond);

// The same for an event of another type, which every object of the process goes through.
void BM_FilterOtherEvent(benchmark::State &state)
{
    GuiManagerFixture &gui = fixture();
    if (!gui.isReady()) {
        state.SkipWithError("fixture not ready");
        return;
    }
    UserActivityMonitoring *monitor = gui.manager()->userActivityMonitoring();
    QEvent update(QEvent::UpdateRequest);
    for (auto _ : state)
        benchmark::DoNotOptimize(monitor->eventFilter(gui.window(), &update));
}
BENCHMARK(BM_FilterOtherEvent)->Unit(benchmark::kMicrosecond);

// One switch of the current language with its signals: translator catalogues and font, English and Italian
// in turn.
void BM_LanguageSwitch(benchmark::State &state)
{
    GuiManagerFixture &gui = fixture();
    if (!gui.isReady() || gui.manager()->languages().size() < 2) {
        state.SkipWithError("fixture not ready");
        return;
    }
    GuiManager *manager = gui.manager();
    GuiLanguage *english = manager->languages().at(0);
    GuiLanguage *italian = manager->languages().at(1);
    bool toItalian = true;
    for (auto _ : state) {
        manager->setCurrentLanguage(toItalian ? italian : english);
        toItalian = !toItalian;
    }
}
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runGuiBenchmarks(argc, argv); }
