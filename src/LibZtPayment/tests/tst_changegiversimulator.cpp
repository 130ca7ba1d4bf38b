/*
 * Plays the bus master against the simulated MDB coin changer and checks the bytes it answers, its
 * tube counts and its log lines. Each test builds a fresh MdbTestMaster, brings the changer into a
 * state with commands or direct calls, then polls it and ends by checking that the master recorded
 * no faults. The changer lives on the line's thread, so its state is read through master.get(),
 * and changes requested from the test's own thread are awaited with QTRY_COMPARE. A poll can
 * consume what it reports, so the order and number of commands within a test matter.
 */
#include "LogCounting.h"
#include "LogLineCatcher.h"
#include "MdbTestMaster.h"
#include "MdbTokenLists.h"

#include "payment/devices/ChangeGiverDevice.h"
#include "payment/devices/Token.h"
#include "payment/simulators/ChangeGiverDeviceSimulator.h"

#include "Log.h"
#include "TimerScale.h"

#include <QTest>

using Reply = MdbTestMaster::Reply;
using Bytes = QList<int>;

namespace {

// QVector supplies the size-and-value constructor, and << with a list appends its elements one by
// one. The result can therefore be joined with + to pad an expected answer.
Bytes repeated(int byte, int count) { return Bytes() << QVector<int>(count, byte).toList(); }

// The coin values of the built-in lists, as the changer reports them.
QList<Bytes> const &coinValues()
{
    // The outer index is the list number given to setupCoins() or simulateSetCoinsList(), and the
    // position inside a list is the coin type. In list 0, value 10 is type 3 and value 50 is type
    // 5. The 255 entries are vend tokens, types 8 to 15, whose tube count is reported as 0.
    static QList<Bytes> const lists { Bytes { 1, 2, 5, 10, 20, 50, 100, 200 } + repeated(255, 8),
        Bytes { 5, 10, 20, 50, 100, 200 }, Bytes { 0, 0, 0, 10, 20, 50, 100 },
        Bytes { 1, 2, 5, 10, 20, 50, 100, 200 } + repeated(255, 8) };
    return lists;
}

// Index n of the result is the count of coin type n. Vend tokens are included, so callers cut the
// result with mid(). Call it inside master.get(), because the coins belong to the changer on the
// line's thread.
Bytes tubeCounts(ChangeGiverDeviceSimulator *changer)
{
    Bytes counts;
    for (Token const *coin : changer->coins())
        counts.append(coin->count());
    return counts;
}

Bytes const s_poll { 0x0B };

// Lines of the line's thread reach the catcher through this thread's event queue.
int logged(LogLineCatcher const &catcher, LogLevel::Level level, QString const &text)
{
    QCoreApplication::processEvents();
    return countLines(catcher, level, Log::Payment, text);
}
Bytes const s_valuePoll { 0x0F, 0x04 };
Bytes const s_payoutStatus { 0x0F, 0x03 };

} // namespace

// The MDB coin changer at 0x08 as the machine's master sees it on the simulated line.
class TestChangeGiverSimulator : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after every test and every data row, also after a failed one, so a
    // shortened time scale cannot leak into the next test.
    void cleanup();
    // Slots ending in _data are not tests themselves: Qt Test calls them to fill the table whose
    // rows the slot of the same name then fetches. The column names and types must match the
    // QFETCH lines there.
    void commandTable_data();
    void commandTable();
    void invalidCommand();
    void pollPriority_data();
    void pollPriority();
    void setupAndTubesPerList_data();
    void setupAndTubesPerList();
    void coinTypeMasks();
    void dispense_data();
    void dispense();
    void alternativePayout_data();
    void alternativePayout();
    void alternativePayoutPaysZeroValueCoins();
    void insertions_data();
    void insertions();
    void insertionRefusals_data();
    void insertionRefusals();
    void listChange();
};

void TestChangeGiverSimulator::cleanup() { TimerScale::setFactor(1); }

