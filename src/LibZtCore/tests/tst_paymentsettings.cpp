/*
 * Tests the payment settings first as a bare object, with its defaults, scaled limits, texts,
 * prices and time bands, and then inside a configuration from a group file with real payment
 * devices. In the second case the configuration has to be made current with activate before tokens
 * are synchronised or a vend counts as paid. Tokens reported by a device are merged with the
 * stored rows, and the outcome is compared in the settings, on the device and in the database.
 * Further tests follow the values to the payment object, both through the setters and through a
 * full apply with its order of signals.
 */
#include "ActiveConfigurationFixture.h"
#include "LogCatcher.h"

#include "configuration/PaymentSettings.h"
#include "machine/TimeBandDataSettings.h"
#include "payment/Payment.h"
#include "payment/devices/AuditDevice.h"
#include "payment/devices/BillValidatorDevice.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "payment/devices/ParallelCoinValidatorDevice.h"
#include "payment/devices/Token.h"
#include "payment/hi/HiManager.h"

#include <QSignalSpy>
#include <QTest>

#include <climits>
#include <memory>

namespace {

// The token has no parent. Lists passed to setParallelCoinsList or to the store are deleted by the
// test afterwards, since copies or rows are kept there.
Token *token(Token::TokenType type, int value, int line, bool routable = false)
{
    auto *result = new Token;
    result->setTokenType(type);
    result->setValue(value);
    result->setLine(line);
    result->setRoutable(routable);
    return result;
}

// The coin types a changer reports as it comes up.
void reportCoins(ChangeGiverDevice *changer, QList<Token *> const &coins)
{
    // The list goes in first: becoming operational is the moment at which the device's tokens are
    // passed on, and they have to be complete by then.
    changer->setCoinsFromMDB(coins);
    changer->setOperational(true);
}

void reportBills(BillValidatorDevice *validator, QList<Token *> const &bills)
{
    validator->setBillsFromMDB(bills);
    validator->setOperational(true);
}

// A stored token with its acceptance flags.
Token *stored(Token::TokenType type, int value, int line, bool accepted, bool exact, bool change)
{
    // Stored tokens are made routable, so a change flag missing from a merged result is due to the
    // device's token and not to the stored one.
    Token *result = token(type, value, line, true);
    result->setAccepted(accepted);
    result->setAcceptedExactChange(exact);
    result->setChangeEnabled(change);
    return result;
}

QList<int> values(QList<Token *> const &tokens)
{
    QList<int> result;
    for (Token const *t : tokens)
        result.append(t->value());
    return result;
}

// Accepted, accepted in exact change and change enabled as three letters (a, e, c, or '-').
QString flags(Token const *t)
{
    // A token stored as refused but with both other flags set reads "-ec".
    return QString(t->accepted() ? 'a' : '-') + (t->acceptedExactChange() ? 'e' : '-')
        + (t->changeEnabled() ? 'c' : '-');
}

// Replaces the configuration's stored tokens by the given ones, in the group file.
bool storeTokens(ActiveConfigurationFixture &loaded, QList<Token *> const &tokens)
{
    // The old rows go first, so an empty list leaves no stored token at all. If the delete fails,
    // nothing is saved and the result is false. The tokens stay with the caller.
    return loaded.run({ QStringLiteral("DELETE FROM Payment_Cash_Settings") })
        && loaded.configuration()->loader()->saveTokens(loaded.configuration()->paymentSettings(), tokens);
}

} // namespace

class TestPaymentSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void defaults();
    void decimalsRescaleTheLimits_data();
    void decimalsRescaleTheLimits();
    void maximumPrice_data();
    void maximumPrice();
    void protocolTexts_data();
    void protocolTexts();
    void paymentTypes_data();
    void paymentTypes();
    void displayLists();
    void globalPrices_data();
    void globalPrices();
    void timeBandsStaySorted();
    void coinSynchronisation_data();
    void coinSynchronisation();
    void coinSynchronisationNeedsChangerAndConfiguration();
    void billSynchronisation();
    void applyWithoutPayment();
    void applyCallSequence();
    void settersReachThePayment();
    void parallelCoinsAndDiscounts();
    void paidAndFreeVend();
};

void TestPaymentSettings::initTestCase()
{
    // The tests leave the payment object's devices operational: its destruction does not wait for them.
    Payment::setDestructionWaitLimitMs(0);
}

