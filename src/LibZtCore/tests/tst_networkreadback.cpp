/*
 * Checks how NetworkManager reads the network state back: addresses and MACs through an interface
 * lookup, the gateway from the output of "route -n", the name server from the resolver file. Each
 * test that touches the system builds a Board, feeds it prepared text and interface entries, calls
 * the manager and then compares parameter objects, log lines and the commands that were run. The
 * larger tests are table driven, with a data slot listing inputs next to expected results. The
 * parsers are called both through the manager and directly on the same text, so the two ways must
 * agree.
 */
#include "TestCoreEnvironment.h"

#include "machine/NetworkManager.h"

#include "HardwareEnvironment.h"
#include "LogTestHelpers.h"
#include "system/SystemRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

using Info = NetworkManager::InterfaceInfo;

// The readable values of one parameter object.
struct Values
{
    // A default Values stands for DHCP with every text empty. The tables use it both as a start
    // state and as the expected state of an interface that must stay untouched. The rows fill
    // Values by position, so the order of these fields is part of every row.
    bool dhcp = true;
    QString ip;
    QString netmask;
    QString gateway;
    QString dns;
    QString mac;

    // Goes through the public setters, so a start state is entered the same way as any other
    // change, and change signals may come from it.
    void applyTo(NetworkParameters &parameters) const
    {
        parameters.setIsDHCP(dhcp);
        parameters.setIpAddress(ip);
        parameters.setMaskIpAddress(netmask);
        parameters.setGatewayIpAddress(gateway);
        parameters.setDNSIpAddress(dns);
        parameters.setMacAddress(mac);
    }
    // The braces fill the fields by position, so the getters must stand in the order of the
    // declarations above. A swap of two texts would still compile.
    static Values of(NetworkParameters const &parameters)
    {
        return { parameters.isDHCP(), parameters.ipAddress(), parameters.maskIpAddress(),
            parameters.gatewayIpAddress(), parameters.dnsIpAddress(), parameters.macAddress() };
    }
    // QString compares a null text equal to an empty one, so rows may write {} or QString() for
    // "no value" without caring which of the two the manager leaves.
    bool operator==(Values const &other) const
    {
        return dhcp == other.dhcp && ip == other.ip && netmask == other.netmask && gateway == other.gateway
            && dns == other.dns && mac == other.mac;
    }
};

// QCOMPARE finds this overload by argument lookup and prints both sides with it when they differ.
// The result is allocated by QTest::toString and released by the test library. The five texts go
// in with one arg call, so a percent sign inside a value isn't taken for a place marker.
char *toString(Values const &values)
{
    return QTest::toString(QStringLiteral("dhcp %1, ip '%2', netmask '%3', gateway '%4', dns '%5', mac '%6'")
                               .arg(values.dhcp)
                               .arg(values.ip, values.netmask, values.gateway, values.dns, values.mac));
}

// The last field marks the entry as IPv4; v4 and v6 differ only in it.
NetworkManager::InterfaceAddress v4(QString const &ip, QString const &netmask) { return { ip, netmask, true }; }
NetworkManager::InterfaceAddress v6(QString const &ip, QString const &netmask) { return { ip, netmask, false }; }

QByteArray const RouteTable("Kernel IP routing table\n"
                            "Destination     Gateway         Genmask         Flags Metric Ref    Use Iface\n"
                            "0.0.0.0         192.168.1.1     0.0.0.0         UG    0      0        0 eth0\n"
                            "192.168.1.0     0.0.0.0         255.255.255.0   U     0      0        0 eth0\n");
QByteArray const Resolver("# written by the DHCP client\nnameserver 192.168.1.254\nnameserver 8.8.8.8\n");
QString const EthernetMac = QStringLiteral("00:11:22:33:44:55");
QString const WifiMac = QStringLiteral("66:77:88:99:AA:BB");
QString const NoAddressLine = QStringLiteral("void NetworkManager::getIPAndMac() : No IP address found for eth0 !");

// Writes below the root that SystemRoot maps the name to, so callers build their Board first. The
// result of mkpath isn't looked at, because a missing directory makes open fail and the function
// return false. Empty contents succeed too: zero bytes written equals size zero, and an empty file
// is left behind.
bool writeSystemFile(QString const &systemName, QByteArray const &contents)
{
    QString const name = zttools::system::SystemRoot::path(systemName);
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile file(name);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(contents) == contents.size();
}

