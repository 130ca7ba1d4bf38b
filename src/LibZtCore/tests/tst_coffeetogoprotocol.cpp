/*
 * Checks CoffeeToGoProtocol in both directions. Encoders return CanMessage lists, which are
 * compared as a command followed by 16-bit words, directly and once more after a trip over the
 * bus. Decoders take a message from the board, return a verdict and hand the values to the
 * machine's coffee-to-go manager, where the tests read them back from the attached unit. In
 * received frames word 0 is the length, so content starts at word 1; hand-built frames put 0
 * there. Decoding is split into an initialisation phase and a running phase, each with its own
 * commands.
 */
#include "BoardBench.h"
#include "CanWords.h"
#include "LogCatcher.h"
#include "SelectionFixture.h"
#include "TestCoffeeToGo.h"
#include "canbus/CanBus.h"
#include "canbus/CanBusNode.h"
#include "canbus/CanDispatchRule.h"
#include "canbus/CanMessage.h"
#include "canbus/CanZt.h"
#include "coffeetogo/CoffeeToGoManager.h"
#include "coffeetogo/CoffeeToGoProtocol.h"
#include "machine/Machine.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace CoffeeToGoMachine;
using FC = FailureCommonList;
using Words = QList<int>;

namespace {

// The bus address of the board, used as the destination of sent frames and the source of received
// ones.
int const Board = 1054;

// A frame from the coffee-to-go board with the given 16-bit words.
QSharedPointer<const CanMessage> fromBoard(int command, Words const &words)
{
    auto message = QSharedPointer<CanMessage>::create(0, command);
    message->setSourceAddress(Board);
    // Each value is cut to 16 bits: 65535 passes unchanged, 65536 becomes 0.
    for (int word : words)
        message->appendDataUnsignedShort(static_cast<unsigned short>(word));
    return message;
}

// One frame of raw bytes, for lengths that are no whole words.
QSharedPointer<const CanMessage> fromBoardBytes(int command, QByteArray const &bytes)
{
    auto message = QSharedPointer<CanMessage>::create(0, command, bytes);
    message->setSourceAddress(Board);
    return message;
}

// Turns the row name from encoders_data() into the matching encoder call, since a call cannot be
// stored in a table column. A new row needs a branch here as well.
QList<CanMessage *> encoded(CoffeeToGoProtocol const &protocol, QString const &frame)
{
    using L = AbstractCoffeeToGo;
    if (frame == "power-on")
        return protocol.encodeCoffeeToGoPowerOn();
    // The builders get a different number for each argument, so two swapped arguments would show
    // in the words.
    if (frame == "power-on builder")
        return { protocol.createCoffeeToGoPowerOnMessage(1, 2, 3, 4) };
    if (frame == "set machine")
        return protocol.encodeCoffeeToGoSetMachine();
    if (frame == "configuration request")
        return protocol.encodeCoffeeToGoConfigRequest();
    if (frame == "configuration builder")
        return { protocol.createCoffeeToGoConfig(7, 8) };
    if (frame == "reset failure")
        return protocol.encodeCoffeeToGoResetFailure();
    if (frame == "open door")
        return protocol.encodeCoffeeToGoOpenDoor(20);
    if (frame == "open hatch after a delay")
        return protocol.encodeCoffeeToGoDelayOpenHatch(3);
    if (frame == "fan on")
        return protocol.encodeCoffeeToGoSwitchFanOn();
    if (frame == "fan off")
        return protocol.encodeCoffeeToGoSwitchFanOff();
    if (frame == "spiral 13")
        return protocol.encodeCoffeeToGoRequestSelection(
            SelectionTypeSpiral, LidErogationNone, L::LidUndefined, 13, 2, 5);
    if (frame == "spiral, lid arguments ignored")
        return protocol.encodeCoffeeToGoRequestSelection(SelectionTypeSpiral, LidErogationTest, L::LidFour, 61, 9, 60);
    if (frame == "lid test of lid 3")
        return protocol.encodeCoffeeToGoRequestSelection(SelectionTypeLid, LidErogationTest, L::LidThree, 21, 4, 6);
    if (frame == "lid product, lid 3 asked")
        return protocol.encodeCoffeeToGoRequestSelection(SelectionTypeLid, LidErogationProduct, L::LidThree, 21, 4, 6);
    if (frame == "lid without mode")
        return protocol.encodeCoffeeToGoRequestSelection(SelectionTypeLid, LidErogationNone, L::LidUndefined, 0, 1, 0);
    if (frame == "selection builder")
        return { protocol.createCoffeeToGoSelectionRequest(
            SelectionTypeLid, 9, 8, 7, false, 6, 5, L::LidTwo, LidErogationTest, 4) };
    // 7 is not a selection type the encoder knows, and the expected answer is an empty list.
    if (frame == "unknown selection type")
        return protocol.encodeCoffeeToGoRequestSelection(
            static_cast<SelectionType>(7), LidErogationNone, L::LidUndefined, 13, 2, 5);
    // Ends the process, so a mistyped row name cannot pass as an empty list, which is a valid
    // expectation for the unknown selection type.
    qFatal("no frame %s", qPrintable(frame));
}

} // namespace

