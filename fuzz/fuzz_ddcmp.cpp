// links: ZtStatistics1
// max_len: 4096
// dict: ddcmp.dict
// The DDCMP link (DdcmpProtocol) as slave or master, fed byte by byte through the audit protocol base, on
// virtual time: the pacing, the answer time-outs, the inactivity watchdog and the delayed answers pass when the
// input moves the clock, without waiting.
//
// Input: a settings byte (bit 0 master; 1 enhanced DDCMP; 2 use-select-flag off; 3-4 block size 512, 112,
// 256; 5 long ACK time-out; 6 synchronize date; 7 stored codes), a machine byte (bits 0-5 products in the
// report, 6-7 serial number), a byte of product-name text, then steps: a tag byte and its arguments. One
// protocol serves every input, brought back to what a new one holds before each.
//   0 raw bytes
//   1 control frame: type, byte 3, byte 4, flags (bit 0: byte 3 is the protocol's last sent number)
//   2 data frame: options (bits 0-1 its number: the next, the same again, given, one past the last taken;
//     bit 2 the response number given, else the protocol's last sent number; bits 6-7 flags), length, data
//   3 the same with one byte flipped      4 clock forward
//   5 line event (answer time-out check, read error, line rate, inactivity)
//   6 master session (event, queue, custom report)      7 clock forward a little, then an answer time-out check
// Checks: a frame whose CRC fails, or a data frame that repeats the last one taken, is not acted on (a repeat
// only sends again what answered it); an ACK acts only when it acknowledges the data frame awaiting it, once
// that went out; the resend list never holds more than one data frame awaiting acknowledgement and the
// answers to the peer's last frame; after any input a START brings the link back to a fresh session that
// identifies a terminal.
//
// ZT_FUZZ_WRITE_SEEDS=<folder> writes the seed inputs (the sessions of the unit tests) and exits.

#include "AuditFuzz.h"

#include "ddcmp/Ddcmp.h"
#include "ddcmp/DdcmpDevice.h"
#include "ddcmp/DdcmpProtocol.h"

#include <QDateTime>
#include <QVarLengthArray>

#include <functional>

