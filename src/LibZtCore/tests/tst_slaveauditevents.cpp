/*
 * Plays a slave's audit events against an EVADTSEventsManager over a CAN link and checks what the
 * manager hands on and what it sends back. In a normal exchange the slave announces an event with
 * its length, the manager requests the data, adds up the frames until the announced length is
 * reached, emits the events and then the report, and closes the transmission. ScriptedSlaveMachine
 * plays the slave's side and keeps the payloads it received, while AuditRecorder notes the
 * manager's signals. The link, slave and manager are new for each test and data row; the core
 * environment is shared by all of them. Traffic needs the event loop, so results are awaited with
 * the QTRY macros.
 */
#include "LogCatcher.h"
#include "ScriptedSlaveMachine.h"
#include "SlaveLink.h"
#include "TestCoreEnvironment.h"

#include "multimachines/EVADTSEventsManager.h"

#include "evadts/EvadtsReport.h"

#include "LogLevel.h"

#include "canbus/CanBus.h"
#include "canbus/CanZt.h"

#include <QTest>

#include <memory>

using namespace MultiMachines;

namespace {

constexpr int SlaveAddress = 1313;

// Lets expected payloads be written as spaced hex: "00 17 06" becomes three bytes, the second
// being 0x17, the 23 by which the tests pick payloads.
QByteArray hex(char const *text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }

// An event report of exactly this many bytes: one EA1/EA2 pair named after the event, then filler lines.
QByteArray eventText(QByteArray const &name, int size)
{
    // For DOOR this pair takes 41 bytes. With a size of 100, seven filler lines of 8 bytes bring
    // it to 97, an eighth would overshoot, and three Z bytes fill the rest.
    QByteArray text = "EA1*" + name + "*251026*0215**\r\nEA2*" + name + "*3*1**1\r\n";
    while (text.size() + 8 <= size)
        text.append("ID1*ZZ\r\n");
    text.append(QByteArray(size - text.size(), 'Z'));
    return text.left(size);
}

// What the manager handed on: each report as its block identifiers, each event list as its names.
class AuditRecorder : public QObject
{
public:
    // The recorder is the context object of the connections, so they end with it when a test
    // returns, before cleanup() destroys the manager.
    explicit AuditRecorder(EVADTSEventsManager *manager)
    {
        connect(manager, &EVADTSEventsManager::evadtsEventsReceived, this,
            [this](QList<Statistics::TelemetryEvent> const &list) {
                // A list of several events becomes one comma-separated entry, so the number of
                // entries is the number of signals.
                QStringList names;
                for (Statistics::TelemetryEvent const &event : list)
                    names.append(event.name + (event.isSlaveEvent ? QStringLiteral(" slave") : QString()));
                events.append(names.join(QLatin1Char(',')));
                order.append(QStringLiteral("events"));
            });
        connect(manager, &EVADTSEventsManager::evadtsReportReceived, this,
            [this](QSharedPointer<const EvadtsReport> report) {
                reports.append(report->toString());
                blockCounts.append(report->getBlockList().size());
                order.append(QStringLiteral("report"));
            });
        connect(manager, &EVADTSEventsManager::communicationError, this,
            [this]() { order.append(QStringLiteral("communicationError")); });
    }

    QStringList events;
    QStringList reports;
    QList<int> blockCounts;
    // The signals of all three kinds in one list, which shows their order relative to each other;
    // the separate lists cannot.
    QStringList order;
};

} // namespace

// A slave's audit events collected by the master over the CAN link of a scripted slave.
class TestSlaveAuditEvents : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void announcedEvent_data();
    void announcedEvent();
    void newAnnouncementDuringCollection();
    void twoEventsInARow();
    void framesWithNothingAnnounced();
    void otherTypesIgnored();
    void errorAnswerToTheDataRequest();
    void refusedFrames_data();
    void refusedFrames();

private:
    std::unique_ptr<CoreEnvironmentFixture> m_core;
    std::unique_ptr<SlaveLink> m_link;
    // Points at the slave that m_link handed out, so it is valid only as long as the link and is
    // cleared before the link goes.
    ScriptedSlaveMachine *m_slave = nullptr;
    std::unique_ptr<EVADTSEventsManager> m_manager;
};

void TestSlaveAuditEvents::initTestCase()
{
    CoreEnvironmentOptions options;
    options.createModules = false;
    m_core = std::make_unique<CoreEnvironmentFixture>(options);
}

void TestSlaveAuditEvents::init()
{
    m_link = std::make_unique<SlaveLink>();
    m_slave = &m_link->addSlave(SlaveAddress);
    QVERIFY(m_link->open());
    // Built once the link is open, and given the slave's address before it connects to the bus.
    m_manager = std::make_unique<EVADTSEventsManager>(CanZt::ChannelFirstSlaveMachine);
    m_manager->setSlaveMachineAddress(SlaveAddress);
    m_manager->connectToCanBus();
}

void TestSlaveAuditEvents::cleanup()
{
    // The reverse of init(): the manager goes first, while the link it works over still exists.
    m_manager.reset();
    m_slave = nullptr;
    m_link.reset();
}

