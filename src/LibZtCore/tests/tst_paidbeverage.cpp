#include "LogCatcher.h"
#include "PaidBeverageFixture.h"
#include "PaymentSpyTexts.h"

#include "configuration/Configuration.h"
#include "configuration/ConfigurationSerializedSettingsNames.h"
#include "configuration/PhysicalMachine.h"
#include "configuration/SerializedSetting.h"
#include "erogation/abstracterogationprotocol/AbstractErogationProtocol.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "payment/devices/AbstractPaymentDevice.h"
#include "payment/devices/BillValidatorDevice.h"
#include "payment/devices/CashlessDevice.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "payment/interface/InterfaceReaderSimulator.h"
#include "payment/simulators/BillValidatorDeviceSimulator.h"
#include "payment/simulators/CashlessDeviceSimulator.h"
#include "product/Promotion.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/Recipe.h"
#include "userselection/UserSelectionManager.h"

#include "TimerScale.h"
#include "envvar/EnvVars.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using paymentspies::eventTexts;
using paymentspies::vendResults;

using Selection = UserSelectionManager;

// Every delay at a fiftieth: the simulated board's take cup and end come within 200 ms.
constexpr double Scale = 0.02;
constexpr int Wait = 15000;
// The simulated key of user group 0 (the prices of the fixture's beverage), and what it holds when inserted.
constexpr int KeyId = 0;
constexpr int KeyFunds = 250;

// What the customer pays with once the credit prompt shows.
enum class Credit
{
    // Two coins of 100 into the changer.
    Coins,
    // A bill of 200 into the validator, held in escrow.
    Bill,
    // The cashless key on a reader.
    Key
};

} // namespace

Q_DECLARE_METATYPE(Credit)

// A paid beverage on a desktop, from the product page to the change: the user-selection manager, payment with
// the coin changer, the bill validator and the two cashless readers on the in-process simulated line, the machine
// and the simulated actuator board on the dummy CAN interface, all on a configuration loaded from a group file.
class TestPaidBeverage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void paidBeverage_data();
    void paidBeverage();
    void failedDispensingTakesNoMoney_data();
    void failedDispensingTakesNoMoney();
    void promotionWithFailedSecondProduct();
    void preDispensingPaidOnceAfterTheBeverage();

private:
    Machine *machine() const { return m_fixture->machine(); }
    Payment *payment() const { return m_fixture->payment(); }
    Selection *selection() const { return m_fixture->selection(); }
    // Selects the product (the beverage by default), buys it, inserts two coins of 100 and buys again on every credit
    // change as the customer pages do; empty once the selection reached its dispensing state, otherwise the step that
    // failed.
    QString buyWithCoins(Product *product = nullptr);
    // Pays the beverage's credit prompt with that credit, buying again once it is in; empty when the credit came,
    // otherwise what failed.
    QString pay(Credit credit, int reader);
    // What a failure the board reports during a dispensing does: its take-cup and end reports then carry the
    // failed result.
    void failDuringDispensing() { machine()->erogationProtocol()->setFailureEventDuringErogation(true); }

    std::unique_ptr<PaidBeverageFixture> m_fixture;
};

void TestPaidBeverage::initTestCase()
{
    PaidBeverageFixture::startFastRun(Scale);
    m_fixture = std::make_unique<PaidBeverageFixture>(
        0, PaidBeverageFixture::PeripheralBillValidator | PaidBeverageFixture::PeripheralCashlessReaders);
    QVERIFY2(m_fixture->error().isEmpty(), qPrintable(m_fixture->error()));
}

void TestPaidBeverage::cleanupTestCase()
{
    m_fixture.reset();
    PaidBeverageFixture::endFastRun();
}

void TestPaidBeverage::init()
{
    QTRY_VERIFY_WITH_TIMEOUT(!payment()->deliveryInProgress() && payment()->totalCredit() == 0, Wait);
}

