/*
 * Tests the CAN bus with its channels, nodes, dispatch rules and shutdown. Most tests call
 * setUpBus(), which puts a loopback interface and two fake boards under the machine protocol; they
 * then send lists through spied nodes and compare what the boards received with what the nodes
 * heard. Writes reach the boards inside the send call, while answers need the event loop, so
 * checks right after a send see the state before any answer. The bus and its channels are shared
 * by the whole process, and cleanup() must take them down after each test.
 */
#include "FakeCanBoard.h"
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "LoopbackCanInterface.h"

#include "canbus/CanBus.h"
#include "canbus/CanBusChannel.h"
#include "canbus/CanBusNode.h"
#include "canbus/CanDispatchRule.h"
#include "canbus/CanInterface_Dummy.h"
#include "canbus/CanProtocol_Test.h"
#include "canbus/CanProtocol_Zt.h"
#include "canbus/CanSenderReceiver.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The protocol under test takes the Cpu address; the boards send their answers there, since they
// answer to the source of a message.
constexpr int Cpu = 1198;
constexpr int Board = 1051;
constexpr int OtherBoard = 1052;

// Ownership goes to the bus with a send, except where it refuses a null node. One data byte makes
// 7 framed bytes, so a default message fits in one frame.
CanMessage *message(int destination, int command, QList<unsigned char> const &data = { 0x01 })
{
    return new CanMessage(destination, command, data);
}

CanAnswer::AnswerType answerType(QSignalSpy const &spy, int index)
{
    return spy.at(index).at(0).value<CanAnswer>().type();
}

// For an answer from a board, the second signal argument is the answer itself, and its first two
// data bytes name the command it answers: 00 0C gives 12. A missing or shorter message gives -1.
int answeredCommand(QSignalSpy const &spy, int index)
{
    auto const message = spy.at(index).at(1).value<QSharedPointer<const CanMessage>>();
    if (!message)
        return -1;
    return message->dataSize() >= 2 ? message->dataUnsignedShortAt(0) : -1;
}

// In order of arrival; a repeated write appears again.
QList<int> commands(QList<FakeCanBoard::Message> const &messages)
{
    QList<int> result;
    for (FakeCanBoard::Message const &message : messages)
        result.append(message.command);
    return result;
}

// A node with spies on its answers.
struct SpiedNode
{
    explicit SpiedNode(int channel)
        : node(channel)
        , acks(&node, &CanBusNode::answerAcknowledged)
        , errors(&node, &CanBusNode::answerError)
    {
    }

    bool send(QList<CanMessage *> messages) { return node.send(CanBus::instance(), messages); }

    // Declared before the spies, because members are built in this order and the spies connect to
    // the node.
    CanBusNode node;
    QSignalSpy acks;
    QSignalSpy errors;
};

// Takes messages of any command from any source. Its rule setup is public here because the
// shutdown test calls it by hand before connecting.
class TestSenderReceiver : public CanSenderReceiver
{
public:
    using CanSenderReceiver::CanSenderReceiver;
    void configureDispatchRule() override
    {
        m_pDispatchRule->setCommandsRule(CanDispatchRule::RuleAny);
        m_pDispatchRule->setSourceAddressesRule(CanDispatchRule::RuleAny);
    }
    QList<int> received;

private:
    void onMessageReceived(QSharedPointer<const CanMessage> pMessage) override { received.append(pMessage->command()); }
};

} // namespace

class TestCanBus : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listGoesOneMessageAtATime();
    void errorAnswerDropsTheRest_data();
    void errorAnswerDropsTheRest();
    void sendRefusedWhileQueueNotEmpty();
    void sendQueuedBehindAwaitedAnswer_data();
    void sendQueuedBehindAwaitedAnswer();
    void answersReachTheirNodeWithTwoChannelsBusy_data();
    void answersReachTheirNodeWithTwoChannelsBusy();
    void firstWriteFailureIsSendingError();
    void sendFromAnswerSlot_data();
    void sendFromAnswerSlot();
    void nullMessageRefused();
    void changesRefusedWhileBusy_data();
    void changesRefusedWhileBusy();
    void invalidTypes_data();
    void invalidTypes();
    void setupSetsProtocolEvenWhenInterfaceFails();
    void availabilityCreatesChannel();

    void dispatchOrderAndRegistry();
    void rulesChangedDuringDispatch();
    void waitForExpectedAnswer_data();
    void waitForExpectedAnswer();

    void dummyInterfaceEndToEnd_data();
    void dummyInterfaceEndToEnd();
    void shutdownOrder();

