#include "ActiveConfigurationFixture.h"
#include "FakeModem.h"
#include "Log.h"
#include "LogCatcher.h"
#include "LogManager.h"
#include "LogTestHelpers.h"
#include "PtyPair.h"
#include "QmlWarningCollector.h"
#include "SystemRootFixture.h"
#include "TestCoreEnvironment.h"
#include "TimerScale.h"

#include "connectivity/ConnectivitySwitch.h"
#include "machine/Machine.h"
#include "machine/connectivity/modem3G/ModemManager.h"
#include "machine/connectivity/modem3G/PppConfigurator.h"
#include "system/SystemRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sys/stat.h>

#include <memory>

Q_DECLARE_METATYPE(modem3Gnamespace::Modems)

namespace tstmodemmanager {

int const WaitMs = 20000;

using Modems = modem3Gnamespace::Modems;

QString rootPath(QString const &absoluteName) { return zttools::system::SystemRoot::path(absoluteName); }

bool writeFile(QString const &absoluteName, QByteArray const &contents)
{
    QString const name = rootPath(absoluteName);
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile file(name);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(contents) == contents.size();
}

// The USB identifier files of one device folder.
bool plug(QString const &folder, QByteArray const &vendor, QByteArray const &product)
{
    return writeFile(folder + QStringLiteral("idVendor"), vendor + '\n')
        && writeFile(folder + QStringLiteral("idProduct"), product + '\n');
}

ino_t inodeOf(QString const &path)
{
    struct stat info
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

QString waitText(int seconds)
{
    return QStringLiteral("Connecting to APN...\nWait %1 seconds before getting connection status").arg(seconds);
}

QString const ipMissing = QStringLiteral(
    "No internet connection: IP is missing.\nSystem is retrying to estabilish connection.\nCheck your settings");
QString const dnsMissing = QStringLiteral(
    "No internet connection: DNS is missing.\nSystem is retrying to estabilish connection.\nCheck your settings");
QString const pingFailed
    = QStringLiteral("No internet connection.\nSystem is retrying to estabilish connection.\nCheck your settings");

QString const pingLine = QStringLiteral("ping -s 1 -c 1 8.8.8.8");

// A board (or another host) with a current configuration, its system root, a connectivity switch whose driver
// the test brings up, an interface list the test sets and, on demand, a fake modem on a pseudo-terminal linked
// at the AT port's path. Delays run a hundred times faster.
class ModemRig
{
public:
    explicit ModemRig(int platform = HardwareEnvironment::PlatformBoard,
        HardwareEnvironment::OperatingSystem system = HardwareEnvironment::Linux, bool withMachine = false)
        : m_configuration(options(platform, system, withMachine))
    {
        // Pauses of 300 ms, checks every 12 s (1.5 s with the page open).
        TimerScale::setFactor(0.1);
        setInterfaces({});
        // The SIM check's Debug lines are looked at too.
        LogManager::instance()->enableModuleDebugging(Log::Global);
    }
    ~ModemRig()
    {
        // What led there, for a failed test.
        if (QTest::currentTestFailed()) {
            qWarning() << "states entered:" << entered << "texts:" << infos;
            if (system())
                qWarning() << "commands:" << linkCommands();
            if (modem)
                qWarning() << "modem received:" << modem->receivedLines();
        }
        manager.reset();
        modem.reset();
        pty.reset();
        TimerScale::setFactor(1);
        LogManager::instance()->disableModuleDebugging(Log::Global);
    }

    static CoreEnvironmentOptions options(int platform, HardwareEnvironment::OperatingSystem system, bool withMachine)
    {
        CoreEnvironmentOptions result;
        result.platform = platform;
        result.operatingSystem = system;
        if (withMachine)
            result.coreModules |= CoreEnvironment::MachineModule;
        return result;
    }

    bool ready() const { return m_configuration.isReady(); }
    ActiveConfigurationFixture &configuration() { return m_configuration; }
    SystemRootFixture *system() { return m_configuration.core().system(); }

    // A fake modem answering on the port's path below the root.
    bool linkModem(QString const &atPort)
    {
        pty = std::make_unique<PtyPair>();
        if (!pty->start())
            return false;
        modem = std::make_unique<FakeModem>();
        if (!modem->start(pty->second()))
            return false;
        QDir().mkpath(QFileInfo(rootPath(atPort)).absolutePath());
        return QFile::link(pty->first(), rootPath(atPort));
    }

    // The entries of "ppp0" ("ip" and whether IPv4); no entry list: no such interface.
    void setInterfaces(QList<NetworkManager::InterfaceAddress> const &addresses, bool found = true)
    {
        QMutexLocker locker(&m_mutex);
        m_link.found = found;
        m_link.addresses = addresses;
    }

    // Builds the manager (detection runs at construction) and waits for its first stop.
    ModemManager *create(bool enabled = true)
    {
        manager = std::make_unique<ModemManager>();
        manager->setInterfaceLookup([this](QString const &name) {
            QMutexLocker locker(&m_mutex);
            return name == QLatin1String("ppp0") ? m_link : NetworkManager::InterfaceInfo();
        });
        manager->setConnectivitySwitch(&connectivitySwitch);
        QObject::connect(&connectivitySwitch, &ConnectivitySwitch::driverReadyChanged, manager.get(),
            &ModemManager::onSafetySwitchChanged);
        manager->modemSettings()->setIsEnabled(enabled);
        manager->modemSettings()->setPin(QString());
        QObject::connect(&manager->stateMachine(), &StateMachine::stateEnter, manager.get(), [this] {
            entered.append(manager->stateMachine().state());
            timerAtEntry.append(manager->isCheckTimerActive());
            busyAtEntry.append(manager->isModemBusy());
        });
        QObject::connect(manager.get(), &ModemManager::lastInfoChanged, manager.get(),
            [this] { infos.append(manager->lastInfo()); });
        return manager.get();
    }

    bool idle() const { return manager && !manager->isModemBusy(); }

    // The runs of the link tools, without those of the environment's services.
    QStringList linkCommands()
    {
        QStringList lines;
        for (QString const &line : m_configuration.core().system()->commandLines()) {
            QString const program = line.section(QLatin1Char(' '), 0, 0);
            if (program == QLatin1String("pon") || program == QLatin1String("poff") || program == QLatin1String("ping"))
                lines.append(line);
        }
        return lines;
    }

    // Brings the switch's driver to ON (no scripts to run).
    bool switchOn()
    {
        QSignalSpy ready(&connectivitySwitch, &ConnectivitySwitch::driverReadyChanged);
        connectivitySwitch.setSwitchConnected(true);
        return ready.wait(WaitMs) || connectivitySwitch.driverState() == DriverScript::StateOn;
    }

    std::unique_ptr<PtyPair> pty;
    std::unique_ptr<FakeModem> modem;
    ConnectivitySwitch connectivitySwitch { QString(), QString(), nullptr };
    std::unique_ptr<ModemManager> manager;
    QList<int> entered;
    QList<bool> timerAtEntry;
    QList<bool> busyAtEntry;
    // Every lastInfo text, in order.
    QStringList infos;

private:
    ActiveConfigurationFixture m_configuration;
    QMutex m_mutex;
    NetworkManager::InterfaceInfo m_link;
};

// Counts the signals it is connected to, and those that came on another thread than the test's.
class ThreadWitness : public QObject
{
    Q_OBJECT

public:
    int count() const { return m_count; }
    int offMainThread() const { return m_offMainThread; }

public slots:
    void emitted()
    {
        ++m_count;
        if (QThread::currentThread() != thread())
            ++m_offMainThread;
    }

private:
    QAtomicInt m_count = 0;
    QAtomicInt m_offMainThread = 0;
};

// Quectel and Telit modems in folder 1-1; the Telit's restart wait is the shortest.
QString const quectelFolder = QStringLiteral("/sys/bus/usb/drivers/usb/1-1/");

bool plugTelit() { return plug(quectelFolder, "1bc7", "0021"); }

} // namespace tstmodemmanager

using namespace tstmodemmanager;

class TestModemManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void detection_data();
    void detection();
    void entryActions_data();
    void entryActions();
    void typicalLife();
    void simStatus_data();
    void simStatus();
    void wrongPinSentOnce();
    void noPinAtOneAttemptLeft();
    void applyWritesChangedFilesOnly();
    void applyRefusesBadStoredValues();
    void supervision_data();
    void supervision();
    void redialThenReset();
    void applyStartsFreshCount();
    void intervalSwitchWhileWaiting();
    void cellDataAndDescription();
    void descriptionBusyAndDesktop();
    void resetWithoutModem();
    void saveRefusesBadValues();
    void save_data();
    void save();
    void machinePublishesManager();
};

