/*
 * Plays scripted MDB exchanges against the cashless reader simulator and compares its answers,
 * state, key credit and log lines with what is expected. A test builds a line with bus(), usually
 * brings the reader to its enabled state with enable(), then runs scripts through PLAY, which
 * turns commands and answers into text so that a failure shows the whole dialogue. Keys are
 * inserted and ejected between commands, and the simulator is read through the master's get and
 * run, because the line has a thread of its own. Order matters: the model must be in the
 * environment before the master is built, and a log catcher counts only from its own construction.
 */
#include "LogCounting.h"
#include "LogLineCatcher.h"
#include "MdbTestMaster.h"

#include "payment/devices/CashlessDevice.h"
#include "payment/devices/CashlessKey.h"
#include "payment/simulators/CashlessDeviceSimulator.h"

#include "Log.h"

#include <QTest>

#include <memory>

using Reply = MdbTestMaster::Reply;
using Bytes = QList<int>;
using Sim = CashlessDeviceSimulator;

namespace {

// Commands of the reader at 0x10, without their checksum.
Bytes const s_reset { 0x10 };
Bytes const s_poll { 0x12 };
Bytes const s_setupConfig { 0x11, 0x00, 0x03, 0x00, 0x00, 0x00 };
Bytes const s_setupPrices { 0x11, 0x01, 0xFF, 0xFF, 0x00, 0x00 };
// The three texts have fixed widths of 3, 12 and 12 characters, so the command is 2 + 3 + 12 + 12
// + 2 = 31 bytes long. Changing the length of one text would shift the fields behind it.
Bytes const s_expansionId = Bytes { 0x17, 0x00 } + asciiBytes("ZTM") + asciiBytes("000000000001")
    + asciiBytes("VMC_MODEL_01") + Bytes { 0x01, 0x00 };
Bytes const s_readerDisable { 0x14, 0x00 };
Bytes const s_readerEnable { 0x14, 0x01 };
Bytes const s_readerCancel { 0x14, 0x02 };
Bytes const s_dataEntryResponse { 0x14, 0x03 };
Bytes const s_vendCancel { 0x13, 0x01 };
// The last two bytes are item 12, the same item that vendRequest() asks for by default.
Bytes const s_vendSuccess { 0x13, 0x02, 0x00, 0x0C };
Bytes const s_vendFailure { 0x13, 0x03 };
Bytes const s_sessionComplete { 0x13, 0x04 };
Bytes const s_selectionDenied { 0x13, 0x07 };
Bytes const s_revalueLimit { 0x15, 0x01 };

// Splits the option bits into four bytes, highest first: 0x60 becomes 17 04 00 00 00 60. The int
// conversions are required, since a braced list of int refuses an unsigned value that may not fit.
Bytes features(quint32 options)
{
    return { 0x17, 0x04, int(options >> 24), int(options >> 16 & 0xFF), int(options >> 8 & 0xFF), int(options & 0xFF) };
}
// Price and item go out as two bytes each, high byte first: vendRequest(300) is 13 00 01 2C 00 0C.
// The high byte is not masked, so both values must lie between 0 and 0xFFFF. The price is in units
// of the scaling factor, which is 1 in the tests that set none.
Bytes vendRequest(int price, int item = 12) { return { 0x13, 0x00, price >> 8, price & 0xFF, item >> 8, item & 0xFF }; }
// The item carries the vend mode in its top four bits, so 0x8FFF is sent as 8F FF and the
// simulator has to take it apart again.
Bytes cashSale(int price, int item) { return { 0x13, 0x05, price >> 8, price & 0xFF, item >> 8, item & 0xFF }; }
Bytes revalueRequest(int amount) { return { 0x15, 0x00, amount >> 8, amount & 0xFF }; }

// Expected and actual exchanges are written alike: the command, then what came back.
QString hex(Bytes const &bytes)
{
    QStringList parts;
    // Empty input yields no parts and therefore an empty text.
    for (int const byte : bytes)
        parts.append(QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper());
    return parts.join(QLatin1Char(' '));
}

// Turns an answer into the notation used by the scripts. A data answer appears without its
// checksum, and a reported reset becomes a prefix, so a reset followed by the configuration reads
// "JUST RESET + 01 03 ...".
QString render(MdbTestMaster::Answer const &answer)
{
    QString text = answer.justReset ? QStringLiteral("JUST RESET + ") : QString();
    // There is no default label, which lets a compiler point out an enumerator added later and not
    // handled here.
    switch (answer.reply) {
    case Reply::Pending:
        return text + QStringLiteral("pending");
    case Reply::Silent:
        return text + QStringLiteral("silent");
    case Reply::Ack:
        return text + QStringLiteral("ACK");
    case Reply::Ret:
        return text + QStringLiteral("RET");
    case Reply::Nak:
        return text + QStringLiteral("NAK");
    case Reply::Data:
        return text + hex(answer.data);
    }
    // Reached only by a value outside the enumerators above; the text is then just the reset
    // prefix or empty.
    return text;
}

// One step of a dialogue: the command without its checksum, and the answer in the notation of
// render().
struct Exchange
{
    Bytes command;
    QString answer;
};
using Script = QList<Exchange>;

// Sends the commands in order and appends one line per exchange to both lists. Both lines start
// with the same command text, so two entries at one index can differ only in the answer. A
// mismatch does not stop the script: the later commands are still sent, and the caller compares
// the lists once at the end.
void play(MdbTestMaster &master, QStringList *actual, QStringList *expected, Script const &script)
{
    for (Exchange const &exchange : script) {
        expected->append(hex(exchange.command) + QStringLiteral(" | ") + exchange.answer);
        actual->append(hex(exchange.command) + QStringLiteral(" | ") + render(master.command(exchange.command)));
    }
}

// A macro and not a function because QCOMPARE leaves the function it stands in when it fails;
// inside a helper it would leave only the helper and the test would go on. The variable arguments
// put a script back together when its braces contain commas, and the trailing underscores keep the
// two lists apart from the caller's variables. It can be used only in functions returning void.
#define PLAY(master, ...)                                                                                              \
    do {                                                                                                               \
        QStringList actual_;                                                                                           \
        QStringList expected_;                                                                                         \
        play(master, &actual_, &expected_, __VA_ARGS__);                                                               \
        QCOMPARE(actual_, expected_);                                                                                  \
    } while (false)

// Builds a stretch of polls with the same answer, mostly for the delay before a vend or revalue is
// decided. A count of zero gives an empty script.
Script polls(int count, QString const &answer)
{
    Script script;
    for (int n = 0; n < count; ++n)
        script.append({ s_poll, answer });
    return script;
}

// A test master whose first reader imitates that model (no variable when null), with that scaling.
std::unique_ptr<MdbTestMaster> bus(QByteArray const &model, QByteArray const &scaling = QByteArray())
{
    // The test is for null and not for empty: a null array leaves the variable untouched, while an
    // empty but non-null one would still set it.
    if (!model.isNull())
        qputenv("CL_MODEL_0", model);
    if (!scaling.isNull())
        qputenv("CL_SCALING_0", scaling);
    // The reader picks up its variables while the master is being built, so they must be set
    // before this line. They are removed right after it, which keeps one row's model from leaking
    // into the next test.
    auto master = std::make_unique<MdbTestMaster>();
    qunsetenv("CL_MODEL_0");
    qunsetenv("CL_SCALING_0");
    return master;
}

// Index 0 is the reader at 0x10. The pointer may be fetched here, but the tests make their calls
// on it inside get or run.
Sim *reader(MdbTestMaster &master) { return master.cashless(0); }
Sim::CashlessState state(MdbTestMaster &master)
{
    return master.get<Sim::CashlessState>([&]() { return reader(master)->state(); });
}
// Returns the router's own key object, so a test can compare its address with the key in the
// reader. The starting credits are 250, 500, 750 and 1000 for keys 0 to 3.
CashlessKey *routerKey(MdbTestMaster &master, int id) { return master.router()->cashlessKeyWithId(id); }
int credit(MdbTestMaster &master, CashlessKey *key)
{
    return master.get<int>([&]() { return key->credit; });
}
// Inserts the router's key into reader 0. The result is false when the reader already holds a key,
// and the key in it then stays.
bool insertKey(MdbTestMaster &master, int id)
{
    return master.get<bool>([&]() { return master.router()->simulateKeyInsertion(0, id); });
}
// Ejects the key from reader 0; naming a key that is not in it gives false. The exception is a
// session opened by a remote selection, where the named id does not matter.
bool ejectKey(MdbTestMaster &master, int id)
{
    return master.get<bool>([&]() { return master.router()->simulateKeyEjection(0, id); });
}
// The key now in the reader, or a null pointer when there is none.
CashlessKey *currentKey(MdbTestMaster &master)
{
    return master.get<CashlessKey *>([&]() { return reader(master)->currentKey(); });
}

// Repeats the command while the reader swallows it; false when it never answers.
bool untilAnswered(MdbTestMaster &master, Bytes const &command)
{
    for (int n = 0; n < 3; ++n) {
        if (master.command(command).reply != Reply::Silent)
            return true;
    }
    return false;
}

// The whole set-up of any model, up to an enabled reader with nothing pending.
bool enable(MdbTestMaster &master, quint32 options = 0)
{
    master.command(s_reset);
    master.command(s_setupConfig);
    // Two polls fetch the configuration: most models stay silent at the first and answer at the
    // second. Microtronic has sent it already, and both polls are simply acknowledged.
    master.command(s_poll);
    master.command(s_poll);
    if (!untilAnswered(master, s_setupPrices))
        return false;
    master.command(s_expansionId);
    // Collects the identification from Microtronic, which only acknowledges the command itself;
    // for the other models this poll finds nothing waiting.
    master.command(s_poll);
    master.command(features(options));
    if (!untilAnswered(master, s_readerEnable))
        return false;
    // An ACK here means that no answer is left over, so the first poll of the test belongs to what
    // the test does next.
    return master.command(s_poll).reply == Reply::Ack && state(master) == Sim::StateEnabled;
}

// Lines of the line's thread reach the catcher through this thread's event queue.
int logged(LogLineCatcher const &catcher, LogLevel::Level level, QString const &text)
{
    // Must come before counting, or lines still in the queue would be missed and the count would
    // be too low.
    QCoreApplication::processEvents();
    return countLines(catcher, level, Log::Payment, text);
}

// A reader model filled from a BEGIN SESSION answer as the MDB cashless master fills it.
void fillFromBeginSession(CashlessDevice &device, Bytes const &data, int scalingFactor)
{
    // A reader in session is operational.
    device.setOperational(true);
    // High byte first: 02 EE is 2 * 256 + 238 = 750.
    int const funds = data.at(1) << 8 | data.at(2);
    // 0xFFFF marks a credit that is not told and must stay as it is. Scaled by 5 it would become
    // 327675 and look like real money. An ordinary value is scaled: 0x0096 with factor 5 gives
    // 750.
    device.setCredit(funds == 0xFFFF ? funds : funds * scalingFactor, -1, false);
    // The short form of the answer has three bytes and ends after the funds, so key id and group
    // are left as they were. The reads below reach index 8 and need the long form of ten bytes.
    if (data.size() < 10)
        return;
    // The key id comes as four decimal digits, one per byte, as values and not as characters: 00
    // 00 00 02 becomes "0002" and then 2.
    QString digits;
    for (int n = 3; n < 7; ++n)
        digits.append(QChar('0' + data.at(n)));
    bool ok = false;
    // A byte that is no decimal digit, such as FF, makes the conversion fail, and the id then
    // becomes 0.
    int const id = digits.toInt(&ok);
    device.setKeyId(ok ? id : 0);
    device.m_userGroup = data.at(8);
}

} // namespace