// The board with the recording runner, and a manager whose interface listing the test gives.
class Board
{
public:
    // The environment is set up before the manager, so that the manager is constructed inside it.
    // The lookup captures this and reads the map at the time of each call, so a test can change
    // interfaces after construction. A name that isn't in the map gives a default Info.
    explicit Board(int platform = HardwareEnvironment::PlatformBoard)
    {
        CoreEnvironmentOptions options;
        options.platform = platform;
        m_core = std::make_unique<CoreEnvironmentFixture>(options);
        manager = std::make_unique<NetworkManager>();
        manager->setInterfaceLookup([this](QString const &name) { return interfaces.value(name); });
    }

    // Members are destroyed in reverse order of declaration, which would take m_core down before
    // the manager. The explicit reset ends the manager while its environment and the interface map
    // still exist.
    ~Board() { manager.reset(); }
    // The lookup holds the address of this Board, so a copy's manager would read the map of
    // another object.
    Board(Board const &) = delete;
    Board &operator=(Board const &) = delete;

    SystemRootFixture &system() const { return *m_core->system(); }

    QMap<QString, Info> interfaces;
    std::unique_ptr<NetworkManager> manager;

private:
    std::unique_ptr<CoreEnvironmentFixture> m_core;
};

} // namespace

// Lets addColumn, the row operator and QFETCH carry these types. The macro has to stand outside
// the unnamed namespace, at global scope.
Q_DECLARE_METATYPE(Values)
Q_DECLARE_METATYPE(NetworkManager::InterfaceInfo)

class TestNetworkReadback : public QObject
{
    Q_OBJECT

private slots:
    // The test library runs a slot once per row of the slot with the same name plus _data, and
    // once if there is none. Renaming one of a pair breaks the link.
    void refresh_data();
    void refresh();
    void refreshFromAnotherThread();
    void defaultGateway_data();
    void defaultGateway();
    void firstNameServer_data();
    void firstNameServer();
    void missingResolverFile();
    void wifiMacTakenOnce();
    void ipByte_data();
    void ipByte();
    void addressCheck_data();
    void addressCheck();
    void desktopRunsNothing();
};

