#include "FakeCoffeeToGoBoard.h"
#include "LoadedBoardFixture.h"
#include "LogCatcher.h"
#include "PaidBeverageFixture.h"
#include "PaymentSpyTexts.h"

#include "coffeetogo/CoffeeToGoManager.h"
#include "coffeetogo/CoffeeToGoModule.h"
#include "coffeetogo/SimulationCoffeeToGo.h"
#include "configuration/Configuration.h"
#include "erogation/ErogationManager.h"
#include "machine/CpuStateMachine.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "payment/devices/Token.h"
#include "payment/interface/PaymentInterfaceSimulator.h"
#include "payment/simulators/ChangeGiverDeviceSimulator.h"
#include "product/CoffeeToGoProduct.h"
#include "userselection/UserSelectionManager.h"

#include "TimerScale.h"
#include "canbus/CanBus.h"
#include "envvar/EnvVars.h"

#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace CoffeeToGoMachine;
using Selection = UserSelectionManager;
using Words = QList<int>;

namespace {

using paymentspies::eventTexts;
using paymentspies::vendResults;

// Every delay at a fiftieth: the vend guard ends within 2.4 s, the simulated vend within 100 ms.
constexpr double Scale = 0.02;
constexpr int Wait = 15000;
constexpr int Price = 150;
// A spiral of the second tray, in no rotation group of the configuration.
constexpr int SpiralId = 12;
constexpr int SelectionRequest = 67;
constexpr int Management = 97;

LoadedBoardFixture::Options boardOptions()
{
    LoadedBoardFixture::Options options;
    options.coreModules = CoreEnvironment::MachineModule | CoreEnvironment::PaymentModule
        | CoreEnvironment::UserSelectionManagerModule | CoreEnvironment::CoffeeToGoModule;
    return options;
}

// The machine on the fake actuator board with the coffee-to-go board beside it on the loopback bus; payment with
// its coin changer on the simulated line; the configuration's coffee-to-go unit enabled and one coffee-to-go
// product of that spiral at the price.
class Shop
{
public:
    Shop()
        : fixture(boardOptions())
        , board(fixture.bench.canInterface())
    {
        m_error = prepare();
    }
    ~Shop()
    {
        fixture.group.reset();
        delete product;
    }

    QString error() const { return m_error; }
    Machine *machine() const { return fixture.machine(); }
    Payment *payment() const { return fixture.group->environment()->payment(); }
    Selection *selection() const { return fixture.group->environment()->userSelectionManager(); }
    CoffeeToGoManager *manager() const { return machine()->coffeeToGoManager(); }
    Configuration *configuration() const { return fixture.group->configuration(); }
    bool unitUp() const
    {
        return manager()->coffeeToGo() && manager()->coffeeToGo()->isInitialized()
            && manager()->isCoffeeToGoMachineActive();
    }

    int tubeContent() const
    {
        int total = 0;
        for (Token const *coin : payment()->changeGiverDevice()->coins())
            total += coin->value() * coin->count();
        return total;
    }
    bool acceptsCoins() const
    {
        if (machine()->state() != CpuStateMachine::StateReady)
            return false;
        auto *line = qobject_cast<PaymentInterfaceSimulator *>(payment()->currentInterface());
        ChangeGiverDeviceSimulator *simulator = line ? line->router().changeGiverDeviceSimulator() : nullptr;
        return simulator && !simulator->device()->isInhibited();
    }

    // Selects the product, buys it, inserts two coins of 100 and buys again on every credit change as the customer
    // pages do; empty once the selection reached its dispensing state, otherwise the step that failed.
    QString buyWithCoins()
    {
        if (!product->isAvailable())
            return QStringLiteral("product not available");
        selection()->setSelectedProduct(product);
        if (selection()->currentState() != Selection::BeverageState
            && selection()->currentState() != Selection::CustomizationState)
            return QStringLiteral("not selected: state %1").arg(selection()->currentState());
        selection()->buySelectedProduct();
        if (!payment()->isReservationActive())
            return QStringLiteral("no credit prompt");
        for (int credit : { 100, 200 }) {
            if (!QTest::qWaitFor([this] { return acceptsCoins(); }, Wait))
                return QStringLiteral("no coin accepted: machine %1").arg(machine()->state());
            if (!payment()->debug_insertCoinWithValue(100))
                return QStringLiteral("coin refused");
            if (!QTest::qWaitFor([this, credit] { return payment()->credit() == credit; }, Wait))
                return QStringLiteral("credit %1, not %2").arg(payment()->credit()).arg(credit);
            selection()->buySelectedProduct();
        }
        if (!QTest::qWaitFor([this] { return selection()->currentState() == Selection::ErogationState; }, Wait))
            return QStringLiteral("not dispensing");
        return QString();
    }

