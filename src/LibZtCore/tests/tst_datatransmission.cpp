/*
 * Drives a DataTransmissionManager through block transfers against a scripted slave and checks the
 * signals, the progress values and the frames on the wire. A transfer is bracketed by open frames
 * (sub-command 38) and close frames (40), with the block in data frames (39) of at most 270 bytes
 * in between. The tests start a transfer through requestData or sendData, then let the event loop
 * run inside the QTRY macros until the recorder or the slave shows the expected outcome. Scripted
 * faults and handlers make the slave stay silent, refuse, repeat frames or leave its side to the
 * test. Link, slave and manager are rebuilt for each test, while the core environment is shared by
 * the whole run.
 */
#include "LogCatcher.h"
#include "ScriptedSlaveMachine.h"
#include "SlaveLink.h"
#include "TestCoreEnvironment.h"
#include "TransferRecorder.h"

#include "multimachines/DataTransmissionManager.h"

#include "LogLevel.h"
#include "TimerScale.h"

#include "canbus/CanBus.h"
#include "canbus/CanZt.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace MultiMachines;

namespace {

constexpr int SlaveAddress = 1313;
constexpr int OtherSlaveAddress = 1314;
constexpr int Seed = 7;

// Sub-commands of the frames a slave received, in order.
QList<int> subCommands(ScriptedSlaveMachine const &slave)
{
    // The sub-command is the word at byte offset 0, so a request answered normally reads 38, 38,
    // 40.
    QList<int> result;
    for (QByteArray const &payload : slave.payloads())
        result.append(ScriptedSlaveMachine::word(payload, 0));
    return result;
}

// The progress a receiver reports after each frame of these sizes against an announced length.
QList<int> receivedProgress(QList<int> const &frames, int announced)
{
    // Integer division rounds down: frames of 270 and 1 against 271 give 99, then 100. An
    // announced length of 0 gives 0 and avoids the division by zero. Values are not capped, so
    // more bytes than announced go beyond 100.
    QList<int> values;
    int total = 0;
    for (int frame : frames) {
        total += frame;
        values.append(announced > 0 ? total * 100 / announced : 0);
    }
    return values;
}

QList<int> chunksOf(int size)
{
    // The loop body runs before the test of the size, so an empty block still yields one chunk of
    // 0 bytes, matching the single empty data frame a sender emits. 541 becomes 270, 270, 1, while
    // 540 becomes 270, 270 with no empty chunk at the end.
    QList<int> chunks;
    do {
        chunks.append(qMin(size, 270));
        size -= chunks.last();
    } while (size > 0);
    return chunks;
}

} // namespace

// Block transfers with a scripted slave over the CAN channel of a Dodivevav board on loopback sockets.
class TestDataTransmission : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // Qt Test runs the slot once for each row of its _data partner, with init() and cleanup()
    // around each run, so rows share no manager or slave state.
    void blocksBothWays_data();
    void blocksBothWays();
    void queuedTransferFollowsTheRunningOne();
    void identicalSendSuppressedUntilItsFirstFrame();
    void refusals();
    void silentSlave_data();
    void silentSlave();
    void refusingSlave();
    void refusedFrameEndsTheTransfer_data();
    void refusedFrameEndsTheTransfer();
    void foreignMessagesChangeNothing();
    void standbyIgnoresEverything();
    void earlyCloseAndSecondOpen_data();
    void earlyCloseAndSecondOpen();
    void percentagesWithoutPositiveLength_data();
    void percentagesWithoutPositiveLength();
    void receivedBlockBeyondTheLimit();
    void destroyedAfterTheBus();

private:
    // Null once the manager has been reset, as destroyedAfterTheBus() does, so it must not be
    // dereferenced after that.
    DataTransmissionManager *manager() const { return m_manager.get(); }

    // Members are destroyed in reverse order, so the manager goes before the link and the link
    // before the core, the same order the cleanup slots follow. Keep new members in line with
    // that.
    std::unique_ptr<CoreEnvironmentFixture> m_core;
    std::unique_ptr<SlaveLink> m_link;
    // Points at the slave that m_link->addSlave() returned by reference. It is not owned here and
    // is only usable while m_link lives.
    ScriptedSlaveMachine *m_slave = nullptr;
    std::unique_ptr<DataTransmissionManager> m_manager;
};