void TestChangeGiverSimulator::commandTable_data()
{
    QTest::addColumn<Bytes>("command");
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<Bytes>("data");
    // The routing mask goes out high byte first: 0xFF, 0x7F is 0xFF7F. Only bit 7 is clear, so
    // type 7, the coin of value 200, is the one that is not routable.
    Bytes const setup = Bytes { 0x03, 0x19, 0x78, 0x01, 0x02, 0xFF, 0x7F } + coinValues().at(0);
    QTest::newRow("RESET") << Bytes { 0x08 } << Reply::Ack << Bytes();
    QTest::newRow("SETUP") << Bytes { 0x09 } << Reply::Data << setup;
    // Two bytes come before the counts, so type n is at index 2 + n. A fresh changer holds 10
    // coins in each of its eight tubes.
    QTest::newRow("TUBE STATUS") << Bytes { 0x0A } << Reply::Data
                                 << Bytes { 0x00, 0x00 } + repeated(10, 8) + repeated(0, 8);
    QTest::newRow("POLL") << s_poll << Reply::Ack << Bytes();
    QTest::newRow("COIN TYPE") << Bytes { 0x0C, 0xFF, 0xFF, 0x00, 0x00 } << Reply::Ack << Bytes();
    // The high half of the data byte is the number of coins and the low half the coin type: 0x12
    // asks for one coin of type 2.
    QTest::newRow("DISPENSE") << Bytes { 0x0D, 0x12 } << Reply::Ack << Bytes();
    QTest::newRow("IDENTIFICATION") << Bytes { 0x0F, 0x00 } << Reply::Data
                                    << asciiBytes("SIM") + asciiBytes("SN_SIMU_0123") + asciiBytes("MN_SIMU_0123")
            + Bytes { 0x06, 0x01, 0x00, 0x00, 0x00, 0x01 };
    QTest::newRow("FEATURE ENABLE") << Bytes { 0x0F, 0x01, 0x00, 0x00, 0x00, 0x02 } << Reply::Ack << Bytes();
    QTest::newRow("ALTERNATIVE PAYOUT") << Bytes { 0x0F, 0x02, 0x05 } << Reply::Ack << Bytes();
    // Nothing has been paid out on a fresh changer, so the status is one zero for each of the 16
    // coin types, and the value poll below has only an ACK to give.
    QTest::newRow("PAYOUT STATUS") << s_payoutStatus << Reply::Data << repeated(0, 16);
    QTest::newRow("PAYOUT VALUE POLL") << s_valuePoll << Reply::Ack << Bytes();
    // Sub-commands above 0x04 never complete, however long the frame grows.
    QTest::newRow("expansion 0x05") << Bytes { 0x0F, 0x05, 0x00, 0x00, 0x00, 0x00 } << Reply::Pending << Bytes();
    QTest::newRow("expansion 0xFF") << Bytes { 0x0F, 0xFF } << Reply::Pending << Bytes();
}

void TestChangeGiverSimulator::commandTable()
{
    QFETCH(Bytes, command);
    QFETCH(Reply, reply);
    QFETCH(Bytes, data);
    MdbTestMaster master;
    // The command with its checksum: answered only at its last byte (an earlier answer is a fault).
    MdbTestMaster::Answer const answer = master.command(command);
    QCOMPARE(answer.reply, reply);
    QCOMPARE(answer.data, data);
    // An unanswered frame is still open. It has to be given up before the poll, or the poll's
    // bytes would follow it on the line instead of starting a command.
    if (reply == Reply::Pending)
        master.abandonFrame();
    // The bus goes on with the next command.
    QVERIFY(master.command(s_poll).reply != Reply::Pending);
    QCOMPARE(master.faults(), QStringList());
}

void TestChangeGiverSimulator::invalidCommand()
{
    MdbTestMaster master;
    // 0x0E is the changer's address 0x08 with command 6, which lies between DISPENSE (0x0D) and
    // the expansion commands (0x0F).
    LogLineCatcher catcher;
    // Refused at its address byte: dropped undecoded, nothing sent; the checksum that follows is no command.
    QCOMPARE(master.command({ 0x0E }).reply, Reply::Pending);
    QCOMPARE(logged(catcher, LogLevel::Warning,
                 QStringLiteral("virtual bool ChangeGiverDeviceSimulator::onHandleCommand(MdbMessage, bool*) "
                                "received invalid command !")),
        1);
    QCOMPARE(logged(catcher, LogLevel::Warning, QStringLiteral("Failed decoding frame")), 1);
    QCOMPARE(master.command(s_poll).reply, Reply::Ack);
    QCOMPARE(master.faults(), QStringList());
}

