/*
 * Drives a MachineInterface and checks what it gives an audit: event blocks, recorded event rows,
 * the serial number, the platform, report objects and the setting of the clock. One statistics
 * fixture, built in initTestCase, is shared by the slots; init marks how far the runner's list of
 * command lines has grown and cleanup puts the platform back to desktop, so a slot sees its own
 * runs and not those of earlier ones. The clock cases come in by a direct call or by a DDCMP
 * terminal on a pseudo-terminal line, and are judged by the recorded commands and the captured
 * log. The last slot drops the shared fixture, so a slot placed after it would find no machine.
 */
#include "DdcmpPtyLink.h"
#include "LogCatcher.h"
#include "PtyPair.h"
#include "StatisticsFixture.h"
#include "SystemRootFixture.h"
#include "TestClock.h"
#include "TestCoreEnvironment.h"

#include "AbstractEvadts.h"
#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "LogLevel.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ZtSqlQuery.h"
#include "envvar/EnvVars.h"
#include "evadts/EvadtsBlock.h"
#include "machine/Machine.h"
#include "statistics/AuditDevicesManager.h"
#include "statistics/EvadtsWalkObjects.h"
#include "statistics/MachineInterface.h"
#include "statistics/Statistics.h"
#include "statistics/StatisticsDatabasePlugin.h"

#include <QJsonObject>
#include <QPointer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <memory>

using zttools::envvar::EnvVars::EncryptedMachine;

namespace {

// clockRuns() compares the first word of a recorded line with these names. With timedatectl in the
// list, a run of it would show up as an unexpected entry instead of going unnoticed.
QStringList const clockPrograms { QStringLiteral("timedatectl"), QStringLiteral("date"), QStringLiteral("hwclock") };

// Keeps the order of the blocks, so the result can be compared with an expected EA1, EA2 pair. The
// blocks stay the caller's to delete.
QStringList rendered(QVector<EvadtsBlock *> const &blocks)
{
    QStringList lines;
    for (EvadtsBlock *block : blocks)
        lines.append(block->toString());
    return lines;
}

} // namespace

class TstMachineInterface : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void eventBlocks_data();
    void eventBlocks();
    void eventRows_data();
    void eventRows();
    void serialNumber();
    void platformKind_data();
    void platformKind();
    void reportObjects();
    void clockSetDirectly_data();
    void clockSetDirectly();
    void clockSetByTerminal_data();
    void clockSetByTerminal();
    // Last: the machine goes.
    void withoutMachine();

private:
    // Goes through m_fixture without a check, so it may be called only between initTestCase and
    // the reset in withoutMachine.
    Machine *machine() const { return m_fixture->machine(); }
    // The clock programs the machine ran in this test, "program arg arg" each.
    QStringList clockRuns() const;

    // Empty before initTestCase and again after withoutMachine; init and cleanup also run around
    // that last slot, which is why cleanup tests the pointer before using it.
    std::unique_ptr<StatisticsFixture> m_fixture;
    // Length of the runner's list when the current data row began. The list keeps growing over the
    // whole run, so clockRuns() skips this many entries.
    int m_runsBefore = 0;
};

void TstMachineInterface::initTestCase()
{
    // Set before the fixture is built, so that whatever the fixture starts already works in this
    // zone. Without summer time no wall time used here is skipped or doubled by a change of
    // offset.
    TestClock::useZoneWithoutSummerTime();
    EncryptedMachine.set(false);
    m_fixture = std::make_unique<StatisticsFixture>();
    // A failed check here makes Qt Test skip all the test slots, so these can use the fixture and
    // its runner without testing them again.
    QVERIFY(m_fixture->opened);
    QVERIFY(m_fixture->group->system());
    // The plain date command: its arguments show every value set.
    gHardwareEnv->hardwareSettingsNonConst()->setHasTimeDateCtl(false);
}

void TstMachineInterface::cleanupTestCase() { m_fixture.reset(); }

// Qt Test calls this before each data row and not just once per slot, so the commands of one row
// are not counted in the next.
void TstMachineInterface::init()
{
    // The environment's services run programs from other threads too: the runner's list is read under its lock.
    if (m_fixture)
        m_runsBefore = m_fixture->group->system()->commandLines().size();
}

// Runs after a failed check and after an early return too, so a slot may set the board platform
// and leave without restoring it.
void TstMachineInterface::cleanup()
{
    if (m_fixture)
        m_fixture->group->environment()->setPlatform(HardwareEnvironment::PlatformDesktop);
}