// Runs once before the tests. If the address check at its end fails, Qt Test runs none of them.
void TestDataTransmission::initTestCase()
{
    CoreEnvironmentOptions options;
    options.createModules = false;
    m_core = std::make_unique<CoreEnvironmentFixture>(options);
    QCOMPARE(CanZt::Address::cpuBoard(), 1208);
}

void TestDataTransmission::init()
{
    // silentSlave() shortens the timers for itself, so each test starts from the normal scale.
    TimerScale::setFactor(1);
    m_link = std::make_unique<SlaveLink>();
    m_slave = &m_link->addSlave(SlaveAddress);
    QVERIFY(m_link->open());
    // Built last, once the link is open. If open() fails, QVERIFY leaves init() at once and
    // m_manager stays empty. Without the address set on the next line, requestData() and
    // sendData() would refuse to start, as refusals() shows.
    m_manager = std::make_unique<DataTransmissionManager>(CanZt::ChannelFirstSlaveMachine);
    m_manager->setRemoteMachineAddress(SlaveAddress);
}

void TestDataTransmission::cleanup()
{
    // The manager goes first, while the link it talks over still exists, and the slave pointer is
    // cleared before its link is destroyed. Resetting is harmless when the test has already
    // destroyed the manager itself.
    m_manager.reset();
    m_slave = nullptr;
    m_link.reset();
    TimerScale::setFactor(1);
}

void TestDataTransmission::cleanupTestCase() { m_core.reset(); }

void TestDataTransmission::blocksBothWays_data()
{
    QTest::addColumn<bool>("request");
    QTest::addColumn<int>("size");
    // The sizes sit on both sides of the 270 byte frame limit: empty, one byte, exactly one and
    // two full frames, and one byte more than each.
    for (int size : { 0, 1, 270, 271, 540, 541 }) {
        QTest::addRow("request %d", size) << true << size;
        QTest::addRow("send %d", size) << false << size;
    }
}

void TestDataTransmission::blocksBothWays()
{
    QFETCH(bool, request);
    QFETCH(int, size);
    QByteArray const block = ScriptedSlaveMachine::pattern(size, Seed);
    // Attached before the transfer starts, so that no signal is missed.
    TransferRecorder recorder(manager());
    QList<int> const chunks = chunksOf(size);

    if (request) {
        // The slave needs the block before the request, since it announces the block's length in
        // its own open frame.
        m_slave->setBlock(SendSelectionsStatusToMaster, block);
        QVERIFY(manager()->requestData(SendSelectionsStatusToMaster));
        QCOMPARE(manager()->mode(), DataTransmissionManager::Receiver);
        QTRY_COMPARE(recorder.events, QStringList { QStringLiteral("received 7 %1").arg(size) });
        QCOMPARE(recorder.blocks.first(), block);
        QCOMPARE(recorder.received, receivedProgress(chunks, size));
        // Open, the echo of the slave's open, and the close reply.
        QTRY_COMPARE(m_slave->servedBlocks(), 1);
        // This list is complete only after the wait for servedBlocks(): the manager may have
        // delivered the block while its close reply is still on the way to the slave.
        QCOMPARE(subCommands(*m_slave), (QList<int> { 38, 38, 40 }));
        // A request opens with length 0, as the master does not know the size yet. Its second open
        // repeats the length the slave announced.
        QCOMPARE(m_slave->payloads().first(), ScriptedSlaveMachine::words({ 38, 7, 0 }));
        QCOMPARE(m_slave->payloads().at(1), ScriptedSlaveMachine::words({ 38, 7, size }));
    } else {
        QVERIFY(manager()->sendData(ReceivePricesZeroBandOnCan, block));
        QCOMPARE(manager()->mode(), DataTransmissionManager::Sender);
        QTRY_COMPARE(recorder.events, QStringList { QStringLiteral("sent") });
        QCOMPARE(m_slave->receivedBlocks().size(), 1);
        QCOMPARE(m_slave->receivedBlocks().first().data, block);
        // One open, one data frame for each chunk, one close. Size 0 gives 38, 39, 40 and size 541
        // gives 38, 39, 39, 39, 40.
        QList<int> expected { 38 };
        for (int i = 0; i < chunks.size(); ++i)
            expected.append(39);
        expected.append(40);
        QCOMPARE(subCommands(*m_slave), expected);
        // Each data frame announces its own byte count.
        QList<QByteArray> const frames = m_slave->payloads(39);
        // The second argument of word() is a byte offset. A data frame is two words, 39 and the
        // byte count, followed by the bytes themselves, so the count sits at offset 2 and the data
        // begins at 4.
        for (int i = 0; i < frames.size(); ++i)
            QCOMPARE(ScriptedSlaveMachine::word(frames.at(i), 2), chunks.at(i));
        // From the second frame on, each one is announced by its progress.
        QList<int> progress;
        // Size 541 expects 99 and 100: 540 * 100 / 541, then 541 * 100 / 541. Blocks of a single
        // chunk expect no progress at all, which also keeps size 0 away from the division.
        int sent = 0;
        for (int i = 0; i < chunks.size(); ++i) {
            sent += chunks.at(i);
            if (i > 0)
                progress.append(sent * 100 / size);
        }
        QCOMPARE(recorder.transmitted, progress);
        // The type of the finished transfer stays readable after the manager has gone idle.
        QCOMPARE(manager()->dataType(), int(ReceivePricesZeroBandOnCan));
    }
    QCOMPARE(manager()->mode(), DataTransmissionManager::Standby);
}

