/*
 * Feeds actuator-board messages to the family's dispensing protocol and checks the signals,
 * machine inputs, stored values and log lines that result. Some messages travel over the fake bus
 * through sendFromBoard() and arrive later, so those checks wait. Others are built by received()
 * and go straight into decodeCanMessage(), which allows odd lengths that a list of words cannot
 * express. One BusFixture serves the whole run, so init() must put the shared state back before
 * each case, and cleanup() the simulation switch.
 */
#include "BoardBench.h"
#include "LogCatcher.h"
#include "VeltaMiravelFixture.h"

#include "erogation/AbstractLocalVirtualDatabase.h"
#include "erogation/ErogationManager.h"
#include "machine/InputsCheck.h"
#include "machine/Machine.h"

#include "canbus/CanMessage.h"
#include "canbus/CanZt.h"
#include "envvar/EnvVars.h"

#include "LogLevel.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using IO = InputsOutputs;

namespace {

// Command numbers of messages coming from the board; the tests hand them unchanged to
// sendFromBoard() or received().
constexpr int PowerOn = 0;
constexpr int SetParameter = 3;
constexpr int EndRecipeDispensing = 11;
constexpr int WrongVersion = 15;
constexpr int SendInput = 17;

// Records what reaches the machine's local virtual database, then stores it as the base does.
class RecordingDatabase : public AbstractLocalVirtualDatabase
{
public:
    void storeLocalValue(VirtualDB::VDB_Parameter parameter, int value) override
    {
        // Recorded before the base class runs, so the list shows each call in order, repeated
        // values included.
        stored.append({ int(parameter), value });
        AbstractLocalVirtualDatabase::storeLocalValue(parameter, value);
    }
    // Parameter and value of each call; init() empties it, so a case compares its own stores only.
    QList<QPair<int, int>> stored;
};

// A received message as the stack delivers it: the data holds the length word, then the board's bytes.
QSharedPointer<const CanMessage> received(int command, QByteArray const &bytes)
{
    // Filled through a non-const pointer, then returned as a pointer to const, the type the
    // decoder is given.
    auto message = QSharedPointer<CanMessage>::create(CanZt::Address::cpuBoard(), command);
    message->setSourceAddress(CanZt::Address::actuatorBoard());
    // The bytes go in as they are and no length word is computed. The caller writes it, so a case
    // can send data that contradicts its own length.
    message->setData(bytes);
    return message;
}

// Each value keeps its low eight bits, so 0x85 arrives as that bit pattern even where char is
// signed.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray data;
    for (int value : values)
        data.append(char(value));
    return data;
}

// The bus with the fake board, the machine with a recording local virtual database and its dispensing manager
// on the family's protocol.
struct BusFixture
{
    BusFixture()
        : bench(CanZt::Address::actuatorBoardNewFenzo(HardwareSettings::SubtypeNewFenzoStd))
        , fixture(HardwareEnvironment::NewFenzo, HardwareSettings::SubtypeNewFenzoStd, true)
    {
        // The machine takes ownership, so the raw pointer is fetched before the move, which leaves
        // the unique pointer null. It is valid only as long as the machine keeps this database.
        auto owned = std::make_unique<RecordingDatabase>();
        database = owned.get();
        fixture.machine()->setLocalVirtualDatabase(std::move(owned));
        // Runs the event loop so that work queued during construction is handled before the board
        // is cleared; otherwise its traces could reach the first case.
        QTest::qWait(50);
        bench.board().clear();
    }

    TestVeltaMiravelProtocol *protocol() const { return fixture.managed(); }
    InputsCheck *inputs() const { return fixture.machine()->inputsCheck(); }

    // Members are built in this order and destroyed in reverse: the bus and its board exist before
    // the machine and outlive it.
    BoardBench bench;
    VeltaMiravelFixture fixture;
    RecordingDatabase *database = nullptr;
};

} // namespace

class TestVeltaMiravelDecoding : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void powerOn();
    void setParameter_data();
    void setParameter();
    void sendInput();
    void shortSendInput_data();
    void shortSendInput();
    void endCodes_data();
    void endCodes();
    void otherCommands();

