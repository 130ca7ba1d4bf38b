#include "LogCatcher.h"
#include "PaidBeverageFixture.h"
#include "SimulatedSlave.h"
#include "TestCoffeeToGo.h"
#include "TestDatabase.h"

#include "coffeetogo/CoffeeToGoManager.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/MachineDatabase.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"
#include "multimachines/SlaveMachinesManager.h"
#include "payment/Payment.h"
#include "payment/devices/CashlessDevice.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Promotion.h"
#include "product/Snack.h"
#include "product/SpecialProduct.h"
#include "statistics/Statistics.h"
#include "statistics/StatisticsInterface.h"
#include "userselection/UserSelectionManager.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace {

constexpr double Scale = 0.02;
constexpr int Wait = 15000;

using Connectivity = Statistics::ConnectivityVendEvent;

// The payment vend modes as the payment's own options set them.
enum Mode
{
    ModePaid,
    ModeFree,
    ModeFreeToken,
    ModeValueToken,
    ModeTest
};

// The price of every payment type, user group, price list and time band: a cashless session's keys find it too.
void setEveryPrice(Product &product, int price)
{
    for (int type = BeveragePrice::Price::Coin; type <= BeveragePrice::Price::Executive; ++type) {
        for (int group = 0; group < 5; ++group) {
            for (int list = 0; list < 4; ++list) {
                for (int band = 0; band < 4; ++band)
                    product.setOrAddPrice(type, group, list, band, price, 1);
            }
        }
    }
}

} // namespace

Q_DECLARE_METATYPE(Mode)

// The statistics adapter between payment, the machine and the statistics hub: payment's vend and cash events
// and the machine's telemetry and infusion events, on the simulated board, written into the machine database.
class TestStatisticsInterface : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    // First: no dispensing has happened yet, so nothing is live.
    void nothingLive();
    void cashlessVendWithoutRecipe();
    void paymentEvents_data();
    void paymentEvents();
    void vendTypeOfMode_data();
    void vendTypeOfMode();
    void vendFields_data();
    void vendFields();
    void beverageDispensed();
    void testRecipe_data();
    void testRecipe();
    void specialTest();
    void multipleProducts();
    void jugHold_data();
    void jugHold();
    void resetWithNullArguments();
    void telemetryAndInfusion();
    void coldAndCoffeeToGoTests();
    // Last: a purchase with coins, the whole road.
    void paidBeverageRoad();

private:
    Machine *machine() const { return m_fixture->machine(); }
    Payment *payment() const { return m_fixture->payment(); }
    UserSelectionManager *selection() const { return m_fixture->selection(); }
    Statistics *hub() const { return machine()->statistics(); }
    ErogationManager *erogation() const { return machine()->erogationManager(); }
    QStringList rows(QString const &select) const
    {
        return sqliteCli(machine()->machineDatabase()->fileInfoConst().absoluteFilePath(), select);
    }
    // The count of the any-type vends of that vend type in the resettable row.
    int vendCount(int type) const
    {
        QStringList const counts = rows(QStringLiteral("SELECT Count FROM Evadts_Global_Vends WHERE Type = %1 AND "
                                                       "ProductType = 0 AND Resettable = 1")
                                            .arg(type));
        return counts.isEmpty() ? 0 : counts.first().toInt();
    }
    // The discount statistics document as stored.
    QJsonObject discounts() const
    {
        QStringList const data = rows(QStringLiteral("SELECT data FROM Json_Persistent_Settings WHERE module = "
                                                     "'Statistics:discountStatistics'"));
        return data.isEmpty() ? QJsonObject() : QJsonDocument::fromJson(data.first().toUtf8()).object();
    }
    int discountValue(QString const &key) const { return discounts().value(key).toInt(); }
    void setMode(Mode mode);
    // Payment's vend event at the end of a dispensing started by start; false when none came.
    bool dispense(std::function<bool()> const &start);
    // Waits for the end of any dispensing and for payment to be idle.
    bool settle();

    std::unique_ptr<PaidBeverageFixture> m_fixture;
    Product *m_pPlain = nullptr;
};

void TestStatisticsInterface::initTestCase()
{
    qRegisterMetaType<Statistics::ConnectivityVendEvent>();
    qRegisterMetaType<Statistics::ConnectivityInfusionTimeEvent>();
    PaidBeverageFixture::startFastRun(Scale);
    m_fixture = std::make_unique<PaidBeverageFixture>(
        int(CoreEnvironment::MultiMachinesModule | CoreEnvironment::CoffeeToGoModule));
    QVERIFY2(m_fixture->error().isEmpty(), qPrintable(m_fixture->error()));
    QVERIFY(machine()->slaveMachinesManager());
    QVERIFY(machine()->coffeeToGoManager());
    // A promotion of no products: handing it to the machine records it as dispensed without a dispensing.
    m_pPlain = m_fixture->addProduct<Promotion>(700, QStringLiteral("Duo"), 150);
}

