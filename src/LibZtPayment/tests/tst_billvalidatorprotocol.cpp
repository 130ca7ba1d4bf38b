/*
 * Drives the MDB bill validator master against a simulated validator and checks what reaches the
 * device, the simulator, the money events and the log. The master runs on a worker thread and the
 * device lives on the test's thread, so state beyond the test's thread is reached through run(),
 * get() and sim(), and results that cross threads are awaited with a timeout. A typical test
 * brings the line up, inserts a bill, asks for it to be stacked or returned, then waits for both
 * ends to agree. The last test runs the same path through the whole payment object, with a change
 * giver beside the validator.
 */
#include "LogTestHelpers.h"
#include "MdbTcpLoopback.h"
#include "MoneyEventLog.h"

#include "payment/Payment.h"
#include "payment/PaymentCreator.h"
#include "payment/devices/BillValidatorDevice.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "payment/devices/Token.h"
#include "payment/interface/InterfaceManager.h"
#include "payment/interface/PaymentInterfaceSimulator.h"
#include "payment/interface/PaymentInterfaceSimulatorTcp.h"
#include "payment/protocol/mdb/PaymentProtocol_BillValidator.h"
#include "payment/simulators/BillValidatorDeviceSimulator.h"

#include "HardwareInterface.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <limits>

namespace {

// Milliseconds, as an upper bound: the QTRY macros return as soon as their condition holds, so a
// large value costs time only when a test fails.
int const s_wait = 10000;

// The lines the master is driven over; the in-process one as the creator makes it.
using Wire = MdbWire;

// The machine's end of the TCP line, which shows each byte the machine writes.
class MdbTcpBillLine : public MdbTcpLine
{
public:
    MdbTcpBillLine()
        : MdbTcpLine(QStringLiteral("bill-tcp"))
    {
    }

    // The hook runs before the byte is sent, so whatever it changes is in place before the
    // validator can react to that byte.
    bool writeByte(quint8 const &byte, bool const &modeBit) override
    {
        // The hook is empty until a test sets it, and calling an empty std::function throws.
        if (written)
            written(byte, modeBit);
        return MdbTcpLine::writeByte(byte, modeBit);
    }
    using MdbTcpLine::writeByte;

    // Sees each byte the machine writes, on the protocols thread, before it goes out.
    std::function<void(quint8 byte, bool mode)> written;
};

// The bill validator master on a line made on a worker thread standing for the payment protocols thread; the
// device stays on the test's thread. Over the loopback TCP line the simulators run on a thread of their own.
struct BillLine : MdbLineThreads
{
    // The order matters. For the loopback line the peripherals start first, because the machine's
    // end needs their server port to connect. The master is attached last, once the line is open
    // and has its protocol. It does not poll yet: that takes start(), which leaves a test free to
    // prepare the simulator or the device beforehand.
    explicit BillLine(Wire wire = Wire::InProcess, uint maxInitRetries = 0)
    {
        if (wire == Wire::TcpLoopback) {
            startPeripherals();
            simulator = peripherals->router.billValidatorDeviceSimulator();
        }
        creator = new PaymentCreator;
        creator->moveToThread(&worker);
        manager = creator->createInterfaceManager();
        if (wire != Wire::TcpLoopback)
            line = creator->createInterface(wire == Wire::InProcess ? HardwareInterface::TypeInProcessSimulator
                                                                    : HardwareInterface::TypeTcpSimulator);
        protocol = qobject_cast<PaymentProtocol_BillValidator *>(
            creator->createProtocol(Payment::ProtocolTypeMdbBillValidator, 0, &device));
        run([&]() {
            if (wire == Wire::TcpLoopback) {
                // Made inside run() so that the line belongs to the worker thread, where it is
                // connected, opened and used; a QObject belongs to the thread that creates it.
                tcpLine = new MdbTcpBillLine;
                connected = tcpLine->connectTo(peripherals->server.serverPort(), s_wait);
                line = tcpLine;
            }
            line->open(wire == Wire::TcpSimulatorLine ? QStringLiteral("tcpserver/127.0.0.1/0") : QString());
            // The cast gives null for a line that is not a simulator interface, which then skips
            // this block. Where the peripherals have already supplied a simulator, that one is
            // kept.
            if (auto *simulated = qobject_cast<PaymentInterfaceSimulator *>(line)) {
                simulated->setGeneralProtocol(Payment::GeneralProtocolMdb);
                if (!simulator)
                    simulator = simulated->router().billValidatorDeviceSimulator();
            }
            attachMdbMaster(protocol, manager, line, 10, maxInitRetries);
        });
        if (wire == Wire::TcpSimulatorLine) {
            startLinkPeripherals(qobject_cast<PaymentInterfaceSimulatorTcp *>(line), s_wait);
            // Replaces the simulator taken from the line's own router: on this wire the tests must
            // drive the one on the peripherals' side of the link.
            simulator = linkPeripherals->router.billValidatorDeviceSimulator();
        }
        // With context as the receiver the lambdas run on the test's thread even when the signal
        // is sent from the worker, so credits and coupons are touched by one thread and need no
        // lock.
        QObject::connect(&device, &BillValidatorDevice::creditInserted, &context, [this](int v) { credits << v; });
        QObject::connect(&device, &BillValidatorDevice::couponInserted, &context, [this](int v) { coupons << v; });
        money.follow(protocol);
    }
    ~BillLine()
    {
        // Also deletes the bill tokens the device dropped, which wait for deferred deletion on this thread.
        tearDown(creator, tcpLine);
    }
    // The connected lambdas keep this object's address, so a copy would not receive its own
    // signals.
    BillLine(BillLine const &) = delete;
    BillLine &operator=(BillLine const &) = delete;

