/*
 * Checks when a hot-drink machine's blocking failures are lifted so that attached snack,
 * coffee-to-go or cold-water units can go on selling, and when they are put back. The tests that
 * need a machine build their own Fixture, so no state carries over between rows. A test first
 * shows products through the fixture, which may already run the converter's updates by signal,
 * then calls an update or changes a failure's state. Results are read in two places that have to
 * agree: the blocker flag of each failure in the machine's table and the machine's list of
 * unblocked failures.
 */
#include "LogCatcher.h"
#include "SelectionFixture.h"
#include "SimulatedSlave.h"
#include "TestCoffeeToGo.h"
#include "TestCoreSettings.h"

#include "coffeetogo/CoffeeToGoManager.h"
#include "configuration/Configuration.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "machine/Machine.h"
#include "machine/failuremanagerandconverterTamberVelta/FailureManagerAndConverterTamberVelta.h"
#include "multimachines/SlaveMachinesManager.h"
#include "product/Category.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Snack.h"

#include "LogLevel.h"
#include "LogNode.h"

#include <QTest>

#include <algorithm>
#include <memory>

using F = FailureCommonList;
using Failures = QList<F::FailureID>;
using Slave = MultiMachines::BaseSlaveMachine;
using Converter = FailureManagerAndConverterTamberVelta;

// Needed for FailureID to be used as a test data column and fetched back from it.
Q_DECLARE_METATYPE(F::FailureID)

namespace {

// Blocking failures of the table; the waste bin is the one that does not block.
Failures const blockingFailures { F::FailureEmptyWater, F::FailureAirbreakLeak, F::FailureEspressoBoiler,
    F::FailureInstantBoiler, F::FailureVolumetricCounter, F::FailureVolumetricCounter2, F::FailureActuatorBoard,
    F::FailureCoinMechanism, F::FailureBoilerEspressoMustBeManuallyInstalled,
    F::FailureBoilerInstantMustBeManuallyInstalled, F::FailureBoilerEspresso2MustBeManuallyInstalled,
    F::FailureDripTrayFull };
// These get table entries as well, so that the tests can raise and clear them, but the fixture
// marks them as not blocking. They therefore never show up in a list of lifted failures.
Failures const otherFailures { F::FailureWasteSolidFull, F::FailureSlaveMachineCommunicationFailed,
    F::FailureCoffeeToGoCommunicationFailed, F::FailureCoffeeToGoDoor, F::FailureCapsulesDistributor,
    F::FailureNoCapsuleTossaniCheck };

// Takes a copy, so the caller's list keeps its order. Duplicates are kept: a failure listed twice
// still makes a comparison fail.
Failures sorted(Failures list)
{
    std::sort(list.begin(), list.end());
    return list;
}

// The user selection with the family converter, an espresso and an instant boiler, the failures of the table
// available, and snacks, coffee-to-go products or cold beverages displayed on demand.
class Fixture
{
public:
    // With espressoForInstant false the machine has two boilers, one for each circuit. With true
    // it has no instant boiler, and the espresso boiler serves both circuits.
    explicit Fixture(bool espressoForInstant = false)
        : selection(CoreEnvironment::MultiMachinesModule | CoreEnvironment::CoffeeToGoModule)
    {
        // The cast in converter() relies on this exact type being installed here.
        machine()->setFailureManagerAndConverter(std::make_unique<FailureManagerAndConverterTamberVelta>());
        PhysicalMachine *physical = selection.configuration()->physicalMachine();
        physical->setHasEspressoBoiler(true);
        physical->setHasInstantBoiler(!espressoForInstant);
        physical->setHasEspressoBoilerForInstant(espressoForInstant);
        // The table may already hold some of them (the board failures).
        for (F::FailureID id : blockingFailures + otherFailures) {
            // An existing entry is reused rather than added twice. After this loop every id of
            // both lists has an entry, which is why the helpers and tests dereference failure(id)
            // without a null check.
            Failure *entry = machine()->failure(id) ? machine()->failure(id)
                                                    : machine()->addFailure(id, QStringLiteral("F%1").arg(int(id)));
            entry->setIsBlocker(blockingFailures.contains(id));
            entry->appendMachineModel({ HardwareEnvironment::NewFenzo });
        }
        // Only those block, so that the lists below name every failure an update lifts.
        for (Failure *entry : machine()->failures())
            if (!blockingFailures.contains(entry->id()))
                entry->setIsBlocker(false);
        // Called once the boilers and the table entries are in place, so that it works from the
        // final setup.
        physical->setListAvailableFailure();
        // No tank is the starting point. A test that wants one must set it before showing
        // products, because showing them already runs the update.
        selection.configuration()->machineSettings()->setTank(MachineSettings::NoTank);
    }

