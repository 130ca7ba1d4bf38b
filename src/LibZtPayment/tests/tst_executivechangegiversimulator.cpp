/*
 * Drives the change giver simulator against a scripted machine and compares bytes, states, credit
 * and log lines. Most tests use Stepper, which stays on the test thread and calls the timer slots
 * by hand: a send step emits a byte, the machine answers it, and handleByte moves the state on.
 * The last tests use WorkerLine, where the simulator sits behind its router on a second thread and
 * its own timers set the pace. In both, the machine records commands, accepted-data blocks,
 * selections and faults, and an empty fault list at the end shows that the byte stream made sense
 * to it.
 */
#include "LogCounting.h"
#include "LogLineCatcher.h"
#include "ScriptedExecutiveMachine.h"

#include "payment/interface/InterfaceReaderSimulator.h"
#include "payment/simulators/ExecutiveChangeGiverDeviceSimulator.h"

#include "Log.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <functional>

using Sim = ExecutiveChangeGiverDeviceSimulator;
using Machine = ScriptedExecutiveMachine;
using Bytes = QList<int>;

// Makes the state usable as a table column and in QFETCH. The macro has to stand outside any
// namespace and before the first such use.
Q_DECLARE_METATYPE(Sim::State)

namespace {

// The simulator on this thread, stepped by hand: the test runs each send step and hands the machine's answer
// back at once. The event loop never runs, so the simulator's own timers never expire.
class Stepper
{
public:
    // A simulator whose scaling factor a test may choose.
    class Simulator : public Sim
    {
    public:
        using AbstractDeviceSimulator::setScalingFactor;
    };

    // The lambda is connected before the simulator is enabled, so no byte is missed. Sender and
    // context share one thread, so the call is direct and sent has already grown when a send step
    // returns.
    explicit Stepper(QString const &model = QStringLiteral("DEFAULT"))
    {
        QObject::connect(&sim, &Sim::executiveByteWritten, &sim, [this](uchar byte) { sent.append(byte); });
        sim.setModel(model);
        sim.setEnabled(true);
    }

    // One send step and the machine's answer: the byte sent, or -1.
    int exchange()
    {
        // A send step returns nothing itself, so the size of the list tells whether a byte went
        // out.
        int const before = sent.size();
        sim.onTxTimerTimeout();
        if (sent.size() == before)
            return -1;
        // The byte is copied before the answer is handled, so the return value is the byte of this
        // step whatever the answer sets off.
        int const byte = sent.last();
        for (char const answer : machine.answer(quint8(byte)))
            lastResult = sim.handleByte(quint8(answer));
        return byte;
    }

    // Exchanges until the condition holds; false after too many.
    bool exchangeUntil(std::function<bool()> const &condition)
    {
        // The limit makes a stuck simulator fail instead of hang. The condition is tested before
        // each exchange: if it already holds, nothing is sent, so a test that wants to leave a
        // state and come back must make one exchange first.
        for (int n = 0; n < 400; ++n) {
            if (condition())
                return true;
            exchange();
        }
        // Looks once more, as the last exchange of the loop may have met the condition.
        return condition();
    }

    // Stops on entering the state, before a byte of that state is sent. After StateCredit, for
    // example, the next send step is the one that sends 0x32.
    bool exchangeUntilState(Sim::State state)
    {
        return exchangeUntil([this, state] { return sim.state() == state; });
    }

    // The machine's first PNAK and the whole first block, up to the status commands.
    bool start()
    {
        // In the initial state this step sends nothing but opens the wait for an answer. Without
        // it the PNAK would count as unexpected and be logged as such.
        exchange();
        sim.handleByte(Sim::Pnak);
        return exchangeUntilState(Sim::StateStatus);
    }

    // Exchanges until the machine has read one more accepted-data block.
    bool nextBlock()
    {
        // The count is taken on entry, so blocks read earlier do not satisfy the wait.
        int const blocks = machine.blocks.size();
        return exchangeUntil([this, blocks] { return machine.blocks.size() > blocks; });
    }

    Simulator sim;
    Machine machine;
    // Every byte written since construction, oldest first. It is never cleared; tests note the
    // size and compare the part after it.
    QList<int> sent;
    // What handleByte returned for the latest answer byte. If the machine stays silent it keeps
    // the value of an earlier exchange.
    bool lastResult = true;
};

// Tests compare the count exactly, so a message logged twice fails just as a missing one does.
int logged(LogLineCatcher const &catcher, LogLevel::Level level, QString const &text)
{
    return countLines(catcher, level, Log::Payment, text);
}

// The router with its real simulators on a worker thread, the scripted machine answering from this one.
class WorkerLine
{
public:
    // The router is created here without a parent, since an object with a parent cannot change
    // threads, and the link is attached before the move. moveToThread must be called from the
    // thread the object lives in, which is still this one.
    WorkerLine()
        : router(new InterfaceReaderSimulator)
        , link(router)
    {
        thread.start();
        router->moveToThread(&thread);
    }
    // The router is deleted on its own thread, because Qt timers must be stopped where they run.
    // The blocking call returns once it is gone; only then is the thread told to quit and waited
    // for, as destroying a running QThread aborts the program.
    ~WorkerLine()
    {
        InterfaceReaderSimulator *const doomed = router;
        QMetaObject::invokeMethod(
            doomed, [doomed] { delete doomed; }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    }

    // Returns only when the work has run, so callers may capture locals by reference and read the
    // results right after. Calling it from the worker thread itself would deadlock.
    void onThread(std::function<void()> const &work)
    {
        QMetaObject::invokeMethod(router, work, Qt::BlockingQueuedConnection);
    }
    // The object lives on the worker thread. Tests read its timers and its enabled flag inside
    // onThread.
    Sim *sim() const { return router->executiveChangeGiverDeviceSimulator(); }
    // A new simulator is disabled; choosing the Executive protocol on the router brings it to
    // life. This runs on the worker thread, where the timers have to be started.
    void startExecutive()
    {
        onThread([this] { router->setGeneralProtocol(Payment::GeneralProtocolExe); });
    }

    // Members are initialised in this order: link is built from router, so it has to come after
    // it.
    QThread thread;
    InterfaceReaderSimulator *router;
    ExecutiveMachineLink link;
};

// Goes through quint8 because a plain char may be signed: 0xDD would otherwise become -35 and not
// match the expected 221.
QList<int> toInts(QByteArray const &bytes)
{
    QList<int> ints;
    for (char const byte : bytes)
        ints.append(quint8(byte));
    return ints;
}

} // namespace

// The Executive change giver simulator as the machine's Executive protocol meets it: bytes sent on its own
// timers, one answer byte of the machine each, accepted-data blocks read back by the scripted machine.
class TestExecutiveChangeGiverSimulator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void start();
    void pnak_data();
    void pnak();
    void unexpectedBytes();
    void acceptedDataBlock_data();
    void acceptedDataBlock();
    void statusAnswers_data();
    void statusAnswers();
    void creditAnswers_data();
    void creditAnswers();
    void priceDisplay();
    void vendSequencePerModel_data();
    void vendSequencePerModel();
    void vendResult_data();
    void vendResult();
    void vendAnswerAfterTheLongWait();
    void dataAnswers();
    void remoteSelection_data();
    void remoteSelection();
    void switchToHi();
    void remoteSelectionWaitsForTheHiExchange();
    void remoteSelectionWhileAnAnswerIsAwaited_data();
    void remoteSelectionWhileAnAnswerIsAwaited();
    void answerTimeout_data();
    void answerTimeout();
    void commTimeout();
    void sameStateOnlyLogs();
    void stateTexts_data();
    void stateTexts();
    void simulationOperations_data();
    void simulationOperations();
    void disabledIsSilent();
    void modelFromEnvironment_data();
    void modelFromEnvironment();

    // From here on the simulator runs on a worker thread with an event loop, so its timers expire
    // by themselves.
    void cadenceOnWorkerThread();
    void hiHandOverThroughTheRouter();
    void hiFileTransferThroughTheRouter();
    void silentMachineOnWorkerThread();
    void settingsQueuedOntoTheSimulatorThread();
};

// The state type is registered so that QSignalSpy can record it as a signal argument. EXE_MODEL is
// removed because the simulator reads it when constructed: a value left in the caller's shell
// would change the vend sequence in the worker thread tests, which do not set a model.
void TestExecutiveChangeGiverSimulator::initTestCase()
{
    qRegisterMetaType<Sim::State>();
    qunsetenv("EXE_MODEL");
}

