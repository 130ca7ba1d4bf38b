/*
 * Runs the network manager against a pretend board: its tools go to a recording runner and its
 * absolute file names land under a private system root, so no command or file of the host is meant
 * to be touched. A test builds the board with makeBoard(), prepares files, outputs and exit codes,
 * calls the manager and then compares the recorded command lines, the written files, lastError and
 * the change signals. Much of the manager's work ends on pool threads, so results are awaited with
 * the QTRY macros before the exact comparisons. Carrier wait, command limit, timer scale and tool
 * runner are shared by the whole process; cleanup() or the test itself puts them back.
 */
#include "LogCatcher.h"
#include "RawFile.h"
#include "TestCoreEnvironment.h"
#include "TestDatabase.h"

#include "coreenvironment/CoreEnvironment.h"
#include "database/MachineDatabase.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"
#include "machine/NetworkManager.h"
#include "machine/NetworkSettingsCheck.h"

#include "HardwareEnvironment.h"
#include "System.h"
#include "TimerScale.h"
#include "system/SystemRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtConcurrent>

#include <atomic>
#include <memory>

namespace {

using zttools::envvar::EnvVars::EncryptedMachine;
using zttools::system::SystemRoot;

// Names as the board knows them. They are to be opened through file(), writeFile() or readFile(),
// which move them below the system root; used directly they would mean the host's own files.
QString const Interfaces = QStringLiteral("/etc/network/interfaces");
QString const Resolver = QStringLiteral("/etc/resolv.conf");
QString const Supplicant = QStringLiteral("/etc/wpa_supplicant.conf");
QString const Carrier = QStringLiteral("/sys/class/net/eth0/carrier");
QString const Firewall = QStringLiteral("/etc/init.d/iptables");

// "route -n" as the board prints it, with runs of blanks between the columns.
QByteArray const RouteTable = "Kernel IP routing table\n"
                              "Destination     Gateway         Genmask         Flags Metric Ref    Use Iface\n"
                              "0.0.0.0         192.168.1.1     0.0.0.0         UG    0      0        0 eth0\n"
                              "192.168.1.0     0.0.0.0         255.255.255.0   U     0      0        0 eth0\n";

// The three link states differ in the flags between the angle brackets: this one has LOWER_UP, the
// second has UP together with NO-CARRIER, the third has neither UP nor LOWER_UP. The word UP alone
// therefore does not tell a working link from one without a carrier.
QByteArray const LinkUp = "3: wlan0: <BROADCAST,MULTICAST,UP,LOWER_UP> mtu 1500 qdisc mq state UP mode DORMANT "
                          "group default qlen 1000\n    link/ether 00:0f:13:38:1a:2b brd ff:ff:ff:ff:ff:ff\n";
QByteArray const LinkNoCarrier = "3: wlan0: <NO-CARRIER,BROADCAST,MULTICAST,UP> mtu 1500 qdisc mq state DOWN mode "
                                 "DORMANT group default qlen 1000\n    link/ether 00:0f:13:38:1a:2b brd "
                                 "ff:ff:ff:ff:ff:ff\n";
QByteArray const LinkDown = "3: wlan0: <BROADCAST,MULTICAST> mtu 1500 qdisc mq state DOWN mode DEFAULT group "
                            "default qlen 1000\n    link/ether 00:0f:13:38:1a:2b brd ff:ff:ff:ff:ff:ff\n";

// The system root is asked at each call, so the answer belongs to the board that is set up at that
// moment and should not be kept across tests.
QString file(QString const &absoluteName) { return SystemRoot::path(absoluteName); }

// Command lines on one line, so that a failed comparison shows them.
QString shown(QStringList const &lines) { return lines.join(QLatin1String(", ")); }

// Creates the missing folders and replaces the whole content. A failed check in here marks the
// test as failed but returns from this helper only; the calling test goes on to its next
// statement.
void writeFile(QString const &absoluteName, QByteArray const &bytes)
{
    QString const name = file(absoluteName);
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile out(name);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(out.write(bytes), bytes.size());
}

// A file that is missing and a file that is empty both give an empty array, so a test that has to
// tell them apart asks QFileInfo::exists().
QByteArray readFile(QString const &absoluteName)
{
    QFile in(file(absoluteName));
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// Builds what the manager would otherwise learn from the operating system about one interface,
// with found set and a single address entry.
NetworkManager::InterfaceInfo interface(QString const &ip, QString const &mask, QString const &mac)
{
    NetworkManager::InterfaceInfo info;
    info.found = true;
    info.hardwareAddress = mac;
    info.addresses.append({ ip, mask, true });
    return info;
}

// The board's interfaces: eth0 and wlan0, each with one IPv4 entry.
NetworkManager::InterfaceInfo boardInterface(QString const &name)
{
    // The addresses and hardware addresses differ between the two interfaces, so a readback that
    // mixed them up would fail the comparisons. Any other name gets a default-built answer without
    // an address entry of ours.
    if (name == QLatin1String("eth0"))
        return interface(
            QStringLiteral("192.168.1.20"), QStringLiteral("255.255.255.0"), QStringLiteral("00:11:22:33:44:55"));
    if (name == QLatin1String("wlan0"))
        return interface(
            QStringLiteral("10.0.0.7"), QStringLiteral("255.255.0.0"), QStringLiteral("00:0f:13:38:1a:2b"));
    return NetworkManager::InterfaceInfo();
}

// A complete set of valid values, from which a test changes the one it is about. The gateway is
// the one in RouteTable, so reading the routes back leaves it as it was, and the name server
// differs from the gateway so that the two cannot be confused. It also fills the part of a
// WifiParameters that it shares with NetworkParameters.
void staticEthernet(NetworkParameters &p)
{
    p.setIsActive(true);
    p.setIsDHCP(false);
    p.setIpAddress(QStringLiteral("192.168.1.20"));
    p.setMaskIpAddress(QStringLiteral("255.255.255.0"));
    p.setGatewayIpAddress(QStringLiteral("192.168.1.1"));
    p.setDNSIpAddress(QStringLiteral("192.168.1.2"));
}

// The interfaces file the manager writes for these parameters.
QByteArray interfacesText(NetworkParameters *ethernet, WifiParameters *wifi = nullptr)
{
    // A throwaway manager produces the text, so the expected file follows the manager's own format
    // and the tests don't repeat it. The order loopback, eth0, wlan0 has to match the written
    // file, as the result is compared byte for byte. Without a wifi argument the wlan0 part comes
    // from default parameters, like those of a freshly built manager.
    NetworkManager preview;
    preview.ethernetParameters()->copy(ethernet);
    if (wifi)
        preview.wifiParameters()->copy(wifi);
    return (preview.getLocalhostConfig() + preview.getEth0Config() + preview.getWlan0Config()).toUtf8();
}

} // namespace

// Counts the change signals of the manager and its parameter objects emitted off the main thread.
class ThreadWatch : public QObject
{
    Q_OBJECT

public:
    explicit ThreadWatch(NetworkManager *manager)
        : m_main(QThread::currentThread())
    {
        // Connecting signals found at run time needs the slot as a QMetaMethod too. The lookup
        // takes the normalized signature, so renaming hit() or giving it a parameter means
        // changing this string as well.
        QMetaMethod const hit = metaObject()->method(metaObject()->indexOfSlot("hit()"));
        // The parameter objects emit their own change signals, apart from the manager's, so all
        // three objects are connected.
        for (QObject *object : { static_cast<QObject *>(manager), static_cast<QObject *>(manager->ethernetParameters()),
                 static_cast<QObject *>(manager->wifiParameters()) }) {
            // The dynamic meta-object is used, so for the Wi-Fi parameters the inherited signals
            // are walked as well as their own.
            QMetaObject const *meta = object->metaObject();
            for (int index = 0; index < meta->methodCount(); ++index) {
                QMetaMethod const signal = meta->method(index);
                // Signals declared by QObject itself, such as destroyed, are left out, as they say
                // nothing about the values. The direct connection is essential: it runs hit() in
                // the emitting thread, while a queued delivery would run it in this object's
                // thread and hide the wrong one.
                if (signal.methodType() == QMetaMethod::Signal
                    && signal.enclosingMetaObject() != &QObject::staticMetaObject)
                    connect(object, signal, this, hit, Qt::DirectConnection);
            }
        }
    }
    // Zero means that every watched signal so far came from the thread that built the watch. Read
    // it after the awaited work has ended, or a late emission is missed.
    int offThread() const { return m_offThread; }

public slots:
    // Runs in whichever thread emitted the signal, possibly in several at once, so it touches
    // nothing but the constant pointer and the atomic counter.
    void hit()
    {
        if (QThread::currentThread() != m_main)
            ++m_offThread;
    }

private:
    // The thread that constructed the watch, so the watch has to be built on the test's main
    // thread.
    QThread *m_main;
    // Atomic because pool threads may raise it while the main thread reads it.
    std::atomic<int> m_offThread { 0 };
};

// A machine database file of its own folder, plain for the outside judge; the enciphering setting comes back
// with it.
struct PlainStore
{
    // Members are initialized in the order of their declaration: the folder has to exist before
    // path is derived from it, and enciphered has to read the setting before the constructor body
    // switches it off. On the way out the setting comes back first, then the folder is removed
    // with the database in it.
    QTemporaryDir folder;
    QString const path = folder.filePath(QStringLiteral("machine.sqlite"));
    bool const enciphered = EncryptedMachine();
    // Build the store before opening the database at its path: the setting has to be off by the
    // time the file is created, or sqliteCli() could not read it.
    PlainStore() { EncryptedMachine.set(false); }
    ~PlainStore() { EncryptedMachine.set(enciphered); }
    Q_DISABLE_COPY(PlainStore)
};

// Qt Test runs each private slot as a test, once per row of the slot with the same name and the
// ending _data, with init() and cleanup() around every row. No state is carried from row to row in
// the members, since cleanup() drops the board and makeBoard() builds a new one.
class TestNetworkManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void desktopRunsNothing();
    void refusedValues_data();
    void refusedValues();
    void ethernetUpdate_data();
    void ethernetUpdate();
    void cableLater();
    void busyRule();
    void wifiApply_data();
    void wifiApply();
    void wifiRefusedSync_data();
    void wifiRefusedSync();
    void linkCheck_data();
    void linkCheck();
    void signalStrength_data();
    void signalStrength();
    void firewall_data();
    void firewall();
    void applyStoresItsSide();
    void refusedStoreAnswered_data();
    void refusedStoreAnswered();
    void switchReaction_data();
    void switchReaction();
    void tamberUpdate();
    void commandTimeLimit();
    void timeSettings_data();
    void timeSettings();
    void scanCells_data();
    void scanCells();
    void scan_data();
    void scan();

private:
    // The board with its recording runner and system root; with a machine when asked.
    void makeBoard(bool withMachine = false, HardwareEnvironment::MachineModel model = HardwareEnvironment::NewFenzo,
        int platform = HardwareEnvironment::PlatformBoard);
    // Valid between makeBoard() and cleanup(); before that m_core is null.
    SystemRootFixture *system() const { return m_core->system(); }
    // The recorded command lines but the environment's own kernel-log readings, which run beside.
    QStringList networkRuns() const
    {
        // Works on a copy, so the recording itself keeps the removed lines. Just lines equal to
        // the bare tool name are taken out; the same tool with arguments would stay and show up in
        // a comparison.
        QStringList lines = system()->commandLines();
        lines.removeAll(QStringLiteral("dmesg"));
        // The machine's modem manager stops the mobile link at start.
        lines.removeAll(QStringLiteral("poff"));
        return lines;
    }
    // Meant for boards made with a machine; a board without it has its manager in m_own instead.
    Machine *machine() const { return m_core->environment()->machine(); }
    // The manager under test: the machine's, or one of its own.
    NetworkManager *manager() const { return m_own ? m_own.get() : machine()->networkManager(); }
    void switchOn(bool on);

