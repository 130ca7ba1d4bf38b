/*
 * Reads what the system reports about eth0 and wlan0, the default gateway and the first name
 * server, and brings the Ethernet and Wi-Fi parameters in line with it. The work has two halves:
 * readAddresses gathers everything into one value without touching the parameters, and
 * applyAddresses then writes them. getIPAndMac joins the two and picks the thread for the second.
 * The parsers work on the text handed to them alone, and a missing value travels as an empty
 * string that the apply step ignores.
 */
#include "machine/NetworkManager.h"

#include "LogFormatter.h"
#include "system/SystemRoot.h"

#include <QFile>
#include <QHostAddress>
#include <QNetworkAddressEntry>
#include <QNetworkInterface>
#include <QThread>

namespace networkmanagerreadback {

QString const ZeroHardwareAddress = QStringLiteral("00:00:00:00:00:00");

// For a name the system does not know, the info goes back as constructed; applyAddresses leaves a
// side alone unless found is set.
NetworkManager::InterfaceInfo systemInterface(QString const &name)
{
    NetworkManager::InterfaceInfo info;
    QNetworkInterface const system = QNetworkInterface::interfaceFromName(name);
    if (!system.isValid())
        return info;
    info.found = true;
    info.hardwareAddress = system.hardwareAddress();
    // IPv6 entries are listed as well, only marked, so the choice of family is left to
    // applyIpPart.
    for (QNetworkAddressEntry const &entry : system.addressEntries())
        info.addresses.append({ entry.ip().toString(), entry.netmask().toString(),
            entry.ip().protocol() == QAbstractSocket::IPv4Protocol });
    return info;
}

// The IP address, netmask and gateway of one interface from what the system reports; the last qualifying IPv4
// entry wins. Without one, an interface on DHCP has no address any more; a static one keeps its own.
void applyIpPart(NetworkParameters &parameters, NetworkManager::InterfaceInfo const &info, QString const &gateway)
{
    bool found = false;
    for (NetworkManager::InterfaceAddress const &entry : info.addresses) {
        // The family mark is needed beside the text check, because checkIPaddrStr accepts IPv6
        // texts too.
        if (!entry.isIPv4 || !NetworkManager::checkIPaddrStr(entry.ip))
            continue;
        found = true;
        parameters.setIpAddress(entry.ip);
        if (NetworkManager::checkIPaddrStr(entry.netmask))
            parameters.setMaskIpAddress(entry.netmask);
    }
    // Only the address is cleared; the netmask and, unless a valid one was read, the gateway keep
    // their last values.
    if (!found && parameters.isDHCP())
        parameters.setIpAddress(QString());
    if (NetworkManager::checkIPaddrStr(gateway))
        parameters.setGatewayIpAddress(gateway);
}

} // namespace networkmanagerreadback

// With an empty lookup, lookUpInterface asks Qt for the system's interface.
void NetworkManager::setInterfaceLookup(InterfaceLookup lookup) { m_interfaceLookup = std::move(lookup); }

NetworkManager::InterfaceInfo NetworkManager::lookUpInterface(QString const &name) const
{
    if (m_interfaceLookup)
        return m_interfaceLookup(name);
    return networkmanagerreadback::systemInterface(name);
}

// Runs the route tool and reads the resolver file, so it can take a while. It changes no
// parameters, which lets getIPAndMac call it on whichever thread it was called on.
NetworkManager::AddressReadback NetworkManager::readAddresses() const
{
    AddressReadback readback;
    readback.gateway = getGatewayAddress();
    readback.nameServer = getFirstDNSAddress();
    readback.eth0 = lookUpInterface(QStringLiteral("eth0"));
    readback.wlan0 = lookUpInterface(QStringLiteral("wlan0"));
    return readback;
}

void NetworkManager::applyAddresses(AddressReadback const &readback)
{
    using namespace networkmanagerreadback;
    bool const validNameServer = checkIPaddrStr(readback.nameServer);
    if (readback.eth0.found) {
        applyIpPart(m_ethernetParameters, readback.eth0, readback.gateway);
        // A static Ethernet side keeps its own name server, since dnsConfig writes that value to
        // the resolver file.
        if (validNameServer && m_ethernetParameters.isDHCP())
            m_ethernetParameters.setDNSIpAddress(readback.nameServer);
        m_ethernetParameters.setMacAddress(readback.eth0.hardwareAddress);
    }
    if (readback.wlan0.found) {
        applyIpPart(m_wifiParameters, readback.wlan0, readback.gateway);
        if (validNameServer)
            m_wifiParameters.setDNSIpAddress(readback.nameServer);
        takeWiFiMac(readback.wlan0);
    }
    if (m_ethernetParameters.ipAddress().isEmpty())
        LogFormatter(LogLevel::Debug).log(Log::Network)
            << "void NetworkManager::getIPAndMac()" << ": No IP address found for eth0 !";
}

