#pragma once

// The payment line of the payment fuzz targets, held in memory and driven by the target on its own thread:
// what the protocols write is recorded, the peripheral's answer bytes wait in a queue, and the target reports
// data ready, a time-out or an error where a reception task would. The line runs no task.

#include "FuzzSupport.h"

#include "payment/interface/InterfaceManager.h"
#include "payment/protocol/mdb/MdbByte.h"
#include "uart/AbstractUartInterface.h"

#include "HardwareInterface.h"
#include "Log.h"
#include "RotatingLogFileConfiguration.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QTimer>

#include <deque>
#include <vector>

namespace fuzz {

// The answer bytes still queued on the line, read in place: every byte passes here, so plain standard
// containers rather than Qt's checked ones.
class Incoming
{
public:
    explicit Incoming(std::deque<MdbByte> const &bytes)
        : m_bytes(bytes)
    {
    }
    bool isEmpty() const { return m_bytes.empty(); }
    MdbByte const &first() const { return m_bytes.front(); }
    std::deque<MdbByte>::const_iterator begin() const { return m_bytes.begin(); }
    std::deque<MdbByte>::const_iterator end() const { return m_bytes.end(); }

private:
    std::deque<MdbByte> const &m_bytes;
};

class MemoryLine : public AbstractUartInterface
{
public:
    MemoryLine()
        : AbstractUartInterface(QStringLiteral("fuzzline"), QStringLiteral("fuzzline.txt"), Log::Payment,
            RotatingLogFileConfiguration {}, nullptr)
    {
        // Millions of traffic lines would only slow the run.
        setDumpToLog(false);
    }
    ~MemoryLine() override { stopReceptionForDestruction(); }

    int interfaceType() const override { return HardwareInterface::TypeUart; }
    bool open(QString const &) override
    {
        m_open = true;
        return true;
    }
    bool close() override
    {
        m_open = false;
        return true;
    }
    bool isOpen() override { return m_open; }
    void clearIncomingData() override
    {
        m_incoming.clear();
        ++m_flushes;
    }

    FUZZ_UNCOVERED bool readByte(quint8 &byte) override
    {
        if (m_incoming.empty())
            return false;
        byte = m_incoming.front().data;
        m_incoming.pop_front();
        m_read.append(char(byte));
        return true;
    }
    FUZZ_UNCOVERED bool readByte(quint8 &byte, bool &modeBit) override
    {
        if (m_incoming.empty())
            return false;
        MdbByte const entry = m_incoming.front();
        m_incoming.pop_front();
        byte = entry.data;
        modeBit = entry.mode;
        return true;
    }
    bool writeByte(quint8 const &byte) override { return write(MdbByte(false, byte)); }
    bool writeByte(quint8 const &byte, bool const &modeBit) override { return write(MdbByte(modeBit, byte)); }

    // A fresh line for the next input.
    void reset()
    {
        stopReceptionForDestruction();
        m_incoming.clear();
        m_written.clear();
        m_read.clear();
        m_flushes = 0;
        m_failFrames = 0;
        m_refused.clear();
        m_refusing = false;
        m_open = true;
    }

    void push(MdbByte byte) { m_incoming.push_back(byte); }
    FUZZ_UNCOVERED void push(QByteArray const &bytes)
    {
        for (char const byte : bytes)
            m_incoming.push_back(MdbByte(false, quint8(byte)));
    }
    Incoming incoming() const { return Incoming(m_incoming); }
    // The plain bytes read since the last call.
    QByteArray takeRead()
    {
        QByteArray read;
        read.swap(m_read);
        return read;
    }
    int flushes() const { return m_flushes; }

    // Takes the running reception over, as a task does before it reports: false when none was waiting.
    bool claimReception() { return isReceptionRunning() && stopReception(); }
    void reportTimeout() { emit pollTimeout(); }
    void reportError() { emit pollError(); }

    // Everything written since the last call.
    MdbMessage takeWritten()
    {
        MdbMessage written;
        written.swap(m_written);
        return written;
    }
    // The same read in place, then cleared: the buffer keeps its room for the next writes.
    MdbMessage const &written() const { return m_written; }
    void clearWritten() { m_written.clear(); }

    // The next writes that fail: in MDB mode those that begin a frame (mode bit set), otherwise any byte.
    void failNextFrames(int count) { m_failFrames = count; }
    // Every such write fails until the line takes writes again, as on a line whose adapter is gone.
    void setRefusing(bool refusing) { m_refusing = refusing; }
    bool isRefusing() const { return m_refusing; }
    // The first byte of each write refused since the last call.
    QList<MdbByte> takeRefused()
    {
        QList<MdbByte> refused;
        refused.swap(m_refused);
        return refused;
    }

protected:
    bool onSetDatabits(int) override { return true; }
    bool onSetBaudrate(int) override { return true; }
    // The target reports in a task's place: a start only marks the reception as running.
    bool hasReceptionLoop() const override { return false; }

private:
    void pollingLoop() override { }

