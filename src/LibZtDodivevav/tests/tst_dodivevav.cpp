/*
 * Drives a real Dodivevav client over loopback TCP against a FakeDodivevavBoard and checks both
 * ends: the frames the board received and the signals and log lines the client produced. Each test
 * row gets a new board on free ports; makeClient() points a client at it and up() initialises that
 * client and waits for the command channel. Spies are set before the step that triggers them, or
 * after up() when only later changes matter. Where a test must prove that nothing else happened,
 * it sends a marker frame and relies on TCP keeping the order.
 */
#include "FakeDodivevavBoard.h"
#include "LogLineCount.h"
#include "LogNode.h"
#include "dodivevav/Dodivevav.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

namespace {

QString const Host = QStringLiteral("127.0.0.1");
// Matched as a substring by countLines(), so whatever the client logs before the colon does not
// matter.
QString const LostText = QStringLiteral(": Lost connection with dodivevav server");

// Ten keep-alive periods fit into one watchdog interval, so a few late acknowledgements on a busy
// machine do not look like a loss. Tests express their waits as multiples of WatchdogMs; keep the
// ratio when changing either value.
constexpr int KeepAliveMs = 30;
constexpr int WatchdogMs = 300;
constexpr int ReconnectMs = 100;

// "cc:data" for each frame, the way the tables below spell them.
QStringList spelled(QList<FakeDodivevavBoard::ReceivedFrame> const &frames)
{
    // A command without data leaves nothing after the colon: 0x45 alone becomes "45:", and 0x44
    // with bytes 00 05 00 becomes "44:000500". Hex digits are lower case, so expected strings must
    // be too.
    QStringList items;
    for (auto const &frame : frames)
        items.append(QStringLiteral("%1:%2")
                         .arg(frame.command, 2, 16, QLatin1Char('0'))
                         .arg(QString::fromLatin1(frame.data.toHex())));
    return items;
}

// Builds the eight-byte inputs block of an idle machine and replaces one byte of it. The index
// must be 0 to 7. inputsWith(2, 0) changes nothing and gives the plain idle block 18 04 00 00 00
// 00 00 00.
QByteArray inputsWith(int byte, quint8 value)
{
    QByteArray inputs(8, char(0));
    inputs[1] = char(0x04); // door closed
    inputs[0] = char(0x18); // both microswitches inactive
    // Written last, so for byte 0 or 1 the value replaces the idle bits instead of being merged
    // with them: inputsWith(1, 0x00) is an open door.
    inputs[byte] = char(value);
    return inputs;
}

} // namespace

// Records one signal of the client as text, in order with the others.
class SignalLog : public QObject
{
public:
    // The log object is also the context of the lambda connections that fill it. They end when it
    // goes out of scope, before cleanup() destroys the client, and signals emitted on another
    // thread are queued to the test thread, so this list needs no lock.
    QStringList items;
    void add(QString const &item) { items.append(item); }
};

// Qt Test runs init() and cleanup() around every data row, not just around every test function, so
// no row sees the board or the client of another. What does carry over is the static timing
// configuration.
class TestDodivevav : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void handshake_data();
    void handshake();
    void keepAliveHoldsTheConnection();
    void missingKeepAliveAckIsALoss();
    void withoutKeepAliveOnlyTheSocketTells();
    void reconnectsAtOnceAfterBoardDrop();
    void refusedBoardIsRetried();
    void faultModes_data();
    void faultModes();
    void channelsFollowTheCommandChannel();
    void enablingTwiceHasNoEffect();
    void rawChannels();
    void boardWritesPastAResetClient();
    void paymentChannelLivesOnTheSocketThread();
    void unregisteredInterface();

    void outputFrames_data();
    void outputFrames();
    void commandsAndAnswers();
    void refusedFramesAreLogged_data();
    void refusedFramesAreLogged();
    void events_data();
    void events();
    void digitalInputs_data();
    void digitalInputs();
    void digitalInputsOfWrongLength();
    void coinValidator();
    void coinLines_data();
    void coinLines();
    void softwareVersionOnlyOnChange();
    void autoDisconnectTestResetsTheBoard();

private:
    // Replaces the current client with a new one aimed at the board, without connecting it. The
    // reference stays valid until cleanup() or the next call.
    Dodivevav &makeClient(Dodivevav::Mode mode = Dodivevav::ModeDodivevavBoard);
    // Uses the client the test has already made, or makes a default one, and returns once its
    // command channel has reported a change or the wait has run out.
    Dodivevav &up(bool keepAlive = true);
    // Waits for the client to have handled the inputs frames of the next two polls.
    void waitPolls(QSignalSpy &inputsSpy, int polls = 2);

    // Made by init() and destroyed by cleanup(), after the client.
    std::unique_ptr<FakeDodivevavBoard> m_board;
    // Empty at the start of every row; up() relies on this to decide whether it has to create a
    // client.
    std::unique_ptr<Dodivevav> m_client;
};

void TestDodivevav::initTestCase()
{
    LogNode::instance();
    // These settings are static and shared by all clients of the process, so they are made before
    // the first client exists.
    Dodivevav::setKeepAliveInterval(KeepAliveMs);
    Dodivevav::setWatchdogInterval(WatchdogMs);
    DodivevavInterface::setReconnectDelay(ReconnectMs);
    // Half the watchdog interval: a frame start whose remainder never arrives has to be given up
    // before the silence counts as a lost connection. The garbage row of faultModes() depends on
    // this.
    DodivevavProtocol::setPartialFrameTimeout(150);
    // Registration lets the type be carried in queued calls and in the variants that signal spies
    // store.
    qRegisterMetaType<DodivevavProtocol::CommandId>();
}

void TestDodivevav::init()
{
    // reconnectsAtOnceAfterBoardDrop() raises this static delay to a minute; without the reset
    // here the tests that run after it would wait that long for a retry.
    DodivevavInterface::setReconnectDelay(ReconnectMs);
    m_board = std::make_unique<FakeDodivevavBoard>();
    // Differs from the fake board's own default of 1.0, so a test that sees 2.10 knows it came
    // from this setting.
    m_board->setSoftwareVersion(2, 10);
    m_board->setInputs(inputsWith(2, 0));
    // Started without ports, the board takes free ones, so parallel runs do not collide and
    // nothing needs the client's default ports.
    QVERIFY(m_board->start());
}

void TestDodivevav::cleanup()
{
    // The client goes first. In the other order it would live on for a moment with connections the
    // board had just closed.
    m_client.reset();
    m_board.reset();
}

Dodivevav &TestDodivevav::makeClient(Dodivevav::Mode mode)
{
    m_client = std::make_unique<Dodivevav>(Host, mode);
    // The ports must be in place before init() opens the first connection, so attaching belongs
    // here and not in up().
    m_board->attach(*m_client);
    return *m_client;
}

