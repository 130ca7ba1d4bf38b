/*
 * Checks how a date/time manager arms its minute timer, announces clock changes and takes its time
 * from a simulator over TCP. The timer and sockets work through the event loop, so results that
 * depend on them are awaited with the QTRY macros, while direct calls are checked at once. Tests
 * that touch system files or commands first set up a fixture that stands in for the system root
 * and records the commands. An address that ends the process is tried in a child process, whose
 * exit code and output are then examined.
 */
#include "DeathTest.h"
#include "Log.h"
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "SystemRootFixture.h"
#include "simulationinterface/TcpServerSimulationInterface.h"
#include "system/DateTimeManager.h"
#include "system/PackagesManager.h"
#include "system/SimulatedDateTimeManager.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace zttools::system;

namespace {

// A manager whose clock the test sets.
class FixedClockManager : public DateTimeManager
{
public:
    // Invalid until a test assigns it, and it stands still between assignments, unlike the real
    // timer that runs beside it.
    QDateTime now;
    QDateTime currentDateTime() const override { return now; }
};

// The date is arbitrary; the timer rows depend on the seconds.
QDateTime at(int hour, int minute, int second, int ms)
{
    return QDateTime(QDate(2025, 6, 1), QTime(hour, minute, second, ms), Qt::LocalTime);
}

// Builds one message as the simulator sends it: the byte 0x51, the payload length in two bytes
// with the high one first, then the payload. The 19 characters of "2024/03/05 14:07:09" give 51 00
// 13 and a total of 22 bytes. The casts to char make each part a single byte. A payload above
// 65535 bytes would not fit the length.
QByteArray frame(QByteArray const &payload)
{
    return QByteArray(1, 0x51) + char(payload.size() >> 8) + char(payload.size() & 0xFF) + payload;
}

} // namespace

class TestDateTimeManager : public QObject
{
    Q_OBJECT

private slots:
    void minuteAlignment_data();
    void minuteAlignment();
    void tickRearms();
    void setLocalDateTime_data();
    void setLocalDateTime();
    void zoneChangeIsADateTimeChange();
    void systemClockCommand();
    void simulatedClockFromPeer();
    void simulatedClockAsServerSendsUtc();
    void unusableAddressEndsProcess_data();
    void unusableAddressEndsProcess();
};

void TestDateTimeManager::minuteAlignment_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("interval");
    // The rows fit (60 - second) * 1000, with milliseconds ignored: 10:15:00.200 gives 60000 and
    // 12:00:30.700 gives 30000. Ignoring them makes the tick land slightly after the full minute,
    // not before it.
    QTest::newRow("just after the minute") << at(10, 15, 0, 200) << 60000;
    // One second is left, so the tick comes at 10:16:00.900, safely inside the new minute.
    QTest::newRow("just before the minute") << at(10, 15, 59, 900) << 1000;
    QTest::newRow("half way") << at(12, 0, 30, 700) << 30000;
    // An invalid QTime reports its second as -1, so the same sum gives 61 * 1000. The timer is
    // still armed and asks again later.
    QTest::newRow("invalid") << QDateTime() << 61000;
}

void TestDateTimeManager::minuteAlignment()
{
    QFETCH(QDateTime, now);
    QFETCH(int, interval);
    FixedClockManager manager;
    // Assigning after construction is early enough because the interval is worked out on a later
    // event-loop turn. A virtual call made inside the base constructor could not reach the
    // override.
    manager.now = now;
    QVERIFY(!manager.minuteTimer().isActive()); // armed on the first event-loop turn
    QTRY_VERIFY(manager.minuteTimer().isActive());
    QCOMPARE(manager.minuteTimer().interval(), interval);
}

void TestDateTimeManager::tickRearms()
{
    FixedClockManager manager;
    // Second 59 gives an interval of 1000 ms, so the test waits about one real second for the tick
    // rather than a minute.
    manager.now = at(10, 15, 59, 900);
    QSignalSpy changed(&manager, &DateTimeManager::dateTimeChanged);
    QTRY_VERIFY(manager.minuteTimer().isActive());
    // The fake clock may move on only after the timer is armed; set earlier, second 0 would give a
    // first interval of 60 s, beyond the 20 s limit below.
    manager.now = at(10, 16, 0, 950);
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, 20000);
    QVERIFY(manager.minuteTimer().isActive());
    // The new interval comes from the clock as read at the tick: second 0 gives a whole minute,
    // not another 1000 ms.
    QCOMPARE(manager.minuteTimer().interval(), 60000);
}

void TestDateTimeManager::setLocalDateTime_data()
{
    QTest::addColumn<bool>("syncRtc");
    QTest::newRow("with real-time clock") << true;
    QTest::newRow("without") << false;
}