// Each row gives the state of both objects before the refresh, the two interface entries, the
// expected state after it, and whether the log line about a missing eth0 address is expected.
// Values must follow the column order.
void TestNetworkReadback::refresh_data()
{
    QTest::addColumn<Values>("ethernetBefore");
    QTest::addColumn<Values>("wifiBefore");
    QTest::addColumn<Info>("eth0");
    QTest::addColumn<Info>("wlan0");
    QTest::addColumn<Values>("ethernetAfter");
    QTest::addColumn<Values>("wifiAfter");
    QTest::addColumn<bool>("noAddressLine");

    Values const dhcp;
    // The MAC is left empty so that a row can show it being filled even in static mode, while
    // address and name server stay.
    Values const staticEthernet { false, QStringLiteral("10.9.9.9"), QStringLiteral("255.0.0.0"),
        QStringLiteral("10.0.0.1"), QStringLiteral("4.4.4.4"), QString() };
    // Equal to what the lookup returns for an unknown name, so it stands for an absent interface.
    Info const none;
    // The IPv6 entry comes first on purpose: taking simply the first entry would give the fe80
    // address instead of 192.168.1.20.
    Info const eth0 { true, EthernetMac,
        { v6(QStringLiteral("fe80::211:22ff:fe33:4455"), QStringLiteral("ffff:ffff:ffff:ffff::")),
            v4(QStringLiteral("192.168.1.20"), QStringLiteral("255.255.255.0")) } };
    Info const wlan0 { true, WifiMac, { v4(QStringLiteral("192.168.1.30"), QStringLiteral("255.255.255.0")) } };

    QTest::newRow("DHCP Ethernet, IPv6 entry passed over")
        << dhcp << dhcp << eth0 << none
        << Values { true, QStringLiteral("192.168.1.20"), QStringLiteral("255.255.255.0"),
               QStringLiteral("192.168.1.1"), QStringLiteral("192.168.1.254"), EthernetMac }
        << dhcp << false;
    QTest::newRow("last IPv4 entry wins")
        << dhcp << dhcp
        << Info { true, EthernetMac,
               { v4(QStringLiteral("10.0.0.5"), QStringLiteral("255.0.0.0")),
                   v4(QStringLiteral("10.0.0.6"), QStringLiteral("255.255.0.0")) } }
        << none
        << Values { true, QStringLiteral("10.0.0.6"), QStringLiteral("255.255.0.0"), QStringLiteral("192.168.1.1"),
               QStringLiteral("192.168.1.254"), EthernetMac }
        << dhcp << false;
    // A netmask the parser refuses leaves the one before.
    QTest::newRow("entry without netmask")
        << Values { true, {}, QStringLiteral("255.0.0.0"), {}, {}, {} } << dhcp
        << Info { true, EthernetMac, { v4(QStringLiteral("10.0.0.5"), QString()) } } << none
        << Values { true, QStringLiteral("10.0.0.5"), QStringLiteral("255.0.0.0"), QStringLiteral("192.168.1.1"),
               QStringLiteral("192.168.1.254"), EthernetMac }
        << dhcp << false;
    QTest::newRow("DHCP Ethernet with IPv6 only loses its address")
        << Values { true, QStringLiteral("10.9.9.9"), QStringLiteral("255.0.0.0"), {}, {}, {} } << dhcp
        << Info { true, EthernetMac, { v6(QStringLiteral("fe80::1"), QStringLiteral("ffff:ffff:ffff:ffff::")) } }
        << none
        << Values { true, QString(), QStringLiteral("255.0.0.0"), QStringLiteral("192.168.1.1"),
               QStringLiteral("192.168.1.254"), EthernetMac }
        << dhcp << true;
    // A static interface keeps its address and its name server; Wi-Fi takes the system's name server in any
    // mode, and its MAC only once it is not the zero address.
    QTest::newRow("static interfaces")
        << staticEthernet << Values { false, QStringLiteral("10.1.1.1"), QStringLiteral("255.0.0.0"), {}, {}, {} }
        << Info { true, EthernetMac, {} }
        << Info { true, QStringLiteral("00:00:00:00:00:00"),
               { v4(QStringLiteral("192.168.1.30"), QStringLiteral("255.255.255.0")) } }
        << Values { false, QStringLiteral("10.9.9.9"), QStringLiteral("255.0.0.0"), QStringLiteral("192.168.1.1"),
               QStringLiteral("4.4.4.4"), EthernetMac }
        << Values { false, QStringLiteral("192.168.1.30"), QStringLiteral("255.255.255.0"),
               QStringLiteral("192.168.1.1"), QStringLiteral("192.168.1.254"), QString() }
        << false;
    // With eth0 absent and Ethernet on DHCP the log line is expected, yet the Ethernet object gets
    // neither gateway nor name server.
    QTest::newRow("Wi-Fi on DHCP")
        << dhcp << dhcp << none << wlan0 << dhcp
        << Values { true, QStringLiteral("192.168.1.30"), QStringLiteral("255.255.255.0"),
               QStringLiteral("192.168.1.1"), QStringLiteral("192.168.1.254"), WifiMac }
        << true;
    // The route table and resolver file are present here as well, but without an interface nothing
    // of them is entered. Ethernet is static, so no log line is expected.
    QTest::newRow("no interfaces") << staticEthernet << dhcp << none << none << staticEthernet << dhcp << false;
}

