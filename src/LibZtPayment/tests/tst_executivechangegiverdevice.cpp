/*
 * Checks the change giver's data model without any protocol behind it: its initial values, its
 * setters and its emit functions. Each test builds a fresh device, attaches a signal recorder or
 * spy and, where messages matter, a log catcher, and then calls the device directly. The common
 * thread is when a signal may go out: property setters announce real changes, the credit notice is
 * held back until the next vend result, and alignment events pass one for one.
 */
#include "Log.h"
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "SignalRecorder.h"

#include "payment/Payment.h"
#include "payment/devices/ExecutiveChangeGiverDevice.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

// The Executive change giver's model as the Executive protocol and the payment settings drive it.
class TestExecutiveChangeGiverDevice : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void settersEmitOncePerChange_data();
    void settersEmitOncePerChange();
    void scalingFactor_data();
    void scalingFactor();
    void notEnoughCreditOncePerVendRequest();
    void alignmentEvents();
};

// These starting values matter to the other tests: the setter test relies on them being what a 0
// stands for.
void TestExecutiveChangeGiverDevice::construction()
{
    ExecutiveChangeGiverDevice device;
    QCOMPARE(device.type(), PaymentDevice::TypeExecutiveChangeGiver);
    QCOMPARE(device.deviceName, QStringLiteral("CA"));
    QCOMPARE(device.scalingFactor(), 1);
    QVERIFY(!device.exactChangeMode());
    QVERIFY(!device.cashlessKeyInserted());
    QVERIFY(!device.cashlessKeyWithBonus());
    QVERIFY(!device.modifiedPrices);
    QCOMPARE(device.executiveType(), Payment::ExecutiveTypeStandard);
    QCOMPARE(device.alignmentMode(), Payment::ExecutiveAlignmentDisabled);
}

// Setter and signal are named as text, and the value is an int for flags and enums alike, so one
// body can drive five properties. The arguments column holds what the signal must carry, empty
// where a listener has to read the new value from the device.
void TestExecutiveChangeGiverDevice::settersEmitOncePerChange_data()
{
    QTest::addColumn<QString>("setter");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<int>("value");
    QTest::addColumn<QVariantList>("arguments");
    QTest::newRow("exact change") << "exactChange"
                                  << "exactChangeModeChanged" << 1 << QVariantList { true };
    // Either key flag announces the same argument-less signal.
    QTest::newRow("key inserted") << "keyInserted"
                                  << "cashlessStateChanged" << 1 << QVariantList();
    QTest::newRow("key with bonus") << "keyWithBonus"
                                    << "cashlessStateChanged" << 1 << QVariantList();
    QTest::newRow("Executive type") << "type"
                                    << "executiveTypeChanged" << int(Payment::ExecutiveTypeFAS) << QVariantList();
    QTest::newRow("alignment mode") << "alignment"
                                    << "alignmentModeChanged" << int(Payment::ExecutiveAlignmentPriceForKey)
                                    << QVariantList { QVariant::fromValue(Payment::ExecutiveAlignmentPriceForKey) };
}

// Runs each property through 0, value, value, 0. Only the second and the fourth call change
// anything, so two emissions are due in all.
void TestExecutiveChangeGiverDevice::settersEmitOncePerChange()
{
    QFETCH(QString, setter);
    QFETCH(QString, signal);
    QFETCH(int, value);
    QFETCH(QVariantList, arguments);
    ExecutiveChangeGiverDevice device;
    // Both functions hold the device by reference and are used only while it lives in this body.
    std::function<void(int)> set;
    std::function<int()> get;
    if (setter == "exactChange") {
        set = [&](int v) { device.setExactChangeMode(v); };
        get = [&] { return int(device.exactChangeMode()); };
    } else if (setter == "keyInserted") {
        set = [&](int v) { device.setCashlessKeyInserted(v); };
        get = [&] { return int(device.cashlessKeyInserted()); };
    } else if (setter == "keyWithBonus") {
        set = [&](int v) { device.setCashlessKeyWithBonus(v); };
        get = [&] { return int(device.cashlessKeyWithBonus()); };
    } else if (setter == "type") {
        set = [&](int v) { device.setExecutiveType(Payment::ExecutiveType(v)); };
        get = [&] { return int(device.executiveType()); };
    } else {
        set = [&](int v) { device.setAlignmentMode(Payment::ExecutiveAlignmentMode(v)); };
        get = [&] { return int(device.alignmentMode()); };
    }
    SignalRecorder signalsOf(&device);
    set(0);
    // A new device already holds 0, so setting it again must stay silent. This also fixes 0 as the
    // initial value of both enums.
    QVERIFY(signalsOf.emissions.isEmpty());
    set(value);
    set(value);
    QCOMPARE(get(), value);
    // The whole list of names is compared, so a second emission or a signal of another property
    // would fail here too.
    QCOMPARE(signalsOf.names(), QStringList { signal });
    QCOMPARE(signalsOf.emissions.first().arguments, arguments);
    set(0);
    // Going back to 0 is a change like the first and is announced again.
    QCOMPARE(signalsOf.names(), (QStringList { signal, signal }));
}

