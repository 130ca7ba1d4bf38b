/*
 * Drives a simulated MDB bill validator with raw master frames and checks its replies, its state
 * and its log lines against tables of expected values. Each test builds its own MdbTestMaster, so
 * no list, escrow bill or mask carries over from one row to the next. Commands go through
 * master.command, while the simulator's own methods are called inside master.get or master.run,
 * because the line works on a thread of its own. A LogLineCatcher, where a test uses one, is set
 * up before the steps whose lines it counts. Each test ends by requiring that the master recorded
 * no faults.
 */
#include "LogCounting.h"
#include "LogLineCatcher.h"
#include "MdbTestMaster.h"
#include "MdbTokenLists.h"

#include "payment/devices/BillValidatorDevice.h"
#include "payment/devices/Token.h"
#include "payment/simulators/BillValidatorDeviceSimulator.h"

#include "Log.h"

#include <QCoreApplication>
#include <QTest>

using Reply = MdbTestMaster::Reply;
using Bytes = QList<int>;

namespace {

// Lines of the line's thread reach the catcher through this thread's event queue.
int logged(LogLineCatcher const &catcher, LogLevel::Level level, QString const &text)
{
    // Without this the queued lines would not have arrived yet, and the count could come out too
    // low.
    QCoreApplication::processEvents();
    return countLines(catcher, level, Log::Payment, text);
}

// Turns "01 19" into { 0x01, 0x19 }. Repeated blanks are skipped and an empty string gives an
// empty list; a word that is not hexadecimal becomes 0 without any error.
Bytes hex(QString const &bytes)
{
    Bytes result;
    for (QString const &byte : bytes.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        result.append(byte.toInt(nullptr, 16));
    return result;
}

// POLL is the address 0x30 plus command 3. A poll also takes the pending event, so its place among
// the steps matters.
Bytes const s_poll { 0x33 };
// Log lines carry the signature of the function that wrote them. Matching it ties the warning to
// the escrow return and not just to its wording.
QString const s_escrowSignature = QStringLiteral("void BillValidatorDeviceSimulator::returnEscrowBillFromReset()");

} // namespace

// The MDB bill validator at 0x30 as the machine's master sees it on the simulated line.
class TestBillValidatorSimulator : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs each slot once for each row of the slot with the same name plus _data. A slot
    // without such a partner runs once.
    void commandTable_data();
    void commandTable();
    void escrowStates_data();
    void escrowStates();
    void setupPerList_data();
    void setupPerList();
    void billTypeMasks();
    void insertionRefusals_data();
    void insertionRefusals();
    void invalidList();
};

void TestBillValidatorSimulator::commandTable_data()
{
    // Rows must stream their values in the order of these columns, and QFETCH finds them by these
    // names and types, so a change here has to be made in commandTable as well.
    QTest::addColumn<Bytes>("command");
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<Bytes>("data");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<int>("warnings");
    QTest::newRow("RESET") << Bytes { 0x30 } << Reply::Ack << Bytes() << QString() << 0;
    QTest::newRow("SETUP") << Bytes { 0x31 } << Reply::Data << hex("01 19 78 00 64 02 00 C8 FF FF FF 02 05 0A")
                           << QString() << 0;
    QTest::newRow("SECURITY") << Bytes { 0x32, 0x00, 0x07 } << Reply::Ack << Bytes() << QString() << 0;
    QTest::newRow("POLL") << s_poll << Reply::Ack << Bytes() << QString() << 0;
    QTest::newRow("BILL TYPE") << Bytes { 0x34, 0x00, 0x07, 0x00, 0x02 } << Reply::Ack << Bytes() << QString() << 0;
    // No bill in escrow: never answered.
    QTest::newRow("ESCROW") << Bytes { 0x35, 0x01 } << Reply::Pending << Bytes()
                            << QStringLiteral("Got a bill escrow command, but no bill stacked !") << 1;
    // 0x00, 0x1E is the stacker count with the high byte first: 30 bills.
    QTest::newRow("STACKER") << Bytes { 0x36 } << Reply::Data << Bytes { 0x00, 0x1E } << QString() << 0;
    // The + operators bind tighter than <<, so the parts join into a single data value of 3 + 12 +
    // 12 + 2 = 29 bytes before the row takes it.
    QTest::newRow("IDENTIFICATION") << Bytes { 0x37, 0x00 } << Reply::Data
                                    << asciiBytes("SIM") + asciiBytes("SN_SIMU_0123") + asciiBytes("MN_SIMU_0123")
            + Bytes { 0x00, 0x01 } << QString()
                                    << 0;
    // Logged each time the frame grows: at its sub-command and at its checksum.
    QTest::newRow("expansion 0x01") << Bytes { 0x37, 0x01 } << Reply::Pending << Bytes()
                                    << QStringLiteral(
                                           "bool BillValidatorDeviceSimulator::handleExpansionCommand(MdbMessage) "
                                           "Unsupported expansion type !")
                                    << 2;
}

