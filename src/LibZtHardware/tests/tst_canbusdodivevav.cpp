/*
 * Runs CanBus end to end through CanInterface_Dodivevav against fake boards on the local host.
 * init() builds the chain from the server side up: fake Dodivevav board, connected client, relay
 * to a fake CAN board, then the bus with its interface, protocol and address. The tests send
 * through a CanBusNode and compare the signals it emits with what the fake CAN board recorded.
 * cleanup() takes the chain down from the bus end.
 */
#include "CanStreamRelay.h"
#include "FakeCanBoard.h"
#include "FakeDodivevavBoard.h"
#include "LogLineCatcher.h"

#include "canbus/AbstractCanProtocol.h"
#include "canbus/CanBus.h"
#include "canbus/CanBusChannel.h"
#include "canbus/CanBusNode.h"
#include "canbus/CanDispatchRule.h"
#include "canbus/CanInterface_Dodivevav.h"

#include "dodivevav/Dodivevav.h"
#include "dodivevav/DodivevavInterface.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Cpu is the address the bus takes as its own in init(); Board is the address of the fake CAN
// board at the far end.
constexpr int Cpu = 1198;
constexpr int Board = 1051;

} // namespace

class TestCanBusDodivevav : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void messagesTravelBothWays();
    void refusalsOverTheBoard();

private:
    // Rebuilt for each test. Members are destroyed in reverse order of declaration, which matches
    // the order of the resets in cleanup().
    std::unique_ptr<FakeDodivevavBoard> m_dodivevavBoard;
    std::unique_ptr<Dodivevav> m_client;
    std::unique_ptr<FakeCanBoard> m_board;
    std::unique_ptr<CanStreamRelay> m_peer;
};

void TestCanBusDodivevav::init()
{
    m_dodivevavBoard = std::make_unique<FakeDodivevavBoard>();
    QVERIFY(m_dodivevavBoard->start());
    m_client = std::make_unique<Dodivevav>(QStringLiteral("127.0.0.1"), Dodivevav::ModeDodivevavBoard);
    m_dodivevavBoard->attach(*m_client);
    // The spy has to exist before init() is called, or an early connection signal would be missed.
    QSignalSpy connected(m_client.get(), &Dodivevav::dodivevavServerConnectedChanged);
    m_client->init(false);
    QVERIFY(connected.wait(10000));
    m_board = std::make_unique<FakeCanBoard>(Board);
    m_peer = std::make_unique<CanStreamRelay>(*m_dodivevavBoard);
    m_peer->attach(m_board.get());

    CanBus *bus = CanBus::instance();
    QVERIFY(bus->setInterface(new CanInterface_Dodivevav(m_client.get(), nullptr)));
    QVERIFY(bus->canInterface()->openInterface(QString()));
    // A true result from openInterface() does not mean the link is up yet, so the test waits for
    // both ends: the interface reports open and the board counts one CAN connection.
    QTRY_VERIFY_WITH_TIMEOUT(bus->canInterface()->isOpen(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(m_dodivevavBoard->connectionCount(Dodivevav::InterfaceCanBus), 1, 10000);
    QVERIFY(bus->setProtocolType(CanBus::MachineProtocol));
    // Must follow setProtocolType(), since the address is set on the protocol that call selects.
    bus->canProtocol()->setAddress(Cpu);
}

void TestCanBusDodivevav::cleanup()
{
    // The bus goes first because its interface was built on the raw m_client pointer. The relay
    // goes before the two boards it was given.
    CanBus::deleteInstance();
    CanBusChannel::deleteChannels();
    m_peer.reset();
    m_board.reset();
    m_client.reset();
    m_dodivevavBoard.reset();
}

void TestCanBusDodivevav::messagesTravelBothWays()
{
    // A real board keeps the answer time-out.
    QCOMPARE(CanBusChannel::channel(1)->timeoutValue(), 1200);

    CanBusNode node(1);
    QSignalSpy acks(&node, &CanBusNode::answerAcknowledged);
    QSignalSpy errors(&node, &CanBusNode::answerError);
    // Twenty data bytes do not fit in the eight of a classic CAN frame, so this covers a message
    // too long for one frame.
    auto *longMessage = new CanMessage(Board, 7);
    for (int i = 0; i < 20; ++i)
        longMessage->appendDataUnsignedChar(0x11);
    QList<CanMessage *> messages { new CanMessage(Board, 3, QList<unsigned char> { 0x01, 0x2c, 0x00, 0x05 }),
        new CanMessage(Board, 10), longMessage };
    QVERIFY(node.send(CanBus::instance(), messages));
    QTRY_COMPARE_WITH_TIMEOUT(acks.count(), 3, 10000);
    QCOMPARE(errors.count(), 0);
    QCOMPARE(m_board->messages().size(), 3);
    // Index 2 is the long message: it arrives last, as sent, with its 20 bytes whole.
    QCOMPARE(m_board->messages().at(2).data, QByteArray(20, '\x11'));
    QCOMPARE(m_board->messages().at(0).source, Cpu);

    // A message of the board is acknowledged and dispatched.
    CanDispatchRule rule({ 40 });
    rule.setSourceAddressList(Board);
    QSignalSpy matched(&rule, &CanDispatchRule::messageMatched);
    CanBus::instance()->addDispatchRule(&rule);
    m_board->sendMessage(Cpu, 40, QByteArray(10, '\x22'));
    QTRY_COMPARE_WITH_TIMEOUT(matched.count(), 1, 10000);
    auto const received = matched.at(0).at(0).value<QSharedPointer<const CanMessage>>();
    // The board sends ten 0x22 bytes, which would read as 0x2222 here. The value 10 is their
    // count, so the received data starts with a two-byte length.
    QCOMPARE(received->dataUnsignedShortAt(0), 10);
    QTRY_COMPARE_WITH_TIMEOUT(m_board->messages(1).size(), 1, 10000);
    // 0x0028 is 40, the command being acknowledged, with the high byte first.
    QCOMPARE(m_board->messages(1).first().data, QByteArray::fromHex("0028"));
    // The bus was given the address of a local rule, so the rule is taken off before it goes out
    // of scope.
    QVERIFY(CanBus::instance()->removeDispatchRule(&rule));
}

void TestCanBusDodivevav::refusalsOverTheBoard()
{
    m_board->setFault(FakeCanBoard::FaultNack);
    CanBusNode node(1);
    QSignalSpy errors(&node, &CanBusNode::answerError);
    QVERIFY(node.send(CanBus::instance(), new CanMessage(Board, 3, QList<unsigned char> { 0x01 })));
    QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 10000);
    QCOMPARE(errors.at(0).at(0).value<CanAnswer>().type(), CanAnswer::NotAcknowledged);
    // One send leads to three writes of command 3 but a single answerError: the retries stay
    // hidden from the node's user.
    QCOMPARE(m_board->writesOf(3), 3);
}

QTEST_GUILESS_MAIN(TestCanBusDodivevav)
#include "tst_canbusdodivevav.moc"