void TestStatisticsInterface::cleanupTestCase()
{
    m_fixture.reset();
    PaidBeverageFixture::endFastRun();
}

void TestStatisticsInterface::init() { QVERIFY(settle()); }

void TestStatisticsInterface::cleanup()
{
    setMode(ModePaid);
    payment()->setImmediateChange(false);
}

bool TestStatisticsInterface::settle()
{
    return QTest::qWaitFor(
        [this] {
            return !machine()->isErogating() && !payment()->deliveryInProgress() && payment()->totalCredit() == 0;
        },
        Wait);
}

void TestStatisticsInterface::setMode(Mode mode)
{
    payment()->setFreeVend(mode == ModeFree);
    payment()->setTestVend(mode == ModeTest);
    payment()->setFreeVendToken(mode == ModeFreeToken);
    if (mode == ModeValueToken)
        payment()->onChangeGiverVendTokenInserted(50);
    else if (payment()->valueTokenCredit() > 0)
        payment()->resetValueTokenCredit();
}

bool TestStatisticsInterface::dispense(std::function<bool()> const &start)
{
    QSignalSpy vends(payment(), &Payment::notifyVendEvent);
    if (!start())
        return false;
    return QTest::qWaitFor([&vends] { return vends.count() == 1; }, Wait) && settle();
}

// No product, recipe, special, cold or coffee-to-go product: a Warning, and nothing recorded or emitted.
void TestStatisticsInterface::nothingLive()
{
    QVERIFY(!machine()->lastErogatedProduct());
    QVERIFY(!erogation()->currentRecipe());
    LogCatcher log;
    QSignalSpy connectivity(hub(), &Statistics::notifyConnectivityVendEvent);
    emit payment()->notifyVendEvent({ true, Payment::coinDeviceName });
    QCOMPARE(log.count(QStringLiteral("Got a vend event, but beverage and recipe are NULL, a special product is NULL "
                                      "or a cold product is NULL or a CoffeeToGo product is NULL"),
                 LogLevel::Warning),
        1);
    QCOMPARE(connectivity.count(), 0);
    QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Evadts_Global_Vends")), QStringList { "0" });
}

// A cashless vend while nothing is dispensed (a snack or coffee-to-go sale) is recorded, with a Debug line.
void TestStatisticsInterface::cashlessVendWithoutRecipe()
{
    QVERIFY(!erogation()->currentRecipe());
    LogCatcher log;
    emit payment()->notifyPaymentEvent({ Payment::PaymentEventVendPaid, Payment::cashless1DeviceName, 250 });
    QCOMPARE(log.count(QStringLiteral("Cashless vend recorded while no recipe is dispensed"), LogLevel::Debug), 1);
    QCOMPARE(rows(QStringLiteral("SELECT Resettable, Count, Value FROM Evadts_Cash WHERE CashOpType = 4 AND "
                                 "PaymentDevice = 'DA' ORDER BY Resettable")),
        (QStringList { "0|1|250", "1|1|250" }));
}

void TestStatisticsInterface::paymentEvents_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("accepted");
    for (int bit = 1; bit <= 23; ++bit) {
        if (bit == 2)
            continue; // the cashless vend, above
        QTest::addRow("type %d", 1 << bit) << (1 << bit) << true;
    }
    for (int refused : { 0, 1, 3, 6, 1 << 24, -4 })
        QTest::addRow("refused %d", refused) << refused << false;
}

