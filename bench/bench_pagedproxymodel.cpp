// links: ZtCore1
#include "QtBenchmarkMain.h"
#include "datamodels/ListModel.h"
#include "datamodels/PagedProxyModel.h"
#include "datamodels/SimpleListItem.h"

#include <benchmark/benchmark.h>

namespace {

int const rowCount = 1000;

// A null receiver means all objects: pending deleteLater() requests are carried out here without a
// running event loop.
void runDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace

// Every page of 1,000 rows shown in turn, each of its cells read through data(), as a product grid of the
// given page size would.
static void BM_WalkEveryPage(benchmark::State &state)
{
    int const itemsPerPage = int(state.range(0));
    {
        ListModel source(new SimpleListItem);
        QList<AbstractListItem *> items;
        for (int number = 0; number < rowCount; ++number)
            items.append(new SimpleListItem(QStringLiteral("product %1").arg(number)));
        source.appendRows(items);
        PagedProxyModel proxy;
        proxy.setSourceModel(&source);
        proxy.setItemsPerPage(itemsPerPage);

        for (auto _ : state) {
            int cells = 0;
            // Pages count from 1. With 12 items per page, 1,000 rows make 84 pages, the last
            // holding 4 rows (83 * 12 = 996); with 100 they make 10 full pages.
            for (int page = 1; page <= proxy.pagesCount(); ++page) {
                proxy.setPage(page);
                int const shown = qMin(itemsPerPage, proxy.rowCount());
                for (int row = 0; row < shown; ++row) {
                    benchmark::DoNotOptimize(proxy.data(proxy.index(row, 0), SimpleListItem::ValueRole));
                    ++cells;
                }
            }
            // Going back to the first page makes each iteration start from the same state. The
            // cell count then proves that no row was missed or read twice in number.
            proxy.setPage(1);
            if (cells != rowCount)
                state.SkipWithError("not every row was read");
        }
        state.counters["pages"] = proxy.pagesCount();
    }
    // The models were destroyed at the end of the inner block, so deletions they left pending are
    // carried out before the next run.
    runDeferredDeletes();
}
BENCHMARK(BM_WalkEveryPage)->Arg(12)->Arg(100)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
