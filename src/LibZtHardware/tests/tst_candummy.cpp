/*
 * Tests the simulated CAN interface: the acknowledgements it makes up for written messages, the
 * frames a caller injects, and the trace file. A reply to writeToCan() comes later from the event
 * loop, so those tests wait on a signal spy, while injected frames are seen as soon as the call
 * returns. Simulation is off until it is switched on, and the second constructor argument decides
 * whether a trace file is used. Each test makes its own interface; the temporary directory is what
 * they share.
 */
#include "LogLineCatcher.h"
#include "LogNode.h"
#include "LogTestHelpers.h"
#include "canbus/CanInterface_Dummy.h"
#include "canbus/ZTCanFrame.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

CanFrame frameOf(int source, int destination, int index, QByteArray const &bytes)
{
    ZTCanFrame frame;
    frame.setSourceAddress(source);
    frame.setDestinationAddress(destination);
    frame.setFrameIndex(index);
    frame.data = bytes;
    return frame;
}

// Command 3 with the data 01 2c 00 05 from the CPU board to board 1051, in its two frames.
QList<CanFrame> setParameterMessage()
{
    // Ten bytes in all: 02, the command 00 03, the length 00 04, the four data bytes and the
    // exclusive-or of everything before it, 2d. A CAN frame holds eight bytes, so the last data
    // byte and the check byte go into a second frame with index 1.
    return { frameOf(1198, 1051, 0, QByteArray::fromHex("0200030004012c00")),
        frameOf(1198, 1051, 1, QByteArray::fromHex("052d")) };
}

} // namespace

class TestCanDummy : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void withoutTraceIsAlwaysOpen();
    void acknowledgesTheLastMessage();
    void oneReplyAfterABurst();
    void acknowledgementsAreNotAnswered_data();
    void acknowledgementsAreNotAnswered();
    void nothingWhileSimulationIsOff();
    void injectedFrames();
    void traceFile();
    void traceFileWriteFailure();

private:
    // Deleted with its content when the test object goes.
    QTemporaryDir m_root;
};

void TestCanDummy::initTestCase()
{
    QVERIFY(m_root.isValid());
    // Comes before the first use of LogNode, so that the paths are set when logging starts.
    initTestPaths(m_root);
    LogNode::instance();
}

// Without a trace file there is nothing to open or close: both calls succeed and change nothing,
// and isOpen() stays true even after closing. The name given to openInterface() must not create a
// file.
void TestCanDummy::withoutTraceIsAlwaysOpen()
{
    CanInterface_Dummy dummy(nullptr, false);
    QVERIFY(dummy.isSimulatedInterface());
    QVERIFY(!dummy.isSimulationEnabled());
    QVERIFY(dummy.openInterface(QStringLiteral("canBus.txt")));
    QVERIFY(dummy.isOpen());
    QVERIFY(dummy.closeInterface());
    QVERIFY(dummy.isOpen());
    QVERIFY(!QFile::exists(QStringLiteral("canBus.txt")));
}

// The reply goes back from the addressed board, so source and destination change places. It needs
// the command number, which is in the first frame, and for that reason the interface keeps the
// first frame apart from the last one sent.
void TestCanDummy::acknowledgesTheLastMessage()
{
    CanInterface_Dummy dummy(nullptr, false);
    dummy.setLogInDebug(false);
    dummy.setSimulationEnabled(true);
    QSignalSpy received(&dummy, &AbstractCanInterface::frameReceived);
    QSignalSpy sent(&dummy, &CanInterface_Dummy::frameSent);

    QVERIFY(dummy.writeToCan(setParameterMessage()));
    QCOMPARE(sent.size(), 2);
    QCOMPARE(dummy.lastSentFrame(), setParameterMessage().last());
    QCOMPARE(dummy.lastFirstFrameSent(), setParameterMessage().first());

    // The 5 seconds are an upper limit; the wait ends with the first reply.
    QVERIFY(received.wait(5000));
    QCOMPARE(received.size(), 1);
    // Turned back into a ZTCanFrame to read the addresses and the index out of the id.
    ZTCanFrame const ack(received.first().first().value<CanFrame>());
    QCOMPARE(ack.sourceAddress(), 1051);
    QCOMPARE(ack.destinationAddress(), 1198);
    QCOMPARE(ack.frameIndex(), 0);
    // 02, Ack, acknowledged command 3, exclusive-or.
    QCOMPARE(ack.data, QByteArray::fromHex("020001000300"));
}

