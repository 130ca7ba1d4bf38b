#pragma once

#include "optional.h"
#include "zttools_export.h"

#include <QByteArray>

namespace zttools {
namespace simulationinterface {

// Stateless framing with a 32-bit length: 0x51, the signed length (most significant byte first), the payload.
class ZTTOOLS_EXPORT SimulationMessage
{
public:
    SimulationMessage() = delete;

    static QByteArray encapsulateData(QByteArray const &data);
    // The first message of the data; consumed tells how many bytes the caller drops (a bad start byte or a
    // negative length drops everything).
    static optional<QByteArray> fromIncomingDataOpt(QByteArray const &data, int &consumed);
};

} // namespace simulationinterface
} // namespace zttools
