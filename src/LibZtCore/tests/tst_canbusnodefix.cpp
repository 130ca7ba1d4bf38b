/*
 * Drives a CanBusNodeFix against a simulated board and checks how it queues groups of messages,
 * sends them one group at a time, retries refused groups and drops a group that is refused ten
 * times. The cases that use the bus build a BoardBench first and then a node from wiredNode(), so
 * the node is destroyed before the bench. bench.commandsSent() shows what reached the bus, while
 * LogCatcher and the signal spies show refusals and drops. Sending happens in the event loop, so
 * results are polled with the QTRY macros after send() returns.
 */
#include "BoardBench.h"
#include "LogCatcher.h"
#include "LoopbackCanInterface.h"

#include "erogation/CanBusNodeFix.h"
#include "erogation/CanProtocolMessage.h"

#include "canbus/CanBus.h"
#include "canbus/CanBusChannel.h"
#include "canbus/CanMessage.h"

#include "LogLevel.h"
#include "TimerScale.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The bench and the messages share this number, so the simulated board is the one addressed.
constexpr int Board = 1051;

// The new message has no owner yet. An accepted send() empties the caller's list, while
// emptyListsRefused() and groupDump() delete what they still hold.
CanMessage *message(int command, QList<unsigned char> const &data = { 0x00, 0x01 })
{
    return new CanMessage(Board, command, data);
}

// The node wired to the bus as the dispensing manager wires it.
std::unique_ptr<CanBusNodeFix> wiredNode()
{
    auto node = std::make_unique<CanBusNodeFix>(1);
    // The "bus signal" row of refusedGroupRetried() depends on this connection. Since the node is
    // the receiver, Qt drops the connection when the node is destroyed.
    QObject::connect(CanBus::instance(), &CanBus::dequedAllmessages, node.get(), &CanBusNode::dequedAllmessages);
    return node;
}

} // namespace

class TestCanBusNodeFix : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void groupsLeaveInOrderOneAtATime();
    void refusedGroupRetried_data();
    void refusedGroupRetried();
    void budgetOfAttempts_data();
    void budgetOfAttempts();
    void emptyListsRefused_data();
    void emptyListsRefused();
    void queueIsBounded();
    void destroyedWithGroupsQueued();
    void groupDump();
};

// Runs after every data row, even one that failed early, so the factor set by budgetOfAttempts()
// cannot leak into another case.
void TestCanBusNodeFix::cleanup() { TimerScale::setFactor(1); }

void TestCanBusNodeFix::groupsLeaveInOrderOneAtATime()
{
    BoardBench bench(Board);
    // The delayed answer leaves time to observe command 10 on the bus while command 11 has not
    // left yet.
    bench.board().setAnswerDelay(20);
    auto node = wiredNode();
    QSignalSpy acks(node.get(), &CanBusNode::answerAcknowledged);
    QList<CanMessage *> first { message(10), message(11) };
    QList<CanMessage *> second { message(12) };
    QList<CanMessage *> third { message(13), message(14) };
    QVERIFY(node->send(CanBus::instance(), first));
    QVERIFY(node->send(CanBus::instance(), second));
    QVERIFY(node->send(CanBus::instance(), third));
    // The node keeps copies; the caller's lists are emptied.
    QVERIFY(first.isEmpty() && second.isEmpty() && third.isEmpty());
    QCOMPARE(node->queuedGroups(), 3);
    // Nothing leaves before the event loop runs.
    QVERIFY(bench.commandsSent().isEmpty());
    QTRY_COMPARE(bench.commandsSent(), (QList<int> { 10 }));
    // The first group is still being sent: the second waits.
    QCOMPARE(node->queuedGroups(), 2);
    // One acknowledgement per message, not per group: 2 + 1 + 2 = 5.
    QTRY_COMPARE(acks.count(), 5);
    QCOMPARE(bench.commandsSent(), (QList<int> { 10, 11, 12, 13, 14 }));
    QTRY_COMPARE(node->queuedGroups(), 0);
}

void TestCanBusNodeFix::refusedGroupRetried_data()
{
    QTest::addColumn<bool>("busBusy");
    // A plain node's list holds the channel: the bus's "queues empty" signal brings the retry.
    QTest::newRow("bus signal") << true;
    // A closed interface refuses with an idle bus: only the node's own timer brings the retry.
    QTest::newRow("own timer") << false;
}

