// links: ZtPayment1
#include "BenchMemory.h"
#include "QtBenchmarkMain.h"

#include "LogNode.h"
#include "payment/Payment.h"

#include "HardwareInterface.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

// Log lines go to a listener, not to the console, as in the application.
void muteConsoleLog()
{
    static QObject listener;
    QObject::connect(LogNode::instance(), &LogNode::logged, &listener,
        [](LogLevel::Level, Log::Modules const &, QString const &) {});
}

// The platform's six set-up calls on the in-process simulated line.
bool setUp(Payment &payment)
{
    HardwareInterface::Type const line = HardwareInterface::TypeInProcessSimulator;
    return payment.setup(line, QString(), Payment::ProtocolTypeMdbChangeGiver, 0)
        && payment.setup(line, QString(), Payment::ProtocolTypeMdbCashless, 0)
        && payment.setup(line, QString(), Payment::ProtocolTypeMdbCashless, 1)
        && payment.setup(line, QString(), Payment::ProtocolTypeMdbBillValidator, 0)
        && payment.setup(line, QString(), Payment::ProtocolTypeMdbAudit, 0)
        && payment.setup(line, QString(), Payment::ProtocolTypeExecutiveChangeGiver, 0);
}

} // namespace

// The payment object's life at start and end: construction with its protocols thread, the six set-up calls,
// and the destruction once no device is operational (no general protocol: nothing was started).
static void BM_PaymentLife(benchmark::State &state)
{
    muteConsoleLog();
    double construct = 0;
    double setup = 0;
    double destroy = 0;
    for (auto _ : state) {
        Clock::time_point const start = Clock::now();
        auto payment = std::make_unique<Payment>();
        Clock::time_point const made = Clock::now();
        if (!setUp(*payment)) {
            state.SkipWithError("set-up failed");
            return;
        }
        Clock::time_point const ready = Clock::now();
        payment.reset();
        Clock::time_point const end = Clock::now();
        construct += std::chrono::duration<double, std::milli>(made - start).count();
        setup += std::chrono::duration<double, std::milli>(ready - made).count();
        destroy += std::chrono::duration<double, std::milli>(end - ready).count();
    }
    double const runs = double(state.iterations());
    state.counters["construct_ms"] = construct / runs;
    state.counters["setup_ms"] = setup / runs;
    state.counters["destroy_ms"] = destroy / runs;
    state.counters["total_ms"] = (construct + setup + destroy) / runs;
}
BENCHMARK(BM_PaymentLife)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Memory of the object with its eight devices, then with the line and the six protocols.
static void BM_PaymentMemory(benchmark::State &state)
{
    muteConsoleLog();
    long object = 0;
    long withProtocols = 0;
    for (auto _ : state) {
        long const before = statusKiB("VmRSS");
        auto payment = std::make_unique<Payment>();
        long const made = statusKiB("VmRSS");
        if (!setUp(*payment)) {
            state.SkipWithError("set-up failed");
            return;
        }
        long const ready = statusKiB("VmRSS");
        object = std::max(object, made - before);
        withProtocols = std::max(withProtocols, ready - before);
    }
    state.counters["object_KiB"] = double(object);
    state.counters["with_protocols_KiB"] = double(withProtocols);
}
BENCHMARK(BM_PaymentMemory)->Iterations(5);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
