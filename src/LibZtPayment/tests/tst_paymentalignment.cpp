/*
 * Drives a Payment through its Executive alignment, its CCI/CSI inquiry and its audit data
 * hand-off, and checks what reaches the protocols and what comes back as signals. Most tests build
 * a ScriptedPayment, whose scripted protocols record the calls they get as text lines, so call
 * order and arguments can be compared as strings. Device events are raised on the protocols thread
 * while the test body runs on its own thread, so their effects are polled for with a time limit. A
 * few checks use a bare Payment instead, to cover the calls made when no protocol is set up.
 */
#include "LogTestHelpers.h"
#include "ScriptedPayment.h"

#include "payment/Payment.h"
#include "payment/PaymentCreator.h"
#include "payment/algorithms/AbstractPaymentAlgorithm.h"
#include "payment/devices/CciCsiDevice.h"
#include "payment/devices/ExecutiveChangeGiverDevice.h"
#include "payment/interface/InterfaceReaderSimulator.h"
#include "payment/interface/PaymentInterfaceSimulator.h"
#include "payment/simulators/ExecutiveChangeGiverDeviceSimulator.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

namespace {

// Upper limit in milliseconds for the polling checks. They end as soon as their condition holds,
// so the length costs time only when a test fails.
int const s_wait = 10000;

using Event = Payment::ExecutiveAlignmentEventType;

// The Executive settings as the simulated Executive changer on the line holds them.
QPair<Payment::ExecutiveType, Payment::ExecutiveAlignmentMode> simulatedExecutive(Payment &payment)
{
    // The cast gives a usable pointer only while the current interface is the simulator, so call
    // this only with a payment set up that way.
    auto *const line = qobject_cast<PaymentInterfaceSimulator *>(payment.currentInterface());
    QPair<Payment::ExecutiveType, Payment::ExecutiveAlignmentMode> settings;
    // The lambda writes into a local by reference, and the result is returned right after, so this
    // relies on the call coming back only once the lambda has run.
    ScriptedPayment::onThreadOf(line, [line, &settings] {
        ExecutiveChangeGiverDeviceSimulator *const simulator = line->router().executiveChangeGiverDeviceSimulator();
        settings = qMakePair(simulator->executiveType(), simulator->alignmentMode());
    });
    return settings;
}

// Raises an alignment event on the protocols thread. The last argument is always 2, which is why
// each expected signal in alignmentEvents() ends in 2. Callers wait for the relayed signal before
// they look at the effects.
void alignmentEvent(ScriptedPayment &f, Event type, int progression, int line, int price)
{
    ExecutiveChangeGiverDevice *const device = f.payment->executiveChangeGiverDevice();
    f.onProtocolsThread([=] { device->emitAlignmentEvent(type, progression, line, price, 2); });
}

} // namespace

// Qt Test runs the private slots in the order of declaration. A slot ending in _data fills the
// rows for the slot of the same name, and cleanup() runs after each test and after each row.
class TestPaymentAlignment : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void executiveSettings();
    void alignPrices_data();
    void alignPrices();
    void alignmentEvents_data();
    void alignmentEvents();
    void linePricesAndState();
    void vendCancelAndTestVendNotice();
    void cashlessStateChanged();

    void inquiryStretchesReservation();
    void inquiryResultOnlyForCciVend();

    void auditHandOff();
};

void TestPaymentAlignment::cleanup()
{
    // Factories replaced for one test must not reach the next one.
    PaymentCreator::resetProtocolFactories();
    // A Payment that outlives its test would show here, as the static instance pointer has to be
    // null again once the test's locals are gone.
    QVERIFY(!Payment::m_pInstance);
}

// ---- Executive ----