void TestCanBusNodeFix::refusedGroupRetried()
{
    QFETCH(bool, busBusy);

    BoardBench bench(Board);
    bench.board().setAnswerDelay(20);
    auto node = wiredNode();
    QSignalSpy dropped(node.get(), &CanBusNodeFix::groupDropped);
    CanBusNode plain(1);
    LogCatcher catcher;
    if (busBusy) {
        QList<CanMessage *> holding { message(20), message(21), message(22) };
        QVERIFY(plain.send(CanBus::instance(), holding));
    } else {
        bench.canInterface()->closeInterface();
    }
    QList<CanMessage *> group { message(30) };
    QVERIFY(node->send(CanBus::instance(), group));
    QTRY_VERIFY(catcher.contains("Sended not Succesfully retry later"));
    if (!busBusy) {
        // Waiting for a second refusal proves that the node tried again by itself while the
        // interface was still closed.
        QTRY_VERIFY(catcher.count("Fix is enabled...message is delayd") >= 2);
        bench.canInterface()->openInterface(QString());
    }
    QTRY_VERIFY(bench.commandsSent().contains(30));
    QTRY_COMPARE(node->queuedGroups(), 0);
    QVERIFY(catcher.contains("sent correctly"));
    QCOMPARE(dropped.count(), 0);
    if (busBusy)
        QCOMPARE(bench.commandsSent(), (QList<int> { 20, 21, 22, 30 }));
}

void TestCanBusNodeFix::budgetOfAttempts_data()
{
    // Number of refusals the first group meets: after 9 the tenth attempt succeeds, after 10 the
    // group is gone.
    QTest::addColumn<int>("refusals");
    QTest::newRow("accepted on the tenth attempt") << 9;
    QTest::newRow("dropped after the tenth refusal") << 10;
}

void TestCanBusNodeFix::budgetOfAttempts()
{
    QFETCH(int, refusals);

    BoardBench bench(Board);
    // All the growing retry delays must fit in the 10000 ms waits below.
    TimerScale::setFactor(0.3);
    auto node = wiredNode();
    QSignalSpy dropped(node.get(), &CanBusNodeFix::groupDropped);
    LogCatcher catcher;
    bench.canInterface()->closeInterface();
    // Two messages in one group show that a group is retried and dropped as a whole: the signal
    // must carry both 40 and 3.
    QList<CanMessage *> group { message(40), message(3, { 0x00, 0x00, 0x00, 0x05 }) };
    QList<CanMessage *> next { message(41) };
    QVERIFY(node->send(CanBus::instance(), group));
    QVERIFY(node->send(CanBus::instance(), next));
    QString const refusedLine = QStringLiteral("Fix is enabled...message is delayd");
    int refusalsAtDrop = -1;
    // The count is taken at the moment of the drop. The interface is still closed then, so a later
    // reading could include refusals of the next group.
    connect(node.get(), &CanBusNodeFix::groupDropped, this,
        [&catcher, &refusalsAtDrop, refusedLine]() { refusalsAtDrop = catcher.count(refusedLine); });
    if (refusals == 9) {
        // The retry delays have grown by now: the interface opens between the ninth and tenth attempts.
        QTRY_COMPARE_WITH_TIMEOUT(catcher.count(refusedLine), 9, 10000);
        bench.canInterface()->openInterface(QString());
        QTRY_COMPARE(bench.commandsSent(), (QList<int> { 40, 3, 41 }));
        QCOMPARE(dropped.count(), 0);
        QVERIFY(!catcher.contains("Retry Count Reached drop message"));
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(dropped.count(), 1, 10000);
        QCOMPARE(refusalsAtDrop, 10);
        QCOMPARE(dropped.at(0).at(0).value<QList<int>>(), (QList<int> { 40, 3 }));
        QCOMPARE(catcher.count("Retry Count Reached drop message", LogLevel::Error), 1);
        // The next group moves to the head and gets its own attempts.
        bench.canInterface()->openInterface(QString());
        // Only 41 arrives: opening the interface does not bring the dropped group back.
        QTRY_COMPARE(bench.commandsSent(), (QList<int> { 41 }));
    }
    QTRY_COMPARE(node->queuedGroups(), 0);
}

