/*
 * Tests the CAN stream decoder on its own first, then the interface built on it, fed by hand and
 * at last over a connection to a fake board on the local host. Bytes come in pieces of any size,
 * the decoder buffers what does not yet make a frame, and the interface emits finished frames
 * through frameReceived. A fresh board is started before each test and torn down after it; tests
 * that need a connection call up() first and then open the interface. Log lines are part of the
 * checks, so changing the wording of a message breaks tests here.
 */
#include "FakeDodivevavBoard.h"
#include "LogLineCatcher.h"
#include "LogNode.h"
#include "LogTestHelpers.h"
#include "canbus/CanDodivevavStreamDecoder.h"
#include "canbus/CanInterface_Dodivevav.h"
#include "canbus/ZTCanFrame.h"
#include "dodivevav/Dodivevav.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QString const Host = QStringLiteral("127.0.0.1");

// The addresses and the index go through the ZTCanFrame setters, which put them into the frame id,
// so the tests need not know the bit layout. The result is handed back as a plain CanFrame.
CanFrame frameOf(int source, int destination, int index, QByteArray const &bytes)
{
    ZTCanFrame frame;
    frame.setSourceAddress(source);
    frame.setDestinationAddress(destination);
    frame.setFrameIndex(index);
    frame.data = bytes;
    return frame;
}

// Frames of every length from 0 to 8.
QList<CanFrame> sampleFrames()
{
    // Nine frames with 0 + 1 + ... + 8 = 36 data bytes and a 5 byte header each, so streamOf()
    // turns them into 81 bytes. The index runs 0, 1, 2, 0, ... so that neighbouring frames differ
    // in id as well as in length.
    QList<CanFrame> frames;
    for (int length = 0; length <= 8; ++length)
        frames.append(frameOf(1051, 1198, length % 3, QByteArray::fromHex("0102030405060708").left(length)));
    return frames;
}

// Uses the class's own encode(), so a round trip alone would not notice a layout that is wrong in
// both directions. encodeAndSwap() pins the layout against literal bytes.
QByteArray streamOf(QList<CanFrame> const &frames)
{
    QByteArray bytes;
    for (CanFrame const &frame : frames)
        bytes += CanDodivevavStreamDecoder::encode(frame);
    return bytes;
}

// Each spy entry is the argument list of one emission, and the frame is its first argument.
QList<CanFrame> framesOf(QSignalSpy const &spy)
{
    QList<CanFrame> frames;
    for (QList<QVariant> const &arguments : spy)
        frames.append(arguments.first().value<CanFrame>());
    return frames;
}

} // namespace

class TestCanDodivevav : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Stream decoder
    void splitFrame();
    void severalFramesInOneDelivery();
    void anySplitGivesTheSameFrames();
    void lengthAboveEightDropsTheBuffer_data();
    void lengthAboveEightDropsTheBuffer();
    void encodeAndSwap();

    // Interface
    void withoutDodivevav();
    void framesStayInOrderWhenAListenerReenters();
    void listenerMayDeleteTheInterface();
    void overTheBoardsCanChannel();
    void garbageOnTheWireIsSurvived();

private:
    // Starts a client against m_board. The reference stays valid until cleanup().
    Dodivevav &up();

    std::unique_ptr<FakeDodivevavBoard> m_board;
    std::unique_ptr<Dodivevav> m_client;
};

void TestCanDodivevav::initTestCase()
{
    LogNode::instance();
    // Set on the class and not on an instance, so it is done once, before the first client exists.
    DodivevavInterface::setReconnectDelay(100);
}

// Runs before each test function and each data row, so no connection or received byte carries
// over. If the board does not start, the test itself is not run.
void TestCanDodivevav::init()
{
    m_board = std::make_unique<FakeDodivevavBoard>();
    QVERIFY(m_board->start());
}

void TestCanDodivevav::cleanup()
{
    // The client goes first, while the board it is connected to still exists.
    m_client.reset();
    m_board.reset();
}