    // Declared before m_own, so that it is destroyed after it: the manager goes while the
    // environment it works in still exists.
    std::unique_ptr<CoreEnvironmentFixture> m_core;
    // Empty when the machine supplies the manager. manager() chooses by this pointer, so it must
    // stay null on boards with a machine.
    std::unique_ptr<NetworkManager> m_own;
};

// Full-length timers are the starting point of each row. Tests that shorten them set their own
// factor before makeBoard(), so that timers started during the setup are scaled too.
void TestNetworkManager::init() { TimerScale::setFactor(1); }

void TestNetworkManager::cleanup()
{
    // The stand-alone manager is deleted before the environment, the reverse of the order in which
    // makeBoard() created them.
    m_own.reset();
    m_core.reset();
    // These settings are static and outlive the manager, so a value set by one test would reach
    // the next. The limit of -1 takes the override away again: timeSettings(), which runs after
    // commandTimeLimit(), expects the limits that come from the settings.
    NetworkManager::setDefaultCarrierWaitMs(5000);
    NetworkManager::setCommandTimeLimitMs(-1);
    TimerScale::setFactor(1);
}

// Prepares the pretend board that the other helpers rely on. With a machine, the manager under
// test is the machine's own, with the connectivity switch and the database behind it; without one,
// a separate manager is created and none of those can be used. The checks in here return from this
// helper only, not from the test.
void TestNetworkManager::makeBoard(bool withMachine, HardwareEnvironment::MachineModel model, int platform)
{
    CoreEnvironmentOptions options;
    options.platform = platform;
    options.model = model;
    if (withMachine)
        options.coreModules = CoreEnvironment::MachineModule;
    // The fixture comes first in either case, because system(), machine() and the redirected file
    // names depend on it.
    m_core = std::make_unique<CoreEnvironmentFixture>(options);
    QVERIFY(system());
    if (withMachine) {
        // The machine's manager may still be busy with its own start. Waiting for it and then
        // delivering the queued events keeps late results of the start out of the test.
        QTRY_VERIFY(!manager()->isWorking());
        QCoreApplication::processEvents();
    } else {
        m_own = std::make_unique<NetworkManager>();
    }
    // Replaces the query of the real interfaces, so the addresses read back are the same on
    // whichever host the tests run.
    manager()->setInterfaceLookup(&boardInterface);
    // The board's own folder of the network files.
    QVERIFY(QDir().mkpath(file(QStringLiteral("/etc/network"))));
    // Without this output the readback would find no gateway. The key is the whole command line,
    // not just the name of the tool.
    system()->setOutput(QStringLiteral("route -n"), RouteTable);
    // Done last, so the recording starts empty and the tests can compare complete lists of
    // commands.
    system()->clearCalls();
}

// Returns once the switch driver has reached the wanted state. The manager's reaction may still be
// running then, so a test that looks at its commands has to wait for them on its own.
void TestNetworkManager::switchOn(bool on)
{
    machine()->emulateSafetySwitch(on);
    DriverScript::State const wanted = on ? DriverScript::StateOn : DriverScript::StateOff;
    QTRY_COMPARE(machine()->connectivitySwitch()->driverState(), wanted);
}

// The desktop platform refuses every operation that changes the system with the board-only text, and runs,
// writes and copies nothing.
void TestNetworkManager::desktopRunsNothing()
{
    // A machine is included so that the reaction to the connectivity switch is covered along with
    // the direct calls.
    makeBoard(true, HardwareEnvironment::NewFenzo, HardwareEnvironment::PlatformDesktop);
    NetworkManager *network = manager();
    QString const boardOnly = QStringLiteral("This feature works only on platform board");
    NetworkParameters ethernet;
    // The values are valid on purpose: the refusal has to come from the platform and not from the
    // check of the values.
    staticEthernet(ethernet);
    WifiParameters wifi;
    wifi.setIsActive(true);
    wifi.setSSID(QStringLiteral("Shop"));
    // With the script in place, the answer for a missing firewall cannot be mistaken for the
    // refusal by platform.
    writeFile(Firewall, "#!/bin/sh\n");

    QVERIFY(!network->setEthernetParameters(&ethernet, false));
    QCOMPARE(network->lastError(), boardOnly);
    QVERIFY(!network->setWifiParameters(&wifi, false));
    QCOMPARE(network->lastError(), boardOnly);
    QVERIFY(!network->scanWifiNetworks());
    QVERIFY(!network->enableFirewall(true));
    QCOMPARE(network->lastError(), boardOnly);
    // The switch is turned on with the platform still a desktop; the empty command list further
    // down shows that no interface was brought up for it.
    machine()->emulateSafetySwitch(true);
    QTRY_COMPARE(machine()->connectivitySwitch()->driverState(), DriverScript::StateOn);
    network->startChecking();
    QVERIFY(!network->isWorking());
    QVERIFY(!network->isEthernetActive());
    QVERIFY(!network->isWiFiActive());
    QVERIFY(!network->firewallIsActive());
    // Comes after all the calls, so one comparison covers the applies, the scan, the firewall, the
    // switch and the link watch.
    QCOMPARE(shown(networkRuns()), shown(QStringList()));
    QVERIFY(!QFileInfo::exists(file(Interfaces)));
    QVERIFY(!QFileInfo::exists(file(Supplicant)));
}

void TestNetworkManager::refusedValues_data()
{
    // The first column chooses which of the two applies is called, the second the one field that
    // is spoiled, the third the value put there.
    QTest::addColumn<bool>("wifiApply");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");

    // Values that would add lines to the interfaces file or break the supplicant's quoting, and values outside
    // their form or range.
    QTest::newRow("address with a line break") << false << "ip"
                                               << "192.168.1.20\nup reboot";
    QTest::newRow("three-part address") << false << "ip"
                                        << "192.168.1";
    // The highest value of an address part is 255, so this is the first one beyond the range.
    QTest::newRow("address part 256") << false << "ip"
                                      << "192.168.1.256";
    QTest::newRow("empty address") << false << "ip"
                                   << "";
    QTest::newRow("netmask not dotted") << false << "mask"
                                        << "24";
    QTest::newRow("gateway with a line break") << false << "gateway"
                                               << "192.168.1.1\npre-up rm -rf /";
    QTest::newRow("name server with letters") << false << "dns"
                                              << "dns.example.com";
    QTest::newRow("Wi-Fi address") << true << "ip"
                                   << "10.0.0.300";
    QTest::newRow("SSID with a quote") << true << "ssid"
                                       << "Shop\"\nnetwork={";
    // An SSID holds at most 32 bytes, so 33 letters are one too many.
    QTest::newRow("SSID too long") << true << "ssid" << QString(33, QLatin1Char('s'));
    QTest::newRow("key with a backslash") << true << "pass"
                                          << "secret\\key";
    // A WPA passphrase has at least 8 characters; this one has 5. The row depends on the test
    // choosing WPApersonal before it sets the key.
    QTest::newRow("WPA key too short") << true << "pass"
                                       << "short";
    QTest::newRow("identity with a line break") << true << "username"
                                                << "me\nkey_mgmt=NONE";
    // Carried as text like the other values; the test turns it into a number and casts it to the
    // enumeration.
    QTest::newRow("encryption out of range") << true << "encryption"
                                             << "7";
}