    LoadedBoardFixture fixture;
    FakeCoffeeToGoBoard board;
    CoffeeToGoProduct *product = nullptr;

private:
    QString prepare()
    {
        QString const paid = PaidBeverageFixture::preparePayment(*fixture.group, 0);
        if (!paid.isEmpty())
            return paid;
        // Loading the configuration with the payment rows attaches a real unit that waits for the board.
        if (!configuration()->load())
            return QStringLiteral("configuration not loaded");
        product = new CoffeeToGoProduct(QStringLiteral("Cup to go"), QUrl(), QUrl());
        product->setDbId(880);
        product->setPlanogramId(SpiralId);
        product->setSettlingTime(3);
        PaidBeverageFixture::setPrice(*product, Price);
        configuration()->addProduct(product);
        fixture.group->makeCurrent(configuration());
        if (!manager()->isEnabled() || !qobject_cast<CoffeeToGoModule *>(manager()->coffeeToGo()))
            return QStringLiteral("no real unit attached");
        if (manager()->coffeeToGo()->isInitializationStarted())
            return QStringLiteral("the unit started before the board");
        fixture.settle();
        board.clear();

        // The actuator board's start-up ends: the power-on goes to the unit, which announces itself.
        fixture.manager()->setState(ErogationManager::StateInitializationDone, true);
        if (!QTest::qWaitFor([this] { return unitUp(); }, Wait))
            return QStringLiteral("the unit did not come up");
        if (board.commands() != QList<int> { 93, 92, 65 })
            return QStringLiteral("board heard %1").arg(board.commands().size());
        // No boiler to fill or check on this board: the machine goes on to ready, and back to it after each vend.
        machine()->setIsBoilerFilled(true);
        machine()->setWaterChecked(true);
        if (machine()->state() != CpuStateMachine::StateReady && !machine()->cpuStateMachine()->inTransition())
            machine()->cpuStateMachine()->setState(CpuStateMachine::StateReady, true);
        if (!QTest::qWaitFor([this] { return machine()->state() == CpuStateMachine::StateReady; }, Wait))
            return QStringLiteral("machine not ready: %1").arg(machine()->state());
        if (payment()->generalProtocol() != Payment::GeneralProtocolMdb)
            return QStringLiteral("general protocol %1").arg(int(payment()->generalProtocol()));
        ChangeGiverDevice const *changer = payment()->changeGiverDevice();
        if (!QTest::qWaitFor([changer] { return changer->operational() && !changer->coins().isEmpty(); }, Wait))
            return QStringLiteral("coin changer not operational");
        if (!QTest::qWaitFor([this] { return product->isAvailable(); }, Wait))
            return QStringLiteral("product not on sale");
        return QString();
    }

    QString m_error;
};

} // namespace

// A coffee-to-go product bought with coins on a desktop: the machine on the fake actuator board, the real unit on
// the fake coffee-to-go board, the simulated unit, and the bus simulation.
class TestCoffeeToGoPurchase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void purchase();
    void failedVendTakesNoMoney_data();
    void failedVendTakesNoMoney();
    void communicationErrorTakesUnitOutOfSale();
    void simulatedUnitPurchase();
    void busSimulationPurchase();

private:
    // The purchase up to the end of the vend: the credit back but for the change, the vend reported to payment.
    void expectSale(QSignalSpy const &events, QSignalSpy const &vends, int tubes);

    Machine *machine() const { return m_shop->machine(); }
    Payment *payment() const { return m_shop->payment(); }
    Selection *selection() const { return m_shop->selection(); }
    CoffeeToGoManager *manager() const { return m_shop->manager(); }

    std::unique_ptr<Shop> m_shop;
};

void TestCoffeeToGoPurchase::initTestCase()
{
    TimerScale::setFactor(Scale);
    Payment::setDestructionWaitLimitMs(1000);
    m_shop = std::make_unique<Shop>();
    QVERIFY2(m_shop->error().isEmpty(), qPrintable(m_shop->error()));
}

void TestCoffeeToGoPurchase::cleanupTestCase()
{
    m_shop.reset();
    TimerScale::setFactor(1);
}

void TestCoffeeToGoPurchase::init()
{
    QTRY_VERIFY_WITH_TIMEOUT(!payment()->deliveryInProgress() && payment()->totalCredit() == 0, Wait);
    QTRY_VERIFY_WITH_TIMEOUT(m_shop->unitUp() && m_shop->product->isAvailable(), Wait);
    QTRY_VERIFY_WITH_TIMEOUT(!CanBus::instance()->isInterfaceBusy(), Wait);
    m_shop->board.clear();
}