    void start()
    {
        run([this]() { protocol->start(); });
    }
    // Enabled, with room for any bill, and set up.
    void bringUp(bool escrowPosition)
    {
        // The in-process line makes no connection, so the flag counts only when a peripherals
        // runner exists.
        QVERIFY(!peripheralsRunner || connected);
        device.setEscrowPosition(escrowPosition);
        device.setPaymentEnabled(true);
        start();
        // The bill list has to be there before the room is set and the bill types are looked at
        // below.
        QTRY_VERIFY_WITH_TIMEOUT(device.operational() && !device.bills().isEmpty(), s_wait);
        device.setMaximumCredit(100000, -1);
        // The master still has to pass the new room on to the simulator. Without this wait an
        // insertion right after bringUp() could be refused. Only type 0 is awaited, so a test that
        // depends on another type waits for that one itself.
        QTRY_VERIFY_WITH_TIMEOUT(simulatorAccepts(0), s_wait);
    }
    // The value is in 2 decimals, so 500 is a bill of 5.00. False means that the simulator did not
    // take it, for instance because its type is disabled or another bill is held in escrow.
    bool insert(int value)
    {
        return sim<bool>([this, value]() { return simulator->simulateBillInsertionWithValue(value, 2); });
    }
    // The bill type in the simulator's escrow, or -1 when it is empty. This is the validator's
    // side; heldBill() gives the master's, and the two may differ for a moment, as after a reset.
    int escrowBill()
    {
        return sim<int>([this]() { return simulator->escrowBill(); });
    }
    // The type the master believes is held in escrow, -1 for none, read on the protocols thread.
    int heldBill()
    {
        return get<int>([this]() { return protocol->heldBill(); });
    }
    // Counts on the simulator, not on the device's copy of the list, so it shows where the bill
    // really went.
    int stackedCount(int type)
    {
        return sim<int>([this, type]() { return simulator->bills().at(type)->count(); });
    }
    // True once the simulator's bill of that type is accepted as the master asked, or not.
    bool simulatorAccepts(int type)
    {
        return sim<bool>([this, type]() { return simulator->bills().at(type)->accepted(); });
    }

    BillValidatorDevice device;
    // Set on the loopback wire alone, where it is the same object as line; tests need this type to
    // reach the written hook.
    MdbTcpBillLine *tcpLine = nullptr;
    PaymentCreator *creator = nullptr;
    InterfaceManager *manager = nullptr;
    AbstractUartInterface *line = nullptr;
    PaymentProtocol_BillValidator *protocol = nullptr;
    // Lives on its thread: reach it through sim().
    BillValidatorDeviceSimulator *simulator = nullptr;
    QObject context;
    // Values in order of arrival, so comparing the whole list catches a credit counted twice as
    // well as one missing.
    QList<int> credits;
    QList<int> coupons;
    MoneyEventLog money;
};

} // namespace