    FUZZ_UNCOVERED bool write(MdbByte byte)
    {
        bool const frameStart = databits() != 9 || byte.mode;
        if (frameStart && (m_refusing || m_failFrames > 0)) {
            if (m_failFrames > 0)
                --m_failFrames;
            m_refused.append(byte);
            return false;
        }
        m_written.append(byte);
        return true;
    }

    bool m_open = true;
    std::deque<MdbByte> m_incoming;
    MdbMessage m_written;
    QByteArray m_read;
    int m_flushes = 0;
    int m_failFrames = 0;
    bool m_refusing = false;
    QList<MdbByte> m_refused;
};

// The line every input reuses: each new line would start a dump writer thread.
inline MemoryLine &line()
{
    static MemoryLine *const s_line = new MemoryLine;
    return *s_line;
}

// Delivers what the protocols posted to themselves (queued answers, posted state changes).
inline void settle() { QCoreApplication::sendPostedEvents(); }

// Data ready for the line's owner, as the reception task reports it; then the posted hand-offs. False when no
// reception was waiting: the bytes stay queued.
inline bool deliverDataReady(InterfaceManager &manager)
{
    if (!line().claimReception())
        return false;
    manager.onPollDataReady();
    settle();
    return true;
}

inline bool deliverTimeout()
{
    if (!line().claimReception())
        return false;
    line().reportTimeout();
    settle();
    return true;
}

inline bool deliverError()
{
    if (!line().claimReception())
        return false;
    line().reportError();
    settle();
    return true;
}

// Time passes for the timers: each armed single-shot one fires now, as its time-out would, without waiting for
// it.
inline void letTimersFire(QList<QTimer *> const &timers)
{
    for (QTimer *const timer : timers) {
        if (timer->isActive() && timer->isSingleShot()) {
            timer->stop();
            QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
        }
    }
    settle();
}

// The same for the timers among the protocol's children.
inline void letTimersFire(QObject &protocol) { letTimersFire(protocol.findChildren<QTimer *>()); }

// The end of an input: what was posted runs, what was scheduled for deletion goes, and the line is emptied, so
// that an input's allocations and releases match and the fuzzer's leak check stays quiet.
inline void finishInput()
{
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    line().reset();
}

// The 8-bit sum of the bytes' data.
FUZZ_UNCOVERED inline quint8 mdbChecksum(MdbMessage const &bytes, int count)
{
    quint8 sum = 0;
    for (int i = 0; i < count; ++i)
        sum = quint8(sum + bytes.at(i).data);
    return sum;
}

// An MDB answer as a master must read it, kept beside the protocol's own reading: the bytes up to the first
// one with the mode bit, at most 36; a flush of the line drops a partial answer.
class MdbAnswerModel
{
public:
    enum Outcome
    {
        Incomplete,
        TooLong,
        Ack,
        // A lone byte other than ACK, an answer with a wrong checksum: no answer.
        Missed,
        Data
    };

    // What reading the queued bytes gives; call just before the data ready.
    FUZZ_UNCOVERED Outcome read(Incoming const &queued, int flushes)
    {
        if (flushes != m_flushes) {
            m_partial.clear();
            m_flushes = flushes;
        }
        for (MdbByte const &byte : queued) {
            m_partial.push_back(byte);
            if (byte.mode || m_partial.size() >= 36) {
                m_answer = MdbMessage(m_partial.begin(), m_partial.end());
                size_t const size = m_partial.size();
                quint8 sum = 0;
                for (size_t i = 0; i + 1 < size; ++i)
                    sum = quint8(sum + m_partial[i].data);
                bool const checksumRight = sum == m_partial[size - 1].data;
                m_partial.clear();
                if (!byte.mode)
                    return TooLong;
                if (size == 1)
                    return byte.data == 0x00 ? Ack : Missed;
                return checksumRight ? Data : Missed;
            }
        }
        return Incomplete;
    }

