/*
 * Drives the coin changer protocol through setup, coin insertion, payout, tube emptying, loss of
 * the changer and line faults, and checks what the device object reports. Most tests build a fresh
 * changer fixture, attach their collectors before starting it, wait for the device to become
 * operational, and then act. The protocol works on its own thread, so simulator and protocol state
 * is touched through the fixture's run and get calls, while signals come back queued to collectors
 * living on the test's thread. Those collectors fill only while the test's event loop turns, hence
 * the QTRY waits before a result is compared.
 */
#include "ChangerLine.h"
#include "LogTestHelpers.h"
#include "TestDumpConfiguration.h"
#include "TestProtocol.h"

#include "payment/devices/Token.h"
#include "payment/interface/InterfaceManager.h"
#include "payment/interface/PaymentInterfaceSimulator.h"
#include "payment/protocol/mdb/PaymentProtocol_ChangeGiver.h"
#include "payment/simulators/ChangeGiverDeviceSimulator.h"

#include <QPair>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <atomic>

namespace {

// The changer device's reports, collected on the test's thread.
struct Reports
{
    // The context object is the receiver of every connection, so a signal emitted on the protocols
    // thread is queued and its lambda runs on the thread that built this struct. The lists
    // therefore need no lock. The lambdas capture this, so the struct has to stay where it was
    // built for as long as the device may emit.
    explicit Reports(ChangeGiverDevice &device)
    {
        QObject::connect(&device, &ChangeGiverDevice::creditInserted, &context,
            [this](int value, bool cashbox) { credits.append(qMakePair(value, cashbox)); });
        QObject::connect(
            &device, &ChangeGiverDevice::vendTokenInserted, &context, [this](int value) { tokens.append(value); });
        QObject::connect(&device, &ChangeGiverDevice::escrowRequested, &context, [this]() { ++escrows; });
        QObject::connect(&device, &ChangeGiverDevice::changeGiven, &context,
            [this](int asked, int paid) { changes.append(qMakePair(asked, paid)); });
    }

    // Fixes the thread on which the lambdas run, and its destruction cuts the connections.
    QObject context;
    // Each entry is the coin's value and whether it went to the cash box.
    QList<QPair<int, bool>> credits;
    QList<int> tokens;
    int escrows = 0;
    // Each entry is the amount asked and the amount paid, in that order; the two differ when the
    // payout falls short.
    QList<QPair<int, int>> changes;
};

// Upper bound in milliseconds for a QTRY wait. A wait ends as soon as its condition holds, so the
// bound is used up only by a failing check.
int const s_wait = 10000;

// The money events the master raises, collected on the test's thread.
struct MoneyEvents
{
    explicit MoneyEvents(PaymentProtocol_ChangeGiver *protocol)
    {
        // A queued signal has to store a copy of its argument, which Qt can do only for a
        // registered type.
        qRegisterMetaType<payment::Cme>();
        QObject::connect(protocol, &AbstractPaymentProtocol::notifyCme, &context,
            [this](payment::Cme event) { events.append(event); });
    }

    QObject context;
    QList<payment::Cme> events;
};

// The simulated line, which can refuse the machine's writes as a line whose adapter is gone; counts the command
// frames the machine tries to send.
class RefusingLine : public PaymentInterfaceSimulator
{
public:
    RefusingLine()
        : PaymentInterfaceSimulator(QStringLiteral("refusing"), testDumpConfiguration())
    {
    }

    // A command frame starts with a byte that carries the mode bit and its other bytes do not, so
    // counting mode bits counts frames: a two-byte command adds one. The count comes before the
    // refusal, so an attempt that fails is counted too.
    bool writeByte(quint8 const &byte, bool const &modeBit) override
    {
        if (modeBit)
            ++frames;
        if (refuse)
            return false;
        return PaymentInterfaceSimulator::writeByte(byte, modeBit);
    }
    using PaymentInterfaceSimulator::writeByte;

    std::atomic<bool> refuse { false };
    std::atomic<int> frames { 0 };
};

// Coin type to its tube count.
using Tubes = QMap<int, int>;

} // namespace

