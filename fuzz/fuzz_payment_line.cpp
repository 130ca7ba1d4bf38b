// links: ZtPayment1
// max_len: 1024
// dict: payment_line.dict
// The simulated payment lines: the machine's writes go to the peripheral router, which assembles MDB frames and
// hands them, Executive bytes and raw blocks to the peripheral simulators; the bytes arriving from the devices
// wait in a line's incoming queue, from which the machine's translator (MDB, Executive or Hi) reads them. Each
// input has a router of its own. The in-process line takes the devices' bytes at once; the line over TCP takes
// them as messages of the simulation link (one for each byte or block the router answers, one for each
// arrival), whose stream is cut by a framing object of the input's own, as the link's socket would deliver it.
//
// Input: a set-up byte, a split seed byte, then operations, each a head byte and its bytes:
//   set-up bits 0-2: the general protocol (modulo 5);  bits 3-4: the reader (0 MDB, 1 Executive, 2 Hi,
//   3 MDB);  bit 5: the line's data bits differ from the reader's (9 for a byte reader, 8 for MDB);  bit 6: an
//   arrival is, for the line over TCP, a message as it stands (its first byte the kind) rather than a block,
//   and the in-process line takes none.
//   head 00xxxxxm + byte: the machine writes an MDB byte with mode bit m;  01xxxxxx + byte: a plain byte;
//   10nnnnnn + n+1 bytes: a block;  11nnnnnn + n+1 bytes: bytes arrive from the devices (through the router's
//   signal of device blocks, the in-process line's way in for them).
// Checks: for each line, the arriving bytes delivered in one piece and in pieces of 1 to 64 bytes (the reader
// handed data-ready after each) give the same decoded frames and leave the same bytes waiting; without bit 6 the
// line over TCP decodes what the in-process line decodes; a message that breaks the format adds nothing to the
// queue; a decoded MDB answer ends with its mode bit or is the longest one and reports so; the router's pending
// frame starts with an address byte and stays within 35 bytes; the line over TCP, without a simulator, writes
// nothing.

#include "PaymentFuzzSupport.h"

#include "payment/hi/ProtocolTranslatorHi.h"
#include "payment/interface/InterfaceReaderSimulator.h"
#include "payment/interface/PaymentInterfaceSimulator.h"
#include "payment/interface/PaymentInterfaceSimulatorTcp.h"
#include "payment/interface/PaymentSimulationTcpMessage.h"
#include "payment/protocol/executive/ProtocolTranslatorExecutive.h"
#include "payment/protocol/mdb/Mdb.h"
#include "payment/protocol/mdb/MdbProtocolTranslator.h"
#include "simulationinterface/SimulationProtocol.h"

#include <QStringList>

#include <memory>

