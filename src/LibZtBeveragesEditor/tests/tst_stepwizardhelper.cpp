/*
 * Drives a StepWizardHelper on a machine with real pumps and canisters, and checks its state,
 * signals, log output and the ownership of the steps it holds. Qt Test calls init before a test
 * function or data row and cleanup after it, so rows do not share a wizard or a machine. The
 * tables name canisters by CanisterKind, and canister() turns a kind into a pointer once the
 * machine exists. Ownership is checked in three moves: keep a QPointer to the step, trigger the
 * release, run releaseDeferred, then see whether the pointer went null.
 */
#include "LogCatcher.h"
#include "PhysicalMachineBuilder.h"
#include "RecipeFixture.h"

#include "wizard/StepWizardHelper.h"

#include "LogNode.h"
#include "configuration/PhysicalMachine.h"
#include "machine/Machine.h"
#include "recipes/AbstractPowderIngredient.h"
#include "recipes/Canister.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/Pump.h"
#include "recipes/Recipe.h"
#include "recipes/WaterOnlyPreparationStep.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Step = AbstractPreparationStep;
using Wizard = StepWizardHelper;

namespace tst_stepwizardhelper {

// deleteLater only posts an event, which normally waits for the event loop, and a test function
// does not return to it. Sending the DeferredDelete events by hand, with a null receiver to cover
// every object, makes released steps vanish at once. Without this call a QPointer check for null
// would fail even after a correct release.
void releaseDeferred() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Stands for a canister in the data tables. The _data functions run before init has built the
// machine, so they cannot hold Canister pointers. Tables store the kind as an int, which needs no
// metatype declaration, and the tests cast it back.
enum CanisterKind
{
    NoCanisterGiven,
    InstantCanister, // soluble output 1 on the instant pump, cold pump too
    RoastAndGround, // soluble output 6 on the espresso-boiler pump
    OtherInstant, // soluble output 3 on the second instant pump
    TeaCanister, // on the tea brewer's pump
};

} // namespace tst_stepwizardhelper

using namespace tst_stepwizardhelper;

// addColumn and QFETCH need these enums known to the meta-type system. The macro specialises a Qt
// template, so it has to stand at global scope, outside the namespace above.
Q_DECLARE_METATYPE(Step::PreparationStepType)
Q_DECLARE_METATYPE(AbstractIngredient::IngredientType)
Q_DECLARE_METATYPE(Machine::HydraulicCircuit)

// The step wizard on a machine hub with real pumps and canisters: its modes, the steps it builds by kind and by
// canister, the ingredients it adds, and the hand-over to a recipe.
class TestStepWizardHelper : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void modeTransitions_data();
    void modeTransitions();
    void editModeAndReset();
    void setStepType_data();
    void setStepType();
    void setStepTypeRefusedWhileEditing();
    void selectCanisterRefusals_data();
    void selectCanisterRefusals();
    void newStepFromCanister_data();
    void newStepFromCanister();
    void waterOnlyStepWithoutCanister_data();
    void waterOnlyStepWithoutCanister();
    void canisterThatDoesNotFitTheHeldStep();
    void newIngredient();
    void stepEdition_data();
    void stepEdition();
    void idleModeAddsNothing();
    void setCanisterAndSelectPump();
    void assignedPreparationStep_data();
    void assignedPreparationStep();
    void applyToRecipe();
    void applyRefusedByTheRecipeKeepsTheStep();
    void applyWhileEditingAddsNothing();
    void resetReleasesOnlyItsOwnSteps();
    void heldStepDeletedElsewhere();
    void ingredientListFollowsTheStep();

private:
    Canister *canister(CanisterKind kind) const;
    // Goes through m_core, so it can be called between init and cleanup but not from a _data
    // function.
    PhysicalMachine *machine() const { return m_core->configuration()->physicalMachine(); }

    // Declared before m_wizard, so that implicit destruction, which runs in reverse order, also
    // ends the wizard before the machine, as cleanup does.
    std::unique_ptr<RecipeFixture> m_core;
    std::unique_ptr<Wizard> m_wizard;
    // The pump pointers are set anew by init for each test or row and are not owned here; do not
    // use them past cleanup.
    Pump *m_instant = nullptr;
    Pump *m_cold = nullptr;
    Pump *m_espresso = nullptr;
    Pump *m_tea = nullptr;
    Pump *m_hotWater = nullptr;
    Pump *m_other = nullptr;
};

// Creates the log singleton once, ahead of the first init, so it exists before a test sets up a
// LogCatcher.
void TestStepWizardHelper::initTestCase() { LogNode::instance(); }

