/*
 * Checks the texts NetworkManager builds for the interfaces, supplicant and resolver files, and
 * how it writes them and reads them back. Table rows supply settings and the exact text expected;
 * a test copies the settings into a new manager, compares the text it returns, lets it update the
 * file and reads that file again. Files are reached through SystemRoot::path, so a test that
 * touches them creates its SystemRootFixture first, ahead of the manager. The last test needs the
 * opposite, no system root at all. Expectations are compared character for character, so blank
 * lines, spaces and final line ends count.
 */
#include "FileSizeLimit.h"
#include "SystemRootFixture.h"

#include "machine/NetworkManager.h"

#include "LogTestHelpers.h"
#include "system/SystemRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>

namespace {

// The line holding a single space before the loopback comment is part of the expected text, as are
// the similar lines that open the two blocks below.
QString const Header = QStringLiteral("#\n# /etc/network/interfaces -- configuration file for ifup(8), ifdown(8)\n#\n \n"
                                      "# The loopback interface\nauto lo\niface lo inet loopback\n");
// Each block getter returns its comment lines together with the settings, so this prefix stands in
// the expected block even when the interface is inactive.
QString const WiredComment = QStringLiteral(" \n# Wired interfaces\n");
QString const WirelessComment = QStringLiteral(" \n# Wireless interfaces\n");
// Follows the address lines of an active Wi-Fi block, on DHCP and static alike; the Ethernet block
// never has it.
QString const WirelessTail
    = QStringLiteral("wireless-mode managed\nwpa-driver nl80211,wext\nwpa-conf /etc/wpa_supplicant.conf\n");
// Stands in front of every supplicant expectation, also where no network block follows.
QString const SupplicantHeader = QStringLiteral("update_config=1\nctrl_interface=/var/run/wpa_supplicant\n");

// One interface's settings as a table row gives them.
struct Interface
{
    // The rows fill this struct by position, so the order of the members is part of its use:
    // exchanging two of the four strings would still compile and would quietly change what the
    // rows mean. Interface() without values is inactive and on DHCP.
    bool active = false;
    bool dhcp = true;
    QString ip;
    QString netmask;
    QString gateway;
    QString dns;

    // Sets all six values, empty ones included, so a row does not depend on what a new manager
    // holds for them.
    void applyTo(NetworkParameters &parameters) const
    {
        parameters.setIsActive(active);
        parameters.setIsDHCP(dhcp);
        parameters.setIpAddress(ip);
        parameters.setMaskIpAddress(netmask);
        parameters.setGatewayIpAddress(gateway);
        parameters.setDNSIpAddress(dns);
    }
};

Interface dhcpOn() { return { true, true, {}, {}, {}, {} }; }
// The name server comes last and may be left out, because the interfaces text does not contain it;
// the resolver rows pass it.
Interface staticOn(QString const &ip, QString const &netmask, QString const &gateway, QString const &dns = {})
{
    return { true, false, ip, netmask, gateway, dns };
}

// Returns a marker instead of an empty string when the file cannot be opened. The resolver test
// expects an empty file when both interfaces are on DHCP, and a missing file must not pass for
// that.
QString fileText(QString const &systemName)
{
    QFile file(zttools::system::SystemRoot::path(systemName));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
}

// Creates the parent folder first. The result of mkpath is not looked at, since a folder that
// could not be made shows up as a failed open and gives false.
bool writeSystemFile(QString const &systemName, QByteArray const &contents)
{
    QString const name = zttools::system::SystemRoot::path(systemName);
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile file(name);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(contents) == contents.size();
}

// The folders of the three files, as the board has them.
void makeNetworkFolders()
{
    // mkpath also makes /etc on the way, so this one call serves the files that lie directly in
    // /etc too. The manager does not create folders itself, as the "folder missing" row of
    // failedWrites shows.
    QDir().mkpath(zttools::system::SystemRoot::path(QStringLiteral("/etc/network")));
}

// The entries of a folder below the system root: a write leaves no temporary file behind.
QStringList folderEntries(QString const &systemFolder)
{
    // Hidden is needed because a temporary file may start with a dot and would otherwise go
    // unnoticed. The fixed sorting lets two listings be compared directly, and a missing folder
    // gives an empty list.
    return QDir(zttools::system::SystemRoot::path(systemFolder))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Rebuilds the read and write bits as an octal mode: ReadOwner and WriteOwner alone give 0400 |
// 0200 = 0600. Execute bits are not part of the result.
int unixMode(QString const &systemName)
{
    QFile::Permissions const p = QFileInfo(zttools::system::SystemRoot::path(systemName)).permissions();
    int mode = 0;
    // The & binds tighter than the ?:, so each line tests one flag and then adds its bit or
    // nothing.
    mode |= p & QFile::ReadOwner ? 0400 : 0;
    mode |= p & QFile::WriteOwner ? 0200 : 0;
    mode |= p & QFile::ReadGroup ? 0040 : 0;
    mode |= p & QFile::WriteGroup ? 0020 : 0;
    mode |= p & QFile::ReadOther ? 0004 : 0;
    mode |= p & QFile::WriteOther ? 0002 : 0;
    return mode;
}


} // namespace

// Lets a table column carry an Interface through QVariant, which addColumn and QFETCH rely on. It
// has to stand at global scope, after the type and ahead of its first use as a column.
Q_DECLARE_METATYPE(Interface)

class TestNetworkFiles : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot ending in _data first to build the table, then calls the slot of the
    // same name once for each row. The pairing is by name alone, so both must be renamed together;
    // a slot without such a partner runs once.
    void interfacesText_data();
    void interfacesText();
    void supplicantText_data();
    void supplicantText();
    void supplicantTextWithUnknownAuthentication();
    void resolverText_data();
    void resolverText();
    void wholeFileWrites_data();
    void wholeFileWrites();
    void writeThroughSymbolicLink_data();
    void writeThroughSymbolicLink();
    void failedWrites_data();
    void failedWrites();
    void upToDateRules();
    void unreachableSystemFiles();
};

