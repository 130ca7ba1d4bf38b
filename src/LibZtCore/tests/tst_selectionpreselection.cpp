/*
 * Exercises the user-selection manager's sugar and cup preselections, the wait for the customer's
 * own cup, and the copy of a recipe that the customisation page works on. Each test builds its own
 * SelectionFixture, changes settings through the configuration objects and then reads the
 * manager's state and signal counts. A preselection exists only while a setting or the door device
 * asks for it, and a configuration reload may replace it, so pointers to it are short-lived.
 * Selecting, buying and resetting a product is the sequence that attaches the cup choice to
 * recipes and detaches it again.
 */
#include "LogCatcher.h"
#include "SelectionFixture.h"

#include "LogNode.h"
#include "configuration/CupDispenserSettings.h"
#include "configuration/CupType.h"
#include "configuration/DirectSelectionSettings.h"
#include "dadd/DeliveryAreaDoorDeviceManager.h"
#include "dadd/DoorDeviceFactory.h"
#include "machine/Machine.h"
#include "recipes/InstantPreparationStep.h"

#include "TimerScale.h"
#include "envvar/EnvVars.h"

#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using Manager = UserSelectionManager;
using FC = FailureCommonList;

namespace {

// Builds the core settings for the fixture's constructor. The flag has to be set beforehand
// because the tests pass the object on as a temporary and keep no pointer to it.
std::unique_ptr<TestCoreSettings> ownCupSettings(bool ownCupManagement)
{
    auto settings = std::make_unique<TestCoreSettings>();
    settings->m_hasOwnCupManagement = ownCupManagement;
    return settings;
}

// Looks the settings up again on every call, so a test that reloads the configuration does not
// hold on to an older pointer.
DirectSelectionSettings *directSelection(SelectionFixture &fixture)
{
    return fixture.configuration()->generalSettings()->directSelectionSettings();
}

CupDispenserSettings *cupDispenser(SelectionFixture &fixture)
{
    return fixture.configuration()->machineSettings()->cupDispenserSettings();
}

} // namespace

class TestSelectionPreselection : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once, ahead of the first test function, so the log singleton exists before
    // any fixture is built.
    void initTestCase()
    {
        LogNode::instance();
        // A value inherited from the calling shell would otherwise be visible to the code under
        // test and could change what the cup tests see.
        qunsetenv("CUPSENSOR_SIMULATION_PATH");
    }

    void sugarPreselection();
    void sugarPreselectionResetTimer();
    void sugarPreselectionAppliedToRecipes();
    void cupPreselectionAndDiscounts();
    void cupPreselectionAvailability_data();
    void cupPreselectionAvailability();
    void replacedPreselectionLeavesNoRecipe();
    void ownCupExpected_data();
    void ownCupExpected();
    void ownCupAwaitedBeforeCustomization();
    void visibleCustomizations();
    void suggestedCupSize_data();
    void suggestedCupSize();
    void customRecipeFollowsCustomizations();
};

void TestSelectionPreselection::sugarPreselection()
{
    // The manager offers no sugar preselection until the setting is switched on.
    SelectionFixture fixture;
    Manager *manager = fixture.manager();
    QVERIFY(!manager->sugarPreselection());
    QSignalSpy changed(manager, &Manager::sugarPreselectionChanged);
    directSelection(fixture)->setDefaultSugarPreselection(2);
    directSelection(fixture)->setUseSugarPreselection(true);
    // The two setters together announce one change: the spy was attached before both, and still
    // counts 1.
    QCOMPARE(changed.count(), 1);
    RecipeCustomization *sugar = manager->sugarPreselection();
    QVERIFY(sugar);
    QCOMPARE(sugar->type(), RecipeCustomization::Sugar);
    // Six steps give the choices 0 to 5, so the index 5 used below is the highest one.
    QCOMPARE(sugar->stepsCount(), 6);
    QCOMPARE(sugar->name(), RecipeCustomization::typeToString(RecipeCustomization::Sugar));

    // The default follows the settings; the end of a reservation returns to it.
    fixture.announceConfiguration();
    // Fetched again because announcing the configuration may have replaced the object, as
    // replacedPreselectionLeavesNoRecipe shows for the cup.
    sugar = manager->sugarPreselection();
    QCOMPARE(sugar->defaultValue(), 2);
    directSelection(fixture)->setDefaultSugarPreselection(3);
    QCOMPARE(sugar->defaultValue(), 3);
    sugar->setCurrentChoiceIndex(5);
    // Starting a reservation keeps the customer's choice of 5. Only the change back to inactive
    // returns it to the default, 3 by now.
    fixture.payment()->setIsReservationActive(true);
    QCOMPARE(sugar->currentChoiceIndex(), 5);
    fixture.payment()->setIsReservationActive(false);
    QCOMPARE(sugar->currentChoiceIndex(), 3);
    // A dispensing start returns to it from the event loop.
    sugar->setCurrentChoiceIndex(5);
    // The call itself leaves the choice at 5. The return to 3 is deferred, so the first check must
    // come before the event loop runs and the second has to spin it.
    fixture.manager()->onErogationStarted();
    QCOMPARE(sugar->currentChoiceIndex(), 5);
    QTRY_COMPARE(sugar->currentChoiceIndex(), 3);

    // Without a sugar canister the preselection cannot be offered.
    fixture.manager()->onActiveFailuresChanged();
    QVERIFY(!sugar->isAvailable());

    // Switching the setting off takes away the preselection and its timer together, so the pointer
    // held in sugar must not be used from here on.
    directSelection(fixture)->setUseSugarPreselection(false);
    QVERIFY(!manager->sugarPreselection());
    QVERIFY(!manager->sugarPreselectionTimer());
}