void TestModemManager::initTestCase()
{
    if (!PtyPair::socatAvailable())
        QSKIP("socat is needed for the pseudo-terminals");
}

void TestModemManager::detection_data()
{
    QTest::addColumn<int>("platform");
    QTest::addColumn<int>("system");
    QTest::addColumn<QStringList>("devices"); // folder, vendor, product, ...
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("atPort");
    QTest::addColumn<QString>("dataPort");
    QTest::addColumn<QString>("logText");

    int const board = HardwareEnvironment::PlatformBoard;
    int const linux = HardwareEnvironment::Linux;
    QString const f11 = QStringLiteral("/sys/bus/usb/drivers/usb/1-1/");
    QString const f212 = QStringLiteral("/sys/bus/usb/drivers/usb/2-1.2/");
    QString const f14 = QStringLiteral("/sys/bus/usb/drivers/usb/1-4/");
    auto row = [&](char const *name, QStringList const &devices, int model, char const *at, char const *data,
                   char const *log, int platform = HardwareEnvironment::PlatformBoard,
                   int system = HardwareEnvironment::Linux) {
        QTest::newRow(name) << platform << system << devices << model << at << data << log;
    };
    row("Telit HE910-D", { f11, "1bc7", "0021" }, modem3Gnamespace::TelitHE910D, "/dev/ttyACM3", "/dev/ttyACM0",
        "Detected modem Telit HE910-D");
    row("Quectel EG25-G", { f11, "2c7c", "0125" }, modem3Gnamespace::QuectelEG25G, "/dev/ttyUSB3", "/dev/ttyUSB2",
        "Detected modem Quectel EG25-G");
    row("Fibocom NL668-EU in 1-1", { f11, "1508", "1001" }, modem3Gnamespace::FibocomNL668, "/dev/ttyUSB2",
        "/dev/ttyUSB1", "Detected modem Fibocom NL668-EU");
    row("Fibocom H380-GL 1519", { f212, "1519", "0020" }, modem3Gnamespace::FibocomH380GL, "/dev/ttyACM4",
        "/dev/ttyACM0", "Detected modem Fibocom H380-GL");
    row("Fibocom H380-GL 2cb7", { f212, "2cb7", "000d" }, modem3Gnamespace::FibocomH380GL, "/dev/ttyACM4",
        "/dev/ttyACM0", "Detected modem Fibocom H380-GL");
    row("Quectel EM05", { f212, "2c7c", "0125" }, modem3Gnamespace::QuectelEG25G, "/dev/ttyUSB3", "/dev/ttyUSB2",
        "Detected modem Quectel EM05");
    row("Fibocom L830-EB-11", { f212, "2cb7", "000b" }, modem3Gnamespace::FibocomL830EB11, "/dev/ttyACM2",
        "/dev/ttyACM0", "Detected modem Fibocom L830-EB-11");
    row("Fibocom NL668-EAU", { f212, "1508", "1001" }, modem3Gnamespace::FibocomNL668, "/dev/ttyUSB2", "/dev/ttyUSB1",
        "Detected modem Fibocom NL668-EAU");
    row("Fibocom NL668-EU in 1-4", { f14, "1508", "1001" }, modem3Gnamespace::FibocomNL668, "/dev/ttyUSB2",
        "/dev/ttyUSB1", "Detected modem Fibocom NL668-EU");
    row("same identifiers twice: first folder wins", { f212, "2c7c", "0125", f11, "2c7c", "0125" },
        modem3Gnamespace::QuectelEG25G, "/dev/ttyUSB3", "/dev/ttyUSB2", "Detected modem Quectel EG25-G");
    row("an earlier row wins over a later folder", { f14, "1508", "1001", f212, "2cb7", "000b" },
        modem3Gnamespace::FibocomL830EB11, "/dev/ttyACM2", "/dev/ttyACM0", "Detected modem Fibocom L830-EB-11");
    row("vendor without product", { f11, "1bc7", "" }, modem3Gnamespace::NoModem, "", "", "No 3G modem found");
    row("unknown identifiers", { f11, "1bc7", "0022" }, modem3Gnamespace::NoModem, "", "", "No 3G modem found");
    row("unreadable files", { f11, "unreadable", "" }, modem3Gnamespace::NoModem, "", "", "No 3G modem found");
    row("desktop platform", { f11, "1bc7", "0021" }, modem3Gnamespace::NoModem, "", "", "No 3G modem found",
        HardwareEnvironment::PlatformDesktop, linux);
    row("another operating system", { f11, "1bc7", "0021" }, modem3Gnamespace::NoModem, "", "", "No 3G modem found",
        board, HardwareEnvironment::Windows);
}

void TestModemManager::detection()
{
    QFETCH(int, platform);
    QFETCH(int, system);
    QFETCH(QStringList, devices);
    QFETCH(int, model);
    QFETCH(QString, atPort);
    QFETCH(QString, dataPort);
    QFETCH(QString, logText);

    ModemRig rig(platform, static_cast<HardwareEnvironment::OperatingSystem>(system));
    QVERIFY(rig.ready());
    for (int at = 0; at + 2 < devices.size(); at += 3) {
        if (devices.at(at + 1) == QLatin1String("unreadable")) {
            // Folders where the files should be: nothing to read.
            QVERIFY(QDir().mkpath(rootPath(devices.at(at) + QStringLiteral("idVendor"))));
            QVERIFY(QDir().mkpath(rootPath(devices.at(at) + QStringLiteral("idProduct"))));
        } else {
            QVERIFY(plug(devices.at(at), devices.at(at + 1).toLatin1(), devices.at(at + 2).toLatin1()));
        }
    }
    LogCatcher log;
    ModemManager *manager = rig.create();
    QCOMPARE(int(manager->model()), model);
    QCOMPARE(manager->atPort(), atPort);
    QCOMPARE(manager->dataPort(), dataPort);
    QCOMPARE(log.count(logText, LogLevel::Info), 1);
    // The executor follows the detected port below the root.
    if (!atPort.isEmpty()) {
        QCOMPARE(manager->atExecutor()->portName(), rootPath(atPort));
        QCOMPARE(int(manager->atExecutor()->model()), model);
    }
    // Detection runs again at each call.
    QVERIFY(QFile::remove(rootPath(devices.at(0) + QStringLiteral("idVendor")))
        || QDir(rootPath(devices.at(0) + QStringLiteral("idVendor"))).removeRecursively());
    if (devices.size() == 3) {
        QVERIFY(!manager->isModemSupported());
        QCOMPARE(int(manager->model()), int(modem3Gnamespace::NoModem));
        QCOMPARE(manager->atPort(), QString());
    }
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle(), WaitMs);
    // Off the board nothing runs.
    if (platform != HardwareEnvironment::PlatformBoard || system != HardwareEnvironment::Linux)
        QCOMPARE(rig.linkCommands(), QStringList());
}

