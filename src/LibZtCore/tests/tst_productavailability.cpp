/*
 * Checks how UserSelectionManager decides whether products, promotions and categories can be sold,
 * and which signals announce a change. A test builds its own SelectionFixture, puts simulated
 * slave machines or a test coffee-to-go unit into a known state, changes stock, failures or
 * credit, and then reads availability flags and signal counts. Order matters in the set-up: a
 * module is enabled first, its simulated hardware is attached next, and for coffee-to-go the
 * activation check comes last. Signal spies are created after the set-up, so their counts cover
 * only the steps that follow them.
 */
#include "LogCatcher.h"
#include "SelectionFixture.h"
#include "SimulatedSlave.h"
#include "TestCoffeeToGo.h"

#include "LogNode.h"
#include "coffeetogo/CoffeeToGoManager.h"
#include "machine/Machine.h"
#include "multimachines/SlaveMachinesManager.h"
#include "product/Category.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Promotion.h"
#include "product/Snack.h"

#include <QSignalSpy>
#include <QTest>

using Manager = UserSelectionManager;
using FC = FailureCommonList;
using Slave = MultiMachines::BaseSlaveMachine;

namespace {

// Module flags combined by bitwise or and handed to the fixture by the tests that need slave
// machines or coffee-to-go. Tests about plain beverages or page handling use the fixture's default
// instead.
int const allModules = CoreEnvironment::MultiMachinesModule | CoreEnvironment::CoffeeToGoModule;

} // namespace

// The class holds no members: each test keeps its fixture on the stack, so stock, failures and
// credit from one test cannot reach the next. Only the process-wide set-up in initTestCase is
// shared.
class TestProductAvailability : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        LogNode::instance();
        // A path inherited from the developer's shell would otherwise be visible to every test in
        // this process and could make results depend on the environment.
        qunsetenv("CUPSENSOR_SIMULATION_PATH");
        // QSignalSpy keeps signal arguments as QVariant. The list types are registered so that
        // snackLists and coffeeToGoLists can read the lists back with value().
        qRegisterMetaType<QList<Snack *>>();
        qRegisterMetaType<QList<CoffeeToGoProduct *>>();
    }

    void checkProductAvailability_data();
    void checkProductAvailability();
    void fullUpdateInOneBatch();
    void repeatedFailuresAreReported();
    void snackLists();
    void coffeeToGoLists();
    void promotions();
    void categoryQuestions();
    void currentCategoryAndPages();
};

void TestProductAvailability::checkProductAvailability_data()
{
    // The product column selects which kind of product is built, the condition column selects what
    // is changed before the check, and available is the expected verdict. An empty condition
    // stands for the undisturbed case, which is expected to be sellable for every kind of product.
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("available");

    QTest::newRow("beverage") << "beverage" << QString() << true;
    QTest::newRow("unsaved beverage") << "beverage"
                                      << "unsaved" << false;
    QTest::newRow("beverage with an active failure") << "beverage"
                                                     << "failure" << false;
    QTest::newRow("beverage ignoring a cup failure") << "beverage"
                                                     << "ignored failure" << true;
    QTest::newRow("snack available in its slave") << "snack" << QString() << true;
    QTest::newRow("snack of a disabled slave manager") << "snack"
                                                       << "disabled" << false;
    // The same condition text acts on two supplies in the test body: for a snack it sets the stock
    // to 0, for a lid it removes the lids. Renaming it here means changing both comparisons there.
    QTest::newRow("snack sold out") << "snack"
                                    << "sold out" << false;
    QTest::newRow("coffee-to-go selection") << "coffee-to-go" << QString() << true;
    QTest::newRow("coffee-to-go module inactive") << "coffee-to-go"
                                                  << "inactive" << false;
    QTest::newRow("lid available") << "lid" << QString() << true;
    QTest::newRow("no lid") << "lid"
                            << "sold out" << false;
}

