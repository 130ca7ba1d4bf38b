/*
 * Runs the base audit protocol against a scripted subclass whose sessions and frames are completed
 * by the test. Bytes go in through onInterfaceRxByte and writeBuffer, and results are read back
 * from signals, log lines, the dump file and the list of hook calls. No serial line is involved:
 * the tests themselves call the functions that report received bytes, rate changes and receive
 * time-outs. Some tests wait in real time, others move a clock of their own or shrink the timers.
 * Those settings are static and shared by all tests, so cleanup() puts them back after each one.
 */
#include "LogCounting.h"
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"

#include "AbstractAuditProtocol.h"
#include "Log.h"
#include "LogNode.h"
#include "Path.h"
#include "TimerScale.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A protocol of one-byte frames: 0xff is refused as a byte, 0xee as a frame. Sessions are driven by the test.
class ScriptedProtocol : public AbstractAuditProtocol
{
    Q_OBJECT

public:
    // By the time the body runs, the base is built and the members below have their initial
    // values, so a virtual hook called during the reset reaches the overrides of this class and
    // can append to calls.
    explicit ScriptedProtocol(QObject *parent = nullptr)
        : AbstractAuditProtocol(nullptr, parent)
    {
        m_blockSize = 10;
        resetProtocol();
    }

    int protocolType() override { return AuditProtocolDexucs; }
    QString protocolString() override { return QStringLiteral("SCRIPT"); }
    // This and the other text builders count themselves in texts, so a test can tell whether a
    // text was built at all and not just whether it was written somewhere.
    QString rxFrameToShortString() override
    {
        ++texts;
        return QStringLiteral("<== short");
    }
    QString txRawFrameToShortString(TxFrame &frame) override
    {
        ++texts;
        return QStringLiteral("==> %1 bytes").arg(frame.frame.size());
    }
    QString rxFrameToString() override
    {
        ++texts;
        return QStringLiteral("<== ") + QString::fromLatin1(m_rx.toHex());
    }
    QString txRawFrameToString(TxFrame &frame) override
    {
        ++texts;
        return QStringLiteral("==> ") + QString::fromLatin1(frame.frame.toHex());
    }
    QString currentStateString() override
    {
        ++texts;
        return idle ? QStringLiteral("Idle") : QStringLiteral("Busy");
    }
    // The answer is whatever the test put in idle; no traffic changes it.
    bool isProtocolInIdleState() override { return idle; }
    int defaultTimeout() const override { return 70; }
    int defaultMaxAttempts() const override { return 3; }

    // Test access to the derived class's operations.
    using AbstractAuditProtocol::onCloseSessionDone;
    using AbstractAuditProtocol::onOpenSessionDone;
    using AbstractAuditProtocol::onTransmitEventDone;
    using AbstractAuditProtocol::onTransmitReportDone;
    using AbstractAuditProtocol::writeBuffer;

    bool idle = true;
    qint64 minDelay = 0;
    // The traffic and state texts put together so far.
    int texts = 0;
    // Hooks in the order the base called them. Tests clear it before comparing whole sequences, so
    // that earlier entries, such as those of a reset, do not count.
    QStringList calls;
    // Holds one byte at most and is empty between frames, which is what isRxFrameComplete() relies
    // on.
    QByteArray m_rx;

protected:
    void onResetProtocol() override { calls.append(QStringLiteral("reset")); }
    void onResetReadWriteInfo() override { }
    // A refused 0xff leaves m_rx untouched. Any other byte replaces it, so the frame is complete
    // as soon as its single byte is in.
    bool onRxByte(quint8 byte) override
    {
        if (byte == 0xff)
            return false;
        m_rx = QByteArray(1, char(byte));
        return true;
    }
    bool isRxFrameComplete() override { return !m_rx.isEmpty(); }
    // The verdict is taken before the clear, because at(0) needs a byte to read. The clear happens
    // for refused frames too, otherwise the old byte would still count as a complete frame. Texts
    // showing m_rx have to be asked for before this point; dumpLines() expects "<== 05", not an
    // empty value.
    bool onRxFrameComplete() override
    {
        // The cast matters where char is signed: the stored byte then reads as -18 and would never
        // equal the plain integer 0xee, which is 238.
        bool const accepted = m_rx.at(0) != char(0xee);
        m_rx.clear();
        return accepted;
    }
    // Records the request and returns without finishing it. The session stays in the opening state
    // until the test calls onOpenSessionDone(); closing, events and reports work the same way with
    // their own Done functions.
    void openSession() override { calls.append(QStringLiteral("open")); }
    void closeSession() override { calls.append(QStringLiteral("close")); }
    // Reads the same "id" key that makeEvent() fills, so calls shows which event was handed over,
    // for instance "event A".
    void transmitEvent(QVariantMap const &event) override
    {
        calls.append(QStringLiteral("event ") + event.value(QStringLiteral("id")).toString());
    }
    void transmitReport() override { calls.append(QStringLiteral("report")); }
    qint64 rxToTxMinDelay() override { return minDelay; }
};

