/*
 * Plays a customer's purchase against a UserSelectionManager and checks what comes after it:
 * further jug cycles, second products, pre-dispensing steps, waits for the cup, failures and going
 * out of service. No real board takes part: the tests emit the end and failure signals themselves,
 * then compare the manager's state with the dispensings, payment requests and vends counted by the
 * simulated machine and payment. Each test function builds its own SelectionFixture, so nothing
 * passes from one test to the next but the timer scale, which holds from initTestCase to
 * cleanupTestCase. Delayed steps are awaited with the QTRY macros, while a step that must not come
 * is given its time by waitQuiet before the counts are read.
 */
#include "LogCatcher.h"
#include "SelectionFixture.h"
#include "SimulatedSlave.h"
#include "TestCoffeeToGo.h"
#include "TestCoreSettings.h"
#include "TestErogationProtocol.h"
#include "TimerScale.h"

#include "LogNode.h"
#include "coffeetogo/CoffeeToGoManager.h"
#include "configuration/CupDispenserSettings.h"
#include "configuration/PhysicalMachine.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"
#include "multimachines/SlaveMachinesManager.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Promotion.h"
#include "product/RecipeCustomization.h"
#include "product/Snack.h"

#include <QAbstractEventDispatcher>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>

using Manager = UserSelectionManager;

namespace {

// The machine's delays between two products run at this scale.
double const s_timerScale = 0.1;

// Longer than the longest delay between two products (1.5 s at full scale), so a step that must not come would
// have come.
int quietMs() { return TimerScale::scaled(1800); }

// The single-shot timers pending on this thread that run out within the longest delay between two products: Qt
// keeps them under the thread's event dispatcher.
QList<QPointer<QObject>> pendingDelays()
{
    // Guarded pointers, because the caller looks at the list after the timers may have been
    // deleted: an entry turns null when its timer object goes.
    QList<QPointer<QObject>> delays;
    QAbstractEventDispatcher *const dispatcher = QAbstractEventDispatcher::instance();
    // Without an event dispatcher on this thread no timer can be pending, so the list is empty.
    if (!dispatcher)
        return delays;
    for (QObject *const child : dispatcher->children()) {
        // The class is private to Qt and cannot be named in a cast, so it is matched by its name
        // as a string. initTestCase checks that the match still works.
        if (!child->inherits("QSingleShotTimer"))
            continue;
        for (QAbstractEventDispatcher::TimerInfo const &timer : dispatcher->registeredTimers(child)) {
            // At scale 0.1 the limit of 1800 ms becomes 180 ms and the longest delay of 1.5 s
            // becomes 150 ms, so the delays between products fall under it. A timer with more time
            // left is not listed, as waiting for it would only hold up the test.
            if (dispatcher->remainingTime(timer.timerId) <= quietMs()) {
                delays.append(child);
                break;
            }
        }
    }
    return delays;
}

// Lets a step that must not come come. The machine arms the delay before a further product as a single-shot
// timer: the wait ends once the delays pending after the step have run out, however late a loaded machine runs
// them.
void waitQuiet()
{
    // Events already posted may arm one.
    QTest::qWait(50);
    // The list is taken once, so a delay armed later is not waited for. The result of the wait is
    // dropped: should a timer outlive the limit, the test goes on and its own checks decide.
    QList<QPointer<QObject>> const delays = pendingDelays();
    // A timer that ran out deletes itself.
    static_cast<void>(QTest::qWaitFor(
        [&delays] { return std::all_of(delays.cbegin(), delays.cend(), [](auto const &d) { return d.isNull(); }); },
        quietMs() + 10000));
    // What the last one started has its turn.
    QTest::qWait(50);
}

// The board's reports end the running dispensing: the machine hears them from its dispensing manager.
void finishDispensing(Machine *machine, bool success)
{
    // The failure and the end are emitted on the dispensing manager and travel from there to the
    // machine, while the end of the delivery is emitted on the machine itself.
    ErogationManager *dispenser = machine->erogationManager();
    if (!success)
        emit dispenser->erogationFailed();
    // Sent after a failure too: a failed dispensing gives the failure first, then the same two end
    // signals as a good one.
    emit dispenser->erogationDone();
    emit machine->deliveryFinished();
}

// Emits the machine's signals for a taken cup directly. The simulated sensor is not touched, so a
// cup set by keepCupAtOutlet stays present there.
void removeCup(Machine *machine)
{
    emit machine->allErogationDone();
    emit machine->erogationDoneCupRemoved();
}

// One flag for each payment request, in the order the requests were made, so a test can compare
// the whole sequence at once.
QList<bool> inJugFlags(SelectionFixture const &fixture)
{
    QList<bool> flags;
    for (SelectionFixture::PreAuthorization const &request : fixture.preAuthorizations())
        flags.append(request.isInJug);
    return flags;
}

// Selects the fixture's beverage as a jug of three cycles.
Beverage &selectJug(SelectionFixture &fixture)
{
    // The jug options are set before the product is selected, so the selection starts out as a
    // jug. Three cycles is the smallest number with a cycle that is neither the first nor the
    // last.
    Beverage &beverage = fixture.beverage();
    beverage.setJugEnabled(true);
    beverage.setJugDefaultValue(true);
    beverage.setCurrentNumberOfCycles(3);
    fixture.manager()->setSelectedProduct(&beverage);
    return beverage;
}

// A cup sensor that sees the cup at the outlet: the machine waits for the customer to take it.
bool keepCupAtOutlet(SelectionFixture &fixture)
{
    // The result must be checked by the caller with QVERIFY. If the sensor cannot be created, no
    // cup is placed and the result is false.
    fixture.configuration()->physicalMachine()->setCupSensorMode(PhysicalMachine::CupSensorON);
    return fixture.createCupSensor() && fixture.setCupPresent(true);
}

// The caller moves the result into its fixture, which then owns the settings.
std::unique_ptr<TestCoreSettings> ownCupSettings()
{
    auto settings = std::make_unique<TestCoreSettings>();
    settings->m_hasOwnCupManagement = true;
    return settings;
}

} // namespace