// Builds the machine from the pumps up: canisters name their pump by its id, so the pumps are
// added first. A failing QVERIFY returns from init at once, and Qt Test then skips the test body.
void TestStepWizardHelper::init()
{
    m_core = std::make_unique<RecipeFixture>(CoreEnvironment::MachineModule);
    PhysicalMachine *physical = machine();
    using namespace physicalmachinebuilder;
    m_instant
        = addPump(physical, InputsOutputs::Instant1Pump, InputsOutputs::IOValveMixer1, Pump::SolubWithSolubBoilerCycle);
    m_cold = addPump(physical, InputsOutputs::ColdWaterStill1, InputsOutputs::IOValveMixer2, Pump::ColdCycle);
    m_espresso = addPump(physical, InputsOutputs::EspressoPump, InputsOutputs::IOValveMixer3, Pump::EspressoCycle);
    m_tea = addPump(physical, InputsOutputs::TeaBrewerPump, InputsOutputs::IOValveMixer4, Pump::TeaBrewerCycle);
    // No canister is attached to this pump. Tests hand it over explicitly, mainly for water-only
    // steps, so finding it on a step shows that the argument was used.
    m_hotWater
        = addPump(physical, InputsOutputs::HotWaterPump, InputsOutputs::IOValveMixer5, Pump::SolubWithSolubBoilerCycle);
    m_other
        = addPump(physical, InputsOutputs::Instant2Pump, InputsOutputs::IOValveMixer6, Pump::SolubWithSolubBoilerCycle);
    // Has to come before the next statement, which dereferences m_espresso.
    QVERIFY(m_instant && m_cold && m_espresso && m_tea && m_hotWater && m_other);
    m_espresso->setBoiler(InputsOutputs::EspressoBoiler);

    Canister *instant = addCanister(
        physical, InputsOutputs::IOSoluble1Output, InputsOutputs::Instant1Pump, Canister::ChocolateCanister);
    QVERIFY(instant);
    // The same canister is added a second time under the cold pump, which gives it both a main and
    // a cold pump. The tests that pass cold = true rely on this to end up on m_cold.
    QVERIFY(physical->addCanister(instant, InputsOutputs::ColdWaterStill1));
    // A recognisable value: newStepFromCanister and setCanisterAndSelectPump look for 41 on the
    // ingredient to prove that the product id came from the canister.
    instant->setProductId(41);
    QVERIFY(addCanister(
        physical, InputsOutputs::IOSoluble6Output, InputsOutputs::EspressoPump, Canister::RoastAndGroundCanister));
    QVERIFY(
        addCanister(physical, InputsOutputs::IOSoluble3Output, InputsOutputs::Instant2Pump, Canister::MilkCanister));
    QVERIFY(
        addCanister(physical, InputsOutputs::IOSoluble4Output, InputsOutputs::TeaBrewerPump, Canister::TeaCanister));
    // Checks the fixture itself. The espresso rows of setStepType_data expect a different
    // ingredient for these two canisters, so a wrong setup should fail here and not there.
    QVERIFY(canister(RoastAndGround)->isRoastAndGround());
    QVERIFY(!canister(InstantCanister)->isRoastAndGround());

    m_wizard = std::make_unique<Wizard>();
}

// The wizard goes first, and the deletes it posted are run while the machine still exists. The
// second call runs whatever the teardown of the machine posted, so nothing is left over for the
// next test.
void TestStepWizardHelper::cleanup()
{
    m_wizard.reset();
    releaseDeferred();
    m_core.reset();
    releaseDeferred();
}

// Looks canisters up by logical type, so a type must stay unique among the four canisters that
// init adds. The result is valid until cleanup.
Canister *TestStepWizardHelper::canister(CanisterKind kind) const
{
    switch (kind) {
    case NoCanisterGiven:
        return nullptr;
    case InstantCanister:
        return machine()->canisterByType(Canister::ChocolateCanister);
    case RoastAndGround:
        return machine()->canisterByType(Canister::RoastAndGroundCanister);
    case OtherInstant:
        return machine()->canisterByType(Canister::MilkCanister);
    case TeaCanister:
        return machine()->canisterByType(Canister::TeaCanister);
    }
    // Reached by a value outside the enum, which a cast from a table's int could give. With no
    // default label, the compiler can warn when a new kind has no case.
    return nullptr;
}

// enabledSignals is 1 where exactly one of the two modes is idle, because enabled flips there.
// From new step to new ingredient it is true before and after, hence 0.
void TestStepWizardHelper::modeTransitions_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("enabledSignals");
    QTest::newRow("idle to new step") << int(Wizard::IdleMode) << int(Wizard::NewStepMode) << 1;
    QTest::newRow("idle to idle") << int(Wizard::IdleMode) << int(Wizard::IdleMode) << 0;
    QTest::newRow("new step to new ingredient") << int(Wizard::NewStepMode) << int(Wizard::NewIngredientMode) << 0;
    QTest::newRow("new step to idle") << int(Wizard::NewStepMode) << int(Wizard::IdleMode) << 1;
    QTest::newRow("edition to idle") << int(Wizard::StepEditionMode) << int(Wizard::IdleMode) << 1;
    QTest::newRow("new step to new step") << int(Wizard::NewStepMode) << int(Wizard::NewStepMode) << 0;
}

// Puts the wizard in the starting mode with a step held, then watches a single setMode call.
void TestStepWizardHelper::modeTransitions()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, enabledSignals);
    m_wizard->setMode(Wizard::Mode(from));
    // The wizard builds a step even in idle mode, so this must succeed for the idle rows too.
    // Edition mode refuses to build one, which the second operand lets through.
    QVERIFY(m_wizard->setStepType(Step::InstantPreparation, nullptr, nullptr) || from == Wizard::StepEditionMode);
    // To hold a step in edition mode, the wizard passes through new-step mode, builds the step
    // there and switches back.
    if (from == Wizard::StepEditionMode) {
        m_wizard->setMode(Wizard::NewStepMode);
        QVERIFY(m_wizard->setStepType(Step::InstantPreparation, nullptr, nullptr));
        m_wizard->setMode(Wizard::StepEditionMode);
    }
    QPointer<Step> held = m_wizard->step();

    // The spies are created after the setup, so the counts below cover the tested transition
    // alone.
    QSignalSpy mode(m_wizard.get(), &Wizard::modeChanged);
    QSignalSpy enabled(m_wizard.get(), &Wizard::enabledChanged);
    QSignalSpy step(m_wizard.get(), &Wizard::stepChanged);
    m_wizard->setMode(Wizard::Mode(to));
    QCOMPARE(int(m_wizard->mode()), to);
    QCOMPARE(m_wizard->property("mode").toInt(), to);
    // modeChanged is expected once even when the mode stays the same: "idle to idle" gives one
    // modeChanged and no enabledChanged.
    QCOMPARE(mode.count(), 1);
    QCOMPARE(enabled.count(), enabledSignals);
    QCOMPARE(m_wizard->enabled(), to != Wizard::IdleMode);
    // Going idle drops the step, and releases the one the wizard built.
    bool const idle = to == Wizard::IdleMode;
    QCOMPARE(m_wizard->step() == nullptr, idle);
    QCOMPARE(step.count(), idle ? 1 : 0);
    // Needed in both directions: idle rows need the posted delete to run before held goes null,
    // and the other rows prove that no delete was pending.
    releaseDeferred();
    QCOMPARE(held.isNull(), idle);
}

