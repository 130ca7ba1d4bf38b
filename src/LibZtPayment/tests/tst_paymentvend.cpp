/*
 * Exercises the payment object's vend flow end to end: crediting devices, pre-authorising a price,
 * starting the vend, reporting the delivery and closing the session with change. Two set-ups feed
 * the tests. One brings a changer up on a simulated MDB line, with the real protocol running on
 * another thread; the other, the Scripted fixture, installs protocol factories whose protocols log
 * their calls and give preset answers. Signals are recorded by spies and turned into short texts
 * or lists, so that a whole history is compared at once. Many answers arrive through the event
 * loop after the call has returned, hence the polling checks. Factories and the payment instance
 * are static state, so a test must have destroyed its payment object when it ends.
 */
#include "LogTestHelpers.h"
#include "ScriptedProtocols.h"

#include "payment/Payment.h"
#include "payment/PaymentCreator.h"
#include "payment/Selection.h"
#include "payment/algorithms/AbstractPaymentAlgorithm.h"
#include "payment/devices/BillValidatorDevice.h"
#include "payment/devices/CashlessDevice.h"
#include "payment/devices/CciCsiDevice.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "payment/devices/ExecutiveChangeGiverDevice.h"
#include "payment/devices/ParallelCoinValidatorDevice.h"
#include "payment/interface/InterfaceReaderSimulator.h"
#include "payment/interface/PaymentInterfaceSimulator.h"
#include "payment/protocol/mdb/PaymentProtocol_ChangeGiver.h"
#include "payment/simulators/ChangeGiverDeviceSimulator.h"

#include "HardwareInterface.h"

#include <QRegularExpression>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <memory>

namespace {

// Upper bound in milliseconds for waits on the simulated line. The polling macros go on as soon as
// their condition holds, so a large value costs time only when a test fails. The gate in
// vendModeRunsEndInAcceptedCoins uses it too, as the longest time the protocols thread may be
// held.
int const s_wait = 10000;

// The payment events of a spy as "type device amount" texts.
QStringList eventTexts(QSignalSpy const &spy)
{
    QStringList texts;
    for (QList<QVariant> const &arguments : spy) {
        // The type is written in base 16 without a prefix while the amount stays decimal: type
        // 0x40 on device CA with amount 100 gives "40 CA 100". Expected texts in the tests must
        // therefore use hexadecimal types, and a type text such as "100" means 0x100.
        auto const event = arguments.first().value<Payment::PaymentEvent>();
        texts << QStringLiteral("%1 %2 %3").arg(event.type, 0, 16).arg(event.deviceName).arg(event.amount);
    }
    return texts;
}

// The list keeps the whole history since the spy was made, in order of emission. A test which buys
// twice compares with two values, so a surplus or missing answer fails the comparison as well as a
// wrong one.
QList<bool> answers(QSignalSpy const &spy)
{
    QList<bool> values;
    for (QList<QVariant> const &arguments : spy)
        values << arguments.first().toBool();
    return values;
}

// Messages of all levels are returned. Tests that care about the level use caughtMessages with a
// LogLevel instead.
QStringList allMessages(LogLineCatcher const &catcher)
{
    QStringList messages;
    for (LogLineCatcher::Line const &line : catcher.lines)
        messages << line.message;
    return messages;
}

// The inserted count of the changer's routable coin type of that value; -1 without one.
int insertedCount(ChangeGiverDevice *changer, int value)
{
    // The first routable coin type with the value decides, even if others share it. The -1 keeps
    // "no such coin type" apart from a type that has counted nothing, so a comparison with 0 also
    // proves that the type is known.
    for (Token *const coin : changer->coins()) {
        if (coin->routable() && coin->value() == value)
            return coin->insertedCount();
    }
    return -1;
}

// The changer's MDB protocol on the simulated line, brought up from the machine's start.
bool bringUpChanger(Payment &payment)
{
    // A new Payment starts in free vend, so paid vend has to be chosen here. A true result means
    // that the protocol was set up, not that the changer already answers: callers still wait until
    // it is operational and has reported its coin types.
    if (!payment.setup(HardwareInterface::TypeInProcessSimulator, QString(), Payment::ProtocolTypeMdbChangeGiver, 0))
        return false;
    payment.setFreeVend(false);
    payment.onMachineLeftInitState();
    return payment.setGeneralProtocol(Payment::GeneralProtocolMdb);
}

void giveCredit(Payment &payment, AbstractPaymentDevice *device, int amount)
{
    // The amount is in the payment object's own decimals, so 100 here equals a price of 100. The
    // device stays operational afterwards; the Scripted destructor undoes that for its devices,
    // and a test with a plain Payment does it itself.
    device->setOperational(true);
    device->setCredit(amount, payment.decimals());
}

// Scripted protocols of the creator's test factory for the readers, the bill validator, the Executive changer
// and the CCI/CSI device, made on the protocols thread.
void scriptProtocols()
{
    // Factories are static and keyed by protocol type, so they must be installed before setup
    // creates the protocols. The casts are unchecked: they rely on each type being set up with its
    // matching device class, and a factory registered under the wrong type would reinterpret a
    // foreign object.
    PaymentCreator::setProtocolFactory(Payment::ProtocolTypeMdbCashless, [](AbstractPaymentDevice *device) {
        return new ScriptedCashlessProtocol(*static_cast<CashlessDevice *>(device));
    });
    PaymentCreator::setProtocolFactory(Payment::ProtocolTypeMdbBillValidator, [](AbstractPaymentDevice *device) {
        return new ScriptedBillValidatorProtocol(*static_cast<BillValidatorDevice *>(device));
    });
    PaymentCreator::setProtocolFactory(Payment::ProtocolTypeExecutiveChangeGiver, [](AbstractPaymentDevice *device) {
        return new ScriptedExecutiveProtocol(*static_cast<ExecutiveChangeGiverDevice *>(device));
    });
    PaymentCreator::setProtocolFactory(Payment::ProtocolTypeCciCsi, [](AbstractPaymentDevice *device) {
        return new ScriptedCciProtocol(*static_cast<CciCsiDevice *>(device));
    });
}

// The payment object in paid vend on one general protocol, with scripted protocols (no changer master).
struct Scripted
{
    explicit Scripted(Payment::PaymentGeneralProtocol protocol = Payment::GeneralProtocolMdb)
    {
        // The factories come first: protocols made by the setup calls below would otherwise be the
        // regular ones, and the casts in the accessors would be wrong.
        scriptProtocols();
        payment.reset(new Payment);
        // Each pair is a protocol type and its device index, so the two cashless entries create
        // readers 0 and 1. In the assignment, setup stands before "&& ok" so that it runs for the
        // remaining entries even after one has failed; the other order would skip them by short
        // circuit.
        for (auto const &type : { std::make_pair(Payment::ProtocolTypeMdbCashless, 0),
                 std::make_pair(Payment::ProtocolTypeMdbCashless, 1),
                 std::make_pair(Payment::ProtocolTypeMdbBillValidator, 0),
                 std::make_pair(Payment::ProtocolTypeExecutiveChangeGiver, 0),
                 std::make_pair(Payment::ProtocolTypeCciCsi, 0) })
            ok = payment->setup(HardwareInterface::TypeInProcessSimulator, QString(), type.first, type.second) && ok;
        payment->setFreeVend(false);
        ok = payment->setGeneralProtocol(protocol) && ok;
        // Bills in cents, as the validator's set-up data would say.
        payment->billValidatorDevice()->setDecimals(2);
        // At most one of these two peripherals answers, the one whose general protocol was chosen.
        // On MDB both are left non-operational.
        executive()->operational = protocol == Payment::GeneralProtocolExe;
        cci()->operational = protocol == Payment::GeneralProtocolCciCsi;
    }
    ~Scripted()
    {
        // The order matters. Devices leave operation first, then the Payment is destroyed, then
        // the factories are restored. Without the explicit reset the member would be destroyed
        // only after this body, so the factories would change while the Payment still lived.
        for (AbstractPaymentDevice *device : payment->devices())
            device->setOperational(false);
        payment.reset();
        PaymentCreator::resetProtocolFactories();
    }
    ScriptedCashlessProtocol *reader(int index) const
    {
        // The cast holds because the constructor installed the scripted factory before setup. It
        // applies to the accessors below as well; none of them may be used on a Payment created
        // without those factories.
        return static_cast<ScriptedCashlessProtocol *>(payment->mdbCashlessProtocol(index));
    }
    ScriptedBillValidatorProtocol *bills() const
    {
        return static_cast<ScriptedBillValidatorProtocol *>(payment->mdbBillValidatorProtocol());
    }
    ScriptedExecutiveProtocol *executive() const
    {
        return static_cast<ScriptedExecutiveProtocol *>(payment->executiveChangeGiverProtocol());
    }
    ScriptedCciProtocol *cci() const { return static_cast<ScriptedCciProtocol *>(payment->cciCsiDeviceProtocol()); }
    // A reader with an open session and the credit on its medium.
    void openSession(int index, int credit)
    {
        // The session counts as open even with a credit of 0, and several tests use this: an open
        // session alone makes canPay true. The credit is given in the payment object's decimals;
        // hiddenCredit sets a raw reader value afterwards when it needs one.
        CashlessDevice *device = payment->cashlessDevice(index);
        device->setOperational(true);
        device->setCashlessSessionStarted(true);
        device->setCredit(credit, payment->decimals());
    }

    std::unique_ptr<Payment> payment;
    // Collects the results of set-up and protocol choice. A constructor cannot use the QVERIFY
    // macros to stop a test, so tests check this flag after building the fixture.
    bool ok = true;
};

} // namespace

// Qt Test runs the private slots as tests and pairs a slot with the "_data" slot of the same name,
// which fills its table. Renaming one of a pair without the other leaves the test without its
// rows.
class TestPaymentVend : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void cashVendOnTheSimulatedLine_data();
    void cashVendOnTheSimulatedLine();
    void vendModeRunsEndInAcceptedCoins_data();
    void vendModeRunsEndInAcceptedCoins();
    void refusals_data();
    void refusals();
    void startVendWithoutPreAuthorization();
    void authorisedVendCancelledBeforeItsStart();
    void reservationTimeout_data();
    void reservationTimeout();
    void cancelByUser_data();
    void cancelByUser();

    void canPayAndAllowPreAuthorization_data();
    void canPayAndAllowPreAuthorization();
    void algorithmChoice_data();
    void algorithmChoice();
    void vendModeSetters();

    void singleVend_data();
    void singleVend();
    void multiVendKeepsCredit();
    void escrowLever_data();
    void escrowLever();
    void valueToken_data();
    void valueToken();
    void cashlessJug_data();
    void cashlessJug();
    void externalVend_data();
    void externalVend();
    void cashSaleReports_data();
    void cashSaleReports();
    void cciVend();
    void executiveVend();
    void cashAcrossDevices_data();
    void cashAcrossDevices();

    void creditSumsAndText();
    void hiddenCredit_data();
    void hiddenCredit();
    void insertionAndMaximumCredit();
    void manualTubeFilling();
    void changePaths_data();
    void changePaths();
    void maximumChangeReachedOnClosing();

    void paymentMethodSelection_data();
    void paymentMethodSelection();
};