void TestExecutiveChangeGiverSimulator::start()
{
    Stepper s;
    LogLineCatcher catcher;
    // Silent until the machine's PNAK, waiting one second at a time.
    for (int n = 0; n < 3; ++n) {
        // A step in the initial state sends nothing yet starts an answer wait, which is ended by
        // hand below. Each round logs the send step once, hence the three messages counted at the
        // end.
        QCOMPARE(s.exchange(), -1);
        QVERIFY(s.sim.isAnswerExpected());
        QCOMPARE(s.sim.answerTimerInterval(), Sim::AnswerWaitMs);
        s.sim.onRxTimeoutTimer();
    }
    QCOMPARE(s.sim.state(), Sim::StateInit);
    QVERIFY(!s.sim.device()->operational());
    // The first PNAK does two things: it makes the device operational and starts the first
    // accepted-data block.
    QVERIFY(s.sim.handleByte(Sim::Pnak));
    QCOMPARE(s.sim.state(), Sim::StateSendingCreditData);
    QVERIFY(s.sim.device()->operational());
    // One byte per acknowledgement, then the status commands.
    for (int n = 0; n < 12; ++n)
        s.exchange();
    // Accept-data command 0x38, four credit nibbles, the scaling factor 5 as 0x25 0x20, the
    // decimals as a set bit (1 << 2 is 4, so 0x24), the flags, and data sync 0x39. The two 0x31
    // are status commands.
    QCOMPARE(s.sent, (Bytes { 0x38, 0x20, 0x20, 0x20, 0x20, 0x25, 0x20, 0x24, 0x20, 0x39, 0x31, 0x31 }));
    QCOMPARE(s.machine.blocks.size(), 1);
    QCOMPARE(s.machine.blocks.first().credit, 0);
    QCOMPARE(s.machine.blocks.first().scalingFactor, 5);
    QCOMPARE(s.machine.blocks.first().decimals, 2);
    QCOMPARE(s.machine.faults, QStringList());
    QCOMPARE(logged(catcher, LogLevel::Debug, QStringLiteral("Sending command in state \"INIT\"")), 3);
    QCOMPARE(logged(catcher, LogLevel::Debug,
                 QStringLiteral("bool ExecutiveChangeGiverDeviceSimulator::handlePNAK() \"Got PNAK response in state "
                                "INIT\"")),
        1);
}

void TestExecutiveChangeGiverSimulator::pnak_data()
{
    // Where the machine's PNAK comes: the block is sent again from its first byte and read whole.
    QTest::addColumn<QString>("moment");
    QTest::newRow("init, awaited") << "init";
    QTest::newRow("init, before any byte") << "unawaited";
    QTest::newRow("status") << "status";
    QTest::newRow("in the middle of the block") << "block";
    QTest::newRow("in the middle of a price block") << "price";
}

// Brings the simulator to the named moment, gives it a PNAK in place of the usual answer and
// checks that a whole credit block follows, whatever was under way.
void TestExecutiveChangeGiverSimulator::pnak()
{
    QFETCH(QString, moment);
    Stepper s;
    LogLineCatcher catcher;
    if (moment == QLatin1String("init")) {
        s.exchange();
        QVERIFY(s.sim.handleByte(Sim::Pnak));
    } else if (moment == QLatin1String("unawaited")) {
        // No send step came first, so no answer is awaited. The PNAK is still obeyed, only with a
        // log line.
        QVERIFY(s.sim.handleByte(Sim::Pnak));
        QCOMPARE(logged(catcher, LogLevel::Info, QStringLiteral("Got PNAK while not expected, will init device")), 1);
    } else {
        QVERIFY(s.start());
        s.sim.simulateCoinsInsertionWithValue(100, 2);
        if (moment == QLatin1String("status")) {
            // The answer to a status command.
            s.sim.onTxTimerTimeout();
            QCOMPARE(s.sent.last(), 0x31);
        } else {
            if (moment == QLatin1String("price")) {
                s.sim.setAlignmentMode(Payment::ExecutiveAlignmentRequestOnly);
                // Answer 30 means a price of 30 * 5 = 150 against a credit of 100. With alignment
                // on, the simulator then sends the price in a block instead of refusing.
                s.machine.creditAnswers = { 30 };
                QVERIFY(s.exchangeUntilState(Sim::StateSendingPriceDataStart));
            } else {
                // One status exchange notices the new coin and moves on to the credit block.
                s.exchange();
            }
            // The accept-data command and two data bytes go.
            for (int n = 0; n < 3; ++n)
                s.exchange();
            // The third data byte goes out and stays unanswered. It is 0x20 in both cases: 100 / 5
            // is 0x14 and 150 / 5 is 0x1E, so the third nibble is 0 either way.
            s.sim.onTxTimerTimeout();
            QCOMPARE(s.sent.last(), 0x20);
        }
        // Drops the blocks read on the way here, so the count below covers only what follows the
        // PNAK.
        s.machine.blocks.clear();
        QVERIFY(s.sim.handleByte(Sim::Pnak));
    }
    QCOMPARE(s.sim.state(), Sim::StateSendingCreditData);
    QCOMPARE(s.exchange(), 0x38);
    QVERIFY(s.exchangeUntilState(Sim::StateStatus));
    QCOMPARE(s.machine.blocks.size(), 1);
    // The coin is inserted only in the cases that ran start(). An interrupted price block also
    // ends in 100, the real credit, and not in the 150 that was being shown.
    int const credit = moment == QLatin1String("init") || moment == QLatin1String("unawaited") ? 0 : 100;
    QCOMPARE(s.machine.blocks.first().credit, credit);
    QCOMPARE(s.machine.faults, QStringList());
}

// Two kinds of unwanted byte: one that comes while an answer is awaited but does not fit the
// state, and one that comes when nothing is awaited. Both return false and leave the state as it
// was.
void TestExecutiveChangeGiverSimulator::unexpectedBytes()
{
    Stepper s;
    LogLineCatcher catcher;
    // In the initial state only a PNAK is taken.
    s.exchange();
    QVERIFY(!s.sim.handleByte(5));
    QCOMPARE(s.sim.state(), Sim::StateInit);
    QCOMPARE(logged(catcher, LogLevel::Warning,
                 QStringLiteral("bool ExecutiveChangeGiverDeviceSimulator::handleInitResp(quint8) \"Got unexpected "
                                "byte 5 in init state !\"")),
        1);
    // Still works after the refused byte, since the simulator stayed in its initial state and goes
    // on waiting for a PNAK.
    QVERIFY(s.start());
    // A byte that no byte sent awaits.
    QVERIFY(!s.sim.handleByte(0x00));
    QCOMPARE(logged(catcher, LogLevel::Warning, QStringLiteral("Got RX byte while not expected !")), 1);
    QCOMPARE(s.sim.state(), Sim::StateStatus);
}

// Credit travels as a count of scaling factor units in four nibbles. 250 by 5 is 50, or 0x32, so
// 0x22 goes first and 0x23 next.
void TestExecutiveChangeGiverSimulator::acceptedDataBlock_data()
{
    QTest::addColumn<int>("credit");
    QTest::addColumn<int>("scalingFactor");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("flags");
    // The value's nibbles, least significant first, and the flags nibble as sent.
    QTest::addColumn<Bytes>("valueBytes");
    QTest::addColumn<int>("flagsNibble");
    QTest::newRow("250 by 5") << 250 << 5 << 2 << "" << Bytes { 0x22, 0x23, 0x20, 0x20 } << 0;
    QTest::newRow("nothing") << 0 << 5 << 2 << "" << Bytes { 0x20, 0x20, 0x20, 0x20 } << 0;
    // Uses all four nibbles with different digits, so any swap in their order shows.
    QTest::newRow("four nibbles") << 0xABCD * 5 << 5 << 2 << "" << Bytes { 0x2D, 0x2C, 0x2B, 0x2A } << 0;
    // 24 / 5 is 4, and the remainder of 4 is not reported: the machine reads 20.
    QTest::newRow("below the factor is cut") << 24 << 5 << 2 << "" << Bytes { 0x24, 0x20, 0x20, 0x20 } << 0;
    QTest::newRow("factor 1, no decimals") << 37 << 1 << 0 << "" << Bytes { 0x25, 0x22, 0x20, 0x20 } << 0;
    // 500 / 25 is 20, or 0x14. The factor itself is 0x19 and needs both of its nibbles.
    QTest::newRow("factor 25, one decimal") << 500 << 25 << 1 << "" << Bytes { 0x24, 0x21, 0x20, 0x20 } << 0;
    QTest::newRow("factor 200, three decimals") << 2000 << 200 << 3 << "" << Bytes { 0x2A, 0x20, 0x20, 0x20 } << 0;
    // The flags add up bit by bit: exact change 1, changed prices 2, bonus 4, key 8. A key with
    // bonus is thus 0xC, and all together 0xF.
    QTest::newRow("exact change") << 0 << 5 << 2 << "exact" << Bytes { 0x20, 0x20, 0x20, 0x20 } << 0x1;
    QTest::newRow("prices changed") << 0 << 5 << 2 << "prices" << Bytes { 0x20, 0x20, 0x20, 0x20 } << 0x2;
    QTest::newRow("key with bonus") << 0 << 5 << 2 << "key1" << Bytes { 0x20, 0x20, 0x20, 0x20 } << 0xC;
    QTest::newRow("key") << 0 << 5 << 2 << "key2" << Bytes { 0x20, 0x20, 0x20, 0x20 } << 0x8;
    QTest::newRow("all flags") << 100 << 5 << 2 << "exact prices key1" << Bytes { 0x24, 0x21, 0x20, 0x20 } << 0xF;
}