void TestStepWizardHelper::editModeAndReset()
{
    QSignalSpy editMode(m_wizard.get(), &Wizard::editModeChanged);
    QSignalSpy reseted(m_wizard.get(), &Wizard::reseted);
    QSignalSpy mode(m_wizard.get(), &Wizard::modeChanged);
    m_wizard->setEditMode(Wizard::ExpertMode);
    // Setting the same edit mode again must be silent, so the count below stays at 1. setMode
    // differs here, as it signals on an unchanged mode.
    m_wizard->setEditMode(Wizard::ExpertMode);
    QCOMPARE(editMode.count(), 1);
    m_wizard->setMode(Wizard::NewStepMode);
    LogCatcher log;
    m_wizard->reset();
    QVERIFY(log.contains(QStringLiteral("void StepWizardHelper::reset()")));
    QCOMPARE(m_wizard->editMode(), Wizard::BasicMode);
    // One signal from setting expert mode, one from reset returning to basic mode.
    QCOMPARE(editMode.count(), 2);
    QCOMPARE(m_wizard->mode(), Wizard::IdleMode);
    // One from entering new-step mode, one from reset going idle.
    QCOMPARE(mode.count(), 2);
    QCOMPARE(reseted.count(), 1);
    // From basic mode, no edit-mode signal.
    m_wizard->reset();
    QCOMPARE(editMode.count(), 2);
    // reseted is emitted for a reset that had no edit mode to change, so listeners may get it
    // repeatedly.
    QCOMPARE(reseted.count(), 2);
}

// The canister kind can change the ingredient. Espresso with the instant canister gives an
// Espresso ingredient, with the roast-and-ground one an InstantPowder, while the tossani row keeps
// Espresso even with roast and ground. In rows with built = false the last two columns are filler,
// since the test returns before using them.
void TestStepWizardHelper::setStepType_data()
{
    QTest::addColumn<Step::PreparationStepType>("type");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("built");
    QTest::addColumn<AbstractIngredient::IngredientType>("ingredient");
    QTest::addColumn<AbstractIngredient::IngredientType>("accepted");

    using I = AbstractIngredient;
    QTest::newRow("dry sugar") << Step::DrySugarPreparation << int(NoCanisterGiven) << true << I::DrySugar
                               << I::DrySugar;
    QTest::newRow("espresso") << Step::EspressoPreparation << int(InstantCanister) << true << I::Espresso
                              << I::Espresso;
    QTest::newRow("espresso, roast and ground")
        << Step::EspressoPreparation << int(RoastAndGround) << true << I::InstantPowder << I::InstantPowder;
    QTest::newRow("fresh brew, roast and ground")
        << Step::EspressoFBPreparation << int(RoastAndGround) << true << I::InstantPowder << I::InstantPowder;
    QTest::newRow("fresh brew") << Step::EspressoFBPreparation << int(NoCanisterGiven) << true << I::Espresso
                                << I::Espresso;
    QTest::newRow("instant") << Step::InstantPreparation << int(NoCanisterGiven) << true << I::InstantPowder
                             << I::InstantPowder;
    QTest::newRow("water only") << Step::WaterOnlyPreparation << int(NoCanisterGiven) << true << I::NoIngredient
                                << I::NoIngredient;
    QTest::newRow("tea brewer") << Step::TeaBrewerPreparation << int(NoCanisterGiven) << true << I::InstantPowder
                                << I::InstantPowder;
    QTest::newRow("syrup") << Step::SyrupPreparation << int(NoCanisterGiven) << true << I::Syrup << I::Syrup;
    QTest::newRow("tossani") << Step::EspressoTossaniPreparation << int(RoastAndGround) << true << I::Espresso
                             << I::Espresso;
    QTest::newRow("milk steam refused") << Step::MilkSteamPreparation << int(NoCanisterGiven) << false
                                        << I::NoIngredient << I::NoIngredient;
    QTest::newRow("invalid refused") << Step::InvalidPreparation << int(NoCanisterGiven) << false << I::NoIngredient
                                     << I::NoIngredient;
    QTest::newRow("unknown refused") << Step::PreparationStepType(42) << int(NoCanisterGiven) << false
                                     << I::NoIngredient << I::NoIngredient;
}