Dodivevav &TestCanDodivevav::up()
{
    m_client = std::make_unique<Dodivevav>(Host, Dodivevav::ModeDodivevavBoard);
    m_board->attach(*m_client);
    // The spy has to exist before init(), or a quick connection could be missed and the wait would
    // run its full 10 seconds.
    QSignalSpy connected(m_client.get(), &Dodivevav::dodivevavServerConnectedChanged);
    m_client->init(false);
    // A timeout gives just a warning, because QVERIFY cannot be used in a function that returns a
    // value. The caller then fails at its own checks.
    if (!connected.wait(10000))
        qWarning("command channel did not come up");
    return *m_client;
}

// The first delivery is a complete header, id 0x41b and length 3, without any data. The second
// brings the three data bytes and one byte more, 1f, which must stay behind as the start of the
// next header.
void TestCanDodivevav::splitFrame()
{
    CanDodivevavStreamDecoder decoder;
    LogLineCatcher catcher;
    QVERIFY(decoder.decode(QByteArray::fromHex("0000041b03")).isEmpty());
    QStringList debug = caughtMessages(catcher, LogLevel::Debug);
    // Two different lines are expected: one names the header that waits for its data, the other
    // gives the number of bytes kept, here 5.
    QCOMPARE(debug.filter(QStringLiteral("Not enough data for current dlc \"0x41b 0x03\"")).size(), 1);
    QCOMPARE(debug.filter(QStringLiteral("Not enough data: 5")).size(), 1);
    QCOMPARE(decoder.buffer(), QByteArray::fromHex("0000041b03"));

    // Cleared so that the counts below cover the second delivery alone.
    catcher.lines.clear();
    QList<CanFrame> const frames = decoder.decode(QByteArray::fromHex("0200011f"));
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames.first().id, 0x41Bu);
    QCOMPARE(frames.first().data, QByteArray::fromHex("020001"));
    QCOMPARE(decoder.buffer(), QByteArray::fromHex("1f"));
    debug = caughtMessages(catcher, LogLevel::Debug);
    QCOMPARE(debug.filter(QStringLiteral("new data: \"0200011f\"")).size(), 1);
    QCOMPARE(debug.filter(QStringLiteral("buffer: \"0000041b030200011f\"")).size(), 1);
    QCOMPARE(debug.filter(QStringLiteral("new CanFrame: \"0x41b 0x03\" \"020001\"")).size(), 1);
    QCOMPARE(debug.filter(QStringLiteral("Not enough data: 1")).size(), 1);
    QVERIFY(caughtMessages(catcher, LogLevel::Error).isEmpty());
}

void TestCanDodivevav::severalFramesInOneDelivery()
{
    CanDodivevavStreamDecoder decoder;
    // The middle frame has no data, so the header of the third follows directly on its length
    // byte.
    QList<CanFrame> const sent { frameOf(1051, 1198, 0, QByteArray::fromHex("020001000300")),
        frameOf(1051, 1198, 1, QByteArray()), frameOf(1054, 1198, 0, QByteArray::fromHex("0102030405060708")) };
    QCOMPARE(decoder.decode(streamOf(sent)), sent);
    QVERIFY(decoder.buffer().isEmpty());
    // A zero length makes a frame without data.
    QList<CanFrame> const empty = decoder.decode(QByteArray::fromHex("0000041b00"));
    QCOMPARE(empty.size(), 1);
    QVERIFY(empty.first().data.isEmpty());
}