void TestPaymentSettings::defaults()
{
    PaymentSettings settings;
    QCOMPARE(settings.decimalPoint(), 2);
    QCOMPARE(settings.reservationTime(), 30);
    QCOMPARE(settings.currency(), QStringLiteral("?"));
    for (int tube = 0; tube < 6; ++tube)
        QCOMPARE(settings.coinTubeLevel(tube), 1);
    QVERIFY(settings.cashlessAcceptUndefCredit());
    QVERIFY(settings.cashless1CloseSessionOnVendDenied());
    QVERIFY(settings.cashless2CloseSessionOnVendDenied());
    QVERIFY(settings.validatorEnabled());
    QVERIFY(settings.cashlessUpdatePriceList());
    // Follows from the two default decimals, see maximumPrice.
    QCOMPARE(settings.maximumPrice(), 9999);
    QCOMPARE(settings.protocol(), 0);
    QCOMPARE(settings.receiptQrCodeWaitTime(), 5);
    QCOMPARE(settings.receiptQrCodeShowTime(), 5);
    QCOMPARE(settings.cashlessDefaultPriceList(), PaymentSettings::PRICE_LIST1);
}

void TestPaymentSettings::decimalsRescaleTheLimits_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<uint>("before");
    QTest::addColumn<uint>("after");
    QTest::newRow("2 to 3 multiplies") << 2 << 3 << 250u << 2500u;
    QTest::newRow("3 to 2 drops the remainder") << 3 << 2 << 1005u << 100u;
    // A step of one decimal is a factor of ten, so two steps down divide by 100: 12345 becomes 123
    // and the remainder is lost.
    QTest::newRow("2 to 0") << 2 << 0 << 12345u << 123u;
    QTest::newRow("0 to 4") << 0 << 4 << 7u << 70000u;
    QTest::newRow("zero stays zero") << 1 << 5 << 0u << 0u;
    // Ten steps up would give 5 * 10^10, far beyond the 32-bit maximum of 4294967295; the result
    // stops there and does not wrap around.
    QTest::newRow("beyond the range stays at the largest value") << 2 << 12 << 5u << uint(UINT_MAX);
    QTest::newRow("largest value up") << 2 << 3 << uint(UINT_MAX) << uint(UINT_MAX);
    // Being the largest value does not make it special on the way down: it is divided like any
    // other and gives 429496729.
    QTest::newRow("largest value down") << 2 << 1 << uint(UINT_MAX) << uint(UINT_MAX) / 10;
}

void TestPaymentSettings::decimalsRescaleTheLimits()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(uint, before);
    QFETCH(uint, after);
    PaymentSettings settings;
    // Comes before the limits, so that they are entered in the starting decimals and not rescaled
    // while the test is still being set up.
    settings.setDecimalPoint(from);
    settings.setMaximumCashCredit(before);
    settings.setMaximumCashlessCredit(before);
    settings.setMaximumChange(before);
    QSignalSpy decimals(&settings, &PaymentSettings::decimalPointChanged);
    QSignalSpy cash(&settings, &PaymentSettings::maximumCashCreditChanged);
    QSignalSpy change(&settings, &PaymentSettings::maximumChangeChanged);

    settings.setDecimalPoint(to);
    QCOMPARE(settings.decimalPoint(), to);
    QCOMPARE(settings.maximumCashCredit(), after);
    QCOMPARE(settings.maximumCashlessCredit(), after);
    QCOMPARE(settings.maximumChange(), after);
    QCOMPARE(decimals.count(), 1);
    // The rescaled limits are not announced by their own signals. A listener that shows them has
    // to follow decimalPointChanged as well.
    QCOMPARE(cash.count(), 0);
    QCOMPARE(change.count(), 0);

    // Setting the same decimals again neither signals nor scales a second time.
    settings.setDecimalPoint(to);
    QCOMPARE(decimals.count(), 1);
    QCOMPARE(settings.maximumCashCredit(), after);
}

void TestPaymentSettings::maximumPrice_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("price");
    QTest::newRow("0") << 0 << 999999;
    QTest::newRow("1") << 1 << 99999;
    // The price is 999999 divided by ten for each decimal, without remainder: 999999 / 100 = 9999.
    QTest::newRow("2") << 2 << 9999;
    QTest::newRow("3") << 3 << 999;
    // From six decimals on the division gives 0, as 999999 is smaller than 1000000.
    QTest::newRow("6") << 6 << 0;
    QTest::newRow("9") << 9 << 0;
}

void TestPaymentSettings::maximumPrice()
{
    QFETCH(int, decimals);
    QFETCH(int, price);
    PaymentSettings settings;
    settings.setDecimalPoint(decimals);
    QCOMPARE(settings.maximumPrice(), price);
}

void TestPaymentSettings::protocolTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<bool>("error");
    QTest::newRow("None") << "None" << 0 << false;
    QTest::newRow("MDB") << "MDB" << 1 << false;
    QTest::newRow("BDV") << "BDV" << 2 << false;
    QTest::newRow("EXE") << "EXE" << 3 << false;
    // An unknown text ends at protocol 0 just like "None"; what tells them apart is the logged
    // error.
    QTest::newRow("case matters") << "mdb" << 0 << true;
    QTest::newRow("empty") << "" << 0 << true;
}

