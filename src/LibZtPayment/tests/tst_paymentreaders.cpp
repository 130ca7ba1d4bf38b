/*
 * Checks how the payment object works with two cashless readers, a changer, a bill validator and
 * the Executive and CCI/CSI devices while scripted protocols take the place of hardware. A typical
 * test builds a ScriptedPayment, puts devices into a state through their setters, then queries the
 * payment object directly or emits device signals on the protocols thread and waits for the effect
 * in the test thread. The scripted protocols record the calls they get, and these records show
 * what was asked of a device. The revalue tests follow cash from its insertion through the
 * reader's request and answer to its removal from the device that took it. A case that ends the
 * process runs in a child copy of the program.
 */
#include "DeathTest.h"
#include "HardwareInterface.h"
#include "Log.h"
#include "LogTestHelpers.h"
#include "ScriptedPayment.h"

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

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

namespace {

// Upper limit in milliseconds for effects that arrive from another thread. The QTRY macros go on
// as soon as their condition holds, so a passing test does not spend this time.
int const s_wait = 10000;

// Turns the spied events of one type into texts of device name and amount, in the order of
// emission: device DA with amount 150 gives "DA 150". Comparing the whole list checks number,
// order, device and amount of the events at once. The signal's first argument has to be a
// Payment::PaymentEvent, as value() would otherwise give a default-constructed one.
QStringList eventTexts(QSignalSpy const &spy, int type)
{
    QStringList texts;
    for (QList<QVariant> const &arguments : spy) {
        auto const event = arguments.first().value<Payment::PaymentEvent>();
        if (event.type == type)
            texts << QStringLiteral("%1 %2").arg(event.deviceName).arg(event.amount);
    }
    return texts;
}

// Filters by substring, so other calls the reader's protocol recorded, such as "cancel" or
// "denied", do not disturb the comparison. The amount stays in the text, as in "revalue 150".
QStringList revalueCalls(ScriptedCashlessProtocol *protocol)
{
    return protocol->log.calls().filter(QStringLiteral("revalue"));
}

// A reader with a medium plugged that revalue may use: session, feature level 2, revalue limit and capability.
CashlessDevice *revalueReader(ScriptedPayment &f, int maximum, int credit)
{
    f.payment->setCashlessRevalue(true);
    CashlessDevice *const reader = f.payment->cashlessDevice(0);
    reader->setOperational(true);
    reader->featureLevel = 2;
    reader->addCapability(AbstractPaymentDevice::CapabilityRevalue);
    // maximum and credit are both in the payment object's decimals. Their difference is the room
    // left on the medium: a maximum of 300 with a credit of 150 allows 150 more.
    reader->setMaximumCredit(maximum, f.payment->decimals());
    reader->setCashlessSessionStarted(true);
    reader->setCredit(credit, f.payment->decimals());
    // Comes last, once the other conditions and the credits are in place, because raising this
    // flag makes the payment object move cash it already holds, as revalueLimitMovesCash shows.
    // Tests that need cash add it after this helper, so that the insertion starts the revalue.
    reader->setIsRevalueLimitAvailable(true);
    return reader;
}

// Coins inserted into the changer, announced from the protocols thread as the changer's protocol would.
void insertCoins(ScriptedPayment &f, int value)
{
    ChangeGiverDevice *const changer = f.payment->changeGiverDevice();
    changer->setOperational(true);
    // The emission happens on another thread, so the payment object handles the coins in the test
    // thread only when events are processed there. Callers have to wait with a QTRY macro before
    // they look at the result.
    f.onProtocolsThread([changer, value] { emit changer->creditInserted(value, false); });
}

// A bill held in escrow, announced from the protocols thread as the bill validator's protocol would.
void insertBill(ScriptedPayment &f, int value)
{
    BillValidatorDevice *const validator = f.payment->billValidatorDevice();
    validator->setOperational(true);
    // The escrow credit is in place before the signal goes out, so the bill is already known to
    // the device when the payment object handles the insertion.
    validator->setEscrowCredit(value, 2);
    f.onProtocolsThread([validator, value] { emit validator->creditInserted(value); });
}

// The reader's revalue answer, from the protocols thread.
void answerRevalue(ScriptedPayment &f, int index, bool success)
{
    CashlessDevice *const reader = f.payment->cashlessDevice(index);
    // Ends the revalue in flight as confirmed or refused. Tests that call this can look at the
    // state between request and answer; revalueWithCoins instead lets the scripted reader confirm
    // by itself through revalueAnswer.
    f.onProtocolsThread([reader, success] { reader->emitCashlessRevalueResult(success); });
}

void sendRemoteSelection(ScriptedPayment &f, int index, Mdb::SelectionRequest request)
{
    // The signal has to come from the reader's own protocol, since the payment object finds out
    // from the sender which reader made the selection. remoteSelectionWithoutSender shows what
    // happens when there is no sender.
    ScriptedCashlessProtocol *const protocol = f.reader(index);
    f.onProtocolsThread([protocol, request] { emit protocol->remoteSelection(request); });
}

} // namespace

// A slot ending in _data fills the table for the slot of the same name, which then runs once per
// row. Each row builds its own payment object, so no row depends on the state another one left.
class TestPaymentReaders : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void readerLookups();
    void alwaysIdleReader_data();
    void alwaysIdleReader();
    void revalueDevice_data();
    void revalueDevice();
    void beveragePriceDevice_data();
    void beveragePriceDevice();

    void revalueAmount_data();
    void revalueAmount();
    void revalueWithCoins();
    void revalueQueueAndRefusal();
    void revalueOfEscrowedBill();
    void revaluePendingCap();
    void revalueSourcePerAmount_data();
    void revalueSourcePerAmount();
    void revalueQueuedWithinRoom();
    void revalueLimitMovesCash();
    void sessionComplete();

    void remoteSelectionStoredAndMasked();
    void secondReaderDenied();
    void sendRemoteSelectionDenied_data();
    void sendRemoteSelectionDenied();
    void remoteSelectionWithoutSender();
    void pendingSelectionVendDevice_data();
    void pendingSelectionVendDevice();

    void readerSettings();
    void readerSettingsWithOneReader();
    void priceListNumber_data();
    void priceListNumber();
    void alwaysIdleOverExecutive();
    void cciGetters();
    void inquiryResultWithOtherAlgorithm_data();
    void inquiryResultWithOtherAlgorithm();
    void executivePriceSetupMode();
    void invalidAuditBlock_data();
    void invalidAuditBlock();
};

void TestPaymentReaders::cleanup()
{
    // Qt Test calls this after each test and each data row. Registered protocol factories outlive
    // the objects made with them, so they are taken back here and do not reach the next test. The
    // check after it requires that the test's Payment is gone and has cleared the instance
    // pointer.
    PaymentCreator::resetProtocolFactories();
    QVERIFY(!Payment::m_pInstance);
}

// ---- Queries ----

void TestPaymentReaders::readerLookups()
{
    ScriptedPayment f;
    QVERIFY(f.ok);
    Payment &payment = *f.payment;
    CashlessDevice *const first = payment.cashlessDevice(0);
    CashlessDevice *const second = payment.cashlessDevice(1);
    QVERIFY(!payment.cashlessVendDevice());
    QVERIFY(!payment.hasCashlessSessionStarted());
    QVERIFY(!payment.isCashlessKeyPlugged());

    // The second reader's session: it is the session reader, the key is plugged on it only, and it pays.
    second->setOperational(true);
    // Only the second reader gets a session, which proves that the lookups go by the open session
    // and not by the reader's position.
    second->setCashlessSessionStarted(true);
    QCOMPARE(payment.cashlessDeviceWithOpenedSession(), second);
    QVERIFY(payment.isCashlessSessionStarted(1));
    QVERIFY(!payment.isCashlessSessionStarted(0));
    // An index past the two readers is answered like a reader without a session.
    QVERIFY(!payment.isCashlessSessionStarted(2));
    QVERIFY(payment.isCashless2keyPlugged());
    QVERIFY(!payment.isCashless1keyPlugged());
    QVERIFY(payment.isCashlessKeyPlugged());
    // cashlessVendDevice() gives the device chosen for the vend, so the choice is stored first,
    // with the session open at this moment.
    payment.storeVendDevices();
    QCOMPARE(payment.cashlessVendDevice(), second);
    // Both sessions: the first pair in set-up order wins.
    first->setOperational(true);
    first->setCashlessSessionStarted(true);
    QCOMPARE(payment.cashlessDeviceWithOpenedSession(), first);

    // Cash-sale readers: operational ones with the capability, in pair order.
    QVERIFY(payment.cashlessDevicesWithCashSaleCapability().isEmpty());
    // The capability goes to the second reader first. The list expected below still starts with
    // the first reader, so its order cannot come from the order of adding.
    second->addCapability(AbstractPaymentDevice::CapabilityVendCashSale);
    first->addCapability(AbstractPaymentDevice::CapabilityVendCashSale);
    // The extra parentheses keep the preprocessor from splitting the braced list at its comma into
    // separate macro arguments.
    QCOMPARE(payment.cashlessDevicesWithCashSaleCapability(), (QList<CashlessDevice *> { first, second }));
    first->setOperational(false);
    QCOMPARE(payment.cashlessDevicesWithCashSaleCapability(), (QList<CashlessDevice *> { second }));

    // Remote selection: the reader whose device has one pending; the protocol's state for the pending request.
    QVERIFY(!payment.cashlessDeviceWithRemoteSelection());
    QVERIFY(!payment.isMdbSelectionRequestPending());
    second->remoteSelectionPending = true;
    f.reader(1)->selectionRequested = true;
    QCOMPARE(payment.cashlessDeviceWithRemoteSelection(), second);
    QVERIFY(payment.isMdbSelectionRequestPending());
    first->remoteSelectionPending = true;
    QCOMPARE(payment.cashlessDeviceWithRemoteSelection(), first);
}

