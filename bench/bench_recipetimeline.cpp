// links: ZtBeveragesEditor1 ZtCore1 ZtCore1TestCommon ZtTools1TestCommon
#include "GuiBenchmarkMain.h"
#include "TestCoreEnvironment.h"

#include "timeline/RecipeTimeline.h"

#include "HardwareSettings.h"
#include "recipes/Canister.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/Recipe.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <memory>
#include <vector>

namespace {

// A step of a chosen duration, in hundredths of a second, in its canister's colour.
class TimedStep : public InstantPreparationStep
{
public:
    TimedStep(int duration, int index, Canister *canister)
        : m_duration(duration)
    {
        setDescription(QStringLiteral("Step %1").arg(index));
        setInitialDelay(index % 3 == 0 ? 200 : 0);
        addIngredient();
        ingredients().first()->setCanister(canister);
    }
    int waterDuration() const override { return m_duration; }
    int powderDuration() const override { return 0; }

private:
    int m_duration;
};

// The core environment of the process, whose hardware settings admit ten steps per recipe.
bool tenStepRecipes()
{
    static CoreEnvironmentFixture *core = [] {
        CoreEnvironmentOptions options;
        options.recordPrograms = true;
        return keptUntilExit(std::make_unique<CoreEnvironmentFixture>(options));
    }();
    HardwareSettings *settings = hardwareSettings();
    if (!core || !settings)
        return false;
    settings->maxStepsPerRecipe = 10;
    return true;
}

// A 10-step recipe: seven columns, three of them with a second, parallel step; a timeline of 1280 × 400 pixels
// showing it with parallel steps enabled.
struct TimelineScene
{
    TimelineScene()
    {
        if (!tenStepRecipes())
            return;
        for (int c = 0; c < 10; ++c) {
            canisters.push_back(std::make_unique<Canister>());
            canisters.back()->setColor(QColor::fromHsv(c * 36, 200, 200).name());
        }
        AbstractPreparationStep *previous = nullptr;
        int index = 0;
        for (int column = 0; column < 7; ++column) {
            auto *main = new TimedStep(500 + 300 * column, index, canisters.at(index).get());
            ++index;
            recipe.addPreparationStep(main, previous, true);
            if (column % 2 == 1 && index < 10) {
                recipe.addPreparationStep(new TimedStep(400, index, canisters.at(index).get()), previous, true);
                ++index;
            }
            previous = main;
        }
        timeline.setWidth(1280);
        timeline.setHeight(400);
        timeline.setBottomPosition(380);
        timeline.setParallelStepsEnabled(true);
        timeline.setRecipe(&recipe);
        image.fill(Qt::transparent);
    }

    void paint()
    {
        QPainter painter(&image);
        timeline.paint(&painter);
    }

    void pointer(QEvent::Type type, QPointF position)
    {
        QMouseEvent event(type, position, position, position, Qt::LeftButton,
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        if (type == QEvent::MouseButtonPress)
            timeline.mousePressEvent(&event);
        else
            timeline.mouseMoveEvent(&event);
    }

    std::vector<std::unique_ptr<Canister>> canisters;
    Recipe recipe;
    RecipeTimeline timeline;
    QImage image { 1280, 400, QImage::Format_ARGB32_Premultiplied };
};

} // namespace

// One paint of the recipe, the layout recomputed from the recipe as every paint does.
static void BM_TimelinePaint(benchmark::State &state)
{
    TimelineScene scene;
    if (scene.recipe.stepCount() != 10) {
        state.SkipWithError("recipe not built");
        return;
    }
    for (auto _ : state)
        scene.paint();
}
BENCHMARK(BM_TimelinePaint)->Unit(benchmark::kMillisecond);

// One pointer move of a drag and the paint it asks for (target: under 4 ms of a 16 ms frame).
static void BM_TimelineDragMove(benchmark::State &state)
{
    TimelineScene scene;
    scene.pointer(QEvent::MouseButtonPress, QPointF(60, 260));
    scene.paint();
    if (!scene.timeline.currentStep()) {
        state.SkipWithError("no step pressed");
        return;
    }
    // Across the top row and the parallel drop zone under it, in turn.
    int x = 100;
    bool below = false;
    for (auto _ : state) {
        x = x >= 1000 ? 100 : x + 7;
        below = !below;
        scene.pointer(QEvent::MouseMove, QPointF(x, below ? 320 : 260));
        scene.paint();
    }
}
BENCHMARK(BM_TimelineDragMove)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return runGuiBenchmarks(argc, argv); }