// Each row from "reset first" to "nothing" switches off the highest remaining condition, so the
// first poll shows which one wins next. Reset, the escrow lever and the coins are reported once
// and then make way; the two busy states are still there at the second poll.
void TestChangeGiverSimulator::pollPriority_data()
{
    QTest::addColumn<bool>("reset");
    QTest::addColumn<bool>("dispense");
    QTest::addColumn<bool>("payout");
    QTest::addColumn<bool>("escrow");
    QTest::addColumn<bool>("coins");
    QTest::addColumn<Bytes>("first");
    QTest::addColumn<Bytes>("second");
    // Coin type 3 twice and type 5 once, reported with their new tube counts.
    Bytes const coins { 0x53, 12, 0x55, 11 };
    QTest::newRow("reset first") << true << true << true << true << true << Bytes { 0x0B } << Bytes { 0x02 };
    QTest::newRow("payout busy") << false << true << true << true << true << Bytes { 0x02 } << Bytes { 0x02 };
    QTest::newRow("changer busy") << false << false << true << true << true << Bytes { 0x0A } << Bytes { 0x0A };
    QTest::newRow("escrow lever") << false << false << false << true << true << Bytes { 0x01 } << coins;
    QTest::newRow("waiting coins") << false << false << false << false << true << coins << Bytes();
    QTest::newRow("nothing") << false << false << false << false << false << Bytes() << Bytes();
}

void TestChangeGiverSimulator::pollPriority()
{
    QFETCH(bool, reset);
    QFETCH(bool, dispense);
    QFETCH(bool, payout);
    QFETCH(bool, escrow);
    QFETCH(bool, coins);
    QFETCH(Bytes, first);
    QFETCH(Bytes, second);
    MdbTestMaster master;
    ChangeGiverDeviceSimulator *const changer = master.changer();
    // The reset comes before the payouts so that the later commands set their busy states on a
    // changer that has already been reset. The second poll then finds payout busy behind the reset
    // report.
    if (reset)
        QCOMPARE(master.command({ 0x08 }).reply, Reply::Ack);
    if (dispense)
        QCOMPARE(master.command({ 0x0D, 0x10 }).reply, Reply::Ack);
    if (payout)
        QCOMPARE(master.command({ 0x0F, 0x02, 0x01 }).reply, Reply::Ack);
    // A failing QVERIFY returns from the lambda only. The failure is recorded, but the test goes
    // on to the polls below.
    master.run([&]() {
        if (escrow)
            QVERIFY(changer->simulateEscrowRequested());
        if (coins) {
            QVERIFY(changer->simulateCoinsInsertionWithValue(10, 2));
            // Value 1 with one decimal is 10 with the changer's two decimals, so this is a second
            // coin of type 3.
            QVERIFY(changer->simulateCoinsInsertionWithValue(1, 1));
            QVERIFY(changer->simulateCoinsInsertion(5, 1));
        }
    });
    for (Bytes const &expected : { first, second }) {
        MdbTestMaster::Answer const answer = master.command(s_poll);
        // An empty expectation stands for a plain ACK, which carries no data; everything else must
        // come as a data answer.
        QCOMPARE(answer.reply, expected.isEmpty() ? Reply::Ack : Reply::Data);
        // A one-byte status goes out with its checksum.
        QCOMPARE(answer.data, expected);
    }
    // The counts are compared only when nothing was paid out, since a dispense or payout takes
    // coins from the tubes as well. mid(0, 8) leaves out the vend tokens.
    if (coins && !reset && !dispense && !payout)
        QCOMPARE(master.get<Bytes>([&]() { return tubeCounts(changer); }).mid(0, 8),
            (Bytes { 10, 10, 10, 12, 10, 11, 10, 10 }));
    QCOMPARE(master.faults(), QStringList());
}

void TestChangeGiverSimulator::setupAndTubesPerList_data()
{
    // Bit n of routing belongs to coin type n. In list 1, 0x001F makes types 0 to 4 routable and
    // leaves out type 5, value 200; in list 2, 0x0078 covers types 3 to 6 and leaves out the three
    // coins of value 0.
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("routing");
    QTest::addColumn<QList<int>>("modelValues");
    // The model shows vend tokens with value 0, although the changer reports them as 255 on the
    // line.
    QTest::newRow("list 0") << 0 << 0xFF7F << (QList<int> { 1, 2, 5, 10, 20, 50, 100, 200 } + repeated(0, 8));
    QTest::newRow("list 1") << 1 << 0x001F << QList<int> { 5, 10, 20, 50, 100, 200 };
    QTest::newRow("list 2") << 2 << 0x0078 << QList<int> { 0, 0, 0, 10, 20, 50, 100 };
    QTest::newRow("list 3") << 3 << 0xFF7F << (QList<int> { 1, 2, 5, 10, 20, 50, 100, 200 } + repeated(0, 8));
}

