#include "PaidBeverageFixture.h"
#include "RawFile.h"

#include "configuration/Configuration.h"
#include "database/MachineDatabase.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "product/Promotion.h"
#include "statistics/Statistics.h"
#include "statistics/StatisticsInterface.h"
#include "userselection/UserSelectionManager.h"

#include "TimerScale.h"
#include "envvar/EnvVars.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using Selection = UserSelectionManager;

constexpr double Scale = 0.02;
constexpr int Wait = 15000;

} // namespace

// The statistics of paid beverages sold on the simulators: payment's vend and cash events reach the hub through
// the statistics adapter and are counted in the machine database.
class TestStatisticsPaidVend : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void paidVendCounted();
    void promotionThenBeverage();
    // Last: it switches the payment's vend modes back and forth within milliseconds.
    void vendModes_data();
    void vendModes();

private:
    Machine *machine() const { return m_fixture->machine(); }
    Payment *payment() const { return m_fixture->payment(); }
    Selection *selection() const { return m_fixture->selection(); }
    // The resettable count of the any-type vends of that type.
    int vendCount(int type) const
    {
        QStringList const counts = rows(QStringLiteral("SELECT Count FROM Evadts_Global_Vends WHERE Type = %1 AND "
                                                       "ProductType = %2 AND Resettable = 1")
                                            .arg(type)
                                            .arg(int(Product::AnyType)));
        return counts.isEmpty() ? 0 : counts.first().toInt();
    }
    QStringList rows(QString const &select) const
    {
        return runOnFile(machine()->machineDatabase()->fileInfoConst().absoluteFilePath(), {}, select);
    }
    // Buys the product with two coins of 100 as the customer pages do and waits for the end of its vend; empty
    // once the vend event came, otherwise the step that failed.
    QString buy(Product *product);

    std::unique_ptr<PaidBeverageFixture> m_fixture;
    Product *m_pSold = nullptr;
};

void TestStatisticsPaidVend::initTestCase()
{
    qRegisterMetaType<Statistics::ConnectivityVendEvent>();
    PaidBeverageFixture::startFastRun(Scale);
    m_fixture = std::make_unique<PaidBeverageFixture>();
    QVERIFY2(m_fixture->error().isEmpty(), qPrintable(m_fixture->error()));
}

void TestStatisticsPaidVend::cleanupTestCase()
{
    m_fixture.reset();
    PaidBeverageFixture::endFastRun();
}

void TestStatisticsPaidVend::init()
{
    QTRY_VERIFY_WITH_TIMEOUT(!payment()->deliveryInProgress() && payment()->totalCredit() == 0, Wait);
}

QString TestStatisticsPaidVend::buy(Product *product)
{
    QSignalSpy vends(payment(), &Payment::notifyVendEvent);
    selection()->setSelectedProduct(product);
    selection()->buySelectedProduct();
    if (!payment()->isReservationActive())
        return QStringLiteral("no credit prompt");
    QString const paid = m_fixture->insertTwoCoins(Wait);
    if (!paid.isEmpty())
        return paid;
    if (!QTest::qWaitFor([&vends] { return vends.count() == 1; }, Wait))
        return QStringLiteral("no vend event");
    if (!vends.first().first().value<Payment::VendEvent>().success)
        return QStringLiteral("vend failed");
    if (!QTest::qWaitFor([this] { return !payment()->deliveryInProgress(); }, Wait))
        return QStringLiteral("delivery still in progress");
    return QString();
}

// A beverage paid with coins: its vend in the global, product and per-device rows, the coins in the cash rows.
void TestStatisticsPaidVend::paidVendCounted()
{
    Statistics *hub = machine()->statistics();
    QSignalSpy connectivity(hub, &Statistics::notifyConnectivityVendEvent);
    QString const bought = buy(m_fixture->beverage());
    QVERIFY2(bought.isEmpty(), qPrintable(bought));

    int const id = m_fixture->beverage()->dbId();
    int const price = PaidBeverageFixture::Price;
    QCOMPARE(rows(QStringLiteral("SELECT Type, ProductType, Resettable, Count, Value FROM Evadts_Global_Vends ORDER "
                                 "BY ProductType, Resettable")),
        (QStringList { QStringLiteral("1|%1|0|1|%2").arg(int(Product::AnyType)).arg(price),
            QStringLiteral("1|%1|1|1|%2").arg(int(Product::AnyType)).arg(price),
            QStringLiteral("1|%1|0|1|%2").arg(int(Product::BeverageType)).arg(price),
            QStringLiteral("1|%1|1|1|%2").arg(int(Product::BeverageType)).arg(price) }));
    QCOMPARE(rows(QStringLiteral("SELECT Id, Type, Resettable, Name, Price, Count, Value, length(LVDate), "
                                 "length(LVTime) FROM Evadts_Beverages ORDER BY Resettable")),
        (QStringList { QStringLiteral("%1|1|0|Mocha|%2|1|%2|6|6").arg(id).arg(price),
            QStringLiteral("%1|1|1|Mocha|%2|1|%2|6|6").arg(id).arg(price) }));
    QCOMPARE(rows(QStringLiteral("SELECT Id, PaymentDevice, PriceListNumber, Resettable, Price, Count, Value FROM "
                                 "Evadts_Beverages_Vends ORDER BY Resettable")),
        (QStringList { QStringLiteral("%1|CA|%2|0|%3|1|%3").arg(id).arg(payment()->priceListNumber()).arg(price),
            QStringLiteral("%1|CA|%2|1|%3|1|%3").arg(id).arg(payment()->priceListNumber()).arg(price) }));
    // The cash vend, the two coins in and the change out, each in both twins.
    QTRY_COMPARE_WITH_TIMEOUT(rows(QStringLiteral("SELECT CashOpType, Resettable, Count, Value FROM Evadts_Cash WHERE "
                                                  "PaymentDevice = 'CA' AND CashOpType IN (2, 64, 8192) ORDER BY "
                                                  "CashOpType, Resettable")),
        (QStringList { "2|0|1|150", "2|1|1|150", "64|0|2|200", "64|1|2|200", "8192|0|1|50", "8192|1|1|50" }), Wait);

    QCOMPARE(connectivity.count(), 1);
    auto const sold = connectivity.first().first().value<Statistics::ConnectivityVendEvent>();
    QVERIFY(sold.success);
    QCOMPARE(sold.product, m_fixture->beverage());
    QCOMPARE(sold.price, price);
    QCOMPARE(sold.paymentDevice, Payment::coinDeviceName);
    QVERIFY(sold.recipe);
}