void TestPaymentSettings::protocolTexts()
{
    QFETCH(QString, text);
    QFETCH(int, protocol);
    QFETCH(bool, error);
    LogCatcher catcher;
    QCOMPARE(int(PaymentSettings::stringToProtocol(text)), protocol);
    QCOMPARE(catcher.contains(QStringLiteral("Invalid protocol string \"%1\"").arg(text), LogLevel::Error), error);
    // Only valid texts survive the way there and back; an invalid one would return as "None".
    if (!error)
        QCOMPARE(PaymentSettings::protocolToString(Payment::PaymentGeneralProtocol(protocol)), text);

    // The CCI/CSI protocol has no text of its own.
    catcher.clear();
    QCOMPARE(PaymentSettings::protocolToString(Payment::GeneralProtocolCciCsi), QStringLiteral("None"));
    QVERIFY(catcher.contains(QStringLiteral("Invalid protocol 4"), LogLevel::Error));

    PaymentSettings settings;
    // Starts from a protocol other than the expected one, 3 when 0 is expected and 0 otherwise, so
    // that the setter has a real change to announce, also for an invalid text.
    settings.setProtocol(protocol == 0 ? 3 : 0);
    QSignalSpy changed(&settings, &PaymentSettings::protocolChanged);
    settings.setProtocolString(text);
    QCOMPARE(settings.protocol(), protocol);
    QCOMPARE(changed.count(), 1);
}

void TestPaymentSettings::paymentTypes_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QStringList>("model");
    QTest::addColumn<int>("offset");
    QTest::newRow("None") << 0 << QStringList { "Coin" } << 0;
    QTest::newRow("Mdb") << 1 << QStringList { "Coin", "CashLess1", "CashLess2" } << 0;
    QTest::newRow("Bdv") << 2 << QStringList() << 0;
    // The single entry carries an offset of 3, whereas the lists that begin with "Coin" start at
    // 0. A position in the model has to be added to the offset to get the payment type.
    QTest::newRow("Exe") << 3 << QStringList { "Executive" } << 3;
    QTest::newRow("CciCsi") << 4 << QStringList() << 0;
}

void TestPaymentSettings::paymentTypes()
{
    QFETCH(int, protocol);
    QFETCH(QStringList, model);
    QFETCH(int, offset);
    PaymentSettings settings;
    settings.setProtocol(protocol);
    LogCatcher catcher;
    QCOMPARE(settings.paymentTypeModel(), model);
    QCOMPARE(settings.paymentTypeOffset(), offset);
    // An empty model is reported as an error, although the call still returns normally and the
    // offset is 0.
    QCOMPARE(catcher.contains(QStringLiteral("No type in model !"), LogLevel::Error), model.isEmpty());
}

void TestPaymentSettings::displayLists()
{
    ActiveConfigurationFixture loaded;
    loaded.activate(nullptr);
    loaded.activate(loaded.configuration());
    Payment *payment = loaded.environment()->payment();
    // The list mixes empty and filled types on purpose: of the entries with value 0, the display
    // keeps the vend token and drops the coin and the coupon.
    reportCoins(payment->changeGiverDevice(),
        { token(Token::TokenTypeCoin, 0, 0), token(Token::TokenTypeCoin, 50, 1), token(Token::TokenTypeVendToken, 0, 2),
            token(Token::TokenTypeCoupon, 0, 3), token(Token::TokenTypeVendToken, 30, 4) });
    reportBills(payment->billValidatorDevice(),
        { token(Token::TokenTypeBill, 0, 0), token(Token::TokenTypeBill, 500, 1), token(Token::TokenTypeBill, 255, 2),
            token(Token::TokenTypeBill, 1000, 3) });
    PaymentSettings *settings = loaded.configuration()->paymentSettings();
    settings->loadAndSyncMdbCoinsSettings();
    settings->loadAndSyncMdbBillsSettings();

    QCOMPARE(values(settings->displayedCoinsList()), (QList<int> { 50, 0, 30 }));
    QCOMPARE(values(settings->displayedVendTokensList()), (QList<int> { 0, 30 }));
    // The bills of 0 and 255 are left out of the display, but they still count for bill_at, where
    // 1000 is found at index 3.
    QCOMPARE(values(settings->displayedBillsList()), (QList<int> { 500, 1000 }));
    QCOMPARE(settings->coins_count(), 5);
    QCOMPARE(settings->bill_at(3)->value(), 1000);
    // An index just past the end gives a null pointer, so callers have to test the result.
    QCOMPARE(settings->bill_at(4), nullptr);

    QList<Token *> const parallel { token(Token::TokenTypeParallel, 200, 0), token(Token::TokenTypeParallel, 10, 1),
        token(Token::TokenTypeParallel, 100, 2) };
    settings->setParallelCoinsList(parallel);
    qDeleteAll(parallel);
    // Sorting works on a separate list; parallelCoins keeps the order in which the coins were
    // given, as the next check shows.
    QCOMPARE(values(settings->parallelCoinsSortedList()), (QList<int> { 10, 100, 200 }));
    QCOMPARE(values(settings->parallelCoins()), (QList<int> { 200, 10, 100 }));
}