namespace {

enum ReaderKind
{
    ReaderMdb,
    ReaderExecutive,
    ReaderHi
};

using zttools::simulationinterface::SimulationProtocol;

// The two lines, one read whole and one in pieces, kept for the run: each holds a writer thread. Only their
// incoming queues serve: the input's router stands in for the router inside them.
PaymentInterfaceSimulator &passLine(int pass)
{
    static PaymentInterfaceSimulator *const s_lines[2]
        = { new PaymentInterfaceSimulator(QStringLiteral("fuzz-whole"), RotatingLogFileConfiguration()),
              new PaymentInterfaceSimulator(QStringLiteral("fuzz-pieces"), RotatingLogFileConfiguration()) };
    return *s_lines[pass];
}

// The same two over TCP, never opened: the input hands them the link's messages.
PaymentInterfaceSimulatorTcp &tcpPassLine(int pass)
{
    static PaymentInterfaceSimulatorTcp *const s_lines[2]
        = { new PaymentInterfaceSimulatorTcp(QStringLiteral("fuzz-tcp-whole"), RotatingLogFileConfiguration()),
              new PaymentInterfaceSimulatorTcp(QStringLiteral("fuzz-tcp-pieces"), RotatingLogFileConfiguration()) };
    return *s_lines[pass];
}

// One of the lines with the machine's reader on it.
template <typename Line> struct Reader
{
    Reader(Line &passLine, ReaderKind kind, bool otherDataBits)
        : line(passLine)
    {
        line.setDumpToLog(false);
        line.clearIncomingData();
        manager.setUartInterface(&line);
        owner.setInterfaceManager(&manager);
        manager.setMdbMode((kind == ReaderMdb) != otherDataBits);
        switch (kind) {
        case ReaderMdb: {
            auto *const mdb = new MdbProtocolTranslator(QStringLiteral("MDB"), &owner);
            QObject::connect(mdb, &MdbProtocolTranslator::answerRead, [this](MdbMessage const &answer, bool tooLong) {
                FUZZ_CHECK(!answer.isEmpty(), "an MDB answer holds a byte");
                FUZZ_CHECK(tooLong ? !answer.last().mode && answer.size() == MdbProtocolTranslator::MaxAnswerLength
                                   : answer.last().mode,
                    "an MDB answer ends with its mode bit, or is the longest one and reported too long");
                decoded << QStringLiteral("mdb %1 %2").arg(Mdb::msgToString(answer)).arg(tooLong);
            });
            translator = mdb;
            break;
        }
        case ReaderExecutive: {
            auto *const executive = new ProtocolTranslatorExecutive(&owner);
            QObject::connect(executive, &ProtocolTranslatorExecutive::executiveByteReceived,
                [this](quint8 byte) { decoded << QStringLiteral("exe %1").arg(byte); });
            translator = executive;
            break;
        }
        case ReaderHi: {
            auto *const hi = new ProtocolTranslatorHi(&owner);
            QObject::connect(hi, &ProtocolTranslatorHi::hiMessageReceived, [this](QByteArray const &frame) {
                FUZZ_CHECK(fuzz::hiframe::checksumGood(frame) && quint8(frame.at(0)) == 0x3B
                        && fuzz::hiframe::commandLength(frame) == frame.size(),
                    "a Hi frame read is one whole command frame with a good checksum");
                decoded << QStringLiteral("hi %1").arg(QString::fromLatin1(frame.toHex()));
            });
            translator = hi;
            break;
        }
        }
        owner.setTranslator(translator);
        FUZZ_CHECK(manager.lock(&owner), "the reader takes the free line");
    }
    ~Reader() { manager.unlock(&owner); }

    // Data-ready for the reader while it takes entries.
    void pump()
    {
        for (int calls = 0; calls < 100000; ++calls) {
            int const before = line.incomingEntries().size();
            if (before == 0)
                break;
            manager.onPollDataReady();
            if (line.incomingEntries().size() == before)
                break;
        }
    }

    // First: the translator records into it until it is gone.
    QStringList decoded;
    Line &line;
    InterfaceManager manager;
    fuzz::LineOwner owner;
    AbstractProtocolTranslator *translator = nullptr;
};

// A line over TCP with the link's framing in front of it, which the stream reaches in pieces of any size.
struct TcpEnd
{
    TcpEnd(int pass, ReaderKind kind, bool otherDataBits)
        : reader(tcpPassLine(pass), kind, otherDataBits)
    {
    }

    void receive(QByteArray const &stream)
    {
        for (QByteArray const &message : framing.deserialize(stream)) {
            int const before = reader.line.incomingEntries().size();
            reader.line.onMessageReceived(message);
            if (PaymentSimulationTcpMessage::decode(message).kind == PaymentSimulationTcpMessage::KindInvalid)
                FUZZ_CHECK(reader.line.incomingEntries().size() == before,
                    "a message that breaks the format adds nothing to the queue");
        }
    }