void TestDateTimeManager::setLocalDateTime()
{
    QFETCH(bool, syncRtc);
    DateTimeManager manager;
    QSignalSpy set(&manager, &DateTimeManager::dateTimeSet);
    QSignalSpy changed(&manager, &DateTimeManager::dateTimeChanged);
    QSignalSpy rtc(&manager, &DateTimeManager::writeDateTimeToRtc);
    LogLineCatcher catcher;
    QDateTime const wanted(QDate(2030, 1, 2), QTime(3, 4, 5), Qt::LocalTime);
    // Measured before the call, so it differs from the manager's own figure by the time spent in
    // between. The check below therefore allows a minute.
    qint64 const expected = QDateTime::currentDateTime().msecsTo(wanted);
    // This row calls by name with six arguments, which checks that the method is reachable through
    // the meta-object system and that syncRtc defaults to true. The manager lives in this thread,
    // so the call has finished when invokeMethod returns.
    if (syncRtc)
        QVERIFY(QMetaObject::invokeMethod(&manager, "setLocalDateTime", Q_ARG(int, 2030), Q_ARG(int, 1), Q_ARG(int, 2),
            Q_ARG(int, 3), Q_ARG(int, 4), Q_ARG(int, 5)));
    else
        manager.setLocalDateTime(2030, 1, 2, 3, 4, 5, false);

    QCOMPARE(caughtMessages(catcher, LogLevel::Info),
        QStringList(
            { "setDateTime, dateTime: \"Wed Jan 2 03:04:05 2030\" , syncRtc: " + QString(syncRtc ? "true " : "false "),
                "(doing nothing on desktop) " }));
    QCOMPARE(set.count(), 1);
    // The signal carries the wanted time minus the current one, which is positive for a date ahead
    // of the clock.
    auto const difference = set.first().first().value<std::chrono::milliseconds>().count();
    QVERIFY(qAbs(difference - expected) < 60000);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(rtc.count(), syncRtc ? 1 : 0);
    if (syncRtc) {
        QDateTime const sent = rtc.first().first().toDateTime();
        // Comparing two QDateTime values compares instants whatever their zones, so the UTC form
        // has to be checked on its own.
        QCOMPARE(sent.timeSpec(), Qt::UTC);
        QCOMPARE(sent, wanted);
    }
    // Checked without waiting, unlike in minuteAlignment(): setting the time arms the timer
    // itself.
    QVERIFY(manager.minuteTimer().isActive());
}

void TestDateTimeManager::zoneChangeIsADateTimeChange()
{
    // The cache outlives a single test. It is cleared before the fixture so that earlier answers
    // don't apply, and again at the end so that the fixture's answers don't reach later tests.
    PackagesManager::clearAvailabilityCache();
    SystemRootFixture fixture;
    QVERIFY(fixture.write("/etc/localtime"));
    QVERIFY(fixture.write("/usr/share/zoneinfo/Asia/Tokyo"));
    DateTimeManager manager;
    QSignalSpy changed(&manager, &DateTimeManager::dateTimeChanged);
    // The zone is changed on the helper, not on the manager; the manager has to pass it on as one
    // change of date and time.
    manager.timeZoneHelper()->setCurrentTimeZone("Asia/Tokyo");
    QCOMPARE(changed.count(), 1);
    PackagesManager::clearAvailabilityCache();
}

// What the board runs to set the clock; the desktop never calls it.
void TestDateTimeManager::systemClockCommand()
{
    SystemRootFixture fixture;
    QVERIFY(DateTimeManager::setSystemClock(QDateTime(QDate(2030, 1, 2), QTime(3, 4, 5), Qt::LocalTime)));
    QCOMPARE(fixture.calls().size(), 1);
    QCOMPARE(fixture.calls().first().program, QStringLiteral("date"));
    // The command gets UTC: 03:04:05 local becomes 02:04:05, so the test needs a local zone one
    // hour ahead of UTC in January, as Rome is.
    QCOMPARE(fixture.calls().first().arguments, QStringList({ "-u", "-s", "2030-01-02 02:04:05" }));
    // An invalid time is refused before a command is run, so the count of recorded calls stays at
    // one.
    QVERIFY(!DateTimeManager::setSystemClock(QDateTime()));
    QCOMPARE(fixture.calls().size(), 1);
}

