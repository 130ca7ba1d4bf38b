// links: ZtCore1TestCommon
#include "PaidBeverageFixture.h"
#include "QtBenchmarkMain.h"
#include "TestCoreEnvironment.h"

#include "configuration/PhysicalMachine.h"
#include "multimachines/MultiMachinesProtocol.h"
#include "multimachines/SlaveSelectionsNames.h"
#include "multimachines/SlaveSelectionsPrices.h"
#include "product/Snack.h"

#include "Log.h"
#include "LogManager.h"

#include <QObject>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

using namespace MultiMachines;

namespace {

// 70 snacks on each slave, shuffled, each with its coin price in every band and a label longer than 12 letters.
struct Catalogue
{
    Catalogue()
        : core(coreOptions())
    {
        LogManager::instance()->disableModuleDebugging(Log::MultiMachines);
        physicalMachine.setHasCoin(true);
        for (int i = 0; i < 140; ++i) {
            auto *snack = new Snack(QString(), QUrl(), QUrl(), &owner);
            snack->setPlanogramId(10 + (i * 37) % 70);
            snack->setSlaveMachineNumber(BaseSlaveMachine::SlaveMachinesNumber(i % 2));
            snack->setLabel(QStringLiteral("Snack product %1").arg(i));
            PaidBeverageFixture::setPrice(*snack, 50 + i);
            snacks << snack;
        }
    }

    static CoreEnvironmentOptions coreOptions()
    {
        CoreEnvironmentOptions options;
        options.createModules = false;
        return options;
    }

    CoreEnvironmentFixture core;
    QObject owner;
    PhysicalMachine physicalMachine;
    QList<Snack *> snacks;
};

// The run's own work for one slave, as the pending transmissions do it: the snacks sorted by planogram id, each
// of the slave priced and compared with its mirror price, then the block encoded.
int pricesRun(Catalogue const &catalogue, BaseSlaveMachine::SlaveMachinesNumber slave, QByteArray &block)
{
    QList<Snack *> snacks = catalogue.snacks;
    std::stable_sort(snacks.begin(), snacks.end(), &Snack::planogramIdFromLeftToRight);
    SlaveSelectionsPrices prices;
    int changed = 0;
    for (Snack const *snack : qAsConst(snacks)) {
        if (snack->slaveMachineNumber() != slave)
            continue;
        int const price = SlaveSelectionsPrices::snackPrice(*snack, catalogue.physicalMachine);
        prices.setValue(static_cast<unsigned int>(snack->planogramId()), static_cast<unsigned short>(price));
        changed += price != snack->mirrorPrice() ? 1 : 0;
    }
    block.clear();
    MultiMachinesProtocol::encodeSlaveSelectionMap(prices, block);
    return changed;
}

void namesRun(Catalogue const &catalogue, BaseSlaveMachine::SlaveMachinesNumber slave, QByteArray &block)
{
    QList<Snack *> snacks = catalogue.snacks;
    std::stable_sort(snacks.begin(), snacks.end(), &Snack::planogramIdFromLeftToRight);
    SlaveSelectionsNames names;
    for (Snack const *snack : qAsConst(snacks)) {
        if (snack->slaveMachineNumber() == slave)
            names.setSnackName(*snack);
    }
    block.clear();
    MultiMachinesProtocol::encodeSlaveSelectionMap(names, block);
}

} // namespace

// A prices run for both slaves: 140 snacks sorted twice, 70 priced for each slave, two 140-byte blocks.
static void BM_PricesRunBothSlaves(benchmark::State &state)
{
    Catalogue const catalogue;
    QByteArray block;
    int changed = 0;
    for (auto _ : state) {
        changed = pricesRun(catalogue, BaseSlaveMachine::FirstSlaveMachine, block);
        changed += pricesRun(catalogue, BaseSlaveMachine::SecondSlaveMachine, block);
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["changed"] = changed;
    state.counters["block_bytes"] = block.size();
}
BENCHMARK(BM_PricesRunBothSlaves)->Unit(benchmark::kMicrosecond);

// A names run for both slaves: two 840-byte blocks.
static void BM_NamesRunBothSlaves(benchmark::State &state)
{
    Catalogue const catalogue;
    QByteArray block;
    for (auto _ : state) {
        namesRun(catalogue, BaseSlaveMachine::FirstSlaveMachine, block);
        namesRun(catalogue, BaseSlaveMachine::SecondSlaveMachine, block);
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["block_bytes"] = block.size();
}
BENCHMARK(BM_NamesRunBothSlaves)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