// With 12 lines recorded before the test and three after it, say a service's program, "date -u
// ..." and "hwclock -w", the first 12 are skipped, the service's line is dropped and the other two
// come back in the order they ran.
QStringList TstMachineInterface::clockRuns() const
{
    QStringList runs;
    for (QString const &line : m_fixture->group->system()->commandLines().mid(m_runsBefore)) {
        // The first word alone decides: "hwclock -w" gives "hwclock", while a program that merely
        // has "date" among its arguments does not count.
        if (clockPrograms.contains(line.section(QLatin1Char(' '), 0, 0)))
            runs.append(line);
    }
    return runs;
}

// The expected texts show where each value goes: EA1 takes name, date, time, the two durations and
// the first user text; EA2 takes name, the two counts, the second user text, the activity and the
// total duration. A value missing from the event leaves its place empty between the asterisks.
void TstMachineInterface::eventBlocks_data()
{
    QTest::addColumn<QVariantMap>("event");
    QTest::addColumn<QStringList>("expected");
    QVariantMap full { { "Name", "DOOR" }, { "Date", "20240305" }, { "Time", "140709" }, { "DurationMins", 3 },
        { "DurationMs", 180500 }, { "UserDefined1", "front" }, { "CountLastReset", 2 }, { "CountSinceInit", 7 },
        { "UserDefined2", "left" }, { "Activity", 2 }, { "TotalDurationMins", 12 } };
    QTest::newRow("full, started") << full
                                   << QStringList { "EA1*DOOR*20240305*140709*3*180500*front",
                                          "EA2*DOOR*2*7*left*1*12" };
    // Replaces the value under the existing key. The row above already holds its own copy of the
    // map, so it keeps activity 2.
    full.insert("Activity", 3);
    QTest::newRow("full, ended") << full
                                 << QStringList { "EA1*DOOR*20240305*140709*3*180500*front", "EA2*DOOR*2*7*left*0*12" };
    // The activity as the statistics table gives it, a text.
    QTest::newRow("started, as text") << QVariantMap { { "Name", "DOOR" }, { "Activity", "2" } }
                                      << QStringList { "EA1*DOOR*****", "EA2*DOOR****1*" };
    // In a block only activity 2 gives "1"; 0, 1 and 3 all give "0".
    QTest::newRow("activity 0") << QVariantMap { { "Name", "DOOR" }, { "Activity", 0 } }
                                << QStringList { "EA1*DOOR*****", "EA2*DOOR****0*" };
    QTest::newRow("activity 1") << QVariantMap { { "Name", "DOOR" }, { "Activity", 1 } }
                                << QStringList { "EA1*DOOR*****", "EA2*DOOR****0*" };
    // A text that is no number is treated like an event that has not started, and the rest of the
    // block is still filled.
    QTest::newRow("activity not a number") << QVariantMap { { "Name", "DOOR" }, { "Activity", "on" } }
                                           << QStringList { "EA1*DOOR*****", "EA2*DOOR****0*" };
    QTest::newRow("name only") << QVariantMap { { "Name", "DOOR" } }
                               << QStringList { "EA1*DOOR*****", "EA2*DOOR****0*" };
    // The time is passed on as it was given: "0930" keeps its four digits and is not filled up to
    // six.
    QTest::newRow("partial") << QVariantMap { { "Name", "FILL" }, { "Time", "0930" }, { "CountSinceInit", 4 } }
                             << QStringList { "EA1*FILL**0930***", "EA2*FILL**4**0*" };
    // Even an event without any value gives both blocks, and the activity is the one element with
    // a content, "0".
    QTest::newRow("empty") << QVariantMap() << QStringList { "EA1******", "EA2*****0*" };
}

// Two new blocks, EA1 then EA2, six elements each; EA205 is "1" only for a started event.
void TstMachineInterface::eventBlocks()
{
    QFETCH(QVariantMap, event);
    MachineInterface machineInterface;
    QVector<EvadtsBlock *> const blocks = machineInterface.blocksFromEvent(event);
    // Ends the slot on a wrong count, before at(0) and at(1) below would go out of range.
    QCOMPARE(blocks.size(), 2);
    for (EvadtsBlock *block : blocks) {
        QCOMPARE(block->name(), QStringLiteral("EA"));
        // Data elements count from 1. All six must exist even when they hold nothing, and a
        // seventh must not.
        for (int element = 1; element <= 6; ++element)
            QVERIFY(block->findDataElement(element));
        QVERIFY(!block->findDataElement(7));
    }
    QCOMPARE(blocks.at(0)->number(), 1);
    QCOMPARE(blocks.at(1)->number(), 2);
    QTEST(rendered(blocks), "expected");
    // The interface hands over plain pointers, so the test deletes them once the texts have been
    // compared.
    qDeleteAll(blocks);
}

