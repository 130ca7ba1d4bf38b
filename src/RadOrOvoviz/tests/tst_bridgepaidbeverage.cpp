#include "PaidBeverageFixture.h"

#include "bridge/interface/Selection.h"
#include "bridge/statistics/Delivery.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "product/Promotion.h"
#include "statistics/Statistics.h"
#include "userselection/UserSelectionManager.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

namespace {
constexpr double Scale = 0.02;
constexpr int Wait = 15000;
} // namespace

// One paid beverage walked through the machine by a remote caller: selected and started through the selection
// accessor, paid with coins on the simulated changer, dispensed on the simulated board, and seen through the
// delivery accessor once the statistics recorded the sale.
class TestBridgePaidBeverage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void paidBeverageDelivered();
    void promotionDispensedProducts();
    void countersOfDuplicateIdentifiers();

private:
    Machine *machine() const { return m_fixture->machine(); }
    Payment *payment() const { return m_fixture->payment(); }
    bool settle() const;

    std::unique_ptr<PaidBeverageFixture> m_fixture;
};

void TestBridgePaidBeverage::initTestCase()
{
    qRegisterMetaType<Statistics::ConnectivityVendEvent>();
    PaidBeverageFixture::startFastRun(Scale);
    m_fixture = std::make_unique<PaidBeverageFixture>();
    QVERIFY2(m_fixture->error().isEmpty(), qPrintable(m_fixture->error()));
}

void TestBridgePaidBeverage::cleanupTestCase()
{
    m_fixture.reset();
    PaidBeverageFixture::endFastRun();
}

bool TestBridgePaidBeverage::settle() const
{
    return QTest::qWaitFor(
        [this] {
            return !machine()->isErogating() && !payment()->deliveryInProgress() && payment()->totalCredit() == 0;
        },
        Wait);
}

void TestBridgePaidBeverage::paidBeverageDelivered()
{
    QVERIFY(settle());
    bridge::interface::Selection selection(nullptr);
    bridge::statistics::Delivery delivery(nullptr);
    std::vector<kio::statistics::Delivery::ProductDeliveryEvent> events;
    connect(&delivery, &kio::statistics::Delivery::productDelivered, this,
        [&events](kio::statistics::Delivery::ProductDeliveryEvent const &event) { events.push_back(event); });
    kio::ProductDbId const mocha(std::uint32_t(m_fixture->beverage()->dbId()));
    std::int64_t const countBefore = delivery.productsDeliveryStatistics().at(mocha).deliveryCount;
    std::int64_t const totalBefore = delivery.totalDeliveryCount();
    QSignalSpy vends(payment(), &Payment::notifyVendEvent);

    QVERIFY(selection.setSelection(mocha));
    QCOMPARE(selection.selection()->productId.get(), mocha.get());
    QDateTime const start = QDateTime::currentDateTime();
    selection.startDelivery();
    QVERIFY(payment()->isReservationActive());
    // While the board dispenses, remote selections change nothing and answer false.
    struct Attempt
    {
        bool updateUI = true;
        bool plain = true;
        Product const *before = nullptr;
        Product const *after = nullptr;
    };
    std::vector<Attempt> attempts;
    UserSelectionManager *const manager = m_fixture->selection();
    connect(machine(), &Machine::isErogatingChanged, this, [&] {
        if (!machine()->isErogating())
            return;
        Attempt attempt;
        attempt.before = manager->selectedProduct();
        attempt.updateUI = selection.setSelectionUpdateUI(nonstd::optional_lite::optional<kio::ProductDbId>());
        attempt.plain = selection.setSelection(mocha);
        attempt.after = manager->selectedProduct();
        attempts.push_back(attempt);
    });
    QString const paid = m_fixture->insertTwoCoins(Wait);
    QVERIFY2(paid.isEmpty(), qPrintable(paid));
    QTRY_COMPARE_WITH_TIMEOUT(vends.count(), 1, Wait);
    QVERIFY(settle());
    disconnect(machine(), &Machine::isErogatingChanged, this, nullptr);
    QCOMPARE(int(attempts.size()), 1);
    QVERIFY(!attempts.front().updateUI);
    QVERIFY(!attempts.front().plain);
    QVERIFY(attempts.front().before == attempts.front().after);

    QCOMPARE(int(events.size()), 1);
    auto const &event = events.front();
    QVERIFY(event.success);
    QCOMPARE(event.productId.get(), mocha.get());
    QCOMPARE(event.price, PaidBeverageFixture::Price);
    QCOMPARE(event.paymentDevice, Payment::coinDeviceName);
    QVERIFY(event.dateTime >= start.addSecs(-1));
    QVERIFY(event.recipe);
    QCOMPARE(event.recipe->id.get(), std::uint32_t(m_fixture->recipe.dbId()));
    QCOMPARE(event.recipe->name, m_fixture->recipe.name());

    // The counters read through the accessor follow the recorded sale.
    auto const after = delivery.productsDeliveryStatistics();
    QCOMPARE(after.at(mocha).deliveryCount, countBefore + 1);
    QCOMPARE(after.at(mocha).itemNumber, std::uint32_t(m_fixture->beverage()->itemNumber()));
    QVERIFY(after.at(mocha).lastDelivery.isValid());
    QCOMPARE(delivery.totalDeliveryCount(), totalBefore + 1);
    // The change of the second coin is paid out by the simulated tubes.
    QTRY_COMPARE_WITH_TIMEOUT(payment()->totalCredit(), 0, Wait);
}

