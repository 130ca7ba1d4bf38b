// links: ZtCore1TestCommon
#include "CanWire.h"
#include "LoadedBoardFixture.h"
#include "LoopbackCanInterface.h"
#include "PaidBeverageFixture.h"
#include "QtBenchmarkMain.h"
#include "ScriptedSlaveMachine.h"
#include "TestCoreEnvironment.h"

#include "canbus/CanBusChannel.h"
#include "canbus/CanZt.h"
#include "configuration/Configuration.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "multimachines/MultiMachinesProtocol.h"
#include "multimachines/SlaveMachineRequests.h"
#include "multimachines/SlaveMachinesManager.h"
#include "multimachines/SlaveMachinesSettings.h"
#include "multimachines/SlaveSelectionsNames.h"
#include "multimachines/SlaveSelectionsPrices.h"
#include "payment/Payment.h"
#include "product/Snack.h"
#include "userselection/UserSelectionManager.h"

#include "Log.h"
#include "LogManager.h"
#include "TimerScale.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QTest>
#include <QTimer>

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

// The machine with payment, user selection and the attached machines' manager, the actuator board and a scripted
// slave on one loopback CAN link, the slave's position configured and active, one snack of it on sale.
struct VendRoad
{
    static constexpr int Address = 1313;
    static constexpr int Planogram = 12;
    static constexpr int Price = 150;

    VendRoad()
    {
        LoadedBoardFixture::Options options;
        options.coreModules = CoreEnvironment::MachineModule | CoreEnvironment::PaymentModule
            | CoreEnvironment::UserSelectionManagerModule | CoreEnvironment::MultiMachinesModule;
        options.prepareMachine = [this](LoadedBoardFixture &fixture) {
            slave = std::make_unique<ScriptedSlaveMachine>(Address, CanZt::Address::cpuBoard());
            fixture.bench.canInterface()->attach(&slave->board());
            CanBusChannel::setGlobalTimeoutValue(30000);
        };
        fixture = std::make_unique<LoadedBoardFixture>(options);
    }

    Machine *machine() const { return fixture->machine(); }
    SlaveMachinesManager *slaves() const { return machine()->slaveMachinesManager(); }

    bool start()
    {
        Configuration *configuration = fixture->group->configuration();
        SlaveMachinesSettings *settings = configuration->slaveMachinesSettings();
        settings->setSlaveMachineType(BaseSlaveMachine::FirstSlaveMachine, Address);
        settings->setEnabled(true);
        configuration->physicalMachine()->setHasCoin(true);
        if (!QMetaObject::invokeMethod(machine(), "configureSlaveMachines")
            || !QTest::qWaitFor([this] { return slaves()->firstInstance(); }, 10000)
            || !QTest::qWaitFor([this] { return !slaves()->isSlaveMachineInitialisationAtMasterStartup(); }, 10000))
            return false;
        slaves()->firstInstance()->setIsInitialized(true);
        snack = new Snack(QStringLiteral("Chips"), QUrl(), QUrl(), &owner);
        snack->setPlanogramId(Planogram);
        snack->setSlaveMachineNumber(BaseSlaveMachine::FirstSlaveMachine);
        snack->setLabel(QStringLiteral("Chips"));
        PaidBeverageFixture::setPrice(*snack, Price);
        snack->setIsAvailable(true);
        configuration->addProduct(snack);
        // The prices and names downloads are over before the first sale.
        return slaves()->isFirstSlaveMachineActive()
            && QTest::qWaitFor(
                [this] {
                    SlaveMachineRequests *requests = slaves()->slaveMachineRequests();
                    return requests->queue().isEmpty() && !requests->isDowloadingPricesOrNamesOnSlaveMachines();
                },
                30000);
    }

    std::unique_ptr<ScriptedSlaveMachine> slave;
    QObject owner;
    Snack *snack = nullptr;
    std::unique_ptr<LoadedBoardFixture> fixture;
};

} // namespace

