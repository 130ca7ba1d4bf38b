// links: ZtStatistics1
// max_len: 4096
// dict: dexucs.dict
// The DEX/UCS link (DexucsProtocol) as slave or master, fed byte by byte through the audit protocol base, on
// virtual time: the pacing, the answer time-outs and the inactivity watchdog pass when the input moves the
// clock, without waiting.
//
// Input: a settings byte (bit 0 master), a machine byte (bits 0-5 products in the report, 6-7 serial number),
// a byte of product-name text, then steps: a tag byte and its arguments. One protocol serves every input,
// brought back to what a new one holds before each.
//   0 raw bytes   1 one control byte or acknowledgement   2 first-handshake request   3 second-handshake response
//   4 data block (options: last, wrong CRC, SOH for STX)   5 clock forward   6 line event   7 master session
// Checks: a frame whose format or CRC fails is not acted on; an acknowledgement of data is acted on only with
// the digit that is due, and only once what it answers went out; a received data block is acknowledged only
// when it is one; each block the link sends continues its report exactly where the acknowledged ones end, is
// sent again unchanged until it is acknowledged, and a report (or event) counts as sent only once every byte
// of it was acknowledged.
//
// ZT_FUZZ_WRITE_SEEDS=<folder> writes the seed inputs (the sessions of the unit tests) and exits.

#include "AuditFuzz.h"

#include "dexucs/Dexucs.h"
#include "dexucs/DexucsDevice.h"
#include "dexucs/DexucsProtocol.h"

#include <functional>

