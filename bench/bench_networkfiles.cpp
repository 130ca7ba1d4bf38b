// links: ZtCore1 ZtTools1
#include "QtBenchmarkMain.h"

#include "Path.h"
#include "machine/NetworkManager.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Static Ethernet and enterprise Wi-Fi: the longest texts the manager writes.
void configure(NetworkManager &manager)
{
    NetworkParameters *ethernet = manager.ethernetParameters();
    ethernet->setIsActive(true);
    ethernet->setIsDHCP(false);
    ethernet->setIpAddress(QStringLiteral("192.168.1.10"));
    ethernet->setMaskIpAddress(QStringLiteral("255.255.255.0"));
    ethernet->setGatewayIpAddress(QStringLiteral("192.168.1.1"));
    ethernet->setDNSIpAddress(QStringLiteral("192.168.1.1"));
    WifiParameters *wifi = manager.wifiParameters();
    wifi->setIsActive(true);
    wifi->setIsDHCP(false);
    wifi->setIpAddress(QStringLiteral("10.1.2.3"));
    wifi->setMaskIpAddress(QStringLiteral("255.255.0.0"));
    wifi->setGatewayIpAddress(QStringLiteral("10.1.0.1"));
    wifi->setDNSIpAddress(QStringLiteral("10.1.0.53"));
    wifi->setSSID(QStringLiteral("Corporate network"));
    wifi->setEncryptionMethod(AccessPoint::WPAenterprise);
    wifi->setAuthentication(AccessPoint::PEAP);
    wifi->setInnerAuthentication(AccessPoint::MSCHAPV2);
    wifi->setUsername(QStringLiteral("technician"));
    wifi->setPass(QStringLiteral("a long enough pass phrase"));
}

} // namespace

// The three texts: the interfaces file (header and both blocks), the supplicant file and the resolver file.
static void BM_GenerateNetworkTexts(benchmark::State &state)
{
    NetworkManager manager;
    configure(manager);
    // The manager is set up once before the loop, so the timing covers building the texts from
    // settings already stored and not the setters.
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager.getLocalhostConfig() + manager.getEth0Config() + manager.getWlan0Config());
        benchmark::DoNotOptimize(manager.getWpaSupplicantConfig());
        benchmark::DoNotOptimize(manager.getDnsConfig());
    }
}
BENCHMARK(BM_GenerateNetworkTexts)->Unit(benchmark::kMicrosecond);

// The up-to-date rules of an apply against files that are current: both blocks, both name servers and the
// supplicant file, each file read from disk.
static void BM_CheckNetworkFiles(benchmark::State &state)
{
    QTemporaryDir systemRoot;
    // The root moves to the temporary directory before the manager exists and before any file is
    // written. The directory made below and the files of the set-up then belong to this run and go
    // away with it.
    Path::instance()->setSystemRoot(systemRoot.path());
    QDir().mkpath(systemRoot.filePath(QStringLiteral("etc/network")));
    NetworkManager manager;
    configure(manager);
    // The files are written once, outside the timing, from the same settings the loop compares
    // them with. The chain stops at the first update that reports failure, and the benchmark is
    // then skipped.
    if (!manager.updateInterfacesFile() || !manager.updateDnsFile() || !manager.updateWpaSupplicantFile()) {
        state.SkipWithError("the network files were not written");
        return;
    }
    for (auto _ : state) {
        bool current = manager.isBlockCurrent(manager.getEth0Config());
        // The call stands to the left of the && so that it runs even when an earlier check has
        // failed. With the operands swapped, one false result would skip the remaining checks and
        // the time would no longer be that of all five.
        current = manager.isBlockCurrent(manager.getWlan0Config()) && current;
        current = manager.isNameServerPresent(manager.ethernetParameters()->dnsIpAddress()) && current;
        current = manager.isNameServerPresent(manager.wifiParameters()->dnsIpAddress()) && current;
        current = manager.isWpaSupplicantFileCurrent() && current;
        if (!current)
            state.SkipWithError("the files written are not current");
        benchmark::DoNotOptimize(current);
    }
    // The Path instance is shared and outlives this function, while the temporary directory is
    // removed on return, so its path must not stay set.
    Path::instance()->setSystemRoot(QString());
}
BENCHMARK(BM_CheckNetworkFiles)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
