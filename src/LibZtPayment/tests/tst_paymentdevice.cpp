/*
 * Checks the amounts, flags, capabilities and self-test of AbstractPaymentDevice, and the Token
 * objects that describe coins, bills and vend tokens. ProbeDevice writes its hooks and its signals
 * into one list, so a test can compare their order and not just their number. Amounts go in with a
 * number of decimals and are stored in the device's own, and the credit reads 0 until the device
 * is operational. Tokens are compared through fields(), which packs their state into one string.
 * The tests stay on one thread, and the timed ones wait with the event loop running.
 */
#include "Log.h"
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"

#include "payment/Payment.h"
#include "payment/devices/AbstractPaymentDevice.h"
#include "payment/devices/Token.h"

#include <QSignalSpy>
#include <QTest>

#include <limits>
#include <memory>

namespace {

// A device that records its hooks together with the signals, in the order they happen.
class ProbeDevice : public AbstractPaymentDevice
{
public:
    // The lambdas are called directly at the moment a signal is emitted, so their entries fall
    // between those of the hooks in true order. The connections end with the device, which is the
    // sender itself.
    explicit ProbeDevice(PaymentDevice::Type type = PaymentDevice::TypeAudit)
        : AbstractPaymentDevice(type)
    {
        connect(this, &AbstractPaymentDevice::enabledChanged, [this] { events << QStringLiteral("enabledChanged"); });
        connect(
            this, &AbstractPaymentDevice::inhibitedChanged, [this] { events << QStringLiteral("inhibitedChanged"); });
        connect(this, &AbstractPaymentDevice::operationalChanged,
            [this] { events << QStringLiteral("operationalChanged"); });
        connect(this, &AbstractPaymentDevice::creditChanged, [this] { events << QStringLiteral("creditChanged"); });
    }

    QStringList events;
    // Kept apart from events, since the credit hook also runs when the amount has not changed and
    // has no signal beside it then.
    QList<int> credits;

protected:
    // The hooks read the value back through the getter and not from an argument, so "payment 1"
    // also shows that the new value is stored before the hook is called.
    void onSetPaymentEnabled() override { events << QStringLiteral("payment %1").arg(paymentEnabled()); }
    void onSetConfigEnabled() override { events << QStringLiteral("config %1").arg(configEnabled()); }
    void onSetInhibited() override { events << QStringLiteral("inhibited %1").arg(isInhibited()); }
    void onSetOperational() override { events << QStringLiteral("operational %1").arg(operational()); }
    void onSetCredit(int credit) override { credits << credit; }
};

Token *makeToken(Token::TokenType type, int value, int line = -1)
{
    // The token has no parent, so the caller owns it and must delete it. What is not set here
    // keeps its default: count 0, all four flags on, database id -1.
    auto *token = new Token;
    token->setTokenType(type);
    token->setValue(value);
    token->setLine(line);
    return token;
}

// Type, count, value, accepted, exact change, change enabled, routable, line, inserted count and database id.
QString fields(Token const &token)
{
    return QStringLiteral("%1 %2 %3 %4%5%6%7 %8 %9 %10")
        .arg(int(token.type()))
        .arg(token.count())
        .arg(token.value())
        .arg(token.accepted() ? 'a' : '-')
        .arg(token.acceptedExactChange() ? 'e' : '-')
        .arg(token.changeEnabled() ? 'c' : '-')
        .arg(token.routable() ? 'r' : '-')
        .arg(token.line())
        .arg(token.insertedCount())
        .arg(token.dbId());
}

} // namespace

class TestPaymentDevice : public QObject
{
    Q_OBJECT

private slots:
    void convertDecimalPlaces_data();
    void convertDecimalPlaces();
    void creditFollowsOperational();
    void setCreditConvertsAndCallsItsHook();
    void increaseCreditSaturates_data();
    void increaseCreditSaturates();
    void decimalsReinterpretTheStoredAmounts();
    void flagsAnnounceOnceAfterTheirHook();
    void capabilityLog_data();
    void capabilityLog();
    void deviceTest();
    void identificationKeptPrintable_data();
    void identificationKeptPrintable();

    void tokenDefaultsAndSetters();
    void routableClearsChangeEnabled();
    void decreaseCount();
    void insertedCountLimit_data();
    void insertedCountLimit();
    void copies();
    void deepCopyTokensList();
    void orderingAndDump();
};

