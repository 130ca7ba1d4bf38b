/*
 * Checks how a Product arrives at its prices and Executive lines from its own table, the global
 * table, the paying device, the card session and the time band. PriceFixture supplies the
 * configuration, machine and payment object; useDevice() and openSession() then put the payment
 * side into the state a row asks for. Most expected prices come from keyedPrice(), so a wrong
 * result tells which part of the key was wrong. Reading the current price or line can also set the
 * payment object's price list number, so tests preset that number before the call. The last tests
 * cover formatting, candidate prices and change signals.
 */
#include "ExecutiveLinePrices.h"
#include "LogCatcher.h"
#include "RecipeFixture.h"

#include "configuration/PaymentSettings.h"
#include "machine/Machine.h"
#include "payment/devices/CashlessDevice.h"
#include "payment/devices/ExecutiveChangeGiverDevice.h"
#include "payment/Payment.h"
#include "payment/devices/BillValidatorDevice.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "payment/devices/CciCsiDevice.h"
#include "payment/devices/ParallelCoinValidatorDevice.h"
#include "product/Product.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using Price = BeveragePrice::Price;

// Every key of the table with a price that tells the keys apart: 1000 per payment type above 1000, 100 per
// user group, 10 per price list, 1 per time band.
int keyedPrice(int paymentType, int userGroup, int priceList, int timeBand)
{
    // For example type 2, group 4, list 3, band 3 gives 1000 + 2000 + 400 + 30 + 3 = 3433. Since
    // group, list and band stay below 10, no two keys share a price, and since the lowest is 1000,
    // none can be mistaken for the 0 of a missing entry.
    return 1000 + paymentType * 1000 + userGroup * 100 + priceList * 10 + timeBand;
}

void fillKeyedPrices(Product &product)
{
    // The loops cover 4 types, 5 groups, 4 lists and 4 bands, 320 entries in all, so no lookup
    // with a valid key has to fall back to the global table.
    for (int type = 0; type <= 3; ++type)
        for (int group = 0; group <= 4; ++group)
            for (int list = 0; list <= 3; ++list)
                for (int band = 0; band <= 3; ++band)
                    product.setOrAddPrice(type, group, list, band, keyedPrice(type, group, list, band), 1);
}

// A session opened as the MDB cashless protocol opens it, with the card's user group and price list.
void openSession(AbstractPaymentDevice *device, int userGroup, int priceList)
{
    // The cast is unchecked: callers may pass only a cashless device, as the rows with a session
    // do.
    auto *cashless = static_cast<CashlessDevice *>(device);
    cashless->m_userGroup = userGroup;
    // The device numbers its lists from firstPriceListId, while the tests count from 0. The group
    // and list are in place before the session counts as started.
    cashless->setPriceListNumber(cashless->firstPriceListId + priceList);
    cashless->setCashlessSessionStarted(true);
}

// The test tables store these as int, and the tests cast them back before calling useDevice().
enum DeviceKind
{
    NoDevice,
    ChangeGiver,
    ParallelValidator,
    Cashless0,
    Cashless1,
    ExecutiveChangeGiver
};

// The payment facade's own device of that kind, operational, so that the payment object names it as the device
// whose prices apply; with none operational it names its CCI/CSI device.
AbstractPaymentDevice *useDevice(Payment *payment, DeviceKind kind)
{
    AbstractPaymentDevice *device = nullptr;
    switch (kind) {
    case NoDevice:
        // Returns before setOperational(), so that no device becomes operational in this case.
        return payment->cciCsiDevice();
    case ChangeGiver:
        device = payment->changeGiverDevice();
        break;
    case ParallelValidator:
        device = payment->parallelCoinValidatorDevice();
        break;
    case Cashless0:
        device = payment->cashlessDevice(0);
        break;
    case Cashless1:
        device = payment->cashlessDevice(1);
        break;
    case ExecutiveChangeGiver:
        device = payment->executiveChangeGiverDevice();
        break;
    }
    // Reached only with a device chosen by the switch; a value outside the enumeration would
    // arrive here as null.
    device->setOperational(true);
    return device;
}

