/*
 * Checks how CanProtocol_Zt cuts messages into CAN frames, puts incoming frames together again and
 * turns the replies of a board into one outcome per message. A Rig joins the protocol to two fake
 * boards over a loopback interface, and signal spies record what the protocol reports. Frames
 * handed to inject() are decoded before the call returns, whereas outcomes and time-outs come from
 * the event loop and are waited for with the QTRY macros. Channels are global objects found by
 * number, so init() and cleanup() set and reset what the tests share.
 */
#include "FakeCanBoard.h"
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "LoopbackCanInterface.h"

#include "canbus/CanBusChannel.h"
#include "canbus/CanProtocol_Zt.h"
#include "canbus/ZTCanFrame.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// An address goes into the frame identifier as destination + source * 2048, so each of these has
// to stay below 2048.
constexpr int Cpu = 1198;
constexpr int Board = 1051;
constexpr int OtherBoard = 1052;

// fromHex() skips characters that are not hex digits, so a literal may have spaces between its
// groups.
QByteArray hex(char const *text) { return QByteArray::fromHex(text); }

QList<unsigned char> bytes(QByteArray const &data)
{
    QList<unsigned char> list;
    for (char byte : data)
        list.append(static_cast<unsigned char>(byte));
    return list;
}

// Gives lower-case digits without separators, the form in which reassembly_data() writes its
// expected payloads.
QString payloadHex(CanMessage const &message)
{
    QByteArray data;
    for (unsigned char byte : message.data())
        data.append(char(byte));
    return QString::fromLatin1(data.toHex());
}

// The caller owns the result until it goes to Rig::send(), which puts it into a shared pointer. It
// must not be deleted after that.
CanMessage *message(int destination, int command, char const *dataHex)
{
    return new CanMessage(destination, command, bytes(hex(dataHex)));
}

// A protocol with its interface and one board on the bus.
struct Rig
{
    // The spies are connected in the initialiser list, before the protocol has an address or an
    // interface, so they miss nothing it emits later.
    Rig()
        : iface(std::make_unique<LoopbackCanInterface>())
        , board(Board)
        , other(OtherBoard)
        , answers(&protocol, &AbstractCanProtocol::answerReceived)
        , received(&protocol, &AbstractCanProtocol::messageReceived)
    {
        protocol.setAddress(Cpu);
        protocol.setCanInterface(iface.get());
        iface->attach(&board);
        iface->attach(&other);
    }

    // Takes over pMessage even when sending fails. Afterwards a test may compare the raw pointer,
    // but the object lives only as long as someone, such as the answers spy, still holds the
    // shared pointer.
    bool send(CanMessage *pMessage, int channel = 1)
    {
        return protocol.send(QSharedPointer<const CanMessage>(pMessage), CanBusChannel::channel(channel));
    }

    // answerReceived carries the channel, the answer and the message in that order, so argument 1
    // is the answer here and argument 2 the message below.
    CanAnswer::AnswerType answerType(int index) const { return answers.at(index).at(1).value<CanAnswer>().type(); }

    QSharedPointer<const CanMessage> answerMessage(int index) const
    {
        return answers.at(index).at(2).value<QSharedPointer<const CanMessage>>();
    }

    // The order of these members matters. They are built from top to bottom and destroyed in
    // reverse: the spies need a finished protocol, and the protocol must go before the interface
    // to which it was given a plain pointer.
    std::unique_ptr<LoopbackCanInterface> iface;
    FakeCanBoard board;
    FakeCanBoard other;
    CanProtocol_Zt protocol;
    QSignalSpy answers;
    QSignalSpy received;
};

} // namespace

class TestCanProtocol : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void encode_data();
    void encode();
    void encodeRefusesTooLongMessages();
    void answerFrame();

    void reassembly_data();
    void reassembly();
    void receptionTimeoutRefusesIncompleteMessage();
    void reassemblyWorksWithoutInterface();

    void answers_data();
    void answers();
    void writeFailureIsSendingErrorFromEventLoop();
    void answerForNoChannelIsIgnored_data();
    void answerForNoChannelIsIgnored();
    void broadcastCompletesOnFirstAnswer();
    void simulatedChannelAcknowledgesItself();
    void simulatedIncomingMessageIsNeverAnAnswer();
};