void TestPaymentDevice::convertDecimalPlaces_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("expected");
    // -1 stands for the amount's own decimals, on either side, and leaves the value as it is.
    QTest::newRow("own decimals on the left") << 150 << -1 << 3 << 150;
    QTest::newRow("own decimals on the right") << 150 << 2 << -1 << 150;
    QTest::newRow("equal") << 150 << 2 << 2 << 150;
    // The value is scaled by ten for each decimal of difference: from 1 to 3 gives 15 * 100 =
    // 1500, and the next row takes the same way back.
    QTest::newRow("more") << 15 << 1 << 3 << 1500;
    QTest::newRow("fewer") << 1500 << 3 << 1 << 15;
    // Digits that do not fit are cut off and not rounded: 159 becomes 15, not 16. The negative row
    // gives -15, where rounding down would give -16.
    QTest::newRow("truncated") << 159 << 2 << 1 << 15;
    QTest::newRow("negative truncated toward zero") << -159 << 2 << 1 << -15;
}

void TestPaymentDevice::convertDecimalPlaces()
{
    QFETCH(int, value);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, expected);
    QCOMPARE(Payment::convertDecimalPlaces(value, from, to), expected);
    // The device's amount operations go through the same conversion.
    ProbeDevice device;
    device.setOperational(true);
    // Only the row from 2 to -1 gets here. The device is set to two decimals, so 150 is stored
    // unscaled and must come back as 150.
    if (from >= 0 && to == -1) {
        device.setDecimals(from);
        device.setCredit(value, from);
        QCOMPARE(device.credit(to), expected);
    }
}

void TestPaymentDevice::creditFollowsOperational()
{
    ProbeDevice device;
    device.setCredit(150, 2);
    device.setMaximumCredit(500, 2);
    // The credit is hidden while the device is not operational, but the maximum is not: 500 with
    // two decimals reads as 50 with one.
    QCOMPARE(device.credit(), 0);
    QCOMPARE(device.maximumCredit(1), 50);
    device.setOperational(true);
    QCOMPARE(device.credit(), 150);
    // A new device counts in two decimals, so 150 is 1.50 and reads as 1 without decimals.
    QCOMPARE(device.credit(0), 1);
    device.setOperational(false);
    QCOMPARE(device.credit(), 0);
    QCOMPARE(device.maximumCredit(-1), 500);
    device.setOperational(true);
    QCOMPARE(device.credit(), 150); // stored all along
}

void TestPaymentDevice::setCreditConvertsAndCallsItsHook()
{
    ProbeDevice device;
    device.setOperational(true);
    QSignalSpy credit(&device, &AbstractPaymentDevice::creditChanged);
    // 15 with one decimal is stored as 150 with two. The second, equal call emits no signal but
    // still runs the hook, so a device sees each request even when the amount stays the same.
    device.setCredit(15, 1);
    device.setCredit(15, 1);
    QCOMPARE(device.credit(), 150);
    QCOMPARE(credit.count(), 1);
    QCOMPARE(device.credits, (QList<int> { 150, 150 }));

    // The last argument suppresses creditChanged: the new amount is stored while the signal count
    // stays at 1.
    device.setCredit(300, -1, false);
    QCOMPARE(device.credit(), 300);
    QCOMPARE(credit.count(), 1);

    // 2 without decimals adds 200 to the 300, giving 500. Taking off 80 with one decimal, which is
    // 800, would go below zero and stops at 0. Each of the two calls emits once, so the signal
    // count rises from 1 to 3.
    device.increaseCredit(2, 0);
    QCOMPARE(device.credit(), 500);
    device.decreaseCredit(80, 1);
    QCOMPARE(device.credit(), 0); // floored
    QCOMPARE(credit.count(), 3);
    QCOMPARE(device.credits.last(), 0);

    QSignalSpy maximum(&device, &AbstractPaymentDevice::maximumCreditChanged);
    // 5 without decimals and 500 with two are the same stored amount, so only the first call is a
    // change.
    device.setMaximumCredit(5, 0);
    device.setMaximumCredit(500, 2);
    QCOMPARE(maximum.count(), 1);
}