// Every single-bit cash operation reaches the hub unchanged; any other type is refused with a Warning.
void TestStatisticsInterface::paymentEvents()
{
    QFETCH(int, type);
    QFETCH(bool, accepted);
    bool const manualInventory = type == 0x200000 || type == 0x400000;
    QString const cash = QStringLiteral("SELECT Resettable, Count, Value FROM Evadts_Cash WHERE CashOpType = %1 AND "
                                        "PaymentDevice = 'BA' ORDER BY Resettable")
                             .arg(type);
    QString const manual = QStringLiteral("SELECT Value, CountCoinsInsertedManualInvent + "
                                          "CountCoinsDispensedManualInvent FROM Evadts_Count_Coins_Manual_Invent WHERE "
                                          "Value = 35");
    QStringList const manualBefore = rows(manual);
    QStringList const totalBefore = rows(QStringLiteral("SELECT count(*), total(Count) FROM Evadts_Cash"));
    LogCatcher log;
    emit payment()->notifyPaymentEvent({ type, Payment::billAcceptorDeviceName, 35 });
    QString const refusal = QStringLiteral("void StatisticsInterface::onPaymentEvent(Payment::PaymentEvent) : Invalid "
                                           "event type %1")
                                .arg(type);
    if (!accepted) {
        QCOMPARE(log.count(refusal, LogLevel::Warning), 1);
        QCOMPARE(rows(QStringLiteral("SELECT count(*), total(Count) FROM Evadts_Cash")), totalBefore);
        QCOMPARE(rows(manual), manualBefore);
        return;
    }
    QVERIFY(!log.contains(QStringLiteral("Invalid event type")));
    if (manualInventory) {
        QCOMPARE(rows(manual).size(), 1);
        QVERIFY(rows(manual) != manualBefore);
        QCOMPARE(rows(cash), QStringList());
    } else {
        QCOMPARE(rows(cash), (QStringList { "0|1|35", "1|1|35" }));
    }
}

void TestStatisticsInterface::vendTypeOfMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("warning");
    QTest::newRow("paid") << 0 << int(Statistics::VendPaid) << false;
    QTest::newRow("free") << 1 << int(Statistics::VendFree) << false;
    QTest::newRow("free-vend token") << 2 << int(Statistics::VendPaid) << false;
    QTest::newRow("token") << 3 << int(Statistics::VendPaid) << false;
    QTest::newRow("test") << 4 << int(Statistics::VendTest) << false;
    QTest::newRow("5") << 5 << int(Statistics::VendPaid) << true;
    QTest::newRow("-1") << -1 << int(Statistics::VendPaid) << true;
}

// The vend type of each payment vend mode, from the payment's own options where it has the mode.
void TestStatisticsInterface::vendTypeOfMode()
{
    QFETCH(int, mode);
    QFETCH(int, type);
    QFETCH(bool, warning);
    LogCatcher log;
    QCOMPARE(int(StatisticsInterface::vendTypeFromPaymentMode(mode)), type);
    QCOMPARE(log.count(QStringLiteral("Invalid vend mode !"), LogLevel::Warning), warning ? 1 : 0);
    if (mode < 0 || mode > 4)
        return;
    setMode(Mode(mode));
    QCOMPARE(payment()->vendMode(), mode);
    QCOMPARE(int(machine()->statisticsInterface()->vendTypeFromPaymentMode()), type);
}

void TestStatisticsInterface::vendFields_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<int>("price");
    // -1: no cashless reader pays; otherwise the amount the reader approved.
    QTest::addColumn<int>("approved");
    QTest::addColumn<bool>("success");
    QTest::addColumn<bool>("immediateChange");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("recordedPrice");
    QTest::addColumn<int>("discount");
    // The vend types whose any-type rows count the vend.
    QTest::addColumn<QList<int>>("counted");
    using L = QList<int>;
    QString const coins = Payment::coinDeviceName;
    QString const token = Payment::tokenDeviceName;
    QString const reader = Payment::cashless1DeviceName;
    QTest::newRow("paid, coins") << ModePaid << 150 << -1 << true << false << 1 << coins << 150 << 0
                                 << L { Statistics::VendPaid };
    QTest::newRow("negative price") << ModePaid << -20 << -1 << true << false << 1 << coins << 0 << 0
                                    << L { Statistics::VendPaid };
    QTest::newRow("token") << ModeValueToken << 150 << -1 << true << false << 1 << token << 150 << 0
                           << L { Statistics::VendPaid, Statistics::VendValueToken };
    QTest::newRow("free-vend token") << ModeFreeToken << 150 << -1 << true << false << 1 << token << 150 << 0
                                     << L { Statistics::VendPaid, Statistics::VendFreeVendToken };
    QTest::newRow("free") << ModeFree << 150 << -1 << true << false << 3 << QString() << 150 << 0
                          << L { Statistics::VendFree };
    QTest::newRow("test, reader approved")
        << ModeTest << 150 << 120 << true << false << 2 << QString() << 150 << 0 << L { Statistics::VendTest };
    QTest::newRow("cashless discount") << ModePaid << 150 << 120 << true << false << 1 << reader << 150 << 30
                                       << L { Statistics::VendPaid };
    QTest::newRow("cashless surcharge") << ModePaid << 150 << 170 << true << false << 1 << reader << 150 << -20
                                        << L { Statistics::VendPaid };
    QTest::newRow("cashless, price 0") << ModePaid << 0 << 120 << true << false << 1 << reader << 0 << 0
                                       << L { Statistics::VendPaid };
    QTest::newRow("cashless, no approved amount")
        << ModePaid << 150 << 0 << true << false << 1 << reader << 150 << 0 << L { Statistics::VendPaid };
    QTest::newRow("failed") << ModePaid << 150 << -1 << false << false << 1 << coins << 150 << 0 << L {};
    QTest::newRow("failed, immediate change")
        << ModePaid << 150 << -1 << false << true << 1 << coins << 150 << 0 << L { Statistics::VendPaid };
}