// These stand outside the unnamed namespace because the macro specialises a Qt template. Script
// needs it to serve as a column type in the test tables.
Q_DECLARE_METATYPE(Sim::CashlessState)
Q_DECLARE_METATYPE(Script)

// The MDB cashless reader at 0x10 as the machine's cashless master sees it on the simulated line.
class TestCashlessSimulator : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in this order. A slot with a partner ending in _data runs
    // once for each row added there; the others run a single time.
    void setupPerModel_data();
    void setupPerModel();
    void waitTableRepeats();
    void readerCommands();
    void invalidCommands_data();
    void invalidCommands();
    void modelFromEnvironment_data();
    void modelFromEnvironment();
    void modelChangeAtRunTime();
    void vendSessionPerModel_data();
    void vendSessionPerModel();
    void vendOutcomes_data();
    void vendOutcomes();
    void cashSaleModes_data();
    void cashSaleModes();
    void keyInsertionAndRemoval();
    void keyRemovedDuringRevalue();
    void revalue_data();
    void revalue();
    void alwaysIdle_data();
    void alwaysIdle();
    void fakeAlwaysIdle_data();
    void fakeAlwaysIdle();
    void remoteSelection_data();
    void remoteSelection();
    void remoteSelectionRefusedAndKeyRemoved();
    void scaledUnits();
};

// Level and misc are the second and the last byte of the reader's configuration answer. The
// feature bits are added to its identification and are empty for the models that send none.
void TestCashlessSimulator::setupPerModel_data()
{
    QTest::addColumn<QByteArray>("model");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("misc");
    QTest::addColumn<Bytes>("featureBits");
    // The model the reader imitated before it was changed at run time; none for a model from the start.
    QTest::addColumn<QByteArray>("before");
    QTest::newRow("Mizip") << QByteArray("Mizip") << 3 << 0x03 << Bytes() << QByteArray();
    QTest::newRow("Microtronic") << QByteArray("Microtronic") << 3 << 0x03 << Bytes() << QByteArray();
    QTest::newRow("Nayax") << QByteArray("Nayax") << 3 << 0x0A << Bytes() << QByteArray();
    // The feature bits make the identification four bytes longer. 0x20 stands alone here, while
    // RemoteSel below reports 0x60, which is 0x20 and 0x40 together.
    QTest::newRow("AlwaysIdle") << QByteArray("AlwaysIdle") << 3 << 0x0A << Bytes { 0x00, 0x00, 0x00, 0x20 }
                                << QByteArray();
    QTest::newRow("VendingCat") << QByteArray("VendingCat") << 1 << 0x02 << Bytes() << QByteArray();
    QTest::newRow("FakeAlwaysIdle") << QByteArray("FakeAlwaysIdle") << 1 << 0x02 << Bytes() << QByteArray();
    // The single model at level 2; like those at level 1 it acknowledges the feature command
    // without enabling anything.
    QTest::newRow("OPC") << QByteArray("OPC") << 2 << 0x03 << Bytes() << QByteArray();
    QTest::newRow("RemoteSel") << QByteArray("RemoteSel") << 3 << 0x0A << Bytes { 0x00, 0x00, 0x00, 0x60 }
                               << QByteArray();
    // A model change leaves nothing of the model before: no remote vend or always idle bit, no option.
    QTest::newRow("Microtronic after RemoteSel")
        << QByteArray("Microtronic") << 3 << 0x03 << Bytes() << QByteArray("RemoteSel");
    QTest::newRow("Nayax after RemoteSel") << QByteArray("Nayax") << 3 << 0x0A << Bytes() << QByteArray("RemoteSel");
    QTest::newRow("FakeAlwaysIdle after RemoteSel")
        << QByteArray("FakeAlwaysIdle") << 1 << 0x02 << Bytes() << QByteArray("RemoteSel");
    QTest::newRow("VendingCat after AlwaysIdle")
        << QByteArray("VendingCat") << 1 << 0x02 << Bytes() << QByteArray("AlwaysIdle");
}