namespace {

using auditfuzz::VirtualTimeDispatcher;

constexpr quint8 SOH = 0x01;
constexpr quint8 STX = 0x02;
constexpr quint8 ETX = 0x03;
constexpr quint8 EOT = 0x04;
constexpr quint8 ENQ = 0x05;
constexpr quint8 DLE = 0x10;
constexpr quint8 ETB = 0x17;

// CRC-16/ARC with every DLE left out, written out here so that the checks do not lean on the decoder's own.
quint16 crc16(quint8 const *data, int length)
{
    quint16 crc = 0;
    for (int i = 0; i < length; ++i) {
        if (data[i] == DLE)
            continue;
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}

QByteArray withCrc(QByteArray const &frame)
{
    quint16 const crc = crc16(reinterpret_cast<quint8 const *>(frame.constData()) + 2, frame.size() - 2);
    return frame + char(crc & 0xFF) + char(crc >> 8);
}

QByteArray field(QByteArray bytes, int width)
{
    bytes = bytes.left(width);
    return QByteArray(width - bytes.size(), '0') + bytes;
}

QByteArray hs1Request(char operation, QByteArray const &identifier, QByteArray const &revision)
{
    return withCrc(QByteArray(1, char(DLE)) + char(SOH) + field(identifier, 10) + operation + field(revision, 6)
        + char(DLE) + char(ETX));
}

QByteArray hs2Response(QByteArray const &code, QByteArray const &identifier, QByteArray const &revision)
{
    return withCrc(QByteArray(1, char(DLE)) + char(SOH) + field(code, 2) + field(identifier, 10) + field(revision, 6)
        + char(DLE) + char(ETX));
}

QByteArray dataBlock(QByteArray const &bytes, bool last, quint8 start = STX)
{
    return withCrc(QByteArray(1, char(DLE)) + char(start) + bytes + char(DLE) + char(last ? ETX : ETB));
}

bool isAckState(int state)
{
    return state == Dexucs::StateSlaveWaitingDataDle0 || state == Dexucs::StateSlaveWaitingDataDle1
        || state == Dexucs::StateMasterWaitingDataDle0 || state == Dexucs::StateMasterWaitingDataDle1;
}

bool isReceiveState(int state)
{
    return state == Dexucs::StateSlaveWaitingData || state == Dexucs::StateSlaveWaitingDataOrLastEot;
}

// What a received frame is, judged from its bytes and the state it completes in.
struct Facts
{
    bool formatOk = true;
    bool ack = false;
    bool digitDue = false;
    bool block = false;
    int state = 0;
    int sequence = 0;
};

Facts judge(Dexucs::Frame const &frame, int state, int sequence)
{
    Facts facts;
    facts.state = state;
    facts.sequence = sequence;
    quint8 const *b = frame.buffer;
    int const length = frame.length;
    if (length >= 4) {
        facts.formatOk = b[0] == DLE && (b[1] == SOH || b[1] == STX)
            && crc16(b + 2, length - 4) == quint16(b[length - 2] | b[length - 1] << 8);
        facts.block = facts.formatOk && b[1] == STX && length >= 6 && b[length - 4] == DLE
            && (b[length - 3] == ETX || b[length - 3] == ETB);
    }
    if (length == 2 && b[0] == DLE && isAckState(state)) {
        facts.ack = true;
        facts.digitDue = b[1] == quint8('0' + sequence);
    }
    return facts;
}

// A DEX/UCS protocol whose every complete frame is judged before and after it is handled.
class ObservedDexucs : public DexucsProtocol
{
public:
    using DexucsProtocol::DexucsProtocol;

    std::function<void(Facts const &)> before;
    std::function<void(Facts const &, bool)> after;

    // What the audit protocol base holds across resets, as a new protocol has it: the protocol lives as long as
    // the process, since each one starts (and at its end joins) a dump writer thread.
    void freshStart()
    {
        m_dataTransferType = 0;
        m_blockSize = kBlockSize;
        m_eventsQueue.clear();
        m_readoutDateTime = QDateTime();
        m_readoutTerminalId = QStringLiteral("0000");
        m_lastActivityTimer = ElapsedTimer();
        m_lastRxFrameTimer = ElapsedTimer();
        m_inactivityTimer.stop();
        m_sessionInProgress = false;
        m_interfaceBaudrate = 9600;
        m_frameRxTimeoutEnabled = false;
        m_customReportInProgress = false;
        dexucsDevice()->m_communicationId.clear();
        dexucsDevice()->m_revisionLevel.clear();
    }

protected:
    bool onRxFrameComplete() override
    {
        Facts const facts = judge(rxFrame(), state(), dataSeqNumber());
        before(facts);
        bool const accepted = DexucsProtocol::onRxFrameComplete();
        after(facts, accepted);
        return accepted;
    }
};

struct Snapshot
{
    int state = 0;
    int sequence = 0;
    int sent = 0;
    int queued = 0;
    int signalCount = 0;
    int timers = 0;
    int dataState = 0;
    int dataLength = 0;
    bool session = false;
    int events = 0;

    bool operator==(Snapshot const &other) const
    {
        return state == other.state && sequence == other.sequence && sent == other.sent && queued == other.queued
            && signalCount == other.signalCount && timers == other.timers && dataState == other.dataState
            && dataLength == other.dataLength && session == other.session && events == other.events;
    }
};

class Session
{
public:
    Session()
        : m_protocol(&m_machine, nullptr)
        , m_recorder(m_protocol)
    {
        // The traffic record stays out of the debug log: its lines are still rendered, not written.
        m_protocol.setLogInDebug(false);
        m_protocol.before = [this](Facts const &facts) { beforeFrame(facts); };
        m_protocol.after = [this](Facts const &facts, bool accepted) { afterFrame(facts, accepted); };
        QObject::connect(&m_protocol, &AbstractAuditProtocol::notifyWriteBuffer,
            [this](quint8 *buffer, int length) { onSent(QByteArray(reinterpret_cast<char const *>(buffer), length)); });
        QObject::connect(&m_protocol, &AbstractAuditProtocol::notifyRewriteBuffer,
            [this] { onSent(m_protocol.currentTxFrame().frame); });
        QObject::connect(
            &m_protocol, &AbstractAuditProtocol::transmitAuditReportDone, [this](QDateTime const &, QString const &) {
                checkAllDelivered("a read-out is done with every byte of it acknowledged");
            });
    }

    // The settings of one input, on a link as new.
    void begin(quint8 settings, quint8 machineChoice, quint8 text)
    {
        m_master = settings & 0x01;
        m_machine.configure(auditfuzz::serialNumber(machineChoice >> 6), machineChoice & 0x3F,
            text ? QString(QChar(QLatin1Char(char(text)))) : QString());
        AbstractEvadts *evadts = m_machine.createEvadts();
        m_protocol.dexucsDevice()->setEvadts(evadts);
        m_machine.retireGenerators(evadts);
        if (m_master)
            m_protocol.setIsMaster();
        else
            m_protocol.setIsSlave();
        m_protocol.freshStart();
        m_recorder.clear();
        m_pending.clear();
        m_hasPending = false;
        m_deliveredInBuffer = 0;
        m_reportLength = 0;
        m_reportComplete = false;
        m_bufferActive = false;
        m_generators = m_machine.generatorsCreated;
    }

    void run(fuzz::Input &input)
    {
        while (!input.empty()) {
            quint8 const tag = input.byte();
            step(tag, input);
            dispatcher()->deliverPosted();
            noteBuffers();
            forgetOutsideTransfers();
        }
    }

    // Whatever the input left waiting runs out before the next one.
    void end()
    {
        m_protocol.resetProtocol();
        advance(3000);
        m_protocol.resetProtocol();
        m_protocol.freshStart();
        dispatcher()->deliverPosted();
        FUZZ_CHECK(dispatcher()->timerCount() == 0, "nothing of an input is left waiting");
        // What the input allocated goes with it: a count of allocations left over makes libFuzzer look for
        // leaks after every input.
        m_protocol.dexucsDevice()->setEvadts(nullptr);
        m_machine.retireGenerators(nullptr);
        m_recorder.clear();
        m_before = Snapshot();
        m_pending.clear();
    }

private:
    void advance(qint64 ms) { dispatcher()->advance(ms); }

    static VirtualTimeDispatcher *dispatcher() { return VirtualTimeDispatcher::instance(); }

    void feed(QByteArray const &bytes)
    {
        for (char byte : bytes)
            m_protocol.onInterfaceRxByte(uchar(byte));
    }

    void step(quint8 tag, fuzz::Input &input)
    {
        switch (tag % 8) {
        case 0:
            feed(input.bytes(input.byte()));
            break;
        case 1: {
            quint8 const choice = input.byte();
            switch (choice % 6) {
            case 0:
                feed(QByteArray(1, char(ENQ)));
                break;
            case 1:
                feed(QByteArray(1, char(EOT)));
                break;
            case 2:
                feed(QByteArray(1, char(DLE)) + '0');
                break;
            case 3:
                feed(QByteArray(1, char(DLE)) + '1');
                break;
            case 4:
                feed(QByteArray(1, char(DLE)) + char('0' + m_protocol.dataSeqNumber()));
                break;
            default:
                feed(QByteArray(1, char(DLE)) + char('1' - m_protocol.dataSeqNumber()));
                break;
            }
            break;
        }
        case 2: {
            quint8 const choice = input.byte();
            char const operation = choice % 3 == 0 ? 'R' : choice % 3 == 1 ? 'S' : char(input.byte());
            QByteArray const identifier = input.bytes(10);
            feed(hs1Request(operation, identifier, input.bytes(6)));
            break;
        }
        case 3: {
            QByteArray const code = input.bytes(2);
            QByteArray const identifier = input.bytes(10);
            feed(hs2Response(code, identifier, input.bytes(6)));
            break;
        }
        case 4: {
            quint8 const options = input.byte();
            QByteArray frame = dataBlock(input.bytes(input.byte()), options & 0x01, (options & 0x04) ? SOH : STX);
            if (options & 0x02)
                frame[frame.size() - 1] = char(frame.at(frame.size() - 1) ^ (options | 1));
            feed(frame);
            break;
        }
        case 5:
            dispatcher()->advance(qint64(input.byte()) * 10);
            break;
        case 6: {
            quint8 const choice = input.byte();
            switch (choice % 4) {
            case 0:
                m_protocol.onInterfaceRxTimeout();
                break;
            case 1:
                m_protocol.onInterfaceRxError();
                break;
            case 2:
                m_protocol.onInterfaceBaudrateChanged(auditfuzz::lineRate(choice >> 2));
                break;
            default:
                dispatcher()->advance(AbstractAuditProtocol::kInactivityTimeoutMs);
                break;
            }
            break;
        }
        default: {
            quint8 const choice = input.byte();
            // A slave opens no session of its own: the audit devices manager asks only its master.
            if (!m_master)
                break;
            if ((choice & 3) == 0)
                m_protocol.enqueueTelemetryEvent(
                    { { QStringLiteral("name"), QString::fromLatin1(input.bytes(choice >> 5)) } });
            else if ((choice & 3) == 2)
                m_protocol.transmitCustomReport();
            else
                m_protocol.transmitEventsQueue();
            break;
        }
        }
    }

    Snapshot snapshot() const
    {
        Snapshot s;
        s.state = m_protocol.state();
        s.sequence = m_protocol.dataSeqNumber();
        s.sent = m_recorder.sent.size();
        s.queued = m_protocol.txQueueLength();
        s.signalCount = m_recorder.signalCount;
        s.timers = dispatcher()->timerCount();
        s.dataState = m_protocol.auditDevice()->dataState();
        s.dataLength = m_protocol.auditDevice()->dataLen();
        s.session = m_protocol.isSessionInProgress();
        s.events = m_protocol.eventsQueue().size();
        return s;
    }

    // Outside a transfer (idle or in a handshake) the peer forgets what it received.
    void forgetOutsideTransfers()
    {
        int const state = m_protocol.state();
        if (isAckState(state) || isReceiveState(state) || state == Dexucs::StateSlaveWaitingDataGeneration
            || state == Dexucs::StateMasterWaitingDataGeneration)
            return;
        m_deliveredInBuffer = 0;
        m_hasPending = false;
        m_bufferActive = false;
        m_generators = m_machine.generatorsCreated;
    }

    void beforeFrame(Facts const &facts)
    {
        forgetOutsideTransfers();
        // An event set up while the last frame was handled, its first block still queued.
        noteBuffers();
        m_before = snapshot();
        DexucsDevice const *device = m_protocol.dexucsDevice();
        m_reportLength = device->dataLen();
        m_reportComplete = device->isComplete();
        // The peer counts a block as received with the acknowledgement that is due; the link may move on to
        // the next event at once, so the count is made before the frame is handled.
        m_generatorsAtFrame = m_machine.generatorsCreated;
        m_ackDue = facts.ack && facts.digitDue && m_before.queued == 0;
        if (m_ackDue && m_hasPending) {
            m_deliveredInBuffer += m_pending.size();
            m_hasPending = false;
        }
    }

    void afterFrame(Facts const &facts, bool accepted)
    {
        Snapshot const after = snapshot();
        if (!facts.formatOk) {
            FUZZ_CHECK(!accepted, "a frame whose format or CRC fails is refused");
            FUZZ_CHECK(after == m_before, "a frame whose format or CRC fails changes nothing");
            return;
        }
        if (facts.ack) {
            FUZZ_CHECK(accepted == m_ackDue,
                "an acknowledgement of data acts only with the digit that is due, once what it answers went out");
            if (!accepted)
                FUZZ_CHECK(after == m_before, "a refused acknowledgement changes nothing");
            // The last event of a session: no buffer follows it.
            if (accepted && after.events < m_before.events && m_machine.generatorsCreated == m_generatorsAtFrame)
                checkAllDelivered("an event is done with its last block acknowledged");
        }
        if (isReceiveState(facts.state) && accepted && !(m_protocol.state() == Dexucs::StateSlaveWaitingHs1Enq))
            FUZZ_CHECK(facts.block, "only a data block is acknowledged as one");
        if (isReceiveState(facts.state) && accepted && facts.block)
            FUZZ_CHECK(after.sequence != facts.sequence, "each data block taken moves the acknowledgement digit on");
    }

    void checkAllDelivered(char const *what)
    {
        FUZZ_CHECK(!m_hasPending && m_reportComplete && m_deliveredInBuffer == m_reportLength, what);
    }

    // An event's buffer is set up from a generator of its own: the one before it in the session went out whole.
    void noteBuffers()
    {
        if (m_machine.generatorsCreated == m_generators)
            return;
        m_generators = m_machine.generatorsCreated;
        if (m_bufferActive)
            checkAllDelivered("an event is done with its last block acknowledged");
        m_bufferActive = true;
        m_deliveredInBuffer = 0;
        m_hasPending = false;
    }

    void onSent(QByteArray const &frame)
    {
        if (frame.size() < 6 || quint8(frame.at(0)) != DLE || quint8(frame.at(1)) != STX)
            return;
        QByteArray const payload = frame.mid(2, frame.size() - 6);
        if (m_hasPending) {
            FUZZ_CHECK(payload == m_pending, "a block is sent again unchanged until it is acknowledged");
            return;
        }
        noteBuffers();
        DexucsDevice const *device = m_protocol.dexucsDevice();
        QByteArray const report
            = device->dataBuffer() ? QByteArray(device->dataBuffer(), device->dataLen()) : QByteArray();
        FUZZ_CHECK(payload == report.mid(m_deliveredInBuffer, payload.size()) && !payload.isEmpty(),
            "each block continues the report where the acknowledged ones end");
        m_pending = payload;
        m_hasPending = true;
        m_reportLength = device->dataLen();
        m_reportComplete = device->isComplete();
    }

    auditfuzz::FuzzMachine m_machine;
    ObservedDexucs m_protocol;
    auditfuzz::Recorder m_recorder;
    bool m_master = false;
    Snapshot m_before;
    QByteArray m_pending;
    bool m_hasPending = false;
    bool m_bufferActive = false;
    bool m_ackDue = false;
    int m_generatorsAtFrame = 0;
    int m_deliveredInBuffer = 0;
    int m_reportLength = 0;
    bool m_reportComplete = false;
    int m_generators = 0;
};

void writeSeeds(QString const &folder);

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    auditfuzz::initialise();
    fuzz::writeSeedsIfAsked(writeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *data, size_t size)
{
    fuzz::Input input(data, size);
    quint8 const settings = input.byte();
    quint8 const machine = input.byte();
    quint8 const text = input.byte();
    // Never destroyed: at exit Qt's own statics may already be gone.
    static Session *session = new Session;
    session->begin(settings, machine, text);
    session->run(input);
    session->end();
    return 0;
}

namespace {

class Seed
{
public:
    Seed(quint8 settings, quint8 machine = 12, quint8 text = 0)
    {
        m_bytes.append(char(settings));
        m_bytes.append(char(machine));
        m_bytes.append(char(text));
    }

    Seed &control(quint8 choice)
    {
        m_bytes.append(char(1));
        m_bytes.append(char(choice));
        return *this;
    }
    Seed &enq() { return control(0); }
    Seed &eot() { return control(1); }
    Seed &dle(int digit) { return control(quint8(2 + digit)); }
    Seed &due() { return control(4); }
    Seed &wrongDigit() { return control(5); }
    Seed &hs1(char operation, QByteArray const &identifier, QByteArray const &revision = "R01L01")
    {
        m_bytes.append(char(2));
        if (operation == 'R' || operation == 'S') {
            m_bytes.append(char(operation == 'R' ? 0 : 1));
        } else {
            m_bytes.append(char(2));
            m_bytes.append(operation);
        }
        m_bytes.append(field(identifier, 10));
        m_bytes.append(field(revision, 6));
        return *this;
    }
    Seed &hs2(QByteArray const &identifier)
    {
        m_bytes.append(char(3));
        m_bytes.append("00");
        m_bytes.append(field(identifier, 10));
        m_bytes.append(field("R01L01", 6));
        return *this;
    }
    Seed &block(QByteArray const &bytes, bool last, bool badCrc = false)
    {
        m_bytes.append(char(4));
        m_bytes.append(char((last ? 1 : 0) | (badCrc ? 2 : 0)));
        m_bytes.append(char(bytes.size()));
        m_bytes.append(bytes);
        return *this;
    }
    Seed &raw(QByteArray const &bytes)
    {
        m_bytes.append(char(0));
        m_bytes.append(char(bytes.size()));
        m_bytes.append(bytes);
        return *this;
    }
    Seed &wait(int ms)
    {
        m_bytes.append(char(5));
        m_bytes.append(char(qMin(255, ms / 10)));
        return *this;
    }
    Seed &line(quint8 choice)
    {
        m_bytes.append(char(6));
        m_bytes.append(char(choice));
        return *this;
    }
    Seed &master(quint8 choice, QByteArray const &name = QByteArray())
    {
        m_bytes.append(char(7));
        m_bytes.append(char(choice | (name.size() << 5)));
        m_bytes.append(name);
        return *this;
    }

    void write(QString const &path) const { fuzz::writeFile(path, m_bytes); }

private:
    QByteArray m_bytes;
};

// Handshakes of a terminal that reads (or writes) the machine.
Seed terminal(char operation, QByteArray const &identifier, quint8 machine = 12, quint8 text = 0)
{
    Seed seed(0x00, machine, text);
    seed.enq().wait(20).hs1(operation, identifier).wait(20).eot().wait(20).dle(0).wait(20).dle(1).wait(20);
    return seed;
}

// The unit tests' sessions: read-outs (short and long identifiers, lines longer than a block), a write, a
// master's events, and the faults: wrong checksum, wrong operation, wrong digit, overlong frame, silence.
void writeSeeds(QString const &folder)
{
    auto path = [&folder](char const *name) { return folder + QLatin1Char('/') + QLatin1String(name); };

    Seed read = terminal('R', "TERM001234");
    read.dle(0).wait(20);
    for (int i = 0; i < 12; ++i)
        read.due().wait(20);
    read.write(path("slave_read"));

    Seed longLines = terminal('R', "ABTERM005678", 40, 'N');
    longLines.dle(0).wait(20);
    for (int i = 0; i < 30; ++i)
        longLines.due().wait(20);
    longLines.write(path("slave_read_long_identifier"));

    Seed lineEnds = terminal('R', "TERM000001", 6, '\n');
    lineEnds.dle(0).wait(20);
    for (int i = 0; i < 6; ++i)
        lineEnds.due().wait(20);
    lineEnds.write(path("slave_read_line_ends"));

    Seed write = terminal('S', "TERM000002");
    QByteArray lines;
    for (int i = 0; i < 10; ++i)
        lines += "PA1*" + QByteArray::number(i) + "*100\r\n";
    write.block(lines.left(70), false).wait(20).block(lines.mid(70), true).wait(20).eot();
    write.write(path("slave_write"));

    Seed checksum = terminal('S', "TERM000003");
    checksum.block("PA1*1*1\r\n", false, true).wait(20).block("PA1*1*1\r\n", true).wait(20).eot();
    checksum.write(path("slave_write_bad_checksum"));

    Seed operation(0x00);
    operation.enq().wait(20).hs1('X', "TERM000004").wait(20).hs1('R', "TERM000004").wait(20).eot();
    operation.write(path("slave_wrong_operation"));

    Seed digit = terminal('R', "TERM000005");
    digit.dle(0).wait(20).due().wait(20).wrongDigit().wait(20).line(0).wait(6000).line(0).due().wait(20);
    for (int i = 0; i < 10; ++i)
        digit.due().wait(20);
    digit.write(path("slave_wrong_digit"));

    Seed overlong = terminal('S', "TERM000006");
    overlong.raw(QByteArray(1, char(DLE)) + char(STX) + QByteArray(200, 'x')).raw(QByteArray(250, 'y')).wait(20);
    overlong.line(3).enq();
    overlong.write(path("slave_overlong"));

    Seed silence = terminal('R', "TERM000007");
    silence.dle(0).wait(20).line(0).wait(6000).line(0).wait(6000).line(0).line(3);
    silence.write(path("slave_silence"));

    Seed events(0x01);
    events.master(0, "DOOR").master(0, "COLD").wait(20).dle(0).wait(20).dle(1).wait(20).enq().wait(20);
    events.hs2("0000000001").wait(20).eot().wait(20);
    for (int i = 0; i < 8; ++i)
        events.due().wait(20);
    events.write(path("master_events"));

    Seed custom(0x01);
    custom.master(2).wait(20).dle(0).wait(20).dle(1).wait(20).enq().wait(20).hs2("0000000001").wait(20).eot();
    custom.line(3).master(1).wait(20);
    custom.write(path("master_custom_report"));

    // Found by the fuzzer. A handshake frame taken as a data block; an acknowledgement for a block still
    // waiting to be sent; an answer time-out after an inactivity reset sending a block of the ended session.
    fuzz::writeFile(path("found_handshake_as_block"),
        QByteArray::fromHex(
            "000c00010005022a372a01312a372a01362a373130300d0a5041312a372a012a0136373130300d0a5041312a372a01"));
    fuzz::writeFile(path("found_ack_before_block"),
        QByteArray::fromHex("00060a01000200b1960f00306000010405020502010201040205020405020201020104"));
    fuzz::writeFile(path("found_resend_after_reset"),
        QByteArray::fromHex("000c000100020054459cff036000005230304c3031050201010102010305020102befb050201ff0600"));
}

} // namespace