// Runs after each test and each table row, also when a check has failed and returned early. The
// factories are then restored for the next row, and the null instance pointer proves that the
// Payment has been destroyed; one left alive would leak its state into the next test.
void TestPaymentVend::cleanup()
{
    PaymentCreator::resetProtocolFactories();
    QVERIFY(!Payment::m_pInstance);
}

// ---- The vend flow on the simulated line ----

void TestPaymentVend::cashVendOnTheSimulatedLine_data()
{
    QTest::addColumn<bool>("delivered");
    QTest::newRow("delivered") << true;
    QTest::newRow("delivery failed") << false;
}

// Walks one purchase through its stages: refused for lack of credit, paid by two coins, approved,
// delivered or failed, and closed with change. Both rows share the path up to the start of the
// vend and differ from there on in what is charged and returned.
void TestPaymentVend::cashVendOnTheSimulatedLine()
{
    QFETCH(bool, delivered);
    Payment::setDestructionWaitLimitMs(1000);
    Payment payment;
    QVERIFY(bringUpChanger(payment));
    ChangeGiverDevice *changer = payment.changeGiverDevice();
    // Being operational is not enough: until the coin types have been reported, insertedCount
    // would return -1 and the check below for 0 would fail.
    QTRY_VERIFY_WITH_TIMEOUT(changer->operational() && !changer->coinTypeValues().isEmpty(), s_wait);
    QCOMPARE(insertedCount(changer, 100), 0);

    QSignalSpy notEnough(&payment, &Payment::notEnoughCredit);
    QSignalSpy answered(&payment, &Payment::preAuthorizeVendFinished);
    QSignalSpy events(&payment, &Payment::notifyPaymentEvent);
    QSignalSpy vends(&payment, &Payment::notifyVendEvent);
    QSignalSpy sessionClosed(&payment, &Payment::giveChangeEnded);

    // With a credit of 0 against a price of 150 the purchase is turned down during the call
    // itself, so the signal can be counted without waiting. The reservation opened here keeps the
    // selection while the customer inserts money.
    payment.buySelectedProduct(150, 150, 0, 7, false);
    QCOMPARE(notEnough.count(), 1);
    QVERIFY(payment.isReservationActive());
    QVERIFY(!payment.deliveryInProgress());

    // Waiting for the credit after the first coin keeps the two insertions apart. The order of
    // events compared below depends on it: each coin must produce its pair before the next one
    // arrives.
    QVERIFY(payment.debug_insertCoinWithValue(100));
    QTRY_COMPARE_WITH_TIMEOUT(payment.credit(), 100, s_wait);
    QVERIFY(payment.debug_insertCoinWithValue(100));
    QTRY_COMPARE_WITH_TIMEOUT(payment.credit(), 200, s_wait);
    // One coin makes two events with the same amount, first type 0x40 and then type 0x100. Two
    // coins of 100 thus give four texts.
    QCOMPARE(eventTexts(events),
        (QStringList { "40 CA 100", "100 CA 100", "40 CA 100", "100 CA 100" }));
    QCOMPARE(insertedCount(changer, 100), 2);
    events.clear();

    // The credit of 200 now covers 150. The approval is still not delivered inside the call: the
    // count is 0 right after it and becomes 1 only once the event loop has run.
    payment.buySelectedProduct(150, 150, 0, 7, false);
    QCOMPARE(answered.count(), 0);
    QTRY_COMPARE(answered.count(), 1);
    QCOMPARE(answers(answered), QList<bool> { true });
    // Approval ends the reservation and marks the delivery as in progress. From here on another
    // purchase would be refused until the delivery has ended.
    QVERIFY(!payment.isReservationActive());
    QVERIFY(payment.deliveryInProgress());
    QCOMPARE(payment.currentAlgorithm()->algorithmType(), int(AbstractPaymentAlgorithm::AlgorithmSingleVend));
    // No new credit during the vend.
    QVERIFY(changer->isInhibited());

    // A failed delivery is reported in addition to the end of the delivery, and before it.
    // onDeliveryFinished runs in both rows and is what produces the vend event; the earlier
    // failure report decides whether that event says success.
    QVERIFY(payment.startVend());
    if (!delivered)
        payment.onDeliveryFailed();
    payment.onDeliveryFinished();
    QCOMPARE(vends.count(), 1);
    auto const vend = vends.first().first().value<Payment::VendEvent>();
    QCOMPARE(vend.success, delivered);
    QCOMPARE(vend.deviceName, QStringLiteral("CA"));
    // Charging happens at the end of the delivery. Delivered: one event of 150 and 200 - 150 = 50
    // left. Failed: no event of type 2 and the full 200 left.
    QCOMPARE(eventTexts(events), delivered ? QStringList { "2 CA 150" } : QStringList {});
    QCOMPARE(changer->credit(), delivered ? 50 : 200);
    QVERIFY(!payment.deliveryInProgress());
    events.clear();

    // Closing the session pays out what is left, 50 after a delivery or 200 after a failure. The
    // payout runs over the simulated line, so its event is awaited; the credit, vend count and
    // device list are checked after that.
    payment.onAllDeliveryFinished();
    QString const change = QStringLiteral("2000 CA %1").arg(delivered ? 50 : 200);
    QTRY_COMPARE_WITH_TIMEOUT(eventTexts(events), QStringList { change }, s_wait);
    QCOMPARE(changer->credit(), 0);
    QCOMPARE(payment.totalCredit(), 0);
    QCOMPARE(payment.vendCount(), 0);
    QVERIFY(payment.vendDevices().isEmpty());
    // The closed session starts counting the coins anew.
    QCOMPARE(insertedCount(changer, 100), 0);
}

void TestPaymentVend::vendModeRunsEndInAcceptedCoins_data()
{
    // One letter a switch: F free vend on, f off, T test vend on, t off, S free vend single vend on, s off.
    QTest::addColumn<QString>("away");
    // The switches are applied from left to right, and "back" must undo whatever "away" leaves
    // switched on, since the test expects paid vend afterwards.
    QTest::addColumn<QString>("back");
    // The changer's answer, counted from its leaving operation, on which the modes switch back.
    QTest::addColumn<int>("answer");
    QTest::newRow("free vend, back on the first answer") << "F" << "f" << 1;
    // The same switch caught one answer later, so the master is at another point of taking the
    // changer out of operation when the mode returns to paid.
    QTest::newRow("free vend, back on the second answer") << "F" << "f" << 2;
    QTest::newRow("test vend") << "T" << "t" << 1;
    QTest::newRow("free vend single vend") << "S" << "s" << 1;
    QTest::newRow("test over free vend") << "FT" << "tf" << 1;
    // Traced: F on, f off, T on, t off, F on leaves free vend active. Then f turns it off, and T
    // with t passes through test vend, ending in paid vend with both switches off.
    QTest::newRow("quick run") << "FfTtF" << "fTt" << 1;
}

// Switches the vend mode away and back while the changer's master is in the middle of handling the
// first switch, then proves that the changer returns to operation and takes coins. The
// interleaving is forced with a gate on the protocols thread instead of being left to timing.
void TestPaymentVend::vendModeRunsEndInAcceptedCoins()
{
    QFETCH(QString, away);
    QFETCH(QString, back);
    QFETCH(int, answer);
    Payment::setDestructionWaitLimitMs(1000);
    Payment payment;
    QVERIFY(bringUpChanger(payment));
    ChangeGiverDevice *changer = payment.changeGiverDevice();
    QTRY_VERIFY_WITH_TIMEOUT(changer->operational() && !changer->coinTypeValues().isEmpty(), s_wait);
    auto *line = qobject_cast<PaymentInterfaceSimulator *>(payment.currentInterface());
    QVERIFY(line);
    ChangeGiverDeviceSimulator *const simulator = line->router().changeGiverDeviceSimulator();
    auto const switchModes = [&payment](QString const &switches) {
        for (QChar const c : switches) {
            // An upper-case letter switches on, a lower-case one off; the letter itself picks the
            // setter. Letters other than F and T all fall to the free single vend, so a new letter
            // needs a case of its own.
            bool const on = c.isUpper();
            switch (c.toUpper().toLatin1()) {
            case 'F':
                payment.setFreeVend(on);
                break;
            case 'T':
                payment.setTestVend(on);
                break;
            default:
                payment.setFreeVendSingleVend(on);
                break;
            }
        }
    };

    // The protocols thread is held on the chosen answer of the changer after it left operation, while this
    // thread switches back: the master handles that answer in paid vend.
    struct Gate
    {
        std::atomic<bool> left { false };
        std::atomic<int> answers { 0 };
        std::atomic<bool> reached { false };
        QSemaphore released;
    };
    // The connected lambdas hold their own references, so the gate lives as long as either
    // connection. The context object is declared after the payment object and therefore destroyed
    // before it, which cuts both connections before the payment object goes away.
    auto const gate = std::make_shared<Gate>();
    QObject context;
    // A direct connection runs the lambda in the emitting thread at the moment of the change.
    // Queued to this thread, the flag would be set too late and answers could pass uncounted. It
    // is not cleared again when the changer returns to operation.
    connect(
        changer, &AbstractPaymentDevice::operationalChanged, &context,
        [gate, changer] {
            if (!changer->operational())
                gate->left = true;
        },
        Qt::DirectConnection);
    // The direct connection is essential here: the lambda has to block the thread which handles
    // the answer. Queued, it would block the test thread, and that is the one which must release
    // the gate.
    connect(
        &line->router(), &InterfaceReaderSimulator::mdbByteFromDevice, &context,
        [gate, answer](MdbByte byte) {
            // The last byte of an answer carries the mode bit.
            if (!byte.mode || !gate->left || gate->reached || ++gate->answers < answer)
                return;
            // The flag is set before blocking, since the test thread waits for it before switching
            // back. The acquire has a time limit, so a test that fails before its release does not
            // hold the protocols thread for good.
            gate->reached = true;
            gate->released.tryAcquire(1, s_wait);
        },
        Qt::DirectConnection);

    switchModes(away);
    QVERIFY(payment.vendMode() != Payment::VendModePaid);
    // From here until the release the protocols thread stands still on the chosen answer. All
    // switches back are done in that window, so the master sees paid vend when it goes on.
    QTRY_VERIFY_WITH_TIMEOUT(gate->reached, s_wait);
    switchModes(back);
    gate->released.release();
    QCOMPARE(payment.vendMode(), int(Payment::VendModePaid));

    // A paid vend: the coins are taken again.
    auto const accepted = [simulator] {
        // The inhibition is read from the simulated device, not from the changer object: it shows
        // what the line has really told the device. The read is carried out on the simulator's own
        // thread, which the device belongs to.
        return Payment::callOnThreadOf<bool>(simulator, [simulator] { return !simulator->device()->isInhibited(); });
    };
    // First the changer has to be back in operation, then its coins have to be enabled. Inserting
    // a coin before both hold could have it refused, and the credit would not reach the price.
    QTRY_VERIFY_WITH_TIMEOUT(changer->operational(), s_wait);
    QTRY_VERIFY_WITH_TIMEOUT(accepted(), s_wait);
    // 100 + 50 gives exactly the price of 150, so the purchase succeeds only if both coins were
    // taken.
    QVERIFY(payment.debug_insertCoinWithValue(100));
    QVERIFY(payment.debug_insertCoinWithValue(50));
    QTRY_COMPARE_WITH_TIMEOUT(payment.credit(), 150, s_wait);
    QSignalSpy answered(&payment, &Payment::preAuthorizeVendFinished);
    payment.buySelectedProduct(150, 150, 0, 7, false);
    QTRY_COMPARE(answered.count(), 1);
    QCOMPARE(answers(answered), QList<bool> { true });
}