// A loaded configuration with the machine hub and the payment facade.
struct PriceFixture
{
    // The member recipes is built before this body runs, which payment() depends on. Fixed
    // decimals and currency make the formatted texts predictable.
    PriceFixture()
        : recipes(CoreEnvironment::MachineModule)
    {
        payment()->setDecimals(2, false);
        payment()->setCurrency(QStringLiteral("EUR"));
    }
    // The payment object waits for operational devices when it ends.
    ~PriceFixture()
    {
        // This body runs before recipes is destroyed, so the payment object and its devices still
        // exist here.
        for (AbstractPaymentDevice *device : payment()->devices())
            device->setOperational(false);
    }
    Payment *payment() const { return recipes.environment()->payment(); }
    Machine *machine() const { return recipes.machine(); }
    PaymentSettings *settings() const { return recipes.configuration()->paymentSettings(); }
    void setTimeBand(int band)
    {
        // Gives the timer its band directly, so the expected prices do not hang on the time of
        // day.
        machine()->paymentTimeBandTimer()->setEnabled(true);
        machine()->paymentTimeBandTimer()->setActualMode(band);
    }

    RecipeFixture recipes;
};

} // namespace

// Slots ending in _data fill the table for the test of the same name. Tests that need a
// configuration create their own PriceFixture, and noConfiguration() depends on there being none.
class tst_ProductPrice : public QObject
{
    Q_OBJECT

private slots:
    void currentBasePrice_data();
    void currentBasePrice();
    void globalFallback();
    void noConfiguration();
    void executiveAlignment();
    void cashlessPrices_data();
    void cashlessPrices();
    void executiveLines();
    void linesWithUpsellingItems();
    void formatPrice_data();
    void formatPrice();
    void candidates();
    void editingSignals();
};

void tst_ProductPrice::currentBasePrice_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<bool>("session");
    QTest::addColumn<int>("userGroup");
    QTest::addColumn<int>("priceList");
    QTest::addColumn<int>("timeBand");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("announced");
    QTest::addColumn<bool>("warned");
    // announced 77 means nothing was announced.
    QTest::newRow("none operational: CCI/CSI device")
        << int(NoDevice) << false << 0 << 0 << 2 << keyedPrice(0, 0, 0, 2) << 1 << false;
    // The announced number is 1 + group * 16 + list * 4 + band, which runs from 1 to 80. Here that
    // is 1 + 0 + 0 + 1 = 2. The row above is different: the CCI/CSI device announces 1 although
    // the price is taken from band 2.
    QTest::newRow("change giver") << int(ChangeGiver) << false << 0 << 0 << 1 << keyedPrice(0, 0, 0, 1) << 2 << false;
    QTest::newRow("parallel validator") << int(ParallelValidator) << false << 0 << 0 << 0 << keyedPrice(0, 0, 0, 0) << 1
                                        << false;
    // Group 2, list 3, band 1: 1 + 32 + 12 + 1 = 46.
    QTest::newRow("cashless 0, session") << int(Cashless0) << true << 2 << 3 << 1 << keyedPrice(1, 2, 3, 1) << 46
                                         << false;
    QTest::newRow("cashless 1, session") << int(Cashless1) << true << 4 << 3 << 3 << keyedPrice(2, 4, 3, 3) << 80
                                         << false;
    // Without a session a cashless device still selects its own payment type, with group 0 and
    // list 0, but announces nothing.
    QTest::newRow("cashless 0, no session")
        << int(Cashless0) << false << 0 << 0 << 2 << keyedPrice(1, 0, 0, 2) << 77 << false;
    QTest::newRow("cashless 1, no session")
        << int(Cashless1) << false << 0 << 0 << 0 << keyedPrice(2, 0, 0, 0) << 77 << false;
    QTest::newRow("executive change giver")
        << int(ExecutiveChangeGiver) << false << 0 << 0 << 3 << keyedPrice(3, 0, 0, 3) << 4 << false;
    // Groups run from 0 to 4 and lists from 0 to 3. Group 7 and list 9 both become 0, so the
    // number is 1 + 0 + 0 + 1 = 2, and a warning is logged.
    QTest::newRow("card group and list out of range")
        << int(Cashless0) << true << 7 << 9 << 1 << keyedPrice(1, 0, 0, 1) << 2 << true;
    // Only the part out of range is replaced: group -1 becomes 0 while list 2 is kept, giving 1 +
    // 0 + 8 + 1 = 10.
    QTest::newRow("card group negative") << int(Cashless0) << true << -1 << 2 << 1 << keyedPrice(1, 0, 2, 1) << 10
                                         << true;
    QTest::newRow("card list out of range")
        << int(Cashless1) << true << 3 << 4 << 0 << keyedPrice(2, 3, 0, 0) << 49 << true;
}

