#include "LocalServer.h"

#include "LogFormatter.h"
#include "localserver/ZtIpc.h"

#include <QDir>
#include <QLocalSocket>

#ifdef Q_OS_LINUX
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace {

// The update parameters' line with its login and password hidden, for the log.
QByteArray maskedForLog(QByteArray const &message)
{
    QList<QByteArray> lines = message.split(ZtIpc::messageSeparator);
    for (QByteArray &line : lines) {
        if (!line.startsWith("2 "))
            continue;
        QList<QByteArray> fields = line.split(' ');
        // Type, location type, local folder, address, port, login, password.
        for (int index : { 5, 6 }) {
            if (index < fields.size())
                fields[index] = "****";
        }
        line = fields.join(' ');
    }
    return lines.join(ZtIpc::messageSeparator).trimmed();
}

} // namespace

LocalServer::LocalServer(QObject *parent)
    : QObject(parent)
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &LocalServer::onNewConnection);
}

LocalServer::~LocalServer() { stop(); }

bool LocalServer::start()
{
    // Qt answers an empty temporary folder when the configured one does not exist, which would put the
    // socket file in the file system's root.
    QString const folder = QDir::tempPath();
    if (folder.isEmpty()) {
        LogFormatter(LogLevel::Error).log(Log::LocalServer)
            << Q_FUNC_INFO << ": Failed to start local server"
            << "no temporary folder" << QString::fromLocal8Bit(qgetenv("TMPDIR"));
        return false;
    }
    m_socketPath = folder + QLatin1Char('/') + QLatin1String(ZtIpc::applicationLocalServer);
    // A socket file left by a crashed run would block listening.
    QLocalServer::removeServer(m_socketPath);
    bool const listening = m_server.listen(m_socketPath);
    if (!listening) {
        LogFormatter(LogLevel::Error).log(Log::LocalServer)
            << Q_FUNC_INFO << ": Failed to start local server" << m_server.errorString();
    }
    return listening;
}

void LocalServer::stop()
{
    m_server.close();
    // Closing a socket may report its disconnection at once, which edits the list.
    QList<QLocalSocket *> const clients = m_clients;
    for (QLocalSocket *socket : clients)
        socket->close();
    m_clients.clear();
    if (m_pUpdaterSocket) {
        m_pUpdaterSocket = nullptr;
        emit connected(false);
    }
    if (!m_socketPath.isEmpty())
        QLocalServer::removeServer(m_socketPath);
}

void LocalServer::setSocketOptions(QLocalServer::SocketOptions options) { m_server.setSocketOptions(options); }

void LocalServer::onNewConnection()
{
    while (m_server.hasPendingConnections()) {
        QLocalSocket *socket = m_server.nextPendingConnection();
        if (!socket)
            continue;
        if (!acceptsPeer(socket)) {
            // Nothing is read from or written to another user's process.
            socket->abort();
            socket->deleteLater();
            continue;
        }
        m_clients.append(socket);
        connect(socket, &QLocalSocket::readyRead, this, &LocalServer::onReadReady);
        connect(socket, &QLocalSocket::disconnected, this, &LocalServer::onDisconnected);
    }
}

void LocalServer::onReadReady()
{
    auto *socket = qobject_cast<QLocalSocket *>(sender());
    if (!socket)
        return;
    if (socket == m_pUpdaterSocket) {
        processUpdaterMessage();
        return;
    }
    if (socket->state() != QLocalSocket::ConnectedState || !m_clients.contains(socket))
        return;
    // The identification line may come in several writes: it is read once it is whole.
    if (!socket->canReadLine())
        return;
    bool ok = false;
    int identifier = socket->readLine().trimmed().toInt(&ok, 10);
    if (!ok)
        identifier = -1;

    if (identifier == UpdaterProcessId) {
        LogFormatter(LogLevel::Info).log(Log::LocalServer) << "Updater connected to local server";
        // A new updater replaces the earlier one, which is then no longer connected as the updater.
        if (m_pUpdaterSocket)
            emit connected(false);
        m_pUpdaterSocket = socket;
        emit connected(true);
        processUpdaterMessage();
        return;
    }
    LogFormatter(LogLevel::Error).log(Log::LocalServer).noquote()
        << QStringLiteral("Unknown process connected to local server, with identifier %1").arg(identifier);
    LogFormatter(LogLevel::Error).log(Log::LocalServer) << "  Closing connection";
    socket->close();
}

void LocalServer::onDisconnected()
{
    auto *socket = qobject_cast<QLocalSocket *>(sender());
    if (!socket)
        return;
    if (socket == m_pUpdaterSocket) {
        m_pUpdaterSocket = nullptr;
        emit connected(false);
    }
    if (m_clients.removeAll(socket) > 0)
        socket->deleteLater();
}

void LocalServer::processUpdaterMessage()
{
    if (!m_pUpdaterSocket) {
        LogFormatter(LogLevel::Error).log(Log::LocalServer) << Q_FUNC_INFO << ": Updater socket is NULL";
        return;
    }
    if (m_pUpdaterSocket->bytesAvailable() <= 0) {
        LogFormatter(LogLevel::Debug).log(Log::LocalServer) << Q_FUNC_INFO << ": No data to read";
        return;
    }
    emit updaterMessageReceived(m_pUpdaterSocket->readAll());
}

void LocalServer::sendMessageToUpdater(QByteArray message)
{
    if (!m_pUpdaterSocket) {
        LogFormatter(LogLevel::Error).log(Log::LocalServer) << Q_FUNC_INFO << ": Updater socket is NULL";
        return;
    }
    LogFormatter(LogLevel::Debug).log(Log::LocalServer).noquote()
        << QStringLiteral("send to updater ") + QString::fromUtf8(maskedForLog(message));
    m_pUpdaterSocket->write(message);
}

bool LocalServer::acceptsPeer(QLocalSocket *socket) const
{
#ifdef Q_OS_LINUX
    struct ucred credentials = {};
    socklen_t length = sizeof(credentials);
    if (::getsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) {
        LogFormatter(LogLevel::Error).log(Log::LocalServer)
            << Q_FUNC_INFO << ": Cannot identify the process connected to local server:" << std::strerror(errno)
            << "  Closing connection";
        return false;
    }
    if (credentials.uid != ::geteuid()) {
        LogFormatter(LogLevel::Error).log(Log::LocalServer)
            << Q_FUNC_INFO << ": Process of another user connected to local server, user id" << uint(credentials.uid)
            << "  Closing connection";
        return false;
    }
#else
    Q_UNUSED(socket)
#endif
    return true;
}
