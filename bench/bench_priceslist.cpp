// links: ZtVeltaMiravelFamilyTestCommon ZtStandardPlatform1TestCommon ZtGui1TestCommon ZtCore1TestCommon
// The "Beverage price" page of the module's technician menu in the started root window (offscreen, software scene
// graph) on the editor pages' group with 300 valid beverages, each with its coin price: opening the page until its
// last row is built and the window has drawn it (budget: a 300 ms page open), and one filter change until the rows
// are read again and drawn, with nothing pending (argument 0) or with one candidate price pending (argument 1), which
// the page keeps while it asks and stores on the answer Yes for the filter it was made for.
#include "EditorPagesGroup.h"
#include "TechnicianPagesBench.h"

#include "ConfigurationGroupFixture.h"
#include "configuration/Configuration.h"
#include "menu/MenuItem.h"
#include "menu/ServiceMenuTree.h"
#include "product/Product.h"

#include <QQuickItem>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

RootWindowFixture *root = nullptr;

int const Beverages = 300;
int const Prices = MenuItem::ActionBeveragePrice;
int const Other = MenuItem::ActionCurrencySelection;
int const FirstId = ConfigurationGroupFixture::FirstConfigurationId;

// The group's valid beverage "Cappuccino" copied into the catalogue and the first configuration until 300 beverages
// are valid; every product of the first configuration has a coin price.
void addBeverages(ConfigurationGroupFixture &group)
{
    EditorPagesGroup::apply(group);
    copyValidBeverage(group, Beverages);
    group.statements << QStringLiteral("DELETE FROM Product_Price");
    group.statements << QStringLiteral("UPDATE Payment_Settings SET decimalPoint = 2");
    group.statements << QStringLiteral("INSERT INTO Product_Price (id_configuration, id_product, price, payment_type, "
                                       "user_group, price_list, time_band, executive_line) SELECT %1, id_product, "
                                       "100 + id_product % 50, 0, 0, 0, 0, 1 FROM Product")
                            .arg(FirstId);
}

QString lastRow() { return QStringLiteral("productPrice%1").arg(Beverages - 1); }

void BM_OpenProductsPrices(benchmark::State &state)
{
    // One page loaded at a time: every open builds the page afresh.
    std::unique_ptr<TechnicalPagesHost> const pages
        = technicianPages(state, *root, TechnicalPagesHost::ModuleDefinition, true);
    if (!pages)
        return;
    int rows = 0;
    for (auto _ : state) {
        if (!leaveForOtherPage(state, *root, *pages, Other))
            return;
        QQuickItem *body = pages->open(Prices);
        if (!body || !TechnicalPagesHost::row(body, qPrintable(lastRow())) || !root->waitForFrame()) {
            state.SkipWithError("the page did not open");
            return;
        }
        rows = body->property("products").toList().size();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_OpenProductsPrices)->Unit(benchmark::kMillisecond)->Iterations(10);

// The time band chosen as a user chooses it (the filter's choice, then its notice to the page), until the rows are
// read again for it and drawn; with a candidate pending, the question is answered Yes and the candidate stored.
void BM_ChangeFilter(benchmark::State &state)
{
    bool const pending = state.range(0) != 0;
    std::unique_ptr<TechnicalPagesHost> const pages
        = technicianPages(state, *root, TechnicalPagesHost::ModuleDefinition, true);
    if (!pages)
        return;
    QQuickItem *body = pages->open(Prices);
    QQuickItem *filter = body ? TechnicalPagesHost::row(body, "priceFilter") : nullptr;
    QQuickItem *timeBand = filter ? TechnicalPagesHost::row(filter, "timeBandFilter") : nullptr;
    if (!timeBand || !root->waitForFrame()) {
        state.SkipWithError("the page did not open");
        return;
    }
    QList<QVariant> const listed = body->property("products").toList();
    auto *first = listed.isEmpty() ? nullptr : qobject_cast<Product *>(listed.first().value<QObject *>());
    if (!first) {
        state.SkipWithError("no product listed");
        return;
    }
    int band = 0;
    int price = 200;
    int stored = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (pending) {
            // The candidate of the rows' filter, as a changed row makes it.
            first->addCandidatePrice(++price, 1, filter->property("typeFilterValue").toInt(),
                filter->property("userFilterValue").toInt(), filter->property("priceListValue").toInt(),
                filter->property("timeFilterValue").toInt());
            RootWindowFixture::call(body, "countPending");
        }
        band = (band + 1) % 4;
        state.ResumeTiming();
        timeBand->setProperty("currentIndex", band);
        RootWindowFixture::call(filter, "chosen");
        if (pending && !pages->answerQuestion(QStringLiteral("confirmButton"), true)) {
            state.SkipWithError("no question");
            return;
        }
        if (!root->waitForFrame()) {
            state.SkipWithError("no frame");
            return;
        }
        state.PauseTiming();
        if (first->hasModifyPrice() || body->property("pending").toInt() != 0) {
            state.SkipWithError("the candidate was not stored");
            return;
        }
        stored += pending ? 1 : 0;
        state.ResumeTiming();
    }
    state.counters["rows"] = listed.size();
    state.counters["stored"] = stored;
}
BENCHMARK(BM_ChangeFilter)->ArgName("pending")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv) { return runTechnicianBenchmarks(argc, argv, root, addBeverages); }
