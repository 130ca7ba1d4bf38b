// links: ZtDodivevav1 ZtDodivevav1TestCommon
#include "FakeDodivevavBoard.h"
#include "QtBenchmarkMain.h"
#include "dodivevav/Dodivevav.h"
#include "dodivevav/DodivevavProtocol.h"

#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

// From the board writing a digital-inputs frame on the loopback socket to the client's door signal.
static void BM_InputFrameToSignal(benchmark::State &state)
{
    FakeDodivevavBoard board;
    if (!board.start()) {
        state.SkipWithError("fake board could not listen");
        return;
    }
    Dodivevav client(QStringLiteral("127.0.0.1"), Dodivevav::ModeDodivevavBoard);
    board.attach(client);

    QEventLoop loop;
    QObject::connect(&client, &Dodivevav::dodivevavServerConnectedChanged, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    client.init(false);
    loop.exec();
    if (!client.isOpen(Dodivevav::InterfaceServer)) {
        state.SkipWithError("client did not connect");
        return;
    }

    QEventLoop signalLoop;
    QObject::connect(&client, &Dodivevav::doorOpenChanged, &signalLoop, &QEventLoop::quit);
    // The handshake's own inputs answer.
    signalLoop.exec();
    for (auto _ : state) {
        board.sendInputs();
        signalLoop.exec();
    }
}
BENCHMARK(BM_InputFrameToSignal)->Unit(benchmark::kMicrosecond);

// The decoding share of it: one inputs frame through the codec to its signal.
static void BM_DecodeInputsFrame(benchmark::State &state)
{
    DodivevavProtocol protocol;
    QByteArray const frame = FakeDodivevavBoard::frame(
        DodivevavProtocol::CommandDigitalInputsValue, QByteArray::fromHex("1804000000000000"));
    int emitted = 0;
    QObject::connect(&protocol, &DodivevavProtocol::digitalInputsValue, [&emitted] { ++emitted; });
    for (auto _ : state)
        protocol.decodeData(frame);
    benchmark::DoNotOptimize(emitted);
}
BENCHMARK(BM_DecodeInputsFrame);

// A misbehaving board: one delivery of short frames with a bad sum, then a valid frame. Each rejected frame is
// searched again from its second byte; the cost must grow with the delivery, not with its square.
static void BM_DecodeBadFrames(benchmark::State &state)
{
    DodivevavProtocol protocol;
    QByteArray const bad = QByteArray::fromHex("a5100000");
    QByteArray const delivery = bad.repeated(int(state.range(0)) / bad.size())
        + FakeDodivevavBoard::frame(DodivevavProtocol::CommandDigitalInputsValue, QByteArray(8, '\0'));
    int emitted = 0;
    QObject::connect(&protocol, &DodivevavProtocol::digitalInputsValue, [&emitted] { ++emitted; });
    for (auto _ : state)
        protocol.decodeData(delivery);
    if (emitted != int(state.iterations()))
        state.SkipWithError("the valid frame after the bad ones was not decoded");
    state.SetBytesProcessed(int64_t(state.iterations()) * delivery.size());
}
BENCHMARK(BM_DecodeBadFrames)->Arg(4 << 10)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