private:
    // Bus with a loopback interface, the machine protocol and two boards.
    void setUpBus();

    std::unique_ptr<FakeCanBoard> m_board;
    std::unique_ptr<FakeCanBoard> m_other;
    // Belongs to the bus once set, which deletes it; the boards stay with the test.
    LoopbackCanInterface *m_iface = nullptr;
};

void TestCanBus::init()
{
    // A short timeout keeps the tests with a silent board quick.
    CanBusChannel::setGlobalTimeoutValue(300);
    m_board = std::make_unique<FakeCanBoard>(Board);
    m_other = std::make_unique<FakeCanBoard>(OtherBoard);
}

void TestCanBus::cleanup()
{
    // The bus goes first, as its interface holds plain pointers to the boards.
    CanBus::deleteInstance();
    m_iface = nullptr;
    m_board.reset();
    m_other.reset();
    CanBusChannel::deleteChannels();
    // The value is global and would otherwise carry over.
    CanBusChannel::setGlobalTimeoutValue(CanBusChannel::DefaultTimeout);
}

void TestCanBus::setUpBus()
{
    CanBus *bus = CanBus::instance();
    m_iface = new LoopbackCanInterface;
    m_iface->attach(m_board.get());
    m_iface->attach(m_other.get());
    QVERIFY(bus->setInterface(m_iface));
    QVERIFY(bus->setProtocolType(CanBus::MachineProtocol));
    // Messages leave with this source address, so without it the boards' answers would go
    // elsewhere.
    bus->canProtocol()->setAddress(Cpu);
    // Set again after the interface and the protocol, so that 300 holds whatever value their setup
    // leaves behind.
    CanBusChannel::setGlobalTimeoutValue(300);
}

// The next message of a list may go out only after the previous one was acknowledged, and the end
// of the queue is signalled once, after the last answer.
void TestCanBus::listGoesOneMessageAtATime()
{
    setUpBus();
    // The delay leaves time to see that 11 is not yet on the bus while 10 waits for its answer.
    m_board->setAnswerDelay(50);
    SpiedNode node(1);
    QSignalSpy dequeued(CanBus::instance(), &CanBus::dequedAllmessages);
    QVERIFY(node.send({ message(Board, 10), message(Board, 11), message(Board, 12) }));
    QCOMPARE(commands(m_board->messages()), (QList<int> { 10 }));
    QTRY_COMPARE(node.acks.count(), 1);
    // By the time the node has heard of the first acknowledgement, 11 is already written.
    QCOMPARE(commands(m_board->messages()), (QList<int> { 10, 11 }));
    QTRY_COMPARE(node.acks.count(), 2);
    QCOMPARE(commands(m_board->messages()), (QList<int> { 10, 11, 12 }));
    QCOMPARE(dequeued.count(), 0);
    QTRY_COMPARE(node.acks.count(), 3);
    QCOMPARE(dequeued.count(), 1);
    QCOMPARE(answeredCommand(node.acks, 2), 12);
    QCOMPARE(node.node.lastMessageSent()->command(), 12);
    QCOMPARE(node.errors.count(), 0);
    // With its list done, the channel lets go of the node and is free for others.
    QVERIFY(!CanBusChannel::channel(1)->canBusNode());
    QVERIFY(CanBus::instance()->isAvailable(1));
}

void TestCanBus::errorAnswerDropsTheRest_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("answer");
    // A refusal is an answer, so the bus signals a communication timeout for the silent board
    // alone.
    QTest::addColumn<int>("timeouts");

    QTest::newRow("refused") << int(FakeCanBoard::FaultNack) << int(CanAnswer::NotAcknowledged) << 0;
    QTest::newRow("silent") << int(FakeCanBoard::FaultSilent) << int(CanAnswer::Timeout) << 1;
}

