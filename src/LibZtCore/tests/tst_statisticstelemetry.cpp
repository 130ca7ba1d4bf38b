/*
 * Logs telemetry occurrences through Statistics::logTelemetryEvent at instants set by a TestClock,
 * then reads the Evadts_Telemetry rows back as text and compares them. Other cases follow the same
 * occurrence outwards, to the notifyConnectivityTelemetryEvent signal, the Televend queue and the
 * AuditDevicesManager list, or break a database step with a trigger and expect no trace of it.
 * Events parsed from a slave's report are checked as a list and then stored through the machine.
 * The cases share one fixture, so init() and cleanup() must restore the table, audit settings,
 * clock, trigger and database connection between them. The process runs in the Europe/Berlin zone,
 * and the expected dates and times are local to it.
 */
#include "LogCatcher.h"
#include "RawFile.h"
#include "StatisticsFixture.h"
#include "TestClock.h"

#include "LogLevel.h"
#include "configuration/Configuration.h"
#include "configuration/TelevendSettings.h"
#include "database/MachineDatabase.h"
#include "envvar/EnvVars.h"
#include "evadts/EvadtsReport.h"
#include "machine/Machine.h"
#include "statistics/Statistics.h"
#include "statistics/StatisticsInterface.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

#include <memory>

using zttools::envvar::EnvVars::EncryptedMachine;

namespace {

using Event = Statistics::TelemetryEvent;
using Connectivity = Statistics::ConnectivityTelemetryEvent;

QDateTime utc(QString const &text) { return QDateTime::fromString(text, Qt::ISODate).toUTC(); }

// One step of a scenario: the clock's instant and the occurrence recorded then.
struct Step
{
    // Given to the TestClock before the occurrence is logged. The cases write it in UTC, so it
    // stays unambiguous when the local hour repeats in October.
    QDateTime at;
    // True records a start, false an end. In the table these become Activity 2 and 3.
    bool active;
};

// Flattens the events into one string, so a single comparison covers number, order and content. An
// end of JAM from a slave with user data u1 and u2 gives "JAM end slave [u1] [u2]"; an empty list
// gives an empty string.
QString texts(QList<Event> const &events)
{
    QStringList lines;
    for (Event const &event : events)
        lines.append(QStringLiteral("%1 %2 %3 [%4] [%5]")
                         .arg(event.name)
                         .arg(event.active ? "start" : "end")
                         .arg(event.isSlaveEvent ? "slave" : "own")
                         .arg(event.userDefined1, event.userDefined2));
    return lines.join(QLatin1Char('|'));
}

} // namespace

// Lets QTest carry a list of steps as a data column. The macro has to stand at global scope,
// outside the unnamed namespace that holds Step.
Q_DECLARE_METATYPE(QList<Step>)

// The machine's telemetry events in the machine database, passed on to the connectivity queue and the audit
// line. The fixture is built once; each case starts from an empty telemetry table.
class TestStatisticsTelemetry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void occurrences_data();
    void occurrences();
    void userDataAndReadBack();
    void forwarding_data();
    void forwarding();
    void failedStep_data();
    void failedStep();
    void fromReport_data();
    void fromReport();
    void slaveAndOwnEvents();
    void eventNames();

private:
    Statistics *hub() const { return m_fixture->hub(); }
    // Gives one string per matching row, its columns joined by "|" and NULL spelled out, so an
    // empty list means there is no such row. The name goes into the SQL as it is and must not
    // contain a quote.
    QStringList row(QString const &name, QString const &columns) const
    {
        return m_fixture->rows(
            QStringLiteral("SELECT %1 FROM Evadts_Telemetry WHERE Name = '%2'").arg(columns, name));
    }
    // Works on the database file by its path, so cleanup() can use it while the machine's own
    // connection is closed. A failed QCOMPARE marks the test as failed but returns only from this
    // helper; the calling method goes on.
    void execute(QStringList const &statements) const
    {
        QCOMPARE(runOnFile(m_fixture->file, statements), QStringList());
    }

    // Exists from initTestCase() to cleanupTestCase(); hub(), row() and execute() dereference it
    // and are valid only in between.
    std::unique_ptr<StatisticsFixture> m_fixture;
    // TZ as it was before the tests. A null array means the variable was not set, which differs
    // from set but empty.
    QByteArray m_zone;
};