void TestPaymentAlignment::executiveSettings()
{
    // A setting has to arrive in three places: in Payment, in its change giver device and in the
    // simulated changer on the line. Each is checked separately.
    ScriptedPayment f(Payment::GeneralProtocolExe);
    Payment &payment = *f.payment;
    QSignalSpy type(&payment, &Payment::executiveTypeChanged);
    QSignalSpy enabled(&payment, &Payment::executiveAlignmentEnabledChanged);
    payment.setExecutiveType(Payment::ExecutiveTypeFAS);
    QCOMPARE(payment.executiveType(), Payment::ExecutiveTypeFAS);
    QCOMPARE(payment.executiveChangeGiverDevice()->executiveType(), Payment::ExecutiveTypeFAS);
    // Read without polling, so the setter must have sent the value on its way to the simulator
    // before it returns.
    QCOMPARE(simulatedExecutive(payment).first, Payment::ExecutiveTypeFAS);
    QCOMPARE(type.count(), 1);
    QCOMPARE(enabled.count(), 1);
    // The same value again: both signals all the same.
    payment.setExecutiveType(Payment::ExecutiveTypeFAS);
    QCOMPARE(type.count(), 2);
    QCOMPARE(enabled.count(), 2);

    // The alignment mode setter raises the same two signals as the type setter, again even for an
    // unchanged value. Two calls here take both counts from 2 to 4.
    payment.setExecutiveAlignmentMode(Payment::ExecutiveAlignmentPriceForKey);
    QCOMPARE(payment.executiveAlignmentMode(), Payment::ExecutiveAlignmentPriceForKey);
    QCOMPARE(payment.executiveChangeGiverDevice()->alignmentMode(), Payment::ExecutiveAlignmentPriceForKey);
    QCOMPARE(simulatedExecutive(payment).second, Payment::ExecutiveAlignmentPriceForKey);
    payment.setExecutiveAlignmentMode(Payment::ExecutiveAlignmentPriceForKey);
    QCOMPARE(type.count(), 4);
    QCOMPARE(enabled.count(), 4);

    // Values outside the enumerations (a damaged configuration) change nothing.
    LogLineCatcher log;
    // Both values are refused: the earlier settings stay in Payment, device and simulator, the
    // signal count stays at 4, and each call logs one warning.
    payment.setExecutiveType(static_cast<Payment::ExecutiveType>(2344));
    payment.setExecutiveAlignmentMode(static_cast<Payment::ExecutiveAlignmentMode>(-1));
    QCOMPARE(payment.executiveType(), Payment::ExecutiveTypeFAS);
    QCOMPARE(payment.executiveChangeGiverDevice()->alignmentMode(), Payment::ExecutiveAlignmentPriceForKey);
    QCOMPARE(simulatedExecutive(payment).first, Payment::ExecutiveTypeFAS);
    QCOMPARE(type.count(), 4);
    QCOMPARE(trimmedMessages(log, LogLevel::Warning).size(), 2);
}

void TestPaymentAlignment::alignPrices_data()
{
    // The state column picks the setup, asked tells whether the protocol must see an alignment
    // request, and warned whether a warning is logged. Only a paid vend with Executive as the
    // general protocol leads to a request.
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("warned");
    QTest::newRow("paid vend on Executive") << "" << true << false;
    QTest::newRow("no protocol") << "bare" << false << true;
    QTest::newRow("free vend") << "free" << false << false;
    QTest::newRow("free vend single vend") << "single" << false << false;
    QTest::newRow("test vend") << "test" << false << false;
    QTest::newRow("MDB general protocol") << "mdb" << false << false;
}