void TestPaymentVend::refusals_data()
{
    QTest::addColumn<QString>("situation");
    // A part of the log message that names the reason. All three rows end in the same negative
    // answer, so the text is what tells one refusal from another.
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("notEnough");
    QTest::newRow("vend in progress") << "delivery" << "There is a vend in progress already" << false;
    QTest::newRow("give change") << "change" << "Give change operation in progress, refusing vend" << false;
    QTest::newRow("too little credit") << "credit" << "insufficient to pay" << true;
}

// Calls preAuthorizeVend directly, so that the refusals come from the pre-authorisation itself and
// not from the credit check in buySelectedProduct. The credit sits on the parallel validator,
// which needs no protocol to be set up.
void TestPaymentVend::refusals()
{
    QFETCH(QString, situation);
    QFETCH(QString, line);
    QFETCH(bool, notEnough);
    Payment payment;
    payment.setFreeVend(false);
    giveCredit(payment, payment.parallelCoinValidatorDevice(), 100);
    if (situation == QLatin1String("delivery"))
        payment.setDeliveryInProgress(true);
    if (situation == QLatin1String("change"))
        payment.changeGiverDevice()->payoutInProgress = true;
    // In the first two rows the price equals the credit of 100, so money cannot be the reason for
    // the refusal. Only the credit row asks for more than there is.
    int const price = situation == QLatin1String("credit") ? 150 : 100;

    LogLineCatcher catcher;
    QSignalSpy answered(&payment, &Payment::preAuthorizeVendFinished);
    QSignalSpy notEnoughCredit(&payment, &Payment::notEnoughCredit);
    payment.preAuthorizeVend(price, 0, 3, false);
    // Refusals reach listeners only after the call returned.
    QCOMPARE(answered.count(), 0);
    QTRY_COMPARE(answered.count(), 1);
    QCOMPARE(answers(answered), QList<bool> { false });
    QCOMPARE(notEnoughCredit.count(), notEnough ? 1 : 0);
    QVERIFY2(anyContains(allMessages(catcher), line), qPrintable(allMessages(catcher).join('\n')));
    // Nothing was taken; no reader refused, so a reservation would stay.
    QCOMPARE(payment.parallelCoinValidatorDevice()->credit(), 100);
    // The device leaves operation before the Payment is destroyed, as the Scripted destructor does
    // for its own devices.
    payment.parallelCoinValidatorDevice()->setOperational(false);
}

// The new Payment is in free vend, so neither price nor credit can be what stops the start.
// startVend depends on an earlier pre-authorisation in free vend too, and a refused start leaves
// the vend count and the delivery state unchanged.
void TestPaymentVend::startVendWithoutPreAuthorization()
{
    Payment payment;
    LogLineCatcher catcher;
    QSignalSpy vends(&payment, &Payment::notifyVendEvent);
    QVERIFY(!payment.startVend());
    QVERIFY(anyContains(allMessages(catcher), QStringLiteral("Vend should be started with preauthorize")));
    QCOMPARE(payment.vendCount(), 0);
    QVERIFY(!payment.deliveryInProgress());
}

// An approval already marks a delivery as in progress and inhibits the changer, although startVend
// has not been called. Cancelling must undo both, or the next purchase would be refused as a
// second vend. The credit of 300 is untouched because charging comes later.
void TestPaymentVend::authorisedVendCancelledBeforeItsStart()
{
    Scripted fixture;
    Payment &payment = *fixture.payment;
    giveCredit(payment, payment.changeGiverDevice(), 300);
    QSignalSpy answered(&payment, &Payment::preAuthorizeVendFinished);
    payment.buySelectedProduct(150, 150, 0, 1, false);
    QTRY_COMPARE(answers(answered), QList<bool> { true });
    QVERIFY(payment.deliveryInProgress());
    // The selection is given up before its delivery: nothing is charged and the next vend is not refused.
    payment.cancelVendByUser();
    QVERIFY(!payment.deliveryInProgress());
    QVERIFY(!payment.changeGiverDevice()->isInhibited());
    QCOMPARE(payment.changeGiverDevice()->credit(), 300);
    payment.buySelectedProduct(150, 150, 0, 1, false);
    QTRY_COMPARE(answers(answered), (QList<bool> { true, true }));
}

void TestPaymentVend::reservationTimeout_data()
{
    QTest::addColumn<QString>("pending");
    QTest::newRow("nothing pending") << "none";
    QTest::newRow("cashless request") << "cashless";
    QTest::newRow("executive") << "executive";
}

void TestPaymentVend::reservationTimeout()
{
    QFETCH(QString, pending);
    Scripted fixture(pending == QLatin1String("executive") ? Payment::GeneralProtocolExe : Payment::GeneralProtocolMdb);
    QVERIFY(fixture.ok);
    Payment &payment = *fixture.payment;
    // The setter takes seconds and the interval is in milliseconds: setting 1 gives 1000. The
    // default of 7000 would outlast the limit of 3000 used for the timeout below.
    QCOMPARE(payment.reservationInterval(), 7000);
    payment.setReservationTime(1);
    QCOMPARE(payment.reservationInterval(), 1000);
    fixture.executive()->operational = pending == QLatin1String("executive");
    if (pending == QLatin1String("cashless")) {
        // The reader keeps its request open.
        fixture.reader(0)->answer = -1;
        fixture.openSession(0, 500);
    }
    QSignalSpy timeout(&payment, &Payment::reservationTimeout);
    // The three rows reach the reservation in different ways: with no credit it waits for money,
    // with an open session of 500 the reader is asked and stays silent, and on Executive the
    // peripheral is involved. In all three the reservation is active when the call returns.
    payment.buySelectedProduct(150, 150, 0, 4, false);
    QVERIFY(payment.isReservationActive());
    QTRY_COMPARE_WITH_TIMEOUT(timeout.count(), 1, 3000);
    QVERIFY(!payment.isReservationActive());
    // The timeout withdraws the pending request just where one was open. An idle reader gets no
    // cancel, and on MDB the Executive protocol gets no abort.
    QCOMPARE(fixture.reader(0)->log.calls().contains("cancel"), pending == QLatin1String("cashless"));
    QCOMPARE(fixture.executive()->log.calls().contains("abort"), pending == QLatin1String("executive"));
}

void TestPaymentVend::cancelByUser_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<bool>("readerPending");
    QTest::addColumn<QString>("call");
    QTest::addColumn<bool>("reservationAfter");
    // With a reader request open, or on CCI/CSI, the reservation is still active right after the
    // cancel. On MDB without a request and on Executive it ends within the call.
    QTest::newRow("MDB, reader request pending") << int(Payment::GeneralProtocolMdb) << true << "cancel" << true;
    QTest::newRow("MDB, nothing pending") << int(Payment::GeneralProtocolMdb) << false << "" << false;
    QTest::newRow("Executive") << int(Payment::GeneralProtocolExe) << false << "abort" << false;
    QTest::newRow("CCI/CSI") << int(Payment::GeneralProtocolCciCsi) << false << "cci cancel" << true;
}

void TestPaymentVend::cancelByUser()
{
    QFETCH(int, protocol);
    QFETCH(bool, readerPending);
    QFETCH(QString, call);
    QFETCH(bool, reservationAfter);
    // Braces are needed here: with parentheses the line would declare a function with a parameter
    // named protocol instead of creating the fixture.
    Scripted fixture { Payment::PaymentGeneralProtocol(protocol) };
    QVERIFY(fixture.ok);
    Payment &payment = *fixture.payment;
    if (readerPending) {
        fixture.reader(0)->answer = -1;
        fixture.openSession(0, 500);
        payment.buySelectedProduct(150, 150, 0, 4, false);
        // The request must have reached the reader before it is cancelled. Without the wait the
        // cancel could come first, and the row would test the case with nothing pending.
        QTRY_VERIFY(fixture.reader(0)->pending);
    } else {
        // The other rows need no purchase, just an active reservation, so the flag is set
        // directly.
        payment.setIsReservationActive(true);
    }
    payment.cancelVendByUser();
    QCOMPARE(payment.isReservationActive(), reservationAfter);
    // The calls of three protocols are joined in one list. The prefix keeps a CCI cancel apart
    // from a reader's plain "cancel", because contains compares whole entries: "cci cancel" does
    // not match "cancel".
    QStringList calls = fixture.reader(0)->log.calls() + fixture.executive()->log.calls();
    for (QString const &cci : fixture.cci()->log.calls())
        calls << QStringLiteral("cci ") + cci;
    if (call.isEmpty())
        QVERIFY(!calls.contains("cancel") && !calls.contains("abort"));
    else
        QVERIFY2(calls.contains(call), qPrintable(calls.join(',')));
    // Two rows leave the reservation active; it is ended here before the fixture is taken down.
    fixture.payment->setIsReservationActive(false);
}