void TestNetworkFiles::interfacesText_data()
{
    QTest::addColumn<Interface>("ethernet");
    QTest::addColumn<Interface>("wifi");
    QTest::addColumn<bool>("writeZeroGateway");
    QTest::addColumn<QString>("ethernetBlock");
    QTest::addColumn<QString>("wifiBlock");

    // An inactive interface keeps its comment and one blank line, so both sections are in the file
    // whatever the settings are.
    QString const wiredEmpty = WiredComment + QStringLiteral("\n");
    QString const wirelessEmpty = WirelessComment + QStringLiteral("\n");
    // The two DHCP blocks differ in more than the name: eth0 has an "auto" line, while wlan0 has
    // none and carries the wireless tail.
    QString const wiredDhcp = WiredComment + QStringLiteral("auto eth0\niface eth0 inet dhcp\n\n");
    QString const wirelessDhcp = WirelessComment + QStringLiteral("iface wlan0 inet dhcp\n") + WirelessTail
        + QStringLiteral("\n");

    QTest::newRow("both inactive") << Interface() << Interface() << true << wiredEmpty << wirelessEmpty;
    QTest::newRow("Ethernet on DHCP, Wi-Fi inactive")
        << dhcpOn() << Interface() << true << wiredDhcp << wirelessEmpty;
    QTest::newRow("Wi-Fi on DHCP, Ethernet inactive")
        << Interface() << dhcpOn() << true << wiredEmpty << wirelessDhcp;
    // Inactive interfaces leave their addresses out whatever they hold.
    QTest::newRow("inactive static")
        << Interface { false, false, QStringLiteral("10.0.0.2"), QStringLiteral("255.0.0.0"), {}, {} }
        << Interface { false, false, QStringLiteral("10.0.0.3"), QStringLiteral("255.0.0.0"), {}, {} } << true
        << wiredEmpty << wirelessEmpty;
    QTest::newRow("static, empty gateway written as zero")
        << staticOn(QStringLiteral("192.168.1.10"), QStringLiteral("255.255.255.0"), {})
        << staticOn(QStringLiteral("10.1.2.3"), QStringLiteral("255.255.0.0"), QStringLiteral("10.1.0.1")) << true
        << WiredComment
            + QStringLiteral("auto eth0\niface eth0 inet static\naddress 192.168.1.10\nnetmask 255.255.255.0\n"
                             "gateway 0.0.0.0\n\n")
        << WirelessComment
            + QStringLiteral("iface wlan0 inet static\naddress 10.1.2.3\nnetmask 255.255.0.0\ngateway 10.1.0.1\n")
            + WirelessTail + QStringLiteral("\n");
    // The Tamber leaves the zero gateway out, an empty one included; a real gateway stays.
    QTest::newRow("zero gateway left out")
        << staticOn(QStringLiteral("192.168.1.10"), QStringLiteral("255.255.255.0"), {})
        << staticOn(QStringLiteral("10.1.2.3"), QStringLiteral("255.255.0.0"), QStringLiteral("0.0.0.0")) << false
        << WiredComment
            + QStringLiteral("auto eth0\niface eth0 inet static\naddress 192.168.1.10\nnetmask 255.255.255.0\n\n")
        << WirelessComment + QStringLiteral("iface wlan0 inet static\naddress 10.1.2.3\nnetmask 255.255.0.0\n")
            + WirelessTail + QStringLiteral("\n");
    QTest::newRow("real gateway kept without zero gateway")
        << staticOn(QStringLiteral("192.168.1.10"), QStringLiteral("255.255.255.0"), QStringLiteral("192.168.1.1"))
        << Interface() << false
        << WiredComment
            + QStringLiteral("auto eth0\niface eth0 inet static\naddress 192.168.1.10\nnetmask 255.255.255.0\n"
                             "gateway 192.168.1.1\n\n")
        << wirelessEmpty;
    // An empty address is the zero address; placeholders inside values are not replaced again.
    QTest::newRow("empty address, placeholders in values")
        << staticOn({}, QStringLiteral("%2"), QStringLiteral("%1")) << Interface() << true
        << WiredComment
            + QStringLiteral("auto eth0\niface eth0 inet static\naddress 0.0.0.0\nnetmask %2\ngateway %1\n\n")
        << wirelessEmpty;
}