void TestStatisticsTelemetry::initTestCase()
{
    // QSignalSpy stores signal arguments as QVariant and needs the type registered before it can
    // record a Connectivity event.
    qRegisterMetaType<Connectivity>();
    EncryptedMachine.set(false);
    // A zone with summer time: its changes fall between starts and ends.
    m_zone = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    // Makes the C library read the changed TZ. This comes before the fixture is built, so nothing
    // in the fixture starts out in the previous zone.
    tzset();
    m_fixture = std::make_unique<StatisticsFixture>();
    QVERIFY(m_fixture->opened);
    // With Televend off, an occurrence is signalled at once instead of waiting in the machine's
    // queue. The cases that count signals rely on this; forwarding() switches it on for a while.
    m_fixture->configuration()->televendSettings()->setEnabled(false);
}

void TestStatisticsTelemetry::cleanupTestCase()
{
    // The fixture goes first, while the zone it worked in is still set.
    m_fixture.reset();
    if (m_zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", m_zone);
    tzset();
}

void TestStatisticsTelemetry::init()
{
    execute({ QStringLiteral("DELETE FROM Evadts_Telemetry") });
    // forwarding() and failedStep() change protocol and mode on the shared hub, so both are put
    // back before each case.
    hub()->setAuditProtocol(AbstractAuditProtocol::AuditProtocolDisabled);
    hub()->setEvadtsMode(AbstractAuditProtocol::EvadtsModeSerialRS232);
}

void TestStatisticsTelemetry::cleanup()
{
    LocalClock::setSource({});
    // The trigger is stored in the database file and would outlive its case: the next CREATE
    // TRIGGER with the same name would fail. Only failedStep() creates it, hence IF EXISTS.
    execute({ QStringLiteral("DROP TRIGGER IF EXISTS refuse") });
    // eventNames() closes the shared database on purpose. Reopening it here also works when that
    // test stops early at a failed check.
    if (m_fixture->machine()->machineDatabase()->dbConst().isOpen())
        return;
    QVERIFY(m_fixture->machine()->machineDatabase()->open(m_fixture->file, AbstractDatabase::MustExist));
}

void TestStatisticsTelemetry::occurrences_data()
{
    QTest::addColumn<QList<Step>>("steps");
    // Count since init, count since reset, activity, date, time, time with ms, durations in ms and minutes,
    // totals in ms and minutes.
    QTest::addColumn<QString>("expected");
    // 09:00:00.250 UTC is 10:00:00.250 in Berlin in January, so the rows show 100000 and
    // 100000250.
    QDateTime const winter = utc(QStringLiteral("2025-01-14T09:00:00.250Z"));
    // The table's columns have no default: what no step wrote is NULL.
    QTest::newRow("first start") << QList<Step> { { winter, true } }
                                 << "1|1|2|20250114|100000|100000250|NULL|NULL|NULL|NULL";
    QTest::newRow("two starts: counted twice, the second's time")
        << QList<Step> { { winter, true }, { winter.addSecs(30), true } }
        << "2|2|2|20250114|100030|100030250|NULL|NULL|NULL|NULL";
    // An end alone writes the activity and zero durations, but no counters and no date or time,
    // because those belong to a start.
    QTest::newRow("end without a start") << QList<Step> { { winter, false } }
                                         << "NULL|NULL|3|NULL|NULL|NULL|0|0|0|0";
    // Minutes are whole minutes, rounded down: 90000 ms count as 1. Date and time remain those of
    // the start.
    QTest::newRow("end 90 s after the start")
        << QList<Step> { { winter, true }, { winter.addSecs(90), false } }
        << "1|1|3|20250114|100000|100000250|90000|1|90000|1";
    // The total minutes come from the total milliseconds, not from adding up minutes. 90000 +
    // 45000 = 135000 ms gives 2 minutes, while the single durations of 1 and 0 minutes would add
    // up to only 1.
    QTest::newRow("durations add up")
        << QList<Step> { { winter, true }, { winter.addSecs(90), false }, { winter.addSecs(600), true },
               { winter.addSecs(600 + 45), false } }
        << "2|2|3|20250114|101000|101000250|45000|0|135000|2";
    // 02:15 summer time to 02:45 winter time: an hour and a half, not half an hour.
    QTest::newRow("across the end of summer time")
        << QList<Step> { { utc(QStringLiteral("2025-10-26T00:15:00Z")), true },
               { utc(QStringLiteral("2025-10-26T01:45:00Z")), false } }
        << "1|1|3|20251026|021500|021500000|5400000|90|5400000|90";
    // 01:30 winter time to 03:30 summer time: one hour.
    QTest::newRow("across the start of summer time")
        << QList<Step> { { utc(QStringLiteral("2025-03-30T00:30:00Z")), true },
               { utc(QStringLiteral("2025-03-30T01:30:00Z")), false } }
        << "1|1|3|20250330|013000|013000000|3600000|60|3600000|60";
}

// Each occurrence updates the event's row; an end gives the time since the latest start.
void TestStatisticsTelemetry::occurrences()
{
    QFETCH(QList<Step>, steps);
    QFETCH(QString, expected);
    TestClock clock;
    for (Step const &step : steps) {
        clock.set(step.at);
        QVERIFY(hub()->logTelemetryEvent({ QStringLiteral("DOOR"), step.active, false, QString(), QString() }));
    }
    // The expected list has a single entry, so this also proves that repeated occurrences of one
    // name share one row.
    QCOMPARE(row(QStringLiteral("DOOR"),
                 QStringLiteral("CountSinceInit, CountLastReset, Activity, Date, Time, TimeWithMs, DurationMs, "
                                "DurationMins, TotalDurationMs, TotalDurationMins")),
        QStringList { expected });
}

// The user data of the latest occurrence stay; the connectivity event carries the row read back.
void TestStatisticsTelemetry::userDataAndReadBack()
{
    TestClock clock(utc(QStringLiteral("2025-06-02T08:00:00Z")));
    QSignalSpy passed(hub(), &Statistics::notifyConnectivityTelemetryEvent);
    QVERIFY(hub()->logTelemetryEvent({ QStringLiteral("EGS"), true, false, QStringLiteral("u1"), QStringLiteral("u2") }));
    // Changes the stored row behind the hub's back. The next event can show these values only if
    // it is read from the table and not kept in memory. No WHERE is needed, as EGS is the only
    // row.
    execute({ QStringLiteral("UPDATE Evadts_Telemetry SET TotalDurationMs = 1000, CountLastReset = 0") });
    clock.set(utc(QStringLiteral("2025-06-02T08:02:00Z")));
    QVERIFY(hub()->logTelemetryEvent({ QStringLiteral("EGS"), false, false, QString(), QStringLiteral("end") }));
    // The end's empty first text replaces "u1", and it is stored as an empty string: a NULL would
    // appear as "NULL" between the bars.
    QCOMPARE(row(QStringLiteral("EGS"), QStringLiteral("IsSlaveEvent, UserDefined1, UserDefined2")),
        QStringList { "0||end" });
    QCOMPARE(passed.count(), 2);
    Connectivity const end = passed.at(1).at(0).value<Connectivity>();
    // Fields not set below keep their defaults and are compared too, so the event's first user
    // text must be empty again.
    Connectivity expected;
    expected.name = QStringLiteral("EGS");
    expected.active = false;
    expected.userDefined2 = QStringLiteral("end");
    // The event carries the instant of the end itself, although the row's Date and Time still hold
    // the start.
    expected.dateTime = utc(QStringLiteral("2025-06-02T08:02:00Z")).toLocalTime();
    expected.countSinceInit = 1;
    expected.countLastReset = 0;
    expected.durationMs = 120000;
    // The 1000 ms planted in the row plus the 120000 ms between 08:00 and 08:02.
    expected.totalDurationMs = 121000;
    QCOMPARE(end, expected);
    QCOMPARE(passed.at(0).at(0).value<Connectivity>().userDefined1, QStringLiteral("u1"));
    QVERIFY(passed.at(0).at(0).value<Connectivity>().active);
}

void TestStatisticsTelemetry::forwarding_data()
{
    // Mode and protocol travel as plain int and are cast back to their enums in forwarding().
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<bool>("toAuditLine");
    QTest::newRow("telemetry mode, DDCMP") << int(AbstractAuditProtocol::EvadtsModeTelemetry)
                                           << int(AbstractAuditProtocol::AuditProtocolDdcmp) << true;
    QTest::newRow("telemetry mode, DEX/UCS") << int(AbstractAuditProtocol::EvadtsModeTelemetry)
                                             << int(AbstractAuditProtocol::AuditProtocolDexucs) << true;
    QTest::newRow("telemetry mode, audit off") << int(AbstractAuditProtocol::EvadtsModeTelemetry)
                                               << int(AbstractAuditProtocol::AuditProtocolDisabled) << false;
    // A protocol is set here, so the mode alone must keep the event off the audit line.
    QTest::newRow("serial mode") << int(AbstractAuditProtocol::EvadtsModeSerialRS232)
                                 << int(AbstractAuditProtocol::AuditProtocolDdcmp) << false;
}

// Every occurrence reaches the connectivity queue; the audit line only in telemetry mode with a protocol.
void TestStatisticsTelemetry::forwarding()
{
    QFETCH(int, mode);
    QFETCH(int, protocol);
    QFETCH(bool, toAuditLine);
    hub()->setEvadtsMode(AbstractAuditProtocol::EvadtsMode(mode));
    hub()->setAuditProtocol(AbstractAuditProtocol::AuditProtocol(protocol));
    AuditDevicesManager *manager = hub()->auditsDeviceManager();
    // init() does not empty this list, so the test compares its growth and not its absolute size.
    int const before = manager->telemetryEvents().size();
    // Televend waiting for its connection: the event waits in the machine's queue.
    m_fixture->configuration()->televendSettings()->setEnabled(true);
    Machine *machine = m_fixture->machine();
    machine->setTelevendCloudConnected(false);
    TestClock clock(utc(QStringLiteral("2025-02-03T12:34:56.789Z")));
    QVERIFY(hub()->logTelemetryEvent({ QStringLiteral("FILL"), true, false, QStringLiteral("a"), QStringLiteral("b") }));
    QVERIFY(!machine->televendEvents().isEmpty());
    // Copied before the queue is processed, to compare with what the signal delivers later.
    Connectivity const queued = machine->televendEvents().last();
    QCOMPARE(queued.name, QStringLiteral("FILL"));
    QCOMPARE(queued.countSinceInit, 1u);
    QCOMPARE(queued.userDefined2, QStringLiteral("b"));
    QSignalSpy passed(hub(), &Statistics::notifyConnectivityTelemetryEvent);
    // Once Televend is off, processing the queue no longer waits for a connection and emits the
    // held event. The spy is created just before, so it sees only this delivery.
    m_fixture->configuration()->televendSettings()->setEnabled(false);
    machine->processTelevendEvents();
    QVERIFY(!passed.isEmpty());
    QCOMPARE(passed.last().at(0).value<Connectivity>(), queued);

    QCOMPARE(manager->telemetryEvents().size(), before + (toAuditLine ? 1 : 0));
    if (!toAuditLine)
        return;
    QVariantMap const sent = manager->telemetryEvents().last();
    // QVariantMap returns its keys sorted, so the list must be alphabetical. The comparison is
    // exact: TimeWithMs, IsSlaveEvent and TotalDurationMs must not be sent.
    QCOMPARE(sent.keys(),
        (QStringList { "Activity", "CountLastReset", "CountSinceInit", "Date", "DurationMins", "DurationMs", "Name",
            "Time", "TotalDurationMins", "UserDefined1", "UserDefined2" }));
    QCOMPARE(sent.value(QStringLiteral("Name")).toString(), QStringLiteral("FILL"));
    QCOMPARE(sent.value(QStringLiteral("Date")).toString(), QStringLiteral("20250203"));
    // 12:34:56.789 UTC is 13:34:56 in Berlin in February; the milliseconds are dropped.
    QCOMPARE(sent.value(QStringLiteral("Time")).toString(), QStringLiteral("133456"));
    QCOMPARE(sent.value(QStringLiteral("Activity")).toInt(), 2);
    QCOMPARE(sent.value(QStringLiteral("CountSinceInit")).toInt(), 1);
    QCOMPARE(sent.value(QStringLiteral("UserDefined1")).toString(), QStringLiteral("a"));
}

void TestStatisticsTelemetry::failedStep_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QStringList>("lines");
    // %1 takes the operation with its columns, %2 an optional WHEN condition. RAISE(ABORT) makes
    // the matching statement fail and undoes that statement.
    QString const before = QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON Evadts_Telemetry %2 BEGIN SELECT "
                                          "RAISE(ABORT, 'refused'); END");
    QTest::newRow("insert of a new event")
        << before.arg("INSERT", "WHEN NEW.Name = 'NEW'") << true
        << QStringList { "Failed in INSERT !", "Failed adding event to database !" };
    // "UPDATE OF" fires only for statements that set the named column, so each case below can pick
    // out one step.
    QTest::newRow("counters of a start")
        << before.arg("UPDATE OF CountSinceInit", "") << true
        << QStringList { "Database error for event \"OLD\" !", "Failed reading back event from database" };
    // The counters are already raised when this step is refused. The row must still show 4 and 2,
    // so the earlier step has to be undone as well.
    QTest::newRow("update of a start after its counters")
        << before.arg("UPDATE OF Date", "") << true
        << QStringList { "Database error for event \"OLD\" !", "Failed reading back event from database" };
    QTest::newRow("update of an end") << before.arg("UPDATE OF Activity", "WHEN NEW.Activity = 3") << false
                                      << QStringList { "Database error for event \"OLD\" !",
                                             "Failed reading back event from database" };
}