void TestSlaveAuditEvents::cleanupTestCase() { m_core.reset(); }

void TestSlaveAuditEvents::announcedEvent_data()
{
    QTest::addColumn<int>("textSize");
    QTest::addColumn<int>("frameSize");
    QTest::addColumn<int>("announced");
    QTest::addColumn<int>("reportSize");
    QTest::newRow("40, 40 and 20 of 100") << 100 << 40 << 100 << 100;
    // Frames of 40 leave the count at 80, short of 100, so a third one is taken and brings it to
    // 120. The report keeps all 120 bytes; it is not cut at the announced length.
    QTest::newRow("frames past the length") << 120 << 40 << 100 << 120;
    QTest::newRow("one full frame") << 127 << 127 << 127 << 127;
    // The first frame completes an event of length 0; the next one finds nothing announced.
    QTest::newRow("length 0") << 80 << 40 << 0 << 40;
}

void TestSlaveAuditEvents::announcedEvent()
{
    QFETCH(int, textSize);
    QFETCH(int, frameSize);
    QFETCH(int, announced);
    QFETCH(int, reportSize);
    QByteArray const text = eventText("DOOR", textSize);
    AuditRecorder recorder(m_manager.get());
    // Created before the event is sent, so the closing cannot be missed.
    QSignalSpy closed(m_slave, &ScriptedSlaveMachine::auditEventClosed);

    m_slave->sendAuditEvent(text, frameSize, announced);
    QTRY_COMPARE(closed.count(), 1);
    QCOMPARE(recorder.order, (QStringList { QStringLiteral("events"), QStringLiteral("report") }));
    EvadtsReport expected;
    // The report is compared with one parsed straight from the sent text. For length 0 that is the
    // first 40 bytes: the DOOR pair loses only its final line feed, and the event is still found.
    expected.parseReport(text.left(reportSize));
    QCOMPARE(recorder.reports, QStringList { expected.toString() });
    QCOMPARE(recorder.events, QStringList { QStringLiteral("DOOR slave") });
    // The data request once after the announcement, then the end of transmission: event end (success), end.
    QTRY_COMPARE(m_slave->payloads(23).size(), 3);
    QCOMPARE(
        m_slave->payloads(23), (QList<QByteArray> { hex("00 17 03 00 00 00"), hex("00 17 0b 00"), hex("00 17 06") }));
    // After the end of transmission the manager is idle again with its count at zero, ready for
    // the next announcement.
    QVERIFY(!m_manager->isCollecting());
    QCOMPARE(m_manager->receivedCount(), 0);
}

void TestSlaveAuditEvents::newAnnouncementDuringCollection()
{
    AuditRecorder recorder(m_manager.get());
    QByteArray const first = eventText("JAM", 100);
    QByteArray const second = eventText("DOOR", 60);
    // The slave keeps the first event's frames to itself; the test sends one of them.
    m_slave->setHandler(23, [](QByteArray const &payload) { return payload.size() > 2 && payload.at(2) == 3; });
    m_slave->sendAuditEvent(first, 40);
    // The data request has to be in before the frame is sent by hand, as the manager is then known
    // to be collecting.
    QTRY_COMPARE(m_slave->auditPayloads(3).size(), 1);
    m_slave->sendAuditFrame(first.left(40));
    QTRY_COMPARE(m_manager->receivedCount(), 40);

    // From here the slave answers data requests by itself again.
    m_slave->setHandler(23, [](QByteArray const &) { return false; });
    m_slave->sendAuditEvent(second, 30);
    // The new announcement must discard the 40 bytes of JAM. Were they kept, the first DOOR frame
    // of 30 would bring the count to 70, past the announced 60, and complete a report of mixed
    // text.
    QTRY_COMPARE(recorder.reports.size(), 1);
    EvadtsReport expected;
    expected.parseReport(second);
    QCOMPARE(recorder.reports.first(), expected.toString());
    QCOMPARE(recorder.events, QStringList { QStringLiteral("DOOR slave") });
    // One data request for each announcement: the interrupted collection does not stand in for the
    // second.
    QCOMPARE(m_slave->auditPayloads(3).size(), 2);
}

void TestSlaveAuditEvents::twoEventsInARow()
{
    AuditRecorder recorder(m_manager.get());
    QSignalSpy closed(m_slave, &ScriptedSlaveMachine::auditEventClosed);
    QByteArray const first = eventText("JAM", 90);
    QByteArray const second = eventText("DOOR", 110);
    m_slave->sendAuditEvent(first, 50);
    // The second event is sent only after the first is closed; otherwise it would be an
    // announcement during collection, which is another test's case.
    QTRY_COMPARE(closed.count(), 1);
    m_slave->sendAuditEvent(second, 50);
    QTRY_COMPARE(closed.count(), 2);
    EvadtsReport one;
    one.parseReport(first);
    EvadtsReport two;
    two.parseReport(second);
    QCOMPARE(recorder.reports, (QStringList { one.toString(), two.toString() }));
    QCOMPARE(recorder.events, (QStringList { QStringLiteral("JAM slave"), QStringLiteral("DOOR slave") }));
}