// The frames to and from the coffee-to-go board: built on the board's word tables, decoded into the machine's
// coffee-to-go manager.
class TestCoffeeToGoProtocol : public QObject
{
    Q_OBJECT

private slots:
    void encoders_data();
    void encoders();
    void sentOverTheBus();
    void versions_data();
    void versions();
    void configurationResponse();
    void managementFrames_data();
    void managementFrames();
    void commandsOfThePhases();
    void spiralResults_data();
    void spiralResults();
    void lidFrames();
    void shortFrames_data();
    void shortFrames();
    void withoutManager_data();
    void withoutManager();

private:
    // The machine's manager with a test unit holding spirals 0 to 3 and 10 to 13.
    struct Unit
    {
        // The fixture is initialised before this body runs, so its machine already has the
        // manager. The eight spirals attached here are the number later tests compare with to show
        // that a frame changed nothing.
        Unit()
            : fixture(CoreEnvironment::CoffeeToGoModule)
        {
            manager = fixture.machine()->coffeeToGoManager();
            unit = attachTestCoffeeToGo(manager,
                { { 0, true }, { 1, true }, { 2, true }, { 3, true }, { 10, true }, { 11, true }, { 12, true },
                    { 13, true } },
                true);
        }
        // Declared first and so destroyed last; the manager pointer below leads into the machine
        // of this fixture.
        SelectionFixture fixture;
        CoffeeToGoManager *manager = nullptr;
        TestCoffeeToGo *unit = nullptr;
        CoffeeToGoProtocol protocol;
    };
};