// The record of the product the machine dispensed last, in each vend mode, with each paying device.
void TestStatisticsInterface::vendFields()
{
    QFETCH(Mode, mode);
    QFETCH(int, price);
    QFETCH(int, approved);
    QFETCH(bool, success);
    QFETCH(bool, immediateChange);
    QFETCH(int, type);
    QFETCH(QString, device);
    QFETCH(int, recordedPrice);
    QFETCH(int, discount);
    QFETCH(QList<int>, counted);

    setEveryPrice(*m_pPlain, price);
    QCOMPARE(m_pPlain->totalPrice(), price);
    QVERIFY(!machine()->erogate(m_pPlain, nullptr));
    QCOMPARE(machine()->lastErogatedProduct(), m_pPlain);
    setMode(mode);
    payment()->setImmediateChange(immediateChange);
    CashlessDevice *cashless = payment()->cashlessDevice(0);
    QVERIFY(cashless);
    if (approved >= 0) {
        cashless->setCashlessSessionStarted(true);
        payment()->storeVendDevices();
        cashless->approvedVendAmount = approved;
        QVERIFY(payment()->primaryVendDevice() == cashless);
    }
    QList<int> const types { Statistics::VendPaid, Statistics::VendTest, Statistics::VendFree,
        Statistics::VendFreeVendToken, Statistics::VendValueToken };
    QMap<int, int> before;
    for (int each : types)
        before.insert(each, vendCount(each));
    QStringList const sales = rows(QStringLiteral("SELECT PaymentDevice, PriceListNumber, Count FROM "
                                                  "Evadts_Beverages_Vends WHERE Id = 700 AND Resettable = 1 ORDER BY "
                                                  "PaymentDevice, PriceListNumber"));

    // Pricing the product announces the price list to payment (a cashless session's keys, or the time band).
    m_pPlain->totalPrice();
    int const priceList = payment()->priceListNumber();
    QVERIFY(priceList >= 1 && priceList <= 81);
    QJsonObject const discountBefore = discounts();
    LogCatcher log;
    QSignalSpy connectivity(hub(), &Statistics::notifyConnectivityVendEvent);
    emit payment()->notifyVendEvent({ success, Payment::coinDeviceName });
    if (approved >= 0) {
        payment()->closeVendSession();
        cashless->setCashlessSessionStarted(false);
        cashless->approvedVendAmount = 0;
    }

    QCOMPARE(connectivity.count(), 1);
    auto const sold = connectivity.first().first().value<Connectivity>();
    QCOMPARE(sold.product, m_pPlain);
    QCOMPARE(sold.success, success);
    QCOMPARE(sold.price, recordedPrice);
    QCOMPARE(sold.paymentDevice, device);
    // Nothing dispensed yet: no recipe.
    QVERIFY(!sold.recipe);
    QCOMPARE(log.count(QStringLiteral("vendEvent.cashlessDiscountAmount : %1").arg(discount), LogLevel::Debug), 1);
    for (int each : types)
        QCOMPARE(vendCount(each), before.value(each) + (counted.contains(each) ? 1 : 0));
    QStringList const salesAfter = rows(QStringLiteral("SELECT PaymentDevice, PriceListNumber, Count FROM "
                                                       "Evadts_Beverages_Vends WHERE Id = 700 AND Resettable = 1 "
                                                       "ORDER BY PaymentDevice, PriceListNumber"));
    if (!counted.isEmpty() && type == Statistics::VendPaid) {
        QString const prefix = QStringLiteral("%1|%2|").arg(device).arg(priceList);
        QVERIFY2(salesAfter.filter(prefix).size() == 1, qPrintable(salesAfter.join(QLatin1Char(' '))));
        QVERIFY2(salesAfter != sales, qPrintable(salesAfter.join(QLatin1Char(' '))));
    } else {
        QCOMPARE(salesAfter, sales);
    }
    // The products are released after the record.
    QVERIFY(!machine()->lastErogatedProduct());
    QString const kind = discount > 0 ? QStringLiteral("Discount") : QStringLiteral("Surcharge");
    QString const key = QStringLiteral("CL1_%1Value").arg(kind);
    QCOMPARE(discountValue(key) - discountBefore.value(key).toInt(), discount > 0 ? discount : -discount);
}

