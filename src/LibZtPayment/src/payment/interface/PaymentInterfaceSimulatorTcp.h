#pragma once

#include "payment/interface/SimulatedLineQueue.h"
#include "uart/AbstractUartInterface.h"
#include "ztpayment_export.h"

#include "RotatingLogFileConfiguration.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QVector>

#include <atomic>

namespace zttools {
namespace simulationinterface {
class SimulationInterface;
} // namespace simulationinterface
} // namespace zttools

// The payment line simulated over TCP: peripheral simulators outside the process (or on another thread) stand
// behind a simulation link. Every write leaves as one message (PaymentSimulationTcpMessage); the messages of the
// simulators fill the reception queue, where an MDB byte takes two entries, its mode bit (0 or 1) and then its
// data byte, as on the in-process line. The line and its link live on the thread that created the line.
class ZTPAYMENT_EXPORT PaymentInterfaceSimulatorTcp : public AbstractUartInterface
{
    Q_OBJECT

public:
    static constexpr quint16 DefaultPort = 5103;

    PaymentInterfaceSimulatorTcp(
        QString name, RotatingLogFileConfiguration const &configuration, QObject *parent = nullptr);
    ~PaymentInterfaceSimulatorTcp() override;

    // The link the line opens for the path: the path itself when it is a simulation address (tcpserver/...,
    // tcpclient/...), otherwise a server on the loopback address, port 5103.
    static QString linkAddress(QString const &path);

    int interfaceType() const override;
    bool open(QString const &path) override;
    bool close() override;
    bool isOpen() override;
    void clearIncomingData() override;

    bool readByte(quint8 &byte) override;
    bool readByte(quint8 &byte, bool &modeBit) override;
    // False while no simulator is connected.
    [[nodiscard]] bool writeByte(quint8 const &byte) override;
    [[nodiscard]] bool writeByte(quint8 const &byte, bool const &modeBit) override;
    [[nodiscard]] bool writeBytes(QByteArray const &bytes) override;
    // The whole MDB frame in one message.
    [[nodiscard]] bool writeBytes(QVector<QPair<bool, quint8>> const &bytes) override;

    // Whether one whole byte waits: two entries in MDB mode, one otherwise.
    bool isDataReady();
    // The entries waiting, oldest first.
    QList<quint8> incomingEntries();
    bool isPeerConnected() const { return m_peerConnected.load(); }
    // The port listened on (the chosen one for port 0); 0 when closed or opened as a client.
    quint16 serverPort() const { return m_serverPort.load(); }

public slots:
    // One message of the simulators; a message that breaks the format is logged and dropped whole.
    void onMessageReceived(QByteArray const &message);

protected:
    bool onSetDatabits(int count) override;
    bool onSetBaudrate(int rate) override;
    void wakeReceptionLoop() override;

private slots:
    void pollingLoop() override;

private:
    bool openLink(QString const &path);
    void closeLink();
    void onLinkConnectedChanged();
    [[nodiscard]] bool send(QByteArray const &message);
    std::atomic<bool> m_open { false };
    std::atomic<bool> m_peerConnected { false };
    std::atomic<quint16> m_serverPort { 0 };
    // A child; used on the line's thread only.
    zttools::simulationinterface::SimulationInterface *m_pLink = nullptr;
    SimulatedLineQueue m_queue;
};