void TestCanDodivevav::anySplitGivesTheSameFrames()
{
    QList<CanFrame> const sent = sampleFrames();
    QByteArray const stream = streamOf(sent);

    // Every single cut, and every second cut after it.
    for (int first = 0; first <= stream.size(); ++first) {
        // With the first cut at 0 the second falls at 0, 7, ... 77. When both cuts are equal the
        // middle delivery is empty, and an empty delivery must neither add a frame nor disturb the
        // buffer.
        for (int second = first; second <= stream.size(); second += 7) {
            CanDodivevavStreamDecoder decoder;
            QList<CanFrame> frames = decoder.decode(stream.left(first));
            frames += decoder.decode(stream.mid(first, second - first));
            frames += decoder.decode(stream.mid(second));
            QCOMPARE(frames, sent);
            QVERIFY(decoder.buffer().isEmpty());
        }
    }
    // Byte by byte, and random pieces.
    CanDodivevavStreamDecoder bytewise;
    // One decoder takes all 81 deliveries, so the 8 byte frame comes out only with its 13th byte.
    QList<CanFrame> frames;
    for (char const byte : stream)
        frames += bytewise.decode(QByteArray(1, byte));
    QCOMPARE(frames, sent);
    // The fixed seed gives the same pieces on each run, so a failure can be repeated.
    QRandomGenerator random(2026);
    for (int round = 0; round < 200; ++round) {
        CanDodivevavStreamDecoder decoder;
        QList<CanFrame> pieces;
        int offset = 0;
        while (offset < stream.size()) {
            // The upper bound is exclusive, so sizes are 1 to 19: from part of a header up to
            // several frames. A size of 0 would keep the loop from advancing.
            int const size = int(random.bounded(1, 20));
            pieces += decoder.decode(stream.mid(offset, size));
            offset += size;
        }
        QCOMPARE(pieces, sent);
    }
}

// The length is the fifth byte: 09, ff and 80. The value 9 is the first one above the limit. The
// other two have the top bit set and would be negative in a signed char, so a plain comparison
// with 8 would let them through.
void TestCanDodivevav::lengthAboveEightDropsTheBuffer_data()
{
    QTest::addColumn<QByteArray>("garbage");
    QTest::newRow("length 9") << QByteArray::fromHex("0000041b09010203040506070809");
    QTest::newRow("length 255") << QByteArray::fromHex("0000041bff01");
    QTest::newRow("length 128 after a split header") << QByteArray::fromHex("a5a5a5a580");
}

void TestCanDodivevav::lengthAboveEightDropsTheBuffer()
{
    QFETCH(QByteArray, garbage);
    CanFrame const good = frameOf(1051, 1198, 0, QByteArray::fromHex("020001000300"));
    CanDodivevavStreamDecoder decoder;
    LogLineCatcher catcher;
    // Frames before the corrupt header are kept; the rest of the delivery goes.
    QByteArray const delivery
        = CanDodivevavStreamDecoder::encode(good) + garbage + CanDodivevavStreamDecoder::encode(good);
    // A good frame takes 11 bytes, so leaving out 3 ends the delivery inside the second one. These
    // 8 bytes must go with the garbage and not wait in the buffer, where they would spoil the next
    // delivery.
    QCOMPARE(decoder.decode(delivery.left(delivery.size() - 3)), QList<CanFrame> { good });
    QVERIFY(decoder.buffer().isEmpty());
    QStringList const errors = caughtMessages(catcher, LogLevel::Error);
    // A single error for the whole delivery: the decoder gives up at the bad header and does not
    // try the bytes behind it as further headers.
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(QStringLiteral("Invalid CAN frame length")), qPrintable(errors.first()));
    // The stream goes on with the next delivery.
    QCOMPARE(decoder.decode(CanDodivevavStreamDecoder::encode(good)), QList<CanFrame> { good });
}

void TestCanDodivevav::encodeAndSwap()
{
    // The id goes out with its highest byte first, then the length, then the data.
    CanFrame const frame(0x12345678u, QByteArray::fromHex("aabb"));
    QCOMPARE(CanDodivevavStreamDecoder::encode(frame), QByteArray::fromHex("1234567802aabb"));
    QCOMPARE(CanInterface_Dodivevav::swap(0x12345678u), 0x78563412u);
    // A set top bit must end up in the lowest byte without spreading into the others.
    QCOMPARE(CanInterface_Dodivevav::swap(0xFF000001u), 0x010000FFu);
}