void TestPaymentDevice::increaseCreditSaturates_data()
{
    int const top = std::numeric_limits<int>::max();
    QTest::addColumn<int>("credit");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("saturated");

    // The sum lands exactly on the largest int, which is still in range and must not warn. One
    // more, in the next row, is enough to saturate.
    QTest::newRow("up to the top") << top - 10 << 10 << -1 << false;
    QTest::newRow("past the top") << top - 10 << 11 << -1 << true;
    // The bills a validator reported stacked, one after the other.
    QTest::newRow("bills past the top") << 2139586680 << 10092390 << -1 << true;
    // The range has to be checked after the conversion: 1 without decimals becomes 100, which goes
    // 50 past the top, although adding the plain 1 would fit.
    QTest::newRow("past the top once converted") << top - 50 << 1 << 0 << true;
}

void TestPaymentDevice::increaseCreditSaturates()
{
    QFETCH(int, credit);
    QFETCH(int, value);
    QFETCH(int, decimals);
    QFETCH(bool, saturated);

    LogLineCatcher catcher;
    ProbeDevice device;
    device.setOperational(true);
    // -1 takes the start value as it is. Any scaling of a number this close to the top would
    // already overflow before the increase under test.
    device.setCredit(credit, -1);
    device.increaseCredit(value, decimals);
    // Never wrapped to a negative credit.
    QCOMPARE(device.credit(), std::numeric_limits<int>::max());
    // Each row ends at the same credit, so the Warning is what tells an exact fit from a sum that
    // was cut.
    QCOMPARE(anyContains(trimmedMessages(catcher, LogLevel::Warning), QStringLiteral("is out of range, saturated to")),
        saturated);
}

// The identification goes into the EVA-DTS report's fields and the log as the peripheral sent it: a separator or
// a line end would split the report's element, so such characters are kept as '?', with a Warning.
void TestPaymentDevice::identificationKeptPrintable_data()
{
    QTest::addColumn<QString>("received");
    QTest::addColumn<QString>("kept");

    QTest::newRow("plain") << QStringLiteral("SN_SIMU 0123") << QStringLiteral("SN_SIMU 0123");
    QTest::newRow("not reported") << QString() << QString();
    QTest::newRow("element separator") << QStringLiteral("SN*0123") << QStringLiteral("SN?0123");
    // Replacement goes character by character, so the two characters of the line end give two
    // question marks and the length is kept.
    QTest::newRow("line end") << QStringLiteral("SN\r\n0123") << QStringLiteral("SN??0123");
    // The character is added as a QChar because a hex escape inside the literal would also swallow
    // the digits that follow it.
    QTest::newRow("control byte") << QStringLiteral("SN") + QChar(0x01) + QStringLiteral("0123")
                                  << QStringLiteral("SN?0123");
    QTest::newRow("beyond ASCII") << QStringLiteral("SN") + QChar(0xE9) + QStringLiteral("0123")
                                  << QStringLiteral("SN?0123");
}

void TestPaymentDevice::identificationKeptPrintable()
{
    QFETCH(QString, received);
    QFETCH(QString, kept);

    LogLineCatcher catcher;
    ProbeDevice device(PaymentDevice::TypeChangeGiver);
    // The same text goes into the four fields, so one row checks that none of them skips the
    // replacement.
    device.setIdentification(received, received, received, received);
    QCOMPARE(device.manufacturerCode(), kept);
    QCOMPARE(device.serialNumber(), kept);
    QCOMPARE(device.modelRevision(), kept);
    QCOMPARE(device.softwareRevision(), kept);
    // A text not reported stays null, which the reports write as "0".
    QCOMPARE(device.serialNumber().isNull(), kept.isNull());
    // One Warning is due for each field that was changed, hence 4 for a row with a replaced
    // character and 0 for a text kept as received.
    int warnings = 0;
    for (QString const &message : trimmedMessages(catcher, LogLevel::Warning))
        warnings += message.contains(QStringLiteral("Identification text with characters a report cannot carry"));
    QCOMPARE(warnings, received == kept ? 0 : 4);
}

