// links: ZtPayment1 ZtPayment1TestCommon ZtHardwareClasses1TestCommon
#include "HiLoopbackLine.h"
#include "QtBenchmarkMain.h"

#include "LogNode.h"
#include "payment/devices/ExecutiveChangeGiverDevice.h"
#include "payment/hi/HiDefines.h"
#include "payment/hi/HiDeviceSimulator.h"
#include "payment/hi/PaymentProtocol_Hi.h"
#include "payment/interface/InterfaceManager.h"
#include "payment/protocol/executive/PaymentProtocol_ExecutiveChangeGiver.h"

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTest>

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

namespace {

using Clock = std::chrono::steady_clock;

void muteConsoleLog()
{
    static QObject listener;
    // Direct: lines logged on the reception thread are dropped there, not queued.
    QObject::connect(
        LogNode::instance(), &LogNode::logged, &listener, [](LogLevel::Level, Log::Modules const &, QString const &) {},
        Qt::DirectConnection);
}

double cpuMs(clockid_t clock)
{
    timespec time {};
    clock_gettime(clock, &time);
    return double(time.tv_sec) * 1000.0 + double(time.tv_nsec) / 1.0e6;
}

// The Executive protocol with its Hi extension on the loopback line to the simulated device.
struct Line
{
    Line()
    {
        line.open(QString());
        manager.setUartInterface(&line);
        executive.setInterfaceManager(&manager);
        executive.connectToInterfaceManager();
        executive.setIsHiProtocolEnabled(true);
        line.setDevice(&device);
        executive.start();
        executive.setState(PaymentProtocol_ExecutiveChangeGiver::StateHiExtensionActive);
    }

    HiLoopbackLine line;
    InterfaceManager manager;
    ExecutiveChangeGiverDevice executiveDevice;
    PaymentProtocol_ExecutiveChangeGiver executive { executiveDevice };
    HiDeviceSimulator device;
};

// One whole exchange; reports wall time, the machine's frames, other threads' processor time and the wire time
// of the same bytes on a 9600-baud line (10 bits a byte).
void runExchange(benchmark::State &state, bool upload, int size)
{
    muteConsoleLog();
    double wall = 0;
    double others = 0;
    double wire = 0;
    double frames = 0;
    for (auto _ : state) {
        Line fixture;
        QByteArray deviceBytes;
        QObject::connect(&fixture.device, &HiDeviceSimulator::writeByte, &fixture.device,
            [&deviceBytes](uchar byte) { deviceBytes.append(char(byte)); });
        if (upload) {
            fixture.device.fileToSend = true;
        } else {
            QByteArray file(size, 'c');
            fixture.executive.hiProtocol()->setFileToSend(payment::hi::HiManager::CompleteConfig, file);
        }
        QSignalSpy back(&fixture.device, &HiDeviceSimulator::switchedToExecutive);
        double const processStart = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
        double const mainStart = cpuMs(CLOCK_THREAD_CPUTIME_ID);
        Clock::time_point const start = Clock::now();
        fixture.device.startHiProtocol();
        if (!QTest::qWaitFor([&] { return back.count() == 1; }, 120000)) {
            state.SkipWithError("exchange did not end");
            return;
        }
        wall += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        others += (cpuMs(CLOCK_PROCESS_CPUTIME_ID) - processStart) - (cpuMs(CLOCK_THREAD_CPUTIME_ID) - mainStart);
        int const machineBytes = fixture.line.written().size();
        wire += double(machineBytes + deviceBytes.size()) * 10.0 * 1000.0 / 9600.0;
        frames += double(fixture.line.writeCalls.load());
    }
    double const runs = double(state.iterations());
    state.counters["wall_ms"] = wall / runs;
    state.counters["machine_frames"] = frames / runs;
    state.counters["other_threads_cpu_ms"] = others / runs;
    state.counters["wire_9600_ms"] = wire / runs;
}

} // namespace

// The device writes its 2592-byte price table (RTS, 11 WDP, STS, STE).
static void BM_HiUploadPriceTable(benchmark::State &state) { runExchange(state, true, 0); }
BENCHMARK(BM_HiUploadPriceTable)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The device reads the largest configuration a Hi file can hold (65535 bytes, 274 RDP).
static void BM_HiReadConfiguration(benchmark::State &state) { runExchange(state, false, 65535); }
BENCHMARK(BM_HiReadConfiguration)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The file signature of 64 KiB, bit by bit.
static void BM_HiFileSignature64KiB(benchmark::State &state)
{
    QByteArray file(65536, '\0');
    for (int i = 0; i < file.size(); ++i)
        file[i] = char(i * 31);
    for (auto _ : state)
        benchmark::DoNotOptimize(HiDefines::computeFileSignature(file));
    state.SetBytesProcessed(state.iterations() * file.size());
}
BENCHMARK(BM_HiFileSignature64KiB)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