// Both applies check every value before anything is copied, run or written, and answer false with the refusal
// text naming the field.
void TestNetworkManager::refusedValues()
{
    QFETCH(bool, wifiApply);
    QFETCH(QString, field);
    QFETCH(QString, value);

    makeBoard();
    NetworkManager *network = manager();
    // One object serves both applies, as the Wi-Fi parameters can be passed where Ethernet
    // parameters are expected. Everything is valid at first, so the refusal can come from nothing
    // but the field changed below.
    WifiParameters p;
    staticEthernet(p);
    p.setSSID(QStringLiteral("Shop"));
    p.setEncryptionMethod(AccessPoint::WPApersonal);
    p.setPass(QStringLiteral("long enough key"));
    // The names are those of the data table. The last branch takes whatever is left, which is the
    // encryption; a new field name therefore needs its own branch or it would be read as a number.
    if (field == QLatin1String("ip"))
        p.setIpAddress(value);
    else if (field == QLatin1String("mask"))
        p.setMaskIpAddress(value);
    else if (field == QLatin1String("gateway"))
        p.setGatewayIpAddress(value);
    else if (field == QLatin1String("dns"))
        p.setDNSIpAddress(value);
    else if (field == QLatin1String("ssid"))
        p.setSSID(value);
    else if (field == QLatin1String("pass"))
        p.setPass(value);
    else if (field == QLatin1String("username"))
        p.setUsername(value);
    else
        p.setEncryptionMethod(static_cast<AccessPoint::EncryptionMethod>(value.toInt()));
    // The expected text is taken from the same check the manager uses, so the test does not fix
    // the wording. It proves that the value is refused and that the manager hands on exactly that
    // reason.
    QString const refusal = wifiApply ? networkcheck::wifiRefusal(p) : networkcheck::ethernetRefusal(p);
    QVERIFY(!refusal.isEmpty());
    QSignalSpy error(network, &NetworkManager::lastErrorChanged);

    bool const applied = wifiApply ? network->setWifiParameters(&p, false) : network->setEthernetParameters(&p, false);
    QVERIFY(!applied);
    QCOMPARE(network->lastError(), refusal);
    // One refusal gives one signal, with no emptying of the old text announced in between.
    QCOMPARE(error.count(), 1);
    QVERIFY(!network->isWorking());
    // The refused parameters have the active flag set, so a flag still false in the manager shows
    // that they were not copied, and the empty SSID below shows the same for the Wi-Fi values.
    QVERIFY(!network->isEthernetActive());
    QVERIFY(!network->isWiFiActive());
    QCOMPARE(network->wifiParameters()->SSID(), QString());
    QCOMPARE(shown(networkRuns()), shown(QStringList()));
    QVERIFY(!QFileInfo::exists(file(Interfaces)));
    QVERIFY(!QFileInfo::exists(file(Supplicant)));
    QVERIFY(!QFileInfo::exists(file(Resolver)));
}

void TestNetworkManager::ethernetUpdate_data()
{
    QTest::addColumn<bool>("isStatic");
    QTest::addColumn<QString>("interfaces"); // "current", "old" or "folder" (a folder in the file's place)
    // Whether the resolver file already names the server of the parameters; otherwise it names
    // another one.
    QTest::addColumn<bool>("nameServerThere");
    QTest::addColumn<int>("ifupExit");
    QTest::addColumn<QByteArray>("carrier"); // empty: no carrier file
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("error");
    // The manager's Ethernet flag once the update is over, not the flag that was asked for, which
    // is true in every row.
    QTest::addColumn<bool>("activeAfter");

    // Taking down, bringing up and reading back. The files are written between the first two, so
    // ifdown still works with the old block and ifup with the new one.
    QStringList const restart { "ifdown eth0", "ifup eth0", "route -n" };
    // Both files are already right, so the interface is left running and just the addresses are
    // read back.
    QTest::newRow("nothing to do") << true << "current" << true << 0 << QByteArray("1\n") << QStringList { "route -n" }
                                   << QString() << true;
    // The one DHCP row. The other name server stays in the resolver file, and the test does not
    // look at that file here.
    QTest::newRow("block changed") << false << "old" << false << 0 << QByteArray("1\n") << restart << QString() << true;
    // The interfaces file matches, so the resolver file alone is enough to cause the restart.
    QTest::newRow("name server missing") << true << "current" << false << 0 << QByteArray("1\n") << restart << QString()
                                         << true;
    // A failing ifup is reported, yet the routes are still read and Ethernet stays active.
    QTest::newRow("ifup failing") << true << "old" << true << 1 << QByteArray("1\n") << restart
                                  << "Failed to restart networking" << true;
    // The old file stays whole, so "ifup" brings the interface back as it was; the error stays.
    QTest::newRow("failed write") << true << "folder" << true << 0 << QByteArray("1\n") << restart
                                  << "failed to open /etc/network/interfaces" << true;
    // A carrier that cannot be read does not count as a missing cable: the update goes on without
    // an error, and the test asks for one warning in the log.
    QTest::newRow("no carrier file") << true << "old" << true << 0 << QByteArray() << restart << QString() << true;
    // The file keeps saying 0 until the wait ends. The readback is then skipped, which is why the
    // list has no route command, and the flag is cleared.
    QTest::newRow("cable never") << true << "old" << true << 0 << QByteArray("0\n")
                                 << QStringList { "ifdown eth0", "ifup eth0" } << "Ethernet cable not connected"
                                 << false;
}

// The Ethernet update restarts eth0 only when its block or its name server is out of date, writes the files in
// between, waits for the cable and reads the addresses back; the task's results reach the main thread.
void TestNetworkManager::ethernetUpdate()
{
    QFETCH(bool, isStatic);
    QFETCH(QString, interfaces);
    QFETCH(bool, nameServerThere);
    QFETCH(int, ifupExit);
    QFETCH(QByteArray, carrier);
    QFETCH(QStringList, commands);
    QFETCH(QString, error);
    QFETCH(bool, activeAfter);

    makeBoard();
    // Kept short for the row whose cable does not appear, as that one sits through the whole wait.
    NetworkManager::setDefaultCarrierWaitMs(300);
    NetworkManager *network = manager();
    NetworkParameters p;
    staticEthernet(p);
    p.setIsDHCP(!isStatic);
    // Built from the same parameters that are applied later. In the rows called current it is also
    // what the file holds beforehand, so the manager must find no difference.
    QByteArray const wanted = interfacesText(&p);
    // Three starting points: the exact text, a loopback block without eth0, or a folder under the
    // file's name, which makes every attempt to open it for writing fail.
    if (interfaces == QLatin1String("current"))
        writeFile(Interfaces, wanted);
    else if (interfaces == QLatin1String("old"))
        writeFile(Interfaces, "auto lo\niface lo inet loopback\n");
    else
        QVERIFY(QDir().mkpath(file(Interfaces)));
    writeFile(Resolver, nameServerThere ? "nameserver 192.168.1.2\n" : "nameserver 8.8.8.8\n");
    if (!carrier.isEmpty())
        writeFile(Carrier, carrier);
    // Only the bring-up gets the row's exit code; the other commands keep the runner's usual
    // result.
    system()->setExitCode(QStringLiteral("ifup eth0"), ifupExit);
    // An error left from before. The rows that expect an empty text thereby prove that a
    // successful update clears it, instead of merely finding it empty.
    network->assignLastError(QStringLiteral("earlier"));
    // Built before the apply so that it sees every signal of the update, those of the pool
    // thread's results included.
    ThreadWatch watch(network);
    QSignalSpy working(network, &NetworkManager::isWorkingChanged);
    LogCatcher log;

    QVERIFY(network->setEthernetParameters(&p, false));
    // The first change is the start and the second the end. Waiting for both keeps the checks from
    // running before the work has begun.
    QTRY_COMPARE(working.count(), 2);
    QVERIFY(!network->isWorking());
    QCOMPARE(shown(networkRuns()), shown(commands));
    QCOMPARE(network->lastError(), error);
    QCOMPARE(network->isEthernetActive(), activeAfter);
    QCOMPARE(watch.offThread(), 0);
    // The failed write must not have replaced or removed what stood in the file's place.
    if (interfaces == QLatin1String("folder")) {
        QVERIFY(QFileInfo(file(Interfaces)).isDir());
    } else if (activeAfter) {
        // The hardware address comes from boardInterface() and the gateway from RouteTable, so
        // these values show that the readback ran and reached the parameters.
        QCOMPARE(readFile(Interfaces), wanted);
        QCOMPARE(network->ethernetParameters()->macAddress(), QStringLiteral("00:11:22:33:44:55"));
        QCOMPARE(network->ethernetParameters()->gatewayIpAddress(), QStringLiteral("192.168.1.1"));
    } else {
        // Rewritten without eth0; the addresses are not read back.
        QVERIFY(!readFile(Interfaces).contains("eth0"));
        QCOMPARE(network->ethernetParameters()->macAddress(), QString());
    }
    // The name server of the parameters belongs to a static setup. The file is compared as a
    // whole, so the server it named before has to be gone.
    if (isStatic && !nameServerThere)
        QCOMPARE(readFile(Resolver), QByteArray("nameserver 192.168.1.2\n"));
    // One warning for the whole update: an unreadable carrier file ends the wait and is not tried
    // again and again.
    if (carrier.isEmpty())
        QCOMPARE(log.count(QStringLiteral("Failed opening file /sys/class/net/eth0/carrier"), LogLevel::Warning), 1);
}

// The cable found during the wait, after readings without it.
void TestNetworkManager::cableLater()
{
    makeBoard();
    // Far longer than the test takes, so the end of the wait can come from the cable alone and not
    // from the time running out.
    NetworkManager::setDefaultCarrierWaitMs(50000);
    NetworkManager *network = manager();
    NetworkParameters p;
    staticEthernet(p);
    writeFile(Carrier, "0\n");
    LogCatcher log;

    QVERIFY(network->setEthernetParameters(&p, false));
    // Two logged readings of 0 prove that the manager went on asking after the first one. The
    // pattern holds the value the way the debug stream prints it, in quotes and with its line
    // break.
    QTRY_VERIFY(log.count(QStringLiteral("cabledetectFile  \"0\n\"")) >= 2);
    QVERIFY(network->isWorking());
    // The carrier file is the whole cable as far as the manager can see; the next reading finds it
    // plugged in.
    writeFile(Carrier, "1\n");
    QTRY_VERIFY(!network->isWorking());
    QCOMPARE(network->lastError(), QString());
    QVERIFY(network->isEthernetActive());
    QVERIFY(readFile(Interfaces).contains("auto eth0"));
    // The cable found late causes no second restart: each command appears once, and the routes are
    // read after the wait.
    QCOMPARE(shown(networkRuns()), shown((QStringList { "ifdown eth0", "ifup eth0", "route -n" })));
}