void TestProductAvailability::checkProductAvailability()
{
    QFETCH(QString, product);
    QFETCH(QString, condition);

    SelectionFixture fixture(allModules);
    Machine *machine = fixture.machine();
    MultiMachines::SlaveMachinesManager *slaves = machine->slaveMachinesManager();
    CoffeeToGoMachine::CoffeeToGoManager *coffeeToGo = machine->coffeeToGoManager();
    // Both modules are set up in every row, even for a beverage, so a row differs from the good
    // case only by its condition. Here only the "disabled" row leaves the slave manager switched
    // off.
    slaves->setEnabled(condition != "disabled");
    // The pairs are planogram id and quantity. Id 7 matches the snack built below, so the quantity
    // of 1 or 0 decides between available and sold out.
    installSimulatedSlave(slaves, Slave::SecondSlaveMachine, { { 7, condition == "sold out" ? 0 : 1 } });
    coffeeToGo->setEnabled(true);
    // Selection 3 stays on offer in every row. The last argument is the lid supply, so "sold out"
    // takes away the lids but not the cup.
    attachTestCoffeeToGo(coffeeToGo, { { 3, true } }, condition != "sold out");
    // Enabling and attaching are not enough to make the module active. Leaving out this call is
    // the whole difference between the "inactive" row and the good coffee-to-go row.
    if (condition != "inactive")
        coffeeToGo->onCheckCofffeeToGoMachineActivation();

    // The fixture's beverage is the default subject. The snack and coffee-to-go branches replace
    // the pointer, while the conditions further down act on the beverage and its recipe and are
    // used only in beverage rows.
    Product *tested = &fixture.beverage();
    if (product == "snack") {
        auto *snack = fixture.addProduct<Snack>(20, QStringLiteral("Chips"));
        snack->setSlaveMachineNumber(Slave::SecondSlaveMachine);
        snack->setPlanogramId(7);
        tested = snack;
    } else if (product == "coffee-to-go" || product == "lid") {
        auto *item = fixture.addProduct<CoffeeToGoProduct>(21, QStringLiteral("Cup"));
        // A lid gets the planogram id of the available selection too. The "no lid" row still
        // expects false, which shows that a lid is judged by the lid supply and not by its
        // selection.
        item->setPlanogramId(3);
        item->setIsLid(product == "lid");
        tested = item;
    }
    // An id of -1 marks a product that is not stored in the database. Such a product is refused
    // and must also explain itself through isInvalidString, which is checked after the verdict.
    if (condition == "unsaved")
        fixture.beverage().setDbId(-1);
    if (condition == "failure") {
        // A failure blocks a beverage only if the recipe names it as possible and the machine has
        // it active, so both halves are set up. The next condition does the same with a failure
        // that must not block.
        fixture.recipe().appendPossibleFailures(FC::FailureVuotoBic2);
        fixture.activateFailure(FC::FailureVuotoBic2);
    }
    if (condition == "ignored failure") {
        // A cupless recipe does not mind the cup dispenser.
        fixture.recipe().appendPossibleFailures(FC::FailureNoCups7oz);
        fixture.activateFailure(FC::FailureNoCups7oz);
    }
    // QTEST compares the verdict with the "available" column of the current row. The active
    // failures are passed in by the caller, so they have to be raised before this line.
    QTEST(Manager::checkProductAvailability(tested, machine->activeFailures()), "available");
    if (condition == "unsaved")
        QVERIFY(!tested->isInvalidString().isEmpty());
    // A null product is answered with false, so callers may pass the result of a failed lookup.
    QVERIFY(!Manager::checkProductAvailability(nullptr, {}));
}