// Covers the timer that forgets a sugar choice nobody follows up. It is idle at the default,
// starts when the choice moves away from it, and puts the default back only while no product is
// selected.
void TestSelectionPreselection::sugarPreselectionResetTimer()
{
    SelectionFixture fixture;
    Manager *manager = fixture.manager();
    directSelection(fixture)->setDefaultSugarPreselection(1);
    directSelection(fixture)->setUseSugarPreselection(true);
    fixture.announceConfiguration();
    RecipeCustomization *sugar = manager->sugarPreselection();
    QTimer *timer = manager->sugarPreselectionTimer();
    QVERIFY(timer);
    QVERIFY(!timer->isActive());

    sugar->setCurrentChoiceIndex(4);
    QVERIFY(timer->isActive());
    // The interval is in milliseconds, so an abandoned choice lasts 30 seconds.
    QCOMPARE(timer->interval(), 30000);
    // With a product selected the choice stays and the timer keeps running.
    manager->setSelectedProduct(&fixture.beverage());
    // Emits the signal through the meta-object instead of waiting 30 seconds; timeout is a private
    // signal of QTimer and cannot be emitted directly. The timer itself does not expire, so
    // isActive still tells what the manager did with it.
    QMetaObject::invokeMethod(timer, "timeout");
    QCOMPARE(sugar->currentChoiceIndex(), 4);
    QVERIFY(timer->isActive());
    // Deselecting alone does not restore the default; it is the next timeout that moves the choice
    // from 4 to 1.
    manager->setSelectedProduct(nullptr);
    QMetaObject::invokeMethod(timer, "timeout");
    QCOMPARE(sugar->currentChoiceIndex(), 1);
    // Back at the default the timer stops.
    QVERIFY(!timer->isActive());
}

// Checks when the preselected sugar level is copied into a recipe: the preselection must be
// enabled and the recipe's sugar customisation must have the same number of steps, here 6.
void TestSelectionPreselection::sugarPreselectionAppliedToRecipes()
{
    SelectionFixture fixture;
    Manager *manager = fixture.manager();
    directSelection(fixture)->setUseSugarPreselection(true);
    manager->sugarPreselection()->setCurrentChoiceIndex(4);
    RecipeCustomization *sugar = fixture.beverages().addCustomization(RecipeCustomization::Sugar, 6, 2, 0, 0);
    manager->applySugarPreselectionToRecipe(&fixture.recipe());
    QCOMPARE(sugar->currentChoiceIndex(), 4);

    // A sugar customisation of another step count is left as it is.
    sugar->setStepsCount(5);
    // The recipe gets a value other than the preselected 4, so an unwanted copy would show up as a
    // change from 1.
    sugar->setCurrentChoiceIndex(1);
    manager->applySugarPreselectionToRecipe(&fixture.recipe());
    QCOMPARE(sugar->currentChoiceIndex(), 1);
    // Neither is a disabled preselection applied.
    sugar->setStepsCount(6);
    // Set again after the step count is back at 6, which leaves the disabled preselection as the
    // only reason for the value to stay 1.
    sugar->setCurrentChoiceIndex(1);
    manager->sugarPreselection()->setIsEnabled(false);
    manager->applySugarPreselectionToRecipe(&fixture.recipe());
    QCOMPARE(sugar->currentChoiceIndex(), 1);
    // A null recipe is accepted; the check is simply that the call returns.
    manager->applySugarPreselectionToRecipe(nullptr);

    // The custom recipe for the direct-selection page is the caller's, with the beverage's steps.
    std::unique_ptr<Recipe> custom = manager->createCustomRecipe(&fixture.beverage());
    // The recipe comes back in a unique_ptr and without a QObject parent, so there is exactly one
    // owner. A parent would delete it a second time.
    QCOMPARE(custom->stepCount(), 1);
    QVERIFY(!custom->parent());
    // A null beverage yields an empty recipe rather than a null pointer, so the result can be
    // dereferenced without a check.
    QCOMPARE(manager->createCustomRecipe(nullptr)->stepCount(), 0);
}