// Several tests let time-outs run out for real, so the value is kept short. Waits written as a
// multiple of globalTimeoutValue() follow it.
void TestCanProtocol::init() { CanBusChannel::setGlobalTimeoutValue(300); }

// Runs after a failed test as well. The Rig, a local of the test function, is already gone.
// Deleting the channels keeps a waiting state, a retry count or the simulated flag from leaking
// into the next test.
void TestCanProtocol::cleanup()
{
    CanBusChannel::deleteChannels();
    CanBusChannel::setGlobalTimeoutValue(CanBusChannel::DefaultTimeout);
}

// A source of -1 means the message has none of its own and the protocol's address is used. The
// bytes are 0x02, the command word, the length word, the data and the XOR of all bytes before it:
// 02 000a 0002 0102 gives 02^0a^02^01^02 = 09.
void TestCanProtocol::encode_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QList<QByteArray>>("frames");

    QTest::newRow("one frame") << -1 << 10 << hex("0102") << QList<QByteArray> { hex("02000a0002010209") };
    QTest::newRow("no data") << -1 << 4 << QByteArray() << QList<QByteArray> { hex("020004000006") };
    // Four data bytes and six of framing make 10, so the first frame takes 8 and the second holds
    // the last data byte, 01, and the checksum, 09.
    QTest::newRow("two frames") << -1 << 3 << hex("000d0001")
                                << QList<QByteArray> { hex("0200030004000d00"), hex("0109") };
    QTest::newRow("own source") << 1052 << 3 << hex("012c0005")
                                << QList<QByteArray> { hex("02000300 04012c00").replace(' ', ""), hex("052d") };
}

void TestCanProtocol::encode()
{
    QFETCH(int, source);
    QFETCH(int, command);
    QFETCH(QByteArray, data);
    QFETCH(QList<QByteArray>, frames);

    Rig rig;
    CanMessage message(Board, command, bytes(data));
    message.setSourceAddress(source);
    QList<CanFrame> const encoded = rig.protocol.encode(message);
    // Compared before the loop, which would otherwise index past the end of the expected frames
    // when too many are produced.
    QCOMPARE(encoded.size(), frames.size());
    for (int i = 0; i < encoded.size(); ++i) {
        QCOMPARE(encoded.at(i).data, frames.at(i));
        QCOMPARE(ZTCanFrame::frameIndex(encoded.at(i)), i);
        QCOMPARE(ZTCanFrame::sourceAddress(encoded.at(i)), source < 0 ? Cpu : source);
        QCOMPARE(ZTCanFrame::destinationAddress(encoded.at(i)), Board);
    }
}

void TestCanProtocol::encodeRefusesTooLongMessages()
{
    Rig rig;
    CanMessage longest(Board, 3, QList<unsigned char>());
    // 506 data bytes and six of framing make 512, exactly 64 frames of 8 with the indexes 0 to 63.
    for (int i = 0; i < 506; ++i)
        longest.appendDataUnsignedChar(static_cast<unsigned char>(i));
    QList<CanFrame> const frames = rig.protocol.encode(longest);
    QCOMPARE(frames.size(), 64);
    QCOMPARE(ZTCanFrame::frameIndex(frames.last()), 63);

    // One byte more makes 513, which would take a 65th frame. The copy is on the heap because
    // send() takes it over further down; encode() only reads it.
    CanMessage *tooLong = new CanMessage(longest);
    tooLong->appendDataUnsignedChar(0);
    LogLineCatcher catcher;
    QVERIFY(rig.protocol.encode(*tooLong).isEmpty());
    QVERIFY(caughtMessages(catcher, LogLevel::Error).join('\n').contains("Message too long for the frame index"));

    // Sending it is a sending error, reported from the event loop; nothing reaches the bus.
    QVERIFY(!rig.send(tooLong));
    // Still 0 right after send() has returned: the outcome is not emitted from inside the call, so
    // a caller can finish its own bookkeeping before it hears of the failure.
    QCOMPARE(rig.answers.count(), 0);
    QTRY_COMPARE(rig.answers.count(), 1);
    QCOMPARE(rig.answerType(0), CanAnswer::SendingError);
    QCOMPARE(rig.answerMessage(0)->dataSize(), 507);
    QVERIFY(rig.iface->written().isEmpty());
}