void TestPaymentSettings::globalPrices_data()
{
    QTest::addColumn<int>("paymentType");
    QTest::addColumn<int>("userGroup");
    QTest::addColumn<int>("priceList");
    QTest::addColumn<int>("timeBand");
    QTest::addColumn<int>("productType");
    QTest::addColumn<int>("price");
    QTest::newRow("exact") << 0 << 1 << 2 << 0 << 1 << 120;
    // The entry was added for user group 1, but a query with group 5 finds it as well.
    QTest::newRow("all user groups") << 0 << 5 << 2 << 0 << 1 << 120;
    // The entry was added for list 3 and band 1. In a query, 4 matches any list and 4 matches any
    // band, so both are found here.
    QTest::newRow("all lists and bands") << 1 << 0 << 4 << 4 << 1 << 80;
    QTest::newRow("other product type") << 0 << 1 << 2 << 0 << 2 << 0;
    QTest::newRow("no entry") << 2 << 0 << 0 << 0 << 1 << 0;
    // A payment type out of range gives 0, the same as a missing entry; the price alone does not
    // tell the two cases apart.
    QTest::newRow("invalid parameters") << 7 << 0 << 0 << 0 << 1 << 0;
}

void TestPaymentSettings::globalPrices()
{
    QFETCH(int, paymentType);
    QFETCH(int, userGroup);
    QFETCH(int, priceList);
    QFETCH(int, timeBand);
    QFETCH(int, productType);
    QFETCH(int, price);
    BeveragePrice table;
    // The arguments are payment type, user group, price list, time band, price, executive line and
    // product type. The first entry thus costs 120 for product type 1 in group 1, list 2, band 0.
    table.setOrAddPrice(BeveragePrice::Price::Coin, 1, 2, 0, 120, 1, 1);
    table.setOrAddPrice(BeveragePrice::Price::CashLess1, 0, 3, 1, 80, 1, 1);
    table.setOrAddPrice(BeveragePrice::Price::Executive, 0, 0, 2, 90, 7, 1);
    PaymentSettings settings;
    settings.setGlobalPrice(table);
    QCOMPARE(settings.globalPrice(paymentType, userGroup, priceList, timeBand, productType), price);
    QCOMPARE(settings.globalExecutiveLine(2, 1), 7);
    // Without a matching executive entry the line is 1. The entry above exists for band 2 and
    // product type 1 alone, so another band or another type falls back to it.
    QCOMPARE(settings.globalExecutiveLine(1, 1), 1);
    QCOMPARE(settings.globalExecutiveLine(2, 3), 1);
}

void TestPaymentSettings::timeBandsStaySorted()
{
    PaymentSettings settings;
    // The four bands are added out of order: the list sorts by weekday from Monday to Sunday, and
    // within a day by time, so Monday 7:30 precedes Monday 18:00.
    auto *sundayMorning = new TimeBandDataSettings(QTime(8, 0), Qt::Sunday, 1);
    auto *mondayEvening = new TimeBandDataSettings(QTime(18, 0), Qt::Monday, 2);
    auto *mondayMorning = new TimeBandDataSettings(QTime(7, 30), Qt::Monday, 3);
    auto *wednesdayNoon = new TimeBandDataSettings(QTime(12, 0), Qt::Wednesday, 0);
    for (TimeBandDataSettings *state : { sundayMorning, mondayEvening, mondayMorning, wednesdayNoon })
        settings.addState(state);
    QCOMPARE(settings.states(),
        (QList<TimeBandDataSettings *> { mondayMorning, mondayEvening, wednesdayNoon, sundayMorning }));
    // Adding a state makes the settings its parent, and with that its owner.
    QCOMPARE(mondayEvening->parent(), &settings);

    settings.removeState(mondayEvening);
    QCOMPARE(settings.states(), (QList<TimeBandDataSettings *> { mondayMorning, wednesdayNoon, sundayMorning }));
    settings.clearStates();
    QVERIFY(settings.states().isEmpty());
    // Clearing empties the list but does not delete the states; they remain children of the
    // settings and are destroyed along with them.
    QCOMPARE(mondayMorning->parent(), &settings);
    // A removed state is no longer listed, and the test deletes it itself. A QObject that is
    // deleted early leaves its parent's children, so it is not destroyed twice.
    delete mondayEvening;
}