void TestNetworkFiles::interfacesText()
{
    QFETCH(Interface, ethernet);
    QFETCH(Interface, wifi);
    QFETCH(bool, writeZeroGateway);
    QFETCH(QString, ethernetBlock);
    QFETCH(QString, wifiBlock);

    SystemRootFixture system;
    // Without this folder updateInterfacesFile would fail, whatever the text.
    makeNetworkFolders();
    NetworkManager manager;
    // The flag is set before any text is asked for, because it decides whether the gateway line
    // appears.
    manager.setWriteZeroGateway(writeZeroGateway);
    ethernet.applyTo(*manager.ethernetParameters());
    wifi.applyTo(*manager.wifiParameters());
    // The Wi-Fi block names no network: an SSID holding a placeholder changes nothing.
    manager.wifiParameters()->setSSID(QStringLiteral("net%1"));

    // The three parts are compared singly before the file, so a failure points to the part that
    // differs.
    QCOMPARE(manager.getLocalhostConfig(), Header);
    QCOMPARE(manager.getEth0Config(), ethernetBlock);
    QCOMPARE(manager.getWlan0Config(), wifiBlock);

    QVERIFY(manager.updateInterfacesFile());
    // The file is the parts joined in this order with nothing between them; the blank line after a
    // block belongs to the block itself.
    QCOMPARE(fileText(NetworkManager::InterfacesFile), Header + ethernetBlock + wifiBlock);
}

