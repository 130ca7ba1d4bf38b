// links: ZtStatistics1 ZtStatistics1TestCommon ZtHardwareClasses1TestCommon
#include "BenchReport.h"
#include "PtyPair.h"
#include "QtBenchmarkMain.h"
#include "TestMachineInterface.h"

#include "dexucs/DexucsDevice.h"
#include "dexucs/DexucsProtocol.h"
#include "uart/AuditUartInterface.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

// A 50 KB report read by the simulated handheld terminal over DEX/UCS through a pseudo-terminal. Counters: the
// report's size, the total time against the wire time at 9600 bit/s (ten bit times per byte), and the longest
// stall of the main thread, as the lateness of a 10 ms timer.
static void BM_DexucsReadOut(benchmark::State &state)
{
    // SkipWithError only marks the run as failed and does not leave the function, so each setup
    // check needs its own return.
    if (!PtyPair::socatAvailable()) {
        state.SkipWithError("socat is not installed");
        return;
    }
    PtyPair pty;
    if (!pty.start()) {
        state.SkipWithError(qPrintable(pty.error()));
        return;
    }
    // Locals are destroyed in reverse order, so the line goes first, then the protocol, the
    // machine it points to, and last the thread the machine was given.
    EvadtsThread thread;
    TestMachineInterface machine(&thread);
    DexucsProtocol protocol(&machine, nullptr);
    auto *evadts = qobject_cast<TestEvadts *>(protocol.dexucsDevice()->evadts());
    QObject::connect(thread.thread(), &QThread::finished, evadts, &QObject::deleteLater);
    evadts->setProducts(benchReportProducts());
    AuditUartInterface line;
    // The wiring is done before the line opens, because a signal emitted with no connection is
    // lost. Written bytes go from protocol to line, received bytes and timeouts come back, and a
    // baud rate change is requested one way and reported the other.
    QObject::connect(&protocol, &AbstractAuditProtocol::notifyWriteBuffer, &line,
        [&line](quint8 *buffer, int length) { line.onWriteBufferToInterface(buffer, length); });
    QObject::connect(&protocol, &AbstractAuditProtocol::notifyRewriteBuffer, &line, &AbstractAuditUartInterface::onRewriteBuffer);
    QObject::connect(&protocol, &AbstractAuditProtocol::baudrateChangeRequired, &line,
        &AbstractAuditUartInterface::onBaudrateChangeRequired);
    QObject::connect(&line, &AbstractAuditUartInterface::notifyRxByte, &protocol, &AbstractAuditProtocol::onInterfaceRxByte);
    QObject::connect(&line, &AbstractAuditUartInterface::notifyRxTimeout, &protocol, &AbstractAuditProtocol::onInterfaceRxTimeout);
    QObject::connect(&line, &AbstractAuditUartInterface::notifyBaudrateChange, &protocol,
        &AbstractAuditProtocol::onInterfaceBaudrateChanged);
    protocol.setIsSlave();
    // The order matters and stops at the first failure: reception starts only on an open line, and
    // the rate is set last.
    if (!line.open(pty.first()) || !line.startReception() || !line.onBaudrateChangeRequired(9600)) {
        state.SkipWithError("the audit line did not open");
        return;
    }

    QTemporaryDir dir;
    QString const out = dir.filePath(QStringLiteral("report.txt"));
    qint64 reportBytes = 0;
    qint64 totalMs = 0;
    qint64 maxStallMs = 0;
    for (auto _ : state) {
        QProcess terminal;
        runTimedTerminal(terminal,
            { QStringLiteral(ZT_AUDIT_TERMINAL), pty.second(), QStringLiteral("read"), QStringLiteral("--out"), out },
            300000, totalMs, maxStallMs);
        if (terminal.exitCode() != 0) {
            state.SkipWithError(terminal.readAllStandardOutput().constData());
            break;
        }
        // Each run writes to the same path, so the size is added before the next run starts.
        reportBytes += QFileInfo(out).size();
    }
    // Still zero when the first read-out failed, in which case no counters are set.
    if (reportBytes == 0)
        return;
    double const iterations = double(state.iterations());
    state.counters["reportBytes"] = double(reportBytes) / iterations;
    state.counters["totalMs"] = double(totalMs) / iterations;
    // Counts the report's own bytes without protocol overhead, so it is a lower bound: 50000 bytes
    // give 500000 bit times, about 52083 ms.
    state.counters["wireMsAt9600"] = double(reportBytes) / iterations * 10.0 * 1000.0 / 9600.0;
    // A single worst value, so unlike the sums it is not divided by the iterations.
    state.counters["maxStallMs"] = double(maxStallMs);
}
BENCHMARK(BM_DexucsReadOut)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
