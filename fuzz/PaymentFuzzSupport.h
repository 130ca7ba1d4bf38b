#pragma once

// Pieces shared by the payment fuzz targets: a payment line held in memory, a protocol that only owns the
// line for a translator, and the frame checks of the Hi and MDB lines written from the frame formats rather
// than with the library's helpers, so that they judge the library's frames.

#include "FuzzSupport.h"

#include "payment/interface/InterfaceManager.h"
#include "payment/protocol/common/AbstractPaymentProtocol.h"
#include "payment/protocol/common/AbstractProtocolTranslator.h"
#include "payment/protocol/mdb/MdbByte.h"
#include "uart/AbstractUartInterface.h"

#include "HardwareInterface.h"
#include "Log.h"
#include "LogNode.h"
#include "RotatingLogFileConfiguration.h"

#include <QAbstractEventDispatcher>
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QTimerEvent>
#include <QVector>

#include <algorithm>
#include <deque>
#include <functional>

namespace fuzz {

// A payment line in memory. It never opens, so no reception task ever runs: the target calls the interface
// manager's data-ready hand-off itself, and the line shows its reception as running whenever the target
// delivers, as the reception task would (so the protocols do not start one). Received bytes wait as entries,
// an MDB byte as two (mode 0 or 1, then its data), as on the simulated line; what the machine writes is
// recorded.
class InMemoryLine : public AbstractUartInterface
{
public:
    // One write of the machine: a plain byte, a 9-bit byte or a block.
    struct Write
    {
        enum Kind
        {
            Plain,
            NineBit,
            Block
        } kind
            = Plain;
        bool mode = false;
        QByteArray bytes;
    };

    InMemoryLine()
        : AbstractUartInterface(QStringLiteral("fuzz"), QStringLiteral("fuzzLine.txt"), Log::Payment,
            RotatingLogFileConfiguration(), nullptr)
    {
        // Millions of traffic lines would only slow the run.
        setDumpToLog(false);
    }
    ~InMemoryLine() override { stopReceptionForDestruction(); }

    int interfaceType() const override { return HardwareInterface::TypeInProcessSimulator; }
    bool open(QString const &) override { return false; }
    bool close() override { return false; }
    bool isOpen() override { return false; }
    void clearIncomingData() override { m_entries.clear(); }

    bool readByte(quint8 &byte) override
    {
        if (m_entries.empty())
            return false;
        byte = m_entries.front();
        m_entries.pop_front();
        return true;
    }
    bool readByte(quint8 &byte, bool &mode) override
    {
        if (m_entries.size() < 2)
            return false;
        quint8 const entry = m_entries.front();
        m_entries.pop_front();
        if (entry > 1)
            return false;
        mode = entry == 1;
        byte = m_entries.front();
        m_entries.pop_front();
        return true;
    }
    bool writeByte(quint8 const &byte) override
    {
        record({ Write::Plain, false, QByteArray(1, char(byte)) });
        return true;
    }
    bool writeByte(quint8 const &byte, bool const &mode) override
    {
        record({ Write::NineBit, mode, QByteArray(1, char(byte)) });
        return true;
    }
    bool writeBytes(QByteArray const &bytes) override
    {
        record({ Write::Block, false, bytes });
        return true;
    }
    using AbstractUartInterface::writeBytes;

    void receive(QByteArray const &bytes)
    {
        for (char const c : bytes)
            m_entries.push_back(quint8(c));
    }
    void receive(MdbByte byte)
    {
        m_entries.push_back(byte.mode ? 1 : 0);
        m_entries.push_back(byte.data);
    }
    size_t pending() const { return m_entries.size(); }
    // Reception runs: a data-ready follows.
    void showReceptionRunning() { m_running.store(true); }
    std::deque<quint8> const &entries() const { return m_entries; }
    QList<Write> takeWrites()
    {
        QList<Write> writes;
        writes.swap(m_writes);
        return writes;
    }
    // Called at each write, before it is recorded.
    std::function<void(Write const &)> onWrite;