private:
    // Held by pointer so that initTestCase() and cleanupTestCase() decide its lifetime, with the
    // application object present at both ends.
    std::unique_ptr<BusFixture> m_bus;
};

void TestVeltaMiravelDecoding::initTestCase() { m_bus = std::make_unique<BusFixture>(); }

void TestVeltaMiravelDecoding::cleanupTestCase() { m_bus.reset(); }

// Every case starts from a board at rest: nothing dispensing, no failure, no input reported.
void TestVeltaMiravelDecoding::init()
{
    TestVeltaMiravelProtocol *protocol = m_bus->protocol();
    protocol->setIsDoingPreDispensing(false);
    protocol->setFailureEventDuringErogation(false);
    protocol->setErogationFailedAlreadySent(false);
    // powerOn() leaves 0x0406 and 0x1A2B behind on the shared protocol.
    protocol->setActuatorBoardVersionInt(0);
    protocol->setActuatorBoardRevisionInt(0);
    m_bus->fixture.machine()->erogationManager()->setIsErogating(false);
    m_bus->database->stored.clear();
    InputsCheck *inputs = m_bus->inputs();
    // Zeros are what shortSendInput() expects to find after a refused message, so values of an
    // earlier case must not survive here.
    inputs->setSingleBitsABInputs({});
    inputs->setSteamBoilerMeasuredTemp(0);
    inputs->setESBoilerMeasuredTemp(0);
    inputs->setINBoilerMeasuredTemp(0);
    // sendInput() counts two pressure changes, 0 to -5 and -5 to 5, and relies on this starting
    // value.
    inputs->setVacuumPressure(0);
}

// Runs after a failed case too, so a simulated row of setParameter() cannot change the data layout
// for the cases after it.
void TestVeltaMiravelDecoding::cleanup() { zttools::envvar::EnvVars::CanBusSimulation.set(false); }

void TestVeltaMiravelDecoding::powerOn()
{
    BusFixture &bus = *m_bus;
    TestVeltaMiravelProtocol *protocol = bus.protocol();
    QVERIFY(protocol);
    QSignalSpy powerOns(protocol, &AbstractErogationProtocol::eventPowerOnMsgReceived);
    // Each word travels high byte first behind the length word: bytes 2 and 3 hold the version, 4
    // and 5 the revision.
    bus.bench.sendFromBoard(PowerOn, { 0x0205, 0x1A2B });
    QTRY_COMPARE(powerOns.count(), 1);
    QCOMPARE(protocol->actuatorBoardVersionInt(), 0x0205);
    QCOMPARE(protocol->actuatorBoardRevisionInt(), 0x1A2B);
    // Without a revision the old one stays.
    bus.bench.sendFromBoard(PowerOn, { 0x0301 });
    QTRY_COMPARE(powerOns.count(), 2);
    QCOMPARE(protocol->actuatorBoardVersionInt(), 0x0301);
    QCOMPARE(protocol->actuatorBoardRevisionInt(), 0x1A2B);
    // Shorter than the version: ignored with a warning.
    LogCatcher catcher;
    // Length word plus one byte: byte 3, the low half of the version, is absent. The call still
    // returns true, since the command is known, but no signal follows and the version stays.
    QVERIFY(protocol->decodeCanMessage(received(PowerOn, bytes({ 0, 1, 7 }))));
    QCOMPARE(powerOns.count(), 2);
    QCOMPARE(protocol->actuatorBoardVersionInt(), 0x0301);
    QVERIFY(catcher.contains(QStringLiteral("too short, ignored"), LogLevel::Warning));
    // Five bytes: the version, not half a revision.
    QVERIFY(protocol->decodeCanMessage(received(PowerOn, bytes({ 0, 3, 4, 6, 0x55 }))));
    // Bytes 4 and 6 make 0x0406. The lone 0x55 would be half of the revision, so 0x1A2B from the
    // first message remains.
    QCOMPARE(powerOns.count(), 3);
    QCOMPARE(protocol->actuatorBoardVersionInt(), 0x0406);
    QCOMPARE(protocol->actuatorBoardRevisionInt(), 0x1A2B);
}