// Lets QTest::addColumn and QFETCH carry the wire as a test data column.
Q_DECLARE_METATYPE(Wire)

class TestBillValidatorProtocol : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void setupFillsDevice();
    void billWithEscrow_data();
    void billWithEscrow();
    void coupon();
    void masksFollowTheDevice_data();
    void masksFollowTheDevice();
    void billAboveRoomInEscrowGoesBack();
    void billStackedAfterRoomShrankIsCounted();
    void creditSaturatesAtTheTop();
    void requestsWithoutHeldBillAreRefused();
    void faultModes_data();
    void faultModes();
    void retryLimitStopsPolling_data();
    void retryLimitStopsPolling();
    void paidVendThroughPayment_data();
    void paidVendThroughPayment();

private:
    QTemporaryDir m_root;
};

void TestBillValidatorProtocol::initTestCase()
{
    QVERIFY(m_root.isValid());
    initMdbProtocolTestCase(m_root);
}

void TestBillValidatorProtocol::setupFillsDevice()
{
    // start() is called without bringUp(), because the first checks need the state before payment
    // is enabled.
    BillLine bill;
    bill.start();
    // Set up before it is enabled, but not operational.
    QTRY_COMPARE_WITH_TIMEOUT(bill.device.bills().size(), 3, s_wait);
    QVERIFY(!bill.device.operational());
    QCOMPARE(bill.device.decimals(), 2);
    // Factor 100 with 2 decimals: the device's 200 is a bill of 2.00.
    QCOMPARE(bill.get<int>([&]() { return int(bill.device.scalingFactor); }), 100);
    QList<int> values;
    for (Token const *token : bill.device.bills()) {
        values << token->value();
        QCOMPARE(token->type(), Token::TokenTypeBill);
        QVERIFY(token->accepted());
    }
    QCOMPARE(values, (QList<int> { 200, 500, 1000 }));
    QCOMPARE(bill.get<int>([&]() { return bill.protocol->stackerCount(); }), 30);

    bill.device.setPaymentEnabled(true);
    bill.device.setMaximumCredit(100000, -1);
    QTRY_VERIFY_WITH_TIMEOUT(bill.device.operational(), s_wait);
    // Types 0 and 2 are the smallest and the largest bill, so both ends of the list are seen
    // enabled.
    QTRY_VERIFY_WITH_TIMEOUT(bill.simulatorAccepts(0) && bill.simulatorAccepts(2), s_wait);
    QVERIFY(!bill.device.isInhibited());

    // Disabled: every bill type is refused and the device leaves operation.
    bill.device.setPaymentEnabled(false);
    QTRY_VERIFY_WITH_TIMEOUT(!bill.device.operational() && !bill.simulatorAccepts(0), s_wait);
    QVERIFY(!bill.insert(200));
}

void TestBillValidatorProtocol::billWithEscrow_data()
{
    QTest::addColumn<Wire>("wire");
    QTest::addColumn<bool>("escrowPosition");
    // none, stack or return: what is asked of the bill held in escrow.
    QTest::addColumn<QString>("decision");
    QTest::addColumn<int>("escrowCredit");
    // The validator's money events: the 500 bill (type 1) in escrow, then where it went, then the 200 bill (type
    // 0) held after it.
    QTest::addColumn<QStringList>("money");

    // In these texts the leading number tells the event: 10 for a bill in escrow, 9 for stacked,
    // 11 for returned. The fourth field is the bill type and the fifth its value.
    QString const inEscrow = QStringLiteral("10 0 1 1 500 0");
    for (Wire wire : { Wire::InProcess, Wire::TcpLoopback }) {
        char const *const over = wire == Wire::InProcess ? "in-process line" : "TCP line";
        // The bill passes through escrow here too, but is not kept there, so the credit is 500
        // while the escrow credit stays 0.
        QTest::addRow("stacked at once, %s", over)
            << wire << false << "none" << 0 << QStringList { inEscrow, "9 0 1 1 500 0" };
        QTest::addRow("held, then stacked, %s", over)
            << wire << true << "stack" << 500 << QStringList { inEscrow, "9 0 1 1 500 0", "10 0 1 0 200 0" };
        QTest::addRow("held, then returned, %s", over)
            << wire << true << "return" << 500 << QStringList { inEscrow, "11 0 1 1 500 0", "10 0 1 0 200 0" };
    }
}