void TestPaymentReaders::alwaysIdleReader_data()
{
    // state holds words that the test finds as substrings, so a new word must not contain an
    // existing one or be part of one.
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("found"); // index of the reader found, -1 none
    // Differs from found in the last three rows: the reader is still found, but cash credit or a
    // token is already there to pay with, so the vend is not treated as always idle.
    QTest::addColumn<bool>("alwaysIdle");
    QTest::newRow("no capability") << "" << -1 << false;
    QTest::newRow("capability") << "capability" << 0 << true;
    QTest::newRow("capability, session open") << "capability session" << -1 << false;
    QTest::newRow("capability, not operational") << "capability down" << -1 << false;
    // The fake setting finds the reader without the capability and in spite of an open session,
    // whereas with the real capability an open session rules the reader out.
    QTest::newRow("fake always idle with session") << "fake session" << 0 << true;
    QTest::newRow("cash credit present") << "capability cash" << 0 << false;
    QTest::newRow("free-vend token") << "capability freetoken" << 0 << false;
    QTest::newRow("value token") << "capability valuetoken" << 0 << false;
}

void TestPaymentReaders::alwaysIdleReader()
{
    QFETCH(QString, state);
    QFETCH(int, found);
    QFETCH(bool, alwaysIdle);
    ScriptedPayment f;
    Payment &payment = *f.payment;
    CashlessDevice *const reader = payment.cashlessDevice(0);
    reader->setOperational(!state.contains(QLatin1String("down")));
    if (state.contains(QLatin1String("capability")))
        reader->addCapability(AbstractPaymentDevice::CapabilityAlwaysIdle);
    if (state.contains(QLatin1String("fake")))
        reader->setFakeAlwaysIdleEnabled(true);
    if (state.contains(QLatin1String("session")))
        reader->setCashlessSessionStarted(true);
    if (state.contains(QLatin1String("cash"))) {
        payment.changeGiverDevice()->setOperational(true);
        payment.changeGiverDevice()->setCredit(50, payment.decimals());
    }
    if (state.contains(QLatin1String("freetoken")))
        payment.setFreeVendToken(true);
    if (state.contains(QLatin1String("valuetoken")))
        payment.onChangeGiverVendTokenInserted(100);
    QCOMPARE(payment.cashlessDeviceWithAlwaysIdle(), found < 0 ? nullptr : payment.cashlessDevice(found));
    // This query follows the lookup alone, while the next one also takes credit and tokens into
    // account. With "capability cash" the first gives true and the second false.
    QCOMPARE(payment.isCashlessAlwaysIdleNoCreditCheck(), found >= 0);
    QCOMPARE(payment.isCashlessAlwaysIdle(), alwaysIdle);
    // Leaving the product page drops a usable always-idle reader's pending request.
    payment.cancelAlwaysIdleVendRequest();
    // The cancel reaches the protocol exactly when the reader was found. A reader that is down or
    // in a normal session gets no call, while the rows with cash or a token do cancel, because
    // their reader is found.
    QCOMPARE(f.reader(0)->log.calls(), found < 0 ? QStringList() : QStringList { QStringLiteral("cancel") });
}

void TestPaymentReaders::revalueDevice_data()
{
    // Each row after the first takes away one of the five conditions that revalueReader() sets up,
    // so each is shown to be necessary by itself.
    QTest::addColumn<QString>("missing");
    QTest::newRow("all there") << "";
    QTest::newRow("revalue setting off") << "setting";
    QTest::newRow("feature level 1") << "level";
    QTest::newRow("no revalue limit") << "limit";
    QTest::newRow("no revalue capability") << "capability";
    QTest::newRow("no session") << "session";
}

void TestPaymentReaders::revalueDevice()
{
    QFETCH(QString, missing);
    ScriptedPayment f;
    // The medium is empty and may hold 1000, so a null result in one of the rows cannot be
    // explained by a lack of room.
    CashlessDevice *const reader = revalueReader(f, 1000, 0);
    if (missing == QLatin1String("setting"))
        f.payment->setCashlessRevalue(false);
    else if (missing == QLatin1String("level"))
        reader->featureLevel = 1;
    else if (missing == QLatin1String("limit"))
        reader->setIsRevalueLimitAvailable(false);
    else if (missing == QLatin1String("capability"))
        reader->removeCapability(AbstractPaymentDevice::CapabilityRevalue);
    else if (missing == QLatin1String("session"))
        reader->setCashlessSessionStarted(false);
    QCOMPARE(f.payment->cashlessRevalueDevice(), missing.isEmpty() ? reader : nullptr);
}

void TestPaymentReaders::beveragePriceDevice_data()
{
    QTest::addColumn<int>("method"); // -1: the selection mode stays off
    // Words separated by blanks. reader0, idle0 and session0 each make the first reader
    // operational; idle0 adds the always-idle capability and session0 opens a session. The same
    // words with 1 address the second reader.
    QTest::addColumn<QString>("devices");
    // A device name, or one of the words executive, parallel and cci for devices the test compares
    // by pointer. DA and DB are the first and second reader, CA is the changer. Empty means that
    // no device is found.
    QTest::addColumn<QString>("expected");
    // The method numbers follow from the row names: 0 is none, 1 cash, 2 cashless and 3 always
    // idle. Here cash is selected and the changer is ready, yet the open session decides for the
    // reader.
    QTest::newRow("session wins over any method") << 1 << "session0 changer"
                                                  << "DA";
    QTest::newRow("cashless: first reader not always idle") << 2 << "idle0 reader1 changer"
                                                            << "DB";
    QTest::newRow("cashless: none") << 2 << "idle0 changer"
                                    << "";
    QTest::newRow("always idle") << 3 << "reader0 idle1 changer"
                                 << "DB";
    QTest::newRow("cash: Executive first") << 1 << "executive changer parallel reader0"
                                           << "executive";
    QTest::newRow("cash: parallel validator") << 1 << "parallel reader0"
                                              << "parallel";
    QTest::newRow("cash: none") << 1 << "reader0"
                                << "";
    // Without a selected method the same two devices give different results. With the mode off the
    // always-idle reader DB comes first, unless there is cash credit; with the mode on the changer
    // CA comes first even without credit.
    QTest::newRow("none, mode off: always idle") << -1 << "idle1 changer"
                                                 << "DB";
    QTest::newRow("none, mode off, cash credit: changer") << -1 << "idle1 changer credit"
                                                          << "CA";
    QTest::newRow("none, mode on: changer before always idle") << 0 << "idle1 changer"
                                                               << "CA";
    QTest::newRow("none: first operational reader") << -1 << "reader1"
                                                    << "DB";
    // With nothing operational the CCI/CSI device is the last resort, so this path still gives a
    // device. A selected cash or cashless method gives null instead when nothing fits it.
    QTest::newRow("none: CCI/CSI device last") << -1 << ""
                                               << "cci";
}

void TestPaymentReaders::beveragePriceDevice()
{
    QFETCH(int, method);
    QFETCH(QString, devices);
    QFETCH(QString, expected);
    ScriptedPayment f;
    Payment &payment = *f.payment;
    QStringList const names = devices.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int index = 0; index < 2; ++index) {
        CashlessDevice *const reader = payment.cashlessDevice(index);
        QString const suffix = QString::number(index);
        if (names.contains(QStringLiteral("reader") + suffix) || names.contains(QStringLiteral("idle") + suffix)
            || names.contains(QStringLiteral("session") + suffix))
            reader->setOperational(true);
        if (names.contains(QStringLiteral("idle") + suffix))
            reader->addCapability(AbstractPaymentDevice::CapabilityAlwaysIdle);
        if (names.contains(QStringLiteral("session") + suffix))
            reader->setCashlessSessionStarted(true);
    }
    payment.changeGiverDevice()->setOperational(names.contains(QStringLiteral("changer")));
    payment.executiveChangeGiverDevice()->setOperational(names.contains(QStringLiteral("executive")));
    payment.parallelCoinValidatorDevice()->setOperational(names.contains(QStringLiteral("parallel")));
    if (names.contains(QStringLiteral("credit")))
        payment.changeGiverDevice()->setCredit(50, payment.decimals());
    if (method >= 0) {
        payment.paymentSelection().setMode(1);
        payment.paymentSelection().setCurrentMethod(method);
        // Confirms that the method was accepted, so that a refused number shows up here and not as
        // a puzzling device further down.
        QCOMPARE(payment.paymentSelection().currentMethod(), method);
    }
    AbstractPaymentDevice *const device = payment.beveragePriceDevice();
    if (expected.isEmpty())
        QVERIFY(!device);
    else if (expected == QLatin1String("executive"))
        QCOMPARE(device, payment.executiveChangeGiverDevice());
    else if (expected == QLatin1String("parallel"))
        QCOMPARE(device, payment.parallelCoinValidatorDevice());
    else if (expected == QLatin1String("cci"))
        QCOMPARE(device, payment.cciCsiDevice());
    else
        QCOMPARE(device ? device->deviceName : QString(), expected);
}