QString TestPaidBeverage::buyWithCoins(Product *product)
{
    QSignalSpy notEnough(payment(), &Payment::notEnoughCredit);
    selection()->setSelectedProduct(product ? product : m_fixture->beverage());
    if (selection()->currentState() != Selection::BeverageState
        && selection()->currentState() != Selection::CustomizationState)
        return QStringLiteral("not selected");
    selection()->buySelectedProduct();
    if (notEnough.count() != 1 || !payment()->isReservationActive())
        return QStringLiteral("no credit prompt");
    QString const paid = m_fixture->insertTwoCoins(Wait);
    if (!paid.isEmpty())
        return paid;
    // The first coin was not enough: a second answer, none after the second.
    if (notEnough.count() != 2)
        return QStringLiteral("%1 credit answers").arg(notEnough.count());
    if (!QTest::qWaitFor([this] { return selection()->currentState() == Selection::ErogationState; }, Wait))
        return QStringLiteral("not dispensing");
    return QString();
}

QString TestPaidBeverage::pay(Credit credit, int reader)
{
    switch (credit) {
    case Credit::Coins:
        return m_fixture->insertTwoCoins(Wait);
    case Credit::Bill: {
        if (!QTest::qWaitFor([this] { return m_fixture->acceptsBill(200); }, Wait))
            return QStringLiteral("no bill accepted");
        if (!payment()->debug_insertBillWithValue(200))
            return QStringLiteral("bill refused");
        if (!QTest::qWaitFor([this] { return payment()->credit() == 200; }, Wait))
            return QStringLiteral("credit %1, not 200").arg(payment()->credit());
        // Held in escrow until the vend's end.
        if (m_fixture->billValidator()->escrowCredit(-1) != 200)
            return QStringLiteral("escrow credit %1").arg(m_fixture->billValidator()->escrowCredit(-1));
        break;
    }
    case Credit::Key: {
        CashlessDevice const *device = m_fixture->reader(reader);
        int const funds = m_fixture->keyCredit(KeyId);
        if (!payment()->debug_insertKey(reader, KeyId))
            return QStringLiteral("key refused");
        if (!QTest::qWaitFor(
                [this, device, funds] { return device->isCashlessSessionStarted() && payment()->credit() == funds; },
                Wait))
            return QStringLiteral("session %1, credit %2, not %3")
                .arg(device->isCashlessSessionStarted())
                .arg(payment()->credit())
                .arg(funds);
        break;
    }
    }
    selection()->buySelectedProduct();
    return QString();
}

void TestPaidBeverage::paidBeverage_data()
{
    QTest::addColumn<Credit>("credit");
    QTest::addColumn<int>("reader");
    // The device the statistics count the vend on.
    QTest::addColumn<QString>("device");
    // Every payment event of the sale, as "type device amount" (hexadecimal type): bills count as cash.
    QTest::addColumn<QStringList>("events");
    // What the changer's tubes gain.
    QTest::addColumn<int>("tubes");

    QTest::newRow("two coins") << Credit::Coins << -1 << QStringLiteral("CA")
                               << QStringList { "40 CA 100", "100 CA 100", "40 CA 100", "100 CA 100", "2 CA 150",
                                      "2000 CA 50" }
                               << 200 - 50;
    QTest::newRow("bill held in escrow, stacked at the vend")
        << Credit::Bill << -1 << QStringLiteral("CA")
        << QStringList { "40 CA 200", "200 CA 200", "2 CA 150", "2000 CA 50" } << -50;
    // Approved for the price and paid by the reader; nothing to give back.
    QTest::newRow("cashless key on reader 0")
        << Credit::Key << 0 << QStringLiteral("DA") << QStringList { "8 DA 150", "4 DA 150", "2000 CA 0" } << 0;
    QTest::newRow("cashless key on reader 1")
        << Credit::Key << 1 << QStringLiteral("DB") << QStringList { "8 DB 150", "4 DB 150", "2000 CA 0" } << 0;
}

