// links: ZtCore1
// max_len: 4096
// What the network manager reads back from the system: the routing table that "route -n" prints, the resolver
// file, and the address entries and hardware address the interface listing gives for eth0 and wlan0.
//
// Input: a flag byte (bit 0 Ethernet on DHCP, bit 1 Wi-Fi on DHCP, bit 2 eth0 present, bit 3 wlan0 present),
// then eight texts separated by the byte 0x1e: the routing table, the resolver file, eth0's address, netmask and
// hardware address, wlan0's address, netmask and hardware address.
// Checks: the gateway and the name server hold no line break, zero byte or blank (the gateway no white space at
// all) and are empty or taken from the text; entering the readback twice changes nothing; the parsed settings,
// written as the system files and a routing table and read back from them, give the same settings, and the
// written files are current by the manager's own up-to-date rules.
// ZT_FUZZ_WRITE_SEEDS=<folder> writes the seed inputs (the readback tests' tables and files) and exits.

#include "FuzzSupport.h"

#include "Path.h"
#include "machine/NetworkManager.h"
#include "system/SystemRoot.h"

#include <QDir>
#include <QList>
#include <QString>

namespace {

char const Separator = '\x1e';

enum Flag : uint8_t
{
    EthernetDhcp = 1,
    WifiDhcp = 2,
    Eth0Present = 4,
    Wlan0Present = 8,
};

struct Settings
{
    QString ip;
    QString netmask;
    QString gateway;
    QString dns;
    QString mac;

    static Settings of(NetworkParameters const &p)
    {
        return { p.ipAddress(), p.maskIpAddress(), p.gatewayIpAddress(), p.dnsIpAddress(), p.macAddress() };
    }
    bool operator==(Settings const &o) const
    {
        return ip == o.ip && netmask == o.netmask && gateway == o.gateway && dns == o.dns && mac == o.mac;
    }
};

QByteArray record(QList<QByteArray> const &parts) { return parts.join(Separator); }

void writeSeeds(QString const &folder)
{
    QByteArray const table("Kernel IP routing table\n"
                           "Destination     Gateway         Genmask         Flags Metric Ref    Use Iface\n"
                           "0.0.0.0         192.168.1.1     0.0.0.0         UG    0      0        0 eth0\n"
                           "192.168.1.0     0.0.0.0         255.255.255.0   U     0      0        0 eth0\n");
    QByteArray const resolver("# written by the DHCP client\nnameserver 192.168.1.254\nnameserver 8.8.8.8\n");
    QList<QByteArray> const seeds {
        char(EthernetDhcp | WifiDhcp | Eth0Present)
            + record({ table, resolver, "192.168.1.20", "255.255.255.0", "00:11:22:33:44:55", "", "", "" }),
        char(Eth0Present | Wlan0Present)
            + record({ table, "nameserver fd00::1\n", "10.0.0.6", "255.255.0.0", "00:11:22:33:44:55",
                "192.168.1.30", "255.255.255.0", "00:00:00:00:00:00" }),
        char(WifiDhcp | Wlan0Present)
            + record({ "\t 0.0.0.0\t\t10.0.0.1 0.0.0.0 UG 0 0 0 wlan0\n", "nameserver\nnameserver 8.8.8.8\n", "", "",
                "", "192.168.1.30", "", "66:77:88:99:AA:BB" }),
        char(EthernetDhcp | Eth0Present)
            + record({ "0.0.0.0   \n0.0.0.0 10.0.0.2 0.0.0.0 UG 0 0 0 eth0\n",
                QByteArray("search lan\n\0nameserver 8.8.8.8\n", 31), "fe80::1", "ffff:ffff:ffff:ffff::",
                "00:11:22:33:44:55", "", "", "" }),
        char(EthernetDhcp | WifiDhcp | Eth0Present | Wlan0Present)
            + record({ "", "nameserver\t8.8.8.8\n nameserver 1.1.1.1\n", "10.0.0.5", "", "", "10.0.0.7",
                "255.0.0.0", "" }),
    };
    int index = 0;
    for (QByteArray const &seed : seeds)
        fuzz::writeFile(QStringLiteral("%1/readback-%2").arg(folder).arg(index++), seed);
}

bool holdsBreakOrZero(QString const &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QChar(0));
}

NetworkManager::InterfaceInfo interface(bool present, QByteArray const &ip, QByteArray const &netmask,
    QByteArray const &hardware)
{
    NetworkManager::InterfaceInfo info;
    info.found = present;
    info.hardwareAddress = QString::fromUtf8(hardware);
    info.addresses.append({ QString::fromUtf8(ip), QString::fromUtf8(netmask), true });
    return info;
}

