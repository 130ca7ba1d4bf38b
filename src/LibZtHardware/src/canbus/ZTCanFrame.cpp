#include "canbus/ZTCanFrame.h"

#include "Log.h"
#include "LogFormatter.h"

namespace {

bool startsMessage(CanFrame const &frame)
{
    return ZTCanFrame::isFirstFrame(frame) && !frame.data.isEmpty()
        && static_cast<unsigned char>(frame.data.at(0)) == ZTCanFrame::StartMark;
}

int wordAt(QByteArray const &data, int index)
{
    return (int(static_cast<unsigned char>(data.at(index))) << 8) + static_cast<unsigned char>(data.at(index + 1));
}

} // namespace

void ZTCanFrame::setDestinationAddress(int address)
{
    id = (id & ~DestinationMask) | (quint32(address) & DestinationMask);
}

void ZTCanFrame::setSourceAddress(int address)
{
    id = (id & ~SourceMask) | ((quint32(address) << SourceShift) & SourceMask);
}

void ZTCanFrame::setFrameIndex(int index)
{
    id = (id & ~FrameIndexMask) | ((quint32(index) << FrameIndexShift) & FrameIndexMask);
}

int ZTCanFrame::messageCommandInFirstFrame(CanFrame const &frame)
{
    if (!startsMessage(frame)) {
        LogFormatter(LogLevel::Error).log(Log::CanBus) << Q_FUNC_INFO << " ZT Message DataLength Unknown";
        return -1;
    }
    if (frame.data.size() < 5) {
        LogFormatter(LogLevel::Error).log(Log::CanBus) << Q_FUNC_INFO << " ZT Message incomplete";
        return -1;
    }
    return wordAt(frame.data, 1);
}

int ZTCanFrame::messageDataLengthInFirstFrame(CanFrame const &frame)
{
    if (!startsMessage(frame)) {
        LogFormatter(LogLevel::Error).log(Log::CanBus) << Q_FUNC_INFO << " ZT Message DataLength Unknown";
        return -1;
    }
    if (frame.data.size() < 5) {
        LogFormatter(LogLevel::Error).log(Log::CanBus) << Q_FUNC_INFO << " ZT Message incomplete";
        return -1;
    }
    int const command = wordAt(frame.data, 1);
    if (command == CommandAck || command == CommandNack) {
        LogFormatter(LogLevel::Warning).log(Log::CanBus)
            << Q_FUNC_INFO << " ZT Message DataLength field Not present (but fixed)";
        return 2;
    }
    return wordAt(frame.data, 3);
}
