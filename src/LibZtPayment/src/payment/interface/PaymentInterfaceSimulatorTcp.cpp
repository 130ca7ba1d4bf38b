/*
 * Carries the payment line over a TCP link, as server or client, to simulators that connect from
 * elsewhere. Opening, closing and writing to the link happen on the line's thread; calls from
 * other threads are passed there, blocking for open() and close() and queued for writes. Writes
 * become messages sent through send(), while received messages are decoded into m_queue, which the
 * read methods and pollingLoop() consume. The atomic flags let other threads ask about the state
 * without touching m_pLink.
 */
#include "payment/interface/PaymentInterfaceSimulatorTcp.h"

#include "payment/interface/PaymentSimulationTcpMessage.h"
#include "simulationinterface/SimulationInterfaceAddress.h"
#include "simulationinterface/SimulationProtocol.h"
#include "simulationinterface/TcpClientSimulationInterface.h"
#include "simulationinterface/TcpServerSimulationInterface.h"
#include "simulationinterface/TcpSimulationInterfaceCommon.h"

#include "HardwareInterface.h"
#include "Log.h"
#include "LogFormatter.h"

#include <QMetaObject>
#include <QThread>

namespace simlink = zttools::simulationinterface;

namespace {
// Longest sleep of the reception task between two looks at the queue.
qint64 const s_linkPassMs = 10;
// open() does its work on the line's thread, in openLink().
char const *const s_openSignature = "virtual bool PaymentInterfaceSimulatorTcp::open(const QString&)";
} // namespace

PaymentInterfaceSimulatorTcp::PaymentInterfaceSimulatorTcp(
    QString name, RotatingLogFileConfiguration const &configuration, QObject *parent)
    : AbstractUartInterface(
        std::move(name), QStringLiteral("paymentSimulatorTcp.txt"), Log::Payment, configuration, parent)
{
}

PaymentInterfaceSimulatorTcp::~PaymentInterfaceSimulatorTcp()
{
    // Has to precede the rest: the reception loop works on m_queue, which is gone once this
    // destructor body has finished.
    stopReceptionForDestruction();
    // The link goes with the line; none of its signals may reach the half-destroyed line.
    if (m_pLink)
        m_pLink->disconnect(this);
}

QString PaymentInterfaceSimulatorTcp::linkAddress(QString const &path)
{
    // Only the first field decides, compared in lower case, and an accepted path is returned
    // unchanged. A path such as /dev/ttyS0 contains the separator, but its first field is empty,
    // so it gets the default server address.
    QString const separator = simlink::SimulationInterfaceAddress::fieldSeparator();
    // Checked here so that a serial port path gives no parse error.
    if (path.contains(separator)
        && simlink::simulationInterfaceTypeNames().contains(path.section(separator, 0, 0).toLower()))
        return path;
    return QStringLiteral("tcpserver") + separator + QStringLiteral("127.0.0.1") + separator
        + QString::number(DefaultPort);
}

int PaymentInterfaceSimulatorTcp::interfaceType() const { return HardwareInterface::TypeTcpSimulator; }

bool PaymentInterfaceSimulatorTcp::open(QString const &path)
{
    // The link's sockets belong to the line's thread.
    if (thread() == QThread::currentThread())
        return openLink(path);
    // Stays false if the call cannot be delivered. The blocking call needs a running event loop on
    // the line's thread, and would deadlock if made from that thread itself, hence the test above.
    bool opened = false;
    QMetaObject::invokeMethod(
        this, [this, path]() { return openLink(path); }, Qt::BlockingQueuedConnection, &opened);
    return opened;
}