void prepare(NetworkManager &manager, uint8_t flags)
{
    manager.ethernetParameters()->setIsActive(true);
    manager.ethernetParameters()->setIsDHCP(flags & EthernetDhcp);
    manager.wifiParameters()->setIsActive(true);
    manager.wifiParameters()->setIsDHCP(flags & WifiDhcp);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *data, size_t size)
{
    static bool const ready = [] {
        fuzz::initialise();
        fuzz::writeSeedsIfAsked(&writeSeeds);
        Path::instance()->setSystemRoot(fuzz::scratchDir());
        QDir().mkpath(fuzz::scratchDir() + QStringLiteral("/etc/network"));
        return true;
    }();
    Q_UNUSED(ready)

    fuzz::Input input(data, size);
    uint8_t const flags = input.byte();
    QList<QByteArray> parts = input.rest().split(Separator);
    while (parts.size() < 8)
        parts.append(QByteArray());

    NetworkManager::AddressReadback readback;
    readback.gateway = NetworkManager::parseDefaultGateway(parts.at(0));
    readback.nameServer = NetworkManager::parseFirstNameServer(parts.at(1));
    readback.eth0 = interface(flags & Eth0Present, parts.at(2), parts.at(3), parts.at(4));
    readback.wlan0 = interface(flags & Wlan0Present, parts.at(5), parts.at(6), parts.at(7));

    FUZZ_CHECK(!holdsBreakOrZero(readback.gateway) && !readback.gateway.contains(QLatin1Char(' '))
            && readback.gateway.simplified() == readback.gateway,
        "gateway is one column");
    FUZZ_CHECK(readback.gateway.isEmpty() || QString::fromLocal8Bit(parts.at(0)).contains(readback.gateway),
        "gateway comes from the table");
    FUZZ_CHECK(!holdsBreakOrZero(readback.nameServer) && !readback.nameServer.contains(QLatin1Char(' ')),
        "name server is one piece of one line");
    FUZZ_CHECK(readback.nameServer.isEmpty() || QString::fromUtf8(parts.at(1)).contains(readback.nameServer),
        "name server comes from the file");

    NetworkManager manager;
    prepare(manager, flags);
    manager.applyAddresses(readback);
    Settings const ethernet = Settings::of(*manager.ethernetParameters());
    Settings const wifi = Settings::of(*manager.wifiParameters());
    manager.applyAddresses(readback);
    FUZZ_CHECK(Settings::of(*manager.ethernetParameters()) == ethernet, "Ethernet readback settles at once");
    FUZZ_CHECK(Settings::of(*manager.wifiParameters()) == wifi, "Wi-Fi readback settles at once");

    // Written back: the name server the objects took as the only resolver line, the gateway as a
    // routing table, the interface blocks and the supplicant file as the manager writes them.
    QString const taken = NetworkManager::checkIPaddrStr(readback.nameServer) ? readback.nameServer : QString();
    manager.ethernetParameters()->setIsDHCP(true);
    manager.wifiParameters()->setIsDHCP(false);
    manager.wifiParameters()->setDNSIpAddress(taken);
    FUZZ_CHECK(manager.updateDnsFile(), "resolver file written");
    FUZZ_CHECK(manager.updateInterfacesFile(), "interfaces file written");
    FUZZ_CHECK(manager.updateWpaSupplicantFile(), "supplicant file written");
    FUZZ_CHECK(manager.isBlockCurrent(manager.getEth0Config()), "Ethernet block current once written");
    FUZZ_CHECK(manager.isBlockCurrent(manager.getWlan0Config()), "Wi-Fi block current once written");
    FUZZ_CHECK(manager.isNameServerPresent(taken), "name server present once written");
    FUZZ_CHECK(manager.isWpaSupplicantFileCurrent(), "supplicant file current once written");
    manager.wifiParameters()->setIsDHCP(flags & WifiDhcp);
    manager.ethernetParameters()->setIsDHCP(flags & EthernetDhcp);

    NetworkManager::AddressReadback again = readback;
    QByteArray const table = readback.gateway.isEmpty()
        ? QByteArray("Kernel IP routing table\n")
        : "0.0.0.0         " + readback.gateway.toLocal8Bit() + "     0.0.0.0         UG    0      0        0 eth0\n";
    again.gateway = NetworkManager::parseDefaultGateway(table);
    again.nameServer = NetworkManager::parseFirstNameServer(
        NetworkManager::readSystemFile(NetworkManager::ResolverFile).toUtf8());
    FUZZ_CHECK(again.gateway == readback.gateway, "gateway reads back");
    FUZZ_CHECK(again.nameServer == taken, "name server reads back");

    NetworkManager second;
    prepare(second, flags);
    second.applyAddresses(again);
    FUZZ_CHECK(Settings::of(*second.ethernetParameters()) == ethernet, "Ethernet settings read back the same");
    FUZZ_CHECK(Settings::of(*second.wifiParameters()) == wifi, "Wi-Fi settings read back the same");
    return 0;
}