void TestModemManager::entryActions_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<bool>("modemPlugged");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("timerActive");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QStringList>("commands");

    QTest::newRow("disabled") << "stopInternetConnectionRequest" << false << int(StateMachine3G::sm3gDisabled) << false
                              << QString() << QStringList { "poff" };
    QTest::newRow("enabled, no modem") << "checkSimRequest" << false << int(StateMachine3G::sm3gEnabled) << false
                                       << "3G modem not found or model not supported" << QStringList();
    QTest::newRow("resetting") << "resetModemRequest" << true << int(StateMachine3G::sm3gModemIsResetting) << false
                               << "resetting modem..." << QStringList();
    QTest::newRow("applying") << "modemSettingsChanged" << false << int(StateMachine3G::sm3gApplyingSettings) << false
                              << QString() << QStringList { "poff" };
    QTest::newRow("start link") << "startInternetConnectionRequest" << false
                                << int(StateMachine3G::sm3gStartInternetConnection) << true << waitText(120)
                                << QStringList { "pon" };
    QTest::newRow("check") << "checkConnectionRequest" << false << int(StateMachine3G::sm3gCheckConnection) << true
                           << ipMissing << QStringList { "poff" };
}

void TestModemManager::entryActions()
{
    QFETCH(QString, request);
    QFETCH(bool, modemPlugged);
    QFETCH(int, state);
    QFETCH(bool, timerActive);
    QFETCH(QString, info);
    QFETCH(QStringList, commands);

    ModemRig rig;
    QVERIFY(rig.ready());
    if (modemPlugged)
        QVERIFY(plugTelit());
    ModemManager *manager = rig.create();
    QTRY_COMPARE_WITH_TIMEOUT(rig.entered, QList<int> { StateMachine3G::sm3gDisabled }, WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle(), WaitMs);
    // The first stop leaves the link down.
    QCOMPARE(rig.linkCommands(), QStringList { "poff" });
    // Start from another state, so that the disabled state is entered again.
    if (state == StateMachine3G::sm3gDisabled) {
        emit manager->checkSimRequest();
        QTRY_VERIFY_WITH_TIMEOUT(rig.entered.size() == 2 && rig.idle(), WaitMs);
    }
    rig.system()->clearCalls();
    rig.entered.clear();
    rig.timerAtEntry.clear();
    rig.busyAtEntry.clear();

    QVERIFY(QMetaObject::invokeMethod(manager, request.toLatin1().constData()));
    QTRY_VERIFY_WITH_TIMEOUT(!rig.entered.isEmpty(), WaitMs);
    QCOMPARE(rig.entered.first(), state);
    QCOMPARE(rig.timerAtEntry.first(), timerActive);
    QCOMPARE(rig.busyAtEntry.first(), state != StateMachine3G::sm3gEnabled);
    if (!info.isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT(rig.infos.contains(info), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(rig.linkCommands().mid(0, commands.size()) == commands, WaitMs);
}

void TestModemManager::typicalLife()
{
    ModemRig rig;
    QVERIFY(rig.ready());
    QVERIFY(plug(quectelFolder, "2c7c", "0125"));
    QVERIFY2(rig.linkModem(QStringLiteral("/dev/ttyUSB3")), qPrintable(rig.pty ? rig.pty->error() : QString()));
    rig.modem->setReply("AT+CPIN?", FakeModem::answer("+CPIN: SIM PIN"));
    rig.modem->setReply("AT+QPINC?", FakeModem::answer("+QPINC: \"SC\",3,10"));
    rig.modem->setReply("AT+CPIN=\"2468\"", FakeModem::answer(""));
    rig.modem->setReplyAfter("AT+CPIN=\"2468\"", "AT+CPIN?", FakeModem::answer("+CPIN: READY"));
    rig.modem->setReply("AT+CSQ", FakeModem::answer("+CSQ: 17,99"));
    rig.modem->setReply("AT+COPS?", FakeModem::answer("+COPS: 0,0,\"Provider\",7"));
    QVERIFY(writeFile(QStringLiteral("/etc/resolv.conf"), "nameserver 9.9.9.9\n"));
    rig.setInterfaces(
        { { QStringLiteral("fe80::1"), QString(), false }, { QStringLiteral("10.64.1.7"), QString(), true } });

    LogCatcher log;
    QVERIFY(rig.switchOn());
    ModemManager *manager = rig.create();
    manager->modemSettings()->setPin(QStringLiteral("2468"));
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle() && rig.entered.size() == 1, WaitMs);

    // Saved settings: applied, the SIM checked with its PIN, the link started.
    emit manager->modemSettingsChanged();
    QTRY_COMPARE_WITH_TIMEOUT(
        manager->stateMachine().state(), int(StateMachine3G::sm3gStartInternetConnection), WaitMs);
    QVERIFY(rig.entered.mid(0, 4)
        == (QList<int> { StateMachine3G::sm3gDisabled, StateMachine3G::sm3gApplyingSettings,
            StateMachine3G::sm3gEnabled, StateMachine3G::sm3gStartInternetConnection }));
    QTRY_VERIFY_WITH_TIMEOUT(rig.linkCommands().contains(QStringLiteral("pon")), WaitMs);
    QVERIFY(rig.modem->receivedLines().contains("AT+CPIN=\"2468\""));
    // The PIN request stays on.
    for (QByteArray const &line : rig.modem->receivedLines())
        QVERIFY2(!line.startsWith("AT+CLCK"), line.constData());
    QTRY_COMPARE_WITH_TIMEOUT(manager->plmn(), QStringLiteral("\"Provider\""), WaitMs);
    QCOMPARE(manager->rssi(), 17);

    // Checks (here asked for at once rather than after the timer) while the link is good.
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle(), WaitMs);
    for (int check = 1; check <= 2; ++check) {
        emit manager->checkConnectionRequest();
        QTRY_VERIFY_WITH_TIMEOUT(rig.entered.count(StateMachine3G::sm3gCheckConnection) >= check && rig.idle(), WaitMs);
    }
    QTRY_COMPARE_WITH_TIMEOUT(
        manager->lastInfo(), QStringLiteral("Internet connection OK\nIP:  10.64.1.7\nDNS: 9.9.9.9"), WaitMs);
    QVERIFY(manager->isCheckTimerActive());
    QCOMPARE(manager->connectionStatus(), ModemManager::csConnOK);
    QCOMPARE(manager->ipAddress(), QStringLiteral("10.64.1.7"));
    QCOMPARE(manager->dnsAddress(), QStringLiteral("9.9.9.9"));
    QVERIFY(rig.linkCommands().contains(pingLine));

    // A failed ping with the page closed: the modem is reset, waits and dials again.
    rig.entered.clear();
    rig.system()->setExitCode(pingLine, 1);
    emit manager->checkConnectionRequest();
    QTRY_VERIFY_WITH_TIMEOUT(rig.entered.contains(StateMachine3G::sm3gModemIsResetting), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(rig.entered.mid(rig.entered.indexOf(StateMachine3G::sm3gModemIsResetting))
                                 .contains(StateMachine3G::sm3gStartInternetConnection),
        WaitMs);
    QVERIFY(rig.modem->receivedLines().contains("AT+CFUN=1,1"));

    // The modem disabled: the link goes down.
    rig.entered.clear();
    rig.system()->setExitCode(pingLine, 0);
    manager->modemSettings()->setIsEnabled(false);
    QVERIFY(QMetaObject::invokeMethod(manager, "onSafetySwitchChanged", Q_ARG(bool, true)));
    QTRY_COMPARE_WITH_TIMEOUT(manager->stateMachine().state(), int(StateMachine3G::sm3gDisabled), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle(), WaitMs);
    QVERIFY(!manager->isCheckTimerActive());
    QCOMPARE(rig.linkCommands().constLast(), QStringLiteral("poff"));

    // The PIN never reaches the log.
    QTRY_VERIFY(true);
    for (QString const &line : log.messages())
        QVERIFY2(!line.contains(QStringLiteral("2468")), qPrintable(line));
}

void TestModemManager::simStatus_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("pin");
    QTest::addColumn<QString>("info");
    QTest::addColumn<bool>("pinSent");

    QTest::newRow("ready") << FakeModem::answer("+CPIN: READY") << "1357"
                           << "SIM is ready" << false;
    QTest::newRow("PIN, none set") << FakeModem::answer("+CPIN: SIM PIN") << ""
                                   << "PIN inserted is not valid, chance left: 3" << false;
    QTest::newRow("PUK left alone") << FakeModem::answer("+CPIN: SIM PUK") << "1357"
                                    << "SIM request PUK code, insert it into smartphone and unlock it" << false;
    QTest::newRow("PUK2 left alone") << FakeModem::answer("+CPIN: SIM PUK2") << "1357"
                                     << "SIM request PUK2 code, insert it into smartphone and unlock it" << false;
    QTest::newRow("not inserted") << FakeModem::answer("+CME ERROR: SIM not inserted", "ERROR") << "1357"
                                  << "SIM is not inserted.\nInsert SIM and reboot system" << false;
    QTest::newRow("unknown answer") << FakeModem::answer("", "ERROR") << "1357"
                                    << "Impossible get SIM status" << false;
    QTest::newRow("PIN refused") << FakeModem::answer("+CPIN: SIM PIN") << "1357"
                                 << "PIN inserted is not valid, chance left: 2" << true;
}

