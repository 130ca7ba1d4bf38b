/*
 * Keeps network time on or off through the system's own package or, where none is found, through a
 * small UDP client of its own. load, enable and enabled ask PackagesManager which of the two
 * applies. The client sends a request at once and then on each timer tick; receiveResponse filters
 * and parses the replies and emits currentTime, leaving the clock itself to the receivers. Only
 * the client's on/off state is kept in the state file.
 */
#include "system/service/Ntp.h"

#include "Log.h"
#include "LogFormatter.h"
#include "system/PackagesManager.h"
#include "system/SystemRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

namespace zttools {
namespace system {
namespace service {

namespace {
// Seconds from 1900-01-01 (NTP era 0) to 1970-01-01.
constexpr qint64 ntpToUnixSeconds = 2208988800LL;
constexpr int serverMode = 4;
} // namespace

Ntp::Ntp(QHostAddress serverAddress, quint16 serverPort)
    : Service(Service::Ntp)
    , m_serverAddress(std::move(serverAddress))
    , m_serverPort(serverPort)
{
    // The interval is set before load(), which may already start the timer and send the first
    // request. Signals emitted during construction reach no outside receiver.
    m_timer.setInterval(requestIntervalMs);
    load();
}

Ntp::~Ntp() = default;

QString Ntp::stateFileName() { return SystemRoot::path(QStringLiteral("/usr/share/zt/ntp")); }

QByteArray Ntp::request()
{
    QByteArray datagram(packetSize, '\0');
    // In bits 0xE3 is 11 100 011: leap indicator 3, version 4, mode 3.
    datagram[0] = char(0xE3); // unsynchronised, version 4, client
    return datagram;
}

// An invalid QDateTime stands for every refused datagram, so callers need only test isValid().
QDateTime Ntp::parseResponse(QByteArray const &datagram)
{
    if (datagram.size() != packetSize)
        return QDateTime();
    int const mode = quint8(datagram.at(0)) & 0x07;
    // Stratum 0 marks a control message and 16 or more an unsynchronised server; only 1 to 15
    // carry a usable time.
    int const stratum = quint8(datagram.at(1));
    if (mode != serverMode || stratum < 1 || stratum > 15)
        return QDateTime();
    // Bytes 40 to 43 hold the seconds of the transmit time stamp. The fraction after them is not
    // read, so the result is a whole second. The 64-bit type leaves room for the era added below.
    qint64 seconds = qFromBigEndian<quint32>(datagram.constData() + 40);
    // Time stamps wrap in 2036: a value below 2^31 belongs to the next era.
    if (seconds < 0x80000000LL)
        seconds += 0x100000000LL;
    // A raw value of 3000000000 gives 791011200 Unix seconds. A raw 0 first becomes 4294967296 and
    // then gives 2085978496.
    return QDateTime::fromMSecsSinceEpoch((seconds - ntpToUnixSeconds) * 1000, Qt::UTC);
}

void Ntp::setTimings(int requestInterval, int retryDelay)
{
    // On a running timer this starts the new interval from now.
    m_timer.setInterval(requestInterval);
    m_retryDelayMs = retryDelay;
}

void Ntp::followPackage()
{
    PackagesManager *packages = PackagesManager::instance();
    // The stored connection makes repeated calls harmless; a second one would forward each signal
    // twice.
    if (!m_packageConnection)
        m_packageConnection = connect(packages, &PackagesManager::ntpEnabledChanged, this, &Service::enableChanged);
}

void Ntp::load()
{
    PackagesManager *packages = PackagesManager::instance();
    if (packages->ntpAvailable()) {
        followPackage();
        // Setting the state just read looks idle, but for the daemon it starts or stops ntpd to
        // match its boot link.
        packages->setNtpEnabled(packages->ntpEnabled());
        return;
    }
    QFile file(stateFileName());
    // Without a readable state file the initial state stands.
    if (!file.open(QIODevice::ReadOnly))
        return;
    // The file is written without a line end: "1" and nothing else means on.
    QByteArray const line = file.readLine();
    // enable() does nothing when the stored state equals the present one. "1" followed by a line
    // end would count as off.
    enable(QString::fromLatin1(line) == QLatin1String("1"));
}

void Ntp::save()
{
    QDir().mkpath(QFileInfo(stateFileName()).absolutePath());
    QSaveFile file(stateFileName());
    if (!file.open(QIODevice::WriteOnly))
        return;
    // The flag must be up to date before save() is called. The old file is replaced only in
    // commit().
    file.write(m_fallbackEnabled ? "1" : "0");
    file.commit();
}

void Ntp::enable(bool on)
{
    PackagesManager *packages = PackagesManager::instance();
    if (packages->ntpAvailable()) {
        // On this path enableChanged comes through the forwarded package signal, so it is not
        // emitted here.
        followPackage();
        packages->setNtpEnabled(on);
        return;
    }
    // This also keeps an open socket from being bound a second time.
    if (on == m_fallbackEnabled)
        return;
    if (on)
        enableFallback();
    else
        disableFallback();
    emit enableChanged();
}

bool Ntp::enabled() const
{
    PackagesManager *packages = PackagesManager::instance();
    return packages->ntpAvailable() ? packages->ntpEnabled() : m_fallbackEnabled;
}

// It also serves as the target of delayed retries: the test makes a retry that falls due after
// switching off send nothing.
void Ntp::refresh()
{
    if (enabled())
        sendRequest();
}

void Ntp::enableFallback()
{
    m_retryCount = 0;
    // A port of the system's choosing: replies are told apart by the server's address and port.
    if (!m_socket.bind(QHostAddress(QHostAddress::Any), 0)) {
        LogFormatter(LogLevel::Warning).log(Log::Network) << "void zttools::system::service::Ntp::enableFallback()"
                                                          << ": can't bind socket";
    }
    connect(&m_timer, &QTimer::timeout, this, &Ntp::sendRequest, Qt::UniqueConnection);
    connect(&m_socket, &QUdpSocket::readyRead, this, &Ntp::receiveResponse, Qt::UniqueConnection);
    m_timer.start();
    m_fallbackEnabled = true;
    save();
    // The timer fires only after a full interval, so the first request is sent directly.
    sendRequest();
}

void Ntp::disableFallback()
{
    disconnect(&m_timer, &QTimer::timeout, this, &Ntp::sendRequest);
    disconnect(&m_socket, &QUdpSocket::readyRead, this, &Ntp::receiveResponse);
    m_timer.stop();
    // Closing releases the port, so that enableFallback can bind the socket again.
    m_socket.close();
    m_fallbackEnabled = false;
    save();
}

void Ntp::sendRequest()
{
    QByteArray const datagram = request();
    // Success means only that the system took the datagram. A lost reply causes no retry; the next
    // timer tick asks again.
    if (m_socket.writeDatagram(datagram, m_serverAddress, m_serverPort) == datagram.size())
        return;
    LogFormatter(LogLevel::Error).log(Log::Network) << "void zttools::system::service::Ntp::sendRequest()"
                                                    << ": NTP request transmission failed";
    ++m_retryCount;
    // After maximumRetries failures in a row no more quick retries are planned, but the timer goes
    // on. The count returns to zero on enabling or when a datagram from the server arrives.
    if (m_retryCount <= maximumRetries)
        QTimer::singleShot(m_retryDelayMs, this, &Ntp::refresh);
}

void Ntp::receiveResponse()
{
    while (m_socket.hasPendingDatagrams()) {
        QByteArray datagram(packetSize, '\0');
        QHostAddress sender;
        quint16 senderPort = 0;
        // A longer datagram is cut to packetSize and its rest discarded. A shorter one shrinks the
        // buffer below, so that parseResponse sees its true size.
        qint64 const size = m_socket.readDatagram(datagram.data(), datagram.size(), &sender, &senderPort);
        if (size < 0)
            continue;
        datagram.resize(int(size));
        // The conversion lets an IPv4 sender reported in IPv6-mapped form equal the plain IPv4
        // server address.
        if (senderPort != m_serverPort || !sender.isEqual(m_serverAddress, QHostAddress::ConvertV4MappedToIPv4)) {
            LogFormatter(LogLevel::Warning).log(Log::Network)
                << "void zttools::system::service::Ntp::receiveResponse()"
                << ": datagram from" << sender.toString() << senderPort << "ignored";
            continue;
        }
        // Any datagram from the server resets the count, even one refused below, since it shows
        // that the server can be reached.
        m_retryCount = 0;
        QDateTime const time = parseResponse(datagram);
        if (!time.isValid()) {
            // Replies of another size are dropped without a message.
            if (size == packetSize) {
                LogFormatter(LogLevel::Warning).log(Log::Network)
                    << "void zttools::system::service::Ntp::receiveResponse()"
                    << ": reply is not a server's answer, ignored";
            }
            continue;
        }
        emit currentTime(time);
    }
}

} // namespace service
} // namespace system
} // namespace zttools