void TestCanProtocol::answerFrame()
{
    Rig rig;
    // A command 10 from the board is acknowledged with one frame from us to it.
    for (CanFrame const &frame : FakeCanBoard::encode(Board, Cpu, 10, hex("0102")))
        rig.iface->inject(frame);
    QCOMPARE(rig.received.count(), 1);
    QCOMPARE(rig.iface->written().size(), 1);
    CanFrame const ack = rig.iface->written().first();
    // An answer has no length word. After 0x02 and command 1 comes the command being answered,
    // 000a, and then the checksum 02^01^0a = 09.
    QCOMPARE(ack.data, hex("020001000a09"));
    QCOMPARE(ZTCanFrame::sourceAddress(ack), Cpu);
    QCOMPARE(ZTCanFrame::destinationAddress(ack), Board);
    QCOMPARE(ZTCanFrame::frameIndex(ack), 0);
}

// Each frame: source, destination, index and data, as "source>destination#index:hex".
using FrameList = QStringList;

// "1051>1198#0:02000a00" splits into source 1051, destination 1198, index 0 and four data bytes. A
// text without all three separators has too few parts for the at() calls.
static CanFrame parseFrame(QString const &text)
{
    QStringList const parts = text.split(QRegExp("[>#:]"));
    return CanFrame(FakeCanBoard::identifier(parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2).toInt()),
        QByteArray::fromHex(parts.at(3).toLatin1()));
}

// Writes frames in the form parseFrame() reads, so that a row can reorder, cut or alter them as
// plain text.
static FrameList frameTexts(int source, int destination, int command, QByteArray const &data)
{
    FrameList texts;
    for (CanFrame const &frame : FakeCanBoard::encode(source, destination, command, data)) {
        texts << QStringLiteral("%1>%2#%3:%4")
                     .arg(source)
                     .arg(destination)
                     .arg(ZTCanFrame::frameIndex(frame))
                     .arg(QString::fromLatin1(frame.data.toHex()));
    }
    return texts;
}

void TestCanProtocol::reassembly_data()
{
    QTest::addColumn<FrameList>("frames");
    // Delivered messages as "source:command:payload hex" (payload with its length word).
    QTest::addColumn<QStringList>("delivered");
    QTest::addColumn<int>("acks");
    QTest::addColumn<int>("nacks");

    // With six bytes of framing, a is 10 bytes long and takes two frames; b is 22 bytes long and
    // takes three, of 8, 8 and 6 bytes.
    FrameList const a = frameTexts(Board, Cpu, 3, hex("012c0005"));
    FrameList const b = frameTexts(OtherBoard, Cpu, 7, hex("0102030405060708090a0b0c0d0e0f10"));
    QTest::newRow("one frame") << frameTexts(Board, Cpu, 10, hex("0102")) << QStringList { "1051:10:00020102" } << 1
                               << 0;
    QTest::newRow("two frames") << a << QStringList { "1051:3:0004012c0005" } << 1 << 0;
    // b starts first but a is complete first, so a is delivered first. This works only if partial
    // messages are kept apart by sender.
    FrameList interleaved { b.at(0), a.at(0), b.at(1), a.at(1), b.at(2) };
    QTest::newRow("two senders interleaved")
        << interleaved << QStringList { "1051:3:0004012c0005", "1052:7:00100102030405060708090a0b0c0d0e0f10" } << 2
        << 0;
    // 769 is the broadcast address: the message is delivered and acknowledged like one sent to the
    // protocol's own address.
    QTest::newRow("broadcast accepted") << frameTexts(Board, 769, 10, hex("01")) << QStringList { "1051:10:000101" }
                                        << 1 << 0;
    // No refusal is expected either, because an answer from here would reach a sender that was
    // talking to another board.
    QTest::newRow("other board refused") << frameTexts(Board, OtherBoard, 10, hex("01")) << QStringList() << 0 << 0;
    FrameList badChecksum = frameTexts(Board, Cpu, 10, hex("0102"));
    // The last two digits are the checksum byte. The right value for this message is 09, so 00 has
    // to be refused.
    badChecksum[0].chop(2);
    badChecksum[0] += "00";
    QTest::newRow("bad checksum") << badChecksum << QStringList() << 0 << 1;
    QTest::newRow("continuation without start") << FrameList { a.at(1) } << QStringList() << 0 << 1;
    FrameList shortContinuation = b;
    // Takes one byte off the middle frame, leaving 7 where 8 are due. The sender is refused twice
    // in all.
    shortContinuation[1].chop(2);
    QTest::newRow("continuation too short") << shortContinuation << QStringList() << 0 << 2;
    // 15 bytes in all: the last frame carries 7.
    QTest::newRow("seven bytes due in last frame") << frameTexts(Board, Cpu, 5, hex("01020304050607080900"))
                                                   << QStringList { "1051:5:000a01020304050607080900" } << 1 << 0;
    // The four bytes end in the middle of the length word, so the size of the message cannot be
    // known.
    QTest::newRow("truncated first frame")
        << FrameList { QStringLiteral("1051>1198#0:02000a00") } << QStringList() << 0 << 1;
    // Command word 0x0a00 is beyond the 2047 a message holds; checksum and length are right.
    QTest::newRow("command beyond 2047")
        << FrameList { QStringLiteral("1051>1198#0:020a000002010209") } << QStringList() << 0 << 1;
    // A sender that starts over: the new message is delivered once, the stale one dropped.
    FrameList restarted { a.at(0), a.at(0), a.at(1) };
    QTest::newRow("sender starts over") << restarted << QStringList { "1051:3:0004012c0005" } << 1 << 0;
}