void TestCoffeeToGoProtocol::encoders_data()
{
    // In the words column the first number is the command and the rest is the payload.
    QTest::addColumn<QString>("frame");
    QTest::addColumn<Words>("words");

    QTest::newRow("power-on") << "power-on" << Words { 93, 5, 1, 1, 128 };
    QTest::newRow("power-on builder") << "power-on builder" << Words { 93, 1, 2, 3, 4 };
    QTest::newRow("set machine") << "set machine" << Words { 92 };
    QTest::newRow("configuration request") << "configuration request" << Words { 65, 0, 0 };
    QTest::newRow("configuration builder") << "configuration builder" << Words { 65, 7, 8 };
    // Command 97 carries a sub-command as its first word, here 2, 4, 5, 6 or 7, followed by the
    // argument if there is one: opening the door with 20 gives 97, 4, 20.
    QTest::newRow("reset failure") << "reset failure" << Words { 97, 2 };
    QTest::newRow("open door") << "open door" << Words { 97, 4, 20 };
    QTest::newRow("open hatch after a delay") << "open hatch after a delay" << Words { 97, 5, 3 };
    QTest::newRow("fan on") << "fan on" << Words { 97, 6 };
    QTest::newRow("fan off") << "fan off" << Words { 97, 7 };
    // After the command come the selection type 0, spiral 13, a 0, settling time 2 and the flag 1.
    // The last three words are lid 0, mode 2 and fan time 5.
    QTest::newRow("spiral 13") << "spiral 13"
                               << Words { 67, 0, 13, 0, 2, 1, 0, 0, 0, 0, 30, 2, 5, 0, 0, 0, 0, 0, 2, 5 };
    // Asking for lid 4 in test mode has no effect on a spiral: the lid and mode words stay 0 and
    // 2, as in the row above.
    QTest::newRow("spiral, lid arguments ignored")
        << "spiral, lid arguments ignored" << Words { 67, 0, 61, 0, 9, 1, 0, 0, 0, 0, 30, 2, 5, 0, 0, 0, 0, 0, 2, 60 };
    // For a lid the selection number 21 is dropped and 1 is sent in its place. Test mode is the
    // case that keeps the requested lid, so the words near the end are lid 3 and mode 2.
    QTest::newRow("lid test of lid 3") << "lid test of lid 3"
                                       << Words { 67, 3, 1, 0, 4, 1, 0, 0, 0, 0, 200, 2, 5, 0, 0, 0, 0, 3, 2, 6 };
    // In product mode the requested lid 3 is replaced by lid 1, with mode 1.
    QTest::newRow("lid product, lid 3 asked")
        << "lid product, lid 3 asked" << Words { 67, 3, 1, 0, 4, 1, 0, 0, 0, 0, 200, 2, 5, 0, 0, 0, 0, 1, 1, 6 };
    // Without a mode the frame falls back to the product form: lid 1, mode 1.
    QTest::newRow("lid without mode") << "lid without mode"
                                      << Words { 67, 3, 1, 0, 1, 1, 0, 0, 0, 0, 200, 2, 5, 0, 0, 0, 0, 1, 1, 0 };
    // Shows where each builder argument lands: 9, 8, 7 and the flag follow the type, 6 stands
    // before the fixed 2 and 5, then come 5, lid 2, test mode 2 and finally 4.
    QTest::newRow("selection builder") << "selection builder"
                                       << Words { 67, 3, 9, 8, 7, 0, 0, 0, 0, 0, 6, 2, 5, 0, 0, 0, 5, 2, 2, 4 };
    QTest::newRow("unknown selection type") << "unknown selection type" << Words();
}

void TestCoffeeToGoProtocol::encoders()
{
    QFETCH(QString, frame);
    QFETCH(Words, words);

    CoffeeToGoProtocol protocol;
    // Has to exist before the encoder runs, because the encoder writes the log line checked at the
    // end.
    LogCatcher log;
    QList<CanMessage *> messages = encoded(protocol, frame);
    for (CanMessage const *message : messages)
        QCOMPARE(message->destinationAddress(), Board);
    canwords::Words const sent = canwords::takeWithCommand(messages);
    // An empty row stands for no message at all, so it is compared with an empty list and not with
    // a list holding one empty frame.
    QCOMPARE(sent, words.isEmpty() ? canwords::Words() : canwords::Words { words });
    // The log prints the enums as numbers: 255 is LidErogationNone and 265 is LidUndefined.
    if (frame == "spiral 13")
        QVERIFY(log.contains(QStringLiteral("selectionType 0 lidErogationMode 255 lidNumber 265 selection 13 "
                                            "settlingTime 2 fanTime 5"),
            LogLevel::Info));
}

// What the system sends reaches the board as the same command and words.
void TestCoffeeToGoProtocol::sentOverTheBus()
{
    // The bench plays the board at this address and records what arrives.
    BoardBench bench(Board);
    CoffeeToGoProtocol protocol;
    CanBusNode node(CanZt::ChannelCoffeeToGo);
    QList<CanMessage *> messages = protocol.encodeCoffeeToGoRequestSelection(
        SelectionTypeSpiral, LidErogationNone, AbstractCoffeeToGo::LidUndefined, 13, 2, 5);
    messages += protocol.encodeCoffeeToGoOpenDoor(20);
    QSignalSpy acknowledged(&node, &CanBusNode::answerAcknowledged);
    QVERIFY(CanBus::instance()->send(messages, &node));
    // Acknowledgements arrive through the event loop, one for each of the two messages, so the
    // recorded frames are read only after both are in.
    QTRY_COMPARE(acknowledged.count(), 2);
    QCOMPARE(bench.commandsSent(), (QList<int> { 67, 97 }));
    // The recorded words leave out the command; otherwise they equal the "spiral 13" row of
    // encoders_data().
    QCOMPARE(bench.wordsSent(67), (QList<Words> { { 0, 13, 0, 2, 1, 0, 0, 0, 0, 30, 2, 5, 0, 0, 0, 0, 0, 2, 5 } }));
    QCOMPARE(bench.wordsSent(97), (QList<Words> { { 4, 20 } }));
}

