/*
 * Runs the payment line against a simulator at the other end of a real loopback TCP connection,
 * with the line as server or as client. Each message opens with a kind byte, 4d for MDB pairs of
 * mode and data, 45 for Executive bytes and 42 for a block, and its payload is what was written or
 * what enters the incoming queue. Both ends live on the test's thread and move only when the event
 * loop runs, so the tests wait for a connection before writing and for a result before comparing.
 * Where nothing may arrive, a closing 45ee message marks the point at which everything before it
 * has been handled, since TCP keeps the order.
 */
#include "LogTestHelpers.h"
#include "TestDumpConfiguration.h"

#include "payment/interface/PaymentInterfaceSimulatorTcp.h"
#include "simulationinterface/SimulationInterfaceAddress.h"
#include "simulationinterface/TcpClientSimulationInterface.h"
#include "simulationinterface/TcpServerSimulationInterface.h"

#include "HardwareInterface.h"

#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace zttools::simulationinterface;

namespace {

QString clientOf(quint16 port) { return QStringLiteral("tcpclient/127.0.0.1/%1").arg(port); }

// A simulator at the other end of the line's link, and the messages it received.
struct Simulator
{
    explicit Simulator(QString const &address)
        : address(address)
    {
        // The parameter hides the member of the same name, hence the explicit this. The address
        // type decides which end of the connection is built; anything but a server becomes a
        // client.
        if (this->address.type == SimulationInterfaceType::TcpServer)
            link.reset(new TcpServerSimulationInterface(this->address, nullptr));
        else
            link.reset(new TcpClientSimulationInterface(this->address, nullptr));
        // The lambda holds a pointer to this object, so a Simulator must stay where it was built.
        // The tests keep it as a local or behind a unique_ptr.
        QObject::connect(link.get(), &SimulationInterface::dataReceived,
            [this](QByteArray const &message) { received.append(message); });
    }

    SimulationInterfaceAddress address;
    std::unique_ptr<SimulationInterface> link;
    QList<QByteArray> received;
};

// The line opened as a server on a free loopback port, in MDB mode, with a simulator connected to it.
struct ServedLine
{
    ServedLine()
    {
        // Port 0 lets the system choose a free port, so test runs side by side do not collide. The
        // real number is known only after the open, which is why the simulator is created last.
        line.open(QStringLiteral("tcpserver/127.0.0.1/0"));
        // With 9 bits, readiness and reads work on pairs of mode and data.
        line.setDatabits(9);
        simulator.reset(new Simulator(clientOf(line.serverPort())));
    }
    bool connected()
    {
        // Both ends must agree, as each learns of the connection on its own: a write made before
        // the line knows its peer is refused. The wait runs the event loop, gives up after Qt's
        // default delay and can be called again after a reconnection.
        return QTest::qWaitFor([this]() { return simulator->link->connected() && line.isPeerConnected(); });
    }

    PaymentInterfaceSimulatorTcp line { QStringLiteral("payment"), testDumpConfiguration() };
    std::unique_ptr<Simulator> simulator;
};

QList<QByteArray> fromHex(QStringList const &texts)
{
    // "4d0130" becomes the three bytes 4d, 01 and 30.
    QList<QByteArray> bytes;
    for (QString const &text : texts)
        bytes.append(QByteArray::fromHex(text.toLatin1()));
    return bytes;
}

QByteArray entriesOf(PaymentInterfaceSimulatorTcp &line)
{
    // Copies the entries into one array that compares directly with hex text; the queue itself is
    // left as it was.
    QByteArray entries;
    for (quint8 const entry : line.incomingEntries())
        entries.append(char(entry));
    return entries;
}

} // namespace

