/*
 * Feeds raw frames into a DDCMP protocol object and compares the bytes it sends back, its state
 * number, the baud rates it asks for and the warnings it logs. A DdcmpWire holds the protocol,
 * built with true for the slave and false for the master. A test pushes bytes in with feed(),
 * takes the frames sent out one at a time with next(), and uses quietFor() to check that nothing
 * more leaves. Log checks count matching lines, so a LogLineCatcher has to exist before the step
 * whose lines it counts. States appear as plain numbers, which construction() ties to their texts.
 */
#include "DdcmpWire.h"
#include "LogCounting.h"
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"

#include "Log.h"
#include "LogNode.h"
#include "ddcmp/DdcmpDevice.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace ddcmpterminal;

// QtTest runs the private slots in the order declared and calls a slot ending in _data first to
// get the rows for its namesake. The tests build their own wires, so no link state passes from one
// to the next.
class tst_DdcmpLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void construction();
    void start_data();
    void start();
    void enhancedSwitchAndSecondStart();
    void startOutOfTurn();
    void stack_data();
    void stack();
    void ack_data();
    void ack();
    void nakAndRep();
    void duplicates();
    void resendList();
    void resetEmptiesReception();
    void badHeaderDroppedAtOnce_data();
    void badHeaderDroppedAtOnce();
    void strayBytes();
    void pauseEndsAPartialFrame();

private:
    // Removed from disk when the test object is destroyed, so the paths set from it in
    // initTestCase() hold for the whole run.
    QTemporaryDir m_dir;
};

// QtTest calls this once before the tests, and a failed check here keeps them from running. The
// directory is checked before its path is handed on.
void tst_DdcmpLink::initTestCase()
{
    LogNode::instance();
    QVERIFY(m_dir.isValid());
    initTestPaths(m_dir);
}