void TestVeltaMiravelDecoding::setParameter_data()
{
    QTest::addColumn<bool>("simulated");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QList<int>>("stored"); // parameter, value; empty: nothing stored
    // Behind the length word 4 come the parameter word 13 and the value word 0x1234, six bytes in
    // all.
    QTest::newRow("board") << false << bytes({ 0, 4, 0, 13, 0x12, 0x34 }) << QList<int> { 13, 0x1234 };
    QTest::newRow("board, four bytes") << false << bytes({ 0, 13, 0x12, 0x34 }) << QList<int> {};
    // With simulation on there is no length word: the parameter starts at byte 0 and four bytes
    // are enough. The row above sends the same four bytes without simulation and they are refused.
    QTest::newRow("simulated board") << true << bytes({ 0, 13, 0x12, 0x34 }) << QList<int> { 13, 0x1234 };
    QTest::newRow("simulated board, three bytes") << true << bytes({ 0, 13, 0x12 }) << QList<int> {};
}

void TestVeltaMiravelDecoding::setParameter()
{
    QFETCH(bool, simulated);
    QFETCH(QByteArray, data);
    QFETCH(QList<int>, stored);
    BusFixture &bus = *m_bus;
    // Must be set before decoding, because the switch decides at which byte the parameter is read.
    zttools::envvar::EnvVars::CanBusSimulation.set(simulated);
    LogCatcher catcher;
    // True for the short rows as well; a refusal shows only in the empty store list and the
    // warning.
    QVERIFY(bus.protocol()->decodeCanMessage(received(SetParameter, data)));
    QList<QPair<int, int>> expected;
    if (!stored.isEmpty())
        expected.append({ stored.at(0), stored.at(1) });
    QCOMPARE(bus.database->stored, expected);
    // Ties the two outcomes together: the warning appears exactly when nothing was stored.
    QCOMPARE(catcher.contains(QStringLiteral("too short, ignored"), LogLevel::Warning), stored.isEmpty());
}

void TestVeltaMiravelDecoding::sendInput()
{
    BusFixture &bus = *m_bus;
    QSignalSpy answers(bus.protocol(), &AbstractErogationProtocol::sendInputReceived);
    QSignalSpy pressure(bus.inputs(), &InputsCheck::vacuumPressureChanged);
    // Through the bus: 16 data bytes with the length word.
    bus.bench.sendFromBoard(SendInput, { 0x0101, 0x0202, 0x0303, 95, 120, 88, 0x0085 });
    QTRY_COMPARE(answers.count(), 1);
    InputsCheck::SingleBitsABInputsData const inputs = bus.inputs()->singleBitsABInputs();
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE((QList<int> { inputs.word0, inputs.word1, inputs.word2 }), (QList<int> { 0x0101, 0x0202, 0x0303 }));
    QCOMPARE(bus.inputs()->steamBoilerMeasuredTemp(), 95);
    QCOMPARE(bus.inputs()->eSBoilerMeasuredTemp(), 120);
    QCOMPARE(bus.inputs()->iNBoilerMeasuredTemp(), 88);
    QCOMPARE(bus.inputs()->vacuumPressure(), -5);
    bus.bench.sendFromBoard(SendInput, { 0, 0, 0, 95, 120, 88, 0x0005 });
    QTRY_COMPARE(answers.count(), 2);
    QCOMPARE(bus.inputs()->vacuumPressure(), 5);
    // One signal per message, as the value differed each time: 0 to -5, then -5 to 5.
    QCOMPARE(pressure.count(), 2);
}

void TestVeltaMiravelDecoding::shortSendInput_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("applied");
    // Fourteen bytes are the least accepted: the length word, three input words and three
    // temperatures, two bytes each. Byte 14 alone, as in this row, does not give a pressure.
    QTest::newRow("15 bytes") << 15 << true;
    QTest::newRow("14 bytes") << 14 << true;
    QTest::newRow("13 bytes") << 13 << false;
    QTest::newRow("empty") << 0 << false;
}

