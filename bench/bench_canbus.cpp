// links: ZtHardware1
#include "LogNode.h"
#include "canbus/AbstractCanInterface.h"
#include "canbus/CanDodivevavStreamDecoder.h"
#include "canbus/CanMessage.h"
#include "canbus/ZTCanFrame.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

CanFrame frameOf(int source, int destination, int index, QByteArray const &bytes)
{
    ZTCanFrame frame;
    frame.setSourceAddress(source);
    frame.setDestinationAddress(destination);
    frame.setFrameIndex(index);
    frame.data = bytes;
    return frame;
}

} // namespace

// Decoding the Dodivevav CAN stream: a delivery of 64 full frames (one message of 506 data bytes).
static void BM_DodivevavStreamDecode(benchmark::State &state)
{
    QByteArray stream;
    for (int index = 0; index < 64; ++index)
        stream += CanDodivevavStreamDecoder::encode(frameOf(1051, 1198, index, QByteArray(8, char(index))));
    CanDodivevavStreamDecoder decoder;
    for (auto _ : state) {
        QList<CanFrame> const frames = decoder.decode(stream);
        benchmark::DoNotOptimize(frames.size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * stream.size());
    state.SetItemsProcessed(int64_t(state.iterations()) * 64);
}
BENCHMARK(BM_DodivevavStreamDecode);

// The trace line of a parameter message's first frame, the most expensive kind.
static void BM_TraceLine(benchmark::State &state)
{
    CanFrame const frame = frameOf(1052, 1198, 0, QByteArray::fromHex("0200030004000067"));
    for (auto _ : state) {
        QString const line = AbstractCanInterface::traceLine(frame, true, QStringLiteral("Received:"));
        benchmark::DoNotOptimize(line.size());
    }
}
BENCHMARK(BM_TraceLine);

// Building a message and reading its values back.
static void BM_CanMessageAppendAndRead(benchmark::State &state)
{
    for (auto _ : state) {
        CanMessage message(1051, 3);
        for (int i = 0; i < 16; ++i) {
            message.appendDataUnsignedShort(static_cast<unsigned short>(i));
            message.appendDataUnsignedInt(static_cast<unsigned int>(i));
        }
        unsigned int sum = 0;
        for (int index = 0; index < message.dataSize(); index += 6)
            sum += unsigned(message.dataUnsignedShortAt(index)) + message.dataUnsignedIntAt(index + 2);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_CanMessageAppendAndRead);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    LogNode::instance();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
