#pragma once

#include <QByteArray>
#include <QHash>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QStringList>
#include <QTcpServer>

class QTemporaryDir;

// A loopback web server of the test; every request's target (path and query) is recorded. An answer set in
// `answers` for a target, or for its path without the query, is written as given; pages set in `pages` are served
// as HTML. "/silent" is never answered and "/drop" gets its connection closed without an answer; any other path
// ending in ".html" gets a small page naming it, the rest "404 Not Found". With a certificate and key it speaks TLS.
class LoopbackPageServer : public QTcpServer
{
public:
    // One answer the test writes for a path.
    struct Answer
    {
        QByteArray body;
        QByteArray contentType = "text/html";
        int status = 200;
        // Milliseconds the answer is held back after the request arrives.
        int delayMs = 0;
        // Never answered; the connection stays open until the client closes it.
        bool silent = false;
        // The connection is closed without an answer.
        bool drop = false;
    };

    explicit LoopbackPageServer(QString const &certificateFile = QString(), QString const &keyFile = QString());
    ~LoopbackPageServer() override;

    // Writes a self-signed certificate for 127.0.0.1 ("certificate.pem") and its key ("key.pem") into the folder
    // with openssl; false when openssl failed.
    static bool makeSelfSignedCertificate(QTemporaryDir const &folder);

    // The page's address with its scheme, and without it (as the web-view settings hold addresses).
    QString address(QString const &path) const;
    QString hostPath(QString const &path) const;
    bool isSecure() const { return !m_certificate.isNull() && !m_key.isNull(); }

    // Sets the answer for a path (or a full target with its query).
    void setAnswer(QString const &path, Answer const &answer) { answers.insert(path, answer); }
    void setAnswer(QString const &path, QByteArray const &body, QByteArray const &contentType, int status = 200);

    // Requests received whose path (the target without its query) is the given one.
    int requestCount(QString const &path) const;
    // Connections accepted and not yet closed.
    int openConnections() const { return m_open; }

    QStringList requests;
    int connections = 0;
    QHash<QString, QByteArray> pages;
    QHash<QString, Answer> answers;

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void answer(class QTcpSocket *socket, QString const &target);

    QSslCertificate m_certificate;
    QSslKey m_key;
    int m_open = 0;
};
