// links: ZtCore1TestCommon
#include "CanWire.h"
#include "QtBenchmarkMain.h"
#include "ScriptedSlaveMachine.h"
#include "SlaveLink.h"
#include "SlavePeerProcess.h"
#include "TestCoreEnvironment.h"

#include "multimachines/SlaveMachineInitializer.h"

#include "TimerScale.h"

#include "canbus/CanZt.h"

#include <QElapsedTimer>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

using namespace MultiMachines;
using namespace canwire;

namespace {

constexpr int Slave = 1313;
constexpr int Selections = 70;

// The statuses block: open, echo, one data frame, the two closes.
double blockBits() { return 2 * messageBits(6) + messageBits(4 + Selections) + 2 * messageBits(2); }

// The whole sequence on a 125 kbit/s bus: configuration request and answer, master configuration, bank mode,
// layout request and reply, (revision request and reply), upload request and notice, then the block.
double wireSeconds(bool rq)
{
    double bits = messageBits(3) + messageBits(3) + messageBits(4) + messageBits(6) + messageBits(2) + messageBits(4)
        + messageBits(2) + messageBits(2);
    if (rq)
        bits += messageBits(2) + messageBits(24);
    return seconds(bits + blockBits());
}

// One initialisation per iteration against a slave that answers at once. In the process the thread time
// includes the slave and its board; with the slave in a child process it is the master's alone, and the
// upload's share is not measured.
void sequence(benchmark::State &state, bool rq, SlaveLink &link, ScriptedSlaveMachine *slave)
{
    QElapsedTimer clock;
    qint64 uploadAt = -1;
    if (slave) {
        QObject::connect(slave, &ScriptedSlaveMachine::payloadReceived, [&clock, &uploadAt](QByteArray const &p) {
            if (ScriptedSlaveMachine::word(p, 0) == ScriptedSlaveMachine::CommandUploadRequest)
                uploadAt = clock.nsecsElapsed();
        });
    }
    double wall = 0;
    double cpu = 0;
    double block = 0;
    for (auto _ : state) {
        SlaveMachineInitializer initializer(CanZt::ChannelFirstSlaveMachine);
        initializer.setIsSlaveRQ(rq);
        bool done = false;
        bool failed = false;
        QObject::connect(&initializer, &SlaveMachineInitializer::initializationDone, [&done]() { done = true; });
        QObject::connect(&initializer, &SlaveMachineInitializer::initializationFailed, [&failed]() { failed = true; });
        uploadAt = -1;
        clock.start();
        double const start = threadSeconds();
        initializer.start(Slave);
        if (!QTest::qWaitFor([&]() { return done || failed; }, 120000) || failed) {
            state.SkipWithError("initialisation did not succeed");
            return;
        }
        qint64 const end = clock.nsecsElapsed();
        cpu += threadSeconds() - start;
        wall += end / 1e9;
        block += (end - uploadAt) / 1e9;
        QTest::qWait(50); // the master's close goes out before the next run
    }
    Q_UNUSED(link)
    double const runs = double(state.iterations());
    double const delays = rq ? SlaveMachineInitializer::RevisionToUploadDelay / 1e3 : 0.0;
    state.counters["total_ms"] = wall / runs * 1e3;
    state.counters["fixed_delays_ms"] = delays * 1e3;
    state.counters["own_ms"] = (wall / runs - delays) * 1e3;
    state.counters["thread_cpu_ms"] = cpu / runs * 1e3;
    if (slave) {
        state.counters["upload_to_done_ms"] = block / runs * 1e3;
        state.counters["upload_share_of_own_pct"] = (block / runs) / (wall / runs - delays) * 100.0;
    }
    state.counters["wire_ms"] = wireSeconds(rq) * 1e3;
    state.counters["wire_block_ms"] = seconds(blockBits()) * 1e3;
}

void inProcess(benchmark::State &state, bool rq)
{
    CoreEnvironmentOptions options;
    options.createModules = false;
    CoreEnvironmentFixture core(options);
    TimerScale::setFactor(1);
    SlaveLink link;
    ScriptedSlaveMachine &slave = link.addSlave(Slave);
    slave.setRqSeries(rq);
    slave.setBlock(SendSelectionsStatusToMaster, QByteArray(Selections, '\1'));
    if (!link.open()) {
        state.SkipWithError("link not up");
        return;
    }
    sequence(state, rq, link, &slave);
}

#ifdef ZT_BENCH_PEER
void inChildProcess(benchmark::State &state, bool rq)
{
    CoreEnvironmentOptions options;
    options.createModules = false;
    CoreEnvironmentFixture core(options);
    TimerScale::setFactor(1);
    SlavePeerProcess peer(QStringLiteral(ZT_BENCH_PEER));
    if (peer.start({ QStringLiteral("--slave"), QString::number(Slave), QStringLiteral("--block-size"),
            QString::number(Selections) })) {
        SlaveLink link(peer.ports());
        if (link.open())
            sequence(state, rq, link, nullptr);
        else
            state.SkipWithError("link not up");
    } else {
        state.SkipWithError("peer not started");
    }
    peer.finish();
}
#endif

} // namespace

static void BM_InitialisationRqInProcess(benchmark::State &state) { inProcess(state, true); }
BENCHMARK(BM_InitialisationRqInProcess)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_InitialisationOtherInProcess(benchmark::State &state) { inProcess(state, false); }
BENCHMARK(BM_InitialisationOtherInProcess)->Unit(benchmark::kMillisecond)->Iterations(10);

// The peer program is built with the tests only.
#ifdef ZT_BENCH_PEER
static void BM_InitialisationRqInChildProcess(benchmark::State &state) { inChildProcess(state, true); }
BENCHMARK(BM_InitialisationRqInChildProcess)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_InitialisationOtherInChildProcess(benchmark::State &state) { inChildProcess(state, false); }
BENCHMARK(BM_InitialisationOtherInChildProcess)->Unit(benchmark::kMillisecond)->Iterations(10);
#endif

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