void TestCanBus::errorAnswerDropsTheRest()
{
    QFETCH(int, fault);
    QFETCH(int, answer);
    QFETCH(int, timeouts);

    setUpBus();
    SpiedNode node(1);
    QSignalSpy communicationTimeout(CanBus::instance(), &CanBus::communicationTimeout);
    QSignalSpy dequeued(CanBus::instance(), &CanBus::dequedAllmessages);
    // The board turns faulty after its first answer.
    connect(&node.node, &CanBusNode::answerAcknowledged, m_board.get(),
        [this, fault]() { m_board->setFault(FakeCanBoard::Fault(fault)); });
    // Message 10 is acknowledged, and the slot sets the fault before 11 goes out. This order
    // matters, because the board reads its fault mode when a message arrives.
    QVERIFY(node.send({ message(Board, 10), message(Board, 11), message(Board, 12) }));
    QTRY_COMPARE_WITH_TIMEOUT(node.errors.count(), 1, 10000);
    QCOMPARE(int(answerType(node.errors, 0)), answer);
    QCOMPARE(node.acks.count(), 1);
    QCOMPARE(communicationTimeout.count(), timeouts);
    QCOMPARE(dequeued.count(), 1);
    // One write and two repeats, after which the channel gives up and drops 12 unsent.
    QCOMPARE(m_board->writesOf(11), 3);
    QCOMPARE(m_board->writesOf(12), 0);
    CanBusChannel *channel = CanBusChannel::channel(1);
    QVERIFY(!channel->hasPendingMessages());
    QVERIFY(!channel->isWaitingForAnswer());
    QVERIFY(!channel->canBusNode());
}

void TestCanBus::sendRefusedWhileQueueNotEmpty()
{
    setUpBus();
    // The silent board keeps 10 waiting for its answer, so 11 stays in the queue and blocks any
    // further list.
    m_board->setFault(FakeCanBoard::FaultSilent);
    SpiedNode node(1);
    QVERIFY(node.send({ message(Board, 10), message(Board, 11) }));
    LogLineCatcher catcher;
    // A named list, so the test can see that the bus emptied it.
    QList<CanMessage *> second { message(Board, 12) };
    QVERIFY(!CanBus::instance()->send(second, &node.node));
    QVERIFY(second.isEmpty()); // freed by the bus
    QVERIFY(caughtMessages(catcher, LogLevel::Debug)
                .join('\n')
                .contains("CAN Bus not available, command \"FrameTimeOut\" (# 12 ) toward "
                          "\"ActuatorBoardVeltaMiravel_Touch\" and subsequent messages not sent"));
    // The refused list leaves the queue as it was: 11 is still there.
    QCOMPARE(CanBusChannel::channel(1)->messagesToSend().size(), 1);
}

void TestCanBus::sendQueuedBehindAwaitedAnswer_data()
{
    QTest::addColumn<int>("fault");
    QTest::newRow("acknowledged") << int(FakeCanBoard::FaultNone);
    QTest::newRow("refused") << int(FakeCanBoard::FaultNack);
}

// Counterpart to the refused send: here the queue is empty and the channel merely waits for an
// answer, so a list from another node is accepted.
void TestCanBus::sendQueuedBehindAwaitedAnswer()
{
    QFETCH(int, fault);

    setUpBus();
    m_board->setFault(FakeCanBoard::Fault(fault));
    m_board->setAnswerDelay(30);
    SpiedNode first(1);
    SpiedNode second(1);
    QVERIFY(first.send({ message(Board, 10) }));
    // The channel only waits: the second list is queued behind the awaited answer.
    QVERIFY(second.send({ message(Board, 11) }));
    QCOMPARE(commands(m_board->messages()), (QList<int> { 10 }));
    // When 10 is acknowledged, each node gets the answer to its own message. When it is refused,
    // 11 is dropped unsent and its node must still hear of it, or it would wait forever.
    if (fault == FakeCanBoard::FaultNone) {
        QTRY_COMPARE(second.acks.count(), 1);
        QCOMPARE(answeredCommand(second.acks, 0), 11);
        QCOMPARE(first.acks.count(), 1);
        QCOMPARE(answeredCommand(first.acks, 0), 10);
    } else {
        // The failed answer also reaches the node whose messages were queued behind it: they are gone.
        QTRY_COMPARE_WITH_TIMEOUT(second.errors.count(), 1, 10000);
        QCOMPARE(first.errors.count(), 1);
        QCOMPARE(answerType(second.errors, 0), CanAnswer::NotAcknowledged);
        QCOMPARE(m_board->writesOf(11), 0);
    }
    // Together the counts show one outcome for each node, so an answer given to both or reported
    // twice would fail here.
    QCOMPARE(first.errors.count() + first.acks.count(), 1);
    QCOMPARE(second.errors.count() + second.acks.count(), 1);
}

