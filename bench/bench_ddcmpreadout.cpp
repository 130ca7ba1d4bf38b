// links: ZtStatistics1 ZtStatistics1TestCommon ZtHardwareClasses1TestCommon
#include "BenchReport.h"
#include "DdcmpPtyLink.h"
#include "PtyPair.h"
#include "QtBenchmarkMain.h"

#include "ddcmp/Ddcmp.h"
#include "ddcmp/DdcmpDevice.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

// A 50 KB report read by the simulated terminal over DDCMP through a pseudo-terminal, in blocks of the given
// size (512, 256 or 112). Counters: the report's size, the frames the machine sent and the blocks among them,
// the total time against the wire time at 9600 bit/s (ten bit times per byte, frames and acknowledgements
// included), and the longest stall of the main thread, as the lateness of a 10 ms timer.
static void BM_DdcmpReadOut(benchmark::State &state)
{
    int const blockSize = int(state.range(0));
    if (!PtyPair::socatAvailable()) {
        state.SkipWithError("socat is not installed");
        return;
    }
    PtyPair pty;
    if (!pty.start()) {
        state.SkipWithError(qPrintable(pty.error()));
        return;
    }
    DdcmpPtyLink link(true, false, 0);
    if (auto *evadts = qobject_cast<TestEvadts *>(link.protocol.ddcmpDevice()->evadts()))
        evadts->setProducts(benchReportProducts());
    if (blockSize != 512)
        link.protocol.setLimitBlockSize(blockSize == 112);
    qint64 machineFrames = 0;
    qint64 machineBytes = 0;
    QObject::connect(&link.protocol, &AbstractAuditProtocol::notifyWriteBuffer, [&](quint8 *, int length) {
        ++machineFrames;
        machineBytes += length;
    });
    if (!link.open(pty.first())) {
        state.SkipWithError("the audit line did not open");
        return;
    }

    QTemporaryDir dir;
    QString const out = dir.filePath(QStringLiteral("report.txt"));
    qint64 reportBytes = 0;
    qint64 blocks = 0;
    qint64 totalMs = 0;
    qint64 maxStallMs = 0;
    for (auto _ : state) {
        QProcess terminal;
        runTimedTerminal(terminal,
            { QStringLiteral(ZT_DDCMP_TERMINAL), pty.second(), QStringLiteral("start"), QStringLiteral("way"),
                QStringLiteral("read:1"), QStringLiteral("finish"), QStringLiteral("--out"), out },
            600000, totalMs, maxStallMs);
        QJsonObject const result = parseDdcmpResult(terminal.readAllStandardOutput());
        if (!result.value(QStringLiteral("ok")).toBool()) {
            state.SkipWithError(qPrintable(result.value(QStringLiteral("error")).toString()));
            break;
        }
        blocks += result.value(QStringLiteral("reads"))
                      .toArray()
                      .at(0)
                      .toObject()
                      .value(QStringLiteral("sizes"))
                      .toArray()
                      .size();
        reportBytes += QFileInfo(out).size();
        // The slave is idle again before the next read-out.
        QEventLoop settle;
        QTimer::singleShot(500, &settle, &QEventLoop::quit);
        settle.exec();
    }
    if (reportBytes == 0)
        return;
    double const iterations = double(state.iterations());
    state.counters["reportBytes"] = double(reportBytes) / iterations;
    state.counters["machineFrames"] = double(machineFrames) / iterations;
    state.counters["blocks"] = double(blocks) / iterations;
    state.counters["totalMs"] = double(totalMs) / iterations;
    // The machine's bytes plus the terminal's commands and one 8-byte ACK per block.
    double const wireBytes = double(machineBytes) / iterations + double(blocks) / iterations * 8.0 + 80.0;
    state.counters["wireMsAt9600"] = wireBytes * 10.0 * 1000.0 / 9600.0;
    state.counters["maxStallMs"] = double(maxStallMs);
}
BENCHMARK(BM_DdcmpReadOut)->Arg(512)->Arg(256)->Arg(112)->Unit(benchmark::kMillisecond)->Iterations(2);

// Building and checking one application-data frame of 512 bytes.
static void BM_DdcmpDataFrame(benchmark::State &state)
{
    auto frame = std::make_unique<Ddcmp::Frame>();
    QByteArray const block(512, 'x');
    quint8 tx = 0;
    for (auto _ : state) {
        Ddcmp::frameForgeDataAppReadData(*frame, 1, tx, 0x01, 1, 0, block.constData(), quint16(block.size()));
        bool const valid = Ddcmp::frameVerifyChecksum(*frame) && Ddcmp::isFrameComplete(*frame);
        benchmark::DoNotOptimize(valid);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 512);
}
BENCHMARK(BM_DdcmpDataFrame)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
