/*
 * Checks how addresses are parsed, how messages are framed, and how the TCP client and server
 * interfaces behave against real sockets on the loopback address. Expected frames are written as
 * hex text rather than built with the code under test, so a change of wire format shows up here.
 * Where log output is part of the expected result, a LogLineCatcher is created before the call
 * that logs. The socket tests share one thread with the interfaces, so they wait with the QTRY
 * macros, which keep the event loop running.
 */
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "simulationinterface/SimulationInterfaceAddress.h"
#include "simulationinterface/SimulationMessage.h"
#include "simulationinterface/SimulationProtocol.h"
#include "simulationinterface/TcpClientSimulationInterface.h"
#include "simulationinterface/TcpServerSimulationInterface.h"
#include "simulationinterface/TcpSimulationInterfaceCommon.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace zttools::simulationinterface;

// QTest stores column values in QVariant, which needs the enum registered as a metatype. The macro
// has to stand at global scope and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(SimulationInterfaceType)

namespace {

// Two digits make one byte, so "510003616263" becomes the six bytes 51 00 03 61 62 63.
QByteArray hex(char const *text) { return QByteArray::fromHex(text); }

QString loopbackAddress(QString const &type, quint16 port)
{
    return QStringLiteral("%1/127.0.0.1/%2").arg(type).arg(port);
}

// A port nobody listens on right now.
quint16 freePort()
{
    // Listening on port 0 makes the system pick a port. The number must be read while the probe
    // still listens; its destructor then releases the port for the caller.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace

// QTest runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name without the suffix. There are no members, so the tests share no state and
// can run alone or in any order.
class TestSimulationInterface : public QObject
{
    Q_OBJECT

private slots:
    void address_data();
    void address();
    void endpoint_data();
    void endpoint();
    void serializeLimits();
    void deserialize_data();
    void deserialize();
    void overfullBufferIsCleared();
    void wideFraming_data();
    void wideFraming();
    void serverServesOnePeerAtATime();
    void clientReachesLatePeerAndExchangesMessages();
    void invalidEndpointNeverConnects();
};

void TestSimulationInterface::address_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<SimulationInterfaceType>("type");
    QTest::addColumn<QString>("dependent");
    QTest::addColumn<QString>("error");
    QTest::newRow("client") << "tcpclient/127.0.0.1/8133" << SimulationInterfaceType::TcpClient << "127.0.0.1/8133"
                            << QString();
    // The type is matched without regard to case, while rawAddress must keep the capitals as
    // given.
    QTest::newRow("server, capitals") << "TcpServer/0.0.0.0/8133" << SimulationInterfaceType::TcpServer
                                      << "0.0.0.0/8133" << QString();
    // The separator is enough for the type to be accepted. An empty remainder is no error at this
    // level.
    QTest::newRow("type and separator only")
        << "tcpclient/" << SimulationInterfaceType::TcpClient << QString() << QString();
    // Without a slash even a known type name yields None. The text is compared to the character,
    // including the blank before the comma and the one at the end.
    QTest::newRow("missing fields") << "tcpclient" << SimulationInterfaceType::None << QString()
                                    << "Missing fields in raw address \"tcpclient\" , expected format: "
                                       "\"type/type_dependent_address, known types: tcpclient,tcpserver\" ";
    QTest::newRow("unknown type") << "udp/127.0.0.1/8133" << SimulationInterfaceType::None << QString()
                                  << "Invalid type in address \"udp/127.0.0.1/8133\" , expected format: "
                                     "\"type/type_dependent_address, known types: tcpclient,tcpserver\" ";
}

void TestSimulationInterface::address()
{
    QFETCH(QString, raw);
    QFETCH(SimulationInterfaceType, type);
    QFETCH(QString, dependent);
    QFETCH(QString, error);
    // The address is parsed and its errors logged in the constructor, so the catcher has to exist
    // first.
    LogLineCatcher catcher;
    SimulationInterfaceAddress const address(raw);
    QCOMPARE(address.type, type);
    QCOMPARE(address.rawAddress, raw);
    QCOMPARE(address.typeDependentAddress, dependent);
    QStringList const errors = caughtMessages(catcher, LogLevel::Error);
    // An empty error column means that no error may be logged at all; otherwise exactly one line
    // with this text is expected.
    QCOMPARE(errors, error.isEmpty() ? QStringList() : QStringList { error });
}

void TestSimulationInterface::endpoint_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("host");
    // A port of -1 marks a row that must be refused; endpoint() derives the expected outcome from
    // port >= 0.
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("errorStart");
    QTest::newRow("ipv4") << "127.0.0.1/8133"
                          << "127.0.0.1" << 8133 << QString();
    // With a slash as separator the colons of an IPv6 address need no brackets: "::1/1" is host
    // ::1, port 1.
    QTest::newRow("ipv6") << "::1/1"
                          << "::1" << 1 << QString();
    QTest::newRow("no host means loopback") << "/8133"
                                            << "127.0.0.1" << 8133 << QString();
    QTest::newRow("one field") << "127.0.0.1:8133" << QString() << -1 << "address \"127.0.0.1:8133\" is invalid";
    QTest::newRow("three fields") << "127.0.0.1/8133/1" << QString() << -1 << "address \"127.0.0.1/8133/1\" is invalid";
    // Only numeric addresses are accepted. A host name is refused rather than looked up.
    QTest::newRow("host name") << "localhost/8133" << QString() << -1 << "host address is invalid";
    QTest::newRow("bad port") << "127.0.0.1/81x" << QString() << -1 << "port is invalid";
    // 65535 is the largest 16-bit port, so 65536 must be refused and not wrap round to 0.
    QTest::newRow("port out of range") << "127.0.0.1/65536" << QString() << -1 << "port is invalid";
}