// ---- Revalue ----

void TestPaymentReaders::revalueAmount_data()
{
    // maximum, onMedium and amount are in 2 decimals, while the request is in the reader's own
    // decimals. The room is maximum minus onMedium.
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("onMedium");
    QTest::addColumn<int>("readerDecimals");
    QTest::addColumn<int>("scaling");
    QTest::addColumn<int>("amount");
    QTest::addColumn<bool>("allowPartial");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("request"); // the reader's revalue call, empty for none
    QTest::addColumn<QString>("line");
    QTest::newRow("within the room") << 500 << 100 << 2 << 1 << 200 << false << true << "revalue 200"
                                     << "handleRevalue, will request revalue of amount  200";
    // The room is 250 - 100 = 150, less than the 200 offered. With partial revalue allowed the
    // request is cut to 150; in the next row it is not allowed and nothing is sent.
    QTest::newRow("partial: the room") << 250 << 100 << 2 << 1 << 200 << true << true << "revalue 150"
                                       << "handleRevalue: revalue amount exceeds max revalue amount, using  150";
    QTest::newRow("partial not allowed") << 250 << 100 << 2 << 1 << 200 << false << false << ""
                                         << "handleRevalue: partial revalue not allowed, and revalue amount "
                                            "exceeds max revalue, aborting";
    // The medium already holds more than its maximum, 100 - 200 = -100. Allowing a partial amount
    // does not help here, as there is no room to cut it to.
    QTest::newRow("negative room") << 100 << 200 << 2 << 1 << 50 << true << false << ""
                                   << "bool Payment::cashlessRevalue(CashlessDevice*, int, bool) maxRevalueAmount "
                                      "is negative! 100 - 200";
    // The request is lowered to a multiple of the scaling factor: 12 with factor 5 becomes 10. In
    // the next row 3 becomes 0, so no request goes out and the call returns false.
    QTest::newRow("scaling factor 5") << 500 << 0 << 2 << 5 << 12 << true << true << "revalue 10"
                                      << "handleRevalue, will request revalue of amount  10";
    QTest::newRow("scaling factor leaves nothing") << 500 << 0 << 2 << 5 << 3 << true << false << ""
                                                   << "cashless revalue cancelled because of scaling factor";
    // 155 in 2 decimals is 15.5 in the reader's single decimal. The request carries whole units
    // only, so it is 15.
    QTest::newRow("reader with 1 decimal") << 500 << 0 << 1 << 1 << 155 << true << true << "revalue 15"
                                           << "handleRevalue, will request revalue of amount  15";
}

void TestPaymentReaders::revalueAmount()
{
    QFETCH(int, maximum);
    QFETCH(int, onMedium);
    QFETCH(int, readerDecimals);
    QFETCH(int, scaling);
    QFETCH(int, amount);
    QFETCH(bool, allowPartial);
    QFETCH(bool, result);
    QFETCH(QString, request);
    QFETCH(QString, line);
    ScriptedPayment f;
    CashlessDevice *const reader = revalueReader(f, maximum, onMedium);
    // After the reader's decimals change, maximum and credit are written again as amounts with 2
    // decimals. A maximum of 500 thus means 5.00 for the reader with 1 decimal too.
    reader->setDecimals(readerDecimals);
    reader->setMaximumCredit(maximum, 2);
    reader->setCredit(onMedium, 2);
    reader->scalingFactor = scaling;
    // Created after the set-up, so the lines compared below come from the call under test.
    LogLineCatcher log;
    QCOMPARE(f.payment->cashlessRevalue(reader, amount, allowPartial), result);
    QCOMPARE(revalueCalls(f.reader(0)), request.isEmpty() ? QStringList() : QStringList { request });
    QCOMPARE(f.payment->revalueInProgress(), result);
    // The number is taken from the expected call, so "revalue 150" gives 150. The pending amount
    // is therefore the one sent, after the limit, the scaling and the conversion to the reader's
    // decimals: for 155 offered to the reader with 1 decimal it is 15.
    QCOMPARE(f.payment->pendingRevalueAmount(), result ? request.section(QLatin1Char(' '), 1).toUShort() : 0);
    QStringList messages;
    for (LogLineCatcher::Line const &caught : log.lines)
        messages << caught.message.trimmed();
    QVERIFY2(messages.contains(line), qPrintable(messages.join(QLatin1Char('\n'))));
    QVERIFY(!f.payment->cashlessRevalue(nullptr, amount, allowPartial));
}

// 2.00 inserted, room 1.50: 1.50 goes onto the medium, 0.50 stays as cash.
void TestPaymentReaders::revalueWithCoins()
{
    ScriptedPayment f;
    CashlessDevice *const reader = revalueReader(f, 300, 150);
    // The scripted reader confirms the request by itself. The revalue may therefore be over before
    // the test looks, and it is the recorded call that proves it took place.
    f.reader(0)->revalueAnswer = 1;
    QSignalSpy events(f.payment.get(), &Payment::notifyPaymentEvent);
    insertCoins(f, 200);
    QTRY_COMPARE_WITH_TIMEOUT(revalueCalls(f.reader(0)), QStringList { QStringLiteral("revalue 150") }, s_wait);
    QTRY_VERIFY_WITH_TIMEOUT(!f.payment->revalueInProgress(), s_wait);
    QCOMPARE(f.payment->changeGiverDevice()->credit(2), 50);
    QCOMPARE(f.payment->pendingRevalueAmount(), quint16(0));
    QVERIFY(!f.payment->currentRevalueSource());
    // The event names the reader that took the money, not the changer it came from, and carries
    // the 150 moved, not the 200 inserted.
    QCOMPARE(eventTexts(events, Payment::PaymentEventCashlessRevalue), QStringList { QStringLiteral("DA 150") });
    Q_UNUSED(reader)
}

void TestPaymentReaders::revalueQueueAndRefusal()
{
    ScriptedPayment f;
    // An empty medium with a maximum of 10000 leaves enough room for all coins of this test, so no
    // amount gets cut.
    revalueReader(f, 10000, 0);
    QSignalSpy events(f.payment.get(), &Payment::notifyPaymentEvent);
    insertCoins(f, 100);
    QTRY_VERIFY_WITH_TIMEOUT(f.payment->revalueInProgress(), s_wait);
    // A coin while the first revalue is in flight waits behind it.
    LogLineCatcher log;
    insertCoins(f, 50);
    // The pending amount covers what is in flight and what waits, 100 + 50 = 150.
    // requestedRevalueAmount() below stays at the 100 the reader is working on.
    QTRY_COMPARE_WITH_TIMEOUT(f.payment->pendingRevalueAmount(), quint16(150), s_wait);
    QVERIFY(anyContains(trimmedMessages(log, LogLevel::Info),
        QStringLiteral("handleRevalue, revalue already in progress, waiting for result")));
    QCOMPARE(revalueCalls(f.reader(0)), QStringList { QStringLiteral("revalue 100") });
    QCOMPARE(f.payment->requestedRevalueAmount(), quint16(100));

    // The first answer takes its amount off the changer and sends the rest.
    answerRevalue(f, 0, true);
    QTRY_COMPARE_WITH_TIMEOUT(revalueCalls(f.reader(0)).size(), 2, s_wait);
    QCOMPARE(revalueCalls(f.reader(0)).last(), QStringLiteral("revalue 50"));
    // The changer held 150 and gives up only the confirmed 100. The remaining 50 is the amount now
    // in flight and still counts as cash until the reader confirms it.
    QCOMPARE(f.payment->changeGiverDevice()->credit(2), 50);
    QCOMPARE(f.payment->pendingRevalueAmount(), quint16(50));
    QVERIFY(f.payment->revalueInProgress());

    // The reader refuses the second: nothing pending, the cash stays with the changer.
    answerRevalue(f, 0, false);
    QTRY_VERIFY_WITH_TIMEOUT(!f.payment->revalueInProgress(), s_wait);
    QCOMPARE(f.payment->pendingRevalueAmount(), quint16(0));
    QVERIFY(!f.payment->currentRevalueSource());
    // Cash leaves the changer on a confirmation and not on the request, so a refusal needs no
    // booking back.
    QCOMPARE(f.payment->changeGiverDevice()->credit(2), 50);
    QCOMPARE(eventTexts(events, Payment::PaymentEventCashlessRevalue), QStringList { QStringLiteral("DA 100") });
    QVERIFY(anyContains(
        trimmedMessages(log, LogLevel::Warning), QStringLiteral("onCashlessRevalueResult: Cashless revalue failed !")));

    // A request the reader's protocol does not queue leaves nothing in flight.
    f.reader(0)->revalueQueued = false;
    insertCoins(f, 20);
    QTRY_COMPARE_WITH_TIMEOUT(revalueCalls(f.reader(0)).size(), 3, s_wait);
    QVERIFY(!f.payment->revalueInProgress());
    QCOMPARE(f.payment->pendingRevalueAmount(), quint16(0));
    // The 50 from the refused revalue and the 20 that was never queued are both still cash, 70
    // together.
    QCOMPARE(f.payment->changeGiverDevice()->credit(2), 70);
    QVERIFY(anyContains(trimmedMessages(log, LogLevel::Warning), QStringLiteral("handleRevalue: revalue failed !")));
}

