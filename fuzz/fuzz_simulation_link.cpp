// links: ZtTools1
// max_len: 2048
// The simulation link's deserializers: the 16-bit framing of SimulationProtocol and the 32-bit framing of
// SimulationMessage, fed the stream in arbitrary splits, and the link address parser.
//
// Input: a mode byte (0: 16-bit framing, 1: 32-bit framing, 2: address text), a split seed byte, the bytes.
// Checks: every message re-serializes to bytes of the stream, in order and without overlap; without a
// dropped buffer the messages and the waiting bytes give back the stream exactly; the buffer stays under
// one frame of the largest payload and never holds a complete frame.

#include "FuzzSupport.h"

#include "simulationinterface/SimulationInterfaceAddress.h"
#include "simulationinterface/SimulationMessage.h"
#include "simulationinterface/SimulationProtocol.h"

#include <QVector>

using namespace zttools::simulationinterface;

namespace {

void checkInStream(QByteArray const &frame, QByteArray const &stream, int &from, int end)
{
    int const at = stream.indexOf(frame, from);
    FUZZ_CHECK(at >= 0 && at + frame.size() <= end, "a message re-serializes to bytes of the stream, in order");
    from = at + frame.size();
}

void protocol16(QByteArray const &stream, fuzz::Splitter split)
{
    SimulationProtocol protocol;
    QByteArray rebuilt;
    int from = 0;
    bool dropped = false;
    for (int pos = 0; pos < stream.size();) {
        int const chunk = split.next();
        QByteArray const delivery = stream.mid(pos, chunk);
        pos += chunk;
        int const before = protocol.buffer().size();
        QVector<QByteArray> const messages = protocol.deserialize(delivery);
        int taken = 0;
        for (QByteArray const &message : messages) {
            auto const frame = SimulationProtocol::serializeOpt(message);
            FUZZ_CHECK(frame.has_value(), "a received message fits a frame");
            checkInStream(*frame, stream, from, pos);
            rebuilt += *frame;
            taken += frame->size();
        }
        // Nothing dropped: what was held and what arrived is exactly what was taken and what waits.
        if (before + delivery.size() != taken + protocol.buffer().size())
            dropped = true;
        QByteArray const &buffer = protocol.buffer();
        FUZZ_CHECK(buffer.size() < SimulationProtocol::headerSize + SimulationProtocol::maximumPayloadSize,
            "the buffer stays under one largest frame");
        if (buffer.size() > SimulationProtocol::headerSize) {
            FUZZ_CHECK(buffer.at(0) == SimulationProtocol::startOfFrame, "a waiting frame starts with the start byte");
            int const length = quint8(buffer.at(1)) << 8 | quint8(buffer.at(2));
            FUZZ_CHECK(buffer.size() < SimulationProtocol::headerSize + length, "no complete frame waits");
        }
    }
    if (!dropped)
        FUZZ_CHECK(rebuilt + protocol.buffer() == stream, "messages and waiting bytes give back the stream");
}

void message32(QByteArray const &stream, fuzz::Splitter split)
{
    QByteArray buffer;
    int from = 0;
    for (int pos = 0; pos < stream.size();) {
        int const chunk = split.next();
        buffer += stream.mid(pos, chunk);
        pos += chunk;
        for (;;) {
            int consumed = -1;
            auto const message = SimulationMessage::fromIncomingDataOpt(buffer, consumed);
            FUZZ_CHECK(consumed >= 0 && consumed <= buffer.size(), "consumes only what it holds");
            if (message) {
                QByteArray const frame = SimulationMessage::encapsulateData(*message);
                FUZZ_CHECK(consumed == frame.size() && buffer.left(consumed) == frame, "a message is its frame");
                checkInStream(frame, stream, from, pos);
            }
            buffer.remove(0, consumed);
            if (!message)
                break;
        }
    }
}

void address(QByteArray const &bytes)
{
    QString const text = QString::fromUtf8(bytes);
    SimulationInterfaceAddress const parsed(text);
    FUZZ_CHECK(parsed.rawAddress == text, "the raw address is kept");
    if (parsed.type == SimulationInterfaceType::None) {
        FUZZ_CHECK(parsed.typeDependentAddress.isEmpty(), "no address without a type");
        return;
    }
    int const slash = text.indexOf(QLatin1Char('/'));
    FUZZ_CHECK(slash > 0 && parsed.typeDependentAddress == text.mid(slash + 1), "the address follows the type");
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
    quint8 const mode = input.byte() % 3;
    fuzz::Splitter split { input.byte() * 2654435761u + 3 };
    QByteArray const stream = input.rest();
    if (mode == 0)
        protocol16(stream, split);
    else if (mode == 1)
        message32(stream, split);
    else
        address(stream);
    return 0;
}