Dodivevav &TestDodivevav::up(bool keepAlive)
{
    Dodivevav &client = m_client ? *m_client : makeClient();
    // Created before init() so that the rise cannot be missed. It is local, so a spy the test
    // creates after up() starts at zero and counts only later changes.
    QSignalSpy connected(&client, &Dodivevav::dodivevavServerConnectedChanged);
    client.init(keepAlive);
    // A warning rather than QVERIFY, because that macro leaves the function with a plain return,
    // which a function returning a reference cannot do. The test then goes on and fails at its own
    // checks.
    if (!connected.wait(5000) || !connected.first().first().toBool())
        qWarning("command channel did not come up");
    return client;
}

void TestDodivevav::waitPolls(QSignalSpy &inputsSpy, int polls)
{
    // The target is relative to the frames already counted: with 7 seen and 2 polls asked for, it
    // waits for 9. Two is the usual number because the first answer may have been sent before the
    // test changed the board's inputs.
    int const target = inputsSpy.count() + polls;
    // On a timeout the macro returns from this helper only; the failure is recorded but the
    // calling test continues.
    QTRY_VERIFY_WITH_TIMEOUT(inputsSpy.count() >= target, 5000);
}

void TestDodivevav::handshake_data()
{
    // The two modes are expected to differ in the default port of the command channel only; the
    // other four ports are checked in the test body with the same values for both rows.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("serverPort");
    QTest::newRow("board") << int(Dodivevav::ModeDodivevavBoard) << 1000;
    QTest::newRow("local") << int(Dodivevav::ModeLocal) << 31000;
}

void TestDodivevav::handshake()
{
    QFETCH(int, mode);
    QFETCH(int, serverPort);
    // Built by hand instead of through makeClient(), since that would attach the board at once and
    // overwrite the default ports checked next.
    m_client = std::make_unique<Dodivevav>(Host, Dodivevav::Mode(mode));
    Dodivevav &client = *m_client;
    QCOMPARE(client.isInLocalMode(), mode == Dodivevav::ModeLocal);
    QCOMPARE(client.isInDodivevavBoardMode(), mode == Dodivevav::ModeDodivevavBoard);
    QCOMPARE(int(client.interfacePort(Dodivevav::InterfaceServer)), serverPort);
    QCOMPARE(int(client.interfacePort(Dodivevav::InterfaceCanBus)), 2000);
    QCOMPARE(int(client.interfacePort(Dodivevav::InterfaceEvadts)), 3000);
    QCOMPARE(int(client.interfacePort(Dodivevav::InterfacePayment)), 4000);
    QCOMPARE(int(client.interfacePort(Dodivevav::InterfaceCoffeeMachine)), 5000);

    // Nothing is opened before init.
    QTest::qWait(50);
    // Constructing a client must not open a connection; the wait above gives a premature one time
    // to reach the board.
    QCOMPARE(m_board->connectionCount(Dodivevav::InterfaceServer), 0);

    m_board->attach(client);
    // Both spies exist before up(), because the answers to the first requests can arrive while
    // up() is still waiting.
    QSignalSpy version(&client, &Dodivevav::softwareVersionChanged);
    QSignalSpy door(&client, &Dodivevav::doorOpenChanged);
    up();
    QVERIFY(client.isOpen(Dodivevav::InterfaceServer));
    // At least two, not exactly two: the keep-alive is on, and its frames may already have
    // followed the handshake.
    QTRY_COMPARE(m_board->frames().size() >= 2, true);
    // On each rise of the command channel the client first asks for the version (0x45) and then
    // for the inputs (0x31).
    QCOMPARE(spelled(m_board->frames()).mid(0, 2), (QStringList { "45:", "31:" }));
    QTRY_COMPARE(version.count(), 1);
    QCOMPARE(version.first(), (QVariantList { 2, 10 }));
    QCOMPARE(client.softwareVersionMajor(), 2);
    // Read by name, which also checks that the value is exposed as a property of the client.
    QCOMPARE(client.property("softwareVersionMinor").toInt(), 10);
    QTRY_COMPARE(door.count(), 1);
    // The first inputs frame is reported even though the door is closed; the idle block has bit
    // 0x04 set in byte 1, which gives false.
    QCOMPARE(door.first().first().toBool(), false);
    // Only the command channel is opened when nothing else is enabled.
    QCOMPARE(m_board->connectionCount(Dodivevav::InterfaceCanBus), 0);
}

void TestDodivevav::keepAliveHoldsTheConnection()
{
    LogLineCatcher log;
    Dodivevav &client = up();
    // Created after up(), so a count of zero means that the state has not changed since the rise.
    QSignalSpy connected(&client, &Dodivevav::dodivevavServerConnectedChanged);
    // Three watchdog intervals are 900 ms, room for about 30 keep-alives. The check below asks for
    // only 3 of them, so a slow machine still passes.
    QTest::qWait(3 * WatchdogMs);
    QCOMPARE(connected.count(), 0);
    QCOMPARE(countLines(log, LostText), 0);
    QVERIFY(m_board->frames(0xFF).size() >= 3);
}

void TestDodivevav::missingKeepAliveAckIsALoss()
{
    LogLineCatcher log;
    m_board->setFault(FakeDodivevavBoard::FaultIgnoreKeepAlive);
    // Not up(): the handlers below have to be connected before the first rise, or that "up" and
    // the start of the clock would be missed.
    Dodivevav &client = makeClient();
    SignalLog states;
    connect(&client, &Dodivevav::dodivevavServerConnectedChanged, &states,
        [&states](bool state) { states.add(state ? "up" : "down"); });
    QElapsedTimer sinceUp;
    connect(&client, &Dodivevav::dodivevavServerConnectedChanged, &states, [&sinceUp](bool state) {
        if (state)
            sinceUp.start();
    });
    // -1 means no loss yet. Only the first loss is stored; the clock restarts on every rise, so
    // later cycles must not overwrite it. The lower bound below is 300 * 9 / 10 = 270 ms.
    qint64 lostAfter = -1;
    connect(&client, &Dodivevav::dodivevavServerConnectedChanged, &states, [&](bool state) {
        if (!state && lostAfter < 0)
            lostAfter = sinceUp.elapsed();
    });
    client.init(true);

    // The third entry shows that the client reopened the channel by itself after the watchdog had
    // closed it.
    QTRY_VERIFY_WITH_TIMEOUT(states.items.size() >= 3, 10000);
    QCOMPARE(states.items.mid(0, 3), (QStringList { "up", "down", "up" }));
    // Coarse timers may fire up to 5 % early.
    QVERIFY2(lostAfter >= WatchdogMs * 9 / 10, qPrintable(QString::number(lostAfter)));
    QCOMPARE(countLines(log, LogLevel::Warning, LostText), 1);
    // An unanswered keep-alive does not stop the following ones: several are sent before the
    // watchdog gives up.
    QVERIFY(m_board->frames(0xFF).size() >= 2);
}

