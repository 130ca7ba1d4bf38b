#pragma once

// Shared pieces of the audit-line fuzz targets: virtual time for the main thread's timers and the protocols'
// clock, a machine whose report is made from the input, and a record of what a protocol sends and signals.

#include "FuzzSupport.h"

#include "AbstractAuditProtocol.h"
#include "AbstractEvadts.h"
#include "LogNode.h"
#include "devices/AbstractMachineInterface.h"
#include "devices/EvadtsAuditDevice.h"
#include "evadts/EvadtsBlock.h"

#include <QAbstractEventDispatcher>
#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QTimerEvent>

#include <map>
#include <utility>

FUZZ_WITHOUT_ALLOCATION_STACKS()

namespace auditfuzz {

// The main thread's event dispatcher: timers run on a clock that only advance() moves, so that delays of
// seconds pass at once; posted events (queued calls, deferred deletes) are delivered at every step. The same
// clock is the audit protocols' clock.
class VirtualTimeDispatcher : public QAbstractEventDispatcher
{
public:
    static VirtualTimeDispatcher *&instance()
    {
        static VirtualTimeDispatcher *s_instance = nullptr;
        return s_instance;
    }

    // Before the application object exists: it takes the dispatcher over.
    static void install()
    {
        auto *dispatcher = new VirtualTimeDispatcher;
        instance() = dispatcher;
        QCoreApplication::setEventDispatcher(dispatcher);
        AbstractAuditProtocol::setClock([] { return instance()->now(); });
    }

    qint64 now() const { return m_now; }
    int timerCount() const { return int(m_timers.size()); }

    // Moves the clock by ms, firing every timer that falls due on the way, in time order.
    void advance(qint64 ms)
    {
        qint64 const until = m_now + ms;
        deliverPosted();
        // A repeating timer of 0 ms would fire forever: the step count bounds the work.
        for (int steps = 0; steps < 10000 && fireNext(until); ++steps) { }
        m_now = until;
        deliverPosted();
    }

    void deliverPosted()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    bool processEvents(QEventLoop::ProcessEventsFlags) override
    {
        deliverPosted();
        if (!m_firing) {
            for (int steps = 0; steps < 10000 && fireNext(m_now); ++steps) { }
        }
        return true;
    }
    bool hasPendingEvents() override { return false; }
    void registerSocketNotifier(QSocketNotifier *) override { }
    void unregisterSocketNotifier(QSocketNotifier *) override { }
    void registerTimer(int timerId, int interval, Qt::TimerType timerType, QObject *object) override
    {
        m_timers[timerId] = Timer { interval, timerType, object, m_now + interval };
    }
    bool unregisterTimer(int timerId) override { return m_timers.erase(timerId) > 0; }
    bool unregisterTimers(QObject *object) override
    {
        bool found = false;
        for (auto it = m_timers.begin(); it != m_timers.end();) {
            if (it->second.object == object) {
                it = m_timers.erase(it);
                found = true;
            } else {
                ++it;
            }
        }
        return found;
    }
    QList<TimerInfo> registeredTimers(QObject *object) const override
    {
        QList<TimerInfo> timers;
        for (auto const &entry : m_timers) {
            if (entry.second.object == object)
                timers.append(TimerInfo(entry.first, entry.second.interval, entry.second.type));
        }
        return timers;
    }
    int remainingTime(int timerId) override
    {
        auto const it = m_timers.find(timerId);
        return it == m_timers.end() ? -1 : int(qMax<qint64>(0, it->second.due - m_now));
    }
    void wakeUp() override { }
    void interrupt() override { }
    void flush() override { }

private:
    struct Timer
    {
        int interval;
        Qt::TimerType type;
        QObject *object;
        qint64 due;
    };