// The second column is the factor in force afterwards. A factor below 1 is refused and the earlier
// one stays.
void TestExecutiveChangeGiverDevice::scalingFactor_data()
{
    QTest::addColumn<int>("factor");
    QTest::addColumn<int>("kept");
    QTest::newRow("ten") << 10 << 10;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("zero") << 0 << 5;
    QTest::newRow("negative") << -3 << 5;
}

void TestExecutiveChangeGiverDevice::scalingFactor()
{
    QFETCH(int, factor);
    QFETCH(int, kept);
    ExecutiveChangeGiverDevice device;
    // Starts from 5 and not from the initial 1, so a refused factor that reset the device to its
    // default would show.
    device.setScalingFactor(5);
    SignalRecorder signalsOf(&device);
    LogLineCatcher catcher;
    device.setScalingFactor(factor);
    QCOMPARE(device.scalingFactor(), kept);
    // Holds for an accepted factor as well: this setter has no change signal, so listeners learn
    // nothing from it.
    QVERIFY(signalsOf.emissions.isEmpty());
    QStringList const errors = trimmedMessages(catcher, LogLevel::Error);
    // An accepted factor must log no error; the rest of the body is for the refused ones, whose
    // message quotes the value.
    if (factor > 0) {
        QVERIFY(errors.isEmpty());
        return;
    }
    QCOMPARE(errors,
        QStringList { QStringLiteral("void ExecutiveChangeGiverDevice::setScalingFactor(int) Got invalid scaling "
                                     "factor %1")
                          .arg(factor) });
    QVERIFY(catcher.lines.first().modules.contains(Log::Payment));
}

// The notice works like a latch: the first call emits and closes it, and emitVendRequestResult
// opens it again. Without that, a machine asking over and over would flood the listeners.
void TestExecutiveChangeGiverDevice::notEnoughCreditOncePerVendRequest()
{
    ExecutiveChangeGiverDevice device;
    SignalRecorder signalsOf(&device);
    LogLineCatcher catcher;

    // The result of a vend request needs no notice before it.
    device.emitVendRequestResult(80, false);
    device.emitNotEnoughCredit();
    device.emitNotEnoughCredit();
    device.emitNotEnoughCredit();
    // Three calls, one notice. The log line is tied to the emission and not to the call, so it
    // appears once as well.
    QCOMPARE(signalsOf.names(), (QStringList { "vendRequestResult", "notEnoughCredit" }));
    QCOMPARE(signalsOf.of("vendRequestResult"), (QList<QVariantList> { { 80, false } }));
    // The quotes around CA belong to the message: QDebug prints a QString with them.
    QString const notice = QStringLiteral("\"CA\" : Emitting notEnoughCredit signal for always idle");
    QCOMPARE(trimmedMessages(catcher, LogLevel::Info), QStringList { notice });

    // The next vend request result lets the notice through once more.
    device.emitVendRequestResult(120, true);
    device.emitNotEnoughCredit();
    device.emitNotEnoughCredit();
    QCOMPARE(signalsOf.names(),
        (QStringList { "vendRequestResult", "notEnoughCredit", "vendRequestResult", "notEnoughCredit" }));
    QCOMPARE(signalsOf.of("vendRequestResult").last(), (QVariantList { 120, true }));
    QCOMPARE(trimmedMessages(catcher, LogLevel::Info), (QStringList { notice, notice }));
}

// Unlike the setters, this function filters nothing: three calls give three signals with their
// arguments unchanged, the -1 of the failure included.
void TestExecutiveChangeGiverDevice::alignmentEvents()
{
    ExecutiveChangeGiverDevice device;
    QSignalSpy events(&device, &ExecutiveChangeGiverDevice::alignmentEvent);
    device.emitAlignmentEvent(Payment::ExecutiveAlignmentEventStarted, 0, 0, 0, 2);
    device.emitAlignmentEvent(Payment::ExecutiveAlignmentEventLine, 40, 3, 125, 2);
    device.emitAlignmentEvent(Payment::ExecutiveAlignmentEventFailure, 60, 5, -1, 1);
    QCOMPARE(events.count(), 3);
    // The expected enum is wrapped with fromValue, so the variants are compared as the enum type
    // and not as a bare number.
    QCOMPARE(events.at(1), (QVariantList { QVariant::fromValue(Payment::ExecutiveAlignmentEventLine), 40, 3, 125, 2 }));
    QCOMPARE(
        events.at(2), (QVariantList { QVariant::fromValue(Payment::ExecutiveAlignmentEventFailure), 60, 5, -1, 1 }));
    QCOMPARE(
        events.at(0).first().value<Payment::ExecutiveAlignmentEventType>(), Payment::ExecutiveAlignmentEventStarted);
}

QTEST_GUILESS_MAIN(TestExecutiveChangeGiverDevice)

#include "tst_executivechangegiverdevice.moc"