void TestPaymentAlignment::alignPrices()
{
    QFETCH(QString, state);
    QFETCH(bool, asked);
    QFETCH(bool, warned);
    // Without any protocol the call must return with just this one warning. The row ends here, as
    // there is no protocol log to look at.
    if (state == QLatin1String("bare")) {
        Payment payment;
        LogLineCatcher log;
        payment.executiveAlignPrices();
        QCOMPARE(trimmedMessages(log, LogLevel::Warning),
            QStringList { QStringLiteral("void Payment::executiveAlignPrices() Executive CGD or protocol is NULL !") });
        return;
    }
    ScriptedPayment f(state == QLatin1String("mdb") ? Payment::GeneralProtocolMdb : Payment::GeneralProtocolExe);
    if (state == QLatin1String("free"))
        f.payment->setFreeVend(true);
    else if (state == QLatin1String("single"))
        f.payment->setFreeVendSingleVend(true);
    else if (state == QLatin1String("test"))
        f.payment->setTestVend(true);
    // Created after the vend mode is set, so that messages from the setup don't count as warnings
    // of the alignment call.
    LogLineCatcher log;
    f.payment->executiveAlignPrices();
    // Looks through all calls since the fixture was built, so in the free and test vend rows
    // setting the mode must not cause an alignment either.
    QCOMPARE(f.executive()->log.calls().contains(QStringLiteral("align")), asked);
    QCOMPARE(!trimmedMessages(log, LogLevel::Warning).isEmpty(), warned);

    // The displayed lines reach the Executive protocol while it is the general one, then an alignment is asked
    // for under the same conditions; under MDB they are kept for a later switch to Executive.
    bool const executive = state != QLatin1String("mdb");
    f.payment->onDisplayedExecutiveLinesChanged({ 3, 9 });
    QCOMPARE(f.payment->displayedExecutiveLines(), (QList<int> { 3, 9 }));
    QStringList calls = f.executive()->log.calls();
    QCOMPARE(
        calls.filter(QStringLiteral("lines")), executive ? QStringList { QStringLiteral("lines 3,9") } : QStringList());
    // One request comes from the direct call above and one from the change of lines. A paid vend
    // therefore gives 2, the other rows 0.
    QCOMPARE(calls.count(QStringLiteral("align")), asked ? 2 : 0);
    QVERIFY(!asked || calls.indexOf(QStringLiteral("lines 3,9")) < calls.lastIndexOf(QStringLiteral("align")));
    if (executive)
        return;
    // Switching to Executive delivers the lines kept under MDB, and exactly once, since the filter
    // covers the whole log.
    QVERIFY(f.payment->setGeneralProtocol(Payment::GeneralProtocolExe));
    calls = f.executive()->log.calls();
    QCOMPARE(calls.filter(QStringLiteral("lines")), QStringList { QStringLiteral("lines 3,9") });
}

void TestPaymentAlignment::alignmentEvents_data()
{
    // The closing event is carried as an int and cast back with Event(end). Only a successful end
    // asks for a price update; a failed one leaves the prices alone.
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("priceUpdates");
    QTest::newRow("success") << int(Payment::ExecutiveAlignmentEventSuccess) << 1;
    QTest::newRow("failure") << int(Payment::ExecutiveAlignmentEventFailure) << 0;
}

void TestPaymentAlignment::alignmentEvents()
{
    QFETCH(int, end);
    QFETCH(int, priceUpdates);
    ScriptedPayment f(Payment::GeneralProtocolExe);
    Payment &payment = *f.payment;
    QSignalSpy relayed(&payment, &Payment::executiveAlignmentEvent);
    QSignalSpy inProgress(&payment, &Payment::executiveAlignmentInProgressChanged);
    QSignalSpy prices(&payment, &Payment::priceUpdateRequested);
    QSignalSpy priceDevice(&payment, &Payment::beveragePriceDeviceChanged);

    alignmentEvent(f, Payment::ExecutiveAlignmentEventStarted, 0, 0, 0);
    // Waiting for the first event alone shows that the start by itself switches the progress flag.
    QTRY_COMPARE_WITH_TIMEOUT(relayed.count(), 1, s_wait);
    QCOMPARE(inProgress.count(), 1);
    alignmentEvent(f, Payment::ExecutiveAlignmentEventLine, 40, 7, 120);
    alignmentEvent(f, Event(end), 100, 0, 0);
    // The line event and the closing event are sent without a wait between them, so the comparison
    // below also proves that their order is kept.
    QTRY_COMPARE_WITH_TIMEOUT(relayed.count(), 3, s_wait);
    // The price device signal comes with each of the three events, unlike the price update, which
    // depends on how the alignment ends.
    QCOMPARE(priceDevice.count(), 3);
    QCOMPARE(prices.count(), priceUpdates);
    // The end shows in the progress flag only a moment later.
    QCOMPARE(inProgress.count(), 1);
    // Arguments in signal order: event type, progression, line, price and the constant 2 added by
    // the helper.
    QList<QVariantList> const expected { { QVariant::fromValue(Payment::ExecutiveAlignmentEventStarted), 0, 0, 0, 2 },
        { QVariant::fromValue(Payment::ExecutiveAlignmentEventLine), 40, 7, 120, 2 },
        { QVariant::fromValue(Event(end)), 100, 0, 0, 2 } };
    for (int n = 0; n < expected.size(); ++n) {
        QCOMPARE(relayed.at(n).first().value<Event>(), expected.at(n).first().value<Event>());
        QCOMPARE(relayed.at(n).mid(1), expected.at(n).mid(1));
    }
    QTRY_COMPARE_WITH_TIMEOUT(inProgress.count(), 2, s_wait);
    // Checked again after the progress flag has changed, so a late second price update would be
    // noticed.
    QCOMPARE(prices.count(), priceUpdates);
}