void tst_ProductPrice::currentBasePrice()
{
    QFETCH(int, device);
    QFETCH(bool, session);
    QFETCH(int, userGroup);
    QFETCH(int, priceList);
    QFETCH(int, timeBand);
    QFETCH(int, expected);
    QFETCH(int, announced);
    QFETCH(bool, warned);
    PriceFixture fixture;
    fixture.setTimeBand(timeBand);
    Product product;
    fillKeyedPrices(product);
    AbstractPaymentDevice *const paying = useDevice(fixture.payment(), DeviceKind(device));
    if (session)
        openSession(paying, userGroup, priceList);
    // Makes sure the intended device is the one whose prices apply; otherwise the comparisons
    // below would test another case.
    QCOMPARE(fixture.payment()->beveragePriceDevice(), paying);
    // The number is preset so that a call which announces nothing can be recognised. It lies
    // within 1 to 80, because a value such as 0 would be rejected.
    fixture.payment()->setPriceListNumber(77);
    LogCatcher log;
    // The four prices agree because this product has only its table entry to go by. The first call
    // also announces the price list number checked below.
    QCOMPARE(product.currentBasePrice(), expected);
    QCOMPARE(product.startingPrice(), expected);
    QCOMPARE(product.offlinePrice(), expected);
    QCOMPARE(product.totalPrice(), expected);
    QCOMPARE(fixture.payment()->priceListNumber(), announced);
    QVERIFY(announced >= 1 && announced <= 80);
    // The warning quotes the numbers as the card gave them, before they are replaced by 0.
    QCOMPARE(
        log.contains(
            QStringLiteral("Cashless session reports user group %1 and price list %2").arg(userGroup).arg(priceList),
            LogLevel::Warning),
        warned);
}

// The lookup goes from the product's own table to the global table and ends at price 0. Global
// entries count here only if they apply to any product type.
void tst_ProductPrice::globalFallback()
{
    PriceFixture fixture;
    BeveragePrice global;
    global.setOrAddPrice(Price::Coin, 0, 0, 0, 250, 6, Product::AnyType);
    global.setOrAddPrice(Price::Coin, 0, 0, 1, 260, 7, Product::BeverageType);
    fixture.settings()->setGlobalPrice(global);
    Product product;
    QCOMPARE(product.price(Price::Coin, 0, 0, 0), 250);
    // Another product type's entry is not this product's.
    QCOMPARE(product.price(Price::Coin, 0, 0, 1), 0);
    QCOMPARE(product.executiveLine(Price::Coin, 0, 0, 1), 1);
    // The product's own entry wins.
    product.setOrAddPrice(Price::Coin, 0, 0, 0, 120, 2);
    QCOMPARE(product.price(Price::Coin, 0, 0, 0), 120);
    // Neither table: free.
    QCOMPARE(product.price(Price::CashLess2, 1, 1, 1), 0);
}