void TestExecutiveChangeGiverSimulator::acceptedDataBlock()
{
    QFETCH(int, credit);
    QFETCH(int, scalingFactor);
    QFETCH(int, decimals);
    QFETCH(QString, flags);
    QFETCH(Bytes, valueBytes);
    QFETCH(int, flagsNibble);
    Stepper s;
    // Everything is set before start(), because the first block is the one examined.
    s.sim.setScalingFactor(quint16(scalingFactor));
    s.sim.executiveDevice().setDecimals(decimals);
    s.sim.simulateCoinsInsertionWithValue(credit, decimals);
    if (flags.contains(QLatin1String("exact")))
        s.sim.simulateSetExactChange(true);
    if (flags.contains(QLatin1String("prices")))
        s.sim.simulatePricesChanged();
    if (flags.contains(QLatin1String("key1")))
        s.sim.simulateKeyInsertion(1);
    if (flags.contains(QLatin1String("key2")))
        s.sim.simulateKeyInsertion(2);
    QVERIFY(s.start());
    // The factor is split low nibble first, so 200 (0xC8) becomes 0x28 0x2C. The decimals are one
    // set bit: 3 becomes 8, the highest that fits the nibble.
    Bytes const expected = Bytes { 0x38 } + valueBytes
        + Bytes { 0x20 | (scalingFactor & 0xF), 0x20 | ((scalingFactor >> 4) & 0xF), 0x20 | (1 << decimals),
              0x20 | flagsNibble, 0x39 };
    QCOMPARE(s.sent.mid(0, 10), expected);
    QCOMPARE(s.machine.faults, QStringList());
    QCOMPARE(s.machine.blocks.size(), 1);
    Machine::AcceptedData const block = s.machine.blocks.first();
    // The integer division repeats the cut made on sending: 24 / 5 * 5 is 20.
    QCOMPARE(block.credit, credit / scalingFactor * scalingFactor);
    QCOMPARE(block.scalingFactor, scalingFactor);
    QCOMPARE(block.decimals, decimals);
    QCOMPARE(block.flags, flagsNibble);
    // The modified prices flag goes once.
    QCOMPARE(s.sim.executiveDevice().modifiedPrices.load(), false);
}

// The setup column is a list of words, each switching on one condition before a single status
// exchange. The rows show where that one answer leads.
void TestExecutiveChangeGiverSimulator::statusAnswers_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<Sim::State>("next");
    QTest::addColumn<bool>("inhibited");
    QTest::addColumn<QString>("line");
    QTest::newRow("nothing to do") << "" << Sim::StateStatus << false << "";
    QTest::newRow("inhibit") << "inhibit" << Sim::StateStatus << true << "EXE-CGD inhibited by VMC";
    // Credit already reported would normally lead to the credit command; an inhibited simulator
    // stays with status commands. The FAS type in the next row goes on regardless.
    QTest::newRow("inhibit keeps a credit waiting") << "inhibit credit" << Sim::StateStatus << true << "";
    QTest::newRow("inhibit, FAS goes on") << "inhibit credit fas" << Sim::StateCredit << true << "";
    QTest::newRow("inhibit off") << "wasInhibited" << Sim::StateStatus << false << "EXE-CGD deinhibited by VMC";
    QTest::newRow("free vend") << "free" << Sim::StateCredit << false << "Got a free vend request";
    QTest::newRow("Hi request") << "hi" << Sim::StateStatus << false << "";
    QTest::newRow("credit changed") << "coin" << Sim::StateSendingCreditData << false << "";
    QTest::newRow("flags changed") << "exact" << Sim::StateSendingCreditData << false << "";
    QTest::newRow("price display expired") << "expired" << Sim::StateSendingPriceDataEnd << false << "";
    QTest::newRow("credit reported") << "credit" << Sim::StateCredit << false << "";
    // With no credit at all, a standard type stays in status, as the first row shows; a price
    // holding type still asks with the credit command.
    QTest::newRow("non-standard type") << "holding" << Sim::StateCredit << false << "";
}

void TestExecutiveChangeGiverSimulator::statusAnswers()
{
    QFETCH(QString, setup);
    QFETCH(Sim::State, next);
    QFETCH(bool, inhibited);
    QFETCH(QString, line);
    Stepper s;
    QVERIFY(s.start());
    QStringList const steps = setup.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (steps.contains(QLatin1String("credit"))) {
        s.sim.simulateCoinsInsertionWithValue(100, 2);
        // Leaves the status state first, as exchangeUntilState would otherwise return at once.
        // Afterwards the credit has been reported, unlike in the coin setup, where the difference
        // is still open.
        s.exchange();
        QVERIFY(s.exchangeUntilState(Sim::StateStatus));
    }
    // The first exchange puts the inhibition in force; the line after this block takes it away
    // again, so the exchange under test sees the change.
    if (steps.contains(QLatin1String("wasInhibited"))) {
        s.machine.inhibit = true;
        s.exchange();
        QVERIFY(s.sim.device()->isInhibited());
    }
    s.machine.inhibit = steps.contains(QLatin1String("inhibit"));
    s.machine.freeVend = steps.contains(QLatin1String("free"));
    s.machine.hiRequest = steps.contains(QLatin1String("hi"));
    if (steps.contains(QLatin1String("fas")))
        s.sim.setExecutiveType(Payment::ExecutiveTypeFAS);
    if (steps.contains(QLatin1String("holding")))
        s.sim.setExecutiveType(Payment::ExecutiveTypePriceHolding);
    if (steps.contains(QLatin1String("coin")))
        s.sim.simulateCoinsInsertionWithValue(50, 2);
    if (steps.contains(QLatin1String("exact")))
        s.sim.simulateSetExactChange(true);
    if (steps.contains(QLatin1String("expired")))
        s.sim.onPriceDisplayTimerTimeout();
    // Created after the setup, so only lines of the exchange under test are counted.
    LogLineCatcher catcher;
    QCOMPARE(s.exchange(), 0x31);
    QVERIFY(s.lastResult);
    QCOMPARE(s.sim.state(), next);
    QCOMPARE(s.sim.device()->isInhibited(), inhibited);
    if (!line.isEmpty())
        QCOMPARE(logged(catcher, LogLevel::Debug, line), 1);
    if (steps.contains(QLatin1String("hi"))) {
        // A countdown of 0 makes the very next command the switch.
        QCOMPARE(s.sim.switchCountdown(), 0);
        QCOMPARE(s.exchange(), 0x3D);
    }
    if (next == Sim::StateSendingPriceDataEnd) {
        QVERIFY(s.nextBlock());
        // The block that ends the price display reports 0.
        QCOMPARE(s.machine.blocks.last().credit, 0);
    }
}