void TstMachineInterface::eventRows_data()
{
    QTest::addColumn<int>("activity");
    QTest::addColumn<QString>("expected");
    // -1: as the hub leaves the row after the event started; -2: after it ended.
    QTest::newRow("recorded start") << -1 << "1";
    // -2 logs the event a second time under the same name, now as not active.
    QTest::newRow("recorded end") << -2 << "0";
    // In a stored row 0 and 2 read as "1" while 1 and 3 read as "0". This differs from
    // blocksFromEvent, where 0 gives "0", so the two readings must not be merged.
    QTest::newRow("stored 0") << 0 << "1";
    QTest::newRow("stored 1") << 1 << "0";
    QTest::newRow("stored 2") << 2 << "1";
    QTest::newRow("stored 3") << 3 << "0";
}

// The event's row as the hub recorded it: its activity as "0" or "1", its date in six digits, its name as given.
void TstMachineInterface::eventRows()
{
    QFETCH(int, activity);
    Statistics *hub = m_fixture->hub();
    // Fixes the day the hub writes into the row: 5 March 2024 is stored as "20240305" and read
    // back by eventDate() as its last six digits, "240305".
    TestClock clock(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    // The database is shared by the rows of this test, so each case works on a name of its own:
    // the tag "recorded start" gives "EVENT_recorded_start".
    QString const name = QStringLiteral("EVENT_%1").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), '_');
    Statistics::TelemetryEvent event;
    event.name = name;
    QVERIFY(hub->logTelemetryEvent(event));
    if (activity == -2) {
        event.active = false;
        QVERIFY(hub->logTelemetryEvent(event));
    }
    if (activity >= 0) {
        // Overwrites the activity behind the hub's back, which brings in values that the two
        // logging calls of this test need not produce.
        QSqlQuery update(hub->plugin()->db());
        QVERIFY(update.prepare(QStringLiteral("UPDATE Evadts_Telemetry SET Activity = ? WHERE Name = ?")));
        update.addBindValue(activity);
        update.addBindValue(name);
        QVERIFY(update.exec());
        // With no row changed the test would go on to read the hub's own value, and some cases
        // could pass by chance.
        QCOMPARE(update.numRowsAffected(), 1);
    }
    // Made after the update, so it cannot have read the row's earlier activity.
    EvadtsEventObject object(name, hub->plugin());
    QVERIFY(!object.parent());
    QTEST(object.eventActivity(), "expected");
    QCOMPARE(object.eventDate(), QStringLiteral("240305"));
    QCOMPARE(object.eventName(), name);

    // The row on a query of the caller's: all its columns.
    ZtSqlQuery query(hub->plugin()->db(), Q_FUNC_INFO);
    // The caller's query is left standing on the row: the values below are read without another
    // call to next().
    QVERIFY(object.queryEvent(query));
    QCOMPARE(query.value(QStringLiteral("Name")).toString(), name);
    QCOMPARE(query.value(QStringLiteral("Date")).toString(), QStringLiteral("20240305"));
    // indexOf gives -1 for a column that the record lacks. This column is used by none of the
    // getters above, so its presence shows that the query is not narrowed to their columns.
    QVERIFY(query.record().indexOf(QStringLiteral("CountSinceInit")) >= 0);

    // A name without a row: null texts, not empty ones; the name all the same.
    EvadtsEventObject unknown(name + QStringLiteral("_UNKNOWN"), hub->plugin());
    // isNull is stricter than isEmpty: a text set to "" would fail here.
    QVERIFY(unknown.eventActivity().isNull());
    QVERIFY(unknown.eventDate().isNull());
    QCOMPARE(unknown.eventName(), name + QStringLiteral("_UNKNOWN"));
    ZtSqlQuery none(hub->plugin()->db(), Q_FUNC_INFO);
    QVERIFY(!unknown.queryEvent(none));
    // Without a database either.
    EvadtsEventObject detached(name, nullptr);
    QVERIFY(detached.eventActivity().isNull());
    QVERIFY(detached.eventDate().isNull());
}