void TestSelectionPreselection::cupPreselectionAndDiscounts()
{
    SelectionFixture fixture;
    Manager *manager = fixture.manager();
    QVERIFY(!manager->cupPreselection());
    PaymentSettings *payment = fixture.configuration()->paymentSettings();
    // Set before the preselection exists, so the first price checks prove that it reads the
    // discounts when it is created. The later change to -30 proves that the existing object
    // follows the settings too.
    payment->setOwnCupDiscount(-20);
    payment->setOwnCupLineDiscount(-2);
    QSignalSpy changed(manager, &Manager::cupPreselectionChanged);
    cupDispenser(fixture)->setChooseWhereDelivery(true);
    QCOMPARE(changed.count(), 1);
    RecipeCustomization *cup = manager->cupPreselection();
    QVERIFY(cup);
    QCOMPARE(cup->type(), RecipeCustomization::NoCup);
    QCOMPARE(cup->stepsCount(), 2);
    // Choice 0 stands for the machine's cup and choice 1 for the customer's own, which is why a
    // discount hangs on this customisation.
    QCOMPARE(cup->defaultValue(), 0);
    QCOMPARE(cup->costVariation(), -20.0f);
    QCOMPARE(cup->lineCostVariation(), -2.0f);
    payment->setOwnCupDiscount(-30);
    QCOMPARE(cup->costVariation(), -30.0f);

    // The door device alone also offers the choice.
    cupDispenser(fixture)->setChooseWhereDelivery(false);
    QVERIFY(!manager->cupPreselection());
    // The delivery setting and the door device are alternatives: either one creates the
    // preselection, and it goes when both are off.
    fixture.machine()->deliveryAreaDoorDeviceManager()->setEnabled(true);
    QVERIFY(manager->cupPreselection());
    fixture.machine()->deliveryAreaDoorDeviceManager()->setEnabled(false);
    QVERIFY(!manager->cupPreselection());
}

// The condition is a keyword that the test body interprets. Rows starting with "door" enable the
// door device in place of the delivery setting, and the two "door open" rows also open it,
// differing only in who is named as the requester.
void TestSelectionPreselection::cupPreselectionAvailability_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("available");

    QTest::newRow("machine cup offered") << QString() << true;
    QTest::newRow("nothing selected") << "no selection" << false;
    QTest::newRow("cupless recipe") << "no cup" << false;
    QTest::newRow("own-cup recipe") << "own cup" << false;
    QTest::newRow("jug") << "jug" << false;
    QTest::newRow("cup failure") << "cup failure" << false;
    QTest::newRow("door closed") << "door closed" << false;
    QTest::newRow("door opened on demand") << "door open" << true;
    QTest::newRow("door opened long ago") << "door open long ago" << false;
}