void TestPaymentReaders::revalueOfEscrowedBill()
{
    ScriptedPayment f;
    revalueReader(f, 10000, 0);
    BillValidatorDevice *const validator = f.payment->billValidatorDevice();
    validator->setOperational(true);
    validator->setEscrowCredit(500, 2);
    f.onProtocolsThread([validator] { emit validator->creditInserted(500); });
    QTRY_COMPARE_WITH_TIMEOUT(revalueCalls(f.reader(0)), QStringList { QStringLiteral("revalue 500") }, s_wait);
    QCOMPARE(f.payment->currentRevalueSource(), validator);
    // The bill must stay in escrow while the reader has not answered. If it were stacked now and
    // the reader then refused, it could no longer be handled as a bill in escrow.
    QVERIFY(f.bills()->log.calls().isEmpty());
    answerRevalue(f, 0, true);
    QTRY_COMPARE_WITH_TIMEOUT(f.bills()->log.calls(), QStringList { QStringLiteral("stack") }, s_wait);
    // The value of the stacked bill is on the medium now, so the validator must not count it as
    // cash as well.
    QCOMPARE(validator->credit(2), 0);
}

// The revalue fields are 16 bits wide: an amount that would wrap them is refused and stays as cash.
void TestPaymentReaders::revaluePendingCap()
{
    ScriptedPayment f;
    CashlessDevice *const reader = revalueReader(f, 200000, 0);
    ChangeGiverDevice *const changer = f.payment->changeGiverDevice();
    changer->setOperational(true);
    // The changer's own maximum and the payment object's cash limit are both raised well above
    // 66000, so that they do not get in the way of the 16-bit limit tested here.
    changer->setMaximumCredit(1000000, 2);
    f.payment->setMaxCashCredit(1000000);
    f.payment->setCashlessRevalue(true);
    changer->setCredit(66000, 2);
    f.payment->setCashlessRevalue(true);
    // 60000 goes to the reader. The following 5000 only waits, so the call returns false although
    // the pending amount grows to 65000: false means that no request was sent, not that the amount
    // was dropped. Another 1000 would make 66000, which wraps to 464 in 16 bits, so it is refused
    // and the pending amount stays.
    QVERIFY(f.payment->cashlessRevalue(reader, 60000, true));
    QVERIFY(!f.payment->cashlessRevalue(reader, 5000, true));
    QCOMPARE(f.payment->pendingRevalueAmount(), quint16(65000));
    LogLineCatcher log;
    QVERIFY(!f.payment->cashlessRevalue(reader, 1000, true));
    QCOMPARE(f.payment->pendingRevalueAmount(), quint16(65000));
    QVERIFY(anyContains(trimmedMessages(log, LogLevel::Warning), QStringLiteral("would exceed 65535")));
    QVERIFY(f.payment->cashlessRevalue(reader, 0, true) == false);
    // No answer has come from the reader, so not one of the calls above has taken cash off the
    // changer.
    QCOMPARE(changer->credit(2), 66000);
}

// Cash of a second device arriving while the first one's revalue is in flight: each device gives what it put in,
// an escrowed bill is stacked once its own amount is on the medium, an amount refused by the 16-bit cap stays.
void TestPaymentReaders::revalueSourcePerAmount_data()
{
    QTest::addColumn<QString>("first"); // "bill" or "coin"
    QTest::addColumn<int>("firstAmount");
    QTest::addColumn<int>("secondAmount"); // of the other device
    // False where both amounts together pass 65535, as 60000 + 6000 = 66000 does. The second
    // amount then stays as cash and never becomes a request.
    QTest::addColumn<bool>("secondQueued");
    QTest::newRow("bill, then a coin") << "bill" << 500 << 100 << true;
    QTest::newRow("coin, then a bill") << "coin" << 100 << 500 << true;
    QTest::newRow("bill, then a coin past the 16-bit cap") << "bill" << 60000 << 6000 << false;
}

void TestPaymentReaders::revalueSourcePerAmount()
{
    QFETCH(QString, first);
    QFETCH(int, firstAmount);
    QFETCH(int, secondAmount);
    QFETCH(bool, secondQueued);
    ScriptedPayment f;
    revalueReader(f, 200000, 0);
    ChangeGiverDevice *const changer = f.payment->changeGiverDevice();
    BillValidatorDevice *const validator = f.payment->billValidatorDevice();
    bool const billFirst = first == QLatin1String("bill");
    // Both branches of a conditional expression need a common type. Casting one pointer to the
    // base class lets the other convert by itself.
    AbstractPaymentDevice *const firstDevice = billFirst ? static_cast<AbstractPaymentDevice *>(validator) : changer;
    AbstractPaymentDevice *const secondDevice = billFirst ? static_cast<AbstractPaymentDevice *>(changer) : validator;
    // Goes by the device's type, because a bill needs its escrow credit set before the signal and
    // a coin does not.
    auto const insert = [&f](AbstractPaymentDevice *device, int value) {
        if (device->type() == PaymentDevice::TypeBillValidator)
            insertBill(f, value);
        else
            insertCoins(f, value);
    };
    QSignalSpy events(f.payment.get(), &Payment::notifyPaymentEvent);
    LogLineCatcher log;

    insert(firstDevice, firstAmount);
    QTRY_COMPARE_WITH_TIMEOUT(
        revalueCalls(f.reader(0)), QStringList { QStringLiteral("revalue %1").arg(firstAmount) }, s_wait);
    insert(secondDevice, secondAmount);
    QTRY_COMPARE_WITH_TIMEOUT(secondDevice->credit(2), secondAmount, s_wait);
    // The cast is there because QCOMPARE wants both sides of the same type and the pending amount
    // is 16 bits wide. The expected value is 600 in the first two rows and 60000 in the last.
    QCOMPARE(int(f.payment->pendingRevalueAmount()), firstAmount + (secondQueued ? secondAmount : 0));
    // The source belongs to the amount in flight and not to the latest insertion. Otherwise the
    // coming answer would take the money from the wrong device.
    QCOMPARE(f.payment->currentRevalueSource(), firstDevice);
    QCOMPARE(anyContains(trimmedMessages(log, LogLevel::Warning), QStringLiteral("would exceed 65535")), !secondQueued);

    // The first answer moves the first device's cash only.
    answerRevalue(f, 0, true);
    QTRY_COMPARE_WITH_TIMEOUT(firstDevice->credit(2), 0, s_wait);
    QCOMPARE(secondDevice->credit(2), secondAmount);
    // A bill that came first is stacked now that its own amount is confirmed. A bill that came
    // second is still in escrow, so its validator must not have been called yet.
    QCOMPARE(f.bills()->log.calls(), billFirst ? QStringList { QStringLiteral("stack") } : QStringList());
    QStringList expectedCalls { QStringLiteral("revalue %1").arg(firstAmount) };
    QStringList expectedEvents { QStringLiteral("DA %1").arg(firstAmount) };
    // The waiting amount is requested as a result of the first answer, without another insertion,
    // and the second device becomes the source. In the row past the cap nothing waits, so this
    // part is left out.
    if (secondQueued) {
        expectedCalls << QStringLiteral("revalue %1").arg(secondAmount);
        expectedEvents << QStringLiteral("DA %1").arg(secondAmount);
        QCOMPARE(revalueCalls(f.reader(0)), expectedCalls);
        QCOMPARE(f.payment->currentRevalueSource(), secondDevice);
        answerRevalue(f, 0, true);
        QTRY_COMPARE_WITH_TIMEOUT(secondDevice->credit(2), 0, s_wait);
        QCOMPARE(f.bills()->log.calls(), QStringList { QStringLiteral("stack") });
    }
    QTRY_VERIFY_WITH_TIMEOUT(!f.payment->revalueInProgress(), s_wait);
    QCOMPARE(revalueCalls(f.reader(0)), expectedCalls);
    QCOMPARE(f.payment->pendingRevalueAmount(), quint16(0));
    QVERIFY(!f.payment->currentRevalueSource());
    QCOMPARE(eventTexts(events, Payment::PaymentEventCashlessRevalue), expectedEvents);
    // Both amounts are on the medium if the second was queued. In the row past the cap the 6000
    // from the changer remain as cash.
    QCOMPARE(f.payment->cashCredit(), secondQueued ? 0 : secondAmount);
    QVERIFY(trimmedMessages(log, LogLevel::Error).isEmpty());
}