void TestPaymentSettings::coinSynchronisation_data()
{
    QTest::addColumn<QList<Token *>>("store");
    QTest::addColumn<QStringList>("flags");
    QTest::addColumn<QList<int>>("values");

    // The device reports: coin 10 on line 0 (routable), coin 20 on line 1 (not routable), vend token 0 on
    // line 2 (routable), coupon 0 on line 3.
    QList<int> const reported { 10, 20, 0, 0 };
    QTest::newRow("nothing stored") << QList<Token *>() << QStringList { "aec", "ae-", "aec", "ae-" } << reported;
    // The 20 coin is stored with change enabled but ends as "a--", since the device does not
    // report it as routable. The 10 coin is routable and keeps its stored "-ec".
    QTest::newRow("stored coins matching") << QList<Token *> { stored(Token::TokenTypeCoin, 10, 0, false, true, true),
        stored(Token::TokenTypeCoin, 20, 1, true, false, true) }
                                           << QStringList { "-ec", "a--", "aec", "ae-" } << reported;
    QTest::newRow("stored change needs a routable coin")
        << QList<Token *> { stored(Token::TokenTypeCoin, 10, 0, true, true, false) }
        << QStringList { "ae-", "ae-", "aec", "ae-" } << reported;
    // This row and the two after it each differ from the reported coin in one point: line, type or
    // value. A coin has to match in all three, otherwise the stored flags are ignored.
    QTest::newRow("same type and value on another line")
        << QList<Token *> { stored(Token::TokenTypeCoin, 10, 5, false, false, false) }
        << QStringList { "aec", "ae-", "aec", "ae-" } << reported;
    QTest::newRow("same line and value of another type")
        << QList<Token *> { stored(Token::TokenTypeCoupon, 10, 0, false, false, false) }
        << QStringList { "aec", "ae-", "aec", "ae-" } << reported;
    QTest::newRow("coin of another value on the line")
        << QList<Token *> { stored(Token::TokenTypeCoin, 50, 0, false, false, false) }
        << QStringList { "aec", "ae-", "aec", "ae-" } << reported;
    // A vend token is matched by type and line without its value. The device reports 0, and the
    // stored 70 takes its place.
    QTest::newRow("vend token takes the stored value")
        << QList<Token *> { stored(Token::TokenTypeVendToken, 70, 2, false, true, true) }
        << QStringList { "aec", "ae-", "-ec", "ae-" } << QList<int> { 10, 20, 70, 0 };
    QTest::newRow("refused coupon stays refused")
        << QList<Token *> { stored(Token::TokenTypeCoupon, 40, 3, false, false, true) }
        << QStringList { "aec", "ae-", "aec", "---" } << QList<int> { 10, 20, 0, 40 };
    QTest::newRow("coupon on another line")
        << QList<Token *> { stored(Token::TokenTypeCoupon, 40, 2, false, false, false) }
        << QStringList { "aec", "ae-", "aec", "ae-" } << reported;
    // One match of each kind in a single merge: the coin by its value, the vend token and the
    // coupon with a value taken over, and the 20 coin without any stored row.
    QTest::newRow("coins and vend tokens beside a stored coupon")
        << QList<Token *> { stored(Token::TokenTypeCoin, 10, 0, false, true, true),
               stored(Token::TokenTypeVendToken, 70, 2, true, false, true),
               stored(Token::TokenTypeCoupon, 40, 3, true, false, false) }
        << QStringList { "-ec", "ae-", "a-c", "a--" } << QList<int> { 10, 20, 70, 40 };
}