void TestCanBus::answersReachTheirNodeWithTwoChannelsBusy_data()
{
    QTest::addColumn<int>("fault");
    QTest::newRow("acknowledged") << int(FakeCanBoard::FaultNone);
    QTest::newRow("first board refuses") << int(FakeCanBoard::FaultNack);
}

void TestCanBus::answersReachTheirNodeWithTwoChannelsBusy()
{
    QFETCH(int, fault);

    setUpBus();
    // Just the first board gets the fault, so the node on channel 2 must be acknowledged in both
    // rows.
    m_board->setFault(FakeCanBoard::Fault(fault));
    m_board->setAnswerDelay(50);
    // The faster second board should finish its two exchanges, about 20 ms, before the first
    // answer on channel 1 is due at 50 ms. Answers thus arrive in another order than the sends,
    // which would expose a mix-up between channels.
    m_other->setAnswerDelay(10);
    SpiedNode a(1);
    SpiedNode c(1);
    SpiedNode b(2);
    QVERIFY(a.send({ message(Board, 10) }));
    QVERIFY(c.send({ message(Board, 11) })); // queued on channel 1 behind a's answer
    QVERIFY(b.send({ message(OtherBoard, 20), message(OtherBoard, 21) })); // goes out at once on channel 2
    QTRY_COMPARE(b.acks.count(), 2);
    QCOMPARE(answeredCommand(b.acks, 0), 20);
    QCOMPARE(answeredCommand(b.acks, 1), 21);
    if (fault == FakeCanBoard::FaultNone) {
        QTRY_COMPARE(c.acks.count(), 1);
        QCOMPARE(answeredCommand(c.acks, 0), 11);
        QCOMPARE(a.acks.count(), 1);
        QCOMPARE(answeredCommand(a.acks, 0), 10);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(c.errors.count(), 1, 10000);
        QCOMPARE(a.errors.count(), 1);
    }
    QCOMPARE(a.acks.count() + a.errors.count(), 1);
    QCOMPARE(c.acks.count() + c.errors.count(), 1);
    QCOMPARE(b.errors.count(), 0);
}

void TestCanBus::firstWriteFailureIsSendingError()
{
    setUpBus();
    SpiedNode node(1);
    QSignalSpy dequeued(CanBus::instance(), &CanBus::dequedAllmessages);
    // The interface counts writes from 1, so this makes the very first one fail.
    m_iface->failWritesFrom(1);
    // The send still returns true: the list was accepted, and the failure comes as an error
    // answer.
    QVERIFY(node.send({ message(Board, 10), message(Board, 11) }));
    // Checked without waiting, because the error is reported before send() returns.
    QCOMPARE(node.errors.count(), 1);
    QCOMPARE(answerType(node.errors, 0), CanAnswer::SendingError);
    // For a sending error the second argument is the message that failed, not an answer from a
    // board.
    QCOMPARE(node.errors.at(0).at(1).value<QSharedPointer<const CanMessage>>()->command(), 10);
    QVERIFY(!CanBusChannel::channel(1)->hasPendingMessages());

    // The channel works again at once; the protocol's late report of the failed write disturbs nothing.
    m_iface->failWritesFrom(0);
    SpiedNode next(1);
    QVERIFY(next.send({ message(Board, 12) }));
    QTRY_COMPARE(next.acks.count(), 1);
    // Gives the late report time to arrive before the counts are compared.
    QTest::qWait(50);
    QCOMPARE(node.errors.count(), 1);
    QCOMPARE(node.acks.count(), 0);
    QCOMPARE(next.errors.count(), 0);
    // One for the failed list and one for the list with 12.
    QCOMPARE(dequeued.count(), 2);
}

