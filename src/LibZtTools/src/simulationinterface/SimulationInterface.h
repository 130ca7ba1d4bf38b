#pragma once

#include "simulationinterface/SimulationProtocol.h"
#include "zttools_export.h"

#include <QByteArray>
#include <QObject>

namespace zttools {
namespace simulationinterface {

// A message link to a simulator outside the process. Users write messages and receive them through
// dataReceived; the framing stays inside.
class ZTTOOLS_EXPORT SimulationInterface : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool isAddressValid() const = 0;
    virtual bool connected() const = 0;

    // Frames the message and sends it; dropped (false) without a peer, when it cannot be framed or on a short write.
    [[nodiscard]] bool write(QByteArray const &data);

signals:
    void connectedChanged();
    void dataReceived(QByteArray data);

protected:
    virtual QByteArray incomingData() = 0;
    [[nodiscard]] virtual bool writeSerializedData(QByteArray const &frame) = 0;

protected slots:
    void processIncomingData();

private:
    SimulationProtocol m_protocol;
};

} // namespace simulationinterface
} // namespace zttools
