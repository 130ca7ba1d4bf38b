// links: ZtTools1
#include "dmesg/Dmesg.h"
#include "simulationinterface/SimulationProtocol.h"
#include "system/service/Ntp.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using zttools::simulationinterface::SimulationProtocol;

// Cutting a stream of small date-and-time messages that arrives in reads of the given size.
static void BM_SimulationDeserialize(benchmark::State &state)
{
    // The stream is built once, outside the timing. The result of serializeOpt() is dereferenced
    // unchecked, so the text must be one it accepts.
    QByteArray stream;
    for (int i = 0; i < 1000; ++i)
        stream += *SimulationProtocol::serializeOpt("2024/03/05 14:07:09");
    int const chunk = int(state.range(0));
    for (auto _ : state) {
        // A new protocol object for each pass, so no bytes buffered by the previous pass are
        // carried over.
        SimulationProtocol protocol;
        int messages = 0;
        // mid() shortens the last read to what is left. With reads of 7 bytes the 19-character
        // text cannot arrive whole, so messages have to be joined across calls.
        for (int offset = 0; offset < stream.size(); offset += chunk)
            messages += protocol.deserialize(stream.mid(offset, chunk)).size();
        benchmark::DoNotOptimize(messages);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * stream.size());
}
BENCHMARK(BM_SimulationDeserialize)->Arg(7)->Arg(1460)->Arg(65536);

// One largest message in a single read: the buffer path that copies the most.
static void BM_SimulationLargestFrame(benchmark::State &state)
{
    QByteArray const frame = *SimulationProtocol::serializeOpt(QByteArray(65535, 'x'));
    for (auto _ : state) {
        SimulationProtocol protocol;
        benchmark::DoNotOptimize(protocol.deserialize(frame));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * frame.size());
}
BENCHMARK(BM_SimulationLargestFrame);

static void BM_NtpParseResponse(benchmark::State &state)
{
    // An NTP packet without extensions is 48 bytes long. The transmit timestamp starts at byte 40,
    // high byte first, so the bytes set there are the top of its seconds.
    QByteArray reply(48, '\0');
    reply[0] = 0x24;
    reply[1] = 2;
    reply[40] = char(0xE9);
    reply[41] = 0x3C;
    reply[42] = 0x7F;
    for (auto _ : state)
        benchmark::DoNotOptimize(zttools::system::service::Ntp::parseResponse(reply));
}
BENCHMARK(BM_NtpParseResponse);

// Reading the kept kernel-log lines as one text, as the technician page does, with a full 5 MiB store.
static void BM_DmesgLinesToString(benchmark::State &state)
{
    dmesg::Dmesg *reader = dmesg::Dmesg::instance();
    // The shell counter puts a different number in each of the 60,000 lines.
    QString script = QStringLiteral("i=0; while [ $i -lt 60000 ]; do echo \"[ 1234.567890] usb 1-1: new high-speed "
                                    "USB device number $i using ehci\"; i=$((i+1)); done");
    reader->setCommand({ QStringLiteral("/bin/sh"), { QStringLiteral("-c"), script } });
    reader->process()->start();
    // No event loop is running yet, so events are handled here, up to 50 ms a turn, until the
    // command ends. The store is thus filled before the timing starts.
    while (reader->process()->isRunning())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    int const maxLines = int(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(reader->linesToString(maxLines, dmesg::Dmesg::NewerFirst));
    // Reports how many lines the reader kept, which shows the size of the store behind the figure.
    state.counters["lines"] = reader->lines().size();
    delete reader;
}
BENCHMARK(BM_DmesgLinesToString)->Arg(100)->Arg(0)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Must exist before the benchmarks run, as the kernel-log one starts a process and handles
    // events.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