// While the Ethernet update runs a second Ethernet apply is refused; a Wi-Fi apply is not.
void TestNetworkManager::busyRule()
{
    makeBoard();
    NetworkManager *network = manager();
    // Starts with nothing to acquire, so the update stops inside its ifdown until the test
    // releases it. That makes the busy state certain and not a matter of timing.
    QSemaphore release;
    // The action is called for every ifdown, but just the one for eth0 may block. The Wi-Fi apply
    // below is made while the semaphore is still held, and its own ifdown would otherwise hang the
    // test.
    system()->setAction(QStringLiteral("ifdown"), [&release](WindowsTools::Invocation const &call) {
        if (call.arguments == QStringList { "eth0" })
            release.acquire();
    });
    writeFile(Carrier, "1\n");
    NetworkParameters p;
    staticEthernet(p);
    WifiParameters wifi;

    QVERIFY(network->setEthernetParameters(&p, false));
    QVERIFY(network->isWorking());
    // Created after the first apply, so it counts the refusals and nothing that the accepted call
    // announced.
    QSignalSpy error(network, &NetworkManager::lastErrorChanged);
    QVERIFY(!network->setEthernetParameters(&p, false));
    QCOMPARE(network->lastError(), QStringLiteral("Network manager is busy"));
    // The same text a second time still emits the signal, so a listener learns of each refused
    // attempt: two refusals, two signals.
    QVERIFY(!network->setEthernetParameters(&p, false));
    QCOMPARE(error.count(), 2);
    QVERIFY(network->setWifiParameters(&wifi, false));
    release.release();
    QTRY_VERIFY(!network->isWorking());
    // The end of the running update clears the busy text left by the refused calls.
    QCOMPARE(network->lastError(), QString());
    // The action refers to the local semaphore and must not be called after this function has
    // returned.
    system()->clearActions();
}

void TestNetworkManager::wifiApply_data()
{
    // Whether Wi-Fi is wanted, whether the connectivity switch is on, and whether both files
    // already hold the right text. These three decide the command list.
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<bool>("filesCurrent");
    QTest::addColumn<QStringList>("commands");

    // The steps that take Wi-Fi down, in the order they have to run. They appear whenever the
    // files have to be rewritten, even if Wi-Fi was not up.
    QStringList const down { "ifdown wlan0", "ifconfig wlan0 down", "killall -KILL wpa_supplicant" };
    QTest::newRow("active, switch on") << true << true << false << (down + QStringList { "ifup wlan0", "route -n" });
    QTest::newRow("active, switch off") << true << false << false << (down + QStringList { "route -n" });
    // Nothing is out of date, so the interface is not taken down first; it is just brought up and
    // read back.
    QTest::newRow("files current") << true << true << true << QStringList { "ifup wlan0", "route -n" };
    QTest::newRow("inactive") << false << true << false << (down + QStringList { "route -n" });
}

// The Wi-Fi apply: takes Wi-Fi down and writes the files when they are out of date, brings it up again with the
// switch on, and starts the link watch once the bring-up ended.
void TestNetworkManager::wifiApply()
{
    QFETCH(bool, active);
    QFETCH(bool, switchOn);
    QFETCH(bool, filesCurrent);
    QFETCH(QStringList, commands);

    makeBoard(true);
    NetworkManager *network = manager();
    // The local variable hides the method of the same name, hence the explicit this.
    if (switchOn)
        this->switchOn(true);
    WifiParameters p;
    p.setIsActive(active);
    // The %1 is a placeholder for QString::arg(). The name has to come through unchanged, which it
    // would not if it were put into a text on which arg() is called again.
    p.setSSID(QStringLiteral("Shop %1"));
    p.setEncryptionMethod(AccessPoint::WPApersonal);
    p.setPass(QStringLiteral("long enough key"));
    if (filesCurrent) {
        // The files are produced by a separate manager holding the same Wi-Fi values. Its Ethernet
        // values are the defaults, so the eth0 part has to match a manager whose Ethernet was not
        // set up.
        NetworkManager preview;
        preview.wifiParameters()->copy(&p);
        writeFile(
            Interfaces, (preview.getLocalhostConfig() + preview.getEth0Config() + preview.getWlan0Config()).toUtf8());
        writeFile(Supplicant, preview.getWpaSupplicantConfig().toUtf8());
    }
    // Drops whatever turning the switch on has caused, so that the list starts with the apply.
    system()->clearCalls();
    QSignalSpy status(network, &NetworkManager::wifiConnectionStatusChanged);
    LogCatcher log;

    QVERIFY(network->setWifiParameters(&p, false));
    QCOMPARE(network->wifiParameters()->SSID(), QStringLiteral("Shop %1"));
    QCOMPARE(network->wifiParameters()->pass(), QStringLiteral("long enough key"));
    // Wi-Fi comes up only if both hold; with either missing the files are still written and the
    // state stays Disconnected.
    bool const bringUp = active && switchOn;
    // The link watch is started when the bring-up has ended, so its log line tells that ifup has
    // been recorded.
    if (bringUp)
        QTRY_VERIFY(log.contains(QStringLiteral("void NetworkManager::startChecking()")));
    // The bring-up runs beside the readback.
    QStringList run = networkRuns();
    // The place of ifup among the other commands is not fixed. removeAll() returns how many lines
    // it took out, so this compares the number of bring-ups and at the same time removes them from
    // both lists; the rest is then compared in order.
    QCOMPARE(run.removeAll(QStringLiteral("ifup wlan0")), commands.removeAll(QStringLiteral("ifup wlan0")));
    QCOMPARE(shown(run), shown(commands));
    // Connecting, not Connected: an ifup that has ended says nothing about the link yet, which a
    // later check has to read.
    QCOMPARE(network->wifiConnectionStatus(), bringUp ? NetworkManager::Connecting : NetworkManager::Disconnected);
    // The readback fills in the addresses in every row, even where Wi-Fi is not active.
    QCOMPARE(network->wifiParameters()->ipAddress(), QStringLiteral("10.0.0.7"));
    QCOMPARE(network->wifiParameters()->macAddress(), QStringLiteral("00:0f:13:38:1a:2b"));
    QVERIFY(readFile(Supplicant).contains("psk=\"long enough key\""));
    // The file contains the key in plain text, so group and others must have no right to read it.
    // With current files it was the test that wrote it, so its rights say nothing about the
    // manager.
    if (!filesCurrent)
        QCOMPARE(
            QFileInfo(file(Supplicant)).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    // The key never reaches the log.
    for (QString const &line : log.messages())
        QVERIFY2(!line.contains(QLatin1String("long enough key")), qPrintable(line));
}

void TestNetworkManager::wifiRefusedSync_data()
{
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("written");

    // Each row lets one of the two files fail and expects the other to be written.
    QTest::newRow("interfaces") << Interfaces << Supplicant;
    QTest::newRow("supplicant") << Supplicant << Interfaces;
}

// A Wi-Fi file whose new bytes the storage did not confirm stays as it was: the apply answers false with the
// file's error, logged once; the other file is written.
void TestNetworkManager::wifiRefusedSync()
{
    QFETCH(QString, refused);
    QFETCH(QString, written);

    makeBoard();
    NetworkManager *network = manager();
    // Both files start with the same known bytes, so one comparison tells whether a file was kept
    // or replaced.
    QByteArray const old("# old\n");
    writeFile(Interfaces, old);
    writeFile(Supplicant, old);
    // The new content first goes to a hidden file beside the target. For the interfaces file the
    // prefix is ".interfaces.", which picks out that one temporary and leaves the sync of the
    // other file alone.
    QString const temporaryPrefix = QStringLiteral(".") + QFileInfo(refused).fileName() + QStringLiteral(".");
    QStringList refusedSyncs;
    // The hook is asked for every file that is synced: true lets it pass, false makes the sync
    // count as failed. The names are kept so that the number of attempts can be checked.
    System::setSyncHook([&refusedSyncs, temporaryPrefix](QString const &name) {
        if (!QFileInfo(name).fileName().startsWith(temporaryPrefix))
            return true;
        refusedSyncs.append(name);
        return false;
    });
    // The hook holds a reference to the local list and is shared by the process. The guard removes
    // it even when a failed check leaves the function early.
    auto const restore = qScopeGuard([] { System::setSyncHook(nullptr); });
    WifiParameters p;
    // Inactive Wi-Fi still has its files written, and there is no bring-up running beside the
    // checks.
    p.setIsActive(false);
    p.setSSID(QStringLiteral("Shop"));
    p.setEncryptionMethod(AccessPoint::WPApersonal);
    p.setPass(QStringLiteral("long enough key"));
    LogCatcher log;

    QVERIFY(!network->setWifiParameters(&p, false));
    // One failed sync is final for this apply; the write is not tried again.
    QCOMPARE(refusedSyncs.size(), 1);
    QCOMPARE(readFile(refused), old);
    QVERIFY(readFile(written) != old);
    // The message is compared by its beginning and its end, so the folder in between is left open.
    QVERIFY2(network->lastError().startsWith(QStringLiteral("failed to open ")), qPrintable(network->lastError()));
    QVERIFY2(network->lastError().endsWith(QFileInfo(refused).fileName()), qPrintable(network->lastError()));
    QCOMPARE(log.count(QStringLiteral("can't write on"), LogLevel::Error), 1);
    // No temporary is left beside the file.
    QStringList const left = QDir(QFileInfo(file(refused)).absolutePath()).entryList(QDir::Files | QDir::Hidden);
    for (QString const &name : left)
        QVERIFY2(!name.startsWith(temporaryPrefix), qPrintable(name));
}

void TestNetworkManager::linkCheck_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("reconnection");

    QStringList const down { "ifdown wlan0", "ifconfig wlan0 down", "killall -KILL wpa_supplicant" };
    // The switch is on in this row, but a working link needs no reconnection, so nothing follows
    // the two readings.
    QTest::newRow("connected") << LinkUp << 0 << true << int(NetworkManager::Connected) << QStringList();
    // The status is already Connecting at the end, because taking Wi-Fi down is followed by a new
    // bring-up.
    QTest::newRow("no carrier, switch on")
        << LinkNoCarrier << 0 << true << int(NetworkManager::Connecting) << (down + QStringList { "ifup wlan0" });
    QTest::newRow("no carrier, switch off") << LinkNoCarrier << 0 << false << int(NetworkManager::Disconnected) << down;
    // Neither a lower layer down nor a failed "ip" run reads as connected.
    QTest::newRow("lower layer down") << LinkDown << 0 << false << int(NetworkManager::Disconnected) << down;
    // The text describes a good link, but the exit code is 1: the output counts only if the tool
    // succeeded.
    QTest::newRow("ip failing") << LinkUp << 1 << false << int(NetworkManager::Disconnected) << down;
    QTest::newRow("no wlan0") << QByteArray() << 1 << false << int(NetworkManager::Disconnected) << down;
}