void TestModemManager::simStatus()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, pin);
    QFETCH(QString, info);
    QFETCH(bool, pinSent);

    ModemRig rig;
    QVERIFY(rig.ready());
    QVERIFY(plug(quectelFolder, "2c7c", "0125"));
    QVERIFY(rig.linkModem(QStringLiteral("/dev/ttyUSB3")));
    rig.modem->setReply("AT+CPIN?", answer);
    rig.modem->setReply("AT+QPINC?", FakeModem::answer("+QPINC: \"SC\",3,10"));
    rig.modem->setReply("AT+CPIN=\"1357\"", FakeModem::answer("+CME ERROR: incorrect password", "ERROR"));
    rig.modem->setReplyAfter("AT+CPIN=\"1357\"", "AT+QPINC?", FakeModem::answer("+QPINC: \"SC\",2,10"));
    LogCatcher log;
    ModemManager *manager = rig.create();
    manager->modemSettings()->setPin(pin);
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle() && rig.entered.size() == 1, WaitMs);

    emit manager->checkSimRequest();
    QTRY_VERIFY_WITH_TIMEOUT(rig.infos.contains(info), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle(), WaitMs);
    bool sent = false;
    for (QByteArray const &line : rig.modem->receivedLines())
        sent = sent || line.startsWith("AT+CPIN=");
    QCOMPARE(sent, pinSent);
    for (QString const &line : log.messages())
        QVERIFY2(pin.isEmpty() || !line.contains(pin), qPrintable(line));
}

void TestModemManager::wrongPinSentOnce()
{
    ModemRig rig;
    QVERIFY(rig.ready());
    QVERIFY(plug(quectelFolder, "2c7c", "0125"));
    QVERIFY(rig.linkModem(QStringLiteral("/dev/ttyUSB3")));
    rig.modem->setReply("AT+CPIN?", FakeModem::answer("+CPIN: SIM PIN"));
    rig.modem->setReply("AT+QPINC?", FakeModem::answer("+QPINC: \"SC\",3,10"));
    rig.modem->setReply("AT+CPIN=\"1111\"", FakeModem::answer("+CME ERROR: incorrect password", "ERROR"));
    rig.modem->setReplyAfter("AT+CPIN=\"1111\"", "AT+QPINC?", FakeModem::answer("+QPINC: \"SC\",2,10"));
    rig.modem->setReply("AT+CPIN=\"2222\"", FakeModem::answer(""));
    rig.modem->setReplyAfter("AT+CPIN=\"2222\"", "AT+CPIN?", FakeModem::answer("+CPIN: READY"));
    ModemManager *manager = rig.create();
    manager->modemSettings()->setPin(QStringLiteral("1111"));
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle() && rig.entered.size() == 1, WaitMs);
    auto pinsSent = [&rig] {
        QList<QByteArray> sent;
        for (QByteArray const &line : rig.modem->receivedLines()) {
            if (line.startsWith("AT+CPIN="))
                sent.append(line);
        }
        return sent;
    };

    for (int check = 0; check < 3; ++check) {
        QSignalSpy entered(&manager->stateMachine(), &StateMachine::stateEnter);
        emit manager->checkSimRequest();
        QTRY_VERIFY_WITH_TIMEOUT(!entered.isEmpty() && rig.idle(), WaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(
            rig.infos.count(QStringLiteral("PIN inserted is not valid, chance left: 2")), 1, WaitMs);
    }
    QCOMPARE(pinsSent(), QList<QByteArray> { "AT+CPIN=\"1111\"" });

    // Another PIN is sent.
    manager->modemSettings()->setPin(QStringLiteral("2222"));
    emit manager->checkSimRequest();
    QTRY_VERIFY_WITH_TIMEOUT(rig.infos.contains(QStringLiteral("SIM is ready")), WaitMs);
    QCOMPARE(pinsSent(), (QList<QByteArray> { "AT+CPIN=\"1111\"", "AT+CPIN=\"2222\"" }));
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle(), WaitMs);
}