// Sends one frame to a fresh simulator, compares reply, data and warnings, then checks that the
// line still answers afterwards.
void TestBillValidatorSimulator::commandTable()
{
    QFETCH(Bytes, command);
    QFETCH(Reply, reply);
    QFETCH(Bytes, data);
    QFETCH(QString, warning);
    QFETCH(int, warnings);
    MdbTestMaster master;
    LogLineCatcher catcher;
    MdbTestMaster::Answer const answer = master.command(command);
    QCOMPARE(answer.reply, reply);
    QCOMPARE(answer.data, data);
    // The empty text counts warnings of any wording, the next count only the expected one. Equal
    // numbers for both mean that no other warning slipped in.
    QCOMPARE(logged(catcher, LogLevel::Warning, QString()), warnings);
    QCOMPARE(logged(catcher, LogLevel::Warning, warning), warnings);
    // An unanswered frame is still open on the line. It has to be given up first, or the poll
    // below would not start a frame of its own.
    if (reply == Reply::Pending)
        master.abandonFrame();
    // Only the presence of an answer is checked, since its content depends on the row: after RESET
    // the poll brings data, after most others a plain ACK.
    QVERIFY(master.command(s_poll).reply != Reply::Pending);
    QCOMPARE(master.faults(), QStringList());
}

void TestBillValidatorSimulator::escrowStates_data()
{
    // Steps: "poll <bytes>" or "poll ack", "stack", "return", "reset", "timeout", "list <n>", "value <v>"
    // (refused: "value! <v>"), "line <n>", "escrow <bill type or -1>", "count <bill type> <count>".
    QTest::addColumn<QStringList>("steps");
    // The one warning the steps must log; empty when they must log none.
    QTest::addColumn<QString>("warning");
    // Poll bytes for bills are 0x80, plus a routing in bits 4 to 6, plus the bill type. For type
    // 1, 0x91 is held in escrow, 0x81 stacked and 0xA1 returned. The bill stays the escrow bill
    // after the stack command until the poll that reports 0x81.
    QTest::newRow("stack") << QStringList { "value 5", "poll 91", "escrow 1", "stack", "escrow 1", "poll 81",
        "escrow -1", "poll ack", "count 1 11" }
                           << QString();
    // The count is 11 here just as in the stacked row: a bill is counted when it goes in, and
    // returning it does not take it off again.
    QTest::newRow("return, still counted") << QStringList { "value 5", "poll 91", "return", "poll A1", "escrow -1",
        "poll ack", "count 1 11" } << QString();
    // Type 0 has no escrow flag in the mask the test sends, so it is reported as stacked (0x80) at
    // once and never takes the escrow position.
    QTest::newRow("no escrow flag") << QStringList { "value 2", "poll 80", "escrow -1", "count 0 11" } << QString();
    // 06 09 is what the first poll after a reset brings, and the next one is a plain ACK. A
    // time-out and a list change, below, end the same way.
    QTest::newRow("reset") << QStringList { "value 10", "poll 92", "reset", "poll 06 09", "escrow -1", "poll ack",
        "count 2 11" } << QStringLiteral("Been reset while bill in escrow position");
    QTest::newRow("communication time-out") << QStringList { "value 5", "poll 91", "timeout", "poll 06 09", "escrow -1",
        "poll ack" } << QStringLiteral("Been reset while bill in escrow position");
    QTest::newRow("list change") << QStringList { "value 5", "poll 91", "list 1", "poll 06 09", "escrow -1",
        "poll ack" } << QStringLiteral("Been reset while bill in escrow position");
    // A bill by value is refused while one waits in escrow; by line it is taken and takes the position.
    QTest::newRow("second bill") << QStringList { "value 5", "poll 91", "value! 10", "line 2", "poll 92", "escrow 2",
        "stack", "poll 82", "escrow -1", "count 1 11", "count 2 11" }
                                 << QStringLiteral("A bill is already in escrow position, refusing bill");
    // The bill goes in before the reset has been polled. The reset report comes first, in a poll
    // of its own, and the bill follows in the next.
    QTest::newRow("waiting bills stay over a reset")
        << QStringList { "reset", "value 5", "poll 06 09", "poll 91" } << QString();
}