// Pins the defaults and the setters on an object with no wire around it. The steps build on each
// other: block size, flags and role are changed in place, so moving a line changes what later
// lines see.
void tst_DdcmpLink::construction()
{
    DdcmpProtocol protocol(nullptr, nullptr);
    QCOMPARE(int(protocol.state()), 0);
    QCOMPARE(protocol.protocolType(), int(AbstractAuditProtocol::AuditProtocolDdcmp));
    protocol.enableEddcmp(true);
    QCOMPARE(protocol.protocolType(), int(AbstractAuditProtocol::AuditProtocolDdcmp));
    QCOMPARE(int(protocol.flags()), 0x01);
    QCOMPARE(int(protocol.blockSize()), 512);
    QCOMPARE(protocol.ackTimeout(), 170);
    QCOMPARE(protocol.defaultTimeout(), 2000);
    QCOMPARE(protocol.defaultMaxAttempts(), 5);
    QCOMPARE(protocol.m_useSelectFlag, true);
    QCOMPARE(protocol.m_synchronizeDate, false);
    QCOMPARE(protocol.ddcmpDevice()->deviceName(), QStringLiteral("Ddcmp"));
    QCOMPARE(protocol.auditDevice(), protocol.ddcmpDevice());
    QCOMPARE(protocol.readoutTerminalId(), QStringLiteral("0000"));
    // The block size has three values: 512 until the setter is first called, then 112 for true and
    // 256 for false. Passing false therefore does not bring the default back.
    protocol.setLimitBlockSize(true);
    QCOMPARE(int(protocol.blockSize()), 112);
    protocol.setLimitBlockSize(false);
    QCOMPARE(int(protocol.blockSize()), 256);
    protocol.setExtendACKTimeout(true);
    QCOMPARE(protocol.ackTimeout(), 2000);
    // The flags start as 0x01. Switching select on and quick-sync off gives 0x02, so bit 0 is
    // quick-sync and bit 1 is select.
    protocol.setSelectFlag(true);
    protocol.setQuickSyncFlag(false);
    QCOMPARE(int(protocol.flags()), 0x02);

    protocol.setIsSlave();
    QCOMPARE(int(protocol.state()), 1);
    QVERIFY(protocol.isProtocolInIdleState());
    QCOMPARE(protocol.protocolString(), QStringLiteral("DDCMP-Slave"));
    QCOMPARE(protocol.currentStateString(), QStringLiteral("slave, wait first start command"));
    protocol.setIsMaster();
    QCOMPARE(int(protocol.state()), 10);
    QVERIFY(protocol.isProtocolInIdleState());
    QCOMPARE(protocol.protocolString(), QStringLiteral("DDCMP-Master"));
    // Idle depends on the role. The object is a master by now, so the state in which a slave
    // counts as idle does not count as idle here.
    protocol.setState(Ddcmp::StateSlaveWaitFirstStart);
    QVERIFY(!protocol.isProtocolInIdleState());

    // The position in the list is the state number: 22 texts for states 0 to 21. The other tests
    // compare bare numbers, so a state inserted in the middle would shift their meaning and fail
    // here first.
    QStringList const names { QStringLiteral("disabled"), QStringLiteral("slave, wait first start command"),
        QStringLiteral("slave, wait start command"), QStringLiteral("slave, wait who are you command"),
        QStringLiteral("slave, wait who are you response ack"), QStringLiteral("slave, wait command"),
        QStringLiteral("slave, wait data response ack"), QStringLiteral("slave, wait data generation"),
        QStringLiteral("slave, wait data buf"), QStringLiteral("slave, wait data buf ack"),
        QStringLiteral("master, idle"), QStringLiteral("master, wait ddcmp stack"),
        QStringLiteral("master, wait eddcmp stack"), QStringLiteral("master, wait who are you ack"),
        QStringLiteral("master, wait who are you resp"), QStringLiteral("master, session opened"),
        QStringLiteral("master, wait data command ack"), QStringLiteral("master, wait data resp"),
        QStringLiteral("master, wait data accepted"), QStringLiteral("master, wait data buf"),
        QStringLiteral("master, wait data buf ack"), QStringLiteral("master, wait finish comm ack") };
    for (int state = 0; state < names.size(); ++state)
        QCOMPARE(DdcmpProtocol::stateString(state), names.at(state));
    // With 22 texts, 22 is the first number past the end and -1 the first below the start. Both
    // must give a text and not read outside the table.
    QCOMPARE(DdcmpProtocol::stateString(22), QStringLiteral("Invalid state"));
    QCOMPARE(DdcmpProtocol::stateString(-1), QStringLiteral("Invalid state"));

    // The debug line of a state change shortens the role word.
    LogLineCatcher log;
    // The same state is set twice on purpose. The count of one below shows that setting the
    // current state again logs nothing.
    protocol.setState(Ddcmp::StateSlaveWaitDataBufAck);
    protocol.setState(Ddcmp::StateSlaveWaitDataBufAck);
    protocol.setState(Ddcmp::StateMasterWaitFinishCommAck);
    QCOMPARE(countLines(log, LogLevel::Debug, Log::Statistics, QStringLiteral("S:WAIT DATA BUF ACK")), 1);
    QCOMPARE(countLines(log, LogLevel::Debug, Log::Statistics, QStringLiteral("M:WAIT FINISH COMM ACK")), 1);
}

// The columns stackCodes and state describe the answer: the two code bytes of the STACK, then 3
// when the slave goes on to wait for who-are-you or 2 when it expects another START. A newRate of
// 0 means that no rate change may be asked for.
void tst_DdcmpLink::start_data()
{
    QTest::addColumn<bool>("eddcmp");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("lineRate");
    QTest::addColumn<QByteArray>("stackCodes");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("newRate");
    QTest::newRow("plain, code 0") << false << 0 << 9600 << QByteArray::fromHex("0000") << 3 << 0;
    // A plain slave answers 00 08: it repeats the master's code in the second byte and puts 0 in
    // the first, where an enhanced slave would agree with 08.
    QTest::newRow("plain, code 8 kept") << false << 8 << 9600 << QByteArray::fromHex("0008") << 3 << 0;
    QTest::newRow("enhanced, code 0") << true << 0 << 9600 << QByteArray::fromHex("0000") << 3 << 0;
    QTest::newRow("enhanced, code 8") << true << 8 << 9600 << QByteArray::fromHex("0808") << 2 << 115200;
    // Code 4 means 9600, as the next row shows. Here the line already runs at that rate, so the
    // slave echoes the code and waits for the second START but asks for no change.
    QTest::newRow("enhanced, code 4 at 9600") << true << 4 << 9600 << QByteArray::fromHex("0404") << 2 << 0;
    QTest::newRow("enhanced, code 4 at 19200") << true << 4 << 19200 << QByteArray::fromHex("0404") << 2 << 9600;
    // An invalid code is echoed like a valid one and also leads to state 2, but no rate follows
    // from it.
    QTest::newRow("enhanced, invalid code 9") << true << 9 << 9600 << QByteArray::fromHex("0909") << 2 << 0;
}

