/*
 * Exercises the global prices of a configuration against a real database file, comparing the
 * objects in memory with the rows read back by a separate SQL query. init() builds a fresh fixture
 * with its catalogue for each test and cleanup() takes it down, so tests may change prices, unload
 * the catalogue or add triggers without affecting one another. Most tests write entries into the
 * global price list or into a product's own list, call the configuration, and check prices,
 * signals and log lines. The configuration pointer is borrowed from the fixture, which has to
 * outlive its use.
 */
#include "LoadedGroupFixture.h"
#include "LogCatcher.h"
#include "TestDatabase.h"

#include "LogNode.h"
#include "configuration/Configuration.h"
#include "configuration/PaymentSettings.h"
#include "payment/Payment.h"
#include "product/Beverage.h"
#include "product/Product.h"
#include "product/Promotion.h"
#include "product/Snack.h"

#include <QMetaObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Price = BeveragePrice::Price;

// Global prices: whether one is in force, its spread over every product of a kind, the rescale of every stored
// price on a change of decimals, the biggest price and the links of composite products.
class TestGlobalPrices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { LogNode::instance(); }
    void init();
    void cleanup();

    void appliedByPaymentType_data();
    void appliedByPaymentType();
    void appliedRefusals();
    void spreadOverAllValues();
    void spreadRefusals_data();
    void spreadRefusals();
    void spreadSurvivesASwitch();
    void decimals_data();
    void decimals();
    void refusedRescaleKeepsThePrices();
    void biggestPrice();
    void compositeProducts();

private:
    // Counts the stored price rows of a product with that payment type and price.
    int storedRows(int productId, int paymentType, int price) const;

    // Owns everything a test works on. The pointer below refers into it and is valid only between
    // init() and cleanup().
    std::unique_ptr<LoadedGroupFixture> m_fixture;
    Configuration *m_configuration = nullptr;
};

void TestGlobalPrices::init()
{
    LoadedGroupFixture::Options options;
    // The catalogue must be large enough for spreadSurvivesASwitch(), which needs more than ten
    // snacks.
    options.products = 66;
    m_fixture = std::make_unique<LoadedGroupFixture>(options);
    QVERIFY2(m_fixture->isReady(), qPrintable(m_fixture->error()));
    m_configuration = m_fixture->configuration();
    // Loaded before it is made current, so the environment is handed a configuration that already
    // has its products.
    QVERIFY(m_configuration->load());
    m_fixture->makeCurrent(m_configuration);
    // The available snacks are loaded by a step of their own. Several tests take the first or last
    // of them without checking, which is why an empty list already fails here.
    QVERIFY(m_configuration->loadAvailableSnacks());
    QVERIFY(!m_configuration->availableSnackList().isEmpty());
}