void TestCanBusNodeFix::emptyListsRefused_data()
{
    QTest::addColumn<int>("nulls");
    QTest::addColumn<bool>("withBus");
    QTest::newRow("empty list") << 0 << true;
    QTest::newRow("one null") << 1 << true;
    QTest::newRow("nulls only") << 3 << true;
    // The value -1 stands for a list with one real message, so here the absent bus is the only
    // ground for refusal.
    QTest::newRow("no bus") << -1 << false;
}

void TestCanBusNodeFix::emptyListsRefused()
{
    QFETCH(int, nulls);
    QFETCH(bool, withBus);

    BoardBench bench(Board);
    auto node = wiredNode();
    // With the interface closed, group 50 stays queued, and the count of 1 below shows that the
    // refused list neither joined nor disturbed the queue.
    bench.canInterface()->closeInterface();
    QList<CanMessage *> queued { message(50) };
    QVERIFY(node->send(CanBus::instance(), queued));
    QList<CanMessage *> list;
    for (int i = 0; i < nulls; ++i)
        list.append(nullptr);
    if (nulls < 0)
        list.append(message(51));
    QVERIFY(!node->send(withBus ? CanBus::instance() : nullptr, list));
    QCOMPARE(node->queuedGroups(), 1);
    // After this refusal the test deletes whatever is left in the list; deleting a null pointer
    // does nothing.
    qDeleteAll(list);
    bench.canInterface()->openInterface(QString());
    QTRY_COMPARE(bench.commandsSent(), (QList<int> { 50 }));
}

void TestCanBusNodeFix::queueIsBounded()
{
    BoardBench bench(Board);
    auto node = wiredNode();
    bench.canInterface()->closeInterface();
    // The loop never enters the event loop, so no group can leave or be dropped while the queue
    // fills up.
    for (int i = 0; i < CanBusNodeFix::MaxQueuedGroups; ++i)
        QVERIFY(node->send(CanBus::instance(), message(100 + i)));
    LogCatcher catcher;
    QList<CanMessage *> beyond { message(99) };
    QVERIFY(!node->send(CanBus::instance(), beyond));
    // A list refused because the queue is full is emptied all the same, so the caller has nothing
    // left to delete.
    QVERIFY(beyond.isEmpty());
    QCOMPARE(node->queuedGroups(), CanBusNodeFix::MaxQueuedGroups);
    QCOMPARE(catcher.count("group refused", LogLevel::Error), 1);
}

void TestCanBusNodeFix::destroyedWithGroupsQueued()
{
    BoardBench bench(Board);
    // Without an answer the first group stays in flight, so the node is destroyed with one group
    // on the bus and one in its own queue.
    bench.board().setFault(FakeCanBoard::FaultSilent);
    auto node = wiredNode();
    QVERIFY(node->send(CanBus::instance(), message(60)));
    QVERIFY(node->send(CanBus::instance(), message(61)));
    // The first group is on the bus awaiting its answer, the second queued in the node.
    QTRY_COMPARE(bench.commandsSent(), (QList<int> { 60 }));
    QCOMPARE(node->queuedGroups(), 1);
    node.reset();
    // The bus reports the silence to nobody; the sanitizers judge the rest.
    QTest::qWait(400);
}

void TestCanBusNodeFix::groupDump()
{
    QList<CanMessage *> const originals { message(10), nullptr, message(3, { 0x00, 0x00, 0x00, 0x01 }) };
    CanProtocolMessage group(nullptr, 1, originals, nullptr);
    // Deleting the originals before the group is read shows that the group works on its own
    // copies. The null entry was skipped, which leaves 2 of 3.
    qDeleteAll(originals);
    QCOMPARE(group.messages().size(), 2);
    QString const plain = group.dump(true);
    QString const named = group.dump(false);
    QVERIFY(plain.contains("(# 0x0a) "));
    QVERIFY(plain.contains("(# 0x03) "));
    // Both dumps begin alike up to the second command; dump(false) then adds text, which makes it
    // the longer one.
    QVERIFY(named.startsWith(plain.left(plain.indexOf("(# 0x03)"))));
    QVERIFY(named.size() > plain.size());
    // The group was built without a bus, so sending reports failure.
    QVERIFY(!group.send());
    QVERIFY(CanProtocolMessage(nullptr, 1, QList<CanMessage *>(), nullptr).dump(false).isEmpty());
}

QTEST_GUILESS_MAIN(TestCanBusNodeFix)
#include "tst_canbusnodefix.moc"