// The periodic link check reads the link and the addresses on a pool thread and applies them on the main
// thread; a link found down takes Wi-Fi down and, with the switch on, up again.
void TestNetworkManager::linkCheck()
{
    QFETCH(QByteArray, output);
    QFETCH(int, exitCode);
    QFETCH(bool, switchOn);
    QFETCH(int, status);
    QFETCH(QStringList, reconnection);

    makeBoard(true);
    NetworkManager *network = manager();
    if (switchOn)
        this->switchOn(true);
    // Set directly on the parameters and not through an apply, so no command runs and no file is
    // written before the check. The SSID is needed for the error text.
    network->wifiParameters()->setIsActive(true);
    network->wifiParameters()->setSSID(QStringLiteral("Shop"));
    // Output and exit code are set separately, which lets a row combine a good text with a failed
    // run.
    system()->setOutput(QStringLiteral("ip link show wlan0"), output);
    system()->setExitCode(QStringLiteral("ip link show wlan0"), exitCode);
    system()->clearCalls();
    ThreadWatch watch(network);
    LogCatcher log;
    QSignalSpy reconnect(network, &NetworkManager::wifiConnectionStatusChanged);

    // What the 90 s timer starts.
    QVERIFY(QMetaObject::invokeMethod(network, "onRunConnAndIPCheking"));
    // This line appears once in every row, even in the connected one, so it marks the point where
    // the results have been applied on the main thread.
    QTRY_COMPARE(log.count(QStringLiteral("void NetworkManager::wifiReconnect()")), 1);
    // The bring-up's end starts the link watch again.
    if (reconnection.contains(QStringLiteral("ifup wlan0")))
        QTRY_VERIFY(log.contains(QStringLiteral("void NetworkManager::startChecking()")));
    // The link is read before the addresses, and both readings come before any step of the
    // reconnection.
    QCOMPARE(shown(networkRuns()), shown(QStringList({ "ip link show wlan0", "route -n" }) + reconnection));
    QCOMPARE(int(network->wifiConnectionStatus()), status);
    QCOMPARE(network->wifiParameters()->ipAddress(), QStringLiteral("10.0.0.7"));
    // A good link leaves no error and one Info line; each of the other rows ends with the same
    // message in lastError and in one Error line.
    if (status == NetworkManager::Connected) {
        QCOMPARE(network->lastError(), QString());
        QCOMPARE(log.count(QStringLiteral("\"Wifi connection success\""), LogLevel::Info), 1);
    } else {
        QCOMPARE(network->lastError(), QStringLiteral("No link established with AP 'Shop'"));
        QCOMPARE(log.count(QStringLiteral("\"No link established with AP 'Shop'\""), LogLevel::Error), 1);
    }
    // Checked at the end, so it covers the applied readings as well as the reconnection.
    QCOMPARE(watch.offThread(), 0);
}

void TestNetworkManager::signalStrength_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("band");

    // The part that all connected rows share. The signal line comes after it, so the figure has to
    // be found behind other lines that also hold numbers, such as the frequency.
    QByteArray const connected = "Connected to 00:0f:13:38:1a:2b (on wlan0)\n\tSSID: Shop\n\tfreq: 2437\n";
    // The lowest level still counted as High; one dBm less, in the next row, is Medium.
    QTest::newRow("high") << QByteArray(connected + "\tsignal: -65 dBm\n\ttx bitrate: 65.0 MBit/s\n") << -65
                          << int(NetworkManager::High);
    QTest::newRow("medium") << QByteArray(connected + "\tsignal: -66 dBm\n") << -66 << int(NetworkManager::Medium);
    // Medium ends here, at -75 inclusive, and -76 is the first Low.
    QTest::newRow("medium end") << QByteArray(connected + "\tsignal: -75 dBm\n") << -75 << int(NetworkManager::Medium);
    QTest::newRow("low") << QByteArray(connected + "\tsignal: -76 dBm\n") << -76 << int(NetworkManager::Low);
    // No figure can be read, so the level set by the test beforehand, -50, stays and with it the
    // band High.
    QTest::newRow("not connected") << QByteArray("Not connected.\n") << -50 << int(NetworkManager::High);
    QTest::newRow("signal without a figure")
        << QByteArray(connected + "\tsignal:\n") << -50 << int(NetworkManager::High);
}

// The signal level read on a pool thread reaches the property on the main thread.
void TestNetworkManager::signalStrength()
{
    QFETCH(QByteArray, output);
    QFETCH(int, level);
    QFETCH(int, band);

    makeBoard();
    NetworkManager *network = manager();
    // A level none of the outputs contains, so a row can tell a value that was read from one that
    // was left alone.
    network->setWifiSignalStrength(-50);
    system()->setOutput(QStringLiteral("iw wlan0 link"), output);
    ThreadWatch watch(network);

    // Called from a pool thread on purpose. Its end means that the tool has been run, not that the
    // property has changed; that happens later, in the main thread.
    QtConcurrent::run([network] { network->updateSignalStrength(); }).waitForFinished();
    QTRY_COMPARE(network->wifiSignalStrengthdBm(), level);
    // In the rows that keep -50 the wait above is over at once. Delivering the pending events
    // gives a wrong late change the chance to show before the band is compared.
    QCoreApplication::processEvents();
    QCOMPARE(int(network->wifiSignalStrength()), band);
    QCOMPARE(shown(networkRuns()), shown(QStringList { "iw wlan0 link" }));
    QCOMPARE(watch.offThread(), 0);
}

void TestNetworkManager::firewall_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("error");

    QTest::newRow("started") << true << true << 0 << true << QString();
    QTest::newRow("stopped") << true << false << 0 << true << QString();
    QTest::newRow("start failing") << true << true << 1 << false << "Failed to start the firewall";
    // Any code other than 0 means failure, not just 1.
    QTest::newRow("stop failing") << true << false << 3 << false << "Failed to stop the firewall";
    // The exit code of 0 plays no part here, as there is no script to run.
    QTest::newRow("not installed") << false << true << 0 << false << "Firewall not installed";
}

// The firewall switch counts only when the script ran and exited with code 0; then the flag is stored.
void TestNetworkManager::firewall()
{
    QFETCH(bool, installed);
    QFETCH(bool, on);
    QFETCH(int, exitCode);
    QFETCH(bool, answer);
    QFETCH(QString, error);

    makeBoard(true);
    NetworkManager *network = manager();
    // Has to stand before the open, so that the new file is written in plain form.
    PlainStore const plain;
    QString const &store = plain.path;
    QVERIFY(machine()->machineDatabase()->open(store, AbstractDatabase::CreateIfMissing));
    system()->clearCalls();
    // Switching off has to start from a firewall that is on. The script is put there for this one
    // call and removed afterwards, so the row decides by itself whether it is installed.
    if (!on) {
        writeFile(Firewall, "#!/bin/sh\n");
        QVERIFY(network->enableFirewall(true));
        QFile::remove(file(Firewall));
        system()->clearCalls();
    }
    // What the flag has to return to, or stay at, when the script fails.
    bool const before = network->firewallIsActive();
    if (installed)
        writeFile(Firewall, "#!/bin/sh\n");
    // The script is called by its redirected name, so the recorded line begins with the folder of
    // the system root.
    QString const command = file(Firewall) + (on ? " start" : " stop");
    // Set after the preparation above, which needs its own start to succeed.
    system()->setExitCode(command, exitCode);
    QSignalSpy changed(network, &NetworkManager::firewallIsActiveChanged);

    QCOMPARE(network->enableFirewall(on), answer);
    // A failed run leaves the flag as it was, and no change is announced for it.
    QCOMPARE(network->firewallIsActive(), answer ? on : before);
    // Read from the file by a separate tool, so this compares what was stored and not what the
    // manager remembers.
    if (answer)
        QCOMPARE(sqliteCli(store, QStringLiteral("SELECT firewall_enabled FROM Network_Informations;")),
            QStringList { QString::number(on) });
    QCOMPARE(changed.count(), answer ? 1 : 0);
    if (!error.isEmpty())
        QCOMPARE(network->lastError(), error);
    // Without the script not a single command is tried.
    QCOMPARE(shown(networkRuns()), shown(installed ? QStringList { command } : QStringList()));
}

// An apply stores its own side only: what the other side holds in memory (never applied, or cleared by a failed
// cable wait) does not reach the store.
void TestNetworkManager::timeSettings_data()
{
    // A null array leaves the variable out of the environment, which is different from setting it
    // to some text.
    QTest::addColumn<QByteArray>("interfaceSeconds"); // null: not set
    QTest::addColumn<QByteArray>("otherSeconds");
    QTest::addColumn<int>("interfaceMs");
    QTest::addColumn<int>("otherMs");
    QTest::addColumn<int>("warnings");

    // The defaults: 120 s for ifup and ifdown, 30 s for the other tools.
    QTest::newRow("not set") << QByteArray() << QByteArray() << 120000 << 30000 << 0;
    // Seconds become milliseconds, 300 giving 300000, and blanks around the figure are accepted: "
    // 45 " gives 45000.
    QTest::newRow("set") << QByteArray("300") << QByteArray(" 45 ") << 300000 << 45000 << 0;
    // A negative figure and one with a unit are both refused as a whole; the 30 in "30s" is not
    // picked out.
    QTest::newRow("unusable") << QByteArray("-1") << QByteArray("30s") << 120000 << 30000 << 2;
    // A day has 86400 seconds, so 86401 is the first value above the limit.
    QTest::newRow("beyond a day") << QByteArray("86401") << QByteArray("") << 120000 << 30000 << 2;
}

