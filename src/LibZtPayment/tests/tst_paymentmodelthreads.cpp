/*
 * Stresses the payment device objects by writing them from one thread while the main thread reads
 * them, directly and through QML bindings. The test first connects counting listeners and loads a
 * small QML scene, then starts a thread that plays 300 rounds of protocol activity. Until that
 * thread sets an atomic flag, the main loop processes events and checks that what it reads is a
 * value the writer could have left. After the join it compares the signal counts and the final
 * state, both derived from the round number.
 */
#include "CciCsiFrames.h"
#include "GuiTestMain.h"
#include "LogLineCatcher.h"
#include "QmlWarningCollector.h"

#include "payment/Payment.h"
#include "payment/devices/CashlessDevice.h"
#include "payment/devices/CciCsiDevice.h"
#include "payment/devices/ExecutiveChangeGiverDevice.h"

#include <QAtomicInt>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSet>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

// The data field of a CCI/CSI answer, taken from its bytes on the line as the protocol takes it.
QByteArray handed(char letter, QByteArray const &data)
{
    // Builds a complete answer and takes the field out again, so the decoders get their input in
    // the form the protocol would hand over. A malformed frame is an error of the test itself and
    // aborts, since this also runs on the protocols thread, where a QVERIFY could not end the
    // test.
    QByteArray field;
    if (!ccicsiframes::dataField(ccicsiframes::answer(letter, data), &field))
        qFatal("malformed CCI/CSI test frame");
    return field;
}

// The expected results are computed from this number. The last round is 299, which is odd and
// leaves 2 modulo 3 and 5 modulo 7. The formula for the credit resets needs an even number.
int const rounds = 300;

} // namespace

// A real protocols thread drives the cashless readers, the Executive change giver and the CCI/CSI device as
// their protocols do, while the main thread reads them: the readers and the changer through a QML engine with
// the context properties the application publishes, the CCI/CSI device directly, and the signals through
// queued connections. Run under the sanitizers; any QML warning fails it.
class TestPaymentModelThreads : public QObject
{
    Q_OBJECT

private slots:
    void protocolsWriteWhileTheMainThreadReads();
};