void TestCanBus::sendFromAnswerSlot_data()
{
    QTest::addColumn<int>("fault");
    QTest::newRow("after an acknowledgement") << int(FakeCanBoard::FaultNone);
    QTest::newRow("after a refusal") << int(FakeCanBoard::FaultNack);
}

// Sending from inside an answer signal enters the bus again while it is still handling that
// answer. The new list must survive the clean-up of the old one.
void TestCanBus::sendFromAnswerSlot()
{
    QFETCH(int, fault);

    setUpBus();
    m_board->setFault(FakeCanBoard::Fault(fault));
    SpiedNode first(1);
    SpiedNode chained(1);
    // The first node's listener sends the next list as soon as it hears the outcome.
    auto const chain = [this, &chained]() {
        // Healed before the send, as the board would otherwise refuse 20 as well.
        m_board->setFault(FakeCanBoard::FaultNone);
        QVERIFY(chained.send({ message(Board, 20), message(Board, 21) }));
    };
    // Connected to both signals so that one slot serves both rows; the check on the sum below
    // proves that it ran once.
    connect(&first.node, &CanBusNode::answerAcknowledged, this, chain);
    connect(&first.node, &CanBusNode::answerError, this, chain);
    QVERIFY(first.send({ message(Board, 10) }));
    QTRY_COMPARE_WITH_TIMEOUT(chained.acks.count(), 2, 10000);
    QCOMPARE(chained.errors.count(), 0);
    QCOMPARE(first.acks.count() + first.errors.count(), 1);
    // A single write of each command shows that nothing was repeated or sent twice.
    QCOMPARE(m_board->writesOf(20), 1);
    QCOMPARE(m_board->writesOf(21), 1);
}

void TestCanBus::nullMessageRefused()
{
    setUpBus();
    LogLineCatcher catcher;
    // The null comes second on purpose: the list must be checked as a whole before 10 is written.
    QList<CanMessage *> messages { message(Board, 10), nullptr };
    QVERIFY(!CanBus::instance()->send(1, messages));
    // The refused list is emptied although nothing was sent, so the caller must not delete its
    // messages.
    QVERIFY(messages.isEmpty());
    QVERIFY(
        caughtMessages(catcher, LogLevel::Error).join('\n').contains("Tried to send a NULL message. Aborting sending"));
    QVERIFY(m_board->messages().isEmpty());

    // A null node is refused earlier, before the bus takes the list over.
    QList<CanMessage *> noNode { message(Board, 10) };
    QVERIFY(!CanBus::instance()->send(noNode, nullptr));
    QCOMPARE(noNode.size(), 1); // left to the caller
    delete noNode.first();
}

void TestCanBus::changesRefusedWhileBusy_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<QString>("error");

    QTest::newRow("interface type") << 0 << "Interface in use, cannot change to interface 1";
    QTest::newRow("interface") << 1 << "Interface in use, cannot change Interface";
    QTest::newRow("protocol type") << 2 << "Protocol in use, cannot change to protocol 1";
    QTest::newRow("protocol") << 3 << "Protocol in use, cannot change protocol";
}