// Sends one START to an idle slave and checks the STACK, the state, the adopted flags and the rate
// request that may follow.
void tst_DdcmpLink::start()
{
    QFETCH(bool, eddcmp);
    QFETCH(int, code);
    QFETCH(int, lineRate);
    QFETCH(QByteArray, stackCodes);
    QFETCH(int, state);
    QFETCH(int, newRate);
    LogLineCatcher log;
    DdcmpWire wire(true);
    wire.protocol.enableEddcmp(eddcmp);
    // The current rate has to be known before the START arrives, because the slave compares the
    // rate asked for with it.
    wire.protocol.onInterfaceBaudrateChanged(lineRate);
    // The master's flags are adopted: select and quick-sync both set.
    wire.feed(control(6, 0, quint8(code), 0xC0));
    QByteArray const stack = wire.next();
    QCOMPARE(stack.toHex(), control(7, quint8(stackCodes.at(0)), quint8(stackCodes.at(1)), 0xC0).toHex());
    QCOMPARE(int(wire.protocol.state()), state);
    QCOMPARE(int(wire.protocol.flags()), 0x03);
    if (newRate == 0) {
        // A rate request comes about 200 ms after the STACK, so the wait must be longer than that
        // for the count of zero to mean anything.
        QVERIFY(wire.quietFor(300));
        QCOMPARE(wire.bauds.size(), 0);
    } else {
        QTRY_COMPARE(wire.bauds.size(), 1);
        QCOMPARE(wire.bauds.at(0).at(0).toInt(), newRate);
        QCOMPARE(countLines(log, LogLevel::Info, Log::Statistics,
                     QStringLiteral("\"DDCMP-Slave\" Setting new baudrate %1 on DDCMP interface").arg(newRate)),
            1);
    }
    // The condition reads as (!eddcmp && code != 0) ? 1 : 0. Of the rows above, one meets it: the
    // plain slave that is sent code 8.
    QCOMPARE(countLines(log, LogLevel::Debug, Log::Statistics,
                 QStringLiteral("with EDDCMP disabled, keeping current baudrate")),
        !eddcmp && code != 0 ? 1 : 0);
}

// Follows the two-step enhanced handshake: START with a code, STACK, rate change, then a second
// START without a code at the new rate. Only the second START lets the slave go on to state 3.
void tst_DdcmpLink::enhancedSwitchAndSecondStart()
{
    DdcmpWire wire(true);
    wire.protocol.enableEddcmp(true);
    // Started before the START is fed, so the time measured includes the sending of the STACK.
    QElapsedTimer clock;
    clock.start();
    wire.feed(control(6, 0, 8));
    QCOMPARE(wire.next().toHex(), control(7, 8, 8).toHex());
    QVERIFY(wire.protocol.isBaudStepPending());
    QTRY_COMPARE(wire.bauds.size(), 1);
    // 200 ms after the STACK.
    QVERIFY(clock.elapsed() >= 200);
    QCOMPARE(wire.bauds.at(0).at(0).toInt(), 115200);
    // The test stands in for the serial interface here and reports that the rate asked for is now
    // in use.
    wire.protocol.onInterfaceBaudrateChanged(115200);
    wire.feed(control(6, 0, 0));
    QCOMPARE(wire.next().toHex(), control(7, 0, 0).toHex());
    QCOMPARE(int(wire.protocol.state()), 3);
    QVERIFY(!wire.protocol.isBaudStepPending());
    // Long enough for another delayed request to show up. The count must stay at one, since the
    // second START carries code 0.
    QVERIFY(wire.quietFor(300));
    QCOMPARE(wire.bauds.size(), 1);

    // A master that repeats its code at the old rate: the pending step ends the handshake there.
    DdcmpWire again(true);
    again.protocol.enableEddcmp(true);
    again.feed(control(6, 0, 8));
    // Takes the first STACK off the wire, so that the comparison below sees the answer to the
    // repeated START.
    again.next();
    again.feed(control(6, 0, 8));
    QCOMPARE(again.next().toHex(), control(7, 8, 8).toHex());
    QCOMPARE(int(again.protocol.state()), 3);
}

