// links: ZtCore1 ZtCore1TestCommon ZtTools1TestCommon ZtHardwareClasses1TestCommon
#include "QtBenchmarkMain.h"

#include "FakeModem.h"
#include "PtyPair.h"

#include "machine/connectivity/modem3G/ATExecutor.h"

#include <QElapsedTimer>

#include <atomic>
#include <thread>

#include <benchmark/benchmark.h>

namespace benchatexecutor {

int const ExchangeTimeoutMs = 100;

// A pseudo-terminal pair with the fake modem of a family on its far end, and the executor on its near end.
struct Line
{
    PtyPair pty;
    FakeModem modem;
    ATExecutor executor;

    bool start(FakeModem::Family family, modem3Gnamespace::Modems model)
    {
        if (!pty.start() || !modem.start(pty.second()))
            return false;
        modem.setPersonality(family);
        modem.setEcho(true);
        executor.init(pty.first(), 115200, model);
        return true;
    }
};

} // namespace benchatexecutor

// One exchange against a modem that answers at once: an exchange lasts its time-out, gathered on the line.
// "beyond_timeout_us" is what it costs over the time-out (opening, setting up, writing, closing).
static void BM_AtExchangeAtOnce(benchmark::State &state)
{
    benchatexecutor::Line line;
    if (!line.start(FakeModem::Telit, modem3Gnamespace::TelitHE910D)) {
        state.SkipWithError("no pseudo-terminal pair");
        return;
    }
    qint64 totalNs = 0;
    qint64 complete = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QString output;
        int const result
            = line.executor.executeAndGetOutput(QStringLiteral("AT+CSQ"), output, benchatexecutor::ExchangeTimeoutMs);
        totalNs += timer.nsecsElapsed();
        complete += result == ATExecutor::ExchangeOk && output.contains(QLatin1String("OK")) ? 1 : 0;
        benchmark::DoNotOptimize(output);
    }
    double const iterations = double(state.iterations());
    state.counters["timeout_ms"] = benchatexecutor::ExchangeTimeoutMs;
    state.counters["beyond_timeout_us"]
        = (double(totalNs) / iterations - benchatexecutor::ExchangeTimeoutMs * 1e6) / 1e3;
    state.counters["complete_answers"] = double(complete) / iterations;
}
BENCHMARK(BM_AtExchangeAtOnce)->Iterations(20)->Unit(benchmark::kMillisecond);

// 100 exchanges, 50 from each of two threads: they take turns on the line, so the whole lasts about 100 time-outs.
static void BM_HundredExchangesTwoThreads(benchmark::State &state)
{
    benchatexecutor::Line line;
    if (!line.start(FakeModem::Quectel, modem3Gnamespace::QuectelEG25G)) {
        state.SkipWithError("no pseudo-terminal pair");
        return;
    }
    std::atomic<int> complete { 0 };
    auto const exchanges = [&](QString const &command) {
        for (int i = 0; i < 50; ++i) {
            QString output;
            if (line.executor.executeAndGetOutput(command, output, benchatexecutor::ExchangeTimeoutMs) == 0
                && output.contains(QLatin1String("OK")))
                ++complete;
        }
    };
    qint64 totalNs = 0;
    for (auto _ : state) {
        complete = 0;
        QElapsedTimer timer;
        timer.start();
        std::thread other(exchanges, QStringLiteral("AT+CSQ"));
        exchanges(QStringLiteral("AT+CIMI?"));
        other.join();
        totalNs += timer.nsecsElapsed();
    }
    double const iterations = double(state.iterations());
    state.counters["per_exchange_ms"] = double(totalNs) / iterations / 100 / 1e6;
    state.counters["beyond_timeouts_ms"]
        = (double(totalNs) / iterations - 100 * benchatexecutor::ExchangeTimeoutMs * 1e6) / 1e6;
    state.counters["complete_answers"] = complete.load() / 100.0;
}
BENCHMARK(BM_HundredExchangesTwoThreads)->Iterations(2)->Unit(benchmark::kMillisecond);

// The operator query at its worst: no operator name in any attempt, one half-second pause each, then false.
static void BM_OperatorWorstCase(benchmark::State &state)
{
    benchatexecutor::Line line;
    // A SIM still waiting for its PIN: the modem is not registered and names no operator.
    if (!line.start(FakeModem::FibocomL830, modem3Gnamespace::FibocomL830EB11)) {
        state.SkipWithError("no pseudo-terminal pair");
        return;
    }
    line.modem.insertSim("4826");
    qint64 found = 0;
    for (auto _ : state) {
        QString plmn;
        found += line.executor.getCurrentPLMN(plmn) ? 1 : 0;
        benchmark::DoNotOptimize(plmn);
    }
    // Four exchanges of 100 ms and three pauses of 500 ms.
    state.counters["bound_ms"] = 4 * benchatexecutor::ExchangeTimeoutMs + 3 * 500;
    state.counters["found"] = double(found);
}
BENCHMARK(BM_OperatorWorstCase)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