// The enumerations travel as int so that rows can hold values outside them, such as -1 and 7; the
// test casts them back.
void TestNetworkFiles::supplicantText_data()
{
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<int>("encryption");
    QTest::addColumn<int>("authentication");
    QTest::addColumn<int>("inner");
    QTest::addColumn<QString>("network");

    // An empty SSID outweighs the encryption method: WPA personal is set, yet the block has
    // neither scan_ssid nor psk. This block ends with a line end after the brace, which the blocks
    // for a named network do not have.
    QTest::newRow("no network") << QString() << int(AccessPoint::WPApersonal) << 0 << 0
                                << QStringLiteral("network={\nkey_mgmt=NONE\n}\n");
    QTest::newRow("open") << QStringLiteral("Cafe") << int(AccessPoint::None) << 0 << 0
                          << QStringLiteral("network={\nscan_ssid=1\nssid=\"Cafe\"\nkey_mgmt=NONE\n}");
    // A value below the enumeration gives the same text as an open network, whereas the last row,
    // with a value above it, gives no network block at all.
    QTest::newRow("below the enumeration: open") << QStringLiteral("Cafe") << -1 << 0 << 0
                                                  << QStringLiteral("network={\nscan_ssid=1\nssid=\"Cafe\"\n"
                                                                    "key_mgmt=NONE\n}");
    // WEP keeps key_mgmt=NONE and adds the key as wep_key0; it is the key line that sets it apart
    // from an open network.
    QTest::newRow("WEP") << QStringLiteral("Cafe") << int(AccessPoint::WEP) << 0 << 0
                         << QStringLiteral("network={\nscan_ssid=1\nssid=\"Cafe\"\nwep_key0=\"p4ssw0rd\"\n"
                                           "key_mgmt=NONE\n}");
    // The key is written as psk in quotes, which wpa_supplicant reads as a passphrase, and there
    // is no key_mgmt line.
    QTest::newRow("WPA personal") << QStringLiteral("Cafe") << int(AccessPoint::WPApersonal) << 0 << 0
                                  << QStringLiteral("network={\nscan_ssid=1\nssid=\"Cafe\"\npsk=\"p4ssw0rd\"\n}");
    // One substitution pass: a placeholder in the SSID is not filled with the key.
    QTest::newRow("SSID holding placeholders")
        << QStringLiteral("net%1%2") << int(AccessPoint::WPApersonal) << 0 << 0
        << QStringLiteral("network={\nscan_ssid=1\nssid=\"net%1%2\"\npsk=\"p4ssw0rd\"\n}");
    // The common start of the enterprise blocks, up to the point where they begin to differ; each
    // row goes on from its eap line.
    QString const enterprise = QStringLiteral("network={\nscan_ssid=1\nssid=\"Corp\"\nkey_mgmt=WPA-EAP\n");
    // The user name holds a placeholder and the password is written after it, so "tech%1" coming
    // out unchanged shows that the user name is not filled in either. The three PEAP rows differ
    // only in the inner method named in phase2.
    QTest::newRow("enterprise PEAP MSCHAPV2")
        << QStringLiteral("Corp") << int(AccessPoint::WPAenterprise) << int(AccessPoint::PEAP)
        << int(AccessPoint::MSCHAPV2)
        << enterprise
            + QStringLiteral("eap=PEAP\nidentity=\"tech%1\"\nphase1=\"peaplabel=0\"\nphase2=\"auth=MSCHAPV2\"\n"
                             "password=\"p4ssw0rd\"\n}");
    QTest::newRow("enterprise PEAP MD5")
        << QStringLiteral("Corp") << int(AccessPoint::WPAenterprise) << int(AccessPoint::PEAP) << int(AccessPoint::MD5)
        << enterprise
            + QStringLiteral("eap=PEAP\nidentity=\"tech%1\"\nphase1=\"peaplabel=0\"\nphase2=\"auth=MD5\"\n"
                             "password=\"p4ssw0rd\"\n}");
    QTest::newRow("enterprise PEAP GTC")
        << QStringLiteral("Corp") << int(AccessPoint::WPAenterprise) << int(AccessPoint::PEAP) << int(AccessPoint::GTC)
        << enterprise
            + QStringLiteral("eap=PEAP\nidentity=\"tech%1\"\nphase1=\"peaplabel=0\"\nphase2=\"auth=GTC\"\n"
                             "password=\"p4ssw0rd\"\n}");
    // LEAP has no phases; the inner method plays no part.
    QTest::newRow("enterprise LEAP")
        << QStringLiteral("Corp") << int(AccessPoint::WPAenterprise) << int(AccessPoint::LEAP) << int(AccessPoint::GTC)
        << enterprise + QStringLiteral("eap=LEAP\nidentity=\"tech%1\"\npassword=\"p4ssw0rd\"\n}");
    // With the empty network text the expected file is the supplicant header alone, and the update
    // still has to succeed.
    QTest::newRow("beyond the enumeration: no network block") << QStringLiteral("Cafe") << 7 << 0 << 0 << QString();
}

void TestNetworkFiles::supplicantText()
{
    QFETCH(QString, ssid);
    QFETCH(int, encryption);
    QFETCH(int, authentication);
    QFETCH(int, inner);
    QFETCH(QString, network);

    SystemRootFixture system;
    makeNetworkFolders();
    NetworkManager manager;
    WifiParameters *wifi = manager.wifiParameters();
    wifi->setSSID(ssid);
    // Key and user name are set for every row, so the open rows also show that neither of them
    // gets into a block that has no use for it.
    wifi->setPass(QStringLiteral("p4ssw0rd"));
    wifi->setUsername(QStringLiteral("tech%1"));
    wifi->setEncryptionMethod(static_cast<AccessPoint::EncryptionMethod>(encryption));
    wifi->setAuthentication(static_cast<AccessPoint::Authentication>(authentication));
    wifi->setInnerAuthentication(static_cast<AccessPoint::InnerAuthentication>(inner));

    QCOMPARE(manager.getWpaSupplicantConfig(), SupplicantHeader + network);
    QVERIFY(manager.updateWpaSupplicantFile());
    QCOMPARE(fileText(NetworkManager::WpaSupplicantFile), SupplicantHeader + network);
}

