/*
 * Checks the cashless device model and the key on their own, without a protocol, a line or a
 * simulated reader. Each test builds its object on the stack, calls the setters directly and
 * compares what the getters, the emitted signals and the log lines then show. A SignalRecorder or
 * LogLineCatcher counts from the moment it is created, so its place after or before the preparing
 * calls decides what a test sees; clearing it starts the next step afresh. Signals are compared as
 * ordered lists, so their sequence is part of what is checked.
 */
#include "Log.h"
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "SignalRecorder.h"

#include "payment/Payment.h"
#include "payment/devices/CashlessDevice.h"
#include "payment/devices/CashlessKey.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

// The model of an MDB cashless reader as the MDB cashless protocol and the payment manager drive it, and the
// simulator's cashless key.
class TestCashlessDevice : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs the private slots in this order; a slot whose name ends in _data fills the table
    // for the slot before that suffix, which then runs once per row.
    void construction_data();
    void construction();
    void sessionStart();
    void sessionEnd();
    void sessionEndWithoutCreditOrKey();
    void priceListNumber_data();
    void priceListNumber();
    void displayRequest();
    void notifyingSetters_data();
    void notifyingSetters();
    void plainSettersAreSilent();
    void results_data();
    void results();
    void keyCredit_data();
    void keyCredit();
};

void TestCashlessDevice::construction_data()
{
    // The name follows from the index: 0 gives DA, 1 gives DB, and a value outside these two gives
    // an empty name.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::newRow("first reader") << 0 << "DA";
    QTest::newRow("second reader") << 1 << "DB";
    QTest::newRow("outside the domain") << 2 << "";
    QTest::newRow("negative") << -1 << "";
}

void TestCashlessDevice::construction()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    CashlessDevice device(index);
    // The index is kept as given even where no name belongs to it: index 2 stays 2 and index -1
    // stays -1.
    QCOMPARE(device.deviceIndex, index);
    QCOMPARE(device.deviceName, name);
    QCOMPARE(device.type(), PaymentDevice::TypeCashless);
    // -1 is the value for no key; the end of a session sets it again, as sessionEnd() checks.
    QCOMPARE(device.keyId(), -1);
    QCOMPARE(device.userGroup(), 1);
    // Before a price list is set the number is -1, which setPriceListNumber() does not produce for
    // the rows below: there the lowest result is 0.
    QCOMPARE(device.priceListNumber(), -1);
    QCOMPARE(device.firstPriceListId.load(), 1);
    QCOMPARE(device.featureLevel.load(), 1);
    QCOMPARE(device.scalingFactor.load(), 1);
    QCOMPARE(device.paymentDataFormat2.load(), -1);
    QCOMPARE(device.paymentDataFormat3.load(), 0);
    QCOMPARE(device.paymentDataFormat4.load(), 0);
    QVERIFY(device.closeSessionOnVendDenied());
    QVERIFY(!device.isFreeVendCard());
    QVERIFY(!device.isCashlessSessionStarted());
    QCOMPARE(device.displayMessage(), QString());
    QCOMPARE(device.displayMessageTimeout(), 0);
    QCOMPARE(device.approvedVendAmount.load(), 0);
}

void TestCashlessDevice::sessionStart()
{
    CashlessDevice device(1);
    SignalRecorder signalsOf(&device);
    LogLineCatcher catcher;
    device.setCashlessSessionStarted(true);
    QVERIFY(device.isCashlessSessionStarted());
    // The signal with the reader's index comes first, the property's change signal second.
    QCOMPARE(signalsOf.names(), (QStringList { "cashlessSessionStarted", "cashlessSessionStartedChanged" }));
    QCOMPARE(signalsOf.of("cashlessSessionStarted"), (QList<QVariantList> { { 1 } }));
    // The doubled spaces around the value and the index belong to the logged text and have to stay
    // for the comparison to match.
    QCOMPARE(trimmedMessages(catcher, LogLevel::Debug),
        QStringList { "void CashlessDevice::setCashlessSessionStarted(bool) bSessionStarted set to  true , device "
                      "index  1" });
    QVERIFY(catcher.lines.first().modules.contains(Log::Payment));

    // Already open: no log line, no signal.
    signalsOf.clear();
    catcher.lines.clear();
    device.setCashlessSessionStarted(true);
    QVERIFY(signalsOf.emissions.isEmpty());
    QVERIFY(catcher.lines.isEmpty());
}

