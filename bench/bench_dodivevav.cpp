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

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