// One answer to the credit command per row. For the standard type the answer is a price in scaling
// factor units, 20 * 5 = 100; for the other types it is a line number whose price is looked up, 12
// giving 120. The credit afterwards is reduced only when a vend goes ahead.
void TestExecutiveChangeGiverSimulator::creditAnswers_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("credit");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("result");
    QTest::addColumn<Sim::State>("next");
    QTest::addColumn<int>("vendPrice");
    QTest::addColumn<int>("creditAfter");
    QTest::addColumn<QString>("line");
    int const standard = Payment::ExecutiveTypeStandard;
    int const holding = Payment::ExecutiveTypePriceHolding;
    int const off = Payment::ExecutiveAlignmentDisabled;
    int const on = Payment::ExecutiveAlignmentRequestOnly;
    QTest::newRow("no request") << standard << off << 250 << 0xFE << true << Sim::StateStatus << 0 << 250 << "";
    // Out of range: the highest line accepted below is 250. The byte is refused, credit and price
    // stay untouched, and the cycle returns to status.
    QTest::newRow("invalid byte") << standard << off << 250 << 251 << false << Sim::StateStatus << 0 << 250
                                  << "bool ExecutiveChangeGiverDeviceSimulator::handleCreditResp(quint8) \"Got "
                                     "invalid credit response 251\"";
    QTest::newRow("price by the scaling factor") << standard << off << 250 << 20 << true << Sim::StateSendingCreditData
                                                 << 100 << 150 << "\"SIM-ECGD\" \"Got a vend request, price 20\"";
    QTest::newRow("the whole credit") << standard << off << 250 << 50 << true << Sim::StateSendingCreditData << 250 << 0
                                      << "";
    // A price of 0 with no credit is a valid vend and not a missing request.
    QTest::newRow("free price") << standard << off << 0 << 0 << true << Sim::StateSendingCreditData << 0 << 0 << "";
    QTest::newRow("line by its price") << holding << off << 250 << 12 << true << Sim::StateSendingCreditData << 120
                                       << 130 << "\"SIM-ECGD\" \"Got a vend request, line 12\"";
    QTest::newRow("line, price display type")
        << int(Payment::ExecutiveTypePriceHoldingPriceDisplay) << off << 250 << 7 << true << Sim::StateSendingCreditData
        << 70 << 180 << "\"SIM-ECGD\" \"Got a vend request, line 7\"";
    QTest::newRow("line, FAS") << int(Payment::ExecutiveTypeFAS) << off << 250 << 25 << true
                               << Sim::StateSendingCreditData << 250 << 0 << "";
    QTest::newRow("highest line") << holding << off << 2500 << 250 << true << Sim::StateSendingCreditData << 2500 << 0
                                  << "";
    // The price is remembered although the vend is refused, and the credit is left alone.
    QTest::newRow("too little, alignment off")
        << holding << off << 100 << 12 << true << Sim::StateStatus << 120 << 100
        << "bool ExecutiveChangeGiverDeviceSimulator::handleCreditResp(quint8) Insufficient credit for vend request !";
    QTest::newRow("too little, alignment on")
        << holding << on << 100 << 12 << true << Sim::StateSendingPriceDataStart << 120 << 100 << "";
    // 21 * 5 is 105, just one unit above the credit of 100.
    QTest::newRow("too little by price, alignment on")
        << standard << int(Payment::ExecutiveAlignmentPriceForKey) << 100 << 21 << true
        << Sim::StateSendingPriceDataStart << 105 << 100 << "";
}

void TestExecutiveChangeGiverSimulator::creditAnswers()
{
    QFETCH(int, type);
    QFETCH(int, alignment);
    QFETCH(int, credit);
    QFETCH(int, answer);
    QFETCH(bool, result);
    QFETCH(Sim::State, next);
    QFETCH(int, vendPrice);
    QFETCH(int, creditAfter);
    QFETCH(QString, line);
    Stepper s;
    s.sim.setExecutiveType(Payment::ExecutiveType(type));
    s.sim.setAlignmentMode(Payment::ExecutiveAlignmentMode(alignment));
    s.sim.simulateCoinsInsertionWithValue(credit, 2);
    QVERIFY(s.start());
    // Without credit a standard type never gets to the credit command by itself, so the machine
    // has to ask for a free vend.
    if (type == Payment::ExecutiveTypeStandard && credit == 0)
        s.machine.freeVend = true;
    QVERIFY(s.exchangeUntilState(Sim::StateCredit));
    LogLineCatcher catcher;
    // Sends the credit command without letting the scripted machine reply, since the answer comes
    // from the row.
    s.sim.onTxTimerTimeout();
    QCOMPARE(s.sent.last(), 0x32);
    QCOMPARE(s.sim.handleByte(quint8(answer)), result);
    QCOMPARE(s.sim.state(), next);
    QCOMPARE(s.sim.vendPrice(), vendPrice);
    QCOMPARE(s.sim.device()->credit(-1), creditAfter);
    // The vend stays pending while the block with the reduced credit goes out, because the vend
    // command follows only after it.
    QCOMPARE(s.sim.isVendPending(), next == Sim::StateSendingCreditData);
    // A refused byte and a refused vend are logged as warnings, an accepted request as debug.
    if (!line.isEmpty())
        QCOMPARE(countLines(catcher, result && next != Sim::StateStatus ? LogLevel::Debug : LogLevel::Warning,
                     Log::Payment, line),
            1);
    if (next == Sim::StateSendingCreditData) {
        // The new credit goes in the block, then the vend command.
        QVERIFY(s.nextBlock());
        QCOMPARE(s.machine.blocks.last().credit, creditAfter);
        QCOMPARE(s.exchange(), 0x33);
    }
    if (next == Sim::StateSendingPriceDataStart) {
        QVERIFY(s.nextBlock());
        // The price goes through the same units as a credit, so it would be cut to a multiple of
        // 5. The prices in the rows, 120 and 105, pass unchanged.
        QCOMPARE(s.machine.blocks.last().credit, vendPrice / 5 * 5);
    }
}

void TestExecutiveChangeGiverSimulator::priceDisplay()
{
    Stepper s;
    s.sim.setExecutiveType(Payment::ExecutiveTypePriceHolding);
    s.sim.setAlignmentMode(Payment::ExecutiveAlignmentRequestOnly);
    s.sim.simulateCoinsInsertionWithValue(100, 2);
    QVERIFY(s.start());
    s.machine.creditAnswers = { 12 };
    QVERIFY(s.exchangeUntilState(Sim::StateSendingPriceDataStart));
    // The display time starts only once the price block is through, not when the block begins.
    QVERIFY(!s.sim.isPriceDisplayTimerActive());
    QVERIFY(s.exchangeUntilState(Sim::StateStatus));
    QCOMPARE(s.machine.blocks.last().credit, 120);
    // The price stays shown until the display time runs out: credit commands meanwhile.
    QVERIFY(s.sim.isPriceDisplayTimerActive());
    // Six more exchanges must bring no block: the credit differs from the value shown, but
    // reporting it now would wipe the price off the display.
    int const blocks = s.machine.blocks.size();
    for (int n = 0; n < 6; ++n)
        s.exchange();
    QCOMPARE(s.machine.blocks.size(), blocks);
    QVERIFY(s.sim.state() == Sim::StateStatus || s.sim.state() == Sim::StateCredit);
    LogLineCatcher catcher;
    s.sim.onPriceDisplayTimerTimeout();
    QCOMPARE(logged(catcher, LogLevel::Debug, QStringLiteral("\"SIM-ECGD\" Price display timer timeout")), 1);
    // The time-out sends nothing itself. It is noticed at the next status answer, so several
    // exchanges may pass before the closing block starts.
    QVERIFY(s.exchangeUntilState(Sim::StateSendingPriceDataEnd));
    QVERIFY(s.nextBlock());
    QCOMPARE(s.machine.blocks.last().credit, 0);
    // The closing block says 0 while the device still holds its 100: showing a price takes nothing
    // from the credit.
    QCOMPARE(s.sim.device()->credit(-1), 100);
    QCOMPARE(s.machine.faults, QStringList());
}

// Models differ in how many commands they put between the block with the reduced credit and the
// vend command. MIZIP has one status command followed by 20 pairs of credit and status, hence 21
// and 20.
void TestExecutiveChangeGiverSimulator::vendSequencePerModel_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("statusCommands");
    QTest::addColumn<int>("creditCommands");
    QTest::newRow("DEFAULT") << "DEFAULT" << 0 << 0;
    // Each extra credit command is answered and followed by a status command.
    QTest::newRow("MIZIP") << "MIZIP" << 21 << 20;
    QTest::newRow("UIC_180") << "UIC_180" << 40 << 0;
}