void TestBillValidatorProtocol::billWithEscrow()
{
    QFETCH(Wire, wire);
    QFETCH(bool, escrowPosition);
    QFETCH(QString, decision);
    QFETCH(int, escrowCredit);
    QFETCH(QStringList, money);

    BillLine bill(wire);
    bill.bringUp(escrowPosition);
    // The simulator's stacker may already hold bills of this type, so the test compares with the
    // count before the insertion.
    int const before = bill.stackedCount(1);
    QVERIFY(bill.insert(500));
    // One credit, counted once, whatever happens to the bill afterwards.
    QTRY_COMPARE_WITH_TIMEOUT(bill.credits, QList<int> { 500 }, s_wait);
    // No wait is needed: the escrow credit is set before the credit signal, which has already
    // arrived.
    QCOMPARE(bill.device.escrowCredit(-1), escrowCredit);
    if (!escrowPosition) {
        // An empty escrow on the simulator's side means that the bill has moved on, so the
        // master's view and the stacker count can then be read without waiting.
        QTRY_COMPARE_WITH_TIMEOUT(bill.escrowBill(), -1, s_wait);
        QCOMPARE(bill.heldBill(), -1);
        QCOMPARE(bill.stackedCount(1), before + 1);
        QTRY_COMPARE_WITH_TIMEOUT(bill.money.texts(), money, s_wait);
        return;
    }
    QCOMPARE(bill.escrowBill(), 1);
    QCOMPARE(bill.heldBill(), 1);
    // A held bill keeps the validator from taking another.
    QVERIFY(!bill.insert(200));

    // The answer tells only that the master took the request. The bill moves later, which is why
    // the simulator's escrow is awaited below while the escrow credit is checked at once.
    bool const asked = bill.get<bool>([&]() {
        return decision == QLatin1String("stack") ? bill.protocol->stackBill() : bill.protocol->returnBill();
    });
    QVERIFY(asked);
    // Cleared at once: the payment object cannot pay the same bill twice.
    QCOMPARE(bill.device.escrowCredit(-1), 0);
    QTRY_COMPARE_WITH_TIMEOUT(bill.escrowBill(), -1, s_wait);
    QCOMPARE(bill.heldBill(), -1);
    // The validator takes bills again.
    QVERIFY(bill.insert(200));
    QTRY_COMPARE_WITH_TIMEOUT(bill.credits, (QList<int> { 500, 200 }), s_wait);
    // The list ends with the 200 bill in escrow, since nothing is asked about that second one.
    QTRY_COMPARE_WITH_TIMEOUT(bill.money.texts(), money, s_wait);
}

void TestBillValidatorProtocol::coupon()
{
    BillLine bill;
    bill.sim<bool>([&]() { return bill.simulator->setupBills(3); });
    bill.bringUp(true);
    QCOMPARE(bill.device.bills().size(), 5);
    QCOMPARE(bill.device.bills().at(3)->type(), Token::TokenTypeCoupon);
    QVERIFY(bill.sim<bool>([&]() { return bill.simulator->simulateBillInsertionWithLine(4); }));
    QTRY_COMPARE_WITH_TIMEOUT(bill.coupons.size(), 1, s_wait);
    QVERIFY(bill.credits.isEmpty());
    // Although the escrow position is on, a coupon is neither held nor given a money value; the
    // coupon signal is its only trace on the device.
    QCOMPARE(bill.device.escrowCredit(-1), 0);
    QCOMPARE(bill.heldBill(), -1);
}

void TestBillValidatorProtocol::masksFollowTheDevice_data()
{
    // What the device does to the 1000 bill (type 2), the 200 bill (type 0) staying accepted.
    QTest::addColumn<QString>("change");
    QTest::newRow("room below the bill") << "room";
    QTest::newRow("inhibited") << "inhibit";
    QTest::newRow("not accepted") << "refuse";
    QTest::newRow("exact change, not accepted in exact change") << "exact";
}