void TestChangeGiverSimulator::setupAndTubesPerList()
{
    QFETCH(int, list);
    QFETCH(int, routing);
    QFETCH(QList<int>, modelValues);
    MdbTestMaster master;
    // Asked from this thread: carried out on the line's thread.
    QVERIFY(master.changer()->simulateSetCoinsList(list));
    Bytes const values = coinValues().at(list);
    // simulateSetCoinsList() may return before the list has changed. SETUP must not be sent until
    // the new number of coin types is visible.
    QTRY_COMPARE(master.get<int>([&]() { return master.changer()->coins().size(); }), values.size());

    MdbTestMaster::Answer const setup = master.command({ 0x09 });
    // The answer is as long as the list, without padding: 7 bytes and 6 values for list 1, 7 bytes
    // and 16 values for list 0.
    QCOMPARE(setup.data, (Bytes { 0x03, 0x19, 0x78, 0x01, 0x02, routing >> 8, routing & 0xFF } + values));
    MdbTestMaster::Answer const tubes = master.command({ 0x0A });
    Bytes expectedTubes { 0x00, 0x00 };
    for (int const value : values)
        expectedTubes.append(value == 255 ? 0 : 10);
    QCOMPARE(tubes.data, expectedTubes);

    // A changer model fed as the changer protocol feeds it shows what the simulator holds.
    mdbtokens::ChangerSetup fed;
    fed.scalingFactor = setup.data.at(3);
    // Joins the two routing bytes again, high byte first: 0x00 and 0x1F give 0x001F.
    fed.routing = quint16(setup.data.at(5) << 8 | setup.data.at(6));
    for (int const credit : setup.data.mid(7))
        fed.credits.append(char(credit));
    QList<Token *> tokens = mdbtokens::coinTypes(fed);
    // The counts are set before the tokens go to the model, because the model is checked for them
    // right after setCoinsFromMDB(). The offset 2 skips the bytes that precede the counts in the
    // TUBE STATUS answer.
    for (int n = 0; n < tokens.size(); ++n)
        tokens.at(n)->setCount(tubes.data.at(2 + n));
    ChangeGiverDevice model;
    QVERIFY(model.setCoinsFromMDB(tokens));
    QList<int> shownValues;
    for (int n = 0; n < model.coins().size(); ++n) {
        shownValues.append(model.coins().at(n)->value());
        QCOMPARE(model.coinCountInTube(n), expectedTubes.at(2 + n));
        QCOMPARE(model.coins().at(n)->routable(), (routing & (1 << n)) != 0);
    }
    QCOMPARE(shownValues, modelValues);
    QCOMPARE(master.faults(), QStringList());
}

void TestChangeGiverSimulator::coinTypeMasks()
{
    MdbTestMaster master;
    ChangeGiverDeviceSimulator *const changer = master.changer();
    // Rebuilds a mask from the coins in the layout of the COIN TYPE command, bit n for type n, so
    // it can be compared directly with the bytes sent. With true it reads which coins may be given
    // as change, with false which are accepted.
    auto flags = [&](bool changeEnabled) {
        return master.get<int>([&]() {
            int mask = 0;
            for (int n = 0; n < changer->coins().size(); ++n) {
                Token const *coin = changer->coins().at(n);
                if (changeEnabled ? coin->changeEnabled() : coin->accepted())
                    mask |= 1 << n;
            }
            return mask;
        });
    };
    auto inhibited = [&]() { return master.get<bool>([&]() { return changer->device()->isInhibited(); }); };

    // The first two data bytes are the accepted types and the last two the types enabled for
    // change, both high byte first. 0x8009 accepts types 0, 3 and 15; 0x0021 enables types 0 and 5
    // for change.
    QCOMPARE(master.command({ 0x0C, 0x80, 0x09, 0x00, 0x21 }).reply, Reply::Ack);
    QCOMPARE(flags(false), 0x8009);
    QCOMPARE(flags(true), 0x0021);
    QVERIFY(!inhibited());
    // A coin type the master refused is not taken.
    QVERIFY(!master.get<bool>([&]() { return changer->simulateCoinsInsertion(1, 1); }));

    // Every coin refused: the device is inhibited; enabling any coin lifts it.
    QCOMPARE(master.command({ 0x0C, 0x00, 0x00, 0x00, 0x00 }).reply, Reply::Ack);
    QVERIFY(inhibited());
    // Enabling every type for change does not lift the inhibition; only the mask of accepted coins
    // counts.
    QCOMPARE(master.command({ 0x0C, 0x00, 0x00, 0xFF, 0xFF }).reply, Reply::Ack);
    QVERIFY(inhibited());
    // 0x0004 accepts type 2 alone, which is enough to lift the inhibition.
    QCOMPARE(master.command({ 0x0C, 0x00, 0x04, 0x00, 0x00 }).reply, Reply::Ack);
    QVERIFY(!inhibited());
    QCOMPARE(flags(false), 0x0004);

    // With no coin types the device's state stays as it is.
    master.run([&]() { changer->clearCoins(); });
    QCOMPARE(master.command({ 0x0C, 0x00, 0x00, 0x00, 0x00 }).reply, Reply::Ack);
    // The device was left enabled by the mask 0x0004 above. The same all-zero mask that inhibited
    // it earlier has no effect once the list is empty.
    QVERIFY(!inhibited());
    QCOMPARE(master.faults(), QStringList());
}

