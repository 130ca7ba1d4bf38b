/*
 * Accepts a TCP client, turns its bytes into lists of words and writes replies back to it. A new
 * connection closes the listening server, and the client's disconnection opens it again as long as
 * listening is still wanted. Incoming data goes through readCommand and splitLine and leaves as
 * commandReceived; replies come back through sendString and sendResult. Both directions depend on
 * m_client, which is null while nobody is connected, and replies are then dropped.
 */
#include "TestConsoleInterface.h"

#include "common/GLogs.h"

#include "kio/persistence/Logs.h"

#include <QHostAddress>
#include <QIODevice>
#include <QTcpSocket>

namespace testconsole {

TestConsoleInterface::TestConsoleInterface(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &TestConsoleInterface::onNewConnection);
}

bool TestConsoleInterface::startListening()
{
    // Records the wish, not the outcome: it stays true even when listen fails and false is
    // returned.
    m_listeningWanted = true;
    // Loopback only: the console has no login.
    return m_server.listen(QHostAddress::LocalHost, Port);
}

void TestConsoleInterface::stopListening()
{
    // Closing the server does not disconnect a client already accepted, so the flag must be
    // cleared to keep its later departure from listening again.
    m_listeningWanted = false;
    m_server.close();
}

TestConsoleInterface::ReadResult TestConsoleInterface::readCommand(QIODevice &device, QStringList &words)
{
    // Peeking leaves an incomplete line in the device for the next call. The extra byte makes room
    // for the line feed: 65536 bytes plus a line feed still count as a line, while 65537 bytes
    // without one are too long.
    QByteArray const head = device.peek(MaximumLineLength + 1);
    int const end = head.indexOf('\n');
    if (end < 0)
        return head.size() > MaximumLineLength ? ReadResult::LineTooLong : ReadResult::NoLine;
    words = splitLine(device.read(end + 1));
    return ReadResult::Line;
}

QStringList TestConsoleInterface::splitLine(QByteArray line)
{
    int const nul = line.indexOf('\0');
    if (nul >= 0)
        line.truncate(nul);
    // Two blanks in a row yield an empty word that counts as an argument: "a  b" becomes "a", "",
    // "b". An empty line becomes one empty word.
    return QString::fromUtf8(line).trimmed().split(QLatin1Char(' '));
}

// The number is optional in both cases: success with 42 gives "OK 42", failure without a number
// gives "NOK", each ended by a line feed.
QByteArray TestConsoleInterface::encodeResult(bool success, nonstd::optional<std::uint32_t> result)
{
    QByteArray line = success ? QByteArrayLiteral("OK") : QByteArrayLiteral("NOK");
    if (result)
        line += ' ' + QByteArray::number(*result);
    return line + '\n';
}

void TestConsoleInterface::onNewConnection()
{
    // Taken before the server is closed, because closing discards connections that are still
    // pending.
    QTcpSocket *const socket = m_server.nextPendingConnection();
    if (!socket)
        return;
    // No second client while this one is connected.
    m_server.close();
    connect(socket, &QTcpSocket::readyRead, this, &TestConsoleInterface::onReadyRead);
    connect(socket, &QTcpSocket::disconnected, this, &TestConsoleInterface::onDisconnected);
    m_client = socket;
}

void TestConsoleInterface::onDisconnected()
{
    auto *const socket = qobject_cast<QTcpSocket *>(sender());
    if (!socket)
        return;
    // The socket is still emitting its signal here, so it is deleted later from the event loop.
    socket->deleteLater();
    if (socket == m_client)
        m_client = nullptr;
    // A console stopped while its client was connected stays stopped.
    if (m_listeningWanted)
        startListening();
}

void TestConsoleInterface::onReadyRead()
{
    auto *const socket = qobject_cast<QTcpSocket *>(sender());
    if (!socket)
        return;
    QStringList words;
    switch (readCommand(*socket, words)) {
    case ReadResult::NoLine:
        return;
    case ReadResult::LineTooLong:
        if (connectivity::gLogs)
            connectivity::gLogs->push(kio::persistence::Logs::Level::Warning, kio::persistence::Logs::Module::Global,
                QLatin1String(Q_FUNC_INFO)
                    + QStringLiteral(" Line longer than %1 bytes: client disconnected").arg(MaximumLineLength));
        // The disconnection listens again.
        socket->abort();
        return;
    case ReadResult::Line:
        emit commandReceived(words);
        return;
    }
}

void TestConsoleInterface::sendString(QString const &response)
{
    if (m_client)
        m_client->write(response.toLatin1());
}

void TestConsoleInterface::sendResult(bool success, nonstd::optional<std::uint32_t> result)
{
    if (m_client)
        m_client->write(encodeResult(success, result));
}

} // namespace testconsole
