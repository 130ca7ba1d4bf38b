#pragma once

#include "simulationinterface/SimulationInterface.h"
#include "simulationinterface/SimulationInterfaceAddress.h"
#include "simulationinterface/TcpSimulationInterfaceCommon.h"
#include "zttools_export.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace zttools {
namespace simulationinterface {

// Listens for the simulator and serves one peer at a time; a second peer is closed at once.
class ZTTOOLS_EXPORT TcpServerSimulationInterface : public SimulationInterface
{
    Q_OBJECT

public:
    TcpServerSimulationInterface(SimulationInterfaceAddress const &address, QObject *parent);
    ~TcpServerSimulationInterface() override;

    bool isAddressValid() const override { return m_endpoint.has_value(); }
    bool connected() const override { return m_peer != nullptr; }
    // The port listened on (the chosen one when the address gives port 0); 0 when not listening.
    quint16 serverPort() const { return m_server.serverPort(); }

protected:
    QByteArray incomingData() override;
    [[nodiscard]] bool writeSerializedData(QByteArray const &frame) override;

private:
    void onNewConnection();

    QTcpServer m_server;
    optional<TcpSimulationEndpoint> m_endpoint;
    QPointer<QTcpSocket> m_peer;
};

} // namespace simulationinterface
} // namespace zttools