namespace {

using auditfuzz::VirtualTimeDispatcher;

quint16 const kStoredPass = 0x1234;
quint16 const kStoredSecu = 0x4321;

// CRC-16/ARC, written out here so that the checks do not lean on the decoder's own.
quint16 crc16(quint8 const *data, int length)
{
    quint16 crc = 0;
    for (int i = 0; i < length; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}

QByteArray withCrc(QByteArray const &bytes)
{
    quint16 const crc = crc16(reinterpret_cast<quint8 const *>(bytes.constData()), bytes.size());
    return bytes + char(crc & 0xFF) + char(crc >> 8);
}

QByteArray control(quint8 type, quint8 byte3, quint8 byte4, quint8 flags)
{
    return withCrc(QByteArray(1, char(0x05)) + char(type) + char(flags) + char(byte3) + char(byte4) + char(1));
}

QByteArray dataFrame(QByteArray const &payload, quint8 rx, quint8 number, quint8 flags)
{
    int const count = payload.size();
    QByteArray const head = QByteArray(1, char(0x81)) + char(count & 0xFF) + char(((count >> 8) & 0x3F) | flags)
        + char(rx) + char(number) + char(1);
    return withCrc(head) + withCrc(payload);
}

QByteArray word(quint16 value) { return QByteArray(1, char(value & 0xFF)) + char(value >> 8); }

char bcd(int value) { return char(((value / 10) << 4) | (value % 10)); }

QByteArray whoAreYou(quint16 pass, quint16 secu)
{
    return QByteArray::fromHex("77e000") + word(secu) + word(pass) + bcd(25) + bcd(3) + bcd(24) + bcd(14) + bcd(7)
        + bcd(9) + word(0x1234) + char(0x41);
}

// What a received frame is, judged from its bytes alone.
struct Facts
{
    bool crcOk = false;
    bool data = false;
    bool ack = false;
    bool start = false;
    int rx = -1;
    int tx = -1;
};

Facts judge(Ddcmp::Frame const &frame)
{
    Facts facts;
    quint8 const *b = frame.bytes;
    int const length = frame.length;
    if (length >= 8 && b[0] == 0x05) {
        facts.crcOk = length == 8 && crc16(b, 6) == quint16(b[6] | b[7] << 8);
        facts.ack = b[1] == 1;
        facts.start = b[1] == 6;
        if (b[1] == 1 || b[1] == 2)
            facts.rx = b[3];
    } else if (length >= 8 && b[0] == 0x81) {
        int const count = b[1] | (b[2] & 0x3F) << 8;
        facts.data = true;
        facts.rx = b[3];
        facts.tx = b[4];
        facts.crcOk = length == count + 10 && crc16(b, 6) == quint16(b[6] | b[7] << 8)
            && crc16(b + 8, count) == quint16(b[length - 2] | b[length - 1] << 8);
    }
    return facts;
}

bool isDataFrame(QByteArray const &frame) { return frame.size() >= 8 && quint8(frame.at(0)) == 0x81; }

// The response number a frame carries (data frames, ACK and NAK), as the resend list reads it.
int rxNumberOf(Ddcmp::Frame const &frame)
{
    if (frame.length < 4)
        return -1;
    if (frame.bytes[0] == 0x81)
        return frame.bytes[3];
    if (frame.bytes[0] == 0x05 && (frame.bytes[1] == 1 || frame.bytes[1] == 2))
        return frame.bytes[3];
    return -1;
}

// A DDCMP protocol whose every complete frame is judged before and after it is handled.
class ObservedDdcmp : public DdcmpProtocol
{
public:
    using DdcmpProtocol::DdcmpProtocol;

    std::function<void(Facts const &)> before;
    std::function<void(Facts const &, bool)> after;

    // What the audit protocol base holds across resets, as a new protocol has it: the protocol lives as long as
    // the process, since each one starts (and at its end joins) a dump writer thread.
    void freshStart(quint16 blockSize)
    {
        m_dataTransferType = 0;
        m_blockSize = blockSize;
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
    }

protected:
    bool onRxFrameComplete() override
    {
        Facts const facts = judge(rxFrame());
        before(facts);
        bool const accepted = DdcmpProtocol::onRxFrameComplete();
        after(facts, accepted);
        return accepted;
    }
};

// Everything a frame could change.
struct Snapshot
{
    int state = 0;
    quint8 lastRx = 0;
    quint8 lastTx = 0;
    // The entries of the resend list (an entry never changes once made).
    QVarLengthArray<void const *, 8> resend;
    // Before a frame: the entries answering its number, and whether a data frame of the number it
    // acknowledges is among them.
    int answersToFrame = 0;
    bool frameAcknowledgesEntry = false;
    int sent = 0;
    int queued = 0;
    int signalCount = 0;
    int timers = 0;
    int dataState = 0;
    int dataLength = 0;
    bool session = false;
    int events = 0;

    // The same link state; sending may have started the transmit queue's timer.
    bool sameLink(Snapshot const &other) const
    {
        return state == other.state && lastRx == other.lastRx && lastTx == other.lastTx && resend == other.resend
            && signalCount == other.signalCount && timers <= other.timers + 1 && dataState == other.dataState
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
        m_protocol.before = [this](Facts const &facts) { m_before = snapshot(&facts); };
        m_protocol.after = [this](Facts const &facts, bool accepted) { judgeFrame(facts, accepted); };
    }

    // The settings of one input, on a link as new.
    void begin(quint8 settings, quint8 machineChoice, quint8 text)
    {
        m_master = settings & 0x01;
        m_machine.configure(auditfuzz::serialNumber(machineChoice >> 6), machineChoice & 0x3F,
            text ? QString(QChar(QLatin1Char(char(text)))) : QString());
        AbstractEvadts *evadts = m_machine.createEvadts();
        m_protocol.ddcmpDevice()->setEvadts(evadts);
        m_machine.retireGenerators(evadts);
        m_protocol.enableEddcmp(settings & 0x02);
        m_protocol.m_useSelectFlag = !(settings & 0x04);
        m_protocol.setSelectFlag(false);
        m_protocol.setQuickSyncFlag(true);
        m_protocol.setExtendACKTimeout(settings & 0x20);
        m_protocol.m_synchronizeDate = settings & 0x40;
        m_protocol.m_passCode = (settings & 0x80) ? kStoredPass : 0;
        m_protocol.m_secuCode = (settings & 0x80) ? kStoredSecu : 0;
        if (m_master)
            m_protocol.setIsMaster();
        else
            m_protocol.setIsSlave();
        static quint16 const blockSizes[] = { 512, 112, 256, 512 };
        m_protocol.freshStart(blockSizes[(settings >> 3) & 3]);
        m_recorder.clear();
        m_terminalTx = 0;
    }

    void run(fuzz::Input &input)
    {
        while (!input.empty()) {
            quint8 const tag = input.byte();
            step(tag, input);
            dispatcher()->deliverPosted();
            checkWindow();
        }
        if (m_master)
            checkMasterRestart();
        else
            checkSlaveRestart();
    }

    // Whatever the input left waiting runs out before the next one.
    void end()
    {
        m_protocol.resetProtocol();
        advance(3 * DdcmpProtocol::kStartRepeatDelayMs);
        m_protocol.resetProtocol();
        m_protocol.freshStart(512);
        dispatcher()->deliverPosted();
        FUZZ_CHECK(dispatcher()->timerCount() == 0, "nothing of an input is left waiting");
        // What the input allocated goes with it: a count of allocations left over makes libFuzzer look for
        // leaks after every input.
        m_protocol.ddcmpDevice()->setEvadts(nullptr);
        m_machine.retireGenerators(nullptr);
        m_recorder.clear();
        m_before = Snapshot();
    }

private:
    static VirtualTimeDispatcher *dispatcher() { return VirtualTimeDispatcher::instance(); }

    void feed(QByteArray const &bytes)
    {
        for (char byte : bytes)
            m_protocol.onInterfaceRxByte(uchar(byte));
    }

    void advance(qint64 ms) { dispatcher()->advance(ms); }

    void step(quint8 tag, fuzz::Input &input)
    {
        switch (tag % 8) {
        case 0:
            feed(input.bytes(input.byte()));
            break;
        case 1: {
            quint8 const type = input.byte();
            quint8 byte3 = input.byte();
            quint8 const byte4 = input.byte();
            quint8 const flags = input.byte();
            if (flags & 0x01)
                byte3 = m_protocol.lastTxNumber();
            feed(control(type, byte3, byte4, flags & 0xC0));
            break;
        }
        case 2:
        case 3: {
            quint8 const options = input.byte();
            QByteArray const payload = input.bytes(input.byte());
            switch (options & 0x03) {
            case 0:
                ++m_terminalTx;
                break;
            case 1:
                // The last number again: a repetition.
                break;
            case 2:
                m_terminalTx = input.byte();
                break;
            default:
                m_terminalTx = quint8(m_protocol.lastRxNumber() + 1);
                break;
            }
            quint8 const rx = (options & 0x04) ? input.byte() : m_protocol.lastTxNumber();
            QByteArray frame = dataFrame(payload, rx, m_terminalTx, options & 0xC0);
            if (tag % 8 == 3) {
                int const at = input.byte() % frame.size();
                frame[at] = char(frame.at(at) ^ (input.byte() | 1));
            }
            feed(frame);
            break;
        }
        case 4:
            advance(qint64(input.byte()) * 10);
            break;
        case 5: {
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
                advance(AbstractAuditProtocol::kInactivityTimeoutMs);
                break;
            }
            break;
        }
        case 6: {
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
        default:
            advance(input.byte() % 64);
            m_protocol.onInterfaceRxTimeout();
            break;
        }
    }

    Snapshot snapshot(Facts const *facts = nullptr) const
    {
        Snapshot s;
        s.state = m_protocol.state();
        s.lastRx = m_protocol.lastRxNumber();
        s.lastTx = m_protocol.lastTxNumber();
        for (DdcmpProtocol::ResendFrame const *entry : m_protocol.resendFrames()) {
            s.resend.append(entry);
            if (!facts)
                continue;
            Ddcmp::Frame const &frame = entry->frame;
            s.answersToFrame += rxNumberOf(frame) == facts->tx ? 1 : 0;
            s.frameAcknowledgesEntry = s.frameAcknowledgesEntry
                || (frame.length >= 8 && frame.bytes[0] == 0x81 && frame.bytes[4] == facts->rx);
        }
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

    void judgeFrame(Facts const &facts, bool accepted)
    {
        Snapshot const after = snapshot();
        Snapshot const &before = m_before;
        if (facts.start && facts.crcOk)
            ++m_startsHeard;
        if (facts.start && facts.crcOk && accepted)
            ++m_startsTaken;
        if (!facts.crcOk) {
            FUZZ_CHECK(!accepted, "a frame whose CRC fails is refused");
            FUZZ_CHECK(after.sameLink(before) && after.timers == before.timers && after.sent == before.sent
                    && after.queued == before.queued,
                "a frame whose CRC fails changes nothing");
            return;
        }
        if (facts.data && facts.tx == before.lastRx) {
            FUZZ_CHECK(!accepted, "a repeated data frame is not taken again");
            FUZZ_CHECK(after.sameLink(before), "a repeated data frame changes nothing");
            FUZZ_CHECK((after.sent + after.queued) - (before.sent + before.queued) <= before.answersToFrame,
                "a repeated data frame only sends again what answered it");
            return;
        }
        if (facts.ack && accepted)
            FUZZ_CHECK(before.frameAcknowledgesEntry && facts.rx == before.lastTx && before.queued == 0,
                "an ACK acts only on the data frame awaiting it, once that went out");
    }

    void checkWindow() const
    {
        int data = 0;
        for (DdcmpProtocol::ResendFrame const *entry : m_protocol.resendFrames()) {
            if (entry->frame.length >= 8 && entry->frame.bytes[0] == 0x81)
                ++data;
        }
        FUZZ_CHECK(data <= 1, "at most one data frame awaits its acknowledgement");
        FUZZ_CHECK(m_protocol.resendFrames().size() <= 4, "the resend list holds no more than the link's window");
    }

    int dataFramesSentSince(int from) const
    {
        int count = 0;
        for (int i = from; i < m_recorder.sent.size(); ++i)
            count += isDataFrame(m_recorder.sent.at(i)) ? 1 : 0;
        return count;
    }

    QByteArray lastSent() const { return m_recorder.sent.isEmpty() ? QByteArray() : m_recorder.sent.last(); }

    void checkOtherRates(int from) const
    {
        for (int i = from; i < m_recorder.rates.size(); ++i)
            FUZZ_CHECK(m_recorder.rates.at(i) == m_protocol.defaultBaudrate(),
                "no line rate of an earlier session is asked for in a fresh one");
    }

    // A terminal's START, once more when the first one ended a session out of turn, opens a fresh session in
    // which the terminal identifies itself and reaches the command loop.
    void checkSlaveRestart()
    {
        QByteArray const start = control(6, 0, 0, 0x40);
        int const startsBefore = m_startsTaken;
        auto const taken = [this, startsBefore] {
            QList<DdcmpProtocol::ResendFrame *> const &resend = m_protocol.resendFrames();
            return m_startsTaken > startsBefore && m_protocol.state() == Ddcmp::StateSlaveWaitWhoAreYou
                && m_protocol.lastRxNumber() == 0 && m_protocol.lastTxNumber() == 0 && resend.size() == 1
                && resend.first()->frame.bytes[0] == 0x05 && resend.first()->frame.bytes[1] == Ddcmp::CtrlStack;
        };
        // In the middle of an enhanced handshake a master sends its second START once it changed its rate.
        if (m_protocol.state() == Ddcmp::StateSlaveWaitStart)
            advance(DdcmpProtocol::kStartRepeatDelayMs);
        feed(start);
        // Once more when the first one ended a session out of turn or completed a frame begun before it; a
        // master then repeats its START after its answer time-out.
        if (!taken())
            feed(start);
        for (int i = 0; i < 2 && !taken(); ++i) {
            advance(DdcmpProtocol::kControlTimeoutMs + 500);
            feed(start);
        }
        FUZZ_CHECK(taken(), "a START opens a session, numbered afresh, with only its STACK to resend");
        int const sent = m_recorder.sent.size();
        int const rates = m_recorder.rates.size();
        // Whatever the old session left waiting falls due now.
        advance(3000);
        FUZZ_CHECK(m_protocol.state() == Ddcmp::StateSlaveWaitWhoAreYou && m_protocol.lastTxNumber() == 0,
            "nothing of an earlier session acts on a fresh one");
        FUZZ_CHECK(dataFramesSentSince(sent) == 0, "a fresh session sends no data frame of an earlier one");
        checkOtherRates(rates);

        quint16 const pass = m_protocol.m_passCode;
        quint16 const secu = m_protocol.m_secuCode;
        feed(dataFrame(whoAreYou(pass, secu), 0, 1, 0x40));
        advance(200);
        FUZZ_CHECK(m_protocol.state() == Ddcmp::StateSlaveWaitWhoAreYouAck, "the fresh session answers who-are-you");
        QByteArray const response = lastSent();
        FUZZ_CHECK(isDataFrame(response) && response.size() > 10 && quint8(response.at(8)) == 0x88
                && quint8(response.at(10)) == 0x01 && quint8(response.at(4)) == 1,
            "the fresh session accepts its own codes in its first data frame");
        feed(control(1, 1, 0, 0x40));
        FUZZ_CHECK(m_protocol.state() == Ddcmp::StateSlaveWaitCommand, "the fresh session reaches the command loop");
        feed(dataFrame(QByteArray::fromHex("77ff"), 1, 2, 0x40));
        advance(500);
        FUZZ_CHECK(m_protocol.state() == Ddcmp::StateSlaveWaitFirstStart, "the fresh session ends");
    }

    // A START received by a master ends whatever it was doing; the next session it opens starts afresh and
    // reaches an open session with a slave.
    void checkMasterRestart()
    {
        // Heard once a frame begun before it is given up, after a pause.
        int const heard = m_startsHeard;
        feed(control(6, 0, 0, 0x40));
        for (int i = 0; i < 2 && m_startsHeard == heard; ++i) {
            advance(DdcmpProtocol::kControlTimeoutMs + 500);
            feed(control(6, 0, 0, 0x40));
        }
        FUZZ_CHECK(m_startsHeard > heard && m_protocol.state() == Ddcmp::StateMasterIdle,
            "a START ends a master's session");
        FUZZ_CHECK(m_protocol.txQueueLength() == 0 && m_protocol.resendFrames().isEmpty(), "nothing is left to send");
        int const sent = m_recorder.sent.size();
        int const rates = m_recorder.rates.size();
        advance(3000);
        FUZZ_CHECK(m_recorder.sent.size() == sent && m_protocol.state() == Ddcmp::StateMasterIdle,
            "an idle master sends nothing of an earlier session");
        checkOtherRates(rates);

        int const opened = m_recorder.sent.size();
        m_protocol.transmitEventsQueue();
        bool const enhanced = m_protocol.isEddcmpEnabled();
        FUZZ_CHECK(
            m_protocol.state() == (enhanced ? Ddcmp::StateMasterWaitEddcmpStack : Ddcmp::StateMasterWaitDdcmpStack),
            "a session starts with a START");
        FUZZ_CHECK(m_protocol.lastRxNumber() == 0 && m_protocol.lastTxNumber() == 0, "a session numbers afresh");
        FUZZ_CHECK(m_protocol.resendFrames().size() == 1, "a session starts with its START alone");
        advance(3000);
        FUZZ_CHECK(m_recorder.sent.size() == opened + 1 && quint8(lastSent().at(1)) == Ddcmp::CtrlStart,
            "a fresh session sends its START and nothing else");
        if (enhanced) {
            feed(control(7, 0, 8, 0x40));
            advance(1100);
            FUZZ_CHECK(m_protocol.state() == Ddcmp::StateMasterWaitDdcmpStack, "a refused rate leads to a plain START");
        }
        feed(control(7, 0, 0, 0x40));
        advance(200);
        FUZZ_CHECK(m_protocol.state() == Ddcmp::StateMasterWaitWhoAreYouAck, "the STACK leads to who-are-you");
        QByteArray const way = lastSent();
        FUZZ_CHECK(isDataFrame(way) && way.size() > 10 && quint8(way.at(4)) == 1 && quint8(way.at(3)) == 0
                && quint8(way.at(8)) == 0x77 && quint8(way.at(9)) == 0xE0,
            "the fresh session's first data frame is who-are-you, number 1");
        feed(control(1, 1, 0, 0x40));
        FUZZ_CHECK(m_protocol.state() == Ddcmp::StateMasterWaitWhoAreYouResp, "who-are-you is acknowledged");
        QByteArray const accepted = QByteArray::fromHex("88e001") + word(m_protocol.m_secuCode)
            + word(m_protocol.m_passCode) + QByteArray("ZT000042") + QByteArray::fromHex("01010000") + word(256);
        feed(dataFrame(accepted, 1, 1, 0x40));
        int const state = m_protocol.state();
        FUZZ_CHECK(state == Ddcmp::StateMasterSessionOpened || state == Ddcmp::StateMasterWaitDataCommandAck
                || state == Ddcmp::StateMasterWaitFinishCommAck,
            "the fresh session opens");
    }

    auditfuzz::FuzzMachine m_machine;
    ObservedDdcmp m_protocol;
    auditfuzz::Recorder m_recorder;
    bool m_master = false;
    quint8 m_terminalTx = 0;
    int m_startsTaken = 0;
    int m_startsHeard = 0;
    Snapshot m_before;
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

// Steps of an input, written as the target reads them.
class Seed
{
public:
    Seed(quint8 settings, quint8 machine = 8, quint8 text = 0)
    {
        m_bytes.append(char(settings));
        m_bytes.append(char(machine));
        m_bytes.append(char(text));
    }

    Seed &control(quint8 type, quint8 byte3 = 0, quint8 byte4 = 0, bool ackLast = false)
    {
        m_bytes.append(char(1));
        m_bytes.append(char(type));
        m_bytes.append(char(byte3));
        m_bytes.append(char(byte4));
        m_bytes.append(char(0x40 | (ackLast ? 1 : 0)));
        return *this;
    }
    Seed &ack() { return control(1, 0, 0, true); }
    // A new data frame acknowledging the protocol's last one; repeat sends the last number again.
    Seed &data(QByteArray const &payload, bool repeat = false, quint8 flags = 0x40)
    {
        m_bytes.append(char(2));
        m_bytes.append(char(flags | (repeat ? 1 : 0)));
        m_bytes.append(char(payload.size()));
        m_bytes.append(payload);
        return *this;
    }
    Seed &corrupt(QByteArray const &payload, quint8 at, quint8 mask)
    {
        m_bytes.append(char(3));
        m_bytes.append(char(0x40));
        m_bytes.append(char(payload.size()));
        m_bytes.append(payload);
        m_bytes.append(char(at));
        m_bytes.append(char(mask));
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
        m_bytes.append(char(4));
        m_bytes.append(char(qMin(255, ms / 10)));
        return *this;
    }
    Seed &line(quint8 choice)
    {
        m_bytes.append(char(5));
        m_bytes.append(char(choice));
        return *this;
    }
    Seed &master(quint8 choice, QByteArray const &name = QByteArray())
    {
        m_bytes.append(char(6));
        m_bytes.append(char(choice | (name.size() << 5)));
        m_bytes.append(name);
        return *this;
    }
    Seed &poll(int ms)
    {
        m_bytes.append(char(7));
        m_bytes.append(char(ms));
        return *this;
    }

    void write(QString const &path) const { fuzz::writeFile(path, m_bytes); }

private:
    QByteArray m_bytes;
};

QByteArray readData(quint8 list, quint16 first = 0, quint16 second = 0)
{
    return QByteArray::fromHex("77e200") + char(list) + char(0) + word(first) + word(second);
}

QByteArray writeData(quint8 list, quint16 length) { return QByteArray::fromHex("77e300") + char(list) + word(length); }

QByteArray application(quint8 block, QByteArray const &bytes)
{
    return QByteArray(1, char(0x99)) + char(block) + bytes;
}

QByteArray const kFinish = QByteArray::fromHex("77ff");

Seed identified(quint8 settings, quint16 pass = 0, quint16 secu = 0)
{
    Seed seed(settings);
    seed.control(6).wait(50).data(whoAreYou(pass, secu)).wait(100).ack();
    return seed;
}

// The unit tests' sessions: read-outs with and without the select flag, a write, enhanced DDCMP, refused
// codes, repeated and corrupted frames, time-outs, NAK and REP, and a master's event session.
void writeSeeds(QString const &folder)
{
    auto path = [&folder](char const *name) { return folder + QLatin1Char('/') + QLatin1String(name); };

    Seed read = identified(0x08);
    read.data(readData(1)).wait(100).ack();
    for (int i = 0; i < 8; ++i)
        read.wait(50).ack();
    read.wait(50).data(kFinish).wait(300);
    read.write(path("slave_read"));

    Seed plain = identified(0x04);
    plain.data(readData(1)).wait(100).ack();
    for (int i = 0; i < 4; ++i)
        plain.wait(50).ack();
    plain.write(path("slave_read_without_select"));

    Seed write = identified(0x00);
    write.data(writeData(1, 30)).wait(100).data(application(0, QByteArray(20, 'a')));
    write.wait(50).data(application(1, QByteArray(12, 'b'))).wait(50).data(kFinish).wait(300);
    write.write(path("slave_write"));

    Seed open = identified(0x00);
    open.data(writeData(1, 0xFFFF)).wait(100);
    for (int i = 0; i < 8; ++i)
        open.data(application(quint8(i), "PA1*" + QByteArray::number(i) + "*2\r\n")).wait(50);
    open.data(application(8, "PA1*8*2\r\n"), false, 0xC0).wait(50);
    open.write(path("slave_write_open_length"));

    Seed refusedList = identified(0x00);
    refusedList.data(writeData(2, 10)).wait(100).data(application(0, "0123456789"));
    refusedList.write(path("slave_write_refused_list"));

    Seed enhanced(0x02);
    enhanced.control(6, 0, 8).wait(300).line(2 + (7 << 2)).control(6).wait(50).data(whoAreYou(0, 0)).wait(100).ack();
    enhanced.write(path("slave_eddcmp"));

    Seed codes = identified(0x80, 0x1111, 0x2222);
    codes.write(path("slave_codes_refused"));

    Seed good = identified(0x80 | 0x40, kStoredPass, kStoredSecu);
    good.data(readData(1, 0, 5)).wait(100).ack().wait(50);
    good.write(path("slave_read_offset_refused"));

    Seed repeated(0x00);
    repeated.control(6).data(whoAreYou(0, 0)).wait(20).data(whoAreYou(0, 0), true).wait(100).ack();
    repeated.data(readData(1)).data(readData(1), true).wait(100).ack();
    repeated.write(path("slave_repeats"));

    Seed corrupted(0x00);
    corrupted.control(6).corrupt(whoAreYou(0, 0), 6, 1).corrupt(whoAreYou(0, 0), 20, 4);
    corrupted.raw(QByteArray::fromHex("0077ff81")).data(whoAreYou(0, 0)).wait(100).ack();
    corrupted.write(path("slave_corrupted"));

    Seed timeouts = identified(0x00);
    timeouts.data(readData(1)).wait(100);
    for (int i = 0; i < 6; ++i)
        timeouts.poll(60).wait(2000).line(0);
    timeouts.write(path("slave_timeouts"));

    Seed nak = identified(0x00);
    nak.control(3).control(2).control(6).line(1).line(3);
    nak.write(path("slave_nak_rep"));

    Seed events(0x01);
    events.master(0, "DOOR").wait(50).control(7).wait(100).ack().data(QByteArray::fromHex("88e001") + word(0) + word(0)
        + QByteArray("ZT000042") + QByteArray::fromHex("01010000") + word(256));
    events.wait(100).ack().data(QByteArray::fromHex("88e301")).wait(100);
    for (int i = 0; i < 4; ++i)
        events.ack().wait(100);
    events.write(path("master_event"));

    Seed enhancedMaster(0x03);
    enhancedMaster.master(0, "COLD").wait(50).control(7, 8, 8).wait(1100).control(7).wait(100).ack();
    enhancedMaster.data(QByteArray::fromHex("88e00001")).wait(100).master(1);
    enhancedMaster.write(path("master_eddcmp_refused"));

    Seed refusedWrite(0x01);
    refusedWrite.master(0, "A").wait(50).control(7).wait(100).ack().data(QByteArray::fromHex("88e001") + word(0)
        + word(0) + QByteArray("ZT000042") + QByteArray::fromHex("01010000") + word(256));
    refusedWrite.wait(100).ack().data(QByteArray::fromHex("88e300")).wait(100).master(2).poll(60);
    refusedWrite.write(path("master_write_refused"));

    // Found by the fuzzer. A who-are-you answer still waiting when a START began a new session; an ACK for
    // no frame awaiting it (number 0 for the response number 1); a second who-are-you before the first was
    // answered; noise that begins a data frame of 12609 bytes and swallows the STARTs after it; an ACK for a
    // who-are-you response still waiting to be sent, which then went out in the next session.
    fuzz::writeFile(path("found_partial_frame"), QByteArray::fromHex("0008400b99068141313a4c05"));
    fuzz::writeFile(path("found_ack_before_sent"),
        QByteArray::fromHex("080805010600040502401077e000000000040100606000b3e66601ff5f0101e0011eff5f010100004102400677ff"));
    fuzz::writeFile(
        path("found_stale_answer"), QByteArray::fromHex("000800010600004002401077e00000250324140709341241040241"));
    fuzz::writeFile(path("found_ack_number"),
        QByteArray::fromHex("000800010600004002401077e000140700000000000040080a0101340a0101"));
    fuzz::writeFile(path("found_second_command"),
        QByteArray::fromHex(
            "000800010600004002401077e0000c00930a04040a1204040a6c2402401077e00a010012411414930a04040a1204040a"));
}

} // namespace