    // The last whole answer read, its checksum included.
    MdbMessage const &answer() const { return m_answer; }

private:
    std::vector<MdbByte> m_partial;
    MdbMessage m_answer;
    int m_flushes = -1;
};

// A peripheral's answer of an MDB step, from the fuzzer's bytes; false when the opcode is not an answer.
//   0 ACK    1 NAK    2 b: the lone byte b with the mode bit
//   3 n d...: a data answer of 1 + n % 35 bytes and its checksum    4 n x d...: the same, checksum wrong by x
//   5 n (m b)...: 1 + n % 40 raw bytes, each with the mode bit of m  6 n k d...: a data answer in two parts
// cut is where the second part begins, or -1.
FUZZ_UNCOVERED inline QList<MdbByte> mdbDataAnswer(QByteArray const &data, quint8 checksumError)
{
    QList<MdbByte> bytes;
    quint8 sum = 0;
    for (char const byte : data) {
        bytes.append(MdbByte(false, quint8(byte)));
        sum = quint8(sum + quint8(byte));
    }
    bytes.append(MdbByte(true, quint8(sum + checksumError)));
    return bytes;
}

inline bool takeMdbAnswer(int opcode, Input &input, QList<MdbByte> *bytes, int *cut)
{
    *cut = -1;
    switch (opcode) {
    case 0:
        *bytes = { MdbByte(true, 0x00) };
        return true;
    case 1:
        *bytes = { MdbByte(true, 0xFF) };
        return true;
    case 2:
        *bytes = { MdbByte(true, input.byte()) };
        return true;
    case 3:
        *bytes = mdbDataAnswer(input.bytes(size_t(1 + input.byte() % 35)), 0);
        return true;
    case 4: {
        size_t const length = size_t(1 + input.byte() % 35);
        quint8 const error = quint8(1 + input.byte() % 255);
        *bytes = mdbDataAnswer(input.bytes(length), error);
        return true;
    }
    case 5: {
        int const count = 1 + input.byte() % 40;
        bytes->clear();
        for (int i = 0; i < count && !input.empty(); ++i) {
            bool const mode = input.byte() & 1;
            bytes->append(MdbByte(mode, input.byte()));
        }
        return true;
    }
    case 6: {
        int const length = 1 + input.byte() % 35;
        int const at = input.byte();
        *bytes = mdbDataAnswer(input.bytes(size_t(length)), 0);
        *cut = 1 + at % (length + 1);
        return true;
    }
    default:
        return false;
    }
}

// The same answers as seed bytes.
struct MdbAnswerSeed
{
    static QByteArray ack() { return QByteArray(1, '\0'); }
    static QByteArray nak() { return QByteArray(1, '\x01'); }
    static QByteArray data(QByteArray const &bytes) { return QByteArray(1, '\x03') + char(bytes.size() - 1) + bytes; }
    static QByteArray badChecksum(QByteArray const &bytes)
    {
        return QByteArray(1, '\x04') + char(bytes.size() - 1) + char(0) + bytes;
    }
    static QByteArray split(QByteArray const &bytes, int cut)
    {
        return QByteArray(1, '\x06') + char(bytes.size() - 1) + char(cut - 1) + bytes;
    }
    static QByteArray raw(QList<MdbByte> const &bytes)
    {
        QByteArray seed(1, '\x05');
        seed.append(char(bytes.size() - 1));
        for (MdbByte const &byte : bytes) {
            seed.append(char(byte.mode ? 1 : 0));
            seed.append(char(byte.data));
        }
        return seed;
    }
};

// The frames a master wrote in one step: an ACK of the last answer, then each command frame with its address
// byte first; fails the input on any other shape.
struct MdbWrites
{
    bool ack = false;
    QList<MdbMessage> frames;
};

// The same frames walked in place, without copies: onFrame(first byte, size) for each; true when an ACK came
// first.
template <typename OnFrame> FUZZ_UNCOVERED bool walkMdbWrites(MdbMessage const &written, OnFrame &&onFrame)
{
    MdbByte const *const bytes = written.constData();
    int const size = written.size();
    bool ack = false;
    int i = 0;
    if (size > 0 && !bytes[0].mode) {
        FUZZ_CHECK(bytes[0].data == 0x00, "the master's only data byte outside a frame is its ACK");
        ack = true;
        i = 1;
    }
    while (i < size) {
        FUZZ_CHECK(bytes[i].mode, "a command frame begins with its address byte");
        int const start = i++;
        quint8 sum = bytes[start].data;
        while (i < size && !bytes[i].mode)
            sum = quint8(sum + bytes[i++].data);
        FUZZ_CHECK(i - start >= 2, "a command frame carries its checksum");
        quint8 const checksum = bytes[i - 1].data;
        FUZZ_CHECK(quint8(sum - checksum) == checksum, "a command frame's checksum is right");
        onFrame(bytes + start, i - start);
    }
    return ack;
}

FUZZ_UNCOVERED inline MdbWrites splitMdbWrites(MdbMessage const &written)
{
    // Walked in place: every byte the masters write passes here.
    MdbWrites writes;
    writes.ack = walkMdbWrites(
        written, [&writes](MdbByte const *frame, int size) { writes.frames.append(MdbMessage(frame, frame + size)); });
    return writes;
}

} // namespace fuzz
