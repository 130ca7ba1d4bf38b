#pragma once

#include "ztstandardplatform_export.h"

#include <QByteArray>
#include <QList>
#include <QLocalServer>
#include <QObject>

class QLocalSocket;

// The application's end of the local socket: it listens, lets the updater identify itself with its first
// line and relays bytes between the updater and the rest of the application. Only processes of the
// application's own user may connect. Main thread only.
class ZTSTANDARDPLATFORM_EXPORT LocalServer : public QObject
{
    Q_OBJECT

public:
    // The identifier the updater sends as its first line.
    static constexpr int UpdaterProcessId = 2;

    explicit LocalServer(QObject *parent = nullptr);
    ~LocalServer() override;

    // Removes a socket file left by an earlier run, then listens in the temporary folder; false, with an Error
    // line, when that fails.
    bool start();
    void stop();

    // Tests: who may open the socket file (the application's user alone by default). The peer check of each
    // connection stays in force.
    void setSocketOptions(QLocalServer::SocketOptions options);

public slots:
    void onNewConnection();
    void onReadReady();
    void onDisconnected();
    void processUpdaterMessage();
    void sendMessageToUpdater(QByteArray message);

signals:
    void updaterMessageReceived(QByteArray message);
    void connected(bool isConnected);

private:
    // Whether the process at the other end runs as this process's user; logs a refusal.
    bool acceptsPeer(QLocalSocket *socket) const;

    QLocalServer m_server;
    QList<QLocalSocket *> m_clients;
    QLocalSocket *m_pUpdaterSocket = nullptr;
    // The socket file of the last start; empty before.
    QString m_socketPath;
};