// The payment line simulated over TCP: the link it opens, its messages each way, its refusals.
class TestPaymentInterfaceSimulatorTcp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void linkAddress_data();
    void linkAddress();
    void open_data();
    void open();
    void openAndCloseTwice();
    void writesLeaveOneMessageEach_data();
    void writesLeaveOneMessageEach();
    void messagesFillTheQueue_data();
    void messagesFillTheQueue();
    void lostSimulatorIsServedAgain();
    void refusedLinkWrite();
    void opensAsClient();

private:
    // Kept as a member so that the directory outlives every test function.
    QTemporaryDir m_root;
};

void TestPaymentInterfaceSimulatorTcp::initTestCase()
{
    QVERIFY(m_root.isValid());
    initTestPaths(m_root);
}

void TestPaymentInterfaceSimulatorTcp::linkAddress_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("address");

    // The fallback for a path that is not a full address of a known link type, so a configured
    // serial port path still gives a usable server.
    QString const loopback = QStringLiteral("tcpserver/127.0.0.1/5103");
    QTest::newRow("no path") << QString() << loopback;
    QTest::newRow("serial port path") << "/dev/ttymxc1" << loopback;
    QTest::newRow("Windows port") << "COM3" << loopback;
    // A known type without host and port is not enough.
    QTest::newRow("type alone") << "tcpserver" << loopback;
    QTest::newRow("unknown type") << "udp/127.0.0.1/6000" << loopback;
    QTest::newRow("server address") << "tcpserver/127.0.0.1/6000"
                                    << "tcpserver/127.0.0.1/6000";
    // The type is recognised whatever its case, and the address is returned as it was written, not
    // in lower case.
    QTest::newRow("client address, type in capitals") << "TcpClient/127.0.0.1/6000"
                                                      << "TcpClient/127.0.0.1/6000";
}

void TestPaymentInterfaceSimulatorTcp::linkAddress()
{
    QFETCH(QString, path);
    QFETCH(QString, address);
    LogLineCatcher catcher;
    QCOMPARE(PaymentInterfaceSimulatorTcp::linkAddress(path), address);
    // Falling back is a normal outcome and logs no error.
    QVERIFY(caughtMessages(catcher, LogLevel::Error).isEmpty());
}

void TestPaymentInterfaceSimulatorTcp::open_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("opens");
    // The level whose messages are examined. With an empty expected text, the test requires that
    // nothing at all was logged at that level.
    QTest::addColumn<int>("level");
    // %1: a port another server holds.
    QTest::addColumn<QString>("logged");

    QString const signature
        = QStringLiteral("virtual bool PaymentInterfaceSimulatorTcp::open(const QString&) \"payment\" ");
    QTest::newRow("loopback server") << "tcpserver/127.0.0.1/0" << true << int(LogLevel::Warning) << QString();
    QTest::newRow("server for every address")
        << "tcpserver/0.0.0.0/0" << true << int(LogLevel::Warning)
        << signature + "Simulated payment peripherals reachable from other machines on \"tcpserver/0.0.0.0/0\"";
    // The port is not known while the rows are built; the test puts it in place of %1 in both the
    // path and the expected text.
    QTest::newRow("port in use") << "tcpserver/127.0.0.1/%1" << false << int(LogLevel::Error)
                                 << signature + "Cannot listen on \"tcpserver/127.0.0.1/%1\"";
    // The host has to be a numeric address: even localhost is refused as invalid.
    QTest::newRow("host name") << "tcpclient/localhost/8133" << false << int(LogLevel::Error)
                               << signature + "Invalid simulation address \"tcpclient/localhost/8133\"";
}