void TestCashlessDevice::sessionEnd()
{
    CashlessDevice device(0);
    // credit(-1) reads 0 while the device is out of operation, so the session's credit would not
    // show without this line.
    device.setOperational(true);
    device.setCashlessSessionStarted(true);
    device.setCredit(150, -1, false);
    device.setKeyId(1234);

    // Listeners of the end already see the session's credit and key cleared.
    int creditAtEnd = -1;
    // Both variables start with a value other than the expected one (-1 against 0, 0 against -1),
    // so the checks below fail if the listener is not called.
    int keyAtEnd = 0;
    // Device and test share a thread, so this runs inside setCashlessSessionStarted(false), at the
    // very moment of the signal.
    connect(&device, &CashlessDevice::cashlessSessionComplete, this, [&] {
        creditAtEnd = device.credit(-1);
        keyAtEnd = device.keyId();
    });
    // Created after the credit and the key were set, so that their earlier change signals are not
    // in the list.
    SignalRecorder signalsOf(&device);
    LogLineCatcher catcher;
    device.setCashlessSessionStarted(false);
    QCOMPARE(signalsOf.names(),
        (QStringList { "creditChanged", "keyIdChanged", "cashlessSessionComplete", "cashlessSessionStartedChanged" }));
    // The end carries the index of the reader too, here 0.
    QCOMPARE(signalsOf.of("cashlessSessionComplete"), (QList<QVariantList> { { 0 } }));
    QCOMPARE(creditAtEnd, 0);
    QCOMPARE(keyAtEnd, -1);
    QCOMPARE(trimmedMessages(catcher, LogLevel::Debug),
        QStringList { "void CashlessDevice::setCashlessSessionStarted(bool) bSessionStarted set to  false , device "
                      "index  0" });

    // Ending a session that has already ended is silent.
    signalsOf.clear();
    device.setCashlessSessionStarted(false);
    QVERIFY(signalsOf.emissions.isEmpty());
}

// With the credit at 0 and the key at -1 already, clearing them changes nothing, so creditChanged
// and keyIdChanged are missing and the two session signals remain.
void TestCashlessDevice::sessionEndWithoutCreditOrKey()
{
    CashlessDevice device(1);
    device.setOperational(true);
    device.setCashlessSessionStarted(true);
    SignalRecorder signalsOf(&device);
    device.setCashlessSessionStarted(false);
    QCOMPARE(signalsOf.names(), (QStringList { "cashlessSessionComplete", "cashlessSessionStartedChanged" }));
    QCOMPARE(signalsOf.of("cashlessSessionComplete"), (QList<QVariantList> { { 1 } }));
}

// The expected number is the list's identifier minus the first identifier, never below 0: 7 with a
// first identifier of 5 gives 2, while 2 gives -3 and is forced to 0.
void TestCashlessDevice::priceListNumber_data()
{
    QTest::addColumn<int>("firstId");
    QTest::addColumn<int>("priceListId");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("forced");
    QTest::newRow("third list") << 1 << 3 << 2 << false;
    QTest::newRow("first list") << 1 << 1 << 0 << false;
    QTest::newRow("below the first") << 1 << 0 << 0 << true;
    QTest::newRow("first identifier 5") << 5 << 7 << 2 << false;
    QTest::newRow("first identifier 5, below") << 5 << 2 << 0 << true;
    QTest::newRow("first identifier 0") << 0 << 4 << 4 << false;
}