void TestProductAvailability::fullUpdateInOneBatch()
{
    SelectionFixture fixture(allModules);
    Manager *manager = fixture.manager();
    Beverage &beverage = fixture.beverage();
    beverage.setIsDisplayed(true);
    // As a product load would, with the beverage now shown.
    fixture.configuration()->updateProductUsability();
    fixture.recipe().appendPossibleFailures(FC::FailureVuotoBic2);
    // The two signals enclose one recomputation. Equal counts of started and finished prove that a
    // batch was closed, and a count of 1 proves that one failure change did not start several.
    QSignalSpy started(manager, &Manager::batchAvailabilityUpdateStarted);
    QSignalSpy finished(manager, &Manager::batchAvailabilityUpdateFinished);

    // The machine's failure change reaches the manager and recomputes everything in one batch.
    fixture.machine()->setFailureState(FC::FailureVuotoBic2, 1, true);
    QVERIFY(!beverage.isAvailable());
    QCOMPARE(started.count(), 1);
    QCOMPARE(finished.count(), 1);
    // State 0 clears the failure. The beverage comes back without a further call, in a second
    // batch of its own, hence the counts of 2.
    fixture.machine()->setFailureState(FC::FailureVuotoBic2, 0, true);
    QVERIFY(beverage.isAvailable());
    QCOMPARE(started.count(), 2);
    QCOMPARE(finished.count(), 2);

    // A product that is not in use (after the next product load) is left alone.
    beverage.setIsDisplayed(false);
    fixture.configuration()->updateProductUsability();
    fixture.machine()->setFailureState(FC::FailureVuotoBic2, 1, true);
    // The flag was true after the failure was cleared and the same failure is active again, so a
    // recomputation would have made it false. Staying true shows that the product was skipped.
    QVERIFY(beverage.isAvailable());
}

void TestProductAvailability::repeatedFailuresAreReported()
{
    SelectionFixture fixture;
    Manager *manager = fixture.manager();
    Beverage &beverage = fixture.beverage();
    beverage.setIsDisplayed(true);
    // As a product load would, with the beverage now shown.
    fixture.configuration()->updateProductUsability();
    fixture.recipe().appendPossibleFailures(FC::FailureVuotoBic2);
    // Two different failures are needed: the first takes the beverage from available to
    // unavailable, the second arrives while it is already unavailable. Only the second case is
    // reported by the signal.
    fixture.recipe().appendPossibleFailures(FC::FailureSgancioBic2);
    QSignalSpy multiple(&beverage, &Product::mulitipleFailures);
    fixture.activateFailure(FC::FailureVuotoBic2);
    // Just became unavailable: no report.
    QVERIFY(!beverage.isAvailable());
    QCOMPARE(multiple.count(), 0);
    fixture.activateFailure(FC::FailureSgancioBic2);
    QCOMPARE(multiple.count(), 1);
    // Only reports when asked.
    manager->updateProductsAvailability(false);
    QCOMPARE(multiple.count(), 1);
}

