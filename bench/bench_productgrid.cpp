// links: VeltaMiravelGuiPackageTypesTestCommon ZtStandardPlatform1TestCommon ZtGui1TestCommon ZtCore1TestCommon
// ZtHardware1TestCommon ZtTools1TestCommon Qt5::Quick
#include "CustomerPackageFixture.h"
#include "GridConfigurations.h"
#include "QmlEvaluate.h"
#include "RootWindowBench.h"

#include "configuration/Configuration.h"
#include "datamodels/ListModel.h"
#include "product/Category.h"
#include "product/Product.h"
#include "userselection/UserSelectionManager.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>

// The customer package's product grid in the real root window (run it under QT_QUICK_BACKEND=software on two
// cores: taskset -c 0,1): page turns of a category of a hundred products, and the time from a product tap to the
// product page standing still.
namespace {

CustomerPackageFixture *s_package = nullptr;

Category *firstCategory()
{
    return s_package->configuration()->categoryList().value(GridConfigurations::ElevenProducts);
}

// The product grid of the hundred-product category on the category grid.
QQuickItem *showHundredProducts()
{
    s_package->callStack("popToInitialItem");
    s_package->waitForPage(QStringLiteral("RootCategories"));
    s_package->selection()->setCurrentCategory(firstCategory());
    QQuickItem *shell = s_package->shell();
    evaluateQml(qmlContext(shell), QStringLiteral("stack.pushSafe(productsListComponent)"), shell);
    if (!s_package->waitForPage(QStringLiteral("ProductList")))
        return nullptr;
    return s_package->currentPage();
}

// Page turns one after another (each 200 ms, the next 50 ms after): frames per second, the longest frame and the
// frames longer than two refresh periods of a 60 Hz display.
void BM_ProductGridPageTurns(benchmark::State &state)
{
    QQuickItem *grid = showHundredProducts();
    if (!grid) {
        state.SkipWithError("no product grid");
        return;
    }
    QQuickWindow *window = s_package->root().window();
    int const pages = grid->property("pageCount").toInt();
    int frames = 0;
    int late = 0;
    qint64 longest = 0;
    QElapsedTimer sinceFrame;
    QMetaObject::Connection const counting = QObject::connect(window, &QQuickWindow::frameSwapped, [&] {
        if (sinceFrame.isValid()) {
            qint64 const interval = sinceFrame.nsecsElapsed();
            longest = std::max(longest, interval);
            if (interval > 2 * 1000000000LL / 60)
                ++late;
        }
        ++frames;
        sinceFrame.start();
    });
    double seconds = 0;
    int turns = 0;
    for (auto _ : state) {
        frames = 0;
        late = 0;
        longest = 0;
        sinceFrame.invalidate();
        QElapsedTimer elapsed;
        elapsed.start();
        int page = 0;
        while (elapsed.elapsed() < 5000) {
            page = (page + 1) % pages;
            QMetaObject::invokeMethod(grid, "goToPage", Q_ARG(QVariant, page));
            ++turns;
            QElapsedTimer turn;
            turn.start();
            // The turn animates; frames come while it moves (and one to settle).
            while (turn.elapsed() < 250) {
                window->update();
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            }
        }
        seconds = elapsed.elapsed() / 1000.0;
    }
    QObject::disconnect(counting);
    state.counters["pages"] = pages;
    state.counters["turns"] = turns;
    state.counters["fps"] = frames / seconds;
    state.counters["display_fps"] = 60;
    state.counters["longest_frame_ms"] = double(longest) / 1e6;
    state.counters["frames_over_two_periods"] = late;
}
BENCHMARK(BM_ProductGridPageTurns)->Iterations(1)->Unit(benchmark::kMillisecond);

// A tap on a beverage with customisations until the product page stands still on top of the stack.
void BM_TapToProductPage(benchmark::State &state)
{
    QQuickItem *grid = showHundredProducts();
    ListModel *model = firstCategory()->displayedProductsModel();
    int cell = -1;
    for (int row = 0; row < 8 && cell < 0; ++row) {
        auto *product = qobject_cast<Product *>(model->get(row));
        if (product && product->productType() == Product::BeverageType && product->customizationAvailable())
            cell = row;
    }
    if (!grid || cell < 0) {
        state.SkipWithError("no beverage to tap");
        return;
    }
    auto *product = qobject_cast<Product *>(model->get(cell));
    for (auto _ : state) {
        state.PauseTiming();
        product->setIsAvailable(true);
        QList<QQuickItem *> delegates = s_package->items(QStringLiteral("delegate"));
        QQuickItem *target = nullptr;
        for (QQuickItem *delegate : delegates) {
            if (delegate->property("item").value<QObject *>() == product && RootWindowFixture::isShown(delegate))
                target = delegate;
        }
        state.ResumeTiming();
        if (!target || !s_package->click(target) || !s_package->waitForPage(QStringLiteral("Product"))) {
            state.SkipWithError("the product page did not come");
            return;
        }
        // Fully shown: the next frame after the turn.
        s_package->root().waitForFrame();
        state.PauseTiming();
        s_package->callStack("popSafe");
        s_package->waitForPage(QStringLiteral("ProductList"));
        s_package->selection()->resetSelectedProduct();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TapToProductPage)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runStartedBenchmarks<CustomerPackageFixture>(argc, argv, s_package, [] {
        CustomerPackageOptions options;
        options.group = [](ConfigurationGroupFixture &group) { GridConfigurations::apply(group, true, true); };
        return std::make_unique<CustomerPackageFixture>(options);
    });
}
