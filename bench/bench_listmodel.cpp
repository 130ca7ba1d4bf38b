// links: ZtCore1
#include "QtBenchmarkMain.h"
#include "datamodels/ListModel.h"
#include "datamodels/SimpleListItem.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

int const itemCount = 1000;

// Items valued and numbered 0..count-1.
QList<AbstractListItem *> numberedItems(int count)
{
    QList<AbstractListItem *> items;
    items.reserve(count);
    for (int number = 0; number < count; ++number) {
        auto *item = new SimpleListItem(number);
        item->setDbId(number);
        items.append(item);
    }
    return items;
}

std::unique_ptr<ListModel> numberedModel()
{
    auto model = std::make_unique<ListModel>(new SimpleListItem);
    model->appendRows(numberedItems(itemCount));
    return model;
}

void runDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace

// Selecting by id among 1,000 rows, alternating between the last two so that every call selects.
static void BM_SelectById(benchmark::State &state)
{
    std::unique_ptr<ListModel> model = numberedModel();
    int id = itemCount - 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(model->setSelectedId(id));
        id = id == itemCount - 1 ? itemCount - 2 : itemCount - 1;
    }
    model.reset();
    runDeferredDeletes();
}
BENCHMARK(BM_SelectById)->Unit(benchmark::kMicrosecond);

// find walks every row whatever matches; the value sits in the middle.
static void BM_Find(benchmark::State &state)
{
    std::unique_ptr<ListModel> model = numberedModel();
    QVariant const value(itemCount / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(model->find(value, SimpleListItem::ValueRole));
    model.reset();
    runDeferredDeletes();
}
BENCHMARK(BM_Find)->Unit(benchmark::kMicrosecond);

// One appendRows of 1,000 items into an empty model.
static void BM_BulkAppend(benchmark::State &state)
{
    ListModel model(new SimpleListItem);
    for (auto _ : state) {
        state.PauseTiming();
        QList<AbstractListItem *> const items = numberedItems(itemCount);
        state.ResumeTiming();
        model.appendRows(items);
        state.PauseTiming();
        model.clear();
        runDeferredDeletes();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BulkAppend)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