// A START in the middle of a session resets the slave without an answer. The STACK comes only for
// the next START, which is why two are fed.
void tst_DdcmpLink::startOutOfTurn()
{
    LogLineCatcher log;
    DdcmpWire wire(true);
    // The header takes eight bytes, so byte 10 of the frame is the third byte of the payload, the
    // one that says whether the identification was accepted.
    QCOMPARE(int(wire.identify(0, 0).at(10)), 0x01);
    QCOMPARE(int(wire.protocol.state()), 5);
    wire.feed(control(6));
    QCOMPARE(int(wire.protocol.state()), 1);
    QVERIFY(wire.quietFor(100));
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Statistics,
                 QStringLiteral("Got Start command while in state \"slave, wait command\"")),
        1);
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Statistics, QStringLiteral("Will reset protocol")), 1);
    // The master's repeated START finds the slave idle.
    wire.feed(control(6));
    QCOMPARE(wire.next().toHex(), control(7).toHex());
    QCOMPARE(int(wire.protocol.state()), 3);
}

// The state tells how the master takes the STACK: 13 means it has gone on to who-are-you, 11 that
// it will send a START without a code, 12 that it ignored the answer and still waits. The level is
// read only in rows with a log line.
void tst_DdcmpLink::stack_data()
{
    QTest::addColumn<bool>("eddcmp");
    QTest::addColumn<int>("sbd");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("newRate");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("level");
    QTest::newRow("plain, 0") << false << 0 << 13 << 0 << QString() << 0;
    QTest::newRow("plain, 4") << false << 4 << 13 << 0
                              << QStringLiteral("Got sdb 0x04 while waiting for a DDCMP STACK !")
                              << int(LogLevel::Warning);
    QTest::newRow("enhanced, 8") << true << 8 << 11 << 115200
                                 << QStringLiteral("Setting new baudrate 115200 from sdb 0x08") << int(LogLevel::Info);
    QTest::newRow("enhanced, 0") << true << 0 << 11 << 0 << QStringLiteral("Slave refuses baudrate change")
                                 << int(LogLevel::Info);
    QTest::newRow("enhanced, invalid") << true << 9 << 12 << 0 << QStringLiteral("Got invalid sdb 0x09 !")
                                       << int(LogLevel::Warning);
}

// Plays the slave's side of the handshake: the master sends START by itself once an event is
// queued, and the test answers with the STACK of the row.
void tst_DdcmpLink::stack()
{
    QFETCH(bool, eddcmp);
    QFETCH(int, sbd);
    QFETCH(int, state);
    QFETCH(int, newRate);
    QFETCH(QString, line);
    QFETCH(int, level);
    LogLineCatcher log;
    DdcmpWire wire(false);
    wire.protocol.enableEddcmp(eddcmp);
    wire.protocol.enqueueTelemetryEvent({ { QStringLiteral("name"), QStringLiteral("DOOR") } });
    // An enhanced master offers code 8 in its START and waits in state 12. A plain one sends code
    // 0 and waits in state 11.
    QCOMPARE(wire.next().toHex(), control(6, 0, eddcmp ? 8 : 0).toHex());
    QCOMPARE(int(wire.protocol.state()), eddcmp ? 12 : 11);
    QElapsedTimer clock;
    clock.start();
    wire.feed(control(7, quint8(sbd), eddcmp ? 8 : 0));
    QCOMPARE(int(wire.protocol.state()), state);
    if (!line.isEmpty())
        QCOMPARE(countLines(log, LogLevel::Level(level), Log::Statistics, line), 1);
    // Checked with no waiting: unlike the slave, the master asks for the new rate as soon as the
    // STACK is in.
    QCOMPARE(wire.bauds.size(), newRate ? 1 : 0);
    if (newRate)
        QCOMPARE(wire.bauds.at(0).at(0).toInt(), newRate);
    if (state == 13) {
        QByteArray const way = wire.next();
        QCOMPARE(payload(way).left(2).toHex(), QByteArray("77e0"));
        // The START is still in the list beside the who-are-you, as neither has been acknowledged
        // by number yet.
        QCOMPARE(int(wire.protocol.resendFrames().size()), 2);
    } else if (state == 11) {
        // START again, without a code, 1000 ms later.
        QCOMPARE(wire.next(3000).toHex(), control(6).toHex());
        QVERIFY(clock.elapsed() >= 1000);
        // This second handshake is a plain one, so a STACK without a code is enough to reach state
        // 13.
        wire.feed(control(7));
        QCOMPARE(int(wire.protocol.state()), 13);
    } else {
        QVERIFY(wire.quietFor(200));
    }
}