QVariantMap makeEvent(QString const &id) { return QVariantMap { { QStringLiteral("id"), id } }; }

// The protocols' clock, moved by the test.
qint64 s_now = 0;
// Time stands still between two changes of s_now, so limits can be tested to the exact
// millisecond.
qint64 testClock() { return s_now; }

} // namespace

class tst_AuditProtocol : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void pacing_data();
    void pacing();
    void answerTimeouts_data();
    void answerTimeouts();
    void refusedByte();
    void trafficTextsOnlyWhereTheyGo();
    void inactivityReset();
    void resetKeepsEvents();
    void defaultBaudrate();
    void masterSessions();
    void failedEventStaysFirst();
    void customReport();
    void errorSimulation();
    void dumpLines();
    void answerTimeoutsOnTheClock();
    void resetEndsTheAwaitedAnswer();

private:
    // One directory for the whole run; it is deleted with the test object, and the log files in it
    // go too.
    QTemporaryDir m_root;
};

void tst_AuditProtocol::initTestCase()
{
    LogNode::instance();
    QVERIFY(m_root.isValid());
    initTestPaths(m_root);
    // The directory has to exist before a dump file is opened in it, since opening a file does not
    // create its parent directories.
    QDir().mkpath(Path::instance()->debugLogsPath());
}

// Runs after every test function and data row, failed ones included. A failed check returns from
// the test at once, so restoring the factor and the clock at the end of the tests themselves would
// be skipped.
void tst_AuditProtocol::cleanup()
{
    TimerScale::setFactor(1);
    AbstractAuditProtocol::setClock(nullptr);
}

// The second row sleeps 150 ms against a pause of 100 ms, so nothing is left to wait for; the
// third does not sleep and has the full 300 ms ahead.
void tst_AuditProtocol::pacing_data()
{
    QTest::addColumn<int>("minDelay");
    QTest::addColumn<int>("sleepAfterRx");
    QTest::addColumn<bool>("immediate");
    QTest::newRow("no pause due") << 0 << 0 << true;
    QTest::newRow("pause passed") << 100 << 150 << true;
    QTest::newRow("pause left") << 300 << 0 << false;
}

