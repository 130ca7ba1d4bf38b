// links: ZtStatistics1 ZtStatistics1TestCommon
#include "BenchReport.h"
#include "QtBenchmarkMain.h"
#include "TestMachineInterface.h"
#include "devices/EvadtsAuditDevice.h"

#include <QEventLoop>
#include <QTimer>

// A 50 KB report read out by a device in chunks of 31 characters while the generator walks on its thread.
// Counters: the report's size, the bytes copied into the device's buffer (its appends plus the bytes moved when
// the buffer was reallocated), as a multiple of the report, and what copying the whole text at each signal
// would cost.
static void BM_ChunkedReadOut(benchmark::State &state)
{
    EvadtsThread thread;
    TestEvadts *evadts = thread.createEvadts();
    evadts->setProducts(benchReportProducts());
    TestMachineInterface machine(&thread);
    EvadtsAuditDevice device(&machine, nullptr);
    device.setEvadts(evadts);

    qint64 copied = 0;
    qint64 wholeCopies = 0;
    qint64 reportBytes = 0;
    int previousLength = 0;
    char const *previousBuffer = nullptr;
    QEventLoop loop;
    QObject::connect(
        &device, &AbstractAuditDevice::dataGenerationProgressChanged, &loop, [&](bool terminated, int length) {
            if (device.dataBuffer() != previousBuffer)
                copied += previousLength;
            copied += length - previousLength;
            wholeCopies += length;
            previousLength = length;
            previousBuffer = device.dataBuffer();
            if (terminated) {
                reportBytes += length;
                loop.quit();
            }
        });
    for (auto _ : state) {
        device.releaseDataBuffer();
        previousLength = 0;
        previousBuffer = nullptr;
        if (!device.setupDataBuffer(1, 31)) {
            state.SkipWithError("the read-out did not start");
            break;
        }
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (reportBytes == 0)
        return;
    state.counters["reportBytes"] = double(reportBytes) / double(state.iterations());
    state.counters["copiedPerReport"] = double(copied) / double(reportBytes);
    state.counters["wholeCopiesPerReport"] = double(wholeCopies) / double(reportBytes);
    state.SetBytesProcessed(reportBytes);
}
BENCHMARK(BM_ChunkedReadOut)->Unit(benchmark::kMillisecond);

// Rendering alone: the blocks of the report, each rendered once.
static void BM_Render(benchmark::State &state)
{
    qint64 bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TestEvadts evadts;
        for (int i = 0; i < BenchReportProductCount; ++i) {
            evadts.setBlock("PA", 1);
            evadts.setDataElement(1, i);
            evadts.setDataElement(2, 100 + i);
            evadts.setDataElement(4, QStringLiteral("Product number %1").arg(i));
            evadts.setBlock("PA", 2);
            evadts.setDataElement(3, i * 3);
        }
        state.ResumeTiming();
        bytes += evadts.toString().size();
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_Render)->Unit(benchmark::kMillisecond);

// The G85 CRC over the report's bytes.
static void BM_Crc(benchmark::State &state)
{
    TestEvadts evadts;
    evadts.setProducts(benchReportProducts());
    QObject owner;
    evadts.lock(&owner);
    evadts.generate(&owner, 0);
    evadts.unlock(&owner);
    QByteArray const bytes = evadts.toBytes();
    quint16 crc = 0;
    for (auto _ : state) {
        crc ^= AbstractEvadts::computeCrc16(bytes.constData(), unsigned(bytes.size()));
        benchmark::DoNotOptimize(crc);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_Crc)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