// A beverage dispensed on the board: its recipe goes with the record; the copies of the test recipes and the
// dispensed product are released, the recipe reference is not.
void TestStatisticsInterface::beverageDispensed()
{
    QSignalSpy connectivity(hub(), &Statistics::notifyConnectivityVendEvent);
    int const paid = vendCount(Statistics::VendPaid);
    QVERIFY(dispense([this] { return machine()->erogate(m_fixture->beverage(), &m_fixture->recipe); }));
    QCOMPARE(connectivity.count(), 1);
    auto const sold = connectivity.first().first().value<Connectivity>();
    QVERIFY(sold.product == m_fixture->beverage());
    QVERIFY(sold.recipe == &m_fixture->recipe);
    QCOMPARE(sold.paymentDevice, Payment::coinDeviceName);
    QCOMPARE(vendCount(Statistics::VendPaid), paid + 1);
    QVERIFY(!machine()->lastErogatedProduct());
    QVERIFY(erogation()->currentRecipe() == &m_fixture->recipe);
}

void TestStatisticsInterface::testRecipe_data()
{
    QTest::addColumn<int>("recipeId");
    QTest::addColumn<bool>("matched");
    QTest::newRow("recipe of a beverage") << 950 << true;
    QTest::newRow("recipe of no beverage") << 951 << false;
}

// A test dispensing of a recipe copy counts as a test vend of the first beverage of that recipe; the copy is
// alive while the hub reads it and is released afterwards. A recipe of no beverage is not recorded, and then
// nothing is released.
void TestStatisticsInterface::testRecipe()
{
    QFETCH(int, recipeId);
    QFETCH(bool, matched);
    Recipe source;
    QVERIFY(source.copy(&m_fixture->recipe, true));
    source.setDbId(recipeId);
    QSignalSpy connectivity(hub(), &Statistics::notifyConnectivityVendEvent);
    // The record's recipe is valid during the call only: read it there.
    int seenRecipeId = -1;
    bool seenAsCopy = false;
    QMetaObject::Connection const reading = connect(
        hub(), &Statistics::notifyConnectivityVendEvent, this, [this, &seenRecipeId, &seenAsCopy](Connectivity event) {
            seenRecipeId = event.recipe ? event.recipe->dbId() : -1;
            seenAsCopy = erogation()->recipeCopies().contains(const_cast<Recipe *>(event.recipe));
        });
    int const tests = vendCount(Statistics::VendTest);
    LogCatcher log;
    QVERIFY(dispense([this, &source] {
        return erogation()->erogateTestRecipeOfType(&source, AbstractErogationProtocol::ErogationTestComplete);
    }));
    disconnect(reading);
    QCOMPARE(log.count(QStringLiteral("No beverage found for test recipe, won't log !"), LogLevel::Warning),
        matched ? 0 : 1);
    QCOMPARE(connectivity.count(), matched ? 1 : 0);
    QCOMPARE(vendCount(Statistics::VendTest), tests + (matched ? 1 : 0));
    if (matched) {
        auto const sold = connectivity.first().first().value<Connectivity>();
        QVERIFY(sold.product == m_fixture->beverage());
        QVERIFY(sold.recipe);
        QCOMPARE(seenRecipeId, recipeId);
        QVERIFY(seenAsCopy);
        QVERIFY(sold.paymentDevice.isEmpty());
        QCOMPARE(rows(QStringLiteral("SELECT Count FROM Evadts_Beverages WHERE Id = 900 AND Type = 2 AND "
                                     "Resettable = 1")),
            QStringList { "1" });
        // Deleted later: gone once the event loop ran.
        QTRY_VERIFY(!erogation()->currentRecipe());
        QVERIFY(erogation()->recipeCopies().isEmpty());
    } else {
        QCOMPARE(erogation()->recipeCopies().size(), 1);
        erogation()->cleanRecipeCopies();
        QTRY_VERIFY(!erogation()->currentRecipe());
    }
}