void TestModemManager::noPinAtOneAttemptLeft()
{
    ModemRig rig;
    QVERIFY(rig.ready());
    QVERIFY(plug(quectelFolder, "2c7c", "0125"));
    QVERIFY(rig.linkModem(QStringLiteral("/dev/ttyUSB3")));
    rig.modem->setReply("AT+CPIN?", FakeModem::answer("+CPIN: SIM PIN"));
    rig.modem->setReply("AT+QPINC?", FakeModem::answer("+QPINC: \"SC\",1,10"));
    ModemManager *manager = rig.create();
    manager->modemSettings()->setPin(QStringLiteral("4321"));
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle() && rig.entered.size() == 1, WaitMs);
    emit manager->checkSimRequest();
    QTRY_VERIFY_WITH_TIMEOUT(rig.infos.contains(QStringLiteral("PIN inserted is not valid, chance left: 1")), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle(), WaitMs);
    for (QByteArray const &line : rig.modem->receivedLines())
        QVERIFY2(!line.startsWith("AT+CPIN="), line.constData());
}

void TestModemManager::applyWritesChangedFilesOnly()
{
    ModemRig rig;
    QVERIFY(rig.ready());
    QVERIFY(plug(quectelFolder, "2c7c", "0125"));
    ModemManager *manager = rig.create(false);
    manager->modemSettings()->setApn(QStringLiteral("web.provider"));
    manager->modemSettings()->setUser(QStringLiteral("user"));
    manager->modemSettings()->setPassword(QStringLiteral("secret"));
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle() && rig.entered.size() == 1, WaitMs);

    QString const chat = rootPath(PppConfigurator::ChatScriptFile);
    QString const options = rootPath(PppConfigurator::PppdConfigFile);
    QVERIFY(QDir().mkpath(QFileInfo(chat).absolutePath()));
    QVERIFY(QDir().mkpath(QFileInfo(options).absolutePath()));
    auto apply = [&] {
        QSignalSpy entered(&manager->stateMachine(), &StateMachine::stateEnter);
        emit manager->modemSettingsChanged();
        // Disabled: the apply ends in the stop.
        QTRY_VERIFY_WITH_TIMEOUT(entered.size() >= 2 && rig.idle(), WaitMs);
        QCOMPARE(manager->stateMachine().state(), int(StateMachine3G::sm3gDisabled));
    };
    apply();
    QCOMPARE(readTextFile(chat),
        PppConfigurator::getChatScript(modem3Gnamespace::QuectelEG25G, QStringLiteral("web.provider")));
    QCOMPARE(readTextFile(options),
        PppConfigurator::getPppdConfig(
            QStringLiteral("/dev/ttyUSB2"), QStringLiteral("user"), QStringLiteral("secret")));
    QCOMPARE(QFileInfo(options).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
        QFileDevice::Permissions());
    ino_t const chatInode = inodeOf(chat);
    ino_t const optionsInode = inodeOf(options);
    QVERIFY(chatInode != 0 && optionsInode != 0);

    // Unchanged: neither file is replaced.
    apply();
    QCOMPARE(inodeOf(chat), chatInode);
    QCOMPARE(inodeOf(options), optionsInode);

    // A new access point: only the chat script changes.
    manager->modemSettings()->setApn(QStringLiteral("other.provider"));
    apply();
    QVERIFY(inodeOf(chat) != chatInode);
    QCOMPARE(inodeOf(options), optionsInode);

    // The modem unplugged: re-detection in the task, the chat script of no modem, no link options.
    QVERIFY(QFile::remove(rootPath(quectelFolder + QStringLiteral("idVendor"))));
    QVERIFY(QFile::remove(options));
    apply();
    QCOMPARE(int(manager->model()), int(modem3Gnamespace::NoModem));
    QCOMPARE(manager->dataPort(), QString());
    QCOMPARE(readTextFile(chat),
        PppConfigurator::getChatScript(modem3Gnamespace::NoModem, QStringLiteral("other.provider")));
    QVERIFY(!QFile::exists(options));
    // "poff" by each apply and each stop.
    QCOMPARE(rig.linkCommands().count(QStringLiteral("poff")), 9);
}

void TestModemManager::applyRefusesBadStoredValues()
{
    ModemRig rig;
    QVERIFY(rig.ready());
    QVERIFY(plug(quectelFolder, "2c7c", "0125"));
    QVERIFY(rig.switchOn());
    ModemManager *manager = rig.create(true);
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle() && rig.entered.size() == 1, WaitMs);
    rig.entered.clear();
    manager->modemSettings()->setApn(QStringLiteral("apn\"\nATD123"));
    emit manager->modemSettingsChanged();
    QTRY_COMPARE_WITH_TIMEOUT(manager->lastInfo(), ModemManager::refusedSettingsText(), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle(), WaitMs);
    QVERIFY(!QFile::exists(rootPath(PppConfigurator::ChatScriptFile)));
    QVERIFY(!QFile::exists(rootPath(PppConfigurator::PppdConfigFile)));
    // Nothing started from them: no SIM check, no link.
    QCOMPARE(rig.entered, QList<int> { StateMachine3G::sm3gApplyingSettings });
    QVERIFY(!rig.linkCommands().contains(QStringLiteral("pon")));
}

void TestModemManager::supervision_data()
{
    QTest::addColumn<bool>("found");
    QTest::addColumn<QStringList>("addresses"); // "4:" or "6:" and the address
    QTest::addColumn<QByteArray>("resolver");
    QTest::addColumn<int>("pingExit");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("info");

    QStringList const v4 { "4:10.0.0.2" };
    QTest::newRow("good") << true << v4 << QByteArray("nameserver 1.1.1.1\n") << 0 << int(ModemManager::csConnOK)
                          << "Internet connection OK\nIP:  10.0.0.2\nDNS: 1.1.1.1";
    QTest::newRow("last usable IPv4 wins")
        << true << QStringList { "4:10.0.0.2", "6:fe80::2", "4:10.0.0.3" } << QByteArray("nameserver 1.1.1.1\n") << 0
        << int(ModemManager::csConnOK) << "Internet connection OK\nIP:  10.0.0.3\nDNS: 1.1.1.1";
    QTest::newRow("no interface") << false << QStringList() << QByteArray("nameserver 1.1.1.1\n") << 0
                                  << int(ModemManager::csIpError) << ipMissing;
    QTest::newRow("IPv6 only") << true << QStringList { "6:2001:db8::5" } << QByteArray("nameserver 1.1.1.1\n") << 0
                               << int(ModemManager::csIpError) << ipMissing;
    QTest::newRow("comment first") << true << v4 << QByteArray("# generated\nnameserver 1.1.1.1\n") << 0
                                   << int(ModemManager::csDNSerror) << dnsMissing;
    QTest::newRow("no resolver file") << true << v4 << QByteArray() << 0 << int(ModemManager::csDNSerror) << dnsMissing;
    QTest::newRow("name server not an address")
        << true << v4 << QByteArray("nameserver provider\n") << 0 << int(ModemManager::csDNSerror) << dnsMissing;
    QTest::newRow("ping fails") << true << v4 << QByteArray("nameserver 1.1.1.1\n") << 1
                                << int(ModemManager::csConnError) << pingFailed;
}