void TestPaymentDevice::decimalsReinterpretTheStoredAmounts()
{
    ProbeDevice device;
    device.setOperational(true);
    device.setCredit(150, 2);
    device.setMaximumCredit(900, 2);
    // Drops the entry left by the setup, so that the list compared at the end holds only what
    // setDecimals() caused.
    device.credits.clear();
    QSignalSpy decimals(&device, &AbstractPaymentDevice::decimalsChanged);
    QSignalSpy credit(&device, &AbstractPaymentDevice::creditChanged);
    QSignalSpy maximum(&device, &AbstractPaymentDevice::maximumCreditChanged);
    // The stored numbers are not converted: 150 meant 1.50 before and means 150 afterwards. As the
    // number is unchanged, neither amount signal is emitted, but the credit hook runs once so that
    // a device can take in the new meaning. The repeated call does nothing.
    device.setDecimals(0);
    device.setDecimals(0);
    QCOMPARE(device.decimals(), 0);
    QCOMPARE(device.credit(), 150);
    QCOMPARE(device.maximumCredit(-1), 900);
    QCOMPARE(decimals.count(), 1);
    QCOMPARE(credit.count(), 0);
    QCOMPARE(maximum.count(), 0);
    QCOMPARE(device.credits, (QList<int> { 150 }));
}

void TestPaymentDevice::flagsAnnounceOnceAfterTheirHook()
{
    ProbeDevice device;
    device.setPaymentEnabled(true);
    device.setPaymentEnabled(true);
    // Leaves no entry in events: the flag starts out true, so this is no change.
    device.setConfigEnabled(true); // already true
    device.setConfigEnabled(false);
    device.setInhibited(true);
    device.setInhibited(true);
    device.setOperational(true);
    device.setOperational(true);
    // Each change gives its hook first and its signal second, and a repeated call adds nothing.
    // The payment and config flags share enabledChanged, so a listener must read both getters to
    // learn which one moved.
    QCOMPARE(device.events,
        (QStringList { "payment 1", "enabledChanged", "config 0", "enabledChanged", "inhibited 1", "inhibitedChanged",
            "operational 1", "operationalChanged" }));
    QCOMPARE(device.property("configEnabled").toBool(), false);
    // Writing through the property system ends in the same hook and signal as the setter. mid(8)
    // skips the eight entries already compared above.
    QVERIFY(device.setProperty("isInhibited", false));
    QCOMPARE(device.events.mid(8), (QStringList { "inhibited 0", "inhibitedChanged" }));
}

void TestPaymentDevice::capabilityLog_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<quint32>("capabilities");
    QTest::addColumn<QStringList>("lines");
    // Even with the low eight bits set, this type prints nothing, not even the heading.
    QTest::newRow("bill validator logs nothing")
        << int(PaymentDevice::TypeBillValidator) << quint32(0xff) << QStringList();
    // The bits are read according to the device type, so the type decides which lines appear. Here
    // 0x01 is the only capability listed for a change giver, while 0x04 in the next row turns on
    // Multivend in the cashless list of seven.
    QTest::newRow("change giver") << int(PaymentDevice::TypeChangeGiver) << quint32(0x01)
                                  << QStringList { "Device capabilites :", "  - Give change       : true" };
    QTest::newRow("cashless with multivend")
        << int(PaymentDevice::TypeCashless) << quint32(0x04)
        << QStringList { "Device capabilites :", "  - Restore funds     : false", "  - Multivend         : true",
               "  - Display           : false", "  - Vend/Cash sale    : false", "  - Always idle       : false",
               "  - Fake Always idle  : false", "  - Remote Vend       : false" };
}

void TestPaymentDevice::capabilityLog()
{
    QFETCH(int, type);
    QFETCH(quint32, capabilities);
    QFETCH(QStringList, lines);
    ProbeDevice device { PaymentDevice::Type(type) };
    QSignalSpy changed(&device, &AbstractPaymentDevice::capabilitiesChanged);
    // Clearing a new device is announced as well, so the clear and the two additions make three
    // signals, whether or not a bit changed.
    device.clearCapabilities();
    device.addCapability(capabilities);
    device.addCapability(capabilities); // already set: announced all the same
    QCOMPARE(changed.count(), 3);
    // Made only now, so that the caught lines are those of displayCapabilities() and not of the
    // calls above.
    LogLineCatcher catcher;
    device.displayCapabilities();
    QStringList const debug = trimmedMessages(catcher, LogLevel::Debug);
    // Compared before the loop, because at(i) needs as many caught lines as expected ones. With an
    // empty list the loop does not run and this check is the whole test.
    QCOMPARE(debug.size(), lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        QVERIFY2(debug.at(i).startsWith(QLatin1String("void AbstractPaymentDevice::displayCapabilities()")),
            qPrintable(debug.at(i)));
        QVERIFY2(debug.at(i).endsWith(lines.at(i)), qPrintable(debug.at(i)));
    }
    for (LogLineCatcher::Line const &line : catcher.lines)
        QVERIFY(line.modules.contains(Log::Payment));
    device.removeCapability(capabilities);
    QVERIFY(!device.hasCapability(0x04));
    QCOMPARE(changed.count(), 4);
}

