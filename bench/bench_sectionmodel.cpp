// links: VeltaMiravelGuiPackageTypes ZtTools1
#include "QtBenchmarkMain.h"
#include "SectionModel.h"

#include <QStandardItemModel>

#include <memory>

namespace {

int const NameRole = Qt::UserRole + 1;

// A product list of the given size with a name role, as the grids' sources have.
std::unique_ptr<QStandardItemModel> products(int count)
{
    auto model = std::make_unique<QStandardItemModel>();
    model->setItemRoleNames({ { NameRole, "name" } });
    for (int i = 0; i < count; ++i) {
        auto *item = new QStandardItem;
        item->setData(QStringLiteral("product %1").arg(i), NameRole);
        model->appendRow(item);
    }
    return model;
}

} // namespace

// A page turn: the filter runs again over the 1,000 source rows; range(0) is the page size.
static void BM_SectionModelPageTurn(benchmark::State &state)
{
    int const pageSize = int(state.range(0));
    auto const source = products(1000);
    SectionModel model;
    model.setSourceModel(source.get());
    model.setSectionCount(pageSize);
    int const pages = (1000 + pageSize - 1) / pageSize;
    int page = 0;
    for (auto _ : state) {
        page = (page + 1) % pages;
        model.setIndex(page);
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["rowsPerPage"] = model.rowCount();
}
BENCHMARK(BM_SectionModelPageTurn)->Arg(8)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// A new page model over the 1,000 items (the grid's delegate creation), with every shown row's name and
// "trueRow" read as a delegate does.
static void BM_SectionModelNewPage(benchmark::State &state)
{
    auto const source = products(1000);
    for (auto _ : state) {
        SectionModel model;
        model.setSectionCount(10);
        model.setIndex(50);
        model.setSourceModel(source.get());
        int const trueRow = model.roleNames().key(QByteArrayLiteral("trueRow"));
        for (int row = 0; row < model.rowCount(); ++row) {
            QModelIndex const index = model.index(row, 0);
            benchmark::DoNotOptimize(model.data(index, NameRole));
            benchmark::DoNotOptimize(model.data(index, trueRow));
        }
    }
}
BENCHMARK(BM_SectionModelNewPage)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