void TestModemManager::supervision()
{
    QFETCH(bool, found);
    QFETCH(QStringList, addresses);
    QFETCH(QByteArray, resolver);
    QFETCH(int, pingExit);
    QFETCH(int, status);
    QFETCH(QString, info);

    ModemRig rig;
    QVERIFY(rig.ready());
    QVERIFY(plugTelit());
    QList<NetworkManager::InterfaceAddress> entries;
    for (QString const &address : addresses)
        entries.append({ address.mid(2), QString(), address.startsWith(QLatin1String("4:")) });
    rig.setInterfaces(entries, found);
    if (!resolver.isEmpty())
        QVERIFY(writeFile(QStringLiteral("/etc/resolv.conf"), resolver));
    rig.system()->setExitCode(pingLine, pingExit);
    ModemManager *manager = rig.create();
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle() && rig.entered.size() == 1, WaitMs);
    rig.system()->clearCalls();
    rig.entered.clear();

    emit manager->checkConnectionRequest();
    QTRY_VERIFY_WITH_TIMEOUT(rig.infos.contains(info), WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(int(manager->connectionStatus()), status, WaitMs);
    bool const good = status == ModemManager::csConnOK;
    if (good) {
        QCOMPARE(manager->failureCount(), 0);
    } else {
        // The normal interval: every failure resets the modem after "poff".
        QTRY_VERIFY_WITH_TIMEOUT(rig.entered.contains(StateMachine3G::sm3gModemIsResetting), WaitMs);
        QVERIFY(rig.linkCommands().contains(QStringLiteral("poff")));
    }
    bool const pinged = rig.linkCommands().contains(pingLine);
    QCOMPARE(pinged, status == ModemManager::csConnOK || status == ModemManager::csConnError);
    // The ping runs as a program with its arguments under the time limit.
    for (WindowsTools::Invocation const &call : rig.system()->calls()) {
        if (call.program == QLatin1String("ping")) {
            QCOMPARE(call.arguments, (QStringList { "-s", "1", "-c", "1", "8.8.8.8" }));
            QCOMPARE(call.timeoutMs, ModemManager::commandTimeLimitMs());
        }
    }
}

void TestModemManager::redialThenReset()
{
    ModemRig rig;
    QVERIFY(rig.ready());
    QVERIFY(plugTelit());
    rig.setInterfaces({}, false);
    ModemManager *manager = rig.create();
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle() && rig.entered.size() == 1, WaitMs);
    int const check = StateMachine3G::sm3gCheckConnection;
    int const start = StateMachine3G::sm3gStartInternetConnection;
    int const reset = StateMachine3G::sm3gModemIsResetting;

    // The page open: the first failure re-dials, the second consecutive one resets, the reset starts a fresh
    // count. The timer drives the checks.
    manager->increase3GCheckFreq();
    QCOMPARE(manager->checkIntervalMs(), ModemManager::FastCheckIntervalMs);
    rig.entered.clear();
    emit manager->checkConnectionRequest();
    QTRY_VERIFY_WITH_TIMEOUT(rig.entered.size() >= 9, WaitMs);
    QCOMPARE(rig.entered.mid(0, 9), (QList<int> { check, start, check, reset, start, check, start, check, reset }));

    // A good check in between starts the count again: the next failure re-dials.
    rig.setInterfaces({ { QStringLiteral("10.1.1.1"), QString(), true } });
    QVERIFY(writeFile(QStringLiteral("/etc/resolv.conf"), "nameserver 1.1.1.1\n"));
    QTRY_VERIFY_WITH_TIMEOUT(manager->connectionStatus() == ModemManager::csConnOK, WaitMs);
    QCOMPARE(manager->failureCount(), 0);
    rig.entered.clear();
    rig.setInterfaces({}, false);
    QTRY_VERIFY_WITH_TIMEOUT(rig.entered.contains(start), WaitMs);
    QVERIFY(!rig.entered.mid(0, rig.entered.indexOf(start)).contains(reset));
    QCOMPARE(rig.entered.at(rig.entered.indexOf(start) - 1), check);

    // The page closed: every failure resets (checks asked for at once, the timer being far).
    manager->decrease3GCheckFreq();
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle() && manager->stateMachine().state() == start, WaitMs);
    for (int round = 0; round < 2; ++round) {
        rig.entered.clear();
        emit manager->checkConnectionRequest();
        QTRY_VERIFY_WITH_TIMEOUT(rig.entered.size() >= 3 && rig.idle(), WaitMs);
        QCOMPARE(rig.entered.mid(0, 3), (QList<int> { check, reset, start }));
    }
    QVERIFY(rig.linkCommands().contains(QStringLiteral("poff")));
}

void TestModemManager::applyStartsFreshCount()
{
    ModemRig rig;
    QVERIFY(rig.ready());
    QVERIFY(plugTelit());
    rig.setInterfaces({}, false);
    ModemManager *manager = rig.create();
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle() && rig.entered.size() == 1, WaitMs);
    int const check = StateMachine3G::sm3gCheckConnection;
    int const start = StateMachine3G::sm3gStartInternetConnection;
    int const reset = StateMachine3G::sm3gModemIsResetting;
    auto settled = [&rig](int state) { return rig.idle() && rig.manager->stateMachine().state() == state; };

    // The page open, its timer armed far away (150 s) while the pauses stay short: the test asks for each check.
    TimerScale::setFactor(10);
    manager->increase3GCheckFreq();
    TimerScale::setFactor(0.1);
    QCOMPARE(manager->checkIntervalMs(), ModemManager::FastCheckIntervalMs);
    QCOMPARE(manager->checkTimerIntervalMs(), 150000);

    // One failure: re-dial.
    rig.entered.clear();
    emit manager->checkConnectionRequest();
    QTRY_VERIFY_WITH_TIMEOUT(settled(start), WaitMs);
    QCOMPARE(rig.entered, (QList<int> { check, start }));
    QCOMPARE(manager->failureCount(), 1);

    // Applied settings (the switch off: the link stops) start the count again.
    rig.entered.clear();
    emit manager->modemSettingsChanged();
    QTRY_VERIFY_WITH_TIMEOUT(settled(StateMachine3G::sm3gDisabled), WaitMs);
    QCOMPARE(rig.entered, (QList<int> { StateMachine3G::sm3gApplyingSettings, StateMachine3G::sm3gDisabled }));
    QCOMPARE(manager->failureCount(), 0);

    // So the next failure is a first one again: re-dial, not reset; the one after it resets.
    rig.entered.clear();
    emit manager->checkConnectionRequest();
    QTRY_VERIFY_WITH_TIMEOUT(settled(start), WaitMs);
    QCOMPARE(rig.entered, (QList<int> { check, start }));
    QCOMPARE(manager->failureCount(), 1);
    rig.entered.clear();
    emit manager->checkConnectionRequest();
    QTRY_VERIFY_WITH_TIMEOUT(settled(start) && rig.entered.size() == 3, WaitMs);
    QCOMPARE(rig.entered, (QList<int> { check, reset, start }));
    QCOMPARE(manager->failureCount(), 0);
}