void TestStatisticsPaidVend::vendModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("types");
    QTest::newRow("paid") << int(Payment::VendModePaid) << QList<int> { Statistics::VendPaid };
    QTest::newRow("free") << int(Payment::VendModeFree) << QList<int> { Statistics::VendFree };
    QTest::newRow("test") << int(Payment::VendModeTest) << QList<int> { Statistics::VendTest };
    QTest::newRow("free-vend token") << int(Payment::VendModeFreeToken)
                                     << QList<int> { Statistics::VendPaid, Statistics::VendFreeVendToken };
}

// The payment's vend mode gives the vend type of the product the machine dispensed last.
void TestStatisticsPaidVend::vendModes()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, types);
    // Each recorded vend releases the product the machine dispensed: a promotion handed to the machine stands
    // for it, without a dispensing.
    if (!m_pSold)
        m_pSold = m_fixture->addProduct<Promotion>(912, QStringLiteral("Solo"), PaidBeverageFixture::Price);
    QVERIFY(!machine()->erogate(m_pSold, nullptr));
    QCOMPARE(machine()->lastErogatedProduct(), m_pSold);
    QList<int> const all { Statistics::VendPaid, Statistics::VendTest, Statistics::VendFree,
        Statistics::VendFreeVendToken, Statistics::VendValueToken };
    QMap<int, int> before;
    for (int type : all)
        before.insert(type, vendCount(type));
    payment()->setFreeVend(mode == Payment::VendModeFree);
    payment()->setTestVend(mode == Payment::VendModeTest);
    payment()->setFreeVendToken(mode == Payment::VendModeFreeToken);
    QCOMPARE(payment()->vendMode(), mode);
    machine()->statisticsInterface()->onVendEvent({ true, Payment::coinDeviceName });
    payment()->setFreeVend(false);
    payment()->setTestVend(false);
    payment()->setFreeVendToken(false);
    QCOMPARE(payment()->vendMode(), int(Payment::VendModePaid));
    for (int type : all)
        QCOMPARE(vendCount(type), before.value(type) + (types.contains(type) ? 1 : 0));
}

// A promotion is counted as the promotion; the beverage sold alone after it is counted as itself.
void TestStatisticsPaidVend::promotionThenBeverage()
{
    auto *other = m_fixture->addProduct<Beverage>(904, QStringLiteral("Other"), 120);
    other->setRecipe(&m_fixture->recipe);
    auto *promotion = m_fixture->addProduct<Promotion>(911, QStringLiteral("Duo"), PaidBeverageFixture::Price);
    promotion->setItemNumber(78);
    promotion->setFirstProductId(m_fixture->beverage()->dbId());
    promotion->setSecondProductId(other->dbId());
    promotion->setFirstProductType(Product::BeverageType);
    promotion->setSecondProductType(Product::BeverageType);
    QString const countOf = QStringLiteral("SELECT Count FROM Evadts_Beverages WHERE Id = %1 AND Type = 1 AND "
                                           "Resettable = 1");
    QStringList const before = rows(countOf.arg(m_fixture->beverage()->dbId()));
    QCOMPARE(before.size(), 1);

    QString bought = buy(promotion);
    QVERIFY2(bought.isEmpty(), qPrintable(bought));
    QCOMPARE(rows(countOf.arg(promotion->dbId())), QStringList { "1" });
    QCOMPARE(rows(countOf.arg(other->dbId())), QStringList());
    QCOMPARE(rows(countOf.arg(m_fixture->beverage()->dbId())), before);

    bought = buy(other);
    QVERIFY2(bought.isEmpty(), qPrintable(bought));
    QCOMPARE(rows(countOf.arg(other->dbId())), QStringList { "1" });
    QCOMPARE(rows(countOf.arg(promotion->dbId())), QStringList { "1" });
}

QTEST_GUILESS_MAIN(TestStatisticsPaidVend)
#include "tst_statisticspaidvend.moc"