void TestPaidBeverage::paidBeverage()
{
    QFETCH(Credit, credit);
    QFETCH(int, reader);
    QFETCH(QString, device);
    QFETCH(QStringList, events);
    QFETCH(int, tubes);

    int const tubeContent = m_fixture->tubeContent();
    int const counted = m_fixture->dispensedCount();
    int const deviceVends = m_fixture->deviceVendCount(device);
    if (credit == Credit::Key)
        m_fixture->setKeyCredit(KeyId, KeyFunds);
    // A key left in by a failed row is taken out.
    auto const keyOut = qScopeGuard([this, credit, reader] {
        if (credit == Credit::Key && m_fixture->reader(reader)->isCashlessSessionStarted())
            payment()->debug_ejectKey(reader, KeyId);
    });
    QSignalSpy paymentEvents(payment(), &Payment::notifyPaymentEvent);
    QSignalSpy vends(payment(), &Payment::notifyVendEvent);
    QSignalSpy dispensed(machine(), &Machine::erogationDone);
    QSignalSpy failed(machine(), &Machine::erogationFailed);
    QSignalSpy notEnough(payment(), &Payment::notEnoughCredit);
    LogCatcher catcher;
    // What the bill validator holds in escrow while the beverage is made.
    int heldWhileDispensing = -1;
    QMetaObject::Connection const started = connect(machine(), &Machine::erogationStarted, this,
        [this, &heldWhileDispensing] { heldWhileDispensing = m_fixture->billValidator()->escrowCredit(-1); });
    auto const disconnectStarted = qScopeGuard([started] { QObject::disconnect(started); });

    selection()->setSelectedProduct(m_fixture->beverage());
    QVERIFY(selection()->currentState() == Selection::BeverageState
        || selection()->currentState() == Selection::CustomizationState);
    selection()->buySelectedProduct();
    QCOMPARE(notEnough.count(), 1);
    QVERIFY(payment()->isReservationActive());
    QString const paid = pay(credit, reader);
    QVERIFY2(paid.isEmpty(), qPrintable(paid));
    QTRY_COMPARE_WITH_TIMEOUT(selection()->currentState(), Selection::ErogationState, Wait);
    QVERIFY(payment()->deliveryInProgress());

    QTRY_COMPARE_WITH_TIMEOUT(dispensed.count(), 1, Wait);
    QTRY_COMPARE_WITH_TIMEOUT(selection()->currentState(), Selection::BeverageState, Wait);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(m_fixture->dispensedCount(), counted + 1);
    QCOMPARE(vendResults(vends), QList<bool> { true });
    // The credit in, the price taken, then the change paid from the tubes.
    QTRY_COMPARE_WITH_TIMEOUT(eventTexts(paymentEvents), events, Wait);
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->tubeContent(), tubeContent + tubes, Wait);
    QTRY_VERIFY_WITH_TIMEOUT(!payment()->deliveryInProgress(), Wait);

    if (credit == Credit::Bill) {
        QCOMPARE(heldWhileDispensing, 200);
        // The bill of type 0 stacked, not returned.
        QTRY_COMPARE_WITH_TIMEOUT(catcher.count(QStringLiteral("Stacking bill of type 0"), LogLevel::Info), 1, Wait);
        QCOMPARE(catcher.count(QStringLiteral("Returning bill")), 0);
        QCOMPARE(m_fixture->billValidator()->escrowCredit(-1), 0);
        // The machine logs the stacking as it sends the command: the simulated validator stacks once it has
        // read it, on the protocols thread.
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture->onLine<int>([this] {
            return m_fixture->router()->billValidatorDeviceSimulator()->escrowBill();
        }),
            -1, Wait);
    }
    if (credit == Credit::Key) {
        CashlessDevice *const cashless = m_fixture->reader(reader);
        // Approved at the price, and the vend's end told to the reader, which takes the price off the key.
        QCOMPARE(cashless->approvedVendAmount.load(), PaidBeverageFixture::Price);
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture->keyCredit(KeyId), KeyFunds - PaidBeverageFixture::Price, Wait);
        QCOMPARE(m_fixture->onLine<int>([this, reader] {
            return m_fixture->router()->cashlessDeviceSimulatorAtIndex(reader)->vendPrice();
        }),
            PaidBeverageFixture::Price);
        // The key taken out: the session ends.
        QVERIFY(payment()->debug_ejectKey(reader, KeyId));
        QTRY_VERIFY_WITH_TIMEOUT(!cashless->isCashlessSessionStarted(), Wait);
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture->onLine<int>([this, reader] {
            return int(m_fixture->router()->cashlessDeviceSimulatorAtIndex(reader)->state());
        }),
            int(CashlessDeviceSimulator::StateEnabled), Wait);
    }
    QCOMPARE(m_fixture->deviceVendCount(device), deviceVends + 1);
    QVERIFY(!selection()->isProductSelected());
    QCOMPARE(payment()->totalCredit(), 0);
    for (AbstractPaymentDevice const *device : payment()->devices())
        QCOMPARE(device->credit(), 0);
}

void TestPaidBeverage::failedDispensingTakesNoMoney_data()
{
    QTest::addColumn<bool>("multivend");
    QTest::newRow("single vend") << false;
    QTest::newRow("multivend") << true;
}

