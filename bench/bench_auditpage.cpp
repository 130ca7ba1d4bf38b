// links: ZtVeltaMiravelFamilyTestCommon ZtStandardPlatform1TestCommon ZtGui1TestCommon ZtCore1TestCommon
// The Show Audit page of the NewFenzo technician menu in the started root window (offscreen, software scene graph):
// opened from the Reset Statistics page on sales of beverages with 300 beverage rows listed, each sold, until its
// rows in sight are made and the window has drawn them (budget: a 300 ms page open). Every row made reads its four
// EVA-DTS values from the machine database; the list makes the rows in sight only (counter "made"). The menu keeps one
// page loaded, so that every open builds the page again; the way back to the other page is not timed. The group has a
// few beverages: the 300 rows repeat them, each row reading its values as a row of its own does.
#include "TechnicianPagesBench.h"

#include "ConfigurationGroupFixture.h"
#include "EditorPagesGroup.h"
#include "configuration/Configuration.h"
#include "datamodels/ListModel.h"
#include "machine/Machine.h"
#include "menu/MenuItem.h"
#include "payment/Payment.h"
#include "product/Beverage.h"
#include "statistics/Statistics.h"

#include <QPointer>
#include <QQuickItem>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

RootWindowFixture *root = nullptr;

int const BeverageRows = 300;

// The available beverages repeated up to 300 rows, each of them sold once.
bool listBeverages()
{
    Configuration *configuration = root->environment()->configuration();
    QList<Beverage *> const beverages = configuration->availableBeverageList();
    ListModel *rows = configuration->availableBeverages();
    if (beverages.isEmpty())
        return false;
    Statistics *statistics = root->machine()->statistics();
    for (Beverage *beverage : beverages) {
        Statistics::VendEvent sale;
        sale.product = beverage;
        sale.success = true;
        sale.vendType = Statistics::VendPaid;
        sale.price = 150;
        sale.priceListNumber = 1;
        sale.paymentDevice = Payment::coinDeviceName;
        if (!statistics->logVendEvent(sale))
            return false;
    }
    for (int index = rows->count(); index < BeverageRows; ++index)
        rows->appendRow(beverages.at(index % beverages.size()));
    return rows->count() == BeverageRows;
}

void BM_OpenShowAudit(benchmark::State &state)
{
    // One page loaded at a time: every open builds the page afresh.
    auto pages = technicianPages(state, *root, TechnicalPagesHost::NewFenzo, true);
    if (!pages)
        return;
    if (!listBeverages()) {
        state.SkipWithError("the beverages were not listed");
        return;
    }
    int built = 0;
    int made = 0;
    QPointer<QQuickItem> previous;
    for (auto _ : state) {
        if (!leaveForOtherPage(state, *root, *pages, MenuItem::ActionResetStatistics))
            return;
        QQuickItem *body = pages->open(MenuItem::ActionShowAudit);
        QQuickItem *list = body ? TechnicalPagesHost::row(body, "auditEntries") : nullptr;
        if (!list || list->property("count").toInt() != BeverageRows || !TechnicalPagesHost::row(body, "auditRow0")
            || !root->waitForFrame()) {
            state.SkipWithError("the page did not open");
            return;
        }
        if (body != previous)
            ++built;
        previous = body;
        state.PauseTiming();
        made = 0;
        while (TechnicalPagesHost::row(body, qPrintable(QStringLiteral("auditRow%1").arg(made))))
            ++made;
        state.ResumeTiming();
    }
    state.counters["built"] = built;
    state.counters["made"] = made;
    state.counters["rows"] = BeverageRows;
}
BENCHMARK(BM_OpenShowAudit)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    return runTechnicianBenchmarks(argc, argv, root, [](ConfigurationGroupFixture &group) {
        EditorPagesGroup::apply(group);
        group.statements << QStringLiteral("UPDATE Payment_Settings SET ProtocolSelection = 'MDB', decimalPoint = 2");
    });
}