// Runs the steps of a row in order on one simulator, so each step depends on the state left by
// those before it. A failed comparison leaves the whole function.
void TestBillValidatorSimulator::escrowStates()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, warning);
    MdbTestMaster master;
    BillValidatorDeviceSimulator *const validator = master.validator();
    // Bills 0 to 2 accepted, 1 and 2 held in escrow.
    QCOMPARE(master.command({ 0x34, 0x00, 0x07, 0x00, 0x06 }).reply, Reply::Ack);
    LogLineCatcher catcher;
    for (QString const &step : steps) {
        QStringList const words = step.split(QLatin1Char(' '));
        QString const &what = words.first();
        // Stays 0 for a step without an argument. For "poll" it means nothing, as those bytes are
        // hexadecimal and are read from the step text instead.
        int const argument = words.size() > 1 ? words.at(1).toInt() : 0;
        if (what == QLatin1String("poll")) {
            MdbTestMaster::Answer const answer = master.command(s_poll);
            if (words.at(1) == QLatin1String("ack")) {
                QCOMPARE(answer.reply, Reply::Ack);
            } else {
                QCOMPARE(answer.reply, Reply::Data);
                // Drops the five characters of "poll ", so "poll 06 09" is compared as { 0x06,
                // 0x09 }.
                QCOMPARE(answer.data, hex(step.mid(5)));
            }
        } else if (what == QLatin1String("stack") || what == QLatin1String("return")) {
            QCOMPARE(master.command({ 0x35, what == QLatin1String("stack") ? 0x01 : 0x00 }).reply, Reply::Ack);
        } else if (what == QLatin1String("reset")) {
            QCOMPARE(master.command({ 0x30 }).reply, Reply::Ack);
        } else if (what == QLatin1String("timeout")) {
            // While the time-out lasts the validator must not answer at all. The steps go on only
            // once it is over, otherwise the next poll would meet the same silence.
            master.run([&]() { validator->simulateCommTimeout(50); });
            QCOMPARE(master.command(s_poll).reply, Reply::Silent);
            QTRY_VERIFY(!master.get<bool>([&]() { return validator->isCommTimeoutActive(); }));
        } else if (what == QLatin1String("list")) {
            QVERIFY(master.get<bool>([&]() { return validator->simulateSetBillsList(argument); }));
        } else if (what == QLatin1String("value") || what == QLatin1String("value!")) {
            // "value!" expects false, "value" expects true; the call is the same for both.
            QCOMPARE(master.get<bool>([&]() { return validator->simulateBillInsertionWithValue(argument, 0); }),
                what == QLatin1String("value"));
        } else if (what == QLatin1String("line")) {
            QVERIFY(master.get<bool>([&]() { return validator->simulateBillInsertionWithLine(argument); }));
        } else if (what == QLatin1String("escrow")) {
            QCOMPARE(master.get<int>([&]() { return validator->escrowBill(); }), argument);
        } else if (what == QLatin1String("count")) {
            QCOMPARE(master.get<int>([&]() { return validator->bills().at(argument)->count(); }), words.at(2).toInt());
        } else {
            // Stops the row on a misspelt step, which would otherwise be passed over and leave the
            // row checking less than it says.
            QFAIL(qPrintable(step));
        }
    }
    QCOMPARE(logged(catcher, LogLevel::Warning, QString()), warning.isEmpty() ? 0 : 1);
    QCOMPARE(logged(catcher, LogLevel::Warning, warning), warning.isEmpty() ? 0 : 1);
    // For these rows the warning must come from the escrow return itself, and the return must also
    // log its Info line once.
    if (warning.contains(QLatin1String("Been reset"))) {
        QCOMPARE(logged(catcher, LogLevel::Warning, s_escrowSignature + QLatin1Char(' ') + warning), 1);
        QCOMPARE(logged(catcher, LogLevel::Info, QStringLiteral("Returning bill with value")), 1);
    }
    QCOMPARE(master.faults(), QStringList());
}