// Walks through the full set-up for one model, checking when each answer arrives as well as what
// it contains. Microtronic has its own branch since it answers the configuration at once but is
// slower with prices, identification and enabling.
void TestCashlessSimulator::setupPerModel()
{
    QFETCH(QByteArray, model);
    QFETCH(int, level);
    QFETCH(int, misc);
    QFETCH(Bytes, featureBits);
    QFETCH(QByteArray, before);
    // When there is a previous model, the reader is built as that one and changed before the first
    // command, so the set-up below must look exactly like that of a reader built as the new model.
    std::unique_ptr<MdbTestMaster> master = bus(before.isNull() ? model : before);
    if (!before.isNull())
        QVERIFY(master->get<bool>([&]() { return reader(*master)->setModelFromString(QString::fromLatin1(model)); }));
    LogLineCatcher catcher;
    bool const microtronic = model == "Microtronic";
    // The fifth byte is the scaling factor, 1 here because bus() got none.
    QString const config = hex({ 0x01, level, 0x19, 0x78, 0x01, 0x02, 0x02, misc });
    // The identification has 1 + 3 + 12 + 12 + 2 = 30 bytes, or 34 with the feature bits.
    QString const id = hex(Bytes { 0x09 } + asciiBytes("SIM") + asciiBytes("SN_SIMU_0123") + asciiBytes("MN_SIMU_0123")
        + Bytes { 0x01, 0x03 } + featureBits);
    Script script;
    script << Exchange { s_reset, "ACK" };
    if (microtronic) {
        // The configuration at once, behind the reset still pending; the prices only at their second attempt.
        script << Exchange { s_setupConfig, "JUST RESET + " + config } << Exchange { s_poll, "ACK" }
               << Exchange { s_setupPrices, "silent" } << Exchange { s_setupPrices, "ACK" }
               << Exchange { s_expansionId, "ACK" } << Exchange { s_poll, id };
    } else {
        // Here RESET and the configuration are only acknowledged, one poll stays silent, and the
        // next carries the reset and the configuration together.
        script << Exchange { s_setupConfig, "ACK" } << Exchange { s_poll, "silent" }
               << Exchange { s_poll, "JUST RESET + " + config } << Exchange { s_setupPrices, "ACK" }
               << Exchange { s_expansionId, id } << Exchange { s_poll, "ACK" };
    }
    // Sent to readers below level 3 as well. They acknowledge it too, so the difference shows only
    // in the enabled options and the log lines checked below.
    script << Exchange { features(0x60), "ACK" };
    // Microtronic swallows the first enable just as it swallowed the first prices.
    if (microtronic)
        script << Exchange { s_readerEnable, "silent" };
    script << Exchange { s_readerEnable, "ACK" } << Exchange { s_poll, "ACK" };
    PLAY(*master, script);
    QCOMPARE(state(*master), Sim::StateEnabled);
    // The options take effect at level 3 only; below it the acknowledged 0x60 leaves 0.
    QCOMPARE(master->get<quint32>([&]() { return reader(*master)->enabledOptions(); }), level == 3 ? 0x60u : 0u);
    QCOMPARE(logged(catcher, LogLevel::Warning, "Got expansion enable features command but feature level is < 3 !"),
        level < 3 ? 1 : 0);
    QCOMPARE(logged(catcher, LogLevel::Info, "Got expansion options enable message, options bits 0x00000060"),
        level == 3 ? 1 : 0);
    // OPC has no entry in the wait table: each of the two queries says so and waits for nothing.
    QCOMPARE(logged(catcher, LogLevel::Error,
                 "CashlessDeviceSimulator::CommandWaitCount* CashlessDeviceSimulator::commandWaitCount() "
                 "No CommandWaitCount found for manufacturer !"),
        model == "OPC" ? 2 : 0);
    QCOMPARE(master->faults(), QStringList());
}

// Sends the same commands twice over to show that the delay is not spent after its first use.
void TestCashlessSimulator::waitTableRepeats()
{
    // Without a variable the reader is a Microtronic, the model whose prices and enable commands
    // need two attempts. No RESET or configuration comes first, and the commands are accepted all
    // the same.
    std::unique_ptr<MdbTestMaster> master = bus(QByteArray());
    QCOMPARE(master->get<int>([&]() { return reader(*master)->model(); }), int(Sim::Microtronic));
    // Each accepted command starts the count again.
    PLAY(*master,
        (Script { { s_setupPrices, "silent" }, { s_setupPrices, "ACK" }, { s_setupPrices, "silent" },
            { s_setupPrices, "ACK" }, { s_readerEnable, "silent" }, { s_readerEnable, "ACK" },
            { s_readerEnable, "silent" }, { s_readerEnable, "ACK" } }));
    QCOMPARE(state(*master), Sim::StateEnabled);
    QCOMPARE(master->faults(), QStringList());
}

// Follows one reader through disable, enable, cancel, data entry and reset. The checks build on
// each other: the log counts include what enable() caused, and later steps start from the state
// the earlier ones left.
void TestCashlessSimulator::readerCommands()
{
    std::unique_ptr<MdbTestMaster> master = bus("Mizip");
    LogLineCatcher catcher;
    QVERIFY(enable(*master));
    // Reads the inhibit flag of the device behind the reader, which is kept apart from the
    // reader's state; the steps below bring the two out of step on purpose.
    auto inhibited = [&]() { return master->get<bool>([&]() { return reader(*master)->device()->isInhibited(); }); };
    QVERIFY(!inhibited());
    PLAY(*master, (Script { { s_readerDisable, "ACK" } }));
    QVERIFY(inhibited());
    QCOMPARE(state(*master), Sim::StateDisabled);
    // The prices command takes the enabled reader back to disabled without inhibiting the device.
    // That gives the next step a disabled reader whose inhibit flag is off.
    PLAY(*master, (Script { { s_readerEnable, "ACK" }, { s_setupPrices, "ACK" } }));
    QVERIFY(!inhibited());
    // Disabled already: the inhibit stays as it is.
    PLAY(*master, (Script { { s_readerDisable, "ACK" } }));
    QVERIFY(!inhibited());
    // One inhibit, from the first disable: the second found the reader disabled already.
    QCOMPARE(logged(catcher, LogLevel::Debug, "Cashless device 0 inhibited by VMC"), 1);
    // Two lines: one from enable() and one from the enable after the first disable.
    QCOMPARE(logged(catcher, LogLevel::Debug, "Cashless device 0 deinhibited by VMC"), 2);
    // CANCEL enables from any state and answers CANCELLED with its checksum.
    PLAY(*master, (Script { { s_readerCancel, "08" }, { s_dataEntryResponse, "ACK" }, { s_poll, "ACK" } }));
    QCOMPARE(state(*master), Sim::StateEnabled);
    QCOMPARE(logged(catcher, LogLevel::Info,
                 "bool CashlessDeviceSimulator::handleReaderCommand(MdbMessage, bool*) Got a cancel command !"),
        1);
    QCOMPARE(logged(catcher, LogLevel::Info,
                 "bool CashlessDeviceSimulator::handleReaderCommand(MdbMessage, bool*) Got a data entry response"),
        1);
    // RESET keeps the state, clears the enabled options and reports the reset behind the state's answer.
    PLAY(*master, (Script { { features(0x20), "ACK" }, { s_reset, "ACK" }, { s_poll, "JUST RESET + 00" } }));
    // On the wire: the JUST RESET frame, then the ACK as a data byte with its checksum.
    QVERIFY(master->transcript().contains(QStringLiteral("TX 12* 12 | RX 00 00* 00 00*")));
    QCOMPARE(state(*master), Sim::StateEnabled);
    // The 0x20 set just before the reset is gone, so a machine has to send its options again after
    // a reset.
    QCOMPARE(master->get<quint32>([&]() { return reader(*master)->enabledOptions(); }), 0u);
    // A state change is logged also when the state stays (SETUP MAX/MIN PRICES and READER DISABLE when disabled).
    QCOMPARE(logged(catcher, LogLevel::Info,
                 "Cashless device simulator: Cashless device 0, state changing: Disabled => Disabled"),
        2);
    QCOMPARE(master->faults(), QStringList());
}

// The expected texts contain the full signature of the handling method, so renaming a handler or
// changing its parameters means changing these rows too.
void TestCashlessSimulator::invalidCommands_data()
{
    QTest::addColumn<QByteArray>("model");
    QTest::addColumn<Bytes>("command");
    QTest::addColumn<QString>("warning");
    QTest::newRow("command 6") << QByteArray("Mizip") << Bytes { 0x16 }
                               << "virtual bool CashlessDeviceSimulator::onHandleCommand(MdbMessage, bool*) "
                                  "received invalid command !";
    QTest::newRow("SETUP 02") << QByteArray("Mizip") << Bytes { 0x11, 0x02 }
                              << "bool CashlessDeviceSimulator::handleSetupCommand(MdbMessage, bool*) Got invalid y1 !";
    QTest::newRow("READER 04") << QByteArray("Mizip") << Bytes { 0x14, 0x04 }
                               << "bool CashlessDeviceSimulator::handleReaderCommand(MdbMessage, bool*) Got invalid "
                                  "y1 !";
    QTest::newRow("EXPANSION WRITE TIME/DATE")
        << QByteArray("Mizip") << Bytes { 0x17, 0x03 }
        << "bool CashlessDeviceSimulator::handleExpansionCommand(MdbMessage, bool*) Got invalid y1 !";
    QTest::newRow("VEND 06") << QByteArray("Mizip") << Bytes { 0x13, 0x06 }
                             << "bool CashlessDeviceSimulator::handleVendCommand(MdbMessage, bool*) Got invalid y1 6";
    QTest::newRow("VEND 08") << QByteArray("Mizip") << Bytes { 0x13, 0x08 }
                             << "bool CashlessDeviceSimulator::handleVendCommand(MdbMessage, bool*) Got invalid y1 8";
    QTest::newRow("REVALUE 02") << QByteArray("Mizip") << Bytes { 0x15, 0x02 }
                                << "bool CashlessDeviceSimulator::handleRevalueCommand(MdbMessage, bool*) Got "
                                   "invalid y1 !";
    // A well-formed command this time: at level 1 it is refused because of the reader's level and
    // not because of its content.
    QTest::newRow("REVALUE at level 1")
        << QByteArray("VendingCat") << revalueRequest(100)
        << "bool CashlessDeviceSimulator::handleRevalueCommand(MdbMessage, bool*) Got a revalue command but reader "
           "level doesn't handle it !";
    QTest::newRow("REVALUE LIMIT at level 1")
        << QByteArray("FakeAlwaysIdle") << s_revalueLimit
        << "bool CashlessDeviceSimulator::handleRevalueCommand(MdbMessage, bool*) Got a revalue command but reader "
           "level doesn't handle it !";
}

