#pragma once

#include "kio/Optional.h"
#include "ztconnectivity_export.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

#include <cstdint>

class QIODevice;
class QTcpSocket;

namespace testconsole {

// The console's transport: TCP on the IPv4 loopback address, port 5133, one client at a time, one command
// line in, Latin-1 replies out.
class ZTCONNECTIVITY_EXPORT TestConsoleInterface : public QObject
{
    Q_OBJECT

public:
    static constexpr quint16 Port = 5133;
    // Longest line accepted, line feed excluded; a longer one closes the client's connection.
    static constexpr qint64 MaximumLineLength = 64 * 1024;

    enum class ReadResult
    {
        NoLine,
        Line,
        LineTooLong
    };

    explicit TestConsoleInterface(QObject *parent);

    bool startListening();
    void stopListening();

    // Takes at most one complete line from the device and splits it into words.
    static ReadResult readCommand(QIODevice &device, QStringList &words);
    // Cut at the first NUL, decoded as UTF-8, trimmed, split at every blank.
    static QStringList splitLine(QByteArray line);
    static QByteArray encodeResult(bool success, nonstd::optional<std::uint32_t> result);

signals:
    void commandReceived(QStringList &words);

public slots:
    void onNewConnection();
    void onReadyRead();
    void onDisconnected();
    void sendString(QString const &response);
    void sendResult(bool success, nonstd::optional<std::uint32_t> result);

private:
    QTcpServer m_server;
    QTcpSocket *m_client = nullptr;
    // Between startListening and stopListening: a client's departure listens again.
    bool m_listeningWanted = false;
};

} // namespace testconsole