void TestPaymentSettings::coinSynchronisation()
{
    QFETCH(QList<Token *>, store);
    // This name and the next hide the helper functions of the same name, which is why those are
    // called with a leading :: below.
    QFETCH(QStringList, flags);
    QFETCH(QList<int>, values);
    ActiveConfigurationFixture loaded;
    loaded.activate(nullptr);
    loaded.activate(loaded.configuration());
    // Stored before the changer reports, so that the rows are already there at the first merge.
    QVERIFY(storeTokens(loaded, store));
    qDeleteAll(store);
    ChangeGiverDevice *changer = loaded.environment()->payment()->changeGiverDevice();
    reportCoins(changer,
        { token(Token::TokenTypeCoin, 10, 0, true), token(Token::TokenTypeCoin, 20, 1, false),
            token(Token::TokenTypeVendToken, 0, 2, true), token(Token::TokenTypeCoupon, 0, 3, false) });
    PaymentSettings *settings = loaded.configuration()->paymentSettings();
    // Both spies start after the report, so they count what the explicit call below causes and
    // nothing from the changer coming up.
    QSignalSpy coins(settings, &PaymentSettings::coinsChanged);
    QSignalSpy fromSettings(changer, &ChangeGiverDevice::coinsChangedFromSettings);

    settings->onChangeGiverDeviceCoinsChanged();
    QStringList actual;
    for (Token const *coin : settings->coins())
        actual.append(::flags(coin));
    QCOMPARE(actual, flags);
    QCOMPARE(::values(settings->coins()), values);
    QCOMPARE(coins.count(), 1);
    // The device took the merged flags and the stored values.
    QCOMPARE(fromSettings.count(), 1);
    QStringList device;
    for (Token const *coin : changer->coins())
        device.append(::flags(coin));
    QCOMPARE(device, flags);
    QCOMPARE(::values(changer->coins()), values);
    // The merged coins are stored beside the rows that matched none of them.
    QList<Token *> const reread = loaded.configuration()->loadTokens(Token::TokenTypeCoin);
    QList<int> const storedValues = ::values(reread);
    QVERIFY(storedValues.contains(10) && storedValues.contains(20));
    qDeleteAll(reread);

    // The next report of the device keeps what this one stored.
    reportCoins(changer,
        { token(Token::TokenTypeCoin, 10, 0, true), token(Token::TokenTypeCoin, 20, 1, false),
            token(Token::TokenTypeVendToken, 0, 2, true), token(Token::TokenTypeCoupon, 0, 3, false) });
    settings->onChangeGiverDeviceCoinsChanged();
    actual.clear();
    for (Token const *coin : settings->coins())
        actual.append(::flags(coin));
    // The second merge meets rows written by the first. Getting the same flags and values again
    // shows that a repeated report does not wear the stored choices down.
    QCOMPARE(actual, flags);
    QCOMPARE(::values(settings->coins()), values);
}

void TestPaymentSettings::coinSynchronisationNeedsChangerAndConfiguration()
{
    ActiveConfigurationFixture loaded;
    loaded.activate(nullptr);
    PaymentSettings *settings = loaded.configuration()->paymentSettings();
    QSignalSpy coins(settings, &PaymentSettings::coinsChanged);
    reportCoins(loaded.environment()->payment()->changeGiverDevice(), { token(Token::TokenTypeCoin, 10, 0) });
    settings->loadAndSyncMdbCoinsSettings(); // no current configuration yet
    // Without a current configuration the call does nothing: no signal and no coins. After
    // activation the very same call succeeds, with the changer's list unchanged in between.
    QCOMPARE(coins.count(), 0);
    QVERIFY(settings->coins().isEmpty());
    loaded.activate(loaded.configuration());
    settings->loadAndSyncMdbCoinsSettings();
    QCOMPARE(coins.count(), 1);
    QCOMPARE(settings->coins().size(), 1);
}

void TestPaymentSettings::billSynchronisation()
{
    ActiveConfigurationFixture loaded;
    loaded.activate(nullptr);
    loaded.activate(loaded.configuration());
    PaymentSettings *settings = loaded.configuration()->paymentSettings();
    QSignalSpy bills(settings, &PaymentSettings::billsChanged);

    // Bills match by value alone: type and line are not compared, and change is never enabled.
    QList<Token *> store { stored(Token::TokenTypeBill, 500, 7, false, true, true),
        stored(Token::TokenTypeCoin, 1000, 1, true, false, true) };
    QVERIFY(storeTokens(loaded, store));
    qDeleteAll(store);
    BillValidatorDevice *validator = loaded.environment()->payment()->billValidatorDevice();
    reportBills(validator,
        { token(Token::TokenTypeBill, 500, 0, true), token(Token::TokenTypeBill, 1000, 1, true),
            token(Token::TokenTypeBill, 2000, 2, true) });
    // The validator's report reaches the settings by itself.
    QStringList actual;
    for (Token const *bill : settings->bills())
        actual.append(flags(bill));
    QCOMPARE(actual, (QStringList { "-e-", "ae-", "ae-" }));
    QCOMPARE(bills.count(), 1);
    QCOMPARE(flags(validator->bills().first()), QStringLiteral("-e-"));
    // The merged bills are stored.
    QList<Token *> const reread = loaded.configuration()->loadTokens(Token::TokenTypeBill);
    QList<int> const storedValues = ::values(reread);
    QVERIFY(storedValues.contains(500) && storedValues.contains(1000) && storedValues.contains(2000));
    qDeleteAll(reread);
}

void TestPaymentSettings::applyWithoutPayment()
{
    PaymentSettings settings;
    LogCatcher catcher;
    // No environment has been built in this test, so there is no payment object to apply to; the
    // call reports this by false and a logged error.
    QVERIFY(!settings.applyPaymentSettings());
    QVERIFY(catcher.contains(QStringLiteral("gCoreEnv->payment() is NULL"), LogLevel::Error));
}