// A special product dispensed as a test: a test vend of the special product, without recipe, recorded after the
// end of its dispensing; then released.
void TestStatisticsInterface::specialTest()
{
    auto *special = m_fixture->addProduct<SpecialProduct>(740, QStringLiteral("Cup only"), 40);
    special->setCupUnit(1);
    QSignalSpy connectivity(hub(), &Statistics::notifyConnectivityVendEvent);
    int const tests = vendCount(Statistics::VendTest);
    QVERIFY(dispense([this, special] { return erogation()->erogateTestSpecialProduct(special); }));
    QVERIFY(!erogation()->currentSpecialProduct());
    QCOMPARE(connectivity.count(), 1);
    auto const sold = connectivity.first().first().value<Connectivity>();
    QVERIFY(sold.product == special);
    QVERIFY(!sold.recipe);
    QVERIFY(sold.paymentDevice.isEmpty());
    QCOMPARE(vendCount(Statistics::VendTest), tests + 1);
    QCOMPARE(rows(QStringLiteral("SELECT Count FROM Evadts_Beverages WHERE Id = 740 AND Type = 2 AND Resettable = 1")),
        QStringList { "1" });
    QVERIFY(!erogation()->dispensedSpecialProduct());
}

// A selected beverage of several products (here with its lid, on an active coffee-to-go unit) is recorded as the
// beverage the dispensing manager dispensed, not as the machine's last product; without that beverage the event
// takes the test path, where nothing else is live.
void TestStatisticsInterface::multipleProducts()
{
    QVERIFY(!erogation()->currentBeverage());
    auto *lidded = m_fixture->addProduct<Beverage>(760, QStringLiteral("Lidded"), 150);
    lidded->setRecipe(&m_fixture->recipe);
    lidded->setDispenseLid(true);
    CoffeeToGoMachine::CoffeeToGoManager *coffeeToGo = machine()->coffeeToGoManager();
    coffeeToGo->setEnabled(true);
    attachTestCoffeeToGo(coffeeToGo, {}, false);
    coffeeToGo->onCheckCofffeeToGoMachineActivation();
    QVERIFY(machine()->isCoffeeToGoMachineActive());
    selection()->setSelectedProduct(lidded);
    QVERIFY(selection()->selectedBeverage() == lidded);
    QVERIFY(lidded->hasMultipleProducts());

    QSignalSpy connectivity(hub(), &Statistics::notifyConnectivityVendEvent);
    QVERIFY(!machine()->erogate(m_pPlain, nullptr));
    LogCatcher log;
    emit payment()->notifyVendEvent({ true, Payment::coinDeviceName });
    QCOMPARE(log.count(QStringLiteral("Got a vend event, but beverage and recipe are NULL"), LogLevel::Warning), 1);
    QCOMPARE(connectivity.count(), 0);
    // Dropped: nothing released.
    QCOMPARE(machine()->lastErogatedProduct(), m_pPlain);

    selection()->resetSelectedProduct();
    QVERIFY(dispense([this] { return machine()->erogate(m_fixture->beverage(), &m_fixture->recipe); }));
    QCOMPARE(connectivity.count(), 1);
    QVERIFY(erogation()->currentBeverage() == m_fixture->beverage());
    selection()->setSelectedProduct(lidded);
    QVERIFY(selection()->selectedBeverage() == lidded);
    QVERIFY(!machine()->erogate(m_pPlain, nullptr));
    emit payment()->notifyVendEvent({ true, Payment::coinDeviceName });
    QCOMPARE(connectivity.count(), 2);
    auto const sold = connectivity.at(1).first().value<Connectivity>();
    QVERIFY(sold.product == m_fixture->beverage());
    QVERIFY(sold.recipe == &m_fixture->recipe);
    QCOMPARE(sold.paymentDevice, Payment::coinDeviceName);

    selection()->resetSelectedProduct();
    coffeeToGo->deleteCoffeeToGoMachine();
    coffeeToGo->setEnabled(false);
    machine()->clearLastErogatedProduct();
}

void TestStatisticsInterface::jugHold_data()
{
    QTest::addColumn<int>("started");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<bool>("held");
    QTest::newRow("first of 3") << 1 << false << true;
    QTest::newRow("second of 3") << 2 << false << true;
    QTest::newRow("third of 3") << 3 << false << false;
    QTest::newRow("second of 3, stopped") << 2 << true << false;
}

// In a jug, the products stay recorded until the last cycle started or the user stopped the dispensing.
void TestStatisticsInterface::jugHold()
{
    QFETCH(int, started);
    QFETCH(bool, stopped);
    QFETCH(bool, held);
    Beverage *beverage = m_fixture->beverage();
    selection()->setSelectedProduct(beverage);
    QCOMPARE(selection()->selectedBeverage(), beverage);
    beverage->setCurrentNumberOfCycles(3);
    selection()->setIsJugBeverage(true);
    for (int cycle = 0; cycle < started; ++cycle)
        selection()->onErogationStarted();
    QCOMPARE(selection()->jugCount(), started);
    if (stopped)
        erogation()->sendStopDispensingMessage();
    QCOMPARE(erogation()->isStoppedByUser(), stopped);
    QVERIFY(!machine()->erogate(m_pPlain, nullptr));

    machine()->statisticsInterface()->resetProducts(machine(), selection());
    QCOMPARE(machine()->lastErogatedProduct() == m_pPlain, held);

    machine()->clearLastErogatedProduct();
    selection()->setIsJugBeverage(false);
    selection()->resetSelectedProduct();
    // The stop's simulated take-cup comes later; it has no product to end.
    QTest::qWait(100);
}