void TestCoffeeToGoProtocol::versions_data()
{
    QTest::addColumn<int>("word");
    QTest::addColumn<QString>("text");

    // The last decimal digit of the word is the minor number and the rest the major one: 123
    // becomes 12.3, and 9 becomes 0.9.
    QTest::newRow("0") << 0 << "0.0";
    QTest::newRow("9") << 9 << "0.9";
    QTest::newRow("10") << 10 << "1.0";
    QTest::newRow("12") << 12 << "1.2";
    QTest::newRow("123") << 123 << "12.3";
    QTest::newRow("65535") << 65535 << "6553.5";
}

void TestCoffeeToGoProtocol::versions()
{
    QFETCH(int, word);
    QFETCH(QString, text);

    QCOMPARE(CoffeeToGoProtocol::versionText(word), text);
    Unit unit;
    // During initialisation the power-on frame is read: word 1 holds the version and is stored in
    // the unit.
    QVERIFY(unit.protocol.decodeCoffeeToGoInitMessage(fromBoard(93, { 0, word })));
    QCOMPARE(unit.unit->coffeeToGoMainBoardVersion(), text);
    // The running phase does not read it again.
    LogCatcher log;
    // A different version is sent so that a second read would show. In the 65535 row the sum wraps
    // to 0 in fromBoard(), which still differs.
    QVERIFY(unit.protocol.decodeCoffeeToGoManagementMessage(fromBoard(93, { 0, word + 1 })));
    QCOMPARE(unit.unit->coffeeToGoMainBoardVersion(), text);
    QVERIFY(log.contains(QStringLiteral("Received PowerOn from real CoffeeToGo machine"), LogLevel::Debug));
}

// The board's failure report and configuration response, as real frames through a dispatch rule, reach the unit.
void TestCoffeeToGoProtocol::configurationResponse()
{
    Unit unit;
    BoardBench bench(Board);
    // The rule filters by source address alone, so both commands sent below pass it.
    CanDispatchRule rule;
    rule.setSourceAddressList(Board);
    rule.setSourceAddressesRule(CanDispatchRule::RuleInList);
    rule.setCommandsRule(CanDispatchRule::RuleAny);
    // The bus is given a pointer to a local object, so the rule has to be removed again before
    // this function ends.
    CanBus::instance()->addDispatchRule(&rule);
    QList<bool> verdicts;
    // The rule is also the context object, so the connection ends together with it.
    connect(&rule, &CanDispatchRule::messageMatched, &rule, [&](QSharedPointer<const CanMessage> message) {
        verdicts.append(unit.protocol.decodeCoffeeToGoInitMessage(message));
    });
    QSignalSpy hatch(unit.unit, &AbstractCoffeeToGo::hatchAvailabilityStatusChanged);
    QSignalSpy layout(unit.unit, &AbstractCoffeeToGo::coffeeToGoLidsSwVersionChanged);
    LogCatcher log;
    // The bus hands a board's message over with its length as word 0.
    bench.sendFromBoard(97, { 3, 1 });
    // The first seven words are bit masks of ten spirals each, with id = 10 * word index + bit:
    // 0b0101 in word 0 gives 0 and 2, 0b1000 in word 2 gives 23, 0b0001 in word 6 gives 60. The
    // next four words tell which lids are fitted, and the last four are their versions, 12 meaning
    // 1.2.
    bench.sendFromBoard(66, { 0b0101, 0, 0b1000, 0, 0, 0, 0b0001, 1, 2, 0, 1, 12, 0, 9, 65535 });
    // Waits for the lid versions, which come from the second frame, before both verdicts are
    // examined.
    QTRY_COMPARE(layout.count(), 1);
    QVERIFY(CanBus::instance()->removeDispatchRule(&rule));
    QCOMPARE(verdicts, (QList<bool> { true, true }));
    // This change comes from the first frame: a failure report also marks the hatch as not
    // available.
    QCOMPARE(hatch.count(), 1);
    QCOMPARE(unit.unit->hatchAvailabilityStatus(), AbstractCoffeeToGo::HatchIsNotAvailable);
    QList<int> ids;
    for (Spiral const &spiral : unit.unit->spirals())
        ids.append(spiral.id);
    QCOMPARE(ids, (QList<int> { 0, 2, 23, 60 }));
    QCOMPARE(unit.unit->stateLid(AbstractCoffeeToGo::LidOne), LidAvailable);
    // Only exactly 1 counts as fitted.
    QCOMPARE(unit.unit->stateLid(AbstractCoffeeToGo::LidTwo), LidNotPresent);
    QCOMPARE(unit.unit->stateLid(AbstractCoffeeToGo::LidFour), LidAvailable);
    // Versions are kept for all four lids, including those that are not present.
    QCOMPARE(unit.unit->lidsSwVersion(),
        (AbstractCoffeeToGo::LidVersions { { AbstractCoffeeToGo::LidOne, "1.2" }, { AbstractCoffeeToGo::LidTwo, "0.0" },
            { AbstractCoffeeToGo::LidThree, "0.9" }, { AbstractCoffeeToGo::LidFour, "6553.5" } }));
    QVERIFY(log.contains(QStringLiteral("\"Command2300\"  data:"), LogLevel::Debug));
}