// Checks that the pause is counted from the last received byte: a frame written after it goes out
// at once, one written earlier waits. Two frames are written in a row to show that they keep their
// order and that each arrives whole.
void tst_AuditProtocol::pacing()
{
    QFETCH(int, minDelay);
    QFETCH(int, sleepAfterRx);
    QFETCH(bool, immediate);
    ScriptedProtocol protocol;
    protocol.minDelay = minDelay;
    QList<QPair<QByteArray, qint64>> sent;
    QElapsedTimer clock;
    // Sender and receiver live in the same thread, so the lambda runs inside the emission and an
    // immediate frame is already in sent when writeBuffer() returns. The bytes are copied, so the
    // list does not depend on the buffer afterwards.
    connect(&protocol, &AbstractAuditProtocol::notifyWriteBuffer, this, [&](quint8 *buffer, int length) {
        sent.append({ QByteArray(reinterpret_cast<char *>(buffer), length), clock.elapsed() });
    });
    // The byte comes before the clock is started, so the measured time can fall slightly short of
    // the pause. That is why the check below accepts minDelay - 1, or 299 ms in the last row.
    protocol.onInterfaceRxByte(0x05);
    clock.start();
    if (sleepAfterRx > 0)
        QTest::qSleep(sleepAfterRx);
    quint8 const first[] = { 1, 2 };
    quint8 const second[] = { 3 };
    protocol.writeBuffer(first, 2, 100, 1);
    QCOMPARE(sent.size(), immediate ? 1 : 0);
    protocol.writeBuffer(second, 1, 100, 1);
    // The frames still waiting need the event loop, which this macro runs while it polls.
    QTRY_COMPARE_WITH_TIMEOUT(sent.size(), 2, 5000);
    QCOMPARE(sent.at(0).first, QByteArray("\x01\x02", 2));
    QCOMPARE(sent.at(1).first, QByteArray("\x03", 1));
    if (!immediate)
        QVERIFY2(sent.at(0).second >= minDelay - 1, qPrintable(QString::number(sent.at(0).second)));
    // The second frame follows the first one after the 1 ms step, not after another pause.
    QVERIFY(sent.at(1).second >= sent.at(0).second);
    QCOMPARE(protocol.currentTxFrame().frame, QByteArray("\x03", 1));
    QVERIFY(protocol.isFrameRxTimeoutEnabled());
}

void tst_AuditProtocol::answerTimeouts_data()
{
    QTest::addColumn<int>("attempts");
    QTest::newRow("one attempt") << 1;
    QTest::newRow("three attempts") << 3;
}

// The attempts include the first transmission, so three attempts mean two rewrites and then one
// reset. The limit for each is the given 60 ms plus the line time of the frame: 24 bytes of 8 bits
// at 9600 baud take 20 ms, 80 ms in all. Three attempts therefore take more than 240 ms.
void tst_AuditProtocol::answerTimeouts()
{
    QFETCH(int, attempts);
    LogLineCatcher log;
    ScriptedProtocol protocol;
    protocol.onInterfaceBaudrateChanged(9600);
    QSignalSpy rewrites(&protocol, &AbstractAuditProtocol::notifyRewriteBuffer);
    QSignalSpy rates(&protocol, &AbstractAuditProtocol::baudrateChangeRequired);
    QByteArray const frame(24, 'f');
    protocol.writeBuffer(reinterpret_cast<quint8 const *>(frame.constData()), frame.size(), 60, attempts);
    QElapsedTimer clock;
    clock.start();
    // Checks before the limit (60 ms + 20 ms of line time) change nothing.
    protocol.onInterfaceRxTimeout();
    QCOMPARE(rewrites.size(), 0);
    // The limit is judged when onInterfaceRxTimeout() is called, so this timer stands in for the
    // interface. It keeps running to the end of the test, which makes the later quiet periods
    // meaningful: the checks go on and must have no effect.
    QTimer poll;
    connect(&poll, &QTimer::timeout, &protocol, &AbstractAuditProtocol::onInterfaceRxTimeout);
    poll.start(10);
    // The reset is recognised by its request for a baud rate, the same signal that
    // resetKeepsEvents() counts.
    QTRY_COMPARE_WITH_TIMEOUT(rates.size(), 1, 10000);
    QVERIFY(clock.elapsed() > qint64(attempts) * 80);
    QCOMPARE(rewrites.size(), attempts - 1);
    QCOMPARE(countLines(log, LogLevel::Info, Log::Statistics, QStringLiteral("Audit RX timeout, will retransmit last buffer")),
        attempts - 1);
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Statistics, QStringLiteral("Too many frame timeouts, will reset protocol")), 1);
    QVERIFY(!protocol.isFrameRxTimeoutEnabled());
    // Nothing more once the frame is given up.
    QTest::qWait(200);
    QCOMPARE(rates.size(), 1);

    // An answer stops the time-out.
    rates.clear();
    // With 30 ms and the 20 ms of line time, even three attempts would be over after about 150 ms,
    // so the 200 ms wait below would show a time-out that had not been stopped.
    protocol.writeBuffer(reinterpret_cast<quint8 const *>(frame.constData()), frame.size(), 30, attempts);
    protocol.onInterfaceRxByte(0x06);
    QVERIFY(!protocol.isFrameRxTimeoutEnabled());
    QTest::qWait(200);
    QCOMPARE(rates.size(), 0);
}

