#pragma once

#include "simulationinterface/SimulationInterface.h"
#include "simulationinterface/SimulationInterfaceAddress.h"
#include "simulationinterface/TcpSimulationInterfaceCommon.h"
#include "zttools_export.h"

#include <QTcpSocket>
#include <QTimer>

namespace zttools {
namespace simulationinterface {

// Connects to the simulator and keeps trying every 3 s while it is not there.
class ZTTOOLS_EXPORT TcpClientSimulationInterface : public SimulationInterface
{
    Q_OBJECT

public:
    static constexpr int reconnectIntervalMs = 3000;

    TcpClientSimulationInterface(SimulationInterfaceAddress const &address, QObject *parent);
    ~TcpClientSimulationInterface() override;

    bool isAddressValid() const override { return m_endpoint.has_value(); }
    bool connected() const override;

protected:
    QByteArray incomingData() override;
    [[nodiscard]] bool writeSerializedData(QByteArray const &frame) override;

private:
    void connectToPeer();

    QTcpSocket m_socket;
    QTimer m_reconnectTimer;
    optional<TcpSimulationEndpoint> m_endpoint;
};

} // namespace simulationinterface
} // namespace zttools