// ---- Decisions as tables ----

void TestPaymentVend::canPayAndAllowPreAuthorization_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("credit");
    // The two decisions are separate columns because they differ in two rows. Test vend with no
    // credit can pay but is not allowed to pre-authorise, and a running delivery cannot pay even
    // with 500 while pre-authorisation is still allowed.
    QTest::addColumn<bool>("canPay");
    QTest::addColumn<bool>("allow");
    QTest::newRow("paid, enough") << "paid" << 150 << true << true;
    QTest::newRow("paid, short") << "paid" << 100 << false << false;
    QTest::newRow("free vend") << "free" << 0 << true << true;
    QTest::newRow("test vend compares credit") << "test" << 0 << true << false;
    QTest::newRow("free single vend") << "freeSingle" << 0 << true << true;
    QTest::newRow("free-vend token") << "token" << 0 << true << true;
    QTest::newRow("free vend game") << "game" << 0 << true << true;
    QTest::newRow("external vend") << "external" << 0 << true << true;
    QTest::newRow("open cashless session") << "session" << 0 << true << true;
    QTest::newRow("stale jug count") << "jug" << 0 << false << false;
    QTest::newRow("executive price holding") << "executive" << 0 << true << true;
    QTest::newRow("delivery in progress") << "delivery" << 500 << false << true;
}

void TestPaymentVend::canPayAndAllowPreAuthorization()
{
    QFETCH(QString, setting);
    QFETCH(int, credit);
    QFETCH(bool, canPay);
    QFETCH(bool, allow);
    Scripted fixture(setting == QLatin1String("executive") ? Payment::GeneralProtocolExe : Payment::GeneralProtocolMdb);
    Payment &payment = *fixture.payment;
    // Rows with credit 0 skip this, so the changer stays out of operation and what they can pay
    // comes from the setting alone.
    if (credit)
        giveCredit(payment, payment.changeGiverDevice(), credit);
    if (setting == QLatin1String("free"))
        payment.setFreeVend(true);
    if (setting == QLatin1String("test"))
        payment.setTestVend(true);
    if (setting == QLatin1String("freeSingle"))
        payment.setFreeVendSingleVend(true);
    if (setting == QLatin1String("token"))
        payment.setFreeVendToken(true);
    if (setting == QLatin1String("game"))
        payment.setFreeVendGame(true);
    if (setting == QLatin1String("external"))
        payment.setExternalVend(true);
    // A session with a credit of 0 is enough: the row expects payment to be possible for a price
    // of 150, since the reader itself decides on the amount later.
    if (setting == QLatin1String("session"))
        fixture.openSession(0, 0);
    if (setting == QLatin1String("executive"))
        payment.setExecutiveType(Payment::ExecutiveTypePriceHolding);
    if (setting == QLatin1String("delivery"))
        payment.setDeliveryInProgress(true);
    if (setting == QLatin1String("jug")) {
        // A jug bought and finished: its count is gone with it.
        giveCredit(payment, payment.changeGiverDevice(), 0);
        // The jug costs 0 so that it can be bought without money; the last argument is the number
        // of cups. Ending all deliveries must bring the count from 3 back to 0, since a count left
        // over would let the price of 150 through without credit.
        payment.buySelectedJug(0, 0, 1, 3);
        QCOMPARE(payment.jugCount(), 3);
        payment.onAllDeliveryFinished();
        QCOMPARE(payment.jugCount(), 0);
    }
    QCOMPARE(payment.canPay(150), canPay);
    QCOMPARE(payment.allowPreAuthorizeVend(150), allow);
    payment.setDeliveryInProgress(false);
}

void TestPaymentVend::algorithmChoice_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("isInJug");
    QTest::addColumn<int>("type");
    using A = AbstractPaymentAlgorithm;
    QTest::newRow("paid") << "paid" << false << int(A::AlgorithmSingleVend);
    // The test switches free vend on for this row as well, which shows that the CCI/CSI protocol
    // takes precedence over the vend mode.
    QTest::newRow("CCI/CSI whatever the mode") << "cci" << false << int(A::AlgorithmCciVend);
    QTest::newRow("escrow") << "escrow" << false << int(A::AlgorithmEscrow);
    // Free and test vend are both on in this row, and test vend wins.
    QTest::newRow("test before free") << "test" << false << int(A::AlgorithmTestVend);
    QTest::newRow("free") << "free" << false << int(A::AlgorithmFreeVend);
    QTest::newRow("value token") << "value" << false << int(A::AlgorithmValueTokenVend);
    QTest::newRow("free-vend token") << "token" << false << int(A::AlgorithmValueTokenVend);
    QTest::newRow("cashless jug") << "jug" << true << int(A::AlgorithmMdbCashlessJug);
    // Being in a jug does not choose the jug algorithm by itself. The reader has a session here as
    // in the row before; the difference is the setting that charges the jug price at once.
    QTest::newRow("jug without charge at once") << "session" << true << int(A::AlgorithmSingleVend);
    QTest::newRow("multi vend") << "multi" << false << int(A::AlgorithmMultiVend);
    // With a session open, multi vend depends on the reader: without the capability the choice
    // falls back to a single vend, with it multi vend stays. Without a session the setting alone
    // is enough.
    QTest::newRow("multi vend on a reader without it") << "multiReader" << false << int(A::AlgorithmSingleVend);
    QTest::newRow("multi vend on a multi-vend reader") << "multiCapable" << false << int(A::AlgorithmMultiVend);
    QTest::newRow("external") << "external" << false << int(A::AlgorithmExternal);
}

// Sets up one situation per row and asks for the algorithm directly, without a purchase. Type and
// jug flag are read from the algorithm that was made, so a row fails if the flag is not handed on.
void TestPaymentVend::algorithmChoice()
{
    QFETCH(QString, setting);
    QFETCH(bool, isInJug);
    QFETCH(int, type);
    Scripted fixture(setting == QLatin1String("cci") ? Payment::GeneralProtocolCciCsi : Payment::GeneralProtocolMdb);
    Payment &payment = *fixture.payment;
    if (setting == QLatin1String("cci"))
        payment.setFreeVend(true);
    // Pressing the lever makes the payment object choose and run its algorithm on its own. The
    // credit of 100 gives it something to return; a further selectVendAlgorithm would replace the
    // algorithm under test.
    if (setting == QLatin1String("escrow")) {
        giveCredit(payment, payment.changeGiverDevice(), 100);
        payment.onChangeGiverEscrowRequested();
    }
    if (setting == QLatin1String("test")) {
        payment.setFreeVend(true);
        payment.setTestVend(true);
    }
    if (setting == QLatin1String("free"))
        payment.setFreeVend(true);
    if (setting == QLatin1String("value"))
        payment.onChangeGiverVendTokenInserted(50);
    if (setting == QLatin1String("token"))
        payment.setFreeVendToken(true);
    if (setting == QLatin1String("jug") || setting == QLatin1String("session"))
        fixture.openSession(0, 500);
    if (setting == QLatin1String("jug"))
        payment.setChargeJugPriceAtOnceEnabled(true);
    // Covers "multi", "multiReader" and "multiCapable"; the blocks below add the session and the
    // capability where the row needs them. Both have to be in place before the algorithm is
    // selected.
    if (setting.startsWith(QLatin1String("multi")))
        payment.setMultivend(true);
    if (setting == QLatin1String("multiReader") || setting == QLatin1String("multiCapable"))
        fixture.openSession(0, 500);
    if (setting == QLatin1String("multiCapable"))
        payment.cashlessDevice(0)->addCapability(AbstractPaymentDevice::CapabilityMultivend);
    if (setting == QLatin1String("external"))
        payment.setExternalVend(true);
    // The lever chose its algorithm itself.
    if (setting != QLatin1String("escrow"))
        QVERIFY(payment.selectVendAlgorithm(isInJug));
    QCOMPARE(payment.currentAlgorithm()->algorithmType(), type);
    QCOMPARE(payment.currentAlgorithm()->isInJug(), isInJug);
    payment.setDeliveryInProgress(false);
}

// Follows one Payment through its modes in a fixed order, each step building on the state left by
// the one before. It covers the exclusive free modes, the lock during a delivery and the single
// test vend, which works without an answer signal.
void TestPaymentVend::vendModeSetters()
{
    Payment payment;
    QVERIFY(payment.freeVend());
    QCOMPARE(payment.vendMode(), int(Payment::VendModeFree));
    // Single vend and the game each switch the other free modes off.
    payment.setFreeVendSingleVend(true);
    QVERIFY(!payment.freeVend());
    payment.setFreeVendGame(true);
    QVERIFY(payment.freeVendGame() && !payment.freeVendSingleVend());
    payment.setFreeVend(true);
    QVERIFY(payment.freeVend() && !payment.freeVendGame());

    // During a delivery every setter but the single test vend's is ignored.
    QSignalSpy changed(&payment, &Payment::vendModeChanged);
    payment.setDeliveryInProgress(true);
    payment.setFreeVend(false);
    payment.setTestVend(true);
    payment.setExternalVend(true);
    payment.setFreeVendToken(true);
    payment.setFreeVendGame(true);
    payment.setFreeVendSingleVend(true);
    // Six setters have been called and no change signal may have come. The single test vend is
    // then accepted in the same state, which shows that the lock depends on the setter and not
    // just on the delivery.
    QCOMPARE(changed.count(), 0);
    payment.setTestVendSingleVend(true);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(payment.vendMode(), int(Payment::VendModeTest));
    payment.setDeliveryInProgress(false);

    // The single test vend is never answered; a delivery in progress refuses it.
    payment.setTestVendSingleVend(false);
    QSignalSpy answered(&payment, &Payment::preAuthorizeVendFinished);
    payment.setupSingleTestVend(5, 120);
    QVERIFY(payment.testVendSingleVend());
    QVERIFY(payment.deliveryInProgress());
    QCOMPARE(payment.currentAlgorithm()->algorithmType(), int(AbstractPaymentAlgorithm::AlgorithmTestVend));
    // The catcher starts after the first single test vend, so the error it holds can come only
    // from the second request.
    LogLineCatcher catcher;
    payment.setupSingleTestVend(6, 120);
    QVERIFY(anyContains(caughtMessages(catcher, LogLevel::Error), QStringLiteral("There is a vend in progress already")));
    // Answers are delivered through the event loop, so a count of 0 read at once would prove
    // nothing. The short wait lets a deferred answer arrive if there were one.
    QTest::qWait(20);
    QCOMPARE(answered.count(), 0);
    QVERIFY(payment.startVend());
    payment.onDeliveryFinished();
    // The single test vend ends itself with its delivery; nothing has to switch it off.
    QVERIFY(!payment.testVendSingleVend());
    QVERIFY(!payment.deliveryInProgress());
}