void TestDataTransmission::queuedTransferFollowsTheRunningOne()
{
    // 300 bytes come from the slave and so add no 39 to the frames it received. The 600 bytes go
    // out as 270, 270 and 60, which are the three 39s expected below.
    QByteArray const statuses = ScriptedSlaveMachine::pattern(300, 1);
    QByteArray const prices = ScriptedSlaveMachine::pattern(600, 2);
    m_slave->setBlock(SendSelectionsStatusToMaster, statuses);
    TransferRecorder recorder(manager());
    LogCatcher log;

    QVERIFY(manager()->requestData(SendSelectionsStatusToMaster));
    // A transfer that has to wait is still accepted: sendData() returns true, and only the pending
    // list and the log show that it was queued.
    QVERIFY(manager()->sendData(ReceivePricesZeroBandOnCan, prices));
    QCOMPARE(manager()->pendingTransmissions().size(), 1);
    QVERIFY(log.contains(QStringLiteral("A transmission is already in progress.")));

    QTRY_COMPARE(recorder.events, (QStringList { QStringLiteral("received 7 300"), QStringLiteral("sent") }));
    QCOMPARE(recorder.blocks.first(), statuses);
    QCOMPARE(m_slave->receivedBlocks().first().data, prices);
    // The send began only after the request's close.
    QCOMPARE(subCommands(*m_slave), (QList<int> { 38, 38, 40, 38, 39, 39, 39, 40 }));
    QVERIFY(manager()->pendingTransmissions().isEmpty());
}

void TestDataTransmission::identicalSendSuppressedUntilItsFirstFrame()
{
    // 200 bytes fit into one frame, so the first data frame carries the whole block.
    QByteArray const names = ScriptedSlaveMachine::pattern(200, 3);
    TransferRecorder recorder(manager());
    // The slave holds back its echo until the test lets it go.
    bool hold = true;
    // A handler that returns true keeps the slave from answering the frame itself. hold is
    // captured by reference, so clearing it later gives the following transfers back to the
    // slave's own script.
    m_slave->setHandler(38, [&hold](QByteArray const &) { return hold; });

    QVERIFY(manager()->sendData(ReceiveSelectionsNamesOnCan, names));
    // The repeated send returns true as well, although it adds nothing to the queue.
    QVERIFY(manager()->sendData(ReceiveSelectionsNamesOnCan, names));
    QVERIFY(manager()->pendingTransmissions().isEmpty());
    // Other bytes, or another type, wait their turn.
    QVERIFY(manager()->sendData(ReceiveSelectionsNamesOnCan, names.left(100)));
    // The same bytes under another type are not a duplicate: type and content must both match.
    QVERIFY(manager()->sendData(ReceivePricesZeroBandOnCan, names));
    QCOMPARE(manager()->pendingTransmissions().size(), 2);

    // The open has to arrive while hold is still true. Released earlier, the slave would echo it
    // by itself and the open sent by the test would be a second one.
    QTRY_COMPARE(m_slave->payloads(38).size(), 1);
    hold = false;
    m_slave->sendOpen(ReceiveSelectionsNamesOnCan, names.size());
    QTRY_COMPARE(m_slave->payloads(39).size(), 1);
    // The block has gone into its frame: the same bytes are a new transfer now.
    QVERIFY(manager()->sendData(ReceiveSelectionsNamesOnCan, names));
    QCOMPARE(manager()->pendingTransmissions().size(), 3);
    // The slave answers the master's close; a close of its own before that would be a failed send.
    QTRY_COMPARE(m_slave->payloads(40).size(), 1);
    m_slave->sendClose();
    // Four sends complete: the first one, the 100 bytes, the prices and the repeated names. The
    // slave lists only three blocks, because the first transfer's open was kept from its script by
    // the handler and the test answered in its place.
    QTRY_COMPARE(recorder.events.size(), 4);
    QCOMPARE(recorder.events.count(QStringLiteral("sent")), 4);
    QTRY_COMPARE(m_slave->receivedBlocks().size(), 3);
    QCOMPARE(m_slave->receivedBlocks().at(0).data, names.left(100));
    QCOMPARE(m_slave->receivedBlocks().at(1).type, int(ReceivePricesZeroBandOnCan));
    QCOMPARE(m_slave->receivedBlocks().at(2).data, names);
}

