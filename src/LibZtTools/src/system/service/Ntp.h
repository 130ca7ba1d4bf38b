#pragma once

#include "system/Service.h"
#include "zttools_export.h"

#include <QByteArray>
#include <QDateTime>
#include <QHostAddress>
#include <QTimer>
#include <QUdpSocket>

namespace zttools {
namespace system {
namespace service {

// Network time: handed to the system's NTP package when there is one, otherwise a minimal client of its
// own that asks the server once an hour and keeps its on/off state in a one-character file.
class ZTTOOLS_EXPORT Ntp : public Service
{
    Q_OBJECT

public:
    static constexpr quint16 defaultServerPort = 123;
    static constexpr int packetSize = 48;
    static constexpr int requestIntervalMs = 3600000;
    static constexpr int retryDelayMs = 30000;
    static constexpr int maximumRetries = 4;

    explicit Ntp(QHostAddress serverAddress, quint16 serverPort = defaultServerPort);
    ~Ntp() override;

    bool available() const override { return true; }
    void enable(bool on) override;
    bool enabled() const override;
    void refresh() override;

    void load();
    void save();

    // "/usr/share/zt/ntp" below the system root.
    static QString stateFileName();
    static QByteArray request();
    // The server's transmit time in UTC; invalid for a reply that is not a server's answer.
    static QDateTime parseResponse(QByteArray const &datagram);

    // Shorter waits for tests.
    void setTimings(int requestInterval, int retryDelay);
    int retryCount() const { return m_retryCount; }
    quint16 localPort() const { return m_socket.localPort(); }

signals:
    void currentTime(QDateTime time);

private slots:
    void sendRequest();
    void receiveResponse();
    void enableFallback();

private:
    void disableFallback();
    void followPackage();

    QHostAddress m_serverAddress;
    quint16 m_serverPort;
    QTimer m_timer;
    QUdpSocket m_socket;
    bool m_fallbackEnabled = false;
    int m_retryCount = 0;
    int m_retryDelayMs = retryDelayMs;
    QMetaObject::Connection m_packageConnection;
};

} // namespace service
} // namespace system
} // namespace zttools