// ---- Algorithms ----

void TestPaymentVend::singleVend_data()
{
    QTest::addColumn<bool>("immediateChange");
    QTest::addColumn<bool>("delivered");
    QTest::addColumn<int>("creditAfter");
    QTest::newRow("charged at the end") << false << true << 50;
    QTest::newRow("failed delivery takes nothing") << false << false << 200;
    QTest::newRow("immediate change charges at the start") << true << true << 50;
    // With immediate change the 150 are already taken at the start, so a failure leaves 50 as
    // well. Without it a failure leaves the full 200.
    QTest::newRow("immediate change, failure changes nothing") << true << false << 50;
}

// Checks the changer's credit twice, after the start and after the end of the delivery, because
// immediate change moves the charge from the second point to the first. The changer has no master
// here, so the credit changes by the charge alone and not by a payout.
void TestPaymentVend::singleVend()
{
    QFETCH(bool, immediateChange);
    QFETCH(bool, delivered);
    QFETCH(int, creditAfter);
    Scripted fixture;
    Payment &payment = *fixture.payment;
    payment.setImmediateChange(immediateChange);
    ChangeGiverDevice *changer = payment.changeGiverDevice();
    giveCredit(payment, changer, 200);
    QSignalSpy events(&payment, &Payment::notifyPaymentEvent);
    QSignalSpy answered(&payment, &Payment::preAuthorizeVendFinished);
    payment.buySelectedProduct(150, 150, 0, 9, false);
    QTRY_COMPARE(answers(answered), QList<bool> { true });
    QVERIFY(payment.startVend());
    QCOMPARE(changer->credit(), immediateChange ? 50 : 200);
    if (!delivered)
        payment.onDeliveryFailed();
    payment.onDeliveryFinished();
    QCOMPARE(changer->credit(), creditAfter);
    // The charge event is missing in just one of the four rows, the failed delivery without
    // immediate change.
    QCOMPARE(eventTexts(events).contains("2 CA 150"), immediateChange || delivered);
}

// Buys one product of 100 from a credit of 300 and lets the remaining 200 run out. The session
// does not close with the delivery: the count of vends stays at 1 until the overpay timer ends it.
void TestPaymentVend::multiVendKeepsCredit()
{
    Scripted fixture;
    Payment &payment = *fixture.payment;
    payment.setMultivend(true);
    payment.setOverpayReset(true);
    // One second, well inside the limit of 3000 ms for the wait below. When it expires, the
    // remaining credit is dropped with an event of type 0x800 and the session's vend count returns
    // to 0.
    payment.setOverpayTimeout(1);
    giveCredit(payment, payment.changeGiverDevice(), 300);
    QSignalSpy answered(&payment, &Payment::preAuthorizeVendFinished);
    QSignalSpy events(&payment, &Payment::notifyPaymentEvent);
    payment.buySelectedProduct(100, 100, 0, 1, false);
    QTRY_COMPARE(answered.count(), 1);
    QVERIFY(payment.startVend());
    payment.onDeliveryFinished();
    payment.onAllDeliveryFinished();
    // No change: the rest stays for the next product, and the overpay timer runs.
    QCOMPARE(payment.credit(), 200);
    QVERIFY(payment.isOverpayTimerActive());
    QCOMPARE(payment.vendCount(), 1);
    events.clear();
    QTRY_VERIFY_WITH_TIMEOUT(!payment.isOverpayTimerActive(), 3000);
    QCOMPARE(eventTexts(events), QStringList { "800 CA 200" });
    QCOMPARE(payment.totalCredit(), 0);
    QCOMPARE(payment.vendCount(), 0);
}

void TestPaymentVend::escrowLever_data()
{
    QTest::addColumn<bool>("obligationToBuy");
    QTest::addColumn<bool>("boughtBefore");
    // What keeps the lever from paying back, empty for nothing.
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("paysBack");
    QTest::newRow("no obligation") << false << false << "" << true;
    // The obligation refuses the lever until something has been bought in the session. The next
    // row differs only in the earlier purchase, and there the lever pays back.
    QTest::newRow("obligation, nothing bought") << true << false << "" << false;
    QTest::newRow("obligation, bought") << true << true << "" << true;
    QTest::newRow("free vend") << false << false << "free" << false;
    QTest::newRow("free vend single vend") << false << false << "freeSingle" << false;
    QTest::newRow("test vend") << false << false << "test" << false;
    QTest::newRow("payment inhibited") << false << false << "inhibited" << false;
    QTest::newRow("revalue in progress") << false << false << "revalue" << false;
}

// Covers the reasons for refusing the lever one at a time. Multi vend is on so that a purchase
// leaves both the session and the remaining credit in place; in a single vend the end of all
// deliveries would close the session before the lever is pressed.
void TestPaymentVend::escrowLever()
{
    QFETCH(bool, obligationToBuy);
    QFETCH(bool, boughtBefore);
    QFETCH(QString, state);
    QFETCH(bool, paysBack);
    Scripted fixture;
    Payment &payment = *fixture.payment;
    payment.setObligationToBuyEnabled(obligationToBuy);
    payment.setMultivend(true);
    giveCredit(payment, payment.changeGiverDevice(), 300);
    if (state == QLatin1String("free"))
        payment.setFreeVend(true);
    if (state == QLatin1String("freeSingle"))
        payment.setFreeVendSingleVend(true);
    if (state == QLatin1String("test"))
        payment.setTestVend(true);
    if (state == QLatin1String("inhibited"))
        payment.setInhibited(true);
    if (state == QLatin1String("revalue")) {
        // A medium in session takes the next coin; the reader has not answered yet.
        payment.setCashlessRevalue(true);
        CashlessDevice *reader = payment.cashlessDevice(0);
        // All these settings together let the coin be loaded on the medium: the capability, a
        // maximum credit above the coin's value and a known revalue limit. The answer of -1 keeps
        // the reader silent, so the revalue stays in progress while the lever is pressed.
        reader->featureLevel = 2;
        reader->addCapability(AbstractPaymentDevice::CapabilityRevalue);
        reader->setMaximumCredit(1000, payment.decimals());
        reader->setIsRevalueLimitAvailable(true);
        fixture.openSession(0, 0);
        fixture.reader(0)->revalueAnswer = -1;
        payment.onChangeGiverCreditInserted(100, false);
        QVERIFY(payment.revalueInProgress());
    }
    // The property does not look at the inhibition; the lever does.
    QCOMPARE(payment.isEscrowEnabled(), state.isEmpty() || state == QLatin1String("inhibited"));
    // Read after the state has been set up, because the revalue row inserts a coin of its own. The
    // comparison at the end is against this value and not against 300.
    int const creditBefore = payment.changeGiverDevice()->credit();
    if (boughtBefore) {
        QSignalSpy answered(&payment, &Payment::preAuthorizeVendFinished);
        payment.buySelectedProduct(100, 100, 0, 1, false);
        QTRY_COMPARE(answered.count(), 1);
        QVERIFY(payment.startVend());
        payment.onDeliveryFinished();
        payment.onAllDeliveryFinished();
    }
    // The spies start after the optional purchase, so its charge event does not appear in the list
    // compared below.
    QSignalSpy events(&payment, &Payment::notifyPaymentEvent);
    QSignalSpy pressed(&payment, &Payment::changeGiverDeviceEscrowButtonPressed);
    LogLineCatcher catcher;
    payment.onChangeGiverEscrowRequested();
    // The press is reported to listeners whether or not the lever is then refused, so the signal
    // must not be taken as a sign of a payout.
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(anyContains(allMessages(catcher), QStringLiteral("Refusing escrow since obligation to buy is set")),
        obligationToBuy && !boughtBefore);
    // Without a changer master the payout is reported as nothing at once; the session closes.
    QCOMPARE(eventTexts(events), paysBack ? QStringList { "2000 CA 0" } : QStringList {});
    QVERIFY(!payment.escrowRequested());
    QVERIFY(!payment.deliveryInProgress());
    if (!state.isEmpty()) {
        // A refused lever leaves the credit where it was and chooses no algorithm.
        QCOMPARE(payment.changeGiverDevice()->credit(), creditBefore);
        QVERIFY(!payment.currentAlgorithm());
    }
}

void TestPaymentVend::valueToken_data()
{
    QTest::addColumn<bool>("delivered");
    QTest::newRow("delivered") << true;
    QTest::newRow("failed") << false;
}

// A coupon of 200 switches the mode and gives the credit by itself, and both cash devices are
// inhibited while it is held. The purchase of 150 consumes the whole token on success; a failure
// leaves token and mode as they were.
void TestPaymentVend::valueToken()
{
    QFETCH(bool, delivered);
    Scripted fixture;
    Payment &payment = *fixture.payment;
    QSignalSpy events(&payment, &Payment::notifyPaymentEvent);
    payment.onBillValidatorCouponInserted(200);
    QCOMPARE(payment.vendMode(), int(Payment::VendModeValueToken));
    QCOMPARE(payment.credit(), 200);
    QVERIFY(payment.changeGiverDevice()->isInhibited() && payment.billValidatorDevice()->isInhibited());
    QSignalSpy answered(&payment, &Payment::preAuthorizeVendFinished);
    payment.buySelectedProduct(150, 150, 0, 2, false);
    QTRY_COMPARE(answers(answered), QList<bool> { true });
    QCOMPARE(payment.currentAlgorithm()->algorithmType(), int(AbstractPaymentAlgorithm::AlgorithmValueTokenVend));
    QVERIFY(payment.startVend());
    if (!delivered)
        payment.onDeliveryFailed();
    payment.onDeliveryFinished();
    payment.onAllDeliveryFinished();
    // The first event belongs to the insertion. A delivery adds a second one for the unused part,
    // 200 - 150 = 50, which is not kept as credit: the token credit is 0 afterwards.
    QStringList expected { "100000 TA 200" };
    if (delivered)
        expected << "800000 TA 50";
    QCOMPARE(eventTexts(events), expected);
    // A failed vend keeps the token for another try.
    QCOMPARE(payment.valueTokenCredit(), delivered ? 0 : 200);
    QCOMPARE(payment.vendMode(), int(delivered ? Payment::VendModePaid : Payment::VendModeValueToken));
}