void TestModemManager::intervalSwitchWhileWaiting()
{
    ModemRig rig;
    QVERIFY(rig.ready());
    // Real intervals: the wait must outlast the test's steps.
    TimerScale::setFactor(1);
    ModemManager *manager = rig.create();
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle() && rig.entered.size() == 1, WaitMs);
    emit manager->startInternetConnectionRequest();
    QTRY_COMPARE_WITH_TIMEOUT(manager->lastInfo(), waitText(120), WaitMs);
    QVERIFY(manager->isCheckTimerActive());
    QCOMPARE(manager->checkTimerIntervalMs(), 120000);
    manager->increase3GCheckFreq();
    QCOMPARE(manager->lastInfo(), waitText(15));
    QVERIFY(manager->isCheckTimerActive());
    QCOMPARE(manager->checkTimerIntervalMs(), 15000);
    manager->decrease3GCheckFreq();
    QCOMPARE(manager->lastInfo(), waitText(120));
    QCOMPARE(manager->checkTimerIntervalMs(), 120000);
    // Outside the wait the text stays.
    emit manager->stopInternetConnectionRequest();
    QTRY_COMPARE_WITH_TIMEOUT(manager->stateMachine().state(), int(StateMachine3G::sm3gDisabled), WaitMs);
    QVERIFY(!manager->isCheckTimerActive());
    manager->increase3GCheckFreq();
    QCOMPARE(manager->lastInfo(), waitText(120));
}

void TestModemManager::cellDataAndDescription()
{
    ModemRig rig;
    QVERIFY(rig.ready());
    QVERIFY(plug(quectelFolder, "2c7c", "0125"));
    QVERIFY(rig.linkModem(QStringLiteral("/dev/ttyUSB3")));
    rig.setInterfaces({ { QStringLiteral("10.1.1.1"), QString(), true } });
    QVERIFY(writeFile(QStringLiteral("/etc/resolv.conf"), "nameserver 1.1.1.1\n"));
    rig.modem->setReply("AT+CPIN?", FakeModem::answer("+CPIN: READY"));
    rig.modem->setReply("AT+CSQ", FakeModem::answer("+CSQ: 21,99"));
    rig.modem->setReply("AT+COPS?", FakeModem::answer("+COPS: 0,2,\"22210\",7"));
    rig.modem->setReply("AT+CIMI?", FakeModem::answer("+CIMI: 222100123456789"));
    rig.modem->setReply("AT+CGSN?", FakeModem::answer("+CGSN: \"356938035643809\""));
    rig.modem->setReply("AT+CREG?", FakeModem::answer("+CREG: 2,5,\"1A2B\",\"00C0FFEE\",7"));
    // Quectel modems echo the command; the executor keeps each line's carriage return.
    rig.modem->setReply("AT+CGMI", "AT+CGMI\r\r\nQuectel\r\n\r\nOK\r\n");
    rig.modem->setReply("AT+CGMM", "AT+CGMM\r\r\nEG25\r\n\r\nOK\r\n");
    rig.modem->setReply("AT+CGMR", "AT+CGMR\r\r\nEG25GGBR07A08M2G\r\n\r\nOK\r\n");

    ModemManager *manager = rig.create();
    ThreadWitness witness;
    for (char const *signal :
        { SIGNAL(lastInfoChanged()), SIGNAL(plmnChanged()), SIGNAL(imsiChanged()), SIGNAL(imeiChanged()),
            SIGNAL(rssiChanged()), SIGNAL(isRoamingChanged()), SIGNAL(mobileCountryCodeChanged()),
            SIGNAL(mobileNetworkCodeChanged()), SIGNAL(locationAreaCodeChanged()), SIGNAL(cellIdChanged()),
            SIGNAL(checkSimRequest()), SIGNAL(startInternetConnectionRequest()), SIGNAL(resetModemRequest()) })
        QVERIFY(QObject::connect(manager, signal, &witness, SLOT(emitted()), Qt::DirectConnection));
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle() && rig.entered.size() == 1, WaitMs);
    QCOMPARE(manager->getModemDescription(), QStringLiteral("Quectel\r , EG25\r , EG25GGBR07A08M2G\r"));

    emit manager->checkSimRequest();
    QTRY_VERIFY_WITH_TIMEOUT(rig.infos.contains(QStringLiteral("SIM is ready")), WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(manager->cellId(), QStringLiteral("00C0FFEE"), WaitMs);
    QCOMPARE(manager->rssi(), 21);
    QCOMPARE(manager->plmn(), QStringLiteral("\"22210\""));
    QCOMPARE(manager->mobileCountryCode(), QStringLiteral("222"));
    QCOMPARE(manager->mobileNetworkCode(), QStringLiteral("10"));
    QCOMPARE(manager->imsi(), QStringLiteral("222100123456789"));
    QCOMPARE(manager->imei(), QStringLiteral("356938035643809"));
    QVERIFY(manager->isRoaming());
    QCOMPARE(manager->locationAreaCode(), QStringLiteral("1A2B"));
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle(), WaitMs);

    // Failed queries pass their empty values on; without a signal value roaming is off.
    rig.modem->setReply("AT+CSQ", FakeModem::answer("", "ERROR"));
    rig.modem->setReply("AT+CIMI?", FakeModem::answer("", "ERROR"));
    rig.modem->setReply("AT+CGMM", QByteArray(), FakeModem::Silent);
    emit manager->checkSimRequest();
    QTRY_COMPARE_WITH_TIMEOUT(manager->rssi(), 99, WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(manager->imsi(), QString(), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!manager->isRoaming(), WaitMs);
    QCOMPARE(manager->cellId(), QStringLiteral("00C0FFEE"));
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle(), WaitMs);
    QCOMPARE(manager->getModemDescription(), QStringLiteral("Quectel\r , EG25GGBR07A08M2G\r"));

    // A reset cleans operator, signal and roaming; the rest stays.
    rig.modem->setReply("AT+CSQ", FakeModem::answer("+CSQ: 21,99"));
    emit manager->checkSimRequest();
    QTRY_COMPARE_WITH_TIMEOUT(manager->rssi(), 21, WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle(), WaitMs);
    manager->modemSettings()->setIsEnabled(false);
    emit manager->resetModemRequest();
    QTRY_COMPARE_WITH_TIMEOUT(manager->rssi(), 99, WaitMs);
    QCOMPARE(manager->plmn(), QString());
    QVERIFY(!manager->isRoaming());
    QCOMPARE(manager->mobileCountryCode(), QStringLiteral("222"));
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle() && manager->stateMachine().state() == StateMachine3G::sm3gDisabled, WaitMs);
    QVERIFY(witness.count() > 0);
    QCOMPARE(witness.offMainThread(), 0);

    // Every query failing: not available.
    rig.modem->setReply("AT+CGMI", QByteArray(), FakeModem::Silent);
    rig.modem->setReply("AT+CGMR", QByteArray(), FakeModem::Silent);
    QCOMPARE(manager->getModemDescription(), QStringLiteral("Not available"));
}

