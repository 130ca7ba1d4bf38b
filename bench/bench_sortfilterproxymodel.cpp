// links: ZtCore1
#include "QtBenchmarkMain.h"
#include "datamodels/AbstractListItem.h"
#include "datamodels/ListModel.h"
#include "datamodels/ZTSortFilterProxyModel.h"
#include "network/MaskSortFilterProxyModel.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

int const itemCount = 1000;

// A product row: a name (role 0), a price (role 1) and attribute flags (role 2).
class BenchProduct : public AbstractListItem
{
public:
    BenchProduct(QString const &name, int price, int flags)
        : m_name(name)
        , m_price(price)
        , m_flags(flags)
    {
    }
    QVariant data(int role) const override
    {
        switch (role) {
        case 0:
            return m_name;
        case 1:
            return m_price;
        case 2:
            return m_flags;
        default:
            return QVariant();
        }
    }
    bool setData(QVariant const &, int) override { return false; }
    QHash<int, QByteArray> roleNames() const override { return { { 0, "name" }, { 1, "price" }, { 2, "flags" } }; }

private:
    QString m_name;
    int m_price;
    int m_flags;
};

// 1,000 products in no order: names and prices drawn from a fixed sequence.
std::unique_ptr<ListModel> products()
{
    auto model = std::make_unique<ListModel>(new BenchProduct(QString(), 0, 0));
    QList<AbstractListItem *> items;
    unsigned seed = 12345;
    for (int number = 0; number < itemCount; ++number) {
        seed = seed * 1103515245u + 12345u;
        int const value = int((seed >> 8) % 100000);
        items.append(new BenchProduct(QStringLiteral("product %1").arg(value), value % 997, int(seed >> 24) & 0xFF));
    }
    model->appendRows(items);
    return model;
}

void runDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace

// Sorting 1,000 rows by a role, alternating between the name and the price so that every call sorts.
static void BM_SortByRole(benchmark::State &state)
{
    std::unique_ptr<ListModel> model = products();
    ZTSortFilterProxyModel proxy;
    proxy.setSourceModel(model.get());
    int role = 0;
    for (auto _ : state) {
        role = role == 0 ? 1 : 0;
        proxy.setSortRole(role);
        benchmark::DoNotOptimize(proxy.indexToSource(0));
    }
    proxy.setSourceModel(nullptr);
    model.reset();
    runDeferredDeletes();
}
BENCHMARK(BM_SortByRole)->Unit(benchmark::kMicrosecond);

// The list's invalidateProxies: the proxy filters and sorts its 1,000 rows by price again.
static void BM_InvalidateProxies(benchmark::State &state)
{
    std::unique_ptr<ListModel> model = products();
    ZTSortFilterProxyModel proxy;
    proxy.setSourceModel(model.get());
    proxy.setSortRole(1);
    for (auto _ : state) {
        model->emitInvalidateProxies();
        benchmark::DoNotOptimize(proxy.indexToSource(0));
    }
    proxy.setSourceModel(nullptr);
    model.reset();
    runDeferredDeletes();
}
BENCHMARK(BM_InvalidateProxies)->Unit(benchmark::kMicrosecond);

// A mask proxy sorted by name over the 1,000 rows, switching between two masks.
static void BM_MaskChange(benchmark::State &state)
{
    std::unique_ptr<ListModel> model = products();
    MaskSortFilterProxyModel proxy;
    proxy.setSourceModel(model.get());
    proxy.setFilterRole(2);
    proxy.setSortRole(0);
    int mask = 1;
    for (auto _ : state) {
        mask = mask == 1 ? 3 : 1;
        proxy.setFilterFixedMask(mask);
        benchmark::DoNotOptimize(proxy.count());
    }
    proxy.setSourceModel(nullptr);
    model.reset();
    runDeferredDeletes();
}
BENCHMARK(BM_MaskChange)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
