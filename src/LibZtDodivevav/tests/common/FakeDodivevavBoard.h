#pragma once

#include "dodivevav/Dodivevav.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class QTcpServer;
class QTcpSocket;
class QTimer;

// A Dodivevav board for tests: one loopback listener per channel, the command channel speaking the
// board's frames (acknowledges commands, answers reads, reports termination status), the other channels
// recording and echoing nothing. Fault modes make it misbehave in the ways a real board can.
class FakeDodivevavBoard : public QObject
{
    Q_OBJECT

public:
    enum Fault
    {
        FaultNone, // a healthy board
        FaultSilent, // accepts connections and reads, never answers
        FaultRefuse, // stops listening and drops every connection: connection attempts are refused
        FaultNack, // refuses every command with a NACK frame
        FaultIgnoreKeepAlive, // answers everything except the keep-alive
        FaultCorruptByte, // every answer leaves with a wrong checksum byte
        FaultSplitAnswers, // every answer leaves one byte at a time, each on its own event-loop turn
        FaultGarbageBefore // each connection's first answer follows noise: a false start byte with a long length
    };
    Q_ENUM(Fault)

    struct ReceivedFrame
    {
        quint8 command = 0;
        QByteArray data; // acknowledged command for ACK/NACK frames
    };

    static constexpr int ChannelCount = 5;

    explicit FakeDodivevavBoard(QObject *parent = nullptr);
    ~FakeDodivevavBoard() override;

    // Listens on every channel; a missing or zero port picks a free one.
    bool start(
        QMap<Dodivevav::Interface, quint16> const &ports = {}, QHostAddress const &address = QHostAddress::LocalHost);
    quint16 port(Dodivevav::Interface channel) const;
    // Points a client at this board's ports (call before the client's init()).
    void attach(Dodivevav &client) const;

    void setFault(Fault fault);
    Fault fault() const { return m_fault; }

    // What the board reports.
    void setInputs(QByteArray const &inputs);
    QByteArray inputs() const { return m_inputs; }
    void setSoftwareVersion(quint8 major, quint8 minor);
    void setMotorStatus(quint8 status) { m_motorStatus = status; }
    // Output word as set by the controller's output frames.
    quint32 outputs() const { return m_outputs; }

    // Frames and bytes the board sends on its own.
    void sendFrame(quint8 command, QByteArray const &data);
    void sendEvent(quint16 eventId, quint8 status);
    void sendInputs();
    void sendRaw(Dodivevav::Interface channel, QByteArray const &bytes);

    // Closes every accepted connection, as a board that reboots.
    void dropConnections();
    // Closes the accepted connections of one channel.
    void dropConnections(Dodivevav::Interface channel);
    int connectionCount(Dodivevav::Interface channel) const;

    // Command-channel frames received, oldest first.
    QList<ReceivedFrame> frames() const { return m_frames; }
    QList<ReceivedFrame> frames(quint8 command) const;
    // Bytes received on a raw channel.
    QByteArray received(Dodivevav::Interface channel) const { return m_received.value(channel); }
    void clearReceived();

    // Board-side framing, written independently of the client's codec.
    static QByteArray frame(quint8 command, QByteArray const &data);
    static QByteArray ackFrame(quint8 ackCommand, quint8 command);

signals:
    void frameReceived(quint8 command, QByteArray data);
    void dataReceived(Dodivevav::Interface channel, QByteArray data);
    void clientConnected(Dodivevav::Interface channel);
    void clientDisconnected(Dodivevav::Interface channel);

private:
    struct Connection
    {
        Dodivevav::Interface channel = Dodivevav::InterfaceServer;
        QPointer<QTcpSocket> socket;
        QByteArray buffer;
        QByteArray outgoing; // split answers still to be written
        bool answered = false;
        QPointer<QTimer> splitTimer; // a child of the socket
        ~Connection();
    };

    bool listen(Dodivevav::Interface channel);
    void onNewConnection(Dodivevav::Interface channel);
    void onReadyRead(Connection *connection);
    void parseCommands(Connection *connection);
    void react(Connection *connection, ReceivedFrame const &frame);
    void answer(Connection *connection, QByteArray bytes);
    void writeSplitByte(Connection *connection);
    void removeConnection(QTcpSocket *socket);
    void forgetClosedConnections();

    QHostAddress m_address;
    QMap<Dodivevav::Interface, quint16> m_ports;
    QMap<Dodivevav::Interface, QTcpServer *> m_servers;
    std::vector<std::unique_ptr<Connection>> m_connections;
    Fault m_fault = FaultNone;

    QByteArray m_inputs;
    quint8 m_versionMajor = 1;
    quint8 m_versionMinor = 0;
    quint8 m_motorStatus = 0;
    quint32 m_outputs = 0;

    QList<ReceivedFrame> m_frames;
    QMap<Dodivevav::Interface, QByteArray> m_received;
};