void TestDodivevav::withoutKeepAliveOnlyTheSocketTells()
{
    LogLineCatcher log;
    m_board->setFault(FakeDodivevavBoard::FaultSilent);
    // Without the keep-alive a board that never answers is still connected, since the state then
    // follows the socket alone. Two watchdog intervals pass to show that no timer ends it.
    Dodivevav &client = up(false);
    QSignalSpy connected(&client, &Dodivevav::dodivevavServerConnectedChanged);
    QTest::qWait(2 * WatchdogMs);
    QCOMPARE(connected.count(), 0);
    QCOMPARE(m_board->frames(0xFF).size(), 0);

    m_board->dropConnections();
    // At least one, because the client may already have reconnected by the time the count is
    // looked at.
    QTRY_VERIFY(connected.count() >= 1);
    QCOMPARE(connected.first().first().toBool(), false);
    QCOMPARE(countLines(log, LogLevel::Warning, LostText), 1);
    QTRY_COMPARE(connected.count(), 2);
    // The board is still silent here, so coming back up requires a connection but no answer.
    QCOMPARE(connected.at(1).first().toBool(), true);
}

void TestDodivevav::reconnectsAtOnceAfterBoardDrop()
{
    // With a reconnection delay far beyond the wait, only the client's immediate reopen can bring the
    // channel back: the error of the dropped connection must not cancel it.
    DodivevavInterface::setReconnectDelay(60000);
    Dodivevav &client = up();
    QSignalSpy connected(&client, &Dodivevav::dodivevavServerConnectedChanged);
    // Forgets the first handshake so that it is not taken for the second. The comparison further
    // down filters out "ff:" entries, as keep-alives may fall anywhere between the two requests.
    m_board->clearReceived();

    m_board->dropConnections();
    QTRY_COMPARE_WITH_TIMEOUT(connected.count(), 2, 5000);
    QCOMPARE(connected.at(0).first().toBool(), false);
    QCOMPARE(connected.at(1).first().toBool(), true);
    // The version and the inputs are asked again at each rise.
    QTRY_COMPARE(
        spelled(m_board->frames()).filter(QRegularExpression("^(?!ff:)")).mid(0, 2), (QStringList { "45:", "31:" }));
    // Leaves time for a late effect of the old connection, or for a watchdog that is not being
    // fed, to show up as a third change.
    QTest::qWait(2 * WatchdogMs);
    QCOMPARE(connected.count(), 2);
}

void TestDodivevav::refusedBoardIsRetried()
{
    LogLineCatcher log;
    // Set before init(), so that the very first attempt is refused as well.
    m_board->setFault(FakeDodivevavBoard::FaultRefuse);
    Dodivevav &client = makeClient();
    QSignalSpy connected(&client, &Dodivevav::dodivevavServerConnectedChanged);
    client.init(true);
    // Uses the port taken over from the board, not the default one, so the text must be built
    // after makeClient() has attached the client.
    QString const connecting
        = QStringLiteral(": Connecting to dodivevav on port %1").arg(client.interfacePort(Dodivevav::InterfaceServer));
    // Each attempt logs this line once more; three of them prove repeated retries and not just a
    // single second try.
    QTRY_VERIFY(countLines(log, connecting) >= 3);
    QCOMPARE(connected.count(), 0);

    // The board listens again and the running retry has to find it, without another init().
    m_board->setFault(FakeDodivevavBoard::FaultNone);
    QTRY_COMPARE(connected.count(), 1);
    QCOMPARE(connected.first().first().toBool(), true);
}

void TestDodivevav::faultModes_data()
{
    QTest::addColumn<int>("fault");
    // versionRead tells whether an answer could be decoded at all, lost whether the watchdog ended
    // the connection. They vary separately, since a board may answer requests and still miss its
    // keep-alives.
    QTest::addColumn<bool>("versionRead");
    QTest::addColumn<bool>("lost");

    QTest::newRow("healthy") << int(FakeDodivevavBoard::FaultNone) << true << false;
    QTest::newRow("silent") << int(FakeDodivevavBoard::FaultSilent) << false << true;
    // A NACK is an answer, but it does not count as the acknowledgement that feeds the watchdog.
    QTest::newRow("nack") << int(FakeDodivevavBoard::FaultNack) << false << true;
    QTest::newRow("corrupt byte") << int(FakeDodivevavBoard::FaultCorruptByte) << false << true;
    // Frames have to be put together from single bytes across many reads, with the same result as
    // a healthy board.
    QTest::newRow("split answers") << int(FakeDodivevavBoard::FaultSplitAnswers) << true << false;
    // The decoder must get past the false start byte and its long length and still find the real
    // answers behind it, soon enough for the watchdog.
    QTest::newRow("garbage before answers") << int(FakeDodivevavBoard::FaultGarbageBefore) << true << false;
    // The only row with both results true: version and inputs are answered, yet the connection is
    // still lost.
    QTest::newRow("keep-alive ignored") << int(FakeDodivevavBoard::FaultIgnoreKeepAlive) << true << true;
}

void TestDodivevav::faultModes()
{
    QFETCH(int, fault);
    QFETCH(bool, versionRead);
    QFETCH(bool, lost);
    LogLineCatcher log;
    m_board->setFault(FakeDodivevavBoard::Fault(fault));
    Dodivevav &client = makeClient();
    // The spies precede up() for the same reason as in handshake(): the answers may arrive during
    // its wait.
    QSignalSpy version(&client, &Dodivevav::softwareVersionChanged);
    QSignalSpy door(&client, &Dodivevav::doorOpenChanged);
    up();

    // A loss ends the wait as soon as it is logged, within 1200 ms. Its absence can only be shown
    // by waiting, here for 600 ms, twice the time the watchdog needs.
    if (lost)
        QTRY_VERIFY_WITH_TIMEOUT(0 < countLines(log, LogLevel::Warning, LostText), 4 * WatchdogMs);
    else
        QTest::qWait(2 * WatchdogMs);
    QCOMPARE(0 < countLines(log, LogLevel::Warning, LostText), lost);
    // Still exactly one after a loss and reconnection: the version is read again on the new
    // connection, but the same 2.10 is not reported twice. The door signal comes with each inputs
    // frame, so it is only compared with zero.
    QCOMPARE(version.count(), versionRead ? 1 : 0);
    QCOMPARE(door.count() > 0, versionRead);
    if (versionRead)
        QCOMPARE(version.first(), (QVariantList { 2, 10 }));
}