// Without a machine or a user selection nothing is released.
void TestStatisticsInterface::resetWithNullArguments()
{
    QVERIFY(!machine()->erogate(m_pPlain, nullptr));
    StatisticsInterface *adapter = machine()->statisticsInterface();
    adapter->resetProducts(nullptr, selection());
    adapter->resetProducts(machine(), nullptr);
    QCOMPARE(machine()->lastErogatedProduct(), m_pPlain);
    adapter->resetProducts(machine(), selection());
    QVERIFY(!machine()->lastErogatedProduct());
}

// Payment's telemetry reaches the table through the machine; an infusion time only goes to the connectivity side.
void TestStatisticsInterface::telemetryAndInfusion()
{
    LogCatcher log;
    emit payment()->notifyTelemetryEvent(QStringLiteral("EGS_5"), true, QStringLiteral("one"), QString());
    emit machine()->notifyTelemetryEvent(QStringLiteral("EGS_6"), false, QString(), QStringLiteral("two"));
    QCOMPARE(log.count(QStringLiteral("Got event EGS_5, active 1, user data one"), LogLevel::Debug), 1);
    QCOMPARE(log.count(QStringLiteral("Got event EGS_6, active 0, user data two"), LogLevel::Debug), 1);
    QCOMPARE(rows(QStringLiteral("SELECT Name, UserDefined1, UserDefined2 FROM Evadts_Telemetry WHERE Name LIKE "
                                 "'EGS_%' ORDER BY Name")),
        (QStringList { "EGS_5|one|", "EGS_6||two" }));

    QStringList const tables = rows(QStringLiteral("SELECT total(Count) FROM Evadts_Global_Vends"));
    QSignalSpy infusion(hub(), &Statistics::notifyConnectivityInfusionTimeEvent);
    emit machine()->notifyInfusionTimeEvent(12, 3400);
    QCOMPARE(infusion.count(), 1);
    auto const event = infusion.first().first().value<Statistics::ConnectivityInfusionTimeEvent>();
    QCOMPARE(event.itemNumber, 12);
    QCOMPARE(event.infusionTime, 3400);
    QCOMPARE(log.count(QStringLiteral("Got infusion time event item number 12, recorded infusion time 3400"),
                 LogLevel::Debug),
        1);
    QCOMPARE(rows(QStringLiteral("SELECT total(Count) FROM Evadts_Global_Vends")), tables);
}