void TestPaymentAlignment::linePricesAndState()
{
    {
        // With no protocol the getters answer 0 or false. The last two calls have no result to
        // compare; they only have to return.
        Payment payment;
        QCOMPARE(payment.executivePriceForLine(5), 0);
        QVERIFY(!payment.executiveAlignmentInProgress());
        QVERIFY(!payment.executiveAlignmentEnabled());
        payment.executiveSetLines({ 1 });
        payment.cancelExecutiveVendRequest();
    }
    ScriptedPayment f(Payment::GeneralProtocolExe);
    Payment &payment = *f.payment;
    f.executive()->setLinePrices({ { 5, 12 }, { 6, 250 } });
    QCOMPARE(payment.executivePriceForLine(5), 12);
    // A changer counting in tenths: the price in the machine's hundredths.
    payment.executiveChangeGiverDevice()->setDecimals(1);
    QCOMPARE(payment.executivePriceForLine(5), 120);
    QCOMPARE(payment.executivePriceForLine(6), 2500);
    // A line the changer has no price for gives 0, not an error.
    QCOMPARE(payment.executivePriceForLine(7), 0);

    QVERIFY(!payment.executiveAlignmentInProgress());
    // The flags are changed in the protocol with no signal sent, so Payment has to ask the
    // protocol each time and must not keep a copy.
    f.executive()->alignmentInProgress = true;
    QVERIFY(payment.executiveAlignmentInProgress());
    QVERIFY(!payment.executiveAlignmentEnabled());
    f.executive()->alignmentEnabled = true;
    QVERIFY(payment.executiveAlignmentEnabled());
    payment.setGeneralProtocol(Payment::GeneralProtocolMdb);
    // The scripted protocol still has its flag set; it no longer counts because Executive is not
    // the general protocol any more.
    QVERIFY(!payment.executiveAlignmentEnabled());
}

void TestPaymentAlignment::vendCancelAndTestVendNotice()
{
    ScriptedPayment f(Payment::GeneralProtocolExe);
    Payment &payment = *f.payment;
    payment.cancelExecutiveVendRequest();
    // The exact list shows that the setup made no calls of its own and that the cancel arrives as
    // a single abort.
    QCOMPARE(f.executive()->log.calls(), QStringList { QStringLiteral("abort") });

    // Only a FAS peripheral hears of a test vend.
    payment.setTestVend(true);
    QVERIFY(!f.executive()->isTestVendActive());
    // Test vend is switched off before the type changes, so the next check covers switching it on
    // under FAS and not a type change during a test vend.
    payment.setTestVend(false);
    payment.setExecutiveType(Payment::ExecutiveTypeFAS);
    payment.setTestVend(true);
    QVERIFY(f.executive()->isTestVendActive());
    payment.setTestVend(false);
    QVERIFY(!f.executive()->isTestVendActive());
}

void TestPaymentAlignment::cashlessStateChanged()
{
    ScriptedPayment f(Payment::GeneralProtocolExe);
    QSignalSpy prices(f.payment.get(), &Payment::priceUpdateRequested);
    ExecutiveChangeGiverDevice *const device = f.payment->executiveChangeGiverDevice();
    LogLineCatcher log;
    f.onProtocolsThread([device] { device->setCashlessKeyInserted(true); });
    // The key state is changed on the protocols thread. A price update is expected since the
    // prices may depend on whether a key is in.
    QTRY_COMPARE_WITH_TIMEOUT(prices.count(), 1, s_wait);
    QVERIFY(anyContains(trimmedMessages(log, LogLevel::Info), QStringLiteral("Executive cashless key state changed")));
}

// ---- CCI/CSI inquiry ----