void TestBillValidatorProtocol::masksFollowTheDevice()
{
    QFETCH(QString, change);
    BillLine bill;
    bill.bringUp(false);
    // bringUp() waited for type 0 alone, and the 1000 bill must be seen enabled before its refusal
    // means anything.
    QTRY_VERIFY_WITH_TIMEOUT(bill.simulatorAccepts(2), s_wait);
    Token *const thousand = bill.device.bills().at(2);
    if (change == QLatin1String("room")) {
        // One below the bill's value: 1000 no longer fits, while 200 does.
        bill.device.setMaximumCredit(999, -1);
    } else if (change == QLatin1String("inhibit")) {
        bill.device.setInhibited(true);
    } else if (change == QLatin1String("refuse")) {
        // The flag is set first. The change of escrow position then makes the device signal
        // billsChangedFromSettings, and whoever reads the bills on that signal finds this one
        // already refused.
        thousand->setAccepted(false);
        bill.device.setEscrowPosition(true);
    } else {
        // Again the flag comes before the mode, so the refusal is in place when the mode change is
        // signalled.
        thousand->setAcceptedExactChange(false);
        bill.device.setExactChangeMode(true);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!bill.simulatorAccepts(2), s_wait);
    QVERIFY(!bill.insert(1000));
    // Inhibiting refuses all bill types; the other changes touch the 1000 bill and leave the 200
    // bill enabled.
    QCOMPARE(bill.simulatorAccepts(0), change != QLatin1String("inhibit"));
    // Refusing bills does not take the device out of operation, unlike disabling payment.
    QVERIFY(bill.device.operational());

    // Back as it was: the bill is taken again.
    bill.device.setInhibited(false);
    bill.device.setMaximumCredit(100000, -1);
    thousand->setAccepted(true);
    // The bill's exact change flag is left off: it counts only while the mode is on, so leaving
    // the mode is enough.
    bill.device.setExactChangeMode(false);
    QTRY_VERIFY_WITH_TIMEOUT(bill.simulatorAccepts(2), s_wait);
    // After the "refuse" case the escrow position is still on, so the bill is held instead of
    // stacked; the credit is 1000 either way.
    QVERIFY(bill.insert(1000));
    QTRY_COMPARE_WITH_TIMEOUT(bill.credits, QList<int> { 1000 }, s_wait);
}

void TestBillValidatorProtocol::billAboveRoomInEscrowGoesBack()
{
    LogLineCatcher catcher;
    BillLine bill;
    bill.bringUp(true);
    // The room shrinks while the bill is on its way: at the escrow position the master sends it back.
    bill.run([&]() {
        // Both steps run in one call on the protocols thread, so the master cannot poll between
        // them and take the bill with the old room. The simulator is called directly because on
        // the in-process line it shares that thread.
        QVERIFY(bill.simulator->simulateBillInsertionWithValue(1000, 2));
        bill.device.setMaximumCredit(500, -1);
    });
    QTRY_VERIFY_WITH_TIMEOUT(
        anyContains(trimmedMessages(catcher, LogLevel::Info), QStringLiteral("Returning bill")), s_wait);
    QTRY_COMPARE_WITH_TIMEOUT(bill.escrowBill(), -1, s_wait);
    QVERIFY(anyContains(trimmedMessages(catcher, LogLevel::Warning), QStringLiteral("is above the maximum credit")));
    QVERIFY(bill.credits.isEmpty());
    QCOMPARE(bill.device.escrowCredit(-1), 0);
    QCOMPARE(bill.heldBill(), -1);
    // Sent back uncounted, the bill still went in and out.
    QTRY_COMPARE_WITH_TIMEOUT(bill.money.texts(), (QStringList { "10 0 1 2 1000 0", "11 0 1 2 1000 0" }), s_wait);
}

void TestBillValidatorProtocol::billStackedAfterRoomShrankIsCounted()
{
    LogLineCatcher catcher;
    // The loopback wire is needed for its written hook, which marks the exact moment of the stack
    // command.
    BillLine bill(Wire::TcpLoopback);
    bill.bringUp(false);
    // The room shrinks once the master has sent the bill to the stacker, from where it cannot come back.
    bill.run([&]() {
        // Installed on the protocols thread, the one that calls it, so the hook is not replaced
        // while it is being read.
        bill.tcpLine->written = [&](quint8 byte, bool mode) {
            // In MDB the mode bit marks the address byte that opens a command, and 0x35 is the
            // bill validator's ESCROW command. A data byte of the same value has the bit off and
            // is passed over. The room is thus 0 before the stacker can report the bill.
            if (mode && byte == 0x35)
                bill.device.setMaximumCredit(0, -1);
        };
    });
    QVERIFY(bill.insert(1000));
    QTRY_COMPARE_WITH_TIMEOUT(bill.credits, QList<int> { 1000 }, s_wait);
    QTRY_VERIFY_WITH_TIMEOUT(anyContains(trimmedMessages(catcher, LogLevel::Warning),
                                 QStringLiteral("Bill stacked above the maximum credit, counted")),
        s_wait);
    QCOMPARE(bill.escrowBill(), -1);
    // No room: no bill type stays enabled.
    QTRY_VERIFY_WITH_TIMEOUT(!bill.simulatorAccepts(0), s_wait);
}