// The machine's serial number when asked, an empty one included.
void TstMachineInterface::serialNumber()
{
    MachineInterface machineInterface;
    // The machine is shared by the slots, so its serial number is kept and put back at the end.
    QString const previous = machine()->machineSerialNumber();
    machine()->setMachineSerialNumber(QStringLiteral("ZT12345678"));
    QCOMPARE(machineInterface.machineSerialNumber(), QStringLiteral("ZT12345678"));
    // An empty one reads as none.
    machine()->setMachineSerialNumber(QStringLiteral(""));
    // The machine was given an empty text that is not null, yet the interface must return a null
    // one.
    QVERIFY(machineInterface.machineSerialNumber().isNull());
    machine()->setMachineSerialNumber(previous);
}

void TstMachineInterface::platformKind_data()
{
    QTest::addColumn<int>("platform");
    QTest::addColumn<bool>("board");
    QTest::newRow("desktop") << HardwareEnvironment::PlatformDesktop << false;
    QTest::newRow("board") << HardwareEnvironment::PlatformBoard << true;
}

void TstMachineInterface::platformKind()
{
    QFETCH(int, platform);
    // One interface serves both checks, before and after the platform changes. For the board row
    // its answer goes from false to true, so it must ask at each call and not remember the
    // platform from its construction.
    MachineInterface machineInterface;
    // This build is the desktop's.
    QVERIFY(!machineInterface.isPlatformBoard());
    m_fixture->group->environment()->setPlatform(platform);
    QTEST(machineInterface.isPlatformBoard(), "board");
}

// Each report object is new, on the hub's EVA-DTS thread, without parent, and stays the caller's when the
// interface goes.
void TstMachineInterface::reportObjects()
{
    Statistics *hub = m_fixture->hub();
    // The blocking call further down waits for this thread's event loop; on a thread that does not
    // run it would never come back.
    QVERIFY(hub->evadtsThread()->isRunning());
    // A QPointer turns null when its object is deleted. That shows both that the objects outlive
    // the interface and, at the end, that they are gone.
    QPointer<AbstractEvadts> first;
    QPointer<AbstractEvadts> second;
    {
        MachineInterface machineInterface;
        QVERIFY(machineInterface.hasStatistics());
        first = machineInterface.createEvadts();
        second = machineInterface.createEvadts();
    }
    QVERIFY(first);
    QVERIFY(second);
    QVERIFY(first != second);
    for (AbstractEvadts *evadts : { first.data(), second.data() }) {
        QCOMPARE(evadts->thread(), hub->evadtsThread());
        QVERIFY(!evadts->parent());
        QCOMPARE(evadts->owner(), nullptr);
    }
    // Its own slots run there: a lock taken and given back on that thread.
    bool locked = false;
    QObject owner;
    // The blocking connection makes the test wait until the lambda is done, so capturing its local
    // variables by reference is sound. It must be called from another thread than the object's
    // own, or it would deadlock.
    QMetaObject::invokeMethod(
        first.data(),
        [&] {
            // unlock is tried only after lock succeeded, so the flag stays false if either of them
            // fails.
            locked = first->lock(&owner) && first->unlock(&owner);
            return true;
        },
        Qt::BlockingQueuedConnection);
    QVERIFY(locked);
    // Gives events posted to the test's own thread a turn before the two pointers are checked
    // again.
    QCoreApplication::processEvents();
    QVERIFY(first);
    QVERIFY(second);
    // The objects belong to another thread, so they are deleted there by its event loop; the last
    // line waits until both pointers have turned null.
    first->deleteLater();
    second->deleteLater();
    QTRY_VERIFY(!first && !second);
}