void TestProductAvailability::snackLists()
{
    SelectionFixture fixture(allModules);
    Manager *manager = fixture.manager();
    MultiMachines::SlaveMachinesManager *slaves = fixture.machine()->slaveMachinesManager();
    slaves->setEnabled(true);
    // The pairs are planogram id and quantity. No table is installed for the second slave machine,
    // which the third snack is assigned to below.
    installSimulatedSlave(slaves, Slave::FirstSlaveMachine, { { 1, 1 }, { 2, 1 } });
    QList<Snack *> snacks;
    // Snacks 0 and 1 get planogram ids 1 and 2 on the first slave machine, and snack 2 gets id 3
    // on the second one. This gives each later list a different expected content.
    for (int i = 0; i < 3; ++i) {
        snacks << fixture.addProduct<Snack>(20 + i, QStringLiteral("Snack %1").arg(i));
        snacks.last()->setPlanogramId(i + 1);
        snacks.last()->setSlaveMachineNumber(i < 2 ? Slave::FirstSlaveMachine : Slave::SecondSlaveMachine);
    }
    QSignalSpy lists(manager, &Manager::snackAndFoodAvailabilityChanged);
    QSignalSpy started(manager, &Manager::batchAvailabilityUpdateStarted);

    // Every snack of the machine on a complete list, changed or not.
    manager->updateColdProductsAvailability(Slave::FirstSlaveMachine, true);
    QCOMPARE(lists.count(), 1);
    QCOMPARE(lists.takeFirst().first().value<QList<Snack *>>(), (QList<Snack *> { snacks[0], snacks[1] }));
    QVERIFY(snacks[0]->isAvailable());
    // Nothing changed since the previous call, so a list of changes would be empty and no signal
    // is sent at all.
    manager->updateColdProductsAvailability(Slave::FirstSlaveMachine, false);
    QCOMPARE(lists.count(), 0);

    // Only the changed ones otherwise; a machine without its table is not active.
    installSimulatedSlave(slaves, Slave::FirstSlaveMachine, { { 1, 1 }, { 2, 0 } });
    manager->updateColdProductsAvailability(false);
    QCOMPARE(lists.count(), 2);
    // Snack 1 is listed because its quantity went from 1 to 0, and snack 2 because its slave
    // machine has no table. Snack 0 kept its quantity of 1 and appears in neither list.
    QCOMPARE(lists.at(0).first().value<QList<Snack *>>(), QList<Snack *> { snacks[1] });
    QCOMPARE(lists.at(1).first().value<QList<Snack *>>(), QList<Snack *> { snacks[2] });
    QVERIFY(!snacks[1]->isAvailable());
    QVERIFY(!snacks[2]->isAvailable());
    // The arriving table refreshes the machine's snacks and the snack promotions on its own as well.
    QCOMPARE(started.count(), 6);
}

void TestProductAvailability::coffeeToGoLists()
{
    SelectionFixture fixture(allModules);
    Manager *manager = fixture.manager();
    CoffeeToGoMachine::CoffeeToGoManager *coffeeToGo = fixture.machine()->coffeeToGoManager();
    coffeeToGo->setEnabled(true);
    // Selection 3 is available and lids are not, so the cup keeps its state while the lid loses
    // it. That makes the lid the only entry in the first list of changes.
    attachTestCoffeeToGo(coffeeToGo, { { 3, true } }, false);
    coffeeToGo->onCheckCofffeeToGoMachineActivation();
    auto *cup = fixture.addProduct<CoffeeToGoProduct>(21, QStringLiteral("Cup"));
    cup->setPlanogramId(3);
    auto *lid = fixture.addProduct<CoffeeToGoProduct>(22, QStringLiteral("Lid"));
    lid->setIsLid(true);
    QSignalSpy lists(manager, &Manager::coffeeToGoAvailabilityChanged);
    manager->updateCoffeeToGoProductsAvailability(false);
    QCOMPARE(lists.count(), 1);
    QCOMPARE(lists.takeFirst().first().value<QList<CoffeeToGoProduct *>>(), QList<CoffeeToGoProduct *> { lid });
    // The refresh slot also reports changes only: the lid is already unavailable, so it sends
    // nothing. The complete list with both products comes from the call with true that follows.
    manager->onRefreshCoffeeToGoProductsAvailability();
    QCOMPARE(lists.count(), 0);
    manager->updateCoffeeToGoProductsAvailability(true);
    QCOMPARE(lists.takeFirst().first().value<QList<CoffeeToGoProduct *>>(), (QList<CoffeeToGoProduct *> { cup, lid }));
}