void TestChangeGiverSimulator::dispense_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("dataByte");
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<Bytes>("tubes");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<bool>("busy");
    // 0x35 asks for 3 coins of type 5, so that tube goes from 10 to 7.
    QTest::newRow("enough coins") << 0 << 0x35 << Reply::Ack << Bytes { 10, 10, 10, 10, 10, 7, 10, 10 } << QString()
                                  << true;
    // 0xF1 asks for 15 coins of type 1 while the tube holds 10. The command is still acknowledged,
    // the tube is emptied and the shortage is only logged.
    QTest::newRow("too few coins") << 0 << 0xF1 << Reply::Ack << Bytes { 10, 0, 10, 10, 10, 10, 10, 10 }
                                   << QStringLiteral("handleDispenseCommand: not enough coins in tube") << true;
    // 0x16 names type 6, but list 1 ends at type 5. The command is refused with a NAK, no tube
    // changes and no busy period starts.
    QTest::newRow("beyond the list") << 1 << 0x16 << Reply::Nak << Bytes { 10, 10, 10, 10, 10, 10 }
                                     << QStringLiteral("Invalid coin type") << false;
}

void TestChangeGiverSimulator::dispense()
{
    QFETCH(int, list);
    QFETCH(int, dataByte);
    QFETCH(Reply, reply);
    QFETCH(Bytes, tubes);
    QFETCH(QString, warning);
    QFETCH(bool, busy);
    MdbTestMaster master;
    ChangeGiverDeviceSimulator *const changer = master.changer();
    // Calls setupCoins() directly, because simulateSetCoinsList() also makes the changer busy,
    // which would hide the plain ACK expected after a refused dispense.
    master.run([&]() { changer->setupCoins(list); });
    // Created after the list is set up, so that only the lines of the dispense itself are counted.
    LogLineCatcher catcher;
    QCOMPARE(master.command({ 0x0D, dataByte }).reply, reply);
    QCOMPARE(logged(catcher, LogLevel::Warning,
                 QStringLiteral("bool ChangeGiverDeviceSimulator::handleDispenseCommand(MdbMessage) ") + warning),
        warning.isEmpty() ? 0 : 1);
    QCOMPARE(logged(catcher, LogLevel::Warning, QString()), warning.isEmpty() ? 0 : 1);
    QCOMPARE(master.get<Bytes>([&]() { return tubeCounts(changer); }).mid(0, tubes.size()), tubes);
    // Payout busy after a dispense, for its period; nothing of a refused dispense is left behind.
    QCOMPARE(master.command(s_poll).data, busy ? Bytes { 0x02 } : Bytes());
    // Each retry sends a new POLL. The changer answers 0x02 until its busy period ends and then
    // ACK.
    QTRY_COMPARE_WITH_TIMEOUT(master.command(s_poll).reply, Reply::Ack, 10000);
    QCOMPARE(master.faults(), QStringList());
}