// Replaces a held step by one of the row's type. A refused type must also drop the old step, so
// the stepChanged count and the release are checked before the two outcomes part.
void TestStepWizardHelper::setStepType()
{
    QFETCH(Step::PreparationStepType, type);
    QFETCH(int, kind);
    QFETCH(bool, built);
    QFETCH(AbstractIngredient::IngredientType, ingredient);
    QFETCH(AbstractIngredient::IngredientType, accepted);

    // A step held before is replaced, and released.
    m_wizard->setMode(Wizard::NewStepMode);
    QVERIFY(m_wizard->setStepType(Step::InstantPreparation, nullptr, nullptr));
    QPointer<Step> previous = m_wizard->step();

    QSignalSpy stepChanged(m_wizard.get(), &Wizard::stepChanged);
    LogCatcher log;
    QCOMPARE(m_wizard->setStepType(type, canister(CanisterKind(kind)), m_hotWater), built);
    // One signal for the whole exchange, not one for dropping the old step and another for taking
    // the new one.
    QCOMPARE(stepChanged.count(), 1);
    releaseDeferred();
    QVERIFY(previous.isNull());
    Step *step = m_wizard->step();
    if (!built) {
        QCOMPARE(step, nullptr);
        // With no step held, stepType falls back to InvalidPreparation, whichever type was asked
        // for.
        QCOMPARE(m_wizard->stepType(), Step::InvalidPreparation);
        QVERIFY(log.contains(QStringLiteral("Invalid preparation !"), LogLevel::Error));
        return;
    }
    QVERIFY(step);
    // The wizard is the parent of a step it builds until a recipe takes it over; applyToRecipe
    // shows the change of parent.
    QCOMPARE(step->parent(), m_wizard.get());
    QCOMPARE(step->type(), type);
    QCOMPARE(m_wizard->stepType(), type);
    QVERIFY(log.contains(QStringLiteral("Selected step \"%1\"").arg(Step::typeToString(type)), LogLevel::Debug));
    // A water-only step takes the pump passed in and has no ingredient. The early return matters,
    // because first() must not be called on an empty list.
    if (type == Step::WaterOnlyPreparation) {
        QCOMPARE(step->ingredientsCount(), 0);
        QCOMPARE(step->pump(), m_hotWater);
        QCOMPARE(step->pumpLogicalId(), InputsOutputs::HotWaterPump);
        QCOMPARE(qobject_cast<WaterOnlyPreparationStep *>(step)->waterPumpId(), InputsOutputs::HotWaterPump);
        QCOMPARE(m_wizard->selectedIngredient(), nullptr);
        return;
    }
    QCOMPARE(step->ingredientsCount(), 1);
    QCOMPARE(step->ingredients().first()->type(), ingredient);
    QCOMPARE(step->acceptedIngredientType(), accepted);
    QCOMPARE(m_wizard->selectedIngredient(), step->ingredients().first());
    if (type == Step::TeaBrewerPreparation) {
        // The cast gives null for an ingredient that is not a powder, so the QVERIFY has to
        // precede the call on it.
        auto const *powder = qobject_cast<AbstractPowderIngredient const *>(step->ingredients().first());
        QVERIFY(powder);
        QCOMPARE(int(powder->powderCycle()), 0);
    }
}

void TestStepWizardHelper::setStepTypeRefusedWhileEditing()
{
    Recipe recipe;
    // The recipe is the parent and deletes the step when the test returns, while the wizard still
    // holds it until cleanup. heldStepDeletedElsewhere covers what the wizard does in that state.
    auto *existing = new InstantPreparationStep(&recipe);
    m_wizard->setMode(Wizard::StepEditionMode);
    m_wizard->setStep(existing);
    LogCatcher log;
    QVERIFY(!m_wizard->setStepType(Step::SyrupPreparation, nullptr, nullptr));
    QVERIFY(log.contains(QStringLiteral("you can't set the step type (which will create a new step) when editing an "
                                        "existing step. Aborting..."),
        LogLevel::Warning));
    QCOMPARE(m_wizard->step(), existing);
}

// Two grounds for refusal: a null canister for a type that needs one, and no held step in a mode
// other than new step.
void TestStepWizardHelper::selectCanisterRefusals_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("kind");
    QTest::addColumn<Step::PreparationStepType>("type");
    QTest::addColumn<QString>("error");
    QTest::newRow("no canister, instant")
        << int(Wizard::NewStepMode) << int(NoCanisterGiven) << Step::InstantPreparation << "Canister pointer is null";
    QTest::newRow("no step, new ingredient") << int(Wizard::NewIngredientMode) << int(InstantCanister)
                                             << Step::InstantPreparation << "Wizard have no step selected to edit";
    QTest::newRow("no step, edition") << int(Wizard::StepEditionMode) << int(InstantCanister)
                                      << Step::InstantPreparation << "Wizard have no step selected to edit";
    // The canister is null here as well, but a water-only step does not need one, so the error
    // expected is the missing step.
    QTest::newRow("no step, idle, water") << int(Wizard::IdleMode) << int(NoCanisterGiven) << Step::WaterOnlyPreparation
                                          << "Wizard have no step selected to edit";
}

void TestStepWizardHelper::selectCanisterRefusals()
{
    QFETCH(int, mode);
    QFETCH(int, kind);
    QFETCH(Step::PreparationStepType, type);
    QFETCH(QString, error);
    m_wizard->setMode(Wizard::Mode(mode));
    LogCatcher log;
    // A pump is passed in each row, so a missing pump cannot be the cause of the refusal.
    QVERIFY(!m_wizard->selectCanister(canister(CanisterKind(kind)), type, QStringLiteral("name"), m_hotWater, false));
    QVERIFY(log.contains(error, LogLevel::Error));
    QCOMPARE(m_wizard->step(), nullptr);
}

// The cold flag decides the water type for an instant step: free water on the main pump, cold
// still on the cold one. Speed 100 needs both the full-instant circuit and a fitting type: the
// instant and tea brewer rows get it, syrup on the same circuit does not.
void TestStepWizardHelper::newStepFromCanister_data()
{
    QTest::addColumn<Step::PreparationStepType>("type");
    QTest::addColumn<bool>("cold");
    QTest::addColumn<Machine::HydraulicCircuit>("circuit");
    QTest::addColumn<int>("waterType");
    QTest::addColumn<bool>("fastWater"); // the speed of 100

    QTest::newRow("instant, hot") << Step::InstantPreparation << false << Machine::VeltaMiravelSTD
                                  << int(Step::FreeWaterType) << false;
    QTest::newRow("instant, cold") << Step::InstantPreparation << true << Machine::VeltaMiravelSTD
                                   << int(Step::ColdStillType) << false;
    QTest::newRow("instant, full instant") << Step::InstantPreparation << false << Machine::VeltaMiravelPlusFullInstant
                                           << int(Step::FreeWaterType) << true;
    QTest::newRow("tea brewer, full instant")
        << Step::TeaBrewerPreparation << false << Machine::VeltaMiravelPlusFullInstant << int(Step::FreeWaterType)
        << true;
    QTest::newRow("syrup") << Step::SyrupPreparation << false << Machine::VeltaMiravelPlusFullInstant
                           << int(Step::FlavorsType) << false;
}

