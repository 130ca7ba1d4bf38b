/*
 * Exercises the bill validator device on its own, with no protocol or line behind it: bill lists
 * are handed in as if read over MDB, settings are merged over them, and values, signals and log
 * lines are read back. Amounts travel with a number of decimals, where -1 asks for the device's
 * own. Being operational gates the results: until then credits read as 0 and merges are refused,
 * and leaving that state empties the bill list.
 */
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "MdbTokenLists.h"

#include "payment/devices/BillValidatorDevice.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

// The token has no parent. Lists that a test keeps are freed with qDeleteAll; those passed to
// setBillsFromMDB are left to the device.
Token *bill(int value, int count, bool routable = true)
{
    auto *token = new Token;
    token->setTokenType(Token::TokenTypeBill);
    token->setValue(value);
    token->setCount(count);
    token->setRoutable(routable);
    return token;
}

} // namespace

class TestBillValidatorDevice : public QObject
{
    Q_OBJECT

private slots:
    void defaultsAndEscrow();
    void mergeSettings();
    void mergeRefusals();
    void recyclableCredit_data();
    void recyclableCredit();
    void validatorLost();
};

void TestBillValidatorDevice::defaultsAndEscrow()
{
    BillValidatorDevice validator;
    QCOMPARE(validator.type(), PaymentDevice::TypeBillValidator);
    QCOMPARE(validator.deviceName, QStringLiteral("BA"));
    QCOMPARE(validator.decimals(), 0);
    QCOMPARE(int(validator.featureLevel()), 1);
    QVERIFY(validator.bills().isEmpty());
    QCOMPARE(validator.escrowCredit(-1), 0);

    QSignalSpy settings(&validator, &BillValidatorDevice::billsChangedFromSettings);
    validator.setEscrowPosition(true);
    validator.setEscrowPosition(true);
    QCOMPARE(settings.count(), 1);

    validator.setDecimals(2);
    QSignalSpy escrow(&validator, &BillValidatorDevice::escrowCreditChanged);
    // With 2 decimals on the device, 5 at 0 decimals and 500 at 2 decimals are the same amount, so
    // the second call changes nothing and sends no signal. Read at 1 decimal below, it gives 50.
    validator.setEscrowCredit(5, 0);
    validator.setEscrowCredit(500, 2);
    QCOMPARE(escrow.count(), 1);
    QCOMPARE(validator.escrowCredit(-1), 0); // not operational
    validator.setOperational(true);
    QCOMPARE(validator.escrowCredit(1), 50);

    QSignalSpy mode(&validator, &BillValidatorDevice::exactChangeModeChanged);
    validator.setExactChangeMode(true);
    validator.setExactChangeMode(true);
    QCOMPARE(mode.count(), 1);
}

void TestBillValidatorDevice::mergeSettings()
{
    BillValidatorDevice validator;
    LogLineCatcher catcher;
    QVERIFY(validator.setBillsFromMDB(mdbtokens::billTypes(3)));
    QVERIFY(anyContains(
        trimmedMessages(catcher, LogLevel::Debug), QStringLiteral("BillValidatorDevice::setBillsFromMDB++")));
    QSignalSpy fromMdb(&validator, &BillValidatorDevice::billsChangedFromMdb);
    validator.setOperational(true);
    QCOMPARE(fromMdb.count(), 1);

    // The settings' copy: coupons valued, change asked for, the 500 bill refused.
    QList<Token *> settings;
    Token::deepCopyTokensList(&settings, validator.bills(), false);
    for (Token *configured : settings) {
        configured->setRoutable(true);
        configured->setChangeEnabled(true);
        if (configured->isVendToken())
            configured->setValue(30 + configured->line());
        if (configured->value() == 500)
            configured->setAccepted(false);
    }
    QSignalSpy fromSettings(&validator, &BillValidatorDevice::billsChangedFromSettings);
    QVERIFY(validator.updateBillsFromPaymentSettings(settings));
    QCOMPARE(fromSettings.count(), 1);
    QList<int> values;
    for (Token const *device : validator.bills()) {
        values.append(device->value());
        // The merge takes over the accepted flag and the coupon values, but leaves the change flag
        // alone although the settings ask for it.
        QVERIFY(!device->changeEnabled());
        QCOMPARE(device->accepted(), device->value() != 500);
    }
    QCOMPARE(values, (QList<int> { 200, 500, 1000, 33, 34 }));
    qDeleteAll(settings);
}