void TestChangeGiverSimulator::alternativePayout_data()
{
    QTest::addColumn<int>("value");
    // Index n is the number of coins of type n paid. 30 is paid as 20 + 10, so types 4 and 3 get
    // one each; 0xAA is 170, paid as 100 + 50 + 20.
    QTest::addColumn<Bytes>("status");
    // Largest coins first; 200 pays whatever its routing.
    QTest::newRow("30") << 30 << Bytes { 0, 0, 0, 1, 1, 0, 0, 0 };
    // Values that are control bytes when alone go out as data with their checksum.
    QTest::newRow("0xAA") << 0xAA << Bytes { 0, 0, 0, 0, 1, 1, 1, 0 };
    // 255 is paid as 200 + 50 + 5, types 7, 5 and 2.
    QTest::newRow("0xFF") << 0xFF << Bytes { 0, 0, 1, 0, 0, 1, 0, 1 };
}

void TestChangeGiverSimulator::alternativePayout()
{
    QFETCH(int, value);
    QFETCH(Bytes, status);
    // Shortens the changer's busy period so that the test need not wait for its full length.
    TimerScale::setFactor(0.1);
    MdbTestMaster master;
    QCOMPARE(master.command({ 0x0F, 0x02, value }).reply, Reply::Ack);
    // The value once, then the zero value while the changer is busy.
    QCOMPARE(master.command(s_valuePoll).data, Bytes { value });
    // The reply is checked along with the data: a zero value sent as data means the payout is
    // still running, while a plain ACK means that it has ended.
    MdbTestMaster::Answer const zero = master.command(s_valuePoll);
    QCOMPARE(zero.reply, Reply::Data);
    QCOMPARE(zero.data, Bytes { 0x00 });
    // The coins paid are not available while the payout runs; an early request gets only an ACK
    // and does not use up the status read later.
    QCOMPARE(master.command(s_payoutStatus).reply, Reply::Ack);
    QCOMPARE(master.command(s_poll).data, Bytes { 0x0A });
    // After the busy period: ACK, then the coins paid per type, then zeros.
    QTRY_COMPARE_WITH_TIMEOUT(master.command(s_valuePoll).reply, Reply::Ack, 10000);
    QCOMPARE(master.command(s_payoutStatus).data, status + repeated(0, 8));
    // Reading the status clears it, so a second request reports no coins.
    QCOMPARE(master.command(s_payoutStatus).data, repeated(0, 16));
    QCOMPARE(master.command(s_poll).reply, Reply::Ack);
    QCOMPARE(master.faults(), QStringList());
}

void TestChangeGiverSimulator::alternativePayoutPaysZeroValueCoins()
{
    TimerScale::setFactor(0.1);
    MdbTestMaster master;
    master.run([&]() { master.changer()->setupCoins(2); });
    // 250 of 255 in coins of 10 to 100; the rest cannot be paid, and every coin of value 0 goes out too.
    QCOMPARE(master.command({ 0x0F, 0x02, 255 }).reply, Reply::Ack);
    // The poll reports what could be paid, not what was asked for: 2 x 100 + 1 x 50 = 250. The
    // remaining 5 is less than the smallest coin of value, 10.
    QCOMPARE(master.command(s_valuePoll).data, Bytes { 250 });
    QTRY_COMPARE_WITH_TIMEOUT(master.command(s_valuePoll).reply, Reply::Ack, 10000);
    QCOMPARE(master.command(s_payoutStatus).data, (Bytes { 10, 10, 10, 0, 0, 1, 2 }));
    // After the two leading bytes come the tubes: the three of value 0 are empty, 10 and 20 are
    // untouched, 50 went from 10 to 9 and 100 from 10 to 8.
    QCOMPARE(master.command({ 0x0A }).data, (Bytes { 0, 0, 0, 0, 0, 10, 10, 9, 8 }));
    QCOMPARE(master.faults(), QStringList());
}

namespace {
using Insertion = std::function<bool(ChangeGiverDeviceSimulator *)>;
}
// Lets the table columns and QFETCH carry an Insertion in a QVariant. The macro has to stand
// outside any namespace and before the first use of the type as a column.
Q_DECLARE_METATYPE(Insertion)