void TestCoffeeToGoProtocol::managementFrames_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("running");
    // Each entry is the failure id and its state, 1 for active and 0 for inactive, in the order
    // the manager emits them.
    QTest::addColumn<QStringList>("failures");
    QTest::addColumn<QString>("debug");
    QTest::addColumn<QString>("warning");

    // Word 1 is sub-command 3, the board's failure report, and word 2 its code. Code 3 makes both
    // 33002 and 33003 active; code 1 in the next row makes 33002 active and reports 33003 as
    // inactive.
    QByteArray const failure3 = BoardBench::wordsToBytes({ 0, 3, 3 });
    QTest::newRow("board failure, initialisation")
        << failure3 << false << QStringList { "33002 1", "33003 1" } << QString() << QString();
    QTest::newRow("board failure, running") << BoardBench::wordsToBytes({ 0, 3, 1 }) << true
                                            << QStringList { "33002 1", "33003 0" } << QString() << QString();
    // Only sub-command 3 is decoded here; 5 ends in a warning with the raw bytes. The dump shows
    // the byte order, high byte first: 5 is 0x00 0x05.
    QTest::newRow("other sub-command") << BoardBench::wordsToBytes({ 0, 5, 3 }) << true << QStringList() << QString()
                                       << "Failed to decode message: \"0x00 0x00 0x00 0x05 0x00 0x03\"";
    // Length word and sub-command together take 4 bytes, so a single word is refused before
    // anything is read.
    QTest::newRow("too short for a sub-command") << BoardBench::wordsToBytes({ 3 }) << false << QStringList()
                                                 << "Invalid messages's data len. Expected at least 4 bytes, got 2"
                                                 << "Failed to decode message:";
    // The explicit size is needed because the data starts with zero bytes, at which a plain C
    // string would end.
    QTest::newRow("three bytes") << QByteArray("\x00\x00\x03", 3) << true << QStringList()
                                 << "Invalid messages's data len. Expected at least 4 bytes, got 3"
                                 << "Failed to decode message:";
    // Four bytes are enough for the sub-command but not for the code behind it, so a different
    // check rejects the frame, with its own warning.
    QTest::newRow("failure without its code")
        << BoardBench::wordsToBytes({ 0, 3 }) << false << QStringList() << QString()
        << "frame too short, rejected: \"Unknown command 97 (0x61)\"";
}