// The coin changer master against the simulated changer, over the simulated line on a protocols thread.
class TestChangeGiverProtocol : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot once before the tests. A slot ending in _data is no test itself: it
    // fills the rows for the test of the same name, which then runs once per row.
    void initTestCase();
    void setupFillsDevice();
    void coinsAndTokens_data();
    void coinsAndTokens();
    void escrowLever();
    void giveChange_data();
    void giveChange();
    void giveChangeWithoutChanger();
    void emptyTubes_data();
    void emptyTubes();
    void refusesCoinsWhileDisabledOrInhibited();
    void followsAcceptedCoins();
    void manualFillMode();
    void lostChangerReturns();
    void retryLimitStopsPolling();
    void lineFaultWaitsForTheAnswerTime_data();
    void lineFaultWaitsForTheAnswerTime();
    void sharesLineWithAnotherProtocol();

private:
    // The directory is removed with this object, so it lasts through all the tests.
    QTemporaryDir m_root;
};

void TestChangeGiverProtocol::initTestCase()
{
    QVERIFY(m_root.isValid());
    initTestPaths(m_root);
    // Gives the pool the same ceiling on every machine, whatever its number of cores.
    QThreadPool::globalInstance()->setMaxThreadCount(8);
    // The protocols thread's log lines reach the catchers queued.
    qRegisterMetaType<LogLevel::Level>("LogLevel::Level");
    // Qt finds such a type by the name written in a signal's signature, so the registered string
    // may differ from the C++ spelling, as it does here.
    qRegisterMetaType<LogModules>("Log::Modules");
}

void TestChangeGiverProtocol::setupFillsDevice()
{
    ChangerLine changer;
    // Deliberately not the 2 expected below, so that the later comparison proves the value was
    // replaced during setup.
    changer.device.setDecimals(3);
    changer.start();
    // Coin types and tube counts are waited for separately; once both are in, the rest of the
    // setup can be compared without waiting.
    QTRY_COMPARE_WITH_TIMEOUT(changer.device.coinTypeValues().size(), 16, s_wait);
    QTRY_COMPARE_WITH_TIMEOUT(changer.device.coinCountInTube(3), 10, s_wait);
    QCOMPARE(changer.device.decimals(), 2);
    QCOMPARE(changer.get<int>([&]() { return changer.device.scalingFactor.load(); }), 1);
    // Not operational until payment enables it.
    QVERIFY(!changer.device.operational());

    QList<ChangeGiverDevice::CoinTypeValue> const coins = changer.device.coinTypeValues();
    // The index is the coin type, which the other tests use as a bare number: 2 is the coin of 5,
    // 3 of 10, 4 of 20, 5 of 50, 6 of 100 and 7 of 200.
    QList<int> const values { 1, 2, 5, 10, 20, 50, 100, 200 };
    for (int type = 0; type < 16; ++type) {
        ChangeGiverDevice::CoinTypeValue const &coin = coins.at(type);
        if (type < 8) {
            QCOMPARE(coin.type, Token::TokenTypeCoin);
            QCOMPARE(coin.value, values.at(type));
            // The simulated changer routes every coin but 200.
            QCOMPARE(coin.routable, type != 7);
            QVERIFY(coin.accepted);
        } else {
            QCOMPARE(coin.type, Token::TokenTypeVendToken);
            QCOMPARE(coin.value, 0);
            QCOMPARE(coin.line, type);
        }
    }

    changer.device.setPaymentEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(changer.device.operational(), s_wait);
    // Enabling payment must not append the coin types a second time.
    QCOMPARE(changer.device.coinTypeValues().size(), 16);
}