void TestPaymentInterfaceSimulatorTcp::open()
{
    QFETCH(QString, path);
    QFETCH(bool, opens);
    QFETCH(int, level);
    QFETCH(QString, logged);

    // Holds a port for the "port in use" row. It listens in the other rows too, where the
    // replacements find no %1 and change nothing.
    QTcpServer holder;
    QVERIFY(holder.listen(QHostAddress::LocalHost, 0));
    path.replace(QStringLiteral("%1"), QString::number(holder.serverPort()));
    logged.replace(QStringLiteral("%1"), QString::number(holder.serverPort()));
    LogLineCatcher catcher;
    PaymentInterfaceSimulatorTcp line(QStringLiteral("payment"), testDumpConfiguration());
    QCOMPARE(line.interfaceType(), int(HardwareInterface::TypeTcpSimulator));
    QCOMPARE(line.open(path), opens);
    QCOMPARE(line.isOpen(), opens);
    // A line that failed to open reports port 0, even when the path named a port.
    QCOMPARE(line.serverPort() != 0, opens);
    QStringList const lines = trimmedMessages(catcher, LogLevel::Level(level));
    if (logged.isEmpty())
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join(QLatin1Char('\n'))));
    else
        QVERIFY2(lines.contains(logged), qPrintable(lines.join(QLatin1Char('\n'))));
    // Nothing was sent anywhere.
    QVERIFY(!line.writeByte(0x08, true));
}

void TestPaymentInterfaceSimulatorTcp::openAndCloseTwice()
{
    LogLineCatcher catcher;
    PaymentInterfaceSimulatorTcp line(QStringLiteral("payment"), testDumpConfiguration());
    QVERIFY(line.open(QStringLiteral("tcpserver/127.0.0.1/0")));
    quint16 const port = line.serverPort();
    QVERIFY(!line.open(QStringLiteral("tcpserver/127.0.0.1/0")));
    // The refused second open must leave the running server alone, on the same port.
    QCOMPARE(line.serverPort(), port);
    QVERIFY(line.close());
    QVERIFY(!line.close());
    QCOMPARE(trimmedMessages(catcher, LogLevel::Error),
        (QStringList { QStringLiteral("virtual bool PaymentInterfaceSimulatorTcp::open(const QString&) \"payment\" "
                                      "Interface is already opened !"),
            QStringLiteral(
                "virtual bool PaymentInterfaceSimulatorTcp::close() \"payment\" Interface is not opened !") }));
    // The port is free again at once.
    QTcpServer next;
    // No event loop runs between the close and this call, so the close itself must have released
    // the port.
    QVERIFY(next.listen(QHostAddress::LocalHost, port));
}

void TestPaymentInterfaceSimulatorTcp::writesLeaveOneMessageEach_data()
{
    // mdb, frame (pairs of mode and data), plain or block.
    QTest::addColumn<QString>("write");
    // For "mdb" and "frame" these are pairs of mode and data: 0130 is mode 1 with data 30.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("MDB address byte") << "mdb" << QByteArray::fromHex("0130") << QStringList { "4d0130" };
    QTest::newRow("MDB data byte") << "mdb" << QByteArray::fromHex("00ff") << QStringList { "4d00ff" };
    // Five pairs written in one call travel as one message of 11 bytes, the kind byte and 10 more,
    // not as five messages.
    QTest::newRow("MDB frame") << "frame" << QByteArray::fromHex("011300000003000a001d")
                               << QStringList { "4d011300000003000a001d" };
    QTest::newRow("Executive byte") << "plain" << QByteArray::fromHex("31") << QStringList { "4531" };
    QTest::newRow("block") << "block" << QByteArray::fromHex("0253303303") << QStringList { "420253303303" };
    // Writing nothing succeeds but sends no message, not even a lone kind byte.
    QTest::newRow("empty block") << "block" << QByteArray() << QStringList();
}