void TestCoffeeToGoPurchase::cleanup()
{
    FakeCoffeeToGoBoard &board = m_shop->board;
    board.setFault(FakeCanBoard::FaultNone);
    board.reply = FakeCoffeeToGoBoard::ReplySpiral;
    board.result = 1;
    board.photocell = 192;
    zttools::envvar::EnvVars::CanBusSimulation.set(false);
    // A test that left another unit attached, or a spiral out of order: the real unit again, fresh from the board's
    // announcement.
    if (!qobject_cast<CoffeeToGoModule *>(manager()->coffeeToGo()) || !m_shop->unitUp()
        || !m_shop->product->isAvailable()) {
        zttools::envvar::EnvVars::CoffeeToGoProductsSimulation.set(false);
        QVERIFY(manager()->configureCoffeeToGoMachine());
        QTRY_VERIFY_WITH_TIMEOUT(!CanBus::instance()->isInterfaceBusy(), Wait);
        board.sendPowerOn();
        QTRY_VERIFY_WITH_TIMEOUT(m_shop->unitUp(), Wait);
    }
}

void TestCoffeeToGoPurchase::expectSale(QSignalSpy const &events, QSignalSpy const &vends, int tubes)
{
    // The credit in, the price taken, then the change paid from the tubes.
    QTRY_COMPARE_WITH_TIMEOUT(eventTexts(events),
        (QStringList { "40 CA 100", "100 CA 100", "40 CA 100", "100 CA 100", "2 CA 150", "2000 CA 50" }), Wait);
    QCOMPARE(vendResults(vends), QList<bool> { true });
    QTRY_COMPARE_WITH_TIMEOUT(m_shop->tubeContent(), tubes + 200 - 50, Wait);
    QTRY_VERIFY_WITH_TIMEOUT(!payment()->deliveryInProgress(), Wait);
    QCOMPARE(payment()->totalCredit(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(selection()->currentState(), Selection::BeverageState, Wait);
}

// The request reaches the board as words, the board's success ends the vend, payment completes the sale and pays
// the change, and the machine opens the delivery door for the configured time.
void TestCoffeeToGoPurchase::purchase()
{
    // The configuration's own lid product is on sale beside the spiral one.
    QList<CoffeeToGoProduct *> const products = m_shop->configuration()->coffeeToGoProducts();
    QVERIFY(products.size() >= 2);
    for (CoffeeToGoProduct const *product : products)
        QVERIFY2(product->isAvailable(), qPrintable(product->name()));
    int const tubes = m_shop->tubeContent();
    QSignalSpy events(payment(), &Payment::notifyPaymentEvent);
    QSignalSpy vends(payment(), &Payment::notifyVendEvent);
    QSignalSpy done(machine(), &Machine::erogationDone);
    QSignalSpy failed(machine(), &Machine::erogationFailed);
    QString const bought = m_shop->buyWithCoins();
    QVERIFY2(bought.isEmpty(), qPrintable(bought));
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, Wait);
    QCOMPARE(failed.count(), 0);
    int const fanTime = m_shop->configuration()->coffeeToGoSettings()->fanTime();
    QCOMPARE(m_shop->board.words(SelectionRequest),
        (QList<Words> { Words { 0, SpiralId, 0, 3, 1, 0, 0, 0, 0, 30, 2, 5, 0, 0, 0, 0, 0, 2, fanTime } }));
    expectSale(events, vends, tubes);
    QTRY_COMPARE_WITH_TIMEOUT(m_shop->board.words(Management),
        (QList<Words> { Words { 4, m_shop->configuration()->coffeeToGoSettings()->openDoorTime() } }), Wait);
    QVERIFY(m_shop->product->isAvailable());
}

void TestCoffeeToGoPurchase::failedVendTakesNoMoney_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("silent");
    QTest::newRow("failed result") << 5 << false;
    QTest::newRow("silent board") << 1 << true;
}

