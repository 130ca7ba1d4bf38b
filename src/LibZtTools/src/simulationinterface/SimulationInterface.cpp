#include "simulationinterface/SimulationInterface.h"

namespace zttools {
namespace simulationinterface {

bool SimulationInterface::write(QByteArray const &data)
{
    optional<QByteArray> const frame = SimulationProtocol::serializeOpt(data);
    return frame && writeSerializedData(*frame);
}

void SimulationInterface::processIncomingData()
{
    QVector<QByteArray> const messages = m_protocol.deserialize(incomingData());
    for (QByteArray const &message : messages)
        emit dataReceived(message);
}

} // namespace simulationinterface
} // namespace zttools