void TestChangeGiverProtocol::coinsAndTokens_data()
{
    // In these columns -1 means "not used in this row": without a coin type the coin is inserted
    // by value, and without a credit a vend token is expected.
    QTest::addColumn<int>("coinType");
    QTest::addColumn<int>("byValue");
    QTest::addColumn<int>("credit");
    QTest::addColumn<int>("token");

    // Coins go to their tubes in the simulated changer; 200 is not routable but is counted alike.
    QTest::newRow("10 by type") << 3 << -1 << 10 << -1;
    QTest::newRow("200 by type") << 7 << -1 << 200 << -1;
    QTest::newRow("50 by value") << -1 << 50 << 50 << -1;
    // The token's expected value is a real 0, which is why the unused columns hold -1 and not 0.
    QTest::newRow("vend token") << 8 << -1 << -1 << 0;
}

void TestChangeGiverProtocol::coinsAndTokens()
{
    QFETCH(int, coinType);
    QFETCH(int, byValue);
    QFETCH(int, credit);
    QFETCH(int, token);

    ChangerLine changer;
    Reports reports(changer.device);
    MoneyEvents money(changer.protocol);
    changer.device.setPaymentEnabled(true);
    changer.start();
    QTRY_VERIFY_WITH_TIMEOUT(changer.device.operational(), s_wait);
    // The row that inserts by value names no type; its coin of 50 is type 5, whose tube is then
    // checked.
    int const type = coinType >= 0 ? coinType : 5;
    int const before = changer.device.coinCountInTube(type);

    bool const inserted = changer.get<bool>([&]() {
        return coinType >= 0 ? changer.simulator->simulateCoinsInsertion(coinType, 1)
                             : changer.simulator->simulateCoinsInsertionWithValue(byValue, 2);
    });
    QVERIFY(inserted);
    if (credit >= 0) {
        QTRY_COMPARE_WITH_TIMEOUT(reports.credits.size(), 1, s_wait);
        // The false is the cash box flag; it is expected for the coin of 200 as well.
        QCOMPARE(reports.credits.first(), qMakePair(credit, false));
        QTRY_COMPARE_WITH_TIMEOUT(changer.device.coinCountInTube(type), before + 1, s_wait);
        QVERIFY(reports.tokens.isEmpty());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(reports.tokens.size(), 1, s_wait);
        QCOMPARE(reports.tokens.first(), token);
        QVERIFY(reports.credits.isEmpty());
    }
    // One money event per coin, routed as the changer reported it, with the tube's count after it.
    QTRY_COMPARE_WITH_TIMEOUT(money.events.size(), 1, s_wait);
    payment::Cme const event = money.events.first();
    // A coin has to be reported as going to the tubes, while for a vend token either destination
    // is accepted.
    if (credit >= 0)
        QCOMPARE(event.type, payment::CmeType::CoinToTubes);
    else
        QVERIFY(
            event.type == payment::CmeType::VendTokenToTubes || event.type == payment::CmeType::VendTokenToCashBox);
    QCOMPARE(event.quantity, 1);
    QCOMPARE(event.tokenIndex, type);
    // Amount and count are compared with the device's own table. With ten coins in the tube
    // beforehand, the row for the coin of 10 gives index 3, amount 10 and count 11; a vend token
    // gives amount 0.
    QCOMPARE(event.amount, changer.device.coinTypeValues().at(type).value);
    QCOMPARE(event.tokenCount, changer.device.coinTypeValues().at(type).count);
    QCOMPARE(event.sourceDeviceIndex, 0);
}