void TestDataTransmission::refusals()
{
    LogCatcher log;
    // This manager never gets a remote address, so both calls must fail before anything is
    // started.
    DataTransmissionManager unaddressed(CanZt::ChannelSecondSlaveMachine);
    QVERIFY(!unaddressed.requestData(SendSetup));
    QVERIFY(!unaddressed.sendData(ReceiveSetup, QByteArray("x")));
    // The expected text contains the full method signature, so a renamed method, namespace or
    // parameter type changes it. The count of 1 also rules out a message logged twice.
    QCOMPARE(log.count(QStringLiteral("bool MultiMachines::DataTransmissionManager::requestData("
                                      "MultiMachines::DataTransmissionType) No slave machine address defined."),
                 LogLevel::Error),
        1);
    QCOMPARE(log.count(QStringLiteral("bool MultiMachines::DataTransmissionManager::sendData("
                                      "MultiMachines::DataTransmissionType, const QByteArray&) No slave machine "
                                      "address defined."),
                 LogLevel::Error),
        1);
    QCOMPARE(unaddressed.mode(), DataTransmissionManager::Standby);

    // The open frame could not announce it: refused whole, nothing queued or sent.
    QVERIFY(!manager()->sendData(ReceiveSetup, QByteArray(65536, 'a')));
    QVERIFY(log.contains(QStringLiteral("Data block too large: 65536 bytes, at most 65535"), LogLevel::Error));
    QCOMPARE(manager()->mode(), DataTransmissionManager::Standby);
    // With a transfer running, the size check still comes before queuing: the 70000 bytes are
    // refused and the pending list stays empty.
    QVERIFY(manager()->requestData(SendSetup));
    QVERIFY(!manager()->sendData(ReceiveSetup, QByteArray(70000, 'a')));
    QVERIFY(manager()->pendingTransmissions().isEmpty());
    // The largest block goes.
    QVERIFY(manager()->sendData(ReceiveSetup, QByteArray(65535, 'b')));
    // The block waits behind the request started above. The test ends with both unfinished and
    // leaves them to cleanup().
    QCOMPARE(manager()->pendingTransmissions().size(), 1);
}

void TestDataTransmission::silentSlave_data()
{
    QTest::addColumn<bool>("request");
    QTest::newRow("request") << true;
    QTest::newRow("send") << false;
}