// The command time limits are settings in seconds; an unusable one keeps its default with a warning.
void TestNetworkManager::timeSettings()
{
    QFETCH(QByteArray, interfaceSeconds);
    QFETCH(QByteArray, otherSeconds);
    QFETCH(int, interfaceMs);
    QFETCH(int, otherMs);
    QFETCH(int, warnings);

    // Set up before the variables are, so they are removed on every way out and later tests see
    // the defaults again.
    auto const unset = qScopeGuard([] {
        qunsetenv(NetworkManager::InterfaceCommandTimeoutSettingName);
        qunsetenv(NetworkManager::CommandTimeoutSettingName);
    });
    if (!interfaceSeconds.isNull())
        qputenv(NetworkManager::InterfaceCommandTimeoutSettingName, interfaceSeconds);
    if (!otherSeconds.isNull())
        qputenv(NetworkManager::CommandTimeoutSettingName, otherSeconds);
    // The variables have to be in place before the board is built and the first command runs.
    makeBoard();
    LogCatcher log;
    QVERIFY(NetworkManager::ifconfigWlan0Up());
    // Two runs use the interface limit and one the other limit, yet an unusable pair gives two
    // warnings: one for each setting, not one for each run.
    QVERIFY(NetworkManager::runTool(QStringLiteral("ifup"), { QStringLiteral("wlan0") }));
    QVERIFY(NetworkManager::runTool(QStringLiteral("ifdown"), { QStringLiteral("wlan0") }));
    // Keyed by the whole command line, so readings of the environment recorded in between do no
    // harm.
    QMap<QString, int> limits;
    for (WindowsTools::Invocation const &call : system()->calls())
        limits.insert(call.program + QLatin1Char(' ') + call.arguments.join(QLatin1Char(' ')), call.timeoutMs);
    QCOMPARE(limits.value(QStringLiteral("ifconfig wlan0 up")), otherMs);
    QCOMPARE(limits.value(QStringLiteral("ifup wlan0")), interfaceMs);
    QCOMPARE(limits.value(QStringLiteral("ifdown wlan0")), interfaceMs);
    QCOMPARE(log.count(QStringLiteral("Unusable setting, the default kept:"), LogLevel::Warning), warnings);
}

void TestNetworkManager::applyStoresItsSide()
{
    // Shortens the waits to a hundredth, as the second Ethernet apply below has to sit through a
    // whole wait without a cable.
    TimerScale::setFactor(0.01);
    makeBoard(true);
    NetworkManager *network = manager();
    PlainStore const plain;
    QString const &store = plain.path;
    QVERIFY(machine()->machineDatabase()->open(store, AbstractDatabase::CreateIfMissing));
    // Returns one text per row of the table, with the columns joined by a vertical bar, so
    // "1|Shop" would be two columns of a single row.
    auto stored = [&store](char const *columns) {
        return sqliteCli(store, QStringLiteral("SELECT %1 FROM Network_Informations;").arg(QLatin1String(columns)));
    };
    NetworkParameters ethernet;
    staticEthernet(ethernet);
    writeFile(Carrier, "1\n");
    // The second argument is left out here, unlike in the tests that pass false and look at no
    // database.
    QVERIFY(network->setEthernetParameters(&ethernet));
    QTRY_VERIFY(!network->isWorking());
    QCOMPARE(stored("is_enabled, ip_adress"), QStringList { QStringLiteral("1|192.168.1.20") });

    // Changed in memory, never applied.
    network->ethernetParameters()->setIpAddress(QStringLiteral("192.168.1.99"));
    // A fresh object holding Wi-Fi values only. The comparison below reads the Ethernet address as
    // well, to show that this apply left the stored one alone and did not save the one changed in
    // memory.
    WifiParameters wifi;
    wifi.setIsActive(true);
    wifi.setSSID(QStringLiteral("Shop"));
    QVERIFY(network->setWifiParameters(&wifi));
    QCOMPARE(stored("ip_adress, wifi_is_enabled, wifi_ssid"), QStringList { QStringLiteral("192.168.1.20|1|Shop") });

    // Without the cable the Ethernet flag is cleared in memory only.
    writeFile(Carrier, "0\n");
    // A new address makes the files out of date, so the interface restarts and the missing cable
    // is noticed.
    ethernet.setIpAddress(QStringLiteral("192.168.1.21"));
    QVERIFY(network->setEthernetParameters(&ethernet));
    QTRY_VERIFY(!network->isWorking());
    QCOMPARE(network->lastError(), QStringLiteral("Ethernet cable not connected"));
    QVERIFY(!network->isEthernetActive());
    wifi.setSSID(QStringLiteral("Shop 2"));
    QVERIFY(network->setWifiParameters(&wifi));
    // The address ending in 21 was stored although the cable wait failed, and the stored flag is
    // still 1 while the one in memory is false. The Wi-Fi apply after the failure changed neither.
    QCOMPARE(stored("is_enabled, ip_adress, wifi_ssid"), QStringList { QStringLiteral("1|192.168.1.21|Shop 2") });
}

namespace {

// Names the setter a row calls. The values travel through the data table as int, so that no type
// has to be registered for the column.
enum StoringSetter
{
    StoreEthernet,
    StoreWifi,
    StoreFirewall
};

} // namespace

void TestNetworkManager::refusedStoreAnswered_data()
{
    QTest::addColumn<int>("setter");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("error");

    // The message belongs to the setter and stands in the stored rows too, where it must not
    // appear.
    QString const network = QStringLiteral("Failed to save the network settings");
    QString const firewall = QStringLiteral("Failed to save the firewall setting");
    QTest::newRow("Ethernet stored") << int(StoreEthernet) << false << "ip_adress"
                                     << "192.168.1.20" << network;
    QTest::newRow("Ethernet refused") << int(StoreEthernet) << true << "ip_adress"
                                      << "192.168.1.20" << network;
    QTest::newRow("Wi-Fi stored") << int(StoreWifi) << false << "wifi_ssid"
                                  << "Shop" << network;
    QTest::newRow("Wi-Fi refused") << int(StoreWifi) << true << "wifi_ssid"
                                   << "Shop" << network;
    // A new file holds the firewall on: the rows switch it off.
    QTest::newRow("firewall stored") << int(StoreFirewall) << false << "firewall_enabled"
                                     << "0" << firewall;
    QTest::newRow("firewall refused") << int(StoreFirewall) << true << "firewall_enabled"
                                      << "0" << firewall;
}

// A setter whose store is refused still applies its values but answers false, with the reason in lastError and
// the store's one Error line; the row keeps what it had. Stored, the answer is true.
void TestNetworkManager::refusedStoreAnswered()
{
    // Each row calls one setter on a database that either accepts or refuses updates. Everything
    // else the setter needs is prepared, so a false answer can come from the store alone.
    QFETCH(int, setter);
    QFETCH(bool, refused);
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(QString, error);
    makeBoard(true);
    NetworkManager *network = manager();
    PlainStore const plain;
    QString const &store = plain.path;
    QVERIFY(machine()->machineDatabase()->open(store, AbstractDatabase::CreateIfMissing));
    // The trigger aborts each UPDATE of the table while reading still works, so the old row can be
    // compared afterwards.
    if (refused) {
        // Added while the file is closed: the machine holds it locked.
        QVERIFY(machine()->machineDatabase()->close());
        QCOMPARE(runOnFile(store,
                     { QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Network_Informations BEGIN SELECT "
                                      "RAISE(ABORT, 'refused'); END;") }),
            QStringList());
        // Confirms that the trigger really is in the file; without it a refused row would fail
        // later for a reason hard to see.
        QCOMPARE(sqliteCli(store, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger';")),
            QStringList { QStringLiteral("1") });
        // The file must be the one just changed. Creating a new one here would lose the trigger.
        QVERIFY(machine()->machineDatabase()->open(store, AbstractDatabase::MustExist));
    }
    auto stored = [&store, &column] {
        return sqliteCli(store, QStringLiteral("SELECT %1 FROM Network_Informations;").arg(column));
    };
    QStringList const before = stored();
    // If the row held the new value from the start, a successful store could not be told from a
    // refused one.
    QVERIFY(before != QStringList { value });
    // The cable and the firewall script are there in every row, so neither setter fails for
    // another reason.
    writeFile(Carrier, "1\n");
    writeFile(Firewall, "#!/bin/sh\n");

    LogCatcher log;
    bool answer = false;
    switch (setter) {
    case StoreEthernet: {
        // The answer is given at once, but the update goes on in the background. Waiting for its
        // end also shows that a refused store's message survives it, as lastError is compared
        // after the switch.
        NetworkParameters ethernet;
        staticEthernet(ethernet);
        answer = network->setEthernetParameters(&ethernet);
        QTRY_VERIFY(!network->isWorking());
        // Applied all the same; the update's own clearing leaves the message.
        QVERIFY(network->isEthernetActive());
        QCOMPARE(network->ethernetParameters()->ipAddress(), value);
        break;
    }
    case StoreWifi: {
        WifiParameters wifi;
        wifi.setIsActive(true);
        wifi.setSSID(QStringLiteral("Shop"));
        answer = network->setWifiParameters(&wifi);
        QVERIFY(network->isWiFiActive());
        QCOMPARE(network->wifiParameters()->SSID(), value);
        break;
    }
    case StoreFirewall:
        // Gives the setter something to change: the flag has to be on in memory before it can be
        // seen going off.
        network->setFirewallIsActive(true);
        answer = network->enableFirewall(false);
        QVERIFY(!network->firewallIsActive());
        break;
    }
    QCOMPARE(answer, !refused);
    // The two must agree: the message is present when the store was refused and absent when it was
    // not.
    QCOMPARE(network->lastError() == error, refused);
    QCOMPARE(stored(), refused ? before : QStringList { value });
    // The failure is logged once, not again by each layer it passes through.
    QCOMPARE(log.count(QStringLiteral("Failed to save"), LogLevel::Error), refused ? 1 : 0);
}