void TestPaymentDevice::deviceTest()
{
    ProbeDevice device;
    QSignalSpy start(&device, &AbstractPaymentDevice::deviceTestStart);
    QSignalSpy failed(&device, &AbstractPaymentDevice::deviceTestFailed);

    // Timed out: one failure, even after a restart within the time-out.
    device.startDeviceTest(60);
    // The restart comes 20 ms into the 60 ms time-out, so the first run is still open. Both calls
    // emit deviceTestStart, but they must share one time-out.
    QTest::qWait(20);
    device.startDeviceTest(60);
    QCOMPARE(start.count(), 2);
    QTRY_COMPARE(failed.count(), 1);
    // Longer than one full time-out, so a timer left over from the first start would show up as a
    // second failure.
    QTest::qWait(80);
    QCOMPARE(failed.count(), 1);
    QVERIFY(!device.isDeviceTestRunning());

    // Passed: the time-out never reports it failed afterwards.
    device.startDeviceTest(50);
    // The device listens to its own signal: emitting it is enough to end the running test and stop
    // the time-out. The wait below is twice the 50 ms, so a timer still running would have fired.
    emit device.deviceTestPassed();
    QVERIFY(!device.isDeviceTestRunning());
    QTest::qWait(100);
    QCOMPARE(failed.count(), 1);
}

void TestPaymentDevice::tokenDefaultsAndSetters()
{
    Token token;
    // A new token has no type, line or database id yet (-1 each), zero amounts and counts, and its
    // four flags on.
    QCOMPARE(fields(token), QStringLiteral("-1 0 0 aecr -1 0 -1"));
    QVERIFY(!token.escrowEnabled());
    QVERIFY(!token.isVendToken());

    QSignalSpy type(&token, &Token::tokenTypeChanged);
    QSignalSpy count(&token, &Token::countChanged);
    QSignalSpy line(&token, &Token::lineChanged);
    QSignalSpy accepted(&token, &Token::acceptedChanged);
    QSignalSpy value(&token, &Token::valueChanged);
    token.setTokenType(Token::TokenTypeCoupon);
    token.setTokenType(Token::TokenTypeCoupon);
    // The type is announced on every call, even when it stays the same, unlike the count, line and
    // accepted flag below.
    QCOMPARE(type.count(), 2); // every call
    QVERIFY(token.isVendToken());
    token.setTokenType(Token::TokenTypeVendToken);
    QVERIFY(token.isVendToken());
    for (Token::TokenType other : { Token::TokenTypeCoin, Token::TokenTypeBill, Token::TokenTypeParallel }) {
        token.setTokenType(other);
        QVERIFY(!token.isVendToken());
    }
    token.setValue(50);
    token.setDbId(7);
    QCOMPARE(token.value(), 50);
    QCOMPARE(token.dbId(), 7);
    // setValue() changes the value without emitting valueChanged, so code that shows values cannot
    // rely on that signal here. The count is checked once more at the end, after the other
    // setters.
    QCOMPARE(value.count(), 0);
    token.setCount(4);
    token.setCount(4);
    token.increaseCount(0);
    // 4 + 3 gives 7. Of the four calls only the first setCount() and this one change the number,
    // hence two signals; adding 0 is no change.
    token.increaseCount(3);
    QCOMPARE(token.count(), 7);
    QCOMPARE(count.count(), 2);
    token.setLine(2);
    token.setLine(2);
    QCOMPARE(line.count(), 1);
    token.setAccepted(false);
    token.setAccepted(false);
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(value.count(), 0);
}