// QTest runs initTestCase once before the tests and cleanupTestCase once after them. A function
// ending in _data fills the rows for the test of the same name, which then runs once for each row.
class TestDispensingProgress : public QObject
{
    Q_OBJECT

private slots:
    // The scale has to be set before the first fixture is built and before quietMs is used, since
    // both the machine's delays and the quiet time depend on it.
    void initTestCase()
    {
        LogNode::instance();
        TimerScale::setFactor(s_timerScale);
        // A value left in the environment of the test run must not reach the cup sensor tests.
        qunsetenv("CUPSENSOR_SIMULATION_PATH");
        // The quiet waits see the machine's delays as they are armed, and as they run out.
        int const before = pendingDelays().size();
        // Half the quiet time, 90 ms at this scale, is under the limit of pendingDelays, so this
        // timer has to be listed. If Qt named its timer class differently, the list would stay
        // empty, waitQuiet would shrink to its two short waits, and tests for steps that must not
        // come could pass without having waited. This check fails instead.
        QTimer::singleShot(quietMs() / 2, this, [] {});
        QList<QPointer<QObject>> const delays = pendingDelays();
        // Compared with the count taken before, since other short timers may already be pending.
        QCOMPARE(delays.size(), before + 1);
        QTRY_VERIFY(std::any_of(delays.cbegin(), delays.cend(), [](auto const &d) { return d.isNull(); }));
    }
    // The factor is shared by the whole process, so it goes back to full speed.
    void cleanupTestCase() { TimerScale::setFactor(1); }

    void jugCycles();
    void jugStopped_data();
    void jugStopped();
    void jugRefusedByPayment();
    void multipleDispensing_data();
    void multipleDispensing();
    void emptyPendingListClosesTheVend();
    void preDispensing_data();
    void preDispensing();
    void waitingForCupFollowsTheCup();
    void waitingForCupFollowsThePreselection();
    void waitingForCupCancelledByInactivity();
    void noWaitingWithoutSensor();
    void outOfService_data();
    void outOfService();
    void failedDispensing_data();
    void failedDispensing();
};

// Follows a jug of three cycles to its end. The first cycle comes from the purchase; the loop ends
// cycles 1 and 2 and waits for 2 and 3 to start by themselves.
void TestDispensingProgress::jugCycles()
{
    SelectionFixture fixture;
    Manager *manager = fixture.manager();
    Machine *machine = fixture.machine();
    Payment *payment = fixture.payment();
    // With the cup seen at the outlet, the selection outlives the last cycle until removeCup,
    // which lets the test look at the state in between.
    QVERIFY(keepCupAtOutlet(fixture));
    Beverage &beverage = selectJug(fixture);
    QVERIFY(manager->isJugBeverage());
    QList<int> states;
    // The context object of the connection. It is declared after the list, so it is destroyed
    // first and cuts the connection before the list goes: a state change during the teardown
    // cannot write into a dead list.
    QObject listener;
    connect(manager, &Manager::currentStateChanged, &listener,
        [&states](Manager::CurrentState state) { states.append(int(state)); });
    manager->buySelectedProduct();
    QTRY_COMPARE(manager->currentState(), Manager::ErogationState);
    QCOMPARE(manager->jugCount(), 1);

    // The count is the number of the running cycle, not of the finished ones: it is 1 after the
    // purchase and becomes 2 and 3 here.
    for (int cycle = 2; cycle <= 3; ++cycle) {
        QVERIFY(!manager->isLastJugErogation());
        // Cleared before each end report, so the list compared below holds the changes of one
        // cycle.
        states.clear();
        finishDispensing(machine, true);
        // The next cycle starts after a delay, so the count has to be awaited. Once it has risen,
        // the state is already back at dispensing.
        QTRY_COMPARE_WITH_TIMEOUT(manager->jugCount(), cycle, 3000);
        QCOMPARE(manager->currentState(), Manager::ErogationState);
        // Every further cycle asks payment again before it dispenses, without passing through the
        // beverage or customization state.
        QCOMPARE(states, QList<int>({ Manager::PreAuthorizeVendState, Manager::ErogationState }));
        QCOMPARE(machine->lastErogatedProduct(), &beverage);
        QCOMPARE(machine->lastErogatedRecipe(), manager->selectedCustomRecipe());
    }
    // Payment hears of the jug until the last cycle is asked.
    QCOMPARE(inJugFlags(fixture), QList<bool>({ true, true, false }));
    QVERIFY(manager->isLastJugErogation());
    // Each cycle is a vend of its own: three cycles give three requests, three vends and three
    // dispensings.
    QCOMPARE(payment->vendCount(), 3);
    QCOMPARE(machine->erogateCount(), 3);

    // The last cycle done asks for no further one; the selection ends when the cup is taken.
    states.clear();
    finishDispensing(machine, true);
    // Without this wait the counts below would hold even if a fourth cycle were about to start.
    waitQuiet();
    QCOMPARE(fixture.preAuthorizations().count(), 3);
    QCOMPARE(machine->erogateCount(), 3);
    QCOMPARE(manager->currentState(), Manager::ErogationState);
    QVERIFY(manager->isProductSelected());
    QVERIFY(states.isEmpty());

    removeCup(machine);
    QCOMPARE(manager->currentState(), Manager::BeverageState);
    QVERIFY(!manager->isProductSelected());
    // Taking the cup also clears the jug data: the count falls from 3 to 0, so the next selection
    // starts afresh.
    QVERIFY(!manager->isJugBeverage());
    QCOMPARE(manager->jugCount(), 0);
}

