// links: ZtCore1 ZtTools1 ZtTools1TestCommon ZtHardware1TestCommon ZtStatistics1TestCommon ZtCore1TestCommon
#include "QtBenchmarkMain.h"
#include "TestCoreEnvironment.h"

#include "HardwareEnvironment.h"
#include "machine/Machine.h"
#include "machine/NetworkManager.h"
#include "system/SystemRoot.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// An "iwlist wlan0 scan" output of that many cells, open, WEP, WPA personal and enterprise networks in turn.
QByteArray scanOutput(int cells)
{
    QByteArray text("wlan0     Scan completed :\n");
    for (int cell = 1; cell <= cells; ++cell) {
        text += "          Cell " + QByteArray::number(cell) + " - Address: 00:11:22:33:44:"
            + QByteArray::number(cell % 100).rightJustified(2, '0') + "\n" + "                    Channel:"
            + QByteArray::number(cell % 13 + 1) + "\n" + "                    Frequency:2.437 GHz (Channel 6)\n"
            + "                    Quality=" + QByteArray::number(cell % 70)
            + "/70  Signal level=" + QByteArray::number(-30 - cell) + " dBm  \n" + "                    Encryption key:"
            + (cell % 4 == 0 ? "off" : "on") + "\n" + "                    ESSID:\"Network " + QByteArray::number(cell)
            + "\"\n" + "                    Bit Rates:1 Mb/s; 2 Mb/s; 5.5 Mb/s; 11 Mb/s; 6 Mb/s\n"
            + "                    Mode:Master\n";
        if (cell % 4 >= 2)
            text += "                    IE: IEEE 802.11i/WPA2 Version 1\n"
                    "                        Group Cipher : CCMP\n"
                    "                        Pairwise Ciphers (1) : CCMP\n";
        if (cell % 4 == 3)
            text += "                        Authentication Suites (1) : 802.1x\n";
    }
    return text;
}

// The board with a machine whose connectivity switch is on, and tools that answer at once.
struct Board
{
    Board()
    {
        CoreEnvironmentOptions options;
        options.platform = HardwareEnvironment::PlatformBoard;
        options.coreModules = CoreEnvironment::MachineModule;
        core = std::make_unique<CoreEnvironmentFixture>(options);
        Machine *machine = core->environment()->machine();
        network = machine->networkManager();
        while (network->isWorking())
            QCoreApplication::processEvents();
        machine->emulateSafetySwitch(true);
        while (machine->connectivitySwitch()->driverState() != DriverScript::StateOn)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QDir().mkpath(zttools::system::SystemRoot::path(QStringLiteral("/etc/network")));
        network->setInterfaceLookup([](QString const &) { return NetworkManager::InterfaceInfo(); });
    }
    std::unique_ptr<CoreEnvironmentFixture> core;
    NetworkManager *network = nullptr;
};

} // namespace

// Parsing a scan of 60 cells into access points.
static void BM_ParseScan(benchmark::State &state)
{
    QString const text = QString::fromLocal8Bit(scanOutput(60));
    for (auto _ : state) {
        QList<AccessPoint *> const points = NetworkManager::parseScanOutput(text);
        benchmark::DoNotOptimize(points.size());
        qDeleteAll(points);
    }
}
BENCHMARK(BM_ParseScan)->Unit(benchmark::kMicrosecond);

// The main thread's share of a Wi-Fi apply that rewrites the files and brings Wi-Fi down and up again.
static void BM_WifiApply(benchmark::State &state)
{
    Board board;
    WifiParameters wifi;
    wifi.setIsActive(true);
    wifi.setEncryptionMethod(AccessPoint::WPApersonal);
    wifi.setPass(QStringLiteral("a long enough pass phrase"));
    int round = 0;
    for (auto _ : state) {
        // Another network each time, so that every apply writes.
        wifi.setSSID(QStringLiteral("Network %1").arg(++round % 2));
        benchmark::DoNotOptimize(board.network->setWifiParameters(&wifi, false));
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WifiApply)->Unit(benchmark::kMillisecond);

// The main thread's share of a scan of 60 cells.
static void BM_Scan(benchmark::State &state)
{
    Board board;
    board.core->system()->setOutput(QStringLiteral("iwlist wlan0 scan"), scanOutput(60));
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.network->scanWifiNetworks());
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Scan)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
