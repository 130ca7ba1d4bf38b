#include "simulationinterface/TcpClientSimulationInterface.h"

namespace zttools {
namespace simulationinterface {

TcpClientSimulationInterface::TcpClientSimulationInterface(SimulationInterfaceAddress const &address, QObject *parent)
    : SimulationInterface(parent)
    , m_socket(this)
    , m_reconnectTimer(this)
    , m_endpoint(TcpSimulationInterfaceCommon::parseAddress(address.typeDependentAddress))
{
    if (!m_endpoint)
        return;
    m_reconnectTimer.setSingleShot(false);
    m_reconnectTimer.setInterval(reconnectIntervalMs);
    connect(&m_reconnectTimer, &QTimer::timeout, this, &TcpClientSimulationInterface::connectToPeer);
    connect(&m_socket, &QTcpSocket::connected, this, [this]() {
        m_reconnectTimer.stop();
        emit connectedChanged();
    });
    connect(
        &m_socket, &QTcpSocket::disconnected, this,
        [this]() {
            m_reconnectTimer.start();
            emit connectedChanged();
        },
        Qt::QueuedConnection);
    connect(&m_socket, &QTcpSocket::readyRead, this, &TcpClientSimulationInterface::processIncomingData);
    connectToPeer();
    m_reconnectTimer.start();
}

TcpClientSimulationInterface::~TcpClientSimulationInterface()
{
    m_socket.disconnect(this);
    m_socket.abort();
}

bool TcpClientSimulationInterface::connected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }

void TcpClientSimulationInterface::connectToPeer()
{
    // A failed attempt leaves the socket unconnected; one still under way is left alone.
    if (m_socket.state() != QAbstractSocket::UnconnectedState)
        return;
    m_socket.connectToHost(m_endpoint->host, m_endpoint->port, QIODevice::ReadWrite);
}

QByteArray TcpClientSimulationInterface::incomingData() { return m_socket.readAll(); }

bool TcpClientSimulationInterface::writeSerializedData(QByteArray const &frame)
{
    if (!connected())
        return false;
    return m_socket.write(frame) == frame.size();
}

} // namespace simulationinterface
} // namespace zttools