void TestCanBus::changesRefusedWhileBusy()
{
    QFETCH(int, change);
    QFETCH(QString, error);

    setUpBus();
    // Without an answer the message stays pending, which keeps the bus busy for the checks below.
    m_board->setFault(FakeCanBoard::FaultSilent);
    CanBus *bus = CanBus::instance();
    QVERIFY(bus->send(1, message(Board, 10)));
    QVERIFY(bus->isInterfaceBusy());
    LogLineCatcher catcher;
    // The test keeps ownership, because a refused change leaves the object with its caller. Had
    // the bus taken it, both would delete it.
    auto replacementInterface = std::make_unique<LoopbackCanInterface>();
    auto replacementProtocol = std::make_unique<CanProtocol_Zt>();
    bool result = true;
    switch (change) {
    case 0:
        result = bus->setInterfaceType(CanBus::DummyInterface);
        break;
    case 1:
        result = bus->setInterface(replacementInterface.get());
        break;
    case 2:
        result = bus->setProtocolType(CanBus::TestProtocol);
        break;
    default:
        result = bus->setProtocol(replacementProtocol.get());
        break;
    }
    QVERIFY(!result);
    QVERIFY(caughtMessages(catcher, LogLevel::Error).join('\n').contains(error));
    // The refused change must leave both the old interface and the old protocol in place.
    QCOMPARE(bus->canInterface(), m_iface);
    QVERIFY(qobject_cast<CanProtocol_Zt *>(bus->canProtocol()));
    QVERIFY(bus->canProtocol() != replacementProtocol.get());
}

void TestCanBus::invalidTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("virtual CAN") << 2;
    QTest::newRow("board CAN") << 3;
    QTest::newRow("unknown") << 7;
}

void TestCanBus::invalidTypes()
{
    QFETCH(int, type);

    LogLineCatcher catcher;
    CanBus *bus = CanBus::instance();
    QVERIFY(!bus->setInterfaceType(CanBus::CanInterfaceType(type)));
    QVERIFY(!bus->canInterface());
    QString const errors = caughtMessages(catcher, LogLevel::Error).join('\n');
    QVERIFY(errors.contains(QStringLiteral("Invalid or unavailable interface %1").arg(type)));
    QVERIFY(errors.contains(QStringLiteral("Failed to create CAN interface of type %1").arg(type)));

    // Adding 10 gives 12, 13 and 17, which the bus must reject as protocol types.
    QVERIFY(!bus->setProtocolType(CanBus::CanProtocolType(type + 10)));
    QVERIFY(caughtMessages(catcher, LogLevel::Error)
                .join('\n')
                .contains(QStringLiteral("Invalid protocol %1").arg(type + 10)));
    QVERIFY(!bus->canProtocol());
}

void TestCanBus::setupSetsProtocolEvenWhenInterfaceFails()
{
    CanBus *bus = CanBus::instance();
    // The result is false because of the interface alone; the protocol must be set all the same.
    QVERIFY(!bus->setup(CanBus::VirtualCanInterface, CanBus::TestProtocol));
    QVERIFY(qobject_cast<CanProtocol_Test *>(bus->canProtocol()));
    QVERIFY(!bus->isAvailable(1)); // no interface
}

void TestCanBus::availabilityCreatesChannel()
{
    setUpBus();
    // Cleanup deletes the channels after each test, so channel 5 cannot be left over from an
    // earlier one.
    QVERIFY(!CanBusChannel::channels().contains(5));
    QVERIFY(CanBus::instance()->isAvailable(5));
    QVERIFY(CanBusChannel::channels().contains(5));
    // Another number, so that this query is shown to create its channel by itself.
    QVERIFY(!CanBus::instance()->hasPendingMessages(6));
    QVERIFY(CanBusChannel::channels().contains(6));
}