void TestSlaveAuditEvents::framesWithNothingAnnounced()
{
    AuditRecorder recorder(m_manager.get());
    LogCatcher log;
    m_slave->sendAuditFrame(eventText("DOOR", 60));
    m_slave->sendAuditFrame(eventText("JAM", 60));
    // Both acknowledged by the master, hence offered to the manager.
    QTRY_COMPARE(m_slave->board().messages(1).size(), 2);
    QTRY_COMPARE(
        log.count(QStringLiteral("EVA-DTS data frame received while no slave event is announced"), LogLevel::Warning),
        2);
    // These checks expect nothing to have happened, so they mean something only after the waits
    // above have shown that both frames arrived.
    QVERIFY(recorder.order.isEmpty());
    QVERIFY(m_slave->payloads().isEmpty());
    QVERIFY(!m_manager->isCollecting());
}

void TestSlaveAuditEvents::otherTypesIgnored()
{
    AuditRecorder recorder(m_manager.get());
    LogCatcher log;
    // Configuration, master configuration, slave event end: valid records the manager leaves alone.
    m_slave->sendPayload(hex("00 17 00"));
    m_slave->sendPayload(hex("00 17 0a 01"));
    m_slave->sendPayload(hex("00 17 0b 00"));
    QTRY_COMPARE(m_slave->board().messages(1).size(), 3);
    QVERIFY(recorder.order.isEmpty());
    QVERIFY(m_slave->payloads().isEmpty());
    // No log line may mention the manager at all: ignoring these types is normal and not worth a
    // warning.
    QCOMPARE(log.count(QStringLiteral("EVADTSEventsManager")), 0);
}

void TestSlaveAuditEvents::errorAnswerToTheDataRequest()
{
    AuditRecorder recorder(m_manager.get());
    LogCatcher log;
    m_slave->setFault(ScriptedSlaveMachine::FaultRefuse);
    m_slave->sendAuditEvent(eventText("DOOR", 100), 40);
    QTRY_COMPARE(recorder.order, QStringList { QStringLiteral("communicationError") });
    QVERIFY(log.contains(QStringLiteral("Communication error or timeout !"), LogLevel::Warning));
    // The error does not end the collection: the announced length stays at 100 and no bytes are
    // counted.
    QVERIFY(m_manager->isCollecting());
    QCOMPARE(m_manager->announcedLength(), 100);
    QCOMPARE(m_manager->receivedCount(), 0);
}

void TestSlaveAuditEvents::refusedFrames_data()
{
    QTest::addColumn<bool>("atEnd");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QString>("line");

    QTest::newRow("data request") << false << QStringList { "communicationError" }
                                  << "Failed to send EVADTS DataRequest";
    // The report is whole and handed on; only the slave's acknowledgement of it is missing.
    QTest::newRow("end of transmission") << true << QStringList { "events", "report", "communicationError" }
                                         << "Failed to send EVADTS End";
}

// A frame of the exchange the channel refuses is reported as a communication error at once.
void TestSlaveAuditEvents::refusedFrames()
{
    QFETCH(bool, atEnd);
    QFETCH(QStringList, order);
    QFETCH(QString, line);

    QByteArray const text = eventText("DOOR", 100);
    AuditRecorder recorder(m_manager.get());
    if (atEnd) {
        // The slave sends 60 of the 100 announced bytes; the test sends the rest.
        m_slave->sendAuditEvent(text.left(60), 40, text.size());
        QTRY_COMPARE(m_manager->receivedCount(), 60);
        // Lets the traffic of the first 60 bytes drain, so that the channel is clogged for the end
        // of transmission and not for an earlier frame.
        QTRY_VERIFY(!CanBus::instance()->isInterfaceBusy());
    }
    LogCatcher log;
    // The slave's frame leaves on the next event-loop pass, once the channel refuses.
    if (atEnd)
        m_slave->sendAuditFrame(text.mid(60));
    else
        m_slave->sendAuditEvent(text, 40);
    QVERIFY(m_slave->clogMasterChannel());
    QTRY_COMPARE(recorder.order, order);
    QVERIFY(log.contains(line, LogLevel::Error));
    // A refused data request leaves the event open with its length known, whereas a refused end
    // comes after the report was handed on, so the collection is over.
    QCOMPARE(m_manager->isCollecting(), !atEnd);
    // Zero for two reasons: no data ever came in the first case, and the finished collection was
    // reset in the second.
    QCOMPARE(m_manager->receivedCount(), 0);
    if (atEnd) {
        QCOMPARE(recorder.events, QStringList { "DOOR slave" });
        QCOMPARE(recorder.reports.size(), 1);
    } else {
        QCOMPARE(m_manager->announcedLength(), 100);
    }
}

QTEST_GUILESS_MAIN(TestSlaveAuditEvents)
#include "tst_slaveauditevents.moc"