// The next column is the state expected after the ACK. Rows where it equals the first column are
// those in which the ACK must be ignored, and they name the warning that says why.
void tst_DdcmpLink::ack_data()
{
    QTest::addColumn<int>("state");
    // The number the ACK carries; the data frame that awaits its acknowledgement is number 0, or none.
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("awaiting");
    QTest::addColumn<int>("next");
    QTest::addColumn<QString>("warning");
    QTest::newRow("13 who-are-you sent") << 13 << 0 << true << 14 << QString();
    QTest::newRow("16 write-data sent") << 16 << 0 << true << 17 << QString();
    QTest::newRow("21 finish sent") << 21 << 0 << true << 10 << QString();
    QTest::newRow("6 without a read") << 6 << 0 << true << 18 << QString();
    QTest::newRow("3 unexpected") << 3 << 0 << true << 3 << QStringLiteral("Got a ACK in state");
    QTest::newRow("5 unexpected") << 5 << 0 << true << 5 << QStringLiteral("Got a ACK in state");
    QTest::newRow("15 unexpected") << 15 << 0 << true << 15 << QStringLiteral("Got a ACK in state");
    // An ACK moves a session on only when it acknowledges the data frame awaiting it.
    QTest::newRow("13 another number") << 13 << 7 << true << 13 << QStringLiteral("awaits its acknowledgement");
    QTest::newRow("16 nothing awaiting") << 16 << 0 << false << 16 << QStringLiteral("awaits its acknowledgement");
    QTest::newRow("21 nothing awaiting") << 21 << 0 << false << 21 << QStringLiteral("awaits its acknowledgement");
    QTest::newRow("9 another number") << 9 << 255 << true << 9 << QStringLiteral("awaits its acknowledgement");
    // Number -1: the data frame awaiting its ACK still waits to be sent (40 ms after a reception).
    QTest::newRow("20 frame not sent yet")
        << 20 << -1 << true << 20 << QStringLiteral("before the frame awaiting it was sent");
    QTest::newRow("4 frame not sent yet")
        << 4 << -1 << true << 4 << QStringLiteral("before the frame awaiting it was sent");
}

// Puts the protocol straight into the state of the row, places one unacknowledged data frame if
// the row asks for it, and feeds an ACK. This avoids playing a whole session for each state.
void tst_DdcmpLink::ack()
{
    QFETCH(int, state);
    QFETCH(int, number);
    QFETCH(bool, awaiting);
    QFETCH(int, next);
    QFETCH(QString, warning);
    LogLineCatcher log;
    // States below 10 belong to the slave and the others to the master, so the role follows from
    // the number.
    DdcmpWire wire(state < 10);
    QSignalSpy closed(&wire.protocol, &AbstractAuditProtocol::transmitTelemetryEventDone);
    wire.protocol.setState(Ddcmp::State(state));
    // Serves as the reception that holds back the next transmission. It has to come before
    // writeFrame(), or the frame would leave at once and count as sent.
    if (number < 0)
        wire.feed(control(3));
    if (awaiting) {
        // A data frame numbered as the last one the protocol built (0 on a new link), sent (or queued after
        // the reception just above) and not yet acknowledged.
        auto frame = std::make_unique<Ddcmp::Frame>();
        // Forging a data frame raises the counter first and then uses it, so 255 wraps to 0 and
        // the frame gets number 0.
        quint8 tx = 255;
        Ddcmp::frameForgeDataCmdFinishComm(*frame, 0, tx, 1, 1);
        wire.protocol.writeFrame(*frame, 170, 5);
    }
    // For -1 the ACK carries 0, the number of the queued frame. The number thus fits, and the
    // refusal can only come from the frame not having been sent.
    wire.feed(control(1, quint8(qMax(number, 0))));
    QCOMPARE(int(wire.protocol.state()), next);
    // The three texts are checked in each row: the expected one must appear once and the other two
    // not at all.
    for (QString const &line : { QStringLiteral("Got a ACK in state"), QStringLiteral("awaits its acknowledgement"),
             QStringLiteral("before the frame awaiting it was sent") })
        QCOMPARE(countLines(log, LogLevel::Warning, Log::Statistics, line), line == warning ? 1 : 0);
    // A session closed: the base hears of it.
    QCOMPARE(closed.size(), next == 10 ? 1 : 0);
}