void TestModemManager::descriptionBusyAndDesktop()
{
    {
        ModemRig rig(HardwareEnvironment::PlatformDesktop);
        QVERIFY(rig.ready());
        QVERIFY(plug(quectelFolder, "2c7c", "0125"));
        ModemManager *manager = rig.create();
        QTRY_VERIFY_WITH_TIMEOUT(rig.idle() && rig.entered.size() == 1, WaitMs);
        QCOMPARE(manager->getModemDescription(), QStringLiteral("Not available"));
        // The desktop writes no link file and runs nothing.
        emit manager->modemSettingsChanged();
        QTRY_VERIFY_WITH_TIMEOUT(rig.entered.size() >= 2 && rig.idle(), WaitMs);
        QVERIFY(!QFile::exists(rootPath(PppConfigurator::ChatScriptFile)));
        QCOMPARE(rig.linkCommands(), QStringList());
    }
    // Busy while a task runs; the manager goes while it still waits for the modem's restart (28 s).
    ModemRig rig;
    QVERIFY(rig.ready());
    QVERIFY(plug(quectelFolder, "2c7c", "0125"));
    ModemManager *manager = rig.create();
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle() && rig.entered.size() == 1, WaitMs);
    TimerScale::setFactor(1);
    emit manager->resetModemRequest();
    QTRY_VERIFY_WITH_TIMEOUT(rig.entered.size() == 2, WaitMs);
    QVERIFY(manager->isModemBusy());
    QCOMPARE(manager->getModemDescription(), QStringLiteral("Modem busy, reload this page later"));
    LogCatcher log;
    rig.manager.reset();
    QVERIFY(log.contains(QStringLiteral("Waiting for modem manager thread"), LogLevel::Info));
}

void TestModemManager::resetWithoutModem()
{
    ModemRig rig;
    QVERIFY(rig.ready());
    ModemManager *manager = rig.create(false);
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle() && rig.entered.size() == 1, WaitMs);
    LogCatcher log;
    emit manager->resetModemRequest();
    // No model: the assertion, the longest wait, then the stop (disabled).
    QTRY_VERIFY_WITH_TIMEOUT(rig.entered.size() == 3 && rig.idle(), WaitMs);
    QCOMPARE(rig.entered.last(), int(StateMachine3G::sm3gDisabled));
    QVERIFY(anyContains(log.messages(), QStringLiteral("case not handled")));
}

void TestModemManager::saveRefusesBadValues()
{
    ModemRig rig;
    QVERIFY(rig.ready());
    ModemManager *manager = rig.create(false);
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle() && rig.entered.size() == 1, WaitMs);
    QSignalSpy changed(manager, &AbstractModemManager::modemSettingsChanged);
    QString const stored = rig.configuration().storedModule(QStringLiteral("ModemSettings"));
    manager->modemSettings()->setPin(QStringLiteral("12ab"));
    QVERIFY(!manager->save());
    QCOMPARE(manager->lastInfo(), ModemManager::refusedSettingsText());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(rig.configuration().storedModule(QStringLiteral("ModemSettings")), stored);
}

void TestModemManager::save_data()
{
    QTest::addColumn<bool>("machineStoreWorks");
    QTest::addColumn<bool>("configurationStoreWorks");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("apnAfter");
    QTest::addColumn<QString>("storedApn");
    QTest::addColumn<QString>("pinAfter");

    QTest::newRow("both stores") << true << true << true << "new.apn"
                                 << "new.apn"
                                 << "2580";
    QTest::newRow("configuration fails") << true << false << false << "stored.apn"
                                         << "stored.apn"
                                         << "2580";
    QTest::newRow("machine database fails") << false << true << false << "new.apn"
                                            << "new.apn"
                                            << "4719";
    QTest::newRow("both fail") << false << false << false << "stored.apn"
                               << "stored.apn"
                               << "4719";
}

void TestModemManager::save()
{
    QFETCH(bool, machineStoreWorks);
    QFETCH(bool, configurationStoreWorks);
    QFETCH(bool, result);
    QFETCH(QString, apnAfter);
    QFETCH(QString, storedApn);
    QFETCH(QString, pinAfter);

    ModemRig rig(HardwareEnvironment::PlatformBoard, HardwareEnvironment::Linux, true);
    QVERIFY(rig.ready());
    Machine *machine = rig.configuration().environment()->machine();
    QVERIFY(machine);
    ModemManager *manager = machine->modemManager();
    QTemporaryDir folder;
    if (machineStoreWorks)
        QVERIFY(machine->machineDatabase()->open(
            folder.path() + QStringLiteral("/machine"), AbstractDatabase::CreateIfMissing));
    QVERIFY(rig.configuration().writeModule(
        QStringLiteral("ModemSettings"), QStringLiteral(R"({"Enabled":false,"APN":"stored.apn","Roaming":false})")));
    if (!configurationStoreWorks)
        QVERIFY(rig.configuration().refuseWrites(QStringLiteral("Json_Persistent_Settings")));
    ModemParameters *settings = manager->modemSettings();
    settings->setApn(QStringLiteral("new.apn"));
    settings->setPin(QStringLiteral("2580"));
    QSignalSpy changed(manager, &AbstractModemManager::modemSettingsChanged);
    LogCatcher log;

    QCOMPARE(manager->save(), result);
    QCOMPARE(settings->apn(), apnAfter);
    QCOMPARE(settings->pin(), pinAfter);
    QVERIFY(rig.configuration().storedModule(QStringLiteral("ModemSettings")).contains(storedApn));
    // Applied at once on success; a reload from the configuration applies what it read.
    QCOMPARE(changed.count(), result || !configurationStoreWorks ? 1 : 0);
    QCOMPARE(
        log.contains(QStringLiteral("Error on saving data into confGroup DB"), LogLevel::Error), !machineStoreWorks);
    if (machineStoreWorks) {
        ModemParameters stored;
        QVERIFY(machine->loadModemSettings(&stored));
        QCOMPARE(stored.pin(), QStringLiteral("2580"));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!manager->isModemBusy(), WaitMs);
}

void TestModemManager::machinePublishesManager()
{
    ModemRig rig(HardwareEnvironment::PlatformBoard, HardwareEnvironment::Linux, true);
    QVERIFY(rig.ready());
    Machine *machine = rig.configuration().environment()->machine();
    ModemManager *manager = machine->modemManager();
    QCOMPARE(machine->property("modemManager").value<ModemManager *>(), manager);
    QTRY_VERIFY_WITH_TIMEOUT(!manager->isModemBusy(), WaitMs);

    QmlWarningCollector warnings;
    {
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("machine"), machine);
        QQmlComponent component(&engine);
        component.setData(R"(
import QtQml 2.15
QtObject {
    property var modem: machine.modemManager
    property string info: modem.lastInfo
    property string apn: modem.modemSettings.apn
    property string plmn: modem.plmn
    property int rssi: modem.rssi
    property bool roaming: modem.isRoaming
}
)",
            QUrl());
        std::unique_ptr<QObject> page(component.create());
        QVERIFY2(page, qPrintable(component.errorString()));
        QCOMPARE(page->property("rssi").toInt(), 99);
        QCOMPARE(page->property("roaming").toBool(), false);
        QCOMPARE(page->property("plmn").toString(), QString());
        QCOMPARE(page->property("apn").toString(), manager->modemSettings()->apn());
        manager->modemSettings()->setApn(QStringLiteral("page.apn"));
        QCOMPARE(page->property("apn").toString(), QStringLiteral("page.apn"));
        // No modem on this board: the SIM check says so.
        manager->modemSettings()->setIsEnabled(true);
        emit manager->checkSimRequest();
        QTRY_COMPARE_WITH_TIMEOUT(
            page->property("info").toString(), QStringLiteral("3G modem not found or model not supported"), WaitMs);
    }
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    QTRY_VERIFY_WITH_TIMEOUT(!manager->isModemBusy(), WaitMs);
}

QTEST_GUILESS_MAIN(TestModemManager)
#include "tst_modemmanager.moc"