void TestNetworkManager::switchReaction_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("ethernet");
    QTest::addColumn<bool>("wifi");
    QTest::addColumn<QStringList>("onCommands");
    QTest::addColumn<QStringList>("offCommands");

    // The same three steps as for a Wi-Fi apply, here caused by the switch going off.
    QStringList const wifiDown { "ifdown wlan0", "ifconfig wlan0 down", "killall -KILL wpa_supplicant" };
    int const newFenzo = HardwareEnvironment::NewFenzo;
    int const tamber = HardwareEnvironment::Tamber;
    // With neither interface active the switch runs no command in either direction.
    QTest::newRow("nothing active") << newFenzo << false << false << QStringList() << QStringList();
    QTest::newRow("Ethernet") << newFenzo << true << false << QStringList { "ifup eth0", "route -n" }
                              << QStringList { "ifdown eth0" };
    QTest::newRow("Wi-Fi") << newFenzo << false << true << QStringList { "ifup wlan0" } << wifiDown;
    // This model clears the addresses and takes eth0 down before bringing it up, while the other
    // one starts with ifup.
    QTest::newRow("Tamber Ethernet") << tamber << true << false
                                     << QStringList { "ip addr flush dev eth0", "ifdown eth0", "ifup eth0", "route -n" }
                                     << QStringList { "ifdown eth0" };
    // The list is grouped by interface for reading; on the way up the test checks the order within
    // each interface and not between them.
    QTest::newRow("Tamber both") << tamber << true << true
                                 << QStringList { "ip addr flush dev wlan0", "ifup wlan0", "ip addr flush dev eth0",
                                        "ifdown eth0", "ifup eth0", "route -n" }
                                 << (wifiDown + QStringList { "ifdown eth0" });
}

// The connectivity switch brings the active interfaces up and down; the Ethernet restart counts as work.
void TestNetworkManager::switchReaction()
{
    QFETCH(int, model);
    QFETCH(bool, ethernet);
    QFETCH(bool, wifi);
    QFETCH(QStringList, onCommands);
    QFETCH(QStringList, offCommands);

    makeBoard(true, HardwareEnvironment::MachineModel(model));
    NetworkManager *network = manager();
    // Set in memory while the switch is still off, so that it is the switch, and not an apply,
    // that brings the interfaces up.
    network->ethernetParameters()->setIsActive(ethernet);
    network->wifiParameters()->setIsActive(wifi);
    // Holds the bring-up of eth0, so that the working state can be seen before it ends.
    QSemaphore release;
    // Wi-Fi uses the same tool, so the argument decides; ifup for wlan0 passes without waiting.
    system()->setAction(QStringLiteral("ifup"), [&release](WindowsTools::Invocation const &call) {
        if (call.arguments == QStringList { "eth0" })
            release.acquire();
    });
    QSignalSpy working(network, &NetworkManager::isWorkingChanged);

    switchOn(true);
    if (ethernet) {
        // One change means that the work has begun and, as ifup is held, cannot have ended.
        QTRY_COMPARE(working.count(), 1);
        QVERIFY(network->isWorking());
        release.release();
        QTRY_COMPARE(working.count(), 2);
    }
    // Wi-Fi and Ethernet come up side by side; each in its own order.
    QTRY_COMPARE(networkRuns().size(), onCommands.size());
    // The filters keep the lines that name the interface. The reading of the routes names neither
    // and is covered by the number of lines alone.
    QStringList const run = networkRuns();
    QCOMPARE(run.filter(QStringLiteral("eth0")), onCommands.filter(QStringLiteral("eth0")));
    QCOMPARE(run.filter(QStringLiteral("wlan0")), onCommands.filter(QStringLiteral("wlan0")));
    if (wifi)
        QTRY_VERIFY(network->wifiConnectionStatus() == NetworkManager::Connecting);
    system()->clearCalls();

    switchOn(false);
    // Waits for the full number first, then compares. Going down has a fixed order, Wi-Fi before
    // Ethernet, so here the whole list is compared at once.
    QTRY_COMPARE(networkRuns().size(), offCommands.size());
    QCOMPARE(shown(networkRuns()), shown(offCommands));
    QVERIFY(!network->isWorking());
    // The action refers to the local semaphore, so it has to go before the function ends.
    system()->clearActions();
}

// The Tamber's Ethernet: no zero gateway line, the addresses flushed before "ifup", its own carrier wait (read
// every 5 s for up to 20 s), which outlasts a first reading without the cable.
void TestNetworkManager::tamberUpdate()
{
    // With this factor the readings come about 50 ms apart and the whole wait lasts about 200 ms,
    // in place of 5 s and 20 s.
    TimerScale::setFactor(0.01);
    makeBoard(true, HardwareEnvironment::Tamber);
    NetworkManager *network = manager();
    NetworkParameters p;
    staticEthernet(p);
    // An empty gateway is allowed and means that the file gets no gateway line at all, which is
    // checked below.
    p.setGatewayIpAddress(QString());
    writeFile(Carrier, "0\n");
    LogCatcher log;

    QVERIFY(network->setEthernetParameters(&p, false));
    // The cable is plugged in after one reading without it has been logged, so the wait must have
    // gone on past that reading.
    QTRY_VERIFY(log.contains(QStringLiteral("cabledetectFile  \"0\n\"")));
    writeFile(Carrier, "1\n");
    QTRY_VERIFY(!network->isWorking());
    QCOMPARE(network->lastError(), QString());
    // For an update the flush stands between ifdown and ifup, while on the switch it comes before
    // both.
    QCOMPARE(networkRuns(), (QStringList { "ifdown eth0", "ip addr flush dev eth0", "ifup eth0", "route -n" }));
    QByteArray const written = readFile(Interfaces);
    // The two lines follow each other directly, and the next check makes sure that no gateway was
    // written anywhere in the file.
    QVERIFY(written.contains("address 192.168.1.20\nnetmask 255.255.255.0\n"));
    QVERIFY(!written.contains("gateway"));

    // Without the cable the wait gives up: Ethernet inactive, the error kept.
    system()->clearCalls();
    writeFile(Carrier, "0\n");
    // Another address makes the file out of date again, which is what sends the update through the
    // restart and the wait.
    p.setIpAddress(QStringLiteral("192.168.1.21"));
    QVERIFY(network->setEthernetParameters(&p, false));
    QTRY_VERIFY(!network->isWorking());
    QCOMPARE(network->lastError(), QStringLiteral("Ethernet cable not connected"));
    QVERIFY(!network->isEthernetActive());
    // The log has run since the start of the test, so the reading from the first update is part of
    // this number.
    QVERIFY(log.count(QStringLiteral("cabledetectFile  \"0\n\"")) >= 3);
}

// A tool still running past its time limit is killed and its run counts as failed.
void TestNetworkManager::commandTimeLimit()
{
    makeBoard();
    // An odd figure that no default uses, so the runner below can recognize the runs that carry
    // it.
    NetworkManager::setCommandTimeLimitMs(1234);
    // The time limits of the manager's own runs; the environment's kernel-log readings run beside.
    struct Seen
    {
        // The runner may be called from several threads, as the environment goes on running its
        // own tools.
        QMutex mutex;
        QMap<QString, int> timeouts;
    };
    // Shared with the runner, so the data lives as long as any copy of it, even if a call is still
    // under way when the test ends.
    auto const seen = std::make_shared<Seen>();
    // Reports every run as started and ended with code 0, and only those with the limit of 1234 ms
    // as timed out. A false answer can therefore be due to the time limit and nothing else.
    WindowsTools::Runner const recording = [seen](WindowsTools::Invocation const &call) {
        QMutexLocker locker(&seen->mutex);
        seen->timeouts.insert(call.program, call.timeoutMs);
        WindowsTools::Outcome outcome;
        outcome.started = true;
        outcome.exitCode = 0;
        outcome.timedOut = call.timeoutMs == 1234;
        return outcome;
    };
    WindowsTools::setRunner(recording);
    // Fails in spite of the exit code 0, because the run was marked as timed out.
    QVERIFY(!NetworkManager::ifconfigWlan0Up());
    // The limit set above does not apply to ifup, which keeps its 120000 ms, so this run succeeds.
    QVERIFY(NetworkManager::runTool(QStringLiteral("ifup"), { QStringLiteral("wlan0") }));
    // The fixture's own runner comes back before the comparisons, since a failing comparison
    // leaves the function at once.
    system()->installRunner();
    // A tool run begun earlier may still be writing into the map, so it is read under the lock.
    QMutexLocker locker(&seen->mutex);
    QCOMPARE(seen->timeouts.value(QStringLiteral("ifconfig")), 1234);
    QCOMPARE(seen->timeouts.value(QStringLiteral("ifup")), 120000);
}