void TestCashlessSimulator::invalidCommands()
{
    QFETCH(QByteArray, model);
    QFETCH(Bytes, command);
    QFETCH(QString, warning);
    std::unique_ptr<MdbTestMaster> master = bus(model);
    QVERIFY(enable(*master));
    LogLineCatcher catcher;
    // Dropped undecoded at its last byte or earlier: nothing is sent, the state stays.
    QCOMPARE(master->command(command).reply, Reply::Pending);
    // A refused command leaves two warnings, one from the handler that turned it down and one for
    // the frame that could not be decoded.
    QCOMPARE(logged(catcher, LogLevel::Warning, warning), 1);
    QCOMPARE(logged(catcher, LogLevel::Warning, "Failed decoding frame"), 1);
    QCOMPARE(state(*master), Sim::StateEnabled);
    // The next poll is understood again, so no byte of the dropped command is left to be taken for
    // part of it.
    QCOMPARE(master->command(s_poll).reply, Reply::Ack);
    QCOMPARE(master->faults(), QStringList());
}

// The scaling factor travels in one byte of the configuration: 255 is accepted and 300 is not. A
// refused factor or model is logged, and the default stays, 1 for the factor and Microtronic for
// the model.
void TestCashlessSimulator::modelFromEnvironment_data()
{
    QTest::addColumn<QByteArray>("model");
    QTest::addColumn<QByteArray>("scaling");
    QTest::addColumn<int>("expectedModel");
    QTest::addColumn<int>("expectedScaling");
    QTest::addColumn<QStringList>("warnings");
    QTest::newRow("none") << QByteArray() << QByteArray() << int(Sim::Microtronic) << 1 << QStringList();
    QTest::newRow("Nayax, scaling 10") << QByteArray("Nayax") << QByteArray("10") << int(Sim::Nayax) << 10
                                       << QStringList();
    QTest::newRow("scaling 255") << QByteArray("OPC") << QByteArray("255") << int(Sim::OPC) << 255 << QStringList();
    QTest::newRow("scaling 0") << QByteArray("Nayax") << QByteArray("0") << int(Sim::Nayax) << 1
                               << QStringList { "SIM-CLD0 Got invalid scaling factor 0, ignoring it" };
    QTest::newRow("scaling 300") << QByteArray("Nayax") << QByteArray("300") << int(Sim::Nayax) << 1
                                 << QStringList { "SIM-CLD0 Got invalid scaling factor 300, ignoring it" };
    // A text that is no number is read as 0, which is why the warning names 0 and not the text.
    QTest::newRow("scaling not a number") << QByteArray("Mizip") << QByteArray("ten") << int(Sim::Mizip) << 1
                                          << QStringList { "SIM-CLD0 Got invalid scaling factor 0, ignoring it" };
    // Names are compared with their case, so "mizip" is unknown although "Mizip" is a model. It
    // leaves two warnings, the second listing the valid names.
    QTest::newRow("unknown model") << QByteArray("mizip") << QByteArray() << int(Sim::Microtronic) << 1
                                   << QStringList { "Invalid cashless model \"mizip\"",
                                          "Valid models are: \"Mizip Microtronic Nayax AlwaysIdle VendingCat "
                                          "FakeAlwaysIdle OPC RemoteSel\"" };
}

void TestCashlessSimulator::modelFromEnvironment()
{
    QFETCH(QByteArray, model);
    QFETCH(QByteArray, scaling);
    QFETCH(int, expectedModel);
    QFETCH(int, expectedScaling);
    QFETCH(QStringList, warnings);
    // Created before the master, unlike in most tests, because the lines of interest are logged
    // while the master is being built.
    LogLineCatcher catcher;
    std::unique_ptr<MdbTestMaster> master = bus(model, scaling);
    QCOMPARE(master->get<int>([&]() { return reader(*master)->model(); }), expectedModel);
    QCOMPARE(master->get<int>([&]() { return reader(*master)->scalingFactor(); }), expectedScaling);
    // The empty text counts all warnings, so one that the row does not list also fails the test.
    QCOMPARE(logged(catcher, LogLevel::Warning, QString()), warnings.size());
    for (QString const &warning : warnings)
        QCOMPARE(logged(catcher, LogLevel::Warning, warning), 1);
    if (expectedScaling != 1)
        QCOMPARE(logged(catcher, LogLevel::Info,
                     QStringLiteral("SIM-CLD0 Got scaling factor %1 from env. variables").arg(expectedScaling)),
            1);
    // The model's number is used as index into the list of names, so the names must keep the order
    // of the models.
    QCOMPARE(
        logged(catcher, LogLevel::Info,
            QStringLiteral("SIM-CLD0 Simulating cashless model \"%1\"").arg(Sim::modelStrings().at(expectedModel))),
        1);
    // The reader configuration carries the scaling factor.
    MdbTestMaster::Answer const config = master->command(s_setupConfig);
    // Sent for all models to keep the dialogue in step: for Microtronic the configuration is
    // already in hand, for the others this is the silent poll before it.
    QCOMPARE(master->command(s_poll).reply, expectedModel == Sim::Microtronic ? Reply::Ack : Reply::Silent);
    MdbTestMaster::Answer const answer = expectedModel == Sim::Microtronic ? config : master->command(s_poll);
    // value() gives 0 for an answer that is too short, so the comparison fails in the normal way
    // instead of stopping the program.
    QCOMPARE(answer.data.value(4), expectedScaling);
    // No RESET was sent in this test: a new reader starts with a reset waiting to be reported.
    QVERIFY(answer.justReset);
    // The second reader reads its own variables, at 0x60.
    QCOMPARE(master->get<int>([&]() { return master->cashless(1)->model(); }), int(Sim::Microtronic));
    QCOMPARE(master->command({ 0x60 }).reply, Reply::Ack);
    QCOMPARE(master->faults(), QStringList());
}

// Changes the model of an enabled reader twice and then tries two numbers that are not models. The
// catcher starts after the set-up, so the line about the first model is not in the counts.
void TestCashlessSimulator::modelChangeAtRunTime()
{
    std::unique_ptr<MdbTestMaster> master = bus("Mizip");
    QVERIFY(enable(*master));
    LogLineCatcher catcher;
    QVERIFY(master->get<bool>([&]() { return reader(*master)->setModel(Sim::RemoteSel); }));
    QCOMPARE(master->get<int>([&]() { return reader(*master)->featureLevel(); }), 3);
    QVERIFY(master->get<bool>([&]() { return reader(*master)->isRemoteVendCapable(); }));
    // The state stays; a reset is reported.
    QCOMPARE(state(*master), Sim::StateEnabled);
    // The change is reported like a RESET: once, with the acknowledgement behind it as data, and
    // the poll after that is plain again.
    PLAY(*master, (Script { { s_poll, "JUST RESET + 00" }, { s_poll, "ACK" } }));
    // Nothing of the previous model stays.
    QVERIFY(master->get<bool>([&]() { return reader(*master)->setModel(Sim::FakeAlwaysIdle); }));
    QVERIFY(!master->get<bool>([&]() { return reader(*master)->isRemoteVendCapable(); }));
    QVERIFY(!master->get<bool>([&]() { return reader(*master)->isAlwaysIdleCapable(); }));
    QVERIFY(master->get<bool>([&]() { return reader(*master)->isFakeAlwaysIdle(); }));
    QCOMPARE(master->get<int>([&]() { return reader(*master)->miscOptions(); }), 0x02);
    // Outside the models: refused, the model stays.
    QVERIFY(!master->get<bool>([&]() { return reader(*master)->setModel(8); }));
    QVERIFY(!master->get<bool>([&]() { return reader(*master)->setModel(-1); }));
    QCOMPARE(master->get<int>([&]() { return reader(*master)->model(); }), int(Sim::FakeAlwaysIdle));
    QCOMPARE(logged(catcher, LogLevel::Warning, "SIM-CLD0 Invalid cashless model"), 2);
    // Two lines for the two accepted changes; a refused number does not announce a model.
    QCOMPARE(logged(catcher, LogLevel::Info, "SIM-CLD0 Simulating cashless model"), 2);
    QCOMPARE(master->faults(), QStringList());
}