void TestCoffeeToGoProtocol::managementFrames()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, running);
    QFETCH(QStringList, failures);
    QFETCH(QString, debug);
    QFETCH(QString, warning);

    Unit unit;
    QStringList reported;
    // Collects every failure signal as text, so that the number, the order and the state are
    // compared in one step.
    connect(unit.manager, &CoffeeToGoManager::failure, unit.manager,
        [&reported](FC::FailureID id, bool active) { reported.append(QStringLiteral("%1 %2").arg(id).arg(active)); });
    LogCatcher log;
    auto const message = fromBoardBytes(97, bytes);
    // The verdict is true in every row, even for frames that cannot be decoded; the difference
    // shows only in the failures and the log.
    QVERIFY(running ? unit.protocol.decodeCoffeeToGoManagementMessage(message)
                    : unit.protocol.decodeCoffeeToGoInitMessage(message));
    QCOMPARE(reported, failures);
    // The received frame is logged in both phases, whether or not it can be decoded.
    QVERIFY(log.contains(QStringLiteral("\"Unknown command 97 (0x61)\"  data:"), LogLevel::Debug));
    if (!debug.isEmpty())
        QVERIFY2(log.contains(debug, LogLevel::Debug), qPrintable(log.messages().join('\n')));
    if (!warning.isEmpty())
        QVERIFY2(log.contains(warning, LogLevel::Warning), qPrintable(log.messages().join('\n')));
    else
        QCOMPARE(log.count(QStringLiteral("Failed to decode message:")) + log.count(QStringLiteral("too short")), 0);
    // Any failure report makes the hatch unavailable, whatever its code and phase.
    if (!failures.isEmpty())
        QCOMPARE(unit.unit->hatchAvailabilityStatus(), AbstractCoffeeToGo::HatchIsNotAvailable);
    // The expected sub-command is taken from the low byte of word 1: 3 stays 3, and 5 gives 3 + 2
    // = 5. Frames under 4 bytes have none and give -1.
    QCOMPARE(unit.protocol.commandFromMessage(message), bytes.size() >= 4 ? 3 + (bytes.at(3) == 5 ? 2 : 0) : -1);
    // Sub-commands exist only for command 97, so a frame with command 69 gives -1 although its
    // word 1 is 3.
    QCOMPARE(unit.protocol.commandFromMessage(fromBoard(69, { 0, 3 })), -1);
}

// Each phase dispatches its own commands; the rest is an unknown command, and nothing else happens.
void TestCoffeeToGoProtocol::commandsOfThePhases()
{
    Unit unit;
    QSignalSpy statuses(unit.unit, &AbstractCoffeeToGo::selectionsStatusesChanged);
    LogCatcher log;
    // The configuration response 66 belongs to initialisation. The running phase warns about it
    // but still returns true.
    QVERIFY(unit.protocol.decodeCoffeeToGoManagementMessage(fromBoard(66, { 0, 0xf, 0xf })));
    QVERIFY2(log.contains(QStringLiteral("unknown CMD received! Cmd:  66"), LogLevel::Warning),
        qPrintable(log.messages().join('\n')));
    // The reverse case: the selection answer 69 is unknown during initialisation.
    QVERIFY(unit.protocol.decodeCoffeeToGoInitMessage(fromBoard(69, { 0, 2, 0, 1 })));
    QVERIFY(log.contains(QStringLiteral("unknown CMD received! Cmd:  69"), LogLevel::Warning));
    QCOMPARE(statuses.count(), 0);
    QCOMPARE(unit.unit->spirals().size(), 8);
}

void TestCoffeeToGoProtocol::spiralResults_data()
{
    QTest::addColumn<Words>("words");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("photocell");
    QTest::addColumn<int>("state");

    // Word 1 is the result code, word 3 the spiral and word 5 the photocell value. Code 1 gives
    // result 1, and 192 gives photocell state 1, so spiral 12 stays available.
    QTest::newRow("dispensed, product seen") << Words { 0, 1, 0, 12, 0, 192 } << 1 << 1 << int(SpiralAvailable);
    // Code 11 has a result of its own, 3, and puts the spiral into the error state even though the
    // photocell saw the product.
    QTest::newRow("second success code") << Words { 0, 11, 0, 12, 0, 192 } << 3 << 1 << int(SpiralError);
    QTest::newRow("failure") << Words { 0, 4, 0, 12, 0, 0 } << 2 << 0 << int(SpiralError);
    QTest::newRow("dispensed, spiral empty") << Words { 0, 1, 0, 12, 0, 2 } << 1 << 2 << int(SpiralEmpty);
    // Empty wins over error: code 5 alone would leave SpiralError, but the photocell value 2 ends
    // in SpiralEmpty.
    QTest::newRow("failure, then empty") << Words { 0, 5, 0, 12, 0, 2 } << 2 << 2 << int(SpiralEmpty);
    // The answer names spiral 3, so spiral 12, the one examined, keeps its state.
    QTest::newRow("another spiral's answer") << Words { 0, 5, 0, 3, 0, 2 } << 2 << 2 << int(SpiralAvailable);
}