// Amounts waiting behind a revalue in flight share the room left on the medium with it.
void TestPaymentReaders::revalueQueuedWithinRoom()
{
    ScriptedPayment f;
    // The room is 300 - 150 = 150, less than the three coins of 100 inserted below.
    CashlessDevice *const reader = revalueReader(f, 300, 150);
    ChangeGiverDevice *const changer = f.payment->changeGiverDevice();
    insertCoins(f, 100);
    QTRY_VERIFY_WITH_TIMEOUT(f.payment->revalueInProgress(), s_wait);
    LogLineCatcher log;
    insertCoins(f, 100);
    // The first coin claims 100 of the 150, so only 50 of the second coin may wait, and 100 + 50
    // fills the room exactly. Without counting the amount in flight, the full 100 would be
    // accepted and the medium would go over its maximum.
    QTRY_COMPARE_WITH_TIMEOUT(f.payment->pendingRevalueAmount(), quint16(150), s_wait);
    QVERIFY(anyContains(trimmedMessages(log, LogLevel::Debug),
        QStringLiteral("handleRevalue: revalue amount exceeds max revalue amount, using  50")));
    // The medium is full once both are on it: a third coin stays as cash.
    insertCoins(f, 100);
    // Waiting for the changer's 300 proves that the third coin has been handled before the pending
    // amount is checked; a check of the unchanged 150 alone could pass too early.
    QTRY_COMPARE_WITH_TIMEOUT(changer->credit(2), 300, s_wait);
    QCOMPARE(f.payment->pendingRevalueAmount(), quint16(150));

    // The reader raises the medium's credit with its answer; what waited fits.
    f.onProtocolsThread([reader] { reader->setCredit(250, 2); });
    // The credit is already 150 + 100 = 250 when this answer is handled, which leaves a room of
    // 50, just what is waiting.
    answerRevalue(f, 0, true);
    QTRY_COMPARE_WITH_TIMEOUT(revalueCalls(f.reader(0)),
        (QStringList { QStringLiteral("revalue 100"), QStringLiteral("revalue 50") }), s_wait);
    f.onProtocolsThread([reader] { reader->setCredit(300, 2); });
    answerRevalue(f, 0, true);
    QTRY_VERIFY_WITH_TIMEOUT(!f.payment->revalueInProgress(), s_wait);
    QCOMPARE(f.payment->pendingRevalueAmount(), quint16(0));
    // Of the 300 inserted, 100 and 50 went onto the medium. The 50 cut from the second coin and
    // the whole third coin are left.
    QCOMPARE(changer->credit(2), 150);
}

void TestPaymentReaders::revalueLimitMovesCash()
{
    ScriptedPayment f;
    CashlessDevice *const reader = revalueReader(f, 1000, 0);
    // Taken back so that the cash can be placed while a revalue is not possible yet. The change to
    // true below is then the event that starts it.
    reader->setIsRevalueLimitAvailable(false);
    ChangeGiverDevice *const changer = f.payment->changeGiverDevice();
    changer->setOperational(true);
    changer->setCredit(120, 2);
    QSignalSpy plugged(f.payment.get(), &Payment::isCashlesskeyPluggedChanged);
    QSignalSpy priceDevice(f.payment.get(), &Payment::beveragePriceDeviceChanged);
    f.onProtocolsThread([reader] { reader->setIsRevalueLimitAvailable(true); });
    QTRY_COMPARE_WITH_TIMEOUT(plugged.count(), 1, s_wait);
    QVERIFY(priceDevice.count() >= 1);
    // The whole 120 goes out in one request, since the empty medium has room for 1000. No
    // insertion signal was emitted, so the request comes from the limit alone.
    QCOMPARE(revalueCalls(f.reader(0)), QStringList { QStringLiteral("revalue 120") });
    QCOMPARE(f.payment->currentRevalueSource(), changer);

    // The limit again while the revalue is in flight asks nothing more.
    LogLineCatcher log;
    // Two changes of the flag raise the signal count from 1 to 3, which shows that both were
    // handled. A second request at this point would ask for the same 120 again while the changer
    // still holds it.
    f.onProtocolsThread([reader] {
        reader->setIsRevalueLimitAvailable(false);
        reader->setIsRevalueLimitAvailable(true);
    });
    QTRY_COMPARE_WITH_TIMEOUT(plugged.count(), 3, s_wait);
    QCOMPARE(revalueCalls(f.reader(0)).size(), 1);
    QVERIFY(anyContains(trimmedMessages(log, LogLevel::Info), QStringLiteral("A revalue is already on progress")));
}

void TestPaymentReaders::sessionComplete()
{
    ScriptedPayment f;
    CashlessDevice *const reader = revalueReader(f, 10000, 0);
    // Stored while the session is open, so that the list contains the reader and the empty list
    // further down can be put down to the end of the session.
    f.payment->storeVendDevices();
    QCOMPARE(f.payment->vendDevices(), (QList<AbstractPaymentDevice *> { reader }));
    insertCoins(f, 100);
    QTRY_VERIFY_WITH_TIMEOUT(f.payment->revalueInProgress(), s_wait);
    // With 100 in flight and 50 waiting, the end of the session finds both an open request and a
    // remaining amount, and each has its own warning.
    insertCoins(f, 50);
    QTRY_COMPARE_WITH_TIMEOUT(f.payment->pendingRevalueAmount(), quint16(150), s_wait);

    QSignalSpy plugged(f.payment.get(), &Payment::isCashlesskeyPluggedChanged);
    QSignalSpy credit(f.payment.get(), &Payment::creditChanged);
    LogLineCatcher log;
    f.onProtocolsThread([reader] { reader->setCashlessSessionStarted(false); });
    QTRY_COMPARE_WITH_TIMEOUT(plugged.count(), 1, s_wait);
    QVERIFY(credit.count() >= 1);
    QVERIFY(f.payment->vendDevices().isEmpty());
    QStringList const warnings = trimmedMessages(log, LogLevel::Warning);
    QVERIFY(warnings.contains(QStringLiteral("void Payment::onCashlessSessionComplete(int) Revalue remaining !")));
    QVERIFY(
        warnings.contains(QStringLiteral("void Payment::onCashlessSessionComplete(int) Revalue still in progress !")));

    // The slot is called directly with an index past the two readers. It logs an error and returns
    // without telling listeners that a medium was removed, so the count stays at 1.
    f.payment->onCashlessSessionComplete(2);
    QVERIFY(trimmedMessages(log, LogLevel::Error)
                .contains(QStringLiteral("void Payment::onCashlessSessionComplete(int) Invalid device index !")));
    QCOMPARE(plugged.count(), 1);
}

// ---- Remote selection ----

void TestPaymentReaders::remoteSelectionStoredAndMasked()
{
    ScriptedPayment f;
    QSignalSpy selections(f.payment.get(), &Payment::mdbRemoteSelection);
    Mdb::SelectionRequest request;
    request.fundsAvailable = 250;
    request.paymentMediaId = 12345678;
    request.userGroup = 3;
    request.priceList = 2;
    request.itemNumber = 17;
    request.itemOptions = 9;
    LogLineCatcher log;
    sendRemoteSelection(f, 0, request);
    QTRY_COMPARE_WITH_TIMEOUT(selections.count(), 1, s_wait);
    auto const emitted = selections.first().first().value<Mdb::SelectionRequest>();
    // Listeners get the complete medium number. Only the log text shortens it to its last four
    // digits, so 12345678 appears there as ****5678.
    QCOMPARE(emitted.paymentMediaId, quint32(12345678));
    QCOMPARE(emitted.itemNumber, quint16(17));
    QCOMPARE(f.payment->mdbSelectionRequest().fundsAvailable, 250);
    QStringList const info = trimmedMessages(log, LogLevel::Info);
    QString const expected = QStringLiteral("void Payment::onMdbRemoteSelection(const Mdb::SelectionRequest&) Received "
                                            "\"fundsAvailable 250\npaymentMediaId ****5678\nuserGroup 3\npriceList 2\n"
                                            "itemNumber 17\nitemOptions 9\n\"");
    QVERIFY2(info.contains(expected), qPrintable(info.join(QLatin1Char('|'))));
    // Looks at the caught lines of all levels, so the full number cannot slip out through a line
    // other than the one compared above.
    for (LogLineCatcher::Line const &line : log.lines)
        QVERIFY(!line.message.contains(QLatin1String("12345678")));
    // Storing the selection sends nothing back to the reader; in particular it is not denied when
    // no other reader waits.
    QVERIFY(f.reader(0)->log.calls().isEmpty());
}