// Compares two control frames in an open session: type 3 changes nothing and gets no answer, while
// type 2, the NAK, resets the state, both counters and the resend list.
void tst_DdcmpLink::nakAndRep()
{
    LogLineCatcher log;
    DdcmpWire wire(true);
    wire.identify(0, 0);
    wire.feed(control(3));
    QCOMPARE(int(wire.protocol.state()), 5);
    QVERIFY(wire.quietFor(100));
    wire.feed(control(2));
    QCOMPARE(int(wire.protocol.state()), 1);
    QCOMPARE(wire.protocol.lastRxNumber(), quint8(0));
    QCOMPARE(wire.protocol.lastTxNumber(), quint8(0));
    QVERIFY(wire.protocol.resendFrames().isEmpty());
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Statistics, QStringLiteral("Got a NAK, will reset protocol")), 1);
    // The reset asks for a rate. The identification before it, made with code 0, does not.
    QCOMPARE(wire.bauds.size(), 1);
}

void tst_DdcmpLink::duplicates()
{
    LogLineCatcher log;
    DdcmpWire wire(true);
    wire.identify(0, 0);
    // The device has no list 3, so the response is a short refusal. Its bytes are easy to compare
    // when it is sent again.
    QByteArray const command = wire.terminalData(readData(3));
    wire.feed(command);
    QByteArray const ack = wire.next();
    QByteArray const response = wire.next();
    QCOMPARE(payload(response).toHex(), QByteArray("88e20200"));
    QCOMPARE(int(wire.protocol.state()), 6);
    // The same frame again: handled once, the acknowledgement and the response for its number go out again.
    wire.feed(command);
    // The whole frame is compared, header included: the stored frames are repeated and not built
    // anew with fresh numbers.
    QCOMPARE(wire.next(), ack);
    QCOMPARE(wire.next(), response);
    QVERIFY(wire.quietFor(150));
    QCOMPARE(int(wire.protocol.state()), 6);
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Statistics,
                 QStringLiteral("already received, will resend frames with this RX number")),
        1);
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Statistics, QStringLiteral("Got bad length")), 0);

    // A refused frame gives its number back: the next one with that number is new.
    DdcmpWire refused(true);
    refused.identify(0, 0);
    quint8 const before = refused.protocol.lastRxNumber();
    // A read-data command has nine bytes. Cut to eight, it passes the checks of the link and is
    // refused only as a command, after its number was noted.
    refused.feed(data(readData(1).left(8), before, quint8(before + 1)));
    QCOMPARE(refused.protocol.lastRxNumber(), before);
    QVERIFY(refused.quietFor(100));
    refused.feed(data(readData(3), before, quint8(before + 1)));
    // Byte 3 of the answer is the number being acknowledged. It shows that the good frame was
    // taken as new and not as a repeat of the refused one.
    QCOMPARE(int(quint8(refused.next().at(3))), before + 1);
    QCOMPARE(refused.protocol.lastRxNumber(), quint8(before + 1));
}