// The rows differ in four ways: how much BEGIN SESSION tells, what polls answer while a vend is
// being decided, whether END SESSION follows at once or at the next poll, and whether the key
// stays in the reader afterwards.
void TestCashlessSimulator::vendSessionPerModel_data()
{
    QTest::addColumn<QByteArray>("model");
    QTest::addColumn<QString>("beginSession");
    QTest::addColumn<Script>("afterRequest");
    QTest::addColumn<Script>("sessionComplete");
    QTest::addColumn<bool>("keyKept");
    // Key 2: credit 750 (0x02EE), group 2.
    QString const level3 = QStringLiteral("03 02 EE 00 00 00 02 01 02 00");
    Script const silent = polls(2, "silent");
    Script const atOnce { { s_sessionComplete, "07" } };
    Script const atNextPoll { { s_sessionComplete, "ACK" }, { s_poll, "07" } };
    QTest::newRow("Mizip") << QByteArray("Mizip") << level3 << silent << atOnce << true;
    QTest::newRow("Microtronic") << QByteArray("Microtronic") << level3 << silent << atOnce << true;
    // While it decides, Nayax acknowledges five polls where the other models are silent for two.
    QTest::newRow("Nayax") << QByteArray("Nayax") << level3 << polls(5, "ACK") << atNextPoll << true;
    QTest::newRow("AlwaysIdle") << QByteArray("AlwaysIdle") << level3 << silent << atNextPoll << false;
    // Three bytes and no figure for the credit. FakeAlwaysIdle in the next row uses the same short
    // form but does state the credit.
    QTest::newRow("VendingCat") << QByteArray("VendingCat") << "03 FF FF" << silent << atOnce << false;
    QTest::newRow("FakeAlwaysIdle") << QByteArray("FakeAlwaysIdle") << "03 02 EE" << silent << atOnce << false;
    // The long form with key id and group, but with the credit withheld as FF FF.
    QTest::newRow("OPC") << QByteArray("OPC") << "03 FF FF 00 00 00 02 01 02 00" << silent
                         << Script { { s_sessionComplete, "07" } } << true;
    QTest::newRow("RemoteSel") << QByteArray("RemoteSel") << level3 << silent << atNextPoll << false;
}

// Runs one paid vend from key insertion to the end of the session, then polls once more to see
// whether a new session opens.
void TestCashlessSimulator::vendSessionPerModel()
{
    QFETCH(QByteArray, model);
    QFETCH(QString, beginSession);
    QFETCH(Script, afterRequest);
    QFETCH(Script, sessionComplete);
    QFETCH(bool, keyKept);
    std::unique_ptr<MdbTestMaster> master = bus(model);
    QVERIFY(enable(*master));
    CashlessKey *const key = routerKey(*master, 2);
    // Inserted after the set-up, so that BEGIN SESSION is the answer to the next poll.
    QVERIFY(insertKey(*master, 2));
    // A second key is refused while one is in the reader.
    QVERIFY(!insertKey(*master, 3));
    QCOMPARE(currentKey(*master), key);

    MdbTestMaster::Answer const begin = master->command(s_poll);
    QCOMPARE(render(begin), beginSession);
    QCOMPARE(state(*master), Sim::StateIdle);
    // What a reader model makes of it.
    CashlessDevice device(0);
    fillFromBeginSession(device, begin.data, 1);
    // A high byte of FF stands for a credit that was not told; no key here has that much.
    QCOMPARE(device.credit(), begin.data.at(1) == 0xFF ? 0xFFFF : 750);
    if (begin.data.size() == 10) {
        QCOMPARE(device.keyId(), 2);
        QCOMPARE(device.userGroup(), 2);
    }

    Script script { { vendRequest(100), "ACK" } };
    script << afterRequest << Exchange { s_poll, "05 00 64" } << Exchange { s_vendSuccess, "ACK" }
           << Exchange { s_poll, "ACK" } << sessionComplete;
    PLAY(*master, script);
    // 750 - 100. The price is taken from the key also for the models that did not state its
    // credit.
    QCOMPARE(credit(*master, key), 650);
    if (model == "OPC") {
        // The master's ACK of END SESSION was the first of the two awaited.
        QCOMPARE(state(*master), Sim::StateClosingSessionAndWaitingAck);
        // The state after END SESSION still answers polls, but the reader's own ACK does not count
        // as the one it is waiting for.
        PLAY(*master, (Script { { s_poll, "ACK" } }));
        // 0xAA is a RET, not an ACK, so the wait goes on. The 0x00 below is the second ACK and
        // closes the session.
        QCOMPARE(master->sendControl(0xAA), MdbMessage());
        QCOMPARE(state(*master), Sim::StateClosingSessionAndWaitingAck);
        QCOMPARE(master->sendControl(0x00), MdbMessage());
    }
    QCOMPARE(state(*master), Sim::StateEnabled);
    QCOMPARE(currentKey(*master), keyKept ? key : nullptr);
    // A kept key opens the next session at once, with its credit after the vend (650, 0x028A).
    PLAY(*master, (Script { { s_poll, keyKept ? QString(beginSession).replace("02 EE", "02 8A") : "ACK" } }));
    QCOMPARE(master->faults(), QStringList());
}

// All rows start in an open session of a Mizip reader. A vend command that does not suit the state
// gets silence and one warning, and leaves state and credit alone.
void TestCashlessSimulator::vendOutcomes_data()
{
    QTest::addColumn<int>("keyId");
    QTest::addColumn<Script>("script");
    QTest::addColumn<int>("finalState");
    QTest::addColumn<int>("finalCredit");
    QTest::addColumn<QString>("warning");
    // Price 300 (0x012C).
    Script const request { { vendRequest(300), "ACK" }, { s_poll, "silent" }, { s_poll, "silent" } };
    QString const refused = QStringLiteral(
        "bool CashlessDeviceSimulator::handleVendCommand(MdbMessage, bool*) Vend command not handled by current state "
        "\"%1\"");
    // Key 0 holds 250, key 3 1000.
    QTest::newRow("approved, success") << 3 << request + Script { { s_poll, "05 01 2C" }, { s_vendSuccess, "ACK" } }
                                       << int(Sim::StateVendSuccess) << 700 << QString();
    // 250 is less than 300. The denial ends the request but not the session: the reader is back in
    // idle with the key inside.
    QTest::newRow("denied by credit") << 0 << request + Script { { s_poll, "06" }, { s_poll, "ACK" } }
                                      << int(Sim::StateIdle) << 250 << QString();
    // Nothing is charged when the machine reports a failure, even though the vend had been
    // approved. The reader is silent for two polls first and then acknowledges again.
    QTest::newRow("failure after approval") << 3
                                            << request + Script { { s_poll, "05 01 2C" }, { s_vendFailure, "ACK" } }
            + polls(2, "silent") + Script { { s_poll, "ACK" }, { s_poll, "ACK" } }
                                            << int(Sim::StateIdle) << 1000 << QString();
    // The cancel is acknowledged at once, but the denial itself comes only at the fifth poll after
    // it.
    QTest::newRow("cancelled before the answer") << 3
                                                 << Script { { vendRequest(300), "ACK" }, { s_vendCancel, "ACK" } }
            + polls(2, "silent") + polls(2, "ACK") + Script { { s_poll, "06" } }
                                                 << int(Sim::StateIdle) << 1000 << QString();
    QTest::newRow("second request while one waits")
        << 3 << Script { { vendRequest(300), "ACK" }, { vendRequest(300), "silent" } } << int(Sim::StateVendRequested)
        << 1000 << refused.arg("Vend requested");
    QTest::newRow("success without approval")
        << 3 << Script { { s_vendSuccess, "silent" } } << int(Sim::StateIdle) << 1000 << refused.arg("Idle");
    QTest::newRow("cancel without request")
        << 3 << Script { { s_vendCancel, "silent" } } << int(Sim::StateIdle) << 1000 << refused.arg("Idle");
    QTest::newRow("selection denied without selection")
        << 3 << Script { { s_selectionDenied, "silent" } } << int(Sim::StateIdle) << 1000 << refused.arg("Idle");
    // The denial has already returned the reader to idle, so a late success finds no approved vend
    // and the credit stays at 250.
    QTest::newRow("success after denial") << 0 << request + Script { { s_poll, "06" }, { s_vendSuccess, "silent" } }
                                          << int(Sim::StateIdle) << 250 << refused.arg("Idle");
}