void TestNetworkReadback::refresh()
{
    QFETCH(Values, ethernetBefore);
    QFETCH(Values, wifiBefore);
    QFETCH(Info, eth0);
    QFETCH(Info, wlan0);
    QFETCH(Values, ethernetAfter);
    QFETCH(Values, wifiAfter);
    QFETCH(bool, noAddressLine);

    Board board;
    board.system().setOutput(QStringLiteral("route -n"), RouteTable);
    QVERIFY(writeSystemFile(NetworkManager::ResolverFile, Resolver));
    board.interfaces.insert(QStringLiteral("eth0"), eth0);
    board.interfaces.insert(QStringLiteral("wlan0"), wlan0);
    NetworkManager &manager = *board.manager;
    // The start states go in before the refresh, so each expected value shows whether it was kept,
    // replaced or cleared.
    ethernetBefore.applyTo(*manager.ethernetParameters());
    wifiBefore.applyTo(*manager.wifiParameters());

    LogLineCatcher catcher;
    manager.getIPAndMac();

    QCOMPARE(Values::of(*manager.ethernetParameters()), ethernetAfter);
    QCOMPARE(Values::of(*manager.wifiParameters()), wifiAfter);
    // Compared with the expected flag instead of just verified, so rows with false also prove that
    // the line is absent.
    QCOMPARE(trimmedMessages(catcher, LogLevel::Debug).contains(NoAddressLine), noAddressLine);
    // One refresh serves both interfaces with a single run of the command.
    QCOMPARE(board.system().commandLines(), QStringList { QStringLiteral("route -n") });
}

// A task's refresh reads where it runs and enters the values on the main thread: no change signal comes from
// another thread.
void TestNetworkReadback::refreshFromAnotherThread()
{
    Board board;
    board.system().setOutput(QStringLiteral("route -n"), RouteTable);
    QVERIFY(writeSystemFile(NetworkManager::ResolverFile, Resolver));
    board.interfaces.insert(QStringLiteral("eth0"),
        Info { true, EthernetMac, { v4(QStringLiteral("192.168.1.20"), QStringLiteral("255.255.255.0")) } });
    board.interfaces.insert(QStringLiteral("wlan0"), Info { true, WifiMac, {} });
    NetworkManager &manager = *board.manager;

    QList<QThread *> signalThreads;
    auto const record = [&signalThreads] { signalThreads.append(QThread::currentThread()); };
    QList<NetworkParameters *> const objects { manager.ethernetParameters(), manager.wifiParameters() };
    for (NetworkParameters *parameters : objects) {
        // A direct connection runs the recorder in the thread that emits. With the default type, a
        // signal from the task would be queued to the thread of this object, and the recorder
        // would see the main thread in any case.
        connect(parameters, &NetworkParameters::ipAddressChanged, this, record, Qt::DirectConnection);
        connect(parameters, &NetworkParameters::gatewayIpAddressChanged, this, record, Qt::DirectConnection);
        connect(parameters, &NetworkParameters::dnsIpAddressChanged, this, record, Qt::DirectConnection);
        connect(parameters, &NetworkParameters::macAddressChanged, this, record, Qt::DirectConnection);
    }

    std::unique_ptr<QThread> task(QThread::create([&manager] { manager.getIPAndMac(); }));
    task->start();
    // The polling keeps handling events, which the main thread must do for the task's values to be
    // entered there. A plain wait() at this point would block it.
    QTRY_VERIFY(task->isFinished());
    task->wait();

    QCOMPARE(manager.ethernetParameters()->ipAddress(), QStringLiteral("192.168.1.20"));
    QCOMPARE(manager.wifiParameters()->macAddress(), WifiMac);
    // The loop below would pass on an empty list, so this makes sure that signals were recorded.
    // Ethernet alone goes from empty to a value in address, gateway, name server and MAC.
    QVERIFY(signalThreads.size() >= 6);
    for (QThread *thread : qAsConst(signalThreads))
        QCOMPARE(thread, QThread::currentThread());
}

void TestNetworkReadback::defaultGateway_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QString>("gateway");

    QTest::newRow("table with runs of blanks") << RouteTable << QStringLiteral("192.168.1.1");
    // Columns are separated by runs of tabs and blanks, and blanks before the destination don't
    // count as a column.
    QTest::newRow("tabs and leading blanks") << QByteArray("\t 0.0.0.0\t\t10.0.0.1 0.0.0.0 UG 0 0 0 wlan0\n")
                                             << QStringLiteral("10.0.0.1");
    QTest::newRow("first default route wins")
        << QByteArray("0.0.0.0 10.0.0.1 0.0.0.0 UG 0 0 0 eth0\n0.0.0.0 10.0.0.2 0.0.0.0 UG 0 0 0 wlan0\n")
        << QStringLiteral("10.0.0.1");
    QTest::newRow("no default route")
        << QByteArray("Kernel IP routing table\n192.168.1.0 0.0.0.0 255.255.255.0 U 0 0 0 eth0\n") << QString();
    // The first default-route line decides, even without its gateway column.
    QTest::newRow("default route without gateway")
        << QByteArray("0.0.0.0   \n0.0.0.0 10.0.0.2 0.0.0.0 UG 0 0 0 eth0\n") << QString();
    QTest::newRow("no output") << QByteArray() << QString();
}