void tst_AuditProtocol::refusedByte()
{
    LogLineCatcher log;
    ScriptedProtocol protocol;
    // Makes the state text "Busy", which the expected warning quotes.
    protocol.idle = false;
    QByteArray const frame(2, 'f');
    protocol.writeBuffer(reinterpret_cast<quint8 const *>(frame.constData()), 2, 100, 1);
    protocol.onInterfaceRxByte(0xff);
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Statistics, QStringLiteral("Byte 0xff refused by protocol, state Busy")), 1);
    // A refused byte or frame leaves the awaited answer armed.
    QVERIFY(protocol.isFrameRxTimeoutEnabled());
    // This byte passes onRxByte() and is refused only as a complete frame, the second of the two
    // ways to be turned down.
    protocol.onInterfaceRxByte(0xee);
    QVERIFY(protocol.isFrameRxTimeoutEnabled());
    protocol.onInterfaceRxByte(0x01);
    QVERIFY(!protocol.isFrameRxTimeoutEnabled());
}

void tst_AuditProtocol::inactivityReset()
{
    // Set before the protocol is built, so that the timers it starts run on the shortened scale
    // and the watchdog is due within the test.
    TimerScale::setFactor(0.002);
    LogLineCatcher log;
    ScriptedProtocol protocol;
    protocol.setLogInFile(true);
    QSignalSpy rates(&protocol, &AbstractAuditProtocol::baudrateChangeRequired);
    QByteArray const frame(1, 'f');
    protocol.writeBuffer(reinterpret_cast<quint8 const *>(frame.constData()), 1, 0, 0);
    // Idle: the watchdog stays quiet.
    QTest::qWait(150);
    QCOMPARE(rates.size(), 0);
    protocol.idle = false;
    // At least one, because the protocol stays busy and the watchdog may fire again before the
    // count is looked at.
    QTRY_VERIFY_WITH_TIMEOUT(rates.size() >= 1, 5000);
    QVERIFY(hasLine(log, QStringLiteral("SCRIPT: Activity timeout on protocol, will reset !")));
}

// A reset drops the frames waiting to be sent and ends the session as failed, but keeps the
// telemetry events, so they can go out in a later session.
void tst_AuditProtocol::resetKeepsEvents()
{
    ScriptedProtocol protocol;
    protocol.setDefaultBaudrate(2400);
    QSignalSpy done(&protocol, &AbstractAuditProtocol::transmitTelemetryEventDone);
    QSignalSpy rates(&protocol, &AbstractAuditProtocol::baudrateChangeRequired);
    // Without a session a reset only asks for the default rate.
    protocol.resetProtocol();
    QCOMPARE(done.size(), 0);
    QCOMPARE(rates.size(), 1);
    QCOMPARE(rates.at(0).at(0).toInt(), 2400);

    // The received byte starts a pause of 500 ms, which holds the frame in the queue. Without it
    // the frame would leave at once and the reset would have nothing to drop.
    protocol.minDelay = 500;
    protocol.onInterfaceRxByte(0x01);
    protocol.enqueueTelemetryEvent(makeEvent(QStringLiteral("A")));
    quint8 const bytes[] = { 1 };
    protocol.writeBuffer(bytes, 1, 100, 1);
    QCOMPARE(protocol.txQueueLength(), 1);
    protocol.resetProtocol();
    QCOMPARE(done.size(), 1);
    QCOMPARE(done.at(0).at(0).toBool(), false);
    QVERIFY(!protocol.isSessionInProgress());
    QCOMPARE(protocol.txQueueLength(), 0);
    QCOMPARE(protocol.eventsQueue().size(), 1);
}

// The default rate is only stored until the protocol is a slave; becoming one asks for it. After
// that a new value is asked for at once, and the same value again is not: 19200 twice gives one
// request, 4800 the second.
void tst_AuditProtocol::defaultBaudrate()
{
    ScriptedProtocol protocol;
    QSignalSpy rates(&protocol, &AbstractAuditProtocol::baudrateChangeRequired);
    protocol.setDefaultBaudrate(19200);
    QCOMPARE(rates.size(), 0);
    protocol.setIsSlave();
    QCOMPARE(rates.size(), 1);
    QCOMPARE(rates.last().at(0).toInt(), 19200);
    protocol.setDefaultBaudrate(19200);
    QCOMPARE(rates.size(), 1);
    protocol.setDefaultBaudrate(4800);
    QCOMPARE(rates.size(), 2);
    QCOMPARE(rates.last().at(0).toInt(), 4800);
}