void TestVeltaMiravelDecoding::shortSendInput()
{
    QFETCH(int, size);
    QFETCH(bool, applied);
    BusFixture &bus = *m_bus;
    // Differs from both the reset value 0 and the 3 in the message, so an untouched pressure can
    // be told from a cleared or a decoded one.
    bus.inputs()->setVacuumPressure(-7);
    QSignalSpy answers(bus.protocol(), &AbstractErogationProtocol::sendInputReceived);
    // The length word still says 16 after the cut, so the outcome depends on the bytes really
    // present.
    QByteArray const full = BoardBench::wordsToBytes({ 16, 1, 2, 3, 90, 91, 92, 0x0003 });
    LogCatcher catcher;
    // Unlike the short messages in powerOn() and setParameter(), a refused one here returns false
    // and logs an error.
    QCOMPARE(bus.protocol()->decodeCanMessage(received(SendInput, full.left(size))), applied);
    QCOMPARE(answers.count(), applied ? 1 : 0);
    QCOMPARE(bus.inputs()->singleBitsABInputs().word2, applied ? 3 : 0);
    QCOMPARE(bus.inputs()->iNBoilerMeasuredTemp(), applied ? 92 : 0);
    QCOMPARE(bus.inputs()->vacuumPressure(), -7); // byte 15 missing
    QCOMPARE(catcher.contains(QStringLiteral(" received Can Message size doesn't match!"), LogLevel::Error), !applied);
}

void TestVeltaMiravelDecoding::endCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("erogating");
    QTest::addColumn<bool>("preDispensing");
    QTest::addColumn<bool>("failurePending");
    QTest::addColumn<QString>("expected"); // in order: T take cup, D done, F failed
    // Code 1 reports the cup and code 2 the end, both only while dispensing. A pending failure
    // replaces T but precedes D, and pre-dispensing silences T but not D.
    QTest::newRow("start") << 0 << true << false << false << "";
    QTest::newRow("take cup") << 1 << true << false << false << "T";
    QTest::newRow("take cup, failure pending") << 1 << true << false << true << "F";
    QTest::newRow("take cup in pre-dispensing") << 1 << true << true << false << "";
    QTest::newRow("take cup after a stop") << 1 << false << false << false << "";
    QTest::newRow("end") << 2 << true << false << false << "D";
    QTest::newRow("end, failure pending") << 2 << true << false << true << "FD";
    QTest::newRow("end of pre-dispensing") << 2 << true << true << false << "D";
    QTest::newRow("end after a stop") << 2 << false << false << true << "";
    QTest::newRow("unknown code") << 7 << true << false << false << "";
}