    Machine *machine() const { return selection.machine(); }
    Converter *converter() const { return static_cast<Converter *>(machine()->failureManagerAndConverter()); }
    PhysicalMachine *physical() const { return selection.configuration()->physicalMachine(); }
    Failures nonBlocking() const
    {
        // Only the ids of blockingFailures are looked at: they all start as blockers, so an id
        // found here was unblocked after construction.
        Failures result;
        for (F::FailureID id : blockingFailures)
            if (!machine()->failure(id)->isBlocker())
                result << id;
        return sorted(result);
    }
    // The attached units offer their selections, as their managers report them.
    void showSnacks()
    {
        // Planogram id 5 and the slave number are repeated in the simulated slave installed below.
        // Change them together, or the snack no longer matches what the slave reports.
        auto *snack = selection.addProduct<Snack>(20, QStringLiteral("Chips"));
        snack->setPlanogramId(5);
        snack->setSlaveMachineNumber(Slave::FirstSlaveMachine);
        selection.addCategory(Category::RootType, { snack });
        machine()->slaveMachinesManager()->setEnabled(true);
        installSimulatedSlave(machine()->slaveMachinesManager(), Slave::FirstSlaveMachine, { { 5, 1 } });
        // A failed QVERIFY in a helper is recorded but returns from the helper only; the calling
        // test carries on.
        QVERIFY(selection.manager()->isAnySnackDisplayedCategoryAvailable());
    }
    void showCoffeeToGo()
    {
        // Planogram id 3 is the one the attached test module is given below, so the two must stay
        // equal.
        auto *lid = selection.addProduct<CoffeeToGoProduct>(21, QStringLiteral("Lid"));
        lid->setPlanogramId(3);
        selection.addCategory(Category::CoffeeToGoType, { lid });
        CoffeeToGoMachine::CoffeeToGoManager *module = machine()->coffeeToGoManager();
        module->setEnabled(true);
        attachTestCoffeeToGo(module, { { 3, true } }, true);
        // The module reports active; the manager's signal reaches the converter through the machine.
        module->onCheckCofffeeToGoMachineActivation();
        QVERIFY(machine()->isCoffeeToGoMachineActive());
        QVERIFY(selection.manager()->isAnyCoffeeToGoDisplayedCategoryAvailable());
    }
    // The fixture's beverage drawn from the cold-water unit, in a displayed category.
    void showColdBeverages()
    {
        // The still-water flag is what coldUnit() later clears to switch the unit off while the
        // beverage stays displayed.
        physical()->setHasColdWaterStill(true);
        selection.beverages().pump->setLogicalId(InputsOutputs::ColdWaterStill1);
        // An unsaved recipe is not checked against the layout, which has no cold pump.
        selection.recipe().setDbId(-1);
        selection.addCategory(Category::BeverageType, { &selection.beverage() });
        QVERIFY(selection.beverage().isValid());
        QVERIFY(selection.beverage().isBeverageWithColdWaterPreparationSteps());
        QVERIFY(selection.manager()->isAnyDisplayedBeverageWithColdPreparationAvailable());
    }

    SelectionFixture selection;
};

} // namespace

class TestAttachedMachineBlocking : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        LogNode::instance();
        // Registered under the full name, since F is only an alias in this source and Qt looks up
        // signal argument types by their spelled name.
        qRegisterMetaType<F::FailureID>("FailureCommonList::FailureID");
    }
    void attachedMachine_data();
    void attachedMachine();
    void restoreKeepsColdUnitBoilers();
    void coldUnit();
    void failureTriggers();
    void boilerFeedingBothCircuits_data();
    void boilerFeedingBothCircuits();
    void nothingWithoutConfiguration();
};