// A failed step leaves the row as it was, logs the step's lines and passes nothing on.
void TestStatisticsTelemetry::failedStep()
{
    QFETCH(QString, trigger);
    QFETCH(bool, active);
    QFETCH(QStringList, lines);
    // Telemetry mode with a protocol is the combination that feeds the audit line, so an unchanged
    // list below is due to the failure and not to the settings.
    hub()->setEvadtsMode(AbstractAuditProtocol::EvadtsModeTelemetry);
    hub()->setAuditProtocol(AbstractAuditProtocol::AuditProtocolDdcmp);
    // Prepares a finished event with known values. The trigger is created last, after the setup
    // statements have run.
    execute({ QStringLiteral("INSERT INTO Evadts_Telemetry (Name, CountSinceInit, CountLastReset, Activity, Date, "
                             "Time, TimeWithMs, TotalDurationMs, TotalDurationMins) VALUES ('OLD', 4, 2, 3, "
                             "'20250101', '000000', '000000000', 5000, 0)"),
        QStringLiteral("UPDATE Evadts_Telemetry SET DurationMs = 1, DurationMins = 0"), trigger });
    // The expected log line decides the name: the insert case needs an event without a row, the
    // others must hit the prepared one.
    QString const name = lines.first().startsWith(QLatin1String("Failed in INSERT")) ? QStringLiteral("NEW")
                                                                                      : QStringLiteral("OLD");
    AuditDevicesManager *manager = hub()->auditsDeviceManager();
    int const sent = manager->telemetryEvents().size();
    QSignalSpy passed(hub(), &Statistics::notifyConnectivityTelemetryEvent);
    LogCatcher log;
    TestClock clock(utc(QStringLiteral("2025-05-05T10:00:00Z")));
    QVERIFY(!hub()->logTelemetryEvent({ name, active, false, QStringLiteral("x"), QString() }));
    for (QString const &line : qAsConst(lines))
        QVERIFY2(log.contains(line, LogLevel::Warning), qPrintable(line));
    QCOMPARE(passed.count(), 0);
    QCOMPARE(manager->telemetryEvents().size(), sent);
    QCOMPARE(m_fixture->machine()->televendEvents().size(), 0);
    // These are the prepared values, unchanged. UserDefined1 is still NULL, so the "x" of the
    // refused occurrence was not written either.
    QCOMPARE(row(QStringLiteral("OLD"),
                 QStringLiteral("CountSinceInit, CountLastReset, Activity, Date, Time, TotalDurationMs, DurationMs, "
                                "DurationMins, UserDefined1")),
        QStringList { "4|2|3|20250101|000000|5000|1|0|NULL" });
    // After the refused insert no partly filled row may remain.
    QVERIFY(row(QStringLiteral("NEW"), QStringLiteral("Name")).isEmpty());
}