// With no PriceFixture there is no configuration. price() then gives -1 even though the product
// has an entry of 120, while executiveLine() still reads the product's own table and falls back to
// 1.
void tst_ProductPrice::noConfiguration()
{
    Product product;
    product.setOrAddPrice(Price::Coin, 0, 0, 0, 120, 4);
    LogCatcher log;
    QCOMPARE(product.price(Price::Coin, 0, 0, 0), -1);
    QVERIFY(log.contains(QStringLiteral("No configuration, returning -1 !"), LogLevel::Warning));
    QCOMPARE(product.executiveLine(Price::Coin, 0, 0, 0), 4);
    QCOMPARE(product.executiveLine(Price::Coin, 0, 0, 1), 1);
    // The -1 is shown as 0, and with no currency known the separating space is left at the end.
    QCOMPARE(product.priceDisplayed(), QStringLiteral("0.00 "));
}

void tst_ProductPrice::executiveAlignment()
{
    PriceFixture fixture;
    Product product;
    product.setOrAddPrice(Price::Executive, 0, 0, 0, 300, 5);
    fixture.payment()->setGeneralProtocol(Payment::GeneralProtocolExe);
    ExecutiveLinePrices *const executive = ExecutiveLinePrices::install(fixture.payment());
    QVERIFY(executive);
    executive->setPrice(5, 999);
    executive->setPrice(1, 111);
    // The Executive protocol alone is not enough: until the alignment mode is set, the table's 300
    // applies and the line prices are ignored.
    QCOMPARE(product.price(Price::Executive, 0, 0, 0), 300);
    QCOMPARE(product.normalVendPrice(), 300);
    fixture.payment()->setExecutiveAlignmentMode(Payment::ExecutiveAlignmentRequestOnly);
    QCOMPARE(product.price(Price::Executive, 0, 0, 0), 999);
    // An entry found nowhere uses line 1.
    QCOMPARE(product.price(Price::Executive, 0, 0, 2), 111);
    // Other payment types keep the table's price.
    product.setOrAddPrice(Price::Coin, 0, 0, 0, 80, 5);
    QCOMPARE(product.price(Price::Coin, 0, 0, 0), 80);
    fixture.payment()->setGeneralProtocol(Payment::GeneralProtocolMdb);
    // normalVendPrice() follows the protocol: it gave the Executive entry's 300 before and gives
    // the coin entry's 80 under MDB.
    QCOMPARE(product.normalVendPrice(), 80);
}

void tst_ProductPrice::cashlessPrices_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<bool>("session");
    QTest::addColumn<int>("userGroup");
    QTest::addColumn<int>("priceList");
    QTest::addColumn<bool>("updateList");
    QTest::addColumn<int>("cashless1");
    QTest::addColumn<int>("cashless2");
    // Default lists: 2 for the first reader, 1 for the second; time band 1.
    QTest::newRow("no session") << int(Cashless0) << false << 0 << 0 << true << keyedPrice(1, 0, 2, 1)
                                << keyedPrice(2, 0, 1, 1);
    // The card's group 3 and list 1 apply to the first reader: 1000 + 1000 + 300 + 10 + 1 = 2311.
    // The second reader has no session and keeps group 0 and its default list.
    QTest::newRow("session on first, list updated")
        << int(Cashless0) << true << 3 << 1 << true << keyedPrice(1, 3, 1, 1) << keyedPrice(2, 0, 1, 1);
    // With list updating off, the card still decides the group but the default list 2 stays,
    // giving 2321.
    QTest::newRow("session on first, list kept")
        << int(Cashless0) << true << 3 << 1 << false << keyedPrice(1, 3, 2, 1) << keyedPrice(2, 0, 1, 1);
    QTest::newRow("session on second") << int(Cashless1) << true << 4 << 3 << true << keyedPrice(1, 0, 2, 1)
                                       << keyedPrice(2, 4, 3, 1);
    // A card list out of range falls back to the reader's default list, not to list 0 as in
    // currentBasePrice(), so the price is 2021.
    QTest::newRow("card out of range") << int(Cashless0) << true << 8 << 9 << true << keyedPrice(1, 0, 2, 1)
                                       << keyedPrice(2, 0, 1, 1);
    QTest::newRow("change giver") << int(ChangeGiver) << false << 0 << 0 << true << keyedPrice(1, 0, 2, 1)
                                  << keyedPrice(2, 0, 1, 1);
}

