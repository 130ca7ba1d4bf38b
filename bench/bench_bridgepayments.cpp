// clang-format off
// links: ZtBridge1 ZtBridge1TestCommon ZtGui1TestCommon ZtCore1TestCommon ZtHardware1TestCommon ZtTools1TestCommon Qt5::Quick
// clang-format on
#include "BridgeTestEnvironment.h"
#include "GuiBenchmarkMain.h"

#include "bridge/payment/Payments.h"
#include "bridge/statistics/Delivery.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "product/Snack.h"

#include <QObject>

#include <benchmark/benchmark.h>

#include <memory>

namespace benchbridgepayments {

// The bridge over the real core with the fixture's first group current.
BridgeTestEnvironment *environment()
{
    static BridgeTestEnvironment *const built = keptUntilExit([] {
        auto made = std::make_unique<BridgeTestEnvironment>();
        return made->error().isEmpty() ? std::move(made) : nullptr;
    }());
    return built;
}

// The delivery counters of the configuration's products and 200 more, five value reads each.
void BM_DeliveryStatistics200(benchmark::State &state)
{
    if (!environment() || !gCoreEnv->configuration()) {
        state.SkipWithError("environment not ready");
        return;
    }
    static QObject owner;
    static bool const added = [] {
        for (int i = 0; i < 200; ++i) {
            auto *const snack = new Snack(QStringLiteral("Snack %1").arg(i), QUrl(), QUrl(), &owner);
            snack->setDbId(5000 + i);
            snack->setItemNumber(100 + i);
            gCoreEnv->configuration()->addProduct(snack);
        }
        return true;
    }();
    benchmark::DoNotOptimize(added);
    bridge::statistics::Delivery const delivery(nullptr);
    std::size_t entries = 0;
    for (auto _ : state)
        entries = delivery.productsDeliveryStatistics().size();
    state.counters["products"] = double(entries);
}
BENCHMARK(BM_DeliveryStatistics200)->Unit(benchmark::kMillisecond);

// What a service polls each frame: the payment description and the total credit.
void BM_PaymentAndTotalCredit(benchmark::State &state)
{
    if (!environment()) {
        state.SkipWithError("environment not ready");
        return;
    }
    bridge::payment::Payments const payments(nullptr);
    for (auto _ : state) {
        benchmark::DoNotOptimize(payments.payment());
        benchmark::DoNotOptimize(payments.totalCredit());
    }
}
BENCHMARK(BM_PaymentAndTotalCredit)->Unit(benchmark::kMicrosecond);

} // namespace benchbridgepayments

int main(int argc, char **argv) { return runGuiBenchmarks(argc, argv); }