    // Before the reader: gone last.
    SimulationProtocol framing;
    Reader<PaymentInterfaceSimulatorTcp> reader;
};

QByteArray frameOf(QByteArray const &message)
{
    optional<QByteArray> const frame = SimulationProtocol::serializeOpt(message);
    FUZZ_CHECK(bool(frame), "a message of the line fits one frame");
    return *frame;
}

// The input's router, its answers reaching every line.
struct Bus
{
    Bus(Payment::PaymentGeneralProtocol protocol, ReaderKind kind, bool otherDataBits)
        : whole(passLine(0), kind, otherDataBits)
        , pieces(passLine(1), kind, otherDataBits)
        , tcpWhole(0, kind, otherDataBits)
        , tcpPieces(1, kind, otherDataBits)
    {
        router.setGeneralProtocol(protocol);
        for (Reader<PaymentInterfaceSimulator> *reader : { &whole, &pieces }) {
            PaymentInterfaceSimulator *const line = &reader->line;
            QObject::connect(&router, &InterfaceReaderSimulator::mdbByteFromDevice, line,
                &PaymentInterfaceSimulator::onMdbByteFromDevice);
            QObject::connect(&router, &InterfaceReaderSimulator::executiveByteFromDevice, line,
                &PaymentInterfaceSimulator::onExecutiveByteFromDevice);
            QObject::connect(&router, &InterfaceReaderSimulator::bytesFromDevice, &line->router(),
                &InterfaceReaderSimulator::bytesFromDevice);
        }
        // A simulator behind the link sends each answer as it comes, one message each.
        QObject::connect(&router, &InterfaceReaderSimulator::mdbByteFromDevice,
            [this](MdbByte byte) { answerOverTcp(PaymentSimulationTcpMessage::mdb(MdbMessage { byte })); });
        QObject::connect(&router, &InterfaceReaderSimulator::executiveByteFromDevice,
            [this](quint8 byte) { answerOverTcp(PaymentSimulationTcpMessage::plain(QByteArray(1, char(byte)))); });
        QObject::connect(&router, &InterfaceReaderSimulator::bytesFromDevice,
            [this](QByteArray const &bytes) { answerOverTcp(PaymentSimulationTcpMessage::block(bytes)); });
    }

    void answerOverTcp(QByteArray const &message)
    {
        QByteArray const frame = frameOf(message);
        tcpWhole.receive(frame);
        tcpPieces.receive(frame);
    }

    void checkRouter()
    {
        MdbMessage const &frame = router.pendingFrame();
        FUZZ_CHECK(frame.size() <= InterfaceReaderSimulator::MaxFrameLength,
            "the router's pending frame stays within 35 bytes");
        FUZZ_CHECK(frame.isEmpty() || frame.first().mode, "the router's pending frame starts with an address byte");
    }

    Reader<PaymentInterfaceSimulator> whole;
    Reader<PaymentInterfaceSimulator> pieces;
    TcpEnd tcpWhole;
    TcpEnd tcpPieces;
    // Destroyed first: its answers go to the lines.
    InterfaceReaderSimulator router;
};

void pumpAll(Bus &bus)
{
    bus.whole.pump();
    bus.pieces.pump();
    bus.tcpWhole.reader.pump();
    bus.tcpPieces.reader.pump();
}

// The operations in order; the arriving bytes go to one line of each kind in one piece and to the other in the
// splitter's pieces, its reader handed data-ready after each piece.
void run(Bus &bus, QByteArray const &ops, fuzz::Splitter &split, bool rawMessages)
{
    fuzz::Input input(reinterpret_cast<uint8_t const *>(ops.constData()), size_t(ops.size()));
    while (!input.empty()) {
        quint8 const head = input.byte();
        switch (head >> 6) {
        case 0: {
            quint8 const byte = input.byte();
            bus.router.onMdbByteWritten(MdbByte(bool(head & 1), byte));
            FUZZ_CHECK(!bus.tcpWhole.reader.line.writeByte(byte, bool(head & 1)),
                "the line over TCP without a simulator writes nothing");
            break;
        }
        case 1:
            bus.router.onExecutiveByteWritten(input.byte());
            break;
        case 2:
            bus.router.onRawByteWritten(input.bytes((head & 0x3F) + 1));
            break;
        default: {
            QByteArray const bytes = input.bytes((head & 0x3F) + 1);
            if (!rawMessages) {
                emit bus.whole.line.router().bytesFromDevice(bytes);
                for (int pos = 0; pos < bytes.size();) {
                    int const chunk = split.next();
                    emit bus.pieces.line.router().bytesFromDevice(bytes.mid(pos, chunk));
                    bus.pieces.pump();
                    pos += chunk;
                }
            }
            QByteArray const frame = frameOf(rawMessages ? bytes : PaymentSimulationTcpMessage::block(bytes));
            bus.tcpWhole.receive(frame);
            for (int pos = 0; pos < frame.size();) {
                int const chunk = split.next();
                bus.tcpPieces.receive(frame.mid(pos, chunk));
                bus.tcpPieces.reader.pump();
                pos += chunk;
            }
            break;
        }
        }
        pumpAll(bus);
        bus.checkRouter();
    }
}

template <typename Line> QString entriesText(Line &line)
{
    QString text;
    for (quint8 const entry : line.incomingEntries())
        text += QString::number(entry) + QLatin1Char(' ');
    return text;
}

void writeSeeds(QString const &folder);

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initialisePayment();
    qRegisterMetaType<MdbMessage>("MdbMessage");
    passLine(0);
    tcpPassLine(0);
    fuzz::writeSeedsIfAsked(writeSeeds);
    return 0;
}