// The attached machines' test vends: the cold product, or the coffee-to-go product when both are live, replaces
// the test recipe's beverage; the vend ends failed on the least forms, so it is emitted but not counted.
void TestStatisticsInterface::coldAndCoffeeToGoTests()
{
    auto *snack = m_fixture->addProduct<Snack>(720, QStringLiteral("Crisps"), 90);
    snack->setPlanogramId(20);
    snack->setSlaveMachineNumber(MultiMachines::BaseSlaveMachine::FirstSlaveMachine);
    auto *cup = m_fixture->addProduct<CoffeeToGoProduct>(730, QStringLiteral("Cup"), 60);
    cup->setPlanogramId(30);
    MultiMachines::SlaveMachinesManager *slaves = machine()->slaveMachinesManager();
    CoffeeToGoMachine::CoffeeToGoManager *coffeeToGo = machine()->coffeeToGoManager();
    slaves->setEnabled(true);
    installSimulatedSlave(slaves, MultiMachines::BaseSlaveMachine::FirstSlaveMachine, { { 20, 1 } });
    coffeeToGo->setEnabled(true);
    TestCoffeeToGo *unit = attachTestCoffeeToGo(coffeeToGo, { { 30, true } }, false);

    // A test vend that no attached machine can start keeps no product.
    snack->setSlaveMachineNumber(MultiMachines::BaseSlaveMachine::SecondSlaveMachine);
    QSignalSpy refusedEnd(slaves, &MultiMachines::SlaveMachinesManager::erogationDone);
    QVERIFY(!machine()->erogateTestSnackProduct(snack));
    QVERIFY(!slaves->currentColdProduct());
    snack->setSlaveMachineNumber(MultiMachines::BaseSlaveMachine::FirstSlaveMachine);
    // The refusal is reported as a failed vend, whose end follows before the next vend.
    QTRY_COMPARE_WITH_TIMEOUT(refusedEnd.count(), 1, Wait);
    QVERIFY(settle());

    QSignalSpy connectivity(hub(), &Statistics::notifyConnectivityVendEvent);
    QVERIFY(dispense([this, slaves, snack] {
        if (!machine()->erogateTestSnackProduct(snack))
            return false;
        slaves->simulateErogationFailure();
        return true;
    }));
    QCOMPARE(connectivity.count(), 1);
    QVERIFY(connectivity.at(0).first().value<Connectivity>().product == snack);
    QVERIFY(!connectivity.at(0).first().value<Connectivity>().recipe);
    QVERIFY(!slaves->currentColdProduct());

    // Both live: the snack's vend still runs while the coffee-to-go vend ends.
    QVERIFY(machine()->erogateTestSnackProduct(snack));
    QVERIFY(machine()->erogateTestCoffeeToGoProduct(cup));
    QSignalSpy vends(payment(), &Payment::notifyVendEvent);
    // The unit reports the failure as the CAN unit does.
    unit->onErogationFailed();
    QTRY_COMPARE_WITH_TIMEOUT(vends.count(), 1, Wait);
    QCOMPARE(connectivity.count(), 2);
    QVERIFY(connectivity.at(1).first().value<Connectivity>().product == cup);
    QVERIFY(connectivity.at(1).first().value<Connectivity>().paymentDevice.isEmpty());
    QVERIFY(!slaves->currentColdProduct());
    QVERIFY(!coffeeToGo->currentProduct());
    QSignalSpy snackEnd(slaves, &MultiMachines::SlaveMachinesManager::erogationDone);
    slaves->simulateErogationFailure();
    // The end of the failed vend comes a little later: it must not reach the next case.
    QTRY_VERIFY_WITH_TIMEOUT(snackEnd.count() >= 1, Wait);
    QVERIFY(settle());

    slaves->setEnabled(false);
    coffeeToGo->deleteCoffeeToGoMachine();
    coffeeToGo->setEnabled(false);
}

// A beverage bought with coins on the simulated board: its vend, product, sales and cash rows.
void TestStatisticsInterface::paidBeverageRoad()
{
    QSignalSpy vends(payment(), &Payment::notifyVendEvent);
    QSignalSpy connectivity(hub(), &Statistics::notifyConnectivityVendEvent);
    QStringList const before = rows(QStringLiteral("SELECT Count FROM Evadts_Beverages WHERE Id = 900 AND Type = 1 AND "
                                                   "Resettable = 0"));
    selection()->setSelectedProduct(m_fixture->beverage());
    selection()->buySelectedProduct();
    QVERIFY(payment()->isReservationActive());
    QString const paid = m_fixture->insertTwoCoins(Wait);
    QVERIFY2(paid.isEmpty(), qPrintable(paid));
    QTRY_COMPARE_WITH_TIMEOUT(vends.count(), 1, Wait);
    QVERIFY(settle());
    QCOMPARE(connectivity.count(), 1);
    auto const sold = connectivity.first().first().value<Connectivity>();
    QVERIFY(sold.success);
    QVERIFY(sold.product == m_fixture->beverage());
    QCOMPARE(sold.paymentDevice, Payment::coinDeviceName);
    QCOMPARE(sold.price, PaidBeverageFixture::Price);
    int const count = before.isEmpty() ? 1 : before.first().toInt() + 1;
    QCOMPARE(rows(QStringLiteral("SELECT Name, Price, Count FROM Evadts_Beverages WHERE Id = 900 AND Type = 1 AND "
                                 "Resettable = 0")),
        QStringList { QStringLiteral("Mocha|150|%1").arg(count) });
    QCOMPARE(rows(QStringLiteral("SELECT Price FROM Evadts_Beverages_Vends WHERE Id = 900 AND PaymentDevice = 'CA' AND "
                                 "PriceListNumber = 1 AND Resettable = 0")),
        QStringList { "150" });
    QTRY_COMPARE_WITH_TIMEOUT(
        rows(QStringLiteral("SELECT CashOpType, Count, Value FROM Evadts_Cash WHERE PaymentDevice "
                            "= 'CA' AND CashOpType IN (2, 64, 8192) AND Resettable = 1 ORDER BY "
                            "CashOpType")),
        (QStringList { "2|1|150", "64|2|200", "8192|1|50" }), Wait);
    QVERIFY(!machine()->lastErogatedProduct());
}

QTEST_GUILESS_MAIN(TestStatisticsInterface)
#include "tst_statisticsinterface.moc"
