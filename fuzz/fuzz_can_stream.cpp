// links: ZtHardware1
// max_len: 256
// The Dodivevav board's CAN stream decoder (CanDodivevavStreamDecoder), fed the stream in arbitrary splits.
//
// Input: a split seed byte, then the received bytes.
// Checks: the frames and the waiting bytes are exactly those of the documented cut (identifier, length,
// data; a length above 8 drops everything held); every frame re-encodes to its bytes of the stream; the
// buffer never holds a complete frame nor grows past one header and eight data bytes.

#include "FuzzSupport.h"

#include "canbus/CanDodivevavStreamDecoder.h"

#include <QList>

namespace {

// The cut as the decoder's contract states it.
struct Reference
{
    QByteArray buffer;

    QList<CanFrame> decode(QByteArray const &delivery)
    {
        buffer.append(delivery);
        QList<CanFrame> frames;
        while (buffer.size() >= CanDodivevavStreamDecoder::HeaderSize) {
            int const length = quint8(buffer.at(4));
            if (length > CanFrame::MaxDataSize) {
                buffer.clear();
                break;
            }
            if (buffer.size() < CanDodivevavStreamDecoder::HeaderSize + length)
                break;
            quint32 const id = quint32(quint8(buffer.at(0))) << 24 | quint32(quint8(buffer.at(1))) << 16
                | quint32(quint8(buffer.at(2))) << 8 | quint8(buffer.at(3));
            frames.append(CanFrame(id, buffer.mid(CanDodivevavStreamDecoder::HeaderSize, length)));
            buffer.remove(0, CanDodivevavStreamDecoder::HeaderSize + length);
        }
        return frames;
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *data, size_t size)
{
    fuzz::Input input(data, size);
    quint32 seed = input.byte() * 2654435761u + 7;
    QByteArray const stream = input.rest();

    CanDodivevavStreamDecoder decoder;
    Reference reference;
    int from = 0;
    for (int pos = 0; pos < stream.size();) {
        seed = seed * 1103515245u + 12345u;
        int const chunk = 1 + int((seed >> 16) % 24);
        QByteArray const delivery = stream.mid(pos, chunk);
        pos += chunk;
        QList<CanFrame> const frames = decoder.decode(delivery);
        FUZZ_CHECK(frames == reference.decode(delivery), "frames as the documented cut gives them");
        FUZZ_CHECK(decoder.buffer() == reference.buffer, "waiting bytes as the documented cut leaves them");
        FUZZ_CHECK(decoder.buffer().size() < CanDodivevavStreamDecoder::HeaderSize + CanFrame::MaxDataSize,
            "the buffer holds less than one largest frame");
        for (CanFrame const &frame : frames) {
            FUZZ_CHECK(frame.data.size() <= CanFrame::MaxDataSize, "at most eight data bytes");
            QByteArray const bytes = CanDodivevavStreamDecoder::encode(frame);
            int const at = stream.indexOf(bytes, from);
            FUZZ_CHECK(at >= 0 && at < pos, "a frame re-encodes to bytes of the stream, in order");
            from = at + bytes.size();
        }
    }
    return 0;
}