void TestPaymentReaders::secondReaderDenied()
{
    ScriptedPayment f;
    QSignalSpy selections(f.payment.get(), &Payment::mdbRemoteSelection);
    // Both protocols report a waiting request, and the selection below comes from the second
    // reader. As the first reader is still waiting, the second is denied at once, listeners hear
    // nothing of it and the first keeps its request.
    f.reader(0)->selectionRequested = true;
    f.reader(1)->selectionRequested = true;
    Mdb::SelectionRequest request;
    request.itemNumber = 4;
    sendRemoteSelection(f, 1, request);
    QTRY_COMPARE_WITH_TIMEOUT(f.reader(1)->log.calls(), QStringList { QStringLiteral("denied") }, s_wait);
    QVERIFY(f.reader(0)->log.calls().isEmpty());
    QCOMPARE(selections.count(), 0);
    QVERIFY(f.reader(0)->selectionRequested);
}

void TestPaymentReaders::sendRemoteSelectionDenied_data()
{
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("second");
    // The number of denials sent. With both readers waiting it is still 1, because one call denies
    // only the first reader found.
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("denied"); // the reader denied, -1 none
    QTest::newRow("none waiting") << false << false << 0 << -1;
    QTest::newRow("second waiting") << false << true << 1 << 1;
    QTest::newRow("both waiting: first") << true << true << 1 << 0;
}

void TestPaymentReaders::sendRemoteSelectionDenied()
{
    QFETCH(bool, first);
    QFETCH(bool, second);
    QFETCH(int, result);
    QFETCH(int, denied);
    ScriptedPayment f;
    f.reader(0)->selectionRequested = first;
    f.reader(1)->selectionRequested = second;
    QCOMPARE(f.payment->sendRemoteSelectionDenied(), result);
    // Checks both readers in each row, so a denial sent to the wrong reader fails as well as a
    // missing one.
    for (int index = 0; index < 2; ++index)
        QCOMPARE(f.reader(index)->log.calls().contains(QStringLiteral("denied")), index == denied);
}

void TestPaymentReaders::remoteSelectionWithoutSender()
{
    // The assertion ends the process, so the case runs in a child, where deathCase() picks it by
    // this same name. The exit code and the two texts in the output together show that it was this
    // assertion that ended the child.
    DeathResult const result = runDeathCase(QStringLiteral("remoteSelectionWithoutSender"));
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.output.contains(QLatin1String("RELEASE ASSERT failure")), qPrintable(result.output));
    QVERIFY2(result.output.contains(QLatin1String("prot or dev is NULL")), qPrintable(result.output));
}

void TestPaymentReaders::pendingSelectionVendDevice_data()
{
    QTest::addColumn<int>("funds");
    QTest::addColumn<QString>("vendDevice");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("funds on the medium: the reader pays") << 300 << "DB" << true;
    QTest::newRow("cash selection: the changer pays") << 0 << "CA" << false;
}

void TestPaymentReaders::pendingSelectionVendDevice()
{
    QFETCH(int, funds);
    QFETCH(QString, vendDevice);
    QFETCH(bool, allowed);
    ScriptedPayment f;
    Payment &payment = *f.payment;
    CashlessDevice *const reader = payment.cashlessDevice(1);
    reader->setOperational(true);
    ChangeGiverDevice *const changer = payment.changeGiverDevice();
    changer->setOperational(true);
    // The changer holds 50, which is not enough for the price of 200 used below. Funds of 300 on
    // the medium cover it, while a selection with funds 0 has to rely on the 50 in cash and is not
    // allowed.
    changer->setCredit(50, 2);
    QSignalSpy selections(&payment, &Payment::mdbRemoteSelection);
    Mdb::SelectionRequest request;
    request.fundsAvailable = funds;
    request.itemNumber = 8;
    sendRemoteSelection(f, 1, request);
    QTRY_COMPARE_WITH_TIMEOUT(selections.count(), 1, s_wait);
    // The reader now waits for the answer to its selection.
    reader->remoteSelectionPending = true;
    // The device's flag and the protocol's state both have to say that a selection is waiting,
    // because the payment object reads each of them in a query of its own.
    f.reader(1)->selectionRequested = true;
    QCOMPARE(payment.allowPreAuthorizeVend(200), allowed);
    QCOMPARE(payment.canPay(200), allowed);
    payment.storeVendDevices();
    // Exactly one device is stored. The reader is operational in both rows but must not appear
    // beside the changer when the selection is paid in cash.
    QCOMPARE(payment.vendDevices().size(), 1);
    QCOMPARE(payment.vendDevices().first()->deviceName, vendDevice);
}

// ---- Settings ----

void TestPaymentReaders::readerSettings()
{
    ScriptedPayment f;
    Payment &payment = *f.payment;
    CashlessDevice *const first = payment.cashlessDevice(0);
    CashlessDevice *const second = payment.cashlessDevice(1);
    // Packs five settings into one text, in the order always idle, fake always idle, close session
    // on a denied vend, remote selection and ignoring a cancelled session. The starting text
    // "00100" means that only closing the session is on.
    auto const state = [](CashlessDevice *reader) {
        return QStringLiteral("%1%2%3%4%5")
            .arg(int(reader->alwaysIdleEnabled()))
            .arg(int(reader->fakeAlwaysIdleEnabled()))
            .arg(int(reader->closeSessionOnVendDenied()))
            .arg(int(bool(reader->remoteSelectionEnabled)))
            .arg(int(reader->canIgnoreCancelSessionRequest()));
    };
    QCOMPARE(state(first), QStringLiteral("00100"));
    payment.setCashless1AlwaysIdle(true);
    payment.setCashless1FakeAlwaysIdle(true);
    // The one setting that starts as true is set to false, so each of the five calls changes one
    // digit and 00100 becomes 11011. A call that reached the other reader would show in the
    // comparison after it.
    payment.setCashless1CloseSessionOnVendDenied(false);
    payment.setCashless1RemoteSelection(true);
    payment.setIgnoreCancelSessionInJugCashless1(true);
    QCOMPARE(state(first), QStringLiteral("11011"));
    QCOMPARE(state(second), QStringLiteral("00100"));
    payment.setCashless2AlwaysIdle(true);
    payment.setCashless2FakeAlwaysIdle(true);
    payment.setCashless2CloseSessionOnVendDenied(false);
    payment.setCashless2RemoteSelection(true);
    payment.setIgnoreCancelSessionInJugCashless2(true);
    QCOMPARE(state(second), QStringLiteral("11011"));
    payment.setCashless1AlwaysIdle(false);
    // One setting taken back changes one digit of the first reader and leaves the second reader
    // untouched.
    QCOMPARE(state(first), QStringLiteral("01011"));
    QCOMPARE(state(second), QStringLiteral("11011"));

    // Both readers.
    payment.setCashlessFirstPriceId(4);
    payment.setAutomaticSummerTime(true);
    payment.setMaxCashlessCredit(900);
    payment.setCashlessAcceptUndefCredit(true);
    for (CashlessDevice *reader : { first, second }) {
        QCOMPARE(int(reader->firstPriceListId), 4);
        QVERIFY(reader->automaticSummerTime());
        QCOMPARE(reader->maximumCredit(-1), 900);
    }
    QCOMPARE(payment.cashlessFirstPriceId(), 4);
    QVERIFY(payment.automaticSummerTime());
    bool accepts = false;
    // The protocols live on another thread, so their fields are read there, after the writes
    // already queued to it, and not across threads. The call returns once the lambda has run,
    // which is why accepts can be captured by reference.
    ScriptedPayment::onThreadOf(
        f.reader(0), [&] { accepts = f.reader(0)->acceptUndefinedCredit && f.reader(1)->acceptUndefinedCredit; });
    QVERIFY(accepts);

    // The second reader in or out of the configuration.
    payment.setCashlessSecondDevice(false);
    // Only the second reader has such a switch; the first has to stay in the configuration.
    QVERIFY(!second->configEnabled());
    QVERIFY(first->configEnabled());
    QVERIFY(!payment.cashlessSecondDevice());
    payment.setCashlessSecondDevice(true);
    QVERIFY(second->configEnabled());
    QVERIFY(payment.cashlessSecondDevice());
}