void TestAttachedMachineBlocking::attachedMachine_data()
{
    // coffeeToGo picks the update under test, while displayed picks the products shown, so the two
    // can disagree on purpose. lifted holds the failures expected to be unblocked, and a non-empty
    // refusal is the log text expected when the update declines to act.
    QTest::addColumn<bool>("coffeeToGo");
    QTest::addColumn<QString>("displayed");
    QTest::addColumn<bool>("tank");
    QTest::addColumn<Failures>("lifted");
    QTest::addColumn<QString>("refusal");
    // Lifted for both kinds of unit, with or without a tank.
    Failures const common { F::FailureEspressoBoiler, F::FailureInstantBoiler, F::FailureVolumetricCounter,
        F::FailureDripTrayFull };
    Failures const water { F::FailureEmptyWater, F::FailureAirbreakLeak };
    QString const multiRefusal = QStringLiteral("Change failures for MultiMachines management non done");
    QString const coffeeRefusal = QStringLiteral("Change failures for CoffeeToGo management non done");
    // Without a tank the water failures keep blocking; the coffee-to-go module also keeps the second espresso
    // boiler's manual installation.
    QTest::newRow("snacks, no tank") << false << "snack" << false
                                     << (common + Failures { F::FailureBoilerEspresso2MustBeManuallyInstalled })
                                     << QString();
    // Four common failures, two water failures and the second boiler's installation make seven of
    // the twelve blocking ones. The other five keep blocking in every row.
    QTest::newRow("snacks, tank") << false << "snack" << true
                                  << (common + water + Failures { F::FailureBoilerEspresso2MustBeManuallyInstalled })
                                  << QString();
    QTest::newRow("snacks, coffee-to-go shown") << false << "coffee" << false << Failures() << multiRefusal;
    // Neither lifted nor refused: the row takes the normal path with an empty list, so even the
    // restore is expected to return false.
    QTest::newRow("snacks, nothing shown") << false << "" << false << Failures() << QString();
    QTest::newRow("coffee-to-go, no tank") << true << "coffee" << false << common << QString();
    QTest::newRow("coffee-to-go, tank") << true << "coffee" << true << (common + water) << QString();
    QTest::newRow("coffee-to-go, snacks shown") << true << "snack" << false << Failures() << coffeeRefusal;
}

// Showing the unit's products lifts the blocking (the managers' signals run the update); a second update changes
// nothing, a restore blocks everything again. The other unit's products shown, the update does nothing.
void TestAttachedMachineBlocking::attachedMachine()
{
    QFETCH(bool, coffeeToGo);
    QFETCH(QString, displayed);
    QFETCH(bool, tank);
    QFETCH(Failures, lifted);
    QFETCH(QString, refusal);
    Fixture fixture;
    // Has to come before the products are shown, since the update run by their signals already
    // depends on the tank.
    if (tank)
        fixture.selection.configuration()->machineSettings()->setTank(MachineSettings::OneTank);
    if (displayed == "snack")
        fixture.showSnacks();
    if (displayed == "coffee")
        fixture.showCoffeeToGo();
    Machine *machine = fixture.machine();
    Converter *converter = fixture.converter();
    // Passing false lifts the failures and true restores them. The result tells whether the call
    // changed anything.
    auto const update = [converter, coffeeToGo](bool restore) {
        return coffeeToGo ? converter->updateBlockingFailuresForCoffeeToGoFeature(restore)
                          : converter->updateBlockingFailuresForMultiMachinesFeature(restore);
    };
    // Created after the setup, so the counts below cover only the calls made by this test.
    LogCatcher log;
    if (!refusal.isEmpty()) {
        // Usually not empty: the unit that is shown has already lifted its own failures. With
        // snacks shown and no tank that is five, with coffee-to-go four, and the refused calls
        // must leave them as they are.
        Failures const before = sorted(machine->unblockedFailures());
        QVERIFY(!update(false));
        QVERIFY(!update(true));
        // One message for the refused update and one for the refused restore.
        QCOMPARE(log.count(refusal, LogLevel::Debug), 2);
        QCOMPARE(sorted(machine->unblockedFailures()), before);
        return;
    }
    QCOMPARE(fixture.nonBlocking(), sorted(lifted));
    QCOMPARE(sorted(machine->unblockedFailures()), sorted(lifted));
    // False because the signals sent while the products were shown have already lifted everything.
    QVERIFY(!update(false));
    // A restore reports a change only if something had been lifted, so it is false for the row
    // where nothing is shown.
    QCOMPARE(update(true), !lifted.isEmpty());
    QCOMPARE(fixture.nonBlocking(), Failures());
    QVERIFY(machine->unblockedFailures().isEmpty());
    QVERIFY(!update(true));
}