void TestCashlessSimulator::vendOutcomes()
{
    QFETCH(int, keyId);
    QFETCH(Script, script);
    QFETCH(int, finalState);
    QFETCH(int, finalCredit);
    QFETCH(QString, warning);
    std::unique_ptr<MdbTestMaster> master = bus("Mizip");
    QVERIFY(enable(*master));
    QVERIFY(insertKey(*master, keyId));
    // Fetches BEGIN SESSION, which puts the reader in its idle state; the scripts rely on that.
    QCOMPARE(master->command(s_poll).reply, Reply::Data);
    LogLineCatcher catcher;
    PLAY(*master, script);
    QCOMPARE(int(state(*master)), finalState);
    QCOMPARE(credit(*master, routerKey(*master, keyId)), finalCredit);
    // Counts warnings of any text, so rows that expect none also fail on an unforeseen one.
    QCOMPARE(logged(catcher, LogLevel::Warning, QString()), warning.isEmpty() ? 0 : 1);
    if (!warning.isEmpty())
        QCOMPARE(logged(catcher, LogLevel::Warning, warning), 1);
    QCOMPARE(logged(catcher, LogLevel::Info, "SIM-CLD0 Credit is not sufficient, will deny vend"), keyId == 0 ? 1 : 0);
    QCOMPARE(master->faults(), QStringList());
}

// The top four bits of the item select the mode and the lower twelve are the item number: 0x8FFF
// is the free mode with item 4095.
void TestCashlessSimulator::cashSaleModes_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("line");
    QTest::newRow("paid") << 0x0005 << "price 150, itemNumber 5, vend mode Paid Vend";
    QTest::newRow("free") << 0x8FFF << "price 150, itemNumber 4095, vend mode Free Vend";
    QTest::newRow("test") << 0x4005 << "price 150, itemNumber 5, vend mode Test Vend";
    QTest::newRow("negative") << 0x2005 << "price 150, itemNumber 5, vend mode Negative Vend";
    QTest::newRow("token") << 0x1005 << "price 150, itemNumber 5, vend mode Token Vend";
    // The last bit tested wins.
    QTest::newRow("free and test") << 0xC005 << "price 150, itemNumber 5, vend mode Test Vend";
}

void TestCashlessSimulator::cashSaleModes()
{
    QFETCH(int, item);
    QFETCH(QString, line);
    // The reader is not set up on purpose: the cash sale is the first command it receives, and it
    // is still inactive afterwards.
    std::unique_ptr<MdbTestMaster> master = bus("Nayax");
    LogLineCatcher catcher;
    // In any state, the state kept.
    PLAY(*master, (Script { { cashSale(150, item), "ACK" } }));
    QCOMPARE(state(*master), Sim::StateInactive);
    QCOMPARE(logged(catcher, LogLevel::Debug, "Got a cash sale command, " + line), 1);
    QCOMPARE(master->faults(), QStringList());
}

// Covers refused insertions and ejections, then a key pulled out of an open session, and last a
// fresh key in the same reader.
void TestCashlessSimulator::keyInsertionAndRemoval()
{
    std::unique_ptr<MdbTestMaster> master = bus("Mizip");
    QVERIFY(enable(*master));
    LogLineCatcher catcher;
    // Only the key in the reader can be removed.
    QVERIFY(!ejectKey(*master, 1));
    QCOMPARE(logged(catcher, LogLevel::Warning,
                 "bool CashlessDeviceSimulator::simulateKeyEjection(CashlessKey*) key is not present on device !"),
        1);
    QVERIFY(insertKey(*master, 1));
    QVERIFY(!insertKey(*master, 2));
    QCOMPARE(logged(catcher, LogLevel::Warning, "A key is already present !"), 1);
    QVERIFY(!ejectKey(*master, 2));
    // Key 1 with credit 500, which is 0x01F4. The session has to be open before the key is
    // removed, since the machine must then be asked to end it.
    PLAY(*master, (Script { { s_poll, "03 01 F4 00 00 00 01 01 01 00" } }));
    QVERIFY(ejectKey(*master, 1));
    // Until SESSION COMPLETE every POLL asks to cancel and a vend is denied at once.
    PLAY(*master,
        (Script { { s_poll, "04" }, { vendRequest(100), "06" }, { s_poll, "04" }, { s_sessionComplete, "07" },
            { s_poll, "ACK" } }));
    QCOMPARE(logged(catcher, LogLevel::Info,
                 "bool CashlessDeviceSimulator::handleVendCommand(MdbMessage, bool*) Key was removed, sending a vend "
                 "denied response"),
        1);
    QCOMPARE(state(*master), Sim::StateEnabled);
    QCOMPARE(currentKey(*master), nullptr);
    // The mark for a removed key is cleared along with the session. If it stayed, the next session
    // would start by asking for its own cancellation.
    QVERIFY(!master->get<bool>([&]() { return reader(*master)->isKeyRemoved(); }));
    QCOMPARE(credit(*master, routerKey(*master, 1)), 500);
    // The reader takes a key again.
    QVERIFY(insertKey(*master, 2));
    PLAY(*master, (Script { { s_poll, "03 02 EE 00 00 00 02 01 02 00" } }));
    QCOMPARE(master->faults(), QStringList());
}

// Pulls the key between a revalue request and its answer, the moment when the request has been
// accepted but nothing has been credited.
void TestCashlessSimulator::keyRemovedDuringRevalue()
{
    std::unique_ptr<MdbTestMaster> master = bus("Mizip");
    QVERIFY(enable(*master));
    LogLineCatcher catcher;
    QVERIFY(insertKey(*master, 3));
    PLAY(*master, (Script { { s_poll, "03 03 E8 00 00 00 03 01 03 00" }, { revalueRequest(100), "ACK" } }));
    // The decision is made when the request arrives, and only the answer is delayed; this leaves
    // time for the key to be removed.
    QCOMPARE(state(*master), Sim::StateRevalueApproved);
    QVERIFY(ejectKey(*master, 3));
    QCOMPARE(state(*master), Sim::StateRevalueDenied);
    QCOMPARE(logged(catcher, LogLevel::Warning,
                 "bool CashlessDeviceSimulator::simulateKeyEjection(CashlessKey*) revalue in progress, will deny"),
        1);
    // The cancel request takes over; the key is not credited; a new revalue request is denied.
    PLAY(*master,
        polls(3, "silent") + Script { { s_poll, "04" }, { revalueRequest(50), "ACK" } } + polls(3, "silent")
            + Script { { s_poll, "04" }, { s_sessionComplete, "07" }, { s_poll, "ACK" } });
    QCOMPARE(logged(catcher, LogLevel::Info,
                 "bool CashlessDeviceSimulator::handleRevalueCommand(MdbMessage, bool*) Key was ejected, will deny"),
        1);
    // Neither the 100 accepted before the removal nor the 50 asked for after it reached the key.
    QCOMPARE(credit(*master, routerKey(*master, 3)), 1000);
    QCOMPARE(currentKey(*master), nullptr);
    QCOMPARE(master->faults(), QStringList());
}

// A key can hold at most 2000 in these rows, and the room is 2000 minus its credit. A start credit
// of -1 means that no key is inserted.
void TestCashlessSimulator::revalue_data()
{
    QTest::addColumn<int>("startCredit");
    QTest::addColumn<Script>("script");
    QTest::addColumn<int>("finalCredit");
    QTest::addColumn<QString>("info");
    Script const request = Script { { revalueRequest(100), "ACK" } } + polls(3, "silent");
    QString const signature = QStringLiteral("bool CashlessDeviceSimulator::handleRevalueCommand(MdbMessage, bool*) ");
    QTest::newRow("approved") << 1800 << request + Script { { s_poll, "0D" }, { s_poll, "ACK" } } << 1900 << QString();
    // 1900 + 100 = 2000 just fits; the next row would reach 2050 and is denied.
    QTest::newRow("exactly the room") << 1900 << request + Script { { s_poll, "0D" } } << 2000 << QString();
    QTest::newRow("too high") << 1950 << request + Script { { s_poll, "0E" }, { s_poll, "ACK" } } << 1950
                              << signature + "Revalue too high, will deny";
    // The limit is answered at once, without the silent polls of a revalue: 2000 - 1800 = 200, or
    // 0x00C8.
    QTest::newRow("limit") << 1800 << Script { { s_revalueLimit, "0F 00 C8" }, { s_poll, "ACK" } } << 1800 << QString();
    QTest::newRow("no key") << -1 << request + Script { { s_poll, "0E" } } << -1
                            << signature + "No key in the reader, will deny";
    QTest::newRow("limit, no key") << -1 << Script { { s_revalueLimit, "0F 00 00" } } << -1 << QString();
}