// An authentication outside its enumeration names no method and adds no tail, after a soft assertion.
void TestNetworkFiles::supplicantTextWithUnknownAuthentication()
{
    // No system root is set up here, because only the text is asked for and no file is written.
    NetworkManager manager;
    WifiParameters *wifi = manager.wifiParameters();
    wifi->setSSID(QStringLiteral("Corp"));
    wifi->setUsername(QStringLiteral("tech"));
    wifi->setEncryptionMethod(AccessPoint::WPAenterprise);
    wifi->setAuthentication(static_cast<AccessPoint::Authentication>(5));

    // The catcher has to exist before the text is built, since the message is logged during that
    // call.
    LogLineCatcher catcher;
    QCOMPARE(manager.getWpaSupplicantConfig(),
        SupplicantHeader
            + QStringLiteral("network={\nscan_ssid=1\nssid=\"Corp\"\nkey_mgmt=WPA-EAP\neap=\nidentity=\"tech\"\n"));
    // Only the message texts are compared, and only in part, so the level and the rest of the line
    // may change without breaking this test.
    QStringList messages;
    for (LogLineCatcher::Line const &line : catcher.lines)
        messages.append(line.message);
    QVERIFY(anyContains(messages, QStringLiteral("Invalid authentication method index")));
}

void TestNetworkFiles::resolverText_data()
{
    QTest::addColumn<Interface>("ethernet");
    QTest::addColumn<Interface>("wifi");
    QTest::addColumn<QString>("text");

    // Two DHCP interfaces give an empty text, and the update must still write it: the name server
    // the file held before has to be gone.
    QTest::newRow("both on DHCP") << dhcpOn() << dhcpOn() << QString();
    // Whether an interface is active plays no part.
    QTest::newRow("Ethernet static and inactive, Wi-Fi on DHCP")
        << Interface { false, false, QStringLiteral("10.0.0.2"), QStringLiteral("255.0.0.0"), {},
               QStringLiteral("8.8.8.8") }
        << dhcpOn() << QStringLiteral("nameserver 8.8.8.8\n");
    QTest::newRow("Wi-Fi static only")
        << dhcpOn() << staticOn(QStringLiteral("10.0.0.3"), QStringLiteral("255.0.0.0"), {}, QStringLiteral("1.1.1.1"))
        << QStringLiteral("nameserver 1.1.1.1\n");
    // The order of the lines matters, as the system resolver asks the name servers in the order
    // they are listed.
    QTest::newRow("both static, Ethernet first")
        << staticOn(QStringLiteral("10.0.0.2"), QStringLiteral("255.0.0.0"), {}, QStringLiteral("8.8.8.8"))
        << staticOn(QStringLiteral("10.0.0.3"), QStringLiteral("255.0.0.0"), {}, QStringLiteral("1.1.1.1"))
        << QStringLiteral("nameserver 8.8.8.8\nnameserver 1.1.1.1\n");
    // A static interface without a name server still gets its line, as it always did.
    QTest::newRow("static without name server")
        << staticOn(QStringLiteral("10.0.0.2"), QStringLiteral("255.0.0.0"), {}) << dhcpOn()
        << QStringLiteral("nameserver \n");
}

void TestNetworkFiles::resolverText()
{
    QFETCH(Interface, ethernet);
    QFETCH(Interface, wifi);
    QFETCH(QString, text);

    SystemRootFixture system;
    // The old name server differs from those in the rows, so a write that appended to the file or
    // skipped it would show in the comparison. The call also creates /etc.
    QVERIFY(writeSystemFile(NetworkManager::ResolverFile, "nameserver 9.9.9.9\n"));
    NetworkManager manager;
    ethernet.applyTo(*manager.ethernetParameters());
    wifi.applyTo(*manager.wifiParameters());

    QCOMPARE(manager.getDnsConfig(), text);
    QVERIFY(manager.updateDnsFile());
    QCOMPARE(fileText(NetworkManager::ResolverFile), text);
}

void TestNetworkFiles::wholeFileWrites_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("oldFile");
    QTest::addColumn<int>("mode");

    // The supplicant file holds the network key: owner-only, also when the old file was readable by all.
    QTest::newRow("supplicant replaced") << NetworkManager::WpaSupplicantFile << true << 0600;
    QTest::newRow("supplicant created") << NetworkManager::WpaSupplicantFile << false << 0600;
    // An existing interfaces or resolver file is given mode 0666 by the test and must come out as
    // 0644, so the mode is set by the write and not taken over from the old file.
    QTest::newRow("interfaces replaced") << NetworkManager::InterfacesFile << true << 0644;
    QTest::newRow("interfaces created") << NetworkManager::InterfacesFile << false << 0644;
    QTest::newRow("resolver replaced") << NetworkManager::ResolverFile << true << 0644;
}