void TestPaymentDevice::routableClearsChangeEnabled()
{
    Token token;
    QStringList order;
    connect(&token, &Token::routableChanged, [&order] { order << QStringLiteral("routable"); });
    connect(&token, &Token::changeEnabledChanged, [&order] { order << QStringLiteral("change"); });
    // A token that cannot be routed cannot be used for change either, so the second flag is
    // switched off too. routableChanged comes first, and by the time both signals are out both
    // flags are off.
    token.setRoutable(false);
    QVERIFY(!token.changeEnabled());
    QCOMPARE(order, (QStringList { "routable", "change" }));
    // Turning routing back on does not restore the change flag, so whoever wants it must set it
    // again afterwards.
    token.setRoutable(true);
    QVERIFY(token.routable());
    QVERIFY(!token.changeEnabled());
    token.setRoutable(true);
    // Only the number is compared: the two calls with true add two entries to the two above.
    QCOMPARE(order.size(), 4);
}

void TestPaymentDevice::decreaseCount()
{
    Token token;
    token.setCount(3);
    QSignalSpy count(&token, &Token::countChanged);
    LogLineCatcher catcher;
    token.decreaseCount(0);
    QCOMPARE(count.count(), 0);
    token.decreaseCount(2);
    QCOMPARE(token.count(), 1);
    QVERIFY(trimmedMessages(catcher, LogLevel::Warning).isEmpty());
    // Only one token is left, so taking off 5 stops at 0 and does not give -4. It is logged as a
    // Warning but still counts as a change and is announced.
    token.decreaseCount(5);
    QCOMPARE(token.count(), 0);
    QCOMPARE(count.count(), 2);
    QCOMPARE(trimmedMessages(catcher, LogLevel::Warning),
        (QStringList { "void Token::decreaseCount(int) decrease argument > m_count !" }));
}

void TestPaymentDevice::insertedCountLimit_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("inserted");
    QTest::addColumn<int>("stored");
    // Count and inserted count together may reach 255, and only the inserted count is cut: 245 +
    // 10 just fits, 246 + 10 stores 9 and 250 + 10 stores 5. With a count of 300 the room would be
    // negative, and 0 is stored.
    QTest::newRow("room") << 100 << 10 << 10;
    QTest::newRow("just below") << 245 << 10 << 10;
    QTest::newRow("reaching 256") << 246 << 10 << 9;
    QTest::newRow("limited") << 250 << 10 << 5;
    QTest::newRow("at the limit") << 255 << 3 << 0;
    QTest::newRow("beyond the limit") << 300 << 3 << 0;
}

void TestPaymentDevice::insertedCountLimit()
{
    QFETCH(int, count);
    QFETCH(int, inserted);
    QFETCH(int, stored);
    Token token;
    // The count has to be set first, since setInsertedCount() works out the remaining room from
    // the count at the time of the call.
    token.setCount(count);
    token.setInsertedCount(inserted);
    QCOMPARE(token.insertedCount(), stored);
}

void TestPaymentDevice::copies()
{
    // A reported coin that goes nowhere, with change enabled left on by its maker.
    Token source;
    source.setTokenType(Token::TokenTypeCoin);
    source.setValue(50);
    source.setLine(3);
    source.setDbId(12);
    source.setCount(7);
    source.setInsertedCount(2);
    source.setAccepted(false);
    source.setRoutable(false);
    // Must come after setRoutable(false), which would switch the flag off again. This order gives
    // a token that is not routable but still has change enabled, the case the copies have to deal
    // with.
    source.setChangeEnabled(true);
    source.setEscrowEnabled(true);

    Token owner;
    std::unique_ptr<Token> const copy(new Token(source));
    QCOMPARE(copy->parent(), nullptr);
    // The copy constructor takes over the counts and the routing but drops the change flag, as the
    // source is not routable. The escrow flag is not copied at all.
    QCOMPARE(fields(*copy), QStringLiteral("0 7 50 -e-- 3 2 12"));
    QVERIFY(!copy->escrowEnabled());

    // Full copy: counts and routing follow, change only where routable.
    Token full;
    // Watches changeEnabledChanged alone. The flag goes from its default on to off during the
    // copy, yet nothing is emitted, so listeners of the target do not learn of it.
    QSignalSpy anything(&full, &Token::changeEnabledChanged);
    full.copy(source, false);
    QCOMPARE(fields(full), QStringLiteral("0 7 50 -e-- 3 2 12"));
    QCOMPARE(anything.count(), 0);

    // Configuration only: the target keeps what the peripheral reports.
    Token configured;
    configured.setCount(4);
    configured.setRoutable(false);
    configured.copy(source, true);
    // Count 4, inserted count 0 and the routing are the target's own, the rest comes from the
    // source. The change flag is taken over as it stands, so it stays on although the target is
    // not routable.
    QCOMPARE(fields(configured), QStringLiteral("0 4 50 -ec- 3 0 12"));
}