void TestPaymentVend::cashlessJug_data()
{
    QTest::addColumn<int>("price");
    // 0: a jug charged at once through buySelectedProduct, which sets no count.
    QTest::addColumn<int>("cups");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("300 for 3") << 300 << 3 << QStringList { "4 DA 100", "4 DA 100", "4 DA 100" };
    // Traced: 200 / 3 is 66 in integer division, so two cups report 66 each and the last one 200 -
    // 2 * 66 = 68. The parts always have to add up to the price charged on the medium.
    QTest::newRow("200 for 3: the last cup carries the remainder")
        << 200 << 3 << QStringList { "4 DA 66", "4 DA 66", "4 DA 68" };
    QTest::newRow("one cup: the whole price") << 250 << 1 << QStringList { "4 DA 250" };
    QTest::newRow("bought as a product, no count: the whole price") << 250 << 0 << QStringList { "4 DA 250" };
}

// Buys a jug cup by cup from one reader session. The reader is asked once for the whole price,
// while each delivered cup reports its share; the further purchases are approved without another
// request to the reader.
void TestPaymentVend::cashlessJug()
{
    QFETCH(int, price);
    QFETCH(int, cups);
    QFETCH(QStringList, events);
    Scripted fixture;
    Payment &payment = *fixture.payment;
    payment.setChargeJugPriceAtOnceEnabled(true);
    fixture.openSession(0, 1000);
    QSignalSpy answered(&payment, &Payment::preAuthorizeVendFinished);
    QSignalSpy paymentEvents(&payment, &Payment::notifyPaymentEvent);
    auto const buy = [&] {
        // A jug bought as a product passes true as the last argument and has no cup count. The
        // branch also keeps 0 out of the division below.
        if (cups == 0)
            payment.buySelectedProduct(price, price, 0, 8, true);
        else
            payment.buySelectedJug(price, price / cups, 8, cups);
    };
    buy();
    QTRY_COMPARE(answers(answered), QList<bool> { true });
    QCOMPARE(payment.currentAlgorithm()->algorithmType(), int(AbstractPaymentAlgorithm::AlgorithmMdbCashlessJug));
    QCOMPARE(fixture.reader(0)->log.calls(), QStringList { QStringLiteral("vend %1 2 8").arg(price) });
    // The first cup was bought above, so the loop buys again only from the second one on, and
    // awaits one more answer each time. The lower limit of 1 gives the row without a count its
    // single delivery.
    for (int cup = 0; cup < qMax(cups, 1); ++cup) {
        if (cup > 0) {
            buy();
            QTRY_COMPARE(answered.count(), cup + 1);
        }
        QVERIFY(payment.startVend());
        payment.onDeliveryFinished();
    }
    payment.onAllDeliveryFinished();
    // One vend request and one charge for the whole jug.
    QCOMPARE(fixture.reader(0)->log.calls().filter("vend").size(), 1);
    // The anchor and the blank select type 4 alone; a plain "4" would also match 40 or an amount
    // such as 400. The event of type 8 with the whole price is checked separately and must be the
    // first of all.
    QStringList paid = eventTexts(paymentEvents).filter(QRegularExpression("^4 "));
    QCOMPARE(paid, events);
    QCOMPARE(eventTexts(paymentEvents).first(), QStringLiteral("8 DA %1").arg(price));
    QCOMPARE(payment.jugCount(), 0);
}

void TestPaymentVend::externalVend_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("approved") << true;
    QTest::newRow("refused") << false;
}

// The decision is handed out: the purchase emits a request and waits, and the answer comes back as
// a signal on the same object. Even then the result reaches listeners only through the event loop,
// so the count is still 0 right after the emit.
void TestPaymentVend::externalVend()
{
    QFETCH(bool, answer);
    Scripted fixture;
    Payment &payment = *fixture.payment;
    payment.setExternalVend(true);
    QSignalSpy request(&payment, &Payment::externalVendRequest);
    QSignalSpy answered(&payment, &Payment::preAuthorizeVendFinished);
    payment.buySelectedProduct(150, 150, 0, 2, false);
    QCOMPARE(request.count(), 1);
    emit payment.externalVendAnswer(answer);
    QCOMPARE(answered.count(), 0);
    QTRY_COMPARE(answers(answered), QList<bool> { answer });
    QCOMPARE(payment.deliveryInProgress(), answer);
    // A refusal without a reader keeps the reservation.
    QCOMPARE(payment.isReservationActive(), !answer);
    // The refused row leaves the reservation active, so it is ended before the fixture goes.
    payment.setIsReservationActive(false);
}

void TestPaymentVend::cashSaleReports_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("alwaysSend");
    QTest::addColumn<bool>("saleManagement");
    // Readers reporting the cash-sale capability: bit 0 reader 0, bit 1 reader 1. Reader 0 is the configured one.
    QTest::addColumn<int>("capable");
    // The reports each reader received, with the reader's index.
    QTest::addColumn<QStringList>("sales");
    QTest::newRow("free, always send") << "free" << true << false << 0 << QStringList { "0 cash sale 120 2 5 1" };
    QTest::newRow("free, not sent") << "free" << false << false << 0 << QStringList {};
    QTest::newRow("free, sale management does not count") << "free" << false << true << 3 << QStringList {};
    QTest::newRow("test, always send") << "test" << true << false << 0 << QStringList { "0 cash sale 120 2 5 4" };
    // Two reports: reader 1 has the capability and reader 0 is the configured one. In the next row
    // both reasons meet on reader 0, which must still get a single report.
    QTest::newRow("paid: the capable readers and the configured one")
        << "paid" << false << true << 2 << QStringList { "0 cash sale 120 2 5 0", "1 cash sale 120 2 5 0" };
    QTest::newRow("paid: the configured reader capable, one report")
        << "paid" << false << true << 1 << QStringList { "0 cash sale 120 2 5 0" };
    QTest::newRow("paid without sale management") << "paid" << true << false << 3 << QStringList {};
    QTest::newRow("paid on Executive") << "executive" << false << true << 3 << QStringList {};
    QTest::newRow("paid by a reader") << "cashless" << false << true << 3 << QStringList {};
}

// Sells one product of 120 in each mode and collects the cash-sale calls of both readers. In free
// and test vend the "always send" setting decides; in paid vend it is the sale management together
// with a cash payment on MDB.
void TestPaymentVend::cashSaleReports()
{
    QFETCH(QString, mode);
    QFETCH(bool, alwaysSend);
    QFETCH(bool, saleManagement);
    QFETCH(int, capable);
    QFETCH(QStringList, sales);
    Scripted fixture(mode == QLatin1String("executive") ? Payment::GeneralProtocolExe : Payment::GeneralProtocolMdb);
    Payment &payment = *fixture.payment;
    // Readers are numbered from 1 in this setting, while the fixture counts from 0, so 1 stands
    // for reader 0.
    payment.setCashlessSale(1);
    payment.setAlwaysSendMdbCashsale(alwaysSend);
    payment.setCashlessSaleManagement(saleManagement);
    for (int index = 0; index < 2; ++index) {
        if (capable & (1 << index)) {
            payment.cashlessDevice(index)->setOperational(true);
            payment.cashlessDevice(index)->addCapability(AbstractPaymentDevice::CapabilityVendCashSale);
        }
    }
    if (mode == QLatin1String("free"))
        payment.setFreeVend(true);
    if (mode == QLatin1String("test"))
        payment.setTestVend(true);
    if (mode == QLatin1String("paid"))
        giveCredit(payment, payment.changeGiverDevice(), 200);
    if (mode == QLatin1String("executive")) {
        payment.setExecutiveType(Payment::ExecutiveTypePriceHolding);
        payment.executiveChangeGiverDevice()->setOperational(true);
    }
    if (mode == QLatin1String("cashless"))
        fixture.openSession(0, 500);
    QSignalSpy answered(&payment, &Payment::preAuthorizeVendFinished);
    QSignalSpy notEnough(&payment, &Payment::notEnoughCredit);
    payment.buySelectedProduct(120, 120, 0, 5, false);
    // buySelectedProduct stops here because test vend does not supply the missing credit. Calling
    // preAuthorizeVend directly skips that comparison, and the vend goes on.
    if (mode == QLatin1String("test")) {
        // Test vend still compares the credit with the price before a pre-authorisation; the user-selection
        // manager pre-authorises directly.
        QCOMPARE(notEnough.count(), 1);
        payment.preAuthorizeVend(120, 0, 5, false);
    }
    QTRY_COMPARE(answers(answered), QList<bool> { true });
    QVERIFY(payment.startVend());
    payment.onDeliveryFinished();
    if (mode == QLatin1String("cashless"))
        QVERIFY(fixture.reader(0)->log.calls().contains("done 1"));
    // The reports are sent before the delivery's end returns.
    QStringList received;
    // Going through the readers by index makes the result independent of the order in which the
    // reports were sent, so the expected lists name reader 0 first.
    for (int index = 0; index < 2; ++index) {
        for (QString const &call : fixture.reader(index)->log.calls().filter(QStringLiteral("cash sale")))
            received << QStringLiteral("%1 %2").arg(index).arg(call);
    }
    QCOMPARE(received, sales);
    // Test vend has switched itself off with the end of this delivery.
    if (mode == QLatin1String("test"))
        QVERIFY(!payment.testVend());
}

// On CCI/CSI the device is asked instead of comparing a credit: the request goes out within the
// call, and the delivery counts as in progress before the answer. A refusal ends it again, which
// is what allows the second request. Here the answers reach listeners directly from the device's
// signal, so they are compared without waiting.
void TestPaymentVend::cciVend()
{
    Scripted fixture(Payment::GeneralProtocolCciCsi);
    Payment &payment = *fixture.payment;
    QSignalSpy answered(&payment, &Payment::preAuthorizeVendFinished);
    payment.preAuthorizeVend(100, 0, 12, false);
    QCOMPARE(fixture.cci()->log.calls(), QStringList { "request 12 0" });
    QVERIFY(payment.deliveryInProgress());
    emit payment.cciCsiDevice()->inquiryAnswerReceived(false);
    QCOMPARE(answers(answered), QList<bool> { false });
    QVERIFY(!payment.deliveryInProgress());
    payment.preAuthorizeVend(100, 0, 12, false);
    emit payment.cciCsiDevice()->inquiryAnswerReceived(true);
    QCOMPARE(answers(answered), (QList<bool> { false, true }));
    QVERIFY(payment.startVend());
    payment.onDeliveryFinished();
    QVERIFY(!payment.deliveryInProgress());
}

