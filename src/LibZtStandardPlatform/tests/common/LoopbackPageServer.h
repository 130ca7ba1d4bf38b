#pragma once

#include <QByteArray>
#include <QHash>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QStringList>
#include <QTcpServer>

class QTemporaryDir;

// A loopback web server of the test; every request's path is recorded. Pages set in `pages` are served as given,
// "/silent" is never answered and "/drop" gets its connection closed without an answer; any other path ending in
// ".html" gets a small page naming it, the rest "404 Not Found". With a certificate and key it speaks TLS.
class LoopbackPageServer : public QTcpServer
{
public:
    explicit LoopbackPageServer(QString const &certificateFile = QString(), QString const &keyFile = QString());

    // Writes a self-signed certificate for 127.0.0.1 ("certificate.pem") and its key ("key.pem") into the folder
    // with openssl; false when openssl failed.
    static bool makeSelfSignedCertificate(QTemporaryDir const &folder);

    // The page's address with its scheme, and without it (as the web-view settings hold addresses).
    QString address(QString const &path) const;
    QString hostPath(QString const &path) const;
    bool isSecure() const { return !m_certificate.isNull() && !m_key.isNull(); }

    QStringList requests;
    int connections = 0;
    QHash<QString, QByteArray> pages;

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    QSslCertificate m_certificate;
    QSslKey m_key;
};
