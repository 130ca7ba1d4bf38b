// links: ZtCore1TestCommon
#include "QtBenchmarkMain.h"
#include "ScriptedSlaveMachine.h"
#include "SlaveLink.h"
#include "SlavePeerProcess.h"
#include "TestCoreEnvironment.h"

#include "multimachines/DataTransmissionManager.h"

#include "CanWire.h"
#include "canbus/CanZt.h"

#include <QElapsedTimer>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

using namespace MultiMachines;
using namespace canwire;

namespace {

// Measures sending a 65535-byte block to a slave machine and fetching one back, and sets the time
// beside what the bus alone would need. transfer() does the work for both benchmarks: one keeps
// the slave in this process, the other starts it as a child process. Each caller must have the
// core environment and an open link ready before calling it.
constexpr int Slave = 1313;
constexpr int BlockSize = 65535;
// Rounds up: 242 full chunks of 270 bytes carry 65340 bytes, and the remaining 195 need a 243rd.
constexpr int Chunks = (BlockSize + 269) / 270;

// The whole block's frames on a 125 kbit/s bus: open, echo, every data frame, and the two closes.
double wireSeconds()
{
    double bits = 2 * messageBits(6) + 2 * messageBits(2);
    // Each data message carries 4 bytes besides its data, so this adds 242 messages of 274 bytes
    // and a last one of 199.
    for (int left = BlockSize; left > 0; left -= 270)
        bits += messageBits(4 + qMin(left, 270));
    return bits / 125000.0;
}

struct Environment
{
    Environment()
    {
        CoreEnvironmentOptions options;
        options.createModules = false;
        core = std::make_unique<CoreEnvironmentFixture>(options);
    }
    std::unique_ptr<CoreEnvironmentFixture> core;
};

// One block each way per iteration. With a child peer, the thread time is the master's own; in the process
// it includes the slave and the board.
void transfer(benchmark::State &state, SlaveLink &link)
{
    DataTransmissionManager manager(CanZt::ChannelFirstSlaveMachine);
    manager.setRemoteMachineAddress(Slave);
    QByteArray const block = ScriptedSlaveMachine::pattern(BlockSize, 3);
    int done = 0;
    QObject::connect(&manager, &DataTransmissionManager::dataSent, [&done]() { ++done; });
    QObject::connect(&manager, &DataTransmissionManager::requestedDataReceived,
        [&done](DataTransmissionType, QByteArray const &) { ++done; });
    double cpu = 0;
    double wall = 0;
    for (auto _ : state) {
        done = 0;
        QElapsedTimer timer;
        timer.start();
        double const start = threadSeconds();
        if (!manager.sendData(ReceiveSetup, block)) {
            state.SkipWithError("the block was not sent");
            return;
        }
        // Requested without waiting for the send to finish. Both signals raise done, so the wait
        // below ends once the two transfers are over, or fails after 120 seconds.
        manager.requestData(SendSetup);
        if (!QTest::qWaitFor([&done]() { return done == 2; }, 120000)) {
            state.SkipWithError("transfer did not end");
            return;
        }
        // Thread time leaves out the periods spent waiting, while wall time includes them.
        cpu += threadSeconds() - start;
        wall += timer.nsecsElapsed() / 1e9;
    }
    Q_UNUSED(link)
    double const transfers = 2.0 * double(state.iterations());
    state.counters["total_ms_per_block"] = wall / transfers * 1e3;
    state.counters["thread_ms_per_chunk"] = cpu / transfers / Chunks * 1e3;
    state.counters["wire_ms_per_block"] = wireSeconds() * 1e3;
    state.counters["wire_ms_per_chunk"] = wireSeconds() / Chunks * 1e3;
}

} // namespace

static void BM_BlockInProcess(benchmark::State &state)
{
    // Declared before the link, so it is destroyed after it.
    Environment environment;
    SlaveLink link;
    ScriptedSlaveMachine &slave = link.addSlave(Slave);
    slave.setBlock(SendSetup, ScriptedSlaveMachine::pattern(BlockSize, 4));
    if (!link.open()) {
        state.SkipWithError("link not up");
        return;
    }
    transfer(state, link);
}
BENCHMARK(BM_BlockInProcess)->Unit(benchmark::kMillisecond)->Iterations(3);

// The peer program is built with the tests only.
#ifdef ZT_BENCH_PEER
static void BM_BlockInChildProcess(benchmark::State &state)
{
    Environment environment;
    SlavePeerProcess peer(QStringLiteral(ZT_BENCH_PEER));
    if (peer.start({ QStringLiteral("--slave"), QString::number(Slave), QStringLiteral("--block-size"),
            QString::number(BlockSize) })) {
        // The link needs the ports of a started peer. Its scope ends with this branch, so it is
        // gone before finish() is called on the peer.
        SlaveLink link(peer.ports());
        if (link.open())
            transfer(state, link);
        else
            state.SkipWithError("link not up");
    } else {
        state.SkipWithError("peer not started");
    }
    peer.finish();
}
BENCHMARK(BM_BlockInChildProcess)->Unit(benchmark::kMillisecond)->Iterations(3);
#endif

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