void TestStatisticsTelemetry::fromReport_data()
{
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<QString>("events");
    QTest::addColumn<QString>("error");
    // The first user text is the sixth element of EA1, the second the fourth of EA2, and the fifth
    // of EA2 tells start (1) from end (0). JAM therefore becomes an end with u1 and u2.
    QTest::newRow("pairs in text order") << QByteArray("DXS*ZTX0000001*VA*V0/6*1\r\n"
                                                       "EA1*DOOR*251026*0215**\r\n"
                                                       "EA2*DOOR*3*1**1\r\n"
                                                       "EA1*JAM*251026*0216***u1\r\n"
                                                       "EA2*JAM*1*1*u2*0\r\n")
                                         << "DOOR start slave [] []|JAM end slave [u1] [u2]"
                                         << "";
    QTest::newRow("no events") << QByteArray("DXS*ZTX0000001*VA*V0/6*1\r\n") << "" << "";
    // Two EA1 lines face one EA2 line. The DOOR pair would be complete, yet the whole report is
    // rejected.
    QTest::newRow("more starts than activities") << QByteArray("EA1*DOOR\r\nEA1*JAM\r\nEA2*DOOR*1*1**1\r\n") << ""
                                                 << "EA1/EA2 inconsistency !";
    QTest::newRow("no name") << QByteArray("EA1\r\nEA2*DOOR*1*1**1\r\n") << ""
                             << "Invalid report. No EA101.";
    // EA2 stops after its fourth element here, so the activity is absent, which is reported
    // differently from a wrong value.
    QTest::newRow("no activity") << QByteArray("EA1*DOOR\r\nEA2*DOOR*1*1\r\n") << ""
                                 << "Invalid report. No EA205.";
    // DOOR is valid, but JAM's 2 empties the whole result. A report knows only 0 and 1; the 2 and
    // 3 in the table are a separate coding.
    QTest::newRow("activity 2 drops the events before it")
        << QByteArray("EA1*DOOR\r\nEA2*DOOR*1*1**1\r\nEA1*JAM\r\nEA2*JAM*1*1**2\r\n") << ""
        << "Invalid EA205 field. Expected 0 or 1.";
    QTest::newRow("activity not a number") << QByteArray("EA1*DOOR\r\nEA2*DOOR*1*1**on\r\n") << ""
                                           << "Invalid EA205 field. Expected 0 or 1.";
}