// Follows a master session from start to end. The first queued event opens it, each finished event
// brings the next one, and the empty queue closes it. The done signal comes once for the session,
// not once for each event.
void tst_AuditProtocol::masterSessions()
{
    ScriptedProtocol protocol;
    protocol.setLogInFile(true);
    QSignalSpy done(&protocol, &AbstractAuditProtocol::transmitTelemetryEventDone);
    protocol.calls.clear();
    QVERIFY(protocol.enqueueTelemetryEvent(makeEvent(QStringLiteral("A"))));
    // The session is already opening, so this event only joins the queue and no second "open" is
    // recorded.
    QVERIFY(protocol.enqueueTelemetryEvent(makeEvent(QStringLiteral("B"))));
    QCOMPARE(protocol.calls, QStringList { QStringLiteral("open") });
    // A failed opening calls no further hook and loses no event: the successful one that follows
    // still starts with A.
    protocol.onOpenSessionDone(false);
    QCOMPARE(protocol.calls.size(), 1);
    protocol.onOpenSessionDone(true);
    QCOMPARE(protocol.calls.last(), QStringLiteral("event A"));
    protocol.onTransmitEventDone(true);
    QCOMPARE(protocol.calls.last(), QStringLiteral("event B"));
    // Added during the session: sent in it, after the ones ahead.
    protocol.enqueueTelemetryEvent(makeEvent(QStringLiteral("C")));
    protocol.onTransmitEventDone(true);
    QCOMPARE(protocol.calls.last(), QStringLiteral("event C"));
    protocol.onTransmitEventDone(true);
    QCOMPARE(protocol.calls.last(), QStringLiteral("close"));
    QVERIFY(protocol.eventsQueue().isEmpty());
    // Asking for the close does not end the session; it lasts until onCloseSessionDone().
    QVERIFY(protocol.isSessionInProgress());
    protocol.onCloseSessionDone(true);
    QVERIFY(!protocol.isSessionInProgress());
    QCOMPARE(done.size(), 1);
    QCOMPARE(done.at(0).at(0).toBool(), true);
    QCOMPARE(protocol.calls,
        (QStringList { QStringLiteral("open"), QStringLiteral("event A"), QStringLiteral("event B"),
            QStringLiteral("event C"), QStringLiteral("close") }));

    // The queue sent by the manager opens a session even with nothing queued; the base then closes it.
    LogLineCatcher log;
    protocol.calls.clear();
    protocol.transmitEventsQueue();
    protocol.onOpenSessionDone(true);
    // The inner parentheses keep the commas of the braced list from being taken as separate macro
    // arguments.
    QCOMPARE(protocol.calls, (QStringList { QStringLiteral("open"), QStringLiteral("close") }));
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Statistics, QStringLiteral("BUG, no event in queue !")), 1);
}

// An event leaves the queue only once it was sent successfully. After the failure A is still in
// front of B, and the next session offers it again.
void tst_AuditProtocol::failedEventStaysFirst()
{
    ScriptedProtocol protocol;
    QSignalSpy done(&protocol, &AbstractAuditProtocol::transmitTelemetryEventDone);
    protocol.enqueueTelemetryEvent(makeEvent(QStringLiteral("A")));
    protocol.enqueueTelemetryEvent(makeEvent(QStringLiteral("B")));
    protocol.onOpenSessionDone(true);
    protocol.onTransmitEventDone(false);
    QCOMPARE(protocol.eventsQueue().first().value(QStringLiteral("id")).toString(), QStringLiteral("A"));
    // The session ends with the next reset, reported as failed; the next session starts with A.
    protocol.resetProtocol();
    QCOMPARE(done.size(), 1);
    QCOMPARE(done.at(0).at(0).toBool(), false);
    protocol.calls.clear();
    protocol.transmitEventsQueue();
    protocol.onOpenSessionDone(true);
    QCOMPARE(protocol.calls, (QStringList { QStringLiteral("open"), QStringLiteral("event A") }));
}