    bool fireNext(qint64 until)
    {
        auto next = m_timers.end();
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
            if (it->second.due <= until && (next == m_timers.end() || it->second.due < next->second.due))
                next = it;
        }
        if (next == m_timers.end())
            return false;
        int const id = next->first;
        QObject *const object = next->second.object;
        m_now = qMax(m_now, next->second.due);
        next->second.due = m_now + qMax(1, next->second.interval);
        QTimerEvent event(id);
        m_firing = true;
        QCoreApplication::sendEvent(object, &event);
        m_firing = false;
        deliverPosted();
        return true;
    }

    std::map<int, Timer> m_timers;
    qint64 m_now = 1000;
    bool m_firing = false;
};

// The application object on virtual time, and the log node, which drops what no one listens to; once per
// process.
inline void initialise()
{
    if (!VirtualTimeDispatcher::instance())
        VirtualTimeDispatcher::install();
    fuzz::initialise();
    LogNode::instance();
}

// A report generator on the main thread: a header, two blocks per product whose names carry text from the
// input (any byte: CR, LF, DLE, ETX included), and a trailer. Walked in chunks when asked, like the machine's.
class FuzzEvadts : public AbstractEvadts
{
public:
    FuzzEvadts(int products, QString text)
        : m_products(products)
        , m_text(std::move(text))
    {
    }

    bool generate(QObject *pOwner) override
    {
        if (!checkIsOwner(pOwner))
            return false;
        clear();
        append(QStringLiteral("FUZZ000001"), QStringLiteral("DXS"), 0, 1, QStringLiteral("0"));
        append(QStringLiteral("VA"), QStringLiteral("DXS"), 0, 2, QStringLiteral("0"));
        append(QStringLiteral("001"), QStringLiteral("ST"), 0, 1, QStringLiteral("0"));
        append(QStringLiteral("0001"), QStringLiteral("ST"), 0, 2, QStringLiteral("0"));
        for (int i = 1; i <= m_products; ++i) {
            closeBlock();
            append(QString::number(i), QStringLiteral("PA"), 1, 1, QStringLiteral("0"));
            append(QStringLiteral("Product ") + m_text + QString::number(i), QStringLiteral("PA"), 1, 2,
                QStringLiteral("0"));
            append(QString::number(i * 3), QStringLiteral("PA"), 2, 1, QStringLiteral("0"));
        }
        append(QString::number(m_products * 2 + 3), QStringLiteral("SE"), 0, 1, QStringLiteral("0"));
        append(QStringLiteral("0001"), QStringLiteral("SE"), 0, 2, QStringLiteral("0"));
        append(QStringLiteral("1"), QStringLiteral("DXE"), 0, 1, QStringLiteral("0"));
        if (isChunkedGeneration())
            finishChunkedGeneration();
        return true;
    }
    QVector<AbstractEvadtsExtr *> headerExtractors() override { return {}; }
    QVector<AbstractEvadtsExtr *> trailerExtractors() override { return {}; }
    void handleReceivedReport() override { }

protected:
    void onTransmitAuditReportDone(QDateTime, QString) override { }

private:
    int m_products;
    QString m_text;
};

// The machine: a serial number (or none), a clock that records what it is set to, and the generators above.
// It lives as long as the protocol it serves; configure() gives it the next input's report.
class FuzzMachine : public AbstractMachineInterface
{
public:
    ~FuzzMachine() override { retireGenerators(nullptr); }

    void configure(QString serialNumber, int products, QString text)
    {
        m_serialNumber = std::move(serialNumber);
        m_products = products;
        m_text = std::move(text);
        dateTimesSet = 0;
    }
    // Deletes the generators made so far but the one kept.
    void retireGenerators(AbstractEvadts *kept)
    {
        for (QPointer<AbstractEvadts> const &evadts : qAsConst(m_created)) {
            if (evadts && evadts.data() != kept)
                delete evadts.data();
        }
        m_created.clear();
        if (kept)
            m_created.append(kept);
    }