void TestBillValidatorProtocol::creditSaturatesAtTheTop()
{
    LogLineCatcher catcher;
    BillLine bill;
    // As the payment object does, each stacked bill counts on the device's credit.
    QObject::connect(&bill.device, &BillValidatorDevice::creditInserted, &bill.context,
        [&](int value) { bill.device.increaseCredit(value, -1); });
    bill.bringUp(false);
    // Leaves 500 below the top, so the 1000 bill would pass it by 500.
    bill.device.setCredit(std::numeric_limits<int>::max() - 500, -1);
    QVERIFY(bill.insert(1000));
    // The signal still carries the full 1000; it is the sum on the device that is cut at the
    // limit.
    QTRY_COMPARE_WITH_TIMEOUT(bill.credits, QList<int> { 1000 }, s_wait);
    // Not wrapped to a negative credit.
    QCOMPARE(bill.device.credit(-1), std::numeric_limits<int>::max());
    QVERIFY(anyContains(trimmedMessages(catcher, LogLevel::Warning), QStringLiteral("is out of range, saturated to")));
}

void TestBillValidatorProtocol::requestsWithoutHeldBillAreRefused()
{
    LogLineCatcher catcher;
    BillLine bill;
    bill.bringUp(true);
    QSignalSpy payouts(bill.protocol, &PaymentProtocol_BillValidator::recyclerPayoutCompleted);
    QVERIFY(!bill.get<bool>([&]() { return bill.protocol->stackBill(); }));
    QVERIFY(!bill.get<bool>([&]() { return bill.protocol->returnBill(); }));
    // No recycler: nothing paid, reported at once so that the change goes on.
    QVERIFY(!bill.get<bool>([&]() { return bill.protocol->dispenseValueFromRecycler(500); }));
    QTRY_COMPARE_WITH_TIMEOUT(payouts.count(), 1, s_wait);
    QCOMPARE(payouts.first().first().toInt(), 0);
    QVERIFY(!bill.device.hasRecycling());
    // One warning for the stack request and one for the return request; the recycler request adds
    // none.
    QTRY_COMPARE_WITH_TIMEOUT(
        trimmedMessages(catcher, LogLevel::Warning).filter(QStringLiteral("No bill held in escrow")).size(), 2, s_wait);
    QVERIFY(bill.credits.isEmpty());
}

void TestBillValidatorProtocol::faultModes_data()
{
    QTest::addColumn<Wire>("wire");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("billHeld");
    for (Wire wire : { Wire::InProcess, Wire::TcpLoopback, Wire::TcpSimulatorLine }) {
        char const *const over = mdbWireName(wire);
        QTest::addRow("silent validator, %s", over) << wire << "timeout" << false;
        QTest::addRow("silent validator holding a bill, %s", over) << wire << "timeout" << true;
        QTest::addRow("validator reset with a new bill list, %s", over) << wire << "list" << false;
        QTest::addRow("validator reset holding a bill, %s", over) << wire << "list" << true;
    }
}

