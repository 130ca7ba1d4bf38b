// links: ZtPayment1 ZtPayment1TestCommon
#include "QtBenchmarkMain.h"
#include "ScriptedSimulators.h"
#include "TestDumpConfiguration.h"

#include "payment/interface/InterfaceManager.h"
#include "payment/interface/PaymentInterfaceSimulator.h"
#include "payment/protocol/common/AbstractPaymentProtocol.h"
#include "payment/protocol/common/AbstractProtocolTranslator.h"

#include <QSemaphore>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Reads a whole MDB answer on the reception thread and wakes the bench.
class BenchTranslator : public AbstractProtocolTranslator
{
public:
    BenchTranslator()
        : AbstractProtocolTranslator(QStringLiteral("BENCH"))
    {
    }

    // Runs on a pool thread, not on the bench's. It may be called several times for one answer;
    // only the call that reads the closing byte releases the semaphore, so each answer gives
    // exactly one release for one acquire.
    void onPollDataReady() override
    {
        // Taken before any read, so the reported latency leaves out the cost of fetching the
        // bytes. A later call for the same answer overwrites it.
        calledAt = Clock::now();
        poolThreads = std::max(poolThreads, QThreadPool::globalInstance()->activeThreadCount());
        quint8 data = 0;
        bool mode = false;
        while (interfaceManager()->readByte(data, mode)) {
            ++bytesRead;
            // The mode bit marks the last byte of an answer. Reception is not continued after it,
            // which leaves the line free for the ACK.
            if (mode) {
                done.release();
                return;
            }
        }
        // The bytes ran out before the closing one, so reception goes on and the bench stays
        // blocked.
        interfaceManager()->continueReception();
    }

    // Starts with no permits. Its release and acquire also order the plain fields below: the bench
    // reads calledAt only after acquire() has returned.
    QSemaphore done;
    Clock::time_point calledAt;
    int bytesRead = 0;
    int poolThreads = 0;
};

class BenchProtocol : public AbstractPaymentProtocol
{
public:
    BenchProtocol()
        : AbstractPaymentProtocol(Payment::ProtocolTypeMdbChangeGiver)
    {
        // Done in the body because the translator is a member and does not exist yet while the
        // base class is being constructed.
        setTranslator(&translator);
    }
    Payment::PaymentGeneralProtocol generalProtocolType() const override { return Payment::GeneralProtocolMdb; }

    BenchTranslator translator;
};

// Member order matters: the line is built from the factory of sims, so sims has to be declared
// before it.
struct Rig
{
    Rig()
        : line(QStringLiteral("payment"), testDumpConfiguration(), sims.factory())
    {
        line.open(QString());
        line.setGeneralProtocol(Payment::GeneralProtocolMdb);
        manager.setUartInterface(&line);
        manager.setMdbMode(true);
        protocol.setInterfaceManager(&manager);
        SimulatorScript &script = sims.changeGiver->script;
        // Two bytes make a full command: the address byte and its checksum. The scripted answer
        // holds data only; with the checksum 0x12 + 0x34 = 0x46 it is three bytes on the wire.
        script.frameLength = 2;
        script.answer = { { false, 0x12 }, { false, 0x34 } };
    }

    ScriptedSet sims;
    PaymentInterfaceSimulator line;
    InterfaceManager manager;
    BenchProtocol protocol;
};

// The checksum of a single byte is that byte, hence 0x0B twice; only the address byte carries the
// mode bit.
MdbMessage const s_command { { true, 0x0B }, { false, 0x0B } };

// Wire time of bytes on a 9600-baud line with 11 bits per byte, in microseconds.
double wireTimeUs(int bytes) { return bytes * 11 * 1e6 / 9600.0; }

} // namespace

// One whole exchange: lock, flush, write (the answer is queued inside the write), reception, data-ready on a
// pool thread, 9-bit reads, ACK, unlock.
static void BM_MdbExchange(benchmark::State &state)
{
    Rig rig;
    double handOffUs = 0;
    for (auto _ : state) {
        if (!rig.manager.lock(&rig.protocol)) {
            state.SkipWithError("line not free");
            return;
        }
        rig.manager.flush();
        if (!rig.manager.writeBytes(s_command)) {
            rig.manager.unlock(&rig.protocol);
            state.SkipWithError("the command was not written");
            return;
        }
        // The clock starts after the write, so the hand-off covers only the way from
        // startReception() to the translator.
        Clock::time_point const started = Clock::now();
        rig.manager.startReception(1000);
        rig.protocol.translator.done.acquire();
        handOffUs += std::chrono::duration<double, std::micro>(rig.protocol.translator.calledAt - started).count();
        // The result is kept and checked after the unlock, so the error exit does not leave the
        // line locked.
        bool const acknowledged = rig.manager.writeByte(0x00, false);
        rig.manager.unlock(&rig.protocol);
        if (!acknowledged) {
            state.SkipWithError("the ACK was not written");
            return;
        }
    }
    // Command, three answer bytes and the ACK.
    state.counters["wire_us"] = wireTimeUs(2 + 3 + 1);
    state.counters["start_to_translator_us"] = benchmark::Counter(handOffUs / state.iterations());
    state.counters["pool_threads"] = rig.protocol.translator.poolThreads;
}
// Real time is needed because the bench thread sleeps in acquire() while a pool thread works; its
// own CPU time would miss that.
BENCHMARK(BM_MdbExchange)->UseRealTime();

// From the answer entering the queue of a line whose reception already waits to the translator's call.
static void BM_AnswerToTranslator(benchmark::State &state)
{
    Rig rig;
    // No command is written here, so the script never answers; the three bytes are fed in by hand
    // and one lock serves all iterations.
    rig.manager.lock(&rig.protocol);
    double latencyUs = 0;
    double heldUs = 0;
    for (auto _ : state) {
        Clock::time_point const started = Clock::now();
        rig.manager.startReception(1000);
        // Let the task reach its wait, as an answer from a real peripheral would.
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        // Taken before the first byte, so the latency includes queuing all three. If the
        // translator wakes early and has to continue, it runs to its last call.
        Clock::time_point const queued = Clock::now();
        rig.line.onMdbByteFromDevice({ false, 0x12 });
        rig.line.onMdbByteFromDevice({ false, 0x34 });
        rig.line.onMdbByteFromDevice({ true, 0x46 });
        rig.protocol.translator.done.acquire();
        Clock::time_point const read = Clock::now();
        latencyUs += std::chrono::duration<double, std::micro>(rig.protocol.translator.calledAt - queued).count();
        // Counted from startReception(), so it includes the sleep of at least 500 us.
        heldUs += std::chrono::duration<double, std::micro>(read - started).count();
    }
    rig.manager.unlock(&rig.protocol);
    state.counters["queue_to_translator_us"] = benchmark::Counter(latencyUs / state.iterations());
    state.counters["pool_thread_held_us"] = benchmark::Counter(heldUs / state.iterations());
    state.counters["answer_wire_us"] = wireTimeUs(3);
}
BENCHMARK(BM_AnswerToTranslator)->UseRealTime();

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