// Writing again before the reply is out replaces it, so a burst gets one reply, to its last
// message.
void TestCanDummy::oneReplyAfterABurst()
{
    CanInterface_Dummy dummy(nullptr, false);
    dummy.setLogInDebug(false);
    dummy.setSimulationEnabled(true);
    QSignalSpy received(&dummy, &AbstractCanInterface::frameReceived);
    // Two messages in a row, the second to another board: only the last is answered.
    QVERIFY(dummy.writeToCan(setParameterMessage()));
    QVERIFY(dummy.writeToCan(frameOf(1198, 1054, 0, QByteArray::fromHex("02005d000000"))));
    QVERIFY(received.wait(5000));
    // The wait above ends with the first reply. This pause gives a second one the time to show up.
    QTest::qWait(100);
    QCOMPARE(received.size(), 1);
    ZTCanFrame const ack(received.first().first().value<CanFrame>());
    QCOMPARE(ack.sourceAddress(), 1054);
    // Acknowledging command 93: 02 00 01 00 5d and 02^01^5d = 5e.
    QCOMPARE(ack.data, QByteArray::fromHex("020001005d5e"));
}

// The word after 02 tells them apart: 00 01 acknowledges and 00 02 refuses. Answering either would
// make the simulated board reply to replies.
void TestCanDummy::acknowledgementsAreNotAnswered_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("acknowledgement") << QByteArray::fromHex("020001000300");
    QTest::newRow("refusal") << QByteArray::fromHex("020002000301");
}

void TestCanDummy::acknowledgementsAreNotAnswered()
{
    QFETCH(QByteArray, bytes);
    CanInterface_Dummy dummy(nullptr, false);
    dummy.setLogInDebug(false);
    dummy.setSimulationEnabled(true);
    QSignalSpy received(&dummy, &AbstractCanInterface::frameReceived);
    QVERIFY(dummy.writeToCan(frameOf(1198, 1051, 0, bytes)));
    // There is no signal to wait for when nothing should happen. The pause has to be longer than
    // the reply delay, or the check would pass without proving anything.
    QTest::qWait(150);
    QCOMPARE(received.size(), 0);
}

void TestCanDummy::nothingWhileSimulationIsOff()
{
    CanInterface_Dummy dummy(nullptr, false);
    dummy.setLogInDebug(false);
    QSignalSpy received(&dummy, &AbstractCanInterface::frameReceived);
    // Writing still succeeds with simulation off; it is the replies and the injected frames that
    // are held back.
    QVERIFY(dummy.writeToCan(setParameterMessage()));
    dummy.simulateIncomingFrameFromLastFirstFrameSent();
    dummy.simulateIncomingFrameFromLastSent();
    dummy.simulateIncomingFrame(setParameterMessage().first());
    QTest::qWait(100);
    QCOMPARE(received.size(), 0);

    // Nothing to answer before a first frame was written.
    CanInterface_Dummy fresh(nullptr, false);
    fresh.setSimulationEnabled(true);
    QSignalSpy freshReceived(&fresh, &AbstractCanInterface::frameReceived);
    fresh.simulateIncomingFrameFromLastFirstFrameSent();
    QCOMPARE(freshReceived.size(), 0);
}