void tst_ProductPrice::cashlessPrices()
{
    QFETCH(int, device);
    QFETCH(bool, session);
    QFETCH(int, userGroup);
    QFETCH(int, priceList);
    QFETCH(bool, updateList);
    QFETCH(int, cashless1);
    QFETCH(int, cashless2);
    PriceFixture fixture;
    fixture.setTimeBand(1);
    // PRICE_LIST3 is index 2 in the price table and PRICE_LIST2 is index 1.
    fixture.settings()->setCashlessDefaultPriceList(PaymentSettings::PRICE_LIST3);
    fixture.settings()->setCashless2DefaultPriceList(PaymentSettings::PRICE_LIST2);
    fixture.settings()->setCashlessUpdatePriceList(updateList);
    Product product;
    fillKeyedPrices(product);
    AbstractPaymentDevice *const paying = useDevice(fixture.payment(), DeviceKind(device));
    if (session)
        openSession(paying, userGroup, priceList);
    QCOMPARE(fixture.payment()->beveragePriceDevice(), paying);
    // Both readers are priced, whichever device is paying; a session changes only the price of its
    // own reader.
    QCOMPARE(product.cashlessBasePrice(Price::CashLess1), cashless1);
    QCOMPARE(product.cashlessBasePrice(Price::CashLess2), cashless2);
    QCOMPARE(product.cashlessPrice(), Product::formatPrice(cashless1, true));
    QCOMPARE(product.cashlessPrice2(), Product::formatPrice(cashless2, true));
    QCOMPARE(product.data(Product::CashlessPriceRole).toString(), Product::formatPrice(cashless1, true));
}

void tst_ProductPrice::executiveLines()
{
    PriceFixture fixture;
    BeveragePrice global;
    global.setOrAddPrice(Price::Executive, 0, 0, 2, 0, 9, Product::AnyType);
    fixture.settings()->setGlobalPrice(global);
    Product product;
    product.setOrAddPrice(Price::Executive, 0, 0, 0, 100, 4);
    product.setOrAddPrice(Price::Executive, 0, 0, 1, 100, 5);
    QCOMPARE(product.executiveLinesForAllTimebands(), (QList<int> { 4, 5, 9, 1 }));

    fixture.setTimeBand(1);
    // The preset 50 shows that currentExecutiveLine() announces too: band 1 with group 0 and list
    // 0 gives 2.
    fixture.payment()->setPriceListNumber(50);
    QCOMPARE(product.currentExecutiveLine(), 5);
    QCOMPARE(fixture.payment()->priceListNumber(), 2);

    LogCatcher log;
    // A number of 0 is refused with an error, and the earlier value stays.
    fixture.payment()->setPriceListNumber(0);
    QVERIFY(log.contains(QStringLiteral("Wrong value of price list to be assigned  \"0\""), LogLevel::Error));
    QCOMPARE(fixture.payment()->priceListNumber(), 2);
}

