// links: ZtPayment1 ZtPayment1TestCommon
#include "ChangerLine.h"
#include "QtBenchmarkMain.h"

#include "payment/PaymentCreator.h"
#include "payment/interface/InterfaceManager.h"
#include "payment/interface/PaymentInterfaceSimulator.h"
#include "payment/protocol/mdb/PaymentProtocol_ChangeGiver.h"
#include "payment/simulators/ChangeGiverDeviceSimulator.h"

#include <QSemaphore>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Wire time of bytes on a 9600-baud line with 11 bits per byte, in microseconds.
double wireTimeUs(int bytes) { return bytes * 11 * 1e6 / 9600.0; }

// Waits, processing nothing, until the changer is operational.
bool waitOperational(ChangerLine &changer)
{
    Clock::time_point const end = Clock::now() + std::chrono::seconds(10);
    while (!changer.device.operational()) {
        if (Clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace

// The idle poll cycle of the changer master with no pause between polls: POLL, ACK answer, release and the
// next poll, all through the simulated line and the protocols thread.
static void BM_ChangerPollCycle(benchmark::State &state)
{
    ChangerLine changer(0);
    changer.device.setPaymentEnabled(true);
    changer.start();
    if (!waitOperational(changer)) {
        state.SkipWithError("changer not operational");
        return;
    }
    std::atomic<int> answers { 0 };
    changer.run([&]() {
        QObject::connect(
            &changer.line->router(), &InterfaceReaderSimulator::mdbByteFromDevice, changer.creator,
            [&answers](MdbByte byte) {
                if (byte.mode)
                    answers.fetch_add(1);
            },
            Qt::DirectConnection);
    });
    int counted = 0;
    double seconds = 0;
    for (auto _ : state) {
        int const before = answers.load();
        Clock::time_point const started = Clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        seconds += std::chrono::duration<double>(Clock::now() - started).count();
        counted += answers.load() - before;
    }
    state.counters["poll_cycle_us"] = counted > 0 ? seconds * 1e6 / counted : 0;
    // POLL with its checksum and the changer's ACK.
    state.counters["wire_us_9600"] = wireTimeUs(3);
    state.counters["polls_per_s"] = counted / seconds;
}
BENCHMARK(BM_ChangerPollCycle)->UseRealTime()->Iterations(10);

// One coin from its insertion at the simulated changer to the device's creditInserted, with the master
// polling at the given period in ms.
static void BM_CoinToCredit(benchmark::State &state)
{
    ChangerLine changer(int(state.range(0)));
    changer.device.setPaymentEnabled(true);
    changer.start();
    if (!waitOperational(changer)) {
        state.SkipWithError("changer not operational");
        return;
    }
    QSemaphore credited;
    QObject::connect(
        &changer.device, &ChangeGiverDevice::creditInserted, changer.creator, [&credited]() { credited.release(); },
        Qt::DirectConnection);
    int inserted = 0;
    for (auto _ : state) {
        changer.run([&]() {
            // The tube holds at most 255 coins.
            if (++inserted % 200 == 0)
                changer.simulator->resetCoinsCount();
            changer.simulator->simulateCoinsInsertion(3, 1);
        });
        if (!credited.tryAcquire(1, 5000)) {
            state.SkipWithError("coin not credited");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CoinToCredit)->Arg(0)->Arg(25)->Arg(100)->UseRealTime()->Unit(benchmark::kMillisecond);

// One blocking create call from this thread onto the protocols thread.
static void BM_CreateAcrossThreads(benchmark::State &state)
{
    QThread worker;
    worker.start();
    PaymentCreator creator;
    creator.moveToThread(&worker);
    int made = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(creator.createInterfaceManager());
        if (++made % 1000 == 0) {
            state.PauseTiming();
            creator.deleteCreatedObjects();
            state.ResumeTiming();
        }
    }
    creator.deleteCreatedObjects();
    worker.quit();
    worker.wait();
}
BENCHMARK(BM_CreateAcrossThreads)->UseRealTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QThreadPool::globalInstance()->setMaxThreadCount(8);
    return runQtBenchmarks(argc, argv);
}
