#include "dodivevav/DodivevavInterface.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QMetaObject>
#include <QMetaType>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

namespace {

char const *const WriteFunction = "qint64 DodivevavInterface::write(const QByteArray&)";

} // namespace

std::atomic<int> DodivevavInterface::s_reconnectDelay { 5000 };

DodivevavInterface::DodivevavInterface(QObject *parent)
    : QObject(parent)
{
}

DodivevavInterface::~DodivevavInterface() { close(); }

void DodivevavInterface::setReconnectDelay(int milliseconds) { s_reconnectDelay = milliseconds; }

int DodivevavInterface::reconnectDelay() { return s_reconnectDelay; }

void DodivevavInterface::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (enabled)
        return;
    if (isInSameThread())
        close();
    else
        QMetaObject::invokeMethod(this, "close", Qt::QueuedConnection);
}

bool DodivevavInterface::isInSameThread() const { return QThread::currentThread() == thread(); }

QString DodivevavInterface::portToString(int port) const
{
    QString name;
    switch (port) {
    case PortServer:
        name = QStringLiteral("DodivevavServer");
        break;
    case PortCanBus:
        name = QStringLiteral("CanBus");
        break;
    case PortEvadts:
        name = QStringLiteral("Evadts");
        break;
    case PortPayment:
        name = QStringLiteral("Payment");
        break;
    case PortCoffeeMachine:
        name = QStringLiteral("Coffee Machine");
        break;
    case PortLocalServer:
        name = QStringLiteral("DodivevavLocalServer");
        break;
    default:
        name = QStringLiteral("unknown");
        break;
    }
    return QStringLiteral("%1:%2").arg(port).arg(name);
}

void DodivevavInterface::init()
{
    m_socket = new QTcpSocket(this);
    connect(m_socket, &QTcpSocket::readyRead, this, &DodivevavInterface::readAll);
    connect(m_socket, &QTcpSocket::stateChanged, this, &DodivevavInterface::onSocketStateChanged);
    qRegisterMetaType<QAbstractSocket::SocketError>("QAbstractSocket::SocketError");
    // Queued: the error is handled after the socket call that raised it has returned.
    connect(m_socket, &QTcpSocket::errorOccurred, this, &DodivevavInterface::socketError, Qt::QueuedConnection);
}

void DodivevavInterface::open(QString const &host, Port type) { open(host, ushort(type)); }

void DodivevavInterface::open(QString const &host, ushort port)
{
    if (!m_enabled) {
        LogFormatter(LogLevel::Warning).log(Log::Global).noquote()
            << Q_FUNC_INFO
            << QStringLiteral(": Ignored open on socket(%1), interface is not enabled").arg(portToString(m_port));
        return;
    }
    if (!m_socket) {
        LogFormatter(LogLevel::Error).log(Log::Global).noquote()
            << Q_FUNC_INFO
            << QStringLiteral(": Failed to open interface, socket(%1) not created").arg(portToString(m_port));
        return;
    }
    if (m_socket->state() == QAbstractSocket::ConnectedState) {
        if (host == m_host && port == m_port) {
            LogFormatter(LogLevel::Warning).log(Log::Global).noquote()
                << Q_FUNC_INFO << QStringLiteral(": Socket %1 connected, ignored.").arg(m_port);
            return;
        }
        LogFormatter(LogLevel::Warning).log(Log::Global).noquote()
            << Q_FUNC_INFO << QStringLiteral(": Disconnecting socket %1 as target address/port changed").arg(m_port);
    }
    if (m_socket->state() != QAbstractSocket::UnconnectedState) {
        LogFormatter(LogLevel::Warning).log(Log::Global).noquote()
            << Q_FUNC_INFO << QStringLiteral(": Socket %1 not disconnected, disconnecting...").arg(m_port);
        m_socket->abort();
    }
    m_host = host;
    m_port = port;
    LogFormatter(LogLevel::Debug).log(Log::Global).noquote()
        << Q_FUNC_INFO << QStringLiteral(": Connecting to dodivevav on port %1...").arg(portToString(m_port));
    m_socket->connectToHost(m_host, m_port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

void DodivevavInterface::close()
{
    if (m_socket && m_socket->isOpen())
        m_socket->close();
}

qlonglong DodivevavInterface::write(QByteArray const &data)
{
    if (!m_socket || !m_socket->isOpen() || m_socket->state() != QAbstractSocket::ConnectedState) {
        LogFormatter(LogLevel::Warning).log(Log::Global).noquote()
            << Q_FUNC_INFO
            << QStringLiteral(": Failed to write message to dodivevav, socket(%1) not opened")
                   .arg(portToString(m_port));
        return -1;
    }
    if ((m_paymentChannel || m_port == PortPayment) && m_socket->bytesAvailable() > 0) {
        // Unread bytes are stale answers of the payment line. Their count is worth a warning; the
        // bytes themselves may be payment data and go to the debug log only.
        QByteArray const stale = m_socket->readAll();
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << WriteFunction << "bytes received before writing:" << stale.size();
        LogFormatter(LogLevel::Debug).log(Log::Global).noquote()
            << WriteFunction << "bytes received before writing:" << QString::fromLatin1(stale.toHex());
    }
    qint64 const written = m_socket->write(data);
    if (written != data.size()) {
        LogFormatter(LogLevel::Error).log(Log::Global).noquote()
            << WriteFunction
            << QStringLiteral("socket(%1), written %2 bytes instead of %3 ")
                   .arg(portToString(m_port))
                   .arg(written)
                   .arg(data.size());
    }
    if (!m_socket->flush()) {
        LogFormatter(LogLevel::Warning).log(Log::Global).noquote()
            << WriteFunction << QStringLiteral("socket(%1), error flushing data").arg(portToString(m_port));
    }
    return written;
}

void DodivevavInterface::readAll()
{
    auto *socket = qobject_cast<QTcpSocket *>(sender());
    if (!socket)
        return;
    emit dataReceived(m_port, socket->readAll());
}

void DodivevavInterface::onSocketStateChanged(QAbstractSocket::SocketState state)
{
    setConnected(state == QAbstractSocket::ConnectedState);
}

void DodivevavInterface::setConnected(bool connected)
{
    if (connected == m_connected)
        return;
    m_connected = connected;
    if (connected)
        LogFormatter(LogLevel::Info).log(Log::Global).noquote()
            << Q_FUNC_INFO << QStringLiteral(": Dodivevav port %1 connected").arg(portToString(m_port));
    else
        LogFormatter(LogLevel::Warning).log(Log::Global).noquote()
            << Q_FUNC_INFO << QStringLiteral(": Dodivevav port %1 disconnected").arg(portToString(m_port));
    emit isConnectedChanged(connected);
}

void DodivevavInterface::socketError(QAbstractSocket::SocketError error)
{
    Q_UNUSED(error)
    LogFormatter(LogLevel::Debug).log(Log::Global).noquote()
        << Q_FUNC_INFO
        << QStringLiteral(": Dodivevav socket (%1) error: %2").arg(portToString(m_port), m_socket->errorString());
    if (m_socket->isValid() || m_socket->isOpen())
        m_socket->close();
    if (m_enabled)
        QTimer::singleShot(s_reconnectDelay.load(), this, [this] { open(m_host, m_port); });
}
