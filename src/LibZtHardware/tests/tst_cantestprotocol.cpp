/*
 * Checks the two modes of CanProtocol_Test on the shared CanBus instance. In decoding mode it
 * takes in frames for other addresses too and can acknowledge sent messages by itself; in the
 * other mode an incoming frame is only a trigger that brings back the last message sent.
 * setUpBus() puts a loopback interface and a protocol on the bus, and cleanup() deletes the bus
 * and then the channels, so each test has to call setUpBus() first.
 */
#include "FakeCanBoard.h"
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "LoopbackCanInterface.h"

#include "canbus/CanBus.h"
#include "canbus/CanBusChannel.h"
#include "canbus/CanBusNode.h"
#include "canbus/CanProtocol_Test.h"
#include "canbus/CanZt.h"
#include "canbus/ZTCanFrame.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

constexpr int Cpu = 1198;
constexpr int Board = 1051;

// A bus with a loopback interface and the test protocol in the given mode.
CanProtocol_Test *setUpBus(bool decodingMode, LoopbackCanInterface **iface = nullptr)
{
    CanBus *bus = CanBus::instance();
    auto *loopback = new LoopbackCanInterface;
    bus->setInterface(loopback);
    auto *protocol = new CanProtocol_Test(nullptr, decodingMode);
    bus->setProtocol(protocol);
    protocol->setAddress(Cpu);
    if (iface)
        *iface = loopback;
    return protocol;
}

} // namespace

class TestCanTestProtocol : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void decodingAcceptsEveryDestination();
    void decodingWarnsWhileFramesAreMissing();
    void decodingAcknowledgesSentMessages();
    void mirror_data();
    void mirror();
    void mirrorWithoutSentMessageRefuses();
};

void TestCanTestProtocol::init() { CanBusChannel::setGlobalTimeoutValue(300); }

// The bus goes first, then the channels it sends through. Both are global and would otherwise
// carry their state into the next test.
void TestCanTestProtocol::cleanup()
{
    CanBus::deleteInstance();
    CanBusChannel::deleteChannels();
    CanBusChannel::setGlobalTimeoutValue(CanBusChannel::DefaultTimeout);
}

void TestCanTestProtocol::decodingAcceptsEveryDestination()
{
    LoopbackCanInterface *iface = nullptr;
    CanProtocol_Test *protocol = setUpBus(true, &iface);
    QSignalSpy received(protocol, &AbstractCanProtocol::messageReceived);
    // 1052 is neither the protocol's own address nor the broadcast address, so a protocol that
    // filters by destination would drop this message.
    for (CanFrame const &frame : FakeCanBoard::encode(Board, 1052, 10, QByteArray::fromHex("01")))
        iface->inject(frame);
    QCOMPARE(received.count(), 1);
    QCOMPARE(received.at(0).at(0).value<QSharedPointer<const CanMessage>>()->destinationAddress(), 1052);
}

void TestCanTestProtocol::decodingWarnsWhileFramesAreMissing()
{
    LoopbackCanInterface *iface = nullptr;
    CanProtocol_Test *protocol = setUpBus(true, &iface);
    QSignalSpy received(protocol, &AbstractCanProtocol::messageReceived);
    LogLineCatcher catcher;
    // 16 data bytes and six of framing make 22, hence three frames. The three together give just
    // one warning about missing frames.
    QList<CanFrame> const frames = FakeCanBoard::encode(Board, Cpu, 7, QByteArray(16, '\x05'));
    QCOMPARE(frames.size(), 3);
    for (CanFrame const &frame : frames)
        iface->inject(frame);
    QCOMPARE(received.count(), 1);
    QStringList const warnings = caughtMessages(catcher, LogLevel::Warning);
    QCOMPARE(warnings.filter("-> still missing one or more frames").size(), 1);
    // The log text starts with the full signature of the method, so renaming it or changing its
    // parameters makes this check fail. It must also be the first warning caught.
    QVERIFY(warnings.first().startsWith("virtual bool CanProtocol_Test::decodeIncompleteMessageFrame(const CanFrame&, "
                                        "IncomingCanMessage*)"));
}

void TestCanTestProtocol::decodingAcknowledgesSentMessages()
{
    CanProtocol_Test *protocol = setUpBus(true);
    protocol->setAcknowledgeSentMessages(true);
    QSignalSpy received(protocol, &AbstractCanProtocol::messageReceived);
    QVERIFY(CanBus::instance()->send(1, new CanMessage(Board, 10)));
    QTRY_COMPARE(received.count(), 1);
    auto const injected = received.at(0).at(0).value<QSharedPointer<const CanMessage>>();
    QCOMPARE(injected->command(), 1);
    QCOMPARE(injected->destinationAddress(), CanZt::Address::cpuBoard());
    // The data of an acknowledgement is the command it answers as a 16-bit word, high byte first:
    // 0x000a is the command 10 sent above.
    QCOMPARE(injected->data(), (QList<unsigned char> { 0x00, 0x0a }));
    QVERIFY(injected->isSimulated());
}