void TestBillValidatorSimulator::setupPerList_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<Bytes>("setup");
    QTest::addColumn<int>("stacker");
    QTest::addColumn<QList<int>>("modelValues");
    QTest::addColumn<int>("coupons");
    // Bytes 3 and 4 are the scaling factor, 0x0064 = 100, byte 5 the decimals, and from byte 11 on
    // there is one credit byte for each bill type. A credit of 5 thus shows as 5 * 100 = 500 in
    // the model.
    Bytes const head = hex("01 19 78 00 64 02 00 C8 FF FF FF");
    QTest::newRow("list 0") << 0 << head + Bytes { 2, 5, 10 } << 30 << QList<int> { 200, 500, 1000 } << 0;
    // 500, 1000 and 2000 go out by their low 8 bits, and a model takes them so.
    QTest::newRow("list 1") << 1 << hex("01 19 78 00 01 02 00 C8 FF FF FF F4 E8 D0") << 30
                            << QList<int> { 244, 232, 208 } << 0;
    // A credit byte of 255 marks a coupon, which the model shows with value 0 instead of 255 *
    // 100.
    QTest::newRow("list 2") << 2 << head + Bytes { 2, 5, 10, 255 } << 30 << QList<int> { 200, 500, 1000, 0 } << 1;
    QTest::newRow("list 3") << 3 << head + Bytes { 2, 5, 10, 255, 255 } << 30 << QList<int> { 200, 500, 1000, 0, 0 }
                            << 2;
}

void TestBillValidatorSimulator::setupPerList()
{
    QFETCH(int, list);
    QFETCH(Bytes, setup);
    QFETCH(int, stacker);
    QFETCH(QList<int>, modelValues);
    QFETCH(int, coupons);
    MdbTestMaster master;
    QVERIFY(master.get<bool>([&]() { return master.validator()->simulateSetBillsList(list); }));
    // A list change is reported like a reset. This poll takes the report away, so that the
    // coupon's poll further down brings only the coupon. The extra parentheses keep the macro from
    // splitting its arguments at the comma inside the braces.
    QCOMPARE(master.command(s_poll).data, (Bytes { 0x06, 0x09 }));
    MdbTestMaster::Answer const answer = master.command({ 0x31 });
    // Also guards the indexing below: on a mismatch the function returns here, before a short
    // answer could be read out of range.
    QCOMPARE(answer.data, setup);
    QCOMPARE(master.command({ 0x36 }).data, (Bytes { stacker >> 8, stacker & 0xFF }));

    // A validator model fed as the bill-validator protocol feeds it shows what the simulator holds.
    mdbtokens::ValidatorSetup fed;
    // High byte first. List 1 sends 00 01, a factor of 1, so its model values equal the credit
    // bytes: 500 is 0x1F4, goes out as 0xF4 and shows as 244.
    fed.scalingFactor = answer.data.at(3) << 8 | answer.data.at(4);
    fed.decimals = answer.data.at(5);
    for (int const credit : answer.data.mid(11))
        fed.credits.append(char(credit));
    BillValidatorDevice model;
    QVERIFY(model.setBillsFromMDB(mdbtokens::billTypes(fed)));
    QList<int> shown;
    int shownCoupons = 0;
    for (Token const *bill : model.bills()) {
        shown.append(bill->value());
        shownCoupons += bill->type() == Token::TokenTypeCoupon ? 1 : 0;
    }
    QCOMPARE(shown, modelValues);
    QCOMPARE(shownCoupons, coupons);

    // A coupon goes to the stacker at once, whatever its escrow flag, and is not counted.
    if (coupons) {
        // Sets every accept and escrow flag, so that an ordinary bill would be held in escrow
        // here.
        QCOMPARE(master.command({ 0x34, 0xFF, 0xFF, 0xFF, 0xFF }).reply, Reply::Ack);
        QVERIFY(master.get<bool>([&]() { return master.validator()->simulateBillInsertionWithValue(0, 2); }));
        // 0x80 plus type 3 with no routing bits: stacked directly. List 3 has two coupons of value
        // 0, and the first of them is the one taken.
        QCOMPARE(master.command(s_poll).data, Bytes { 0x83 });
        QCOMPARE(master.command({ 0x36 }).data, (Bytes { stacker >> 8, stacker & 0xFF }));
    }
    QCOMPARE(master.faults(), QStringList());
}