void TestCanBus::dispatchOrderAndRegistry()
{
    setUpBus();
    CanBus *bus = CanBus::instance();
    CanDispatchRule all;
    all.setCommandsRule(CanDispatchRule::RuleAny);
    all.setSourceAddressesRule(CanDispatchRule::RuleAny);
    // Matches no message sent here; its name lets the test find the mismatch in the log.
    CanDispatchRule none({ 99 });
    none.setObjectName("none");
    none.setSourceAddressesRule(CanDispatchRule::RuleAny);
    CanDispatchRule fromBoard({ 30 });
    // This rule needs both the command 30 and the first board as source.
    fromBoard.setSourceAddressList(Board);
    QStringList order;
    connect(&all, &CanDispatchRule::messageMatched, this, [&order]() { order << "all"; });
    connect(&none, &CanDispatchRule::messageMatched, this, [&order]() { order << "none"; });
    connect(&fromBoard, &CanDispatchRule::messageMatched, this, [&order]() { order << "fromBoard"; });

    LogLineCatcher catcher;
    QVERIFY(!bus->addDispatchRule(nullptr));
    QVERIFY(bus->addDispatchRule(&fromBoard));
    QVERIFY(bus->addDispatchRule(&none));
    QVERIFY(bus->addDispatchRule(&all));
    // A rule may be registered once; a second entry would deliver its messages twice.
    QVERIFY(!bus->addDispatchRule(&all));
    QVERIFY(!bus->removeDispatchRule(nullptr));
    CanDispatchRule stranger;
    QVERIFY(!bus->removeDispatchRule(&stranger));
    QString const warnings = caughtMessages(catcher, LogLevel::Warning).join('\n');
    QVERIFY(warnings.contains(": Rule is already present"));
    QVERIFY(warnings.contains("Rule not found"));
    QString const errors = caughtMessages(catcher, LogLevel::Error).join('\n');
    QVERIFY(errors.contains(": Rule is NULL"));

    m_board->sendMessage(Cpu, 30, QByteArray::fromHex("0102"));
    // Every matching rule gets the message, in the order of registration, and the rule in between
    // is passed over.
    QTRY_COMPARE(order, (QStringList { "fromBoard", "all" }));
    // The logged data begins with the length word 00 02, followed by the two payload bytes.
    QVERIFY(caughtMessages(catcher, LogLevel::Debug)
                .join('\n')
                .contains(": Message doesn't matches rule (none) - command: 30 - data: 0x00 0x02 0x01 0x02"));
    // Every received message is acknowledged before it is dispatched.
    QCOMPARE(m_iface->answersWritten(1), 1);

    QVERIFY(bus->removeDispatchRule(&fromBoard));
    order.clear();
    m_other->sendMessage(Cpu, 31, QByteArray());
    QTRY_COMPARE(order, (QStringList { "all" }));
    bus->clearDispatchRules();
    order.clear();
    m_board->sendMessage(Cpu, 30, QByteArray());
    // Three messages came in, and the last one is acknowledged even though no rule is left to take
    // it.
    QTRY_COMPARE(m_iface->answersWritten(1), 3);
    QVERIFY(order.isEmpty());
}

void TestCanBus::rulesChangedDuringDispatch()
{
    setUpBus();
    CanBus *bus = CanBus::instance();
    CanDispatchRule first, removed, added;
    for (CanDispatchRule *rule : { &first, &removed, &added }) {
        rule->setCommandsRule(CanDispatchRule::RuleAny);
        rule->setSourceAddressesRule(CanDispatchRule::RuleAny);
    }
    QStringList order;
    // Changes the rule list while the bus is going through it. The removed rule must not fire any
    // more, and the added one still gets the same message.
    connect(&first, &CanDispatchRule::messageMatched, this, [&]() {
        order << "first";
        QVERIFY(bus->removeDispatchRule(&removed));
        bus->addDispatchRule(&added);
    });
    connect(&removed, &CanDispatchRule::messageMatched, this, [&order]() { order << "removed"; });
    connect(&added, &CanDispatchRule::messageMatched, this, [&order]() { order << "added"; });
    bus->addDispatchRule(&first);
    bus->addDispatchRule(&removed);
    m_board->sendMessage(Cpu, 30, QByteArray());
    QTRY_COMPARE(order, (QStringList { "first", "added" }));
}

void TestCanBus::waitForExpectedAnswer_data()
{
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<bool>("expected");

    QTest::newRow("same data") << QByteArray::fromHex("0102") << true;
    QTest::newRow("other data") << QByteArray::fromHex("0103") << false;
    QTest::newRow("longer data") << QByteArray::fromHex("010203") << false;
}

void TestCanBus::waitForExpectedAnswer()
{
    QFETCH(QByteArray, sent);
    QFETCH(bool, expected);

    setUpBus();
    SpiedNode node(1);
    // Ordinary traffic that has to go on while the test blocks in the wait below.
    QVERIFY(node.send({ message(Board, 10), message(Board, 11) }));
    // Keeps the message back until the wait has begun.
    m_other->setAnswerDelay(100);
    m_other->sendMessage(Cpu, 40, sent);
    // A decoded message's data starts with its length word.
    CanMessage awaited(Cpu, 99);
    awaited.appendDataUnsignedShort(2);
    awaited.appendDataUnsignedChar(0x01);
    awaited.appendDataUnsignedChar(0x02);
    // The rows without a match wait 500 ms, well past the 100 ms delay, so the message has arrived
    // and was turned down. For a match, 10000 is just an upper limit.
    QCOMPARE(CanBus::instance()->waitForExpectedAnswer(awaited, expected ? 10000 : 500), expected);
    // The bus's own traffic went on during the wait.
    QTRY_COMPARE(node.acks.count(), 2);
}