void TestCashlessSimulator::revalue()
{
    QFETCH(int, startCredit);
    QFETCH(Script, script);
    QFETCH(int, finalCredit);
    QFETCH(QString, info);
    std::unique_ptr<MdbTestMaster> master = bus("Microtronic");
    QVERIFY(enable(*master));
    CashlessKey *const key = routerKey(*master, 3);
    if (startCredit >= 0) {
        // Set before the insertion, so the session already opens with the credit of the row.
        master->run([&]() { key->setCredit(startCredit); });
        QVERIFY(insertKey(*master, 3));
        QCOMPARE(master->command(s_poll).reply, Reply::Data);
    }
    LogLineCatcher catcher;
    PLAY(*master, script);
    // The rows without a key end in idle too, although they started from an enabled reader with no
    // session.
    QCOMPARE(state(*master), Sim::StateIdle);
    if (finalCredit >= 0)
        QCOMPARE(credit(*master, key), finalCredit);
    else
        QCOMPARE(credit(*master, key), 1000);
    // The amount is cleared after a denial as well, so it cannot be credited by a later request.
    QCOMPARE(master->get<int>([&]() { return reader(*master)->revalueAmount(); }), 0);
    if (!info.isEmpty())
        QCOMPARE(logged(catcher, LogLevel::Info, info), 1);
    QCOMPARE(master->faults(), QStringList());
}

// A vend is requested with no key in the reader. With an option bit enabled the reader waits for a
// key; once one is inserted, an even id with enough credit is approved, and an odd id or too
// little credit is denied.
void TestCashlessSimulator::alwaysIdle_data()
{
    QTest::addColumn<QByteArray>("model");
    QTest::addColumn<quint32>("options");
    QTest::addColumn<int>("keyId");
    QTest::addColumn<bool>("timeout");
    QTest::addColumn<Script>("outcome");
    QTest::addColumn<int>("finalState");
    // The model can do always idle, but the machine did not enable it, so the request is denied
    // instead of waiting.
    QTest::newRow("no options") << QByteArray("AlwaysIdle") << 0u << -1 << false << Script { { s_poll, "06" } }
                                << int(Sim::StateIdle);
    QTest::newRow("even key, enough credit") << QByteArray("AlwaysIdle") << 0x20u << 2 << false
                                             << Script { { s_poll, "05 00 64" } } << int(Sim::StateVendApproved);
    QTest::newRow("odd key") << QByteArray("AlwaysIdle") << 0x20u << 1 << false << Script { { s_poll, "06" } }
                             << int(Sim::StateIdle);
    // Key 0 holds 250 and the test asks for 300 with this key.
    QTest::newRow("even key, too little credit")
        << QByteArray("AlwaysIdle") << 0x20u << 0 << false << Script { { s_poll, "06" } } << int(Sim::StateIdle);
    // The first poll after the time-out is still acknowledged and the second carries the denial.
    QTest::newRow("time-out") << QByteArray("AlwaysIdle") << 0x20u << -1 << true
                              << Script { { s_poll, "ACK" }, { s_poll, "06" } } << int(Sim::StateIdle);
    QTest::newRow("remote-selection reader, option 0x40")
        << QByteArray("RemoteSel") << 0x40u << 2 << false << Script { { s_poll, "05 00 64" } }
        << int(Sim::StateVendApproved);
}

void TestCashlessSimulator::alwaysIdle()
{
    QFETCH(QByteArray, model);
    QFETCH(quint32, options);
    QFETCH(int, keyId);
    QFETCH(bool, timeout);
    QFETCH(Script, outcome);
    QFETCH(int, finalState);
    std::unique_ptr<MdbTestMaster> master = bus(model);
    QVERIFY(enable(*master, options));
    Sim *const sim = reader(*master);
    LogLineCatcher catcher;
    // Key 0 holds 250, keys 1 and 2 500 and 750; the price is 100, 300 for key 0.
    int const price = keyId == 0 ? 300 : 100;
    PLAY(*master, (Script { { vendRequest(price), "ACK" } } + polls(2, "silent")));
    // The timer is running at this point whether or not the option was enabled, so the check
    // stands before the two paths part.
    QVERIFY(master->get<bool>([&]() { return sim->isAlwaysIdleTimerActive(); }));
    if (options == 0) {
        PLAY(*master, outcome);
        QCOMPARE(logged(catcher, LogLevel::Warning,
                     "Got a vend request with no key, but always idle option is not enabled !"),
            1);
        QCOMPARE(int(state(*master)), finalState);
        QCOMPARE(master->faults(), QStringList());
        return;
    }
    // Acknowledged polls mean that the reader is waiting for a key; neither approval nor denial
    // has been decided.
    PLAY(*master, (Script { { s_poll, "ACK" }, { s_poll, "ACK" } }));
    QCOMPARE(state(*master), Sim::StateVendRequestedWaitingKey);
    QCOMPARE(logged(catcher, LogLevel::Info, "Always idle and no key, will wait for a key insertion"), 1);
    if (timeout) {
        // Thirty seconds later.
        master->run([&]() { QVERIFY(QMetaObject::invokeMethod(sim, "onAlwaysIdleTimeout")); });
        PLAY(*master, outcome);
        QCOMPARE(logged(catcher, LogLevel::Info, "SIM-CLD0 Always idle timeout, will deny vend"), 1);
        // The next request without a key waits anew.
        PLAY(*master, (Script { { vendRequest(price), "ACK" } } + polls(2, "silent") + polls(2, "ACK")));
        QCOMPARE(state(*master), Sim::StateVendRequestedWaitingKey);
    } else {
        QVERIFY(insertKey(*master, keyId));
        PLAY(*master, outcome);
        QCOMPARE(logged(catcher, LogLevel::Info, "SIM-CLD0 A key was inserted after vend request in always idle"), 1);
        QCOMPARE(int(state(*master)), finalState);
        if (finalState == Sim::StateVendApproved) {
            // Both rows that end in an approval use key 2, so the credit left is 750 - 100 = 650.
            // The key is released with the session.
            PLAY(*master, (Script { { s_vendSuccess, "ACK" }, { s_sessionComplete, "ACK" }, { s_poll, "07" } }));
            QCOMPARE(credit(*master, routerKey(*master, keyId)), 650);
            QCOMPARE(currentKey(*master), nullptr);
        }
    }
    QCOMPARE(master->faults(), QStringList());
}

// This model applies the same rule of even ids and enough credit. After a denial it ends the
// session by itself: 07 follows 06 without a SESSION COMPLETE from the machine.
void TestCashlessSimulator::fakeAlwaysIdle_data()
{
    QTest::addColumn<int>("keyId");
    QTest::addColumn<Script>("outcome");
    QTest::addColumn<int>("finalCredit");
    QTest::newRow("approved") << 2
                              << Script { { s_poll, "05 00 64" }, { s_vendSuccess, "ACK" }, { s_sessionComplete, "07" },
                                     { s_poll, "ACK" } }
                              << 650;
    QTest::newRow("odd key") << 1 << Script { { s_poll, "06" }, { s_poll, "07" }, { s_poll, "ACK" } } << 500;
    // The price is 300 for key 0, above its 250.
    QTest::newRow("too little credit") << 0 << Script { { s_poll, "06" }, { s_poll, "07" }, { s_poll, "ACK" } } << 250;
}

void TestCashlessSimulator::fakeAlwaysIdle()
{
    QFETCH(int, keyId);
    QFETCH(Script, outcome);
    QFETCH(int, finalCredit);
    std::unique_ptr<MdbTestMaster> master = bus("FakeAlwaysIdle");
    QVERIFY(enable(*master));
    Sim *const sim = reader(*master);
    LogLineCatcher catcher;
    // Opens a session with no key in the reader, which is why BEGIN SESSION below gives FF FF for
    // the credit.
    QVERIFY(master->get<bool>([&]() { return sim->simulateFAIStartVendSession(); }));
    PLAY(*master, (Script { { s_poll, "03 FF FF" }, { s_poll, "ACK" } }));
    QCOMPARE(state(*master), Sim::StateFAISessionIdle);
    // The vend waits for a key; a fresh session is announced after the silent polls.
    PLAY(*master,
        Script { { vendRequest(keyId == 0 ? 300 : 100), "ACK" } } + polls(2, "silent")
            + Script { { s_poll, "03 FF FF" } } + polls(2, "ACK"));
    QCOMPARE(state(*master), Sim::StateFAISessionIdle);
    // The request made earlier is still waiting, so the key alone brings the decision and the
    // machine does not ask again.
    QVERIFY(insertKey(*master, keyId));
    PLAY(*master, outcome);
    QCOMPARE(state(*master), Sim::StateEnabled);
    QCOMPARE(currentKey(*master), nullptr);
    QCOMPARE(credit(*master, routerKey(*master, keyId)), finalCredit);
    // Key 2 is the single row that is approved; the counts below split along the same line.
    QCOMPARE(logged(catcher, LogLevel::Info, "SIM-CLD0 FAI: Denying vend"), keyId == 2 ? 0 : 1);
    QCOMPARE(logged(catcher, LogLevel::Info, "SIM-CLD0 FAI: Will simulate and end session after vend denied"),
        keyId == 2 ? 0 : 1);
    QCOMPARE(logged(catcher, LogLevel::Info, "SIM-CLD0 FAI: Enough credit, approving vend"), keyId == 2 ? 1 : 0);
    QCOMPARE(master->faults(), QStringList());
}