    void reset()
    {
        m_entries.clear();
        m_writes.clear();
        setDatabits(8);
    }

protected:
    bool onSetDatabits(int) override { return true; }
    bool onSetBaudrate(int) override { return true; }

private:
    void pollingLoop() override { }
    void record(Write const &write)
    {
        if (onWrite)
            onWrite(write);
        m_writes.push_back(write);
    }

    std::deque<quint8> m_entries;
    QList<Write> m_writes;
};

// The event dispatcher of the main thread, with a clock that moves only when the target says so: the timers of
// the protocols and simulators fire when their time comes, at once and in order, so that a run is both fast
// and repeatable. Installed before the application object.
class VirtualTime : public QAbstractEventDispatcher
{
public:
    static VirtualTime *install()
    {
        static VirtualTime *const s_time = [] {
            auto *const time = new VirtualTime;
            QCoreApplication::setEventDispatcher(time);
            return time;
        }();
        return s_time;
    }

    bool processEvents(QEventLoop::ProcessEventsFlags) override
    {
        QCoreApplication::sendPostedEvents();
        return false;
    }
    bool hasPendingEvents() override { return false; }
    void registerSocketNotifier(QSocketNotifier *) override { }
    void unregisterSocketNotifier(QSocketNotifier *) override { }
    void registerTimer(int id, int interval, Qt::TimerType type, QObject *object) override
    {
        m_timers.push_back({ id, interval, type, object, m_now + qMax(0, interval) });
    }
    bool unregisterTimer(int id) override
    {
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
            if (it->id == id) {
                m_timers.erase(it);
                return true;
            }
        }
        return false;
    }
    bool unregisterTimers(QObject *object) override
    {
        auto const end = std::remove_if(
            m_timers.begin(), m_timers.end(), [object](Timer const &timer) { return timer.object == object; });
        bool const any = end != m_timers.end();
        m_timers.erase(end, m_timers.end());
        return any;
    }
    QList<TimerInfo> registeredTimers(QObject *object) const override
    {
        QList<TimerInfo> infos;
        for (Timer const &timer : m_timers) {
            if (timer.object == object)
                infos.append(TimerInfo(timer.id, timer.interval, timer.type));
        }
        return infos;
    }
    int remainingTime(int id) override
    {
        for (Timer const &timer : m_timers) {
            if (timer.id == id)
                return int(qMax<qint64>(0, timer.due - m_now));
        }
        return -1;
    }
    void wakeUp() override { }
    void interrupt() override { }
    void flush() override { }

    // Lets the milliseconds pass: each timer fires as its time comes, the posted work done after each.
    void advance(qint64 milliseconds, int maxFirings = 10000)
    {
        qint64 const end = m_now + qMax<qint64>(0, milliseconds);
        QCoreApplication::sendPostedEvents();
        for (int fired = 0; fired < maxFirings; ++fired) {
            auto next = m_timers.end();
            for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
                if (it->due <= end && (next == m_timers.end() || it->due < next->due))
                    next = it;
            }
            if (next == m_timers.end())
                break;
            m_now = qMax(m_now, next->due);
            next->due = m_now + qMax(1, next->interval);
            int const id = next->id;
            QObject *const object = next->object;
            QTimerEvent event(id);
            QCoreApplication::sendEvent(object, &event);
            QCoreApplication::sendPostedEvents();
        }
        m_now = end;
    }
    qint64 now() const { return m_now; }

private:
    struct Timer
    {
        int id;
        int interval;
        Qt::TimerType type;
        QObject *object;
        qint64 due;
    };
    std::vector<Timer> m_timers;
    qint64 m_now = 0;
};

// Owns the line for the translator it is given, as a protocol does while it waits for an answer.
class LineOwner : public AbstractPaymentProtocol
{
public:
    LineOwner()
        : AbstractPaymentProtocol(Payment::ProtocolTypeMdbAudit)
    {
    }
    Payment::PaymentGeneralProtocol generalProtocolType() const override { return Payment::GeneralProtocolNone; }
};

