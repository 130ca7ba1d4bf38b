// links: ZtHardware1
// max_len: 1024
// CAN multi-frame reassembly through the protocol base (CanProtocol_Zt), frames as input, several senders
// at once.
//
// Input: a flags byte (bit 0: reception timeouts fire between frames), then frames: identifier (4 bytes,
// most significant first), a length byte (taken modulo 9) and the data.
// Checks: each delivered message carries its own length word and (unless one frame brought more bytes than
// that word states) re-encodes, through the protocol's own encoder, to frames that were received, in order; a message being reassembled never holds more than the
// 64 frames of eight bytes its index allows, and there is at most one per sender and destination.

#include "FuzzSupport.h"

#include "canbus/CanBusChannel.h"
#include "canbus/CanProtocol_Zt.h"
#include "canbus/ZTCanFrame.h"

#include <QCoreApplication>
#include <QList>
#include <QSet>
#include <QSharedPointer>

namespace {

int const kOwnAddress = 0x10;
quint32 const kLayoutBits = 0x0FFFFFFFu;

CanFrame masked(CanFrame frame)
{
    frame.id &= kLayoutBits;
    return frame;
}

void writeSeeds(QString const &folder);

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initialise();
    fuzz::writeSeedsIfAsked(writeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *data, size_t size)
{
    fuzz::Input input(data, size);
    bool const timeouts = input.byte() & 1;
    CanBusChannel::setGlobalTimeoutValue(timeouts ? 0 : 60000);

    CanProtocol_Zt protocol;
    protocol.setAddress(kOwnAddress);
    QList<QSharedPointer<const CanMessage>> delivered;
    QObject::connect(&protocol, &AbstractCanProtocol::messageReceived,
        [&delivered](QSharedPointer<const CanMessage> message) { delivered.append(message); });

    QList<CanFrame> received;
    int checkedUpTo = 0;
    while (!input.empty()) {
        QByteArray const id = input.bytes(4);
        if (id.size() < 4)
            break;
        int const length = input.byte() % 9;
        CanFrame frame(quint32(quint8(id.at(0))) << 24 | quint32(quint8(id.at(1))) << 16
                | quint32(quint8(id.at(2))) << 8 | quint8(id.at(3)),
            input.bytes(size_t(length)));
        received.append(masked(frame));
        protocol.processIncomingFrame(frame);
        if (timeouts)
            QCoreApplication::processEvents();

        for (; checkedUpTo < delivered.size(); ++checkedUpTo) {
            CanMessage const &message = *delivered.at(checkedUpTo);
            QList<unsigned char> const bytes = message.data();
            FUZZ_CHECK(bytes.size() >= 2, "a delivered message carries its length word");
            int const stated = bytes.at(0) << 8 | bytes.at(1);
            FUZZ_CHECK(stated <= bytes.size() - 2, "a message holds the data its length word states");
            // A one-frame message keeps whatever the frame carries after its data (padding, say), as long as
            // the last byte checks; only such a message may hold more.
            if (stated < bytes.size() - 2) {
                FUZZ_CHECK(bytes.size() + 4 <= AbstractCanProtocol::FrameDataMaxSize, "only one frame holds more");
                continue;
            }
            CanMessage original(message.destinationAddress(), message.command(), bytes.mid(2));
            original.setSourceAddress(message.sourceAddress());
            QList<CanFrame> const frames = protocol.encode(original);
            FUZZ_CHECK(!frames.isEmpty(), "a delivered message encodes");
            // Frames of several senders interleave: each message's own frames arrive in order, its last one
            // just now.
            FUZZ_CHECK(masked(frames.last()) == received.last(), "a message completes with its last frame");
            int searchFrom = 0;
            for (CanFrame const &encoded : frames) {
                while (searchFrom < received.size() && received.at(searchFrom) != masked(encoded))
                    ++searchFrom;
                FUZZ_CHECK(searchFrom < received.size(), "a delivered message re-encodes to received frames, in order");
                ++searchFrom;
            }
        }

        QSet<QPair<int, int>> senders;
        for (IncomingCanMessage const &incoming : protocol.incomingMessages()) {
            FUZZ_CHECK(incoming.message->dataSize() <= ZTCanFrame::MaxFrameCount * AbstractCanProtocol::FrameDataMaxSize,
                "a message in reassembly stays within 64 frames");
            QPair<int, int> const key(incoming.message->sourceAddress(), incoming.message->destinationAddress());
            FUZZ_CHECK(!senders.contains(key), "one message in reassembly per sender and destination");
            senders.insert(key);
        }
    }
    CanBusChannel::setGlobalTimeoutValue(1000);
    return 0;
}

namespace {

void writeSeed(QString const &path, QList<CanFrame> const &frames, char flags)
{
    QByteArray bytes(1, flags);
    for (CanFrame const &frame : frames) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.append(char(frame.id >> shift));
        bytes.append(char(frame.data.size()));
        bytes.append(frame.data);
    }
    fuzz::writeFile(path, bytes);
}

// The unit tests' cases: one-frame and multi-frame messages, two senders interleaved, broadcast, an answer.
void writeSeeds(QString const &folder)
{
    CanProtocol_Zt protocol;
    auto framesOf = [&protocol](int source, int destination, int command, QByteArray const &data) {
        CanMessage message(destination, command, data);
        message.setSourceAddress(source);
        return protocol.encode(message);
    };
    QList<CanFrame> const a = framesOf(0x41b, kOwnAddress, 3, QByteArray::fromHex("012c0005"));
    QList<CanFrame> const b = framesOf(0x41c, kOwnAddress, 7, QByteArray::fromHex("0102030405060708090a0b0c0d0e0f10"));
    writeSeed(folder + QStringLiteral("/one_frame"), framesOf(0x41b, kOwnAddress, 10, QByteArray::fromHex("0102")), 0);
    writeSeed(folder + QStringLiteral("/two_frames"), a, 0);
    writeSeed(folder + QStringLiteral("/interleaved"), { b.at(0), a.at(0), b.at(1), a.at(1), b.at(2) }, 0);
    writeSeed(folder + QStringLiteral("/broadcast"), framesOf(0x41b, 769, 10, QByteArray::fromHex("01")), 0);
    writeSeed(folder + QStringLiteral("/other_destination"), framesOf(0x41b, 0x41c, 10, QByteArray::fromHex("01")), 0);
    writeSeed(folder + QStringLiteral("/continuation_alone"), { a.at(1) }, 0);
    writeSeed(folder + QStringLiteral("/timeouts"), { b.at(0), a.at(0), a.at(1), b.at(1) }, 1);
    writeSeed(folder + QStringLiteral("/long"), framesOf(0x41b, kOwnAddress, 0x1234, QByteArray(120, '\x5a')), 0);
    CanMessage ack(kOwnAddress, 1);
    ack.setSourceAddress(0x41b);
    ack.appendDataUnsignedShort(3);
    writeSeed(folder + QStringLiteral("/ack"), protocol.encode(ack), 0);
}

} // namespace