void TestChangeGiverSimulator::insertions_data()
{
    QTest::addColumn<Insertion>("first");
    QTest::addColumn<Insertion>("second");
    QTest::addColumn<Bytes>("poll");
    // The helpers capture by value because the returned functions run later, in insertions(), when
    // the arguments given here no longer exist.
    auto byType = [](int type, int count) {
        return Insertion([=](ChangeGiverDeviceSimulator *c) { return c->simulateCoinsInsertion(type, count); });
    };
    auto byValue = [](int value, int decimals) {
        return Insertion(
            [=](ChangeGiverDeviceSimulator *c) { return c->simulateCoinsInsertionWithValue(value, decimals); });
    };
    auto byLine = [](int line) {
        return Insertion([=](ChangeGiverDeviceSimulator *c) { return c->simulateCoinsInsertionWithLine(line); });
    };
    // The tube starts at 10. The second call sets the waiting count of type 3 to 1 instead of
    // adding to the 2, so the poll reports 11 and not 13.
    QTest::newRow("by type: the second count replaces the first") << byType(3, 2) << byType(3, 1) << Bytes { 0x53, 11 };
    QTest::newRow("by value: each call adds one") << byValue(10, 2) << byValue(10, 2) << Bytes { 0x53, 12 };
    // Value 1 with one decimal becomes 10, type 3. Value 205 with three decimals is 20.5 in the
    // changer's two decimals and is cut to 20, type 4.
    QTest::newRow("by value in other decimals, truncated")
        << byValue(1, 1) << byValue(205, 3) << Bytes { 0x53, 11, 0x54, 11 };
    QTest::newRow("vend tokens by line, no tube count") << byLine(8) << byLine(15) << Bytes { 0x58, 0, 0x5F, 0 };
    // Value 0 finds the first vend token, type 8. Two insertions still give a single report, as
    // there is no tube count to raise.
    QTest::newRow("vend token by value 0") << byValue(0, 2) << byValue(0, 2) << Bytes { 0x58, 0 };
    // 10 coins in the tube plus 250 and 1 more would make 261; the reported count stops at 255,
    // the most one byte can hold.
    QTest::newRow("within the tube's 255") << byType(0, 250) << byValue(1, 2) << Bytes { 0x50, 255 };
}

void TestChangeGiverSimulator::insertions()
{
    QFETCH(Insertion, first);
    QFETCH(Insertion, second);
    QFETCH(Bytes, poll);
    MdbTestMaster master;
    ChangeGiverDeviceSimulator *const changer = master.changer();
    // Both insertions are made before the poll, so a single answer has to report them together.
    QVERIFY(master.get<bool>([&]() { return first(changer); }));
    QVERIFY(master.get<bool>([&]() { return second(changer); }));
    QCOMPARE(master.command(s_poll).data, poll);
    QCOMPARE(master.command(s_poll).reply, Reply::Ack);
    QCOMPARE(master.faults(), QStringList());
}

// The rows rely on the mask 0xFDFE that insertionRefusals() sends first. Bits 0 and 9 are clear,
// which refuses type 0 (value 1) and the vend token of type 9; the other types stay accepted, so
// their rows fail for the reason in their name.
void TestChangeGiverSimulator::insertionRefusals_data()
{
    QTest::addColumn<Insertion>("insertion");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("line");
    int const info = LogLevel::Info;
    int const warning = LogLevel::Warning;
    QTest::newRow("type beyond the list")
        << Insertion([](ChangeGiverDeviceSimulator *c) { return c->simulateCoinsInsertion(16, 1); }) << warning
        << QStringLiteral("bool ChangeGiverDeviceSimulator::simulateCoinsInsertion(int, int) "
                          "simulateCoinsInsertion: Invalid coinType 16");
    QTest::newRow("negative type") << Insertion([](ChangeGiverDeviceSimulator *c) {
        return c->simulateCoinsInsertion(-1, 1);
    }) << warning << QStringLiteral("simulateCoinsInsertion: Invalid coinType -1");
    QTest::newRow("type not accepted") << Insertion([](ChangeGiverDeviceSimulator *c) {
        return c->simulateCoinsInsertion(0, 1);
    }) << info << QStringLiteral("simulateCoinsInsertion: Discarding coin of type 0 (accepted not set)");
    QTest::newRow("value not accepted") << Insertion([](ChangeGiverDeviceSimulator *c) {
        return c->simulateCoinsInsertionWithValue(1, 2);
    }) << info << QStringLiteral("Discarding coin of value 1 (accepted not set)");
    QTest::newRow("value not found")
        << Insertion([](ChangeGiverDeviceSimulator *c) { return c->simulateCoinsInsertionWithValue(3, 2); }) << info
        << QStringLiteral("bool ChangeGiverDeviceSimulator::simulateCoinsInsertionWithValue(int, int) "
                          "Coin of value 3 not found");
    // Line -1 is refused without an info line, unlike any other line that is not found.
    QTest::newRow("line -1") << Insertion([](ChangeGiverDeviceSimulator *c) {
        return c->simulateCoinsInsertionWithLine(-1);
    }) << info << QString();
    QTest::newRow("line not found") << Insertion([](ChangeGiverDeviceSimulator *c) {
        return c->simulateCoinsInsertionWithLine(16);
    }) << info
                                    << QStringLiteral(
                                           "bool ChangeGiverDeviceSimulator::simulateCoinsInsertionWithLine(int) "
                                           "Coin of line 16 not found");
    QTest::newRow("line not accepted") << Insertion([](ChangeGiverDeviceSimulator *c) {
        return c->simulateCoinsInsertionWithLine(9);
    }) << info << QStringLiteral("Discarding coin of value 255 (accepted not set)");
}