void TestPaidBeverage::failedDispensingTakesNoMoney()
{
    QFETCH(bool, multivend);
    payment()->setMultivend(multivend);
    auto const singleVendAgain = qScopeGuard([this] { payment()->setMultivend(false); });
    int const counted = m_fixture->dispensedCount();
    QSignalSpy events(payment(), &Payment::notifyPaymentEvent);
    QSignalSpy vends(payment(), &Payment::notifyVendEvent);
    QSignalSpy failed(machine(), &Machine::erogationFailed);
    QSignalSpy allDone(machine(), &Machine::allErogationDone);
    // A board failure during the dispensing: the simulated board's reports carry the failed result.
    QMetaObject::Connection const failure
        = connect(machine(), &Machine::erogationStarted, this, [this] { failDuringDispensing(); });
    QString const bought = buyWithCoins();
    QVERIFY2(bought.isEmpty(), qPrintable(bought));
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, Wait);
    disconnect(failure);
    QTRY_COMPARE_WITH_TIMEOUT(selection()->currentState(), Selection::BeverageState, Wait);
    QTRY_COMPARE_WITH_TIMEOUT(vendResults(vends), QList<bool> { false }, Wait);
    QTRY_VERIFY_WITH_TIMEOUT(!payment()->deliveryInProgress(), Wait);
    QTRY_COMPARE_WITH_TIMEOUT(allDone.count(), 1, Wait);
    // The board ended the dispensing: its counter counts it all the same.
    QCOMPARE(m_fixture->dispensedCount(), counted + 1);
    QStringList const coins { "40 CA 100", "100 CA 100", "40 CA 100", "100 CA 100" };
    if (!multivend) {
        // Nothing is cashed in: once every delivery has ended, single vend pays the whole credit back.
        QTRY_VERIFY2_WITH_TIMEOUT(eventTexts(events) == coins + QStringList { "2000 CA 200" },
            qPrintable(eventTexts(events).join('|')), Wait);
        QCOMPARE(m_fixture->changer()->credit(), 0);
        QCOMPARE(payment()->totalCredit(), 0);
        return;
    }
    // Multivend keeps the credit in the changer for another product, until the coin return lever.
    QCOMPARE(eventTexts(events), coins);
    QCOMPARE(m_fixture->changer()->credit(), 200);
    QCOMPARE(payment()->totalCredit(), 200);
    events.clear();
    QVERIFY(payment()->debug_requestEscrow());
    QTRY_VERIFY2_WITH_TIMEOUT(
        eventTexts(events) == QStringList { "2000 CA 200" }, qPrintable(eventTexts(events).join('|')), Wait);
    QCOMPARE(payment()->totalCredit(), 0);
}