namespace {

void runInput(uint8_t const *data, size_t size)
{
    fuzz::Input input(data, size);
    quint8 const setup = input.byte();
    fuzz::Splitter split { input.byte() * 2654435761u + 5 };
    QByteArray const ops = input.rest();
    auto const protocol = Payment::PaymentGeneralProtocol((setup & 7) % 5);
    int const readerBits = (setup >> 3) & 3;
    ReaderKind const reader = readerBits == 1 ? ReaderExecutive : readerBits == 2 ? ReaderHi : ReaderMdb;
    bool const otherDataBits = setup & 0x20;
    bool const rawMessages = setup & 0x40;

    Bus bus(protocol, reader, otherDataBits);
    run(bus, ops, split, rawMessages);
    FUZZ_CHECK(bus.whole.decoded == bus.pieces.decoded, "in one piece or in many, the same frames are decoded");
    FUZZ_CHECK(
        entriesText(bus.whole.line) == entriesText(bus.pieces.line), "in one piece or in many, the same bytes wait");
    FUZZ_CHECK(bus.tcpWhole.reader.decoded == bus.tcpPieces.reader.decoded,
        "over TCP, in one piece or in many, the same frames are decoded");
    FUZZ_CHECK(entriesText(bus.tcpWhole.reader.line) == entriesText(bus.tcpPieces.reader.line),
        "over TCP, in one piece or in many, the same bytes wait");
    if (!rawMessages) {
        FUZZ_CHECK(bus.tcpWhole.reader.decoded == bus.whole.decoded,
            "the line over TCP decodes what the in-process line decodes");
        FUZZ_CHECK(entriesText(bus.tcpWhole.reader.line) == entriesText(bus.whole.line),
            "the line over TCP leaves waiting what the in-process line leaves");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *data, size_t size)
{
    runInput(data, size);
    fuzz::finishInput();
    return 0;
}

namespace {

QByteArray mdbWrite(std::initializer_list<int> bytes)
{
    // The first byte is the address byte; the checksum follows the others.
    QByteArray ops;
    quint8 sum = 0;
    bool first = true;
    for (int const byte : bytes) {
        ops.append(char(first ? 0x01 : 0x00));
        ops.append(char(byte));
        sum = quint8(sum + byte);
        first = false;
    }
    ops.append(char(0x00));
    ops.append(char(sum));
    return ops;
}

QByteArray arrive(QByteArray const &bytes) { return QByteArray(1, char(0xC0 | (bytes.size() - 1))) + bytes; }
QByteArray block(QByteArray const &bytes) { return QByteArray(1, char(0x80 | (bytes.size() - 1))) + bytes; }

QByteArray mdbEntries(std::initializer_list<int> bytes)
{
    QByteArray entries;
    int n = 0;
    int const count = int(bytes.size());
    for (int const byte : bytes) {
        entries.append(char(++n == count ? 1 : 0));
        entries.append(char(byte));
    }
    return entries;
}

QByteArray ccicsi(char letter, QByteArray const &data)
{
    QByteArray const body = QByteArray(1, letter) + data + QByteArray(1, 0x03);
    quint8 check = 0;
    for (char const c : body)
        check ^= quint8(c);
    return QByteArray(1, 0x02) + body + QByteArray::number(check, 16).toUpper().rightJustified(2, '0')
        + QByteArray(1, 0x17);
}

void seed(QString const &path, quint8 setup, QByteArray const &ops, quint8 splitSeed = 1)
{
    QByteArray bytes;
    bytes.append(char(setup));
    bytes.append(char(splitSeed));
    fuzz::writeFile(path, bytes + ops);
}

void writeSeeds(QString const &folder)
{
    quint8 const mdb = Payment::GeneralProtocolMdb;
    quint8 const exe = Payment::GeneralProtocolExe | 1 << 3;
    quint8 const hi = Payment::GeneralProtocolExe | 2 << 3;
    quint8 const cci = Payment::GeneralProtocolCciCsi | 1 << 3;
    // Reset, poll, set-up and tube status of the changer, then the machine's ACK.
    seed(folder + "/changer_exchange", mdb,
        mdbWrite({ 0x08 }) + mdbWrite({ 0x0B }) + mdbWrite({ 0x09 }) + mdbWrite({ 0x0A })
            + QByteArray::fromHex("0000"));
    seed(folder + "/bill_and_cashless", mdb,
        mdbWrite({ 0x30 }) + mdbWrite({ 0x31 }) + mdbWrite({ 0x10 }) + mdbWrite({ 0x11, 0x00, 0x03, 0x10, 0x02, 0x00 })
            + mdbWrite({ 0x60 }) + mdbWrite({ 0x18 }) + mdbWrite({ 0x40 }));
    seed(folder + "/answers_arriving_split", mdb,
        arrive(mdbEntries({ 0x00 }) + mdbEntries({ 0x03, 0x19, 0x78, 0x01, 0x02, 0x00, 0x03, 0x98 })
            + QByteArray::fromHex("0255") + mdbEntries({ 0x0B, 0x0B })),
        3);
    QByteArray longAnswer;
    for (int i = 0; i < 40; ++i)
        longAnswer += QByteArray::fromHex("0011");
    seed(folder + "/answer_too_long", mdb, arrive(longAnswer.left(64)) + arrive(longAnswer.mid(64)), 9);
    seed(folder + "/executive_bytes", exe,
        QByteArray::fromHex("4000") + arrive(QByteArray::fromHex("31313d3921")) + QByteArray::fromHex("405f40ee"));
    seed(folder + "/hi_frames_split", hi,
        arrive(QByteArray::fromHex("3bdd01183bee01293bdc000201193bda0002000001173bcd00020a20a9c802a5")), 2);
    seed(folder + "/hi_noise", hi, arrive(QByteArray::fromHex("00ff3b003bdd01193bdd0118")), 1);
    seed(folder + "/ccicsi_requests", cci,
        block(QByteArray(1, 0x06) + ccicsi('S', QByteArray())) + block(ccicsi('X', QByteArray()))
            + block(ccicsi('C', "0071")) + block(ccicsi('I', "0121")) + block(ccicsi('V', "1"))
            + block(QByteArray(1, 0x06)));
    seed(folder + "/mixed_on_nine_bits", Payment::GeneralProtocolExe | 1 << 5,
        arrive(QByteArray::fromHex("3bdd0118")) + mdbWrite({ 0x0B }) + QByteArray::fromHex("4031"));
    // Messages of a simulator over TCP: an MDB answer in one message and a byte a message, Executive bytes, a
    // block, then messages that break the format (unknown kind, an odd MDB byte, a mode bit of 2).
    quint8 const raw = 1 << 6;
    seed(folder + "/tcp_messages", mdb | raw,
        mdbWrite({ 0x0B }) + arrive(QByteArray::fromHex("4d00030019011c")) + arrive(QByteArray::fromHex("4d0000"))
            + arrive(QByteArray::fromHex("4d0100")) + arrive(QByteArray::fromHex("453131"))
            + arrive(QByteArray::fromHex("423bdd0118")) + arrive(QByteArray::fromHex("5a01"))
            + arrive(QByteArray::fromHex("4d0003")) + arrive(QByteArray::fromHex("4d000302"))
            + arrive(QByteArray::fromHex("4d0203")),
        5);
    seed(folder + "/tcp_hi_messages", hi | raw,
        arrive(QByteArray::fromHex("423bdd0118")) + arrive(QByteArray::fromHex("453bee0129")), 1);
}

} // namespace