void TestPaymentAlignment::inquiryStretchesReservation()
{
    ScriptedPayment f(Payment::GeneralProtocolCciCsi);
    Payment &payment = *f.payment;
    CciCsiDevice *const device = payment.cciCsiDevice();
    // Given in seconds, while the interval read below is in milliseconds: 5 becomes 5000.
    payment.setReservationTime(5);
    // The device's status answer asks for 15 s ("?"); the device keeps it in milliseconds.
    f.onProtocolsThread([device] { device->decodeStatusInformation(QByteArray("4\x00?", 3)); });
    QCOMPARE(device->inquiryTimeout(), 15000);
    QSignalSpy waiting(&payment, &Payment::waitingForPaymentTransactionChanged);

    // Without a reservation the interval follows, nothing runs.
    f.onProtocolsThread([device] { device->setWaitingForInquiryAnswer(true); });
    QTRY_COMPARE_WITH_TIMEOUT(waiting.count(), 1, s_wait);
    QCOMPARE(payment.reservationInterval(), 15000);
    // The value -1 means that the reservation timer is not running, so changing the interval alone
    // must not start it.
    QCOMPARE(payment.reservationRemainingTime(), -1);
    f.onProtocolsThread([device] { device->setWaitingForInquiryAnswer(false); });
    QTRY_COMPARE_WITH_TIMEOUT(waiting.count(), 2, s_wait);
    QCOMPARE(payment.reservationInterval(), 5000);

    // With one, the device's time-out runs from the moment it waits, the reservation time again when it stops.
    payment.setIsReservationActive(true);
    // Coarse timers may end up to 5 % late.
    QVERIFY(payment.reservationRemainingTime() <= 5250);
    // Has to be registered before the action that prints the message. It covers one occurrence and
    // fails the test if the message never comes, so it is repeated before the second change.
    QTest::ignoreMessage(QtDebugMsg, "void Payment::handleWaitingForInquiryAnswer() isReservationActive");
    f.onProtocolsThread([device] { device->setWaitingForInquiryAnswer(true); });
    QTRY_COMPARE_WITH_TIMEOUT(waiting.count(), 3, s_wait);
    // Read once and kept, since the time goes on running between two calls.
    int remaining = payment.reservationRemainingTime();
    // More than 10000 can only come from the 15 s time-out, as the 5 s reservation gives 5250 at
    // most. The upper bound is 15000 plus 5 %, which is 15750.
    QVERIFY2(remaining > 10000 && remaining <= 15750, qPrintable(QString::number(remaining)));
    QVERIFY(payment.isReservationActive());
    QTest::ignoreMessage(QtDebugMsg, "void Payment::handleWaitingForInquiryAnswer() isReservationActive");
    f.onProtocolsThread([device] { device->setWaitingForInquiryAnswer(false); });
    QTRY_COMPARE_WITH_TIMEOUT(waiting.count(), 4, s_wait);
    QCOMPARE(payment.reservationInterval(), 5000);
    remaining = payment.reservationRemainingTime();
    // The upper bound shows that the inquiry time-out is gone, and the lower one that a full
    // reservation time was started again, with almost 2 s left for a slow machine.
    QVERIFY2(remaining > 3000 && remaining <= 5250, qPrintable(QString::number(remaining)));
    payment.setIsReservationActive(false);
}

void TestPaymentAlignment::inquiryResultOnlyForCciVend()
{
    ScriptedPayment f(Payment::GeneralProtocolCciCsi);
    Payment &payment = *f.payment;
    CciCsiDevice *const device = payment.cciCsiDevice();
    QSignalSpy answers(&payment, &Payment::preAuthorizeVendFinished);
    // No vend: the answer is dropped.
    f.onProtocolsThread([device] { emit device->inquiryAnswerReceived(true); });
    // A signal that must not come can't be polled for, so the event loop runs for a short while to
    // let a wrongly forwarded answer arrive.
    QTest::qWait(50);
    QCOMPARE(answers.count(), 0);

    payment.preAuthorizeVend(100, 0, 12, false);
    QVERIFY(payment.currentAlgorithm());
    QCOMPARE(payment.currentAlgorithm()->algorithmType(), int(AbstractPaymentAlgorithm::AlgorithmCciVend));
    // The answer is raised only after the request has reached the protocol, which keeps the order
    // of a real vend.
    QTRY_VERIFY_WITH_TIMEOUT(f.cci()->log.calls().contains(QStringLiteral("request 12 0")), s_wait);
    f.onProtocolsThread([device] { emit device->inquiryAnswerReceived(true); });
    QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 1, s_wait);
    QCOMPARE(answers.first().first().toBool(), true);
}