void TestSelectionPreselection::cupPreselectionAvailability()
{
    QFETCH(QString, condition);

    // The door runs on the simulated door board, under short timers.
    TimerScale::setFactor(0.01);
    // The time scales and the simulation switch are set before the fixture is built, so that its
    // machine and door device start out with them.
    hardware::dadd::AbstractDoorDevice::setTimerScale(0.05);
    zttools::envvar::EnvVars::CanBusSimulation.set(true);
    core::dadd::DoorDeviceProtocolFactory::resetForTests();
    // These settings are process-wide and would leak into later rows. The guard also runs when a
    // failed check returns early, and because it is declared before the fixture it restores them
    // after the fixture has been destroyed.
    auto restore = qScopeGuard([] {
        core::dadd::DoorDeviceProtocolFactory::resetForTests();
        zttools::envvar::EnvVars::CanBusSimulation.set(false);
        hardware::dadd::AbstractDoorDevice::setTimerScale(1);
        TimerScale::setFactor(1);
    });
    SelectionFixture fixture;
    Manager *manager = fixture.manager();
    Recipe &recipe = fixture.recipe();
    recipe.setHasCup(condition != "no cup");
    recipe.setOwnCup(condition == "own cup");
    fixture.beverage().setJugEnabled(condition == "jug");
    fixture.beverage().setJugDefaultValue(condition == "jug");
    core::dadd::DeliveryAreaDoorDeviceManager *door = fixture.machine()->deliveryAreaDoorDeviceManager();
    if (condition.startsWith("door"))
        door->setEnabled(true);
    else
        cupDispenser(fixture)->setChooseWhereDelivery(true);
    // Has to follow the cup flags set above and precede the failure row, which takes its failure
    // from the list this call fills.
    recipe.updatePossibleFailures();
    manager->setSelectedProduct(condition == "no selection" ? nullptr : &fixture.beverage());
    if (condition == "cup failure") {
        // Calling first() on an empty list is not allowed, so the list is checked before it is
        // used.
        QVERIFY(!recipe.possibleCupFailures().isEmpty());
        // Activated after the selection, so the preselection has to react to a failure that
        // appears while a product is already selected.
        fixture.activateFailure(recipe.possibleCupFailures().first());
    }
    if (condition.startsWith("door open")) {
        // Started by hand: the machine's board is not up in this fixture.
        door->updateDeviceParameters();
        QTRY_VERIFY(door->isDoorClosed());
        // The same open door gives different answers: opened by USER_UI it leaves the choice
        // available, opened by PROCESS it does not.
        door->openDadd(condition == "door open" ? core::dadd::DeliveryAreaDoorDeviceManager::USER_UI
                                                : core::dadd::DeliveryAreaDoorDeviceManager::PROCESS);
        QTRY_VERIFY(door->isDoorOpened());
    }
    QTEST(manager->cupPreselection()->isAvailable(), "available");

    // Purchase attaches an available preselection to the beverage's and the custom recipe, a reset detaches it.
    RecipeCustomization *cup = manager->cupPreselection();
    cup->setCurrentChoiceIndex(1);
    QFETCH(bool, available);
    // Choice 1 was set in every row, yet it counts as active only where the preselection is
    // available. In the jug row, for example, the index is 1 and the result is still false.
    QCOMPARE(manager->cupPreselectionActive(), available);
    manager->buySelectedProduct();
    QCOMPARE(recipe.customizations().contains(cup), available);
    QCOMPARE(manager->selectedCustomRecipe()->customizations().contains(cup), available);
    // The reset puts the choice back to 0 only if a product was selected; in the "no selection"
    // row the 1 set above survives.
    manager->resetSelectedProduct();
    QVERIFY(!recipe.customizations().contains(cup));
    QVERIFY(!manager->selectedCustomRecipe()->customizations().contains(cup));
    // Without a cup sensor the reset returns the choice to the machine's cup.
    QCOMPARE(cup->currentChoiceIndex(), condition == "no selection" ? 1 : 0);
}

void TestSelectionPreselection::replacedPreselectionLeavesNoRecipe()
{
    SelectionFixture fixture;
    Manager *manager = fixture.manager();
    fixture.recipe().setHasCup(true);
    cupDispenser(fixture)->setChooseWhereDelivery(true);
    manager->setSelectedProduct(&fixture.beverage());
    // QPointer turns null when the object is deleted, which lets the test detect the deletion
    // without touching freed memory.
    QPointer<RecipeCustomization> old = manager->cupPreselection();
    QVERIFY(old->isAvailable());
    manager->buySelectedProduct();
    QVERIFY(fixture.recipe().customizations().contains(old.data()));

    // A configuration reload builds a new preselection; no recipe may list the deleted one.
    fixture.announceConfiguration();
    // The old preselection is already gone when announceConfiguration returns, so by then the
    // recipes must have dropped their pointers to it.
    QVERIFY(old.isNull());
    QVERIFY(manager->cupPreselection());
    QCOMPARE(fixture.recipe().customizationByType(RecipeCustomization::NoCup), nullptr);
    QCOMPARE(manager->selectedCustomRecipe()->customizationByType(RecipeCustomization::NoCup), nullptr);
    // Switched off, likewise.
    manager->buySelectedProduct();
    // The purchase just before attached the new preselection again; without it there would be
    // nothing to detach here and the check would prove nothing.
    cupDispenser(fixture)->setChooseWhereDelivery(false);
    QCOMPARE(fixture.recipe().customizationByType(RecipeCustomization::NoCup), nullptr);
}