// With price holding the price goes to the peripheral, which decides with its own credit; the
// payment object holds none here. The log shows 150 as the price and 4 from the third argument of
// the purchase. Setting the scripted answer to 0 turns the second purchase into a refusal.
void TestPaymentVend::executiveVend()
{
    Scripted fixture(Payment::GeneralProtocolExe);
    Payment &payment = *fixture.payment;
    payment.setExecutiveType(Payment::ExecutiveTypePriceHolding);
    payment.executiveChangeGiverDevice()->setOperational(true);
    QSignalSpy answered(&payment, &Payment::preAuthorizeVendFinished);
    payment.buySelectedProduct(150, 150, 4, 3, false);
    QTRY_COMPARE(answers(answered), QList<bool> { true });
    QCOMPARE(fixture.executive()->log.calls(), QStringList { "vend 150 4 2 0" });
    QVERIFY(payment.startVend());
    payment.onDeliveryFinished();
    QCOMPARE(fixture.executive()->log.calls().last(), QStringLiteral("delivery finished 1"));
    fixture.executive()->answer = 0;
    payment.buySelectedProduct(150, 150, 4, 3, false);
    QTRY_COMPARE(answers(answered), (QList<bool> { true, false }));
}

void TestPaymentVend::cashAcrossDevices_data()
{
    QTest::addColumn<QString>("coins"); // the coins device: "changer" or "parallel"
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("coinCredit");
    QTest::addColumn<int>("billCredit"); // held in escrow
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("coinsAfter");
    QTest::addColumn<int>("billsAfter");
    int const mdb = Payment::GeneralProtocolMdb;
    // Traced: the price of 150 uses up the 100 in coins and takes 50 of the 100 in bills, which
    // leaves 0 and 50. The second event carries 150, not the 50 taken from the bills.
    QTest::newRow("changer, then the escrowed bill")
        << "changer" << mdb << 100 << 100 << QStringList { "2 CA 100", "2 CA 150" } << 0 << 50;
    QTest::newRow("parallel validator, then the escrowed bill")
        << "parallel" << mdb << 100 << 100 << QStringList { "2 CA 100", "2 CA 150" } << 0 << 50;
    QTest::newRow("parallel validator alone") << "parallel" << mdb << 200 << 0 << QStringList { "2 CA 150" } << 50 << 0;
    // The Executive peripheral keeps its own credit, but a parallel validator's is taken here.
    QTest::newRow("parallel validator on Executive")
        << "parallel" << int(Payment::GeneralProtocolExe) << 200 << 0 << QStringList { "2 CA 150" } << 50 << 0;
}

// Pays one price from the coins device first and then from the bill validator. It checks the
// chosen devices in that order, the events, what is left on both and whether the escrowed bill is
// stacked once it has been used.
void TestPaymentVend::cashAcrossDevices()
{
    QFETCH(QString, coins);
    QFETCH(int, protocol);
    QFETCH(int, coinCredit);
    QFETCH(int, billCredit);
    QFETCH(QStringList, events);
    QFETCH(int, coinsAfter);
    QFETCH(int, billsAfter);
    Scripted fixture { Payment::PaymentGeneralProtocol(protocol) };
    QVERIFY(fixture.ok);
    Payment &payment = *fixture.payment;
    // The cast gives both branches a common type; the two device classes are siblings, so the
    // conditional would not compile without it.
    AbstractPaymentDevice *const coinsDevice = coins == QLatin1String("parallel")
        ? static_cast<AbstractPaymentDevice *>(payment.parallelCoinValidatorDevice())
        : payment.changeGiverDevice();
    // Out of the machine's start the parallel validator is enabled for payment: it stays operational while the
    // vend inhibits it.
    payment.onMachineLeftInitState();
    giveCredit(payment, coinsDevice, coinCredit);
    BillValidatorDevice *validator = payment.billValidatorDevice();
    QList<AbstractPaymentDevice *> vendDevices { coinsDevice };
    if (billCredit > 0) {
        giveCredit(payment, validator, billCredit);
        // Marks the bill credit as still held in escrow. Just such a bill has to be stacked when
        // it pays, which the check for "stack" at the end relies on.
        validator->setEscrowCredit(billCredit, 2);
        vendDevices << validator;
    }
    QCOMPARE(payment.credit(), coinCredit + billCredit);
    LogLineCatcher catcher;
    QSignalSpy answered(&payment, &Payment::preAuthorizeVendFinished);
    QSignalSpy paymentEvents(&payment, &Payment::notifyPaymentEvent);
    payment.buySelectedProduct(150, 150, 0, 1, false);
    QTRY_COMPARE(answers(answered), QList<bool> { true });
    // The order is part of the check: the coins device comes before the validator, and that
    // decides which credit is used up first.
    QCOMPARE(payment.vendDevices(), vendDevices);
    QVERIFY(payment.startVend());
    payment.onDeliveryFinished();
    QCOMPARE(eventTexts(paymentEvents), events);
    QCOMPARE(coinsDevice->credit(), coinsAfter);
    QCOMPARE(validator->credit(), billsAfter);
    if (billCredit > 0)
        QTRY_VERIFY(fixture.bills()->log.calls().contains("stack"));
    // Expected only if the parallel validator shares the payment with the bills; with the changer,
    // or with coins alone, the warning must be absent.
    QCOMPARE(anyContains(caughtMessages(catcher, LogLevel::Warning),
                 QStringLiteral("There are several vend devices, including parallel validator !")),
        coins == QLatin1String("parallel") && billCredit > 0);
}

// ---- Credit and change ----

void TestPaymentVend::creditSumsAndText()
{
    Scripted fixture;
    Payment &payment = *fixture.payment;
    payment.setCurrency(QStringLiteral("€"));
    giveCredit(payment, payment.changeGiverDevice(), 120);
    giveCredit(payment, payment.billValidatorDevice(), 500);
    QCOMPARE(payment.cashCredit(), 620);
    QCOMPARE(payment.coinsCredit(), 120);
    QCOMPARE(payment.creditString(), QStringLiteral("6.20 €"));
    payment.setCurrency(QStringLiteral("$"));
    QCOMPARE(payment.creditString(), QStringLiteral("$ 6.20"));
    // A parallel coin validator with credit pays first.
    giveCredit(payment, payment.parallelCoinValidatorDevice(), 10);
    QCOMPARE(payment.coinsDeviceWithCredit(), payment.parallelCoinValidatorDevice());
    // 10 + 500: once the parallel validator has credit it stands for the coins, and the changer's
    // 120 are left out of the sum.
    QCOMPARE(payment.cashCredit(), 510);
    // An open session's credit is the credit; a private medium hides it.
    fixture.openSession(1, 350);
    QCOMPARE(payment.credit(), 350);
    QCOMPARE(payment.creditString(), QStringLiteral("$ 3.50"));
    payment.setCashlessPrivate(true);
    QCOMPARE(payment.creditString(), QStringLiteral("-----"));
    // 350 covers the first decrease of 200; the second asks for more than is left and must report
    // failure.
    QVERIFY(payment.debug_decreaseCredit(200));
    QVERIFY(!payment.debug_decreaseCredit(100000));
    payment.resetCredit();
    QCOMPARE(payment.totalCredit(), 0);
}

void TestPaymentVend::hiddenCredit_data()
{
    QTest::addColumn<bool>("session");
    QTest::addColumn<int>("readerCredit"); // in the reader's own decimals
    QTest::addColumn<bool>("cashlessPrivate");
    QTest::addColumn<int>("cciState");
    QTest::addColumn<int>("cciFlags");
    QTest::addColumn<bool>("hidden");
    // The rows show that a private setting hides nothing by itself: it needs a medium in session
    // or CCI/CSI state 1. The flag 0x10 likewise counts in state 1 and not in state 0.
    QTest::newRow("medium in session") << true << 350 << false << 4 << 0 << false;
    QTest::newRow("medium in session, private") << true << 350 << true << 4 << 0 << true;
    QTest::newRow("reader reports 0xFFFF") << true << 0xFFFF << false << 4 << 0 << true;
    QTest::newRow("private without a session") << false << 0 << true << 4 << 0 << false;
    QTest::newRow("CCI/CSI state 1, private") << false << 0 << true << 1 << 0 << true;
    QTest::newRow("CCI/CSI state 1, credit-hidden flag") << false << 0 << false << 1 << 0x10 << true;
    QTest::newRow("CCI/CSI state 1, another flag") << false << 0 << false << 1 << 0x04 << false;
    QTest::newRow("CCI/CSI credit-hidden flag in state 0") << false << 0 << false << 0 << 0x10 << false;
    QTest::newRow("CCI/CSI state 3, private") << false << 0 << true << 3 << 0 << false;
}

void TestPaymentVend::hiddenCredit()
{
    QFETCH(bool, session);
    QFETCH(int, readerCredit);
    QFETCH(bool, cashlessPrivate);
    QFETCH(int, cciState);
    QFETCH(int, cciFlags);
    QFETCH(bool, hidden);
    Scripted fixture;
    Payment &payment = *fixture.payment;
    payment.setCashlessPrivate(cashlessPrivate);
    if (session) {
        // The session is opened with 0 first, then the raw value is set with -1 for the decimals,
        // so that it is taken in the reader's own scale. 0xFFFF must arrive unscaled to be
        // recognised as hidden.
        fixture.openSession(0, 0);
        payment.cashlessDevice(0)->setCredit(readerCredit, -1);
    }
    CciCsiDevice *const cci = payment.cciCsiDevice();
    cci->setDeviceState(CciCsiDevice::DeviceState(cciState));
    cci->decodeIfStatFlags(quint8(cciFlags));
    QCOMPARE(payment.displayHiddenCredit(), hidden);
    QCOMPARE(payment.creditString() == QLatin1String("-----"), hidden);
}