void TestCanDodivevav::withoutDodivevav()
{
    LogLineCatcher catcher;
    // Without a hardware environment there is no client.
    CanInterface_Dodivevav iface(nullptr);
    QVERIFY(!iface.isSimulatedInterface());
    QVERIFY(!iface.openInterface(QString()));
    QVERIFY(!iface.closeInterface());
    QVERIFY(!iface.isOpen());
    QVERIFY(!iface.writeToCan(frameOf(1198, 1051, 0, QByteArray::fromHex("020001000300"))));
    QStringList const errors = caughtMessages(catcher, LogLevel::Error);
    // Five calls but four errors. The first error names openInterface(), so isSimulatedInterface()
    // before it logged nothing.
    QCOMPARE(errors.size(), 4);
    QCOMPARE(errors.filter(QStringLiteral("dodivevav pointer incorrect")).size(), 4);
    // The full signature is part of the text, so a change to the parameters of openInterface() has
    // to be made here too.
    QVERIFY(errors.first().startsWith(
        QStringLiteral("virtual bool CanInterface_Dodivevav::openInterface(const QString&)")));
}

// The listener feeds frames 4 to 8 while the outer call is still handing out frames 0 to 3.
// Emitting them straight from the nested call would give 0, 4, 5, 6, 7, 8, 1, 2, 3; the expected
// order is that of the stream.
void TestCanDodivevav::framesStayInOrderWhenAListenerReenters()
{
    CanInterface_Dodivevav iface(nullptr, nullptr);
    iface.setLogInDebug(false);
    QList<CanFrame> const sent = sampleFrames();
    QList<CanFrame> received;
    connect(&iface, &AbstractCanInterface::frameReceived, this, [&](CanFrame frame) {
        // Appended before the size is tested, so the nested delivery is made once, for the first
        // frame, and does not repeat itself.
        received.append(frame);
        // A listener that runs a nested event loop may see the next delivery arrive right away.
        if (received.size() == 1)
            iface.readFromCan(streamOf(sent.mid(4)));
    });
    iface.readFromCan(streamOf(sent.mid(0, 4)));
    QCOMPARE(received, sent);
    QVERIFY(iface.buffer().isEmpty());
}

// Nine frames are decoded, but the object is gone after the first is emitted. readFromCan() must
// therefore notice the deletion and touch no member afterwards. The interface is on the heap
// because the listener deletes it.
void TestCanDodivevav::listenerMayDeleteTheInterface()
{
    auto *iface = new CanInterface_Dodivevav(nullptr, nullptr);
    iface->setLogInDebug(false);
    int received = 0;
    connect(iface, &AbstractCanInterface::frameReceived, this, [&](CanFrame) {
        ++received;
        delete iface;
    });
    iface->readFromCan(streamOf(sampleFrames()));
    QCOMPARE(received, 1);
}

