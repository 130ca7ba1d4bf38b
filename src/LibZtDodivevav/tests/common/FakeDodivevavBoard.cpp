#include "FakeDodivevavBoard.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <initializer_list>

namespace {

constexpr quint8 StartByte = 0xA5;
constexpr quint8 Ack = 0x00;
constexpr quint8 Nack = 0x01;
constexpr quint8 SerialSetParameters = 0x30;
constexpr quint8 DigitalInputsRead = 0x31;
constexpr quint8 DigitalOutputSet = 0x32;
constexpr quint8 MotorStatusRequest = 0x35;
constexpr quint8 MotorStop = 0x36;
constexpr quint8 TerminationStatus = 0x40;
constexpr quint8 DigitalInputsValue = 0x41;
constexpr quint8 MotorStatus = 0x43;
constexpr quint8 Event = 0x44;
constexpr quint8 SoftwareReleaseRequest = 0x45;
constexpr quint8 SoftwareRelease = 0x46;
constexpr quint8 PwmOutputSet = 0x49;
constexpr quint8 MotorStartPlus = 0x4A;
constexpr quint8 SetParameter = 0x4B;
constexpr quint8 KeepAlive = 0xFF;
constexpr quint16 EventReset = 5;

quint8 sum(QByteArray const &bytes)
{
    quint8 total = 0;
    for (char byte : bytes)
        total = quint8(total + quint8(byte));
    return total;
}

QByteArray bytesOf(std::initializer_list<quint8> values)
{
    QByteArray bytes;
    for (quint8 value : values)
        bytes.append(char(value));
    return bytes;
}

quint32 bigEndian32(QByteArray const &bytes, int offset)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | quint8(bytes.at(offset + i));
    return value;
}

} // namespace

FakeDodivevavBoard::Connection::~Connection()
{
    // The timer's lambda points at this connection; it must not outlive it.
    delete splitTimer.data();
}

FakeDodivevavBoard::FakeDodivevavBoard(QObject *parent)
    : QObject(parent)
    , m_inputs(8, char(0))
{
    qRegisterMetaType<Dodivevav::Interface>("Dodivevav::Interface");
}

FakeDodivevavBoard::~FakeDodivevavBoard() { dropConnections(); }

bool FakeDodivevavBoard::start(QMap<Dodivevav::Interface, quint16> const &ports, QHostAddress const &address)
{
    m_address = address;
    for (int i = 0; i < ChannelCount; ++i) {
        auto const channel = Dodivevav::Interface(i);
        m_ports[channel] = ports.value(channel, 0);
        if (!listen(channel))
            return false;
    }
    return true;
}

bool FakeDodivevavBoard::listen(Dodivevav::Interface channel)
{
    QTcpServer *server = m_servers.value(channel);
    if (!server) {
        server = new QTcpServer(this);
        connect(server, &QTcpServer::newConnection, this, [this, channel] { onNewConnection(channel); });
        m_servers.insert(channel, server);
    }
    if (server->isListening())
        return true;
    if (!server->listen(m_address, m_ports.value(channel)))
        return false;
    m_ports[channel] = server->serverPort();
    return true;
}

quint16 FakeDodivevavBoard::port(Dodivevav::Interface channel) const { return m_ports.value(channel, 0); }

void FakeDodivevavBoard::attach(Dodivevav &client) const
{
    for (auto it = m_ports.cbegin(); it != m_ports.cend(); ++it)
        client.setInterfacePort(it.key(), it.value());
}

void FakeDodivevavBoard::setFault(Fault fault)
{
    m_fault = fault;
    if (fault == FaultRefuse) {
        for (QTcpServer *server : qAsConst(m_servers))
            server->close();
        dropConnections();
        return;
    }
    for (auto it = m_servers.cbegin(); it != m_servers.cend(); ++it)
        listen(it.key());
}

void FakeDodivevavBoard::setInputs(QByteArray const &inputs) { m_inputs = inputs; }

void FakeDodivevavBoard::setSoftwareVersion(quint8 major, quint8 minor)
{
    m_versionMajor = major;
    m_versionMinor = minor;
}

void FakeDodivevavBoard::sendFrame(quint8 command, QByteArray const &data)
{
    for (auto const &connection : m_connections) {
        if (connection->channel == Dodivevav::InterfaceServer)
            answer(connection.get(), frame(command, data));
    }
}

void FakeDodivevavBoard::sendEvent(quint16 eventId, quint8 status)
{
    sendFrame(Event, bytesOf({ quint8(eventId >> 8), quint8(eventId & 0xFF), status }));
}