void TestCashlessDevice::priceListNumber()
{
    QFETCH(int, firstId);
    QFETCH(int, priceListId);
    QFETCH(int, expected);
    QFETCH(bool, forced);
    CashlessDevice device(0);
    // Has to be set before setPriceListNumber(), which subtracts it during the call.
    device.firstPriceListId = firstId;
    SignalRecorder signalsOf(&device);
    LogLineCatcher catcher;
    device.setPriceListNumber(priceListId);
    QCOMPARE(device.priceListNumber(), expected);
    QVERIFY(signalsOf.emissions.isEmpty());
    QStringList const warnings = trimmedMessages(catcher, LogLevel::Warning);
    // A list at or after the first identifier is taken without a warning.
    if (!forced) {
        QVERIFY(warnings.isEmpty());
        return;
    }
    // A forced number is logged twice: first the two identifiers as they came in, then the
    // correction to 0.
    QCOMPARE(warnings,
        (QStringList { QStringLiteral("void CashlessDevice::setPriceListNumber(int) priceListNumber is %1 but first "
                                      "price list id is %2")
                           .arg(priceListId)
                           .arg(firstId),
            "void CashlessDevice::setPriceListNumber(int) Forcing price list number to 0" }));
}

void TestCashlessDevice::displayRequest()
{
    CashlessDevice device(0);
    QList<int> timeoutsSeen;
    // The listener reads the timeout while the text's signal is being delivered, which shows that
    // the new timeout is in place by then.
    connect(&device, &CashlessDevice::displayMessageRefreshed, this,
        [&] { timeoutsSeen.append(device.displayMessageTimeout()); });
    SignalRecorder signalsOf(&device);

    // As the protocol sets a display request: the timeout first, then the text.
    device.setDisplayMessageTimeout(2500);
    device.setDisplayMessage(QStringLiteral("Insert key"));
    QCOMPARE(signalsOf.names(), (QStringList { "displayMessageTimeoutChanged", "displayMessageRefreshed" }));
    QCOMPARE(timeoutsSeen, QList<int> { 2500 });
    QCOMPARE(device.displayMessage(), QStringLiteral("Insert key"));

    // The same request again shows again; the unchanged timeout stays silent.
    signalsOf.clear();
    device.setDisplayMessageTimeout(2500);
    device.setDisplayMessage(QStringLiteral("Insert key"));
    // Unlike the other setters, the text notifies on every call here, also with an unchanged
    // value; otherwise a repeated request would not appear again.
    QCOMPARE(signalsOf.names(), QStringList { "displayMessageRefreshed" });

    // The customer screen writes the property back empty when the time is up.
    signalsOf.clear();
    // setProperty() returns true for a declared property that can be written, so this also checks
    // that the name stays known to the meta-object.
    QVERIFY(device.setProperty("displayMessage", QString()));
    QCOMPARE(device.property("displayMessage").toString(), QString());
    QCOMPARE(signalsOf.names(), QStringList { "displayMessageRefreshed" });
}

// The setter's name picks the branch in notifyingSetters(); a name without a branch of its own
// ends in the last one, the display timeout.
void TestCashlessDevice::notifyingSetters_data()
{
    QTest::addColumn<QString>("setter");
    QTest::addColumn<QString>("signal");
    QTest::newRow("key") << "setKeyId"
                         << "keyIdChanged";
    QTest::newRow("revalue limit") << "setIsRevalueLimitAvailable"
                                   << "isRevalueLimitAvailableChanged";
    QTest::newRow("always idle") << "setAlwaysIdleEnabled"
                                 << "alwaysIdleEnabledChanged";
    QTest::newRow("fake always idle") << "setFakeAlwaysIdleEnabled"
                                      << "fakeAlwaysIdleEnabledChanged";
    QTest::newRow("display timeout") << "setDisplayMessageTimeout"
                                     << "displayMessageTimeoutChanged";
}