void TestPaymentDevice::deepCopyTokensList()
{
    QList<Token *> source { makeToken(Token::TokenTypeCoin, 10, 0), makeToken(Token::TokenTypeCoin, 20, 1) };
    source.at(1)->setRoutable(false);
    source.at(1)->setChangeEnabled(true);
    source.at(0)->setCount(5);

    // Equal lengths: the destination keeps its objects.
    QList<Token *> destination { new Token, new Token };
    // A copy of the pointers, so the comparisons below show that the same token objects are still
    // in place and were only filled with new data.
    QList<Token *> const before = destination;
    // With true only the configuration is copied: the first token keeps count 0 although the
    // source has 5, and the second stays routable. The full copy that follows brings in the 5 and
    // turns routing and change off for the second.
    Token::deepCopyTokensList(&destination, source, true);
    QCOMPARE(destination, before);
    QCOMPARE(fields(*destination.at(0)), QStringLiteral("0 0 10 aecr 0 0 -1"));
    QCOMPARE(fields(*destination.at(1)), QStringLiteral("0 0 20 aecr 1 0 -1"));
    Token::deepCopyTokensList(&destination, source, false);
    QCOMPARE(destination, before);
    QCOMPARE(fields(*destination.at(0)), QStringLiteral("0 5 10 aecr 0 0 -1"));
    QCOMPARE(fields(*destination.at(1)), QStringLiteral("0 0 20 ae-- 1 0 -1"));

    // Different lengths: replaced by full copies, the old tokens deleted later.
    QPointer<Token> const old = destination.at(0);
    // The source now has three tokens and the destination two, so they can no longer be matched
    // one by one.
    source.append(makeToken(Token::TokenTypeVendToken, 0, 9));
    Token::deepCopyTokensList(&destination, source, true);
    QCOMPARE(destination.size(), 3);
    QVERIFY(!destination.contains(old.data()));
    // Although true was passed, the new tokens are full copies: they carry the count 5 and the
    // cleared routing of the source, as there is no old state to keep.
    QCOMPARE(fields(*destination.at(0)), QStringLiteral("0 5 10 aecr 0 0 -1"));
    QCOMPARE(fields(*destination.at(1)), QStringLiteral("0 0 20 ae-- 1 0 -1"));
    // The replaced token is still alive, so a pointer held elsewhere stays usable until the event
    // loop gets to the deletion. QPointer turns null once that has happened.
    QVERIFY(old);
    // Deferred deletions are not run by an ordinary pass over posted events at this level, so the
    // event type is named.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!old);
    // A QList of pointers does not delete what it holds, so the test frees both the copies and the
    // source tokens.
    qDeleteAll(destination);
    qDeleteAll(source);
}

void TestPaymentDevice::orderingAndDump()
{
    std::unique_ptr<Token> const small(makeToken(Token::TokenTypeBill, 500));
    std::unique_ptr<Token> const large(makeToken(Token::TokenTypeBill, 1000));
    QVERIFY(Token::isSmaller(small.get(), large.get()));
    QVERIFY(!Token::isSmaller(large.get(), small.get()));
    // A token is not smaller than itself. Sorting needs such a strict comparison, as one that is
    // true for equal elements breaks the order a sort relies on.
    QVERIFY(!Token::isSmaller(small.get(), small.get()));

    small->setDbId(4);
    // Also switches change off, which is why the first dumped line shows false for both, while the
    // second keeps the defaults.
    small->setRoutable(false);
    LogLineCatcher catcher;
    Token::dumpTokensList({ small.get(), large.get() });
    QCOMPARE(trimmedMessages(catcher, LogLevel::Info),
        (QStringList {
            "Token of value  500 - dbId:  4 - type:  2 - accepted:  true - change:  false - routable:  false",
            "Token of value  1000 - dbId:  -1 - type:  2 - accepted:  true - change:  true - routable:  true" }));
}

// An application object without a GUI is enough here: the device test's time-out needs an event
// loop, but nothing is drawn.
QTEST_GUILESS_MAIN(TestPaymentDevice)

#include "tst_paymentdevice.moc"