void TestExecutiveChangeGiverSimulator::vendSequencePerModel()
{
    QFETCH(QString, model);
    QFETCH(int, statusCommands);
    QFETCH(int, creditCommands);
    Stepper s(model);
    QCOMPARE(s.sim.model(), model);
    s.sim.simulateCoinsInsertionWithValue(250, 2);
    QVERIFY(s.start());
    s.machine.creditAnswers = { 20 };
    QVERIFY(s.exchangeUntil([&s] { return s.machine.commands.contains(Machine::Vend); }));
    // Between the data sync of the block that carried the new credit and the vend command.
    QList<int> commands = s.machine.commands;
    // The loop stopped right after the first vend command, so that command is the last entry and
    // is taken off before counting.
    commands.removeLast();
    int const sync = commands.lastIndexOf(Machine::DataSync);
    QList<int> const between = commands.mid(sync + 1);
    QCOMPARE(int(between.count(Machine::Status)), statusCommands);
    QCOMPARE(int(between.count(Machine::Credit)), creditCommands);
    // The sum equals the length, so no other command slipped in between.
    QCOMPARE(between.size(), statusCommands + creditCommands);
    // 250 less the price of 20 * 5 = 100.
    QCOMPARE(s.machine.blocks.last().credit, 150);
    QCOMPARE(s.sim.answerTimerInterval(), Sim::VendAnswerWaitMs);
    QVERIFY(!s.sim.isVendPending());
}

// Each row starts from 250 with a vend of 100, so 150 is left, and already reported, when the vend
// command goes. Success pays out the rest; failure gives the 100 back.
void TestExecutiveChangeGiverSimulator::vendResult_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("inJug");
    QTest::addColumn<int>("credit");
    // The credit of the next block; -1 for none.
    QTest::addColumn<int>("reported");
    QTest::newRow("success: the rest paid out") << 0x00 << false << 0 << 0;
    // Nothing is paid out, so the credit equals the 150 last reported and no further block is due.
    QTest::newRow("success in a jug: the credit stays") << 0x00 << true << 150 << -1;
    QTest::newRow("failure: the price given back") << 0x80 << false << 250 << 250;
    // The failure is still recognised with lower bits set, and the jug setting makes no difference
    // to it.
    QTest::newRow("failure with other bits") << 0x85 << true << 250 << 250;
}

void TestExecutiveChangeGiverSimulator::vendResult()
{
    QFETCH(int, answer);
    QFETCH(bool, inJug);
    QFETCH(int, credit);
    QFETCH(int, reported);
    Stepper s;
    s.sim.setIsInJug(inJug);
    s.sim.simulateCoinsInsertionWithValue(250, 2);
    QVERIFY(s.start());
    s.machine.creditAnswers = { 20 };
    s.machine.vendAnswer = answer;
    QVERIFY(s.exchangeUntil([&s] { return s.machine.commands.contains(Machine::Vend); }));
    QCOMPARE(s.sim.state(), Sim::StateStatus);
    QCOMPARE(s.sim.device()->credit(-1), credit);
    int const blocks = s.machine.blocks.size();
    // The status command after the vend, then the block if the credit differs from the one reported.
    QCOMPARE(s.exchange(), 0x31);
    if (reported < 0) {
        // With nothing new to report, the status answer leads straight on to the credit command.
        QCOMPARE(s.sim.state(), Sim::StateCredit);
        QCOMPARE(s.machine.blocks.size(), blocks);
    } else {
        QCOMPARE(s.sim.state(), Sim::StateSendingCreditData);
        QVERIFY(s.nextBlock());
        QCOMPARE(s.machine.blocks.last().credit, reported);
    }
}

void TestExecutiveChangeGiverSimulator::vendAnswerAfterTheLongWait()
{
    Stepper s;
    s.sim.simulateCoinsInsertionWithValue(250, 2);
    QVERIFY(s.start());
    s.machine.creditAnswers = { 20 };
    // Stops before the vend command itself is sent, so that the silence set next falls on that
    // byte.
    QVERIFY(s.exchangeUntilState(Sim::StateVendInProgress));
    // The machine lets the vend command wait; the two minutes run out.
    s.machine.silentFor = 1;
    QCOMPARE(s.exchange(), 0x33);
    QCOMPARE(s.sim.answerTimerInterval(), Sim::VendAnswerWaitMs);
    LogLineCatcher catcher;
    // Ends the wait by hand. The time-out only schedules a new send step; the state stays the
    // same, which is why the vend command comes again.
    s.sim.onRxTimeoutTimer();
    QCOMPARE(logged(catcher, LogLevel::Debug, QStringLiteral("\"SIM-ECGD, RX Timeout timer\"")), 1);
    QVERIFY(s.sim.isSendTimerActive());
    // The command again, and its success taken once.
    QCOMPARE(s.exchange(), 0x33);
    QCOMPARE(s.sim.state(), Sim::StateStatus);
    QCOMPARE(s.sim.device()->credit(-1), 0);
    QVERIFY(s.nextBlock());
    QCOMPARE(s.machine.blocks.last().credit, 0);
}

// A data byte that is not acknowledged must not be skipped: the position in the block moves on
// only with an acknowledgement. Otherwise the machine would read a shifted block.
void TestExecutiveChangeGiverSimulator::dataAnswers()
{
    Stepper s;
    s.sim.simulateCoinsInsertionWithValue(250, 2);
    s.exchange();
    s.sim.handleByte(Sim::Pnak);
    LogLineCatcher catcher;
    // The third byte refused twice: sent again each time, the block read whole.
    s.exchange();
    s.exchange();
    // The command and 0x22 have gone, so the refusals fall on 0x23, the second nibble of 250 / 5 =
    // 0x32. It is sent three times: refused, refused, taken.
    s.machine.dataRefusals = 2;
    QCOMPARE(s.exchange(), 0x23);
    QVERIFY(!s.lastResult);
    QCOMPARE(s.exchange(), 0x23);
    QCOMPARE(s.exchange(), 0x23);
    QVERIFY(s.lastResult);
    QCOMPARE(logged(catcher, LogLevel::Warning, QStringLiteral("handleSendDataResp, didn't get a ACK, TODO !")), 2);
    QVERIFY(s.exchangeUntilState(Sim::StateStatus));
    QCOMPARE(s.machine.blocks.size(), 1);
    QCOMPARE(s.machine.blocks.first().credit, 250);
    QCOMPARE(s.machine.faults, QStringList());
}

// The product number goes high byte first, but inside each byte the low nibble comes first: 258 is
// 0x01 0x02 and travels as 1 0 2 0. This differs from the credit, which goes low nibble first over
// its whole length.
void TestExecutiveChangeGiverSimulator::remoteSelection_data()
{
    QTest::addColumn<int>("product");
    QTest::addColumn<Bytes>("productBytes");
    QTest::newRow("1") << 1 << Bytes { 0x20, 0x20, 0x21, 0x20 };
    QTest::newRow("258") << 258 << Bytes { 0x21, 0x20, 0x22, 0x20 };
    QTest::newRow("0xABCD") << 0xABCD << Bytes { 0x2B, 0x2A, 0x2D, 0x2C };
}

void TestExecutiveChangeGiverSimulator::remoteSelection()
{
    QFETCH(int, product);
    QFETCH(Bytes, productBytes);
    Stepper s;
    QVERIFY(s.start());
    QVERIFY(s.sim.simulateRemoteSelection(product));
    QCOMPARE(s.sim.state(), Sim::StateSendingAcceptSelection);
    // A refusal of the command sends it again.
    s.machine.dataRefusals = 0;
    LogLineCatcher catcher;
    // The step is run by hand so that the test can give a refusal in place of the machine's
    // answer.
    s.sim.onTxTimerTimeout();
    QCOMPARE(s.sent.last(), 0x3C);
    QVERIFY(!s.sim.handleByte(0x01));
    QCOMPARE(logged(catcher, LogLevel::Warning,
                 QStringLiteral("bool ExecutiveChangeGiverDeviceSimulator::handleAcceptSelectionResp(quint8) "
                                "didn't get a ACK, TODO !")),
        1);
    int const from = s.sent.size();
    QVERIFY(s.exchangeUntilState(Sim::StateStatus));
    // After the refusal the command starts the sequence again. Then come the operation type 0, the
    // product, and the number of customisations, 3, as 0x23 0x20.
    Bytes expected = Bytes { 0x3C, 0x20, 0x20 } + productBytes + Bytes { 0x23, 0x20 };
    // Each customisation is a pair of 16-bit numbers, index and value, both equal to k. The digit
    // lands third because the high byte goes first and its low nibble leads.
    for (int k = 0; k < 3; ++k)
        expected += Bytes { 0x20, 0x20, 0x20 + k, 0x20, 0x20, 0x20, 0x20 + k, 0x20 };
    expected += Bytes { 0x39 };
    QCOMPARE(s.sent.mid(from), expected);
    QCOMPARE(s.machine.selections.size(), 1);
    Machine::Selection const selection = s.machine.selections.first();
    QCOMPARE(selection.operationType, 0);
    QCOMPARE(selection.productId, product);
    QCOMPARE(selection.customisations, (QList<QPair<int, int>> { { 0, 0 }, { 1, 1 }, { 2, 2 } }));
    QCOMPARE(s.exchange(), 0x31);
    QCOMPARE(s.machine.faults, QStringList());
}