void TestStepWizardHelper::newStepFromCanister()
{
    QFETCH(Step::PreparationStepType, type);
    QFETCH(bool, cold);
    QFETCH(Machine::HydraulicCircuit, circuit);
    QFETCH(int, waterType);
    QFETCH(bool, fastWater);
    // Set before selectCanister, because the step is built there and its water speed depends on
    // the circuit.
    m_core->machine()->setHydraulicCircuit(circuit);
    Canister *chosen = canister(InstantCanister);
    m_wizard->setMode(Wizard::NewStepMode);
    QSignalSpy ingredients(m_wizard.get(), &Wizard::ingredientsListChanged);
    LogCatcher log;
    QVERIFY(m_wizard->selectCanister(chosen, type, QStringLiteral("My step"), nullptr, cold));
    // At least one signal is required; the exact number is left open, so extra notifications do
    // not break the test.
    QVERIFY(ingredients.count() >= 1);
    QVERIFY(log.contains(QStringLiteral("pCanister->name():"), LogLevel::Debug));

    Step *step = m_wizard->step();
    QVERIFY(step);
    QCOMPARE(step->type(), type);
    QCOMPARE(step->description(), QStringLiteral("My step"));
    QCOMPARE(int(step->waterType()), waterType);
    // No pump was passed to selectCanister, so it must come from the canister, with the cold flag
    // choosing between its two pumps.
    QCOMPARE(step->pump(), cold ? static_cast<Pump const *>(m_cold) : m_instant);
    AbstractIngredient *ingredient = m_wizard->selectedIngredient();
    QVERIFY(ingredient);
    QCOMPARE(ingredient->canister(), chosen);
    QCOMPARE(ingredient->canisterId(), Canister::ChocolateCanister);
    QCOMPARE(ingredient->productId(), 41);
    Step const *plain = nullptr;
    // A default-built step supplies the normal speed, which saves writing that number here.
    InstantPreparationStep reference;
    plain = &reference;
    // The two checks work together: in "instant, hot" the speed must differ from 100 and also
    // equal the reference's, so a wrong value other than 100 is caught as well.
    QCOMPARE(step->water()->speed() == 100, fastWater);
    if (!fastWater)
        QCOMPARE(step->water()->speed(), plain->water()->speed());
}

// The cold flag has no effect on a water-only step: the "cold flag set" row expects the same hot
// water, pump and speed as "hot".
void TestStepWizardHelper::waterOnlyStepWithoutCanister_data()
{
    QTest::addColumn<bool>("cold");
    QTest::addColumn<Machine::HydraulicCircuit>("circuit");
    QTest::addColumn<int>("speed"); // -1: the step's own
    QTest::newRow("hot") << false << Machine::VeltaMiravelSTD << -1;
    QTest::newRow("cold flag set") << true << Machine::VeltaMiravelSTD << -1;
    // Full instant raises the speed here too, but to 180, where the instant and tea brewer steps
    // get 100.
    QTest::newRow("full instant") << false << Machine::VeltaMiravelPlusFullInstant << 180;
}

void TestStepWizardHelper::waterOnlyStepWithoutCanister()
{
    QFETCH(bool, cold);
    QFETCH(Machine::HydraulicCircuit, circuit);
    QFETCH(int, speed);
    m_core->machine()->setHydraulicCircuit(circuit);
    m_wizard->setMode(Wizard::NewStepMode);
    // With no canister to take a pump from, the pump has to be given by the caller.
    QVERIFY(m_wizard->selectCanister(nullptr, Step::WaterOnlyPreparation, QStringLiteral("Water"), m_hotWater, cold));
    Step *step = m_wizard->step();
    QVERIFY(step);
    QCOMPARE(step->type(), Step::WaterOnlyPreparation);
    QCOMPARE(step->pump(), m_hotWater);
    QCOMPARE(step->waterType(), Step::HotWaterType);
    QCOMPARE(step->description(), QStringLiteral("Water"));
    WaterOnlyPreparationStep reference;
    QCOMPARE(step->water()->speed(), speed < 0 ? reference.water()->speed() : speed);
}

void TestStepWizardHelper::canisterThatDoesNotFitTheHeldStep()
{
    // In a new step, a canister on other pumps replaces the step that already has ingredients.
    m_wizard->setMode(Wizard::NewStepMode);
    QVERIFY(m_wizard->selectCanister(
        canister(InstantCanister), Step::InstantPreparation, QStringLiteral("first"), nullptr, false));
    QPointer<Step> first = m_wizard->step();
    // This canister sits on the second instant pump, the first one on the first instant pump and
    // the cold pump. They share none, so one step cannot serve both.
    QVERIFY(m_wizard->selectCanister(
        canister(OtherInstant), Step::InstantPreparation, QStringLiteral("second"), nullptr, false));
    // Compared before the deferred deletes run, while first can still point to the old step.
    QVERIFY(m_wizard->step() != first);
    QCOMPARE(m_wizard->step()->pump(), m_other);
    releaseDeferred();
    QVERIFY(first.isNull());

    // Editing, the same refusal changes nothing.
    Recipe recipe;
    // The step goes into a recipe before the switch to edition mode, so that the wizard edits a
    // step that a recipe already contains.
    QVERIFY(recipe.addPreparationStep(m_wizard->step(), nullptr, true));
    m_wizard->setMode(Wizard::StepEditionMode);
    Step *held = m_wizard->step();
    QVERIFY(!m_wizard->selectCanister(
        canister(InstantCanister), Step::InstantPreparation, QStringLiteral("third"), nullptr, false));
    // The refusal must leave step, ingredient count, pump and description as they were; "third"
    // must not show up as the description.
    QCOMPARE(m_wizard->step(), held);
    QCOMPARE(held->ingredientsCount(), 1);
    QCOMPARE(held->pump(), m_other);
    QCOMPARE(held->description(), QStringLiteral("second"));
}