// Own-cup management and a cup sensor in use are both required. The two rows that switch one of
// them off keep the reason "recipe", which on its own gives true, so the flag alone explains the
// false.
void TestSelectionPreselection::ownCupExpected_data()
{
    QTest::addColumn<bool>("management");
    QTest::addColumn<bool>("sensorInUse");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("expected");

    QTest::newRow("machine cup") << true << true << QString() << false;
    QTest::newRow("own cup chosen") << true << true << "chosen" << true;
    QTest::newRow("own-cup recipe with the machine cup chosen") << true << true << "recipe" << true;
    QTest::newRow("cup failure") << true << true << "failure" << true;
    QTest::newRow("no own-cup management") << false << true << "recipe" << false;
    QTest::newRow("cup sensor not in use") << true << false << "recipe" << false;
    QTest::newRow("nothing selected") << true << true << "nothing" << false;
}

void TestSelectionPreselection::ownCupExpected()
{
    QFETCH(bool, management);
    QFETCH(bool, sensorInUse);
    QFETCH(QString, reason);

    // The management flag is fixed at construction, while the sensor mode is changed afterwards
    // through the configuration.
    SelectionFixture fixture(0, ownCupSettings(management));
    Manager *manager = fixture.manager();
    fixture.configuration()->physicalMachine()->setCupSensorMode(
        sensorInUse ? PhysicalMachine::CupSensorONexceptJug : PhysicalMachine::CupSensorOFF);
    fixture.recipe().setHasCup(true);
    fixture.recipe().setOwnCup(reason == "recipe");
    cupDispenser(fixture)->setChooseWhereDelivery(true);
    fixture.recipe().updatePossibleFailures();
    if (reason != "nothing")
        manager->setSelectedProduct(&fixture.beverage());
    if (reason == "chosen")
        manager->cupPreselection()->setCurrentChoiceIndex(1);
    if (reason == "failure")
        fixture.activateFailure(fixture.recipe().possibleCupFailures().first());
    // The mode only declares the sensor to be in use; no sensor is created here. That is why an
    // own cup can be expected while waitingForCup stays false.
    QTEST(manager->ownCupExpected(), "expected");
    // Without a cup sensor nobody waits for a cup.
    QVERIFY(!manager->waitingForCup());
}

// The counterpart with a real sensor object: selecting an own-cup recipe enters the waiting state
// until a cup is detected.
void TestSelectionPreselection::ownCupAwaitedBeforeCustomization()
{
    SelectionFixture fixture(0, ownCupSettings(true));
    Manager *manager = fixture.manager();
    fixture.configuration()->physicalMachine()->setCupSensorMode(PhysicalMachine::CupSensorONexceptJug);
    QVERIFY(fixture.createCupSensor());
    fixture.recipe().setHasCup(true);
    fixture.recipe().setOwnCup(true);
    QSignalSpy waiting(manager, &Manager::waitingForCupChanged);
    manager->setSelectedProduct(&fixture.beverage());
    QCOMPARE(manager->currentState(), Manager::WaitingForCupState);
    // One signal for entering the wait, and a second one below when the product is deselected.
    QCOMPARE(waiting.count(), 1);
    manager->setSelectedProduct(nullptr);
    QCOMPARE(waiting.count(), 2);

    // With the cup already in place the customisation page follows at once.
    QVERIFY(fixture.setCupPresent(true));
    manager->setSelectedProduct(&fixture.beverage());
    QCOMPARE(manager->currentState(), Manager::CustomizationState);
}

void TestSelectionPreselection::visibleCustomizations()
{
    SelectionFixture fixture;
    Manager *manager = fixture.manager();
    RecipeCustomization *stirrer = fixture.beverages().addCustomization(RecipeCustomization::NoStirrer, 2, 0, 0, 0);
    // Switched on beforehand so that the check after the selection can show that selecting a
    // product hides it again.
    manager->setIsCustomizationTotalQuantityAdjVisible(true);
    QSignalSpy changed(manager, &Manager::customizationsModelChanged);
    manager->setSelectedProduct(&fixture.beverage());
    QVERIFY(changed.count() >= 1);
    QCOMPARE(manager->visibleCustomizations().count(), 1);
    RecipeCustomization *shown = manager->visibleCustomizations().first();
    // The page shows a separate object of the same type, not the beverage's own customisation, so
    // the customer's changes do not go straight into the stored recipe.
    QVERIFY(shown != stirrer);
    QCOMPARE(shown->type(), RecipeCustomization::NoStirrer);
    QVERIFY(!manager->isCustomizationTotalQuantityAdjVisible());

    manager->setSelectedProduct(nullptr);
    QVERIFY(manager->visibleCustomizations().isEmpty());
}