void TestProductAvailability::promotions()
{
    SelectionFixture fixture(allModules);
    Manager *manager = fixture.manager();
    auto *promotion = fixture.addProduct<Promotion>(30, QStringLiteral("Duo"));
    promotion->setFirstProductType(Product::BeverageType);
    promotion->setFirstProductId(fixture.beverage().dbId());
    promotion->setSecondProductType(Product::BeverageType);
    // No product has id 99. The promotion therefore depends on the beverage alone.
    promotion->setSecondProductId(99);
    auto *snackPromotion = fixture.addProduct<Promotion>(31, QStringLiteral("Snack duo"));
    auto *snack = fixture.addProduct<Snack>(20, QStringLiteral("Chips"));
    snackPromotion->setFirstProductType(Product::SnackType);
    snackPromotion->setFirstProductId(snack->dbId());

    // An id without a product does not count.
    manager->updatePromotionsAvailability();
    QVERIFY(promotion->isAvailable());
    // The slave manager has not been enabled yet, so the snack cannot be sold and takes its
    // promotion down with it.
    QVERIFY(!snackPromotion->isAvailable());

    fixture.recipe().appendPossibleFailures(FC::FailureVuotoBic2);
    fixture.activateFailure(FC::FailureVuotoBic2);
    QVERIFY(!promotion->isAvailable());

    // A snack refresh concerns the promotions with snacks only.
    fixture.machine()->setFailureState(FC::FailureVuotoBic2, 0, false);
    fixture.machine()->updateActiveFailures();
    // The failure is cleared, so a recomputation would make this promotion available again.
    // Forcing it to false turns the flag into a marker: if it is still false after the snack
    // refresh, the promotion was not touched.
    promotion->setIsAvailable(false);
    fixture.machine()->slaveMachinesManager()->setEnabled(true);
    installSimulatedSlave(fixture.machine()->slaveMachinesManager(), Slave::FirstSlaveMachine, { { 0, 1 } });
    // The planogram id is set after the table has arrived, so the explicit refresh is needed to
    // judge the snack against slot 0. It also covers 0 as a valid planogram id.
    snack->setPlanogramId(0);
    manager->onRefreshColdProductsAvailability();
    QVERIFY(snackPromotion->isAvailable());
    QVERIFY(!promotion->isAvailable());
}

void TestProductAvailability::categoryQuestions()
{
    SelectionFixture fixture(allModules);
    Manager *manager = fixture.manager();
    Machine *machine = fixture.machine();
    Beverage &beverage = fixture.beverage();
    auto *snack = fixture.addProduct<Snack>(20, QStringLiteral("Chips"));
    auto *lid = fixture.addProduct<CoffeeToGoProduct>(21, QStringLiteral("Lid"));
    fixture.addCategory(Category::BeverageType, { &beverage });
    QVERIFY(manager->isAnyBeverageDisplayedCategoryAvailable());
    QVERIFY(manager->isAnyDisplayedCategoryAvailable());
    // The category questions follow the stored flag of the products, so setting it by hand is
    // enough and no failure or stock has to be arranged.
    beverage.setIsAvailable(false);
    QVERIFY(!manager->isAnyBeverageDisplayedCategoryAvailable());

    // Snacks count only while a slave machine is active.
    fixture.addCategory(Category::RootType, { snack });
    // The catcher must exist before the question is asked, because the count of 1 covers the
    // message that this very call writes.
    LogCatcher catcher;
    QVERIFY(!manager->isAnySnackDisplayedCategoryAvailable());
    QCOMPARE(catcher.count("Multimachines feature is not active", LogLevel::Debug), 1);
    machine->slaveMachinesManager()->setEnabled(true);
    installSimulatedSlave(machine->slaveMachinesManager(), Slave::FirstSlaveMachine, {});
    // The empty table just refreshed made the snack unavailable; it is sold again.
    snack->setIsAvailable(true);
    QVERIFY(manager->isAnySnackDisplayedCategoryAvailable());
    snack->setIsAvailable(false);
    QVERIFY(!manager->isAnySnackDisplayedCategoryAvailable());

    // Coffee-to-go products count only while the module is active.
    fixture.addCategory(Category::CoffeeToGoType, { lid });
    QVERIFY(!manager->isAnyCoffeeToGoDisplayedCategoryAvailable());
    QCOMPARE(catcher.count("CoffeeToGo is not active", LogLevel::Info), 1);
    machine->coffeeToGoManager()->setEnabled(true);
    attachTestCoffeeToGo(machine->coffeeToGoManager(), {}, false);
    machine->coffeeToGoManager()->onCheckCofffeeToGoMachineActivation();
    // The activation refreshed the coffee-to-go products, which left the lid unavailable; it is sold again.
    lid->setIsAvailable(true);
    QVERIFY(manager->isAnyCoffeeToGoDisplayedCategoryAvailable());
    // The beverage and the snack are both unavailable at this point, so the lid alone carries this
    // answer and the next one. Taking it away must turn both to false.
    QVERIFY(manager->isAnyDisplayedCategoryAvailable());
    QVERIFY(manager->isAnySnackOrCoffeeToGoBasedProductOrColdBeverageAvailable());
    lid->setIsAvailable(false);
    QVERIFY(!manager->isAnyDisplayedCategoryAvailable());
    QVERIFY(!manager->isAnySnackOrCoffeeToGoBasedProductOrColdBeverageAvailable());
    // The fixture's instant beverage is hot.
    beverage.setIsAvailable(true);
    QVERIFY(!manager->isAnyDisplayedBeverageWithColdPreparationAvailable());
}