void TestNetworkFiles::wholeFileWrites()
{
    QFETCH(QString, file);
    QFETCH(bool, oldFile);
    QFETCH(int, mode);

    SystemRootFixture system;
    QString const folder = QFileInfo(file).path();
    // Needed for the rows without an old file, where writeSystemFile is not called and would not
    // make the folder.
    QDir().mkpath(zttools::system::SystemRoot::path(folder));
    if (oldFile) {
        // The old file is far longer than the new text, so remains of it would show if the write
        // did not replace the whole contents.
        QVERIFY(writeSystemFile(file, QByteArray(4096, 'x')));
        // Mode 0666 differs from both expected modes, 0600 and 0644, so a mode left unchanged
        // cannot pass.
        QFile(zttools::system::SystemRoot::path(file))
            .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup
                | QFile::ReadOther | QFile::WriteOther);
    }
    // Taken once the old file is in place and before the write, so that any extra name afterwards
    // comes from the write.
    QStringList const entriesBefore = folderEntries(folder);

    NetworkManager manager;
    QSignalSpy errors(&manager, &NetworkManager::lastErrorChanged);
    // The é takes two bytes in UTF-8, so these 12 characters make 13 bytes; a write in another
    // encoding, or one that counted characters as bytes, would fail the comparison.
    QString const text = QStringLiteral("ssid=\"Caf\u00e9\"\n");
    QVERIFY(manager.updateFile(file, text));

    QCOMPARE(fileText(file), text);
    QCOMPARE(unixMode(file), mode);
    QStringList expected = entriesBefore;
    if (!oldFile)
        expected.append(QFileInfo(file).fileName());
    // The new name was added at the end, while folderEntries returns names in order, so the list
    // is sorted before the two are compared.
    expected.sort();
    QCOMPARE(folderEntries(folder), expected);
    // A write that succeeds must not announce an error change.
    QCOMPARE(errors.count(), 0);
}

void TestNetworkFiles::writeThroughSymbolicLink_data()
{
    QTest::addColumn<QString>("linkTarget");

    // A relative target counts from the folder of the link: from /etc, "../run/resolv.conf" leads
    // to /run/resolv.conf, the same file the absolute row names.
    QTest::newRow("relative link") << QStringLiteral("../run/resolv.conf");
    // An absolute link names a file of the machine, below the system root.
    QTest::newRow("absolute link") << QStringLiteral("/run/resolv.conf");
}

// A resolver file that links elsewhere: the file behind the link gets the text, the link stays.
void TestNetworkFiles::writeThroughSymbolicLink()
{
    QFETCH(QString, linkTarget);

    SystemRootFixture system;
    QVERIFY(writeSystemFile(QStringLiteral("/run/resolv.conf"), "nameserver 9.9.9.9\n"));
    // QFile::link makes no folders, and the file written above only brought /run into being.
    QDir().mkpath(zttools::system::SystemRoot::path(QStringLiteral("/etc")));
    // The target goes into the link as the row gives it, without SystemRoot::path, so resolving it
    // below the system root is left to the manager.
    QVERIFY(QFile::link(linkTarget, zttools::system::SystemRoot::path(NetworkManager::ResolverFile)));

    NetworkManager manager;
    // Only an interface that is not on DHCP adds a name server line. The single line expected
    // below also relies on Wi-Fi being on DHCP in a new manager.
    manager.ethernetParameters()->setIsDHCP(false);
    manager.ethernetParameters()->setDNSIpAddress(QStringLiteral("8.8.4.4"));
    QVERIFY(manager.updateDnsFile());

    // Moving a finished temporary file over the link itself would turn it into a plain file; this
    // check catches that.
    QVERIFY(QFileInfo(zttools::system::SystemRoot::path(NetworkManager::ResolverFile)).isSymLink());
    QCOMPARE(fileText(QStringLiteral("/run/resolv.conf")), QStringLiteral("nameserver 8.8.4.4\n"));
    // The folder of the real file is the one to look at, as a temporary file left behind could lie
    // there.
    QCOMPARE(folderEntries(QStringLiteral("/run")), QStringList { QStringLiteral("resolv.conf") });
}