void TestPaymentInterfaceSimulatorTcp::writesLeaveOneMessageEach()
{
    QFETCH(QString, write);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, messages);

    ServedLine served;
    QVERIFY(served.connected());
    bool written = false;
    if (write == QLatin1String("mdb")) {
        written = served.line.writeByte(quint8(bytes.at(1)), bytes.at(0) != 0);
    } else if (write == QLatin1String("frame")) {
        QVector<QPair<bool, quint8>> pairs;
        // Takes two bytes a step, so a "frame" row needs an even number of them.
        for (int i = 0; i < bytes.size(); i += 2)
            pairs.append(qMakePair(bytes.at(i) != 0, quint8(bytes.at(i + 1))));
        written = served.line.writeBytes(pairs);
    } else if (write == QLatin1String("plain")) {
        written = served.line.writeByte(quint8(bytes.at(0)));
    } else {
        written = served.line.writeBytes(bytes);
    }
    QVERIFY(written);
    // A last message shows that the others have all arrived.
    QVERIFY(served.line.writeByte(0xEE));
    // The whole list is compared, so a write split in two, sent twice or sent out of order fails.
    QList<QByteArray> const expected = fromHex(messages) << QByteArray::fromHex("45ee");
    QTRY_COMPARE(served.simulator->received, expected);
}

void TestPaymentInterfaceSimulatorTcp::messagesFillTheQueue_data()
{
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QByteArray>("entries");
    // How many messages are refused, each leaving one warning.
    QTest::addColumn<int>("dropped");

    // The two adjacent literals are joined by the compiler into a single message, which carries
    // the pairs 00 03, 00 19 and 01 1d.
    QTest::newRow("MDB answer in one message") << QStringList { "4d0003001901"
                                                                "1d" }
                                               << QByteArray::fromHex("00030019011d") << 0;
    QTest::newRow("MDB answer a byte a message")
        << QStringList { "4d0003", "4d0019", "4d011c" } << QByteArray::fromHex("00030019011c") << 0;
    // One message may carry several bytes: two from the first and one from the second give 31 31
    // 21.
    QTest::newRow("Executive bytes") << QStringList { "453131", "4521" } << QByteArray::fromHex("313121") << 0;
    QTest::newRow("block") << QStringList { "423bdd0118" } << QByteArray::fromHex("3bdd0118") << 0;
    QTest::newRow("unknown kind") << QStringList { "5a01" } << QByteArray() << 1;
    // A kind byte without payload is refused for both kinds, hence two drops.
    QTest::newRow("kind alone") << QStringList { "4d", "42" } << QByteArray() << 2;
    // Three bytes follow the kind. The whole message is dropped, including its complete first pair
    // 00 03.
    QTest::newRow("MDB bytes not in pairs") << QStringList { "4d000301" } << QByteArray() << 1;
    // The second pair has mode 2, so the message is dropped with its valid first pair. The next
    // message is still taken and gives 01 00.
    QTest::newRow("mode bit neither 0 nor 1, then a good byte")
        << QStringList { "4d00030219", "4d0100" } << QByteArray::fromHex("0100") << 1;
}

void TestPaymentInterfaceSimulatorTcp::messagesFillTheQueue()
{
    QFETCH(QStringList, messages);
    QFETCH(QByteArray, entries);
    QFETCH(int, dropped);

    LogLineCatcher catcher;
    ServedLine served;
    QVERIFY(served.connected());
    for (QByteArray const &message : fromHex(messages))
        QVERIFY(served.simulator->link->write(message));
    // A last plain byte shows that the others have all been taken.
    QVERIFY(served.simulator->link->write(QByteArray::fromHex("45ee")));
    // No row has ee among its own entries, so the wait cannot end early on a tested message.
    QTRY_VERIFY(entriesOf(served.line).endsWith(char(0xEE)));
    QCOMPARE(entriesOf(served.line), entries + char(0xEE));
    int found = 0;
    for (QString const &line : trimmedMessages(catcher, LogLevel::Warning))
        found += line.contains(QStringLiteral("Invalid message from the simulator, dropped")) ? 1 : 0;
    QCOMPARE(found, dropped);

    // Read as the MDB translator reads them.
    served.line.clearIncomingData();
    QVERIFY(served.simulator->link->write(QByteArray::fromHex("4d0003")));
    QTRY_VERIFY(served.line.isDataReady());
    quint8 byte = 0;
    // Starts as true, and the byte as 0, so the checks below prove that the read set both.
    bool mode = true;
    QVERIFY(served.line.readByte(byte, mode));
    QCOMPARE(byte, quint8(0x03));
    QVERIFY(!mode);
    // The pair was taken whole, leaving nothing for a second read.
    QVERIFY(!served.line.readByte(byte, mode));
}

