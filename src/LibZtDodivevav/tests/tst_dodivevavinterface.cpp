/*
 * Drives a DodivevavInterface against a FakeDodivevavBoard over real loopback TCP connections and
 * checks what it signals, logs and sends. The tests that connect follow one path: init() creates
 * the socket, setEnabled(true) permits opening, and open() starts a connection that completes
 * later in the event loop. Results that depend on the network are therefore awaited with the QTRY
 * macros, while effects expected inside a call are checked at once. The shortened reconnect delay
 * is shared by all the tests and sets how long they wait to show that no retry comes.
 */
#include "FakeDodivevavBoard.h"
#include "LogLineCount.h"
#include "dodivevav/DodivevavInterface.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {

QString const Host = QStringLiteral("127.0.0.1");

// A loopback port with nothing listening on it.
quint16 closedPort()
{
    // Port 0 lets the system pick a free port. The server is destroyed on return, after its port
    // has been read, so a later connection to that port is refused.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

// Searches the interface's QObject children, so it finds a socket only after init() has run;
// before that findChild returns null.
QTcpSocket *socketOf(DodivevavInterface &iface) { return iface.findChild<QTcpSocket *>(); }

} // namespace

class TestDodivevavInterface : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void portText_data();
    void portText();
    void openNeedsEnablingAndSocket();
    void connectsAndExchangesBytes();
    void openSameTargetKeepsConnection();
    void openOtherTargetReconnects();
    void refusedConnectionIsRetriedUntilDisabled();
    void reconnectsAfterPeerDrop();
    void disablingClosesAndStopsReconnecting();
    void writeWhenNotConnected();
    void paymentLineDropsUnreadBytesBeforeWrite();
    void repeatedConnectedStateReportsOnce();

private:
    // Replaced by init() before each test, so connection counts and received bytes don't carry
    // over.
    std::unique_ptr<FakeDodivevavBoard> m_board;
};

// The delay is a static setting, so it applies to every interface made below. At 100 ms, a wait of
// three delays takes 300 ms.
void TestDodivevavInterface::initTestCase() { DodivevavInterface::setReconnectDelay(100); }

// QTest runs this before each test function and data row, and skips the test body if the QVERIFY
// here fails.
void TestDodivevavInterface::init()
{
    m_board = std::make_unique<FakeDodivevavBoard>();
    QVERIFY(m_board->start());
}

void TestDodivevavInterface::portText_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("text");
    QTest::newRow("server") << 1000 << "1000:DodivevavServer";
    QTest::newRow("can bus") << 2000 << "2000:CanBus";
    QTest::newRow("evadts") << 3000 << "3000:Evadts";
    QTest::newRow("payment") << 4000 << "4000:Payment";
    QTest::newRow("coffee machine") << 5000 << "5000:Coffee Machine";
    QTest::newRow("local server") << 31000 << "31000:DodivevavLocalServer";
    // Numbers outside the known set still keep their value in the text. The fake board's ports
    // fall in this group, which is why the log checks below expect "unknown" after them.
    QTest::newRow("other") << 7 << "7:unknown";
    QTest::newRow("none") << 0 << "0:unknown";
}

void TestDodivevavInterface::portText()
{
    QFETCH(int, port);
    QFETCH(QString, text);
    QCOMPARE(DodivevavInterface().portToString(port), text);
}

// Covers the two refusals separately: enabled without a socket, then with a socket but disabled.
// Both messages name port 0, so a refused open() must not have stored the requested port.
void TestDodivevavInterface::openNeedsEnablingAndSocket()
{
    LogLineCatcher log;
    DodivevavInterface iface;
    iface.setEnabled(true);
    iface.open(Host, m_board->port(Dodivevav::InterfaceCanBus));
    QVERIFY(0 < countLines(log, LogLevel::Error, ": Failed to open interface, socket(0:unknown) not created"));

    iface.init();
    iface.setEnabled(false);
    iface.open(Host, m_board->port(Dodivevav::InterfaceCanBus));
    QVERIFY(0 < countLines(log, LogLevel::Warning, ": Ignored open on socket(0:unknown), interface is not enabled"));
    QCOMPARE(socketOf(iface)->state(), QAbstractSocket::UnconnectedState);
}

void TestDodivevavInterface::connectsAndExchangesBytes()
{
    LogLineCatcher log;
    DodivevavInterface iface;
    iface.init();
    iface.setEnabled(true);
    // Both spies have to exist before open(), or an early signal would be missed.
    QSignalSpy connected(&iface, &DodivevavInterface::isConnectedChanged);
    QSignalSpy received(&iface, &DodivevavInterface::dataReceived);
    quint16 const port = m_board->port(Dodivevav::InterfaceCanBus);

    iface.open(Host, port);
    QTRY_COMPARE(connected.count(), 1);
    QCOMPARE(connected.first().first().toBool(), true);
    QVERIFY(iface.isConnected());
    QVERIFY(0 < countLines(
                log, LogLevel::Debug, QStringLiteral(": Connecting to dodivevav on port %1:unknown...").arg(port)));
    QVERIFY(0 < countLines(log, LogLevel::Info, QStringLiteral(": Dodivevav port %1:unknown connected").arg(port)));

    // The result is the number of bytes taken. The literal becomes a byte array up to its first
    // zero byte, so test data written this way must not contain one.
    QCOMPARE(iface.write("\x01\x02\x03"), qlonglong(3));
    QTRY_COMPARE(m_board->received(Dodivevav::InterfaceCanBus), QByteArray("\x01\x02\x03"));

    m_board->sendRaw(Dodivevav::InterfaceCanBus, "abc");
    QTRY_VERIFY(!received.isEmpty());
    QCOMPARE(received.first().at(0).toUInt(), uint(port));
    QCOMPARE(received.first().at(1).toByteArray(), QByteArray("abc"));
}