void TestCanProtocol::reassembly()
{
    QFETCH(FrameList, frames);
    QFETCH(QStringList, delivered);
    QFETCH(int, acks);
    QFETCH(int, nacks);

    Rig rig;
    LogLineCatcher catcher;
    for (QString const &text : frames)
        rig.iface->inject(parseFrame(text));
    QStringList got;
    for (QList<QVariant> const &arguments : qAsConst(rig.received)) {
        auto message = arguments.at(0).value<QSharedPointer<const CanMessage>>();
        got << QStringLiteral("%1:%2:%3")
                   .arg(message->sourceAddress())
                   .arg(message->command())
                   .arg(payloadHex(*message));
    }
    // The event loop has not run since the frames were injected, so this also shows that complete
    // messages are delivered from within inject().
    QCOMPARE(got, delivered);
    // Incomplete messages run into their reception time-out.
    QTRY_COMPARE_WITH_TIMEOUT(rig.protocol.incomingMessages().size(), 0, 5000);
    // Counted only after the wait above, since a reception time-out adds a refusal of its own.
    QCOMPARE(rig.iface->answersWritten(1), acks);
    QCOMPARE(rig.iface->answersWritten(2), nacks);
    // The refusals go to the sender.
    for (CanFrame const &frame : rig.iface->written())
        QVERIFY(ZTCanFrame::destinationAddress(frame) == Board || ZTCanFrame::destinationAddress(frame) == OtherBoard);
    if (QByteArray(QTest::currentDataTag()) == "continuation too short") {
        QStringList const errors = caughtMessages(catcher, LogLevel::Error);
        QVERIFY(errors.join('\n').contains("size( 7 )!= thisFrameDataSize( 8 ) - FrameDataMaxSize: 8  dataSize: 22 "
                                           " lastFrameNumber: 1"));
        QVERIFY(errors.join('\n').contains("multiple frames CAN message decoding FAIL"));
    }
}

void TestCanProtocol::receptionTimeoutRefusesIncompleteMessage()
{
    Rig rig;
    FrameList const frames = frameTexts(OtherBoard, Cpu, 7, hex("0102030405060708090a0b0c0d0e0f10"));
    rig.iface->inject(parseFrame(frames.at(0)));
    rig.iface->inject(parseFrame(frames.at(2))); // skips frame 1: a refusal at once
    QCOMPARE(rig.iface->answersWritten(2), 1);
    // The first refusal does not discard the message; it stays listed until its time-out.
    QCOMPARE(rig.protocol.incomingMessages().size(), 1);
    // The broken message is dropped with a second refusal when its frames stop arriving.
    QTRY_COMPARE_WITH_TIMEOUT(rig.iface->answersWritten(2), 2, 5000);
    QCOMPARE(rig.protocol.incomingMessages().size(), 0);
    CanFrame const nack = rig.iface->written().last();
    QCOMPARE(ZTCanFrame::destinationAddress(nack), OtherBoard);
    // Command 2 is the refusal, followed by the refused command, 7. The checksum is written out as
    // its XOR and comes to 07.
    QCOMPARE(nack.data, hex("0200020007") + char(0x02 ^ 0x02 ^ 0x07));
    QCOMPARE(rig.received.count(), 0);
}

