// links: ZtCore1 ZtCore1TestCommon ZtHardware1TestCommon ZtTools1TestCommon
#include "BoardBench.h"
#include "CanWire.h"
#include "FakeCoffeeToGoBoard.h"
#include "LoopbackCanInterface.h"
#include "QtBenchmarkMain.h"
#include "SelectionFixture.h"
#include "TimerScale.h"

#include "coffeetogo/CoffeeToGoManager.h"
#include "coffeetogo/CoffeeToGoModule.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"

#include "canbus/CanBus.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>

#include <benchmark/benchmark.h>

#include <functional>

using namespace CoffeeToGoMachine;

namespace {

using canwire::frameBits;

double wireMicroseconds(double bits) { return canwire::seconds(bits) * 1e6; }

// The machine's coffee-to-go manager, enabled, with the fake board at 1054 on the loopback bus; every frame on the
// bus is counted in bits, the master's and the board's.
struct UnitBench
{
    UnitBench()
        : fixture(CoreEnvironment::CoffeeToGoModule)
        , bench(0x3F5, 3000)
        , board(bench.canInterface())
    {
        // The start delay and the guards short; the figures leave the start delay out.
        TimerScale::setFactor(0.01);
        manager = fixture.machine()->coffeeToGoManager();
        manager->setEnabled(true);
        QObject::disconnect(
            fixture.machine()->erogationManager(), &ErogationManager::stateChanged, fixture.machine(), nullptr);
        manager->setCoffeeToGoInitialisationBlockedforABInit(false);
        QObject::connect(&board.board(), &FakeCanBoard::frameToBus, &board,
            [this](CanFrame const &frame) { boardBits += frameBits(frame.data.size()); });
    }
    ~UnitBench() { TimerScale::setFactor(1); }

    double masterBits() const
    {
        double bits = 0;
        for (CanFrame const &frame : bench.canInterface()->written())
            bits += frameBits(frame.data.size());
        return bits;
    }
    void clearBits()
    {
        bench.canInterface()->clearWritten();
        boardBits = 0;
    }
    // Lets the last answers pass so that the channel is free again.
    bool settle()
    {
        return QTest::qWaitFor([] { return !CanBus::instance()->isInterfaceBusy(); }, 10000);
    }

    SelectionFixture fixture;
    BoardBench bench;
    FakeCoffeeToGoBoard board;
    CoffeeToGoManager *manager = nullptr;
    double boardBits = 0;
};

// Runs the event loop, without the sleeps of QTest::qWaitFor, until the condition holds (or 10 s passed).
bool runUntil(std::function<bool()> const &condition)
{
    QElapsedTimer limit;
    limit.start();
    while (!condition() && limit.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return condition();
}

} // namespace

// The bring-up from the board's announcement to the unit initialised (power-on, set-machine, configuration request
// and response, with their acknowledgements), less the module's start delay: the master's time beside the wire
// time of the same frames at 125 kbit/s.
static void BM_CoffeeToGoBringUp(benchmark::State &state)
{
    UnitBench b;
    double wireUs = 0;
    QElapsedTimer clock;
    qint64 detected = 0;
    qint64 started = 0;
    qint64 done = 0;
    QObject::connect(
        b.manager, &CoffeeToGoManager::coffeeToGoMachineDetected, b.manager, [&](AbstractCoffeeToGo *unit) {
            if (!unit)
                return;
            detected = clock.nsecsElapsed();
            QObject::connect(
                unit, &AbstractCoffeeToGo::initializationStarted, unit, [&] { started = clock.nsecsElapsed(); });
        });
    QObject::connect(
        b.manager, &CoffeeToGoManager::coffeeToGoInitialized, b.manager, [&] { done = clock.nsecsElapsed(); });
    for (auto _ : state) {
        b.clearBits();
        detected = started = done = 0;
        clock.start();
        b.board.sendPowerOn();
        if (!runUntil([&] { return done != 0; }) || !b.settle()) {
            state.SkipWithError("the unit did not come up");
            break;
        }
        // The announcement to the module made and its start scheduled, then the initialiser's start to success.
        state.SetIterationTime(double(detected + (done - started)) / 1e9);
        wireUs = wireMicroseconds(b.masterBits() + b.boardBits);
    }
    state.counters["wire_125k_us"] = wireUs;
}
BENCHMARK(BM_CoffeeToGoBringUp)->Iterations(50)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One spiral vend: from the request to its last frame written ("request"), and from the board's result to
// erogationDone ("result"), each beside the wire time of its frames at 125 kbit/s (the request and the board's
// acknowledgement; the result and the master's acknowledgement). The iteration time is the sum of both.
static void BM_CoffeeToGoVend(benchmark::State &state)
{
    UnitBench b;
    b.manager->delayedCoffeeToGoInit();
    if (!QTest::qWaitFor([&] { return b.manager->coffeeToGo() && b.manager->coffeeToGo()->isInitialized(); }, 30000)
        || !b.settle()) {
        state.SkipWithError("the unit did not come up");
        return;
    }
    b.board.reply = FakeCoffeeToGoBoard::ReplyNone;
    QElapsedTimer clock;
    qint64 requested = 0;
    qint64 done = 0;
    QObject::connect(&b.board.board(), &FakeCanBoard::messageAccepted, &b.board, [&](int command) {
        if (command == 67)
            requested = clock.nsecsElapsed();
    });
    QObject::connect(b.manager, &CoffeeToGoManager::erogationDone, b.manager, [&] { done = clock.nsecsElapsed(); });
    double requestUs = 0;
    double resultUs = 0;
    double requestWireUs = 0;
    double resultWireUs = 0;
    for (auto _ : state) {
        b.clearBits();
        requested = done = 0;
        clock.start();
        if (!b.manager->erogateSelection(false, LidErogationNone, AbstractCoffeeToGo::LidUndefined, 12, 2, 5)
            || !runUntil([&] { return requested != 0; }) || !b.settle()) {
            state.SkipWithError("the request did not leave");
            break;
        }
        double const requestBits = b.masterBits() + b.boardBits;
        b.clearBits();
        qint64 const answered = clock.nsecsElapsed();
        b.board.sendSpiralResult(1, 12, 192);
        if (!runUntil([&] { return done != 0; }) || !b.settle()) {
            state.SkipWithError("the vend did not end");
            break;
        }
        requestUs += double(requested) / 1e3;
        resultUs += double(done - answered) / 1e3;
        requestWireUs = wireMicroseconds(requestBits);
        resultWireUs = wireMicroseconds(b.masterBits() + b.boardBits);
        state.SetIterationTime(double(requested + done - answered) / 1e9);
    }
    // Means over the iterations.
    double const iterations = double(state.iterations());
    state.counters["request_us"] = iterations > 0 ? requestUs / iterations : 0;
    state.counters["request_wire_125k_us"] = requestWireUs;
    state.counters["result_us"] = iterations > 0 ? resultUs / iterations : 0;
    state.counters["result_wire_125k_us"] = resultWireUs;
}
BENCHMARK(BM_CoffeeToGoVend)->Iterations(50)->UseManualTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