void TestDataTransmission::silentSlave()
{
    QFETCH(bool, request);
    // 60 s become 600 ms.
    TimerScale::setFactor(0.01);
    // A silent slave still records the frames it gets, which lets the test see the second open
    // further down.
    m_slave->setFault(ScriptedSlaveMachine::FaultSilent);
    TransferRecorder recorder(manager());
    LogCatcher log;
    if (request)
        QVERIFY(manager()->requestData(SendSetup));
    else
        QVERIFY(manager()->sendData(ReceiveSetup, QByteArray("setup")));
    // Queued behind the first transfer to show that a time-out does not stall the queue. It meets
    // the same silence and times out in its turn.
    QVERIFY(manager()->requestData(SendSelectionsStatusToMaster));

    QString const failure = request ? QStringLiteral("requestFailed") : QStringLiteral("sendingFailed");
    // At least 2 rather than exactly 2, and only the first pair is compared: the queued request
    // reports its own pair of failures later.
    QTRY_VERIFY(recorder.events.size() >= 2);
    QCOMPARE(recorder.events.mid(0, 2), (QStringList { failure, QStringLiteral("communicationError") }));
    QVERIFY(
        log.contains(QStringLiteral("DataTransmissionManager: transmission sequence timed out !"), LogLevel::Warning));
    // The queued request follows.
    QTRY_COMPARE(m_slave->payloads(38).size(), 2);
    // Type 7 with length 0 identifies this open as the queued request, not a repeat of the first
    // one.
    QCOMPARE(m_slave->payloads(38).at(1), ScriptedSlaveMachine::words({ 38, 7, 0 }));
    QTRY_COMPARE(recorder.events.size(), 4);
    QCOMPARE(recorder.events.mid(2),
        (QStringList { QStringLiteral("requestFailed"), QStringLiteral("communicationError") }));
    QCOMPARE(manager()->mode(), DataTransmissionManager::Standby);
}

void TestDataTransmission::refusingSlave()
{
    m_slave->setFault(ScriptedSlaveMachine::FaultRefuse);
    TransferRecorder recorder(manager());
    LogCatcher log;
    // Returns true although the slave refuses: the refusal only shows once the open frame is on
    // its way.
    QVERIFY(manager()->requestData(SendSetup));
    QByteArray const setup = ScriptedSlaveMachine::pattern(400, 9);
    QVERIFY(manager()->sendData(ReceiveSetup, setup));
    // The slave takes frames again as soon as the error is out, before the queue resumes.
    DataTransmissionManager::Mode modeAtError = DataTransmissionManager::Sender;
    // modeAtError starts as Sender, so the later wait for Standby can end only after the inner
    // lambda has run. The zero timer reads the mode on a later event loop pass, when the manager
    // has finished its own handling of the error, not in the middle of the signal.
    connect(manager(), &DataTransmissionManager::communicationError, this, [this, &modeAtError]() {
        m_slave->setFault(ScriptedSlaveMachine::FaultNone);
        QTimer::singleShot(0, this, [this, &modeAtError]() { modeAtError = manager()->mode(); });
    });
    QTRY_COMPARE(recorder.events.size(), 1);
    // A refused open reports communicationError alone, unlike a time-out, where requestFailed or
    // sendingFailed comes first.
    QCOMPARE(recorder.events, QStringList { QStringLiteral("communicationError") });
    QVERIFY(
        log.contains(QStringLiteral("Communication error or timeout. Data transmission failed"), LogLevel::Warning));
    QTRY_COMPARE(modeAtError, DataTransmissionManager::Standby);
    // The queue resumes without waiting for another transfer.
    QTRY_COMPARE(recorder.events, (QStringList { QStringLiteral("communicationError"), QStringLiteral("sent") }));
    QCOMPARE(m_slave->receivedBlocks().size(), 1);
    QCOMPARE(m_slave->receivedBlocks().first().data, setup);
}

void TestDataTransmission::refusedFrameEndsTheTransfer_data()
{
    // The refused column names the master's frame that meets the clogged channel. The slave's open
    // provokes the echo in a request and the first data frame in a send; the slave's close
    // provokes the closing answer.
    QTest::addColumn<bool>("request");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("failure");
    QTest::newRow("echo of the slave's open") << true << "BANK_OPEN_DATA_TRANSMISSION"
                                              << "requestFailed";
    QTest::newRow("answer to the slave's close") << true << "BANK_CLOSE_DATA_TRANSMISSION"
                                                 << "requestFailed";
    QTest::newRow("first data frame") << false << "BANK_DATA_TRANSMISSION"
                                      << "sendingFailed";
}