bool PaymentInterfaceSimulatorTcp::openLink(QString const &path)
{
    if (m_open.load()) {
        LogFormatter(LogLevel::Error).log(Log::Payment) << s_openSignature << name() << "Interface is already opened !";
        return false;
    }
    simlink::SimulationInterfaceAddress const address(linkAddress(path));
    simlink::SimulationInterface *link = nullptr;
    // An address of another type leaves link null and ends in the same error branch as an invalid
    // address.
    if (address.type == simlink::SimulationInterfaceType::TcpServer)
        link = new simlink::TcpServerSimulationInterface(address, this);
    else if (address.type == simlink::SimulationInterfaceType::TcpClient)
        link = new simlink::TcpClientSimulationInterface(address, this);
    // m_pLink is not set until the checks are passed, so each failing branch deletes the link
    // itself and leaves the line closed.
    if (!link || !link->isAddressValid()) {
        LogFormatter(LogLevel::Error).log(Log::Payment)
            << s_openSignature << name() << "Invalid simulation address" << address.rawAddress;
        delete link;
        return false;
    }
    quint16 port = 0;
    // For a client the cast gives null and port stays 0, which serverPort() then reports.
    if (auto *const server = qobject_cast<simlink::TcpServerSimulationInterface *>(link)) {
        port = server->serverPort();
        // A server without a port is not listening, for example because the port is already taken.
        if (port == 0) {
            LogFormatter(LogLevel::Error).log(Log::Payment)
                << s_openSignature << name() << "Cannot listen on" << address.rawAddress;
            delete link;
            return false;
        }
        optional<simlink::TcpSimulationEndpoint> const endpoint
            = simlink::TcpSimulationInterfaceCommon::parseAddress(address.typeDependentAddress);
        // Only a warning: a server on a non-loopback host is still opened.
        if (endpoint && !endpoint->host.isLoopback())
            LogFormatter(LogLevel::Warning).log(Log::Payment)
                << s_openSignature << name() << "Simulated payment peripherals reachable from other machines on"
                << address.rawAddress;
    }
    // Connected after the checks, so a rejected link never reaches the slots of the line.
    connect(link, &simlink::SimulationInterface::dataReceived, this, &PaymentInterfaceSimulatorTcp::onMessageReceived);
    connect(link, &simlink::SimulationInterface::connectedChanged, this,
        &PaymentInterfaceSimulatorTcp::onLinkConnectedChanged);
    // m_open is stored last: a thread that sees it true also finds the link and the port already
    // set.
    m_pLink = link;
    m_serverPort.store(port);
    m_open.store(true);
    if (port)
        LogFormatter(LogLevel::Info).log(Log::Payment)
            << s_openSignature << name() << "Simulated payment line on" << address.rawAddress << "port" << port;
    else
        LogFormatter(LogLevel::Info).log(Log::Payment)
            << s_openSignature << name() << "Simulated payment line on" << address.rawAddress;
    return true;
}

bool PaymentInterfaceSimulatorTcp::close()
{
    if (!m_open.load()) {
        LogFormatter(LogLevel::Error).log(Log::Payment) << Q_FUNC_INFO << name() << "Interface is not opened !";
        return false;
    }
    if (thread() == QThread::currentThread())
        closeLink();
    else
        QMetaObject::invokeMethod(
            this, [this]() { closeLink(); }, Qt::BlockingQueuedConnection);
    return true;
}

void PaymentInterfaceSimulatorTcp::closeLink()
{
    // Cleared before the link goes, so that send() on other threads starts refusing at once.
    m_open.store(false);
    m_peerConnected.store(false);
    m_serverPort.store(0);
    if (!m_pLink)
        return;
    // Cut off before the delete, so that a disconnection signalled by the dying link does not call
    // back into the line.
    m_pLink->disconnect(this);
    // Deleted now, so that the port is free for the next open.
    delete m_pLink;
    // Writes queued before the close may still run afterwards; they test this pointer and log a
    // refusal.
    m_pLink = nullptr;
}

bool PaymentInterfaceSimulatorTcp::isOpen() { return m_open.load(); }

void PaymentInterfaceSimulatorTcp::onLinkConnectedChanged()
{
    // No link counts as not connected.
    bool const connected = m_pLink && m_pLink->connected();
    // exchange() stores the new state and returns the old one, so a repeated signal with the same
    // state ends here and only real changes are logged.
    if (m_peerConnected.exchange(connected) == connected)
        return;
    LogFormatter(LogLevel::Info).log(Log::Payment)
        << Q_FUNC_INFO << name() << (connected ? "Simulator connected" : "Simulator disconnected");
}

void PaymentInterfaceSimulatorTcp::onMessageReceived(QByteArray const &message)
{
    PaymentSimulationTcpMessage const decoded = PaymentSimulationTcpMessage::decode(message);
    if (decoded.kind == PaymentSimulationTcpMessage::KindInvalid) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << name() << "Invalid message from the simulator, dropped:" << decoded.error
            << QString::fromLatin1(message.left(64).toHex(' '));
        return;
    }
    // All entries of a message go in with one append, after the whole message has been decoded, so
    // a rejected message leaves no partial data behind.
    m_queue.append(decoded.entries());
}