void TestBillValidatorDevice::mergeRefusals()
{
    BillValidatorDevice validator;
    // The first two entries match the device's 500 and 1000; the third differs, 5000 against 2000.
    // As all three are marked not accepted, a merge that wrote while it compared would leave the
    // first two bills refused, and the checks on accepted() would show it.
    QList<Token *> settings { bill(500, 0), bill(1000, 0), bill(5000, 0) };
    for (Token *configured : settings)
        configured->setAccepted(false);
    LogLineCatcher catcher;
    validator.setBillsFromMDB({ bill(500, 0), bill(1000, 0), bill(2000, 0) });
    QVERIFY(!validator.updateBillsFromPaymentSettings(settings)); // not operational: no word
    QVERIFY(trimmedMessages(catcher, LogLevel::Error).isEmpty());

    validator.setOperational(true);
    QSignalSpy fromSettings(&validator, &BillValidatorDevice::billsChangedFromSettings);
    QVERIFY(!validator.updateBillsFromPaymentSettings(settings.mid(1)));
    QVERIFY(anyContains(trimmedMessages(catcher, LogLevel::Error),
        QStringLiteral("Settings and BVD bills lists have different sizes !")));
    QVERIFY(!validator.updateBillsFromPaymentSettings(settings));
    QVERIFY(anyContains(trimmedMessages(catcher, LogLevel::Error), QStringLiteral("Bills have different values !")));
    // Refused as a whole: no bill is updated.
    QVERIFY(validator.bills().at(0)->accepted());
    QVERIFY(validator.bills().at(1)->accepted());
    QVERIFY(validator.bills().at(2)->accepted());
    QCOMPARE(fromSettings.count(), 0);
    // The third entry now differs in type as well as in value, and the type is what has to be
    // reported.
    settings.at(2)->setTokenType(Token::TokenTypeCoupon);
    QVERIFY(!validator.updateBillsFromPaymentSettings(settings));
    QVERIFY(anyContains(trimmedMessages(catcher, LogLevel::Error), QStringLiteral("Bills have different types !")));
    qDeleteAll(settings);
}

void TestBillValidatorDevice::recyclableCredit_data()
{
    // requestDecimals applies to the request and to the expected answer, while the log line stays
    // in the device's decimals. In the first row 2500 is met with one 1000 and two 500 bills, 2000
    // in all, since the 2000 type is empty.
    QTest::addColumn<int>("deviceDecimals");
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("requestDecimals");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("line");
    // Bill types 500, 1000 and 2000 holding 2, 1 and 0 bills, and a non-routable 200 holding 5.
    QTest::newRow("largest first") << 0 << 2500 << -1 << 2000 << "Recycler can dispense 2000 for requested change 2500";
    QTest::newRow("exact") << 0 << 1500 << 0 << 1500 << "Recycler can dispense 1500 for requested change 1500";
    // The 200 bills would fit but are not routable, and 500 is too large, so nothing can be paid.
    QTest::newRow("nothing small enough") << 0 << 300 << -1 << 0 << "Recycler can dispense 0 for requested change 300";
    QTest::newRow("in the facade's decimals")
        << 0 << 250000 << 2 << 200000 << "Recycler can dispense 2000 for requested change 2500";
    // 150099 at 2 decimals is cut to 1500 in the device's whole units; the answer is scaled back
    // up to 150000.
    QTest::newRow("truncated request") << 0 << 150099 << 2 << 150000
                                       << "Recycler can dispense 1500 for requested change 1500";
    // 250 at 0 decimals becomes 2500 at the device's 1 decimal, and the 2000 found goes back as
    // 200.
    QTest::newRow("device with more decimals")
        << 1 << 250 << 0 << 200 << "Recycler can dispense 2000 for requested change 2500";
}

void TestBillValidatorDevice::recyclableCredit()
{
    QFETCH(int, deviceDecimals);
    QFETCH(int, requested);
    QFETCH(int, requestDecimals);
    QFETCH(int, expected);
    QFETCH(QString, line);
    BillValidatorDevice validator;
    validator.setDecimals(deviceDecimals);
    validator.setBillsFromMDB({ bill(200, 5, false), bill(500, 2), bill(1000, 1), bill(2000, 0) });
    QCOMPARE(validator.getRecyclableCredit(requested, requestDecimals), 0); // not operational
    QCOMPARE(validator.recyclerCredit(-1), 0);
    validator.setOperational(true);
    LogLineCatcher catcher;
    QCOMPARE(validator.getRecyclableCredit(requested, requestDecimals), expected);
    QStringList const debug = trimmedMessages(catcher, LogLevel::Debug);
    QCOMPARE(debug.size(), 1);
    QVERIFY2(debug.first().startsWith(QLatin1String("int BillValidatorDevice::getRecyclableCredit(int, int) const")),
        qPrintable(debug.first()));
    QVERIFY2(debug.first().endsWith(QLatin1Char('"') + line + QLatin1Char('"')), qPrintable(debug.first()));
    // The non-routable bills still count in the recycler.
    QCOMPARE(validator.recyclerCredit(-1), 3000);
}

void TestBillValidatorDevice::validatorLost()
{
    BillValidatorDevice validator;
    validator.setBillsFromMDB(mdbtokens::billTypes(0));
    validator.setOperational(true);
    // A QPointer turns null when its object is deleted, which lets the test follow the token after
    // the device has dropped it.
    QPointer<Token> const first = validator.bills().first();
    QSignalSpy fromMdb(&validator, &BillValidatorDevice::billsChangedFromMdb);
    validator.setOperational(false);
    QVERIFY(validator.bills().isEmpty());
    QCOMPARE(fromMdb.count(), 1);
    // The token outlives the call that dropped it and goes once QTRY_VERIFY runs the event loop,
    // so code still holding the pointer during the call does not lose it.
    QVERIFY(first);
    QTRY_VERIFY(!first);
    // Both lists are empty here, so a size difference cannot be what refuses the merge.
    QVERIFY(!validator.updateBillsFromPaymentSettings({}));
}

QTEST_GUILESS_MAIN(TestBillValidatorDevice)

#include "tst_billvalidatordevice.moc"