void TestNetworkManager::scanCells_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("name"); // empty: not listed
    QTest::addColumn<int>("encryption");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("quality");

    // Puts the line that starts a cell in front, as the parser needs it to recognize one.
    auto cell = [](char const *lines) { return QStringLiteral("Cell 01 - Address: 00:11:22:33:44:55\n") + lines; };
    // Key off gives no encryption, and 70 of 70 is a quality of 100.
    QTest::newRow("open") << cell("ESSID:\"Bar\"\nEncryption key:off\nQuality=70/70  Signal level=-40 dBm\n") << "Bar"
                          << int(AccessPoint::None) << -40 << 100;
    // A key without any mention of WPA is taken as WEP. 35 of 70 gives 50.
    QTest::newRow("WEP") << cell("ESSID:\"Bar\"\nEncryption key:on\nQuality=35/70  Signal level=-60 dBm\n") << "Bar"
                         << int(AccessPoint::WEP) << -60 << 50;
    // The quality is rounded up: 1 of 3 is 33.3 and becomes 34. The row below does the same, where
    // 43 of 70 is 61.4 and becomes 62.
    QTest::newRow("WPA2 personal") << cell("ESSID:\"Shop\"\nEncryption key:on\nIE: IEEE 802.11i/WPA2 Version 1\n"
                                           "Authentication Suites (1) : PSK\nQuality=1/3  Signal level=-71 dBm\n")
                                   << "Shop" << int(AccessPoint::WPApersonal) << -71 << 34;
    // iwlist prints a blank before the suite.
    QTest::newRow("WPA2 enterprise") << cell(
        "ESSID:\"Corp\"\nEncryption key:on\nIE: IEEE 802.11i/WPA2 Version 1\n"
        "Group Cipher : CCMP\nAuthentication Suites (1) : 802.1x\nQuality=43/70  Signal level=-55 dBm\n")
                                     << "Corp" << int(AccessPoint::WPAenterprise) << -55 << 62;
    QTest::newRow("WPA in the name") << cell("Encryption key:off\nESSID:\"MyWPAnet\"\n") << "MyWPAnet"
                                     << int(AccessPoint::WPApersonal) << -999 << 0;
    // A zero after the slash gives quality 0 and no division. With no line about the key the
    // encryption is WEP.
    QTest::newRow("quality over zero") << cell("ESSID:\"Bar\"\nQuality=5/0  Signal level=-40 dBm\n") << "Bar"
                                       << int(AccessPoint::WEP) << -40 << 0;
    // The figure may follow a colon in place of the equals sign. A level that is missing reads as
    // -999.
    QTest::newRow("no level") << cell("ESSID:\"Bar\"\nQuality:0/100\n") << "Bar" << int(AccessPoint::WEP) << -999 << 0;
    // A name without its closing quote is ignored and the earlier one stays; the key line without
    // a value does not change the encryption either.
    QTest::newRow("one quote only") << cell("ESSID:\"Bar\"\nESSID:\"Broken\nEncryption key\n") << "Bar"
                                    << int(AccessPoint::WEP) << -999 << 0;
    // An access point without a name is left out of the list, so the figures of this row are not
    // compared.
    QTest::newRow("hidden, empty") << cell("ESSID:\"\"\nEncryption key:off\n") << QString() << 0 << 0 << 0;
    // The four characters backslash, x, 0, 0 as text, not a real zero byte; a name made of them
    // counts as hidden.
    QTest::newRow("hidden, zero byte") << cell("ESSID:\"\\x00\"\nEncryption key:off\n") << QString() << 0 << 0 << 0;
    QTest::newRow("no cell") << QStringLiteral("wlan0     No scan results\n") << QString() << 0 << 0 << 0;
}

// The cell rules of the scan.
void TestNetworkManager::scanCells()
{
    QFETCH(QString, cell);
    QFETCH(QString, name);
    QFETCH(int, encryption);
    QFETCH(int, level);
    QFETCH(int, quality);

    // As iwlist indents them.
    QString indented;
    // Ten blanks before each line, so the parser has to cope with the indentation. The empty piece
    // after the last line break becomes a line of blanks.
    for (QString const &line : cell.split(QLatin1Char('\n')))
        indented += QStringLiteral("          ") + line + QLatin1Char('\n');
    // Takes ownership of the parsed access points and deletes them when the test ends.
    QObject parent;
    QList<AccessPoint *> const points
        = NetworkManager::parseScanOutput(QStringLiteral("wlan0     Scan completed :\n") + indented, &parent);
    QCOMPARE(points.size(), name.isEmpty() ? 0 : 1);
    // There is no access point to look at, so the remaining comparisons must not run.
    if (name.isEmpty())
        return;
    AccessPoint const *point = points.first();
    QCOMPARE(point->parent(), &parent);
    QCOMPARE(point->name(), name);
    QCOMPARE(int(point->encryptionMethod()), encryption);
    QCOMPARE(point->rssi(), level);
    QCOMPARE(int(point->quality()), quality);
    // The same in every listed row, even for open networks: the parser leaves the authentication
    // at this value.
    QCOMPARE(point->authenticationToString(), QStringLiteral("PEAP"));
}

void TestNetworkManager::scan_data()
{
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<bool>("wifiActive");
    QTest::addColumn<int>("upExit");
    // How many runs of iwlist print nothing before one gives the list.
    QTest::addColumn<int>("emptyRuns");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("commands");

    QStringList const scan { "iwlist wlan0 scan" };
    QStringList const up { "ifconfig wlan0 up" };
    QStringList const down { "ifconfig wlan0 down" };
    // Refused before any tool is run, hence the empty list.
    QTest::newRow("switch off") << false << false << 0 << 0 << false
                                << "Please, enable safety switch before network scanning" << QStringList();
    // The interface is taken down again even though raising it failed, and no scan is tried.
    QTest::newRow("wlan0 not up") << true << false << 1 << 0 << false << "Could not activate WiFi interface"
                                  << (up + down);
    QTest::newRow("at once, Wi-Fi inactive") << true << false << 0 << 0 << true << QString() << (up + scan + down);
    QTest::newRow("at once, Wi-Fi active") << true << true << 0 << 0 << true << QString() << (up + scan);
    // Two runs without output and a third with it: three scans in the list, but wlan0 is raised
    // once.
    QTest::newRow("third run") << true << true << 0 << 2 << true << QString() << (up + scan + scan + scan);
    // Seven runs are the limit. After that wlan0 is taken down, although Wi-Fi is active in this
    // row.
    QTest::newRow("never") << true << true << 0 << 7 << false << "Could not scan available Access Points"
                           << (up + scan + scan + scan + scan + scan + scan + scan + down);
}

// The scan: wlan0 raised, iwlist retried while it answers nothing, the list replaced only by a scan that got an
// answer, wlan0 taken down again when Wi-Fi is inactive.
void TestNetworkManager::scan()
{
    QFETCH(bool, switchOn);
    QFETCH(bool, wifiActive);
    QFETCH(int, upExit);
    QFETCH(int, emptyRuns);
    QFETCH(bool, answer);
    QFETCH(QString, error);
    QFETCH(QStringList, commands);

    // The pauses between the tries shrink to a thousandth, so the row with seven empty runs stays
    // short.
    TimerScale::setFactor(0.001);
    makeBoard(true);
    NetworkManager *network = manager();
    if (switchOn)
        this->switchOn(true);
    network->wifiParameters()->setIsActive(wifiActive);
    // Three cells, the second without a name, so two access points are expected.
    QByteArray const output = "wlan0     Scan completed :\n"
                              "          Cell 01 - Address: 00:11:22:33:44:55\n"
                              "                    ESSID:\"Bar\"\n"
                              "                    Quality=70/70  Signal level=-40 dBm\n"
                              "                    Encryption key:off\n"
                              "          Cell 02 - Address: 00:11:22:33:44:56\n"
                              "                    ESSID:\"\"\n"
                              "          Cell 03 - Address: 00:11:22:33:44:57\n"
                              "                    ESSID:\"Corp\"\n"
                              "                    Quality=35/70  Signal level=-66 dBm\n"
                              "                    IE: IEEE 802.11i/WPA2 Version 1\n"
                              "                    Authentication Suites (1) : 802.1x\n";
    // Counts the iwlist runs over both scans of this test; atomic because the runner need not be
    // called on the main thread.
    std::atomic<int> runs { 0 };
    system()->setExitCode(QStringLiteral("ifconfig wlan0 up"), upExit);
    system()->setAction(QStringLiteral("iwlist"), [&](WindowsTools::Invocation const &) {
        // The output is chosen just before it is handed out. With two empty runs, the counter
        // values 1 and 2 give nothing and 3 gives the list; every later run gives it as well.
        system()->setOutput(QStringLiteral("iwlist wlan0 scan"), ++runs > emptyRuns ? output : QByteArray());
    });
    system()->clearCalls();
    QSignalSpy list(network, &NetworkManager::availableAPsChanged);

    QCOMPARE(network->scanWifiNetworks(), answer);
    QCOMPARE(shown(networkRuns()), shown(commands));
    // A failed scan does not announce a new list, and a successful one does so once, however many
    // tries it took.
    QCOMPARE(list.count(), answer ? 1 : 0);
    if (!answer) {
        QCOMPARE(network->lastError(), error);
        QCOMPARE(network->accessPoints().size(), 0);
        return;
    }
    QList<AccessPoint *> const points = network->accessPoints();
    QCOMPARE(points.size(), 2);
    QCOMPARE(points.at(0)->name(), QStringLiteral("Bar"));
    QCOMPARE(int(points.at(0)->encryptionMethod()), int(AccessPoint::None));
    QCOMPARE(points.at(1)->name(), QStringLiteral("Corp"));
    QCOMPARE(int(points.at(1)->encryptionMethod()), int(AccessPoint::WPAenterprise));
    QCOMPARE(int(points.at(1)->quality()), 50);
    // The manager owns the listed access points; callers get plain pointers and must not delete
    // them.
    QCOMPARE(points.at(1)->parent(), network);

    // A second scan replaces the list; the old access points go with the event loop.
    QPointer<AccessPoint> const old = points.at(0);
    // The counter is already past the empty runs, so this scan gets its list on the first try.
    QVERIFY(network->scanWifiNetworks());
    QCOMPARE(network->accessPoints().size(), 2);
    QVERIFY(!network->accessPoints().contains(old.data()));
    // The old object is deleted later, by the event loop, so code that still holds the pointer
    // during the scan does not lose it at once.
    QTRY_VERIFY(old.isNull());
}

// Uses an application object without a user interface, so the tests need no display but still have
// the event loop that timers, queued calls and late deletions depend on.
QTEST_GUILESS_MAIN(TestNetworkManager)

#include "tst_networkmanager.moc"