// A frame of the transfer the channel refuses ends it at once, as its time-out would: the failure and the
// communication error, the manager idle, no block delivered.
void TestDataTransmission::refusedFrameEndsTheTransfer()
{
    QFETCH(bool, request);
    QFETCH(QString, refused);
    QFETCH(QString, failure);
    QByteArray const block = ScriptedSlaveMachine::pattern(100, Seed);
    bool const atClose = refused == QLatin1String("BANK_CLOSE_DATA_TRANSMISSION");
    // The slave answers the master's first open itself only for the close row; the test sends its frames.
    int opens = 0;
    // In the close row the first open makes ++opens equal to 1, the handler returns false and the
    // slave answers; the echo makes it 2, the handler returns true and the slave sends no data by
    // itself. In the other rows !atClose is already true, so the slave never answers an open and
    // opens stays 0.
    m_slave->setHandler(
        ScriptedSlaveMachine::CommandOpen, [&opens, atClose](QByteArray const &) { return !atClose || ++opens > 1; });
    m_slave->setBlock(SendSelectionsStatusToMaster, block);
    TransferRecorder recorder(manager());
    if (request)
        QVERIFY(manager()->requestData(SendSelectionsStatusToMaster));
    else
        QVERIFY(manager()->sendData(ReceivePricesZeroBandOnCan, block));
    // The close row has seen the master's open and its echo, the other rows only the open.
    QTRY_COMPARE(m_slave->payloads(ScriptedSlaveMachine::CommandOpen).size(), atClose ? 2 : 1);
    // Earlier frames must be off the bus before the channel is clogged, otherwise one of them
    // could be refused instead of the frame under test.
    QTRY_VERIFY(!CanBus::instance()->isInterfaceBusy());
    if (atClose) {
        // The whole block arrives before the clog, so that only the answer to the close is left to
        // fail.
        m_slave->sendData(block);
        QTRY_COMPARE(recorder.received.size(), 1);
        QTRY_VERIFY(!CanBus::instance()->isInterfaceBusy());
    }
    LogCatcher log;
    // The slave's frame leaves on the next event-loop pass, once the channel refuses.
    if (atClose)
        m_slave->sendClose();
    else
        m_slave->sendOpen(request ? SendSelectionsStatusToMaster : ReceivePricesZeroBandOnCan, block.size());
    // No event loop pass may come between queuing the slave's frame and this call. Otherwise the
    // master could answer while its channel still accepts frames, and nothing would be refused.
    QVERIFY(m_slave->clogMasterChannel());
    QTRY_COMPARE(recorder.events, (QStringList { failure, QStringLiteral("communicationError") }));
    QVERIFY(log.contains(
        QStringLiteral("DataTransmissionManager: Failed to send \"%1\" command").arg(refused), LogLevel::Error));
    QCOMPARE(manager()->mode(), DataTransmissionManager::Standby);
    // This holds for the close row too, where the 100 bytes had already arrived in full.
    QVERIFY(recorder.blocks.isEmpty());
}

void TestDataTransmission::foreignMessagesChangeNothing()
{
    // A second slave on the same link, able to send well-formed frames from an address the manager
    // was not given.
    ScriptedSlaveMachine &other = m_link->addSlave(OtherSlaveAddress);
    TransferRecorder recorder(manager());
    // The slave answers nothing by itself: the test writes its side.
    m_slave->setHandler(38, [](QByteArray const &) { return true; });
    m_slave->setHandler(40, [](QByteArray const &) { return true; });
    QVERIFY(manager()->requestData(SendSetup));
    QTRY_COMPARE(m_slave->payloads(38).size(), 1);

    m_slave->sendOpen(SendSetup, 6);
    // Waits for the echo of the slave's open, so the data that follows falls into an open
    // transfer.
    QTRY_COMPARE(m_slave->payloads(38).size(), 2);
    m_slave->sendData("abc");
    // Another address, another CAN command, another sub-command: none of them is part of the block.
    other.sendData("XXX");
    other.sendClose();
    // Right sender and a payload shaped like a data frame, but sent under CAN command 91.
    m_slave->board().sendMessage(m_link->masterAddress(), 91, ScriptedSlaveMachine::words({ 39, 3 }) + "YYY");
    m_slave->sendTemperature(QByteArray("+4.50"));
    m_slave->sendData("def");
    m_slave->sendClose();
    QTRY_COMPARE(recorder.events, QStringList { QStringLiteral("received 1 6") });
    QCOMPARE(recorder.blocks.first(), QByteArray("abcdef"));
    // 3 of 6 bytes is 50 and 6 of 6 is 100. A foreign frame of 3 bytes taken into the block would
    // add a third value of 150.
    QCOMPARE(recorder.received, (QList<int> { 50, 100 }));
    QTRY_COMPARE(m_slave->payloads(40).size(), 1);
}

