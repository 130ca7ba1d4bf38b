// links: ZtCore1
#include "QtBenchmarkMain.h"

#include "multimachines/MultiMachinesProtocol.h"

#include "canbus/AbstractCanProtocol.h"
#include "canbus/CanBus.h"
#include "canbus/CanBusChannel.h"

#include "CanWire.h"
#include "Log.h"
#include "LogManager.h"
#include "Path.h"

#include <QSharedPointer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace MultiMachines;

namespace {

// The values travel as integer benchmark arguments and are cast back from state.range(0).
enum Frame
{
    VendRequestFrame,
    VendSuccessFrame,
    DataFrame270,
    DisplayFrame8Rows,
    DiscoveryReplyFrame
};

QByteArray hex(char const *text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }

QByteArray payloadOf(Frame frame)
{
    switch (frame) {
    case VendRequestFrame:
        return hex("00 01 00 0a 00 00 00 00");
    case VendSuccessFrame:
        return hex("00 04 00 0d 00 64 00 00 00 00");
    // 01 0e is 270 in hexadecimal, the number of bytes appended, so the whole payload is 274
    // bytes.
    case DataFrame270:
        return hex("00 27 01 0e") + QByteArray(270, 'd');
    case DisplayFrame8Rows: {
        QByteArray payload = hex("00 1f 08");
        // Each row adds 1 + 3 + 22 = 26 bytes; with the three leading bytes, whose last is the row
        // count 08, the payload is 3 + 8 * 26 = 211 bytes. The explicit 22 is the text's length
        // without its terminating null.
        for (int row = 0; row < 8; ++row)
            payload += QByteArray(1, char(row)) + hex("00 03 e8") + QByteArray("A display row of text.", 22);
        return payload;
    }
    case DiscoveryReplyFrame:
        return hex("00 1a 00 00 05 21 20 20 20 20 52 51 20 53 4e 41 4b 20 20 20 20 20 53 36 53 46 00");
    }
    return QByteArray();
}

// The message as the bus delivers it: the payload length word, then the payload.
QSharedPointer<const CanMessage> receivedOf(QByteArray const &payload)
{
    auto message = QSharedPointer<CanMessage>::create(1198, 90);
    QByteArray data;
    // High byte first: a payload of 274 bytes gets the prefix 01 12, one of 10 bytes 00 0a. Two
    // bytes can express at most 65535.
    data.append(char(payload.size() >> 8)).append(char(payload.size() & 0xff)).append(payload);
    message->setData(data);
    message->setSourceAddress(1313);
    return message;
}

using canwire::frameBits;

// The frame's time on a 125 kbit/s bus, from the machine protocol's own framing.
double wireMicroseconds(QByteArray const &payload)
{
    // The bus is a process-wide singleton, set up here on the dummy interface just to reach its
    // protocol's encoder and deleted again below together with the channels, so each call starts
    // from a new one.
    CanBus *bus = CanBus::instance();
    bus->setup(CanBus::DummyInterface, CanBus::MachineProtocol);
    CanMessage message(1313, 90);
    message.setSourceAddress(1198);
    // Set without the length word that receivedOf prepends; the first constructor argument and the
    // source address are also swapped compared with that function.
    message.setData(payload);
    double bits = 0;
    for (CanFrame const &frame : bus->canProtocol()->encode(message))
        bits += frameBits(frame.data.size());
    CanBus::deleteInstance();
    CanBusChannel::deleteChannels();
    // One bit lasts 8 µs at this rate, so 1000 bits give 8000 µs.
    return bits / 125000.0 * 1e6;
}

// The log manager over a temporary tree, its console copy to /dev/null.
void setDebug(bool on)
{
    static QTemporaryDir s_dir;
    // The static initialiser runs once, at the first call, whatever the value of on. The paths are
    // set before the log manager is initialised, and the folder is static too, so it exists as
    // long as the program may log into it.
    static bool const s_ready = [] {
        Path::instance()->setSystemRoot(s_dir.filePath(QStringLiteral("system")));
        Path::instance()->init(s_dir.filePath(QStringLiteral("app/bin")), QStringLiteral("default"), QString());
        LogManager::initialize();
        // The redirection of stderr stays in force for the rest of the process, also after
        // debugging is switched off.
        return std::freopen("/dev/null", "w", stderr) != nullptr;
    }();
    Q_UNUSED(s_ready)
    if (on)
        LogManager::instance()->enableModuleDebugging(Log::MultiMachines);
    else
        LogManager::instance()->disableModuleDebugging(Log::MultiMachines);
}

} // namespace

// One received frame decoded by one listener; argument 1 with the module's debug output on.
static void BM_DecodeFrame(benchmark::State &state)
{
    Frame const frame = Frame(state.range(0));
    setDebug(state.range(1) != 0);
    QByteArray const payload = payloadOf(frame);
    QSharedPointer<const CanMessage> const message = receivedOf(payload);
    for (auto _ : state) {
        // Owning the record here puts its destruction inside the timed iteration, along with the
        // decoding.
        std::unique_ptr<Commands::MultiMachineCommand const> record(
            MultiMachinesProtocol::decodeMultiMachineCommand(message));
        if (!record) {
            state.SkipWithError("frame refused");
            break;
        }
        benchmark::DoNotOptimize(record.get());
    }
    // Computed after the loop, so that setting up the bus and encoding are not timed.
    state.counters["wire_us"] = wireMicroseconds(payload);
    // The debug switch is global to the process; it is put back so that later benchmarks start
    // with it off.
    setDebug(false);
}
BENCHMARK(BM_DecodeFrame)
    ->ArgsProduct(
        { { VendRequestFrame, VendSuccessFrame, DataFrame270, DisplayFrame8Rows, DiscoveryReplyFrame }, { 0, 1 } })
    ->Unit(benchmark::kMicrosecond);

// One frame decoded by the eight listeners of the master's dispatch rules (two slaves, four components each).
static void BM_EightListeners(benchmark::State &state)
{
    Frame const frame = Frame(state.range(0));
    setDebug(state.range(1) != 0);
    QByteArray const payload = payloadOf(frame);
    QSharedPointer<const CanMessage> const message = receivedOf(payload);
    for (auto _ : state) {
        // The same message is decoded anew for each listener, and each record is freed before the
        // next decoding.
        for (int listener = 0; listener < 8; ++listener) {
            std::unique_ptr<Commands::MultiMachineCommand const> record(
                MultiMachinesProtocol::decodeMultiMachineCommand(message));
            benchmark::DoNotOptimize(record.get());
        }
    }
    // The rate is decodings per second, and the inversion turns it into seconds per decoding: 1000
    // iterations in 8 ms are 8000 decodings, 1,000,000 per second, hence 1 µs each.
    state.counters["per_listener_us"]
        = benchmark::Counter(double(state.iterations()) * 8, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["wire_us"] = wireMicroseconds(payload);
    setDebug(false);
}
// Three frames, each with debug output off and on, make six runs.
BENCHMARK(BM_EightListeners)
    ->ArgsProduct({ { VendSuccessFrame, DataFrame270, DisplayFrame8Rows }, { 0, 1 } })
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