void FakeDodivevavBoard::sendInputs() { sendFrame(DigitalInputsValue, m_inputs); }

void FakeDodivevavBoard::sendRaw(Dodivevav::Interface channel, QByteArray const &bytes)
{
    for (auto const &connection : m_connections) {
        if (connection->channel == channel && connection->socket) {
            connection->socket->write(bytes);
            connection->socket->flush();
        }
    }
}

void FakeDodivevavBoard::dropConnections()
{
    for (int i = 0; i < ChannelCount; ++i)
        dropConnections(Dodivevav::Interface(i));
}

void FakeDodivevavBoard::dropConnections(Dodivevav::Interface channel)
{
    // Detach first: closing a socket re-enters through its disconnected signal.
    std::vector<std::unique_ptr<Connection>> dropped;
    for (auto it = m_connections.begin(); it != m_connections.end();) {
        if ((*it)->channel == channel) {
            dropped.push_back(std::move(*it));
            it = m_connections.erase(it);
        } else {
            ++it;
        }
    }
    for (auto const &connection : dropped) {
        if (!connection->socket)
            continue;
        QTcpSocket *socket = connection->socket;
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
        emit clientDisconnected(channel);
    }
}

int FakeDodivevavBoard::connectionCount(Dodivevav::Interface channel) const
{
    return int(std::count_if(m_connections.cbegin(), m_connections.cend(), [channel](auto const &connection) {
        return connection->channel == channel && connection->socket
            && connection->socket->state() == QAbstractSocket::ConnectedState;
    }));
}

QList<FakeDodivevavBoard::ReceivedFrame> FakeDodivevavBoard::frames(quint8 command) const
{
    QList<ReceivedFrame> matching;
    for (ReceivedFrame const &frame : m_frames) {
        if (frame.command == command)
            matching.append(frame);
    }
    return matching;
}

void FakeDodivevavBoard::clearReceived()
{
    m_frames.clear();
    m_received.clear();
}

QByteArray FakeDodivevavBoard::frame(quint8 command, QByteArray const &data)
{
    QByteArray bytes;
    bytes.append(char(StartByte));
    bytes.append(char(command));
    bytes.append(char(data.size()));
    bytes.append(data);
    bytes.append(char(sum(bytes)));
    return bytes;
}

QByteArray FakeDodivevavBoard::ackFrame(quint8 ackCommand, quint8 command)
{
    QByteArray bytes = bytesOf({ StartByte, ackCommand, command });
    bytes.append(char(sum(bytes)));
    return bytes;
}

