#include "simulationinterface/SimulationMessage.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QtEndian>

namespace zttools {
namespace simulationinterface {

namespace {
constexpr char startOfFrame = 0x51;
constexpr int headerSize = 5;
} // namespace

QByteArray SimulationMessage::encapsulateData(QByteArray const &data)
{
    QByteArray frame(headerSize, '\0');
    frame[0] = startOfFrame;
    qToBigEndian<qint32>(data.size(), frame.data() + 1);
    frame.append(data);
    return frame;
}

optional<QByteArray> SimulationMessage::fromIncomingDataOpt(QByteArray const &data, int &consumed)
{
    consumed = 0;
    if (data.size() <= headerSize)
        return {};
    qint32 const length = qFromBigEndian<qint32>(data.constData() + 1);
    if (data.at(0) != startOfFrame || length < 0) {
        LogFormatter(LogLevel::Warning).log(Log::Simulation)
            << "static optional<QByteArray> zttools::simulationinterface::SimulationMessage::fromIncomingDataOpt(const "
               "QByteArray&, int&)"
            << "Invalid start of frame, dropping data";
        consumed = data.size();
        return {};
    }
    if (qint64(data.size()) < qint64(length) + headerSize)
        return {};
    consumed = length + headerSize;
    return data.mid(headerSize, length);
}

} // namespace simulationinterface
} // namespace zttools