// A slave's report fragment: its EA1/EA2 pairs as slave events, nothing when one of them is invalid.
void TestStatisticsTelemetry::fromReport()
{
    QFETCH(QByteArray, report);
    QFETCH(QString, events);
    QFETCH(QString, error);
    EvadtsReport parsed;
    parsed.parseReport(report);
    LogCatcher log;
    QCOMPARE(texts(Event::fromReport(parsed)), events);
    // An empty error column stands for success, where no "Invalid" line may be logged at error
    // level. Otherwise the exact text is required.
    if (error.isEmpty())
        QVERIFY(!log.contains(QStringLiteral("Invalid"), LogLevel::Error));
    else
        QVERIFY(log.contains(error, LogLevel::Error));
}

// The slave's events are marked in their rows, which the reset of the slave's statistics clears; the machine's
// own events come through the statistics adapter unmarked.
void TestStatisticsTelemetry::slaveAndOwnEvents()
{
    EvadtsReport report;
    report.parseReport("EA1*COLD_DOOR\r\nEA2*COLD_DOOR*1*1**1\r\n");
    QList<Event> const events = Event::fromReport(report);
    QCOMPARE(events.size(), 1);
    m_fixture->machine()->onEVADTSEventReceivedFromSlave(events);
    m_fixture->machine()->statisticsInterface()->onTelemetryEvent(
        QStringLiteral("DOOR"), true, QStringLiteral("d1"), QStringLiteral("d2"));
    // The slave's report said 1 for the start and the row says 2, the same as for the machine's
    // own event. Sorting by name fixes the order of the two rows.
    QCOMPARE(m_fixture->rows(QStringLiteral("SELECT Name, IsSlaveEvent, Activity, UserDefined1, UserDefined2 FROM "
                                            "Evadts_Telemetry ORDER BY Name")),
        (QStringList { "COLD_DOOR|1|2||", "DOOR|0|2|d1|d2" }));
    // Only the row marked as a slave event goes; DOOR must survive the reset.
    QVERIFY(hub()->clearEvadtsStatistics(Statistics::ResetSlave, false, false));
    QCOMPARE(hub()->telemetryEventNames(), QStringList { "DOOR" });
}