void TestCoffeeToGoProtocol::spiralResults()
{
    QFETCH(Words, words);
    QFETCH(int, result);
    QFETCH(int, photocell);
    QFETCH(int, state);

    Unit unit;
    auto const message = fromBoard(69, words);
    QCOMPARE(unit.protocol.decodeCoffeeToGoSelectionSpiralResult(message), result);
    QCOMPARE(unit.protocol.decodeCoffeeToGoSelectionPhotoState(message), photocell);
    // Read only after both decoders have seen the frame, so the state column describes their joint
    // effect, with the result decoded first.
    QCOMPARE(int(unit.unit->stateSpiral(12)), state);
}

void TestCoffeeToGoProtocol::lidFrames()
{
    Unit unit;
    // Word 1 decides the result: 1 is success, 2 is not. The lid states behind it are not needed
    // for this, so two words are enough.
    QVERIFY(unit.protocol.decodeCoffeeToGoSelectionLidResult(fromBoard(95, { 0, 1 })));
    QVERIFY(!unit.protocol.decodeCoffeeToGoSelectionLidResult(fromBoard(95, { 0, 2, 0, 1, 1, 1, 1 })));
    QSignalSpy lids(unit.unit, &AbstractCoffeeToGo::lidsStateChanged);
    // The states of lids 1 to 4 are words 3 to 6, here 0, 65535, 1 and 2, and one signal covers
    // all four.
    QVERIFY(unit.protocol.decodeCoffeeToGoSelectionLidState(fromBoard(95, { 0, 1, 0, 0, 65535, 1, 2 })));
    QCOMPARE(lids.count(), 1);
    // Stored raw: the board's own codes pass unchanged.
    QCOMPARE(unit.unit->lidsStates(),
        (AbstractCoffeeToGo::LidStates { { AbstractCoffeeToGo::LidOne, LidNotPresent },
            { AbstractCoffeeToGo::LidTwo, LidState(65535) }, { AbstractCoffeeToGo::LidThree, LidAvailable },
            { AbstractCoffeeToGo::LidFour, LidState(2) } }));
}

void TestCoffeeToGoProtocol::shortFrames_data()
{
    QTest::addColumn<QString>("decoder");
    QTest::addColumn<int>("command");
    QTest::addColumn<Words>("words");
    // What each decoder returns for a rejected frame. Boolean verdicts are stored as 0 or 1, so
    // one column fits all decoders.
    QTest::addColumn<int>("verdict");

    QTest::newRow("version") << "version" << 93 << Words { 0 } << 1;
    // A full response has 16 words: the length, seven spiral masks, four lids and four versions.
    // These 12 stop just before the versions.
    QTest::newRow("configuration response")
        << "configuration" << 66 << Words { 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 } << 1;
    // The spiral number would be word 3. The verdict 2 is the same as for a failed selection.
    QTest::newRow("spiral result without its spiral") << "spiral" << 69 << Words { 0, 4, 0 } << 2;
    QTest::newRow("photocell without its word") << "photocell" << 69 << Words { 0, 4, 0, 12, 0 } << 0;
    QTest::newRow("lid result, no data") << "lid result" << 95 << Words() << 0;
    // The state of lid 4 would be word 6, which is one past the end of this frame.
    QTest::newRow("lid states, one missing") << "lid state" << 95 << Words { 0, 1, 0, 1, 1, 1 } << 1;
}