void TestDodivevavInterface::openSameTargetKeepsConnection()
{
    LogLineCatcher log;
    DodivevavInterface iface;
    iface.init();
    iface.setEnabled(true);
    quint16 const port = m_board->port(Dodivevav::InterfaceCanBus);
    iface.open(Host, port);
    // The board and the interface notice the connection independently, so each side is awaited
    // before the second open().
    QTRY_COMPARE(m_board->connectionCount(Dodivevav::InterfaceCanBus), 1);
    QTRY_VERIFY(iface.isConnected());
    QSignalSpy dropped(m_board.get(), &FakeDodivevavBoard::clientDisconnected);

    iface.open(Host, port);
    QVERIFY(0 < countLines(log, LogLevel::Warning, QStringLiteral(": Socket %1 connected, ignored.").arg(port)));
    QCOMPARE(socketOf(iface)->state(), QAbstractSocket::ConnectedState);
    // A disconnect would arrive through the event loop. Without this wait the zero count would
    // pass before it could show up.
    QTest::qWait(50);
    QCOMPARE(dropped.count(), 0);
    QCOMPARE(m_board->connectionCount(Dodivevav::InterfaceCanBus), 1);
}

void TestDodivevavInterface::openOtherTargetReconnects()
{
    LogLineCatcher log;
    DodivevavInterface iface;
    iface.init();
    iface.setEnabled(true);
    quint16 const first = m_board->port(Dodivevav::InterfaceCanBus);
    quint16 const second = m_board->port(Dodivevav::InterfaceEvadts);
    iface.open(Host, first);
    QTRY_VERIFY(iface.isConnected());

    iface.open(Host, second);
    // Checked without waiting: open() itself logs both the change of target and the forced
    // disconnect, naming the old port.
    QVERIFY(0 < countLines(log, LogLevel::Warning,
                QStringLiteral(": Disconnecting socket %1 as target address/port changed").arg(first)));
    QVERIFY(0 < countLines(
                log, LogLevel::Warning, QStringLiteral(": Socket %1 not disconnected, disconnecting...").arg(first)));
    QTRY_COMPARE(m_board->connectionCount(Dodivevav::InterfaceEvadts), 1);
    QTRY_COMPARE(m_board->connectionCount(Dodivevav::InterfaceCanBus), 0);
    QTRY_VERIFY(iface.isConnected());
}

void TestDodivevavInterface::refusedConnectionIsRetriedUntilDisabled()
{
    LogLineCatcher log;
    DodivevavInterface iface;
    iface.init();
    iface.setEnabled(true);
    quint16 const port = closedPort();
    QString const connecting = QStringLiteral(": Connecting to dodivevav on port %1:unknown...").arg(port);

    iface.open(Host, port);
    QTRY_VERIFY(
        countLines(log, LogLevel::Debug, QStringLiteral(": Dodivevav socket (%1:unknown) error:").arg(port)) >= 1);
    // Three attempts mean the one made by open() plus at least two made by the retry timer.
    QTRY_VERIFY(countLines(log, LogLevel::Debug, connecting) >= 3);

    iface.setEnabled(false);
    // Sampled with no event loop run since disabling, so no further attempt can slip in before the
    // count is taken.
    int const attempts = countLines(log, LogLevel::Debug, connecting);
    QTRY_VERIFY(
        0 < countLines(log, LogLevel::Warning, QStringLiteral(": Ignored open on socket(%1:unknown)").arg(port)));
    QTest::qWait(3 * DodivevavInterface::reconnectDelay());
    QCOMPARE(countLines(log, LogLevel::Debug, connecting), attempts);
    // The retry already pending still fires and is turned away by the enabled check. Exactly one
    // such line shows that an ignored open schedules no further retry.
    QCOMPARE(countLines(log, LogLevel::Warning, QStringLiteral(": Ignored open on socket(%1:unknown)").arg(port)), 1);
}

void TestDodivevavInterface::reconnectsAfterPeerDrop()
{
    DodivevavInterface iface;
    iface.init();
    iface.setEnabled(true);
    QSignalSpy connected(&iface, &DodivevavInterface::isConnectedChanged);
    iface.open(Host, m_board->port(Dodivevav::InterfaceCoffeeMachine));
    QTRY_COMPARE(connected.count(), 1);

    m_board->dropConnections(Dodivevav::InterfaceCoffeeMachine);
    // The signals run true, false, true. The reconnect delay leaves time to see the count at 2
    // before the new connection raises it to 3.
    QTRY_COMPARE(connected.count(), 2);
    QCOMPARE(connected.at(1).first().toBool(), false);
    QTRY_COMPARE(connected.count(), 3);
    QCOMPARE(connected.at(2).first().toBool(), true);
    QTRY_COMPARE(m_board->connectionCount(Dodivevav::InterfaceCoffeeMachine), 1);
}

