#include "simulationinterface/TcpServerSimulationInterface.h"

#include "Log.h"
#include "LogFormatter.h"

namespace zttools {
namespace simulationinterface {

TcpServerSimulationInterface::TcpServerSimulationInterface(SimulationInterfaceAddress const &address, QObject *parent)
    : SimulationInterface(parent)
    , m_server(this)
    , m_endpoint(TcpSimulationInterfaceCommon::parseAddress(address.typeDependentAddress))
{
    if (!m_endpoint)
        return;
    connect(&m_server, &QTcpServer::newConnection, this, &TcpServerSimulationInterface::onNewConnection);
    if (!m_server.listen(m_endpoint->host, m_endpoint->port)) {
        LogFormatter(LogLevel::Warning).log(Log::Simulation).noquote()
            << "zttools::simulationinterface::TcpServerSimulationInterface::TcpServerSimulationInterface(const "
               "zttools::simulationinterface::SimulationInterfaceAddress&, QObject*)"
            << QStringLiteral("Failed listening on %1:%2").arg(m_endpoint->host.toString()).arg(m_endpoint->port);
    }
}

TcpServerSimulationInterface::~TcpServerSimulationInterface()
{
    // The accepted sockets are children of the server; no signal of theirs may reach a half-destroyed link.
    if (m_peer)
        m_peer->disconnect(this);
    m_server.close();
}

void TcpServerSimulationInterface::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        if (m_peer) {
            socket->close();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QTcpSocket::readyRead, this, &TcpServerSimulationInterface::processIncomingData);
        connect(socket, &QTcpSocket::disconnected, this, [this, socket]() {
            if (m_peer != socket)
                return;
            m_peer = nullptr;
            socket->deleteLater();
            emit connectedChanged();
        });
        m_peer = socket;
        emit connectedChanged();
    }
}

QByteArray TcpServerSimulationInterface::incomingData() { return m_peer ? m_peer->readAll() : QByteArray(); }

bool TcpServerSimulationInterface::writeSerializedData(QByteArray const &frame)
{
    if (!m_peer)
        return false;
    return m_peer->write(frame) == frame.size();
}

} // namespace simulationinterface
} // namespace zttools