// The first two columns set up the protocol, the last two say what must follow. With incoming type
// 1 the mirrored messages are delivered as plain messages and never count as answers, so the
// channel runs into its time-out even though the answer type is "acknowledged".
void TestCanTestProtocol::mirror_data()
{
    QTest::addColumn<int>("answerType");
    QTest::addColumn<int>("incomingType");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<bool>("delivered");

    QTest::newRow("defaults: acknowledged")
        << int(CanAnswer::Acknowledged) << 0 << int(CanAnswer::Acknowledged) << false;
    QTest::newRow("refused") << int(CanAnswer::NotAcknowledged) << 0 << int(CanAnswer::NotAcknowledged) << false;
    QTest::newRow("time-out") << int(CanAnswer::Timeout) << 0 << int(CanAnswer::Timeout) << true;
    QTest::newRow("plain incoming messages") << int(CanAnswer::Acknowledged) << 1 << int(CanAnswer::Timeout) << true;
}

void TestCanTestProtocol::mirror()
{
    QFETCH(int, answerType);
    QFETCH(int, incomingType);
    QFETCH(int, outcome);
    QFETCH(bool, delivered);

    LoopbackCanInterface *iface = nullptr;
    CanProtocol_Test *protocol = setUpBus(false, &iface);
    protocol->setAnswerTypeTest(answerType);
    protocol->setIncomingMessagesTypeTest(incomingType);
    QSignalSpy received(protocol, &AbstractCanProtocol::messageReceived);
    CanBusNode node(1);
    QSignalSpy acks(&node, &CanBusNode::answerAcknowledged);
    QSignalSpy errors(&node, &CanBusNode::answerError);
    // Every write draws one frame from the bus, which the protocol turns into the message sent.
    connect(protocol, &AbstractCanProtocol::messageSent, iface, [iface]() {
        // The identifier and the byte are arbitrary, as the frame's content is not used. The zero
        // timer puts the injection off until the sending code has returned, so the reply does not
        // arrive in the middle of the send. With iface as context, nothing fires once it is
        // deleted.
        QTimer::singleShot(0, iface, [iface]() { iface->inject(CanFrame(0x12345, QByteArray::fromHex("ff"))); });
    });
    QVERIFY(node.send(CanBus::instance(), new CanMessage(Board, 3, QList<unsigned char> { 0x01, 0x2c })));
    QTRY_COMPARE_WITH_TIMEOUT(acks.count() + errors.count(), 1, 10000);
    // Leaves time for a second outcome to show up, which the repeated count would catch.
    QTest::qWait(50);
    QCOMPARE(acks.count() + errors.count(), 1);
    if (outcome == CanAnswer::Acknowledged) {
        QCOMPARE(acks.count(), 1);
        // answerAcknowledged has the message as argument 1; in answerError below, argument 0 is
        // the answer and argument 1 the message.
        auto const answer = acks.at(0).at(1).value<QSharedPointer<const CanMessage>>();
        QCOMPARE(answer->command(), 3);
        // The mirrored message has the board it was sent to as its source, while command and data
        // are unchanged.
        QCOMPARE(answer->sourceAddress(), Board);
        QCOMPARE(answer->data(), (QList<unsigned char> { 0x01, 0x2c }));
    } else if (outcome == CanAnswer::NotAcknowledged) {
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(0).value<CanAnswer>().type(), CanAnswer::NotAcknowledged);
        // Two retries after the first write: the refusal is reported only when all three attempts
        // have been refused.
        QCOMPARE(CanBusChannel::channel(1)->retryCount(), 2);
    } else if (outcome == CanAnswer::Timeout) {
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(0).value<CanAnswer>().type(), CanAnswer::Timeout);
        // The test protocol's time-out carries no message.
        QVERIFY(errors.at(0).at(1).value<QSharedPointer<const CanMessage>>().isNull());
    }
    QCOMPARE(received.count() > 0, delivered);
}

void TestCanTestProtocol::mirrorWithoutSentMessageRefuses()
{
    LoopbackCanInterface *iface = nullptr;
    CanProtocol_Test *protocol = setUpBus(false, &iface);
    QSignalSpy received(protocol, &AbstractCanProtocol::messageReceived);
    LogLineCatcher catcher;
    // Nothing has been sent on this new protocol, so there is no message to bring back: it logs a
    // warning and delivers nothing.
    iface->inject(CanFrame(0x12345, QByteArray::fromHex("ff")));
    QCOMPARE(received.count(), 0);
    QVERIFY(caughtMessages(catcher, LogLevel::Warning).join('\n').contains(": No message sent yet to mirror"));
}

QTEST_GUILESS_MAIN(TestCanTestProtocol)
#include "tst_cantestprotocol.moc"