void TestDateTimeManager::simulatedClockFromPeer()
{
    QTcpServer simulator;
    // Port 0 lets the system choose a free port, which then goes into the manager's address. Here
    // the manager is the client.
    QVERIFY(simulator.listen(QHostAddress::LocalHost, 0));
    SimulatedDateTimeManager manager(QStringLiteral("tcpclient/127.0.0.1/%1").arg(simulator.serverPort()));
    // Before any message: the computer's time.
    QVERIFY(qAbs(manager.currentDateTime().msecsTo(QDateTime::currentDateTime())) < 5000);
    QTRY_VERIFY_WITH_TIMEOUT(simulator.hasPendingConnections(), 15000);
    QTcpSocket *peer = simulator.nextPendingConnection();
    // The listening side can see the connection before the manager does, so both ends are awaited
    // before anything is sent.
    QTRY_VERIFY_WITH_TIMEOUT(manager.simulationInterface()->connected(), 10000);

    QSignalSpy changed(&manager, &DateTimeManager::dateTimeChanged);
    LogLineCatcher catcher;
    peer->write(frame("2024/03/05 14:07:09"));
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, 10000);
    QDateTime const now = manager.currentDateTime();
    QCOMPARE(now.date(), QDate(2024, 3, 5));
    // The received time is a starting point from which the clock runs on, so up to five seconds of
    // delay are accepted.
    QVERIFY(now.time() >= QTime(14, 7, 9) && now.time() < QTime(14, 7, 14));
    // Second 9 leaves 60 - 9 = 51 seconds: a received time re-arms the timer at once, without
    // waiting for the old tick.
    QCOMPARE(manager.minuteTimer().interval(), 51000);
    QVERIFY(caughtMessages(catcher, LogLevel::Info)
                .contains("void zttools::system::SimulatedDateTimeManager::processIncomingData(const QByteArray&) "
                          "Received date/time \"2024/03/05 14:07:09\" "));
    // The getters read the computer's clock.
    QCOMPARE(manager.currentLocalYear(), QDate::currentDate().year());

    // A text that is not a date and time leaves the clock running.
    peer->write(frame("2024/13/45 99:00:00"));
    // A refused text emits no change signal, so the warning is the sign that the message has been
    // handled; the checks after it would otherwise pass too early.
    QTRY_COMPARE_WITH_TIMEOUT(caughtMessages(catcher, LogLevel::Warning).size(), 1, 10000);
    QCOMPARE(changed.count(), 1);
    QVERIFY(manager.currentDateTime().isValid());
    QCOMPARE(manager.currentDateTime().date(), QDate(2024, 3, 5));
}

void TestDateTimeManager::simulatedClockAsServerSendsUtc()
{
    SimulatedDateTimeManager manager(QStringLiteral("tcpserver/127.0.0.1/0"));
    // The interface is handed out as its base type; the cast is needed to ask for the port that
    // the system chose for port 0.
    auto *server
        = qobject_cast<zttools::simulationinterface::TcpServerSimulationInterface *>(manager.simulationInterface());
    QVERIFY(server);
    // Nobody connected: nothing is sent nor kept.
    manager.setLocalDateTime(2030, 1, 2, 3, 4, 5);

    QTcpSocket simulator;
    simulator.connectToHost(QHostAddress::LocalHost, server->serverPort());
    QVERIFY(simulator.waitForConnected(10000));
    QTRY_VERIFY_WITH_TIMEOUT(server->connected(), 10000);
    manager.setLocalDateTime(2030, 7, 2, 3, 4, 5);
    // 22 bytes are the 3 header bytes plus 19 characters. Had the January time set before the
    // connection been kept, it would arrive first and the comparison below would fail.
    QTRY_VERIFY_WITH_TIMEOUT(simulator.bytesAvailable() >= 22, 10000);
    // Rome is two hours ahead of UTC in July.
    QCOMPARE(simulator.readAll(), frame("2030/07/02 01:04:05"));

    // The connection works both ways: the same message format, arriving from the simulator, sets
    // the manager's clock.
    simulator.write(frame("2031/01/01 00:00:00"));
    QTRY_COMPARE_WITH_TIMEOUT(manager.currentDateTime().date(), QDate(2031, 1, 1), 10000);
}

void TestDateTimeManager::unusableAddressEndsProcess_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("unknown type") << "udp/1/2";
    // The type is known here, but the endpoint has a host name where the other tests give a
    // numeric address.
    QTest::newRow("bad endpoint") << "tcpclient/localhost/8133";
}

void TestDateTimeManager::unusableAddressEndsProcess()
{
    QFETCH(QString, address);
    DeathResult const result = runDeathCase(address);
    // The exit code means something only once the child has ended, so this comes first.
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.output.contains(QStringLiteral("Failed creating simulation interface, address ") + address),
        qPrintable(result.output));
}

// A manager on an unusable address ends the process; it runs in a child copy of this program.
static void simulatedManagerOn(QString const &address) { zttools::system::SimulatedDateTimeManager manager(address); }

// Joins the test class with the function that the child copy runs; the text passed to
// runDeathCase() arrives there as the address.
ZT_DEATH_TEST_MAIN(TestDateTimeManager, simulatedManagerOn)

#include "tst_datetimemanager.moc"