// Fills the list by hand with one START and four data frames, so that trimming by number can be
// checked without a partner on the line.
void tst_DdcmpLink::resendList()
{
    DdcmpWire wire(false);
    auto frame = std::make_unique<Ddcmp::Frame>();
    quint8 tx = 0;
    Ddcmp::frameForgeCtrlCmdStart(*frame, 0, 1, 1, 0);
    wire.protocol.writeFrame(*frame, 2000, 5);
    for (int i = 0; i < 4; ++i) {
        // The counter starts at 0 and is raised by each call, which gives the frames numbers 1 to
        // 4.
        Ddcmp::frameForgeDataCmdFinishComm(*frame, 0, tx, 1, 1);
        wire.protocol.writeFrame(*frame, 170, 5);
    }
    QCOMPARE(wire.protocol.resendFrames().size(), 5);
    QCOMPARE(wire.protocol.resendFrames().at(1)->timeout, 170);
    // Neither 7 nor -1 is the number of a frame in the list. Such a number must remove nothing, or
    // an odd acknowledgement would empty the list.
    wire.protocol.removeTxFramesSentBeforeTxNumber(7);
    wire.protocol.removeTxFramesSentBeforeTxNumber(-1);
    QCOMPARE(wire.protocol.resendFrames().size(), 5);
    // Number 3 and everything before it, the START among them.
    wire.protocol.removeTxFramesSentBeforeTxNumber(3);
    QCOMPARE(wire.protocol.resendFrames().size(), 1);
    QCOMPARE(Ddcmp::frameGetTxNumber(wire.protocol.resendFrames().at(0)->frame), 4);
    wire.protocol.clearResendFrames();
    QVERIFY(wire.protocol.resendFrames().isEmpty());

    // An accepted ACK trims the list through its response number.
    DdcmpWire slave(true);
    slave.identify(0, 0);
    // The session opened by identify() ends with the terminal acknowledging the response, and that
    // leaves nothing to send again.
    QCOMPARE(slave.protocol.resendFrames().size(), 0);
}

// Five bytes of an eight-byte START are fed before the reset. Were they kept, the first three
// bytes of the next START would complete that frame and the rest would be out of step.
void tst_DdcmpLink::resetEmptiesReception()
{
    DdcmpWire wire(true);
    wire.feed(control(6).left(5));
    wire.protocol.resetProtocol();
    wire.feed(control(6));
    QCOMPARE(wire.next().toHex(), control(7).toHex());
    QCOMPARE(int(wire.protocol.state()), 3);
}

void tst_DdcmpLink::badHeaderDroppedAtOnce_data()
{
    QTest::addColumn<QByteArray>("bad");
    QTest::addColumn<QString>("warning");
    QByteArray header = data(readData(3), 1, 2);
    // Bytes 6 and 7 hold the CRC of the first six. Changing one bit spoils the header check and
    // leaves the count and the numbers as they were.
    header[6] = char(header.at(6) ^ 0x01);
    QTest::newRow("bad header CRC") << header << QStringLiteral("Bad header checksum, dropping frame");
    // A good header claiming more than a frame holds.
    QByteArray huge = QByteArray::fromHex("81ff7f0102") + char(1);
    // The CRC has to be right here, low byte first, so that the frame is dropped for its length
    // and not for its checksum.
    quint16 const crc = Ddcmp::bufferComputeChecksum(reinterpret_cast<quint8 const *>(huge.constData()), 6);
    huge += char(crc & 0xFF);
    huge += char(crc >> 8);
    QTest::newRow("count that cannot fit") << huge << QStringLiteral("Frame is too long, dropping data");
    QByteArray dataCrc = data(readData(3), 1, 2);
    // The last byte belongs to the CRC of the data. The header stays good, so this fault can be
    // seen only once the whole frame is in.
    dataCrc[dataCrc.size() - 1] = char(dataCrc.at(dataCrc.size() - 1) ^ 0x01);
    QTest::newRow("bad data CRC") << dataCrc << QStringLiteral("Bad checksum in frame !");
}