void TestDataTransmission::standbyIgnoresEverything()
{
    TransferRecorder recorder(manager());
    LogCatcher log;
    // No transfer is started in this test, so it connects the manager to the bus itself. Otherwise
    // the frames might never reach it and the test would prove nothing.
    manager()->connectToCanBus();
    m_slave->sendOpen(SendSetup, 3);
    m_slave->sendData("abc");
    m_slave->sendClose();
    // Each of them acknowledged by the master, hence handed to the rules.
    QTRY_COMPARE(m_slave->board().messages(1).size(), 3);
    // Gives any late reaction a chance to happen before the checks that nothing did.
    QCoreApplication::processEvents();
    QVERIFY(recorder.events.isEmpty());
    QVERIFY(recorder.received.isEmpty());
    QCOMPARE(subCommands(*m_slave), QList<int>());
    QCOMPARE(log.count(QStringLiteral("DataTransmissionManager")), 0);
}

void TestDataTransmission::earlyCloseAndSecondOpen_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("request");
    QTest::addColumn<QString>("outcome");
    // The slave may hold only part of the block: not sent, but the slave answered, so no communication error.
    QTest::newRow("early close of a send") << int(ScriptedSlaveMachine::FaultEarlyClose) << false << "sendingFailed";
    QTest::newRow("second open during a send") << int(ScriptedSlaveMachine::FaultSecondOpen) << false << "sent";
    QTest::newRow("second open during a request")
        << int(ScriptedSlaveMachine::FaultSecondOpen) << true << "received 1 1000";
    QTest::newRow("duplicate frames of a request")
        << int(ScriptedSlaveMachine::FaultDuplicateData) << true << "received 1 2000";
}

void TestDataTransmission::earlyCloseAndSecondOpen()
{
    QFETCH(int, fault);
    QFETCH(bool, request);
    QFETCH(QString, outcome);
    // 1000 bytes travel as 270, 270, 270 and 190, enough frames for a fault to strike in
    // mid-transfer.
    QByteArray const block = ScriptedSlaveMachine::pattern(1000, 4);
    m_slave->setFault(ScriptedSlaveMachine::Fault(fault));
    TransferRecorder recorder(manager());
    if (request) {
        m_slave->setBlock(SendSetup, block);
        QVERIFY(manager()->requestData(SendSetup));
    } else {
        QVERIFY(manager()->sendData(ReceiveSetup, block));
    }
    // The list is compared whole, so an additional communicationError would fail the row.
    QTRY_COMPARE(recorder.events, QStringList { outcome });
    QCOMPARE(manager()->mode(), DataTransmissionManager::Standby);
    if (fault == ScriptedSlaveMachine::FaultEarlyClose) {
        // The second chunk may cross the slave's close; no later one goes.
        QVERIFY(m_slave->payloads(39).size() <= 2);
        // A further pass of the event loop, in case another chunk was still waiting to go out.
        QCoreApplication::processEvents();
        QVERIFY(m_slave->payloads(39).size() <= 2);
    } else if (fault == ScriptedSlaveMachine::FaultSecondOpen && !request) {
        // Every chunk went, once each and in order.
        QTRY_COMPARE(m_slave->payloads(40).size(), 1);
        // Joins the data frames without their 4 byte headers. A lost, repeated or swapped chunk
        // would make the result differ from the block.
        QByteArray received;
        for (QByteArray const &frame : m_slave->payloads(39))
            received.append(frame.mid(4));
        QCOMPARE(received, block);
    } else if (fault == ScriptedSlaveMachine::FaultSecondOpen) {
        QCOMPARE(recorder.blocks.first(), block);
    } else {
        // Data frames carry no sequence number, only 39 and their byte count, so a repeat is taken
        // as new data. Each chunk is expected twice in a row, which makes 2000 bytes; the last
        // mid() returns just the remaining 190.
        QByteArray doubled;
        for (int i = 0; i < block.size(); i += 270)
            doubled.append(block.mid(i, 270)).append(block.mid(i, 270));
        QCOMPARE(recorder.blocks.first(), doubled);
    }
}

