// links: ZtVeltaMiravelFamilyTestCommon ZtStandardPlatform1TestCommon ZtGui1TestCommon ZtCore1TestCommon
// The recipe editor in the started root window (offscreen, software scene graph) on the recipe pages' group, its ten
// steps allowed: opening the editor on the ten-step recipe from its row's edit, from the wait screen to the settings
// page shown (budget 300 ms); one frame of a timeline drag, a move of the picked step from one step to the next until
// the window has drawn it (budget: one 16 ms frame).
#include "RecipePagesGroup.h"
#include "RootWindowBench.h"
#include "TechnicalPagesHost.h"

#include "BeveragesEditor.h"
#include "ConfigurationGroupFixture.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "datamodels/ListModel.h"
#include "datamodels/ZTSortFilterProxyModel.h"
#include "menu/MenuItem.h"
#include "menu/ServiceMenuTree.h"
#include "recipes/Recipe.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

RootWindowFixture *root = nullptr;
// Made once the root has started; left to the end of the process, after the root window it hosts its pages in.
TechnicalPagesHost *pages = nullptr;

int const AvailablePage = MenuItem::ActionDrinkSettingsRecipesAvailableItem;

QQuickItem *edition(QQuickItem *body) { return body->property("edition").value<QQuickItem *>(); }

QQuickItem *settingsShown(QQuickItem *body)
{
    QQuickItem *opened = edition(body);
    auto *settings = opened ? opened->property("settingsView").value<QQuickItem *>() : nullptr;
    return settings && settings->isVisible() ? settings : nullptr;
}

// The row of the ten-step recipe in view; null when it is not listed.
QQuickItem *tenStepRow(QQuickItem *body)
{
    auto *model = body->property("proxyModel").value<ZTSortFilterProxyModel *>();
    QQuickItem *list = TechnicalPagesHost::row(body, "recipesListView");
    if (!model || !list)
        return nullptr;
    int index = -1;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (qobject_cast<Recipe *>(model->get(row))->name() == RecipePagesGroup::tenStepRecipe())
            index = row;
    }
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 0));
    root->waitForFrame();
    QByteArray const name = "recipeRow_" + RecipePagesGroup::tenStepRecipe().toUtf8();
    return TechnicalPagesHost::row(list, name.constData());
}

QQuickItem *openEditor(QQuickItem *body)
{
    QQuickItem *row = tenStepRow(body);
    if (!row || !root->click(row, QStringLiteral("recipeEditButton")))
        return nullptr;
    QQuickItem *settings = nullptr;
    static_cast<void>(QTest::qWaitFor([&] { return (settings = settingsShown(body)); }, 10000));
    return settings && root->waitForFrame() ? settings : nullptr;
}

void closeEditor(QQuickItem *body)
{
    RootWindowFixture::call(body, "destroyEdition");
    RootWindowFixture::processEvents();
}

void BM_OpenRecipeEditor(benchmark::State &state)
{
    QQuickItem *body = pages->open(AvailablePage);
    if (!body || !tenStepRow(body)) {
        state.SkipWithError("the list did not show the recipe");
        return;
    }
    for (auto _ : state) {
        QQuickItem *settings = openEditor(body);
        state.PauseTiming();
        if (!settings) {
            state.SkipWithError("the editor did not open");
            return;
        }
        closeEditor(body);
        root->waitForFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenRecipeEditor)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_TimelineDragFrame(benchmark::State &state)
{
    QQuickItem *body = pages->open(AvailablePage);
    QQuickItem *settings = body ? openEditor(body) : nullptr;
    auto *timeline = settings ? settings->property("timeline").value<QQuickItem *>() : nullptr;
    if (!timeline) {
        state.SkipWithError("the editor did not open");
        return;
    }
    // A step of the top row, picked, goes back and forth over the others (the left of the timeline lies under
    // the menu's navigation column).
    int const rows = timeline->property("rows").toInt();
    qreal const y = timeline->property("bottomPosition").toInt() - rows * (60 + 15) + 30;
    QPointF const first = timeline->mapToScene(QPointF(timeline->width() * 0.45, y));
    QList<QPointF> targets;
    for (qreal fraction : { 0.6, 0.75, 0.9, 0.75 })
        targets << timeline->mapToScene(QPointF(timeline->width() * fraction, y));
    QTest::mousePress(root->window(), Qt::LeftButton, Qt::NoModifier, first.toPoint());
    QTest::mouseMove(root->window(), (first + QPointF(40, 0)).toPoint());
    RootWindowFixture::processEvents();
    if (!timeline->property("isMoving").toBool() || !root->waitForFrame()) {
        state.SkipWithError("no drag");
        return;
    }
    int turn = 0;
    for (auto _ : state) {
        QTest::mouseMove(root->window(), targets.at(turn++ % targets.size()).toPoint());
        RootWindowFixture::processEvents();
        if (!root->waitForFrame()) {
            state.SkipWithError("no frame");
            return;
        }
    }
    // Released where it was picked: nothing moves.
    QTest::mouseRelease(root->window(), Qt::LeftButton, Qt::NoModifier, first.toPoint());
    RootWindowFixture::processEvents();
    root->environment()->beveragesEditor()->discardCurrentRecipe();
    closeEditor(body);
}
BENCHMARK(BM_TimelineDragFrame)->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace

int main(int argc, char **argv)
{
    return runStartedBenchmarks<RootWindowFixture>(
        argc, argv, root,
        [] {
            RootWindowOptions options;
            options.group = [](ConfigurationGroupFixture &group) { RecipePagesGroup::apply(group); };
            // The inner recipe menu is a technician menu of its own: the model's real frame.
            options.serviceMenuFrame = QByteArray();
            options.beforeStart
                = [](TestPlatformEnvironment &environment) { return RecipePagesGroup::allowTenSteps(environment); };
            return std::make_unique<RootWindowFixture>(options);
        },
        [](RootWindowFixture &fixture) {
            fixture.environment()->configuration()->generalSettings()->setUserAccessManagementEnabled(false);
            BeveragesEditor *editor = fixture.environment()->beveragesEditor();
            editor->setVisible(true);
            pages = new TechnicalPagesHost(fixture);
            if (!pages->load(TechnicalPagesHost::ModuleDefinition)
                || !pages->tree()->logWithUserId(TechnicalUser::Factory))
                fprintf(stderr, "the definition did not load: %s\n", qPrintable(pages->error()));
            qmlContext(fixture.mainItem())
                ->engine()
                ->rootContext()
                ->setContextProperty(QStringLiteral("rootTechnicalUi"), fixture.mainItem());
        });
}