void TestSimulationInterface::endpoint()
{
    QFETCH(QString, text);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, errorStart);
    LogLineCatcher catcher;
    optional<TcpSimulationEndpoint> const endpoint = TcpSimulationInterfaceCommon::parseAddress(text);
    QCOMPARE(endpoint.has_value(), port >= 0);
    QStringList const errors = caughtMessages(catcher, LogLevel::Error);
    if (endpoint) {
        QCOMPARE(endpoint->host, QHostAddress(host));
        QCOMPARE(int(endpoint->port), port);
        QVERIFY(errors.isEmpty());
    } else {
        // A refusal logs one line. Its start tells which check failed, and its end is the same
        // format hint for every kind of failure.
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().startsWith(errorStart), qPrintable(errors.first()));
        QVERIFY(errors.first().endsWith(QStringLiteral("\"IP/port, example 127.0.0.1/8133\" ")));
    }
}

void TestSimulationInterface::serializeLimits()
{
    // A frame is the start byte 51, a two-byte length with the high byte first, and the payload:
    // "abc" has length 0003. An empty payload still gives a valid three-byte frame.
    QCOMPARE(*SimulationProtocol::serializeOpt("abc"), hex("510003616263"));
    QCOMPARE(*SimulationProtocol::serializeOpt(QByteArray()), hex("510000"));
    // 65535 is the most that two length bytes can express, and with the three header bytes the
    // frame has 65538 bytes.
    optional<QByteArray> const largest = SimulationProtocol::serializeOpt(QByteArray(65535, 'x'));
    QVERIFY(largest);
    QCOMPARE(largest->left(3), hex("51FFFF"));
    QCOMPARE(largest->size(), 65538);

    LogLineCatcher catcher;
    // One byte more no longer fits the length field, so the result is empty and a warning is
    // logged instead of a frame with a truncated length.
    QVERIFY(!SimulationProtocol::serializeOpt(QByteArray(65536, 'x')));
    QCOMPARE(caughtMessages(catcher, LogLevel::Warning).size(), 1);
    QVERIFY(caughtMessages(catcher, LogLevel::Warning).first().endsWith(QStringLiteral(" too long data ")));
}