void TestDispensingProgress::jugStopped_data()
{
    QTest::addColumn<QString>("cause");

    QTest::newRow("machine stopped") << "stopped";
    QTest::newRow("cycle failed") << "failed";
}

// A jug ends early when the machine is stopped or a cycle fails. In both cases cycles 2 and 3 must
// not be asked for, yet the selection stays until the cup is taken.
void TestDispensingProgress::jugStopped()
{
    QFETCH(QString, cause);

    SelectionFixture fixture;
    Manager *manager = fixture.manager();
    Machine *machine = fixture.machine();
    QVERIFY(keepCupAtOutlet(fixture));
    selectJug(fixture);
    manager->buySelectedProduct();
    QTRY_COMPARE(manager->currentState(), Manager::ErogationState);

    // The stop comes before the end reports, which then tell of a success. In this row it is
    // therefore the stop alone that keeps the next cycle from coming.
    if (cause == "stopped")
        machine->stopErogation();
    finishDispensing(machine, cause != "failed");
    waitQuiet();
    QCOMPARE(fixture.preAuthorizations().count(), 1);
    QCOMPARE(machine->erogateCount(), 1);
    // The count stays at 1 and is not reset by the early end; it still names the cycle that ran
    // last.
    QCOMPARE(manager->jugCount(), 1);
    QCOMPARE(manager->currentState(), Manager::ErogationState);

    removeCup(machine);
    QCOMPARE(manager->currentState(), Manager::BeverageState);
    QVERIFY(!manager->isProductSelected());
}

// The second cycle is refused by payment. No cup sensor is created here, and the selection closes
// without a call to removeCup.
void TestDispensingProgress::jugRefusedByPayment()
{
    SelectionFixture fixture;
    Manager *manager = fixture.manager();
    Machine *machine = fixture.machine();
    Payment *payment = fixture.payment();
    selectJug(fixture);
    manager->buySelectedProduct();
    QTRY_COMPARE(manager->currentState(), Manager::ErogationState);

    // Set once the first cycle is running, so that cycle is paid and the refusal hits the second
    // one. This gives two requests, but one vend and one dispensing.
    fixture.refuseVends(true);
    finishDispensing(machine, true);
    QTRY_COMPARE_WITH_TIMEOUT(manager->currentState(), Manager::BeverageState, 3000);
    QCOMPARE(fixture.preAuthorizations().count(), 2);
    QVERIFY(!manager->isProductSelected());
    QCOMPARE(manager->jugCount(), 0);
    QCOMPARE(machine->erogateCount(), 1);
    QCOMPARE(payment->vendCount(), 1);
    // The refusal must leave nothing open in payment: neither the reservation nor the delivery of
    // the first cycle.
    QVERIFY(!payment->isReservationActive());
    QVERIFY(!payment->deliveryInProgress());
}

