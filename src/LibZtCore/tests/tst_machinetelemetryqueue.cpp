/*
 * Checks when the machine passes telemetry events on through the statistics signal and when it
 * holds them in its queue. The outcome depends on the current configuration, on whether Televend
 * is enabled in it and on whether the cloud is connected. The tests enqueue numbered events and
 * compare the numbers caught by a signal spy, which has to exist before the first event is
 * enqueued.
 */
#include "LoadedGroupFixture.h"
#include "LogCatcher.h"

#include "configuration/Configuration.h"
#include "configuration/TelevendSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "statistics/Statistics.h"

#include "LogLevel.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The same number gives an equal event, so a test can rebuild the expected one instead of keeping
// it. The time is fixed too: event 3 is dated 10:00:03. The count is unsigned, so numbers must not
// be negative; passedOn reads it back.
Statistics::ConnectivityTelemetryEvent makeEvent(int number)
{
    Statistics::ConnectivityTelemetryEvent event;
    event.name = QStringLiteral("SALE");
    event.userDefined1 = QString::number(number);
    event.active = false;
    event.dateTime = QDateTime(QDate(2024, 3, 5), QTime(10, 0)).addSecs(number);
    event.countSinceInit = quint32(number);
    return event;
}

// The numbers of the events passed on, in order.
QList<int> passedOn(QSignalSpy const &spy)
{
    QList<int> numbers;
    for (QList<QVariant> const &call : spy)
        numbers.append(int(call.at(0).value<Statistics::ConnectivityTelemetryEvent>().countSinceInit));
    return numbers;
}

LoadedGroupFixture::Options machineOnly()
{
    LoadedGroupFixture::Options options;
    options.core.coreModules = CoreEnvironment::MachineModule;
    return options;
}

// Both ends are included: range(3, 23) holds 21 numbers. The list is empty when from is greater
// than to.
QList<int> range(int from, int to)
{
    QList<int> numbers;
    for (int i = from; i <= to; ++i)
        numbers.append(i);
    return numbers;
}

} // namespace

class TestMachineTelemetryQueue : public QObject
{
    Q_OBJECT

private slots:
    // QSignalSpy keeps signal arguments as QVariants, so the event type is registered before any
    // test builds a spy.
    void initTestCase() { qRegisterMetaType<Statistics::ConnectivityTelemetryEvent>(); }
    void televendDisabledPassesAtOnce();
    void disconnectedQueueDropsOnlyTheOldest();
    void noConfigurationKeepsEvents();
};

void TestMachineTelemetryQueue::televendDisabledPassesAtOnce()
{
    LoadedGroupFixture group(machineOnly());
    group.makeCurrent(group.configuration());
    group.configuration()->televendSettings()->setEnabled(false);
    Machine *machine = group.environment()->machine();
    QSignalSpy spy(machine->statistics(), &Statistics::notifyConnectivityTelemetryEvent);
    for (int i = 1; i <= 3; ++i)
        machine->enqueueTelevendEvent(makeEvent(i));
    // The cloud is not reported connected in this test; Televend being disabled is enough for the
    // events to pass.
    QCOMPARE(passedOn(spy), range(1, 3));
    QVERIFY(machine->televendEvents().isEmpty());
    // The numbers cover one field only, so one event is also compared as a whole.
    QCOMPARE(spy.at(0).at(0).value<Statistics::ConnectivityTelemetryEvent>(), makeEvent(1));
}

// While Televend is disconnected at most 21 events wait; an overflow drops only the oldest, with the Warning.
// Connecting (or disabling Televend) passes them on, oldest first.
void TestMachineTelemetryQueue::disconnectedQueueDropsOnlyTheOldest()
{
    LoadedGroupFixture group(machineOnly());
    group.makeCurrent(group.configuration());
    group.configuration()->televendSettings()->setEnabled(true);
    Machine *machine = group.environment()->machine();
    QSignalSpy spy(machine->statistics(), &Statistics::notifyConnectivityTelemetryEvent);
    LogCatcher log;
    // Fills the queue exactly to its limit, which must not yet raise the warning.
    for (int i = 1; i <= 21; ++i)
        machine->enqueueTelevendEvent(makeEvent(i));
    QCOMPARE(machine->televendEvents().size(), 21);
    QVERIFY(!log.contains(QStringLiteral("Connectivity queue is too big, emptying events")));
    // Event 22 pushes out 1 and event 23 pushes out 2. That gives one warning per overflow, leaves
    // the size at 21 and puts event 3 at the front.
    machine->enqueueTelevendEvent(makeEvent(22));
    machine->enqueueTelevendEvent(makeEvent(23));
    QCOMPARE(log.count(QStringLiteral("Connectivity queue is too big, emptying events"), LogLevel::Warning), 2);
    QCOMPARE(machine->televendEvents().size(), 21);
    QCOMPARE(machine->televendEvents().first(), makeEvent(3));
    QCOMPARE(spy.count(), 0);

    // The setter itself empties the queue; no separate processing call is needed here.
    machine->setTelevendCloudConnected(true);
    QCOMPARE(passedOn(spy), range(3, 23));
    QVERIFY(machine->televendEvents().isEmpty());
    machine->enqueueTelevendEvent(makeEvent(24));
    QCOMPARE(passedOn(spy).last(), 24);

    // Disconnected again: queued; disabling Televend lets the next processing pass them on.
    machine->setTelevendCloudConnected(false);
    machine->enqueueTelevendEvent(makeEvent(25));
    // Only event 25 waits, as 24 was passed on while connected.
    QCOMPARE(machine->televendEvents().size(), 1);
    group.configuration()->televendSettings()->setEnabled(false);
    machine->processTelevendEvents();
    QCOMPARE(passedOn(spy).last(), 25);
    QVERIFY(machine->televendEvents().isEmpty());
}

void TestMachineTelemetryQueue::noConfigurationKeepsEvents()
{
    LoadedGroupFixture group(machineOnly());
    group.makeCurrent(nullptr);
    Machine *machine = group.environment()->machine();
    QSignalSpy spy(machine->statistics(), &Statistics::notifyConnectivityTelemetryEvent);
    // Reported as connected, so that only the absence of a current configuration can be what holds
    // the event back.
    machine->setTelevendCloudConnected(true);
    machine->enqueueTelevendEvent(makeEvent(1));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(machine->televendEvents().size(), 1);
}

// Runs the tests on a QCoreApplication, without a display. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestMachineTelemetryQueue)

#include "tst_machinetelemetryqueue.moc"