void TestSimulationInterface::deserialize_data()
{
    QTest::addColumn<QList<QByteArray>>("chunks");
    // Holds how many messages each single call returns, not a running total. It needs one entry
    // for each chunk, because the test reads both lists with the same index.
    QTest::addColumn<QList<int>>("countsAfterChunk");
    QTest::addColumn<QList<QByteArray>>("messages");
    QTest::addColumn<int>("warnings");
    QTest::addColumn<QByteArray>("leftOver");
    // The header announces three bytes but only 61 62 have arrived, so nothing comes out until 63
    // completes the frame.
    QTest::newRow("split frame") << QList<QByteArray> { hex("5100036162"), hex("63") } << QList<int> { 0, 1 }
                                 << QList<QByteArray> { "abc" } << 0 << QByteArray();
    QTest::newRow("two frames in one read") << QList<QByteArray> { hex("5100016151000162") } << QList<int> { 2 }
                                            << QList<QByteArray> { "a", "b" } << 0 << QByteArray();
    // A bare header with length 0 is not delivered yet. The first byte of the next frame releases
    // it, so the second call returns both the empty message and "z".
    QTest::newRow("empty payload waits for one more byte")
        << QList<QByteArray> { hex("510000"), hex("5100017A") } << QList<int> { 0, 2 }
        << QList<QByteArray> { QByteArray(), "z" } << 0 << QByteArray();
    // The two bad chunks cost one warning between them and leave nothing behind, so the third
    // chunk is decoded from its first byte.
    QTest::newRow("bad start drops everything buffered")
        << QList<QByteArray> { hex("52"), hex("616263"), hex("51000178") } << QList<int> { 0, 0, 1 }
        << QList<QByteArray> { "x" } << 1 << QByteArray();
    // There is no search for the next start byte: the complete frame 51 00 01 7A behind the bad
    // bytes is lost as well.
    QTest::newRow("bad start byte drops frames behind it")
        << QList<QByteArray> { hex("5200015100017A") } << QList<int> { 0 } << QList<QByteArray>() << 1 << QByteArray();
    // 51 00 01 61 is cut off as "a", and the header 51 00 02 stays buffered for its two missing
    // bytes.
    QTest::newRow("incomplete tail kept") << QList<QByteArray> { hex("51000161510002") } << QList<int> { 1 }
                                          << QList<QByteArray> { "a" } << 0 << hex("510002");
}

void TestSimulationInterface::deserialize()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QList<int>, countsAfterChunk);
    QFETCH(QList<QByteArray>, messages);
    QFETCH(int, warnings);
    QFETCH(QByteArray, leftOver);
    LogLineCatcher catcher;
    // The same object takes all chunks of a row, since it carries the partial frame from one call
    // to the next.
    SimulationProtocol protocol;
    QList<QByteArray> received;
    for (int i = 0; i < chunks.size(); ++i) {
        QVector<QByteArray> const now = protocol.deserialize(chunks.at(i));
        QCOMPARE(now.size(), countsAfterChunk.at(i));
        for (QByteArray const &message : now)
            received.append(message);
    }
    QCOMPARE(received, messages);
    QCOMPARE(caughtMessages(catcher, LogLevel::Warning).size(), warnings);
    QCOMPARE(protocol.buffer(), leftOver);
}

void TestSimulationInterface::overfullBufferIsCleared()
{
    LogLineCatcher catcher;
    SimulationProtocol protocol;
    // A buffered partial frame plus one read may reach 131075 bytes: kept and cut as usual.
    QByteArray const frame = hex("51FFFF") + QByteArray(65535, 'a');
    // The full frame has 65538 bytes, so 65537 is the longest partial frame that can be waiting.
    QVERIFY(protocol.deserialize(frame.left(65537)).isEmpty());
    // The second read brings the missing byte plus 65537 bytes of another frame, 65538 in all.
    // With the 65537 already buffered that makes 131075, which is still accepted.
    QVector<QByteArray> const cut = protocol.deserialize(frame.mid(65537) + frame.left(65537));
    QCOMPARE(cut, QVector<QByteArray> { QByteArray(65535, 'a') });
    QCOMPARE(protocol.buffer().size(), 65537);
    QVERIFY(caughtMessages(catcher, LogLevel::Warning).isEmpty());
    // One byte more than that: the buffer and the new bytes are gone.
    QVERIFY(protocol.deserialize(QByteArray(65539, 'c')).isEmpty());
    // 65537 buffered bytes and 65539 new ones make 131076, one above the limit.
    QCOMPARE(protocol.buffer(), QByteArray());
    QCOMPARE(caughtMessages(catcher, LogLevel::Warning),
        QStringList { QStringLiteral("Maximum message size exceeded, clearing rx buffer ") });
    // Clearing leaves the object usable: the next frame is decoded as if it were the first.
    QCOMPARE(protocol.deserialize(hex("51000178")), QVector<QByteArray> { "x" });
}

