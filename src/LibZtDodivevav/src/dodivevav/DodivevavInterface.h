#pragma once

#include "ztdodivevav_export.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>

class QTcpSocket;

// One TCP channel of the board. It connects on request, hands every received block upward and, while
// enabled, reconnects by itself after a socket error. Everything but setEnabled(), isEnabled(),
// isConnected() and isInSameThread() runs on the interface's own thread.
class ZTDODIVEVAV_EXPORT DodivevavInterface : public QObject
{
    Q_OBJECT

public:
    enum Port
    {
        PortServer = 1000,
        PortCanBus = 2000,
        PortEvadts = 3000,
        PortPayment = 4000,
        PortCoffeeMachine = 5000,
        PortLocalServer = 31000
    };
    Q_ENUM(Port)

    explicit DodivevavInterface(QObject *parent = nullptr);
    ~DodivevavInterface() override;

    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // Whether the socket is in the connected state; safe from any thread.
    bool isConnected() const { return m_connected; }
    bool isInSameThread() const;
    QString portToString(int port) const;

    // The payment line discards bytes left unread before each write (stale answers). Interfaces opened on
    // PortPayment always do; this marks an interface as the payment line whatever its TCP port.
    void setPaymentChannel(bool payment) { m_paymentChannel = payment; }

    // Wait before a new connection attempt after a socket error (ms).
    static void setReconnectDelay(int milliseconds);
    static int reconnectDelay();

public slots:
    void init();
    void open(QString const &host, DodivevavInterface::Port type);
    void open(QString const &host, ushort port);
    void close();
    [[nodiscard]] qlonglong write(QByteArray const &data);

signals:
    void dataReceived(uint port, QByteArray data);
    void isConnectedChanged(bool isOpen);

private slots:
    void readAll();
    void onSocketStateChanged(QAbstractSocket::SocketState state);
    void setConnected(bool connected);
    void socketError(QAbstractSocket::SocketError error);

private:
    std::atomic<bool> m_enabled { false };
    std::atomic<bool> m_connected { false };
    QString m_host;
    ushort m_port = 0;
    QTcpSocket *m_socket = nullptr;
    bool m_paymentChannel = false;

    static std::atomic<int> s_reconnectDelay;
};