// The names of the rows; none when the table cannot be read.
void TestStatisticsTelemetry::eventNames()
{
    QCOMPARE(hub()->telemetryEventNames(), QStringList());
    // "A" is logged twice but has one row, so three names are expected from four occurrences.
    for (char const *name : { "B", "A", "C", "A" })
        QVERIFY(hub()->logTelemetryEvent({ QLatin1String(name), true, false, QString(), QString() }));
    // One name per row, in whatever order the database gives them.
    QStringList names = hub()->telemetryEventNames();
    names.sort();
    QCOMPARE(names, (QStringList { "A", "B", "C" }));
    m_fixture->machine()->machineDatabase()->close();
    LogCatcher log;
    // A failed read gives the same empty list as an empty table; only the logged warning tells
    // them apart.
    QCOMPARE(hub()->telemetryEventNames(), QStringList());
    QVERIFY(log.contains(QStringLiteral("Failed in SELECT !"), LogLevel::Warning));
    // Logging also reports failure while the database is closed. cleanup() opens it again
    // afterwards.
    QVERIFY(!hub()->logTelemetryEvent({ QStringLiteral("A"), true, false, QString(), QString() }));
}

// Generates a main() with a QCoreApplication, so no display is needed. The .moc include after it
// supplies the meta-object code, required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestStatisticsTelemetry)
#include "tst_statisticstelemetry.moc"