// This framing has a four-byte length, so its header takes five bytes. The consumed column is the
// number of bytes that the call reports as used up from the front of the data.
void TestSimulationInterface::wideFraming_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("hasMessage");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<int>("consumed");
    QTest::addColumn<int>("warnings");
    // Five header bytes and "AB" make 7. The trailing 43 is not part of the message and is not
    // counted.
    QTest::newRow("complete") << hex("5100000002414243") << true << QByteArray("AB") << 7 << 0;
    // As with the short framing, an empty message waits for one more byte. Here nothing is
    // consumed, while in the next row the extra 58 releases the message and only the 5 header
    // bytes are used.
    QTest::newRow("header only") << hex("5100000000") << false << QByteArray() << 0 << 0;
    QTest::newRow("empty payload") << hex("510000000058") << true << QByteArray() << 5 << 0;
    QTest::newRow("incomplete") << hex("51000000034142") << false << QByteArray() << 0 << 0;
    // A bad start byte uses up all 7 bytes handed in, not just the first one.
    QTest::newRow("bad start") << hex("52000000014141") << false << QByteArray() << 7 << 1;
    // FFFFFFFF is -1 as a signed 32-bit number. It is treated like a bad start and not as a huge
    // message to wait for.
    QTest::newRow("negative length") << hex("51FFFFFFFF4141") << false << QByteArray() << 7 << 1;
}

void TestSimulationInterface::wideFraming()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, hasMessage);
    QFETCH(QByteArray, message);
    QFETCH(int, consumed);
    QFETCH(int, warnings);
    LogLineCatcher catcher;
    // No row expects -1, so a call that left the count unset would fail the comparison below.
    int used = -1;
    optional<QByteArray> const result = SimulationMessage::fromIncomingDataOpt(data, used);
    QCOMPARE(result.has_value(), hasMessage);
    if (hasMessage)
        QCOMPARE(*result, message);
    QCOMPARE(used, consumed);
    QCOMPARE(caughtMessages(catcher, LogLevel::Warning).size(), warnings);
    // Cutting the hex text to 7 bytes removes the trailing 43 and leaves exactly the frame for
    // "AB".
    QCOMPARE(SimulationMessage::encapsulateData("AB"), hex("5100000002414243").left(7));
}

void TestSimulationInterface::serverServesOnePeerAtATime()
{
    // Port 0 is a valid address here. The system picks the port, and serverPort() must report the
    // real one for the peers to connect to.
    TcpServerSimulationInterface server(SimulationInterfaceAddress(loopbackAddress("tcpserver", 0)), nullptr);
    QVERIFY(server.isAddressValid());
    QVERIFY(server.serverPort() != 0);
    QSignalSpy changed(&server, &SimulationInterface::connectedChanged);
    QSignalSpy received(&server, &SimulationInterface::dataReceived);

    QTcpSocket first;
    first.connectToHost(QHostAddress::LocalHost, server.serverPort());
    QVERIFY(first.waitForConnected(10000));
    // waitForConnected only proves that the system completed the handshake. The server takes the
    // peer over when the event loop runs, which this macro allows.
    QTRY_VERIFY_WITH_TIMEOUT(server.connected(), 10000);
    QCOMPARE(changed.count(), 1);

    QTcpSocket second;
    QSignalSpy secondGone(&second, &QTcpSocket::disconnected);
    second.connectToHost(QHostAddress::LocalHost, server.serverPort());
    // The second peer gets a connection and is then dropped by the server. The connectedChanged
    // count must stay at 1, since a refused peer does not alter the server's state.
    QTRY_COMPARE_WITH_TIMEOUT(secondGone.count(), 1, 10000);
    QCOMPARE(changed.count(), 1);

    // The first peer is still served, both ways.
    first.write(hex("51000568656C6C6F"));
    QTRY_COMPARE_WITH_TIMEOUT(received.count(), 1, 10000);
    QCOMPARE(received.first().first().toByteArray(), QByteArray("hello"));
    QVERIFY(server.write("hi"));
    // Three header bytes and "hi" make 5. TCP may deliver them in pieces, so the test waits for
    // all of them before reading.
    QTRY_VERIFY_WITH_TIMEOUT(first.bytesAvailable() >= 5, 10000);
    QCOMPARE(first.readAll(), hex("5100026869"));

    first.disconnectFromHost();
    QTRY_VERIFY_WITH_TIMEOUT(!server.connected(), 10000);
    QCOMPARE(changed.count(), 2);
    QVERIFY(!server.write("dropped")); // no peer: nothing happens

    // The server keeps listening after its peer has left, so a new one can take the place. Each
    // connect and each disconnect counts once: 1, 2, then 3.
    QTcpSocket third;
    third.connectToHost(QHostAddress::LocalHost, server.serverPort());
    QTRY_VERIFY_WITH_TIMEOUT(server.connected(), 10000);
    QCOMPARE(changed.count(), 3);
}