// Bytes 1 and 2 of the command are the accept mask, bytes 3 and 4 the escrow mask, with bit n
// standing for bill type n.
void TestBillValidatorSimulator::billTypeMasks()
{
    MdbTestMaster master;
    auto inhibited = [&]() { return master.get<bool>([&]() { return master.validator()->device()->isInhibited(); }); };
    // 0x05 accepts types 0 and 2, and 0x04 holds type 2 in escrow. The flags below are read as
    // pairs of accepted and escrow, one pair for each bill.
    QCOMPARE(master.command({ 0x34, 0x00, 0x05, 0x00, 0x04 }).reply, Reply::Ack);
    QCOMPARE(master.get<QList<bool>>([&]() {
        QList<bool> flags;
        for (Token const *bill : master.validator()->bills())
            flags << bill->accepted() << bill->escrowEnabled();
        return flags;
    }),
        (QList<bool> { true, false, false, false, true, true }));
    QVERIFY(!inhibited());
    // With no type accepted the device counts as inhibited, even though three escrow bits are set.
    // Accepting a single type, as in the next command, lifts it.
    QCOMPARE(master.command({ 0x34, 0x00, 0x00, 0x00, 0x07 }).reply, Reply::Ack);
    QVERIFY(inhibited());
    QCOMPARE(master.command({ 0x34, 0x00, 0x02, 0x00, 0x00 }).reply, Reply::Ack);
    QVERIFY(!inhibited());
    QCOMPARE(master.faults(), QStringList());
}

namespace {
using Insertion = std::function<bool(BillValidatorDeviceSimulator *)>;
}
// Needed before Insertion can be a test data column. It specializes a Qt template, so it stands at
// global scope, after the unnamed namespace has been closed.
Q_DECLARE_METATYPE(Insertion)

void TestBillValidatorSimulator::insertionRefusals_data()
{
    QTest::addColumn<Insertion>("insertion");
    // Kept as a plain int, which needs no registration as a column type, and cast back to
    // LogLevel::Level when the line is counted.
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("line");
    int const info = LogLevel::Info;
    QTest::newRow("value not found") << Insertion([](BillValidatorDeviceSimulator *v) {
        return v->simulateBillInsertionWithValue(7, 0);
    }) << int(LogLevel::Warning) << QStringLiteral("Bill of value 7 not found");
    // 500 with a second argument of 2 finds the same bill as 5 with 0: the log line about the
    // missing accept flag shows that it was found.
    QTest::newRow("value not accepted") << Insertion([](BillValidatorDeviceSimulator *v) {
        return v->simulateBillInsertionWithValue(500, 2);
    }) << info << QStringLiteral("Discarding bill of type 500 (accepted not set)");
    QTest::newRow("line -1") << Insertion([](BillValidatorDeviceSimulator *v) {
        return v->simulateBillInsertionWithLine(-1);
    }) << info << QString();
    QTest::newRow("line not found")
        << Insertion([](BillValidatorDeviceSimulator *v) { return v->simulateBillInsertionWithLine(3); }) << info
        << QStringLiteral(
               "bool BillValidatorDeviceSimulator::simulateBillInsertionWithLine(int) Bill of line 3 not found");
    QTest::newRow("line not accepted") << Insertion([](BillValidatorDeviceSimulator *v) {
        return v->simulateBillInsertionWithLine(1);
    }) << info << QStringLiteral("Discarding bill of value 5 (accepted not set)");
}

// Each insertion must return false, log its line exactly once and leave nothing for the next poll
// to report.
void TestBillValidatorSimulator::insertionRefusals()
{
    QFETCH(Insertion, insertion);
    QFETCH(int, level);
    QFETCH(QString, line);
    MdbTestMaster master;
    // Only bill type 0 accepted.
    QCOMPARE(master.command({ 0x34, 0x00, 0x01, 0x00, 0x00 }).reply, Reply::Ack);
    LogLineCatcher catcher;
    QVERIFY(!master.get<bool>([&]() { return insertion(master.validator()); }));
    QCOMPARE(logged(catcher, LogLevel::Level(level), line), line.isEmpty() ? 0 : 1);
    QCOMPARE(master.command(s_poll).reply, Reply::Ack);
    QCOMPARE(master.faults(), QStringList());
}

void TestBillValidatorSimulator::invalidList()
{
    MdbTestMaster master;
    LogLineCatcher catcher;
    // Lists 0 to 3 are set up in setupPerList; 4 is the first number past them.
    QVERIFY(!master.get<bool>([&]() { return master.validator()->simulateSetBillsList(4); }));
    QCOMPARE(logged(catcher, LogLevel::Warning,
                 QStringLiteral("bool BillValidatorDeviceSimulator::setupBills(int) Invalid bills list 4")),
        1);
    // The list and the just-reset flag as they were.
    QCOMPARE(master.command(s_poll).reply, Reply::Ack);
    QCOMPARE(master.command({ 0x31 }).data, hex("01 19 78 00 64 02 00 C8 FF FF FF 02 05 0A"));
    QCOMPARE(master.faults(), QStringList());
}

// Builds a QCoreApplication without a GUI, which the event handling in logged relies on. The moc
// file is included below because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestBillValidatorSimulator)
#include "tst_billvalidatorsimulator.moc"