void TestDodivevavInterface::disablingClosesAndStopsReconnecting()
{
    DodivevavInterface iface;
    iface.init();
    iface.setEnabled(true);
    iface.open(Host, m_board->port(Dodivevav::InterfaceCanBus));
    QTRY_VERIFY(iface.isConnected());
    // Created after connecting, so its count starts with the drop caused by disabling.
    QSignalSpy connected(&iface, &DodivevavInterface::isConnectedChanged);

    iface.setEnabled(false);
    // Compared without QTRY because the signal has to be emitted before setEnabled(false) returns.
    QCOMPARE(connected.count(), 1);
    QCOMPARE(connected.first().first().toBool(), false);
    QTRY_COMPARE(m_board->connectionCount(Dodivevav::InterfaceCanBus), 0);
    // Long enough for a retry to show, since one would come after a single delay.
    QTest::qWait(3 * DodivevavInterface::reconnectDelay());
    QCOMPARE(m_board->connectionCount(Dodivevav::InterfaceCanBus), 0);
    QCOMPARE(connected.count(), 1);
}

void TestDodivevavInterface::writeWhenNotConnected()
{
    LogLineCatcher log;
    DodivevavInterface iface;
    QCOMPARE(iface.write("x"), qlonglong(-1));
    iface.init();
    QCOMPARE(iface.write("x"), qlonglong(-1));
    // Two lines for two writes: a missing socket and an unconnected one give the same result and
    // message.
    QCOMPARE(
        countLines(log, LogLevel::Warning, ": Failed to write message to dodivevav, socket(0:unknown) not opened"), 2);
}

void TestDodivevavInterface::paymentLineDropsUnreadBytesBeforeWrite()
{
    DodivevavInterface iface;
    iface.setPaymentChannel(true);
    iface.init();
    iface.setEnabled(true);
    iface.open(Host, m_board->port(Dodivevav::InterfacePayment));
    QTRY_VERIFY(iface.isConnected());
    // The board must have accepted the connection before it can send on it.
    QTRY_COMPARE(m_board->connectionCount(Dodivevav::InterfacePayment), 1);
    QSignalSpy received(&iface, &DodivevavInterface::dataReceived);
    LogLineCatcher log;

    // Leave the bytes in the socket's buffer without the interface reading them.
    m_board->sendRaw(Dodivevav::InterfacePayment, "\xca\xfe\x01");
    QTcpSocket *socket = socketOf(iface);
    // Blocking signals keeps readyRead from the interface, which would otherwise take the bytes.
    // waitForReadyRead() still fills the buffer, as it works without the event loop.
    socket->blockSignals(true);
    QVERIFY(socket->waitForReadyRead(5000));
    // TCP may deliver the three bytes in pieces, and the expected log line names a count of 3.
    while (socket->bytesAvailable() < 3)
        QVERIFY(socket->waitForReadyRead(5000));
    socket->blockSignals(false);

    QCOMPARE(iface.write("\x10"), qlonglong(1));
    QTRY_COMPARE(m_board->received(Dodivevav::InterfacePayment), QByteArray("\x10"));
    // The stale bytes are discarded, not passed on as received data.
    QCOMPARE(received.count(), 0);
    QCOMPARE(socket->bytesAvailable(), qint64(0));
    QCOMPARE(countLines(log, LogLevel::Warning,
                 "qint64 DodivevavInterface::write(const QByteArray&) bytes received before "
                 "writing: 3"),
        1);
    // The bytes themselves only reach the debug log.
    QCOMPARE(countLines(log, LogLevel::Debug, "bytes received before writing: cafe01"), 1);
    QCOMPARE(countLines(log, LogLevel::Warning, "cafe01"), 0);
}

// Calls the slot by name, without init() or a socket, so the same state can be delivered twice.
// The call is direct within one thread, and invokeMethod returns false if the slot's name or
// argument type no longer matches.
void TestDodivevavInterface::repeatedConnectedStateReportsOnce()
{
    LogLineCatcher log;
    DodivevavInterface iface;
    QSignalSpy connected(&iface, &DodivevavInterface::isConnectedChanged);
    for (int i = 0; i < 2; ++i)
        QVERIFY(QMetaObject::invokeMethod(
            &iface, "onSocketStateChanged", Q_ARG(QAbstractSocket::SocketState, QAbstractSocket::ConnectedState)));
    QCOMPARE(connected.count(), 1);
    QCOMPARE(countLines(log, LogLevel::Info, ": Dodivevav port 0:unknown connected"), 1);
}

// Sockets and timers need an application event loop but no display. The moc file is included below
// because the Q_OBJECT class is defined in a .cpp.
QTEST_GUILESS_MAIN(TestDodivevavInterface)
#include "tst_dodivevavinterface.moc"