void TestNetworkFiles::failedWrites_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("fault");

    // The text "no folder" matches neither branch in the test, so nothing is created and the
    // missing folder is itself the fault.
    QTest::newRow("folder missing") << NetworkManager::InterfacesFile << QStringLiteral("no folder");
    QTest::newRow("a folder in the file's place") << NetworkManager::ResolverFile << QStringLiteral("folder");
    QTest::newRow("disk full, interfaces") << NetworkManager::InterfacesFile << QStringLiteral("full");
    QTest::newRow("disk full, supplicant") << NetworkManager::WpaSupplicantFile << QStringLiteral("full");
}

// A write that cannot be completed leaves what was there and names the file in the error, every time.
void TestNetworkFiles::failedWrites()
{
    QFETCH(QString, file);
    QFETCH(QString, fault);

    SystemRootFixture system;
    QString const folder = QFileInfo(file).path();
    QByteArray const old("old contents of the file\n");
    // Only these two faults prepare something on disk; mkpath on the full file name puts a folder
    // where the file should be.
    if (fault == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(zttools::system::SystemRoot::path(file)));
    else if (fault == QLatin1String("full"))
        QVERIFY(writeSystemFile(file, old));
    QStringList const entriesBefore = folderEntries(folder);

    NetworkManager manager;
    QSignalSpy errors(&manager, &NetworkManager::lastErrorChanged);
    LogLineCatcher catcher;
    // Forty lines of 25 characters make 1000 in all, well beyond what the limit set below lets
    // through.
    QString const text = QString(QStringLiteral("a line that does not fit\n")).repeated(40);
    // Two attempts, because the second error has the same text as the first: a manager that
    // signalled only a changed text would be counted once and fail the check for at least two
    // signals.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The limit is held just around updateFile and dropped before the result is checked, so it
        // does not affect the reporting or the later reads.
        std::unique_ptr<FileSizeLimit> limit;
        if (fault == QLatin1String("full"))
            limit = std::make_unique<FileSizeLimit>(16);
        bool const written = manager.updateFile(file, text);
        limit.reset();
        QVERIFY(!written);
    }

    // The error names the file as the machine knows it, without the path of the system root in
    // front.
    QCOMPARE(manager.lastError(), QStringLiteral("failed to open ") + file);
    QVERIFY(errors.count() >= 2);
    // The expected message starts with the full signature of updateFile, so a change to its
    // parameters changes this text as well.
    QVERIFY(anyContains(trimmedMessages(catcher, LogLevel::Error),
        QStringLiteral("bool NetworkManager::updateFile(const QString&, const QString&) can't write on \"%1\" file...")
            .arg(file)));
    // Holds for all faults: neither a half-written file nor a temporary one may remain after two
    // failed attempts.
    QCOMPARE(folderEntries(folder), entriesBefore);
    if (fault == QLatin1String("full")) {
        QFile kept(zttools::system::SystemRoot::path(file));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), old);
    }
    if (fault == QLatin1String("folder"))
        QVERIFY(QFileInfo(zttools::system::SystemRoot::path(file)).isDir());
}

