// links: ZtStandardPlatform1 ZtStandardPlatform1TestCommon ZtTools1TestCommon
#include "LogTestHelpers.h"
#include "OutsideUpdater.h"
#include "QtBenchmarkMain.h"
#include "localserver/LocalServer.h"
#include "localserver/LocalUpdater.h"
#include "localserver/UpdaterLink.h"
#include "localserver/ZtIpc.h"

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

// From an outside updater process writing one status line to the status's change signal in the application.
static void BM_StatusLineToSignal(benchmark::State &state)
{
    QTemporaryDir paths;
    initTestPaths(paths);
    QTemporaryDir folder(QStringLiteral("/tmp/zt-bench-XXXXXX"));
    // The client opens the socket by its full path in this folder, so TMPDIR has to point there
    // before initializeUpdaterLink() starts the server.
    qputenv("TMPDIR", QFile::encodeName(folder.path()));
    LocalServer server;
    LocalUpdater updater;
    if (!ztstandardplatform::initializeUpdaterLink(server, updater, nullptr)) {
        state.SkipWithError("local server did not start");
        return;
    }
    OutsideUpdater client(folder.filePath(QString::fromLatin1(ZtIpc::applicationLocalServer)), { "2\n" });
    if (!client.start()) {
        state.SkipWithError("client did not start");
        return;
    }
    QEventLoop loop;
    // One timer guards every wait below: start() begins the 10 seconds anew, and the loop ends on
    // the awaited signal or on the timeout.
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&updater, &LocalUpdater::isConnectedChanged, &loop, &QEventLoop::quit);
    timeout.start(10000);
    loop.exec();
    // Signal and timeout both just quit the loop, so only the state itself tells which of them
    // came.
    if (!updater.isConnected()) {
        state.SkipWithError("updater did not connect");
        return;
    }
    // Connected after the first wait, so that a status change cannot end the wait for the
    // connection.
    QObject::connect(updater.updaterStatus(), &UpdaterStatus::updatesInfoChanged, &loop, &QEventLoop::quit);
    int version = 0;
    for (auto _ : state) {
        // The number rises before use (1.4.1, 1.4.2, ...), so each line differs from the one
        // before and changes the status.
        client.write(QByteArrayLiteral("1 1 1 0 none 1.4.") + QByteArray::number(++version) + " \n");
        timeout.start(10000);
        loop.exec();
    }
    // After 250 iterations the status must read 1.4.250, the last version written.
    if (updater.updaterStatus()->applicationUpdateVersion() != QStringLiteral("1.4.%1").arg(version))
        state.SkipWithError("a status line was lost");
}
BENCHMARK(BM_StatusLineToSignal)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