// Checks the line numbers obtained when upselling items are added to a product. Without items the
// product's lines come back unchanged; with items, the sums for the combinations come first and
// the product's own lines stand at the end.
void tst_ProductPrice::linesWithUpsellingItems()
{
    PriceFixture fixture;
    QList<int> const productLines { 1, 1, 1, 1 };
    QCOMPARE(Product::checkProductExecutiveLinesWithUpsellingItems(productLines, {}), productLines);

    Product sugar;
    sugar.setOrAddPrice(Price::Executive, 0, 0, 0, 10, 2);
    sugar.setOrAddPrice(Price::Executive, 0, 0, 1, 10, 0);
    sugar.setOrAddPrice(Price::Executive, 0, 0, 2, 10, 3);
    sugar.setOrAddPrice(Price::Executive, 0, 0, 3, 10, 0);
    QCOMPARE(Product::checkProductExecutiveLinesWithUpsellingItems(productLines, { &sugar }),
        (QList<int> { 2, 3, 2, 3, 3, 4, 1, 1, 1, 1 }));

    // Two items: the second item's choice is bit 1 of the combination, counted only over items with a line.
    Product milk;
    for (int band = 0; band < 4; ++band)
        milk.setOrAddPrice(Price::Executive, 0, 0, band, 10, band == 0 ? 5 : 0);
    QList<int> const lines = Product::checkProductExecutiveLinesWithUpsellingItems(productLines, { &sugar, &milk });
    // Combinations 1..4 in band 0: none, sugar, milk, both.
    QVERIFY(lines.contains(2 + 1));
    QVERIFY(lines.contains(5 + 1));
    QVERIFY(lines.contains(2 + 5 + 1));
    QCOMPARE(lines.mid(lines.size() - 4), productLines);
}

void tst_ProductPrice::formatPrice_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("before");
    QTest::addColumn<int>("price");
    QTest::addColumn<bool>("withCurrency");
    QTest::addColumn<QString>("text");
    // Qt Test turns the plain literals into QString for the text column. The price is counted in
    // the smallest unit, so 150 is 1.50 with two decimals and 150 with none.
    QTest::newRow("minus one counts as 0") << 2 << false << -1 << true << "0.00 EUR";
    QTest::newRow("after") << 2 << false << 150 << true << "1.50 EUR";
    QTest::newRow("before") << 2 << true << 150 << true << "$ 1.50";
    QTest::newRow("without currency") << 2 << true << 150 << false << "1.50";
    QTest::newRow("no decimals") << 0 << false << 150 << true << "150 EUR";
    QTest::newRow("three decimals") << 3 << false << 1505 << false << "1.505";
}

void tst_ProductPrice::formatPrice()
{
    QFETCH(int, decimals);
    QFETCH(bool, before);
    QFETCH(int, price);
    QFETCH(bool, withCurrency);
    QFETCH(QString, text);
    PriceFixture fixture;
    fixture.payment()->setDecimals(decimals, false);
    // The dollar's row puts the symbol in front.
    if (before)
        fixture.payment()->setCurrency(QStringLiteral("$"));
    QCOMPARE(Product::formatPrice(price, withCurrency), text);

    Product product;
    product.setOrAddPrice(Price::Coin, 0, 0, 0, price, 1);
    // The -1 row is for formatting only, being the answer of price() without a configuration
    // rather than a price to store.
    if (price >= 0) {
        QCOMPARE(product.priceValue(), Product::formatPrice(price, false));
        QCOMPARE(product.priceDisplayed(), Product::formatPrice(price, true));
        QCOMPARE(product.data(Product::PriceRole).toString(), product.priceDisplayed());
    }
}