void TestDodivevav::channelsFollowTheCommandChannel()
{
    Dodivevav &client = makeClient();
    // One log for both channels, because the order between their signals is what the test checks.
    SignalLog events;
    connect(&client, &Dodivevav::dodivevavServerConnectedChanged, &events,
        [&events](bool s) { events.add(s ? "server up" : "server down"); });
    connect(&client, &Dodivevav::evadtsConnectedChanged, &events,
        [&events](bool s) { events.add(s ? "evadts up" : "evadts down"); });

    // Enabled while the board is down: nothing opens yet.
    client.setEnabled(Dodivevav::InterfaceEvadts);
    QTest::qWait(50);
    QCOMPARE(m_board->connectionCount(Dodivevav::InterfaceEvadts), 0);
    QVERIFY(!client.isOpen(Dodivevav::InterfaceEvadts));

    up();
    QTRY_COMPARE(events.items, (QStringList { "server up", "evadts up" }));
    QVERIFY(client.isOpen(Dodivevav::InterfaceEvadts));
    // The client may be connected before the board's event loop has accepted the connection, so
    // the board's count is retried.
    QTRY_COMPARE(m_board->connectionCount(Dodivevav::InterfaceEvadts), 1);

    // Losing the command channel closes every channel; the others reopen only when it is back.
    m_board->dropConnections(Dodivevav::InterfaceServer);
    QTRY_COMPARE(events.items.size(), 6);
    // Dependent channels go down before the command channel and come up after it, so a listener
    // never sees evadts up while the server is reported down.
    QCOMPARE(events.items.mid(2), (QStringList { "evadts down", "server down", "server up", "evadts up" }));
    QTRY_COMPARE(m_board->connectionCount(Dodivevav::InterfaceEvadts), 1);

    client.setEnabled(Dodivevav::InterfaceEvadts, false);
    QTRY_COMPARE(m_board->connectionCount(Dodivevav::InterfaceEvadts), 0);
    QVERIFY(!client.isOpen(Dodivevav::InterfaceEvadts));
}

void TestDodivevav::enablingTwiceHasNoEffect()
{
    Dodivevav &client = up();
    client.setEnabled(Dodivevav::InterfaceCanBus, true);
    QTRY_COMPARE(m_board->connectionCount(Dodivevav::InterfaceCanBus), 1);
    // The channel has to be fully open before the log is watched, or lines from the first opening
    // would be counted against the second call.
    QTRY_VERIFY(client.isOpen(Dodivevav::InterfaceCanBus));

    LogLineCatcher log;
    client.setEnabled(Dodivevav::InterfaceCanBus, true);
    QCOMPARE(log.lines.size(), 0); // a second open would log "connected, ignored."
    client.setEnabled(Dodivevav::InterfaceCanBus, false);
    // Checked without a wait: disabling closes the channel before the call returns.
    QVERIFY(!client.isOpen(Dodivevav::InterfaceCanBus));
    // Closing may have logged something; only the repeated call must stay quiet.
    log.lines.clear();
    client.setEnabled(Dodivevav::InterfaceCanBus, false);
    QCOMPARE(log.lines.size(), 0);
}

void TestDodivevav::rawChannels()
{
    Dodivevav &client = makeClient();
    client.setEnabled(Dodivevav::InterfaceCanBus);
    client.setEnabled(Dodivevav::InterfaceEvadts);
    client.setEnabled(Dodivevav::InterfaceCoffeeMachine);
    QSignalSpy can(&client, &Dodivevav::newDataOnCanBus);
    QSignalSpy evadts(&client, &Dodivevav::newDataOnEvadts);
    QSignalSpy coffee(&client, &Dodivevav::newDataOnCoffeeMachine);
    QSignalSpy canUp(&client, &Dodivevav::canBusConnectedChanged);
    QSignalSpy coffeeUp(&client, &Dodivevav::coffeeMachineConnectedChanged);
    up();
    // Writing to a channel that is not connected is refused, so all three must be open before the
    // first write.
    QTRY_COMPARE(canUp.count(), 1);
    QTRY_COMPARE(coffeeUp.count(), 1);
    QTRY_VERIFY(client.isOpen(Dodivevav::InterfaceEvadts));

    // The return value is the number of bytes accepted, 3 for "can".
    QCOMPARE(client.writeOnCanBus("can"), qlonglong(3));
    client.writeOnEvadts("eva");
    client.writeOnCoffeeMachine("cof");
    QTRY_COMPARE(m_board->received(Dodivevav::InterfaceCanBus), QByteArray("can"));
    QTRY_COMPARE(m_board->received(Dodivevav::InterfaceEvadts), QByteArray("eva"));
    QTRY_COMPARE(m_board->received(Dodivevav::InterfaceCoffeeMachine), QByteArray("cof"));

    m_board->sendRaw(Dodivevav::InterfaceCanBus, "\xa5\x00\xff\xa4"); // raw bytes, not decoded as frames
    m_board->sendRaw(Dodivevav::InterfaceEvadts, "DXS");
    m_board->sendRaw(Dodivevav::InterfaceCoffeeMachine, "x");
    QTRY_COMPARE(can.count(), 1);
    QTRY_COMPARE(evadts.count(), 1);
    QTRY_COMPARE(coffee.count(), 1);
    QCOMPARE(can.first().first().toByteArray(), QByteArray("\xa5\x00\xff\xa4"));
    QCOMPARE(evadts.first().first().toByteArray(), QByteArray("DXS"));
    QCOMPARE(coffee.first().first().toByteArray(), QByteArray("x"));
}