// An empty command stands for a refusal. The others are built as month, day, hour, minute, year
// and seconds: 2024-02-29 08:05:03 becomes 02 29 08 05 2024 .03, written without spaces.
void TstMachineInterface::clockSetDirectly_data()
{
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QString>("command");
    QTest::newRow("February 30") << QList<int> { 2024, 2, 30, 10, 0, 0 } << QString();
    QTest::newRow("month 13") << QList<int> { 2024, 13, 1, 10, 0, 0 } << QString();
    QTest::newRow("hour 24") << QList<int> { 2024, 6, 15, 24, 0, 0 } << QString();
    QTest::newRow("minute 60") << QList<int> { 2024, 6, 15, 10, 60, 0 } << QString();
    // This date and the next exist in the calendar and are refused for their year. The two rows
    // after them are the first and last second of the accepted span, 2000 to 2099.
    QTest::newRow("1999") << QList<int> { 1999, 12, 31, 23, 59, 59 } << QString();
    QTest::newRow("2100") << QList<int> { 2100, 1, 1, 0, 0, 0 } << QString();
    QTest::newRow("2000-01-01") << QList<int> { 2000, 1, 1, 0, 0, 0 } << "date -u 010100002000.00";
    QTest::newRow("2099-12-31 23:59:59") << QList<int> { 2099, 12, 31, 23, 59, 59 } << "date -u 123123592099.59";
    QTest::newRow("February 29 of a leap year") << QList<int> { 2024, 2, 29, 8, 5, 3 } << "date -u 022908052024.03";
}

// On the board a valid date and time reaches the machine's clock commands (through the recording runner: no
// clock of this computer changes) with Event lines of the old and new time; anything else is refused with a
// Warning before the machine is asked.
void TstMachineInterface::clockSetDirectly()
{
    QFETCH(QList<int>, values);
    QFETCH(QString, command);
    m_fixture->group->environment()->setPlatform(HardwareEnvironment::PlatformBoard);
    // Supplies the old time that the Event line must quote, so that line can be compared word for
    // word.
    TestClock clock(QDateTime(QDate(2023, 7, 8), QTime(9, 10, 11)));
    MachineInterface machineInterface;
    LogCatcher log;
    bool const set = machineInterface.setDateTime(values[0], values[1], values[2], values[3], values[4], values[5]);
    // Ties the result to the data: true exactly for the rows that expect a command.
    QCOMPARE(set, !command.isEmpty());
    if (command.isEmpty()) {
        QCOMPARE(clockRuns(), QStringList());
        QVERIFY2(log.contains(QStringLiteral("bool MachineInterface::setDateTime(int, int, int, int, int, int) Date "
                                             "and time refused, clock not set:"),
                     LogLevel::Warning),
            qPrintable(log.messages().join('\n')));
        QVERIFY(!log.contains(QStringLiteral("Machine::setMachineDateTime")));
        QVERIFY(!log.contains(QStringLiteral("Set Date/Time to"), LogLevel::Event));
        return;
    }
    // The order counts: date sets the system clock and hwclock -w then copies it to the hardware
    // clock. The other way round the old time would be stored.
    QCOMPARE(clockRuns(), (QStringList { command, QStringLiteral("hwclock -w") }));
    QString const wanted = QDateTime(QDate(values[0], values[1], values[2]), QTime(values[3], values[4], values[5]))
                               .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QVERIFY2(log.contains(QStringLiteral("bool MachineInterface::setDateTime(int, int, int, int, int, int) Audit "
                                         "terminal set the clock from \"2023-07-08 09:10:11\" to \"%1\"")
                              .arg(wanted),
                 LogLevel::Event),
        qPrintable(log.messages().join('\n')));
    // The machine's own lines: the values, then its Event line.
    QVERIFY(log.contains(QStringLiteral("hour: %1  min: %2  seconds: %3  day: %4  month: %5  year: %6")
                             .arg(values[3])
                             .arg(values[4])
                             .arg(values[5])
                             .arg(values[2])
                             .arg(values[1])
                             .arg(values[0]),
        LogLevel::Debug));
    QVERIFY(log.contains(QStringLiteral("Set Date/Time to \""), LogLevel::Event));
    QVERIFY(!log.contains(QStringLiteral("refused"), LogLevel::Warning));
}

// The terminal's date ends at the minute, so the seconds of the command are 00: "2031-05-06 07:08"
// gives 05 06 07 08 2031 .00. The refused rows use an empty serial number as well as a set one,
// and the session must carry either.
void TstMachineInterface::clockSetByTerminal_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("identified");
    QTest::newRow("valid") << "2031-05-06 07:08"
                           << "date -u 050607082031.00"
                           << "ZT123456"
                           << "ZT123456";
    QTest::newRow("February 30") << "2031-02-30 10:00" << QString() << ""
                                 << "00000000";
    QTest::newRow("hour 24") << "2031-06-15 24:00" << QString() << "ZT123456"
                             << "ZT123456";
    QTest::newRow("month 13") << "2031-13-01 10:00" << QString() << ""
                              << "00000000";
}