void tst_ProductPrice::candidates()
{
    PriceFixture fixture;
    Product product;
    product.addCandidatePrice(
        200, 3, Price::Coin, BeveragePrice::UserGroupAll, BeveragePrice::PriceListAll, BeveragePrice::TimeBandAll);
    // The three "all" values expand to 5 groups, 4 bands and 4 lists, so 80 candidates. A
    // candidate's index is group * 16 + band * 4 + list, which is why the checks below look at 1,
    // 4 and 16. The announced price list number weights list and band the other way round.
    QCOMPARE(product.prices().candidates().size(), 80);
    QVERIFY(product.hasModifyPrice());
    // Loop order: user group, then time band, then price list.
    QCOMPARE(product.prices().candidates().at(1).priceList, 1);
    QCOMPARE(product.prices().candidates().at(4).timesBand, 1);
    QCOMPARE(product.prices().candidates().at(16).userGroup, 1);

    // The new set replaces the 80 earlier candidates: one group and one list over all bands leaves
    // 4.
    product.addCandidatePrice(300, 2, Price::CashLess1, 1, 2, BeveragePrice::TimeBandAll);
    QCOMPARE(product.prices().candidates().size(), 4);

    LogCatcher log;
    // Payment type 7 does not exist. The call logs an error and also leaves no candidates behind,
    // not even the previous 4.
    product.addCandidatePrice(300, 2, 7, 1, 2, 3);
    QVERIFY(log.contains(QStringLiteral("Invalid parameters !"), LogLevel::Error));
    QVERIFY(!product.hasModifyPrice());

    // Merging nothing keeps quiet.
    QSignalSpy prices(&product, &Product::priceChanged);
    QVERIFY(!product.mergeCandidatePriceWithPrice());
    QCOMPARE(prices.count(), 0);

    // The merge meets both cases: band 0 has an entry of 50 to overwrite, and bands 1 to 3 have
    // none and gain one, which makes 4 entries.
    product.setOrAddPrice(Price::CashLess1, 1, 2, 0, 50, 1);
    product.addCandidatePrice(300, 2, Price::CashLess1, 1, 2, BeveragePrice::TimeBandAll);
    // setOrAddPrice() has signalled already, so the spy is emptied to count the merge alone.
    prices.clear();
    QSignalSpy roles(&product, &AbstractListItem::dataChanged);
    QVERIFY(product.mergeCandidatePriceWithPrice());
    // Four prices change, yet the merge signals once.
    QCOMPARE(prices.count(), 1);
    QCOMPARE(roles.count(), 1);
    QVERIFY(!product.hasModifyPrice());
    QCOMPARE(product.prices().count(), 4);
    for (int band = 0; band < 4; ++band)
        QCOMPARE(product.price(Price::CashLess1, 1, 2, band), 300);

    product.addCandidatePrice(1, 1, Price::Coin, 0, 0, 0);
    // Clearing drops the candidates without merging them into the table.
    product.clearCandidatePrice();
    QVERIFY(!product.hasModifyPrice());
}

void tst_ProductPrice::editingSignals()
{
    PriceFixture fixture;
    Product product;
    QSignalSpy prices(&product, &Product::priceChanged);
    QSignalSpy roles(&product, &AbstractListItem::dataChanged);
    QVERIFY(product.setOrAddPrice(Price::Coin, 0, 0, 0, 100, 1));
    QCOMPARE(prices.count(), 1);
    QCOMPARE(roles.at(0).at(0).toInt(), int(Product::PriceRole));
    // Removal answers the entry's id, or -1; it signals in both cases.
    QCOMPARE(product.removePrice(Price::Coin, 0, 0, 1, Product::AnyType), -1);
    QCOMPARE(prices.count(), 2);
    // This entry exists, but its id is -1, so the answer is the same as for a missing entry. Only
    // the empty table afterwards shows that it was removed.
    QCOMPARE(product.removePrice(Price::Coin, 0, 0, 0, Product::AnyType), -1);
    QCOMPARE(product.prices().count(), 0);

    BeveragePrice table;
    BeveragePrice::Price entry;
    entry.price = 120;
    entry.appliedProductType = Product::SnackType;
    entry.dbId = 8;
    table.appendPriceList(entry);
    // setPrices() resets the type of the entries it takes over: the snack entry becomes one for
    // any type, so the removal below finds it under AnyType and returns its id 8.
    product.setPrices(table);
    QCOMPARE(product.prices().prices().at(0).appliedProductType, int(Product::AnyType));
    QCOMPARE(product.removePrice(Price::Coin, 0, 0, 0, Product::AnyType), 8);

    product.setOrAddPrice(Price::Coin, 0, 0, 0, 100, 1);
    prices.clear();
    // The factor changes the stored entry itself, 100 * 1.5 = 150, and signals once.
    product.applyPriceFactor(1.5f);
    QCOMPARE(prices.count(), 1);
    QCOMPARE(product.price(Price::Coin, 0, 0, 0), 150);
}

QTEST_GUILESS_MAIN(tst_ProductPrice)
#include "tst_productprice.moc"