// Feeds the insertion handlers directly and follows their effect on events, reader and limits.
// Later steps reuse the same object, so the events are cleared before the lever is tried during a
// delivery.
void TestPaymentVend::insertionAndMaximumCredit()
{
    Scripted fixture;
    Payment &payment = *fixture.payment;
    payment.setMaxCashCredit(500);
    ChangeGiverDevice *changer = payment.changeGiverDevice();
    changer->setOperational(true);
    payment.billValidatorDevice()->setOperational(true);
    fixture.openSession(0, 0);
    QSignalSpy events(&payment, &Payment::notifyPaymentEvent);
    // The second argument changes the type of the second event: false gives 0x100 and true gives
    // 0x80. A bill reports 0x200 there. The first event is 0x40 in all three cases.
    payment.onChangeGiverCreditInserted(100, false);
    payment.onChangeGiverCreditInserted(50, true);
    payment.onBillValidatorCreditInserted(200);
    QCOMPARE(eventTexts(events),
        (QStringList { "40 CA 100", "100 CA 100", "40 CA 50", "80 CA 50", "40 CA 200", "200 CA 200" }));
    // Cash and cashless are not mixed: the reader in session is inhibited.
    QVERIFY(payment.cashlessDevice(0)->isInhibited());
    QCOMPARE(payment.cashCredit(), 350);
    // The room left under the maximum: 500 - (100 + 50 + 200) = 150, the same for both cash
    // devices. Bills for revalue only then bring the validator's limit down to 0.
    QCOMPARE(changer->maximumCredit(2), 150);
    QCOMPARE(payment.billValidatorDevice()->maximumCredit(2), 150);
    payment.setBillRevalueOnly(true);
    QCOMPARE(payment.billValidatorDevice()->maximumCredit(2), 0);

    // The escrow lever is refused during a delivery; exact change follows the changer.
    QSignalSpy exact(&payment, &Payment::exactChangeModeChanged);
    // The second call repeats the state, and a signal is sent for a change alone, so the count
    // stays at 1.
    payment.onChangeGiverExactChangeModeChanged(true);
    payment.onChangeGiverExactChangeModeChanged(true);
    QCOMPARE(exact.count(), 1);
    QVERIFY(payment.exactChangeMode() && payment.billValidatorDevice()->exactChangeMode());
    payment.setDeliveryInProgress(true);
    events.clear();
    payment.onChangeGiverEscrowRequested();
    QVERIFY(events.isEmpty() && !payment.escrowRequested());
    payment.setDeliveryInProgress(false);

    // A token of value 0 is a free-vend token.
    payment.onChangeGiverVendTokenInserted(0);
    QCOMPARE(payment.vendMode(), int(Payment::VendModeFreeToken));
    QCOMPARE(payment.freeVendTokenType(), Token::TokenTypeVendToken);
}

void TestPaymentVend::manualTubeFilling()
{
    {
        // A changer that is not operational is left as it is.
        Payment payment;
        // The enclosing braces destroy this Payment before the next one is created, since the
        // class keeps a single static instance pointer.
        ChangeGiverDevice *changer = payment.changeGiverDevice();
        changer->setInhibited(true);
        payment.enterManualFillMode();
        QVERIFY(changer->isInhibited());
    }
    Payment::setDestructionWaitLimitMs(1000);
    Payment payment;
    QVERIFY(bringUpChanger(payment));
    ChangeGiverDevice *changer = payment.changeGiverDevice();
    QTRY_VERIFY_WITH_TIMEOUT(changer->operational() && !changer->coinTypeValues().isEmpty(), s_wait);
    PaymentProtocol_ChangeGiver *const protocol = payment.mdbChangeGiverProtocol();
    QVERIFY(protocol);
    // The protocol lives on the protocols thread, so its state is read there through a blocking
    // call. The call also lets a mode change queued earlier take effect before the value is read.
    auto const fillMode = [protocol] {
        return Payment::callOnThreadOf<bool>(protocol, [protocol] { return protocol->manualFillMode(); });
    };
    payment.setInhibited(true);
    QVERIFY(changer->isInhibited());
    // The technician fills the tubes with the payment inhibited: the changer takes coins again.
    payment.enterManualFillMode();
    QVERIFY(!changer->isInhibited());
    QVERIFY(fillMode());
    // Leaving the mode restores the inhibition, because the payment as a whole is still inhibited;
    // filling the tubes suspends that without ending it.
    payment.leaveManualFillMode();
    QVERIFY(changer->isInhibited());
    QVERIFY(!fillMode());
}

void TestPaymentVend::changePaths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("changerCredit");
    QTest::addColumn<int>("billCredit");
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("changerAfter");
    // Traced: the recycler is asked for all the cash, 200 + 200 = 400, and pays 300. The rest of
    // 100 remains on the changer.
    QTest::newRow("recycler pays more than the bills") << "recycler" << 200 << 200 << "recycler 400" << 100;
    QTest::newRow("escrowed bill returned") << "escrow" << 0 << 500 << "return" << 0;
    // The validator holds no bill: the credit is not taken off, it moves to the changer like any bill credit.
    QTest::newRow("escrowed bill not returned") << "unheld" << 0 << 500 << "return" << 500;
    // Without recycler or escrow the bill credit is handed to the changer: 30 + 200 = 230. It
    // stays there because the fixture has no changer master to pay it out.
    QTest::newRow("plain: bills move to the changer") << "plain" << 30 << 200 << "" << 230;
}

// Sends the same change request down four paths, chosen by how the validator is prepared. In each
// of them the validator ends with 0, so what could not be returned as bills has to show up as
// changer credit.
void TestPaymentVend::changePaths()
{
    QFETCH(QString, path);
    QFETCH(int, changerCredit);
    QFETCH(int, billCredit);
    QFETCH(QString, call);
    QFETCH(int, changerAfter);
    Scripted fixture;
    Payment &payment = *fixture.payment;
    ChangeGiverDevice *changer = payment.changeGiverDevice();
    BillValidatorDevice *validator = payment.billValidatorDevice();
    giveCredit(payment, changer, changerCredit);
    giveCredit(payment, validator, billCredit);
    if (path == QLatin1String("recycler")) {
        validator->setHasRecycling(true);
        // Less than the 400 requested, so the row covers a partial payout and not a complete one.
        // The five bills of 100 registered below are worth 500, enough for the recycler to be
        // chosen for the whole amount.
        fixture.bills()->recyclerPays = 300;
        // The recycler holds enough 1.00 bills for all of the cash credit.
        auto *bill = new Token;
        bill->setTokenType(Token::TokenTypeBill);
        bill->setValue(100);
        bill->setRoutable(true);
        bill->setCount(5);
        QVERIFY(validator->setBillsFromMDB({ bill }));
    }
    if (path == QLatin1String("escrow") || path == QLatin1String("unheld"))
        validator->setEscrowCredit(500, 2);
    fixture.bills()->realReturn = path == QLatin1String("unheld");
    LogLineCatcher catcher;
    QSignalSpy ended(&payment, &Payment::giveChangeEnded);
    payment.giveChange(false);
    QTRY_COMPARE(ended.count(), 1);
    QCOMPARE(anyContains(caughtMessages(catcher, LogLevel::Error), QStringLiteral("Escrowed bill not returned")),
        path == QLatin1String("unheld"));
    if (!call.isEmpty())
        QVERIFY2(fixture.bills()->log.calls().contains(call), qPrintable(fixture.bills()->log.calls().join(',')));
    QCOMPARE(validator->credit(), 0);
    QCOMPARE(changer->credit(), changerAfter);
}

// The changer may give 50 at most and has given 50 of a credit of 100, so 50 cannot be paid.
// Closing the session drops that rest and logs a warning; kept, it would count as credit for the
// next customer.
void TestPaymentVend::maximumChangeReachedOnClosing()
{
    Scripted fixture;
    Payment &payment = *fixture.payment;
    ChangeGiverDevice *changer = payment.changeGiverDevice();
    giveCredit(payment, changer, 100);
    changer->setMaximumChange(50, 2);
    changer->emitChangeGiven(50, 50);
    QCOMPARE(changer->credit(), 50);
    LogLineCatcher catcher;
    payment.initiateCloseVendSession();
    QCOMPARE(changer->credit(), 0);
    QVERIFY(anyContains(caughtMessages(catcher, LogLevel::Warning),
        QStringLiteral("because it has given maximum possible change")));
}

// ---- Payment method ----

void TestPaymentVend::paymentMethodSelection_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("active");
    QTest::addColumn<int>("credit");
    QTest::addColumn<bool>("session");
    QTest::addColumn<bool>("reservation");
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("status");
    QTest::newRow("off") << 0 << true << 100 << false << false << 0 << 0;
    QTest::newRow("inactive") << 1 << false << 100 << false << false << 0 << 2;
    QTest::newRow("cash") << 1 << true << 100 << false << false << 1 << 1;
    QTest::newRow("cashless before cash") << 1 << true << 100 << true << false << 2 << 1;
    QTest::newRow("credit gone, reservation keeps cash") << 1 << true << 0 << false << true << 1 << 1;
    QTest::newRow("credit gone") << 1 << true << 0 << false << false << 0 << 1;
}

// Tests the selection without a payment object: credit, session and reservation come from three
// callbacks. Two credit changes are reported, first with 100 in cash and then with the row's
// values, so the rows check the step from chosen cash to the new situation and not a first choice.
void TestPaymentVend::paymentMethodSelection()
{
    QFETCH(int, mode);
    QFETCH(bool, active);
    QFETCH(int, credit);
    QFETCH(bool, session);
    QFETCH(bool, reservation);
    QFETCH(int, method);
    QFETCH(int, status);
    // The callbacks capture these by reference, so assigning a new value changes what the
    // selection reads next. It takes notice when handleCreditChange or selectMethod is called.
    int currentCredit = 100;
    bool currentSession = false;
    payment::Selection selection(
        { [&] { return currentCredit; }, [&] { return currentSession; }, [&] { return reservation; } });
    QSignalSpy changed(&selection, &payment::Selection::currentMethodChanged);
    selection.setMode(mode);
    selection.setActive(active);
    selection.handleCreditChange();
    currentCredit = credit;
    currentSession = session;
    // With the credit gone, cash is kept if a reservation is active, since the customer is still
    // in the middle of a purchase; without one the method returns to 0.
    selection.handleCreditChange();
    QCOMPARE(selection.currentMethod(), method);
    QCOMPARE(selection.currentStatus(), status);
    QCOMPARE(selection.isDirectPayment(), method == 1 || method == 2);
    QCOMPARE(selection.statusIsInactive(), mode != 0 && !active);
    if (mode == 0)
        QCOMPARE(changed.count(), 0);
    // With credit present the customer cannot pick another way.
    currentCredit = 10;
    // The credit of 10 is set without reporting a change, so the refusal shows that selectMethod
    // asks for the current credit itself. The method must stay as it was.
    QVERIFY(!selection.selectMethod(3));
    QCOMPARE(selection.currentMethod(), method);
}

// Runs the tests with a core application and no GUI; the event loop it provides is what the queued
// answers need. The generated moc source is included below because the Q_OBJECT class is defined
// in this source and not in a header.
QTEST_GUILESS_MAIN(TestPaymentVend)
#include "tst_paymentvend.moc"