// Cup sizes are in ounces and water in millilitres: 8 oz is roughly 237 ml and 12 oz roughly 355
// ml. So 250 ml needs the 12 oz cup and 400 ml fits neither. A jug counts all its cycles: 3 x 100
// = 300 ml still fits 12 oz, 5 x 100 = 500 ml does not. A suggested size of 0 means no cup.
void TestSelectionPreselection::suggestedCupSize_data()
{
    QTest::addColumn<int>("water");
    QTest::addColumn<int>("cycles");
    QTest::addColumn<int>("suggested");

    QTest::newRow("250 ml in an 8 or 12 oz cup") << 250 << 0 << 12;
    QTest::newRow("100 ml") << 100 << 0 << 8;
    QTest::newRow("400 ml fits no cup") << 400 << 0 << 0;
    QTest::newRow("jug of 3 cycles of 100 ml") << 100 << 3 << 12;
    QTest::newRow("jug of 5 cycles of 100 ml") << 100 << 5 << 0;
}

void TestSelectionPreselection::suggestedCupSize()
{
    QFETCH(int, water);
    QFETCH(int, cycles);
    QFETCH(int, suggested);

    SelectionFixture fixture;
    Manager *manager = fixture.manager();
    CupType small(QStringLiteral("small"), 8);
    CupType big(QStringLiteral("big"), 12);
    fixture.configuration()->setCupTypes({ &small, &big });
    fixture.beverages().step->setWater(water, 10);
    Beverage &beverage = fixture.beverage();
    beverage.setJugEnabled(cycles > 0);
    beverage.setJugDefaultValue(cycles > 0);
    // A row with 0 cycles is an ordinary single drink, which still needs one cycle.
    beverage.setCurrentNumberOfCycles(qMax(cycles, 1));
    QSignalSpy informations(manager, &Manager::cupInformationsChanged);
    manager->setSelectedProduct(&beverage);
    QVERIFY(!informations.isEmpty());
    QCOMPARE(manager->canUseJug(), cycles > 0);
    CupType *cup = manager->suggestedCupType();
    QCOMPARE(cup ? cup->maximumQuantity() : 0, suggested);
    // The cup types are locals declared after the fixture and are destroyed before it, so the
    // configuration must let go of their addresses first.
    fixture.configuration()->setCupTypes({});
    manager->setSelectedProduct(nullptr);
    QVERIFY(!manager->suggestedCupType());
    QVERIFY(!manager->canUseJug());
}

void TestSelectionPreselection::customRecipeFollowsCustomizations()
{
    SelectionFixture fixture;
    Manager *manager = fixture.manager();
    fixture.beverages().addCustomization(RecipeCustomization::NoStirrer, 2, 0, 0, 0);
    manager->setSelectedProduct(&fixture.beverage());
    Recipe *custom = manager->selectedCustomRecipe();
    auto *step = qobject_cast<InstantPreparationStep *>(custom->preparationStepAt(0));
    QVERIFY(step);
    // A marker value: 50 differs from the beverage's own 100, so a volume of 100 later can only
    // come from the steps having been copied again.
    step->setWater(50, 10);
    QCOMPARE(custom->volume(), 50);
    // Both spies start after the selection, so they count only the price signals caused by moving
    // the customisation.
    QSignalSpy prices(manager, &Manager::priceChanged);
    QSignalSpy productPrices(&fixture.beverage(), &Product::priceChanged);
    // Moving a shown customisation copies the beverage's steps again and prices the choice.
    manager->visibleCustomizations().first()->setCurrentChoiceIndex(1);
    QCOMPARE(custom->volume(), 100);
    QCOMPARE(prices.count(), 1);
    QCOMPARE(productPrices.count(), 1);
}

// Runs the tests under a QCoreApplication, which supplies the event loop for timers and QTRY
// checks without needing a display.
QTEST_GUILESS_MAIN(TestSelectionPreselection)
#include "tst_selectionpreselection.moc"
