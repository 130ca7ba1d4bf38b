#include "LoopbackPageServer.h"

#include <QFile>
#include <QProcess>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <memory>

LoopbackPageServer::LoopbackPageServer(QString const &certificateFile, QString const &keyFile)
{
    if (!certificateFile.isEmpty()) {
        m_certificate = QSslCertificate::fromPath(certificateFile).value(0);
        QFile key(keyFile);
        if (key.open(QIODevice::ReadOnly))
            m_key = QSslKey(&key, QSsl::Rsa);
    }
    listen(QHostAddress::LocalHost);
}

bool LoopbackPageServer::makeSelfSignedCertificate(QTemporaryDir const &folder)
{
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
        { QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
            QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
            QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-keyout"), folder.filePath(QStringLiteral("key.pem")),
            QStringLiteral("-out"), folder.filePath(QStringLiteral("certificate.pem")) });
    return openssl.waitForFinished(60000) && openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0;
}

QString LoopbackPageServer::address(QString const &path) const
{
    return (m_certificate.isNull() ? QStringLiteral("http://") : QStringLiteral("https://")) + hostPath(path);
}

QString LoopbackPageServer::hostPath(QString const &path) const
{
    return QStringLiteral("127.0.0.1:%1%2").arg(serverPort()).arg(path);
}

void LoopbackPageServer::incomingConnection(qintptr descriptor)
{
    ++connections;
    QTcpSocket *socket = nullptr;
    if (m_certificate.isNull()) {
        socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
    } else {
        auto *secure = new QSslSocket(this);
        secure->setSocketDescriptor(descriptor);
        secure->setLocalCertificate(m_certificate);
        secure->setPrivateKey(m_key);
        secure->startServerEncryption();
        socket = secure;
    }
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
        *buffer += socket->readAll();
        int const end = buffer->indexOf("\r\n\r\n");
        if (end < 0)
            return;
        QList<QByteArray> const line = buffer->left(buffer->indexOf("\r\n")).split(' ');
        buffer->remove(0, end + 4);
        QString const path = QString::fromLatin1(line.value(1));
        requests << path;
        if (path == QLatin1String("/silent"))
            return;
        if (path == QLatin1String("/drop")) {
            socket->abort();
            return;
        }
        QByteArray const body = pages.contains(path) ? pages.value(path)
            : path.endsWith(QLatin1String(".html"))
            ? "<html><body style=\"background: #204060\"><h1>" + path.toLatin1() + "</h1></body></html>"
            : QByteArray();
        QByteArray const status = body.isEmpty() ? "404 Not Found" : "200 OK";
        socket->write("HTTP/1.1 " + status + "\r\nContent-Type: text/html\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}
