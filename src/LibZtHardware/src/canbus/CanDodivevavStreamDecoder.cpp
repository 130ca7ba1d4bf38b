/*
 * Turns a byte stream into CAN frames and a frame back into bytes. decode() adds each delivery to
 * a buffer that lives between calls, cuts off the complete frames and keeps the unfinished rest
 * for the next call.
 */
#include "canbus/CanDodivevavStreamDecoder.h"

#include "Log.h"
#include "LogFormatter.h"

namespace {

char const *const DefaultContext = "QList<CanFrame> CanDodivevavStreamDecoder::decode(const QByteArray&, const char*)";

quint32 identifierAt(QByteArray const &bytes)
{
    // The casts to unsigned char keep a byte such as 0xff from being sign-extended, which would
    // set all higher bits of the identifier.
    return (quint32(static_cast<unsigned char>(bytes.at(0))) << 24)
        | (quint32(static_cast<unsigned char>(bytes.at(1))) << 16)
        | (quint32(static_cast<unsigned char>(bytes.at(2))) << 8) | quint32(static_cast<unsigned char>(bytes.at(3)));
}

QString idAndLength(quint32 identifier, int length)
{
    return QString::asprintf("0x%02x 0x%02x", identifier, unsigned(length));
}

} // namespace

QList<CanFrame> CanDodivevavStreamDecoder::decode(QByteArray const &delivery, char const *context)
{
    if (!context)
        context = DefaultContext;
    LogFormatter(LogLevel::Debug).log(Log::CanBus) << context << "new data:" << QString::fromLatin1(delivery.toHex());
    m_buffer.append(delivery);
    LogFormatter(LogLevel::Debug).log(Log::CanBus) << context << "buffer:" << QString::fromLatin1(m_buffer.toHex());

    QList<CanFrame> frames;
    int offset = 0;
    while (m_buffer.size() - offset > HeaderSize - 1) {
        // A view into m_buffer without a copy, so it must not be read once the buffer has changed.
        QByteArray const header = QByteArray::fromRawData(m_buffer.constData() + offset, HeaderSize);
        quint32 const identifier = identifierAt(header);
        int const length = static_cast<unsigned char>(header.at(4));
        // Checked before waiting for data: a length byte of 200 would otherwise hold up the stream
        // until 205 bytes had arrived.
        if (length > CanFrame::MaxDataSize) {
            LogFormatter(LogLevel::Error).log(Log::CanBus)
                << context << ": Invalid CAN frame length, dropping" << (m_buffer.size() - offset)
                << "buffered bytes:" << idAndLength(identifier, length);
            m_buffer.clear();
            // Frames completed before the bad header are still returned.
            return frames;
        }
        if (m_buffer.size() - offset < length + HeaderSize) {
            LogFormatter(LogLevel::Debug).log(Log::CanBus)
                << context << "Not enough data for current dlc" << idAndLength(identifier, length);
            break;
        }
        CanFrame frame(identifier, m_buffer.mid(offset + HeaderSize, length));
        LogFormatter(LogLevel::Debug).log(Log::CanBus)
            << context << "new CanFrame:" << idAndLength(identifier, length) << QString::fromLatin1(frame.data.toHex());
        frames.append(frame);
        offset += length + HeaderSize;
    }
    // Removes all consumed bytes in one go. With 00 00 01 02 02 aa bb 00 buffered, the loop yields
    // identifier 0x102 with data aa bb, offset ends at 7 and the last 00 stays.
    m_buffer.remove(0, offset);
    if (!m_buffer.isEmpty())
        LogFormatter(LogLevel::Debug).log(Log::CanBus) << context << "Not enough data:" << m_buffer.size();
    return frames;
}

QByteArray CanDodivevavStreamDecoder::encode(CanFrame const &frame)
{
    QByteArray bytes;
    bytes.reserve(HeaderSize + frame.data.size());
    bytes.append(char(frame.id >> 24));
    bytes.append(char(frame.id >> 16));
    bytes.append(char(frame.id >> 8));
    bytes.append(char(frame.id));
    bytes.append(char(frame.data.size()));
    bytes.append(frame.data);
    return bytes;
}