// Frames shorter than the words read are rejected with a Warning naming the command and the length; nothing
// reaches the unit, and the verdict is that of an undecodable frame.
void TestCoffeeToGoProtocol::shortFrames()
{
    QFETCH(QString, decoder);
    QFETCH(int, command);
    QFETCH(Words, words);
    QFETCH(int, verdict);

    Unit unit;
    // A known version is stored first, so the check at the end can show that the short frame did
    // not overwrite it.
    unit.unit->setCoffeeToGoMainBoardVersion(QStringLiteral("1.0"));
    QSignalSpy statuses(unit.unit, &AbstractCoffeeToGo::selectionsStatusesChanged);
    LogCatcher log;
    auto const message = fromBoard(command, words);
    int answer = -1;
    if (decoder == "version")
        answer = unit.protocol.decodeCoffeeToGoVersion(message);
    else if (decoder == "configuration")
        answer = unit.protocol.decodeCoffeeToGoConfigResponse(message);
    else if (decoder == "spiral")
        answer = unit.protocol.decodeCoffeeToGoSelectionSpiralResult(message);
    else if (decoder == "photocell")
        answer = unit.protocol.decodeCoffeeToGoSelectionPhotoState(message);
    else if (decoder == "lid result")
        answer = unit.protocol.decodeCoffeeToGoSelectionLidResult(message);
    else
        answer = unit.protocol.decodeCoffeeToGoSelectionLidState(message);
    QCOMPARE(answer, verdict);
    // The log gives the length in bytes, two for each word: the 12 words of the configuration row
    // read as 24. Exactly one warning is expected.
    QCOMPARE(log.count(QStringLiteral("frame too short, rejected: \"%1\" data length %2")
                           .arg(CanZt::commandCanToString(command))
                           .arg(words.size() * 2),
                 LogLevel::Warning),
        1);
    QCOMPARE(statuses.count(), 0);
    // Had the configuration row been applied, its masks would have left seven spirals, 0, 10, 20
    // and so on up to 60, and not the eight from Unit.
    QCOMPARE(unit.unit->spirals().size(), 8);
    QCOMPARE(unit.unit->coffeeToGoMainBoardVersion(), QStringLiteral("1.0"));
    QVERIFY(unit.unit->isSecondLidAvailable());
    // The unit starts with a single lid entry; a lid state frame that got through would have left
    // four.
    QCOMPARE(unit.unit->lidsStates().size(), 1);
}

void TestCoffeeToGoProtocol::withoutManager_data()
{
    QTest::addColumn<bool>("environment");

    QTest::newRow("machine without the coffee-to-go module") << true;
    QTest::newRow("no environment") << false;
}

// A process without the coffee-to-go manager drops what the decoders read, and the verdicts stay.
void TestCoffeeToGoProtocol::withoutManager()
{
    QFETCH(bool, environment);

    // Created only in the row that wants an environment, and held out here so that it lives until
    // the last decoder call.
    std::unique_ptr<SelectionFixture> fixture;
    if (environment) {
        fixture = std::make_unique<SelectionFixture>();
        QVERIFY(fixture->machine());
        // The default fixture has a machine but no coffee-to-go manager, so the decoders meet a
        // null manager and not a null machine.
        QVERIFY(!fixture->machine()->coffeeToGoManager());
    }
    CoffeeToGoProtocol protocol;
    LogCatcher log;
    QVERIFY(protocol.decodeCoffeeToGoInitMessage(fromBoard(93, { 0, 12 })));
    // All 16 words are present, so the frame passes the length check and the missing manager is
    // the reason its values are dropped.
    QVERIFY(protocol.decodeCoffeeToGoInitMessage(fromBoard(66, { 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 })));
    QVERIFY(protocol.decodeCoffeeToGoManagementMessage(fromBoard(97, { 0, 3, 3 })));
    // The verdicts come from the frame alone: code 11 gives 3 and photocell value 2 gives 2, as in
    // spiralResults_data().
    QCOMPARE(protocol.decodeCoffeeToGoSelectionSpiralResult(fromBoard(69, { 0, 11, 0, 12, 0, 2 })), 3);
    QCOMPARE(protocol.decodeCoffeeToGoSelectionPhotoState(fromBoard(69, { 0, 11, 0, 12, 0, 2 })), 2);
    QVERIFY(protocol.decodeCoffeeToGoSelectionLidState(fromBoard(95, { 0, 1, 0, 1, 1, 1, 1 })));
    QVERIFY(protocol.decodeCoffeeToGoSelectionLidResult(fromBoard(95, { 0, 1 })));
    // Seven decoder calls are made but six lines expected, so this number has to be revised when a
    // decoder starts or stops handing values to the manager.
    QCOMPARE(log.count(QStringLiteral("CoffeeToGoProtocol: no coffee-to-go manager, decoded values dropped"),
                 LogLevel::Debug),
        6);
}

// No GUI is needed, but the core application's event loop is, since the bus tests wait for
// signals.
QTEST_GUILESS_MAIN(TestCoffeeToGoProtocol)
#include "tst_coffeetogoprotocol.moc"