void tst_DdcmpLink::badHeaderDroppedAtOnce()
{
    QFETCH(QByteArray, bad);
    QFETCH(QString, warning);
    LogLineCatcher log;
    DdcmpWire wire(true);
    wire.protocol.setLogInFile(true);
    wire.identify(0, 0);
    // Both numbers are read before the bad frame goes in. The good frame at the end uses them, so
    // it fits only if the bad one did not move the counters.
    quint8 const rx = wire.protocol.lastTxNumber();
    quint8 const number = quint8(wire.protocol.lastRxNumber() + 1);
    // Only the header: the frame is judged on its eight bytes.
    wire.feed(bad.left(8));
    // The two header faults are reported at this point, before more bytes arrive. The bad data CRC
    // must not be reported yet.
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Statistics, warning),
        warning.startsWith(QLatin1String("Bad checksum")) ? 0 : 1);
    // Brings the rest of the frame, which is empty for the count row. The warning must still stand
    // at one afterwards.
    wire.feed(bad.mid(8));
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Statistics, warning), 1);
    QVERIFY(wire.quietFor(100));
    QCOMPARE(int(wire.protocol.state()), 5);
    // The good frame that follows is received normally.
    wire.feed(data(readData(3), rx, number));
    // The ACK comes first and has no payload, then the response.
    QCOMPARE(payload(wire.next()).size(), 0);
    QCOMPARE(payload(wire.next()).toHex(), QByteArray("88e20200"));
    wire.protocol.setLogInFile(false);
}

void tst_DdcmpLink::strayBytes()
{
    LogLineCatcher log;
    DdcmpWire wire(true);
    // Each of the two bytes is judged by itself, as neither can begin a frame, hence two warnings.
    // The START right after them must still be understood.
    wire.feed(QByteArray::fromHex("0077"));
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Statistics,
                 QStringLiteral("\"DDCMP-Slave\" Invalid message type in state slave, wait first start command")),
        2);
    wire.feed(control(6));
    QCOMPARE(wire.next().toHex(), control(7).toHex());
    // A control frame of an unknown type, and one whose first byte is a data frame's but the type unknown.
    wire.feed(control(9));
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Statistics, QStringLiteral("Invalid control frame type !")), 1);
    QCOMPARE(int(wire.protocol.state()), 3);
}

// A frame begun and not finished (noise whose header passed its CRC, announcing 1000 bytes) is given up when
// reception pauses: the master's repeated START is heard.
void tst_DdcmpLink::pauseEndsAPartialFrame()
{
    // Static because the lambda given to setClock() captures nothing and can still read it. The
    // time stands still unless the test moves it.
    static qint64 now = 1000;
    // Puts the real clock back in its destructor. A failing QCOMPARE returns from the test early,
    // and the fake time would otherwise stay in force for what runs next.
    struct Clock
    {
        Clock()
        {
            AbstractAuditProtocol::setClock([] { return now; });
        }
        ~Clock() { AbstractAuditProtocol::setClock(nullptr); }
    } const clock;
    LogLineCatcher log;
    DdcmpWire wire(true);
    // E8 is the low byte of the count and the low six bits of 43 are the high part: 0x03E8 is
    // 1000. The CRC added below is correct, so the receiver starts waiting for the data.
    QByteArray header = QByteArray::fromHex("81e8430102") + char(1);
    quint16 const crc = Ddcmp::bufferComputeChecksum(reinterpret_cast<quint8 const *>(header.constData()), 6);
    header += char(crc & 0xFF);
    header += char(crc >> 8);
    wire.feed(header);
    // Taken as bytes of the frame announced.
    wire.feed(control(6));
    QCOMPARE(int(wire.protocol.state()), 1);
    // One millisecond past the limit is enough to count as a pause. The old bytes are given up
    // when the next ones arrive, which is why the START that follows is read from its first byte.
    now += DdcmpProtocol::kReceptionPauseMs + 1;
    wire.feed(control(6));
    QCOMPARE(int(wire.protocol.state()), 3);
    // An answer is held back for 40 ms after a reception. The clock does not move by itself, so it
    // is put forward before the STACK is awaited.
    now += 100;
    QCOMPARE(wire.next().toHex(), control(7).toHex());
    QCOMPARE(
        countLines(log, LogLevel::Warning, Log::Statistics, QStringLiteral("Frame cut short by a pause in reception")),
        1);
}

// Gives the tests a QCoreApplication, whose event loop the delayed answers and rate requests need,
// without a display.
QTEST_GUILESS_MAIN(tst_DdcmpLink)
#include "tst_ddcmplink.moc"