// One snack sale per iteration on the loopback link, from the customer's purchase to the manager's end of the
// vend: the master's side up to handing the vend to the bus (the purchase through payment, the machine and the
// manager), the slave's own turnarounds (from each of the master's messages accepted to its answer's first frame),
// and the CAN exchange as the rest; against the wire time of the vend's messages on a 125 kbit/s bus. Payment has
// no device on this machine: the sale is a free vend, approved at once.
static void BM_SnackVendOnTheLink(benchmark::State &state)
{
    TimerScale::setFactor(1);
    VendRoad road;
    LogManager::instance()->disableModuleDebugging(Log::MultiMachines);
    if (!road.start()) {
        state.SkipWithError("slave not up");
        return;
    }
    // A free vend: payment approves the purchase at once.
    gCoreEnv->payment()->setFreeVend(true);
    UserSelectionManager *selection = gCoreEnv->userSelectionManager();
    SlaveMachinesManager *slaves = road.slaves();
    QElapsedTimer clock;
    qint64 started = -1;
    qint64 done = -1;
    qint64 accepted = -1;
    int framesSinceAccepted = 0;
    double peer = 0;
    QList<int> masterPayloads;
    QObject context;
    QObject::connect(slaves, &DispensingInterface::erogationStarted, &context, [&] { started = clock.nsecsElapsed(); });
    // A plain event loop runs the sale: QTest::qWaitFor sleeps between its checks.
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(slaves, &DispensingInterface::erogationDone, &context, [&] {
        done = clock.nsecsElapsed();
        loop.quit();
    });
    QObject::connect(road.slave.get(), &ScriptedSlaveMachine::payloadReceived, &context, [&](QByteArray const &p) {
        int const command = ScriptedSlaveMachine::word(p, 0);
        if (command != ScriptedSlaveMachine::CommandErogateDirect
            && command != ScriptedSlaveMachine::CommandVendApproved)
            return;
        masterPayloads << p.size();
        accepted = clock.nsecsElapsed();
        framesSinceAccepted = 0;
    });
    // The first frame after the acknowledgement starts the slave's answer.
    QObject::connect(&road.slave->board(), &FakeCanBoard::frameToBus, &context, [&] {
        if (accepted < 0 || ++framesSinceAccepted < 2)
            return;
        peer += (clock.nsecsElapsed() - accepted) / 1e9;
        accepted = -1;
    });
    double master = 0;
    double total = 0;
    for (auto _ : state) {
        started = done = accepted = -1;
        masterPayloads.clear();
        selection->setSelectedProduct(road.snack);
        clock.start();
        selection->buySelectedProduct();
        guard.start(30000);
        if (done < 0)
            loop.exec();
        guard.stop();
        if (done < 0) {
            state.SkipWithError("the vend did not end");
            return;
        }
        master += started / 1e9;
        total += done / 1e9;
        state.PauseTiming();
        bool const idle = QTest::qWaitFor(
            [&] {
                return !road.machine()->isErogating() && !gCoreEnv->payment()->deliveryInProgress()
                    && selection->currentState() == UserSelectionManager::BeverageState;
            },
            30000);
        state.ResumeTiming();
        if (!idle) {
            state.SkipWithError("the machine stayed busy after the vend");
            return;
        }
    }
    double const runs = double(state.iterations());
    // The master's messages as they went, the slave's vend request (4 words) and report (5 words).
    double bits = canwire::messageBits(8) + canwire::messageBits(10);
    for (int size : qAsConst(masterPayloads))
        bits += canwire::messageBits(size);
    state.counters["total_ms"] = total / runs * 1e3;
    state.counters["payment_and_master_ms"] = master / runs * 1e3;
    state.counters["peer_ms"] = peer / runs * 1e3;
    state.counters["can_exchange_ms"] = (total - master - peer) / runs * 1e3;
    state.counters["wire_ms"] = canwire::seconds(bits) * 1e3;
    state.counters["master_messages"] = masterPayloads.size();
}
BENCHMARK(BM_SnackVendOnTheLink)->Unit(benchmark::kMillisecond)->Iterations(10);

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