void TestCanDummy::injectedFrames()
{
    CanInterface_Dummy dummy(nullptr, false);
    dummy.setLogInDebug(false);
    dummy.setSimulationEnabled(true);
    QSignalSpy received(&dummy, &AbstractCanInterface::frameReceived);
    // No event loop runs in this test, so the automatic reply to this write cannot mix with the
    // injected frames.
    QVERIFY(dummy.writeToCan(setParameterMessage()));
    dummy.simulateIncomingFrameFromLastSent();
    QCOMPARE(received.size(), 1);
    // takeFirst() empties the spy, so each count below starts from zero again.
    QCOMPARE(received.takeFirst().first().value<CanFrame>(), setParameterMessage().last());

    // Another answer than the acknowledgement, on request.
    dummy.simulateIncomingFrameFromLastFirstFrameSent(2);
    QCOMPARE(received.size(), 1);
    // Answer 2 to command 3, with the check byte 02^02^03 = 03.
    QCOMPARE(received.takeFirst().first().value<CanFrame>().data, QByteArray::fromHex("020002000303"));

    // Injected frames pass the same filter as frames from a bus.
    dummy.simulateIncomingFrame(frameOf(1051, 1797, 0, QByteArray::fromHex("020001000300")));
    QCOMPARE(received.size(), 0);
    dummy.simulateIncomingFrame(frameOf(1051, 1198, 0, QByteArray::fromHex("020001000300")));
    QCOMPARE(received.size(), 1);
}

// With a trace file isOpen() follows the file, unlike in withoutTraceIsAlwaysOpen().
void TestCanDummy::traceFile()
{
    QString const name = m_root.filePath(QStringLiteral("dummyTrace.txt"));
    {
        // The inner block closes this file, and so writes out its content, before the interface
        // opens the same name.
        QFile old(name);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old content\n");
    }
    CanInterface_Dummy dummy(nullptr, true);
    dummy.setLogInDebug(false);
    QVERIFY(!dummy.isOpen());
    LogLineCatcher catcher;
    // Before opening, a trace call returns 0 and logs the still empty file name.
    QCOMPARE(dummy.traceFile(setParameterMessage().first(), false, QStringLiteral("x")), 0);
    QVERIFY(caughtMessages(catcher, LogLevel::Debug)
                .contains(QStringLiteral("virtual int AbstractCanInterface::traceFile(const CanFrame&, bool, QString) "
                                         ": Couldn't write to file \"\" , file is not opened ")));

    QVERIFY(dummy.openInterface(name));
    QVERIFY(dummy.isOpen());
    QCOMPARE(dummy.interfaceName(), name);
    QVERIFY(dummy.writeToCan(setParameterMessage()));
    // Built with traceLine() itself, so this checks which frames are written, their order and
    // their label, and not the line format. The file is read while the interface still has it
    // open.
    QString const expected
        = AbstractCanInterface::traceLine(setParameterMessage().at(0), false, QStringLiteral("->Simulated Send"))
        + AbstractCanInterface::traceLine(setParameterMessage().at(1), false, QStringLiteral("->Simulated Send"));
    // Written and synced at once: the old content is gone.
    QCOMPARE(readTextFile(name), expected);
    QVERIFY(dummy.closeInterface());
    QVERIFY(!dummy.isOpen());
}

// On Linux /dev/full can be opened like a file, but each write to it fails for lack of space. This
// reaches the write error without filling a disk.
void TestCanDummy::traceFileWriteFailure()
{
    if (!QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full on this host");
    CanInterface_Dummy dummy(nullptr, true);
    dummy.setLogInDebug(false);
    QSignalSpy sent(&dummy, &CanInterface_Dummy::frameSent);
    QVERIFY(dummy.openInterface(QStringLiteral("/dev/full")));
    LogLineCatcher catcher;
    QVERIFY(!dummy.writeToCan(setParameterMessage().first()));
    // frameSent is emitted even though the trace failed and writeToCan() returned false.
    QCOMPARE(sent.size(), 1);
    QVERIFY(caughtMessages(catcher, LogLevel::Debug)
                .contains(QStringLiteral("virtual int AbstractCanInterface::traceFile(const CanFrame&, bool, QString) "
                                         ": Couldn't write to file \"/dev/full\" ")));
    // The list stops at that frame.
    QVERIFY(!dummy.writeToCan(setParameterMessage()));
    // One more and not two: the second frame of the list is not tried after the first has failed.
    QCOMPARE(sent.size(), 2);
}

QTEST_GUILESS_MAIN(TestCanDummy)
#include "tst_candummy.moc"