void TestPaidBeverage::promotionWithFailedSecondProduct()
{
    QList<Beverage *> beverages { m_fixture->beverage() };
    for (int id : { 901, 902 }) {
        auto *beverage = m_fixture->addProduct<Beverage>(id, QStringLiteral("Other %1").arg(id), 120);
        beverage->setRecipe(&m_fixture->recipe);
        beverages << beverage;
    }
    auto *promotion = m_fixture->addProduct<Promotion>(910, QStringLiteral("Trio"), PaidBeverageFixture::Price);
    promotion->setItemNumber(77);
    promotion->setFirstProductId(beverages.at(0)->dbId());
    promotion->setSecondProductId(beverages.at(1)->dbId());
    promotion->setThirdProductId(beverages.at(2)->dbId());
    promotion->setFirstProductType(Product::BeverageType);
    promotion->setSecondProductType(Product::BeverageType);
    promotion->setThirdProductType(Product::BeverageType);

    QSignalSpy events(payment(), &Payment::notifyPaymentEvent);
    QSignalSpy vends(payment(), &Payment::notifyVendEvent);
    QSignalSpy started(machine(), &Machine::erogationStarted);
    QSignalSpy shown(machine(), &Machine::showErogationFailed);
    QSignalSpy failed(machine(), &Machine::erogationFailed);
    QSignalSpy all(machine(), &Machine::allErogationDone);
    // The board reports a failure during the second product.
    QMetaObject::Connection const failure = connect(machine(), &Machine::erogationStarted, this, [this, &started] {
        if (started.count() == 2)
            failDuringDispensing();
    });
    QString const bought = buyWithCoins(promotion);
    QVERIFY2(bought.isEmpty(), qPrintable(bought));
    QCOMPARE(selection()->pendingProducts().size(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, Wait);
    disconnect(failure);

    // The vend still ends, paid, and the change comes.
    QTRY_COMPARE_WITH_TIMEOUT(all.count(), 1, Wait);
    QTRY_COMPARE_WITH_TIMEOUT(selection()->currentState(), Selection::BeverageState, Wait);
    QTRY_VERIFY_WITH_TIMEOUT(!payment()->deliveryInProgress(), Wait);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(vendResults(vends), QList<bool> { true });
    QTRY_VERIFY_WITH_TIMEOUT(eventTexts(events).contains(QStringLiteral("2000 CA 50")), Wait);
    QCOMPARE(eventTexts(events).count(QStringLiteral("2 CA 150")), 1);
    QCOMPARE(payment()->totalCredit(), 0);
    // The sequence went on with the third product.
    QCOMPARE(started.count(), 3);
}

void TestPaidBeverage::preDispensingPaidOnceAfterTheBeverage()
{
    // A small hot beverage on a mixer never used yet: the machine heats the mixer first.
    Pump *mixerPump = nullptr;
    for (Pump *pump : m_fixture->configuration()->physicalMachine()->pumps()) {
        if (!pump->isColdPump()) {
            mixerPump = pump;
            break;
        }
    }
    QVERIFY(mixerPump);
    mixerPump->setMixerPhysicalOutput(InputsOutputs::IOMixer1);
    Recipe recipe;
    recipe.setDbId(951);
    recipe.setName(QStringLiteral("Small"));
    auto *step = new InstantPreparationStep(static_cast<Pump const *>(mixerPump));
    step->setDescription(QStringLiteral("instant"));
    step->setWater(50, 10);
    recipe.addPreparationStep(step);
    auto *beverage = m_fixture->addProduct<Beverage>(903, QStringLiteral("Ristretto"), PaidBeverageFixture::Price);
    beverage->setRecipe(&recipe);
    m_fixture->configuration()
        ->serializedSetting(QString::fromLatin1(configsettings::PreDeliveringSettings))
        ->setValue(QStringLiteral("hotWaterHeating"), true);
    AbstractErogationProtocol *protocol = machine()->erogationProtocol();
    emit protocol->eventConfigurationChanged();

    int const counted = m_fixture->dispensedCount();
    QSignalSpy events(payment(), &Payment::notifyPaymentEvent);
    QSignalSpy vends(payment(), &Payment::notifyVendEvent);
    QSignalSpy done(machine(), &Machine::erogationDone);
    // The order of the ends and of the price taken.
    QStringList order;
    QMetaObject::Connection const ends
        = connect(machine(), &Machine::erogationDone, this, [&order] { order << QStringLiteral("end"); });
    QMetaObject::Connection const sales
        = connect(payment(), &Payment::notifyPaymentEvent, this, [&order](Payment::PaymentEvent const &event) {
              if (event.type == Payment::PaymentEventCashInVend)
                  order << QStringLiteral("paid");
          });
    LogCatcher catcher;
    QString const bought = buyWithCoins(beverage);
    QVERIFY2(bought.isEmpty(), qPrintable(bought));
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 2, Wait);
    QTRY_COMPARE_WITH_TIMEOUT(selection()->currentState(), Selection::BeverageState, Wait);
    QTRY_VERIFY_WITH_TIMEOUT(!payment()->deliveryInProgress(), Wait);
    QCOMPARE(catcher.count(QStringLiteral("Machine should execute cooling or heating"), LogLevel::Info), 1);
    QCOMPARE(vendResults(vends), QList<bool> { true });
    QTRY_VERIFY_WITH_TIMEOUT(eventTexts(events).contains(QStringLiteral("2000 CA 50")), Wait);
    QCOMPARE(eventTexts(events).count(QStringLiteral("2 CA 150")), 1);
    // The heating is no dispensing of the counter.
    QCOMPARE(m_fixture->dispensedCount(), counted + 1);
    QCOMPARE(order, (QStringList { "end", "end", "paid" }));
    QCOMPARE(payment()->totalCredit(), 0);
    disconnect(ends);
    disconnect(sales);
    beverage->deleteRecipe();
}

QTEST_GUILESS_MAIN(TestPaidBeverage)
#include "tst_paidbeverage.moc"