void TestDataTransmission::percentagesWithoutPositiveLength_data()
{
    QTest::addColumn<int>("announced");
    QTest::addColumn<bool>("openFirst");
    QTest::addColumn<QList<int>>("progress");
    // Two frames of 100 bytes follow in each row. Against 100 announced they give 100 and 200,
    // against 400 they give 25 and 50. The -1 is never sent, because that row skips the open
    // frame.
    QTest::newRow("length 0") << 0 << true << QList<int> { 0, 0 };
    QTest::newRow("no open frame") << -1 << false << QList<int> { 0, 0 };
    QTest::newRow("more than announced") << 100 << true << QList<int> { 100, 200 };
    QTest::newRow("half") << 400 << true << QList<int> { 25, 50 };
}

void TestDataTransmission::percentagesWithoutPositiveLength()
{
    QFETCH(int, announced);
    QFETCH(bool, openFirst);
    QFETCH(QList<int>, progress);
    // An earlier transfer leaves its length behind; it must not count for the next one.
    m_slave->setBlock(SendSetup, QByteArray(50, 'z'));
    TransferRecorder recorder(manager());
    QVERIFY(manager()->requestData(SendSetup));
    QTRY_COMPARE(recorder.events.size(), 1);
    // Drops the progress of the 50 byte transfer. Were its length still in force, the row without
    // an open frame would report 200 and 400 instead of 0 and 0.
    recorder.received.clear();

    // Installed only now, since the first transfer relied on the slave answering by itself.
    m_slave->setHandler(38, [](QByteArray const &) { return true; });
    m_slave->setHandler(40, [](QByteArray const &) { return true; });
    QVERIFY(manager()->requestData(SendSetup));
    // Open and echo of the first transfer plus the open of the second make 3. The slave's open
    // below draws one more echo, hence 4.
    QTRY_COMPARE(m_slave->payloads(38).size(), 3);
    if (openFirst) {
        m_slave->sendOpen(SendSetup, announced);
        QTRY_COMPARE(m_slave->payloads(38).size(), 4);
    }
    m_slave->sendData(QByteArray(100, 'a'));
    m_slave->sendData(QByteArray(100, 'b'));
    m_slave->sendClose();
    QTRY_COMPARE(recorder.events.size(), 2);
    // The block is delivered with its 200 bytes whatever length was announced: the length affects
    // only the percentages.
    QCOMPARE(recorder.events.last(), QStringLiteral("received 1 200"));
    QCOMPARE(recorder.received, progress);
}

void TestDataTransmission::receivedBlockBeyondTheLimit()
{
    // Its length word wraps: 66000 bytes announce 464.
    m_slave->setBlock(SendSetup, ScriptedSlaveMachine::pattern(66000, 5));
    TransferRecorder recorder(manager());
    LogCatcher log;
    QVERIFY(manager()->requestData(SendSetup));
    QTRY_COMPARE(
        recorder.events, (QStringList { QStringLiteral("requestFailed"), QStringLiteral("communicationError") }));
    QVERIFY(log.contains(QStringLiteral("Received block exceeds 65535 bytes"), LogLevel::Error));
    QCOMPARE(manager()->mode(), DataTransmissionManager::Standby);
    QVERIFY(recorder.blocks.isEmpty());
    // 242 full frames hold 65340 bytes. The next one would bring 65610, beyond 65535, so the
    // transfer ends there without reporting progress for it.
    QCOMPARE(recorder.received.size(), 242);
}

void TestDataTransmission::destroyedAfterTheBus()
{
    // One transfer running and one queued, so the manager still has work in hand when the bus
    // disappears.
    QVERIFY(manager()->sendData(ReceiveSetup, QByteArray(1000, 'q')));
    QVERIFY(manager()->requestData(SendSetup));
    // A first data frame at the slave proves that the send is under way, not merely requested.
    QTRY_VERIFY(!m_slave->payloads(39).isEmpty());
    CanBus::deleteInstance();
    QVERIFY(!CanBus::hasInstance());
    // Its rule goes unregistered and nothing is sent: no bus is made anew for it.
    m_manager.reset();
    // Anything the destructor had posted would run here and could create the bus again.
    QCoreApplication::processEvents();
    QVERIFY(!CanBus::hasInstance());
    QVERIFY(m_slave->payloads(40).isEmpty());
}

// Runs the tests under a QCoreApplication, which supplies the event loop for sockets and timers
// without a GUI. The moc include after it is needed because the Q_OBJECT class is defined in a
// source file.
QTEST_GUILESS_MAIN(TestDataTransmission)
#include "tst_datatransmission.moc"