void TestProductAvailability::currentCategoryAndPages()
{
    SelectionFixture fixture;
    Manager *manager = fixture.manager();
    // Before categories are announced there is no current one, and the index is -1 rather than 0,
    // which would be a real position.
    QCOMPARE(manager->currentCategory(), nullptr);
    QCOMPARE(manager->currentCategoryIndex(), -1);
    QList<Product *> products;
    for (int i = 0; i < 5; ++i)
        products << fixture.addProduct<Snack>(20 + i, QStringLiteral("Snack %1").arg(i));
    Category *first = fixture.addCategory(Category::AnyType, { &fixture.beverage() });
    Category *second = fixture.addCategory(Category::AnyType, products);
    second->setRows(1);
    second->setColumns(2);
    // One row of two columns shows 2 products per page, so 5 products need 3 pages, the last one
    // holding a single product.
    QCOMPARE(second->pageCount(), 3);

    // The displayed categories changed: the first one is current.
    QSignalSpy changed(manager, &Manager::currentCategoryChanged);
    manager->onCategoriesChanged();
    QCOMPARE(manager->currentCategory(), first);
    QCOMPARE(manager->currentCategoryIndex(), 0);
    QCOMPARE(changed.count(), 1);
    manager->paginationHelper()->setSelectedPageIndex(0);
    manager->setCurrentCategory(second);
    QCOMPARE(manager->currentCategoryIndex(), 1);
    QCOMPARE(manager->paginationHelper()->pagesNumber(), 3);
    manager->paginationHelper()->setSelectedPageIndex(2);
    QSignalSpy prices(manager, &Manager::priceChanged);
    // Selecting the category that is already current does nothing: no signal, no new prices, and
    // the customer stays on page index 2. A real change, as below, goes back to page 0 and
    // announces prices once.
    manager->setCurrentCategory(second);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(prices.count(), 0);
    QCOMPARE(manager->paginationHelper()->selectedPageIndex(), 2);
    manager->setCurrentCategory(first);
    QCOMPARE(manager->paginationHelper()->selectedPageIndex(), 0);
    QCOMPARE(prices.count(), 1);
    // Payment's credit changes reach the prices while a category is shown.
    fixture.insertCredit(5);
    QCOMPARE(prices.count(), 2);
    manager->setCurrentCategory(nullptr);
    // Without a category there are no pages, and neither clearing it nor the next credit change
    // announces prices, so the count stays at 2.
    QCOMPARE(manager->paginationHelper()->pagesNumber(), 0);
    fixture.insertCredit(6);
    QCOMPARE(prices.count(), 2);
}

// The guiless main creates a QCoreApplication, so no display is needed. The moc file is included
// below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestProductAvailability)
#include "tst_productavailability.moc"