    QString machineSerialNumber() override { return m_serialNumber; }
    bool isPlatformBoard() override { return false; }
    bool setDateTime(int, int, int, int, int, int) override
    {
        ++dateTimesSet;
        return true;
    }
    bool hasStatistics() const override { return true; }
    AbstractEvadts *createEvadts() override
    {
        ++generatorsCreated;
        auto *evadts = new FuzzEvadts(m_products, m_text);
        m_created.append(evadts);
        return evadts;
    }
    QVector<EvadtsBlock *> blocksFromEvent(QMap<QString, QVariant> const &event) override
    {
        auto *ea1 = new EvadtsBlock("EA", 1);
        ea1->setDataElement(1, event.value(QStringLiteral("name")).toString());
        ea1->setDataElement(2, QStringLiteral("240101"));
        auto *ea2 = new EvadtsBlock("EA", 2);
        ea2->setDataElement(1, event.value(QStringLiteral("name")).toString());
        ea2->setDataElement(5, QStringLiteral("1"));
        return { ea1, ea2 };
    }

    int dateTimesSet = 0;
    int generatorsCreated = 0;

private:
    QString m_serialNumber;
    int m_products = 0;
    QString m_text;
    QList<QPointer<AbstractEvadts>> m_created;
};

// The serial numbers a machine may have: a usual one, none, one too long, an empty one.
inline QString serialNumber(quint8 choice)
{
    switch (choice & 3) {
    case 0:
        return QStringLiteral("ZT000042");
    case 1:
        return QString();
    case 2:
        return QStringLiteral("SERIAL-LONGER-THAN-8");
    default:
        return QStringLiteral("");
    }
}

// What a protocol hands to the line, and how many signals it emitted towards the layer above.
struct Recorder
{
    void clear()
    {
        sent.clear();
        rates.clear();
        eventsDone.clear();
        received.clear();
        readouts = 0;
        signalCount = 0;
    }

    explicit Recorder(AbstractAuditProtocol &protocol)
    {
        QObject::connect(&protocol, &AbstractAuditProtocol::notifyWriteBuffer, [this](quint8 *buffer, int length) {
            sent.append(QByteArray(reinterpret_cast<char const *>(buffer), length));
        });
        QObject::connect(&protocol, &AbstractAuditProtocol::notifyRewriteBuffer,
            [this, &protocol] { sent.append(protocol.currentTxFrame().frame); });
        QObject::connect(&protocol, &AbstractAuditProtocol::baudrateChangeRequired, [this](int rate) {
            ++signalCount;
            rates.append(rate);
        });
        QObject::connect(&protocol, &AbstractAuditProtocol::transmitTelemetryEventDone, [this](bool success) {
            ++signalCount;
            eventsDone.append(success);
        });
        QObject::connect(&protocol, &AbstractAuditProtocol::startReceivingEvadtsFile, [this](int) { ++signalCount; });
        QObject::connect(&protocol, &AbstractAuditProtocol::receivedEvadtsBuffer, [this](QByteArray const &bytes) {
            ++signalCount;
            received += bytes;
        });
        QObject::connect(&protocol, &AbstractAuditProtocol::finishedReceivingEvadtsFile, [this] { ++signalCount; });
        QObject::connect(
            &protocol, &AbstractAuditProtocol::transmitAuditReportDone, [this](QDateTime const &, QString const &) {
                ++signalCount;
                ++readouts;
            });
        QObject::connect(&protocol, &AbstractAuditProtocol::transmitCustomReportDone, [this](bool) { ++signalCount; });
    }

    QList<QByteArray> sent;
    QList<int> rates;
    QList<bool> eventsDone;
    QByteArray received;
    int readouts = 0;
    int signalCount = 0;
};

// Line rates a line may announce.
inline int lineRate(quint8 choice)
{
    static int const rates[] = { 9600, 1200, 2400, 4800, 19200, 38400, 57600, 115200 };
    return rates[choice % 8];
}

} // namespace auditfuzz