// Only the first reader is set up: the second reader's settings reach neither the first reader nor a protocol,
// the settings of both reach the first, and the first reader's remote selection has no other reader to wait for.
void TestPaymentReaders::readerSettingsWithOneReader()
{
    // The last argument is the number of readers with a protocol. With 1 the second reader's
    // protocol is null, so no setting may rely on finding it.
    ScriptedPayment f(Payment::GeneralProtocolMdb, 1);
    QVERIFY(f.ok);
    Payment &payment = *f.payment;
    QVERIFY(f.reader(0));
    QVERIFY(!f.reader(1));
    CashlessDevice *const first = payment.cashlessDevice(0);
    auto const state = [](CashlessDevice *reader) {
        return QStringLiteral("%1%2%3%4%5")
            .arg(int(reader->alwaysIdleEnabled()))
            .arg(int(reader->fakeAlwaysIdleEnabled()))
            .arg(int(reader->closeSessionOnVendDenied()))
            .arg(int(bool(reader->remoteSelectionEnabled)))
            .arg(int(reader->canIgnoreCancelSessionRequest()));
    };
    LogLineCatcher log;
    payment.setCashless2AlwaysIdle(true);
    payment.setCashless2FakeAlwaysIdle(true);
    payment.setCashless2CloseSessionOnVendDenied(false);
    payment.setCashless2RemoteSelection(true);
    payment.setIgnoreCancelSessionInJugCashless2(true);
    payment.setCashlessSecondDevice(true);
    // All the calls so far were for the second reader. The first still has its starting values,
    // which shows that they are not redirected to the only reader present.
    QCOMPARE(state(first), QStringLiteral("00100"));
    QVERIFY(first->configEnabled());

    payment.setCashless1AlwaysIdle(true);
    payment.setCashless1RemoteSelection(true);
    payment.setCashlessFirstPriceId(3);
    payment.setMaxCashlessCredit(700);
    payment.setCashlessAcceptUndefCredit(true);
    payment.setNumOfDisplayRows(4);
    payment.setAlwaysSendMdbCashsale(true);
    // Always idle and remote selection were switched on, and closing the session is still on from
    // the start, which gives 10110.
    QCOMPARE(state(first), QStringLiteral("10110"));
    QCOMPARE(int(first->firstPriceListId), 3);
    QCOMPARE(first->maximumCredit(-1), 700);
    ScriptedCashlessProtocol *const protocol = f.reader(0);
    // Makes sure that the values below really had to cross to another thread. With the protocol on
    // the test thread, the comparison would say nothing about that.
    QVERIFY(protocol->thread() != QThread::currentThread());
    QString written;
    ScriptedPayment::onThreadOf(protocol, [&] {
        written = QStringLiteral("%1 %2 %3")
                      .arg(int(protocol->acceptUndefinedCredit))
                      .arg(protocol->numDisplayRows)
                      .arg(int(protocol->alwaysSendCashSale));
    });
    QCOMPARE(written, QStringLiteral("1 4 1"));
    // Settings for a reader that is not there are an ordinary case, so they must pass without a
    // warning or an error.
    QVERIFY(trimmedMessages(log, LogLevel::Warning).isEmpty());
    QVERIFY(trimmedMessages(log, LogLevel::Error).isEmpty());

    // Nobody else waits: the first reader's selection goes on, and nothing is there to deny.
    QSignalSpy selections(&payment, &Payment::mdbRemoteSelection);
    Mdb::SelectionRequest request;
    request.itemNumber = 5;
    sendRemoteSelection(f, 0, request);
    QTRY_COMPARE_WITH_TIMEOUT(selections.count(), 1, s_wait);
    QVERIFY(!protocol->log.calls().contains(QStringLiteral("denied")));
    // The scripted protocol reports a waiting request only through selectionRequested, which the
    // emitted signal does not set. There is nothing to deny until the test sets it below.
    QVERIFY(!payment.isMdbSelectionRequestPending());
    QCOMPARE(payment.sendRemoteSelectionDenied(), 0);
    protocol->selectionRequested = true;
    QVERIFY(payment.isMdbSelectionRequestPending());
    QCOMPARE(payment.sendRemoteSelectionDenied(), 1);
    QCOMPARE(protocol->log.calls(), QStringList { QStringLiteral("denied") });

    // A reader set up later gets the cash-sale setting on its own thread; the display rows wait for a new call.
    QVERIFY(payment.setup(HardwareInterface::TypeInProcessSimulator, QString(), Payment::ProtocolTypeMdbCashless, 1));
    ScriptedCashlessProtocol *const later = f.reader(1);
    QVERIFY(later);
    QVERIFY(later->thread() != QThread::currentThread());
    ScriptedPayment::onThreadOf(later,
        [&] { written = QStringLiteral("%1 %2").arg(later->numDisplayRows).arg(int(later->alwaysSendCashSale)); });
    // The rows are 0 because setNumOfDisplayRows(4) was called before this reader existed, while
    // the cash-sale setting is kept and handed on at set-up.
    QCOMPARE(written, QStringLiteral("0 1"));
}

void TestPaymentReaders::priceListNumber_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("kept");
    QTest::addColumn<int>("emitted");
    // The number starts at 1. Refused values and a repeated 1 leave it there without a signal, and
    // only a real change to 2 emits one.
    QTest::newRow("0 refused") << 0 << 1 << 0;
    QTest::newRow("negative refused") << -3 << 1 << 0;
    QTest::newRow("unchanged") << 1 << 1 << 0;
    QTest::newRow("changed") << 2 << 2 << 1;
}

void TestPaymentReaders::priceListNumber()
{
    QFETCH(int, number);
    QFETCH(int, kept);
    QFETCH(int, emitted);
    Payment payment;
    QSignalSpy changed(&payment, &Payment::priceListNumberChanged);
    LogLineCatcher log;
    payment.setPriceListNumber(number);
    QCOMPARE(payment.priceListNumber(), kept);
    QCOMPARE(changed.count(), emitted);
    QStringList const errors = trimmedMessages(log, LogLevel::Error);
    // Only 0 and negative numbers are errors. Setting the same number again is silent, with
    // neither a signal nor a log line.
    if (number <= 0)
        QCOMPARE(errors,
            QStringList {
                QStringLiteral("void Payment::setPriceListNumber(int) Wrong value of price list to be assigned  \"%1\"")
                    .arg(number) });
    else
        QVERIFY(errors.isEmpty());
}

void TestPaymentReaders::alwaysIdleOverExecutive()
{
    {
        // The inner scope ends this payment object before the plain one below is created, so the
        // two never exist at the same time.
        ScriptedPayment f;
        QVERIFY(f.payment->setAlwaysIdleOverExecutiveEnabled(true));
        QVERIFY(f.executive()->isAlwaysIdleOverExecutiveEnabled());
        QVERIFY(f.payment->setAlwaysIdleOverExecutiveEnabled(false));
        QVERIFY(!f.executive()->isAlwaysIdleOverExecutiveEnabled());
    }
    // Taken back here already and not only in cleanup(), so that the next payment object is made
    // without the scripted factories.
    PaymentCreator::resetProtocolFactories();
    Payment payment;
    LogLineCatcher log;
    // Without an Executive protocol there is nothing to pass the setting on to, so the call fails
    // and logs exactly one error.
    QVERIFY(!payment.setAlwaysIdleOverExecutiveEnabled(true));
    QCOMPARE(log.lines.size(), 1);
    QCOMPARE(log.lines.first().level, LogLevel::Error);
    QVERIFY(log.lines.first().modules == Log::Global);
    QCOMPARE(log.lines.first().message.trimmed(),
        QStringLiteral("bool Payment::setAlwaysIdleOverExecutiveEnabled(bool) enableAlwaysIdleOverExecutive should be "
                       "called only after setting executive change giver protocol"));
}

void TestPaymentReaders::cciGetters()
{
    {
        // Without the CCI/CSI protocol.
        Payment payment;
        LogLineCatcher log;
        // The getters answer with neutral values, 0, -1 and false, and log nothing. The displayed
        // beverage ids are the one call here that warns, since its data would be lost.
        QCOMPARE(payment.cciPriceListSize(), 0);
        QCOMPARE(payment.cciPriceForItemNumber(3), -1);
        QVERIFY(!payment.cciPriceAlignmentInProgress());
        payment.onDisplayedBeverageIdChanged({ 1, 2 });
        QCOMPARE(trimmedMessages(log, LogLevel::Warning),
            QStringList { QStringLiteral(
                "void Payment::onDisplayedBeverageIdChanged(QList<int>) No CCI protocol initialized!") });
    }
    ScriptedPayment f(Payment::GeneralProtocolCciCsi);
    Payment &payment = *f.payment;
    CciCsiDevice *const device = payment.cciCsiDevice();
    // Pairs of item number and price, so item 3 costs 45. An item that is not in the list gives
    // -1.
    f.cci()->setPriceList({ { 3, 45 }, { 7, 120 } });
    QCOMPARE(payment.cciPriceListSize(), 2);
    QCOMPARE(payment.cciPriceForItemNumber(3), 45);
    QCOMPARE(payment.cciPriceForItemNumber(4), -1);
    // The device's decimals become the payment object's; the machine is set to 2 again afterwards.
    device->setDecimals(1);
    // The device now has 1 decimal and the machine 2, so a listed price of 120 is returned as
    // 1200. The -1 of an unknown item is converted the same way and becomes -10, so callers should
    // look for a negative value and not for exactly -1.
    payment.setDecimals(2, false);
    QCOMPARE(payment.cciPriceForItemNumber(7), 1200);
    QCOMPARE(payment.cciPriceForItemNumber(4), -10);
    device->setDecimals(2);
    QCOMPARE(payment.decimals(), 2);

    payment.onDisplayedBeverageIdChanged({ 5, 6 });
    QCOMPARE(f.cci()->log.calls(), QStringList { QStringLiteral("ids 5,6") });
    payment.setCurrency(QStringLiteral("€"));
    // 150 with the 2 decimals set again above reads as 1.50, and the euro symbol follows the
    // amount.
    device->setCurrentItemPrice(150);
    QCOMPARE(payment.currentPriceFromDevice(), QStringLiteral("1.50 €"));
    QVERIFY(!payment.waitingForPaymentTransaction());
    device->setWaitingForInquiryAnswer(true);
    QVERIFY(payment.waitingForPaymentTransaction());
    QVERIFY(!payment.serviceModeOnDeviceActive());
    // Passes the flag in through the device's decoder, so the test covers the way from the status
    // flags to the payment object's answer.
    device->decodeIfStatFlags(CciCsiDevice::DeviceFlagService);
    QVERIFY(payment.serviceModeOnDeviceActive());
}