// A client that reset its connection makes the board's next write to it fail, which closes that socket
// while the board is still writing to the channel's other clients: they get the bytes all the same.
void TestDodivevav::boardWritesPastAResetClient()
{
    quint16 const port = m_board->port(Dodivevav::InterfaceCanBus);
    QSignalSpy connected(m_board.get(), &FakeDodivevavBoard::clientConnected);
    QSignalSpy disconnected(m_board.get(), &FakeDodivevavBoard::clientDisconnected);
    // A plain socket, so that the linger option and the close can be applied directly, with no Qt
    // object handling events in between.
    int const gone = ::socket(AF_INET, SOCK_STREAM, 0);
    QVERIFY(gone >= 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A blocking connect succeeds as soon as the kernel has queued it on the listener; the board
    // accepts it only when its event loop runs, hence the retry on the next line.
    QCOMPARE(::connect(gone, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    // The client to be reset is accepted before the other one connects, which fixes the order in
    // which the board gets to know them.
    QTRY_COMPARE(connected.count(), 1);
    QTcpSocket kept;
    kept.connectToHost(Host, port);
    QVERIFY(kept.waitForConnected(5000));
    QTRY_COMPARE(connected.count(), 2);

    // Closed with a zero linger, the first client resets its connection.
    linger const reset { 1, 0 };
    // After an ordinary close the board's next write would still succeed. A reset makes it fail at
    // once, and that is the case needed here.
    QCOMPARE(::setsockopt(gone, SOL_SOCKET, SO_LINGER, &reset, sizeof reset), 0);
    QCOMPARE(::close(gone), 0);
    // The loopback has carried the reset when close returns; no event of the board has run since.
    m_board->sendRaw(Dodivevav::InterfaceCanBus, "first");
    // Compared without a retry: the disconnection must have been noticed inside sendRaw() itself,
    // while it was going through the connections.
    QCOMPARE(disconnected.count(), 1);
    m_board->sendRaw(Dodivevav::InterfaceCanBus, "second");
    // 5 bytes of "first" plus 6 of "second". The retry runs the event loop, which both ends share
    // in this thread.
    QTRY_COMPARE(kept.bytesAvailable(), qint64(11));
    QCOMPARE(kept.readAll(), QByteArray("firstsecond"));
    QCOMPARE(m_board->connectionCount(Dodivevav::InterfaceCanBus), 1);
}

void TestDodivevav::paymentChannelLivesOnTheSocketThread()
{
    Dodivevav &client = makeClient();
    DodivevavInterface *payment = client.paymentInterface();
    QVERIFY(payment);
    // The blocking call further down would deadlock if the interface lived on the test thread.
    QVERIFY(payment->thread() != QThread::currentThread());
    // Lives on the test thread, so the signals from the socket thread are queued to it; that is
    // why its entries are awaited with retries.
    SignalLog paymentLog;
    connect(&client, &Dodivevav::paymentConnectedChanged, &paymentLog,
        [&paymentLog](bool s) { paymentLog.add(s ? "up" : "down"); });
    // Received payment bytes go to the payment line, not through the client.
    connect(payment, &DodivevavInterface::dataReceived, &paymentLog,
        [&paymentLog](uint, QByteArray const &data) { paymentLog.add(QString::fromLatin1(data)); });
    QSignalSpy can(&client, &Dodivevav::newDataOnCanBus);

    client.setEnabled(Dodivevav::InterfacePayment);
    up();
    QTRY_COMPARE(paymentLog.items, QStringList { "up" });
    QVERIFY(client.isOpen(Dodivevav::InterfacePayment));

    LogLineCatcher log;
    // client.write() would touch the socket from the wrong thread, so it is refused: 0 bytes and
    // one error line naming the interface by its number, 3.
    QCOMPARE(client.write(Dodivevav::InterfacePayment, "no"), qlonglong(0));
    QCOMPARE(countLines(log, LogLevel::Error, "Cannot write to interface 3 from a different thread"), 1);

    qlonglong written = 0;
    // Runs write() on the interface's own thread and blocks until the byte count is back, which is
    // how another thread can write and still get a result.
    QVERIFY(QMetaObject::invokeMethod(payment, "write", Qt::BlockingQueuedConnection, Q_RETURN_ARG(qlonglong, written),
        Q_ARG(QByteArray, QByteArray("pay"))));
    QCOMPARE(written, qlonglong(3));
    QTRY_COMPARE(m_board->received(Dodivevav::InterfacePayment), QByteArray("pay"));

    m_board->sendRaw(Dodivevav::InterfacePayment, "coin");
    QTRY_COMPARE(paymentLog.items, (QStringList { "up", "coin" }));
    // Payment bytes must not turn up on another channel's signal either.
    QCOMPARE(can.count(), 0);

    client.setEnabled(Dodivevav::InterfacePayment, false);
    QTRY_COMPARE(paymentLog.items, (QStringList { "up", "coin", "down" }));
    QTRY_COMPARE(m_board->connectionCount(Dodivevav::InterfacePayment), 0);
}

void TestDodivevav::unregisteredInterface()
{
    Dodivevav &client = makeClient();
    LogLineCatcher log;
    // A value outside the enumeration, for which the client has no interface.
    auto const bogus = Dodivevav::Interface(7);
    QVERIFY(!client.interface(bogus));
    QVERIFY(!client.isOpen(bogus));
    QCOMPARE(client.write(bogus, "x"), qlonglong(0));
    QCOMPARE(client.interfacePort(bogus), ushort(0));
    // Four calls but three lines: one of the lookups fails without logging.
    QCOMPARE(countLines(log, LogLevel::Error, "Dodivevav interface 7 not registered"), 3);

    // Lives on the stack, so it must stay without an owner: a client that adopted it would later
    // try to delete it.
    DodivevavInterface extra;
    QVERIFY(!client.addInterface(Dodivevav::InterfaceCanBus, &extra));
    QCOMPARE(countLines(log, LogLevel::Error, "Dodivevav interface already exists"), 1);
    QVERIFY(!client.addInterface(bogus, nullptr));
    // The refused call has left the original interface in place, still owned by the client.
    QCOMPARE(client.interface(Dodivevav::InterfaceCanBus)->parent(), static_cast<QObject *>(&client));
}

void TestDodivevav::outputFrames_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QStringList>("frames");

    // The data is two 32-bit words, high byte first: the mask of outputs to change, then their new
    // values. Output 3 is 1 << 3 = 0x00000008 in both words.
    QTest::newRow("output 3 on") << 0 << QStringList { "32:0000000800000008" };
    // The highest output uses the top bit of the mask; a zero in the second word switches it off.
    QTest::newRow("output 31 off") << 1 << QStringList { "32:8000000000000000" };
    // Valid outputs are 0 to 31. -1 and 32 must send nothing, since neither has a bit in the word.
    QTest::newRow("negative output") << 2 << QStringList {};
    QTest::newRow("output beyond the word") << 3 << QStringList {};
    // The same mask and value words, followed by two 16-bit words that are both 0x0320, or 800.
    QTest::newRow("blink output 3 on") << 4
                                       << QStringList { "49:00000008000000080320"
                                                        "0320" };
    // Stopping takes two frames in this order: the blink command with a zero value, then an
    // ordinary output frame that leaves output 3 off.
    QTest::newRow("blink output 3 off") << 5
                                        << QStringList { "49:00000008000000000320"
                                                         "0320",
                                               "32:0000000800000000" };
    // The light is output 6, 1 << 6 = 0x40, and the chute sensor in the next row output 7, 0x80.
    // Each is switched on and then off.
    QTest::newRow("caps area light") << 6 << QStringList { "32:0000004000000040", "32:0000004000000000" };
    QTest::newRow("chute sensor") << 7 << QStringList { "32:0000008000000080", "32:0000008000000000" };
    // An event frame holds a 16-bit event number and one status byte: event 1 with status 30,
    // which is 0x1e.
    QTest::newRow("change lever request") << 8 << QStringList { "44:00011e" };
    QTest::newRow("event") << 9 << QStringList { "44:000302" };
}

void TestDodivevav::outputFrames()
{
    QFETCH(int, action);
    QFETCH(QStringList, frames);
    // The keep-alive stays off because the frame list is compared exactly, and "ff:" entries would
    // land in it at random places.
    Dodivevav &client = up(false);
    // Both handshake requests must have arrived before they are cleared, or a late one would be
    // counted as part of the action.
    QTRY_COMPARE(m_board->frames().size(), 2);
    m_board->clearReceived();

    switch (action) {
    case 0:
        client.setOutputEnabled(3, true);
        break;
    case 1:
        client.setOutputEnabled(31, false);
        break;
    case 2:
        client.setOutputEnabled(-1, true);
        break;
    case 3:
        client.setOutputEnabled(32, true);
        break;
    case 4:
        client.setBlinkOutput(3, true);
        break;
    case 5:
        client.setBlinkOutput(3, false);
        break;
    case 6:
        client.setCapsAreaLightEnabled(true);
        client.setCapsAreaLightEnabled(false);
        break;
    case 7:
        client.setChuteSensorEnabled(true);
        client.setChuteSensorEnabled(false);
        break;
    case 8:
        client.sendPressChangeLeverRequest(30);
        break;
    case 9:
        client.sendEvent(Dodivevav::EventDoor, 2);
        break;
    }
    // A marker frame tells that everything sent before it has arrived.
    client.sendRequestDigitInput();
    QTRY_VERIFY(!m_board->frames(0x31).isEmpty());
    // For the two invalid outputs the list holds the marker alone, which proves that nothing was
    // sent.
    QCOMPARE(spelled(m_board->frames()), frames + QStringList { "31:" });
}

void TestDodivevav::commandsAndAnswers()
{
    Dodivevav &client = up(false);
    // The board's answer to the status request below, seen again as "motor 1 4".
    m_board->setMotorStatus(4);
    SignalLog answers;
    connect(&client, &Dodivevav::lastCommandTerminationStatus, &answers, [&answers](uchar command, uchar status) {
        answers.add(QStringLiteral("done %1 %2").arg(command, 2, 16).arg(status));
    });
    connect(&client, &Dodivevav::motorStatusChanged, &answers,
        [&answers](uchar motor, uchar status) { answers.add(QStringLiteral("motor %1 %2").arg(motor).arg(status)); });
    QTRY_COMPARE(m_board->frames().size(), 2);
    m_board->clearReceived();

    // Called by name through the meta-object, so the slot and its parameter types must be known
    // there, not only to the compiler. In the expected frame 0fa0 is 4000 and 002580 is 9600.
    QVERIFY(QMetaObject::invokeMethod(&client, "setSerialLineParameters",
        Q_ARG(DodivevavInterface::Port, DodivevavInterface::PortPayment),
        Q_ARG(DodivevavProtocol::BaudRate, DodivevavProtocol::BaudRate9600),
        Q_ARG(DodivevavProtocol::DataBits, DodivevavProtocol::DataBits8),
        Q_ARG(DodivevavProtocol::Parity, DodivevavProtocol::ParityEnabled),
        Q_ARG(DodivevavProtocol::MDBMode, DodivevavProtocol::MDBModeOff)));
    client.stopMotor(1);
    client.motorStatus(1);
    client.setParameter(0x0102, 0x0304);
    DodivevavProtocol::MotorStartPlusParams params;
    params.motorId = 1;
    params.direction = 1;
    params.profile1 = 10;
    // The profiles are signed 16-bit values sent high byte first: 10 is 000a, -10 is fff6 and 300
    // is 012c.
    params.profile2 = -10;
    params.profile3 = 300;
    params.profile4 = 0;
    client.startDaddMotor(params);

    // Five commands give five entries. The motor status request is answered by a motor status
    // frame, so it has no "done" entry of its own.
    QTRY_COMPARE(answers.items.size(), 5);
    QCOMPARE(spelled(m_board->frames()),
        (QStringList { "30:0fa0002580080101"
                       "00",
            "36:01", "35:01", "4b:01020304", "4a:0101000afff6012c0000" }));
    // Answers come in the order of the commands; a reordering in the client or a second report for
    // one command fails here.
    QCOMPARE(answers.items, (QStringList { "done 30 0", "done 36 0", "motor 1 4", "done 4b 0", "done 4a 0" }));
}

void TestDodivevav::refusedFramesAreLogged_data()
{
    QTest::addColumn<int>("action");
    // The error line has to name the public method that was called, so that a log tells which
    // action was lost.
    QTest::addColumn<QString>("caller");

    QTest::newRow("output") << 0 << "Dodivevav::setOutputEnabled";
    QTest::newRow("blink output") << 1 << "Dodivevav::setBlinkOutput";
    QTest::newRow("event") << 2 << "Dodivevav::sendEvent";
    QTest::newRow("stop motor") << 3 << "Dodivevav::stopMotor";
    QTest::newRow("parameter") << 4 << "Dodivevav::setParameter";
    QTest::newRow("evadts channel") << 5 << "Dodivevav::writeOnEvadts";
    QTest::newRow("coffee machine channel") << 6 << "Dodivevav::writeOnCoffeeMachine";
}

void TestDodivevav::refusedFramesAreLogged()
{
    QFETCH(int, action);
    QFETCH(QString, caller);
    // Never initialised: no channel is connected, so every write is refused.
    Dodivevav &client = makeClient();
    LogLineCatcher log;
    switch (action) {
    case 0:
        client.setOutputEnabled(3, true);
        break;
    case 1:
        // Switching blinking off normally sends two frames, yet one refused call must still give
        // one log line.
        client.setBlinkOutput(3, false);
        break;
    case 2:
        client.sendEvent(Dodivevav::EventDoor, 2);
        break;
    case 3:
        client.stopMotor(1);
        break;
    case 4:
        client.setParameter(0x0102, 0x0304);
        break;
    case 5:
        client.writeOnEvadts("eva");
        break;
    case 6:
        client.writeOnCoffeeMachine("cof");
        break;
    }
    // Exactly one, so a refusal is neither swallowed nor reported by several layers at once.
    QCOMPARE(countLines(log, LogLevel::Error, caller), 1);
    QCOMPARE(countLines(log, LogLevel::Error, QStringLiteral("refused")), 1);
    QVERIFY(m_board->frames().isEmpty());
}

void TestDodivevav::events_data()
{
    QTest::addColumn<int>("eventId");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("lever done") << 0 << 1 << QStringList { "lever true" };
    QTest::newRow("lever failed") << 0 << 0 << QStringList { "lever false" };
    // Only status 1 counts as success for the lever; every other value tried here is a failure and
    // is still reported.
    QTest::newRow("lever other status") << 0 << 2 << QStringList { "lever false" };
    // Events 1 and 5 go from the client to the board. Received from the board, they must not raise
    // a signal.
    QTest::newRow("press lever is outgoing") << 1 << 1 << QStringList {};
    QTest::newRow("change-giver button") << 2 << 0 << QStringList { "button" };
    QTest::newRow("door closed") << 3 << 0 << QStringList { "door false" };
    QTest::newRow("door open") << 3 << 1 << QStringList { "door true" };
    // Unlike the lever, the door ignores a status that is neither 0 nor 1.
    QTest::newRow("door other status") << 3 << 5 << QStringList {};
    QTest::newRow("cap gone") << 4 << 0 << QStringList { "cap false" };
    QTest::newRow("cap present") << 4 << 1 << QStringList { "cap true" };
    // Event 4 has two meanings: 0 and 1 tell about the cap, while 2 reports the sensor itself.
    QTest::newRow("chute sensor disconnected") << 4 << 2 << QStringList { "chute" };
    QTest::newRow("cap other status") << 4 << 3 << QStringList {};
    QTest::newRow("reset is outgoing") << 5 << 0 << QStringList {};
    QTest::newRow("event 6") << 6 << 1 << QStringList {};
    // The microswitch status is passed on unchanged and not reduced to true or false.
    QTest::newRow("upper microswitch") << 7 << 9 << QStringList { "upper 9" };
    QTest::newRow("lower microswitch") << 8 << 4 << QStringList { "lower 4" };
    // The low byte of 0x0100 is zero, so a decoder that read only that byte would mistake it for
    // the lever event.
    QTest::newRow("unknown event") << 0x0100 << 1 << QStringList {};
}

void TestDodivevav::events()
{
    QFETCH(int, eventId);
    QFETCH(int, status);
    QFETCH(QStringList, expected);
    Dodivevav &client = up(false);
    QTRY_COMPARE(client.softwareVersionMajor(), 2); // the handshake answers are in

    // One log collects all the signals an event could lead to, including coinInserted, so a wrong
    // extra signal fails the comparison as surely as a missing one.
    SignalLog seen;
    connect(&client, &Dodivevav::changegiverLeverResult, &seen,
        [&seen](bool ok) { seen.add(ok ? "lever true" : "lever false"); });
    connect(&client, &Dodivevav::changegiverButtonPushed, &seen, [&seen] { seen.add("button"); });
    connect(&client, &Dodivevav::doorOpenChanged, &seen,
        [&seen](bool open) { seen.add(open ? "door true" : "door false"); });
    connect(&client, &Dodivevav::capDetectionEventChanged, &seen,
        [&seen](bool cap) { seen.add(cap ? "cap true" : "cap false"); });
    connect(&client, &Dodivevav::chuteSensorDisconnected, &seen, [&seen] { seen.add("chute"); });
    connect(&client, &Dodivevav::daddUpperMicroswitchStatus, &seen,
        [&seen](uchar s) { seen.add(QStringLiteral("upper %1").arg(s)); });
    connect(&client, &Dodivevav::daddLowerMicroswitchStatus, &seen,
        [&seen](uchar s) { seen.add(QStringLiteral("lower %1").arg(s)); });
    connect(
        &client, &Dodivevav::coinInserted, &seen, [&seen](int line) { seen.add(QStringLiteral("coin %1").arg(line)); });
    connect(&client, &Dodivevav::motorStatusChanged, &seen, [&seen] { seen.add("marker"); });

    m_board->sendEvent(quint16(eventId), quint8(status));
    m_board->sendFrame(0x43, QByteArray::fromHex("0100")); // marker: everything before it was handled
    QTRY_VERIFY(seen.items.contains("marker"));
    // The marker must be last and the only addition; for ignored events it is the whole list.
    QCOMPARE(seen.items, expected + QStringList { "marker" });
}

void TestDodivevav::digitalInputs_data()
{
    QTest::addColumn<QByteArray>("inputs");
    QTest::addColumn<bool>("doorOpen");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");

    QTest::newRow("door closed, switches inactive") << inputsWith(1, 0x04) << false << 0 << 0;
    QTest::newRow("door open") << inputsWith(1, 0x00) << true << 0 << 0;
    // 0xFB is every bit except 0x04, so only that one bit of byte 1 decides about the door.
    QTest::newRow("door open, other bits set") << inputsWith(1, 0xFB) << true << 0 << 0;
    // The switches are active when their bit is clear. 0x10 leaves bit 0x08 clear, which is the
    // first switch; the second uses bit 0x10.
    QTest::newRow("first switch active") << inputsWith(0, 0x10) << false << 1 << 0;
    QTest::newRow("second switch active") << inputsWith(0, 0x08) << false << 0 << 1;
    // 0xE7 clears both switch bits and sets all the others, which must not matter.
    QTest::newRow("both switches active") << inputsWith(0, 0xE7) << false << 1 << 1;
}

void TestDodivevav::digitalInputs()
{
    QFETCH(QByteArray, inputs);
    QFETCH(bool, doorOpen);
    QFETCH(int, first);
    QFETCH(int, second);
    Dodivevav &client = up(false);
    QSignalSpy door(&client, &Dodivevav::doorOpenChanged);
    QSignalSpy switches(&client, &Dodivevav::daddMicroswitchesStatusReceived);
    // The handshake's own inputs frame has to be handled and cleared first, or it would be counted
    // as the first frame of the loop.
    QTRY_COMPARE(door.count(), 1);
    door.clear();
    switches.clear();

    // Both signals come with every frame, changed or not.
    for (int i = 0; i < 2; ++i) {
        m_board->setInputs(inputs);
        m_board->sendInputs();
        QTRY_COMPARE(door.count(), i + 1);
        QTRY_COMPARE(switches.count(), i + 1);
        QCOMPARE(door.last().first().toBool(), doorOpen);
        QCOMPARE(switches.last().at(0).value<uchar>(), uchar(first));
        QCOMPARE(switches.last().at(1).value<uchar>(), uchar(second));
    }
}

void TestDodivevav::digitalInputsOfWrongLength()
{
    LogLineCatcher log;
    Dodivevav &client = makeClient();
    QSignalSpy door(&client, &Dodivevav::doorOpenChanged);
    // The slot is called by name with 7 bytes instead of 8. No connection is needed, as the call
    // runs directly on this thread.
    QVERIFY(QMetaObject::invokeMethod(&client, "onDigitalInputsValue", Q_ARG(QByteArray, QByteArray(7, 0))));
    // A block of the wrong length is dropped as a whole, with one warning and no partly decoded
    // signal.
    QCOMPARE(door.count(), 0);
    QCOMPARE(countLines(log, LogLevel::Warning, ": Dodivevav digital inputs value message length invalid"), 1);
}

void TestDodivevav::coinValidator()
{
    Dodivevav &client = up(false);
    // The door signal comes once with every valid inputs frame, so this spy serves as a counter of
    // handled frames.
    QSignalSpy inputs(&client, &Dodivevav::doorOpenChanged);
    QSignalSpy coins(&client, &Dodivevav::coinInserted);
    QTRY_COMPARE(inputs.count(), 1);

    // Lines read outside validator reading are not coins.
    m_board->setInputs(inputsWith(2, 0x04));
    m_board->sendInputs();
    QTRY_COMPARE(inputs.count(), 2);
    QCOMPARE(coins.count(), 0);
    m_board->clearReceived();

    // Line 2 already active when reading starts: the first poll only records it.
    client.readInputForValidator(true);
    waitPolls(inputs);
    QCOMPARE(coins.count(), 0);
    // The validator is output 13, 1 << 13 = 0x2000. It goes off as reading starts, before the
    // first poll.
    QCOMPARE(spelled(m_board->frames()).first(), QStringLiteral("32:0000200000000000")); // validator output off
    // The board sends no inputs by itself here, so these requests show that the client is polling.
    QVERIFY(m_board->frames(0x31).size() >= 2);

    m_board->setInputs(inputsWith(2, 0x00));
    waitPolls(inputs);
    // Going inactive is not a coin; it only arms the line for its next activation.
    QCOMPARE(coins.count(), 0);

    m_board->setInputs(inputsWith(2, 0x04));
    waitPolls(inputs);
    QCOMPARE(coins.count(), 1);
    QCOMPARE(coins.first().first().toInt(), 5);

    waitPolls(inputs, 3); // staying active is one coin
    QCOMPARE(coins.count(), 1);

    m_board->setInputs(inputsWith(2, 0x00));
    waitPolls(inputs);
    m_board->setInputs(inputsWith(2, 0x04));
    waitPolls(inputs);
    // The line has to be seen inactive by a poll before it can count again, hence the wait between
    // the two changes.
    QCOMPARE(coins.count(), 2);

    m_board->clearReceived();
    client.readInputForValidator(false);
    QTRY_VERIFY(!m_board->frames(0x32).isEmpty());
    QCOMPARE(spelled(m_board->frames(0x32)), QStringList { "32:0000200000002000" }); // validator output on
    // Polling has stopped, and a new inactive-to-active change is not a coin.
    m_board->setInputs(inputsWith(2, 0x00));
    QTest::qWait(4 * 75);
    int const polls = m_board->frames(0x31).size();
    // One request may still have been on its way when the frames were cleared; more would mean
    // that polling goes on.
    QVERIFY(polls <= 1);
    m_board->setInputs(inputsWith(2, 0x04));
    m_board->sendInputs();
    QTest::qWait(4 * 75);
    // Compared with the number noted before, so the one late request allowed above does not
    // matter.
    QCOMPARE(m_board->frames(0x31).size(), polls);
    QCOMPARE(coins.count(), 2);
}

void TestDodivevav::coinLines_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("coin");
    QTest::newRow("line 0") << 0 << 0;
    QTest::newRow("line 1") << 1 << 1;
    QTest::newRow("line 2") << 2 << 5;
    QTest::newRow("line 3") << 3 << 4;
    QTest::newRow("line 4") << 4 << 3;
    QTest::newRow("line 5") << 5 << 2;
}

void TestDodivevav::coinLines()
{
    QFETCH(int, line);
    QFETCH(int, coin);
    Dodivevav &client = up(false);
    QSignalSpy inputs(&client, &Dodivevav::doorOpenChanged);
    QSignalSpy coins(&client, &Dodivevav::coinInserted);
    // Bits 6 and 7 are not validator lines.
    m_board->setInputs(inputsWith(2, 0xC0));
    // The first poll only records which lines are active; waiting for it makes the next change
    // count as an activation.
    client.readInputForValidator(true);
    waitPolls(inputs);
    m_board->setInputs(inputsWith(2, quint8(0xC0 | (1 << line))));
    waitPolls(inputs);
    QCOMPARE(coins.count(), 1);
    QCOMPARE(coins.first().first().toInt(), coin);
    client.readInputForValidator(false);
}

void TestDodivevav::softwareVersionOnlyOnChange()
{
    Dodivevav &client = makeClient();
    QSignalSpy version(&client, &Dodivevav::softwareVersionChanged);
    QSignalSpy motor(&client, &Dodivevav::motorStatusChanged);
    up();
    QTRY_COMPARE(version.count(), 1);

    // Sends a version frame and then a motor status frame, and returns when the second has been
    // handled. By then the version frame has been handled too, so an unchanged count really means
    // no signal.
    auto sendVersion = [this, &motor](quint8 major, quint8 minor) {
        m_board->sendFrame(0x46, QByteArray(1, char(major)) + char(minor));
        // No event runs between the two sends, so the marker's answer cannot be in this count yet.
        int const before = motor.count();
        m_board->sendFrame(0x43, QByteArray::fromHex("0100"));
        QTRY_COMPARE(motor.count(), before + 1);
    };
    sendVersion(2, 10);
    QCOMPARE(version.count(), 1);
    // Only the minor number changes here and only the major one in the last step; either alone
    // must be enough for a signal.
    sendVersion(2, 11);
    QCOMPARE(version.count(), 2);
    QCOMPARE(version.last(), (QVariantList { 2, 11 }));
    QCOMPARE(client.softwareVersionMinor(), 11);
    sendVersion(3, 11);
    QCOMPARE(version.count(), 3);
}

void TestDodivevav::autoDisconnectTestResetsTheBoard()
{
    LogLineCatcher log;
    Dodivevav &client = up(false);
    QSignalSpy connected(&client, &Dodivevav::dodivevavServerConnectedChanged);
    m_board->clearReceived();

    client.test_setDodivevavAutoDisconnect(true);
    // Switching the function on resets the board at once, so the warning is there without waiting.
    QVERIFY(0 < countLines(log, LogLevel::Warning, ": Reset dodivevav - TEST function"));
    // Event 5 with status 0. value(0) gives an empty string while no such frame has arrived, so
    // the retry can poll an empty list.
    QTRY_COMPARE(spelled(m_board->frames(0x44)).value(0), QStringLiteral("44:000500"));
    // The fake board reboots on a reset: the client sees the loss and comes back.
    QTRY_COMPARE(connected.count(), 2);
    QCOMPARE(connected.at(1).first().toBool(), true);
    // Switched off again so that no further reset is sent while the test is ending.
    client.test_setDodivevavAutoDisconnect(false);
}

// Creates a QCoreApplication, enough for the timers and sockets used here, so the tests run
// without a display.
QTEST_GUILESS_MAIN(TestDodivevav)
#include "tst_dodivevav.moc"