void TestPaymentModelThreads::protocolsWriteWhileTheMainThreadReads()
{
    CashlessDevice cashless1(0);
    CashlessDevice cashless2(1);
    ExecutiveChangeGiverDevice executive;
    CciCsiDevice cciCsi;
    // The casts give the braced list a single element type, without which the loop could not
    // deduce it.
    for (AbstractPaymentDevice *device :
        { static_cast<AbstractPaymentDevice *>(&cashless1), static_cast<AbstractPaymentDevice *>(&cashless2),
            static_cast<AbstractPaymentDevice *>(&executive), static_cast<AbstractPaymentDevice *>(&cciCsi) })
        device->setOperational(true);

    // Main-thread listeners: each signal must arrive, on the main thread, with its arguments.
    QThread *const mainThread = QThread::currentThread();
    bool wrongThread = false;
    bool wrongArguments = false;
    // Lives on the main thread and serves as context of the connections, so signals emitted by the
    // protocols thread are queued to this one. That is why the counters can be plain integers.
    QObject listener;
    int completed[2] = { 0, 0 };
    int vendResults[2] = { 0, 0 };
    int notEnoughCredit = 0;
    int executiveResults = 0;
    int alignmentLines = 0;
    int inquiryAnswers = 0;
    int creditResets = 0;
    int flagChanges = 0;
    int exactChangeSignals = 0;
    // Latches the first violation and is verified at the end, because a QVERIFY in a lambda would
    // leave the lambda alone.
    auto onMain = [&] { wrongThread = wrongThread || QThread::currentThread() != mainThread; };
    for (CashlessDevice *reader : { &cashless1, &cashless2 }) {
        connect(reader, &CashlessDevice::cashlessSessionComplete, &listener, [&, reader](int index) {
            onMain();
            wrongArguments = wrongArguments || index != reader->deviceIndex;
            ++completed[reader->deviceIndex];
        });
        connect(reader, &CashlessDevice::cashlessVendRequestResult, &listener,
            [&, reader](int index, int price, int result) {
                onMain();
                // The thread sends prices from 50 to 349, so zero or less means an argument was
                // lost on the way.
                wrongArguments = wrongArguments || index != reader->deviceIndex || price <= 0
                    || result != CashlessDevice::Approved;
                ++vendResults[reader->deviceIndex];
            });
    }
    connect(&executive, &ExecutiveChangeGiverDevice::notEnoughCredit, &listener, [&] {
        onMain();
        ++notEnoughCredit;
    });
    connect(&executive, &ExecutiveChangeGiverDevice::vendRequestResult, &listener, [&](int, bool) {
        onMain();
        ++executiveResults;
    });
    connect(&executive, &ExecutiveChangeGiverDevice::alignmentEvent, &listener,
        [&](Payment::ExecutiveAlignmentEventType type, int progression, int line, int price, int decimals) {
            onMain();
            wrongArguments = wrongArguments || type != Payment::ExecutiveAlignmentEventLine || progression != line * 10
                || price != line * 5 || decimals != 2;
            ++alignmentLines;
        });
    connect(&cciCsi, &CciCsiDevice::inquiryAnswerReceived, &listener, [&](bool) {
        onMain();
        ++inquiryAnswers;
    });
    connect(&cciCsi, &CciCsiDevice::sendCreditReset, &listener, [&] {
        onMain();
        ++creditResets;
    });
    connect(&cciCsi, &CciCsiDevice::flagsChanged, &listener, [&] {
        onMain();
        ++flagChanges;
    });
    connect(&cciCsi, &CciCsiDevice::exactChangeModeChanged, &listener, [&](bool) {
        onMain();
        ++exactChangeSignals;
    });

    // The device log lines go to the catcher, away from the console; those of the protocols thread reach it
    // queued, with their level and modules.
    qRegisterMetaType<LogLevel::Level>("LogLevel::Level");
    // Queued delivery looks argument types up by the name the signal spells, so the type is
    // registered under that name. Without it Qt drops the call.
    qRegisterMetaType<LogModules>("Log::Modules");
    LogLineCatcher catcher;
    QmlWarningCollector warnings;
    // Declared after the devices and the warning collector, so it is destroyed before them and its
    // bindings do not outlive what they read.
    QQmlEngine engine;
    // The names must exist before the component is created, or its bindings would fail with a
    // reference error. The engine does not take ownership of these objects, which live on the
    // stack.
    engine.rootContext()->setContextProperty("cashless1", &cashless1);
    engine.rootContext()->setContextProperty("cashless2", &cashless2);
    engine.rootContext()->setContextProperty("executiveChangeGiver", &executive);
    QQmlComponent component(&engine);
    // The bindings keep copies of the device values, refreshed by change signals on the main
    // thread. The timer makes the text of reader 1 a value written from both sides: the protocols
    // thread sets it, and QML empties it 1 to 3 ms later, the timeouts of 100 to 300 being divided
    // by 100.
    component.setData(R"(
        import QtQuick 2.15
        Item {
            property int key1: cashless1.keyId
            property bool session1: cashless1.isCashlessSessionStarted
            property bool fakeIdle1: cashless1.isFakeAlwaysIdle
            property string message1: cashless1.displayMessage
            property int key2: cashless2.keyId
            property bool session2: cashless2.isCashlessSessionStarted
            property string message2: cashless2.displayMessage
            property int timeout2: cashless2.displayMessageTimeout
            property int changerDecimals: executiveChangeGiver.decimals
            property bool changerOperational: executiveChangeGiver.operational
            property int refreshes: 0
            property int cleared: 0
            // As the customer screen: the reader's text is shown for its time, then written back empty.
            Timer {
                id: shown
                interval: Math.max(1, cashless1.displayMessageTimeout / 100)
                onTriggered: { cashless1.displayMessage = ""; cleared++ }
            }
            Connections {
                target: cashless1
                function onDisplayMessageRefreshed() {
                    refreshes++
                    if (cashless1.displayMessage !== "")
                        shown.restart()
                }
            }
        })",
        QUrl("qrc:/PaymentModels.qml"));
    // Null if the QML does not compile; the component's error text then tells why. Declared last,
    // so the scene goes before its component and engine.
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));

    QAtomicInt done(0);
    // The lambda works on locals of this function by reference, so the function must not return
    // before the thread has been joined.
    QThread *protocols = QThread::create([&] {
        // Alternating between two different statuses makes the flags change in each round, as the
        // final count expects. The second literal is split because a hexadecimal escape takes in
        // every hex digit that follows: unsplit, the 6 would become part of it.
        QByteArray const statuses[2] = { handed('S', QByteArray("1\x9C?")),
            handed('S',
                QByteArray("0\x03"
                           "6")) };
        // The last three digits come back as the software version, 1.2.3 for the first and 4.5.6
        // for the second.
        QByteArray const identifications[2] = { handed('X', "200123"), handed('X', "210456") };
        for (int round = 0; round < rounds; ++round) {
            // The MDB cashless protocol: a session with its display request, vend and end.
            for (CashlessDevice *reader : { &cashless1, &cashless2 }) {
                reader->m_userGroup = round % 5;
                reader->setPriceListNumber(1 + round % 4);
                reader->featureLevel = 1 + round % 3;
                reader->scalingFactor = 1 + round % 10;
                reader->setCredit(100 + round, -1, false);
                // Keys run from 1000 to 1299, well apart from the -1 of an absent key, so the
                // reading side can tell a valid value from a damaged one.
                reader->setKeyId(1000 + round);
                reader->setCashlessSessionStarted(true);
                reader->setIsRevalueLimitAvailable(round % 2);
                reader->setFakeAlwaysIdleEnabled(round % 3 == 0);
                // Written before the text, because the QML handler starts its timer when the text
                // is refreshed and uses the timeout it finds then.
                reader->setDisplayMessageTimeout(100 * (1 + round % 3));
                reader->setDisplayMessage(QStringLiteral("Reader %1 round %2").arg(reader->deviceIndex).arg(round));
                reader->approvedVendAmount = 50 + round;
                reader->emitCashlessVendRequestResult(50 + round, CashlessDevice::Approved);
                // Ends the session, which must be reported once per round. Nothing here sets the
                // key back, yet the final checks expect -1, so ending the session has to clear it.
                reader->setCashlessSessionStarted(false);
            }
            // The Executive protocol: an accepted-data block, notices and results.
            executive.setDecimals(round % 3);
            executive.setCredit(round * 10, round % 3, true);
            executive.setExactChangeMode(round % 2);
            executive.setScalingFactor(round % 7); // 0 is refused
            executive.setCashlessKeyInserted(round % 4 == 1);
            executive.modifiedPrices = round % 5 == 0;
            // Called twice in a row on purpose: the final count expects one signal per round, so
            // the repeat must not be reported again.
            executive.emitNotEnoughCredit();
            executive.emitNotEnoughCredit();
            executive.emitAlignmentEvent(
                Payment::ExecutiveAlignmentEventLine, (round % 9) * 10, round % 9, (round % 9) * 5, 2);
            executive.emitVendRequestResult(round, round % 2);
            // The CCI/CSI protocol: status, identification, credit, price and inquiry answers.
            cciCsi.decodeStatusInformation(statuses[round % 2]);
            cciCsi.decodeIdentificationData(identifications[round % 2]);
            // Odd rounds bring a credit and even rounds none, so each even round takes it back to
            // zero. Round 0 starts without credit and has nothing to reset: of 150 even rounds,
            // 149 give a reset.
            cciCsi.decodeCredit(handed('C', round % 2 ? QByteArray("0012502") : QByteArray("0000002")));
            // Set ahead of the answer, so that the inquiry counts as pending when its result is
            // handed in.
            cciCsi.setWaitingForInquiryAnswer(true);
            cciCsi.decodeCurrentItemPrice(handed('C', round % 3 ? QByteArray("0001502") : QByteArray("FFFFFD2")));
            cciCsi.handleInquiryResult(handed('I', "1"));
            // Stretches the 300 rounds to at least 60 ms, which leaves the main thread time to
            // read and the QML timer time to fire between writes.
            QThread::usleep(200);
        }
        // Pairs with the acquiring load in the reading loop: once that sees 1, it also sees
        // everything written before.
        done.storeRelease(1);
    });
    protocols->start();

    // What the facade and the screens read meanwhile; a failed read is reported once the thread has ended.
    QSet<QString> const versions { QString(), QStringLiteral("1.2.3"), QStringLiteral("4.5.6") };
    QString failure;
    // Keeps the first failure instead of using QVERIFY, which would return at once and destroy the
    // devices while the thread still writes them.
    auto check = [&](bool condition, char const *what) {
        if (!condition && failure.isEmpty())
            failure = QString::fromLatin1(what);
    };
    bool outOfService = false;
    int reads = 0;
    while (!done.loadAcquire()) {
        // Delivers the queued signals, updates the bindings and lets the timer fire. Without it
        // the QML values read below would stand still while the thread runs.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Values read through root are the copies held by QML; the calls on the devices further
        // down meet the writing thread directly.
        int const key1 = root->property("key1").toInt();
        check(key1 == -1 || key1 >= 1000, "key of reader 1");
        QString const message2 = root->property("message2").toString();
        // The second reader has index 1, the index being counted from 0, hence "Reader 1". Empty
        // is the state before the first message.
        check(message2.isEmpty() || message2.startsWith("Reader 1 round "), "text of reader 2");
        check(root->property("changerDecimals").toInt() >= 0, "decimals of the changer");
        // The thread offers 0 in every seventh round, and it must not be visible here even for a
        // moment.
        check(executive.scalingFactor() >= 1, "scaling factor");
        // The thread passes 1 to 4 while at most 3 may be read, so the number does not come back
        // as given.
        check(cashless1.priceListNumber() >= -1 && cashless1.priceListNumber() <= 3, "price list number");
        check(versions.contains(cciCsi.softwareVersion()), "software version");
        int const timeout = cciCsi.inquiryTimeout();
        check(timeout == 5500 || timeout == 6000 || timeout == 15000, "inquiry timeout");
        int const price = cciCsi.currentItemPrice();
        // 150 is what "0001502" stands for; the other two are accepted as readings without a
        // price.
        check(price == -1 || price == 0 || price == 150, "current item price");
        (void)cciCsi.checkFlag(CciCsiDevice::DeviceFlagService);
        (void)cciCsi.waitingForInquiryAnswer();
        // The facade forwards the machine's out-of-service state meanwhile.
        outOfService = !outOfService;
        // Makes the main thread a writer too, so the device is changed from both threads at once.
        cciCsi.onOutOfServiceChanged(outOfService);
        ++reads;
    }
    // Joined before anything is verified, since a failing check returns from the function. Signals
    // of the last rounds may still be queued at this point, which is why the counts below are
    // awaited rather than compared once.
    protocols->wait();
    delete protocols;

    // Every signal arrived on the main thread, in full.
    QTRY_COMPARE(completed[0], rounds);
    QTRY_COMPARE(completed[1], rounds);
    QTRY_COMPARE(vendResults[0], rounds);
    QTRY_COMPARE(vendResults[1], rounds);
    QTRY_COMPARE(executiveResults, rounds);
    QTRY_COMPARE(notEnoughCredit, rounds);
    QTRY_COMPARE(alignmentLines, rounds);
    QTRY_COMPARE(inquiryAnswers, rounds);
    QTRY_COMPARE(flagChanges, rounds);
    QTRY_COMPARE(exactChangeSignals, rounds);
    // The credit returns to 0 on every even round but the first.
    QTRY_COMPARE(creditResets, rounds / 2 - 1);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(!wrongThread);
    QVERIFY(!wrongArguments);
    QVERIFY(reads > 0);

    // The QML side ends on the last state written.
    QTRY_COMPARE(root->property("key1").toInt(), -1);
    QTRY_COMPARE(root->property("key2").toInt(), -1);
    QCOMPARE(root->property("session1").toBool(), false);
    QCOMPARE(root->property("session2").toBool(), false);
    QCOMPARE(root->property("fakeIdle1").toBool(), (rounds - 1) % 3 == 0);
    // Reader 2 has no timer in the scene to empty its text, so the last message, "Reader 1 round
    // 299", stays.
    QCOMPARE(root->property("message2").toString(), QStringLiteral("Reader 1 round %1").arg(rounds - 1));
    // Round 299 leaves 2 modulo 3, which makes 300.
    QCOMPARE(root->property("timeout2").toInt(), 100 * (1 + (rounds - 1) % 3));
    QCOMPARE(root->property("changerDecimals").toInt(), (rounds - 1) % 3);
    QVERIFY(root->property("changerOperational").toBool());
    QVERIFY(root->property("refreshes").toInt() > 0);
    // The last text of reader 1 goes when its timer fires, so this has to wait for the event loop.
    QTRY_COMPARE(root->property("message1").toString(), QString());
    QVERIFY(root->property("cleared").toInt() > 0);
    QCOMPARE(cciCsi.softwareVersion(), QStringLiteral("4.5.6"));
    // Round 299 wrote 5. Had the last round offered 0, the refusal would have left the 6 of the
    // round before.
    QCOMPARE(executive.scalingFactor(), (rounds - 1) % 7 ? (rounds - 1) % 7 : 6);
    // Checked at the end, so that warnings raised while the final state settled count as well.
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

ZT_GUI_TEST_MAIN(TestPaymentModelThreads)

#include "tst_paymentmodelthreads.moc"
