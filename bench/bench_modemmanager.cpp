// links: ZtCore1TestCommon
#include "ActiveConfigurationFixture.h"
#include "FakeModem.h"
#include "PtyPair.h"
#include "QtBenchmarkMain.h"
#include "TimerScale.h"
#include "WindowsTools.h"

#include "machine/connectivity/modem3G/ModemManager.h"
#include "system/SystemRoot.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace benchmodemmanager {

bool writeFile(QString const &absoluteName, QByteArray const &contents)
{
    QString const name = zttools::system::SystemRoot::path(absoluteName);
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile file(name);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(contents) == contents.size();
}

// A board with a current configuration and a Quectel modem answering on a pseudo-terminal; commands recorded.
struct Rig
{
    Rig()
        : configuration([] {
            CoreEnvironmentOptions options;
            options.platform = HardwareEnvironment::PlatformBoard;
            return options;
        }())
    {
        // Real intervals: no check timer runs out during a measurement.
        TimerScale::setFactor(1);
        QString const folder = QStringLiteral("/sys/bus/usb/drivers/usb/1-1/");
        writeFile(folder + QStringLiteral("idVendor"), "2c7c\n");
        writeFile(folder + QStringLiteral("idProduct"), "0125\n");
        writeFile(QStringLiteral("/etc/resolv.conf"), "nameserver 9.9.9.9\n");
        QDir().mkpath(zttools::system::SystemRoot::path(QStringLiteral("/dev")));
        ready = pty.start() && modem.start(pty.second())
            && QFile::link(pty.first(), zttools::system::SystemRoot::path(QStringLiteral("/dev/ttyUSB3")));
        modem.setReply("AT+CSQ", FakeModem::answer("+CSQ: 17,99"));
        modem.setReply("AT+COPS?", FakeModem::answer("+COPS: 0,0,\"Provider\",7"));
        manager = std::make_unique<ModemManager>();
        manager->setInterfaceLookup([](QString const &) {
            NetworkManager::InterfaceInfo info;
            info.found = true;
            info.addresses.append({ QStringLiteral("10.64.1.7"), QString(), true });
            return info;
        });
        waitIdle();
    }
    ~Rig()
    {
        manager.reset();
        TimerScale::setFactor(1);
    }
    void waitIdle()
    {
        QElapsedTimer timer;
        timer.start();
        do
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        while ((manager->isModemBusy() || manager->stateMachine().state() < 0) && timer.elapsed() < 60000);
    }

    ActiveConfigurationFixture configuration;
    PtyPair pty;
    FakeModem modem;
    std::unique_ptr<ModemManager> manager;
    bool ready = false;
};

} // namespace benchmodemmanager

using namespace benchmodemmanager;

// The main thread's share of a link start: the entry action (a task started, the wait text, the timer).
static void BM_LinkStartEntryMainThread(benchmark::State &state)
{
    Rig rig;
    if (!rig.ready) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    emit rig.manager->startInternetConnectionRequest();
    rig.waitIdle();
    for (auto _ : state) {
        QMetaObject::invokeMethod(rig.manager.get(), "stateMachineOnEnter");
        state.PauseTiming();
        rig.waitIdle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LinkStartEntryMainThread)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same entry with the cell refresh and "pon" run on the main thread, as the entry action was first written.
static void BM_LinkStartEntryInline(benchmark::State &state)
{
    Rig rig;
    if (!rig.ready) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    ATExecutor *executor = rig.manager->atExecutor();
    for (auto _ : state) {
        int rssi = 99;
        QString plmn, imsi, imei, mcc, mnc;
        executor->getRSSI(rssi);
        executor->getCurrentPLMN(plmn);
        executor->getImsi(imsi);
        executor->getImei(imei);
        executor->getMccAndMnc(mcc, mnc);
        benchmark::DoNotOptimize(executor->getCregData());
        WindowsTools::Invocation pon;
        pon.program = QStringLiteral("pon");
        benchmark::DoNotOptimize(WindowsTools::execute(pon));
    }
}
BENCHMARK(BM_LinkStartEntryInline)->Unit(benchmark::kMillisecond)->Iterations(5);

// One supervision check against the fake modem, from the request to the task's end.
static void BM_SupervisionCheck(benchmark::State &state)
{
    Rig rig;
    if (!rig.ready) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    rig.manager->modemSettings()->setIsEnabled(true);
    for (auto _ : state) {
        emit rig.manager->checkConnectionRequest();
        rig.waitIdle();
    }
}
BENCHMARK(BM_SupervisionCheck)->Unit(benchmark::kMillisecond)->Iterations(5);

// One detection from the USB identifier files.
static void BM_Detection(benchmark::State &state)
{
    Rig rig;
    for (auto _ : state)
        benchmark::DoNotOptimize(rig.manager->isModemSupported());
}
BENCHMARK(BM_Detection)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