void TestBillValidatorProtocol::faultModes()
{
    QFETCH(Wire, wire);
    QFETCH(QString, fault);
    QFETCH(bool, billHeld);
    BillLine bill(wire);
    QList<bool> operational;
    // A direct connection records each change on the thread that makes it, at that moment. A
    // queued one would read operational() later and could find true both times, hiding the short
    // loss. As the list is filled on the protocols thread, it is also cleared and read there,
    // through run() and get().
    QObject::connect(
        &bill.device, &AbstractPaymentDevice::operationalChanged, &bill.context,
        [&]() { operational.append(bill.device.operational()); }, Qt::DirectConnection);
    bill.bringUp(true);
    bill.device.setCredit(0, -1);
    QObject::connect(&bill.device, &BillValidatorDevice::creditInserted, &bill.context,
        [&](int value) { bill.device.increaseCredit(value, -1); });
    if (billHeld) {
        QVERIFY(bill.insert(200));
        // The credit comes queued, after the escrow credit.
        QTRY_COMPARE_WITH_TIMEOUT(bill.device.credit(-1), 200, s_wait);
        // The 200 is now in both the escrow credit and the credit, and the reset has to take it
        // out of both.
        QCOMPARE(bill.device.escrowCredit(-1), 200);
    }
    // Drops the changes recorded during bringUp(), leaving those caused by the fault.
    bill.run([&]() { operational.clear(); });

    // The silence must end by itself, since the device has to come back within the wait.
    if (fault == QLatin1String("timeout"))
        bill.sim<bool>([&]() { return bill.simulator->simulateCommTimeout(1000); });
    else
        QVERIFY(bill.sim<bool>([&]() { return bill.simulator->simulateSetBillsList(3); }));
    // Exactly one loss and one return: a device that went in and out more often would give a
    // longer list.
    QTRY_COMPARE_WITH_TIMEOUT(
        bill.get<QList<bool>>([&]() { return operational; }), (QList<bool> { false, true }), s_wait);
    // The new list brings two coupons on top of the three bills; after a mere silence the same
    // three are read again.
    QCOMPARE(bill.device.bills().size(), fault == QLatin1String("list") ? 5 : 3);
    // The validator gives a held bill back as it resets: its credit goes too.
    QCOMPARE(bill.device.escrowCredit(-1), 0);
    QCOMPARE(bill.device.credit(-1), 0);
    QCOMPARE(bill.heldBill(), -1);
    // The simulator drops its escrow bill at the first poll after the reset.
    QTRY_COMPARE_WITH_TIMEOUT(bill.escrowBill(), -1, s_wait);
    bill.device.setMaximumCredit(100000, -1);
    QVERIFY(bill.insert(500));
    // 500 and not 700: the 200 of the bill given back is no longer counted.
    QTRY_COMPARE_WITH_TIMEOUT(bill.device.credit(-1), 500, s_wait);
    QCOMPARE(bill.device.escrowCredit(-1), 500);
}

void TestBillValidatorProtocol::retryLimitStopsPolling_data()
{
    QTest::addColumn<Wire>("wire");
    QTest::newRow("silent validator, in-process line") << Wire::InProcess;
    QTest::newRow("silent validator, TCP line") << Wire::TcpLoopback;
    QTest::newRow("silent validator, TCP simulated line") << Wire::TcpSimulatorLine;
}

void TestBillValidatorProtocol::retryLimitStopsPolling()
{
    QFETCH(Wire, wire);
    LogLineCatcher catcher;
    BillLine bill(wire, 3);
    // bringUp(), which checks the connection for other tests, is not used here, as the device
    // never becomes operational.
    QVERIFY(wire == Wire::InProcess || bill.connected);
    // Silenced before the master starts and for longer than the test waits, so that not one answer
    // arrives and the limit of 3 retries is reached.
    if (bill.simulator)
        bill.sim<bool>([&]() { return bill.simulator->simulateCommTimeout(60000); });
    bill.device.setPaymentEnabled(true);
    bill.start();
    QTRY_VERIFY_WITH_TIMEOUT(bill.get<bool>([&]() { return bill.protocol->isPollingStopped(); }), s_wait);
    // The protocols thread's log lines reach the catcher queued.
    QTRY_VERIFY_WITH_TIMEOUT(anyContains(trimmedMessages(catcher, LogLevel::Warning),
                                 QStringLiteral("MDB: Stop to poll BV because never answered")),
        s_wait);
    QCOMPARE(bill.get<int>([&]() { return bill.protocol->state(); }), int(PaymentProtocol_BillValidator::StateStopped));
    // The pointer is turned into a number on the protocols thread, so the test never holds the
    // owner itself. 0 means that the stopped master has let go of the line.
    QCOMPARE(bill.get<int>([&]() { return bill.manager->owner() ? 1 : 0; }), 0);
    QVERIFY(!bill.device.operational());
    QVERIFY(bill.device.bills().isEmpty());
}

