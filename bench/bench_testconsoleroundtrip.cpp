// clang-format off
// links: ZtConnectivity1 ZtBridge1 ZtBridge1TestCommon ZtGui1TestCommon ZtCore1TestCommon ZtHardware1TestCommon ZtTools1TestCommon Qt5::Quick
// clang-format on
// The round trip of the test console's showRecipe on the bridge's small fixture group over loopback, beside the
// round trip of a socat echo server on loopback in the same run: the console's own share is the difference.
#include "BridgeTestEnvironment.h"
#include "GuiBenchmarkMain.h"

#include "bridge/Bridge.h"
#include "common/Manager.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "recipes/Recipe.h"

#include <QEventLoop>
#include <QProcess>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct RoundTrip
{
    std::unique_ptr<BridgeTestEnvironment> environment;
    std::unique_ptr<connectivity::Manager> manager;
    int recipe = -1;
    // The last bytes of the recipe's listing, read once.
    QByteArray listingEnd;
};

RoundTrip *fixture()
{
    static RoundTrip *const built = [] {
        auto state = std::make_unique<RoundTrip>();
        qputenv("KIO_ENABLE_TEST_CONSOLE", "1");
        state->environment = std::make_unique<BridgeTestEnvironment>();
        if (!state->environment->error().isEmpty() || !state->environment->loadFirstGroup())
            return static_cast<RoundTrip *>(nullptr);
        state->manager = std::make_unique<connectivity::Manager>(state->environment->bridge(), nullptr);
        state->recipe = gCoreEnv->configuration()->recipes().first()->dbId();
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, 5133);
        if (!probe.waitForConnected(5000))
            return static_cast<RoundTrip *>(nullptr);
        probe.write(QStringLiteral("showRecipe %1\n").arg(state->recipe).toLatin1());
        QByteArray listing;
        // A second of answer: the listing is whole by then.
        static_cast<void>(QTest::qWaitFor(
            [&] {
                listing += probe.readAll();
                return false;
            },
            1000));
        state->listingEnd = listing.right(40);
        probe.disconnectFromHost();
        QTest::qWait(100);
        return keptUntilExit(std::move(state));
    }();
    return built;
}

// One request and its whole answer, the event loop serving both ends and woken by each arriving segment.
bool ask(QTcpSocket &socket, QByteArray const &line, QByteArray const &end)
{
    QByteArray received;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, [&loop] { loop.exit(1); });
    QMetaObject::Connection const reading = QObject::connect(&socket, &QTcpSocket::readyRead, &loop, [&] {
        received += socket.readAll();
        if (received.endsWith(end))
            loop.exit(0);
    });
    socket.write(line);
    limit.start(5000);
    bool const answered = loop.exec() == 0;
    QObject::disconnect(reading);
    return answered;
}

void BM_ShowRecipeRoundTrip(benchmark::State &state)
{
    RoundTrip *const trip = fixture();
    if (!trip) {
        state.SkipWithError("bridge environment not ready");
        return;
    }
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, 5133);
    if (!socket.waitForConnected(5000)) {
        state.SkipWithError("console not reachable");
        return;
    }
    QByteArray const line = QStringLiteral("showRecipe %1\n").arg(trip->recipe).toLatin1();
    for (auto _ : state) {
        if (!ask(socket, line, trip->listingEnd)) {
            state.SkipWithError("no answer");
            break;
        }
    }
    socket.disconnectFromHost();
    QTest::qWait(50);
}
BENCHMARK(BM_ShowRecipeRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SocatEchoRoundTrip(benchmark::State &state)
{
    QProcess echo;
    echo.start(QStringLiteral("socat"),
        { QStringLiteral("TCP-LISTEN:5134,bind=127.0.0.1,reuseaddr"), QStringLiteral("EXEC:cat") });
    if (!echo.waitForStarted(5000)) {
        state.SkipWithError("socat not started");
        return;
    }
    QTcpSocket socket;
    if (!QTest::qWaitFor(
            [&] {
                socket.abort();
                socket.connectToHost(QHostAddress::LocalHost, 5134);
                return socket.waitForConnected(200);
            },
            5000)) {
        state.SkipWithError("echo not reachable");
        return;
    }
    for (auto _ : state) {
        if (!ask(socket, "showRecipe 1\n", "showRecipe 1\n")) {
            state.SkipWithError("no echo");
            break;
        }
    }
    socket.disconnectFromHost();
    echo.kill();
    echo.waitForFinished(5000);
}
BENCHMARK(BM_SocatEchoRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) { return runGuiBenchmarks(argc, argv); }