void TestPaymentInterfaceSimulatorTcp::lostSimulatorIsServedAgain()
{
    LogLineCatcher catcher;
    ServedLine served;
    QVERIFY(served.connected());
    // Destroying the simulator closes its socket, but the line learns of it only when the event
    // loop runs.
    served.simulator.reset();
    QTRY_VERIFY(!served.line.isPeerConnected());
    QVERIFY(!served.line.writeByte(0x0B, true));
    // Losing the peer does not close the line; it goes on listening on the same port.
    QVERIFY(served.line.isOpen());

    served.simulator.reset(new Simulator(clientOf(served.line.serverPort())));
    QVERIFY(served.connected());
    QVERIFY(served.line.writeByte(0x0B, true));
    // Exactly one message: the identical write refused while nobody was connected was not kept for
    // the new simulator.
    QTRY_COMPARE(served.simulator->received, fromHex({ "4d010b" }));
    QStringList const info = trimmedMessages(catcher, LogLevel::Info);
    QVERIFY(anyContains(info, QStringLiteral("Simulator disconnected")));
    QVERIFY(anyContains(info, QStringLiteral("Simulator connected")));
}

// A write the link refuses is answered false, as when the line has not heard yet that its simulator went.
void TestPaymentInterfaceSimulatorTcp::refusedLinkWrite()
{
    ServedLine served;
    QVERIFY(served.connected());
    // The link is found as a QObject child of the line, since this test has to act on it directly.
    auto *const link = served.line.findChild<TcpServerSimulationInterface *>();
    QVERIFY(link);
    link->blockSignals(true); // the line keeps its peer for connected
    served.simulator.reset();
    // The link itself knows that its peer has gone, while its blocked signals keep the line from
    // hearing of it.
    QTRY_VERIFY(!link->connected());
    QVERIFY(served.line.isPeerConnected());
    LogLineCatcher catcher;
    // Kept in a variable so that the signals are unblocked before any check: a failing QVERIFY
    // returns from the function at once.
    bool const written = served.line.writeByte(0x0B, true);
    link->blockSignals(false);
    QVERIFY(!written);
    QVERIFY(anyContains(trimmedMessages(catcher, LogLevel::Warning), QStringLiteral("Link refused the message")));
}

void TestPaymentInterfaceSimulatorTcp::opensAsClient()
{
    // The roles are swapped here: the simulator listens and the line connects to it.
    Simulator simulator(QStringLiteral("tcpserver/127.0.0.1/0"));
    // The cast is valid because a "tcpserver" address makes the Simulator build a server link.
    quint16 const port = static_cast<TcpServerSimulationInterface *>(simulator.link.get())->serverPort();
    QVERIFY(port != 0);
    PaymentInterfaceSimulatorTcp line(QStringLiteral("payment"), testDumpConfiguration());
    QVERIFY(line.open(clientOf(port)));
    // As a client the line listens on nothing, so it has no server port even though it is open.
    QCOMPARE(line.serverPort(), quint16(0));
    QTRY_VERIFY(line.isPeerConnected() && simulator.link->connected());
    QVERIFY(line.writeByte(0x05));
    QTRY_COMPARE(simulator.received, fromHex({ "4505" }));
    // A block of one byte: the kind 42 is stripped and only 06 enters the queue.
    QVERIFY(simulator.link->write(QByteArray::fromHex("4206")));
    QTRY_COMPARE(entriesOf(line), QByteArray::fromHex("06"));
}

// The sockets need the event loop of a QCoreApplication, but no graphical platform.
QTEST_GUILESS_MAIN(TestPaymentInterfaceSimulatorTcp)
#include "tst_paymentinterfacesimulatortcp.moc"