// The selection answer holds the credit, key id and group, then the item and the options. Without
// a key it shows 500 and id 1 from the reader's own selection key; with key 3 it shows 1000 and id
// 3.
void TestCashlessSimulator::remoteSelection_data()
{
    QTest::addColumn<int>("keyId");
    QTest::addColumn<bool>("denied");
    QTest::addColumn<QString>("selection");
    QTest::newRow("without a key") << -1 << false << "14 01 F4 00 00 00 01 01 01 00 00 0C 00 00 00 00";
    QTest::newRow("without a key, denied") << -1 << true << "14 01 F4 00 00 00 01 01 01 00 00 0C 00 00 00 00";
    QTest::newRow("with key 3") << 3 << false << "14 03 E8 00 00 00 03 01 03 00 00 0C 00 00 00 00";
}

void TestCashlessSimulator::remoteSelection()
{
    QFETCH(int, keyId);
    QFETCH(bool, denied);
    QFETCH(QString, selection);
    std::unique_ptr<MdbTestMaster> master = bus("RemoteSel");
    // Enables both 0x20 and 0x40, the two bits this model reports.
    QVERIFY(enable(*master, 0x60));
    Sim *const sim = reader(*master);
    if (keyId >= 0) {
        QVERIFY(insertKey(*master, keyId));
        PLAY(*master, (Script { { s_poll, "03 03 E8 00 00 00 03 01 03 00" } }));
    }
    // Item 12 with no options: this becomes 00 0C 00 00 00 00 at the end of the answer.
    QVERIFY(master->get<bool>([&]() { return sim->simulateRemoteSelection(12, 0); }));
    // Nothing is sent yet; the selection goes out with the next poll.
    QCOMPARE(state(*master), Sim::StateRSPendingSelectionRequest);
    PLAY(*master, (Script { { s_poll, selection } }));
    if (keyId >= 0) {
        // The session is open already: the machine asks for the vend as for any other.
        QCOMPARE(state(*master), Sim::StateIdle);
        PLAY(*master,
            Script { { vendRequest(100), "ACK" } } + polls(2, "silent")
                + Script { { s_poll, "05 00 64" }, { s_vendSuccess, "ACK" } });
        QCOMPARE(credit(*master, routerKey(*master, keyId)), 900);
        QCOMPARE(master->faults(), QStringList());
        return;
    }
    QCOMPARE(state(*master), Sim::StateRSWaiting1stVendReq);
    // The machine turns the selection down before any session was opened, so the reader goes
    // straight back to enabled with nothing to complete.
    if (denied) {
        PLAY(*master, (Script { { s_selectionDenied, "ACK" }, { s_poll, "ACK" } }));
        QCOMPARE(state(*master), Sim::StateEnabled);
        QCOMPARE(master->faults(), QStringList());
        return;
    }
    // The first request opens the reader's own session for the selection; the second is decided by its key.
    PLAY(*master,
        Script { { vendRequest(100), "ACK" } } + polls(2, "silent")
            + Script { { s_poll, "03 01 F4 00 00 00 01 01 01 00" }, { s_poll, "ACK" } });
    QCOMPARE(state(*master), Sim::StateRSWaiting2ndVendReq);
    // The key belongs to the selection in the simulator and is not the router's key 1, although
    // both show id 1 and credit 500. Comparing addresses tells them apart.
    CashlessKey *const own = master->get<CashlessKey *>([&]() { return &sim->remoteSelection().key; });
    QCOMPARE(currentKey(*master), own);
    PLAY(*master,
        Script { { vendRequest(100), "ACK" } } + polls(2, "silent")
            + Script { { s_poll, "05 00 64" }, { s_vendSuccess, "ACK" }, { s_sessionComplete, "ACK" }, { s_poll, "07" },
                { s_poll, "ACK" } });
    // 500 - 100, taken from the reader's own key.
    QCOMPARE(credit(*master, own), 400);
    QCOMPARE(currentKey(*master), nullptr);
    // A timer left running after the session could later deny a vend that has nothing to do with
    // it.
    QVERIFY(!master->get<bool>([&]() { return sim->isAlwaysIdleTimerActive(); }));
    QCOMPARE(master->faults(), QStringList());
}

// One reader goes through the refusals: a selection before it is enabled, a second one while the
// first is pending, and a fake-always-idle start on the wrong model. In between, the reader's own
// key is removed from an open session.
void TestCashlessSimulator::remoteSelectionRefusedAndKeyRemoved()
{
    std::unique_ptr<MdbTestMaster> master = bus("RemoteSel");
    Sim *const sim = reader(*master);
    LogLineCatcher catcher;
    // Before the reader is enabled.
    QVERIFY(!master->get<bool>([&]() { return sim->simulateRemoteSelection(5, 0); }));
    QCOMPARE(logged(catcher, LogLevel::Warning,
                 "bool CashlessDeviceSimulator::simulateRemoteSelection(quint16, quint32) can't send remote selection "
                 "in state \"Inactive\""),
        1);
    QVERIFY(enable(*master, 0x60));
    // The options pass through unchanged; a selection already pending refuses another.
    QVERIFY(master->get<bool>([&]() { return sim->simulateRemoteSelection(0x0102, 0xA1B2C3D4); }));
    QVERIFY(!master->get<bool>([&]() { return sim->simulateRemoteSelection(5, 0); }));
    PLAY(*master,
        (Script { { s_poll, "14 01 F4 00 00 00 01 01 01 00 01 02 A1 B2 C3 D4" }, { vendRequest(100), "ACK" },
            { s_poll, "silent" }, { s_poll, "silent" }, { s_poll, "03 01 F4 00 00 00 01 01 01 00" } }));
    // Any key named removes the reader's own key.
    QVERIFY(ejectKey(*master, 0));
    QCOMPARE(
        logged(catcher, LogLevel::Info,
            "bool CashlessDeviceSimulator::simulateKeyEjection(CashlessKey*) remote selection key will be removed"),
        1);
    // The same dialogue as for a removed router key, except that this model sends END SESSION at
    // the poll after SESSION COMPLETE.
    PLAY(*master,
        (Script { { s_poll, "04" }, { vendRequest(100), "06" }, { s_sessionComplete, "ACK" }, { s_poll, "07" },
            { s_poll, "ACK" } }));
    QCOMPARE(currentKey(*master), nullptr);
    QCOMPARE(state(*master), Sim::StateEnabled);
    // A fake-always-idle start on another model is refused.
    QVERIFY(!master->get<bool>([&]() { return sim->simulateFAIStartVendSession(); }));
    QCOMPARE(logged(catcher, LogLevel::Warning,
                 "bool CashlessDeviceSimulator::simulateFAIStartVendSession() I'm not a fake always idle device"),
        1);
    QCOMPARE(master->faults(), QStringList());
}

void TestCashlessSimulator::scaledUnits()
{
    // Amounts on the wire are in units of the scaling factor, the key's credit in the smallest currency unit.
    std::unique_ptr<MdbTestMaster> master = bus("Mizip", "5");
    QVERIFY(enable(*master));
    CashlessKey *const key = routerKey(*master, 2);
    QVERIFY(insertKey(*master, 2));
    MdbTestMaster::Answer const begin = master->command(s_poll);
    // 750 / 5 = 150, which is 0x96.
    QCOMPARE(render(begin), QStringLiteral("03 00 96 00 00 00 02 01 02 00"));
    CashlessDevice device(0);
    // The factor must match the one the reader was built with, or the credit would not come back
    // as 750.
    fillFromBeginSession(device, begin.data, 5);
    QCOMPARE(device.credit(), 750);
    // 20 units of 5: the master's own price comes back.
    PLAY(*master,
        Script { { vendRequest(20), "ACK" } } + polls(2, "silent")
            + Script { { s_poll, "05 00 14" }, { s_vendSuccess, "ACK" } });
    QCOMPARE(credit(*master, key), 650);
    // Room 1350: 270 units.
    PLAY(*master,
        Script { { s_revalueLimit, "0F 01 0E" }, { revalueRequest(10), "ACK" } } + polls(3, "silent")
            + Script { { s_poll, "0D" } });
    QCOMPARE(credit(*master, key), 700);
    // A price beyond the key's credit in scaled units is denied: 141 units are 705.
    PLAY(*master, Script { { vendRequest(141), "ACK" } } + polls(2, "silent") + Script { { s_poll, "06" } });
    QCOMPARE(master->faults(), QStringList());
}

// Runs the tests under a QCoreApplication without a window system; logged() needs one to process
// its events. The include below is required because the test class with its Q_OBJECT is defined in
// a source file.
QTEST_GUILESS_MAIN(TestCashlessSimulator)

#include "tst_cashlesssimulator.moc"