void TestCanDodivevav::overTheBoardsCanChannel()
{
    Dodivevav &client = up();
    // A local object, so it is destroyed before cleanup() deletes the client it points to.
    CanInterface_Dodivevav iface(&client, nullptr);
    iface.setLogInDebug(false);
    QSignalSpy received(&iface, &AbstractCanInterface::frameReceived);

    CanFrame const toBoard = frameOf(1198, 1051, 0, QByteArray::fromHex("0200030004012c00"));
    QVERIFY(!iface.writeToCan(toBoard)); // the channel is not open yet

    QVERIFY(iface.openInterface(QString()));
    // openInterface() returning true means that opening has begun; the channel is up some time
    // later, so isOpen() is polled.
    QTRY_VERIFY_WITH_TIMEOUT(iface.isOpen(), 10000);
    QCOMPARE(m_board->connectionCount(Dodivevav::InterfaceCanBus), 1);
    LogLineCatcher catcher;
    // Opening twice is refused with a warning, and the existing channel stays in use for the rest
    // of the test.
    QVERIFY(!iface.openInterface(QString()));
    QCOMPARE(caughtMessages(catcher, LogLevel::Warning)
                 .filter(QStringLiteral("dodivevav CAN bus channel already opened"))
                 .size(),
        1);

    QList<CanFrame> const outgoing { toBoard, frameOf(1198, 1051, 1, QByteArray::fromHex("052d")) };
    QVERIFY(iface.writeToCan(outgoing));
    // Compared as one run of 13 + 7 = 20 bytes, so the order of the two frames and the absence of
    // anything between them are checked as well.
    QTRY_COMPARE_WITH_TIMEOUT(m_board->received(Dodivevav::InterfaceCanBus), streamOf(outgoing), 10000);

    // The board's frames, cut at odd places, one of them for the filtered address.
    QList<CanFrame> const fromBoard = sampleFrames();
    // The frame to 1797 sits in the middle, so the test shows that dropping it does not disturb
    // the frames around it.
    QByteArray const stream
        = streamOf(fromBoard.mid(0, 5)) + streamOf({ frameOf(1051, 1797, 0, "x") }) + streamOf(fromBoard.mid(5));
    // 81 + 6 = 87 bytes in pieces of 11 make eight deliveries, the last one of 10 bytes.
    for (int offset = 0; offset < stream.size(); offset += 11) {
        m_board->sendRaw(Dodivevav::InterfaceCanBus, stream.mid(offset, 11));
        // Lets the event loop run so that the pieces can travel apart. The result does not depend
        // on it, since joined pieces decode the same.
        QTest::qWait(5);
    }
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), fromBoard.size(), 10000);
    QCOMPARE(framesOf(received), fromBoard);
    QVERIFY(iface.buffer().isEmpty());

    QVERIFY(iface.closeInterface());
    // Closing also takes effect later, so the refusals below are checked once the channel is
    // really down.
    QTRY_VERIFY_WITH_TIMEOUT(!iface.isOpen(), 10000);
    QVERIFY(!iface.closeInterface());
    QVERIFY(!iface.writeToCan(toBoard));
    // Opening again starts on a fresh buffer.
    QVERIFY(iface.openInterface(QString()));
    QTRY_VERIFY_WITH_TIMEOUT(iface.isOpen(), 10000);
}

void TestCanDodivevav::garbageOnTheWireIsSurvived()
{
    Dodivevav &client = up();
    CanInterface_Dodivevav iface(&client, nullptr);
    iface.setLogInDebug(false);
    QSignalSpy received(&iface, &AbstractCanInterface::frameReceived);
    QVERIFY(iface.openInterface(QString()));
    QTRY_VERIFY_WITH_TIMEOUT(iface.isOpen(), 10000);

    LogLineCatcher catcher;
    // The length byte fe stands for 254.
    m_board->sendRaw(Dodivevav::InterfaceCanBus, QByteArray::fromHex("0000041bfe0102"));
    QTRY_COMPARE_WITH_TIMEOUT(
        caughtMessages(catcher, LogLevel::Error).filter(QStringLiteral("Invalid CAN frame length")).size(), 1, 10000);
    QVERIFY(iface.buffer().isEmpty());
    CanFrame const good = frameOf(1051, 1198, 0, QByteArray::fromHex("020001000300"));
    // Sent after the error was seen. In one delivery with the garbage this frame would be thrown
    // away too.
    m_board->sendRaw(Dodivevav::InterfaceCanBus, CanDodivevavStreamDecoder::encode(good));
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, 10000);
    QCOMPARE(received.first().first().value<CanFrame>(), good);
}

// A console application object is enough: the tests need an event loop but no display.
QTEST_GUILESS_MAIN(TestCanDodivevav)
#include "tst_candodivevav.moc"