// The protocol has nowhere to write its acknowledgement here, and the message must be delivered
// all the same.
void TestCanProtocol::reassemblyWorksWithoutInterface()
{
    CanProtocol_Zt protocol;
    protocol.setAddress(Cpu);
    QSignalSpy received(&protocol, &AbstractCanProtocol::messageReceived);
    FrameList const frames = frameTexts(Board, Cpu, 3, hex("012c0005"));
    for (QString const &text : frames)
        protocol.processIncomingFrame(parseFrame(text));
    QCOMPARE(received.count(), 1);
}

// A message is written at most three times, the first attempt and two repeats. A board that fails
// twice is therefore still acknowledged on the third write. Corrupt answers count as no answer, so
// they end in a time-out and not in a refusal.
void TestCanProtocol::answers_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("writes");

    QTest::newRow("acknowledged") << int(FakeCanBoard::FaultNone) << int(CanAnswer::Acknowledged) << 1;
    QTest::newRow("refused three times") << int(FakeCanBoard::FaultNack) << int(CanAnswer::NotAcknowledged) << 3;
    QTest::newRow("refused twice") << int(FakeCanBoard::FaultNackTwice) << int(CanAnswer::Acknowledged) << 3;
    QTest::newRow("silent") << int(FakeCanBoard::FaultSilent) << int(CanAnswer::Timeout) << 3;
    QTest::newRow("silent twice") << int(FakeCanBoard::FaultSilentTwice) << int(CanAnswer::Acknowledged) << 3;
    QTest::newRow("corrupt answers") << int(FakeCanBoard::FaultBadChecksum) << int(CanAnswer::Timeout) << 3;
}

void TestCanProtocol::answers()
{
    QFETCH(int, fault);
    QFETCH(int, answer);
    QFETCH(int, writes);

    Rig rig;
    rig.board.setFault(FakeCanBoard::Fault(fault));
    CanMessage *sent = message(Board, 3, "012c0005");
    QVERIFY(rig.send(sent));
    CanBusChannel *channel = CanBusChannel::channel(1);
    QVERIFY(channel->isWaitingForAnswer());
    QTRY_COMPARE_WITH_TIMEOUT(rig.answers.count(), 1, 10000);
    QCOMPARE(int(rig.answerType(0)), answer);
    QCOMPARE(rig.answers.at(0).at(0).value<CanBusChannel *>(), channel);
    QVERIFY(!channel->isWaitingForAnswer());
    QCOMPARE(rig.board.writesOf(3), writes);
    // The first write is not a retry: three writes make a retry count of 2.
    QCOMPARE(channel->retryCount(), writes - 1);
    // data() is that of the shared pointer, so the object itself is compared with the one sent,
    // not its contents.
    if (answer == CanAnswer::Timeout)
        QCOMPARE(rig.answerMessage(0).data(), sent); // the machine protocol passes the message sent
    else
        QCOMPARE(rig.answerMessage(0)->sourceAddress(), Board); // the answer itself
    // Exactly one outcome per message.
    QTest::qWait(4 * CanBusChannel::globalTimeoutValue());
    // Four time-outs have passed by now, 1200 ms, which gives a leftover timer the chance to
    // produce a second outcome.
    QCOMPARE(rig.answers.count(), 1);
}

void TestCanProtocol::writeFailureIsSendingErrorFromEventLoop()
{
    Rig rig;
    // Five data bytes and six of framing make 11, so the message has a second frame that can fail
    // after the first has gone out.
    rig.iface->failWritesFrom(2); // the second frame of the message fails
    CanMessage *sent = message(Board, 3, "0102030405");
    QVERIFY(!rig.send(sent));
    // A failed send must leave the channel free, or it would go on waiting for an answer to a
    // message the board never got in full.
    QVERIFY(!CanBusChannel::channel(1)->isWaitingForAnswer());
    QCOMPARE(rig.answers.count(), 0);
    QTRY_COMPARE(rig.answers.count(), 1);
    QCOMPARE(rig.answerType(0), CanAnswer::SendingError);
    QCOMPARE(rig.answerMessage(0).data(), sent);
}

