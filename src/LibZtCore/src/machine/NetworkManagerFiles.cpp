#include "machine/NetworkManager.h"

#include "LogFormatter.h"
#include "System.h"
#include "filesystemutility/FileSystemUtility.h"
#include "system/SystemRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

namespace networkmanagerfiles {

QString const ZeroAddress = QStringLiteral("0.0.0.0");

// The lines of a static interface: address, netmask and, unless it is the zero address and the option leaves it
// out, the gateway.
QString staticAddressLines(NetworkParameters const &parameters, bool writeZeroGateway)
{
    QString const address = parameters.ipAddress().isEmpty() ? ZeroAddress : parameters.ipAddress();
    QString const gateway = parameters.gatewayIpAddress().isEmpty() ? ZeroAddress : parameters.gatewayIpAddress();
    QString lines = QStringLiteral("address %1\nnetmask %2\n").arg(address, parameters.maskIpAddress());
    if (writeZeroGateway || gateway != ZeroAddress)
        lines += QStringLiteral("gateway %1\n").arg(gateway);
    return lines;
}

QString nameServerLine(NetworkParameters const &parameters)
{
    return QStringLiteral("nameserver %1\n").arg(parameters.dnsIpAddress());
}

// The real file behind a system name: below the system root, through its symbolic links (a resolver file is
// often one), so that the rename replaces the file the system reads and not the link.
QString realTarget(QString const &systemName)
{
    QString const root = zttools::system::SystemRoot::root();
    QString name = zttools::system::SystemRoot::path(systemName);
    for (int depth = 0; depth < 8; ++depth) {
        QFileInfo const info(name);
        if (!info.isSymLink())
            break;
        QString target = info.symLinkTarget();
        // An absolute link names a file of the machine: below the root as well.
        if (!root.isEmpty() && !target.startsWith(root + QLatin1Char('/')))
            target = root + target;
        name = target;
    }
    return name;
}

QFileDevice::Permissions modeOf(QString const &systemName)
{
    QFileDevice::Permissions const owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // The supplicant file holds the network key.
    if (systemName == NetworkManager::WpaSupplicantFile)
        return owner;
    return owner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
}

// Writes the text to a temporary file beside the target and renames it over the target; the target is left
// as it was on any failure.
[[nodiscard]] bool writeWhole(QString const &systemName, QString const &text)
{
    if (!zttools::system::SystemRoot::systemFilesReachable())
        return false;
    QString const target = realTarget(systemName);
    QFileInfo const info(target);
    QTemporaryFile temporary(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        return false;
    QByteArray const bytes = text.toUtf8();
    if (temporary.write(bytes) != bytes.size() || !temporary.flush())
        return false;
    if (!System::syncFile(temporary))
        return false;
    if (!temporary.setPermissions(modeOf(systemName)))
        return false;
    // POSIX rename replaces the target in one step, so a reader sees the old file or the new one.
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        return false;
    temporary.setAutoRemove(false);
    return true;
}

QString const WiredHeader = QStringLiteral(" \n# Wired interfaces\n");
QString const WirelessHeader = QStringLiteral(" \n# Wireless interfaces\n");

// The block of the interfaces file that begins with the header, up to the next header or the end; empty when
// the file has none.
QString blockOf(QString const &file, QString const &header)
{
    int const start = file.indexOf(header);
    if (start < 0)
        return QString();
    int end = file.size();
    for (QString const &other : { WiredHeader, WirelessHeader }) {
        int const next = file.indexOf(other, start + header.size());
        if (other != header && next >= 0 && next < end)
            end = next;
    }
    return file.mid(start, end - start);
}

} // namespace networkmanagerfiles

QString const NetworkManager::InterfacesFile = QStringLiteral("/etc/network/interfaces");
QString const NetworkManager::WpaSupplicantFile = QStringLiteral("/etc/wpa_supplicant.conf");
QString const NetworkManager::ResolverFile = QStringLiteral("/etc/resolv.conf");

QString NetworkManager::getLocalhostConfig() const
{
    return QStringLiteral("#\n# /etc/network/interfaces -- configuration file for ifup(8), ifdown(8)\n#\n \n"
                          "# The loopback interface\nauto lo\niface lo inet loopback\n");
}

QString NetworkManager::getEth0Config() const { return eth0Config(m_ethernetParameters, m_writeZeroGateway); }

QString NetworkManager::getWlan0Config() const { return wlan0Config(m_wifiParameters, m_writeZeroGateway); }

QString NetworkManager::getWpaSupplicantConfig() const { return wpaSupplicantConfig(m_wifiParameters); }

QString NetworkManager::getDnsConfig() const { return dnsConfig(m_ethernetParameters, m_wifiParameters); }

QString NetworkManager::eth0Config(NetworkParameters const &ethernet, bool writeZeroGateway)
{
    QString block = QStringLiteral(" \n# Wired interfaces\n");
    if (ethernet.isActive()) {
        block += QStringLiteral("auto eth0\n");
        if (ethernet.isDHCP())
            block += QStringLiteral("iface eth0 inet dhcp\n");
        else
            block += QStringLiteral("iface eth0 inet static\n")
                + networkmanagerfiles::staticAddressLines(ethernet, writeZeroGateway);
    }
    return block + QStringLiteral("\n");
}

QString NetworkManager::wlan0Config(NetworkParameters const &wifi, bool writeZeroGateway)
{
    QString block = QStringLiteral(" \n# Wireless interfaces\n");
    if (wifi.isActive()) {
        if (wifi.isDHCP())
            block += QStringLiteral("iface wlan0 inet dhcp\n");
        else
            block += QStringLiteral("iface wlan0 inet static\n")
                + networkmanagerfiles::staticAddressLines(wifi, writeZeroGateway);
        block += QStringLiteral("wireless-mode managed\nwpa-driver nl80211,wext\nwpa-conf /etc/wpa_supplicant.conf\n");
    }
    return block + QStringLiteral("\n");
}

QString NetworkManager::wpaSupplicantConfig(WifiParameters const &wifi)
{
    QString text = QStringLiteral("update_config=1\nctrl_interface=/var/run/wpa_supplicant\n");
    if (wifi.SSID().isEmpty())
        return text + QStringLiteral("network={\nkey_mgmt=NONE\n}\n");

    QString const ssid = wifi.SSID();
    QString const pass = wifi.pass();
    int const method = wifi.encryptionMethod();
    if (method <= AccessPoint::None)
        return text + QStringLiteral("network={\nscan_ssid=1\nssid=\"%1\"\nkey_mgmt=NONE\n}").arg(ssid);
    switch (method) {
    case AccessPoint::WEP:
        return text
            + QStringLiteral("network={\nscan_ssid=1\nssid=\"%1\"\nwep_key0=\"%2\"\nkey_mgmt=NONE\n}").arg(ssid, pass);
    case AccessPoint::WPApersonal:
        return text + QStringLiteral("network={\nscan_ssid=1\nssid=\"%1\"\npsk=\"%2\"\n}").arg(ssid, pass);
    case AccessPoint::WPAenterprise: {
        text += QStringLiteral("network={\nscan_ssid=1\nssid=\"%1\"\nkey_mgmt=WPA-EAP\neap=%2\nidentity=\"%3\"\n")
                    .arg(ssid, AccessPoint::authenticationToString(wifi.authentication()), wifi.username());
        if (wifi.authentication() == AccessPoint::PEAP)
            return text
                + QStringLiteral("phase1=\"peaplabel=0\"\nphase2=\"auth=%1\"\npassword=\"%2\"\n}")
                      .arg(AccessPoint::innerAuthenticationToString(wifi.innerAuthentication()), pass);
        if (wifi.authentication() == AccessPoint::LEAP)
            return text + QStringLiteral("password=\"%1\"\n}").arg(pass);
        return text;
    }
    default:
        return text;
    }
}

QString NetworkManager::dnsConfig(NetworkParameters const &ethernet, NetworkParameters const &wifi)
{
    QString text;
    if (!ethernet.isDHCP())
        text += networkmanagerfiles::nameServerLine(ethernet);
    if (!wifi.isDHCP())
        text += networkmanagerfiles::nameServerLine(wifi);
    return text;
}

bool NetworkManager::updateFile(QString const &path, QString const &text)
{
    if (networkmanagerfiles::writeWhole(path, text))
        return true;
    assignLastError(QStringLiteral("failed to open ") + path);
    LogFormatter(LogLevel::Error).log(Log::Network) << Q_FUNC_INFO << "can't write on" << path << "file...";
    return false;
}

bool NetworkManager::updateInterfacesFile()
{
    LogFormatter(LogLevel::Debug).log(Log::Network) << Q_FUNC_INFO;
    // A held side keeps the block the file has for it: the manager knows only defaults for that side.
    QString const current = readSystemFile(InterfacesFile);
    auto blockFor = [&](Side side, QString const &header, QString const &generated) {
        QString const kept = isSideHeld(side) ? networkmanagerfiles::blockOf(current, header) : QString();
        return kept.isEmpty() ? generated : kept;
    };
    return updateFile(InterfacesFile,
        getLocalhostConfig() + blockFor(EthernetSide, networkmanagerfiles::WiredHeader, getEth0Config())
            + blockFor(WifiSide, networkmanagerfiles::WirelessHeader, getWlan0Config()));
}

bool NetworkManager::updateDnsFile()
{
    LogFormatter(LogLevel::Debug).log(Log::Network) << Q_FUNC_INFO;
    if (!isSideHeld(EthernetSide) && !isSideHeld(WifiSide))
        return updateFile(ResolverFile, getDnsConfig());
    // A held side keeps the name server line the file has for it, as its block of the interfaces file is kept.
    // The lines carry no side: the wired one is written first and the wireless one last, each only for a static
    // side, which the kept block tells.
    QString const interfaces = readSystemFile(InterfacesFile);
    QStringList servers;
    for (QString const &line : readSystemFile(ResolverFile).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("nameserver ")))
            servers.append(line + QLatin1Char('\n'));
    }
    auto lineFor = [&](Side side, QString const &header, NetworkParameters const &parameters, bool last) {
        QString const kept = isSideHeld(side) ? networkmanagerfiles::blockOf(interfaces, header) : QString();
        if (!kept.isEmpty()) {
            bool const isStatic = kept.contains(QLatin1String(" inet static\n"));
            return isStatic && !servers.isEmpty() ? (last ? servers.last() : servers.first()) : QString();
        }
        return parameters.isDHCP() ? QString() : networkmanagerfiles::nameServerLine(parameters);
    };
    return updateFile(ResolverFile,
        lineFor(EthernetSide, networkmanagerfiles::WiredHeader, m_ethernetParameters, false)
            + lineFor(WifiSide, networkmanagerfiles::WirelessHeader, m_wifiParameters, true));
}

bool NetworkManager::updateWpaSupplicantFile() { return updateFile(WpaSupplicantFile, getWpaSupplicantConfig()); }

bool NetworkManager::isBlockCurrent(QString const &block) const
{
    return readSystemFile(InterfacesFile).contains(block, Qt::CaseSensitive);
}

bool NetworkManager::isNameServerPresent(QString const &dns) const
{
    return dns.isEmpty() || readSystemFile(ResolverFile).contains(dns, Qt::CaseSensitive);
}

bool NetworkManager::isWpaSupplicantFileCurrent() const
{
    return readSystemFile(WpaSupplicantFile) == getWpaSupplicantConfig();
}

QString NetworkManager::readSystemFile(QString const &path)
{
    if (!zttools::system::SystemRoot::systemFilesReachable())
        return QString();
    return FileSystemUtility::readFileToString(zttools::system::SystemRoot::path(path));
}
