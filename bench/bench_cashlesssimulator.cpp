// links: ZtPayment1
#include "QtBenchmarkMain.h"

#include "payment/devices/CashlessKey.h"
#include "payment/interface/InterfaceReaderSimulator.h"
#include "payment/simulators/CashlessDeviceSimulator.h"

#include <benchmark/benchmark.h>

#include <QList>

namespace {

// An MDB peripheral has 5 ms to answer.
double const s_answerBudgetUs = 5000;

// The machine's side of the line: each command byte by byte with its checksum, the ACK after a data answer.
class Master
{
public:
    explicit Master(InterfaceReaderSimulator &router)
        : m_router(router)
    {
        QObject::connect(&router, &InterfaceReaderSimulator::mdbByteFromDevice,
            [this](MdbByte byte) { m_answer.append(byte.data); });
    }

    // The first data byte of the answer, -1 when none came.
    int command(std::initializer_list<int> bytes)
    {
        m_answer.clear();
        quint8 checksum = 0;
        bool first = true;
        for (int const byte : bytes) {
            m_router.onMdbByteWritten(MdbByte(first, quint8(byte)));
            checksum = quint8(checksum + byte);
            first = false;
        }
        m_router.onMdbByteWritten(MdbByte(false, checksum));
        ++frames;
        if (m_answer.size() > 1)
            control(0x00);
        return m_answer.isEmpty() ? -1 : m_answer.first();
    }
    void control(quint8 byte) { m_router.onMdbByteWritten(MdbByte(false, byte)); }
    // Polls until the answer begins with that code; false when it does not come.
    bool pollUntil(int code)
    {
        for (int n = 0; n < 10; ++n) {
            if (command({ 0x12 }) == code)
                return true;
        }
        return false;
    }

    long frames = 0;

private:
    InterfaceReaderSimulator &m_router;
    QList<int> m_answer;
};

} // namespace

// A whole vend session per reader model, BEGIN SESSION to END SESSION, through the router byte by byte.
static void BM_CashlessVendSession(benchmark::State &state)
{
    int const model = int(state.range(0));
    qputenv("CL_MODEL_0", CashlessDeviceSimulator::modelStrings().at(model).toLatin1());
    InterfaceReaderSimulator router;
    qunsetenv("CL_MODEL_0");
    router.setGeneralProtocol(Payment::GeneralProtocolMdb);
    CashlessDeviceSimulator *const reader = router.cashlessDeviceSimulatorAtIndex(0);
    CashlessKey *const key = router.cashlessKeyWithId(2);
    Master master(router);
    // Set-up: the wait table and the delayed answers are passed by repeating.
    master.command({ 0x10 });
    master.command({ 0x11, 0x00, 0x03, 0x00, 0x00, 0x00 });
    master.command({ 0x12 });
    master.command({ 0x12 });
    while (master.command({ 0x11, 0x01, 0xFF, 0xFF, 0x00, 0x00 }) == -1) { }
    while (master.command({ 0x14, 0x01 }) == -1) { }
    master.command({ 0x12 });
    if (reader->state() != CashlessDeviceSimulator::StateEnabled) {
        state.SkipWithError("reader not enabled");
        return;
    }
    master.frames = 0;
    for (auto _ : state) {
        key->setCredit(750);
        if (!reader->currentKey())
            router.simulateKeyInsertion(0, 2);
        bool ok = master.pollUntil(0x03);
        ok = ok && master.command({ 0x13, 0x00, 0x00, 0x64, 0x00, 0x0C }) == 0x00 && master.pollUntil(0x05);
        ok = ok && master.command({ 0x13, 0x02, 0x00, 0x0C }) == 0x00;
        int const complete = master.command({ 0x13, 0x04 });
        if (complete == 0x07 && model == CashlessDeviceSimulator::OPC)
            master.control(0x00);
        else if (complete != 0x07)
            ok = ok && master.pollUntil(0x07);
        if (!ok) {
            state.SkipWithError("vend session failed");
            return;
        }
    }
    state.SetLabel(CashlessDeviceSimulator::modelStrings().at(model).toStdString());
    state.counters["frames_per_session"]
        = benchmark::Counter(double(master.frames), benchmark::Counter::kAvgIterations);
    // Seconds of CPU time per frame, shown with its SI prefix (u for microseconds).
    state.counters["cpu_s_per_frame"]
        = benchmark::Counter(double(master.frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["answer_budget_s"] = s_answerBudgetUs / 1e6;
}
BENCHMARK(BM_CashlessVendSession)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