void NetworkManager::takeWiFiMac(InterfaceInfo const &wlan0)
{
    // Taken once: a later reading of the interface never replaces it.
    if (!wlan0.found || !m_wifiParameters.macAddress().isEmpty())
        return;
    // Storing the zero address would fill macAddress and so block the later reading that brings
    // the real one.
    if (wlan0.hardwareAddress != networkmanagerreadback::ZeroHardwareAddress)
        m_wifiParameters.setMacAddress(wlan0.hardwareAddress);
}

QString NetworkManager::parseDefaultGateway(QByteArray const &routeOutput)
{
    QStringList const lines = QString::fromLocal8Bit(routeOutput).split(QLatin1Char('\n'));
    for (QString const &line : lines) {
        // The tool pads its columns; squeezed to single blanks, the line splits so that piece 1 is
        // the gateway column. With several default routes the first one listed wins.
        QString const simplified = line.simplified();
        if (!simplified.startsWith(QLatin1String("0.0.0.0")))
            continue;
        QStringList const pieces = simplified.split(QLatin1Char(' '));
        return pieces.size() > 1 ? pieces.at(1) : QString();
    }
    return QString();
}

QString NetworkManager::parseFirstNameServer(QByteArray const &resolverText)
{
    // Only the text before the first zero byte is parsed.
    int const zero = resolverText.indexOf('\0');
    QString const text = QString::fromUtf8(zero >= 0 ? resolverText.left(zero) : resolverText);
    for (QString const &line : text.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("nameserver")))
            continue;
        // Expects one blank after the word, as nameServerLine writes it. The first matching line
        // decides, even when nothing follows the word.
        QStringList const pieces = line.split(QLatin1Char(' '));
        return pieces.size() > 1 ? pieces.at(1) : QString();
    }
    return QString();
}

// Accepts whatever QHostAddress can parse, which is wider than the four decimal parts isDottedQuad
// asks for.
bool NetworkManager::checkIPaddrStr(QString const &text)
{
    QHostAddress address;
    return !text.isEmpty() && address.setAddress(text);
}

QString NetworkManager::getGatewayAddress() const
{
    QByteArray output;
    runTool(QStringLiteral("route"), { QStringLiteral("-n") }, &output);
    return parseDefaultGateway(output);
}

// An empty result, also given when the file cannot be opened, makes applyAddresses keep the name
// servers it has.
QString NetworkManager::getFirstDNSAddress() const
{
    QFile file(zttools::system::SystemRoot::path(ResolverFile));
    if (!zttools::system::SystemRoot::systemFilesReachable() || !file.open(QIODevice::ReadOnly)) {
        LogFormatter(LogLevel::Warning).log(Log::Network) << Q_FUNC_INFO << "Couldn't open /etc/resolv.conf";
        return QString();
    }
    return parseFirstNameServer(file.readAll());
}

// The slow reading stays on the calling thread, while the parameters change, and emit their
// signals, on the manager's own. The lambda refers to the local readback, so onMainThread must
// have run it before it returns.
void NetworkManager::getIPAndMac()
{
    AddressReadback const readback = readAddresses();
    if (QThread::currentThread() == thread())
        applyAddresses(readback);
    else
        onMainThread([this, &readback] { applyAddresses(readback); });
}

// Returns the stored address, which may come from an earlier reading, because takeWiFiMac keeps
// the first one. Both locals are captured by reference, so the call has to finish before mac is
// returned.
QString NetworkManager::updateWiFiMAC()
{
    InterfaceInfo const wlan0 = lookUpInterface(QStringLiteral("wlan0"));
    QString mac;
    onMainThread([this, &wlan0, &mac] {
        takeWiFiMac(wlan0);
        mac = m_wifiParameters.macAddress();
    });
    return mac;
}

// Empty parts are kept so that the index matches the position: in "1..3" index 1 is empty and
// index 2 is "3". An index out of range gives an empty string.
QString NetworkManager::getIpByte(QString ipAdress, int index) const
{
    QStringList const parts = ipAdress.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    return index >= 0 && index < parts.size() ? parts.at(index) : QString();
}