void TestPaymentSettings::applyCallSequence()
{
    ActiveConfigurationFixture loaded;
    loaded.activate(nullptr);
    loaded.activate(loaded.configuration());
    Payment *payment = loaded.environment()->payment();
    reportCoins(payment->changeGiverDevice(), { token(Token::TokenTypeCoin, 10, 0, true) });
    reportBills(payment->billValidatorDevice(), { token(Token::TokenTypeBill, 500, 0) });
    // Needed for the paid vend expected below: without the coin flag on the physical machine the
    // settings would count as free vend.
    loaded.configuration()->physicalMachine()->setHasCoin(true);

    PaymentSettings *settings = loaded.configuration()->paymentSettings();
    settings->setProtocol(Payment::GeneralProtocolMdb);
    // Comes ahead of the limits, which would otherwise be rescaled from two decimals to one.
    settings->setDecimalPoint(1);
    settings->setRescalePrices(true);
    settings->setMultivend(true);
    settings->setCurrency(QStringLiteral("£"));
    settings->setMaximumCashCredit(500);
    settings->setMaximumChange(200);
    settings->setCoinTubeLevel(2, 4);
    settings->setExactChangeAlgorithm(2);
    settings->setCashlessSale(3);
    settings->setNumOfDisplayRows(2);
    settings->setMaximumCashlessCredit(900);
    settings->setAuditDeviceEnabled(true);
    settings->setExecutiveType(1);
    // The Hi exchange is allowed from the start; the mobile-payment setting off withdraws it.
    settings->setTavloEnabled(false);
    std::unique_ptr<Token> const parallelCoin(token(Token::TokenTypeParallel, 100, 0));
    settings->setParallelCoinsList({ parallelCoin.get() });
    // Starts from the opposite mode, so that applying the settings has to switch it and the vend
    // mode signal appears in the trail.
    payment->setFreeVend(true);
    // Created after the devices have reported, so the counts below cover the application alone.
    QSignalSpy coins(settings, &PaymentSettings::coinsChanged);
    QSignalSpy bills(settings, &PaymentSettings::billsChanged);
    // The order in which the payment object announces what it took.
    QStringList trail;
    // Declared after the trail and therefore destroyed before it, which cuts the connections while
    // the list they write to still exists.
    QObject context;
    connect(payment, &Payment::generalProtocolChanged, &context, [&] { trail << "general protocol"; });
    connect(payment, &Payment::decimalsChanged, &context, [&](int previous, int next, bool rescale) {
        trail << QStringLiteral("decimals %1 %2 %3").arg(previous).arg(next).arg(rescale);
    });
    connect(payment, &Payment::currencyChanged, &context, [&] { trail << "currency"; });
    connect(payment, &Payment::vendModeChanged, &context, [&] { trail << "vend mode"; });
    connect(payment->hiManager(), &payment::hi::HiManager::enabledChanged, &context, [&] { trail << "hi"; });

    QVERIFY(settings->applyPaymentSettings());

    // The second entry reads: from 2 decimals to 1, with rescaling on. The order matters to
    // listeners: the currency is announced when the decimals are already in place.
    QCOMPARE(trail, (QStringList { "general protocol", "decimals 2 1 1", "currency", "vend mode", "hi" }));
    QCOMPARE(payment->generalProtocol(), Payment::GeneralProtocolMdb);
    QCOMPARE(payment->decimals(), 1);
    QCOMPARE(payment->currency(), QStringLiteral("£"));
    QVERIFY(payment->currencySymbolBefore());
    QVERIFY(payment->paidVend());
    QVERIFY(payment->multivend());
    QCOMPARE(payment->cashlessSale(), 3);
    QCOMPARE(payment->numOfDisplayRows(), 2);
    QCOMPARE(payment->maxCashlessCredit(), 900);
    QCOMPARE(payment->executiveType(), Payment::ExecutiveTypePriceHoldingPriceDisplay);
    QCOMPARE(payment->executiveAlignmentMode(), Payment::ExecutiveAlignmentDisabled);
    QVERIFY(!payment->hiManager()->isEnabled());
    // Each synchronisation announces its list, and the application announces both once more.
    QCOMPARE(coins.count(), 2);
    QCOMPARE(bills.count(), 2);
    // The devices took the settings' values.
    ChangeGiverDevice const *changer = payment->changeGiverDevice();
    QCOMPARE(changer->maximumCredit(1), 500);
    QCOMPARE(changer->maximumChange(1), 200);
    QCOMPARE(changer->exactChangeAlgorithm, 2);
    // Index 2 is tube C with its level of 4; the other tubes keep the default of 1.
    QCOMPARE((QList<int> { changer->coinTubeLevelA, changer->coinTubeLevelB, changer->coinTubeLevelC,
                 changer->coinTubeLevelD, changer->coinTubeLevelE, changer->coinTubeLevelF }),
        (QList<int> { 1, 1, 4, 1, 1, 1 }));
    QVERIFY(!changer->alternativePayoutEnabled());
    QCOMPARE(changer->currency, QStringLiteral("£"));
    // Rule 2 (A and B) with a single exact-change coin: too few coins, exact change.
    QVERIFY(changer->exactChangeMode());
    ParallelCoinValidatorDevice const *parallel = payment->parallelCoinValidatorDevice();
    QCOMPARE(values(parallel->coins()), (QList<int> { 100 }));
    // The validator holds a copy, so the token owned by the test can be destroyed independently.
    QVERIFY(parallel->coins().first() != parallelCoin.get());
    QVERIFY(parallel->configEnabled());
    QVERIFY(payment->validatorEnabled());
    QVERIFY(!payment->billValidatorDevice()->escrowPosition());
    QVERIFY(payment->auditDevice()->configEnabled());
    QVERIFY(payment->auditDeviceEnabled());
    QCOMPARE(payment->auditDevice()->decimals(), 1);

    // Applied again unchanged, nothing is announced twice.
    trail.clear();
    QVERIFY(settings->applyPaymentSettings());
    // The trail covers the five signals connected above; each of them stays silent when its value
    // does not change.
    QVERIFY(trail.isEmpty());
}