void FakeDodivevavBoard::onNewConnection(Dodivevav::Interface channel)
{
    QTcpServer *server = m_servers.value(channel);
    while (QTcpSocket *socket = server->nextPendingConnection()) {
        auto connection = std::make_unique<Connection>();
        connection->channel = channel;
        connection->socket = socket;
        // Small writes leave as their own segments, so split answers reach the client split.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        Connection *raw = connection.get();
        m_connections.push_back(std::move(connection));
        connect(socket, &QTcpSocket::readyRead, this, [this, raw] { onReadyRead(raw); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { removeConnection(socket); });
        emit clientConnected(channel);
    }
}

void FakeDodivevavBoard::removeConnection(QTcpSocket *socket)
{
    auto const it = std::find_if(m_connections.begin(), m_connections.end(),
        [socket](auto const &connection) { return connection->socket == socket; });
    if (it == m_connections.end())
        return;
    // A failed write closes its socket at once, while a loop over the connections or the connection's own
    // reaction still holds it: it only loses its socket now, and leaves the list from the event loop.
    Dodivevav::Interface const channel = (*it)->channel;
    (*it)->socket = nullptr;
    socket->disconnect(this);
    socket->deleteLater();
    QMetaObject::invokeMethod(this, &FakeDodivevavBoard::forgetClosedConnections, Qt::QueuedConnection);
    emit clientDisconnected(channel);
}

void FakeDodivevavBoard::forgetClosedConnections()
{
    m_connections.erase(std::remove_if(m_connections.begin(), m_connections.end(),
                            [](auto const &connection) { return !connection->socket; }),
        m_connections.end());
}

void FakeDodivevavBoard::onReadyRead(Connection *connection)
{
    QByteArray const bytes = connection->socket->readAll();
    if (connection->channel != Dodivevav::InterfaceServer) {
        m_received[connection->channel].append(bytes);
        emit dataReceived(connection->channel, bytes);
        return;
    }
    connection->buffer.append(bytes);
    parseCommands(connection);
}

void FakeDodivevavBoard::parseCommands(Connection *connection)
{
    QByteArray &buffer = connection->buffer;
    while (!buffer.isEmpty()) {
        int const start = buffer.indexOf(char(StartByte));
        if (start < 0) {
            buffer.clear();
            return;
        }
        buffer.remove(0, start);
        if (buffer.size() < 3)
            return;
        auto const command = quint8(buffer.at(1));
        bool const isAck = command == Ack || command == Nack;
        int const size = isAck ? 4 : 4 + quint8(buffer.at(2));
        if (buffer.size() < size)
            return;
        QByteArray const bytes = buffer.left(size);
        if (sum(bytes.left(size - 1)) != quint8(bytes.at(size - 1))) {
            buffer.remove(0, 1);
            continue;
        }
        buffer.remove(0, size);
        ReceivedFrame received;
        received.command = command;
        received.data = isAck ? bytes.mid(2, 1) : bytes.mid(3, size - 4);
        m_frames.append(received);
        emit frameReceived(received.command, received.data);
        // The reaction may drop the connection (reset event), or close its socket (a failed write).
        react(connection, received);
        if (std::none_of(m_connections.cbegin(), m_connections.cend(),
                [connection](auto const &c) { return c.get() == connection; })
            || !connection->socket)
            return;
    }
}

void FakeDodivevavBoard::react(Connection *connection, ReceivedFrame const &received)
{
    if (m_fault == FaultSilent)
        return;
    quint8 const command = received.command;
    if (m_fault == FaultNack) {
        answer(connection, ackFrame(Nack, command));
        return;
    }
    QByteArray const &data = received.data;
    auto terminated = [this, connection, command] {
        answer(connection, ackFrame(Ack, command));
        answer(connection, frame(TerminationStatus, bytesOf({ command, 0 })));
    };
    switch (command) {
    case KeepAlive:
        if (m_fault != FaultIgnoreKeepAlive)
            answer(connection, ackFrame(Ack, KeepAlive));
        break;
    case SoftwareReleaseRequest:
        answer(connection, frame(SoftwareRelease, bytesOf({ m_versionMajor, m_versionMinor })));
        break;
    case DigitalInputsRead:
        answer(connection, frame(DigitalInputsValue, m_inputs));
        break;
    case DigitalOutputSet:
        if (data.size() == 8) {
            quint32 const mask = bigEndian32(data, 0);
            m_outputs = (m_outputs & ~mask) | (bigEndian32(data, 4) & mask);
        }
        answer(connection, ackFrame(Ack, command));
        break;
    case PwmOutputSet:
        answer(connection, ackFrame(Ack, command));
        break;
    case MotorStatusRequest:
        answer(connection, frame(MotorStatus, data.left(1) + char(m_motorStatus)));
        break;
    case SerialSetParameters:
    case MotorStop:
    case MotorStartPlus:
    case SetParameter:
        terminated();
        break;
    case Event:
        answer(connection, ackFrame(Ack, command));
        if (data.size() == 3 && ((quint8(data.at(0)) << 8) | quint8(data.at(1))) == EventReset)
            QTimer::singleShot(0, this, [this] { dropConnections(); });
        break;
    default:
        answer(connection, ackFrame(Nack, command));
        break;
    }
}

void FakeDodivevavBoard::answer(Connection *connection, QByteArray bytes)
{
    if (!connection->socket)
        return;
    bool const first = !connection->answered;
    connection->answered = true;
    switch (m_fault) {
    case FaultCorruptByte:
        bytes[bytes.size() - 1] = char(quint8(bytes.at(bytes.size() - 1)) + 1);
        break;
    case FaultGarbageBefore:
        // Noise, then a start byte whose length byte promises 200 data bytes that never come.
        if (first)
            bytes.prepend(QByteArray::fromHex("1122a541c8"));
        break;
    case FaultSplitAnswers:
        connection->outgoing.append(bytes);
        if (!connection->splitTimer) {
            connection->splitTimer = new QTimer(connection->socket);
            connection->splitTimer->setInterval(0);
            connect(connection->splitTimer, &QTimer::timeout, this, [this, connection] { writeSplitByte(connection); });
        }
        connection->splitTimer->start();
        return;
    default:
        break;
    }
    connection->socket->write(bytes);
    connection->socket->flush();
}

void FakeDodivevavBoard::writeSplitByte(Connection *connection)
{
    if (!connection->socket || connection->outgoing.isEmpty()) {
        connection->splitTimer->stop();
        return;
    }
    connection->socket->write(connection->outgoing.left(1));
    connection->socket->flush();
    connection->outgoing.remove(0, 1);
}