// ---- Audit hand-off ----

void TestPaymentAlignment::auditHandOff()
{
    ScriptedPayment f;
    Payment &payment = *f.payment;
    ScriptedAuditProtocol *const audit = f.audit();
    QVERIFY(audit);
    // The later checks mean something only if the protocol lives on a thread other than Payment's.
    QVERIFY(audit->thread() != payment.thread());
    bool onMainThread = false;
    QObject::connect(&payment, &Payment::evadtsFileRequested, &payment,
        [&] { onMainThread = QThread::currentThread() == payment.thread(); });
    QSignalSpy requested(&payment, &Payment::evadtsFileRequested);

    LogLineCatcher log;
    // A block without request goes nowhere.
    unsigned char buffer[8] = { 'x', 'y', 'z' };
    // Nobody has asked for a file yet, so the three bytes are dropped and an error is logged.
    payment.passEvadtsDataBuffer(false, 3, buffer);
    QCOMPARE(trimmedMessages(log, LogLevel::Error),
        QStringList { QStringLiteral("void Payment::passEvadtsDataBuffer(bool, int, unsigned char*) Trying to pass "
                                     "data buffer to payment when no protocol requested Evadts file") });

    f.onProtocolsThread([audit] { audit->askForFile(); });
    QTRY_COMPARE_WITH_TIMEOUT(requested.count(), 1, s_wait);
    QVERIFY(onMainThread);
    // From here until the block marked as last is passed, the request counts as pending.
    QVERIFY(payment.evadtsFileRequestPending());

    // A second requester while the file is pending is refused.
    ScriptedCashlessProtocol *const other = f.reader(0);
    // The refusal has no signal of its own and shows only in the log. The request count stays at
    // 1, and the audit protocol keeps its claim on the file.
    f.onProtocolsThread([&payment, other] { payment.requestEvadtsFile(other); });
    QTRY_VERIFY_WITH_TIMEOUT(
        anyContains(trimmedMessages(log, LogLevel::Error),
            QStringLiteral("Several payment protocols are requesting EVADTS file at the same time, "
                           "this is not supported.")),
        s_wait);
    QCOMPARE(requested.count(), 1);

    // Three blocks from one buffer that the statistics reuse at once.
    auto const pass = [&](bool last, QByteArray const &text) {
        // The buffer is overwritten as soon as the call returns. If only the pointer were handed
        // to the other thread, the protocol would record # characters, so the data must be copied
        // during the call. Each text has to fit into the 8 bytes of the buffer.
        memcpy(buffer, text.constData(), size_t(text.size()));
        payment.passEvadtsDataBuffer(last, text.size(), buffer);
        memset(buffer, '#', sizeof(buffer));
    };
    pass(false, "abc");
    pass(false, "def");
    QVERIFY(payment.evadtsFileRequestPending());
    pass(true, "gh");
    // The request is closed within the call that passes the last block, without waiting for the
    // protocol to receive it.
    QVERIFY(!payment.evadtsFileRequestPending());
    // Each entry holds the last flag, the length and the text, so the final two bytes appear as "1
    // 2 gh". The list also proves that the order is kept and that the dropped block never arrived.
    QTRY_COMPARE_WITH_TIMEOUT(audit->log.calls(),
        (QStringList { QStringLiteral("0 3 abc"), QStringLiteral("0 3 def"), QStringLiteral("1 2 gh") }), s_wait);
    QVERIFY(!audit->blockOnOtherThread);

    // The next request is accepted.
    f.onProtocolsThread([audit] { audit->askForFile(); });
    // Neither the finished transfer nor the refused requester may block a new request.
    QTRY_COMPARE_WITH_TIMEOUT(requested.count(), 2, s_wait);
    QVERIFY(payment.evadtsFileRequestPending());
}

// A core application without a GUI is enough, as the tests need only the event loop for signals
// between threads and for timers.
QTEST_GUILESS_MAIN(TestPaymentAlignment)

#include "tst_paymentalignment.moc"