void TestChangeGiverSimulator::insertionRefusals()
{
    QFETCH(Insertion, insertion);
    QFETCH(int, level);
    QFETCH(QString, line);
    MdbTestMaster master;
    // Coin type 0 and vend token 9 refused by the master.
    QCOMPARE(master.command({ 0x0C, 0xFD, 0xFE, 0x00, 0x00 }).reply, Reply::Ack);
    // Created after the mask command, so that only what the refused insertion logs is counted.
    LogLineCatcher catcher;
    QVERIFY(!master.get<bool>([&]() { return insertion(master.changer()); }));
    QCOMPARE(logged(catcher, LogLevel::Level(level), line), line.isEmpty() ? 0 : 1);
    // A refused coin leaves nothing waiting, so the poll gets a plain ACK.
    QCOMPARE(master.command(s_poll).reply, Reply::Ack);
    QCOMPARE(master.faults(), QStringList());
}

void TestChangeGiverSimulator::listChange()
{
    TimerScale::setFactor(0.1);
    MdbTestMaster master;
    ChangeGiverDeviceSimulator *const changer = master.changer();
    QVERIFY(changer->simulateSetCoinsList(1));
    QTRY_COMPARE(master.get<int>([&]() { return changer->coins().size(); }), 6);
    // A list change requested this way is followed by a changer busy period. The test waits for
    // its end before the next step, so that the next 0x0A can only come from the next request.
    QCOMPARE(master.command(s_poll).data, Bytes { 0x0A });
    QTRY_COMPARE_WITH_TIMEOUT(master.command(s_poll).reply, Reply::Ack, 10000);

    // An invalid list keeps the coins but still makes the changer busy.
    LogLineCatcher catcher;
    // The call returns true even for list 9, which does not exist; the refusal shows only in the
    // log, written on the line's thread. Hence the retry around logged().
    QVERIFY(changer->simulateSetCoinsList(9));
    QTRY_COMPARE(
        logged(catcher, LogLevel::Warning,
            QStringLiteral("void ChangeGiverDeviceSimulator::setupCoins(int) setupCoins: Invalid coins list 9")),
        1);
    QCOMPARE(master.get<int>([&]() { return changer->coins().size(); }), 6);
    QCOMPARE(master.command(s_poll).data, Bytes { 0x0A });
    QTRY_COMPARE_WITH_TIMEOUT(master.command(s_poll).reply, Reply::Ack, 10000);

    // During a communication time-out the new list is not followed by a busy period.
    QVERIFY(changer->simulateCommTimeout(100));
    QVERIFY(changer->simulateSetCoinsList(2));
    // The list changes during the time-out as well: list 2 has 7 coin types where list 1 had 6.
    QTRY_COMPARE(master.get<int>([&]() { return changer->coins().size(); }), 7);
    // Read from the changer directly, because a poll gets no answer while the time-out lasts.
    QVERIFY(!master.get<bool>([&]() { return changer->isChangerBusy(); }));
    // Polls until the time-out is over. The first answer may then be an ACK at once, since no busy
    // period was started.
    QTRY_COMPARE_WITH_TIMEOUT(master.command(s_poll).reply, Reply::Ack, 10000);
    QCOMPARE(master.faults(), QStringList());
}

// Runs the tests with a QCoreApplication and no GUI; its event processing is what delivers the
// queued log lines. The .moc file is included because the class with Q_OBJECT is declared in this
// source file and not in a header.
QTEST_GUILESS_MAIN(TestChangeGiverSimulator)
#include "tst_changegiversimulator.moc"