void TestNetworkReadback::defaultGateway()
{
    QFETCH(QByteArray, output);
    QFETCH(QString, gateway);

    Board board;
    board.system().setOutput(QStringLiteral("route -n"), output);
    QCOMPARE(board.manager->getGatewayAddress(), gateway);
    // Checked before the direct parser call, after exactly one query, so the single command
    // belongs to getGatewayAddress.
    QCOMPARE(board.system().commandLines(), QStringList { QStringLiteral("route -n") });
    QCOMPARE(NetworkManager::parseDefaultGateway(output), gateway);
}

void TestNetworkReadback::firstNameServer_data()
{
    QTest::addColumn<QByteArray>("resolver");
    QTest::addColumn<QString>("nameServer");

    QTest::newRow("first of two") << Resolver << QStringLiteral("192.168.1.254");
    QTest::newRow("IPv6") << QByteArray("nameserver fd00::1\n") << QStringLiteral("fd00::1");
    QTest::newRow("without line feed") << QByteArray("nameserver 1.1.1.1") << QStringLiteral("1.1.1.1");
    // Only a blank separates; the first "nameserver" line decides.
    QTest::newRow("line without second piece") << QByteArray("nameserver\nnameserver 8.8.8.8\n") << QString();
    // The line does begin with the keyword, but it has no blank to split at and so no second
    // piece.
    QTest::newRow("tab instead of blank") << QByteArray("nameserver\t8.8.8.8\n") << QString();
    QTest::newRow("indented line is no name server") << QByteArray(" nameserver 8.8.8.8\n") << QString();
    // The length is given because the constructor would otherwise stop at the zero byte and the
    // row would lose its point: 11 bytes for the search line, 1 zero byte and 19 for the name
    // server line make 31.
    QTest::newRow("text ends at a zero byte") << QByteArray("search lan\n\0nameserver 8.8.8.8\n", 31) << QString();
    QTest::newRow("empty file") << QByteArray() << QString();
}

void TestNetworkReadback::firstNameServer()
{
    QFETCH(QByteArray, resolver);
    QFETCH(QString, nameServer);

    Board board;
    QVERIFY(writeSystemFile(NetworkManager::ResolverFile, resolver));
    QCOMPARE(board.manager->getFirstDNSAddress(), nameServer);
    QCOMPARE(NetworkManager::parseFirstNameServer(resolver), nameServer);
}

// No resolver file: a warning, and the name servers the objects hold stay.
void TestNetworkReadback::missingResolverFile()
{
    Board board;
    // Both interfaces are present, since absent ones would keep their name servers anyway and the
    // test would prove nothing about the file.
    board.interfaces.insert(QStringLiteral("eth0"), Info { true, EthernetMac, {} });
    board.interfaces.insert(QStringLiteral("wlan0"), Info { true, WifiMac, {} });
    board.manager->ethernetParameters()->setDNSIpAddress(QStringLiteral("4.4.4.4"));
    board.manager->wifiParameters()->setDNSIpAddress(QStringLiteral("4.4.8.8"));

    LogLineCatcher catcher;
    QCOMPARE(board.manager->getFirstDNSAddress(), QString());
    board.manager->getIPAndMac();

    QCOMPARE(board.manager->ethernetParameters()->dnsIpAddress(), QStringLiteral("4.4.4.4"));
    QCOMPARE(board.manager->wifiParameters()->dnsIpAddress(), QStringLiteral("4.4.8.8"));
    // One warning comes from the direct call and one from the refresh, which therefore tries the
    // file once for both interfaces.
    QCOMPARE(trimmedMessages(catcher, LogLevel::Warning).count(
                 QStringLiteral("QString NetworkManager::getFirstDNSAddress() const Couldn't open /etc/resolv.conf")),
        2);
}