void TestBillValidatorProtocol::paidVendThroughPayment_data()
{
    QTest::addColumn<bool>("escrowPosition");
    QTest::addColumn<bool>("vend");
    QTest::newRow("bill held, vend, bill stacked") << true << true;
    QTest::newRow("bill stacked at insertion, vend") << false << true;
    QTest::newRow("bill held, no vend, bill returned") << true << false;
}

void TestBillValidatorProtocol::paidVendThroughPayment()
{
    QFETCH(bool, escrowPosition);
    QFETCH(bool, vend);
    LogLineCatcher catcher;
    Payment::setDestructionWaitLimitMs(1000);
    Payment payment;
    // The change giver is set up too, because it pays back what is left after the vend.
    QVERIFY(
        payment.setup(HardwareInterface::TypeInProcessSimulator, QString(), Payment::ProtocolTypeMdbChangeGiver, 0));
    QVERIFY(
        payment.setup(HardwareInterface::TypeInProcessSimulator, QString(), Payment::ProtocolTypeMdbBillValidator, 0));
    payment.setFreeVend(false);
    payment.setBillEscrowPosition(escrowPosition);
    payment.onMachineLeftInitState();
    QVERIFY(payment.setGeneralProtocol(Payment::GeneralProtocolMdb));
    BillValidatorDevice *const validator = payment.billValidatorDevice();
    ChangeGiverDevice *const changer = payment.changeGiverDevice();
    QTRY_VERIFY_WITH_TIMEOUT(validator->operational() && !validator->bills().isEmpty(), s_wait);
    QTRY_VERIFY_WITH_TIMEOUT(changer->operational(), s_wait);
    QSignalSpy events(&payment, &Payment::notifyPaymentEvent);
    QSignalSpy answered(&payment, &Payment::preAuthorizeVendFinished);

    // Asked first with no credit, then again once the 200 bill has come in; the second request is
    // the one expected to be approved.
    payment.buySelectedProduct(150, 150, 0, 7, false);
    QVERIFY(payment.debug_insertBillWithValue(200));
    QTRY_COMPARE_WITH_TIMEOUT(payment.credit(), 200, s_wait);
    // The credit is 200 in both cases; the escrow credit tells whether the bill can still be given
    // back.
    QCOMPARE(validator->escrowCredit(-1), escrowPosition ? 200 : 0);

    if (vend) {
        payment.buySelectedProduct(150, 150, 0, 7, false);
        QTRY_COMPARE_WITH_TIMEOUT(answered.count(), 1, s_wait);
        QCOMPARE(answered.first().first().toBool(), true);
        QVERIFY(payment.startVend());
        payment.onDeliveryFinished();
        if (escrowPosition)
            QVERIFY(anyContains(trimmedMessages(catcher, LogLevel::Info), QStringLiteral("Will stack bill")));
        // Already 0 once the delivery has finished, before the validator has moved the bill. The
        // stacking itself runs on the protocols thread and is awaited through its log line below.
        QCOMPARE(validator->escrowCredit(-1), 0);
        payment.onAllDeliveryFinished();
        // The 50 left is paid back by the changer.
        QTRY_COMPARE_WITH_TIMEOUT(payment.totalCredit(), 0, s_wait);
        // The log gives the bill's value before scaling: 2 times the factor 100 is the 200
        // inserted. The line is expected with the escrow position off as well, as the master then
        // stacks the bill at insertion.
        QTRY_VERIFY_WITH_TIMEOUT(
            anyContains(trimmedMessages(catcher, LogLevel::Info), QStringLiteral("Stacking bill of value 2")), s_wait);
    } else {
        // The change path gives the held bill back.
        payment.giveChange(false);
        QTRY_COMPARE_WITH_TIMEOUT(payment.totalCredit(), 0, s_wait);
        QTRY_VERIFY_WITH_TIMEOUT(
            anyContains(trimmedMessages(catcher, LogLevel::Info), QStringLiteral("Returning bill of value 2")), s_wait);
        // Checked after the return has been logged, so the bill's fate is settled by then.
        QVERIFY(!anyContains(trimmedMessages(catcher, LogLevel::Info), QStringLiteral("Stacking bill")));
    }
    // However the bill went, neither credit may keep a remainder that a later sale could spend.
    QCOMPARE(validator->escrowCredit(-1), 0);
    QCOMPARE(validator->credit(-1), 0);
}

QTEST_GUILESS_MAIN(TestBillValidatorProtocol)
#include "tst_billvalidatorprotocol.moc"