// Follows the countdown to the switch command: -1 means that no switch is wanted, 0 that it is the
// next command, and a refusal starts a new count.
void TestExecutiveChangeGiverSimulator::switchToHi()
{
    Stepper s;
    QVERIFY(s.start());
    QCOMPARE(s.sim.switchCountdown(), -1);
    // The machine asks for Hi and refuses the switch for now: offered again every tenth status command.
    s.machine.hiRequest = true;
    s.machine.acceptSwitch = false;
    QCOMPARE(s.exchange(), 0x31);
    // The machine asks only once. The repeated offers below come from the simulator's own
    // countdown.
    s.machine.hiRequest = false;
    int const from = s.sent.size();
    // 21 exchanges: the first offer, then two rounds of nine status commands and one offer.
    for (int n = 0; n < 21; ++n)
        s.exchange();
    Bytes expected { 0x3D };
    for (int round = 0; round < 2; ++round)
        expected += Bytes { 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x3D };
    QCOMPARE(s.sent.mid(from), expected);
    // Accepted: the line goes to the Hi device at the next send step.
    s.machine.acceptSwitch = true;
    QSignalSpy changes(&s.sim, &Sim::stateChanged);
    // The countdown may stand anywhere when the machine changes its mind, so the loop runs until
    // an offer has been accepted.
    while (s.sent.last() != 0x3D || s.sim.state() != Sim::StateHiActive)
        QVERIFY(s.exchange() > 0);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(s.sim.switchCountdown(), -1);
    // This step writes no Executive byte: it hands the line to the Hi device, and the answer timer
    // must not be left running.
    QCOMPARE(s.exchange(), -1);
    QVERIFY(!s.sim.isAnswerTimerActive());
    QCOMPARE(s.sim.hiDeviceSimulator().state(), 1);
    // Bytes now go to the Hi device.
    QVERIFY(s.sim.handleByte(0x2B));
    QCOMPARE(s.sim.state(), Sim::StateHiActive);
}

// A selection in the middle of a Hi exchange would put Executive bytes on a line that the other
// protocol is using, so it must be refused and not queued.
void TestExecutiveChangeGiverSimulator::remoteSelectionWaitsForTheHiExchange()
{
    Stepper s;
    QVERIFY(s.start());
    s.machine.hiRequest = true;
    s.machine.acceptSwitch = true;
    QVERIFY(s.exchangeUntilState(Sim::StateHiActive));
    QCOMPARE(s.exchange(), -1);
    QCOMPARE(s.sim.hiDeviceSimulator().state(), 1);
    // A remote selection while the Hi device holds the line is refused; the Hi exchange goes on.
    LogLineCatcher catcher;
    QVERIFY(!s.sim.simulateRemoteSelection(7));
    QCOMPARE(logged(catcher, LogLevel::Warning,
                 QStringLiteral("virtual bool ExecutiveChangeGiverDeviceSimulator::simulateRemoteSelection(int) "
                                "A Hi exchange holds the line, remote selection refused")),
        1);
    QCOMPARE(s.sim.state(), Sim::StateHiActive);
    // The bytes go through handleByte of the change giver, which passes them on. This first
    // message moves the Hi device forward; the second one below ends its turn.
    for (char const byte : QByteArray::fromHex("2bdd00010109"))
        QVERIFY(s.sim.handleByte(quint8(byte)));
    QCOMPARE(s.sim.hiDeviceSimulator().state(), 6);
    for (char const byte : QByteArray::fromHex("2bee01011a"))
        QVERIFY(s.sim.handleByte(quint8(byte)));
    // Back on the Executive line, a remote selection is taken again.
    QCOMPARE(s.sim.state(), Sim::StateStatus);
    // Being enabled again matters: disabling is what later silences the simulator when the line
    // goes to another protocol.
    QVERIFY(s.sim.isEnabled());
    QVERIFY(s.sim.simulateRemoteSelection(7));
    QCOMPARE(s.sim.state(), Sim::StateSendingAcceptSelection);
}

void TestExecutiveChangeGiverSimulator::remoteSelectionWhileAnAnswerIsAwaited_data()
{
    QTest::addColumn<QString>("where");
    // The byte on the line when the selection is asked.
    QTest::addColumn<int>("byte");
    // The change giver's credit once the selection is announced.
    QTest::addColumn<int>("credit");
    QTest::newRow("status command") << "status" << 0x31 << 250;
    // The answer to the vend command is a success, so the remaining 150 is paid out before the
    // selection starts.
    QTest::newRow("vend command") << "vend" << 0x33 << 0;
    // 255 in units of 5: 51, its low nibble first.
    QTest::newRow("data byte of a block") << "block" << 0x23 << 255;
}

// The selection is asked at the worst moment, with a byte sent and its answer still to come. It
// must be accepted at once but take effect later.
void TestExecutiveChangeGiverSimulator::remoteSelectionWhileAnAnswerIsAwaited()
{
    QFETCH(QString, where);
    QFETCH(int, byte);
    QFETCH(int, credit);
    Stepper s;
    s.sim.simulateCoinsInsertionWithValue(250, 2);
    QVERIFY(s.start());
    if (where == QLatin1String("vend")) {
        s.machine.creditAnswers = { 20 };
        QVERIFY(s.exchangeUntilState(Sim::StateVendInProgress));
    }
    if (where == QLatin1String("block")) {
        // The extra 5 makes the credit differ from the reported 250. One status exchange notices
        // it and the next sends 0x38, so the byte left unanswered is the first data byte.
        s.sim.simulateCoinsInsertionWithValue(5, 2);
        QCOMPARE(s.exchange(), 0x31);
        QCOMPARE(s.exchange(), 0x38);
    }
    int const blocks = s.machine.blocks.size();
    s.sim.onTxTimerTimeout();
    QCOMPARE(s.sent.last(), byte);
    QVERIFY(s.sim.isAnswerExpected());
    Sim::State const sending = s.sim.state();
    // If the state changed here, the pending answer would be read by the selection's handler: a
    // vend result, for instance, would be lost and the credit left wrong.
    QVERIFY(s.sim.simulateRemoteSelection(258));
    // The answer is read by the state that sent the byte, and a block under way is sent whole: the selection
    // comes after them.
    QCOMPARE(s.sim.state(), sending);
    for (char const answer : s.machine.answer(quint8(byte)))
        QVERIFY(s.sim.handleByte(quint8(answer)));
    QVERIFY(s.exchangeUntilState(Sim::StateSendingAcceptSelection));
    if (where == QLatin1String("block")) {
        QCOMPARE(s.machine.blocks.size(), blocks + 1);
        QCOMPARE(s.machine.blocks.last().credit, credit);
    } else {
        // In the vend case the credit has just dropped to 0, yet the selection goes out before the
        // block that reports it.
        QCOMPARE(s.machine.blocks.size(), blocks);
    }
    QCOMPARE(s.sim.device()->credit(-1), credit);
    QCOMPARE(s.exchange(), 0x3C);
    QVERIFY(s.exchangeUntilState(Sim::StateStatus));
    QCOMPARE(s.machine.selections.size(), 1);
    QCOMPARE(s.machine.selections.first().productId, 258);
    QCOMPARE(s.machine.faults, QStringList());
}

// The byte column is the one left without an answer. 0x21 is the first credit nibble, 5 / 5 = 1.
void TestExecutiveChangeGiverSimulator::answerTimeout_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("byte");
    QTest::newRow("status command") << "status" << 0x31;
    QTest::newRow("data byte") << "data" << 0x21;
    QTest::newRow("credit command") << "credit" << 0x32;
}