void TestDispensingProgress::multipleDispensing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("firstSucceeds");
    QTest::addColumn<bool>("hasCoin");
    QTest::addColumn<bool>("immediateChange");
    QTest::addColumn<bool>("tamber");
    QTest::addColumn<bool>("stops");

    // Two kinds with five rows each give ten runs. A row stops when the first product fails, a
    // coin device is present and immediate change is off; the second row is the one that meets all
    // three.
    for (char const *kind : { "promotion", "beverage with lid" }) {
        QTest::addRow("%s, done", kind) << kind << true << true << false << false << false;
        QTest::addRow("%s, failed on coin without immediate change", kind)
            << kind << false << true << false << false << true;
        QTest::addRow("%s, failed with immediate change", kind) << kind << false << true << true << false << false;
        QTest::addRow("%s, failed without coin", kind) << kind << false << false << false << false << false;
        QTest::addRow("%s, failed without coin on Tamber", kind) << kind << false << false << false << true << false;
    }
}

// Buys two products in one go, either a promotion or a beverage with a lid, and checks what
// becomes of the second one after the first has succeeded or failed. Both kinds share the same
// checks, which differ in the pointers selection and second.
void TestDispensingProgress::multipleDispensing()
{
    QFETCH(QString, kind);
    QFETCH(bool, firstSucceeds);
    QFETCH(bool, hasCoin);
    QFETCH(bool, immediateChange);
    QFETCH(bool, tamber);
    QFETCH(bool, stops);

    SelectionFixture fixture(CoreEnvironment::MultiMachinesModule | CoreEnvironment::CoffeeToGoModule, {},
        tamber ? HardwareEnvironment::Tamber : HardwareEnvironment::NewFenzo);
    Manager *manager = fixture.manager();
    Machine *machine = fixture.machine();
    Payment *payment = fixture.payment();
    // The attached machines offer the second product.
    machine->slaveMachinesManager()->setEnabled(true);
    // The 5 is the planogram id that the snack gets below, and the 2 given to the coffee-to-go
    // machine is the lid's. Each pair has to match, or the second product is not on offer.
    installSimulatedSlave(
        machine->slaveMachinesManager(), MultiMachines::BaseSlaveMachine::FirstSlaveMachine, { { 5, 1 } });
    machine->coffeeToGoManager()->setEnabled(true);
    attachTestCoffeeToGo(machine->coffeeToGoManager(), { { 2, true } }, true);
    fixture.configuration()->physicalMachine()->setHasCoin(hasCoin);
    payment->setImmediateChange(immediateChange);
    Beverage &beverage = fixture.beverage();
    Product *selection = &beverage;
    Product *second = nullptr;
    // In a promotion the selected product is the promotion itself, which refers to its parts by
    // type and database id. With a lid the beverage stays the selected product and names the lid
    // by its id.
    if (kind == "promotion") {
        auto *snack = fixture.addProduct<Snack>(20, QStringLiteral("Chips"));
        snack->setPlanogramId(5);
        snack->setSlaveMachineNumber(MultiMachines::BaseSlaveMachine::FirstSlaveMachine);
        auto *promotion = fixture.addProduct<Promotion>(23, QStringLiteral("Duo"));
        promotion->setFirstProductType(Product::BeverageType);
        promotion->setFirstProductId(beverage.dbId());
        promotion->setSecondProductType(Product::SnackType);
        promotion->setSecondProductId(snack->dbId());
        selection = promotion;
        second = snack;
    } else {
        auto *lid = fixture.addProduct<CoffeeToGoProduct>(21, QStringLiteral("Lid"));
        lid->setPlanogramId(2);
        machine->coffeeToGoManager()->onCheckCofffeeToGoMachineActivation();
        beverage.setDispenseLid(true);
        beverage.setLidId(lid->dbId());
        second = lid;
    }
    manager->setSelectedProduct(selection);
    QTRY_COMPARE(manager->selectedProduct(), selection);
    // Created after the selection, so the spies count what the purchase announces and nothing
    // earlier.
    QSignalSpy playlist(manager, &Manager::setDispensingPlaylistForMultipleProductsInExecution);
    QSignalSpy stopped(manager, &Manager::stopDispensingMultipleProduct);
    manager->buySelectedProduct();
    QTRY_COMPARE(manager->currentState(), Manager::ErogationState);
    QCOMPARE(machine->lastErogatedProduct(), &beverage);
    QCOMPARE(manager->currentErogatedPromotionProduct(), &beverage);
    QVERIFY(manager->isInPromotionDispensing());
    QVERIFY(manager->isFirstProductExecutedOfMultipleDispensing());
    QVERIFY(!manager->multipleDispensingDone());
    QCOMPARE(playlist.count(), 1);
    QCOMPARE(playlist.first().first().value<Product *>(), &beverage);
    // Depends on the payment settings and not on the outcome. The row that succeeds with a coin
    // device and no immediate change is stoppable as well, though nothing stops it.
    QCOMPARE(manager->multipleDispensingStoppable(), hasCoin && !immediateChange);

    LogCatcher catcher;
    finishDispensing(machine, firstSucceeds);
    // Checked without waiting: the first product stops being the current one within the end report
    // itself.
    QVERIFY(!manager->isFirstProductExecutedOfMultipleDispensing());
    if (stops) {
        QCOMPARE(stopped.count(), 1);
        QVERIFY(manager->isMultipleDispensingCancelled());
        QCOMPARE(catcher.count("Stopped in execution of Second product and next products of a multiple dispensing "
                               "because Immediate change OFF",
                     LogLevel::Info),
            1);
        QCOMPARE(manager->currentState(), Manager::BeverageState);
        QVERIFY(!manager->isProductSelected());
        // The selection is dropped at once, but the flag for the multiple dispensing falls later,
        // so it is awaited.
        QTRY_VERIFY(!manager->isInPromotionDispensing());
        waitQuiet();
        QCOMPARE(machine->erogateCount(), 1);
        return;
    }
    // The next product follows after its delay, never at once.
    QCOMPARE(machine->erogateCount(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(machine->erogateCount(), 2, 3000);
    QCOMPARE(stopped.count(), 0);
    QVERIFY(!manager->isMultipleDispensingCancelled());
    QCOMPARE(machine->lastErogatedProduct(), second);
    // The second product is a snack or a lid and goes out without a recipe, so the recipe of the
    // beverage must not linger here.
    QCOMPARE(machine->lastErogatedRecipe(), nullptr);
    QCOMPARE(manager->currentErogatedPromotionProduct(), second);
    // The customer's selection stays the promotion or the beverage, while the current product has
    // moved on to the second one.
    QCOMPARE(manager->selectedProduct(), selection);
    QCOMPARE(manager->currentState(), Manager::ErogationState);
    // Not a beverage: the playlist is announced twice.
    QCOMPARE(playlist.count(), 3);
    // Entry 0 was the beverage, announced at the purchase; entries 1 and 2 both carry the second
    // product.
    QCOMPARE(playlist.at(1).first().value<Product *>(), second);
    QCOMPARE(playlist.at(2).first().value<Product *>(), second);
    QVERIFY(manager->multipleDispensingDone());

    finishDispensing(machine, true);
    // The end of the last product leaves the flag set for a moment; it falls with a later step,
    // which the next line awaits.
    QVERIFY(manager->isInPromotionDispensing());
    QTRY_VERIFY(!manager->isInPromotionDispensing());
    waitQuiet();
    QCOMPARE(machine->erogateCount(), 2);
    removeCup(machine);
    QCOMPARE(manager->currentState(), Manager::BeverageState);
    QVERIFY(!manager->isProductSelected());
}

// Buys a promotion whose one product has become unavailable. Nothing can be dispensed, yet the
// vend must be closed in full, or payment would go on waiting for a delivery.
void TestDispensingProgress::emptyPendingListClosesTheVend()
{
    SelectionFixture fixture;
    Manager *manager = fixture.manager();
    Machine *machine = fixture.machine();
    Payment *payment = fixture.payment();
    auto *snack = fixture.addProduct<Snack>(20, QStringLiteral("Chips"));
    auto *promotion = fixture.addProduct<Promotion>(23, QStringLiteral("Duo"));
    promotion->setFirstProductType(Product::SnackType);
    promotion->setFirstProductId(snack->dbId());
    manager->setSelectedProduct(promotion);
    // Nothing of the promotion can be dispensed.
    snack->setIsAvailable(false);

    QSignalSpy failed(machine, &Machine::erogationFailed);
    QSignalSpy done(machine, &Machine::erogationDone);
    QSignalSpy finished(machine, &Machine::deliveryFinished);
    QSignalSpy vends(payment, &Payment::notifyVendEvent);
    LogCatcher catcher;
    manager->buySelectedProduct();
    QTRY_COMPARE(manager->currentState(), Manager::BeverageState);
    QCOMPARE(catcher.count("Got a promotion with empty product List, abort dispensing", LogLevel::Warning), 1);
    QVERIFY(!manager->isProductSelected());
    QCOMPARE(machine->erogateCount(), 0);
    // The abort sends the same three signals as a dispensing that failed, once each, although the
    // machine was never asked to dispense.
    QCOMPARE(failed.count(), 1);
    QCOMPARE(done.count(), 1);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(vends.count(), 1);
    // Payment gets a single vend event, and it reports a failure.
    QVERIFY(!vends.first().first().value<Payment::VendEvent>().success);
    QVERIFY(!payment->deliveryInProgress());
}

void TestDispensingProgress::preDispensing_data()
{
    QTest::addColumn<QString>("abort");
    QTest::addColumn<QString>("warning");

    // An empty abort marks the row in which the beverage follows normally; its warning is not
    // looked at.
    QTest::newRow("beverage follows") << QString() << QString();
    QTest::newRow("invalid beverage") << "invalid"
                                      << ": Invalid beverage or recipe, erogation aborted";
    QTest::newRow("not requested") << "not requested"
                                   << ": Pre-Delivery was not requested, next beverage erogation is aborted";
}

// The machine first runs a preparing step, then the beverage after a delay. The rows change what
// the manager finds when that delay is over: all in order, an invalid beverage, or a protocol that
// no longer has a pre-dispensing running.
void TestDispensingProgress::preDispensing()
{
    QFETCH(QString, abort);
    QFETCH(QString, warning);

    auto settings = std::make_unique<TestCoreSettings>();
    // The protocol asks for a heating step before the beverage.
    settings->erogationProtocolFactory = []() {
        auto *protocol = new TestErogationProtocol;
        protocol->needHeating = true;
        protocol->preDispensingMessages = { { 10, { 2 } } };
        protocol->recipeMessages = { { 10, { 1 } } };
        return protocol;
    };
    SelectionFixture fixture(0, std::move(settings));
    Manager *manager = fixture.manager();
    Machine *machine = fixture.machine();
    AbstractErogationProtocol *dispensing = machine->erogationProtocol();
    QVERIFY(dispensing);
    manager->setSelectedProduct(&fixture.beverage());
    manager->buySelectedProduct();
    QTRY_COMPARE(manager->currentState(), Manager::ErogationState);
    QVERIFY(manager->isDoingPreDispensing());
    // The preparing step counts as a dispensing: 1 stands for the step, and the beverage makes it
    // 2.
    QCOMPARE(machine->erogateCount(), 1);

    // The cooling, heating or rinsing step ends; the beverage is still to come.
    QSignalSpy states(manager, &Manager::currentStateChanged);
    LogCatcher catcher;
    // Emitted on the machine alone, without the end of the delivery, since the purchase goes on
    // after this step.
    emit machine->erogationDone();
    // The cause is put in place after the step has ended and before the delayed beverage starts,
    // so the manager has to check again at the moment it would dispense.
    if (abort == "invalid")
        fixture.beverage().setDbId(-1);
    else if (abort == "not requested")
        dispensing->setIsDoingPreDispensing(false);
    QCOMPARE(machine->erogateCount(), 1);
    if (abort.isEmpty()) {
        QTRY_COMPARE(machine->erogateCount(), 2);
        QCOMPARE(machine->lastErogatedProduct(), &fixture.beverage());
        QCOMPARE(machine->lastErogatedRecipe(), manager->selectedCustomRecipe());
        QCOMPARE(manager->currentState(), Manager::ErogationState);
        // The state reads the same before and after, but starting the beverage still gives one
        // state change signal.
        QCOMPARE(states.count(), 1);
        // Cleared by hand, so the end reports that follow are taken while no pre-dispensing is
        // marked as running.
        dispensing->setIsDoingPreDispensing(false);
        finishDispensing(machine, true);
        removeCup(machine);
        QCOMPARE(manager->currentState(), Manager::BeverageState);
        return;
    }
    QTRY_COMPARE(manager->currentState(), Manager::BeverageState);
    QCOMPARE(catcher.count(warning, LogLevel::Warning), 1);
    QVERIFY(!manager->isProductSelected());
    // The count stays at 1: the step ran, the beverage did not, and the reservation is given back.
    QCOMPARE(machine->erogateCount(), 1);
    QVERIFY(!fixture.payment()->isReservationActive());
}

// The cup is present at the selection, then goes and returns. The manager moves into the wait and
// out of it again without losing the selected product.
void TestDispensingProgress::waitingForCupFollowsTheCup()
{
    SelectionFixture fixture(0, ownCupSettings());
    Manager *manager = fixture.manager();
    fixture.configuration()->physicalMachine()->setCupSensorMode(PhysicalMachine::CupSensorONexceptJug);
    QVERIFY(fixture.createCupSensor());
    fixture.recipe().setHasCup(true);
    fixture.recipe().setOwnCup(true);
    QVERIFY(fixture.setCupPresent(true));
    manager->setSelectedProduct(&fixture.beverage());
    QCOMPARE(manager->currentState(), Manager::CustomizationState);

    // Taken away before the purchase: the customer is asked for the cup again.
    QSignalSpy waiting(manager, &Manager::waitingForCupChanged);
    QVERIFY(fixture.setCupPresent(false));
    QTRY_COMPARE(manager->currentState(), Manager::WaitingForCupState);
    QVERIFY(manager->waitingForCup());
    QCOMPARE(waiting.count(), 1);

    QVERIFY(fixture.setCupPresent(true));
    QTRY_COMPARE(manager->currentState(), Manager::CustomizationState);
    // The signal comes on entering the wait and on leaving it, hence 1 and then 2.
    QCOMPARE(waiting.count(), 2);
    QCOMPARE(manager->selectedProduct(), &fixture.beverage());

    // With the reservation active the missing cup no longer sends the customer back.
    fixture.payment()->setIsReservationActive(true);
    QVERIFY(fixture.setCupPresent(false));
    // Nothing is expected to happen, so there is no condition to wait for; the fixed time gives
    // the sensor's change the chance to arrive.
    QTest::qWait(100);
    QCOMPARE(manager->currentState(), Manager::CustomizationState);
    QCOMPARE(waiting.count(), 2);
}

// The wait can also be started from the choice of cup. The recipe does not ask for the own cup and
// none is at the sensor, so the selection first goes to customization, and the choice alone
// decides.
void TestDispensingProgress::waitingForCupFollowsThePreselection()
{
    SelectionFixture fixture(0, ownCupSettings());
    Manager *manager = fixture.manager();
    fixture.configuration()->physicalMachine()->setCupSensorMode(PhysicalMachine::CupSensorONexceptJug);
    fixture.configuration()->machineSettings()->cupDispenserSettings()->setChooseWhereDelivery(true);
    QVERIFY(fixture.createCupSensor());
    fixture.recipe().setHasCup(true);
    manager->setSelectedProduct(&fixture.beverage());
    QCOMPARE(manager->currentState(), Manager::CustomizationState);
    RecipeCustomization *preselection = manager->cupPreselection();
    QVERIFY(preselection);
    QVERIFY(preselection->isAvailable());

    // The customer chooses the own cup, then changes their mind.
    QSignalSpy waiting(manager, &Manager::waitingForCupChanged);
    preselection->setCurrentChoiceIndex(1);
    // Read straight after the choice: unlike a change at the sensor, it takes effect within the
    // call.
    QCOMPARE(manager->currentState(), Manager::WaitingForCupState);
    QCOMPARE(waiting.count(), 1);
    preselection->setCurrentChoiceIndex(0);
    QCOMPARE(manager->currentState(), Manager::CustomizationState);
    QCOMPARE(waiting.count(), 2);
    QCOMPARE(manager->selectedProduct(), &fixture.beverage());
}

// The recipe asks for the customer's own cup and none is present, so the selection goes straight
// into the wait.
void TestDispensingProgress::waitingForCupCancelledByInactivity()
{
    SelectionFixture fixture(0, ownCupSettings());
    Manager *manager = fixture.manager();
    fixture.configuration()->physicalMachine()->setCupSensorMode(PhysicalMachine::CupSensorONexceptJug);
    QVERIFY(fixture.createCupSensor());
    fixture.recipe().setHasCup(true);
    fixture.recipe().setOwnCup(true);
    manager->setSelectedProduct(&fixture.beverage());
    QCOMPARE(manager->currentState(), Manager::WaitingForCupState);

    QSignalSpy waiting(manager, &Manager::waitingForCupChanged);
    manager->cupWaitingCancelled();
    QCOMPARE(manager->currentState(), Manager::BeverageState);
    QVERIFY(!manager->isProductSelected());
    // The spy was created inside the wait, so the one signal counted is the one for leaving it.
    QCOMPARE(waiting.count(), 1);

    // Outside the wait the inactivity changes nothing.
    manager->setSelectedProduct(fixture.addProduct<Snack>(20, QStringLiteral("Chips")));
    QCOMPARE(manager->currentState(), Manager::CustomizationState);
    manager->cupWaitingCancelled();
    QCOMPARE(manager->currentState(), Manager::CustomizationState);
    QVERIFY(manager->isProductSelected());
}

// The settings ask for an own cup just as in the tests above, but createCupSensor is not called.
// The sensor mode alone must not lead into a wait that no sensor could end.
void TestDispensingProgress::noWaitingWithoutSensor()
{
    SelectionFixture fixture(0, ownCupSettings());
    Manager *manager = fixture.manager();
    fixture.configuration()->physicalMachine()->setCupSensorMode(PhysicalMachine::CupSensorONexceptJug);
    fixture.configuration()->machineSettings()->cupDispenserSettings()->setChooseWhereDelivery(true);
    fixture.recipe().setHasCup(true);
    fixture.recipe().setOwnCup(true);
    QSignalSpy waiting(manager, &Manager::waitingForCupChanged);
    manager->setSelectedProduct(&fixture.beverage());
    QCOMPARE(manager->currentState(), Manager::CustomizationState);
    // Either outcome is accepted: there may be no choice of cup at all, but if there is one,
    // picking the own cup must change nothing.
    if (RecipeCustomization *preselection = manager->cupPreselection())
        preselection->setCurrentChoiceIndex(1);
    QCOMPARE(manager->currentState(), Manager::CustomizationState);
    QCOMPARE(waiting.count(), 0);
}

void TestDispensingProgress::outOfService_data()
{
    QTest::addColumn<int>("state");

    QTest::newRow("disabled") << int(Manager::DisabledState);
    QTest::newRow("beverage") << int(Manager::BeverageState);
    QTest::newRow("customization") << int(Manager::CustomizationState);
    QTest::newRow("pre-authorisation") << int(Manager::PreAuthorizeVendState);
    QTest::newRow("dispensing") << int(Manager::ErogationState);
    QTest::newRow("waiting for cup") << int(Manager::WaitingForCupState);
}

// Brings the manager into each state in turn, then takes the machine out of service and back. A
// disabled manager stays disabled; from any other state it goes to the beverage state and drops
// the selection.
void TestDispensingProgress::outOfService()
{
    QFETCH(int, state);

    SelectionFixture fixture(0, ownCupSettings());
    Manager *manager = fixture.manager();
    Machine *machine = fixture.machine();
    Beverage &beverage = fixture.beverage();
    // The sensor and the own cup are set up for this row alone. In the other rows they would turn
    // the selection into a wait.
    if (state == Manager::WaitingForCupState) {
        fixture.configuration()->physicalMachine()->setCupSensorMode(PhysicalMachine::CupSensorONexceptJug);
        QVERIFY(fixture.createCupSensor());
        fixture.recipe().setHasCup(true);
        fixture.recipe().setOwnCup(true);
    }
    // The fixture starts out disabled, so that row needs no step, and the others have to leave
    // that state first.
    if (state != Manager::DisabledState)
        manager->setCurrentState(Manager::BeverageState);
    // Relies on the order of the enumerators: customization, pre-authorisation, dispensing and the
    // wait must not come before CustomizationState. The check below fails if a reordering breaks
    // this.
    if (state >= Manager::CustomizationState)
        manager->setSelectedProduct(&beverage);
    // Set by hand, because a real purchase would pass through this state on its way to dispensing.
    if (state == Manager::PreAuthorizeVendState)
        manager->setCurrentState(Manager::PreAuthorizeVendState);
    if (state == Manager::ErogationState) {
        manager->buySelectedProduct();
        QTRY_COMPARE(manager->currentState(), Manager::ErogationState);
    }
    QCOMPARE(int(manager->currentState()), state);

    // A failure that the manager has not heard of yet: the availability is computed again.
    fixture.recipe().appendPossibleFailures(FailureCommonList::FailureVuotoBic2);
    QSignalSpy batch(manager, &Manager::batchAvailabilityUpdateStarted);
    LogCatcher catcher;
    emit machine->outOfService(true);
    QCOMPARE(catcher.count(": Out of service !", LogLevel::Warning), 1);
    // At least one update is asked for, as the exact number does not matter. The spy is cleared
    // further down so that the return to service has to bring its own.
    QVERIFY(batch.count() >= 1);
    if (state == Manager::DisabledState) {
        QCOMPARE(manager->currentState(), Manager::DisabledState);
    } else {
        QCOMPARE(manager->currentState(), Manager::BeverageState);
        QVERIFY(!manager->isProductSelected());
    }

    batch.clear();
    emit machine->outOfService(false);
    QCOMPARE(catcher.count(": Not more out of service", LogLevel::Debug), 1);
    QVERIFY(batch.count() >= 1);
    // Coming back does not restore the earlier selection: the customer starts again from the
    // beverage state.
    QCOMPARE(
        manager->currentState(), state == Manager::DisabledState ? Manager::DisabledState : Manager::BeverageState);
}

void TestDispensingProgress::failedDispensing_data()
{
    QTest::addColumn<bool>("tamber");

    QTest::newRow("other model") << false;
    QTest::newRow("Tamber") << true;
}

// Looks at the moment between the failure and the end report, where the two models differ, and
// then checks that both end up the same.
void TestDispensingProgress::failedDispensing()
{
    QFETCH(bool, tamber);

    SelectionFixture fixture(0, {}, tamber ? HardwareEnvironment::Tamber : HardwareEnvironment::NewFenzo);
    Manager *manager = fixture.manager();
    Machine *machine = fixture.machine();
    auto *snack = fixture.addProduct<Snack>(20, QStringLiteral("Chips"));
    snack->setSlaveMachineNumber(MultiMachines::BaseSlaveMachine::FirstSlaveMachine);
    // Marked available by hand, although no slave machine is installed. The failure makes the
    // manager work out the availability again, which turns it off.
    snack->setIsAvailable(true);
    manager->setSelectedProduct(&fixture.beverage());
    manager->buySelectedProduct();
    QTRY_COMPARE(manager->currentState(), Manager::ErogationState);

    // No slave machine answers for the snack any more.
    QSignalSpy cold(manager, &Manager::snackAndFoodAvailabilityChanged);
    // Sent alone rather than through finishDispensing, which would add the end reports before the
    // state could be read.
    emit machine->erogationManager()->erogationFailed();
    QCOMPARE(cold.count(), 1);
    QVERIFY(!snack->isAvailable());
    // A Tamber drops the selection at the failure; another model keeps it until the cup is taken.
    QCOMPARE(manager->isProductSelected(), !tamber);
    QCOMPARE(manager->currentState(), tamber ? Manager::BeverageState : Manager::ErogationState);
    // Without a cup sensor the cup counts as taken with the end report.
    emit machine->erogationManager()->erogationDone();
    emit machine->deliveryFinished();
    QVERIFY(!manager->isProductSelected());
    QCOMPARE(manager->currentState(), Manager::BeverageState);
    QVERIFY(!fixture.payment()->deliveryInProgress());
    waitQuiet();
    QCOMPARE(machine->erogateCount(), 1);
}

// Runs the tests with a QCoreApplication: timers and posted events work, and no display is needed.
QTEST_GUILESS_MAIN(TestDispensingProgress)
#include "tst_dispensingprogress.moc"
