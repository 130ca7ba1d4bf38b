// links: ZtVeltaMiravelFamilyTestCommon ZtStandardPlatform1TestCommon ZtGui1TestCommon ZtCore1TestCommon
// The display page's product layout of one category in the started root window (offscreen, software scene graph)
// on the category pages' group: one frame of a product drag, a move of the picked product from one displayed cell
// to the next until the window has drawn it (budget: one 16 ms frame); also without the frame. The finger goes back
// and forth over the first page's cells, so every move changes the cell that shrinks under it.
#include "CategoryPagesGroup.h"
#include "EditorPagesGroup.h"
#include "ProgramModelSettings.h"
#include "TechnicianPagesBench.h"

#include "BeveragesEditor.h"
#include "ConfigurationGroupFixture.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "menu/MenuItem.h"
#include "menu/ServiceMenuTree.h"
#include "product/Category.h"

#include <QQuickItem>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

RootWindowFixture *root = nullptr;

int const DisplayPage = MenuItem::ActionDrinkSettingsDisplayItem;

void BM_ProductDragFrame(benchmark::State &state)
{
    bool const withFrame = state.range(0) != 0;
    auto pages = technicianPages(state, *root);
    if (!pages)
        return;
    BeveragesEditor *editor = root->environment()->beveragesEditor();
    QQuickItem *body = pages->open(DisplayPage);
    Category *category = nullptr;
    for (Category *candidate : editor->displayedCategoriesList()) {
        if (candidate->title() == CategoryPagesGroup::pagedCategoryTitle())
            category = candidate;
    }
    if (!body || !category) {
        state.SkipWithError("the page did not open");
        return;
    }
    RootWindowFixture::call(body, "openLayout", { QVariant::fromValue<QObject *>(category) });
    QQuickItem *layout = TechnicalPagesHost::row(body, "beveragesDisplayedInCategory");
    // The cells take their places at the next frame.
    root->waitForFrame();
    QList<QPointF> cells;
    for (int cell = 0; cell < 6; ++cell) {
        QQuickItem *item = TechnicalPagesHost::row(body, qPrintable(QStringLiteral("displayedCell%1").arg(cell)));
        if (item)
            cells.append(root->windowPoint(item));
    }
    if (!layout || cells.size() != 6 || !root->waitForFrame()) {
        state.SkipWithError("the layout did not show");
        return;
    }
    QTest::mousePress(root->window(), Qt::LeftButton, Qt::NoModifier, cells.first().toPoint());
    RootWindowFixture::processEvents();
    // Past the drag threshold: the product follows the finger.
    QTest::mouseMove(root->window(), (cells.first() + QPointF(40, 0)).toPoint());
    RootWindowFixture::processEvents();
    if (!layout->property("dragging").toBool() || !root->waitForFrame()) {
        state.SkipWithError("no drag");
        return;
    }
    int turn = 0;
    bool followed = true;
    for (auto _ : state) {
        int const cell = 1 + turn++ % 5;
        QTest::mouseMove(root->window(), cells.at(cell).toPoint());
        RootWindowFixture::processEvents();
        if (!frameThenPause(state, *root, withFrame))
            return;
        followed = followed && layout->property("targetCell").toInt() == cell;
        state.ResumeTiming();
    }
    // Released where it was picked: nothing moves.
    QTest::mouseRelease(root->window(), Qt::LeftButton, Qt::NoModifier, cells.first().toPoint());
    RootWindowFixture::processEvents();
    if (!followed)
        state.SkipWithError("a move did not reach the layout");
    editor->discardBeverageCategoriesDisplayed();
}
BENCHMARK(BM_ProductDragFrame)->ArgName("frame")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace

int main(int argc, char **argv)
{
    return runTechnicianBenchmarks(
        argc, argv, root,
        [](ConfigurationGroupFixture &group) {
            EditorPagesGroup::apply(group);
            CategoryPagesGroup::apply(group);
        },
        [](RootWindowFixture &fixture) { EditorPagesGroup::switchSupportsOn(*fixture.settings()); });
}
