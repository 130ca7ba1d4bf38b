// links: ZtPayment1
#include "QtBenchmarkMain.h"

#include "payment/interface/InterfaceReaderSimulator.h"
#include "payment/protocol/mdb/Mdb.h"
#include "payment/simulators/BillValidatorDeviceSimulator.h"
#include "payment/simulators/ChangeGiverDeviceSimulator.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace {

// Wire time of that many bytes at 9600 baud, 11 bits a byte.
double wireTimeUs(int bytes) { return bytes * 11 * 1e6 / 9600.0; }

// An MDB peripheral has 5 ms to answer.
double const s_answerBudgetUs = 5000;

// The command with its address byte and checksum.
MdbMessage frame(QList<int> const &bytes)
{
    MdbMessage message;
    for (int i = 0; i < bytes.size(); ++i)
        message.append(MdbByte(i == 0, quint8(bytes.at(i))));
    message.append(MdbByte(false, Mdb::msgComputeChecksum(message)));
    return message;
}

// The longest command frames: the changer's FEATURE ENABLE (7 bytes), COIN TYPE (6) and the validator's
// BILL TYPE (6); SETUP gives the changer's longest answer.
struct Command
{
    char const *name;
    bool changer;
    MdbMessage frame;
};

QList<Command> const &commands()
{
    static QList<Command> const list { { "changer FEATURE ENABLE", true, frame({ 0x0F, 0x01, 0, 0, 0, 3 }) },
        { "changer COIN TYPE", true, frame({ 0x0C, 0xFF, 0xFF, 0xFF, 0xFF }) },
        { "changer SETUP", true, frame({ 0x09 }) },
        { "validator BILL TYPE", false, frame({ 0x34, 0x00, 0x07, 0x00, 0x07 }) } };
    return list;
}

void setCounters(benchmark::State &state, MdbMessage const &command, int answerBytes)
{
    state.SetLabel(commands().at(int(state.range(0))).name);
    state.counters["command_wire_us"] = wireTimeUs(command.size());
    state.counters["answer_wire_us"] = wireTimeUs(answerBytes);
    state.counters["answer_budget_us"] = s_answerBudgetUs;
}

} // namespace

// The simulator alone, offered the partial frame after every byte as the router does.
static void BM_SimulatorAlone(benchmark::State &state)
{
    Command const &command = commands().at(int(state.range(0)));
    ChangeGiverDeviceSimulator changer;
    BillValidatorDeviceSimulator validator;
    AbstractDeviceSimulator *const simulator
        = command.changer ? static_cast<AbstractDeviceSimulator *>(&changer) : &validator;
    int answerBytes = 0;
    for (auto _ : state) {
        MdbMessage partial;
        for (MdbByte const &byte : command.frame) {
            partial.append(byte);
            bool ok = true;
            if (simulator->handleCommand(partial, &ok))
                break;
        }
        // A lone control byte goes without a checksum.
        answerBytes = simulator->answer().size() <= 1 ? simulator->answer().size() : simulator->answer().size() + 1;
        simulator->clearAnswer();
    }
    setCounters(state, command.frame, answerBytes);
}
BENCHMARK(BM_SimulatorAlone)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// Through the router: byte by byte in, the framed answer out, the master's ACK.
static void BM_ThroughRouter(benchmark::State &state)
{
    Command const &command = commands().at(int(state.range(0)));
    InterfaceReaderSimulator router;
    router.setGeneralProtocol(Payment::GeneralProtocolMdb);
    int answerBytes = 0;
    QObject::connect(&router, &InterfaceReaderSimulator::mdbByteFromDevice, [&](MdbByte) { ++answerBytes; });
    for (auto _ : state) {
        answerBytes = 0;
        for (MdbByte const &byte : command.frame)
            router.onMdbByteWritten(byte);
        router.onMdbByteWritten(MdbByte(false, 0x00));
    }
    setCounters(state, command.frame, answerBytes);
}
BENCHMARK(BM_ThroughRouter)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