// An answer belongs to a channel only if both the board and the answered command match. Each row
// gets one of the two wrong.
void TestCanProtocol::answerForNoChannelIsIgnored_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("answeredCommand");

    QTest::newRow("other command") << Board << 4;
    QTest::newRow("other board") << OtherBoard << 3;
}

void TestCanProtocol::answerForNoChannelIsIgnored()
{
    QFETCH(int, source);
    QFETCH(int, answeredCommand);

    Rig rig;
    // The board stays silent so that the channel is still waiting when the stray answer comes in.
    rig.board.setFault(FakeCanBoard::FaultSilent);
    QVERIFY(rig.send(message(Board, 3, "01")));
    LogLineCatcher catcher;
    rig.iface->inject(FakeCanBoard::answerFrame(source, Cpu, 1, answeredCommand));
    QVERIFY(caughtMessages(catcher, LogLevel::Warning)
                .join('\n')
                .contains(QStringLiteral("Corresponding channel not found for a CAN answer: answer to command: %1, "
                                         "ignoring it")
                              .arg(answeredCommand)));
    QCOMPARE(rig.answers.count(), 0);
    QVERIFY(CanBusChannel::channel(1)->isWaitingForAnswer());
}

void TestCanProtocol::broadcastCompletesOnFirstAnswer()
{
    Rig rig;
    // The delay makes Board answer first and leaves time to install the log catcher below before
    // the late answer causes its warning.
    rig.other.setAnswerDelay(50);
    QVERIFY(rig.send(message(769, 3, "01")));
    QTRY_COMPARE(rig.answers.count(), 1);
    QCOMPARE(rig.answerType(0), CanAnswer::Acknowledged);
    QCOMPARE(rig.answerMessage(0)->sourceAddress(), Board);
    LogLineCatcher catcher;
    // The second board's answer finds no channel.
    QTRY_VERIFY(caughtMessages(catcher, LogLevel::Warning).join('\n').contains("Corresponding channel not found"));
    QCOMPARE(rig.answers.count(), 1);
}

void TestCanProtocol::simulatedChannelAcknowledgesItself()
{
    Rig rig;
    CanBusChannel::channel(1)->setSimulated(true);
    CanMessage *sent = message(Board, 3, "01");
    // The simulated answer swaps the two addresses, so the source set here is what comes back as
    // its destination.
    sent->setSourceAddress(Cpu);
    QVERIFY(rig.send(sent));
    QVERIFY(rig.iface->written().isEmpty());
    QCOMPARE(rig.answers.count(), 0);
    QTRY_COMPARE(rig.answers.count(), 1);
    QCOMPARE(rig.answerType(0), CanAnswer::Acknowledged);
    QCOMPARE(rig.answerMessage(0)->sourceAddress(), Board);
    QCOMPARE(rig.answerMessage(0)->destinationAddress(), Cpu);
    QCOMPARE(rig.answerMessage(0)->command(), 3);
    QVERIFY(!CanBusChannel::channel(1)->isWaitingForAnswer());
}

void TestCanProtocol::simulatedIncomingMessageIsNeverAnAnswer()
{
    Rig rig;
    rig.board.setFault(FakeCanBoard::FaultSilent);
    QVERIFY(rig.send(message(Board, 3, "01")));
    CanMessage acknowledgement(Cpu, 1);
    acknowledgement.setSourceAddress(Board);
    // The data names command 3, the one the channel is waiting for. As a real frame this would
    // complete the channel.
    acknowledgement.appendDataUnsignedShort(3);
    rig.iface->clearWritten();
    QVERIFY(rig.protocol.simulateIncomingMessage(acknowledgement));
    QCOMPARE(rig.received.count(), 1);
    auto const delivered = rig.received.at(0).at(0).value<QSharedPointer<const CanMessage>>();
    QVERIFY(delivered->isSimulated());
    QCOMPARE(delivered->command(), 1);
    QCOMPARE(rig.answers.count(), 0);
    // Although its command is 1, the simulated message is treated as an ordinary one: it is
    // delivered and acknowledged, and the channel goes on waiting.
    QCOMPARE(rig.iface->answersWritten(1), 1);
    QVERIFY(CanBusChannel::channel(1)->isWaitingForAnswer());
}

// Sets up a QCoreApplication without a GUI, whose event loop the timers and queued signals need.
QTEST_GUILESS_MAIN(TestCanProtocol)
#include "tst_canprotocol.moc"