void TestStepWizardHelper::newIngredient()
{
    m_wizard->setMode(Wizard::NewStepMode);
    QVERIFY(m_wizard->selectCanister(
        canister(InstantCanister), Step::InstantPreparation, QStringLiteral("mix"), nullptr, false));
    Step *step = m_wizard->step();
    // Moving from new step to new ingredient keeps the held step, so the next canister is added to
    // it.
    m_wizard->setMode(Wizard::NewIngredientMode);
    QSignalSpy ingredients(m_wizard.get(), &Wizard::ingredientsListChanged);
    // The cold pump serves the canister too: the step fits.
    QVERIFY(m_wizard->selectCanister(canister(InstantCanister), Step::InstantPreparation, QString(), nullptr, true));
    QCOMPARE(m_wizard->step(), step);
    QCOMPARE(step->ingredientsCount(), 2);
    AbstractIngredient *added = step->ingredients().last();
    QCOMPARE(m_wizard->selectedIngredient(), added);
    QCOMPARE(added->canister(), canister(InstantCanister));
    QCOMPARE(added->canisterId(), Canister::ChocolateCanister);
    // The cold flag of the added ingredient moves the whole step: it started on the main pump and
    // is now on m_cold.
    QCOMPARE(step->pump(), m_cold);
    QVERIFY(ingredients.count() >= 1);

    // A full step refuses the ingredient: only a warning, nothing changes.
    step->setMaxIngredientCount(2);
    LogCatcher log;
    // The call still returns true, so a caller cannot tell from the result that nothing was added.
    // The warning and the unchanged count show it, and the pump stays cold although the main one
    // was requested.
    QVERIFY(m_wizard->selectCanister(canister(InstantCanister), Step::InstantPreparation, QString(), nullptr, false));
    QVERIFY(log.contains(
        QStringLiteral("NewIngredientMode addIngredient() returned false! Canister not set"), LogLevel::Warning));
    QCOMPARE(step->ingredientsCount(), 2);
    QCOMPARE(step->pump(), m_cold);
}

void TestStepWizardHelper::stepEdition_data()
{
    QTest::addColumn<Step::PreparationStepType>("type");
    QTest::addColumn<int>("kind");
    QTest::addColumn<AbstractIngredient::IngredientType>("accepted");
    QTest::addColumn<bool>("cold");
    using I = AbstractIngredient;
    QTest::newRow("espresso, roast and ground")
        << Step::EspressoPreparation << int(RoastAndGround) << I::InstantPowder << false;
    QTest::newRow("instant, cold pump") << Step::InstantPreparation << int(InstantCanister) << I::InstantPowder << true;
}

void TestStepWizardHelper::stepEdition()
{
    QFETCH(Step::PreparationStepType, type);
    QFETCH(int, kind);
    QFETCH(AbstractIngredient::IngredientType, accepted);
    QFETCH(bool, cold);
    // A recipe's step without ingredient, edited.
    Recipe recipe;
    m_wizard->setMode(Wizard::NewStepMode);
    QVERIFY(m_wizard->setStepType(type, canister(CanisterKind(kind)), nullptr));
    Step *step = m_wizard->step();
    // setStepType gives the step one ingredient. Removing it leaves an empty step, for which
    // selectCanister has to create the ingredient itself.
    m_wizard->deleteLastIngredient();
    QCOMPARE(step->ingredientsCount(), 0);
    QVERIFY(recipe.addPreparationStep(step, nullptr, true));
    m_wizard->setMode(Wizard::StepEditionMode);
    // The step is already held, and setting it again must not release it.
    m_wizard->setStep(step);

    Canister *chosen = canister(CanisterKind(kind));
    QVERIFY(m_wizard->selectCanister(chosen, type, QString(), nullptr, cold));
    QCOMPARE(step->ingredientsCount(), 1);
    QCOMPARE(step->acceptedIngredientType(), accepted);
    AbstractIngredient *ingredient = step->ingredients().first();
    QCOMPARE(ingredient->type(), accepted);
    QCOMPARE(m_wizard->selectedIngredient(), ingredient);
    QCOMPARE(ingredient->canister(), chosen);
    QCOMPARE(ingredient->canisterId(), chosen->logicalId());
    QCOMPARE(ingredient->productId(), chosen->productId());
    // For cold = true this is the canister's cold pump, otherwise its main pump, taken from the
    // canister and not from a fixture pointer.
    QCOMPARE(step->pump(), chosen->pumpOfType(cold ? Canister::ColdPump : Canister::MainPump));
    // Editing must not move the step out of its recipe.
    QCOMPARE(step->parent(), &recipe);
}

// In idle mode a canister choice is accepted and announced once through ingredientsListChanged,
// but the held step stays without ingredient and pump.
void TestStepWizardHelper::idleModeAddsNothing()
{
    InstantPreparationStep step;
    m_wizard->setStep(&step);
    QCOMPARE(m_wizard->mode(), Wizard::IdleMode);
    QSignalSpy ingredients(m_wizard.get(), &Wizard::ingredientsListChanged);
    QVERIFY(m_wizard->selectCanister(canister(InstantCanister), Step::InstantPreparation, QString(), nullptr, false));
    QCOMPARE(ingredients.count(), 1);
    QCOMPARE(step.ingredientsCount(), 0);
    QCOMPARE(step.pump(), nullptr);
    QCOMPARE(m_wizard->step(), &step);
    // The step lives on the stack, so the wizard lets go of it before it is destroyed.
    m_wizard->setStep(nullptr);
}