void TestExecutiveChangeGiverSimulator::answerTimeout()
{
    QFETCH(QString, where);
    QFETCH(int, byte);
    Stepper s;
    // A price holding type gets to the credit command without any credit, which saves inserting a
    // coin.
    if (where == QLatin1String("credit"))
        s.sim.setExecutiveType(Payment::ExecutiveTypePriceHolding);
    QVERIFY(s.start());
    if (where == QLatin1String("data")) {
        // The coin is noticed by the first exchange, the second sends 0x38, and the first data
        // byte is next.
        s.sim.simulateCoinsInsertionWithValue(5, 2);
        s.exchange();
        s.exchange();
    }
    if (where == QLatin1String("credit"))
        QVERIFY(s.exchangeUntilState(Sim::StateCredit));
    s.machine.silentFor = 1;
    QCOMPARE(s.exchange(), byte);
    QVERIFY(s.sim.isAnswerTimerActive());
    // Without limit: each time-out sends the same byte again.
    for (int n = 0; n < 3; ++n) {
        s.sim.onRxTimeoutTimer();
        QVERIFY(s.sim.isSendTimerActive());
        // The silence covers one byte, so it is renewed for each repetition.
        s.machine.silentFor = 1;
        QCOMPARE(s.exchange(), byte);
    }
    // Now the machine answers. The byte is the same once more although no time-out was reported,
    // since it is an answer that moves the simulator on.
    QCOMPARE(s.exchange(), byte);
    QVERIFY(s.exchangeUntilState(Sim::StateStatus));
    QCOMPARE(s.machine.faults, QStringList());
}

void TestExecutiveChangeGiverSimulator::commTimeout()
{
    Stepper s;
    QVERIFY(s.start());
    // A minute is far longer than the test takes, so the time-out cannot end by itself in between.
    QVERIFY(s.sim.simulateCommTimeout(60000));
    QVERIFY(s.sim.isCommTimeoutActive());
    // Nothing sent, nothing taken.
    int const sent = s.sent.size();
    s.sim.onTxTimerTimeout();
    QCOMPARE(s.sent.size(), sent);
    // The bytes are swallowed: handleByte reports success, yet even a PNAK does not restart the
    // block.
    QVERIFY(s.sim.handleByte(0x42));
    QVERIFY(s.sim.handleByte(Sim::Pnak));
    QCOMPARE(s.sim.state(), Sim::StateStatus);
    // Its end starts the cycle again.
    QVERIFY(s.sim.simulateCommTimeout(1));
    QTRY_VERIFY(!s.sim.isCommTimeoutActive());
    // QTRY_VERIFY runs the event loop, so here the simulator's own timers do expire and the new
    // byte comes without a manual step.
    QTRY_VERIFY(s.sent.size() > sent);
    QCOMPARE(s.sent.last(), 0x31);
}

// Asking for the state already in force emits no signal, so listeners see one change for two
// selections. The second product still replaces the first.
void TestExecutiveChangeGiverSimulator::sameStateOnlyLogs()
{
    Stepper s;
    QVERIFY(s.start());
    QSignalSpy changes(&s.sim, &Sim::stateChanged);
    LogLineCatcher catcher;
    QVERIFY(s.sim.simulateRemoteSelection(3));
    QVERIFY(s.sim.simulateRemoteSelection(4));
    QCOMPARE(changes.size(), 1);
    QCOMPARE(
        logged(catcher, LogLevel::Debug, QStringLiteral("\"EXE-CGD, state is already SENDING ACCEPT SELECTION\"")), 1);
    // The last product counts.
    QVERIFY(s.exchangeUntilState(Sim::StateStatus));
    QCOMPARE(s.machine.selections.last().productId, 4);
}

// The rows tie each number to its text, so inserting a state in the middle of the enum breaks
// them. Numbers beyond either end must give a text too and not read past a table.
void TestExecutiveChangeGiverSimulator::stateTexts_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "INIT";
    QTest::newRow("1") << 1 << "STATUS";
    QTest::newRow("2") << 2 << "CREDIT";
    QTest::newRow("3") << 3 << "SENDING CREDIT DATA";
    QTest::newRow("4") << 4 << "SENDING PRICE DATA START";
    QTest::newRow("5") << 5 << "SENDING PRICE DATA END";
    QTest::newRow("6") << 6 << "VEND IN PROGRESS";
    QTest::newRow("7") << 7 << "SENDING ACCEPT SELECTION";
    QTest::newRow("8") << 8 << "SENDING ACCEPT SELECTION DATA";
    QTest::newRow("9") << 9 << "HI ACTIVE";
    QTest::newRow("10") << 10 << "Bad state !";
    QTest::newRow("-1") << -1 << "Bad state !";
}

void TestExecutiveChangeGiverSimulator::stateTexts()
{
    QFETCH(int, state);
    QFETCH(QString, text);
    QCOMPARE(Sim::stateToString(state), text);
}

// The flags column is the flags nibble of the next block: exact change 1, changed prices 2, key 8,
// key with bonus 8 | 4 = 0xC.
void TestExecutiveChangeGiverSimulator::simulationOperations_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("credit");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("line");
    QTest::newRow("coin in the device's decimals") << "coin 50 2" << 50 << 0 << "";
    // Amounts are converted to the two decimals of the device: 5 with one decimal becomes 50, and
    // in the next row 2 with none becomes 200.
    QTest::newRow("coin in one decimal") << "coin 5 1" << 50 << 0 << "";
    QTest::newRow("coin in no decimals") << "coin 2 0" << 200 << 0 << "";
    QTest::newRow("escrow") << "escrow" << 0 << 0 << "EXE-CGD: escrow requested, dispensing 100";
    QTest::newRow("prices changed") << "prices" << 100 << 2 << "\"SIM-ECGD\" Simulating prices change";
    QTest::newRow("key 1 with bonus") << "key 1" << 100 << 0xC << "\"SIM-ECGD\" Simulating cashless key insertion";
    QTest::newRow("key 3") << "key 3" << 100 << 0x8 << "";
    QTest::newRow("key out") << "keyout" << 100 << 0 << "\"SIM-ECGD\" Simulating cashless key ejection";
    QTest::newRow("exact change") << "exact 1" << 100 << 1 << "\"SIM-ECGD\" Simulating exact change true";
    QTest::newRow("exact change off") << "exact 0" << 100 << 0 << "\"SIM-ECGD\" Simulating exact change false";
}

void TestExecutiveChangeGiverSimulator::simulationOperations()
{
    QFETCH(QString, operation);
    QFETCH(int, credit);
    QFETCH(int, flags);
    QFETCH(QString, line);
    Stepper s;
    // A credit of 100 and, for the ejection and the change off, the state they undo.
    QStringList const words = operation.split(QLatin1Char(' '));
    if (words.first() != QLatin1String("coin"))
        s.sim.simulateCoinsInsertionWithValue(100, 2);
    // Set before start(), so the first block reports it. The operation under test is then a real
    // change; otherwise no new block would follow and nextBlock() would fail.
    if (words.first() == QLatin1String("keyout"))
        s.sim.simulateKeyInsertion(1);
    if (operation == QLatin1String("exact 0"))
        s.sim.simulateSetExactChange(true);
    QVERIFY(s.start());
    // After this the first entry is the block that the operation brought about.
    s.machine.blocks.clear();
    LogLineCatcher catcher;
    bool done = false;
    if (words.first() == QLatin1String("coin"))
        done = s.sim.simulateCoinsInsertionWithValue(words.at(1).toInt(), words.at(2).toInt());
    else if (words.first() == QLatin1String("escrow"))
        done = s.sim.simulateEscrowRequested();
    else if (words.first() == QLatin1String("prices"))
        done = s.sim.simulatePricesChanged();
    else if (words.first() == QLatin1String("key"))
        done = s.sim.simulateKeyInsertion(words.at(1).toInt());
    else if (words.first() == QLatin1String("keyout"))
        done = s.sim.simulateKeyEjection(1);
    else if (words.first() == QLatin1String("exact"))
        done = s.sim.simulateSetExactChange(words.at(1) == QLatin1String("1"));
    QVERIFY(done);
    if (!line.isEmpty())
        QCOMPARE(
            countLines(catcher, LogLevel::Level(line.contains(QLatin1String("key")) ? LogLevel::Debug : LogLevel::Info),
                Log::Payment, line),
            1);
    QVERIFY(s.nextBlock());
    QCOMPARE(s.machine.blocks.first().credit, credit);
    QCOMPARE(s.machine.blocks.first().flags, flags);
    if (flags & 2) {
        // Once: the next block no longer says so.
        s.sim.simulateSetExactChange(true);
        QVERIFY(s.nextBlock());
        QCOMPARE(s.machine.blocks.last().flags, 1);
    }
}