void TestBridgePaidBeverage::promotionDispensedProducts()
{
    QVERIFY(settle());
    auto *second = m_fixture->addProduct<Beverage>(921, QStringLiteral("Second"), 120);
    second->setRecipe(&m_fixture->recipe);
    auto *promotion = m_fixture->addProduct<Promotion>(920, QStringLiteral("Duo"), PaidBeverageFixture::Price);
    promotion->setFirstProductId(m_fixture->beverage()->dbId());
    promotion->setSecondProductId(second->dbId());
    promotion->setFirstProductType(Product::BeverageType);
    promotion->setSecondProductType(Product::BeverageType);
    bridge::interface::Selection selection(nullptr);
    QVERIFY(!selection.currentDispensedProduct());

    // The product the board makes at each start of dispensing, as a remote caller reads it then.
    QList<int> dispensed;
    connect(machine(), &Machine::erogationStarted, this, [&] {
        auto const current = selection.currentDispensedProduct();
        dispensed.append(current ? int(current->get()) : -1);
    });
    QSignalSpy all(machine(), &Machine::allErogationDone);
    QVERIFY(selection.setSelection(kio::ProductDbId(std::uint32_t(promotion->dbId()))));
    selection.startDelivery();
    QString const paid = m_fixture->insertTwoCoins(Wait);
    QVERIFY2(paid.isEmpty(), qPrintable(paid));
    QTRY_COMPARE_WITH_TIMEOUT(all.count(), 1, Wait);
    QVERIFY(settle());
    disconnect(machine(), &Machine::erogationStarted, this, nullptr);
    QCOMPARE(dispensed, (QList<int> { m_fixture->beverage()->dbId(), second->dbId() }));
    // Once the promotion is made nothing is being dispensed.
    QVERIFY(!selection.currentDispensedProduct());
}

void TestBridgePaidBeverage::countersOfDuplicateIdentifiers()
{
    bridge::statistics::Delivery delivery(nullptr);
    kio::ProductDbId const mocha(std::uint32_t(m_fixture->beverage()->dbId()));
    auto const before = delivery.productsDeliveryStatistics();
    QVERIFY(before.count(mocha) == 1);
    // A second product of the same identifier comes later in the list and does not replace the first.
    auto *twin = m_fixture->addProduct<Beverage>(m_fixture->beverage()->dbId(), QStringLiteral("Twin"), 100);
    twin->setItemNumber(77);
    auto const after = delivery.productsDeliveryStatistics();
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.at(mocha).itemNumber, before.at(mocha).itemNumber);
    QCOMPARE(after.at(mocha).deliveryCount, before.at(mocha).deliveryCount);
}

QTEST_GUILESS_MAIN(TestBridgePaidBeverage)
#include "tst_bridgepaidbeverage.moc"