// A failed result or a board that never answers ends the vend as failed: the whole credit goes back.
void TestCoffeeToGoPurchase::failedVendTakesNoMoney()
{
    QFETCH(int, result);
    QFETCH(bool, silent);
    m_shop->board.result = result;
    m_shop->board.photocell = 0;
    if (silent)
        m_shop->board.reply = FakeCoffeeToGoBoard::ReplyNone;
    QSignalSpy events(payment(), &Payment::notifyPaymentEvent);
    QSignalSpy vends(payment(), &Payment::notifyVendEvent);
    QSignalSpy failed(machine(), &Machine::erogationFailed);
    QString const bought = m_shop->buyWithCoins();
    QVERIFY2(bought.isEmpty(), qPrintable(bought));
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, Wait);
    QTRY_COMPARE_WITH_TIMEOUT(vendResults(vends), QList<bool> { false }, Wait);
    QTRY_VERIFY2_WITH_TIMEOUT(
        eventTexts(events) == (QStringList { "40 CA 100", "100 CA 100", "40 CA 100", "100 CA 100", "2000 CA 200" }),
        qPrintable(eventTexts(events).join('|')), Wait);
    QTRY_VERIFY_WITH_TIMEOUT(!payment()->deliveryInProgress(), Wait);
    QCOMPARE(payment()->totalCredit(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(selection()->currentState(), Selection::BeverageState, Wait);
    QCOMPARE(m_shop->board.words(SelectionRequest).size(), 1);
    // The board's failed result put the spiral out of order; a silent board says nothing of it.
    QCOMPARE(m_shop->product->isAvailable(), silent);
}

// A lost frame takes the unit out of service and its product out of sale; the board's next announcement brings
// both back.
void TestCoffeeToGoPurchase::communicationErrorTakesUnitOutOfSale()
{
    QPointer<AbstractCoffeeToGo> unit = manager()->coffeeToGo();
    m_shop->board.setFault(FakeCanBoard::FaultNack);
    QVERIFY(machine()->switchFanOnCoffeeToGo());
    QTRY_VERIFY_WITH_TIMEOUT(!manager()->isCoffeeToGoMachineActive(), Wait);
    QTRY_VERIFY_WITH_TIMEOUT(!m_shop->product->isAvailable(), Wait);
    QVERIFY(!manager()->coffeeToGo());
    QVERIFY(machine()->activeFailures().contains(FailureCommonList::FailureCoffeeToGoCommunicationFailed));
    QTRY_VERIFY(unit.isNull());

    m_shop->board.setFault(FakeCanBoard::FaultNone);
    QTRY_VERIFY_WITH_TIMEOUT(!CanBus::instance()->isInterfaceBusy(), Wait);
    m_shop->board.sendPowerOn();
    QTRY_VERIFY_WITH_TIMEOUT(m_shop->unitUp(), Wait);
    QTRY_VERIFY_WITH_TIMEOUT(m_shop->product->isAvailable(), Wait);
    QVERIFY(!machine()->activeFailures().contains(FailureCommonList::FailureCoffeeToGoCommunicationFailed));
}

// With COFFEETOGOPRODUCTS_SIMULATION the simulated unit sells the same product without any frame.
void TestCoffeeToGoPurchase::simulatedUnitPurchase()
{
    zttools::envvar::EnvVars::CoffeeToGoProductsSimulation.set(true);
    QVERIFY(manager()->configureCoffeeToGoMachine());
    QVERIFY(qobject_cast<SimulationCoffeeToGo *>(manager()->coffeeToGo()));
    QTRY_VERIFY_WITH_TIMEOUT(m_shop->unitUp() && m_shop->product->isAvailable(), Wait);
    int const tubes = m_shop->tubeContent();
    QSignalSpy events(payment(), &Payment::notifyPaymentEvent);
    QSignalSpy vends(payment(), &Payment::notifyVendEvent);
    QSignalSpy done(machine(), &Machine::erogationDone);
    QString const bought = m_shop->buyWithCoins();
    QVERIFY2(bought.isEmpty(), qPrintable(bought));
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, Wait);
    expectSale(events, vends, tubes);
    QVERIFY(m_shop->board.commands().isEmpty());
}

// With CANBUS_SIMULATION switched on once the unit is up, the vend succeeds after the simulated delay without a
// selection request.
void TestCoffeeToGoPurchase::busSimulationPurchase()
{
    zttools::envvar::EnvVars::CanBusSimulation.set(true);
    int const tubes = m_shop->tubeContent();
    QSignalSpy events(payment(), &Payment::notifyPaymentEvent);
    QSignalSpy vends(payment(), &Payment::notifyVendEvent);
    QSignalSpy done(machine(), &Machine::erogationDone);
    QString const bought = m_shop->buyWithCoins();
    QVERIFY2(bought.isEmpty(), qPrintable(bought));
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, Wait);
    expectSale(events, vends, tubes);
    QVERIFY(m_shop->board.words(SelectionRequest).isEmpty());
}

QTEST_GUILESS_MAIN(TestCoffeeToGoPurchase)

#include "tst_coffeetogopurchase.moc"
