#pragma once

#include "optional.h"
#include "zttools_export.h"

#include <QByteArray>
#include <QObject>
#include <QVector>

namespace zttools {
namespace simulationinterface {

// Frames of the simulation link: 0x51, the payload length (16 bits, most significant byte first), the payload.
class ZTTOOLS_EXPORT SimulationProtocol : public QObject
{
    Q_OBJECT

public:
    static constexpr char startOfFrame = 0x51;
    static constexpr int headerSize = 3;
    static constexpr int maximumPayloadSize = 0xFFFF;
    // Twice the largest frame, less one byte: a buffer that would reach it holds garbage.
    static constexpr int maximumBufferSize = 2 * (headerSize + maximumPayloadSize) - 1;

    SimulationProtocol() = default;

    // The frame of one message; absent for a message of 65536 bytes or more.
    static optional<QByteArray> serializeOpt(QByteArray const &data);

    // Adds the received bytes to the buffer and returns every complete message, oldest first.
    QVector<QByteArray> deserialize(QByteArray const &data);

    QByteArray const &buffer() const { return m_buffer; }

private:
    QByteArray m_buffer;
};

} // namespace simulationinterface
} // namespace zttools