void TestStepWizardHelper::setCanisterAndSelectPump()
{
    // Without a selected ingredient, nothing.
    m_wizard->setMode(Wizard::NewStepMode);
    // A water-only step has no ingredient and so no selected one; setCanister then has nothing to
    // work on and must leave the pump alone.
    QVERIFY(m_wizard->setStepType(Step::WaterOnlyPreparation, nullptr, m_hotWater));
    m_wizard->setCanister(canister(InstantCanister), false);
    QCOMPARE(m_wizard->step()->pump(), m_hotWater);

    QVERIFY(m_wizard->setStepType(Step::InstantPreparation, nullptr, nullptr));
    // A null canister is accepted and leaves the ingredient without one.
    m_wizard->setCanister(nullptr, false);
    QCOMPARE(m_wizard->selectedIngredient()->canister(), nullptr);
    m_wizard->setCanister(canister(InstantCanister), true);
    QCOMPARE(m_wizard->selectedIngredient()->canister(), canister(InstantCanister));
    QCOMPARE(m_wizard->selectedIngredient()->productId(), 41);
    QCOMPARE(m_wizard->step()->pump(), m_cold);

    // Only a water-only step takes a pump.
    QVERIFY(!m_wizard->selectPump(m_wizard->step(), m_hotWater));
    // selectPump works on the step passed to it, so this step need not be the one the wizard
    // holds. A null step and a null pump are both refused.
    WaterOnlyPreparationStep water;
    QVERIFY(!m_wizard->selectPump(&water, nullptr));
    QVERIFY(!m_wizard->selectPump(nullptr, m_hotWater));
    QVERIFY(m_wizard->selectPump(&water, m_hotWater));
    QCOMPARE(water.pump(), m_hotWater);
    QCOMPARE(water.pumpLogicalId(), InputsOutputs::HotWaterPump);
}

// The pumps column is a small word list that the test searches for "tea", "hot" and "cold". "null"
// contains none of them and makes the test pass a null pointer in place of the canister.
void TestStepWizardHelper::assignedPreparationStep_data()
{
    QTest::addColumn<QString>("pumps");
    QTest::addColumn<int>("expected");
    QTest::newRow("none given") << "null" << int(Step::InvalidPreparation);
    QTest::newRow("no pumps") << "" << int(Step::InvalidPreparation);
    QTest::newRow("tea brewer cycle") << "tea" << int(Step::TeaBrewerPreparation);
    QTest::newRow("instant cycle") << "hot" << int(Step::InstantPreparation);
    QTest::newRow("cold pump only") << "cold" << int(Step::InstantPreparation);
    QTest::newRow("hot and cold") << "hot cold" << int(Step::InstantPreparation);
}

void TestStepWizardHelper::assignedPreparationStep()
{
    QFETCH(QString, pumps);
    QFETCH(int, expected);
    // This local hides the member function canister() for the rest of the test.
    Canister canister;
    // "tea" and "hot" both set the main pump, so a row should not name both; "cold" fills the
    // separate cold pump and can be combined with either.
    if (pumps.contains(QLatin1String("tea")))
        canister.setPump(m_tea);
    if (pumps.contains(QLatin1String("hot")))
        canister.setPump(m_instant);
    if (pumps.contains(QLatin1String("cold")))
        canister.setPumpCold(m_cold);
    QCOMPARE(m_wizard->getAssignedPreparationStep(pumps == QLatin1String("null") ? nullptr : &canister), expected);
}

void TestStepWizardHelper::applyToRecipe()
{
    Recipe recipe;
    m_wizard->setMode(Wizard::NewStepMode);
    QVERIFY(m_wizard->selectCanister(
        canister(InstantCanister), Step::InstantPreparation, QStringLiteral("one"), nullptr, false));
    QVERIFY(m_wizard->applyToRecipe(&recipe));
    // The wizard stays in new-step mode after an apply and can build the next step. The step it
    // replaces now belongs to the recipe and must survive, which the count of 2 confirms.
    QVERIFY(m_wizard->setStepType(Step::SyrupPreparation, nullptr, nullptr));
    QPointer<Step> second = m_wizard->step();
    QVERIFY(m_wizard->applyToRecipe(&recipe));
    QCOMPARE(recipe.stepCount(), 2);
    // Appended after the last step.
    QCOMPARE(recipe.preparationStepsConst().last(), second.data());
    QCOMPARE(second->parent(), &recipe);
    m_wizard->reset();
    releaseDeferred();
    // The wizard still held this step at the reset, but the recipe had become its parent, so the
    // reset must not delete it.
    QVERIFY(second);
    QCOMPARE(recipe.stepCount(), 2);
}

void TestStepWizardHelper::applyRefusedByTheRecipeKeepsTheStep()
{
    // A hot-water recipe takes no other step.
    Recipe recipe;
    QVERIFY(recipe.addPreparationStep(new WaterOnlyPreparationStep(m_hotWater, InputsOutputs::HotWaterPump)));
    // Confirms the precondition: without a hot-water recipe the refusal below would not be tested.
    QVERIFY(recipe.isHotWaterRecipe());
    m_wizard->setMode(Wizard::NewStepMode);
    QVERIFY(m_wizard->setStepType(Step::InstantPreparation, nullptr, nullptr));
    QPointer<Step> step = m_wizard->step();
    QVERIFY(!m_wizard->applyToRecipe(&recipe));
    QCOMPARE(recipe.stepCount(), 1);
    QCOMPARE(m_wizard->step(), step.data());
    // After a refusal the wizard remains the parent, so the step is still its own to release.
    QCOMPARE(step->parent(), m_wizard.get());
    QVERIFY(!m_wizard->applyToRecipe(nullptr));
    // Released at the next reset, not leaked.
    m_wizard->reset();
    releaseDeferred();
    QVERIFY(step.isNull());
}