void TestGlobalPrices::cleanup()
{
    // Dropped before the fixture goes, so that no dangling pointer is left between two tests.
    m_configuration = nullptr;
    m_fixture.reset();
    // Objects released with deleteLater() wait for an event loop. Sending the deferred deletes
    // here removes them before the next test builds its fixture.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int TestGlobalPrices::storedRows(int productId, int paymentType, int price) const
{
    // Asks the file directly and not the configuration, so a price changed only in memory is not
    // mistaken for a stored one.
    QStringList const rows = sqliteCli(m_fixture->filePath(),
        QStringLiteral("SELECT count(*) FROM Product_Price WHERE id_product = %1 AND id_configuration = %2 AND "
                       "payment_type = %3 AND price = %4")
            .arg(productId)
            .arg(m_configuration->id())
            .arg(paymentType)
            .arg(price));
    // -1 stands for a query without output. It differs from a count of 0, so a failed query cannot
    // pass for an absent row.
    return rows.isEmpty() ? -1 : rows.first().toInt();
}

void TestGlobalPrices::appliedByPaymentType_data()
{
    // Each row gives the one product price and line that are compared with the global entry. What
    // has to match depends on the payment type and, for type 3, on the executive type.
    QTest::addColumn<int>("paymentType");
    QTest::addColumn<int>("executiveType");
    QTest::addColumn<int>("productPrice");
    QTest::addColumn<int>("productLine");
    QTest::addColumn<bool>("applied");
    // The global entry holds price 120 on line 3.
    QTest::newRow("coin, same price") << 0 << 0 << 120 << 1 << true;
    QTest::newRow("coin, other price") << 0 << 0 << 121 << 3 << false;
    QTest::newRow("cashless 1, same price") << 1 << 0 << 120 << 1 << true;
    QTest::newRow("cashless 2, other price") << 2 << 0 << 90 << 3 << false;
    QTest::newRow("executive standard, same price") << 3 << int(Payment::ExecutiveTypeStandard) << 120 << 1 << true;
    QTest::newRow("executive display, price only")
        << 3 << int(Payment::ExecutiveTypePriceHoldingPriceDisplay) << 120 << 1 << false;
    QTest::newRow("executive display, both")
        << 3 << int(Payment::ExecutiveTypePriceHoldingPriceDisplay) << 120 << 3 << true;
    QTest::newRow("executive FAS, line only") << 3 << int(Payment::ExecutiveTypeFAS) << 99 << 3 << true;
    QTest::newRow("executive FAS, other line") << 3 << int(Payment::ExecutiveTypeFAS) << 120 << 1 << false;
    // Price and line both match, yet the global price is not applied with this executive type.
    QTest::newRow("executive price holding, both") << 3 << int(Payment::ExecutiveTypePriceHolding) << 120 << 3 << false;
}

void TestGlobalPrices::appliedByPaymentType()
{
    QFETCH(int, paymentType);
    QFETCH(int, executiveType);
    QFETCH(int, productPrice);
    QFETCH(int, productLine);
    QFETCH(bool, applied);
    auto const type = Price::PaymentType(paymentType);
    // Set before the question is asked, since the comparison for payment type 3 depends on it. For
    // the other types the rows leave it at 0.
    m_configuration->paymentSettings()->setExecutiveType(executiveType);
    m_configuration->paymentSettings()->storedGlobalPrice()->setOrAddPrice(type, 2, 1, 0, 120, 3, Product::SnackType);
    QList<Snack *> const snacks = m_configuration->availableSnackList();
    // Only one product of the kind needs the global price.
    for (Snack *snack : snacks)
        snack->editablePrices()->setOrAddPrice(type, 2, 1, 0, 555, 4, Product::SnackType);
    snacks.last()->editablePrices()->setOrAddPrice(type, 2, 1, 0, productPrice, productLine, Product::SnackType);
    // The global entry exists in every row, so a false below comes from the comparison with the
    // products.
    QCOMPARE(m_configuration->hasGlobalPrice(paymentType, 2, 1, 0, Product::SnackType), true);
    QCOMPARE(m_configuration->isGlobalPriceApplied(paymentType, 2, 1, 0, Product::SnackType), applied);
    // "All" values find the same entries.
    QCOMPARE(m_configuration->isGlobalPriceApplied(paymentType, 5, 4, 4, Product::SnackType), applied);
}

void TestGlobalPrices::appliedRefusals()
{
    QList<Snack *> const snacks = m_configuration->availableSnackList();
    // Gives a product a price of its own, so that the refusal is due to the missing global entry
    // and not to an empty list.
    snacks.first()->editablePrices()->setOrAddPrice(Price::Coin, 0, 0, 0, 70, 1, Product::SnackType);
    // No global entry: never applied, whatever the products hold.
    QVERIFY(!m_configuration->hasGlobalPrice(0, 0, 0, 0, Product::SnackType));
    QVERIFY(!m_configuration->isGlobalPriceApplied(0, 0, 0, 0, Product::SnackType));

    // This time the global entry exists. What is refused is the product kind, which has no list of
    // products to compare with.
    m_configuration->paymentSettings()->storedGlobalPrice()->setOrAddPrice(
        Price::Coin, 0, 0, 0, 70, 1, Product::SpecialType);
    LogCatcher log;
    QVERIFY(!m_configuration->isGlobalPriceApplied(0, 0, 0, 0, Product::SpecialType));
    QCOMPARE(log.count(QStringLiteral("Invalid product's type 3"), LogLevel::Error), 1);
}

void TestGlobalPrices::spreadOverAllValues()
{
    QList<Snack *> const snacks = m_configuration->snacks();
    QVERIFY(snacks.size() >= 2);
    QList<Beverage *> const beverages = m_configuration->beverages();
    QVERIFY(!beverages.isEmpty());
    // A copy, not a reference: it has to keep the old entries for the comparison after the spread.
    BeveragePrice const beverageBefore = beverages.first()->prices();
    QSignalSpy priceChanged(snacks.first(), &Product::priceChanged);

    // 5, 4 and 4 lie one past the last index of each dimension and mean all values: 5 * 4 * 4
    // gives 80 combinations for each snack.
    m_configuration->setGlobalPriceOptimize(0, 5, 4, 4, 250, 2, Product::SnackType);

    BeveragePrice const &global = m_configuration->paymentSettings()->globalPrice();
    int globalEntries = 0;
    for (Price const &entry : global.prices()) {
        if (entry.paymentType == Price::Coin && entry.appliedProductType == Product::SnackType) {
            QCOMPARE(int(entry.price), 250);
            QCOMPARE(int(entry.executiveLine), 2);
            ++globalEntries;
        }
    }
    QCOMPARE(globalEntries, 5 * 4 * 4);
    for (Snack *snack : snacks) {
        int entries = 0;
        for (Price const &entry : snack->prices().prices()) {
            if (entry.paymentType == Price::Coin) {
                QCOMPARE(int(entry.price), 250);
                // The entries in memory must have received their row ids; without them a later
                // save could not tell them from new ones.
                QVERIFY(entry.dbId >= 0);
                ++entries;
            }
        }
        QCOMPARE(entries, 80);
        // Stored: exactly the new rows, no row of the old prices left beside them.
        QCOMPARE(storedRows(snack->dbId(), 0, 250), 80);
        // Compares the rows holding 250 with all coin rows of the product. Equal counts mean that
        // no row with an older price survived.
        QCOMPARE(storedRows(snack->dbId(), 0, 250) + 0,
            sqliteCli(m_fixture->filePath(),
                QStringLiteral("SELECT count(*) FROM Product_Price WHERE id_product = %1 AND id_configuration = %2 AND "
                               "payment_type = 0")
                    .arg(snack->dbId())
                    .arg(m_configuration->id()))
                .value(0)
                .toInt());
    }
    // One signal for the whole product, although 80 of its entries were written.
    QCOMPARE(priceChanged.count(), 1);
    // Another kind is left alone.
    QCOMPARE(beverages.first()->prices().prices().size(), beverageBefore.prices().size());
    QVERIFY(m_configuration->isGlobalPriceApplied(0, 3, 2, 1, Product::SnackType));
}

void TestGlobalPrices::spreadRefusals_data()
{
    QTest::addColumn<int>("paymentType");
    QTest::addColumn<int>("productType");
    QTest::addColumn<QString>("line");
    QTest::newRow("special products") << 0 << int(Product::SpecialType) << "Invalid product type 3 !";
    QTest::newRow("any type") << 0 << int(Product::AnyType) << "Invalid product type 0 !";
    // Payment types run from 0 to 3, so 4 is the first invalid one. It is refused before the
    // product kind matters.
    QTest::newRow("payment type") << 4 << int(Product::SnackType) << "Invalid parameters !";
}

void TestGlobalPrices::spreadRefusals()
{
    QFETCH(int, paymentType);
    QFETCH(int, productType);
    QFETCH(QString, line);
    // Remembered to show that a refused call leaves the global list as it was, instead of writing
    // that first and failing at the products.
    int const globalEntries = m_configuration->paymentSettings()->globalPrice().count();
    LogCatcher log;
    m_configuration->setGlobalPriceOptimize(paymentType, 0, 0, 0, 10, 1, productType);
    QCOMPARE(log.count(line, LogLevel::Error), 1);
    QCOMPARE(m_configuration->paymentSettings()->globalPrice().count(), globalEntries);
}

void TestGlobalPrices::spreadSurvivesASwitch()
{
    // The count is taken by product kind over the full catalogue, because that is what the spread
    // walks through.
    QList<Product *> const products = m_configuration->products();
    int const kind = Product::SnackType;
    int snacks = 0;
    for (Product *product : products)
        snacks += product->productType() == kind ? 1 : 0;
    QVERIFY2(snacks > 10, "events run after every tenth product");
    // A configuration switch queued before the spread runs while it processes events: the catalogue is released.
    QMetaObject::invokeMethod(
        m_configuration,
        [this] {
            m_configuration->unload();
            // unload() may leave products waiting for deletion. Sending the deferred deletes makes
            // them really disappear in the middle of the spread, which is the case to be tested.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        },
        Qt::QueuedConnection);
    LogCatcher log;
    m_configuration->setGlobalPriceOptimize(0, 0, 0, 0, 333, 1, kind);
    QVERIFY(m_configuration->products().isEmpty());
    // Released products were skipped, the global table was still stored.
    QVERIFY(log.count(QStringLiteral("pProduct is NULL !"), LogLevel::Error) > 0);
    QStringList const stored = sqliteCli(m_fixture->filePath(),
        QStringLiteral("SELECT count(*) FROM Global_Price WHERE id_configuration = %1 AND price = 333")
            .arg(m_configuration->id()));
    // All indexes are 0, so the spread concerns a single combination and exactly one global row is
    // expected.
    QCOMPARE(stored.value(0), QStringLiteral("1"));
}

void TestGlobalPrices::decimals_data()
{
    QTest::addColumn<int>("previous");
    QTest::addColumn<int>("next");
    QTest::addColumn<bool>("rescale");
    QTest::addColumn<int>("price");
    QTest::addColumn<int>("expected");
    // Two decimals fewer means dividing by 100, with the rest dropped: 150 becomes 1 and 99
    // becomes 0. In the other direction 1 becomes 100.
    QTest::newRow("2 to 0: 100") << 2 << 0 << true << 100 << 1;
    QTest::newRow("2 to 0: 150") << 2 << 0 << true << 150 << 1;
    QTest::newRow("2 to 0: 99") << 2 << 0 << true << 99 << 0;
    QTest::newRow("0 to 2: 1") << 0 << 2 << true << 1 << 100;
    // Without the rescale the number stays 150, even though it is now read with other decimals.
    QTest::newRow("2 to 0 kept") << 2 << 0 << false << 150 << 150;
}

void TestGlobalPrices::decimals()
{
    QFETCH(int, previous);
    QFETCH(int, next);
    QFETCH(bool, rescale);
    QFETCH(int, price);
    QFETCH(int, expected);
    Snack *snack = m_configuration->availableSnackList().first();
    Beverage *beverage = m_configuration->beverages().first();
    snack->editablePrices()->setOrAddPrice(Price::Coin, 0, 0, 0, price, 1, Product::SnackType);
    // Saved first, so that a row exists whose stored price the change has to replace.
    QVERIFY(m_configuration->saveProductPrice(snack));
    // The global entry uses another payment type and other indexes than the product's, so the two
    // checks below cannot be satisfied by the same entry.
    m_configuration->paymentSettings()->storedGlobalPrice()->setOrAddPrice(
        Price::CashLess1, 1, 1, 1, price, 1, Product::SnackType);
    QSignalSpy beveragePrice(beverage, &Product::priceChanged);

    // The environment's payment object announces the change.
    Payment *payment = m_fixture->environment()->payment();
    // With UniqueConnection the result is invalid when the environment has already made this link.
    // The slot then still runs once, and the disconnect below leaves the existing link alone.
    QMetaObject::Connection const link = connect(payment, &Payment::decimalsChanged, m_configuration,
        &Configuration::onPaymentDecimalsChanged, Qt::UniqueConnection);
    // Brings the payment to the starting decimals without touching prices. The spy is cleared
    // afterwards, because this step may already have announced a change.
    payment->setDecimals(previous, false);
    beveragePrice.clear();
    payment->setDecimals(next, rescale);
    if (link)
        disconnect(link);

    QCOMPARE(snack->price(Price::Coin, 0, 0, 0), expected);
    QCOMPARE(storedRows(snack->dbId(), 0, expected), 1);
    QCOMPARE(
        m_configuration->paymentSettings()->globalPrice(1, 1, 1, 1, Product::SnackType), rescale ? expected : price);
    // The beverage was not edited by this test, and the signal is expected in the row without
    // rescale too: a shown price changes with the decimals even when its number does not.
    QVERIFY(beveragePrice.count() >= 1);
}

void TestGlobalPrices::refusedRescaleKeepsThePrices()
{
    Snack *snack = m_configuration->availableSnackList().first();
    // 150 would become 1 in a rescale from 2 to 0 decimals, so old and new values are easy to tell
    // apart below.
    snack->editablePrices()->setOrAddPrice(Price::Coin, 0, 0, 0, 150, 1, Product::SnackType);
    QVERIFY(m_configuration->saveProductPrice(snack));
    m_configuration->paymentSettings()->storedGlobalPrice()->setOrAddPrice(
        Price::CashLess1, 1, 1, 1, 150, 1, Product::SnackType);
    // The global table, stored last, is refused: the rescaled product prices stored before it go back too.
    QVERIFY(m_fixture->execute({ QStringLiteral("CREATE TRIGGER refuse_insert BEFORE INSERT ON Global_Price BEGIN "
                                                "SELECT RAISE(ABORT, 'refused'); END"),
        QStringLiteral("CREATE TRIGGER refuse_update BEFORE UPDATE ON Global_Price BEGIN "
                       "SELECT RAISE(ABORT, 'refused'); END"),
        QStringLiteral("CREATE TRIGGER refuse_delete BEFORE DELETE ON Global_Price BEGIN "
                       "SELECT RAISE(ABORT, 'refused'); END") }));

    LogCatcher log;
    // Calls the slot directly, so the payment object takes no part and the failure of the store is
    // the only thing under test.
    m_configuration->onPaymentDecimalsChanged(2, 0, true);

    QCOMPARE(log.count(QStringLiteral("Failed to store the prices rescaled"), LogLevel::Error), 1);
    // The prices in memory must go back together with the database, or the machine would sell at 1
    // while 150 is stored.
    QCOMPARE(snack->price(Price::Coin, 0, 0, 0), 150);
    QCOMPARE(storedRows(snack->dbId(), 0, 150), 1);
    // A row with the price 1 would mean that the product part was committed although the global
    // table failed.
    QCOMPARE(storedRows(snack->dbId(), 0, 1), 0);
    QCOMPARE(m_configuration->paymentSettings()->globalPrice(1, 1, 1, 1, Product::SnackType), 150);
}

void TestGlobalPrices::biggestPrice()
{
    // The catalogue brings its own prices, so both the product lists and the global list are
    // emptied to make the result depend on the entries below.
    for (Product *product : m_configuration->products())
        product->editablePrices()->clear();
    m_configuration->paymentSettings()->storedGlobalPrice()->clear();
    // With no price anywhere the answer is 0, not an error value.
    QCOMPARE(m_configuration->biggestPrice(), 0);
    QList<Snack *> const snacks = m_configuration->snacks();
    // The larger price is on the first snack and the smaller on the last, so taking simply the
    // last one found would give 90.
    snacks.first()->editablePrices()->setOrAddPrice(Price::Coin, 0, 0, 0, 480, 1, Product::SnackType);
    snacks.last()->editablePrices()->setOrAddPrice(Price::Coin, 0, 0, 0, 90, 1, Product::SnackType);
    // Other payment types and lists do not count.
    snacks.last()->editablePrices()->setOrAddPrice(Price::CashLess1, 0, 0, 0, 9000, 1, Product::SnackType);
    QCOMPARE(m_configuration->biggestPrice(), 480);
}

void TestGlobalPrices::compositeProducts()
{
    QList<Promotion *> const promotions = m_configuration->promotions();
    Promotion *promotion = nullptr;
    Product *component = nullptr;
    for (Promotion *candidate : promotions) {
        // A promotion may name ids that the catalogue does not hold, so the search goes on until
        // one of them leads to a product.
        for (int id : candidate->menuIds(true)) {
            if (Product *found = m_configuration->productAccessor()->productById(id)) {
                promotion = candidate;
                component = found;
                break;
            }
        }
        if (promotion)
            break;
    }
    if (!promotion)
        QSKIP("no promotion of the fixture names a product of the catalogue");
    // Remembered because the update also handles the playlist; running it twice must not add the
    // media again.
    int const media = promotion->playlist() ? promotion->playlist()->playlistMedias().size() : 0;

    // Called twice on purpose: a second connection from the component to the promotion would make
    // the signal below arrive twice.
    m_configuration->updateMultipleProductSettings();
    m_configuration->updateMultipleProductSettings();
    QSignalSpy discounts(promotion, &Product::discountsChanged);
    // Emitted from the component, so the count on the promotion shows that the signal is passed
    // on.
    emit component->discountsChanged();
    // One connection, however often the update runs.
    QCOMPARE(discounts.count(), 1);
    QCOMPARE(promotion->playlist() ? promotion->playlist()->playlistMedias().size() : 0, media);
}

QTEST_GUILESS_MAIN(TestGlobalPrices)
#include "tst_globalprices.moc"