// The lever shows up twice, as a device signal and as a money event. No coin is involved, so there
// is no credit and the event's token index is -1.
void TestChangeGiverProtocol::escrowLever()
{
    ChangerLine changer;
    Reports reports(changer.device);
    MoneyEvents money(changer.protocol);
    changer.device.setPaymentEnabled(true);
    changer.start();
    QTRY_VERIFY_WITH_TIMEOUT(changer.device.operational(), s_wait);
    QVERIFY(changer.get<bool>([&]() { return changer.simulator->simulateEscrowRequested(); }));
    QTRY_COMPARE_WITH_TIMEOUT(reports.escrows, 1, s_wait);
    QVERIFY(reports.credits.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(money.events.size(), 1, s_wait);
    QCOMPARE(money.events.first().type, payment::CmeType::EscrowRequested);
    QCOMPARE(money.events.first().tokenIndex, -1);
}

void TestChangeGiverProtocol::giveChange_data()
{
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("paid");
    // Coin type to the tube count it falls to.
    QTest::addColumn<Tubes>("tubes");

    // A request for nothing is still queued and still answered with one report, of 0 asked and 0
    // paid.
    QTest::newRow("nothing") << 0 << 0 << Tubes {};
    // 35 is paid as 20 + 10 + 5, so types 4, 3 and 2 each fall from ten coins to nine.
    QTest::newRow("35 in three coins") << 35 << 35 << Tubes { { 4, 9 }, { 3, 9 }, { 2, 9 } };
    // Twenty coins of 10 need two dispense commands.
    QTest::newRow("several types") << 180 << 180 << Tubes { { 6, 1 }, { 5, 9 }, { 4, 9 }, { 3, 9 } };
    // The maximum change is 200; the 100 tube empties.
    QTest::newRow("above the maximum") << 500 << 200 << Tubes { { 6, 0 }, { 5, 10 } };
}

void TestChangeGiverProtocol::giveChange()
{
    QFETCH(int, asked);
    QFETCH(int, paid);
    QFETCH(Tubes, tubes);

    ChangerLine changer;
    Reports reports(changer.device);
    changer.device.setPaymentEnabled(true);
    changer.start();
    QTRY_VERIFY_WITH_TIMEOUT(changer.device.operational(), s_wait);
    // The 100 tube holds only two coins.
    changer.run([&]() { changer.simulator->coins().at(6)->setCount(2); });
    // Changing the simulator does not by itself change the device's count, which is expected to
    // read ten still. The count of two arrives after checkTubesLevel asks for the levels again.
    // Without this step the payout would be planned on the old count.
    QTRY_COMPARE_WITH_TIMEOUT(changer.device.coinCountInTube(6), 10, s_wait);
    QVERIFY(changer.device.checkTubesLevel());
    QTRY_COMPARE_WITH_TIMEOUT(changer.device.coinCountInTube(6), 2, s_wait);
    // Equal to the largest amount asked, so it is not a lack of credit that cuts that row to 200.
    changer.device.setCredit(500, -1);

    bool queued = false;
    bool inProgress = false;
    // Read with the request: the coins may fall before another look at the protocols thread.
    changer.run([&]() {
        queued = changer.protocol->giveChange(asked, false);
        inProgress = changer.device.payoutInProgress;
    });
    QVERIFY(queued);
    // The row that asks for nothing has no payout to be in progress, so the flag is left unchecked
    // there.
    if (paid > 0)
        QVERIFY(inProgress);
    // Written on the protocols thread: read there.
    auto payoutInProgress
        = [&]() { return changer.get<bool>([&]() { return changer.device.payoutInProgress.load(); }); };
    // One report covers the whole payout, however many coins it took.
    QTRY_COMPARE_WITH_TIMEOUT(reports.changes.size(), 1, s_wait);
    QCOMPARE(reports.changes.first(), qMakePair(asked, paid));
    // By the time the report arrives the flag must already be cleared, or the next payout would
    // seem to overlap this one.
    QVERIFY(!payoutInProgress());
    // The device's count and the simulator's own coins are compared separately, so a count that
    // was merely worked out, with no coin dispensed, would fail.
    for (auto it = tubes.constBegin(); it != tubes.constEnd(); ++it) {
        QCOMPARE(changer.device.coinCountInTube(it.key()), it.value());
        QCOMPARE(changer.get<int>([&]() { return changer.simulator->coins().at(it.key())->count(); }), it.value());
    }
    QCOMPARE(changer.get<int>([&]() { return changer.device.changeAlreadyGiven(-1); }), paid);
    // The credit falls by what was paid, not by what was asked: the row of 500 leaves 300.
    QCOMPARE(changer.device.credit(-1), 500 - paid);
}

// The changer is never started here. The request is turned down by the return value and is also
// reported as 50 asked and 0 paid, so a listener to the signal gets an answer too.
void TestChangeGiverProtocol::giveChangeWithoutChanger()
{
    ChangerLine changer;
    Reports reports(changer.device);
    // Starts as true so that the false checked below can come only from the call.
    bool queued = true;
    changer.run([&]() { queued = changer.protocol->giveChange(50, false); });
    QVERIFY(!queued);
    QTRY_COMPARE_WITH_TIMEOUT(reports.changes.size(), 1, s_wait);
    QCOMPARE(reports.changes.first(), qMakePair(50, 0));
}

void TestChangeGiverProtocol::emptyTubes_data()
{
    QTest::addColumn<bool>("all");
    // Coin type to the number of coins reported as emptied from its tube.
    QTest::addColumn<Tubes>("events");

    QTest::newRow("tube of the first coin") << false << Tubes { { 0, 10 } };
    // The 200 coin has no tube.
    QTest::newRow("all tubes") << true
                               << Tubes { { 0, 10 }, { 1, 10 }, { 2, 10 }, { 3, 10 }, { 4, 10 }, { 5, 10 }, { 6, 10 } };
}

void TestChangeGiverProtocol::emptyTubes()
{
    QFETCH(bool, all);
    QFETCH(Tubes, events);

    ChangerLine changer;
    Reports reports(changer.device);
    Tubes emptied;
    // The counts are added up per coin type, since one tube may be reported in several steps; a
    // type seen for the first time starts from 0.
    connect(&changer.device, &ChangeGiverDevice::notifyEmptyTubeEvent, &reports.context,
        [&](int coinType, int count) { emptied[coinType] += count; });
    changer.device.setPaymentEnabled(true);
    changer.start();
    QTRY_VERIFY_WITH_TIMEOUT(changer.device.operational(), s_wait);
    QTRY_COMPARE_WITH_TIMEOUT(changer.device.coinCountInTube(0), 10, s_wait);
    // The technician's view numbers the tubes.
    QCOMPARE(changer.device.tubesLevelData().size(), 7 * 4);
    QVERIFY(all ? changer.device.emptyTubes() : changer.device.emptySelectedTube(0));
    QTRY_COMPARE_WITH_TIMEOUT(emptied, events, s_wait);
    // Types without an expected event must keep their ten coins, in the device and in the
    // simulator. Type 7 is among them even when all tubes are emptied.
    for (int type = 0; type < 8; ++type) {
        int const left = events.contains(type) ? 0 : 10;
        QTRY_COMPARE_WITH_TIMEOUT(changer.device.coinCountInTube(type), left, s_wait);
        QCOMPARE(changer.get<int>([&]() { return changer.simulator->coins().at(type)->count(); }), left);
    }
    // Emptying is no change.
    QVERIFY(reports.changes.isEmpty());
}

// Walks one changer through each reason for refusing coins and back. Being inhibited or having a
// value token stops the coins but leaves the device operational; disabling payment ends both.
void TestChangeGiverProtocol::refusesCoinsWhileDisabledOrInhibited()
{
    ChangerLine changer;
    Reports reports(changer.device);
    // Reads the flag in the simulated changer, which shows what the master has told it and not
    // what the device object intends.
    auto accepted = [&]() { return changer.get<bool>([&]() { return changer.simulator->coins().at(3)->accepted(); }); };
    auto insert
        = [&]() { return changer.get<bool>([&]() { return changer.simulator->simulateCoinsInsertion(3, 1); }); };
    changer.start();
    QTRY_COMPARE_WITH_TIMEOUT(changer.device.coinCountInTube(3), 10, s_wait);
    // Payment has not enabled the changer yet.
    QTRY_VERIFY_WITH_TIMEOUT(!accepted(), s_wait);
    QVERIFY(!insert());

    changer.device.setPaymentEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(changer.device.operational(), s_wait);
    QTRY_VERIFY_WITH_TIMEOUT(accepted(), s_wait);

    changer.device.setInhibited(true);
    QTRY_VERIFY_WITH_TIMEOUT(!accepted(), s_wait);
    QVERIFY(!insert());
    QVERIFY(changer.device.operational());

    changer.device.setInhibited(false);
    QTRY_VERIFY_WITH_TIMEOUT(accepted(), s_wait);

    // While a value token pays, as while the changer is inhibited, no coin type is enabled.
    changer.device.setHasToken(true);
    QTRY_VERIFY_WITH_TIMEOUT(!accepted(), s_wait);
    QVERIFY(!insert());
    QVERIFY(changer.device.operational());
    changer.device.setHasToken(false);
    QTRY_VERIFY_WITH_TIMEOUT(accepted(), s_wait);

    // The one insertion in this test that succeeds. The count of one credit at the end shows that
    // none of the refused coins was credited.
    QVERIFY(insert());
    QTRY_COMPARE_WITH_TIMEOUT(reports.credits.size(), 1, s_wait);

    changer.device.setPaymentEnabled(false);
    QTRY_VERIFY_WITH_TIMEOUT(!changer.device.operational(), s_wait);
    QTRY_VERIFY_WITH_TIMEOUT(!accepted(), s_wait);
    QVERIFY(!insert());

    changer.device.setPaymentEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(changer.device.operational(), s_wait);
    QTRY_VERIFY_WITH_TIMEOUT(accepted(), s_wait);
    // Enabling payment again must leave sixteen types, not a second set on top of the first.
    QCOMPARE(changer.device.coinTypeValues().size(), 16);
    QCOMPARE(reports.credits.size(), 1);
}

void TestChangeGiverProtocol::followsAcceptedCoins()
{
    ChangerLine changer;
    auto accepted = [&](int type) {
        return changer.get<bool>([&]() { return changer.simulator->coins().at(type)->accepted(); });
    };
    changer.device.setPaymentEnabled(true);
    changer.start();
    QTRY_VERIFY_WITH_TIMEOUT(changer.device.operational(), s_wait);
    QTRY_VERIFY_WITH_TIMEOUT(accepted(3), s_wait);

    // The payment settings hand over their coins: the coin of 10 is refused, the coin of 50 is not taken in
    // exact change.
    auto settingsCoins = [&](bool acceptTen) {
        QList<Token *> coins;
        // Edits copies, so the device's own coins change only through the update call.
        for (Token const *coin : changer.device.coins())
            coins.append(new Token(*coin));
        coins.at(3)->setAccepted(acceptTen);
        coins.at(5)->setAcceptedExactChange(false);
        bool const updated = changer.device.updateCoinsFromPaymentSettings(coins);
        // The copies belong to this lambda and are gone when it returns.
        qDeleteAll(coins);
        return updated;
    };
    QVERIFY(settingsCoins(false));
    QTRY_VERIFY_WITH_TIMEOUT(!accepted(3), s_wait);
    QVERIFY(accepted(4));
    // The coin of 50 is barred in exact change alone, and that mode is still off, so it stays
    // accepted here.
    QVERIFY(accepted(5));

    // Exact change is decided on the protocols thread.
    QVERIFY(settingsCoins(true));
    // With the coin of 10 allowed again, switching the mode on must close type 5 and leave type 3
    // open.
    changer.run([&]() { changer.device.setExactChangeMode(true); });
    QTRY_VERIFY_WITH_TIMEOUT(!accepted(5), s_wait);
    QTRY_VERIFY_WITH_TIMEOUT(accepted(3), s_wait);
}

void TestChangeGiverProtocol::manualFillMode()
{
    ChangerLine changer;
    Reports reports(changer.device);
    changer.start();
    QTRY_COMPARE_WITH_TIMEOUT(changer.device.coinCountInTube(3), 10, s_wait);
    auto insert = [&](int type) {
        return changer.get<bool>([&]() { return changer.simulator->simulateCoinsInsertion(type, 1); });
    };
    auto accepted = [&](int type) {
        return changer.get<bool>([&]() { return changer.simulator->coins().at(type)->accepted(); });
    };
    // Shows that the coin is refused before the mode is switched on, so the mode is what opens it
    // below.
    QVERIFY(!insert(3));

    // Payment stays disabled: the tube coins are taken, counted, and are no credit. A wait evaluates its
    // condition again and again, so it waits for the coin to be enabled; the coin goes in once.
    changer.run([&]() { changer.protocol->setManualFillMode(true); });
    QTRY_VERIFY_WITH_TIMEOUT(accepted(3), s_wait);
    QVERIFY(insert(3));
    QTRY_COMPARE_WITH_TIMEOUT(changer.device.coinCountInTube(3), 11, s_wait);
    // Coins without a tube are not taken.
    QVERIFY(!insert(7));
    QVERIFY(reports.credits.isEmpty());

    // Payment is still disabled, so leaving the mode must close the coins again.
    changer.run([&]() { changer.protocol->setManualFillMode(false); });
    QTRY_VERIFY_WITH_TIMEOUT(!accepted(3), s_wait);
}

void TestChangeGiverProtocol::lostChangerReturns()
{
    // Each change is recorded on the protocols thread as it happens: a look from here may come after the
    // changer is back. Both outlive that thread.
    QList<bool> operational;
    QObject context;
    ChangerLine changer;
    // The direct connection makes the lambda run on the emitting thread although the context
    // belongs to the test's thread. The list is thus used on the protocols thread, and the test
    // reads and clears it through get and run.
    connect(
        &changer.device, &AbstractPaymentDevice::operationalChanged, &context,
        [&]() { operational.append(changer.device.operational()); }, Qt::DirectConnection);
    auto changes = [&]() { return changer.get<QList<bool>>([&]() { return operational; }); };
    changer.device.setPaymentEnabled(true);
    changer.start();
    QTRY_VERIFY_WITH_TIMEOUT(changer.device.operational(), s_wait);
    // Drops the entries from the first start, so that the list holds just the loss and the return.
    changer.run([&]() { operational.clear(); });

    changer.run([&]() { changer.simulator->simulateCommTimeout(1000); });
    // Exactly one false followed by one true: a device that flickered, or that never noticed the
    // silence, would fail.
    QTRY_COMPARE_WITH_TIMEOUT(changes(), (QList<bool> { false, true }), s_wait);
    QVERIFY(changer.device.operational());
    QCOMPARE(changer.device.coinTypeValues().size(), 16);
}

void TestChangeGiverProtocol::retryLimitStopsPolling()
{
    LogLineCatcher catcher;
    ChangerLine changer(10, 3);
    // Set before the start, so that even the first command goes unanswered, as the log text
    // expected below requires.
    changer.run([&]() { changer.simulator->simulateCommTimeout(60000); });
    changer.start();
    QTRY_VERIFY_WITH_TIMEOUT(changer.get<bool>([&]() { return changer.protocol->isPollingStopped(); }), s_wait);
    // The log line arrives queued, so it may come after the stop has been seen and needs its own
    // wait.
    QTRY_VERIFY_WITH_TIMEOUT(anyContains(trimmedMessages(catcher, LogLevel::Warning),
                                 QStringLiteral("MDB: Stop to poll CGD because never answered")),
        s_wait);
    QCOMPARE(
        changer.get<int>([&]() { return changer.protocol->state(); }), int(PaymentProtocol_ChangeGiver::StateStopped));
    // Nothing more goes out on the line.
    int const owner = changer.get<int>([&]() { return changer.manager->owner() ? 1 : 0; });
    // The owner was turned into 0 or 1 on the protocols thread, so the pointer itself never
    // reaches this one. Zero means that no protocol holds the line.
    QCOMPARE(owner, 0);
    QVERIFY(!changer.device.operational());
}

void TestChangeGiverProtocol::lineFaultWaitsForTheAnswerTime_data()
{
    QTest::addColumn<bool>("closed");
    QTest::newRow("writes refused") << false;
    QTest::newRow("line closed") << true;
}

// Wires line, manager, device and protocol by hand, as the test needs its own line in place of the
// fixture's. The protocol lives in an inner block because it uses the other three and has to be
// destroyed before them.
void TestChangeGiverProtocol::lineFaultWaitsForTheAnswerTime()
{
    QFETCH(bool, closed);
    RefusingLine line;
    QVERIFY(line.open(QString()));
    line.setGeneralProtocol(Payment::GeneralProtocolMdb);
    InterfaceManager manager;
    manager.setUartInterface(&line);
    manager.setMdbMode(true);
    ChangeGiverDevice device;
    device.setPaymentEnabled(true);
    {
        PaymentProtocol_ChangeGiver protocol(device);
        protocol.setPollPeriod(10);
        protocol.setInterfaceManager(&manager);
        // Attached while the line still works; the fault comes after this and before the start, so
        // the first command already meets it.
        protocol.connectToInterfaceManager();
        if (closed)
            QVERIFY(line.close());
        else
            line.refuse = true;

        // A command that cannot go out counts as unanswered once its answer time has passed, as with a silent
        // changer: tried again at once, it would be tried without end on a line that refuses everything.
        protocol.start();
        // No event loop has run since the start, so the first frame went out within the call
        // itself. A second frame here would mean a retry without waiting for the answer time.
        QCOMPARE(line.frames.load(), 1);
        // The retries come while this wait turns the event loop; four frames show that the
        // protocol keeps trying and does not give up after the first failure.
        QTRY_VERIFY_WITH_TIMEOUT(line.frames.load() >= 4, s_wait);
        QVERIFY(!device.operational());

        // Once the line works again the changer is set up.
        if (closed)
            QVERIFY(line.open(QString()));
        else
            line.refuse = false;
        // Recovery has to come from the running retries, as start is not called again.
        QTRY_VERIFY_WITH_TIMEOUT(device.operational(), s_wait);
    }
    // Objects handed to deleteLater would otherwise wait for an event loop that does not turn
    // again in this function. They are deleted now, while device, manager and line still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestChangeGiverProtocol::sharesLineWithAnotherProtocol()
{
    ChangerLine changer(0);
    Reports reports(changer.device);
    TestProtocol *other = nullptr;
    // Created on the protocols thread so that the second protocol belongs to the thread that runs
    // it; it is deleted there too.
    changer.run([&]() {
        other = new TestProtocol(QStringLiteral("BV"));
        other->setInterfaceManager(changer.manager);
        other->connectToInterfaceManager();
    });
    changer.device.setPaymentEnabled(true);
    changer.start();
    QTRY_VERIFY_WITH_TIMEOUT(changer.device.operational(), s_wait);

    // The bill validator's POLL, between the changer's polls.
    MdbMessage const poll { { true, 0x33 }, { false, 0x33 } };
    int finished = 0;
    QObject context;
    connect(other, &TestProtocol::exchangeFinished, &context, [&]() { ++finished; });
    int const rounds = 10;
    for (int round = 0; round < rounds; ++round) {
        changer.run([&]() { other->startExchange(poll, 200); });
        // Each round waits for its own exchange to end, so a new one is never started over one
        // that is pending.
        QTRY_COMPARE_WITH_TIMEOUT(finished, round + 1, s_wait);
        // In the sixth of ten rounds a coin of 20 goes in, so the changer has something to report
        // while the other protocol is using the line.
        if (round == rounds / 2)
            QVERIFY(changer.get<bool>([&]() { return changer.simulator->simulateCoinsInsertion(4, 1); }));
    }
    // No timeouts and one answer per round show that the changer's polling neither swallowed nor
    // delayed the other protocol's answers. The credit below shows the same in the other
    // direction.
    QCOMPARE(changer.get<int>([&]() { return other->timeouts(); }), 0);
    QCOMPARE(changer.get<int>([&]() { return other->answers().size(); }), rounds);
    QTRY_COMPARE_WITH_TIMEOUT(reports.credits.size(), 1, s_wait);
    QCOMPARE(reports.credits.first().first, 20);
    // Deleted before the fixture goes, since it still uses the fixture's manager.
    changer.run([&]() { delete other; });
}

// Provides a main with a core application and no GUI; its event loop is what delivers the queued
// signals.
QTEST_GUILESS_MAIN(TestChangeGiverProtocol)
#include "tst_changegiverprotocol.moc"
