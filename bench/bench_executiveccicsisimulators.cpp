// links: ZtPayment1
#include "QtBenchmarkMain.h"

#include "payment/interface/InterfaceReaderSimulator.h"
#include "payment/simulators/CciCsiDeviceSimulator.h"
#include "payment/simulators/ExecutiveChangeGiverDeviceSimulator.h"

#include <benchmark/benchmark.h>

namespace {

using Sim = ExecutiveChangeGiverDeviceSimulator;

// Wire time of that many bytes at 9600 baud, 10 bits a byte (start, eight data bits, stop).
double wireTimeUs(int bytes) { return bytes * 10 * 1e6 / 9600.0; }

// The simulator past its first block, sending status commands; its own timers never expire here.
void startExecutive(Sim &sim, quint8 &lastSent)
{
    QObject::connect(&sim, &Sim::executiveByteWritten, &sim, [&lastSent](uchar byte) { lastSent = byte; });
    sim.setEnabled(true);
    sim.onTxTimerTimeout();
    sim.handleByte(Sim::Pnak);
    while (sim.state() != Sim::StateStatus) {
        sim.onTxTimerTimeout();
        sim.handleByte(0x00);
    }
}

QByteArray cciFrame(char letter, QByteArray const &data)
{
    QByteArray body = QByteArray(1, letter) + data + QByteArray(1, 0x03);
    unsigned check = 0;
    for (char const c : body)
        check ^= static_cast<quint8>(c);
    return QByteArray(1, 0x02) + body + QByteArray::number(check, 16).rightJustified(2, '0').toUpper()
        + QByteArray(1, 0x17);
}

struct Request
{
    char const *name;
    QByteArray frame;
};

QList<Request> const &requests()
{
    static QList<Request> const list { { "S status", cciFrame('S', QByteArray()) },
        { "X identification", cciFrame('X', QByteArray()) }, { "C credit", cciFrame('C', "0071") },
        { "I inquiry", cciFrame('I', "0121") }, { "M machine mode", cciFrame('M', "10\x80") },
        { "V vend mode", cciFrame('V', "1") } };
    return list;
}

} // namespace

// One status command sent and its answer handled: the work of one Executive byte on each side of the line.
static void BM_ExecutiveStatusByte(benchmark::State &state)
{
    Sim sim;
    quint8 sent = 0;
    startExecutive(sim, sent);
    for (auto _ : state) {
        sim.onTxTimerTimeout();
        benchmark::DoNotOptimize(sim.handleByte(0x00));
    }
    state.counters["byte_wire_us"] = wireTimeUs(1);
}
BENCHMARK(BM_ExecutiveStatusByte)->Unit(benchmark::kMicrosecond);

// The answer byte through the router, as the machine's line hands it over.
static void BM_ExecutiveByteThroughRouter(benchmark::State &state)
{
    InterfaceReaderSimulator router;
    Sim &sim = *router.executiveChangeGiverDeviceSimulator();
    quint8 sent = 0;
    router.setGeneralProtocol(Payment::GeneralProtocolExe);
    startExecutive(sim, sent);
    for (auto _ : state) {
        sim.onTxTimerTimeout();
        router.onExecutiveByteWritten(0x00);
    }
    state.counters["byte_wire_us"] = wireTimeUs(1);
}
BENCHMARK(BM_ExecutiveByteThroughRouter)->Unit(benchmark::kMicrosecond);

// A whole accepted-data block, ten bytes each acknowledged, from the credit change that starts it.
static void BM_ExecutiveCreditBlock(benchmark::State &state)
{
    Sim sim;
    quint8 sent = 0;
    startExecutive(sim, sent);
    int credit = 0;
    for (auto _ : state) {
        credit = credit == 0 ? 5 : 0;
        sim.simulateCoinsInsertionWithValue(credit == 0 ? -5 : 5, 2);
        do {
            sim.onTxTimerTimeout();
            sim.handleByte(0x00);
        } while (sim.state() != Sim::StateStatus);
    }
    // Ten bytes sent and ten answers.
    state.counters["block_wire_us"] = wireTimeUs(20);
}
BENCHMARK(BM_ExecutiveCreditBlock)->Unit(benchmark::kMicrosecond);

// One CCI/CSI request block through the router and its answer emitted.
static void BM_CciCsiRequest(benchmark::State &state)
{
    Request const &request = requests().at(int(state.range(0)));
    InterfaceReaderSimulator router;
    router.setGeneralProtocol(Payment::GeneralProtocolCciCsi);
    int answerBytes = 0;
    QObject::connect(
        &router, &InterfaceReaderSimulator::bytesFromDevice, [&](QByteArray bytes) { answerBytes = bytes.size(); });
    for (auto _ : state)
        router.onRawByteWritten(request.frame);
    state.SetLabel(request.name);
    state.counters["answer_bytes"] = answerBytes;
    state.counters["answer_wire_us"] = wireTimeUs(answerBytes);
}
BENCHMARK(BM_CciCsiRequest)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