// With the cold-water unit selling, a restore leaves the hot-drink boilers and the espresso boiler's manual
// installation unblocked.
void TestAttachedMachineBlocking::restoreKeepsColdUnitBoilers()
{
    Fixture fixture;
    fixture.showSnacks();
    Converter *converter = fixture.converter();
    QVERIFY(!fixture.machine()->unblockedFailures().isEmpty());
    // The snack update does not lift this failure, so it is added by hand. The list and the
    // blocker flag below are changed together to keep both records in step.
    fixture.machine()->setUnblockedFailures(
        fixture.machine()->unblockedFailures() + Failures { F::FailureBoilerEspressoMustBeManuallyInstalled });
    fixture.machine()->failure(F::FailureBoilerEspressoMustBeManuallyInstalled)->setIsBlocker(false);
    fixture.showColdBeverages();
    QVERIFY(converter->isColdWaterUnitActiveWithColdSelectionsDisplayed());
    QVERIFY(converter->updateBlockingFailuresForMultiMachinesFeature(true));
    // Six failures were unblocked before the restore: five from the snacks and the one added by
    // hand. These four stay, while the drip tray and the second espresso boiler's installation
    // block again.
    Failures const kept { F::FailureEspressoBoiler, F::FailureInstantBoiler, F::FailureVolumetricCounter,
        F::FailureBoilerEspressoMustBeManuallyInstalled };
    QCOMPARE(fixture.nonBlocking(), sorted(kept));
    QCOMPARE(sorted(fixture.machine()->unblockedFailures()), sorted(kept));
}

void TestAttachedMachineBlocking::coldUnit()
{
    Fixture fixture;
    Converter *converter = fixture.converter();
    QVERIFY(!converter->isColdWaterUnitActiveWithColdSelectionsDisplayed());
    QVERIFY(!converter->updateBlockingFailuresStatusForColdUnitFeature(false));
    fixture.showColdBeverages();
    QVERIFY(converter->isColdWaterUnitActiveWithColdSelectionsDisplayed());
    Failures const boilers { F::FailureEspressoBoiler, F::FailureInstantBoiler, F::FailureVolumetricCounter };
    // True here, unlike in attachedMachine(): showing the cold beverage has not lifted these
    // failures yet, so this call does it. The repeated call then finds nothing to change.
    QVERIFY(converter->updateBlockingFailuresStatusForColdUnitFeature(false));
    QCOMPARE(fixture.nonBlocking(), sorted(boilers));
    QVERIFY(!converter->updateBlockingFailuresStatusForColdUnitFeature(false));
    QCOMPARE(sorted(fixture.machine()->unblockedFailures()), sorted(boilers));

    // The unit switched off: the trigger restores.
    fixture.physical()->setHasColdWaterStill(false);
    // Emitted by hand so that the converter's reaction runs now, before the checks that follow.
    emit converter->coldUnitEnabledChanged();
    QCOMPARE(fixture.nonBlocking(), Failures());
    QVERIFY(fixture.machine()->unblockedFailures().isEmpty());

    // Snacks shown: nothing is done.
    fixture.physical()->setHasColdWaterStill(true);
    // The cold beverage is still displayed and the unit is on again, so it is the snacks that make
    // the cold update decline.
    fixture.showSnacks();
    LogCatcher log;
    QVERIFY(!converter->updateBlockingFailuresStatusForColdUnitFeature(false));
    // Logged at Info level, whereas the refusals of the other two updates are expected at Debug.
    QCOMPARE(
        log.count(QStringLiteral("Change blocking failures for Cold unit management non done"), LogLevel::Info), 1);
}