void TestPaymentSettings::settersReachThePayment()
{
    ActiveConfigurationFixture loaded;
    loaded.activate(nullptr);
    Payment *payment = loaded.environment()->payment();
    ChangeGiverDevice *changer = payment->changeGiverDevice();
    PaymentSettings *settings = loaded.configuration()->paymentSettings();
    settings->setDecimalPoint(3);
    settings->setMaximumCashCredit(1500);
    settings->setMaximumCashlessCredit(2500);
    settings->setMaximumChange(700);
    settings->setMaximumChange(700);
    // The setters pass these values on at once: applyPaymentSettings is not called in this test,
    // and no configuration is current.
    QCOMPARE(payment->maxCashCredit(), 1500);
    QCOMPARE(payment->maxCashlessCredit(), 2500);
    // 700 with three decimals is 0.700, which is 70 with two. The second identical call above must
    // not scale the value once more.
    QCOMPARE(changer->maximumChange(-1), 70); // the device counts in two decimals
}

void TestPaymentSettings::parallelCoinsAndDiscounts()
{
    PaymentSettings settings;
    QSignalSpy coins(&settings, &PaymentSettings::coinsChanged);
    Token *coin = token(Token::TokenTypeParallel, 50, 0);
    settings.addParallelCoins(coin);
    // Adding the same object twice has no effect: the list keeps one entry and a single signal is
    // sent.
    settings.addParallelCoins(coin);
    QCOMPARE(settings.parallelCoins(), QList<Token *> { coin });
    // The settings become the parent and delete the coin with them, so the test does not.
    QCOMPARE(coin->parent(), &settings);
    QCOMPARE(coins.count(), 1);

    QStringList order;
    connect(&settings, &PaymentSettings::ownCupDiscountChanged, [&order] { order << "discount"; });
    connect(&settings, &PaymentSettings::ownCupLineDiscountChanged, [&order] { order << "line"; });
    connect(&settings, &PaymentSettings::ownCupDiscountsChanged, [&order] { order << "discounts"; });
    settings.setOwnCupDiscount(10);
    settings.setOwnCupDiscount(10);
    settings.setOwnCupLineDiscount(2);
    // A change sends its own signal first and the common one after it. Setting 10 a second time
    // adds nothing to the trail.
    QCOMPARE(order, (QStringList { "discount", "discounts", "line", "discounts" }));
}

void TestPaymentSettings::paidAndFreeVend()
{
    ActiveConfigurationFixture loaded;
    loaded.activate(nullptr);
    PaymentSettings *settings = loaded.configuration()->paymentSettings();
    loaded.configuration()->physicalMachine()->setHasCoin(true);
    QVERIFY(!settings->paidVend()); // no current configuration
    QVERIFY(settings->freeVend());
    loaded.activate(loaded.configuration());
    // Two conditions have to hold together: the configuration is current and its machine has the
    // coin flag.
    QVERIFY(settings->paidVend());
    QVERIFY(!settings->freeVend());
    loaded.environment()->payment()->setTestVend(true);
    QVERIFY(!settings->paidVend());
    // During a test vend neither answer is true, so one must not be derived by negating the other.
    QVERIFY(!settings->freeVend());
    loaded.environment()->payment()->setTestVend(false);
    loaded.configuration()->physicalMachine()->setHasCoin(false);
    QVERIFY(!settings->paidVend());
    // Once the test vend is off, taking away the coin flag is enough to make the vend free, with
    // the configuration still current.
    QVERIFY(settings->freeVend());
}

QTEST_GUILESS_MAIN(TestPaymentSettings)

#include "tst_paymentsettings.moc"