void TestCashlessDevice::notifyingSetters()
{
    QFETCH(QString, setter);
    QFETCH(QString, signal);
    CashlessDevice device(0);
    // One pair of int functions stands for all the setters, so the same sequence serves int and
    // bool properties: 1 becomes true and 0 false.
    std::function<void(int)> set;
    std::function<int()> get;
    if (setter == "setKeyId") {
        set = [&](int v) { device.setKeyId(v); };
        get = [&] { return device.keyId(); };
    } else if (setter == "setIsRevalueLimitAvailable") {
        set = [&](int v) { device.setIsRevalueLimitAvailable(v); };
        get = [&] { return int(device.isRevalueLimitAvailable()); };
    } else if (setter == "setAlwaysIdleEnabled") {
        set = [&](int v) { device.setAlwaysIdleEnabled(v); };
        get = [&] { return int(device.alwaysIdleEnabled()); };
    } else if (setter == "setFakeAlwaysIdleEnabled") {
        set = [&](int v) { device.setFakeAlwaysIdleEnabled(v); };
        get = [&] { return int(device.property("isFakeAlwaysIdle").toBool()); };
    } else {
        set = [&](int v) { device.setDisplayMessageTimeout(v); };
        get = [&] { return device.property("displayMessageTimeout").toInt(); };
    }
    SignalRecorder signalsOf(&device);
    // Writing back the value already held must not notify.
    int const initial = get();
    set(initial);
    QVERIFY(signalsOf.emissions.isEmpty());
    set(1);
    set(1);
    QCOMPARE(get(), 1);
    set(0);
    QCOMPARE(get(), 0);
    // Of the four writes two change the value, to 1 and then to 0. This needs a starting value
    // other than 1, as with the key, which goes from -1 to 1 to 0.
    QCOMPARE(signalsOf.names(), (QStringList { signal, signal }));
}

void TestCashlessDevice::plainSettersAreSilent()
{
    CashlessDevice device(0);
    SignalRecorder signalsOf(&device);
    device.setCanIgnoreCancelSessionRequest(true);
    // A new device starts with true here, so false is a real change and still emits nothing.
    device.setCloseSessionOnVendDenied(false);
    device.setAutomaticSummerTime(true);
    QVERIFY(device.canIgnoreCancelSessionRequest());
    QVERIFY(!device.closeSessionOnVendDenied());
    QVERIFY(device.automaticSummerTime());
    QVERIFY(signalsOf.emissions.isEmpty());
}

void TestCashlessDevice::results_data()
{
    // The result travels through the table as an int and is cast back to the enum in results().
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("revalued");
    QTest::newRow("approved on the second reader") << 1 << int(CashlessDevice::Approved) << true;
    QTest::newRow("denied on the first reader") << 0 << int(CashlessDevice::Denied) << false;
    QTest::newRow("cancelled") << 1 << int(CashlessDevice::Cancelled) << false;
}

void TestCashlessDevice::results()
{
    QFETCH(int, index);
    QFETCH(int, result);
    QFETCH(bool, revalued);
    CashlessDevice device(index);
    QSignalSpy vend(&device, &CashlessDevice::cashlessVendRequestResult);
    QSignalSpy revalue(&device, &CashlessDevice::cashlessRevalueResult);
    // Neither call needs an open session; both pass their values on together with the device's
    // index.
    device.emitCashlessVendRequestResult(150, CashlessDevice::VendRequestResult(result));
    device.emitCashlessRevalueResult(revalued);
    QCOMPARE(vend.count(), 1);
    QCOMPARE(vend.first(), (QVariantList { index, 150, result }));
    QCOMPARE(revalue.count(), 1);
    QCOMPARE(revalue.first(), (QVariantList { index, revalued }));
}

// A credit is held between 0 and the key's maximum: 2500 with a maximum of 2000 becomes 2000, and
// -5 becomes 0.
void TestCashlessDevice::keyCredit_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("credit");
    QTest::addColumn<int>("stored");
    QTest::newRow("above the maximum") << 2000 << 2500 << 2000;
    QTest::newRow("negative") << 2000 << -5 << 0;
    QTest::newRow("the maximum") << 2000 << 2000 << 2000;
    QTest::newRow("within") << 2000 << 750 << 750;
    QTest::newRow("lower maximum") << 500 << 750 << 500;
}

void TestCashlessDevice::keyCredit()
{
    QFETCH(int, maximum);
    QFETCH(int, credit);
    QFETCH(int, stored);
    CashlessKey key;
    QCOMPARE(key.id, 0);
    QCOMPARE(key.userGroup, 0);
    QCOMPARE(key.credit, 0);
    QCOMPARE(key.maximumCredit, 2000);
    // The maximum has to be in place first, because setCredit() limits the value while storing it.
    key.maximumCredit = maximum;
    key.setCredit(credit);
    QCOMPARE(key.credit, stored);
}

// Runs without a GUI. The moc output is included below because the class with Q_OBJECT is declared
// in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCashlessDevice)

#include "tst_cashlessdevice.moc"