void TestExecutiveChangeGiverSimulator::disabledIsSilent()
{
    Stepper s;
    QVERIFY(s.start());
    // A status command waits for its answer when the line goes to another protocol.
    s.machine.silentFor = 1;
    QCOMPARE(s.exchange(), 0x31);
    s.sim.setEnabled(false);
    QVERIFY(!s.sim.isSendTimerActive());
    QVERIFY(!s.sim.isAnswerTimerActive());
    int const sent = s.sent.size();
    // Even a send step that still arrives after the switch-off must write nothing, as the line now
    // belongs to another protocol.
    s.sim.onTxTimerTimeout();
    QCOMPARE(s.sent.size(), sent);
    // Back on: the same cycle goes on.
    s.sim.setEnabled(true);
    QTRY_VERIFY(s.sent.size() > sent);
    QCOMPARE(s.sent.last(), 0x31);
}

void TestExecutiveChangeGiverSimulator::modelFromEnvironment_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("model");
    // A null QByteArray stands for a variable that is not set; the body tells the two cases apart
    // with isNull().
    QTest::newRow("unset") << QByteArray() << "DEFAULT";
    QTest::newRow("MIZIP") << QByteArray("MIZIP") << "MIZIP";
    QTest::newRow("UIC_180") << QByteArray("UIC_180") << "UIC_180";
    // A name that is not known falls back to DEFAULT.
    QTest::newRow("unknown") << QByteArray("UIC_181") << "DEFAULT";
}

void TestExecutiveChangeGiverSimulator::modelFromEnvironment()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, model);
    if (value.isNull())
        qunsetenv("EXE_MODEL");
    else
        qputenv("EXE_MODEL", value);
    Sim sim;
    // Removed straight after construction and before the first comparison: a failing QCOMPARE
    // leaves the function, and the next test would otherwise inherit the variable. That the model
    // still holds shows it was read in the constructor.
    qunsetenv("EXE_MODEL");
    QCOMPARE(sim.model(), model);
    QCOMPARE(sim.deviceName(), QStringLiteral("SIM-ECGD"));
    QCOMPARE(sim.device()->deviceName, QStringLiteral("SIM-ECGD"));
    QCOMPARE(int(sim.scalingFactor()), 5);
    QCOMPARE(sim.priceForLine(7), 70);
    QVERIFY(!sim.isEnabled());
}

void TestExecutiveChangeGiverSimulator::cadenceOnWorkerThread()
{
    WorkerLine line;
    // moveToThread takes along only an object and its children. These lines catch a part without
    // the right parent, which would stay behind and have its timers driven from the wrong thread.
    QCOMPARE(line.sim()->thread(), &line.thread);
    QCOMPARE(line.sim()->hiDeviceSimulator().thread(), &line.thread);
    QCOMPARE(line.sim()->device()->thread(), &line.thread);
    line.startExecutive();
    Machine &machine = line.link.machine;
    line.link.send(Sim::Pnak);
    QTRY_VERIFY(machine.commands.count(Machine::Status) >= 2);
    // Set before the coin goes in, because the credit command follows the credit block and needs
    // its answer ready.
    machine.creditAnswers = { 20 };
    bool inserted = false;
    line.onThread([&] { inserted = line.router->simulateCoinsInsertionWithValue(250, 2); });
    QVERIFY(inserted);
    // The credit reported, the vend asked for and paid, the rest paid out.
    QTRY_VERIFY(machine.blocks.size() >= 4);
    QList<int> credits;
    for (Machine::AcceptedData const &block : qAsConst(machine.blocks))
        credits.append(block.credit);
    // The empty start, the coin, the coin less 20 * 5 = 100, and the payout after the vend. Only
    // the first four are compared, as the simulator keeps running.
    QCOMPARE(credits.mid(0, 4), (QList<int> { 0, 250, 150, 0 }));
    QCOMPARE(machine.commands.count(Machine::Vend), 1);
    QCOMPARE(machine.faults, QStringList());
}

void TestExecutiveChangeGiverSimulator::hiHandOverThroughTheRouter()
{
    WorkerLine line;
    line.startExecutive();
    Machine &machine = line.link.machine;
    machine.hiRequest = true;
    line.link.send(Sim::Pnak);
    // One Hi status exchange (device ready), then the switch back, then status commands again.
    QTRY_COMPARE(machine.hiExchanges, 2);
    QVERIFY(!machine.inHi());
    // Marks where the Hi turn ended; from here on at least two more commands are awaited, and each
    // must be a status command.
    int const back = machine.commands.size();
    QTRY_VERIFY(machine.commands.size() > back + 1);
    QList<int> const after = machine.commands.mid(back);
    QCOMPARE(int(after.count(Machine::Status)), after.size());
    QCOMPARE(toInts(machine.hiBytes), (Bytes { 0x3B, 0xDD, 0x01, 0x18, 0x3B, 0xEE, 0x01, 0x29 }));
    QCOMPARE(machine.faults, QStringList());
    // On again after the Hi device's turn, so that another protocol silences it.
    bool enabled = false;
    line.onThread([&] { enabled = line.sim()->isEnabled(); });
    QVERIFY(enabled);
    bool silent = false;
    // Switching and reading happen in one piece of work, so no timer event of that thread can come
    // between them and blur the result.
    line.onThread([&] {
        line.router->setGeneralProtocol(Payment::GeneralProtocolMdb);
        silent = !line.sim()->isSendTimerActive() && !line.sim()->isAnswerTimerActive();
    });
    QVERIFY(silent);
}

void TestExecutiveChangeGiverSimulator::hiFileTransferThroughTheRouter()
{
    WorkerLine line;
    line.startExecutive();
    Machine &machine = line.link.machine;
    line.link.send(Sim::Pnak);
    // Waits until the first block is through and the status cycle is running, since the switch
    // takes the place of a status command.
    QTRY_VERIFY(machine.commands.count(Machine::Status) >= 1);
    bool requested = false;
    line.onThread([&] { requested = line.router->simulateExecutiveHiFileTransfer(); });
    QVERIFY(requested);
    // The next status command is the switch; the Hi device starts by writing its price table.
    QTRY_VERIFY(machine.hiBytes.size() >= 10);
    QCOMPARE(machine.commands.last(), int(Machine::SwitchToHi));
    // Only the first ten bytes are compared; the transfer may already have gone further.
    QCOMPARE(toInts(machine.hiBytes.left(10)), (Bytes { 0x3B, 0xCD, 0x00, 0x02, 0x0A, 0x20, 0xA9, 0xC8, 0x02, 0xA5 }));
}

void TestExecutiveChangeGiverSimulator::silentMachineOnWorkerThread()
{
    WorkerLine line;
    line.startExecutive();
    Machine &machine = line.link.machine;
    // The accept-data command goes unanswered once: after the answer wait it comes again.
    machine.silentFor = 1;
    line.link.send(Sim::Pnak);
    // The real answer wait has to pass before the repeat, so the limit is raised above the five
    // seconds that QTRY_VERIFY allows by default.
    QTRY_VERIFY_WITH_TIMEOUT(machine.blocks.size() == 1, 10000);
    QCOMPARE(machine.received.mid(0, 2), (QList<quint8> { 0x38, 0x38 }));
    QCOMPARE(machine.faults, QStringList());
}

// The setters are called from the test thread on an object of the worker thread, and their effect
// must arrive there in the order of the calls.
void TestExecutiveChangeGiverSimulator::settingsQueuedOntoTheSimulatorThread()
{
    WorkerLine line;
    Sim *const sim = line.sim();
    sim->setExecutiveType(Payment::ExecutiveTypeFAS);
    sim->setAlignmentMode(Payment::ExecutiveAlignmentPriceForKey);
    sim->setIsInJug(true);
    // Applied in order on the simulator's thread.
    bool inJug = false;
    // This work is queued behind the three settings and waited for, so they have been applied once
    // it returns. The direct reads below depend on that.
    line.onThread([&] { inJug = sim->isInJug(); });
    QVERIFY(inJug);
    QCOMPARE(sim->executiveType(), Payment::ExecutiveTypeFAS);
    QCOMPARE(sim->alignmentMode(), Payment::ExecutiveAlignmentPriceForKey);
}

// Creates a QCoreApplication without a GUI, which the timers and the calls between threads need.
// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_GUILESS_MAIN(TestExecutiveChangeGiverSimulator)
#include "tst_executivechangegiversimulator.moc"