// The queued work of the protocols (posted state changes, queued signals), done now; timers do not run.
inline void runPosted() { QCoreApplication::sendPostedEvents(); }

// The end of an input: an hour passes, so that the single-shot timers of receivers that are gone fire and go,
// and the objects left for deletion go too: nothing the input allocated outlives it.
inline void finishInput()
{
    runPosted();
    VirtualTime::install()->advance(3600 * 1000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Before the application object: the virtual clock, then the application; the log node exists, so that
// Debug lines nobody reads are dropped before they are built.
inline void initialisePayment()
{
    VirtualTime::install();
    initialise();
    LogNode::instance();
}

// Hands data-ready to the owner's translator while it takes bytes, running the posted work after each call,
// as the protocols thread keeps up with the line.
inline void pump(InterfaceManager &manager, InMemoryLine &line, int limit = 100000)
{
    for (int calls = 0; line.pending() > 0 && calls < limit; ++calls) {
        size_t const before = line.pending();
        line.showReceptionRunning();
        manager.onPollDataReady();
        runPosted();
        if (line.pending() == before)
            break;
    }
    runPosted();
}

namespace hiframe {

inline quint16 sum16(QByteArray const &bytes, int count)
{
    quint32 sum = 0;
    for (int i = 0; i < count; ++i)
        sum += quint8(bytes.at(i));
    return quint16(sum);
}

inline quint16 word(QByteArray const &bytes, int at)
{
    return quint16(quint8(bytes.at(at)) << 8 | quint8(bytes.at(at + 1)));
}

// A whole frame: at least four bytes, the last two the 16-bit sum of the others.
inline bool checksumGood(QByteArray const &frame)
{
    return frame.size() >= 4 && word(frame, frame.size() - 2) == sum16(frame, frame.size() - 2);
}

// CRC-16/ARC, reflected polynomial 0xA001, initial value 0.
inline quint16 signature(QByteArray const &file)
{
    quint16 crc = 0;
    for (char const c : file) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}

inline bool isCommandCode(quint8 code)
{
    return code == 0xDD || code == 0xDC || code == 0xDA || code == 0xCD || code == 0xCA || code == 0xEE;
}

// The length of a command frame of the device from its first bytes; 0 while they do not tell yet.
inline int commandLength(QByteArray const &frame)
{
    if (frame.size() < 2)
        return 0;
    switch (quint8(frame.at(1))) {
    case 0xDD:
    case 0xEE:
        return 4;
    case 0xDC:
        return 6;
    case 0xDA:
        return 8;
    case 0xCD:
        return 10;
    case 0xCA:
        return frame.size() < 7 ? 0 : 9 + quint8(frame.at(6));
    default:
        return 0;
    }
}

// Whether the machine's answer frame has the shape of its command's answer.
inline bool isWellFormedAnswer(QByteArray const &frame)
{
    if (frame.size() < 5 || quint8(frame.at(0)) != 0x2B || !checksumGood(frame))
        return false;
    bool const ok = quint8(frame.at(2)) == 1;
    switch (quint8(frame.at(1))) {
    case 0xDD:
        return frame.size() == 6;
    case 0xEE:
        return frame.size() == 5;
    case 0xDC:
        return frame.size() == (ok ? 11 : 9);
    case 0xDA:
        return ok ? frame.size() >= 10 && quint8(frame.at(7)) >= 1 && quint8(frame.at(7)) <= 240
                && frame.size() == 10 + quint8(frame.at(7))
                  : frame.size() == 11;
    case 0xCD:
        return frame.size() == (ok ? 7 : 9);
    case 0xCA:
        return frame.size() == (ok ? 9 : 11);
    default:
        return false;
    }
}

} // namespace hiframe

namespace mdbframe {

// The 8-bit sum of the data bytes.
inline quint8 sum8(MdbMessage const &message, int count)
{
    quint8 sum = 0;
    for (int i = 0; i < count; ++i)
        sum = quint8(sum + message.at(i).data);
    return sum;
}

} // namespace mdbframe

} // namespace fuzz