void TestCanBus::dummyInterfaceEndToEnd_data()
{
    QTest::addColumn<int>("protocol");
    QTest::newRow("test protocol") << int(CanBus::TestProtocol);
    QTest::newRow("machine protocol") << int(CanBus::MachineProtocol);
}

void TestCanBus::dummyInterfaceEndToEnd()
{
    QFETCH(int, protocol);

    CanBusChannel::setGlobalTimeoutValue(CanBusChannel::DefaultTimeout);
    // Created before the setup to show that existing channels get the timeout of the dummy
    // interface as well; channel 3 below is first asked for afterwards.
    CanBusChannel *before = CanBusChannel::channel(1);
    CanBus *bus = CanBus::instance();
    QVERIFY(bus->setup(CanBus::DummyInterface, CanBus::CanProtocolType(protocol)));
    QVERIFY(bus->isDummyInterface());
    auto *dummy = qobject_cast<CanInterface_Dummy *>(bus->canInterface());
    QVERIFY(dummy);
    // With the simulation on, the interface answers the messages itself, so no fake board is
    // needed.
    dummy->setSimulationEnabled(true);
    QCOMPARE(before->timeoutValue(), 200);
    QCOMPARE(CanBusChannel::channel(3)->timeoutValue(), 200);

    SpiedNode node(1);
    QSignalSpy sent(dummy, &CanInterface_Dummy::frameSent);
    QList<CanMessage *> messages;
    for (int command = 3; command < 6; ++command)
        messages << message(Board, command, { 0x00, 0x0d, 0x00, 0x01 });
    QVERIFY(node.send(messages));
    QTRY_COMPARE(node.acks.count(), 3);
    QCOMPARE(answeredCommand(node.acks, 0), 3);
    QCOMPARE(answeredCommand(node.acks, 2), 5);
    QCOMPARE(node.errors.count(), 0);
    QCOMPARE(sent.count(), 6); // two frames each
}

// Deletes the bus while as much as possible is still open: an awaited answer, a queued message,
// registered rules and a half received message.
void TestCanBus::shutdownOrder()
{
    setUpBus();
    m_board->setFault(FakeCanBoard::FaultSilent);
    auto senderReceiver = std::make_unique<TestSenderReceiver>(1);
    senderReceiver->configureDispatchRule();
    senderReceiver->connectToCanBus();
    auto rule = std::make_unique<CanDispatchRule>();
    CanBus::instance()->addDispatchRule(rule.get());
    QVERIFY(senderReceiver->send({ message(Board, 10), message(Board, 11) }));
    // A message half received.
    m_iface->inject(FakeCanBoard::encode(Board, Cpu, 40, QByteArray(12, '\x01')).first());
    QCOMPARE(CanBus::instance()->canProtocol()->incomingMessages().size(), 1);

    // Becomes null when the interface is destroyed, which proves that the bus deletes it.
    QPointer<AbstractCanInterface> iface(m_iface);
    CanBus::deleteInstance();
    QVERIFY(!CanBus::hasInstance());
    QVERIFY(iface.isNull());
    QVERIFY(CanBusChannel::channels().isEmpty());
    // The users go after the bus, and do not bring it back.
    senderReceiver.reset();
    rule.reset();
    QVERIFY(!CanBus::hasInstance());
    // Longer than the timeout of 300, so a timer left running would have fired by then.
    QTest::qWait(400); // timers of the old bus would fire here
    QVERIFY(!CanBus::hasInstance());
}

// Runs the tests with an event loop but without a GUI; the delayed answers depend on that loop.
QTEST_GUILESS_MAIN(TestCanBus)
#include "tst_canbus.moc"