// A second request while the first is in progress is refused with a log line and does not disturb
// it: the report still goes out, and its done signal comes once.
void tst_AuditProtocol::customReport()
{
    LogLineCatcher log;
    ScriptedProtocol protocol;
    QSignalSpy done(&protocol, &AbstractAuditProtocol::transmitCustomReportDone);
    QVERIFY(protocol.transmitCustomReport());
    QVERIFY(!protocol.transmitCustomReport());
    QCOMPARE(countLines(log, LogLevel::Info, Log::Statistics, QStringLiteral("Trasmission already in progress")), 1);
    protocol.onOpenSessionDone(true);
    QCOMPARE(protocol.calls.last(), QStringLiteral("report"));
    protocol.onCloseSessionDone(true);
    QCOMPARE(done.size(), 1);
}

// Uses the two rates whose outcome is certain, 100 and 0, so the fifty draws cannot fail by
// chance. Values outside the range, 101 and -1, are refused and leave the previous 100 in force.
void tst_AuditProtocol::errorSimulation()
{
    LogLineCatcher log;
    ScriptedProtocol protocol;
    QVERIFY(!protocol.isErrorSimulated());
    QVERIFY(protocol.setErrorSimulationRate(100));
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Payment, QStringLiteral("Setting error simulation rate 100")), 1);
    for (int i = 0; i < 50; ++i)
        QVERIFY(protocol.isErrorSimulated());
    for (int refused : { 101, -1 }) {
        QVERIFY(!protocol.setErrorSimulationRate(refused));
        QCOMPARE(protocol.errorSimulationRate(), 100);
    }
    QCOMPARE(countLines(log, LogLevel::Error, Log::Payment, QStringLiteral("Invalid value")), 2);
    QVERIFY(protocol.setErrorSimulationRate(0));
    for (int i = 0; i < 50; ++i)
        QVERIFY(!protocol.isErrorSimulated());
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Payment, QString()), 1);
}

void tst_AuditProtocol::trafficTextsOnlyWhereTheyGo()
{
    // A node of its own with no receiver, so that only the protocol's record decides.
    LogNode *const shared = LogNode::s_instance;
    LogNode lone;
    LogNode::s_instance = &lone;
    // Locals are destroyed in reverse order: first the protocol, then this guard, then lone. The
    // shared node is thus back in place before the temporary one is gone, also when a check fails
    // and returns early.
    auto const restore = qScopeGuard([shared] { LogNode::s_instance = shared; });
    ScriptedProtocol protocol;
    protocol.setLogInDebug(false);
    quint8 const bytes[] = { 0x10, 0x30 };
    // Frames sent and received and a refused byte, with the record off: no text is put together.
    protocol.writeBuffer(bytes, 2, 0, 0);
    protocol.onInterfaceRxByte(0x05);
    protocol.onInterfaceRxByte(0xff);
    QCOMPARE(protocol.texts, 0);
    // With the record on, each frame has its two texts and the refused byte its state.
    protocol.setLogInDebug(true);
    protocol.writeBuffer(bytes, 2, 0, 0);
    protocol.onInterfaceRxByte(0x05);
    protocol.onInterfaceRxByte(0xff);
    // Two texts for the frame sent, two for the one received and one state text for the refused
    // byte make five; the count was still zero before this round.
    QCOMPARE(protocol.texts, 5);
}