void TestStepWizardHelper::applyWhileEditingAddsNothing()
{
    Recipe recipe;
    Recipe other;
    auto *existing = new InstantPreparationStep;
    QVERIFY(recipe.addPreparationStep(existing));
    m_wizard->setMode(Wizard::StepEditionMode);
    m_wizard->setStep(existing);
    // Applying in edition mode reports success without adding anything, because the step is
    // already in its own recipe; it must not be moved to the other one.
    QVERIFY(m_wizard->applyToRecipe(&other));
    QCOMPARE(other.stepCount(), 0);
    QCOMPARE(existing->parent(), &recipe);
}

void TestStepWizardHelper::resetReleasesOnlyItsOwnSteps()
{
    Recipe recipe;
    auto *owned = new InstantPreparationStep;
    QVERIFY(recipe.addPreparationStep(owned));
    QPointer<Step> recipeStep = owned;
    m_wizard->setMode(Wizard::StepEditionMode);
    m_wizard->setStep(owned);
    m_wizard->reset();
    releaseDeferred();
    // reset lets go of a step that a recipe owns but does not delete it; the second half shows the
    // opposite for a step the wizard built.
    QVERIFY(recipeStep);
    QCOMPARE(recipe.stepCount(), 1);

    m_wizard->setMode(Wizard::NewStepMode);
    QVERIFY(m_wizard->setStepType(Step::InstantPreparation, nullptr, nullptr));
    QPointer<Step> built = m_wizard->step();
    // Holding it again keeps it.
    m_wizard->setStep(built);
    releaseDeferred();
    QVERIFY(built);
    m_wizard->reset();
    releaseDeferred();
    QVERIFY(built.isNull());
}

// Someone else may delete the held step at any time. From then on the wizard must answer as if it
// had no step, and calls that need one must do nothing or be refused.
void TestStepWizardHelper::heldStepDeletedElsewhere()
{
    auto step = std::make_unique<InstantPreparationStep>();
    step->addIngredient();
    m_wizard->setMode(Wizard::StepEditionMode);
    m_wizard->setStep(step.get());
    QCOMPARE(m_wizard->stepType(), Step::InstantPreparation);
    QVERIFY(m_wizard->stepValid());
    m_wizard->setCanAddIngredient(true);
    QVERIFY(m_wizard->canAddIngredient());
    // Deletes the step directly while the wizard holds it, with no call to setStep beforehand.
    step.reset();
    QCOMPARE(m_wizard->step(), nullptr);
    QCOMPARE(m_wizard->stepType(), Step::InvalidPreparation);
    QCOMPARE(m_wizard->property("stepType").toInt(), 0);
    QCOMPARE(m_wizard->selectedIngredient(), nullptr);
    QVERIFY(!m_wizard->stepValid());
    // The flag was set to true above, yet the answer is false, because adding also needs a step.
    QVERIFY(!m_wizard->canAddIngredient());
    m_wizard->deleteLastIngredient();
    QVERIFY(!m_wizard->selectCanister(canister(InstantCanister), Step::InstantPreparation, QString(), nullptr, false));
}

// canAddIngredient needs both the flag and a held step. Traced here: flag on without a step gives
// false, with a step true, and with the flag off again false.
void TestStepWizardHelper::ingredientListFollowsTheStep()
{
    QSignalSpy canAdd(m_wizard.get(), &Wizard::canAddIngredientChanged);
    m_wizard->setCanAddIngredient(true);
    m_wizard->setCanAddIngredient(true);
    QCOMPARE(canAdd.count(), 1);
    QVERIFY(!m_wizard->canAddIngredient());
    m_wizard->setMode(Wizard::NewStepMode);
    QVERIFY(m_wizard->setStepType(Step::InstantPreparation, nullptr, nullptr));
    Step *step = m_wizard->step();
    QVERIFY(m_wizard->canAddIngredient());

    QSignalSpy list(m_wizard.get(), &Wizard::ingredientsListChanged);
    QSignalSpy selected(m_wizard.get(), &Wizard::selectedIngredientChanged);
    // Called on the step itself, not through the wizard, which must notice the change and select
    // the new ingredient.
    QVERIFY(step->addIngredient());
    QCOMPARE(m_wizard->selectedIngredient(), step->ingredients().last());
    QVERIFY(list.count() >= 1);
    QVERIFY(selected.count() >= 1);

    // The last ingredient deleted: the one before it is selected, never the deleted one.
    AbstractIngredient *first = step->ingredients().first();
    m_wizard->deleteLastIngredient();
    // Runs the pending deletes first, so the selection is checked after the removed ingredient is
    // really gone.
    releaseDeferred();
    QCOMPARE(step->ingredientsCount(), 1);
    QCOMPARE(m_wizard->selectedIngredient(), first);
    m_wizard->deleteLastIngredient();
    releaseDeferred();
    QCOMPARE(step->ingredientsCount(), 0);
    QCOMPARE(m_wizard->selectedIngredient(), nullptr);
    m_wizard->setCanAddIngredient(false);
    QVERIFY(!m_wizard->canAddIngredient());
}

// Creates a QCoreApplication without any GUI, which is enough for the posted events that
// releaseDeferred sends.
QTEST_GUILESS_MAIN(TestStepWizardHelper)

#include "tst_stepwizardhelper.moc"