// A DDCMP terminal identifying with the date on a line where the date is synchronised: a date the calendar
// knows sets the board's clock, any other is refused; the session goes on either way.
void TstMachineInterface::clockSetByTerminal()
{
    QFETCH(QString, date);
    QFETCH(QString, command);
    QFETCH(QString, serial);
    // Asked before the line is opened, so a computer without socat skips the test instead of
    // failing it.
    if (!PtyPair::socatAvailable())
        QSKIP("socat is needed for the audit line");
    // The pair has two ends: the audit manager opens the first and the simulated terminal talks on
    // the second.
    PtyPair pty;
    QVERIFY2(pty.start(), qPrintable(pty.error()));
    m_fixture->group->environment()->setPlatform(HardwareEnvironment::PlatformBoard);
    AuditDevicesManager *manager = m_fixture->hub()->auditsDeviceManager();
    manager->setAuditProtocol(AbstractAuditProtocol::AuditProtocolDdcmp);
    manager->setEvadtsMode(AbstractAuditProtocol::EvadtsModeSerialRS232);
    manager->setBaudrate(9600);
    manager->setSynchronizeDate(true);
    manager->setPortName(pty.first());
    QVERIFY(manager->initFromSettings());
    QString const previousSerial = machine()->machineSerialNumber();
    machine()->setMachineSerialNumber(serial);
    LogCatcher log;
    QJsonObject const result
        = runDdcmpTerminal(pty.second(), { QStringLiteral("start"), QStringLiteral("way"), QStringLiteral("finish") },
            { QStringLiteral("--date"), date });
    // The audit line is switched off and the serial number restored before the result is checked.
    // A failed check leaves the slot at once, and the shared manager would otherwise stay on a
    // line that closes with pty.
    manager->setAuditProtocol(AbstractAuditProtocol::AuditProtocolDisabled);
    manager->setSynchronizeDate(false);
    manager->initFromSettings();
    machine()->setMachineSerialNumber(previousSerial);
    QVERIFY2(result.value(QStringLiteral("ok")).toBool(), qPrintable(result.value(QStringLiteral("error")).toString()));
    QJsonObject const way = result.value(QStringLiteral("way")).toObject();
    QVERIFY(way.value(QStringLiteral("accepted")).toBool());
    // The identification carries the serial number, or its placeholder when the machine's is empty.
    QTEST(way.value(QStringLiteral("serial")).toString(), "identified");
    if (command.isEmpty()) {
        QCOMPARE(clockRuns(), QStringList());
        QVERIFY2(log.contains(QStringLiteral("Date and time refused, clock not set:"), LogLevel::Warning),
            qPrintable(log.messages().join('\n')));
        QVERIFY(!log.contains(QStringLiteral("Set Date/Time to"), LogLevel::Event));
        return;
    }
    QCOMPARE(clockRuns(), (QStringList { command, QStringLiteral("hwclock -w") }));
    QVERIFY2(log.contains(QStringLiteral("Audit terminal set the clock from"), LogLevel::Event),
        qPrintable(log.messages().join('\n')));
    // The terminal sent no seconds, so the log shows the date with ":00" added.
    QVERIFY(log.contains(QStringLiteral("to \"%1:00\"").arg(date), LogLevel::Event));
    QVERIFY(log.contains(QStringLiteral("Set Date/Time to \""), LogLevel::Event));
}

// Without a machine there are no statistics, no report object, no serial number and no clock setting.
void TstMachineInterface::withoutMachine()
{
    // The shared fixture must go first, so that the environment made on the next line is the one
    // behind gCoreEnv.
    m_fixture.reset();
    CoreEnvironmentFixture core;
    QVERIFY(gCoreEnv);
    QCOMPARE(gCoreEnv->machine(), nullptr);
    MachineInterface machineInterface;
    QVERIFY(!machineInterface.hasStatistics());
    QCOMPARE(machineInterface.createEvadts(), nullptr);
    QVERIFY(machineInterface.machineSerialNumber().isEmpty());
    LogCatcher log;
    // The date is a valid one, so the refusal can come only from the missing machine.
    QVERIFY(!machineInterface.setDateTime(2024, 3, 5, 14, 7, 9));
    QVERIFY(log.contains(QStringLiteral("No machine, clock not set"), LogLevel::Warning));
}

QTEST_GUILESS_MAIN(TstMachineInterface)
#include "tst_machineinterface.moc"