void tst_AuditProtocol::dumpLines()
{
    QString const name = Path::instance()->debugLogsPath() + QStringLiteral("auditInterface.txt");
    // Other tests also log to this file, and their lines would break the exact comparison at the
    // end.
    QFile::remove(name);
    {
        ScriptedProtocol protocol;
        QCOMPARE(protocol.dumpFile().file.fileName(), name);
        QCOMPARE(protocol.dumpFile().maximumSize, qint64(2.5 * 1024 * 1024));
        QCOMPARE(protocol.dumpFile().secondaryFilesCount, 1);
        protocol.setLogInFile(true);
        protocol.onInterfaceBaudrateChanged(19200);
        QCOMPARE(protocol.interfaceBaudrate(), 19200);
        protocol.onInterfaceRxByte(0x05);
        quint8 const bytes[] = { 0x10, 0x30 };
        protocol.writeBuffer(bytes, 2, 0, 0);
        protocol.onInterfaceRxByte(0xff);
        // The refused byte is logged last, so once its line is in the file the earlier ones are
        // there as well.
        QTRY_VERIFY_WITH_TIMEOUT(readTextFile(name).contains(QStringLiteral("refused")), 5000);
    }
    QStringList lines = readTextFile(name).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString &line : lines) {
        QVERIFY(QRegularExpression(QStringLiteral("^") + timestampPattern() + QStringLiteral("\\|")).match(line).hasMatch());
        // Keeps everything after the first bar. The time differs on every run, so only its form is
        // checked and the rest is compared literally.
        line = line.section(QLatin1Char('|'), 1);
    }
    QCOMPARE(lines,
        (QStringList { QStringLiteral("SCRIPT: Interface baudrate has changed:19200"), QStringLiteral("SCRIPT: RX <== 05"),
            QStringLiteral("SCRIPT: RX <== short"), QStringLiteral("SCRIPT: TX ==> 1030"),
            QStringLiteral("SCRIPT: TX ==> 2 bytes"), QStringLiteral("SCRIPT: Byte 0xff refused by protocol, state Idle") }));
}

// Pacing and answer time-outs follow the protocols' clock: a driven one moves them without waiting.
void tst_AuditProtocol::answerTimeoutsOnTheClock()
{
    s_now = 1000;
    // Set before the protocol exists, so that every time it notes comes from the same clock.
    AbstractAuditProtocol::setClock(testClock);
    ScriptedProtocol protocol;
    protocol.minDelay = 40;
    protocol.onInterfaceBaudrateChanged(9600);
    QSignalSpy sent(&protocol, &AbstractAuditProtocol::notifyWriteBuffer);
    QSignalSpy rewrites(&protocol, &AbstractAuditProtocol::notifyRewriteBuffer);
    protocol.onInterfaceRxByte(0x05);
    QByteArray const frame(24, 'f');
    protocol.writeBuffer(reinterpret_cast<quint8 const *>(frame.constData()), frame.size(), 60, 2);
    // The pause after a reception lasts until the clock has moved 40 ms, whatever the timer says.
    QTest::qWait(60);
    QCOMPARE(sent.size(), 0);
    s_now += 40;
    // The clock has moved, but the frame leaves only when the event loop runs the waiting timer,
    // hence the polling.
    QTRY_COMPARE(sent.size(), 1);
    // 60 ms of time-out and 20 ms of line time: the limit is passed only beyond 80 ms.
    s_now += 80;
    protocol.onInterfaceRxTimeout();
    QCOMPARE(rewrites.size(), 0);
    s_now += 1;
    protocol.onInterfaceRxTimeout();
    QCOMPARE(rewrites.size(), 1);
}

// A reset ends the session of the frame sent last: its answer is no longer awaited, nor is it sent again.
void tst_AuditProtocol::resetEndsTheAwaitedAnswer()
{
    s_now = 1000;
    AbstractAuditProtocol::setClock(testClock);
    ScriptedProtocol protocol;
    QSignalSpy rewrites(&protocol, &AbstractAuditProtocol::notifyRewriteBuffer);
    QByteArray const frame(8, 'f');
    protocol.writeBuffer(reinterpret_cast<quint8 const *>(frame.constData()), frame.size(), 60, 3);
    QVERIFY(protocol.isFrameRxTimeoutEnabled());
    protocol.resetProtocol();
    QVERIFY(!protocol.isFrameRxTimeoutEnabled());
    // Far beyond the 60 ms allowed. With three attempts a frame still awaited would be sent again
    // here.
    s_now += 10000;
    protocol.onInterfaceRxTimeout();
    QCOMPARE(rewrites.size(), 0);
}

// The tests need an event loop for timers but no GUI. The moc file is included below because
// classes with Q_OBJECT are defined in this source file.
QTEST_GUILESS_MAIN(tst_AuditProtocol)
#include "tst_auditprotocol.moc"