// Each rule compares exactly: one changed byte of a block, a changed name server or any change to the
// supplicant file makes the part out of date; a file that cannot be read counts as empty.
void TestNetworkFiles::upToDateRules()
{
    SystemRootFixture system;
    makeNetworkFolders();
    NetworkManager manager;
    NetworkParameters *ethernet = manager.ethernetParameters();
    WifiParameters *wifi = manager.wifiParameters();
    // The interface is active and static, so its block has address lines to change below and its
    // name server gets into the resolver file.
    Interface { true, false, QStringLiteral("192.168.1.10"), QStringLiteral("255.255.255.0"),
        QStringLiteral("192.168.1.1"), QStringLiteral("192.168.1.1") }
        .applyTo(*ethernet);
    dhcpOn().applyTo(*wifi);
    wifi->setSSID(QStringLiteral("Cafe"));
    wifi->setEncryptionMethod(AccessPoint::WPApersonal);
    wifi->setPass(QStringLiteral("p4ssw0rd"));

    // Nothing on disk yet.
    QVERIFY(!manager.isBlockCurrent(manager.getEth0Config()));
    QVERIFY(!manager.isBlockCurrent(manager.getWlan0Config()));
    QVERIFY(!manager.isNameServerPresent(ethernet->dnsIpAddress()));
    // An empty name server counts as present even though there is no resolver file, so an
    // interface without one does not make the part out of date.
    QVERIFY(manager.isNameServerPresent(QString()));
    QVERIFY(!manager.isWpaSupplicantFileCurrent());

    // The settings stay as they are between the three writes and the checks below, so every part
    // has to be current afterwards.
    QVERIFY(manager.updateInterfacesFile());
    QVERIFY(manager.updateDnsFile());
    QVERIFY(manager.updateWpaSupplicantFile());
    QVERIFY(manager.isBlockCurrent(manager.getEth0Config()));
    QVERIFY(manager.isBlockCurrent(manager.getWlan0Config()));
    QVERIFY(manager.isNameServerPresent(ethernet->dnsIpAddress()));
    QVERIFY(manager.isWpaSupplicantFileCurrent());

    // One byte of the address.
    ethernet->setIpAddress(QStringLiteral("192.168.1.11"));
    QVERIFY(!manager.isBlockCurrent(manager.getEth0Config()));
    // Each block is looked for on its own, so a changed Ethernet address leaves the Wi-Fi block
    // current.
    QVERIFY(manager.isBlockCurrent(manager.getWlan0Config()));
    ethernet->setIpAddress(QStringLiteral("192.168.1.10"));
    // An active interface switched off no longer matches its block.
    ethernet->setIsActive(false);
    // The inactive block is the comment followed by a blank line, but the file has "auto eth0"
    // right after the comment, so the text is not found.
    QVERIFY(!manager.isBlockCurrent(manager.getEth0Config()));
    ethernet->setIsActive(true);
    QVERIFY(manager.isBlockCurrent(manager.getEth0Config()));
    ethernet->setDNSIpAddress(QStringLiteral("8.8.8.8"));
    QVERIFY(!manager.isNameServerPresent(ethernet->dnsIpAddress()));
    // The case of a text counts.
    wifi->setSSID(QStringLiteral("cafe"));
    QVERIFY(!manager.isWpaSupplicantFileCurrent());
    wifi->setSSID(QStringLiteral("Cafe"));
    QVERIFY(manager.isWpaSupplicantFileCurrent());

    // The supplicant file must be the text, not merely hold it.
    QVERIFY(writeSystemFile(NetworkManager::WpaSupplicantFile, (manager.getWpaSupplicantConfig() + "\n").toUtf8()));
    // The file now has one line end more than the text; a search for the text inside the file
    // would still find it, so the comparison must cover the whole.
    QVERIFY(!manager.isWpaSupplicantFileCurrent());
    // The interfaces file is read up to a zero byte on each line.
    QByteArray interfaces = (Header + manager.getEth0Config() + manager.getWlan0Config()).toUtf8();
    // The length is given because the constructor would otherwise stop at the zero byte: 9
    // characters, the zero, 4 of "junk" and the line end make 15.
    interfaces.replace("auto eth0\n", QByteArray("auto eth0\0junk\n", 15));
    QVERIFY(writeSystemFile(NetworkManager::InterfacesFile, interfaces));
    // The line end after the zero byte is lost along with "junk", so "auto eth0" runs straight
    // into "iface eth0". The 10 skips "auto eth0" and its line end in the original block.
    QCOMPARE(NetworkManager::readSystemFile(NetworkManager::InterfacesFile),
        Header + WiredComment + QStringLiteral("auto eth0") + manager.getEth0Config().mid(WiredComment.size() + 10)
            + manager.getWlan0Config());
    // The damaged line belongs to the Ethernet block alone, so the Wi-Fi block further down is
    // still found.
    QVERIFY(!manager.isBlockCurrent(manager.getEth0Config()));
    QVERIFY(manager.isBlockCurrent(manager.getWlan0Config()));
}

// Without a system root the desktop build reads and writes none of the computer's own files.
void TestNetworkFiles::unreachableSystemFiles()
{
    // A precondition for the rest: no SystemRootFixture may be alive here, and were the files
    // reachable, the update below would write to the computer's own resolver file.
    QVERIFY(!zttools::system::SystemRoot::systemFilesReachable());
    NetworkManager manager;
    QVERIFY(!manager.updateDnsFile());
    QCOMPARE(manager.lastError(), QStringLiteral("failed to open /etc/resolv.conf"));
    QCOMPARE(NetworkManager::readSystemFile(NetworkManager::ResolverFile), QString());
    // This is the address systemd-resolved puts into /etc/resolv.conf, so on many desktops a true
    // result would mean that the computer's own file had been read.
    QVERIFY(!manager.isNameServerPresent(QStringLiteral("127.0.0.53")));
}

// Runs with a QCoreApplication, so no display is needed. As the class with Q_OBJECT is defined in
// a source file, the generated moc file has to be included after it.
QTEST_GUILESS_MAIN(TestNetworkFiles)
#include "tst_networkfiles.moc"
