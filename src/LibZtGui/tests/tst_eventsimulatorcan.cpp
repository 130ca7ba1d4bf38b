#include "TouchTargetFixture.h"

#include "GuiTestMain.h"
#include "SimulatedCanBus.h"
#include "TimerScale.h"
#include "canbus/CanBus.h"
#include "canbus/CanMessage.h"
#include "canbus/CanProtocol_Test.h"
#include "canbus/CanZt.h"

// Touch commands over the CAN bus: the dummy interface with the test protocol stands for an outside CAN test
// tool, and the player's own loop-back goes through it.
class TestEventSimulatorCan : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void commands_data();
    void commands();
    void loopBack();
    void loopBackRefused();
};

namespace {

// A received message: source, command and data bytes.
CanMessage incoming(int source, int command, QList<unsigned char> const &data)
{
    CanMessage message(CanZt::Address::cpuBoard(), command, data);
    message.setSourceAddress(source);
    return message;
}

} // namespace

void TestEventSimulatorCan::initTestCase()
{
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    TimerScale::setFactor(0.01);
}

void TestEventSimulatorCan::cleanupTestCase() { TimerScale::setFactor(1.0); }

void TestEventSimulatorCan::commands_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("command");
    QTest::addColumn<QList<unsigned char>>("data");
    QTest::addColumn<QStringList>("touches");
    QTest::addColumn<QString>("logged");

    QList<unsigned char> const click { 0, 0, 1, 1, 64, 0, 200, 0 };
    QStringList const click320 { QStringLiteral("press 320 200"), QStringLiteral("release 320 200") };
    QTest::newRow("click, big-endian x") << 1179 << 349 << click << click320
                                         << "Received simulate touch command, subcommand : 1x : 320, y : 200";
    QTest::newRow("press, high y byte") << 1179 << 349 << QList<unsigned char> { 0, 0, 2, 0, 10, 1, 2, 0 }
                                        << QStringList { QStringLiteral("press 10 258"), QStringLiteral("move 7 8"), QStringLiteral("release 7 8") }
                                        << "subcommand : 2x : 10, y : 258";
    QTest::newRow("bytes 0 and 1 not read") << 1179 << 349 << QList<unsigned char> { 0xFF, 0xFF, 1, 1, 64, 0, 200, 0 }
                                            << click320 << "subcommand : 1x : 320";
    QTest::newRow("other source") << 1178 << 349 << click << QStringList() << QString();
    QTest::newRow("other command") << 1179 << 348 << click << QStringList() << QString();
    QTest::newRow("sub-command 0") << 1179 << 349 << QList<unsigned char> { 0, 0, 0, 1, 64, 0, 200, 0 } << QStringList()
                                   << "Event simulator subcommand not recognized - subCommand: 0";
    QTest::newRow("sub-command 5") << 1179 << 349 << QList<unsigned char> { 0, 0, 5, 1, 64, 0, 200, 0 } << QStringList()
                                   << "Event simulator subcommand not recognized - subCommand: 5";
    QTest::newRow("seven bytes") << 1179 << 349 << QList<unsigned char> { 0, 0, 1, 1, 64, 0, 200 } << QStringList()
                                 << "Event simulator command not recognized - data bytes: 7";
    QTest::newRow("no data") << 1179 << 349 << QList<unsigned char>() << QStringList()
                             << "Event simulator command not recognized - data bytes: 0";
}

// Each message, then a click at (7, 8) from the right source: what the window got before the click is the
// message's doing.
void TestEventSimulatorCan::commands()
{
    QFETCH(int, source);
    QFETCH(int, command);
    QFETCH(QList<unsigned char>, data);
    QFETCH(QStringList, touches);
    QFETCH(QString, logged);

    SimulatedCanBus bus;
    TouchTargetFixture fixture;
    QVERIFY(fixture.ready());
    QVERIFY(qobject_cast<CanProtocol_Test *>(CanBus::instance()->canProtocol()));
    LogLineCatcher catcher;
    QVERIFY(bus.protocol()->simulateIncomingMessage(incoming(source, command, data)));
    QVERIFY(bus.protocol()->simulateIncomingMessage(incoming(1179, 349, { 0, 0, 1, 0, 7, 0, 8, 0 })));
    QTRY_VERIFY(fixture.received().contains(QStringLiteral("release 7 8")));

    // After a press the button is still down: the click's press is then a move.
    QStringList expected = touches;
    if (expected.isEmpty() || expected.last() != QStringLiteral("release 7 8"))
        expected << QStringLiteral("press 7 8") << QStringLiteral("release 7 8");
    QCOMPARE(fixture.received(), expected);
    if (!logged.isEmpty())
        QVERIFY2(countMessages(catcher, logged) == 1, qPrintable(logged));
    // Every matched message is logged with its command's name.
    int const matched = (source == 1179 && command == 349) ? 2 : 1;
    QCOMPARE(countMessages(catcher, QStringLiteral("void EventSimulator::handleMessage(QSharedPointer<const CanMessage>) command = 349-")),
        matched);
}

void TestEventSimulatorCan::loopBack()
{
    SimulatedCanBus bus;
    TouchTargetFixture fixture;
    QVERIFY(fixture.ready());
    LogLineCatcher catcher;
    fixture.simulator.simulateCanMessage(1, 320, 200, 0);
    QTRY_COMPARE(fixture.received(), (QStringList { QStringLiteral("press 320 200"), QStringLiteral("release 320 200") }));
    QCOMPARE(countMessages(catcher, QStringLiteral("Simulating CAN message with command : 1 x : 320 y : 200")), 1);

    // A drag whose offsets need their high bytes, from the last pressed point.
    fixture.touches->clear();
    fixture.simulator.sendTouchEvent(EventSimulator::Press, 10, 10, EventSimulator::BothNegative);
    fixture.simulator.simulateCanMessage(4, 300, 0, 3);
    QTRY_VERIFY(fixture.received().last().startsWith(QStringLiteral("release")));
    QCOMPARE(fixture.received().last(), QStringLiteral("release 310 10"));
}

// Without the test protocol nothing is sent.
void TestEventSimulatorCan::loopBackRefused()
{
    SimulatedCanBus bus;
    QVERIFY(CanBus::instance()->setProtocolType(CanBus::MachineProtocol));
    TouchTargetFixture fixture;
    QVERIFY(fixture.ready());
    LogLineCatcher catcher;
    fixture.simulator.simulateCanMessage(1, 320, 200, 0);
    QCOMPARE(countMessages(catcher, QStringLiteral("NO pTestProtocol")), 1);
    QCOMPARE(countMessages(catcher, QStringLiteral("Simulating CAN message")), 0);
    QVERIFY(fixture.received().isEmpty());
}

ZT_GUI_TEST_MAIN(TestEventSimulatorCan)
#include "tst_eventsimulatorcan.moc"