void TestVeltaMiravelDecoding::endCodes()
{
    QFETCH(int, code);
    QFETCH(bool, erogating);
    QFETCH(bool, preDispensing);
    QFETCH(bool, failurePending);
    QFETCH(QString, expected);
    BusFixture &bus = *m_bus;
    TestVeltaMiravelProtocol *protocol = bus.protocol();
    bus.fixture.machine()->erogationManager()->setIsErogating(erogating);
    protocol->setIsDoingPreDispensing(preDispensing);
    protocol->setFailureEventDuringErogation(failurePending);
    // One string for three signals also checks their order, which separate spies would not show.
    QString seen;
    // Declared after the string, so it is destroyed first: the shared protocol outlives the case
    // and must not call lambdas that refer to a dead string.
    QObject receiver; // the connections end with the case
    connect(protocol, &AbstractErogationProtocol::erogationTakeCup, &receiver, [&] { seen += QLatin1Char('T'); });
    connect(protocol, &AbstractErogationProtocol::erogationDone, &receiver, [&] { seen += QLatin1Char('D'); });
    connect(protocol, &AbstractErogationProtocol::erogationFailed, &receiver, [&] { seen += QLatin1Char('F'); });
    bus.bench.sendFromBoard(EndRecipeDispensing, { code });
    QTRY_COMPARE(seen, expected);
    // An empty expectation passes the check above at once. Waiting longer than the 100 ms delay
    // and comparing again catches a late or surplus signal.
    QTest::qWait(200);
    QCOMPARE(seen, expected);
    if (failurePending && erogating && code == 2) {
        // The failure was told: a second end is only the end. (The manager's end cleared its flag.)
        bus.fixture.machine()->erogationManager()->setIsErogating(erogating);
        // For the row expecting FD the string must become FDD, not FDFD.
        QVERIFY(protocol->decodeErogationEndMessage(2));
        QTRY_COMPARE(seen, expected + QLatin1Char('D'));
    }
    // A failure is told at once, take-cup and end 100 ms later. The machine's end of the first report cleared
    // the protocol's flags for the next dispensing; they are set again.
    seen.clear();
    protocol->setErogationFailedAlreadySent(false);
    protocol->setIsDoingPreDispensing(preDispensing);
    protocol->setFailureEventDuringErogation(failurePending);
    bus.fixture.machine()->erogationManager()->setIsErogating(erogating);
    QVERIFY(protocol->decodeErogationEndMessage(static_cast<unsigned char>(code)));
    // Read straight after the call, before the event loop runs: the FD row shows F alone, the T
    // and D rows nothing yet.
    QCOMPARE(seen, expected.startsWith(QLatin1Char('F')) ? QStringLiteral("F") : QString());
    QTRY_COMPARE(seen, expected);
    // Too short for the result byte.
    seen.clear();
    LogCatcher catcher;
    // The code sits in byte 3, the low byte of the first word, and only bytes 0 to 2 are present.
    QVERIFY(protocol->decodeCanMessage(received(EndRecipeDispensing, bytes({ 0, 2, 0 }))));
    QTest::qWait(150);
    QVERIFY(seen.isEmpty());
    QVERIFY(catcher.contains(QStringLiteral("too short, ignored"), LogLevel::Warning));
}

void TestVeltaMiravelDecoding::otherCommands()
{
    BusFixture &bus = *m_bus;
    TestVeltaMiravelProtocol *protocol = bus.protocol();
    QSignalSpy wrongVersion(protocol, &AbstractErogationProtocol::eventWrongVersionFromAB);
    LogCatcher catcher;
    bus.bench.sendFromBoard(WrongVersion, { 1 });
    QTRY_COMPARE(wrongVersion.count(), 1);
    QVERIFY(
        catcher.contains(QStringLiteral(" WrongVersion Received! emit eventWrongVersionFromAB"), LogLevel::Warning));
    // Commands 4 and 36 are accepted without a warning, 36 even with no data at all.
    QVERIFY(protocol->decodeCanMessage(received(4, bytes({ 0, 2, 1, 2 }))));
    QVERIFY(protocol->decodeCanMessage(received(36, QByteArray())));
    // Has to stand before command 99, because the catcher keeps all lines and this text fits any
    // unknown command.
    QCOMPARE(catcher.count(QStringLiteral("unknown CMD received!")), 0);
    // An unknown command is only logged; the return value is still true.
    QVERIFY(protocol->decodeCanMessage(received(99, bytes({ 0, 2, 1, 2 }))));
    QVERIFY(catcher.contains(QStringLiteral(" unknown CMD received! Cmd:  99"), LogLevel::Warning));
    // The cold unit has its own decoder with its own known commands: 131 passes quietly, 50 is
    // reported.
    QVERIFY(protocol->decodeCanMessageColdUnit(received(131, bytes({ 0, 2, 1, 2 }))));
    QCOMPARE(catcher.count(QStringLiteral(" unknown CMD received! Cmd:  131")), 0);
    QVERIFY(protocol->decodeCanMessageColdUnit(received(50, QByteArray())));
    QVERIFY(catcher.contains(QStringLiteral(" unknown CMD received! Cmd:  50"), LogLevel::Warning));
    QCOMPARE(wrongVersion.count(), 1);
}

// Supplies main() with a core application, whose event loop the waits and delayed signals need.
// The moc file is included because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestVeltaMiravelDecoding)
#include "tst_veltamiraveldecoding.moc"
