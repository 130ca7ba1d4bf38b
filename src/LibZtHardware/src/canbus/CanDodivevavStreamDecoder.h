#pragma once

#include "canbus/CanFrame.h"
#include "zthardware_export.h"

#include <QByteArray>
#include <QList>

// Cuts the byte stream of the Dodivevav board's CAN-bus channel into frames: per frame the identifier
// (4 bytes, most significant first), the number n of data bytes (1 byte) and the n data bytes. Frames may
// be split across deliveries and a delivery may hold several. A length above 8 cannot be a CAN frame: the
// decoder reports it and drops everything it holds, so that the next delivery starts afresh.
class ZTHARDWARE_EXPORT CanDodivevavStreamDecoder
{
public:
    static constexpr int HeaderSize = 5;

    // Appends the delivery and returns the frames it completes, in order. The log lines carry the context
    // (the caller's signature).
    QList<CanFrame> decode(QByteArray const &delivery, char const *context = nullptr);
    void clear() { m_buffer.clear(); }
    // Bytes waiting for the rest of their frame.
    QByteArray const &buffer() const { return m_buffer; }

    // The stream form of one frame.
    static QByteArray encode(CanFrame const &frame);

private:
    QByteArray m_buffer;
};
