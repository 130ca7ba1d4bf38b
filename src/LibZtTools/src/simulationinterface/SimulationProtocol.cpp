#include "simulationinterface/SimulationProtocol.h"

#include "Log.h"
#include "LogFormatter.h"

namespace zttools {
namespace simulationinterface {

namespace {

// One message from the head of the buffer; consumed is the number of bytes to drop from it (all of them
// after a bad start byte, none while the frame is incomplete).
optional<QByteArray> readMessageOpt(QByteArray const &buffer, int &consumed)
{
    consumed = 0;
    // An empty payload is taken only once one more byte has arrived behind it.
    if (buffer.size() <= SimulationProtocol::headerSize)
        return {};
    if (buffer.at(0) != SimulationProtocol::startOfFrame) {
        LogFormatter(LogLevel::Warning).log(Log::Simulation)
            << "optional<QByteArray> zttools::simulationinterface::readMessageOpt(const QByteArray&, int&)"
            << "Invalid start of frame, dropping data";
        consumed = buffer.size();
        return {};
    }
    int const length = (quint8(buffer.at(1)) << 8) | quint8(buffer.at(2));
    if (buffer.size() < length + SimulationProtocol::headerSize)
        return {};
    consumed = length + SimulationProtocol::headerSize;
    return buffer.mid(SimulationProtocol::headerSize, length);
}

} // namespace

optional<QByteArray> SimulationProtocol::serializeOpt(QByteArray const &data)
{
    if (data.size() > maximumPayloadSize) {
        LogFormatter(LogLevel::Warning).log(Log::Simulation)
            << "static optional<QByteArray> zttools::simulationinterface::SimulationProtocol::serializeOpt(const "
               "QByteArray&)"
            << "too long data";
        return {};
    }
    QByteArray frame;
    frame.reserve(headerSize + data.size());
    frame.append(startOfFrame);
    frame.append(char((data.size() >> 8) & 0xFF));
    frame.append(char(data.size() & 0xFF));
    frame.append(data);
    return frame;
}

QVector<QByteArray> SimulationProtocol::deserialize(QByteArray const &data)
{
    QVector<QByteArray> messages;
    if (qint64(m_buffer.size()) + data.size() > maximumBufferSize) {
        LogFormatter(LogLevel::Warning).log(Log::Simulation) << "Maximum message size exceeded, clearing rx buffer";
        m_buffer.clear();
        return messages;
    }
    m_buffer.append(data);
    for (;;) {
        int consumed = 0;
        optional<QByteArray> message = readMessageOpt(m_buffer, consumed);
        if (consumed > 0)
            m_buffer.remove(0, consumed);
        if (!message)
            break;
        messages.append(*message);
    }
    return messages;
}

} // namespace simulationinterface
} // namespace zttools