// Walks through the states of wlan0: absent, zero address, real address, then a different one. The
// first two give an empty result, the third is taken, and from then on the held MAC is returned
// whatever the interface reports.
void TestNetworkReadback::wifiMacTakenOnce()
{
    Board board;
    NetworkManager &manager = *board.manager;
    QSignalSpy changes(manager.wifiParameters(), &NetworkParameters::macAddressChanged);

    QCOMPARE(manager.updateWiFiMAC(), QString());
    board.interfaces.insert(QStringLiteral("wlan0"), Info { true, QStringLiteral("00:00:00:00:00:00"), {} });
    QCOMPARE(manager.updateWiFiMAC(), QString());
    board.interfaces[QStringLiteral("wlan0")].hardwareAddress = WifiMac;
    QCOMPARE(manager.updateWiFiMAC(), WifiMac);
    board.interfaces[QStringLiteral("wlan0")].hardwareAddress = QStringLiteral("12:34:56:78:9A:BC");
    QCOMPARE(manager.updateWiFiMAC(), WifiMac);
    // The full refresh follows the same rule and must not bring in the changed address either.
    manager.getIPAndMac();
    QCOMPARE(manager.wifiParameters()->macAddress(), WifiMac);
    // Four updates and a refresh give one change signal, for the step from empty to WifiMac.
    QCOMPARE(changes.count(), 1);
}

void TestNetworkReadback::ipByte_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("part");

    QTest::newRow("first") << QStringLiteral("192.168.1.20") << 0 << QStringLiteral("192");
    QTest::newRow("last") << QStringLiteral("192.168.1.20") << 3 << QStringLiteral("20");
    QTest::newRow("past the end") << QStringLiteral("192.168.1.20") << 4 << QString();
    QTest::newRow("negative") << QStringLiteral("192.168.1.20") << -1 << QString();
    // Empty parts count: "10..1.2" splits into "10", "", "1" and "2", so index 1 is empty and
    // index 2 is "1". Dropping the empty part would shift "1" to index 1.
    QTest::newRow("empty part kept in place") << QStringLiteral("10..1.2") << 1 << QString();
    QTest::newRow("after the empty part") << QStringLiteral("10..1.2") << 2 << QStringLiteral("1");
    QTest::newRow("empty address") << QString() << 0 << QString();
}

void TestNetworkReadback::ipByte()
{
    QFETCH(QString, address);
    QFETCH(int, index);
    QFETCH(QString, part);

    // No Board is needed, as the result depends only on the two arguments.
    NetworkManager manager;
    QCOMPARE(manager.getIpByte(address, index), part);
}

void TestNetworkReadback::addressCheck_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("address");

    QTest::newRow("IPv4") << QStringLiteral("192.168.1.20") << true;
    QTest::newRow("IPv6") << QStringLiteral("fe80::1") << true;
    QTest::newRow("empty") << QString() << false;
    // Four numeric parts aren't enough; 256 is one above the largest value of a byte.
    QTest::newRow("part above 255") << QStringLiteral("192.168.1.256") << false;
    QTest::newRow("name") << QStringLiteral("router.lan") << false;
    QTest::newRow("three parts and text") << QStringLiteral("192.168.x") << false;
}

void TestNetworkReadback::addressCheck()
{
    QFETCH(QString, text);
    QFETCH(bool, address);

    QCOMPARE(NetworkManager::checkIPaddrStr(text), address);
}

// On the desktop the routing table is not asked for, and the objects keep their gateway.
void TestNetworkReadback::desktopRunsNothing()
{
    Board board(HardwareEnvironment::PlatformDesktop);
    board.system().setOutput(QStringLiteral("route -n"), RouteTable);
    board.interfaces.insert(QStringLiteral("eth0"), Info { true, EthernetMac, {} });
    board.manager->ethernetParameters()->setGatewayIpAddress(QStringLiteral("10.0.0.1"));

    board.manager->getIPAndMac();

    QCOMPARE(board.system().commandLines(), QStringList());
    QCOMPARE(board.manager->ethernetParameters()->gatewayIpAddress(), QStringLiteral("10.0.0.1"));
}

// Supplies a main with a core application only, which gives the event loop the thread test relies
// on without needing a display. The moc file is included below because the Q_OBJECT class is
// declared in a source file.
QTEST_GUILESS_MAIN(TestNetworkReadback)
#include "tst_networkreadback.moc"
