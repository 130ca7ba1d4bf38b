// clang-format off
// links: ZtBridge1 ZtBridge1TestCommon ZtGui1TestCommon ZtCore1TestCommon ZtHardware1TestCommon ZtTools1TestCommon Qt5::Quick
// clang-format on
#include "BridgeLargeGroup.h"
#include "BridgeTestEnvironment.h"
#include "GuiBenchmarkMain.h"

#include "bridge/maintenance/FailureIdConverter.h"
#include "bridge/maintenance/Failures.h"
#include "bridge/misc/States.h"
#include "bridge/statistics/Evadts.h"
#include "configuration/Configuration.h"
#include "erogation/ErogationManager.h"
#include "machine/Failure.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "statistics/Evadts.h"
#include "statistics/Statistics.h"

#include <QElapsedTimer>
#include <QObject>

#include <benchmark/benchmark.h>

#include <memory>

namespace benchbridgestatesfailures {

// The bridge over the real core with a group of 100 products current, the machine database open and 50 000
// paid vends recorded through the statistics hub, 500 per product.
BridgeTestEnvironment *environment()
{
    static BridgeTestEnvironment *const built = keptUntilExit([] {
        auto made = makeLargeGroupEnvironment(
            "bench_bridgestatesfailures", [](ConfigurationGroupFixture &group) { group.products = 100; });
        if (!made || !made->openMachineDatabase())
            return std::unique_ptr<BridgeTestEnvironment>();
        Configuration *const configuration = made->gui().configuration();
        QList<Product *> const products = configuration ? configuration->products() : QList<Product *>();
        if (products.size() != 100) {
            qWarning("bench_bridgestatesfailures: %d products", int(products.size()));
            return std::unique_ptr<BridgeTestEnvironment>();
        }
        Statistics *const hub = made->gui().machine()->statistics();
        QElapsedTimer clock;
        clock.start();
        for (int vend = 0; vend < 50000; ++vend) {
            Statistics::VendEvent event;
            event.product = products.at(vend % products.size());
            event.success = true;
            event.vendType = Statistics::VendPaid;
            event.price = 100 + vend % 7 * 10;
            event.priceListNumber = 1;
            event.paymentDevice = Payment::coinDeviceName;
            if (!hub->logVendEvent(event)) {
                qWarning("bench_bridgestatesfailures: vend %d not recorded", vend);
                return std::unique_ptr<BridgeTestEnvironment>();
            }
        }
        qWarning("bench_bridgestatesfailures: 50000 vends recorded in %lld ms", clock.elapsed());
        return made;
    }());
    return built;
}

Machine *machine() { return environment()->gui().machine(); }

// The failures list with 30 failures of the interface's numbering active.
void BM_ActiveFailures30(benchmark::State &state)
{
    if (!environment()) {
        state.SkipWithError("environment not ready");
        return;
    }
    QList<FailureCommonList::FailureID> activated;
    for (Failure *const failure : machine()->failures()) {
        if (activated.size() == 30)
            break;
        if (failure->isActive() || !bridge::maintenance::FailureIdConverter::toExternalOpt(failure->id()))
            continue;
        machine()->setFailureState(failure->id(), 1, true);
        if (failure->isActive())
            activated.append(failure->id());
    }
    bridge::maintenance::Failures const failures(nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(failures.activeFailures());
    state.counters["active"] = double(failures.activeFailures().size());
    for (FailureCommonList::FailureID const id : activated)
        machine()->setFailureState(id, 0, true);
}
BENCHMARK(BM_ActiveFailures30)->Unit(benchmark::kMicrosecond);

// One status update per dispensing event, as the dispensing manager's state signal brings it.
void BM_StatusUpdatePerEvent(benchmark::State &state)
{
    if (!environment()) {
        state.SkipWithError("environment not ready");
        return;
    }
    bridge::misc::States const states(nullptr);
    for (auto _ : state)
        emit machine()->erogationManager()->erogationStateChanged();
    benchmark::DoNotOptimize(states.status());
}
BENCHMARK(BM_StatusUpdatePerEvent)->Unit(benchmark::kMicrosecond);

// The complete report through the accessor (lock, generate, text, unlock) on the machine's own statistics.
void BM_ReportThroughAccessor(benchmark::State &state)
{
    if (!environment()) {
        state.SkipWithError("environment not ready");
        return;
    }
    bridge::statistics::Evadts evadts(nullptr);
    int length = 0;
    for (auto _ : state) {
        auto const report = evadts.report();
        length = report ? report->size() : -1;
    }
    state.counters["reportChars"] = double(length);
}
BENCHMARK(BM_ReportThroughAccessor)->Unit(benchmark::kMillisecond);

// The generator's own generation on the same statistics, beside the accessor's.
void BM_GeneratorGenerate(benchmark::State &state)
{
    if (!environment()) {
        state.SkipWithError("environment not ready");
        return;
    }
    Evadts *const generator = machine()->statistics()->evadts();
    QObject owner;
    for (auto _ : state) {
        generator->lock(&owner);
        generator->generate(&owner);
        benchmark::DoNotOptimize(generator->toString());
        generator->unlock(&owner);
    }
}
BENCHMARK(BM_GeneratorGenerate)->Unit(benchmark::kMillisecond);

} // namespace benchbridgestatesfailures

int main(int argc, char **argv) { return runGuiBenchmarks(argc, argv); }