void TestSimulationInterface::clientReachesLatePeerAndExchangesMessages()
{
    quint16 const port = freePort();
    TcpClientSimulationInterface client(SimulationInterfaceAddress(loopbackAddress("tcpclient", port)), nullptr);
    QVERIFY(client.isAddressValid());
    QSignalSpy changed(&client, &SimulationInterface::connectedChanged);
    QSignalSpy received(&client, &SimulationInterface::dataReceived);
    QVERIFY(!client.write("lost")); // not connected: dropped, never queued
    // Lets the event loop run while nobody listens, so that the client's early attempts meet a
    // closed port.
    QTest::qWait(200);
    QVERIFY(!client.connected());

    QTcpServer peer;
    QVERIFY(peer.listen(QHostAddress::LocalHost, port));
    // The client connects on its own schedule, so the wait must be long enough to cover its next
    // attempt.
    QTRY_VERIFY_WITH_TIMEOUT(peer.hasPendingConnections(), 15000);
    QTcpSocket *socket = peer.nextPendingConnection();
    QTRY_VERIFY_WITH_TIMEOUT(client.connected(), 10000);
    QCOMPARE(changed.count(), 1);

    QVERIFY(client.write("ping"));
    QTRY_VERIFY_WITH_TIMEOUT(socket->bytesAvailable() >= 7, 10000);
    QCOMPARE(socket->readAll(), hex("51000470696E67"));
    // Sends one whole frame and half the header of the next. Waiting for "p" before sending 01 71
    // makes sure that the second frame really arrives in two reads.
    socket->write(hex("51000170") + hex("5100"));
    QTRY_COMPARE_WITH_TIMEOUT(received.count(), 1, 10000);
    socket->write(hex("0171"));
    QTRY_COMPARE_WITH_TIMEOUT(received.count(), 2, 10000);
    QCOMPARE(received.at(0).first().toByteArray(), QByteArray("p"));
    QCOMPARE(received.at(1).first().toByteArray(), QByteArray("q"));

    // Lost peer: the client tries again and reaches the next one.
    socket->disconnectFromHost();
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 2, 10000);
    QVERIFY(!client.connected());
    // The first connection was already taken from the queue, so a pending one can only be a new
    // attempt by the client. The client may learn of it later than the peer, hence the further
    // wait for the third change.
    QTRY_VERIFY_WITH_TIMEOUT(peer.hasPendingConnections(), 15000);
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 3, 10000);
    QVERIFY(client.connected());
}

void TestSimulationInterface::invalidEndpointNeverConnects()
{
    // An address that cannot be parsed does not stop construction. The object stays unconnected
    // and reports itself invalid, and the server shows port 0 because it does not listen.
    TcpClientSimulationInterface client(
        SimulationInterfaceAddress(QStringLiteral("tcpclient/localhost/8133")), nullptr);
    QVERIFY(!client.isAddressValid());
    QVERIFY(!client.connected());
    TcpServerSimulationInterface server(SimulationInterfaceAddress(QStringLiteral("tcpserver/127.0.0.1/x")), nullptr);
    QVERIFY(!server.isAddressValid());
    QCOMPARE(server.serverPort(), quint16(0));
}

// Sockets and timers need an event loop but no display, so a core application is enough. The moc
// file is included because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSimulationInterface)
#include "tst_simulationinterface.moc"