// The failure reactions: the attached machines' communication failures restore or lift, a capsule failure
// clears the capsule check, the categories' change runs the updates of the active units.
void TestAttachedMachineBlocking::failureTriggers()
{
    Fixture fixture;
    Machine *machine = fixture.machine();
    fixture.showSnacks();
    emit fixture.converter()->categoriesProductsDisplayedChanged();
    QVERIFY(!machine->unblockedFailures().isEmpty());
    // State 1 raises the failure and 0 clears it. Losing the slave restores all blocking although
    // the snacks are still displayed; its return lifts the failures again.
    machine->setFailureState(F::FailureSlaveMachineCommunicationFailed, 1, true);
    QVERIFY(machine->unblockedFailures().isEmpty());
    QCOMPARE(fixture.nonBlocking(), Failures());
    machine->setFailureState(F::FailureSlaveMachineCommunicationFailed, 0, true);
    QVERIFY(!machine->unblockedFailures().isEmpty());

    // Raised first so that there is something for the capsule failure to clear.
    machine->setFailureState(F::FailureNoCapsuleTossaniCheck, 1, true);
    machine->setFailureState(F::FailureCapsulesDistributor, 1, true);
    QVERIFY(!machine->failure(F::FailureNoCapsuleTossaniCheck)->isActive());
}

void TestAttachedMachineBlocking::boilerFeedingBothCircuits_data()
{
    QTest::addColumn<F::FailureID>("failure");
    QTest::addColumn<bool>("cold");
    QTest::addColumn<Failures>("followers");
    // Followers are the failures of the circuit opposite the one that fails. Their order matters,
    // because the test compares this list unsorted after the failure is cleared.
    Failures const instantSide { F::FailureInstantBoiler, F::FailureBoilerInstantMustBeManuallyInstalled,
        F::FailureVolumetricCounter2 };
    Failures const espressoSide { F::FailureEspressoBoiler, F::FailureVolumetricCounter };
    QTest::newRow("espresso boiler") << F::FailureEspressoBoiler << false << instantSide;
    QTest::newRow("volumetric counter") << F::FailureVolumetricCounter << false << instantSide;
    QTest::newRow("instant boiler") << F::FailureInstantBoiler << false << espressoSide;
    QTest::newRow("second volumetric counter") << F::FailureVolumetricCounter2 << false << espressoSide;
    // All five failures of both circuits are expected here, including the instant boiler failure
    // that is raised.
    QTest::newRow("cold unit selling") << F::FailureInstantBoiler << true << (espressoSide + instantSide);
}

// One boiler feeds both circuits: the other circuit's failures block with this one; cleared, they are listed
// unblocked. With the cold unit selling, both circuits are unblocked.
void TestAttachedMachineBlocking::boilerFeedingBothCircuits()
{
    QFETCH(F::FailureID, failure);
    QFETCH(bool, cold);
    QFETCH(Failures, followers);
    Fixture fixture(true);
    Machine *machine = fixture.machine();
    if (cold)
        fixture.showColdBeverages();
    // Followers start as not blocking, so in the rows without the cold unit a blocker flag seen
    // later can only come from the raised failure.
    for (F::FailureID id : followers)
        machine->failure(id)->setIsBlocker(false);
    machine->setFailureState(failure, 1, true);
    if (cold) {
        QCOMPARE(sorted(machine->unblockedFailures()), sorted(followers));
        for (F::FailureID id : followers)
            QVERIFY(!machine->failure(id)->isBlocker());
        return;
    }
    for (F::FailureID id : followers)
        QVERIFY(machine->failure(id)->isBlocker());
    machine->setFailureState(failure, 0, true);
    for (F::FailureID id : followers)
        QVERIFY(!machine->failure(id)->isBlocker());
    // Compared without sorting: clearing the espresso boiler must list the instant boiler, its
    // manual installation and the second counter in just that order.
    QCOMPARE(machine->unblockedFailures(), followers);
}

void TestAttachedMachineBlocking::nothingWithoutConfiguration()
{
    // Default-built and never given to a machine, so there is no configuration or failure table to
    // work on.
    Converter converter;
    QVERIFY(!converter.updateBlockingFailuresForMultiMachinesFeature(false));
    QVERIFY(!converter.updateBlockingFailuresForCoffeeToGoFeature(true));
    QVERIFY(!converter.updateBlockingFailuresStatusForColdUnitFeature(false));
    QVERIFY(!converter.isColdWaterUnitActiveWithColdSelectionsDisplayed());
    // Nothing is compared after these signals; the test passes if the reactions to them return
    // without crashing.
    emit converter.categoriesProductsDisplayedChanged();
    emit converter.failureChangeStatus(F::FailureSlaveMachineCommunicationFailed);
}

// Runs the tests with a core application and no GUI. The moc include below is needed because the
// Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestAttachedMachineBlocking)
#include "tst_attachedmachineblocking.moc"