// An inquiry answer of the CCI/CSI device while another vend algorithm waits for its reader is not its answer.
void TestPaymentReaders::inquiryResultWithOtherAlgorithm_data()
{
    QTest::addColumn<bool>("inquiryResult");
    QTest::newRow("approved") << true;
    QTest::newRow("refused") << false;
}

void TestPaymentReaders::inquiryResultWithOtherAlgorithm()
{
    QFETCH(bool, inquiryResult);
    ScriptedPayment f;
    Payment &payment = *f.payment;
    CashlessDevice *const reader = payment.cashlessDevice(0);
    // The scripted reader gives no answer of its own, so the vend request stays pending and the
    // foreign answer arrives while the algorithm is still waiting.
    f.reader(0)->answer = -1;
    reader->setOperational(true);
    reader->setCashlessSessionStarted(true);
    reader->setCredit(500, 2);
    QSignalSpy answers(&payment, &Payment::preAuthorizeVendFinished);
    payment.preAuthorizeVend(150, 0, 4, false);
    QTRY_VERIFY_WITH_TIMEOUT(f.reader(0)->pending, s_wait);
    QVERIFY(payment.currentAlgorithm());
    // Confirms that a single vend is running, which is the algorithm that must ignore the answer
    // sent next.
    QCOMPARE(payment.currentAlgorithm()->algorithmType(), int(AbstractPaymentAlgorithm::AlgorithmSingleVend));

    CciCsiDevice *const cci = payment.cciCsiDevice();
    f.onProtocolsThread([cci, inquiryResult] { emit cci->inquiryAnswerReceived(inquiryResult); });
    // The answer was queued to this thread before the call above returned.
    QCoreApplication::sendPostedEvents();
    // The queued answer has been delivered by now, so a count of 0 means it was ignored and not
    // merely late. The checks after it show that the single vend is still running and that its
    // request to the reader was not cancelled.
    QCOMPARE(answers.count(), 0);
    QCOMPARE(payment.currentAlgorithm()->algorithmType(), int(AbstractPaymentAlgorithm::AlgorithmSingleVend));
    QVERIFY(!f.reader(0)->log.calls().contains(QStringLiteral("cancel")));

    // The reader's own answer still ends the pre-authorisation.
    f.onProtocolsThread([reader] { reader->emitCashlessVendRequestResult(150, CashlessDevice::Approved); });
    QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 1, s_wait);
    QCOMPARE(answers.first().first().toBool(), true);
}

void TestPaymentReaders::executivePriceSetupMode()
{
    Payment payment;
    // With free vend off and no credit present, 150 cannot be paid. A later true from canPay() can
    // therefore only come from the set-up mode.
    payment.setFreeVend(false);
    QSignalSpy changed(&payment, &Payment::executivePriceSetupModeChanged);
    QVERIFY(!payment.executivePriceSetupMode());
    QVERIFY(!payment.canPay(150));
    // Written as the technician menu does, through the property.
    QVERIFY(payment.setProperty("executivePriceSetupMode", true));
    QVERIFY(payment.executivePriceSetupMode());
    QCOMPARE(changed.count(), 1);
    // While prices are set up on the peripheral, vends go on without credit.
    QVERIFY(payment.canPay(150));
    // Setting the value it already has emits nothing, so the count stays at 1 until the mode is
    // switched off.
    payment.setExecutivePriceSetupMode(true);
    QCOMPARE(changed.count(), 1);
    payment.setExecutivePriceSetupMode(false);
    QCOMPARE(changed.count(), 2);
    // Read through the property system this time, so that both directions of the property are
    // covered.
    QVERIFY(!payment.property("executivePriceSetupMode").toBool());
    QVERIFY(!payment.canPay(150));
}

// A block that cannot be read is refused, the requester keeps waiting for its file.
void TestPaymentReaders::invalidAuditBlock_data()
{
    QTest::addColumn<int>("length");
    // Without a buffer the test passes a null pointer. That is accepted only for a length of 0,
    // where there are no bytes to read.
    QTest::addColumn<bool>("withBuffer");
    QTest::addColumn<bool>("passed");
    QTest::newRow("negative length") << -1 << true << false;
    QTest::newRow("no buffer for 4 bytes") << 4 << false << false;
    QTest::newRow("empty block without buffer") << 0 << false << true;
}

void TestPaymentReaders::invalidAuditBlock()
{
    QFETCH(int, length);
    QFETCH(bool, withBuffer);
    QFETCH(bool, passed);
    ScriptedPayment f;
    Payment &payment = *f.payment;
    ScriptedAuditProtocol *const audit = f.audit();
    QVERIFY(audit);
    QSignalSpy requested(&payment, &Payment::evadtsFileRequested);
    // The protocol has to ask for a file first, as the pending request is what a refused block
    // must leave untouched.
    f.onProtocolsThread([audit] { audit->askForFile(); });
    QTRY_COMPARE_WITH_TIMEOUT(requested.count(), 1, s_wait);

    LogLineCatcher log;
    unsigned char buffer[4] = { 'a', 'b', 'c', 'd' };
    // The first argument marks the last block of the file. It is false here, so an accepted block
    // does not end the request either, and the request is pending in every row.
    payment.passEvadtsDataBuffer(false, length, withBuffer ? buffer : nullptr);
    QStringList const expectedErrors = passed
        ? QStringList()
        : QStringList { QStringLiteral("void Payment::passEvadtsDataBuffer(bool, int, unsigned char*) Invalid data "
                                       "buffer of length %1")
                            .arg(length) };
    QCOMPARE(trimmedMessages(log, LogLevel::Error), expectedErrors);
    QVERIFY(payment.evadtsFileRequestPending());
    // The file's last block follows the refused one, alone in the protocol's record.
    payment.passEvadtsDataBuffer(true, 2, buffer);
    QVERIFY(!payment.evadtsFileRequestPending());
    // A recorded block reads as last flag, length and bytes, so "1 2 ab" is a last block of 2
    // bytes. The accepted empty block gives "0 0 " with nothing after the blank; a refused block
    // must leave no entry at all.
    QStringList expectedBlocks;
    if (passed)
        expectedBlocks << QStringLiteral("0 0 ");
    expectedBlocks << QStringLiteral("1 2 ab");
    QTRY_COMPARE_WITH_TIMEOUT(audit->log.calls(), expectedBlocks, s_wait);
}

// The cases that end the process; each runs in a child copy of this program.
static void deathCase(QString const &name)
{
    // The name has to match the one given to runDeathCase(). An unknown name does nothing and
    // returns, and the parent then misses the expected exit code and output.
    if (name == QLatin1String("remoteSelectionWithoutSender")) {
        // Set before the fixture is built, so that it is already in the environment when the
        // payment object is created. It affects this child process only.
        qputenv("ZT_NO_PAYMENT_THREAD", "1");
        ScriptedPayment f;
        // The direct invocation below runs the slot at once in this thread. No signal is involved,
        // so there is no sender to find the reader by, and the assertion ends the process.
        Mdb::SelectionRequest request;
        request.itemNumber = 1;
        // Called directly: no protocol sent it.
        QMetaObject::invokeMethod(
            f.payment.get(), "onMdbRemoteSelection", Qt::DirectConnection, Q_ARG(Mdb::SelectionRequest, request));
    }
}

// Takes the case function along with the test class, so that one executable serves both as the
// test and as the child that runs a single case.
ZT_DEATH_TEST_MAIN(TestPaymentReaders, deathCase)

#include "tst_paymentreaders.moc"
