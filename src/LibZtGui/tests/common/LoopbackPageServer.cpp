/*
 * Accepts loopback connections, plain or TLS, reads the request header, records its target and
 * writes one answer before closing. Data runs from incomingConnection(), whose handlers gather the
 * bytes of a socket, to answer(), which picks the reply and sends it now or after a delay. All of
 * it runs on the event loop of the server's thread, so a test must keep that loop running while it
 * waits for a page.
 */
#include "LoopbackPageServer.h"

#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace loopbackpageserver {

// A status not listed gets a neutral word, so 418 is sent as "418 Status".
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

} // namespace loopbackpageserver

LoopbackPageServer::LoopbackPageServer(QString const &certificateFile, QString const &keyFile)
{
    if (!certificateFile.isEmpty()) {
        // A file without a readable certificate gives a null one here, and the server then speaks
        // plain HTTP.
        m_certificate = QSslCertificate::fromPath(certificateFile).value(0);
        QFile key(keyFile);
        if (key.open(QIODevice::ReadOnly))
            m_key = QSslKey(&key, QSsl::Rsa);
    }
    // No port is given, so the system picks a free one; addresses must therefore be built from
    // serverPort().
    listen(QHostAddress::LocalHost);
}

LoopbackPageServer::~LoopbackPageServer()
{
    // The open connections go first, while their handlers may still count them.
    for (QTcpSocket *socket : findChildren<QTcpSocket *>(QString(), Qt::FindDirectChildrenOnly)) {
        // Cuts the socket's signals first, so closing it in its destructor runs no handler on a
        // server that is being destroyed.
        socket->disconnect();
        delete socket;
    }
}

bool LoopbackPageServer::makeSelfSignedCertificate(QTemporaryDir const &folder)
{
    QProcess openssl;
    // "-nodes" writes the key without a passphrase, which lets the constructor read it as it is.
    // The certificate is valid for one day.
    openssl.start(QStringLiteral("openssl"),
        { QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
            QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
            QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-keyout"), folder.filePath(QStringLiteral("key.pem")),
            QStringLiteral("-out"), folder.filePath(QStringLiteral("certificate.pem")) });
    // The wait also returns false when openssl could not be started. A minute is allowed for
    // making the key.
    return openssl.waitForFinished(60000) && openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0;
}

QString LoopbackPageServer::address(QString const &path) const
{
    return (m_certificate.isNull() ? QStringLiteral("http://") : QStringLiteral("https://")) + hostPath(path);
}

QString LoopbackPageServer::hostPath(QString const &path) const
{
    // The path is filled in last, so a percent sequence in it, such as "%20", is not taken for a
    // placeholder.
    return QStringLiteral("127.0.0.1:%1%2").arg(serverPort()).arg(path);
}

void LoopbackPageServer::setAnswer(
    QString const &path, QByteArray const &body, QByteArray const &contentType, int status)
{
    Answer answer;
    answer.body = body;
    answer.contentType = contentType;
    answer.status = status;
    // Replaces an earlier answer for the same path, including its delay, silent and drop settings,
    // which return to their defaults.
    answers.insert(path, answer);
}

int LoopbackPageServer::requestCount(QString const &path) const
{
    int count = 0;
    for (QString const &target : requests) {
        // Compares without the query: "/a?x=1" and "/a" both count for "/a".
        if (target.section(QLatin1Char('?'), 0, 0) == path)
            ++count;
    }
    return count;
}

void LoopbackPageServer::incomingConnection(qintptr descriptor)
{
    ++connections;
    ++m_open;
    QTcpSocket *socket = nullptr;
    if (m_certificate.isNull()) {
        socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
    } else {
        auto *secure = new QSslSocket(this);
        secure->setSocketDescriptor(descriptor);
        // Certificate and key must be set before the handshake starts. The handlers below then
        // receive decrypted bytes, so both kinds of socket share them.
        secure->setLocalCertificate(m_certificate);
        secure->setPrivateKey(m_key);
        secure->startServerEncryption();
        socket = secure;
    }
    // A header may arrive in several pieces. The buffer is shared with the handler, so it keeps
    // the bytes between calls and lives as long as the connection does.
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
        *buffer += socket->readAll();
        int const end = buffer->indexOf("\r\n\r\n");
        if (end < 0)
            return;
        // "GET /a?x=1 HTTP/1.1" splits into three parts and the target is the second; value(1)
        // gives an empty target when the line has no space.
        QList<QByteArray> const line = buffer->left(buffer->indexOf("\r\n")).split(' ');
        // Removes the header with its four-byte end mark, so later bytes do not cause the same
        // request to be answered again.
        buffer->remove(0, end + 4);
        QString const target = QString::fromLatin1(line.value(1));
        requests << target;
        answer(socket, target);
    });
    // Counted once, whether the peer or the server closes it.
    auto counted = std::make_shared<bool>(true);
    auto close = [this, socket, counted] {
        if (*counted) {
            *counted = false;
            --m_open;
        }
        socket->deleteLater();
    };
    connect(socket, &QTcpSocket::disconnected, socket, close);
    // An error that leaves the socket unconnected closes it here; otherwise the disconnected
    // signal does so. If both arrive, the shared flag keeps the count right.
    connect(socket, &QAbstractSocket::errorOccurred, socket, [socket, close] {
        if (socket->state() == QAbstractSocket::UnconnectedState)
            close();
    });
}

void LoopbackPageServer::answer(QTcpSocket *socket, QString const &target)
{
    QString const path = target.section(QLatin1Char('?'), 0, 0);
    Answer answer;
    // The full target wins over the path, and both win over the built-in paths, so a test can set
    // its own answer even for "/silent".
    if (answers.contains(target)) {
        answer = answers.value(target);
    } else if (answers.contains(path)) {
        answer = answers.value(path);
    } else if (path == QLatin1String("/silent")) {
        answer.silent = true;
    } else if (path == QLatin1String("/drop")) {
        answer.drop = true;
    } else {
        answer.body = pages.contains(path) ? pages.value(path)
            : path.endsWith(QLatin1String(".html"))
            ? "<html><body style=\"background: #204060\"><h1>" + path.toLatin1() + "</h1></body></html>"
            : QByteArray();
        // Without a set answer the status follows from the body: "/a.html" gets a generated page
        // and 200, while an unknown "/a.png" has an empty body and gets 404.
        answer.status = answer.body.isEmpty() ? 404 : 200;
    }
    if (answer.silent)
        return;
    // The socket may be deleted before a delayed answer is due. The pointer then becomes null, and
    // the timer, which has the socket as its context, does not fire.
    QPointer<QTcpSocket> guarded(socket);
    auto write = [guarded, answer] {
        if (!guarded)
            return;
        if (answer.drop) {
            // Closes at once without an HTTP reply, after the delay if one is set.
            guarded->abort();
            return;
        }
        QByteArray const status
            = QByteArray::number(answer.status) + ' ' + loopbackpageserver::reasonPhrase(answer.status);
        guarded->write("HTTP/1.1 " + status + "\r\nContent-Type: " + answer.contentType + "\r\nContent-Length: "
            + QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n" + answer.body);
        // Closes only after the written bytes have been sent, so the client gets the whole body.
        guarded->disconnectFromHost();
    };
    if (answer.delayMs > 0)
        QTimer::singleShot(answer.delayMs, socket, write);
    else
        write();
}