bool PaymentInterfaceSimulatorTcp::send(QByteArray const &message)
{
    // Checked on the caller's thread through the atomics, so a write without a connected simulator
    // fails immediately instead of being queued.
    if (!m_open.load() || !m_peerConnected.load())
        return false;
    // The limit applies to the whole message, while the logged size leaves out one byte: a message
    // of 36 bytes is logged as 35.
    if (message.size() > simlink::SimulationProtocol::maximumPayloadSize) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << name() << "Block too long for one message, not sent:" << message.size() - 1 << "bytes";
        return false;
    }
    if (thread() == QThread::currentThread()) {
        // m_pLink needs no null test here: it is set before m_open becomes true and deleted after
        // it becomes false, both on this same thread.
        if (m_pLink->write(message))
            return true;
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << name() << "Link refused the message:" << message.size() - 1 << "bytes";
        return false;
    }
    // Written by the line's thread, in the order asked; a refusal there is only logged, the caller has gone on.
    QMetaObject::invokeMethod(
        this,
        [this, message]() {
            // Tested again because closeLink() may have run between the queuing and this call. The
            // signature is spelled out since Q_FUNC_INFO would name the lambda here.
            if (!m_pLink || !m_pLink->write(message)) {
                LogFormatter(LogLevel::Warning).log(Log::Payment)
                    << "bool PaymentInterfaceSimulatorTcp::send(const QByteArray&)" << name()
                    << "Link refused the message:" << message.size() - 1 << "bytes";
            }
        },
        Qt::QueuedConnection);
    // True means only that the message was queued for the line's thread, not that the link took
    // it.
    return true;
}

bool PaymentInterfaceSimulatorTcp::writeByte(quint8 const &byte)
{
    return send(PaymentSimulationTcpMessage::plain(QByteArray(1, char(byte))));
}

bool PaymentInterfaceSimulatorTcp::writeByte(quint8 const &byte, bool const &modeBit)
{
    // A single byte travels as an MDB frame of length one, so its mode bit is kept.
    return send(PaymentSimulationTcpMessage::mdb(MdbMessage { MdbByte(modeBit, byte) }));
}

bool PaymentInterfaceSimulatorTcp::writeBytes(QByteArray const &bytes)
{
    // Nothing to carry: the line only has to be there.
    if (bytes.isEmpty())
        return m_open.load() && m_peerConnected.load();
    return send(PaymentSimulationTcpMessage::block(bytes));
}

bool PaymentInterfaceSimulatorTcp::writeBytes(QVector<QPair<bool, quint8>> const &bytes)
{
    // An empty frame sends no message; the result only tells whether a simulator could be reached.
    if (bytes.isEmpty())
        return m_open.load() && m_peerConnected.load();
    // Built as one frame so that the bytes leave in a single message, in the given order and each
    // with its mode bit from the pair's first member.
    MdbMessage frame;
    frame.reserve(bytes.size());
    for (QPair<bool, quint8> const &byte : bytes)
        frame.append(MdbByte(byte.first, byte.second));
    return send(PaymentSimulationTcpMessage::mdb(frame));
}

void PaymentInterfaceSimulatorTcp::clearIncomingData() { m_queue.clear(); }

bool PaymentInterfaceSimulatorTcp::isDataReady() { return m_queue.holdsWholeByte(); }

QList<quint8> PaymentInterfaceSimulatorTcp::incomingEntries() { return m_queue.entries(); }

bool PaymentInterfaceSimulatorTcp::readByte(quint8 &byte) { return m_queue.readByte(byte); }

bool PaymentInterfaceSimulatorTcp::readByte(quint8 &byte, bool &modeBit)
{
    // Only ReadByte counts as success; an empty queue fails silently, a bad mode entry with a
    // warning.
    SimulatedLineQueue::ReadResult const read = m_queue.readByte(byte, modeBit);
    if (read == SimulatedLineQueue::ReadBadMode)
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Mode byte is not address or data byte !";
    return read == SimulatedLineQueue::ReadByte;
}

bool PaymentInterfaceSimulatorTcp::onSetDatabits(int count)
{
    // More than 8 data bits leave room for the mode bit: 9 makes the queue count two entries per
    // byte, 8 makes it count one.
    m_queue.setMdbMode(count > 8);
    return true;
}

bool PaymentInterfaceSimulatorTcp::onSetBaudrate(int) { return true; }

void PaymentInterfaceSimulatorTcp::wakeReceptionLoop() { m_queue.wake(); }

// Serves one wait only: it returns after pollDataReady() or pollTimeout(), or silently when
// reception was stopped or claimRunning() refuses.
void PaymentInterfaceSimulatorTcp::pollingLoop()
{
    bool timedOut = false;
    while (isRunning()) {
        if (timedOut) {
            if (claimRunning())
                emit pollTimeout();
            return;
        }
        // Comes before the time check, so data that is already queued wins over a deadline that
        // has just passed.
        if (isDataReady()) {
            if (claimRunning())
                emit pollDataReady();
            return;
        }
        qint64 const remaining = remainingTime();
        if (remaining <= 0) {
            // The timeout is emitted on the next pass, after isRunning() has been asked again;
            // data arriving in between no longer changes the outcome.
            timedOut = true;
            continue;
        }
        // Sleeps at most 10 ms, or less when the deadline is nearer (3 ms left gives 3 ms), then
        // looks again at the running state, the queue and the clock.
        m_queue.waitForByte(qMin(remaining, s_linkPassMs), [this] { return !isRunning(); });
    }
}
