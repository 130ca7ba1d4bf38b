// links: ZtDodivevav1
// max_len: 1024
// The Dodivevav command channel decoder, fed the stream in arbitrary splits.
//
// Input: a flags byte, a split seed byte, then the received bytes.
//   flags bit 0: give up partial frames between chunks (partial-frame timeout 0, events processed).
//   flags bit 1: also hand the payload to decodeFrame() as a raw frame with any length and data.
// Checks: each decoded frame re-encodes to bytes that occur in the stream, in order and without overlap;
// without timeouts the split feed decodes exactly what the whole stream decodes in one call.

#include "FuzzSupport.h"

#include "dodivevav/DodivevavProtocol.h"

#include <QCoreApplication>
#include <QList>

namespace {

QByteArray frameOf(quint8 command, QByteArray const &data)
{
    QByteArray bytes;
    bytes.append(char(DodivevavProtocol::StartByte));
    bytes.append(char(command));
    bytes.append(char(data.size()));
    bytes.append(data);
    quint8 sum = 0;
    for (char byte : qAsConst(bytes))
        sum = quint8(sum + quint8(byte));
    bytes.append(char(sum));
    return bytes;
}

QByteArray ackFrame(quint8 command, quint8 acked)
{
    QByteArray bytes;
    bytes.append(char(DodivevavProtocol::StartByte));
    bytes.append(char(command));
    bytes.append(char(acked));
    bytes.append(char(quint8(DodivevavProtocol::StartByte + command + acked)));
    return bytes;
}

QByteArray twoBytes(int a, int b)
{
    QByteArray data;
    data.append(char(a));
    data.append(char(b));
    return data;
}

// Every signal of the decoder, turned back into the frame it came from.
struct Recorder
{
    explicit Recorder(DodivevavProtocol &p)
    {
        QObject::connect(&p, &DodivevavProtocol::ACK, [this](DodivevavProtocol::CommandId c) {
            frames.append(ackFrame(DodivevavProtocol::CommandAck, c));
        });
        QObject::connect(&p, &DodivevavProtocol::NACK, [this](DodivevavProtocol::CommandId c) {
            frames.append(ackFrame(DodivevavProtocol::CommandNack, c));
        });
        QObject::connect(&p, &DodivevavProtocol::dodivevavEvent, [this](ushort id, uchar status) {
            QByteArray data = twoBytes(id >> 8, id & 0xFF);
            data.append(char(status));
            frames.append(frameOf(DodivevavProtocol::CommandEvent, data));
        });
        QObject::connect(&p, &DodivevavProtocol::lastCommandTerminationStatus, [this](uchar c, uchar status) {
            frames.append(frameOf(DodivevavProtocol::CommandLastCommandTerminationStatus, twoBytes(c, status)));
        });
        QObject::connect(&p, &DodivevavProtocol::digitalInputsValue, [this](QByteArray const &data) {
            FUZZ_CHECK(data.size() == 8, "digital inputs carry 8 bytes");
            frames.append(frameOf(DodivevavProtocol::CommandDigitalInputsValue, data));
        });
        QObject::connect(&p, &DodivevavProtocol::softwareVersionReceived, [this](int major, int minor) {
            FUZZ_CHECK(major >= -128 && major <= 127 && minor >= -128 && minor <= 127, "version bytes are signed");
            frames.append(frameOf(DodivevavProtocol::CommandSoftwareRelease, twoBytes(major, minor)));
        });
        QObject::connect(&p, &DodivevavProtocol::motorStatus, [this](uchar motor, uchar status) {
            frames.append(frameOf(DodivevavProtocol::CommandMotorStatus, twoBytes(motor, status)));
        });
    }

    QList<QByteArray> frames;
};

void checkFramesInStream(QList<QByteArray> const &frames, QByteArray const &stream)
{
    int from = 0;
    for (QByteArray const &frame : frames) {
        int const at = stream.indexOf(frame, from);
        FUZZ_CHECK(at >= 0, "decoded frame re-encodes to bytes of the stream, in order, without overlap");
        from = at + frame.size();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *data, size_t size)
{
    fuzz::Input input(data, size);
    quint8 const flags = input.byte();
    quint32 seed = input.byte() * 2654435761u + 1;
    QByteArray const stream = input.rest();
    bool const timeouts = flags & 1;

    DodivevavProtocol::setPartialFrameTimeout(timeouts ? 0 : 60000);
    DodivevavProtocol split;
    Recorder splitFrames(split);
    for (int pos = 0; pos < stream.size();) {
        seed = seed * 1103515245u + 12345u;
        int const chunk = 1 + int((seed >> 16) % 16);
        split.decodeData(stream.mid(pos, chunk));
        pos += chunk;
        if (timeouts)
            QCoreApplication::processEvents();
    }
    if (timeouts)
        QCoreApplication::processEvents();
    checkFramesInStream(splitFrames.frames, stream);

    if (!timeouts) {
        DodivevavProtocol whole;
        Recorder wholeFrames(whole);
        whole.decodeData(stream);
        FUZZ_CHECK(wholeFrames.frames == splitFrames.frames, "split and whole stream decode the same frames");
    }

    if (flags & 2) {
        DodivevavProtocol direct;
        Recorder directFrames(direct);
        fuzz::Input raw(data, size);
        raw.bytes(2);
        DodivevavProtocol::Frame frame;
        frame.command = DodivevavProtocol::CommandId(raw.byte());
        frame.ackedCommand = DodivevavProtocol::CommandId(raw.byte());
        frame.length = raw.byte();
        frame.checksum = raw.byte();
        frame.data = raw.rest();
        direct.decodeFrame(frame);
        FUZZ_CHECK(directFrames.frames.size() <= 1, "one frame, at most one signal");
    }
    DodivevavProtocol::setPartialFrameTimeout(1000);
    return 0;
}
